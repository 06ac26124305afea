# What ./play, ./test and .ci/run share. They source it.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

needed_packages() {
    grep -vE '^\s*(#|$)' "$root/packages.txt"
}

is_debian_12() {
    grep -qx 'ID=debian' /etc/os-release 2>/dev/null && grep -qx 'VERSION_ID="12"' /etc/os-release
}

missing_packages() {
    local installed
    installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    needed_packages | grep -vxF "$installed" || true
}

print_needed_packages() {
    echo "Packages are installed for you only on Debian 12. Here, install what your system has for:"
    needed_packages | xargs | fold -s -w 100 | sed 's/^/    /'
}

install_packages() {
    if ! is_debian_12; then
        [ -f "$root/build/build.ninja" ] || print_needed_packages >&2
        return
    fi
    local missing as_root=()
    mapfile -t missing < <(missing_packages)
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || { echo "There is no sudo: install those packages as root." >&2; exit 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# One compiler per core, as far as the memory goes: a large file takes up to a gigabyte.
job_count() {
    local cores gigabytes
    cores=$(getconf _NPROCESSORS_ONLN)
    command -v nproc >/dev/null && cores=$(nproc)
    gigabytes=$(awk '/^MemTotal/ { print int($2 / 1000000) + 1 }' /proc/meminfo 2>/dev/null || echo "$cores")
    echo $((gigabytes < cores ? gigabytes : cores))
}

# build FOLDER TARGET [CMAKE OPTION]...
build() {
    local folder=$root/$1 target=$2
    shift 2
    [ -f "$folder/build.ninja" ] || cmake -S "$root" -B "$folder" -G Ninja "$@"
    cmake --build "$folder" --parallel "$(job_count)" --target "$target"
}

# run_tests FOLDER [CTEST OPTION]...
run_tests() {
    local folder=$root/$1
    shift
    ctest --test-dir "$folder" --parallel "$(job_count)" --output-on-failure --no-tests=error "$@"
}
