// The class library's exception classes, thrown by value and caught by
// reference. Every one carries a cause code and a readable message.
#pragma once

#include <exception>
#include <string>

#include "qvcore/cstring.h"

class CException : public std::exception {
 public:
  CException() = default;
  explicit CException(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }
  // Copies the message into buffer (at most maxLength-1 characters).
  virtual BOOL GetErrorMessage(char* buffer, UINT maxLength) const;
  CString GetErrorMessage() const { return CString(m_message); }

 protected:
  std::string m_message;
};

class CMemoryException : public CException {
 public:
  CMemoryException() : CException("Out of memory.") {}
};

class CNotSupportedException : public CException {
 public:
  CNotSupportedException() : CException("Operation not supported.") {}
};

class CArchiveException : public CException {
 public:
  enum Cause {
    none,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema,
  };
  explicit CArchiveException(Cause cause, const CString& fileName = CString(), const char* detail = nullptr);
  Cause m_cause;
  CString m_strFileName;
};

class CFileException : public CException {
 public:
  enum Cause {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };
  CFileException(Cause cause = none, int osError = 0, const CString& fileName = CString());
  // The cause for an errno value.
  static Cause OsErrorToCause(int err);
  Cause m_cause;
  int m_lOsError;
  CString m_strFileName;
};

namespace qv {
const char* ArchiveCauseText(CArchiveException::Cause cause);
const char* FileCauseText(CFileException::Cause cause);
}  // namespace qv
