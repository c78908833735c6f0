// Panel-type change of a whole project and the panel compatibility rules:
// page sizes on the new panel, subpages on panels without them, the
// sound-manager page, refusals that leave the project as it was, and a
// change to a panel of every compile family of the shipped device database
// with the copy saved and reopened each time.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "qvdocument/panelchange.h"
#include "qvdemoproject/demoproject.h"
#include "document_test_support.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/projectops.h"
#include "qvgdi/cdc.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

using namespace doctest;

namespace {

class PanelChangeTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    UseDatabase(std::string(QV_TEST_DATA_DIR) + "/projectops");
    GetQuorvelApp().m_nSourcePageWidth = GetQuorvelApp().m_nSourcePageHeight = 0;
  }
  static void UseDatabase(const std::string& folder) {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(folder.c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
  }
  // A new project of the panel with the page "Main" holding a button at
  // (400, 300, 500, 350).
  std::unique_ptr<CPrjDoc> Project(const char* panel) {
    Use(panel);
    auto document = NewProject(std::string(panel) + ".qvp", panel);
    CPrjItem* main = document->CreatePageItem("Main", FALSE);
    Place(main, 20, CRect(400, 300, 500, 350));
    return document;
  }
  static CDrawObj* Place(CPrjItem* page, int type, const CRect& r) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(type, TRUE, r.left, r.top, r.right, r.bottom);
    page->GetObjectList()->AddTail(object);
    return object;
  }
  static CRect RectOf(CPrjItem* page, int index) {
    CObList& list = *page->GetDrawObjList();
    return static_cast<CDrawObj*>(list.GetAt(list.FindIndex(index)))->m_position;
  }
  // The project-properties road: the document already names the new type.
  static int Change(CPrjDoc& document, const char* from, const char* to) {
    Use(from);
    document.SetPanelType(to);
    return document.PanelChange().ChangePanelType(to, from);
  }
};

TEST_F(PanelChangeTest, AFixedSizeTargetGivesItsPageSizeAndScalesEveryPage) {
  auto document = Project("PO-BIG");
  document->GetPrjData()->m_nResizeMode = 2;
  ASSERT_EQ(document->GetPrjData()->m_nPageWidth, 1024);
  ASSERT_EQ(Change(*document, "PO-BIG", "PO-SMALL"), 1);
  EXPECT_EQ(document->GetPrjData()->m_nPageWidth, 640);
  EXPECT_EQ(document->GetPrjData()->m_nPageHeight, 480);
  CPrjItem* main = document->FindPageByName("Main");
  EXPECT_EQ(main->GetPageSize(), CSize(640, 480));
  // 640 x 400 / 1024 = 250, 480 x 300 / 768 = 187.5 (truncated); the size scales too.
  EXPECT_EQ(RectOf(main, 0), CRect(250, 187, 250 + 62, 187 + 31));
  EXPECT_TRUE(document->GetModifiedFlag());
  EXPECT_TRUE(document->PanelChange().GetPanelChangeError().IsEmpty());
  EXPECT_TRUE(document->GetConversionWarning().IsEmpty());
  // The caller makes the new type current; the change leaves the old one.
  char current[81] = {};
  pnlGetCurrentPanelType(current, 80);
  EXPECT_STREQ(current, "PO-BIG");
}

TEST_F(PanelChangeTest, AFreeSizeTargetKeepsThePageSizeOrTakesTheSourceSize) {
  auto document = Project("PO-SMALL");
  ASSERT_EQ(Change(*document, "PO-SMALL", "PO-FREE"), 1);
  EXPECT_EQ(document->GetPrjData()->m_nPageWidth, 640);
  EXPECT_EQ(RectOf(document->FindPageByName("Main"), 0), CRect(400, 300, 500, 350));  // not scaled

  auto other = Project("PO-BIG");
  GetQuorvelApp().m_nSourcePageWidth = 800;
  GetQuorvelApp().m_nSourcePageHeight = 600;
  ASSERT_EQ(Change(*other, "PO-BIG", "PO-FREE"), 1);
  EXPECT_EQ(other->GetPrjData()->m_nPageWidth, 800);
  EXPECT_EQ(other->GetPrjData()->m_nPageHeight, 600);
  GetQuorvelApp().m_nSourcePageWidth = GetQuorvelApp().m_nSourcePageHeight = 0;
}

