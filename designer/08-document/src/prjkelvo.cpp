/*
 * Joins one project document to the manager of its property trees: it answers the manager's
 * questions about panel, themes, pages and windows, and carries edited rows on to page items, live
 * containers and undo steps. BuildProjectRecord and BuildPageRecord fill the trees of new records,
 * while CheckRecordsAfterOpen builds or updates those of an opened project and then copies their
 * saved settings into m_panelState. Later edits come in through ApplyPageProperty and
 * ApplyProjectProperty, with the row already holding its new value and the old one passed beside
 * it, so that a refusal can put it back. A theme is held in several places at once: the project's
 * list of file names, the rows under Themes, each page's theme index and its ThemeID row. Much of
 * the code below serves to move these together, with the list changed before the pages that look
 * themselves up in it.
 */
#include "qvdocument/panelchange.h"
#include "qvdocument/prjkelvo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <tinyxml.h>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvkelvo/themesinfo.h"
#include "qvundo/actionhistory.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/projectops.h"
#include "qvproperties/property.h"

namespace {

// A tree that holds nothing but its root: read from a file this program
// wrote before it built records from the library.
bool IsBare(const mySWF& record) { return !record.PropertyRoot || record.PropertyRoot->GetChildCount() == 0; }

}  // namespace

// The manager is given this object while it is still being constructed, and both lambdas capture
// the same pointer. The document is held by reference, so it has to outlive this object.
CPrjKelvo::CPrjKelvo(CPrjDoc& document) : m_document(document), m_manager(this) {
  m_manager.SetDocument(this);
  m_objectTable.SetMessenger([this](const CString& text) { m_document.Report(text, MB_ICONWARNING); });
  m_objectTable.SetDataSourceNamer([this](int id) { return GetDataSourceName(id); });
}

CPrjKelvo::~CPrjKelvo() = default;

// May be null, when the document's context has no windows; the methods below test for that before
// they use the result.
IKelvoWindows* CPrjKelvo::GetWindows() const { return m_document.GetContext().kelvoWindows; }

bool CPrjKelvo::HasGrid() const { return GetWindows() && GetWindows()->HasObjectPropertyGrid(); }

// Null when there are no windows or no grid, so comparing the result with a real root simply gives
// false.
CProperty* CPrjKelvo::GridTree() const {
  return GetWindows() && GetWindows()->HasObjectPropertyGrid() ? GetWindows()->ShownTree() : nullptr;
}

void CPrjKelvo::ReadGridRowsAgain() const {
  if (GetWindows()) GetWindows()->ReadGridRowsAgain();
}

// ---- Records ------------------------------------------------------------------------------

BOOL CPrjKelvo::BuildRecord(mySWF& record) {
  // Without the folder of system controls there is no XML file to build from. This is tested
  // before the record is touched, so here a FALSE result leaves it as it was.
  const CString system = ControlsFolder(0);
  if (system.IsEmpty()) {
    AddOutputLine("ERROR! The control library is not installed: the record of " + record.Name + " was not built");
    return FALSE;
  }
  // The id -1 marks the project's record and is tested first; the others are told apart by their
  // page item. A subpage, for example, gets the file Subpage.xml in the system folder.
  const char* kind = record.SwfId == -1 ? "Project" : IsSubpage(record.PageItem) ? "Subpage" : "Page";
  // The version check names the record's kind by this file.
  record.ControlXmlPath.Format("%s/%s.xml", system.GetString(), kind);
  // The build works on the root and the record themselves, so the name is kept aside and written
  // back to the root, its display name and the record afterwards.
  const CString name = record.Name;
  // A root that is already there, even a bare one, is filled rather than replaced.
  if (!record.PropertyRoot) record.CreateRootProperty(record.PageItem, name);
  CProperty* root = m_manager.BuildObjectProperties(record.PropertyRoot, &record, 1);
  // ControlXmlPath has been set by now, and a root may have been created, so a failure at this
  // point does not mean an unchanged record.
  if (!root) return FALSE;
  root->SetName(name);
  root->SetDisplayName(name);
  record.Name = name;
  return TRUE;
}

// The size is copied whether or not the flag is set, so givenRotatedSize has a meaning only while
// rotatedSizeGiven is true.
void CPrjKelvo::TakeRotatedSizeFlag(const mySWF& project) {
  m_panelState.rotatedSizeGiven = project.IsRotatedSizeGiven();
  m_panelState.givenRotatedSize = CSize(project.RotatedWidth, project.RotatedHeight);
}

// Sizes first, then the tree, then the theme. The sizes are put into the record before BuildRecord
// because the manager is handed that record to build from. On FALSE no theme has been assigned and
// no key click sounds have been read.
BOOL CPrjKelvo::BuildProjectRecord(int installedTheme) {
  mySWF& project = m_document.GetProjectSWF();
  // A project made with a rotated size given keeps it (and its page size).
  CQuorvelApp& program = m_document.GetProgram();
  // The flag alone is not enough, both sides must be positive too: a flag with a width of 1280 and
  // a height of 0 counts as no given size, and the record keeps the sizes it has.
  if (program.m_bRotatedSizeGiven && program.m_nGivenRotatedWidth > 0 && program.m_nGivenRotatedHeight > 0) {
    project.SetRotatedSizeGiven(true);
    project.Width = m_document.GetPrjData()->m_nPageWidth;
    project.Height = m_document.GetPrjData()->m_nPageHeight;
    project.RotatedWidth = program.m_nGivenRotatedWidth;
    project.RotatedHeight = program.m_nGivenRotatedHeight;
  }
  // Called whether or not the block above ran, so the panel state agrees with the record in both
  // cases.
  TakeRotatedSizeFlag(project);
  const auto installed = InstalledThemes();
  // Both members are set before the build starts. m_bSettingUp is cleared before the result is
  // looked at, so a failed build does not leave it on.
  m_nNewProjectTheme = installedTheme;
  m_bSettingUp = true;
  const BOOL built = BuildRecord(project);
  m_bSettingUp = false;
  if (!built) return FALSE;
  CProperty* root = project.PropertyRoot;
  // Runs before the chosen theme is written, so that a valid installedTheme has the last word on
  // the ProjectTheme row.
  m_manager.AssignDefaultTheme(root);
  m_document.ReadKeyClickSounds(CString());
  // With five installed themes the indexes 0 to 4 are taken; -1 or 5 leaves the row as the default
  // assignment left it.
  if (installedTheme >= 0 && installedTheme < static_cast<int>(installed.size()))
    if (CProperty* theme = root->FindPropertyByName("ProjectTheme", 1)) {
      // The row takes the theme's file name, the first half of the pair, and not its path. The
      // list was read before the build, so the index still refers to the order it was checked
      // against.
      theme->SetValue(installed[static_cast<std::size_t>(installedTheme)].first);
      theme->SetSelectedIndex(installedTheme);
    }
  return TRUE;
}

// Builds the tree and then makes the page follow the project theme in three places: the
// UseProjectTheme row, the ThemeID row and the page's own index. The project's tree should exist
// by then, since without its ProjectTheme row the page gets an empty theme name.
BOOL CPrjKelvo::BuildPageRecord(CPrjItem& page) {
  mySWF& record = page.GetFlashContainer().GetPageRecord();
  if (!BuildRecord(record)) return FALSE;
  // A new page is drawn in the project theme.
  CProperty* root = record.PropertyRoot;
  const CProperty* projectTheme = ProjectTree() ? ProjectTree()->FindPropertyByName("ProjectTheme", 1) : nullptr;
  const CString theme = projectTheme ? projectTheme->GetValue() : CString();
  if (CProperty* use = root->FindPropertyByName("UseProjectTheme", 1)) use->SetValue("true");
  if (CProperty* id = root->FindPropertyByName("ThemeID", 1)) {
    id->SetValue(theme);
    id->SetSelectedIndex(InstalledIndex(theme));
  }
  const std::vector<CString>& themes = m_document.GetProjectThemes();
  const auto at = std::find(themes.begin(), themes.end(), theme);
  // A theme the list does not hold falls back to the first entry, or to -1 when the list is empty.
  // With the list A, B the theme B gives 1 and an unlisted C gives 0.
  page.SetThemeIndex(at == themes.end() ? (themes.empty() ? -1 : 0) : static_cast<int>(at - themes.begin()));
  return TRUE;
}

// Carries the document's list of theme files into a newly built project tree. The first file of
// the list is taken as the project theme, so the order of the list matters here.
void CPrjKelvo::TakeThemeList() {
  CProperty* root = ProjectTree();
  // Taken as a copy, so the loop does not depend on what AddThemeToProject may do to the
  // document's own list.
  const std::vector<CString> themes = m_document.GetProjectThemes();
  if (!root || themes.empty()) return;
  // Starts at the second file because the first one has its row already, the one with uid 0 that
  // is filled below. For three files the calls pass 2 and then 3.
  for (std::size_t i = 1; i < themes.size(); ++i) m_manager.AddThemeToProject(root, static_cast<int>(i) + 1, themes[i]);
  if (CProperty* first = root->FindPropertyByKey("Root.Properties.Themes.Theme uid=\"0\".Path", 0)) {
    first->SetValue(themes.front());
    first->SetSelectedIndex(InstalledIndex(themes.front()));
  }
  if (CProperty* theme = root->FindPropertyByName("ProjectTheme", 1)) {
    theme->SetValue(themes.front());
    theme->SetSelectedIndex(InstalledIndex(themes.front()));
  }
}

// Fills the theme rows of a newly built page tree from the index the page item kept. The project's
// tree must have its ProjectTheme by then, because whether the page follows the project is not
// stored but found by comparing the two names.
void CPrjKelvo::TakePageTheme(CPrjItem& page) {
  CProperty* root = page.GetFlashContainer().GetPagePropertyTree();
  const std::vector<CString>& themes = m_document.GetProjectThemes();
  if (!root || themes.empty()) return;
  // With three themes an index of -1 becomes 0 and an index of 7 becomes 2. The empty list was
  // turned away above, so the upper bound is at least 0, as std::clamp needs. The page's stored
  // index is not rewritten.
  const int index = std::clamp(page.GetThemeIndex(), 0, static_cast<int>(themes.size()) - 1);
  const CString& theme = themes[static_cast<std::size_t>(index)];
  const CProperty* projectTheme = ProjectTree() ? ProjectTree()->FindPropertyByName("ProjectTheme", 1) : nullptr;
  if (CProperty* use = root->FindPropertyByName("UseProjectTheme", 1))
    use->SetValue(projectTheme && projectTheme->GetValue() == theme ? "true" : "false");
  if (CProperty* id = root->FindPropertyByName("ThemeID", 1)) {
    id->SetValue(theme);
    id->SetSelectedIndex(InstalledIndex(theme));
  }
}

// Works in steps that depend on each other: gather the records, build the bare ones and check the
// versions of the rest, copy the saved settings into the panel state, and last update what is due.
// The result counts the records that were built or brought up to date; records that failed are
// left out of it.
int CPrjKelvo::CheckRecordsAfterOpen() {
  m_pagesToUpdate.clear();
  m_pagesToUpdate2.clear();
  m_controlsToUpdate.clear();
  m_bNeedsSaveAs = false;
  int changed = 0;
  // VersionCheckSuspended answers false only while this flag is set, so it must be on before the
  // first CheckForUpdate.
  m_bOpening = true;
  // Clears the flag however the function is left, by the return at its end or by an exception.
  struct Opened {
    bool& flag;
    ~Opened() { flag = false; }
  } opened{m_bOpening};
  // Every record of the project: the project's, then each page's with its
  // controls.
  std::vector<mySWF*> records;
  mySWF& project = m_document.GetProjectSWF();
  // The project goes in first because TakePageTheme, run for the bare pages further down the list,
  // reads the ProjectTheme row that TakeThemeList has to fill before that.
  if (project.PageItem) records.push_back(&project);
  for (CPrjItem* page : PageItems()) {
    if (!page->IsFlashPage() || page == m_document.GetDummyFlashPage()) continue;
    // Flags left from an earlier check would let UpdateRequested say yes for a page that this
    // check did not list.
    page->m_kelvoUpdate = {};
    CFlashContainer& container = page->GetFlashContainer();
    mySWF& record = container.GetPageRecord();
    // Set here because the loops below go from the record back to its page, and a bare page record
    // is used through this pointer without another test.
    record.PageItem = page;
    if (record.Name.IsEmpty()) record.Name = page->GetPageName();
    records.push_back(&record);
    // The list keeps plain pointers to children that their containers own, so no child may be
    // destroyed before the last loop is done.
    for (const auto& child : container.Children())
      if (!child->Removed) records.push_back(child.get());
  }
  for (mySWF* record : records) {
    // Only records with an id of 0 or less, the project's and the pages', are built anew when
    // bare. A control, whose id is above 0, goes on to the version check even when its tree is
    // empty.
    if (record->SwfId <= 0 && IsBare(*record)) {
      // Built as a new one would be; the page keeps its size.
      const int width = record->Width, height = record->Height;
      // The build may set its own width and height, hence the two values kept aside. A failed
      // build is neither counted nor marks the page as modified.
      if (BuildRecord(*record)) {
        record->Width = width;
        record->Height = height;
        if (record->SwfId == -1)
          TakeThemeList();
        else
          TakePageTheme(*record->PageItem);
        ++changed;
        SetPageModified(record->PageItem);
      }
      // Whether it was built or failed, the record skips the version check: a tree just made from
      // the library has nothing to catch up with.
      continue;
    }
    m_manager.CheckForUpdate(*record);
  }
  // What the saved trees hold reaches the document (the records brought up
  // to date below take it from their new trees too).
  TakeSavedPanelState();
  // A pass of its own, so that the updates start once every record has been checked and the panel
  // state has been read from the trees as they were saved.
  for (mySWF* record : records) {
    if (!record->UpdatePending) continue;
    // A turning panel's project without an orientation lock has to be
    // saved as a new project once its controls are updated.
    if (record->SwfId == -1 && RotationSupported() &&
        !(record->PropertyRoot && record->PropertyRoot->FindPropertyByKey("Root.Properties.LockOrientation", 0)))
      m_bNeedsSaveAs = true;
    // A null result means that the tree was not updated; such a record is not counted and gets no
    // line in the log.
    if (m_manager.UpdateObjectSchema(record->PropertyRoot, record)) {
      ++changed;
      CString line;
      line.Format("~%s was brought up to version %s of the control library", record->Name.GetString(),
                  record->Version.GetString());
      m_manager.LogMessage(line, 0);
    }
  }
  return changed;
}

