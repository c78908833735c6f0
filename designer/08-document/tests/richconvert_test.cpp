// A project of classic pages rebuilt as a rich-page project: the pages and
// subpages made in the new project, subpages first; the references kept
// for the subpages it has; the objects the control library holds made into
// its controls; every object left out named in the message log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "pageops_support.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pagewindow.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/rescontainer.h"
#include "qvobjects/pushbutton.h"
#include "qvprogress/progresswnd.h"

namespace fs = std::filesystem;

namespace {

// The editor window of a page that shows it.
class OpenEditor : public CPageWindow {
 public:
  void SetViewSize(CSize, BOOL) override {}
  BOOL HasFrame() const override { return TRUE; }
  void SetFramePageSize(CSize, BOOL) override {}
  void ClearFrameFitted() override {}
  void FitFrameToPage() override {}
};

class RichConvertTest : public PageOpsTest {
 protected:
  void SetUp() override {
    PageOpsTest::SetUp();
    library = fs::path(File("controls"));
    fs::copy(QV_SHIPPED_CONTROLS, library, fs::copy_options::recursive);
    context.richPages->systemControlsFolder = CString(library.string().c_str());
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
  }
  void TearDown() override {
    context.richPages->systemControlsFolder.Empty();
    PageOpsTest::TearDown();
  }
  // Renames a control of the library's manifest.
  void RenameControl(const std::string& from, const std::string& to) {
    const fs::path path = library / "LibraryManifest.xml";
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const std::string was = "<Control name=\"" + from + "\"";
    const size_t at = text.find(was);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, was.size(), "<Control name=\"" + to + "\"");
    std::ofstream(path) << text;
  }
  // A legacy project: its panel 512 x 300, a page "Main" (512 x 300) with
  // a reference to the subpage "Volume" (200 x 100) at (50, 40), one to a
  // subpage it lacks, a text "Hi" at (10, 20)-(110, 60), a sloping line
  // and a push button; an empty page "Spare" left out of the compile.
  std::unique_ptr<CPrjDoc> Legacy() {
    auto legacy = Project("Legacy.qvp");
    legacy->GetPrjData()->m_nPageWidth = 512;
    legacy->GetPrjData()->m_nPageHeight = 300;
    CPrjItem* main = legacy->CreatePageItem("Main", FALSE);
    main->SetPageSize(512, 300);
    CPrjItem* volume = legacy->CreatePageItem("Volume", TRUE);
    volume->SetPageSize(200, 100);
    legacy->CreatePageItem("Spare", FALSE)->SetCompileFlag(FALSE);
    main->AddSubpageReference(volume, 50, 40, nullptr);
    main->AddSubpageReference(volume, 0, 0, nullptr);
    References(main).back()->SetSubpageName("Ghost");
    CQWNObjectFactory factory;
    CDrawObj* text = factory.NewObject(5, TRUE, 10, 20, 110, 60);
    CDrawObjPropState* state = text->GetInactivePropState(-1);
    state->SetText("Hi");
    state->GetFont()->lfHeight = -20;
    state->GetFont()->lfWeight = 400;
    state->SetTextColor(0x0000FF);
    EXPECT_EQ(main->AddObject(text), 1);
    text->SetPageItem(main);
    CDrawObj* line = factory.NewObject(4, TRUE, 0, 0, 50, 70);
    EXPECT_EQ(main->AddObject(line), 1);
    line->SetPageItem(main);
    Button(main, 300, 200, 400, 250, "Volume");
    return legacy;
  }
  // The new project the conversion asks for.
  std::function<CPrjDoc*(int&)> Maker(const char* panel) {
    return [this, panel](int& result) {
      made = NewProject("Converted.qvp", panel);
      result = 0;
      return made.get();
    };
  }
  static std::vector<CString> Names(CPrjDoc& document) {
    std::vector<CString> names;
    CPrjDocIterator it(&document);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
      if (page->GetPageName() != CPrjItem::kDummyFlashPage) names.push_back(page->GetPageName());
    return names;
  }
  static std::vector<CString> Warnings(CPrjDoc& document) {
    std::vector<CString> lines;
    for (const CString& line : document.GetLog())
      if (line.Find("ConvertWarning!") == 0) lines.push_back(line);
    return lines;
  }
  fs::path library;
  std::unique_ptr<CPrjDoc> made;
};

