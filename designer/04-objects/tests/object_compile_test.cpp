// The compile steps of the kinds, through the compile driver into the
// generic and runtime-panel families.
#include <gtest/gtest.h>

#include <algorithm>

#include "qvdemoproject/demoproject.h"
#include "compile_support.h"
#include "kinds_support.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/panelstates.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/imagestates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "velkordata/prjxdata.h"
#include "velkordata/xdata.h"
#include "velkorhosts/webhosts.h"
#include "qvpanelcaps/pnl.h"

using namespace kindstest;
using namespace qv::compile;

namespace {

class KindsCompileTest : public CompilingTest {
 protected:
  std::unique_ptr<CPrjDoc> MediaProject(const char* panel) {
    auto doc = Project(panel);
    CPrjItem* main = doc->CreatePageItem("Main", FALSE);
    (void)main;
    doc->SetFirstPage("Main");
    qv::demo::AddMediaKinds(*doc);
    doc->SetProjectModified(FALSE, FALSE);
    return doc;
  }
};

}  // namespace

// The generic family's compiled text fonts are not built yet: the video
// windows' texts stop the compile there, and nothing else may.
bool OnlyFontsMissing(const std::vector<std::string>& lines) {
  for (const auto& l : lines)
    if (l.find("[ error ]") != std::string::npos && l.find("'text fonts' is not built") == std::string::npos)
      return false;
  return true;
}

TEST_F(KindsCompileTest, TheMediaPageCompilesForTheGenericFamily) {
  auto doc = MediaProject("QV-3500");
  int result = 0;
  const auto lines = Compile(*doc, &result);
  EXPECT_TRUE(OnlyFontsMissing(lines)) << Joined(lines);
  EXPECT_FALSE(Has(lines, "objects (type")) << Joined(lines);
}

TEST_F(KindsCompileTest, TheMediaPageCompilesForTheRuntimePanelFamily) {
  auto doc = MediaProject("VELKOR");
  int result = 0;
  const auto lines = Compile(*doc, &result);
  EXPECT_EQ(result, 1) << Joined(lines);
  EXPECT_FALSE(Has(lines, "[ error ]")) << Joined(lines);
}

// The media page with its video windows compiles for the PC runtime, and
// the runtime's project data reads the package: the page counts all six
// objects, and the two video-window records (a kind the runtime does not
// model) are stepped over by their lengths. (The runtime's engine then
// refuses to build the page: it makes no object of a kind it does not
// know, and a page that lacks one of its objects fails the load.)
TEST_F(KindsCompileTest, TheMediaPageWithVideoWindowsReadsBackInTheRuntimesProjectData) {
  auto doc = MediaProject("VELKOR");
  int result = 0;
  const auto lines = Compile(*doc, &result);
  ASSERT_EQ(result, 1) << Joined(lines);
  std::string folder;
  std::string error;
  ASSERT_TRUE(velkorhosts::OpenPackage(dir.file("Media.qvz"), dir.file("cache"), folder, error)) << error;
  CPrjXData data;
  ASSERT_EQ(data.ReadDataFromFile(folder.c_str(), nullptr), 1) << data.GetLoadError();
  velkorhosts::FinishRemovals();  // the package's other files written before its folder goes
  CPageXData* media = nullptr;
  for (CPageXData* page = data.GetFirstPage(); page; page = data.GetNextPage())
    if (std::string(page->GetPageName()) == "Media") media = page;
  ASSERT_NE(media, nullptr);
  EXPECT_EQ(media->GetObjCount(), 6);
  std::vector<int> kinds;
  for (CObjXData* object = media->GetFirstObj(); object; object = media->GetNextObj())
    kinds.push_back(static_cast<int>(object->GetClassId()));
  EXPECT_EQ(kinds, (std::vector<int>{19, 19, 25, 26}));
}

