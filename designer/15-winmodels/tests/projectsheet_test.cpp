// The "Project Properties" sheet without its windows: the pages each panel
// of the device database gets and their order, the commit steps on OK for
// the pages that were shown, the pages' checks, the protection and its
// password, and the command that takes the values back as one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "qvapp/app.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvcompile/remoteprops.h"
#include "qvwinmodels/pagesheet.h"
#include "qvwinmodels/projectsheet.h"
#include "qvwinmodels/remoteprojectprops.h"
#include "panelproject_fixture.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows;
using P = ProjectPage;

// Joins the page captions with ", " so that one string comparison checks both which pages are
// there and their order. The caption is asked for without a panel code, so the RF page reads "RF"
// in these tables even for panel code 8. The handheld and the panel hard-key pages share the
// caption "Hard Keys"; the text alone cannot tell them apart.
std::string Names(const std::vector<ProjectPage>& pages) {
  std::string text;
  for (ProjectPage page : pages) text += std::string(text.empty() ? "" : ", ") + ProjectPageCaption(page).GetString();
  return text;
}

// ---- Which pages, in which order ------------------------------------------------------------

TEST(ProjectSheetPages, FollowTheAnswersOfThePanelInTheirFixedOrder) {
  // One row sets some facts on top of the common base that the loop below fills in, and names the
  // resulting captions. The rows run without the device database, so a row can hold a combination
  // of answers that no real panel needs to give.
  struct Case {
    const char* what;
    std::function<void(ProjectSheetFacts&)> set;
    const char* pages;
  } cases[] = {
      {"no optional page", [](ProjectSheetFacts&) {}, "Design, Information, Compile, Page Resize, Protection"},
      {"compiler type 12 has no page resize", [](ProjectSheetFacts& f) { f.compilerType = 12; },
       "Design, Information, Compile, Protection"},
      {"compiler type 13 neither", [](ProjectSheetFacts& f) { f.compilerType = 13; },
       "Design, Information, Compile, Protection"},
      {"the web page after the information", [](ProjectSheetFacts& f) { f.webPage = true; },
       "Design, Information, Web, Compile, Page Resize, Protection"},
      {"two pad areas", [](ProjectSheetFacts& f) { f.padAreas = 2; },
       "Design, Information, Compile, Pad Area, Page Resize, Protection"},
      {"three pad areas", [](ProjectSheetFacts& f) { f.padAreas = 3; },
       "Design, Information, Compile, Pad Area, Page Resize, Protection"},
      {"keyboard on code 3 with serial joins",
       [](ProjectSheetFacts& f) {
         // The code and the serial joins are both needed for the Keyboard page. The row after this
         // one keeps the code and leaves out the joins, and the page goes.
         f.panelCode = 3;
         f.maxSerialJoin = 10;
       },
       "Design, Information, Compile, Keyboard, Page Resize, Protection"},
      {"no keyboard on code 3 without serial joins", [](ProjectSheetFacts& f) { f.panelCode = 3; },
       "Design, Information, Compile, Page Resize, Protection"},
      {"code 5: handheld keys, panel keys and RF",
       [](ProjectSheetFacts& f) {
         // Two conditions meet here: code 5 brings the handheld keys and RF, and a key count above
         // zero brings the panel keys. That is why the caption "Hard Keys" appears twice in a row
         // and is no duplicate of one page.
         f.panelCode = 5;
         f.maxHardKeys = 4;
       },
       "Design, Information, Compile, Page Resize, Hard Keys, Hard Keys, RF, Protection"},
      {"no panel keys while the configuration tool is connected",
       [](ProjectSheetFacts& f) {
         // The key count has to be set in this row and the next one. Without it the panel-key page
         // would be missing anyway, and the row would not show that the flag is what holds it
         // back.
         f.maxHardKeys = 4;
         f.configToolConnected = true;
       },
       "Design, Information, Compile, Page Resize, Protection"},
      {"no panel keys while the hard-key manager is open",
       [](ProjectSheetFacts& f) {
         f.maxHardKeys = 4;
         f.hardKeyManagerOpen = true;
       },
       "Design, Information, Compile, Page Resize, Protection"},
      {"ODN-2-MSO: annotation then display output, once",
       [](ProjectSheetFacts& f) {
         // Display Output comes from the model name and Annotation from the support flag. The text
         // has Annotation one time only, so a rule that adds it for the model as well as for the
         // flag would fail here.
         f.model = "ODN-2-MSO";
         f.supportsAnnotation = true;
       },
       "Design, Information, Compile, Page Resize, Annotation, Display Output, Protection"},
      {"annotation from its support",
       [](ProjectSheetFacts& f) {
         // 10070000 is the first database version at which the support flag decides on annotation.
         // The rows below use 10069999, one less, where the direct-upload flag decides instead, so
         // the boundary is held from both sides.
         f.version = 10070000;
         f.supportsAnnotation = true;
       },
       "Design, Information, Compile, Page Resize, Annotation, Protection"},
      {"old databases: a direct-upload model has annotation",
       [](ProjectSheetFacts& f) {
         f.version = 10069999;
         f.directUploadModel = true;
       },
       "Design, Information, Compile, Page Resize, Annotation, Protection"},
      {"old databases: but HMDX-8X not",
       [](ProjectSheetFacts& f) {
         // Same version and same flag as the row before; the model name alone takes the annotation
         // away.
         f.version = 10069999;
         f.directUploadModel = true;
         f.model = "HMDX-8X";
       },
       "Design, Information, Compile, Page Resize, Protection"},
      {"new databases: direct upload alone gives no annotation",
       [](ProjectSheetFacts& f) {
         // The counterpart of the 10069999 row: the flag is the same and the version one higher,
         // and the Annotation page is gone.
         f.version = 10070000;
         f.directUploadModel = true;
       },
       "Design, Information, Compile, Page Resize, Protection"},
      {"heartbeat on code 4", [](ProjectSheetFacts& f) { f.panelCode = 4; },
       "Design, Information, Compile, Page Resize, Status Report, Protection"},
      {"no heartbeat for HMDX-10",
       [](ProjectSheetFacts& f) {
         f.panelCode = 4;
         f.model = "HMDX-10";
       },
       "Design, Information, Compile, Page Resize, Protection"},
      {"heartbeat added and taken away when property 90600 answers 1",
       [](ProjectSheetFacts& f) {
         // Code 4 would bring the Status Report page, as the earlier row with that code alone
         // shows. The refusal wins over it and leaves the plain set of pages.
         f.panelCode = 4;
         f.heartbeatRefused = true;
       },
       "Design, Information, Compile, Page Resize, Protection"},
      {"no heartbeat for compiler type 9",
       [](ProjectSheetFacts& f) {
         f.panelCode = 4;
         f.compilerType = 9;
       },
       "Design, Information, Compile, Page Resize, Protection"},
      {"video, translucency, page flip and fonts at the end",
       [](ProjectSheetFacts& f) {
         // Video and Effect stand before Protection, Page Flip Effect and Fonts after it. Code
         // that looks for Protection must therefore search for it and not take the last tab.
         f.videoSources = 2;
         f.effectType = 4;
         f.pageJumpEffect = true;
         f.fontsPage = true;
       },
       "Design, Information, Compile, Page Resize, Video Input Source, Effect, Protection, Page Flip Effect, Fonts"},
      {"effect type 5 has no translucency page", [](ProjectSheetFacts& f) { f.effectType = 5; },
       "Design, Information, Compile, Page Resize, Protection"},
  };
  // The base is laid down first and the row's changes come after it, so a row can override any of
  // the three values. Compiler type 1 keeps Page Resize in, and version 20010017 lies above
  // 10070000, so the rules for new databases hold unless a row sets an older version.
  for (const Case& c : cases) {
    ProjectSheetFacts facts;
    facts.model = "TEST";
    facts.compilerType = 1;
    facts.version = 20010017;
    c.set(facts);
    EXPECT_EQ(Names(ProjectSheetPages(facts)), c.pages) << c.what;
  }
}

// The caption function takes the panel code as an optional second argument, and the RF page's
// title depends on it: code 5 gives "RF", code 8 gives "RF/IR".
TEST(ProjectSheetPages, TheRfPageIsTitledRfIrOnPanelCodeEight) {
  EXPECT_EQ(std::string(ProjectPageCaption(P::kRf, 5).GetString()), "RF");
  EXPECT_EQ(std::string(ProjectPageCaption(P::kRf, 8).GetString()), "RF/IR");
}

// The fixture adds nothing of its own. Its tests work with what they inherit: Project() hands out
// a project for a named panel, messages collects the texts of message boxes, and reports collects
// what goes through the project's own reporting. Tests that look at several cases clear these
// lists between them.
class ProjectSheetTest : public winmodelstest::PanelProjectTest {};

// The password dialogs a sheet hands its protection page, played by the
// test: the answers it gives and how often it was asked.
class CScriptedPasswords : public IPasswordDialogs {
 public:
  // Returns the scripted answer whether or not it fits the record; checking it is left to the
  // page. An answer that was never set is an empty optional, which plays the user's Cancel.
  std::optional<CString> AskPassword() override {
    ++asked;
    return password;
  }
  // Keeps the flag the page passed, so that a test can see whether the page thought there was an
  // old password to ask for.
  std::optional<PasswordChange> AskNewPassword(bool noOld) override {
    ++asked;
    lastNoOld = noOld;
    return change;
  }
  std::optional<CString> password;
  std::optional<PasswordChange> change;
  // Counts both kinds of question together. In the test below the second sheet reaches 2 with one
  // new-password question and one activation question.
  int asked = 0;
  bool lastNoOld = false;
};

// Each page asks the dialogs of its own sheet (two sheets open at once
// each ask theirs), and a page of no sheet (no dialogs) changes nothing.
TEST_F(ProjectSheetTest, TheProtectionPageAsksThePasswordDialogsOfItsOwnSheet) {
  CPrjDoc& project = Project("QV-3500");
  // A reference to the record inside the project. The three pages share it, so the password stored
  // through the first page is the old password that the second page has to match.
  CPrjProtect& record = project.GetPrjData()->m_protect;
  CScriptedPasswords firstDialogs, secondDialogs;
  // The first text is the old password and the other two are the new one, typed twice. It is empty
  // here because the record has no password yet; the second script must give "alpha", which the
  // first page will have set by then.
  firstDialogs.change = PasswordChange{"", "alpha", "alpha"};
  secondDialogs.change = PasswordChange{"alpha", "beta", "beta"};
  CProjectProtectPageModel firstPage, secondPage, bare;
  // All three pages get the document, but the third one gets no dialogs. What it fails to do later
  // is therefore due to the missing dialogs and not to a missing project.
  for (CProjectProtectPageModel* page : {&firstPage, &secondPage, &bare}) page->SetDocument(&project);
  firstPage.UsePasswordDialogs(&firstDialogs);
  secondPage.UsePasswordDialogs(&secondDialogs);
  firstPage.OnSetPassword();
  EXPECT_EQ(firstDialogs.asked, 1);
  // The record had no password when the first page asked, so the page says there is no old one to
  // type.
  EXPECT_TRUE(firstDialogs.lastNoOld);
  EXPECT_TRUE(record.CheckPassword("alpha"));
  secondPage.OnSetPassword();
  EXPECT_EQ(firstDialogs.asked, 1);
  EXPECT_EQ(secondDialogs.asked, 1);
  // By now "alpha" is stored in the shared record, so the second page does ask for the old
  // password although its own dialogs have not been used before.
  EXPECT_FALSE(secondDialogs.lastNoOld);
  EXPECT_TRUE(record.CheckPassword("beta"));
  // A page without dialogs cancels: the record stays inactive.
  bare.OnProtectionActive();
  EXPECT_EQ(bare.active, 0);
  EXPECT_FALSE(record.IsActive());
  // Activating asks the password of the page's own sheet.
  secondDialogs.password = CString("beta");
  secondPage.OnProtectionActive();
  EXPECT_EQ(secondPage.active, 1);
  EXPECT_TRUE(record.IsActive());
  // The second question of this sheet is the one for activation. The first sheet's count has to
  // stay at 1, or the page would be asking the dialogs of another sheet.
  EXPECT_EQ(secondDialogs.asked, 2);
  EXPECT_EQ(firstDialogs.asked, 1);
}

