#!/usr/bin/env bash
# Builds Bullet for the web from Debian's source package, the same version the desktop build
# links. Debian ships Bullet only for the desktop; the source is fetched with apt-get source
# and built with emscripten under the given folder, never kept in the repository.
#   scripts/web/build-bullet.sh build/web-deps   -> build/web-deps/bullet/{include,lib}
set -euo pipefail

out=$(realpath -m "${1:-build/web-deps}")
prefix="$out/bullet"
[[ -f "$prefix/.built" ]] && exit 0

# apt-get source needs a deb-src line; add one beside the deb lines of the Debian sources.
if ! apt-get source --print-uris bullet >/dev/null 2>&1; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "apt-get source bullet needs a deb-src line; as root, add one to /etc/apt/sources.list.d/" >&2
    exit 1
  fi
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/pellowick-deb-src.sources
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/pellowick-deb-src.list
  fi
  apt-get update -qq
fi

mkdir -p "$out/src"
cd "$out/src"
src=$(find . -maxdepth 1 -type d -name 'bullet-*' | head -n 1)
if [[ -z "$src" ]]; then
  apt-get source --only-source bullet >/dev/null
  src=$(find . -maxdepth 1 -type d -name 'bullet-*' | head -n 1)
fi
src=$(realpath "$src")

# Only the three libraries the engine links: collision, dynamics and the math beneath them.
emcmake cmake -S "$src" -B "$out/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_BULLET3=OFF -DINSTALL_LIBS=OFF >/dev/null
cmake --build "$out/bullet-build" --target BulletDynamics BulletCollision LinearMath -j4

rm -rf "$prefix"
mkdir -p "$prefix/lib" "$prefix/include/bullet"
(cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
find "$out/bullet-build/src" -name 'lib*.a' \
  \( -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' \) \
  -exec cp {} "$prefix/lib/" \;
touch "$prefix/.built"
echo "Bullet for the web: $prefix"
