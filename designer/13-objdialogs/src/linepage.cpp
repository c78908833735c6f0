#include "qvobjdialogs/linepage.h"

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjects/border.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace qv::objdialogs {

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
  m_thicknessEnabled = pnlIsPropSupport(pnl::kPropFillNumber, 0, -1, "") != 1;
  m_colourEnabled = pnlIsPropSupport(pnl::kPropFillColour, 3, -1, "") != 1;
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

void LoadLinePage(CLinePage& page, CDrawObj& object) {
  if (auto* line = dynamic_cast<CLine*>(&object)) page.SetThickness(line->m_nLineThickness);
  if (const CDrawObjPropState* state = EditedState(object))
    page.SetColour(state->GetFaceColor(), state->GetFaceColorFlag());
}

void StoreLinePage(const CLinePage& page, CDrawObj& object) {
  if (auto* line = dynamic_cast<CLine*>(&object)) line->m_nLineThickness = page.GetThickness();
  if (CDrawObjPropState* state = EditedState(object)) {
    state->SetFaceColor(page.GetColour());
    state->SetFaceColorFlag(page.GetColourKind());
  }
}

}  // namespace qv::objdialogs
