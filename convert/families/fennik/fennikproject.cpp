// The Fennik project conversion: the compile from its start to its end in
// both formats, the application file, the resource file, the archive and
// the manifest.
#include <strings.h>
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "qvconvert/compilemessages.h"
#include "qvconvert/fennik.h"
#include "qvconvert/panelzipfile.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"

namespace fs = std::filesystem;
using namespace qv::fennik;

namespace {

std::string Native(const std::string& p) { return qv::NativePath(CString(p.c_str())); }

// The name up to its last "." (the whole name without one).
std::string Stem(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

TiXmlElement* NewFile(TiXmlDocument& doc, const char* encoding, const char* type, const char* version) {
  doc.InsertEndChild(TiXmlDeclaration("1.0", encoding, ""));
  TiXmlElement* file = doc.InsertEndChild(TiXmlElement("File"))->ToElement();
  SetAttr(file, "Type", type);
  SetAttr(file, "Version", version);
  return file;
}

}  // namespace

bool FennikFont::Equals(const LOGFONTA& o) const {
  const LOGFONTA& f = font;
  return f.lfHeight == o.lfHeight && f.lfWidth == o.lfWidth && f.lfEscapement == o.lfEscapement &&
         f.lfOrientation == o.lfOrientation && f.lfWeight == o.lfWeight && f.lfItalic == o.lfItalic &&
         f.lfUnderline == o.lfUnderline && f.lfStrikeOut == o.lfStrikeOut && f.lfCharSet == o.lfCharSet &&
         f.lfOutPrecision == o.lfOutPrecision && f.lfClipPrecision == o.lfClipPrecision &&
         f.lfQuality == o.lfQuality && f.lfPitchAndFamily == o.lfPitchAndFamily &&
         strncasecmp(f.lfFaceName, o.lfFaceName, sizeof f.lfFaceName) == 0;
}

CFennikProjectConversion::CFennikProjectConversion() = default;

CFennikProjectConversion::~CFennikProjectConversion() = default;

SYSTEMTIME CFennikProjectConversion::Now() const {
  if (m_clock) return m_clock();
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  SYSTEMTIME t = qv::LocalSystemTime(ts.tv_sec);
  t.wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
  return t;
}

// The one rule for the version of every file of the family.
const char* CFennikProjectConversion::GetFileVersion() const {
  if (m_currentFormat == 0) return "1.0.8";
  switch (GetPanelType()) {
    case 12:
      return "3.1.0";
    case 13:
      return "5.1.0";
    default:
      return "2.1.0";
  }
}

void CFennikProjectConversion::SetDisplayVersion(int v) {
  if (v > m_displayVersion) m_displayVersion = v;
}

int CFennikProjectConversion::GetBuildInImageID(const char* name) {
  const int id = CPanelProjectConversion::GetBuildInImageID(name);
  if (id != 0 && name) {
    const int version = pnlGetImageVersion(name);
    if (version != 0) SetDisplayVersion(version);
  }
  return id;
}

void CFennikProjectConversion::SetDefaultLaunchUrl(const char* url) {
  if (!url || !*url) return;
  char value[100] = {0};
  if (pnlGetPropInitialValue(90145, value, sizeof value, 1, 0, "") != 2) return;
  SetOpenURLDefaultPath(url);
  SetDisplayVersion(std::atoi(value));
}

std::string CFennikProjectConversion::FormatText(const char* text) {
  if (!text) return {};
  std::string s;
  for (const char* p = text; *p; ++p)
    if (*p != '\r') s += *p;
  if (GetLanguage() != 0) {
    bool multiByte = false;
    for (const char c : s) multiByte = multiByte || qv::IsLeadByte(static_cast<unsigned char>(c));
    if (multiByte) {
      SetUseUTF8();
      return qv::AnsiToUtf8(s);
    }
  }
  return s;
}

// ---------------------------------------------------------------------------
// Resources

int CFennikProjectConversion::AddText(const std::string& text) {
  for (std::size_t i = 0; i < m_texts.size(); ++i)
    if (m_texts[i] == text) return static_cast<int>(i) + 1;
  m_texts.push_back(text);
  return static_cast<int>(m_texts.size());
}

int CFennikProjectConversion::AddFont(const LOGFONTA& font, bool* added) {
  if (added) *added = false;
  for (std::size_t i = 0; i < m_fonts.size(); ++i)
    if (m_fonts[i].Equals(font)) return static_cast<int>(i) + 1;
  FennikFont f;
  f.font = font;
  f.font.lfFaceName[sizeof f.font.lfFaceName - 1] = 0;
  m_fonts.push_back(f);
  if (added) *added = true;
  return static_cast<int>(m_fonts.size());
}

namespace {
int FindResource(std::vector<FennikResource>& list, const FennikResource& r) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const FennikResource& e = list[i];
    const bool formatsDiffer = !e.format.empty() && !r.format.empty() && e.format != r.format;
    if (e.hasData == r.hasData && e.data == r.data && !formatsDiffer) return static_cast<int>(i) + 1;
  }
  list.push_back(r);
  return static_cast<int>(list.size());
}
}  // namespace

