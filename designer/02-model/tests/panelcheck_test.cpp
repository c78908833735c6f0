// Checks of objects against panel capabilities and the adaptation of an
// object to another panel type.
#include <gtest/gtest.h>

#include <cstring>

#include "model_test_support.h"
#include "qvimageres/imageres.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textdisplay.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTestProject;
using modeltest::CTypedObject;

namespace {

class PanelCheckTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    page.project = &project;
  }
  CTypedObject* Add(int type, const CRect& r) { return page.Add(new CTypedObject(type, r)); }
  CTestProject project;
  CTestPage page;
};

TEST_F(PanelCheckTest, ShapesThePanelListsStayAndOthersTakeTheInitialValue) {
  project.panelType = "TEST-SHAPES";
  CTypedObject* button = Add(20, CRect(0, 0, 10, 10));
  EXPECT_EQ(button->CheckShapeSupport(3, "", TRUE), 3);
  EXPECT_EQ(button->CheckShapeSupport(0, "", TRUE), 0);
  EXPECT_TRUE(project.warnings.empty());
  EXPECT_EQ(button->CheckShapeSupport(1, "", FALSE), 0);
  EXPECT_TRUE(project.warnings.empty());
  EXPECT_EQ(button->CheckShapeSupport(1, "", TRUE), 0);
  ASSERT_EQ(project.warnings.size(), 1u);
  EXPECT_EQ(project.warnings[0].first,
            "[Main]:Button shape Elliptical is not supported and has been changed to Rectangular");
  // A single name turns every shape into it, without a warning.
  EXPECT_EQ(button->CheckShapeSupport(3, "TEST-ONESHAPE", TRUE), 0);
  EXPECT_EQ(project.warnings.size(), 1u);
  // A panel without a list keeps the shape.
  EXPECT_EQ(button->CheckShapeSupport(2, "TEST-PLAIN", TRUE), 2);
}

TEST_F(PanelCheckTest, TextStylesCompareWithoutCaseAndWarnPerMode) {
  project.panelType = "TEST-SHAPES";
  CTypedObject* text = Add(5, CRect(0, 0, 10, 10));
  EXPECT_EQ(text->CheckTextStyleSupport(1, 0, TRUE, "Inactive", -1, ""), 1);
  EXPECT_EQ(text->CheckTextStyleSupport(3, 0, TRUE, "Inactive", -1, ""), 0);
  EXPECT_EQ(text->CheckTextStyleSupport(4, 0, TRUE, "Active", 2, ""), 0);
  EXPECT_EQ(text->CheckTextStyleSupport(2, 0, TRUE, nullptr, -1, ""), 0);  // no label: no warning
  ASSERT_EQ(project.warnings.size(), 2u);
  EXPECT_EQ(project.warnings[0].first,
            "[Main]:Text Inactive text style Raised is not supported and has been changed to Aliased");
  EXPECT_EQ(project.warnings[1].first,
            "[Main]:Text Active on mode 2 text style Shadow is not supported and has been changed to Aliased");
}

TEST_F(PanelCheckTest, WarningLinesAreNotCutAtAFixedLength) {
  project.panelType = "TEST-SHAPES";
  page.name = CString(std::string(300, 'P').c_str());
  CTypedObject* button = Add(20, CRect(0, 0, 10, 10));
  button->CheckShapeSupport(1, "", TRUE);
  ASSERT_EQ(project.warnings.size(), 1u);
  EXPECT_EQ(project.warnings[0].first.size(),
            302u + strlen(":Button shape Elliptical is not supported and has been changed to Rectangular"));
}

