// A push button's multi-mode dialog as a designer uses it: opened by a
// double click on a panel of several modes, its analog mode join typed,
// three modes added and one removed, a value of a mode edited, OK as one
// undo step, and the button compiled with the modes it was given.
#include <wx/bmpcbox.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "gui_test_support.h"
#include "joinmap_user.h"
#include "objectdialog_driver.h"
#include "qvconvert/compilemessages.h"
#include "qvconvert/controlconversion.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvmodel/propstate.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/video.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"

namespace {

using namespace qvguitest;

constexpr int kPushButton = 20;

CDrawObj* PlaceButton(CPrjItem& page, CPageView& view) {
  // On the demo's first page, the system bar: a button of the bar.
  CDrawObj* button = CQWNObjectFactory().NewObject(kPushButton, TRUE, 220, 1, 340, 21);
  if (!button) return nullptr;
  button->SetPageItem(&page);
  if (page.AddObject(button) != 1) {
    delete button;
    return nullptr;
  }
  view.InvalidateAll();
  return button;
}

std::vector<int> InactiveKeys(CDrawObj& object) {
  std::vector<int> keys;
  CDrawObjPropStateList* list = object.GetInactiveStateList();
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    keys.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos))->GetMode());
  return keys;
}

CDrawObjPropState* InactiveRecord(CDrawObj& object, int key) {
  CDrawObjPropStateList* list = object.GetInactiveStateList();
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (state->GetMode() == key) return state;
  }
  return nullptr;
}

// A number chosen in a mode box as from its list.
void ChooseMode(wxBitmapComboBox* box, int mode) {
  box->SetSelection(mode);
  wxCommandEvent chosen(wxEVT_COMBOBOX, box->GetId());
  chosen.SetEventObject(box);
  chosen.SetInt(mode);
  box->GetEventHandler()->ProcessEvent(chosen);
}

// What the compile writes for a button: the header's state counts and
// inactive mode join, and the mode of each state record.
struct CompiledButton {
  int inactiveCount = -1, activeCount = -1, inactiveJoin = -1;
  std::vector<int> modes;
};

CompiledButton Compile(CDrawObj& button, const std::string& folder) {
  class QuietSink : public qv::ICompileSink {
   public:
    void Send(const char*, WPARAM, const char*) override {}
  } sink;
  CPanelProjectConversion project;
  project.SetProjectType(3);
  project.SetVersion(3800);
  project.SetCompileSink(&sink);
  project.SetTarget("Generic");
  project.SetProjectName((folder + "/Modes.qvz").c_str());
  project.SetOutputFilesPath();
  CPanelPageConversion page(&project);
  page.SetName("Main");
  page.SetPageWidth(800);
  page.SetPageHeight(600);
  CompiledButton out;
  EXPECT_EQ(button.CompileForPanel(&page), 0);
  // The page's controls write their records when they are exported.
  for (CControlConversion* control = page.GetFirstControl(); control; control = control->GetNext())
    EXPECT_EQ(control->Export(), 1);
  EXPECT_NE(page.GetDisplayList(), nullptr);
  if (!page.GetDisplayList()) return out;
  const CDataBlock* record = page.GetDisplayList();
  const bool lsb = project.IsLsbFirst();
  auto u16 = [&](size_t at) {
    const BYTE* p = record->data + at;
    return lsb ? p[0] | (p[1] << 8) : (p[0] << 8) | p[1];
  };
  auto u32 = [&](size_t at) {
    const BYTE* p = record->data + at;
    return lsb ? DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24
               : DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | DWORD(p[3]);
  };
  if (record->size < 36) return out;
  out.inactiveCount = u16(28);
  out.inactiveJoin = u16(30);
  out.activeCount = u16(32);
  size_t at = 36;
  for (int i = 0; i < out.inactiveCount + out.activeCount && at + 12 <= record->size; ++i) {
    out.modes.push_back(u16(at + 4));
    at += u32(at);
  }
  return out;
}

}  // namespace

