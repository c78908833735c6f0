// A program around the Kelvo Graphics object manager for tests: the states
// it reads and what reaches the output log window.
#pragma once

#include <vector>

#include <string>

#include "qvkelvo/flashobj.h"
#include "qvkelvo/themesinfo.h"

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
  CString ControlsFolder(int which) const override {
    return which == 0 ? systemFolder : which == 1 ? userFolder : tempFolder;
  }
  bool FindOrAddResource(CPrjItem*, int kind, const CString& path) override {
    resources.emplace_back(kind, path);
    return true;
  }
  bool ParseColorText(const CString& text, COLORREF& colour) const override {
    if (!grid || text.Find("0x") != 0) return false;
    colour = static_cast<COLORREF>(std::stoul(text.Mid(2).GetString(), nullptr, 16));
    return true;
  }
  int CurrentThemeIndex() const override { return 2; }
  bool HasControlManager() const override { return true; }
  CString FindInstalledThemePath(const CString&) const override { return CString(); }
  void AddProjectThemeFile(const CString&, CProperty*, CPrjItem*) override {}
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
  std::vector<DSPParam>* DataSources() override { return &sources; }
  bool IsObjectNameTaken(const CString& name) const override {
    for (const CString& n : objectNames)
      if (n.CompareNoCase(name) == 0) return true;
    return false;
  }
  void RegisterObjectNames(mySWF&, CPrjItem*) override { ++registered; }
  bool PageKeepsNames(CPrjItem*) const override { return keepsNames; }

  // The schema update's side.
  CString systemFolder = "/sys/controls", userFolder = "/user/controls", tempFolder;
  bool updateRequested = true, rotation = false, pageThemeFlag = false, lockOrientation = false, quickEdit = false;
  int modified = 0, panelSettings = 0, rotationUpdates = 0, sizeSyncs = 0, placementResets = 0, fontInfos = 0;
  int pageWidth = 800, pageHeight = 480, maxHardKeys = 0;
  CString commandType, commandKey, commandText;
  bool HasDocument(CPrjItem* page) const override { return page != nullptr; }
  bool UpdateRequested(CPrjItem*) const override { return updateRequested; }
  void SetPageModified(CPrjItem*) override { ++modified; }
  void ProjectPageSize(int& w, int& h) const override { w = pageWidth, h = pageHeight; }
  CString PanelType() const override { return "KV-10"; }
  void ApplyPanelTypeSettings(CProperty*, mySWF&) override { ++panelSettings; }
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
  bool FindControlCommand(const CString& type, CString& key, CString& command) const override {
    if (type != commandType) return false;
    key = commandKey, command = commandText;
    return true;
  }

  // The version check's side.
  const TiXmlDocument* manifest = nullptr;
  bool checkSuspended = false, subpage = false;
  PageUpdateFlags flags;
  std::vector<CString> controlsToUpdate, pagesToUpdate;
  const TiXmlDocument* Manifest() const override { return manifest; }
  bool VersionCheckSuspended(CPrjItem*) const override { return checkSuspended; }
  PageUpdateFlags* UpdateFlags(CPrjItem*) override { return &flags; }
  void AddControlToUpdate(const CString& name) override { controlsToUpdate.push_back(name); }
  bool IsPageListedForUpdate(const CString& name) const override {
    for (const CString& p : pagesToUpdate)
      if (p == name) return true;
    return false;
  }
  void ListPageForUpdate(const CString& name, bool sub) override {
    if (sub)
      pagesToUpdate.insert(pagesToUpdate.begin(), name);
    else
      pagesToUpdate.push_back(name);
  }
  bool IsSubpage(CPrjItem*) const override { return subpage; }
  int labelRefreshes = 0;
  void RefreshSubpageRefLabel(mySWF&) override { ++labelRefreshes; }
};