TEST_F(PanelChangeTest, AListTargetKeepsAValidSizeAndElseTakesItsLargest) {
  struct Case {
    int width, height;
    CSize expected;
  } cases[] = {{800, 600, CSize(800, 600)}, {1024, 768, CSize(1024, 768)}, {1000, 700, CSize(1280, 800)}};
  for (const Case& c : cases) {
    auto document = Project("PO-FREE");
    document->GetPrjData()->m_nPageWidth = c.width;
    document->GetPrjData()->m_nPageHeight = c.height;
    ASSERT_EQ(Change(*document, "PO-FREE", "PO-LIST"), 1);
    EXPECT_EQ(CSize(document->GetPrjData()->m_nPageWidth, document->GetPrjData()->m_nPageHeight), c.expected)
        << c.width << "x" << c.height;
  }
}

TEST_F(PanelChangeTest, AChangeThatCannotBeMadeLeavesTheProjectAsItWas) {
  for (const char* target : {"PO-NOSIZE", "NO-SUCH-PANEL"}) {
    auto document = Project("PO-BIG");
    const std::vector<BYTE> before = ArchiveBytes(*document);
    document->SetProjectModified(FALSE, FALSE);
    Use("PO-BIG");
    EXPECT_EQ(document->PanelChange().ChangePanelType(target, "PO-BIG"), 0) << target;
    EXPECT_NE(document->PanelChange().GetPanelChangeError().Find(target), -1)
        << document->PanelChange().GetPanelChangeError().GetString();
    EXPECT_EQ(document->PanelChange().GetPanelChangeError().Find("NVPANEL, Prjdoc"), 0);
    EXPECT_TRUE(ArchiveBytes(*document) == before) << target;
    EXPECT_FALSE(document->GetModifiedFlag());
    char current[81] = {};
    pnlGetCurrentPanelType(current, 80);
    EXPECT_STREQ(current, "PO-BIG");
  }
}

TEST_F(PanelChangeTest, SubpagesOnAPanelWithoutThemAreAskedForOneByOne) {
  auto document = Project("PO-BIG");
  CPrjItem* kept = document->CreatePageItem("Kept", TRUE);
  kept->GetPageData()->m_wBack = 2;
  kept->GetPageData()->m_crBack = 0;
  document->CreatePageItem("Dropped", TRUE);
  CPrjItem* main = document->FindPageByName("Main");
  Place(main, 11, CRect(0, 0, 50, 20));  // legends are not on the new panel either
  std::vector<std::string> asked;
  answer = [&asked](const qv::ui::MessageBoxRequest& r) {
    asked.push_back(r.text.GetString());
    return asked.size() == 1 ? IDYES : (r.style & MB_YESNO) == MB_YESNO ? IDNO : IDOK;
  };
  ASSERT_EQ(Change(*document, "PO-BIG", "PO-NOSUB"), 1);
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[0], "The PO-NOSUB does not support Subpage. Do you want to convert the Subpage to Page?");
  EXPECT_EQ(asked[1], asked[0]);
  ASSERT_NE(document->FindPageByName("Kept"), nullptr);
  EXPECT_EQ(document->FindPageByName("Kept")->IsSubpage(), 0);
  EXPECT_EQ(document->FindPageByName("Kept")->GetPageData()->m_crBack, 0xFFFFFFu);
  EXPECT_EQ(document->FindPageByName("Dropped"), nullptr);
  // The legend went and is reported in the conversion warning, which
  // without the program's dialog is the project's report, not a box.
  EXPECT_EQ(main->GetDrawObjList()->GetCount(), 1);
  ASSERT_EQ(document->GetUnsupportedObjects().GetSize(), 1);
  EXPECT_EQ(document->GetUnsupportedObjects()[0], "Legend");
  EXPECT_EQ(asked.back().find("not supported by the target panel type"), std::string::npos);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().rfind("The following objects and features are not supported by the target panel type and "
                                 "were not converted:\nObjects:\nLegend\n",
                                 0),
            0u)
      << reports.back();
}

