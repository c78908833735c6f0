// A Kelvo Graphics project read on a machine where one of its themes is
// not installed: the designer's replacement goes into the references, the
// theme list, the slots and the pages; none picked leaves them as read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_test_support.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"

using namespace doctest;

namespace {

using Themes = std::vector<qv::document::InstalledTheme>;

// Plays both machines: a project is written while all its themes are installed and read back after
// the installed list has changed. The helpers turn slots and pages into text, so a failed
// comparison shows the whole state.
class MissingThemesTest : public DocumentTest {
 protected:
  // Replaces the whole list of installed themes; names from an earlier call are gone.
  void Install(const std::vector<const char*>& names) {
    Themes themes;
    for (const char* name : names) themes.emplace_back(name, CString("/themes/") + name);
    // The list is captured by value because the local vector ends with this call, while the
    // function is called later, during loading.
    context.themes.installed = [themes] { return themes; };
  }
  // A project whose themes are Carbon, Gone and Slate in three slots, the
  // project theme `projectTheme`, and the pages Carbon (theme 0), Gone
  // (theme 1) and Slate (theme 2); its archive bytes.
  std::vector<BYTE> WrittenProject(const char* projectTheme) {
    // All three themes are installed while the project is built, so nothing is missing at this
    // stage.
    Install({"Carbon.xml", "Gone.xml", "Slate.xml"});
    auto document = NewProject("Lobby.qvp", "DOC-KELVO");
    document->AddProjectTheme("Gone.xml");
    document->AddProjectTheme("Slate.xml");
    // Carbon.xml comes first without having been added here. The slots and page indexes below rely
    // on this order.
    EXPECT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Gone.xml", "Slate.xml"}));
    CProperty* root = document->GetProjectSWF().PropertyRoot;
    CProperty* themes = root->AddChildProperty("Themes", "Themes", 0, 0);
    const char* files[] = {"Carbon.xml", "Gone.xml", "Slate.xml"};
    for (int i = 0; i < 3; ++i) {
      CString name, label;
      name.Format("Theme-%d", i);
      // The label, not the name, ends up in the slot's key, as in Root.Themes.Theme uid="1". A
      // renumbered slot therefore has to change in name, label and key together.
      label.Format("Theme uid=\"%d\"", i);
      CProperty* slot = themes->AddChildProperty(name, label, 0, 0);
      slot->AddChildProperty("Path", "Path", 41, 0)->SetValue(files[i]);
    }
    root->AddChildProperty("ProjectTheme", "ProjectTheme", 1, 0)->SetValue(projectTheme);
    root->AddChildProperty("NumThemes", "NumThemes", 1, 0)->SetValue("3");
    for (int i = 0; i < 3; ++i) {
      CString name(files[i]);
      // The page is named after its theme without the extension, so Carbon.xml gives Carbon.
      CPrjItem* page = document->CreatePageItem(name.Left(name.Find('.')), FALSE);
      // A page refers to its theme twice, by index and by the file name in its ThemeID property. A
      // replacement has to keep the two in step.
      page->SetThemeIndex(i);
      page->GetFlashContainer()
          .GetPageRecord()
          .PropertyRoot->AddChildProperty("ThemeID", "ThemeID", 1, 0)
          ->SetValue(files[i]);
    }
    // The document ends with this function, so whatever the reader finds comes from the bytes
    // alone.
    return ArchiveBytes(*document);
  }
  // The slots of the read project as "<name> <label> <key> <path>".
  static std::vector<std::string> Slots(CPrjDoc& document) {
    std::vector<std::string> out;
    // Without a Themes node the loop does not run and the result is empty, which shows up as a
    // failed comparison instead of a crash.
    CProperty* themes = document.GetProjectSWF().PropertyRoot->FindPropertyByName("Themes", 1);
    for (int i = 0; themes && i < themes->GetChildCount(); ++i) {
      CProperty* slot = themes->GetChildAt(i);
      const CProperty* path = slot->FindPropertyByName("Path", 1);
      out.push_back(std::string(slot->GetName().GetString()) + " " + slot->GetDisplayName().GetString() + " " +
                    slot->GetKey().GetString() + " " + (path ? path->GetValue().GetString() : "-"));
    }
    return out;
  }
  // Gives the index and the theme file of a page, such as "1 Gone.xml". A page or property that is
  // not there becomes text too, so the comparison still works.
  static std::string PageTheme(CPrjDoc& document, const char* page) {
    CPrjItem* item = document.FindPageByName(page);
    if (!item) return "no page";
    const CProperty* id = item->GetFlashContainer().GetPageRecord().PropertyRoot->FindPropertyByName("ThemeID", 1);
    return std::to_string(item->GetThemeIndex()) + " " + (id ? id->GetValue().GetString() : "-");
  }
};

TEST_F(MissingThemesTest, TheReplacementOfAMissingThemeReachesTheSlotsTheListAndThePages) {
  struct Case {
    const char* name;
    const char* chosen;  // "" for Cancel
    std::vector<CString> list;
    std::vector<std::string> slots;
    const char* numThemes;
    // What PageTheme gives for the pages Gone and Slate after reading.
    std::string gonePage, slatePage;
  };
  // In the second case Slate.xml is in the project already, at index 2. Keeping both would list it
  // twice, so one slot goes, Slate.xml moves to index 1 with uid 1, and both pages end at index 1.
  const Case cases[] = {
      {"a theme new to the project takes the missing one's place",
       "Other.xml",
       {"Carbon.xml", "Other.xml", "Slate.xml"},
       {"Theme-0 Theme uid=\"0\" Root.Themes.Theme uid=\"0\" Carbon.xml",
        "Theme-1 Theme uid=\"1\" Root.Themes.Theme uid=\"1\" Other.xml",
        "Theme-2 Theme uid=\"2\" Root.Themes.Theme uid=\"2\" Slate.xml"},
       "3",
       "1 Other.xml",
       "2 Slate.xml"},
      {"a theme the project uses already drops the missing one's slot",
       "Slate.xml",
       {"Carbon.xml", "Slate.xml"},
       {"Theme-0 Theme uid=\"0\" Root.Themes.Theme uid=\"0\" Carbon.xml",
        "Theme-1 Theme uid=\"1\" Root.Themes.Theme uid=\"1\" Slate.xml"},
       "2",
       "1 Slate.xml",
       "1 Slate.xml"},
      {"none picked leaves the project as it was read",
       "",
       {"Carbon.xml", "Gone.xml", "Slate.xml"},
       {"Theme-0 Theme uid=\"0\" Root.Themes.Theme uid=\"0\" Carbon.xml",
        "Theme-1 Theme uid=\"1\" Root.Themes.Theme uid=\"1\" Gone.xml",
        "Theme-2 Theme uid=\"2\" Root.Themes.Theme uid=\"2\" Slate.xml"},
       "3",
       "1 Gone.xml",
       "2 Slate.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BYTE> bytes = WrittenProject("Carbon.xml");
    // Has to follow WrittenProject, which installs its own three themes. From here Gone.xml is
    // missing and Other.xml is new.
    Install({"Carbon.xml", "Slate.xml", "Other.xml"});
    std::vector<std::string> prompts;
    // Takes the place of the selection dialog: it records the prompt and returns the choice, where
    // an empty string means that none was picked.
    context.themes.chooseReplacement = [&](const CString& prompt, const Themes& installed) {
      prompts.push_back(prompt.GetString());
      EXPECT_EQ(installed.size(), 3u);
      return CString(c.chosen);
    };
    CPrjDoc read;
    // The context must be set before loading, because the installed themes and the choice are
    // asked for while the archive is read.
    read.UseProjectContext(&context);
    ASSERT_TRUE(LoadArchive(read, bytes)) << (messages.empty() ? "" : messages.back());
    // Exactly one prompt, although the theme list, a slot and a page all refer to the missing
    // theme.
    ASSERT_EQ(prompts, std::vector<std::string>{"The project is referencing theme Gone.xml which is not installed. "
                                                "Please select a replacement theme from the list below"});
    EXPECT_EQ(read.GetProjectThemes(), c.list);
    EXPECT_EQ(Slots(read), c.slots);
    EXPECT_EQ(read.GetProjectSWF().PropertyRoot->FindPropertyByName("NumThemes", 1)->GetValue(), c.numThemes);
    // The project theme is an installed one here, so replacing another theme must not touch it.
    EXPECT_EQ(read.GetProjectSWF().PropertyRoot->FindPropertyByName("ProjectTheme", 1)->GetValue(), "Carbon.xml");
    EXPECT_EQ(PageTheme(read, "Carbon"), "0 Carbon.xml");
    EXPECT_EQ(PageTheme(read, "Gone"), c.gonePage);
    EXPECT_EQ(PageTheme(read, "Slate"), c.slatePage);
    const CString line = CString("Theme Gone.xml was replaced with ") + c.chosen;
    // The log may hold other lines as well, so the line is searched for and not expected at a
    // fixed place.
    EXPECT_NE(std::find(read.GetLog().begin(), read.GetLog().end(), line), read.GetLog().end()) << line.GetString();
  }
}

// The missing theme is the project theme: the replacement becomes the
// project theme in the missing one's slot (the slot is kept, so the slots
// and the theme list still agree).
TEST_F(MissingThemesTest, AMissingProjectThemeIsReplacedInItsOwnSlot) {
  // The project theme is the missing one this time, while the three slots and pages are the same
  // as before.
  const std::vector<BYTE> bytes = WrittenProject("Gone.xml");
  Install({"Carbon.xml", "Slate.xml", "Other.xml"});
  context.themes.chooseReplacement = [](const CString&, const Themes&) { return CString("Other.xml"); };
  CPrjDoc read;
  read.UseProjectContext(&context);
  ASSERT_TRUE(LoadArchive(read, bytes)) << (messages.empty() ? "" : messages.back());
  EXPECT_EQ(read.GetProjectSWF().PropertyRoot->FindPropertyByName("ProjectTheme", 1)->GetValue(), "Other.xml");
  // Other.xml stands at index 1, where Gone.xml was, so the page keeps its index and only its file
  // name changes.
  EXPECT_EQ(read.GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Other.xml", "Slate.xml"}));
  EXPECT_EQ(Slots(read).size(), 3u);
  EXPECT_EQ(read.GetProjectSWF().PropertyRoot->FindPropertyByName("NumThemes", 1)->GetValue(), "3");
  EXPECT_EQ(PageTheme(read, "Gone"), "1 Other.xml");
}

// Every theme installed: nothing is asked and nothing changes.
TEST_F(MissingThemesTest, AProjectWhoseThemesAreInstalledIsLeftAsItWasRead) {
  // WrittenProject leaves its three themes installed and no other list is set before reading, so
  // no theme is missing.
  const std::vector<BYTE> bytes = WrittenProject("Carbon.xml");
  int asked = 0;
  context.themes.chooseReplacement = [&](const CString&, const Themes&) {
    // An empty choice would leave the project unchanged as well. Only the count proves that the
    // question was not asked.
    ++asked;
    return CString();
  };
  CPrjDoc read;
  read.UseProjectContext(&context);
  ASSERT_TRUE(LoadArchive(read, bytes));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(read.GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Gone.xml", "Slate.xml"}));
  EXPECT_EQ(PageTheme(read, "Gone"), "1 Gone.xml");
  EXPECT_EQ(PageTheme(read, "Slate"), "2 Slate.xml");
}

}  // namespace
