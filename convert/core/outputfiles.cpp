// The output folders of a generic compile, where each file goes, the list
// of the files written, and the keeping of the previous output until the
// new one is complete.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <typeinfo>
#include <set>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "qvconvert/panelproject.h"
#include "text.h"
#include "qvcore/codec.h"
#include "qvcore/nocase.h"
#include "qvcore/atomicfile.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

namespace fs = std::filesystem;

namespace {

// The file name after the folder part ('\\' or '/'; the last of either).
const char* BaseName(const char* name) { return name + qv::FileNameStart(name); }

// The archive's own rule for the folder part of a name: up to the last '/',
// or up to the last '\\' only when the name has no '/'.
const char* ArchiveBaseName(const char* name) {
  // The search for '/' wins even when a '\\' stands further right: "a/b\\c.png" gives "b\\c.png"
  // here, while BaseName gives "c.png".
  if (const char* slash = std::strrchr(name, '/')) return slash + 1;
  if (const char* back = std::strrchr(name, '\\')) return back + 1;
  return name;
}

// A test of the end of the name, so ext includes its dot. A name ending in ".qvfon3" does not end
// in ".qvfon", which is why callers test for both.
bool HasExtension(const char* name, const char* ext) { return qv::EndsWithNoCase(name, ext); }

// The whole name is compared, so a name with a folder in front is not a root file. SetZipFolder
// strips the folder before it asks.
bool IsRootFile(const char* name) {
  return qv::EqualNoCase(name, "~.LocalInfo.qvpage") || qv::EqualNoCase(name, "~.LoadLogic.ini");
}

// Chooses between one flat output folder and the layout with the folders common, Type3Fonts and
// LegacyFonts. The level is asked for again on every call, so it has to stay the same throughout a
// compile.
bool IsLargeFontScale() {
  const int level = pnlGetFontScaleLevel(nullptr);
  return level == 16 || level == 18;
}

// The folder text of a project's output: the project name with the
// extension of its last component replaced; none without an extension.
std::optional<std::string> OutputFolderOf(const char* projectName, bool odn) {
  // Example: "/w/menu.qvp" gives "/w/menu.pnl", or "/w/menu.Odn" with odn set. Without a name or
  // an extension there is no folder, and callers must handle that case.
  if (!projectName) return std::nullopt;
  const size_t dot = qv::ExtensionDot(projectName);
  if (dot == std::string_view::npos) return std::nullopt;
  return std::string(projectName, dot) + (odn ? ".Odn" : ".pnl");
}

}  // namespace

// ---------------------------------------------------------------------------
// Folders

int CPanelProjectConversion::SetOutputFilesPath() {
  // The member texts are set before the folders are created, so they hold the new paths even when
  // this returns 0 because a folder could not be made. Without a folder text the members stay as
  // they were.
  const std::optional<std::string> folder = OutputFolderOf(GetProjectName(), IsODN() != 0);
  if (!folder) return 0;
  m_outputFolder.Set(folder->c_str());
  m_outputExt.Set(IsODN() ? ".Odn" : ".pnl");
  auto make = [this](const std::string& text) {
    const std::string native = qv::NativePath(text.c_str());
    std::error_code ec;
    // A folder that is already there counts as success but is not recorded, so RollbackOutput
    // removes just the folders made by this compile. One level is created at a time, so the parent
    // must exist.
    if (fs::is_directory(native, ec)) return true;
    if (!fs::create_directory(native, ec) || ec) return false;
    if (m_outputPending) m_createdFolders.push_back(native);
    return true;
  };
  bool ok = make(*folder);
  if (IsLargeFontScale()) {
    // The three texts end in '/' because AddToFileList puts the file name directly behind them.
    m_commonFolder.Set((*folder + "/common/").c_str());
    m_type3FontFolder.Set((*folder + "/Type3Fonts/").c_str());
    m_legacyFontFolder.Set((*folder + "/LegacyFonts/").c_str());
    // Stops at the first folder that fails; the later ones are then not tried.
    ok = ok && make(m_commonFolder.Text()) && make(m_type3FontFolder.Text()) && make(m_legacyFontFolder.Text());
  }
  return ok ? 1 : 0;
}

