#!/usr/bin/env bash
# Builds the page into build/web: Bullet for the web (once, from Debian's source package), then
# the game with emscripten (index.html, pellowick.js, .wasm, the packed content .data, the
# manifest, icons and service worker).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web/build-bullet.sh build/web-deps
# Emscripten's JS optimiser needs acorn from npm; its cache is the system's, frozen.
export NODE_PATH="$PWD/web/node_modules${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLOWICK_WERROR=ON >/dev/null
cmake --build build/web-build -j4
