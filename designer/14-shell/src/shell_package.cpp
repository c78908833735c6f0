// Compiled-package import: a ".qvz" package (the zip archive a Kelvo
// Graphics compile writes) is unpacked beside itself and its
// "Environment.xml" names the panel type of the project to create.
//
// A package is outside input: it is unpacked within the limits of every
// unpacker (entries, sizes as declared, each entry held to its declared
// size and checksum while it streams to disk), every entry name must stay
// inside the unpacked folder, and a package without its environment file
// is refused before anything is written. A package refused at any step
// leaves nothing behind.
#include <tinyxml.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTerminatedByUser = "!!! QVZ Import termintated by user !!!";
constexpr const char* kFailed = "---------- Failed ! ----------";
constexpr const char* kAppPrefix = "Norvane App ";

// The text of the first element of the name (under a parent of the wanted
// name when one is given), in document order; a "PanelType" holding
// "Project" is passed over.
bool FindValue(const TiXmlNode* node, const char* name, const char* parent, CString& value) {
  for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
    const TiXmlElement* element = child->ToElement();
    if (!element) continue;
    if (std::strcmp(element->Value(), name) == 0 &&
        (!parent || (node->ToElement() && std::strcmp(node->Value(), parent) == 0))) {
      const char* text = element->GetText();
      const CString found(text ? text : "");
      if (!(std::strcmp(name, "PanelType") == 0 && found == "Project")) {
        value = found;
        return true;
      }
    }
    if (FindValue(child, name, parent, value)) return true;
  }
  return false;
}

// Reads the environment file (at most the bound); false when it is
// missing, too large or no XML.
bool LoadEnvironment(const CString& path, TiXmlDocument& document) {
  const std::string native = qv::NativePath(path);
  std::error_code ec;
  const auto size = fs::file_size(native, ec);
  if (ec || size > CQuorvelShell::kMaxEnvironmentBytes) return false;
  std::ifstream in(native, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return false;
  document.Parse(text.c_str());
  return !document.Error() && document.RootElement();
}

}  // namespace

void CQuorvelShell::OnImportProjectPackage() {
  qv::shell::IOutputWindow& out = *m_output;
  m_app.m_bImportingQvz = TRUE;
  auto clearFlags = [this] { m_app.m_bImportingQvz = FALSE; };
  out.Show(TRUE);
  out.AddLine("---------- Begin QVZ Import ----------");
  const CString ini = GetIniFilePath();
  CString initial = qv::shell::ReadIniText(ini, "Folders", "LastProjectFolder", "", 260);
  if (initial.IsEmpty()) initial = GetProjectsFolderSetting();
  const std::optional<CString> chosen = m_packageChooser ? m_packageChooser(initial) : std::nullopt;
  if (!chosen || chosen->IsEmpty()) {
    out.AddLine(kTerminatedByUser);
    clearFlags();
    return;
  }
  const CString package = qv::AbsolutePath(*chosen).value_or(*chosen);
  const CPathName packageName(package);
  const CString folder = packageName.GetDirectory();
  const CString title = packageName.GetFileTitle();
  const CString unpacked = qv::JoinPath(folder, title);
  const CString projectPath = qv::JoinPath(unpacked, title + ".qvp");
  if (FindOpenProject(projectPath)) {
    CString text;
    text.Format("Project with the name \"%s\" is already loaded. Please close this project then try again.",
                projectPath.GetString());
    AppMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    out.AddLine("!!! QVZ Import termintated !!!");
    clearFlags();
    return;
  }

  // Nothing of a refused package stays: the folder is removed again when
  // this import made it.
  std::error_code ec;
  const std::string unpackedNative = qv::NativePath(unpacked);
  const bool folderExisted = fs::exists(unpackedNative, ec);
  auto fail = [&](const CString& line) {
    out.AddLine(line);
    out.AddLine(kFailed);
    if (!folderExisted) fs::remove_all(unpackedNative, ec);
    clearFlags();
  };
  CString extension = package.Mid(package.ReverseFind('.') + 1);
  extension.MakeLower();
  const char* environmentEntry = extension == "zip" ? "Environment.xml" : "swf/Environment.xml";
  const CString environment = qv::JoinPath(unpacked, environmentEntry);
  const auto noEnvironment = [&] {
    CString line;
    line.Format("File Read Error! Only Kelvo Graphic .qvz can be imported. File \"%s\" is missing",
                environment.GetString());
    fail(line);
  };
  out.AddLine("Unpacking QVZ project. Please wait...");
  qv::zip::Limits limits;
  limits.maxEntryBytes = m_nMaxArchiveEntry;
  limits.maxTotalBytes = m_nMaxArchiveTotal;
  const std::string packageNative = qv::NativePath(package);
  qv::zip::Reader reader;
  std::string error;
  if (!reader.Open(packageNative, &error) || !reader.CheckLimits(limits, &error)) {
    fail("[ ERROR! ] " + CString(error.c_str()) + " Nothing was imported.");
    return;
  }
  // The directory tells at once whether the package can be one: nothing is
  // written for a package without its environment file.
  bool hasEnvironment = false;
  for (const qv::zip::Entry& entry : reader.Entries()) {
    CString name(entry.name.c_str());
    name.Replace('\\', '/');
    hasEnvironment = hasEnvironment || name == environmentEntry;
  }
  reader.Close();
  if (!hasEnvironment) {
    noEnvironment();
    return;
  }
  if (!qv::zip::ExtractAll(packageNative, unpackedNative, std::string(), nullptr, &error, limits)) {
    fail("[ ERROR! ] " + CString(error.c_str()) + " Nothing was imported.");
    return;
  }
  out.AddLine("Unpacked...");
  WritePrivateProfileString("Folders", "LastProjectFolder", folder, ini);

  m_strImportedAppName.Empty();
  out.AddLine("Loading Environment.xml file. Please wait...");
  TiXmlDocument document;
  if (!LoadEnvironment(environment, document)) {
    noEnvironment();
    return;
  }
  CString panelType;
  FindValue(&document, "PanelType", nullptr, panelType);
  if (panelType.Find("Norvane App") >= 0) {
    m_strImportedAppName = panelType.Mid(static_cast<int>(std::strlen(kAppPrefix)));
    panelType = "Norvane App";
  }
  if (pnlGetPanelCodeForPanel(panelType) != 14) panelType += " Kelvo Graphics";

  const int opened = OpenProjectFile(projectPath, panelType);
  if (opened < 0) {
    CString line;
    line.Format("ERROR! Failed to create new project for panel type '%s'.", panelType.GetString());
    fail(line);
    return;
  }
  CPrjDoc* project = GetLastOpenedDocument();
  if (project) {
    // The pages of a package are Kelvo Graphics pages, which this version
    // can neither rebuild nor store: the new project is not kept.
    project->SetProjectModified(FALSE, TRUE);
    project->OnCloseDocument();
  }
  fail(project ? CString("ERROR! The pages of a Kelvo Graphics package cannot be imported by this version.")
               : CString("ERROR! No active project found"));
}