TEST_F(ProjectSheetTest, EachBranchOfTheDeviceDatabaseGetsItsPages) {
  // The counterpart of the table of facts above: here the facts are read from the device database
  // through QueryProjectSheetFacts, so a row fails when either the query or the page rules change.
  // Since it is a std::map, the panels run in the order of their names and not in the order
  // written.
  const std::map<std::string, std::string> cases = {
      {"QV-3500", "Design, Information, Compile, Pad Area, Keyboard, Page Resize, Protection"},
      {"QLT-6000", "Design, Information, Compile, Page Resize, Hard Keys, Status Report, Effect, Protection"},
      {"VELKOR", "Design, Information, Web, Compile, Page Resize, Video Input Source, Protection"},
      {"RTP-1000", "Design, Information, Web, Compile, Page Resize, Video Input Source, Protection"},
      {"HMDX-10", "Design, Information, Compile, Page Resize, Video Input Source, Protection, Fonts"},
      {"HMDX-12", "Design, Information, Compile, Page Resize, Status Report, Video Input Source, Protection, Fonts"},
      {"HMDX-8L", "Design, Information, Compile, Keyboard, Page Resize, Annotation, Video Input Source, Protection"},
      {"ODN-2-MSO",
       "Design, Information, Compile, Pad Area, Keyboard, Page Resize, Annotation, Display Output, Video Input Source, "
       "Protection"},
      {"ZLT-1000C", "Design, Information, Compile, Page Resize, Hard Keys, RF, Protection"},
      {"RMT-500", "Design, Information, Compile, Page Resize, Hard Keys, Hard Keys, RF, Protection"},
      {"OPLU", "Design, Information, Compile, Hard Keys, Protection"},
      {"ZDLX-2", "Design, Information, Compile, Hard Keys, Protection"},
      {"TPS-100", "Design, Information, Compile, Page Resize, Protection"},
      {"GRN-700", "Design, Information, Compile, Page Resize, Hard Keys, Status Report, Protection, Fonts"},
      {"FENNIK-PHONE", "Design, Information, Compile, Page Resize, Protection, Page Flip Effect"},
  };
  // A new project is asked for in each round, because the facts are taken from the project's
  // panel. The panel name in the failure text is what tells the rounds apart.
  for (const auto& [panel, pages] : cases) {
    CPrjDoc& project = Project(panel.c_str());
    EXPECT_EQ(Names(ProjectSheetPages(QueryProjectSheetFacts(project))), pages) << panel;
  }
}

// ---- The page-resize picture ---------------------------------------------------------------------

TEST(PageResizePicture, ItPlaysForwardTowardsCropAndJumpsBack) {
  // The modes are 0 for reposition, 1 for crop and 2 for scale. Their still frames are 0, 5 and 2,
  // so the order of the mode numbers is not the order of the frames: scale lies on the way from
  // reposition to crop.
  struct Case {
    int from, to;
    // The frames to show one after another, with the start and the end included. From 0 to 1 that
    // is 0 through 5, passing scale's still frame 2. A move backwards holds just the target's
    // still frame, and no change of mode gives an empty list.
    std::vector<int> frames;
  } cases[] = {
      {0, 2, {0, 1, 2}},           // reposition to scale
      {0, 1, {0, 1, 2, 3, 4, 5}},  // reposition to crop
      {1, 0, {0}},                 // crop to reposition
      {1, 2, {2}},                 // crop to scale
      {2, 0, {0}},                 // scale to reposition
      {2, 1, {2, 3, 4, 5}},        // scale to crop
      {2, 2, {}},                  // the same mode again
  };
  for (const Case& c : cases) EXPECT_EQ(PageResizeFrames(c.from, c.to), c.frames) << c.from << " to " << c.to;
  // The still frames are the ends of the runs above. They must agree with them, or the picture
  // would jump when an animation ends and the still picture takes over.
  EXPECT_EQ(PageResizeStillFrame(0), 0);
  EXPECT_EQ(PageResizeStillFrame(1), 5);
  EXPECT_EQ(PageResizeStillFrame(2), 2);
}

TEST(PageResizePicture, TheSmallerPagesObjectKeepsItsSizeMovedShrinksOrIsCutOff) {
  // Gives width and height as a pair, so that two rectangles can be compared by size wherever they
  // stand in the picture.
  const auto size = [](const RECT& r) { return std::make_pair(r.right - r.left, r.bottom - r.top); };
  // Frames 0, 2 and 5 are the still frames of the three modes, so these pictures show what each
  // mode ends in.
  const PageResizePicture reposition = PageResizeFrame(0), scale = PageResizeFrame(2), crop = PageResizeFrame(5);
  // Reposition: the object's size, at a place scaled with the page.
  EXPECT_EQ(size(reposition.smallObject), size(reposition.object));
  // Both positions are measured from the left edge of their own page, because the two pages stand
  // at different places in the picture. Comparing the raw left values would say nothing.
  EXPECT_NE(reposition.smallObject.left - reposition.smallPage.left, reposition.object.left - reposition.page.left);
  // Scale: smaller than the object.
  EXPECT_LT(size(scale.smallObject).first, size(scale.object).first);
  EXPECT_LT(size(scale.smallObject).second, size(scale.object).second);
  // Crop: at the object's own place, cut off at the smaller page's edge.
  EXPECT_EQ(crop.smallObject.left - crop.smallPage.left, crop.object.left - crop.page.left);
  // An equal right edge means that the object reaches the page's border and ends there, which is
  // how the cut shows.
  EXPECT_EQ(crop.smallObject.right, crop.smallPage.right);
  // Every frame stays inside the picture and its page.
  for (int frame = 0; frame < PageResizePicture::kFrames; ++frame) {
    // This also covers the frames between the still ones, where the object is on its way from one
    // shape to the next.
    const PageResizePicture p = PageResizeFrame(frame);
    EXPECT_GE(p.smallObject.left, p.smallPage.left) << frame;
    EXPECT_LE(p.smallObject.right, p.smallPage.right) << frame;
    EXPECT_LE(p.smallObject.bottom, p.smallPage.bottom) << frame;
    EXPECT_LE(p.smallPage.right, PageResizePicture::kWidth) << frame;
    EXPECT_LE(p.page.bottom, PageResizePicture::kHeight) << frame;
  }
}

// ---- OK -------------------------------------------------------------------------------------------

TEST_F(ProjectSheetTest, OkRunsTheCommitStepsOfTheShownPagesOnly) {
  CPrjDoc& project = Project("VELKOR");
  // The list of pages is worked out once from the project and handed to the sheet; after that
  // Show() takes an index into this list and not a page kind.
  CProjectPropSheetModel sheet(&project, ProjectSheetPages(QueryProjectSheetFacts(project)));
  // The sheet is made directly and not through EditProjectProperties, so the test fills in the
  // panel's name for the design page itself.
  sheet.design.panelTypeName = sheet.design.panelModel = "VELKOR";
  // A negative width on the design page, never shown: no check runs.
  sheet.design.pageWidth = "-5";
  sheet.compile.initHtmlName = "Main";
  // The range is given the wrong way round on purpose. Without the page's commit it must not reach
  // the project; with it, it arrives as 10 to 20.
  sheet.protect.digitalMin = 20;
  sheet.protect.digitalMax = 10;
  // No page has been shown at this point, so OnOK succeeds with values that a shown page would
  // refuse or change.
  ASSERT_TRUE(sheet.OnOK());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(std::string(sheet.compile.initHtmlName.GetString()), "Main");
  // 0 is the value from before the edit: the range typed on the hidden protection page was not
  // stored.
  EXPECT_EQ(project.GetPrjData()->m_protect.m_nDigitalFrom, 0);
  // The last page shown is remembered.
  EXPECT_EQ(qv::shell::ReadIniText(Ini(), "PropsheetActivePageIndex", "ProjectIndex", "", 8), CString("0"));

  // Shown, the pages commit: the names get ".html", the ranges go in order.
  for (size_t i = 0; i < sheet.Pages().size(); ++i) sheet.Show(static_cast<int>(i));
  // The design page has now been shown, so its check would run on commit and the negative width
  // would raise the message. A valid width takes its place to let the other steps be seen.
  sheet.design.pageWidth = "800";
  sheet.compile.initHtmlName = "Main";
  // A name that ends in upper-case ".HTML" still gets ".html" added, so it comes out as
  // "Panel.HTML.html".
  sheet.compile.projectHtmlName = "Panel.HTML";
  sheet.protect.digitalMin = 20;
  sheet.protect.digitalMax = 10;
  ASSERT_TRUE(sheet.OnOK());
  EXPECT_EQ(std::string(sheet.compile.initHtmlName.GetString()), "Main.html");
  EXPECT_EQ(std::string(sheet.compile.projectHtmlName.GetString()), "Panel.HTML.html");
  // The lower bound is the smaller of the two numbers typed: 20 and 10 are stored as from 10 to
  // 20.
  EXPECT_EQ(project.GetPrjData()->m_protect.m_nDigitalFrom, 10);
  EXPECT_EQ(project.GetPrjData()->m_protect.m_nDigitalTo, 20);
  // The loop showed the pages in order, so the last one shown has the index size minus 1. The
  // index is written as text to the settings file, and it replaces the "0" left by the first OK.
  EXPECT_EQ(qv::shell::ReadIniText(Ini(), "PropsheetActivePageIndex", "ProjectIndex", "", 8),
            CString(std::to_string(sheet.Pages().size() - 1).c_str()));
}

TEST_F(ProjectSheetTest, ClashingHtmlNamesKeepTheSheetOpenUnlessSimulationIsOn) {
  CPrjDoc& project = Project("VELKOR");
  CProjectPropSheetModel sheet(&project, ProjectSheetPages(QueryProjectSheetFacts(project)));
  sheet.design.panelTypeName = sheet.design.panelModel = "VELKOR";
  for (size_t i = 0; i < sheet.Pages().size(); ++i) sheet.Show(static_cast<int>(i));
  // The names are compared for a browser deployment. The two below differ in letter case and in
  // the ending, and still count as the same page file.
  sheet.compile.target = "Browser";
  sheet.compile.initHtmlName = "Main.html";
  sheet.compile.projectHtmlName = "MAIN";
  // The serial range serves as a marker for the protection page's commit, which comes after the
  // compile page's check. While it reads 0 in the project, that later step has not run.
  sheet.protect.serialMin = 5;
  sheet.protect.serialMax = 6;
  // A refused check ends the commit at that step and reports the failure to the caller, so the
  // sheet can stay open with what the user typed.
  EXPECT_FALSE(sheet.OnOK());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kHtmlNamesClash);
  // The later steps did not run.
  EXPECT_EQ(project.GetPrjData()->m_protect.m_nSerialFrom, 0);

  // Simulation mode lifts the check on the same two names. The message count stays at 1, which
  // shows that the second OK raised no further box, and the marker now reaches the project.
  sheet.compile.simulationMode = 1;
  EXPECT_TRUE(sheet.OnOK());
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(project.GetPrjData()->m_protect.m_nSerialFrom, 5);
}

// ---- The command -----------------------------------------------------------------------------

