// The "Graphic" tab and the graphic file dialog without their windows: the
// tool list, the file dialog's settings in the application's INI file, the
// live update and the selection order, and a picture chosen for a button's
// state going into the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "graphicpage_test_support.h"
#include "qvpanelcaps/propertyids.h"
#include "objdialogs_test_support.h"
#include "qvdocument/resourceitem.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/aolistjoin.h"
#include "qvobjdialogs/graphsize.h"
#include "qvobjdialogs/graphpalette.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/graphprjres.h"
#include "qvsettings/profile.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themeres.h"

namespace {

using namespace objdialogstest;
using namespace graphicpagetest;
using qv::objdialogs::CButtonGraphicPage;
using qv::objdialogs::CGraphFileDlg;
using qv::objdialogs::CGraphicPanel;
using qv::objdialogs::CObjectGraphicPage;
using qv::objdialogs::CObjectKindPropDialog;
using qv::objdialogs::IGraphicPageHost;

// The tests seed and read back the settings through this path, which is asked for at each use and
// not cached, so a test compares against the INI file that the application names at that moment.
CString Ini() { return GetQuorvelApp().GetIniFilePath(); }

// The colour the object draws at the point of a 640 x 480 page.
COLORREF PixelOf(CDrawObj& object, int x, int y) {
  // The object draws into a memory surface of the whole page size, so page coordinates and pixel
  // coordinates are the same. Detach takes the handle away from the wrapper before the pixel is
  // read, which leaves the surface as the one owner of its device context.
  qv::gdi::testing::Surface surface(640, 480);
  CDC dc(surface.dc());
  object.Draw(&dc, 0, 0, 640, 480);
  dc.Detach();
  return surface.Pixel(x, y);
}

// A tab whose tool list the test fills, with a panel per tool.
class ToolPage : public CObjectGraphicPage {
 public:
  // Each of the nine panel slots gets a plain CGraphicPanel of its own, so a test can tell by
  // pointer which one the page shows, whatever the panel code supports. The loop deduces one
  // pointer type from the braces, so a slot of another type added here would not compile.
  ToolPage(qv::objdialogs::CObjectPropDialog& dialog, std::vector<CString> tools)
      : CObjectGraphicPage(dialog), m_toolTexts(std::move(tools)) {
    for (auto* slot : {&m_pAlignDlg, &m_pBkgDlg, &m_pPaletteDlg, &m_pSizeDlg, &m_pDitherDlg, &m_pResDlg,
                       &m_pAnimationDlg, &m_pDynamicDlg, &m_pAOJoinDlg})
      *slot = std::make_unique<CGraphicPanel>();
  }
  // The test's entries go in before the base class does its part, so whatever the base does with
  // the finished list, such as sorting it, covers them too. Calling the base first would leave
  // them out of that.
  void FillPropertyList() override {
    for (const CString& text : m_toolTexts) AddTool(text);
    CObjectGraphicPage::FillPropertyList();
  }
  // Maps a short name to the page's own panel pointer for comparison with GetShownPanel. An
  // unknown name gives null, which equals the answer of a page that shows nothing, so a misspelt
  // name in a test could match by accident.
  CGraphicPanel* Panel(const char* which) const {
    const std::string name = which;
    if (name == "align") return m_pAlignDlg.get();
    if (name == "palette") return m_pPaletteDlg.get();
    if (name == "animation") return m_pAnimationDlg.get();
    if (name == "aojoin") return m_pAOJoinDlg.get();
    if (name == "resources") return m_pResDlg.get();
    return nullptr;
  }

 private:
  // The base class is constructed before this member exists. The texts can therefore be read from
  // OnInitDialog onwards, when FillPropertyList runs, but not while the base constructor is at
  // work.
  std::vector<CString> m_toolTexts;
};

// Gives each test a project with one button and the property dialog opened on it. Tests that need
// the pages filled call LoadFromObject, the page's OnInitDialog and the dialog's OnInitDialog
// themselves, because several of them must set a host, a mode or a file name in between.
class GraphicPageTest : public ProjectTest {
 protected:
  // The order matters: the button needs a project to be added to, and the panel code passed to
  // Create is asked for after MakeProject has chosen the panel.
  void SetUp() override {
    ProjectTest::SetUp();
    ASSERT_NE(MakeProject("QLT-6000"), nullptr);
    button = Add(20);
    ASSERT_NE(button, nullptr);
    dialog = CObjectKindPropDialog::Create(*button, "Button Properties", pnlGetPanelCode());
  }
  // The dialog was created on a reference to the button, so it has to go before the base class
  // takes the project down. The other way round it would be destroyed while referring to an object
  // that no longer exists.
  void TearDown() override {
    dialog.reset();
    ProjectTest::TearDown();
  }
  // Searches the sheet by type at each call and keeps no pointer, so it also finds the right page
  // after a derived fixture has put another dialog in place. It gives null when the sheet has no
  // graphic page.
  CButtonGraphicPage* Page() {
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
      if (auto* graphic = dynamic_cast<CButtonGraphicPage*>(dialog->GetSheet().GetPage(i))) return graphic;
    return nullptr;
  }

  // A plain pointer to the object that Add put into the project; the fixture does not delete it.
  CDrawObj* button = nullptr;
  std::unique_ptr<CObjectKindPropDialog> dialog;
};

}  // namespace

TEST(GraphicFilterIndex, TheLastThreeLettersOfANameGiveItsFileType) {
  // Type 7 is the animation list and also the answer when nothing matches. The last three letters
  // of "t.jpeg" are "peg", those of "s.ao" are ".ao", and the empty name has none, so all three
  // end at 7. Upper and lower case count as equal.
  const struct {
    const char* name;
    int index;
  } cases[] = {{"", 7},      {"a.bmp", 1}, {"A.PCX", 2}, {"x.dib", 3},  {"p.JPG", 4},
               {"q.png", 5}, {"r.Gif", 6}, {"s.ao", 7},  {"t.jpeg", 7}, {"dir/u.BMP", 1}};
  for (const auto& c : cases) EXPECT_EQ(CObjectGraphicPage::FilterIndexOf(c.name), c.index) << c.name;
}

TEST_F(GraphicPageTest, ButtonsAndLegendsGetTheGraphicPageAfterTheirAppearanceAndTextAndOtherKindsDoNot) {
  ASSERT_NE(Page(), nullptr);
  EXPECT_STREQ(Page()->GetTitle().GetString(), "Graphic");
  // The titles are copied into strings because the dialogs passed in below are temporaries,
  // destroyed at the end of the statement that creates them.
  const auto titles = [](CObjectKindPropDialog& kind) {
    std::vector<std::string> list;
    for (int i = 0; i < kind.GetSheet().GetPageCount(); ++i) list.emplace_back(kind.GetSheet().GetPage(i)->GetTitle());
    return list;
  };
  CDrawObj* legend = Add(11);
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(titles(*CObjectKindPropDialog::Create(*legend, "Legend Properties", pnlGetPanelCode())),
            (std::vector<std::string>{"Appearance", "Text", "Graphic", "Effect"}));
  CDrawObj* border = Add(2);
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(titles(*CObjectKindPropDialog::Create(*border, "Border Properties", pnlGetPanelCode())),
            (std::vector<std::string>{"Appearance", "Text", "Effect"}));
}