TEST_F(RichConvertTest, PagesAreRebuiltSubpagesFirstWithTheirReferencesAndEveryObjectLeftOutIsNamed) {
  auto legacy = Legacy();
  const CPrjDoc::KelvoConversion result = legacy->ConvertToKelvoGraphicsProject(Maker("DOC-KELVO"));
  ASSERT_EQ(result.project, made.get());
  EXPECT_FALSE(result.keepSource);
  EXPECT_FALSE(result.discardResult);
  EXPECT_FALSE(CPrjDoc::IsKelvoConversionRunning());
  ASSERT_TRUE(made->IsKelvoGraphicsProject());
  EXPECT_EQ(made->GetProjectPageSize(), CSize(1024, 600));
  // Subpages first, then the pages in their order.
  EXPECT_EQ(Names(*made), (std::vector<CString>{"Volume", "Main", "Spare"}));
  CPrjItem* main = made->FindPageByName("Main");
  CPrjItem* volume = made->FindPageByName("Volume");
  ASSERT_TRUE(main && volume);
  EXPECT_TRUE(main->IsFlashPage());
  EXPECT_TRUE(volume->IsSubpage());
  // Sizes scaled from the legacy panel (512 x 300) to the new (1024 x 600).
  EXPECT_EQ(main->GetPageSize(), CSize(1024, 600));
  EXPECT_EQ(volume->GetPageSize(), CSize(400, 200));
  EXPECT_EQ(main->GetFlashContainer().GetPageRecord().Width, 1024);
  EXPECT_TRUE(main->GetCompileFlag());
  EXPECT_FALSE(made->FindPageByName("Spare")->GetCompileFlag());
  // One reference, to the subpage the new project has, placed as scaled;
  // the text and the button made into the library's controls.
  const auto& children = main->GetFlashContainer().Children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[1]->Name, "FormattedText");
  EXPECT_EQ(children[2]->Name, "AdvancedButton");
  const mySWF& reference = *children[0];
  EXPECT_EQ(reference.IsSubpageRef, 1);
  EXPECT_EQ(reference.Name, "Volume");
  EXPECT_EQ(reference.SwfId, 1);
  EXPECT_EQ(std::make_tuple(reference.Left, reference.Top, reference.Width, reference.Height),
            std::make_tuple(100, 80, 400, 200));
  const struct {
    const char* key;
    const char* value;
  } rows[] = {{"Root.PositionAndSize.Left", "100"},
              {"Root.PositionAndSize.Top", "80"},
              {"Root.PositionAndSize.Width", "400"},
              {"Root.Subpage", "Volume"},
              {"Root.DigitalJoin", "0"}};
  for (const auto& row : rows) {
    const CProperty* p = reference.PropertyRoot->FindPropertyByKey(row.key, 0);
    ASSERT_NE(p, nullptr) << row.key;
    EXPECT_EQ(p->GetValue(), row.value) << row.key;
  }
  CString index;
  index.Format("%d", made->GetPageIndex("Volume"));
  EXPECT_EQ(reference.PropertyRoot->FindPropertyByKey("Root.PageID", 0)->GetValue(), index);
  EXPECT_EQ(Warnings(*made),
            (std::vector<CString>{
                "ConvertWarning! Page:Main - Subpage reference to 'Ghost' was not converted: the project has no such "
                "subpage.",
                "ConvertWarning! Page:Main - Line object has no Kelvo Graphics counterpart and was left out.",
            }));
  // The source project keeps its pages and objects.
  EXPECT_EQ(legacy->FindPageByName("Main")->GetDrawObjList()->GetCount(), 5);
}

// The library's first control of the name the object needs is the one it
// becomes, at its scaled place, its label carried over.
TEST_F(RichConvertTest, AnObjectBecomesTheLibrarysControlOfItsName) {
  RenameControl("Label", "Formatted Text");
  auto legacy = Legacy();
  const CPrjDoc::KelvoConversion result = legacy->ConvertToKelvoGraphicsProject(Maker("DOC-KELVO"));
  ASSERT_EQ(result.project, made.get());
  const auto& children = made->FindPageByName("Main")->GetFlashContainer().Children();
  ASSERT_EQ(children.size(), 3u);
  const mySWF& text = *children[1];
  // The record takes the name its description gives the control.
  EXPECT_EQ(text.Name, "Label");
  EXPECT_EQ(text.ControlXmlPath, CString(library.string().c_str()) + "/controls/Label.xml");
  EXPECT_EQ(text.IsSubpageRef, 0);
  EXPECT_EQ(text.SwfId, 2);
  EXPECT_EQ(std::make_tuple(text.Left, text.Top, text.Width, text.Height), std::make_tuple(20, 40, 200, 80));
  ASSERT_NE(text.PropertyRoot, nullptr);
  const CProperty* label = text.PropertyRoot->FindPropertyByName("Label", 1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetValue(), "<FONT size=\"40\" face=\"Arial\" color=\"#ff0000\">Hi</FONT>");
  const CProperty* left = text.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetValue(), "20");
  EXPECT_EQ(Warnings(*made).size(), 2u);
}

