// Writing a file so that it is replaced whole or not at all: the new bytes
// go into a new file in the target's folder, which takes the target's
// place by a rename once it is complete. A failed write leaves the old file
// as it was and no new file behind.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv {

// Writes `bytes` as the whole file at the native path `nativePath`. A
// symbolic link is followed to its file; an existing file keeps its
// permissions. With `sync` the new file (and then the rename) is on the
// disk before the call returns. Returns "" on success, else the message
// (`The file "<path>" cannot be written: <reason>.` or `... cannot be
// replaced: <reason>.`), with errno telling the cause.
std::string WriteFileAtomically(const std::string& nativePath, std::string_view bytes, bool sync = true);

// The same for a file that another writer makes: `write` is given the
// native path of the new file (created empty, for the writer to open and
// truncate) and returns "" when it wrote the file whole, else its message,
// which is then returned. What it wrote goes when it fails.
using FileWriter = std::function<std::string(const std::string& temporaryPath)>;
std::string WriteFileAtomically(const std::string& nativePath, const FileWriter& write, bool sync = true);

// The same for a file that is written over several steps before it takes
// the target's place: Begin makes the new file (empty, with a name of its
// own beside the target, so that no file of the user's is touched),
// Commit puts what stands at Path() then in the target's place, and
// Abandon (or the destructor, when no Commit came) removes it.
class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // "" or the message (`The file "<path>" cannot be written: <reason>.`);
  // a pending file of an earlier Begin is abandoned first.
  std::string Begin(const std::string& nativePath);
  // The new file's native path; empty when none is pending.
  const std::string& Path() const { return m_temporary; }
  bool IsPending() const { return !m_temporary.empty(); }
  // "" or the message (`... cannot be written: <reason>.` or `... cannot
  // be replaced: <reason>.`, the new file removed); nothing at Path()
  // (the writer took the file away) is a file that cannot be written.
  std::string Commit(bool sync = true);
  void Abandon();

 private:
  std::string m_path;    // as given to Begin
  std::string m_target;  // the file a link leads to
  std::string m_folder;
  std::string m_temporary;  // empty: none pending
};

}  // namespace qv
