// The hard-key manager's "Custom Settings" tab under a display: a battery
// panel's project opened for a user the advanced setting lists, the
// manager opened from the Tools menu, the tab clicked, a group opened by
// its override box, a timeout out of range refused and typed again, a
// voltage typed, the same key chosen for two lists refused, OK as one
// undo step that carries the values into the project.
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "qvdocument/prjdata.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvundo/actionhistory.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/hardbtncustom.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::windows::cmd::kHardButtonManager;
using M = qv::windows::hardkeys::CHardBtnCustomModel;

class HardButtonCustomUse : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    // The boxes the page shows are kept, answered with OK.
    m_previousBoxes = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& request) {
      m_boxes.push_back(request.text.GetString());
      return IDOK;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(m_previousBoxes);
    SyntheticUserTest::TearDown();
  }
  // A project of the battery panel with one page, opened in the frame.
  CPrjDoc* OpenBatteryProject() {
    const CString path = Path("battery.qvp");
    {
      CPrjDoc made;
      made.UseProjectContext(&shell->GetProjectContext());
      if (!made.NewProjectOfType(path, "GRN-700") || !made.CreatePageItem("Main", FALSE) || !made.OnSaveDocument(path))
        return nullptr;
    }
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
    return shell->GetLastOpenedDocument();
  }
  // The manager's key grid.
  static wxGrid* KeyGridOf(wxWindow* window) {
    if (auto* grid = dynamic_cast<wxGrid*>(window)) return grid;
    for (wxWindow* child : window->GetChildren())
      if (wxGrid* grid = KeyGridOf(child)) return grid;
    return nullptr;
  }
  // A column's label as one line (a long one may be shown on two).
  static wxString LabelOf(const wxGrid& grid, int column) {
    wxString label = grid.GetColLabelValue(column);
    label.Replace("\n", " ");
    return label;
  }
  // Clicks the notebook's tab where the tab row shows it.
  void ClickTab(wxNotebook* book, int index) {
    std::optional<wxPoint> tab;
    for (int y = 2; y < 60 && !tab; y += 3)
      for (int x = 2; x < book->GetClientSize().x && !tab; x += 4)
        if (book->HitTest(wxPoint(x, y)) == index) tab = wxPoint(x + 6, y + 4);
    ASSERT_TRUE(tab.has_value());
    ASSERT_TRUE(qvtest::RepeatUntil([&] { Click(book, *tab); }, [&] { return book->GetSelection() == index; }));
  }
  // Types the text over the edit's and moves the focus on with Tab.
  void TypeAndLeave(wxTextCtrl* edit, const char* text) {
    Click(edit);
    ASSERT_TRUE(WaitUntil([&] { return edit->HasFocus(); }));
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text(text);
    ASSERT_TRUE(WaitUntil([&] { return edit->GetValue() == text; })) << edit->GetValue();
    m_sim.Char(WXK_TAB);
  }

  qv::ui::MessageBoxPresenter m_previousBoxes;
  std::vector<std::string> m_boxes;
};