int CFennikProjectConversion::AddImage(const FennikResource& image) { return FindResource(m_images, image); }
int CFennikProjectConversion::AddVideo(const FennikResource& video) { return FindResource(m_videos, video); }

// ---------------------------------------------------------------------------
// Files

void CFennikProjectConversion::AddFile(const FennikFile& file) { m_files.push_back(file); }

int CFennikProjectConversion::IsFileAlreadyInFileList(const char* name) const {
  if (!name) return 0;
  for (const FennikFile& f : m_files)
    if (f.name == name) return 1;
  return 0;
}

bool CFennikProjectConversion::WriteOutputFile(const std::string& name, const std::string& bytes) {
  const std::string path = Native(m_staging + name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    ReportCompileError(("The file \"" + name + "\" of the compile could not be written.").c_str());
    SetProjectFailed();
    return false;
  }
  return true;
}

void CFennikProjectConversion::ReportBadFileName(const char* page, const char* object, const std::string& name) {
  std::string line = "[";
  line += page ? page : "";
  line += "]:[";
  line += object ? object : "";
  line += "]:The file name \"" + name + "\" is not a plain file name inside the archive; the project cannot be compiled.";
  ReportCompileError(line.c_str());
  SetProjectFailed();
}

std::string CFennikProjectConversion::ManifestPath() const {
  const char* only = GetProjectNameOnly();
  return m_staging + Stem(only ? only : "") + "_Manifest.xml";
}

// ---------------------------------------------------------------------------
// Start

int CFennikProjectConversion::BeginConvertProject() {
  if (GetPanelType() == 6) {
    m_currentFormat = 0;
    return BeginConvertProjectOldFormat();
  }
  return StartCompile();
}

int CFennikProjectConversion::BeginConvertProjectOldFormat() { return StartCompile(); }

int CFennikProjectConversion::StartCompile() {
  const std::string project = GetProjectName() ? GetProjectName() : "";
  ParseProjectName();
  const std::size_t sep = project.find_last_of("/\\");
  const char* only = GetProjectNameOnly();
  // The archive lies in a folder of its own that the compile owns.
  if (sep == std::string::npos || !only || !IsPlainFileName(only)) {
    Fail2CreateFileMsg();
    return 0;
  }
  m_staging = project.substr(0, sep + 1);
  for (char& c : m_staging)
    if (c == '\\') c = '/';
  m_archive = project;
  m_zip = std::make_unique<CPanelZipFile>(this, 0);
  m_zip->SetPaths(project.c_str(), project.c_str());
  char* app = ReplaceExtension(nullptr, only, ".xml");
  m_appFileName = app ? app : "";
  FreeString(app);
  if (!IsOK2CreateProject((m_staging + m_appFileName).c_str(), 1)) {
    m_zip.reset();
    return 0;
  }
  SetFirstPage(1);
  CheckFileAttr((m_staging + m_appFileName).c_str());
  m_progressDlg = std::make_unique<CCmplProgressDlg>(m_hwnd, GetProjectName(), GetTarget(), only, GetPageCountTotal(),
                                                     m_progressView);
  m_progressDlg->SetShowDlgFlag(GetCompileDialog());
  return m_progressDlg->Open();
}

