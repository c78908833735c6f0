#!/usr/bin/env bash
# The host-hook check on a small tree of its own: every kind of interface
# (an I...Host class, a ...Hooks class, a ...Services struct of functions,
# a class the check names itself) implemented as it should be passes; then
# each silent body is planted in turn and must fail with its message.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-host-hooks
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p designer/02-lib/include/qvlib designer/02-lib/src designer/02-lib/tests designer/16-app/src
cat >designer/02-lib/include/qvlib/pagehost.h <<'H'
// What a page asks of its owner.
class IPageHost {
 public:
  virtual ~IPageHost() = default;
  virtual void ShowProperties() = 0;
  virtual int ZoomPercent() const = 0;
  virtual void Refresh() {}
  virtual CString Name() const { return CString(); }
  virtual void Missing() { Report(NotBuiltText("the missing step")); }
};
// What the drawing model asks of the program.
class CModelHooks {
 public:
  virtual bool Busy() const { return false; }
  virtual void Changed();
};
// The services a window hands the document.
struct WindowServices {
  std::function<void(int)> openPage;
  std::function<bool()> hasGrid;
  std::function<void()> showLog;
};
struct BarServices {
  std::function<void()> help;
  std::function<bool()> hasProject;
};
void SetBarServices(BarServices services);
H
cat >designer/02-lib/include/qvlib/pagewindow.h <<'H'
class CPageWindow {
 public:
  virtual ~CPageWindow() = default;
  virtual void SetViewSize(int width) = 0;
};
H
printf 'void CModelHooks::Changed() { ++changes; }\n' >designer/02-lib/src/model.cpp
# A test's silent implementations count for nothing either way.
printf 'class CTestHost : public IPageHost { void ShowProperties() override {} int ZoomPercent() const override { return 1; } };\n' \
  >designer/02-lib/tests/fake.cpp

cat >designer/16-app/src/base.h <<'H'
class CViewBase : public IPageHost {
 public:
  void Refresh() override { Repaint(true); }
};
H
cat >designer/16-app/src/view.h <<'H'
#include "base.h"
class CView : public CViewBase, public CModelHooks, public CPageWindow {
 public:
  void ShowProperties() override;
  int ZoomPercent() const override { return m_zoom; }
  CString Name() const override { return m_name; }
  bool Busy() const override { return m_busy > 0; }
  void SetViewSize(int width) override;
};
// An unrelated class with members of the same names: it neither
// implements the interface nor is checked against it.
class CUnrelated {
 public:
  void ShowProperties() {}
  int ZoomPercent() const { return 100; }
};
// Named among the allowed exceptions: its constant answers are meant.
class CJoinBoxPlace : public IPageHost {
  void ShowProperties() override {}
  int ZoomPercent() const override { return 100; }
  CString Name() const override { return "box"; }
};
H
cat >designer/16-app/src/view.cpp <<'C'
#include "view.h"
void CView::ShowProperties() {
  m_grid->Show(m_page);
}
void CView::SetViewSize(int width) { m_width = width; }
void CUnrelated::Helper() {}
C
cat >designer/16-app/src/frame.cpp <<'C'
#include "qvlib/pagehost.h"
void CFrame::Install(WindowServices& services) {
  services.openPage = [this](int page) { Open(page); };
  services.hasGrid = [this]() { return m_grid != nullptr; };
  services.showLog = std::bind(&CFrame::ShowLog, this);
  SetBarServices({[this] { Help(101); }, [this] { return m_project != nullptr; }});
}
C

# The configuration tool's automation methods: two whose constant is
# the true answer, three that do their work.
mkdir -p designer/14-shell/src designer/14-shell/include/qvshell
cat >designer/14-shell/include/qvshell/toollink.h <<'H'
class CToolLink {
 public:
  int SetButtonHasFunction() const { return m_pDocument ? 0 : -7; }
  int OpenProject(const CString& path, int flags);
};
H
cat >designer/14-shell/src/automation.cpp <<'C'
void AddMethods(std::vector<AutomationMethod>& m) {
  m.push_back(Fixed(1, "Fire", {}, 0));
  m.push_back(Empty(19, "GetLogicKey"));
  m.push_back(Link(2, "OpenProject", {Arg::Text},
                   [](CToolLink& l, const AutomationArgs& a) { return l.OpenProject(TextArg(a, 0), 0); }));
  m.push_back(Entry(59, "GetAppVersion", {}, Result::Text, [](CAutomationObject&, const AutomationArgs&, Reply& r) {
    r.result.text = CVersionInfo().GetFileVersion();
  }));
  m.push_back(Link(87, "SetButtonHasFunction", {Arg::Long},
                   [](CToolLink& l, const AutomationArgs&) { return l.SetButtonHasFunction(); }));
}
C

