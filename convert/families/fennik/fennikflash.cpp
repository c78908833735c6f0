// The Flash variant of the Fennik family: application file, environment
// file, the rich controls' images, sounds and themes, archive and manifest.
#include <tinyxml.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

#include "qvcore/byteorder.h"
#include "qvconvert/compilemessages.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/fennik.h"
#include "qvconvert/nvzip.h"
#include "qvconvert/panelflashpage.h"
#include "qvconvert/panelzipfile.h"
#include "qvcore/atomicfile.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "qvcore/nocase.h"
#include "qvxml/xmlread.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;
using namespace qv::fennik;

namespace {

// Paths stay as plain strings in members and messages and pass through here just before a file
// system or stream call.
std::string Native(const std::string& p) { return qv::NativePath(CString(p.c_str())); }

// Cuts at the last dot only, so "Hall.v2.zip" gives "Hall.v2"; a name without a dot comes back
// whole. It does not look for folder separators, so it is meant for bare file names.
std::string Stem(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The XML blocks the driver and the pages hand over go into the files as
// they stand; they are read first, so that only well-formed markup does.
bool IsWellFormedBlock(const char* block) {
  // Null and empty blocks pass, because the writers below leave such blocks out of their files.
  if (!block || !*block) return true;
  TiXmlDocument doc;
  // The wrapper supplies a single root, so a block made of several sibling elements can still be
  // read as one document.
  const std::string wrapped = std::string("<Block>") + block + "</Block>";
  return qv::xml::Parse(doc, wrapped, TIXML_DEFAULT_ENCODING, nullptr) && doc.RootElement();
}

// The CRC-32 of a file's bytes, as an archive entry keeps it; nothing when
// it cannot be read.
std::optional<std::uint32_t> FileCrc32(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) return std::nullopt;
  // With a null buffer zlib returns the starting value of the checksum, which the loop then
  // carries from one piece to the next.
  uLong crc = crc32(0L, Z_NULL, 0);
  char buffer[1 << 16];
  // The last read normally comes up short and puts the stream in a failed state while still
  // delivering bytes, so the byte count is what decides. A file of 70000 bytes arrives as 65536
  // and then 4464.
  while (in) {
    in.read(buffer, sizeof buffer);
    if (in.gcount() > 0) crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(in.gcount()));
  }
  // Reaching the end of the file also sets the fail bit, so only bad() tells a real read error
  // from a normal end.
  if (in.bad()) return std::nullopt;
  return static_cast<std::uint32_t>(crc);
}

// Heads both the application file and the manifest.
constexpr const char kDeclaration[] = "<?xml version='1.0' encoding='ISO-8859-1' ?>\n";

// Registry key searched for the theme folders when SetThemesPaths has given none.
constexpr const char kControlsKey[] = "SOFTWARE\\Norvane Electronics Inc.\\Norvane Pelix UI Controls";

}  // namespace

CFennikFlashProjectConversion::CFennikFlashProjectConversion() = default;

// fs::remove deletes a folder only when it is empty. The staging folder is the folder of the
// project's archive, so it stays as soon as anything is left in it; the error code keeps that case
// from throwing.
CFennikFlashProjectConversion::~CFennikFlashProjectConversion() {
  std::error_code ec;
  if (!m_staging.empty()) fs::remove(Native(m_staging), ec);
}

// A clock set in m_clock takes the place of the local time, which makes the build stamps and the
// date in the application file repeatable.
SYSTEMTIME CFennikFlashProjectConversion::Now() const {
  if (m_clock) return m_clock();
  return qv::LocalSystemTime(std::time(nullptr));
}

// Null is stored as an empty path. One path that is not empty is enough to keep
// BeginConvertProject from reading the registry, so the other then stays empty.
void CFennikFlashProjectConversion::SetThemesPaths(const char* appThemes, const char* userThemes) {
  m_appThemesPath = appThemes ? appThemes : "";
  m_userThemesPath = userThemes ? userThemes : "";
}