// ---------------------------------------------------------------------------
// The application file

void CFennikProjectConversion::WriteApplicationCommon(TiXmlElement* file, bool oldFormat) {
  m_oldCursor.Reset(file);
  TiXmlElement* app = m_oldCursor.Open("Application");
  SetAttr(app, "Debug", TrueFalse(IsDebug() != 0));
  const SIZE size = GetPanelSize();
  if (oldFormat) {
    SetAttr(m_oldCursor.Open("Platform"), "Name", "iPhone 3G");
    m_oldCursor.TextLeaf("OS", "2.1");
    m_oldCursor.TextLeaf("DeviceName", "iPhone");
  } else {
    char value[100] = {0};
    const bool named = pnlGetPropInitialValue(90307, value, 40, 1, 0, "") == 2;
    SetAttr(m_oldCursor.Open("Platform"), "Name", named ? value : "iPhone 3G");
    char os[100] = {0};
    const bool hasOs = pnlGetPropInitialValue(90330, os, 40, 1, 0, "") == 2;
    m_oldCursor.TextLeaf("OS", hasOs ? os : "2.1");
    char rack[100] = {0};
    if (pnlGetRackNameForPanel(rack, 40) != 0) rack[0] = 0;
    m_oldCursor.TextLeaf("DeviceName", rack);
  }
  m_oldCursor.TextLeaf("DisplayUnit", "pixel");
  m_oldCursor.TextLeaf("DisplayWidth", std::to_string(size.cx));
  m_oldCursor.TextLeaf("DisplayHeight", std::to_string(size.cy));
  m_oldCursor.Close();
  m_oldCursor.Open("Information");
  m_oldCursor.TextLeaf("ToolName", "Quorvel");
  m_oldCursor.TextLeaf("ToolVersion", std::to_string(GetVersion()));
  const SYSTEMTIME t = Now();
  if (oldFormat) {
    char date[64];
    std::snprintf(date, sizeof date, "%i/%i/%i %i:%i:%i", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wMilliseconds);
    m_oldCursor.TextLeaf("Date", date);
  } else {
    m_oldCursor.TextLeaf("Date", BuildStamp(t));
  }
  m_oldCursor.Close();
  m_oldCursor.Open("Setting");
  if (GetGatewayHostName()) m_oldCursor.TextLeaf("NetworkName", GetGatewayHostName());
  if (GetGatewayIPAddress()) m_oldCursor.TextLeaf("Address", GetGatewayIPAddress());
  m_oldCursor.TextLeaf("Port", std::to_string(GetGatewayPortAddress()));
  m_oldCursor.Close();
  SetAttr(m_oldCursor.Leaf("ZOrder"), "Fixed", TrueFalse(GetSubPageZOrder() != 0));
  if (GetJoin() != 0) {
    if (oldFormat) {
      m_oldCursor.Open("Commands");
      TiXmlElement* c = m_oldCursor.Leaf("Command");
      SetAttr(c, "Id", GetJoin());
      SetAttr(c, "Type", "DigitalPress");
      SetAttr(c, "Name", "Return");
    } else {
      m_oldCursor.Open("Bindings");
      TiXmlElement* b = m_oldCursor.Leaf("Binding");
      SetAttr(b, "Id", GetJoin());
      SetAttr(b, "Type", "Digital");
      SetAttr(b, "Property", "Return");
    }
    m_oldCursor.Close();
  }
}

int CFennikProjectConversion::WriteApplicationHeader() {
  m_appDoc = std::make_unique<TiXmlDocument>();
  TiXmlElement* file = NewFile(*m_appDoc, "ISO-8859-1", "Application", GetFileVersion());
  WriteApplicationCommon(file, false);
  return 1;
}

