// The click-assign tool's Font: on a panel that renders only fonts of its
// own the limited font selector offers those (and the project's), else
// the program's font picker opens; the font chosen goes to the button
// clicked as one undo step, and Cancel leaves the tool as it was.
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include "clickassign_user.h"
#include "qvdocument/clickassignrecord.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"

namespace fontselectorsgui {

using namespace qvguitest;

using FontSelectorUse = ClickAssignUser;

TEST_F(FontSelectorUse, OnAPanelWithBuiltInFontsTheClickAssignFontOffersThemAndTheButtonClickedTakesTheOneChosen) {
  CPageView* view = OpenTwoButtons("HMDX-10");
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  ASSERT_GE(pnlGetNumberBuiltInFontDetail(""), 2);
  LOGFONTA first{}, second{};
  ASSERT_TRUE(pnlGetFirstBuiltInFontDetail(&first));
  ASSERT_TRUE(pnlGetNextBuiltInFontDetail(&second, 1));
  // The buttons start in the panel's first font.
  for (CDrawObj* button : view->GetPageObjects()) button->GetInactivePropState(-1)->SetFont(&first);
  // The tool starts from the font a new button has on this panel; the
  // designer added that font to the project's fonts.
  LOGFONTA start{};
  {
    std::unique_ptr<CDrawObj> probe{CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 10, 10)};
    ASSERT_NE(probe, nullptr);
    CModelHost* host = qv::model::HostOf(&project);
    ASSERT_NE(host, nullptr);
    host->ApplyObjectDefaults(probe.get(), &project);
    const LOGFONTA* font = probe->GetInactivePropState(-1)->GetFont();
    ASSERT_NE(font, nullptr);
    start = *font;
  }
  project.GetPrjData()->m_fonts.push_back(start);
  auto selector = [] { return ShownDialog("Select Font:"); };
  wxString openedOn;
  std::vector<wxString> lines;
  {
    ModalDriver driver(
        {
            {[&] { return selector() && Shown<wxListBox>(selector(), "m_fontList"); },
             [&] {
               auto* list = Shown<wxListBox>(selector(), "m_fontList");
               for (unsigned i = 0; i < list->GetCount(); ++i) lines.push_back(list->GetString(i));
               openedOn = Shown<wxStaticText>(selector(), "m_selectedFont")->GetLabel();
               list->SetFocus();
             }},
            // The keys from the line shown to the panel's bold font.
            {[&] {
               auto* list = selector() ? Shown<wxListBox>(selector(), "m_fontList") : nullptr;
               return list && list->HasFocus();
             },
             [&] {
               auto* list = Shown<wxListBox>(selector(), "m_fontList");
               const int from = list->GetSelection(), to = list->FindString("Arial (18,Bold)");
               for (int i = from; i < to; ++i) Press(WXK_DOWN);
               for (int i = from; i > to; --i) Press(WXK_UP);
             }},
            {[&] {
               auto* label = selector() ? Shown<wxStaticText>(selector(), "m_selectedFont") : nullptr;
               return label && label->GetLabel() == "Selected Font: Arial (18,Bold)";
             },
             [&] {
               Shoot(*selector(), "click-assign-limited-font.png");
               Click(selector()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaFont);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !selector(); }, 60000)) << driver.StepsTaken() << Said();
  }
  // The panel's own fonts and the project's, no other face.
  for (const char* line : {"Arial (12,Regular)", "Arial (18,Bold)", "Courier New (12,Regular)"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), wxString(line)), lines.end()) << line;
  EXPECT_LE(lines.size(), 4u);
  EXPECT_TRUE(
      openedOn.StartsWith("Selected Font: " + wxString(qv::FaceNameOf(start).data(), qv::FaceNameOf(start).size())))
      << openedOn;
  EXPECT_EQ(project.GetClickAssignMode(), 15);
  EXPECT_EQ(std::memcmp(&project.GetClickAssignTool().m_font, &second, sizeof second), 0);

  CPrjItem& page = *view->GetPageItem();
  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  auto takes = [&](CDrawObj& button) {
    const LOGFONTA* font = button.GetInactivePropState(-1)->GetFont();
    return font && qv::FaceNameOf(*font) == "Arial" && font->lfHeight == second.lfHeight &&
           font->lfWeight == second.lfWeight;
  };
  const int steps = UndoSteps(page);
  ClickObject(*view, *buttons[0]);
  ASSERT_TRUE(WaitUntil([&] { return takes(*buttons[0]); })) << Said();
  EXPECT_FALSE(takes(*buttons[1]));
  EXPECT_EQ(UndoSteps(page), steps + 1);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_FALSE(takes(*buttons[0]));
  frame->RunCommand(qv::views::kCmdCaOff);
}

TEST_F(FontSelectorUse, OnAPanelWithoutFontsOfItsOwnTheClickAssignFontOpensTheProgramsFontPicker) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(pnlGetNumberBuiltInFontDetail(""), 0);
  CPrjDoc& project = *view->GetDocument();
  const int modeBefore = project.GetClickAssignMode();
  auto picker = [] { return ShownDialog("Font"); };
  bool limitedSeen = false;
  {
    ModalDriver driver(
        {
            {[&] { return picker() && Shown<wxListBox>(picker(), "m_faces"); },
             [&] {
               limitedSeen = ShownDialog("Select Font:") != nullptr;
               Shoot(*picker(), "click-assign-font-picker.png");
               Click(picker()->FindWindow(wxID_CANCEL));
             }},
        },
        std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaFont);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !picker(); }, 60000)) << driver.StepsTaken() << Said();
  }
  EXPECT_FALSE(limitedSeen);
  // Cancelled: the tool is not the font's.
  EXPECT_EQ(project.GetClickAssignMode(), modeBefore);
  frame->RunCommand(qv::views::kCmdCaOff);
}

}  // namespace fontselectorsgui
