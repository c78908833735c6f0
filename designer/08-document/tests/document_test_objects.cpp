/*
 * Puts the rectangle's fields into the archive before the simulated disk-full exception is thrown,
 * so a failed save leaves a partial record.
 */
#include "document_test_objects.h"

IMPLEMENT_SERIAL(CFailingObject, CDrawRect, VERSIONABLE_SCHEMA | 102)

bool CFailingObject::s_failWriting = false;

void CFailingObject::Serialize(CArchive& ar) {
  if (ar.Context().fileVersion < 2200)
    CDrawRect::Serialize(ar);
  else
    SerializeCurrentFormat(ar);
  if (ar.IsStoring() && s_failWriting) throw CFileException(CFileException::diskFull, 28, "Contents");
}
