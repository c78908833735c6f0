// Options > Preferences > Object Defaults... as a designer uses it: the
// panel types and their kinds, a double click on a kind opening the kind's
// own properties dialog over an object that lies on no page, OK storing
// what the dialog holds in the panel type's defaults file (Cancel storing
// nothing), and Close giving the panel library back the panel type of
// the opening.
#include <wx/bookctrl.h>
#include <wx/listbox.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "objectdialog_driver.h"
#include "qvobjects/border.h"
#include "qvshell/appsettings.h"
#include "qvsettings/profile.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace cmd = qv::windows::cmd;

using ObjectDefaultsUse = SyntheticUserTest;

// The panel type whose device entry lists its object kinds (multi-state:
// panel code 3).
constexpr const char* kPanel = "QV-3500";

wxDialog* ObjectDefaultsDialog() { return ShownDialog("Object Defaults"); }

// The point inside the list box's row, found as the list answers a click
// there (nothing when the row is not shown).
std::optional<wxPoint> RowPoint(wxListBox& list, int row) {
  const wxSize size = list.GetClientSize();
  for (int y = 2; y < size.y; y += 2)
    if (list.HitTest(wxPoint(size.x / 3, y)) == row) return wxPoint(size.x / 3, y + 3);
  return std::nullopt;
}

// The row of the list that reads the text.
int RowOf(wxListBox& list, const wxString& text) { return list.FindString(text, true); }

TEST_F(ObjectDefaultsUse, ADoubleClickedKindOpensItsOwnDialogWhoseOkStoresTheDefaultsThatNewObjectsTake) {
  ASSERT_EQ(pnlSetCurrentPanelType(kPanel), PNL_OK);
  MakeFrame();
  wxArrayString panels, kinds;
  wxString selectedPanel;
  wxString kindTitle;
  wxString thicknessChosen;
  wxListBox* available = nullptr;
  ModalDriver driver({
      {[] { return ObjectDefaultsDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ObjectDefaultsDialog();
         auto* touchPanels = Child<wxListBox>(dialog, "m_touchPanels");
         available = Child<wxListBox>(dialog, "m_availableObjects");
         ASSERT_NE(touchPanels, nullptr);
         ASSERT_NE(available, nullptr);
         panels = touchPanels->GetStrings();
         selectedPanel = touchPanels->GetStringSelection();
         kinds = available->GetStrings();
         Shoot(dialog, "object-defaults.png");
         // A double click on "Border".
         const int row = RowOf(*available, "Border");
         ASSERT_NE(row, wxNOT_FOUND);
         available->EnsureVisible(row);
         const std::optional<wxPoint> at = RowPoint(*available, row);
         ASSERT_TRUE(at.has_value());
         // (The list's rows take the pointer a pixel off its client area:
         // the pointer is put there and the double click made.)
         const wxPoint screen = available->ClientToScreen(*at);
         wxUIActionSimulator sim;
         sim.MouseMove(screen);
         WaitUntil([&] { return wxGetMousePosition() == screen; }, 2000);
         sim.MouseDblClick();
       },
       std::chrono::seconds(3)},
      {[] { return ShownObjectDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         kindTitle = dialog.GetTitle();
         Shoot(dialog, "object-defaults-border.png");
         // A frame thickness other than the one a new border has.
         auto* thickness = Shown<wxChoice>(&dialog, "m_frameThickness");
         ASSERT_NE(thickness, nullptr);
         thicknessChosen = thickness->GetStringSelection() == "Thick" ? "None" : "Thick";
         Pick(thickness, thicknessChosen);
         ClickOn(dialog.FindWindow(wxID_OK));
       },
       std::chrono::seconds(3)},
      {[] { return !ShownObjectDialog() && ObjectDefaultsDialog(); },
       [&] { ClickOn(ObjectDefaultsDialog()->FindWindow(wxID_CLOSE)); }, std::chrono::seconds(3)},
  });
  Choose(cmd::kObjectDefaults);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ObjectDefaultsDialog(); }, 30000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 3u);

  // The panel types the program may target, the current one selected, and
  // its kinds by name.
  EXPECT_NE(panels.Index(kPanel), wxNOT_FOUND);
  EXPECT_EQ(selectedPanel, kPanel);
  EXPECT_NE(kinds.Index("Clock"), wxNOT_FOUND);
  EXPECT_EQ(kinds.Index("OleObject"), wxNOT_FOUND);
  EXPECT_EQ(kindTitle, "Default Border Properties");
  EXPECT_FALSE(thicknessChosen.empty());

  // What OK kept is in the panel type's file, and a new border takes it.
  const CString file = shell->GetAppSettings()->GetObjectDefaultsPath();
  ASSERT_FALSE(file.IsEmpty());
  EXPECT_EQ(qv::GetProfileText(file, "PanelType", "Name", ""), kPanel);
  EXPECT_EQ(qv::GetProfileText(file, "Border", "FrameWidth", ""), CString(thicknessChosen.ToStdString().c_str()));
  CBorder plain(CRect(0, 0, 0, 0), TRUE);
  CBorder fresh(CRect(0, 0, 0, 0), TRUE);
  EXPECT_NE(shell->ApplyObjectDefaults(&fresh, nullptr), 0);
  EXPECT_NE(fresh.GetInactivePropState(0)->GetFrameWidth(), plain.GetInactivePropState(0)->GetFrameWidth());
  EXPECT_NE(RecordOf(fresh), RecordOf(plain));
  // Close gave the panel library its panel type back.
  char current[80] = {};
  ASSERT_EQ(pnlGetCurrentPanelType(current, sizeof current), PNL_OK);
  EXPECT_STREQ(current, kPanel);
  EXPECT_TRUE(messages.empty());
}

