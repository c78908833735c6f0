// What the compile asks of an object beside its conversion.
#include <gtest/gtest.h>

#include "model_test_support.h"
#include "qvmodel/propstate.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTestProject;
using modeltest::CTypedObject;

namespace {

// Exercises the helpers an object offers the compile: reading the indirect text marker and the
// image size note, placing join tags, reporting text that does not fit and choosing the default
// font. The fixture links a project to a page, and objects created through the page's Add depend
// on that link. Warnings raised on an object arrive in the project's list, and the project's panel
// type changes the font an object answers with.
class CompileSupportTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    page.project = &project;
  }
  CTestProject project;
  CTestPage page;
};

TEST_F(CompileSupportTest, IndirectTextMarker) {
  CTypedObject* obj = page.Add(new CTypedObject(5, CRect(0, 0, 10, 10)));
  CDrawObjPropState* state = obj->GetInactivePropState(0);
  // A marker counts only when the whole text is "@" and at least one digit. "@007" sets the flag,
  // gives join 7 and empties the text, while "@7a" and " @5" keep their text and leave both values
  // at 0.
  struct Case {
    const char* text;
    int flag, join;
    const char* after;
  } cases[] = {{"@12", 1, 12, ""},   {"@", 0, 0, "@"},   {"@x", 0, 0, "@x"},  {"12", 0, 0, "12"},
               {"@7a", 0, 0, "@7a"}, {"@007", 1, 7, ""}, {" @5", 0, 0, " @5"}};
  for (const Case& c : cases) {
    // One state serves all the cases, so the flag and join are cleared first; a case expecting 0
    // must not see the 12 left by "@12".
    state->SetIndirectTextFlag(0);
    state->SetIndirectTextJoin(0);
    state->SetText(c.text);
    obj->ApplyIndirectTextMarker(state);
    EXPECT_EQ(state->GetIndirectTextFlag(), c.flag) << c.text;
    EXPECT_EQ(state->GetIndirectTextJoin(), c.join) << c.text;
    EXPECT_EQ(state->GetText(), CString(c.after)) << c.text;
  }
}

TEST_F(CompileSupportTest, ImageSizeNoteTextColumnsAndWidthFit) {
  CTypedObject* obj = page.Add(new CTypedObject(20, CRect(0, 0, 39, 10)));
  int w = -1, h = -1;
  // Without a size note the call answers false and leaves the outputs alone, so the -1 stays.
  EXPECT_FALSE(obj->GetImageSizeFromInfo(&w, &h));
  EXPECT_EQ(w, -1);
  obj->m_strExtraF = "ImageSize=120x45";
  EXPECT_TRUE(obj->GetImageSizeFromInfo(&w, &h));
  EXPECT_EQ(w, 120);
  EXPECT_EQ(h, 45);
  // True means that the note was found, not that its numbers are usable: " -3" reads as -3 and "q"
  // as 0.
  obj->m_strExtraF = "ImageSize= -3xq";
  EXPECT_TRUE(obj->GetImageSizeFromInfo(&w, &h));
  EXPECT_EQ(w, -3);
  EXPECT_EQ(h, 0);
  EXPECT_FALSE(obj->TextFitsByWidth("Hello"));
  // The limit for this text lies between a width of 39, which is refused, and 40, which is
  // accepted.
  obj->MoveToRect(CRect(0, 0, 40, 10));
  EXPECT_TRUE(obj->TextFitsByWidth("Hello"));
  CDrawObjPropState* state = obj->GetInactivePropState(0);
  // The class is the justification modulo 3, so 1, 4 and 7 all give class 1.
  const int classes[] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
  for (int align = 0; align < 9; ++align) {
    state->TextDisplay().m_nTextJustify = align;
    EXPECT_EQ(obj->GetTextColumnClass(state), classes[align]) << align;
  }
}

TEST_F(CompileSupportTest, JoinTagsGrowByDigit) {
  CTypedObject* obj = page.Add(new CTypedObject(20, CRect(100, 100, 200, 150)));
  // The tag sits one pixel inside the right and bottom edges and grows leftwards by 8 per digit:
  // 199 - 8 = 191 for "7", 199 - 24 = 175 for "123".
  EXPECT_EQ(obj->GetJoinTagRect(1, obj->GetPosition(), 7), CRect(191, 135, 199, 149));
  const CRect wide = obj->GetJoinTagRect(0, obj->GetPosition(), 123);
  EXPECT_EQ(wide, CRect(175, 135, 199, 149));
  EXPECT_EQ(wide.Width() + 1, 25);  // 9 + 8 + 8 pixels wide counting both edges
  // Kind 3 hangs on the left edge instead and grows rightwards: 101 + 2 * 8 = 117.
  EXPECT_EQ(obj->GetJoinTagRect(3, obj->GetPosition(), 45), CRect(101, 135, 117, 149));
  obj->SetMainJoin(9);
  obj->m_nInactiveModeJoin = 4;
  // Kinds 1 and 2 answer with the object's own joins and ignore the 77 passed in; kind 3 hands it
  // back.
  EXPECT_EQ(obj->GetJoinTagNumber(1, 77), 9);
  EXPECT_EQ(obj->GetJoinTagNumber(2, 77), 4);
  EXPECT_EQ(obj->GetJoinTagNumber(3, 77), 77);
}

TEST_F(CompileSupportTest, TextThatDoesNotFitIsReported) {
  CTypedObject* obj = page.Add(new CTypedObject(20, CRect(0, 0, 10, 10)));
  // The quoted text is cut after 20 characters and "..." is added, whereas "Short" appears whole.
  obj->WarnTextDoesNotFit(1, "A text that is longer than twenty", 0);
  obj->WarnTextDoesNotFit(2, "Short", 3);
  CTypedObject* unknown = page.Add(new CTypedObject(28, CRect(0, 0, 10, 10)));
  unknown->WarnTextDoesNotFit(0, "x", 0);
  ASSERT_EQ(project.warnings.size(), 3u);
  EXPECT_EQ(project.warnings[0].first,
            "[Main]:[Button with Text \"A text that is longe...\"]:Text does not fit on the object's active state, "
            "but has been compiled.");
  EXPECT_EQ(project.warnings[0].second, 12);
  EXPECT_EQ(project.warnings[1].first,
            "[Main]:[Button \"Short\"]:Text does not fit on the object, but has been compiled.");
  EXPECT_EQ(
      project.warnings[2].first,
      "[Main]:[Unknown with Text \"x\"]:Text does not fit on the object's inactive state, but has been compiled.");
}

TEST_F(CompileSupportTest, DefaultFontAndSixteenBitGraphics) {
  CTypedObject* obj = page.Add(new CTypedObject(20, CRect(0, 0, 10, 10)));
  LOGFONTA font;
  obj->GetDefaultFont(&font);
  EXPECT_STREQ(font.lfFaceName, "Arial");
  EXPECT_EQ(font.lfHeight, 0);
  // The panel type is looked up at the time of the call, so changing it affects an object that
  // already exists.
  project.panelType = "TEST-C13";
  obj->GetDefaultFont(&font);
  EXPECT_STREQ(font.lfFaceName, "ZDLX-2 font");
  EXPECT_EQ(font.lfHeight, 12);
  EXPECT_EQ(font.lfWidth, 8);
  EXPECT_EQ(font.lfQuality, 3);
  obj->SetAll16BitsGraphic(1);
  EXPECT_EQ(obj->GetInactivePropState(0)->Is16BitsGraphic(), 1);
  EXPECT_EQ(obj->GetActivePropState(0)->Is16BitsGraphic(), 1);
}

}  // namespace