// Sets the paths, the archive writer and the progress dialog that the later steps rely on. On
// failure it returns 0 before m_zip is made, and EndConvertProject returns 0 at once when there is
// no m_zip.
int CFennikFlashProjectConversion::BeginConvertProject() {
  const std::string project = GetProjectName() ? GetProjectName() : "";
  ParseProjectName();
  const std::size_t sep = project.find_last_of("/\\");
  if (sep == std::string::npos || !GetProjectNameOnly() || !IsPlainFileName(GetProjectNameOnly())) {
    Fail2CreateFileMsg();
    return 0;
  }
  // The folder keeps its trailing separator, so that file names can be appended directly:
  // "C:\out\hall.abc" gives "C:/out/". Only this copy has its backslashes turned; m_archive keeps
  // the path as given.
  m_staging = project.substr(0, sep + 1);
  for (char& c : m_staging)
    if (c == '\\') c = '/';
  m_archive = project;
  // What the common frame writes for the compile (the first page's
  // information) lands in the output folder too.
  SetOutputFolder(m_staging.substr(0, m_staging.size() - 1).c_str());
  // Both paths name the final archive for now; CreateZozFile points the writer at a working copy
  // while it builds.
  m_zip = std::make_unique<CPanelZipFile>(this, 0);
  m_zip->SetPaths(project.c_str(), project.c_str());
  // The theme folders of the installed controls.
  if (m_appThemesPath.empty() && m_userThemesPath.empty()) {
    // The strings from GetRegPath must be given back with FreeString, which is done once the
    // member holds its own copy.
    if (char* user = GetRegPath(kControlsKey, "UserThemes Path")) {
      m_userThemesPath = user;
      FreeString(user);
    }
    char* app = GetRegPath(kControlsKey, "Norvane Mobile Pelix UI");
    // The second key is asked only when the first has no value.
    if (!app) app = GetRegPath("SOFTWARE\\Norvane Electronics Inc.\\Device Database\\Apps", "Norvane Mobile Pelix UI");
    if (app) {
      m_appThemesPath = app;
      FreeString(app);
    }
  }
  m_progressDlg = std::make_unique<CCmplProgressDlg>(m_hwnd, GetProjectName(), GetTarget(), GetProjectNameOnly(),
                                                     GetPageCountTotal(), m_progressView);
  m_progressDlg->SetShowDlgFlag(GetCompileDialog());
  m_progressDlg->Open();
  return 1;
}

// Builds the whole application file in memory, writes it to the staging folder and lists it in
// m_files. It has to run before CreateZozFile, which packs what is listed, and before
// CreateManifestFile, which needs m_appFileSize.
void CFennikFlashProjectConversion::WriteProjectXMLFile() {
  XmlOut out;
  out.Open();
  out << kDeclaration << "<File Type='Application' Version='6.1.0'>\n";
  out << "<Application Debug='" << (IsDebug() ? "True'>\n" : "False'>\n");
  char rack[100] = {0};
  // A nonzero result means there is no usable name; the buffer is emptied and the Platform element
  // gets an empty Name.
  if (pnlGetRackNameForPanel(rack, sizeof rack) != 0) rack[0] = 0;
  out << "<Platform Name='" << Escape(rack) << "'>\n";
  out << "<OS>6.1</OS>\n"
      << "<DeviceName>MobilePelixUI</DeviceName>\n"
      << "<DisplayUnit>pixel</DisplayUnit>\n";
  out << "<DisplayWidth>" << GetPanelSize().cx << "</DisplayWidth>\n"
      << "<DisplayHeight>" << GetPanelSize().cy << "</DisplayHeight>\n"
      << "</Platform>\n";
  out << "<Information>\n"
      << "<ToolName>Quorvel</ToolName>\n"
      << "<ToolVersion>" << GetVersion() << "</ToolVersion>\n"
      << "<Date>" << BuildStamp(Now()) << "</Date>\n"
      << "</Information>\n";
  if (const char* lock = GetFlashLockProp(); lock && *lock) {
    // The block goes in as markup, without Escape, so one that does not parse would spoil the
    // whole file; it is left out and reported instead.
    if (IsWellFormedBlock(lock))
      out << lock;
    else
      ReportCompileError("The lock settings of the rich controls are not well-formed XML.");
  }
  out << "</Application>\n"
      << "</File>\n";
  const std::string name = Stem(GetProjectNameOnly()) + ".xml";
  std::ofstream(Native(m_staging + name), std::ios::binary | std::ios::trunc) << out.Bytes();
  m_appFileSize = out.Size();
  // The folder member stays empty, which marks a file at the root of the archive for
  // QueueArchiveFiles.
  FennikFile entry;
  entry.name = name;
  entry.size = m_appFileSize;
  m_files.push_back(entry);
}

