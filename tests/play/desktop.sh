#!/usr/bin/env bash
# Plays the game as a new player meets it: a fresh clone, `./play` in a real window on a virtual screen, and the mouse
# and keyboard driven by xdotool. The first lesson, the menu and its daily bonus, a mission won, free roam, the garage
# with its upgrades and paint, a race from the map, the settings, quitting, and a second start on the same profile.
# It writes a screenshot of each step and stops at the first step that does not come; look at the pictures.
# desktop.jpg beside this script shows them all, from one run.
#
#     tests/play/desktop.sh [SHOTS]        # SHOTS: where the pictures go, build/desktop by default
#
# Needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb xdotool imagemagick). It clicks at fixed places of a
# 1280x720 window and drives in real time, so it is not part of the tests that CI runs.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
shots=$(realpath -m "${1:-$root/build/desktop}")
scratch=$(mktemp -d)
display=:$((90 + RANDOM % 100))
profile=$scratch/profile
game=""
screen=""

finish() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$screen" ] && kill "$screen" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "desktop.sh needs $tool" >&2; exit 2; }
done
mkdir -p "$shots"
export DISPLAY=$display

step() { echo "== $*"; }
shot() { import -window root "$shots/$1.png"; }
click() {
    xdotool mousemove --sync "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.12
    xdotool mouseup 1
    sleep "${3:-1.5}"
}
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
press() {
    xdotool key "$1"
    sleep "${2:-1.2}"
}
running() { kill -0 "$game" 2>/dev/null; }
# Waits until the window shows, then for the first screen.
start() {
    (cd "$scratch/clone" && exec "$@" --profile "$profile") >>"$shots/game.log" 2>&1 &
    game=$!
    for _ in $(seq 600); do
        xdotool search --name "Kalder Drive" >/dev/null 2>&1 && break
        running || { echo "The game ended before its window showed: see $shots/game.log" >&2; exit 1; }
        sleep 1
    done
    sleep 6
}
# Whether the screen shows the colour HEX at X Y.
shows() {
    import -window root "$scratch/look.png"
    convert "$scratch/look.png" -crop "1x1+$1+$2" -depth 8 txt: | grep -q "$3"
}
# Pauses a level and goes back to the menu.
to_menu() {
    press Escape
    click 640 555 5
}

step "A fresh clone"
git clone --quiet "$root" "$scratch/clone"
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
screen=$!
sleep 1
: >"$shots/game.log"

step "./play, with an empty profile: the first lesson"
start taskset -c 0,1 ./play
shot 01_first_lesson
click 640 520 4
shot 02_lesson_driving
hold Up 2
shot 03_lesson_moving

step "Leaving the lesson for the menu, and its daily bonus"
to_menu
shot 04_daily_bonus
click 640 480 2
shot 05_menu

step "A mission won: up the avenue through the traffic"
click 240 305 2
shot 06_missions
# Mission 10, the second of the second page.
click 727 640 1.5
click 515 270 8
shot 07_mission_start
hold Up 11
sleep 2
shot 08_mission_end
# A won mission's end screen shows its middle star in gold.
shows 640 245 '#FFB020' || { echo "The mission was not won: see 08_mission_end.png" >&2; exit 1; }
click 640 595 5
shot 09_menu_after_mission

step "Free roam"
click 240 396 8
hold Up 4
shot 10_free_roam
to_menu

step "The garage, its upgrades and its paint"
click 240 488 4
shot 11_garage
click 755 640 2
shot 12_upgrades
press Escape
click 865 640 2
shot 13_paint
press Escape
click 70 66 3

# Whether the pause menu is up: its first button is orange there.
paused() { shows 730 231 '#FFB020'; }

step "A race from the map"
click 1050 640 3
shot 14_map
# The map's races lie on its squares, a new set each time. A drift race asks for a drift car first, so the squares
# are tried in turn until a race starts: Escape then pauses it, or closes the request. The last try's pictures stay.
raced=""
for y in 615 485 355 225; do
    for x in 205 335 465 595; do
        click "$x" "$y" 1
        shot 15_race_card
        click 1000 590 8
        hold Up 5
        shot 16_race
        press Escape
        paused && raced=yes && break 2
    done
done
[ -n "$raced" ] || { echo "No race started from the map" >&2; exit 1; }

step "The settings, from the pause menu"
click 640 447 2
shot 17_settings
click 355 160 2
shot 18_controls
press Escape
press Escape
click 640 555 5

step "Quitting from the menu"
press Escape 1.5
shot 19_quit_dialog
click 752 414 3
running && { echo "The game did not quit" >&2; exit 1; }
game=""

step "Starting again on the same profile"
start "$scratch/clone/build/kalder-drive"
shot 20_second_start
kill "$game"
game=""
echo "Pictures in $shots"