// Lists each control together with its page. The dummy page, removed children, subpage references
// and ids of 0 or less are left out. The pointers belong to the pages' containers, so the list is
// for use at once and not for keeping.
std::vector<CPrjKelvo::DueControl> CPrjKelvo::PlacedControls() const {
  std::vector<DueControl> placed;
  for (CPrjItem* page : PageItems()) {
    if (!page->IsFlashPage() || page == m_document.GetDummyFlashPage()) continue;
    for (const auto& child : page->GetFlashContainer().Children())
      if (!child->Removed && child->SwfId > 0 && !child->IsSubpageRef) placed.push_back({page, child.get()});
  }
  return placed;
}

// Rebuilds every placed control whose name equals the given one exactly, letter case included, on
// whichever pages it stands. The result is the number rebuilt, 0 when the name was not found.
int CPrjKelvo::UpdateControlOnPages(const CString& controlName) {
  std::vector<DueControl> due = PlacedControls();
  std::erase_if(due, [&](const DueControl& each) { return each.child->Name != controlName; });
  if (due.empty()) {
    MessageBox("Control NOT found on any of the pages.", MB_OK);
    return 0;
  }
  const int updated = RebuildControls(due);
  MessageBox("Control has been updated.", MB_OK);
  return updated;
}

// First half of a pair: it only sets UpdatePending on each placed control, and UpdateRichControls
// later rebuilds those that carry the mark. The result is the number marked.
int CPrjKelvo::MarkRichControlsForUpdate() {
  const std::vector<DueControl> placed = PlacedControls();
  for (const DueControl& each : placed) each.child->UpdatePending = 1;
  return static_cast<int>(placed.size());
}

// Takes the controls marked beforehand. ForceSchemaUpdate clears each mark whether or not the
// rebuild worked, so a second call finds nothing until controls are marked again.
int CPrjKelvo::UpdateRichControls() {
  std::vector<DueControl> due = PlacedControls();
  std::erase_if(due, [](const DueControl& each) { return !each.child->UpdatePending; });
  return due.empty() ? 0 : RebuildControls(due);
}

// Shared by the update of one named control and of all marked ones. A control that fails is logged
// on its page's container and passed over, and the loop goes on with the next; the result counts
// the successes. The grid is emptied first because it may be showing rows of a tree that is about
// to be rebuilt.
int CPrjKelvo::RebuildControls(const std::vector<DueControl>& due) {
  // The grid lets go of the trees before their rows are made again.
  if (HasObjectPropertyGrid()) LoadPropertyGrid(nullptr);
  int updated = 0;
  for (const DueControl& each : due) {
    // The control is rebuilt whatever version it has: its files changed.
    const bool done = ForceSchemaUpdate(*each.page, *each.child);
    CFlashContainer& container = each.page->GetFlashContainer();
    CString line;
    line.Format(done ? "Swf Object updated: ID = %d , Name = %s, Path = %s"
                     : "Failed to Swf Object: ID = %d , Name = %s, Path = %s",
                each.child->SwfId, each.child->Name.GetString(), each.child->SwfPath.GetString());
    container.LogMessage(line);
    // A failed control is not sent to its container, and its page is not marked as modified on its
    // account.
    if (!done) continue;
    ++updated;
    if (container.CanSend()) container.UpdateChildXml(*each.child);
    each.page->SetModified(TRUE);
  }
  // Null names no single page, since the controls may stand on several.
  RedrawViews(nullptr);
  // The grid shows the control selected alone on the page in front again.
  if (CPrjItem* active = m_document.GetActivePageItem(); active && active->IsFlashPage()) {
    CFlashContainer& container = active->GetFlashContainer();
    // With no control or several selected the grid stays empty, as it was left at the start.
    if (container.GetSelectedCount() == 1)
      if (mySWF* child = container.FindChildById(container.m_selection.front()); child && child->PropertyRoot)
        ShowObjectProperties(child->PropertyRoot);
  }
  return updated;
}

// UpdateRequested lets a page through only when it is queued or forced, so force is switched on
// for the length of this one call and the page's own flags are put back afterwards. UpdatePending
// ends at 0 whatever the outcome.
bool CPrjKelvo::ForceSchemaUpdate(CPrjItem& page, mySWF& record) {
  const IKelvoDocument::PageUpdateFlags flags = page.m_kelvoUpdate;
  page.m_kelvoUpdate.force = 1;
  record.UpdatePending = 1;
  const bool done = m_manager.UpdateObjectSchema(record.PropertyRoot, &record) != nullptr;
  page.m_kelvoUpdate = flags;
  record.UpdatePending = 0;
  return done;
}

// ---- The program around the manager -------------------------------------------------------

bool CPrjKelvo::IsCompiling() const { return m_document.IsCompileRunning() != 0; }

bool CPrjKelvo::IsFlashDebugging() const { return m_document.RichPageState().verboseContainerLog; }

CString CPrjKelvo::ActiveProjectPath() const { return m_document.GetPathName(); }

void CPrjKelvo::AddOutputLine(const CString& line) { m_document.LogMessage(line); }

// A source found with an empty name counts as none. In that case id and name keep the values the
// caller gave them.
bool CPrjKelvo::FirstVideoInputSource(int& id, CString& name) const {
  // Asked of the project's panel.
  const qvpanelcaps::PanelRef& panel = m_document.GetPanel();
  char source[PNL_TEXT_SIZE] = {};
  const bool found = panel.GetFirstVideoInputSource(source, sizeof source) && source[0];
  if (found) {
    name = source;
    id = panel.GetVideoInputSourceID(source);
  }
  return found;
}

void CPrjKelvo::RefreshSubpageRefLabel(mySWF& reference) {
  if (reference.PageItem) m_document.Notify(qv::document::CDocumentEvent::kRichPageChanged, reference.PageItem);
}

void CPrjKelvo::ShowOutputLog(int show) {
  if (show && GetWindows()) GetWindows()->ShowMessageLog();
}

void CPrjKelvo::ClearOutputLog() {
  if (GetWindows()) GetWindows()->ClearMessageLog();
}

// The overload with an error code is used, so a path that is missing or cannot be read gives false
// instead of an exception. A folder gives false too.
bool CPrjKelvo::FileExists(const CString& path) const {
  std::error_code error;
  return std::filesystem::is_regular_file(qv::NativePath(path), error);
}

// 0 is the folder of system controls, 1 the user's, 3 the themes below the user's, and any other
// number, 2 among them, the temporary folder. An empty result means that there is no such folder,
// and callers such as BuildRecord test for it.
CString CPrjKelvo::ControlsFolder(int which) const {
  const FlashAppState& app = m_document.RichPageState();
  switch (which) {
    case 0: return app.systemControlsFolder;
    case 1: return app.userControlsFolder;
    // An unset user folder stays empty here; with the suffix added it would turn into a path at
    // the root of the drive.
    case 3: return app.userControlsFolder.IsEmpty() ? CString() : app.userControlsFolder + "/Themes";
    default: {
      // The library's temporary folder once the program loaded it, where
      // the property grid and the compile look for the project's working
      // folder too; else one of the system's temporary folder.
      if (!app.tempControlsFolder.IsEmpty()) return app.tempControlsFolder;
      std::error_code error;
      const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
      return error ? CString() : CString((temp / "quorvel").string());
    }
  }
}

bool CPrjKelvo::FindOrAddResource(CPrjItem*, int kind, const CString& fullPath) {
  // Pictures become image resources of the project; sounds are found
  // among the project's sounds only.
  if (kind == 100) return m_document.FindImageResource(fullPath, TRUE) != nullptr;
  return false;
}

// Returns false for any other form and then leaves colour as it was. The prefix is required:
// "FF8000" alone is refused.
bool CPrjKelvo::ParseColorText(const CString& text, COLORREF& colour) const {
  // "0xrrggbb" or "#rrggbb" as the grid writes them.
  CString digits = text;
  digits.Trim();
  if (digits.Find("0x") == 0 || digits.Find("0X") == 0)
    digits = digits.Mid(2);
  else if (digits.Find("#") == 0)
    digits = digits.Mid(1);
  else
    return false;
  // Exactly six digits, so neither a short form such as "#F80" nor one with an alpha part is
  // taken.
  if (digits.GetLength() != 6) return false;
  // Each character is tested because strtoul would accept a sign, as in "+12345", and would stop
  // at a bad digit without saying so. The cast matters as well, since isxdigit is undefined for
  // negative char values.
  for (int i = 0; i < 6; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(digits[i]))) return false;
  // The text has red first, while a COLORREF keeps red in its lowest byte, so the parts are taken
  // out and joined again. "#FF8000" gives 255, 128 and 0, stored as 0x000080FF.
  const unsigned long value = std::strtoul(digits.GetString(), nullptr, 16);
  colour = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  return true;
}

bool CPrjKelvo::HasControlManager() const { return qv::document::HasInstalledThemesSource(m_document); }

// Letter case does not count here, whereas InstalledIndex compares names exactly. An empty result
// means that the theme is not installed.
CString CPrjKelvo::FindInstalledThemePath(const CString& fileName) const {
  for (const auto& [name, path] : InstalledThemes())
    if (name.CompareNoCase(fileName) == 0) return path;
  return CString();
}

// The position in the list of installed themes, which is what theme rows keep as their selected
// index. It is not the position in the project's own list, which pages keep as their theme index.
// -1 stands for a theme that is not installed.
int CPrjKelvo::InstalledIndex(const CString& fileName) const {
  const auto installed = InstalledThemes();
  for (std::size_t i = 0; i < installed.size(); ++i)
    if (installed[i].first == fileName) return static_cast<int>(i);
  return -1;
}

// The project's list is searched by file name, so the same file given under another folder is not
// added again. The row takes the whole path in either case.
void CPrjKelvo::AddProjectThemeFile(const CString& path, CProperty* property, CPrjItem*) {
  const CString name = CPathName(path).GetFileName();
  const std::vector<CString>& themes = m_document.GetProjectThemes();
  if (std::find(themes.begin(), themes.end(), name) == themes.end()) m_document.AddProjectTheme(path);
  if (property) property->SetValue(path);
}

CString CPrjKelvo::TreeXml(CProperty* root) const { return PropertyXml(root, "root", true); }

CString CPrjKelvo::PropertyXml(CProperty* node, const CString& name, bool wrap) const {
  return GetWindows() && node ? GetWindows()->PropertyXml(m_document, node, name, wrap) : CString();
}

// Goes from the page's index to a name in the project's list, and from that name to its place
// among the installed themes. With the project list Blue, Dark and the installed themes Aqua,
// Blue, Dark, a page index of 1 gives 2. An index out of range is drawn to the nearest entry; no
// page, an empty list or a theme that is not installed gives -1.
int CPrjKelvo::PageInstalledThemeIndex(CPrjItem* page) const {
  if (!page) return -1;
  const std::vector<CString>& themes = m_document.GetProjectThemes();
  int index = page->GetThemeIndex();
  if (themes.empty()) return -1;
  index = std::clamp(index, 0, static_cast<int>(themes.size()) - 1);
  return InstalledIndex(themes[static_cast<std::size_t>(index)]);
}

// No value means that the theme or its description is unknown, which the caller can tell apart
// from a theme without fonts. The descriptions are read by the installed index, so both lists have
// to run in the same order.
std::optional<CString> CPrjKelvo::PageThemeFonts(CPrjItem* page) const {
  const int installed = PageInstalledThemeIndex(page);
  const std::vector<ThemesInfo>* themes = ThemeDescriptions();
  if (installed < 0 || !themes || installed >= static_cast<int>(themes->size())) return std::nullopt;
  return (*themes)[static_cast<std::size_t>(installed)].GetFontFamilies();
}

CString CPrjKelvo::PageName(CPrjItem* page) const { return page ? page->GetPageName() : CString(); }

