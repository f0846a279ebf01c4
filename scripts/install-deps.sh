#!/bin/sh
# Installs the Debian 12 packages Fellnest builds and runs with, when any are missing.
# Idempotent and silent when everything is there. Extra package names may be given as arguments
# (the fuzz build asks for clang's runtime this way).
set -eu

PACKAGES="cmake ninja-build g++ make pkg-config
libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0
nlohmann-json3-dev libglm-dev libstb-dev libtinygltf-dev
libfreetype-dev libharfbuzz-dev libopenal-dev libsndfile1-dev
libgtest-dev libgmock-dev libbenchmark-dev
fonts-quicksand fonts-dejavu-core
$*"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "ERROR: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
