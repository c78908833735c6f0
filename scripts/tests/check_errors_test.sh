#!/usr/bin/env bash
# The error check passes a tree that keeps the rule and fails one with an
# exception class of another base, one that throws a class of no base, one
# that throws a standard run-time error from a library, and one with a
# message box in a library.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-errors
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/platform/core/include/qvcore "$work"/convert/core "$work"/designer/16-windows/src
echo 'class CException : public std::exception {};' >"$work"/platform/core/include/qvcore/exceptions.h
echo 'class CBadRecord : public CException {};' >"$work"/convert/core/record.h
echo 'void Ask() { wxMessageBox("Save?"); }' >"$work"/designer/16-windows/src/ask.cpp

bash "$check" "$work" || { echo "FAIL: a tree that keeps the rule was refused"; exit 1; }

echo 'class CLimit : public std::runtime_error { using runtime_error::runtime_error; };' >"$work"/convert/core/limit.h
if out=$(bash "$check" "$work"); then echo "FAIL: an exception of another base passed"; exit 1; fi
grep -qF 'an exception class outside the CException hierarchy: convert/core/limit.h:1:' <<<"$out" ||
  { echo "FAIL: unexpected message: $out"; exit 1; }
rm "$work"/convert/core/limit.h

# A class two steps below the base, thrown by value, keeps the rule.
printf '%s\n' 'struct CShortRecord : CBadRecord {};' 'void Read() { throw CShortRecord{}; }' >"$work"/convert/core/short.cpp
bash "$check" "$work" || { echo "FAIL: a class below a class of the hierarchy was refused"; exit 1; }

# A class of no base, thrown by a reader, breaks it.
printf '%s\n' 'struct Truncated {' '  int at;' '};' 'void Take() { throw Truncated{4}; }' >"$work"/convert/core/take.cpp
if out=$(bash "$check" "$work"); then echo "FAIL: a thrown class of no base passed"; exit 1; fi
grep -qF 'an exception class outside the CException hierarchy: Truncated thrown at convert/core/take.cpp:4:' <<<"$out" ||
  { echo "FAIL: unexpected message: $out"; exit 1; }
rm "$work"/convert/core/take.cpp

# A standard run-time error thrown by a library breaks it; the test support
# library may throw one.
echo 'void Hash() { throw std::runtime_error("no hash"); }' >"$work"/convert/core/hash.cpp
if out=$(bash "$check" "$work"); then echo "FAIL: a thrown run-time error passed"; exit 1; fi
grep -qF 'a run-time error thrown outside the CException hierarchy: convert/core/hash.cpp:1:' <<<"$out" ||
  { echo "FAIL: unexpected message: $out"; exit 1; }
rm "$work"/convert/core/hash.cpp
mkdir -p "$work"/platform/testsupport/src
echo 'void Read() { throw std::runtime_error("cannot read"); }' >"$work"/platform/testsupport/src/read.cpp
bash "$check" "$work" || { echo "FAIL: the test support library's run-time error was refused"; exit 1; }

echo 'void Warn() { wxMessageBox("Damaged"); }' >"$work"/convert/core/warn.cpp
if out=$(bash "$check" "$work"); then echo "FAIL: a message box in a library passed"; exit 1; fi
grep -qF 'a message box in a library: convert/core/warn.cpp:1:' <<<"$out" ||
  { echo "FAIL: unexpected message: $out"; exit 1; }
rm "$work"/convert/core/warn.cpp

# In a library that reports its errors a question box keeps the rule, and
# an error or warning box through the application's wrappers breaks it,
# its call written over lines too; the windows may show one.
mkdir -p "$work"/designer/12-compile/src "$work"/designer/16-windows/src
echo 'int Ask() { return AppMessageBox("Save first?", MB_YESNO | MB_ICONQUESTION); }' >"$work"/designer/12-compile/src/ask.cpp
echo 'void Stop() { AppMessageBox("No first page", MB_ICONERROR); }' >"$work"/designer/16-windows/src/stop.cpp
bash "$check" "$work" || { echo "FAIL: a question box or a box of the windows was refused"; exit 1; }
# A ';' inside the box's text does not hide the icon after it.
mkdir -p "$work"/designer/15-winmodels/src
printf '%s\n' 'void Stop() {' '  AppMessageBox("Not saved; it stays open.",' '                MB_OK | MB_ICONERROR);' '}' \
  >"$work"/designer/15-winmodels/src/semicolon.cpp
if out=$(bash "$check" "$work"); then echo "FAIL: a box whose text holds a ';' passed"; exit 1; fi
grep -qF "designer/15-winmodels/src/semicolon.cpp:2:" <<<"$out" || { echo "FAIL: unexpected message: $out"; exit 1; }
rm "$work"/designer/15-winmodels/src/semicolon.cpp
mkdir -p "$work"/designer/08-document/src
echo 'int Keep() { return ModelMessageBox("Keep the page?", MB_YESNO | MB_ICONQUESTION); }' >"$work"/designer/08-document/src/keep.cpp
bash "$check" "$work" || { echo "FAIL: a question box of the document was refused"; exit 1; }
# A question keeps the rule whatever its icon: a box of more buttons than OK.
for buttons in MB_YESNO MB_YESNOCANCEL MB_OKCANCEL MB_RETRYCANCEL MB_ABORTRETRYIGNORE MB_CANCELTRYCONTINUE; do
  printf '%s\n' 'int Drop() {' '  return AppMessageBox("Delete selected theme?",' "                       MB_ICONERROR | $buttons);" '}' \
    >"$work"/designer/08-document/src/drop.cpp
  bash "$check" "$work" || { echo "FAIL: a question ($buttons) with an error icon was refused"; exit 1; }
done
rm "$work"/designer/08-document/src/drop.cpp
for folder in designer/00-container designer/02-model designer/03-app designer/04-objects designer/04-scripthost \
  designer/05-themes designer/07b-bridge designer/07c-controllib designer/07d-kelvo designer/08-document \
  designer/10-pageview designer/11-propgrid designer/12-compile designer/13-objdialogs designer/14-shell \
  designer/15-winmodels; do
  mkdir -p "$work"/$folder/src
  for call in AppMessageBoxEx ModelMessageBox; do
    for style in MB_ICONERROR MB_ICONSTOP MB_ICONHAND MB_ICONWARNING "MB_OK | MB_ICONEXCLAMATION"; do
      printf '%s\n' 'void Stop(const CString& text) {' "  $call(text," "                  $style, 0, nullptr);" '}' \
        >"$work"/$folder/src/stop.cpp
      if out=$(bash "$check" "$work"); then echo "FAIL: an error or warning box ($folder, $call, $style) passed"; exit 1; fi
      grep -qF "an error or warning box in a library that reports: $folder/src/stop.cpp:2:  $call(text," <<<"$out" ||
        { echo "FAIL: unexpected message: $out"; exit 1; }
      rm "$work"/$folder/src/stop.cpp
    done
  done
done
echo ok
