#include "qvshell/seams.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <string>

#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"

namespace qv::shell {

// The echo stream gets UTF-8, while the stored line keeps its own bytes, which is also how the log
// file receives it.
void CTextOutputWindow::AddLine(const CString& line) {
  m_lines.push_back(line);
  if (m_echo) {
    std::fputs(AnsiToUtf8(line.view()).c_str(), m_echo);
    std::fputc('\n', m_echo);
  }
}

// Swaps the last three characters for "log": "demo.qvp" keeps "demo." and becomes "demo.log". A
// path shorter than three characters has "log" appended instead.
CString LogFilePathOf(const CString& projectPath) {
  if (projectPath.GetLength() < 3) return projectPath + "log";
  return projectPath.Left(projectPath.GetLength() - 3) + "log";
}

BOOL SaveOutputToLogFile(const IOutputWindow& output, const CString& projectPath) {
  const std::vector<CString>& lines = output.GetLines();
  // With no lines nothing is opened, so a log already on disk stays as it is and the call still
  // succeeds.
  if (lines.empty()) return TRUE;
  const std::string native = NativePath(LogFilePathOf(projectPath));
  std::FILE* file = std::fopen(native.c_str(), "wb");
  if (!file) return FALSE;
  bool ok = true;
  for (const CString& line : lines) {
    ok = ok && std::fwrite(line.GetString(), 1, static_cast<size_t>(line.GetLength()), file) ==
                   static_cast<size_t>(line.GetLength());
    ok = ok && std::fputc('\n', file) != EOF;
  }
  // fclose stands first in the expression so that the file is closed even after a failed write. It
  // also flushes the buffer, so its own failure counts.
  ok = std::fclose(file) == 0 && ok;
  return ok ? TRUE : FALSE;
}

BOOL CNoCompileDriver::Compile(CPrjDoc&, IOutputWindow& output) {
  output.AddLine(kMessage);
  return FALSE;
}

BOOL CUploadToolNotInstalled::StartServers(CString& failure) {
  failure = kMessage;
  return FALSE;
}

// Both results are set even though the call fails, so a caller never reads stale values.
BOOL CUploadToolNotInstalled::GetConnection(long& deviceConnection, BOOL& connected) {
  deviceConnection = 0;
  connected = FALSE;
  return FALSE;
}

bool IsOpenableAddress(const CString& address) {
  for (int i = 0; i < address.GetLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (c < 0x20 || c == 0x7F) return false;
  }
  auto startsWith = [&](const char* prefix, int length) {
    return address.GetLength() > length && address.Left(length).CompareNoCase(prefix) == 0;
  };
  if (startsWith("http://", 7) || startsWith("https://", 8) || startsWith("file://", 7)) return true;
  return address.GetLength() > 1 && address[0] == '/';
}

BOOL CXdgOpener::Open(const CString& address) {
  if (!IsOpenableAddress(address)) return FALSE;
  // IsOpenableAddress has refused the empty address, so there is a first character to read. The
  // string must outlive the fork, since argv points into it.
  const std::string target = address[0] == '/' ? NativePath(address) : AnsiToUtf8(address.view());
  char program[] = "xdg-open";
  char* const argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
  // The viewer is started by a short-lived child, so that it is never a
  // child of this program left to be reaped.
  const pid_t child = ::fork();
  if (child < 0) return FALSE;
  if (child == 0) {
    // The child leaves at once and its exit code reports only whether this second fork worked.
    // _exit keeps the copied stdio buffers from being written twice.
    const pid_t viewer = ::fork();
    if (viewer == 0) {
      ::execvp(program, argv);
      ::_exit(127);
    }
    ::_exit(viewer < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? TRUE : FALSE;
}


// ---- The project tree's folder model ---------------------------------------------------------

namespace {

// Pages the tree shows in its folders: not the reserved pages, popup
// windows, window layouts or page-group pages, which have items of their
// own kinds.
bool IsFolderTreePage(const CPrjItem& page) {
  return !page.IsSoundManagerPage() && page.GetPageName() != CPrjItem::kDummyFlashPage && !page.IsSystemBar() &&
         !page.IsDockingReleasePage() && !page.IsPageGroup() && page.GetPageData()->m_nKind != 7 &&
         !page.IsPopupWindow() && !page.IsWindowLayout();
}

// Compares whole folder names from the top; an empty prefix matches every path.
bool StartsWith(const std::vector<CString>& path, const std::vector<CString>& prefix) {
  if (path.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (path[i] != prefix[i]) return false;
  return true;
}

template <typename F>
void ForEachTreePage(CPrjDoc& project, F f) {
  const CObList& items = project.GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos));
    if (page && IsFolderTreePage(*page)) f(*page);
  }
}

}  // namespace

// A page takes precedence over the folder path given: its own folders replace it. A null project
// clears the whole selection.
void CFolderModelTree::Select(CPrjDoc* project, std::vector<CString> folderPath, CPrjItem* page) {
  m_project = project;
  m_page = project ? page : nullptr;
  m_folders = project ? std::move(folderPath) : std::vector<CString>();
  if (m_page) m_folders = CPrjItem::SplitFolderPath(m_page->GetPageName());
}

// Lists one level. For the folder {"A"}, a page in {"A", "B"} adds "B" once, however many pages
// lie below it, and a page directly in {"A"} adds its own label. Entries come in the order of the
// project's item list.
std::vector<CString> CFolderModelTree::ChildrenOf(CPrjDoc& project, const std::vector<CString>& folderPath) {
  std::vector<CString> children;
  ForEachTreePage(project, [&](CPrjItem& page) {
    const std::vector<CString> path = CPrjItem::SplitFolderPath(page.GetPageName());
    if (!StartsWith(path, folderPath)) return;
    if (path.size() > folderPath.size()) {
      const CString& folder = path[folderPath.size()];
      if (std::find(children.begin(), children.end(), folder) == children.end()) children.push_back(folder);
      return;
    }
    CString label = CPrjItem::GetDisplayName(page.GetPageName());
    if (label.IsEmpty()) label = page.IsFolderPlaceholder() ? "<No pages added>" : "<Main page>";
    children.push_back(label);
  });
  return children;
}

std::vector<CString> CFolderModelTree::GetSelectedChildren() {
  if (!m_project || m_page) return {};
  return ChildrenOf(*m_project, m_folders);
}

// Gives at most one page: the selected one, or else the first real page in the selected folder or
// below it. With only the project selected the result is empty.
std::vector<CPrjItem*> CFolderModelTree::GetTrackedPages() {
  if (!m_project) return {};
  if (m_page) return {m_page};
  std::vector<CPrjItem*> tracked;
  if (m_folders.empty()) return tracked;
  ForEachTreePage(*m_project, [&](CPrjItem& page) {
    if (tracked.empty() && !page.IsFolderPlaceholder() &&
        StartsWith(CPrjItem::SplitFolderPath(page.GetPageName()), m_folders))
      tracked.push_back(&page);
  });
  return tracked;
}

}  // namespace qv::shell
