// The compile driver: whole compiles of projects with pages, subpages and
// objects for the generic family (with the output steps that are not built
// stood in), cancels and failed writes, the compile log's lines, counters
// and outcome, the display-list size check, and the small rules (output
// paths, page names, grouped digits, Run As arguments).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "builtparts.h"
#include "qvdemoproject/demoproject.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvcompile/runas.h"
#include "qvconvert/grn.h"
#include "qvconvert/msgscript.h"
#include "qvobjects/border.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/velkorproject.h"
#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvmodel/unknown.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "qvsettings/profile.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;
using qv::compile::CCompileLogWindow;
using qv::compile::CProjectCompiler;

namespace {

const std::string kShippedDatabase = QV_SHIPPED_DEVICES;

// A generic conversion whose package is a small file at the output path
// (1000 bytes counted per page).
class WritesPackage : public CPanelProjectConversion {
 protected:
  int PackageOutput() override {
    std::ofstream(qv::NativePath(GetProjectName())) << "package";
    SetTotalUncompressFileSize(1000L * GetPageCount());
    return 1;
  }
};

// A generic conversion that answers success without writing a package.
class WritesNoPackage : public CPanelProjectConversion {
 protected:
  int PackageOutput() override { return 1; }
};

// A generic conversion that counts, before its output, the focus records
// of each navigation list and those a subpage reference with a block of its
// own duplicated (with that reference's offset).
class CountsFocusRecords : public WritesPackage {
 public:
  int Convert() override {
    for (int list = 0; list < kNavListCount; ++list)
      for (const CPanelMsgScript* r = GetNavigationList(static_cast<NavigationList>(list)); r; r = r->next) {
        ++records;
        if (r->subpageOffset != 0) offsets.push_back(r->subpageOffset);
      }
    return WritesPackage::Convert();
  }
  static inline int records = 0;
  static inline std::vector<int> offsets;
};

// A generic conversion whose packaging can be made to fail like a write
// that does not go through.
class FailingPackage : public CPanelProjectConversion {
 protected:
  int PackageOutput() override {
    ReportCompileError("The package archive could not be written.");
    return 0;
  }
};

// A page object whose compile answers as it is told (0 compiled, 1 left out
// after a warning, -1 without a report: its kind has no compile).
class CTestObject : public CDrawRect {
 public:
  CTestObject(int classId, int answer) : CDrawRect(CRect(10, 10, 60, 40)), m_id(classId), m_answer(answer) {}
  int GetClassID() const override { return m_id; }
  int CompileForPanel(CPanelPageConversion*) override { return m_answer; }

 private:
  int m_id;
  int m_answer;
};

void AddObjects(CPrjItem* page, int classId, int answer, int count) {
  for (int i = 0; i < count; ++i) page->GetDrawObjList()->AddTail(new CTestObject(classId, answer));
}

// A progress view that answers Cancel from its nth pump on.
class CancelAfter : public qv::IProgressView {
 public:
  explicit CancelAfter(int n) : m_left(n) {}
  bool Pump(const qv::ProgressState&) override { return --m_left < 0; }
  void PageBegun(const qv::ProgressState& s) override { pages.push_back(s.page); }
  std::vector<std::string> pages;

 private:
  int m_left;
};

class CompileDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    // The shipped panels and a few desk panels of the tests' own: one that
    // converts subpages first, one with a small display list and one with
    // a page template.
    std::ifstream in(kShippedDatabase + "/devices.txt");
    std::stringstream text;
    text << in.rdbuf()
         << "\n[panel NAV-DESK]\nlike = QV-3500\nid = 900\nnavigation = 1\n"
            "\n[panel SMALL-DESK]\nlike = QV-3500\nid = 901\nmaxdisplaylist = 3000\n"
            "\n[panel TPL-DESK]\nlike = QV-3500\nid = 902\npagetemplate = Desk.qvt\n"
            "builtinobj = Header|0;0;100;20|Title|10|5|0|0\nbuiltinobj = Footer|0;0;100;20|Foot|1|0|0|0\n"
            "\n[panel GRN-SMALL]\nlike = GRN-500\nid = 903\nmaxdisplaylist = 200\n"
            "\n[panel BIP-DESK]\nlike = QV-3500\nid = 904\nbuiltinproject = BuiltIn\\Desk.zip\n"
            "\n[panel GRN-TPL]\nlike = GRN-500\nid = 905\npagetemplate = Grn.qvt\n"
            "builtinobj = Status|10;20;120;60|Bar|10|7|0|0\nbuiltinobj = Lights|0;0;50;50|Own|10|9|0|0\n"
            "builtinobj = Clock|0;0;10;10|Text|1|0|0|0\n"
            "\n[panel PRE2-DESK]\nlike = QV-3500\nid = 907\nprerender = 2\n"
            "\n[panel PRE3-DESK]\nlike = QV-3500\nid = 908\nprerender = 3\n"
            "\n[panel GRN-TPL-GONE]\nlike = GRN-500\nid = 906\npagetemplate = Grn.qvt\n"
            "builtinobj = Status|10;20;120;60|Bar|10|7|0|0\nbuiltinobj = Gone|0;0;50;50|None|10|9|0|0\n"
            "\n[panel GRN-PKG]\nlike = GRN-500\nid = 907\nprop.90370 = 2\npropinit.90370 = grn\n"
            "\n[panel FLASH-PHONE]\nlike = Norvane App\nid = 908\ncode = 12\n";
    fs::create_directories(dir.file("db"));
    std::ofstream(dir.file("db/devices.txt")) << text.str();
    ASSERT_EQ(pnlOpenNewDatabase(dir.file("db").c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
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

  // A project of the panel with the pages ("*name" a subpage); the first
  // page is the first one that is no subpage.
  std::unique_ptr<CPrjDoc> Project(const char* panel, const std::vector<std::string>& pages,
                                   const std::string& file = "Lobby.qvp") {
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    auto doc = std::make_unique<CPrjDoc>();
    EXPECT_TRUE(doc->NewProjectOfType(CString(dir.file(file).c_str()), panel));
    CString first;
    for (const std::string& p : pages) {
      const bool sub = !p.empty() && p[0] == '*';
      const std::string name = sub ? p.substr(1) : p;
      doc->CreatePageItem(CString(name.c_str()), sub ? TRUE : FALSE);
      if (!sub && first.IsEmpty()) first = name.c_str();
    }
    doc->SetFirstPage(first);
    doc->SetProjectModified(FALSE, FALSE);
    return doc;
  }

  static std::vector<std::string> Lines(const CCompileLogWindow& log) {
    std::vector<std::string> out;
    for (const CString& l : log.GetLines()) out.push_back(l.GetString());
    return out;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }

  qvtest::TempDir dir;
  CQPCDocTemplate docTemplate;
};

// ---- whole compiles ----------------------------------------------------------

TEST_F(CompileDriverTest, PagesSubpagesAndTheFirstPageCompileForTheGenericFamily) {
  // NAV-DESK converts subpages first (navigation mode 1), then the first
  // page and the other pages.
  auto doc = Project("NAV-DESK", {"Main", "*Popup", "Lights", "*Keypad", "Audio"});
  doc->FindPageByName("Audio")->GetPageData()->m_bCompile = 0;
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  CProjectCompiler compiler(*doc, &log, &progress);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1);
  const auto lines = Lines(log);
  const std::string path = dir.file("Lobby.qvp");
  const std::string base = dir.file("Lobby");
  std::vector<std::string> expected = {
      "---------- Compiling for NAV-DESK: [" + path + "] ----------",
      // The first page's line keeps the blank of the spinner frame that
      // its conversion showed.
      "Popup", "Keypad", "Main ", "Lights", "Audio - [ not compiled ]"};
  ASSERT_GE(lines.size(), expected.size()) << Joined(lines);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "    [ output ]: " + base + ".qvz")) << Joined(lines);
  EXPECT_EQ(lines.back(), "0 warning(s), 0 error(s)");
  EXPECT_EQ(compiler.GetOutcome(), 1);
  EXPECT_EQ(compiler.GetWarningCount(), 0);
  EXPECT_EQ(compiler.GetErrorCount(), 0);
  EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Popup", "Keypad", "Main", "Lights"}));
  // The stamp file beside the output holds the UTC time alone.
  std::ifstream hash(base + ".qvz.hash");
  std::string stamp((std::istreambuf_iterator<char>(hash)), {});
  EXPECT_EQ(stamp.size(), 19u);
  EXPECT_EQ(stamp[10], 'T');
}

TEST_F(CompileDriverTest, CancelAtSeveralPointsEndsCanceledAndNeverSuccessful) {
  for (int pumps : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(pumps);
    auto doc = Project("QLT-5000", {"Main", "*Popup", "Lights", "Rooms"});
    for (const char* page : {"Main", "Popup", "Lights", "Rooms"}) AddObjects(doc->FindPageByName(page), 20, 1, 2);
    CCompileLogWindow log;
    CancelAfter progress(pumps);
    CProjectCompiler compiler(*doc, &log, &progress);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines, "---------- Canceled ----------")) << Joined(lines);
    EXPECT_FALSE(Has(lines, "---------- Successful ----------")) << Joined(lines);
    EXPECT_EQ(compiler.GetOutcome(), 3);
    EXPECT_EQ(compiler.GetErrorCount(), 0);
    EXPECT_FALSE(fs::exists(dir.file("Lobby.qvz.hash")));
  }
}

TEST_F(CompileDriverTest, ASecondReferenceToASubpageDuplicatesTheFocusRecordsOfItsButtons) {
  auto doc = Project("NAV-DESK", {"Main", "*Menu"});
  CPrjItem* menu = doc->FindPageByName("Menu");
  auto button = [](CPrjItem* page, int left, const char* name) {
    auto* b = new CPanelPushButton(CRect(left, 0, left + 40, 20), TRUE);
    b->AssignNavigationName(name);
    EXPECT_NE(page->AddObject(b), 0);
    return b;
  };
  button(menu, 0, "M1")->m_strNavTarget[qv::objects::kRight] = "M2";
  button(menu, 50, "M2")->m_strNavTarget[qv::objects::kLeft] = "M1";
  CPrjItem* main = doc->FindPageByName("Main");
  button(main, 0, "go")->m_nOptionF = 1;
  std::vector<CSubObject*> references;
  for (const char* name : {"R1", "R2"}) {
    CSubObject* reference = main->AddSubpageReference(menu, 0, references.empty() ? 100 : 200, nullptr);
    ASSERT_NE(reference, nullptr);
    reference->AssignNavigationName(name);
    references.push_back(reference);
  }
  CountsFocusRecords::records = 0;
  CountsFocusRecords::offsets.clear();
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<CountsFocusRecords>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  EXPECT_EQ(references[0]->m_nNavigationOffset, 0);
  const int offset = references[1]->m_nNavigationOffset;
  ASSERT_NE(offset, 0);
  // Each of the two buttons' records (their moves and their presses) came
  // again for the second reference, with its offset.
  ASSERT_FALSE(CountsFocusRecords::offsets.empty()) << CountsFocusRecords::records;
  for (int o : CountsFocusRecords::offsets) EXPECT_EQ(o, offset);
  EXPECT_EQ(doc->GetOffsetObjectList(), nullptr);
}

// Panel code 1 draws a page's front subpage reference last: the compile
// moves it to the end of the page's objects; other panels keep the order.
TEST_F(CompileDriverTest, OnPanelCode1TheFrontSubpageReferenceIsCompiledLast) {
  for (const char* panel : {"TPS-100", "QLT-5000"}) {
    SCOPED_TRACE(panel);
    auto doc = Project(panel, {"Main", "*Menu"});
    CPrjItem* main = doc->FindPageByName("Main");
    CSubObject* reference = main->AddSubpageReference(doc->FindPageByName("Menu"), 0, 100, nullptr);
    ASSERT_NE(reference, nullptr);
    reference->SetFront(TRUE);
    auto* button = new CPanelPushButton(CRect(0, 0, 40, 20), TRUE);
    ASSERT_NE(main->AddObject(button), 0);
    ASSERT_EQ(main->GetDrawObjList()->GetTail(), button);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
    compiler.RunCompile(FALSE, FALSE);
    EXPECT_EQ(main->GetDrawObjList()->GetTail(), std::string(panel) == "TPS-100" ? static_cast<CObject*>(reference)
                                                                                : static_cast<CObject*>(button))
        << Joined(Lines(log));
    EXPECT_EQ(main->GetObjectList()->GetCount(), 2);
  }
}

