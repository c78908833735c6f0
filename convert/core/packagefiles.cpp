// The project-wide files of a generic compile that describe the package:
// info page, load-logic file, manifest, window layout and popup lists,
// script files with "Index.js", the hard-key page, and the packaging that
// puts every file of the compile into the package archive.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "qvcore/byteorder.h"
#include "qvconvert/compilemessages.h"
#include "qvconvert/fileheader.h"
#include "qvconvert/nvzip.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/panelzipfile.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "qvzip/zip.h"
#include "text.h"
#include "qvcore/nocase.h"

namespace fs = std::filesystem;

namespace {

// Also searched for as part of a longer name when a manifest lists an archive, so the copies under
// "LegacyFonts" and "Type3Fonts" are recognised as manifests too.
constexpr const char kManifestName[] = "~.Manifest.dat";
constexpr const char kLoadLogicName[] = "~.LoadLogic.ini";
constexpr const char kInfoPageName[] = "~.LocalInfo.qvpage";

int FontScaleLevel() { return pnlGetFontScaleLevel(nullptr); }
// Levels 16 and 18 count as large here and move the script files' index into a "common" folder.
// The manifest code tells them apart: only 18 gives two manifests.
bool IsLargeFontScale() {
  const int level = FontScaleLevel();
  return level == 16 || level == 18;
}

std::string Native(const std::string& text) { return qv::NativePath(CString(text.c_str())); }

// Next multiple of four, with multiples left alone: 0 stays 0, 5 gives 8, 8 stays 8.
DWORD RoundUp4(DWORD n) { return (n + 3) & ~DWORD{3}; }

// Swaps the extension for "qvz", or appends ".qvz" when there is none. A dot in a folder name is
// no extension: "a/panel.qvp" gives "a/panel.qvz", but "a.b/panel" gives "a.b/panel.qvz". A null
// name is treated as empty.
std::string ArchivePathOf(const char* projectName) {
  const std::string name = projectName ? projectName : "";
  const std::size_t dot = name.rfind('.');
  const std::size_t sep = name.find_last_of("/\\");
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return name + ".qvz";
  return name.substr(0, dot + 1) + "qvz";
}

// A forward slash decides if there is one; backslashes are looked for only in a name without any.
// A name without a separator comes back whole.
std::string BaseName(const std::string& name) {
  std::size_t at = name.rfind('/');
  if (at == std::string::npos) at = name.rfind('\\');
  return at == std::string::npos ? name : name.substr(at + 1);
}

void PutU16(std::vector<BYTE>& out, unsigned v) { qv::AppendBE16(out, static_cast<std::uint16_t>(v)); }

void PutU32(std::vector<BYTE>& out, DWORD v) { qv::AppendBE32(out, static_cast<std::uint32_t>(v)); }

std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...) {
  // The formatted part is cut to 99 characters, but the line end is added after the cut, so a long
  // value can never swallow it. Text of open length is better concatenated, as the info page does
  // for the project and panel names.
  char buffer[100];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return std::string(buffer) + "\r\n";
}

// The text of a private-profile value, read from a whole file's bytes.
std::string ProfileValue(const std::vector<BYTE>& bytes, const char* section, const char* key) {
  const std::string text(bytes.begin(), bytes.end());
  bool inSection = false;
  std::size_t start = 0;
  while (start < text.size()) {
    // Either character ends a line, so a CR LF pair gives an extra empty line, which has no '='
    // and is passed over.
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // A line is a section heading only if it has a bracket pair and no '='. A value that contains
    // brackets therefore does not end the section.
    if (const std::size_t open = line.find('[');
        open != std::string::npos && line.find(']', open) != std::string::npos && line.find('=') == std::string::npos) {
      const std::string name = line.substr(open + 1, line.find(']', open) - open - 1);
      inSection = qv::EqualNoCase(name, section);
      continue;
    }
    if (!inSection) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // The key must match the text before '=' apart from case; blanks are not trimmed. At most 80
    // characters of the value are returned.
    if (qv::EqualNoCase(std::string_view(line).substr(0, eq), key)) return line.substr(eq + 1, 80);
  }
  // A missing section or key reads as "true", so a flag that the old info page does not mention
  // stays set in CreateInfoPage.
  return "true";
}

}  // namespace

// ---------------------------------------------------------------------------
// The working copy of the package

std::string CPanelProjectConversion::GetCompiledOutput() const { return ArchivePathOf(GetProjectName()); }

// While a working copy is pending, readers of the package must see that copy, since the final file
// does not yet hold this compile's changes. Before the work begins and after it ends, the path is
// the package itself.
std::string CPanelProjectConversion::PackageArchivePath() const {
  return m_packageWork.IsPending() ? m_packageWork.Path() : ArchivePathOf(GetProjectName());
}

void CPanelProjectConversion::BeginPackageWork() {
  // Drops a working copy left from an earlier run, so that two are never pending for one project.
  RollbackPackageWork();
  m_packageFinal = ArchivePathOf(GetProjectName());
  // The copy is a new file with a name of its own beside the package, so
  // that no file of the user's is overwritten or removed. Without one the
  // package is written in place (the archive writer reports what keeps it
  // from being written).
  if (!m_packageWork.Begin(Native(m_packageFinal)).empty()) return;
  std::error_code ec;
  // An existing package is copied so that it can be updated. With no package, or after a failed
  // copy, whatever lies at the working path is removed, so that a partial copy is not taken for an
  // archive.
  if (!fs::is_regular_file(Native(m_packageFinal), ec) ||
      !fs::copy_file(Native(m_packageFinal), m_packageWork.Path(), fs::copy_options::overwrite_existing, ec)) {
    // Without a copy the package is written anew.
    fs::remove(m_packageWork.Path(), ec);
  }
}

void CPanelProjectConversion::DecideHoldingFiles() {
  // Cleared first, so that each early return below means the files go to disk. Holding them is
  // chosen only when the package will be written from nothing; an update compares the archive with
  // files on disk.
  m_holdFilesInMemory = false;
  if (m_saveAsCompileOnly || !PackagesStagedFiles()) return;
  // Only a built-in package is updated in place; any other is written anew
  // (its remap file is taken out first).
  const std::string archive = ArchivePathOf(GetProjectName());
  std::error_code ec;
  if (fs::is_regular_file(Native(archive), ec) && IsBuiltInZipArchive(archive.c_str())) return;
  m_holdFilesInMemory = true;
}

