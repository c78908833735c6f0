/*
 * Stores and loads one tagged record whose field count, chosen from the written file version,
 * decides whether the theme path belongs to it.
 */
#include "qvthemes/thememgr.h"

#include "qvarchive/tagged.h"
#include "qvmodel/recordform.h"

using namespace qv;

IMPLEMENT_DYNAMIC(CThemeMgr, CObject)

int CThemeMgr::GetFieldCount() {
  m_nFileVersion = qv::model::WrittenVersion();
  if (m_nFileVersion >= 3109) return 4;
  if (m_nFileVersion >= 2400) return 3;
  return 0;
}

void CThemeMgr::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      // GetFieldCount has to run first: it also sets the m_nFileVersion written two lines below.
      const int count = GetFieldCount();
      WriteTaggedCount(ar, count);
      WriteTaggedVersion(ar, m_nFileVersion);
      WriteTaggedLong(ar, 0);  // no project theme
      if (count >= 4) WriteTaggedString(ar, m_strThemePath);
      return;
    }
    const int stored = ReadTaggedInt(ar);
    int read = 1;
    m_nFileVersion = ReadTaggedInt(ar);
    ++read;
    const int hasTheme = ReadTaggedInt(ar);
    ++read;
    if (hasTheme != 0)
      throw CArchiveException(CArchiveException::badClass, ar.m_strFileName,
                              "the project has a project theme, which this version cannot read yet");
    // Three fields have been read by now; a true result ends the load and leaves m_strThemePath as
    // it was.
    if (SkipExtraArchiveFields(ar, read, stored, 0)) return;
    m_strThemePath = ReadTaggedString(ar);
    ++read;
    SkipExtraArchiveFields(ar, read, stored, 1);
  } catch (const CException&) {
    // Notes which record failed, then rethrows so that the caller still sees the failure.
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, "Project-Theme Mgr."));
    throw;
  }
}