// Every kind with a defaults dialog opens its own dialog over a template
// object (a panel type chosen in the list first when it is not the one
// of the opening), and Cancel stores nothing; Close gives the panel
// library the panel type of the opening back.
struct KindCase {
  const char* name;  // of the test case and the screenshot
  const char* panel;
  const char* kind;  // as the list names it
  const char* title;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class ObjectDefaultsKinds : public SyntheticUserTest, public ::testing::WithParamInterface<KindCase> {};

// Picks the row of a list box as a click on it does.
void PickRow(wxListBox& list, const wxString& text) {
  const int row = list.FindString(text, true);
  ASSERT_NE(row, wxNOT_FOUND) << text;
  list.SetSelection(row);
  wxCommandEvent picked(wxEVT_LISTBOX, list.GetId());
  picked.SetEventObject(&list);
  picked.SetInt(row);
  list.GetEventHandler()->ProcessEvent(picked);
}

TEST_P(ObjectDefaultsKinds, SetDefaultsOpensTheKindsOwnDialogAndCancelStoresNothing) {
  const KindCase& c = GetParam();
  ASSERT_EQ(pnlSetCurrentPanelType(kPanel), PNL_OK);
  MakeFrame();
  wxString title;
  std::vector<std::string> tabs;
  ModalDriver driver({
      {[] { return ObjectDefaultsDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ObjectDefaultsDialog();
         auto* touchPanels = Child<wxListBox>(dialog, "m_touchPanels");
         auto* available = Child<wxListBox>(dialog, "m_availableObjects");
         ASSERT_NE(touchPanels, nullptr);
         ASSERT_NE(available, nullptr);
         if (touchPanels->GetStringSelection() != c.panel) PickRow(*touchPanels, c.panel);
         PickRow(*available, c.kind);
         ClickOn(dialog.FindWindow("m_setDefaults"));
       },
       std::chrono::seconds(3)},
      {[] { return ShownObjectDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         title = dialog.GetTitle();
         // The pages of its tabs.
         std::function<void(wxWindow*)> tabsOf = [&](wxWindow* window) {
           if (auto* book = dynamic_cast<wxBookCtrlBase*>(window)) {
             for (size_t i = 0; i < book->GetPageCount(); ++i) tabs.push_back(book->GetPageText(i).utf8_string());
             return;
           }
           for (wxWindow* child : window->GetChildren()) tabsOf(child);
         };
         tabsOf(&dialog);
         Shoot(dialog, (std::string("object-defaults-") + c.name + ".png").c_str());
         ClickOn(dialog.FindWindow(wxID_CANCEL));
       },
       std::chrono::seconds(3)},
      {[] { return !ShownObjectDialog() && ObjectDefaultsDialog(); },
       [&] { ClickOn(ObjectDefaultsDialog()->FindWindow(wxID_CLOSE)); }, std::chrono::seconds(3)},
  });
  Choose(cmd::kObjectDefaults);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ObjectDefaultsDialog(); }, 30000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(title, c.title);
  // A dialog of tabs shows the kind's own pages, not an effect page alone.
  EXPECT_NE(tabs, std::vector<std::string>{"Effect"});
  // Nothing was stored, and the opening's panel type is current again.
  const CString file = shell->GetAppSettings()->GetObjectDefaultsPath();
  EXPECT_TRUE(file.IsEmpty() || !std::filesystem::exists(file.GetString())) << file.GetString();
  char current[80] = {};
  ASSERT_EQ(pnlGetCurrentPanelType(current, sizeof current), PNL_OK);
  EXPECT_STREQ(current, kPanel);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ObjectDefaultsUse, EscapeEndsTheDialogAsCloseDoesGivingBackThePanelTypeOfTheOpening) {
  ASSERT_EQ(pnlSetCurrentPanelType(kPanel), PNL_OK);
  MakeFrame();
  wxString chosenKinds;
  ModalDriver driver({
      {[] { return ObjectDefaultsDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ObjectDefaultsDialog();
         auto* touchPanels = Child<wxListBox>(dialog, "m_touchPanels");
         ASSERT_NE(touchPanels, nullptr);
         PickRow(*touchPanels, "VELKOR");
         chosenKinds = wxJoin(Child<wxListBox>(dialog, "m_availableObjects")->GetStrings(), ',');
         dialog.Raise();
       }},
      // The dialog has the keys: Escape.
      {[] { return ObjectDefaultsDialog() && ObjectDefaultsDialog()->IsActive(); },
       [] { wxUIActionSimulator().Char(WXK_ESCAPE); }, std::chrono::seconds(3)},
  });
  Choose(cmd::kObjectDefaults);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ObjectDefaultsDialog(); }, 30000)) << driver.StepsTaken();
  // The runtime panel's kinds were listed (a video window among them), and
  // the panel library has the opening's panel type again.
  EXPECT_TRUE(chosenKinds.Contains("Video Window")) << chosenKinds;
  char current[80] = {};
  ASSERT_EQ(pnlGetCurrentPanelType(current, sizeof current), PNL_OK);
  EXPECT_STREQ(current, kPanel);
}

