// The subpage reference's "Attributes" and "Logic" pages: offsets inside
// the project's protected ranges refused with their warning (silently
// while the configuration tool drives the program), the offset lists of
// panel code 1, the display rules' enabling and the transmit flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objdialogs_test_support.h"
#include "qvmodel/convertwarning.h"
#include "qvdocument/prjdata.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/subpagepages.h"
#include "qvobjects/subobject.h"

namespace {

using namespace qv::objdialogs;
using Attributes = CSubpageAttributePage;

// Open fills the two page pointers from the dialog it has just built, so a test calls it first and
// checks them before use; logic stays null on a panel whose dialog has no logic page. Protect
// needs the document that came with Open's project.
class SubpagePagesTest : public objdialogstest::ProjectTest {
 protected:
  // The reference's dialog on the panel, its pages' windows made.
  CSubObject* Open(const char* panel) {
    if (!MakeProject(panel)) return nullptr;
    auto* reference = dynamic_cast<CSubObject*>(Add(10));
    if (!reference) return nullptr;
    dialog = CreateObjectPropDialog(*reference, "Subpage Reference Properties", pnlGetPanelCode(), false);
    if (!dialog) return nullptr;
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i) {
      // The pages are found by type and not by position, since a panel's dialog may lack the logic
      // page; a page that is not found leaves its pointer as it was.
      if (auto* found = dynamic_cast<Attributes*>(dialog->GetSheet().GetPage(i))) {
        attributes = found;
        found->OnInitDialog();
      }
      if (auto* found = dynamic_cast<CSubpageLogic*>(dialog->GetSheet().GetPage(i))) {
        logic = found;
        found->OnInitDialog();
      }
    }
    return reference;
  }
  // The three ranges do not overlap, so a number protected for one kind is free for the others: 5
  // lies in the serial range 1 to 9 but outside digital 100 to 199 and analog 200 to 299.
  void Protect() {
    auto& protect = document->GetPrjData()->m_protect;
    protect.m_bActive = TRUE;
    protect.SetDigitalRange(100, 199);
    protect.SetAnalogRange(200, 299);
    protect.SetSerialRange(1, 9);
  }
  void TearDown() override {
    // GoogleTest destroys the fixture's members only after TearDown, so without this reset the
    // dialog would outlive what the base class takes down.
    dialog.reset();
    objdialogstest::ProjectTest::TearDown();
  }

  std::unique_ptr<CObjectPropDialog> dialog;
  objdialogstest::RecordingHost host;
  Attributes* attributes = nullptr;
  CSubpageLogic* logic = nullptr;
};

