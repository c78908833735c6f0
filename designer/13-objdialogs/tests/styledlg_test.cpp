// The "Style and Shape" sub-dialog over the control style page: aliasing
// and the style list, the shape shown and its fallback, the shape menu the
// panel and the style allow, and every choice in the object at once.
#include "qvobjdialogs/styledlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/monopropdlg.h"

namespace {

using objdialogstest::RecordingHost;
using qv::objdialogs::CDlgStyle;
using qv::objdialogs::CObjectKindPropDialog;
using qv::objects::CObjStyleBase;

constexpr int kButtonClass = 20, kLegendClass = 11;

// The panels of the rules' database: RULE-CODE4 a rich family without
// lists of its own, RULE-SINGLE outside the rich families, RULE-LISTS with
// its own style and shape lists.
class StyleDialogTest : public objdialogstest::RuleDatabaseTest {
 protected:
  // The kind's dialog over a new object, its sub-dialogs opened as the
  // window opens them.
  CDlgStyle* Open(const char* panel, int classId, int style, int shape, int radius = 0) {
    dialog.reset();
    Use(panel);
    object = NewObject(classId);
    if (!object) return nullptr;
    object->SetStyle(style);
    object->SetShape(shape);
    object->m_nCornerRadius = radius;
    object->m_bAliased = 1;
    dialog = CObjectKindPropDialog::Create(*object, "Properties", pnlGetPanelCode());
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    for (auto* child : dialog->GetSubDialogs()) child->OnInitDialog();
    dialog->OnInitDialog();
    host.redraws = 0;
    return dialog->GetStyleDialog();
  }
  void TearDown() override {
    dialog.reset();
    object.reset();
    RuleDatabaseTest::TearDown();
  }

