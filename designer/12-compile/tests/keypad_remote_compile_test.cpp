// Whole compiles of small projects for one panel of each keypad and remote
// family (ZKT, ZDLX, ZLT and Pronto) whose pages hold the object kinds each
// family converts. The outputs are read back by readers written here from
// the formats: the S-record lines (addresses, counts, checksums), the data
// file's records and page sections with their object records, the ZLT
// ".hex" sections and the Pronto file's positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qvdemoproject/demoproject.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/liststates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/border.h"
#include "qvobjects/displays.h"
#include "qvobjects/gauge.h"
#include "qvobjects/legend.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/subobject.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "compiledfiles.h"
#include "ztest.h"
#include "../../02-model/tests/stub_view.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using qv::compile::CCompileLogWindow;
using qv::compile::CProjectCompiler;
using ztest::Get16;
using ztest::Get32;

namespace {

using namespace cftest;

template <class T>
T* Add(CPrjItem* page, T* object, int join = 0) {
  page->GetObjectList()->AddTail(object);
  if (join) object->SetMainJoin(join);
  return object;
}

void SetText(CDrawObj* object, const char* text) {
  if (CDrawObjPropState* state = object->GetInactivePropState(0)) state->TextDisplay().m_strText = text;
}

class KeypadRemoteCompileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SHIPPED_DEVICES), PNL_OK) << qvpanelcaps::LastLoadError().message;
    qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
    fs::create_directories(dir.file("settings"));
    SetQuietMode(1);
    GetQuorvelApp().SetDocTemplate(&docTemplate);
  }
  void TearDown() override {
    GetQuorvelApp().SetActiveDocument(nullptr);
    GetQuorvelApp().SetDocTemplate(nullptr);
    SetQuietMode(0);
    qv::SetSettingsFolder(CString());
    qvpanelcaps::ResetLibrary();
  }

  // A project of the panel with the pages ("*name" a subpage) and, made
  // before them, the pictures "logo.bmp" and "frame1.bmp".."frame6.bmp".
  std::unique_ptr<CPrjDoc> Project(const char* panel, const std::vector<std::string>& pages) {
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    auto doc = std::make_unique<CPrjDoc>();
    EXPECT_TRUE(doc->NewProjectOfType(CString(dir.file("Keys.qvp").c_str()), panel));
    AddImageResource(*doc, "logo.bmp", qv::demo::MakeDemoBitmap(24, 16, 1));
    for (int f = 1; f <= 6; ++f) {
      CString name;
      name.Format("frame%d.bmp", f);
      AddImageResource(*doc, name, qv::demo::MakeDemoBitmap(16, 16, f));
    }
    for (const std::string& p : pages) {
      const bool sub = p[0] == '*';
      doc->CreatePageItem(CString((sub ? p.substr(1) : p).c_str()), sub ? TRUE : FALSE);
    }
    doc->SetFirstPage(CString(pages.front().c_str()));
    doc->SetProjectModified(FALSE, FALSE);
    return doc;
  }

  // Compiles; the log's lines when the compile failed.
  std::string Compile(CPrjDoc& doc) {
    CCompileLogWindow log;
    CProjectCompiler compiler(doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    std::string lines;
    for (const CString& l : log.GetLines()) lines += std::string(l.GetString()) + "\n";
    if (result == 1 && compiler.GetErrorCount() == 0) return "";
    return lines.empty() ? "failed" : lines;
  }

  // The display kinds every keypad family converts, on one page.
  void AddDisplayKinds(CPrjDoc& doc, CPrjItem* page) {
    Add(page, new CBorder(CRect(0, 8, 40, 24), TRUE), 0);
    SetText(Add(page, new CText(CRect(48, 0, 96, 8), TRUE)), "Hi");
    SetText(Add(page, new CLegend(CRect(0, 32, 40, 40), TRUE), 3), "Lg");
    Add(page, new CLine(CRect(0, 60, 90, 60), TRUE));
    Add(page, new CDigitalGauge(CRect(48, 8, 96, 16), TRUE), 4);
    Add(page, new CHexGauge(CRect(48, 16, 96, 24), TRUE), 5);
    Add(page, new CClock(CRect(48, 24, 96, 32), TRUE));
    Add(page, new CAnalogTime(CRect(48, 32, 96, 40), TRUE), 6);
    Add(page, new CPercent(CRect(48, 40, 96, 48), TRUE), 7);
    Add(page, new CPanelGauge(CRect(0, 48, 40, 56), TRUE), 8);
    auto* reference = Add(page, new CSubObject(CRect(0, 0, 8, 8), TRUE));
    CPrjItem* popup = doc.FindPageByName("Pop");
    reference->SetSubpageName(popup->GetPageName());
    reference->SetSubpage(popup);
  }

  qvtest::TempDir dir;
  CQPCDocTemplate docTemplate;
};

}  // namespace

