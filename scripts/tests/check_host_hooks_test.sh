#!/usr/bin/env bash
# The host-hook check passes hooks that are overridden in product code, that
# the model defines itself, or whose default reports that it is not built;
# it fails a hook whose default silently does nothing and that nothing
# overrides, and an override that only a test makes does not count.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-host-hooks
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

include=designer/02-model/include/qvmodel
mkdir -p "$include" designer/02-model/src designer/08-document/src designer/08-document/tests
cat >"$include/modelhost.h" <<'H'
class CModelHost {
 public:
  virtual void Shown() {}
  virtual int Counted(int kind) const;
  virtual void Missing() { ReportNotBuilt(NotBuiltText("the missing part")); }
};
H
cat >"$include/objecthost.h" <<'H'
class CObjectPage {
 public:
  virtual int Pages() const { return 0; }
  virtual void Pure(int value) = 0;
};
H
printf 'int CModelHost::Counted(int kind) const { return kind; }\n' >designer/02-model/src/modelhost.cpp
cat >designer/08-document/src/host.cpp <<'C'
class CHost : public CModelHost, public CObjectPage {
  void Shown() override {}
  int Pages() const
      override { return 1; }
};
C
printf 'class CTestPage : public CObjectPage { void Pure(int) override {} };\n' >designer/08-document/tests/page.cpp

expect() {  # expect <status> <text or "">
  local want=$1 text=$2 got=0
  "$check" "$work" >out 2>err || got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: check-host-hooks exited $got, expected $want"; cat out err; exit 1
  fi
  if [ -n "$text" ] && ! grep -qF "$text" out err; then
    echo "FAIL: expected the message: $text"; cat out err; exit 1
  fi
}

# The pure hook is overridden only by a test: that is no implementation.
expect 1 "CObjectPage::Pure: NO OVERRIDE"
grep -qF "CModelHost::Shown: designer/08-document/src/host.cpp" out || { echo "FAIL: Shown not found"; cat out; exit 1; }
grep -qF "CModelHost::Counted: defined by the model" out || { echo "FAIL: Counted not found"; cat out; exit 1; }
grep -qF "CModelHost::Missing: reports that it is not built yet" out || { echo "FAIL: Missing"; cat out; exit 1; }
grep -qF "CObjectPage::Pages: designer/08-document/src/host.cpp" out || { echo "FAIL: Pages"; cat out; exit 1; }

# Product code overrides it: every hook has its implementation.
printf 'class CPage : public CObjectPage { void Pure(int value) override; };\n' >designer/08-document/src/page.cpp
expect 0 "5 hooks checked"
echo "check-host-hooks test passed"