void CPanelProjectConversion::SetOutputFolder(const char* folder) {
  // Separators at the end are dropped because users of the folder add their own "/": "out//"
  // becomes "out". A lone "/" is kept. A null or empty folder clears the member, after which
  // OutputPathOf finds no path.
  std::string f = folder ? folder : "";
  while (f.size() > 1 && qv::IsPathSeparator(f.back())) f.pop_back();
  m_outputFolder.Set(f.empty() ? nullptr : f.c_str());
}

bool CPanelProjectConversion::WriteWholeOutputFile(const std::string& nativePath, const std::vector<BYTE>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The helper answers with a text: empty means written, anything else is passed on to the report.
  // A failure also raises the error count and marks the project as failed, so callers need not do
  // either.
  const std::string failure = qv::WriteFileAtomically(nativePath, text);
  if (failure.empty()) return true;
  ReportFileNotWritten(failure, errno);
  SetErrorCount(GetErrorCount() + 1);
  SetProjectFailed();
  return false;
}

void CPanelProjectConversion::ClearOutputPath() {
  // The output folder comes last, since it can be empty only after the folders inside it are gone.
  // A folder that still holds something is left alone.
  for (const char* folder :
       {m_commonFolder.Get(), m_type3FontFolder.Get(), m_legacyFontFolder.Get(), m_outputFolder.Get()}) {
    if (!folder) continue;
    const std::string native = qv::NativePath(folder);
    std::error_code ec;
    if (fs::is_directory(native, ec) && fs::is_empty(native, ec)) fs::remove(native, ec);
  }
}

char* CPanelProjectConversion::SetZipFolder(char* old, const char* name) {
  // Takes over the old text and returns a new one for the caller to own. The name is read after
  // the old text is freed, so it must not point into it.
  FreeString(old);
  if (!name) return nullptr;
  const char* base = ArchiveBaseName(name);
  // Examples: "a.qvfon3" gives "Type3Fonts\\a.qvfon3", and "b.png" gives "common\\b.png". A
  // ".qvfon" font that fails the IsAntiAliasFont test also ends up in common.
  if (HasExtension(base, ".qvfon3")) return qv::NewText(std::string("Type3Fonts\\") + base);
  if (HasExtension(base, ".qvfon") && IsAntiAliasFont(base)) return qv::NewText(std::string("LegacyFonts\\") + base);
  // Null stands for an entry at the root of the package; the archive code then queues the file
  // without a folder.
  if (IsRootFile(base)) return nullptr;
  return qv::NewText(std::string("common\\") + base);
}

char* CPanelProjectConversion::SetFlashZipFolder(char* old, const char* name, const char* prefix) {
  // The same ownership rule as in SetZipFolder: the old text is gone after the call, even when
  // null is returned.
  FreeString(old);
  if (!name || (!std::strchr(name, '/') && !std::strchr(name, '\\'))) return nullptr;
  if (prefix && *prefix) {
    // Keeps what follows the first place where the prefix occurs. With the prefix "/w/menu.pnl/"
    // the name "/w/menu.pnl/img/a.png" gives "img/a.png". A name without the prefix is returned
    // whole.
    if (const char* at = std::strstr(name, prefix)) return qv::NewText(at + std::strlen(prefix));
  }
  return qv::NewText(name);
}

int CPanelProjectConversion::GetFlashZipName(const char* name) {
  if (!name) return 0;
  // The length of the folder part with its separator, which is also the index where the file name
  // starts: 4 for "img/a.png", 0 for "a.png".
  return static_cast<int>(ArchiveBaseName(name) - name);
}

