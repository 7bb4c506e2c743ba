"""What the content builders share: reading a JSON file, and writing the files they make or, with
--check, naming those that are out of date."""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def load_json(path, error):
    """The JSON in `path`; a file that cannot be read or parsed raises `error` naming it."""
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        raise error(f"{path.relative_to(ROOT)}: {e}") from None


def update(tool, outputs, check, extra=()):
    """Writes each text of `outputs` (path: text) that differs from its file and removes the files
    of `extra`; with `check`, changes nothing and names each that is out of date. Returns the exit
    code and the paths written."""
    stale = [p for p, text in outputs.items() if not p.exists() or p.read_text(encoding="utf-8") != text]
    if check:
        for p in [*stale, *extra]:
            print(f"{tool}: {p.relative_to(ROOT)} is out of date; run scripts/{tool}.py", file=sys.stderr)
        return (1 if stale or extra else 0), []
    for p in stale:
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(outputs[p], encoding="utf-8")
    for p in extra:
        p.unlink()
    return 0, stale