// Looks through the controls of every rich page without regard to letter case. Removed controls no
// longer hold their names, and `except` lets a control keep the name it already has.
bool CPrjKelvo::IsObjectNameTaken(const CString& name, const mySWF* except) const {
  for (CPrjItem* page : PageItems()) {
    if (!page->IsFlashPage()) continue;
    for (const auto& child : page->GetFlashContainer().Children()) {
      if (child->Removed || !child->PropertyRoot || child.get() == except) continue;
      if (const CProperty* own = child->PropertyRoot->FindPropertyByName("ObjectName", 1))
        if (own->GetValue().CompareNoCase(name) == 0) return true;
    }
  }
  return false;
}

bool CPrjKelvo::HasDocument(CPrjItem* page) const { return page && page->GetDocument() == &m_document; }

bool CPrjKelvo::UpdateRequested(CPrjItem* page) const {
  // The project record is updated whenever it is due; a page when the
  // check listed it.
  if (!page) return false;
  // The dummy page stands for the project's record here; as it is tested first, its own flags are
  // not looked at.
  if (page == m_document.GetDummyFlashPage()) return true;
  // queued belongs to the check made at opening, while force is what ForceSchemaUpdate sets around
  // a single rebuild.
  return page->m_kelvoUpdate.queued != 0 || page->m_kelvoUpdate.force != 0;
}

void CPrjKelvo::SetPageModified(CPrjItem* page) {
  if (page) page->SetModified(TRUE);
}

void CPrjKelvo::ProjectPageSize(int& width, int& height) const {
  width = m_document.GetPrjData()->m_nPageWidth;
  height = m_document.GetPrjData()->m_nPageHeight;
}

CString CPrjKelvo::PanelType() const { return m_document.GetPanelType(); }

bool CPrjKelvo::HasLockOrientation() const {
  const CProperty* tree = ProjectTree();
  return tree && tree->FindPropertyByName("LockOrientation", 1);
}

// Read from the tree on each call, not from the copy in m_panelState that the page fitting uses.
// Without the row the project counts as not locked.
bool CPrjKelvo::OrientationLocked() const {
  const CProperty* tree = ProjectTree();
  const CProperty* lock = tree ? tree->FindPropertyByName("LockOrientation", 1) : nullptr;
  return lock && lock->GetValue() == "true";
}

// Asks the panel library anew on every call. For the two property questions only the answer 2
// counts as supported.
IKelvoDocument::PanelFacts CPrjKelvo::ReadPanelFacts() const {
  const CString panel = m_document.GetPanelType();
  PanelFacts facts;
  facts.compilerType = pnlGetCompilerTypeForPanel(panel);
  char rack[101] = {};
  // Here 0 means success; on any other answer rackName stays empty. The buffer is zeroed and one
  // character longer than the length passed, so the text ends properly even when all 100
  // characters are used.
  if (pnlGetRackNameForPanel(rack, 100, panel) == 0) facts.rackName = rack;
  facts.multiResolution = qv::document::IsMultiResolutionPanel(panel) != FALSE;
  facts.rotation = pnlIsPropSupport(pnl::kPropRotatedLayout, 0, -1, panel) == 2;
  facts.secureConnection = pnlIsPropSupport(pnl::kPropSecureConnection, 0, -1, panel) == 2;
  facts.hardKeysPerPage = pnlGetHardKeysForPageForPanel(panel) > 0;
  facts.maxHardKeys = MaxHardKeys();
  return facts;
}

// Here a zero result means that there is no text, the reverse of the rack name call. The spare
// zeroed character keeps the text terminated at full length; HardKeyInitialJoin works the same
// way.
CString CPrjKelvo::HardKeyLabel(int index) const {
  char text[PNL_TEXT_SIZE + 1] = {};
  return pnlGetHardkeyLabel(text, index, m_document.GetPanelType(), PNL_TEXT_SIZE) ? CString(text) : CString();
}

CString CPrjKelvo::HardKeyInitialJoin(int index) const {
  char text[PNL_TEXT_SIZE + 1] = {};
  return pnlGetHardkeyInitialJoin(text, index, m_document.GetPanelType(), PNL_TEXT_SIZE) ? CString(text) : CString();
}

int CPrjKelvo::RotationOffset(int width, int height) const {
  return pnlGetAndroidOffsetFromPageSize(width, height, m_document.GetPanelType());
}

// Any answer other than 2 gives an empty text.
CString CPrjKelvo::SecurePort() const {
  char text[21] = {};
  return pnlGetPropInitialValue(90860, text, 20, -1, 0, m_document.GetPanelType()) == 2 ? CString(text) : CString();
}

// No page, or the dummy page, stands for the project and gets the project's page size.
void CPrjKelvo::PageItemSize(CPrjItem* page, int& width, int& height) const {
  if (!page || page == m_document.GetDummyFlashPage()) {
    ProjectPageSize(width, height);
    return;
  }
  const CSize size = page->GetPageSize();
  width = size.cx;
  height = size.cy;
}

void CPrjKelvo::SetPageResizeOptions(CPrjItem* page, bool subpages, bool controls) {
  if (!page) return;
  page->m_bScaleSubpages = subpages ? TRUE : FALSE;
  page->m_bScaleControls = controls ? TRUE : FALSE;
}

// Hands over the device once: the program's two texts are emptied after reading, so the next
// project does not inherit them and a second call gets empty strings.
void CPrjKelvo::TakeNewProjectDevice(CString& type, CString& name) {
  CQuorvelApp& app = m_document.GetProgram();
  type = app.m_strDeviceName;
  name = app.m_strCustomDeviceName;
  app.m_strDeviceName.Empty();
  app.m_strCustomDeviceName.Empty();
}

// Option 1 asks about subpages, any other number about controls. While the project decides for all
// pages its options win, and the page's own flags are not looked at.
bool CPrjKelvo::GetResizeOption(const CPrjItem& page, int option) const {
  if (m_panelState.resizeAllPages) return option == 1 ? m_panelState.resizeSubpages : m_panelState.resizeControls;
  return (option == 1 ? page.m_bScaleSubpages : page.m_bScaleControls) != FALSE;
}

// True when the size equals the page size of the document being copied from. Without such a
// document, or when its width is not set, the answer is false.
bool CPrjKelvo::IsCopySourcePageSize(CSize size) const {
  const CPrjDoc* source = m_document.GetProgram().GetCopySourceDoc();
  const CPrjData* data = source ? source->GetPrjData() : nullptr;
  return data && data->m_nPageWidth > 0 && size == CSize(data->m_nPageWidth, data->m_nPageHeight);
}

// Gathers what the container needs to know into facts, lets it refit the page's contents, and
// takes the results back: the rotation offset into the panel state and the fitted size into the
// page. The panel state must be current before the call, because the options, the lock and the
// offset are read from it.
CSize CPrjKelvo::FitPageToPanelSize(CPrjItem& page, int oldWidth, int oldHeight, int newWidth, int newHeight) {
  // An ordinary page is resized in any case, a subpage only when its option to scale subpages is
  // on.
  const bool force = !page.IsSubpage() || GetResizeOption(page, 1);
  const CString panel = m_document.GetPanelType();
  CFlashContainer::PageResizeFacts facts;
  facts.subpage = page.IsSubpage() != 0;
  facts.scaleSubpages = GetResizeOption(page, 1);
  facts.scaleControls = GetResizeOption(page, 2);
  facts.projectScaleControls = m_panelState.resizeControls;
  facts.applyToAllPages = m_panelState.resizeAllPages;
  facts.ownScaleSubpages = page.m_bScaleSubpages != FALSE;
  facts.pageSize = page.GetPageSize();
  // One side too large is enough: a subpage of 800 by 300 is oversize for a project of 640 by 480,
  // because 800 is more than 640.
  facts.oversize = facts.subpage && (facts.pageSize.cx > newWidth || facts.pageSize.cy > newHeight);
  facts.orientationLocked = m_panelState.orientationLocked;
  facts.rotationSupported = RotationSupported();
  facts.rotationOffset = m_panelState.rotationOffset;
  facts.offsetOf = [this](int width, int height) { return RotationOffset(width, height); };
  // A project given its rotated size keeps it whatever its page size.
  facts.useGivenRotatedSize = m_panelState.rotatedSizeGiven;
  facts.givenRotatedSize = m_panelState.givenRotatedSize;
  facts.projectPageSize = CSize(newWidth, newHeight);
  facts.keepSmallFonts = IsCopySourcePageSize(facts.projectPageSize);
  const int offset = RotationOffset(newWidth, newHeight);
  // The sides change places and the offset moves from one to the other. A page of 1280 by 800 with
  // an offset of 48 gives 848 by 1232.
  facts.projectRotatedSize = CSize(newHeight + offset, newWidth - offset);
  char rack[100] = {};
  if (pnlGetRackNameForPanel(rack, sizeof rack, panel) == PNL_OK) facts.rackName = rack;
  // found tells two null results apart: a name that no page has, and a page that exists but is not
  // a rich page and so has no record.
  facts.pageRecord = [this](const CString& name, bool& found) -> const mySWF* {
    CPrjItem* shown = m_document.FindPageByName(name);
    found = shown != nullptr;
    return shown && shown->IsFlashPage() ? &shown->GetFlashContainer().GetPageRecord() : nullptr;
  };
  CFlashContainer& container = page.GetFlashContainer();
  const CSize fitted = container.ResizePageContents(container.GetPageRecord(), false, oldWidth, oldHeight, newWidth,
                                                    newHeight, panel, force, facts);
  // The offset goes in with the facts and is read back from them, so a change made during the
  // resize is kept for the next page.
  m_panelState.rotationOffset = facts.rotationOffset;
  // A result without two positive sides leaves the page at its present size.
  if (fitted.cx > 0 && fitted.cy > 0) page.SetPageSize(fitted.cx, fitted.cy);
  // The steps recorded so far belong to the layout before the refit, so they are dropped rather
  // than applied to the new one.
  page.FreeUndoHistory();
  m_document.Notify(qv::document::CDocumentEvent::kRichPageRefitted, &page);
  return fitted;
}

// A negative answer from the library counts as no hard keys.
int CPrjKelvo::MaxHardKeys() const { return std::max(0, pnlGetMaxHardKeysForPanel(m_document.GetPanelType())); }

// The support flag is set in either case. On a panel that does not turn, the offset and the size
// rows are left as they are.
void CPrjKelvo::UpdateRotationSupport(mySWF& projectRecord) {
  m_panelState.rotation = ReadPanelFacts().rotation;
  if (!m_panelState.rotation) return;
  m_panelState.rotationOffset = RotationOffset(projectRecord.Width, projectRecord.Height);
  SyncControlSizeProperties(projectRecord, 0);
}

void CPrjKelvo::ResetRotatedPlacement(mySWF& record) {
  if (CFlashContainer* container = Container(record.PageItem)) container->ResetChildPosition(record, 1);
}

void CPrjKelvo::ApplyStyleFontInfo(mySWF& record) {
  if (CFlashContainer* container = Container(record.PageItem)) container->SetChildTextFormatFromStyle(record);
}

// Without windows the answer is yes.
bool CPrjKelvo::QuickEditEnabled() const { return !GetWindows() || GetWindows()->QuickEditEnabled(); }

// The first entry for the control type wins. When there is none, key and command keep what the
// caller put in them.
bool CPrjKelvo::FindControlCommand(const CString& controlType, CString& key, CString& command) const {
  for (const FlashControlCommand& entry : m_document.RichPageState().controlCommands)
    if (entry.controlType == controlType) {
      key = entry.key;
      command = entry.value;
      return true;
    }
  return false;
}

// The recorder is a callback in the document's context and may be unset; the command then goes to
// the log alone.
void CPrjKelvo::RecordControlCommand(const CString& kind, const CString& key, const CString& command) {
  if (const auto& recordIn = m_document.GetContext().recordControlCommand) {
    recordIn(kind, key, command);
    return;
  }
  m_document.LogMessage("Not recorded (no program owns the project): the control command \"" + command + "\" of " +
                        kind + " (" + key + ")");
}

// Loaded when first asked for, and tried again on later calls for as long as the document does not
// report it as loaded.
const TiXmlDocument* CPrjKelvo::Manifest() const {
  if (!m_document.IsManifestLoaded()) m_document.LoadManifestXmlFlash();
  return m_document.GetManifest();
}

bool CPrjKelvo::VersionCheckSuspended(CPrjItem*) const { return !m_bOpening; }

IKelvoDocument::PageUpdateFlags* CPrjKelvo::UpdateFlags(CPrjItem* page) {
  return page ? &page->m_kelvoUpdate : nullptr;
}

// Keeps each name once, in the order in which the names first came.
void CPrjKelvo::AddControlToUpdate(const CString& controlName) {
  if (std::find(m_controlsToUpdate.begin(), m_controlsToUpdate.end(), controlName) == m_controlsToUpdate.end())
    m_controlsToUpdate.push_back(controlName);
}

bool CPrjKelvo::IsPageListedForUpdate(const CString& pageName) const {
  return std::find(m_pagesToUpdate.begin(), m_pagesToUpdate.end(), pageName) != m_pagesToUpdate.end();
}

