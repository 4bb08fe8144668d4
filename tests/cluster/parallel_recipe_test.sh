#!/usr/bin/env bash
# The GNU parallel recipe, run on this machine as its one host (-S :): its merged report must
# equal one machine's run of the same shares.
#   parallel_recipe_test.sh SLOT-SIM SOURCE-DIR
set -euo pipefail
sim=$(realpath "$1") repo=$(realpath "$2")
fail() { echo "parallel_recipe_test: $*" >&2; exit 1; }
command -v parallel >/dev/null || fail "GNU parallel is not installed (scripts/install-deps installs it)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
PATH=$(dirname "$sim"):$PATH
export PATH

report=$("$repo/apps/slot-sim/cluster/parallel-run" : "$scratch/run" 4 7 40000 --bet 2 --threads 2 2>"$scratch/err") ||
  fail "parallel-run failed: $(cat "$scratch/err")"
[[ $report == "$scratch/run/run.json" ]] || fail "parallel-run printed '$report', not the merged report's path"
timing='s/"(seconds|spins_per_second|threads)":[^,]*,//g'
one=$("$sim" --seed 7 --spins 40000 --shares 256 --bet 2 --threads 2 --json | sed -E "$timing")
[[ $(sed -E "$timing" "$report") == "$one" ]] || fail "the merged report differs from one machine's run"
