#include "qvobjdialogs/linepage.h"

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"

namespace qv::objdialogs {

namespace prop = qv::propgrid::prop;

std::vector<CString> CLinePage::ThicknessNames() {
  std::vector<CString> names;
  for (int pixels = 1; pixels <= kMostPixels; ++pixels) {
    CString name;
    name.Format("%d", pixels);
    names.push_back(name);
  }
  return names;
}

void CLinePage::OnInitDialog() {
  m_thicknessEnabled = GetPanel().IsPropSupport(pnl::kPropFillNumber, 0, -1) != 1;
  m_colourEnabled = GetPanel().IsPropSupport(pnl::kPropFillColour, 3, -1) != 1;
  Show();
}

void CLinePage::OnSelchangeThickness(int index) {
  if (index < 0 || index >= kMostPixels) return;
  m_thickness = index + 1;
  m_dialog.ApplyChanges(1);
  Show();
}

void CLinePage::OnSelectColour() {
  if (!m_host) return;
  qv::pickers::ColourChoice current;
  current.colour = m_colour;
  current.kind = m_kind;
  const std::optional<qv::pickers::ColourChoice> chosen = m_host->PickColour(current);
  if (!chosen) return;
  m_colour = chosen->colour;
  m_kind = chosen->kind;
  m_dialog.ApplyChanges(0);
  Show();
}

std::unique_ptr<CLinePage> NewLinePage(CObjectPropDialog& dialog, int classId) {
  return classId == 4 ? std::make_unique<CLinePage>(dialog) : nullptr;
}

// The thickness is the property catalogue's field of the line, read and
// written through its accessors.
void LoadLinePage(CLinePage& page, CDrawObj& object) {
  if (int thickness = 0;
      qv::propgrid::ReadField(qv::propgrid::kDialogRoad, prop::FieldLineThickness, object, nullptr, thickness))
    page.SetThickness(thickness);
  if (const CDrawObjPropState* state = EditedState(object))
    page.SetColour(state->GetFaceColor(), state->GetFaceColorFlag());
}

void StoreLinePage(const CLinePage& page, CDrawObj& object) {
  qv::propgrid::WriteField(qv::propgrid::kDialogRoad, prop::FieldLineThickness, object, nullptr, page.GetThickness());
  if (CDrawObjPropState* state = EditedState(object)) {
    state->SetFaceColor(page.GetColour());
    state->SetFaceColorFlag(page.GetColourKind());
  }
}

const qvpanelcaps::PanelRef& CLinePage::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs
