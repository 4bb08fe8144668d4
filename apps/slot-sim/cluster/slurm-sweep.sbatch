#!/bin/sh
# One shard of a cluster run per array task: `slurm-run` submits it with --array and the run
# in its environment (SLOT_SIM_DIR, SLOT_SIM_SHARDS, SLOT_SIM_SEED, SLOT_SIM_SPINS, and
# SLOT_SIM_FLAGS for the machine's settings, e.g. "--lines 20 --bet 1").
#SBATCH --job-name=slot-sim-shard
#SBATCH --cpus-per-task=1
#SBATCH --output=/dev/null
set -eu
shard=$SLURM_ARRAY_TASK_ID
report=$SLOT_SIM_DIR/shard-$shard.json
# Written aside and renamed when whole, so a node that dies mid-write leaves no report that
# looks done (`slot-sim merge --missing` passes over a cut-short one in any case).
# shellcheck disable=SC2086  # SLOT_SIM_FLAGS is a list of flags
slot-sim --shard "$shard/$SLOT_SIM_SHARDS" --seed "$SLOT_SIM_SEED" --spins "$SLOT_SIM_SPINS" \
  --threads "${SLURM_CPUS_PER_TASK:-1}" ${SLOT_SIM_FLAGS:-} >"$report.part" 2>"$SLOT_SIM_DIR/shard-$shard.err"
mv "$report.part" "$report"