TEST_F(WindowsTest, AButtonsMultiModeDialogAddsAndRemovesModesAndOkIsOneUndoStep) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  ASSERT_NE(pnlGetPanelCode(), 1);
  CDrawObj* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  const std::vector<BYTE> before = RecordOf(*button);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(session.window); }));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(session.window), "multimode-button-page-before.png"), "");

  wxString dialogClass;
  wxComboBox* join = nullptr;
  wxBitmapComboBox* modes = nullptr;
  wxBitmapButton* add = nullptr;
  wxBitmapButton* remove = nullptr;
  wxCheckBox* compress = nullptr;
  // Chooses a number and presses Add until the mode exists.
  auto addMode = [&](int mode) -> ModalDriver::Step {
    return {[&] { return modes && modes->IsEnabled(); },
            [&, mode] {
              ChooseMode(modes, mode);
              ClickOn(add);
            }};
  };
  // Waits for the modes; a press the button did not get is made again
  // (about once a second) while Add is still offered.
  auto hasModes = [&](std::vector<int> keys) {
    return [&, keys, ticks = 0]() mutable {
      if (InactiveKeys(*button) == keys) return true;
      if (++ticks % 30 == 0 && add->IsEnabled() && keys.size() > InactiveKeys(*button).size()) ClickOn(add);
      return false;
    };
  };
  ModalDriver driver(
      {
          {[] { return ShownObjectDialog() != nullptr; },
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             dialogClass = dialog.GetName();
             join = Shown<wxComboBox>(&dialog, "m_inactiveJoin");
             modes = Shown<wxBitmapComboBox>(&dialog, "m_inactiveMode");
             add = Shown<wxBitmapButton>(&dialog, "m_addMode");
             remove = Shown<wxBitmapButton>(&dialog, "m_removeMode");
             if (join) ClickOn(join);
           }},
          // The mode join is typed: the mode box opens for choices.
          {[&] { return join && wxWindow::FindFocus() == join; },
           [&] {
             join->SelectAll();
             wxUIActionSimulator().Text("25");
           }},
          {[&] { return join->GetValue() == "25"; }, [&] {}},
          addMode(1),
          {hasModes({0, 1}), [&] {}},
          addMode(2),
          {hasModes({0, 1, 2}), [&] {}},
          addMode(3),
          {hasModes({0, 1, 2, 3}), [&] {}},
          // The window shows the new mode (a turn of the loop later, drawn).
          {[&] { return !add->IsEnabled() && remove->IsEnabled(); }, [&] {}},
          {nullptr,
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "multimode-button-three-added.png"), "");
             // Mode 2 is chosen and removed: mode 1 becomes current.
             ChooseMode(modes, 2);
             ClickOn(remove);
           }},
          // Mode 3's record gets its own compression on the Graphic tab
          // (the dialog opens on its Appearance page).
          {hasModes({0, 1, 3}),
           [&] {
             ChooseMode(modes, 3);
             EXPECT_TRUE(ClickSheetTab(*ShownObjectDialog(), "Graphic"));
           }},
          {[] { return ShownObjectDialog() && Shown<wxCheckBox>(ShownObjectDialog(), "m_compress"); },
           [&] {
             compress = Shown<wxCheckBox>(ShownObjectDialog(), "m_compress");
             ClickOn(compress);
           }},
          {[&] {
             CDrawObjPropState* three = InactiveRecord(*button, 3);
             return three && three->IsCompressed();
           },
           [&] {}},
          {[&] { return compress->GetValue(); }, [&] {}},
          {nullptr,
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "multimode-button-edited.png"), "");
             ClickOn(dialog.FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(40));
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(session.window,
                           session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *button))));
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 45000)) << driver.StepsTaken();
  EXPECT_EQ(dialogClass, "CButtonMultiPropDialog");
  EXPECT_EQ(InactiveKeys(*button), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(button->m_nInactiveModeJoin, 25);
  ASSERT_NE(InactiveRecord(*button, 3), nullptr);
  EXPECT_TRUE(InactiveRecord(*button, 3)->IsCompressed());
  EXPECT_FALSE(InactiveRecord(*button, 1)->IsCompressed());
  EXPECT_EQ(CheckShot(SettledClientShot(session.window), "multimode-button-page.png"), "");

  // The compile takes the three inactive modes under the mode join; on
  // this panel with navigation each has its highlighted twin (the mode
  // with bit 15 set), which Add and Remove kept alike.
  std::filesystem::create_directories(File("compiled"));
  const CompiledButton compiled = Compile(*button, File("compiled"));
  EXPECT_EQ(compiled.inactiveCount, 6);
  EXPECT_EQ(compiled.inactiveJoin, 25);
  EXPECT_EQ(compiled.activeCount, 2);
  EXPECT_EQ(compiled.modes, (std::vector<int>{0, 1, 3, 0x8000, 0x8001, 0x8003, 0, 0x8000}));

  // The whole dialog is one step back.
  const std::vector<CDrawObj*> objects = session.view->GetPageObjects();
  const size_t place = static_cast<size_t>(std::find(objects.begin(), objects.end(), button) - objects.begin());
  frame->RunCommand(qv::views::kCmdUndo);
  ASSERT_LT(place, session.view->GetPageObjects().size());
  CDrawObj* undone = session.view->GetPageObjects()[place];
  EXPECT_EQ(InactiveKeys(*undone), std::vector<int>{0});
  EXPECT_EQ(undone->m_nInactiveModeJoin, 0);
  EXPECT_EQ(RecordOf(*undone), before);
}

