// The runtime package besides the display list: the runtime program files,
// "Velkor.ini", "Gateway.ini", the browser's pages and configuration line,
// the script index "Index.js" and the archive of panel type 8.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qvcore/nocase.h"
#include "qvconvert/velkorproject.h"
#include "qvcore/atomicfile.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace {

constexpr char kInstallerClassId[] = "F74959B0-1779-472E-BE6E-3023E1DBEC73";
constexpr char kPanelClassId[] = "15A7CF10-CB3E-4265-8779-9FD22619E8ED";

std::string Native(const std::string& path) { return qv::NativePath(path.c_str()); }

void CopyOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(Native(from), Native(to), fs::copy_options::overwrite_existing, ec);
}

// The keys of a settings file in the order they are set, gathered by
// section: each section is written with the private-profile writer in one
// call, which gives the file that one call per key gives.
class IniSections {
 public:
  void Add(const std::string& section, const std::string& key, const std::string& value) {
    for (auto& s : m_sections) {
      if (s.first == section) {
        Set(s.second, key, value);
        return;
      }
    }
    m_sections.push_back({section, {}});
    Set(m_sections.back().second, key, value);
  }
  // The file is generated with the package, which is not synced to the
  // disk either: it is written in one go without waiting for the disk.
  void Write(const std::string& path) const {
    std::vector<qv::ProfileSection> sections;
    sections.reserve(m_sections.size());
    for (const auto& s : m_sections) {
      qv::ProfileSection& section = sections.emplace_back();
      section.name = s.first;
      for (const auto& kv : s.second) section.lines.push_back(kv.first + "=" + kv.second);
    }
    qv::WriteProfileSections(CString(Native(path)), sections, false);
  }

 private:
  static void Set(std::vector<std::pair<std::string, std::string>>& keys, const std::string& key,
                  const std::string& value) {
    for (auto& kv : keys)
      if (qv::EqualNoCase(kv.first, key)) {
        kv.second = value;
        return;
      }
    keys.emplace_back(key, value);
  }
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> m_sections;
};

// The file name under which a page is written into the package: the name
// without its folder.
std::string PackagePageName(const char* name) { return std::string(qv::FileNamePart(name ? name : "")); }

// Text for an HTML page: the characters that HTML reads as markup escaped.
std::string HtmlText(const char* text) {
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += *p;
    }
  }
  return out;
}

// Text files of the package end their lines with CR LF.
std::vector<std::uint8_t> CrLfBytes(const std::string& text) {
  std::vector<std::uint8_t> crlf;
  crlf.reserve(text.size() + text.size() / 16);
  // Line by line: the script file of a large project is hundreds of
  // kilobytes.
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    crlf.insert(crlf.end(), text.begin() + static_cast<std::ptrdiff_t>(start),
                text.begin() + static_cast<std::ptrdiff_t>(end));
    crlf.push_back('\r');
    crlf.push_back('\n');
  }
  crlf.insert(crlf.end(), text.begin() + static_cast<std::ptrdiff_t>(start), text.end());
  return crlf;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(Native(path), std::ios::binary | std::ios::trunc);
  if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return false;
  // What the stream still holds reaches the file only at its close: a full
  // disk shows there.
  out.close();
  return !out.fail();
}

bool WriteTextFile(const std::string& path, const std::string& text) { return WriteFileBytes(path, CrLfBytes(text)); }