int CPanelProjectConversion::IsAntiAliasFont(const char* fontFileName) {
  if (!fontFileName) return 0;
  const char* last = std::strrchr(fontFileName, '_');
  // At least three characters must precede the last '_', which also keeps the reads of last[-2]
  // and last[-1] inside the text.
  if (!last || last - fontFileName < 3) return 0;
  // Two spellings count, both with a capital 'A': the 'A' right after the last '_', as in
  // "Font_A.qvfon", or between the last two, as in "Font_A_12.qvfon".
  if (last[1] == 'A') return 1;
  return last[-2] == '_' && last[-1] == 'A' ? 1 : 0;
}

std::optional<std::string> CPanelProjectConversion::OutputPathOf(const char* name, bool& recordIsManifest) const {
  // Reset first, so that the caller finds a defined value on every return. It becomes true only
  // for a manifest part whose path is replaced by that of the manifest itself.
  recordIsManifest = false;
  if (!name || !*name || m_outputFolder.IsEmpty()) return std::nullopt;
  // No folder, or a join that is refused, gives no path at all; there is no fallback to another
  // folder.
  auto inside = [](const char* folder, const char* file) -> std::optional<std::string> {
    if (!folder) return std::nullopt;
    const std::optional<CString> joined = qv::ConfinedJoin(folder, file);
    if (!joined) return std::nullopt;
    return qv::NativePath(*joined);
  };
  if (!IsLargeFontScale()) return inside(m_outputFolder.Get(), name);
  // A family that stages its files in one folder of its own has no font
  // folders: its files all go there.
  if (!m_commonFolder.Get()) return inside(m_outputFolder.Get(), BaseName(name));
  // From here on the order of the tests decides the folder: marked fonts, manifest parts, root
  // files, and common for the rest.
  if ((HasExtension(name, ".qvfon") || HasExtension(name, ".qvfon3")) && IsAntiAliasFont(name))
    return inside((HasExtension(name, ".qvfon3") ? m_type3FontFolder : m_legacyFontFolder).Get(), name);
  // Example: "/w/menu.pnl/common/~.Manifest.dat.1" gives "/w/menu.pnl/common/~.Manifest.dat" when
  // common is one of this compile's folders. The bare name "~.Manifest.dat" is excluded here and
  // falls through to common.
  if (std::strstr(name, "~.Manifest.dat") && std::strcmp(name, "~.Manifest.dat") != 0) {
    // A manifest part inside one of this compile's folders.
    const std::string folder(name, static_cast<size_t>(BaseName(name) - name));
    for (const char* own : {m_commonFolder.Get(), m_type3FontFolder.Get(), m_legacyFontFolder.Get()}) {
      // Both sides go through the same path conversion before they are compared as text.
      if (own && qv::NativePath(own) == qv::NativePath(folder.c_str())) {
        recordIsManifest = true;
        return qv::NativePath((folder + "~.Manifest.dat").c_str());
      }
    }
    // A manifest part in a folder that is not one of the three gets no path.
    return std::nullopt;
  }
  if (IsRootFile(name)) return inside(m_outputFolder.Get(), name);
  return inside(m_commonFolder.Get(), name);
}

void CPanelProjectConversion::NoteOutputFile(const std::string& nativePath) {
  // The list serves both endings: RollbackOutput deletes these files, and CommitOutput does not
  // bring back their previous versions. Outside a transaction nothing is recorded.
  if (m_outputPending) m_writtenFiles.push_back(nativePath);
}

void CPanelProjectConversion::KeepFileBytes(const std::string& nativePath, std::vector<BYTE> bytes, bool onDisk,
                                            std::time_t time) {
  // A second call for the same path replaces the bytes, the flag and the time of the first. The
  // path is the key, so later calls must spell it the same way.
  KeptFile& kept = m_keptFileBytes[nativePath];
  kept.bytes = std::move(bytes);
  kept.onDisk = onDisk;
  kept.time = time;
}

