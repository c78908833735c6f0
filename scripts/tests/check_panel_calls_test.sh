#!/usr/bin/env bash
# The panel-call check counts a question of the current panel type planted in
# each form (no panel argument, the argument left out, nullptr or "", over
# several lines), a switch of the current panel type and a test's use of the
# process's program, and fails when a count grows past its line; a question
# handed its panel, a text or a comment that names a call, and a call of a
# library other than the design program's 04 to 16 within its line pass.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
check=$here/check-panel-calls
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p platform/panelcaps/include/qvpanelcaps designer/04-objects/src designer/04-objects/tests designer/02-model/src
cp "$here/../platform/panelcaps/include/qvpanelcaps/pnl.h" platform/panelcaps/include/qvpanelcaps/
cp "$check" check
# The planted tree's libraries of 04 to 16 ask their own project's panel.
sed -i 's/^NOT_YET = set(ASK_OWN)$/NOT_YET = set()/' check

counts() {  # counts <04 implicit> <04 switches> <04 tests> <04 program> <02 implicit>
  printf 'designer/02-model %s 0 0 0\ndesigner/04-objects %s %s %s %s\n' "$5" "$1" "$2" "$3" "$4" >counts.txt
}
expect() {  # expect <status> <text or "">
  local got=0
  bash ./check --counts counts.txt "$work" >out 2>err || got=$?
  if [ "$got" != "$1" ]; then
    echo "FAIL: the check exited $got, expected $1"; cat out err; exit 1
  fi
  if [ -n "$2" ] && ! grep -qF -- "$2" err out; then
    echo "FAIL: expected the message: $2"; cat out err; exit 1
  fi
}

# Questions handed their panel, names in texts and comments, a member of the
# same name, calls that ask about no panel: nothing counts.
cat >designer/04-objects/src/clean.cpp <<'EOF'
#include "qvpanelcaps/panelref.h"
int Clean(const qvpanelcaps::PanelRef& panel, const CString& type) {
  // pnlGetPanelCode() in a comment
  const char* text = "pnlGetCompilerType()";
  /* pnlLogicEnabled() */
  char buf[80];
  pnlGetFirstPanelType(buf, 80);
  return panel.GetPanelCode() + panel.IsPropSupport(1, 2, 3) + pnlGetPanelCodeForPanel(type) +
         pnlGetNavigation(type.GetString()) + pnlIsPropSupport(1, 2, 3, type) + (text != nullptr);
}
EOF
counts 0 0 0 0 0
expect 0 ""

# Each implicit form counts once: no panel argument, the argument left out,
# given as nullptr and as "", a call over several lines, the current type read,
# the drawing model's wrappers of the current panel called without a panel.
cat >designer/04-objects/src/planted.cpp <<'EOF'
int Planted() {
  char buf[80];
  pnlGetCurrentPanelType(buf, 80);
  return pnlGetPanelCode() + pnlGetNavigation() + pnlGetNavigation(nullptr) + pnlIsPropSupport(1, 2, 3, "") +
         pnlIsPropSupport(1,
                          2, 3) +
         IsRichPanelFamily() + qv::model::CurrentPanel().GetPanelCode() + IsRichPanelFamily(panel);
}
EOF
counts 8 0 0 0 0
expect 1 "designer/04-objects asks the current panel type or switches it; it asks its project's panel"
grep -qF "designer/04-objects/src/planted.cpp:3: pnlGetCurrentPanelType" err || { echo "FAIL: the place is not named"; cat err; exit 1; }
grep -qF "designer/04-objects/src/planted.cpp:5: pnlIsPropSupport" err || { echo "FAIL: the multi-line call"; cat err; exit 1; }
grep -qF "designer/04-objects/src/planted.cpp:7: CurrentPanel" err || { echo "FAIL: a wrapper"; cat err; exit 1; }
grep -q "designer/04-objects .* 8 .* 0 .* 0 .* 0" out || { echo "FAIL: eight implicit calls"; cat out; exit 1; }
rm designer/04-objects/src/planted.cpp

# A switch of the current panel type, as a call and as a scope's life.
cat >designer/04-objects/src/switch.cpp <<'EOF'
void Switch(const CObjectProject* project) {
  pnlSetCurrentPanelType("QLT-5000");
  CProjectPanelScope scope(project);
  const qv::CurrentPanelScope other("VELKOR");
}
EOF
counts 0 3 0 0 0
expect 1 "designer/04-objects asks the current panel type or switches it"
grep -qF "designer/04-objects/src/switch.cpp:3: CProjectPanelScope" err || { echo "FAIL: the scope"; cat err; exit 1; }
rm designer/04-objects/src/switch.cpp

# A test's implicit question and its use of the process's program count
# against the tests' numbers: within them the check passes, past them it fails.
cat >designer/04-objects/tests/planted_test.cpp <<'EOF'
void PlantedTest() {
  GetQuorvelApp().SetWizardMode(TRUE);
  EXPECT_EQ(pnlGetCompilerType(), 11);
}
EOF
counts 0 0 1 1 0
expect 0 ""
counts 0 0 1 0 0
expect 1 "designer/04-objects has 1 program where 0 are recorded"
counts 0 0 0 1 0
expect 1 "designer/04-objects has 1 tests where 0 are recorded"
rm designer/04-objects/tests/planted_test.cpp

# Another library may keep the implicit calls of its line, no more.
echo 'int Model() { return pnlGetPanelCode(); }' >designer/02-model/src/model.cpp
counts 0 0 0 0 1
expect 0 ""
counts 0 0 0 0 0
expect 1 "designer/02-model has 1 implicit where 0 are recorded"
# A count below its line is named, so that the line can come down.
rm designer/02-model/src/model.cpp
counts 0 0 0 0 1
expect 0 ""
grep -qF "designer/02-model is down to 0 implicit (recorded 1): lower its line" out || { echo "FAIL: lower"; cat out; exit 1; }

# A library without a line fails.
printf 'designer/04-objects 0 0 0 0\n' >counts.txt
expect 1 "designer/02-model has no line in"
echo "check-panel-calls: every planted case was found"
