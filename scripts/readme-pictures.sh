#!/usr/bin/env bash
# Makes the pictures of the README (docs/pictures/): the splash, every menu panel and every
# level in flight, drawn by the game itself through its scripts' screenshot steps. Needs no
# display (SDL's offscreen driver); run from anywhere after a build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/default/app/rotorhawk"
[ -x "$game" ] || { echo "build first: cmake --preset default && cmake --build --preset default" >&2; exit 1; }
cd "$root"
mkdir -p docs/pictures
data="$(mktemp -d)"
state="$(mktemp -d)"
config="$(mktemp -d)"
trap 'rm -rf "$data" "$state" "$config"' EXIT
# The high preset, whatever this machine's first-start probe would pick, and the player's own
# options left alone.
run() {
  SDL_VIDEODRIVER=offscreen XDG_STATE_HOME="$state" "$game" --window --screen 960x540 --quality high \
    --data-dir "$data" --config-dir "$config" "$@"
}

run --script scripts/pictures/splash.json
run --scene MainMenu --script scripts/pictures/menu.json
# Each level shortly after its intro, the rotor raised: a fresh folder, so each is as first met.
intro=(15 22 22 15.22 6.42)
after() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
for level in 0 1 2 3 4; do
  rm -rf "$data" && mkdir -p "$data"
  at="${intro[$level]}"
  script="$state/level$level.json"
  cat > "$script" <<JSON
[{"at": $(after "$at" 0.3), "key": "Space", "down": true},
 {"at": $(after "$at" 1.5), "key": "Space", "down": false},
 {"at": $(after "$at" 1.5), "key": "W", "down": true},
 {"at": $(after "$at" 4), "screenshot": "docs/pictures/level$((level + 1)).png"}]
JSON
  run --scene Gameplay --set LevelSelection.LevelNo=$level --script "$script"
done
ls -l docs/pictures