void CPanelProjectConversion::ForgetFileBytes(const std::string& nativePath) { m_keptFileBytes.erase(nativePath); }

// Hands the bytes over once: the entry is gone afterwards, even when false is returned because the
// size on disk does not match. heldOnly tells the caller that no file on disk belongs to the
// bytes.
bool CPanelProjectConversion::TakeFileBytes(const std::string& nativePath, std::vector<BYTE>& out, bool* heldOnly) {
  if (heldOnly) *heldOnly = false;
  const auto it = m_keptFileBytes.find(nativePath);
  if (it == m_keptFileBytes.end()) return false;
  // Moved out before the erase, which makes the iterator invalid.
  KeptFile kept = std::move(it->second);
  m_keptFileBytes.erase(it);
  if (kept.onDisk) {
    // A file changed behind the writer's back is read from disk.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(nativePath, ec);
    if (ec || size != kept.bytes.size()) return false;
  } else if (heldOnly) {
    *heldOnly = true;
  }
  out = std::move(kept.bytes);
  return true;
}

// The exact class is compared, so an object of a derived class answers false.
bool CPanelProjectConversion::PackagesStagedFiles() const { return typeid(*this) == typeid(CPanelProjectConversion); }

bool CPanelProjectConversion::IsHeldInMemoryOnly(const std::string& nativePath) const {
  const auto it = m_keptFileBytes.find(nativePath);
  // False covers two cases: the file is on disk, or nothing is kept for the path.
  return it != m_keptFileBytes.end() && !it->second.onDisk;
}

bool CPanelProjectConversion::AppendToHeldFile(const std::string& nativePath, const void* bytes, std::size_t count) {
  const auto it = m_keptFileBytes.find(nativePath);
  // Refused for a file that is on disk: its kept bytes must match the file, and growing them alone
  // would make the size check in TakeFileBytes discard them. On false the caller has to append in
  // another way.
  if (it == m_keptFileBytes.end() || it->second.onDisk) return false;
  const auto* b = static_cast<const BYTE*>(bytes);
  it->second.bytes.insert(it->second.bytes.end(), b, b + count);
  return true;
}

namespace {

// Writes the bytes as the file and gives it the time (none: left as
// written).
bool WriteFileBytes(const std::string& native, const std::vector<BYTE>& bytes, std::time_t time) {
  std::FILE* file = std::fopen(native.c_str(), "wb");
  if (!file) return false;
  // An empty file is still created by the open; just the write is skipped.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may reach the disk only at the close, so a full disk can show up here first and
  // must count as a failure.
  if (std::fclose(file) != 0) ok = false;
  // The time -1 means none was given. The result of setting the time is not used, so it does not
  // turn a complete write into a failure.
  if (ok && time != static_cast<std::time_t>(-1)) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = time;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, native.c_str(), times, 0);
  }
  return ok;
}

}  // namespace

bool CPanelProjectConversion::WriteHeldFileTo(const std::string& nativePath, const std::string& targetNative) const {
  const auto it = m_keptFileBytes.find(nativePath);
  // The bytes stay held after the copy, so WriteHeldFiles still writes the file under its own path
  // later.
  if (it == m_keptFileBytes.end() || it->second.onDisk) return false;
  // A copy of the file, with the time of its writing as a copy gets.
  return WriteFileBytes(targetNative, it->second.bytes, static_cast<std::time_t>(-1));
}

