// The "Style and Shape" sub-dialog (template 134): the control style page
// over the object's style, shape, corner radius and aliasing. The frames
// move the values between the object and the page and fill its two lists
// (the style list and the shape list); each choice goes into the object
// at once.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvmodel/drawrect.h"
#include "qvobjdialogs/subdialog.h"
#include "qvobjects/objstylebase.h"

namespace qv::objdialogs {

using qv::objects::CChoiceList;

// Resource names of the style sub-dialog's controls.
namespace controls {
inline constexpr const char* kAliased = "m_aliased";
inline constexpr const char* kAntiAliased = "m_antiAliased";
inline constexpr const char* kStyleList = "m_styleList";
inline constexpr const char* kShapeList = "m_shapeList";
}  // namespace controls

class CDlgStyle : public CSubDialog, public qv::objects::CObjStyleBase {
 public:
  static constexpr int kTemplate = 134;

  CDlgStyle() : CSubDialog(kTemplate) {}

  // The page opens, the frame fills both lists for the object, then the
  // style list is enabled and the shape shown.
  void OnInitDialog() override;
  // The frame's refresh: on rich panel families the radius of an extruded
  // radius shape is 2.
  void Refresh() override { UpdateControls(); }
  void UpdateControls() override;
  CDrawObj* GetDrawObj() const override { return GetObject(); }
  void OnStyleChanged() override { ApplyChanges(0); }
  // The frame refills the shapes the style allows.
  void OnStyleSelected(int index) override;
  // The extruded style greys every radius but 2.
  ShapeMenu GetShapeMenu() override;
  std::vector<const char*> GetControlNames() const override {
    return {controls::kAliased, controls::kAntiAliased, controls::kStyleList, controls::kShapeList};
  }

 private:
  void ExtrudedRadius();
};

}  // namespace qv::objdialogs
