// What the compile driver tests share: stand-in conversions, a test object,
// a cancelling progress view and the fixture that makes projects and runs
// compiles.
#pragma once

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
#include "qvbridge/flashcontainer.h"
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
#include "qvdocument/projectcontext.h"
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

inline const std::string kShippedDatabase = QV_SHIPPED_DEVICES;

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

inline void AddObjects(CPrjItem* page, int classId, int answer, int count) {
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
    // The tests' projects share the rich-page state of their owner.
    context.richPages = std::make_shared<FlashAppState>();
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
            "\n[panel GRN-PKG]\nlike = GRN-500\nid = 909\nprop.90370 = 2\npropinit.90370 = grn\n"
            "\n[panel FLASH-PHONE]\nlike = Norvane App\nid = 910\ncode = 12\n";
    fs::create_directories(dir.file("db"));
    std::ofstream(dir.file("db/devices.txt")) << text.str();
    ASSERT_EQ(pnlOpenNewDatabase(dir.file("db").c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
    qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
    fs::create_directories(dir.file("settings"));
    SetQuietMode(1);
    // The template and the projects belong to the program the test hands.
    context.program = &GetQuorvelApp();
    GetQuorvelApp().SetDocTemplate(&docTemplate);
    docTemplate.UseProjectContext(&context);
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
    doc->UseProjectContext(&context);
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
  // What the owner of the tests' projects lends them (the installed themes).
  qv::document::ProjectContext context;
  CQPCDocTemplate docTemplate;
};

}  // namespace
