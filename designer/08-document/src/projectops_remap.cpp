// Join-number remap files in a compiled archive (qvdocument/remapfile.h).
//
// The chosen file is untrusted: it must be a plain file of at most
// kMaxRemapFileSize bytes, and it is read once, bounded. The archive is
// changed only through a complete new copy that takes its name at the end,
// so a refusal or a failed write leaves it exactly as it was.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "qvcore/atomicfile.h"
#include "qvcore/paths.h"
#include "qvdocument/remapfile.h"
#include "qvpanelcaps/pnl.h"
#include "qvzip/zip.h"

namespace qv::document {
namespace {

namespace fs = std::filesystem;

// TRUE when the stored entry name's last part is the remap entry's name.
bool IsRemapEntry(const std::string& stored) {
  const std::string_view last = qv::FileNamePart(stored);
  return CString(std::string(last).c_str()).CompareNoCase(CJoinRemapFile::kRemapEntryName) == 0;
}

// The names of the archive's remap entries (none when it cannot be listed).
std::vector<std::string> RemapEntries(const std::string& archive) {
  std::vector<qv::zip::Entry> entries;
  std::vector<std::string> names;
  if (!qv::zip::ListEntries(archive, entries)) return names;
  for (const qv::zip::Entry& entry : entries)
    if (IsRemapEntry(entry.name)) names.push_back(entry.name);
  return names;
}

// The archive's name for the remap entry: in the common folder on panels
// whose font-scale level is 16 or 18.
std::string RemapEntryName(const qvpanelcaps::PanelRef& panel) {
  const int level = panel.GetFontScaleLevel();
  return (level == 16 || level == 18) ? std::string("common/") + CJoinRemapFile::kRemapEntryName
                                      : std::string(CJoinRemapFile::kRemapEntryName);
}

// Reads a whole plain file of at most `limit` bytes.
bool ReadBounded(const std::string& path, std::uintmax_t limit, std::vector<std::uint8_t>& out, CString& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    why.Format("The remap file %s does not exist.", path.c_str());
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why.Format("The remap file %s is not a file.", path.c_str());
    return false;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    why.Format("The remap file %s is larger than %llu bytes.", path.c_str(), static_cast<unsigned long long>(limit));
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why.Format("The remap file %s cannot be read.", path.c_str());
    return false;
  }
  out.assign(static_cast<std::size_t>(st.st_size), 0);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A file that grew or shrank while being read is not taken.
  if (in.gcount() != static_cast<std::streamsize>(out.size()) || in.peek() != std::char_traits<char>::eof()) {
    why.Format("The remap file %s changed while it was read.", path.c_str());
    return false;
  }
  return true;
}

// A new copy of the archive beside it (or none when there is no archive),
// changed by `edit`, then put in its place; an edit that leaves no entry
// takes the archive away. False, with the archive untouched and `why`
// telling the cause, when any step fails.
template <typename Edit>
bool RewriteArchive(const std::string& archive, CString& why, Edit edit) {
  std::error_code ec;
  const fs::path target(archive);
  const bool existed = fs::exists(target, ec);
  bool emptied = false;
  bool explained = false;  // a step's own failure, with `why` set
  const std::string failure = qv::WriteFileAtomically(archive, [&](const std::string& temp) {
    explained = true;
    std::error_code step;
    if (existed && !fs::copy_file(target, temp, fs::copy_options::overwrite_existing, step)) {
      why.Format("The compiled file %s cannot be copied: %s.", archive.c_str(), step.message().c_str());
      return std::string("not copied");
    }
    // Without an archive the edit makes the file itself.
    if (!existed) fs::remove(temp, step);
    if (!edit(temp, existed)) {
      if (why.IsEmpty()) why.Format("The compiled file %s cannot be written.", archive.c_str());
      return std::string("not written");
    }
    if (!fs::exists(temp, step)) {
      emptied = true;
      return std::string("no entry left");
    }
    explained = false;
    return std::string();
  });
  if (emptied) {
    fs::remove(target, ec);
    return !ec;
  }
  if (failure.empty()) return true;
  if (!explained)
    why.Format("The compiled file %s cannot be replaced: %s.", archive.c_str(),
               std::generic_category().message(errno).c_str());
  return false;
}

}  // namespace

int CJoinRemapFile::HasRemapFile(const CString& archivePath) {
  return RemapEntries(qv::NativePath(archivePath)).empty() ? 0 : 1;
}

int CJoinRemapFile::InsertRemapFile(const CString& archivePath, const CString& remapFilePath,
                                    const qvpanelcaps::PanelRef& panel) {
  m_strRemapError.Empty();
  const std::string archive = qv::NativePath(archivePath);
  std::vector<std::uint8_t> bytes;
  if (!ReadBounded(qv::NativePath(remapFilePath), kMaxRemapFileSize, bytes, m_strRemapError)) return 0;
  const std::string entryName = RemapEntryName(panel);
  const bool ok = RewriteArchive(archive, m_strRemapError, [&](const std::string& temp, bool existed) {
    if (existed) {
      // The archive never holds two remap entries.
      const std::vector<std::string> old = RemapEntries(temp);
      if (!old.empty() && !qv::zip::DeleteEntries(temp, old)) return false;
    }
    qv::zip::Writer writer;
    if (!writer.Open(temp, fs::exists(temp))) {
      m_strRemapError.Format("The compiled file %s cannot be opened: %s", archive.c_str(), writer.Error().c_str());
      return false;
    }
    const bool added = writer.AddBytes(entryName, bytes.data(), bytes.size(), std::time(nullptr));
    return writer.Close() && added;
  });
  return ok ? 1 : 0;
}

int CJoinRemapFile::DeleteRemapFile(const CString& archivePath) {
  m_strRemapError.Empty();
  const std::string archive = qv::NativePath(archivePath);
  const std::vector<std::string> names = RemapEntries(archive);
  if (names.empty()) return 0;
  const bool ok = RewriteArchive(archive, m_strRemapError,
                                 [&](const std::string& temp, bool) { return qv::zip::DeleteEntries(temp, names); });
  return ok ? 1 : 0;
}

}  // namespace qv::document
