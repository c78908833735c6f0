// The Fennik project conversion: the compile from its start to its end in
// both formats, the application file, the resource file, the archive and
// the manifest.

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
#include "qvcore/nocase.h"
#include "qvcore/logfont.h"

namespace fs = std::filesystem;
using namespace qv::fennik;

namespace {

// Paths are kept with forward slashes in this conversion and pass through here right before a
// std::filesystem call or a stream opens them.
std::string Native(const std::string& p) { return qv::NativePath(CString(p.c_str())); }

// The name up to its last "." (the whole name without one).
std::string Stem(const std::string& name) {
  // "plant.v2.xml" gives "plant.v2", and a name whose only dot comes first, such as ".xml", gives
  // an empty stem.
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The declaration every file of the family begins with.
constexpr const char kDeclaration[] = "<?xml version='1.0' encoding='ISO-8859-1' ?>\n";

}  // namespace

// Compares field by field, and the face name without regard to case. A raw byte compare of the two
// structures would split fonts that differ only in the case of the face name or in bytes left
// behind its terminator.
bool FennikFont::Equals(const LOGFONTA& o) const {
  const LOGFONTA& f = font;
  return f.lfHeight == o.lfHeight && f.lfWidth == o.lfWidth && f.lfEscapement == o.lfEscapement &&
         f.lfOrientation == o.lfOrientation && f.lfWeight == o.lfWeight && f.lfItalic == o.lfItalic &&
         f.lfUnderline == o.lfUnderline && f.lfStrikeOut == o.lfStrikeOut && f.lfCharSet == o.lfCharSet &&
         f.lfOutPrecision == o.lfOutPrecision && f.lfClipPrecision == o.lfClipPrecision && f.lfQuality == o.lfQuality &&
         f.lfPitchAndFamily == o.lfPitchAndFamily && qv::EqualNoCase(qv::FaceNameOf(f), qv::FaceNameOf(o));
}

CFennikProjectConversion::CFennikProjectConversion() = default;

CFennikProjectConversion::~CFennikProjectConversion() = default;

// Every build stamp of the compile takes its time from here. A clock set in m_clock replaces the
// system time, which makes the stamps repeatable; otherwise the local time is used, with
// nanoseconds cut down to milliseconds, so 987654321 becomes 987.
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
  // The format decides before the panel type does: format 0 is 1.0.8 for any panel. The old-format
  // header and manifest write the same number as a literal, so a change here has to be made there
  // too.
  if (m_currentFormat == 0) return "1.0.8";
  switch (GetPanelType()) {
    case 12: return "3.1.0";
    case 13: return "5.1.0";
    default: return "2.1.0";
  }
}

// The version only ever rises: 3 followed by 2 stays 3. The manifest writes the final value as
// ObjectDisplayList, so it covers the most demanding feature met during the compile.
void CFennikProjectConversion::SetDisplayVersion(int v) {
  if (v > m_displayVersion) m_displayVersion = v;
}

// Looks the image up through the base class and, as a side effect, raises the display version to
// the one the image asks for. An unknown image (id 0), a null name or an image version of 0 leaves
// the display version alone.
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
  // Only a result of 2 counts as a value found. With any other result neither the URL nor the
  // display version is touched, so the two are always set together.
  if (pnlGetPropInitialValue(90145, value, sizeof value, 1, 0, "") != 2) return;
  SetOpenURLDefaultPath(url);
  SetDisplayVersion(std::atoi(value));
}

// Returns the text in its XML form, or an empty string for null. The call can also switch the
// resource file to UTF-8, so every text has to pass through here before WriteDataObject opens that
// file and fixes its encoding.
std::string CFennikProjectConversion::FormatText(const char* text) {
  if (!text) return {};
  std::string s = Escape(text);
  // A text with a multi-byte character under a set language makes the
  // resource file UTF-8. The text stays in the code page: each file's
  // stream stores it in the encoding that file declares.
  if (GetLanguage() != 0) {
    bool multiByte = false;
    // Trail bytes are tested as well, but this cannot give a false result for well-formed text,
    // since a trail byte occurs only after a lead byte that has already set the flag.
    for (const char c : s) multiByte = multiByte || qv::IsLeadByte(static_cast<unsigned char>(c));
    if (multiByte) SetUseUTF8();
  }
  return s;
}