TEST_F(PanelChangeTest, TheWarningIsNotShownWhileTheConfigurationToolDrives) {
  auto document = Project("PO-BIG");
  Place(document->FindPageByName("Main"), 11, CRect(0, 0, 50, 20));
  GetQuorvelApp().SetWizardMode(TRUE);
  ASSERT_EQ(Change(*document, "PO-BIG", "PO-NOSUB"), 1);
  GetQuorvelApp().SetWizardMode(FALSE);
  EXPECT_EQ(document->GetUnsupportedObjects().GetSize(), 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(PanelChangeTest, SoundManagerPageAndSoundOnlyPanels) {
  // To a sound-only panel: only the sound-manager page stays.
  auto document = Project("PO-BIG");
  document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  document->CreatePageItem("Other", FALSE);
  ASSERT_EQ(Change(*document, "PO-BIG", "PO-SOUND"), 1);
  EXPECT_EQ(document->GetPageCount(), 1);
  EXPECT_NE(document->FindPageByName(CPrjItem::kSoundManagerPage), nullptr);

  // From it to a panel of code 1: the sound-manager page goes.
  ASSERT_EQ(Change(*document, "PO-SOUND", "PO-CODE1"), 1);
  EXPECT_EQ(document->FindPageByName(CPrjItem::kSoundManagerPage), nullptr);

  // A panel without sound definitions drops it; one with them keeps it unconverted.
  auto small = Project("PO-BIG");
  small->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  ASSERT_EQ(Change(*small, "PO-BIG", "PO-SMALL"), 1);
  EXPECT_EQ(small->FindPageByName(CPrjItem::kSoundManagerPage), nullptr);
  auto big = Project("PO-SMALL");
  CPrjItem* sounds = big->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE);
  ASSERT_EQ(Change(*big, "PO-SMALL", "PO-BIG"), 1);
  EXPECT_EQ(big->FindPageByName(CPrjItem::kSoundManagerPage), sounds);
  EXPECT_EQ(sounds->GetPageSize(), CSize(640, 480));
}

TEST_F(PanelChangeTest, SystemBarsKeepTheirSizeAndWindowLayoutsAreLeftAlone) {
  auto document = Project("PO-BIG");
  CPrjItem* bar = document->CreatePageItem("System Bar", TRUE);
  bar->GetPageData()->m_bSystemBar = 1;
  bar->SetPageSize(600, 23);
  CPrjItem* layout = document->CreatePageItem("Window Layout 1", FALSE);
  layout->GetPageData()->m_nKind = 6;
  ASSERT_EQ(Change(*document, "PO-BIG", "PO-SMALL"), 1);
  EXPECT_EQ(document->FindPageByName("Window Layout 1"), layout);
  EXPECT_EQ(layout->GetPageSize(), CSize(1024, 768));
  EXPECT_EQ(bar->GetPageSize(), CSize(600, 23));
}

// A rectangle as "left,top,right,bottom", for readable comparisons.
std::string Corners(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Where the object draws when it is drawn alone: the smallest rectangle
// holding every pixel it changed (empty when it drew nothing). Drawing may
// also give the object another place (a picture at its own size does).
CRect DrawnExtent(CDrawObj& object) {
  constexpr int kWidth = 1000, kHeight = 800;
  constexpr COLORREF kUntouched = RGB(255, 0, 255);
  CDC screen;
  CDC dc;
  EXPECT_TRUE(dc.CreateCompatibleDC(&screen));
  HBITMAP bitmap = ::CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  HGDIOBJ previous = dc.SelectObject(bitmap);
  dc.FillSolidRect(CRect(0, 0, kWidth, kHeight), kUntouched);
  object.Draw(&dc, 0, 0, 0, 0);
  CRect ink(kWidth, kHeight, 0, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (dc.GetPixel(x, y) != kUntouched) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  dc.SelectObject(previous);
  ::DeleteObject(bitmap);
  return ink.IsRectEmpty() ? CRect() : ink;
}

// Saved for the smaller desk panel (800 x 600 to 640 x 480) with "Scale",
// the project's resize mode for every page: each kind the panel takes
// keeps its share of the page (left, top, width and height times 640/800
// and 480/600, truncated), keeps it when drawn, and draws nothing outside
// it. Pictures shown at their own size (the room demo's header strip, an
// animation's frames) are stretched into their scaled place instead of
// standing past the page; a subpage scales too.
TEST_F(PanelChangeTest, AScaledCopyForASmallerPanelScalesEveryKindAndLeavesNothingPastThePage) {
  UseDatabase(QV_SOURCE_ROOT "/data/devices");
  constexpr const char* kTarget = "QV-3500";
  const CRect box(601, 451, 779, 577);
  const CRect scaledBox(480, 360, 622, 460);  // 480.8, 360.8, 142.4 x 100.8
  struct Kind {
    int type;
    const char* name;
    CRect before;
    std::optional<CRect> after;  // none: the kind has no place on a page
    bool filled = true;          // it draws its whole rectangle
  };
  const Kind kinds[] = {
      {1, "Button", box, scaledBox},
      {2, "Border", box, scaledBox},
      {5, "Text", CRect(0, 520, 800, 600), CRect(0, 416, 640, 480), false},  // a bar at the page's foot
      {10, "Subpage Reference", box, scaledBox, false},                      // shows its empty subpage
      {11, "Legend", box, scaledBox},
      {12, "Digital Gauge", box, scaledBox},
      {13, "Clock", box, scaledBox},
      {15, "Date", box, scaledBox},
      {16, "Percent", box, scaledBox},
      {17, "Slider", box, scaledBox},
      {18, "Gauge", box, scaledBox},
      {19, "Image", CRect(0, 0, 800, 70), CRect(0, 0, 640, 56)},  // the header strip, 800 x 70 at its own size
      {20, "Button", CRect(700, 550, 800, 600), CRect(560, 440, 640, 480)},  // in the corner
      {25, "Animated Object", box, scaledBox},                               // frames of 178 x 126 at their own size
      {26, "Sound", box, std::nullopt},
      {27, "Hex Gauge", box, scaledBox},
      {36, "Scroll List", box, CRect(0, 0, 640, 480)},  // a scrolling list covers its page
      {39, "List", CRect(400, 300, 800, 600), CRect(320, 240, 640, 480)},
  };
  // The table holds every kind the panel takes.
  Use(kTarget);
  std::set<int> taken;
  for (int type = pnlGetFirstObjectID(); type != 0; type = pnlGetNextObjectID()) taken.insert(type);
  Use(qv::demo::kDemoPanelType);
  std::set<int> listed;
  for (const Kind& kind : kinds) listed.insert(kind.type);
  ASSERT_EQ(listed, taken);

  {
    auto demo = NewProject("Kinds.qvp", qv::demo::kDemoPanelType);
    ASSERT_EQ(demo->GetPrjData()->m_nPageWidth, 800);
    ASSERT_EQ(demo->GetPrjData()->m_nPageHeight, 600);
    demo->GetPrjData()->m_bResizeApplyToPages = 1;
    demo->GetPrjData()->m_nResizeMode = 2;
    qv::demo::AddImageResource(*demo, "strip.bmp", qv::demo::MakeDemoBitmap(800, 70, 1));
    qv::demo::AddImageResource(*demo, "frame.bmp", qv::demo::MakeDemoBitmap(box.Width(), box.Height(), 2));
    CPrjItem* pad = demo->CreatePageItem("Pad", TRUE);
    pad->SetPageSize(box.Width(), box.Height());
    CPrjItem* page = demo->CreatePageItem("Kinds", FALSE);
    for (const Kind& kind : kinds) {
      if (!kind.after) continue;
      CDrawObj* object = Place(page, kind.type, kind.before);
      ASSERT_NE(object, nullptr) << kind.name;
      object->SetPageItem(page);
      ASSERT_EQ(object->GetTypeName(), kind.name);
      if (auto* image = dynamic_cast<CPanelImage*>(object)) {
        image->GetImageState()->SetImageName("strip.bmp");
        ASSERT_TRUE(image->RelinkImages());
      } else if (auto* animation = dynamic_cast<CAnimatedObject*>(object)) {
        animation->AddFrameName("frame.bmp");
        animation->LoadFrameResources();
      } else if (auto* reference = dynamic_cast<CSubObject*>(object)) {
        reference->SetSubpageName("Pad");
        reference->SetSubpage(pad);
      }
      ASSERT_EQ(Corners(object->m_position), Corners(kind.before)) << kind.name;
      if (kind.filled) {
        EXPECT_EQ(Corners(DrawnExtent(*object)), Corners(kind.type == 36 ? CRect(0, 0, 800, 600) : kind.before))
            << kind.name;
      }
    }
    ASSERT_TRUE(demo->OnSaveDocument(CString(File("Kinds.qvp").c_str())));
  }

  CPrjDoc* source = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Kinds.qvp").c_str()));
  ASSERT_NE(source, nullptr);
  const CString copyPath(File("Kinds-QV3500.qvp").c_str());
  ASSERT_EQ(source->SaveAsPanel(source->GetPathName(), copyPath, qv::demo::kDemoPanelType, kTarget), 1);
  for (CPrjDoc* open : {qv::document::FindOpenProject(GetQuorvelApp(), copyPath),
                        qv::document::FindOpenProject(GetQuorvelApp(), source->GetPathName())})
    if (open) open->OnCloseDocument();

  // What the saved copy holds, drawn as the designer sees it.
  Use(kTarget);
  CPrjDoc* copy = qv::document::OpenProjectFile(GetQuorvelApp(), copyPath);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetPanelType(), kTarget);
  CPrjItem* page = copy->FindPageByName("Kinds");
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetPageSize(), CSize(640, 480));
  const CRect onPage(0, 0, 640, 480);
  CPrjItem* pad = copy->FindPageByName("Pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->GetPageSize(), scaledBox.Size());
  CObList& objects = *page->GetDrawObjList();
  POSITION pos = objects.GetHeadPosition();
  for (const Kind& kind : kinds) {
    if (!kind.after) continue;
    SCOPED_TRACE(kind.name);
    ASSERT_NE(pos, nullptr);
    auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
    ASSERT_EQ(object->GetClassID(), kind.type == 1 ? 20 : kind.type);
    EXPECT_EQ(Corners(object->m_position), Corners(*kind.after));
    const CRect drawn = DrawnExtent(*object);
    EXPECT_EQ(Corners(object->m_position), Corners(*kind.after)) << "moved by its drawing";
    if (kind.filled) {
      EXPECT_EQ(Corners(drawn), Corners(kind.type == 36 ? onPage : *kind.after));
    }
    // Nothing it draws lies outside its place or the page.
    CRect outside;
    outside.UnionRect(drawn, *kind.after);
    EXPECT_EQ(Corners(outside), Corners(*kind.after)) << "drawn at " << Corners(drawn);
    outside.UnionRect(drawn, onPage);
    EXPECT_EQ(Corners(outside), Corners(onPage)) << "drawn past the page";
  }
  EXPECT_EQ(pos, nullptr);
}

TEST_F(PanelChangeTest, CompatibilityRules) {
  UseDatabase(QV_SOURCE_ROOT "/data/devices");
  EXPECT_TRUE(qv::document::IsMultiResolutionPanel("ODN"));
  EXPECT_TRUE(qv::document::IsMultiResolutionPanel("QLT-ZGN"));
  EXPECT_FALSE(qv::document::IsMultiResolutionPanel("VELKOR"));
  EXPECT_TRUE(qv::document::HasResolutionList("ODN"));
  EXPECT_FALSE(qv::document::HasResolutionList("QLT-5000"));
  EXPECT_TRUE(qv::document::IsPageSizeValidForPanel("QLT-6000", 1280, 800));
  EXPECT_FALSE(qv::document::IsPageSizeValidForPanel("QLT-6000", 800, 600));
  EXPECT_TRUE(qv::document::IsPageSizeFree("VELKOR", "QLT-5000"));
  EXPECT_TRUE(qv::document::IsPageSizeFree("QLT-5000", "ZRV-4DI"));
  EXPECT_FALSE(qv::document::IsPageSizeFree("QLT-5000", "QLT-6000"));
  EXPECT_EQ(qv::document::ParsePageSize("", qvpanelcaps::PanelRef()), CSize(1024, 768));
  EXPECT_EQ(qv::document::ParsePageSize("800x480", qvpanelcaps::PanelRef()), CSize(800, 480));
  EXPECT_TRUE(IsGeneralCompilerPanel("QLT-5000"));
  EXPECT_FALSE(IsGeneralCompilerPanel("OPLU"));
  EXPECT_FALSE(IsGeneralCompilerType(13));
}

TEST_F(PanelChangeTest, SaveCopyForPanelRefusalsInTheirOrder) {
  UseDatabase(QV_SOURCE_ROOT "/data/devices");
  Use("QLT-5000");
  auto document = NewProject("Five.qvp", "QLT-5000");
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Five.qvp").c_str())));
  struct Case {
    const char* target;
    const char* message;
  } cases[] = {{"ZDL-500", "ZDL-500 only can save as ZDL-500."},
               {"OPLU", "OPLU only can save as OPLU."},
               {"WEB-200", "We do not support BROWSER project from this version."},
               {"ZDLX-2", "ZDLX-2 only can save as ZDLX-2."}};
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_EQ(document->SaveCopyForPanel(c.target, CString(File("Copy.qvp").c_str())), 0) << c.target;
    ASSERT_EQ(messages.size(), 1u) << c.target;
    EXPECT_EQ(messages[0], c.message);
  }
  EXPECT_FALSE(std::filesystem::exists(File("Copy.qvp")));
}

// Every compile family of the shipped device database: the demo project is
// saved for a panel of each; what the family cannot take is refused with
// the reason and the project stays as it was; otherwise the copy is
// converted, saved, and reopens with the panel's page size and only
// objects the panel supports.
// What a page of the source project is, for the panel's feature pass.
struct SourcePage {
  bool popup;
  bool systemBar;
  bool groupPage;
};

TEST_F(PanelChangeTest, EveryCompileFamilyOfTheDeviceDatabase) {
  UseDatabase(QV_SOURCE_ROOT "/data/devices");
  std::map<int, std::string> families;  // compiler type -> first panel of it
  char name[PNL_TEXT_SIZE] = {};
  for (int rc = pnlGetFirstPanelType(name, PNL_TEXT_SIZE); rc == PNL_OK; rc = pnlGetNextPanelType(name, PNL_TEXT_SIZE))
    families.emplace(pnlGetCompilerTypeForPanel(name), name);
  // Every compile family of the database, each by its first panel.
  const std::map<int, std::string> expected = {{1, "QV-3500"},    {3, "QVS-300"},   {4, "ZFT-3000"},    {5, "HMDX-10"},
                                               {6, "RMT-500"},    {7, "ZDL-500"},   {8, "QLT-4500"},    {9, "VELKOR"},
                                               {10, "ZLT-1000C"}, {11, "QLT-5000"}, {12, "OPLU"},       {13, "ZDLX-2"},
                                               {14, "WEB-200"},   {15, "GRN-700"},  {16, "Norvane App"}};
  ASSERT_EQ(families, expected);

  Use(qv::demo::kDemoPanelType);
  {
    auto demo = NewProject("Demo.qvp", qv::demo::kDemoPanelType);
    qv::demo::BuildDemoProject(*demo);
    ASSERT_TRUE(demo->OnSaveDocument(CString(File("Demo.qvp").c_str())));
  }
  const std::vector<BYTE> demoBytes = qvtest::ReadFileBytes(File("Demo.qvp"));
  int converted = 0;
  for (const auto& [compiler, panel] : families) {
    SCOPED_TRACE(panel);
    Use(qv::demo::kDemoPanelType);
    CPrjDoc* source = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Demo.qvp").c_str()));
    ASSERT_NE(source, nullptr);
    const int pagesBefore = source->GetPageCount();
    std::vector<SourcePage> sourcePages;
    CPrjDocIterator pages(source);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
      sourcePages.push_back({page->IsPopupWindow() != 0, page->IsSystemBar() != 0,
                             page->IsSubpage() && (page->GetPageData()->m_nKind == 7 || page->IsPageGroup())});
    const CString target(File("For-" + std::to_string(compiler) + ".qvp").c_str());
    messages.clear();
    const bool allowed = CPrjDoc::CanConvertPanel(qv::demo::kDemoPanelType, panel.c_str(), nullptr) != 0;
    const int result = source->SaveAsPanel(source->GetPathName(), target, qv::demo::kDemoPanelType, panel.c_str());
    if (!allowed) {
      EXPECT_EQ(result, 0);
      ASSERT_FALSE(messages.empty());
      // The reason is said: the panel named, or the family no longer supported.
      EXPECT_TRUE(messages.back().find(panel) != std::string::npos ||
                  messages.back() == "The BROWSER project type is no longer supported.")
          << messages.back();
      EXPECT_EQ(source->GetPanelType(), qv::demo::kDemoPanelType);
      EXPECT_EQ(source->GetPageCount(), pagesBefore);
      EXPECT_FALSE(std::filesystem::exists(target.GetString()));
    } else {
      ASSERT_EQ(result, 1) << (messages.empty() ? std::string() : messages.back());
      ++converted;
      CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), target);
      ASSERT_NE(copy, nullptr);
      // What could not be converted was said, and only that was dropped.
      const bool warned = !copy->GetConversionWarning().IsEmpty();
      EXPECT_EQ(warned, copy->GetUnsupportedObjects().GetSize() > 0);
      copy->OnCloseDocument();
      Use(panel.c_str());
      CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), target);
      std::string said;
      for (const std::string& m : messages) said += m + "\n";
      EXPECT_NE(reopened, nullptr) << said;
      if (!reopened) continue;
      EXPECT_EQ(reopened->GetPanelType(), panel.c_str());
      const CSize size(reopened->GetPrjData()->m_nPageWidth, reopened->GetPrjData()->m_nPageHeight);
      EXPECT_GT(size.cx, 0);
      EXPECT_GT(size.cy, 0);
      if (!qv::document::IsPageSizeFree(panel.c_str(), qv::demo::kDemoPanelType) &&
          pnlGetPanelSizeTypeForPanel(panel.c_str()) != 1) {
        EXPECT_TRUE(qv::document::IsPageSizeValidForPanel(panel.c_str(), size.cx, size.cy))
            << size.cx << "x" << size.cy;
      }
      // A copy for the same panel is not converted; a panel that lists no
      // object kinds keeps every object.
      const bool same = panel == qv::demo::kDemoPanelType || pnlGetFirstObjectID() == 0;
      // Subpages stay unless the panel says it has none; the special pages
      // the panel cannot show (popup windows, the system bar, page-group
      // pages) are removed when the copy is opened.
      if (pnlGetFirstObjectID() == 0) {
        int kept = 0;
        const bool battery = pnlGetCompilerTypeForPanel(panel.c_str()) == 15 &&
                             pnlIsPropSupport(pnl::kPropAdvancedBatterySaving, 0, 1, panel.c_str()) == 2;
        const bool rich = pnlIsPropSupport(pnl::kPropRichControlProjects, 0, 1, panel.c_str()) == 2;
        for (const SourcePage& page : sourcePages) {
          const bool gone = !battery && !rich &&
                            ((page.popup && !page.systemBar && !pnlGetPopupWindowsForPanel(panel.c_str())) ||
                             (page.systemBar && !pnlHasSystemBarForPanel(panel.c_str())) ||
                             (page.groupPage && !pnlGetPageGroupType(panel.c_str())));
          if (!gone) ++kept;
        }
        EXPECT_GE(reopened->GetPageCount(), kept);  // a window layout or a system bar may be added
      }
      CPrjDocIterator it(reopened);
      for (CPrjItem* page = same ? nullptr : it.GetFirstPage(); page; page = it.GetNextPage()) {
        CObList& list = *page->GetDrawObjList();
        for (POSITION pos = list.GetHeadPosition(); pos;) {
          auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
          EXPECT_TRUE(page->IsObjectTypeSupported(object->GetClassID()))
              << page->GetPageName().GetString() << " " << object->GetClassID();
        }
      }
      reopened->OnCloseDocument();
    }
    if (CPrjDoc* still = qv::document::FindOpenProject(GetQuorvelApp(), CString(File("Demo.qvp").c_str())))
      still->OnCloseDocument();
    // The project saved from is never changed by a copy for another panel.
    EXPECT_TRUE(qvtest::ReadFileBytes(File("Demo.qvp")) == demoBytes);
  }
  EXPECT_GE(converted, 5);
}

