// The "Text" page of an object's properties dialog, as a designer uses
// it: the dialog opened by a double click on a text object of the page,
// the "Text" tab clicked, the text typed (the object shows each key at
// once), OK as one undo step and the page showing the new text; an
// indirect text join inside the project's protected serial range refused
// at OK with its warning (the tests' message boxes answer at once); the
// scrolling join and offset typed into the "Scrolling Text" editor. And a
// percent display's "Design" page: its range switched to 0-10, which
// drops the decimals and the "%" sign.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvdocument/prjdata.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/border.h"

namespace {

using namespace qvguitest;

constexpr int kTextObject = 5;
constexpr std::chrono::seconds kTypingLimit{30};

// A text object put on the page the session shows, as the insertion tool
// would.
CDrawObj* PlaceText(CPrjItem& page, CPageView& view) {
  CDrawObj* text = CQWNObjectFactory().NewObject(kTextObject, TRUE, 220, 180, 420, 250);
  if (!text) return nullptr;
  text->SetPageItem(&page);
  if (page.AddObject(text) != 1) {
    delete text;
    return nullptr;
  }
  view.InvalidateAll();
  return text;
}

CString TextOf(CDrawObj* object) {
  const CDrawObjPropState* state = object ? object->GetInactivePropState(-1) : nullptr;
  return state ? state->GetText() : CString("(no state)");
}

// The editor of the text page's property list chosen as a person picks it.
void ChooseTextProperty(wxDialog& dialog, const char* entry) {
  auto* list = Shown<wxChoice>(&dialog, "m_textProperty");
  if (!list) return;
  list->SetSelection(list->FindString(entry));
  wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
  chosen.SetEventObject(list);
  chosen.SetInt(list->GetSelection());
  list->GetEventHandler()->ProcessEvent(chosen);
}

// The "Text" tab clicked once the dialog is up (again while the page is
// not shown: a click lost to a loaded server).
ModalDriver::Step OpenTextTab() {
  return {[] { return ShownObjectDialog() != nullptr; }, [] { ClickSheetTab(*ShownObjectDialog(), "Text"); },
          std::chrono::seconds(3)};
}
bool TextTabShown() { return ShownObjectDialog() && Shown<wxTextCtrl>(ShownObjectDialog(), "m_textEntry"); }

wxRect ClientRect(wxWindow* window) { return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()); }

// A click into the box (its step is taken again while the box has no
// focus).
void ClickInto(wxWindow* box) {
  wxUIActionSimulator click;
  click.MouseMove(box->GetScreenRect().GetPosition() + wxPoint(12, box->GetSize().y / 2));
  click.MouseClick();
}
// Types the text over what the focused box holds.
void TypeOver(const char* text) {
  wxUIActionSimulator typing;
  typing.Char('a', wxMOD_CONTROL);
  typing.Text(text);
}
constexpr std::chrono::seconds kClickAgain{3};

// A project of its own on the wall panel with one page, opened, the page
// on the screen.
class TextPageUse : public WindowsTest {
 protected:
  GridSession OpenWallPanelProject() { return OpenProjectOfPanel("QLT-5000"); }
};

}  // namespace