// Subpages go to the front of the first list and pages to its end, while the second list keeps the
// order of the calls. Page A, subpage S and subpage T, in that order, give T, S, A in the first
// and A, S, T in the second. Duplicates are not filtered here; IsPageListedForUpdate answers that
// question.
void CPrjKelvo::ListPageForUpdate(const CString& pageName, bool subpage) {
  if (subpage)
    m_pagesToUpdate.insert(m_pagesToUpdate.begin(), pageName);
  else
    m_pagesToUpdate.push_back(pageName);
  m_pagesToUpdate2.push_back(pageName);
}

bool CPrjKelvo::IsSubpage(CPrjItem* page) const { return page && page->IsSubpage(); }

// Collects the page items into a new vector on each call and passes over items of other types. A
// loop over it does not mind changes to the document's list, but the pointers do not keep the
// pages alive.
std::vector<CPrjItem*> CPrjKelvo::PageItems() const {
  std::vector<CPrjItem*> pages;
  const CObList& items = m_document.GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos))) pages.push_back(page);
  return pages;
}

// Null both for no page and for a page that is not a rich one, which spares the callers two
// separate tests.
CFlashContainer* CPrjKelvo::Container(CPrjItem* page) const {
  return page && page->IsFlashPage() ? &page->GetFlashContainer() : nullptr;
}

bool CPrjKelvo::IsContainerLive(CPrjItem* page) const {
  const CFlashContainer* container = Container(page);
  return container && container->CanSend();
}

// A container that cannot receive yet gets nothing, and nothing is queued here. The kind of
// message is read from the start of the text, except that the tag UseTransform sends even a page's
// text down the path for children.
void CPrjKelvo::SendObjectXmlToView(CPrjItem* page, const CString& xml, const CString& tag) {
  CFlashContainer* container = Container(page);
  if (!container || !container->CanSend()) return;
  // A page's envelope updates the page, a child's ("<Child uid='n'>")
  // that child.
  if (xml.Find("<Page") == 0 && tag != "UseTransform") {
    container->SetObjectXml("UpdatePageXML", xml, 0, 1);
    return;
  }
  // The mark uid=' is five characters long, so the number starts five places after it, and atoi
  // stops at the closing quote: uid='12' gives 12. Without a uid the id is 0.
  const int uid = xml.Find("uid='");
  const int id = uid >= 0 ? std::atoi(xml.Mid(uid + 5).GetString()) : 0;
  // After a change of the page's theme the control takes the state styles
  // it had under that theme before.
  const mySWF* child = container->FindChildById(id);
  // The text goes out unaltered for a subpage reference or an id that no child has.
  container->SetObjectXml("UpdateChildXML",
                          child && !child->IsSubpageRef ? container->RecordChildStateStyles(xml, child->Name, id) : xml,
                          id, 1);
}

void CPrjKelvo::RequestPageUpdate(CPrjItem* page) {
  if (page) m_document.Notify(qv::document::CDocumentEvent::kObjectChanged, page, nullptr, ViewUpdate::kEverything);
}

int CPrjKelvo::MessageBox(const CString& text, unsigned style) {
  // A box with buttons to choose from asks the designer through the
  // project's windows; one with only OK tells him, through the project's
  // reporter.
  if ((style & MB_TYPEMASK) != MB_OK) return m_document.AskDesigner(text, style);
  m_document.Report(text, style & MB_ICONMASK);
  return IDOK;
}

// Each pair holds the theme's file name first and its path second.
std::vector<std::pair<CString, CString>> CPrjKelvo::InstalledThemes() const {
  return qv::document::InstalledThemes(m_document);
}

CProperty* CPrjKelvo::ProjectTree() const { return m_document.GetProjectSWF().PropertyRoot; }

std::vector<CString>* CPrjKelvo::ProjectThemeList() { return &m_document.GetProjectThemeList(); }

void CPrjKelvo::AddProjectTheme(const CString& path) { m_document.AddProjectTheme(path); }

// Rewrites the ThemeID row, the UseProjectTheme row and the theme index of each page that names
// the deleted theme, and marks those pages as modified. It sends nothing to their containers. The
// project's own ProjectTheme must hold the replacement by now, since that row is where the name is
// taken from.
void CPrjKelvo::ReplaceDeletedTheme(const CString& theme) {
  // Pages drawn in the theme take the project theme.
  const CProperty* projectTheme = ProjectTree() ? ProjectTree()->FindPropertyByName("ProjectTheme", 1) : nullptr;
  const CString replacement = projectTheme ? projectTheme->GetValue() : CString();
  // Without a project theme the line names no replacement.
  CString report = "Theme " + theme + " was deleted and replaced by ";
  if (projectTheme) report += replacement + " in page ";
  for (CPrjItem* page : PageItems()) {
    if (!page->IsFlashPage()) continue;
    CProperty* tree = page->GetFlashContainer().GetPagePropertyTree();
    CProperty* id = tree ? tree->FindPropertyByName("ThemeID", 1) : nullptr;
    if (!id || id->GetValue() != theme) continue;
    // The old name is saved before it is overwritten, so the row still knows which theme it had.
    id->SetSavedValue(id->GetValue());
    id->SetValue(replacement);
    id->SetSelectedIndex(InstalledIndex(replacement));
    if (CProperty* use = tree->FindPropertyByName("UseProjectTheme", 1)) use->SetValue("true");
    // The page's index follows: the deleted theme's becomes its previous.
    page->m_themeState.previousThemeIndex = page->m_themeState.themeIndex;
    page->m_themeState.themeIndex = m_document.FindProjectThemeIndex(replacement);
    AddOutputLine(report + tree->GetName());
    SetPageModified(page);
    // A subpage shown in its new theme is closed (one at a time, by the
    // main window's step); pages showing it load it again.
    if (page->IsSubpage()) m_document.GetOpenPageSteps().GetSubpagesToClose().push_back(page->GetPageName());
  }
  // Posted once for the whole queue, after all pages have been changed.
  if (!m_document.GetOpenPageSteps().GetSubpagesToClose().empty())
    qv::document::PostOpenPageCommand(m_document.GetProgram(), qv::document::kCmdThemeSwitchClosePage);
}

// Follows the removal of one entry from the project's list, which must already have happened,
// because the names are read from the shortened list. Take out item 1 of A, B, C: a page at 2
// moves to 1 and still names C, a page at 1 moves to 0 and takes A, and a page at 0 stays. Pages
// without a theme, at -1, are not touched.
void CPrjKelvo::ShiftPageThemeIndexes(int item) {
  const std::vector<CString>& themes = m_document.GetProjectThemes();
  for (CPrjItem* page : PageItems()) {
    if (!page->IsFlashPage() || page->GetThemeIndex() < item || page->GetThemeIndex() <= 0) continue;
    page->SetThemeIndex(page->GetThemeIndex() - 1);
    CProperty* tree = page->GetFlashContainer().GetPagePropertyTree();
    CProperty* id = tree ? tree->FindPropertyByName("ThemeID", 1) : nullptr;
    if (id && page->GetThemeIndex() < static_cast<int>(themes.size())) {
      id->SetValue(themes[static_cast<std::size_t>(page->GetThemeIndex())]);
      id->SetSelectedIndex(InstalledIndex(id->GetValue()));
    }
  }
}

void CPrjKelvo::ShowObjectProperties(CProperty* root) {
  if (HasObjectPropertyGrid()) LoadPropertyGrid(root);
}

// Finds the template whose count row is the one that changed, then adds or removes items at the
// end of the list until their number fits. If no template names this row as its count, nothing
// happens.
void CPrjKelvo::OnPropertyChanged(CProperty* property) {
  // A list's count row grows or shrinks its list.
  if (!property || !property->GetParent()) return;
  CProperty* list = property->GetParent();
  for (int i = 0; i < list->GetChildCount(); ++i) {
    CProperty* pattern = list->GetChildAt(i);
    if (pattern->GetCountPropertyName() != property->GetDisplayName()) continue;
    // A negative count, or text that is not a number, becomes 0 and so removes every item.
    const int wanted = std::max(0, std::atoi(property->GetValue().GetString()));
    const CString base =
        pattern->Schema().schemaName.IsEmpty() ? pattern->GetDisplayName() : pattern->Schema().schemaName;
    // Items are the children labelled "<base> uid=...".
    std::vector<CProperty*> items;
    // The match has to start the label and includes the text uid=" after the name, so a list of
    // Theme items does not catch a neighbour whose name merely begins in the same way.
    for (int j = 0; j < list->GetChildCount(); ++j)
      if (list->GetChildAt(j)->GetDisplayName().Find(base + " uid=\"") == 0) items.push_back(list->GetChildAt(j));
    // New items number on after the last one: a tree read back from its
    // text may number its items from another start than its pattern's.
    int first = pattern->Schema().uid;
    if (!items.empty()) {
      // Works back from the last label to the number the first item would have. With three items
      // numbered 1 to 3 and a pattern that starts at 0, this is 3 + 1 - 3 = 1, so the next item,
      // at n = 3, gets uid 4 and not a second 3.
      const CString last = items.back()->GetDisplayName();
      const int at = last.Find("uid=\"");
      if (at >= 0)
        first = std::max(first, std::atoi(last.Mid(at + 5).GetString()) + 1 - static_cast<int>(items.size()));
    }
    // Items go from the end, so those that stay keep their numbers.
    while (static_cast<int>(items.size()) > wanted) {
      list->RemoveChild(items.back(), 1, 1);
      items.pop_back();
    }
    for (int n = static_cast<int>(items.size()); n < wanted; ++n) {
      // The template is kept hidden: its copies are shown.
      CProperty* item = CFlashObj::AppendListItem(list, pattern, base, first + n, n);
      item->SetVisible(TRUE);
      item->SetReadOnly(FALSE);
      item->SetSuppressed(FALSE);
    }
    // Kept equal to the number of items; ReadProjectThemeList stores this count and an undo step
    // puts it back.
    list->Schema().itemCount = wanted;
    // The rows just added need ids of their own, so the ids of the whole tree are assigned again.
    // The record is reached through the object linked to the root, and a tree without one is left
    // as it is.
    if (auto* record = dynamic_cast<mySWF*>(list->GetRoot() ? list->GetRoot()->GetLinkedChild() : nullptr))
      record->AssignUniquePropId(record->PropertyRoot);
    // One count row belongs to one template, and the children have changed under the outer loop,
    // so it must not go on.
    return;
  }
}

bool CPrjKelvo::HasObjectPropertyGrid() const { return GetWindows() && GetWindows()->HasObjectPropertyGrid(); }

void CPrjKelvo::LoadPropertyGrid(CProperty* root) {
  // The grid follows the document's event: the tree it shows now.
  qv::document::CDocumentEvent event{qv::document::CDocumentEvent::kPropertyTreeShown};
  event.tree = root;
  m_document.GetBroadcaster().Notify(std::move(event));
}

void CPrjKelvo::ShowPageProperties(CPrjItem* page) {
  if (GetWindows()) GetWindows()->ShowPageProperties(page);
}

void CPrjKelvo::RestoreSelectedRow() {
  if (GetWindows()) GetWindows()->RestoreSelectedRow();
}

// Keeps the manager's three current pointers in step. The record comes from the object linked to
// the root, so a null root clears both root and record.
void CPrjKelvo::SetPageShownTree(CPrjItem* page, CProperty* root) {
  m_manager.m_pCurrentPageItem = page;
  m_manager.m_pCurrentRoot = root;
  m_manager.m_pCurrentRecord = root ? dynamic_cast<mySWF*>(root->GetLinkedChild()) : nullptr;
}

bool CPrjKelvo::IsKelvoGraphicsProject() const { return m_document.IsKelvoGraphicsProject() != 0; }

void CPrjKelvo::RedrawViews(CPrjItem* pageOrNone) {
  // The page's views follow the news themselves.
  m_document.Notify(qv::document::CDocumentEvent::kPagePictureChanged, pageOrNone);
}

void CPrjKelvo::RefreshPropertyRow(CProperty* property) {
  if (GetWindows()) GetWindows()->RefreshPropertyRow(property);
}

mySWF* CPrjKelvo::PageRecord(CPrjItem* page) {
  return page && page->IsFlashPage() ? &page->GetFlashContainer().GetPageRecord() : nullptr;
}

IKelvoDocument::PageThemeState* CPrjKelvo::ThemeState(CPrjItem* page) { return page ? &page->m_themeState : nullptr; }

