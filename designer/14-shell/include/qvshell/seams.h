// What the application shell asks of parts of the program that are built
// elsewhere or lie outside it. Each is a small interface with a default
// that works without windows:
//   IOutputWindow      the compile output list of the main frame; the
//                      default keeps the lines and can echo them to a
//                      stream (command-line runs);
//   ICompileDriver     the compile driver; the default says that this
//                      program cannot compile yet;
//   IUploadTool        the outside upload tool; the default says that it
//                      is not installed;
//   IProjectProperties the property tree of a project's Kelvo Graphics
//                      record; the default knows no such record;
//   IUrlOpener         opens help files and web pages in the desktop's
//                      viewer (xdg-open);
//   IFolderChooser     the folder chooser of the device-database check;
//                      the default chooses nothing;
//   ISystemLocale      the system's locale (the language the desktop
//                      shows text in): read, and changed through
//                      localectl;
//   IMainFrameHost     the main window and its message loop; without one
//                      (or without a display) the program runs without
//                      windows.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPrjDoc;
class CPrjItem;

namespace qv::shell {

class IOutputWindow {
 public:
  virtual ~IOutputWindow() = default;
  virtual void Show(BOOL show) = 0;
  virtual BOOL IsVisible() const = 0;
  // Appends one line.
  virtual void AddLine(const CString& line) = 0;
  virtual const std::vector<CString>& GetLines() const = 0;
  virtual void Clear() = 0;
};

// Keeps the lines; with a stream, also writes each line there (as UTF-8).
class CTextOutputWindow : public IOutputWindow {
 public:
  explicit CTextOutputWindow(std::FILE* echo = nullptr) : m_echo(echo) {}
  void Show(BOOL show) override { m_visible = show; }
  BOOL IsVisible() const override { return m_visible; }
  void AddLine(const CString& line) override;
  const std::vector<CString>& GetLines() const override { return m_lines; }
  void Clear() override { m_lines.clear(); }

 private:
  std::FILE* m_echo;
  BOOL m_visible = FALSE;
  std::vector<CString> m_lines;
};

// Writes the lines of the output window, each followed by "\n", to the
// project path with its last three characters replaced by "log" (the
// compile log beside the project). Nothing is written without lines.
// FALSE when the file could not be written.
BOOL SaveOutputToLogFile(const IOutputWindow& output, const CString& projectPath);
// The log file of a project path.
CString LogFilePathOf(const CString& projectPath);

// The compile driver: compiles an open project for its panel family and
// reports in the output window.
class ICompileDriver {
 public:
  virtual ~ICompileDriver() = default;
  // TRUE when the project was compiled; FALSE (with the reason in the
  // output window) otherwise.
  virtual BOOL Compile(CPrjDoc& document, IOutputWindow& output) = 0;
  // The compiled file (or folder) that a compile of the project writes for
  // its panel family; empty when the driver cannot tell.
  virtual CString CompiledFilePath(CPrjDoc& document) {
    (void)document;
    return CString();
  }
};

// The default: the design program has no compile driver yet.
class CNoCompileDriver : public ICompileDriver {
 public:
  static constexpr const char* kMessage =
      "ERROR! This design program cannot compile projects yet: its compile driver is not built.";
  BOOL Compile(CPrjDoc& document, IOutputWindow& output) override;
};

// The outside upload tool (three automation servers).
class IUploadTool {
 public:
  virtual ~IUploadTool() = default;
  // Whether the tool can be reached.
  virtual BOOL IsInstalled() const = 0;
  // Starts the tool's three servers at start-up (the second is told the
  // client name "Quorvel"); on failure the message to show.
  virtual BOOL StartServers(CString& failure) = 0;
  virtual void ReleaseServers() = 0;
  // The client-application server's current connection: the device
  // connection and whether a device is connected.
  virtual BOOL GetConnection(long& deviceConnection, BOOL& connected) = 0;
  // The ability GUI server's transfer call (ability name, parameter text).
  virtual void SendAbility(long deviceConnection, const CString& ability, const CString& parameters) = 0;
  // The ability GUI server's first call: shows the tool.
  virtual void ShowTool() = 0;
  // The communications server's second call: the address book.
  virtual void ManageAddressBook() = 0;
};

// The default: the tool is not installed on this system.
class CUploadToolNotInstalled : public IUploadTool {
 public:
  static constexpr const char* kMessage = "The upload tool (Kestro) is not installed.";
  BOOL IsInstalled() const override { return FALSE; }
  BOOL StartServers(CString& failure) override;
  void ReleaseServers() override {}
  BOOL GetConnection(long& deviceConnection, BOOL& connected) override;
  void SendAbility(long, const CString&, const CString&) override {}
  void ShowTool() override {}
  void ManageAddressBook() override {}
};

// The property tree of a project's project-level Kelvo Graphics record.
class IProjectProperties {
 public:
  virtual ~IProjectProperties() = default;
  // Whether the project has its record with a property tree.
  virtual BOOL HasPropertyTree(CPrjDoc& document) = 0;
  // Sets the value of the property named name whose parent is named
  // parentName; FALSE when there is no such property.
  virtual BOOL SetPropertyValue(CPrjDoc& document, const CString& name, const CString& parentName,
                                const CString& value) = 0;
  // Redraws the property grid for the record.
  virtual void RedrawPropertyGrid(CPrjDoc& document) = 0;
};

// The default: the tree of a Kelvo Graphics project's own record (the
// rows its control library's project schema gives); a set row marks the
// project changed, and the grid shows the record again.
class CProjectRecordProperties : public IProjectProperties {
 public:
  BOOL HasPropertyTree(CPrjDoc& document) override;
  BOOL SetPropertyValue(CPrjDoc& document, const CString& name, const CString& parentName,
                        const CString& value) override;
  void RedrawPropertyGrid(CPrjDoc& document) override;
};

// No project has such a record.
class CNoProjectProperties : public IProjectProperties {
 public:
  BOOL HasPropertyTree(CPrjDoc&) override { return FALSE; }
  BOOL SetPropertyValue(CPrjDoc&, const CString&, const CString&, const CString&) override { return FALSE; }
  void RedrawPropertyGrid(CPrjDoc&) override {}
};

// Opens a file or a web address in the desktop's viewer.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // FALSE when the viewer could not be started or the address is refused.
  virtual BOOL Open(const CString& address) = 0;
};