bool SamePath(const std::string& a, const std::string& b) {
  return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

const char kHelpTable[] =
    "<p></p>\n"
    "<table id=\"help_table\" width=\"463\" border=\"0\" style=\"font-family: Verdana; color: black\">\n"
    "<tr><td style=\"font-size: 12pt; font-weight: bold\">Norvane Lumeo 2 has failed to load.</td></tr>\n"
    "<tr><td></td></tr>\n"
    "<tr><td style=\"font-size: 12pt; font-weight: bold\">Below is a list of possible solutions.</td></tr>\n"
    "<tr xp7=\"1\" v7=\"1\"><td style=\"font-size: 10pt; background-color: #F2F2F2\">When the information bar of "
    "your browser asks to install the add-on 'Norvane Lumeo' from 'Norvane', click the message and choose Install "
    "ActiveX Control. Repeat this when you are asked again.</td></tr>\n"
    "<tr xp7=\"1\" v7=\"1\" xp6=\"1\"><td style=\"font-size: 3pt\">&nbsp;</td></tr>\n"
    "<tr xp6=\"1\" xp7=\"1\" v7=\"1\"><td style=\"font-size: 10pt; background-color: #F2F2F2\">When the security "
    "warning asks whether to install the software Norvane Lumeo from the publisher Norvane, click Install. Repeat "
    "this when you are asked again.</td></tr>\n"
    "<tr xp6=\"1\" xp7=\"1\" v7=\"1\"><td style=\"font-size: 3pt\">&nbsp;</td></tr>\n"
    "<tr xp6=\"1\" xp7=\"1\" v7=\"1\"><td style=\"font-size: 10pt; background-color: #F2F2F2\">In the Internet "
    "Options of your browser, on the Security tab, set Download signed ActiveX controls to Enable or Prompt."
    "</td></tr>\n"
    "<tr xp6=\"1\" xp7=\"1\" v7=\"1\"><td style=\"font-size: 3pt\">&nbsp;</td></tr>\n"
    "<tr xp6=\"1\" xp7=\"1\"><td style=\"font-size: 10pt; background-color: #F2F2F2\">Your user account needs Power "
    "User or Administrator rights.</td></tr>\n"
    "<tr xp6=\"1\" xp7=\"1\" v7=\"1\"><td style=\"font-size: 3pt\">&nbsp;</td></tr>\n"
    "<tr v7=\"1\"><td style=\"font-size: 10pt; background-color: #F2F2F2\">Your user account needs Administrator "
    "rights.</td></tr>\n"
    "<tr v7=\"1\"><td style=\"font-size: 3pt\">&nbsp;</td></tr>\n"
    "<tr v7=\"1\"><td style=\"font-size: 10pt; background-color: #F2F2F2\">Switch User Account Control off in the "
    "Security Center of the Control Panel.</td></tr>\n"
    "<tr other=\"1\"><td style=\"font-size: 10pt; background-color: #F2F2F2\">A version of Microsoft Windows running "
    "Microsoft Internet Explorer is required for Lumeo 2.</td></tr>\n"
    "</table>\n"
    "<script>\n"
    "function getVerString() {\n"
    "  if (navigator.appName != \"Microsoft Internet Explorer\") return \"other\";\n"
    "  if (navigator.userAgent.indexOf(\"Windows NT 6.0\") != -1) return \"v7\";\n"
    "  if (navigator.userAgent.indexOf(\"MSIE 7\") != -1) return \"xp7\";\n"
    "  return \"xp6\";\n"
    "}\n"
    "window.onload = function() {\n"
    "  var table = document.getElementById(\"help_table\");\n"
    "  if (!table) return;\n"
    "  var ver = getVerString();\n"
    "  for (var i = table.rows.length - 1; i >= 3; i--)\n"
    "    if (table.rows[i].getAttribute(ver) != \"1\") table.deleteRow(i);\n"
    "}\n"
    "</script>\n";

// A file name from a control package: a plain name inside its folder,
// without characters that would break the include line of "Index.js".
bool IsSafeScriptName(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p)
    if (*p == '"' || *p == '\n' || *p == '\r' || static_cast<unsigned char>(*p) < 0x20) return false;
  return qv::ConfinedJoin(CString("."), CString(name)).has_value();
}

}  // namespace

const std::vector<std::uint8_t>& CVelkorProjectConversion::DeflateAheadForPackage(const std::string& path,
                                                                                  std::vector<std::uint8_t> bytes) {
  ForgetDeflatedAhead(path);
  m_deflatedAhead.emplace_back(Native(path), std::make_unique<qv::zip::DeflateAhead>(std::move(bytes)));
  return m_deflatedAhead.back().second->Bytes();
}

qv::zip::DeflateAhead* CVelkorProjectConversion::DeflatedAhead(const std::string& nativePath) const {
  for (const auto& [path, ahead] : m_deflatedAhead)
    if (SamePath(path, nativePath)) return ahead.get();
  return nullptr;
}

void CVelkorProjectConversion::ForgetDeflatedAhead(const std::string& path) {
  const std::string native = Native(path);
  std::erase_if(m_deflatedAhead, [&](const auto& held) { return SamePath(held.first, native); });
}