run() {  # run <status wanted> [message wanted]
  local want=$1 text=${2:-} got=0
  "$check" "$work" >out 2>err || got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: check-host-hooks exited $got, expected $want${text:+ ($text)}"; cat out err; exit 1
  fi
  if [ -n "$text" ] && ! grep -qF -- "$text" err; then
    echo "FAIL: expected the message: $text"; cat out err; exit 1
  fi
}
shows() {  # shows <line of the report>
  grep -qxF -- "$1" out || { echo "FAIL: the report lacks: $1"; cat out; exit 1; }
}

# Everything implemented: the check passes and says where.
run 0
shows "IPageHost::ShowProperties: CJoinBoxPlace (designer/16-app/src/view.h), CView (designer/16-app/src/view.cpp)"
shows "IPageHost::Refresh: CViewBase (designer/16-app/src/base.h)"
shows "IPageHost::Missing: reports that it is not built yet"
shows "CModelHooks::Changed: defined by CModelHooks in designer/02-lib/src/model.cpp"
shows "CPageWindow::SetViewSize: CView (designer/16-app/src/view.cpp)"
shows "WindowServices::showLog: designer/16-app/src/frame.cpp"
shows "BarServices::help: designer/16-app/src/frame.cpp"
shows "5 interfaces, 13 hooks checked"
shows "tool method Fire: constant, as meant: the tool's call that only lets its queued notices arrive: answers 0, does nothing, is not traced"
shows "tool method GetLogicKey: constant, as meant: the program keeps no logic key: the empty text"

