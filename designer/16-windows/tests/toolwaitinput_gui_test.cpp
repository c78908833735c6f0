// The designer's input while the program waits for the configuration
// tool: the stroke under way kept and given back after the wait, in its
// order; later input thrown away but for one double click; the main
// window's and the tabs' closing refused; another window's closing and
// the timers' ticks kept for later; nothing given back when the program is
// quiet or the window went meanwhile; a modal dialog's input passing.
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "gui_test_support.h"
#include "qvwindows/toolwaitinput.h"

namespace qvguitest {
namespace {

using qv::windows::CToolWaitInput;

// A panel that writes down every input event it handles.
class InputPanel : public wxPanel {
 public:
  explicit InputPanel(wxWindow* parent) : wxPanel(parent) {
    const auto mouse = [this](wxMouseEvent& e) {
      seen.push_back(Name(e.GetEventType()) + " " + std::to_string(e.GetX()));
    };
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_RIGHT_DOWN})
      Bind(type, mouse);
    const auto key = [this](wxKeyEvent& e) {
      seen.push_back(Name(e.GetEventType()) + " " + std::to_string(e.GetKeyCode()));
    };
    Bind(wxEVT_KEY_DOWN, key);
    Bind(wxEVT_KEY_UP, key);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { seen.push_back("tick"); });
  }
  static std::string Name(wxEventType type) {
    if (type == wxEVT_LEFT_DOWN) return "left down";
    if (type == wxEVT_LEFT_UP) return "left up";
    if (type == wxEVT_LEFT_DCLICK) return "double click";
    if (type == wxEVT_MOTION) return "move";
    if (type == wxEVT_RIGHT_DOWN) return "right down";
    if (type == wxEVT_KEY_DOWN) return "key down";
    if (type == wxEVT_KEY_UP) return "key up";
    return "other";
  }
  std::vector<std::string> seen;
};

class ToolWaitInputTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    main = new wxFrame(nullptr, wxID_ANY, "Main");
    panel = new InputPanel(main);
    main->Show();
    input = std::make_unique<CToolWaitInput>(main);
    input->SetModalTest([this] { return modal; });
  }
  void TearDown() override {
    input.reset();
    main->Destroy();
    PumpUntilIdle();
    WindowsTest::TearDown();
  }
  // The event as the toolkit hands it to the panel.
  void Mouse(wxEventType type, int x) {
    wxMouseEvent e(type);
    e.SetEventObject(panel);
    e.m_x = x;
    panel->GetEventHandler()->ProcessEvent(e);
  }
  void Key(wxEventType type, int code) {
    wxKeyEvent e(type);
    e.SetEventObject(panel);
    e.m_keyCode = code;
    panel->GetEventHandler()->ProcessEvent(e);
  }
  std::vector<std::string> Seen() {
    wxTheApp->ProcessPendingEvents();
    return std::exchange(panel->seen, {});
  }

  wxFrame* main = nullptr;
  InputPanel* panel = nullptr;
  std::unique_ptr<CToolWaitInput> input;
  bool modal = false;
};

using Lines = std::vector<std::string>;

TEST_F(ToolWaitInputTest, TheStrokeUnderWayIsGivenBackAfterTheWaitAndLaterInputIsThrownAway) {
  Mouse(wxEVT_LEFT_DOWN, 1);
  EXPECT_EQ(Seen(), Lines{"left down 1"});
  input->Begin();
  // The click under way: its move and release are kept, in order.
  Mouse(wxEVT_MOTION, 2);
  Mouse(wxEVT_LEFT_UP, 3);
  // The stroke is complete: later keys and clicks go, one double click is
  // kept.
  Key(wxEVT_KEY_DOWN, 'A');
  Mouse(wxEVT_RIGHT_DOWN, 4);
  Mouse(wxEVT_LEFT_DCLICK, 5);
  Mouse(wxEVT_LEFT_DCLICK, 6);
  EXPECT_EQ(Seen(), Lines{});
  EXPECT_EQ(input->KeptCount(), 3u);
  input->End(true);
  EXPECT_EQ(Seen(), (Lines{"move 2", "left up 3", "double click 5"}));
  // After the wait input flows again.
  Key(wxEVT_KEY_DOWN, 'B');
  EXPECT_EQ(Seen(), Lines{"key down 66"});

  // A key stroke: kept up to its release.
  input->Begin();
  Key(wxEVT_KEY_DOWN, 'C');
  Key(wxEVT_KEY_UP, 'C');
  Key(wxEVT_KEY_DOWN, 'D');
  input->End(true);
  EXPECT_EQ(Seen(), (Lines{"key down 67", "key up 67"}));
}

TEST_F(ToolWaitInputTest, QuietOrGoneNothingIsGivenBackAndADialogsInputPasses) {
  input->Begin();
  Mouse(wxEVT_LEFT_DOWN, 1);
  input->End(false);
  EXPECT_EQ(Seen(), Lines{});
  EXPECT_EQ(input->KeptCount(), 0u);

  // A modal dialog of the program takes its input while the program waits.
  input->Begin();
  modal = true;
  Mouse(wxEVT_LEFT_DOWN, 7);
  EXPECT_EQ(Seen(), Lines{"left down 7"});
  modal = false;
  input->End(true);
  EXPECT_EQ(Seen(), Lines{});

  // A window that went during the wait gets nothing.
  auto* other = new wxFrame(nullptr, wxID_ANY, "Other");
  auto* gone = new InputPanel(other);
  input->Begin();
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetEventObject(gone);
  gone->GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(input->KeptCount(), 1u);
  delete other;
  input->End(true);
  EXPECT_EQ(Seen(), Lines{});
}

TEST_F(ToolWaitInputTest, TheMainWindowAndTheTabsStayAndAnotherWindowClosesAfterTheWait) {
  auto* other = new wxFrame(nullptr, wxID_ANY, "Other");
  other->Show();
  bool otherClosed = false;
  other->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& e) {
    otherClosed = true;
    e.Skip();
  });
  bool mainClosed = false;
  main->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent&) { mainClosed = true; });
  auto* tabs = new wxAuiNotebook(panel, wxID_ANY);
  tabs->AddPage(new wxPanel(tabs), "Page 1");
  wxTimer timer(panel);
  input->Begin();
  EXPECT_FALSE(main->Close());
  EXPECT_FALSE(other->Close());
  wxAuiNotebookEvent tabClose(wxEVT_AUINOTEBOOK_PAGE_CLOSE, tabs->GetId());
  tabClose.SetEventObject(tabs);
  tabClose.SetSelection(0);
  tabs->GetEventHandler()->ProcessEvent(tabClose);
  EXPECT_FALSE(tabClose.IsAllowed());
  wxTimerEvent tick(timer);
  panel->GetEventHandler()->ProcessEvent(tick);
  EXPECT_FALSE(otherClosed);
  EXPECT_FALSE(mainClosed);
  EXPECT_EQ(Seen(), Lines{});
  input->End(true);
  // After the wait: the other window's close and the tick arrive; the
  // main window's close was refused, not kept.
  EXPECT_EQ(Seen(), Lines{"tick"});
  EXPECT_TRUE(otherClosed);
  EXPECT_FALSE(mainClosed);
  EXPECT_EQ(tabs->GetPageCount(), 1u);
  PumpUntilIdle();
}

}  // namespace
}  // namespace qvguitest
