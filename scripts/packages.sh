# Sourced by the commands in scripts/: installs the Debian packages each of them needs.

# What the programs need to build: nothing else is linked, and the translation tools that make the
# lab's Russian texts.
PROGRAM_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-tools-dev qt6-l10n-tools)
# The tests and benchmarks, the manual pages, and the checks of the desktop files and icons;
# Dask, which trie-words-cluster runs on, for its test and benchmark; poppler's tools, which read
# the lab's PDF back.
TEST_PACKAGES=(
    libgtest-dev libbenchmark-dev python3 wamerican python3-distributed python3-dask
    help2man desktop-file-utils appstream librsvg2-bin graphviz poppler-utils
    xvfb openbox xdotool x11-utils x11-xkb-utils python3-pyatspi at-spi2-core dbus-x11
    clang-14 libclang-rt-14-dev
)
# The Debian package: manual pages, dpkg-shlibdeps and the build flags (with file, which CPack uses to
# find the programs among the files), and lintian's review.
DEB_PACKAGES=(help2man dpkg-dev file lintian)

# install_packages PACKAGE...: installs those that are missing.
install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "Missing packages. Install them as root, then run this command again:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# configure_and_build DIR [CMAKE OPTION...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir"
}