// Copies a file into a subfolder of the staging folder and lists it for the archive. A failed copy
// is reported and counted here, so a caller only has to stop when it gets 0.
int CFennikFlashProjectConversion::AddCopiedFile(const std::string& source, const std::string& folder,
                                                 const std::string& name) {
  std::error_code ec;
  fs::create_directories(Native(m_staging + folder), ec);
  const std::string target = m_staging + folder + "/" + name;
  // The copy sets the error code anew, so a folder that could not be created shows up here as a
  // failed copy.
  fs::copy_file(Native(source), Native(target), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    const std::string text = "Failed to copy file \"" + source + "\" To: \"" + target + "\". " + ec.message();
    SendCompileMessage(qv::kCompileError, 0, text.c_str());
    SetErrorCount(GetErrorCount() + 1);
    return 0;
  }
  FennikFile entry;
  entry.name = folder + "/" + name;
  // Holds the full name inside the archive, not just the directory: "images/a.png". Any text here
  // makes QueueArchiveFiles use AddFile rather than AddFileAtRoot.
  entry.folder = folder + "/" + name;
  entry.size = static_cast<long>(fs::file_size(Native(target), ec));
  m_files.push_back(entry);
  return 1;
}

// Writes the environment file first and then brings in the images, sounds and themes the objects
// refer to. Without any object there is nothing to do, which counts as success; 0 makes
// EndConvertProject fail the compile.
int CFennikFlashProjectConversion::ExportFlashInfo() {
  CFlashObjInfo* list = GetFlashObjList();
  if (!list) return 1;
  if (m_progressDlg) {
    m_progressDlg->SetHeaderFour("ExportFlashInfo");
    m_progressDlg->SetPrjPrgBar(0);
  }
  std::error_code ec;
  fs::create_directories(Native(m_staging + "images"), ec);
  fs::create_directories(Native(m_staging + "themes"), ec);
  // The environment: the blocks around the pages' Flash blocks, as they
  // stand, in UTF-16 with CR LF line ends.
  // The rich-control pages converted for this project follow the blocks
  // handed over directly.
  for (std::string& text : FlashPageTexts(*this)) m_pages.push_back(std::move(text));
  // All blocks are tested before the file is opened, so a bad one cannot leave a half-written
  // environment file behind.
  bool wellFormed = IsWellFormedBlock(GetFlashPropDumpPre()) && IsWellFormedBlock(GetFlashPropDumpPost());
  for (const std::string& dump : m_pages) wellFormed = wellFormed && IsWellFormedBlock(dump.c_str());
  if (!wellFormed) {
    SendCompileMessage(qv::kCompileError, 0, "The Flash blocks of the pages are not well-formed XML.");
    return 0;
  }
  XmlOut env;
  // The text is gathered in the code page and turned into UTF-16 in one go once it is complete.
  env.Open(true, XmlOut::Encoding::kCodePage);
  env << "<Norvane>\n";
  if (const char* pre = GetFlashPropDumpPre(); pre && *pre) env << pre << "\n";
  if (!m_pages.empty()) {
    env << "<Page_Count>" << static_cast<int>(m_pages.size()) << "</Page_Count>\n"
        << "<Pages>\n";
    for (const std::string& dump : m_pages)
      if (!dump.empty()) env << dump << "\n";
    env << "</Pages>\n";
  }
  if (const char* post = GetFlashPropDumpPost(); post && *post) env << post << "\n";
  env << "</Norvane>\n";
  // The file has no declaration: its byte-order mark says it is UTF-16, as
  // XML readers need it to.
  const std::u16string wide = qv::AnsiToUtf16(env.Bytes());
  std::ofstream envFile(Native(m_staging + "Environment.xml"), std::ios::binary | std::ios::trunc);
  if (!envFile) return 0;
  // These two bytes are the little-endian mark and match AppendLE16 below. A text of 100 units
  // makes a file of 202 bytes, and the size kept in the entry includes the mark.
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + wide.size() * 2);
  for (const char16_t c : wide) qv::AppendLE16(bytes, static_cast<std::uint16_t>(c));
  envFile.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  envFile.close();
  FennikFile envEntry;
  envEntry.name = "Environment.xml";
  envEntry.size = static_cast<long>(bytes.size());
  m_files.push_back(envEntry);

  // Source paths already copied; objects that share a run file get one copy and one entry in
  // m_files.
  std::set<std::string> copied;
  for (CFlashObjInfo* o = list; o; o = o->GetNext()) {
    std::string target = o->GetTrgDir() ? o->GetTrgDir() : "";
    const std::string run = o->GetRunFile() ? o->GetRunFile() : "";
    const char* src = o->GetSrcPath();
    bool copyTarget = false;
    // Only these target folders have their run file copied. The target is also rewritten to the
    // folder name used in the archive, so "swf\sounds" ends up as "sounds".
    if (qv::EqualNoCase(target, "images")) {
      target = "images";
      copyTarget = true;
    } else if (qv::EqualNoCase(target, "swf\\sounds") || qv::EqualNoCase(target, "swf/sounds")) {
      target = "sounds";
      copyTarget = true;
    }
    if (qv::EqualNoCase(run, "<None>") || !copyTarget) {
      if (target.find("[User]") != std::string::npos) {
        // A user theme that is not there is left out; one that cannot be
        // packed fails the compile.
        const int errors = GetErrorCount();
        AddUserThemesZipFile(run.c_str(), o->GetName());
        if (GetErrorCount() != errors) return 0;
      } else {
        // The searched text is 8 characters long, so at + 8 is where the theme name starts:
        // "x\themes\Dark [System]" passes on "Dark [System]".
        const std::size_t at = target.find("\\themes\\");
        if (at != std::string::npos && !AddThemesZipFile(target.substr(at + 8).c_str())) {
          SendCompileMessage(qv::kCompileError, 0, "Norvane app themes not installed.");
          return 0;
        }
      }
      continue;
    }
    // An object without a run file or a source folder has nothing to copy.
    if (run.empty() || !src) continue;
    // The run file becomes a file of the archive.
    if (!IsPlainFileName(run)) {
      const std::string line = std::string("[") + (o->GetName() ? o->GetName() : "") + "]:The file name \"" + run +
                               "\" is not a plain file name inside the archive; the project cannot be compiled.";
      SendCompileMessage(qv::kCompileError, 10, line.c_str());
      return 0;
    }
    const std::string source = std::string(src) + "/" + run;
    if (!copied.insert(source).second) continue;
    if (!AddCopiedFile(source, target, run)) return 0;
  }
  if (m_progressDlg) m_progressDlg->SetPrjPrgBar(100);
  return 1;
}