void CVelkorProjectConversion::CopyFiles2SimulationDir() {
  if (GetPanelType() == 8 && !m_packageFolder) return;
  if (GetPanelType() == 8) return;
  static const char* const kSix[] = {"Velkor.exe",       "velkordraw.dll", "velkorcomm.dll",
                                     "velkorengine.dll", "velkordata.dll", "js32.dll"};
  static const char* const kKinds[3] = {"Velkor-PC/", "Velkor-HPC/", "Velkor-PPC/"};
  if (m_outputKind > 2) return;
  const std::string kind = kKinds[m_outputKind];
  const std::string package = m_packageFolder ? m_packageFolder : "";
  auto copy = [&](const char* file, const std::string& folder) {
    char* source = GetFullFilePath(nullptr, (kind + file).c_str());
    CopyOver(source, folder + file);
    FreeString(source);
  };
  for (const char* f : kSix) copy(f, ProgramFolder());
  if (m_outputKind == 0 && m_64Bit) {
    for (const char* f :
         {"velkordata64.dll", "velkordraw64.dll", "velkorcomm64.dll", "velkorengine64.dll", "js64.dll", "Velkor64.exe"})
      copy(f, package + "bin/");
    copy("LaunchVelkor.exe", package);
  }
}

void CVelkorProjectConversion::CopyFiles2XWebDir() {
  if (GetPanelType() == 8) return;
  const std::string package = m_packageFolder ? m_packageFolder : "";
  std::vector<const char*> files = {"Velkor.cab", "VAzar.cab"};
  if (m_64Bit) {
    files.push_back("Velkor64.cab");
    files.push_back("VAzar64.cab");
  }
  for (const char* f : files) {
    char* source = GetFullFilePath(nullptr, (std::string("Velkor-Browser/") + f).c_str());
    CopyOver(source, package + f);
    FreeString(source);
  }
}

void CVelkorProjectConversion::CreateVelkorIniFile() {
  const std::string path = ProgramFolder() + "Velkor.ini";
  std::error_code ec;
  fs::remove(Native(path), ec);
  const SIZE size = GetPanelSize();
  IniSections ini;
  ini.Add("Velkor", "simulation", IsSimulateMode() ? "1" : "0");
  ini.Add("Velkor", "scripting", GetScriptObjList() ? "1" : "0");
  ini.Add("Velkor", "width", std::to_string(size.cx));
  ini.Add("Velkor", "height", std::to_string(size.cy));
  // The project's name without its extension.
  std::string name = GetProjectNameOnly() ? GetProjectNameOnly() : "";
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  ini.Add("Title", "ProjectName", name);
  ini.Add("XComm", "DHCP", ISGatewayDHCP() ? "1" : "0");
  ini.Add("XComm", "HostName", GetGatewayHostName() ? GetGatewayHostName() : "");
  ini.Add("XComm", "port", std::to_string(static_cast<long>(GetGatewayPortAddress())));
  // A project without a controller address (none given, or the empty
  // address 0.0.0.0 of the project's settings) writes no address: the
  // runtime then takes its own.
  if (const char* address = GetGatewayIPAddress(); address && *address && std::string_view(address) != "0.0.0.0")
    ini.Add("XComm", "address", address);
  ini.Add("Velkor", "kiosk", IsKioskMode() ? "1" : "0");
  ini.Add("Velkor", "RightMouseClick", IsRightClick() ? "1" : "0");
  ini.Add("Velkor", "RightMouseClickSimulation", IsRightClickSimulation() ? "1" : "0");
  ini.Add("Velkor", "RightMouseClickTimeout", std::to_string(GetRightClickSimPeriod()));
  ini.Write(path);
}

void CVelkorProjectConversion::CreateGatewayIniFile() {
  const std::string path = ProgramFolder() + "Gateway.ini";
  std::error_code ec;
  // A list of an earlier compile would name controllers this project no
  // longer has.
  fs::remove(Native(path), ec);
  if (m_gatewayCount == 0) return;
  IniSections ini;
  ini.Add("Gateway List", "Count", std::to_string(m_gatewayCount));
  for (int i = 1; i <= m_gatewayCount; ++i) {
    const std::string n = std::to_string(i);
    if (const char* s = GetAdditionAlias(i - 1)) ini.Add("Gateway List", "Alias" + n, s);
    if (const char* s = GetAdditionIPAddress(i - 1)) ini.Add("Gateway List", "Address" + n, s);
    if (const char* s = GetAdditionPort(i - 1)) ini.Add("Gateway List", "Port" + n, s);
  }
  if (GetDefaultGatway()) ini.Add("Gateway List", "Default", GetDefaultGatway());
  ini.Write(path);
}

void CVelkorProjectConversion::WriteConfigFile() {
  const std::string path = std::string(m_packageFolder ? m_packageFolder : "") + "_config_ini_";
  // The start page as the package holds it.
  WriteTextFile(path, "webdefault=" + PackagePageName(GetMainHtmFileName()) + "\n");
}