// ---- ZKT ------------------------------------------------------------------------

TEST_F(KeypadRemoteCompileTest, ZktPanelCompilesEveryKindOfItsFamilyIntoTheSRecordFile) {
  auto doc = Project("OPLU", {"Main", "*Pop", "Menu"});
  CPrjItem* main = doc->FindPageByName("Main");
  doc->FindPageByName("Pop")->SetPageSize(16, 16);
  AddDisplayKinds(*doc, main);
  auto* image = Add(main, new CPanelImage(CRect(100, 40, 124, 56), TRUE));
  image->GetImageState()->SetImageName("logo.bmp");
  image->RelinkImages();
  // The scrolling list covers its page; two items with joins, one flipping
  // to "Main".
  auto* list = Add(doc->FindPageByName("Menu"), new CScrollList(CRect(0, 0, 128, 64), TRUE));
  auto* state = list->FirstState();
  state->m_strTitle = "Rooms";
  state->m_nAnalogJoin = 0;
  for (int i = 0; i < 2; ++i) {
    CScrollListChildItem* item = state->InsertItem(-1);
    item->m_strText = i == 0 ? "Den" : "Hall";
    item->m_nNumber = 10 + i;
    item->m_strExtra1 = i == 0 ? "Main" : "";
  }
  ASSERT_EQ(Compile(*doc), "");
  // The behaviour join was 0: the first free analog join is given and kept.
  EXPECT_EQ(state->m_nAnalogJoin, 1);

  std::ifstream in(dir.file("Keys.hex"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Bytes data = ReadSRecords(text);
  bool ended = false;
  const auto records = ztest::ReadDataFile(data, false, &ended);
  EXPECT_TRUE(ended);
  const ztest::FileRecord* page = PageRecord(records, "Main");
  ASSERT_NE(page, nullptr);
  const auto sections = PageSections(*page);
  const std::multiset<unsigned> types = DrawingTypes(sections[0]);
  // Background and border colour boxes, a frame, the line, single-line
  // texts, the display kinds, a gauge bar and the picture.
  for (unsigned type : {0u, 2u, 5u, 6u, 12u, 13u, 14u, 15u, 16u})
    EXPECT_EQ(types.count(type) > 0, true) << "type " << type;
  EXPECT_TRUE(types.count(3) + types.count(4) > 0);
  EXPECT_EQ(sections[1].count, 1u);  // the subpage reference
  // The picture is listed as a bitmap record of the data file.
  EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& r) { return r.type == 2; }));

  const ztest::FileRecord* menu = PageRecord(records, "Menu");
  ASSERT_NE(menu, nullptr);
  const auto menuSections = PageSections(*menu);
  const std::multiset<unsigned> menuTypes = DrawingTypes(menuSections[0]);
  EXPECT_GT(menuTypes.count(22) + menuTypes.count(23), 0u);
  EXPECT_GT(menuSections[2].count, 0u);  // the selector and enter-button keys
  // The item lists: joins 10 and 11; flips to "Main" (its file number) and
  // none.
  const auto named = [&](const std::string& name) -> const ztest::FileRecord* {
    for (const auto& r : records)
      if (r.name == name) return &r;
    return nullptr;
  };
  const ztest::FileRecord* joins = named("~.JoinList1");
  ASSERT_NE(joins, nullptr);
  EXPECT_EQ(joins->type, 9u);
  EXPECT_EQ(Get32(joins->data, 0, false), 2u);
  EXPECT_EQ(Get16(joins->data, 4, false), 10u);
  EXPECT_EQ(Get16(joins->data, 6, false), 11u);
  const ztest::FileRecord* flips = named("~.FlipsList1");
  ASSERT_NE(flips, nullptr);
  EXPECT_EQ(flips->type, 10u);
  EXPECT_EQ(Get32(flips->data, 0, false), 2u);
  EXPECT_EQ(Get16(flips->data, 4, false), page->index);
  EXPECT_EQ(Get16(flips->data, 6, false), 0u);
  ASSERT_NE(named("~.TextList1"), nullptr);
}