const KindCase kKindCases[] = {
    {"Button", kPanel, "Button", "Default Button Properties"},
    {"Text", kPanel, "Text", "Default Text Properties"},
    {"SubpageReference", kPanel, "Subpage Reference", "Subpage Properties"},
    {"Legend", kPanel, "Legend", "Default Legend Properties"},
    {"DigitalGauge", kPanel, "Digital Gauge", "Default Digital Gauge Properties"},
    {"HexGauge", kPanel, "Hex Gauge", "Default Hex Gauge Properties"},
    {"Clock", kPanel, "Clock", "Default Clock Properties"},
    {"Percent", kPanel, "Percent", "Default Percent Properties"},
    {"Slider", kPanel, "Slider", "Default Slider Properties"},
    {"Gauge", kPanel, "Gauge", "Default Gauge Properties"},
    {"Image", kPanel, "Image", "Default Image Properties"},
    {"Animation", kPanel, "Animated Object", "Default Animation Properties"},
    {"RuntimeButton", "VELKOR", "Button", "Default Button Properties"},
    {"RuntimeText", "VELKOR", "Text", "Default Text Properties"},
    {"RuntimeSlider", "VELKOR", "Slider", "Default Slider Properties"},
    {"RuntimeClock", "VELKOR", "Clock", "Default Clock Properties"},
    {"RuntimeLine", "VELKOR", "Line", "Default Line Properties"},
    {"RuntimeTimer", "VELKOR", "Timer", "Default Timer Properties"},
    {"RuntimeVideo", "VELKOR", "Video Window", "Video Properties"},
    {"RuntimeRgbVideo", "VELKOR", "RGB Video Window", "Video Properties"},
    {"RuntimePivra", "VELKOR", "Pivra Object", "Default Animation Properties"},
    {"ScrollList", kPanel, "Scroll List", "Scrolling List Properties"},
    {"List", kPanel, "List", "List Properties"},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, ObjectDefaultsKinds, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& kind) { return std::string(kind.param.name); });

// The two list kinds open their property sheet over a list that lies on
// no page. The defaults file has no place for a list's settings: OK keeps
// only the panel type's name, and the designer is told that nothing of
// the list was kept.
TEST_F(ObjectDefaultsUse, AListKindsSheetOpensAndItsOkTellsThatTheFileKeepsNothingForLists) {
  ASSERT_EQ(pnlSetCurrentPanelType(kPanel), PNL_OK);
  MakeFrame();
  wxString title;
  ModalDriver driver({
      {[] { return ObjectDefaultsDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ObjectDefaultsDialog();
         auto* available = Child<wxListBox>(dialog, "m_availableObjects");
         ASSERT_NE(available, nullptr);
         PickRow(*available, "Scroll List");
         ClickOn(dialog.FindWindow("m_setDefaults"));
       },
       std::chrono::seconds(3)},
      {[] { return ShownObjectDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         title = dialog.GetTitle();
         Shoot(dialog, "object-defaults-scroll-list-sheet.png");
         ClickOn(dialog.FindWindow(wxID_OK));
       },
       std::chrono::seconds(3)},
      {[] { return !ShownObjectDialog() && ObjectDefaultsDialog(); },
       [&] { ClickOn(ObjectDefaultsDialog()->FindWindow(wxID_CLOSE)); }, std::chrono::seconds(3)},
  });
  Choose(cmd::kObjectDefaults);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ObjectDefaultsDialog(); }, 30000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(title, "Scrolling List Properties");
  EXPECT_EQ(messages, (std::vector<std::string>{"Scrolling List Properties: the object defaults file keeps nothing for "
                                                "lists; new lists take the program's own settings."}));
  const CString file = shell->GetAppSettings()->GetObjectDefaultsPath();
  ASSERT_FALSE(file.IsEmpty());
  std::ifstream in(file.GetString());
  std::vector<std::string> sections;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '[') sections.push_back(line.substr(0, line.find_last_not_of("\r") + 1));
  EXPECT_EQ(sections, std::vector<std::string>{"[PanelType]"});
  EXPECT_EQ(qv::GetProfileText(file, "PanelType", "Name", ""), kPanel);
}

}  // namespace
