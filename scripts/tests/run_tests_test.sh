#!/usr/bin/env bash
# The test run of a build folder gives a failed window case (label gui) one
# more run after the others and passes if it passes then; a window case
# that fails twice, or any other test that fails once, fails the run, and
# nothing but the failed window cases runs twice.
set -euo pipefail
run=$(cd "$(dirname "$0")/.." && pwd)/run-tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_project <case>... : a project whose tests are the given cases, each
# "name|label|runs it fails" (label gui or none); every run of a test
# appends its name to runs.log.
make_project() {
  rm -rf "$work/src" "$work/build"
  mkdir -p "$work/src"
  cat >"$work/src/case.sh" <<'SH'
#!/usr/bin/env bash
# case.sh <name> <failures> <folder> [output]: fails its first <failures>
# runs, printing the output (backslash escapes) when it fails.
echo "$1" >>"$3/runs.log"
echo "$1 ${QV_SYMBOLIZE:-0}" >>"$3/symbolize.log"
count="$3/$(printf '%s' "$1" | tr -c 'A-Za-z0-9' _).count"
n=$(( $(cat "$count" 2>/dev/null || echo 0) + 1 ))
echo $n >"$count"
[ $n -gt "$2" ] || { printf '%b' "${4:-}"; exit 1; }
SH
  {
    echo 'cmake_minimum_required(VERSION 3.20)'
    echo 'project(RunTestsCheck NONE)'
    echo 'enable_testing()'
    for c in "$@"; do
      IFS='|' read -r name label failures <<<"$c"
      echo "add_test(NAME $name COMMAND bash \${CMAKE_SOURCE_DIR}/case.sh $name $failures \${CMAKE_BINARY_DIR})"
      [ -n "$label" ] && echo "set_tests_properties($name PROPERTIES LABELS $label)"
    done
  } >"$work/src/CMakeLists.txt"
  cmake -S "$work/src" -B "$work/build" >/dev/null
}

runs_of() { grep -cxF "$1" "$work/build/runs.log" || true; }

expect_runs() {  # expect_runs <name> <count>
  local got
  got=$(runs_of "$1")
  [ "$got" = "$2" ] || { echo "FAIL: $1 ran $got times, expected $2"; cat "$work/out"; exit 1; }
}

# A window case failing once passes on its second run; a case whose name
# begins with its name, and every other test, run once.
make_project 'Plain.Passes||0' 'Window.Kinds/Fails.Once|gui|1' 'Window.Kinds/Fails.OnceMore|gui|0' \
  'Window.Passes|gui|0'
(cd "$work/build" && bash "$run" 2) >"$work/out" 2>&1 || { echo "FAIL: a window case passing on its rerun failed the run"; cat "$work/out"; exit 1; }
grep -qF "1 window case(s) failed; each runs once more" "$work/out" || { echo "FAIL: no word of the rerun"; cat "$work/out"; exit 1; }
# The run names the window case that passed only on its second run.
grep -qF "1 window case(s) passed only on their second run:" "$work/out" && grep -qxF "  Window.Kinds/Fails.Once" "$work/out" ||
  { echo "FAIL: the case that passed on its rerun is not named"; cat "$work/out"; exit 1; }
expect_runs Window.Kinds/Fails.Once 2
expect_runs Window.Kinds/Fails.OnceMore 1
# The first run goes without the sanitizers' symbolizer, the second with it.
printf 'Window.Kinds/Fails.Once 0\nWindow.Kinds/Fails.Once 1\n' |
  cmp -s - <(grep -F "Window.Kinds/Fails.Once " "$work/build/symbolize.log") ||
  { echo "FAIL: the runs of a failed window case do not go without and then with symbols"; cat "$work/build/symbolize.log"; exit 1; }
expect_runs Window.Passes 1
expect_runs Plain.Passes 1

# A window case failing twice fails the run.
make_project 'Plain.Passes||0' 'Window.Fails|gui|2' 'Window.Flaky|gui|1'
if (cd "$work/build" && bash "$run" 2) >"$work/out" 2>&1; then echo "FAIL: a window case failing twice passed"; exit 1; fi
# Of the two rerun, only the one that passed is counted as passing on its
# second run.
grep -qF "1 window case(s) passed only on their second run:" "$work/out" && grep -qxF "  Window.Flaky" "$work/out" &&
  ! grep -qxF "  Window.Fails" "$work/out" || { echo "FAIL: the second runs are miscounted"; cat "$work/out"; exit 1; }
