// Join-number remap files in a compiled archive: a remap file made outside
// this program travels in the archive under a fixed entry name, so that
// the panel can translate join numbers. The program never reads the file's
// content; it only checks that the archive holds one, puts one in
// (replacing an older one) and takes it out again.
#pragma once

#include "qvpanelcaps/panelref.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"

namespace qv::document {

class CJoinRemapFile {
 public:
  // The archive entry that carries the remap file.
  static constexpr const char* kRemapEntryName = "~.QLT_Join_Number_Remap.qvremap";
  // Largest remap file taken into an archive (bytes).
  static constexpr ULONGLONG kMaxRemapFileSize = 16u * 1024u * 1024u;

  int HasRemapFile(const CString& archivePath);
  // Puts the remap file into the compiled archive (an entry there already
  // is replaced). Returns 1 when the archive holds it; 0 when the file was
  // refused (missing, not a plain file, larger than kMaxRemapFileSize) or
  // the archive could not be written: the archive is then as it was, and
  // GetRemapError() tells why. The entry's folder is the panel's (the
  // project's the archive was compiled for).
  int InsertRemapFile(const CString& archivePath, const CString& remapFilePath, const qvpanelcaps::PanelRef& panel);
  int DeleteRemapFile(const CString& archivePath);
  const CString& GetRemapError() const { return m_strRemapError; }

 private:
  CString m_strRemapError;
};

}  // namespace qv::document
