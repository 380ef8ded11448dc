# Shared by the test scripts (sourced): the one-line header before each phase, and the closing
# word on skipped tests.

test_phase() {
  echo "==== selvio tests: $* ($(date -u +%H:%M:%S) UTC)"
}

# ctest lists a test that skipped itself as "Skipped" or "Not Run (Disabled)"; each says why.
skipped_on_purpose() {
  echo "==== selvio tests: done. Tests marked Skipped were skipped on purpose: each one names what this machine lacks (a private CUPS server for printing through the system, a selvio-cli built without the window's --pdf and --chart) and runs where it is present."
}
