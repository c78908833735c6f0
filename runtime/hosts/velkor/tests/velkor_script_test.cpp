// A compiled project's scripts in the running Velkor program (under Xvfb):
// the design program's compile of a project with a scripted control, whose
// runtime file answers a digital join of the controller by setting another,
// opened by the program's window, connected to the controller simulator on
// 127.0.0.1. The controller's join reaches the script, and the script's
// answer reaches the controller, on the connection the script was handed
// when the link connected and on the one it found when the project opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvgditesting/testing.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "velkorapp/velkorapp.h"
#include "velkorcommsim/controllersim.h"
#include "velkorengine/popups.h"
#include "velkorengine/xengine.h"
#include "velkorhosts/webhosts.h"
#include "window_support.h"

namespace fs = std::filesystem;
using velkorsim::ControllerSim;

namespace {

using velkortest::PumpUntil;

// The control's runtime class: on the connection the document finds when
// the project opens, digital join 5 is answered on join 6; on every
// connection the document reports connected, join 7 is answered on join 8.
constexpr const char kAnswerScript[] =
    "function Answerer(doc, properties) {\n"
    "  var first = doc.GetFirstConnection();\n"
    "  if (first) first.SetOnDigital(function (c, join, state) {\n"
    "    if (join == 5) c.SendDigital(6, state);\n"
    "  });\n"
    "  doc.AddEventHandler(\"OnNetNwxConnect\", function (connection) {\n"
    "    connection.AddEventHandler(\"OnDigital\", function (c, join, state) {\n"
    "      if (join == 7) c.SendDigital(8, state);\n"
    "    });\n"
    "  });\n"
    "}\n";

class CompiledScript : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(QV_DEVICE_DATABASE), PNL_OK) << qvpanelcaps::LastLoadError().message;
    ASSERT_EQ(pnlSetCurrentPanelType("VELKOR"), PNL_OK);
    qv::SetSettingsFolder(CString(work.file("settings").c_str()));
    fs::create_directories(work.file("settings"));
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

  // The project: a page with a button and the scripted control whose
  // package folder holds its runtime file, and as many controls as asked
  // of a class whose package has no runtime file; compiled for the PC
  // runtime.
  std::string CompileProject(int withoutClass = 0) {
    const std::string package = work.file("Answerer.pkg");
    fs::create_directories(package);
    std::ofstream(package + "/answer.js", std::ios::binary) << kAnswerScript;
    auto doc = std::make_unique<CPrjDoc>();
    EXPECT_TRUE(doc->NewProjectOfType(CString(work.file("Script.qvp").c_str()), "VELKOR"));
    CPrjItem* main = doc->CreatePageItem("Main", FALSE);
    doc->SetFirstPage("Main");
    auto* button = new CPanelPushButton(CRect(10, 10, 110, 50), TRUE);
    button->SetMainJoin(1);
    main->GetObjectList()->AddTail(button);
    CPivraPkgInfo info;
    info.m_strPackageName = package.c_str();
    info.m_strControlName = "Answerer";
    info.m_strRuntimeFile = "answer.js";
    auto* script = new CScript(CRect(200, 10, 300, 60), TRUE, &info);
    main->GetObjectList()->AddTail(script);
    const std::string empty = work.file("Lost.pkg");
    fs::create_directories(empty);
    for (int i = 0; i < withoutClass; ++i) {
      CPivraPkgInfo lost;
      lost.m_strPackageName = empty.c_str();
      lost.m_strControlName = "LostClass";
      auto* control =
          new CScript(CRect(10 + i % 10 * 30, 100 + i / 10 * 30, 35 + i % 10 * 30, 125 + i / 10 * 30), TRUE, &lost);
      control->SetObjectName(("Lost" + std::to_string(i)).c_str());
      main->GetObjectList()->AddTail(control);
    }
    doc->SetProjectModified(FALSE, FALSE);
    qv::compile::CCompileLogWindow log;
    qv::compile::CProjectCompiler compiler(*doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    std::string lines;
    for (const CString& l : log.GetLines()) lines += std::string(l.GetString()) + "\n";
    EXPECT_EQ(result, 1) << lines;
    return work.file("Script.qvz");
  }

  qvtest::TempDir work, user, cache;
  CQPCDocTemplate docTemplate;
};

}  // namespace

