/*
 * Opens the caller's dynamic graphic dialog for a property and writes the result back to its row.
 * The property's editor text, image path and serial flag form the opening, and the dialog answers
 * with a choice or with nothing. In this code a choice reaches the property only through
 * StoreDynamicGraphicChoice, which CommitDynamicGraphic passes to StoreAndApply once the row has
 * proved editable.
 */
#include "qvpropgrid/dyngraphic.h"

#include <utility>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/legend.h"
#include "qvmodel/drawobj.h"
#include "qvproperties/property.h"
#include "qvpropgrid/gridrows.h"

namespace qv::propgrid {

namespace {

// A path the dialog gave: one blank stands for none.
bool HasPath(const CString& path) {
  CString trimmed = path;
  trimmed.Trim();
  return !trimmed.IsEmpty();
}

}  // namespace

std::optional<DynamicGraphicChoice> RunDynamicGraphicDialog(const DynamicGraphicDialog& dialog, CProperty& property,
                                                            const DynamicGraphicOpening& opening) {
  if (!dialog) return std::nullopt;
  if (CDrawObj* owner = property.GetOwningObject()) {
    auto* document = dynamic_cast<CPrjDoc*>(owner->GetDocument());
    if (!document) return std::nullopt;
    return dialog(*document, *owner, property, opening);
  }
  // A page's row: an empty legend on the page stands in for the object
  // while the dialog is open.
  CPrjItem* page = property.GetPageItem();
  CPrjDoc* document = page ? page->GetDocument() : nullptr;
  if (!document) return std::nullopt;
  // The dialog gets this legend by reference and it is destroyed on return, so nothing may keep
  // its address.
  CLegend standIn;
  standIn.SetPageItem(page);
  return dialog(*document, standIn, property, opening);
}

DynamicGraphicOpening GridOpeningOf(const CProperty& property) {
  DynamicGraphicOpening opening;
  opening.params = property.GetEditorText();
  opening.graphicName = property.GetImagePath();
  opening.setChecks = true;
  opening.useSerialJoin = property.UsesSerialPath() != FALSE;
  return opening;
}

// With useSerialJoin set, join 5 gives "Serial Join:5", while join 0 falls through to the graphic
// name even when a path is filled in.
CString DynamicGraphicValueText(const DynamicGraphicChoice& choice) {
  CString text;
  if (choice.useSerialJoin && choice.serialJoin > 0)
    text.Format("Serial Join:%d", choice.serialJoin);
  else if (!choice.useSerialJoin && HasPath(choice.path))
    text = choice.path;
  else
    text = choice.graphicName;
  return text;
}

// Unlike the value text, this goes by the join number and ignores useSerialJoin: join 5 wins over
// a path even with the flag off.
CString DynamicGraphicChooserText(const DynamicGraphicChoice& choice) {
  CString text;
  if (choice.serialJoin >= 1)
    text.Format("<Dynamic Graphic> Serial Join:%d", choice.serialJoin);
  else if (HasPath(choice.path))
    text.Format("<Dynamic Graphic>%s", choice.path.GetString());
  else
    text = choice.params;
  return text;
}

void StoreDynamicGraphicChoice(CProperty& property, const DynamicGraphicChoice& choice) {
  property.SetEditorText(choice.params);
  property.SetUsesSerialPath(choice.useSerialJoin ? TRUE : FALSE);
  property.SetValue(DynamicGraphicValueText(choice));
  property.SetImagePath(choice.graphicName);
}

bool CPropertyGridRows::CommitDynamicGraphic(int index, const DynamicGraphicChoice& choice, RowPlace* place) {
  // Reset before the checks, so a refused commit leaves no old position with the caller.
  if (place) *place = RowPlace();
  const GridRow* row = GetRow(index);
  if (!row || !row->property || row->control != kControlDynamicGraphic || !row->visible || row->parent < 0)
    return false;
  CProperty* property = row->property;
  return StoreAndApply(index, place, [&] { StoreDynamicGraphicChoice(*property, choice); });
}

}  // namespace qv::propgrid