// Returns 1 when the theme's archive is listed, be it now or earlier, and 0 when the text lacks
// "[System]", the name is not plain or the theme is not installed. "Dark [System]" leads to
// "Dark.zip" in the Themes folder of the application path.
int CFennikFlashProjectConversion::AddThemesZipFile(const char* themeSpec) {
  const std::string spec = themeSpec ? themeSpec : "";
  const std::size_t at = spec.find("[System]");
  if (at == std::string::npos) return 0;
  std::string theme = spec.substr(0, at);
  if (!theme.empty() && theme.back() == ' ') theme.pop_back();
  const std::string archiveName = theme + ".zip";
  if (!IsPlainFileName(archiveName)) return 0;
  // Compares the last part of each listed name without regard to case, so a theme used by several
  // objects goes in once.
  for (const FennikFile& f : m_files)
    if (qv::EqualNoCase(fs::path(f.name).filename().string(), archiveName)) return 1;
  if (m_progressDlg) m_progressDlg->SetHeaderFour("ExportSystemTheme");
  const std::string source = m_appThemesPath + "/Themes/" + archiveName;
  std::error_code ec;
  // With an empty application path the source would begin at the root of the drive, so that case
  // is ruled out before the disk is asked.
  if (m_appThemesPath.empty() || !fs::is_regular_file(Native(source), ec)) return 0;
  return AddCopiedFile(source, "themes", archiveName);
}

