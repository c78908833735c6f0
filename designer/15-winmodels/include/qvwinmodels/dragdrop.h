// Dragging pages between the page lists of project views: a small message
// protocol of the program's own. A list notices a drag (the mouse moved
// more than 3 pixels from the press on either axis) and asks its parent to
// start one; the parent writes what is dragged into the exchange file; the
// window under the cursor is asked whether it takes the data kind
// ("DDCQUERYDROP") and, on release, told to drop ("DDCDODROP"), reading
// the objects back from the exchange file.
//
// The exchange file is "DD-DATA.TMP" in the per-user cache folder; it
// holds the archive form of exactly one object (the project views write a
// list of page items). Every drag creates or truncates it.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CObject;

namespace qv::windows {

inline constexpr const char* kBeginDragDropMessage = "DDCBEGINDRAGDROP";
inline constexpr const char* kQueryDropMessage = "DDCQUERYDROP";
inline constexpr const char* kDoDropMessage = "DDCDODROP";

// The registered ids of the three messages (one per name in the process).
UINT BeginDragDropMessage();
UINT QueryDropMessage();
UINT DoDropMessage();

CString DragExchangeFilePath();

// The press and move tracking of a drag-and-drop list.
class CDragStartTracker {
 public:
  void Press(const CPoint& point) {
    m_press = point;
    m_tracking = true;
  }
  // True when this move starts a drag (tracking ends then).
  bool Move(const CPoint& point);
  void Release() { m_tracking = false; }
  bool IsTracking() const { return m_tracking; }

 private:
  CPoint m_press;
  bool m_tracking = false;
};

// Writes the object into the exchange file (store mode, 4096-byte
// buffer); FALSE when the file cannot be written (no drag starts then).
BOOL DDCWriteDragData(CObject& object, const CString& path = DragExchangeFilePath());
// Reads the exchange file into the object, the archive's document being
// the given one; FALSE when the file cannot be read or is damaged.
BOOL DDCReadDropData(CObject* document, CObject& object, const CString& path = DragExchangeFilePath());

// What a release of the capture window does: a drop happens only over a
// window other than the source that takes the kind.
bool ReleaseDrops(const void* hovered, const void* source, bool targetTakesKind);

}  // namespace qv::windows
