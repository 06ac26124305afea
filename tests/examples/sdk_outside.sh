# Installs the SDK package from this build to a new prefix, builds examples/sdk_outside against it as a project of its
# own, and runs it against a development server with the player in Germany. The package holds none of the game's data.
# Then runs it against a server that cannot be reached: the phone's own consent notice, in German, settles the consent,
# and the program walks on to its end. Arguments: cmake, the build folder, the source folder and devserver.

cmake=$1 build=$2 source=$3 devserver=$4
scratch=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$scratch"' EXIT
set -e

"$cmake" --install "$build" --component sdk --prefix "$scratch/prefix" >/dev/null
for game in Scenes Levels Models Prefabs; do
    if [ -e "$scratch/prefix/share/kalder-sdk/$game" ]; then
        echo "FAILED: the package holds the game's $game"
        exit 1
    fi
done
"$cmake" -S "$source/examples/sdk_outside" -B "$scratch/outside" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
"$cmake" --build "$scratch/outside" >/dev/null

"$devserver" --port 0 --country DE >"$scratch/server.log" 2>&1 &
server=$!
url=
for _ in $(seq 100); do
    url=$(sed -n 's/.*--server \(http[^ ]*\).*/\1/p' "$scratch/server.log")
    [ -n "$url" ] && break
    sleep 0.1
done
[ -n "$url" ] || { echo "FAILED: the development server did not start: $(cat "$scratch/server.log")"; exit 1; }

"$scratch/outside/sdk_outside" --server "$url" --calls "$scratch/calls.txt"
for call in "Facebook.LogAppEvent outside_level_done" "GameAnalytics.DesignEvent outside:level:done"; do
    if ! grep -q "^$call" "$scratch/calls.txt"; then
        echo "FAILED: the call log lacks \"$call\":"
        cat "$scratch/calls.txt"
        exit 1
    fi
done
echo "The call log holds $(wc -l <"$scratch/calls.txt") calls"

# Nothing listens on port 1. Without the configuration the steps of the ads fail, so the program ends with 1, but it
# gets through every step: the player accepts the notice by its first button, as it would in any region's language.
set +e
"$scratch/outside/sdk_outside" --server http://127.0.0.1:1 >"$scratch/unreachable.log" 2>&1
status=$?
set -e
cat "$scratch/unreachable.log"
for line in '(the player presses "Akzeptieren" on "Hinweis")' "- The player's answer: analytics allowed, ads allowed" \
    '- Analytics events logged' 'The remote DELAY_BETWEEN_ADS is ""' \
    'The analytics event "outside:level:done" is dropped: the game-analytics service has not started'; do
    if ! grep -q -F -- "$line" "$scratch/unreachable.log"; then
        echo "FAILED: with an unreachable server the program did not print: $line"
        exit 1
    fi
done
[ "$status" -eq 1 ] || { echo "FAILED: with an unreachable server the program ended with $status, not 1"; exit 1; }
