// The "Page Flip" sub-dialog inside the push button's dialog over a project
// with pages: the targets it offers, the page chosen going into the button
// at once, and the effects and durations of panels that list effects.
#include "qvobjdialogs/pageflipdlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/smalldialogs.h"
#include "qvobjects/pushbutton.h"

namespace {

using objdialogstest::RecordingHost;
using qv::objdialogs::CDlgKeyClick;
using qv::objdialogs::CDlgPageFlip;
using qv::objdialogs::CObjectKindPropDialog;
using qv::objdialogs::CObjectPropDialog;
using qv::objdialogs::CreateObjectPropDialog;

// The factory makes a CPushButton for this class id; Open casts to that type and gives up with
// null on any other.
constexpr int kFlipButtonClass = 20;

// The tests act through the sub-dialog's handlers, then read either its state or the button's
// members. The page owns the button and the dialog works on it, so a dialog must not outlive the
// project it was opened over.
class PageFlipTest : public objdialogstest::ProjectTest {
 protected:
  // A button on the first of three pages, its dialog opened as the window
  // opens it.
  CDlgPageFlip* Open(const char* panel, const char* flip, int effect = 0, int duration = -1) {
    // The old dialog works on a button of the old project, which MakeProject is about to replace,
    // so it goes first.
    dialog.reset();
    if (!MakeProject(panel)) return nullptr;
    // Only MakeProject sets `page`, so the button still lands on "Objects" and these two serve
    // purely as targets.
    document->CreatePageItem("Lobby", FALSE);
    document->CreatePageItem("Kitchen", FALSE);
    button = dynamic_cast<CPushButton*>(Add(kFlipButtonClass));
    if (!button) return nullptr;
    // The members are set before LoadFromObject, which is what carries them into the dialog. A
    // duration of -1 stands for the default duration.
    button->m_strPageFlip = flip;
    button->m_nJumpEffect = effect;
    button->m_nJumpEffectDuration = duration;
    // The panel code is that of the library's current panel; nothing here calls Use, so this
    // counts on the new project having made its panel current.
    dialog = CObjectKindPropDialog::Create(*button, "Button Properties", pnlGetPanelCode());
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    for (auto* child : dialog->GetSubDialogs()) child->OnInitDialog();
    dialog->OnInitDialog();
    // The dialog owns the result, which is valid only until the next Open or reset.
    return dialog->GetPageFlipDialog();
  }
  void TearDown() override {
    // The base class drops the document, and the button with it, so the dialog has to be gone by
    // then.
    dialog.reset();
    ProjectTest::TearDown();
  }
  // Gives the row of an exact text, or -1 when the list lacks it; tests use the result both as a
  // check and as the row to select.
  int IndexOf(const CDlgPageFlip& flip, const char* entry) const {
    const auto& pages = flip.GetPageEntries();
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i] == entry) return static_cast<int>(i);
    return -1;
  }

  CPushButton* button = nullptr;
  std::unique_ptr<CObjectKindPropDialog> dialog;
  RecordingHost host;
};

TEST_F(PageFlipTest, TheListOffersNoneReturnAndTheOtherPagesAndAChosenPageGoesIntoTheButtonAtOnce) {
  CDlgPageFlip* flip = Open("QLT-5000", "Kitchen");
  ASSERT_NE(flip, nullptr);
  EXPECT_GE(dialog->FindCategory("Page Flip"), 0);
  const std::vector<CString>& pages = flip->GetPageEntries();
  // Two fixed rows and the pages "Lobby" and "Kitchen" make four. The assertion stops the test
  // before a shorter list is indexed.
  ASSERT_GE(pages.size(), 4u);
  EXPECT_EQ(pages[0], "(None)");
  EXPECT_EQ(pages[1], "(Return)");
  EXPECT_GE(IndexOf(*flip, "Lobby"), 2);
  EXPECT_EQ(IndexOf(*flip, "Objects"), -1);  // the button's own page
  EXPECT_EQ(flip->GetPageSelection(), IndexOf(*flip, "Kitchen"));
  // There is no StoreToObject before the button is read, so the handler itself must have written
  // the page. The fixed rows lose their brackets on the way: row 1, "(Return)", is stored as
  // "Return" and row 0 as "None".
  flip->OnSelchangePage(IndexOf(*flip, "Lobby"));
  EXPECT_STREQ(button->m_strPageFlip.GetString(), "Lobby");
  flip->OnSelchangePage(1);
  EXPECT_STREQ(button->m_strPageFlip.GetString(), "Return");
  flip->OnSelchangePage(0);
  EXPECT_STREQ(button->m_strPageFlip.GetString(), "None");
  // Panel code 4 offers a web address too.
  EXPECT_TRUE(flip->GetControls().urlRadioShown);
  // Link type 1 swaps the page list for the address field. The address is taken over when the
  // field loses focus, and GetTarget then answers with it instead of a page.
  flip->OnLinkTypeClicked(1);
  EXPECT_TRUE(flip->GetControls().urlShown);
  EXPECT_FALSE(flip->GetControls().pageListShown);
  flip->OnKillfocusUrl("http://hall");
  EXPECT_EQ(flip->GetTarget(), "http://hall");
}