TEST_F(ProjectSheetTest, OkTakesTheShownPagesBackAsOneUndoStepAndCancelChangesNothing) {
  CPrjDoc& project = Project("QLT-6000");
  // A reference to the project's live record, so the values read after each command, undo and redo
  // are the current ones and not a copy.
  CPrjData& data = *project.GetPrjData();
  // The design page shows this number as the text gridH: 8 arrives there as "8", and "24" comes
  // back as 24.
  data.m_nGridX = 8;
  // Index 1 of the project texts is what the information page shows as the designer.
  data.m_strProjectText[1] = "Old designer";
  // Cancel: nothing goes back.
  EXPECT_EQ(EditProjectProperties(project,
                                  [](CProjectPropSheetModel& sheet) {
                                    sheet.Show(0);
                                    sheet.design.gridH = "24";
                                    // The callback's result stands for the button pressed. False
                                    // means Cancel, so EditProjectProperties returns 0 and the
                                    // project keeps its 8 although the design page was shown and
                                    // edited.
                                    return false;
                                  }),
            0);
  EXPECT_EQ(data.m_nGridX, 8);

  // What shows the project's settings hears of the change, of its undo
  // and of its redo (a change of the project itself: no page is named).
  struct SettingsHeard : qv::document::CDocumentListener {
    void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
      // Counts the changes that name no page. Events for a single page are left out, so they could
      // not hide a missing or a doubled notice about the settings.
      if (event.kind == qv::document::CDocumentEvent::kObjectChanged && !event.page) ++count;
    }
    int count = 0;
  } heard;
  // The listener joins after the cancelled edit, so its count starts with the OK that follows.
  heard.ListenTo(&project);
  // OK: the design and information pages were shown, the compile page not.
  EXPECT_EQ(EditProjectProperties(project,
                                  [](CProjectPropSheetModel& sheet) {
                                    // The sheet's pages are filled from the project before the
                                    // callback runs. These two checks read the old values before
                                    // the test overwrites them.
                                    EXPECT_EQ(std::string(sheet.design.gridH.GetString()), "8");
                                    EXPECT_EQ(std::string(sheet.info.designer.GetString()), "Old designer");
                                    sheet.Show(0);
                                    sheet.Show(1);
                                    sheet.design.gridH = "24";
                                    sheet.design.snapToGrid = 1;
                                    sheet.info.designer = "New designer";
                                    sheet.compile.showToolTips = 1;  // never shown: stays
                                    return sheet.OnOK();
                                  }),
            1);
  EXPECT_EQ(data.m_nGridX, 24);
  EXPECT_EQ(data.m_bSnapToGrid, 1);
  EXPECT_EQ(std::string(data.m_strProjectText[1].GetString()), "New designer");
  // The tool-tip choice was made on a page that was not shown, so it stays out of the project even
  // though the other pages were committed.
  EXPECT_EQ(data.m_bShowToolTips, 0);
  EXPECT_TRUE(project.GetModifiedFlag());
  // Several fields on two pages changed, but there is one notice: the command stores the record as
  // a whole. Undo and redo add one each, which gives 2 and then 3.
  EXPECT_EQ(heard.count, 1);
  // One call brings back values from both pages, the grid and the designer. If each page made its
  // own step, one of the two would still be new here.
  project.Undo();
  EXPECT_EQ(data.m_nGridX, 8);
  EXPECT_EQ(std::string(data.m_strProjectText[1].GetString()), "Old designer");
  EXPECT_EQ(heard.count, 2);
  project.Redo();
  EXPECT_EQ(data.m_nGridX, 24);
  EXPECT_EQ(heard.count, 3);
}

TEST_F(ProjectSheetTest, OnPanelCodeThreeTheKeyboardPageReachesTheProject) {
  CPrjDoc& project = Project("QV-3500");
  EXPECT_EQ(EditProjectProperties(project,
                                  [](CProjectPropSheetModel& sheet) {
                                    // This panel has the code and the serial joins that the
                                    // Keyboard page asks for, so the page must be there before the
                                    // loop looks for it.
                                    EXPECT_TRUE(sheet.Has(P::kKeyboard));
                                    // The index of a page changes with the panel, so the page is
                                    // searched by its kind and then shown by the index found.
                                    // Without this step the keyboard values would not be
                                    // committed.
                                    for (size_t i = 0; i < sheet.Pages().size(); ++i)
                                      if (sheet.Pages()[i] == P::kKeyboard) sheet.Show(static_cast<int>(i));
                                    sheet.keyboard.include = 1;
                                    sheet.keyboard.serialJoin = 7;
                                    return sheet.OnOK();
                                  }),
            1);
  EXPECT_EQ(project.GetPrjData()->m_bKeyboard, 1);
  EXPECT_EQ(project.GetPrjData()->m_nKeyboardSerialJoin, 7);
}

// ---- The design page -----------------------------------------------------------------------

TEST_F(ProjectSheetTest, TheDesignPageChoosesItsSizeModeFromThePanel) {
  struct Case {
    const char* panel;
    CProjectDesignPageModel::SizeMode mode;
  } cases[] = {
      {"VELKOR", CProjectDesignPageModel::SizeMode::kList},
      {"QLT-ZGN", CProjectDesignPageModel::SizeMode::kMultiResolution},
      {"QLT-6000", CProjectDesignPageModel::SizeMode::kMultiResolution},
      {"ZRV-4", CProjectDesignPageModel::SizeMode::kList},
  };
  for (const Case& c : cases) {
    CPrjDoc& project = Project(c.panel);
    CProjectDesignPageModel page;
    page.SetDocument(&project);
    // A page used without its sheet has nobody to name its panel, so both names are set here,
    // before OnInitDialog chooses the size mode.
    page.panelTypeName = page.panelModel = c.panel;
    // The size is given as text and before OnInitDialog, because the lists are built with the
    // project's own size as their first entry.
    page.pageWidth = "640";
    page.pageHeight = "480";
    page.OnInitDialog();
    EXPECT_EQ(page.sizeMode, c.mode) << c.panel;
    if (c.mode == CProjectDesignPageModel::SizeMode::kList) {
      // The project's own size first, then each maximum once.
      ASSERT_FALSE(page.widthItems.empty());
      EXPECT_EQ(std::string(page.widthItems[0].GetString()), "640");
      EXPECT_EQ(std::string(page.heightItems[0].GetString()), "480");
    }
    if (c.mode == CProjectDesignPageModel::SizeMode::kMultiResolution) {
      // Two kinds of entry are possible in this mode. With a resolution list the entry is a name,
      // otherwise it is a pair of numbers with " x " between them.
      ASSERT_FALSE(page.sizeItems.empty());
      // A panel with a resolution list offers the resolutions by name.
      if (page.outputShown)
        EXPECT_EQ(page.sizeItems[0], CString("SVGA")) << c.panel;
      else
        EXPECT_NE(page.sizeItems[0].Find(" x "), -1) << page.sizeItems[0].GetString();
    }
  }
}

TEST_F(ProjectSheetTest, AMultiResolutionEntryKeepsItsSpacesAndReadsAsItsNumbers) {
  // (A panel without a resolution list: one with it offers names.)
  CPrjDoc& project = Project("QLT-6000");
  CProjectDesignPageModel page;
  page.SetDocument(&project);
  page.panelTypeName = page.panelModel = "QLT-6000";
  // A size of 1 by 1 is a placeholder that the chosen entry has to replace, so the check further
  // down cannot pass on the values the page started with.
  page.pageWidth = "1";
  page.pageHeight = "1";
  page.OnInitDialog();
  ASSERT_FALSE(page.sizeItems.empty());
  page.sizeSelection = 0;
  CString w, h;
  // The text is split at the "x" and the blanks are kept. An entry such as "800 x 600" gives "800
  // " and " 600", which is why the checks below look for a blank at the end of the width and at
  // the start of the height.
  SplitSizeText(page.sizeItems[0], w, h);
  page.ApplyChanges();
  EXPECT_EQ(page.pageWidth, w);
  EXPECT_EQ(page.pageWidth.Right(1), CString(" "));
  EXPECT_EQ(page.pageHeight.Left(1), CString(" "));
  // The blank does no harm when the number is read: std::atoi stops at it, so "800 " still reads
  // as 800.
  EXPECT_EQ(page.GetPageWidth(), std::atoi(w.GetString()));
}

TEST_F(ProjectSheetTest, ANegativePageSizeIsRefusedOnCommit) {
  CPrjDoc& project = Project("VELKOR");
  CProjectDesignPageModel page;
  page.SetDocument(&project);
  page.panelTypeName = page.panelModel = "VELKOR";
  // The height is valid, so the negative width alone is enough to raise the message.
  page.pageWidth = "-640";
  page.pageHeight = "480";
  page.ApplyChanges();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], kNegativePageSize);
}

// The list counterpart of Names(): it turns a list of texts into one line, so that a whole list
// box can be compared with its order.
std::string Joined(const std::vector<CString>& items) {
  std::string text;
  for (const CString& item : items) text += std::string(text.empty() ? "" : ", ") + item.GetString();
  return text;
}

