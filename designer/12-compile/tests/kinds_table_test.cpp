// One object of every kind the factory makes, compiled for one panel of
// every conversion family. Each panel is taken as it is in the device
// database, but with every kind on its list, so that every kind reaches its
// compile step: a kind that the family converts is compiled, one it has no
// conversion for, or whose conversion the family's files have no place for,
// is left out with the warning of kinds the project does not support, and
// no compile stops at a step that is not built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/script.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"

namespace fs = std::filesystem;
using qv::compile::CCompileLogWindow;
using qv::compile::CProjectCompiler;

namespace {

struct Family {
  const char* name;
  const char* panel;
  // The kinds left out with a warning: those the family has no conversion
  // for, and those whose conversion is of the generic classes, which the
  // pages of a family with classes of its own have no place for.
  std::set<std::string> leftOut;
};

const Family kFamilies[] = {
    {"generic", "QV-3500", {"Scroll List", "Date"}},
    {"generic, older format", "QLT-5000", {"Scroll List", "Date"}},
    {"runtime panel", "VELKOR", {"Scroll List", "Date"}},
    {"runtime panel of its own type", "RTP-1000", {"Scroll List", "Date"}},
    {"ODN", "ODN", {"Scroll List", "Date"}},
    {"handheld remote (ZLT)",
     "ZLT-1000C",
     {"Scroll List", "Line", "Text", "Legend", "Digital Gauge", "Timer", "Percent", "Slider", "Gauge", "Video Window",
      "RGB Video Window", "Hex Gauge", "Subpage Reference"}},
    {"Pronto remote",
     "RMT-500",
     {"Scroll List", "Date", "Line", "Text", "Legend", "Digital Gauge", "Clock", "Timer", "Percent", "Slider", "Gauge",
      "Video Window", "RGB Video Window", "Hex Gauge", "Subpage Reference"}},
    {"keypad (ZKT)", "OPLU", {"Date", "Button", "Slider", "Video Window", "RGB Video Window"}},
    {"keypad (ZDLX)", "ZDLX-2", {"Scroll List", "Date", "Button", "Slider", "Video Window", "RGB Video Window"}},
    {"GRN data file", "GRN-500", {"Scroll List", "Date", "Slider", "Video Window", "RGB Video Window"}},
    {"GRN application file", "GRN-700", {"Scroll List", "Date", "Slider", "Video Window", "RGB Video Window"}},
    {"Fennik", "FENNIK-PHONE", {"Scroll List", "Date", "Clock", "RGB Video Window"}},
    {"Fennik 1.0.8", "FENNIK-PHONE-108", {"Scroll List", "Date", "Clock", "RGB Video Window"}},
    {"Fennik Flash", "FLASH-PHONE", {}},
    {"panel code 1", "TPS-100", {"Scroll List", "Date"}},
};
// (The handheld-remote data file of panel code 7 takes no page objects.)

class KindsTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    std::ifstream in(std::string(QV_SHIPPED_DEVICES) + "/devices.txt");
    std::stringstream text;
    text << in.rdbuf();
    // The Flash variant on a panel that is no Kelvo Graphics panel.
    text << "\n[panel FLASH-PHONE]\nlike = Norvane App\nid = 2999\ncode = 12\n";
    int id = 3000;
    for (const Family& f : kFamilies) {
      text << "\n[panel ALL-" << f.panel << "]\nlike = " << f.panel << "\nid = " << id++ << "\nobjects =";
      for (int k = 1; k <= 45; ++k) text << " " << k;
      text << "\n";
    }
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

  // A project of the panel whose first page holds one object of every kind
  // in a grid that fits every panel's page, and a subpage the subpage
  // reference shows.
  std::unique_ptr<CPrjDoc> EveryKind(const std::string& panel, const std::string& folder) {
    EXPECT_EQ(pnlSetCurrentPanelType(panel.c_str()), PNL_OK);
    auto doc = std::make_unique<CPrjDoc>();
    EXPECT_TRUE(doc->NewProjectOfType(CString((folder + "/Kinds.qvp").c_str()), panel.c_str()));
    CPrjItem* main = doc->CreatePageItem("Main", FALSE);
    CPrjItem* popup = doc->CreatePageItem("Popup", TRUE);
    popup->GetPageData()->m_nWidth = 60;
    popup->GetPageData()->m_nHeight = 40;
    doc->SetFirstPage("Main");
    CQWNObjectFactory factory;
    int index = 0;
    for (int typeId : qv::demo::FactoryTypeIds()) {
      const int left = 2 + (index % 7) * 30, top = 2 + (index / 7) * 22;
      ++index;
      CDrawObj* object = factory.NewObject(typeId, TRUE, left, top, left + 28, top + 20);
      if (!object) continue;
      object->SetMainJoin(100 + index);
      if (auto* reference = dynamic_cast<CSubObject*>(object)) reference->SetSubpage(popup);
      // The scripted control names the class its run-time script makes.
      if (auto* script = dynamic_cast<CScript*>(object)) {
        script->Package().m_strControlName = "KindsList";
        script->SetObjectName("KindsList");
        if (CProperty* tree = script->GetPropertyTree()) {
          tree->SetName("KindsList");
          if (CProperty* name = tree->FindPropertyByName("#CtrlName", 1)) name->SetValue("KindsList");
        }
      }
      main->GetObjectList()->AddTail(object);
    }
    doc->SetProjectModified(FALSE, FALSE);
    return doc;
  }

  qvtest::TempDir dir;
  CQPCDocTemplate docTemplate;
};

TEST_F(KindsTableTest, EveryKindCompilesOrIsLeftOutWithAWarningForEveryFamily) {
  int n = 0;
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    const std::string folder = dir.file("f" + std::to_string(++n));
    fs::create_directories(folder);
    auto doc = EveryKind(std::string("ALL-") + family.panel, folder);
    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    std::vector<std::string> lines;
    std::string all;
    for (const CString& l : log.GetLines()) {
      lines.emplace_back(l.GetString());
      all += lines.back() + "\n";
    }
    EXPECT_EQ(result, 1) << all;
    EXPECT_EQ(compiler.GetErrorCount(), 0) << all;
    EXPECT_EQ(all.find("not built yet"), std::string::npos) << all;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "---------- Successful ----------"), lines.end()) << all;
    // Exactly the kinds the family leaves out are reported left out (kinds
    // the factory makes no object of stand as "Unknown").
    const std::string head = "    [ warning ]: The project does not support ";
    const std::string tail = " object.";
    std::set<std::string> leftOut;
    for (const std::string& line : lines)
      if (line.rfind(head, 0) == 0 && line.size() > head.size() + tail.size() &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        leftOut.insert(line.substr(head.size(), line.size() - head.size() - tail.size()));
    leftOut.erase("Unknown");
    EXPECT_EQ(leftOut, family.leftOut) << all;
  }
}

}  // namespace