// Mode 1 gives the container the page's own theme, any other mode tells it of the project theme. 0
// means done, 1 that the container is not live yet, and -1 that there is no container, that the
// theme is not installed or not listed, or that the send failed.
int CPrjKelvo::UpdatePageContainerThemes(const CString& theme, int mode, CPrjItem* page) {
  CFlashContainer* container = Container(page);
  if (!container) return -1;
  if (mode == 1) {
    // The container has its page: it is given the page's own theme, found
    // in the project's list when the page has none yet.
    if (page->GetThemeIndex() == -1) page->SetThemeIndex(m_document.FindProjectThemeIndex(theme));
    SetPageTheme(page);
    return 0;
  }
  // The page's container learns the project theme; a container that is
  // not live takes it when it loads.
  if (!container->CanSend()) return 1;
  // The theme must be found in two lists: among the installed ones for its path, and in the
  // project's own for its number.
  const CString path = FindInstalledThemePath(theme);
  if (path.IsEmpty()) return -1;
  const std::vector<CString>& themes = m_document.GetProjectThemes();
  const auto at = std::find(themes.begin(), themes.end(), theme);
  if (at == themes.end()) return -1;
  const int index = static_cast<int>(at - themes.begin());
  CString document;
  // The position in the project's list serves both as the project theme's number and as the
  // theme's uid, so the two refer to each other; the second theme of the list gives 1 in both
  // places. It is the same numbering as the page theme index that SetPageTheme sends.
  document.Format(
      "<Properties>\n<Themes>\n<ProjectTheme>%d</ProjectTheme>\n<Theme uid=\"%d\" Type=\"Theme\">\n<Name>%s</Name>\n"
      "<Path>%s</Path>\n</Theme>\n</Themes>\n</Properties>",
      index, index, theme.GetString(), path.GetString());
  return container->SetObjectXml("SetDefaultThemes", document, 0, 1) ? 0 : -1;
}

// Sends the page's theme index, but only when themeChanged is set, so the caller has to set the
// flag first, as SendPageTheme does. With a container that is not live the flag stays set, and the
// change still waits for a later call.
void CPrjKelvo::SetPageTheme(CPrjItem* page) {
  CFlashContainer* container = Container(page);
  if (!container || !container->CanSend()) return;
  if (!page->m_themeState.themeChanged) {
    container->LogMessage("Did not change theme as it matches the previous theme");
    return;
  }
  try {
    container->Send(
        CFlashContainer::FormatRequest("SetNewPageThemeID", {CFlashContainer::Arg::Number(page->GetThemeIndex())}));
  } catch (const FlashDispatchError&) {
  }
  page->m_themeState.themeChanged = 0;
}

std::vector<CString>* CPrjKelvo::ThemeSwitchQueue() { return &m_document.GetOpenPageSteps().GetThemeSwitchQueue(); }

void CPrjKelvo::StartThemeSwitch() {
  qv::document::PostOpenPageCommand(m_document.GetProgram(), qv::document::kCmdThemeSwitchOpenPage);
}

// ---- A page's theme edited in its tree -----------------------------------------------------

namespace {

constexpr unsigned kYesNoQuestion = MB_YESNO | MB_ICONQUESTION;

// The page's theme as its tree and page item hold it, taken and put back
// whole by an undo step.
struct PageTheme {
  CString useProjectTheme, themeId;
  // -1 stands for no choice and no theme, the state left when the page lacks the rows.
  int themeChoice = -1, themeIndex = -1;
  // The style and label rows of the page's controls (a new theme changes
  // both): the control's id, the row's key and value.
  struct Style {
    // Control and row are named by id and key rather than by pointer, so a saved state can still
    // find them after the tree has been built again.
    int id = 0;
    CString key, value;
    int choice = -1;
  };
  std::vector<Style> styles;
};

// Every style row ("StyleID") below the node, in tree order; with
// `labels`, the label rows too.
void CollectStyleRows(CProperty* node, std::vector<CProperty*>& rows, bool labels = false) {
  constexpr int kLabelKind = 45;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* child = node->GetChildAt(i);
    if (child->GetName() == "StyleID" || (labels && child->GetKind() == kLabelKind)) rows.push_back(child);
    // Goes below every child, matching or not, so nested parts are found too, each parent before
    // its children. The starting node itself is not tested.
    CollectStyleRows(child, rows, labels);
  }
}

// Reads the state without changing anything. Rows the tree lacks leave their fields at the
// defaults. Removed controls, subpage references and controls without a tree add no style rows.
PageTheme ReadPageTheme(CPrjItem& page) {
  PageTheme theme;
  const CProperty* tree = page.GetFlashContainer().GetPagePropertyTree();
  if (const CProperty* use = tree ? tree->FindPropertyByName("UseProjectTheme", 1) : nullptr)
    theme.useProjectTheme = use->GetValue();
  if (const CProperty* id = tree ? tree->FindPropertyByName("ThemeID", 1) : nullptr) {
    theme.themeId = id->GetValue();
    theme.themeChoice = id->GetSelectedIndex();
  }
  theme.themeIndex = page.GetThemeIndex();
  for (const auto& child : page.GetFlashContainer().Children()) {
    if (child->Removed || child->IsSubpageRef || !child->PropertyRoot) continue;
    std::vector<CProperty*> rows;
    CollectStyleRows(child->PropertyRoot, rows, true);
    for (const CProperty* row : rows)
      theme.styles.push_back({child->SwfId, row->GetKey(), row->GetValue(), row->GetSelectedIndex()});
  }
  return theme;
}

// Puts a state back into the tree, the page's index and the controls' rows. It does not tell the
// container of the theme itself; the undo step has SendPageTheme do that afterwards.
void WritePageTheme(CPrjItem& page, const PageTheme& theme) {
  CProperty* tree = page.GetFlashContainer().GetPagePropertyTree();
  if (CProperty* use = tree ? tree->FindPropertyByName("UseProjectTheme", 1) : nullptr)
    use->SetValue(theme.useProjectTheme);
  if (CProperty* id = tree ? tree->FindPropertyByName("ThemeID", 1) : nullptr) {
    id->SetValue(theme.themeId);
    id->SetSelectedIndex(theme.themeChoice);
  }
  page.SetThemeIndex(theme.themeIndex);
  // The controls' styles as they were; the container shows each changed.
  CFlashContainer& container = page.GetFlashContainer();
  std::vector<mySWF*> changed;
  for (const PageTheme::Style& style : theme.styles) {
    mySWF* child = container.FindChildById(style.id);
    CProperty* row = child && child->PropertyRoot ? child->PropertyRoot->FindPropertyByKey(style.key, 0) : nullptr;
    // A row that is no longer there, or that already has the value, is passed over, so only
    // controls that really differ are sent again.
    if (!row || row->GetValue() == style.value) continue;
    row->SetValue(style.value);
    row->SetSelectedIndex(style.choice);
    // A control with several changed rows is listed once, and it is sent after all its rows are
    // written.
    if (std::find(changed.begin(), changed.end(), child) == changed.end()) changed.push_back(child);
  }
  if (container.CanSend())
    for (mySWF* child : changed) container.UpdateChildXml(*child);
}

// Undoes and redoes a change of a page's theme by putting back one of two whole states. The page
// may be destroyed while the step still exists, which is what the weak pointer to its lifetime is
// for.
class CActionPageTheme : public CActionBase {
 public:
  CActionPageTheme(CPrjItem& page, CPrjKelvo& kelvo, PageTheme before, PageTheme after)
      : m_page(page),
        m_kelvo(kelvo),
        m_lifetime(page.GetLifetime()),
        m_before(std::move(before)),
        m_after(std::move(after)) {
    m_nType = ACTION_EDIT_PROPERTIES;
  }
  BOOL Undo() override { return Put(m_before); }
  BOOL Redo() override { return Put(m_after); }
  void Init() override {}
  BOOL RefersToPageItem(const CObject* pageItem, int) const override { return pageItem == &m_page; }

 private:
  BOOL Put(const PageTheme& theme) {
    // Tested before m_page is touched; once the page is gone the step does nothing and reports
    // FALSE.
    if (m_lifetime.expired()) return FALSE;
    WritePageTheme(m_page, theme);
    // Without a reload of the styles: the state just written already holds the style of every
    // control, and choosing them anew would overwrite it.
    m_kelvo.SendPageTheme(m_page, false);
    m_page.SetModified(TRUE);
    return TRUE;
  }
  CPrjItem& m_page;
  CPrjKelvo& m_kelvo;
  std::weak_ptr<void> m_lifetime;
  PageTheme m_before, m_after;
};

// The project's theme list as it stands: its tree's "Themes" rows (with the
// count row), the document's list of theme files and every rich page's
// theme index.
struct ThemeListState {
  // A detached copy of the rows, null when the project's tree has no Themes row. As it is held by
  // a unique pointer, a state can be moved but not copied.
  std::unique_ptr<CProperty> rows;
  int itemCount = 0;
  std::vector<CString> files;
  std::vector<std::pair<CPrjItem*, int>> indexes;
};

// Takes the three parts together, so that a step can restore them as one. The rows are cloned into
// a node outside the tree, where later edits of the list do not reach them.
ThemeListState ReadProjectThemeList(CPrjDoc& document, const std::vector<CPrjItem*>& pages) {
  ThemeListState list;
  const CProperty* tree = document.GetProjectSWF().PropertyRoot;
  if (const CProperty* themes = tree ? tree->FindPropertyByName("Themes", 1) : nullptr) {
    list.rows = std::make_unique<CProperty>(0, themes->GetName().GetString(), themes->GetDisplayName().GetString(), 0);
    list.rows->CloneChildrenFrom(themes, 1);
    list.itemCount = themes->Schema().itemCount;
  }
  list.files = document.GetProjectThemes();
  for (CPrjItem* page : pages)
    if (page->IsFlashPage()) list.indexes.emplace_back(page, page->GetThemeIndex());
  return list;
}

// One step of the project's theme list (a theme a page no longer uses
// taken out): undone and redone as a whole, the grid's rows read again.
class CActionProjectThemeList : public CActionBase {
 public:
  CActionProjectThemeList(CPrjDoc& document, ThemeListState before, ThemeListState after)
      : m_document(document), m_before(std::move(before)), m_after(std::move(after)) {
    m_nType = ACTION_EDIT_PROPERTIES;
  }
  BOOL Undo() override { return Put(m_before); }
  BOOL Redo() override { return Put(m_after); }
  void Init() override {}

 private:
  // Rebuilds the Themes rows from the copy and then replaces the list of files. The state itself
  // is cloned from and not used up, so it can be put back any number of times. FALSE comes before
  // any change, when the tree or the saved rows are missing.
  BOOL Put(const ThemeListState& list) {
    mySWF& record = m_document.GetProjectSWF();
    CProperty* themes = record.PropertyRoot ? record.PropertyRoot->FindPropertyByName("Themes", 1) : nullptr;
    if (!themes || !list.rows) return FALSE;
    const bool shown = m_document.GetKelvo().GridTree() == record.PropertyRoot;
    themes->DeleteChildren();
    themes->CloneChildrenFrom(list.rows.get(), 1);
    themes->Schema().itemCount = list.itemCount;
    // The cloned rows are new objects: they must be linked to the project's record and given ids
    // before the grid reads them.
    record.PropertyRoot->SetLinkedObjectRecursive(&record, record.PageItem);
    record.AssignUniquePropId(record.PropertyRoot);
    m_document.GetProjectThemeList() = list.files;
    for (const auto& [page, index] : list.indexes)
      if (m_document.FindPageByName(page->GetPageName()) == page) page->SetThemeIndex(index);
    if (shown) m_document.GetKelvo().ReadGridRowsAgain();
    m_document.SetProjectModified(TRUE, TRUE);
    return TRUE;
  }
  CPrjDoc& m_document;
  ThemeListState m_before, m_after;
};

}  // namespace

// Empty for a theme that is not installed, which the callers treat as belonging to no group.
CString CPrjKelvo::ThemeGroup(const CString& fileName) const {
  const CString path = FindInstalledThemePath(fileName);
  return path.IsEmpty() ? CString() : GetThemeGroup(path);
}

// Asks only when the groups differ; two themes without a group count as equal and pass without a
// question. True means that the switch may go on.
bool CPrjKelvo::ConfirmGroupSwitch(const CString& first, const CString& second) {
  const CString firstGroup = ThemeGroup(first), secondGroup = ThemeGroup(second);
  if (firstGroup == secondGroup) return true;
  CString text;
  if (secondGroup.IsEmpty())
    text.Format(
        "The theme %s is from group %s. The theme %s does not belong to this group. The controls may not "
        "display correctly.\n\nDo you wish to proceed with theme switching?",
        first.GetString(), firstGroup.GetString(), second.GetString());
  else
    text.Format(
        "The theme %s is from group %s, while theme %s is from group %s. The controls may not display "
        "correctly.\n\nDo you wish to proceed with theme switching?",
        first.GetString(), firstGroup.GetString(), second.GetString(), secondGroup.GetString());
  return MessageBox(text, kYesNoQuestion) == IDYES;
}

namespace {

// Whether a subpage says it takes the project theme: its tree's
// "UsesProjectTheme" or "UseProjectTheme" row, else the same element of
// its record's property text.
bool SubpageUsesProjectTheme(CPrjItem& subpage) {
  if (!subpage.IsFlashPage()) return false;
  CFlashContainer& container = subpage.GetFlashContainer();
  CString value;
  const CProperty* tree = container.GetPagePropertyTree();
  const CProperty* row = tree ? tree->FindPropertyByName("UsesProjectTheme", 1) : nullptr;
  if (!row && tree) row = tree->FindPropertyByName("UseProjectTheme", 1);
  if (row) {
    value = row->GetValue();
  } else {
    const CString& text = container.GetPageRecord().PropertyXml;
    // Reads the value between the two tags. The opening tag has 17 characters, so when it stands
    // at 0 and the value is "true", the closing tag is at 21 and Mid(17, 4) gives the value. A
    // missing or unclosed element means false.
    const int open = text.Find("<UseProjectTheme>");
    const int close = open < 0 ? -1 : text.Find("</UseProjectTheme>", open);
    if (close < 0) return false;
    const int from = open + static_cast<int>(std::strlen("<UseProjectTheme>"));
    value = text.Mid(from, close - from);
  }
  return value.CompareNoCase("true") == 0;
}

}  // namespace

