#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, then builds and starts Zelvo
# ("run") or builds the test build and runs every test ("test").
set -euo pipefail
cd "$(dirname "$0")"

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libgl-dev
    libqscintilla2-qt6-dev qtkeychain-qt6-dev
    libsqlite3-dev zlib1g-dev libminizip-dev libtinyxml-dev libxlsxwriter-dev libgsf-1-dev
    fonts-dejavu-core adwaita-icon-theme libqt6svg6 libqt6network6 xdg-utils
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 libxml2-utils poppler-utils
    libreoffice-calc-nogui texlive-latex-base python3-html5lib
    python3-openpyxl python3-xlrd python3-xlwt python3-dbf python3-dbfread python3-uno gnumeric
    python3-numpy python3-pandas python3-scipy gfortran
)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    fi
}

jobs=$(nproc)

case "${1:-}" in
run)
    install_missing
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release -j "$jobs"
    exec build/release/zelvo
    ;;
test)
    install_missing
    # Line tables are all the sanitizers' reports need; full debug information would
    # make the build a third slower.
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DZELVO_TESTS=ON -DZELVO_SANITIZE=ON
    cmake --build build/test -j "$jobs"
    cd build/test
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
