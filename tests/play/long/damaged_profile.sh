#!/usr/bin/env bash
# Earns coins, then damages the saved profile in each way a disk or a hand can, and starts the game on it. Every start
# must come up to the menu with no fault, keep the coins that were last saved, and tell the player on screen that a
# damaged save was replaced; without any good copy it must tell what was lost. A record of the store that is gone, empty,
# NULL or a number while its copy is kept is damage too.
#
#     damaged_profile.sh PLAYTEST
set -uo pipefail

playtest=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
saved=$scratch/saved
log=$scratch/start.log
coins_line='Wallet/Coins/Amount:SpriteFont.text = '
notice_line='SaveNotice/Message:SpriteFont.text = '

fail() {
    echo "FAILED with $damage: $*"
    tail -20 "$log"
    trap - EXIT
    echo "The profiles, the log and the pictures are kept in $scratch"
    exit 1
}

cat >"$scratch/earn.play" <<'PLAY'
store FirstAppInit 5
store text DailyRewardDateTime 2024-05-15T08:00:00
wait until window Play within 60 s
level Sandbox level02
wait until state WaitingForPlayer within 30 s
autopilot within 4 min
wait until window EndScreen within 10 s
wait 4 s
tap EndScreen/Card/Menu
wait until window Play within 60 s
print Wallet/Coins/Amount:SpriteFont.text
PLAY

# Starts on the damaged profile and answers the notice. A profile that starts afresh first offers the daily bonus.
cat >"$scratch/kept.play" <<'PLAY'
wait until window Play within 60 s
include notice.steps
PLAY
cat >"$scratch/wallet.play" <<'PLAY'
store text Store/StoreData AAAA
wait until window Play within 60 s
include notice.steps
PLAY
cat >"$scratch/lost.play" <<'PLAY'
wait until window DailyBonus within 60 s
tap DailyBonus/Close
include notice.steps
PLAY
cat >"$scratch/notice.steps" <<'PLAY'
wait until window SaveNotice within 5 s
print SaveNotice/Message:SpriteFont.text
screenshot notice
tap SaveNotice/Ok
wait until window SaveNotice closed within 5 s
print Wallet/Coins/Amount:SpriteFont.text
PLAY

# Writes the store's record in the saved profile as given, a value in the database's words, or takes it out with "gone":
# what a tool, a hand or a write cut short can leave of one record while its last good copy lies beside it.
store_record() {
    python3 - "$1" <<'PY'
import sqlite3, sys
database = sqlite3.connect("settings.db")
if sys.argv[1] == "gone":
    database.execute("DELETE FROM settings WHERE key = 'Store/StoreData'")
else:
    database.execute(f"UPDATE settings SET value = {sys.argv[1]} WHERE key = 'Store/StoreData'")
database.commit()
database.close()
PY
}

damage=nothing
"$playtest" "$scratch/earn.play" --profile "$saved" --shots "$scratch" >"$log" 2>&1 || fail "the coins were not earned"
earned=$(grep -F "$coins_line" "$log" | tail -1 | sed "s|$coins_line||")
[ -n "$earned" ] && [ "$earned" != 0 ] || fail "no coins were shown"

# Each damage is a shell command run in a copy of the profile, then the words that the notice must hold, then the script
# that starts on it, apart by "%". The coins are kept unless that script is "lost".
damages=(
    'truncate -s 2048 settings.db%replaced by the last good copy%kept'
    'printf "SQLite format 2" | dd of=settings.db conv=notrunc status=none%replaced by the last good copy%kept'
    'head -c 20000 /dev/urandom >settings.db%replaced by the last good copy%kept'
    ': >settings.db%replaced by the last good copy%kept'
    'true%your coins and purchases was replaced%wallet'
    'store_record gone%your coins and purchases was replaced%kept'
    'store_record null%your coins and purchases was replaced%kept'
    'store_record 7%your coins and purchases was replaced%kept'
    "store_record \"''\"%your coins and purchases was replaced%kept"
    'rm settings.db.last-good; head -c 20000 /dev/urandom >settings.db%could not be restored%lost'
)
for entry in "${damages[@]}"; do
    IFS='%' read -r damage words script <<<"$entry"
    profile=$scratch/$(echo "$script $damage" | tr -c 'a-z0-9' '_' | cut -c1-40)
    cp -r "$saved" "$profile"
    (cd "$profile" && eval "$damage") || fail "the damage could not be done"
    "$playtest" "$scratch/$script.play" --profile "$profile" --shots "$profile" >"$log" 2>&1 ||
        fail "the start failed or told nothing"
    grep -F "$notice_line" "$log" | grep -qF "$words" || fail "the notice does not say \"$words\""
    coins=$(grep -F "$coins_line" "$log" | tail -1 | sed "s|$coins_line||")
    if [ "$script" != lost ]; then
        [ "$coins" = "$earned" ] || fail "the start showed $coins coins, after $earned had been saved"
    else
        [ "$coins" = 0 ] || fail "the start showed $coins coins from a profile that was lost"
    fi
    echo "$script, $damage: told, coins $coins"
done
echo "${#damages[@]} damaged profiles, $earned coins: passed"
