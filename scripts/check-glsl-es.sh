#!/usr/bin/env bash
# The renderer's shaders must also compile as GLSL ES 3.00 (the WebGL 2 build draws with them):
# every raw-string shader source in src/engine/gl is checked with glslangValidator under the ES
# version line and default precision the web build puts in front, once plain and once with each
# name the source tests with #ifdef defined.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v glslangValidator >/dev/null; then
  echo "check-glsl-es: glslangValidator is missing (apt-get install glslang-tools)" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/env python3 - "$work" src/engine/gl/*.h src/engine/gl/*.cpp <<'PY'
import re, sys
out, files = sys.argv[1], sys.argv[2:]
n = 0
for path in files:
    text = open(path).read()
    for m in re.finditer(r'(k\w*(Vertex|Fragment)\w*)\s*=\s*R"\((.*?)\)"', text, re.S):
        stage = "vert" if m.group(2) == "Vertex" else "frag"
        name = path.replace("/", "_") + "_" + m.group(1)
        # Each variant too: the source with each of its #ifdef names defined.
        for define in [""] + sorted(set(re.findall(r"#ifdef (\w+)", m.group(3)))):
            with open(f"{out}/{name}{'_' + define if define else ''}.{stage}", "w") as f:
                f.write("#version 300 es\nprecision highp float;\n" + (f"#define {define}\n" if define else "") + m.group(3))
            n += 1
if n == 0:
    sys.exit("check-glsl-es: no shader sources found")
PY
status=0
for f in "$work"/*.vert "$work"/*.frag; do
  if ! glslangValidator "$f" > "$work/out.txt" 2>&1; then
    echo "check-glsl-es: $(basename "$f") is not GLSL ES 3.00:" >&2
    cat "$work/out.txt" >&2
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "check-glsl-es: $(ls "$work"/*.vert "$work"/*.frag | wc -l) shaders are GLSL ES 3.00"
exit $status
