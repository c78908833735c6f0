// Compiled-package import: a ".qvz" package (the zip archive a Kelvo
// Graphics compile writes) is unpacked beside itself and its
// "Environment.xml" names the panel type of the project to create.
//
// A package is outside input: every entry name must stay inside the
// unpacked folder, the entries are bounded like those of project archives,
// and every entry is read whole (sizes and checksums as stored) before any
// is written. A package refused at any step leaves nothing behind.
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

// Unpacks every entry into the folder: all entries are read and checked
// first, then written. False, with the reason, when the package is not a
// readable archive, an entry would leave the folder, is too large or is
// damaged.
bool UnpackAll(const std::string& package, const std::string& folder, std::uint64_t maxEntry,
               std::uint64_t maxTotal, CString& reason) {
  std::vector<qv::zip::Entry> entries;
  std::string error;
  if (!qv::zip::ListEntries(package, entries, &error)) {
    reason = CString(error.c_str());
    return false;
  }
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> contents;
  std::uint64_t total = 0;
  for (const qv::zip::Entry& entry : entries) {
    if (entry.name.empty() || entry.name.back() == '/' || entry.name.back() == '\\') continue;
    const std::string target = qv::zip::ConfinedPath(folder, entry.name);
    if (target.empty()) {
      reason.Format("The entry \"%s\" would be written outside the package's folder.", entry.name.c_str());
      return false;
    }
    if (entry.size > maxEntry || (total += entry.size) > maxTotal) {
      reason.Format("The entry \"%s\" is larger than the program unpacks.", entry.name.c_str());
      return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!qv::zip::ReadEntry(package, entry.name, bytes, maxEntry, &error)) {
      reason.Format("The entry \"%s\" is damaged: %s", entry.name.c_str(), error.c_str());
      return false;
    }
    contents.emplace_back(target, std::move(bytes));
  }
  for (const auto& [target, bytes] : contents) {
    std::error_code ec;
    fs::create_directories(fs::path(target).parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      reason.Format("\"%s\" could not be written.", target.c_str());
      return false;
    }
  }
  return true;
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
  out.AddLine("Unpacking QVZ project. Please wait...");
  CString reason;
  if (!UnpackAll(qv::NativePath(package), unpackedNative, m_nMaxArchiveEntry, m_nMaxArchiveTotal, reason)) {
    fail("[ ERROR! ] " + reason + " Nothing was imported.");
    return;
  }
  out.AddLine("Unpacked...");
  WritePrivateProfileString("Folders", "LastProjectFolder", folder, ini);

  CString extension = package.Mid(package.ReverseFind('.') + 1);
  extension.MakeLower();
  const CString environment =
      extension == "zip" ? qv::JoinPath(unpacked, "Environment.xml")
                                                 : qv::JoinPath(qv::JoinPath(unpacked, "swf"), "Environment.xml");
  m_strImportedAppName.Empty();
  out.AddLine("Loading Environment.xml file. Please wait...");
  TiXmlDocument document;
  if (!LoadEnvironment(environment, document)) {
    CString line;
    line.Format("File Read Error! Only Kelvo Graphic .qvz can be imported. File \"%s\" is missing",
                environment.GetString());
    fail(line);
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