bool CPanelProjectConversion::WriteHeldFiles() {
  m_holdFilesInMemory = false;
  // In the order of the paths, so that the folder is written the same way
  // every time.
  std::vector<std::string> held;
  // The paths are copied into a list of their own because a failed write erases its entry from the
  // map during the loop below.
  for (const auto& [path, kept] : m_keptFileBytes)
    if (!kept.onDisk) held.push_back(path);
  std::sort(held.begin(), held.end());
  bool ok = true;
  for (const std::string& path : held) {
    KeptFile& kept = m_keptFileBytes[path];
    std::error_code ec;
    // Folders may be missing, since a held file has not touched the disk yet. An error here shows
    // as a failed write on the next step.
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (WriteFileBytes(path, kept.bytes, kept.time)) {
      // The bytes stay in the map as a copy of the file now on disk, so TakeFileBytes can still
      // supply them.
      kept.onDisk = true;
    } else {
      // The loop goes on after a failure, so each file that cannot be written is reported. The
      // false result makes CommitOutput roll back.
      m_keptFileBytes.erase(path);
      ReportCompileError(("Could not write the file \"" + qv::FromNativePath(path).str() + "\".").c_str());
      ok = false;
    }
  }
  return ok;
}

// ---------------------------------------------------------------------------
// The file list

CFileEntry* CPanelProjectConversion::AddToFileList(const char* name, int kind, int compressed, int transparency,
                                                   DWORD transparentColor, DWORD checksum, DWORD timeStamp,
                                                   DWORD payloadSize, DWORD size) {
  if (!name) return nullptr;
  auto* entry = new CFileEntry;
  std::string stored = name;
  // Two names are kept per entry: the stored name leads to the file on disk, and archiveFolder is
  // its path inside the package. Example: "a.png" is stored as "/w/menu.pnl/common/a.png" with the
  // archive path "common\\a.png".
  if (IsLargeFontScale()) {
    const bool font = HasExtension(name, ".qvfon") || HasExtension(name, ".qvfon3");
    if (font && IsAntiAliasFont(name)) {
      entry->archiveFolder = SetZipFolder(nullptr, name);
      stored = (HasExtension(name, ".qvfon3") ? m_type3FontFolder : m_legacyFontFolder).Text() + name;
    } else if (IsRootFile(name) || std::strcmp(BaseName(name), "~.Manifest.dat") == 0) {
      // No archiveFolder is set here, which places the file at the root of the package.
      stored = name;
    } else {
      stored = m_commonFolder.Text() + name;
      entry->archiveFolder = SetZipFolder(nullptr, name);
    }
  } else if (GetPanelCode() == pnl::kCodeRichControls && pnlGetCompilerType() != pnl::kCompilerXmlPagesApp) {
    // Only a name with a folder part gets an archive path; a plain name keeps both its stored form
    // and its place at the root.
    entry->archiveFolder = SetFlashZipFolder(nullptr, name, nullptr);
    if (entry->archiveFolder) {
      stored = m_outputFolder.Text() + "/" + name;
      // The stored name is limited to 511 characters; the archive path keeps its full length.
      if (stored.size() > 511) stored.resize(511);
    }
  }
  entry->name = qv::NewText(stored);
  entry->kind = kind;
  entry->compressed = compressed;
  entry->transparency = transparency;
  entry->transparentColor = transparentColor;
  entry->checksum = checksum;
  entry->timeStamp = timeStamp;
  entry->payloadSize = payloadSize;
  // The list owns the entry, and the returned pointer is just a view of it. New entries go to the
  // front, so searches meet the newest of several equal names first.
  entry->next = m_fileList;
  m_fileList = entry;
  m_fileCount++;
  if (!m_fileZipedPath.IsEmpty()) {
    std::error_code ec;
    const auto measured = fs::file_size(qv::NativePath((m_fileZipedPath.Text() + "/" + stored).c_str()), ec);
    if (!ec) {
      entry->size = static_cast<DWORD>(measured);
      SetMaxFileSize(static_cast<long>(measured));
    }
  }
  // The caller's size is the fallback for a file that was not measured, or that measured 0.
  if (entry->size == 0) entry->size = size;
  return entry;
}