// Starts "xdg-open ADDRESS" without a shell (the address is one argument)
// and does not wait for the viewer. Only http, https and file addresses
// and absolute paths are passed on.
class CXdgOpener : public IUrlOpener {
 public:
  BOOL Open(const CString& address) override;
};

// Whether an address may be handed to the viewer: "http://", "https://" or
// "file://" followed by something, or an absolute path; no control
// characters.
bool IsOpenableAddress(const CString& address);

// The folder chooser ("Device Database Finder").
class IFolderChooser {
 public:
  virtual ~IFolderChooser() = default;
  // The chosen folder; empty when nothing was chosen.
  virtual CString Choose(const CString& title, const CString& initialFolder) = 0;
};

class CNoFolderChooser : public IFolderChooser {
 public:
  CString Choose(const CString&, const CString&) override { return CString(); }
};

// The languages whose system locale the program offers, in the order of
// the language list, with the locale code and the system default locale
// id that preselects each.
struct SystemLocaleLanguage {
  const char* language;
  const char* code;
  int localeId;
};
const std::vector<SystemLocaleLanguage>& SystemLocaleLanguages();
// Whether the code is one of the offered ones (compared exactly).
bool IsOfferedLocaleCode(const CString& code);

// The system's locale.
class ISystemLocale {
 public:
  virtual ~ISystemLocale() = default;
  // The system's locale as the system names it ("ja_JP.UTF-8"); empty
  // when it cannot be told.
  virtual CString GetSystemLocaleName() = 0;
  // Makes an offered locale code (such as "ja-JP") the system's; the
  // regional-settings answer file written for it is given too. TRUE when
  // the change was made.
  virtual BOOL Apply(const CString& localeCode, const CString& answerFile) = 0;
};

// The system's locale as systemd keeps it: read from /etc/locale.conf (or
// /etc/default/locale, or the LANG of the environment), changed by
// "localectl set-locale LANG=xx_YY.UTF-8", started without a shell and
// waited for. Only an offered code is passed on; FALSE when localectl is
// missing or fails.
class CLocalectlSystemLocale : public ISystemLocale {
 public:
  CString GetSystemLocaleName() override;
  BOOL Apply(const CString& localeCode, const CString& answerFile) override;
  // The command for a code, one argument each; empty for a code that is
  // not offered.
  static std::vector<std::string> CommandFor(const CString& localeCode);
  // The value of LANG in the text of a locale file ("LANG=..." lines,
  // the value possibly quoted); empty when there is none.
  static CString LangOfLocaleFile(const std::string& text);
};

