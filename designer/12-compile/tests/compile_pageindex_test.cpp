// The compile's index of the pages by name answers every lookup as the
// document's own walks do: the first page of a name ignoring case, and the
// panel slot of the first page of the exact name.
#include "compile_driver_support.h"

#include "../src/grnsetup.h"
#include "../src/pageindex.h"

TEST_F(CompileDriverTest, ThePageIndexAnswersAsTheDocumentsWalks) {
  auto doc = Project("GRN-700", {"Main", "*Popup", "Lights", "Audio", "*Keypad", "Climate", "Zones", "Extra"});
  // Two pages of one name but for its case, and a page group between.
  doc->FindPageByName("Audio")->SetPageName("main");
  doc->FindPageByName("Extra")->SetPageName("LIGHTS");
  doc->FindPageByName("Zones")->GetPageData()->m_bPageGroup = 1;
  const qv::compile::CompilePageIndex index(*doc);
  const char* const names[] = {"Main",   "main",   "MAIN",    "Popup",  "popup",   "Lights",
                               "LIGHTS", "lights", "Lights ", "Keypad", "Climate", "climate",
                               "Zones",  "zones",  "Audio",   "",       "Nowhere"};
  for (const char* name : names) {
    EXPECT_EQ(index.Find(name), doc->FindPageByName(name)) << '"' << name << '"';
    EXPECT_EQ(index.Slot(name), qv::compile::GrnPageSlot(*doc, name)) << '"' << name << '"';
  }
  // What the walks answer, spelled out: the first of a name wins.
  EXPECT_EQ(index.Find("MAIN")->GetPageName(), CString("Main"));
  EXPECT_EQ(index.Find("lights")->GetPageName(), CString("Lights"));
  EXPECT_EQ(index.Slot("Main"), 1);
  EXPECT_EQ(index.Slot("main"), 3);
  EXPECT_EQ(index.Slot("Popup"), 0);
  EXPECT_EQ(index.Slot("Zones"), 0);
  EXPECT_EQ(index.Slot("Climate"), 4);
  EXPECT_EQ(index.Find(""), nullptr);
}
