// A project with a theme: the theme saved inside the project file, read
// back with it, and kept when the library loses its file; the theme's
// graphics that animation styles bring into the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "qvdemoproject/demoproject.h"
#include "document_test_support.h"
#include "qvdocument/actions.h"
#include "qvobjects/animatedobject.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themedialogs.h"
#include "qvthemes/thememgrdialog.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"

using namespace doctest;
namespace fs = std::filesystem;

namespace {

class ProjectThemeTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    fs::create_directories(File("library"));
    context.programThemes->SetThemePath(CString(File("library").c_str()), TRUE);
  }
  // The library theme Blue of the panel type with its default styles.
  void SaveLibraryTheme(const char* panel) {
    CTheme theme;
    theme.SetProgramThemes(context.programThemes.get());
    theme.SetPanelTypeName(panel);
    theme.SetName("Blue");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    theme.SetDescription("Calm");
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  }
};

// The styles of a theme, "type/style", in the theme's order.
std::vector<std::string> StyleNames(CTheme& theme) {
  std::vector<std::string> names;
  for (POSITION pos = theme.GetStyleList()->GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(theme.GetStyleList()->GetNext(pos));
    names.push_back(std::string(style->GetTypeName().GetString()) + "/" + style->m_strThemeStyle.GetString());
  }
  return names;
}

// The default styles of a theme of the test panel QV-3500 (and of the
// panels made like it): the page kinds and the object kinds of the panel
// that have styles, one each (the panel's older button, kind 1, and its
// subpage reference have none).
const std::vector<std::string> kDeskPanelStyles = {"Border/Style1", "Button/Style1", "Page/Style1", "Subpage/Style1",
                                                   "Text/Style1"};

}  // namespace

TEST_F(ProjectThemeTest, AProjectSavesAndReopensWithItsThemeEvenWhenTheLibraryLosesIt) {
  SaveLibraryTheme("QV-3500");
  int styleCount = 0;
  {
    auto document = NewProject("Lobby.qvp", "QV-3500");
    ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Blue"));
    styleCount = static_cast<int>(document->GetThemeMgr()->GetProjectTheme()->GetStyleList()->GetCount());
    EXPECT_EQ(StyleNames(*document->GetThemeMgr()->GetProjectTheme()), kDeskPanelStyles);
    ASSERT_TRUE(document->OnSaveDocument(CString(File("Lobby.qvp").c_str())));
  }
  const std::vector<BYTE> first = ReadContents(File("Lobby.qvp"));
  ASSERT_FALSE(first.empty());
  fs::remove(File("library/QV-3500/Blue.thm"));

  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Lobby.qvp").c_str()));
  ASSERT_TRUE(reopened);
  CThemeMgr* themes = reopened->GetThemeMgr();
  ASSERT_TRUE(themes->HasProjectTheme());
  EXPECT_EQ(themes->GetProjectThemeName(), "Blue for Lobby");
  EXPECT_EQ(themes->GetProjectTheme()->GetDescription(), "Calm");
  EXPECT_EQ(themes->GetProjectTheme()->GetStyleList()->GetCount(), styleCount);
  EXPECT_TRUE(messages.empty()) << messages.front();
  // Reopened, the theme carries the project's title in its name too; from
  // then on every save and reopen holds the same bytes.
  EXPECT_EQ(themes->GetProjectTheme()->GetName(), "Blue for Lobby");
  ASSERT_TRUE(reopened->OnSaveDocument(CString(File("Lobby.qvp").c_str())));
  const std::vector<BYTE> second = ReadContents(File("Lobby.qvp"));
  EXPECT_EQ(second.size(), first.size() + std::string(" for Lobby").size());
  docTemplate.DestroyDocument(reopened);
  CPrjDoc* again = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Lobby.qvp").c_str()));
  ASSERT_TRUE(again);
  ASSERT_TRUE(again->OnSaveDocument(CString(File("Lobby.qvp").c_str())));
  EXPECT_TRUE(ReadContents(File("Lobby.qvp")) == second);
}

