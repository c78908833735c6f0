/*
 * Feeds small XML texts through ThemesInfo and the probes IsThemeSwitchable and GetThemeGroup, and
 * compares the flat strings that come out. WriteFile puts a text on disk first, because the loader
 * and the probes take file paths. LoadThemeXML turns the elements into lists whose entries
 * separate their fields with $, and the lookups then search those lists. Lookups of a control
 * part's choices need one more step: CacheControlStyles must have filled StyleCache for that part.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "qvkelvo/themesinfo.h"
#include "qvtest/testsupport.h"

namespace {

// The stream is a temporary that dies at the end of its statement, so the text is flushed and the
// file closed before the path is returned. Writing the same name again replaces the earlier text.
std::string WriteFile(const qvtest::TempDir& dir, const char* name, const std::string& text) {
  const std::string path = dir.file(name);
  std::ofstream(path) << text;
  return path;
}

// The sections stand side by side with no common root element. The gaps are deliberate inputs:
// Empty has no ids, Toggle has no Category, its Face has no title, and one FontClasses has no
// FontFamily. The expected strings below follow the ids and their order, so a change here has to
// be carried into them.
const char kTheme[] = R"(<?xml version="1.0"?>
<Theme>
  <IsSwitchable>FALSE</IsSwitchable>
  <ThemeGroup>Dark set</ThemeGroup>
</Theme>
<Categorylist><Buttons/><Labels/></Categorylist>
<ControlStyles>
  <Control Category="Buttons" name="Button">
    <Face title="Up"><StyleID>1</StyleID><StyleID>2</StyleID></Face>
    <Label title="Text"><StyleID>1</StyleID><DefaultID>2</DefaultID><StyleID>3</StyleID></Label>
    <Empty/>
  </Control>
  <Control name="Toggle">
    <Face><StyleID>2</StyleID></Face>
  </Control>
</ControlStyles>
<Styles>
  <Style uid="1" Name="Red"><Categories><Buttons/></Categories></Style>
  <Style uid="2" Name="Blue">
    <States><Normal uid="10" Name="Off"/><Pressed uid="11" Name="On"/></States>
    <Categories><Buttons/><Labels/></Categories>
  </Style>
  <Style uid="3" Name="Green"><Categories><Labels/></Categories></Style>
</Styles>
<Fonts>
  <Other/>
  <Library><FontClasses FontFamily="Arial"/><FontClasses/><FontClasses FontFamily="Tahoma"/></Library>
</Fonts>
)";

TEST(ThemeDescription, AThemeFileBecomesItsCategoriesStylesStatesPartsAndFonts) {
  qvtest::TempDir dir;
  ThemesInfo info;
  EXPECT_EQ(info.LoadThemeXML(WriteFile(dir, "t.xml", kTheme).c_str()), "");
  // Blue's states come before its categories, so the longer text is filed.
  EXPECT_EQ(info.CategoryList,
            (std::vector<CString>{"Buttons;1$Red;2$Blue;10$Off;11$On;", "Labels;2$Blue;10$Off;11$On;3$Green;"}));
  // Only Blue has states, so there is one entry. It has no semicolon at its end, while the
  // category texts above do.
  EXPECT_EQ(info.StyleStates, (std::vector<CString>{"2$Blue;10$Off;11$On"}));
  // Two ids without a default repeat the first; ids after the default are
  // kept; a part without ids is left out; a control without a category
  // keeps the previous control's text and adds its own name.
  EXPECT_EQ(info.ControlStyles,
            (std::vector<CString>{"Buttons$Button$Face$Up$1$2$d=1$", "Buttons$Button$Label$Text$1$d=2$3$",
                                  "Buttons$Button$Toggle$Face$2$d=2$"}));
  EXPECT_EQ(info.FontFamilies, (std::vector<CString>{"Arial", "Tahoma"}));
  EXPECT_EQ(info.GetFontFamilies(), "Arial;Tahoma;");
  // The argument is a style uid and the answer is the "uid$Name" text; an unknown uid gives an
  // empty text.
  EXPECT_EQ(info.FindControlStyle("3"), "3$Green");
  EXPECT_EQ(info.FindControlStyle("9"), "");
  EXPECT_EQ(info.FindStyleByName("Blue"), "2$Blue");
  // "lue" is the tail of "Blue", so this shows that the whole name has to match.
  EXPECT_EQ(info.FindStyleByName("lue"), "");
  // The argument is the "uid$Name" form that FindStyleByName returns; the answer is the entry
  // without that head.
  EXPECT_EQ(info.GetStyleStates("2$Blue"), "10$Off;11$On");
  EXPECT_EQ(info.GetStyleStates("1$Red"), "");
  // A second load appends.
  EXPECT_EQ(info.LoadThemeXML(WriteFile(dir, "t.xml", kTheme).c_str()), "");
  EXPECT_EQ(info.FontFamilies.size(), 4u);
}

TEST(ThemeDescription, AControlPartsChoicesAreCachedAndLookedUp) {
  qvtest::TempDir dir;
  // The vector gets its size before the reference and the Document pointer are taken. Growing it
  // later could move the element and leave info dangling.
  std::vector<ThemesInfo> themes(1);
  ThemesInfo& info = themes[0];
  info.Document = &themes;
  ASSERT_EQ(info.LoadThemeXML(WriteFile(dir, "t.xml", kTheme).c_str()), "");
  info.CacheControlStyles(0, "Button", "Face", "Up");
  info.CacheControlStyles(0, "Button", "Face", "Down");  // no such part: nothing cached
  info.CacheControlStyles(3, "Button", "Face", "Up");    // no such theme
  ASSERT_EQ(info.StyleCache.size(), 1u);
  const ThemeControlStyle& face = info.StyleCache[0];
  // Taken from the entry "Buttons$Button$Face$Up$1$2$d=1$": the category is its first field, the
  // ids 1 and 2 become choices joined with their style names, and d=1 is the default.
  EXPECT_EQ(face.Category, "Buttons");
  EXPECT_EQ(face.DefaultStyleId, "1");
  EXPECT_EQ(face.Choices, (std::vector<CString>{"1-Red", "2-Blue"}));
  EXPECT_EQ(face.StyleNames, (std::vector<CString>{"Red", "Blue"}));
  EXPECT_EQ(info.GetDefaultStyleChoice("Button", "Up"), "1-Red");
  EXPECT_EQ(info.GetPartDefaultStyleChoice("Button", "Face", "Up"), "1-Red");
  // The two-argument lookup goes by control and title, while this one also compares the part. "Up"
  // was cached for Face, so Label finds nothing.
  EXPECT_EQ(info.GetPartDefaultStyleChoice("Button", "Label", "Up"), "");
  EXPECT_EQ(info.FindStyleChoice("Button", "Up", "Blue", "1"), "2-Blue");  // by name first
  EXPECT_EQ(info.FindStyleChoice("Button", "Up", "Gone", "2"), "2-Blue");  // then by id
  // An empty id gives nothing, even though the name Blue is among the choices.
  EXPECT_EQ(info.FindStyleChoice("Button", "Up", "Blue", ""), "");
  EXPECT_EQ(info.GetChoiceStyleId("Button", "Up", "2-Blue"), "2");
  // The split is at the first dash, so a style name may itself hold dashes. A text without a dash
  // has no name part.
  EXPECT_EQ(info.GetChoiceStyleName("Button", "Up", "2-Blue-Dark"), "Blue-Dark");
  EXPECT_EQ(info.GetChoiceStyleName("Button", "Up", "2"), "");
  // The control must have a cached entry; the id is not simply cut from the text.
  EXPECT_EQ(info.GetChoiceStyleId("Slider", "Up", "2-Blue"), "");
  // The default given between the ids is the part's default (the id after
  // it is kept in the entry but is no choice).
  info.CacheControlStyles(0, "Button", "Label", "Text");
  ASSERT_EQ(info.StyleCache.size(), 2u);
  EXPECT_EQ(info.StyleCache[1].DefaultStyleId, "2");
  EXPECT_EQ(info.StyleCache[1].StyleIds, (std::vector<CString>{"1"}));
  EXPECT_EQ(info.StyleCache[1].Choices, (std::vector<CString>{"1-Red"}));
  // A copy keeps the lists but starts with an empty cache.
  ThemesInfo copy(info);
  EXPECT_EQ(copy.ControlStyles, info.ControlStyles);
  // The copied pointer still leads to the original vector, so a theme index means the same theme
  // for the copy.
  EXPECT_EQ(copy.Document, &themes);
  EXPECT_TRUE(copy.StyleCache.empty());
}

TEST(ThemeDescription, AFileThatDoesNotParseIsReportedWithItsRowAndColumn) {
  qvtest::TempDir dir;
  // Style is still open when row 3 closes Styles, which is why the message names row 3. The column
  // is left out of the comparison.
  const std::string path = WriteFile(dir, "bad.xml", "<Styles>\n  <Style uid=\"1\">\n</Styles>\n");
  ThemesInfo info;
  const CString error = info.LoadThemeXML(path.c_str());
  EXPECT_EQ(error.Find(("Theme file " + path + " read error : ").c_str()), 0) << error.GetString();
  EXPECT_GE(error.Find(". Examine xml at Row=3 , Col="), 0) << error.GetString();
  EXPECT_TRUE(info.ThemeFile.IsEmpty());
  // The next failure is reported as itself, not as the one before.
  const std::string missing = dir.file("none.xml");
  EXPECT_EQ(
      info.LoadThemeXML(missing.c_str()).Find(("Theme file " + missing + " read error : Failed to open file.").c_str()),
      0);
}

TEST(ThemeDescription, ThemeFilesAreProbedForSwitchingAndGroup) {
  qvtest::TempDir dir;
  struct Probe {
    const char* text;
    int switchable;
    const char* group;
  };
  // The text "False" gives 0, while any other text tried here, even "no" or an empty one, gives 1.
  // A file without the element gives 0 again.
  const Probe probes[] = {
      {"<IsSwitchable>False</IsSwitchable><ThemeGroup>A B</ThemeGroup>", 0, "A B"},
      {"<IsSwitchable>true</IsSwitchable>", 1, ""},
      {"<IsSwitchable>no</IsSwitchable>", 1, ""},
      {"<IsSwitchable></IsSwitchable><ThemeGroup></ThemeGroup>", 1, ""},
      {"<Theme/>", 0, ""},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.text);
    // Each pass overwrites p.xml, so the answers must come from the file's present text and not
    // from one remembered by path.
    const std::string path = WriteFile(dir, "p.xml", p.text);
    EXPECT_EQ(IsThemeSwitchable(path.c_str()), p.switchable);
    EXPECT_EQ(GetThemeGroup(path.c_str()), p.group);
  }
  // A file that cannot be opened gives the same answers as one without the elements.
  EXPECT_EQ(IsThemeSwitchable(dir.file("none.xml").c_str()), 0);
  EXPECT_EQ(GetThemeGroup(dir.file("none.xml").c_str()), "");
}

}  // namespace
