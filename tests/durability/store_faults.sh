#!/usr/bin/env bash
# What a player sees when the store cannot be used as the game needs it, from
# the real game binary on the real SQLite store: each case must end with the
# exit code and the one error line given, and never with exit 0 after a lost
# write. A case prints what the game printed, so the log shows each answer.
#
#   store_faults.sh GAME CONTENT
set -euo pipefail

game=$(realpath "$1")
content=$(realpath "$2")

work=$(mktemp -d)
holder=
first=
trap 'kill $holder $first 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 0777 "$work"
failures=0

# The game's error lines: spdlog marks them "[error]".
error_lines() { grep -c '\[error\]' "$1" || true; }

# expect NAME CODE TEXT LOG: the run ended with CODE and exactly one error
# line, which holds TEXT.
expect() {
  local name=$1 code=$2 text=$3 log=$4 got=$5
  local line
  line=$(grep '\[error\]' "$log" | head -n 1 || true)
  if [[ $got != "$code" || $(error_lines "$log") != 1 || $line != *"$text"* ]]; then
    echo "FAIL $name: exit $got (want $code), $(error_lines "$log") error line(s) (want 1 with \"$text\"); log:" >&2
    cat "$log" >&2
    failures=$((failures + 1))
  else
    echo "ok   $name: exit $got: ${line#*\] }"
  fi
}

run() { "$game" --headless --content "$content" "$@"; }

make_store() {
  run --fresh --prefs "$1" --frames 2 >/dev/null 2>&1
}

# A store held by another program: its write lock, taken before the game
# starts and let go after $2 seconds. Leaves the holder's id in $holder.
hold_store() {
  rm -f "$work/held.ready"
  python3 - "$1" "$2" "$work/held.ready" <<'PY' &
import sqlite3, sys, time
connection = sqlite3.connect(sys.argv[1], isolation_level=None)
connection.execute("BEGIN IMMEDIATE")
open(sys.argv[3], "w").close()
time.sleep(float(sys.argv[2]))
connection.execute("ROLLBACK")
PY
  holder=$!
  for _ in $(seq 200); do [[ -e "$work/held.ready" ]] && return; sleep 0.02; done
  echo "the lock holder did not start" >&2
  exit 1
}