// The PC runtime lists the older gauge and slider among its kinds, but they
// have no compile step: each is left out with a warning naming it, and the
// compile goes on.
TEST_F(KindsCompileTest, OlderGaugesAndSlidersAreLeftOutWithAWarningForThePcRuntime) {
  auto doc = Project("VELKOR");
  CPrjItem* page = doc->CreatePageItem("Main", FALSE);
  doc->SetFirstPage("Main");
  page->GetObjectList()->AddTail(new CGauge(CRect(10, 10, 40, 110), TRUE));
  page->GetObjectList()->AddTail(new CSlider(CRect(60, 10, 260, 40), TRUE));
  doc->SetProjectModified(FALSE, FALSE);
  int result = 0;
  const auto lines = Compile(*doc, &result);
  EXPECT_EQ(result, 1) << Joined(lines);
  EXPECT_TRUE(Has(lines, "[Main]:[Gauge]:The older Gauge object has no compile step; it has not been compiled."))
      << Joined(lines);
  EXPECT_TRUE(Has(lines, "[Main]:[Slider]:The older Slider object has no compile step; it has not been compiled."))
      << Joined(lines);
  EXPECT_FALSE(Has(lines, "[ error ]")) << Joined(lines);
}

TEST_F(KindsCompileTest, ObjectsWithNothingToCompileLeaveThemselvesOutOrWarn) {
  auto doc = Project("QV-3500");
  CPrjItem* page = doc->CreatePageItem("Main", FALSE);
  doc->SetFirstPage("Main");
  page->GetObjectList()->AddTail(new CPanelImage(CRect(0, 0, 20, 20), TRUE));  // no resource: nothing
  auto* animation = new CAnimatedObject(CRect(30, 0, 50, 20), TRUE);
  page->GetObjectList()->AddTail(animation);
  auto* battery = new CBattery(CRect(60, 0, 80, 20), TRUE);
  for (int i = 0; i < 5; ++i) battery->AddFrameName("b.bmp");
  page->GetObjectList()->AddTail(battery);
  const BYTE bytes[] = {0};
  auto* sound = new CSoundObj(CString("quiet.wav"), bytes, 1);
  sound->CreateDefaultStates();
  page->GetObjectList()->AddTail(sound);  // join 0: nothing
  doc->SetProjectModified(FALSE, FALSE);
  int result = 0;
  const auto lines = Compile(*doc, &result);
  EXPECT_TRUE(Has(lines, "No bitmaps. Did not compile.")) << Joined(lines);
  // The desk panel does not list batteries: the page leaves the battery
  // out before it could compile itself.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("The project does not support Battery object.") != std::string::npos;
  })) << Joined(lines);
  EXPECT_FALSE(Has(lines, "[ error ]")) << Joined(lines);
  EXPECT_EQ(result, 1) << Joined(lines);
}

TEST_F(KindsCompileTest, AnAnimationWithAMissingFrameCompilesTheOthersAndWarnsOnce) {
  auto doc = MediaProject("QV-3500");
  CPrjItem* media = doc->FindPageByName("Media");
  auto* animation = new CAnimatedObject(CRect(300, 300, 316, 316), TRUE);
  animation->SetMainJoin(900);
  animation->AddFrameName("demo_frame1.bmp");
  animation->AddFrameName("no_such_frame.bmp");
  animation->AddFrameName("demo_frame3.bmp");
  media->GetObjectList()->AddTail(animation);
  animation->LoadFrameResources();
  EXPECT_NE(animation->GetFrameImage(0), nullptr);
  EXPECT_EQ(animation->GetFrameImage(1), nullptr);
  // The missing file is noted by name.
  bool noted = false;
  for (INT_PTR i = 0; i < doc->GetMissingImages().GetSize(); ++i)
    noted = noted || doc->GetMissingImages()[i] == "no_such_frame.bmp";
  EXPECT_TRUE(noted);
  int result = 0;
  const auto lines = Compile(*doc, &result);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Contain empty frame.") != std::string::npos; }),
            1)
      << Joined(lines);
  EXPECT_TRUE(OnlyFontsMissing(lines)) << Joined(lines);
}

