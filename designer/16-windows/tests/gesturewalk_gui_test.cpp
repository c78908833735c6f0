// A walk of a designer's gestures through the design program, from a seed:
// the program opened on a state (no project, the room demo, a new project
// of the PC runtime, two projects of different panels, a rich project),
// then menu entries clicked with the mouse through the menu bar (every
// enabled entry of every menu at least once), tool-bar buttons, drawing on
// the page, clicks and drags there, keys, tab and tree clicks, and each
// dialog that comes answered as a person answers it. After every gesture
// the walk checks that the program still runs, that no sanitizer spoke and
// that the open projects hold together: every object on one page, the
// undo steps naming objects that are alive, the property grid showing
// something of the active project or nothing.
//
// A walk is written as the list of its gestures, one a line on the case's
// output as it goes; a failure (and a crash, from the sanitizer's last
// word) prints the seed and the whole list, which replay it:
//   QV_WALK_STATE=demo QV_WALK_SEED=7 [QV_WALK_LENGTH=300]   a seed's walk
//   QV_WALK_STATE=demo QV_WALK_GESTURES='menu File > Close ; ...'   a list
// run with --gtest_filter=GestureWalk.ReplaysTheWalkTheEnvironmentNames
// (scripts/walk-gestures runs long walks of many seeds so); QV_WALK_AVOID
// names menu entries the walk leaves alone (a fault known and being mended).
#include <signal.h>
#include <unistd.h>
#include <wx/aui/auibar.h>
#include <wx/gauge.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qvdemoproject/demoproject.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvpropgrid/gridmanager.h"
#include "qvundo/actionhistory.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/projectdialogs.h"
#include "menubar_user.h"
#if QV_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

// ---- What a crash leaves behind -----------------------------------------------------------

// The replay of the walk under way, kept whole after each gesture: a crash
// prints it as its last word (the sanitizer's report comes first).
std::string& ReplayText() {
  static std::string text;
  return text;
}
void WriteReplay() {
  const std::string& text = ReplayText();
  if (text.empty()) return;
  const char* head = "\nThe gesture walk stopped here. It replays with:\n";
  (void)!::write(2, head, std::strlen(head));
  (void)!::write(2, text.data(), text.size());
  (void)!::write(2, "\n", 1);
}
// The sanitizer reports the walk has seen (each ends in its summary line).
int& SanitizerReports() {
  static int reports = 0;
  return reports;
}
#if !QV_ADDRESS_SANITIZER
// Without the sanitizers a crash is a signal: the replay goes out before
// the signal takes the process.
void OnCrash(int signal) {
  WriteReplay();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}
#endif
void ListenForTheEnd() {
  static const bool listening = [] {
#if QV_ADDRESS_SANITIZER
    __sanitizer_set_death_callback(WriteReplay);
#else
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(signal, OnCrash);
#endif
    return true;
  }();
  (void)listening;
}

}  // namespace

#if QV_ADDRESS_SANITIZER
// Each report of the sanitizers ends in its summary line: counted, so that
// a report that lets the program go on (a check that does not halt) fails
// the walk all the same.
extern "C" void __sanitizer_report_error_summary(const char* summary) {
  ++SanitizerReports();
  std::fprintf(stderr, "%s\n", summary);
}
#endif

namespace {

// ---- The seed's dice ------------------------------------------------------------------------

// A small generator whose numbers are the same on every machine and
// library (splitmix64).
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1 (0 for n of 0).
  int Under(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Under(100) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& from) {
    return from[static_cast<size_t>(Under(static_cast<int>(from.size())))];
  }

 private:
  std::uint64_t m_state;
};

// The states a walk starts from.
const std::vector<std::string>& WalkStates() {
  static const std::vector<std::string> states = {"none", "demo", "velkor", "two", "rich"};
  return states;
}

// The entries the walk's gestures never choose, and why: Run As and the
// project bar's Run Project start the runtime, a program of its own (Run
// As... is chosen: its dialog is always cancelled); Exit ends the program,
// and is each walk's last gesture.
bool IsNeverChosen(UINT id) { return id == cmd::kRunAs || id == cmd::kExit; }

// The keys a walk presses.
struct WalkKey {
  const char* name;
  int key;
  int modifiers;
};
const std::vector<WalkKey>& WalkKeys() {
  static const std::vector<WalkKey> keys = {
      {"Ctrl+Z", 'Z', wxMOD_CONTROL}, {"Ctrl+Y", 'Y', wxMOD_CONTROL},         {"Ctrl+C", 'C', wxMOD_CONTROL},
      {"Ctrl+V", 'V', wxMOD_CONTROL}, {"Ctrl+X", 'X', wxMOD_CONTROL},         {"Delete", WXK_DELETE, wxMOD_NONE},
      {"Left", WXK_LEFT, wxMOD_NONE}, {"Right", WXK_RIGHT, wxMOD_NONE},       {"Up", WXK_UP, wxMOD_NONE},
      {"Down", WXK_DOWN, wxMOD_NONE}, {"Escape", WXK_ESCAPE, wxMOD_NONE},     {"F12", WXK_F12, wxMOD_NONE},
      {"Ctrl+A", 'A', wxMOD_CONTROL}, {"Shift+Right", WXK_RIGHT, wxMOD_SHIFT}};
  return keys;
}

// The panel types a new project of the walk takes.
const std::vector<std::string>& WalkPanels() {
  static const std::vector<std::string> panels = {"VELKOR", "QLT-5000", "ZDLX-5", "QV-3500", "PELIX-UI"};
  return panels;
}

std::vector<std::string> SplitGestures(const std::string& text) {
  std::vector<std::string> gestures;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(" ; ", start);
    if (end == std::string::npos) end = text.size();
    std::string one = text.substr(start, end - start);
    while (!one.empty() && one.front() == ' ') one.erase(0, 1);
    while (!one.empty() && one.back() == ' ') one.pop_back();
    if (!one.empty()) gestures.push_back(one);
    start = end + 3;
  }
  return gestures;
}

