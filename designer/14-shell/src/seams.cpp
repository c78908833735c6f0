#include "qvshell/seams.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"

namespace qv::shell {

// The other two property methods rely on this test before they touch PropertyRoot, so a project of
// another type is left alone.
BOOL CProjectRecordProperties::HasPropertyTree(CPrjDoc& document) {
  return document.IsKelvoGraphicsProject() && document.GetProjectSWF().PropertyRoot ? TRUE : FALSE;
}

// Returns FALSE and leaves the document unmodified when the tree or the row is absent. A row that
// is found marks the project modified even if the value is the same as before.
BOOL CProjectRecordProperties::SetPropertyValue(CPrjDoc& document, const CString& name, const CString& parentName,
                                                const CString& value) {
  CProperty* root = HasPropertyTree(document) ? document.GetProjectSWF().PropertyRoot : nullptr;
  CProperty* row = root ? root->FindPropertyByNameAndParent(name, parentName, 1) : nullptr;
  if (!row) return FALSE;
  row->SetValue(value);
  document.SetProjectModified(TRUE, TRUE);
  return TRUE;
}

void CProjectRecordProperties::RedrawPropertyGrid(CPrjDoc& document) {
  if (HasPropertyTree(document)) document.GetKelvo().ShowObjectProperties(document.GetProjectSWF().PropertyRoot);
}

// The line is kept as given; only the optional echo is converted to UTF-8.
void CTextOutputWindow::AddLine(const CString& line) {
  m_lines.push_back(line);
  if (m_echo) {
    std::fputs(AnsiToUtf8(line.view()).c_str(), m_echo);
    std::fputc('\n', m_echo);
  }
}

// Replaces the last three characters without looking for a dot, so it counts on a three-letter
// extension: "demo.qvp" becomes "demo.log". A path under three characters gets "log" appended.
CString LogFilePathOf(const CString& projectPath) {
  if (projectPath.GetLength() < 3) return projectPath + "log";
  return projectPath.Left(projectPath.GetLength() - 3) + "log";
}

// With no lines it succeeds without opening the file, so an earlier log stays as it was; otherwise
// the log is replaced. Lines are written in their own bytes, unlike the converted echo.
BOOL SaveOutputToLogFile(const IOutputWindow& output, const CString& projectPath) {
  const std::vector<CString>& lines = output.GetLines();
  if (lines.empty()) return TRUE;
  const std::string native = NativePath(LogFilePathOf(projectPath));
  std::FILE* file = std::fopen(native.c_str(), "wb");
  if (!file) return FALSE;
  bool ok = true;
  for (const CString& line : lines) {
    // After the first failed write, ok keeps the remaining writes from being tried.
    ok = ok && std::fwrite(line.GetString(), 1, static_cast<size_t>(line.GetLength()), file) ==
                   static_cast<size_t>(line.GetLength());
    ok = ok && std::fputc('\n', file) != EOF;
  }
  // fclose stands first so that the file is closed even after a failed write, and because buffered
  // data may only fail to be written at this point.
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

// Both results are set before failing, so the caller never reads an unset value.
BOOL CUploadToolNotInstalled::GetConnection(long& deviceConnection, BOOL& connected) {
  deviceConnection = 0;
  connected = FALSE;
  return FALSE;
}

// Accepts the three schemes in any letter case, or an absolute path. Something must follow the
// prefix: a scheme alone or a lone "/" is refused, as is any text with a control character.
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
  // The string is built before the fork and must outlive argv, which points into it; the forked
  // processes then have only execvp and _exit left to call.
  const std::string target = address[0] == '/' ? NativePath(address) : AnsiToUtf8(address.view());
  char program[] = "xdg-open";
  char* const argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
  // The viewer is started by a short-lived child, so that it is never a
  // child of this program left to be reaped.
  const pid_t child = ::fork();
  if (child < 0) return FALSE;
  if (child == 0) {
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
  // The status is that of the short-lived child, so TRUE means the second fork worked. The
  // viewer's own exit code, including 127 when execvp fails, is not seen here.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? TRUE : FALSE;
}

// ---- The system's locale -----------------------------------------------------------------------

const std::vector<SystemLocaleLanguage>& SystemLocaleLanguages() {
  // Built once, on the first call, and shared by reference afterwards. The hyphenated codes are
  // also the list that IsOfferedLocaleCode accepts, so a language added here becomes one that can
  // be applied.
  static const std::vector<SystemLocaleLanguage> languages = {{"Arabic", "ar-SA", 0},
                                                              {"Chinese(Simplified)", "zh-CN", 2052},
                                                              {"Chinese(Traditional)", "zh-TW", 1028},
                                                              {"Czech", "cs-CZ", 1029},
                                                              {"Danish", "da-DK", 1030},
                                                              {"Dutch", "nl-BE", 2067},
                                                              {"English", "en-US", 1033},
                                                              {"Finnish", "fi-FI", 1035},
                                                              {"French", "fr-FR", 1036},
                                                              {"German", "de-DE", 1031},
                                                              {"Greek", "el-GR", 1032},
                                                              {"Hebrew", "he-IL", 1037},
                                                              {"Hungarian", "hu-HU", 1038},
                                                              {"Italian", "it-IT", 1040},
                                                              {"Japanese", "ja-JP", 1041},
                                                              {"Korean", "ko-KR", 1042},
                                                              {"Norwegian", "nn-NO", 2068},
                                                              {"Polish", "pl-PL", 1045},
                                                              {"Portuguese", "pt-PT", 2070},
                                                              {"Romanian", "ro-RO", 1048},
                                                              {"Russian", "ru-RU", 1049},
                                                              {"Slovak", "sk-SK", 1051},
                                                              {"Spanish", "es-ES", 3082},
                                                              {"Swedish", "sv-SE", 1053},
                                                              {"Thai", "th-TH", 1054}};
  return languages;
}

// The code must match the table's hyphenated spelling: "de-DE" is found, "de_DE" is not.
bool IsOfferedLocaleCode(const CString& code) {
  for (const SystemLocaleLanguage& language : SystemLocaleLanguages())
    if (code == language.code) return true;
  return false;
}

// The last LANG= line wins, as it would if a shell read the file. The name must start the line, so
// comments and indented lines are passed over.
CString CLocalectlSystemLocale::LangOfLocaleFile(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  CString found;
  while (std::getline(lines, line)) {
    if (line.rfind("LANG=", 0) != 0) continue;
    std::string value = line.substr(5);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
    // Strips one matching pair of quotes; the size test keeps a single quote character from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    found = CString(value.c_str());
  }
  return found;
}

// The first file that gives a non-empty LANG decides. The process's own environment is only the
// fallback, and the result is empty when that has no LANG either.
CString CLocalectlSystemLocale::GetSystemLocaleName() {
  for (const char* file : {"/etc/locale.conf", "/etc/default/locale"}) {
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    const CString lang = LangOfLocaleFile(text.str());
    if (!lang.IsEmpty()) return lang;
  }
  const char* lang = std::getenv("LANG");
  return lang ? CString(lang) : CString();
}

// "de-DE" gives the argument "LANG=de_DE.UTF-8". A code outside the table gives an empty command,
// which Apply takes as a refusal.
std::vector<std::string> CLocalectlSystemLocale::CommandFor(const CString& localeCode) {
  if (!IsOfferedLocaleCode(localeCode)) return {};
  std::string name = localeCode.str();
  std::replace(name.begin(), name.end(), '-', '_');
  return {"localectl", "set-locale", "LANG=" + name + ".UTF-8"};
}

// Waits for localectl to end, so the caller is blocked meanwhile; only a normal exit with status 0
// counts as success.
BOOL CLocalectlSystemLocale::Apply(const CString& localeCode, const CString& answerFile) {
  // localectl takes the locale itself; the answer file is for desktops
  // that read one.
  (void)answerFile;
  std::vector<std::string> command = CommandFor(localeCode);
  if (command.empty()) return FALSE;
  // These pointers lead into the strings of command, which must stay unchanged until the spawn.
  // The closing null marks the end of the arguments.
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return FALSE;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return FALSE;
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

// Compares whole folder names, so "Menu" is not taken for a prefix of "Menu2". Equal paths match,
// and an empty prefix matches every path.
bool StartsWith(const std::vector<CString>& path, const std::vector<CString>& prefix) {
  if (path.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (path[i] != prefix[i]) return false;
  return true;
}

// Visits pages in item-list order and passes over items that are not CPrjItem. There is no way to
// stop early, so a callback that wants one page must ignore the rest itself.
template <typename F>
void ForEachTreePage(CPrjDoc& project, F f) {
  const CObList& items = project.GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos));
    if (page && IsFolderTreePage(*page)) f(*page);
  }
}

}  // namespace