TEST_F(ProjectSheetTest, AResolutionListPanelChoosesItsSizeRateMousePointerAndWakeOnTheDesignPage) {
  CPrjDoc& project = Project("ODN");
  CProjectDesignPageModel page;
  page.SetDocument(&project);
  page.panelTypeName = page.panelModel = "ODN";
  page.pageWidth = "1280";
  page.pageHeight = "720";
  // The output resolution is kept by its name. It decides which entry of the size list is chosen
  // and which refresh rates are offered.
  page.outputResolution = "720p";
  page.refreshRate = "50";
  // The two numbers count differently. The pointer is stored as its position from 0, so 2 is the
  // third entry, "Cross". The wake operation is stored from 1, so 2 is the second entry, at
  // position 1.
  page.mousePointer = 2;
  page.remoteWake = 2;
  page.OnInitDialog();
  // The size list holds the resolutions, the output group their rates.
  EXPECT_TRUE(page.outputShown);
  EXPECT_TRUE(page.refreshShown);
  EXPECT_EQ(Joined(page.sizeItems), "XGA, 720p, 1080p");
  EXPECT_EQ(page.sizeSelection, 1);
  EXPECT_EQ(Joined(page.outputConfigItems), "1x1, 2x1, 3x1, 4x1, 2x2");
  EXPECT_EQ(page.outputConfig, CString("1x1"));
  // The rates belong to the chosen resolution. The stored "50" is the second of them, so the
  // selection starts at 1 and not at the top of the list.
  EXPECT_EQ(Joined(page.refreshRates), "60, 50");
  EXPECT_EQ(page.refreshSelection, 1);
  // A window-layout panel also has the output resolution box.
  EXPECT_TRUE(page.outputResolutionShown);
  EXPECT_EQ(page.outputResolutionSelection, 1);
  EXPECT_EQ(Joined(page.mousePointers), "Arrow, Hand, Cross, Hidden");
  EXPECT_EQ(page.mousePointerSelection, 2);
  EXPECT_EQ(Joined(page.remoteWakeOperations), "Wake On LAN, Serial Wake");
  EXPECT_EQ(page.remoteWakeSelection, 1);
  EXPECT_FALSE(page.customShown);

  // Another resolution: its rates, the stored rate kept where it is one of them.
  page.OnPageSizeSelChange(0);
  EXPECT_EQ(page.outputResolution, CString("XGA"));
  EXPECT_EQ(Joined(page.refreshRates), "60, 75");
  // The stored "50" is not among "60, 75", so the first rate takes its place. Keeping it would
  // leave a rate that the chosen resolution does not offer.
  EXPECT_EQ(page.refreshRate, CString("60"));
  page.OnRefreshRateSelChange(1);
  EXPECT_EQ(page.refreshRate, CString("75"));
  page.OnMousePointerSelChange(3);
  EXPECT_EQ(page.mousePointer, 3);
  page.OnRemoteWakeSelChange(0);
  // Choosing position 0 stores 1, since the wake values count from 1.
  EXPECT_EQ(page.remoteWake, 1);
  // OK turns the resolution's name into its size.
  page.ApplyChanges();
  // Nothing typed these numbers: the page held the name "XGA" and the commit turned it into 1024
  // by 768.
  EXPECT_EQ(page.GetPageWidth(), 1024);
  EXPECT_EQ(page.GetPageHeight(), 768);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectSheetTest, ACustomResolutionIsCheckedAgainstItsRangesOnConfirm) {
  CPrjDoc& project = Project("ODN");
  struct Case {
    // The values as typed. The first two rows sit exactly on the lower and the upper limits, which
    // are allowed; the next six go one past a single limit each; the last breaks two at once.
    const char *x, *y, *rate;
    const char* warning;  // empty when the values are taken
  } cases[] = {
      {"320", "240", "23", ""},
      {"1920", "1200", "85", ""},
      {"319", "600", "60", kResolutionWidthRange},
      {"1921", "600", "60", kResolutionWidthRange},
      {"800", "239", "60", kResolutionHeightRange},
      {"800", "1201", "60", kResolutionHeightRange},
      {"800", "600", "22", kResolutionRateRange},
      {"800", "600", "86", kResolutionRateRange},
      {"200", "600", "90", "Page width should be between 320-1920\nRefresh rate should be between 23-85"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + "x" + c.y + "@" + c.rate);
    // The list belongs to the fixture and outlives a round, so it is emptied for the count of one
    // report to hold in each refused case.
    reports.clear();
    CProjectDesignPageModel page;
    page.SetDocument(&project);
    page.panelTypeName = page.panelModel = "ODN";
    page.pageWidth = "1024";
    page.pageHeight = "768";
    page.outputResolution = "XGA";
    page.refreshRate = "60";
    page.OnInitDialog();
    page.customX = c.x;
    page.customY = c.y;
    page.customRefreshRate = c.rate;
    const bool taken = page.OnConfirmCustomSetting();
    EXPECT_EQ(taken, c.warning[0] == 0);
    if (!taken) {
      ASSERT_EQ(reports.size(), 1u);
      // When several values are out of range, their warnings come in one report, each on a line of
      // its own. In the last row the height of 600 is fine and is not mentioned.
      EXPECT_EQ(reports[0], c.warning);
      // A refused setting leaves the resolution chosen before in force, so the page can still be
      // committed with valid values.
      EXPECT_EQ(page.outputResolution, CString("XGA"));
      continue;
    }
    EXPECT_TRUE(reports.empty());
    // The size becomes an entry of the list, chosen, with its rate.
    const CString entry = CString(c.x) + "x" + c.y;
    ASSERT_GE(page.sizeSelection, 0);
    EXPECT_EQ(page.sizeItems[static_cast<size_t>(page.sizeSelection)], entry);
    // The resolution's name no longer says the size here, so on commit the numbers must come from
    // the entry itself, as the last two checks show.
    EXPECT_EQ(page.outputResolution, CString("Custom Setting"));
    EXPECT_EQ(page.refreshRate, CString(c.rate));
    page.ApplyChanges();
    EXPECT_EQ(page.GetPageWidth(), std::atoi(c.x));
    EXPECT_EQ(page.GetPageHeight(), std::atoi(c.y));
  }
}

TEST_F(ProjectSheetTest, ADevicePanelTakesTheDevicesSizeForItsOrientationOrTheCustomSizeTyped) {
  // (Its projects are rich-control projects, which the tests do not make:
  // the page works on a plain project with the panel current.)
  CPrjDoc& project = Project("VELKOR");
  // The panel is switched after the project was made. The page takes its device list from the
  // current panel, so this must come before OnInitDialog.
  ASSERT_EQ(pnlSetCurrentPanelType("Norvane App"), PNL_OK);
  CProjectDesignPageModel page;
  page.SetDocument(&project);
  page.panelTypeName = page.panelModel = "Norvane App";
  page.pageWidth = "800";
  page.pageHeight = "480";
  // The list has three entries, so index 5 points at none of them and the page falls back to
  // matching the page size.
  page.deviceIndex = 5;  // no such device: the page size finds it
  page.OnInitDialog();
  EXPECT_EQ(page.sizeMode, CProjectDesignPageModel::SizeMode::kDevice);
  EXPECT_EQ(Joined(page.sizeItems), "Phone 5 inch, Tablet 10 inch, Custom Setting");
  EXPECT_EQ(page.sizeSelection, 0);
  // The phone is stored upright as 480 by 800. The page's 800 by 480 matches it with the sides
  // swapped, so the device is found at index 0 and the orientation becomes 1.
  EXPECT_EQ(page.deviceIndex, 0);
  EXPECT_EQ(page.orientation, 1);  // 800 by 480 is the phone on its side
  EXPECT_FALSE(page.customDeviceSize);
  EXPECT_EQ(page.deviceWidth, CString("800"));
  // Portrait: the phone's upright size, which OK makes the page size.
  page.SetOrientation(0);
  // Turning the device swaps the two sides that are shown: 800 by 480 becomes 480 by 800.
  EXPECT_EQ(page.deviceWidth, CString("480"));
  EXPECT_EQ(page.deviceHeight, CString("800"));
  page.OnPageSizeSelChange(1);
  // The orientation chosen before stays in force when the device changes, so the tablet shows its
  // upright size.
  EXPECT_EQ(page.deviceIndex, 1);
  EXPECT_EQ(page.deviceWidth, CString("800"));
  EXPECT_EQ(page.deviceHeight, CString("1280"));
  page.ApplyChanges();
  EXPECT_EQ(page.GetPageWidth(), 800);
  EXPECT_EQ(page.GetPageHeight(), 1280);
  // The custom device takes the size typed.
  page.OnPageSizeSelChange(2);
  // The last entry stands for no device of the list. It opens the two size fields, and the commit
  // then takes what is typed there.
  EXPECT_TRUE(page.customDeviceSize);
  page.deviceWidth = "1000";
  page.deviceHeight = "700";
  page.ApplyChanges();
  EXPECT_EQ(page.GetPageWidth(), 1000);
  EXPECT_EQ(page.GetPageHeight(), 700);
}

