// The "Appearance" page of an object's dialog as a designer uses it: the
// dialog opened by a double click on the object, a colour button that
// opens the program's colour picker, the colour picked there shown on the
// page view at once and kept by OK as one undo step; the frame's thickness
// turning the Frame colour off, and the state style, both applied at once.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "gui_test_support.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvmodel/propstate.h"

namespace {

using namespace qvguitest;

// An object of the kind put on the page the session shows, as the
// insertion tool would.
CDrawObj* PlaceObject(CPrjItem& page, CPageView& view, int classId, int left = 40) {
  CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, left, 520, left + 160, 600);
  if (!object) return nullptr;
  object->SetPageItem(&page);
  if (page.AddObject(object) != 1) {
    delete object;
    return nullptr;
  }
  view.InvalidateAll();
  return object;
}

// The program's colour picker on the screen, or null.
wxDialog* ShownPicker() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle() == "Colour")
      return dialog;
  return nullptr;
}

// The share of the object's place on the page view that shows the colour.
double ShareOfColour(qv::windows::CPageViewWindow& window, CPageView& view, CDrawObj& object, COLORREF colour) {
  const wxImage shot = ClientShot(&window);
  CRect place = object.GetPosition();
  view.DocToClient(place);
  place.NormalizeRect();
  int hits = 0, all = 0;
  for (int y = place.top + 2; y < place.bottom - 2; ++y)
    for (int x = place.left + 2; x < place.right - 2; ++x) {
      if (x < 0 || y < 0 || x >= shot.GetWidth() || y >= shot.GetHeight()) continue;
      ++all;
      hits += shot.GetRed(x, y) == GetRValue(colour) && shot.GetGreen(x, y) == GetGValue(colour) &&
              shot.GetBlue(x, y) == GetBValue(colour);
    }
  return all ? static_cast<double>(hits) / all : 0.0;
}

// True once the window's picture on the screen stayed the same for a few
// checks (it is painted).
class Steady {
 public:
  bool operator()(wxWindow* window) {
    const wxImage shot = ClientShot(window);
    m_same = m_last.IsOk() && Difference(shot, m_last) == 0 ? m_same + 1 : 0;
    m_last = shot;
    return m_same >= 3;
  }

 private:
  wxImage m_last;
  int m_same = 0;
};

// The cases click as a person does, each press and release waited on, on
// a project of one empty page for the PC runtime.
class AppearancePageTest : public SyntheticUserTest {
 protected:
  struct Session {
    qv::windows::CPageViewWindow* window = nullptr;
    CPageView* view = nullptr;
    CPrjItem* page = nullptr;
  };
  Session OpenRoom() {
    Session session;
    const CString path = Path("projects/room.qvp");
    std::filesystem::create_directories(File("projects"));
    {
      CPrjDoc written;
      written.UseProjectContext(&shell->GetProjectContext());
      if (!written.NewProjectOfType(path, "VELKOR")) return session;
      CPrjItem* room = written.CreatePageItem("Room", FALSE);
      if (!room) return session;
      room->SetPageSize(1024, 768);
      if (!written.OnSaveDocument(written.GetPathName())) return session;
    }
    MakeFrame();
    SizeFrame(1280, 900);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return session;
    session.window = ShowOpenedPage("Room");
    if (!session.window) return session;
    session.view = session.window->View();
    session.page = session.window->Page();
    return session;
  }
};

}  // namespace