// What stops a conversion, and what it leaves for the tree to do.
TEST_F(RichConvertTest, AConversionStopsForOpenPagesNoProjectOrAPanelWithoutRichPages) {
  struct Case {
    const char* name;
    bool openPage;
    const char* panel;  // null: no project made
    const char* message;
    bool project, keepSource, discardResult;
  } cases[] = {
      {"a page open", true, "DOC-KELVO",
       "It has been detected that some pages are open. Please close all pages before converting.", false, true, false},
      {"no project made", false, nullptr, nullptr, false, true, true},
      {"a panel without rich pages", false, "DOC-PAGES",
       "You have selected a non Kelvo Graphics panel. Please try again.", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    made.reset();
    auto legacy = Legacy();
    OpenEditor editor;
    if (c.openPage) legacy->FindPageByName("Main")->SetPageWindow(&editor);
    bool asked = false;
    std::function<CPrjDoc*(int&)> maker = [&](int& result) -> CPrjDoc* {
      asked = true;
      if (!c.panel) {
        result = -7;
        return nullptr;
      }
      return Maker(c.panel)(result);
    };
    const CPrjDoc::KelvoConversion result = legacy->ConvertToKelvoGraphicsProject(maker);
    legacy->FindPageByName("Main")->SetPageWindow(nullptr);
    EXPECT_EQ(asked, !c.openPage);
    EXPECT_EQ(result.project != nullptr, c.project);
    EXPECT_EQ(result.keepSource, c.keepSource);
    EXPECT_EQ(result.discardResult, c.discardResult);
    EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_FALSE(CPrjDoc::IsKelvoConversionRunning());
    if (made) {
      EXPECT_TRUE(Names(*made).empty());
    }
  }
}

// The legacy page's plain colour, or its background picture with its fill,
// goes to the background rows of the shipped page description; a record
// without the rows keeps the picture's name in the message log.
TEST_F(RichConvertTest, TheColourOrThePictureOfALegacyPageGoesToThePagesBackgroundRows) {
  auto legacy = Legacy();
  CPrjItem* from = legacy->FindPageByName("Main");
  from->GetPageData()->m_crBack = 0x00204080;  // red 0x80, green 0x40, blue 0x20
  made = NewProject("Converted.qvp", "DOC-KELVO");
  CPrjItem* page = made->CreatePageItem("Main", FALSE);
  mySWF& record = page->GetFlashContainer().GetPageRecord();
  ASSERT_NE(record.PropertyRoot, nullptr);
  CProperty* backgrounds = record.PropertyRoot->FindPropertyByName("Backgrounds", 1);
  ASSERT_NE(backgrounds, nullptr) << "the shipped page description has its background rows";
  const auto row = [&](const char* key) {
    CProperty* found = record.PropertyRoot->FindPropertyByKey(key, 0);
    return found ? std::string(found->GetValue()) : std::string("(no row)");
  };
  EXPECT_EQ(row("Root.Properties.Backgrounds.DisplayBackgroundColor"), "false");
  EXPECT_EQ(row("Root.Properties.Backgrounds.NumBackgrounds"), "0");
  page->ConvertBackground(from);
  EXPECT_EQ(row("Root.Properties.Backgrounds.DisplayBackgroundColor"), "true");
  EXPECT_EQ(row("Root.Properties.Backgrounds.BackgroundColor"), "RGB(128,64,32)");
  EXPECT_EQ(row("Root.Properties.Backgrounds.NumBackgrounds"), "0");

  // A picture, stretched (fill mode 2): the list takes one background.
  auto item = std::make_unique<CResourceItem>(legacy.get(), CResourceItem::kImage, CString("hall.bmp"), FALSE);
  item->SetData(qv::demo::MakeDemoBitmap(4, 4, 1));
  auto* picture = static_cast<CResourceItem*>(legacy->AddItem(std::move(item)));
  CResContainer& back = from->GetPageData()->GetResContainer();
  back.SetResourceItem(picture, FALSE);
  back.m_nGraphicsMode = 2;
  ASSERT_NE(from->GetBackgroundImage(), nullptr);
  CPrjItem* pictured = made->CreatePageItem("Hall", FALSE);
  mySWF& hall = pictured->GetFlashContainer().GetPageRecord();
  pictured->ConvertBackground(from);
  EXPECT_EQ(hall.ImageFile, "hall.bmp");
  CProperty* count = hall.PropertyRoot->FindPropertyByKey("Root.Properties.Backgrounds.NumBackgrounds", 0);
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetValue(), "1");
  CProperty* path = hall.PropertyRoot->FindPropertyByKey("Root.Properties.Backgrounds.Background uid=\"0\".Path", 0);
  CProperty* fill =
      hall.PropertyRoot->FindPropertyByKey("Root.Properties.Backgrounds.Background uid=\"0\".FillType", 0);
  ASSERT_NE(path, nullptr);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(path->GetValue(), "hall.bmp");
  EXPECT_EQ(fill->GetValue(), "Stretch");
  // Tiled up to mode 1.
  back.m_nGraphicsMode = 1;
  CPrjItem* tiled = made->CreatePageItem("Tiled", FALSE);
  tiled->ConvertBackground(from);
  CProperty* tiledFill = tiled->GetFlashContainer().GetPageRecord().PropertyRoot->FindPropertyByKey(
      "Root.Properties.Backgrounds.Background uid=\"0\".FillType", 0);
  ASSERT_NE(tiledFill, nullptr);
  EXPECT_EQ(tiledFill->GetValue(), "Tile");

  // A record without the rows: the picture is named in the message log.
  CPrjItem* bare = made->CreatePageItem("Bare", FALSE);
  CProperty* bareRoot = bare->GetFlashContainer().GetPageRecord().PropertyRoot;
  CProperty* bareBackgrounds = bareRoot->FindPropertyByName("Backgrounds", 1);
  ASSERT_NE(bareBackgrounds, nullptr);
  bareBackgrounds->GetParent()->DeleteChild(bareBackgrounds);
  bare->ConvertBackground(from);
  back.SetResourceItem(nullptr, FALSE);
  ASSERT_FALSE(made->GetMessageLog().empty());
  EXPECT_NE(std::string(made->GetMessageLog().back()).find("Background image 'hall.bmp' was not converted"),
            std::string::npos);
}

}  // namespace

