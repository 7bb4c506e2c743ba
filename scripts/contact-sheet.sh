#!/usr/bin/env bash
# One PNG of every shipped level at set moments, for people to look at before and after a change
# to what the player sees. Each level is played once by the autoplay player in the windowed game
# under a virtual display with software OpenGL (`play --autoplay --shots`): the player takes a
# picture itself as it reaches each moment (the start panel, the scanner over a person, a zap,
# the map, the skin offer, the victory panel, the rating request), so every picture shows what
# its caption says, and frames between moments are not drawn. The first level is also played
# by a player who zaps a human, for the wrong zap and the lose panel, and a last run starts with
# every level attempted, for the time-zone map the start panel then offers. Levels are picked through
# the save file's progress, each from a fresh data folder; a few levels run at once.
# Usage: scripts/contact-sheet.sh [build folder] [output PNG] [levels] [first level]
#   (defaults: build/release, <build>/contact-sheet.png, 3 levels, from level 0)
# Environment: JOBS (levels at once, default 3), SIZE (window, default 540x1170),
#   LOSE_LEVELS (levels also played to a loss, default the first), KEEP (a folder to keep the
#   single pictures in).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
out="${2:-$build/contact-sheet.png}"
levels="${3:-3}"
first="${4:-0}"
jobs="${JOBS:-3}"
size="${SIZE:-540x1170}"
lose="${LOSE_LEVELS:-$first}"
game="$build/pellowick"
if [[ ! -x "$game" ]]; then
  echo "contact-sheet: $game is missing; build first (make build)" >&2
  exit 1
fi
for tool in xvfb-run timeout /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "contact-sheet: $tool is missing (scripts/install-deps.sh --ci)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import PIL' 2>/dev/null || { echo "contact-sheet: python3-pil is missing" >&2; exit 1; }
[[ "$size" =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "contact-sheet: SIZE must be WIDTHxHEIGHT" >&2; exit 1; }
screen="$((BASH_REMATCH[1] + 64))x$((BASH_REMATCH[2] + 64))x24"
export LIBGL_ALWAYS_SOFTWARE=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A save that starts the campaign at level $2, in folder $1.
make_save() {
  local dir="$1" level="$2"
  mkdir -p "$dir"
  cat > "$dir/save.json" <<JSON
{"versionOnSave": "0.1.0", "lastFunnelNo": 0, "highestLevel": $level, "totalLevelsCompleted": $level,
 "levelSectionsCompleted": 0, "alienSkinsUnlocked": [true], "alienSkinsClaimed": [true],
 "gunSkinsUnlocked": [true], "gunSkinsClaimed": [true], "scannerSkinsUnlocked": [true],
 "scannerSkinsClaimed": [true], "nextReward": [0], "progressToNextReward": [0],
 "chosenSkins": [0, 0, 0], "collectedCrystals": [], "alreadyRated": false}
JSON
  "$game" save encode "$dir/save.json" "$dir/Pellowick.sav" >/dev/null
}

# Plays level $1 (run name $2, extra play options after) and leaves its pictures and log in
# $work/$2/.
play_level() {
  local level="$1" run="$2"
  shift 2
  local dir="$work/$run"
  make_save "$dir/data" "$level"
  mkdir -p "$dir/shots"
  if ! timeout 1800 xvfb-run -a -s "-noreset -screen 0 $screen" "$game" --data-dir "$dir/data" \
      play --autoplay --size "$size" --shots "$dir/shots" "$@" > "$dir/log" 2>&1; then
    echo "contact-sheet: level $level ($run) did not end cleanly (see the log below)" >&2
    tail -3 "$dir/log" >&2
  fi
}

runs=()
for ((level = first; level < first + levels; ++level)); do
  runs+=("$level win$level")
  for l in $lose; do [[ "$l" == "$level" ]] && runs+=("$level lose$level --zap-a-human"); done
done
runs+=("36 zones")
running=0
for r in "${runs[@]}"; do
  # shellcheck disable=SC2086
  play_level $r &
  if ((++running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

# Captions from the logs: "Shot <file>: <moment> at <t> s", in the order the runs were listed.
items=()
for r in "${runs[@]}"; do
  read -r level run _ <<< "$r"
  log="$work/$run/log"
  [[ -f "$log" ]] || continue
  scene="$(grep -m1 -E 'autoplay [0-9.]+ s, .* level started' "$log" | sed -E 's/.*autoplay [0-9.]+ s, ([^ ]+) section .*/\1/')" || true
  title="level $level${scene:+ ($scene)}"
  [[ "$run" == lose* ]] && title="$title, lost"
  [[ "$run" == zones ]] && title="every level attempted"
  while IFS= read -r line; do
    file="$(sed -E 's/.*Shot (.*\.png): .*/\1/' <<< "$line")"
    caption="$(sed -E 's/.*\.png: (.*) at ([0-9.]+) s$/\1 (\2 s)/' <<< "$line")"
    [[ -f "$file" ]] && items+=("$file|$title: $caption")
  done < <(grep -E '\] Shot .*\.png: ' "$log" || true)
  if [[ -n "${KEEP:-}" ]]; then
    mkdir -p "$KEEP/$run"
    cp "$work/$run/shots/"*.png "$KEEP/$run/" 2>/dev/null || true
  fi
done
[[ ${#items[@]} -eq 0 ]] && { echo "contact-sheet: no pictures" >&2; exit 1; }

/usr/bin/python3 - "$out" "${items[@]}" <<'PY'
import sys
from PIL import Image, ImageDraw
out, items = sys.argv[1], [a.split("|", 1) for a in sys.argv[2:]]
# Rows by run, as the pictures came: a new row whenever the title changes.
rows, last = [], None
for path, caption in items:
    title = caption.split(": ")[0]
    if title != last:
        rows.append([])
        last = title
    rows[-1].append((path, caption))
images = {p: Image.open(p).convert("RGB") for p, _ in items}
first = next(iter(images.values())).size
scale = 216 / first[0]
pad, text = 8, 30
w, h = (int(v * scale) for v in first)
cols = max(len(r) for r in rows)
sheet = Image.new("RGB", (pad + cols * (w + pad), pad + len(rows) * (h + text + pad)), (24, 24, 28))
draw = ImageDraw.Draw(sheet)
for j, row in enumerate(rows):
    for i, (path, caption) in enumerate(row):
        x, y = pad + i * (w + pad), pad + j * (h + text + pad)
        sheet.paste(images[path].resize((w, h)), (x, y + text))
        title, moment = caption.split(": ", 1)
        draw.text((x, y + 2), title, fill=(170, 170, 180))
        draw.text((x, y + 14), moment, fill=(235, 235, 235))
sheet.save(out)
print(f"contact-sheet: {len(items)} pictures of {len(rows)} runs in {out}")
PY
