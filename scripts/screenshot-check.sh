#!/usr/bin/env bash
# Picture checks of the windowed renderer under a virtual X display with Mesa's software OpenGL:
# the code-built scene with the scanner screen over a person (not blank; the screen shows the
# inside where the normal view shows the outside), cameras and masks, outlines, lines, poses,
# textures and material files, cut-outs, vertex colours and submeshes, shadows, height sweeps, additive
# particles, the sky, multisampling and the scaled scene, far models' coarse cut, sprites with fills
# and nine-slices, world and outlined text,
# the interface and its masks, batching, PNG screenshots written by the run loop; the shipped
# start panel and map tile; then the OpenAL back end.
# Usage: scripts/screenshot-check.sh [build folder]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
tests="$build/tests_engine_gl"
if [[ ! -x "$tests" ]]; then
  echo "screenshot-check: $tests is missing; build first (make build)" >&2
  exit 1
fi
if ! command -v xvfb-run >/dev/null; then
  echo "screenshot-check: xvfb-run is missing (apt-get install xvfb xauth libgl1-mesa-dri)" >&2
  exit 1
fi
# The same shaders must compile for the web build's WebGL 2.
bash scripts/check-glsl-es.sh
# Software rendering, so the check does not depend on a GPU.
export LIBGL_ALWAYS_SOFTWARE=1
export PELLOWICK_REQUIRE_DISPLAY=1
export PELLOWICK_KEEP_SCREENSHOT="$build/screenshot-check.png"
# -noreset: the server would otherwise reset whenever a test closes its window.
xvfb-run -a -s "-noreset -screen 0 1280x1280x24" "$tests" --gtest_brief=1 \
  --gtest_filter='PictureTest.*:UiPictureTest.*:MaterialPictureTest.*:SpritePictureTest.*:DetailTest.*:ScaleTest.*:CasterBatchTest.*:GlErrors.*'
xvfb-run -a -s "-noreset -screen 0 1280x1280x24" "$build/tests_engine_desktop" --gtest_brief=1
# The shipped start panel: each button shows its own colour, nothing drawn over it; the shipped
# map's tile sweeps from occupied to liberated.
xvfb-run -a -s "-noreset -screen 0 1280x1280x24" "$build/tests_app" --gtest_brief=1 \
  --gtest_filter='PanelPicture.*:MapPicture.*'
# The shipped game: the autoplay player holds the scanner over the first person of the scan
# level; the picture must not be blank (a one-colour PNG of this size is a few kilobytes).
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shot="$build/scan-level.png"
xvfb-run -a -s "-noreset -screen 0 1280x1280x24" "$build/pellowick" --data-dir "$data" \
  play --autoplay --screenshot "$shot" --at 7.2 > "$build/scan-level.log" 2>&1
if [[ $(stat -c %s "$shot") -lt 15000 ]]; then
  echo "screenshot-check: $shot looks blank" >&2
  exit 1
fi
# The OpenAL back end against OpenAL Soft's silent output device, so it runs without a sound card.
ALSOFT_DRIVERS=null "$build/tests_engine_al" --gtest_brief=1 --gtest_filter='OpenAlAudio.*'
echo "screenshot-check: passed; picture in $PELLOWICK_KEEP_SCREENSHOT"
