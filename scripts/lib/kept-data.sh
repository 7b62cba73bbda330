# Sourced by scripts/run: the sandbox's kept data folder, looked at before anything is built.

# check_data_folder ROOT STATE_DIR: returns 0 when a run could take the folder (made when missing);
# else the sandbox has said why on stderr (held by another run, not writable) and this returns 1.
check_data_folder() {
  local root=$1 state_dir=$2
  (cd "$root/sandbox" && exec node --import tsx src/main.ts --state-dir "$state_dir" --check) && return 0
  echo "scripts/run: nothing was built or started; the kept data are as they were." >&2
  return 1
}

# set_data_aside STATE_DIR: renames a folder that holds anything to STATE_DIR-set-aside-<date and
# time>, beside it, and says so; nothing is deleted. The next start then begins from the seed.
set_data_aside() {
  local state_dir=$1 aside
  [ -d "$state_dir" ] && [ -n "$(ls -A "$state_dir")" ] || return 0
  aside=$state_dir-set-aside-$(date +%Y-%m-%d-%H%M%S)
  while [ -e "$aside" ]; do aside=$aside-again; done
  mv -- "$state_dir" "$aside" || { echo "scripts/run: could not set the kept data aside in $aside; nothing was changed." >&2; return 1; }
  echo "the kept data are set aside in $aside; this run starts from the seed data"
}
