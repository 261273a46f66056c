#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, once; a no-op when all are present.
set -euo pipefail

packages=(
  cmake make g++ libgtest-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64 fonts-wine
  xvfb xdotool x11-utils imagemagick icoutils
  python3 python3-pytest
  clang libclang-rt-dev liblnk-utils
  fuse3 python3-fusepy
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
