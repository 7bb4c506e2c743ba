#!/usr/bin/env bash
# What the web build and its browser test need beyond scripts/install-deps.sh: Debian's
# emscripten and chromium, dpkg-dev for apt-get source, node where it is missing, and the npm
# tooling of web/package.json (the JS optimiser's parser, the browser driver). Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/../.."

packages=(emscripten chromium dpkg-dev)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. As root, run: apt-get update && $line" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  $line
fi

# The browser test drives Debian's chromium; playwright-core never downloads a browser.
if [[ ! -d web/node_modules/playwright-core || web/package-lock.json -nt web/node_modules ]]; then
  npm ci --prefix web --no-audit --no-fund
  touch web/node_modules
fi