TEST_F(HardButtonCustomUse, TheBatteryValuesAreEditedCheckedAndTakenOnOkAsOneStep) {
  WriteRegistry(HKEY_CURRENT_USER, "Software\\Norvane Electronics Inc.\\Quorvel\\Custom Setting",
                "Advanced Battery Saving User",
                std::string(1, static_cast<char>(pnlGetPanelIDForPanel("GRN-700") & 0xFF)).c_str());
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenBatteryProject();
  ASSERT_NE(project, nullptr);
  CPrjData& data = *project->GetPrjData();
  ASSERT_FALSE(data.m_hardKeys.empty());
  const int timeoutBefore = data.m_handheld[M::kScreenTimeout];
  const int undoBefore = project->GetUndoHistory()->GetUndoCount();

  Choose(kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*project);
    return manager && OnScreen(manager);
  }));
  auto* tabs = Child<wxNotebook>(*manager, "m_tabs");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetPageCount(), 2u);
  EXPECT_EQ(tabs->GetPageText(1), "Custom Settings");
  ClickTab(tabs, 1);
  Shoot(*manager, "hard-button-custom-tab.png");

  auto* lighting = Child<wxCheckBox>(*manager, "m_lightingOverride");
  auto* timeout = Child<wxTextCtrl>(*manager, "m_screenTimeout");
  ASSERT_NE(lighting, nullptr);
  ASSERT_NE(timeout, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return lighting->IsShownOnScreen(); }));
  EXPECT_FALSE(timeout->IsEnabled());  // the group is closed until its box is ticked
  ASSERT_TRUE(qvtest::RepeatUntil([&] { Click(lighting); }, [&] { return lighting->GetValue(); }));
  ASSERT_TRUE(WaitUntil([&] { return timeout->IsEnabled(); }));

  // 0 seconds: refused with the range, the stored value back and the
  // focus in the edit again.
  TypeAndLeave(timeout, "0");
  ASSERT_TRUE(WaitUntil([&] { return !m_boxes.empty(); }));
  EXPECT_EQ(m_boxes.back(), "Valid range is (1 to 60)");
  EXPECT_EQ(timeout->GetValue(), std::to_string(timeoutBefore));
  ASSERT_TRUE(WaitUntil([&] { return timeout->HasFocus(); }));
  TypeAndLeave(timeout, "42");
  ASSERT_TRUE(WaitUntil([&] { return !timeout->HasFocus(); }));
  EXPECT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(Child<wxSpinButton>(*manager, "m_screenTimeoutSpin")->GetValue(), 42);
  // Escape moves the focus on, as Tab does; the manager stays open.
  Click(timeout);
  ASSERT_TRUE(WaitUntil([&] { return timeout->HasFocus(); }));
  Press(WXK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !timeout->HasFocus(); }));
  EXPECT_TRUE(manager->IsShown());

  // A voltage, in volts.
  auto* battery = Child<wxCheckBox>(*manager, "m_batteryOverride");
  auto* low = Child<wxTextCtrl>(*manager, "m_lowVoltage");
  ASSERT_TRUE(qvtest::RepeatUntil([&] { Click(battery); }, [&] { return battery->GetValue(); }));
  ASSERT_TRUE(WaitUntil([&] { return low->IsEnabled(); }));
  TypeAndLeave(low, "3.30");
  ASSERT_TRUE(WaitUntil([&] { return !low->HasFocus(); }));

  // One key for two lists: refused, the list back where it was.
  auto* list = Child<wxCheckBox>(*manager, "m_listOverride");
  auto* up = Child<wxChoice>(*manager, "m_upKey");
  auto* select = Child<wxChoice>(*manager, "m_selectKey");
  ASSERT_TRUE(qvtest::RepeatUntil([&] { Click(list); }, [&] { return list->GetValue(); }));
  ASSERT_TRUE(WaitUntil([&] { return up->IsEnabled(); }));
  auto* down = Child<wxChoice>(*manager, "m_downKey");
  // A key no other list holds goes to Up; then Select asks for it too.
  int free = 1;
  while (free == down->GetSelection() || free == select->GetSelection()) ++free;
  ASSERT_LT(free, static_cast<int>(up->GetCount()));
  const wxString key = up->GetString(static_cast<unsigned>(free));
  Pick(up, key);
  ASSERT_EQ(m_boxes.size(), 1u) << ::testing::PrintToString(m_boxes);
  const int selectBefore = select->GetSelection();
  Pick(select, key);
  ASSERT_EQ(m_boxes.size(), 2u) << ::testing::PrintToString(m_boxes);
  EXPECT_EQ(m_boxes.back(), "Control Keys can not be the same.");
  EXPECT_EQ(select->GetSelection(), selectBefore);
  Shoot(*manager, "hard-button-custom-settings.png");
  // Nothing reaches the project before the rows are stored.
  EXPECT_EQ(data.m_handheld[M::kScreenTimeout], timeoutBefore);

  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*project) == nullptr; }));
  EXPECT_EQ(data.m_handheld[M::kLightingOverride], 1);
  EXPECT_EQ(data.m_handheld[M::kScreenTimeout], 42);
  EXPECT_EQ(data.m_handheld[M::kBatteryOverride], 1);
  EXPECT_EQ(data.m_handheld[M::kLowVoltage], 330);
  EXPECT_EQ(data.m_handheld[M::kUpKey], free);
  EXPECT_TRUE(project->IsModified());
  ASSERT_EQ(project->GetUndoHistory()->GetUndoCount(), undoBefore + 1);
  project->Undo();
  EXPECT_EQ(data.m_handheld[M::kScreenTimeout], timeoutBefore);
  EXPECT_EQ(data.m_handheld[M::kLightingOverride], 0);
}

