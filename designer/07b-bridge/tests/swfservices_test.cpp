#include <gtest/gtest.h>

#include "qvbridge/myswf.h"

namespace {

TEST(KelvoFontText, EachCommandEditsItsFieldOfTheFontText) {
  const struct {
    const char* before;
    const char* text;
    int command;
    const char* after;
  } rows[] = {
      {"Arial|16|#FFFFFF|<B>|", "<B>|", 0, "Arial|16|#FFFFFF|"},
      {"Arial|16|#FFFFFF|<B>|<I>|", "<B>|", 1, "Arial|16|#FFFFFF|<I>|<B>|"},
      {"Arial|16|#FFFFFF|", "Tahoma", 2, "Tahoma|16|#FFFFFF|"},
      {"|16|#FFFFFF|", "Tahoma", 2, "|16|#FFFFFF|"},
      {"Arial|16|#FFFFFF|", "24", 3, "Arial|24|#FFFFFF|"},
      {"Arial|16|#FFFFFF|", "#00ff80", 4, "Arial|16|#00FF80|"},
      {"Arial|16|#FFFFFF|<AL>|", "<AC>|", 6, "Arial|16|#FFFFFF|<AC>|"},
      {"Arial|16|#FFFFFF|<AC>|<AR>|", "<AL>|", 5, "Arial|16|#FFFFFF|<AL>|"},
      {"Arial|16|#FFFFFF|<AL>|", "<AR>|", 7, "Arial|16|#FFFFFF|<AR>|"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.before);
    mySWF record;
    record.FontInfo = r.before;
    record.UpdateFontInfo(r.text, nullptr, r.command);
    EXPECT_EQ(record.FontInfo, r.after);
  }
  mySWF record;
  EXPECT_EQ(record.GetFontSize(), "16");
}

TEST(KelvoFontText, AnAlignmentCommandAlignsTheLabelsParagraph) {
  const struct {
    const char* value;
    int alignment;
    const char* result;
  } rows[] = {
      {"Hello", 1, "<P align=\"center\">Hello</P>"},
      {"<P>Hi</P>", 2, "<P align=\"right\">Hi</P>"},
      {"<P align=\"left\">a</P><P align=\"center\">b</P>", 2, "<P align=\"right\">a</P><P align=\"center\">b</P>"},
      {"<P align=\"center\">b</P>", 0, "<P align=\"left\">b</P>"},
      {"<P class=\"x\">b</P>", 0, "<P class=\"x\">b</P>"},
      {"Hello", 5, "Hello"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    CProperty label(2, "Label", "Label", 0);
    label.SetValue(r.value);
    EXPECT_EQ(mySWF::SetParagraphAtributes("", &label, r.alignment), r.result);
  }
  mySWF record;
  CProperty label(2, "Label", "Label", 0);
  label.SetValue("Hi");
  record.UpdateFontInfo("<AR>|", &label, 7);
  EXPECT_EQ(label.GetValue(), "<P align=\"right\">Hi</P>");
}

TEST(KelvoThemeTexts, RecentStyleAndStateTextsKeepTheirOrder) {
  mySWF record;
  EXPECT_EQ(record.AddThemeStateString(0, "a$1"), "a$1");
  EXPECT_EQ(record.AddThemeStateString(0, "b$2"), "");
  EXPECT_EQ(record.AddThemeStateString(0, "c$3"), "");
  // Front to back: c b a. The third key moves to the front and comes back.
  EXPECT_EQ(record.AddThemeStateString(0, "a$new"), "a$1");
  EXPECT_EQ(*record.ThemeStateStrings[0], (std::vector<CString>{"a$1", "c$3", "b$2"}));
  // The first entry is replaced.
  EXPECT_EQ(record.AddThemeStateString(0, "a$2"), "");
  EXPECT_EQ((*record.ThemeStateStrings[0])[0], "a$2");

  EXPECT_EQ(record.AddThemeStyleString(0, "a$1"), "");
  record.AddThemeStyleString(0, "b$2");
  record.AddThemeStyleString(0, "c$3");
  EXPECT_EQ(record.AddThemeStyleString(0, "a$new"), "");
  EXPECT_EQ(*record.ThemeStyleStrings[0], (std::vector<CString>{"c$3", "b$2", "a$1"}));
  // A slot far beyond the lists adds exactly one.
  record.AddThemeStyleString(40, "x$1");
  EXPECT_EQ(record.ThemeStyleStrings.size(), 2u);
  // Nothing while compiling.
  EXPECT_EQ(record.AddThemeStateString(0, "z$1", true), "");
  EXPECT_EQ(record.ThemeStateStrings[0]->size(), 3u);
}

TEST(KelvoDspParameters, TheInstanceIsWrittenIntoTheSelectionAndTheTree) {
  mySWF record;
  CProperty selection(2, "Source", "Source", 0);
  selection.SetValue("Gain:DSP(4)");
  EXPECT_EQ(record.SetDspInstance(&selection, 7), 0);  // no tree
  EXPECT_EQ(selection.GetValue(), "Gain:DSP(7)");
  selection.SetValue("(None)");  // no instance part: only the instance is left
  record.SetDspInstance(&selection, 2);
  EXPECT_EQ(selection.GetValue(), ":DSP(2)");
  record.CreateRootProperty(nullptr, "Gain");
  CProperty* props = record.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0);
  CProperty* instance = props->AddChildProperty("DataSourceInstance", "DataSourceInstance", 2, 0);
  EXPECT_EQ(record.FindDspParameter(), nullptr);
  CProperty* meter = props->AddChildProperty("MeterParameter", "MeterParameter", 51, 0);
  CProperty* onOff = props->AddChildProperty("OnOffParameter", "OnOffParameter", 51, 0);
  EXPECT_EQ(record.FindDspParameter(), onOff);  // on/off is looked for before meter
  (void)meter;
  selection.SetValue("Gain:DSP(4)");
  EXPECT_EQ(record.SetDspInstance(&selection, 9), 1);
  EXPECT_EQ(selection.GetValue(), "Gain:DSP(9)");
  EXPECT_EQ(instance->GetValue(), "9");
}

}  // namespace