// Without the program around it, a compile whose output folder is gone
// stops with the reason.
TEST_F(CompileDriverTest, AMissingOutputFolderStopsTheCompileWithItsReason) {
  auto doc = Project("QLT-5000", {"Main"}, "gone/Lobby.qvp");
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  EXPECT_TRUE(Has(Lines(log), "    [ error ]: Could not create output files. The folder " + dir.file("gone") +
                                  " does not exist."))
      << Joined(Lines(log));
}

TEST_F(CompileDriverTest, AFailedWriteFailsTheCompileWithItsError) {
  // The desk panel (panel code 3) packs its output after the pages.
  auto doc = Project("QV-3500", {"Main", "Lights"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<FailingPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "    [ error ]: The package archive could not be written.")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
  EXPECT_FALSE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "---------- Failed ----------"), 1);
  EXPECT_EQ(lines.back(), "0 warning(s), 1 error(s)");
  EXPECT_EQ(compiler.GetOutcome(), 2);
  EXPECT_FALSE(fs::exists(dir.file("Lobby.qvz.hash")));
}

TEST_F(CompileDriverTest, ObjectsWhoseKindHasNoCompileFailTheirPageByName) {
  auto doc = Project("QLT-5000", {"Main", "Lights"});
  AddObjects(doc->FindPageByName("Lights"), 17, -1, 1);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  const auto error = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("    [ error ]: [Lights]:[Lights]:The compile step 'conversion of ", 0) == 0 &&
           l.find(" objects (type 17)' is not built yet; the project cannot be compiled.") != std::string::npos;
  });
  EXPECT_NE(error, lines.end()) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
  // The panel has key navigation: the slider's page had no default focus.
  EXPECT_EQ(lines.back(), "1 warning(s), 1 error(s)") << Joined(lines);
}

TEST_F(CompileDriverTest, TouchableObjectsAreNumberedDownToZeroInListOrder) {
  auto doc = Project("QLT-5000", {"Main"});
  CPrjItem* page = doc->FindPageByName("Main");
  AddObjects(page, 20, 1, 2);
  AddObjects(page, 2, 1, 1);
  AddObjects(page, 25, 1, 1);
  AddObjects(page, 17, 1, 1);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  std::unique_ptr<CPanelProjectConversion> project = std::make_unique<CPanelProjectConversion>();
  CPanelPageConversion conv(project.get());
  EXPECT_EQ(compiler.AssignTouchIndexes(&conv, page), 1);
  std::vector<int> indexes;
  CObList* list = page->GetDrawObjList();
  for (POSITION pos = list->GetHeadPosition(); pos;) indexes.push_back(static_cast<CDrawObj*>(list->GetNext(pos))->m_nTouchIndex);
  EXPECT_EQ(indexes, (std::vector<int>{3, 2, 0, 1, 0}));
}

TEST_F(CompileDriverTest, AGenericCompileWithoutStandInsEndsInItsPackage) {
  auto doc = Project("QV-3500", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1);
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_FALSE(Has(lines, "---------- Failed ----------"));
  EXPECT_EQ(compiler.GetErrorCount(), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("Lobby.qvz")));
}

TEST_F(CompileDriverTest, APlaceholderIsLeftOutWithAWarningAndTheCompileGoesOn) {
  auto doc = Project("QV-3500", {"Main"});
  doc->FindPageByName("Main")->GetObjectList()->AddTail(
      new CUnknown(CRect(10, 10, 60, 50), CUnknown::kClassId, "Sound", nullptr));
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1);
  const auto lines = Lines(log);
  // The desk panel lists its kinds, and the placeholder is none of them:
  // the page leaves it out with the warning of kinds the project does not
  // support.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("    [ warning ]: The project does not support Unknown object.", 0) == 0;
  })) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_EQ(compiler.GetWarningCount(), 1);
  // Once the compile is over, what the objects report goes nowhere.
  doc->ReportCompileWarning("[Main]:late", 0);
  EXPECT_EQ(Lines(log).size(), lines.size());
}

// The demo project, saved for the GRN panel of the device database,
// compiles into its data file and S-record image; the image read back
// (every count, address and checksum checked) holds the data file's bytes.
TEST_F(CompileDriverTest, TheDemoCompilesForTheGrnPanelAndItsImageHoldsTheDataFile) {
  {
    auto demo = Project(qv::demo::kDemoPanelType, {}, "Demo.qvp");
    qv::demo::BuildDemoProject(*demo);
    ASSERT_TRUE(demo->OnSaveDocument(CString(dir.file("Demo.qvp").c_str())));
  }
  CPrjDoc* source = qv::document::OpenProjectFile(CString(dir.file("Demo.qvp").c_str()));
  ASSERT_NE(source, nullptr);
  const CString target(dir.file("Grn.qvp").c_str());
  ASSERT_EQ(source->SaveAsPanel(source->GetPathName(), target, qv::demo::kDemoPanelType, "GRN-500"), 1);
  if (CPrjDoc* copy = qv::document::FindOpenProject(target)) copy->OnCloseDocument();
  source->OnCloseDocument();
  ASSERT_EQ(pnlSetCurrentPanelType("GRN-500"), PNL_OK);
  CPrjDoc* grn = qv::document::OpenProjectFile(target);
  ASSERT_NE(grn, nullptr);
  CCompileLogWindow log;
  CProjectCompiler compiler(*grn, &log);
  compiler.SetGrnConversionFactory([] {
    auto conv = std::make_unique<CGRNProjectConversion>();
    conv->SetKeepBinary(1);
    return conv;
  });
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "    [ output ]: " + dir.file("Grn.hex"))) << Joined(lines);
  std::ifstream binIn(dir.file("Grn.bin"), std::ios::binary);
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(binIn)), std::istreambuf_iterator<char>());
  ASSERT_GT(data.size(), 200u);
  // The data file: the file header, then the directory whose length field
  // holds the file's length.
  EXPECT_EQ(std::string(data.begin() + 4, data.begin() + 12), "NORVANE ");
  EXPECT_EQ((std::uint32_t{data[80]} << 24) | (std::uint32_t{data[81]} << 16) | (std::uint32_t{data[82]} << 8) | data[83],
            data.size());
  std::ifstream hexIn(dir.file("Grn.hex"), std::ios::binary);
  std::stringstream hex;
  hex << hexIn.rdbuf();
  std::vector<std::uint8_t> image;
  std::string line;
  bool first = true;
  const std::string text = hex.str();
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    line = text.substr(at, end - at);
    at = end + 2;
    if (first) {
      EXPECT_EQ(line, "S20CDEADBE000000CF00000009E8");
      first = false;
      continue;
    }
    ASSERT_EQ(line.substr(0, 2), "S3") << line;
    std::vector<unsigned> bytes;
    for (size_t i = 2; i + 1 < line.size(); i += 2) bytes.push_back(std::stoul(line.substr(i, 2), nullptr, 16));
    ASSERT_EQ(bytes[0], bytes.size() - 1) << line;
    unsigned sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    ASSERT_EQ((~sum) & 0xFFu, bytes.back()) << line;
    const std::uint32_t address = (bytes[1] << 24) | (bytes[2] << 16) | (bytes[3] << 8) | bytes[4];
    ASSERT_EQ(address, image.size()) << line;
    for (size_t i = 5; i + 1 < bytes.size(); ++i) image.push_back(static_cast<std::uint8_t>(bytes[i]));
  }
  EXPECT_EQ(image, data);
  grn->OnCloseDocument();
}

// A GRN data file larger than the panel's memory fails the compile with
// the memory warnings.
TEST_F(CompileDriverTest, AGrnImageLargerThanThePanelsMemoryFailsTheCompile) {
  auto doc = Project("GRN-SMALL", {"Main", "Lights"}, "Big.qvp");
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "    [ warning ]: This project is too large for the memory that is shipped with this touchpanel."))
      << Joined(lines);
  EXPECT_NE(Joined(lines).find("    [ warning ]: size of the project ("), std::string::npos) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
}

// The XML form (panel type 6): one application file packed with the info
// page into the project's archive.
TEST_F(CompileDriverTest, AGrnXmlProjectCompilesIntoItsArchive) {
  auto doc = Project("GRN-700", {"Main", "*Popup"}, "Screens.qvp");
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(dir.file("Screens.qvz"), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"swf/Environment.xml", "~.LocalInfo.qvpage"}));
  std::vector<std::uint8_t> xml;
  ASSERT_TRUE(qv::zip::ReadEntry(dir.file("Screens.qvz"), "swf/Environment.xml", xml));
  const std::string text(xml.begin(), xml.end());
  EXPECT_NE(text.find("<Page Pagename='Popup' SlotNumber='0' LayoutID='0' SubPage='Yes' >"), std::string::npos)
      << text;
  EXPECT_NE(text.find("<Page Pagename='Main' SlotNumber='1' LayoutID='0' FirstPage='Y' Returnable='Y' >"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.substr(text.size() - 14), "</application>");
}

TEST_F(CompileDriverTest, FirstPageRulesStopTheCompile) {
  {
    auto doc = Project("QLT-5000", {"Main", "Lights"});
    doc->FindPageByName("Main")->GetPageData()->m_bCompile = 0;
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"    [ error ]: The first page must be compiled.",
                                                    "---------- Failed ----------", "", "0 warning(s), 1 error(s)"}));
  }
  {
    auto doc = Project("QLT-5000", {"Main"});
    doc->SetFirstPage("Nowhere");
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    EXPECT_TRUE(Has(Lines(log), "    [ error ]: A page in the project must be marked as first.")) << Joined(Lines(log));
  }
}

TEST_F(CompileDriverTest, PageNamesThatAreNoPlainFileNamesFailTheirPage) {
  struct Case {
    const char* name;
    std::string error;
  } cases[] = {
      {"a/b", "    [ error ]: [a/b]: A page name cannot contain any of the following characters: / \\ | = ; : * ? \" < >"},
      {"x:y", "    [ error ]: [x:y]: A page name cannot contain any of the following characters: / \\ | = ; : * ? \" < >"},
      {"lpt2", "    [ error ]: lpt2 is reserved device name."},
      {"Con.page", "    [ error ]: Con.page is reserved device name."},
      {"..", "    [ error ]: .. is reserved device name."},
  };
  // A name that would leave the output folder fails on panel code 1 too.
  for (const char* panel : {"QLT-5000", "TPS-100"}) {
    for (const Case& c : cases) {
      if (std::string(panel) == "TPS-100" && c.error.find("reserved") != std::string::npos && c.name[0] != '.')
        continue;  // a device name is a warning there (below)
      SCOPED_TRACE(std::string(panel) + " " + c.name);
      auto doc = Project(panel, {"Main", c.name});
      CCompileLogWindow log;
      CProjectCompiler compiler(*doc, &log);
      compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
      EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
      const auto lines = Lines(log);
      EXPECT_TRUE(Has(lines, c.error)) << Joined(lines);
      EXPECT_TRUE(Has(lines, std::string(c.name) + " - [compile Fail]") || Has(lines, "---------- Failed ----------"))
          << Joined(lines);
      EXPECT_FALSE(Has(lines, "---------- Successful ----------")) << Joined(lines);
    }
  }
}