TEST_F(HardButtonCustomUse, WithoutTheAdvancedSettingTheManagerHasNoCustomTab) {
  MakeFrame();
  CPrjDoc* project = OpenBatteryProject();
  ASSERT_NE(project, nullptr);
  Choose(kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*project);
    return manager && OnScreen(manager);
  }));
  EXPECT_EQ(Child<wxNotebook>(*manager, "m_tabs")->GetPageCount(), 1u);
  // The key grid: the panel gives the keys their joins, and of the options
  // such a user has "Screen" alone.
  wxGrid* grid = KeyGridOf(manager);
  ASSERT_NE(grid, nullptr);
  std::vector<wxString> shown;
  for (int c = 0; c < grid->GetNumberCols(); ++c)
    if (grid->IsColShown(c)) shown.push_back(LabelOf(*grid, c));
  EXPECT_EQ(shown, (std::vector<wxString>{"Use Project Settings", "Screen", "Page Flip", "Template Data"}));
  Shoot(*manager, "hard-button-manager-key-option.png");
  Click(manager->FindWindow(wxID_CANCEL));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*project) == nullptr; }));
}

TEST_F(HardButtonCustomUse, TheKeyGridsColumnsFillItsWidthAndFollowItWhenTheManagerGrows) {
  MakeFrame();
  CPrjDoc* project = OpenBatteryProject();
  ASSERT_NE(project, nullptr);
  Choose(kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*project);
    return manager && OnScreen(manager);
  }));
  wxGrid* grid = KeyGridOf(manager);
  ASSERT_NE(grid, nullptr);
  auto column = [&](const char* label) {
    for (int c = 0; c < grid->GetNumberCols(); ++c)
      if (LabelOf(*grid, c) == label) return c;
    return -1;
  };
  // The key names, the shown columns and nothing else take the width.
  auto filled = [&] {
    int total = grid->GetRowLabelSize();
    for (int c = 0; c < grid->GetNumberCols(); ++c)
      if (grid->IsColShown(c)) total += grid->GetColSize(c);
    return total == grid->GetClientSize().GetWidth();
  };
  ASSERT_TRUE(WaitUntil(filled)) << grid->GetClientSize().GetWidth();
  // Nine columns, the key option without the battery user: a fifth of the
  // width each for the key names, "Use Project Settings" and "Page Flip",
  // "Screen" a quarter of that less; what is left is shared alike.
  const int useProject = grid->GetColSize(column("Use Project Settings"));
  const int screen = grid->GetColSize(column("Screen"));
  EXPECT_EQ(grid->GetRowLabelSize(), useProject);
  EXPECT_NEAR(useProject - screen, grid->GetClientSize().GetWidth() / 5 / 4, 1);
  const int before = grid->GetClientSize().GetWidth();
  manager->SetSize(manager->GetSize() + wxSize(120, 0));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetClientSize().GetWidth() > before && filled(); }))
      << before << " " << grid->GetClientSize().GetWidth();
  EXPECT_GT(grid->GetColSize(column("Use Project Settings")), useProject);
  // A label its column has no room for shows on two lines, and on one
  // again once the column is wide enough.
  auto twoLines = [&] { return grid->GetColLabelValue(column("Use Project Settings")).Contains("\n"); };
  wxClientDC dc(grid);
  dc.SetFont(grid->GetLabelFont());
  const bool tight =
      dc.GetTextExtent("Use Project Settings").GetWidth() > grid->GetColSize(column("Use Project Settings")) - 6;
  EXPECT_EQ(twoLines(), tight);
  EXPECT_EQ(grid->GetColLabelSize() >= 2 * dc.GetCharHeight(), tight);
  Shoot(*manager, "hard-button-manager-columns-fill.png");
  Click(manager->FindWindow(wxID_CANCEL));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*project) == nullptr; }));
}

}  // namespace
