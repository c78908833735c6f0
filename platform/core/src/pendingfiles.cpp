#include "qvcore/pendingfiles.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace qv {
namespace {

struct Registry {
  std::mutex lock;
  std::vector<std::shared_ptr<PendingFiles>> folders;
};

// Never destroyed: a writer's thread may leave it while the program's
// other statics are being destroyed.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

}  // namespace

void AddPendingFiles(std::shared_ptr<PendingFiles> pending) {
  if (!pending) return;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  r.folders.push_back(std::move(pending));
}

void RemovePendingFiles(const PendingFiles* pending) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  std::erase_if(r.folders, [&](const std::shared_ptr<PendingFiles>& p) { return p.get() == pending; });
}

void AwaitFile(const std::string& nativePath) {
  std::vector<std::shared_ptr<PendingFiles>> matching;
  {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.lock);
    for (const std::shared_ptr<PendingFiles>& p : r.folders) {
      const std::string folder = p->Folder();
      if (nativePath.size() > folder.size() && nativePath.compare(0, folder.size(), folder) == 0) matching.push_back(p);
    }
  }
  // Outside the lock: writing the file may take a while, and the writer
  // may leave the registry meanwhile (the reference keeps it alive).
  for (const std::shared_ptr<PendingFiles>& p : matching) p->Await(nativePath);
}

}  // namespace qv
