// The click-assign tool's text editor and template data under a display.
// The Text tool chosen, a button clicked: the editor lies over the button
// in white on blue with the button's text selected; typing and then a
// click beside the button writes the text as one undo step, Esc leaves it
// as it was. The Template Data tool opens "Assign template data", whose
// text the next button clicked takes.
#include <wx/textctrl.h>

#include <chrono>

#include "clickassign_user.h"
#include "qvdocument/clickassignrecord.h"
#include "qvmodel/propstate.h"

namespace {

using namespace qvguitest;

class ClickAssignTextUse : public ClickAssignUser {
 protected:
  // The editor's box over the page, when it is shown.
  wxTextCtrl* Editor() const {
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    auto* box = window ? dynamic_cast<wxTextCtrl*>(window->FindWindow(XRCID("m_textEdit"))) : nullptr;
    return box && box->IsShownOnScreen() ? box : nullptr;
  }
  static CString TextOf(CDrawObj& object) { return object.GetInactivePropState(-1)->GetText(); }
};

TEST_F(ClickAssignTextUse, TextTypedOverAButtonIsWrittenWhenTheEditorIsLeftAndEscKeepsTheOldText) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  CPrjItem& page = *view->GetPageItem();
  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  const CString before = TextOf(*buttons[0]);
  ASSERT_FALSE(before.IsEmpty());
  ClickTool("ClickAssign", qv::views::kCmdCaText);
  ASSERT_TRUE(WaitUntil([&] { return view->GetDocument()->GetClickAssignMode() == 16; }));

  const int stepsBefore = UndoSteps(page);
  ClickObject(*view, *buttons[0]);
  ASSERT_TRUE(WaitUntil([&] { return Editor() && Editor()->HasFocus(); })) << Said();
  wxTextCtrl* editor = Editor();
  long from = 0, to = 0;
  editor->GetSelection(&from, &to);
  EXPECT_EQ(editor->GetValue(), wxString(before.GetString()));
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, editor->GetLastPosition());
  EXPECT_EQ(editor->GetBackgroundColour(), wxColour(0, 0, 255));
  EXPECT_EQ(editor->GetForegroundColour(), wxColour(255, 255, 255));
  // The editor lies over the button.
  CRect place(buttons[0]->GetPosition());
  view->DocToClient(place);
  const wxRect shown = editor->GetParent()->GetRect();
  EXPECT_TRUE(shown.Intersects(wxRect(place.left, place.top, place.Width(), place.Height())));
  m_sim.Text("Hall");
  ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == "Hall"; }));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->ActivePageView()), "click-assign-text-editing.png"), "");
  // A click on the page beside the buttons leaves the editor.
  Click(frame->ActivePageView(), wxPoint(600, 400));
  ASSERT_TRUE(WaitUntil([&] { return TextOf(*buttons[0]) == "Hall"; })) << TextOf(*buttons[0]).GetString();
  EXPECT_EQ(UndoSteps(page), stepsBefore + 1);
  ASSERT_TRUE(WaitUntil([&] { return !Editor(); }));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->ActivePageView()), "click-assign-text-written.png"), "");

  // Esc in the editor over the second button: its text stays.
  const CString second = TextOf(*buttons[1]);
  ClickObject(*view, *buttons[1]);
  ASSERT_TRUE(WaitUntil([&] { return Editor() && Editor()->HasFocus(); }));
  m_sim.Text("Gone");
  ASSERT_TRUE(WaitUntil([&] { return Editor()->GetValue() == "Gone"; }));
  Press(WXK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !Editor(); }));
  EXPECT_EQ(TextOf(*buttons[1]), second);
  EXPECT_EQ(UndoSteps(page), stepsBefore + 1);

  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(TextOf(*buttons[0]), before);
  frame->RunCommand(qv::views::kCmdCaOff);
}

TEST_F(ClickAssignTextUse, TheTemplateDataTypedInItsDialogGoesToTheButtonClicked) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  auto dialog = [] { return ShownDialog("Assign template data"); };
  {
    ModalDriver driver(
        {
            {[&] { return dialog() && Shown<wxTextCtrl>(dialog(), "m_templateData"); },
             [&] { Type(Shown<wxTextCtrl>(dialog(), "m_templateData"), "room=kitchen"); }},
            {[&] { return dialog() && Shown<wxTextCtrl>(dialog(), "m_templateData")->GetValue() == "room=kitchen"; },
             [&] {
               Shoot(*dialog(), "click-assign-template-data.png");
               Click(dialog()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(45));
    // Ctrl+T on the page starts the tool.
    Click(frame->ActivePageView(), wxPoint(600, 400));
    Press('t', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  EXPECT_EQ(project.GetClickAssignMode(), 21);
  EXPECT_EQ(project.GetClickAssignTool().m_strTemplateData, "room=kitchen");
  CPrjItem& page = *view->GetPageItem();
  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  const int stepsBefore = UndoSteps(page);
  ClickObject(*view, *buttons[1]);
  ASSERT_TRUE(WaitUntil([&] { return buttons[1]->m_strExtraB == "room=kitchen"; })) << Said();
  EXPECT_EQ(UndoSteps(page), stepsBefore + 1);
  frame->RunCommand(qv::views::kCmdCaOff);
}

}  // namespace
