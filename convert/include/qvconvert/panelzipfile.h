// The package archive of a generic compile (the project name with the
// extension ".qvz"): written whole the first time, then updated file by
// file from the compile's file list. Files queue in an add list and a
// delete list; WriteArchive applies them through the built-in zip writer.
// An archive that another zip writer made is not updated: its join remap
// file is kept and the archive is written anew.
//
// The archive is read and written at the path the project gives for it
// (PackageArchivePath): during a compile that is a working copy, which
// replaces the package only when the compile succeeds.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "qvconvert/convtypes.h"

class CPanelProjectConversion;
class CFileEntry;

class CPanelZipFile {
 public:
  CPanelZipFile(CPanelProjectConversion* owner, int odn);
  ~CPanelZipFile();
  CPanelZipFile(const CPanelZipFile&) = delete;
  CPanelZipFile& operator=(const CPanelZipFile&) = delete;

  // Archive path and staging folder from the project name; creates the
  // staging folder.
  void SetTargetPath(const char* projectName);
  void SetPaths(const char* filePath, const char* archiveName);
  int ArchiveExists() const;
  int IsBuiltIn() const;
  int AddFileAtRoot(const char* name, std::time_t time);
  void AddFile(const char* path, const char* archiveFolder, std::time_t time);
  bool RemoveFile(const char* name);
  int ReadArchiveList(CFileEntry** list, int mapNames, const char* archivePath = nullptr);
  void ReconcileLists(CFileEntry** listA, CFileEntry* listB, int addMode, std::time_t time);
  void UpdateModifiedFiles(CFileEntry* list, std::time_t time, int skipTimeStamps);
  // Applies the queued deletions and additions; 0 when the archive could
  // not be written (reported as a compile error).
  int WriteArchive();
  void ExtractRemapFile(CFileEntry* unused);
  long long GetArchiveContentSize() const;
  // The bytes of every file this writer added, or -1 when it added none:
  // the content size of an archive it wrote anew.
  long long GetAddedContentSize() const;
  long long GetArchiveCompressedSize() const;
  long long GetLargestFileSize() const;
  int IsZipFileModified(const char* name, const char* localPath, DWORD size) const;

  const std::string& GetArchivePath() const { return m_archivePath; }
  const std::string& GetStagingFolder() const { return m_stagingFolder; }
  void SetCompareFolder(const char* folder) { m_compareFolder = folder ? folder : ""; }
  // A cancel stopped a walk, or a write failed.
  bool IsCanceled() const { return m_canceled; }
  bool HasFailed() const { return m_failed; }

  static const char* RemapFileName() { return "~.QLT_Join_Number_Remap.qvremap"; }

 private:
  void Dot();
  // Gives a staged file the package's time (not one held in memory).
  void StampFileTimes(const std::string& path, std::time_t time) const;
  void Phase(bool& shown, const char* header);
  bool PumpAndCheckCancel();
  // The archive name of a queued file, or "" (reported) when it is not a
  // plain name inside the package.
  std::string CheckedArchiveName(const std::string& path, const std::string& folderEntry);
  void Fail(const std::string& text);

  CPanelProjectConversion* m_owner;
  int m_odn;
  std::string m_archivePath;    // program text
  std::string m_stagingFolder;  // program path ending in "/"
  std::string m_compareFolder;
  std::vector<std::string> m_addList;
  std::vector<std::string> m_deleteList;
  std::vector<std::string> m_folderList;
  int m_deleteAfterAdd = 1;
  long long m_addedContentSize = 0;  // the bytes of the files added so far
  std::size_t m_addedCount = 0;
  bool m_addingShown = false;
  bool m_removingShown = false;
  bool m_updatingShown = false;
  bool m_canceled = false;
  bool m_failed = false;
};
