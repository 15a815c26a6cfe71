#!/usr/bin/env bash
# Installs a clean clone of the committed tree into a temporary prefix and runs the installed
# game from elsewhere, with the clone gone: it must find its data beside itself, or through the
# XDG data dirs when moved away from it.
#   scripts/install-check.sh [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

git clone -q "$root" "$work/src"
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DROTORHAWK_BENCH=OFF \
  -DROTORHAWK_WERROR=ON >/dev/null
cmake --build "$work/build" -j "$jobs" --target rotorhawk rotorhawk_icon >/dev/null
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
rm -rf "$work/src" "$work/build"

prefix=$work/prefix
for f in bin/rotorhawk share/rotorhawk/scenes/Gameplay.json share/rotorhawk/settings.json \
         share/applications/rotorhawk.desktop share/icons/hicolor/128x128/apps/rotorhawk.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
grep -q '^Exec=rotorhawk' "$prefix/share/applications/rotorhawk.desktop" || fail "the desktop entry does not start the game"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
export XDG_DATA_HOME=$work/home
"$prefix/bin/rotorhawk" --version | grep -q '^rotorhawk [0-9]' || fail "--version"
"$prefix/bin/rotorhawk" --check >/dev/null || fail "--check of the installed data"
"$prefix/bin/rotorhawk" --headless --scene Gameplay --seconds 3 --data-dir "$work/data" 2>"$work/run.log" \
  || { cat "$work/run.log" >&2; fail "the installed game did not run"; }
# The game's own log lines may show; a warning means data or a service was not found.
if grep -E '^(warning|error)' "$work/run.log" >&2; then fail "the installed game warned"; fi

# Moved away from its data, the game finds it through the XDG data dirs.
mkdir -p "$work/moved/bin"
cp "$prefix/bin/rotorhawk" "$work/moved/bin/"
XDG_DATA_DIRS=$prefix/share "$work/moved/bin/rotorhawk" --check >/dev/null || fail "--check through XDG_DATA_DIRS"
if XDG_DATA_DIRS=$work/nowhere "$work/moved/bin/rotorhawk" --check >/dev/null 2>"$work/none.log"; then
  fail "ran without any game data"
fi
grep -q "no game data found" "$work/none.log" || fail "no clear message without game data"
echo "install check: ok"
