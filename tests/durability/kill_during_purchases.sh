#!/usr/bin/env bash
# Buys the damage upgrade over and over in a headless run and kills the game
# with SIGKILL at a random moment, RUNS times. After each kill the store must
# pass SQLite's integrity check and the four keys of a purchase (the stat, its
# upgrade level, its next price and the banked money) must tell the same story:
# as many purchases paid as the level says were made.
#
#   kill_during_purchases.sh GAME CONTENT [RUNS]
set -euo pipefail

game=$1
content=$2
runs=${3:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="$work/prefs.sqlite3"

# Enough money for about 135 purchases; the prices stay small enough that the
# game's single-precision price sums are exact, so this script's integer
# arithmetic gives the same prices.
money=300000000

# One click on the damage button every frame once the upgrade screen is up.
{
  printf '{"actions": ['
  for ((i = 0; i < 400; i++)); do
    ((i > 0)) && printf ','
    printf '{"atMs": %d, "click": "DamageUpgrade"}' $((1000 + i * 17))
  done
  printf ']}\n'
} >"$work/input.json"

seed_store() {
  rm -f "$store" "$store"-wal "$store"-shm "$store"-journal
  sqlite3 "$store" "
    CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);
    INSERT INTO preferences VALUES ('MoneyCounter', '$money'), ('CounterLevel', '2'),
      ('damage', '25'), ('damagePrice', '100'), ('damagePriceLevel', '1');"
}

run_game() {
  exec "$game" --headless --content "$content" --prefs "$store" --input "$work/input.json" \
    --frames "${1:-600}" >"$work/log.txt" 2>&1
}

read_key() {
  sqlite3 "$store" "SELECT value FROM preferences WHERE key = '$1'"
}

fail_run() {
  echo "$1 failed; its log:" >&2
  cat "$work/log.txt" >&2
  exit 1
}

now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

# When the frame loop ends, from the game's own "ran N frames" log line, in
# milliseconds after `start`: a big level takes a while to tear down after
# its last frame, and the kills must land in the frames, not in the teardown.
loop_end_ms() {
  local stamp
  stamp=$(sed -n 's/^\[\([0-9-]* [0-9:.]*\)\] \[info\] ran [0-9]* frames$/\1/p' "$work/log.txt" | tail -1)
  [[ -n "$stamp" ]] || fail_run "a run that logged no frame count"
  echo $(($(date -d "$stamp" +%s%3N) - $1))
}

# How long the game takes to reach the upgrade screen (the clicks start at
# frame 60), and a whole run without a kill: how long its frames take, and
# that it buys at all. The kills land between the two.
seed_store
start=$(now_ms)
run_game 60 &
wait $! || fail_run "a run of 60 frames"
boot_ms=$(loop_end_ms "$start")
seed_store
start=$(now_ms)
run_game &
wait $! || fail_run "an uninterrupted run"
full_ms=$(loop_end_ms "$start")
full_level=$(read_key damagePriceLevel)
if ((full_level < 50)); then
  echo "an uninterrupted run bought only $((full_level - 1)) upgrades; see its log:" >&2
  cat "$work/log.txt" >&2
  exit 1
fi

# The price of each level and the money spent to reach it, as the game computes them.
declare -a price spent
price[1]=100
spent[1]=0
for ((level = 1; level < full_level + 1; level++)); do
  half=$(((level + 2) / 2))
  price[level + 1]=$((half * half * half + price[level] + 230))
  spent[level + 1]=$((spent[level] + price[level]))
done

failures=0
mid_purchase=0
for ((run = 1; run <= runs; run++)); do
  seed_store
  # A moment anywhere while the game is buying.
  delay_ms=$((boot_ms + RANDOM % (full_ms - boot_ms + 1)))
  run_game &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  integrity=$(sqlite3 "$store" "PRAGMA integrity_check")
  level=$(read_key damagePriceLevel)
  damage=$(read_key damage)
  next_price=$(read_key damagePrice)
  banked=$(read_key MoneyCounter)
  expected="damage $((25 + 5 * (level - 1))), price ${price[level]:-?}, money $((money - ${spent[level]:-0}))"
  found="damage $damage, price $next_price, money $banked"
  if [[ "$integrity" != ok ]]; then
    echo "run $run (killed at ${delay_ms} ms): integrity check says: $integrity" >&2
    failures=$((failures + 1))
  elif [[ "$found" != "$expected" ]]; then
    echo "run $run (killed at ${delay_ms} ms): at upgrade level $level the store holds $found; expected $expected" >&2
    failures=$((failures + 1))
  fi
  if ((level > 1 && level < full_level)); then
    mid_purchase=$((mid_purchase + 1))
  fi
done

echo "$runs kills over a ${full_ms} ms run; $mid_purchase landed while upgrades were being bought; $failures inconsistent"
if ((mid_purchase == 0)); then
  echo "no kill landed while upgrades were being bought: the check proved nothing" >&2
  exit 1
fi
((failures == 0))
