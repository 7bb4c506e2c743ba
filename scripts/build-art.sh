#!/usr/bin/env bash
# Rasterises the SVG sources under art/svg into the PNG files the game loads (committed beside
# them). Run after changing a source; needs rsvg-convert (librsvg2-bin) and, for the splash's
# lettering, fonts-comfortaa.
set -euo pipefail
cd "$(dirname "$0")/.."

render() {  # source, target, width, height
  mkdir -p "$(dirname "$2")"
  rsvg-convert --width "$3" --height "$4" --output "$2" "$1"
}

for f in art/svg/face/*.svg; do
  name=$(basename "$f" .svg)
  case "$name" in eye_*) size=(256 128) ;; *) size=(128 64) ;; esac
  render "$f" "content/textures/face/$name.png" "${size[@]}"
done
for f in art/svg/ground/*.svg; do render "$f" "content/textures/$(basename "$f" .svg).png" 256 256; done
# Effect textures: white with alpha, tinted by their materials and particle colours.
for f in art/svg/fx/*.svg; do
  name=$(basename "$f" .svg)
  case "$name" in beam) size=(16 64) ;; rays) size=(128 128) ;; *) size=(64 64) ;; esac
  render "$f" "content/textures/fx/$name.png" "${size[@]}"
done
for f in art/svg/ui/*.svg; do render "$f" "content/sprites/ui/$(basename "$f" .svg).png" 128 128; done
for f in art/svg/zones/*.svg; do render "$f" "content/sprites/zones/$(basename "$f" .svg).png" 128 128; done
render art/svg/splash.svg content/sprites/splash.png 540 960