// The mode join picked from the join map with the mouse: a press on the
// drop-down part of the button's mode join box opens the map, a click on a
// free join picks it. As in the single-state dialogs the box then is the
// dialog's current control: it has the keys, OK is not the default button,
// and Tab goes on from the box to the mode box the join opened. OK gives
// the button the join.
class MultiModeJoinMapTest : public WindowsTest {};

TEST_F(MultiModeJoinMapTest, AModeJoinPickedFromTheMapMakesItsBoxTheCurrentControl) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->m_nInactiveModeJoin, 0);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(session.window); }));
  PumpUntilIdle();

  constexpr int kPicked = 7;
  wxString dialogClass;
  wxComboBox* join = nullptr;
  wxBitmapComboBox* modes = nullptr;
  wxDialog* map = nullptr;
  // What the dialog shows once the map has closed, and once Tab was pressed.
  std::optional<wxWindow*> defaultAfter;
  wxWindow* focusAfter = nullptr;
  wxWindow* focusTab = nullptr;
  int joinAfterPick = -1, joinAfterTab = -1;
  ModalDriver driver(
      {
          {[] { return ShownObjectDialog() != nullptr; },
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             dialogClass = dialog.GetName();
             join = Shown<wxComboBox>(&dialog, "m_inactiveJoin");
             modes = Shown<wxBitmapComboBox>(&dialog, "m_inactiveMode");
           }},
          {[&] { return join && OnScreen(join) && join->IsEnabled(); },
           [&] {
             // Over the box's text first (the drop-down part itself tells
             // the box of no moves), then on to the drop-down part.
             Mouse mouse;
             const wxSize size = join->GetClientSize();
             EXPECT_TRUE(mouse.MoveTo(join, wxPoint(size.x / 3, size.y / 2)));
             const wxPoint press = join->ClientToScreen(wxPoint(size.x - 8, size.y / 2));
             mouse.Simulator().MouseMove(press);
             EXPECT_TRUE(WaitUntil([&] { return wxGetMousePosition() == press; }));
             mouse.Simulator().MouseClick();
           }},
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] {
             Mouse mouse;
             EXPECT_TRUE(mouse.MoveTo(MapCells(map), MapCellCentre(kPicked, 1)));
           }},
          {[&] { return MapCells(map)->GetToolTipText() == "Not Used"; }, [] { Mouse().Simulator().MouseClick(); }},
          // The map closed with the join: the box shows it, the mode box
          // opens for choices.
          {[&] {
             return !ShownJoinMap() && join->GetValue() == wxString::Format("%d", kPicked) && modes->IsEnabled() &&
                    wxWindow::FindFocus() == join;
           },
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             defaultAfter = dialog.GetDefaultItem();
             focusAfter = wxWindow::FindFocus();
             joinAfterPick = button->m_nInactiveModeJoin;
             EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "multimode-join-picked-from-map.png"), "");
             wxUIActionSimulator().Char(WXK_TAB);
           }},
          {[&] { return wxWindow::FindFocus() != join; },
           [&] {
             joinAfterTab = button->m_nInactiveModeJoin;
             focusTab = wxWindow::FindFocus();
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(60));
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(session.window,
                           session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *button))));
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 65000))
      << driver.StepsTaken() << " focus " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : "none");
  EXPECT_EQ(driver.StepsTaken(), 6u);
  EXPECT_EQ(dialogClass, "CButtonMultiPropDialog");
  EXPECT_EQ(defaultAfter, std::optional<wxWindow*>(nullptr));
  EXPECT_EQ(focusAfter, join);
  EXPECT_EQ(focusTab, modes) << (focusTab ? focusTab->GetName() : wxString("none"));
  EXPECT_EQ(joinAfterPick, kPicked);
  EXPECT_EQ(joinAfterTab, kPicked);
  EXPECT_EQ(button->m_nInactiveModeJoin, kPicked);
}