TEST_F(ProjectThemeTest, AnAnimationStyleBringsOnlyTheFramesTheThemeHoldsAndTakesTheirGraphicsIntoTheProject) {
  SaveLibraryTheme("QV-3500");
  auto document = NewProject("Lobby.qvp", "QV-3500");
  ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Blue"));
  CTheme* theme = document->GetThemeMgr()->GetProjectTheme();
  const std::vector<BYTE> bmp = qv::demo::MakeDemoBitmap(12, 8, 2);
  {
    std::ofstream out(File("spin1.bmp"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  }
  ASSERT_NE(theme->AddGraphic(CString(File("spin1.bmp").c_str()), nullptr, nullptr), nullptr);
  EXPECT_TRUE(document->HasThemeGraphic("Graphics\\SPIN1.BMP"));
  EXPECT_FALSE(document->HasThemeGraphic("spin2.bmp"));
  EXPECT_EQ(document->AddThemeResource("spin2.bmp"), nullptr);

  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  auto* animation = new CAnimatedObject(CRect(0, 0, 16, 16), TRUE);
  page->GetObjectList()->AddTail(animation);
  CAnimatedObject style(CRect(0, 0, 16, 16), TRUE);
  style.m_nFrameSpeed = 6;
  style.AddFrameName("spin2.bmp");
  style.AddFrameName("spin1.bmp");
  // Another project open beside it, applying its own theme meanwhile.
  auto other = NewProject("Foyer.qvp", "QV-3500");
  enum class Applying { kNone, kThisProject, kOtherProject };
  struct Case {
    const char* name;
    int key;
    Applying applying;
    bool resourceAdded;
  };
  for (const Case& c :
       {Case{"mode -2 takes the names only", -2, Applying::kNone, false},
        Case{"while the theme is applied, names only", 0, Applying::kThisProject, false},
        Case{"while another project applies its theme, the graphics join this one", 0, Applying::kOtherProject, true},
        Case{"otherwise the graphics join the project", 0, Applying::kNone, true}}) {
    SCOPED_TRACE(c.name);
    {
      CThemeMgr* applyingManager = c.applying == Applying::kThisProject    ? document->GetThemeMgr()
                                   : c.applying == Applying::kOtherProject ? other->GetThemeMgr()
                                                                           : nullptr;
      CThemeMgr::ApplyingScope applying(applyingManager);
      animation->CopyStatesFrom(&style, c.key, 0);
    }
    EXPECT_EQ(animation->m_nFrameSpeed, 6);
    ASSERT_EQ(animation->GetFrameCount(), 1);
    EXPECT_EQ(animation->GetFrameName(0), "spin1.bmp");
    CObjectResource* item = document->FindImageResource("spin1.bmp", FALSE);
    EXPECT_EQ(item != nullptr, c.resourceAdded);
    if (c.resourceAdded) {
      ASSERT_EQ(animation->GetFrameContainerCount(), 1);
      ASSERT_NE(animation->GetFrameImage(0), nullptr);
      EXPECT_EQ(animation->GetFrameImage(0)->GetWidth(), 12);
      // Asked again, the project's own image is answered.
      EXPECT_EQ(document->AddThemeResource("spin1.bmp"), item);
    }
  }
}

// A new project takes the default theme its panel names, by the theme's
// name or its file's, and is saved with it; a panel naming none, a theme
// file not in the panel's folder and a project with a theme already are
// left as they are.
TEST_F(ProjectThemeTest, ANewProjectTakesItsPanelsDefaultThemeAndIsSavedWithIt) {
  SaveLibraryTheme("DOC-THEMED");
  SaveLibraryTheme("DOC-THEMED-FILE");
  SaveLibraryTheme("QV-3500");
  struct Case {
    const char* name;
    const char* panel;
    bool fileRemoved;
    const char* ownTheme;
    const char* themeAfter;  // "" for none
  };
  for (const Case& c : {Case{"by the theme's name", "DOC-THEMED", false, nullptr, "Blue for Hall"},
                        Case{"by the file's name", "DOC-THEMED-FILE", false, nullptr, "Blue for Hall"},
                        Case{"the panel names none", "QV-3500", false, nullptr, ""},
                        Case{"the file is not in the panel's folder", "DOC-THEMED", true, nullptr, ""},
                        Case{"the project has a theme", "DOC-THEMED", false, "None", "None"}}) {
    SCOPED_TRACE(c.name);
    if (c.fileRemoved) fs::remove(File("library/DOC-THEMED/Blue.thm"));
    fs::remove(File("Hall.qvp"));
    auto document = NewProject("Hall.qvp", c.panel);
    CThemeMgr* themes = document->GetThemeMgr();
    if (c.ownTheme) {
      ASSERT_TRUE(themes->LoadProjectTheme(c.ownTheme));
    }
    const bool taken = c.themeAfter[0] && !c.ownTheme;
    EXPECT_EQ(document->ApplyDefaultPanelTheme() != FALSE, taken);
    EXPECT_TRUE(messages.empty()) << messages.front();
    if (!c.themeAfter[0]) {
      EXPECT_FALSE(themes->HasProjectTheme());
      EXPECT_FALSE(fs::exists(File("Hall.qvp")));
      continue;
    }
    EXPECT_EQ(themes->GetProjectThemeName(), c.themeAfter);
    if (!taken) continue;
    // Saved with the theme: the file reopens with it, nothing left to save.
    EXPECT_FALSE(document->IsModified());
    document.reset();
    CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Hall.qvp").c_str()));
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(reopened->GetThemeMgr()->HasProjectTheme());
    EXPECT_EQ(reopened->GetThemeMgr()->GetProjectThemeName(), c.themeAfter);
    EXPECT_EQ(StyleNames(*reopened->GetThemeMgr()->GetProjectTheme()), kDeskPanelStyles);
    docTemplate.DestroyDocument(reopened);
  }
}

namespace {

// Every object's record as its page writes it, named by page and place.
struct ObjectRecord {
  std::string where;
  std::vector<BYTE> bytes;
};

std::vector<ObjectRecord> ObjectRecords(CPrjDoc& document) {
  std::vector<ObjectRecord> records;
  CPrjDocIterator pages(&document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    CObList& objects = *page->GetDrawObjList();
    int index = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos; ++index) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      records.push_back({std::string(page->GetPageName().GetString()) + " #" + std::to_string(index) + " " +
                             object->GetTypeName().GetString(),
                         qv::document::WriteObjectRecord(*object)});
    }
  }
  return records;
}

CDrawObjPropState* FirstInactive(CDrawObj& object) {
  CDrawObjPropStateList* list = object.GetInactiveStateList();
  return list && !list->IsEmpty() ? static_cast<CDrawObjPropState*>(list->GetHead()) : nullptr;
}

}  // namespace