// Turns a user theme into an archive under themes: the run file "Blue.abc" leads to
// "Blue.pelix_theme" as input and "Blue.zip" as output. It returns 0 silently when there is no
// such theme; a failed pack also sends a message and raises the error count.
int CFennikFlashProjectConversion::AddUserThemesZipFile(const char* runFile, const char*) {
  const std::string run = runFile ? runFile : "";
  if (!IsPlainFileName(run) || m_userThemesPath.empty()) return 0;
  const std::string themeFile = m_userThemesPath + "/" + Stem(run) + ".pelix_theme";
  std::error_code ec;
  if (!fs::is_regular_file(Native(themeFile), ec)) return 0;
  const std::string archiveName = Stem(run) + ".zip";
  for (const FennikFile& f : m_files)
    if (qv::EqualNoCase(fs::path(f.name).filename().string(), archiveName)) return 1;
  if (m_progressDlg) m_progressDlg->SetHeaderFour("ExportUserTheme");
  // The packer runs in the application themes folder and leaves the
  // theme's archive in the output's themes folder.
  const std::string themes = m_staging + "themes";
  fs::create_directories(Native(themes), ec);
  CKivpackThemePacker kivpack;
  // A packer set from outside takes precedence; otherwise the local one serves, and it lives only
  // for this call.
  IThemePacker& packer = m_themePacker ? *m_themePacker : kivpack;
  std::string failure;
  const std::string packed = m_staging + "themes/" + archiveName;
  // An archive left from an earlier run is removed first, so that finding one after Pack proves
  // this run made it.
  fs::remove(Native(packed), ec);
  // The text made here is for a packer that reports success yet leaves no archive; otherwise the
  // packer's own text in failure is used.
  if (packer.Pack(Native(themeFile), Native(themes), m_appThemesPath.empty() ? std::string() : Native(m_appThemesPath),
                  failure) &&
      !fs::is_regular_file(Native(packed), ec))
    failure = "The theme packer made no \"" + archiveName + "\" for the user theme \"" + themeFile + "\".";
  if (!failure.empty()) {
    SendCompileMessage(qv::kCompileError, 0, failure.c_str());
    SetErrorCount(GetErrorCount() + 1);
    return 0;
  }
  FennikFile entry;
  entry.name = "themes/" + archiveName;
  entry.folder = "themes/" + archiveName;
  entry.size = static_cast<long>(fs::file_size(Native(packed), ec));
  m_files.push_back(entry);
  return 1;
}

