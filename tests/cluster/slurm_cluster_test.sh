#!/usr/bin/env bash
# slot-sim's Slurm recipe on a real one-node cluster that this test starts on this machine
# alone (munged, slurmctld and slurmd on private ports and sockets) and stops at the end.
# Eight shards run as an array job, one of them dying on its first try, and the wrapper runs
# that one again; the merged report must equal one machine's run of the same shares.
#   slurm_cluster_test.sh SLOT-SIM SOURCE-DIR
set -euo pipefail
sim=$(realpath "$1") repo=$(realpath "$2")
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "slurm_cluster_test: $*" >&2; exit 1; }

[[ $(id -u) -eq 0 ]] || skip "the Slurm and munge daemons need root"
for command in munged mungekey slurmctld slurmd sbatch squeue sinfo scancel; do
  command -v "$command" >/dev/null || skip "$command is not installed (scripts/install-deps installs it)"
done

scratch=$(mktemp -d /tmp/slot-sim-slurm.XXXXXX)
chmod 755 "$scratch"
daemons=()
stop() {
  for pid in "${daemons[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${daemons[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap stop EXIT

# Two free ports, so that runs at once and a real cluster on this machine stay apart.
listening=$(ss -Htln 2>/dev/null | awk '{print $4}' | sed 's/.*://' || true)
free_port() {
  local port
  for _ in $(seq 100); do
    port=$((20000 + RANDOM % 20000))
    grep -qx "$port" <<<"$listening" || { echo "$port"; return; }
  done
  fail "no free port"
}
controller_port=$(free_port) node_port=$(free_port)
[[ $controller_port != "$node_port" ]] || node_port=$((controller_port + 1))

mkdir -p "$scratch"/{munge,controller,node,run,bin}
chmod 700 "$scratch/munge"
mungekey --create --keyfile="$scratch/munge/munge.key" 2>/dev/null || fail "mungekey cannot write a key"
chmod 600 "$scratch/munge/munge.key"
munged --force --socket="$scratch/munge/socket" --key-file="$scratch/munge/munge.key" \
  --pid-file="$scratch/munge/munged.pid" --log-file="$scratch/munge/munged.log" \
  --seed-file="$scratch/munge/seed" --foreground 2>"$scratch/munge/stderr" &
daemons+=($!)

export SLURM_CONF=$scratch/slurm.conf
cat >"$SLURM_CONF" <<CONF
ClusterName=slotsimtest
SlurmctldHost=localhost
SlurmctldPort=$controller_port
SlurmdPort=$node_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$scratch/munge/socket
CredType=cred/munge
StateSaveLocation=$scratch/controller
SlurmdSpoolDir=$scratch/node
SlurmctldPidFile=$scratch/controller/slurmctld.pid
SlurmdPidFile=$scratch/node/slurmd.pid
SlurmctldLogFile=$scratch/controller/slurmctld.log
SlurmdLogFile=$scratch/node/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
SchedulerType=sched/builtin
SlurmdParameters=config_overrides
NodeName=localhost NodeAddr=127.0.0.1 CPUs=4 RealMemory=1000 State=UNKNOWN
PartitionName=local Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF

# A daemon that does not come up is this machine's limit, not the recipe's fault: skipped.
started() {
  local what=$1 log=$2 check=$3
  for _ in $(seq 50); do
    eval "$check" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  skip "$what does not start here: $(grep -m1 -iE 'error|fatal' "$log" 2>/dev/null || echo 'no reason logged')"
}
started munged "$scratch/munge/munged.log" "[[ -S $scratch/munge/socket ]]"
slurmctld -D -f "$SLURM_CONF" 2>"$scratch/controller/stderr" &
daemons+=($!)
started slurmctld "$scratch/controller/slurmctld.log" "scontrol ping | grep -q UP"
slurmd -D -f "$SLURM_CONF" -N localhost 2>"$scratch/node/stderr" &
daemons+=($!)
started slurmd "$scratch/node/slurmd.log" "[[ \$(sinfo --noheader --format=%T) == idle ]]"

# The nodes' slot-sim, but shard 5's first try dies as a lost node would.
cat >"$scratch/bin/slot-sim" <<SHIM
#!/bin/sh
case " \$* " in
  *" --shard 5/8 "*) [ -e "$scratch/lost" ] || { touch "$scratch/lost"; exit 1; } ;;
esac
exec "$sim" "\$@"
SHIM
chmod +x "$scratch/bin/slot-sim"
export PATH=$scratch/bin:$PATH

started=$SECONDS
report=$("$repo/apps/slot-sim/cluster/slurm-run" "$scratch/run" 8 42 512000 --lines 20 2>"$scratch/wrapper.err") ||
  fail "slurm-run failed: $(cat "$scratch/wrapper.err" "$scratch"/run/*.err 2>/dev/null)"
[[ $report == "$scratch/run/run.json" ]] || fail "slurm-run printed '$report', not the merged report's path"
grep -q "shards 5 again" "$scratch/wrapper.err" || fail "the lost shard was not run again: $(cat "$scratch/wrapper.err")"

timing='s/"(seconds|spins_per_second|threads)":[^,]*,//g'
one=$("$sim" --seed 42 --spins 512000 --shares 512 --lines 20 --threads 2 --json | sed -E "$timing")
merged=$(sed -E "$timing" "$report")
[[ $merged == "$one" ]] || fail "the merged report differs from one machine's run:
$merged
$one"
echo "slurm_cluster_test: 8 shards and the merge on a one-node Slurm cluster equal one machine's run ($((SECONDS - started)) s)"
