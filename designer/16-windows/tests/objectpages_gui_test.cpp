// The join and the style of an object in its property dialog, as a
// designer edits them: the dialog opened by a double click on a push
// button of the page, the join typed into the number box or one of the
// panel's reserved joins chosen, OK as one undo step; a protected join
// refused at OK with its warning (the tests' message boxes answer at
// once); anti-aliasing and a shape from the shape menu; a page flip.
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <chrono>
#include <string>

#include "gui_test_support.h"
#include "objectdialog_driver.h"
#include "qvdocument/prjdata.h"
#include "qvobjects/pushbutton.h"

namespace {

using namespace qvguitest;

// The cases that type into a join box (which lists its joins first) give
// their steps longer.
constexpr std::chrono::seconds kJoinTypingLimit{30};

constexpr int kPushButton = 20;

// A push button put on the page the session shows, as the insertion tool
// would, with a press join.
CDrawObj* PlaceButton(CPrjItem& page, CPageView& view, int join) {
  CDrawObj* button = CQWNObjectFactory().NewObject(kPushButton, TRUE, 220, 180, 360, 250);
  if (!button) return nullptr;
  button->SetPageItem(&page);
  if (page.AddObject(button) != 1) {
    delete button;
    return nullptr;
  }
  button->SetMainJoin(join);
  view.InvalidateAll();
  return button;
}

// The first step of a case: once the dialog is up, the category chosen and
// its control (by resource name) clicked.
template <class Control>
ModalDriver::Step ChooseAndClick(const char* category, const char* name, Control*& control) {
  return {[] { return ShownObjectDialog() != nullptr; },
          [category, name, &control] {
            wxDialog& dialog = *ShownObjectDialog();
            ChooseCategory(dialog, category);
            control = Shown<Control>(&dialog, name);
            if (control) qvguitest::ClickOn(control);
          }};
}

}  // namespace

TEST_F(WindowsTest, AJoinTypedIntoAButtonsPressJoinReachesItOnOkAsOneUndoStep) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceButton(*session.page, *session.view, 7);
  ASSERT_NE(button, nullptr);

  wxComboBox* box = nullptr;
  int previewed = 0;
  unsigned listed = 0;
  ModalDriver driver(
      {
          ChooseAndClick("Digital Press Join", "m_joinNumber", box),
          {[&] { return box && box->GetValue() == "7" && box->HasFocus(); },
           [&] {
             // The press listed the range's joins as far as a join box lists
             // them ("None", 1 ... 999); the rest are typed or picked in the
             // join map.
             listed = box->GetCount();
             box->SelectAll();
             wxUIActionSimulator().Text("42");
           }},
          // Each key typed is in the object at once.
          {[&] { return box->GetValue() == "42" && button->GetMainJoin() == 42; },
           [&] {
             previewed = button->GetMainJoin();
             wxDialog& dialog = *ShownObjectDialog();
             EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "object-dialog-button-join.png"), "");
             ClickOn(dialog.FindWindow(wxID_OK));
           }},
      },
      kJoinTypingLimit);
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 95000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(previewed, 42);
  EXPECT_EQ(listed, 1000u);
  EXPECT_EQ(button->GetMainJoin(), 42);
  EXPECT_EQ(button->m_bPanelDescribedJoin, 0);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, button);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetClassID(), kPushButton);
  EXPECT_EQ(undone->GetMainJoin(), 7);
}

TEST_F(WindowsTest, AReservedJoinIsChosenByNameFromThePanelsList) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceButton(*session.page, *session.view, 3);
  ASSERT_NE(button, nullptr);

  wxRadioButton* reserved = nullptr;
  wxComboBox* list = nullptr;
  ModalDriver driver({
      ChooseAndClick("Digital Press Join", "m_reservedRadio", reserved),
      {[&] { return (list = Shown<wxComboBox>(ShownObjectDialog(), "m_reservedList")) != nullptr; },
       [&] {
         // Chosen from the list as a person picks an entry.
         list->SetSelection(list->FindString("System Sound Mute"));
         wxCommandEvent chosen(wxEVT_COMBOBOX, list->GetId());
         chosen.SetEventObject(list);
         chosen.SetInt(list->GetSelection());
         list->GetEventHandler()->ProcessEvent(chosen);
       }},
      {[&] { return button->GetMainJoin() == 17902; },
       [&] {
         wxDialog& dialog = *ShownObjectDialog();
         EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "object-dialog-button-reserved-join.png"), "");
         ClickOn(dialog.FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(button->m_bPanelDescribedJoin, 1);
  EXPECT_EQ(button->GetMainJoin(), 17902);
}

TEST_F(WindowsTest, AProtectedJoinKeepsTheDialogOpenAtOkWithItsMessage) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  CPrjProtect& protect = document->GetPrjData()->m_protect;
  protect.m_bActive = TRUE;
  protect.m_nDigitalFrom = 40;
  protect.m_nDigitalTo = 49;
  CDrawObj* button = PlaceButton(*session.page, *session.view, 7);
  ASSERT_NE(button, nullptr);

  wxComboBox* box = nullptr;
  bool stayedOpen = false;
  ModalDriver driver(
      {
          ChooseAndClick("Digital Press Join", "m_joinNumber", box),
          {[&] { return box && box->HasFocus(); },
           [&] {
             box->SelectAll();
             wxUIActionSimulator().Text("45");
           }},
          {[&] { return box->GetValue() == "45"; },
           [&] {
             messages.clear();
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           }},
          // The warning is said (the test's boxes answer at once) and the
          // dialog stays.
          {[&] { return !messages.empty(); },
           [&] {
             stayedOpen = ShownObjectDialog() != nullptr && messages[0] == "Join 45 is a protected join";
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-protected-join.png"), "");
             ClickOn(box);
           }},
          {[&] { return box->HasFocus(); },
           [&] {
             box->SelectAll();
             wxUIActionSimulator().Text("50");
           }},
          {[&] { return box->GetValue() == "50"; }, [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }},
      },
      kJoinTypingLimit);
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 95000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 6u);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(button->GetMainJoin(), 50);
}