TEST_F(PanelCheckTest, PageSizeChangeScalesPositions) {
  struct Case {
    int scaling;
    CSize from, to;
    CRect before, after;
  } cases[] = {
      {2, CSize(640, 480), CSize(800, 600), CRect(100, 100, 200, 150), CRect(125, 125, 250, 187)},
      {1, CSize(640, 480), CSize(800, 600), CRect(100, 100, 200, 150), CRect(100, 100, 200, 150)},
      {0, CSize(640, 480), CSize(800, 600), CRect(100, 100, 200, 150), CRect(125, 125, 225, 175)},
      {2, CSize(800, 600), CSize(640, 480), CRect(200, 150, 100, 100), CRect(80, 80, 160, 120)},
      // A page of no size is never divided by: its coordinates stay.
      {2, CSize(0, 0), CSize(800, 600), CRect(10, 20, 30, 40), CRect(10, 20, 30, 40)},
      {2, CSize(640, 0), CSize(800, 600), CRect(64, 20, 128, 40), CRect(80, 20, 160, 40)},
  };
  for (const auto& c : cases) {
    CTypedObject* obj = Add(5, c.before);
    obj->CheckPanelSupport(c.to.cx, c.to.cy, 0, "TEST-RICH", c.from.cx, c.from.cy, 0, "TEST-RICH", c.scaling);
    EXPECT_EQ(obj->GetPosition(), c.after) << c.scaling << " " << c.from.cx;
  }
}

TEST_F(PanelCheckTest, MainJoinsAreHeldAgainstTheRangeOfTheirOwnKind) {
  // TEST-SHAPES: digital joins up to 100, analog up to 50; no join descriptions. The
  // panel-type change runs with the library switched to the target panel.
  Use("TEST-SHAPES");
  struct Case {
    int type;
    bool analog;
    int join, after;
  } cases[] = {{20, false, 75, 75}, {20, false, 101, 0}, {17, true, 50, 50}, {17, true, 75, 0}};
  for (const auto& c : cases) {
    struct Analog : CTypedObject {
      Analog(int t, bool a) : CTypedObject(t, CRect(0, 0, 10, 10)), analog(a) {}
      BOOL HasAnalogMainJoin() const override { return analog; }
      bool analog;
    };
    auto* obj = page.Add(new Analog(c.type, c.analog));
    obj->SetMainJoin(c.join);
    obj->m_bPanelDescribedJoin = 1;
    obj->CheckPanelSupport(320, 240, 0, "TEST-SHAPES", 320, 240, 0, "TEST-PLAIN", 1);
    EXPECT_EQ(obj->GetMainJoin(), c.after) << c.type << " " << c.join;
    EXPECT_EQ(obj->m_bPanelDescribedJoin, 0);
  }
  // Joins the panel does not describe stay when the flag is not set.
  CTypedObject* plain = Add(20, CRect(0, 0, 10, 10));
  plain->SetMainJoin(500);
  plain->CheckPanelSupport(320, 240, 0, "TEST-SHAPES", 320, 240, 0, "TEST-PLAIN", 1);
  EXPECT_EQ(plain->GetMainJoin(), 500);
}

TEST_F(PanelCheckTest, StatesAreAdaptedToTheTargetPanel) {
  CTypedObject* text = Add(5, CRect(0, 0, 10, 10));
  CDrawObjPropState* inactive = text->GetInactivePropState(0);
  CDrawObjPropState* active = text->GetActivePropState(0);
  inactive->SetFaceColor(RGB(0x12, 0x34, 0x56));
  inactive->SetFaceColorFlag(2);
  inactive->SetFrameWidth(3);
  inactive->SetFrameStyle(1);
  inactive->SetStyle(2);
  active->SetFrameStyle(1);
  // TEST-LIMITS refuses frame widths, frame styles and shaded styles of inactive states.
  text->CheckPanelSupport(320, 240, 0, "TEST-LIMITS", 320, 240, 0, "TEST-RICH", 1);
  EXPECT_EQ(inactive->GetFrameWidth(), 0);
  EXPECT_EQ(inactive->GetFrameStyle(), 0);
  EXPECT_EQ(inactive->GetStyle(), 0);
  EXPECT_EQ(active->GetFrameStyle(), 1);
  // Panel code 1: objects other than borders and buttons lose their face colour flag; a
  // 16-bit panel keeps the top bits of each colour.
  text->CheckPanelSupport(320, 240, 0, "TEST-PLAIN", 320, 240, 0, "TEST-LIMITS", 1);
  EXPECT_EQ(inactive->GetFaceColorFlag(), 0);
  EXPECT_EQ(inactive->GetFaceColor(), RGB(0x10, 0x34, 0x52));
  // The script object keeps its states.
  CTypedObject* script = Add(35, CRect(0, 0, 10, 10));
  script->GetInactivePropState(0)->SetFaceColorFlag(2);
  script->CheckPanelSupport(320, 240, 0, "TEST-PLAIN", 320, 240, 0, "TEST-RICH", 1);
  EXPECT_EQ(script->GetInactivePropState(0)->GetFaceColorFlag(), 2);
}