TEST_F(ProjectSheetTest, TheDesignPagesOutputPointerWakeDeviceAndUrlReachTheProjectOnOk) {
  struct Case {
    // A panel, the changes a user makes on the design page, and what the project's record must
    // hold afterwards. The loop adds the command and the undo around them.
    const char* panel;
    std::function<void(CProjectDesignPageModel&)> edit;
    std::function<void(const CPrjData&)> check;
  } cases[] = {
      {"ODN",
       [](CProjectDesignPageModel& page) {
         // Position 2 is the third resolution, "1080p". It is chosen before the rate, because the
         // list of rates is rebuilt for each resolution and a rate chosen earlier could be
         // replaced.
         page.OnPageSizeSelChange(2);
         page.OnRefreshRateSelChange(1);
         page.OnMousePointerSelChange(1);
         // Position 1 is stored as 2, since the wake values count from 1.
         page.OnRemoteWakeSelChange(1);
       },
       [](const CPrjData& d) {
         EXPECT_EQ(d.m_strResolution, CString("1080p"));
         EXPECT_EQ(d.m_strRefreshRate, CString("50"));
         EXPECT_EQ(d.m_nMousePointer, 1);
         EXPECT_EQ(d.m_nRemoteWake, 2);
         EXPECT_EQ(d.m_nPageWidth, 1920);
         EXPECT_EQ(d.m_nPageHeight, 1080);
       }},
      {"FENNIK-PHONE",
       [](CProjectDesignPageModel& page) {
         // For this panel the page offers a default URL field. Its text goes into the same member
         // of the record that the web page uses for the host name.
         EXPECT_EQ(page.showDefaultUrl, 1);
         page.defaultUrl = "http://control.local/start";
       },
       [](const CPrjData& d) { EXPECT_EQ(d.m_strHostName, CString("http://control.local/start")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    CPrjDoc& project = Project(c.panel);
    CPrjData before;
    // A copy is needed because the project's record is changed in place; a reference would show
    // the new values, and the comparison after the undo would compare the record with itself.
    before.CopyFrom(*project.GetPrjData());
    EXPECT_EQ(EditProjectProperties(project,
                                    [&](CProjectPropSheetModel& sheet) {
                                      // Shows the design page, which comes first in the sheet.
                                      // Without it OnOK would skip the page's values.
                                      sheet.Show(0);
                                      c.edit(sheet.design);
                                      return sheet.OnOK();
                                    }),
              1);
    c.check(*project.GetPrjData());
    // One undo step gives every value back.
    project.Undo();
    const CPrjData& after = *project.GetPrjData();
    EXPECT_EQ(after.m_strResolution, before.m_strResolution);
    EXPECT_EQ(after.m_strRefreshRate, before.m_strRefreshRate);
    EXPECT_EQ(after.m_nMousePointer, before.m_nMousePointer);
    EXPECT_EQ(after.m_nRemoteWake, before.m_nRemoteWake);
    EXPECT_EQ(after.m_nPageWidth, before.m_nPageWidth);
    EXPECT_EQ(after.m_strHostName, before.m_strHostName);
  }
}

TEST_F(ProjectSheetTest, AProtectedReturnJoinIsRefusedAndThePreviousOneStays) {
  CPrjDoc& project = Project("QLT-6000");
  CPrjProtect& protect = project.GetPrjData()->m_protect;
  // Joins 10 to 20 are protected, but only while the protection is active. The flag is set
  // directly here, so no password comes into play.
  protect.SetDigitalRange(10, 20);
  protect.m_bActive = TRUE;
  CProjectDesignPageModel page;
  page.SetDocument(&project);
  page.returnJoin = 3;
  // 15 lies inside the range, so the edit is refused, the join stays at 3 and the reason goes out
  // through the project's report and not through a message box.
  EXPECT_FALSE(page.OnReturnJoinEditChange("15"));
  EXPECT_EQ(page.returnJoin, 3);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Join 15 is protected join");
  // 21 is the first join above the range, so it is taken. This holds the upper bound as a
  // protected join and the next one as free.
  EXPECT_TRUE(page.OnReturnJoinEditChange("21"));
  EXPECT_EQ(page.returnJoin, 21);
  // "NONE" stands for no join, which is stored as 0.
  EXPECT_TRUE(page.OnReturnJoinEditChange("NONE"));
  EXPECT_EQ(page.returnJoin, 0);
  // A protected return join disables its box.
  page.returnJoin = 12;
  // The page has had no panel name so far; OnInitDialog needs it, and it also reads the join set
  // just above to decide on the box.
  page.panelTypeName = page.panelModel = "QLT-6000";
  page.OnInitDialog();
  EXPECT_FALSE(page.returnJoinEnabled);
  // "Auto" skips the protected joins.
  page.returnJoin = 10;
  // The search starts from 10, the first protected join. Just adding one would land on another
  // protected join, so the result has to lie outside the whole range.
  page.OnAutoReturnJoin();
  EXPECT_FALSE(protect.IsProtectedDigitalJoin(page.returnJoin));
}

// ---- The compile page ---------------------------------------------------------------------

TEST_F(ProjectSheetTest, TheCompilePageRefusesForbiddenHtmlNameCharacters) {
  CProjectCompilePageModel page;
  page.initHtmlName = "Main";
  // One name for each refused character, each in the middle of an otherwise plain name, so no
  // other rule can be the reason for the refusal.
  for (const char* name : {"a/b", "a\\b", "a|b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a#b"}) {
    messages.clear();
    EXPECT_FALSE(page.SetInitHtmlName(name)) << name;
    // The refused text is not stored; the page keeps the name it had.
    EXPECT_EQ(std::string(page.initHtmlName.GetString()), "Main");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "A HTML page name can't contain any of the following characters:\n\n\t\t/\\|:*?\"<>#");
  }
  EXPECT_TRUE(page.SetInitHtmlName("Start page"));
  EXPECT_EQ(std::string(page.initHtmlName.GetString()), "Start page");
}

TEST_F(ProjectSheetTest, TheVelkorTargetsLoseBrowserInSimulationMode) {
  CPrjDoc& project = Project("VELKOR");
  CProjectCompilePageModel page;
  page.SetDocument(&project);
  page.target = "Browser";
  page.initHtmlName = "Main.html";
  page.projectHtmlName = "Start";
  page.OnInitDialog();
  // The dialog shows the names without their ending, so "Main.html" becomes "Main". The ending
  // comes back on commit.
  EXPECT_TRUE(page.webDeployment);
  EXPECT_EQ(std::string(page.initHtmlName.GetString()), "Main");
  // A name without a dot has no file title: the project file's stands in.
  EXPECT_EQ(std::string(page.projectHtmlName.GetString()), "p-VELKOR");
  ASSERT_EQ(page.targets.size(), 4u);
  EXPECT_EQ(std::string(page.targets[0].GetString()), "Browser");
  // Simulation takes the browser target out of the list. It was the chosen one, so the choice
  // moves to the first target that remains, and a target that is no longer offered cannot be
  // stored.
  page.OnSimulationMode(true);
  ASSERT_EQ(page.targets.size(), 3u);
  EXPECT_EQ(std::string(page.targets[0].GetString()), "Executable - PC");
  EXPECT_EQ(std::string(page.target.GetString()), "Executable - PC");
  EXPECT_FALSE(page.AdvancedEnabled());
  page.ApplyChanges();
  // The ending removed for the dialog is put back by the commit even though the name was not
  // edited.
  EXPECT_EQ(std::string(page.initHtmlName.GetString()), "Main.html");
}

TEST(ProjectCompilePage, TheObjectTagCarriesThePageSize) {
  EXPECT_EQ(std::string(CProjectCompilePageModel::ObjectTag(800, 600).GetString()),
            "<OBJECT ID=\"Velkor\" CLASSID=\"CLSID:15A7CF10-CB3E-4265-8779-9FD22619E8ED\"\n"
            "\tCODEBASE=\"Velkor.cab\" WIDTH=\"800\" HEIGHT=\"600\">\n"
            "\n  ...code to handle load failure...\n\n</OBJECT>\n");
  // An empty text gets a line end, while a text that already ends in "\n" stays as it is, so texts
  // put together from several parts do not gain blank lines.
  EXPECT_EQ(std::string(CProjectCompilePageModel::WithLineEnd("").GetString()), "\r\n");
  EXPECT_EQ(std::string(CProjectCompilePageModel::WithLineEnd("a\n").GetString()), "a\n");
}

// ---- The fonts page ----------------------------------------------------------------------

LOGFONTA Font(const char* face, int points, int weight, bool italic, int charset = 0) {
  LOGFONTA font{};
  // A negative height asks Windows for the height of the characters and not of the cell. MulDiv
  // rounds the result: 10 points at 96 pixels per inch give 10 * 96 / 72 = 13.3, so -13. Taking
  // the screen's own resolution keeps the points readable as the same number again.
  font.lfHeight = -MulDiv(points, GetQuorvelApp().GetScreenPixelsPerInchY(), 72);
  font.lfWeight = weight;
  font.lfItalic = italic ? 1 : 0;
  font.lfCharSet = static_cast<BYTE>(charset);
  qv::SetFaceName(font, face);
  return font;
}

TEST_F(ProjectSheetTest, TheFontsPageListsTheBuiltInFontsThenTheProjectsAndCountsWhatRemains) {
  CPrjDoc& project = Project("HMDX-12");
  CProjectFontsPageModel page;
  page.selected.push_back(Font("Verdana", 10, 400, false));
  page.OnInitDialog();
  ASSERT_EQ(page.builtIn.size(), 3u);
  // Three built-in fonts and the one selected make four entries. The built-in ones come first, so
  // a selected font's position in the list is 3 higher than in the selected fonts.
  ASSERT_EQ(page.list.size(), 4u);
  // A built-in font is marked and cannot be removed.
  EXPECT_EQ(page.list[0].Right(2), CString(")*"));
  EXPECT_FALSE(page.CanRemove(0));
  EXPECT_FALSE(page.Remove(0));
  EXPECT_EQ(std::string(page.list[3].GetString()), "Verdana (10,Regular)");
  EXPECT_EQ(std::string(page.MaxText().GetString()), "Maximum Panel Fonts: 64");
  // The built-in fonts count against the maximum as well: 64 less 4 entries leaves 60.
  EXPECT_EQ(std::string(page.RemainingText().GetString()), "Font Selections Remaining: 60");

  EXPECT_TRUE(page.Add(Font("Arial", 12, 700, true)));
  EXPECT_EQ(std::string(page.list.back().GetString()), "Arial (12,BoldItalic)");
  // The same face, size and style in another character set is a font of its own. Its description
  // gains the character set's name, which also keeps the two apart in the list.
  EXPECT_TRUE(page.Add(Font("Arial", 12, 700, true, 204)));
  EXPECT_EQ(std::string(page.list.back().GetString()), "Arial (12,BoldItalic,Russian)");
  EXPECT_EQ(std::string(page.RemainingText().GetString()), "Font Selections Remaining: 58");
  // The same font again, or a built-in one: refused with the message.
  EXPECT_FALSE(page.Add(Font("Arial", 12, 700, true)));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Arial (12,BoldItalic) is already selected");
  EXPECT_FALSE(page.Add(page.builtIn[0]));
  EXPECT_EQ(messages.size(), 2u);
  // Removing a selected font takes it out of the fonts in their order.
  EXPECT_TRUE(page.CanRemove(3));
  EXPECT_TRUE(page.Remove(3));
  ASSERT_EQ(page.selected.size(), 2u);
  EXPECT_EQ(std::string(qv::FaceNameOf(page.selected[0])), "Arial");
  // The Russian variant is still the second one: the removal closed the gap and kept the order of
  // the rest.
  EXPECT_EQ(page.selected[1].lfCharSet, 204);

  // Through the command: the fonts reach the project when the page was shown.
  project.GetPrjData()->m_fonts.clear();
  EXPECT_EQ(EditProjectProperties(project,
                                  [](CProjectPropSheetModel& sheet) {
                                    for (size_t i = 0; i < sheet.Pages().size(); ++i)
                                      if (sheet.Pages()[i] == P::kFonts) sheet.Show(static_cast<int>(i));
                                    // The sheet has a fonts page of its own, filled from the
                                    // project, whose fonts were cleared just before. The fonts
                                    // added to the other page object above do not reach it.
                                    EXPECT_TRUE(sheet.fonts.Add(Font("Tahoma", 9, 400, false)));
                                    return sheet.OnOK();
                                  }),
            1);
  ASSERT_EQ(project.GetPrjData()->m_fonts.size(), 1u);
  EXPECT_EQ(std::string(qv::FaceNameOf(project.GetPrjData()->m_fonts[0])), "Tahoma");
}

TEST(ProjectFontsPage, StylesAndEffectsNameTheFont) {
  CProjectFontsPageModel page;
  LOGFONTA font = Font("Courier", 8, 400, true);
  font.lfStrikeOut = 1;
  font.lfUnderline = 1;
  // A character set without a name is left out of the description, so the text ends with the
  // effects.
  font.lfCharSet = 99;  // no name
  EXPECT_EQ(std::string(page.Describe(font).GetString()), "Courier (8,Italic,Strikeout,Underline)");
  EXPECT_EQ(std::string(page.Describe(Font("Courier", 8, 700, false, 161)).GetString()), "Courier (8,Bold,Greek)");
  LOGFONTA other = font;
  // Letter case in the face name does not make a different font, but a different quality value
  // does, although the description does not show it.
  qv::SetFaceName(other, "COURIER");
  EXPECT_TRUE(CProjectFontsPageModel::SameFont(font, other));
  other.lfQuality = 3;
  EXPECT_FALSE(CProjectFontsPageModel::SameFont(font, other));
}

// ---- The web page and the gateways -------------------------------------------------------------

TEST_F(ProjectSheetTest, AdditionalGatewaysAreAddedCheckedEditedAndRemoved) {
  CGatewaysModel gateways;
  struct Case {
    const char* alias;
    // A null address stands for an address field left empty. It reaches Add as an empty optional
    // and gives the same message as 0.0.0.0.
    const char* address;
    const char* port;
    bool added;
    const char* message;
  } cases[] = {
      {"", "10.0.0.5", "", false, kAliasEmpty},
      {"Main", nullptr, "", false, kAddressEmpty},
      {"Main", "0.0.0.0", "", false, kAddressEmpty},
      // Parts of 0 belong to real addresses.
      {"Main", "10.0.0.5", "", true, nullptr},
      {"Main", "10.0.0.6", "1000", false, kAliasExists},
      {"MAIN", "10.0.0.6", "1000", true, nullptr},
  };
  for (const Case& c : cases) {
    messages.clear();
    const std::optional<IpAddress> address = c.address ? ParseIp(c.address) : std::nullopt;
    // The last argument would make the gateway the default one. The rows pass false, so the
    // default comes in only with "Spare" below.
    EXPECT_EQ(gateways.Add(c.alias, address, c.port, false), c.added) << c.alias << " " << (c.address ? c.address : "");
    if (c.message) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], c.message);
    } else {
      EXPECT_TRUE(messages.empty());
    }
  }
  // Of the rows above, "Main" and "MAIN" were taken. Aliases are compared with their letter case,
  // while the exact "Main" a second time is refused.
  ASSERT_EQ(gateways.Count(), 2);
  EXPECT_EQ(std::string(gateways.At(0).port.GetString()), "41794");  // an empty port is the controller's
  EXPECT_EQ(std::string(gateways.At(0).address.GetString()), "10.0.0.5");
  EXPECT_EQ(std::string(gateways.At(1).port.GetString()), "1000");
  // The default gateway stays named when it is removed.
  EXPECT_TRUE(gateways.Add("Spare", ParseIp("192.168.1.20"), "41795", true));
  EXPECT_TRUE(gateways.At(2).isDefault);
  gateways.Remove("Spare");
  EXPECT_EQ(gateways.Count(), 2);
  // Removing takes the gateway out of the list but does not touch the name of the default one, so
  // code that reads it must be ready to find no gateway of that name.
  EXPECT_EQ(std::string(gateways.defaultAlias.GetString()), "Spare");
  // "Edit" takes the gateway out for entering again.
  const std::optional<CGatewaysModel::Gateway> edited = gateways.Edit("Main");
  // Edit hands back the gateway's values and removes it in the same call. If the caller does not
  // add it again, it is gone, and its alias is free to be used once more.
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(std::string(edited->address.GetString()), "10.0.0.5");
  EXPECT_EQ(gateways.Count(), 1);
  EXPECT_EQ(std::string(gateways.At(0).alias.GetString()), "MAIN");
}

TEST(ProjectWebPage, IpAddressesAndIpIds) {
  EXPECT_EQ(ParseIp("192.168.0.1"), (IpAddress{192, 168, 0, 1}));
  // The refused texts cover too few and too many parts, a part above 255, letters, an empty part
  // and a blank at the end. The text has to match as a whole.
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "a.b.c.d", "1..2.3", "1.2.3.4 "})
    EXPECT_FALSE(ParseIp(bad).has_value()) << bad;
  EXPECT_EQ(std::string(IpText({10, 0, 0, 5}).GetString()), "10.0.0.5");
  const std::vector<CString> entries = CProjectWebPageModel::IpIdEntries();
  // The IDs run from 03 to FE, 3 to 254, which makes 252, and one entry for no ID stands before
  // them.
  ASSERT_EQ(entries.size(), 253u);
  EXPECT_EQ(std::string(entries[1].GetString()), "03");
  EXPECT_EQ(std::string(entries.back().GetString()), "FE");
  CProjectWebPageModel page;
  page.ipId = 3;
  // Because of that first entry the position is the ID less 2: ID 3 is at 1, and the last
  // position, 252, is ID 254.
  EXPECT_EQ(page.IpIdEntry(), 1);
  page.OnIpIdSelected(static_cast<int>(entries.size()) - 1);
  EXPECT_EQ(page.ipId, 254);
  // Position 0 is the entry for no ID and sets 0, which falls outside the rule of position plus 2.
  page.OnIpIdSelected(0);
  EXPECT_EQ(page.ipId, 0);
}