// Brings the working archive in line with m_files: drops entries no longer made, then queues those
// that are new or changed. False means the earlier archive could not be read or trimmed; a cancel
// returns true with m_archiveCanceled set, so the caller must look at both.
bool CFennikFlashProjectConversion::QueueArchiveFiles(bool update) {
  const std::time_t time = GetTime();
  // What this compile makes, by its name in the archive.
  std::vector<std::pair<std::string, const FennikFile*>> made;
  // Runs from the last listed file to the first. The pointers refer into m_files, so that list
  // must not change while made is in use.
  for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
    std::string name = it->folder.empty() ? it->name : it->folder;
    for (char& c : name)
      if (c == '\\') c = '/';
    made.emplace_back(name, &*it);
  }
  std::vector<qv::zip::Entry> earlier;
  if (update) {
    if (!qv::zip::ListEntries(Native(m_workArchive), earlier)) return false;
    std::vector<std::string> gone;
    for (const qv::zip::Entry& e : earlier) {
      // The entry named by RemapFileName is not among the files made here but must survive the
      // clean-up.
      bool kept = e.name == CPanelZipFile::RemapFileName();
      for (const auto& m : made) kept = kept || m.first == e.name;
      if (!kept) gone.push_back(e.name);
    }
    if (!gone.empty()) {
      if (IsCompileLog()) SendCompileMessage(qv::kCompileMessage, 0, "[Removing Data]");
      std::vector<char*> names;
      // DeleteFiles takes plain character pointers; they point into gone, which is not changed
      // after this.
      for (std::string& n : gone) names.push_back(n.data());
      CNvUnZip unzip(nullptr, nullptr);
      if (!unzip.Open(m_workArchive.c_str()) || !unzip.DeleteFiles(static_cast<int>(names.size()), names.data()))
        return false;
    }
  }
  if (m_progressDlg) m_progressDlg->SetFinalPhaseCount(static_cast<int>(made.size()));
  for (const auto& [name, file] : made) {
    const std::string local = m_staging + file->name;
    // A file the archive already holds as it stands keeps its entry.
    bool same = false;
    // The sizes are compared first, so the checksum is read only when they agree. A file that
    // cannot be read yields no checksum, never matches and is queued again. For a new archive the
    // list is empty and each file is queued.
    for (const qv::zip::Entry& e : earlier) {
      if (e.name != name) continue;
      std::error_code ec;
      const auto size = fs::file_size(Native(local), ec);
      same = !ec && size == e.size && FileCrc32(Native(local)) == std::optional<std::uint32_t>(e.crc);
    }
    if (!same) {
      if (file->folder.empty())
        m_zip->AddFileAtRoot(file->name.c_str(), time);
      else
        m_zip->AddFile(local.c_str(), file->folder.c_str(), time);
    }
    // Messages are handled after each file, which lets a press of the cancel button take effect
    // between two files.
    if (m_progressDlg) {
      m_progressDlg->UpdateFinalPhaseData();
      m_progressDlg->PeekMsgLoop();
      if (m_progressDlg->IsCanceled()) {
        m_archiveCanceled = true;
        return true;
      }
    }
  }
  return true;
}

