#!/usr/bin/env bash
# Plays the game as a new player meets it: a fresh clone, `./play` with an empty profile in a real window on a
# virtual screen, the keyboard and mouse driven by xdotool. It wins the three lessons, then a mission, a race with
# its reward claimed, and buys a car and paints it.
#
# It knows where it is only from what the screen shows, as a player does: a piece of a window (a title, a button)
# compared with the same piece stored in desktop/ beside this script, a HUD colour at the place where the HUD draws it
# (the orange arrow to the next goal, the speed's digits, the green of a good parking bar). It never reads the game's
# log or its window title to decide anything. It drives by the keys that the lessons name, looks again after each
# move, and waits for each screen rather than for a fixed time; a step that does not come within its time fails the
# run with the step's name and the picture that was on screen.
#
#     tests/play/desktop.sh [--size WxH] [SHOTS]    # 1280x720 unless said; SHOTS: build/desktop-WxH by default
#     tests/play/desktop.sh --cut NAME SHOT.png     # cuts desktop/NAME.png afresh from a 1280x720 screenshot
#     tests/play/desktop.sh --from PROFILE [...]    # starts from a copy of a kept profile, to practise a later lesson
#
# It writes a screenshot of each step and a contact sheet of them all, desktop.jpg in SHOTS. It builds the clone with
# the shared compiler cache, with at most $JOBS (3) compilers. Needs Xvfb, xdotool, python3 and ImageMagick (Debian: xvfb
# xdotool python3 imagemagick). It plays in real time, so it is not part of the tests that CI runs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
marks=$here/desktop

# The pieces of the screen that tell one screen from another: where each lies in a 1280x720 window, and how it moves
# as the window widens. C keeps to the middle, R to the right edge, L to the left.
#            name        anchor  x    y    w    h
mark_table="
lesson1      C   430  62   420  50
lesson2      C   430  172  420  50
lesson3      C   430  172  420  50
crash        C   520  185  240  50
out_of_time  C   440  185  400  50
well_driven  C   440  193  400  50
choose       C   490  590  300  60
menu         L   60   270  250  70
stuck        C   520  218  240  50
daily_bonus  C   490  185  300  50
"

mark() {
    local line
    line=$(awk -v n="$1" '$1 == n' <<<"$mark_table")
    [ -n "$line" ] || { echo "desktop.sh: no mark named $1" >&2; exit 2; }
    echo "$line"
}

if [ "${1:-}" = --cut ]; then
    read -r _ _ x y w h < <(mark "$2")
    convert "$3" -crop "${w}x${h}+$x+$y" +repage "$marks/$2.png"
    echo "Cut $marks/$2.png"
    exit 0
fi

size=1280x720
from=""
while [ $# -gt 0 ]; do
    case $1 in
    --size) size=$2; shift 2 ;;
    --from) from=$(realpath "$2"); shift 2 ;;
    *) break ;;
    esac