// "x,y" as a point.
CPoint ParsePoint(const std::string& text) {
  int x = 0, y = 0;
  std::sscanf(text.c_str(), "%d,%d", &x, &y);
  return CPoint(x, y);
}

class GestureWalk : public RichPageUserTest {
 protected:
  void SetUp() override {
    RichPageUserTest::SetUp();
    ListenForTheEnd();
    // The report of File > Generate Project Document shows its text (the
    // browser engine's threads would stop the leak check, see
    // UseTheBrowser).
    ::setenv("QV_REPORT_VIEWER_TEXT", "1", 1);
    fs::create_directories(File("walk"));
    // Files the walk gives the file dialogs that open one.
    const std::vector<BYTE> picture = qv::demo::MakeDemoBitmap(32, 24, 3);
    std::ofstream(File("walk/Picture.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
    const std::vector<BYTE> wave = qv::demo::MakeDemoWave();
    std::ofstream(File("walk/Chime.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
    m_boxes = qvui::InstallWxMessageBoxes(nullptr);
  }
  void TearDown() override {
    m_answerer.reset();
    qv::ui::SetMessageBoxPresenter(m_boxes);
    ReplayText().clear();
    ::unsetenv("QV_REPORT_VIEWER_TEXT");
    RichPageUserTest::TearDown();
  }

  // ---- The walk -----------------------------------------------------------------------------

  // Walks from the state: `length` gestures drawn from the seed (or the
  // gestures given), then, for a walk drawn from a seed, every enabled
  // menu entry not chosen yet, and File > Exit.
  void Walk(const std::string& state, std::uint64_t seed, int length, const std::vector<std::string>& given = {}) {
    m_state = state;
    m_seed = seed;
    m_dice = std::make_unique<Dice>(seed);
    m_answerDice = std::make_unique<Dice>(seed ^ 0xA5A5A5A5A5A5A5A5ull);
    m_given = given;
    // Entries a developer keeps the walk away from (a fault known and
    // being mended), "File > Close ; Window > Close All".
    if (const char* avoided = std::getenv("QV_WALK_AVOID")) m_avoided = SplitGestures(avoided);
    m_replaying = !given.empty();
    m_answerer = std::make_unique<Answerer>(*this);
    ASSERT_NO_FATAL_FAILURE(OpenState(state));
    // The state's own gestures (a new project's) are not the walk's.
    m_log.clear();
    const auto start = std::chrono::steady_clock::now();
    if (m_replaying) {
      for (m_next = 0; m_next < m_given.size() && !Stopped(); ++m_next)
        if (m_given[m_next].rfind("answer ", 0) != 0) Do(m_given[m_next]);
    } else {
      for (int i = 0; i < length && !Stopped(); ++i) Do(NextGesture());
      // Every enabled entry of every menu, once at least.
      for (int more = 0; more < 400 && !Stopped(); ++more) {
        const std::optional<std::string> entry = UnchosenEntry(false);
        if (!entry) break;
        Do("menu " + *entry);
      }
      if (!Stopped()) Do("menu " + ExitEntry());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "walk %s seed %" PRIu64 ": %zu gestures in %.0f s\n", state.c_str(), seed, m_log.size(),
                 seconds);
    if (HasFailure() && !m_reported) Report("the walk failed");
  }
  bool Stopped() const { return HasFailure() || m_reported || !frame; }

  // Performs a gesture and checks the program after it.
  void Do(const std::string& gesture) {
    Record(gesture);
    Perform(gesture);
    Settle();
    const std::vector<std::string> faults = Faults();
    if (!faults.empty()) {
      std::string all;
      for (const std::string& fault : faults) all += "  " + fault + "\n";
      ADD_FAILURE() << "after gesture " << m_log.size() << " (" << gesture << "):\n" << all;
      Report("a fault after gesture " + std::to_string(m_log.size()));
    } else if (HasFailure()) {
      Report("a failure at gesture " + std::to_string(m_log.size()));
    }
  }
  void Record(const std::string& gesture) {
    m_log.push_back(gesture);
    std::fprintf(stderr, "walk %zu: %s\n", m_log.size(), gesture.c_str());
    std::string& replay = ReplayText();
    replay = "QV_WALK_STATE=" + m_state + " QV_WALK_SEED=" + std::to_string(m_seed) + " QV_WALK_GESTURES='";
    for (size_t i = 0; i < m_log.size(); ++i) replay += (i ? " ; " : "") + m_log[i];
    replay += "'";
  }
  void Report(const std::string& why) {
    m_reported = true;
    ADD_FAILURE() << why << "; the walk replays with:\n" << ReplayText();
  }

  // ---- The states ---------------------------------------------------------------------------

  void OpenState(const std::string& state) {
    MakeFrame();
    SizeFrame(1280, 960);
    frame->Raise();
    ASSERT_TRUE(WaitUntil([&] { return frame->IsActive(); }));
    // Exit takes the frame away: the case's end closes nothing twice.
    frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
      event.Skip();
      if (event.GetEventObject() == frame) frame = nullptr;
    });
    frame->ShowPane("PropertyGrid", true);
    GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
    if (state == "none") return;
    if (state == "demo" || state == "two")
      ASSERT_TRUE(MakeAndOpen("projects/demo.qvp", qv::demo::kDemoPanelType,
                              [](CPrjDoc& made) { qv::demo::BuildRoomControlDemo(made); }));
    if (state == "two")
      ASSERT_TRUE(MakeAndOpen("projects/remote.qvp", "ZDLX-5", [](CPrjDoc& made) {
        CPrjItem* main = made.CreatePageItem("Main", FALSE);
        CQWNObjectFactory factory;
        main->GetObjectList()->AddTail(factory.NewObject(11, TRUE, 4, 4, 80, 20));
        main->GetObjectList()->AddTail(factory.NewObject(13, TRUE, 4, 24, 80, 40));
        made.SetFirstPage("Main", FALSE);
      }));
    if (state == "rich") {
      shell->LoadControlLibrary();
      ASSERT_TRUE(MakeAndOpen("projects/lobby.qvp", nullptr, [](CPrjDoc&) {}));
    }
    if (state == "velkor") {
      // File > New Project... as the first gestures: a VELKOR project.
      m_setUpAnswers = {"answer " + std::string(qv::windows::CNewProjectModel::kTitle) + " = OK VELKOR"};
      Do("menu " + EntryText(cmd::kNew));
      m_setUpAnswers.clear();
      ASSERT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
    }
    if (state != "velkor") ASSERT_NE(WaitForActivePageView(), nullptr);
    ASSERT_FALSE(HasFailure());
  }
  // A project of the panel made, filled, saved under the test's folder and
  // opened in the program (a null panel: the rich project).
  bool MakeAndOpen(const char* name, const char* panel, const std::function<void(CPrjDoc&)>& fill) {
    const CString path = Path(name);
    fs::create_directories(fs::path(File(name)).parent_path());
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    if (panel ? !made->NewProjectOfType(path, panel) : !MakeRichProject(*made, path)) return false;
    fill(*made);
    if (!made->OnSaveDocument(path)) return false;
    DropProject(made);
    return shell->OpenProjectFile(path) == CQuorvelShell::kOpened;
  }

  // ---- Drawing the gestures from the dice ----------------------------------------------------

  std::string NextGesture() {
    Dice& dice = *m_dice;
    qv::windows::CPageViewWindow* view = frame->ActivePageView();
    const int roll = dice.Under(100);
    if (roll < 34 || !view) {
      if (roll >= 34 && dice.Chance(30)) return ToolGesture();
      if (roll >= 34 && dice.Chance(30)) return TabOrTreeGesture();
      const std::optional<std::string> entry = UnchosenEntry(true);
      return "menu " + (entry ? *entry : ExitEntry());
    }
    if (roll < 46) return ToolGesture();
    if (roll < 56) {
      // A drawing tool, then a drag on the page.
      const std::vector<std::string> tools = EnabledTools("DrawingTools");
      if (!tools.empty() && m_pendingDrag.empty()) {
        m_pendingDrag = "drag " + PagePoint() + " " + PagePoint();
        return dice.Pick(tools);
      }
    }
    if (!m_pendingDrag.empty()) {
      std::string drag;
      drag.swap(m_pendingDrag);
      return drag;
    }
    if (roll < 66) return (dice.Chance(80) ? "click " : "dclick ") + ObjectOrPagePoint();
    if (roll < 74) return "drag " + ObjectOrPagePoint() + " " + PagePoint();
    if (roll < 90) return std::string("key ") + dice.Pick(WalkKeys()).name;
    return TabOrTreeGesture();
  }
  // A menu entry enabled now: one not chosen yet in this walk when there
  // is one (`anyAtTimes`: now and then any enabled entry).
  std::optional<std::string> UnchosenEntry(bool anyAtTimes) {
    wxMenuBar& bar = *frame->GetMenuBar();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    for (size_t i = 0; i < bar.GetMenuCount(); ++i) bar.GetMenu(i)->UpdateUI();
    std::vector<std::string> fresh, all;
    for (const MenuPath& path : MenuBarEntries(bar)) {
      if (!IsEnabledNow(path) || IsNeverChosen(qv::windows::FromWxId(path.items.back()->GetId()))) continue;
      const std::string text = EntryName(bar, path);
      if (std::find(m_avoided.begin(), m_avoided.end(), text) != m_avoided.end()) continue;
      all.push_back(text);
      if (!m_chosen.count(text)) fresh.push_back(text);
    }
    if (!fresh.empty() && !(anyAtTimes && m_dice->Chance(20))) return m_dice->Pick(fresh);
    if (anyAtTimes && !all.empty()) return m_dice->Pick(all);
    return std::nullopt;
  }
  // The entry's labels; a recent project's entry by its number (its label
  // names the case's own folder).
  static std::string EntryName(wxMenuBar& bar, const MenuPath& path) {
    const UINT id = qv::windows::FromWxId(path.items.back()->GetId());
    if (id >= cmd::kFirstRecentFile && id < cmd::kFirstRecentFile + 5)
      return bar.GetMenuLabelText(path.menu).utf8_string() + " > Recent Project " +
             std::to_string(id - cmd::kFirstRecentFile + 1);
    return path.Text(bar);
  }
  std::string EntryText(UINT id) {
    wxMenuBar& bar = *frame->GetMenuBar();
    for (const MenuPath& path : MenuBarEntries(bar))
      if (path.items.back()->GetId() == qv::windows::ToWxId(id)) return EntryName(bar, path);
    return std::string();
  }
  std::string ExitEntry() { return EntryText(cmd::kExit); }
  // A button of a tool bar on the screen that is enabled now.
  std::string ToolGesture() {
    std::vector<std::string> tools;
    for (const char* pane : {"ProjectTools", "ClickAssign", "LayoutTools", "DrawingTools", "FormatBar"}) {
      const std::vector<std::string> more = EnabledTools(pane);
      tools.insert(tools.end(), more.begin(), more.end());
    }
    if (tools.empty()) return std::string("key ") + m_dice->Pick(WalkKeys()).name;
    return m_dice->Pick(tools);
  }
  std::vector<std::string> EnabledTools(const char* pane) {
    std::vector<std::string> tools;
    auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane(pane).window);
    if (!bar || !frame->Aui().GetPane(pane).IsShown() || !OnScreen(bar)) return tools;
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    for (size_t i = 0; i < bar->GetToolCount(); ++i) {
      wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
      if (!tool || tool->GetWindow() || tool->GetId() < 0 ||
          !(tool->GetKind() == wxITEM_NORMAL || tool->GetKind() == wxITEM_CHECK || tool->GetKind() == wxITEM_RADIO))
        continue;
      const UINT id = qv::windows::FromWxId(tool->GetId());
      if (IsNeverChosen(id) || !bar->GetToolEnabled(tool->GetId()) || !bar->GetToolFits(tool->GetId()) ||
          bar->GetToolRect(tool->GetId()).IsEmpty())
        continue;
      tools.push_back(std::string("tool ") + pane + " " + std::to_string(id));
    }
    return tools;
  }
  std::string TabOrTreeGesture() {
    Dice& dice = *m_dice;
    const int kind = dice.Under(4);
    if (kind == 0) return "tab " + std::to_string(dice.Under(64));
    if (kind == 1) return "wstab " + std::to_string(dice.Under(2));
    return (kind == 2 ? "tree " : "dtree ") + std::to_string(dice.Under(64));
  }
  // A point of the active page (page coordinates).
  std::string PagePoint() {
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    CSize size(640, 480);
    if (window && window->View()) size = window->View()->GetShownPageSize();
    return std::to_string(m_dice->Under(std::max<int>(size.cx, 1))) + "," +
           std::to_string(m_dice->Under(std::max<int>(size.cy, 1)));
  }
  // The middle of one of the page's objects, or a point of the page.
  std::string ObjectOrPagePoint() {
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    CObList* objects = window && window->Page() ? window->Page()->GetDrawObjList() : nullptr;
    if (!objects || objects->IsEmpty() || m_dice->Chance(25)) return PagePoint();
    std::vector<CDrawObj*> all;
    for (POSITION pos = objects->GetHeadPosition(); pos;) all.push_back(static_cast<CDrawObj*>(objects->GetNext(pos)));
    const CRect rect = m_dice->Pick(all)->GetPosition();
    return std::to_string((rect.left + rect.right) / 2) + "," + std::to_string((rect.top + rect.bottom) / 2);
  }

  // ---- Performing a gesture ------------------------------------------------------------------

  void Perform(const std::string& gesture) {
    std::istringstream words(gesture);
    std::string verb;
    words >> verb;
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    if (verb == "menu") return ChooseMenuEntry(rest);
    if (verb == "tool") return ClickToolButton(rest);
    if (verb == "click" || verb == "dclick") return ClickPage(ParsePoint(rest), verb == "dclick");
    if (verb == "drag") {
      const size_t space = rest.find(' ');
      return DragOnPage(ParsePoint(rest.substr(0, space)), ParsePoint(rest.substr(space + 1)));
    }
    if (verb == "key") return PressKey(rest);
    if (verb == "tab") return ClickPageTab(std::atoi(rest.c_str()));
    if (verb == "wstab") return ClickBarTab(std::atoi(rest.c_str()) % 2);
    if (verb == "tree" || verb == "dtree") return ClickTreeItem(std::atoi(rest.c_str()), verb == "dtree");
    ADD_FAILURE() << "no such gesture: " << gesture;
  }
  void ChooseMenuEntry(const std::string& text) {
    wxMenuBar& bar = *frame->GetMenuBar();
    std::optional<MenuPath> path;
    for (const MenuPath& entry : MenuBarEntries(bar))
      if (!path && EntryName(bar, entry) == text) path = entry;
    if (!path) {
      Note("the menus have no entry " + text);
      return;
    }
    m_chosen.insert(text);
    const std::string why = MenuBarHand(m_mouse.Simulator()).Choose(bar, *path);
    if (!why.empty()) Note(why);
  }
  void ClickToolButton(const std::string& text) {
    std::istringstream words(text);
    std::string pane;
    UINT id = 0;
    words >> pane >> id;
    auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane(pane).window);
    if (!bar || !OnScreen(bar)) return Note("the bar " + pane + " is not shown");
    const wxRect rect = bar->GetToolRect(qv::windows::ToWxId(id));
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    if (rect.IsEmpty() || !bar->GetToolEnabled(qv::windows::ToWxId(id)) || !bar->GetToolFits(qv::windows::ToWxId(id)))
      return Note("the button is not there");
    // The button's face, left of an arrow it may have, where the bar is
    // the window in front (another bar may lie over it).
    const wxPoint at = rect.GetPosition() + wxPoint(std::min(rect.width / 2, 10), rect.height / 2);
    if (wxFindWindowAtPoint(bar->ClientToScreen(at)) != bar) return Note("another window lies over the button");
    Click(bar, at);
  }
  // The client point of the page point in the page view on top, kept
  // inside the window.
  std::optional<wxPoint> ClientPoint(CPoint at) {
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    if (!window || !window->View() || !OnScreen(window)) return std::nullopt;
    window->View()->DocToClient(at);
    // (Away from the edges, where a drag scrolls the page.)
    const wxSize size = window->GetClientSize();
    return wxPoint(std::clamp<int>(at.x, 24, std::max(24, size.x - 25)),
                   std::clamp<int>(at.y, 24, std::max(24, size.y - 25)));
  }
  void ClickPage(CPoint at, bool twice) {
    const std::optional<wxPoint> point = ClientPoint(at);
    if (!point) return Note("no page on the screen");
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    if (!twice) return Click(window, *point);
    AwaitSingleClickAt(window->ClientToScreen(*point));
    ASSERT_TRUE(m_mouse.MoveTo(window, *point));
    m_mouse.Simulator().MouseDblClick();
    WaitForButton(false);
  }
  void DragOnPage(CPoint from, CPoint to) {
    const std::optional<wxPoint> start = ClientPoint(from), end = ClientPoint(to);
    if (!start || !end) return Note("no page on the screen");
    AwaitSingleClickAt(frame->ActivePageView()->ClientToScreen(*start));
    // The page may scroll under a drag (and the pointer with it): the drag
    // ends where it got to.
    if (const ::testing::AssertionResult dragged = m_mouse.Drag(frame->ActivePageView(), *start, *end, 5); !dragged) {
      if (wxGetMouseState().LeftIsDown()) m_mouse.Simulator().MouseUp();
      WaitForButton(false);
      Note(dragged.message());
    }
  }
  void PressKey(const std::string& name) {
    for (const WalkKey& key : WalkKeys())
      if (name == key.name) return Press(key.key, key.modifiers);
    ADD_FAILURE() << "no such key: " << name;
  }
  void ClickPageTab(int index) {
    auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
    if (!notebook || notebook->GetPageCount() == 0) return Note("no tabs");
    auto* tab = dynamic_cast<qv::windows::CPageTabWindow*>(
        notebook->GetPage(static_cast<size_t>(index) % notebook->GetPageCount()));
    if (!tab || !tab->Page()) return Note("a tab without its page");
    const auto place = TabPlace(tab->Page());
    if (!place || !OnScreen(place->first)) return Note("the tab is not in a row on the screen");
    Click(place->first, place->second);
  }
  // The workspace bar's tab button (the project or the resource tree).
  void ClickBarTab(int tab) {
    qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
    wxWindow* button = bar && frame->IsPaneShown("Workspace") ? bar->TabButton(tab) : nullptr;
    if (!button || !OnScreen(button)) return Note("the workspace bar's tabs are not on the screen");
    Click(button);
  }
  void ClickTreeItem(int index, bool twice) {
    qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
    if (!bar || !frame->IsPaneShown("Workspace")) return Note("no workspace bar");
    wxTreeCtrl* tree = bar->GetSelectedTab() == 0 ? bar->ProjectTree() : bar->ResourceTree();
    if (!tree || !OnScreen(tree)) return Note("no tree on the screen");
    // The items the tree shows (within its window), top down.
    std::vector<wxRect> shown;
    for (wxTreeItemId item = tree->GetFirstVisibleItem(); item.IsOk(); item = tree->GetNextVisible(item)) {
      wxRect rect;
      if (!tree->GetBoundingRect(item, rect, true)) continue;
      if (rect.GetBottom() >= tree->GetClientSize().y) break;
      if (rect.y >= 0) shown.push_back(rect);
    }
    if (shown.empty()) return Note("the tree shows nothing");
    const wxRect& rect = shown[static_cast<size_t>(index) % shown.size()];
    const wxPoint at = rect.GetPosition() + wxPoint(std::min(rect.width / 2, 30), rect.height / 2);
    AwaitSingleClickAt(tree->ClientToScreen(at));
    ASSERT_TRUE(m_mouse.MoveTo(tree, at));
    WaitForModifiersUp();
    if (twice) {
      m_mouse.Simulator().MouseDblClick();
      WaitForButton(false);
    } else {
      ASSERT_TRUE(m_mouse.Click(tree));
    }
  }
  // What stood in a gesture's way (the walk goes on).
  void Note(const std::string& text) { std::fprintf(stderr, "walk:   (%s)\n", text.c_str()); }