namespace {

// Each kind placed on the page, opened by a double click: its multi-mode
// dialog (the window named after its class) comes, is kept as a picture
// and is closed with Cancel, the object left as it was.
template <class Session>
void OpenEachKind(Session& session, const std::vector<std::pair<int, const char*>>& kinds) {
  int place = 0;
  for (const auto& [classId, dialogClass] : kinds) {
    SCOPED_TRACE(dialogClass);
    // Each kind on a place of its own in the system bar (the demo's first
    // page), on top of what is there.
    const int left = 10 + place * 130;
    ++place;
    CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, left, 1, left + 120, 21);
    ASSERT_NE(object, nullptr);
    object->SetPageItem(session.page);
    ASSERT_EQ(session.page->AddObject(object), 1);
    session.view->InvalidateAll();
    const std::vector<BYTE> before = RecordOf(*object);
    wxString shown;
    ModalDriver driver({
        {[] { return ShownObjectDialog() != nullptr; }, [&] { shown = ShownObjectDialog()->GetName(); }},
        // Drawn on the screen: its mode boxes shown there.
        {[] { return ShownObjectDialog() && Shown<wxWindow>(ShownObjectDialog(), "m_inactiveMode"); }, [] {}},
        {nullptr,
         [&, dialogClass = dialogClass, classId = classId] {
           wxDialog& dialog = *ShownObjectDialog();
           EXPECT_EQ(
               CheckShot(SettledClientShot(&dialog),
                         (std::string("multimode-") + dialogClass + "-" + std::to_string(classId) + ".png").c_str()),
               "");
           ClickOn(dialog.FindWindow(wxID_CANCEL));
         }},
    });
    Mouse mouse;
    ASSERT_TRUE(mouse.MoveTo(session.window,
                             session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *object))));
    mouse.Simulator().MouseDblClick();
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
    EXPECT_EQ(shown, dialogClass);
    EXPECT_EQ(RecordOf(*object), before);
  }
}

}  // namespace

TEST_F(WindowsTest, ADoubleClickOpensTheMultiModeDialogOfTheLegendGaugeAndSlider) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  OpenEachKind(session, {{11, "CLegendMultiPropDialog"}, {18, "CGaugeMultiPropDialog"}, {17, "CGaugeMultiPropDialog"}});
}

// (The demo's panel gives digital gauges, percent displays and timers one
// mode only: those open their single-state dialogs there.)
TEST_F(WindowsTest, ADoubleClickOpensTheMultiModeDialogOfTheClockBorderAndImage) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  OpenEachKind(session, {{13, "CClockMultiPropDialog"}, {2, "CBorderMultiPropDialog"}, {19, "CImageMultiPropDialog"}});
}