TEST_F(AppearancePageTest, AFaceColourPickedOnTheAppearancePageShowsOnThePageAtOnceAndOkIsOneUndoStep) {
  Session session = OpenRoom();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceObject(*session.page, *session.view, 20);
  ASSERT_NE(button, nullptr);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  const COLORREF before = state->GetFaceColor();
  ASSERT_NE(before, RGB(255, 0, 0));
  double shownAtOnce = 0;
  Steady steady;
  ModalDriver driver({
      // The dialog goes to the screen's right edge, off the object (a
      // multi-mode dialog is taller than the page's free corner).
      {[&] { return ShownObjectDialog() && Shown<wxButton>(ShownObjectDialog(), "m_face"); },
       [&] { ShownObjectDialog()->Move(1280 - ShownObjectDialog()->GetSize().x, 0); }},
      // The dialog opens on its Appearance page; Face opens the picker (the
      // click is not waited on: the picker runs its own loop).
      {[&] {
         return ShownObjectDialog() && ShownObjectDialog()->GetScreenPosition().x > 600 && steady(ShownObjectDialog());
       },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         auto* sheet = Shown<wxNotebook>(&dialog, "m_sheet");
         EXPECT_TRUE(sheet && sheet->GetPageText(sheet->GetSelection()) == "Appearance");
         EXPECT_TRUE(Shown<wxButton>(&dialog, "m_face")->IsEnabled());
         EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "appearance-page-button.png"), "");
         // Not waited on: the picker runs its own loop.
         ClickOn(Shown<wxButton>(&dialog, "m_face"));
       }},
      {[] {
         wxWindow* swatches = ShownPicker() ? ShownPicker()->FindWindow("m_basicColours") : nullptr;
         return swatches && swatches->IsShownOnScreen() && swatches->GetClientSize().x > 8 * 26;
       },
       [&] {
         // Red: the first swatch of the second row of basic colours.
         Click(ShownPicker()->FindWindow("m_basicColours"), wxPoint(14, 26 + 14));
       }},
      {[] {
         auto* hex = ShownPicker() ? dynamic_cast<wxTextCtrl*>(ShownPicker()->FindWindow("m_hex")) : nullptr;
         return hex && hex->GetValue() == "#FF0000";
       },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownPicker()), "appearance-page-face-picker.png"), "");
         Click(ShownPicker()->FindWindow(wxID_OK));
       }},
      // The face is the button's at once, and the page view shows it.
      {[&] {
         return !ShownPicker() && state->GetFaceColor() == RGB(255, 0, 0) &&
                (shownAtOnce = ShareOfColour(*session.window, *session.view, *button, RGB(255, 0, 0))) > 0.3;
       },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "appearance-page-face-picked.png"), "");
         EXPECT_EQ(CheckShot(SettledClientShot(session.window), "appearance-page-face-on-page.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 40000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u);
  EXPECT_GT(shownAtOnce, 0.3);
  EXPECT_EQ(button->GetInactivePropState(-1)->GetFaceColor(), RGB(255, 0, 0));
  EXPECT_EQ(button->GetInactivePropState(-1)->GetFaceColorFlag(), 0);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, button);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetInactivePropState(-1)->GetFaceColor(), before);
}

TEST_F(AppearancePageTest, NoFrameTurnsTheFrameColourOffAndAShadedStateStyleReachesTheObjectAsOneUndoStep) {
  Session session = OpenRoom();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceObject(*session.page, *session.view, 20);
  ASSERT_NE(button, nullptr);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  state->SetFrameWidth(2);
  state->SetStyle(0);
  wxButton* frameColour = nullptr;
  bool frameColourWasOn = false;
  Steady steady;
  ModalDriver driver({
      {[&] {
         return ShownObjectDialog() && (frameColour = Shown<wxButton>(ShownObjectDialog(), "m_frame")) &&
                steady(ShownObjectDialog());
       },
       [&] {
         frameColourWasOn = frameColour->IsEnabled();
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "appearance-page-button-frame.png"), "");
         Pick(Shown<wxChoice>(ShownObjectDialog(), "m_frameThickness"), "None");
       }},
      // The Frame colour goes off at once and the object has no frame.
      {[&] { return !frameColour->IsEnabled() && state->GetFrameWidth() == 0; },
       [&] { Pick(Shown<wxChoice>(ShownObjectDialog(), "m_stateStyle"), "Shaded"); }},
      {[&] { return state->GetStyle() == 2; },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "appearance-page-no-frame-shaded.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_TRUE(frameColourWasOn);
  EXPECT_EQ(button->GetInactivePropState(-1)->GetFrameWidth(), 0);
  EXPECT_EQ(button->GetInactivePropState(-1)->GetStyle(), 2);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, button);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetInactivePropState(-1)->GetFrameWidth(), 2);
  EXPECT_EQ(undone->GetInactivePropState(-1)->GetStyle(), 0);
}

