#!/usr/bin/env bash
# The bench check reads the figures a bench gives and fails when the median
# of one is past its goal: here on stand-in bench programs that print what
# Google Benchmark prints, a counter of nine repetitions (the design view's
# repaint), one benchmark's time over another's (the engine's page walk
# over the memset), a bench that skipped its figure and one not built.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/bench-check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bench"

# A stand-in bench: prints the JSON held in a file beside it.
fake() {
  printf '#!/bin/sh\ncat "%s"\n' "$work/$1.json" >"$work/bench/$1"
  chmod +x "$work/bench/$1"
}
# The repaint's nine ratios, their median the fifth of them sorted.
paint() {
  local rows="" i=0
  for r in "$@"; do
    rows="$rows${rows:+,}{\"name\":\"BM_FullRepaint\",\"run_name\":\"BM_FullRepaint\",\"run_type\":\"iteration\",\"repetition_index\":$i,\"real_time\":2.0,\"ratio\":$r}"
    i=$((i + 1))
  done
  rows="$rows,{\"name\":\"BM_FullRepaint_median\",\"run_name\":\"BM_FullRepaint\",\"run_type\":\"aggregate\",\"real_time\":2.0,\"ratio\":99}"
  echo "{\"benchmarks\":[$rows]}" >"$work/design_paint.json"
}
fake design_paint
fake render_page

paint 20 14 13 16 12 11 14 30 13
out=$(bash "$check" --build "$work" design-paint) || { echo "FAIL: a median of 14 was past a goal of 15: $out"; exit 1; }
grep -qE '^design-paint +11\.00 +14\.00 +15  within$' <<<"$out" || { echo "FAIL: unexpected row: $out"; exit 1; }

paint 20 16 13 16 12 17 14 30 13
if out=$(bash "$check" --build "$work" design-paint); then echo "FAIL: a median of 16 passed a goal of 15"; exit 1; fi
grep -qE '^design-paint +12\.00 +16\.00 +15  PAST THE GOAL$' <<<"$out" || { echo "FAIL: unexpected row: $out"; exit 1; }

# Time over time, repetition by repetition: 9 and 11 (median 10 passes);
# the aggregate rows are not runs.
cat >"$work/render_page.json" <<'EOF'
{"benchmarks":[
 {"name":"BM_ClearBitmapMemset","run_name":"BM_ClearBitmapMemset","run_type":"iteration","real_time":60},
 {"name":"BM_ClearBitmapMemset","run_name":"BM_ClearBitmapMemset","run_type":"iteration","real_time":60},
 {"name":"BM_ClearBitmapMemset","run_name":"BM_ClearBitmapMemset","run_type":"iteration","real_time":50},
 {"name":"BM_ClearBitmapMemset_median","run_name":"BM_ClearBitmapMemset","run_type":"aggregate","real_time":1},
 {"name":"BM_RenderFullPageEngine","run_name":"BM_RenderFullPageEngine","run_type":"iteration","real_time":540},
 {"name":"BM_RenderFullPageEngine","run_name":"BM_RenderFullPageEngine","run_type":"iteration","real_time":660},
 {"name":"BM_RenderFullPageEngine","run_name":"BM_RenderFullPageEngine","run_type":"iteration","real_time":500}
]}
EOF
out=$(bash "$check" --build "$work" engine-page) || { echo "FAIL: a time ratio of 10 was past a goal of 10: $out"; exit 1; }
grep -qE '^engine-page +9\.00 +10\.00 +10  within$' <<<"$out" || { echo "FAIL: unexpected row: $out"; exit 1; }

# A figure the bench skipped, and a bench not built, are not measured: the
# check fails and says why.
cat >"$work/render_page.json" <<'EOF'
{"benchmarks":[
 {"name":"BM_ClearBitmapMemset","run_name":"BM_ClearBitmapMemset","run_type":"iteration","real_time":60},
 {"name":"BM_RenderFullPageEngine","run_name":"BM_RenderFullPageEngine","run_type":"iteration","real_time":0,
  "error_occurred":true,"error_message":"the engine's frame is not the walk's"}
]}
EOF
if out=$(bash "$check" --build "$work" engine-page design-paint compile-generic); then
  echo "FAIL: a skipped figure and a bench not built passed"
  exit 1
fi
grep -qE "^engine-page .* not measured: the engine's frame is not the walk's$" <<<"$out" ||
  { echo "FAIL: unexpected row: $out"; exit 1; }
grep -qE "^compile-generic .* not measured: bench/compile_generic is not built in $work$" <<<"$out" ||
  { echo "FAIL: unexpected row: $out"; exit 1; }
grep -qE '^design-paint .* PAST THE GOAL$' <<<"$out" || { echo "FAIL: unexpected row: $out"; exit 1; }

# Names it does not know, and the list of goals.
if bash "$check" --build "$work" no-such-goal 2>/dev/null; then echo "FAIL: an unknown goal was taken"; exit 1; fi
goals=$(bash "$check" --list)
grep -qE '^design-paint +bench/design_paint BM_FullRepaint ratio <= 15$' <<<"$goals" ||
  { echo "FAIL: the list does not name the repaint's goal: $goals"; exit 1; }
echo "bench-check: all cases passed"
