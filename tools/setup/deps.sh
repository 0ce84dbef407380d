#!/usr/bin/env bash
# Installs what the project needs on a Debian 12 machine: Debian packages (as root or
# through sudo) and the pinned npm art package (from the lock file). Safe to run again:
# it only installs what is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpugixml-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libegl-dev libgles-dev
  xvfb xauth dbus-daemon
  libcairo2-dev librsvg2-dev libpng-dev libmpg123-dev
  festival festvox-us-slt-hts htsengine pocketsphinx pocketsphinx-en-us sox lame libmp3lame0 fonts-comfortaa
  openjdk-17-jdk-headless
)
# Node.js and npm may come from elsewhere on a developer's machine; only add Debian's when absent.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); else
      echo "setup: missing packages and neither root nor sudo: ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The art package is pinned by tools/assetgen/package-lock.json.
if [ -f "$here/tools/assetgen/package.json" ]; then
  if ! command -v npm >/dev/null 2>&1; then
    echo "setup: npm is missing" >&2
    exit 1
  fi
  stamp="$here/tools/assetgen/node_modules/.lock-stamp"
  if [ ! -f "$stamp" ] || ! cmp -s "$here/tools/assetgen/package-lock.json" "$stamp"; then
    echo "setup: installing the pinned art package"
    (cd "$here/tools/assetgen" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    cp "$here/tools/assetgen/package-lock.json" "$stamp"
  fi
fi
