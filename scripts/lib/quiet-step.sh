# Sourced by scripts/run.

# quiet_step TEXT LOG COMMAND...: runs COMMAND with its output in LOG, saying TEXT first (when not
# empty); on a failure it shows the log's last lines and returns the command's status.
quiet_step() {
  local text=$1 log=$2 status=0
  shift 2
  [ -z "$text" ] || echo "$text…"
  "$@" >>"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$log" >&2
    echo "scripts/run: \"$*\" failed (status $status); its whole output is in $log" >&2
  fi
  return "$status"
}