// Returns the build stamp in every case, so success has to be read from m_archiveCanceled, the
// error count and the writer's HasFailed. On success the staged files are removed.
std::string CFennikFlashProjectConversion::CreateZozFile() {
  if (IsCompileLog()) SendCompileMessage(qv::kCompileMessage, 0, "[Adding Data]");
  const std::string stamp = BuildStamp(Now());
  m_archiveCanceled = false;
  std::error_code ec;
  // An archive that cannot be read is written anew.
  std::vector<qv::zip::Entry> entries;
  const bool readable = fs::is_regular_file(Native(m_archive), ec) && qv::zip::ListEntries(Native(m_archive), entries);
  // The archive is built in a working copy of the earlier one, which
  // replaces it only when the whole archive is written. A failure the
  // steps report themselves (or a cancel) leaves `replaced` without a
  // message of its own to send.
  bool reported = false;
  const std::string replaced = qv::WriteFileAtomically(Native(m_archive), [&](const std::string& work) {
    m_workArchive = qv::FromNativePath(work).GetString();
    std::error_code copied;
    const bool update =
        readable && fs::copy_file(Native(m_archive), work, fs::copy_options::overwrite_existing, copied);
    // Without a copy the archive is written anew, into no file at all.
    if (!update) fs::remove(work, copied);
    m_zip->SetPaths(nullptr, m_workArchive.c_str());
    // Set before the steps start and cleared only after the last one, so each early return leaves
    // it true. If it is false and replaced still holds text, the failure came from outside these
    // steps and is reported below with errno.
    reported = true;
    if (!QueueArchiveFiles(update)) {
      ReportCompileError(("The archive \"" + m_archive + "\" could not be updated.").c_str());
      return std::string("not updated");
    }
    if (m_archiveCanceled) return std::string("canceled");
    if (!m_zip->WriteArchive() || m_zip->HasFailed()) return std::string("not written");
    reported = false;
    return std::string();
  });
  m_workArchive.clear();
  if (!replaced.empty()) {
    // After a cancel the files made by this compile go; the earlier archive was never touched, as
    // only the working copy was written.
    if (m_archiveCanceled) DeleteOutput();
    if (!reported) {
      const std::string reason = std::generic_category().message(errno);
      ReportCompileError(("The archive \"" + m_archive + "\" cannot be replaced: " + reason + ".").c_str());
    }
    return stamp;
  }
  SetTotalUncompressFileSize(static_cast<long>(m_zip->GetArchiveContentSize()));
  const long compressed = static_cast<long>(m_zip->GetArchiveCompressedSize());
  // The working copy no longer exists under its own name, so the writer is pointed back at the
  // final archive.
  m_zip->SetPaths(nullptr, m_archive.c_str());
  const auto length = fs::file_size(Native(m_archive), ec);
  // If the file's length cannot be read, the compressed total of the content stands in for it in
  // the manifest.
  m_archiveSize = ec ? compressed : static_cast<long>(length);
  // Every file is in the archive now, also those it held already.
  for (const FennikFile& f : m_files) fs::remove(Native(m_staging + f.name), ec);
  for (const char* sub : {"images", "themes", "sounds"}) fs::remove_all(Native(m_staging + sub), ec);
  return stamp;
}

// Must run after CreateZozFile, since it records m_archiveSize. The two stamps differ: one is
// taken before the archive is begun, the other inside CreateZozFile.
void CFennikFlashProjectConversion::CreateManifestFile(const std::string& archiveBuild,
                                                       const std::string& applicationBuild) {
  const std::string path = m_staging + Stem(GetProjectNameOnly()) + "_Manifest.xml";
  std::error_code ec;
  fs::remove(Native(path), ec);
  XmlOut out;
  out.Open();
  out << kDeclaration << "<File Type='Manifest' Version='6.1.0'"
      << " ObjectDisplayList='" << m_displayVersion << "'"
      << ">\n";
  out << "<Project FileName='" << Escape(GetProjectNameOnly()) << "'"
      << " Size='" << m_archiveSize << "'"
      << " Build='" << archiveBuild << "'"
      << ">\n";
  out << "<Sources>\n"
      << "<Source FileName='" << Escape((Stem(GetProjectNameOnly()) + ".xml").c_str()) << "'"
      << " Size='" << m_appFileSize << "'"
      << " Type='Application'"
      << " Build='" << applicationBuild << "'";
  // The attribute is written only when the registry holds the value.
  if (char* minimum = GetRegPath("SOFTWARE\\Wow6432Node\\Norvane Electronics Inc.\\Norvane Pelix UI Controls",
                                 "Min Norvane App Version")) {
    out << " MinimumZKGVersion='" << Escape(minimum) << "'";
    FreeString(minimum);
  }
  out << " />\n"
      << "</Sources>\n"
      << "</Project>\n"
      << "</File>\n";
  std::ofstream(Native(path), std::ios::binary | std::ios::trunc) << out.Bytes();
}

