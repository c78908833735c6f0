// Lines of a list dragged to another window by the program's own drag
// messages, as a person drags them: the cursor over windows that take the
// data and over those that do not, the drop, the source list itself, and
// the configuration tool hearing of a press in wizard mode.
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvwindows/ddlistbox.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

using qv::windows::CDdcWnd;
using qv::windows::CDDListBox;

constexpr UINT kPages = 0xC123;  // the data kind both panels take

// A panel holding a list: it starts drags of the list's selected lines and
// takes drops of the kind it knows.
class DropPanel : public wxPanel, public qv::windows::CDragDropWindow {
 public:
  DropPanel(wxWindow* parent, UINT takes) : wxPanel(parent), m_takes(takes) {
    // Without a frame the list's mouse points are its client points.
    list = new CDDListBox(this, GetQuorvelApp(), wxID_ANY, wxLB_EXTENDED | wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
  }
  LRESULT OnDragDropMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == qv::windows::BeginDragDropMessage()) {
      auto* from = reinterpret_cast<CDDListBox*>(lParam);
      CStringArray lines;
      wxArrayInt chosen;
      from->GetSelections(chosen);
      for (int line : chosen) lines.Add(CString(from->GetString(static_cast<unsigned>(line)).utf8_string().c_str()));
      ++begun;
      if (!lines.IsEmpty()) qv::windows::DDCBeginDragDrop(from, kPages, lines, lines.GetSize() > 1);
      return 0;
    }
    if (message == qv::windows::QueryDropMessage()) return wParam == m_takes ? 1 : 0;
    if (message == qv::windows::DoDropMessage() && wParam == m_takes) {
      CStringArray read;
      std::vector<std::string> names;
      if (qv::windows::DDCReadDropData(nullptr, read))
        for (int i = 0; i < read.GetSize(); ++i) names.push_back(read[i].GetString());
      dropped.push_back(names);
    }
    return 0;
  }
  CDDListBox* list;
  int begun = 0;
  std::vector<std::vector<std::string>> dropped;

 private:
  UINT m_takes;
};

// The tool's notices of the presses, one line each.
class PressTool : public CConfigToolLink {
 public:
  explicit PressTool(std::vector<std::string>& lines) : m_lines(lines) {}
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  void NotifyPageSelected(CObject* page, int, int) override {
    auto* name = dynamic_cast<CStringArray*>(page);
    m_lines.push_back("page " + std::string(name && name->GetSize() ? name->GetAt(0).GetString() : "?"));
  }
  void NotifyNoObjectSelected(int) override { m_lines.push_back("nothing"); }

 private:
  std::vector<std::string>& m_lines;
};

class DragListUse : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    m_window = new wxFrame(nullptr, wxID_ANY, "Lists", wxPoint(0, 0), wxSize(660, 360));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    source = new DropPanel(m_window, kPages);
    target = new DropPanel(m_window, kPages);
    other = new DropPanel(m_window, 0x77);  // another kind of data only
    for (DropPanel* panel : {source, target, other}) sizer->Add(panel, 1, wxEXPAND);
    m_window->SetSizer(sizer);
    for (const char* page : {"Main", "Setup", "Lights", "Audio"}) source->list->Append(page);
    target->list->Append("Sound");
    other->list->Append("Picture");
    ASSERT_TRUE(ShowAndWait(m_window));
    m_window->Layout();
  }
  void TearDown() override {
    GetQuorvelApp().SetWizardMode(FALSE);
    GetQuorvelApp().SetConfigToolLink(nullptr);
    if (m_window) {
      EXPECT_TRUE(DestroyAndWait(m_window));
    }
    SyntheticUserTest::TearDown();
  }
  // The middle of a line, as the list tells where its lines are.
  wxPoint LineCentre(wxListBox* list, int line) {
    // The list places its lines once it is shown on the screen.
    int top = -1, bottom = -1;
    EXPECT_TRUE(WaitUntil([&] {
      for (int y = 0; y < list->GetClientSize().y; ++y) {
        if (list->HitTest(wxPoint(30, y)) != line) continue;
        if (top < 0) top = y;
        bottom = y;
      }
      return top >= 0;
    })) << "no line "
        << line;
    return wxPoint(30, (top + bottom) / 2);
  }
  void ClickLine(wxListBox* list, int line, int modifier = 0) {
    ASSERT_TRUE(m_mouse.MoveTo(list, LineCentre(list, line)));
    if (modifier) m_sim.KeyDown(modifier);
    const bool clicked = m_mouse.Click(list);
    if (modifier) {
      m_sim.KeyUp(modifier);
      WaitForModifiersUp();
    }
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(WaitUntil([&] { return list->IsSelected(line); }));
  }
  // Moves the pointer (the drag holds the mouse, so the windows under it
  // hear nothing of the moves) and waits until the drag is over `window`.
  bool DragOver(wxWindow* window, wxPoint at) {
    m_sim.MouseMove(window->ClientToScreen(at));
    const bool over = WaitUntil([&] { return CDdcWnd::Current() && CDdcWnd::Current()->GetHovered() == window; });
    if (!over) {
      wxWindow* hovered = CDdcWnd::Current() ? CDdcWnd::Current()->GetHovered() : nullptr;
      ADD_FAILURE() << "the drag is over " << (hovered ? hovered->GetClassInfo()->GetClassName() : L"nothing")
                    << (CDdcWnd::Current() ? "" : " (no drag)");
    }
    return over;
  }
  // Presses on the line (with the modifier key held) and moves five
  // pixels down: the drag starts. A press with Shift selects the lines from
  // the one chosen before, as a list does, and drags them all.
  void StartDrag(int line, int modifier = 0) {
    const wxPoint at = LineCentre(source->list, line);
    ASSERT_TRUE(m_mouse.MoveTo(source->list, at));
    if (modifier) m_sim.KeyDown(modifier);
    const bool down = m_mouse.Down(source->list);
    if (modifier) {
      m_sim.KeyUp(modifier);
      WaitForModifiersUp();
    }
    ASSERT_TRUE(down);
    ASSERT_TRUE(m_mouse.MoveTo(source->list, at + wxPoint(0, 5)));
    ASSERT_TRUE(WaitUntil([&] { return CDdcWnd::Current() != nullptr; }));
  }
  void Release() {
    m_sim.MouseUp();
    WaitForButton(false);
    ASSERT_TRUE(WaitUntil([&] { return CDdcWnd::Current() == nullptr; }));
    PumpUntilIdle();
  }
  DropPanel* source = nullptr;
  DropPanel* target = nullptr;
  DropPanel* other = nullptr;
  wxFrame* m_window = nullptr;
};