TEST_F(KeypadRemoteCompileTest, WideZktPanelCompilesAnAnimationWithItsFrameList) {
  auto doc = Project("ZKT-13G", {"Main"});
  auto* animation = Add(doc->FindPageByName("Main"), new CAnimatedObject(CRect(10, 10, 26, 26), TRUE), 9);
  for (int f = 1; f <= 3; ++f) {
    CString name;
    name.Format("frame%d.bmp", f);
    animation->AddFrameName(name);
  }
  animation->LoadFrameResources();
  ASSERT_EQ(Compile(*doc), "");
  std::ifstream in(dir.file("Keys.hex"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto records = ztest::ReadDataFile(ReadSRecords(text), false);
  const ztest::FileRecord* page = PageRecord(records, "Main");
  ASSERT_NE(page, nullptr);
  const std::multiset<unsigned> types = DrawingTypes(PageSections(*page)[0]);
  EXPECT_EQ(types.count(25), 1u);  // the animation record (28 bytes wide)
  // The three frames are bitmap records of the data file.
  EXPECT_GE(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.type == 2; }), 3);
}

// ---- ZDLX -----------------------------------------------------------------------

TEST_F(KeypadRemoteCompileTest, ZdlxPanelCompilesTheKindsOfItsFamilyIntoTheDataFile) {
  auto doc = Project("ZDLX-2", {"Main", "*Pop"});
  doc->FindPageByName("Pop")->SetPageSize(16, 16);
  AddDisplayKinds(*doc, doc->FindPageByName("Main"));
  ASSERT_EQ(Compile(*doc), "");
  const Bytes data = qvtest::ReadFileBytes(dir.file("Keys.Browser.bin"));
  bool ended = false;
  const auto records = ztest::ReadDataFile(data, false, &ended);
  EXPECT_TRUE(ended);
  const ztest::FileRecord* page = PageRecord(records, "Main");
  ASSERT_NE(page, nullptr);
  const auto sections = PageSections(*page);
  const std::multiset<unsigned> types = DrawingTypes(sections[0]);
  for (unsigned type : {2u, 5u, 12u, 13u, 14u, 15u, 16u}) EXPECT_EQ(types.count(type) > 0, true) << "type " << type;
  EXPECT_EQ(types.count(1), 0u);  // no frames in character cells
  EXPECT_TRUE(types.count(6) + types.count(7) > 0);
  EXPECT_TRUE(types.count(3) + types.count(4) > 0);
  EXPECT_EQ(sections[1].count, 1u);
  // The texts went into the text-field record.
  EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& r) { return r.type == 13; }));
}

// ---- ZLT ------------------------------------------------------------------------

