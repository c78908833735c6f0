// "Select Shape": the shape (and corner radius) the click-assign tool gives
// each clicked object. The control style page without an object: its
// shape list offers "Rectangular", "Elliptical", "Obround" and, on the
// rich panel families, "Radius - 0" to "Radius - 5" (else "Radius"); on
// compiler type 12 only the first entry, the list locked.
#pragma once

#include "qvmodel/panelquery.h"
#include "qvobjects/objstylebase.h"

namespace qv::windows {

class CCAShapeModel : public qv::objects::CObjStyleBase {
 public:
  // The panel type current in the panel library (the page names no
  // project of its own yet).
  const qvpanelcaps::PanelRef& GetPanel() const override { return qv::model::CurrentPanel(); }
  static constexpr int kHelpTopic = 2103;
  // Fills the shape list and starts on shape 0, radius 0.
  void OnInitDialog();
  // The shape's entry: on the rich families the radius has an entry of
  // its own.
  void UpdateShape() override;
  // Without the shape menu: the entry chosen in the list is the shape, and
  // the list keeps it selected.
  void ChooseFromList(const CString& text);
};

}  // namespace qv::windows
