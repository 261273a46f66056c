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

# The locales whose code pages the scenarios run the programs under (Wine
# takes a process's ANSI code page from its locale): Japanese 932, Russian 1251.
locales=(ja_JP ru_RU)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qx "$l.utf8" || "${sudo[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