# Each silent body planted in turn: "file|text to replace|its replacement|message".
cases=(
  "designer/16-app/src/view.cpp|m_grid->Show(m_page);||IPageHost::ShowProperties: CView (designer/16-app/src/view.cpp) does nothing or answers a constant"
  "designer/16-app/src/view.h|return m_zoom;|return 100;|IPageHost::ZoomPercent: CView (designer/16-app/src/view.h) does nothing or answers a constant"
  "designer/16-app/src/view.h|return m_name;|return CString();|IPageHost::Name: CView (designer/16-app/src/view.h) does nothing or answers a constant"
  "designer/16-app/src/view.h|return m_busy > 0;|return false;|CModelHooks::Busy: CView (designer/16-app/src/view.h) does nothing or answers a constant"
  "designer/16-app/src/base.h|Repaint(true);||IPageHost::Refresh: CViewBase (designer/16-app/src/base.h) does nothing or answers a constant"
  "designer/16-app/src/view.h|  bool Busy() const override { return m_busy > 0; }||CModelHooks::Busy: CView keeps the default, which does nothing"
  "designer/16-app/src/base.h|  void Refresh() override { Repaint(true); }||IPageHost::Refresh: CView keeps the default, which does nothing"
  "designer/16-app/src/view.cpp|{ m_width = width; }|{}|CPageWindow::SetViewSize: CView (designer/16-app/src/view.cpp) does nothing or answers a constant"
  "designer/16-app/src/view.cpp|{ m_width = width; }|{ (void)width; }|CPageWindow::SetViewSize: CView (designer/16-app/src/view.cpp) does nothing or answers a constant"
  "designer/16-app/src/view.h|return m_busy > 0;|(void)m_busy; return false;|CModelHooks::Busy: CView (designer/16-app/src/view.h) does nothing or answers a constant"
  "designer/02-lib/include/qvlib/pagehost.h|Report(NotBuiltText(\"the missing step\"));||IPageHost::Missing: CView keeps the default, which does nothing"
  "designer/16-app/src/frame.cpp|{ Open(page); }|{}|WindowServices::openPage: set only to a lambda that does nothing (designer/16-app/src/frame.cpp)"
  "designer/16-app/src/frame.cpp|{ return m_grid != nullptr; }|{ return true; }|WindowServices::hasGrid: set only to a lambda that does nothing (designer/16-app/src/frame.cpp)"
  "designer/16-app/src/frame.cpp|  services.showLog = std::bind(&CFrame::ShowLog, this);||WindowServices::showLog: set by no product code"
  "designer/16-app/src/frame.cpp|{ Help(101); }|{}|BarServices::help: set only to a lambda that does nothing (designer/16-app/src/frame.cpp)"
  "designer/16-app/src/frame.cpp|, [this] { return m_project != nullptr; }||BarServices::hasProject: set by no product code"
  "designer/14-shell/src/automation.cpp|{ return l.OpenProject(TextArg(a, 0), 0); }|{ return 0; }|tool method OpenProject: answers a constant (its work answers a constant) that TOOL_CONSTANTS does not name"
  "designer/14-shell/src/automation.cpp|r.result.text = CVersionInfo().GetFileVersion();|r.result.text = \"\";|tool method GetAppVersion: answers a constant (its work answers a constant) that TOOL_CONSTANTS does not name"
  "designer/14-shell/include/qvshell/toollink.h|{ return m_pDocument ? 0 : -7; }|{ return -7; }|tool method SetButtonHasFunction: answers a constant (CToolLink::SetButtonHasFunction answers a constant) that TOOL_CONSTANTS does not name"
  "designer/14-shell/src/automation.cpp|  m.push_back(Empty(19, \"GetLogicKey\"));|  m.push_back(Fixed(300, \"SetMood\", {Arg::Text}, 0));|tool method SetMood: answers a constant (made by Fixed) that TOOL_CONSTANTS does not name"
  "designer/14-shell/src/automation.cpp|Fixed(1, \"Fire\", {}, 0)|Link(1, \"Fire\", {}, [](CToolLink& l, const AutomationArgs&) { return l.Fire(); })|tool method Fire: named in TOOL_CONSTANTS but answers more than a constant now"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file from to message <<<"$entry"
  cp "$file" "$file.orig"
  FROM=$from TO=$to perl -0pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/' "$file"
  if cmp -s "$file" "$file.orig"; then echo "FAIL: the case did not change $file: $from"; exit 1; fi
  run 1 "$message"
  mv "$file.orig" "$file"
done

# A service set to a free function by its name: one that does something
# passes, one that does nothing (or only marks its argument unused) fails.
cp designer/16-app/src/frame.cpp frame.orig
sed -i 's/services.openPage = \[this\](int page) { Open(page); };/services.openPage = \&OpenPageOf;/' designer/16-app/src/frame.cpp
printf 'void OpenPageOf(int page) { OpenPage(page); }\n' >>designer/16-app/src/frame.cpp
run 0
sed -i 's/^void OpenPageOf(int page) { OpenPage(page); }$/void OpenPageOf(int page) { (void)page; }/' designer/16-app/src/frame.cpp
run 1 "WindowServices::openPage: set only to a function that does nothing (designer/16-app/src/frame.cpp)"
sed -i 's/\&OpenPageOf;/qv::OpenPageOf;/; s/^void OpenPageOf(int page) { (void)page; }$/namespace qv { void OpenPageOf(int) {} }/' \
  designer/16-app/src/frame.cpp
run 1 "WindowServices::openPage: set only to a function that does nothing (designer/16-app/src/frame.cpp)"
mv frame.orig designer/16-app/src/frame.cpp

# A process-wide setter that is gone fails wherever it comes back (a
# comment naming it is no call).
printf '// SetWindowServices() is gone.\nvoid Start(WindowServices s) {}\n' >designer/16-app/src/start.cpp
run 0
for gone in SetWindowServices SetPropertyDialogPresenter SetFeedbackWarningPresenter SetNavigationDialogPresenter \
  SetSubpageNavigationPresenter SetListSheetPresenter SetItemIconPresenter SetNavigationOptionsPresenter \
  SetNavigationPropsPresenter; do
  printf 'void Start(WindowServices s) { %s(s); }\n' "$gone" >designer/16-app/src/start.cpp
  run 1 "$gone: a process-wide setter in designer/16-app/src/start.cpp"
done
# The program's box reached past the object's project is gone too.
printf 'void Refuse() { qv::model::ModelMessageBox("No.", MB_OK); }\n' >designer/16-app/src/start.cpp
run 1 "ModelMessageBox: a process-wide setter in designer/16-app/src/start.cpp"
rm designer/16-app/src/start.cpp

# A free or static setter that keeps a service for the whole process fails
# in each form it takes; one that keeps a plain value, a member setter, the
# program's start-up and an allowed one pass.
message() {  # message <setter> <file> <what it stores>
  echo "$1: a process-wide setter of a service in $2 ($3); its owner (the program's, the frame's or the project's context) hands it down"
}
setters=(
  "designer/16-app/src/hostsetter.cpp|SetPageHost|stores g_host|namespace {
IPageHost* g_host = nullptr;
}
void SetPageHost(IPageHost* host) { g_host = host; }"
  "designer/16-app/src/hooksetter.cpp|CHookUser::SetHooks|stores s_hooks|class CHookUser {
 public:
  static void SetHooks(CModelHooks* hooks);
 private:
  static CModelHooks* s_hooks;
};
CModelHooks* CHookUser::s_hooks = nullptr;
void CHookUser::SetHooks(CModelHooks* hooks) { s_hooks = hooks; }"
  "designer/16-app/src/helpsetter.cpp|SetHelp|stores g_help|std::function<void(int)> g_help;