TEST_F(GraphicPageTest, AnAnimationListNameInAnyCaseIsTakenAsTheList) {
  CObjectGraphicPage& tab = *Page();
  tab.SetImageFile("/lists/Frames.AO");
  EXPECT_STREQ(tab.GetImageFile().GetString(), "/lists/Frames.AO");
  EXPECT_STREQ(tab.GetDisplayName().GetString(), "/lists/Frames.AO");
  // An ordinary picture set after a list has to take the list's place. If the page kept the list's
  // name apart and did not drop it here, it would go on answering with "Frames.AO".
  tab.SetImageFile("/pictures/lamp.png");
  EXPECT_STREQ(tab.GetImageFile().GetString(), "/pictures/lamp.png");
}

TEST_F(GraphicPageTest, TheToolListIsSortedAndEachEntryShowsOnlyItsOwnPanel) {
  // The texts are handed over unsorted on purpose. After sorting, the digit comes before the
  // letters, and "Animation Frame List" comes before "Animation List Analog Join" because F
  // precedes L.
  ToolPage tab(*dialog, {"Animation List Analog Join", "Alignment", "Animation Frame List", "2-Color Palette",
                         "Project Graphic Resources"});
  tab.OnInitDialog();
  const std::vector<CString> expected = {"2-Color Palette", "Alignment", "Animation Frame List",
                                         "Animation List Analog Join", "Project Graphic Resources"};
  EXPECT_EQ(tab.GetTools(), expected);
  EXPECT_TRUE(tab.IsToolListShown());
  // The indices are those of the sorted list, not of the order in which the tools were added.
  // "Alignment" was added second and is also at 1, but "2-Color Palette" moved from 3 to 0, so a
  // page that picked panels by insertion order would fail here.
  const struct {
    int index;
    const char* panel;
  } shows[] = {{0, "palette"}, {1, "align"}, {2, "animation"}, {3, "aojoin"}, {4, "resources"}};
  for (const auto& s : shows) {
    tab.OnSelchangePropertyList(s.index);
    EXPECT_EQ(tab.GetShownPanel(), tab.Panel(s.panel)) << expected[static_cast<size_t>(s.index)].GetString();
    int shown = 0;
    // Comparing the shown panel alone would miss an earlier one left visible underneath. Counting
    // over all panels proves that each change of selection also hides the previous panel.
    for (CGraphicPanel* panel : tab.GetPanels()) shown += panel->IsShown() ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
}

// With one entry there is nothing to choose, so the list is hidden, yet its panel has to appear
// without any selection being made.
TEST_F(GraphicPageTest, AListOfOneEntryIsHiddenAndShowsThatPanelAnEmptyOneShowsNone) {
  ToolPage one(*dialog, {"Alignment"});
  one.OnInitDialog();
  EXPECT_FALSE(one.IsToolListShown());
  EXPECT_EQ(one.GetShownPanel(), one.Panel("align"));
  ToolPage none(*dialog, {});
  none.OnInitDialog();
  EXPECT_FALSE(none.IsToolListShown());
  // The selection is 0 although there is no entry 0. An empty list is therefore recognised by the
  // null panel, not by the selected index.
  EXPECT_EQ(none.GetSelectedTool(), 0);
  EXPECT_EQ(none.GetShownPanel(), nullptr);
}

TEST_F(GraphicPageTest, ALockedPageShowsNoToolSelectedAndOfferedAgainItsToolComesBack) {
  ToolPage tab(*dialog, {"Alignment", "2-Color Palette", "Project Graphic Resources"});
  tab.OnInitDialog();
  tab.OnSelchangePropertyList(2);
  EXPECT_EQ(tab.GetShownTool(), 2);
  // Locking separates two values: the shown tool becomes -1 while the selected tool stays 2.
  // Unlocking depends on that, since the selected tool is what brings the entry and its panel
  // back.
  tab.DisableControls();
  EXPECT_EQ(tab.GetShownTool(), -1);
  EXPECT_EQ(tab.GetSelectedTool(), 2);
  tab.EnableControls();
  EXPECT_EQ(tab.GetShownTool(), 2);
  EXPECT_EQ(tab.GetShownPanel(), tab.Panel("resources"));
  ToolPage none(*dialog, {});
  none.OnInitDialog();
  EXPECT_EQ(none.GetShownTool(), -1);
}

TEST_F(GraphicPageTest, TheFileDialogStartsAtTheRememberedTypeAndFolderAndRemembersTheChoice) {
  ScriptedHost host;
  CObjectGraphicPage& tab = *Page();
  tab.SetHost(&host);
  const std::string png = WritePicture(dir.file("Lamp.PNG"), 4, 3, {200, 10, 10, 255});
  // 9 is outside the range of types, which runs from 1 to 7. The dialog is expected to open with 7
  // instead of passing the bad value on.
  WritePrivateProfileString("Graphics", "TypeIndex", "9", Ini());
  host.answer = CString(png.c_str());
  EXPECT_STREQ(tab.BrowseForFile().GetString(), png.c_str());
  EXPECT_EQ(host.filterIndex, 7);
  // Without a remembered folder the settings' graphics folder.
  EXPECT_STREQ(host.folder.GetString(), "/graphics/setting");
  // "Lamp.PNG" ends in the letters of type 5, so the stored 9 is overwritten by 5. The default of
  // 0 is no valid type, so a missing key could not pass for a remembered one.
  EXPECT_EQ(GetPrivateProfileInt("Graphics", "TypeIndex", 0, Ini()), 5u);
  char folder[300] = {};
  GetPrivateProfileString("Folders", "LastGraphicsDirSelected", "", folder, sizeof folder, Ini());
  EXPECT_STREQ(folder, dir.path().string().c_str());
  EXPECT_TRUE(tab.IsImageChosen());

  // The next Browse starts there; an ".ao" file is remembered as type 7.
  const std::string list = dir.file("scenes.ao");
  // The content does not matter, but the file has to exist: a chosen name without a file behind it
  // counts as no choice and would leave the settings as they were.
  std::ofstream(list) << "list";
  host.answer = CString(list.c_str());
  tab.BrowseForFile();
  EXPECT_EQ(host.filterIndex, 5);
  EXPECT_STREQ(host.folder.GetString(), dir.path().string().c_str());
  EXPECT_EQ(GetPrivateProfileInt("Graphics", "TypeIndex", 0, Ini()), 7u);
}

// The host has no answer set at first, which stands for Cancel. The shown name must come back, the
// chosen flag must stay off and the seeded type 2 must survive, because a value rewritten here
// would change where the next Browse starts.
TEST_F(GraphicPageTest, CancellingTheFileDialogGivesBackTheShownNameAndRemembersNothing) {
  ScriptedHost host;
  CObjectGraphicPage& tab = *Page();
  tab.SetHost(&host);
  tab.SetImageFile("shown.png");
  tab.UpdateControls();
  WritePrivateProfileString("Graphics", "TypeIndex", "2", Ini());
  EXPECT_STREQ(tab.BrowseForFile().GetString(), "shown.png");
  EXPECT_FALSE(tab.IsImageChosen());
  EXPECT_EQ(GetPrivateProfileInt("Graphics", "TypeIndex", 0, Ini()), 2u);
  // A chosen file that is gone by then gives the shown name back too.
  host.answer = CString(dir.file("gone.bmp").c_str());
  EXPECT_STREQ(tab.BrowseForFile().GetString(), "shown.png");
  EXPECT_EQ(GetPrivateProfileInt("Graphics", "TypeIndex", 0, Ini()), 2u);
}

TEST_F(GraphicPageTest, TheFilterOffersAnimationListsOnlyWhereTheKindTakesThem) {
  // The six fixed types stand in the order of the numbers FilterIndexOf gives, from 1 for bmp to 6
  // for gif. A type inserted between them would make the remembered TypeIndex open the dialog on a
  // different entry.
  const CString filter = Page()->BuildFileFilter();
  const CString start =
      "Bitmap Files (*.BMP)|*.bmp|PCX Files (*.PCX)|*.pcx|DIB Files (*.DIB)|*.dib|JPEG Files (*.JPG)|*.jpg|"
      "PNG Files (*.PNG)|*.png|GIF Files (*.GIF)|*.gif|";
  EXPECT_EQ(filter.Left(start.GetLength()), start);
  // The expectation is computed from the panel's capabilities for kind 20, the button, so the test
  // holds with or without animation lists and checks that the filter and the capability agree.
  const bool lists = pnlIsPropSupport(pnl::kPropImageListJoin, 0, 20) == 2;
  EXPECT_EQ(filter.Find("Animation List Files (*.AO)|*.ao|") >= 0, lists) << filter.GetString();
  // A filter string ends in two bars. The check guards the joining of the parts, since an optional
  // entry appended at the end could lose or double the terminator.
  EXPECT_EQ(filter.Right(2), "||");
}

// Follows a picture through the whole path: clicks preview it, the answer settles it, the edited
// state shows it, and OK moves it into the project. The checks before and after OnOK mark the
// border between the preview and what is stored.
TEST_F(GraphicPageTest, BrowsingPreviewsEachClickedFileAndTheChosenOneGoesIntoTheProjectOnOk) {
  ScriptedHost host;
  CButtonGraphicPage& tab = *Page();
  tab.SetHost(&host);
  dialog->LoadFromObject();
  tab.OnInitDialog();
  dialog->OnInitDialog();
  // The two pictures differ in size and colour, so width 8 proves that the chosen file is shown
  // and not the one clicked first, and the colour later identifies it on the drawn page.
  const std::string red = WritePicture(dir.file("red.png"), 6, 4, {255, 0, 0, 255});
  const std::string blue = WritePicture(dir.file("blue.png"), 8, 5, {0, 0, 255, 255});
  host.clicks = {CString(red.c_str()), CString(blue.c_str())};
  host.answer = CString(blue.c_str());
  tab.OnBrowse();
  EXPECT_EQ(host.runs, 1);
  ASSERT_NE(tab.GetImageResource(), nullptr);
  EXPECT_EQ(tab.GetImageResource()->GetWidth(), 8);
  EXPECT_STREQ(tab.GetImageCaption().GetString(), "Image: True color");
  // The state shows the picture while the dialog is open, but the project
  // does not hold it yet.
  CDrawObjPropState* state = qv::objdialogs::EditedState(*button);
  ASSERT_NE(state, nullptr);
  // The state already carries the bare file name without its folder, because that is the name
  // under which the project will hold the picture.
  EXPECT_STREQ(state->GetImageName().GetString(), "blue.png");
  ASSERT_NE(state->GetResourceItem(), nullptr);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "blue.png"), nullptr);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "red.png"), nullptr);

  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  CResourceItem* stored = document->FindResource(CResourceItem::kImage, "blue.png");
  ASSERT_NE(stored, nullptr);
  // After OK the state must point at the project's own resource and no longer at the item it held
  // during the preview. Exactly one reference for the button shows that neither the previews nor
  // the repeated storing counted it twice.
  EXPECT_EQ(state->GetResourceItem(), stored);
  EXPECT_EQ(stored->GetObjectRefCount(button), 1);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "red.png"), nullptr);
  // The button shows the picture (the state the dialog edited) at the
  // place the fit gave it.
  CRect place;
  // The 8 x 5 picture is expected in a rectangle 90 wide (135 - 45) and 40 high (105 - 65). The
  // sampled point 47, 67 lies two pixels inside its top left corner, clear of the edge.
  state->GetImagePosition(place);
  EXPECT_EQ(place, CRect(45, 65, 135, 105));
  EXPECT_EQ(PixelOf(*button, 47, 67), RGB(0, 0, 255));
  // No temporary resource of the preview is left behind.
  CPrjDocIterator it(document.get());
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
    EXPECT_FALSE(item->GetCreationFlag()) << item->GetFileName().GetString();
}

