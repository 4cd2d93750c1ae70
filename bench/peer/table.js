// Prints bench_kit's path searches next to the peer library's, from their JSON outputs and the
// per-query path lengths both sides wrote.
// Usage: node table.js <ours.json> <peer.json> <our lengths> <peer lengths>
'use strict';

const fs = require('fs');

const [oursFile, peerFile, oursLengthsFile, peerLengthsFile] = process.argv.slice(2);
const ours = JSON.parse(fs.readFileSync(oursFile, 'utf8')).benchmarks;
const peer = JSON.parse(fs.readFileSync(peerFile, 'utf8'));

function readLengths(file) {
  const lengths = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const [rule, grid, query, length] = line.trim().split(/\s+/);
    if (length !== undefined) lengths[`${rule} ${grid} ${query}`] = Number(length);
  }
  return lengths;
}
const oursLengths = readLengths(oursLengthsFile);
const peerLengths = readLengths(peerLengthsFile);

const ourTime = (rule, grid) => {
  const found = ours.find((b) => b.name === `PathSearch/${rule}/${grid}`);
  return found ? found.us_per_search : NaN;
};
const peerRun = (variant, grid) => peer.find((p) => p.variant === variant && p.grid === grid);

const pad = (text, width) => String(text).padStart(width);
const fixed = (value, digits = 1) => (Number.isFinite(value) ? value.toFixed(digits) : '-');

console.log('Time per search, microseconds (peer: "pathfinding" from npm; its search needs a fresh grid clone each time)');
console.log(['grid', 'rule', 'ours', 'peer search', 'peer clone+search', 'ratio', 'ratio w/ clone']
  .map((h, i) => pad(h, i === 0 ? 14 : i === 1 ? 26 : 18)).join(''));
const grids = [...new Set(peer.map((p) => p.grid))];
for (const grid of grids) {
  for (const [rule, variant] of [['astar', 'astar4'], ['theta', 'astar8smooth'], ['lazytheta', 'astar8smooth']]) {
    const mine = ourTime(rule, grid);
    const theirs = peerRun(variant, grid);
    const withClone = theirs.usPerSearch + theirs.usPerClone;
    console.log([pad(grid, 14), pad(`${rule} vs ${variant}`, 26), pad(fixed(mine), 18), pad(fixed(theirs.usPerSearch), 18),
      pad(fixed(withClone), 18), pad(fixed(theirs.usPerSearch / mine), 18), pad(fixed(withClone / mine), 18)].join(''));
  }
}

console.log('\nPath lengths per query (grid steps for A*, Euclidean for any-angle)');
for (const grid of grids) {
  const queries = Object.keys(peerLengths).filter((k) => k.startsWith(`astar4 ${grid} `)).map((k) => k.split(' ')[2]);
  let equal = 0;
  let thetaNotLonger4 = 0;
  let lazyNotLonger4 = 0;
  let thetaNotLonger8 = 0;
  let lazyNotLonger8 = 0;
  const sum = { astar: 0, peer4: 0, theta: 0, lazy: 0, peer8: 0 };
  for (const q of queries) {
    const a = oursLengths[`astar ${grid} ${q}`];
    const p4 = peerLengths[`astar4 ${grid} ${q}`];
    const p8 = peerLengths[`astar8smooth ${grid} ${q}`];
    const t = oursLengths[`theta ${grid} ${q}`];
    const l = oursLengths[`lazytheta ${grid} ${q}`];
    if (Math.abs(a - p4) < 1e-3) equal += 1;
    if (t <= p4 + 1e-3) thetaNotLonger4 += 1;
    if (l <= p4 + 1e-3) lazyNotLonger4 += 1;
    if (t <= p8 + 1e-3) thetaNotLonger8 += 1;
    if (l <= p8 + 1e-3) lazyNotLonger8 += 1;
    sum.astar += a; sum.peer4 += p4; sum.theta += t; sum.lazy += l; sum.peer8 += p8;
  }
  const n = queries.length;
  console.log(`${grid}: ${n} queries; A* equal to peer A*: ${equal}/${n} (mean ${fixed(sum.astar / n, 2)} vs ${fixed(sum.peer4 / n, 2)}); ` +
    `Theta* / Lazy Theta* not longer than peer A*: ${thetaNotLonger4}/${n}, ${lazyNotLonger4}/${n}; ` +
    `than peer smoothed 8-way A*: ${thetaNotLonger8}/${n}, ${lazyNotLonger8}/${n} ` +
    `(means ${fixed(sum.theta / n, 2)}, ${fixed(sum.lazy / n, 2)} vs ${fixed(sum.peer8 / n, 2)})`);
}