// The Theme button of a multi-mode dialog over a project with a theme:
// the chooser opens under the button, and the style applied there gives the mode the
// object shows that style's looks; OK keeps them.
TEST_F(WindowsTest, TheMultiModeDialogsThemeButtonAppliesAStyleToTheShownMode) {
  MakeFrame();
  CDrawObj* button = nullptr;
  std::unique_ptr<CPrjDoc> styled = MakeStyledProject(button);
  ASSERT_NE(styled, nullptr);
  ASSERT_NE(pnlGetPanelCode(), 1);
  CThemeMgr* themes = styled->GetThemeMgr();
  CDrawObj* style =
      themes->GetProjectTheme() ? themes->GetProjectTheme()->FindStyle(button->GetTypeName(), "Style1") : nullptr;
  ASSERT_NE(style, nullptr);
  const COLORREF styleFace = style->GetInactivePropState(0)->GetFaceColor();
  button->GetInactivePropState(0)->SetFaceColor(styleFace ^ 0x00FFFFFF);

  wxString dialogClass;
  // The chooser opens with its corner at the bottom-left of the button,
  // moved left as far as it must to stay on the screen. Both places are
  // read once the chooser is on the screen: the window manager may still
  // be placing the object dialog as it first shows (the dialog then moves
  // back to its own place), and the button is where it was clicked only
  // once the pointer has reached it.
  wxPoint underButton;
  wxPoint chooserAt;
  int chooserWidth = 0;
  ModalDriver driver({
      {[] {
         wxButton* theme = ShownObjectDialog() ? Shown<wxButton>(ShownObjectDialog(), "m_theme") : nullptr;
         return theme && OnScreen(theme);
       },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         dialogClass = dialog.GetName();
         ClickOn(Shown<wxButton>(&dialog, "m_theme"));
       }},
      {[&] {
         for (wxWindow* window : wxTopLevelWindows)
           if (auto* d = dynamic_cast<wxDialog*>(window);
               d && d->IsModal() && d->GetTitle() == "Assign Theme Styles to Object")
             return Shown<wxChoice>(d, "m_styleCombo") != nullptr && OnScreen(d);
         return false;
       },
       [&] {
         wxDialog* chooser = nullptr;
         for (wxWindow* window : wxTopLevelWindows)
           if (auto* d = dynamic_cast<wxDialog*>(window); d && d->GetTitle() == "Assign Theme Styles to Object")
             chooser = d;
         const wxRect rect = Shown<wxButton>(ShownObjectDialog(), "m_theme")->GetScreenRect();
         underButton = wxPoint(rect.GetLeft(), rect.GetBottom());
         chooserAt = chooser->GetPosition();
         chooserWidth = chooser->GetSize().x;
         auto* combo = Shown<wxChoice>(chooser, "m_styleCombo");
         combo->SetSelection(combo->FindString("Style1"));
         wxCommandEvent chosen(wxEVT_CHOICE, combo->GetId());
         chosen.SetEventObject(combo);
         chosen.SetInt(combo->GetSelection());
         combo->GetEventHandler()->ProcessEvent(chosen);
         EXPECT_EQ(CheckShot(SettledClientShot(chooser), "multimode-theme-chooser.png"), "");
         // The chooser over the object dialog, as the screen shows them
         // (the main window's bars behind them, above the chooser, left
         // out: they are drawn at their own time).
         const wxRect dialogPlace = ScreenPlaceOf(ShownObjectDialog());
         const wxRect chooserPlace = ScreenPlaceOf(chooser);
         const wxRect both = dialogPlace.Union(chooserPlace);
         ShotTolerance behind;
         behind.masks.push_back(wxRect(dialogPlace.GetRight() + 1 - both.x, 0, both.GetRight() - dialogPlace.GetRight(),
                                       chooserPlace.y - both.y));
         EXPECT_EQ(CheckShot(SettledShot(both), "multimode-theme-chooser-placed.png", behind), "");
         ClickOn(chooser->FindWindow(wxID_OK));
       }},
      {[&] { return button->GetInactivePropState(0)->GetFaceColor() == styleFace; }, [] {}},
      {nullptr,
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "multimode-theme-applied.png"), "");
         ClickOn(dialog.FindWindow(wxID_OK));
       }},
  });
  button->ShowPropertiesDialog(nullptr);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  EXPECT_EQ(dialogClass, "CButtonMultiPropDialog");
  const int screenWidth = wxDisplay(0u).GetGeometry().width;
  EXPECT_EQ(chooserAt, wxPoint(std::min(underButton.x, screenWidth - chooserWidth), underButton.y));
  EXPECT_EQ(button->GetInactivePropState(0)->GetFaceColor(), styleFace);
  DropProject(styled);
}