// The oldest panels (panel code 1) take a device name as a page name with
// a warning, and the page compiles.
TEST_F(CompileDriverTest, ADeviceNameIsAWarningOnTheOldestPanels) {
  // The package where the family says its compile writes it.
  class WritesItsOutput : public CPanelProjectConversion {
   protected:
    int PackageOutput() override {
      std::ofstream(qv::NativePath(CString(GetCompiledOutput().c_str()))) << "package";
      return 1;
    }
  };
  for (const char* name : {"lpt2", "Con.page", "(None)"}) {
    SCOPED_TRACE(name);
    auto doc = Project("TPS-100", {"Main", name});
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesItsOutput>(); });
    const int result = compiler.RunCompile(FALSE, FALSE);
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines, "    [ warning ]: " + std::string(name) + " is reserved device name.")) << Joined(lines);
    EXPECT_FALSE(Has(lines, "[ error ]")) << Joined(lines);
    EXPECT_EQ(result, 1) << Joined(lines);
  }
}

// The common page settings give the background colour as the panel shows
// it: an 18-bit panel keeps six bits of each channel.
TEST_F(CompileDriverTest, ThePageBackgroundColourIsAdjustedToThePanel) {
  for (const char* panel : {"HMDX-4X", "QV-3500"}) {
    SCOPED_TRACE(panel);
    auto doc = Project(panel, {"Main"});
    CPrjItem* page = doc->FindPageByName("Main");
    page->GetPageData()->m_crBack = RGB(0x13, 0x57, 0x9B);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    CPanelProjectConversion project;
    CPanelPageConversion conv(&project);
    ASSERT_EQ(compiler.SetCommonPageProperties(&conv, page), 1);
    const COLORREF shown = pnlGetBitsPerPixel(nullptr) == 18 ? RGB(0x10, 0x54, 0x98) : RGB(0x13, 0x57, 0x9B);
    EXPECT_EQ(conv.GetBackgroundColor(), shown);
  }
}

// A GRN page takes its returnable flag, layout index and incoming data
// and, in a battery-saving project, the battery-saving values of its keys:
// the page's own keys, or the project's where the page uses them or a key
// says so; a key flag of -1 from an old project becomes 0.
TEST_F(CompileDriverTest, AGrnPageTakesItsValuesAndTheBatterySavingOfItsKeys) {
  auto doc = Project("GRN-700", {"Main", "*Popup"});
  ASSERT_TRUE(doc->IsBatterySavingSupported());
  CPrjItem* main = doc->FindPageByName("Main");
  CPageData* pd = main->GetPageData();
  pd->m_bReturnable = 0;
  pd->m_nLayoutIndex = 3;
  pd->m_nIncomingData = 7;
  const int keys = pnlGetHardKeysForPage("");
  ASSERT_GE(keys, 3);
  CPrjData* data = doc->GetPrjData();
  ASSERT_GE(static_cast<int>(data->m_hardKeys.size()), keys);
  pd->m_bUseProjectKeys = 0;
  pd->m_nHardKeyCount = keys;
  pd->ResetHardKeys();
  ASSERT_GE(static_cast<int>(pd->m_hardKeys.size()), keys);
  for (int i = 0; i < keys; ++i) {
    HARDKEYS& own = *pd->m_hardKeys[static_cast<size_t>(i)];
    own.m_nKeyInt2 = 10 + i, own.m_nKeyInt3 = 20 + i, own.m_nWakeUp = 30 + i, own.m_nKeyInt5 = 40 + i;
    HARDKEYS& project = *data->m_hardKeys[static_cast<size_t>(i)];
    project.m_nKeyInt2 = 50 + i, project.m_nKeyInt3 = 60 + i, project.m_nWakeUp = 70 + i, project.m_nKeyInt5 = 80 + i;
  }
  pd->m_hardKeys[0]->m_nKeyInt0 = -1;  // old projects: the page's own key
  pd->m_hardKeys[1]->m_nKeyInt0 = 1;   // the project's key
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  CGRNProjectConversion project;
  CGRNPageConversion conv(&project);
  ASSERT_TRUE(compiler.SetPanelPageProperties(&conv, main));
  compiler.SetGrnPageValues(&conv, main);
  EXPECT_EQ(conv.GetPageReturable(), 0);
  EXPECT_EQ(conv.GetLayoutIndex(), 3);
  EXPECT_EQ(conv.GetInComingData(), 7);
  EXPECT_EQ(conv.IsSupportBatterySaving(), 1);
  EXPECT_EQ(pd->m_hardKeys[0]->m_nKeyInt0, 0);
  for (int i = 0; i < keys; ++i) {
    int v[4];
    conv.GetBettarySavingHardkeys(i, v[0], v[1], v[2], v[3]);
    const int base = i == 1 ? 50 : 10;
    EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{base + i, base + 10 + i, base + 20 + i, base + 30 + i}))
        << "key " << i;
  }
  // The page that uses the project's keys takes all of them.
  pd->m_bUseProjectKeys = 1;
  CGRNPageConversion shared(&project);
  ASSERT_TRUE(compiler.SetPanelPageProperties(&shared, main));
  compiler.SetGrnPageValues(&shared, main);
  int v[4];
  shared.GetBettarySavingHardkeys(0, v[0], v[1], v[2], v[3]);
  EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{50, 60, 70, 80}));
  // A subpage has no battery saving.
  CGRNPageConversion popup(&project);
  ASSERT_TRUE(compiler.SetPanelPageProperties(&popup, doc->FindPageByName("Popup")));
  compiler.SetGrnPageValues(&popup, doc->FindPageByName("Popup"));
  EXPECT_EQ(popup.IsSupportBatterySaving(), 0);
  popup.GetBettarySavingHardkeys(0, v[0], v[1], v[2], v[3]);
  EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{0, 0, 0, 0}));
}

// The GRN family's project options: the battery-saving flag and the
// remote wake operation of the project, the controller's IP table, a free
// analog join for a list without one (kept by the list), and in a
// battery-saving project the light, battery, RF and list-key settings with
// the battery values of the project's keys; two list keys that are one key
// stop the compile.
TEST_F(CompileDriverTest, TheGrnProjectOptionsComeFromTheProject) {
  auto doc = Project("GRN-700", {"Main", "Lights"});
  ASSERT_TRUE(doc->IsBatterySavingSupported());
  CPrjData* data = doc->GetPrjData();
  data->m_nRemoteWake = 2;
  data->m_strHostName = "controller";
  const int settings[14] = {1, 30, 11, 40, 12, 1, 410, 370, 1, 5, 1, 3, 4, 5};
  std::copy(std::begin(settings), std::end(settings), data->m_handheld);
  for (size_t j = 0; j < data->m_hardKeys.size(); ++j) {
    HARDKEYS& key = *data->m_hardKeys[j];
    key.m_nKeyInt2 = 1, key.m_nKeyInt3 = 2, key.m_nWakeUp = 3 + static_cast<int>(j), key.m_nKeyInt5 = 7;
  }
  auto* list = new CVerticalScrollList(CRect(10, 10, 110, 100), TRUE);
  list->m_nListAnalogJoin = 0;
  doc->FindPageByName("Lights")->GetObjectList()->AddTail(list);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  {
    CGRNProjectConversion project;
    project.SetPanelType(pnlGetPanelType(""));
    project.InitialHardKeys(pnlGetMaxHardKeys());
    ASSERT_TRUE(compiler.SetGrnProjectOptions(&project, 4));
    EXPECT_EQ(project.IsSupportBatterySaving(), 1);
    EXPECT_EQ(project.GetRemoteWakeOperation(), 2);
    EXPECT_STREQ(project.GetHostName(), "controller");
    EXPECT_NE(list->m_nListAnalogJoin, 0);  // kept by the list
    EXPECT_EQ(project.GetTotalListObjs(), 1);
    EXPECT_EQ(project.GetOverrideLightAndTimeout(), 1);
    EXPECT_EQ(project.GetScreenLight(), 30);
    EXPECT_EQ(project.GetScreenTimeout(), 11);
    EXPECT_EQ(project.GetKeypadLight(), 40);
    EXPECT_EQ(project.GetKeypadTimeout(), 12);
    EXPECT_EQ(project.GetOverrideBatterySetting(), 1);
    EXPECT_EQ(project.GetBatteryWarningLevel(), 410);
    EXPECT_EQ(project.GetBatteryCriticalLevel(), 370);
    EXPECT_EQ(project.GetOverrideRFSetting(), 1);
    EXPECT_EQ(project.GetRFPowerSetting(), 5);
    EXPECT_EQ(project.IsOverrideScrollSettings(), 1);
    EXPECT_EQ(project.GetPageUpKey(), 3);
    EXPECT_EQ(project.GetPageDownKey(), 4);
    EXPECT_EQ(project.GetPageSelectKey(), 5);
    ASSERT_FALSE(project.HardKeyTable().empty());
    for (size_t j = 0; j < project.HardKeyTable().size(); ++j) {
      EXPECT_EQ(project.HardKeyTable()[j].wakeUp, 1) << j;
      EXPECT_EQ(project.HardKeyTable()[j].batteryOptionB, 3 + static_cast<int>(j)) << j;
      EXPECT_EQ(project.HardKeyTable()[j].batteryOptionA, 7) << j;
    }
  }
  // Page up and page select on one key: the compile error, and the compile
  // stops; without the override no check is made.
  data->m_handheld[13] = 3;
  {
    CGRNProjectConversion project;
    EXPECT_FALSE(compiler.SetGrnProjectOptions(&project, 4));
    EXPECT_TRUE(Has(Lines(log), "    [ error ]: The project has duplicate Hard Button List control setting"))
        << Joined(Lines(log));
  }
  data->m_handheld[10] = 0;
  {
    CGRNProjectConversion project;
    EXPECT_TRUE(compiler.SetGrnProjectOptions(&project, 4));
  }
  data->m_handheld[10] = 1;
  CCompileLogWindow whole;
  CProjectCompiler again(*doc, &whole);
  EXPECT_EQ(again.RunCompile(FALSE, FALSE), 0);
  EXPECT_TRUE(Has(Lines(whole), "    [ error ]: The project has duplicate Hard Button List control setting"))
      << Joined(Lines(whole));
}

// Panels that pre-render their objects' looks: the size line adds the
// image buffers the looks need (mode 2) or shows those alone (mode 3); the
// project-size line follows it.
TEST_F(CompileDriverTest, TheSizeLineCarriesThePreRenderedLooks) {
  for (const char* panel : {"PRE2-DESK", "PRE3-DESK"}) {
    SCOPED_TRACE(panel);
    auto doc = Project(panel, {"Main", "Lights"});
    auto* button = new CPanelPushButton(CRect(10, 10, 110, 50), TRUE);
    button->SetMainJoin(1);
    doc->FindPageByName("Main")->GetObjectList()->AddTail(button);
    const long buffers = static_cast<long>(doc->EstimatePreRenderMemory());
    ASSERT_GT(buffers, 0);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
    ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const long size = pnlIsNeedPreRender("") == 3 ? buffers : 2000 + buffers;
    const auto lines = Lines(log);
    const auto at = std::find(lines.begin(), lines.end(),
                              "    [ size ]: " + std::string(CProjectCompiler::GroupDigits(size).GetString()) + " bytes");
    ASSERT_NE(at, lines.end()) << Joined(lines);
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), "    [ project size ]: 0 Kb");
  }
}

TEST_F(CompileDriverTest, DisplayListOverThePanelsLimitFailsWithTheThreeWarnings) {
  // SMALL-DESK: the desk panel with a display list of 3000 bytes.
  {
    // Three pages fit.
    auto small = Project("SMALL-DESK", {"Page 0", "Page 1", "Page 2"}, "Small.qvp");
    CCompileLogWindow log;
    CProjectCompiler compiler(*small, &log);
    compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    EXPECT_EQ(compiler.GetCompiledSize(), 3000);
    EXPECT_TRUE(Has(Lines(log), "    [ size ]: 3,000 bytes")) << Joined(Lines(log));
  }
  std::vector<std::string> pages;
  for (int i = 0; i < 40; ++i) pages.push_back("Page " + std::to_string(i));
  auto doc = Project("SMALL-DESK", pages);
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  ASSERT_EQ(compiler.GetCompiledSize(), 40000) << Joined(lines);
  EXPECT_TRUE(Has(lines, "    [ warning ]: This project is too large for the memory that is shipped with this touchpanel."))
      << Joined(lines);
  EXPECT_TRUE(Has(lines, "    [ warning ]:  If you have installed extra memory, your project may fit. Please compare "
                         "the compiled "));
  EXPECT_TRUE(Has(lines, "    [ warning ]: size of the project (" + std::to_string(compiler.GetCompiledSize()) +
                             ") with the total memory in your touchpanel."));
  EXPECT_TRUE(Has(lines, "---------- Failed ----------"));
  EXPECT_FALSE(Has(lines, "---------- Successful ----------"));
  EXPECT_EQ(lines.back(), "3 warning(s), 0 error(s)");
}

