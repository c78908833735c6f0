// A program around the Kelvo Graphics object manager for tests: the states
// it reads and what reaches the output log window.
#pragma once

#include <vector>

#include <cstdint>
#include <string>

#include "qvbridge/flashcontainer.h"
#include "qvkelvo/flashobj.h"
#include "qvkelvo/themesinfo.h"

// The flags and the path are answers a test sets beforehand; the output log calls are kept so that
// a test can read them afterwards.
struct FakeKelvoHost : IKelvoHost {
  bool compiling = false, debugging = false, project = false;
  CString projectPath;
  std::vector<CString> lines;
  std::vector<int> shows;
  int clears = 0;

  bool IsCompiling() const override { return compiling; }
  bool IsFlashDebugging() const override { return debugging; }
  bool HasActiveProject() const override { return project; }
  CString ActiveProjectPath() const override { return projectPath; }
  void ShowOutputLog(int show) override { shows.push_back(show); }
  // Clearing empties the lines but raises the count, so a log that was written and cleared differs
  // from one never touched.
  void ClearOutputLog() override {
    ++clears;
    lines.clear();
  }
  void AddOutputLine(const CString& line) override { lines.push_back(line); }
};

// The project document as the value filling sees it.
struct FakeDocument : IKelvoDocument {
  std::vector<CString> existing;  // files that exist
  std::vector<std::pair<int, CString>> resources;
  // Shared by two answers: with this off there is no property grid, and ParseColorText refuses
  // every text as well.
  bool grid = true;
  int videoId = 0;
  CString videoName;
  std::vector<ThemesInfo> themes;
  int pageTheme = -1;

  bool FileExists(const CString& path) const override {
    for (const CString& e : existing)
      if (e == path) return true;
    return false;
  }
  // 0 is the system folder, 1 the user folder, and any other number the temporary one.
  CString ControlsFolder(int which) const override {
    return which == 0 ? systemFolder : which == 1 ? userFolder : tempFolder;
  }
  // Reports success each time and keeps repeats, so a resource asked for twice stands in the list
  // twice.
  bool FindOrAddResource(CPrjItem*, int kind, const CString& path) override {
    resources.emplace_back(kind, path);
    return true;
  }
  // Takes hexadecimal text after "0x": "0x00FF10" is cut to "00FF10" and gives 65296. On false the
  // colour is left as it was. A hex digit must follow the prefix, because stoul throws when it
  // finds no number.
  bool ParseColorText(const CString& text, COLORREF& colour) const override {
    if (!grid || text.Find("0x") != 0) return false;
    colour = static_cast<COLORREF>(std::stoul(text.Mid(2).GetString(), nullptr, 16));
    return true;
  }
  int CurrentThemeIndex() const override { return 2; }
  bool HasControlManager() const override { return true; }
  // The name is matched without regard to case and the first match wins; a theme that is not
  // installed gives an empty path.
  CString FindInstalledThemePath(const CString& name) const override {
    for (const auto& theme : installed)
      if (theme.first.CompareNoCase(name) == 0) return theme.second;
    return CString();
  }
  std::vector<CString> themeFilesAdded;
  void AddProjectThemeFile(const CString& path, CProperty*, CPrjItem*) override { themeFilesAdded.push_back(path); }
  // Both outputs are written even when the answer is false; the name alone decides whether there
  // is a source.
  bool FirstVideoInputSource(int& id, CString& name) const override {
    id = videoId;
    name = videoName;
    return !videoName.IsEmpty();
  }
  CString TreeXml(CProperty*) const override { return "<Button><ControlName>Button</ControlName></Button>"; }
  int PageInstalledThemeIndex(CPrjItem*) const override { return pageTheme; }
  CString PageName(CPrjItem*) const override { return "Main"; }
  const std::vector<ThemesInfo>* ThemeDescriptions() const override { return &themes; }
  std::vector<DSPParam> sources;
  std::vector<CString> objectNames;
  int registered = 0;
  bool keepsNames = false;
  // Hands out the member itself, so what the caller changes in the list is still there for the
  // test to read.
  std::vector<DSPParam>* DataSources() override { return &sources; }
  // The record passed in is ignored, so a record's own name counts as taken once it is in the
  // list. Case makes no difference.
  bool IsObjectNameTaken(const CString& name, const mySWF* = nullptr) const override {
    for (const CString& n : objectNames)
      if (n.CompareNoCase(name) == 0) return true;
    return false;
  }
  // Counts the calls and adds nothing to objectNames, so a name registered here is not reported as
  // taken afterwards.
  void RegisterObjectNames(mySWF&, CPrjItem*) override { ++registered; }
  bool PageKeepsNames(CPrjItem*) const override { return keepsNames; }