void CPanelProjectConversion::CommitPackageWork() {
  if (!m_packageWork.IsPending()) return;
  std::error_code ec;
  // No file at the working path means that no archive was written. The work is abandoned then, so
  // an existing package is not replaced by nothing.
  if (!fs::is_regular_file(m_packageWork.Path(), ec)) {
    m_packageWork.Abandon();
    return;
  }
  // Commit answers with an empty string on success; any other text is reported as a failed
  // replacement.
  if (!m_packageWork.Commit().empty())
    ReportCompileError(("The package \"" + m_packageFinal + "\" cannot be replaced.").c_str());
}

void CPanelProjectConversion::RollbackPackageWork() { m_packageWork.Abandon(); }

// ---------------------------------------------------------------------------
// Packaging

int CPanelProjectConversion::PackageOutput() {
  // Everything below works on the pending copy. This method neither commits nor rolls back,
  // whatever it returns, so its caller must finish with CommitPackageWork or RollbackPackageWork.
  BeginPackageWork();
  CPanelZipFile zip(this, 0);
  zip.SetTargetPath(GetProjectName());
  if (!zip.IsBuiltIn()) zip.ExtractRemapFile(nullptr);
  // Has to run before the file list is walked: ExportScriptInfo adds the script files and
  // "Index.js" to that list, and the packaging below takes its files from there.
  if (m_scriptObjList) {
    CPanelZipFile scripts(this, 0);
    scripts.SetTargetPath(GetProjectName());
    ExportScriptInfo(scripts.GetStagingFolder().c_str());
  }
  CCmplProgressDlg* dlg = m_progressDlg.get();
  // Read once, so that the files added or compared in this run share one time.
  const std::time_t time = GetTime();
  // An existing package is updated from the files on disk.
  if (zip.ArchiveExists() && !WriteHeldFiles()) return 0;
  if (!zip.ArchiveExists()) {
    if (IsCompileLog()) SendCompileMessage(qv::kCompileMessage, 0, "[Adding Data]");
    if (dlg) dlg->SetFinalPhaseCount(m_fileCount);
    for (CFileEntry* e = m_fileList; e; e = e->next) {
      // An entry without an archive folder goes to the root of the archive. A refused root entry
      // ends the loop, but WriteArchive is still called and its result decides whether packaging
      // goes on.
      if (!e->archiveFolder) {
        if (!zip.AddFileAtRoot(e->name, time)) break;
      } else {
        zip.AddFile(e->name, e->archiveFolder, time);
      }
      if (dlg) {
        dlg->UpdateFinalPhaseData();
        dlg->PeekMsgLoop();
        // Cancelling leaves before WriteArchive is called. The caller sees the same 0 as for a
        // failure.
        if (dlg->IsCanceled()) return 0;
      }
    }
    if (!zip.WriteArchive()) return 0;
    // The archive holds exactly what was added; what it did not take stays
    // in the output folder.
    m_archiveContentSize = zip.GetAddedContentSize();
    if (!WriteHeldFiles()) return 0;
  } else {
    CFileEntry* archiveList = nullptr;
    const int count = zip.ReadArchiveList(&archiveList, 1);
    if (dlg) dlg->SetFinalPhaseCount(count);
    // Two passes in opposite directions: the archive's entries are held against the compile's
    // files, then the compile's files against the archive's. The second needs the archive list as
    // the first left it, so the list is deleted only afterwards.
    zip.ReconcileLists(&archiveList, m_fileList, 0, time);
    if (!zip.IsCanceled() && !zip.HasFailed()) zip.ReconcileLists(&m_fileList, archiveList, 1, time);
    CFileEntry::DeleteList(archiveList);
    if (zip.IsCanceled() || zip.HasFailed()) return 0;
    CFileEntry* stored = nullptr;
    // The archive is listed again because the passes above may have changed what it stores, and
    // the first list is already gone.
    zip.ReadArchiveList(&stored, 0);
    zip.UpdateModifiedFiles(stored, time, 1);
    if (zip.IsCanceled() || zip.HasFailed()) return 0;
    m_archiveContentSize = zip.GetArchiveContentSize();
  }
  // Comes after the entries are stored, because CreateManifestPage2 can take names, sizes and
  // record heads from the finished archive.
  if (IsColdfirePanel()) CreateManitestPage();
  std::error_code ec;
  const std::string staging = Native(zip.GetStagingFolder());
  // The staging folder goes only when nothing is left in it; files that the archive did not take
  // keep it alive.
  if (fs::is_directory(staging, ec) && fs::is_empty(staging, ec)) fs::remove(staging, ec);
  // Counts the errors reported to the project, not just those of this method, so a written archive
  // can still end with 0.
  return GetErrorCount() == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Info page

void CPanelProjectConversion::SetVideoSourceInput(int count, const int* ids) {
  // A negative count gives an empty list. With a null id array the list keeps its length and holds
  // zeros.
  m_videoInputs.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
  if (ids)
    for (int i = 0; i < count; ++i) m_videoInputs[static_cast<std::size_t>(i)] = ids[i];
}

void CPanelProjectConversion::WriteVideoInput(std::string& text) const {
  text += Line("Resolution=%ix%i@%i", m_resolutionX, m_resolutionY, m_refreshRate);
  text += Line("Output=%s", GetConfig());
  // Counts from 1 because the number appears in the text and its parity picks the kind of input:
  // Input1 and Input3 are mother inputs, Input2 and Input4 daughter inputs. The id is therefore
  // read at i - 1.
  for (std::size_t i = 1; i <= m_videoInputs.size(); ++i) {
    char name[PNL_TEXT_SIZE + 1] = {0};
    const int id = m_videoInputs[i - 1];
    if (i % 2 == 1)
      pnlGetMotherInputName(id, name, PNL_TEXT_SIZE);
    else
      pnlGetDaughterInputName(id, name, PNL_TEXT_SIZE);
    text += Line("Input%i=%s", static_cast<int>(i), name);
  }
}

int CPanelProjectConversion::GetInfoPageData(std::string& text, int video, int rgb, int png) const {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  CPanelProjectConversion* self = const_cast<CPanelProjectConversion*>(this);
  // The bare project name is parsed on first need. That changes the object, hence the cast in a
  // const method.
  if (!GetProjectNameOnly()) self->ParseProjectName();
  text = "[BEGIN_INFO]\r\n[QLT]\r\n";
  text += std::string("QVZ=") + (GetProjectNameOnly() ? GetProjectNameOnly() : "") + "\r\n";
  const SYSTEMTIME& t = m_savedSystemTime;
  // A month outside 1 to 12, as in a time that was never set, falls back to the first name instead
  // of indexing outside the table.
  const int month = t.wMonth >= 1 && t.wMonth <= 12 ? t.wMonth - 1 : 0;
  text +=
      Line("Date=%s %u, %u %u:%02u:%02u", kMonths[month], static_cast<unsigned>(t.wDay), static_cast<unsigned>(t.wYear),
           static_cast<unsigned>(t.wHour), static_cast<unsigned>(t.wMinute), static_cast<unsigned>(t.wSecond));
  char buffer[PNL_TEXT_SIZE + 1] = {0};
  // A result of 2 is taken to mean that the buffer holds a text value. Otherwise the project's
  // target names the panel.
  if (pnlGetPropInitialValue(90334, buffer, PNL_TEXT_SIZE, 1, 0, "") == 2)
    text += std::string("Panel=") + buffer + "\r\n";
  else
    text += std::string("Panel=") + (GetTarget() ? GetTarget() : "") + "\r\n";
  text += std::string("Video=") + (video ? "true" : "false") + "\r\n";
  text += std::string("RGB=") + (rgb ? "true" : "false") + "\r\n";
  text += std::string("PNG=") + (png ? "true" : "false") + "\r\n";
  std::memset(buffer, 0, sizeof buffer);
  pnlGetRackNameForPanel(buffer, PNL_TEXT_SIZE);
  text += std::string("Rackname=") + buffer + "\r\n";
  if (pnlGetVideoSources() != 0) WriteVideoInput(text);
  const int panelType = pnlGetPanelType("");
  // The stored type counts from zero and the text from one, so type 0 is written as OSD1.
  if (panelType == 2 || panelType == 10) text += Line("ProjType=OSD%u", static_cast<unsigned>(m_osdType + 1));
  if (panelType == 3 || panelType == 11) text += "ProjType=User\r\n";
  // A language pack is required only if a font firmware version is known and the fonts are not
  // being built by force.
  if (GetFontFirmwareVersion() && *GetFontFirmwareVersion() && !IsForceBuildFonts())
    text += std::string("RequireLanguagePack=") + GetFontFirmwareVersion() + "\r\n";
  if (IsSupportFlash()) {
    const std::string firmware = GetFlashFirmwareVersion() ? GetFlashFirmwareVersion() : "";
    // Only the first three characters count, so "1.23.4" is written as "1.2". A missing version
    // leaves the value empty.
    text += "MinPelixUILevel=" + firmware.substr(0, 3) + "\r\n";
    std::memset(buffer, 0, sizeof buffer);
    // The fixed name stands in only when the property gives no text. A property that gives an
    // empty text drops the line altogether.
    const std::string platform =
        pnlGetPropInitialValue(90333, buffer, PNL_TEXT_SIZE, 1, 0, "") == 2 ? std::string(buffer) : "Kelvo Graphics";
    if (!platform.empty()) text += "ProjectPlatform=" + platform + "\r\n";
    text += std::string("Orientation=") + (GetPanelSize().cy < GetPanelSize().cx ? "Landscape" : "Portrait") + "\r\n";
  }
  // The version field is exactly four bytes; a shorter number is followed
  // by zero bytes.
  std::string version = std::to_string(GetVersion()).substr(0, 4);
  // Version 52 becomes "52" and two zero bytes; 12345 has already been cut to "1234".
  version.resize(4, '\0');
  text += "Quorvel=" + version + "\r\n";
  text += "Database=" + std::to_string(pnlGetVersionNumeric("")) + "\r\n";
  text += "[END_INFO]\r\n";
  // Zero bytes fill the page to a multiple of four, so 301 bytes become 304. The returned length
  // includes them, and CreateInfoPage uses it as the payload length.
  text.resize(RoundUp4(static_cast<DWORD>(text.size())), '\0');
  return static_cast<int>(text.size());
}

int CPanelProjectConversion::CreateInfoPage() {
  const std::string archive = PackageArchivePath();
  std::error_code ec;
  const bool archiveExists = fs::is_regular_file(Native(archive), ec);
  // Without a package, a save-as compile has nothing to renew. It ends with 0 and no reported
  // error.
  if (m_saveAsCompileOnly && !archiveExists) return 0;
  int video = m_video, rgb = m_rgb, png = m_png;
  if (m_saveAsCompileOnly) {
    // All three start as set and the old page can only clear them, so the flags also stay set if
    // the page cannot be read.
    video = rgb = png = 1;
    std::vector<std::uint8_t> old;
    // The old info page, whichever writer made the archive; its flags are
    // kept.
    if (qv::zip::ReadEntry(Native(archive), kInfoPageName, old, 1 << 20)) {
      for (auto [key, flag] : {std::pair<const char*, int*>{"Video", &video}, {"RGB", &rgb}, {"PNG", &png}}) {
        const std::string value = ProfileValue(old, "QLT", key);
        // Only the first letter is looked at: "false" and "F" clear the flag, and any other value
        // leaves it set.
        if (!value.empty() && (value[0] == 'f' || value[0] == 'F')) *flag = 0;
      }
    }
  }
  std::string text;
  const int length = GetInfoPageData(text, video, rgb, png);
  CPANELFileHeader writer(this);
  writer.SetCompiledFile(13, kInfoPageName);
  // Both lengths must be in place before the record header is written. The text is already padded,
  // so they are equal.
  writer.payloadLength = static_cast<DWORD>(length);
  writer.totalLength = RoundUp4(static_cast<DWORD>(length));
  if (!writer.Open(GetProjectName(), nullptr)) {
    ReportCompileError("Could not create the file \"~.LocalInfo.qvpage\".");
    return 0;
  }
  writer.WriteRecordHeader();
  writer.Write(text.data(), static_cast<DWORD>(text.size()));
  const BYTE zeros[4] = {0, 0, 0, 0};
  // The outer remainder turns a padding of four into none: at position 10 two bytes are written,
  // at position 12 nothing.
  writer.Write(zeros, (4 - writer.GetPosition() % 4) % 4);
  // Has to follow the last Write, since the length of the file is settled only then.
  writer.WriteLengthAtStart();
  const DWORD crc = writer.Close(1);
  if (writer.HasFailed()) {
    // A file that failed part-way is discarded and never listed, so the packaging cannot pick up a
    // damaged page.
    writer.Discard();
    ReportCompileError("Could not write the file \"~.LocalInfo.qvpage\".");
    return 0;
  }
  if (!m_saveAsCompileOnly) {
    // In an ordinary compile the page is only listed, and PackageOutput stores it with the other
    // files.
    AddToFileList(kInfoPageName, 0, 0, 0, 0, crc, GetTime32(), 0, 0);
  } else {
    // A save-as compile puts the page straight into the existing archive instead of listing it.
    // The staging folder is then removed if that leaves it empty.
    CPanelZipFile zip(this, IsODN());
    zip.SetTargetPath(GetProjectName());
    zip.AddFile(qv::FromNativePath(writer.GetPath()), nullptr, GetTime());
    if (!zip.WriteArchive()) return 0;
    const std::string staging = Native(zip.GetStagingFolder());
    if (fs::is_directory(staging, ec) && fs::is_empty(staging, ec)) fs::remove(staging, ec);
  }
  return 4;
}

// ---------------------------------------------------------------------------
// Load-logic file

int CPanelProjectConversion::CreateLoadLogic() {
  CPANELFileHeader writer(this);
  writer.SetCompiledFile(15, kLoadLogicName);
  if (!writer.Open(GetProjectName(), nullptr)) {
    ReportCompileError("Could not create the file \"~.LoadLogic.ini\".");
    return 0;
  }
  // No record frame: closed at once with the CRC of nothing stored, the
  // file holds 12 zero bytes (length, time and CRC); the initialisation
  // text follows them.
  writer.Close(1);
  std::string text = "[Header]\r\nVersion=1\r\n";
  text += "[Common]\r\nLoad,\\common\\*.*\r\nLoad,\\*.qvremap\r\nLoad,\\~.LocalInfo.qvpage\r\n";
  text += "[Fonts]\r\nLoad,\\LegacyFonts\\*.*\r\n";
  // The Type 3 folder is loaded on a condition that the panel checks. With the fallback set, the
  // line is left out and the folder is not mentioned.
  if (!m_type3Fallback) text += "LoadAndEndIf,\\Type3Fonts\\*.*,InfoTagIsAffirmative,\"Font Type 3:\"\r\n";
  bool written = !writer.HasFailed() && writer.GetPath();
  // A file held only in memory has no counterpart on disk to open, so the text must be appended to
  // the held bytes instead.
  if (written && IsHeldInMemoryOnly(writer.GetPath())) {
    written = AppendToHeldFile(writer.GetPath(), text.data(), text.size());
  } else if (written) {
    // Append mode keeps the 12 bytes that Close has already put at the start.
    std::FILE* file = std::fopen(writer.GetPath(), "ab");
    written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered data may reach the disk only when the file is closed, so a failed close counts as a
    // failed write.
    if (file && std::fclose(file) != 0) written = false;
  }
  if (!written) {
    writer.Discard();
    ReportCompileError("Could not write the file \"~.LoadLogic.ini\".");
    return 0;
  }
  // Guards against a second entry if the name is already listed. The CRC is passed as 0, matching
  // the zero one at the start of the file.
  if (IsFileAlreadyInFileList(kLoadLogicName, 0, 0) != 1)
    AddToFileList(kLoadLogicName, 0, 0, 0, 0, 0, GetTime32(), 0, 0);
  return 1;
}

void CPanelProjectConversion::WriteLoadLogic(const char*, char* text, const char*) {
  // Not used by the generic compile; the text buffer is cleared as the
  // section writer does.
  if (text) std::memset(text, 0, std::strlen(text));
}

// ---------------------------------------------------------------------------
// Window layout and popup lists

namespace {

// Shared by the window layout and popup files, which differ only in kind, name, header and blocks.
// The result is 1 only when the file is complete and listed; each failure is reported here, so
// callers just pass the result on.
int WriteListFile(CPanelProjectConversion* project, WORD kind, const char* name, const std::vector<BYTE>& header,
                  const CDataBlock* blocks) {
  CPANELFileHeader writer(project);
  writer.SetCompiledFile(kind, name);
  // Header and blocks are rounded up together, and the padding after the blocks brings the written
  // data to that length. Without blocks only the header counts.
  const DWORD length = RoundUp4(static_cast<DWORD>(header.size()) + (blocks ? blocks->TotalSize() : 0));
  writer.payloadLength = length;
  writer.totalLength = length;
  if (!writer.Open(project->GetProjectName(), nullptr)) {
    project->ReportCompileError((std::string("Could not create the file \"") + name + "\".").c_str());
    return 0;
  }
  writer.WriteRecordHeader();
  writer.Write(header.data(), static_cast<DWORD>(header.size()));
  if (blocks) blocks->WriteAll(writer, project);
  const BYTE zeros[4] = {0, 0, 0, 0};
  writer.Write(zeros, (4 - writer.GetPosition() % 4) % 4);
  const DWORD crc = writer.Close(1);
  if (writer.HasFailed()) {
    writer.Discard();
    project->ReportCompileError((std::string("Could not write the file \"") + name + "\".").c_str());
    return 0;
  }
  // Listed last, after the failure check, because a listed file is one that the packaging will try
  // to store.
  project->AddToFileList(name, 0, 0, 0, 0, crc, project->GetTime32(), 0, 0);
  return 1;
}

}  // namespace

int CPanelProjectConversion::WriteWindowLayout2File() {
  // No layouts is not an error: no file is written and the result is success.
  if (!m_windowLayoutList) return 1;
  std::vector<BYTE> header;
  // The header's own size: seven values and four zeros, eleven of 32 bits, make 44 bytes. A field
  // added below must change this number too.
  PutU32(header, 44);
  PutU32(header, 1);
  PutU32(header, static_cast<DWORD>(m_windowLayoutList->CountBlocks()));
  PutU32(header, static_cast<DWORD>(m_defaultWinLayoutIndex));
  PutU32(header, static_cast<DWORD>(m_resolutionX));
  PutU32(header, static_cast<DWORD>(m_resolutionY));
  const std::string rate = std::to_string(m_refreshRate);
  PutU32(header,
         static_cast<DWORD>(pnlGetRefreshRateIndex(m_resolution.Get() ? m_resolution.Get() : "", rate.c_str(), "")));
  for (int i = 0; i < 4; ++i) PutU32(header, 0);
  return WriteListFile(this, 1, "~.WindowList.dat", header, m_windowLayoutList);
}

int CPanelProjectConversion::WritePopupWindows2File() {
  if (!m_popupList) return 1;
  std::vector<BYTE> header;
  // Again the size of the header, four values of 32 bits.
  PutU32(header, 16);
  PutU32(header, 1);
  // The rounded length of header and blocks, the same sum that WriteListFile makes: 30 bytes of
  // blocks give 46, stored as 48.
  PutU32(header, RoundUp4(16 + m_popupList->TotalSize()));
  PutU32(header, static_cast<DWORD>(m_popupList->CountBlocks()));
  return WriteListFile(this, 37, "~.popups.qvdata", header, m_popupList);
}

// ---------------------------------------------------------------------------
// Hard keys of the project

void CPanelProjectConversion::InitialHardKeys(int count) {
  // Projects of type 1 keep their hard keys in the old converter, so m_hardKeys is not touched for
  // them, here or in SetHardKeys.
  if (GetProjectType() == 1) {
    oldcvt::InitialHardKeys(count);
    return;
  }
  m_hardKeys.assign(static_cast<std::size_t>(std::max(count, 0)), HardKeyEntry{});
  // By default a key's join is its position counted from one. IsHardKeysPageNeeded tests against
  // this same rule, so the two must change together.
  for (std::size_t i = 0; i < m_hardKeys.size(); ++i) m_hardKeys[i].join = static_cast<int>(i) + 1;
}

void CPanelProjectConversion::SetHardKeys(int join, const char* pageFlip, int index, int pageFlipValue,
                                          int extraValue) {
  if (GetProjectType() == 1) {
    oldcvt::SetHardKeys(join, pageFlip, index);
    return;
  }
  // An index outside the range set by InitialHardKeys is ignored without a report, so that call
  // has to come first.
  if (index < 0 || static_cast<std::size_t>(index) >= m_hardKeys.size()) return;
  HardKeyEntry& k = m_hardKeys[static_cast<std::size_t>(index)];
  // A null name and "(None)" both mean no page flip. The old flip is then cleared, while the join
  // and the extra value are still taken over below.
  if (pageFlip && std::strcmp(pageFlip, "(None)") != 0) {
    k.pageFlip = pageFlip;
    k.hasPageFlip = true;
    k.pageFlipValue = pageFlipValue;
  } else {
    k.pageFlip.clear();
    k.hasPageFlip = false;
  }
  k.join = join;
  k.extraValue = extraValue;
}

const char* CPanelProjectConversion::GetHardKeys(const void*, int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_hardKeys.size()) return nullptr;
  const HardKeyEntry& k = m_hardKeys[static_cast<std::size_t>(index)];
  // The text belongs to the entry, so the pointer holds only until the key is set again or the
  // keys are initialised anew. Null means no flip or a bad index.
  return k.hasPageFlip ? k.pageFlip.c_str() : nullptr;
}

