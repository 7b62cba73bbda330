# Sourced by scripts/run. start_sandbox ROOT PORT STATE_DIR [--fresh] starts the sandbox ERP server in
# the background and returns once that very server says it listens: an answer on the port may come
# from another program holding it. Sets sandbox_pid. When the server ends first, it has said why on
# stderr; this adds how to choose another port when the port was the reason, and returns 1.
start_sandbox() {
  local root=$1 port=$2 state_dir=$3 line url="" status=0
  shift 3
  # Node itself, not through npm or the tsx launcher, so the stop signal reaches the server directly.
  # A job of this shell, not a process substitution, so that the run can wait for whichever of it and
  # the program ends first; its output comes through a pipe that has no name once both ends are open.
  local pipe_dir
  pipe_dir=$(mktemp -d)
  mkfifo "$pipe_dir/out"
  (cd "$root/sandbox" && exec node --import tsx src/main.ts --port "$port" --state-dir "$state_dir" "$@") >"$pipe_dir/out" &
  sandbox_pid=$!
  exec {sandbox_out}<"$pipe_dir/out"
  rm -r "$pipe_dir"
  while IFS= read -r -u "$sandbox_out" line; do
    if [[ $line == "sandbox listening on "* ]]; then
      url=${line#sandbox listening on }
      break
    fi
  done
  if [ -z "$url" ]; then
    wait "$sandbox_pid" || status=$?
    # 3: the server's status for a port another program holds.
    if [ "$status" -eq 3 ]; then
      echo "the sandbox ERP server did not start (its reason is above): port $port is taken; end the program holding it, or choose another port: scripts/run --port N (or VESK_SANDBOX_PORT=N)." >&2
    else
      echo "the sandbox ERP server did not start (its reason is above)." >&2
    fi
    return 1
  fi
  # Its next lines (where its state is kept) still reach the terminal.
  cat <&"$sandbox_out" &
  echo "sandbox ERP server on $url (sample users: sandbox/README.md)"
}
