#!/usr/bin/env bash
# One seed gives one run: the same script, run several times while busy threads of our own load the
# machine, gives the same scores and sends the same requests in the same order.
#   runs_repeat.sh DRIVE SCRIPT [RUNS]
set -uo pipefail
drive=$1 script=$2 runs=${3:-4}
work="$(mktemp -d)"
hogs=()
stop() {
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop EXIT
# Three busy threads, each of which stops by itself after two minutes at the latest.
for _ in 1 2 3; do
  timeout 120 bash -c 'while :; do :; done' &
  hogs+=($!)
done
status=0
# A run that stops says why: its last lines, and the end of its log.
drive() {
  local name=$1 started=$SECONDS
  if ! "$drive" --headless --seed 4242 "$script" >"$work/$name.out" 2>"$work/$name.log"; then
    echo "run $name failed after $((SECONDS - started)) s; its output ends:"
    tail -n 5 "$work/$name.out"
    echo "and its log:"
    tail -n 40 "$work/$name.log"
    return 1
  fi
}
for run in $(seq "$runs"); do
  # Even runs go two at a time, so that they also compete with each other.
  if ((run % 2 == 0)); then
    drive "$run" &
    twin=$!
    drive "$run-twin" || status=1
    wait "$twin" || status=1
  else
    drive "$run" || status=1
  fi
done
((status == 0)) || exit 1
# What the service makes up itself (the names of stored photos, challenge codes) differs from run to run.
normal() { sed -E -e 's#/photos/[0-9]+#/photos/N#g' -e 's#"code":"[A-Z0-9]+"#"code":"C"#g' "$1"; }
normal "$work/1.out" >"$work/first"
grep '^score:' "$work/first" || { echo "the first run printed no score"; cat "$work/1.log"; exit 1; }
for out in "$work"/*.out; do
  if ! diff <(normal "$out") "$work/first" >"$work/diff"; then
    echo "$(basename "$out") differs from the first run:"
    cat "$work/diff"
    status=1
  fi
done
((status == 0)) && echo "$(ls "$work"/*.out | wc -l) runs alike: $(grep -c . "$work/first") lines"
exit $status