TEST_F(KindsCompileTest, ImagesAreFoundInsideTheProjectFolderOnlyWhateverTheirCase) {
  auto doc = Project("QV-3500");
  const std::vector<BYTE> bmp = qv::demo::MakeDemoBitmap(8, 8, 1);
  std::filesystem::create_directories(dir.file("Pics"));
  qvtest::WriteFileBytes(dir.file("Pics/Logo.BMP"), bmp);
  qvtest::WriteFileBytes(dir.file("../outside.bmp"), bmp);
  EXPECT_NE(doc->FindImageResource("pics\\logo.bmp", TRUE), nullptr);
  EXPECT_EQ(doc->FindImageResource("..\\outside.bmp", TRUE), nullptr);
  std::remove(dir.file("../outside.bmp").c_str());
  // A damaged file is refused by name.
  qvtest::WriteFileBytes(dir.file("broken.bmp"), std::vector<BYTE>{'B', 'M', 1, 2, 3});
  EXPECT_EQ(doc->FindImageResource("broken.bmp", TRUE), nullptr);
  bool noted = false;
  for (INT_PTR i = 0; i < doc->GetMissingImages().GetSize(); ++i)
    noted = noted || doc->GetMissingImages()[i] == "broken.bmp";
  EXPECT_TRUE(noted);
}

// The demo with one object of every kind, moved to the PC runtime: the
// panel-type change takes out the kinds the runtime does not hold (the
// date among them), the project compiles without an error, and the
// runtime's project data reads every page of the package.
TEST_F(KindsCompileTest, TheWholeDemoMovedToThePcRuntimeCompilesAndItsPackageReadsBack) {
  {
    auto demo = Project(qv::demo::kDemoPanelType, "Demo.qvp");
    qv::demo::BuildDemoProject(*demo);
    ASSERT_TRUE(demo->OnSaveDocument(CString(dir.file("Demo.qvp").c_str())));
  }
  CPrjDoc* source = qv::document::OpenProjectFile(GetQuorvelApp(), CString(dir.file("Demo.qvp").c_str()));
  ASSERT_NE(source, nullptr);
  const CString target(dir.file("Lobby.qvp").c_str());
  ASSERT_EQ(source->SaveAsPanel(source->GetPathName(), target, qv::demo::kDemoPanelType, "VELKOR"), 1);
  if (CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), target)) copy->OnCloseDocument();
  source->OnCloseDocument();
  Use("VELKOR");
  CPrjDoc* doc = qv::document::OpenProjectFile(GetQuorvelApp(), target);
  ASSERT_NE(doc, nullptr);
  // No date is left on the runtime's pages: each gave its place to a
  // placeholder.
  int dates = 0;
  CPrjDocIterator pagesOf(doc);
  for (CPrjItem* page = pagesOf.GetFirstPage(); page; page = pagesOf.GetNextPage()) {
    for (POSITION o = page->GetDrawObjList()->GetHeadPosition(); o;)
      if (static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(o))->GetClassID() == 15) ++dates;
  }
  EXPECT_EQ(dates, 0);
  // The demo's scripted control names its run-time class, which every
  // family needs to compile it.
  int named = 0;
  CObList* objects = doc->FindPageByName("Main")->GetDrawObjList();
  for (POSITION pos = objects->GetHeadPosition(); pos;)
    if (auto* script = dynamic_cast<CScript*>(static_cast<CDrawObj*>(objects->GetNext(pos))))
      named += script->Package().m_strControlName == "DemoList" ? 1 : 0;
  EXPECT_EQ(named, 1);
  int result = 0;
  const auto lines = Compile(*doc, &result);
  EXPECT_EQ(result, 1) << Joined(lines);
  EXPECT_FALSE(Has(lines, "[ error ]")) << Joined(lines);
  std::string folder;
  std::string error;
  ASSERT_TRUE(velkorhosts::OpenPackage(dir.file("Lobby.qvz"), dir.file("cache"), folder, error)) << error;
  CPrjXData data;
  ASSERT_EQ(data.ReadDataFromFile(folder.c_str(), nullptr), 1) << data.GetLoadError();
  velkorhosts::FinishRemovals();  // the package's other files written before its folder goes
  std::vector<std::string> pages;
  for (CPageXData* page = data.GetFirstPage(); page; page = data.GetNextPage()) pages.push_back(page->GetPageName());
  for (const char* name : {"Main", "Lights", "Settings", "Media"})
    EXPECT_NE(std::find(pages.begin(), pages.end(), name), pages.end()) << name;
  doc->OnCloseDocument();
}