int CFennikProjectConversion::WriteApplicationHeaderOldFormat() {
  m_appDoc = std::make_unique<TiXmlDocument>();
  TiXmlElement* file = NewFile(*m_appDoc, "ISO-8859-1", "Application", GetFileVersion());
  WriteApplicationCommon(file, true);
  return 1;
}

void CFennikProjectConversion::WriteRootPageOldFormat(const char* rootPageName) {
  m_oldCursor.TextLeaf("RootPage", rootPageName ? rootPageName : "");
  m_oldCursor.Close();  // Application
}

void CFennikProjectConversion::EndAppFile(const char* rootPageName) {
  if (!m_appDoc || m_appWritten) return;
  m_oldCursor.TextLeaf("RootPage", rootPageName ? rootPageName : "");
  if (!m_openUrlDefaultPath.empty()) m_oldCursor.TextLeaf("DefaultLaunchUrl", FormatText(m_openUrlDefaultPath.c_str()));
  const std::string bytes = PrintDocument(*m_appDoc);
  m_appDoc.reset();
  m_oldCursor.Reset(nullptr);
  m_appWritten = true;
  m_appFileSize = static_cast<long>(bytes.size());
  if (!WriteOutputFile(m_appFileName, bytes)) m_failedWrite = true;
  AddTotalXMLFileSize(m_appFileSize);
}

// ---------------------------------------------------------------------------
// Resource file

int CFennikProjectConversion::IsFontNameSupported(const char* name) {
  char font[100] = {0};
  if (!pnlGetFirstSupportFont(font, sizeof font, "")) return 0;
  for (int i = 1;; ++i) {
    if (std::strcmp(font, name) == 0) return 1;
    if (!pnlGetNextSupportFont(font, sizeof font, i, "")) return 0;
  }
}

std::string CFennikProjectConversion::GetRealFontName(const LOGFONTA& font) {
  const std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
  bool bold = false, italic = false;
  if (font.lfWeight == 700 && face.find("Bold") == std::string::npos) bold = IsFontNameSupported((face + " Bold").c_str());
  if (font.lfItalic == 1 && face.find("Italic") == std::string::npos)
    italic = IsFontNameSupported((face + " Italic").c_str());
  if (bold && italic) return face + " Bold Italic";
  if (bold) return face + " Bold";
  if (italic) return face + " Italic";
  return face;
}