// The project tree as the application's page and folder commands see it:
// its selection (a project's root item, a folder or a page) and the items
// below the selected one. Folders are read from page names: a page name
// may begin with bracketed folder names, outermost first.
class IProjectTree {
 public:
  virtual ~IProjectTree() = default;
  // The project of the selected item; null when nothing is selected.
  virtual CPrjDoc* GetSelectedProject() = 0;
  // Whether the selected item is a folder, or the project's root item.
  virtual BOOL IsSelectionFolder() = 0;
  virtual BOOL IsSelectionRoot() = 0;
  // The folders from the project's root down to the selected item: the
  // selected folder included, for a page the folders it lies in.
  virtual std::vector<CString> GetSelectedFolderPath() = 0;
  // The texts of the selected item's children, in tree order.
  virtual std::vector<CString> GetSelectedChildren() = 0;
  // The pages the tree tracks as selected (a selected folder adds its
  // first page).
  virtual std::vector<CPrjItem*> GetTrackedPages() = 0;
  // A page (or folder) item of the project was added.
  virtual void InsertPage(CPrjDoc& document, CPrjItem& page, BOOL folder) = 0;
  // The theme style that the tree holds for the next new page (a page
  // dropped from the theme styles); empty when none.
  virtual CString GetPendingThemeStyle() { return CString(); }
  // The tree takes the keyboard focus with the project's item selected and
  // collapsed, its pages listed anew (after a project was made from a
  // package, say).
  virtual void FocusProjectCollapsed(CPrjDoc& project) = 0;
};

// The folder model of the project tree without a window: the selection is
// set by whoever drives it (the main frame, tests), the items below it are
// read from the page names of the project.
class CFolderModelTree : public IProjectTree {
 public:
  // Selects the project's root item (no folders), a folder (its path) or,
  // with a page, that page.
  void Select(CPrjDoc* project, std::vector<CString> folderPath = {}, CPrjItem* page = nullptr);
  void ClearSelection() { Select(nullptr); }
  CPrjDoc* GetSelectedProject() override { return m_project; }
  BOOL IsSelectionFolder() override { return m_project && !m_page && !m_folders.empty(); }
  BOOL IsSelectionRoot() override { return m_project && !m_page && m_folders.empty(); }
  std::vector<CString> GetSelectedFolderPath() override { return m_folders; }
  std::vector<CString> GetSelectedChildren() override;
  std::vector<CPrjItem*> GetTrackedPages() override;
  void InsertPage(CPrjDoc&, CPrjItem&, BOOL) override {}
  CString GetPendingThemeStyle() override { return m_strPendingThemeStyle; }
  void SetPendingThemeStyle(const CString& name) { m_strPendingThemeStyle = name; }
  // The project's root item is selected here; the window tree that
  // installed its handler focuses and collapses it.
  void FocusProjectCollapsed(CPrjDoc& project) override {
    Select(&project);
    if (m_focusCollapsed) m_focusCollapsed(project);
  }
  // The window tree's handler, kept until that owner takes it back.
  void SetFocusCollapsedHandler(const void* owner, std::function<void(CPrjDoc&)> handler) {
    m_focusOwner = owner;
    m_focusCollapsed = std::move(handler);
  }
  void ClearFocusCollapsedHandler(const void* owner) {
    if (m_focusOwner != owner) return;
    m_focusOwner = nullptr;
    m_focusCollapsed = nullptr;
  }
  // The labels below a folder path of the project: folders by their names,
  // pages by the part after their folders ("<No pages added>" for a folder
  // placeholder, "<Main page>" for a folder's own page), in page order.
  static std::vector<CString> ChildrenOf(CPrjDoc& project, const std::vector<CString>& folderPath);

 private:
  CPrjDoc* m_project = nullptr;
  std::vector<CString> m_folders;
  CPrjItem* m_page = nullptr;
  CString m_strPendingThemeStyle;
  std::function<void(CPrjDoc&)> m_focusCollapsed;
  const void* m_focusOwner = nullptr;
};

// The main window of the design program and its message loop.
class IMainFrameHost {
 public:
  virtual ~IMainFrameHost() = default;
  // Creates the main frame, shown or left hidden (start-up ends when this
  // fails).
  virtual BOOL CreateMainFrame(BOOL show) = 0;
  // Runs the message loop until the main window closes; the exit status.
  virtual int RunMessageLoop() = 0;
};

}  // namespace qv::shell