void CVelkorProjectConversion::WriteMainHtmFile() {
  if (GetMainHtmFileName() && std::strcmp(GetMainHtmFileName(), ".html") == 0) {
    char* html = ReplaceExtension(nullptr, GetProjectNameOnly() ? GetProjectNameOnly() : "", ".html");
    SetMainHtmFileName(html);
    FreeString(html);
  }
  const std::string file = PackagePageName(GetMainHtmFileName());
  if (file.empty()) return;
  const std::string object = std::string("document.writeln('<OBJECT ID=\"Vazar\" CLASSID=\"CLSID:");
  std::string html = "<HTML>\n<HEAD>\n<TITLE>";
  html += "Velkor:";
  html += HtmlText(GetProjectNameOnly());
  html += "</TITLE>\n</HEAD>\n<BODY>\n\n";
  html += "<CENTER>\n";
  html += "<script>\n";
  html += "if(window.navigator.platform == \"Win32\")\n";
  html += object + kInstallerClassId + "\" CODEBASE=\"Vazar.cab\">')\n";
  html += "else if (window.navigator.platform == \"Win64\")\n";
  html += object + kInstallerClassId + "\" CODEBASE=\"Vazar64.cab\">')\n";
  html += "</script>\n";
  html += kHelpTable;
  html += "</OBJECT>\n</CENTER>\n\n";
  html += "</BODY>\n</HTML>\n";
  std::ofstream out(Native(std::string(m_packageFolder ? m_packageFolder : "") + file), std::ios::binary);
  out << html;
}

void CVelkorProjectConversion::ProjectHtmFile() {
  if (GetProjectHtmFileName() && std::strcmp(GetProjectHtmFileName(), ".html") == 0) {
    char* html = ReplaceExtension(nullptr, GetProjectNameOnly() ? GetProjectNameOnly() : "", ".html");
    SetProjectHtmFileName(html);
    FreeString(html);
  }
  const std::string file = PackagePageName(GetProjectHtmFileName());
  if (file.empty()) return;
  const SIZE size = GetPanelSize();
  std::string html = "<HTML>\n";
  if (m_htmlBefore) {
    html += m_htmlBefore;
  } else {
    html += "<HEAD>\n<TITLE>";
    html += "Velkor:";
    html += HtmlText(GetProjectNameOnly());
    html += "</TITLE>\n</HEAD>\n<BODY TOPMARGIN=\"0\" LEFTMARGIN=\"0\" MARGINHEIGHT=\"0\" MARGINWIDTH=\"0\">\n";
    html += "<CENTER>\n";
  }
  auto object = [&](const char* cab) {
    std::string s = "document.writeln('<OBJECT ID=\"Velkor\" CLASSID=\"CLSID:";
    s += kPanelClassId;
    s += std::string("\" CODEBASE=\"") + cab + "\" ";
    s += "WIDTH=\"" + std::to_string(size.cx) + "\" HEIGHT=\"" + std::to_string(size.cy) + "\">')\n";
    return s;
  };
  html += "<script>\n";
  html += "if(window.navigator.platform == \"Win32\")\n";
  html += object("Velkor.cab");
  html += "else if (window.navigator.platform == \"Win64\")\n";
  html += object("Velkor64.cab");
  html += "</script>\n";
  html += kHelpTable;
  html += m_htmlAfter ? m_htmlAfter : "</CENTER>\n";
  html += "\n</BODY>\n</HTML>\n";
  std::ofstream out(Native(std::string(m_packageFolder ? m_packageFolder : "") + file), std::ios::binary);
  out << html;
}