// ---------------------------------------------------------------------------
// Resources

int CFennikProjectConversion::AddText(const std::string& text) {
  // Ids are the position in the list plus one, so adding "A", "B", "A" returns 1, 2, 1. The
  // resource writers number the entries by the same order, so the list must not be sorted or
  // thinned out once an id has been handed out.
  for (std::size_t i = 0; i < m_texts.size(); ++i)
    if (m_texts[i] == text) return static_cast<int>(i) + 1;
  m_texts.push_back(text);
  return static_cast<int>(m_texts.size());
}

// Returns the 1-based id of an equal font, or appends the font and returns its new id. When the
// caller passes added, it learns which of the two happened. Heights are compared with their sign,
// so -16 and 16 are two fonts although both are written as size 16.
int CFennikProjectConversion::AddFont(const LOGFONTA& font, bool* added) {
  if (added) *added = false;
  for (std::size_t i = 0; i < m_fonts.size(); ++i)
    if (m_fonts[i].Equals(font)) return static_cast<int>(i) + 1;
  FennikFont f;
  f.font = font;
  // The last byte is forced to zero because a face name that fills its whole array would otherwise
  // have no end.
  f.font.lfFaceName[sizeof f.font.lfFaceName - 1] = 0;
  m_fonts.push_back(f);
  if (added) *added = true;
  return static_cast<int>(m_fonts.size());
}

namespace {
// Shared by images and videos: returns the 1-based id of a matching entry or appends a new one.
// Only the data and the format decide; width, height and the native flag are not compared, so on a
// match the values of the first entry stay in force.
int FindResource(std::vector<FennikResource>& list, const FennikResource& r) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const FennikResource& e = list[i];
    // An empty format matches any other. An entry with format "PNG" is therefore found again by a
    // request with the same data and no format, while "PNG" against "JPEG" makes a second entry.
    const bool formatsDiffer = !e.format.empty() && !r.format.empty() && e.format != r.format;
    if (e.hasData == r.hasData && e.data == r.data && !formatsDiffer) return static_cast<int>(i) + 1;
  }
  list.push_back(r);
  return static_cast<int>(list.size());
}
}  // namespace

// Images and videos live in separate lists, so their ids run independently and both start at 1.
int CFennikProjectConversion::AddImage(const FennikResource& image) { return FindResource(m_images, image); }
int CFennikProjectConversion::AddVideo(const FennikResource& video) { return FindResource(m_videos, video); }

// ---------------------------------------------------------------------------
// Files

void CFennikProjectConversion::AddFile(const FennikFile& file) { m_files.push_back(file); }

// The name is compared exactly, including case, and a null name counts as not listed.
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
  // The stream is closed before it is tested, because buffered bytes may reach the disk only now.
  // The one test below thus covers a failed open, a failed write and a failed flush.
  out.close();
  if (!out) {
    ReportCompileError(("The file \"" + name + "\" of the compile could not be written.").c_str());
    SetProjectFailed();
    return false;
  }
  return true;
}

// Reports the name in the form "[page]:[object]:message" and marks the project as failed. A null
// page or object leaves its brackets empty, so the shape of the line stays the same.
void CFennikProjectConversion::ReportBadFileName(const char* page, const char* object, const std::string& name) {
  std::string line = "[";
  line += page ? page : "";
  line += "]:[";
  line += object ? object : "";
  line +=
      "]:The file name \"" + name + "\" is not a plain file name inside the archive; the project cannot be compiled.";
  ReportCompileError(line.c_str());
  SetProjectFailed();
}

// A project file named "plant.ext" has its manifest beside it as "plant_Manifest.xml". Writing and
// cleanup both take the path from here, so a canceled compile removes exactly the file that would
// have been written.
std::string CFennikProjectConversion::ManifestPath() const {
  const char* only = GetProjectNameOnly();
  return m_staging + Stem(only ? only : "") + "_Manifest.xml";
}