TEST_F(KeypadRemoteCompileTest, ZltRemoteCompilesButtonsPicturesIndicatorsAndSoundsIntoItsHexFile) {
  auto doc = Project("ZLT-1000C", {"Main", "Second", "Off"});
  doc->FindPageByName("Off")->GetPageData()->m_bCompile = 0;
  CPrjItem* main = doc->FindPageByName("Main");
  auto* button = Add(main, new CPanelPushButton(CRect(10, 10, 90, 40), TRUE), 5);
  button->m_strPageFlip = "Second";
  button->m_nJumpEffect = 2;
  // A flip to a page that is not compiled: a warning, and no jump.
  auto* off = Add(main, new CPanelPushButton(CRect(10, 100, 90, 130), TRUE), 6);
  off->m_strPageFlip = "Off";
  Add(main, new CBorder(CRect(100, 10, 180, 40), TRUE));
  Add(main, new CClock(CRect(10, 50, 90, 70), TRUE));
  auto* image = Add(main, new CPanelImage(CRect(100, 50, 124, 66), TRUE));
  image->GetImageState()->SetImageName("logo.bmp");
  image->RelinkImages();
  auto* battery = Add(main, new CBattery(CRect(200, 10, 216, 26), TRUE));
  auto* rf = Add(main, new CRfIndicator(CRect(220, 10, 236, 26), TRUE));
  for (int f = 1; f <= 6; ++f) {
    CString name;
    name.Format("frame%d.bmp", f);
    battery->AddFrameName(name);
    if (f <= 2) rf->AddFrameName(name);
  }
  battery->LoadFrameResources();
  rf->LoadFrameResources();
  const std::vector<BYTE> wave = qv::demo::MakeDemoWave();
  auto sound = std::make_unique<CSoundObj>(CString("tone.wav"), wave.data(), wave.size());
  sound->CreateDefaultStates();
  Add(main, sound.release(), 30);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1);
  EXPECT_EQ(compiler.GetErrorCount(), 0);
  std::vector<std::string> lines;
  for (const CString& l : log.GetLines()) lines.push_back(l.GetString());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("[Main]:The button has page flip to  Off . But this page is set not to be compiled.") !=
           std::string::npos;
  }));

  const ztest::HexFile f = ztest::ReadHex(qvtest::ReadFileBytes(dir.file("Keys.hex")));
  ASSERT_EQ(f.pages.size(), 2u);
  EXPECT_EQ(f.pages[0].name, "Main");
  // Two buttons, border, clock and picture are object records; the
  // indicators sit in the page trailer.
  ASSERT_EQ(f.pages[0].objects.size(), 5u);
  const auto& pressed = f.pages[0].objects[0];
  EXPECT_EQ(pressed.left, 10u);
  EXPECT_EQ(pressed.top, 10u);
  ASSERT_TRUE(pressed.action.present);
  EXPECT_NE(pressed.action.pageId, 0xFFFFFFFFu);  // the flip to "Second"
  EXPECT_EQ(pressed.action.pageFlip, 2u);         // with its jump effect
  ASSERT_TRUE(f.pages[0].objects[1].action.present);
  EXPECT_EQ(f.pages[0].objects[1].action.pageId, 0xFFFFFFFFu);
  EXPECT_EQ(f.pages[0].objects[2].left, 100u);
  EXPECT_NE(f.pages[0].rfIndicator, Bytes(25, 0));
  EXPECT_NE(f.pages[0].battery, Bytes(21, 0));
  EXPECT_FALSE(f.pictures.empty());
  ASSERT_EQ(f.sounds.size(), 1u);
  EXPECT_EQ(f.sounds[0].chunk.size(), wave.size() - 44);
}

TEST_F(KeypadRemoteCompileTest, IndicatorsWithTheWrongFrameCountAreLeftOutWithTheirWarning) {
  auto doc = Project("ZLT-1000C", {"Main"});
  Add(doc->FindPageByName("Main"), new CBattery(CRect(200, 10, 216, 26), TRUE));
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1);
  bool warned = false;
  for (const CString& l : log.GetLines())
    warned = warned || std::string(l.GetString())
                               .find(
                                   "The Battery object must have 6 frames. This object has not "
                                   "been compiled.") != std::string::npos;
  EXPECT_TRUE(warned);
}

// ---- Pronto ---------------------------------------------------------------------