TEST_F(GraphicPageTest, ChoosingAPictureWhoseNameTheProjectHoldsAsksOnceAndNoKeepsTheProjectsPicture) {
  // Both pictures are called lamp.png, so they need separate folders. The stored one is 2 pixels
  // wide and the chosen one 9, and the width read from the page tells which of them it shows.
  std::filesystem::create_directories(dir.file("stored"));
  WritePicture(dir.file("stored/lamp.png"), 2, 2, {0, 255, 0, 255});
  ASSERT_NE(document->AddResource(CResourceItem::kImage, CString(dir.file("stored/lamp.png").c_str()), FALSE), nullptr);
  std::filesystem::create_directories(dir.file("new"));
  const std::string chosen = WritePicture(dir.file("new/lamp.png"), 9, 7, {0, 0, 0, 255});

  ScriptedHost host;
  CButtonGraphicPage& tab = *Page();
  tab.SetHost(&host);
  tab.OnInitDialog();
  host.answer = CString(chosen.c_str());
  messages.clear();
  tab.OnBrowse();
  // One Browse must ask one question. The page handles the file while browsing and again when it
  // is chosen, so asking in both places would show up here as two messages.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "The image 'lamp.png' already exists in the project.\nThis will replace the existing image file and assign "
            "the new file to all objects that use it.\nThis action is irreversible! Do you wish to continue?");
  // No (the quiet answer): the project's own picture is shown.
  ASSERT_NE(tab.GetImageResource(), nullptr);
  EXPECT_EQ(tab.GetImageResource()->GetWidth(), 2);
  EXPECT_TRUE(host.replaced.empty());

  // Yes: the project's picture takes the file's.
  {
    // The inner block limits the yes answer to this one Browse; outside it questions get the quiet
    // No again.
    YesToQuestions yes;
    tab.OnBrowse();
  }
  // The replacement is carried out through the host, which records it as name and source path. The
  // earlier check that the record was empty shows that No does not reach the host at all.
  ASSERT_EQ(host.replaced.size(), 1u);
  EXPECT_EQ(host.replaced[0], CString("lamp.png <- ") + chosen.c_str());
  EXPECT_EQ(tab.GetImageResource()->GetWidth(), 9);
}

TEST_F(GraphicPageTest, ClearEmptiesThePictureAndTheState) {
  ScriptedHost host;
  CButtonGraphicPage& tab = *Page();
  tab.SetHost(&host);
  tab.OnInitDialog();
  host.answer = CString(WritePicture(dir.file("dot.png"), 3, 3, {1, 2, 3, 255}).c_str());
  tab.OnBrowse();
  ASSERT_NE(tab.GetImageResource(), nullptr);
  // Clearing works at once, without OK: the page drops its picture, caption suffix and file name,
  // and the edited state loses both its name and its resource item. A state left with one of the
  // two would still refer to the old picture.
  tab.OnClear();
  EXPECT_EQ(tab.GetImageResource(), nullptr);
  EXPECT_STREQ(tab.GetImageCaption().GetString(), "Image");
  EXPECT_TRUE(tab.GetImageFile().IsEmpty());
  CDrawObjPropState* state = qv::objdialogs::EditedState(*button);
  EXPECT_TRUE(state->GetImageName().IsEmpty());
  EXPECT_EQ(state->GetResourceItem(), nullptr);
}