  // Waits until the gesture's work is done: no dialog or window of its
  // left on the screen (the answerer has answered them), the program idle.
  void Settle() {
    if (!frame) return;
    const bool settled = WaitUntil([&] { return !m_answerer->Busy() && m_answerer->Pending().empty(); }, 90000);
    if (!settled) ADD_FAILURE() << "the program did not come back from the gesture: " << m_answerer->Pending();
    PumpUntilIdle();
    // The main window draws itself whole, as it does when a window that
    // lay over it goes: every window in it must draw what it shows now.
    if (!frame) return;
    frame->Refresh();
    frame->Update();
    PumpUntilIdle();
  }

  // ---- The checks ---------------------------------------------------------------------------

  std::vector<std::string> Faults() {
    std::vector<std::string> faults;
    if (SanitizerReports() > m_reportsSeen) {
      m_reportsSeen = SanitizerReports();
      faults.push_back("the sanitizers reported a fault (above)");
    }
    // After Exit the program is gone, as it should be.
    if (!frame) return faults;
    if (!frame->IsShown()) faults.push_back("the main window is not shown");
    std::map<const CDrawObj*, CPrjItem*> onPage;
    std::map<const CPrjItem*, CPrjDoc*> pages;
    auto name = [](CPrjItem* page) { return std::string(page->GetPageName().GetString()); };
    for (CPrjDoc* project : GetQuorvelApp().GetProjectList()) {
      CPrjDocIterator it(project);
      for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
        pages[page] = project;
        CObList* objects = page->GetDrawObjList();
        for (POSITION pos = objects ? objects->GetHeadPosition() : nullptr; pos;) {
          auto* object = static_cast<CDrawObj*>(objects->GetNext(pos));
          const auto [at, fresh] = onPage.emplace(object, page);
          if (!fresh) faults.push_back("an object is on the pages " + name(at->second) + " and " + name(page));
          if (object->GetPageItem() != page)
            faults.push_back("an object of the page " + name(page) + " names another page");
        }
      }
    }
    for (CPrjDoc* project : GetQuorvelApp().GetProjectList()) {
      const std::string title = project->GetTitle().GetString();
      CheckHistory(project->GetUndoHistory(), project, "the project " + title, onPage, pages, faults);
      CPrjDocIterator it(project);
      for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
        CheckHistory(page->GetUndoHistory(), project, "the page " + name(page) + " of " + title, onPage, pages, faults);
    }
    // The grid: an object or page of the active project, or nothing.
    CPrjDoc* active = shell->GetActiveDocument();
    CPropertyGridManager& grid = frame->GetPropertyGridManager();
    auto ofActive = [&](const CDrawObj* object) {
      const auto at = onPage.find(object);
      return at != onPage.end() && pages[at->second] == active;
    };
    if (const CDrawObj* object = grid.GetCurrentObject(); object && !ofActive(object))
      faults.push_back("the property grid shows an object that is not on a page of the active project");
    if (const CPrjItem* page = grid.GetCurrentPage(); page && (!pages.count(page) || pages[page] != active))
      faults.push_back(pages.count(page)
                           ? "the property grid shows the page " + name(const_cast<CPrjItem*>(page)) + " of " +
                                 pages[page]->GetTitle().GetString() + ", not of the active project " +
                                 (active ? active->GetTitle().GetString() : "(none)")
                           : "the property grid shows a page of no open project");
    for (const CDrawObj* object : grid.GetSelectedObjects())
      if (!ofActive(object)) faults.push_back("the property grid edits an object that is not of the active project");
    return faults;
  }
  // The steps of a history name live things of its own project: an object
  // on one of its pages, or one kept off the pages (by a deletion), whose
  // class is read (a freed object is the sanitizer's to report).
  static void CheckHistory(const CActionHistory* history, CPrjDoc* project, const std::string& where,
                           const std::map<const CDrawObj*, CPrjItem*>& onPage,
                           const std::map<const CPrjItem*, CPrjDoc*>& pages, std::vector<std::string>& faults) {
    if (!history) return;
    auto check = [&](const CActionStep* step) {
      for (int i = 0; step && i < step->GetActionCount(); ++i) {
        const CActionBase* action = step->GetAction(i);
        if (const auto* change = dynamic_cast<const CActionObj*>(action)) {
          const CDrawObj* object = change->GetObject();
          if (!object) continue;
          const auto at = onPage.find(object);
          if (at == onPage.end())
            (void)object->GetClassID();
          else if (pages.at(at->second) != project)
            faults.push_back("an undo step of " + where + " names an object of another project");
        }
        if (const auto* change = dynamic_cast<const CActionItem*>(action);
            change && change->GetDocument() && change->GetDocument() != project)
          faults.push_back("an undo step of " + where + " names a page of another project");
      }
    };
    for (int i = 0; i < history->GetUndoCount(); ++i) check(history->GetUndoStep(i));
    for (int i = 0; i < history->GetRedoCount(); ++i) check(history->GetRedoStep(i));
  }

  // ---- The answers ------------------------------------------------------------------------

  // The answer to the dialog of the title: the next one the given list
  // holds (a replay), else one drawn from the seed; it joins the walk's
  // list.
  std::string NextAnswer(const std::string& title, const std::string& kind) {
    std::string answer;
    if (!m_setUpAnswers.empty()) {
      answer = m_setUpAnswers.front();
      m_setUpAnswers.erase(m_setUpAnswers.begin());
    } else if (m_replaying) {
      if (m_next + 1 < m_given.size() && m_given[m_next + 1].rfind("answer ", 0) == 0) answer = m_given[++m_next];
    } else {
      answer = "answer " + title + " = " + DrawAnswer(title, kind);
    }
    if (answer.empty()) answer = "answer " + title + " = Cancel";
    Record(answer);
    const size_t equals = answer.rfind(" = ");
    return equals == std::string::npos ? "Cancel" : answer.substr(equals + 3);
  }
  std::string DrawAnswer(const std::string& title, const std::string& kind) {
    Dice& dice = *m_answerDice;
    if (kind == "message") {
      const int roll = dice.Under(100);
      return roll < 50 ? "OK" : roll < 85 ? "Cancel" : "No";
    }
    if (kind == "print" || kind == "menu") return kind == "menu" ? "Escape" : "Cancel";
    if (kind == "open" || kind == "save" || kind == "folder") {
      if (dice.Chance(50)) return "Cancel";
      if (kind == "folder") return File("walk");
      if (kind == "save") return File("walk/Walk " + std::to_string(++m_files) + m_saveEnding);
      return m_openFile.empty() ? "Cancel" : m_openFile;
    }
    // The Run As dialog would start the runtime.
    if (title.find("Run As") != std::string::npos) return "Cancel";
    const bool ok = dice.Chance(55);
    if (!ok) return "Cancel";
    if (title == qv::windows::CNewProjectModel::kTitle) return "OK " + dice.Pick(WalkPanels());
    if (title == qv::windows::CPrjSaveAsModel::kTitle) return "OK Walk Copy " + std::to_string(++m_files) + ".qvp";
    return "OK";
  }

  // Answers the dialogs and windows that come while a gesture runs, from
  // a timer that the dialogs' own loops run too (a dialog opened from
  // another's OK is answered while the first one's click still waits). An
  // answer is given and the look ends: a dialog of the toolkit goes only
  // once its loop runs again. One still there a while after its answer is
  // answered again, with Cancel, then closed as the window manager closes
  // it; one that stays after that fails the walk.
  class Answerer : public wxTimer {
   public:
    explicit Answerer(GestureWalk& walk) : m_walk(walk) { StartOnce(100); }
    ~Answerer() override { Stop(); }
    void Notify() override {
      // Another look comes while this one waits on what it does.
      StartOnce(100);
      if (m_depth >= 4) return;
      ++m_depth;
      Look();
      --m_depth;
    }
    bool Busy() const { return m_depth > 0; }
    // What waits for its answer ("" when nothing does).
    std::string Pending() {
      for (wxWindow* window : wxTopLevelWindows)
        if (IsToAnswer(window)) return "the window \"" + Title(window) + "\" is open";
      for (void* dialog : toolkit::ShownNativeDialogs())
        return "the toolkit's dialog \"" + toolkit::Title(dialog) + "\" is open";
      if (!PopupMenus().empty()) return "a popup menu is open";
      return std::string();
    }

   private:
    using Clock = std::chrono::steady_clock;
    struct Answered {
      int times = 0;
      Clock::time_point first, last;
      bool failed = false;
    };
    // The menus on the screen but those of the menu bar (the walk's hand
    // opens them).
    std::vector<void*> PopupMenus() const {
      std::set<void*> bar;
      if (m_walk.frame && m_walk.frame->GetMenuBar())
        for (const MenuPath& path : MenuBarEntries(*m_walk.frame->GetMenuBar())) {
          bar.insert(m_walk.frame->GetMenuBar()->GetMenu(path.menu)->m_menu);
          for (wxMenuItem* item : path.items)
            if (item->IsSubMenu()) bar.insert(item->GetSubMenu()->m_menu);
        }
      std::vector<void*> popups;
      for (void* menu : toolkit::ShownMenus())
        if (!bar.count(menu)) popups.push_back(menu);
      return popups;
    }
    static std::string Title(wxWindow* window) {
      if (auto* dialog = dynamic_cast<wxDialog*>(window)) return TitleOf(*dialog).utf8_string();
      return window->GetLabel().utf8_string();
    }
    // A window of the program, other than the main window and its bars,
    // that a person closes or answers (the toolkit's own dialogs apart).
    bool IsToAnswer(wxWindow* window) const {
      if (!window || window == m_walk.frame || !window->IsShown() || window->IsBeingDeleted()) return false;
      if (dynamic_cast<wxAuiFloatingFrame*>(window) || dynamic_cast<wxPopupWindow*>(window)) return false;
      if (window->GetHandle() && toolkit::IsA(window->GetHandle(), "gtk_dialog_get_type")) return false;
      return dynamic_cast<wxDialog*>(window) || dynamic_cast<wxFrame*>(window);
    }
    void Look() {
      // What is no longer shown is forgotten (its memory may come back as
      // another window).
      std::set<void*> shown;
      const std::vector<void*> natives = toolkit::ShownNativeDialogs();
      shown.insert(natives.begin(), natives.end());
      for (void* menu : PopupMenus()) shown.insert(menu);
      for (wxWindow* window : wxTopLevelWindows)
        if (IsToAnswer(window)) shown.insert(window);
      for (auto it = m_answered.begin(); it != m_answered.end();)
        it = shown.count(it->first) ? std::next(it) : m_answered.erase(it);
      // A popup menu left open (a tool's arrow, a bar's overflow): Escape.
      if (const std::vector<void*> menus = PopupMenus(); !menus.empty() && Due(menus.front(), false))
        return Hand(menus.front(), [&](int times) {
          if (times == 0) m_walk.NextAnswer("(menu)", "menu");
          m_walk.m_mouse.Simulator().Char(WXK_ESCAPE);
        });
      for (void* native : natives)
        if (Due(native, false)) return Hand(native, [&](int times) { AnswerNative(native, times); });
      for (wxWindow* window : wxTopLevelWindows)
        if (IsToAnswer(window) && OnScreen(window) && Due(window, FindGauge(window) != nullptr))
          return Hand(window, [&](int times) { AnswerWindow(window, times); });
    }
    // Whether the window is to be answered now: not in hand, not answered
    // a moment ago (a progress window: not within the time its work
    // takes).
    bool Due(void* window, bool progress) {
      if (m_inHand.count(window)) return false;
      const Clock::time_point now = Clock::now();
      auto [at, fresh] = m_answered.emplace(window, Answered{});
      Answered& answered = at->second;
      if (fresh) answered.first = now;
      if (answered.failed) return false;
      if (progress && answered.times == 0) return now - answered.first > std::chrono::seconds(30 * WaitScale());
      return answered.times == 0 || now - answered.last > std::chrono::seconds(5 * WaitScale());
    }
    void Hand(void* window, const std::function<void(int)>& answer) {
      Answered& answered = m_answered[window];
      if (answered.times >= 3) {
        answered.failed = true;
        ADD_FAILURE() << "a window stays open after its answers: " << Pending();
        return;
      }
      m_inHand.insert(window);
      answer(answered.times);
      m_inHand.erase(window);
      // (The answer may have taken the window away, and the entry with it.)
      if (const auto at = m_answered.find(window); at != m_answered.end()) {
        ++at->second.times;
        at->second.last = Clock::now();
      }
    }
    // The toolkit's dialog: the button of the answer clicked (the first of
    // its kinds the dialog has), else its key; a chooser given a path has
    // it typed into its location box.
    void AnswerNative(void* dialog, int times) {
      const std::string title = toolkit::Title(dialog);
      const bool chooser = toolkit::IsA(dialog, "gtk_file_chooser_get_type");
      const bool print = toolkit::IsA(dialog, "gtk_print_unix_dialog_get_type");
      std::string kind = print ? "print" : chooser ? "" : "message";
      if (chooser) {
        const int action = toolkit::ChooserAction(dialog);
        kind = action == 1 ? "save" : action >= 2 ? "folder" : "open";
        m_walk.ChooseFilesFor(toolkit::ChooserFilterName(dialog));
      }
      const std::string answer = times == 0 ? m_walk.NextAnswer(title.empty() ? "(untitled)" : title, kind) : "Cancel";
      const unsigned long id = toolkit::XWindowOf(dialog);
      if (!WaitUntil([&] { return id && HasXFocus(id); }, 5000)) return;
      wxUIActionSimulator& keys = m_walk.m_mouse.Simulator();
      auto press = [&](const std::vector<int>& responses, int key) {
        for (int response : responses)
          if (ClickWidget(keys, toolkit::ResponseButton(dialog, response))) return;
        keys.Char(key);
      };
      using namespace toolkit;
      if (chooser && answer != "Cancel") {
        EXPECT_TRUE(m_walk.TypeLocation(title, answer)) << title;
        keys.Char(WXK_RETURN);
      } else if (answer == "OK") {
        press({kResponseOk, kResponseYes, kResponseClose}, WXK_RETURN);
      } else if (answer == "No") {
        press({kResponseNo, kResponseCancel, kResponseClose}, WXK_ESCAPE);
      } else if (times < 2) {
        press({kResponseCancel, kResponseNo, kResponseClose}, WXK_ESCAPE);
      } else {
        keys.Char(WXK_ESCAPE);
      }
    }
    // One of the program's windows: OK (what it needs filled in first) or
    // Cancel; answered again, Cancel, then the window manager's close.
    void AnswerWindow(wxWindow* window, int times) {
      const std::string title = Title(window);
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (times == 0) {
        const std::string answer = m_walk.NextAnswer(title, dialog ? "dialog" : "window");
        const bool ok = answer.rfind("OK", 0) == 0;
        if (dialog && ok) m_walk.FillIn(*dialog, title, answer.size() > 3 ? answer.substr(3) : std::string());
        if (IsToAnswer(window)) PressButton(window, ok);
      } else if (times == 1) {
        PressButton(window, false);
      } else {
        Close(window);
      }
    }
    static wxGauge* FindGauge(wxWindow* window) {
      if (auto* gauge = dynamic_cast<wxGauge*>(window)) return gauge->IsShown() ? gauge : nullptr;
      for (wxWindow* child : window->GetChildren())
        if (wxGauge* gauge = FindGauge(child)) return gauge;
      return nullptr;
    }
    // The button of the answer (OK, Yes, Close; or Cancel, No, Close), a
    // button that says so, or the keys: Enter, Escape.
    void PressButton(wxWindow* window, bool ok) {
      const std::vector<int> ids = ok ? std::vector<int>{wxID_OK, wxID_YES, wxID_SAVE, wxID_CLOSE, wxID_APPLY}
                                      : std::vector<int>{wxID_CANCEL, wxID_NO, wxID_CLOSE};
      const std::vector<wxString> labels =
          ok ? std::vector<wxString>{"OK", "&OK", "Yes", "&Yes", "Close", "&Close", "Done"}
             : std::vector<wxString>{"Cancel", "&Cancel", "No", "&No", "Close", "&Close"};
      wxWindow* button = nullptr;
      for (int id : ids)
        if (wxWindow* found = window->FindWindow(id); !button && found && found->IsShown() && found->IsEnabled())
          button = found;
      if (!button) button = FindLabelled(window, labels);
      if (button && OnScreen(button)) {
        m_walk.Click(button);
        return;
      }
      Close(window);
    }
    static wxWindow* FindLabelled(wxWindow* window, const std::vector<wxString>& labels) {
      if (auto* button = dynamic_cast<wxButton*>(window); button && button->IsShown() && button->IsEnabled())
        for (const wxString& label : labels)
          if (button->GetLabel() == label) return button;
      for (wxWindow* child : window->GetChildren())
        if (wxWindow* found = FindLabelled(child, labels)) return found;
      return nullptr;
    }
    // Escape, then the window manager's close (Alt+F4), once the window
    // has the keyboard.
    void Close(wxWindow* window) {
      auto gone = [&] { return !wxTopLevelWindows.Find(window) || !window->IsShown(); };
      const unsigned long id = qvuiwx::DisplayWindowId(window);
      window->Raise();
      WaitUntil([&] { return id && HasXFocus(id); }, 5000);
      wxUIActionSimulator& keys = m_walk.m_mouse.Simulator();
      keys.Char(WXK_ESCAPE);
      if (WaitUntil(gone, 2000)) return;
      keys.Char(WXK_F4, wxMOD_ALT);
    }

    GestureWalk& m_walk;
    int m_depth = 0;
    std::set<void*> m_inHand;
    std::map<void*, Answered> m_answered;
  };

  // What a dialog needs before OK takes it: the new project's folder,
  // name and panel; the copy's folder and file name.
  void FillIn(wxDialog& dialog, const std::string& title, const std::string& detail) {
    if (title == qv::windows::CNewProjectModel::kTitle) {
      Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("walk"));
      Type(Child<wxTextCtrl>(dialog, "m_fileName"), ("Walk " + std::to_string(++m_files)).c_str());
      if (auto* panels = Child<wxChoice>(dialog, "m_panelType"); panels && panels->FindString(detail) != wxNOT_FOUND)
        Pick(panels, detail);
    } else if (title == qv::windows::CPrjSaveAsModel::kTitle && !detail.empty()) {
      Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("walk"));
      Type(Child<wxTextCtrl>(dialog, "m_fileName"), detail.c_str());
    }
  }
  // The file an open dialog of the filter is given, and the ending of a
  // file a save dialog names.
  void ChooseFilesFor(const std::string& filter) {
    m_openFile.clear();
    m_saveEnding = ".qvp";
    auto has = [&](const char* ending) { return filter.find(ending) != std::string::npos; };
    if (has("*.qvp")) {
      m_openFile = Path("projects/demo.qvp").GetString();
      if (!fs::exists(m_openFile)) m_openFile.clear();
    } else if (has("*.bmp")) {
      m_openFile = File("walk/Picture.bmp");
      m_saveEnding = ".bmp";
    } else if (has("*.wav")) {
      m_openFile = File("walk/Chime.wav");
      m_saveEnding = ".wav";
    } else if (const size_t star = filter.find("*."); star != std::string::npos) {
      m_saveEnding = filter.substr(star + 1, filter.find_first_of(";) ", star) - star - 1);
    }
  }

  qv::ui::MessageBoxPresenter m_boxes;
  std::unique_ptr<Answerer> m_answerer;
  std::unique_ptr<Dice> m_dice, m_answerDice;
  std::string m_state;
  std::uint64_t m_seed = 0;
  std::vector<std::string> m_log;
  std::vector<std::string> m_given;
  std::vector<std::string> m_avoided;
  size_t m_next = 0;
  bool m_replaying = false;
  bool m_reported = false;
  int m_reportsSeen = 0;
  std::set<std::string> m_chosen;
  std::string m_pendingDrag;
  std::vector<std::string> m_setUpAnswers;
  int m_files = 0;
  std::string m_openFile, m_saveEnding = ".qvp";
};

