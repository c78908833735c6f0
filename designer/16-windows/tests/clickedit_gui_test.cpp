// The click-assign text editor holds the project's own texts: a text with
// an accented letter is shown as it reads, and what the designer types is
// kept in the project's character set.
#include <wx/textctrl.h>

#include "clickassign_user.h"
#include "qvmodel/propstate.h"

namespace {

using namespace qvguitest;

using ClickEditUse = ClickAssignUser;

TEST_F(ClickEditUse, TheTextEditorShowsAnAccentedTextAndKeepsWhatIsTypedInTheProjectsCharacterSet) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  CDrawObjPropState* state = buttons[0]->GetShownState();
  ASSERT_NE(state, nullptr);
  state->SetText(
      CString("K\xFC"
              "che"));  // "Küche" in the project's Windows-1252 text
  ClickTool("ClickAssign", qv::views::kCmdCaText);
  ASSERT_TRUE(WaitUntil([&] { return view->GetDocument()->GetClickAssignMode() == 16; }));

  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  auto editor = [&]() -> wxTextCtrl* {
    auto* box = dynamic_cast<wxTextCtrl*>(window->FindWindow(XRCID("m_textEdit")));
    return box && box->IsShownOnScreen() && box->HasFocus() ? box : nullptr;
  };
  ClickObject(*view, *buttons[0]);
  ASSERT_TRUE(WaitUntil([&] { return editor() != nullptr; })) << Said();
  const wxString shown = editor()->GetValue();
  Press(WXK_END);
  Press('n');
  ASSERT_TRUE(WaitUntil([&] { return editor() && editor()->GetValue() == shown + "n"; }));
  // A click beside the buttons leaves the editor.
  Click(window, wxPoint(600, 400));
  ASSERT_TRUE(WaitUntil([&] {
    return state->GetText() == CString(
                                   "K\xFC"
                                   "chen");
  })) << state->GetText().GetString();
  EXPECT_EQ(shown, wxString::FromUTF8("K\xC3\xBC"
                                      "che"));
  frame->RunCommand(qv::views::kCmdCaOff);
}

}  // namespace
