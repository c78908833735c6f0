// Zip archives of the compile: CNvZip writes and CNvUnZip reads them. The
// encoding is minizip's (through the zip layer of the platform); these
// classes add path handling, the archive-type test, lookup by name,
// extraction to files or memory with file times, and the deletion of
// entries by rewriting the archive.
//
// Entry names inside an archive use "/"; names shown by GetFileInfo use
// "\\". Every entry written here has "version made by" 0, which is how
// IsBuiltInZipArchive tells an archive of this writer from one of another.
// Entry names read from an archive are untrusted: extraction refuses a name
// that would leave its target folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvconvert/convtypes.h"

struct NvZipFileInfo {
  char name[260] = {0};  // "/" shown as "\\"
  char comment[255] = {0};
  DWORD versionMadeBy = 0;
  DWORD versionNeeded = 0;
  DWORD flags = 0;
  DWORD compression = 0;
  DWORD dosDateTime = 0;
  DWORD crc = 0;
  DWORD compressedSize = 0;
  DWORD uncompressedSize = 0;
  DWORD internalAttributes = 0;
  DWORD externalAttributes = 0;
  BYTE folder = 0;  // the name ends in "\\"
};

class CNvUnZip {
 public:
  explicit CNvUnZip(const char* archivePath = nullptr, const char* outputFolder = nullptr);
  ~CNvUnZip();
  CNvUnZip(const CNvUnZip&) = delete;
  CNvUnZip& operator=(const CNvUnZip&) = delete;

  int Open(const char* archivePath);
  int Close();
  bool IsOpen() const { return m_open; }
  int SetOutputFolder(const char* folder);
  const char* GetOutputFolder() const { return m_outputFolder.c_str(); }
  int GetFileCount() const { return m_open ? static_cast<int>(m_entries.size()) : 0; }
  int GetFileInfo(int index, NvZipFileInfo* info);
  int GoToFirstFile(const char* extension = nullptr);
  int GoToNextFile(const char* extension = nullptr);
  int GoToFile(int index);
  int GetCurrentIndex() const { return m_current; }
  // "\\" in the name becomes "/" (in the caller's text); the whole name is
  // compared without regard to case.
  int LocateFile(char* name, int flag = 0);
  // The index of the entry whose full name equals the name exactly, or -1.
  int FindFile(char* name);
  int ExtractFile(int index, const char* folder, int flatten);
  int ExtractAll(const char* folder, int flatten);
  // Up to size bytes of the entry (found without regard to case); true when
  // at least one byte was read.
  bool ExtractToBuffer(char* name, BYTE* buffer, DWORD size);
  int DeleteFiles(int count, char** names);
  long long GetTotalSize() const;
  long long GetTotalCompressedSize() const;
  long long GetLargestFileSize() const;

  static int CreateFolderTree(const char* folder);

 private:
  bool m_open = false;
  std::string m_archivePath;  // the path kept from construction
  std::string m_openPath;     // the archive open now
  std::string m_outputFolder;
  struct Item {
    std::string name;
    std::uint64_t size = 0;
    std::uint64_t compressed = 0;
    unsigned versionMadeBy = 0;
    std::uint32_t crc = 0;
    std::uint32_t dosDateTime = 0;
  };
  std::vector<Item> m_entries;
  int m_current = -1;
};

class CNvZip {
 public:
  explicit CNvZip(const char* archivePath = nullptr);
  ~CNvZip();
  CNvZip(const CNvZip&) = delete;
  CNvZip& operator=(const CNvZip&) = delete;

  bool Open(const char* archivePath);
  int Close();
  bool IsOpen() const;
  // Adds the file under its name after the first "/" (after the last one
  // when flattening); "\\" in the path becomes "/" (in the caller's text).
  bool AddFile(char* path, int flatten);
  bool AddFileAs(char* path, char* archiveName);
  // Adds the file's bytes, already in memory, under the name; the file
  // itself is removed as AddFileAs would (no source: nothing to remove).
  bool AddBytesAs(const std::string& nativeSource, const std::string& archiveName, const std::vector<BYTE>& bytes);
  bool AddFiles(int count, char** paths, const int* flatten);
  // One file for AddAll: its bytes already in memory, or else read from
  // the source file.
  struct Source {
    std::string nativeSource;  // removed after adding, as AddFileAs would ("": bytes held only in memory)
    std::string archiveName;
    std::vector<BYTE> bytes;
    bool inMemory = false;
    std::uint64_t added = 0;  // the bytes stored, once added
  };
  // Adds the files in their order, each as AddBytesAs or AddFileAs would,
  // with their data deflated together on worker threads; the archive is
  // the same as those calls one by one would write. Stops at the first
  // file that fails; returns how many were added (the first ones). The
  // bytes of each source are released once it is added.
  std::size_t AddAll(std::vector<Source>& sources);
  void SetDeleteAfterAdd(int v) { m_deleteAfterAdd = v; }
  int GetDeleteAfterAdd() const { return m_deleteAfterAdd; }

 private:
  bool Add(const std::string& nativeSource, const std::string& archiveName);

  struct Writer;
  std::unique_ptr<Writer> m_writer;
  std::string m_path;
  int m_deleteAfterAdd = 1;
};

// 1 when the file does not exist, or when it is an archive whose first
// entry has "version made by" 0; otherwise 0.
int IsBuiltInZipArchive(const char* path);
void ToForwardSlashes(char* text);
void ToBackSlashes(char* text);