  // The schema update's side.
  CString systemFolder = "/sys/controls", userFolder = "/user/controls", tempFolder;
  bool updateRequested = true, rotation = false, pageThemeFlag = false, lockOrientation = false, quickEdit = false;
  int modified = 0, rotationUpdates = 0, sizeSyncs = 0, placementResets = 0, fontInfos = 0;
  int pageWidth = 800, pageHeight = 480, maxHardKeys = 0;
  CString commandType, commandKey, commandText;
  // Any page but null has a document, even one that has no entry in the page list.
  bool HasDocument(CPrjItem* page) const override { return page != nullptr; }
  bool UpdateRequested(CPrjItem*) const override { return updateRequested; }
  void SetPageModified(CPrjItem*) override { ++modified; }
  void ProjectPageSize(int& w, int& h) const override { w = pageWidth, h = pageHeight; }
  CString PanelType() const override { return "KV-10"; }
  void UpdateRotationSupport(mySWF&) override { ++rotationUpdates; }
  bool RotationSupported() const override { return rotation; }
  void SyncControlSizeProperties(mySWF&, int) override { ++sizeSyncs; }
  bool PageThemeFlag() const override { return pageThemeFlag; }
  bool HasLockOrientation() const override { return lockOrientation; }
  bool OrientationLocked() const override { return false; }
  void ResetRotatedPlacement(mySWF&) override { ++placementResets; }
  int MaxHardKeys() const override { return maxHardKeys; }
  void ApplyStyleFontInfo(mySWF&) override { ++fontInfos; }
  bool QuickEditEnabled() const override { return quickEdit; }
  // Knows a single command, the one set in the three command fields. For another type the outputs
  // keep what the caller had in them.
  bool FindControlCommand(const CString& type, CString& key, CString& command) const override {
    if (type != commandType) return false;
    key = commandKey, command = commandText;
    return true;
  }
  void RecordControlCommand(const CString& kind, const CString& key, const CString& command) override {
    recordedCommands.push_back({kind, key, command});
  }
  std::vector<std::vector<CString>> recordedCommands;

  // The version check's side.
  const TiXmlDocument* manifest = nullptr;
  bool checkSuspended = false, subpage = false;
  PageUpdateFlags flags;
  std::vector<CString> controlsToUpdate, pagesToUpdate;
  const TiXmlDocument* Manifest() const override { return manifest; }
  bool VersionCheckSuspended(CPrjItem*) const override { return checkSuspended; }
  // One set of flags serves all pages, so a flag raised for one page is seen for the others too.
  PageUpdateFlags* UpdateFlags(CPrjItem*) override { return &flags; }
  void AddControlToUpdate(const CString& name) override { controlsToUpdate.push_back(name); }
  bool IsPageListedForUpdate(const CString& name) const override {
    for (const CString& p : pagesToUpdate)
      if (p == name) return true;
    return false;
  }
  // Subpages go to the front, so they come before the pages: listing page A, then subpages S and
  // T, leaves T, S, A. Repeats are not filtered here; IsPageListedForUpdate is there to ask first.
  void ListPageForUpdate(const CString& name, bool sub) override {
    if (sub)
      pagesToUpdate.insert(pagesToUpdate.begin(), name);
    else
      pagesToUpdate.push_back(name);
  }
  // The page's own entry decides; the document-wide flag is used for a page that has no entry.
  bool IsSubpage(CPrjItem* page) const override { return Find(page) ? Find(page)->isSubpage : subpage; }
  int labelRefreshes = 0;
  void RefreshSubpageRefLabel(mySWF&) override { ++labelRefreshes; }

