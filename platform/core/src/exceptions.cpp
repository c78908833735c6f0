/*
 * Builds the messages of archive and file exceptions and sorts errno values into file error
 * causes. The constructors compose m_message once, from a prefix, the text for the cause and the
 * optional details, and GetErrorMessage later just copies it out. The cause texts are fragments
 * without a capital or full stop because they land in the middle of that sentence.
 */
#include "qvcore/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qv {

const char* ArchiveCauseText(CArchiveException::Cause cause) {
  switch (cause) {
    case CArchiveException::none: return "no error";
    case CArchiveException::genericException: return "an unspecified archive error occurred";
    case CArchiveException::readOnly: return "tried to write to an archive opened for loading";
    case CArchiveException::endOfFile: return "reached the end of the data before the record was complete";
    case CArchiveException::writeOnly: return "tried to read from an archive opened for storing";
    case CArchiveException::badIndex: return "the data holds an invalid object or class index";
    case CArchiveException::badClass: return "the data names a class that cannot be read here";
    case CArchiveException::badSchema: return "the data holds an object of an unsupported schema";
  }
  // Reached for a value that is not one of the enumerators, as a cast can produce.
  return "unknown archive error";
}

const char* FileCauseText(CFileException::Cause cause) {
  switch (cause) {
    case CFileException::none: return "no error";
    case CFileException::genericException: return "an unspecified file error occurred";
    case CFileException::fileNotFound: return "the file could not be found";
    case CFileException::badPath: return "all or part of the path is invalid";
    case CFileException::tooManyOpenFiles: return "too many files are open";
    case CFileException::accessDenied: return "access to the file was denied";
    case CFileException::invalidFile: return "the file handle is invalid";
    case CFileException::removeCurrentDir: return "the current folder cannot be removed";
    case CFileException::directoryFull: return "the folder is full";
    case CFileException::badSeek: return "the file position could not be set";
    case CFileException::hardIO: return "a hardware error occurred";
    case CFileException::sharingViolation: return "the file is in use";
    case CFileException::lockViolation: return "the file is locked";
    case CFileException::diskFull: return "the disk is full";
    case CFileException::endOfFile: return "the end of the file was reached";
  }
  return "unknown file error";
}

}  // namespace qv

// Copies the message, cut to maxLength - 1 bytes plus a terminating zero. With maxLength 5, "File
// error" arrives as "File", and the result is still TRUE; FALSE means that there was no room even
// for the zero.
BOOL CException::GetErrorMessage(char* buffer, UINT maxLength) const {
  if (!buffer || maxLength == 0) return FALSE;
  const size_t n = std::min<size_t>(m_message.size(), maxLength - 1);
  std::memcpy(buffer, m_message.data(), n);
  buffer[n] = '\0';
  return TRUE;
}

// With endOfFile, file name a.dat and detail x, this gives: Archive error: reached the end of the
// data before the record was complete (x) in "a.dat". A null or empty detail and an empty file
// name are left out along with their punctuation.
CArchiveException::CArchiveException(Cause cause, const CString& fileName, const char* detail)
    : m_cause(cause), m_strFileName(fileName) {
  m_message = "Archive error: ";
  m_message += qv::ArchiveCauseText(cause);
  if (detail && *detail) {
    m_message += " (";
    m_message += detail;
    m_message += ")";
  }
  if (!fileName.IsEmpty()) {
    m_message += " in \"";
    m_message += fileName.GetString();
    m_message += "\"";
  }
  m_message += ".";
}

CFileException::Cause CFileException::OsErrorToCause(int err) {
  switch (err) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so a separate case for EAGAIN would not
    // compile.
    case EWOULDBLOCK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case ESPIPE:
    case EINVAL: return badSeek;
    default: return genericException;
  }
}

// The cause and osError are taken as given and not checked against each other; OsErrorToCause
// derives one from the other.
CFileException::CFileException(Cause cause, int osError, const CString& fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {
  m_message = "File error: ";
  m_message += qv::FileCauseText(cause);
  if (!fileName.IsEmpty()) {
    m_message += " (\"";
    m_message += fileName.GetString();
    m_message += "\")";
  }
  // Zero means that there is no system error to describe.
  if (osError != 0) {
    m_message += ": ";
    // Uses the code passed in and not errno, which other calls may have changed since the failure.
    m_message += std::strerror(osError);
  }
  m_message += ".";
}
