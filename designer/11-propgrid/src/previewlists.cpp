/*
 * Turns the entry picked in a row's drop-down into a stored value, and shows a preview popup
 * beside the open list. CommitChoiceEntry notes which row it serves, lets ResolveChoiceEntry run a
 * chooser if the entry is one of the bracketed commands, finds the row again and applies the text.
 * ChooseDynamicGraphic works on the selected row's property and gives back text for the row.
 * CChoiceListPreview is separate from that path: it keeps the last previewed name and switches
 * between an image popup and a movie popup as the name changes.
 */
#include "qvpropgrid/previewlists.h"

#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvproperties/property.h"
#include "qvpropgrid/dyngraphic.h"

namespace qv::propgrid {

namespace {

// Pairs a command text with the ChoiceChoosers member that serves it. The member pointer lets one
// constant table work with whichever ChoiceChoosers object the caller passes in.
struct SpecialEntry {
  const char* text;
  std::function<CString()> ChoiceChoosers::*chooser;
};

constexpr SpecialEntry kSpecialEntries[] = {
    {"<Import...>", &ChoiceChoosers::importImage},   {"<Dynamic...>", &ChoiceChoosers::dynamicGraphic},
    {"<Add...>", &ChoiceChoosers::addDevice},        {"<Import Sound...>", &ChoiceChoosers::importSound},
    {"<Import Swf...>", &ChoiceChoosers::importSwf},
};

const SpecialEntry* FindSpecial(const CString& entry) {
  for (const SpecialEntry& special : kSpecialEntries)
    if (entry == special.text) return &special;
  return nullptr;
}

bool IsSwfName(const CString& name) { return name.GetLength() >= 4 && name.Right(4).CompareNoCase(".swf") == 0; }

// The row of the place among the rows; -1 when it has gone.
int FindPlace(const CPropertyGridRows& rows, const CPropertyGridRows::RowPlace& place) {
  // The old index is tried first, so an unchanged list costs one comparison; the scan is needed
  // only when rows have moved.
  if (const GridRow* at = rows.GetRow(place.index); at && place.Matches(*at)) return place.index;
  for (int i = 0; i < rows.GetRowCount(); ++i)
    if (place.Matches(rows.Rows()[static_cast<size_t>(i)])) return i;
  return -1;
}

bool Offers(const GridRow& row, const CString& text) {
  return std::find(row.choices.begin(), row.choices.end(), text) != row.choices.end();
}

}  // namespace

bool IsSpecialChoiceEntry(const CString& entry) { return FindSpecial(entry) != nullptr; }

// An ordinary entry comes back unchanged. An empty optional means there is nothing to store: no
// chooser is set for the command, or it gave an empty text or "<None>".
std::optional<CString> ResolveChoiceEntry(const CString& entry, const ChoiceChoosers& choosers) {
  const SpecialEntry* special = FindSpecial(entry);
  if (!special) return entry;
  const std::function<CString()>& choose = choosers.*(special->chooser);
  if (!choose) return std::nullopt;
  const CString chosen = choose();
  if (chosen.IsEmpty() || chosen == "<None>") return std::nullopt;
  return chosen;
}

bool CommitChoiceEntry(CPropertyGridRows& rows, int index, const CString& entry, const ChoiceChoosers& choosers,
                       CPropertyGridRows::RowPlace* place) {
  // Cleared before any check, so a caller never sees a stale place after an early return.
  if (place) *place = CPropertyGridRows::RowPlace();
  const GridRow* row = rows.GetRow(index);
  if (!row || !row->property || row->choices.empty()) return false;
  // Where the row is, to find it again once a chooser has run (an import
  // may read the rows again).
  CPropertyGridRows::RowPlace at;
  at.index = index;
  at.id = row->property->GetPropertyId();
  at.item = row->property->GetItemNumber();
  at.sub = row->property->GetSubItemNumber();
  at.name = row->property->GetName();
  // From here on the row pointer may be stale, because a chooser can cause the rows to be rebuilt.
  // The code below uses only the copied place and a fresh index.
  const std::optional<CString> text = ResolveChoiceEntry(entry, choosers);
  if (!text) return false;
  index = FindPlace(rows, at);
  if (index < 0) return false;
  // What a chooser made is offered once the rows are read from the
  // project again.
  if (!Offers(*rows.GetRow(index), *text)) {
    rows.ReadRowsAgain(at);
    // Reading again may move the row, so the index found before it no longer counts.
    index = FindPlace(rows, at);
    if (index < 0) return false;
  }
  return rows.ApplyRowValue(index, *text, place);
}

// The given text comes back unchanged when no row is selected, its property has no owner in a
// CPrjDoc, or the dialog ends without a choice. Otherwise the property takes the choice's
// parameters, while the returned text is the chooser's wording for it.
CString ChooseDynamicGraphic(const CPropertyGridRows& rows, const CString& text, const DynamicGraphicDialog& dialog) {
  const GridRow* row = rows.GetRow(rows.GetSelectedRow());
  CProperty* property = row ? row->property : nullptr;
  CDrawObj* owner = property ? property->GetOwningObject() : nullptr;
  if (!owner || !dynamic_cast<CPrjDoc*>(owner->GetDocument())) return text;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
  const std::optional<DynamicGraphicChoice> choice =
      RunDynamicGraphicDialog(dialog, *property, DynamicGraphicOpening());
  if (!choice) return text;
  property->SetValue(choice->params);
  return DynamicGraphicChooserText(*choice);
}

// The preview column ends where the list begins: with a list starting at x 300 it spans 300 -
// kPreviewWidth to 300.
CChoiceListPreview::CChoiceListPreview(const CRect& list)
    : m_preview(list.left - kPreviewWidth, list.top, list.left, list.bottom) {}

// Gives a band 100 high around the row, with the column's width plus one. A top of 200 gives 155
// to 255.
CRect CChoiceListPreview::PopupRect(int top) const {
  return CRect(m_preview.left, top - 45, m_preview.right + 1, top + 55);
}

void CChoiceListPreview::MovePopup(int popup, int top, IPopups& popups) const {
  if (!m_fixed) popups.Place(popup, PopupRect(top));
}

int CChoiceListPreview::ShowPreview(const CString& name, int top, IPopups& popups) {
  // The list may report the same name repeatedly; a repeat counts as shown and loads nothing.
  if (name == m_last) return 1;
  m_last = name;
  const bool swf = IsSwfName(name);
  const int popup = swf ? kSwfPopup : kImagePopup;
  const int other = swf ? kImagePopup : kSwfPopup;
  if (!(swf ? popups.LoadSwf(name) : popups.LoadImage(name))) {
    popups.Hide(popup);
    return 0;
  }
  popups.Hide(other);
  // The movie popup moves only when it is up already.
  if (!swf || popups.IsShown(popup)) MovePopup(popup, top, popups);
  popups.Show(popup);
  return 1;
}

void CChoiceListPreview::Close(IPopups& popups) {
  popups.Hide(kImagePopup);
  popups.Hide(kSwfPopup);
  // From here on MovePopup leaves popups where they are.
  m_fixed = true;
}

}  // namespace qv::propgrid
