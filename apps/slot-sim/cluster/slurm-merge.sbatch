#!/bin/sh
# The merge of a cluster run, after every shard of it (--dependency=afterok): the whole run's
# report as JSON in $SLOT_SIM_DIR/run.json and as text in run.txt.
#SBATCH --job-name=slot-sim-merge
#SBATCH --cpus-per-task=1
#SBATCH --output=/dev/null
set -eu
slot-sim merge "$SLOT_SIM_DIR"/shard-*.json --json >"$SLOT_SIM_DIR/run.json.part" 2>"$SLOT_SIM_DIR/merge.err"
slot-sim merge "$SLOT_SIM_DIR"/shard-*.json >"$SLOT_SIM_DIR/run.txt" 2>>"$SLOT_SIM_DIR/merge.err"
mv "$SLOT_SIM_DIR/run.json.part" "$SLOT_SIM_DIR/run.json"
