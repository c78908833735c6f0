// Fuzz target for the design-time script host: the input is a scripted
// control's design script, run against a small document (two pages, the
// control on the first with two property rows) through the host's entry
// points as the designer calls them: the start (the script's load and its
// OnDocOpen), OnCreate, the property events and the drag-and-drop
// questions, then the stop. The limits are set low so that a script that
// loops or allocates costs little: 50 ms a call, 8 MiB, 64 KiB of script.
// The host must still answer afterwards: a control with a plain script
// starts and stops.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvobjects/objectdialogs.h"
#include "qvobjects/script.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"
#include "qvscripthost/designscripts.h"
#include "qvsettings/settings_folder.h"

namespace {

namespace fs = std::filesystem;

// The fuzzer's own folder: the settings, the control's package folder (its
// design script and a file it may include) and the project's path.
fs::path g_folder;
// The owner of the projects the inputs run in: the design script host runs
// their controls, and the lines their scripts write are dropped.
const qv::document::ProjectContext* g_owner = nullptr;
CQuorvelApp* g_program = nullptr;

bool Setup() {
  SetQuietMode(1);
  char pattern[] = "/tmp/fuzz_design_script-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (!made) std::abort();
  g_folder = made;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_folder, ec);
  });
  fs::create_directories(g_folder / "settings");
  fs::create_directories(g_folder / "package");
  qv::SetSettingsFolder((g_folder / "settings").string().c_str());
  pnlGetLoadPanels();
  pnlSetCurrentPanelType("VELKOR");
  std::ofstream(g_folder / "package" / "lib.js", std::ios::binary)
      << "var fromLib = 1; function Twice(n) { return 2 * n; }\n";
  qv::scripthost::Settings settings;
  settings.timeLimitMs = 50;
  settings.memoryLimitBytes = 8u << 20;
  settings.scriptSizeLimitBytes = 64u << 10;
  qv::scripthost::SetSettings(settings);
  // The scripts run for a program of the fuzzer's own; the lines they
  // write go to an owner that drops them.
  static CQuorvelApp program;
  static qv::scripthost::CDesignScriptEngine engine(&program);
  g_program = &program;
  static qv::document::ProjectContext owner;
  owner.scriptEngine = &engine;
  owner.objectDialogs.scriptOutput = [](const CString&) {};
  g_owner = &owner;
  return true;
}

CScript* Place(CPrjItem* page, const char* script) {
  CPivraPkgInfo info;
  info.m_strControlName = "Meter";
  info.m_strPackageName = "Meters";
  info.m_strPackagePath = (g_folder / "package").string().c_str();
  info.m_strDesignFile = script;
  auto* placed = new CScript(CRect(10, 20, 110, 70), TRUE, &info);
  page->GetObjectList()->AddTail(placed);
  placed->SetDefaultProperties();
  return placed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  (void)ready;
  {
    std::ofstream out(g_folder / "package" / "design.js", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto document = std::make_unique<CPrjDoc>();
  document->UseProjectContext(g_owner);
  document->SetPanelType("VELKOR");
  document->SetPathName((g_folder / "room.qvp").string().c_str(), FALSE);
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Other", FALSE);
  if (!main) std::abort();
  CScript* control = Place(main, "design.js");
  CProperty* tree = control->GetPropertyTree();
  CProperty* level = tree->AddChildProperty("Level", "Level", 1, 0);
  level->SetValue("5");
  CProperty* colour = tree->AddChildProperty("Colour", "Colour", 2, 0);
  EnsureScriptEngine(control, g_program);
  ScriptFireOnCreate(control, g_program);
  ScriptFireOnPropSelected(control, level, g_program);
  {
    CProperty previous(*level);
    level->SetValue("7");
    ScriptFireOnPropChanged(control, &previous, level, g_program);
  }
  int flag = 0;
  ScriptFireOnPropCanDrag(control, colour, &flag);
  ScriptFireOnPropCanPaste(control, level, colour, &flag);
  ScriptFireOnPropCanDrop(control, level, colour, &flag);
  ScriptFireOnPropDrop(control, level, colour);
  StopScriptEngine(control);
  if (qv::scripthost::HostControl() != nullptr) std::abort();
  // Still answering: a plain script starts for another control.
  std::ofstream(g_folder / "package" / "plain.js", std::ios::binary) << "function OnCreate() {}\n";
  CScript* plain = Place(main, "plain.js");
  if (EnsureScriptEngine(plain, g_program) != 0 || qv::scripthost::HostControl() != plain) std::abort();
  StopScriptEngine(plain);
  document.reset();
  return 0;
}
