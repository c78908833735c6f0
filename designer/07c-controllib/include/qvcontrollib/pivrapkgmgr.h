// The packages of the scripted controls ("Pivra Objects"): zip archives
// with a "Manifest.xml", a design script, a runtime script, their
// dependencies and an optional picture. The manager lists the packages of
// the installed folders with what their manifests say, and unpacks a
// chosen one into a folder of its own ("qvpdpm_<name>" below the installed
// folder), remembering in that folder's "qvpdpm.info" which package file
// (name, modification time, size) and control (name, display name,
// version) it holds, so that an unchanged package is not unpacked again.
//
// Packages come from outside and are read as untrusted: the manifest and
// the picture are read into memory within fixed bounds; before a package
// is unpacked its directory is held to the unpacker's limits and every
// name to its folder (absolute names, "..", links refused).
#pragma once

#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjects/script.h"

// What the manager needs of the program: the progress of an unpacking.
class CPivraPkgHost {
 public:
  virtual ~CPivraPkgHost() = default;
  // Shows the progress window ("Progress", with Cancel) for the entries.
  virtual void BeginProgress(int entries, const CString& text) {
    (void)entries;
    (void)text;
  }
  // One entry more; false when the user cancelled (and confirmed "Terminate
  // control decompression?").
  virtual bool StepProgress() { return true; }
  virtual void EndProgress() {}
  // An unpacking that failed, for the designer to read ("ERROR! Unable to
  // decompress control."); true when the host told it. A failure no host
  // tells is one of the manager's problems (TakeProblems).
  virtual bool ReportFailure(const CString& text) {
    (void)text;
    return false;
  }
};

// The scripted controls find their installed packages through it: its
// owner (the shell) hands it to the projects it opens
// (ProjectContext::scriptPackages) and outlives them.
class CPivraPkgMgr : public CScriptPackageSource {
 public:
  // The installed package folder, where packages are unpacked.
  explicit CPivraPkgMgr(const CString& installedFolder = CString());
  ~CPivraPkgMgr() override;
  CPivraPkgMgr(const CPivraPkgMgr&) = delete;
  CPivraPkgMgr& operator=(const CPivraPkgMgr&) = delete;

  void SetHost(CPivraPkgHost* host) { m_host = host ? host : &m_noHost; }
  void SetInstalledFolder(const CString& folder) { m_installedFolder = folder; }
  const CString& GetInstalledFolder() const { return m_installedFolder; }
  // The folder of the application settings, read after the installed one.
  void SetSettingsFolder(const CString& folder) { m_settingsFolder = folder; }

  // Empties the list, then reads the installed folder, the settings'
  // folder and the extra folder (each when not empty). The number read.
  int Load(const char* extraFolder = nullptr);
  void Clear();
  int IsLoaded() const { return m_bLoaded; }
  const std::vector<CPivraPkgInfo>& GetPackages() const { return m_packages; }

  // A record with a file name becomes the selected package; else none is.
  void SelectPackage(const CPivraPkgInfo* record);
  const CPivraPkgInfo* GetSelectedPackage() const { return m_bSelected ? &m_selected : nullptr; }
  // The first listed package with the record's file name and name (and
  // version, when the record has one), copied into the record first; null
  // when none.
  CPivraPkgInfo* FindPackage(CPivraPkgInfo& record);
  int FindPackageRecord(CPivraPkgInfo& record) override { return FindPackage(record) ? 1 : 0; }
  // Unpacks the record's package (unless its folder is current) and gives
  // the folder; 0 when there is no package file, no installed folder, the
  // folder cannot be made, the user cancelled or an entry failed ("ERROR!
  // Unable to decompress control.", reported to the host, else noted among
  // the problems).
  int DecompressPackage(CPivraPkgInfo& record, CString& folder) override;
  static void DeleteFolder(const CString& folder);
  // Notes a package a control read from a project names but that is not
  // installed (once a package and control); TakeProblems gives the notes
  // and empties the list. A load also notes, in one line, the packages
  // whose manifest failed.
  void ReportMissingPackage(const CPivraPkgInfo& record) override;
  std::vector<CString> TakeProblems();

  // Reads the manifest of a package file into the record (its file name
  // and path set first). 1 when the package is listed.
  int ReadPackageManifest(const CString& packagePath, CPivraPkgInfo& record);
  // Reads a manifest's text into the record; 1 on success. A manifest that
  // fails ("Failed to load file", "Not a recognized Manifest file",
  // "PivraPkgMgr - Internal COM Error: Type mismatch.") is noted with the
  // record's path for the summary line of the load in progress
  // (DamagedManifests until then).
  int ReadManifest(const std::string& text, CPivraPkgInfo& record);
  const std::vector<CString>& DamagedManifests() const { return m_damaged; }

 private:
  int ScanFolder(const CString& folder);

  CPivraPkgHost m_noHost;
  CPivraPkgHost* m_host = &m_noHost;
  CString m_installedFolder;
  CString m_settingsFolder;
  int m_bLoaded = 0;
  std::vector<CPivraPkgInfo> m_packages;
  int m_bSelected = 0;
  CPivraPkgInfo m_selected;
  std::vector<CString> m_problems;
  std::vector<CString> m_damaged;  // manifests of the load in progress that failed
};
