/*
 * Gives a drag between windows its shared parts: registered message ids, a test for when a mouse
 * press becomes a drag, and a temporary file that carries the dragged object. The source stores
 * the object there through its own Serialize and the target loads it the same way, so both ends
 * must agree on path and class.
 */
#include "qvwinmodels/dragdrop.h"

#include <cstdlib>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvcore/exceptions.h"
#include "qvcore/paths.h"
#include "qvsettings/settings_folder.h"
#include "qvui/messages.h"

namespace qv::windows {

UINT BeginDragDropMessage() {
  static const UINT id = qvui::RegisterWindowMessage(kBeginDragDropMessage);
  return id;
}
UINT QueryDropMessage() {
  static const UINT id = qvui::RegisterWindowMessage(kQueryDropMessage);
  return id;
}
UINT DoDropMessage() {
  static const UINT id = qvui::RegisterWindowMessage(kDoDropMessage);
  return id;
}

CString DragExchangeFilePath() { return qv::GetCacheFolder() + "/DD-DATA.TMP"; }

bool CDragStartTracker::Move(const CPoint& point) {
  if (!m_tracking) return false;
  // More than 3 pixels on either axis starts the drag: from x = 100, 103 is still a click and 104
  // a drag. Tracking then ends, so one press reports one start.
  if (std::abs(point.x - m_press.x) > 3 || std::abs(point.y - m_press.y) > 3) {
    m_tracking = false;
    return true;
  }
  return false;
}

BOOL DDCWriteDragData(CObject& object, const CString& path) {
  try {
    CFile file(NativePath(path).c_str(), CFile::modeCreate | CFile::modeReadWrite);
    CArchive ar(&file, CArchive::store, 4096);
    object.Serialize(ar);
    // The archive buffers its output, so it is closed, and thereby flushed, before the file.
    ar.Close();
    file.Close();
    return TRUE;
  } catch (const CException&) {
    return FALSE;
  }
}

BOOL DDCReadDropData(CObject* document, CObject& object, const CString& path) {
  try {
    CFile file(NativePath(path).c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, 4096);
    // Set before Serialize runs, so that the object being loaded can reach its document.
    ar.m_pDocument = document;
    object.Serialize(ar);
    ar.Close();
    file.Close();
    return TRUE;
  } catch (const CException&) {
    return FALSE;
  }
}

bool ReleaseDrops(const void* hovered, const void* source, bool targetTakesKind) {
  return hovered && hovered != source && targetTakesKind;
}

}  // namespace qv::windows