// Each of the page's fields comes from its own member of the edited
// state and goes back to it; the picture's name goes its own way and back.
TEST_F(GraphicPageTest, EachFieldLoadsFromAndStoresToItsOwnMember) {
  CButtonGraphicPage& tab = *Page();
  CDrawObjPropState& s = *qv::objdialogs::EditedState(*button);
  // The page hands the dithering panel out under a more general type, so it needs a cast, unlike
  // the other panels. A null result is caught by the assertion below before anything is used.
  auto* dither = dynamic_cast<qv::objdialogs::CGraphDither*>(tab.GetDitherPanel());
  qv::objdialogs::CGraphBkg* background = tab.GetBackgroundPanel();
  qv::objdialogs::CGraphPalette* palette = tab.GetPalettePanel();
  qv::objdialogs::CGraphSize* size = tab.GetSizePanel();
  qv::objdialogs::CGraphAlign* align = tab.GetAlignPanel();
  ASSERT_TRUE(dither && background && palette && size && align) << "the page lacks a panel: the test reaches less";
  ASSERT_EQ(tab.GetDrawingPanel(), nullptr) << "the drawing panel keeps the graphics mode too";
// Builds a getter and setter pair that passes every member through int, whatever its real type;
// the setter casts back to the type the getter returns. A macro is used because the member names
// vary. The lambdas hold the state by reference and must not outlive this test.
#define STATE_FIELD(GET, SET)                                                                           \
  Access {                                                                                              \
    [&] { return static_cast<int>(s.GET()); }, [&](int v) { s.SET(static_cast<decltype(s.GET())>(v)); } \
  }
  // Each entry pairs the state's member with the page's, and the closing true marks the on/off
  // fields, whose getters are reduced to 0 or 1. The palette sets a colour together with its
  // flags, so each of those four setters passes the other value back as it currently reads;
  // otherwise setting one would overwrite its neighbour.
  std::vector<PageField> fields = {
      {"compressed",
       STATE_FIELD(IsCompressed, SetCompressed),
       {[&] { return tab.GetCompress() ? 1 : 0; }, [&](int v) { tab.SetCompress(v); }},
       true},
      {"16 bits",
       STATE_FIELD(Is16BitsGraphic, Set16BitsGraphic),
       {[&] { return tab.Get16Bits() ? 1 : 0; }, [&](int v) { tab.Set16Bits(v); }},
       true},
      {"dither",
       STATE_FIELD(IsDither, SetDither),
       {[&] { return dither->IsEnabled() ? 1 : 0; }, [&](int v) { dither->SetEnabled(v); }},
       true},
      {"dither style",
       STATE_FIELD(GetDitherStyle, SetDitherStyle),
       {[&] { return dither->GetMethod(); }, [&](int v) { dither->SetMethod(v); }}},
      {"transparent",
       STATE_FIELD(IsTransparent, SetTransparent),
       {[&] { return background->IsTransparent() ? 1 : 0; }, [&](int v) { background->SetTransparent(v); }},
       true},
      {"transparent colour",
       STATE_FIELD(GetTransparentColor, SetTransparentColor),
       {[&] { return static_cast<int>(background->GetTransparentColour()); },
        [&](int v) { background->SetTransparentColour(static_cast<COLORREF>(v)); }}},
      {"fore colour",
       STATE_FIELD(GetForeColor, SetForeColor),
       {[&] { return static_cast<int>(palette->GetForeColour()); },
        [&](int v) { palette->SetFore(static_cast<COLORREF>(v), palette->GetForeFlags()); }}},
      {"fore colour flags",
       STATE_FIELD(GetForeColorFlag, SetForeColorFlag),
       {[&] { return static_cast<int>(palette->GetForeFlags()); },
        [&](int v) { palette->SetFore(palette->GetForeColour(), static_cast<WORD>(v)); }}},
      {"back colour",
       STATE_FIELD(GetBackColor, SetBackColor),
       {[&] { return static_cast<int>(palette->GetBackColour()); },
        [&](int v) { palette->SetBack(static_cast<COLORREF>(v), palette->GetBackFlags()); }}},
      {"back colour flags",
       STATE_FIELD(GetBackColorFlag, SetBackColorFlag),
       {[&] { return static_cast<int>(palette->GetBackFlags()); },
        [&](int v) { palette->SetBack(palette->GetBackColour(), static_cast<WORD>(v)); }}},
      {"graphics mode",
       STATE_FIELD(GetGraphicsMode, SetGraphicsMode),
       {[&] { return size->GetSizeMode(); }, [&](int v) { size->SetSizeModeValue(v); }}},
      {"width",
       STATE_FIELD(GetImageWidth, SetImageWidth),
       {[&] { return size->GetWidth(); }, [&](int v) { size->SetWidth(v); }}},
      {"height",
       STATE_FIELD(GetImageHeight, SetImageHeight),
       {[&] { return size->GetHeight(); }, [&](int v) { size->SetHeight(v); }}},
      {"border",
       STATE_FIELD(GetImageSizeMode, SetImageSizeMode),
       {[&] { return size->GetBorder(); }, [&](int v) { size->SetBorderValue(v); }}},
      {"sector",
       STATE_FIELD(GetGraphicSector, SetGraphicSector),
       {[&] { return align->GetPosition(); }, [&](int v) { align->SetPosition(v); }}},
      {"offset x",
       STATE_FIELD(GetImageOffsetX, SetImageOffsetX),
       {[&] { return align->GetOffsetX(); }, [&](int v) { align->SetOffsetX(v); }}},
      {"offset y",
       STATE_FIELD(GetImageOffsetY, SetImageOffsetY),
       {[&] { return align->GetOffsetY(); }, [&](int v) { align->SetOffsetY(v); }}},
      {"inside frame",
       STATE_FIELD(IsInsideFrame, SetInsideFrame),
       {[&] { return align->IsInnerEdge() ? 1 : 0; }, [&](int v) { align->SetInnerEdge(v); }},
       true},
  };
  // The list join panel may be absent, in which case its field is left out and not failed. The
  // entry is added before the macro is undefined because it uses the macro as well.
  if (qv::objdialogs::CAOListAnalogJoin* listJoin = tab.GetListJoinPanel())
    fields.push_back({"list join",
                      STATE_FIELD(GetImageExtra, SetImageExtra),
                      {[&] { return listJoin->GetJoin(); }, [&](int v) { listJoin->SetJoin(v); }}});
#undef STATE_FIELD
  // The helper receives the loading and the storing as two steps. The picture's name is checked
  // within them: it has to arrive from the state, then the page's name is emptied, and the final
  // check expects the state's name to be empty too.
  ExpectEachFieldInItsPlace(
      fields,
      [&] {
        s.SetImageName("from-state.png");
        qv::objdialogs::LoadGraphicPage(tab, *button);
      },
      [&] {
        EXPECT_STREQ(tab.GetImageFile().GetString(), "from-state.png");
        tab.SetImageFile(CString());
        qv::objdialogs::StoreGraphicPage(tab, *button);
      });
  EXPECT_TRUE(s.GetImageName().IsEmpty());
}