TEST_F(ProjectSheetTest, TheWebPageKeepsAHostNameOnlyWithDhcpAndStoresTheGateways) {
  CPrjDoc& project = Project("VELKOR");
  project.GetPrjData()->m_strHostName = "old";
  EXPECT_EQ(EditProjectProperties(project,
                                  [](CProjectPropSheetModel& sheet) {
                                    for (size_t i = 0; i < sheet.Pages().size(); ++i)
                                      if (sheet.Pages()[i] == P::kWeb) sheet.Show(static_cast<int>(i));
                                    EXPECT_EQ(std::string(sheet.web.hostName.GetString()), "old");
                                    // Without DHCP the device has a fixed address, so the host
                                    // name is emptied on commit and even the "old" one is lost.
                                    // The gateway's own DHCP switch is separate and keeps its host
                                    // name below.
                                    sheet.web.dhcp = 0;
                                    sheet.web.hostName = "shown but not used";
                                    sheet.web.address = {192, 168, 1, 9};
                                    sheet.web.gatewayDhcp = 1;
                                    sheet.web.gatewayHostName = "gateway.local";
                                    // The gateways travel as three lists side by side: the same
                                    // position in the aliases, addresses and ports belongs to one
                                    // gateway, so they must stay equally long.
                                    sheet.web.aliases = {"Lobby"};
                                    sheet.web.addresses = {"10.0.0.7"};
                                    sheet.web.ports = {"41794"};
                                    sheet.web.defaultGateway = "Lobby";
                                    return sheet.OnOK();
                                  }),
            1);
  const CPrjData& d = *project.GetPrjData();
  EXPECT_TRUE(d.m_strHostName.IsEmpty());
  EXPECT_EQ(d.m_address[0], 192);
  EXPECT_EQ(d.m_address[3], 9);
  EXPECT_EQ(std::string(d.m_strGatewayHostName.GetString()), "gateway.local");
  ASSERT_EQ(d.m_gatewayAliases.GetSize(), 1);
  EXPECT_EQ(std::string(d.m_gatewayAddresses[0].GetString()), "10.0.0.7");
  EXPECT_EQ(std::string(d.m_strDefaultGateway.GetString()), "Lobby");
}

// ---- The pad-area page -------------------------------------------------------------------------

TEST_F(ProjectSheetTest, ThePadAreaPageEditsEachAreaAndEnablesWhatItsMethodUses) {
  CPrjDoc& project = Project("ODN-2-MSO");
  ASSERT_EQ(EditProjectProperties(
                project,
                [](CProjectPropSheetModel& sheet) {
                  // Starts at a value that is no page. If the page were missing, the check below
                  // would report it and not let page 0 be taken for it.
                  int index = -1;
                  for (size_t i = 0; i < sheet.Pages().size(); ++i)
                    if (sheet.Pages()[i] == P::kPadAreas) index = static_cast<int>(i);
                  EXPECT_GE(index, 0);
                  sheet.Show(index);
                  CPadAreaPageModel& page = sheet.padAreas;
                  EXPECT_EQ(page.areaEntries, (std::vector<CString>{"Pad Area 1", "Pad Area 2", "Pad Area 3"}));
                  EXPECT_EQ(page.types, (std::vector<CString>{"Keypad", "Touch Pad", "Remote"}));
                  // Pad area 2: a keypad on its serial line with join 12.
                  page.OnAreaSelected(1);
                  page.OnTypeSelected("Keypad");
                  // The ways of communication belong to the chosen type, so they are filled after
                  // the type is selected and must be chosen after it.
                  EXPECT_EQ(page.comms, (std::vector<CString>{"Serial", "TCP/IP"}));
                  page.OnCommSelected("Serial");
                  EXPECT_TRUE(page.serialEnabled);
                  EXPECT_FALSE(page.deviceEnabled);
                  page.OnSerialJoinText("12");
                  // Over TCP/IP a device ID instead.
                  page.OnCommSelected("TCP/IP");
                  EXPECT_FALSE(page.serialEnabled);
                  EXPECT_TRUE(page.deviceEnabled);
                  // Going back to the serial line shows that the switch to TCP/IP and back does
                  // not lose the join: 12 is still stored after OK.
                  page.OnCommSelected("Serial");
                  // Pad area 3: a touch pad with device ID FE, still shown at OK.
                  page.OnAreaSelected(2);
                  page.OnTypeSelected("Touch Pad");
                  // The last entry is ID FE, which is 254. The area is still the selected one at
                  // OK, so its values must be saved without a further change of area.
                  page.OnDeviceSelected(static_cast<int>(CPadAreaPageModel::DeviceIdEntries().size()) - 1);
                  return sheet.OnOK();
                }),
            1);
  // A reference to the project's list, used again after the undo and the redo. The list is changed
  // in place, so the reference keeps showing the current areas.
  const CPadAreaList& list = project.GetPrjData()->m_padAreaList;
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetAt(1)->m_nPadType, 1);
  EXPECT_EQ(list.GetAt(1)->m_nSerialJoin, 12);
  EXPECT_EQ(list.GetAt(1)->m_nCommMethod, pnlGetCommIndex("Serial", "Keypad"));
  EXPECT_EQ(list.GetAt(2)->m_nPadType, 2);
  EXPECT_EQ(list.GetAt(2)->m_nDeviceId, 254);
  // The device IDs have 252 entries, one fewer than the IP IDs of the web page, so a position in
  // one list does not fit the other.
  EXPECT_EQ(CPadAreaPageModel::DeviceIdEntries().size(), 252u);
  // The pad areas are part of the sheet's one undo step.
  project.Undo();
  for (int i = 0; i < list.GetCount(); ++i) {
    // Both edited areas go back with a single undo, although they were edited one after the other
    // on the page.
    EXPECT_EQ(list.GetAt(i)->m_nSerialJoin, 0) << i;
    EXPECT_EQ(list.GetAt(i)->m_nDeviceId, 0) << i;
  }
  project.Redo();
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetAt(1)->m_nSerialJoin, 12);
  EXPECT_EQ(list.GetAt(2)->m_nDeviceId, 254);
}

// ---- The hard-key page ---------------------------------------------------------------------

TEST_F(ProjectSheetTest, TheHardKeyPageCarriesEachKeyAndOkChecksFlipsAndJoins) {
  CPrjDoc& project = Project("QLT-6000");
  // The page has to exist before the sheet opens, because the list of page flips is made from the
  // project's pages.
  ASSERT_NE(project.CreatePageItem("Second", FALSE), nullptr);
  ASSERT_EQ(EditProjectProperties(project,
                                  [](CProjectPropSheetModel& sheet) {
                                    int index = -1;
                                    for (size_t i = 0; i < sheet.Pages().size(); ++i)
                                      if (sheet.Pages()[i] == P::kHardKeysPanels) index = static_cast<int>(i);
                                    EXPECT_GE(index, 0);
                                    sheet.Show(index);
                                    CHardKeysPageModel& page = sheet.hardKeys;
                                    EXPECT_EQ(page.keys.size(), 6u);
                                    // The panel names its keys; its initial joins are none.
                                    EXPECT_EQ(std::string(page.keyNames[0].GetString()), "Menu");
                                    EXPECT_NE(
                                        std::find(page.pageFlips.begin(), page.pageFlips.end(), CString("Second")),
                                        page.pageFlips.end());
                                    EXPECT_EQ(std::string(page.JoinShown(0).GetString()), "NONE");
                                    page.OnKeySelected(1);
                                    page.OnPageFlipSelected("Second");
                                    // Only the leading number of the text counts: "33x" is stored
                                    // as "33".
                                    page.OnJoinText("33x");
                                    page.OnTemplateText("volume");
                                    page.OnKeySelected(2);
                                    page.OnPageFlipSelected("Gone");  // a page deleted meanwhile
                                    // 0 is no join, so it is shown as "NONE" at once and not only
                                    // after OK.
                                    page.OnJoinText("0");
                                    EXPECT_EQ(std::string(page.JoinShown(2).GetString()), "NONE");
                                    page.OnKeySelected(3);
                                    // This text is no page of the project but a fixed choice. The
                                    // check for deleted pages must let it through, as the stored
                                    // value of key 3 shows.
                                    page.OnPageFlipSelected("(Return) to last");
                                    return sheet.OnOK();
                                  }),
            1);
  const HardKeyArray& keys = project.GetPrjData()->m_hardKeys;
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(std::string(keys[1]->m_strPageFlip.GetString()), "Second");
  EXPECT_EQ(std::string(keys[1]->m_strJoin.GetString()), "33");
  EXPECT_EQ(std::string(keys[1]->m_strTemplateData.GetString()), "volume");
  // The label was not touched in the dialog; it comes from the panel's own description of the key.
  EXPECT_EQ(std::string(keys[1]->m_strLabel.GetString()), "Up");
  // The flip to a page that the project does not have was replaced on OK, so no key is left
  // pointing to a missing page.
  EXPECT_EQ(std::string(keys[2]->m_strPageFlip.GetString()), "(None)");
  EXPECT_EQ(std::string(keys[3]->m_strPageFlip.GetString()), "(Return) to last");
  EXPECT_EQ(std::string(keys[0]->m_strJoin.GetString()), "NONE");
  // A key without a join text shows the panel's initial join.
  CHardKeysPageModel page;
  // The keys are made empty by hand, without a project, so their join texts are blank and the page
  // has to ask the panel for the initial join.
  page.keys.resize(6);
  page.OnInitDialog();
  EXPECT_EQ(std::string(page.JoinShown(4).GetString()), "NONE");
}

TEST_F(ProjectSheetTest, TheHardKeyPageShowsEachKeysPageFlipAndTemplateDataFromItsOwnMemberAndKeepsThem) {
  CPrjDoc& project = Project("QLT-6000");
  ASSERT_NE(project.CreatePageItem("Second", FALSE), nullptr);
  ASSERT_NE(project.CreatePageItem("Third", FALSE), nullptr);
  // Makes the project's keys match the panel's. Without it the array could be empty, and writing
  // to held[1] would go past its end.
  project.SyncProjectHardKeys();
  struct Key {
    size_t index;
    const char* pageFlip;
    const char* templateData;
  };
  // Every key has a flip and template data of its own, so a mix-up of two keys or of the two
  // members shows up in one of the comparisons.
  const Key keys[] = {{1, "Second", "volume"}, {2, "Third", "mute"}, {3, "(Return) to last", "back"}};
  HardKeyArray& held = project.GetPrjData()->m_hardKeys;
  ASSERT_EQ(held.size(), 6u);
  for (const Key& k : keys) {
    held[k.index]->m_strPageFlip = k.pageFlip;
    held[k.index]->m_strTemplateData = k.templateData;
  }
  ASSERT_EQ(EditProjectProperties(project,
                                  [&keys](CProjectPropSheetModel& sheet) {
                                    for (size_t i = 0; i < sheet.Pages().size(); ++i)
                                      if (sheet.Pages()[i] == P::kHardKeysPanels) sheet.Show(static_cast<int>(i));
                                    const CHardKeysPageModel& page = sheet.hardKeys;
                                    EXPECT_EQ(page.keys.size(), 6u);
                                    for (const Key& k : keys) {
                                      // EXPECT_EQ lets the test go on after a failure, so a list
                                      // that is too short is skipped here and not read past its
                                      // end. The failure itself has already been noted.
                                      if (k.index >= page.keys.size()) continue;
                                      SCOPED_TRACE(k.index);
                                      EXPECT_EQ(page.keys[k.index].pageFlip, k.pageFlip);
                                      EXPECT_EQ(page.keys[k.index].templateData, k.templateData);
                                    }
                                    return sheet.OnOK();
                                  }),
            1);
  // OK with nothing changed: each key keeps its own texts.
  ASSERT_EQ(held.size(), 6u);
  for (const Key& k : keys) {
    SCOPED_TRACE(k.index);
    EXPECT_EQ(std::string(held[k.index]->m_strPageFlip.GetString()), k.pageFlip);
    EXPECT_EQ(std::string(held[k.index]->m_strTemplateData.GetString()), k.templateData);
  }
}