// The room demo saved for the desk panel follows no style anywhere ("None"
// on every object and state). The panel's shipped theme made the project's
// theme and applied leaves every one of those objects as it was, byte for
// byte in the saved file; a button that names a style of the theme takes
// that style's look, text and description.
TEST_F(ProjectThemeTest, ApplyingAThemeLeavesObjectsThatFollowNoStyleByteIdenticalAndRestylesNamedOnes) {
  fs::copy(fs::path(qv::themes::ShippedThemesFolder().GetString()), File("library"), fs::copy_options::recursive);
  ASSERT_TRUE(fs::exists(File("library/QV-3500/Standard.thm")));
  UseShippedPanel(qv::demo::kDemoPanelType);
  {
    auto room = NewProject("Room.qvp", qv::demo::kDemoPanelType);
    qv::demo::BuildRoomControlDemo(*room);
    ASSERT_TRUE(room->OnSaveDocument(CString(File("Room.qvp").c_str())));
  }
  CPrjDoc* source = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Room.qvp").c_str()));
  ASSERT_NE(source, nullptr);
  const CString desk(File("Room-QV3500.qvp").c_str());
  ASSERT_EQ(source->SaveAsPanel(source->GetPathName(), desk, qv::demo::kDemoPanelType, "QV-3500"), 1);
  for (CPrjDoc* open : {qv::document::FindOpenProject(GetQuorvelApp(), desk),
                        qv::document::FindOpenProject(GetQuorvelApp(), source->GetPathName())})
    if (open) open->OnCloseDocument();

  Use("QV-3500");
  CPrjDoc* document = qv::document::OpenProjectFile(GetQuorvelApp(), desk);
  ASSERT_NE(document, nullptr);
  // One button of the Home page is made to follow the theme's first button
  // style; every other object follows none.
  CPrjItem* home = document->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  CDrawObj* styled = nullptr;
  for (POSITION pos = home->GetDrawObjList()->GetHeadPosition(); pos && !styled;) {
    auto* object = static_cast<CDrawObj*>(home->GetDrawObjList()->GetNext(pos));
    if (object->GetTypeName() == "Button" && FirstInactive(*object)->TextDisplay().m_strText == "Movie Night")
      styled = object;
  }
  ASSERT_NE(styled, nullptr);
  CTheme library;
  library.SetProgramThemes(&document->GetProgramThemes());
  library.SetPanelTypeName("QV-3500");
  library.SetName("Standard");
  library.BuildObjectTypes();
  ASSERT_TRUE(library.Load());
  const CDrawObj* buttonStyle = library.FindDefaultStyle("Button");
  ASSERT_NE(buttonStyle, nullptr);
  const CString styleName = buttonStyle->m_strThemeStyle;
  ASSERT_NE(styleName, "None");
  styled->m_strThemeStyle = styleName;
  for (CDrawObjPropStateList* list : {styled->GetInactiveStateList(), styled->GetActiveStateList()})
    for (POSITION pos = list->GetHeadPosition(); pos;)
      static_cast<CDrawObjPropState*>(list->GetNext(pos))->SetStyleName(styleName);
  const std::vector<BYTE> styledBefore = qv::document::WriteObjectRecord(*styled);
  ASSERT_TRUE(document->OnSaveDocument(desk));
  messages.clear();
  const std::vector<ObjectRecord> before = ObjectRecords(*document);

  ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Standard"));
  EXPECT_TRUE(messages.empty()) << messages.front();
  // The styled button took the style's look.
  EXPECT_EQ(styled->m_strThemeStyle, styleName);
  const CDrawObjPropState* from = FirstInactive(const_cast<CDrawObj&>(*buttonStyle));
  ASSERT_NE(from, nullptr);
  EXPECT_EQ(FirstInactive(*styled)->TextDisplay().m_strText, from->TextDisplay().m_strText);
  EXPECT_EQ(FirstInactive(*styled)->GetFaceColor(), from->GetFaceColor());
  EXPECT_EQ(FirstInactive(*styled)->GetThemeStyleName(), styleName);
  EXPECT_EQ(styled->GetDescription(), buttonStyle->GetDescription());
  EXPECT_NE(qv::document::WriteObjectRecord(*styled), styledBefore);
  ASSERT_TRUE(document->OnSaveDocument(desk));
  document->OnCloseDocument();

  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), desk);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetThemeMgr()->GetProjectThemeName(), "Standard for Room-QV3500");
  const std::vector<ObjectRecord> after = ObjectRecords(*reopened);
  ASSERT_EQ(after.size(), before.size());
  int kept = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(after[i].where, before[i].where);
    if (before[i].bytes == styledBefore) continue;  // the styled button
    EXPECT_TRUE(after[i].bytes == before[i].bytes) << after[i].where;
    ++kept;
  }
  EXPECT_EQ(kept + 1, static_cast<int>(before.size()));
}

