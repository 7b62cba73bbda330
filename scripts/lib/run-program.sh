# Sourced by scripts/run. run_program ROOT PORT DATA_HOME PROGRAM LOG starts the sandbox ERP server on
# PORT with its state in DATA_HOME/vesk-sandbox (unless VESK_API_BASE_URL names another server), then
# PROGRAM: with a private keyring kept in DATA_HOME/vesk-keyring when the session has no Secret
# Service, under Xvfb when there is no display, its output and its helpers' in LOG. It returns the
# program's status once the program ends; a sandbox that stops meanwhile, a hang-up (the terminal
# closed), Ctrl+C or SIGTERM ends the run too. Either way all that the run started ends with it, and
# the terminal is told.
source "$(dirname "${BASH_SOURCE[0]}")/start-sandbox.sh"

run_program() {
  local root=$1 port=$2 data_home=$3 program=$4 log=$5 status=0 ended="" terminal
  local state_dir=$data_home/vesk-sandbox
  sandbox_pid=""
  program_group=""
  trap end_run EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM

  if [ -z "${VESK_API_BASE_URL:-}" ]; then
    start_sandbox "$root" "$port" "$state_dir" || return 1
    echo "its data are kept in $state_dir between runs; scripts/run --fresh sets them aside and starts from the seed data"
  fi

  local launch=("$root/scripts/lib/tell-window-up" "$program")
  # The credential store needs a Secret Service; start a private one when the session has none, kept
  # between runs like the sandbox's data, so the stored session is restored at the next start.
  if ! busctl --user status org.freedesktop.secrets >/dev/null 2>&1 && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    launch=(env VESK_KEYRING_DIR="$data_home/vesk-keyring" "$root/scripts/with-keyring" "${launch[@]}")
    echo "no Secret Service: a private keyring is kept in $data_home/vesk-keyring"
  fi
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    launch=("$root/scripts/with-xvfb" "${launch[@]}")
    echo "no display: running under Xvfb"
  fi
  # In a process group of its own, which end_run stops as a whole: the private session bus, the
  # accessibility bus it starts and Xvfb read a hang-up as "reload" or "reset" and would outlive the
  # run, their launchers gone. Its output goes to the log; the terminal only hears that the window is up.
  exec {terminal}>&1
  set -m
  VESK_RUN_TELL_FD=$terminal "${launch[@]}" </dev/null >>"$log" 2>&1 &
  program_group=$!
  set +m
  echo "the program is starting; the run ends when it does (closing its window, or Ctrl+C here)"
  local watched=("$program_group")
  [ -z "$sandbox_pid" ] || watched+=("$sandbox_pid")
  # Its stderr is only the shell's own "Killed" notice of a job, which is not for the terminal.
  wait -n -p ended "${watched[@]}" 2>/dev/null || status=$?
  if [ -n "$sandbox_pid" ] && [ "$ended" = "$sandbox_pid" ]; then
    sandbox_pid=""
    echo "scripts/run: the sandbox ERP server stopped during the run (status $status; its reason, if it gave one, is above); the program cannot work without it, so the run ends." >&2
    return 1
  fi
  if [ "$status" -eq 0 ]; then echo "the program ended"; else echo "the program ended with status $status; its output is in $log" >&2; fi
  return "$status"
}

# Stops the program's whole group, then the sandbox, waited for so a save under way ends before the
# command does; then says the run is over.
end_run() {
  if [ -n "$program_group" ]; then
    kill -TERM -- "-$program_group" 2>/dev/null || true
    wait "$program_group" 2>/dev/null || true
  fi
  if [ -n "$sandbox_pid" ]; then kill "$sandbox_pid" 2>/dev/null && wait "$sandbox_pid" 2>/dev/null || true; fi
  echo "the run has ended"
}