// The page is needed as soon as one key differs from its default. Key 3 with join 3 and no flip
// does not count; key 3 with join 7 does.
int CPanelProjectConversion::IsHardKeysPageNeeded() const {
  for (std::size_t i = 0; i < m_hardKeys.size(); ++i)
    if (m_hardKeys[i].hasPageFlip || m_hardKeys[i].join != static_cast<int>(i) + 1) return 1;
  return 0;
}

void CPanelProjectConversion::ExportHardKeys() {
  if (!m_hardKeyPage) return;
  if (pnlLogicEnabled() && pnlIsSupportHardButtonJoin("")) {
    CPanelLogic* logic = GetOrCreateLogic();
    for (const HardKeyEntry& k : m_hardKeys) logic->AddHardKeyLogic(k.join);
  }
  static const char kPageName[] = "~.HardKey.qvpage";
  // The page's own name enters the string pool before any flip target. The length leaves out the
  // closing zero byte.
  AddDataBlock(&m_hardKeyPage->GetStringPool(), reinterpret_cast<const BYTE*>(kPageName), sizeof kPageName - 1, 1, 1,
               nullptr);
  // Appends one record of four 16-bit values, eight bytes in all, to the page's hard-key list. The
  // new block is handed to that list and not deleted here.
  auto record = [&](WORD a, WORD b, WORD c, WORD d) {
    auto* block = new CDataBlock;
    block->Allocate(8);
    WriteUShort2Buffer(a, block->data);
    WriteUShort2Buffer(b, block->data + 2);
    WriteUShort2Buffer(c, block->data + 4);
    WriteUShort2Buffer(d, block->data + 6);
    block->size = 8;
    block->AppendTo(&m_hardKeyPage->GetHardKeyList());
  };
  // One leading record with no join and no target comes before those of the keys.
  record(8, 1, 0, 0);
  for (const HardKeyEntry& k : m_hardKeys) {
    // The reference says where the key leads: 0 for no flip, 0xFFFF for "(Return)", otherwise what
    // the string pool gives for the target page's file name.
    WORD ref = 0;
    if (k.hasPageFlip && k.pageFlip == "(Return)") {
      ref = 0xFFFF;
    } else if (k.hasPageFlip) {
      const std::string target = k.pageFlip + ".qvpage";
      ref =
          static_cast<WORD>(AddDataBlock(&m_hardKeyPage->GetStringPool(), reinterpret_cast<const BYTE*>(target.data()),
                                         static_cast<DWORD>(target.size()), 1, 1, nullptr));
    }
    record(8, 1, static_cast<WORD>(k.join & 0xFFFF), ref);
  }
}