namespace {

void AddResourceItem(CPrjDoc& document, int type, const char* name, std::vector<BYTE> bytes) {
  auto item = std::make_unique<CResourceItem>(&document, type, CString(name), FALSE);
  item->SetData(std::move(bytes));
  document.AddItem(std::move(item));
}

}  // namespace

// The pictures of the project go into the new one under their names with
// their bytes, before the pages are rebuilt; its sounds do not.
TEST_F(RichConvertTest, TheProjectsPicturesAreCopiedIntoTheNewProjectBeforeItsPages) {
  auto legacy = Legacy();
  AddResourceItem(*legacy, CResourceItem::kImage, "back.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  AddResourceItem(*legacy, CResourceItem::kImage, "logo.bmp", {'B', 'M', 9, 8});
  AddResourceItem(*legacy, CResourceItem::kSound, "click.wav", {'R', 'I', 'F', 'F'});
  std::vector<std::string> seen;
  context.progressViews = [&seen](CProgressWnd&) { return std::make_unique<doctest::ProgressTexts>(seen); };
  const CPrjDoc::KelvoConversion result = legacy->ConvertToKelvoGraphicsProject(Maker("DOC-KELVO"));
  context.progressViews = {};
  ASSERT_EQ(result.project, made.get());
  std::vector<std::tuple<int, CString, std::vector<BYTE>>> copied;
  CPrjDocIterator it(made.get());
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource())
    copied.emplace_back(item->GetType(), item->GetFileName(), item->GetData());
  EXPECT_EQ(copied, (std::vector<std::tuple<int, CString, std::vector<BYTE>>>{
                        {CResourceItem::kImage, "back.png", {0x89, 'P', 'N', 'G', 1, 2, 3}},
                        {CResourceItem::kImage, "logo.bmp", {'B', 'M', 9, 8}}}));
  // The source keeps its own.
  EXPECT_NE(legacy->FindResource(CResourceItem::kImage, "back.png"), nullptr);
  const auto at = [&seen](const char* text) { return std::find(seen.begin(), seen.end(), text) - seen.begin(); };
  const auto end = static_cast<std::ptrdiff_t>(seen.size());
  EXPECT_LT(at("Copying resources. Please wait..."), at("Updating themes. Please wait..."));
  EXPECT_LT(at("Updating themes. Please wait..."), end);
  EXPECT_LT(at("Converting Subpage 'Volume' (1 of 3)."), end);
  EXPECT_LT(at("Updating themes. Please wait..."), at("Converting Subpage 'Volume' (1 of 3)."));
}