// The seeds CI walks, one walk from each state (its length kept to the
// time CI has). The demo's seed is the one whose walk ended in a page
// painted after File > Close destroyed its project.
TEST_F(GestureWalk, FromNoProject) { Walk("none", 101, 20); }
TEST_F(GestureWalk, FromTheRoomDemo) { Walk("demo", 4, 20); }
TEST_F(GestureWalk, FromANewVelkorProject) { Walk("velkor", 303, 20); }
TEST_F(GestureWalk, FromTwoProjectsOfDifferentPanels) { Walk("two", 404, 20); }
TEST_F(GestureWalk, FromARichProject) { Walk("rich", 505, 20); }

// The walk the environment names (scripts/walk-gestures, a replay).
TEST_F(GestureWalk, ReplaysTheWalkTheEnvironmentNames) {
  const char* state = std::getenv("QV_WALK_STATE");
  const char* seed = std::getenv("QV_WALK_SEED");
  const char* gestures = std::getenv("QV_WALK_GESTURES");
  const char* length = std::getenv("QV_WALK_LENGTH");
  if (!state || (!seed && !gestures)) GTEST_SKIP() << "QV_WALK_STATE and QV_WALK_SEED or QV_WALK_GESTURES name a walk";
  ASSERT_NE(std::find(WalkStates().begin(), WalkStates().end(), std::string(state)), WalkStates().end()) << state;
  Walk(state, seed ? std::strtoull(seed, nullptr, 10) : 0, length ? std::atoi(length) : 300,
       gestures ? SplitGestures(gestures) : std::vector<std::string>());
}

}  // namespace