done
W=${size%x*}
H=${size#*x}
[ "$H" = 720 ] || { echo "desktop.sh knows the screen at a height of 720 pixels" >&2; exit 2; }
shots=$(realpath -m "${1:-$root/build/desktop-$size}")
scratch=$(mktemp -d)
display=:$((90 + RANDOM % 100))
[ -n "${DESKTOP_DISPLAY:-}" ] && display=$DESKTOP_DISPLAY
profile=$scratch/profile
game=""
screen=""
now=$scratch/now.ppm
answer=""
seen=""
step_number=0
begun=$SECONDS

finish() {
    release_keys 2>/dev/null || true
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "${eyes_PID:-}" ] && kill "$eyes_PID" 2>/dev/null || true
    [ -n "$screen" ] && kill "$screen" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

for tool in Xvfb xdotool python3 convert montage; do
    command -v "$tool" >/dev/null || { echo "desktop.sh needs $tool" >&2; exit 2; }
done
mkdir -p "$shots" "$scratch/marks" "$profile"
for piece in "$marks"/*.png; do convert "$piece" "$scratch/marks/$(basename "${piece%.png}").ppm"; done
rm -f "$shots"/*.png "$shots/desktop.jpg"
export DISPLAY=$display

# ---- Looking
#
# desktop/look.py reads the few pieces it is asked for straight from the X server, so that a look takes a few
# hundredths of a second: about ten looks a second, as a driver glances at the road.

open_eyes() { coproc eyes { exec python3 "$marks/look.py" "$W" "$scratch/marks"; }; }
ask() {
    echo "$*" >&"${eyes[1]}"
    read -r -t 10 answer <&"${eyes[0]}" || fail "the screen could not be read"
}
grab() { ask save "$now"; }
shot() {
    step_number=$((step_number + 1))
    grab
    convert "$now" "$shots/$(printf %02d "$step_number")_$1.png"
}
say() { printf '%4ds  %s\n' $((SECONDS - begun)) "$*"; }
fail() {
    [ -n "${eyes_PID:-}" ] && echo "save $now" >&"${eyes[1]}" 2>/dev/null && read -r -t 5 _ <&"${eyes[0]}" 2>/dev/null
    convert "$now" "$shots/failed.png" 2>/dev/null || true
    sheet
    echo "FAILED after $((SECONDS - begun)) s: $*; the screen is in $shots/failed.png" >&2
    exit 1
}
sheet() {
    local pictures=("$shots"/[0-9]*.png)
    [ -e "${pictures[0]}" ] || return 0
    montage "${pictures[@]}" -tile 5x -geometry 384x216+4+4 "$shots/desktop.jpg"
}

# The left edge of a mark in this window.
mark_x() {
    case $1 in
    C) echo $(($2 + (W - 1280) / 2)) ;;
    R) echo $(($2 + W - 1280)) ;;
    *) echo "$2" ;;
    esac
}
# Sets `seen` to the first of the marks NAME... that the screen shows now, or to nothing.
look_for() {
    local request="marks" name anchor x y w h
    for name in "$@"; do
        read -r _ anchor x y w h < <(mark "$name")
        request+=" $name $(mark_x "$anchor" "$x") $y $w $h"
    done
    ask "$request"
    eval "$answer"
}
shows() { look_for "$1"; [ "$seen" = "$1" ]; }
# Waits up to SECONDS for one of the marks; sets `seen` to the one that came.
wait_for() {
    local limit=$1 name
    shift
    local end=$((SECONDS + limit))
    while :; do
        running || fail "the game ended while waiting for ${*}"
        look_for "$@"
        [ -n "$seen" ] && return 0
        if [ $SECONDS -ge $end ]; then
            for name in "$@"; do
                [ -f "$marks/$name.png" ] || fail "${*} did not come within $limit s (there is no picture of $name to know it by: cut one from this screen with --cut $name)"
            done
            fail "${*} did not come within $limit s"
        fi
        sleep 0.2
    done
}

# ---- Hands

held_steer=""
held_pedal=""
hold_key() {
    local current=${!1}
    [ "$current" = "$2" ] && return 0
    [ -n "$current" ] && xdotool keyup "$current"
    [ -n "$2" ] && xdotool keydown "$2"
    printf -v "$1" %s "$2"
}
release_keys() {
    hold_key held_steer ""
    hold_key held_pedal ""
}
click() {
    xdotool mousemove --sync "$(mark_x "$1" "$2")" "$3"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.12
    xdotool mouseup 1
}
running() { kill -0 "$game" 2>/dev/null; }

# ---- Driving
#
# What a driver reads off the HUD, in one look: `arrow`, the degrees by which the arrow under the time turns from
# straight ahead (clockwise, to the right, is positive; empty when it is not shown); `speed`, from how wide the speed's
# digits are (0: one digit, 1: a leading 1, 2: any other two; empty when unseen), and `kmh`, the figure they read;
# `bay` and `good`, the amber and green pixels of the parking bar when its P badge is shown (amber: the car is in its
# bay; green: well enough to stop).
read_hud() {
    ask hud
    eval "$answer"
}

# Drives to the goals that the arrow shows and parks in the bay at the end, by the view from above, where the bay's
# green floor shows where it lies (desktop/drive.py and desktop/park.py, the hands that go with these eyes). Returns when the HUD's arrow has gone (a window covers it: the lesson's end, a crash, the time) or
# after SECONDS.
drive_to_bay() {
    python3 "$marks/drive.py" "$W" "$scratch/marks" "$1" "$shots/drive.trace" || true
    release_keys
}

# ---- The game

start() {
    (cd "$scratch/clone" && OMP_NUM_THREADS=${JOBS:-3} exec ./play --profile "$profile" --size "$size") >>"$shots/game.log" 2>&1 &
    game=$!
}

say "A fresh clone, $size"
git clone --quiet "$root" "$scratch/clone"
Xvfb "$display" -screen 0 "${W}x${H}x24" >/dev/null 2>&1 &
screen=$!
sleep 1
open_eyes
: >"$shots/game.log"

if [ -n "$from" ]; then
    say "./play with a copy of $from"
    cp -a "$from/." "$profile/"
else
    say "./play with an empty profile: it builds, then the first lesson"
fi
start
wait_for 900 lesson1 lesson2 lesson3
first=${seen#lesson}
shot first_lesson

# Plays lesson N until it is won: its window, LET'S GO, the count-down, and the drive. A crash is given up, which
# offers the same lesson again, as a player who crashed would try once more.
play_lesson() {
    local lesson=$1 button_x=$2 button_y=$3 try
    for try in 1 2 3 4; do
        say "Lesson $lesson, try $try"
        click C "$button_x" "$button_y"
        # The count-down: the HUD's arrow shows once the window has gone.
        local end=$((SECONDS + 30))
        while read_hud && [ -z "$arrow" ]; do
            [ $SECONDS -ge $end ] && fail "lesson $lesson's drive did not begin"
            sleep 0.2
        done
        shot "lesson${lesson}_drive"
        drive_to_bay 150
        wait_for 20 "${@:4}" crash out_of_time
        if [ "$seen" = crash ] || [ "$seen" = out_of_time ]; then
            shot "lesson${lesson}_$seen"
            click C 640 515
            wait_for 30 "lesson$lesson"
            continue
        fi
        return 0
    done
    fail "lesson $lesson was not won in $try tries"
}

if [ "$first" -le 1 ]; then
    play_lesson 1 420 600 well_driven
    shot lesson1_won

    say "The first car: OK, then CHOOSE on the car on show"
    click C 640 470
    sleep 1
    wait_for 10 choose
    shot car_choice
    click C 640 620
    wait_for 60 lesson2
    shot second_lesson
fi

if [ "$first" -le 2 ]; then
    play_lesson 2 640 490 lesson3
    shot lesson2_won
fi

# Won, the main menu comes, with the day's bonus over it on a first day (at 4:3 it covers the MISSIONS button).
play_lesson 3 640 490 menu daily_bonus
shot lesson3_won

source "$marks/menus.sh"
win_mission
win_race
buy_car
paint_car

sheet
say "Done: pictures in $shots"
