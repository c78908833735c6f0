#!/usr/bin/env bash
# The property-number check on a small tree of its own: files that name
# their rows pass (numbers in comments and texts, counts and codes below
# 100 are no property numbers); then each way of writing a bare property
# number is planted in turn and must fail with its message.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-property-ids
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/designer/11-propgrid/src
ids=$work/designer/01-properties/include/qvproperties
mkdir -p "$src" "$ids" "$work/designer/04-objects/src" "$work/designer/14-shell/src" "$work/designer/08-document/src" \
  "$work/designer/13-objdialogs/src"
cat >"$ids/catalogueids.h" <<'H'
namespace qv::propgrid::prop {

enum Id : int {
  PageFlip = 9,
  Top = 101,
  Image = 1601,
  Dithering = 1610,
  Frame = 2309,
  SecondImage = 2801,
  ToolAppLeftJoin = 15202,
  FieldDigits = 200004,
  FieldSubpageLogic = 201011,
  FieldScrollRate = 203002,
  FieldSliderKeyClick = 205007,
};

}  // namespace qv::propgrid::prop

namespace qv::propgrid::setting {

enum Id : int {
  Width = 1610,
};

}  // namespace qv::propgrid::setting
H
cat >"$src/kindvalues.cpp" <<'C'
// Row 1601 shows the image; "1610" is a text.
void Rows(int id, int item) {
  if (id == prop::Image) SetRowVisible(prop::Dithering, item, 1, 1);
  const char* sample = "1601";
  const int hundredths = static_cast<int>(value * 100.0);
  switch (item) {
    case 2: break;
  }
  switch (id) {
    case prop::PageFlip: break;
  }
  for (int k = 0; k < 16; ++k) Fill(k, 2048);
}
C
printf 'void Apply(int rawId) { if (rawId != prop::Top) return; }\n' >"$src/applyvalues.cpp"
# The other files the check reads: a serial declaration's schema number is
# no row.
for file in checks.cpp gridcommands.cpp moderows.cpp; do : >"$src/$file"; done
printf 'IMPLEMENT_SERIAL(CScript, CDrawRect, VERSIONABLE_SCHEMA | 101)\nvoid Rows() { SetPropertyId(prop::Top); }\n' \
  >"$work/designer/04-objects/src/script.cpp"
for file in objectdefaults.cpp objectdefaults_kinds.cpp toollink_update.cpp; do : >"$work/designer/14-shell/src/$file"; done
: >"$work/designer/08-document/src/pageops_groups.cpp"
: >"$work/designer/13-objdialogs/src/percentpage.cpp"
: >"$work/designer/13-objdialogs/src/linepage.cpp"
: >"$work/designer/13-objdialogs/src/imagegraphicpage.cpp"
for file in videopages.cpp videosourcepage.cpp videographicpage.cpp animationgraphicpage.cpp multibutton.cpp \
  kindpropdlg.cpp navigationedit.cpp navprops.cpp appearancepage.cpp textstylebase.cpp graphicpage.cpp graphsize.cpp; do
  : >"$work/designer/13-objdialogs/src/$file"
done
printf 'void Store() { SetField(object, prop::FieldSubpageLogic, logic); }\n' \
  >"$work/designer/13-objdialogs/src/subpagepages.cpp"
printf 'void Store() { set(prop::FieldScrollRate, rate); }\n' >"$work/designer/13-objdialogs/src/textpage.cpp"
: >"$src/readvalues.cpp"
# A page's rows by their kind's base and setting, the definition's rows
# and the tool's own ids by their names.
printf 'void Hide(int item) { SetRowVisible(setting::PageRows + setting::Width, item, 0, 1); }\n' >"$src/pagevalues.cpp"
printf 'int Skip(int id) { if (id == prop::Frame) return 0; return 1; }\n' >"$src/gridmanager.cpp"
printf 'int* Field(int id) {\n  switch (id) {\n    case prop::ToolAppLeftJoin: return nullptr;\n  }\n  return nullptr;\n}\n' \
  >"$work/designer/14-shell/src/toollink_properties.cpp"
: >"$work/designer/14-shell/src/toollink_recordfields.cpp"
for file in toollink_records.cpp toollink_objects.cpp toollink_children.cpp; do : >"$work/designer/14-shell/src/$file"; done
: >"$work/designer/13-objdialogs/src/monodialogs.cpp"
: >"$work/designer/13-objdialogs/src/dialogfields.h"
printf 'void Load() { SetRate(DialogField(*slider, prop::FieldSliderKeyClick)); }\n' \
  >"$work/designer/13-objdialogs/src/multikinds.cpp"
# A field no row shows is named like a row.
printf 'void Load() { load(digits, prop::FieldDigits); }\n' >"$work/designer/13-objdialogs/src/typepages.cpp"

run() {  # run <status wanted> [message wanted]
  local want=$1 text=${2:-} got=0
  bash "$check" "$work" >"$work/out" 2>"$work/err" || got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: check-property-ids exited $got, expected $want${text:+ ($text)}"; cat "$work/out" "$work/err"; exit 1
  fi
  if [ -n "$text" ] && ! grep -qxF -- "$text" "$work/err"; then
    echo "FAIL: expected the message: $text"; cat "$work/out" "$work/err"; exit 1
  fi
}