void SetHelp(std::function<void(int)> help) { g_help = std::move(help); }"
  "designer/16-app/src/sinksetter.cpp|InstallSink|stores Sink()|namespace qv {
using LineSink = std::function<void(const CString&)>;
namespace {
LineSink& Sink() {
  static LineSink sink;
  return sink;
}
}  // namespace
void InstallSink(LineSink sink) { Sink() = std::move(sink); }
}  // namespace qv"
  "designer/16-app/src/pointersetter.cpp|SetFactory|stores g_factory|using Factory = CView* (*)(int);
Factory g_factory = nullptr;
Factory SetFactory(Factory factory) { return std::exchange(g_factory, factory); }"
  "designer/16-app/src/structsetter.cpp|SetBarHooks|stores g_bar|namespace {
BarServices g_bar;
}
BarServices SetBarHooks(BarServices services) { return std::exchange(g_bar, std::move(services)); }"
  "designer/16-app/src/structaccessor.cpp|SetBarServices|stores Bar()|namespace {
qv::BarServices& Bar() {
  static qv::BarServices bar;
  return bar;
}
}  // namespace
BarServices SetBarServices(BarServices services) { return std::exchange(Bar(), std::move(services)); }"
)
for entry in "${setters[@]}"; do
  IFS="|" read -r -d "" file name stores code <<<"$entry" || true
  printf '%s\n' "$code" >"$file"
  run 1 "$(message "$name" "$file" "$stores")"
  rm "$file"
done
cat >designer/16-app/src/plainsetters.cpp <<'C'
// A plain value kept for the process, a member's own service, a setter
// that hands a service on to an object it is given.
namespace {
int g_zoom = 100;
}
void SetZoom(int zoom) { g_zoom = zoom; }
class CFrameParts {
 public:
  void SetHost(IPageHost* host) { m_host = host; }
 private:
  IPageHost* m_host = nullptr;
};
void InstallServices(WindowServices& services) { services.showLog = [] { Show(); }; }
C
mkdir -p designer/17-quorvel
printf 'IPageHost* g_start = nullptr;\nvoid SetStartHost(IPageHost* host) { g_start = host; }\n' >designer/17-quorvel/quorvel.cpp
printf 'namespace {\nIPageHost* g_host = nullptr;\n}\nvoid SetPlacementStore(IPageHost* host) { g_host = host; }\n' \
  >designer/16-app/src/allowed.cpp
run 0
rm -r designer/16-app/src/plainsetters.cpp designer/16-app/src/allowed.cpp designer/17-quorvel

