/*
 * Gives the click-assign style models their starting values. The frame and text models set them in
 * their constructors, the object and state models in OnInitDialog, where UpdateControls runs after
 * the setters.
 */
#include "qvwinmodels/clickassignstyles.h"

#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"

namespace qv::windows {

CCAFrameStyleModel::CCAFrameStyleModel() {
  if (IsRichPanelFamily()) {
    SetStyle(1);
    SetContrast(50);
    SetThickness(1);
  } else {
    SetStyle(0);
  }
}

int CCAFrameStyleModel::GetPanelCode() const { return pnlGetPanelCode(); }

void CCAObjStyleModel::OnInitDialog() {
  OnInitStylePage();
  SetStyle(0);
  SetAliased(1);
  UpdateControls();
}

bool CCAObjStyleModel::EndsOnEnterOrEscape() {
  // False for panel codes 3 and 4, true for the rest.
  const int code = pnlGetPanelCode();
  return code != 3 && code != 4;
}

void CCAStateStyleModel::OnInitDialog() {
  m_controlStyle.OnInitDialog();
  SetStyle(0);
  SetContrast(25);
  SetDepth(1);
  UpdateControls();
}

int CCAStateStyleModel::GetPanelCode() const { return pnlGetPanelCode(); }

CCATextStyleModel::CCATextStyleModel() {
  SetFringe(1);
  if (IsRichPanelFamily()) {
    SetFringeColour(0x0000FFFF);
    SetContrast(50);
  }
}

}  // namespace qv::windows