TEST_F(CompiledScript, TheProjectsScriptAnswersTheControllersJoins) {
  const std::string package = CompileProject();
  ASSERT_TRUE(fs::exists(package));

  ControllerSim sim;
  velkorhosts::CommandLine line;
  std::string error;
  const std::vector<std::string> args =
      velkortest::WithLoopbackDiscovery({"--address", "127.0.0.1", "--port", std::to_string(sim.Port()), package});
  ASSERT_TRUE(velkorhosts::ParseCommandLine(args, line, error)) << error;
  std::string folder;
  ASSERT_TRUE(velkorhosts::OpenPackage(line.packagePath, cache.path().string() + "/", folder, error)) << error;
  line.projectFolder = folder;
  line.iniPath = folder + "Velkor.ini";
  qv::SetSettingsFolder(CString(user.path().string().c_str()));
  auto* frame = new velkorapp::MainFrame(line);
  ASSERT_TRUE(frame->Start());
  struct Closer {
    velkorapp::MainFrame* frame;
    ~Closer() {
      frame->Close(true);
      PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
    }
  } closer{frame};
  CVelkor* runtime = frame->GetRuntime();
  ASSERT_TRUE(PumpUntil([&] {
    return sim.ConnectRequests() > 0 && (runtime->GetFlags() & CVelkorBase::kProjectCreated) &&
           runtime->GetSocketList() && runtime->GetSocketList()->IsConnComplete() && !CXMessage::IsXMessage();
  }));

  struct Case {
    int join, answer;
  } cases[] = {{5, 6}, {7, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.join);
    for (bool high : {true, false}) {
      sim.ClearFrames();
      sim.Send(velkorsim::DigitalFrame(0x1234, c.join, !high));
      std::vector<velkorsim::Join> joins;
      ASSERT_TRUE(PumpUntil([&] { return sim.WaitForJoins(1, 0, &joins); })) << "no answer to join " << c.join;
      ASSERT_EQ(joins.size(), 1u);
      EXPECT_EQ(joins[0].kind, velkorsim::Join::Digital);
      EXPECT_EQ(joins[0].join, c.answer);
      EXPECT_EQ(joins[0].value, high ? 1 : 0);
    }
  }
}

// Scripted controls whose class the package lacks: the first page is
// shown and the script that is there still answers the controller.
TEST_F(CompiledScript, AClassThePackageLacksLeavesThePageAndTheOtherScripts) {
  const std::string package = CompileProject(60);
  ASSERT_TRUE(fs::exists(package));
  ControllerSim sim;
  velkorhosts::CommandLine line;
  std::string error;
  const std::vector<std::string> args =
      velkortest::WithLoopbackDiscovery({"--address", "127.0.0.1", "--port", std::to_string(sim.Port()), package});
  ASSERT_TRUE(velkorhosts::ParseCommandLine(args, line, error)) << error;
  std::string folder;
  ASSERT_TRUE(velkorhosts::OpenPackage(line.packagePath, cache.path().string() + "/", folder, error)) << error;
  line.projectFolder = folder;
  line.iniPath = folder + "Velkor.ini";
  qv::SetSettingsFolder(CString(user.path().string().c_str()));
  auto* frame = new velkorapp::MainFrame(line);
  const bool started = frame->Start();
  CVelkor* runtime = frame->GetRuntime();
  const bool shown = started && PumpUntil([&] {
                       return (runtime->GetFlags() & CVelkorBase::kProjectCreated) && runtime->GetEngine() &&
                              runtime->GetEngine()->GetCurrentPage() >= 0 && runtime->GetEngine()->GetPaintCount() > 0;
                     });
  struct Closer {
    velkorapp::MainFrame* frame;
    ~Closer() {
      frame->Close(true);
      PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
    }
  } closer{frame};
  ASSERT_TRUE(shown);
  ASSERT_TRUE(PumpUntil([&] {
    return sim.ConnectRequests() > 0 && runtime->GetSocketList() && runtime->GetSocketList()->IsConnComplete() &&
           !CXMessage::IsXMessage();
  }));
  // The page as the user sees it: the window shows what the engine drew,
  // the button at its place over the page's background.
  const wxSize client = frame->GetView()->GetClientSize();
  const int width = std::min(runtime->GetPageWidth(), client.x), height = std::min(runtime->GetPageHeight(), client.y);
  ASSERT_GT(width, 400);
  ASSERT_GT(height, 300);
  wxImage shot;
  EXPECT_TRUE(PumpUntil([&] {
    shot = velkortest::Screenshot(frame->GetView(), width, height);
    return velkortest::Differences(shot, runtime->GetEngine()->GetOffscreenBitmap(), width, height) == 0;
  }));
  EXPECT_TRUE(velkortest::SaveArtifact(shot, "velkor-missing-class-page.png"));
  EXPECT_NE(velkortest::At(shot, 60, 30), velkortest::At(shot, 400, 300));
  sim.ClearFrames();
  sim.Send(velkorsim::DigitalFrame(0x1234, 5, false));
  std::vector<velkorsim::Join> joins;
  ASSERT_TRUE(PumpUntil([&] { return sim.WaitForJoins(1, 0, &joins); }));
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].join, 6);
}

int main(int argc, char** argv) { return velkortest::RunWindowTests(argc, argv); }