# The process's program is reached only where it is meant: a product file
# that reaches it fails, a comment naming it, a test and the start-up pass;
# a file counted among those left may reach it no more often than counted,
# nor less (its count is lowered then).
# The counted file is the first the check counts, or, once the tree counts
# none, one the test counts in a copy of the check (the counts go down as
# uses move to a context: one use is enough for the three cases, an
# alternative spelling, one too many and one too few).
counted=$(python3 - "$check" <<'PY'
import re
import sys
text = open(sys.argv[1]).read()
left = text[text.index("PROGRAM_LEFT = {"):]
for path, count in re.findall(r'^    "([^"]+)": \((\d+),', left, re.M):
    if int(count) >= 1:
        print(path, count)
        break
PY
)
read -r left_file left_count <<<"$counted"
tree_check=$check
if [ -z "${left_file:-}" ]; then
  left_file=designer/03-left/src/left.cpp
  left_count=2
  check=$work/check-counting
  sed 's|^PROGRAM_LEFT = {$|PROGRAM_LEFT = {\n    "'"$left_file"'": ('"$left_count"', "counted by the test"),|' \
    "$tree_check" >"$check"
  grep -q "counted by the test" "$check" || { echo "no file counted in a copy of PROGRAM_LEFT" >&2; exit 1; }
  chmod +x "$check"
fi
mkdir -p designer/17-quorvel "$(dirname "$left_file")"
printf '// GetQuorvelApp() is the start-up'"'"'s.\nvoid Start() {}\n' >designer/16-app/src/program.cpp
printf 'void Use() { GetQuorvelApp().IsWizardMode(); }\n' >designer/02-lib/tests/program_test.cpp
printf 'int main() { return GetQuorvelApp().Run(); }\n' >designer/17-quorvel/quorvel.cpp
run 0
printf 'void Save() { WriteProfile(GetQuorvelApp().GetIniFilePath()); }\n' >designer/16-app/src/program.cpp
run 1 "GetQuorvelApp: the process's program reached in designer/16-app/src/program.cpp (1 times); reach it through the project's context"
rm designer/16-app/src/program.cpp
uses() {  # uses <count> [spelling of the call]: that many calls, one a line
  for ((i = 0; i < $1; ++i)); do printf 'void F%d() { %s.A(); }\n' "$i" "${2:-GetQuorvelApp()}"; done
}
{ uses $((left_count - 1)); uses 1 'GetQuorvelApp ( )'; } >"$left_file"
run 0
uses $((left_count + 1)) >"$left_file"
run 1 "GetQuorvelApp: the process's program reached in $left_file $((left_count + 1)) times, $left_count let pass"
uses $((left_count - 1)) >"$left_file"
run 1 "GetQuorvelApp: $left_file reaches the process's program $((left_count - 1)) times, fewer than the $left_count let pass: lower the count"
rm -r "$(echo "$left_file" | cut -d/ -f1-2)" designer/17-quorvel designer/02-lib/tests/program_test.cpp
[ "$check" = "$tree_check" ] || rm "$check"
check=$tree_check

# The document, shell and window libraries keep no state for the whole
# process: a file's variable, a static data member's definition and a
# function's static local fail; constants, declarations, a function's
# plain locals, the models of the every-dialog test and the same lines in a
# test or another library pass.
mkdir -p designer/14-shell/src designer/14-shell/tests designer/16-windows/src designer/05-themes/src
cat >designer/14-shell/src/walk.cpp <<'C'
#include "walk.h"
namespace qv::automation {
namespace {
constexpr int kFirst = 1;
const char* const kName = "walk";
static const CString kEmpty;
int Count(const CObList& list);
extern int g_elsewhere;
}  // namespace
struct Step {
  int next = 0;
  static constexpr int kLast = 9;
};
CString CToolLink::Walk(BOOL first) {
  int index = first ? 0 : m_index;
  std::vector<int> seen{1, 2};
  auto take = [&](int at) { return at + index; };
  for (int i = 0; i < 3; ++i) { static_assert(sizeof(int) == 4); }
  return Decimal(take(seen.size()));
}
}  // namespace qv::automation
C
printf 'std::vector<wxDialog*> MakeWalkDialogs(wxWindow* p) {\n  static CWalkModel model;\n  return {new CWalkDlg(p, model)};\n}\n' \
  >designer/16-windows/src/walkdialogs.cpp
