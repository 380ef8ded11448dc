# Shared by the test scripts (sourced): the one-line header before each phase with the time the
# phase before it took, and the closing word on skipped tests.

# Sets children_cpu to the processor seconds (user and system) of this shell's child processes
# that have ended and been waited for. `times` reports on the shell it runs in, so this does not
# run in a command substitution.
read_children_cpu() {
  local file="${TMPDIR:-/tmp}/selvio-times.$$"
  times >"$file"
  children_cpu=$(awk 'NR == 2 { n = split($0, t, /[ms ]+/); s = 0
    for (i = 1; i < n; i += 2) s += t[i] * 60 + t[i + 1]; printf "%.0f", s }' "$file")
  rm -f "$file"
}

# Ends the current phase, if any, with its wall and processor time.
end_phase() {
  [ -n "${phase_started:-}" ] || return 0
  read_children_cpu
  echo "==== selvio tests: that took $((SECONDS - phase_started)) s, $((children_cpu - phase_cpu)) s of processor time"
  phase_started=""
}

test_phase() {
  end_phase
  echo "==== selvio tests: $* ($(date -u +%H:%M:%S) UTC)"
  read_children_cpu
  phase_started=$SECONDS phase_cpu=$children_cpu
}

# ctest lists a test that skipped itself as "Skipped" or "Not Run (Disabled)"; each says why.
skipped_on_purpose() {
  echo "==== selvio tests: done. Tests marked Skipped were skipped on purpose: each one names what this machine lacks (a private CUPS server for printing through the system, a selvio-cli built without the window's --pdf and --chart, glibc's own allocator, which the sanitizers replace) and runs where it is present."
}