// On a panel that runs the rules of animations and subpage references
// itself, each rule join goes with the feedback type of the push button
// that drives it anywhere in the project (0 when no button has the join).
TEST_F(KindsCompileTest, TheRulesOfAnimationsAndSubpageReferencesCarryTheFeedbackOfTheButtonOnTheirJoin) {
  auto doc = MediaProject("TPS-700");
  ASSERT_TRUE(pnlLogicEnabled());
  ASSERT_TRUE(pnlIsSupportLocalLogic(""));
  CPrjItem* media = doc->FindPageByName("Media");
  ASSERT_NE(media, nullptr);
  CPrjItem* lights = doc->CreatePageItem("Lights", FALSE);
  const struct {
    CPrjItem* page;
    int join, feedback;
  } buttons[] = {{lights, 31, 2}, {media, 32, 3}, {lights, 32, 1}, {media, 34, 4}};
  for (const auto& b : buttons) {
    auto* button = dynamic_cast<CPushButton*>(CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 40, 40));
    ASSERT_NE(button, nullptr);
    button->SetPageItem(b.page);
    b.page->GetObjectList()->AddTail(button);
    button->SetMainJoin(b.join);
    button->SetFeedbackType(b.feedback);
  }
  auto* animation = new CAnimatedObject(CRect(300, 300, 316, 316), TRUE);
  animation->AddFrameName("demo_frame1.bmp");
  animation->AddFrameName("demo_frame3.bmp");
  animation->SetPageItem(media);
  media->GetObjectList()->AddTail(animation);
  animation->LoadFrameResources();
  animation->m_nFwdJoin = 31;
  animation->m_nStopJoin = 32;
  animation->m_nReverseJoin = 33;
  animation->m_nFeedbackJoin = 34;
  CPrjItem* sub = doc->CreatePageItem("Sub", TRUE);
  sub->SetPageSize(100, 80);
  CSubObject* reference = media->AddSubpageReference(sub, 20, 20, nullptr);
  ASSERT_NE(reference, nullptr);
  reference->m_nHideJoin = 34;
  reference->m_nShowJoin = 31;
  reference->m_nToggleJoin = 35;

  CPanelProjectConversion project;
  project.SetProjectType(3);
  project.SetVersion(3800);
  project.SetTarget("Generic");
  CPanelPageConversion page(&project);
  page.SetName("Media");
  page.SetPageWidth(800);
  page.SetPageHeight(600);
  ASSERT_EQ(animation->CompileForPanel(&page), 0);
  ASSERT_EQ(reference->CompileForPanel(&page), 0);
  CPanelAnimationState* running = nullptr;
  CPanelSubPageRefState* shown = nullptr;
  for (CControlConversion* c = page.GetFirstControl(); c; c = c->GetNext())
    if (auto* control = dynamic_cast<CPanelControlConversion*>(c)) {
      if (auto* state = dynamic_cast<CPanelAnimationState*>(control->GetActiveState(0))) running = state;
      if (auto* state = dynamic_cast<CPanelSubPageRefState*>(control->GetInactiveState(0))) shown = state;
    }
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->GetFwdJoinType(), 2);
  EXPECT_EQ(running->GetStopJoinType(), 3) << "the first button on the join";
  EXPECT_EQ(running->GetReverseJoinType(), 0) << "no button on the join";
  EXPECT_EQ(running->GetFeedbackJoinType(), 4);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetHideJoinType(), 4);
  EXPECT_EQ(shown->GetShowJoinType(), 2);
  EXPECT_EQ(shown->GetToggleJoinType(), 0);
}