// A page takes precedence: its own folders replace the path passed in. Without a project the whole
// selection is cleared.
void CFolderModelTree::Select(CPrjDoc* project, std::vector<CString> folderPath, CPrjItem* page) {
  m_project = project;
  m_page = project ? page : nullptr;
  m_folders = project ? std::move(folderPath) : std::vector<CString>();
  if (m_page) m_folders = CPrjItem::SplitFolderPath(m_page->GetPageName());
}

// Gives the direct children only. Asked for [Menu], a page in [Menu, Light, Night] adds "Light",
// once however many pages lie below it, while a page directly in [Menu] adds its own label. Order
// follows the first appearance in the item list.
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
    // A page without a display name still needs a visible label: a placeholder marks an empty
    // folder, any other is shown as the main page.
    if (label.IsEmpty()) label = page.IsFolderPlaceholder() ? "<No pages added>" : "<Main page>";
    children.push_back(label);
  });
  return children;
}

// A selected page has no children, so the answer is empty even though m_folders holds its path.
std::vector<CString> CFolderModelTree::GetSelectedChildren() {
  if (!m_project || m_page) return {};
  return ChildrenOf(*m_project, m_folders);
}

// Yields at most one page: the selected one, or else the first in or below the selected folder
// that is not a placeholder.
std::vector<CPrjItem*> CFolderModelTree::GetTrackedPages() {
  if (!m_project) return {};
  if (m_page) return {m_page};
  std::vector<CPrjItem*> tracked;
  // Without this return the project's root, an empty path, would match every page and track the
  // first one.
  if (m_folders.empty()) return tracked;
  ForEachTreePage(*m_project, [&](CPrjItem& page) {
    if (tracked.empty() && !page.IsFolderPlaceholder() &&
        StartsWith(CPrjItem::SplitFolderPath(page.GetPageName()), m_folders))
      tracked.push_back(&page);
  });
  return tracked;
}

}  // namespace qv::shell
