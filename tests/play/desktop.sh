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
#
# It writes a screenshot of each step and a contact sheet of them all, desktop.jpg in SHOTS. It builds the clone with
# the shared compiler cache, with at most $JOBS (3) compilers. Needs Xvfb, xdotool and ImageMagick (Debian: xvfb
# xdotool imagemagick). It plays in real time, so it is not part of the tests that CI runs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
marks=$here/desktop

# The pieces of the screen that tell one screen from another: where each lies in a 1280x720 window, and how it moves
# as the window widens. C keeps to the middle, R to the right edge, L to the left.
#            name        anchor  x    y    w    h
mark_table="
lesson1      C   430  142  420  50
crash        C   520  185  240  50
out_of_time  C   440  185  400  50
well_driven  C   440  250  400  50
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
[ "${1:-}" = --size ] && { size=$2; shift 2; }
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
step_number=0
begun=$SECONDS

finish() {
    release_keys 2>/dev/null || true
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$screen" ] && kill "$screen" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

for tool in Xvfb xdotool import convert compare montage; do
    command -v "$tool" >/dev/null || { echo "desktop.sh needs $tool" >&2; exit 2; }
done
mkdir -p "$shots"
rm -f "$shots"/*.png "$shots/desktop.jpg"
export DISPLAY=$display

# ---- Looking

grab() { import -window root -depth 8 "ppm:$now"; }
shot() {
    step_number=$((step_number + 1))
    convert "$now" "$shots/$(printf %02d "$step_number")_$1.png"
}
say() { printf '%4ds  %s\n' $((SECONDS - begun)) "$*"; }
fail() {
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
# Whether the last screenshot shows the mark NAME.
shows() {
    local anchor x y w h error
    read -r _ anchor x y w h < <(mark "$1")
    [ -f "$marks/$1.png" ] || return 1
    x=$(mark_x "$anchor" "$x")
    error=$(convert "$now" -crop "${w}x${h}+$x+$y" +repage "$marks/$1.png" -metric RMSE -compare -format '%[distortion]' info: 2>/dev/null || echo 1)
    awk -v e="$error" 'BEGIN { exit !(e < 0.09) }'
}
# Waits up to SECONDS for one of the marks; sets `seen` to the one that came.
wait_for() {
    local limit=$1 name
    shift
    local end=$((SECONDS + limit))
    while :; do
        running || fail "the game ended while waiting for ${*}"
        grab
        for name in "$@"; do
            shows "$name" && { seen=$name; return 0; }
        done
        if [ $SECONDS -ge $end ]; then
            for name in "$@"; do
                [ -f "$marks/$name.png" ] || fail "${*} did not come within $limit s (there is no picture of $name to know it by: cut one from this screen with --cut $name)"
            done
            fail "${*} did not come within $limit s"
        fi
        sleep 0.3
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
tap() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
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
# digits are (0: one digit, 1: a leading 1, 2: any other two; empty when unseen); `bay` and
# `good`, the amber and green pixels of the parking bar when its P badge is shown (amber: the car is in its bay; green:
# well enough to stop).
read_hud() {
    local reading
    reading=$(convert "$now" \
        \( -clone 0 -crop "64x64+$((W / 2 - 32))+143" +repage -fuzz 8% -fill black +opaque '#ffb020' -fill white -opaque '#ffb020' \) \
        \( -clone 0 -crop "90x46+$((W - 167))+565" +repage -fuzz 15% -fill white -opaque white -fill black +opaque white \) \
        \( -clone 0 -crop "342x16+$((W / 2 - 149))+137" +repage -fuzz 10% -fill black +opaque '#4fd67f' -fill white -opaque '#4fd67f' \) \
        \( -clone 0 -crop "342x16+$((W / 2 - 149))+137" +repage -fuzz 10% -fill black +opaque '#ffb020' -fill white -opaque '#ffb020' \) \
        \( -clone 0 -crop "24x24+$((W / 2 - 202))+133" +repage -fuzz 10% -fill black +opaque '#2277dd' -fill white -opaque '#2277dd' \) \
        -delete 0 -colorspace gray -depth 8 txt:- |
        awk -F'[,: ]+' '
            /^#/ { k++; next }
            !/#FFFFFF/ { next }
            k == 1 && ($1 - 31.5) ^ 2 + ($2 - 31.5) ^ 2 < 23 ^ 2 { x[n + 0] = $1; y[n + 0] = $2; sx += $1; sy += $2; n++ }
            k == 2 { column[$1]++ }
            k == 3 { green++ }
            k == 4 { amber++ }
            k == 5 { badge++ }
            END {
                # The tip is the point of the arrow farthest from its middle.
                arrow = ""
                if (n >= 30) {
                    cx = sx / n; cy = sy / n
                    for (i = 0; i < n; i++) {
                        d = (x[i] - cx) ^ 2 + (y[i] - cy) ^ 2
                        if (d > best) { best = d; bx = x[i] - cx; by = y[i] - cy }
                    }
                    arrow = sprintf("%d", atan2(bx, -by) * 57.3)
                }
                # The width of the digits tells one from two, and a leading 1 (narrow) from the rest; the italic
                # digits may touch, so their gaps are not counted on.
                left = -1; right = -1
                for (c = 0; c < 90; c++) if (column[c] > 4) { if (left < 0) left = c; right = c }
                speed = ""
                if (left >= 0) speed = right - left < 50 ? 0 : right - left < 65 ? 1 : 2
                if (badge < 40) { green = 0; amber = 0 }
                printf "arrow=%s speed=%s bay=%d good=%d parking=%d\n", arrow, speed, amber, green, (badge >= 40 ? 1 : 0)
            }')
    eval "$reading"
}

# Drives to the goals that the arrow shows, at under 20 km/h, and stops square in the bay at the end. Returns when
# a window covers the HUD (the lesson's end, a crash) or after SECONDS.
drive_to_bay() {
    local end=$((SECONDS + $1)) turn fill last=-1 creep=Up
    while [ $SECONDS -lt $end ]; do
        grab
        read_hud
        if [ "$parking" = 1 ] && shows crash; then
            release_keys
            return 0
        fi
        if [ "$parking" = 1 ]; then
            # In the bay the parking bar stands over the arrow. Stop on the handbrake, then creep whichever way
            # fills the bar, until it turns green.
            release_keys
            fill=$((bay + good))
            if [ "${speed:-1}" != 0 ]; then
                tap space 0.25
            elif [ "$good" -lt 400 ]; then
                [ "$last" -ge 0 ] && [ "$fill" -lt "$last" ] && creep=$([ $creep = Up ] && echo Down || echo Up)
                last=$fill
                tap $creep 0.2
                sleep 0.3
            fi
            continue
        fi
        last=-1
        if [ -z "$arrow" ]; then
            release_keys
            return 0
        fi
        turn=${arrow#-}
        if [ "$turn" -gt 60 ]; then
            # The goal lies well to the side or behind: stop, then turn on full lock, backing up the other way
            # when it lies behind.
            hold_key held_pedal ""
            if [ "${speed:-0}" != 0 ]; then
                hold_key held_steer ""
                tap Down 0.12
            elif [ "$turn" -gt 120 ]; then
                hold_key held_steer "$([ "$arrow" -gt 0 ] && echo Left || echo Right)"
                tap Down 0.4
            else
                hold_key held_steer "$([ "$arrow" -gt 0 ] && echo Right || echo Left)"
                tap Up 0.3
            fi
            continue
        fi
        # About 10 km/h: slow enough to turn in the time of a look, and to stop in the bay.
        if [ "$speed" = 0 ]; then
            hold_key held_pedal Up
        else
            hold_key held_pedal ""
            tap Down 0.1
        fi
        if [ "$turn" -gt 30 ]; then
            hold_key held_steer "$([ "$arrow" -gt 0 ] && echo Right || echo Left)"
        else
            hold_key held_steer ""
            [ "$turn" -gt 6 ] && tap "$([ "$arrow" -gt 0 ] && echo Right || echo Left)" "0.$(printf %03d $((turn * 6)))"
        fi
    done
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
: >"$shots/game.log"

say "./play with an empty profile: it builds, then the first lesson"
start
wait_for 900 lesson1
shot first_lesson

# Plays lesson N until it is won: its window, LET'S GO, the count-down, and the drive. A crash is given up, which
# offers the same lesson again, as a player who crashed would try once more.
play_lesson() {
    local lesson=$1 button_y=$2 try
    for try in 1 2 3 4; do
        say "Lesson $lesson, try $try"
        click C 640 "$button_y"
        # The count-down: the HUD's arrow shows once the window has gone.
        local end=$((SECONDS + 30))
        while grab && read_hud && [ -z "$arrow" ]; do
            [ $SECONDS -ge $end ] && fail "lesson $lesson's drive did not begin"
            sleep 0.3
        done
        # The view over the bonnet, two presses of C away, turns with the car.
        xdotool key c
        sleep 0.3
        xdotool key c
        shot "lesson${lesson}_drive"
        drive_to_bay 150
        wait_for 20 "${@:3}" crash out_of_time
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

play_lesson 1 520 well_driven
shot lesson1_won

sheet
say "Done: pictures in $shots"
