#!/usr/bin/env bash
# The property-id check on a small tree of its own: calls that name their
# property, pass a constant or compute the id pass, and so does a bare
# number in a test, a tool, a comment or a text, or in a helper's argument
# that is not its property; then each bare number is planted in turn in
# product code, in the library's call and in every helper that passes its
# property on, and must fail with its message.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-panel-properties
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p designer/04-objects/src designer/04-objects/tests convert/families/grn platform/panelcaps/src tools
cat >designer/04-objects/src/video.cpp <<'C'
#include "qvpanelcaps/propertyids.h"
// pnlIsPropSupport(4400, 0, -1, "") is asked below by its name.
constexpr int kRotationProperty = 90858;
bool SupportsText() { return pnlIsPropSupport(pnl::kPropText + pnl::kActiveStateOffset, 0, -1, "") == 2; }
bool Rotates() { return pnlIsPropSupport(kRotationProperty, 0, -1, "") == 2; }
int Ask(int id, int base) { return pnlIsPropSupport(id + base, 0, -1, "pnlIsPropSupport(5, 0)"); }
/* pnlIsPropSupport(300, 0,
   -1, "") */
C
cat >platform/panelcaps/src/pnl_props.cpp <<'C'
int pnlIsPropSupport(int nID, int nValue, int nObject, LPCTSTR lpszPanel) { return Find(nID); }
int Supports(int property, int value = 0) { return pnlIsPropSupport(property, value, -1, ""); }
bool Flips(CDrawObj* object) { return object->IsPropSupported(pnl::kPropPageFlip, 0) == 2 && Supports(kOwn, 1) == 2; }
int Question(Prompt& prompt, Step step) { return prompt.Ask("Replace 5 objects?", 4) + g_fault.Ask(step); }
int Offered(CDrawObj& object) {
  return ObjectPropertyAnswer(object, pnl::kPropEffects) +
         PanelAnswer(GetObject(), pnl::kPropText + pnl::kActiveStateOffset, 0) + Resize(20148, 2);
}
C
printf 'TEST(Video, Text) { EXPECT_EQ(pnlIsPropSupport(4400, 0, -1, ""), 2); }\n' >designer/04-objects/tests/video_test.cpp
printf 'int main() { return pnlIsPropSupport(90853, 0, 1, ""); }\n' >tools/probe.cpp

run() {  # run <status wanted> [message wanted]
  local want=$1 text=${2:-} got=0
  "$check" "$work" >out 2>err || got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: check-panel-properties exited $got, expected $want${text:+ ($text)}"; cat out err; exit 1
  fi
  if [ -n "$text" ] && ! grep -qxF -- "$text" err; then
    echo "FAIL: expected the message: $text"; cat out err; exit 1
  fi
}

run 0
grep -qxF "2 files checked" out || { echo "FAIL: expected two product files checked"; cat out; exit 1; }

# Each bare number planted in turn: "file|line added|message".
cases=(
  "designer/04-objects/src/video.cpp|bool Anchor() { return pnlIsPropSupport(300, 0, -1, \"\") == 2; }|designer/04-objects/src/video.cpp:9: pnlIsPropSupport asked about the bare number 300"
  "designer/04-objects/src/video.cpp|int Header() { return pnlIsPropSupport( 325 ,0, 39, \"\"); }|designer/04-objects/src/video.cpp:9: pnlIsPropSupport asked about the bare number 325"
  "designer/04-objects/src/video.cpp|int Hex() { return pnlIsPropSupport(0x709, 2, -1, \"\"); }|designer/04-objects/src/video.cpp:9: pnlIsPropSupport asked about the bare number 0x709"
  "designer/04-objects/src/video.cpp|int Alone() { return pnlIsPropSupport(121); }|designer/04-objects/src/video.cpp:9: pnlIsPropSupport asked about the bare number 121"
  "convert/families/grn/grnpage.cpp|bool offset =\n    pnlIsPropSupport(\n        20006, 0, 22, \"\") == 2;|convert/families/grn/grnpage.cpp:2: pnlIsPropSupport asked about the bare number 20006"
  "designer/04-objects/src/video.cpp|bool Flip(CDrawObj* o) { return o->IsPropSupported(9, 0) == 2; }|designer/04-objects/src/video.cpp:9: IsPropSupported asked about the bare number 9"
  "designer/04-objects/src/video.cpp|int Fill(CDrawObj& o) { return ObjectPropertyAnswer(*o.Parent(), 1012, 5); }|designer/04-objects/src/video.cpp:9: ObjectPropertyAnswer asked about the bare number 1012"
  "designer/04-objects/src/video.cpp|bool Field() { return PanelAnswer(GetObject(), 1813, 0) == 2; }|designer/04-objects/src/video.cpp:9: PanelAnswer asked about the bare number 1813"
  "convert/families/grn/grnpage.cpp|bool numbered = PropertyAnswers2(20006, 22);|convert/families/grn/grnpage.cpp:1: PropertyAnswers2 asked about the bare number 20006"
  "convert/families/grn/grnpage.cpp|bool frame = Supported(0x438, 1);|convert/families/grn/grnpage.cpp:1: Supported asked about the bare number 0x438"
  "platform/panelcaps/src/pnl_props.cpp|int Colour() { return Supports(20148); }|platform/panelcaps/src/pnl_props.cpp:9: Supports asked about the bare number 20148"
  "designer/04-objects/src/video.cpp|int Level() { return Ask(2202); }|designer/04-objects/src/video.cpp:9: Ask asked about the bare number 2202"
  "designer/04-objects/src/video.cpp|auto answers = [&](int id, int value) { return pnlIsPropSupport(id + base, value, -1, \"\"); };\nint Width() { return answers(1077, 0); }|designer/04-objects/src/video.cpp:10: answers asked about the bare number 1077"
  "designer/04-objects/src/video.cpp|bool Align() { return videoOffers(4454, 2); }|designer/04-objects/src/video.cpp:9: videoOffers asked about the bare number 4454"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file added message <<<"$entry"
  touch "$file"
  cp "$file" "$file.orig"
  printf '%b\n' "$added" >>"$file"
  run 1 "$message"
  grep -qxF "1 panel property ids without a name (name them in qvpanelcaps/propertyids.h)" err ||
    { echo "FAIL: expected the closing line"; cat err; exit 1; }
  mv "$file.orig" "$file"
  [ -s "$file" ] || rm "$file"
done
run 0

echo "check-panel-properties test passed"