std::string CFennikProjectConversion::CompileFontName(const LOGFONTA& font) {
  const std::string real = GetRealFontName(font);
  char name[100] = {0};
  if (pnlGetCompileFontName(name, sizeof name, real.c_str(), "")) return name;
  return std::string(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
}

void CFennikProjectConversion::WriteDataObject() {
  if (m_fonts.empty() && m_texts.empty() && m_images.empty() && m_videos.empty()) return;
  const char* only = GetProjectNameOnly();
  const std::string name = Stem(only ? only : "") + "_Resource.xml";
  std::error_code ec;
  fs::remove(Native(m_staging + name), ec);
  TiXmlDocument doc;
  TiXmlElement* file = NewFile(doc, m_useUtf8 ? "UTF-8" : "ISO-8859-1", "Resource", GetFileVersion());
  XmlCursor out(file);
  out.Open("Resources");
  int n = 0;
  for (const FennikFont& f : m_fonts) {
    TiXmlElement* e = out.Leaf("Font");
    SetAttr(e, "Id", ++n);
    SetAttr(e, "Size", std::labs(f.font.lfHeight));
    SetAttr(e, "FaceName", CompileFontName(f.font));
    SetAttr(e, "Weight", f.font.lfWeight);
    SetAttr(e, "Bold", TrueFalse(f.font.lfWeight == 700));
    SetAttr(e, "Italic", TrueFalse(f.font.lfItalic != 0));
    SetAttr(e, "Underline", TrueFalse(f.font.lfUnderline != 0));
    SetAttr(e, "Strike", TrueFalse(f.font.lfStrikeOut != 0));
  }
  n = 0;
  for (const std::string& t : m_texts) SetAttr(out.TextLeaf("Text", t), "Id", ++n);
  n = 0;
  for (const FennikResource& r : m_images) {
    TiXmlElement* e = out.Open("Image");
    SetAttr(e, "Id", ++n);
    SetAttr(e, "Native", TrueFalse(r.native != 0));
    if (r.hasData) SetAttr(e, "Path", r.data);
    SetAttr(e, "Format", r.format);
    TiXmlElement* s = out.Leaf("Size");
    SetAttr(s, "Units", "Pixels");
    SetAttr(s, "Width", r.width);
    SetAttr(s, "Height", r.height);
    out.Close();
  }
  n = 0;
  for (const FennikResource& r : m_videos) {
    TiXmlElement* e = out.Leaf("Video");
    SetAttr(e, "Id", ++n);
    SetAttr(e, "Format", r.format);
    if (r.hasData) SetAttr(e, "Path", r.data);
  }
  std::string bytes = PrintDocument(doc);
  if (m_useUtf8) {
    // The UTF-8 form ends its lines in a single line feed.
    std::string lf;
    for (const char c : bytes)
      if (c != '\r') lf += c;
    bytes.swap(lf);
  }
  if (!WriteOutputFile(name, bytes)) {
    m_failedWrite = true;
    return;
  }
  const long size = static_cast<long>(bytes.size());
  AddTotalXMLFileSize(size);
  FennikFile entry;
  entry.name = name;
  entry.size = size;
  entry.type = "Resource";
  entry.build = BuildStamp(Now());
  AddFile(entry);
}

void CFennikProjectConversion::WriteDataObjectOldFormat(TiXmlElement* file) {
  XmlCursor out(file);
  if (!m_fonts.empty()) {
    out.Open("Resource");
    int n = 0;
    for (const FennikFont& f : m_fonts) {
      SetAttr(out.Open("Font"), "Id", ++n);
      out.TextLeaf("Size", std::to_string(std::labs(f.font.lfHeight)));
      out.TextLeaf("FaceName", CompileFontName(f.font));
      out.TextLeaf("Weight", std::to_string(f.font.lfWeight));
      out.TextLeaf("Bold", TrueFalse(f.font.lfWeight == 700));
      out.TextLeaf("Italic", TrueFalse(f.font.lfItalic != 0));
      out.TextLeaf("Underline", TrueFalse(f.font.lfUnderline != 0));
      out.TextLeaf("Strike", TrueFalse(f.font.lfStrikeOut != 0));
      out.Close();
    }
    out.Close();
  }
  if (!m_texts.empty()) {
    out.Open("Resource");
    int n = 0;
    for (const std::string& t : m_texts) {
      SetAttr(out.Open("Text"), "Id", ++n);
      out.TextLeaf("String", t.substr(0, t.find('\0')));
      out.Close();
    }
    out.Close();
  }
  if (!m_images.empty()) {
    out.Open("Resource");
    int n = 0;
    for (const FennikResource& r : m_images) {
      TiXmlElement* e = out.Open("Image");
      SetAttr(e, "Id", ++n);
      SetAttr(e, "Native", TrueFalse(r.native != 0));
      if (r.hasData) out.TextLeaf("Path", r.data);
      out.Open("Position");
      out.TextLeaf("X", "0");
      out.TextLeaf("Y", "0");
      out.Close();
      out.Open("Size");
      out.TextLeaf("Width", std::to_string(r.width));
      out.TextLeaf("Height", std::to_string(r.height));
      out.Close();
      out.TextLeaf("Format", r.format);
      out.Close();
    }
    out.Close();
  }
}

// ---------------------------------------------------------------------------
// Archive and manifest

std::string CFennikProjectConversion::CreateZozFile(bool oldFormat) {
  // The join-remap file of an earlier compile is carried over; the earlier
  // archive goes.
  if (m_zip->ArchiveExists()) {
    m_zip->ExtractRemapFile(nullptr);
    std::error_code ec;
    if (fs::is_regular_file(Native(m_staging + CPanelZipFile::RemapFileName()), ec)) {
      FennikFile remap;
      remap.name = CPanelZipFile::RemapFileName();
      remap.size = static_cast<long>(fs::file_size(Native(m_staging + remap.name), ec));
      AddFile(remap);
    }
  }
  if (IsCompileLog()) SendCompileMessage(qv::kCompileMessage, 0, "[Adding Data]");
  if (m_progressDlg) m_progressDlg->SetFinalPhaseCount(static_cast<int>(m_files.size()));
  const std::time_t time = GetTime();
  for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
    if (it->folder.empty())
      m_zip->AddFileAtRoot(it->name.c_str(), time);
    else
      m_zip->AddFile((m_staging + it->name).c_str(), it->folder.c_str(), time);
    if (m_progressDlg) m_progressDlg->UpdateFinalPhaseData();
  }
  m_zip->WriteArchive();
  const long long content = m_zip->GetArchiveContentSize();
  const long long compressed = m_zip->GetArchiveCompressedSize();
  if (oldFormat) {
    SetXMLFileSize(m_appFileSize);
    SetTotalUncompressFileSize(pnlGetPanelType("") == 6 ? m_appFileSize : static_cast<long>(content));
    m_archiveSize = static_cast<long>(compressed);
    return HundredthsStamp(Now());
  }
  if (GetPanelType() != 6) {
    SetXMLFileSize(m_totalXmlFileSize);
    SetTotalUncompressFileSize(static_cast<long>(content));
  }
  std::error_code ec;
  const auto length = fs::file_size(Native(m_archive), ec);
  m_archiveSize = ec ? static_cast<long>(compressed) : static_cast<long>(length);
  return BuildStamp(Now());
}