// ---------------------------------------------------------------------------
// Start

int CFennikProjectConversion::BeginConvertProject() {
  // Panel type 6 selects the old format. The choice is stored before the compile starts because
  // GetFileVersion and EndConvertProject read it later to pick the version and the writers.
  if (GetPanelType() == 6) {
    m_currentFormat = 0;
    return BeginConvertProjectOldFormat();
  }
  return StartCompile();
}

int CFennikProjectConversion::BeginConvertProjectOldFormat() { return StartCompile(); }

int CFennikProjectConversion::StartCompile() {
  // The full name is copied before it is parsed. A null name becomes an empty string, which has no
  // separator and is turned down by the check below.
  const std::string project = GetProjectName() ? GetProjectName() : "";
  ParseProjectName();
  const std::size_t sep = project.find_last_of("/\\");
  const char* only = GetProjectNameOnly();
  // The archive lies in a folder of its own that the compile owns.
  if (sep == std::string::npos || !only || !IsPlainFileName(only)) {
    Fail2CreateFileMsg();
    return 0;
  }
  // The trailing separator is kept, so file names can be appended directly: "C:\out\plant.ext"
  // gives the folder "C:/out/".
  m_staging = project.substr(0, sep + 1);
  for (char& c : m_staging)
    if (c == '\\') c = '/';
  m_archive = project;
  m_zip = std::make_unique<CPanelZipFile>(this, 0);
  m_zip->SetPaths(project.c_str(), project.c_str());
  // The result is copied into m_appFileName before the buffer is released with FreeString; a null
  // result leaves the name empty.
  char* app = ReplaceExtension(nullptr, only, ".xml");
  m_appFileName = app ? app : "";
  FreeString(app);
  if (!IsOK2CreateProject((m_staging + m_appFileName).c_str(), 1)) {
    // Dropping the archive object marks the compile as not started: both end methods return 0 at
    // once when m_zip is null.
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

// The Setting and ZOrder elements of the application file's head, alike in
// both formats; host name and address in their XML form.
void CFennikProjectConversion::WriteSettings() {
  XmlOut& out = m_appFile;
  out << "<Setting>\n";
  if (GetGatewayHostName()) out << "<NetworkName>" << Escape(GetGatewayHostName()) << "</NetworkName>\n";
  // The address and the port share one line.
  if (GetGatewayIPAddress()) out << "<Address>" << Escape(GetGatewayIPAddress()) << "</Address>";
  out << "<Port>" << GetGatewayPortAddress() << "</Port>\n";
  out << "</Setting>\n";
  out << "<ZOrder Fixed='" << (GetSubPageZOrder() != 0 ? "True'/>\n" : "False'/>\n");
}

// Writes the head and leaves the File and Application elements open, so that page entries can
// follow. EndAppFile writes the closing tags, and m_appHeaderWritten tells it that there is
// something to close.
int CFennikProjectConversion::WriteApplicationHeader() {
  XmlOut& out = m_appFile;
  out.Open();
  m_appHeaderWritten = true;
  out << kDeclaration;
  out << "<File Type='Application' Version='" << GetFileVersion() << "'>\n";
  out << "<Application Debug='" << (IsDebug() ? "True'>\n" : "False'>\n");
  char value[100] = {0};
  // The panel's own value is used only when the lookup returns 2; otherwise a fixed platform name
  // stands in. The OS version below follows the same pattern.
  if (pnlGetPropInitialValue(90307, value, 40, 1, 0, "") == 2)
    out << "<Platform Name="
        << "'" << Escape(value) << "'"
        << ">\n";
  else
    out << "<Platform Name="
        << "'iPhone 3G'>\n";
  char os[100] = {0};
  if (pnlGetPropInitialValue(90330, os, 40, 1, 0, "") == 2)
    out << "<OS>" << Escape(os) << "</OS>\n";
  else
    out << "<OS>2.1</OS>\n";
  char rack[100] = {0};
  // A nonzero result means that no name was delivered, so whatever the call left in the buffer is
  // discarded and the element is written empty.
  if (pnlGetRackNameForPanel(rack, 40) != 0) rack[0] = 0;
  out << "<DeviceName>" << Escape(rack) << "</DeviceName>\n";
  out << "<DisplayUnit>pixel</DisplayUnit>\n";
  const SIZE size = GetPanelSize();
  out << "<DisplayWidth>" << size.cx << "</DisplayWidth>\n"
      << "<DisplayHeight>" << size.cy << "</DisplayHeight>\n";
  out << "</Platform>\n"
      << "<Information>\n"
      << "<ToolName>Quorvel</ToolName>\n";
  out << "<ToolVersion>" << GetVersion() << "</ToolVersion>\n";
  out << "<Date>" << BuildStamp(Now()) << "</Date>\n"
      << "</Information>\n";
  WriteSettings();
  // A join of 0 means that none is assigned, and then the whole Bindings block is left out.
  if (GetJoin() != 0) {
    out << "<Bindings>\n"
        << "<Binding Id='" << GetJoin() << "'"
        << " Type='Digital'"
        << " Property='Return'/>\n"
        << "</Bindings>\n";
  }
  return 1;
}

// The head for format 1.0.8. Platform, OS and device name are fixed here instead of being looked
// up, and the return join is written as a Command rather than a Binding. The File element stays
// open until the resources have been added.
int CFennikProjectConversion::WriteApplicationHeaderOldFormat() {
  XmlOut& out = m_appFile;
  out.Open();
  m_appHeaderWritten = true;
  out << kDeclaration;
  out << "<File Type='Application' Version='"
      << "1.0.8"
      << "'>\n";
  out << "<Application Debug='" << (IsDebug() ? "True'>\n" : "False'>\n");
  out << "<Platform Name='iPhone 3G'>\n"
      << "<OS>2.1</OS>\n"
      << "<DeviceName>iPhone</DeviceName>\n"
      << "<DisplayUnit>pixel</DisplayUnit>\n";
  const SIZE size = GetPanelSize();
  out << "<DisplayWidth>" << size.cx << "</DisplayWidth>\n"
      << "<DisplayHeight>" << size.cy << "</DisplayHeight>\n";
  out << "</Platform>\n"
      << "<Information>\n"
      << "<ToolName>Quorvel</ToolName>\n"
      << "<ToolVersion>" << GetVersion() << "</ToolVersion>\n";
  // The milliseconds stand where the seconds would.
  const SYSTEMTIME t = Now();
  char date[64];
  std::snprintf(date, sizeof date, "%i/%i/%i %i:%i:%i", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wMilliseconds);
  out << "<Date>" << date << "</Date>\n"
      << "</Information>\n";
  WriteSettings();
  if (GetJoin() != 0) {
    out << "<Commands>\n"
        << "<Command "
        << "Id='" << GetJoin() << "'"
        << " Type='DigitalPress'"
        << " Name='Return'/>\n"
        << "</Commands>\n";
  }
  return 1;
}

void CFennikProjectConversion::WriteRootPageOldFormat(const char* rootPageName) {
  // Closes Application but not File, because in this format the resources follow as siblings
  // inside the same file. The name is escaped here, whereas EndAppFile expects it escaped already.
  m_appFile << "<RootPage>" << Escape(rootPageName) << "</RootPage>\n"
            << "</Application>\n";
  m_appWritten = true;
}

void CFennikProjectConversion::EndAppFile(const char* rootPageName) {
  // Does nothing without a head to close, and nothing on a second call, so the root page and the
  // closing tags can appear only once.
  if (!m_appHeaderWritten || m_appWritten) return;
  XmlOut& out = m_appFile;
  out << "<RootPage>" << (rootPageName ? rootPageName : "") << "</RootPage>\n";
  if (!m_openUrlDefaultPath.empty())
    out << "<DefaultLaunchUrl>" << FormatText(m_openUrlDefaultPath.c_str()) << "</DefaultLaunchUrl>\n";
  out << "</Application>\n"
      << "</File>\n";
  out.Close();
  m_appWritten = true;
  // The size is taken after Close, when the content is complete. The manifest and the size totals
  // use this number.
  m_appFileSize = out.Size();
  if (!WriteOutputFile(m_appFileName, out.Bytes())) m_failedWrite = true;
  AddTotalXMLFileSize(m_appFileSize);
}

// ---------------------------------------------------------------------------
// Resource file

int CFennikProjectConversion::IsFontNameSupported(const char* name) {
  char font[100] = {0};
  if (!pnlGetFirstSupportFont(font, sizeof font, "")) return 0;
  // The current name is tested before the next one is fetched, so the last font of the list is
  // checked too. The index starts at 1 because the first font came from the call above.
  for (int i = 1;; ++i) {
    if (std::strcmp(font, name) == 0) return 1;
    if (!pnlGetNextSupportFont(font, sizeof font, i, "")) return 0;
  }
}

// Builds the face name with its style, adding a suffix only if the panel supports the styled name
// and the face does not contain the word yet. "Arial" with weight 700 becomes "Arial Bold" when
// that is supported and stays "Arial" otherwise; a weight of 600 or 800 never adds the suffix.
std::string CFennikProjectConversion::GetRealFontName(const LOGFONTA& font) {
  const std::string face(qv::FaceNameOf(font));
  bool bold = false, italic = false;
  if (font.lfWeight == 700 && face.find("Bold") == std::string::npos)
    bold = IsFontNameSupported((face + " Bold").c_str());
  if (font.lfItalic == 1 && face.find("Italic") == std::string::npos)
    italic = IsFontNameSupported((face + " Italic").c_str());
  if (bold && italic) return face + " Bold Italic";
  if (bold) return face + " Bold";
  if (italic) return face + " Italic";
  return face;
}

// Turns the styled name into the name written to the file. If the lookup finds nothing, the plain
// face name without any style suffix is used.
std::string CFennikProjectConversion::CompileFontName(const LOGFONTA& font) {
  const std::string real = GetRealFontName(font);
  char name[100] = {0};
  if (pnlGetCompileFontName(name, sizeof name, real.c_str(), "")) return name;
  return std::string(qv::FaceNameOf(font));
}

void CFennikProjectConversion::WriteDataObject() {
  // A project without resources gets no resource file, and so no entry for one in the archive or
  // the manifest.
  if (m_fonts.empty() && m_texts.empty() && m_images.empty() && m_videos.empty()) return;
  const char* only = GetProjectNameOnly();
  const std::string name = Stem(only ? only : "") + "_Resource.xml";
  std::error_code ec;
  fs::remove(Native(m_staging + name), ec);
  // A file with UTF-8 texts has single line feeds.
  XmlOut out;
  out.Open(!m_useUtf8, m_useUtf8 ? XmlOut::Encoding::kUtf8 : XmlOut::Encoding::kLatin1);
  // The declared encoding has to agree with the one given to Open above, since a reader decodes
  // the bytes by this line.
  out << (m_useUtf8 ? "<?xml version='1.0' encoding='UTF-8' ?>\n" : kDeclaration);
  out << "<File Type='Resource' Version='" << GetFileVersion() << "'"
      << ">\n";
  out << "<Resources>\n";
  // The count restarts at 1 for each kind of resource and follows the order of its list, which
  // makes these Ids equal to the numbers the Add methods returned.
  int n = 0;
  for (const FennikFont& f : m_fonts) {
    out << "<Font Id='" << ++n << "'"
        << " Size ='" << std::labs(f.font.lfHeight) << "'"
        << " FaceName='" << Escape(CompileFontName(f.font).c_str()) << "'"
        << " Weight='" << f.font.lfWeight << "'"
        << " Bold='" << TrueFalse(f.font.lfWeight == 700) << "'"
        << " Italic='" << TrueFalse(f.font.lfItalic != 0) << "'"
        << " Underline='" << TrueFalse(f.font.lfUnderline != 0) << "'"
        << " Strike='" << TrueFalse(f.font.lfStrikeOut != 0) << "'"
        << " />\n";
  }
  n = 0;
  // Texts are written as they were stored, without escaping. They must be in their XML form, as
  // FormatText returns it, before they are added; escaping here again would turn "&amp;" into
  // "&amp;amp;".
  for (const std::string& t : m_texts) out << "<Text Id='" << ++n << "'>" << t << "</Text>\n";
  n = 0;
  for (const FennikResource& r : m_images) {
    out << "<Image Id='" << ++n << "'" << (r.native ? " Native='True'" : " Native='False'");
    if (r.hasData) out << " Path='" << r.data << "'";
    out << " Format='" << r.format << "'"
        << ">\n";
    out << "<Size"
        << " Units='Pixels'"
        << " Width='" << r.width << "'"
        << " Height='" << r.height << "'"
        << " />\n";
    out << "</Image>\n";
  }
  n = 0;
  for (const FennikResource& r : m_videos) {
    out << "<Video Id='" << ++n << "'"
        << " Format='" << r.format << "'";
    if (r.hasData) out << " Path='" << r.data << "'";
    out << ">\n"
        << "</Video>\n";
  }
  out << "</Resources>\n"
      << "</File>\n";
  if (!WriteOutputFile(name, out.Bytes())) {
    m_failedWrite = true;
    return;
  }
  const long size = out.Size();
  AddTotalXMLFileSize(size);
  // The entry has no folder, which places the file at the root of the archive, and it has a type,
  // which gives it a line in the manifest.
  FennikFile entry;
  entry.name = name;
  entry.size = size;
  entry.type = "Resource";
  entry.build = BuildStamp(Now());
  AddFile(entry);
}

void CFennikProjectConversion::WriteDataObjectOldFormat() {
  XmlOut& out = m_appFile;
  // Resources go into the application file itself, with one Resource element for each kind. An
  // empty kind writes no element at all. The numbering matches the Add methods in the same way as
  // in the newer resource file.
  if (!m_fonts.empty()) {
    out << "<Resource>\n";
    int n = 0;
    for (const FennikFont& f : m_fonts) {
      out << "<Font Id='" << ++n << "'"
          << ">\n"
          << "<Size>" << std::labs(f.font.lfHeight) << "</Size>\n"
          << "<FaceName>" << Escape(CompileFontName(f.font).c_str()) << "</FaceName>\n"
          << "<Weight>" << f.font.lfWeight << "</Weight>\n"
          << "<Bold>" << TrueFalse(f.font.lfWeight == 700) << "</Bold>\n"
          << "<Italic>" << TrueFalse(f.font.lfItalic != 0) << "</Italic>\n"
          << "<Underline>" << TrueFalse(f.font.lfUnderline != 0) << "</Underline>\n"
          << "<Strike>" << TrueFalse(f.font.lfStrikeOut != 0) << "</Strike>\n"
          << "</Font>\n";
    }
    out << "</Resource>\n";
  }
  if (!m_texts.empty()) {
    out << "<Resource>\n";
    int n = 0;
    // A stored text may contain a zero byte; only the part before it is written. Without one, find
    // returns npos and substr yields the whole text.
    for (const std::string& t : m_texts)
      out << "<Text Id='" << ++n << "'"
          << ">\n"
          << "<String>" << t.substr(0, t.find('\0')) << "</String>\n"
          << "</Text>\n";
    out << "</Resource>\n";
  }
  if (!m_images.empty()) {
    out << "<Resource>\n";
    int n = 0;
    for (const FennikResource& r : m_images) {
      out << "<Image Id='" << ++n << "'" << (r.native ? " Native='True'>\n" : " Native='False'>\n");
      if (r.hasData) out << "<Path>" << r.data << "</Path>\n";
      out << "<Position>\n"
          << "<X>0</X>\n"
          << "<Y>0</Y>\n"
          << "</Position>\n"
          << "<Size>\n"
          << "<Width>" << r.width << "</Width>\n"
          << "<Height>" << r.height << "</Height>\n"
          << "</Size>\n"
          << "<Format>" << r.format << "</Format>\n"
          << "</Image>\n";
    }
    out << "</Resource>\n";
  }
}

// ---------------------------------------------------------------------------
// Archive and manifest

std::string CFennikProjectConversion::CreateZozFile(bool oldFormat) {
  // The join-remap file of an earlier compile is carried over; the earlier
  // archive goes.
  if (m_zip->ArchiveExists()) {
    // This has to come before WriteArchive, which replaces the archive the file is read from.
    m_zip->ExtractRemapFile(nullptr);
    std::error_code ec;
    if (fs::is_regular_file(Native(m_staging + CPanelZipFile::RemapFileName()), ec)) {
      FennikFile remap;
      remap.name = CPanelZipFile::RemapFileName();
      remap.size = static_cast<long>(fs::file_size(Native(m_staging + remap.name), ec));
      // The entry has no type, so the manifest passes over it. Being in the list still gets it
      // archived and then removed with the other intermediate files.
      AddFile(remap);
    }
  }
  if (IsCompileLog()) SendCompileMessage(qv::kCompileMessage, 0, "[Adding Data]");
  if (m_progressDlg) m_progressDlg->SetFinalPhaseCount(static_cast<int>(m_files.size()));
  // One time is read for all entries, so the files of an archive do not differ by how long the
  // packing took.
  const std::time_t time = GetTime();
  // The list is walked backwards: the application file, added just before this call, comes ahead
  // of the resource file and the pages. A carried-over remap file was added last of all and
  // therefore goes in first.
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
  // The old format records the compressed size of the content and a stamp in hundredths; the newer
  // one records the length of the archive file on disk.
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
  // If the length cannot be read, the compressed size of the content takes its place.
  m_archiveSize = ec ? static_cast<long>(compressed) : static_cast<long>(length);
  return BuildStamp(Now());
}

void CFennikProjectConversion::CreateManifestFile(const std::string& archiveBuild,
                                                  const std::string& applicationBuild) {
  // Runs after the archive is finished, because the manifest states the archive's size and build
  // stamp. For that reason the manifest stands beside the archive and is not part of it.
  const std::string path = ManifestPath();
  std::error_code ec;
  fs::remove(Native(path), ec);
  const char* only = GetProjectNameOnly();
  XmlOut out;
  out.Open();
  out << kDeclaration;
  out << "<File Type='Manifest' Version='" << GetFileVersion() << "'"
      << " ObjectDisplayList='" << m_displayVersion << "'"
      << ">\n";
  out << "<Project FileName='" << Escape(only) << "'"
      << " Size='" << m_archiveSize << "'"
      << " Build='" << archiveBuild << "'"
      << ">\n";
  out << "<Sources>\n";
  out << "<Source FileName='" << Escape(m_appFileName.c_str()) << "'"
      << " Size='" << m_appFileSize << "'"
      << " Type='Application'"
      << " Build='" << applicationBuild << "'"
      << " />\n";
  // Newest first: the resource file, then the pages from the last one.
  for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
    // The application file already has its own line above, and entries without a type are not
    // sources. Without this test the application file would be listed twice.
    if (it->name == m_appFileName || it->type.empty()) continue;
    out << "<Source FileName='" << Escape(it->name.c_str()) << "'"
        << " Size='" << it->size << "'"
        << " Type='" << it->type << "'"
        << " Build='" << it->build << "'"
        << " />\n";
  }
  out << "</Sources>\n"
      << "</Project>\n"
      << "</File>\n";
  std::ofstream(Native(path), std::ios::binary | std::ios::trunc) << out.Bytes();
}

void CFennikProjectConversion::CreateManifestFileOldFormat(const std::string& archiveBuild,
                                                           const std::string& applicationBuild) {
  const std::string path = ManifestPath();
  std::error_code ec;
  fs::remove(Native(path), ec);
  XmlOut out;
  out.Open();
  out << kDeclaration;
  out << "<File Type='Manifest' Version='"
      << "1.0.8"
      << "'>\n";
  out << "<Project>\n"
      << "<Sources>\n";
  // The 1.0.8 sources end without a blank before the slash.
  out << "<Source Name='" << Escape(m_appFileName.c_str()) << "'"
      << " Size='" << m_appFileSize << "'"
      << " Type='Application'"
      << " Build='" << applicationBuild << "'"
      << "/>\n";
  // Here the archive is itself one of the sources, with type 'Archive'; in the newer manifest its
  // size and stamp are attributes of the Project element.
  out << "<Source Name='" << Escape(GetProjectNameOnly()) << "'"
      << " Size='" << m_archiveSize << "'"
      << " Type='Archive'"
      << " Build='" << archiveBuild << "'"
      << "/>\n";
  out << "</Sources>\n"
      << "</Project>\n"
      << "</File>\n";
  std::ofstream(Native(path), std::ios::binary | std::ios::trunc) << out.Bytes();
}

// ---------------------------------------------------------------------------
// End

void CFennikProjectConversion::DeleteIntermediateFiles() {
  std::error_code ec;
  // The error code overload keeps a file that is missing or locked from throwing, so the loop
  // reaches the remaining files.
  for (const FennikFile& f : m_files) fs::remove(Native(m_staging + f.name), ec);
  // The application file is written before it enters the list.
  if (!m_appFileName.empty()) fs::remove(Native(m_staging + m_appFileName), ec);
}

// The common end of good, failed and canceled compiles. The loose files always go, since the
// archive holds its own copies; archive and manifest are removed here only after a cancel. The
// dialog has to live until its state and result have been read, and is released last.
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

// Closes the application file, writes the resources, packs the archive and writes the manifest, in
// that order, as each step needs the sizes or files of the one before. An error at any check ends
// in PostCmplCleanup and a result of 0.
int CFennikProjectConversion::EndConvertProject() {
  if (m_currentFormat == 0) return EndConvertProjectOldFormat();
  if (!m_zip) return 0;
  if (GetErrorCount() == 0 && !m_appWritten) {
    // A project of subpages only: the application file still closes.
    if (!m_appHeaderWritten) WriteApplicationHeader();
    // The page name is escaped here because EndAppFile writes it unchanged.
    EndAppFile(Escape(GetFirstPageName()).c_str());
  }
  // The resource file comes after the application file: formatting the default launch URL in
  // EndAppFile may still switch the resources to UTF-8.
  if (GetErrorCount() == 0) WriteDataObject();
  if (GetErrorCount() != 0 || m_failedWrite) {
    // The failure has to be set before the cleanup, which ends the dialog and releases it.
    if (m_progressDlg) m_progressDlg->SetFailed(1);
    PostCmplCleanup();
    SendCompileMessage(qv::kCompileFail, 0, nullptr);
    return 0;
  }
  const std::string applicationBuild = BuildStamp(Now());
  FennikFile app;
  app.name = m_appFileName;
  app.size = m_appFileSize;
  // The application file joins the list only now, so that it is packed with the rest. Its size and
  // stamp reach the manifest separately.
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
  if (!m_appHeaderWritten) WriteApplicationHeaderOldFormat();
  // A project whose pages were all subpages still names its root page.
  if (!m_appWritten) WriteRootPageOldFormat(GetFirstPageName());
  // The resources must come after the root page, which closes Application, and before the closing
  // File tag. The size is known only once the file is closed, so the limit is checked further
  // down.
  WriteDataObjectOldFormat();
  m_appFile << "</File>\n";
  m_appFile.Close();
  m_appFileSize = m_appFile.Size();
  if (GetErrorCount() == 0 && !WriteOutputFile(m_appFileName, m_appFile.Bytes())) m_failedWrite = true;
  const int limit = pnlGetMaxDisplayListSize();
  SetTotalUncompressFileSize(m_appFileSize);
  // A limit of 0 or less means no limit. With a limit of 1000, a file of 1000 bytes passes and one
  // of 1001 is refused.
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
  // Taken before the packing starts, so the application's stamp is not later than the archive's
  // unless the clock is set back.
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