  // The page containers' side: pages in order, with their containers.
  struct Page {
    // Points at a container the test owns, which must outlive the calls made on the document.
    CFlashContainer* container = nullptr;
    bool live = false, view = false, isSubpage = false;
  };
  std::vector<Page> pages;
  struct Sent {
    int page;
    CString xml, tag;
  };
  std::vector<Sent> sent;
  std::vector<int> pageUpdates;
  bool dragging = false;
  // A page pointer is a number in disguise and must never be dereferenced. The index is raised by
  // one so that page 0 is not null: PageAt(0) holds 1, PageAt(2) holds 3, and a null page turns
  // back into index -1.
  static CPrjItem* PageAt(int i) { return reinterpret_cast<CPrjItem*>(static_cast<std::intptr_t>(i + 1)); }
  static int IndexOf(CPrjItem* page) { return static_cast<int>(reinterpret_cast<std::intptr_t>(page)) - 1; }
  // Gives null for a null page or an index past the list. The result points into the vector, so it
  // must not be kept across a change to the number of pages.
  const Page* Find(CPrjItem* page) const {
    const int i = IndexOf(page);
    return i >= 0 && i < static_cast<int>(pages.size()) ? &pages[static_cast<std::size_t>(i)] : nullptr;
  }
  // The node is not looked at: the text is built from the name and the flag alone, so "Button"
  // gives "[Button]" or "[Button wrapped]".
  CString PropertyXml(CProperty* node, const CString& name, bool wrap) const override {
    CString text;
    text.Format("[%s%s]", name.GetString(), wrap ? " wrapped" : "");
    (void)node;
    return text;
  }
  std::vector<CPrjItem*> PageItems() const override {
    std::vector<CPrjItem*> items;
    for (std::size_t i = 0; i < pages.size(); ++i) items.push_back(PageAt(static_cast<int>(i)));
    return items;
  }
  CFlashContainer* Container(CPrjItem* page) const override { return Find(page) ? Find(page)->container : nullptr; }
  bool IsContainerLive(CPrjItem* page) const override { return Find(page) && Find(page)->live; }
  bool HasPageView(CPrjItem* page) const override { return Find(page) && Find(page)->view; }
  void SendObjectXmlToView(CPrjItem* page, const CString& xml, const CString& tag) override {
    sent.push_back({IndexOf(page), xml, tag});
  }
  void RequestPageUpdate(CPrjItem* page) override { pageUpdates.push_back(IndexOf(page)); }
  bool IsGridRowDragging() const override { return dragging; }

  // The project theme list's side.
  std::vector<CString> boxes;  // the texts shown
  // Returned for every message box, so a test that needs another button sets it before the call.
  int answer = 6;              // the button pressed (IDYES)
  std::vector<std::pair<CString, CString>> installed;
  CProperty* projectTree = nullptr;
  std::vector<CString> themeList, replaced, added;
  std::vector<int> shifted;
  int shown = 0, changed = 0, redrawn = 0;
  int MessageBox(const CString& text, unsigned) override {
    boxes.push_back(text);
    return answer;
  }
  std::vector<std::pair<CString, CString>> InstalledThemes() const override { return installed; }
  CProperty* ProjectTree() const override { return projectTree; }
  std::vector<CString>* ProjectThemeList() override { return &themeList; }
  void AddProjectTheme(const CString& path) override { added.push_back(path); }
  void ReplaceDeletedTheme(const CString& theme) override { replaced.push_back(theme); }
  void ShiftPageThemeIndexes(int item) override { shifted.push_back(item); }
  void ShowObjectProperties(CProperty*) override { ++shown; }
  void OnPropertyChanged(CProperty*) override { ++changed; }

  // The property grid's side: every call in order.
  bool refreshHeld = false, flashProject = true;
  std::vector<std::string> calls;
  // The grid, the waiting page and the theme switch all write to this one list, which lets a test
  // check their order against each other.
  void Call(const std::string& what) { calls.push_back(what); }
  bool IsGridRefreshHeld() const override { return refreshHeld; }
  bool HasObjectPropertyGrid() const override { return grid; }
  // A null root is written down as "clear" and does not count as a redraw.
  void LoadPropertyGrid(CProperty* root) override {
    Call(root ? "load " + root->GetName().str() : "clear");
    if (root) ++redrawn;
  }
  void ShowPageProperties(CPrjItem* page) override { Call("bind " + std::to_string(IndexOf(page))); }
  void RestoreSelectedRow() override { Call("reselect"); }
  // The tree is left out of the text, so a test sees for which page it was set but not which tree
  // it was.
  void SetPageShownTree(CPrjItem* page, CProperty*) override { Call("shown tree " + std::to_string(IndexOf(page))); }
  bool IsKelvoGraphicsProject() const override { return flashProject; }
  void ShowPageHardKeys(const CString& name) override { Call("hard keys " + name.str()); }
  // A null page is written as -1, which a test can tell from a redraw of page 0.
  void RedrawViews(CPrjItem* page) override { Call("redraw " + std::to_string(page ? IndexOf(page) : -1)); }
  void SetActivePageItem(CPrjItem* page) override { Call("active " + std::to_string(IndexOf(page))); }
  void RefreshPropertyRow(CProperty* p) override { Call("row " + p->GetName().str()); }