// A push button or slider made on a panel with key navigation keeps
// highlighted state lists; saved for a panel without navigation, its
// record holds no such lists (they belong to records of navigation panels
// only), so the copy reopens.
TEST_F(PanelChangeTest, ButtonsSurviveAChangeToAPanelWithoutNavigation) {
  UseDatabase(QV_SOURCE_ROOT "/data/devices");
  Use("QLT-5000");
  auto document = NewProject("Nav.qvp", "QLT-5000");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Place(main, 20, CRect(10, 10, 100, 50));
  Place(main, 17, CRect(10, 60, 200, 90));
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Nav.qvp").c_str())));
  const CString target(File("NoNav.qvp").c_str());
  ASSERT_EQ(document->SaveAsPanel(document->GetPathName(), target, "QLT-5000", "QV-3500"), 1);
  qv::document::FindOpenProject(GetQuorvelApp(), target)->OnCloseDocument();
  // The copy reads as its own panel's records, whichever panel the program
  // started on.
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), target);
  ASSERT_NE(reopened, nullptr) << (messages.empty() ? std::string() : messages.back());
  CPrjItem* page = reopened->FindPageByName("Main");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetDrawObjList()->GetCount(), 2);
  for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos));
    EXPECT_EQ(object->GetHighlightedInactiveStateList(), nullptr) << object->GetClassID();
  }
  reopened->OnCloseDocument();
  // The project saved from still reopens with its highlighted states.
  Use("QLT-5000");
  CPrjDoc* original = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Nav.qvp").c_str()));
  ASSERT_NE(original, nullptr);
  page = original->FindPageByName("Main");
  ASSERT_NE(page, nullptr);
  for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos));
    EXPECT_NE(object->GetInactiveThemePropState(-1), nullptr) << object->GetClassID();
  }
}