void CFennikProjectConversion::CreateManifestFile(const std::string& archiveBuild, const std::string& applicationBuild) {
  const std::string path = ManifestPath();
  std::error_code ec;
  fs::remove(Native(path), ec);
  TiXmlDocument doc;
  TiXmlElement* file = NewFile(doc, "ISO-8859-1", "Manifest", GetFileVersion());
  SetAttr(file, "ObjectDisplayList", m_displayVersion);
  XmlCursor out(file);
  const char* only = GetProjectNameOnly();
  TiXmlElement* project = out.Open("Project");
  SetAttr(project, "FileName", only ? only : "");
  SetAttr(project, "Size", m_archiveSize);
  SetAttr(project, "Build", archiveBuild);
  out.Open("Sources");
  TiXmlElement* app = out.Leaf("Source");
  SetAttr(app, "FileName", m_appFileName);
  SetAttr(app, "Size", m_appFileSize);
  SetAttr(app, "Type", "Application");
  SetAttr(app, "Build", applicationBuild);
  if (char* minimum = GetRegPath("SOFTWARE\\Wow6432Node\\Norvane Electronics Inc.\\Norvane Pelix UI Controls",
                                 "Min Norvane App Version")) {
    SetAttr(app, "MinimumZKGVersion", minimum);
    FreeString(minimum);
  }
  for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
    if (it->name == m_appFileName || it->type.empty()) continue;
    TiXmlElement* s = out.Leaf("Source");
    SetAttr(s, "FileName", it->name);
    SetAttr(s, "Size", it->size);
    SetAttr(s, "Type", it->type);
    SetAttr(s, "Build", it->build);
  }
  std::ofstream(Native(path), std::ios::binary | std::ios::trunc) << PrintDocument(doc);
}

void CFennikProjectConversion::CreateManifestFileOldFormat(const std::string& archiveBuild,
                                                           const std::string& applicationBuild) {
  const std::string path = ManifestPath();
  std::error_code ec;
  fs::remove(Native(path), ec);
  TiXmlDocument doc;
  TiXmlElement* file = NewFile(doc, "ISO-8859-1", "Manifest", GetFileVersion());
  XmlCursor out(file);
  out.Open("Project");
  out.Open("Sources");
  TiXmlElement* app = out.Leaf("Source");
  SetAttr(app, "Name", m_appFileName);
  SetAttr(app, "Size", m_appFileSize);
  SetAttr(app, "Type", "Application");
  SetAttr(app, "Build", applicationBuild);
  TiXmlElement* archive = out.Leaf("Source");
  SetAttr(archive, "Name", GetProjectNameOnly() ? GetProjectNameOnly() : "");
  SetAttr(archive, "Size", m_archiveSize);
  SetAttr(archive, "Type", "Archive");
  SetAttr(archive, "Build", archiveBuild);
  std::ofstream(Native(path), std::ios::binary | std::ios::trunc) << PrintDocument(doc);
}

