// A dialog asks its object's own panel, whichever panel type the panel
// library has current: a theme's style or an object default lies on no
// page of the active project, and the panel current then is another one
// (or none). Each case makes the object for one panel of the rules'
// database, makes another current and opens the kind's dialog.
#include <gtest/gtest.h>

#include <memory>

#include "objdialogs_test_support.h"
#include "qvmodel/objfactory.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvpanelcaps/panelref.h"

namespace {

using namespace qv::objdialogs;
using objdialogstest::RuleDatabaseTest;

struct Opened {
  std::unique_ptr<CDrawObj> object;
  std::unique_ptr<CObjectKindPropDialog> dialog;
};

// The kind's dialog over a new object made for `panel`, opened as its
// creators open it (with the panel code of the object's panel) while
// `current` is the panel library's current panel type.
Opened OpenFor(const char* panel, const char* current, int classId) {
  Opened opened;
  EXPECT_EQ(pnlSetCurrentPanelType(current), PNL_OK) << current;
  CQWNObjectFactory factory{qvpanelcaps::PanelRef(panel)};
  opened.object.reset(factory.NewObject(classId, TRUE, 10, 20, 110, 70));
  if (!opened.object) return opened;
  opened.dialog = CObjectKindPropDialog::Create(*opened.object, "Properties", opened.object->GetPanel().GetPanelCode());
  opened.dialog->LoadFromObject();
  opened.dialog->OnInitDialog();
  return opened;
}

using OwnPanelTest = RuleDatabaseTest;

TEST_F(OwnPanelTest, TheColourButtonsOfferTheKindsOfTheObjectsPanel) {
  enum : WORD { T = 0x02, V = 0x04, R = 0x08, X = 0x20 };
  const struct {
    const char* panel;
    const char* current;
    int classId;
    int slot;
    WORD offered;
  } cases[] = {
      // Video and RGB inputs are the object's panel's.
      {"RULE-VIDEO", "RULE-PLAIN", 15, kFaceSlot, V | R | T},
      {"RULE-VIDEO", "RULE-PLAIN", 15, kFrameSlot, V | R},
      {"RULE-PLAIN", "RULE-VIDEO", 15, kFaceSlot, T},
      {"RULE-PLAIN", "RULE-VIDEO", 15, kFrameSlot, 0},
      // So is the "X" kind of compiler type 12 (not on display type 15).
      {"RULE-KINDX", "RULE-PLAIN", 15, kTextSlot, X},
      {"RULE-KINDX", "RULE-KINDX15", 15, kTextSlot, X},
      {"RULE-KINDX15", "RULE-KINDX", 15, kTextSlot, 0},
      // And the border face that code 5 never makes transparent.
      {"RULE-CODE5", "RULE-KINDX", 2, kFaceSlot, 0},
      {"RULE-KINDX", "RULE-CODE5", 2, kFaceSlot, T | X},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.panel << " under " << c.current << ", class " << c.classId << " slot "
                                      << c.slot);
    Opened opened = OpenFor(c.panel, c.current, c.classId);
    ASSERT_NE(opened.dialog, nullptr);
    EXPECT_EQ(opened.dialog->GetPanel().Name(), c.panel);
    auto* page = dynamic_cast<CObjectAppearancePage*>(opened.dialog->GetSheet().FindPage(SheetSlot::kAppearance));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->OfferedKinds(c.slot), c.offered);
  }
}

TEST_F(OwnPanelTest, TheEffectPageAndTheSpecialModelAreTheObjectsPanels) {
  const struct {
    const char* panel;
    const char* current;
    bool effectPage;
    const char* model;
  } cases[] = {
      {"RULE-CODE4", "RULE-PLAIN", true, ""},                                           // code 4
      {"RULE-PLAIN", "RULE-CODE4", false, ""},                                          // code 3, no effects
      {"RULE-EFFECT1", "RULE-PLAIN", true, ""},                                         // an effect type of its own
      {"RULE-PLAIN", "RULE-EFFECT1", false, ""},                                        //
      {"ZRV-4", "RULE-PLAIN", true, "ZRV-4"},                                           // the model by name
      {"RULE-PLAIN", "ZRV-4", false, ""},        {"HMDX-10", "RULE-CODE4", false, ""},  // code 4, but an HMDX-10 model
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.panel << " under " << c.current);
    Opened opened = OpenFor(c.panel, c.current, 20);
    ASSERT_NE(opened.dialog, nullptr);
    EXPECT_EQ(opened.dialog->GetSheet().FindPage(SheetSlot::kEffect) != nullptr, c.effectPage);
    EXPECT_EQ(opened.dialog->GetModelName(), c.model);
  }
}

}  // namespace