printf 'namespace {\nint g_walkIndex = 0;\n}\n' >designer/14-shell/tests/walk_test.cpp
mkdir -p designer/04-objects/src
printf 'namespace {\nint g_walkIndex = 0;\n}\n' >designer/04-objects/src/walk.cpp
run 0
for planted in 'namespace {\nint g_walkIndex = 0;\n}' 'static CString g_lastPanel;' \
  'std::map<const CPrjDoc*, int> g_walks{};' 'int CToolLink::s_walks = 0;' \
  'CString& LastPanel() {\n  static CString panel;\n  return panel;\n}' \
  'void Walk() {\n  if (ready) {\n    static std::vector<int> seen;\n    seen.push_back(1);\n  }\n}'; do
  printf "$planted\n" >designer/14-shell/src/walkstate.cpp
  name=$(printf "$planted\n" | grep -o 'g_walkIndex\|g_lastPanel\|g_walks\|CToolLink::s_walks\|panel;\|seen;' | head -1 | tr -d ';')
  run 1 "state: designer/14-shell/src/walkstate.cpp:"
  run 1 ": $name is kept for the whole process; hold it in the project, frame or walk it belongs to"
done
rm designer/14-shell/src/walkstate.cpp
# The themes keep no library folder or graphic pool for the whole process:
# each is its program's.
for planted in 'CString& ThemeFolder() {\n  static CString folder;\n  return folder;\n}' \
  'CThemeResPool& GetThemeGraphicPool() {\n  static CThemeResPool pool;\n  return pool;\n}' \
  'namespace {\nstd::optional<CString> g_committedFolder;\n}'; do
  printf "$planted\n" >designer/05-themes/src/themeapp.cpp
  name=$(printf "$planted\n" | grep -o 'folder;\|pool;\|g_committedFolder' | head -1 | tr -d ';')
  run 1 "state: designer/05-themes/src/themeapp.cpp:"
  run 1 ": $name is kept for the whole process; hold it in the project, frame or walk it belongs to"
done
rm designer/05-themes/src/themeapp.cpp
# In the other libraries of the design program a function's static map or
# set that is not const fails (what a program remembers per dialog class,
# per project); its other statics, a const table and a test's pass.
mkdir -p designer/04-objects/src designer/04-objects/tests
cat >designer/04-objects/src/positions.cpp <<'C'
namespace {
int g_opened = 0;
}
int& Opened() {
  static int opened = 0;
  return opened;
}
const std::map<int, int>& Titles() {
  static const std::map<int, int> titles{{1, 2}};
  return titles;
}
C
printf 'Positions& At(int id) {\n  static std::map<int, Positions> positions;\n  return positions[id];\n}\n' \
  >designer/04-objects/tests/positions_test.cpp
run 0
for planted in 'Positions& At(int id) {\n  static std::map<int, Positions> positions;\n  return positions[id];\n}' \
  'void Seen(const CDrawObj* o) {\n  static std::unordered_set<const CDrawObj*> seen;\n  seen.insert(o);\n}'; do
  printf "$planted\n" >designer/04-objects/src/positionstate.cpp
  name=$(printf "$planted\n" | grep -o 'positions;\|seen;' | head -1 | tr -d ';')
  run 1 "state: designer/04-objects/src/positionstate.cpp:2: $name is kept for the whole process"
done
rm -r designer/14-shell designer/16-windows designer/05-themes designer/04-objects

# A library that keeps the switches of its operations for the whole
# process fails: a function handing out a mutable reference to a static
# structure of data members, a flag among them (free, in a namespace, a
# class's static). A const one, a structure with member functions (a pool),
# one without a flag, a test's, the start-up's and one counted among those
# left pass; one counted there that is gone fails.
switches_message() {  # switches_message <function> <structure> <file>
  echo "$1: a process-wide structure of switches ($2) in $3; what an operation is doing is that operation's own"
}
cat >designer/02-lib/include/qvlib/switches.h <<'H'
// What the operations raise while they run.
struct OperationSwitches {
  CTheme* loading = nullptr;
  CString panelType;
  BOOL applying = FALSE;  // while a theme is applied
  bool saving{false};
};
OperationSwitches& Switches();
H
plants=(
  "designer/02-lib/src/switches.cpp|Switches|OperationSwitches& Switches() {
  static OperationSwitches switches;
  return switches;
}"
  "designer/02-lib/src/nsswitches.cpp|qv::lib::Switches|namespace qv::lib {
}
qv::OperationSwitches& qv::lib::Switches() {
  static qv::OperationSwitches switches{};
  return switches;
}"
  "designer/16-app/src/classswitches.cpp|CLibrary::Flags|OperationSwitches& CLibrary::Flags() {
  static OperationSwitches flags;
  return flags;
}"
)
for entry in "${plants[@]}"; do
  IFS="|" read -r -d "" file name code <<<"$entry" || true
  printf '%s\n' "$code" >"$file"
  run 1 "$(switches_message "$name" OperationSwitches "$file")"
  rm "$file"