TEST_F(DragListUse, LinesDraggedToAWindowThatTakesThemAreDroppedThereAndNowhereElse) {
  // A press and a move of 3 pixels on each axis starts nothing.
  ClickLine(source->list, 0);
  const wxPoint main = LineCentre(source->list, 0);
  ASSERT_TRUE(m_mouse.MoveTo(source->list, main));
  ASSERT_TRUE(m_mouse.Down(source->list));
  ASSERT_TRUE(m_mouse.MoveTo(source->list, main + wxPoint(3, 3)));
  PumpUntilIdle();
  EXPECT_EQ(source->begun, 0);
  EXPECT_EQ(CDdcWnd::Current(), nullptr);
  ASSERT_TRUE(m_mouse.Up(source->list));

  // One line: the drop cursor over the list that takes pages (and over the
  // source list), the no-drop cursor over a list of another kind.
  StartDrag(0);
  EXPECT_EQ(source->begun, 1);
  ASSERT_TRUE(DragOver(other->list, wxPoint(30, 20)));
  EXPECT_EQ(CDdcWnd::Current()->GetCursor(), CDdcWnd::Cursor::kNoDrop);
  ASSERT_TRUE(DragOver(target->list, wxPoint(30, 40)));
  EXPECT_EQ(CDdcWnd::Current()->GetCursor(), CDdcWnd::Cursor::kDrop);
  m_window->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(m_window)), "drag-list-over-target.png"), "");
  Release();
  ASSERT_EQ(target->dropped.size(), 1u);
  EXPECT_EQ(target->dropped[0], std::vector<std::string>{"Main"});
  EXPECT_TRUE(other->dropped.empty());

  // Three lines, let go over the list of another kind: nothing dropped.
  ClickLine(source->list, 0);
  StartDrag(2, WXK_SHIFT);
  ASSERT_TRUE(DragOver(target->list, wxPoint(30, 60)));
  EXPECT_EQ(CDdcWnd::Current()->GetCursor(), CDdcWnd::Cursor::kDropSeveral);
  ASSERT_TRUE(DragOver(other->list, wxPoint(30, 60)));
  Release();
  EXPECT_TRUE(other->dropped.empty());
  EXPECT_EQ(target->dropped.size(), 1u);

  // Let go over the source list itself: no drop, though it shows the drop
  // cursor.
  ClickLine(source->list, 0);
  StartDrag(2, WXK_SHIFT);
  ASSERT_TRUE(DragOver(target->list, wxPoint(30, 60)));
  ASSERT_TRUE(DragOver(source->list, wxPoint(40, 120)));
  EXPECT_EQ(CDdcWnd::Current()->GetCursor(), CDdcWnd::Cursor::kDropSeveral);
  Release();
  EXPECT_TRUE(source->dropped.empty());

  // The three lines let go over the target: all arrive, in the list's
  // order, read back from the exchange file the drag wrote anew.
  ClickLine(source->list, 0);
  StartDrag(2, WXK_SHIFT);
  ASSERT_TRUE(DragOver(target->list, wxPoint(30, 80)));
  Release();
  ASSERT_EQ(target->dropped.size(), 2u);
  EXPECT_EQ(target->dropped[1], (std::vector<std::string>{"Main", "Setup", "Lights"}));
  // The list takes clicks as before once the drag is over.
  ClickLine(source->list, 3);
  EXPECT_FALSE(source->list->IsSelected(0));
}

TEST_F(DragListUse, InWizardModeAPressTellsTheToolWhichPageTheLineStandsForOrThatNothingIs) {
  std::vector<std::string> heard;
  GetQuorvelApp().SetConfigToolLink(std::make_unique<PressTool>(heard));
  GetQuorvelApp().SetWizardMode(TRUE);
  CStringArray setup;
  setup.Add("Setup");
  source->list->SetClientData(1, &setup);
  ClickLine(source->list, 1);
  ASSERT_TRUE(WaitUntil([&] { return heard.size() == 1; }));
  EXPECT_EQ(heard[0], "page Setup");
  // A line without a page, and the empty part below the lines.
  ClickLine(source->list, 2);
  ASSERT_TRUE(m_mouse.MoveTo(source->list, wxPoint(30, source->list->GetClientSize().y - 8)));
  ASSERT_TRUE(m_mouse.Click(source->list));
  ASSERT_TRUE(WaitUntil([&] { return heard.size() == 3; }));
  EXPECT_EQ(heard[1], "nothing");
  EXPECT_EQ(heard[2], "nothing");
  source->list->SetClientData(1, nullptr);
}

}  // namespace
}  // namespace qvguitest
