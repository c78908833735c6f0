// The project archive "<title>.qva" beside the project file of the path:
// one zip that carries a project to another machine with the user themes
// it uses, the package files of its Kelvo Graphics controls and, on
// request, its compiled output (the runtime's output folder or the
// ".qvz"). It is written under a temporary name and renamed once
// complete; on failure no archive is left and the one that was there
// stays.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPrjDoc;
namespace qv::zip {
class Writer;
}  // namespace qv::zip

namespace qv::document {

struct ArchiveReport {
  BOOL written = FALSE;
  CString archivePath;
  double projectMegabytes = 0;
  double archiveMegabytes = 0;
  std::vector<CString> lines;  // what the message log shows
  CString error;
};
// The archive of the project's file at the path, under the document's
// progress window.
ArchiveReport ArchiveProject(CPrjDoc& document, const CString& projectPath, BOOL includeCompiled);
// Adds every file below the folder (names beginning with "." left out)
// under "<prefix>/<relative path>"; the result of the last file added.
int AddFolderToArchive(const CString& folder, const CString& prefix, qv::zip::Writer& zip);

}  // namespace qv::document
