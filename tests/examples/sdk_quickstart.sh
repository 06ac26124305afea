# Runs the SDK's quickstart against a development server of its own, on a free port of the loopback address, with the
# player in Germany so that the privacy window is asked. Arguments: devserver, sdk_quickstart, and accept or refuse.

devserver=$1 quickstart=$2 answer=$3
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
"$quickstart" --server "$url" --consent "$answer"