// In dynamic-graphic mode the page offers the project's pictures in a list
// of its own; a choice there becomes the state's picture at once.
TEST_F(GraphicPageTest, InDynamicModeTheProjectsPicturesAreListedOnceSortedAndAChoiceTakesThePicture) {
  std::filesystem::create_directories(dir.file("stored"));
  // The mixed case is deliberate. Sorting by character code would put "Zed.png" first, as capitals
  // precede small letters; the expected order arrow, lamp, Zed requires a comparison that ignores
  // case.
  for (const char* name : {"Zed.png", "arrow.png", "lamp.png"}) {
    const std::string path = WritePicture(dir.file(std::string("stored/") + name), 4, 3, {0, 0, 255, 255});
    ASSERT_NE(document->AddResource(CResourceItem::kImage, CString(path.c_str()), FALSE), nullptr) << name;
  }
  ScriptedHost host;
  CButtonGraphicPage& tab = *Page();
  tab.SetHost(&host);
  // The mode has to be set before OnInitDialog, which is where the list is filled and the group
  // gets its caption.
  tab.SetDynamicMode(1);
  dialog->LoadFromObject();
  // A full path with the name in capitals must still select "lamp.png" at index 1, so the match
  // uses the bare file name and ignores case.
  tab.SetImageFile(CString(dir.file("stored/LAMP.png").c_str()));
  tab.OnInitDialog();
  dialog->OnInitDialog();
  EXPECT_TRUE(tab.IsDynamicListShown());
  EXPECT_STREQ(tab.GetToolGroupCaption().GetString(), "Dynamic Graphics");
  EXPECT_EQ(tab.GetDynamicFiles(), (std::vector<CString>{"arrow.png", "lamp.png", "Zed.png"}));
  EXPECT_EQ(tab.GetSelectedDynamicFile(), 1);

  // With three entries the valid indices are 0 to 2. The values just outside, -1 for no selection
  // and 3, must leave the current selection alone.
  for (int outside : {-1, 3}) tab.OnSelchangeDynamicList(outside);
  EXPECT_EQ(tab.GetSelectedDynamicFile(), 1);
  // The flag is set by hand so that its clearing can be seen. A picture taken from the list is
  // already in the project, so it must not be treated like a file chosen through Browse.
  tab.SetImageChosen(1);
  tab.OnSelchangeDynamicList(2);
  EXPECT_EQ(tab.GetSelectedDynamicFile(), 2);
  EXPECT_STREQ(tab.GetImageFile().GetString(), "Zed.png");
  EXPECT_EQ(tab.IsImageChosen(), 0);
  ASSERT_NE(tab.GetImageResource(), nullptr);
  EXPECT_EQ(tab.GetImageResource()->GetWidth(), 4);
  // The state shows it while the dialog is open, and keeps it on OK.
  CDrawObjPropState* state = qv::objdialogs::EditedState(*button);
  ASSERT_NE(state, nullptr);
  EXPECT_STREQ(state->GetImageName().GetString(), "Zed.png");
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  // After OK the object's own state carries the name, and its item is the very resource the
  // document holds, not a copy of it.
  EXPECT_STREQ(button->GetInactivePropState(-1)->GetImageName().GetString(), "Zed.png");
  EXPECT_EQ(button->GetInactivePropState(-1)->GetResourceItem(),
            document->FindResource(CResourceItem::kImage, "Zed.png"));
}

TEST_F(GraphicPageTest, OutsideDynamicModeThePicturesListStaysEmptyAndHidden) {
  WritePicture(dir.file("lamp.png"), 2, 2, {0, 255, 0, 255});
  // The project does hold a picture here, so the empty list below comes from the mode and not from
  // an empty project.
  ASSERT_NE(document->AddResource(CResourceItem::kImage, CString(dir.file("lamp.png").c_str()), FALSE), nullptr);
  ScriptedHost host;
  CButtonGraphicPage& tab = *Page();
  tab.SetHost(&host);
  dialog->LoadFromObject();
  tab.OnInitDialog();
  dialog->OnInitDialog();
  EXPECT_FALSE(tab.IsDynamicListShown());
  EXPECT_STREQ(tab.GetToolGroupCaption().GetString(), "Select Property to Modify");
  EXPECT_TRUE(tab.GetDynamicFiles().empty());
  EXPECT_EQ(tab.GetSelectedDynamicFile(), -1);
}

// ---- The file dialog's model -------------------------------------------------------------------

class GraphFileDlgTest : public GraphicPageTest {
 protected:
  // Makes a new dialog at each call, tied to the fixture's graphic page, which is where live
  // update sends the clicked files. The default filter matches none of the special cases for the
  // help topic.
  std::unique_ptr<CGraphFileDlg> Dialog(int mode, const CString& title = "Graphic", const CString& filter = "x|*.x||") {
    return std::make_unique<CGraphFileDlg>(TRUE, CString(), CString(), 0, filter, title, mode, Page());
  }
};

TEST_F(GraphFileDlgTest, AFolderOrTypeChangeSkipsTheNextSelectionAndFoldersNeverReachThePage) {
  const CString a = WritePicture(dir.file("a.png"), 2, 2, {9, 9, 9, 255}).c_str();
  const CString b = WritePicture(dir.file("b.png"), 3, 3, {9, 9, 9, 255}).c_str();
  auto file = Dialog(CGraphFileDlg::kModeGraphicPage);
  CObjectGraphicPage& tab = *Page();
  file->OnFileNameChange(a, "a.png");
  EXPECT_STREQ(tab.GetImageFile().GetString(), a.GetString());
  EXPECT_TRUE(tab.IsImageChosen());
  // A change of folder swallows exactly one selection. The first report of b.png is ignored and
  // the page keeps a.png, while the second, identical report gets through. A change of type does
  // the same further down.
  file->OnFolderChange();
  file->OnFileNameChange(b, "b.png");
  EXPECT_STREQ(tab.GetImageFile().GetString(), a.GetString());
  file->OnFileNameChange(b, "b.png");
  EXPECT_STREQ(tab.GetImageFile().GetString(), b.GetString());
  file->OnTypeChange();
  file->OnFileNameChange(a, "a.png");
  EXPECT_STREQ(tab.GetImageFile().GetString(), b.GetString());
  // A folder (its name has no dot) and a path that is no file.
  std::filesystem::create_directories(dir.file("sub"));
  // Both are offered after the skipped selection has been used up, so it is the check of the path
  // itself that rejects them here.
  file->OnFileNameChange(CString(dir.file("sub").c_str()), "sub");
  file->OnFileNameChange(CString(dir.file("missing.png").c_str()), "missing.png");
  EXPECT_STREQ(tab.GetImageFile().GetString(), b.GetString());
  // Without live update the tab never changes.
  file->SetLiveUpdate(FALSE);
  file->OnFileNameChange(a, "a.png");
  EXPECT_STREQ(tab.GetImageFile().GetString(), b.GetString());
}

