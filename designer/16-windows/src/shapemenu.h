#pragma once

// The shape menu of a control style page on the rich panel families: the
// shapes the page offers and a "Radius" sub-menu with the radii 0-5 (the
// current one checked), opened under the shape list.

#include <wx/combobox.h>
#include <wx/menu.h>

#include "qvobjects/objstylebase.h"

namespace qv::windows {

// The menu command chosen (wxID_NONE when none was).
inline int ChooseFromShapeMenu(wxWindow* owner, wxWindow* shapeList,
                               const qv::objects::CObjStyleBase::ShapeMenu& shapes) {
  using Base = qv::objects::CObjStyleBase;
  wxMenu menu;
  if (shapes.rectangular) menu.Append(Base::kCmdRectangular, "Rectangular");
  if (shapes.elliptical) menu.Append(Base::kCmdElliptical, "Elliptical");
  if (shapes.obround) menu.Append(Base::kCmdObround, "Obround");
  if (shapes.radius) {
    auto* radius = new wxMenu;
    for (int value = 0; value < 6; ++value) {
      wxMenuItem* item = radius->AppendCheckItem(Base::kCmdRadius0 + value, wxString::Format("%d", value));
      item->Check(value == shapes.checkedRadius);
      item->Enable(shapes.radiusEnabled[static_cast<size_t>(value)] != FALSE);
    }
    menu.AppendSubMenu(radius, "Radius");
  }
  const wxRect list = shapeList->GetRect();
  return owner->GetPopupMenuSelectionFromUser(menu, wxPoint(list.GetLeft(), list.GetBottom()));
}

}  // namespace qv::windows