// A host that knows the templates folder.
class TemplateHost : public qv::compile::ICompileHost {
 public:
  explicit TemplateHost(std::string folder) : m_folder(std::move(folder)) {}
  CString GetTemplatesFolder() const override { return CString(m_folder.c_str()); }

 private:
  std::string m_folder;
};

TEST_F(CompileDriverTest, PanelsWithAPageTemplateCompileTheTemplatePagesTheProjectLacks) {
  fs::create_directories(dir.file("templates"));
  {
    auto tpl = Project("TPL-DESK", {"Header", "Footer", "Other"}, "templates/Desk.qvt");
    ASSERT_TRUE(tpl->OnSaveDocument(tpl->GetPathName()));
  }
  auto doc = Project("TPL-DESK", {"Main", "footer", "Extra"});
  doc->FindPageByName("Extra")->GetPageData()->m_bCompile = 0;
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  TemplateHost host(dir.file("templates"));
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  // Only the template's Header (the project has a footer page of its own)
  // is compiled, without a page line; the walk notes the excluded page.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Header"}));
  const auto lines = Lines(log);
  EXPECT_FALSE(Has(lines, "Header")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "Extra - [ not compiled ]")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);

  // A template that is not there leaves the ordinary page loop.
  TemplateHost nowhere(dir.file("none"));
  CCompileLogWindow log2;
  CancelAfter progress2(1 << 30);
  CProjectCompiler plain(*doc, &log2, &progress2, &nowhere);
  plain.SetGenericConversionFactory([] { return std::make_unique<WritesPackage>(); });
  EXPECT_EQ(plain.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log2));
  EXPECT_EQ(progress2.pages, (std::vector<std::string>{"Main", "footer"}));
}

// The GRN family compiles the project's own pages in the template route,
// each with the device database's built-in subpage references: at the
// database's place (not sized to their subpage), bound to the page they
// name (the project's own before the template's), and never left on the
// project's pages, also when the compile fails on the way.
class GrnTemplateTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    fs::create_directories(dir.file("templates"));
    auto tpl = Project("GRN-TPL", {"Home", "*Status", "*Lights", "*Clock"}, "templates/Grn.qvt");
    ASSERT_TRUE(tpl->OnSaveDocument(tpl->GetPathName()));
  }
  // Each page's objects (kind and rectangle) as text.
  static std::vector<std::string> PageObjects(CPrjDoc& doc) {
    std::vector<std::string> out;
    CPrjDocIterator it(&doc);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
      std::string line = std::string(page->GetPageName().GetString()) + ":";
      CObList* list = page->GetDrawObjList();
      for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* obj = static_cast<CDrawObj*>(list->GetNext(pos));
        const CRect& r = obj->GetPosition();
        line += " " + std::to_string(obj->GetClassID()) + "@" + std::to_string(r.left) + "," + std::to_string(r.top) +
                "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
      }
      out.push_back(line);
    }
    return out;
  }
  static std::function<std::unique_ptr<CGRNProjectConversion>()> KeepBinary() {
    return [] {
      auto conv = std::make_unique<CGRNProjectConversion>();
      conv->SetKeepBinary(1);
      return conv;
    };
  }
  static size_t Count(const std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& what) {
    size_t n = 0;
    for (auto at = data.begin(); (at = std::search(at, data.end(), what.begin(), what.end())) != data.end(); ++at) ++n;
    return n;
  }
  // The 20-byte subpage record's first 18 bytes: offsets, the rectangle
  // (right and bottom inclusive) and the join.
  static std::vector<std::uint8_t> Record(int left, int top, int right, int bottom, int join) {
    std::vector<std::uint8_t> out;
    for (int v : {0, left, 0, top, 0, right - 1, 0, bottom - 1, join}) {
      out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
      out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    return out;
  }
};

TEST_F(GrnTemplateTest, TheProjectsPagesCompileWithTheBuiltInReferences) {
  auto doc = Project("GRN-TPL", {"Main", "Lights", "*Lights2", "Extra"}, "Grn.qvp");
  doc->FindPageByName("Extra")->GetPageData()->m_bCompile = 0;
  const auto before = PageObjects(*doc);
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  TemplateHost host(dir.file("templates"));
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  compiler.SetGrnConversionFactory(KeepBinary());
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  // The subpage first, the template pages the project lacks (not its own
  // "Lights"), then the first page once and the other pages; the excluded
  // page is noted.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Lights2", "Status", "Clock", "Main", "Lights"}));
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "Main")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "Lights") || Has(lines, "Lights ")) << Joined(lines);
  EXPECT_EQ(Joined(lines).find("Status"), std::string::npos) << Joined(lines);
  EXPECT_TRUE(Has(lines, "Extra - [ not compiled ]")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  // Both project pages hold the two references at the database's places
  // with their joins; the entry of another kind adds none.
  const auto data = qvtest::ReadFileBytes(dir.file("Grn.bin"));
  EXPECT_EQ(Count(data, Record(20, 10, 120, 60, 7)), 2u);
  EXPECT_EQ(Count(data, Record(0, 0, 50, 50, 9)), 2u);
  EXPECT_EQ(Count(data, Record(0, 0, 10, 10, 0)), 0u);
  // No reference stays on a page.
  EXPECT_EQ(PageObjects(*doc), before);
}

TEST_F(GrnTemplateTest, AReferenceToNoPageFailsTheCompileAndLeavesNoReferenceBehind) {
  auto doc = Project("GRN-TPL-GONE", {"Main", "Lights"}, "Grn.qvp");
  AddObjects(doc->FindPageByName("Main"), 3, 0, 2);
  const auto before = PageObjects(*doc);
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  TemplateHost host(dir.file("templates"));
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  compiler.SetGrnConversionFactory(KeepBinary());
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  EXPECT_NE(Joined(lines).find("[Main]:[Subpage]: Subpage reference can not find subpage source, 'Gone'."),
            std::string::npos)
      << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
  // The walk stopped at the failed first page.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Status", "Main"}));
  EXPECT_EQ(PageObjects(*doc), before);
  EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);
}

TEST_F(CompileDriverTest, TheCommandLineCompileWritesTheLogBesideTheProject) {
  auto doc = Project("QV-3500", {"Main", "Lights"});
  CCompileLogWindow log;
  EXPECT_EQ(qv::compile::CompileFromCommandLine(*doc, log, nullptr), 1);
  EXPECT_TRUE(Has(Lines(log), "---------- Successful ----------")) << Joined(Lines(log));
  const auto bytes = qvtest::ReadFileBytes(dir.file("Lobby.log"));
  std::string expected;
  for (const auto& l : Lines(log)) expected += l + "\r\n";
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
  EXPECT_FALSE(expected.empty());
}


TEST_F(CompileDriverTest, TheLogFileIsWrittenAsUtf8) {
  CCompileLogWindow log;
  log.AddLine("Compiling page \xDC" "bersicht", TRUE);  // the code page's U with diaeresis
  log.AddLine("done", TRUE);
  ASSERT_TRUE(log.SaveLog(dir.file("Lobby.qvp").c_str()));
  const auto bytes = qvtest::ReadFileBytes(dir.file("Lobby.log"));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Compiling page \xC3\x9C" "bersicht\r\ndone\r\n");
}

// ---- the compile log --------------------------------------------------------------