// ---------------------------------------------------------------------------
// Manifest

int CPanelProjectConversion::CreateManitestPage() {
  // Level 18 gets one manifest for each of the two font folders. Every other level, 16 included,
  // gets a single one at the root of the package.
  if (FontScaleLevel() == 18) {
    CreateManifestPage2(1);
    CreateManifestPage2(2);
  } else {
    CreateManifestPage2(0);
  }
  return GetErrorCount() == 0 ? 1 : 0;
}

// Builds the manifest body in memory from one of three sources: the old manifest, the compile's
// file list or the archive's entries. The closing record follows, and only then is the file
// written and then listed, stored in the archive, or both.
void CPanelProjectConversion::CreateManifestPage2(int part) {
  const std::string archive = PackageArchivePath();
  std::error_code ec;
  const bool archiveExists = fs::is_regular_file(Native(archive), ec);
  if (m_saveAsCompileOnly && !archiveExists) return;
  const bool odn = IsODN() != 0;
  // Tells a save-as onto the same name from one onto a new name; only the latter may carry over
  // the old manifest's entries.
  const bool sameArchive =
      GetOldProjectName() && GetProjectName() && std::strcmp(GetOldProjectName(), GetProjectName()) == 0;
  const bool ordinary = !m_saveAsCompileOnly;
  std::string fileName = kManifestName, archiveName = kManifestName;
  // For the two font parts the name on disk and the name in the archive differ. The folder text is
  // joined without a separator, so it must already end with one.
  if (part == 1) {
    fileName = std::string(m_legacyFontFolder.Get() ? m_legacyFontFolder.Get() : "") + kManifestName;
    archiveName = std::string("LegacyFonts\\") + kManifestName;
  } else if (part == 2) {
    fileName = std::string(m_type3FontFolder.Get() ? m_type3FontFolder.Get() : "") + kManifestName;
    archiveName = std::string("Type3Fonts\\") + kManifestName;
  }
  CPANELFileHeader writer(this);
  writer.SetCompiledFile(13, kManifestName);
  if (!writer.Open(GetProjectName(), fileName.c_str())) {
    ReportCompileError("Could not create the file \"~.Manifest.dat\".");
    return;
  }
  std::vector<BYTE> body;
  DWORD sumOfSizes = 0;
  bool copiedClosingStart = false;
  // The head of the body is 36 bytes long: 17 for the title with its zero byte, 9 of fixed values,
  // then count, total and time. The count thus lies at offset 26, where the carry-over code below
  // reads it.
  auto header = [&](DWORD count, DWORD total) {
    static const char kTitle[] = "Norvane Manifest";
    body.insert(body.end(), kTitle, kTitle + sizeof kTitle);  // with its zero byte
    PutU16(body, 0);
    body.push_back(0);
    PutU16(body, 1);
    PutU16(body, 16);
    body.push_back(0x80);
    body.push_back(0);
    PutU16(body, count);
    PutU32(body, total);
    PutU32(body, GetTime32());
  };
  auto entry = [&](const BYTE head[12], const std::string& name) {
    const std::string base = BaseName(name);
    // An entry has 18 fixed bytes before its name: mark, length, the 12-byte head and the name's
    // length. Adding 19 leaves room for at least one zero byte after the name: 13 characters give
    // 32, 14 give 36.
    const DWORD length = RoundUp4(19 + static_cast<DWORD>(base.size()));
    const std::size_t start = body.size();
    PutU16(body, 0x8001);
    PutU16(body, length);
    body.insert(body.end(), head, head + 12);
    PutU16(body, static_cast<unsigned>(base.size()));
    body.insert(body.end(), base.begin(), base.end());
    body.resize(start + length, 0);
  };

  if (!ordinary && !sameArchive) {
    // The old manifest's entries are carried over; only its closing texts
    // are renewed.
    std::vector<std::uint8_t> old;
    std::string entryName = archiveName;
    // The archive is searched with forward slashes, while the name built above uses a backslash.
    std::replace(entryName.begin(), entryName.end(), '\\', '/');
    // The body is taken to start at byte 44 of the old file and its head is 36 bytes long, so
    // anything shorter holds no usable manifest. In that case the body stays empty here and only
    // the closing record is written.
    if (qv::zip::ReadEntry(Native(archive), entryName, old, 64u << 20) && old.size() >= 44 + 36) {
      std::size_t at = 44;
      body.insert(body.end(), old.begin() + 44, old.begin() + 44 + 36);
      const unsigned count = qv::LoadBE16(&old[44 + 26]);
      at += 36;
      for (unsigned i = 0; i < count && at + 4 <= old.size(); ++i) {
        const unsigned length = qv::LoadBE16(&old[at + 2]);
        // The length at offset 2 covers the whole entry, its first four bytes included. A smaller
        // value could leave the loop standing still, and a larger one would read past the end, so
        // both stop the copying.
        if (length < 4 || at + length > old.size()) break;
        body.insert(body.end(), old.begin() + static_cast<long>(at), old.begin() + static_cast<long>(at + length));
        at += length;
      }
      // These eight bytes are the closing record's mark, length and sum. Once they are copied, the
      // code below must not write its own, and only the texts are added.
      if (at + 8 <= old.size()) {
        body.insert(body.end(), old.begin() + static_cast<long>(at), old.begin() + static_cast<long>(at + 8));
        copiedClosingStart = true;
      }
    }
  } else if (!archiveExists) {
    // With no archive yet, the compile's file list is the only source, and every file on it gets
    // an entry.
    DWORD total = 0;
    for (const CFileEntry* e = m_fileList; e; e = e->next) total += e->size;
    header(static_cast<DWORD>(m_fileCount), total);
    for (const CFileEntry* e = m_fileList; e; e = e->next) {
      BYTE head[12] = {0};
      // The size fills the first four of the twelve bytes; the other eight stay zero.
      StoreULongBigEndian(head, e->size);
      entry(head, e->name ? e->name : "");
      // The payload size is preferred for the sum, and the full size serves when no payload size
      // is recorded.
      sumOfSizes += e->payloadSize ? e->payloadSize : e->size;
    }
  } else {
    CPanelZipFile zip(this, odn ? 1 : 0);
    zip.SetTargetPath(GetProjectName());
    CFileEntry* archiveList = nullptr;
    // The compile's own list is used only for ODN with a list that is not empty. In all other
    // cases the entries are read from the archive.
    const bool fromArchive = !odn || !m_fileList;
    if (fromArchive) zip.ReadArchiveList(&archiveList, 0);
    const CFileEntry* source = fromArchive ? archiveList : m_fileList;
    // Manifests and the load-logic file are not listed in a manifest. Part 1 also leaves out
    // ".qvfon3" fonts, and part 2 the "A.qvfon" fonts that are not ".qvfon3", so each font
    // folder's manifest describes its own kind.
    auto skipped = [part](const std::string& name) {
      if (name.find(kManifestName) != std::string::npos || name == kLoadLogicName) return true;
      if (part == 1 && name.find(".qvfon3") != std::string::npos) return true;
      if (part == 2 && name.find("A.qvfon") != std::string::npos && name.find("A.qvfon3") == std::string::npos)
        return true;
      return false;
    };
    // Counted in a pass of its own because the header precedes the entries. Both loops must use
    // the same test, or the count would not match what follows.
    DWORD count = 0;
    for (const CFileEntry* e = source; e; e = e->next)
      if (!skipped(e->name ? e->name : "")) ++count;
    // A negative size means that none could be found, and it is stored as 0.
    const long long content = zip.GetArchiveContentSize();
    header(count, content < 0 ? 0 : static_cast<DWORD>(content));
    for (const CFileEntry* e = source; e; e = e->next) {
      const std::string name = e->name ? e->name : "";
      if (skipped(name)) continue;
      BYTE head[12] = {0};
      if (!odn) {
        std::vector<std::uint8_t> bytes;
        // The first 12 bytes of the stored file serve as the entry's head. If they cannot be read,
        // the head stays zero and the entry is still written.
        if (qv::zip::ReadEntryHead(Native(archive), name, 12, bytes)) std::copy(bytes.begin(), bytes.end(), head);
      } else {
        StoreULongBigEndian(head, e->size);
      }
      entry(head, name);
      sumOfSizes += e->payloadSize ? e->payloadSize : e->size;
    }
    // Only the list read from the archive is deleted. The compile's own list stays untouched, even
    // when it was the source.
    CFileEntry::DeleteList(archiveList);
  }

  // Closing record.
  const std::string project = GetProjectName() ? GetProjectName() : "";
  std::string qvp = project;
  // The extension is cut only if no separator follows the dot, so a dot in a folder name leaves
  // the path whole.
  if (const std::size_t dot = qvp.rfind('.');
      dot != std::string::npos && qvp.find_first_of("/\\", dot) == std::string::npos)
    qvp.resize(dot);
  qvp += ".qvp";
  const std::string texts[5] = {qvp, project, GetTarget() ? GetTarget() : "",
                                GetQuorvelVersion() ? GetQuorvelVersion() : "",
                                GetDatabaseVersion() ? GetDatabaseVersion() : ""};
  DWORD textLength = 0;
  // Each text is preceded by a 16-bit length, so it is cut at 0xFFFF bytes. The writing loop below
  // applies the same limit, which keeps the sum true.
  for (const std::string& t : texts) textLength += static_cast<DWORD>(std::min<std::size_t>(t.size(), 0xFFFF));
  if (ordinary || !copiedClosingStart) {
    PutU16(body, 0x0101);
    // The 20 bytes are mark and length (4), the sum (4), five text lengths (10) and the closing
    // zero value (2).
    PutU16(body, RoundUp4(20 + textLength));
    PutU32(body, sumOfSizes);
  }
  for (const std::string& t : texts) {
    const std::size_t n = std::min<std::size_t>(t.size(), 0xFFFF);
    PutU16(body, static_cast<unsigned>(n));
    body.insert(body.end(), t.begin(), t.begin() + static_cast<long>(n));
  }
  if (ordinary || !copiedClosingStart) PutU16(body, 0);
  body.resize(RoundUp4(static_cast<DWORD>(body.size())), 0);

  writer.WriteRecordHeader();
  writer.Write(body.data(), static_cast<DWORD>(body.size()));
  writer.WriteLengthAtStart();
  const DWORD crc = writer.Close(1);
  if (writer.HasFailed()) {
    writer.Discard();
    ReportCompileError("Could not write the file \"~.Manifest.dat\".");
    return;
  }
  const int level = FontScaleLevel();
  // At level 0 an ordinary ODN compile only lists the manifest and leaves storing it to the
  // packaging. In all other cases it goes into the archive below.
  if (ordinary && odn && level == 0) {
    AddToFileList(fileName.c_str(), 0, 0, 0, 0, crc, GetTime32(), 0, 0);
    return;
  }
  CPanelZipFile zip(this, odn ? 1 : 0);
  zip.SetTargetPath(GetProjectName());
  const CString written = qv::FromNativePath(writer.GetPath());
  // Both font manifests have the same base name, so they need their folder in the archive name to
  // stay apart.
  if ((level == 16 || level == 18) && part != 0)
    zip.AddFile(written, archiveName.c_str(), GetTime());
  else
    zip.AddFile(written, nullptr, GetTime());
  if (ordinary && odn) {
    CFileEntry* e = AddToFileList(fileName.c_str(), 0, 0, 0, 0, crc, GetTime32(), 0, 0);
    // The archive folder is set after listing, so that a later packaging of the list puts the file
    // under the same name as here.
    if (e && part != 0) e->archiveFolder = qv::NewText(archiveName);
  }
  zip.WriteArchive();
}