TEST_F(GraphFileDlgTest, TheFlagsTitleAndFilterChooseTheHelpTopic) {
  // The title is enough to give 47 and the .dsx filter to give 6130, while a plain dialog gives 0
  // although its own topic is 1635. OnInitDialog reports the same 6130 as the help command for the
  // .dsx filter.
  EXPECT_EQ(Dialog(0, "Image Lists")->OnHelpCommand(), 47);
  EXPECT_EQ(Dialog(0, "Graphic", "DSP Files (*.dsx)|*.dsx||")->OnHelpCommand(), 6130);
  EXPECT_EQ(Dialog(0, "Graphic", "DSP Files (*.dsx)|*.dsx||")->OnInitDialog(), 6130);
  EXPECT_EQ(Dialog(0)->OnHelpCommand(), 0);
  const auto file = Dialog(0);
  EXPECT_EQ(file->GetHelpTopic(), 1635);
  // The flags are masked with the four expected ones, so others may be set as well without failing
  // the test.
  EXPECT_EQ(file->GetFlags() & (CGraphFileDlg::kExplorer | CGraphFileDlg::kEnableHook | CGraphFileDlg::kHideReadOnly |
                                CGraphFileDlg::kEnableSizing),
            CGraphFileDlg::kExplorer | CGraphFileDlg::kEnableHook | CGraphFileDlg::kHideReadOnly |
                CGraphFileDlg::kEnableSizing);
  // The outer rectangle is 801 x 601 and the dialog 301 x 200. Across, 500 remain and half of it
  // is 250, so left is 100 + 250 = 350. Down, 401 remain, half of it is 200 rounded down, so top
  // is 50 + 200 = 250.
  EXPECT_EQ(CGraphFileDlg::CentredTopLeft(CRect(100, 50, 901, 651), CSize(301, 200)), CPoint(350, 250));
}

TEST_F(GraphFileDlgTest, PickingFilesWithCtrlKeepsTheOrderTheyWerePickedIn) {
  const std::string folder = dir.path().string() + "/";
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) WritePicture(folder + name, 1, 1, {0, 0, 0, 255});
  auto file = Dialog(CGraphFileDlg::kModeImageList);
  // The selection text names the files as the list holds them.
  file->OnFileNameChange(CString((folder + "b.bmp").c_str()), "b.bmp");
  // Each report names the whole selection with the newest file first, behind the folder. The order
  // of picking can therefore not be read from one text; it has to be built up by comparing each
  // report with what is already known.
  file->OnFileNameChange(CString((folder + "\"c.bmp\" \"b.bmp\" ").c_str()), "b.bmp");
  file->OnFileNameChange(CString((folder + "\"a.bmp\" \"c.bmp\" \"b.bmp\" ").c_str()), "a.bmp");
  const std::vector<CString> expected = {CString((folder + "b.bmp").c_str()), CString((folder + "c.bmp").c_str()),
                                         CString((folder + "a.bmp").c_str())};
  EXPECT_EQ(file->GetSelectionOrder(), expected);
  // The files are passed in another order than they were picked in and are still accepted. The
  // empty list is accepted too, while one unknown name is enough for a refusal.
  EXPECT_TRUE(file->IsInSelectionOrder({expected[2], expected[0], expected[1]}));
  EXPECT_TRUE(file->IsInSelectionOrder({}));
  EXPECT_FALSE(file->IsInSelectionOrder({CString((folder + "d.bmp").c_str())}));
  // The tab shows the first name of the newest selection.
  EXPECT_STREQ(Page()->GetImageFile().GetString(), expected[2].GetString());
}

TEST(GraphFileSelection, QuotedNamesAndNamesWithABlankAreSplitAsTheListWritesThem) {
  qvtest::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  // The files are created for real because names without a file are dropped: "gone.png" disappears
  // from the middle of a quoted selection without disturbing its neighbours, and on its own it
  // leaves an empty result.
  for (const char* name : {"my lamp.png", "b.png", "c d.png"}) std::ofstream(folder + name) << "x";
  const CString f = folder.c_str();
  const struct {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"b.png", {"b.png"}},
      {"my lamp.png", {"my lamp.png"}},
      {"\"b.png\" \"my lamp.png\" ", {"b.png", "my lamp.png"}},
      {"\"c d.png\" \"gone.png\" \"b.png\" ", {"c d.png", "b.png"}},
      {"gone.png", {}},
  };
  // Quotes decide how the text is split. Without them the whole text is one name, so "my lamp.png"
  // stays together despite its blank; with them each quoted part is a name. The results are full
  // paths, the folder put in front.
  for (const auto& c : cases) {
    std::vector<CString> expected;
    for (const std::string& name : c.names) expected.push_back(f + name.c_str());
    EXPECT_EQ(CGraphFileDlg::ParseSelection(c.text, f), expected) << c.text;
  }
}

TEST_F(GraphicPageTest, APictureChosenForTheActiveStateIsDrawnInThatStateOnly) {
  ScriptedHost host;
  // The flag is set before the dialog loads the object, so that the dialog edits the active state
  // and the picture chosen below goes there.
  button->m_bShowsActive = 1;
  CButtonGraphicPage& tab = *Page();
  tab.SetHost(&host);
  dialog->LoadFromObject();
  tab.OnInitDialog();
  dialog->OnInitDialog();
  host.answer = CString(WritePicture(dir.file("green.png"), 30, 20, {0, 255, 0, 255}).c_str());
  tab.OnBrowse();
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  EXPECT_STREQ(button->GetActivePropState(-1)->GetImageName().GetString(), "green.png");
  EXPECT_TRUE(button->GetInactivePropState(-1)->GetImageName().IsEmpty());
  CRect place;
  button->GetActivePropState(-1)->GetImagePosition(place);
  EXPECT_EQ(PixelOf(*button, place.left + 2, place.top + 2), RGB(0, 255, 0));
  // The same point is sampled again with the flag turned back. It must no longer be green, which
  // shows that the inactive state is drawn without the picture; the empty name alone would not
  // prove that.
  button->m_bShowsActive = 0;
  EXPECT_NE(PixelOf(*button, place.left + 2, place.top + 2), RGB(0, 255, 0));
}

// ---- The dithering panel -----------------------------------------------------------------------

class DitherPanelTest : public ProjectTest {
 protected:
  // Opens the dialog on a button of the given panel, since the tests here choose the panel
  // themselves. A failed assertion leaves this helper but not the calling test, so the tests check
  // the dither pointer again before using it. It stays null when the page has no dithering panel
  // of this type.
  void Open(const char* panel) {
    ASSERT_NE(MakeProject(panel), nullptr);
    button = Add(20);
    ASSERT_NE(button, nullptr);
    dialog = CObjectKindPropDialog::Create(*button, "Button Properties", pnlGetPanelCode());
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
      if (auto* graphic = dynamic_cast<CButtonGraphicPage*>(dialog->GetSheet().GetPage(i))) tab = graphic;
    ASSERT_NE(tab, nullptr);
    dither = dynamic_cast<qv::objdialogs::CGraphDither*>(tab->GetDitherPanel());
    // The host has to be in place before the page is initialised and before Choose, whose Browse
    // takes its answer from it.
    tab->SetHost(&host);
    tab->OnInitDialog();
    dialog->OnInitDialog();
  }
  void TearDown() override {
    dialog.reset();
    ProjectTest::TearDown();
  }
  void Choose(const std::string& path) {
    host.answer = CString(path.c_str());
    tab->OnBrowse();
  }

  // Declared before the dialog, so it is destroyed after it; the page keeps a pointer to this host
  // for as long as the dialog lives.
  ScriptedHost host;
  CDrawObj* button = nullptr;
  std::unique_ptr<CObjectKindPropDialog> dialog;
  // This pointer and the next lead into the dialog's sheet and own nothing. They are invalid once
  // TearDown has reset the dialog.
  CButtonGraphicPage* tab = nullptr;
  qv::objdialogs::CGraphDither* dither = nullptr;
};