  std::unique_ptr<CDrawObj> object;
  std::unique_ptr<CObjectKindPropDialog> dialog;
  RecordingHost host;
};

TEST_F(StyleDialogTest, TheKindsThatHaveAStyleListStyleAndShapeWithTheObjectsValues) {
  // Push buttons, legends, borders, digital gauges, percent displays,
  // clocks and dates.
  for (const int classId : {kButtonClass, kLegendClass, 2, 12, 16, 13, 15}) {
    CDlgStyle* style = Open("RULE-CODE4", classId, 2, CObjStyleBase::kElliptical);
    ASSERT_NE(style, nullptr) << classId;
    EXPECT_GE(dialog->FindCategory("Style and Shape"), 0);
    EXPECT_EQ(style->StyleList().GetEntries(), (std::vector<CString>{"2D", "3D", "Shadow", "Extruded"}));
    EXPECT_EQ(style->StyleList().GetSelection(), 2);
    EXPECT_EQ(style->ShapeList().GetSelectedText(), "Elliptical");
    EXPECT_TRUE(style->AreAliasRadiosEnabled());
  }
}

TEST_F(StyleDialogTest, ClocksAndDatesHaveNoStyleOnPanelCode8AndOtherKindsNoneAtAll) {
  for (const int classId : {13, 15}) {
    EXPECT_NE(Open("RULE-CODE4", classId, 0, 0), nullptr) << classId;
    EXPECT_EQ(Open("RULE-CODE8", classId, 0, 0), nullptr) << classId;
  }
  for (const int classId : {4, 17, 18, 26}) EXPECT_EQ(Open("RULE-CODE4", classId, 0, 0), nullptr) << classId;
}

TEST_F(StyleDialogTest, AStyleChosenGoesIntoTheObjectAtOnceWithTheShapesItAllows) {
  CDlgStyle* style = Open("RULE-CODE4", kButtonClass, 0, CObjStyleBase::kElliptical);
  ASSERT_NE(style, nullptr);
  // "3D" allows only rectangular shapes.
  style->OnStyleSelected(1);
  EXPECT_EQ(object->GetStyle(), 1);
  EXPECT_EQ(object->GetShape(), CObjStyleBase::kRectangular);
  EXPECT_EQ(style->ShapeList().GetEntries(), std::vector<CString>{"Rectangular"});
  EXPECT_FALSE(style->ShapeList().IsEnabled());
  EXPECT_GE(host.redraws, 1);
  // "Shadow" offers every shape again.
  style->OnStyleSelected(2);
  EXPECT_EQ(object->GetStyle(), 2);
  EXPECT_EQ(style->ShapeList().GetEntries().size(), 4u);
}

TEST_F(StyleDialogTest, AntiAliasingResetsTheStyleAndLocksTheListUntilAliasedIsChosenAgain) {
  CDlgStyle* style = Open("RULE-CODE4", kButtonClass, 2, CObjStyleBase::kRectangular);
  ASSERT_NE(style, nullptr);
  style->SelectAliasing(CObjStyleBase::kAntiAliasedId);
  EXPECT_EQ(object->m_bAliased, 0);
  EXPECT_EQ(object->GetStyle(), 0);
  EXPECT_EQ(style->StyleList().GetSelection(), 0);
  EXPECT_FALSE(style->StyleList().IsEnabled());
  // The one already chosen changes nothing.
  const int redraws = host.redraws;
  style->SelectAliasing(CObjStyleBase::kAntiAliasedId);
  EXPECT_EQ(host.redraws, redraws);
  style->SelectAliasing(CObjStyleBase::kAliasedId);
  EXPECT_EQ(object->m_bAliased, 1);
  EXPECT_TRUE(style->StyleList().IsEnabled());
}

TEST_F(StyleDialogTest, PanelsOutsideTheRichFamiliesStayAliasedAndChooseShapesFromTheList) {
  CDlgStyle* style = Open("RULE-SINGLE", kButtonClass, 0, CObjStyleBase::kRectangular);
  ASSERT_NE(style, nullptr);
  style->SelectAliasing(CObjStyleBase::kAntiAliasedId);
  EXPECT_EQ(style->GetAliased(), 1);
  EXPECT_EQ(object->m_bAliased, 1);
  // No menu: the list's own entry is the shape.
  EXPECT_FALSE(style->GetShapeMenu().shown);
  style->OnShapeListChosen("Obround");
  EXPECT_EQ(object->GetShape(), CObjStyleBase::kObround);
  style->OnShapeListChosen("Radius");
  EXPECT_EQ(object->GetShape(), CObjStyleBase::kRadius);
}

TEST_F(StyleDialogTest, TheShapeMenuSetsShapeAndRadiusAndTheExtrudedStyleOffersOnlyRadiusTwo) {
  CDlgStyle* style = Open("RULE-CODE4", kButtonClass, 0, CObjStyleBase::kRectangular);
  ASSERT_NE(style, nullptr);
  CObjStyleBase::ShapeMenu menu = style->GetShapeMenu();
  ASSERT_TRUE(menu.shown);
  EXPECT_TRUE(menu.rectangular && menu.elliptical && menu.obround && menu.radius);
  EXPECT_EQ(menu.radiusEnabled, (std::array<BOOL, 6>{TRUE, TRUE, TRUE, TRUE, TRUE, TRUE}));
  style->OnShapeCommand(CObjStyleBase::kCmdRadius0 + 4);
  EXPECT_EQ(object->GetShape(), CObjStyleBase::kRadius);
  EXPECT_EQ(object->m_nCornerRadius, 4);
  // Rich panels name the radius; the list's radius entry is selected.
  EXPECT_EQ(style->ShapeName(), "Radius - 4");
  EXPECT_EQ(style->ShapeList().GetSelectedText(), "Radius");
  EXPECT_EQ(style->GetShapeMenu().checkedRadius, 4);
  // Style index 2 with a radius shape: radius 2, the only one offered.
  style->OnStyleSelected(2);
  EXPECT_EQ(object->GetStyle(), 2);
  EXPECT_EQ(object->m_nCornerRadius, 2);
  menu = style->GetShapeMenu();
  EXPECT_EQ(menu.radiusEnabled, (std::array<BOOL, 6>{FALSE, FALSE, TRUE, FALSE, FALSE, FALSE}));
  EXPECT_EQ(menu.checkedRadius, 2);
  style->OnShapeCommand(CObjStyleBase::kCmdRectangular);
  EXPECT_EQ(object->GetShape(), CObjStyleBase::kRectangular);
}

TEST_F(StyleDialogTest, AShapeTheListLacksFallsBackToItsFirstEntryAndIsApplied) {
  // The panel's shape list holds "Rectangular" alone.
  CDlgStyle* style = Open("RULE-LISTS-REFUSED", kButtonClass, 0, CObjStyleBase::kElliptical);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->GetShape(), CObjStyleBase::kRectangular);
  EXPECT_EQ(style->ShapeList().GetSelection(), 0);
  EXPECT_EQ(object->GetShape(), CObjStyleBase::kRectangular);
}

TEST_F(StyleDialogTest, APanelShapeListNamingRectangularAndRadiusOffersOnlyThose) {
  CDlgStyle* style = Open("RULE-LISTS", kButtonClass, 0, CObjStyleBase::kRectangular);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->StyleList().GetEntries(), (std::vector<CString>{"2D", "3D"}));
  const CObjStyleBase::ShapeMenu menu = style->GetShapeMenu();
  ASSERT_TRUE(menu.shown);
  EXPECT_TRUE(menu.rectangular);
  EXPECT_FALSE(menu.elliptical);
  EXPECT_FALSE(menu.obround);
  EXPECT_TRUE(menu.radius);
}

}  // namespace
