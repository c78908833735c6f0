/*
 * Handles the values of the dynamic-graphic tool of a graphic page: a default path, a refresh
 * rate, an aspect switch and three joins for path, error and aspect ratio. OnInitDialog builds a
 * join picker for a combo box it is given; the handlers then take a join from the picker of the
 * box concerned, keep it in the panel's member and notify the dialog. Changes to the path or its
 * join also make the page decide anew whether it shows its placeholder picture.
 */
#include "qvobjdialogs/graphdynamic.h"

#include <cstdlib>

#include "qvapp/app.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/legend.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr int kClassImage = 19;
constexpr int kClassButton = 20;
constexpr int kPanelCodePc = 4;

}  // namespace

CDynamicGraphics::~CDynamicGraphics() = default;

std::vector<const char*> CDynamicGraphics::GetControlNames() const {
  return {kPathJoinBox, kErrorJoinBox, kErrorAutoButton, kDefaultPathBox, kRefreshRateBox, kAspectJoinBox};
}

void CDynamicGraphics::OnInitDialog(IJoinPickerOwner* owner, IJoinComboBox* pathBox, IJoinComboBox* errorBox,
                                    IJoinComboBox* aspectBox) {
  CPrjDoc* document = m_page.GetDocument();
  // A picker is built once and kept, so a second call does not replace it; a null box leaves its
  // picker null, which the handlers test for. The picker is given a raw pointer to the legend
  // object, so that object is held in a member beside it.
  if (!m_pathPicker && pathBox) {
    m_serialObject = std::make_unique<CLegend>();
    m_pathPicker = std::make_unique<CJoinPicker>();
    m_pathPicker->Init(owner, m_serialObject.get(), pathBox, CJoinPicker::kSerial, m_nPathJoin, 0);
    m_pathPicker->SetDocument(document);
  }
  if (!m_errorPicker && errorBox) {
    m_analogObject = std::make_unique<CLegend>();
    m_errorPicker = std::make_unique<CJoinPicker>();
    m_errorPicker->Init(owner, m_analogObject.get(), errorBox, CJoinPicker::kAnalog, m_nErrorJoin, 0);
    m_errorPicker->SetDocument(document);
  }
  // The aspect ratio: on the PC panels for buttons only, elsewhere for
  // buttons and images of projects that keep it (with its join).
  m_bKeepAspectShown = FALSE;
  m_bAspectJoinShown = FALSE;
  const CDrawObj* object = m_page.GetObject();
  const int classId = object ? object->GetClassID() : -1;
  if (classId == kClassButton || classId == kClassImage) {
    const int code = m_page.GetPanel().GetPanelCode();
    const bool newer = CQuorvelApp::GetProductVersionNumber() > kAspectFileVersion;
    // A button on code 4 gets the switch alone and an image on code 4 gets nothing. On another
    // panel either class gets switch and join when the version is above kAspectFileVersion,
    // otherwise neither.
    if ((code == kPanelCodePc && classId == kClassButton) || (code != kPanelCodePc && newer)) m_bKeepAspectShown = TRUE;
    if (code != kPanelCodePc && newer) {
      m_bAspectJoinShown = TRUE;
      if (!m_aspectPicker && aspectBox) {
        m_aspectObject = std::make_unique<CLegend>();
        m_aspectPicker = std::make_unique<CJoinPicker>();
        m_aspectPicker->Init(owner, m_aspectObject.get(), aspectBox, CJoinPicker::kDigital, m_nAspectJoin, 0);
        m_aspectPicker->SetDocument(document);
      }
    }
  }
}

void CDynamicGraphics::ShowValues() {
  if (m_pathPicker) m_pathPicker->SetJoin(m_nPathJoin);
  if (m_errorPicker) m_errorPicker->SetJoin(m_nErrorJoin);
  if (m_aspectPicker) m_aspectPicker->SetJoin(m_nAspectJoin);
}

int CDynamicGraphics::GetRefreshRate() const {
  // atoi gives 0 for text that is empty or does not start with a number: "15" gives 15, "abc"
  // gives 0, and "-5" is raised to 0.
  const int seconds = std::atoi(m_strRefreshRate.GetString());
  return seconds < 0 ? 0 : seconds;
}

void CDynamicGraphics::SetRefreshRate(int seconds) { m_strRefreshRate.Format("%d", seconds); }

CJoinPicker* CDynamicGraphics::PickerOf(Box box) const {
  switch (box) {
    case kPathJoin: return m_pathPicker.get();
    case kErrorJoin: return m_errorPicker.get();
    case kAspectJoin: return m_aspectPicker.get();
  }
  return nullptr;
}

int& CDynamicGraphics::JoinOf(Box box) {
  switch (box) {
    case kErrorJoin: return m_nErrorJoin;
    case kAspectJoin: return m_nAspectJoin;
    case kPathJoin: break;
  }
  // kPathJoin and a value outside the enum both end here, as a reference must name some member.
  return m_nPathJoin;
}

void CDynamicGraphics::NotifyChanged() { m_page.GetDialog().ApplyChanges(0); }

void CDynamicGraphics::RefreshGraphicPage() { m_page.UpdateDynamicGraphic(); }

void CDynamicGraphics::OnPathChanged(const CString& text) {
  if (text == m_strDefaultPath) return;
  m_strDefaultPath = text;
  NotifyChanged();
  RefreshGraphicPage();
}

void CDynamicGraphics::OnRefreshRateChanged(const CString& text) {
  if (text == m_strRefreshRate) return;
  m_strRefreshRate = text;
  NotifyChanged();
}

void CDynamicGraphics::OnPathAuto() {
  if (!m_pathPicker) return;
  m_nPathJoin = m_pathPicker->AssignNextFreeJoin();
  NotifyChanged();
  RefreshGraphicPage();
}

void CDynamicGraphics::OnErrorAuto() {
  if (!m_errorPicker) return;
  m_nErrorJoin = m_errorPicker->AssignNextFreeJoin();
  NotifyChanged();
}

void CDynamicGraphics::OnKeepAspect() {
  m_bKeepAspect = m_bKeepAspect ? 0 : 1;
  NotifyChanged();
}

void CDynamicGraphics::OnJoinEditChange(Box box) {
  CJoinPicker* picker = PickerOf(box);
  if (!picker) return;
  const int before = JoinOf(box);
  JoinOf(box) = picker->OnEditChange();
  // Typing that leaves the join number unchanged is not reported; OnJoinPick has no such test and
  // notifies after each pick.
  if (JoinOf(box) == before) return;
  NotifyChanged();
  if (box == kPathJoin) RefreshGraphicPage();
}

void CDynamicGraphics::OnJoinPick(Box box) {
  CJoinPicker* picker = PickerOf(box);
  if (!picker) return;
  JoinOf(box) = picker->PickFromJoinMap();
  NotifyChanged();
  if (box == kPathJoin) RefreshGraphicPage();
}

}  // namespace qv::objdialogs
