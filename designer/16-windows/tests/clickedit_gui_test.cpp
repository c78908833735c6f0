// The click-assign prompts hold the project's own texts: a text with an
// accented letter is shown as it reads, and what the designer types is kept
// in the project's character set.
#include <wx/textctrl.h>

#include <memory>

#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvwindows/pageviewwindow.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

using ClickEditUse = SyntheticUserTest;

wxTextCtrl* FindTextBox(wxWindow& parent) {
  for (wxWindow* child : parent.GetChildren()) {
    if (auto* box = dynamic_cast<wxTextCtrl*>(child)) return box;
    if (wxTextCtrl* inner = FindTextBox(*child)) return inner;
  }
  return nullptr;
}

TEST_F(ClickEditUse, TheEditTextPromptShowsAnAccentedTextAndKeepsWhatIsTypedInTheProjectsCharacterSet) {
  MakeFrame();
  std::unique_ptr<CDrawObj> button(CQWNObjectFactory().NewObject(20, TRUE, 40, 30, 160, 90));
  ASSERT_NE(button, nullptr);
  CDrawObjPropState* state = button->GetShownState();
  ASSERT_NE(state, nullptr);
  state->SetText(CString("K\xFC" "che"));  // "Küche" in the project's Windows-1252 text

  qv::windows::CWxClickAssignChooser chooser(frame);
  wxString shown;
  DialogHand hand("Click Edit Text", [&](wxDialog& dialog) {
    wxTextCtrl* box = FindTextBox(dialog);
    ASSERT_NE(box, nullptr);
    shown = box->GetValue();
    Click(box);
    Press(WXK_END);
    Press('n');
    EXPECT_TRUE(WaitUntil([&] { return box->GetValue() == shown + "n"; }));
    Press(WXK_RETURN);
  });
  EXPECT_TRUE(chooser.EditText(*button));
  EXPECT_TRUE(hand.Seen());
  EXPECT_EQ(shown, wxString::FromUTF8("K\xC3\xBC" "che"));
  EXPECT_EQ(state->GetText(), CString("K\xFC" "chen"));
}

}  // namespace
