// The conversion warning's texts, embedded-application names and the panel
// code tests.
#include <gtest/gtest.h>

#include "model_test_support.h"
#include "qvmodel/convertwarning.h"

namespace {

// Checks the texts a conversion warning is built from, the mapping between embedded application
// ids and names, and the panel code tests. Names depend on the panel for some ids, while the
// reverse lookup folds both spellings of a name into one id. The panel tests answer for the panel
// they are handed, not for the current one.
class ConvertWarningTest : public modeltest::ModelTest {};

TEST_F(ConvertWarningTest, ListsAreJoinedWithoutATrailingSeparator) {
  CStringArray features;
  features.Add("Transparent Color");
  features.Add("Graphic Dither");
  features.Add("Dynamic Graphic");
  // Either list may be null and then gives an empty text; separators stand only between entries.
  const CConversionWarningText text = CConversionWarningText::From(nullptr, &features);
  EXPECT_EQ(text.features, CString("Transparent Color\r\nGraphic Dither\r\nDynamic Graphic"));
  EXPECT_TRUE(text.objects.IsEmpty());
  CStringArray one;
  one.Add("Battery");
  EXPECT_EQ(CConversionWarningText::From(&one, nullptr).objects, CString("Battery"));
}

TEST_F(ConvertWarningTest, EmbeddedApplicationNames) {
  // For ids 16 and 17 the panel decides whether the full application or its viewer is named. Ids 0
  // and 29 carry no viewer suffix on the panels tried, and ids 4 and 27 give an empty name.
  struct Case {
    int id;
    const char* panel;
    const char* name;
  } cases[] = {{17, "TEST-OFFICE", "Microsoft Word"},
               {17, "TEST-RICH", "Microsoft Word Viewer"},
               {16, "TEST-OFFICE", "PowerPoint"},
               {18, "X", "Microsoft Excel Viewer"},
               {18, "", "Microsoft Excel Viewer"},
               {0, "TEST-OFFICE", "Microsoft Internet Explorer"},
               {0, "X", "Microsoft Internet Explorer"},
               {29, "X", "VNCServer"},
               {4, "X", ""},
               {27, "X", ""}};
  for (const Case& c : cases) EXPECT_EQ(GetEmbeddedAppName(c.id, c.panel), CString(c.name)) << c.id << c.panel;
  // Either spelling, whatever the panel.
  EXPECT_EQ(GetEmbeddedAppNameSpelled(16, true), "PowerPoint");
  EXPECT_EQ(GetEmbeddedAppNameSpelled(16, false), "PowerPoint Viewer");
  EXPECT_EQ(GetEmbeddedAppNameSpelled(26, false), "Skype");
  EXPECT_EQ(GetEmbeddedAppIdFromName("Microsoft Word"), 17);
  EXPECT_EQ(GetEmbeddedAppIdFromName("Microsoft Word Viewer"), 17);
  // The match is exact in length and case. A failed lookup gives 0, which is also the id named
  // Microsoft Internet Explorer above, so 0 alone does not prove that a name is unknown.
  EXPECT_EQ(GetEmbeddedAppIdFromName("Word"), 0);
  EXPECT_EQ(GetEmbeddedAppIdFromName("skype"), 0);
  EXPECT_EQ(GetEmbeddedAppIdFromName("Skype"), 26);
}

TEST_F(ConvertWarningTest, PanelCodeTests) {
  struct Case {
    const char* panel;
    int code348, rich, prop121;
  } cases[] = {{"TEST-RICH", 1, 1, 1}, {"TEST-PLAIN", 0, 0, 0}, {"TEST-CODE8", 1, 1, 1}, {"HMDX-10", 1, 1, 0}};
  // Each asked of the panel handed, with another panel current.
  Use("TEST-PLAIN");
  for (const Case& c : cases) {
    // TEST-PLAIN answers 0 to all three tests, so a function that consulted the current panel
    // would fail on the other rows. HMDX-10 shows that a rich panel need not support property 121.
    const qvpanelcaps::PanelRef panel(c.panel);
    EXPECT_EQ(IsPanelCode348(panel), c.code348) << c.panel;
    EXPECT_EQ(IsRichPanelCode(panel), c.rich) << c.panel;
    EXPECT_EQ(IsPanelPropSupport121(panel), c.prop121) << c.panel;
  }
}

}  // namespace