TEST_F(DitherPanelTest, SixteenBitsAndBackRestoresTheEightBitMethodChosenBefore) {
  Open("VELKOR");
  ASSERT_NE(dither, nullptr);
  EXPECT_NE(std::find(tab->GetTools().begin(), tab->GetTools().end(), CString("Dithering")), tab->GetTools().end());
  dither->OnEnable();
  EXPECT_TRUE(dither->IsEnabled());
  dither->OnSelchangeMethod(3);
  EXPECT_EQ(dither->GetMethod(), 3);
  // Switching to 16 bits overwrites the method with 7 and cuts the list to one entry, with the
  // list control disabled. The method chosen before, 3, must be remembered apart from the current
  // one, or the way back could not restore it.
  dither->SetBitsPerPixel(qv::objdialogs::CGraphDither::kBits16Id);
  EXPECT_EQ(dither->GetMethod(), 7);
  EXPECT_EQ(dither->GetMethodList(), std::vector<CString>{"Norvane"});
  EXPECT_FALSE(dither->GetControls().list);
  dither->SetBitsPerPixel(qv::objdialogs::CGraphDither::kBits8Id);
  EXPECT_EQ(dither->GetMethod(), 3);
  EXPECT_EQ(dither->GetMethodList().size(), 7u);
  EXPECT_EQ(dither->GetListSelection(), 3);
  // The state keeps the choice.
  CDrawObjPropState* state = qv::objdialogs::EditedState(*button);
  EXPECT_TRUE(state->IsDither());
  EXPECT_EQ(state->GetDitherStyle(), 3);
}

TEST_F(DitherPanelTest, ATrueColourPictureCanBeDitheredAPaletteOneCannot) {
  Open("VELKOR");
  ASSERT_NE(dither, nullptr);
  // The expectations below are meant for these panel codes, so the test stops here if the chosen
  // panel yields another one.
  ASSERT_TRUE(pnlGetPanelCode() == 3 || pnlGetPanelCode() == 4 || pnlGetPanelCode() == 8);
  // A BMP of true colour: the whole panel can be used, the radios too
  // once dithering is on.
  qv::image::Image colours(20, 20);
  // Every pixel gets a colour of its own, 20 x 20 = 400 in all, more than a palette of 256 could
  // hold. The largest component is 19 * 12 = 228, so the casts to a byte lose nothing.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      colours.SetPixel(x, y, {static_cast<std::uint8_t>(x * 12), static_cast<std::uint8_t>(y * 12), 77, 255});
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::image::EncodeBmp(colours, bytes));
  std::ofstream(dir.file("wide.bmp"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Choose(dir.file("wide.bmp"));
  // A count of 0 stands for a picture without a palette, not for one without colours. The palette
  // picture further down gives its real number.
  EXPECT_EQ(tab->GetColourCount(), 0);
  // On a panel with 16-bit graphics dithering waits for "16 Bits", and the
  // picture is previewed at 16 bits meanwhile.
  ASSERT_TRUE(pnlIsSupport16BitsGraphic());
  EXPECT_FALSE(dither->GetControls().enableBox);
  EXPECT_EQ(tab->GetImageResource()->GetBitsPerPixel(), 16);
  // Turning on 16 bits is what frees the dithering box; the radios and the list follow after
  // OnEnable. The order of the two calls is therefore fixed on a panel like this.
  tab->On16Bits();
  EXPECT_TRUE(dither->IsApplicable());
  EXPECT_TRUE(dither->GetControls().enableBox);
  dither->OnEnable();
  EXPECT_TRUE(dither->GetControls().radios);
  EXPECT_TRUE(dither->GetControls().list);
  // The preview is the dithered picture of 8 bits.
  ASSERT_NE(tab->GetImageResource(), nullptr);
  EXPECT_EQ(tab->GetImageResource()->GetBitsPerPixel(), 8);

  // A palette picture: dithering does not apply and the panel is locked.
  qv::image::Image palette;
  // Two pixels use entries 0 and 2 of a palette of three. The count expected below is 3, so it is
  // the size of the palette that counts and not the two colours in use.
  palette.SetPaletteImage(2, 1, 8, {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}}, {0, 2});
  ASSERT_TRUE(qv::image::EncodeBmp(palette, bytes));
  std::ofstream(dir.file("few.bmp"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Choose(dir.file("few.bmp"));
  EXPECT_EQ(tab->GetColourCount(), 3);
  // Dithering was switched on for the picture before, yet the new one locks the box, the radios
  // and the list. Whether dithering applies is decided anew for each picture.
  EXPECT_FALSE(dither->IsApplicable());
  EXPECT_FALSE(dither->GetControls().enableBox);
  EXPECT_FALSE(dither->GetControls().radios);
  EXPECT_FALSE(dither->GetControls().list);
}

// ---- A theme's style ------------------------------------------------------------------------------

namespace {

// The button stands for a theme's style, edited in theme-edit mode: the
// page works on the theme's graphics.
class ThemeGraphicPageTest : public GraphicPageTest {
 protected:
  // The base fixture has already opened a dialog on the plain button. The button is marked as a
  // theme object first and the dialog is then created again, so the one under test is made for a
  // theme's style.
  void SetUp() override {
    GraphicPageTest::SetUp();
    qv::themes::SetThemeObject(*button, TRUE);
    std::filesystem::create_directories(dir.file("theme"));
    held = WritePicture(dir.file("theme/held.png"), 4, 4, {200, 80, 40, 255});
    ASSERT_NE(theme.AddGraphic(CString(held.c_str()), nullptr, nullptr), nullptr);
    // The dialog edits the theme's style.
    dialog = CObjectKindPropDialog::Create(*button, "Theme Button Properties", pnlGetPanelCode());
    // The theme has to be known before the page is loaded and initialised, because the tool list
    // and the names in the resources panel depend on it. Page() finds the page of the new dialog
    // here.
    dialog->SetEditedTheme(&theme);
    Page()->SetHost(&host);
    dialog->LoadFromObject();
    Page()->OnInitDialog();
  }
  // The theme and the host are members of this class and are destroyed before the base class's
  // dialog, which refers to both. Resetting the dialog here keeps that order from mattering; the
  // base resetting it again does nothing.
  void TearDown() override {
    dialog.reset();
    GraphicPageTest::TearDown();
  }
  // Asks the theme itself and not the page, so a test can tell a changed theme from a changed
  // preview. -1 means that the theme gives no image of that name, which no real width can equal.
  int ThemeWidthOf(const char* name) const {
    std::unique_ptr<CImageResource> image = theme.FindGraphicImage(name, FALSE, 0, 0, 0, TRUE);
    return image ? image->GetWidth() : -1;
  }

  CTheme theme;
  std::string held;
  ScriptedHost host;
};

}  // namespace

TEST_F(ThemeGraphicPageTest, TheResourcesPanelOffersTheThemesGraphicsUnderTheThemesTitle) {
  CButtonGraphicPage& tab = *Page();
  const std::vector<CString>& tools = tab.GetTools();
  EXPECT_NE(std::find(tools.begin(), tools.end(), CString("Theme Graphic Resources")), tools.end());
  EXPECT_EQ(std::find(tools.begin(), tools.end(), CString("Project Graphic Resources")), tools.end());
  qv::objdialogs::CGraphPrjRes* resources = tab.GetResourcesPanel();
  ASSERT_NE(resources, nullptr);
  EXPECT_STREQ(resources->GetGroupCaption().GetString(), "Theme Graphic Resources");
  ASSERT_EQ(resources->GetNames().size(), 1u);
  EXPECT_STREQ(resources->GetNames()[0].GetString(), "held.png");
  // Chosen there, the theme's picture is shown, and the theme counts the
  // style's use of it (once, however often it is chosen).
  const int uses = theme.FindGraphic("held.png")->GetTotalUseCount();
  resources->OnSelchangeResourceCombo(0);
  ASSERT_NE(tab.GetImageResource(), nullptr);
  EXPECT_EQ(tab.GetImageResource()->GetWidth(), 4);
  EXPECT_STREQ(qv::objdialogs::EditedState(*button)->GetImageName().GetString(), "held.png");
  EXPECT_EQ(theme.FindGraphic("held.png")->GetTotalUseCount(), uses + 1);
  resources->OnSelchangeResourceCombo(0);
  EXPECT_EQ(theme.FindGraphic("held.png")->GetTotalUseCount(), uses + 1);
  // Cleared with OK: the use is given back, the graphic stays for the
  // others.
  tab.OnClear();
  ASSERT_TRUE(dialog->OnOK());
  ASSERT_NE(theme.FindGraphic("held.png"), nullptr);
  EXPECT_EQ(theme.FindGraphic("held.png")->GetTotalUseCount(), uses);
  // Out of theme-edit mode the project's pictures are listed again.
  dialog->SetEditedTheme(nullptr);
  resources->FillList();
  EXPECT_TRUE(resources->GetNames().empty());
}

TEST_F(ThemeGraphicPageTest, AFileBrowsedForJoinsTheThemeAndTheGraphicsTheStyleGaveUpLeaveItOnOk) {
  CButtonGraphicPage& tab = *Page();
  const std::string first = WritePicture(dir.file("slate.png"), 6, 3, {60, 80, 160, 255});
  host.answer = CString(first.c_str());
  tab.OnBrowse();
  // Unlike a project's picture, which waits for OK, the browsed file is in the theme straight
  // after Browse. That is why the graphics given up on the way have to be removed when OK is
  // pressed.
  ASSERT_NE(theme.FindGraphic("slate.png"), nullptr);
  EXPECT_EQ(ThemeWidthOf("slate.png"), 6);
  CDrawObjPropState* state = qv::objdialogs::EditedState(*button);
  EXPECT_STREQ(state->GetImageName().GetString(), "slate.png");
  // Another file: the style gives the first one up.
  const std::string second = WritePicture(dir.file("moss.png"), 5, 5, {40, 160, 60, 255});
  host.answer = CString(second.c_str());
  tab.OnBrowse();
  EXPECT_EQ(ThemeWidthOf("moss.png"), 5);
  EXPECT_STREQ(state->GetImageName().GetString(), "moss.png");
  // Clear gives up that one too.
  tab.OnClear();
  EXPECT_TRUE(state->GetImageName().IsEmpty());
  // Until OK the theme keeps both (Cancel would give the style its
  // picture back).
  EXPECT_NE(theme.FindGraphic("slate.png"), nullptr);
  EXPECT_NE(theme.FindGraphic("moss.png"), nullptr);
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  EXPECT_EQ(theme.FindGraphic("slate.png"), nullptr);
  EXPECT_EQ(theme.FindGraphic("moss.png"), nullptr);
  // The style never used held.png, so the clean-up on OK must pass it by. It may remove what this
  // style gave up, not every graphic without a use.
  EXPECT_NE(theme.FindGraphic("held.png"), nullptr);
  // The project's resources stay as they were.
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "slate.png"), nullptr);
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "moss.png"), nullptr);
}