// Settles which theme a pasted page has in this project. A page that follows the project, or whose
// theme is not installed, takes the project theme. A theme of its own that is installed but not
// listed joins the project's list, and one that is listed stays as it is.
void CPrjKelvo::ResolvePastedPageTheme(CPrjItem& page) {
  CProperty* tree = page.GetFlashContainer().GetPagePropertyTree();
  CProperty* id = tree ? tree->FindPropertyByName("ThemeID", 1) : nullptr;
  if (!id) return;
  const CProperty* use = tree->FindPropertyByName("UseProjectTheme", 1);
  const bool usesProject = use && use->GetValue().CompareNoCase("true") == 0;
  const CProperty* projectTheme = ProjectTree() ? ProjectTree()->FindPropertyByName("ProjectTheme", 1) : nullptr;
  const CString own = id->GetValue();
  if (usesProject || m_document.FindInstalledTheme(own) == -1) {
    if (projectTheme) {
      id->SetValue(projectTheme->GetValue());
      id->SetSelectedIndex(InstalledIndex(projectTheme->GetValue()));
    }
  } else if (m_document.FindProjectThemeIndex(own) == -1) {
    m_document.AddProjectTheme(own);
    id->SetSavedValue(own);
  }
  // Looked up after the list may have grown, since the index refers to that list. The page has had
  // no other theme in this project, hence the -1 for the previous one.
  page.m_themeState.themeIndex = m_document.FindProjectThemeIndex(id->GetValue());
  page.m_themeState.previousThemeIndex = -1;
  ReloadChildStylesWithNewTheme(page);
}

// Chooses a style of the page's present theme for each style row of each control, so the page's
// index must already be the new one. A style is first looked for by the present name and id, and
// failing that the part's default is taken. The result is the number of controls changed, and each
// of those is sent once to a live container.
int CPrjKelvo::ReloadChildStylesWithNewTheme(CPrjItem& page) {
  CFlashContainer& container = page.GetFlashContainer();
  const int installed = PageInstalledThemeIndex(&page);
  const std::vector<ThemesInfo>* themes = ThemeDescriptions();
  // Without a description of the theme there are no styles to choose from, and the controls keep
  // the ones they have.
  if (installed < 0 || !themes || installed >= static_cast<int>(themes->size())) {
    container.LogMessage("Current themeID = -1");
    return 0;
  }
  const auto installedThemes = InstalledThemes();
  const CString themePath = installed < static_cast<int>(installedThemes.size())
                                ? installedThemes[static_cast<std::size_t>(installed)].second
                                : CString();
  const std::optional<CString> fonts = PageThemeFonts(&page);
  int updated = 0;
  for (const auto& child : container.Children()) {
    if (child->Removed) continue;
    // A subpage reference passes on the project theme when its subpage
    // uses it; its own rows are not restyled.
    if (child->IsSubpageRef) {
      CPrjItem* subpage = m_document.FindPageByName(child->Name);
      if (!subpage) {
        MessageBox("There was an Error! Please update to new controls.", MB_OK);
        // Ends the loop but not the method: controls changed before this one still count, and the
        // page is still marked as modified.
        break;
      }
      if (SubpageUsesProjectTheme(*subpage) && container.CanSend()) container.SetProjectThemeId(installed);
      continue;
    }
    if (!child->PropertyRoot) {
      CString line;
      line.Format("Null swf object %s was encountered while switching the theme. The page is corrupted",
                  child->Name.GetString());
      container.LogMessage(line);
      break;
    }
    const CProperty* nameRow = child->PropertyRoot->FindPropertyByName("ControlName", 1);
    // The styles are looked up by the control's type name. The tree's ControlName row is
    // preferred, and the child's own name serves when that row is missing or empty.
    const CString controlName = nameRow && !nameRow->GetValue().IsEmpty() ? nameRow->GetValue() : child->Name;
    // Faces the new theme lacks give way to its first font first.
    bool changed = fonts && container.AdjustLabelHTMLForNewTheme(child->PropertyRoot, nullptr, *fonts);
    std::vector<CProperty*> rows;
    CollectStyleRows(child->PropertyRoot, rows);
    bool faceTaken = false;
    for (CProperty* row : rows) {
      const CProperty* parent = row->GetParent();
      if (!parent) {
        container.LogMessage("Process Error was encountered while switching the theme. The page is corrupted");
        return updated;
      }
      // The part's title: its title attribute, else its name.
      CString title = parent->GetName();
      const CString attributes = parent->GetAttributes();
      // The mark title=" has seven characters. For title="Main" at position 0 the closing quote is
      // at 11, so Mid(7, 4) gives Main. Without a closing quote the rest of the text is taken.
      if (const int at = attributes.Find("title=\""); at >= 0) {
        const int end = attributes.Find('"', at + 7);
        title = end < 0 ? attributes.Mid(at + 7) : attributes.Mid(at + 7, end - at - 7);
      }
      const CString part = parent->GetDisplayName();
      // A copy for each row, because caching a control's styles works on the object while the
      // shared descriptions are const.
      ThemesInfo description((*themes)[static_cast<std::size_t>(installed)]);
      description.CacheControlStyles(installed, controlName, part, title);
      // The current style as "id-Name".
      const CString current = row->GetValue();
      // Split at the first dash, so "12-Big-Button" gives the id 12 and the name Big-Button.
      // Without a dash the whole value is the id and the name is empty.
      const int dash = current.Find('-');
      const CString styleId = dash < 0 ? current : current.Left(dash);
      const CString styleName = dash < 0 ? CString() : current.Mid(dash + 1);
      CString choice = description.FindStyleChoice(controlName, title, styleName, styleId);
      if (choice.IsEmpty()) {
        choice = description.GetPartDefaultStyleChoice(controlName, part, title);
        // The first default taken gives the control's labels the font face
        // of that style.
        if (!choice.IsEmpty() && !faceTaken) {
          faceTaken = true;
          const int cut = choice.Find('-');
          const CString face = CFlashContainer::GetThemeStyleFontFace(themePath, cut < 0 ? choice : choice.Left(cut));
          if (!face.IsEmpty() && container.AdjustLabelHTMLForThemeChange(child->PropertyRoot, nullptr, face))
            changed = true;
        }
      }
      // When the theme offers nothing for this part, or the same style again, the row stays as it
      // is and does not make the control count as changed.
      if (choice.IsEmpty() || choice == current) continue;
      row->SetValue(choice);
      changed = true;
    }
    // The styles the control has under the page's theme enter its history
    // (the open page's container knows the theme by its file name).
    if (container.GetPageHost()) container.RecordChildStyleIds(CString(), child->SwfId);
    if (!changed) continue;
    ++updated;
    if (container.CanSend()) container.UpdateChildXml(*child);
  }
  if (updated) SetPageModified(&page);
  return updated;
}

// Carries the theme named in the page's tree to all that depends on it. The index comes first,
// since both the message to the container and the choice of styles read it. An undo step passes
// false for reloadStyles because it has restored the styles itself.
void CPrjKelvo::SendPageTheme(CPrjItem& page, bool reloadStyles) {
  // The page's theme index follows the theme its tree names.
  const PageTheme theme = ReadPageTheme(page);
  const std::vector<CString>& themes = m_document.GetProjectThemes();
  const auto at = std::find(themes.begin(), themes.end(), theme.themeId);
  // A theme that the project does not list leaves both indexes unchanged, so a new theme has to
  // join the list before this is called.
  if (at != themes.end()) {
    page.m_themeState.previousThemeIndex = page.GetThemeIndex();
    page.SetThemeIndex(static_cast<int>(at - themes.begin()));
  }
  // Must be set before SetPageTheme, which otherwise only logs that nothing changed.
  page.m_themeState.themeChanged = 1;
  if (IsContainerLive(&page)) {
    // The container is given the theme under its number first, so that the index SetPageTheme
    // sends next refers to something it has been told about.
    UpdatePageContainerThemes(theme.themeId, 0, &page);
    SetPageTheme(&page);
  }
  if (reloadStyles) ReloadChildStylesWithNewTheme(page);
  RequestPageUpdate(&page);
}

namespace {

// A page-resize check box: anything but "false" is on.
bool IsOn(const CProperty* row) { return row && row->GetValue().CompareNoCase("false") != 0; }

}  // namespace

// Brings the settings saved in the trees into the panel state and the page items. It is run while
// a project is being opened, before the updates that may replace those trees.
void CPrjKelvo::TakeSavedPanelState() {
  TakeRotatedSizeFlag(m_document.GetProjectSWF());
  if (const CProperty* tree = ProjectTree()) {
    const CProperty* lock = tree->FindPropertyByName("LockOrientation", 1);
    m_panelState.hasLockOrientation = lock != nullptr;
    m_panelState.orientationLocked = lock && lock->GetValue() == "true";
    // The project's two scale options are read only together with this row; without it all three
    // keep their present values.
    if (const CProperty* all = tree->FindPropertyByKey("Root.PageResize.ApplyToAllPages", 0)) {
      m_panelState.resizeAllPages = IsOn(all);
      if (const CProperty* p = tree->FindPropertyByKey("Root.PageResize.ResizeSubpages", 0))
        m_panelState.resizeSubpages = IsOn(p);
      if (const CProperty* p = tree->FindPropertyByKey("Root.PageResize.ResizeControls", 0))
        m_panelState.resizeControls = IsOn(p);
    }
  }
  // Runs after the given rotated size has been taken and reads the project record's width and
  // height to find the offset.
  UpdateRotationSupport(m_document.GetProjectSWF());
  for (CPrjItem* page : PageItems()) {
    if (!page->IsFlashPage() || page == m_document.GetDummyFlashPage()) continue;
    const CProperty* tree = page->GetFlashContainer().GetPagePropertyTree();
    if (!tree) continue;
    const CProperty* subpages = tree->FindPropertyByKey("Root.PageResize.ResizeSubpages", 0);
    const CProperty* controls = tree->FindPropertyByKey("Root.PageResize.ResizeControls", 0);
    // When one of the two rows is there, the missing one counts as on. A page with neither keeps
    // the flags it has.
    if (subpages || controls) SetPageResizeOptions(page, !subpages || IsOn(subpages), !controls || IsOn(controls));
  }
}