# 1. A store file the player may not write is refused at start.
store="$work/readonly/prefs.sqlite3"
mkdir -p "$work/readonly" && chmod 0777 "$work/readonly"
make_store "$store"
chmod 0444 "$store"
as_player=()
if [[ $(id -u) == 0 ]]; then
  # Root writes through any mode; the player the mode is for is someone else.
  if id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
    chmod 0777 "$work/readonly" && chown nobody "$store" "$store".lock 2>/dev/null || true
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
fi
if [[ $(id -u) == 0 && ${#as_player[@]} == 0 ]]; then
  echo "skip read-only store: running as root, and there is no user 'nobody' to run the game as"
elif ! "${as_player[@]}" test -x "$game"; then
  echo "skip read-only store: the game binary cannot be run as 'nobody' from here"
else
  code=0
  "${as_player[@]}" "$game" --headless --content "$content" --prefs "$store" --frames 300 >"$work/log" 2>&1 || code=$?
  expect "read-only store" 2 "read-only" "$work/log" "$code"
fi

# 2. A second game on a store in use is refused, and `prefs` still reads it.
store="$work/shared/prefs.sqlite3"
# Started as the game itself, not through run(): $! must be the game, or the
# kills below end a subshell and leave the game playing.
"$game" --headless --content "$content" --fresh --prefs "$store" --frames 100000000 >/dev/null 2>&1 &
first=$!
# `prefs` reads the store while that game plays, as soon as it has written.
seen=
for _ in $(seq 600); do
  if "$game" prefs --prefs "$store" >"$work/prefs.json" 2>&1 && grep -q '"LevelCount"' "$work/prefs.json"; then
    seen=yes
    break
  fi
  sleep 0.05
done
code=0
run --prefs "$store" --frames 10 >"$work/log" 2>&1 || code=$?
expect "second game on a store in use" 2 "in use by another game" "$work/log" "$code"
if [[ -z $seen ]]; then
  echo "FAIL prefs on a store in use: it never printed the playing game's keys" >&2
  cat "$work/prefs.json" >&2
  failures=$((failures + 1))
else
  echo "ok   prefs on a store in use: exit 0, prints the store"
fi
{ kill "$first" && wait "$first"; } 2>/dev/null || true

# 3. A store another program holds for 3 s: the game waits, and its first
# level's result is played, printed and on disk.
store="$work/held/prefs.sqlite3"
mkdir -p "$work/held"
make_store "$store"
hold_store "$store" 3
code=0
run --prefs "$store" --autoplay --seed 1 --until-level-result 1 --frames 72000 >"$work/log" 2>&1 || code=$?
wait "$holder"
if [[ $code != 0 ]] || ! grep -q '^level 1: won' "$work/log" || [[ $(sqlite3 "$store" "SELECT value FROM preferences WHERE key = 'CounterLevel'") != 2 ]]; then
  echo "FAIL store held for 3 s: exit $code; log:" >&2
  cat "$work/log" >&2
  failures=$((failures + 1))
else
  echo "ok   store held for 3 s: exit 0, $(grep '^level 1:' "$work/log"), on disk"
fi

# 4. A store another program holds for good: the run stops, one line, exit 2.
store="$work/held-for-good/prefs.sqlite3"
mkdir -p "$work/held-for-good"
make_store "$store"
hold_store "$store" 3600
code=0
run --prefs "$store" --autoplay --seed 1 --until-level-result 1 --frames 72000 >"$work/log" 2>&1 || code=$?
{ kill "$holder" && wait "$holder"; } 2>/dev/null || true
expect "store held for good" 2 "could not be saved" "$work/log" "$code"

# 5. A database of another program: left as it is, and said what it is.
store="$work/foreign.sqlite3"
sqlite3 "$store" "CREATE TABLE t (key, value); CREATE VIEW preferences AS SELECT * FROM t"
for command in play prefs; do
  code=0
  if [[ $command == play ]]; then
    run --prefs "$store" --frames 10 >"$work/log" 2>&1 || code=$?
  else
    "$game" prefs --prefs "$store" >"$work/log" 2>&1 || code=$?
  fi
  expect "$command on another program's database" 2 "not a store of this game" "$work/log" "$code"
done

# 6. Nowhere to keep the store by default: asked for --prefs.
for command in play prefs; do
  code=0
  if [[ $command == play ]]; then
    (cd "$work" && env -u HOME -u XDG_DATA_HOME "$game" --headless --content "$content" --frames 10) >"$work/log" 2>&1 || code=$?
  else
    (cd "$work" && env -u HOME -u XDG_DATA_HOME "$game" prefs) >"$work/log" 2>&1 || code=$?
  fi
  expect "$command without HOME" 2 "--prefs" "$work/log" "$code"
done
if [[ -e "$work/ironroute" ]]; then
  echo "FAIL without HOME: a store was made in the working folder" >&2
  failures=$((failures + 1))
fi

# 7. No display, and nothing to end the run or play it: refused.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --content "$content" --prefs "$work/nodisplay.sqlite3" >"$work/log" 2>&1 || code=$?
expect "no display and no end" 2 "--autoplay" "$work/log" "$code"

# 8. A display that cannot be opened is named as the reason, and a run with an
# end goes on headless.
code=0
# Under a sanitizer build the message-bus library SDL starts keeps a block to
# the end; that leak is not the game's, and the window tests suppress it too.
suppressions="$(dirname "$(realpath "$0")")/../support/window.lsan.supp"
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987 LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$suppressions" "$game" --content "$content" --prefs "$work/display.sqlite3" \
  --frames 2 >"$work/log" 2>&1 || code=$?
if [[ $code != 0 ]] || ! grep -q 'DISPLAY=":987" cannot be opened' "$work/log" || grep -q XDG_RUNTIME_DIR "$work/log"; then
  echo "FAIL a display that cannot be opened: exit $code; log:" >&2
  cat "$work/log" >&2
  failures=$((failures + 1))
else
  echo "ok   a display that cannot be opened: exit 0: $(grep -o 'the display.*' "$work/log")"
fi

((failures == 0))