TEST_F(TextPageUse, TextTypedOnTheTextPageShowsOnThePageAndIsOneUndoStep) {
  GridSession session = OpenWallPanelProject();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* text = PlaceText(*session.page, *session.view);
  ASSERT_NE(text, nullptr);
  const CString before = TextOf(text);
  ASSERT_NE(before, "Lobby");
  PumpUntilIdle();
  const wxImage pageBefore = SettledShot(ClientRect(session.window));

  wxTextCtrl* box = nullptr;
  wxString entries;
  ModalDriver driver(
      {
          OpenTextTab(),
          {[&] { return TextTabShown(); },
           [&] {
             box = Shown<wxTextCtrl>(ShownObjectDialog(), "m_textEntry");
             if (auto* list = Shown<wxChoice>(ShownObjectDialog(), "m_textProperty"))
               for (unsigned i = 0; i < list->GetCount(); ++i) entries += list->GetString(i) + ";";
             ClickInto(box);
           },
           kClickAgain},
          {[&] { return box->HasFocus(); }, [&] { TypeOver("Lobby"); }},
          // Each key typed is in the object at once.
          {[&] { return box->GetValue() == "Lobby" && TextOf(text) == "Lobby"; },
           [&] {
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "text-page.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           }},
      },
      kTypingLimit);
  DoubleClickOn(*session.window, *session.view, *text);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  EXPECT_EQ(TextOf(text), "Lobby");
  // The editors the text object offers here, as the list sorts them.
  EXPECT_EQ(entries, "Alignment;Indirect Text;Scrolling Text;Text Style;");
  // The page shows the new text where the object is.
  CRect inner = text->GetPosition();
  session.view->DocToClient(inner);
  inner.DeflateRect(6, 6);
  const wxRect area(inner.left, inner.top, inner.Width(), inner.Height());
  wxImage pageAfter;
  EXPECT_TRUE(WaitUntil([&] {
    pageAfter = SettledShot(ClientRect(session.window));
    return Difference(pageAfter.GetSubImage(area), pageBefore.GetSubImage(area)) > 0.01;
  }));
  EXPECT_EQ(CheckShot(pageAfter, "text-page-on-the-page.png"), "");
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, text);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(TextOf(undone), before);
}

// A text's dialog is single-state on every panel; its colours are on the
// "Appearance" tab as every kind's are.
TEST_F(TextPageUse, ATextsDialogHasItsAppearancePage) {
  GridSession session = OpenWallPanelProject();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* text = PlaceText(*session.page, *session.view);
  ASSERT_NE(text, nullptr);
  PumpUntilIdle();
  bool shown = false;
  ModalDriver driver(
      {
          {[] { return ShownObjectDialog() != nullptr; }, [] { ClickSheetTab(*ShownObjectDialog(), "Appearance"); },
           std::chrono::seconds(3)},
          {[] { return ShownObjectDialog() && Shown<wxWindow>(ShownObjectDialog(), "m_text"); },
           [&] {
             shown = true;
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "text-appearance-page.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL));
           }},
      },
      kTypingLimit);
  DoubleClickOn(*session.window, *session.view, *text);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_TRUE(shown);
}

TEST_F(TextPageUse, AProtectedIndirectTextJoinKeepsTheDialogOpenAtOk) {
  GridSession session = OpenWallPanelProject();
  ASSERT_NE(session.view, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  CPrjProtect& protect = document->GetPrjData()->m_protect;
  protect.m_bActive = TRUE;
  protect.SetSerialRange(40, 49);
  CDrawObj* text = PlaceText(*session.page, *session.view);
  ASSERT_NE(text, nullptr);

  wxComboBox* join = nullptr;
  wxCheckBox* enable = nullptr;
  bool stayedOpen = false;
  ModalDriver driver(
      {
          OpenTextTab(),
          {[&] { return TextTabShown(); },
           [&] {
             ChooseTextProperty(*ShownObjectDialog(), "Indirect Text");
             enable = Shown<wxCheckBox>(ShownObjectDialog(), "m_indirectEnable");
             if (enable) ClickOn(enable);
           }},
          // "Enable" lets the join box take a join.
          {[&] {
             return enable && enable->GetValue() && (join = Shown<wxComboBox>(ShownObjectDialog(), "m_indirectJoin")) &&
                    join->IsEnabled();
           },
           [&] { ClickInto(join); }, kClickAgain},
          {[&] { return join->HasFocus(); }, [&] { TypeOver("45"); }},
          {[&] { return join->GetValue() == "45"; },
           [&] {
             messages.clear();
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           }},
          {[&] { return !messages.empty(); },
           [&] {
             stayedOpen = ShownObjectDialog() != nullptr && messages[0] == "Join 45 is protected join";
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "text-page-indirect-protected.png"), "");
             ClickInto(join);
           }},
          {[&] { return join->HasFocus(); }, [&] { TypeOver("50"); }},
          {[&] { return join->GetValue() == "50"; }, [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }},
      },
      kTypingLimit);
  DoubleClickOn(*session.window, *session.view, *text);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 8u);
  EXPECT_TRUE(stayedOpen);
  const CDrawObjPropState* state = text->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->GetIndirectTextFlag(), 1);
  EXPECT_EQ(state->GetIndirectTextJoin(), 50);
}