TEST_F(CompileDriverTest, MessagesWarningsAndErrorsBecomeLogLines) {
  auto doc = Project("QLT-5000", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.Send(qv::kCompileMessage, 0, "[Font Data]");
  compiler.Send(qv::kCompileMessage, 0, " more");
  for (int i = 0; i < 9; ++i) compiler.Send(qv::kCompileMessage, 0, ".");
  compiler.Send(qv::kCompileMessage, 0, "-done");
  compiler.SetPendingContext("Main");
  compiler.Send(qv::kCompileWarning, 15, "odd character");
  compiler.Send(qv::kCompileWarning, 0, "kept [ WARNING ]: as is");
  compiler.Send(qv::kCompileError, 0, "broken");
  compiler.Send(qv::kCompileError, 0, "x [ ERROR ]: y");
  compiler.Send(qv::kCompileClose, 0, nullptr);
  // The ticks show " |", " /" and " -" in turn; the next line wipes the
  // last frame.
  EXPECT_EQ(Lines(log), (std::vector<std::string>{"[Font Data] more  ", "-done",
                                                  "    [ warning ]: odd character", "kept [ WARNING ]: as is",
                                                  "    [ error ]: broken", "x [ ERROR ]: y"}));
  EXPECT_EQ(compiler.GetWarningCount(), 2);
  EXPECT_EQ(compiler.GetInternationalWarningCount(), 1);
  EXPECT_EQ(compiler.GetErrorCount(), 2);
  EXPECT_TRUE(compiler.GetPendingContext().IsEmpty());
}

TEST_F(CompileDriverTest, WithoutALogNothingIsCounted) {
  auto doc = Project("QLT-5000", {"Main"});
  CProjectCompiler compiler(*doc, nullptr);
  compiler.Send(qv::kCompileWarning, 0, "w");
  compiler.Send(qv::kCompileError, 0, "e");
  EXPECT_EQ(compiler.GetWarningCount(), 0);
  EXPECT_EQ(compiler.GetErrorCount(), 0);
}

TEST(CompileLogWindow, SpinnerFramesReplaceEachOtherAndLeaveWithANewLine) {
  CCompileLogWindow log;
  log.AddLine("Page", TRUE);
  log.SetSpinnerShown(TRUE);
  log.AddLine(" |", FALSE);
  log.AddLine(" /", FALSE);
  EXPECT_EQ(log.GetLines().back(), "Page /");
  log.AddLine("next", TRUE);
  EXPECT_EQ(log.GetLines()[0], "Page ");
  EXPECT_EQ(log.GetLines()[1], "next");
  EXPECT_EQ(CCompileLogWindow::LogPathOf("/p/Lobby.qvp"), "/p/Lobby.log");
}

// ---- small rules ----------------------------------------------------------------------

TEST(CompileRules, GroupedDigits) {
  struct {
    long value;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {123123, "123,123"}, {1234567, "1,234,567"}, {-1000, "-1,000"}};
  for (const auto& c : cases) EXPECT_EQ(CProjectCompiler::GroupDigits(c.value), c.text) << c.value;
}

TEST(CompileRules, TextEncoders) {
  EXPECT_EQ(CProjectCompiler::EncodeSpaces("My Lobby"), "My_20Lobby");
  EXPECT_EQ(CProjectCompiler::EncodeSpaces("Lobby"), "Lobby");
  EXPECT_EQ(CProjectCompiler::EscapeXmlText("A&B's <c>"), "A&amp;B&apos;s <c>");
}

TEST(CompileRules, ProjectHtmlNames) {
  EXPECT_EQ(CProjectCompiler::MakeProjectHtmlName("", "Lobby"), "Lobby.html");
  EXPECT_EQ(CProjectCompiler::MakeProjectHtmlName(".HTML", "Lobby"), "Lobby.html");
  EXPECT_EQ(CProjectCompiler::MakeProjectHtmlName("Start.htm", "Lobby"), "Start.html");
  EXPECT_EQ(CProjectCompiler::MakeProjectHtmlName("Start.page", "Lobby"), "Start.page");
}

TEST(CompileRules, ReservedPageNames) {
  for (const char* name : {"None", "(return)", "CON", "clock$", "COM1", "LPT2", "LPT9", "aux.txt", "(Page Flip to First Page)"})
    EXPECT_EQ(CProjectCompiler::CheckReservedName(name), 0) << name;
  for (const char* name : {"COM10", "Console", "LPT", "Main", "CON_"})
    EXPECT_EQ(CProjectCompiler::CheckReservedName(name), 1) << name;
}

TEST(CompileRules, RunAsArguments) {
  EXPECT_EQ(CProjectCompiler::MakeRunAsArguments("/p/a.qvx", "10.0.0.5", 31, 41794, FALSE),
            "\"/p/a.qvx\" -- host=10.0.0.5 ipid=0X1f port=41794 enableSSL=false");
  EXPECT_EQ(CProjectCompiler::MakeRunAsArguments("/p/a.qvx", "host", 3, 41796, TRUE),
            "\"/p/a.qvx\" -- host=host ipid=0X3 port=41796 enableSSL=true");
  EXPECT_EQ(CProjectCompiler::MakeRunAsArguments("/p/a.qvx", "host", 0, 41794, FALSE), "\"/p/a.qvx\"");
  EXPECT_EQ(CProjectCompiler::MakeRunAsArguments("/p/a.qvx", "", 5, 41794, FALSE), "\"/p/a.qvx\"");
}

TEST_F(CompileDriverTest, OutputPathsByTarget) {
  struct Case {
    const char* panel;
    const char* file;
    const char* output;
  } cases[] = {
      {"QLT-5000", "Lobby.qvp", "Lobby.qvz"},
      {"VELKOR", "Lobby.qvp", "Lobby.qvx"},
      {"ZLT-1000C", "Lobby.qvp", "Lobby.hex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    auto doc = Project(c.panel, {"Main"}, c.file);
    CProjectCompiler compiler(*doc, nullptr);
    CPathName path(doc->GetProjectFilePath());
    EXPECT_EQ(compiler.BuildCompileOutputPath(path), 1);
    EXPECT_EQ(std::string(path.GetPath()), dir.file(c.output));
  }
}

TEST_F(CompileDriverTest, ProjectDefaultsOfTheControllerAreWarnedAbout) {
  auto doc = Project("VELKOR", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  CPrjData* data = doc->GetPrjData();
  struct {
    BYTE address0;
    BYTE id;
    int dhcp;
    const char* warning;
  } cases[] = {
      {0, 0, 0, "The IP Id and IP Address are empty, unable to use default IP information from the project."},
      {0, 3, 0, "The IP address is empty, unable to use default IP information from the project."},
      {10, 0, 0, "The IP Id is empty, unable to use default IP information from the project."},
      {10, 3, 0, nullptr},
      {0, 0, 1, nullptr},
  };
  for (const auto& c : cases) {
    log.ClearLog();
    data->m_address[0] = c.address0;
    data->m_nIPID = c.id;
    data->m_bDHCP = c.dhcp;
    compiler.ResolveIPTableEntry(nullptr, nullptr, nullptr);
    if (c.warning)
      EXPECT_EQ(Lines(log), (std::vector<std::string>{"    [ warning ]: [" + dir.file("Lobby.qvp") + "]:" + c.warning}));
    else
      EXPECT_TRUE(Lines(log).empty());
  }
}

TEST_F(CompileDriverTest, PageAddressesComeFromTheProjectWhenThePageHasNone) {
  auto doc = Project("VELKOR", {"Main"});
  CPrjData* data = doc->GetPrjData();
  data->m_address[0] = 192;
  data->m_address[1] = 168;
  data->m_address[2] = 1;
  data->m_address[3] = 7;
  data->m_nIPID = 0x21;
  CPrjItem* page = doc->FindPageByName("Main");
  CProjectCompiler compiler(*doc, nullptr);
  char address[32];
  BYTE id = 0;
  compiler.ResolveIPTableEntry(page, address, &id);
  EXPECT_STREQ(address, "192.168.1.7");
  EXPECT_EQ(id, 0x21);
  page->GetPageData()->m_bDHCP = 1;
  page->GetPageData()->m_nIPID = 5;
  compiler.ResolveIPTableEntry(page, address, &id);
  EXPECT_STREQ(address, "0.0.0.0");
  EXPECT_EQ(id, 5);
}

}  // namespace

// ---- Run As --------------------------------------------------------------------------

namespace {

class RunAsTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    if (const char* path = std::getenv("PATH")) m_path = path;
    fs::create_directories(dir.file("bin"));
    ::setenv("PATH", dir.file("bin").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", m_path.c_str(), 1);
    CompileDriverTest::TearDown();
  }
  // A runtime program that appends its arguments, one line per start.
  void InstallRuntime() {
    const std::string program = dir.file("bin/Velkor");
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> '" << dir.file("runs.txt")
                           << "'\necho >> '" << dir.file("runs.txt") << "'\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  std::vector<std::string> Runs(size_t expected) {
    std::vector<std::string> lines;
    for (int wait = 0; wait < 500; ++wait) {
      lines.clear();
      std::ifstream in(dir.file("runs.txt"));
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      if (lines.size() >= expected) break;
      usleep(20000);
    }
    return lines;
  }

 private:
  std::string m_path;
};

}  // namespace

TEST_F(RunAsTest, WithoutTheRuntimeProgramRunAsSaysSoAndStartsNothing) {
  auto doc = Project("VELKOR", {"Main"});
  CProjectCompiler compiler(*doc, nullptr);
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 0);
  EXPECT_EQ(message, "The runtime program Velkor is not installed: it was not found beside this program or on the PATH.");
}

TEST_F(RunAsTest, StopsARunningRuntimeThenStartsItOnTheDisplayListWithTheConnection) {
  InstallRuntime();
  auto doc = Project("VELKOR", {"Main"});
  CPrjData* data = doc->GetPrjData();
  data->m_nIPID = 0x1F;
  data->m_nPort = 41794;
  data->m_strGatewayHostName = "10.0.0.5";
  data->m_strTargetMode = "Executable - PC";
  // The output exists and the project is saved: nothing is compiled.
  std::ofstream(dir.file("Lobby.qvz")) << "x";
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 1);
  EXPECT_TRUE(log.GetLines().empty());
  const auto runs = Runs(2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], "[stopVelkor]");
  EXPECT_EQ(runs[1], "[" + dir.file("Lobby.qvz") + "][--][host=10.0.0.5][ipid=0X1f][port=41794][enableSSL=false]");
}

#ifdef VELKOR_PROGRAM
// Run As with the runtime program as it ships: the project is compiled
// into its package, "stopVelkor" ends quietly, and the second line is
// taken, the package opened from the user's cache, until the runtime
// needs its window (no display here: the status says how far it came).
TEST_F(RunAsTest, TheRuntimeProgramTakesBothLinesAndOpensThePackage) {
  const std::string program = dir.file("bin/Velkor");
  const std::string runs = dir.file("runs.txt");
  std::ofstream(program) << "#!/bin/sh\n/usr/bin/env -u DISPLAY -u WAYLAND_DISPLAY XDG_CACHE_HOME='" << dir.file("cache")
                         << "' XDG_RUNTIME_DIR='" << dir.file("run") << "' '" << VELKOR_PROGRAM << "' \"$@\" 2>> '"
                         << dir.file("errors.txt") << "'\necho \"$1 $?\" >> '" << runs << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  auto doc = Project("VELKOR", {"Main", "Lights"});
  CPrjData* data = doc->GetPrjData();
  data->m_nIPID = 0x1F;
  data->m_nPort = 41794;
  data->m_strGatewayHostName = "127.0.0.1";
  data->m_strTargetMode = "Executable - PC";
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 1);
  EXPECT_TRUE(fs::exists(dir.file("Lobby.qvz"))) << Joined(Lines(log));
  const auto lines = Runs(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "stopVelkor 0");
  EXPECT_EQ(lines[1], dir.file("Lobby.qvz") + " 1");
  std::ifstream in(dir.file("errors.txt"));
  std::stringstream errors;
  errors << in.rdbuf();
  EXPECT_EQ(errors.str(),
            "Velkor: no display is available (DISPLAY is not set); the runtime shows its project in a window and "
            "needs a graphical session.\n");
  // The package was opened: its project sits in the user's cache.
  bool unpacked = false;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(dir.file("cache"), ec))
    unpacked = unpacked || e.path().filename() == "VAzar.qvx";
  EXPECT_TRUE(unpacked);
}

// The whole road: the runtime demo (the room panel) compiled for the PC runtime, and its
// package shown by the runtime program (on a virtual display) until it is
// stopped, without a complaint.
TEST_F(RunAsTest, TheRuntimeDemoCompilesAndTheRuntimeShowsItsPackage) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  auto doc = Project("VELKOR", {});
  qv::demo::BuildRoomControlDemo(*doc);
  CCompileLogWindow log;
  ASSERT_EQ(qv::compile::CompileFromCommandLine(*doc, log, nullptr), 1) << Joined(Lines(log));
  // The demo a user is shown compiles clean: nothing left out, nothing to fix.
  EXPECT_EQ(Lines(log).back(), "0 warning(s), 0 error(s)") << Joined(Lines(log));
  ASSERT_TRUE(fs::exists(dir.file("Lobby.qvz")));
  const std::string command = "/usr/bin/env PATH=/usr/bin:/bin XDG_CACHE_HOME='" + dir.file("cache") + "' XDG_RUNTIME_DIR='" + dir.file("run") +
                              "' xvfb-run -a timeout 4 '" + VELKOR_PROGRAM + "' '" + dir.file("Lobby.qvz") +
                              "' 2> '" + dir.file("errors.txt") + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 124);  // still showing the project when stopped
  std::ifstream in(dir.file("errors.txt"));
  std::stringstream errors;
  errors << in.rdbuf();
  EXPECT_EQ(errors.str(), "");
}
#endif

TEST(RunAsDialog, IpIdsPortsAndTheAddressHistory) {
  using qv::compile::CRunAsVelkor;
  const auto entries = CRunAsVelkor::IpIdEntries();
  ASSERT_EQ(entries.size(), 252u);
  EXPECT_EQ(entries.front(), "03");
  EXPECT_EQ(entries.back(), "FE");
  CRunAsVelkor dialog;
  EXPECT_EQ(dialog.InitialIpIdSelection(), 0);
  dialog.m_nIPID = 0x1F;
  EXPECT_EQ(dialog.InitialIpIdSelection(), 0x1C);
  dialog.OnIpIdSelected(-1);
  EXPECT_EQ(dialog.m_nIPID, 0x1F);
  dialog.OnIpIdSelected(2);
  EXPECT_EQ(dialog.m_nIPID, 5);
  dialog.m_nPort = 1234;
  dialog.OnSecureClicked(1);
  EXPECT_EQ(dialog.m_nPort, 41796);
  dialog.OnSecureClicked(0);
  EXPECT_EQ(dialog.m_nPort, 41794);
  dialog.m_history.Add("panel.local");
  dialog.m_history.Add("Lobby");
  dialog.m_strAddress = "PANEL";
  EXPECT_EQ(dialog.AddressEntries(), (std::vector<CString>{"Lobby", "panel.local"}));
  EXPECT_EQ(dialog.InitialAddressSelection(), 1);
  // An address that differs from an entry in letter case only is new.
  dialog.OnOK();
  EXPECT_EQ(dialog.m_history.GetSize(), 3);
  dialog.OnOK();
  EXPECT_EQ(dialog.m_history.GetSize(), 3);
}