// A video window on a panel that shows video images: a double click opens
// its multi-mode dialog, whose "Width" window join is typed there and
// reaches the video window on OK.
TEST_F(WindowsTest, AVideoWindowsMultiModeDialogTakesItsWidthJoin) {
  std::filesystem::create_directories(File("projects"));
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(Path("projects/video.qvp"), "QLT-6X"));
    CPrjItem* page = made.CreatePageItem("Cameras", FALSE);
    ASSERT_NE(page, nullptr);
    made.SetFirstPage("Cameras");
    CDrawObj* object = CQWNObjectFactory().NewObject(23, TRUE, 40, 60, 360, 300);
    ASSERT_NE(object, nullptr);
    object->SetPageItem(page);
    ASSERT_EQ(page->AddObject(object), 1);
    ASSERT_TRUE(made.OnSaveDocument(made.GetPathName()));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(Path("projects/video.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  frame->SyncProjects();
  frame->ShowPage(*project, *project->FindPageByName("Cameras"));
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() == project->FindPageByName("Cameras") &&
           frame->ActivePageView()->IsShownOnScreen();
  }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  ASSERT_EQ(view->GetPageObjects().size(), 1u);
  CDrawObj* video = view->GetPageObjects().front();

  wxString dialogClass;
  wxComboBox* width = nullptr;
  ModalDriver driver({
      {[] { return ShownObjectDialog() && Shown<wxWindow>(ShownObjectDialog(), "m_activeMode"); },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         dialogClass = dialog.GetName();
         // The inactive group is read-only; the active mode box opens only
         // while the active state is shown.
         for (const char* name : {"m_inactiveJoin", "m_inactiveMode", "m_activeJoin", "m_activeMode"})
           EXPECT_FALSE(Shown<wxWindow>(&dialog, name)->IsEnabled()) << name;
         ChooseCategory(dialog, "Analog Touch Join - Width");
       }},
      {[&] { return ShownObjectDialog() && (width = Shown<wxComboBox>(ShownObjectDialog(), "m_joinNumber")); },
       [&] { ClickOn(width); }},
      {[&] { return wxWindow::FindFocus() == width; },
       [&] {
         width->SelectAll();
         wxUIActionSimulator().Text("77");
       }},
      {[&] { return width->GetValue() == "77"; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "multimode-video-width-join.png"), "");
         ClickOn(dialog.FindWindow(wxID_OK));
       }},
  });
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, window->ScreenToClient(ScreenCentre(*window, *view, *video))));
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  EXPECT_EQ(dialogClass, "CVideoMultiPropDialog");
  EXPECT_EQ(dynamic_cast<CVideoWindowBase*>(video)->m_nWidthJoin, 77);
}

