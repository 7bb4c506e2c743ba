#!/usr/bin/env bash
# Fails when an engine file includes a game or app header: the engine sits below both.
set -euo pipefail
cd "$(dirname "$0")/.."
if found=$(git grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\./)*(game|app)/' -- src/engine); then
    echo "The engine must not include game or app headers:" >&2
    echo "$found" >&2
    exit 1
fi
