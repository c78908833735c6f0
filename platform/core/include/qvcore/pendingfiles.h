// Files a folder will hold but may not hold yet: a package that is still
// being unpacked while the program already works from its folder.
//
// The writer of such a folder registers itself while it writes; a reader
// about to open a file calls AwaitFile first, which returns once the file
// is there (the writer writes it at once when it has not come to it yet) or
// when the folder will never hold it. Outside a registered folder AwaitFile
// returns at once.
#pragma once

#include <memory>
#include <string>

namespace qv {

class PendingFiles {
 public:
  virtual ~PendingFiles() = default;
  // The native folder the files go into, ending in '/'.
  virtual std::string Folder() const = 0;
  // Returns once the file (a native path inside the folder) is written, or
  // when it is none of the folder's pending files.
  virtual void Await(const std::string& nativePath) = 0;
};

void AddPendingFiles(std::shared_ptr<PendingFiles> pending);
void RemovePendingFiles(const PendingFiles* pending);
void AwaitFile(const std::string& nativePath);

}  // namespace qv