// Takes an edit of one row of a page's tree. The row already holds the new value and `before` the
// old one. Sizes go to ResizeSubpage, and plain rows just mark the page as modified. The two theme
// rows go the long way: questions first, then the project's list, the container, the styles and
// the undo step. FALSE means that the edit was refused.
BOOL CPrjKelvo::ApplyPageProperty(CPrjItem& page, CProperty* property, const CString& before) {
  if (!property) return FALSE;
  CProperty* tree = page.GetFlashContainer().GetPagePropertyTree();
  // A row of some other tree, for instance that of a control on the page, is not handled here.
  if (!tree || property->GetRoot() != tree) return FALSE;
  // The old value is saved in the row before the range is checked, so the manager has both values
  // at hand.
  if (property->GetValue() != before) {
    property->SetSavedValue(before);
    if (!m_manager.CheckValueRange(property, 0)) return FALSE;
  }
  const CString name = property->GetDisplayName();
  if ((name == "Width" || name == "Height") && property->GetParent() &&
      property->GetParent()->GetDisplayName() == "PositionAndSize")
    return ResizeSubpage(page, *property, before);
  if (property->GetKey() == "Root.PageResize.ResizeSubpages") page.m_bScaleSubpages = IsOn(property) ? TRUE : FALSE;
  if (property->GetKey() == "Root.PageResize.ResizeControls") page.m_bScaleControls = IsOn(property) ? TRUE : FALSE;
  if (name != "UseProjectTheme" && name != "ThemeID") {
    // A hard key edited in the page's tree: the page's key records follow.
    if (property->GetKey().Find(".Hardkeys.") >= 0) m_document.ReadPageHardKeys(page.GetPageName());
    SetPageModified(&page);
    return TRUE;
  }
  CProperty* use = tree->FindPropertyByName("UseProjectTheme", 1);
  CProperty* id = tree->FindPropertyByName("ThemeID", 1);
  // A tree without both theme rows has nothing to switch, and the edit stands as made.
  if (!use || !id) return TRUE;
  const CProperty* projectThemeRow = ProjectTree() ? ProjectTree()->FindPropertyByName("ProjectTheme", 1) : nullptr;
  const CString projectTheme = projectThemeRow ? projectThemeRow->GetValue() : CString();
  // What the page had before this change, for the undo step.
  PageTheme previous = ReadPageTheme(page);
  if (name == "UseProjectTheme")
    previous.useProjectTheme = before;
  else
    previous.themeId = before;
  const PageTheme& old = previous;
  // Each refusal below leaves through this: the page gets its old state back and the grid is
  // filled again, so the row shows the old value.
  auto refuse = [&] {
    WritePageTheme(page, old);
    ShowObjectProperties(tree);
    return FALSE;
  };
  // The theme the page leaves, and the project's theme list before that
  // theme may leave the list too.
  const CString leftTheme = name == "UseProjectTheme" ? id->GetValue() : before;
  // Read ahead of any change to the list, because both ListPageTheme and RemoveProjectTheme may
  // alter it.
  ThemeListState listBefore = ReadProjectThemeList(m_document, PageItems());

  if (name == "UseProjectTheme") {
    m_bProjectThemeApplied = false;
    // Unchecking the box changes no theme by itself: the page keeps the one it has, now as its
    // own.
    if (property->GetValue().CompareNoCase("true") != 0) {
      SetPageModified(&page);
    } else {
      const CString pageTheme = id->GetValue();
      if (!ConfirmGroupSwitch(pageTheme, projectTheme)) return refuse();
      // Remembers that the question about the groups has been answered, so that a ThemeID change
      // that comes next does not ask it again.
      m_bSwitchConfirmed = ThemeGroup(pageTheme) != ThemeGroup(projectTheme);
      if (pageTheme != projectTheme) {
        id->SetSavedValue(pageTheme);
        id->SetValue(projectTheme);
        id->SetSelectedIndex(InstalledIndex(projectTheme));
      }
      m_bProjectThemeApplied = true;
    }
  } else {
    if (id->GetValue() == before) return TRUE;
    // A page that follows the project may not pick a theme, except after the box has just brought
    // in the project theme, which m_bProjectThemeApplied records.
    if (use->GetValue().CompareNoCase("true") == 0 && !m_bProjectThemeApplied) {
      MessageBox("Cannot switch themes while Use Project Theme is checked", MB_OK);
      return refuse();
    }
    if (!ListsThemeInPlace(before, id->GetValue(), projectTheme) &&
        RefusesAnotherTheme("Adding this theme will bring the number of themes above the maximum theme count "
                            "'%d'.\nSetting back to previous value."))
      return refuse();
    const CString previousGroup = ThemeGroup(before);
    // A page that leaves a theme without a group is not asked anything.
    if (!previousGroup.IsEmpty() && previousGroup != ThemeGroup(id->GetValue())) {
      // The answer given at the check box is good for one change and is used up here.
      if (m_bSwitchConfirmed)
        m_bSwitchConfirmed = false;
      else if (!ConfirmGroupSwitch(before, id->GetValue()))
        return refuse();
    }
    id->SetSavedValue(before);
    id->SetSelectedIndex(InstalledIndex(id->GetValue()));
  }
  // Must come before SendPageTheme, which looks the theme up in the project's list. By now the
  // ThemeID row holds the new theme, so this page no longer counts as a user of the old one.
  const bool joined = name == "ThemeID" && ListPageTheme(before, id->GetValue(), projectTheme);
  SendPageTheme(page);
  SetPageModified(&page);
  // A theme no page of a theme of its own uses any more leaves the
  // project's list (never the project theme itself).
  bool left = false;
  {
    // A reference to the live list, so the search after RemoveProjectTheme sees it without the old
    // entry.
    const std::vector<CString>& themes = m_document.GetProjectThemes();
    const CString now = id->GetValue();
    const bool listed = std::find(themes.begin(), themes.end(), leftTheme) != themes.end();
    const bool nowListed = std::find(themes.begin(), themes.end(), now) != themes.end();
    if (listed && nowListed && !leftTheme.IsEmpty() && leftTheme != now && leftTheme != projectTheme &&
        !IsThemeUsedByOwnThemePage(leftTheme)) {
      m_manager.RemoveProjectTheme(leftTheme);
      // Looked up again because the entries after the removed one have moved up. In A, B, C a page
      // that leaves B for C had index 2, and once B is out C stands at 1.
      const auto at = std::find(themes.begin(), themes.end(), now);
      if (at != themes.end()) page.SetThemeIndex(static_cast<int>(at - themes.begin()));
      left = true;
    }
  }
  // The list as it was and as it is, when a theme joined or left it.
  std::unique_ptr<CActionBase> listAction;
  // The state after the change is read here, once the theme has joined or left, and it makes a
  // pair with the one read at the start.
  if (joined || left)
    listAction = std::make_unique<CActionProjectThemeList>(m_document, std::move(listBefore),
                                                           ReadProjectThemeList(m_document, PageItems()));
  page.AddUndoAction([&] {
    auto step = std::make_unique<CActionStep>();
    // The list and the page go into one step, so a single undo takes back both.
    if (listAction) step->AddAction(std::move(listAction));
    // The state after the change is read now, when the controls already have their new styles, so
    // a redo brings those back as well.
    step->AddAction(std::make_unique<CActionPageTheme>(page, *this, old, ReadPageTheme(page)));
    step->SetType(ACTION_EDIT_PROPERTIES);
    step->SetPageItem(&page);
    return step;
  }());
  ShowObjectProperties(tree);
  return TRUE;
}

// Sizes one side of a subpage from its Width or Height row. The size ends up in the page item, the
// page's record and, through the tree's text, a live container.
BOOL CPrjKelvo::ResizeSubpage(CPrjItem& page, CProperty& row, const CString& before) {
  // Only a subpage is sized here; it is never larger than the project's pages.
  const int wanted = std::atoi(row.GetValue().GetString());
  // A page that is not a subpage, or a value below 1, which includes text that is not a number,
  // gets the old value back.
  if (!page.IsSubpage() || wanted < 1) {
    row.SetValue(before);
    return FALSE;
  }
  const bool width = row.GetDisplayName() == "Width";
  int projectWidth = 0, projectHeight = 0;
  ProjectPageSize(projectWidth, projectHeight);
  const CSize project(projectWidth, projectHeight);
  const int limit = width ? project.cx : project.cy;
  // In a project 800 wide a wish for 1000 becomes 800, and the row is rewritten to show it. A
  // project size of 0 sets no limit.
  const int taken = limit > 0 ? std::min(wanted, limit) : wanted;
  if (taken != wanted) {
    CString text;
    text.Format("%d", taken);
    row.SetValue(text);
  }
  const CSize size = page.GetPageSize();
  // Nothing to do when the side already has this length, which can happen after the limit was
  // applied; the page is then not marked as modified.
  if ((width ? size.cx : size.cy) == taken) return TRUE;
  page.SetPageSize(width ? taken : size.cx, width ? size.cy : taken);
  mySWF& record = page.GetFlashContainer().GetPageRecord();
  (width ? record.Width : record.Height) = taken;
  // The container takes the page's new size from its tree.
  if (CProperty* tree = row.GetRoot()) {
    CString xml;
    xml.Format("<Page uid='%d'>\n", record.SwfId);
    xml += TreeXml(tree) + "\n</Page>\n";
    SendObjectXmlToView(&page, xml, CString());
  }
  SetPageModified(&page);
  return TRUE;
}

// ---- The project's tree edited --------------------------------------------------------------

namespace {

// A page without the UseProjectTheme row counts as having a theme of its own.
bool UsesProjectTheme(CPrjItem& page) { return ReadPageTheme(page).useProjectTheme.CompareNoCase("true") == 0; }

}  // namespace

// Puts a page's new theme into the project's list and returns true when the list changed. Take the
// list A, B with A as the project theme and a page that goes from B to C: if no other page has B
// as its own, the result is A, C, otherwise A, B, C. The page's tree must already name the new
// theme, or the page itself would count as a user of the old one.
bool CPrjKelvo::ListPageTheme(const CString& left, const CString& theme, const CString& projectTheme) {
  CProperty* tree = ProjectTree();
  std::vector<CString>& themes = m_document.GetProjectThemeList();
  if (!tree || theme.IsEmpty() || std::find(themes.begin(), themes.end(), theme) != themes.end()) return false;
  const auto old = std::find(themes.begin(), themes.end(), left);
  if (old != themes.end() && left != projectTheme && !IsThemeUsedByOwnThemePage(left)) {
    // The position is worked out before the entry is overwritten; the manager needs it to change
    // the matching row of the tree.
    const int item = static_cast<int>(old - themes.begin());
    *old = theme;
    m_manager.ReplaceProjectTheme(tree, static_cast<int>(themes.size()), left, theme, item);
    return true;
  }
  const std::size_t count = themes.size();
  // The theme joins the project's list and its tree's.
  m_document.AddProjectTheme(theme);
  // Compares the sizes, since a call that added nothing must not lead to an undo step for the
  // list.
  return themes.size() != count;
}

// Says in advance whether the list can take the theme without growing, either because it is there
// already or because it can replace the one left behind. Its tests have to match those in
// ListPageTheme. With an empty projectTheme, as SwitchProjectTheme passes it, the project theme's
// own entry may be replaced too.
bool CPrjKelvo::ListsThemeInPlace(const CString& left, const CString& theme, const CString& projectTheme) const {
  const std::vector<CString>& themes = m_document.GetProjectThemes();
  if (std::find(themes.begin(), themes.end(), theme) != themes.end()) return true;
  return std::find(themes.begin(), themes.end(), left) != themes.end() && left != projectTheme &&
         !IsThemeUsedByOwnThemePage(left);
}

// The number of installed themes is the limit: with five installed, a NumThemes of 4 allows one
// more and 5 refuses. Without that row the count is -1 and nothing is refused. The message needs
// one %d for the limit.
bool CPrjKelvo::RefusesAnotherTheme(const char* message) {
  const CProperty* tree = ProjectTree();
  const CProperty* listed = tree ? tree->FindPropertyByName("NumThemes", 1) : nullptr;
  const int count = listed ? std::atoi(listed->GetValue().GetString()) : -1;
  const int installed = static_cast<int>(InstalledThemes().size());
  if (count < installed) return false;
  CString text;
  text.Format(message, installed);
  MessageBox(text, MB_OK);
  return true;
}

// Pages that follow the project theme do not count, even when their ThemeID row names the theme.
bool CPrjKelvo::IsThemeUsedByOwnThemePage(const CString& theme) const {
  for (CPrjItem* page : PageItems())
    if (page->IsFlashPage() && !UsesProjectTheme(*page) && ReadPageTheme(*page).themeId == theme) return true;
  return false;
}

// Takes an edit of one row of the project's tree and passes it on by the kind of row: the number
// of themes, an entry of the theme list, the project theme, or one of the panel settings. As with
// pages, the row already holds the new value and `before` the old one.
BOOL CPrjKelvo::ApplyProjectProperty(CProperty* property, const CString& before) {
  CProperty* tree = ProjectTree();
  if (!property || !tree || property->GetRoot() != tree) return FALSE;
  if (property->GetValue() != before) {
    property->SetSavedValue(before);
    if (!m_manager.CheckValueRange(property, 0)) return FALSE;
  }
  if (property->GetDisplayName() == "NumThemes") {
    property->SetSavedValue(before);
    // The manager may refuse the new number. Only once it has agreed does OnPropertyChanged add or
    // remove the rows to match.
    if (!m_manager.OnNumThemesChanged(property)) return FALSE;
    OnPropertyChanged(property);
    SetPageModified(m_document.GetDummyFlashPage());
    ShowObjectProperties(tree);
    return TRUE;
  }
  if (property->GetKindName() == "prop_systhemecombo") return ApplyThemeListEntry(*property, before);
  if (property->GetDisplayName() == "ProjectTheme") return SwitchProjectTheme(*property, before);
  const BOOL taken = ApplyProjectPanelRow(*property, before);
  SetPageModified(m_document.GetDummyFlashPage());
  return taken;
}