// The room demo saved for the desk panel, which has no popup windows: the
// copy leaves out the "Volume Zones" popup, and the designer is told so in
// the conversion report, which lists "Popup Windows" among what was not
// converted; the Audio page's "Zones..." button flips nowhere in the copy,
// which the report names too; the project saved from keeps its popup.
TEST_F(PanelChangeTest, TheRoomDemoSavedForAPanelWithoutPopupWindowsReportsThePopupItLeavesOut) {
  UseDatabase(QV_SOURCE_ROOT "/data/devices");
  Use(qv::demo::kDemoPanelType);
  {
    auto demo = NewProject("Room.qvp", qv::demo::kDemoPanelType);
    qv::demo::BuildRoomControlDemo(*demo);
    ASSERT_TRUE(demo->OnSaveDocument(CString(File("Room.qvp").c_str())));
  }
  CPrjDoc* source = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Room.qvp").c_str()));
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->FindPageByName("Volume Zones"), nullptr);
  ASSERT_EQ(source->FindPageByName("Volume Zones")->GetObjectList()->GetCount(), 8);
  messages.clear();
  const CString target(File("Desk.qvp").c_str());
  ASSERT_EQ(source->SaveAsPanel(source->GetPathName(), target, qv::demo::kDemoPanelType, "QV-3500"), 1);
  ASSERT_FALSE(messages.empty());
  const std::string report = messages.back();
  EXPECT_EQ(report.rfind("The following objects and features are not supported by the target panel type and were "
                         "not converted:\nObjects:\n",
                         0),
            0u)
      << report;
  EXPECT_NE(report.find("\nPopup Windows\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nPage flip to Volume Zones on Audio\n"), std::string::npos) << report;
  // The flips of the "Zones..." button, found by its text.
  auto zonesFlip = [](CPrjDoc& document) {
    CString flip = "<no Zones... button>";
    CObList* list = document.FindPageByName("Audio")->GetDrawObjList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* button = dynamic_cast<CPushButton*>(static_cast<CDrawObj*>(list->GetNext(pos)));
      if (button && button->GetInactivePropState(0)->TextDisplay().m_strText == "Zones...")
        flip = button->m_strPageFlip;
    }
    return std::string(flip.GetString());
  };
  EXPECT_EQ(zonesFlip(*source), "Volume Zones");
  CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), target);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->FindPageByName("Volume Zones"), nullptr);
  EXPECT_EQ(zonesFlip(*copy), "None");
  copy->OnCloseDocument();
  EXPECT_NE(source->FindPageByName("Volume Zones"), nullptr);
  EXPECT_EQ(zonesFlip(*source), "Volume Zones");
  source->OnCloseDocument();
  Use("QV-3500");
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), target);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->FindPageByName("Volume Zones"), nullptr);
  EXPECT_EQ(zonesFlip(*reopened), "None");
  reopened->OnCloseDocument();
}