namespace {

// One legacy object of a kind the conversion knows, and what it becomes on
// a page twice the legacy panel's size: the control (none when left out),
// its place and one row the transfer writes.
struct ObjectCase {
  int type;
  CRect place;
  int fill;  // the inactive state's fill style, -1 to leave it
  const char* control;
  CRect converted;
  const char* row;
  const char* value;
};

// Every kind the conversion converts, and those it leaves out, on one page
// "Main" of a legacy project (panel 512 x 300 becoming 1024 x 600).
const ObjectCase kObjectCases[] = {
    {1, {10, 10, 110, 50}, -1, "Advanced Button", {20, 20, 220, 100}, "Label", "Go"},
    {2, {10, 60, 110, 100}, 0, "Image Object", {20, 120, 220, 200}, nullptr, nullptr},
    {2, {120, 60, 220, 100}, 2, "Border", {240, 120, 440, 200}, "CornerRadius", "12"},
    {2, {230, 60, 330, 100}, 4, "EmbeddedVideo", {460, 120, 660, 200}, "CornerRadius", "12"},
    {2, {340, 60, 440, 100}, 3, nullptr, {}, nullptr, nullptr},
    // Lines keep their thickness of 8, their place scaled with the page.
    {4, {10, 110, 210, 110}, -1, "Image Object", {20, 220, 420, 228}, nullptr, nullptr},
    {4, {300, 110, 300, 210}, -1, "Image Object", {600, 220, 608, 420}, nullptr, nullptr},
    {4, {320, 110, 420, 160}, -1, nullptr, {}, nullptr, nullptr},
    {5,
     {10, 120, 110, 140},
     -1,
     "Formatted Text",
     {20, 240, 220, 280},
     "Label",
     "<FONT size=\"36\" face=\"Arial\" color=\"#000000\">Go</FONT>"},
    {11, {120, 120, 220, 140}, -1, "Image Object", {240, 240, 440, 280}, nullptr, nullptr},
    {12, {230, 120, 330, 140}, -1, "Formatted Text", {460, 240, 660, 280}, nullptr, nullptr},
    {13, {340, 120, 440, 140}, -1, "Border", {680, 240, 880, 280}, "TextLabel", "Clock object"},
    {14, {10, 150, 110, 170}, -1, "Formatted Text", {20, 300, 220, 340}, nullptr, nullptr},
    {15, {120, 150, 220, 170}, -1, "Border", {240, 300, 440, 340}, "TextLabel", "Date object"},
    {16, {230, 150, 330, 170}, -1, "Formatted Text", {460, 300, 660, 340}, nullptr, nullptr},
    {17, {10, 180, 210, 220}, -1, "Fader Slider Horizontal", {20, 360, 420, 440}, "Orientation", "Horizontal"},
    {17, {220, 180, 260, 290}, -1, "Fader Slider Vertical", {440, 360, 520, 580}, "Orientation", "Vertical"},
    {17, {270, 180, 320, 230}, -1, "Fader Slider Vertical", {540, 360, 640, 460}, "Orientation", "Vertical"},
    {18, {330, 180, 430, 200}, -1, "Liquid Gauge Horizontal", {660, 360, 860, 400}, "Orientation", "Horizontal"},
    {18, {440, 180, 460, 280}, -1, "Liquid Gauge Vertical", {880, 360, 920, 560}, "Orientation", "Vertical"},
    {19, {10, 230, 60, 280}, -1, "Image Object", {20, 460, 120, 560}, nullptr, nullptr},
    {20, {70, 230, 120, 280}, -1, "Advanced Button", {140, 460, 240, 560}, nullptr, nullptr},
    {23, {130, 230, 210, 280}, -1, "EmbeddedVideo", {260, 460, 420, 560}, nullptr, nullptr},
    {25, {220, 230, 260, 280}, -1, "Image Object", {440, 460, 520, 560}, nullptr, nullptr},
    {27, {470, 10, 500, 30}, -1, "Formatted Text", {940, 20, 1000, 60}, nullptr, nullptr},
    {35, {470, 40, 500, 60}, -1, "Border", {940, 80, 1000, 120}, "TextLabel", "Old Pivra object"},
    // Kinds without a counterpart (an RGB video, a battery) and an object
    // left of the page.
    {24, {470, 70, 500, 90}, -1, nullptr, {}, nullptr, nullptr},
    {32, {470, 100, 500, 120}, -1, nullptr, {}, nullptr, nullptr},
    {5, {-10, 250, 40, 270}, -1, nullptr, {}, nullptr, nullptr},
};

}  // namespace