done
cat >designer/16-app/src/notswitches.cpp <<'C'
// Read only; a pool with its operations; a structure without a flag.
const OperationSwitches& Defaults() {
  static const OperationSwitches defaults;
  return defaults;
}
class CPool {
 public:
  void Add(int graphic);
  BOOL shared = FALSE;
};
CPool& Pool() {
  static CPool pool;
  return pool;
}
struct CopyPlace {
  CString panel;
  int rows = 0;
};
CopyPlace& Place() {
  static CopyPlace place;
  return place;
}
C
printf 'OperationSwitches& Switches() {\n  static OperationSwitches s;\n  return s;\n}\n' >designer/02-lib/tests/switches_test.cpp
mkdir -p designer/17-quorvel designer/05-themes/src platform/ui/src
printf 'OperationSwitches& Switches() {\n  static OperationSwitches s;\n  return s;\n}\n' >designer/17-quorvel/quorvel.cpp
printf 'struct WaitCursorHooks {\n  std::function<void(bool)> show;\n};\nWaitCursorHooks& Hooks() {\n  static WaitCursorHooks hooks;\n  return hooks;\n}\n' \
  >platform/ui/src/cursor.cpp
# The tree counts none left: a copy of the check counts this one.
tree_check=$check
check=$work/check-switches
sed 's|^SWITCHES_LEFT = {$|SWITCHES_LEFT = {\n    "platform/ui/src/cursor.cpp:Hooks": "counted by the test",|' "$tree_check" >"$check"
grep -q "counted by the test" "$check" || { echo "no structure counted in a copy of SWITCHES_LEFT" >&2; exit 1; }
chmod +x "$check"
run 0
shows "Hooks: a static WaitCursorHooks in platform/ui/src/cursor.cpp left (counted by the test)"
printf 'void SetWaitCursorHooks(WaitCursorHooks hooks);\n' >platform/ui/src/cursor.cpp
run 1 "platform/ui/src/cursor.cpp:Hooks: no longer hands out a structure of switches: take it out of SWITCHES_LEFT"
rm platform/ui/src/cursor.cpp "$check"
check=$tree_check
# The theme library folder is its program's: a structure of it kept for the
# whole process fails, as a switch structure and as the themes' state.
printf 'namespace {\nstruct PathState {\n  CString folder;\n  BOOL temporary = FALSE;\n};\nPathState& Path() {\n  static PathState state;\n  return state;\n}\n}  // namespace\n' \
  >designer/05-themes/src/themeapp.cpp
run 1 "$(switches_message Path PathState designer/05-themes/src/themeapp.cpp)"
run 1 "state: designer/05-themes/src/themeapp.cpp:7: state is kept for the whole process"
rm -r designer/16-app/src/notswitches.cpp designer/02-lib/tests/switches_test.cpp designer/17-quorvel designer/05-themes \
  designer/02-lib/include/qvlib/switches.h platform/ui
run 0

# A structure of services (std::function members) handed out the same way
# fails too: free, nested in a class and handed out by its static member.
# A structure of services with a member function, a const one and a
# test's pass.
services_message() {  # services_message <function> <structure> <file>
  echo "$1: a process-wide structure of services ($2) in $3; the services are handed down by their owner"
}
cat >designer/02-lib/include/qvlib/dialogs.h <<'H'
// The dialogs of the manager's questions.
class CManager {
 public:
  struct Dialogs {
    // The name dialog: FALSE for Cancel.
    std::function<BOOL(CTheme&, const CString&, CString&)> name;
    std::function<void(CManager&, const std::map<int, std::pair<int, int>>&)> convert;
  };
  static Dialogs& GetDialogs();
};
struct AskDialogs {
  std::function<int(const CString& text, UINT style)> ask;
  int asked = 0;
};
struct PoolCalls {
  std::function<void()> flush;
  void Flush() const;
};
H
plants=(
  "designer/02-lib/src/managerdialogs.cpp|CManager::GetDialogs|Dialogs|CManager::Dialogs& CManager::GetDialogs() {
  static Dialogs dialogs;
  return dialogs;
}"
  "designer/16-app/src/ask.cpp|Ask|AskDialogs|namespace {
