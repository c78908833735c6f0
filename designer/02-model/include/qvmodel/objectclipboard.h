// Page objects on the clipboard: the clipboard form of a selection, reading
// it back as outside input, and the rules that decide which pasted objects
// may join the target page.
//
// The clipboard block (format "QWN32.Objects") is our own form:
//   bytes 0-3   "QWOB"
//   bytes 4-7   form version (1), little-endian
//   bytes 8-11  length of the rest, little-endian
//   the rest    an archive: the source panel type name (string), the
//               source panel code (int), the source page's page value
//               (int), the file version the records were written for
//               (int), then the selection's object list.
// Two running copies of the design program exchange objects through it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CDrawObj;
class CObjectPage;
class CObjectProject;
class CObjectSelection;

namespace qv::model {

inline constexpr const char* kObjectClipboardFormat = "QWN32.Objects";
inline constexpr UINT kObjectClipboardVersion = 1;
inline constexpr std::size_t kObjectClipboardHeader = 12;
// The largest block a paste reads.
inline constexpr std::size_t kObjectClipboardMaxBytes = std::size_t(64) << 20;
// The message of a clipboard that cannot be pasted.
inline constexpr const char* kDamagedClipboardMessage =
    "The objects on the clipboard cannot be pasted: the clipboard data is damaged or was not made by this program.";

// What the copy records beside the objects.
struct ObjectCopyContext {
  CString panelType;  // the source project's panel type
  int panelCode = 0;  // the source panel's code
  int pageValue = 1;  // the source page's page value (the scaling of the panel check)
};

// The block of a selection.
std::vector<BYTE> WriteObjectClipboard(CObjectSelection& selection, const ObjectCopyContext& context, int fileVersion);
// Reads a block into the (empty) selection, whose objects then belong to
// the caller; the objects read their records for the document. FALSE with
// the selection empty when the block is not a sound block of this form.
BOOL ReadObjectClipboard(const BYTE* data, std::size_t size, CObjectProject* document, CObjectSelection& selection,
                         ObjectCopyContext& context);

// The copy command's part: the selection (with the children of selected
// script objects) goes to the clipboard with the page's panel and value.
BOOL CopyObjectsToClipboard(CObjectSelection& selection, const ObjectCopyContext& context);

// The paste command's part: reads the clipboard for the target page, binds
// the objects to it, filters them by the page kind, applies the paste
// rules and lets each object fit the page. The objects that may join the
// page are handed back; nothing is added to the page here. A foreign or
// damaged clipboard is refused with a message (and nothing is pasted);
// FALSE then, or when the clipboard holds no objects.
BOOL PasteObjectsFromClipboard(CObjectPage* page, int pageValue, std::vector<std::unique_ptr<CDrawObj>>& objects);

}  // namespace qv::model