  // The waiting page's side.
  std::vector<CString> waiting;
  std::vector<mySWF*> pageRecords;
  std::vector<PageThemeState> themeStates;
  int containerThemesResult = 0;
  std::vector<CString>* PagesWaitingForTheme() override { return &waiting; }
  // Null stands for a page without a record, and also for a null page. The records belong to the
  // test.
  mySWF* PageRecord(CPrjItem* page) override {
    const int i = IndexOf(page);
    return i >= 0 && i < static_cast<int>(pageRecords.size()) ? pageRecords[static_cast<std::size_t>(i)] : nullptr;
  }
  // The state is handed out for editing in place; the pointer holds until themeStates changes its
  // size.
  PageThemeState* ThemeState(CPrjItem* page) override {
    const int i = IndexOf(page);
    return i >= 0 && i < static_cast<int>(themeStates.size()) ? &themeStates[static_cast<std::size_t>(i)] : nullptr;
  }
  // The text holds theme, mode and page in that order, for example "container themes Blue 1 0".
  // The result is whatever the test has set and does not depend on them.
  int UpdatePageContainerThemes(const CString& theme, int mode, CPrjItem* page) override {
    Call("container themes " + theme.str() + " " + std::to_string(mode) + " " + std::to_string(IndexOf(page)));
    return containerThemesResult;
  }
  void SetPageTheme(CPrjItem* page) override { Call("page theme " + std::to_string(IndexOf(page))); }
  // The page-by-page theme switch's queue, and its starts.
  std::vector<CString> switchQueue;
  std::vector<CString>* ThemeSwitchQueue() override { return &switchQueue; }
  void StartThemeSwitch() override { Call("start theme switch"); }

  // The panel's side: what the panel says, and what the trees set.
  PanelFacts facts;
  // Mutable because ReadPanelFacts is const and still has to count.
  mutable int panelSettings = 0;  // how often the facts were read
  std::vector<CString> keyLabels, keyJoins;
  int offset = 0;
  CString securePort = "443", deviceType, deviceName;
  bool settingUp = false;
  ProjectPanelState panelState;
  struct PageSize {
    int width = 0, height = 0;
  };
  std::vector<PageSize> pageSizes;  // by page; the project's size without one
  std::vector<std::pair<bool, bool>> resizeOptions;
  // The key count is taken from maxHardKeys of the document, so that the facts and MaxHardKeys
  // agree. A count set in facts itself is overwritten in the copy handed out.
  PanelFacts ReadPanelFacts() const override {
    ++panelSettings;
    PanelFacts f = facts;
    f.maxHardKeys = maxHardKeys;
    return f;
  }
  // Keys past the end of the list have an empty label, so a test may name fewer keys than the
  // panel has. The index must not be negative, as only the upper end is checked.
  CString HardKeyLabel(int i) const override {
    return i < static_cast<int>(keyLabels.size()) ? keyLabels[i] : CString();
  }
  CString HardKeyInitialJoin(int i) const override {
    return i < static_cast<int>(keyJoins.size()) ? keyJoins[i] : CString();
  }
  // The same offset is given for every size; both numbers are ignored.
  int RotationOffset(int, int) const override { return offset; }
  CString SecurePort() const override { return securePort; }
  // A page with no entry in pageSizes takes the project's size, so tests that leave the list empty
  // get pages as large as the project.
  void PageItemSize(CPrjItem* page, int& w, int& h) const override {
    const int i = IndexOf(page);
    if (i >= 0 && i < static_cast<int>(pageSizes.size())) {
      w = pageSizes[static_cast<std::size_t>(i)].width, h = pageSizes[static_cast<std::size_t>(i)].height;
      return;
    }
    ProjectPageSize(w, h);
  }
  ProjectPanelState* PanelState() override { return &panelState; }
  void SetPageResizeOptions(CPrjItem*, bool subpages, bool controls) override {
    resizeOptions.emplace_back(subpages, controls);
  }
  // The new device is handed over once: both fields are emptied after the copy, so a second call
  // yields empty texts.
  void TakeNewProjectDevice(CString& type, CString& name) override {
    type = deviceType, name = deviceName;
    deviceType.Empty(), deviceName.Empty();
  }
  bool IsSettingUpProject() const override { return settingUp; }
};