namespace {

// The texts of every state of every object, named by page and place.
std::vector<std::string> ObjectTexts(CPrjDoc& document) {
  std::vector<std::string> texts;
  CPrjDocIterator pages(&document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    CObList& objects = *page->GetDrawObjList();
    int index = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos; ++index) {
      auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
      const std::string where = std::string(page->GetPageName().GetString()) + " #" + std::to_string(index) + " ";
      for (CDrawObjPropStateList* list : {object->GetInactiveStateList(), object->GetActiveStateList()})
        if (list)
          for (POSITION at = list->GetHeadPosition(); at;)
            texts.push_back(where + static_cast<CDrawObjPropState*>(list->GetNext(at))->GetText().GetString());
    }
  }
  return texts;
}

// The texts the objects' states show, each once, the empty text left out.
std::set<std::string> ShownTexts(CPrjDoc& document) {
  std::set<std::string> texts;
  CPrjDocIterator pages(&document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos));
      for (CDrawObjPropStateList* list : {object->GetInactiveStateList(), object->GetActiveStateList()})
        if (list)
          for (POSITION at = list->GetHeadPosition(); at;)
            if (const CString text = static_cast<CDrawObjPropState*>(list->GetNext(at))->GetText(); !text.IsEmpty())
              texts.insert(text.GetString());
    }
  return texts;
}

