#!/bin/sh
# Takes the pictures in docs/ under Xvfb at 1280x720 and keeps them at half size.
# Run from the repository root after a build: sh docs/make-screenshots.sh
# The views: the launch drive, some 4 s in, past 80 km/h. The smoke and the marks: the hard stop
# from 100 km/h with "ESP" 0, so that the wheels lock; it slides from the first frame, smokes from
# 0.7 s on, stands after about 2 s and then waits 6 s. Frame numbers suit 45 to 60 frames a second.
set -e
build=${BUILD:-build}
g++ -O2 -o "$build/shrinkpng" docs/shrinkpng.cpp -lstb
shot() {  # name driver view frame
  data=$(mktemp -d)
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/roadvane" --scene testtrack --data-dir "$data" \
    --drive "$2" --set ESP=0 --set skid=1 --set smoke=1 --set graphic=3 --set camera="$3" \
    --screenshot "$data/shot.png" --after-frames "$4"
  "$build/shrinkpng" "$data/shot.png" "docs/$1.png"
  rm -rf "$data"
}
shot testtrack-driver launch 1 250
shot testtrack-chase launch 2 250
shot testtrack-follow launch 3 250
shot tyre-smoke hardbrake 3 70
shot skidmarks hardbrake 3 260
