#!/usr/bin/env bash
# Draws docs/architecture.png: the game's libraries as the build links them, each with its folder
# and its lines of code, an arrow from a library to each one it uses directly (arrows implied by
# others are left out), the engine layer at the bottom. Needs cmake, python3 and graphviz
# (apt-get install graphviz); run it after moving folders or changing what a library links.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v dot > /dev/null || { echo "graphviz is missing: apt-get install graphviz" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/CMakeGraphVizOptions.cmake" << 'OPTIONS'
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
OPTIONS
(cd "$work" && cmake -S "$OLDPWD" -B build --graphviz=links.dot -DROADVANE_TESTS=OFF -DROADVANE_BENCH=OFF > /dev/null)

python3 - "$work/links.dot" "$work/rooms.dot" << 'PYTHON'
import os, re, sys
src = open(sys.argv[1]).read()
names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', src))
links = {(names[a], names[b]) for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', src)}
# Each library's folder, as CMakeLists.txt names it.
folders = dict(re.findall(r'roadvane_library\((\S+) ([^\s)]+)', open("CMakeLists.txt").read()))
folders["roadvane"] = "app/main.cpp"  # the program itself

def lines(folder):
    path = os.path.join("src", folder)
    if os.path.isfile(path):
        return sum(1 for _ in open(path))
    shallow = folder == "content"
    total = 0
    for d, subs, files in os.walk(path):
        if shallow and d != path:
            continue
        total += sum(sum(1 for _ in open(os.path.join(d, f))) for f in files if f.endswith((".h", ".cpp")))
    return total

def group(folder):
    return folder.split("/")[0] if "/" in folder and not folder.endswith(".cpp") else None

out = ['digraph rooms {', '  newrank=true; node [shape=box style="rounded,filled" fontname="DejaVu Sans" fontsize=11];',
       '  edge [color="#667788" arrowsize=0.6];', '  label="Roadvane: libraries and what each uses"; labelloc=t; fontname="DejaVu Sans";']
clusters = {}
for lib, folder in folders.items():
    if lib not in names.values():
        continue
    g = group(folder)
    colour = {"platform": "#dbe7f3", "content": "#e6f2dc"}.get(g, "#f6ead8" if lib in ("rv_drivers", "rv_app", "roadvane") else "#f3f3f3")
    title = "roadvane" if lib == "roadvane" else folder + "/"
    node = f'    "{lib}" [label="{title}\\n{lines(folder)} lines" fillcolor="{colour}"];'
    clusters.setdefault(g, []).append(node)
for g, nodes in clusters.items():
    if g:
        out.append(f'  subgraph cluster_{g} {{ label="{g}/"; style=rounded; color="#99aabb";')
    out += nodes
    if g:
        out.append('  }')
for a, b in sorted(links):
    if a in folders and b in folders:
        out.append(f'  "{a}" -> "{b}";')
out.append('}')
open(sys.argv[2], "w").write("\n".join(out) + "\n")
PYTHON

tred "$work/rooms.dot" | dot -Tpng -Gdpi=110 -o docs/architecture.png
echo "docs/architecture.png"
