#!/usr/bin/env bash
# The check of the document's pushes passes a tree whose editors tell the
# views through the document's events and fails one where a push the
# events replaced comes back, in each of its forms (a window service set
# or called, a view helper called by its name); the tests may use them.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-events
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/designer/08-document/src "$work"/designer/10-pageview/src "$work"/designer/16-windows/src "$work"/designer/16-windows/tests
echo 'void Moved(CPrjDoc& d, CDrawObj* o) { d.NotifyObjectValuesChanged(o); }' >"$work"/designer/10-pageview/src/moved.cpp
echo 'void Heard() { services.refreshJoinManager = {}; }' >"$work"/designer/16-windows/tests/old_test.cpp
bash "$check" "$work" >/dev/null || { echo "FAIL: a tree that tells through the events was refused"; exit 1; }

plant() {  # plant <file> <line> <expected text>
  printf '%s\n' "$2" >"$work/$1"
  if out=$(bash "$check" "$work"); then echo "FAIL: passed: $2"; exit 1; fi
  grep -qF -- "$3" <<<"$out" || { echo "FAIL: unexpected message for $2: $out"; exit 1; }
  rm "$work/$1"
}
plant designer/16-windows/src/grid.cpp 'void Install() { services.refreshObjectProperties = [](CDrawObj*) {}; }' \
  "designer/16-windows/src/grid.cpp:1:"
plant designer/10-pageview/src/keys.cpp 'void Keys() { RefreshObjectPosition(GetDocument(), object); }' \
  "(an object an editor moved: CPrjDoc::NotifyObjectValuesChanged (kObjectValuesChanged))"
plant designer/10-pageview/src/tool.cpp 'void Placed() { qv::views::RefreshObjectProperties(document, placed); }' \
  "designer/10-pageview/src/tool.cpp:1:"
plant designer/08-document/src/joins.cpp 'void Joins() { if (auto& r = GetContext().windows.refreshJoinManager) r(*this); }' \
  "(the joins the join manager shows: kJoinsChanged)"
plant designer/08-document/src/memory.cpp 'void Memory() { GetContext().windows.requestMemoryUpdate(*this); }' \
  "kMemoryRecountWanted"
plant designer/08-document/src/memory.cpp 'void Memory() { GetContext().windows.showProjectMemory(*this); }' \
  "kMemoryEstimateChanged"
plant designer/08-document/src/tree.cpp 'void Tree() { if (windows.selectPagesInTree) windows.selectPagesInTree(pages); }' \
  "(pages selected together in the project tree: CPrjDoc::NotifyTreeSelection (kTreeSelectionWanted))"
plant designer/08-document/src/grid.cpp 'void Grid(CProperty* root) { if (GetWindows()) GetWindows()->LoadPropertyGrid(root); }' \
  "(the tree the property grid shows: CPrjKelvo::LoadPropertyGrid (kPropertyTreeShown))"
plant designer/16-windows/src/hooks.cpp 'void Install() { EditWindowHooks([](CAppWindowHooks& hooks) { hooks.reselectTreeItem = {}; }); }' \
  "(a subpage reference selected again in the tree: CObjectProject::OnReferenceReselected (kTreeSelectionWanted))"
plant designer/16-windows/src/hooks.cpp 'void Install() { hooks.showObjectProperties = [](CObject*) { return TRUE; }; }' \
  "(the object the property views show: CObjectProject::OnObjectShown (kObjectShown))"
echo "check-events: all cases passed"