run 0

# "file|text to replace|its replacement|message"
cases=(
  "kindvalues.cpp|SetRowVisible(prop::Dithering,|SetRowVisible(1610,|check-property-ids: designer/11-propgrid/src/kindvalues.cpp:3: the bare property number 1610 (a property id); its name is prop::Dithering"
  "kindvalues.cpp|Fill(k, 2048)|Fill(k, 2801)|check-property-ids: designer/11-propgrid/src/kindvalues.cpp:12: the bare property number 2801 (a property id); its name is prop::SecondImage"
  "kindvalues.cpp|SetRowVisible(prop::Dithering,|SetRowVisible(27,|check-property-ids: designer/11-propgrid/src/kindvalues.cpp:3: the bare property number 27 (the row of SetRowVisible); give it a name in the catalogue's id list"
  "kindvalues.cpp|if (id == prop::Image)|if (id == 9)|check-property-ids: designer/11-propgrid/src/kindvalues.cpp:3: the bare property number 9 (compared with an id); its name is prop::PageFlip"
  "applyvalues.cpp|rawId != prop::Top|rawId != 101|check-property-ids: designer/11-propgrid/src/applyvalues.cpp:1: the bare property number 101 (a property id); its name is prop::Top"
  "kindvalues.cpp|case prop::PageFlip:|case 9:|check-property-ids: designer/11-propgrid/src/kindvalues.cpp:10: the bare property number 9 (a case of a switch over an id); its name is prop::PageFlip"
  "designer/04-objects/src/script.cpp|SetPropertyId(prop::Top)|SetPropertyId(101)|check-property-ids: designer/04-objects/src/script.cpp:2: the bare property number 101 (a property id); its name is prop::Top"
  "pagevalues.cpp|setting::PageRows + setting::Width|21610|check-property-ids: designer/11-propgrid/src/pagevalues.cpp:1: the bare property number 21610 (the row of SetRowVisible); give it a name in the catalogue's id list"
  "gridmanager.cpp|id == prop::Frame|id == 2309|check-property-ids: designer/11-propgrid/src/gridmanager.cpp:1: the bare property number 2309 (a property id); its name is prop::Frame"
  "designer/14-shell/src/toollink_properties.cpp|case prop::ToolAppLeftJoin:|case 15202:|check-property-ids: designer/14-shell/src/toollink_properties.cpp:3: the bare property number 15202 (a property id); its name is prop::ToolAppLeftJoin"
  "designer/13-objdialogs/src/typepages.cpp|prop::FieldDigits|200004|check-property-ids: designer/13-objdialogs/src/typepages.cpp:1: the bare property number 200004 (a property id); its name is prop::FieldDigits"
  "designer/13-objdialogs/src/subpagepages.cpp|prop::FieldSubpageLogic|201011|check-property-ids: designer/13-objdialogs/src/subpagepages.cpp:1: the bare property number 201011 (a property id); its name is prop::FieldSubpageLogic"
  "designer/13-objdialogs/src/multikinds.cpp|prop::FieldSliderKeyClick|205007|check-property-ids: designer/13-objdialogs/src/multikinds.cpp:1: the bare property number 205007 (a property id); its name is prop::FieldSliderKeyClick"
  "designer/13-objdialogs/src/textpage.cpp|prop::FieldScrollRate|203002|check-property-ids: designer/13-objdialogs/src/textpage.cpp:1: the bare property number 203002 (a property id); its name is prop::FieldScrollRate"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file from to message <<<"$entry"
  case $file in */*) path=$work/$file ;; *) path=$src/$file ;; esac
  cp "$path" "$path.orig"
  FROM=$from TO=$to perl -0pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/' "$path"
  if cmp -s "$path" "$path.orig"; then echo "FAIL: the case did not change $file: $from"; exit 1; fi
  run 1 "$message"
  mv "$path.orig" "$path"
done

# A file the check does not name is read for the row operations: a bare
# row there fails, a named row and other numbers pass; its tests may.
mkdir -p "$work/designer/16-windows/src" "$work/designer/16-windows/tests"
printf 'void Items(const CProperty* root) {\n  Show(2700, root->FindPropertyByIdAndItem(prop::Frame, 0, 1));\n}\n' \
  >"$work/designer/16-windows/src/tool.cpp"
printf 'void Items(const CProperty* root) { root->FindPropertyByIdAndItem(2309, 0, 1); }\n' \
  >"$work/designer/16-windows/tests/tool_test.cpp"
run 0
sed -i 's/(prop::Frame, 0, 1)/(2309, 0, 1)/' "$work/designer/16-windows/src/tool.cpp"
run 1 "check-property-ids: designer/16-windows/src/tool.cpp:2: the bare property number 2309 (the row of FindPropertyByIdAndItem); its name is prop::Frame"
rm -r "$work/designer/16-windows"

# A file the check names that is gone fails too.
rm "$work/designer/14-shell/src/toollink_update.cpp"
run 1 "check-property-ids: designer/14-shell/src/toollink_update.cpp: missing (the check names it)"
rm "$src/applyvalues.cpp"
run 1 "check-property-ids: designer/11-propgrid/src/applyvalues.cpp: missing (the check names it)"

echo "check-property-ids test passed"
