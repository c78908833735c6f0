#!/usr/bin/env bash
# The check of changed files runs the tree's clang-tidy checks on what a
# branch changed: a function over 150 lines fails it where the change
# touches the function (lines taken away from it too), an old long
# function left alone does not, nor old findings beside lines taken away; a
# bug-prone pattern on a changed line fails, a changed header is checked
# through a source that includes it, a file that does not compile alone
# fails, and a change without C++ files passes. The baseline names the
# long functions the tree has: one of them changed passes while it grows
# no longer and fails when it grows; the baseline is written from the
# build's files.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
check=$here/tidy-changed
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
git init -q -b main repo
cd repo
git config user.email t@example.invalid
git config user.name test
cp "$here/../.clang-tidy" .
mkdir -p lib/include/qvlib lib/src build scripts

# long <name> <lines>: a function whose body has that many statements.
long() {
  echo "int $1(int x) {"
  for ((i = 0; i < $2; ++i)); do echo "  x += $i;"; done
  echo "  return x;"
  echo "}"
}
{
  echo '#include "qvlib/lib.h"'
  long Old 160
  echo 'int Short(int x) { return x + 1; }'
} >lib/src/lib.cpp
echo 'int Short(int x);' >lib/include/qvlib/lib.h
printf '#include "qvlib/lib.h"\nint Other(int x) { return Short(x); }\n' >lib/src/other.cpp
cat >build/compile_commands.json <<EOF
[
  {"directory": "$PWD/build", "file": "$PWD/lib/src/lib.cpp",
   "command": "/usr/bin/c++ -I$PWD/lib/include -std=c++20 -o lib.o -c $PWD/lib/src/lib.cpp"},
  {"directory": "$PWD/build", "file": "$PWD/lib/src/other.cpp",
   "command": "/usr/bin/c++ -I$PWD/lib/include -std=c++20 -o other.o -c $PWD/lib/src/other.cpp"},
  {"directory": "$PWD/build", "file": "$PWD/lib/src/fresh.cpp",
   "command": "/usr/bin/c++ -I$PWD/lib/include -std=c++20 -o fresh.o -c $PWD/lib/src/fresh.cpp"}
]
EOF
printf 'build/\nscripts/\n' >.gitignore
git add -A && git commit -qm base
git checkout -qb change

expect() {  # expect <status> <text or ""> <what>
  local want=$1 text=$2 what=$3 got=0
  bash "$check" --jobs 2 >out 2>&1 || got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL ($what): exited $got, expected $want"; cat out; exit 1
  fi
  if [ -n "$text" ] && ! grep -qF -- "$text" out; then
    echo "FAIL ($what): expected the text: $text"; cat out; exit 1
  fi
}

expect 0 "no C or C++ file changed" "nothing changed"
echo 'notes' >README && expect 0 "no C or C++ file changed" "no C++ file changed"

# A change beside the old long function leaves it be; a change inside it
# counts, with the function's size.
sed -i 's/return x + 1;/return x + 2;/' lib/src/lib.cpp
expect 0 "1 changed files checked, no findings" "a change beside a long function"
sed -i 's/  x += 80;/  x += 81;/' lib/src/lib.cpp
expect 1 "lib/src/lib.cpp:2:5: error: function 'Old' exceeds recommended size/complexity thresholds [readability-function-size" \
  "a change inside a long function"
grep -qF "162 lines including whitespace and comments (threshold 150)" out || { echo "FAIL: no size"; cat out; exit 1; }
git checkout -q lib/src/lib.cpp

# The baseline, written from the build's files, names the long function;
# a change inside it passes while it grows no longer, and fails when it
# grows (by a line), however the change touches it.
bash "$check" --write-baseline --jobs 2 >out 2>&1 || { echo "FAIL: the baseline was not written"; cat out; exit 1; }
grep -qF "1 functions over 150 lines in 3 compiled files" out || { echo "FAIL: the baseline's count"; cat out; exit 1; }
[ "$(grep -v '^#' scripts/tidy-baseline.txt)" = "$(printf 'lib/src/lib.cpp\tOld\t162')" ] ||
  { echo "FAIL: the baseline's lines"; cat scripts/tidy-baseline.txt; exit 1; }
sed -i 's/  x += 80;/  x += 81;/' lib/src/lib.cpp
expect 0 "1 changed files checked, no findings" "a change inside a long function of the baseline"
git checkout -q lib/src/lib.cpp
sed -i '/  x += 80;/a\  x += 1;' lib/src/lib.cpp
expect 1 "function 'Old' exceeds recommended size/complexity thresholds" "a function of the baseline that grows"
grep -qF "(the baseline's 162 lines: it grew by 1)" out || { echo "FAIL: no growth"; cat out; exit 1; }
git checkout -q lib/src/lib.cpp
rm scripts/tidy-baseline.txt