TEST_F(KeypadRemoteCompileTest, ProntoRemoteCompilesButtonsBordersAndPicturesIntoTheEntriesOfItsPages) {
  auto doc = Project("RMT-500", {"Main", "Second"});
  CPrjItem* main = doc->FindPageByName("Main");
  auto* button = Add(main, new CPanelPushButton(CRect(10, 10, 90, 40), TRUE), 5);
  button->m_strPageFlip = "Second";
  Add(main, new CBorder(CRect(100, 10, 180, 40), TRUE));
  auto* image = Add(main, new CPanelImage(CRect(100, 50, 124, 66), TRUE));
  image->GetImageState()->SetImageName("logo.bmp");
  image->RelinkImages();
  ASSERT_EQ(Compile(*doc), "");

  const Bytes f = qvtest::ReadFileBytes(dir.file("Keys.hex"));
  ASSERT_GE(f.size(), 80u);
  EXPECT_EQ(Get32(f, 40, false), f.size());
  const std::uint32_t device = Get32(f, 52, false);
  ProntoPage page = ProntoPageAt(f, Get32(f, device + 76, false));
  EXPECT_EQ(page.name, "Main");
  // The background frame, then the three objects as buttons in page order.
  // A white page has no background frame: the pressed button, then the
  // border and the picture as frames (neither has a join or a jump).
  ASSERT_EQ(page.entries.size(), 3u);
  EXPECT_TRUE(page.entries[0].button);
  EXPECT_EQ(page.entries[0].left, 10u);
  EXPECT_FALSE(page.entries[1].button);
  EXPECT_EQ(page.entries[1].left, 100u);
  EXPECT_FALSE(page.entries[2].button);
  EXPECT_EQ(page.entries[2].top, 50u);
  EXPECT_EQ(Get16(f, page.entries[2].object, false), 24u);
  // The picture frame carries the picture, 24 x 16.
  const std::uint32_t pic = Get32(f, page.entries[2].object + 8, false);
  ASSERT_NE(pic, 0u);
  EXPECT_EQ(Get16(f, pic + 2, false), 24u);
  EXPECT_EQ(Get16(f, pic + 4, false), 16u);
  // The pressed button jumps to "Second", the next page of the module.
  ASSERT_NE(page.next, 0u);
  const ProntoPage second = ProntoPageAt(f, page.next);
  EXPECT_EQ(second.name, "Second");
  const std::uint32_t actions = Get32(f, page.entries[0].object + 4, false);
  ASSERT_NE(actions, 0u);
  std::uint32_t p = actions + 2;
  if (f.at(p) == 1) p += 9;  // the RF code of the join
  ASSERT_EQ(f.at(p), 3u);
  EXPECT_EQ(Get32(f, p + 1, false), device);
  EXPECT_EQ(Get32(f, p + 5, false), second.at);
}

// ---- Pictures drawn through the page's view ---------------------------------------

namespace {

// The compiled file of the project, compiled with an open view of the page
// (zoom and grid of its own, join numbers shown) or without any view.
struct ViewCompile {
  Bytes file;
  std::string failure;
};

}  // namespace

