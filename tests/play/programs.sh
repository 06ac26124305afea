# What only a whole process can show: that runs repeat exactly, that bad scripts fail at their line, and that the game
# says in one line why it cannot start. Arguments: playtest, kalder-drive.

playtest=$1 game=$2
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

exit $status
