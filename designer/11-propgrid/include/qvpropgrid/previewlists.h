// The grid's choice lists while they are dropped, without a window: the
// entries that run a chooser when they are committed ("<Import...>" and the
// like), what the list shows of the entry under the pointer (an image in a
// popup beside the list, the whole text of an entry too long for the list)
// and where it shows it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvpropgrid/dyngraphic.h"
#include "qvpropgrid/gridrows.h"

class CDrawObj;
class CPrjDoc;
class CProperty;

namespace qv::propgrid {

// The choosers behind the special entries. Each answers the name it
// chose, or "<None>" when nothing was chosen; one that is not set chooses
// nothing.
struct ChoiceChoosers {
  std::function<CString()> importImage;     // "<Import...>"
  std::function<CString()> dynamicGraphic;  // "<Dynamic...>"
  std::function<CString()> addDevice;       // "<Add...>"
  std::function<CString()> importSound;     // "<Import Sound...>"
  std::function<CString()> importSwf;       // "<Import Swf...>"
};

// True for the entries that run a chooser when committed.
bool IsSpecialChoiceEntry(const CString& entry);

// The text a committed entry gives: a special entry's chooser's answer,
// any other entry itself ("<None>" too); none when a chooser chose nothing.
std::optional<CString> ResolveChoiceEntry(const CString& entry, const ChoiceChoosers& choosers);

// Commits a choice row's entry: a special entry runs its chooser first and
// the row takes what was chosen (the rows read again when the row did not
// offer it yet, as after an import). False when nothing was taken (nothing
// chosen, the row gone, the value refused); the place is set as
// CPropertyGridRows::ApplyRowValue sets it.
bool CommitChoiceEntry(CPropertyGridRows& rows, int index, const CString& entry, const ChoiceChoosers& choosers,
                       CPropertyGridRows::RowPlace* place);

// ---- "<Dynamic...>" ------------------------------------------------------------------
// The dynamic-graphic chooser of the grid's selected row: with a selected
// row whose property belongs to an object of a project, the grid's
// dynamic-graphic dialog (qvpropgrid/dyngraphic.h) runs, the application
// busy meanwhile; on OK the property's value becomes the dialog's
// parameter string and the answer is its DynamicGraphicChooserText.
// Cancel, no dialog, or no such row: `text` itself.
CString ChooseDynamicGraphic(const CPropertyGridRows& rows, const CString& text, const DynamicGraphicDialog& dialog);

// What a dropped choice list shows of the entry under the pointer: a
// picture of an image entry, 150 x 100 pixels, its right edge at the
// list's left, 45 pixels above the entry's top; a movie entry (".swf") in
// a popup of its own in the same place; the whole text of an entry wider
// than the list over the entry.
class CChoiceListPreview {
 public:
  // What a preview step asks of its popups.
  class IPopups {
   public:
    virtual ~IPopups() = default;
    // Load the picture or movie of that name; false when there is none.
    virtual bool LoadImage(const CString& name) = 0;
    virtual bool LoadSwf(const CString& name) = 0;
    // Place (screen rectangle), show and hide one popup (0 image, 1 movie).
    virtual void Place(int popup, const CRect& rect) = 0;
    virtual void Show(int popup) = 0;
    virtual void Hide(int popup) = 0;
    virtual bool IsShown(int popup) const = 0;
  };
  static constexpr int kImagePopup = 0, kSwfPopup = 1;
  static constexpr int kPreviewWidth = 150;
  static constexpr int kTipDelayMs = 80;

  // The list's rectangle on the screen: the popups start in a rectangle
  // as tall as the list ending at its left edge.
  explicit CChoiceListPreview(const CRect& list);

  // The pointer is over an entry (its top on the screen). Answers 1 when a
  // preview is shown or the name is the one shown already, 0 otherwise.
  int ShowPreview(const CString& name, int top, IPopups& popups);
  // Moves a popup to the entry at that top (not once the list is closing).
  void MovePopup(int popup, int top, IPopups& popups) const;
  // The rectangle of a popup moved to the entry at that top.
  CRect PopupRect(int top) const;
  // The list closes: both popups are hidden and stay where they are.
  void Close(IPopups& popups);
  // Where both popups start.
  const CRect& GetPreviewRect() const { return m_preview; }
  // The last name previewed.
  const CString& GetLastName() const { return m_last; }

  // True when an entry's text needs its tip: it is wider than the entry
  // less 3 pixels.
  static bool NeedsTip(int entryWidth, int textWidth) { return entryWidth - 3 < textWidth; }

 private:
  CRect m_preview;
  CString m_last;
  bool m_fixed = false;
};

}  // namespace qv::propgrid