class RemotePicturesTest : public KeypadRemoteCompileTest {
 protected:
  // A page of a pressed button and a border.
  std::unique_ptr<CPrjDoc> ButtonAndBorder(const char* panel) {
    auto doc = Project(panel, {"Main"});
    CPrjItem* main = doc->FindPageByName("Main");
    auto* button = Add(main, new CPanelPushButton(CRect(10, 10, 90, 40), TRUE), 5);
    SetText(button, "Go");
    Add(main, new CBorder(CRect(100, 10, 180, 40), TRUE));
    return doc;
  }
  ViewCompile CompileWith(CPrjDoc& doc, bool openView) {
    CPrjItem* main = doc.FindPageByName("Main");
    std::unique_ptr<CPageView> view;
    if (openView) {
      view = std::make_unique<CPageView>(&doc, main);
      view->SetZoom(2);
      main->SetShowGrid(TRUE);
    }
    // The project's program shows join numbers.
    CQuorvelApp program;
    qv::document::ProjectContext owned;
    owned.modelHost = &program;
    doc.UseProjectContext(&owned);
    program.GetDisplayOptions().displayJoins = TRUE;
    ViewCompile out;
    out.failure = Compile(doc);
    EXPECT_TRUE(program.GetDisplayOptions().displayJoins) << "the join display is put back";
    doc.UseProjectContext(nullptr);
    if (openView) {
      EXPECT_EQ(main->GetView(), view.get());
      EXPECT_EQ(view->GetZoom(), 2) << "the view keeps its zoom";
      EXPECT_TRUE(main->GetShowGrid()) << "and its grid";
      main->SetShowGrid(FALSE);
    } else {
      EXPECT_EQ(main->GetView(), nullptr) << "the view made for the compile is gone";
    }
    out.file = qvtest::ReadFileBytes(dir.file("Keys.hex"));
    return out;
  }
};

// A border that lets the test look around while it is compiled.
class WatchedBorder : public CBorder {
 public:
  using CBorder::CBorder;
  int CompileForPanel(CPanelPageConversion* page) override {
    if (whileCompiled) whileCompiled();
    return CBorder::CompileForPanel(page);
  }
  std::function<void()> whileCompiled;
};

// Two programs, each with a project open: the compile of one draws its
// project's objects with its own program's options changed for its time
// (styles shown, no join numbers) and puts them back; the other program's
// project keeps drawing as its program says.
TEST_F(RemotePicturesTest, ACompileChangesTheDisplayOptionsOfItsOwnProgramOnly) {
  CQuorvelApp compiling, other;
  const qv::model::DisplayOptions chosen{FALSE, TRUE, TRUE};  // plain looks, joins and groups marked
  compiling.GetDisplayOptions() = chosen;
  other.GetDisplayOptions() = chosen;
  qv::document::ProjectContext otherContext;
  otherContext.modelHost = &other;
  auto otherDoc = ButtonAndBorder("ZLT-1000C");
  otherDoc->UseProjectContext(&otherContext);
  auto* otherButton = static_cast<CDrawObj*>(otherDoc->FindPageByName("Main")->GetDrawObjList()->GetHead());

  auto doc = ButtonAndBorder("ZLT-1000C");
  auto* watched = Add(doc->FindPageByName("Main"), new WatchedBorder(CRect(10, 50, 90, 80), TRUE));
  std::vector<qv::model::DisplayOptions> own, others;
  watched->whileCompiled = [&] {
    own.push_back(qv::model::DisplayOptionsOf(*watched));
    others.push_back(qv::model::DisplayOptionsOf(*otherButton));
  };
  qv::document::ProjectContext compilingContext;
  compilingContext.modelHost = &compiling;
  doc->UseProjectContext(&compilingContext);
  const std::string failure = Compile(*doc);
  doc->UseProjectContext(nullptr);
  ASSERT_EQ(failure, "");
  ASSERT_EQ(own.size(), 1u);
  ASSERT_EQ(others.size(), 1u);
  EXPECT_TRUE(own[0].objectDisplay);
  EXPECT_FALSE(own[0].displayJoins);
  for (const qv::model::DisplayOptions& options : {others[0], compiling.GetDisplayOptions()}) {
    EXPECT_FALSE(options.objectDisplay);
    EXPECT_TRUE(options.displayJoins);
    EXPECT_TRUE(options.displayGroups);
  }
  // Without a program the objects draw with the default options.
  otherDoc->UseProjectContext(nullptr);
  const qv::model::DisplayOptions none = qv::model::DisplayOptionsOf(*otherButton);
  EXPECT_TRUE(none.objectDisplay);
  EXPECT_FALSE(none.displayJoins);
  EXPECT_FALSE(none.displayGroups);
  otherDoc->UseProjectContext(&otherContext);
}

