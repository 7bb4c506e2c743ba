#!/usr/bin/env bash
# Renders the page's PNG icons from web/page/icon.svg (librsvg2-bin). The PNGs are committed
# beside the SVG; run this after changing it.
set -euo pipefail
cd "$(dirname "$0")/../../web/page"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" icon.svg -o "icon-$size.png"
done
