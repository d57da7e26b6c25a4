# Shared by ./check and ./run, which have changed to the project's root.

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev
                libcli11-dev libedit-dev)

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Installs those of the named Debian packages that are missing.
install_packages() {
    local package missing=() native
    native=$(dpkg --print-architecture)
    for package in "$@"; do
        local wanted="${package%:*}:($native|all)"
        [[ $package != *:* ]] || wanted=$package
        dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' "${package%:*}" 2>/dev/null |
            grep -xE "${wanted//+/\\+} installed" >/dev/null || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}" >&2
    as_root apt-get update -qq >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]. CMAKE_BUILD_PARALLEL_LEVEL limits the jobs.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"} -- --quiet >&2
}
