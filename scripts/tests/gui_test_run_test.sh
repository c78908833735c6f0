#!/usr/bin/env bash
# A window case runs on a display of its own without the sanitizers'
# symbolizer, its toolkit suppressions kept; with QV_SYMBOLIZE=1 the
# symbolizer is left on; a failed case run without it says how to see the
# frames of a sanitizer's report.
set -euo pipefail
run=$(cd "$(dirname "$0")/.." && pwd)/gui-test-run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
show='echo "display=${DISPLAY:+set} lsan=$LSAN_OPTIONS"'

out=$(LSAN_OPTIONS=verbosity=0 bash "$run" bash -c "$show" 2>&1)
[[ "$out" == "display=set lsan=suppressions="*"/lsan-gui.supp:verbosity=0:symbolize=0" ]] ||
  { echo "FAIL: a case's leak check options: $out"; exit 1; }

out=$(QV_SYMBOLIZE=1 bash "$run" bash -c "$show" 2>&1)
[[ "$out" == "display=set lsan=suppressions="*"/lsan-gui.supp" ]] ||
  { echo "FAIL: the options with QV_SYMBOLIZE=1: $out"; exit 1; }

# The undefined-behaviour check keeps the caller's options after its
# suppressions of the web view's library.
out=$(UBSAN_OPTIONS=halt_on_error=1 bash "$run" bash -c 'echo "ubsan=$UBSAN_OPTIONS"' 2>&1)
[[ "$out" == "ubsan=suppressions="*"/ubsan-gui.supp:halt_on_error=1" ]] ||
  { echo "FAIL: a case's undefined-behaviour options: $out"; exit 1; }
[ -f "$(dirname "$run")/ubsan-gui.supp" ] || { echo "FAIL: no ubsan-gui.supp beside gui-test-run"; exit 1; }

note="gui-test-run: the case ran without the symbolizer: a sanitizer's report above names addresses only; QV_SYMBOLIZE=1 names its frames"
status=0
ASAN_OPTIONS=detect_leaks=1 bash "$run" bash -c 'exit 3' >"$work/out" 2>&1 || status=$?
[ "$status" -eq 3 ] || { echo "FAIL: a failed case ended with $status, not its own status 3"; exit 1; }
grep -qxF "$note" "$work/out" || { echo "FAIL: no word of the missing symbols"; cat "$work/out"; exit 1; }
ASAN_OPTIONS=detect_leaks=1 QV_SYMBOLIZE=1 bash "$run" bash -c 'exit 3' >"$work/out" 2>&1 || true
! grep -qF "QV_SYMBOLIZE" "$work/out" || { echo "FAIL: the note with the symbolizer on"; cat "$work/out"; exit 1; }
echo ok