TEST_F(PanelCheckTest, CornerRadiusAndConversionWarning) {
  CTypedObject* obj = Add(20, CRect(0, 0, 10, 10));
  obj->m_nCornerRadius = 4;
  obj->SetStyle(1);
  EXPECT_EQ(obj->GetCornerRadiusPixels(), 25);
  obj->SetStyle(2);
  obj->SetShape(3);
  EXPECT_EQ(obj->GetCornerRadiusPixels(), 9);
  project.panelType = "TEST-PLAIN";
  obj->SetStyle(1);
  EXPECT_EQ(obj->GetCornerRadiusPixels(), 9);
  EXPECT_EQ(obj->WarnCannotConvert(), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Cannot directly convert a Button object because the requested panel type does not support it.");
  CTypedObject* unknown = Add(28, CRect(0, 0, 10, 10));
  unknown->WarnCannotConvert();
  EXPECT_EQ(messages[1],
            "Cannot directly convert a Unknown object because the requested panel type does not support it.");
}

}  // namespace

// A text display moved to another panel: the font follows a resized page,
// the target's font list, style and placement rules, and the XML page
// family's lack of underline.
TEST_F(PanelCheckTest, ATextDisplayFollowsTheTargetPanelOfAPanelChange) {
  struct Case {
    const char* name;
    int mode;
    const char* target;
    int height;
    const char* face;
    int underline;
    int style;
    int justify;
  };
  const Case cases[] = {
      // Resize mode 2 and a page twice as high: the font doubles (96 dpi).
      {"scaled", 2, "TEST-RICH", -32, "Tahoma", 1, 0, 9},
      // Another resize mode keeps the font.
      {"kept", 1, "TEST-RICH", -16, "Tahoma", 1, 0, 9},
      // A face the limited-font target lacks becomes Arial; the XML page
      // family loses underline; the plain text style and left placement.
      {"limited", 1, "TEST-TEXTPANEL", -16, "Arial", 0, 1, 3},
  };
  for (const Case& c : cases) {
    CTextDisplay text;
    std::strncpy(text.m_font.lfFaceName, "Tahoma", sizeof text.m_font.lfFaceName - 1);
    text.m_font.lfHeight = -16;
    text.m_font.lfUnderline = 1;
    text.m_nTextStyle = 0;
    text.m_nTextJustify = 9;
    Use(c.target);
    EXPECT_EQ(text.ConvertForPanel(640, 960, c.target, 640, 480, "TEST-RICH", c.mode, nullptr), 1);
    Use("TEST-RICH");
    EXPECT_EQ(text.m_font.lfHeight, c.height) << c.name;
    EXPECT_STREQ(text.m_font.lfFaceName, c.face) << c.name;
    EXPECT_EQ(text.m_font.lfUnderline, c.underline) << c.name;
    EXPECT_EQ(text.m_nTextStyle, c.style) << c.name;
    EXPECT_EQ(text.m_nTextJustify, c.justify) << c.name;
  }
  // A face of the target's list stays.
  CTextDisplay verdana;
  std::strncpy(verdana.m_font.lfFaceName, "Verdana", sizeof verdana.m_font.lfFaceName - 1);
  verdana.ConvertForPanel(640, 480, "TEST-TEXTPANEL", 640, 480, "TEST-RICH", 1, nullptr);
  EXPECT_STREQ(verdana.m_font.lfFaceName, "Verdana");
}

// The transparent colour of a state's picture, at a new colour depth,
// becomes the colour those pixels get there.
TEST_F(PanelCheckTest, TransparentColoursFollowTheColourDepth) {
  EXPECT_EQ(CImageResource::ColorAtDepth(RGB(10, 130, 250), 16), RGB(8, 129, 246));
  EXPECT_EQ(CImageResource::ColorAtDepth(RGB(10, 130, 250), 24), RGB(10, 130, 250));
  EXPECT_EQ(CImageResource::ColorAtDepth(RGB(255, 0, 255), 16), RGB(255, 0, 255));
}
