#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libfmt-dev libbullet-dev
  libglfw3-dev libepoxy-dev libopenal-dev libstb-dev fonts-dejavu-core libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format python3
  fonts-comfortaa librsvg2-bin
)
# Extra packages for CI: software OpenGL under a virtual display, the fuzzer's compiler, and
# Mono, whose binary formatter checks the save files we write.
if [[ "${1:-}" == "--ci" ]]; then
  packages+=(xvfb xauth libgl1-mesa-dri clang libclang-rt-14-dev glslang-tools mono-mcs mono-runtime)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. As root, run: apt-get update && $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line
