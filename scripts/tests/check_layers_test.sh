#!/usr/bin/env bash
# The layer check fails on a library that includes, or needs a symbol of, a
# library after it, and on an include prefix that two libraries claim; it
# passes the same libraries in the right order.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p low/include/qvlow low/src high/include/qvhigh high/src
echo 'int high_value();' >high/include/qvhigh/high.h
printf '#include "qvhigh/high.h"\nint high_value() { return 1; }\n' >high/src/high.cpp
echo 'int low_value();' >low/include/qvlow/low.h
printf '#include "qvlow/low.h"\nint low_value() { return 2; }\n' >low/src/low.cpp
c++ -c -I high/include high/src/high.cpp -o high.o && ar rcs libhigh.a high.o
c++ -c -I low/include low/src/low.cpp -o low.o && ar rcs liblow.a low.o
line_low="low|low|$work/liblow.a|qvlow|low/src/low.cpp"
line_high="high|high|$work/libhigh.a|qvhigh|high/src/high.cpp"

expect() {  # expect <status> <text or ""> -- check arguments...
  local want=$1 text=$2; shift 3
  local got=0
  "$check" "$@" >out 2>err || got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: check-layers $* exited $got, expected $want"; cat out err; exit 1
  fi
  if [ -n "$text" ] && ! grep -qF "$text" err; then
    echo "FAIL: expected the message: $text"; cat err; exit 1
  fi
}

printf '%s\n%s\n' "$line_low" "$line_high" >layers.txt
expect 0 "" -- --layers layers.txt --root "$work"

# A back-include: the lower library includes the higher one's header.
printf '#include "qvhigh/high.h"\nint low_value() { return 2; }\n' >low/src/low.cpp
expect 1 "low (low) includes qvhigh/ of high (high), which stands above it" -- --layers layers.txt --root "$work" --no-symbols

# The same back-include in a private header that no target lists, and in
# the angle-bracket form: each fails as well.
printf '#include "qvlow/low.h"\nint low_value() { return 2; }\n' >low/src/low.cpp
printf '#pragma once\n#include "qvhigh/high.h"\n' >low/src/private.h
expect 1 "low (low) includes qvhigh/ of high (high), which stands above it" -- --layers layers.txt --root "$work" --no-symbols
printf '#pragma once\n#include <qvhigh/high.h>\n' >low/src/private.h
expect 1 "low (low) includes qvhigh/ of high (high), which stands above it" -- --layers layers.txt --root "$work" --no-symbols
rm low/src/private.h
printf '#include <qvhigh/high.h>\nint low_value() { return 2; }\n' >low/src/low.cpp
expect 1 "low (low) includes qvhigh/ of high (high), which stands above it" -- --layers layers.txt --root "$work" --no-symbols
# A library's tests may use what stands above it.
printf '#include "qvlow/low.h"\nint low_value() { return 2; }\n' >low/src/low.cpp
mkdir -p low/tests && printf '#include "qvhigh/high.h"\n' >low/tests/low_test.cpp
expect 0 "" -- --layers layers.txt --root "$work" --no-symbols
rm -r low/tests

# A back-symbol: the lower library calls into the higher one.
printf '#include "qvlow/low.h"\nint high_value();\nint low_value() { return high_value(); }\n' >low/src/low.cpp
c++ -c -I low/include low/src/low.cpp -o low.o && rm -f liblow.a && ar rcs liblow.a low.o
expect 1 "low (low) needs 1 symbols (e.g. high_value()) of high (high), which stands above it" -- --layers layers.txt --root "$work"

# The same two in the other order are fine.
printf '%s\n%s\n' "$line_high" "$line_low" >layers.txt
expect 0 "" -- --layers layers.txt --root "$work"

# One prefix, two libraries.
printf '%s\n%s\n' "$line_high" "${line_low/|qvlow|/|qvhigh|}" >layers.txt
expect 1 "the include prefix qvhigh/ names two libraries: high and low" -- --layers layers.txt --root "$work" --no-symbols

# A library whose archive was not built.
printf '%s\n' "${line_high/libhigh.a/libmissing.a}" >layers.txt
expect 1 "libmissing.a is missing (build first)" -- --layers layers.txt --root "$work"
echo "check-layers: all cases passed"
