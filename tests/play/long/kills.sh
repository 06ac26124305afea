#!/usr/bin/env bash
# Kills the game at random moments of play and starts it again on the same profile, over and over. Every start must
# come up to the menu with touches free and no fault, and with at least the coins that the game showed before the kill.
# The play here, a mission without traffic won again and again, only earns coins, and every balance that the menu shows
# has been flushed to disk already.
#
#     kills.sh PLAYTEST [ROUNDS] [SEED]
#
# Odd rounds are killed at any moment from the launch on, start-up included; even rounds once the start has been seen.
set -uo pipefail

playtest=$1 rounds=${2:-200}
RANDOM=${3:-1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
profile=$scratch/profile
log=$scratch/round.log
coins_line='Wallet/Coins/Amount:SpriteFont.text = '

cat >"$scratch/round.play" <<'EOF'
store FirstAppInit 5
store text DailyRewardDateTime 2024-05-15T08:00:00
wait until window Play within 60 s
expect not touches blocked
print Wallet/Coins/Amount:SpriteFont.text
repeat 40
    level Sandbox level02
    wait until state WaitingForPlayer within 30 s
    autopilot within 4 min
    wait until window EndScreen within 10 s
    wait 4 s
    tap EndScreen/Card/Menu
    wait until window Play within 60 s
    print Wallet/Coins/Amount:SpriteFont.text
end
EOF
head -5 "$scratch/round.play" >"$scratch/start.play"

fail() {
    echo "FAILED in round $round: $*"
    tail -20 "$log"
    trap - EXIT
    echo "The profile, the log and the pictures are kept in $scratch"
    exit 1
}

# Prints the balances that the log shows, one a line, without the thousands' commas.
balances() { grep -F "$coins_line" "$log" | sed "s|$coins_line||; s|,||g"; }

# A random pause of up to $1 milliseconds.
pause() {
    local ms=$((RANDOM % $1))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
}

floor=0 checked=0
for round in $(seq "$rounds"); do
    "$playtest" "$scratch/round.play" --profile "$profile" --seed "$round" --shots "$scratch" >"$log" 2>&1 &
    game=$!
    if ((round % 2 == 0)); then
        for _ in $(seq 600); do
            grep -qF "$coins_line" "$log" && break
            kill -0 "$game" 2>/dev/null || break
            sleep 0.1
        done
        grep -qF "$coins_line" "$log" || { wait "$game" 2>/dev/null; fail "the game did not come up to the menu"; }
        pause 2500
    else
        pause 1500
    fi
    kill -KILL "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    status=$?
    [ "$status" = 137 ] || fail "the game ended by itself, with status $status, before it was killed"

    first=$(balances | head -1)
    if [ -n "$first" ]; then
        checked=$((checked + 1))
        ((first >= floor)) || fail "the start showed $first coins, after $floor had been shown"
    fi
    last=$(balances | tail -1)
    [ -n "$last" ] && ((last > floor)) && floor=$last
done

round=last
"$playtest" "$scratch/start.play" --profile "$profile" --shots "$scratch" >"$log" 2>&1 || fail "the last start failed"
first=$(balances | head -1)
((first >= floor)) || fail "the last start showed $first coins, after $floor had been shown"
echo "$rounds kills, $checked starts checked, $floor coins kept: passed"