TEST_F(PageFlipTest, APageTheProjectNoLongerHasIsNoFlip) {
  // "Gone" is none of the project's three pages, so the name held falls back to "None" and row 0
  // is selected.
  CDlgPageFlip* flip = Open("QLT-5000", "Gone");
  ASSERT_NE(flip, nullptr);
  EXPECT_EQ(flip->GetPageName(), "None");
  EXPECT_EQ(flip->GetPageSelection(), 0);
}

TEST_F(PageFlipTest, PanelCode5HasNoReturnAndItsFirstEntryIsNone) {
  CDlgPageFlip* flip = Open("RMT-500", "None");
  ASSERT_NE(flip, nullptr);
  ASSERT_EQ(pnlGetPanelCode(), 5);
  EXPECT_EQ(IndexOf(*flip, "(Return)"), -1);
  EXPECT_FALSE(flip->GetControls().urlRadioShown);
  // Row 1 is "(Return)" on other panels but already the first page here, so a row number means
  // nothing without the panel's own list.
  flip->OnSelchangePage(1);
  EXPECT_NE(flip->GetPageName(), "None");
  flip->OnSelchangePage(0);
  EXPECT_EQ(flip->GetPageName(), "None");
}

TEST_F(PageFlipTest, ThePanelsEffectsAreListedByNameWithUseTargetSettingLast) {
  CDlgPageFlip* flip = Open("QLT-4500", "Lobby", 2, 50);
  ASSERT_NE(flip, nullptr);
  EXPECT_TRUE(flip->GetControls().effectControlsShown);
  EXPECT_EQ(flip->GetEffectEntries(),
            (std::vector<CString>{"Replace", "Left To Right", "Right To Left", "Top To Bottom", "Use Target Setting"}));
  // The held effect 2 is "Right To Left", its duration 0.50 seconds.
  EXPECT_EQ(flip->GetEffectSelection(), 2);
  EXPECT_EQ(flip->GetDurationText(), "0.50");
  EXPECT_FALSE(flip->GetControls().defaultDurationChecked);
  // The effect codes the names stand for.
  const struct {
    const char* name;
    int code;
  } effects[] = {{"Replace", 0}, {"Left To Right", 1}, {"Right To Left", 2}, {"Top To Bottom", 3}};
  for (const auto& e : effects) {
    flip->OnSelchangeEffect(e.name);
    EXPECT_EQ(flip->GetEffect(), e.code) << e.name;
  }
  // The default duration, then a duration of its own: "0.25", stored as 25.
  flip->OnUseDefaultDuration(TRUE);
  EXPECT_EQ(flip->GetDuration(), -1);
  // Leaving the default starts again at 25 hundredths of a second, not at the 50 the button was
  // opened with.
  flip->OnUseDefaultDuration(FALSE);
  EXPECT_EQ(flip->GetDurationText(), "0.25");
  EXPECT_EQ(flip->GetDuration(), 25);
  flip->OnChangeDuration("1.5");
  EXPECT_EQ(flip->GetDuration(), 150);
  // The target page's own setting stores -1 and -1.
  flip->OnSelchangeEffect("Use Target Setting");
  EXPECT_EQ(flip->GetEffect(), -1);
  EXPECT_EQ(flip->GetDuration(), -1);
  EXPECT_FALSE(flip->GetControls().durationEnabled);
  EXPECT_FALSE(flip->GetControls().defaultDurationEnabled);
  dialog->StoreToObject();
  EXPECT_EQ(button->m_nJumpEffect, -1);
  EXPECT_EQ(button->m_nJumpEffectDuration, -1);
  // No flip: no effect to choose.
  flip->OnSelchangePage(0);
  EXPECT_FALSE(flip->GetControls().effectListEnabled);
}