// Removes the listed files and the three subfolders with all their content. The last call drops
// the staging folder only if nothing else is in it.
void CFennikFlashProjectConversion::DeleteOutput() {
  std::error_code ec;
  for (const FennikFile& f : m_files) fs::remove(Native(m_staging + f.name), ec);
  for (const char* sub : {"images", "themes", "sounds"}) fs::remove_all(Native(m_staging + sub), ec);
  fs::remove(Native(m_staging), ec);
}

void CFennikFlashProjectConversion::SendError(int deleteFiles) {
  // Has to come before PostCmplCleanup, which destroys the dialog.
  if (m_progressDlg) m_progressDlg->SetFailed(1);
  // Only the files of this compile go: the folder may hold the user's.
  if (deleteFiles) DeleteOutput();
  PostCmplCleanup();
  SendCompileMessage(qv::kCompileFail, 0, nullptr);
}

// Only a project with Flash objects is packed, so without them there is no output to name.
std::string CFennikFlashProjectConversion::GetCompiledOutput() const {
  return GetFlashObjList() ? CProjectConversion::GetCompiledOutput() : std::string();
}

// Adds the files the common frame wrote to m_files as root entries, so they are packed and cleaned
// up with the rest. A file already listed at the root is not added twice.
void CFennikFlashProjectConversion::TakeCommonFiles() {
  for (const CFileEntry* e = GetFileList(); e; e = e->next) {
    if (!e->name) continue;
    const bool known = std::any_of(m_files.begin(), m_files.end(),
                                   [e](const FennikFile& f) { return f.name == e->name && f.folder.empty(); });
    if (known) continue;
    FennikFile file;
    file.name = e->name;
    file.size = static_cast<long>(e->size);
    m_files.push_back(file);
  }
}

// Runs the second half of the compile: common files, application file, environment and resources,
// archive, manifest. Each step depends on the one before, and an error at any point ends in
// SendError.
int CFennikFlashProjectConversion::EndConvertProject() {
  if (!m_zip) return 0;
  TakeCommonFiles();
  // Packing needs Flash objects and a dialog that was not cancelled. Without either and without
  // errors the compile just cleans up.
  const bool packs = !(m_progressDlg && m_progressDlg->IsCanceled()) && GetFlashObjList();
  if (GetErrorCount() != 0 || !packs) {
    // No archive is written: what the common frame wrote goes.
    std::error_code ec;
    for (const FennikFile& f : m_files) fs::remove(Native(m_staging + f.name), ec);
  }
  if (GetErrorCount() != 0) {
    // The listed files were removed just above, so SendError is told to delete nothing.
    SendError(0);
    return 0;
  }
  if (packs) {
    WriteProjectXMLFile();
    if (!ExportFlashInfo() || GetErrorCount() != 0) {
      SendError(1);
      return 0;
    }
    const std::string applicationBuild = BuildStamp(Now());
    const std::string archiveBuild = CreateZozFile();
    if (m_zip->HasFailed() || GetErrorCount() != 0) {
      SendError(1);
      return 0;
    }
    // A cancelled archive leaves the earlier one and its manifest.
    if (!m_archiveCanceled) CreateManifestFile(archiveBuild, applicationBuild);
  }
  return PostCmplCleanup();
}

// Returns the dialog's closing result, or 0 without a dialog. As the dialog is destroyed here, a
// second call also gives 0.
int CFennikFlashProjectConversion::PostCmplCleanup() {
  const int result = m_progressDlg ? m_progressDlg->EndCmplPrj() : 0;
  m_progressDlg.reset();
  m_exporting = 0;
  return result;
}
