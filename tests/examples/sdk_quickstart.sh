# Runs the SDK's quickstart against a development server of its own, on a free port of the loopback address, with the
# player in Germany so that the privacy window is asked. Arguments: devserver, sdk_quickstart, accept or refuse, and
# the quickstart's other options, such as --limit-ad-tracking.
# The quickstart checks the phone's call log itself; the server's log shows what reached the servers.

devserver=$1 quickstart=$2 answer=$3
shift 3
scratch=$(mktemp -d)
"$devserver" --port 0 --country DE >"$scratch/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$scratch"' EXIT

url=
for _ in $(seq 100); do
    url=$(sed -n 's/.*--server \(http[^ ]*\).*/\1/p' "$scratch/server.log")
    [ -n "$url" ] && break
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "FAILED: the development server did not start: $(cat "$scratch/server.log")"
    exit 1
fi
"$quickstart" --server "$url" --consent "$answer" "$@" | tee "$scratch/quickstart.log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || exit "$status"

# The advertising id may reach the servers only when the player agreed and does not limit ad tracking; then the ad
# tracker's requests carry it.
id=$(sed -n 's/.*advertising id is \(.*\)/\1/p' "$scratch/quickstart.log")
if [ -z "$id" ]; then
    echo "FAILED: the quickstart did not tell the phone's advertising id"
    exit 1
fi
requests=$(grep -c -F -- "$id" "$scratch/server.log")
if [ "$answer" = refuse ] || [ "$*" = --limit-ad-tracking ]; then
    if [ "$requests" -ne 0 ]; then
        echo "FAILED: the advertising id reached the servers:"
        grep -F -- "$id" "$scratch/server.log"
        exit 1
    fi
    echo "- The server's log: the advertising id reached no request"
elif ! grep -q -F -- "/trackcp/installed?" "$scratch/server.log" || [ "$requests" -eq 0 ]; then
    echo "FAILED: the ad tracker's requests lack the advertising id"
    exit 1
else
    echo "- The server's log: the advertising id reached $requests requests"
fi