// A button shown in its highlighted group from the page's context menu
// ("Show Hi/Inactive State"), then double-clicked: its dialog opens in that
// group, with the group's labels on the state buttons; one press of the
// highlight button goes back to the plain group, and Cancel leaves the
// button as it was.
TEST_F(WindowsTest, AButtonShownHighlightedOpensItsDialogInTheHighlightedGroup) {
  std::filesystem::create_directories(File("projects"));
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(Path("projects/keys.qvp"), "QLT-5000"));
    CPrjItem* page = made.CreatePageItem("Keys", FALSE);
    ASSERT_NE(page, nullptr);
    made.SetFirstPage("Keys");
    CDrawObj* object = CQWNObjectFactory().NewObject(kPushButton, TRUE, 60, 80, 260, 160);
    ASSERT_NE(object, nullptr);
    object->SetPageItem(page);
    ASSERT_EQ(page->AddObject(object), 1);
    ASSERT_TRUE(made.OnSaveDocument(made.GetPathName()));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(Path("projects/keys.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  frame->SyncProjects();
  frame->ShowPage(*project, *project->FindPageByName("Keys"));
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() == project->FindPageByName("Keys") &&
           frame->ActivePageView()->IsShownOnScreen();
  }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  ASSERT_EQ(view->GetPageObjects().size(), 1u);
  CDrawObj* button = view->GetPageObjects().front();
  ASSERT_TRUE(button->HasHighlightedLists());

  // The context menu's "Show Hi/Inactive State" entry of mode 0, once the
  // menu is up; Esc closes the menu.
  constexpr int kShowHiInactiveMode0 = 842;
  auto choose = std::make_shared<bool>(true);
  bool offered = false;
  window->Bind(wxEVT_MENU_OPEN, [choose, window, &offered](wxMenuEvent& event) {
    event.Skip();
    if (!*choose || !event.GetMenu() || event.GetMenu()->GetParent()) return;
    *choose = false;
    offered = event.GetMenu()->FindItem(kShowHiInactiveMode0) != nullptr;
    wxCommandEvent entry(wxEVT_MENU, kShowHiInactiveMode0);
    window->GetEventHandler()->ProcessEvent(entry);
    wxUIActionSimulator().Char(WXK_ESCAPE);
  });
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, window->ScreenToClient(ScreenCentre(*window, *view, *button))));
  mouse.Simulator().MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return button->m_bHighlighted == 1; }, 20000));
  EXPECT_TRUE(offered);
  PumpUntilIdle();
  const std::vector<BYTE> before = RecordOf(*button);

  wxString dialogClass, inactiveLabel, activeLabel, tip, plainLabel;
  wxBitmapButton* highlight = nullptr;
  wxRadioButton* inactive = nullptr;
  ModalDriver driver({
      {[] { return ShownObjectDialog() && Shown<wxBitmapButton>(ShownObjectDialog(), "m_highlight"); },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         dialogClass = dialog.GetName();
         highlight = Shown<wxBitmapButton>(&dialog, "m_highlight");
         inactive = Shown<wxRadioButton>(&dialog, "m_inactiveState");
         inactiveLabel = inactive ? inactive->GetLabel() : wxString();
         if (auto* active = Shown<wxRadioButton>(&dialog, "m_activeState")) activeLabel = active->GetLabel();
         tip = highlight->GetToolTipText();
       }},
      // Drawn on the screen (a turn of the loop later).
      {nullptr,
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "multimode-button-highlighted-group.png"), "");
         ClickOn(highlight);
       }},
      {[&] { return inactive && inactive->GetLabel() == "&Inactive State"; },
       [&] { plainLabel = inactive->GetLabel(); }},
      {nullptr,
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "multimode-button-plain-group.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL));
       }},
  });
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(dialogClass, "CButtonMultiPropDialog");
  EXPECT_EQ(inactiveLabel, "Hi/Inactive State");
  EXPECT_EQ(activeLabel, "Hi/Active State");
  EXPECT_EQ(tip, "Highlighted");
  EXPECT_EQ(plainLabel, "&Inactive State");
  EXPECT_EQ(button->m_bHighlighted, 1);
  EXPECT_EQ(RecordOf(*button), before);
}

