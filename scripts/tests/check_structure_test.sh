#!/usr/bin/env bash
# The structural checks read what the compiler reads: in a small tree of
# four libraries, each hole that a reading of lines lets through fails its
# check when it is planted: an include by a relative path, through a macro,
# and of a test library in product code; an error box whose icon is held
# in a variable, chosen by a condition, or set on the request handed to
# the user-interface host; an OK box whose text reports a failure; a call
# of a box wrapper of the library's own; a static, a thread-local and a
# function's static pointer to a polymorphic class and a static
# std::function. Questions, constant functions and pointers to plain
# records pass; the allow-list lets a finding through, and an allowed
# finding no longer found fails.
#
#   check_structure_test.sh [BUILD_DIR]   (the plugin is built into, or
#                                         taken from, BUILD_DIR/structure)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
check=$here/check-structure
export QV_STRUCTURE_PLUGINS=${1:+$(cd "$1" && pwd)/structure}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p platform/core/include/qvcore platform/testsupport/include/qvtest platform/ui/include/qvui \
  designer/02-model/include/qvmodel designer/02-model/src designer/03-app/include/qvapp \
  designer/10-pageview/src designer/16-windows/include/qvwindows build
cat >platform/ui/include/qvui/msgbox.h <<'EOF'
#pragma once
typedef unsigned UINT;
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
namespace qv::ui {
struct MessageBoxRequest {
  const char* text = "";
  UINT style = MB_OK;
};
int ShowMessageBox(const MessageBoxRequest& request);
}  // namespace qv::ui
EOF
cat >designer/03-app/include/qvapp/appmsgbox.h <<'EOF'
#pragma once
#include "qvui/msgbox.h"
int AppMessageBox(const char* text, UINT style = MB_OK, UINT helpId = 0);
EOF
echo 'inline int Core() { return 1; }' >platform/core/include/qvcore/core.h
echo 'inline int Fixture() { return 2; }' >platform/testsupport/include/qvtest/fixture.h
echo 'inline int Frame() { return 3; }' >designer/16-windows/include/qvwindows/frame.h
cat >designer/02-model/include/qvmodel/model.h <<'EOF'
#pragma once
#include <functional>
#include "qvcore/core.h"
class IHost {
 public:
  virtual ~IHost() = default;
  virtual int Answer() = 0;
};
struct Plain {
  int value = 0;
};
EOF
cat >designer/02-model/src/model.cpp <<'EOF'
#include "qvmodel/model.h"
Plain* g_plain = nullptr;
const std::function<int()>& NoAnswer() {
  static const std::function<int()> none;
  return none;
}
EOF
cat >designer/10-pageview/src/view.cpp <<'EOF'
#include "qvapp/appmsgbox.h"
#include "qvmodel/model.h"
int Ask() { return AppMessageBox("Save the changes?", MB_YESNO | MB_ICONWARNING); }
void Tell() { AppMessageBox("The page was copied.", MB_OK | MB_ICONINFORMATION); }
EOF
inc="-I$work/platform/core/include -I$work/platform/testsupport/include -I$work/platform/ui/include"
inc="$inc -I$work/designer/02-model/include -I$work/designer/03-app/include -I$work/designer/16-windows/include"
cat >build/compile_commands.json <<EOF
[
  {"directory": "$work/build", "file": "$work/designer/02-model/src/model.cpp",
   "command": "clang++ $inc -std=c++20 -o designer/02-model/CMakeFiles/qv_model.dir/src/model.cpp.o -c $work/designer/02-model/src/model.cpp"},
  {"directory": "$work/build", "file": "$work/designer/10-pageview/src/view.cpp",
   "command": "clang++ $inc -std=c++20 -o designer/10-pageview/CMakeFiles/qv_pageview.dir/src/view.cpp.o -c $work/designer/10-pageview/src/view.cpp"}
]
EOF
cat >build/layers.txt <<EOF
qv_core|platform/core|x|qvcore|
qv_testsupport|platform/testsupport|x|qvtest|
qv_ui|platform/ui|x|qvui|
qv_model|designer/02-model|x|qvmodel|designer/02-model/src/model.cpp
qv_app|designer/03-app|x|qvapp|
qv_pageview|designer/10-pageview|x|qvpageview|designer/10-pageview/src/view.cpp
qv_windows|designer/16-windows|x|qvwindows|
EOF
: >allow

expect() {  # expect <status> <text or ""> <what>
  local want=$1 text=$2 what=$3 got=0
  bash "$check" --root "$work" --allow "$work/allow" --jobs 2 "$work/build" >out 2>&1 || got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL ($what): exited $got, expected $want"; cat out; exit 1
  fi
  if [ -n "$text" ] && ! grep -qF -- "$text" out; then
    echo "FAIL ($what): expected the text: $text"; cat out; exit 1
  fi
}
plant() {  # plant <file> <line>...: appended to the file
  local file=$1
  shift
  printf '%s\n' "$@" >>"$file"
}
mkdir orig && cp -r designer platform orig/
reset() {  # the tree as it was first written
  rm -rf designer platform && cp -r orig/designer orig/platform .
}

expect 0 "check-structure: every finding is allowed" "a tree that keeps the rules"