TEST_F(CompileDriverTest, TheArchiveOnlyCompileTakesPartForCompilerTypes5And11Only) {
  auto other = Project("QV-3500", {"Main"}, "Other.qvp");
  CProjectCompiler quiet(*other, nullptr);
  quiet.RunSaveAsCompile(CString(dir.file("a.qvz").c_str()), CString(dir.file("a.qvz").c_str()));
  EXPECT_EQ(quiet.GetCurrentProjectConversion(), nullptr);
  fs::create_directories(dir.file("Lobby.zkge"));
  std::ofstream(dir.file("Lobby.zkge/x.ced")) << "x";
  auto doc = Project("QLT-5000", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  // A project without Kelvo Graphics pages has no quiet background compile.
  compiler.RunQuietBackup();
  EXPECT_TRUE(log.GetLines().empty());
  EXPECT_EQ(compiler.RemoveCompanionFolder(), 1);
  EXPECT_FALSE(fs::exists(dir.file("Lobby.zkge")));
  EXPECT_EQ(compiler.RemoveCompanionFolder(), 1);
}

TEST_F(CompileDriverTest, ARuntimePanelProjectCompilesIntoItsPackage) {
  auto doc = Project("VELKOR", {"Main", "*Popup", "Lights"});
  CPrjData* data = doc->GetPrjData();
  data->m_strTargetMode = "Executable - PC";
  data->m_bSimulationMode = 1;
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  {
    // Without stand-ins: the converter as it ships.
    CCompileLogWindow plainLog;
    CProjectCompiler plain(*doc, &plainLog);
    EXPECT_EQ(plain.RunCompile(FALSE, FALSE), 1);
    EXPECT_TRUE(Has(Lines(plainLog), "---------- Successful ----------")) << Joined(Lines(plainLog));
  }
  CProjectCompiler compiler(*doc, &log, &progress);
  compiler.SetRuntimeConversionFactory([] { return std::make_unique<CVelkorProjectConversion>(); });
  const int result = compiler.RunCompile(FALSE, FALSE);
  const auto lines = Lines(log);
  EXPECT_EQ(result, 1) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  // The runtime panel's package is packed into the project's ".qvz"; the
  // log names the package's display list (panel type 8 compiles as
  // "Executable - PC" without simulation), which stays beside it, and the
  // stamp names the package folder.
  EXPECT_TRUE(Has(lines, "    [ output ]: " + dir.file("Lobby.xexe/Lobby.qvx"))) << Joined(lines);
  EXPECT_TRUE(fs::exists(dir.file("Lobby.xexe/Lobby.qvx"))) << Joined(lines);
  EXPECT_TRUE(fs::exists(dir.file("Lobby.qvz"))) << Joined(lines);
  EXPECT_TRUE(fs::exists(dir.file("Lobby.xexe.hash")));
  // The project's size: the memory estimate of a project without
  // Flash-container pages is 0.
  EXPECT_TRUE(Has(lines, "    [ project size ]: 0 Kb")) << Joined(lines);
  // Subpages first; the family adds its sound page at the end.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Popup", "Main", "Lights", "_QUORVEL_Sound_Manager_QUORVEL_"}));
}

// A project read back from its file has its objects' pictures bound to its
// image resources again, as they were before it was saved.
TEST_F(CompileDriverTest, AReopenedProjectsImagesAreBoundToItsResources) {
  {
    auto made = Project(qv::demo::kDemoPanelType, {}, "Pictures.qvp");
    qv::demo::BuildDemoProject(*made);
    ASSERT_TRUE(made->OnSaveDocument(CString(dir.file("Pictures.qvp").c_str())));
  }
  ASSERT_EQ(pnlSetCurrentPanelType(qv::demo::kDemoPanelType), PNL_OK);
  CPrjDoc* doc = qv::document::OpenProjectFile(CString(dir.file("Pictures.qvp").c_str()));
  ASSERT_NE(doc, nullptr);
  CPrjItem* media = doc->FindPageByName("Media");
  ASSERT_NE(media, nullptr);
  int images = 0;
  CObList* list = media->GetDrawObjList();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list->GetNext(pos));
    if (object->GetClassID() != 19) continue;
    ++images;
    CDrawObjPropState* state = object->GetInactivePropState(0);
    ASSERT_NE(state, nullptr);
    CResContainer* container = state->GetImageContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->GetResourceName().IsEmpty());
    EXPECT_NE(container->GetResourceItem(), nullptr) << container->GetResourceName().GetString();
  }
  EXPECT_GT(images, 0);
  doc->OnCloseDocument();
}

// The demo project compiled for the phones of the XML page family, in the
// current and in the 1.0.8 format: the archive holds the application file,
// (current format) a file per page and subpage and the resource file, and
// the pictures; every XML file parses and names only pictures of the
// archive (read by an independent zip reader). The main page is given a
// tiled background picture and the project a controller host name, which
// the phone opens as its default launch URL.
class XmlPageDemo : public CompileDriverTest {
 protected:
  // Compiles the demo, saved as a copy for the panel; the archive's path.
  std::string CompileDemo(const char* panel) {
    {
      auto made = Project(qv::demo::kDemoPanelType, {}, "Made.qvp");
      qv::demo::BuildDemoProject(*made);
      EXPECT_TRUE(made->OnSaveDocument(CString(dir.file("Made.qvp").c_str())));
      EXPECT_EQ(made->SaveAsPanel(made->GetPathName(), CString(dir.file("Demo.qvp").c_str()), qv::demo::kDemoPanelType,
                                  panel),
                1);
      if (CPrjDoc* copy = qv::document::FindOpenProject(CString(dir.file("Demo.qvp").c_str()))) copy->OnCloseDocument();
    }
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    CPrjDoc* doc = qv::document::OpenProjectFile(CString(dir.file("Demo.qvp").c_str()));
    if (!doc) {
      ADD_FAILURE() << "the demo copy does not open";
      return {};
    }
    CPrjItem* main = doc->FindPageByName("Main");
    EXPECT_NE(main, nullptr);
    if (!main) return {};
    // A tiled background picture of the main page.
    auto backdrop = std::make_unique<CResourceItem>(doc, CResourceItem::kImage, CString("Backdrop Tile.bmp"), FALSE);
    backdrop->SetData(qv::demo::MakeDemoBitmap(10, 8, 2));
    backdrop->m_nFormat = 6;
    doc->AddItem(std::move(backdrop));
    CResContainer& back = main->GetPageData()->GetResContainer();
    back.SetResourceName("Backdrop Tile.bmp");
    EXPECT_EQ(main->ConvertBackgroundForPanel(doc, CString(), CString()), 1);
    back.m_nGraphicsMode = 1;
    pageSize = main->GetPageSize();
    doc->GetPrjData()->m_strHostName = "http://ctrl.local/?a=1&b=2";

    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    EXPECT_EQ(result, 1) << Joined(Lines(log));
    EXPECT_FALSE(Has(Lines(log), "---------- Failed ----------")) << Joined(Lines(log));
    doc->OnCloseDocument();
    const std::string folder = dir.file("Demo.FENNIK_PHONE");
    EXPECT_TRUE(fs::exists(folder + "/Demo_Manifest.xml"));
    manifest = folder + "/Demo_Manifest.xml";
    return folder + "/Demo.zip";
  }

  // Reads the archive with Python's zip reader and XML parser: every
  // picture a page names must be known to the resources and, unless the
  // panel has it built in, be an entry of the archive. Prints the counts,
  // the main page's background picture and its size.
  static std::string Check(const std::string& archive) {
    const std::string script =
        "import sys, struct, zipfile, xml.dom.minidom as m\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "names = set(z.namelist())\n"
        "app = m.parseString(z.read('Demo.xml'))\n"
        "root = app.documentElement\n"
        "def kids(e, tag): return [c for c in e.childNodes if c.nodeType == c.ELEMENT_NODE and c.tagName == tag]\n"
        "def text(e): return ''.join(c.data for c in e.childNodes if c.nodeType == c.TEXT_NODE)\n"
        "res = {}\n"
        "pages = []\n"
        "if root.getAttribute('Version') == '1.0.8':\n"
        "    for r in kids(root, 'Resource'):\n"
        "        for e in kids(r, 'Image'):\n"
        "            p = kids(e, 'Path')\n"
        "            res[e.getAttribute('Id')] = (e.getAttribute('Native'), text(p[0]) if p else None)\n"
        "    for c in kids(root, 'Control'): pages.append((c.getAttribute('Name'), c))\n"
        "else:\n"
        "    rd = m.parseString(z.read('Demo_Resource.xml'))\n"
        "    for e in rd.getElementsByTagName('Image'):\n"
        "        res[e.getAttribute('Id')] = (e.getAttribute('Native'), e.getAttribute('Path') or None)\n"
        "    for n in sorted(names):\n"
        "        if n.endswith('.xml') and n not in ('Demo.xml', 'Demo_Resource.xml'):\n"
        "            d = m.parseString(z.read(n))\n"
        "            pages.append((kids(d.documentElement, 'Control')[0].getAttribute('Name'), d.documentElement))\n"
        "refs = 0\n"
        "for name, page in pages:\n"
        "    for i in page.getElementsByTagName('Image'):\n"
        "        refs += 1\n"
        "        r = res.get(i.getAttribute('Id'))\n"
        "        if r is None: print('unknown image', i.getAttribute('Id'), 'in', name)\n"
        "        elif r[0] == 'False' and r[1] not in names: print('missing', r[1], 'of', name)\n"
        "    if name == 'Main':\n"
        "        for v in page.getElementsByTagName('VisualStyle'):\n"
        "            for i in kids(v, 'Image'):\n"
        "                path = res[i.getAttribute('Id')][1]\n"
        "                w, h = struct.unpack('<ii', z.read(path)[18:26])\n"
        "                print('background', path, w, abs(h), i.getAttribute('FillMode'))\n"
        "            break\n"
        "for u in app.getElementsByTagName('DefaultLaunchUrl'): print('launch', text(u))\n"
        "print('pages', len(pages), 'images', refs)\n";
    return Python(script, archive);
  }