// ---------------------------------------------------------------------------
// End

void CFennikProjectConversion::DeleteIntermediateFiles() {
  std::error_code ec;
  for (const FennikFile& f : m_files) fs::remove(Native(m_staging + f.name), ec);
  // The application file is written before it enters the list.
  if (!m_appFileName.empty()) fs::remove(Native(m_staging + m_appFileName), ec);
}

int CFennikProjectConversion::PostCmplCleanup() {
  std::error_code ec;
  if (!m_staging.empty()) {
    DeleteIntermediateFiles();
    if (m_progressDlg && m_progressDlg->IsCanceled()) {
      // Only what this compile wrote goes: the folder may hold files of the
      // user's.
      fs::remove(Native(m_staging + m_appFileName), ec);
      fs::remove(Native(ManifestPath()), ec);
      fs::remove(Native(m_archive), ec);
    }
    fs::remove(Native(m_staging), ec);  // only when empty
  }
  const int result = m_progressDlg ? m_progressDlg->EndCmplPrj() : 0;
  m_progressDlg.reset();
  m_exporting = 0;
  return result;
}

int CFennikProjectConversion::EndConvertProject() {
  if (m_currentFormat == 0) return EndConvertProjectOldFormat();
  if (!m_zip) return 0;
  if (GetErrorCount() == 0 && !m_appWritten) {
    // A project of subpages only: the application file still closes.
    if (!m_appDoc) WriteApplicationHeader();
    EndAppFile(GetFirstPageName() ? GetFirstPageName() : "");
  }
  if (GetErrorCount() == 0) WriteDataObject();
  if (GetErrorCount() != 0 || m_failedWrite) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  const std::string applicationBuild = BuildStamp(Now());
  FennikFile app;
  app.name = m_appFileName;
  app.size = m_appFileSize;
  AddFile(app);
  const std::string archiveBuild = CreateZozFile(false);
  if (m_zip->HasFailed() || GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    return 0;
  }
  CreateManifestFile(archiveBuild, applicationBuild);
  return PostCmplCleanup();
}

int CFennikProjectConversion::EndConvertProjectOldFormat() {
  if (!m_zip) return 0;
  if (!m_appDoc) WriteApplicationHeaderOldFormat();
  TiXmlElement* file = m_appDoc->RootElement();
  WriteDataObjectOldFormat(file);
  const std::string bytes = PrintDocument(*m_appDoc);
  m_appDoc.reset();
  m_oldCursor.Reset(nullptr);
  m_appFileSize = static_cast<long>(bytes.size());
  if (GetErrorCount() == 0 && !WriteOutputFile(m_appFileName, bytes)) m_failedWrite = true;
  const int limit = pnlGetMaxDisplayListSize();
  SetTotalUncompressFileSize(m_appFileSize);
  if (limit > 0 && m_appFileSize > limit) {
    std::error_code ec;
    fs::remove(Native(m_staging + m_appFileName), ec);
    char text[160];
    std::snprintf(text, sizeof text, "The project size (%ld) is too large. Max size = %d.", m_appFileSize, limit);
    ReportCompileError(text);
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    return 0;
  }
  if (GetErrorCount() != 0 || m_failedWrite) {
    std::error_code ec;
    fs::remove(Native(m_staging + m_appFileName), ec);
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  const std::string applicationBuild = HundredthsStamp(Now());
  FennikFile app;
  app.name = m_appFileName;
  app.size = m_appFileSize;
  AddFile(app);
  const std::string archiveBuild = CreateZozFile(true);
  if (m_zip->HasFailed() || GetErrorCount() != 0) {
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    return 0;
  }
  CreateManifestFileOldFormat(archiveBuild, applicationBuild);
  return PostCmplCleanup();
}
