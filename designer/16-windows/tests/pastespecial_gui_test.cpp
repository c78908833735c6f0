// Paste Special under a display: a button copied with Ctrl+C, Ctrl+Shift+V
// opens the offsets, a digital offset typed into its combo, OK pastes the
// copy with its digital join moved by it, and one Undo takes it back.
#include <wx/combobox.h>

#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/objectclipboard.h"
#include "qvui/clipboard.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

class PasteSpecialUse : public SyntheticUserTest {
 protected:
  // Clicks into the combo's text, selects what it holds and types.
  void TypeInto(wxComboBox* combo, const char* text) {
    ASSERT_NE(combo, nullptr);
    Click(combo, wxPoint(12, combo->GetSize().y / 2));
    Press('a', wxMOD_CONTROL);
    m_sim.Text(text);
  }
};

TEST_F(PasteSpecialUse, CtrlShiftVPastesTheCopiedButtonWithTheTypedDigitalOffsetAsOneUndoStep) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  // The first page, whose buttons have joins.
  frame->SyncProjects();
  CPrjItem* first = demo->FindPageByName(demo->GetFirstPageName());
  ASSERT_NE(first, nullptr);
  frame->ShowPage(*demo, *first);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == first; }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  // A button of its own, clear of the page's other objects, on join 12.
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 400, 300, 520, 360);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(first);
  ASSERT_EQ(first->AddObject(button), 1);
  button->SetMainJoin(12);
  const int join = button->GetMainJoin();
  ASSERT_EQ(view->HitTest(button->GetPosition().CenterPoint()), button);
  const size_t objects = view->GetPageObjects().size();
  window->Raise();
  window->SetFocus();
  // The screen shows the page before the pointer goes to it.
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (!window->IsShownOnScreen() || window->GetClientSize().x <= 0) return false;
        window->Refresh(false);
        window->Update();
        return Difference(ClientShot(window), ExpectedPicture(*view, window->GetClientSize())) < 0.0005;
      },
      10000));
  // The button clicked and copied.
  CPoint centre = button->GetPosition().CenterPoint();
  view->DocToClient(centre);
  Click(window, wxPoint(centre.x, centre.y));
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects() == std::vector<CDrawObj*>{button}; }))
      << centre.x << "," << centre.y << " of " << window->GetClientSize().x << "x" << window->GetClientSize().y << " "
      << view->GetSelectedObjects().size() << " selected, "
      << (view->GetSelectedObjects().empty() ? -1 : view->GetSelectedObjects()[0]->GetClassID());
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] {
    return GetQuorvelApp().GetCopySourceDoc() == demo &&
           qv::ui::IsClipboardFormatAvailable(qv::model::kObjectClipboardFormat);
  }));

  // Ctrl+Shift+V: the dialog; a letter typed goes again at once.
  {
    DialogHand hand("Paste Special", [&](wxDialog& dialog) {
      auto* digital = Child<wxComboBox>(dialog, "m_digitalOffset");
      ASSERT_NE(digital, nullptr);
      EXPECT_EQ(digital->GetValue(), "0");
      EXPECT_EQ(digital->GetCount(), 38u);
      EXPECT_NE(Child<wxComboBox>(dialog, "m_serialOffset"), nullptr);
      EXPECT_NE(Child<wxComboBox>(dialog, "m_analogOffset"), nullptr);
      TypeInto(digital, "1x00");
      EXPECT_TRUE(WaitUntil([&] { return digital->GetValue() == "100"; }, 3000)) << digital->GetValue();
      Shoot(dialog, "paste-special-dialog.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    window->SetFocus();
    Press('v', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && view->GetPageObjects().size() == objects + 1; }, 10000))
        << Said();
  }
  EXPECT_EQ(demo->GetPasteDigitalJoinOffset(), 100);
  CDrawObj* pasted = view->GetPageObjects().back();
  EXPECT_NE(pasted, button);
  EXPECT_EQ(pasted->GetMainJoin(), join + 100);
  EXPECT_EQ(button->GetMainJoin(), join);
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "paste-special-pasted.png"), "");

  // One Undo takes the paste back.
  window->SetFocus();
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == objects; }));
  EXPECT_EQ(button->GetMainJoin(), join);
}

}  // namespace