  static std::string Python(const std::string& script, const std::string& archive) {
    const std::string path = archive + ".check.py";
    std::ofstream(path) << script;
    std::string out;
    if (FILE* p = popen(("python3 '" + path + "' '" + archive + "' 2>&1").c_str(), "r")) {
      char buf[512];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    return out;
  }

  CSize pageSize;
  std::string manifest;
};

TEST_F(XmlPageDemo, TheDemoCompilesForTheXmlPagePhone) {
  const std::string archive = CompileDemo("FENNIK-PHONE");
  ASSERT_TRUE(fs::exists(archive));
  const std::string out = Check(archive);
  EXPECT_EQ(out.find("missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("unknown"), std::string::npos) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
  EXPECT_EQ(out.find("pages 0"), std::string::npos) << out;
  EXPECT_EQ(out.find("images 0"), std::string::npos) << out;
  // The background is tiled to the page and the phone fills with it.
  char background[128];
  std::snprintf(background, sizeof background, "background Backdrop_20Tile.bmp %d %d 3\n", pageSize.cx, pageSize.cy);
  EXPECT_NE(out.find(background), std::string::npos) << out;
  EXPECT_NE(out.find("launch http://ctrl.local/?a=1&b=2\n"), std::string::npos) << out;
  // The launch URL needs the panel's display-list version.
  std::ifstream in(manifest);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("ObjectDisplayList='2'"), std::string::npos) << text.str();
}

TEST_F(XmlPageDemo, TheDemoCompilesForTheXmlPagePhoneOfThe108Format) {
  const std::string archive = CompileDemo("FENNIK-PHONE-108");
  ASSERT_TRUE(fs::exists(archive));
  const std::string out = Check(archive);
  EXPECT_EQ(out.find("missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("unknown"), std::string::npos) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
  EXPECT_EQ(out.find("pages 0"), std::string::npos) << out;
  EXPECT_EQ(out.find("images 0"), std::string::npos) << out;
  // A tiled background gets the tile's own name in this format.
  char background[128];
  std::snprintf(background, sizeof background, "background Backdrop_20Tile_tile.bmp %d %d \n", pageSize.cx,
                pageSize.cy);
  EXPECT_NE(out.find(background), std::string::npos) << out;
}

// ---- what the compile tells the program around it ------------------------------------

namespace {

class RecordingHost : public qv::compile::ICompileHost {
 public:
  BOOL IsConfigToolMode() const override { return configTool; }
  BOOL IsCommandLineAction() const override { return commandLine; }
  void ShowFirmwareNotice(const CString& section, const CString& message) override {
    notices.push_back(std::string(section) + "|" + std::string(message));
  }
  void UploadProject(CPrjDoc&) override { ++uploads; }
  void NotifyConfigTool(int index, int group) override { notified.emplace_back(index, group); }

  BOOL configTool = FALSE;
  BOOL commandLine = FALSE;
  std::vector<std::string> notices;
  int uploads = 0;
  std::vector<std::pair<int, int>> notified;
};

// A generic conversion that reports an international-character warning.
class WarnsInternational : public WritesPackage {
 public:
  int Convert() override {
    SendCompileMessage(qv::kCompileWarning, 15, "[Main]:A text holds international characters.");
    return WritesPackage::Convert();
  }
};

}  // namespace

TEST_F(CompileDriverTest, ASuccessfulCompileShowsItsNoticesAndOffersTheUpload) {
  auto doc = Project("QV-3500", {"Main"});
  CCompileLogWindow log;
  RecordingHost host;
  CProjectCompiler compiler(*doc, &log, nullptr, &host);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WarnsInternational>(); });
  EXPECT_EQ(compiler.RunCompile(TRUE, FALSE), 1) << Joined(Lines(log));
  EXPECT_EQ(compiler.GetInternationalWarningCount(), 1);
  EXPECT_EQ(host.notices, (std::vector<std::string>{
                              "INTERNATIONAL_CHAR|To correctly display international characters, touch panel firmware "
                              "version 1.09.02.00 or later is required; otherwise it may crash at run time."}));
  EXPECT_EQ(host.uploads, 1);
  EXPECT_EQ(Lines(log).back(), "1 warning(s), 0 error(s)");

  // Hidden notices, no upload after compiles, a command-line action: none.
  const CString ini = GetQuorvelApp().GetIniFilePath();
  qv::WriteProfileNumber(ini, "INTERNATIONAL_CHAR", "HideDialog", 1);
  qv::WriteProfileNumber(ini, "Properties", "ShowUploadAfterCompile", 0);
  RecordingHost quiet;
  CProjectCompiler again(*doc, &log, nullptr, &quiet);
  again.SetGenericConversionFactory([] { return std::make_unique<WarnsInternational>(); });
  EXPECT_EQ(again.RunCompile(TRUE, FALSE), 1);
  EXPECT_TRUE(quiet.notices.empty());
  EXPECT_EQ(quiet.uploads, 0);
}

TEST_F(CompileDriverTest, AFailedCompileOffersNoUploadAndShowsNoNotice) {
  auto doc = Project("QV-3500", {"Main"});
  CCompileLogWindow log;
  RecordingHost host;
  CProjectCompiler compiler(*doc, &log, nullptr, &host);
  compiler.SetGenericConversionFactory([] { return std::make_unique<FailingPackage>(); });
  EXPECT_EQ(compiler.RunCompile(TRUE, FALSE), 0);
  EXPECT_EQ(host.uploads, 0);
  EXPECT_TRUE(host.notices.empty());
}

TEST_F(CompileDriverTest, TheConfigurationToolReceivesNumberedLinesGroupedByContext) {
  auto doc = Project("QV-3500", {"Main"});
  CCompileLogWindow log;
  RecordingHost host;
  host.configTool = TRUE;
  CProjectCompiler compiler(*doc, &log, nullptr, &host);
  compiler.AddCompileOutputLine("start", 0, "", TRUE);
  compiler.AddCompileOutputLine("Main", 0, "Main", TRUE);
  compiler.AddCompileOutputLine("more of Main", 0, "Main", TRUE);
  compiler.AddCompileOutputLine("Lights", 0, "Lights", TRUE);
  compiler.AddCompileOutputLine("end", 0, "", TRUE);
  EXPECT_EQ(host.notified, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 0}}));
  ASSERT_EQ(compiler.GetCompilerMessages().size(), 5u);
  EXPECT_EQ(compiler.GetCompilerMessages()[1].context, "Main");
  EXPECT_EQ(compiler.GetCompilerMessages()[3].text, "Lights");
}

TEST_F(CompileDriverTest, ASimulationCompileRunsAsTheRuntimePanelAndGivesThePanelBack) {
  // ODN (panel code 3, compiler type 5, no logic) simulates on the runtime
  // panel; the output kind stays "Executable - PC" afterwards, the panel
  // types come back, whether the compile succeeds or fails.
  for (bool standIn : {true, false}) {
    SCOPED_TRACE(standIn);
    auto doc = Project("ODN", {"Main"});
    CPrjData* data = doc->GetPrjData();
    data->m_bSimulationMode = 1;
    data->m_strTargetMode = "Browser";
    const CString target = data->m_strPanelType;
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    if (standIn)
      compiler.SetRuntimeConversionFactory([] { return std::make_unique<CVelkorProjectConversion>(); });
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    EXPECT_EQ(Lines(log).front(), "---------- Compiling for VELKOR: [" + dir.file("Lobby.qvp") + "] ----------");
    EXPECT_EQ(doc->GetPanelType(), "ODN");
    EXPECT_EQ(data->m_strPanelType, target);
    EXPECT_EQ(data->m_strTargetMode, "Executable - PC");
    char current[80] = {0};
    pnlGetCurrentPanelType(current, sizeof current);
    EXPECT_STREQ(current, "ODN");
  }
}

TEST_F(CompileDriverTest, ACompileThatWroteNoOutputIsNotSuccessful) {
  // A conversion that answers success without writing its package: the
  // compile says so instead of succeeding.
  auto doc = Project("QLT-5000", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  compiler.SetGenericConversionFactory([] { return std::make_unique<WritesNoPackage>(); });
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "    [ error ]: The compile wrote no output: " + dir.file("Lobby.qvz") + " is missing."))
      << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Failed ----------"));
  EXPECT_FALSE(Has(lines, "---------- Successful ----------"));
}

// The check asks the family what its compile writes: the GRN archive of
// package mode (its data file goes into the archive), nothing for a Flash
// project without rich controls, the package folder of a runtime panel
// whose type number is not 8, the package of a panel-code-1 panel.
TEST_F(CompileDriverTest, GoodCompilesOfEveryFamilyPassTheOutputCheck) {
  struct Case {
    const char* panel;
    const char* file;
    std::string output;  // what the compile leaves, "" for nothing
  };
  const Case cases[] = {
      {"GRN-PKG", "Pack.qvp", "Pack.qvz"},
      {"FLASH-PHONE", "Rich.qvp", ""},
      {"RTP-1000", "rtp.qvp", "rtp.xweb/rtp.qvx"},
      {"TPS-100", "Single.qvp", "Single.qvz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    auto doc = Project(c.panel, {"Main"}, c.file);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
    EXPECT_EQ(Joined(lines).find("wrote no output"), std::string::npos) << Joined(lines);
    if (!c.output.empty()) {
      EXPECT_TRUE(fs::is_regular_file(dir.file(c.output))) << c.output;
    }
  }
  EXPECT_FALSE(fs::exists(dir.file("Rich.Pelix")));
}

TEST_F(CompileDriverTest, AWallPanelProjectCompilesThroughTheOlderFormatConverter) {
  // The wall panel (panel code 4): its pages go through the older-format
  // converter, whose files the package takes.
  auto doc = Project("QLT-5000", {"Main", "Lights"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(dir.file("Lobby.qvz"), entries)) << Joined(lines);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  // The panel's large fonts put every file but the root ones into "common";
  // its system bar and page-group indicator come with the project.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"common/Lights.qvopage", "common/Main.qvopage",
                                             "common/PageGroupIndicator.qvopage", "common/System Bar.qvopage",
                                             "common/~.Project.qvodata", "~.Manifest.dat"}));
}

// ---- the keypad and remote families ---------------------------------------------

TEST_F(CompileDriverTest, KeypadAndRemoteFamiliesCompileAProjectOfTheirPageSize) {
  struct Case {
    const char* panel;
    const char* output;
    bool sRecords;
  } cases[] = {{"OPLU", "Keys.hex", true}, {"ZDLX-2", "Keys.Browser.bin", false}, {"ZLT-1000C", "Keys.hex", false},
                {"RMT-500", "Keys.hex", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    auto doc = Project(c.panel, {"Main", "Second"}, "Keys.qvp");
    const bool keypad = std::string(c.panel) == "OPLU" || std::string(c.panel) == "ZDLX-2";
    // The keypads compile a border of the page too.
    if (keypad) doc->FindPageByName("Main")->GetDrawObjList()->AddTail(new CBorder(CRect(0, 20, 90, 40), TRUE));
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const std::string path = dir.file(c.output);
    ASSERT_TRUE(fs::exists(path)) << Joined(Lines(log));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::string(c.panel) == "RMT-500") {
      ASSERT_GE(bytes.size(), 64u);
      EXPECT_EQ(bytes.substr(12, 4), "_CCF");
      EXPECT_EQ(bytes.size() % 4, 0u);
      EXPECT_NE(bytes.find(std::string("\x04Main")), std::string::npos);
      EXPECT_NE(bytes.find(std::string("\x06Second")), std::string::npos);
    } else if (std::string(c.panel) == "ZLT-1000C") {
      EXPECT_EQ(bytes.substr(0, 12), std::string("\x0BRC,ZLT-1000"));
      // Two pages, the main record, sixteen hard keys and the device record.
      EXPECT_NE(bytes.find(std::string("\x04Main")), std::string::npos);
      EXPECT_NE(bytes.find(std::string("\x06Second")), std::string::npos);
      EXPECT_NE(bytes.find(std::string("\x04MAIN")), std::string::npos);
    } else if (c.sRecords) {
      EXPECT_EQ(bytes.substr(0, 2), "S3");
      EXPECT_EQ(bytes.substr(bytes.size() - 16), "S70500000000FA\r\n");
      EXPECT_FALSE(fs::exists(dir.file("Keys.bin")));
    } else {
      ASSERT_GE(bytes.size(), 8u);
      EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\xFF'));
      EXPECT_EQ(bytes[4], 8);  // the panel information comes first
      // The page "Main" holds its background's and the border's records:
      // its drawing section starts at offset 8 of the page data.
      bool found = false;
      for (std::size_t at = 0; at + 10 <= bytes.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
        const std::size_t total = (byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
        if (total == 0xFFFFFFFFu || total == 0) break;
        const std::size_t n = byte(at + 9);
        if (byte(at + 4) == 1 && bytes.substr(at + 10, n) == "Main") {
          const std::size_t data = at + ((10 + n + 3) & ~std::size_t{3});
          EXPECT_EQ((byte(data) << 8) | byte(data + 1), 8u);
          EXPECT_GE(byte(data + 11), 2u);
          found = true;
        }
        at += total;
      }
      EXPECT_TRUE(found);
    }
    fs::remove(path);
  }
}

TEST_F(CompileDriverTest, HandheldRemoteProjectsWriteTheRemoteDataFile) {
  auto doc = Project("ZDL-500", {"Main"}, "Hand.qvp");
  CPrjData* data = doc->GetPrjData();
  data->m_pRemote = std::make_unique<CRemoteData>();
  data->m_pRemote->header[5] = 1;
  data->m_nFavouritesGroup = 19;
  {
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
    const std::string path = dir.file("Hand.Hex");
    ASSERT_TRUE(fs::exists(path)) << Joined(Lines(log));
    EXPECT_EQ(fs::file_size(path), 21u + 86u + 356352u);
    EXPECT_TRUE(Has(Lines(log), "    [ output ]: " + path)) << Joined(Lines(log));
    EXPECT_TRUE(Has(Lines(log), "    [size]: 356,459 bytes")) << Joined(Lines(log));
    fs::remove(path);
  }
  // A record the remote cannot hold fails without a file.
  data->m_pRemote->devices[0].pageCount = 9;
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
  EXPECT_FALSE(fs::exists(dir.file("Hand.Hex")));
  EXPECT_TRUE(Has(Lines(log), "    [ error ]: Group 1 has 9 pages; a group of the remote holds at most 4.")) << Joined(Lines(log));
}

// ---- built-in project ---------------------------------------------------------

namespace {

// A host that knows the device database's folder.
class DatabaseHost : public qv::compile::ICompileHost {
 public:
  explicit DatabaseHost(std::string folder) : m_folder(std::move(folder)) {}
  CString GetDatabaseFolder() const override { return CString(m_folder.c_str()); }

 private:
  std::string m_folder;
};

}  // namespace

class BuiltInProjectTest : public CompileDriverTest {
 protected:
  // The panel's built-in project: a template with the pages, in an archive
  // encrypted with the password, in the database's template folder.
  void MakeBuiltInArchive(const std::vector<std::string>& pages, const char* password) {
    fs::create_directories(dir.file("made"));
    {
      auto tpl = Project("BIP-DESK", pages, "made/Desk.qvt");
      ASSERT_TRUE(tpl->OnSaveDocument(tpl->GetPathName()));
    }
    std::ifstream in(dir.file("made/Desk.qvt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::create_directories(dir.file("db/Templates/Quorvel"));
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(dir.file("db/Templates/Quorvel/Desk.zip")));
    ASSERT_TRUE(w.AddEncryptedBytes("Desk.QVT", bytes.data(), bytes.size(), 0, password, 7));
    ASSERT_TRUE(w.AddEncryptedBytes("notes.txt", "built in", 8, 0, password, 8));
    ASSERT_TRUE(w.Close());
    fs::remove_all(dir.file("made"));
  }
  static std::vector<std::string> PackageEntries(const std::string& archive) {
    std::vector<qv::zip::Entry> entries;
    qv::zip::ListEntries(archive, entries);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(BuiltInProjectTest, TheBuiltInTemplateAndTheProjectCompileIntoOnePackage) {
  MakeBuiltInArchive({"Header", "Status"}, qv::compile::kDefaultBuiltInPassword);
  auto doc = Project("BIP-DESK", {"Main", "Lights"});
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  DatabaseHost host(dir.file("db"));
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  ASSERT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  const auto lines = Lines(log);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_EQ(compiler.GetOutcome(), 1);
  EXPECT_EQ(compiler.GetErrorCount(), 0);
  EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);
  // The template's pages first, then every page of the project.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Header", "Status", "Main", "Lights"}));
  const auto entries = PackageEntries(dir.file("Lobby.qvz"));
  for (const char* page : {"Header.qvpage", "Status.qvpage", "Main.qvpage", "Lights.qvpage", "FirstPage.qvinfo"})
    EXPECT_EQ(std::count(entries.begin(), entries.end(), page), 1) << page << "\n" << Joined(entries);
  // Nothing decrypted from the archive stays on disk: the template, the
  // other extracted file and the temporary folder are gone. The password
  // appears nowhere in the log.
  EXPECT_FALSE(fs::exists(dir.file("db/Templates/Quorvel/BuiltInTemp/Desk.QVT")));
  EXPECT_FALSE(fs::exists(dir.file("db/Templates/Quorvel/BuiltInTemp/notes.txt")));
  EXPECT_FALSE(fs::exists(dir.file("db/Templates/Quorvel/BuiltInTemp")));
  EXPECT_EQ(Joined(lines).find(qv::compile::kDefaultBuiltInPassword), std::string::npos);
  EXPECT_EQ(qv::document::FindOpenProject(CString(dir.file("db/Templates/Quorvel/BuiltInTemp/Desk.QVT").c_str())),
            nullptr);
}

TEST_F(BuiltInProjectTest, AMissingArchiveOrAWrongPasswordFailsTheCompile) {
  auto doc = Project("BIP-DESK", {"Main"});
  DatabaseHost host(dir.file("db"));
  {
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log, nullptr, &host);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines, std::string("    [ error ]: ") + qv::compile::kBuiltInProjectMissing)) << Joined(lines);
    EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
    EXPECT_EQ(compiler.GetOutcome(), 2);
  }
  // The archive's password is a setting: an archive sealed with another
  // one cannot be read until the setting names it.
  MakeBuiltInArchive({"Header"}, "111otherpass22");
  {
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log, nullptr, &host);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 0);
    const auto lines = Lines(log);
    EXPECT_TRUE(Has(lines, "    [ error ]: The built-in project could not be extracted. The entry Desk.QVT cannot be "
                           "decrypted: the archive password does not match."))
        << Joined(lines);
    EXPECT_TRUE(Has(lines, "---------- Failed ----------")) << Joined(lines);
    EXPECT_EQ(Joined(lines).find("111otherpass22"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("Lobby.qvz")));
  }
  ASSERT_TRUE(qv::WriteProfileText(GetQuorvelApp().GetIniFilePath(), qv::compile::kBuiltInPasswordSection,
                                   qv::compile::kBuiltInPasswordKey, "111otherpass22"));
  {
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log, nullptr, &host);
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  }
}