// Changing the page writes to the button at once, and that must not bring back the effect and
// duration held at opening. "Replace" is among the cases because its code 0 must count as a
// choice, not as nothing chosen.
TEST_F(PageFlipTest, AnEffectAndDurationChosenBeforeAnotherPageAreKeptAndStored) {
  const struct {
    const char* effect;
    int code;
  } cases[] = {{"Top To Bottom", 3}, {"Replace", 0}};
  for (const auto& c : cases) {
    // From the button's own effect, and from the target page's setting.
    for (int held : {2, -1}) {
      // -1 for both is the pair that "Use Target Setting" stores, so that case opens with the
      // duration controls off. Hence the order below: a named effect first, then the default
      // switched off, then the text.
      CDlgPageFlip* flip = Open("QLT-4500", "Lobby", held, held == -1 ? -1 : 50);
      ASSERT_NE(flip, nullptr);
      flip->OnSelchangeEffect(c.effect);
      flip->OnUseDefaultDuration(FALSE);
      flip->OnChangeDuration("1.5");
      flip->OnSelchangePage(IndexOf(*flip, "Kitchen"));
      EXPECT_EQ(flip->GetEffectEntries()[static_cast<size_t>(flip->GetEffectSelection())], c.effect) << held;
      EXPECT_EQ(flip->GetDurationText(), "1.50") << c.effect << " " << held;
      dialog->StoreToObject();
      EXPECT_EQ(button->m_nJumpEffect, c.code) << held;
      EXPECT_EQ(button->m_nJumpEffectDuration, 150) << c.effect << " " << held;
      EXPECT_STREQ(button->m_strPageFlip.GetString(), "Kitchen");
    }
  }
}

TEST_F(PageFlipTest, TheHandheldRemoteChoosesItsEffectWithFourRadios) {
  CDlgPageFlip* flip = Open("ZLT-1000C", "Lobby", 1, 40);
  ASSERT_NE(flip, nullptr);
  EXPECT_TRUE(flip->GetControls().effectRadiosShown);
  EXPECT_FALSE(flip->GetControls().effectControlsShown);
  EXPECT_EQ(flip->GetEffect(), 1);
  // The radio's number is the effect code itself. The duration is never touched, so the 40 from
  // opening must come back from the store.
  flip->OnEffectRadio(3);
  dialog->StoreToObject();
  EXPECT_EQ(button->m_nJumpEffect, 3);
  EXPECT_EQ(button->m_nJumpEffectDuration, 40);
  // Other panels show no radios.
  flip = Open("QLT-4500", "Lobby");
  ASSERT_NE(flip, nullptr);
  EXPECT_FALSE(flip->GetControls().effectRadiosShown);
}

TEST_F(PageFlipTest, PanelsWithoutEffectsKeepTheButtonsEffect) {
  CDlgPageFlip* flip = Open("QLT-5000", "Lobby", 3, 40);
  ASSERT_NE(flip, nullptr);
  EXPECT_FALSE(flip->GetControls().effectControlsShown);
  // The values are loaded although no control shows them; otherwise opening and storing the dialog
  // would wipe the button's effect.
  dialog->StoreToObject();
  EXPECT_EQ(button->m_nJumpEffect, 3);
  EXPECT_EQ(button->m_nJumpEffectDuration, 40);
}