int CPanelProjectConversion::IsFileAlreadyInFileList(const char* name, int kind, int compressed, int, DWORD) const {
  if (!name) return 0;
  for (const CFileEntry* e = m_fileList; e; e = e->next) {
    if (!e->name) continue;
    // A listed name matches when its base name begins with the name.
    if (!qv::StartsWithNoCase(BaseName(e->name), name)) continue;
    // 2 means that the file is listed as compressed while the caller wants it uncompressed; 1
    // means listed, 0 not listed. With kind 0 the compression is not looked at.
    if (kind != 0) return (compressed == 0 && e->compressed) ? 2 : 1;
    return 1;
  }
  return 0;
}

void CPanelProjectConversion::ChangeCompressedState(const char* name, int compressed) {
  if (!name) return;
  for (CFileEntry* e = m_fileList; e; e = e->next) {
    // Compares the whole stored name and respects case, unlike the two searches by base name. For
    // a file in common the caller must pass the name with its folder.
    if (e->name && std::strcmp(e->name, name) == 0) {
      e->compressed = compressed;
      return;
    }
  }
}

DWORD CPanelProjectConversion::GetTransparentColor(const char* name) const {
  // 0 is also the answer for a name that is not listed, so it cannot be told apart from a stored
  // colour of 0.
  if (!name) return 0;
  for (const CFileEntry* e = m_fileList; e; e = e->next) {
    // By the name after its folder, which panels of font scale 16 or 18
    // store with the common folder in front.
    if (e->name && qv::StartsWithNoCase(BaseName(e->name), name)) return e->transparentColor;
  }
  return 0;
}

void CPanelProjectConversion::RemoveAllFileInFileList(CFileEntry* first, const char* folder) {
  if (!first || !folder) return;
  // Deletes the files on disk; the entries stay in the list and with their owner. The folder must
  // end in a separator, because names are joined to it directly.
  const std::string prefix = qv::NativePath(folder);
  for (const CFileEntry* e = first; e; e = e->next) {
    if (!e->name) continue;
    std::string path = qv::NativePath(e->name);
    // Names stored with their folder already carry the full path.
    if (path.compare(0, prefix.size(), prefix) != 0 && path.front() != '/') path = prefix + path;
    std::error_code ec;
    fs::remove(path, ec);
  }
}

// ---------------------------------------------------------------------------
// One-time image hooks

char* CPanelProjectConversion::GetOneTimeImageSourceFile(const char* name) const {
  if (m_oneTimeImageSource.IsEmpty() || !name) return nullptr;
  // The name is joined without a separator, so the source text has to bring its own. The caller
  // owns the new text.
  return qv::NewText(m_oneTimeImageSource.Text() + name);
}

char* CPanelProjectConversion::GetOneTimeImageTargetFile(const char* name) const {
  if (m_oneTimeImageTarget.IsEmpty() || !name) return nullptr;
  return qv::NewText(m_oneTimeImageTarget.Text() + name);
}

// Default hooks: the copy reports success without doing anything, and there is no image data to
// hand out.
int CPanelProjectConversion::CopyOneTimeImage(const char*, long*) const { return 1; }
char* CPanelProjectConversion::GetOneTimeImageData(const char*, long*) const { return nullptr; }
void CPanelProjectConversion::CopyImageFile2OneTimeImage(const char*) const {}

// ---------------------------------------------------------------------------
// Keeping the previous output

