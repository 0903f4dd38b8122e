#!/bin/sh
# Takes the level pictures in docs/ under Xvfb at 1280x720 and keeps them at half size, with the
# shrinker the test-track pictures use (docs/shrinkpng.cpp).
# Run from the repository root after a build: sh docs/make-level-screenshots.sh
# The autopilot drives with density-3 traffic at quality 3 with shadows, from a fresh store.
set -e
build=${BUILD:-build}
g++ -O2 -o "$build/shrinkpng" docs/shrinkpng.cpp -lstb
shot() {  # name scene view frame
  data=$(mktemp -d)
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/roadvane" --scene "$2" --data-dir "$data" \
    --drive autopilot --set traff=3 --set graphic=3 --set shadow=1 --set camera="$3" \
    --screenshot "$data/shot.png" --after-frames "$4" > /dev/null
  "$build/shrinkpng" "$data/shot.png" "docs/$1.png"
  rm -rf "$data"
}
for view in 1 2 3; do
  shot "summer-view$view" 2 "$view" 300
  shot "winter-view$view" 4 "$view" 300
done
shot sixlane-view2 3 2 600