// ---------------------------------------------------------------------------
// Script files

void CPanelProjectConversion::AddScriptObjInfoToList(const CScriptObjInfo* record) {
  if (!record) return;
  // A deep copy goes into the list, so the caller keeps its record and may change or delete it
  // afterwards. AppendScriptObjInfo, by contrast, links the record it is given.
  auto* copy = new CScriptObjInfo;
  copy->SetName(record->GetName());
  copy->SetRunFile(record->GetRunFile());
  for (unsigned i = 0; i < record->GetDependencyCount(); ++i) copy->AddDependency(record->GetDependency(i));
  copy->SetPropDump(record->GetPropDump());
  copy->SetPkgExtractPath(record->GetPkgExtractPath());
  AppendScriptObjInfo(copy);
}

void CPanelProjectConversion::AppendScriptObjInfo(CScriptObjInfo* record) {
  // Added at the end because order counts: ExportScriptInfo writes the includes and the property
  // texts in list order.
  if (record) qv::list::AppendAtTail(record, m_scriptObjList, m_scriptObjLast, &CScriptObjInfo::m_next);
}

void CPanelProjectConversion::AddFlashObjInfoToList(const CFlashObjInfo* record) {
  if (!record) return;
  auto* copy = new CFlashObjInfo;
  copy->SetName(record->GetName());
  copy->SetRunFile(record->GetRunFile());
  copy->SetSrcPath(record->GetSrcPath());
  copy->SetTrgDir(record->GetTrgDir());
  for (unsigned i = 0; i < record->GetDependencyCount(); ++i) copy->AddDependency(record->GetDependency(i));
  copy->SetPropDump(record->GetPropDump());
  copy->AddMe2List(&m_flashObjList);
}