TEST_F(PageFlipTest, ObjectDefaultsCannotChooseATarget) {
  ASSERT_NE(MakeProject("QLT-5000"), nullptr);
  std::unique_ptr<CDrawObj> loose = NewObject(kFlipButtonClass);
  dialog = CObjectKindPropDialog::Create(*loose, "Default Button Properties", 3);
  // The dialog is told that it edits a default before it loads, so the target controls come up
  // disabled.
  dialog->SetDefaultObject(1);
  dialog->LoadFromObject();
  CDlgPageFlip* flip = dialog->GetPageFlipDialog();
  ASSERT_NE(flip, nullptr);
  flip->OnInitDialog();
  EXPECT_FALSE(flip->GetControls().pageListEnabled);
  EXPECT_FALSE(flip->GetControls().urlEnabled);
  EXPECT_FALSE(flip->GetControls().radiosEnabled);
  EXPECT_FALSE(flip->GetControls().pageListShown);
  // `loose` is a local and ends with this body, before TearDown runs, so the dialog over it is
  // released here.
  dialog.reset();
}

// The page flip and key click come from the button's own members and go
// back to them, in the single-mode dialog and the multi-mode one (whose
// panel lists effects by name: their numbers are the list's, left out).
TEST_F(PageFlipTest, EachFieldLoadsFromAndStoresToItsOwnMember) {
  using objdialogstest::Access;
  using objdialogstest::Of;
  const struct {
    const char* panel;
    bool multiMode;
  } cases[] = {{"QLT-5000", false}, {"QLT-4500", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    CDlgPageFlip* flip = Open(c.panel, "Lobby");
    ASSERT_NE(flip, nullptr);
    std::unique_ptr<CObjectPropDialog> multi;
    // The second dialog works on the same button. `flip` is pointed at its sub-dialog, and from
    // there on only `shown` loads and stores.
    if (c.multiMode) {
      multi = CreateObjectPropDialog(*button, "Button Properties", pnlGetPanelCode(), true);
      ASSERT_STREQ(multi->GetDialogClassName(), "CButtonMultiPropDialog");
      multi->SetHost(&host);
      multi->LoadFromObject();
      flip = multi->GetPageFlipDialog();
      ASSERT_NE(flip, nullptr);
    }
    CObjectPropDialog& shown = multi ? *multi : *dialog;
    std::vector<objdialogstest::PageField> fields = {
        {"link kind", Of(button->m_bJumpToLink),
         Access{[&] { return flip->GetLinkType(); }, [&](int v) { flip->SetLinkType(v); }}, true}};
    if (!c.multiMode) {
      fields.push_back({"effect", Of(button->m_nJumpEffect),
                        Access{[&] { return flip->GetEffect(); }, [&](int v) { flip->SetEffect(v); }}});
      fields.push_back({"duration", Of(button->m_nJumpEffectDuration),
                        Access{[&] { return flip->GetDuration(); }, [&](int v) { flip->SetDuration(v); }}});
    }
    // The key click is checked only where the dialog has that sub-dialog. Its lambdas copy
    // `click`, because the variable ends with this statement while the lambdas run later.
    if (CDlgKeyClick* click = shown.GetKeyClickDialog())
      fields.push_back(
          {"key click", Of(button->m_bSuppressKeyClick),
           Access{[click] { return click->IsSuppressKeyClick(); }, [click](int v) { click->SetSuppressKeyClick(v); }},
           true});
    // In single mode the link kind loads as 0 and stores as 1, the effect goes from 11 to 41 and
    // the duration from 12 to 42; a key click in fourth place goes from 1 to 0.
    objdialogstest::ExpectEachFieldInItsPlace(
        fields, [&] { shown.LoadFromObject(); }, [&] { shown.StoreToObject(); });
    // The texts: the flip's page and its link address.
    button->m_strPageFlip = "Kitchen";
    // The link kind was left at 1 by the check above, yet page and address are both expected to
    // load and store: neither depends on which of them is in use.
    button->m_strLinkAddress = "http://lobby";
    shown.LoadFromObject();
    EXPECT_STREQ(flip->GetPageName().GetString(), "Kitchen");
    EXPECT_STREQ(flip->GetUrl().GetString(), "http://lobby");
    // Each text gets a value other than the one loaded, so a store that did nothing or crossed the
    // two would show.
    flip->SetPageName("Lobby");
    flip->SetUrl("http://kitchen");
    shown.StoreToObject();
    EXPECT_STREQ(button->m_strPageFlip.GetString(), "Lobby");
    EXPECT_STREQ(button->m_strLinkAddress.GetString(), "http://kitchen");
    multi.reset();
    dialog.reset();
  }
}

}  // namespace
