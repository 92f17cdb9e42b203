#!/usr/bin/env bash
# Plays LEVELS levels in a row with the autoplay player in one headless
# process and prints, after each result, the level's line, the resident
# memory and the pool sizes (ironroute_soak). The whole log is kept in
# LOG; the soak fails when the player stalls or the log holds an error line.
#
#   tools/soak/soak.sh SOAK_PROGRAM [LEVELS] [LOG]
set -euo pipefail

soak=$1
levels=${2:-100}
log=${3:-soak.log}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
"$soak" --levels "$levels" --seed 1 --prefs "$work/prefs.sqlite3" >"$log" 2>&1 || status=$?
# The figures, without the game's info lines.
grep -v '^\[' "$log" || true
errors=$(grep -c -E '\[(error|critical)\]' "$log" || true)
echo "error lines in the log: $errors"
if ((errors > 0)); then
  grep -E '\[(error|critical)\]' "$log" | head -20 >&2
fi
((status == 0 && errors == 0))