void CPanelProjectConversion::ExportFlashInfo(const char*) {}

// Writes UTF-16 with the low byte first and no terminator. The result counts 16-bit units, not
// bytes: "AB" writes four bytes and gives 2. Nothing to write and a failed write both give 0.
int CPanelProjectConversion::WriteFlashString(std::FILE* file, const char* text) {
  if (!file || !text || !*text) return 0;
  const std::u16string wide = qv::AnsiToUtf16(text);
  std::string bytes;
  bytes.reserve(wide.size() * 2);
  for (char16_t c : wide) qv::AppendLE16(bytes, static_cast<std::uint16_t>(c));
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? static_cast<int>(wide.size()) : 0;
}

int CPanelProjectConversion::MakeFlashFolder(const char* path, const char* subFolder) {
  if (!path || !subFolder) return 0;
  std::error_code ec;
  // The two parts are joined as they stand, so one of them must bring the separator. A failure to
  // create the folder does not show in the result.
  fs::create_directories(qv::NativePath((std::string(path) + subFolder).c_str()), ec);
  return 1;
}

namespace {

void EmptyAndRemove(const fs::path& folder, bool recurse) {
  std::error_code ec;
  // The entries are gathered before any is removed, so the folder does not change while it is
  // being walked.
  std::vector<fs::path> files, folders;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind))
      folders.push_back(it->path());
    else
      files.push_back(it->path());
  }
  // Subfolders must be gone before their parent, which can be removed only when empty. Without
  // recursion they stay, and so does the folder that holds them.
  if (recurse)
    for (const fs::path& f : folders) EmptyAndRemove(f, true);
  for (const fs::path& f : files) fs::remove(f, ec);
  fs::remove(folder, ec);  // only when empty
}

}  // namespace