void CVelkorProjectConversion::ExportScriptInfo(const char* folder) {
  if (!GetScriptObjList() || !folder || !*folder) return;
  std::string target = folder;
  if (target.back() != '/') target += '/';
  // Panels of font scale levels 16 and 18 keep shared files in a "common"
  // folder; here it stands inside the package.
  const int level = GetFontScaleLevel(nullptr);
  if (level == 16 || level == 18) target += "common/";
  std::error_code ec;
  fs::create_directories(Native(target), ec);
  std::string js = "function OnDocOpen(Document)\n{\n";
  js += "    /* include all files required by all used controls */\n";
  auto include = [&](const char* file) {
    js += "    try {\n";
    js += std::string("        Include(\"") + file + "\")\n";
    js += "    }\n    catch (e) {\n";
    js += "        DebugPrint(e)\n";
    js += "    }\n";
  };
  auto copyIn = [&](const CScriptObjInfo* info, const char* file) {
    const std::string source = std::string(info->GetPkgExtractPath() ? info->GetPkgExtractPath() : "") + "/" + file;
    ForgetDeflatedAhead(target + file);
    CopyOver(source, target + file);
  };
  std::set<std::string> included;
  for (const CScriptObjInfo* info = GetScriptObjList(); info; info = info->GetNext()) {
    const char* run = info->GetRunFile();
    if (run && *run) {
      if (!IsSafeScriptName(run)) {
        SendCompileMessage(
            qv::kCompileWarning, 10,
            (std::string("[Script]:The run file name \"") + run + "\" cannot be used; it is left out.").c_str());
      } else {
        copyIn(info, run);
        if (included.insert(run).second) {
          AddToFileList(run, 0, 0, 0, 0, 0, 0, 0, 0);
          include(run);
        }
      }
    }
    for (unsigned i = 0; i < info->GetDependencyCount(); ++i) {
      const char* dep = info->GetDependency(i);
      if (!dep || !*dep) continue;
      if (!IsSafeScriptName(dep)) {
        SendCompileMessage(
            qv::kCompileWarning, 10,
            (std::string("[Script]:The file name \"") + dep + "\" cannot be used; it is left out.").c_str());
        continue;
      }
      copyIn(info, dep);
      AddToFileList(dep, 0, 0, 0, 0, 0, 0, 0, 0);
      include(dep);
    }
  }
  js += "\n    /* declare variables that will be used for all controls */\n";
  js += "    var Properties\n    var Control\n";
  js += "\n    // references to all the controls we create\n";
  js += "    var Controls = new Object\n\n    /* for each control */\n";
  for (const CScriptObjInfo* info = GetScriptObjList(); info; info = info->GetNext()) {
    if (const char* dump = info->GetPropDump()) js += dump;
    js += '\n';
  }
  js += "}\n";
  std::vector<std::uint8_t> index = CrLfBytes(js);
  js = {};
  const std::string indexPath = target + "Index.js";
  if (GetPanelType() == 8) {
    if (!WriteFileBytes(indexPath, DeflateAheadForPackage(indexPath, std::move(index)))) ForgetDeflatedAhead(indexPath);
  } else {
    WriteFileBytes(indexPath, index);
  }
  AddToFileList("Index.js", 0, 0, 0, 0, 0, 0, 0, 0);
}

int CVelkorProjectConversion::CreateZozFile() {
  char* archive = ReplaceExtension(nullptr, GetProjectName() ? GetProjectName() : "", ".qvz");
  const std::string archivePath = Native(archive);
  FreeString(archive);
  std::error_code ec;
  fs::create_directories(fs::path(archivePath).parent_path(), ec);
  // The archive takes its place only when complete: an archive that cannot
  // be written fails the compile, and the package folder stays as it is.
  const std::string package = Native(m_packageFolder ? m_packageFolder : "");
  long total = 0;
  const std::string failed = qv::WriteFileAtomically(archivePath, [&](const std::string& temp) -> std::string {
    qv::zip::Writer zip;
    auto fail = [&]() -> std::string {
      if (zip.IsOpen()) zip.Close();
      return "not written";
    };
    if (!zip.Open(temp)) return fail();
    for (const auto& entry : fs::directory_iterator(package, ec)) {
      std::error_code fileError;
      const std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.' || !entry.is_regular_file(fileError)) continue;
      // The display list is most of the package: it is deflated in pieces on
      // several threads (the user waits for the compile's wall clock).
      // The files the compile wrote itself were deflated while it went on.
      if (qv::zip::DeflateAhead* ahead = DeflatedAhead(entry.path().string())) {
        const qv::zip::DeflatedEntry& deflated = ahead->Finish();
        if (!deflated.ok || !zip.AddDeflated(name, deflated, GetTime())) return fail();
        total += static_cast<long>(ahead->Bytes().size());
        continue;
      }
      std::vector<std::uint8_t> bytes;
      qv::zip::DeflatedEntry deflated;
      if (!qv::zip::ReadSourceFile(entry.path().string(), bytes)) return fail();
      if (!qv::zip::DeflateEntryInPieces(bytes.data(), bytes.size(), deflated)) return fail();
      if (!zip.AddDeflated(name, deflated, GetTime())) return fail();
      total += static_cast<long>(bytes.size());
    }
    m_deflatedAhead.clear();
    if (ec || !zip.Close()) return fail();
    return {};
  });
  if (!failed.empty()) {
    ReportCompileError(
        "An unknown error occurred while creating the compiled QVZ file. Project may need to be recompiled.");
    return 0;
  }
  SetTotalUncompressFileSize(total);
  // The package folder goes only when it is empty: it keeps the display
  // list that the compile log names beside the archive.
  fs::remove(package, ec);
  return 1;
}