expect_runs Window.Fails 2

# A test without windows that fails once fails the run and is not run
# again, while a failed window case beside it still gets its second run.
make_project 'Plain.FailsOnce||1' 'Window.FailsOnce|gui|1' 'Plain.Passes||0'
if (cd "$work/build" && bash "$run" 2) >"$work/out" 2>&1; then echo "FAIL: a failed test without windows passed"; exit 1; fi
grep -qF "1 test(s) without windows failed" "$work/out" || { echo "FAIL: no word of the failed test"; cat "$work/out"; exit 1; }
expect_runs Plain.FailsOnce 1
expect_runs Window.FailsOnce 2
expect_runs Plain.Passes 1

# A suite's entry (the sanitizer build's cases of a suite in one process)
# that fails runs again case by case, as the build's test files list a
# suite's cases when QV_GUI_CASES=1: the run passes when each case passes.
# Without a summary of its failed cases in its output (a crash) every case
# of it runs again; with one, only the cases it lists.
# make_suite_project <failures of the suite> <failures of its case B> [output of the suite when it fails]
make_suite_project() {
  make_project 'Plain.Passes||0'
  cat >>"$work/src/CMakeLists.txt" <<CMAKE
file(WRITE \${CMAKE_BINARY_DIR}/suites.cmake [[
if("\$ENV{QV_GUI_CASES}" STREQUAL "1")
  add_test(Kinds/Suite.A bash ${work}/src/case.sh Kinds/Suite.A 0 ${work}/build)
  add_test(Kinds/Suite.B bash ${work}/src/case.sh Kinds/Suite.B $2 ${work}/build)
  set_tests_properties(Kinds/Suite.A Kinds/Suite.B PROPERTIES LABELS gui)
else()
  add_test(Kinds/Suite bash ${work}/src/case.sh Kinds/Suite $1 ${work}/build "${3:-}")
  set_tests_properties(Kinds/Suite PROPERTIES LABELS gui)
endif()
]])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES \${CMAKE_BINARY_DIR}/suites.cmake)
CMAKE
  cmake -S "$work/src" -B "$work/build" >/dev/null
}
make_suite_project 1 0
(cd "$work/build" && bash "$run" 2) >"$work/out" 2>&1 || { echo "FAIL: a suite whose cases pass alone failed the run"; cat "$work/out"; exit 1; }
grep -qF "1 window case(s) passed only on their second run:" "$work/out" && grep -qxF "  Kinds/Suite" "$work/out" ||
  { echo "FAIL: the suite that passed case by case is not named"; cat "$work/out"; exit 1; }
expect_runs Kinds/Suite 1
expect_runs Kinds/Suite.A 1
expect_runs Kinds/Suite.B 1
expect_runs Plain.Passes 1
# The suite's summary lists B: only B runs again, and is named.
make_suite_project 1 0 '[ RUN      ] Kinds/Suite.B\\n[  FAILED  ] Kinds/Suite.B (5 ms)\\n[==========] 2 tests from 1 test suite ran.\\n[  PASSED  ] 1 test.\\n[  FAILED  ] 1 test, listed below:\\n[  FAILED  ] Kinds/Suite.B\\n\\n 1 FAILED TEST\\n'
(cd "$work/build" && bash "$run" 2) >"$work/out" 2>&1 || { echo "FAIL: a suite whose failed case passes alone failed the run"; cat "$work/out"; exit 1; }
grep -qF "1 window case(s) passed only on their second run:" "$work/out" && grep -qxF "  Kinds/Suite.B" "$work/out" ||
  { echo "FAIL: the case that passed on its own is not named"; cat "$work/out"; exit 1; }
expect_runs Kinds/Suite.A 0
expect_runs Kinds/Suite.B 1
# A case that fails alone too fails the run.
make_suite_project 1 1
if (cd "$work/build" && bash "$run" 2) >"$work/out" 2>&1; then echo "FAIL: a suite whose case fails alone passed"; exit 1; fi
grep -qF "0 window case(s) passed only on their second run" "$work/out" || { echo "FAIL: the suite is counted as passing"; cat "$work/out"; exit 1; }
expect_runs Kinds/Suite.B 1

# Every test passing: each runs once.
make_project 'Plain.Passes||0' 'Window.Passes|gui|0'
(cd "$work/build" && bash "$run" 2) >"$work/out" 2>&1 || { echo "FAIL: a passing run failed"; cat "$work/out"; exit 1; }
expect_runs Window.Passes 1
echo ok
