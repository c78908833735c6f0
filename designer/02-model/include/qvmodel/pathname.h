// Path names of the design program and its exported file-system helpers.
//
// Paths are program text (the ANSI code page). Both '\' and '/' separate
// folders: projects made on Windows hold backslashes, paths this program
// builds hold '/'. A path may begin with a drive letter and a colon. No
// operation changes the case of a path or cuts it at a fixed length; the
// file system is reached through the native (UTF-8) form of the path.
#pragma once

#include "qvcore/cstring.h"

class CPathName {
 public:
  CPathName() = default;
  CPathName(const CString& path) : m_path(path) {}  // NOLINT: built from path text freely
  virtual ~CPathName() = default;

  void SetPath(const CString& path) { m_path = path; }
  CString GetPath() const { return m_path; }
  int GetLength() const { return m_path.GetLength(); }

  // The text after the last separator; without one, after the last colon;
  // without either, the whole path.
  CString GetFileName() const;
  // The file name up to its last dot; empty when the file name has no dot.
  CString GetFileTitle() const;
  // The text before the last separator; without one, before the first
  // colon; a bare file name lies in "." (the folder it is taken from, so
  // that joining a name to it stays beside the file); empty for an empty
  // path.
  CString GetDirectory() const;
  // The whole path up to 55 characters. A longer path with a drive letter
  // becomes "D:\...\" and the file name; one without becomes ".../" and
  // the file name, with the leading '/' of an absolute path kept.
  CString GetShortDisplayName() const;

  // Replaces the file name's extension (the text after its last dot) and
  // returns 1; when the file name has no dot, appends "." and the
  // extension and returns 0. Dots in folder names do not count.
  int SetExtension(const CString& extension);
  // Like SetExtension with the string-table text of the id, except that a
  // file name without a dot is left alone (returns 0). The text is applied
  // as it is; nothing of the path changes case.
  int SetExtensionFromResource(UINT stringId);

  // TRUE when a file or folder of that path exists ('*' and '?' in the
  // last component match like a file search).
  BOOL Exists() const;
  // Compares the last-modified times of this path's file and the other's:
  // -1 when either cannot be read, 0 when equal, 2 when this file is
  // newer, 1 when it is older.
  int CompareModifiedTime(const CString& otherPath) const;
  // Deletes the file; a failure goes unnoticed.
  void Delete() const;
  // TRUE when the second character is a colon.
  BOOL HasDriveSpec() const;
  // Removes every c and returns how many were removed. With blank set,
  // each removed c leaves one blank, except at the start of the result and
  // directly after a blank.
  int RemoveCharacter(char c, BOOL blank);

 private:
  CString m_path;
};

// Exported helpers of the design program.
// 0 when the file can be opened for reading, else -1 (folders are not files).
int access32(const CString& path);
// 1 when a file search for the path finds anything (a folder or a file;
// '*' and '?' in the last component work), else 0.
int FolderExists(const CString& path);
// Creates one folder; 0 on success, else -1.
int mkdir32(LPCTSTR path);