// The room demo built straight onto a panel holds only pages that panel can
// show, and its buttons flip only to them: the wall panel gets the "Volume
// Zones" popup and the "Zones..." button that opens it, the desk panel (no
// popup windows) neither. Saved and reopened, the project loses nothing and
// reports nothing left out.
TEST_F(PanelChangeTest, TheRoomDemoBuiltForAPanelHoldsOnlyThePagesItCanShow) {
  UseDatabase(QV_SOURCE_ROOT "/data/devices");
  struct Case {
    const char* panel;
    std::vector<std::string> pages;
    std::set<std::string> flips;
  };
  const std::set<std::string> bar = {"Home", "Lights", "Audio", "Sources", "Climate"};
  std::set<std::string> wallFlips = bar;
  wallFlips.insert({"Volume Zones", "(Return)"});
  const Case cases[] = {
      {"QLT-5000",
       {"System Bar", "PageGroupIndicator", "Home", "Lights", "Audio", "Sources", "Climate", "Keypad", "Volume Zones"},
       wallFlips},
      {"QV-3500", {"Home", "Lights", "Audio", "Sources", "Climate", "Keypad"}, bar},
  };
  auto pagesOf = [](CPrjDoc& document) {
    std::vector<std::string> names;
    CPrjDocIterator it(&document);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
      names.push_back(page->GetPageName().GetString());
    return names;
  };
  // Every button's flip but "None", with the pages whose buttons flip.
  auto flipsOf = [](CPrjDoc& document) {
    std::set<std::string> flips;
    CPrjDocIterator it(&document);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
      for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;) {
        auto* button = dynamic_cast<CPushButton*>(static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos)));
        if (button && button->m_strPageFlip != "None") flips.insert(button->m_strPageFlip.GetString());
      }
    return flips;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    Use(c.panel);
    const std::string file = std::string("Room-") + c.panel + ".qvp";
    {
      auto demo = NewProject(file, c.panel);
      qv::demo::BuildRoomControlDemo(*demo);
      EXPECT_EQ(pagesOf(*demo), c.pages);
      EXPECT_EQ(flipsOf(*demo), c.flips);
      ASSERT_TRUE(demo->OnSaveDocument(CString(File(file).c_str())));
    }
    messages.clear();
    CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File(file).c_str()));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(pagesOf(*reopened), c.pages);
    EXPECT_EQ(flipsOf(*reopened), c.flips);
    EXPECT_EQ(reopened->GetUnsupportedObjects().GetSize(), 0);
    EXPECT_EQ(messages, std::vector<std::string>{});
    reopened->OnCloseDocument();
  }
}

}  // namespace
