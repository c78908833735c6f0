/*
 * Fills the shape list of the click-assign dialog and keeps its selection in step with the current
 * shape. Rich panels get one entry for each radius from 0 to 5, the others a single Radius entry.
 * UpdateShape therefore looks for the exact name first and leaves the rest to the base class.
 */
#include "qvwinmodels/clickassignshape.h"

#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"

namespace qv::windows {

void CCAShapeModel::OnInitDialog() {
  qv::objects::CChoiceList& list = ShapeList();
  list.ResetContent();
  for (const char* shape : {"Rectangular", "Elliptical", "Obround"}) list.AddEntry(shape);
  if (IsRichPanelFamily()) {
    for (int radius = 0; radius < 6; ++radius) {
      CString entry;
      entry.Format("Radius - %d", radius);
      list.AddEntry(entry);
    }
  } else {
    list.AddEntry("Radius");
  }
  SetShape(kRectangular);
  SetRadius(0);
  UpdateShape();
  // Compiler type 12 is held to the first entry, Rectangular, with the box disabled.
  if (pnlGetCompilerType() == 12) {
    list.SelectEntry(0);
    list.EnableBox(FALSE);
  }
  ShowStyleValues();
}

void CCAShapeModel::UpdateShape() {
  const int exact = [&] {
    const std::vector<CString>& entries = ShapeList().GetEntries();
    const CString name = ShapeName();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i] == name) return static_cast<int>(i);
    return -1;
  }();
  if (exact >= 0)
    ShapeList().SelectEntry(exact);
  else
    CObjStyleBase::UpdateShape();
}

void CCAShapeModel::ChooseFromList(const CString& text) {
  OnShapeListChosen(text);
  UpdateShape();
  ShowStyleValues();
}

}  // namespace qv::windows
