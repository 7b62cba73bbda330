# Sourced by scripts/run. run_program ROOT PORT DATA_HOME PROGRAM [--fresh] starts the sandbox ERP
# server on PORT with its state in DATA_HOME/vesk-sandbox (unless VESK_API_BASE_URL names another
# server), then PROGRAM: with a private keyring kept in DATA_HOME/vesk-keyring when the session has no
# Secret Service, under Xvfb when there is no display. It returns the program's status once the program
# ends; a hang-up (the terminal closed), Ctrl+C or SIGTERM ends the run too. Either way all that the
# run started ends with it.
source "$(dirname "${BASH_SOURCE[0]}")/start-sandbox.sh"

run_program() {
  local root=$1 port=$2 data_home=$3 program=$4 status=0
  shift 4
  local state_dir=$data_home/vesk-sandbox
  sandbox_pid=""
  program_group=""
  trap end_run EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM

  if [ -z "${VESK_API_BASE_URL:-}" ]; then
    start_sandbox "$root" "$port" "$state_dir" "$@" || return 1
    echo "its data is kept in $state_dir between runs; scripts/run --fresh starts again from the seed"
  fi

  local launch=("$program")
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
  # run, their launchers gone.
  set -m
  "${launch[@]}" </dev/null &
  program_group=$!
  set +m
  wait "$program_group" || status=$?
  return "$status"
}

# Stops the program's whole group, then the sandbox, waited for so a save under way ends before the
# command does.
end_run() {
  if [ -n "$program_group" ]; then
    kill -TERM -- "-$program_group" 2>/dev/null || true
    wait "$program_group" 2>/dev/null || true
  fi
  if [ -n "$sandbox_pid" ]; then kill "$sandbox_pid" 2>/dev/null && wait "$sandbox_pid" 2>/dev/null || true; fi
}