// A scripted control's theme properties (the multi-mode dialog of one
// group): mode 3 chosen in the "&State" box and Add pressed makes mode 3,
// with the looks of a newly placed control's first state; OK keeps it.
TEST_F(WindowsTest, AScriptedControlsThemeDialogAddsAMode) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  ASSERT_NE(pnlGetPanelCode(), 1);
  CDrawObj* script = CQWNObjectFactory().NewObject(35, TRUE, 220, 1, 340, 21);
  ASSERT_NE(script, nullptr);
  script->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(script), 1);
  session.view->InvalidateAll();
  ASSERT_EQ(InactiveKeys(*script), std::vector<int>{0});
  // The first state as a design would leave it: a text and a face colour
  // of its own, which the new mode does not take.
  InactiveRecord(*script, 0)->TextDisplay().m_strText = "Edited";
  InactiveRecord(*script, 0)->SetFaceColor(0x123456);
  // Saved with its one mode: the save says nothing of it.
  CPrjDoc* document = session.page->GetDocument();
  ASSERT_NE(document, nullptr);
  const CString warning = "Warning!  The Pivra Object \"" + script->GetObjectName() + "\" on page " +
                          session.page->GetPageName() + " keeps its first mode only: its other modes are not saved.";
  const auto warned = [&] {
    return std::find(document->GetLog().begin(), document->GetLog().end(), warning) != document->GetLog().end();
  };
  ASSERT_TRUE(document->OnSaveDocument(File("one-mode.qvp").c_str()));
  EXPECT_FALSE(warned());

  wxString dialogClass;
  wxComboBox* join = nullptr;
  wxBitmapComboBox* modes = nullptr;
  wxBitmapButton* add = nullptr;
  ModalDriver driver(
      {
          {[] {
             return ShownObjectDialog() && Shown<wxWindow>(ShownObjectDialog(), "m_inactiveMode") &&
                    OnScreen(ShownObjectDialog());
           },
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             dialogClass = dialog.GetName();
             modes = Shown<wxBitmapComboBox>(&dialog, "m_inactiveMode");
             add = Shown<wxBitmapButton>(&dialog, "m_addMode");
             join = Shown<wxComboBox>(&dialog, "m_inactiveJoin");
             EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "multimode-script-opened.png"), "");
             if (join) ClickOn(join);
           }},
          // The mode join typed opens the mode box for choices.
          {[&] { return join && wxWindow::FindFocus() == join; },
           [&] {
             join->SelectAll();
             wxUIActionSimulator().Text("25");
           }},
          {[&] { return join->GetValue() == "25" && modes && modes->IsEnabled(); }, [&] { ChooseMode(modes, 3); }},
          {[&] { return add && add->IsEnabled(); }, [&] { ClickOn(add); }},
          {[&] {
             return InactiveKeys(*script) == std::vector<int>{0, 3} && !add->IsEnabled();
           },
           [&] {}},
          {nullptr,
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "multimode-script-mode-added.png"), "");
             ClickOn(dialog.FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(30));
  wxTheApp->CallAfter([script] { script->ShowThemePropertiesDialog(0); });
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 35000)) << driver.StepsTaken();
  EXPECT_EQ(dialogClass, "CScriptMultiPropDialog");
  EXPECT_EQ(InactiveKeys(*script), (std::vector<int>{0, 3}));
  EXPECT_EQ(script->m_nInactiveStateCount, 2);
  EXPECT_EQ(script->m_nCurrentInactiveKey, 3);
  EXPECT_EQ(script->m_nInactiveModeJoin, 25);
  CDrawObjPropState* added = InactiveRecord(*script, 3);
  ASSERT_NE(added, nullptr);
  EXPECT_STREQ(added->TextDisplay().m_strText.GetString(), "Script");
  EXPECT_NE(added->GetFaceColor(), 0x123456u);
  // A new control is transparent: the first state's face flag says so.
  EXPECT_EQ(added->GetFaceColorFlag() & 2, 2);
  EXPECT_STREQ(InactiveRecord(*script, 0)->TextDisplay().m_strText.GetString(), "Edited");
  // The designer was told, as the mode was added, that it is not saved
  // (its record keeps the first mode); the save says so again.
  EXPECT_EQ(messages, std::vector<std::string>{"A Pivra Object keeps its first mode only: the mode added here is not "
                                               "saved with the project."});
  ASSERT_TRUE(document->OnSaveDocument(File("two-modes.qvp").c_str()));
  EXPECT_TRUE(warned()) << warning.GetString();
}