TEST_F(ThemeGraphicPageTest, AFileOfAThemeGraphicsNameReplacesItOnlyWhenTheUserAgrees) {
  CButtonGraphicPage& tab = *Page();
  std::filesystem::create_directories(dir.file("other"));
  // The name equals that of the theme's graphic but the picture is 9 x 2 and not 4 x 4, so the
  // widths 9 and 4 tell which one survived.
  const std::string same = WritePicture(dir.file("other/held.png"), 9, 2, {0, 0, 0, 255});
  host.answer = CString(same.c_str());
  messages.clear();
  tab.OnBrowse();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "The selected graphic held.png  is different in theme. \nDo you want to replace the graphic in theme? "
            "This action cannot be undone.\n");
  // No (the quiet answer): the theme's picture stays and is shown.
  ASSERT_NE(tab.GetImageResource(), nullptr);
  EXPECT_EQ(tab.GetImageResource()->GetWidth(), 4);
  EXPECT_EQ(ThemeWidthOf("held.png"), 4);
  // Yes: the theme's graphic takes the file's picture.
  {
    YesToQuestions yes;
    tab.OnBrowse();
  }
  EXPECT_EQ(tab.GetImageResource()->GetWidth(), 9);
  EXPECT_EQ(ThemeWidthOf("held.png"), 9);
  EXPECT_STREQ(qv::objdialogs::EditedState(*button)->GetImageName().GetString(), "held.png");
  // The same picture again asks nothing.
  messages.clear();
  // The theme now holds the very picture of this file, so there is no difference left to ask
  // about. The question thus depends on the content and not on the name alone.
  tab.OnBrowse();
  EXPECT_TRUE(messages.empty());
}

// The palette's colours go to the edited state's picture container and,
// through it, to the picture the container is bound to (which the page
// view draws), each colour and flag to its own place.
TEST_F(GraphicPageTest, ThePalettesColoursReachTheContainerAndThePictureItIsBoundTo) {
  ScriptedHost host;
  CButtonGraphicPage& tab = *Page();
  tab.SetHost(&host);
  dialog->LoadFromObject();
  tab.OnInitDialog();
  dialog->OnInitDialog();
  host.answer = CString(WritePicture(dir.file("lamp.png"), 4, 4, {0, 255, 0, 255}).c_str());
  tab.OnBrowse();
  qv::objdialogs::CGraphPalette* palette = tab.GetPalettePanel();
  ASSERT_NE(palette, nullptr);
  // The two colours and the two flags all differ, so a value that lands in its neighbour's place
  // fails the comparison below and cannot pass by coincidence.
  palette->SetFore(RGB(10, 20, 30), 0x41);
  palette->SetBack(RGB(40, 50, 60), 0x12);
  qv::objdialogs::StoreGraphicPage(tab, *button);
  CDrawObjPropState* state = qv::objdialogs::EditedState(*button);
  ASSERT_NE(state, nullptr);
  CResContainer* container = state->GetImageContainer();
  ASSERT_NE(container, nullptr);
  auto* picture = dynamic_cast<CResourceItem*>(container->GetResourceItem());
  ASSERT_NE(picture, nullptr);
  // The table copies the values when it is built, so it has to come after StoreGraphicPage.
  // Colours and flags have different widths and are both held as unsigned, which lets one loop
  // compare all four places in the container and in the picture.
  const struct {
    const char* what;
    unsigned container, picture, expected;
  } kPlaces[] = {
      {"fore colour", container->m_crFore, picture->m_crFore, RGB(10, 20, 30)},
      {"fore flag", container->m_wForeFlag, picture->m_wForeFlag, 0x41},
      {"back colour", container->m_crBack, picture->m_crBack, RGB(40, 50, 60)},
      {"back flag", container->m_wBackFlag, picture->m_wBackFlag, 0x12},
  };
  for (const auto& p : kPlaces) {
    EXPECT_EQ(p.container, p.expected) << "the container's " << p.what;
    EXPECT_EQ(p.picture, p.expected) << "the bound picture's " << p.what;
  }
  EXPECT_EQ(container->GetResourceName(), "lamp.png");
}