TEST_F(WindowsTest, AntiAliasingAndAShapeFromTheShapeMenuReachTheButtonAsOneUndoStep) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceButton(*session.page, *session.view, 0);
  ASSERT_NE(button, nullptr);
  button->m_bAliased = 1;
  button->SetShape(0);
  wxRadioButton* anti = nullptr;
  wxComboBox* shapes = nullptr;
  wxImage last;
  int stable = 0;
  ModalDriver driver({
      ChooseAndClick("Style and Shape", "m_antiAliased", anti),
      {[&] { return button->m_bAliased == 0 && anti->GetValue(); },
       [&] { shapes = Shown<wxComboBox>(ShownObjectDialog(), "m_shapeList"); }},
      // Kept once the dialog's picture has stayed the same for a few turns.
      {[&] {
         const wxImage shot = ClientShot(ShownObjectDialog());
         stable = last.IsOk() && Difference(shot, last) == 0 ? stable + 1 : 0;
         last = shot;
         return stable >= 3;
       },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-button-style.png"), "");
         if (shapes) ClickOn(shapes);
       }},
      // The shape menu has the pointer and keys while it is up.
      {[] { return !ShownObjectDialog()->IsActive(); },
       [&] {
         wxUIActionSimulator keys;
         keys.Char(WXK_DOWN);
         keys.Char(WXK_DOWN);
         keys.Char(WXK_RETURN);
       }},
      {[&] { return button->GetShape() == 1 && ShownObjectDialog()->IsActive(); },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-button-shape.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u);
  EXPECT_EQ(button->m_bAliased, 0);
  EXPECT_EQ(button->GetShape(), 1);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, button);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->m_bAliased, 1);
  EXPECT_EQ(undone->GetShape(), 0);
}

TEST_F(WindowsTest, APageChosenInThePageFlipListReachesTheButtonAtOnceAndOkIsOneUndoStep) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* object = PlaceButton(*session.page, *session.view, 0);
  auto* button = dynamic_cast<CPushButton*>(object);
  ASSERT_NE(button, nullptr);
  button->m_strPageFlip = "None";
  wxChoice* pages = nullptr;
  wxString chosen;
  ModalDriver driver({
      {[] { return ShownObjectDialog() != nullptr; }, [&] { ChooseCategory(*ShownObjectDialog(), "Page Flip"); }},
      {[&] { return (pages = Shown<wxChoice>(ShownObjectDialog(), "m_pageList")) != nullptr && pages->GetCount() > 2; },
       [&] {
         // Chosen from the list as a person picks an entry: the first page.
         pages->SetSelection(2);
         chosen = pages->GetString(2);
         wxCommandEvent picked(wxEVT_CHOICE, pages->GetId());
         picked.SetEventObject(pages);
         picked.SetInt(2);
         pages->GetEventHandler()->ProcessEvent(picked);
       }},
      {[&] { return wxString(button->m_strPageFlip.GetString()) == chosen; },
       [&] {
         EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-button-page-flip.png"), "");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  });
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_FALSE(chosen.empty());
  EXPECT_EQ(wxString(button->m_strPageFlip.GetString()), chosen);
  auto* undone = dynamic_cast<CPushButton*>(UndoneInPlaceOf(*frame, *session.view, button));
  ASSERT_NE(undone, nullptr);
  EXPECT_STREQ(undone->m_strPageFlip.GetString(), "None");
}

TEST_F(WindowsTest, TheDigitalGaugeAndThePercentDisplayShowTheirJoinAndStyleCategories) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  int left = 120;
  for (const auto& [classId, name] : {std::pair{12, "digital-gauge"}, std::pair{16, "percent"}}) {
    SCOPED_TRACE(name);
    CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, left, 300, left + 140, 370);
    left += 200;
    ASSERT_NE(object, nullptr);
    object->SetPageItem(session.page);
    ASSERT_EQ(session.page->AddObject(object), 1);
    session.view->InvalidateAll();
    wxComboBox* number = nullptr;
    wxComboBox* shapes = nullptr;
    ModalDriver driver({
        {[] { return ShownObjectDialog() != nullptr; },
         [&] { ChooseCategory(*ShownObjectDialog(), "Analog Feedback Join"); }},
        {[&] { return (number = Shown<wxComboBox>(ShownObjectDialog(), "m_joinNumber")) != nullptr; },
         [&, name = name] {
           EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()),
                               (std::string("object-dialog-") + name + "-join.png").c_str()),
                     "");
           ChooseCategory(*ShownObjectDialog(), "Style and Shape");
         }},
        {[&] { return (shapes = Shown<wxComboBox>(ShownObjectDialog(), "m_shapeList")) != nullptr; },
         [&, name = name] {
           EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()),
                               (std::string("object-dialog-") + name + "-style.png").c_str()),
                     "");
           ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
         }},
    });
    DoubleClickOn(*session.window, *session.view, *object);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
    EXPECT_EQ(driver.StepsTaken(), 3u);
    session.view->SelectDrawObj(nullptr, FALSE);
  }
}
