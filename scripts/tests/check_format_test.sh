#!/usr/bin/env bash
# The format check passes a tree whose files are as the formatter writes
# them and names the file and its first differing line in one that is not.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-format
style=$(cd "$(dirname "$0")/../.." && pwd)/.clang-format
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$style" "$work"/.clang-format
mkdir -p "$work"/convert/core "$work"/designer/13-objdialogs/include/qvobjdialogs
printf '%s\n' '// A short file.' 'int Twice(int value) { return 2 * value; }' >"$work"/convert/core/twice.cpp
printf '%s\n' '#pragma once' '' 'int Twice(int value);' >"$work"/designer/13-objdialogs/include/qvobjdialogs/twice.h
bash "$check" "$work" || { echo "FAIL: a formatted tree was refused"; exit 1; }

expect_refused() {  # expect_refused <file> <line>
  local out
  if out=$(bash "$check" "$work"); then echo "FAIL: passed with $1"; exit 1; fi
  grep -qxF "check-format: $1 is not as the formatter writes it (from line $2; clang-format -i $1)" <<<"$out" ||
    { echo "FAIL: unexpected message: $out"; exit 1; }
  [ "$(wc -l <<<"$out")" -eq 1 ] || { echo "FAIL: more than the one file named: $out"; exit 1; }
  rm "$work/$1"
}

cases=(
  'convert/core/indent.cpp|3|int A() {\n  int b = 1;\n    return b;\n}'
  'convert/core/wide.cpp|2|// over the column limit\nint Sum(int first, int second, int third, int fourth, int fifth, int sixth, int seventh, int eighth, int ninth, int tenth, int eleventh);'
  'designer/13-objdialogs/include/qvobjdialogs/brace.h|2|#pragma once\nstruct S\n{\n  int a;\n};'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line text <<<"$c"
  printf "$text\n" >"$work/$file"
  expect_refused "$file" "$line"
done
echo ok
