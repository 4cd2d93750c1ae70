// The peer side of bench/kit/PathBench.cpp: the same grids and queries (same generator and seeds,
// level 1's blocks for the game grid), searched with the "pathfinding" package from npm.
// Usage: node pathbench.js <node_modules dir> <asset dir> [lengths output file]
'use strict';

const fs = require('fs');
const path = require('path');

const [modules, assets, lengthsOut] = process.argv.slice(2);
const PF = require(path.join(modules, 'pathfinding'));

// xorshift32, as in PathBench.cpp.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state ^= state << 13; state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5; state >>>= 0;
    return state;
  };
}

function addQueries(grid, seed, count) {
  const next = generator(seed);
  const pick = () => {
    for (;;) {
      const x = next() % grid.width;
      const y = next() % grid.height;
      if (!grid.walls[y][x]) return [x, y];
    }
  };
  grid.queries = [];
  while (grid.queries.length < count) {
    const from = pick();
    const to = pick();
    if (from[0] !== to[0] || from[1] !== to[1]) grid.queries.push([from, to]);
  }
}

function gameGrid() {
  const map = JSON.parse(fs.readFileSync(path.join(assets, 'levels', 'level_01.tmj'), 'utf8'));
  const walls = [];
  for (let y = 0; y < map.height; ++y) walls.push(new Array(map.width).fill(0));
  const blocks = map.layers.find((layer) => layer.name === 'Blocks');
  for (let row = 0; row < map.height; ++row) {
    for (let x = 0; x < map.width; ++x) {
      // Tiled's rows run top-down, ours bottom-up.
      if (blocks.data[row * map.width + x] !== 0) walls[map.height - 1 - row][x] = 1;
    }
  }
  const grid = { name: 'game26', width: map.width, height: map.height, walls };
  addQueries(grid, 1, 200);
  return grid;
}

function randomGrid(seed, queries) {
  const next = generator(seed);
  const walls = [];
  for (let y = 0; y < 512; ++y) {
    const row = new Array(512);
    for (let x = 0; x < 512; ++x) row[x] = next() % 1000 < 300 ? 1 : 0;
    walls.push(row);
  }
  const grid = { name: 'random512_' + seed, width: 512, height: 512, walls };
  addQueries(grid, seed + 1000, queries);
  return grid;
}

function euclid(points) {
  let length = 0;
  for (let i = 1; i < points.length; ++i) {
    length += Math.hypot(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]);
  }
  return length;
}

const variants = {
  // 4-neighbour A*, as our grid-step rule moves.
  astar4: {
    finder: () => new PF.AStarFinder({ diagonalMovement: PF.DiagonalMovement.Never, heuristic: PF.Heuristic.manhattan }),
    length: (points) => (points.length ? points.length - 1 : -1),
  },
  // 8-neighbour A* (no corner cutting) smoothed by the library's line-of-sight pass: its any-angle form.
  astar8smooth: {
    finder: () => new PF.AStarFinder({ diagonalMovement: PF.DiagonalMovement.OnlyWhenNoObstacles, heuristic: PF.Heuristic.octile }),
    smooth: true,
    length: (points) => (points.length ? euclid(points) : -1),
  },
};

function run(grid, variantName, lines) {
  const variant = variants[variantName];
  const base = new PF.Grid(grid.width, grid.height, grid.walls);
  const finder = variant.finder();
  const search = (query) => {
    const g = base.clone();
    const start = process.hrtime.bigint();
    let points = finder.findPath(query[0][0], query[0][1], query[1][0], query[1][1], g);
    if (variant.smooth && points.length) points = PF.Util.smoothenPath(g, points);
    const searchNs = Number(process.hrtime.bigint() - start);
    return { points, searchNs };
  };
  // Warm the JIT before timing.
  for (let i = 0; i < Math.min(grid.queries.length, 20); ++i) search(grid.queries[i]);

  const rounds = grid.width > 100 ? 8 : 100;
  let searchNs = 0;
  let cloneNs = 0;
  let reached = 0;
  for (let round = 0; round < rounds; ++round) {
    grid.queries.forEach((query, q) => {
      const c0 = process.hrtime.bigint();
      base.clone();
      cloneNs += Number(process.hrtime.bigint() - c0);
      const result = search(query);
      searchNs += result.searchNs;
      if (round === 0) {
        if (result.points.length) reached += 1;
        if (lines) lines.push(`${variantName} ${grid.name} ${q} ${variant.length(result.points).toFixed(4)}`);
      }
    });
  }
  const count = rounds * grid.queries.length;
  return { grid: grid.name, variant: variantName, searches: grid.queries.length, reached,
           usPerSearch: searchNs / count / 1000, usPerClone: cloneNs / count / 1000 };
}

const grids = [gameGrid(), randomGrid(11, 10), randomGrid(12, 10)];
const lines = lengthsOut ? [] : null;
const results = [];
for (const grid of grids) {
  for (const variant of Object.keys(variants)) results.push(run(grid, variant, lines));
}
if (lines) fs.writeFileSync(lengthsOut, lines.join('\n') + '\n');
console.log(JSON.stringify(results, null, 1));