# ---- Includes as the compiler resolves them -------------------------------------------------
view=designer/10-pageview/src/view.cpp
plant $view '#include "../../16-windows/include/qvwindows/frame.h"'
expect 1 "includes: designer/10-pageview/src/view.cpp: designer/10-pageview/src/view.cpp (qv_pageview) includes designer/16-windows/include/qvwindows/frame.h of qv_windows, which stands above it" \
  "an include by a relative path"
reset
plant $view '#define FRAME_HEADER <qvwindows/frame.h>'
plant $view '#include FRAME_HEADER'
expect 1 "includes designer/16-windows/include/qvwindows/frame.h of qv_windows, which stands above it" "an include through a macro"
reset
plant designer/02-model/include/qvmodel/model.h '#include "qvtest/fixture.h"'
expect 1 "designer/02-model/include/qvmodel/model.h (qv_model) includes platform/testsupport/include/qvtest/fixture.h of the test library qv_testsupport" \
  "a test library included by product code"
# Allowed, it passes; the allow-list's reason is required.
echo "includes designer/02-model/include/qvmodel/model.h designer/02-model/include/qvmodel/model.h -> platform/testsupport/include/qvtest/fixture.h" >allow
expect 1 "an entry without its reason" "an allowed finding without a reason"
echo "includes designer/02-model/include/qvmodel/model.h designer/02-model/include/qvmodel/model.h -> platform/testsupport/include/qvtest/fixture.h -- the fixture's own" >allow
expect 0 "allowed: includes 1" "an allowed include"
sed -i '$d' designer/02-model/include/qvmodel/model.h
expect 1 "the allowed finding is no longer found (take the line out): includes designer/02-model/include/qvmodel/model.h" \
  "an allowed finding no longer found"
: >allow

# ---- Boxes, however their style is passed ---------------------------------------------------
plant $view 'void Stop() { UINT icon = MB_ICONERROR; AppMessageBox("No first page.", icon); }'
expect 1 "boxes: designer/10-pageview/src/view.cpp:5: an error or warning box (AppMessageBox) of its OK button alone" \
  "an icon passed in a variable"
reset
plant $view 'void Stop(bool bad) { AppMessageBox("The page is empty.", bad ? MB_ICONWARNING : MB_OK); }'
expect 1 "view.cpp:5: an error or warning box (AppMessageBox)" "an icon chosen by a condition"
reset
plant $view 'void Stop() {' '  qv::ui::MessageBoxRequest request;' '  request.text = "No first page.";' \
  '  request.style = MB_OK;' '  request.style |= MB_ICONWARNING;' '  qv::ui::ShowMessageBox(request);' '}'
expect 1 "view.cpp:10: an error or warning box (qv::ui::ShowMessageBox) of its OK button alone" \
  "a box shown through the request struct"
reset
plant $view 'void Stop() { AppMessageBox("The image file could not be read."); }'
expect 1 "an OK box (AppMessageBox) whose text reports an error (\"The image file could not be read.\")" \
  "an OK box whose text reports an error"
reset
plant $view 'void Say(const char* text, UINT style) { AppMessageBox(text, style); }'
plant $view 'void Stop() { Say("No first page.", MB_ICONERROR); }'
expect 1 "a box (AppMessageBox) whose style is argument 1 of Say: a box wrapper of its own" "a box wrapper of its own"
printf '%s\n' 'wrapper Say:1 -- the view'\''s box' >allow
expect 1 "view.cpp:6: an error or warning box (Say) of its OK button alone" "a call of a named wrapper"
: >allow
reset
plant $view 'UINT StyleOf();' 'void Stop() { AppMessageBox("No first page.", StyleOf()); }'
expect 1 "a box (AppMessageBox) whose style is not known from its call" "a style the call does not show"
# The windows may show any box.
reset
echo 'void Stop() { AppMessageBox("No first page.", MB_ICONERROR); }' >designer/16-windows/include/qvwindows/frame.h
sed -i '1i #include "qvapp/appmsgbox.h"' designer/16-windows/include/qvwindows/frame.h
plant $view '#include "qvwindows/frame.h"'
expect 1 "which stands above it" "a box in the windows' header included below them"
grep -q "boxes:" out && { echo "FAIL: a box of the windows was reported"; cat out; exit 1; }
reset

# ---- Process-wide hooks -----------------------------------------------------------------------
model=designer/02-model/src/model.cpp
plant $model 'IHost* g_host = nullptr;'
expect 1 "statics: designer/02-model/src/model.cpp:7: a static variable 'g_host' holds a pointer or reference to the polymorphic class IHost" \
  "a static pointer to a virtual interface"
reset
plant $model 'namespace { thread_local std::unique_ptr<IHost> t_host; }'
sed -i '1i #include <memory>' $model
expect 1 "a thread-local variable '(anonymous namespace)::t_host' holds a pointer or reference to the polymorphic class IHost" \
  "a thread-local smart pointer to a virtual interface"
reset
plant $model 'IHost& Host() { static IHost* host = nullptr; return *host; }'
expect 1 "a static variable 'Host::host' holds" "a function's static pointer"
reset
plant $model 'struct Hooks { static std::function<void()> onSave; };' 'std::function<void()> Hooks::onSave;'
expect 1 "a static variable 'Hooks::onSave' holds a std::function" "a static std::function"
echo "statics designer/02-model/src/model.cpp Hooks::onSave -- the save's hook" >allow
expect 0 "allowed: statics 1" "an allowed static"
reset
: >allow
expect 0 "every finding is allowed" "the tree again"
echo "check-structure: all cases passed"