// Handles the settings that are not about themes. Its caller has already made sure that the
// project's tree exists and that the row belongs to it. A row it does not know is accepted as
// edited.
BOOL CPrjKelvo::ApplyProjectPanelRow(CProperty& row, const CString& before) {
  CProperty* tree = ProjectTree();
  const CString name = row.GetDisplayName();
  if (name == "EnableSSL") {
    // A secure connection listens on the panel's port, a plain one on the
    // runtime's.
    if (CProperty* port = tree->FindPropertyByNameAndParent("Port", "RQLConnection", 1))
      port->SetValue(row.GetValue().CompareNoCase("true") == 0 ? SecurePort() : CString("41794"));
    return TRUE;
  }
  if (name == "LockOrientation") {
    // Locked, the pages show their primary layouts only.
    m_panelState.hasLockOrientation = true;
    // The panel state is set first, since the message below and the views that hear of the change
    // go by the new setting.
    m_panelState.orientationLocked = row.GetValue() == "true";
    MessageBox(m_panelState.orientationLocked
                   ? CString("Rotated page views are not displayed or accessible while lock is set.")
                   : CString("Support for rotation will require a layout for all pages and subpages in the rotated "
                             "view. Click on the Help menu for additional information on projects that support "
                             "rotation."),
               MB_OK | MB_ICONWARNING);
    m_document.Notify(qv::document::CDocumentEvent::kOrientationLockChanged, nullptr);
    return TRUE;
  }
  const CString key = row.GetKey();
  // A data source's Kelvo Object ID moves it in the index.
  if (row.GetKindName() == "prop_kelvoobjectid" && !ApplyDataSourceIdRow(row, before)) {
    ShowObjectProperties(tree);
    return FALSE;
  }
  // A hard key's join or page flip: the project's keys follow the tree.
  if (key.Find("Hardkeys") >= 0) {
    // The project's keys are read from the tree before the change is passed on to the pages that
    // follow them.
    CopyProjectHardKeys();
    // The pages that follow the project's keys take the change too.
    if (row.GetDisplayName() == "PageFlip")
      m_document.PropagateProjectHardKeyPageFlip(&row);
    else if (row.GetDisplayName() == "JoinNumber")
      m_document.PropagateProjectHardKeyValue(&row);
    return TRUE;
  }
  if (key == "Root.PageResize.ApplyToAllPages") {
    m_panelState.resizeAllPages = IsOn(&row);
    // The project's scale options start again from off, offered only
    // while the project decides for every page.
    for (const char* option : {"Root.PageResize.ResizeSubpages", "Root.PageResize.ResizeControls"})
      if (CProperty* p = tree->FindPropertyByKey(option, 0)) {
        p->SetValue("false");
        p->SetVisible(m_panelState.resizeAllPages ? TRUE : FALSE);
      }
    // Kept equal to the two rows, which were just set to false.
    m_panelState.resizeSubpages = m_panelState.resizeControls = false;
    ShowObjectProperties(tree);
    return TRUE;
  }
  if (key == "Root.PageResize.ResizeSubpages") {
    m_panelState.resizeSubpages = IsOn(&row);
    return TRUE;
  }
  if (key == "Root.PageResize.ResizeControls") {
    m_panelState.resizeControls = IsOn(&row);
    return TRUE;
  }
  if ((name == "Width" || name == "Height") && row.GetParent() &&
      row.GetParent()->GetDisplayName() == "PositionAndSize") {
    int width = 0, height = 0;
    ProjectPageSize(width, height);
    const int wanted = std::atoi(row.GetValue().GetString());
    if (wanted < 1) {
      row.SetValue(before);
      return FALSE;
    }
    // Only the edited side changes: a width of 1024 entered in a project of 800 by 600 asks for
    // 1024 by 600.
    return SetProjectPageSize(name == "Width" ? wanted : width, name == "Height" ? wanted : height);
  }
  return TRUE;
}

// Changes the project's page size by way of RescaleAllPages, where an answer of 1 means that it
// was declined. A side below 1 is turned away before that call, so no page is touched. In both
// cases the record and the size rows go back to the old size, because the edited row already shows
// the new one.
BOOL CPrjKelvo::SetProjectPageSize(int width, int height) {
  int oldWidth = 0, oldHeight = 0;
  ProjectPageSize(oldWidth, oldHeight);
  mySWF& record = m_document.GetProjectSWF();
  const auto show = [&](int w, int h) {
    record.Width = w;
    record.Height = h;
    record.WriteSizeRows("PositionAndSize", w, h);
  };
  // Every page is scaled to the project's new size (asked first while
  // pages are open); declined, the old size stands everywhere.
  if (width < 1 || height < 1 || m_document.RescaleAllPages(width, height, oldWidth, oldHeight) == 1) {
    show(oldWidth, oldHeight);
    return FALSE;
  }
  // Read back rather than assumed, so the record and the rows show the size that the project
  // really has after the scaling.
  ProjectPageSize(width, height);
  show(width, height);
  SetPageModified(m_document.GetDummyFlashPage());
  return TRUE;
}

// Changes the project theme and takes along every page that follows it. All questions come first,
// so a refusal only has to put back this one row. Then the open pages close, the list and the row
// change, and each page's tree and index follow. SwitchPagesTheme comes last.
BOOL CPrjKelvo::SwitchProjectTheme(CProperty& row, const CString& before) {
  CProperty* tree = ProjectTree();
  // The row may hold a whole path, while the project's list and the pages' rows compare by file
  // name.
  const CString theme = CPathName(row.GetValue()).GetFileName();
  auto refuse = [&] {
    row.SetValue(before);
    row.SetSelectedIndex(InstalledIndex(before));
    ShowObjectProperties(tree);
    return FALSE;
  };
  // A theme a page of its own theme still uses stays in the list beside
  // the new one.
  if (theme != before && !ListsThemeInPlace(before, theme, CString()) &&
      RefusesAnotherTheme("Current theme is in use by project page(s). Changing the project theme will bring the "
                          "number of themes above the maximum theme count '%d'.\nSetting back to previous value."))
    return refuse();
  // Asked only when both themes have a group, unlike ConfirmGroupSwitch, which also asks when just
  // one of them has.
  const CString oldGroup = ThemeGroup(before), newGroup = ThemeGroup(theme);
  if (!oldGroup.IsEmpty() && !newGroup.IsEmpty() && oldGroup != newGroup) {
    CString text;
    text.Format(
        "The theme %s is from group %s, while theme %s is from group %s. The controls may not display "
        "correctly.\nDo you wish to proceed with theme switching?",
        before.GetString(), oldGroup.GetString(), theme.GetString(), newGroup.GetString());
    if (MessageBox(text, kYesNoQuestion) != IDYES) return refuse();
  }
  CString prompt;
  prompt.Format(
      "All open pages using %s and 'Use Project Level Theme' option set to true will be saved and closed, "
      "then the theme change will be applied, even if the themes belong to different groups. Do you wish "
      "to proceed?",
      before.GetString());
  if (MessageBox(prompt, kYesNoQuestion) != IDYES) return refuse();
  if (theme == before) return TRUE;
  // A theme that is not installed is refused before any page is closed or any list is changed.
  if (InstalledIndex(theme) < 0) return refuse();

  // The pages that follow the project theme, subpages first; the open
  // ones close before their theme changes.
  std::vector<CPrjItem*> pages;
  // The first pass takes the subpages and the second the other pages, so the vector holds all
  // subpages ahead of the pages.
  for (int pass = 0; pass < 2; ++pass)
    for (CPrjItem* page : PageItems())
      if (page->IsFlashPage() && page != m_document.GetDummyFlashPage() && (page->IsSubpage() != 0) == (pass == 0) &&
          UsesProjectTheme(*page))
        pages.push_back(page);
  const qv::document::WindowServices& windows = m_document.GetContext().windows;
  for (CPrjItem* page : pages)
    if (windows.closePageView && (!windows.hasPageView || windows.hasPageView(page))) windows.closePageView(page);

  // The project's list: the new theme in the old one's place, or beside
  // it while a page of its own theme still uses the old one.
  std::vector<CString>& themes = m_document.GetProjectThemeList();
  // The list is brought up to date before the pages are, because SendPageTheme finds each page's
  // index by searching it. When the new theme is already listed nothing is replaced, and the old
  // one keeps its entry.
  const auto old = std::find(themes.begin(), themes.end(), before);
  const bool known = std::find(themes.begin(), themes.end(), theme) != themes.end();
  if (!known) {
    if (old != themes.end() && !IsThemeUsedByOwnThemePage(before)) {
      const int item = static_cast<int>(old - themes.begin());
      *old = theme;
      m_manager.ReplaceProjectTheme(tree, static_cast<int>(themes.size()), before, theme, item);
    } else {
      m_document.AddProjectTheme(theme);
    }
  }
  row.SetValue(theme);
  row.SetSelectedIndex(InstalledIndex(theme));

  m_document.ShowProgress(static_cast<int>(pages.size()), 0);
  m_document.SetProgressTitle("Theme Switching");
  m_document.SetProgressText("Updating... Please wait...", 0);
  int switched = 0;
  for (CPrjItem* page : pages) {
    m_pActivePage = page;
    m_document.SetProgressText("Updating... " + page->GetPageName(), switched);
    CProperty* pageTree = page->GetFlashContainer().GetPagePropertyTree();
    // The old theme is saved in the row before it is replaced. SendPageTheme reads this row
    // afterwards, so the name has to be in place by then.
    if (CProperty* id = pageTree ? pageTree->FindPropertyByName("ThemeID", 1) : nullptr) {
      id->SetSavedValue(id->GetValue());
      id->SetValue(theme);
      id->SetSelectedIndex(-1);
    }
    // The theme index follows the tree, and a container still live (no
    // window closed it) takes the theme now.
    SendPageTheme(*page);
    page->SetModified(TRUE);
    m_document.StepProgress();
    ++switched;
  }
  m_document.CloseCompileProgress();
  SetPageModified(m_document.GetDummyFlashPage());
  m_document.Notify(qv::document::CDocumentEvent::kThemeChanged, nullptr);
  ShowObjectProperties(tree);
  if (switched > 0) {
    CString text;
    text.Format(switched == 1 ? "%d page was theme switched" : "%d pages were theme switched", switched);
    MessageBox(text, MB_OK);
  }
  // Each switched page is then opened in turn, takes the new theme as its
  // container loads and is saved and closed.
  m_manager.SwitchPagesTheme(theme);
  return TRUE;
}

// Decides whether one entry of the theme list may be exchanged, and tells the designer why when it
// may not. The tests run in order: the entry is the project theme, a page has it as its own, or
// the chosen theme is already listed. Without a ProjectTheme row nothing is refused.
bool CPrjKelvo::CanReplaceThemeEntry(const CString& current, const CString& chosen) {
  CProperty* tree = ProjectTree();
  const CProperty* projectTheme = tree ? tree->FindPropertyByName("ProjectTheme", 1) : nullptr;
  if (!projectTheme) return true;
  CString text;
  const std::vector<CString>& themes = m_document.GetProjectThemeList();
  if (current == projectTheme->GetValue()) {
    // The project theme changes through its own row, which takes every
    // page that follows it along; its entry alone would leave the project
    // naming a theme it no longer lists.
    text.Format(
        "Invalid selection - %s is the project theme. This may not be changed here - Modify the 'Project Theme' "
        "property instead.",
        projectTheme->GetValue().GetString());
  } else if (const std::vector<CPrjItem*> pages = PageItems();
             !current.IsEmpty() && std::any_of(pages.begin(), pages.end(), [&](CPrjItem* page) {
               // A page of a theme of its own: one that says whether it
               // follows the project theme and does not.
               if (!page->IsFlashPage() || page == m_document.GetDummyFlashPage()) return false;
               const CProperty* pageTree = page->GetFlashContainer().GetPagePropertyTree();
               const CProperty* use = pageTree ? pageTree->FindPropertyByName("UseProjectTheme", 1) : nullptr;
               const CProperty* id = pageTree ? pageTree->FindPropertyByName("ThemeID", 1) : nullptr;
               // Both rows must be there for the page to count. IsThemeUsedByOwnThemePage differs
               // in this: there, a page without the UseProjectTheme row does count.
               return use && use->GetValue().CompareNoCase("true") != 0 && id && id->GetValue() == current;
             })) {
    text.Format("Theme %s is used on project page(s) - May not be replaced. Please add a new theme instead.",
                current.GetString());
  } else if (std::find(themes.begin(), themes.end(), chosen) != themes.end()) {
    text.Format("Theme %s is already in project theme list.", chosen.GetString());
  } else {
    return true;
  }
  MessageBox(text, MB_OK);
  return false;
}

// Exchanges or fills one entry of the project's theme list. Each branch leaves the row with a
// definite value, and the grid is filled again in every case so that it shows it. TRUE comes back
// only when a theme was really taken.
BOOL CPrjKelvo::ApplyThemeListEntry(CProperty& row, const CString& before) {
  CProperty* tree = ProjectTree();
  std::vector<CString>& themes = m_document.GetProjectThemeList();
  const CString theme = CPathName(row.GetValue()).GetFileName();
  const CString path = FindInstalledThemePath(theme);
  // An entry the project may not change, or a theme that is not installed,
  // leaves the entry as it was.
  BOOL taken = FALSE;
  // Choosing None for an entry that had no theme just empties the row again; as nothing has
  // changed, the result stays FALSE.
  if (before.IsEmpty() && theme == "<None>") {
    row.SetValue("");
  } else if (!CanReplaceThemeEntry(before, theme)) {
    row.SetValue(before);
    row.SetSelectedIndex(InstalledIndex(before));
  } else if (path.IsEmpty()) {
    m_document.LogMessage("Could not find the referenced theme installed on this machine: " + theme);
    row.SetValue(before);
    row.SetSelectedIndex(InstalledIndex(before));
  } else {
    row.SetValue(theme);
    row.SetImagePath(path);
    row.SetSelectedIndex(InstalledIndex(theme));
    // An empty `before` means a new entry without a theme so far, so the theme is added to the
    // list instead of taking another's place.
    const auto old = before.IsEmpty() ? themes.end() : std::find(themes.begin(), themes.end(), before);
    if (old != themes.end()) {
      *old = theme;
      // The pages drawn in the theme the entry named follow it to the new one.
      m_document.ReassignPageThemes(row, before, CString());
    } else {
      m_document.AddProjectTheme(theme);
    }
    SetPageModified(m_document.GetDummyFlashPage());
    taken = TRUE;
  }
  ShowObjectProperties(tree);
  return taken;
}