TEST_F(TextPageUse, AScrollingJoinAndOffsetTypedReachTheTextObject) {
  GridSession session = OpenWallPanelProject();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* text = PlaceText(*session.page, *session.view);
  ASSERT_NE(text, nullptr);

  wxComboBox* join = nullptr;
  wxTextCtrl* offset = nullptr;
  ModalDriver driver(
      {
          OpenTextTab(),
          {[&] { return TextTabShown(); },
           [&] {
             ChooseTextProperty(*ShownObjectDialog(), "Scrolling Text");
             // The text scrolls vertically by the analog join.
             if (auto* vertical = Shown<wxRadioButton>(ShownObjectDialog(), "m_scrollVertical")) ClickOn(vertical);
           }},
          {[&] { return (join = Shown<wxComboBox>(ShownObjectDialog(), "m_scrollJoin")) != nullptr; },
           [&] { ClickInto(join); }, kClickAgain},
          {[&] { return join && join->HasFocus(); }, [&] { TypeOver("12"); }},
          // A join set lets the offset be given.
          {[&] {
             return join->GetValue() == "12" && (offset = Shown<wxTextCtrl>(ShownObjectDialog(), "m_scrollOffset")) &&
                    offset->IsEnabled();
           },
           [&] { ClickInto(offset); }, kClickAgain},
          {[&] { return offset->HasFocus(); }, [&] { TypeOver("3"); }},
          {[&] { return offset->GetValue() == "3"; },
           [&] {
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "text-page-scrolling.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           }},
      },
      kTypingLimit);
  DoubleClickOn(*session.window, *session.view, *text);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 7u);
  const CDrawObjPropState* state = text->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->GetScrollVertical(), 1);
  EXPECT_EQ(state->GetScrollingTextJoin(), 12);
  EXPECT_EQ(state->GetTextOption(), 3);
}

