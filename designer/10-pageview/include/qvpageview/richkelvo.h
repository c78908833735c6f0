// What one open rich page reads of its project: the controls folders, the
// page and its container, the panel, the object names on the project's
// pages, and the program's message boxes and message log. The property
// trees of the controls the designer adds to the page are built by the
// project's own Kelvo Graphics object manager (CPrjDoc::GetKelvo); this
// page's manager serves only a page without a project.
#pragma once

#include <vector>

#include "qvkelvo/flashobj.h"

class CPrjDoc;
class CPrjItem;

class CRichPageKelvo : public IKelvoHost, public IKelvoDocument {
 public:
  CRichPageKelvo(CPrjDoc* document, CPrjItem& page);
  CRichPageKelvo(const CRichPageKelvo&) = delete;
  CRichPageKelvo& operator=(const CRichPageKelvo&) = delete;

  // The project's own manager (the page's only without a project).
  CFlashObj& Manager();

  // ---- IKelvoHost ---------------------------------------------------------------------
  bool IsCompiling() const override { return false; }
  bool IsFlashDebugging() const override { return false; }
  bool HasActiveProject() const override { return m_pDocument != nullptr; }
  CString ActiveProjectPath() const override;
  void ShowOutputLog(int) override {}
  void ClearOutputLog() override {}
  void AddOutputLine(const CString& line) override;

  // ---- IKelvoDocument: what a build reads ----------------------------------------------
  bool FileExists(const CString& path) const override;
  CString ControlsFolder(int which) const override;
  bool HasDocument(CPrjItem* page) const override { return m_pDocument && page == &m_page; }
  int MessageBox(const CString& text, unsigned style) override;
  CString TreeXml(CProperty* root) const override;
  CString PageName(CPrjItem* page) const override;
  CFlashContainer* Container(CPrjItem* page) const override;
  bool IsSubpage(CPrjItem* page) const override;
  void ProjectPageSize(int& width, int& height) const override;
  CString PanelType() const override;
  bool IsObjectNameTaken(const CString& name, const mySWF* except = nullptr) const override;
  std::vector<CPrjItem*> PageItems() const override;
  int MaxHardKeys() const override { return 0; }
  // The control's text format taken from its label's theme style in the
  // page's container.
  void ApplyStyleFontInfo(mySWF& record) override;

  // ---- IKelvoDocument: not offered here ----------------------------------------------
  bool FindOrAddResource(CPrjItem*, int, const CString&) override { return false; }
  bool ParseColorText(const CString&, COLORREF&) const override { return false; }
  int CurrentThemeIndex() const override { return 0; }
  bool HasControlManager() const override { return false; }
  CString FindInstalledThemePath(const CString&) const override { return CString(); }
  bool FirstVideoInputSource(int&, CString&) const override { return false; }
  int PageInstalledThemeIndex(CPrjItem*) const override { return -1; }
  const std::vector<ThemesInfo>* ThemeDescriptions() const override { return nullptr; }
  std::vector<DSPParam>* DataSources() override { return nullptr; }
  void RegisterObjectNames(mySWF&, CPrjItem*) override {}
  bool PageKeepsNames(CPrjItem*) const override { return false; }
  bool UpdateRequested(CPrjItem*) const override { return false; }
  void SetPageModified(CPrjItem* page) override;
  void UpdateRotationSupport(mySWF&) override {}
  bool RotationSupported() const override { return false; }
  bool PageThemeFlag() const override { return false; }
  bool HasLockOrientation() const override { return false; }
  bool OrientationLocked() const override { return false; }
  bool QuickEditEnabled() const override { return false; }
  bool FindControlCommand(const CString&, CString&, CString&) const override { return false; }
  void RecordControlCommand(const CString&, const CString&, const CString&) override {}
  const TiXmlDocument* Manifest() const override { return nullptr; }
  bool VersionCheckSuspended(CPrjItem*) const override { return true; }
  PageUpdateFlags* UpdateFlags(CPrjItem*) override { return nullptr; }
  void AddControlToUpdate(const CString&) override {}
  bool IsPageListedForUpdate(const CString&) const override { return false; }
  void ListPageForUpdate(const CString&, bool) override {}
  CString PropertyXml(CProperty* node, const CString&, bool) const override { return TreeXml(node); }
  bool IsContainerLive(CPrjItem*) const override { return false; }
  bool HasPageView(CPrjItem*) const override { return false; }
  void SendObjectXmlToView(CPrjItem*, const CString&, const CString&) override {}
  void RequestPageUpdate(CPrjItem*) override {}
  bool IsGridRowDragging() const override { return false; }
  std::vector<std::pair<CString, CString>> InstalledThemes() const override { return {}; }
  CProperty* ProjectTree() const override { return nullptr; }
  std::vector<CString>* ProjectThemeList() override { return nullptr; }
  void ReplaceDeletedTheme(const CString&) override {}
  void ShiftPageThemeIndexes(int) override {}
  void ShowObjectProperties(CProperty*) override {}
  void OnPropertyChanged(CProperty*) override {}
  bool IsGridRefreshHeld() const override { return true; }
  bool HasObjectPropertyGrid() const override { return false; }
  void LoadPropertyGrid(CProperty*) override {}
  void ShowPageProperties(CPrjItem*) override {}
  void RestoreSelectedRow() override {}
  void SetPageShownTree(CPrjItem*, CProperty*) override {}
  bool IsKelvoGraphicsProject() const override { return true; }
  // The project's keys of the page brought in step (nothing without one).
  void ShowPageHardKeys(const CString& pageName) override;
  // The project's part, done by the project's manager; a page without a
  // project has no theme list, project tree or panel to bring in step.
  void AddProjectThemeFile(const CString& path, CProperty* property, CPrjItem* page) override;
  void AddProjectTheme(const CString& path) override;
  void SyncControlSizeProperties(mySWF& record, int flag) override;
  void ResetRotatedPlacement(mySWF& record) override;
  void RefreshSubpageRefLabel(mySWF& reference) override;
  void RedrawViews(CPrjItem*) override {}
  void SetActivePageItem(CPrjItem*) override {}
  void RefreshPropertyRow(CProperty*) override {}
  std::vector<CString>* PagesWaitingForTheme() override { return nullptr; }
  mySWF* PageRecord(CPrjItem*) override { return nullptr; }
  PageThemeState* ThemeState(CPrjItem*) override { return nullptr; }
  int UpdatePageContainerThemes(const CString&, int, CPrjItem*) override { return -1; }
  void SetPageTheme(CPrjItem*) override {}
  std::vector<CString>* ThemeSwitchQueue() override { return nullptr; }
  void StartThemeSwitch() override {}
  PanelFacts ReadPanelFacts() const override { return PanelFacts(); }
  CString HardKeyLabel(int) const override { return CString(); }
  CString HardKeyInitialJoin(int) const override { return CString(); }
  int RotationOffset(int, int) const override { return 0; }
  CString SecurePort() const override { return CString(); }
  void PageItemSize(CPrjItem*, int& width, int& height) const override { ProjectPageSize(width, height); }
  ProjectPanelState* PanelState() override { return nullptr; }
  void SetPageResizeOptions(CPrjItem*, bool, bool) override {}
  void TakeNewProjectDevice(CString&, CString&) override {}
  bool IsSettingUpProject() const override { return false; }

 private:
  // The project's manager as the interface the hooks above forward to.
  IKelvoDocument& Project() const;
  CPrjDoc* m_pDocument;
  CPrjItem& m_page;
  CFlashObj m_manager;
};
