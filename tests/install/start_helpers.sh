# Shared by the install tests: starting an installed program offscreen with a database of its own.
# Expects HOME and XDG_DATA_HOME set to a scratch folder, and fail() defined.

# Runs PROGRAM until its database carries a content stamp (seeding done), then ends it.
# Prints the database path and the stamp, one per line.
seed_database() {
  local program=$1 log=$2 pid db="" stamp=""
  "$program" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 240); do
    kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; fail "the program ended while seeding"; }
    db=$(find "$XDG_DATA_HOME" -name corvessa.db 2>/dev/null | head -n 1 || true)
    if [ -n "$db" ]; then
      stamp=$(sqlite3 -cmd ".timeout 2000" "$db" "SELECT value FROM meta WHERE key = 'content_stamp'" 2>/dev/null || true)
      [ -n "$stamp" ] && break
    fi
    sleep 0.25
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$db" ] || fail "no database was created under $XDG_DATA_HOME"
  [ -n "$stamp" ] || fail "the program did not finish seeding"
  printf '%s\n%s\n' "$db" "$stamp"
}

# Starts PROGRAM with --measure-start (the package unchanged, so no seeding runs) and prints its
# figure line; fails unless it paints a first frame and ends cleanly.
measure_start() {
  local program=$1 out
  out=$(timeout 120 "$program" --measure-start 2>&1) || fail "the program did not start and end cleanly: $out"
  grep -m1 "^first-frame-ms " <<<"$out" || fail "no first frame was reported: $out"
}
