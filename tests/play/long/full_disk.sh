#!/usr/bin/env bash
# Plays on a profile kept on a small disk of its own, which fills up between two runs. The player must either keep what
# the menu showed, or be told on screen that it could not be saved and keep what was saved before; nothing may fault.
# Mounting needs root: without it the run is skipped.
#
#     full_disk.sh PLAYTEST
set -uo pipefail

playtest=$1
scratch=$(mktemp -d)
disk=$scratch/disk
mkdir -p "$disk"
if ! mount -t tmpfs -o size=8m tmpfs "$disk" 2>/dev/null; then
    rm -rf "$scratch"
    echo "Skipped: a small disk cannot be mounted here (it needs root)."
    exit 0
fi
trap 'umount "$disk"; rm -rf "$scratch"' EXIT
profile=$disk/profile
log=$scratch/run.log
coins_line='Wallet/Coins/Amount:SpriteFont.text = '
popup_line='current popup = '
notice_line='SaveNotice/Message:SpriteFont.text = '

fail() {
    echo "FAILED in the $step: $*"
    tail -20 "$log"
    cp -r "$disk" "$scratch/disk-kept" 2>/dev/null
    trap 'umount "$disk"' EXIT
    echo "The profile, the logs and the pictures are kept in $scratch"
    exit 1
}

# Prints the last value that the log shows for a line.
last() { grep -F "$1" "$log" | tail -1 | sed "s|$1||"; }

cat >"$scratch/earn.play" <<'PLAY'
store FirstAppInit 5
store text DailyRewardDateTime 2024-05-15T08:00:00
wait until window Play within 60 s
include race.steps
PLAY
# A full disk is told as soon as the start's first flush fails, and only once however often it fails again.
cat >"$scratch/full.play" <<'PLAY'
wait until window SaveNotice within 60 s
print SaveNotice/Message:SpriteFont.text
screenshot notice
tap SaveNotice/Ok
wait until window Play within 5 s
include race.steps
PLAY
cat >"$scratch/race.steps" <<'PLAY'
level Sandbox level02
wait until state WaitingForPlayer within 30 s
autopilot within 4 min
wait until window EndScreen within 10 s
wait 4 s
tap EndScreen/Card/Menu
wait until window Play within 60 s
wait 3 s
print Wallet/Coins/Amount:SpriteFont.text
print current popup
screenshot menu
PLAY
cat >"$scratch/start.play" <<'PLAY'
wait until window Play within 60 s
wait 3 s
print Wallet/Coins/Amount:SpriteFont.text
print current popup
print SaveNotice/Message:SpriteFont.text
screenshot start
PLAY

step="first race"
"$playtest" "$scratch/earn.play" --profile "$profile" --shots "$scratch/earn" >"$log" 2>&1 || fail "it did not play"
saved=$(last "$coins_line")
[ "$(last "$popup_line")" = none ] || fail "something was told with room on the disk"

step="race on a full disk"
dd if=/dev/zero of="$disk/filler" bs=4k status=none 2>/dev/null
"$playtest" "$scratch/full.play" --profile "$profile" --shots "$scratch/full" >"$log" 2>&1 || fail "it did not play"
last "$notice_line" | grep -qF "the disk is full" || fail "the notice says \"$(last "$notice_line")\""
shown=$(last "$coins_line")
[ "$shown" != "$saved" ] || fail "the race earned nothing"
[ "$(last "$popup_line")" = none ] || fail "the full disk was told twice"

step="start on a full disk"
"$playtest" "$scratch/start.play" --profile "$profile" --shots "$scratch/start" >"$log" 2>&1 || fail "it did not start"
[ "$(last "$coins_line")" = "$saved" ] || fail "it showed $(last "$coins_line") coins, after $saved had been saved"
[ "$(last "$popup_line")" = SaveNotice ] || fail "the full disk was not told"

step="start with room again"
rm "$disk/filler"
"$playtest" "$scratch/start.play" --profile "$profile" --shots "$scratch/room" >"$log" 2>&1 || fail "it did not start"
[ "$(last "$popup_line")" = none ] || fail "something was told with room on the disk"
[ "$(last "$coins_line")" = "$saved" ] || fail "it showed $(last "$coins_line") coins, after $saved had been saved"
echo "$saved coins saved and kept; $shown shown on a full disk, and told that they could not be saved: passed"