// The keyboard walks from the dialog's state buttons into the page: Tab
// from "Active State" reaches Face (past the mode controls of a
// multi-mode dialog), Shift+Tab goes back, Escape cancels.
TEST_F(AppearancePageTest, TabFromTheStateButtonsReachesThePagesColourButtons) {
  Session session = OpenRoom();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceObject(*session.page, *session.view, 20);
  ASSERT_NE(button, nullptr);
  const auto focused = [](const char* name) {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && focus->GetId() == wxXmlResource::GetXRCID(name);
  };
  int tabs = 0;
  wxWindow* lastFocus = nullptr;
  wxWindow* before = nullptr;  // the control Shift+Tab goes back to
  Steady steady;
  ModalDriver driver({
      {[&] { return ShownObjectDialog() && steady(ShownObjectDialog()); },
       [&] { Click(Shown<wxRadioButton>(ShownObjectDialog(), "m_activeState")); }},
      {[&] { return focused("m_activeState") && button->m_bShowsActive; },
       [&] {
         tabs = 1;
         lastFocus = wxWindow::FindFocus();
         wxUIActionSimulator().Char(WXK_TAB);
       }},
      // Each Tab moves the focus on; one more Tab while it has not reached
      // Face yet (at most twelve).
      {[&] {
         if (focused("m_face")) return true;
         wxWindow* focus = wxWindow::FindFocus();
         if (focus && focus != lastFocus && tabs < 12) {
           before = lastFocus = focus;
           ++tabs;
           wxUIActionSimulator().Char(WXK_TAB);
         }
         return false;
       },
       [&] {
         if (!before) before = Shown<wxRadioButton>(ShownObjectDialog(), "m_activeState");
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "appearance-page-keyboard.png"), "");
         wxUIActionSimulator().Char(WXK_TAB, wxMOD_SHIFT);
       }},
      {[&] { return wxWindow::FindFocus() == before; }, [] { wxUIActionSimulator().Char(WXK_ESCAPE); }},
  });
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 30000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
}

// Each kind's dialog shows its Appearance page; a thickness or state style
// chosen there reaches the object at once and OK is one undo step.
class AppearanceKindsTest : public AppearancePageTest {
 protected:
  struct Kind {
    int classId;
    const char* name;
  };
  void ChangeOnEachKind(std::initializer_list<Kind> kinds) {
    Session session = OpenRoom();
    ASSERT_NE(session.view, nullptr);
    int left = 40;
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(kind.name);
      CDrawObj* object = PlaceObject(*session.page, *session.view, kind.classId, left);
      left += 190;
      ASSERT_NE(object, nullptr);
      CDrawObjPropState* state = object->GetInactivePropState(-1);
      ASSERT_NE(state, nullptr);
      const int thicknessBefore = state->GetFrameWidth();
      const int styleBefore = state->GetStyle();
      // The value the page lets the designer change: the frame's
      // thickness, else the state style.
      bool thickness = false, changed = false;
      Steady steady;
      ModalDriver driver({
          {[&] {
             return ShownObjectDialog() && Shown<wxButton>(ShownObjectDialog(), "m_face") &&
                    steady(ShownObjectDialog());
           },
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             EXPECT_EQ(
                 CheckShot(SettledClientShot(&dialog), (std::string("appearance-page-") + kind.name + ".png").c_str()),
                 "");
             auto* list = Shown<wxChoice>(&dialog, "m_frameThickness");
             thickness = list && list->IsEnabled();
             if (thickness) {
               Pick(list, thicknessBefore == 3 ? "Thin" : "Thick");
             } else if (auto* stateStyles = Shown<wxChoice>(&dialog, "m_stateStyle");
                        stateStyles && stateStyles->IsEnabled()) {
               Pick(stateStyles, styleBefore == 1 ? "2D" : "3D");
             }
           }},
          {[&] {
             changed = state->GetFrameWidth() != thicknessBefore || state->GetStyle() != styleBefore;
             return changed;
           },
           [&] { Click(ShownObjectDialog()->FindWindow(wxID_OK)); }},
      });
      DoubleClickOn(*session.window, *session.view, *object);
      ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 30000)) << driver.StepsTaken();
      EXPECT_EQ(driver.StepsTaken(), 2u);
      EXPECT_TRUE(changed);
      CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, object);
      ASSERT_NE(undone, nullptr);
      EXPECT_EQ(undone->GetInactivePropState(-1)->GetFrameWidth(), thicknessBefore);
      EXPECT_EQ(undone->GetInactivePropState(-1)->GetStyle(), styleBefore);
      session.view->SelectDrawObj(nullptr, FALSE);
    }
  }
};

TEST_F(AppearanceKindsTest, ClocksBordersGaugesAndLegendsChangeTheirFrameOrStateStyleOnTheirAppearancePage) {
  ChangeOnEachKind({{13, "clock"}, {2, "border"}, {18, "gauge"}, {11, "legend"}});
}