void CPanelProjectConversion::BeginOutputTransaction() {
  // A transaction that is still open is undone first, so that its files and backup do not mix with
  // the new one.
  if (m_outputPending) RollbackOutput();
  const std::optional<std::string> folder = OutputFolderOf(GetProjectName(), IsODN() != 0);
  // Without a folder no transaction opens: m_outputPending stays false and later writes are not
  // recorded.
  if (!folder) return;
  m_outputNative = qv::NativePath(folder->c_str());
  // The backup lies next to the output folder, so keeping and restoring it are renames and no file
  // is copied. Example: "/w/menu.pnl.~previous".
  m_backupNative = m_outputNative + ".~previous";
  const std::string incomplete = m_outputNative + ".~incomplete";
  std::error_code ec;
  if (fs::exists(m_backupNative, ec)) {
    // An earlier compile stopped before it ended: its backup is the last
    // complete output.
    if (fs::exists(m_outputNative, ec)) {
      // A rename cannot replace a folder that has contents, so an older ".~incomplete" must go
      // first.
      fs::remove_all(incomplete, ec);
      fs::rename(m_outputNative, incomplete, ec);
    }
    fs::rename(m_backupNative, m_outputNative, ec);
  }
  if (fs::exists(m_outputNative, ec)) {
    // After this the output folder does not exist under its own name. SetOutputFilesPath has to
    // run later than this to create it, or its new folders would be moved away with the old
    // output.
    fs::rename(m_outputNative, m_backupNative, ec);
    if (ec) m_backupNative.clear();  // written in place, unprotected
  } else {
    // An empty backup name tells commit and rollback that there is nothing to restore.
    m_backupNative.clear();
  }
  m_writtenFiles.clear();
  m_createdFolders.clear();
  m_outputPending = true;
}

bool CPanelProjectConversion::CommitOutput() {
  CommitPackageWork();
  // What the package did not take belongs to the output folder; an output
  // without one of its files does not replace the previous one.
  if (!WriteHeldFiles()) {
    // m_outputPending must still be true here, or RollbackOutput would return before it restores
    // the previous output.
    RollbackOutput();
    return false;
  }
  m_keptFileBytes.clear();
  if (!m_outputPending) return true;
  m_outputPending = false;
  std::error_code ec;
  if (m_backupNative.empty() || !fs::exists(m_backupNative, ec)) return true;
  // Files of the previous output that this compile did not write stay
  // (a file the package took in and removed was written all the same).
  const std::set<std::string> written(m_writtenFiles.begin(), m_writtenFiles.end());
  // The increment sets ec anew, so an error left by one file in the loop body does not end the
  // walk.
  for (auto it = fs::recursive_directory_iterator(m_backupNative, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Folders are not carried over themselves; they are created when a file needs them, so an
    // empty folder of the previous output disappears.
    if (it->is_directory(ec)) continue;
    // Example: "/w/menu.pnl.~previous/common/a.png" gets the target "/w/menu.pnl/common/a.png".
    const fs::path target = fs::path(m_outputNative) / it->path().lexically_relative(m_backupNative);
    if (fs::exists(target, ec) || written.count(target.string())) continue;
    fs::create_directories(target.parent_path(), ec);
    fs::rename(it->path(), target, ec);
  }
  // Must follow the walk, which moves the files worth keeping out of the backup.
  fs::remove_all(m_backupNative, ec);
  return true;
}

void CPanelProjectConversion::RollbackOutput() {
  RollbackPackageWork();
  // Files held in memory are dropped here without ever reaching the disk. This happens even when
  // no transaction is open.
  m_keptFileBytes.clear();
  m_holdFilesInMemory = false;
  if (!m_outputPending) return;
  m_outputPending = false;
  std::error_code ec;
  for (const std::string& file : m_writtenFiles) fs::remove(file, ec);
  // Newest folder first, so that subfolders go before the folder that contains them. One that
  // still holds other files stays.
  for (auto it = m_createdFolders.rbegin(); it != m_createdFolders.rend(); ++it)
    if (fs::is_directory(*it, ec) && fs::is_empty(*it, ec)) fs::remove(*it, ec);
  if (!m_backupNative.empty() && fs::exists(m_backupNative, ec)) {
    // What is left of the output, such as files that were not noted, is moved aside rather than
    // deleted; the backup needs the name to be free.
    if (fs::exists(m_outputNative, ec)) {
      const std::string incomplete = m_outputNative + ".~incomplete";
      fs::remove_all(incomplete, ec);
      fs::rename(m_outputNative, incomplete, ec);
    }
    fs::rename(m_backupNative, m_outputNative, ec);
  }
  m_writtenFiles.clear();
  m_createdFolders.clear();
}
