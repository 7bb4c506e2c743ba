#!/usr/bin/env bash
# One PNG of every shipped level at set moments, for people to look at before and after a change
# to what the player sees. Each level is first played headless by the autoplay player, whose log
# gives the moments (the start panel, the scanner over a crowd, the first zap, the victory panel,
# the map where a level shows it); then the windowed game plays it again under a virtual display
# with software OpenGL and a screenshot is taken at each moment. Levels are picked through the
# save file's progress, one run a moment, each from a fresh data folder.
# Usage: scripts/contact-sheet.sh [build folder] [output PNG] [levels]
#   (defaults: build/release, <build>/contact-sheet.png, 3 levels from the first)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
out="${2:-$build/contact-sheet.png}"
levels="${3:-3}"
game="$build/pellowick"
if [[ ! -x "$game" ]]; then
  echo "contact-sheet: $game is missing; build first (make build)" >&2
  exit 1
fi
for tool in xvfb-run /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "contact-sheet: $tool is missing (scripts/install-deps.sh --ci)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import PIL' 2>/dev/null || { echo "contact-sheet: python3-pil is missing" >&2; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A save that starts the campaign at level $1.
make_save() {
  local dir="$1" level="$2"
  mkdir -p "$dir"
  cat > "$work/save.json" <<JSON
{"versionOnSave": "0.1.0", "lastFunnelNo": 0, "highestLevel": $level, "totalLevelsCompleted": $level,
 "levelSectionsCompleted": 0, "alienSkinsUnlocked": [true], "alienSkinsClaimed": [true],
 "gunSkinsUnlocked": [true], "gunSkinsClaimed": [true], "scannerSkinsUnlocked": [true],
 "scannerSkinsClaimed": [true], "nextReward": [0], "progressToNextReward": [0],
 "chosenSkins": [0, 0, 0], "collectedCrystals": [], "alreadyRated": false}
JSON
  "$game" save encode "$work/save.json" "$dir/Pellowick.sav" >/dev/null
}

# The game time of the first autoplay log line matching $2 in log $1, plus $3 seconds.
moment() {
  local t
  t="$(grep -m1 -E "autoplay [0-9.]+ s, .*$2" "$1" | sed -E 's/.*autoplay ([0-9.]+) s.*/\1/')" || true
  [[ -n "$t" ]] && awk -v t="$t" -v d="$3" 'BEGIN { printf "%.2f", t + d }'
}

shots=()
for ((level = 0; level < levels; ++level)); do
  make_save "$work/probe$level" "$level"
  log="$work/probe$level.log"
  "$game" --data-dir "$work/probe$level" run --headless --autoplay --levels 1 > "$log" 2>&1 || true
  scene="$(grep -m1 -E 'autoplay [0-9.]+ s, .* section' "$log" | sed -E 's/.*autoplay [0-9.]+ s, (.*) section.*/\1/')" || true
  scene="level $level${scene:+ ($scene)}"
  declare -A when=(
    ["1 start panel"]="$(moment "$log" 'tap the start button' -0.3)"
    ["2 scanner over a crowd"]="$(moment "$log" 'scanner down' 0.6)"
    ["3 a zap"]="$(moment "$log" ': zap ' 0.2)"
    ["4 victory panel"]="$(moment "$log" 'tap the next-level panel' -0.4)"
    ["5 the map"]="$(moment "$log" '[Mm]ap' 1.0)"
  )
  for key in $(printf '%s\n' "${!when[@]}" | sort | tr ' ' '_'); do
    name="${key//_/ }"
    at="${when[$name]}"
    [[ -z "$at" ]] && continue
    shot="$work/$level-${key}.png"
    make_save "$work/run" "$level"
    if xvfb-run -a -s "-noreset -screen 0 1280x1280x24" "$game" --data-dir "$work/run" \
        play --autoplay --screenshot "$shot" --at "$at" > "$work/run.log" 2>&1; then
      shots+=("$shot|$scene: ${name#* } ($at s)")
    else
      echo "contact-sheet: $scene at $at s did not give a picture (see the log below)" >&2
      tail -3 "$work/run.log" >&2
    fi
    rm -rf "$work/run"
  done
  unset when
done
[[ ${#shots[@]} -eq 0 ]] && { echo "contact-sheet: no pictures" >&2; exit 1; }

/usr/bin/python3 - "$out" "${shots[@]}" <<'PY'
import sys
from PIL import Image, ImageDraw
out, items = sys.argv[1], [a.split("|", 1) for a in sys.argv[2:]]
# Rows by level, as the shots came: a new row whenever the scene name changes.
rows, last = [], None
for path, caption in items:
    scene = caption.split(": ")[0]
    if scene != last:
        rows.append([])
        last = scene
    rows[-1].append((path, caption))
scale, pad, text = 0.4, 8, 30
images = {p: Image.open(p).convert("RGB") for p, _ in items}
w, h = (int(v * scale) for v in next(iter(images.values())).size)
cols = max(len(r) for r in rows)
sheet = Image.new("RGB", (pad + cols * (w + pad), pad + len(rows) * (h + text + pad)), (24, 24, 28))
draw = ImageDraw.Draw(sheet)
for j, row in enumerate(rows):
    for i, (path, caption) in enumerate(row):
        x, y = pad + i * (w + pad), pad + j * (h + text + pad)
        sheet.paste(images[path].resize((w, h)), (x, y + text))
        scene, moment = caption.split(": ", 1)
        draw.text((x, y + 2), scene, fill=(170, 170, 180))
        draw.text((x, y + 14), moment, fill=(235, 235, 235))
sheet.save(out)
print(f"contact-sheet: {len(items)} pictures of {len(rows)} levels in {out}")
PY