# Lines only taken away: beside the long function (the include it does not
# need) nothing counts; inside it the function counts.
sed -i '1d' lib/src/lib.cpp
expect 0 "1 changed files checked, no findings" "a line taken away beside a long function"
git checkout -q lib/src/lib.cpp
sed -i '/  x += 80;/d' lib/src/lib.cpp
expect 1 "error: function 'Old' exceeds recommended size/complexity thresholds" "a line taken away inside a long function"
git checkout -q lib/src/lib.cpp

# A new file counts on every line: a function of 150 lines (as clang-tidy
# counts them: from the line after its head to its closing brace) passes,
# one of 151 fails.
{ long Fresh 148; } >lib/src/fresh.cpp
expect 0 "" "a function of 150 lines"
{ long Fresh 149; } >lib/src/fresh.cpp
expect 1 "lib/src/fresh.cpp:1:5: error: function 'Fresh' exceeds recommended size/complexity thresholds" \
  "a function of 151 lines"
rm lib/src/fresh.cpp

# A bug-prone pattern on a changed line.
printf 'int Other(int x) {\n  if (x > 1);\n  return x;\n}\n' >lib/src/other.cpp
expect 1 "lib/src/other.cpp:2:13: error: potentially unintended semicolon [bugprone-suspicious-semicolon" \
  "a suspicious semicolon"
git checkout -q lib/src/other.cpp

# The naming rule: a name of another style on a changed line fails; old
# names beside the change, and members named m_ with or without a type
# letter, pass.
git checkout -q main
printf 'int Fresh(int x) {\n  int old_name = x;\n  return old_name;\n}\nstruct Holder {\n  int m_nCount = 0;\n};\n' >lib/src/fresh.cpp
git add lib/src/fresh.cpp && git commit -qm "an old name" && git checkout -q change && git merge -q --ff-only main
sed -i 's/return old_name;/return old_name + 1;/' lib/src/fresh.cpp
expect 0 "1 changed files checked, no findings" "an old name beside the change"
printf 'class Counter {\n public:\n  int Value() const { return m_value + m_nOld; }\n  int m_shown = 0;\n\n private:\n  int m_value = 0;\n  int m_nOld = 0;\n};\nint Fresh(int x) {\n  int new_name = x;\n  return new_name;\n}\n' >lib/src/fresh.cpp
expect 1 "lib/src/fresh.cpp:11:7: error: invalid case style for local variable 'new_name' [readability-identifier-naming" \
  "a new name of another style"
printf 'class Counter {\n  int count_ = 0;\n};\nint Fresh(int x) { return x; }\n' >lib/src/fresh.cpp
expect 1 "lib/src/fresh.cpp:2:7: error: invalid case style for private member 'count_'" "a member without m_"
git checkout -q lib/src/fresh.cpp

# A changed header is checked through the source that includes it, its
# own findings reported.
printf 'int Short(int x);\ninline int Twice(int x) {\n  if (x > 1);\n  return 2 * x;\n}\n' >lib/include/qvlib/lib.h
expect 1 "lib/include/qvlib/lib.h:3:13: error: potentially unintended semicolon" "a changed header"
git checkout -q lib/include/qvlib/lib.h
# A header no source includes itself is checked through a header that does.
printf 'inline int Deep(int x) {\n  if (x > 1);\n  return x;\n}\n' >lib/include/qvlib/deep.h
sed -i '1i #include "qvlib/deep.h"' lib/include/qvlib/lib.h
expect 1 "lib/include/qvlib/deep.h:2:13: error: potentially unintended semicolon" "a header included through a header"
git checkout -q lib/include/qvlib/lib.h
rm lib/include/qvlib/deep.h

# A file that does not compile alone (it leans on what another file of
# its batch included) fails whatever lines changed: here an include goes
# and the line that needs it stays as it was.
sed -i '1d' lib/src/other.cpp
expect 1 "lib/src/other.cpp:1:27: error: use of undeclared identifier 'Short'" \
  "a file that does not compile alone"
git checkout -q lib/src/other.cpp

# Committed changes count as well as those not committed yet.
sed -i 's/  x += 80;/  x += 82;/' lib/src/lib.cpp
git commit -qam "inside the long function"
expect 1 "function 'Old' exceeds recommended size/complexity thresholds" "a committed change"
echo "tidy-changed: all cases passed"