int CPanelProjectConversion::RemoveFlashFolder(const char* path, const char* subFolder, int recurse) {
  if (!path) return 0;
  std::string folder = path;
  if (subFolder) {
    if (folder.empty() || !qv::IsPathSeparator(folder.back())) folder += "/";
    folder += subFolder;
  }
  EmptyAndRemove(fs::path(qv::NativePath(folder.c_str())), recurse != 0);
  return 1;
}

char* CPanelProjectConversion::FormatPageName(const char* text) {
  if (!text) return nullptr;
  std::string out;
  // A single pass over the source text, so the ampersands of inserted entities are not escaped
  // again. Text that is already escaped gets escaped a second time; other characters pass
  // unchanged.
  for (const char* p = text; *p; ++p) {
    if (*p == '&')
      out += "&amp;";
    else if (*p == '\'')
      out += "&apos;";
    else
      out += *p;
  }
  return qv::NewText(out);
}

void CPanelProjectConversion::CopyFileWithHeader(const char* source, const char* name, int, DWORD* crc,
                                                 CPANELFileHeader* writer) {
  if (!source || !*source || !name || !*name) return;
  const std::string native = Native(source);
  std::FILE* in = std::fopen(native.c_str(), "rb");
  // A source that cannot be opened is passed over without a report and leaves the crc as it was,
  // so callers set it to 0 beforehand.
  if (!in) return;
  std::unique_ptr<CPANELFileHeader> own;
  // Without a writer from the caller, one of kind 36 is made here and lives until the method
  // returns.
  if (!writer) {
    own = std::make_unique<CPANELFileHeader>(this);
    own->SetCompiledFile(36, name);
    writer = own.get();
  }
  if (!writer->GetName()) writer->SetName(name);
  // Lengths that the caller has set are kept. If either is zero, both are taken from the size of
  // the source, the total rounded up to a multiple of four.
  if (writer->totalLength == 0 || writer->payloadLength == 0) {
    std::error_code ec;
    const auto size = fs::file_size(native, ec);
    const DWORD n = ec ? 0 : static_cast<DWORD>(size);
    writer->payloadLength = n;
    writer->totalLength = RoundUp4(n);
  }
  if (!writer->Open(GetProjectName(), writer->GetName())) {
    std::fclose(in);
    ReportCompileError((std::string("Could not create the file \"") + name + "\".").c_str());
    return;
  }
  writer->WriteRecordHeader();
  std::vector<char> buffer(std::max<std::size_t>(4096, std::strlen(name) + 38));
  DWORD copied = 0;
  for (;;) {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    if (n == 0) break;
    writer->Write(buffer.data(), static_cast<DWORD>(n));
    copied += static_cast<DWORD>(n);
  }
  std::fclose(in);
  const BYTE zeros[4] = {0, 0, 0, 0};
  // The padding is reckoned from the bytes copied, not from the writer's position: 10 bytes get
  // two zeros, 12 get none.
  writer->Write(zeros, (4 - copied % 4) % 4);
  const DWORD result = writer->Close(1);
  if (writer->HasFailed()) {
    writer->Discard();
    ReportCompileError((std::string("Could not write the file \"") + name + "\".").c_str());
    return;
  }
  if (crc) *crc = result;
}

