#!/usr/bin/env python3
"""Fails when an #include under src/ reaches a CMake target that the including target does not
link (directly or through its dependencies), or points up the layer order of the subsystems.

Targets and their dependencies are read from src/CMakeLists.txt (tanks_library lines and the game
library), so the check and the build cannot disagree about what a folder may use.
Usage: tools/check_includes.py [CHECKOUT]"""
import os
import re
import sys

ROOT = next((a for a in sys.argv[1:] if not a.startswith('--')), os.path.join(os.path.dirname(__file__), '..'))
SRC = os.path.join(ROOT, 'src')

# Which subsystem layers a layer may include, bottom up.
LAYERS = ['platform', 'core', 'kit', 'presentation', 'monetization', 'economy', 'gameplay', 'meta', 'screens', 'game']
ALLOWED = {
    'platform': set(),
    'core': {'platform'},
    'kit': {'core', 'platform'},
    'presentation': {'core', 'platform'},
    'monetization': {'presentation', 'core', 'platform'},
    'economy': {'monetization', 'presentation', 'core', 'platform'},
    'gameplay': {'economy', 'presentation', 'kit', 'core', 'platform'},
    'meta': {'gameplay', 'economy', 'monetization', 'presentation', 'kit', 'core', 'platform'},
    'screens': {'meta', 'gameplay', 'economy', 'monetization', 'presentation', 'kit', 'core', 'platform'},
    'game': set(LAYERS) - {'game'},
}
THIRD_PARTY = re.compile(r'^(SDL|box2d/|sqlite3|nlohmann/|fmt/)')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_targets():
    """[(name, dir, recurse, excludes)] and {name: deps} from src/CMakeLists.txt."""
    text = open(os.path.join(SRC, 'CMakeLists.txt')).read()
    text = re.sub(r'#.*', '', text)
    targets, deps = [], {}
    for m in re.finditer(r'tanks_library\(([^)]*)\)', text):
        words = m.group(1).split()
        name, folder, rest = words[0], words[1], words[2:]
        recurse, section, excludes, own = False, None, [], []
        for w in rest:
            if w == 'RECURSE':
                recurse = True
            elif w in ('DEPS', 'EXCLUDE'):
                section = w
            elif section == 'DEPS':
                own.append(w)
            elif section == 'EXCLUDE':
                excludes.append(w)
        targets.append((name, folder, recurse, excludes))
        deps[name] = {d for d in own if '::' not in d}
    game = re.search(r'target_link_libraries\(game PUBLIC([^)]*)\)', text)
    if game:
        targets.append(('game', 'game', False, []))
        deps['game'] = {d for d in game.group(1).split() if '::' not in d}
    return targets, deps


def target_of(rel, targets):
    """The target whose folder holds rel (a path under src/), the most specific folder first."""
    best = None
    for name, folder, recurse, excludes in targets:
        d = os.path.dirname(rel)
        inside = d == folder or (recurse and d.startswith(folder + '/'))
        if not inside or any(d == folder + '/' + e or d.startswith(folder + '/' + e + '/') for e in excludes):
            continue
        if best is None or len(folder) > len(best[1]):
            best = (name, folder)
    return best[0] if best else None


def closure(name, deps, seen=None):
    seen = set() if seen is None else seen
    for d in deps.get(name, ()):
        if d not in seen:
            seen.add(d)
            closure(d, deps, seen)
    return seen


def main():
    targets, deps = read_targets()
    undeclared, against, third, unowned = [], [], [], set()
    for dirpath, _, files in os.walk(SRC):
        for fn in sorted(files):
            if not fn.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, fn)
            rel = os.path.relpath(path, SRC)
            if rel == 'game/main.cpp':
                continue  # the executable's entry point links everything
            mine = target_of(rel, targets)
            if mine is None:
                unowned.add(rel)
                continue
            for n, line in enumerate(open(path, errors='replace'), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, name = m.groups()
                where = f'src/{rel}:{n}'
                if kind == '<':
                    if THIRD_PARTY.match(name) and not rel.startswith('platform/'):
                        third.append(f'{where}: <{name}>')
                    continue
                hit = next((c for c in (os.path.join(SRC, name), os.path.join(dirpath, name)) if os.path.exists(c)), None)
                if hit is None:
                    continue  # a test-support or generated header; the compiler reports real misses
                dst = os.path.relpath(hit, SRC)
                theirs = target_of(dst, targets)
                if theirs and theirs != mine and theirs not in closure(mine, deps):
                    undeclared.append(f'{where} -> src/{dst} ({mine} does not link {theirs})')
                a, b = rel.split('/')[0], dst.split('/')[0]
                if a != b and b not in ALLOWED.get(a, set()):
                    against.append(f'{where} -> src/{dst} ({a} may not include {b})')
    problems = undeclared + against + third + [f'src/{u}: in no CMake target' for u in sorted(unowned)]
    print(f'{len(against)} includes against the layer order; {len(undeclared)} not declared in CMake; '
          f'{len(third)} third-party headers outside src/platform; {len(unowned)} files in no target')
    for p in problems:
        print('  ' + p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