// The shipped control library has a counterpart of every kind the
// conversion converts: each object becomes its control at its scaled place
// with its values; those without one are left out.
TEST_F(RichConvertTest, EveryConvertedKindBecomesItsShippedControlAtItsScaledPlace) {
  auto legacy = Project("Legacy.qvp");
  legacy->GetPrjData()->m_nPageWidth = 512;
  legacy->GetPrjData()->m_nPageHeight = 300;
  CPrjItem* main = legacy->CreatePageItem("Main", FALSE);
  main->SetPageSize(512, 300);
  CQWNObjectFactory factory;
  for (const ObjectCase& c : kObjectCases) {
    // A classic push button is made as itself whatever the panel makes.
    CDrawObj* object = c.type == 1
                           ? new CPushButton(c.place, TRUE)
                           : factory.NewObject(c.type, TRUE, c.place.left, c.place.top, c.place.right, c.place.bottom);
    ASSERT_NE(object, nullptr) << c.type;
    if (c.type == 1) object->CreateDefaultStates();
    ASSERT_EQ(object->GetClassID(), c.type);
    CDrawObjPropState* state = object->GetInactivePropState(-1);
    if (state) state->SetText("Go");
    if (state && c.fill >= 0) state->SetFaceColorFlag(static_cast<WORD>(c.fill));
    if (state && state->GetFont()) state->GetFont()->lfHeight = -18;
    object->m_nCornerRadius = 12;
    // The legacy project's panel is not asked: a project made for another
    // panel may hold any kind.
    main->GetObjectList()->AddTail(object);
    object->SetPageItem(main);
  }
  const CPrjDoc::KelvoConversion result = legacy->ConvertToKelvoGraphicsProject(Maker("DOC-KELVO"));
  ASSERT_EQ(result.project, made.get());
  const auto& children = made->FindPageByName("Main")->GetFlashContainer().Children();
  size_t at = 0;
  for (const ObjectCase& c : kObjectCases) {
    if (!c.control) continue;
    SCOPED_TRACE(std::to_string(c.type) + " " + c.control);
    ASSERT_LT(at, children.size());
    const mySWF& child = *children[at++];
    ASSERT_NE(child.PropertyRoot, nullptr);
    EXPECT_EQ(child.PropertyRoot->GetName(), c.control);
    // The record names the control's movie, the library's file stem.
    CString stem = c.control;
    stem.Remove(' ');
    EXPECT_EQ(child.Name, stem);
    EXPECT_EQ(CRect(child.Left, child.Top, child.Left + child.Width, child.Top + child.Height), c.converted);
    const CProperty* left = child.PropertyRoot->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetValue(), std::to_string(c.converted.left).c_str());
    if (c.row) {
      const CProperty* row = child.PropertyRoot->FindPropertyByName(c.row, 1);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->GetValue(), c.value);
    }
  }
  EXPECT_EQ(at, children.size());
}

namespace {

class LabelChanges : public qv::document::CDocumentListener {
 public:
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kPageLabelChanged) pages.push_back(event.page);
  }
  std::vector<CPrjItem*> pages;
};

}  // namespace

// A page that takes the legacy page's compile flag has the project tree
// show its image for it.
TEST_F(RichConvertTest, ACopiedCompileFlagHasTheTreeShowThePagesImageAgain) {
  auto legacy = Legacy();
  made = NewProject("Converted.qvp", "DOC-KELVO");
  CPrjItem* spare = made->CreatePageItem("Spare", FALSE);
  ASSERT_TRUE(spare->GetCompileFlag());
  LabelChanges changes;
  changes.ListenTo(made.get());
  spare->CopyCompileFlag(legacy->FindPageByName("Spare"));
  changes.StopListeningAll();
  EXPECT_FALSE(spare->GetCompileFlag());
  EXPECT_EQ(changes.pages, std::vector<CPrjItem*>{spare});
}
