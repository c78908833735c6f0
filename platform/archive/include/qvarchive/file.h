// Files for archives: CFile over an operating-system file and CMemFile
// over memory. Errors are thrown as CFileException with the cause and the
// operating system's error.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/exceptions.h"
#include "qvcore/types.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Opens or throws CFileException.
  CFile(const char* path, UINT flags);
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile();

  // Opens the file; paths may use '\' or '/'. On failure returns FALSE and
  // fills *error when given.
  virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
  // Reads up to count bytes; returns how many were read (0 at the end).
  virtual UINT Read(void* buffer, UINT count);
  // Writes all bytes or throws (a short write is a full disk).
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  ULONGLONG SeekToBegin() { return Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG length);
  virtual void Flush();
  virtual void Close();
  // Closes without reporting errors.
  virtual void Abort();
  virtual BOOL IsOpen() const { return m_fd >= 0; }
  // The whole content when the file holds it in memory (length in
  // `length`), else null. A loading archive reads such bytes in place; they
  // must stay unchanged while it does. The bytes may still be arriving from
  // the disk: only the first WaitForMemoryContent() of them can be read.
  virtual const BYTE* GetMemoryContent(ULONGLONG& length) const {
    length = 0;
    return nullptr;
  }
  // Waits until at least the first `count` bytes of the memory content (or
  // all of it) are there, and tells how many leading bytes are. Throws
  // when the bytes cannot be read.
  virtual ULONGLONG WaitForMemoryContent(ULONGLONG count) const {
    (void)count;
    ULONGLONG length = 0;
    GetMemoryContent(length);
    return length;
  }
  CString GetFilePath() const { return m_path; }
  CString GetFileName() const;

  static void Remove(const char* path);
  static void Rename(const char* oldPath, const char* newPath);

 protected:
  [[noreturn]] void ThrowOsError(int err) const;
  int m_fd = -1;
  CString m_path;
};

// A file in memory. It either owns a growing buffer (read and write) or
// refers to bytes owned by the caller (read only, see Attach).
class CMemFile : public CFile {
 public:
  CMemFile() = default;
  // A read-only view of bytes owned by the caller; they must outlive the file.
  CMemFile(const BYTE* data, size_t size);
  explicit CMemFile(std::vector<BYTE> data);
  ~CMemFile() override = default;

  void Attach(const BYTE* data, size_t size);
  // Hands over the bytes written (the file is empty afterwards).
  std::vector<BYTE> Detach();
  const BYTE* GetData() const { return m_view ? m_view : m_buf.data(); }

  BOOL Open(const char*, UINT, CFileException* = nullptr) override { return FALSE; }
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override { return m_pos; }
  ULONGLONG GetLength() const override { return m_view ? m_viewSize : m_buf.size(); }
  void SetLength(ULONGLONG length) override;
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }
  BOOL IsOpen() const override { return TRUE; }
  const BYTE* GetMemoryContent(ULONGLONG& length) const override {
    length = GetLength();
    return GetData();
  }

 private:
  std::vector<BYTE> m_buf;
  const BYTE* m_view = nullptr;
  size_t m_viewSize = 0;
  size_t m_pos = 0;
};