// The texts of the room demo: the page titles and the flips of the bar at
// the foot of every page, then the labels and buttons of each page in turn
// (home, lights, audio, sources, the channel keypad, climate, the volume
// popup); the clock, the set point, the levels and the bar at the foot
// keep the texts of their kinds.
const std::set<std::string> kRoomDemoTexts = {"Clock",
                                              "Digital Gauge",
                                              "Percent",
                                              "Text",
                                              "Home",
                                              "Lights",
                                              "Audio",
                                              "Sources",
                                              "Climate",
                                              "Living Room",
                                              "Good evening. Choose what to control.",
                                              "Scenes and dimmer",
                                              "Volume and mute",
                                              "TV, radio, streaming",
                                              "Temperature",
                                              "All Off",
                                              "Movie Night",
                                              "Welcome",
                                              "Scenes",
                                              "Bright",
                                              "Relax",
                                              "Evening",
                                              "Off",
                                              "Zones",
                                              "Ceiling",
                                              "Lamps",
                                              "Cove",
                                              "Garden",
                                              "Dimmer",
                                              "Ceiling level",
                                              "Volume",
                                              "Vol -",
                                              "Vol +",
                                              "Mute",
                                              "Zones...",
                                              "Sound",
                                              "Stereo",
                                              "Surround",
                                              "Night",
                                              "Music",
                                              "Watch and listen",
                                              "TV",
                                              "Blu-ray",
                                              "Radio",
                                              "Streaming",
                                              "Game",
                                              "Channel",
                                              "1",
                                              "2",
                                              "3",
                                              "4",
                                              "5",
                                              "6",
                                              "7",
                                              "8",
                                              "9",
                                              "Clear",
                                              "0",
                                              "Enter",
                                              "Set point",
                                              "\xB0"
                                              "C",
                                              "Cooler",
                                              "Warmer",
                                              "Mode",
                                              "Heat",
                                              "Cool",
                                              "Auto",
                                              "Fan",
                                              "Volume in other rooms",
                                              "Kitchen",
                                              "Patio",
                                              "Close"};

// The look of every state of every list of an object, one line a field,
// named by the object's place, the list and the state's mode.
std::vector<std::string> LookFields(CDrawObj& object, const std::string& where) {
  std::vector<std::string> fields;
  const char* names[] = {"inactive", "active", "highlighted inactive", "highlighted active"};
  CDrawObjPropStateList* lists[] = {object.GetInactiveStateList(), object.GetActiveStateList(),
                                    object.GetHighlightedInactiveStateList(), object.GetHighlightedActiveStateList()};
  for (int i = 0; i < 4; ++i) {
    if (!lists[i]) continue;
    for (POSITION pos = lists[i]->GetHeadPosition(); pos;) {
      auto* s = static_cast<CDrawObjPropState*>(lists[i]->GetNext(pos));
      const std::string at = where + " " + names[i] + " mode " + std::to_string(s->GetMode()) + " ";
      const CTextDisplay& t = s->TextDisplay();
      auto add = [&](const char* field, const std::string& value) { fields.push_back(at + field + " " + value); };
      add("text", t.m_strText.GetString());
      add("font", std::string(t.m_font.lfFaceName) + " " + std::to_string(t.m_font.lfHeight) + " " +
                      std::to_string(t.m_font.lfWeight));
      add("style", std::to_string(s->GetStyle()));
      add("face colour", std::to_string(s->GetFaceColor()) + "/" + std::to_string(s->GetFaceColorFlag()));
      add("frame colour", std::to_string(s->GetFrameColor()) + "/" + std::to_string(s->GetFrameColorFlag()));
      add("text colour", std::to_string(s->GetTextColor()) + "/" + std::to_string(s->GetTextColorFlag()));
      add("frame", std::to_string(s->GetFrameWidth()) + " " + std::to_string(s->GetFrameStyle()));
      add("image", s->GetImageName().GetString());
      add("theme style", s->GetThemeStyleName().GetString());
    }
  }
  return fields;
}

}  // namespace