void CPanelProjectConversion::ExportScriptInfo(const char* folder) {
  if (!m_scriptObjList || !folder) return;
  const bool common = IsLargeFontScale();
  std::string indexPath = std::string(folder);
  if (common)
    indexPath += (indexPath.empty() || indexPath.back() == '/' || indexPath.back() == '\\') ? "common/" : "/common/";
  indexPath += "Index.js";
  std::error_code ec;
  fs::create_directories(fs::path(Native(indexPath)).parent_path(), ec);
  // Opened before any script file is copied, so an index that cannot be created ends the export
  // before anything is listed.
  std::FILE* index = std::fopen(Native(indexPath).c_str(), "wb");
  if (!index) {
    ReportCompileError("Could not create the file \"Index.js\".");
    return;
  }
  std::string text =
      "function OnDocOpen(Document)\r\n{\r\n    /* include all files required by all used controls */\r\n";
  // Files that several controls share are copied each time they occur, but listed and included
  // only once. The names are compared with their case.
  std::vector<std::string> included;
  for (const CScriptObjInfo* r = m_scriptObjList; r; r = r->GetNext()) {
    std::vector<std::string> files;
    if (r->GetRunFile()) files.emplace_back(r->GetRunFile());
    for (unsigned i = 0; i < r->GetDependencyCount(); ++i)
      if (r->GetDependency(i)) files.emplace_back(r->GetDependency(i));
    for (const std::string& file : files) {
      if (file.empty()) continue;
      // Tested before the name becomes part of a path or an archive entry. A refused file is
      // reported and skipped, and the others go on.
      if (!IsPlainFileName(file.c_str())) {
        ReportCompileError(("The script file \"" + file +
                            "\" cannot go into the package: its name is not a plain name inside the package.")
                               .c_str());
        continue;
      }
      const std::string source = std::string(r->GetPkgExtractPath() ? r->GetPkgExtractPath() : "") + "/" + file;
      CPANELFileHeader writer(this);
      writer.SetCompiledFile(36, file.c_str());
      DWORD crc = 0;
      CopyFileWithHeader(source.c_str(), file.c_str(), 0, &crc, &writer);
      if (std::find(included.begin(), included.end(), file) != included.end()) continue;
      AddToFileList(file.c_str(), 0, 0, 0, 0, crc, GetTime32(), 0, 0);
      // Each include has a try block of its own, so one script that fails to load does not keep
      // the rest from loading.
      text += "    try {\r\n        Include(\"" + file +
              "\")\r\n    }\r\n    catch (e) {\r\n        DebugPrint(e)\r\n    }\r\n";
      included.push_back(file);
    }
  }
  text +=
      "\r\n    /* declare variables that will be used for all controls */\r\n    var Properties\r\n    var Control\r\n";
  text +=
      "\r\n    // references to all the controls we create\r\n    var Controls = new Object\r\n\r\n    /* for each "
      "control */\r\n";
  // A second walk over the records, because the property texts must follow all includes and the
  // variables declared above.
  for (const CScriptObjInfo* r = m_scriptObjList; r; r = r->GetNext())
    text += std::string(r->GetPropDump() ? r->GetPropDump() : "") + "\r\n";
  text += "}\r\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), index) == text.size();
  // Closing stands first in the condition so that it also happens after a failed write.
  if (std::fclose(index) != 0 || !written) {
    fs::remove(Native(indexPath), ec);
    ReportCompileError("Could not write the file \"Index.js\".");
    return;
  }
  const std::string temporary = indexPath + "_tmp";
  fs::remove(Native(temporary), ec);
  // The plain text is moved aside because the compiled file is also called "Index.js"; without the
  // other name, source and target could be the same file.
  fs::rename(Native(indexPath), Native(temporary), ec);
  CPANELFileHeader writer(this);
  writer.SetCompiledFile(36, "Index.js");
  DWORD crc = 0;
  CopyFileWithHeader(temporary.c_str(), "Index.js", 0, &crc, &writer);
  fs::remove(Native(temporary), ec);
  // Listed after the scripts it includes, and like them picked up by PackageOutput.
  AddToFileList("Index.js", 0, 0, 0, 0, crc, GetTime32(), 0, 0);
}
