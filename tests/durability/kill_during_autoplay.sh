#!/usr/bin/env bash
# Lets the autoplay player play on one store, headless, and kills the game with
# SIGKILL at a random moment, RUNS times; each run goes on from what the last
# one left. After each kill the store must pass SQLite's integrity check,
# `ironroute prefs` must print it, and it must hold the progress of every
# level whose result the runs printed: the level counters, the money those
# results banked less what the purchases bought, and each stat where its
# upgrade level puts it. Two more runs are killed the moment the game prints
# its first level line: what that line says was banked must be on disk.
#
#   kill_during_autoplay.sh GAME CONTENT [RUNS]
set -euo pipefail

game=$1
content=$2
runs=${3:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="$work/prefs.sqlite3"
# What the printed results add up to, carried from run to run.
state="$work/state.json"
echo '{"wins": 0, "results": 0, "earned": 0}' >"$state"

run_game() {
  # A level that stalls ends the run after 20 game minutes a level.
  exec "$game" --autoplay --headless --seed "$1" --content "$content" --prefs "$store" \
    --until-level-result "$2" --frames $((72000 * $2)) >"$work/log.txt" 2>&1
}

fail_run() {
  echo "$1 failed; its log:" >&2
  cat "$work/log.txt" >&2
  exit 1
}

now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

# Checks the store after run $1 against the results its log printed and
# updates the carried state. Prints one line of findings; exits 1 on a fault.
check_store() {
  local prefs_json integrity
  integrity=$(sqlite3 "$store" "PRAGMA integrity_check" 2>&1) || integrity="sqlite3 failed: $integrity"
  prefs_json=$("$game" prefs --prefs "$store" 2>&1) || {
    echo "run $1: ironroute prefs failed: $prefs_json"
    return 1
  }
  sqlite3 -json "$store" "SELECT key, value FROM preferences" >"$work/rows.json" 2>/dev/null || echo '[]' >"$work/rows.json"
  python3 - "$1" "$integrity" "$prefs_json" "$work/rows.json" "$work/log.txt" "$state" <<'EOF'
import json, math, re, struct, sys

run, integrity, prefs_text, rows_file, log_file, state_file = sys.argv[1:]
state = json.load(open(state_file))

def fail(text):
    print(f"run {run}: {text}")
    sys.exit(1)

if integrity != "ok":
    fail(f"integrity check says: {integrity}")
prefs = json.loads(prefs_text)
rows = json.loads(open(rows_file).read() or "[]")
if prefs != {row["key"]: row["value"] for row in rows}:
    fail("ironroute prefs does not print what the store holds")

def get(key, default):
    return int(prefs[key]) if key in prefs else default

for line in open(log_file, errors="replace"):
    found = re.match(r"level \d+: (won|lost) in [0-9.]+ s, \d+ kills, (\d+) money earned, \d+ banked$", line.strip())
    if found:
        state["results"] += 1
        state["wins"] += found.group(1) == "won"
        state["earned"] += int(found.group(2))

# The prices the game asks, in its single-precision arithmetic.
def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]

def next_price(stat, level, price):
    n = f32(level + 2)
    if stat == "hp":
        return int(f32(f32(n ** f32(1.8)) + f32(price + 60)))
    if stat == "damage":
        half = f32((level + 2) // 2)
        return int(f32(f32(half ** 3) + f32(price + 230)))
    if stat == "fireRate":
        return int(f32(f32(n * n) + f32(price + 80)))
    return int(f32(f32(n ** f32(1.9)) + f32(price + 20)))

stats = {"hp": (300, 50), "damage": (25, 5), "fireRate": (150, -10), "overheatLimit": (150, 15)}
spent = 0
for stat, (seed, step) in stats.items():
    level = get(stat + "PriceLevel", 1)
    price, paid = 100, 0
    for reached in range(1, level):
        paid += price
        price = next_price(stat, reached, price)
    if get(stat, seed) != seed + step * (level - 1):
        fail(f"{stat} is {get(stat, seed)} at upgrade level {level}; expected {seed + step * (level - 1)}")
    if get(stat + "Price", 100) != price:
        fail(f"{stat}Price is {get(stat + 'Price', 100)} at upgrade level {level}; expected {price}")
    spent += paid

money = get("MoneyCounter", 0)
pull = get("MoneyPull", 0)
counter = get("CounterLevel", 1)
current = get("CurrentLevel", 1)
levels = get("LevelCount", 6)
unprinted = money + spent - state["earned"]
# A kill can land after a result was banked and before its line was printed:
# then the store holds one more level's earnings, which "MoneyPull" names.
if unprinted != 0:
    if unprinted != pull or pull <= 0:
        fail(f"the store banks {money} after buying for {spent}; the printed results earned {state['earned']}")
    state["results"] += 1
    state["earned"] += pull
    state["wins"] += counter == state["wins"] + 2
if counter != state["wins"] + 1:
    fail(f"CounterLevel is {counter} after {state['wins']} wins")
if current != (counter - 1) % levels + 1:
    fail(f"CurrentLevel {current} does not follow CounterLevel {counter}")
json.dump(state, open(state_file, "w"))
print(f"run {run}: {state['results']} results ({state['wins']} won), {money} banked, {spent} spent")
EOF
}

# How long the game takes to boot and play the first level on a fresh store,
# uninterrupted; the kills land anywhere in four times that span, from the first
# moment on.
start=$(now_ms)
run_game 0 1 &
wait $! || fail_run "an uninterrupted run of one level"
span_ms=$((4 * ($(now_ms) - start)))
grep -q '^level 1: ' "$work/log.txt" || fail_run "an uninterrupted run of one level"
rm -f "$store" "$store"-wal "$store"-shm "$store"-journal

failures=0
mid_run=0
for ((run = 1; run <= runs; run++)); do
  delay_ms=$((RANDOM % (span_ms + 1)))
  run_game "$run" 100 &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then
    mid_run=$((mid_run + 1))
  fi
  wait "$pid" 2>/dev/null || true
  if [[ ! -e "$store" ]]; then
    echo "run $run (killed at ${delay_ms} ms): no store yet"
    continue
  fi
  if ! check_store "$run"; then
    echo "  (killed at ${delay_ms} ms)" >&2
    failures=$((failures + 1))
  fi
done

# The moment that matters most: right after the game printed a level's line.
# What it printed as banked must be on disk however soon the kill comes.
after_line=2
for ((run = runs + 1; run <= runs + after_line; run++)); do
  python3 - "$work/log.txt" "$game" --autoplay --headless --seed "$run" --content "$content" --prefs "$store" \
    --until-level-result 100 --frames 7200000 <<'PY'
import os, re, signal, subprocess, sys
log = open(sys.argv[1], "w")
game = subprocess.Popen(sys.argv[2:], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
for line in game.stdout:
    log.write(line)
    if re.match(r"level \d+: ", line):
        os.kill(game.pid, signal.SIGKILL)
        break
log.close()
game.wait()
PY
  if ! grep -q '^level ' "$work/log.txt"; then
    fail_run "run $run, to be killed after its first level line,"
  fi
  if ! check_store "$run"; then
    echo "  (killed right after: $(grep '^level ' "$work/log.txt"))" >&2
    failures=$((failures + 1))
  fi
done

results=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"])' "$state")
echo "$runs kills over ${span_ms} ms spans and $after_line right after a printed level line; $mid_run landed while the game ran; $results level results kept; $failures inconsistent"
# A loaded machine can slow the runs after the timing run; one kept result
# still shows a completed level surviving the kills that followed it.
if ((results < 1)); then
  echo "no level was completed between the kills: the check proved little" >&2
  exit 1
fi
((failures == 0))