TEST_F(BuiltInProjectTest, HoldingCtrlLeavesTheBuiltInProjectOut) {
  // No archive exists: with Ctrl the panel is treated as one without a
  // built-in project, so the project compiles on its own.
  auto doc = Project("BIP-DESK", {"Main", "Lights"});
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  DatabaseHost inner(dir.file("db"));
  qv::compile::CKeyedCompileHost host(&inner, qv::compile::CompileKeys{TRUE, FALSE});
  CProjectCompiler compiler(*doc, &log, &progress, &host);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Main", "Lights"}));
  // The right Ctrl key is a Ctrl key too.
  qv::compile::CKeyedCompileHost right(&inner, qv::compile::CompileKeys{FALSE, TRUE});
  EXPECT_TRUE(right.IsControlKeyDown());
  EXPECT_TRUE(right.IsRightControlKeyDown());
  EXPECT_EQ(right.GetDatabaseFolder(), CString(dir.file("db").c_str()));
}

// ---- GRN built-in mode ----------------------------------------------------------------

namespace {

// A host with a built-in images folder.
class ImagesHost : public qv::compile::ICompileHost {
 public:
  explicit ImagesHost(std::string folder) : m_folder(std::move(folder)) {}
  CString GetBuiltInImagesFolder() const override { return CString(m_folder.c_str()); }

 private:
  std::string m_folder;
};

std::uint32_t Be32(const std::vector<std::uint8_t>& d, size_t at) {
  return (std::uint32_t{d.at(at)} << 24) | (std::uint32_t{d.at(at + 1)} << 16) | (std::uint32_t{d.at(at + 2)} << 8) |
         d.at(at + 3);
}
unsigned Be16(const std::vector<std::uint8_t>& d, size_t at) { return (unsigned{d.at(at)} << 8) | d.at(at + 1); }

// One entry of the data file's directory, with the record it points at.
struct DirEntry {
  std::uint32_t offset, size;
  unsigned kind = 0;
  std::uint32_t index = 0;
};
// The directory of a GRN data file that begins with its 56-byte file
// header; every entry of nonzero size points at a record whose header
// carries the entry's own number as its file index.
std::vector<DirEntry> Directory(const std::vector<std::uint8_t>& d) {
  std::vector<DirEntry> out;
  const size_t dir = 56;
  EXPECT_EQ(Be16(d, dir + 4), 12u) << "the directory record";
  EXPECT_EQ(Be32(d, dir + 24), d.size()) << "the file's length";
  const std::uint32_t n = Be32(d, dir + 28);
  for (std::uint32_t i = 0; i < n; ++i) {
    DirEntry e{Be32(d, dir + 32 + 8 * i), Be32(d, dir + 36 + 8 * i)};
    if (e.size && i > 0) {
      e.kind = Be16(d, dir + e.offset + 4);
      e.index = Be32(d, dir + e.offset + 16);
      EXPECT_EQ(Be32(d, dir + e.offset), e.size) << "entry " << i;
    }
    out.push_back(e);
  }
  return out;
}

}  // namespace

class GrnBuiltInTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    fs::create_directories(dir.file("images/Icons"));
    for (const char* name : {"Battery.bmp", "Signal.bmp"}) {
      const std::vector<BYTE> bmp = qv::demo::MakeDemoBitmap(16, 16, 3);
      std::ofstream(dir.file(std::string("images/Icons/") + name), std::ios::binary)
          .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    }
    previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.GetString());
      return IDOK;
    });
    SetQuietMode(0);
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(previous);
    CompileDriverTest::TearDown();
  }
  // Compiles the project of GRN-500 with the keys held; the data file.
  std::vector<std::uint8_t> CompileGrn(CPrjDoc& doc, qv::compile::CompileKeys keys, int expected = 1) {
    CCompileLogWindow log;
    CancelAfter progress(1 << 30);
    ImagesHost images(dir.file("images"));
    qv::compile::CKeyedCompileHost host(&images, keys);
    CProjectCompiler compiler(doc, &log, &progress, &host);
    compiler.SetGrnConversionFactory([] {
      auto conv = std::make_unique<CGRNProjectConversion>();
      conv->SetKeepBinary(1);
      return conv;
    });
    EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), expected) << Joined(Lines(log));
    EXPECT_EQ(compiler.GetCurrentProjectConversion(), nullptr);
    pages = progress.pages;
    lines = Lines(log);
    std::ifstream in(dir.file("Lobby.bin"), std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  qv::ui::MessageBoxPresenter previous;
  std::vector<std::string> boxes;
  std::vector<std::string> pages;
  std::vector<std::string> lines;
};

// Right Ctrl: the data file holds the panel's built-in pictures and fonts
// in the built-in directory (16 fixed or empty entries, the pictures by
// their number, the font by its id) and no page.
TEST_F(GrnBuiltInTest, RightCtrlCompilesTheBuiltInPicturesAndFontsInPlaceOfThePages) {
  auto doc = Project("GRN-500", {"Main", "Lights"});
  const auto data = CompileGrn(*doc, {FALSE, TRUE});
  EXPECT_TRUE(pages.empty()) << "no page is converted";
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  ASSERT_GT(data.size(), 200u);
  const auto entries = Directory(data);
  ASSERT_EQ(entries.size(), 19u);
  for (size_t i = 6; i < 16; ++i) EXPECT_EQ(entries[i].size, 0u) << "entry " << i;
  // The two pictures (image records, compressed) and the font.
  EXPECT_EQ(entries[16].kind, 5u);
  EXPECT_EQ(entries[16].index, 16u);
  EXPECT_EQ(entries[17].kind, 5u);
  EXPECT_EQ(entries[17].index, 17u);
  EXPECT_EQ(entries[18].kind, 3u);
  EXPECT_EQ(entries[18].index, 18u);
  // The special references of a built-in file.
  EXPECT_EQ(Be32(data, 56 + entries[1].offset + 20), 7u);
  EXPECT_EQ(Be32(data, 56 + entries[1].offset + 24), 0x8002u);
  // The pictures were taken into the project.
  EXPECT_NE(doc->FindImageResource("Battery.bmp", FALSE), nullptr);
}

// A picture that the project holds is taken from it; one that neither the
// project nor the folder has is reported as "file_id" and left out.
TEST_F(GrnBuiltInTest, APictureThatCannotBeHadIsReportedAndLeftOut) {
  fs::remove(dir.file("images/Icons/Signal.bmp"));
  auto doc = Project("GRN-500", {"Main"});
  auto item = std::make_unique<CResourceItem>(doc.get(), CResourceItem::kImage, CString("Battery.bmp"), FALSE);
  item->SetData(qv::demo::MakeDemoBitmap(8, 8, 1));
  doc->AddItem(std::move(item));
  fs::remove(dir.file("images/Icons/Battery.bmp"));
  const auto data = CompileGrn(*doc, {FALSE, TRUE});
  EXPECT_EQ(boxes, (std::vector<std::string>{"Signal.bmp_2"}));
  const auto entries = Directory(data);
  ASSERT_EQ(entries.size(), 18u);
  EXPECT_EQ(entries[16].kind, 5u) << "the project's picture";
  EXPECT_EQ(entries[17].kind, 3u) << "the font behind it";
}

// Without right Ctrl (Ctrl alone too) the pages are compiled as ever and no
// built-in picture is written.
TEST_F(GrnBuiltInTest, WithoutRightCtrlThePagesAreCompiled) {
  auto doc = Project("GRN-500", {"Main", "Lights"});
  const auto data = CompileGrn(*doc, {TRUE, FALSE});
  EXPECT_EQ(pages, (std::vector<std::string>{"Main", "Lights"}));
  EXPECT_TRUE(boxes.empty());
  for (const DirEntry& e : Directory(data)) EXPECT_NE(e.kind, 5u);
}
