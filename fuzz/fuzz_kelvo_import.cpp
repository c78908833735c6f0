// Fuzz target for importing a compiled Kelvo Graphics package: its
// project description ("Environment.xml") read into a new project of a
// Kelvo Graphics panel (the project's record, every page, subpage and
// control), and the package itself, whose entries are held to the
// unpacker's limits and names before the description is read from it.
// Whatever the input, nothing is written outside the package's folder and
// nothing crashes.
//
// The first input byte chooses what the rest is: 0 a description, 1 a
// package (a zip archive).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/importqvz.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/richpages.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace {

struct Ground {
  ~Ground() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
  fs::path folder;
  CQPCDocTemplate docTemplate;
  CFlashCtrlMgr controls;
  IImportQvzHost host;
  // What the fuzzed projects' owner has installed.
  qv::document::ProjectContext context;
};

Ground* Setup() {
  static Ground ground;
  SetQuietMode(1);
  ground.folder = fs::temp_directory_path() / ("qv-fuzz-kelvo-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(ground.folder, ec);
  fs::create_directories(ground.folder / "settings");
  if (pnlOpenNewDatabase(QV_KELVO_DEVICES) != PNL_OK) std::abort();
  qv::SetSettingsFolder(CString((ground.folder / "settings").string().c_str()));
  const fs::path library = ground.folder / "library";
  fs::copy(QV_SHIPPED_CONTROLS, library, fs::copy_options::recursive, ec);
  if (ec) std::abort();
  ground.context.richPages = std::make_shared<FlashAppState>();
  ground.context.richPages->systemControlsFolder = CString(library.string().c_str());
  const CString theme((library / "themes" / "Carbon.xml").string().c_str());
  ground.context.themes.installed = [theme] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", theme}};
  };
  GetQuorvelApp().SetDocTemplate(&ground.docTemplate);
  ground.controls.SetFolder(0, library.string().c_str());
  ground.controls.LoadControls();
  return &ground;
}

void Import(Ground& ground, const fs::path& description, const fs::path& unpacked) {
  CImportQvz reader;
  reader.SetHost(&ground.host);
  reader.SetImportFolder(CString(unpacked.string().c_str()));
  reader.SetControlsManager(&ground.controls);
  if (!reader.LoadXml(CString(description.string().c_str()))) return;
  reader.GetValue("PanelType");
  reader.GetValue("PageCount");
  CPrjDoc project;
  project.UseProjectContext(&ground.context);
  // A project made is a Kelvo Graphics one (the installed theme above);
  // one that cannot be made is a fault of the ground, not of the input.
  if (!project.NewProjectOfType(CString((ground.folder / "Imported.qvp").string().c_str()), "DOC-KELVO")) std::abort();
  reader.SetProject(&project);
  reader.ImportProjectProperties("DOC-KELVO");
  reader.ImportPages();
  project.CheckSubpageReferences();
  project.ResolveImportedPageFlips();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Ground* ground = Setup();
  if (size < 1) return 0;
  const fs::path work = ground->folder / "work";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "unpacked");
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    std::ofstream(work / "Environment.xml", std::ios::binary) << rest;
    Import(*ground, work / "Environment.xml", work / "unpacked");
    return 0;
  }
  std::ofstream(work / "package.qvz", std::ios::binary) << rest;
  qv::zip::Limits limits;
  limits.maxEntryBytes = 4u << 20;
  limits.maxTotalBytes = 16u << 20;
  std::string error;
  if (!qv::zip::ExtractAll((work / "package.qvz").string(), (work / "unpacked").string(), std::string(), nullptr,
                           &error, limits))
    return 0;
  // Everything the package wrote is inside its folder.
  for (auto it = fs::recursive_directory_iterator(work / "unpacked", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_symlink()) std::abort();
  Import(*ground, work / "unpacked" / "Environment.xml", work / "unpacked");
  return 0;
}