// The room demo on every panel type the demos are made for, with a new
// user's theme library (the shipped themes): the theme manager offers the
// panel's shipped theme; chosen and applied with OK, every object keeps
// the texts of all its states, and as the demo follows no style anywhere,
// every object's record stays as it was, field by field and byte for byte
// (the buttons' and sliders' highlighted looks were in step with their
// plain looks before); then Theme Style offers the theme's style of a
// button's kind beside "None".
TEST_F(ProjectThemeTest, EveryDemoPanelIsOfferedItsShippedThemeWhichLeavesEveryObjectAsItWasWhenApplied) {
  fs::remove_all(File("library"));
  fs::copy(fs::path(qv::themes::ShippedThemesFolder().GetString()), File("library"), fs::copy_options::recursive);
  UseShippedPanel(qv::demo::kDemoPanelType);
  const CString room(File("Room.qvp").c_str());
  {
    auto made = NewProject("Room.qvp", qv::demo::kDemoPanelType);
    qv::demo::BuildRoomControlDemo(*made);
    ASSERT_TRUE(made->OnSaveDocument(room));
  }
  struct Case {
    const char* panel;
    const char* file;
    bool systemBar;
  };
  const Case cases[] = {
      {"QLT-5000", "Room.qvp", true}, {"QLT-6000", "Room-QLT6000.qvp", true}, {"VELKOR", "Room-VELKOR.qvp", false}};
  for (const Case& c : cases) {
    if (CString(c.panel) == qv::demo::kDemoPanelType) continue;
    CPrjDoc* source = qv::document::OpenProjectFile(GetQuorvelApp(), room);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->SaveAsPanel(room, CString(File(c.file).c_str()), qv::demo::kDemoPanelType, c.panel), 1)
        << c.panel;
    while (!docTemplate.GetDocuments().empty()) docTemplate.DestroyDocument(docTemplate.GetDocuments().back().get());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    Use(c.panel);
    messages.clear();
    CPrjDoc* document = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File(c.file).c_str()));
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetPanelType(), c.panel);
    const std::vector<std::string> texts = ObjectTexts(*document);
    // Beside the demo's own texts: the page-group indicator's dots and the
    // system bar's prompt, on the panels that have them.
    std::set<std::string> shown = kRoomDemoTexts;
    shown.insert("o o o");
    if (c.systemBar) shown.insert("Place Buttons and Objects for SystemBar Here");
    ASSERT_EQ(ShownTexts(*document), shown);

    const std::vector<ObjectRecord> records = ObjectRecords(*document);
    std::vector<std::string> looks;
    std::vector<CDrawObj*> objects;
    CPrjDocIterator walk(document);
    for (CPrjItem* page = walk.GetFirstPage(); page; page = walk.GetNextPage())
      for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
        objects.push_back(static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos)));
    ASSERT_EQ(objects.size(), records.size());
    for (size_t i = 0; i < objects.size(); ++i) {
      const std::vector<std::string> fields = LookFields(*objects[i], records[i].where);
      looks.insert(looks.end(), fields.begin(), fields.end());
    }

    qv::themes::CThemeMgrDialogModel manager(*document->GetThemeProject());
    manager.Open();
    EXPECT_EQ(manager.GetThemeChoices(), (std::vector<CString>{"None", "Standard"}));
    manager.ChooseTheme("Standard");
    answer = [](const qv::ui::MessageBoxRequest& request) {
      return request.text == "Do you want to set the selected theme as your project theme?" ? IDYES : IDNO;
    };
    EXPECT_EQ(manager.OK(), qv::themes::CThemeMgrDialogModel::Closing::kClosed);
    answer = {};
    const std::string title = std::string(c.file).substr(0, std::string(c.file).size() - 4);
    EXPECT_EQ(document->GetThemeMgr()->GetProjectThemeName(), CString(("Standard for " + title).c_str()));
    EXPECT_EQ(ObjectTexts(*document), texts);
    std::vector<std::string> looksAfter;
    for (size_t i = 0; i < objects.size(); ++i) {
      const std::vector<std::string> fields = LookFields(*objects[i], records[i].where);
      looksAfter.insert(looksAfter.end(), fields.begin(), fields.end());
    }
    ASSERT_EQ(looksAfter.size(), looks.size());
    int changedFields = 0;
    for (size_t i = 0; i < looks.size(); ++i)
      if (looksAfter[i] != looks[i] && ++changedFields <= 5)
        ADD_FAILURE() << looks[i] << "\n  became " << looksAfter[i];
    EXPECT_EQ(changedFields, 0);
    const std::vector<ObjectRecord> recordsAfter = ObjectRecords(*document);
    ASSERT_EQ(recordsAfter.size(), records.size());
    int changedRecords = 0;
    for (size_t i = 0; i < records.size(); ++i)
      if (recordsAfter[i].bytes != records[i].bytes && ++changedRecords <= 5) ADD_FAILURE() << records[i].where;
    EXPECT_EQ(changedRecords, 0);
    // Theme Style on a button: "None" and the theme's button style.
    CDrawObj* button = nullptr;
    CPrjDocIterator pages(document);
    for (CPrjItem* page = pages.GetFirstPage(); page && !button; page = pages.GetNextPage())
      for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos && !button;)
        if (auto* object = static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos));
            object->GetTypeName() == "Button")
          button = object;
    ASSERT_NE(button, nullptr);
    qv::themes::CThemeObjEditModel style(qv::themes::kThemeObjEditDialog, document->GetThemeMgr());
    style.SetPanelType(c.panel);
    style.SetObject(button);
    style.FillStyles();
    EXPECT_EQ(style.GetStyleNames(), (std::vector<CString>{"None", "Style1"}));
    document->OnCloseDocument();
  }
}