// On panel code 8 each key carries how the page it flips to comes in, and
// the project's keys keep it.
TEST_F(ProjectSheetTest, OnPanelCodeEightEachKeyKeepsHowItsPageComesIn) {
  CPrjDoc& project = Project("ZLT-1000C");
  project.SyncProjectHardKeys();
  ASSERT_GE(project.GetPrjData()->m_hardKeys.size(), 2u);
  // Set directly in the project, so that the test can see the value go into the dialog and come
  // back unchanged for a key that is not edited.
  project.GetPrjData()->m_hardKeys[1]->m_nPageFlipEffect = 3;
  ASSERT_EQ(EditProjectProperties(project,
                                  [](CProjectPropSheetModel& sheet) {
                                    for (size_t i = 0; i < sheet.Pages().size(); ++i)
                                      if (sheet.Pages()[i] == P::kHardKeysPanels) sheet.Show(static_cast<int>(i));
                                    CHardKeysPageModel& keys = sheet.hardKeys;
                                    EXPECT_TRUE(keys.scrollShown);
                                    EXPECT_EQ(keys.keys[1].scroll, 3);
                                    keys.OnKeySelected(0);
                                    keys.OnScroll(2);
                                    // The value is outside what the buttons offer, so it is
                                    // ignored and key 0 keeps the 2 set just before.
                                    keys.OnScroll(4);  // no such button
                                    return sheet.OnOK();
                                  }),
            1);
  EXPECT_EQ(project.GetPrjData()->m_hardKeys[0]->m_nPageFlipEffect, 2);
  EXPECT_EQ(project.GetPrjData()->m_hardKeys[1]->m_nPageFlipEffect, 3);
  // Elsewhere the buttons are not offered.
  CHardKeysPageModel other;
  other.keys.resize(2);
  // Switches the current panel for a page that has no document, so the buttons' absence is due to
  // the panel.
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-6000"), PNL_OK);
  other.OnInitDialog();
  EXPECT_FALSE(other.scrollShown);
}

// ---- The status-report page --------------------------------------------------------------------

TEST(ProjectHeartBeatPage, TheIntervalIsKeptInStepsOfFive) {
  CHeartBeatPageModel page;
  // A page that was given nothing starts at 30; a later value replaces it.
  EXPECT_EQ(page.GetInterval(), 30);  // the default step
  struct Case {
    // The value is rounded down to a multiple of 5: 32 becomes 30, and 4 becomes 0. Values that
    // are already multiples stay as they are.
    int given, kept;
  } cases[] = {{5, 5}, {30, 30}, {32, 30}, {4, 0}, {0, 0}, {100, 100}};
  for (const Case& c : cases) {
    page.SetInterval(c.given);
    EXPECT_EQ(page.GetInterval(), c.kept) << c.given;
  }
}

TEST_F(ProjectSheetTest, TheStatusReportJoinsReachTheProject) {
  CPrjDoc& project = Project("QLT-6000");
  project.GetPrjData()->m_nHeartbeat = 30;
  // Stands in for the combo boxes of the window. Only its text is real; the list calls do nothing,
  // and the sizes are fixed numbers, so the page's width calculation has something to work with.
  struct JoinBox : qv::objdialogs::IJoinComboBox {
    int GetDlgCtrlID() const override { return 1385; }
    CString GetEditText() const override { return text; }
    void SetEditText(const CString& value) override { text = value; }
    void ResetContent() override {}
    void AddString(const CString&) override {}
    void SetCurSel(int) override {}
    CRect GetScreenRect() const override { return CRect(0, 0, 10, 10); }
    void SetFocus() override {}
    int GetTextWidth(const CString& value) const override { return 7 * value.GetLength(); }
    int GetDroppedWidth() const override { return 10; }
    int GetScrollBarWidth() const override { return 16; }
    int GetEdgeWidth() const override { return 2; }
    void SetDroppedWidth(int) override {}
    qv::objdialogs::IJoinMapDialog* GetJoinMap() const override { return nullptr; }
    // Read and written by the two edit-text methods, so a test plays typing by setting it and then
    // calling OnEditChange. Setting the text alone tells the page nothing.
    CString text;
  } combos[4];
  ASSERT_EQ(EditProjectProperties(
                project,
                [&](CProjectPropSheetModel& sheet) {
                  for (size_t i = 0; i < sheet.Pages().size(); ++i)
                    if (sheet.Pages()[i] == P::kHeartBeat) sheet.Show(static_cast<int>(i));
                  // The order of the boxes is the order of the joins on the page: the first is the
                  // connection and the fourth the screen capture.
                  qv::objdialogs::IJoinComboBox* joinBoxes[4] = {&combos[0], &combos[1], &combos[2], &combos[3]};
                  sheet.heartBeat.OnInitDialog(joinBoxes);
                  combos[0].text = "21";
                  sheet.heartBeat.OnEditChange(CHeartBeatPageModel::kConnection);
                  combos[3].text = "22";
                  sheet.heartBeat.OnEditChange(CHeartBeatPageModel::kScreenCapture);
                  return sheet.OnOK();
                }),
            1);
  EXPECT_EQ(project.GetPrjData()->m_nConnectJoin, 21);
  EXPECT_EQ(project.GetPrjData()->m_nCaptureJoin, 22);
  // The interval was not edited. It survives because 30 is a step of 5; the page would have
  // rounded another value down.
  EXPECT_EQ(project.GetPrjData()->m_nHeartbeat, 30);
}

// ---- The video-input page -----------------------------------------------------------------

TEST_F(ProjectSheetTest, ADaughterInputFollowsItsMotherInputWhileThatIsNone) {
  CPrjDoc& project = Project("ODN-2-MSO");
  CVideoSourcePageModel page;
  // Sets the first input; the language fills the remaining seven with 0, which is the value of
  // "NONE".
  const int given[8] = {pnlGetMotherInputValue("HDMI 2")};
  page.SetInputValues(8, given);
  page.OnInitDialog();
  ASSERT_FALSE(page.mother.empty());
  EXPECT_EQ(std::string(page.mother[static_cast<size_t>(page.selection[0])].GetString()), "HDMI 2");
  // Input 1 has a source, so input 2 may have its own choice. Inputs are counted from 1 in calls
  // and from 0 in the arrays, so index 1 is input 2.
  EXPECT_TRUE(page.enabled[1]);
  // Input 3 holds value 0, "NONE": input 4 follows it.
  EXPECT_EQ(std::string(page.mother[static_cast<size_t>(page.selection[2])].GetString()), "NONE");
  EXPECT_FALSE(page.enabled[3]);
  // Input 3 given a source frees input 4; back to NONE, it follows again.
  page.OnSelChangeInput(3, 1);
  // The selection is a position in the list, while the stored value is the one the device database
  // gives for that name. The two need not be equal.
  EXPECT_EQ(page.values[2], pnlGetMotherInputValue(page.mother[1]));
  EXPECT_TRUE(page.enabled[3]);
  page.OnSelChangeInput(4, 1);
  // The even inputs draw from the daughter list, which has names and values of its own.
  EXPECT_EQ(page.values[3], pnlGetDaughterInputValue(page.daughter[1]));
  page.OnSelChangeInput(3, 0);
  EXPECT_FALSE(page.enabled[3]);
  EXPECT_EQ(page.selection[3], 0);
  // Following again also clears the stored value. Otherwise the choice made for input 4 would go
  // on in the project while its box is disabled.
  EXPECT_EQ(page.values[3], 0);
  // A null array gives zeros.
  page.SetInputValues(8, nullptr);
  EXPECT_EQ(page.values, std::vector<int>(8, 0));
  (void)project;
}

// ---- The RF page ---------------------------------------------------------------------------------

TEST(ProjectRfPage, RfIdsComeInSixteensAndTheZlt1000CKeepsAnIrIdWithItsBit) {
  CProjectRfPageModel other;
  // 0x30 is shown as "30". The entries run from 10 to F0 in steps of 16, so it stands at position
  // 2, and position 0 gives 16.
  other.value = 0x30;
  other.OnInitDialog("RMT-500");
  EXPECT_FALSE(other.modesShown);
  ASSERT_EQ(other.entries.size(), 15u);  // 10 to F0
  EXPECT_EQ(std::string(other.entries[static_cast<size_t>(other.selection)].GetString()), "30");
  other.OnSelect(0);
  EXPECT_EQ(other.GetIdValue(), 16);

  CProjectRfPageModel zlt;
  // The bit 0x8000 marks an infrared ID, and the rest, here 1, is the ID itself. The page opens in
  // mode 1, infrared, and the chosen entry for this ID reads "10".
  zlt.value = 0x8001;
  zlt.OnInitDialog("ZLT-1000C");
  EXPECT_EQ(zlt.mode, 1);
  EXPECT_EQ(std::string(zlt.entries[static_cast<size_t>(zlt.selection)].GetString()), "10");
  EXPECT_EQ(zlt.GetIdValue(), 0x8001);
  // To RF: the value from the RF list's choice; back to IR with 0x20: 0.
  zlt.OnRf();
  EXPECT_EQ(zlt.entries.size(), 16u);  // 00 to F0
  zlt.OnSelect(2);
  // The RF list of this panel starts at 00, so position 2 is 0x20 and not 0x30 as in the other
  // panel's list.
  EXPECT_EQ(zlt.GetIdValue(), 0x20);
  zlt.OnIr();
  // 0x20 is no infrared ID, so it is not carried over: what remains is the infrared bit with the
  // ID 0.
  EXPECT_EQ(zlt.GetIdValue(), 0x8000);
}

// ---- The handheld remote's key page ----------------------------------------------------------

TEST_F(ProjectSheetTest, TheRemotesFourKeysAlwaysStoreFourLabelsAndJumps) {
  CPrjDoc& project = Project("RMT-500");
  ASSERT_NE(project.CreatePageItem("Main", FALSE), nullptr);
  CPrjData& d = *project.GetPrjData();
  // The project starts with two labels and one jump, fewer than the four keys, so the page has to
  // fill up the missing ones on both sides.
  d.m_hardKeyLabels.RemoveAll();
  d.m_hardKeyLabels.Add("No Lable");
  d.m_hardKeyLabels.Add("Vol");
  d.m_hardKeyJumps.RemoveAll();
  d.m_hardKeyJumps.Add("Gone");
  ASSERT_EQ(EditProjectProperties(project,
                                  [](CProjectPropSheetModel& sheet) {
                                    for (size_t i = 0; i < sheet.Pages().size(); ++i)
                                      if (sheet.Pages()[i] == P::kHardKeysHandheld) sheet.Show(static_cast<int>(i));
                                    CHandheldKeysPageModel& page = sheet.handheldKeys;
                                    EXPECT_TRUE(page.labels[0].IsEmpty());  // "No Lable" shows empty
                                    EXPECT_EQ(std::string(page.jumps[0].GetString()), "None");  // a jump to no page
                                    EXPECT_EQ(page.pages, (std::vector<CString>{"(None)", "Main"}));
                                    // The first number is the key and the second the position in
                                    // the list of pages, where 0 is "(None)". Key 1 therefore
                                    // jumps to "Main".
                                    page.OnJumpSelected(1, 1);
                                    return sheet.OnOK();
                                  }),
            1);
  ASSERT_EQ(d.m_hardKeyLabels.GetSize(), 4);
  ASSERT_EQ(d.m_hardKeyJumps.GetSize(), 4);
  // A key without a label is stored with this fixed text and shown as empty. The text must stay
  // exactly the same in both places, or the stored mark would appear as a label.
  EXPECT_EQ(std::string(d.m_hardKeyLabels[0].GetString()), "No Lable");
  EXPECT_EQ(std::string(d.m_hardKeyLabels[1].GetString()), "Vol");
  EXPECT_EQ(std::string(d.m_hardKeyLabels[3].GetString()), "No Lable");
  // The jump to "Gone", a page the project does not have, is stored as "None", without the
  // brackets that the list entry has.
  EXPECT_EQ(std::string(d.m_hardKeyJumps[0].GetString()), "None");
  EXPECT_EQ(std::string(d.m_hardKeyJumps[1].GetString()), "Main");
  EXPECT_EQ(std::string(d.m_hardKeyJumps[2].GetString()), "None");
}

}  // namespace

