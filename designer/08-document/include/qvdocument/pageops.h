// What the page operations of the project document share with their
// callers: the answer of the subpage-reference manager (the dialog that
// asks what becomes of the references to a subpage being deleted) and the
// page clipboard's form (the undo actions are qvdocument/actions.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CDrawObj;
class CProperty;
class CPrjDoc;
class CPrjItem;

namespace qv::document {

// The subpage-reference manager's results.
enum SubpageRefChoice {
  kOpenReferringPages = 100,
  kDeleteReferences = 101,
  kKeepReferences = 102,
  kCancelDeletion = 2,
};

// Shows the project's subpage-reference manager (its context's) for the
// pages (names) that refer to the subpage and returns its result. Without
// one (and in quiet mode) the dialog's preselected choice, deleting the
// references, is taken.
int AskSubpageRefManager(const CPrjDoc& document, const CString& subpage, const CStringArray& referringPages);

// ---- Rich controls made from page objects ----------------------------------------------
// A control of a rich page as the property transfer fills it: its
// property tree, its place, its scale values and, for a subpage
// reference, the page it shows.
struct ControlRecord {
  ControlRecord();
  ControlRecord(ControlRecord&&) noexcept;
  ControlRecord& operator=(ControlRecord&&) noexcept;
  ~ControlRecord();
  std::unique_ptr<CProperty> root;
  int left = 0, top = 0, width = 0, height = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
  BOOL subpageReference = FALSE;
  CString pageName;
};

// Scales the control's place from the legacy page size to the new one and
// returns the factor labels are scaled by (1 for sizes of none).
double ScalePastedChild(ControlRecord& control, CSize from, CSize to);
// Multiplies every FONT size of the label by the factor (at least 1).
CString ScaleLabelSizes(const CString& label, double factor);
// The property under the root by its dotted key ("Root.Properties.X"),
// each step a row's element name or its title; properties that are not
// shown are skipped.
CProperty* FindPropertyByKey(CProperty* root, const CString& key);

// ---- Page clipboard ----------------------------------------------------------------------
// The block under "QWN32.Page" is this program's own form:
//   bytes 0-3   "QWPG"
//   bytes 4-7   form version (1), little-endian
//   bytes 8-11  length of the rest, little-endian
//   the rest    an archive: source panel type (string), source page width
//               and height (ints), the file version of the records (int),
//               the number of page records (int), then the page records.
// The count and the source travel with the data, so that a paste in
// another running copy of the program reads what was copied.
inline constexpr const char* kPageClipboardFormat = "QWN32.Page";
inline constexpr const char* kSubpageRefClipboardFormat = "QWN32.SubpageRefs";
// The clipboard formats of copied image resources and sounds.
inline constexpr const char* kImageClipboardFormat = "QWN32.Image";
inline constexpr const char* kSoundClipboardFormat = "QWN32.Sound";
inline constexpr std::size_t kPageClipboardMaxBytes = std::size_t(256) << 20;
// Asked when a pasted subpage that copied pages show has the name of a
// subpage of the target project (the subpage's name).
inline constexpr const char* kSubpageExistsQuestion =
    "Subpage '%s' already exists in Target project.\nPress  \"YES\"  to use existing Subpage as reference.\nPress  "
    "\"NO\"  to create and use Subpage from Source project.";
inline constexpr const char* kDamagedPageClipboardMessage =
    "The pages on the clipboard cannot be pasted: the clipboard data is damaged or was not made by this program.";

}  // namespace qv::document