// A compile without any open view (the command line's) draws the ZLT
// buttons' and borders' pictures as a compile with the page open does:
// each object names its pictures, which the file holds, and the two files
// are the same byte for byte.
TEST_F(RemotePicturesTest, ZltButtonsAndBordersGetTheirPicturesWithoutAnOpenView) {
  auto doc = ButtonAndBorder("ZLT-1000C");
  const ViewCompile headless = CompileWith(*doc, false);
  ASSERT_EQ(headless.failure, "");
  const ViewCompile open = CompileWith(*doc, true);
  ASSERT_EQ(open.failure, "");
  EXPECT_EQ(headless.file, open.file);

  const ztest::HexFile f = ztest::ReadHex(headless.file);
  ASSERT_EQ(f.pages.size(), 1u);
  ASSERT_EQ(f.pages[0].objects.size(), 2u);
  const auto& button = f.pages[0].objects[0];
  const auto& border = f.pages[0].objects[1];
  std::set<std::uint32_t> indexes;
  for (const auto& p : f.pictures) indexes.insert(p.index);
  // The button's inactive and active looks and the border's look.
  for (std::uint32_t index : {button.inactiveImage, button.activeImage, border.inactiveImage}) {
    EXPECT_NE(index, 0xFFFFFFFFu);
    EXPECT_EQ(indexes.count(index), 1u) << "picture " << index;
  }
  EXPECT_NE(button.inactiveImage, button.activeImage);
  EXPECT_EQ(f.pictures.size(), 3u);
  for (const auto& p : f.pictures) EXPECT_GT(p.fullSize, 80u * 30u) << p.name;
}

// The same for the Pronto remote: the border's frame carries its drawn
// picture (80 x 30) and the button's states theirs.
TEST_F(RemotePicturesTest, ProntoButtonsAndBordersGetTheirPicturesWithoutAnOpenView) {
  auto doc = ButtonAndBorder("RMT-500");
  const ViewCompile headless = CompileWith(*doc, false);
  ASSERT_EQ(headless.failure, "");
  const ViewCompile open = CompileWith(*doc, true);
  ASSERT_EQ(open.failure, "");
  // The two compiles may fall into different seconds: the file's creation
  // time (bytes 20 to 27) is left out of the comparison.
  auto withoutTime = [](Bytes file) {
    if (file.size() >= 28) std::fill(file.begin() + 20, file.begin() + 28, 0);
    return file;
  };
  EXPECT_EQ(withoutTime(headless.file), withoutTime(open.file));

  const Bytes& f = headless.file;
  const std::uint32_t device = Get32(f, 52, false);
  const ProntoPage page = ProntoPageAt(f, Get32(f, device + 76, false));
  ASSERT_EQ(page.entries.size(), 2u);
  EXPECT_TRUE(page.entries[0].button);
  EXPECT_FALSE(page.entries[1].button);
  const std::uint32_t frame = page.entries[1].object;
  EXPECT_EQ(Get16(f, frame, false), 80u);
  const std::uint32_t pic = Get32(f, frame + 8, false);
  ASSERT_NE(pic, 0u) << "the border's picture";
  EXPECT_EQ(Get16(f, pic + 2, false), 80u);
  EXPECT_EQ(Get16(f, pic + 4, false), 30u);
}

namespace {

// A view of the page that is not a page view (a preview, say).
class OtherView : public CStubView {};

}  // namespace

// A page whose view is of another kind is drawn through a page view made
// for the compile, and has its own view back afterwards, on a finished
// compile as on one cancelled on the page.
TEST_F(RemotePicturesTest, APageKeepsAViewOfAnotherKindThroughTheCompile) {
  for (const char* panel : {"ZLT-1000C", "RMT-500"}) {
    SCOPED_TRACE(panel);
    auto doc = ButtonAndBorder(panel);
    CPrjItem* main = doc->FindPageByName("Main");
    OtherView other;
    main->SetView(&other);
    const std::string failure = Compile(*doc);
    doc->UseProjectContext(nullptr);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(main->GetView(), &other);
    main->SetView(nullptr);
  }
}