TEST_F(TextPageUse, APercentsRangeChosenOnItsDesignPageDropsItsDecimalsAndIsOneUndoStep) {
  GridSession session = OpenWallPanelProject();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* percent = CQWNObjectFactory().NewObject(16, TRUE, 220, 180, 420, 250);
  ASSERT_NE(percent, nullptr);
  percent->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(percent), 1);
  auto* state = dynamic_cast<CPercentPropState*>(percent->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  state->m_nRange = 1;
  state->m_nDecimalDigits = 2;
  state->m_bShowSymbol = 1;
  session.view->InvalidateAll();
  PumpUntilIdle();
  CRect inner = percent->GetPosition();
  session.view->DocToClient(inner);
  inner.DeflateRect(6, 6);
  const wxRect area(inner.left, inner.top, inner.Width(), inner.Height());
  const wxImage before = SettledShot(ClientRect(session.window)).GetSubImage(area);

  wxRadioButton* ten = nullptr;
  ModalDriver driver({
      {[] { return ShownObjectDialog() != nullptr; }, [] { ClickSheetTab(*ShownObjectDialog(), "Design"); },
       std::chrono::seconds(3)},
      {[&] { return (ten = Shown<wxRadioButton>(ShownObjectDialog(), "m_range10")) != nullptr; }, [&] { ClickOn(ten); },
       kClickAgain},
      // The object takes the range at once.
      {[&] { return state->m_nRange == 0; },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "percent-design-page.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *percent);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(state->m_nRange, 0);
  EXPECT_EQ(state->m_nDecimalDigits, 0);
  EXPECT_EQ(state->m_bShowSymbol, 0);
  wxImage after;
  EXPECT_TRUE(WaitUntil([&] {
    after = SettledShot(ClientRect(session.window));
    return Difference(after.GetSubImage(area), before) > 0.01;
  }));
  EXPECT_EQ(CheckShot(after, "percent-design-on-the-page.png"), "");
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, percent);
  ASSERT_NE(undone, nullptr);
  auto* undoneState = dynamic_cast<CPercentPropState*>(undone->GetInactivePropState(-1));
  ASSERT_NE(undoneState, nullptr);
  EXPECT_EQ(undoneState->m_nRange, 1);
  EXPECT_EQ(undoneState->m_nDecimalDigits, 2);
}

TEST_F(TextPageUse, ALinesThicknessChosenOnItsAppearancePageShowsOnThePageAndIsOneUndoStep) {
  GridSession session = OpenWallPanelProject();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* line = CQWNObjectFactory().NewObject(4, TRUE, 220, 200, 420, 200);
  ASSERT_NE(line, nullptr);
  line->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(line), 1);
  auto* drawn = dynamic_cast<CLine*>(line);
  ASSERT_NE(drawn, nullptr);
  session.view->InvalidateAll();
  PumpUntilIdle();
  CRect band(220, 190, 420, 212);
  session.view->DocToClient(band);
  const wxRect area(band.left + 10, band.top, band.Width() - 20, band.Height());
  const wxImage before = SettledShot(ClientRect(session.window)).GetSubImage(area);

  wxChoice* thickness = nullptr;
  ModalDriver driver({
      {[] { return ShownObjectDialog() != nullptr; }, [] { ClickSheetTab(*ShownObjectDialog(), "Appearance"); },
       std::chrono::seconds(3)},
      {[&] { return (thickness = Shown<wxChoice>(ShownObjectDialog(), "m_lineThickness")) != nullptr; },
       [&] {
         // The entry chosen from the list as a person picks it.
         thickness->SetSelection(5);
         wxCommandEvent chosen(wxEVT_CHOICE, thickness->GetId());
         chosen.SetEventObject(thickness);
         chosen.SetInt(5);
         thickness->GetEventHandler()->ProcessEvent(chosen);
       }},
      {[&] { return drawn->m_nLineThickness == 6; },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "line-appearance-page.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *line);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(drawn->m_nLineThickness, 6);
  wxImage after;
  EXPECT_TRUE(WaitUntil([&] {
    after = SettledShot(ClientRect(session.window));
    return Difference(after.GetSubImage(area), before) > 0.05;
  }));
  EXPECT_EQ(CheckShot(after, "line-appearance-on-the-page.png"), "");
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, line);
  ASSERT_NE(undone, nullptr);
  ASSERT_NE(dynamic_cast<CLine*>(undone), nullptr);
  EXPECT_EQ(dynamic_cast<CLine*>(undone)->m_nLineThickness, 1);
}

// On a panel of one state per object a button's text is one for both
// states: typed on the "Text" page while the inactive state is shown, OK
// gives the active state the same text (pressed, the button still says
// it), and Undo takes it from both.
TEST_F(TextPageUse, AButtonsTextTypedOnASingleStatePanelIsTheTextOfBothStates) {
  GridSession session = OpenProjectOfPanel("TPS-100");
  ASSERT_NE(session.view, nullptr);
  ASSERT_EQ(pnlGetPanelCode(), 1);
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 220, 180, 420, 250);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(button), 1);
  session.view->InvalidateAll();
  const CString before = button->GetActivePropState(-1)->GetText();
  ASSERT_NE(before, "Lobby");
  PumpUntilIdle();

  wxString dialogClass;
  wxTextCtrl* box = nullptr;
  ModalDriver driver(
      {
          OpenTextTab(),
          {[&] { return TextTabShown(); },
           [&] {
             dialogClass = ShownObjectDialog()->GetName();
             box = Shown<wxTextCtrl>(ShownObjectDialog(), "m_textEntry");
             ClickInto(box);
           },
           kClickAgain},
          {[&] { return box->HasFocus(); }, [&] { TypeOver("Lobby"); }},
          {[&] { return box->GetValue() == "Lobby" && TextOf(button) == "Lobby"; },
           [&] {
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "single-state-button-text.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           }},
      },
      kTypingLimit);
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(dialogClass, "CButtonPropDialog");
  EXPECT_EQ(TextOf(button), "Lobby");
  EXPECT_EQ(button->GetActivePropState(-1)->GetText(), "Lobby");
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, button);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetActivePropState(-1)->GetText(), before);
}

// A legend on a panel of one state per object keeps one text, in its
// active state: the "Text" tab is greyed while the inactive state is
// shown, opens with "Active State", and OK gives both states the text.
TEST_F(TextPageUse, ALegendsTextIsEditedInItsActiveStateAndKeptInBoth) {
  GridSession session = OpenProjectOfPanel("TPS-100");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* legend = CQWNObjectFactory().NewObject(11, TRUE, 220, 180, 420, 250);
  ASSERT_NE(legend, nullptr);
  legend->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(legend), 1);
  session.view->InvalidateAll();
  PumpUntilIdle();

  wxString dialogClass;
  wxTextCtrl* box = nullptr;
  bool greyedInactive = false;
  ModalDriver driver(
      {
          OpenTextTab(),
          {[&] { return TextTabShown(); },
           [&] {
             dialogClass = ShownObjectDialog()->GetName();
             box = Shown<wxTextCtrl>(ShownObjectDialog(), "m_textEntry");
             greyedInactive = !box->IsEnabled();
           },
           kClickAgain},
          // Drawn on the screen (a turn of the loop later).
          {nullptr,
           [&] {
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "single-state-legend-inactive.png"), "");
             ClickOn(Shown<wxRadioButton>(ShownObjectDialog(), "m_activeState"));
           }},
          {[&] { return legend->m_bShowsActive && box->IsEnabled(); }, [&] { ClickInto(box); }, kClickAgain},
          {[&] { return box->HasFocus(); }, [&] { TypeOver("On air"); }},
          {[&] { return box->GetValue() == "On air" && legend->GetActivePropState(-1)->GetText() == "On air"; },
           [&] {
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "single-state-legend-active.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           }},
      },
      kTypingLimit);
  DoubleClickOn(*session.window, *session.view, *legend);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(dialogClass, "CLegendPropDialog");
  EXPECT_TRUE(greyedInactive);
  EXPECT_EQ(legend->GetActivePropState(-1)->GetText(), "On air");
  EXPECT_EQ(legend->GetInactivePropState(-1)->GetText(), "On air");
}