TEST_F(SubpagePagesTest, AnOffsetInItsKindsProtectedRangeIsRefusedWithTheWarningAndThePreviousComesBack) {
  CSubObject* reference = Open("QLT-5000");
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(attributes, nullptr);
  Protect();
  attributes->OnOffsetTyped(Attributes::kSerial, "5");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Join 5 is protected join");
  EXPECT_EQ(attributes->GetOffset(Attributes::kSerial), 0);
  EXPECT_EQ(attributes->GetOffsetText(Attributes::kSerial), "0");
  EXPECT_EQ(reference->m_nSerialOffset, 0);
  // Each kind against its own range: 5 is free for digital joins.
  attributes->OnOffsetTyped(Attributes::kDigital, "5");
  EXPECT_EQ(reference->m_nDigitalOffset, 5);
  attributes->OnOffsetChosen(Attributes::kAnalog, 250);
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(reference->m_nAnalogOffset, 0);
  attributes->OnOffsetChosen(Attributes::kAnalog, 12);
  // On this panel the chosen 12 becomes the offset 12 itself, unlike the stepped list of TPS-100,
  // where entry 2 gives 8.
  EXPECT_EQ(reference->m_nAnalogOffset, 12);
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(SubpagePagesTest, WithoutProtectionEveryOffsetIsTakenAndWithTheToolLinkedTheRefusalIsSilent) {
  CSubObject* reference = Open("QLT-5000");
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(attributes, nullptr);
  attributes->OnOffsetTyped(Attributes::kSerial, "5");
  // This 5 becomes the previous value for the refusal further down; being other than 0, it shows
  // that the refusal keeps the last accepted offset and does not just reset it.
  EXPECT_EQ(reference->m_nSerialOffset, 5);
  Protect();
  // The link sits on the application, not in this fixture, so the old one is kept and put back
  // right after the typing, or the quiet tool would still be linked after the test.
  auto previous = GetQuorvelApp().SetConfigToolLink(std::make_unique<objdialogstest::QuietTool>());
  attributes->OnOffsetTyped(Attributes::kSerial, "7");
  GetQuorvelApp().SetConfigToolLink(std::move(previous));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(reference->m_nSerialOffset, 5);
}

TEST_F(SubpagePagesTest, OnPanelCodeOneTheDigitalListStepsByFourAndTheSerialOffsetIsHidden) {
  CSubObject* reference = Open("TPS-100");
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(attributes, nullptr);
  ASSERT_TRUE(attributes->UsesLists());
  const std::vector<CString>& digital = attributes->GetEntries(Attributes::kDigital);
  ASSERT_GE(digital.size(), 3u);
  EXPECT_EQ(objdialogstest::Texts({digital.begin(), digital.begin() + 3}), (std::vector<std::string>{"0", "4", "8"}));
  EXPECT_EQ(digital.back(), "1000");
  EXPECT_TRUE(attributes->GetBox(Attributes::kLists[Attributes::kDigital]).shown);
  EXPECT_FALSE(attributes->GetBox(Attributes::kCombos[Attributes::kDigital]).shown);
  for (const char* name : {Attributes::kLists[Attributes::kSerial], Attributes::kCombos[Attributes::kSerial],
                           Attributes::kLabels[Attributes::kSerial]})
    EXPECT_FALSE(attributes->GetBox(name).shown) << name;
  // A list entry gives the number in its text.
  attributes->OnOffsetChosen(Attributes::kDigital, 2);
  EXPECT_EQ(reference->m_nDigitalOffset, 8);
  EXPECT_EQ(attributes->GetListSelection(Attributes::kDigital), 2);
}

TEST_F(SubpagePagesTest, ARuleTurnedOnSetsTheTransmitFlagAndLogicOffClearsIt) {
  CSubObject* reference = Open("TPS-700");
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(logic, nullptr) << "a panel with logic of its own";
  // Logic on with no join and no rule: nothing to transmit.
  logic->OnLogicEnabled();
  EXPECT_FALSE(logic->IsEnabled(CSubpageLogic::kTransmit));
  EXPECT_EQ(logic->GetTransmitState(), 0);
  EXPECT_FALSE(logic->IsEnabled(CSubpageLogic::kJoinBoxes[CSubpageLogic::kHide]));
  logic->OnRule(CSubpageLogic::kHide);
  // No click on the transmit box came before this: turning the rule on both enables the box and
  // sets it, even though the rule's join still reads "None".
  EXPECT_EQ(logic->GetTransmitState(), 1);
  EXPECT_TRUE(logic->IsEnabled(CSubpageLogic::kTransmit));
  EXPECT_TRUE(logic->IsEnabled(CSubpageLogic::kJoinBoxes[CSubpageLogic::kHide]));
  EXPECT_FALSE(logic->IsEnabled(CSubpageLogic::kJoinBoxes[CSubpageLogic::kShow]));
  EXPECT_EQ(logic->GetJoinText(CSubpageLogic::kHide), "None");
  // OnLogicEnabled takes no value and flips the switch like a click on a check box: the first call
  // turned logic on, this one turns it off and the later one on again.
  logic->OnLogicEnabled();
  EXPECT_EQ(logic->GetTransmitState(), 0);
  EXPECT_FALSE(logic->IsEnabled(CSubpageLogic::kTransmit));
  EXPECT_FALSE(logic->IsEnabled(CSubpageLogic::kRuleBoxes[0]));
  // The values reach the reference when the dialog stores.
  logic->OnLogicEnabled();
  // OnRule is not called again, yet m_bHideOnJoin and m_bFeedback are expected as 1 below: the
  // hide rule outlives logic being off, and transmit is set again with it once logic is back.
  logic->OnCondition(CSubpageLogic::kHide, 1);
  // Unlike the offsets, which reach the reference as they are typed, the logic page's values wait
  // in the page for this call.
  dialog->StoreToObject();
  EXPECT_EQ(reference->m_bLogicEnabled, 1);
  EXPECT_EQ(reference->m_bHideOnJoin, 1);
  EXPECT_EQ(reference->m_nHideState, 1);
  EXPECT_EQ(reference->m_bFeedback, 1);
}

TEST_F(SubpagePagesTest, TheReferencesOwnJoinAloneLetsItTransmit) {
  CSubObject* reference = Open("TPS-700");
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(logic, nullptr);
  logic->OnLogicEnabled();
  EXPECT_FALSE(logic->IsEnabled(CSubpageLogic::kTransmit));
  ASSERT_NE(dialog->GetJoinDialog(), nullptr);
  dialog->GetJoinDialog()->SetJoin(12);
  dialog->ApplyChanges(0);
  // No rule is on here, so the join 12 alone, brought over by ApplyChanges, opens the transmit box
  // and sets it.
  EXPECT_TRUE(logic->IsEnabled(CSubpageLogic::kTransmit));
  EXPECT_EQ(logic->GetTransmitState(), 1);
}

// Each of the attribute and logic pages' fields comes from its own member
// of the reference and goes back to it.
TEST_F(SubpagePagesTest, EachFieldLoadsFromAndStoresToItsOwnMember) {
  using objdialogstest::Access;
  using objdialogstest::Of;
  // The rich panel has the logic page and shows the subpage's own
  // display mode; the other keeps the reference's mode.
  bool logicReached = false, modeReached = false;
  for (const char* panel : {"TPS-700", "TPS-100"}) {
    SCOPED_TRACE(panel);
    // The last panel's dialog goes before its project does.
    dialog.reset();
    // Open assigns a pointer just when it finds the page, so without these resets the second panel
    // could keep a pointer into the dialog destroyed above, and the test on logic below would take
    // it for a live page.
    attributes = nullptr;
    logic = nullptr;
    CSubObject* reference = Open(panel);
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(attributes, nullptr);
    // The kind is captured by value: the inner lambdas live on in the table after this call has
    // returned, when a reference to the parameter would dangle.
    const auto offset = [this](Attributes::Offset kind) {
      return Access{[this, kind] { return attributes->GetOffset(kind); },
                    [this, kind](int v) { attributes->SetOffset(kind, v); }};
    };
    using Rule = CSubpageLogic::Rule;
    const auto rule = [this](Rule r) {
      return Access{[this, r] { return logic->GetRule(r); }, [this, r](int v) { logic->SetRule(r, v); }};
    };
    const auto join = [this](Rule r) {
      return Access{[this, r] { return logic->GetRuleJoin(r); }, [this, r](int v) { logic->SetRuleJoin(r, v); }};
    };
    const auto condition = [this](Rule r) {
      return Access{[this, r] { return logic->GetCondition(r); }, [this, r](int v) { logic->SetCondition(r, v); }};
    };
    std::vector<objdialogstest::PageField> fields = {
        {"digital offset", Of(reference->m_nDigitalOffset), offset(Attributes::kDigital)},
        {"analog offset", Of(reference->m_nAnalogOffset), offset(Attributes::kAnalog)},
        {"serial offset", Of(reference->m_nSerialOffset), offset(Attributes::kSerial)},
        {"visible",
         Of(reference->m_bVisible),
         {[this] { return attributes->GetVisible(); }, [this](int v) { attributes->SetVisible(v); }},
         true},
        {"mode",
         Of(reference->m_nMode),
         {[this] { return attributes->GetMode(); }, [this](int v) { attributes->SetMode(v); }}}};
    if (logic) {
      const objdialogstest::PageField rows[] = {
          {"show on join", Of(reference->m_bShowOnJoin), rule(CSubpageLogic::kShow), true},
          {"hide on join", Of(reference->m_bHideOnJoin), rule(CSubpageLogic::kHide), true},
          {"toggle on join", Of(reference->m_bToggleOnJoin), rule(CSubpageLogic::kToggle), true},
          {"show join", Of(reference->m_nShowJoin), join(CSubpageLogic::kShow)},
          {"hide join", Of(reference->m_nHideJoin), join(CSubpageLogic::kHide)},
          {"toggle join", Of(reference->m_nToggleJoin), join(CSubpageLogic::kToggle)},
          {"show state", Of(reference->m_nShowState), condition(CSubpageLogic::kShow)},
          {"hide state", Of(reference->m_nHideState), condition(CSubpageLogic::kHide)},
          {"toggle state", Of(reference->m_nToggleState), condition(CSubpageLogic::kToggle)},
          {"transmit",
           Of(reference->m_bFeedback),
           {[this] { return logic->GetTransmitState(); }, [this](int v) { logic->SetTransmitState(v); }},
           true},
          {"logic",
           Of(reference->m_bLogicEnabled),
           {[this] { return logic->GetLogicEnabled(); }, [this](int v) { logic->SetLogicEnabled(v); }},
           true}};
      fields.insert(fields.end(), std::begin(rows), std::end(rows));
    }
    // Index 4 counts digital, analog, serial, visible, mode; the logic rows were added behind it,
    // so it still holds. A row put in before the mode would have to move this index.
    if (IsPanelCode348()) fields.erase(fields.begin() + 4);  // the mode is the subpage's
    logicReached = logicReached || logic;
    modeReached = modeReached || !IsPanelCode348();
    objdialogstest::ExpectEachFieldInItsPlace(
        fields, [&] { LoadSubpagePages(*dialog, *reference); }, [&] { StoreSubpagePages(*dialog, *reference); });
  }
  // Without this check the logic rows or the mode row could be skipped on both panels and the test
  // would still pass.
  EXPECT_TRUE(logicReached && modeReached);
}

}  // namespace
