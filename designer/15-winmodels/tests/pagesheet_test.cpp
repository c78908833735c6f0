// The "Page Properties" sheet without its windows: the pages each page kind
// gets on each panel, the caption and help topic by kind, the size checks
// of OK, and the models of the display, effect, image, popup window,
// header/footer and compile pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/pageprops.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvui/msgbox.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/pagesheet.h"
#include "qvwinmodels/projectpages.h"
#include "panelproject_fixture.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows;
using Sheet = qv::document::PagePropertySheet;

// Joins the captions in the order given, so comparing the result checks the order of the sheet's
// pages as well as which ones are there.
std::string Names(const std::vector<PageSheetPage>& pages) {
  std::string text;
  for (PageSheetPage page : pages)
    text += std::string(text.empty() ? "" : ", ") + PageSheetPageCaption(page).GetString();
  return text;
}

// ---- Caption, help, size checks (no project needed) -----------------------------------------

TEST(PageSheetCaption, FollowsThePageKind) {
  // Flags a row does not name are false. The popup flag stays set on the system bar and docking
  // rows, which shows that the more special kind decides the caption: a popup that is also a
  // system bar is not called a popup window.
  struct Case {
    PageKind kind;
    const char* caption;
  } cases[] = {
      {{}, "Page Properties"},
      {{.subpage = true}, "Page Properties"},
      {{.subpage = true, .popup = true}, "Popup Window Properties"},
      {{.subpage = true, .popup = true, .systemBar = true}, "System Bar Window Properties"},
      {{.subpage = true, .popup = true, .docking = true}, "Docking Station Window Properties"},
      {{.subpage = true, .windowLayout = true}, "Window layout Properties"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(PageSheetCaption(c.kind, "Page Properties").GetString()), c.caption);
}

TEST(PageSheetHelp, TakesTheLibrarysTopicElseThePanelCodes) {
  const PageKind page{}, subpage{.subpage = true}, popup{.subpage = true, .popup = true},
      bar{.subpage = true, .popup = true, .systemBar = true};
  // A topic id from the library that is not 0 wins over the panel code, and the last row shows
  // that -1 counts as given too. With ids of 0 the code picks the topic, and the page kind still
  // matters: code 1 gives 1653 for a page and 4022 for a popup.
  struct Case {
    PageKind kind;
    PageHelpIds ids;
    int code;
    int topic;
  } cases[] = {
      {page, {77, 88, 99}, 1, 77}, {popup, {77, 88, 99}, 1, 88}, {bar, {77, 88, 99}, 1, 99}, {page, {}, 1, 1653},
      {page, {}, 3, 1660},         {page, {}, 4, 2006},          {page, {}, 7, 1657},        {popup, {}, 1, 4022},
      {bar, {}, 3, 2026},          {page, {}, 9, 4003},          {subpage, {}, 10, 4004},    {popup, {}, 13, 4004},
      {page, {-1, 0, 0}, 1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PageSheetHelpTopic(c.kind, c.ids, c.code), c.topic) << c.code << " " << c.ids.page;
}

TEST(PageSheetSizeChecks, RefuseWhatBreaksThePanelsLimits) {
  const PageKind page{}, popup{.subpage = true, .popup = true}, layout{.subpage = true, .windowLayout = true};
  // Zero and negative sizes are refused with the same text as sizes above the panel's. A window
  // layout is exempt, as 5000 x 0 passes. For the area limit, 400 x 330 = 132000 exceeds 128000
  // and is refused, while 400 x 300 = 120000 passes. The last three rows each change one
  // condition, the divisor, the flag or the page kind, and the limit no longer applies.
  struct Case {
    PageSizeCheck check;
    const char* message;  // null: passes
  } cases[] = {
      {{page, 800, 480, 800, 480}, nullptr},
      {{page, 0, 480, 800, 480}, "The page width 0 can not be bigger than panel width(800)."},
      {{page, 801, 480, 800, 480}, "The page width 801 can not be bigger than panel width(800)."},
      {{page, 800, -3, 800, 480}, "The page height -3 can not be bigger than panel height(480)."},
      {{page, 800, 481, 800, 480}, "The page height 481 can not be bigger than panel height(480)."},
      {{layout, 5000, 0, 800, 480}, nullptr},
      // The area limit: 800 x 480 / 3 = 128000, named with the divisor 2.
      {{popup, 400, 330, 800, 480, 3, true},
       "The size is over max size. The max size for Popup Window is (Project Widht * Project Heigh) / 2 = 128000."},
      {{popup, 400, 300, 800, 480, 3, true}, nullptr},
      {{popup, 400, 330, 800, 480, 1, true}, nullptr},
      {{popup, 400, 330, 800, 480, 3, false}, nullptr},
      {{page, 400, 330, 800, 480, 3, true}, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<CString> refused = CheckPageSheetSize(c.check);
    if (!c.message) {
      // The streamed text is evaluated only when the expectation fails, that is when `refused`
      // holds a value, so dereferencing it here never touches an empty optional.
      EXPECT_FALSE(refused) << c.check.width << "x" << c.check.height << ": " << refused->GetString();
    } else {
      // This must be an ASSERT: the next line dereferences the optional and may not run when it is
      // empty.
      ASSERT_TRUE(refused) << c.message;
      EXPECT_EQ(std::string(refused->GetString()), c.message);
    }
  }
}

// ---- The built-in effect table --------------------------------------------------------------

TEST(PageEffects, TheBuiltInNamesAndCodesMatchTheirMovements) {
  // A movement has one code and two names, one for appearing and one for leaving, which point in
  // opposite senses: code 3 comes "From Left" and goes "To Right". Codes outside the table, here
  // 21 and -1, have empty names.
  struct Case {
    int code;
    const char* activation;
    const char* inactivation;
  } cases[] = {
      {0, "[None]", "[None]"},
      {1, "Dissolve", "Dissolve"},
      {2, "Emerge", "Emerge"},
      {3, "Fly From Left", "Fly To Right"},
      {5, "Fly From Right", "Fly To Left"},
      {10, "Fly From BottomRight", "Fly To TopLeft"},
      {11, "Roll From Left", "Roll To Right"},
      {18, "Roll From BottomRight", "Roll To TopLeft"},
      {19, "Collapse Inward", "Collapse Inward"},
      {20, "Expand Outward", "Expand Outward"},
      {21, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(BuiltInEffectName(c.code, true).GetString()), c.activation) << c.code;
    EXPECT_EQ(std::string(BuiltInEffectName(c.code, false).GetString()), c.inactivation) << c.code;
    // The lookup by name is not told the direction, so the names of both directions have to lead
    // back to the same code. Rows with empty names are left out, as there is no name to look up.
    if (*c.activation) {
      EXPECT_EQ(BuiltInEffectCode(c.activation), c.code);
    }
    if (*c.inactivation) {
      EXPECT_EQ(BuiltInEffectCode(c.inactivation), c.code);
    }
  }
  EXPECT_EQ(BuiltInEffectCode("Fly Sideways"), -1);
  // The lists hold fewer effects than the table, and their order is neither that of the codes nor
  // the same in both directions: index 1 is "Emerge" for activation and "Dissolve" for
  // inactivation. A list index must therefore be turned into a code through the name.
  EXPECT_EQ(BuiltInEffectList(true).size(), 10u);
  EXPECT_EQ(std::string(BuiltInEffectList(true)[1].GetString()), "Emerge");
  EXPECT_EQ(std::string(BuiltInEffectList(false)[1].GetString()), "Dissolve");
  EXPECT_EQ(std::string(BuiltInEffectList(false)[2].GetString()), "Fly To Left");
  // Every listed name has its code.
  for (bool activation : {true, false})
    for (const CString& name : BuiltInEffectList(activation)) EXPECT_GE(BuiltInEffectCode(name), 0) << name.GetString();
}

TEST(PageImageFiles, TheFilterIndexFollowsTheLastThreeLetters) {
  // Case does not matter, and just the last three characters are compared. "photo.jpeg" ends in
  // "peg", which matches no type and gives 7, the same index as for an empty name or one shorter
  // than three characters.
  struct Case {
    const char* name;
    int index;
  } cases[] = {{"a.bmp", 1},    {"A.PCX", 2},      {"x.Dib", 3}, {"photo.jpg", 4}, {"logo.png", 5},
               {"anim.gif", 6}, {"photo.jpeg", 7}, {"", 7},      {"ab", 7}};
  for (const Case& c : cases) EXPECT_EQ(CPageImageModel::FilterIndexForFile(c.name), c.index) << c.name;
  // Style 7 has a list of its own with a single method. The other styles tried here, 0 and 2, have
  // the longer list, in which the style is the index.
  EXPECT_EQ(CPageImageModel::DitherTypes(7), std::vector<CString>{"Norvane"});
  EXPECT_EQ(CPageImageModel::DitherTypes(2).size(), 7u);
  EXPECT_EQ(std::string(CPageImageModel::DitherTypes(0)[4].GetString()), "Stevenson Arce");
}

// ---- With a project ---------------------------------------------------------------------------

class PageSheetTest : public winmodelstest::PanelProjectTest {
 protected:
  // After this, message boxes are recorded in `boxes` and answered with `answer`, so the tests run
  // without a window and can choose the reply.
  void SetUp() override {
    PanelProjectTest::SetUp();
    TakeMessageBoxes();
  }
  void TearDown() override { PanelProjectTest::TearDown(); }
  enum Kind { kPage, kSubpage, kPopup, kSystemBar, kDocking, kLayout };
  // Makes a page of the given kind by writing the page data fields that the sheet reads its kind
  // from. Everything but kPage is created as a subpage. Popup, system bar and docking share the
  // popup flag in m_popup[0], and the latter two add a mark of their own; a window layout has only
  // its kind number, 5, and no popup flag.
  CPrjItem* Item(CPrjDoc& project, Kind kind, const char* name) {
    CPrjItem* item = project.CreatePageItem(name, kind != kPage);
    CPageData& data = *item->GetPageData();
    if (kind == kPopup || kind == kSystemBar || kind == kDocking) data.m_popup[0] = 1;
    if (kind == kSystemBar) data.m_bSystemBar = 1;
    if (kind == kDocking) data.m_nKind = 4;
    if (kind == kLayout) data.m_nKind = 5;
    return item;
  }
  // The program's device database with panels of the test's own added.
  void OpenDatabaseWith(const std::string& panels) {
    // Works on a copy in the test's folder, so the shared device file is not changed. The copy
    // overwrites an earlier one, so a second call starts again from the plain file and does not
    // pile up panels.
    const std::string folder = File("devices");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(QV_SOURCE_ROOT "/data/devices/devices.txt", folder + "/devices.txt",
                               std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary that is closed at the end of this statement, so the added panels
    // are on disk before the database is opened below.
    std::ofstream(folder + "/devices.txt", std::ios::app) << panels;
    qvpanelcaps::ResetLibrary();
    // In a helper an ASSERT leaves only the helper, so a test that calls it goes on after a
    // failure here.
    ASSERT_EQ(pnlOpenNewDatabase(folder.c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
  }
  // The sheet the page's properties command hands over.
  Sheet SheetOf(CPrjItem& item) {
    Sheet seen;
    // The hook copies the sheet and answers Cancel, so looking at a sheet does not change the
    // page. It stays installed and refers to the local `seen`, so a test that opens the properties
    // itself afterwards must install its own hook first.
    shell->GetProjectContext().pagePropertySheet = [&seen](Sheet& sheet) {
      seen = sheet;
      return IDCANCEL;
    };
    item.ShowPropertiesDialog();
    return seen;
  }
};

TEST_F(PageSheetTest, EachPageKindGetsItsPagesOnEachPanel) {
  // The rows pair a panel with a page kind, since both decide. A popup window gets neither Compile
  // nor Join but Design and Effect; a system bar also lacks Effect. Hard Keys and Title depend on
  // the panel and appear here for ordinary pages alone.
  struct Case {
    const char* panel;
    Kind kind;
    const char* pages;
  } cases[] = {
      {"QV-3500", kPage, "Display, Join, Image, Compile, Description"},
      {"QV-3500", kSubpage, "Display, Image, Compile, Attribute, Description"},
      {"VELKOR", kPage, "Display, Join, Image, Compile, Description"},
      {"VELKOR", kSubpage, "Display, Image, Compile, Description"},
      {"VELKOR", kPopup, "Display, Image, Description, Design, Effect"},
      {"VELKOR", kSystemBar, "Display, Image, Description, Design"},
      {"VELKOR", kDocking, "Display, Image, Description, Design, Effect"},
      {"VELKOR", kLayout, "Display, Compile, Description"},
      {"QLT-6000", kPage, "Display, Title, Join, Image, Compile, Description, Hard Keys"},
      {"QLT-6000", kSubpage, "Display, Image, Compile, Description"},
      {"HMDX-12", kPage, "Display, Join, Image, Compile, Description"},
      {"OPLU", kPage, "Display, Join, Image, Compile, Description, Hard Keys"},
      {"FENNIK-PHONE", kPage, "Display, Join, Image, Compile, Description, Page Flip Effect"},
      {"FENNIK-PHONE", kSubpage, "Display, Image, Compile, Description"},
      {"FENNIK-PHONE-108", kPage, "Display, Join, Image, Compile, Description"},
  };
  int n = 0;
  for (const Case& c : cases) {
    CPrjDoc& project = Project(c.panel);
    CString name;
    name.Format("P%d", ++n);
    CPrjItem* item = Item(project, c.kind, name);
    // The sheet comes through the page's own properties command, so the row checks how the command
    // fills the sheet as well as the choice of pages.
    EXPECT_EQ(Names(PageSheetPages(SheetOf(*item))), c.pages) << c.panel << " kind " << c.kind;
  }
}

TEST_F(PageSheetTest, OkTakesThePagesValuesBackAndCancelPutsTheLiveChangesBack) {
  CPrjDoc& project = Project("VELKOR");
  CPrjItem* popup = Item(project, kPopup, "Pop");
  CPageData& data = *popup->GetPageData();
  data.m_nGridX = data.m_nGridY = 8;
  const COLORREF colourBefore = data.m_crBack;
  // Cancel: the grid and colour the display page showed at once go back.
  shell->GetProjectContext().pagePropertySheet = [&](Sheet& sheet) {
    // The display model is given the page as well as the sheet and writes grid and colour to the
    // page at once. That is why Cancel has something to undo: the grid goes from 8 to 12 while the
    // sheet is open, and must be 8 again afterwards.
    CPageDisplayModel display(sheet, popup);
    EXPECT_EQ(std::string(display.OnGridText(true, "12").GetString()), "12");
    EXPECT_EQ(data.m_nGridX, 12);
    display.OnBackgroundColour(0x123456, 0);
    EXPECT_EQ(data.m_crBack, 0x123456u);
    // Guards the check after Cancel: if the page had started with this very colour, finding it
    // unchanged would prove nothing.
    EXPECT_NE(colourBefore, 0x123456u);
    return IDCANCEL;
  };
  EXPECT_EQ(popup->ShowPropertiesDialog(), 0);
  EXPECT_EQ(data.m_nGridX, 8);
  EXPECT_EQ(data.m_crBack, colourBefore);
  // OK: the popup's joins, position, effects and translucency are kept.
  shell->GetProjectContext().pagePropertySheet = [&](Sheet& sheet) {
    CPagePopupModel window(sheet, popup);
    // Type 2 is the one whose join OnAnalogJoin sets, and its edit field 2 is then disabled while
    // field 0 stays enabled. Changing to type 0 shows join 0, but 31 is remembered and shown again
    // on the way back. The type has to end at 2, because OK stores the join in m_popup[5] from
    // this state.
    window.OnJoinTypeChange(2);
    window.OnAnalogJoin(31);
    EXPECT_FALSE(window.EditEnabled(2));
    EXPECT_TRUE(window.EditEnabled(0));
    window.OnJoinTypeChange(0);
    EXPECT_EQ(window.ShownJoin(), 0);
    window.OnJoinTypeChange(2);
    EXPECT_EQ(window.ShownJoin(), 31);
    window.OnPositionText(true, "40");
    window.OnPositionText(false, "50");
    window.OnShowHideJoin(12);
    // The effects are picked by position, not by name, so the test does not depend on what the
    // panel calls them. Entry 1 is used because the checks below need a code other than 0.
    CPageEffectModel effect(sheet, true);
    effect.OnEffectChange(true, effect.Names(true)[1]);
    effect.OnEffectChange(false, effect.Names(false)[1]);
    sheet.translucency = 40;
    return IDOK;
  };
  EXPECT_EQ(popup->ShowPropertiesDialog(), 1);
  EXPECT_EQ(data.m_popup[5], 31);
  EXPECT_EQ(data.m_popup[1], 40);
  EXPECT_EQ(data.m_popup[2], 50);
  // The show/hide join of the popup is kept as the page's own join, not in the m_popup array with
  // the position.
  EXPECT_EQ(data.GetJoin().GetNumber(), 12);
  EXPECT_NE(data.m_nInitialEffect, 0);
  EXPECT_NE(data.m_nFinalEffect, 0);
  EXPECT_EQ(data.m_nTranslucency, 40);
}

TEST_F(PageSheetTest, TheDisplayPageChecksSizesAndGridSpacings) {
  CPrjDoc& project = Project("VELKOR");
  project.GetPrjData()->m_nPageWidth = 1024;
  project.GetPrjData()->m_nPageHeight = 600;
  CPrjItem* subpage = Item(project, kSubpage, "Sub");
  Sheet sheet;
  sheet.gridX = sheet.gridY = "8";
  CPageDisplayModel display(sheet, subpage);
  // The project's page is 1024 x 600. 2000 is above the width, so it becomes 1024. A height of 0
  // becomes 1, and 300 is taken as typed. Only the first two produce a box, which is why two texts
  // are expected.
  EXPECT_EQ(display.OnWidthText("2000"), 1024);
  EXPECT_EQ(sheet.width, 1024);
  EXPECT_EQ(display.OnHeightText("0"), 1);
  EXPECT_EQ(display.OnHeightText("300"), 300);
  EXPECT_EQ(
      boxes,
      (std::vector<std::string>{
          "Sub page width can not be bigger than panel width.\nSub page width has been set to page width for you.",
          "Incorrect height value has been entered.\nminimum width value has been set for you."}));
  // The rows run in order on one model, and a refused text gives back what the row before left. 40
  // is above the limit and gives the opening 8; 2 is the smallest spacing taken, so 1 gives 2; 32
  // is the largest, and "abc" and the empty text give 32 again. The final 12 is what the page must
  // hold.
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"40", "8"}, {"2", "2"}, {"1", "2"}, {"32", "32"}, {"abc", "32"}, {"", "32"}, {"12", "12"}};
  for (const Case& c : cases) EXPECT_EQ(std::string(display.OnGridText(true, c.typed).GetString()), c.shown) << c.typed;
  EXPECT_EQ(subpage->GetPageData()->m_nGridX, 12);
  // A spacing that is none of the entries comes first in the box.
  sheet.gridY = "10";
  EXPECT_EQ(display.GridEntries(false), (std::vector<CString>{"10", "4", "8", "12", "24", "32"}));
  // The horizontal spacing is 12 by now, which is already one of the five entries, so nothing is
  // added in front.
  EXPECT_EQ(display.GridEntries(true).size(), 5u);
}

TEST_F(PageSheetTest, TheCompilePageRefusesToDropPagesOthersNeed) {
  CPrjDoc& project = Project("VELKOR");
  CPrjItem* first = Item(project, kPage, "Main");
  CPrjItem* grouped = Item(project, kPage, "Grouped");
  CPrjItem* plain = Item(project, kPage, "Plain");
  project.SetFirstPage("Main", FALSE);
  grouped->GetPageData()->m_strPageGroupName = "Group1";
  // The option is written to the ini file before the click and decides whether the rules apply:
  // "True" and "true" both switch them on, and with "False" even the first page may be dropped
  // without a word. A page that is neither first nor grouped is dropped in either case.
  struct Case {
    CPrjItem* page;
    const char* option;
    bool compiled;  // after the click
    const char* message;
  } cases[] = {
      {first, "True", true, "Must compile first page."},
      {grouped, "true", true, "The Page(s) currently referenced in Page Groups\nand must be compiled"},
      {plain, "True", false, nullptr},
      {first, "False", false, nullptr},
  };
  for (const Case& c : cases) {
    boxes.clear();
    qv::WriteProfileText(GetQuorvelApp().GetIniFilePath(), "Compile", "CompileOption", c.option);
    Sheet sheet;
    // The sheet starts as compiled, so the click asks to switch compiling off. A refusal shows as
    // a result of true with its message.
    sheet.compile = 1;
    CPageCompileModel compile(sheet, c.page);
    EXPECT_EQ(compile.OnCompileThisPage(), c.compiled) << c.page->GetPageName().GetString() << " " << c.option;
    EXPECT_EQ(boxes.empty() ? std::string() : boxes.front(), c.message ? c.message : "");
  }
  // Switching back on never asks.
  Sheet sheet;
  sheet.compile = 0;
  CPageCompileModel compile(sheet, first);
  EXPECT_TRUE(compile.OnCompileThisPage());
}

TEST_F(PageSheetTest, APageFlipToThePageAsksAndNoKeepsItCompiled) {
  CPrjDoc& project = Project("VELKOR");
  Item(project, kPage, "Main");
  CPrjItem* target = Item(project, kPage, "Target");
  // The target must be neither the first page nor in a page group, otherwise one of the outright
  // refusals would answer before the question about page flips is reached.
  project.SetFirstPage("Main", FALSE);
  qv::WriteProfileText(GetQuorvelApp().GetIniFilePath(), "Compile", "CompileOption", "True");
  CPrjItem* main = project.FindPageByName("Main");
  CQWNObjectFactory factory;
  auto* button = dynamic_cast<CPanelPushButton*>(factory.NewObject(20, TRUE, 0, 0, 40, 40));
  ASSERT_NE(button, nullptr);
  button->m_strPageFlip = "Target";
  ASSERT_EQ(main->AddObject(button), 1);
  button->SetPageItem(main);
  // Checks the premise: unless the document counts the button's flip to "Target", no question
  // would be asked, and a failure further down would be hard to trace.
  ASSERT_GT(project.CountPageFlipsTo("Target"), 0);
  for (int reply : {IDNO, IDYES}) {
    boxes.clear();
    answer = reply;
    // Each reply gets a fresh sheet, so the Yes run starts from a compiled page and not from what
    // the No run left.
    Sheet sheet;
    CPageCompileModel compile(sheet, target);
    EXPECT_EQ(compile.OnCompileThisPage(), reply == IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0],
        "The page 'Target' is currently referenced as a page flip.\nTurning off compilation may break page flips.\n\n"
        "Do you wish to do it anyway?");
  }
}

TEST_F(PageSheetTest, TheImagePageDithersAndSwitchesToSixteenBits) {
  CPrjDoc& project = Project("QV-3500");
  CPrjItem* page = Item(project, kPage, "Main");
  Sheet sheet;
  sheet.ditherStyle = 2;
  // No file services are passed, because nothing in this test browses or asks whether a file
  // exists.
  CPageImageModel image(sheet, page, {});
  image.OnEnableDithering(true);
  EXPECT_EQ(page->GetPageData()->GetResContainer().m_bDither, 1);
  image.OnDitherTypeChange(4);
  EXPECT_EQ(sheet.ditherStyle, 4);
  // Going to 16 bits forces style 7, whose list has one entry and is disabled. The model remembers
  // the style chosen before, 4, and brings it back at 8 bits; the opening style 2 is no longer in
  // play by then.
  image.OnBitsPerPixel(16);
  EXPECT_EQ(sheet.ditherStyle, 7);
  EXPECT_EQ(image.DitherTypes(), std::vector<CString>{"Norvane"});
  EXPECT_FALSE(image.TypeListEnabled());
  // Back to 8 brings the published method that was chosen before.
  image.OnBitsPerPixel(8);
  EXPECT_EQ(sheet.ditherStyle, 4);
  EXPECT_EQ(image.DitherSelection(), 4);
  // The selection and the stored value differ by one: picking 1 stores 2 in the page's graphics
  // mode.
  image.OnGraphicMode(1);
  EXPECT_EQ(page->GetPageData()->GetResContainer().m_nGraphicsMode, 2);
  // A serial join path shows the placeholder and switches dithering off;
  // removing it removes the placeholder again.
  image.OnSerialJoinPath(7);
  EXPECT_EQ(std::string(sheet.imageName.GetString()), CPageImageModel::kPlaceholder);
  EXPECT_EQ(sheet.dither, 0);
  EXPECT_FALSE(image.EnableDitheringEnabled());
  EXPECT_FALSE(image.DefaultPathEnabled());
  image.OnSerialJoinPath(0);
  EXPECT_TRUE(sheet.imageName.IsEmpty());
  EXPECT_TRUE(image.DefaultPathEnabled());
}

TEST_F(PageSheetTest, BrowsingImportsThePictureAndRemembersTheFolderAndType) {
  CPrjDoc& project = Project("VELKOR");
  CPrjItem* page = Item(project, kPage, "Main");
  const CString picture(QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp");
  Sheet sheet;
  int offeredIndex = 0;
  std::optional<CString> reply = picture;
  CPageImageModel image(sheet, page,
                        {[&](const CString& filter, int index, const CString&) {
                           EXPECT_EQ(std::string(filter.GetString()), CPageImageModel::kFilter);
                           offeredIndex = index;
                           return reply;
                         },
                         [](const CString&) { return true; }});
  image.OnBrowse();
  // With no type remembered yet, the dialog opens on index 7, all files. Choosing a .bmp stores 1
  // as the type, and the next browse below therefore offers 1.
  EXPECT_EQ(offeredIndex, 7);
  EXPECT_EQ(std::string(sheet.imageName.GetString()), "ZDLX-1to1.bmp");
  EXPECT_NE(project.FindImageResource("ZDLX-1to1.bmp", FALSE), nullptr);
  EXPECT_EQ(image.GraphicSelection(), 0);
  EXPECT_EQ(std::string(page->GetPageData()->GetResContainer().GetResourceName().GetString()), "ZDLX-1to1.bmp");
  const CString ini = GetQuorvelApp().GetIniFilePath();
  EXPECT_EQ(qv::GetProfileNumber(ini, "Graphics", "TypeIndex", 0), 1);
  // The folder is remembered with its trailing slash and without the file name.
  EXPECT_EQ(std::string(qv::GetProfileText(ini, "Folders", "LastGraphicsDirSelected", "").GetString()),
            QV_SOURCE_ROOT "/data/");
  // Cancel keeps the picture.
  reply.reset();
  image.OnBrowse();
  EXPECT_EQ(offeredIndex, 1);
  EXPECT_EQ(std::string(sheet.imageName.GetString()), "ZDLX-1to1.bmp");
  // Clear empties both the sheet's image name and the page's own resource name, just as browsing
  // set both.
  image.OnClear();
  EXPECT_TRUE(sheet.imageName.IsEmpty());
  EXPECT_TRUE(page->GetPageData()->GetResContainer().GetResourceName().IsEmpty());
}

// A picture of one colour, as a 24-bit BMP file.
void WriteBmp(const std::string& path, int width, int height, BYTE r, BYTE g, BYTE b) {
  // A BMP row is padded to a multiple of 4 bytes. A width of 5 needs 15 bytes and takes (15 + 3) &
  // ~3 = 16; a width of 4 needs exactly 12. The buffer starts as zeros, so the padding and the
  // header fields not written below are 0.
  const int row = (width * 3 + 3) & ~3;
  const auto size = static_cast<uint32_t>(54 + row * height);
  std::vector<BYTE> bytes(size, 0);
  // BMP numbers are little-endian, so the low byte goes first, whatever the byte order of the
  // machine.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, size);
  // The pixels begin at byte 54, after the 14-byte file header and the 40-byte info header, whose
  // size is the next value.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
      // BMP stores a pixel as blue, green, red. The bottom-up row order of a positive height does
      // not matter here, as every pixel has the same colour.
      bytes[at] = b;
      bytes[at + 1] = g;
      bytes[at + 2] = r;
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), size);
}

TEST_F(PageSheetTest, AFileNamedAsAProjectImageReplacesItOnlyWhenTheDesignerSaysYes) {
  struct Case {
    int answer;
    bool replaced;
  } cases[] = {{IDNO, false}, {IDYES, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CPrjDoc& project = Project("VELKOR");
    CPrjItem* page = Item(project, kPage, "Main");
    // The project must already own an image of this name, otherwise browsing would import the file
    // without asking.
    ASSERT_NE(project.LoadImageFileResource(CString(QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp")), nullptr);
    const CResourceItem* stored = project.FindResource(CResourceItem::kImage, "ZDLX-1to1.bmp");
    ASSERT_NE(stored, nullptr);
    // The bytes are copied, because a Yes may replace what `stored` points to. The resource is
    // looked up again after the browse for the same reason.
    const std::vector<BYTE> before = stored->GetData();
    // Another picture of the same name in another folder.
    std::filesystem::create_directories(File("other"));
    const std::string other = File("other/ZDLX-1to1.bmp");
    WriteBmp(other, 4, 2, 200, 0, 0);
    std::ifstream in(other, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::vector<BYTE> chosen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Sheet sheet;
    CPageImageModel image(sheet, page,
                          {[&](const CString&, int, const CString&) { return std::optional<CString>(other.c_str()); },
                           [](const CString&) { return true; }});
    // Recorded boxes carry over from one case to the next, so they are cleared to let the single
    // question be counted.
    boxes.clear();
    answer = c.answer;
    image.OnBrowse();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "The image 'ZDLX-1to1.bmp' already exists in the project.\nThis will replace the existing image file and "
              "assign the new file to all objects that use it.\nThis action is irreversible! Do you wish to continue?");
    // Either way the page shows the project's image of that name.
    EXPECT_EQ(std::string(sheet.imageName.GetString()), "ZDLX-1to1.bmp");
    EXPECT_EQ(std::string(page->GetPageData()->GetResContainer().GetResourceName().GetString()), "ZDLX-1to1.bmp");
    const CResourceItem* now = project.FindResource(CResourceItem::kImage, "ZDLX-1to1.bmp");
    ASSERT_NE(now, nullptr);
    // The data is compared with both files, so a No must leave the old bytes exactly and a Yes
    // must bring the chosen file's bytes, not merely some change.
    EXPECT_EQ(now->GetData() == chosen, c.replaced);
    EXPECT_EQ(now->GetData() == before, !c.replaced);
  }
}

TEST_F(PageSheetTest, OnAPanelWithSixteenBitGraphicsThePictureIsDitheredOnlyWhenMadeSixteenBits) {
  struct Case {
    const char* panel;
    bool boxShown;
  } cases[] = {{"QV-3500", true}, {"ZDLX-2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    CPrjDoc& project = Project(c.panel);
    CPrjItem* page = Item(project, kPage, "Main");
    Sheet sheet;
    sheet.outputResolution16 = 0;
    // The sheet is opened with dithering on although "16 Bits" is off. Building the model settles
    // this by clearing the dithering, which is the 0 expected below.
    sheet.dither = 1;
    CPageImageModel image(sheet, page, {});
    EXPECT_EQ(image.SixteenBitsShown(), c.boxShown);
    // A panel without the box has nothing more to check here; the rest is about ticking and
    // clearing it.
    if (!c.boxShown) continue;
    // "16 Bits" clear: no dithering.
    EXPECT_FALSE(image.DitherControlsEnabled());
    EXPECT_FALSE(image.EnableDitheringEnabled());
    EXPECT_EQ(sheet.dither, 0);
    image.On16Bits(true);
    EXPECT_TRUE(image.SixteenBits());
    EXPECT_EQ(sheet.outputResolution16, 1);
    EXPECT_TRUE(image.DitherControlsEnabled());
    EXPECT_TRUE(image.EnableDitheringEnabled());
    image.OnEnableDithering(true);
    EXPECT_EQ(page->GetPageData()->GetResContainer().m_bDither, 1);
    // Cleared again: the dithering goes off, on the page too.
    image.On16Bits(false);
    EXPECT_EQ(sheet.outputResolution16, 0);
    EXPECT_EQ(sheet.dither, 0);
    EXPECT_FALSE(image.EnableDitheringEnabled());
    EXPECT_EQ(page->GetPageData()->GetResContainer().m_bDither, 0);
  }
}

TEST_F(PageSheetTest, AdditionalMakesThePagesBackgroundAnimationOnlyWhenItsDialogGivesItFrames) {
  struct Case {
    const char* name;
    bool ok;
    std::vector<const char*> frames;
    bool made;
  } cases[] = {
      {"cancelled", false, {"ZDLX-1to1.bmp"}, false},
      {"no frames", true, {}, false},
      {"two frames", true, {"ZDLX-1to1.bmp", "second.bmp"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPrjDoc& project = Project("QLT-5000");
    CPrjItem* page = Item(project, kPage, "Main");
    ASSERT_NE(project.LoadImageFileResource(CString(QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp")), nullptr);
    // The button gives the page an object before the animation comes, so that the animation's
    // place at the head of the object list can be told from simply being the only object.
    CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 10, 10, 90, 50);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(page->AddObject(button));
    Sheet sheet;
    int dialogs = 0;
    CRect covered;
    // The third service stands for the animation's dialog. It sees the object before it belongs to
    // the page, notes its rectangle, adds the case's frames and returns whether OK was pressed.
    // The cancelled case adds a frame as well, which shows that a frame alone is not enough.
    CPageImageModel image(sheet, page, {{}, {}, [&](CAnimatedObject& animation) {
                                          ++dialogs;
                                          covered = animation.m_position;
                                          EXPECT_EQ(animation.m_bPageImage, 1);
                                          for (const char* frame : c.frames) animation.AddFrameName(frame);
                                          return c.ok;
                                        }});
    ASSERT_TRUE(image.AdditionalShown());
    // A page may not have an undo history yet, which counts as 0 steps here. The difference to the
    // count afterwards is what matters: 0 for a dialog that makes nothing, exactly 1 for one that
    // makes the animation.
    const int steps = page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0;
    image.OnAdditional();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(covered, CRect(CPoint(0, 0), page->GetPageSize()));
    CAnimatedObject* made = page->GetBackgroundAnimation();
    const int stepsAfter = page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0;
    if (!c.made) {
      EXPECT_EQ(made, nullptr);
      EXPECT_TRUE(sheet.imageName.IsEmpty());
      EXPECT_EQ(stepsAfter, steps);
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetFrameCount(), 2);
    // Behind the button, its first frame the page's picture at once.
    EXPECT_EQ(page->GetPageData()->GetObjectList().GetList().GetHead(), made);
    EXPECT_EQ(std::string(sheet.imageName.GetString()), "ZDLX-1to1.bmp");
    EXPECT_EQ(std::string(page->GetPageData()->GetResContainer().GetResourceName().GetString()), "ZDLX-1to1.bmp");
    // This ASSERT also covers the next line: a count above the earlier one means that there is an
    // undo history to call.
    ASSERT_EQ(stepsAfter, steps + 1);
    // One step back takes it off the page again.
    page->GetUndoHistory()->Undo();
    EXPECT_EQ(page->GetBackgroundAnimation(), nullptr);
  }
}

TEST_F(PageSheetTest, AnAnimationLeftWithoutFramesLeavesThePageAndTakesItsPictureWithIt) {
  CPrjDoc& project = Project("QLT-5000");
  CPrjItem* page = Item(project, kPage, "Main");
  ASSERT_NE(project.LoadImageFileResource(CString(QV_SOURCE_ROOT "/data/ZDLX-1to1.bmp")), nullptr);
  Sheet sheet;
  bool emptyIt = false;
  // One dialog serves all three calls. `emptyIt` is captured by reference and switches it from
  // adding a frame to removing every frame.
  CPageImageModel image(sheet, page, {{}, {}, [&](CAnimatedObject& animation) {
                                        if (emptyIt)
                                          animation.GetFrameNames().RemoveAll();
                                        else
                                          animation.AddFrameName("ZDLX-1to1.bmp");
                                        return true;
                                      }});
  image.OnAdditional();
  CAnimatedObject* animation = page->GetBackgroundAnimation();
  ASSERT_NE(animation, nullptr);
  // Edited again with its frames kept: it stays.
  image.OnAdditional();
  // The same pointer is expected, so the second call must edit the existing animation and not
  // replace it with a new one.
  EXPECT_EQ(page->GetBackgroundAnimation(), animation);
  EXPECT_EQ(std::string(sheet.imageName.GetString()), "ZDLX-1to1.bmp");
  emptyIt = true;
  image.OnAdditional();
  EXPECT_EQ(page->GetBackgroundAnimation(), nullptr);
  EXPECT_TRUE(sheet.imageName.IsEmpty());
  EXPECT_TRUE(page->GetPageData()->GetResContainer().GetResourceName().IsEmpty());
  // The newest step takes it off; undone, the animation is back.
  const CActionStep* newest = page->GetUndoHistory()->GetUndoStep(0);
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->GetType(), ACTION_DELETE_OBJECTS);
  page->GetUndoHistory()->Undo();
  EXPECT_NE(page->GetBackgroundAnimation(), nullptr);
}

TEST_F(PageSheetTest, HeaderAndFooterGoIntoThePageDataPacked) {
  CPrjDoc& project = Project("VELKOR");
  CPrjItem* page = Item(project, kPage, "Main");
  CPageHeaderFooterModel model(page);
  // The text is cut to 16 characters when applied, and the last one kept is the blank after
  // "longer".
  model.header = {"A header longer than sixteen", 5, 1};
  model.footer = {"Foot", 0, 2};
  model.nextJoin = 3;
  model.prevJoin = 4;
  model.nextFlag = 1;
  model.prevFlag = 1;
  model.Apply();
  const CPageData& data = *page->GetPageData();
  EXPECT_EQ(std::string(data.m_strHeader.GetString()), "A header longer ");
  EXPECT_EQ(data.m_nHeaderJoin, 5);
  EXPECT_EQ(data.m_nHeaderAlign, 1);
  EXPECT_EQ(data.m_nFooterAlign, 2);
  // Two joins share one 32-bit value: the previous-page join 4 is in the high word and the
  // next-page join 3 in the low word, giving 0x00040003. The flags are packed in the same way.
  EXPECT_EQ(data.m_nIndicatorJoins, 0x00040003u);
  EXPECT_EQ(data.m_nIndicatorFlags, 0x00010001u);
  // A second model on the same page must unpack the halves into the right fields. As the joins
  // differ, 4 and 3, swapped halves would be noticed; the flags are both 1 and would not show it.
  CPageHeaderFooterModel again(page);
  EXPECT_EQ(again.prevJoin, 4);
  EXPECT_EQ(again.nextJoin, 3);
  EXPECT_EQ(std::string(again.footer.text.GetString()), "Foot");
}

TEST_F(PageSheetTest, APopupSizeOfZeroIsRefusedAndThePreviousComesBack) {
  CPrjDoc& project = Project("VELKOR");
  CPrjItem* popup = Item(project, kPopup, "Pop");
  Sheet sheet;
  sheet.popupWidth = 300;
  CPagePopupModel window(sheet, popup);
  // Zero, text that is no number and a negative size are refused alike, each with its own box, and
  // 300 returns each time. 250 is taken silently, so three boxes remain for four calls.
  EXPECT_EQ(window.OnSizeText(true, "0"), 300);
  EXPECT_EQ(window.OnSizeText(true, "abc"), 300);
  EXPECT_EQ(window.OnSizeText(true, "-4"), 300);
  EXPECT_EQ(window.OnSizeText(true, "250"), 250);
  EXPECT_EQ(boxes, std::vector<std::string>(3, CPagePopupModel::kTooSmall));
}

TEST_F(PageSheetTest, TheSubpagesAPageMayReferAreListedInTheProjectsOrder) {
  CPrjDoc& project = Project("VELKOR");
  CPrjItem* main = Item(project, kPage, "Main");
  Item(project, kSubpage, "Keypad");
  Item(project, kPage, "Other");
  Item(project, kPopup, "Volume");
  CPrjItem* indicator = Item(project, kSubpage, "PageGroupIndicator");
  indicator->GetPageData()->m_nKind = 7;
  CPrjItem* self = Item(project, kSubpage, "Self");
  // Ordinary pages, the page asking and the page of kind 7 are left out, while a popup window
  // counts as a subpage. The names stay in the order in which the pages were created and are not
  // sorted: "Volume" comes before "Self".
  EXPECT_EQ(ReferenceableSubpages(project, main), (std::vector<CString>{"Keypad", "Volume", "Self"}));
  EXPECT_EQ(ReferenceableSubpages(project, self), (std::vector<CString>{"Keypad", "Volume"}));
  EXPECT_EQ(SubpageSheetHelpTopic(3), 1670);
  EXPECT_EQ(SubpageSheetHelpTopic(1), 1665);
  EXPECT_EQ(SubpageSheetHelpTopic(4), 1667);
}

TEST_F(PageSheetTest, APageFlipIsChosenAmongTheOrdinaryPagesOtherThanTheOneEdited) {
  CPrjDoc& project = Project("VELKOR");
  CPrjItem* lobby = Item(project, kPage, "lobby");
  Item(project, kPage, "Main");
  Item(project, kSubpage, "Keypad");
  Item(project, kLayout, "Layout");
  Item(project, kPage, CPrjItem::kSoundManagerPage);
  Item(project, kPage, "Alpha");
  // Here, unlike the subpages, the names are sorted, and without regard to case: "lobby" stands
  // before "Main", where a comparison by character code would put it last. The subpage, the window
  // layout and the sound manager's page are not offered.
  EXPECT_EQ(PageFlipChoices(project), (std::vector<CString>{"(None)", "(Return)", "Alpha", "lobby", "Main"}));
  // The page being edited is taken from the document's active page item, so it has to be set for
  // "lobby" to drop out.
  project.SetActivePageItem(lobby);
  EXPECT_EQ(PageFlipChoices(project), (std::vector<CString>{"(None)", "(Return)", "Alpha", "Main"}));
}

TEST_F(PageSheetTest, ThePageFlipEffectReportsTheProjectSettingOrItsDurationInHundredths) {
  Project("QLT-4500");
  Sheet sheet;
  // -1 in both fields means that the page follows the project's setting, which has no duration of
  // its own to edit.
  sheet.jumpEffectType = -1;
  sheet.jumpEffectDuration = -1;
  CPageJumpEffectModel model(sheet, document.get(), true);
  EXPECT_EQ(std::string(model.Selected().GetString()), CPageJumpEffectModel::kProjectSetting);
  EXPECT_FALSE(model.DurationEnabled());
  EXPECT_EQ(model.EffectValue(), -1);
  EXPECT_EQ(model.Duration(), -1);
  // Another effect with its own duration: 0.29 seconds are 29 hundredths.
  CString other;
  // Effect names depend on the panel, so the test takes whichever one is neither the project's
  // setting nor "None"; with several, the last one wins.
  for (const CString& name : model.Names())
    if (name != CPageJumpEffectModel::kProjectSetting && name != "None") other = name;
  ASSERT_FALSE(other.IsEmpty()) << "the panel offers no page flip effect";
  model.OnEffectChange(other);
  EXPECT_TRUE(model.DefaultDuration());
  model.OnUseDefaultDuration(false);
  EXPECT_EQ(std::string(model.DurationText().GetString()), "0.25");
  // 0.29 is chosen for its rounding: as a double, 0.29 * 100 comes out just under 29, so cutting
  // off the fraction would give 28 instead of 29.
  model.OnDurationText("0.29");
  EXPECT_EQ(model.Duration(), 29);
  EXPECT_EQ(model.EffectValue(), pnlGetPageFlipEffectValue(other));
  model.Commit();
  EXPECT_EQ(sheet.jumpEffectDuration, 29);
  // Choosing the project's setting again reports -1 for both.
  model.OnEffectChange(CPageJumpEffectModel::kProjectSetting);
  EXPECT_EQ(model.EffectValue(), -1);
  EXPECT_EQ(model.Duration(), -1);
  // Without the entry (the project's own sheet) it is not offered.
  CPageJumpEffectModel project(sheet, document.get(), false);
  for (const CString& name : project.Names())
    EXPECT_NE(std::string(name.GetString()), CPageJumpEffectModel::kProjectSetting);
}

}  // namespace

// ---- "Title" and "Hard Keys" of a page ----------------------------------------------------------

namespace {

// Does nothing in any call. The test needs only the address of some manager, because the document
// treats the hard-key manager as open while a pointer to one is set.
struct ClosedManager : IHardKeyManager {
  void FillKeyRow(const HardKeyChange&) override {}
  void CommitShownRows() override {}
  void CloseWithoutCommit() override {}
  void Raise() override {}
  void SelectKeyRow(int, const CString&) override {}
  void ShowObjectTab(const CString&, const CDrawObj&) override {}
  void Close(bool) override {}
};

}  // namespace

// Sends edits through the sheet and follows them into the page data, then opens the sheet again to
// see them come back. Key 1 is used instead of key 0, so a mix-up of positions would show.
TEST_F(PageSheetTest, ThePageTitleAndThePagesOwnKeysComeBackWithOk) {
  CPrjDoc& project = Project("QLT-6000");
  CPrjItem* page = Item(project, kPage, "Main");
  Item(project, kPage, "Other");
  shell->GetProjectContext().pagePropertySheet = [](Sheet& sheet) {
    EXPECT_EQ(sheet.title, "Main");  // the page's name, not its stored title
    sheet.title = "Welcome";
    EXPECT_EQ(sheet.keys.size(), 6u);
    // EXPECT does not stop the run, and an ASSERT cannot be used in a lambda that returns a value.
    // Leaving with Cancel keeps the lines below from indexing past the keys, and the ASSERT after
    // the dialog then ends the test.
    if (sheet.keys.size() < 2) return IDCANCEL;
    sheet.keys[1].pageFlip = "Other";
    sheet.keys[1].join = "17";
    sheet.keys[1].templateData = "volume";
    sheet.keys[1].value = 1;
    sheet.useProjectKeys = 0;
    return IDOK;
  };
  ASSERT_EQ(page->ShowPropertiesDialog(), 1);
  const CPageData& data = *page->GetPageData();
  EXPECT_EQ(data.m_strTitle, "Welcome");
  ASSERT_EQ(data.m_hardKeys.size(), 6u);
  EXPECT_EQ(data.m_hardKeys[1]->m_strPageFlip, "Other");
  EXPECT_EQ(data.m_hardKeys[1]->m_strJoin, "17");
  EXPECT_EQ(data.m_hardKeys[1]->m_strTemplateData, "volume");
  EXPECT_EQ(data.m_hardKeys[1]->m_nKeyInt0, 1);
  EXPECT_EQ(data.m_bUseProjectKeys, 0);
  // Opened again, the sheet shows what was kept.
  const Sheet again = SheetOf(*page);
  ASSERT_EQ(again.keys.size(), 6u);
  EXPECT_EQ(again.keys[1].templateData, "volume");
  EXPECT_EQ(again.keys[1].value, 1);
  EXPECT_EQ(again.useProjectKeys, 0);
  // While the hard-key manager is open it edits the keys, not the sheet.
  ClosedManager manager;
  project.SetHardButtonMgr(&manager);
  EXPECT_FALSE(SheetOf(*page).hasHardKeys);
  // The manager is a local of this test, so its address is withdrawn before the object goes out of
  // scope.
  project.SetHardButtonMgr(nullptr);
  EXPECT_TRUE(SheetOf(*page).hasHardKeys);
}

TEST_F(PageSheetTest, APagesKeysTakeTheProjectsKeysWhenItsBoxesSaySo) {
  CPrjDoc& project = Project("QLT-6000");
  Item(project, kPage, "Main");
  Item(project, kPage, "Other");
  // Gives the project its own hard keys to fill in; the size is checked at once because the loop
  // writes to the first two.
  project.SyncProjectHardKeys();
  ASSERT_GE(project.GetPrjData()->m_hardKeys.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    HARDKEYS& key = *project.GetPrjData()->m_hardKeys[static_cast<size_t>(i)];
    // The project's keys get joins 40 and 41, unlike each other and unlike the page keys' "5", so
    // each check below can tell which key a value came from.
    key.m_strJoin.Format("%d", 40 + i);
    key.m_strPageFlip = "Other";
    key.m_strTemplateData = "project";
  }
  // Builds a page's model with six keys that hold values of their own. The document and the page's
  // name are set before OnInitDialog, which uses them to fill the list of page flips.
  auto pageModel = [&project] {
    CHardKeysPageModel model;
    model.keys.assign(6, CHardKeysPageModel::Key{"", "(None)", "5", "own", 0});
    model.SetDocument(&project);
    model.SetPageLevel("Main");
    model.OnInitDialog();
    return model;
  };
  CHardKeysPageModel model = pageModel();
  // A page's keys flip to any other page, never to the page itself.
  EXPECT_EQ(std::count(model.pageFlips.begin(), model.pageFlips.end(), CString("Main")), 0);
  EXPECT_EQ(std::count(model.pageFlips.begin(), model.pageFlips.end(), CString("Other")), 1);
  // Which controls the two boxes leave to the user.
  struct Case {
    // "All buttons" takes away both the key's controls and the key's own box. "This button" alone
    // takes away the controls but leaves its box usable, so that it can be cleared again.
    bool all, thisKey;
    bool keyControls, thisKeyBox;
  } cases[] = {
      {false, false, true, true}, {false, true, false, true}, {true, false, false, false}, {true, true, false, false}};
  for (const Case& c : cases) {
    CHardKeysPageModel shown = pageModel();
    shown.allKeys = c.all;
    shown.keys[0].useProject = c.thisKey ? 1 : 0;
    EXPECT_EQ(shown.KeyControlsEnabled(), c.keyControls) << c.all << c.thisKey;
    EXPECT_EQ(shown.ThisKeyEnabled(), c.thisKeyBox) << c.all << c.thisKey;
  }
  // The project's own page leaves every control to the user.
  CHardKeysPageModel projectLevel;
  projectLevel.keys.resize(6);
  // No page level is set on this model, so OnInitDialog must clear the flag: a project's own keys
  // have no project above them to follow.
  projectLevel.allKeys = true;
  projectLevel.OnInitDialog();
  EXPECT_FALSE(projectLevel.allKeys);
  EXPECT_TRUE(projectLevel.KeyControlsEnabled());
  // "This button" shows that key with the project's join, flip and
  // template data; "all buttons" copies them into every key.
  model.OnThisKey(true);
  EXPECT_EQ(model.keys[0].useProject, 1);
  EXPECT_EQ(model.keys[0].join, "40");
  EXPECT_EQ(model.keys[0].pageFlip, "Other");
  EXPECT_EQ(model.keys[1].join, "5");
  model.OnAllKeys(true);
  // The check stops at two keys because just those two were given known project values above.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(model.keys[i].join, i == 0 ? "40" : "41");
    EXPECT_EQ(model.keys[i].pageFlip, "Other");
    EXPECT_EQ(model.keys[i].templateData, "project");
  }
  // With both flags set, selecting a key's box again copies that key only.
  CHardKeysPageModel one = pageModel();
  // The flag is set directly and not through OnAllKeys, so nothing has been copied yet. Whatever
  // changes afterwards comes from OnThisKey alone: key 1 takes 41 and key 0 keeps 5.
  one.allKeys = true;
  one.OnKeySelected(1);
  one.OnThisKey(true);
  EXPECT_EQ(one.keys[1].join, "41");
  EXPECT_EQ(one.keys[0].join, "5");
  // A page opened with its boxes ticked shows the project's settings at
  // once: every key with "all buttons", else the keys ticked alone.
  auto openedWith = [&project](bool all, int ownKey) {
    CHardKeysPageModel page;
    page.keys.assign(6, CHardKeysPageModel::Key{"", "(None)", "5", "own", 0});
    if (ownKey >= 0) page.keys[static_cast<size_t>(ownKey)].useProject = 1;
    page.allKeys = all;
    page.SetDocument(&project);
    page.SetPageLevel("Main");
    page.OnInitDialog();
    return page;
  };
  const CHardKeysPageModel whole = openedWith(true, -1);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(whole.keys[i].join, i == 0 ? "40" : "41");
    EXPECT_EQ(whole.keys[i].pageFlip, "Other");
    EXPECT_EQ(whole.keys[i].templateData, "project");
  }
  const CHardKeysPageModel second = openedWith(false, 1);
  EXPECT_EQ(second.keys[0].join, "5");
  EXPECT_EQ(second.keys[0].pageFlip, "(None)");
  EXPECT_EQ(second.keys[1].join, "41");
  EXPECT_EQ(second.keys[1].pageFlip, "Other");
  EXPECT_EQ(second.keys[1].templateData, "project");
}

// ---- The background colour's kinds and the dynamic graphic's joins ---------------------------

TEST_F(PageSheetTest, TheBackgroundColourOffersTransparentWhereThePanelLetsThePageBeTransparent) {
  // A panel of ours whose pages and popup windows are always drawn.
  OpenDatabaseWith("\n[panel OPAQUE-PAGES]\nlike = QV-3500\nprop.20168 = 1\nprop.50168 = 1\n");
  // 2 is the transparent kind and 0 means that none is offered. On OPAQUE-PAGES pages and popup
  // windows lose it, while a subpage and a system bar keep it, although a system bar is itself a
  // popup.
  struct Case {
    const char* panel;
    Kind kind;
    WORD offered;
  } cases[] = {
      {"QV-3500", kPage, 2},       {"QV-3500", kSubpage, 2},        {"VELKOR", kPopup, 2},
      {"VELKOR", kSystemBar, 2},   {"OPAQUE-PAGES", kPage, 0},      {"OPAQUE-PAGES", kSubpage, 2},
      {"OPAQUE-PAGES", kPopup, 0}, {"OPAQUE-PAGES", kSystemBar, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    CPrjDoc& project = Project(c.panel);
    CString name;
    name.Format("T%d", ++n);
    CPrjItem* item = Item(project, c.kind, name);
    Sheet sheet = SheetOf(*item);
    EXPECT_EQ(CPageDisplayModel(sheet, item).ColourKindsOffered(), c.offered) << c.panel << " kind " << c.kind;
  }
  // The kind chosen is the page's at once, and Cancel takes it back.
  CPrjDoc& project = Project("VELKOR");
  CPrjItem* subpage = Item(project, kSubpage, "Sub");
  CPageData& data = *subpage->GetPageData();
  // Starts from 0 so that the 2 set in the dialog and the value restored by Cancel cannot be
  // confused.
  data.m_wBack = 0;
  shell->GetProjectContext().pagePropertySheet = [&](Sheet& sheet) {
    CPageDisplayModel display(sheet, subpage);
    display.OnBackgroundColour(0x00FF00, 2);
    EXPECT_EQ(data.m_wBack, 2);
    EXPECT_EQ(sheet.background16, 2);
    return IDCANCEL;
  };
  subpage->ShowPropertiesDialog();
  EXPECT_EQ(data.m_wBack, 0);
  // OK keeps it.
  shell->GetProjectContext().pagePropertySheet = [&](Sheet& sheet) {
    CPageDisplayModel(sheet, subpage).OnBackgroundColour(0x00FF00, 2);
    return IDOK;
  };
  subpage->ShowPropertiesDialog();
  EXPECT_EQ(data.m_wBack, 2);
  EXPECT_EQ(data.m_crBack, 0x00FF00u);
}

class PageDynamicGraphicTest : public PageSheetTest {
 protected:
  // The placeholder picture is read from the program's graphics folder, so the tests point that
  // setting at the source data. It belongs to the program and not to the fixture, and is therefore
  // taken back in TearDown.
  void SetUp() override {
    PageSheetTest::SetUp();
    qv::objects::SetProgramGraphicsFolder(QV_SOURCE_ROOT "/data/Graphics");
  }
  void TearDown() override {
    qv::objects::SetProgramGraphicsFolder("");
    PageSheetTest::TearDown();
  }
  // Fills in only the file check, answered from the real disk. Browsing and the animation dialog
  // stay unset, as these tests use neither.
  static ImagePageServices Files() {
    ImagePageServices services;
    services.exists = [](const CString& path) { return std::filesystem::is_regular_file(path.GetString()); };
    return services;
  }
};

TEST_F(PageDynamicGraphicTest, AJoinPathBringsThePlaceholderIntoTheProjectAndThePage) {
  CPrjDoc& project = Project("TPS-770");
  CPrjItem* page = Item(project, kPage, "Camera");
  Sheet sheet = SheetOf(*page);
  CPageImageModel image(sheet, page, Files());
  EXPECT_TRUE(image.DynamicShown());
  image.OnSerialJoinPath(12);
  EXPECT_EQ(std::string(sheet.imageName.GetString()), CPageImageModel::kPlaceholder);
  ASSERT_NE(project.FindResource(CResourceItem::kImage, CPageImageModel::kPlaceholder), nullptr);
  const CResContainer& back = page->GetPageData()->GetResContainer();
  EXPECT_EQ(std::string(back.GetResourceName().GetString()), CPageImageModel::kPlaceholder);
  EXPECT_NE(back.GetResourceItem(), nullptr);
  // The placeholder is added at the end of the list of graphics and is also the selected entry, so
  // the list and the page show the same picture.
  EXPECT_EQ(image.Graphics().back(), CString(CPageImageModel::kPlaceholder));
  EXPECT_EQ(image.GraphicSelection(), static_cast<int>(image.Graphics().size()) - 1);
  // Without the stand-in picture the program offers no dynamic graphic;
  // nor does a panel without dynamic graphics.
  ImagePageServices none;
  none.exists = [](const CString&) { return false; };
  EXPECT_FALSE(CPageImageModel(sheet, page, none).DynamicShown());
  CPrjDoc& plain = Project("QV-3500");
  Sheet plainSheet = SheetOf(*Item(plain, kPage, "Plain"));
  EXPECT_FALSE(CPageImageModel(plainSheet, plain.FindPageByName("Plain"), Files()).DynamicShown());
}

TEST_F(PageDynamicGraphicTest, AProtectedOrReturnJoinLeftInItsBoxIsRefusedAndTheOpeningJoinComesBack) {
  // A panel of compiler type 12 with dynamic graphics (ours, for the test).
  OpenDatabaseWith("\n[panel OPLU-DYN]\nlike = OPLU\ndyngraphic = 1\n");
  // Serial joins 40 to 49 and analog joins 20 to 29 are protected, and 3 is the return join. Join
  // 3 is refused on OPLU-DYN but stays on TPS-770. 9999 is not checked against the panel's range
  // and stays as well.
  struct Case {
    const char* panel;
    bool serial;
    int join;
    const char* message;  // "" when the join stays
  } cases[] = {
      {"TPS-770", true, 40, "Join 40 is protected join"},
      {"TPS-770", false, 25, "Join 25 is protected join"},
      {"TPS-770", true, 7, ""},
      {"TPS-770", true, 3, ""},  // the return join counts on compiler type 12 only
      {"OPLU-DYN", true, 3, "Join 3 is reserved return join"},
      {"OPLU-DYN", false, 3, "Join 3 is reserved return join"},
      {"OPLU-DYN", true, 9999, ""},  // outside the panel's range: stays
  };
  for (const Case& c : cases) {
    CPrjDoc& project = Project(c.panel);
    // Confirms the premise of the return-join rows: of the two panels, only the added one has
    // compiler type 12.
    ASSERT_EQ(pnlGetCompilerType() == 12, std::string(c.panel) == "OPLU-DYN");
    CPrjData& data = *project.GetPrjData();
    data.m_protect.SetSerialRange(40, 49);
    data.m_protect.SetAnalogRange(20, 29);
    data.m_protect.m_bActive = TRUE;
    data.m_nReturnJoin = 3;
    CPrjItem* page = Item(project, kPage, "Camera");
    Sheet sheet = SheetOf(*page);
    // The opening joins differ, 5 for the path and 6 for the error join, so that a refusal
    // bringing back the wrong one would be seen.
    sheet.dynamicPathJoin = 5;
    sheet.dynamicErrorJoin = 6;
    CPageImageModel image(sheet, page, Files());
    reports.clear();
    int shown = 0;
    if (c.serial) {
      // Entering a join and leaving its box are separate calls. The join is stored first, and the
      // check against protected and return joins comes on leaving, which returns the join that is
      // finally shown.
      image.OnSerialJoinPath(c.join);
      shown = image.OnSerialJoinPathLeft();
    } else {
      image.OnAnalogErrorJoin(c.join);
      shown = image.OnAnalogErrorJoinLeft();
    }
    const bool refused = *c.message != 0;
    const std::string where = std::string(c.panel) + (c.serial ? " serial " : " analog ") + std::to_string(c.join);
    EXPECT_EQ(shown, refused ? (c.serial ? 5 : 6) : c.join) << where;
    // The sheet must hold the join that the box shows, so a refused one may not stay behind in the
    // sheet.
    EXPECT_EQ(c.serial ? sheet.dynamicPathJoin : sheet.dynamicErrorJoin, shown) << where;
    EXPECT_EQ(reports, refused ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << where;
  }
}