AskDialogs& Ask() {
  static AskDialogs services{};
  return services;
}
}  // namespace"
)
for entry in "${plants[@]}"; do
  IFS="|" read -r -d "" file name structure code <<<"$entry" || true
  printf '%s\n' "$code" >"$file"
  run 1 "$(services_message "$name" "$structure" "$file")"
  rm "$file"
done
cat >designer/16-app/src/notservices.cpp <<'C'
PoolCalls& Pool() {
  static PoolCalls pool;
  return pool;
}
const AskDialogs& Asking() {
  static const AskDialogs asking;
  return asking;
}
C
printf 'AskDialogs& Ask() {\n  static AskDialogs s;\n  return s;\n}\n' >designer/02-lib/tests/ask_test.cpp
run 0
rm designer/16-app/src/notservices.cpp designer/02-lib/tests/ask_test.cpp
run 0

# A pointer to a structure of services kept for the whole process fails: a
# function handing out a mutable reference to its static pointer, and a
# scope object swapping such a pointer (one handed out so, a static member
# or a namespace's) through std::exchange. An object's own pointer swapped
# so, a read-only one and a test's pass.
cat >designer/02-lib/src/rundialogs.cpp <<'C'
namespace {
const AskDialogs*& RunDialogs() {
  static const AskDialogs* dialogs = nullptr;
  return dialogs;
}
}  // namespace
AskScope::AskScope(const AskDialogs* dialogs) : m_previous(std::exchange(RunDialogs(), dialogs)) {}
AskScope::~AskScope() { RunDialogs() = m_previous; }
C
run 1 "RunDialogs: a process-wide pointer to a structure of services (AskDialogs) in designer/02-lib/src/rundialogs.cpp, handed out to be set"
grep -qF "designer/02-lib/src/rundialogs.cpp:7: swaps the process-wide pointer RunDialogs() through std::exchange" err ||
  { echo "FAIL: the swap through std::exchange is not named"; cat err; exit 1; }
rm designer/02-lib/src/rundialogs.cpp
for kept in "const AskDialogs* CAskRun::s_current = nullptr;|s_current" "static AskDialogs* g_current;|g_current"; do
  IFS="|" read -r declaration name <<<"$kept"
  printf '%s\nCAskRun::CAskRun(const AskDialogs* dialogs) : m_previous(std::exchange(%s, dialogs)) {}\n' \
    "$declaration" "$name" >designer/02-lib/src/askrun.cpp
  run 1 "designer/02-lib/src/askrun.cpp:2: swaps the process-wide pointer $name through std::exchange"
done
rm designer/02-lib/src/askrun.cpp
cat >designer/16-app/src/asklend.cpp <<'C'
class CAskLoan {
  const AskDialogs* m_dialogs = nullptr;
};
CAskLoan::CAskLoan(CObj& object, const AskDialogs* dialogs) : m_previous(std::exchange(object.m_dialogs, dialogs)) {}
const AskDialogs* const& Lent() {
  static const AskDialogs* const lent = nullptr;
  return lent;
}
C
printf 'const AskDialogs*& RunDialogs() {\n  static const AskDialogs* d = nullptr;\n  return d;\n}\n' >designer/02-lib/tests/run_test.cpp
run 0
rm designer/16-app/src/asklend.cpp designer/02-lib/tests/run_test.cpp designer/02-lib/include/qvlib/dialogs.h
run 0

# A pure member that only a test implements has no implementation.
cat >designer/02-lib/include/qvlib/tooltarget.h <<'H'
class IToolTarget {
 public:
  virtual void Take(int value) = 0;
};
H
run 1 "IToolTarget::Take: NO implementation in the product code"
# A member of the same name in a class that is no IToolTarget is none either.
printf 'class COther { void Take(int value) { m_value = value; } };\n' >designer/16-app/src/other.cpp
run 1 "IToolTarget::Take: NO implementation in the product code"
printf 'class CTool : public IToolTarget { void Take(int value) override { m_value = value; } };\n' >designer/16-app/src/tool.cpp
run 0
shows "IToolTarget::Take: CTool (designer/16-app/src/tool.cpp)"

echo "check-host-hooks test passed"