// The background colours of new pages and subpages: the pickers start from
// the project's colours with the kinds each may take, and what is picked
// goes back into the project on OK.
TEST_F(ProjectSheetTest, TheDesignPagesBackgroundColoursGoToTheProjectsNewPages) {
  struct Case {
    const char* panel;
    WORD subpageOffered;  // a subpage may be transparent, but not on panel code 2
    WORD subpagePicked;   // the option word the picker gives back...
    WORD subpageStored;   // ...and what the project keeps
  } cases[] = {
      {"QLT-6000", 2, 2, 2},
      {"WEB-200", 0, 2 | 0x40, 0x40},
  };
  // Both colours and both option words are set to known values first, so that what the pickers are
  // offered and what the undo restores does not depend on the panel's defaults.
  for (const Case& c : cases) {
    CPrjDoc& project = Project(c.panel);
    CPrjData& data = *project.GetPrjData();
    data.m_crPageBack = RGB(1, 2, 3);
    data.m_wPageBack = 0;
    data.m_crSubpageBack = RGB(4, 5, 6);
    data.m_wSubpageBack = 0;
    EXPECT_EQ(EditProjectProperties(project,
                                    [&](CProjectPropSheetModel& sheet) {
                                      sheet.Show(0);
                                      const CProjectDesignPageModel::ColourPick page = sheet.design.PageColourPick();
                                      EXPECT_EQ(page.colour, RGB(1, 2, 3)) << c.panel;
                                      EXPECT_EQ(page.offered, 0) << c.panel;
                                      const CProjectDesignPageModel::ColourPick subpage =
                                          sheet.design.SubpageColourPick();
                                      EXPECT_EQ(subpage.colour, RGB(4, 5, 6)) << c.panel;
                                      // In the second case the panel offers nothing for a subpage.
                                      // The picker gives back 2 | 0x40 = 0x42 all the same, and
                                      // the project keeps 0x40: the bit 2 that was not offered is
                                      // dropped.
                                      EXPECT_EQ(subpage.offered, c.subpageOffered) << c.panel;
                                      sheet.design.TakePageColour(RGB(255, 0, 0), 0);
                                      sheet.design.TakeSubpageColour(RGB(0, 0, 255), c.subpagePicked);
                                      return sheet.OnOK();
                                    }),
              1)
        << c.panel;
    EXPECT_EQ(data.m_crPageBack, RGB(255, 0, 0)) << c.panel;
    EXPECT_EQ(data.m_crSubpageBack, RGB(0, 0, 255)) << c.panel;
    EXPECT_EQ(data.m_wSubpageBack, c.subpageStored) << c.panel;
    // A new page and a new subpage take them.
    CPrjItem* page = project.CreatePageItem("Fresh", FALSE);
    CPrjItem* subpage = project.CreatePageItem("Fresh Sub", TRUE);
    ASSERT_TRUE(page && subpage) << c.panel;
    EXPECT_EQ(page->GetPageData()->m_crBack, RGB(255, 0, 0)) << c.panel;
    EXPECT_EQ(subpage->GetPageData()->m_crBack, RGB(0, 0, 255)) << c.panel;
    // Undo puts the project's colours back.
    project.Undo();
    project.Undo();
    project.Undo();
    // It took three undo steps to get here: one for the new subpage, one for the new page and the
    // last for the sheet's command.
    EXPECT_EQ(data.m_crPageBack, RGB(1, 2, 3)) << c.panel;
  }
}

// ---- a handheld remote's Project Properties --------------------------------------------------

namespace {

using qv::remote::CItemInfo;
using qv::remote::CZDLAddDeviceModel;
using qv::remote::CZDLProjPropertiesModel;

// The smallest filled-in answer of the "add group" dialog: a name and otherwise the defaults of
// the model.
CZDLAddDeviceModel GroupNamed(const char* name) {
  CZDLAddDeviceModel model;
  model.SetName(name);
  return model;
}

}  // namespace

// OK stores the new record and the remote's values as one undo step
// (undone and redone whole); Cancel leaves the project as it was; the
// dialog opened again shows the stored groups.
TEST_F(ProjectSheetTest, ARemotesDialogStoresItsRecordAsOneUndoStepAndCancelKeepsTheProject) {
  CPrjDoc& project = Project("ZDL-500");
  CPrjData& data = *project.GetPrjData();
  // A project that has not been through the dialog has no remote record. Code that reads it must
  // check for null, and undo has to bring the null back.
  ASSERT_EQ(data.m_pRemote, nullptr);
  const int idBefore = data.m_nRemoteRFID;
  // Cancel: a group added, the dialog left without committing.
  EXPECT_EQ(EditRemoteProjectProperties(project,
                                        [](CZDLProjPropertiesModel& model) {
                                          model.Select(CItemInfo{CItemInfo::kMain1, -1, -1});
                                          // Nothing is committed after this, which is what Cancel
                                          // means here: the callback returns no value, and the
                                          // command goes by whether CommitToProject was called.
                                          model.AddGroup(GroupNamed("TV"));
                                        }),
            0);
  EXPECT_EQ(data.m_pRemote, nullptr);

  // OK: a group with a page on MAIN_1, infrared, the favourites in slot 12.
  EXPECT_EQ(EditRemoteProjectProperties(project,
                                        [](CZDLProjPropertiesModel& model) {
                                          model.Select(CItemInfo{CItemInfo::kMain1, -1, -1});
                                          model.AddGroup(GroupNamed("TV"));
                                          // The new group is at index 0 and is selected first,
                                          // because a page is added to the item that is selected.
                                          model.Select(CItemInfo{CItemInfo::kGroup, 0, -1});
                                          model.AddPage();
                                          model.SetInfrared(true);
                                          // Slots are counted from 0 here, so 11 is slot 12, and
                                          // 11 is also what the project stores.
                                          model.SetFavouritesSlot(11);
                                          model.CommitToProject();
                                        }),
            1);
  ASSERT_NE(data.m_pRemote, nullptr);
  // The name is filled with blanks to five characters in the record, while the dialog opened again
  // shows it without them.
  EXPECT_STREQ(data.m_pRemote->devices[0].label.GetString(), "TV   ");
  EXPECT_EQ(data.m_pRemote->devices[0].pageCount, 1);
  // The infrared choice is kept as the bit 0x8000 of the ID, the same bit that the RF page uses.
  EXPECT_NE(data.m_nRemoteRFID & 0x8000, 0);
  EXPECT_EQ(data.m_nFavouritesGroup, 11);
  EXPECT_EQ(data.m_nDeviceBanks, 2);
  EXPECT_EQ(data.m_nMacroBanks, 1);
  EXPECT_TRUE(project.GetModifiedFlag());

  // Opened again, the dialog shows the group.
  std::vector<std::string> texts;
  EditRemoteProjectProperties(project, [&](CZDLProjPropertiesModel& model) {
    // This callback only reads and does not commit, so it adds no undo step and the undo below
    // still meets the command from before.
    for (const CItemInfo& item : model.Items()) texts.push_back(model.ItemText(item));
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"ZDL-500", "MAIN_1", "TV", "PAGE1", "FAV", "PAGE1"}));

  project.Undo();
  EXPECT_EQ(data.m_pRemote, nullptr);
  EXPECT_EQ(data.m_nRemoteRFID, idBefore);
  // 19 is the value the project had before the dialog stored its 11.
  EXPECT_EQ(data.m_nFavouritesGroup, 19);
  project.Redo();
  ASSERT_NE(data.m_pRemote, nullptr);
  EXPECT_EQ(data.m_pRemote->devices[0].pageCount, 1);
  EXPECT_EQ(data.m_nFavouritesGroup, 11);
}

// The project's default page flip: the page flip effect page without "Use
// Project Setting", its effect and duration taken back as one undo step
// only when its tab was shown.
TEST_F(ProjectSheetTest, ThePageFlipPageSetsTheProjectsDefaultTransitionOfAPageFlip) {
  CPrjDoc& project = Project("FENNIK-PHONE");
  // A const reference to the project's record: the test changes it through the command and reads
  // the result here.
  const CPrjData& d = *project.GetPrjData();
  ASSERT_EQ(d.m_nDefaultTransition, 0);
  ASSERT_EQ(d.m_nDefaultTransitionTime, -1);
  const auto edit = [&](bool show) {
    return EditProjectProperties(project, [&](CProjectPropSheetModel& sheet) {
      const auto& pages = sheet.Pages();
      const auto at = std::find(pages.begin(), pages.end(), ProjectPage::kPageJumpEffect);
      EXPECT_NE(at, pages.end());
      // EXPECT_NE does not end the callback, so this line does. Showing the end position as a page
      // would ask for an index that the sheet does not have.
      if (at == pages.end()) return false;
      if (show) sheet.Show(static_cast<int>(at - pages.begin()));
      // The model works on the sheet's own effect and duration. The last argument says that this
      // is the project's setting itself, so the choice to use the project's setting is left out.
      CPageJumpEffectModel page(sheet.pageFlip.effect, sheet.pageFlip.duration, sheet.Document(), false);
      EXPECT_EQ(std::count(page.Names().begin(), page.Names().end(), CString(CPageJumpEffectModel::kProjectSetting)),
                0);
      EXPECT_EQ(std::string(page.Selected().GetString()), "None");
      EXPECT_FALSE(page.DurationEnabled());
      page.OnEffectChange("Fade");
      // The project starts with the default duration, so this has to be switched off for the typed
      // time to count.
      page.OnUseDefaultDuration(false);
      page.OnDurationText("0.29");
      // Brings the model's choices into the sheet. It must come before OnOK, which hands the
      // sheet's values to the project.
      page.Commit();
      return sheet.OnOK();
    });
  };
  // Not shown: nothing of it reaches the project.
  EXPECT_EQ(edit(false), 1);
  // The command returned 1 because OK was pressed, yet the effect stayed at 0: the result says
  // nothing about whether a value has changed.
  EXPECT_EQ(d.m_nDefaultTransition, 0);
  EXPECT_EQ(edit(true), 1);
  EXPECT_EQ(d.m_nDefaultTransition, pnlGetPageFlipEffectValue("Fade"));
  // The duration is stored in hundredths of a second, so "0.29" becomes 29.
  EXPECT_EQ(d.m_nDefaultTransitionTime, 29);
  project.Undo();
  // One undo takes back the effect and the duration together, to the 0 and -1 checked at the
  // start.
  EXPECT_EQ(project.GetPrjData()->m_nDefaultTransition, 0);
  EXPECT_EQ(project.GetPrjData()->m_nDefaultTransitionTime, -1);
}
