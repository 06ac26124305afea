# What only a whole process can show: that runs repeat exactly, that bad scripts fail at their line, that the game
# says in one line why it cannot start, that it installs and that its window behaves. Arguments: playtest, kalder-drive
# and the build folder.

playtest=$1 game=$2 build=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

complain() {
    printf 'FAILED: %s\n' "$*"
    status=1
}

state_after() {
    "$playtest" "$1" --seed "$2" --shots "$scratch" --report "$scratch/report.json" >&2 &&
        grep state_hash "$scratch/report.json"
}

# repeats SCRIPT
repeats() {
    local first
    first=$(state_after "$1" 7) || complain "$1 does not pass"
    [ "$first" = "$(state_after "$1" 7)" ] || complain "$1 ends differently with the same seed"
    [ "$first" != "$(state_after "$1" 8)" ] || complain "$1 ends alike with another seed"
}

# fails_with LINE TEXT SCRIPT_LINE...
fails_with() {
    local line=$1 text=$2 output
    shift 2
    output=$(printf '%s\n' "$@" | "$playtest" - --shots "$scratch" 2>&1) && complain "this passed: $*"
    [[ $output == *"-:$line: "*"$text"* ]] || complain "expected line $line and \"$text\" in: $output"
}

# refuses TEXT COMMAND...
refuses() {
    local text=$1 output
    shift
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$@" 2>&1) && complain "this ran: $*"
    [[ $output == *"$text"* && $output != *$'\n'* ]] || complain "expected one line with \"$text\", not: $output"
}

repeats engine.play

bench=('scene none' 'prop props/bench.json')
fails_with 3 'it is 45' 'scene demo' '' 'expect Camera.fieldOfView == 60'
fails_with 2 'after 0.5 s: there is no object Nobody' 'scene demo' 'wait until shown Nobody within 0.5 s'
fails_with 2 'no such command' 'scene demo' 'tpa Honk'
fails_with 3 'while the game is running' 'scene demo' 'launch' 'store Coins 5'
fails_with 3 'covered by Bench/Canvas/Lid' "${bench[@]}" 'tap UnderLid'
fails_with 3 'covered by Bench/Gui/Front' "${bench[@]}" 'tap Behind'
fails_with 3 'off screen' "${bench[@]}" 'tap Outside'
fails_with 3 'is hidden' "${bench[@]}" 'tap SwitchedOff'
fails_with 4 'the bench broke' "${bench[@]}" 'wait 1 s' 'tap Broken'
fails_with 2 'no such fault came' 'scene demo' 'expect fault anything' 'wait 1 frame'

refuses 'no display' "$game" --profile "$scratch/profile"
refuses --bogus "$game" --bogus
refuses 'not a size' "$game" --size 12
mkdir "$scratch/bin" && cp "$game" "$scratch/bin"
refuses 'data is missing' "$scratch/bin/kalder-drive" --profile "$scratch/profile"

# Installed, the game finds its data from any folder: past the data, it stops only for want of a display.
installed=$scratch/installed
cmake --install "$build" --prefix "$installed" >/dev/null || complain "it does not install"
(cd / && refuses 'no display' "$installed/bin/kalder-drive" --profile "$scratch/profile" && exit $status) || status=1
entry=$installed/share/applications/kalder-drive.desktop
grep -qx "Exec=\"$installed/bin/kalder-drive\"" "$entry" || complain "the desktop entry does not start the game: $(cat "$entry")"
[ -s "$installed/share/icons/hicolor/scalable/apps/kalder-drive.svg" ] || complain "the icon is not installed"

"$game" --help | grep -q -- '--profile DIR' || complain "--help does not list the options"
[[ $("$game" --version) == "Kalder Drive "[0-9]* ]] || complain "--version does not name the game and its version"

# window_size WINDOW: prints it as WxH.
window_size() {
    xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# The game on a bare X server with no sound device: it opens a window that can be resized, keeps a second game off
# its profile and ends cleanly when told to.
on_a_display() {
    local server game_pid window
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    server=$!
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$scratch/display")
    export SDL_AUDIODRIVER=absent
    # The X libraries that SDL loads keep memory until they are unloaded before the leak check, where they can no longer
    # be named, so a sanitizer build leaves leaks to the other tests here.
    local saved_asan=${ASAN_OPTIONS-}
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

    "$game" --profile "$scratch/shown" --size 1024x576 2>"$scratch/game.log" &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kalder Drive$' | head -n 1)
    if [ -z "$window" ]; then
        complain "no window opened: $(cat "$scratch/game.log")"
    else
        [ "$(window_size "$window")" = 1024x576 ] || complain "the window is $(window_size "$window"), not 1024x576"
        xprop -id "$window" WM_NORMAL_HINTS | grep -q 'maximum size' && complain "the window cannot be resized"
        xdotool windowsize "$window" 800 600
        # A loaded machine (or a sanitizer build) can take a while to answer the resize: wait for it, within reason.
        for _ in $(seq 200); do [ "$(window_size "$window")" = 800x600 ] && break; sleep 0.1; done
        [ "$(window_size "$window")" = 800x600 ] || complain "the window did not take the size 800x600"
        refuses 'another game is running' env DISPLAY="$DISPLAY" "$game" --profile "$scratch/shown"
        kill -0 "$game_pid" 2>/dev/null || complain "the game ended on its own: $(cat "$scratch/game.log")"
    fi
    kill -TERM "$game_pid"
    wait "$game_pid" || complain "the game did not end cleanly when told to: $(cat "$scratch/game.log")"
    [ ! -s "$scratch/game.log" ] || complain "the game complained: $(cat "$scratch/game.log")"

    "$game" --profile "$scratch/full" --fullscreen 2>/dev/null &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kalder Drive$' | head -n 1)
    # With no window manager there is nobody to make it fill the screen, so this only shows that it opens.
    [ -n "$window" ] || complain "no window opened with --fullscreen"
    kill -TERM "$game_pid"
    wait "$game_pid" || true

    refuses 'no OpenGL ES 3' env DISPLAY="$DISPLAY" MESA_GLES_VERSION_OVERRIDE=2.0 "$game" --profile "$scratch/old"
    kill "$server"
    wait "$server" || true
    unset DISPLAY SDL_AUDIODRIVER
    export ASAN_OPTIONS=$saved_asan
}

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xwininfo >/dev/null; then
    on_a_display
else
    complain "the window is not checked: Xvfb, xdotool and xwininfo are missing (./test installs them)"
fi

exit $status
