/*
 * Holds the logic of the small panels inside the object property dialog, from command text and
 * check boxes to slew rate, sound data, anchors, names and styles. Each keeps its value in
 * members, shows it through ShowValues and reports to the owning frame through ApplyChanges,
 * though not every handler does both. The base class reaches object, panel and state through the
 * frame and copes with having none. Init methods set up the values before the first display.
 */
#include "qvobjdialogs/smalldialogs.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

// ---- Sub-dialog base ------------------------------------------------------------------------

BOOL CSubDialog::IsFrameInitialising() const { return m_frame && m_frame->IsInitialising(); }
BOOL CSubDialog::IsDefaultObject() const { return m_frame && m_frame->IsDefaultObject(); }
CDrawObj* CSubDialog::GetObject() const { return m_frame ? m_frame->GetObject() : nullptr; }
// Returns a reference even without a frame, falling back on the panel that PanelOf gives for no
// object, so callers need no null test.
const qvpanelcaps::PanelRef& CSubDialog::GetPanel() const {
  return m_frame ? m_frame->GetPanel() : qv::model::PanelOf(nullptr);
}

// Without a frame the call does nothing, so a sub-dialog that stands alone just keeps its value.
void CSubDialog::ApplyChanges(int updateViews) {
  if (m_frame) m_frame->ApplyChanges(updateViews);
}

// ---- Template data, editor data ---------------------------------------------------------------

void CDlgCommand::OnKillFocusText(const CString& typed) {
  if (IsFrameInitialising()) return;
  m_text = typed;
  ApplyChanges(0);
}

// ---- Key click, spring return --------------------------------------------------------------------

void CCheckSubDialog::OnClicked() {
  m_flag = m_flag ? 0 : 1;
  ShowValues();
  ApplyChanges(0);
}

// ---- Signed touch -----------------------------------------------------------------------------

void CDlgSignedTouch::OnInitDialog() {
  constexpr int kClassSlider = 17;
  CDrawObj* object = GetObject();
  // For a slider whose join is described by the panel, under this compiler type, the signed
  // setting is not a choice: it is forced on and the box closed. OnClicked relies on m_enabled to
  // leave it that way.
  if (GetPanel().GetCompilerType() == pnl::kCompilerOdn && object && object->m_bPanelDescribedJoin &&
      object->GetClassID() == kClassSlider) {
    m_value = 1;
    m_enabled = FALSE;
  }
  ShowValues();
}

void CDlgSignedTouch::OnClicked() {
  if (!m_enabled) return;
  m_value = m_value ? 0 : 1;
  ShowValues();
}

// ---- Simulation mode -------------------------------------------------------------------------

const std::vector<CString>& CDlgSimulation::GetModeNames() {
  // The position in this list is the number OnSelChange stores as the mode, so 2 stands for
  // "Toggle"; reordering the names would change what stored modes mean.
  static const std::vector<CString> names = {"Interlock", "Momentary", "Toggle"};
  return names;
}

void CDlgSimulation::OnSelChange(int index) {
  m_mode = index;
  ApplyChanges(0);
}

// ---- Slew rate --------------------------------------------------------------------------------

int CDlgSlewRate::GetRate() const {
  // Seconds in tenths, truncated (0.05 gives 0). Three characters hold
  // rates like "9e9", far beyond an int: those stay out of range.
  const double tenths = std::trunc(std::atof(m_text.GetString()) * 10.0);
  // The negated comparison also catches a value that is not a number, for which every comparison
  // is false. The range must be settled before the cast, because converting a double outside the
  // range of int is undefined.
  if (!(tenths < static_cast<double>(INT_MAX))) return INT_MAX;
  if (tenths <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(tenths);
}

void CDlgSlewRate::OnInitDialog() {
  m_text.Format("%.1f", m_seconds);
  ShowValues();
  // Set last, so that change notices raised while the box is first filled are ignored by
  // OnChangeRate and do not replace the prepared text.
  m_ready = TRUE;
}

void CDlgSlewRate::OnChangeRate(const CString& typed) {
  if (!m_ready) return;
  // Brings the typed rate to one decimal: "2.46" is kept as "2.5", and text that is no number as
  // "0.0".
  m_text.Format("%.1f", std::atof(typed.GetString()));
}

// ---- Sound --------------------------------------------------------------------------------------

void CDlgSound::Refresh() {
  // For the default object the texts are left as they are, with no sound figures put into them.
  if (IsDefaultObject()) return;
  m_texts.format = m_formatTag == 1 ? "PCM" : "Non-PCM";
  m_texts.sampleRate.Format("%d Hz", m_sampleRate);
  // The channel count picks the format string and the bit count fills it: one channel with 8 bits
  // reads "8 bit, mono". Any other count reads as stereo.
  m_texts.bitsChannels.Format(m_channels == 1 ? "%d bit, mono" : "%d bit, stereo", m_bitsPerSample);
  m_texts.size.Format("%d bytes", m_dataSize);
  ShowValues();
}

// ---- Anchor -------------------------------------------------------------------------------------

const std::array<CString, 6>& CObjAnchor::GetTexts() {
  static const std::array<CString, 6> texts = {"Left", "Top", "Right", "Bottom", "FixedWidth", "FixedHeight"};
  return texts;
}

void CObjAnchor::Refresh() {
  for (size_t i = 0; i < kBits.size(); ++i)
    if (m_mask & kBits[i]) m_flags[i] = 1;
  ShowValues();
}

void CObjAnchor::OnClicked(int index) {
  if (index < 0 || index >= static_cast<int>(kBits.size())) return;
  m_flags[static_cast<size_t>(index)] = m_flags[static_cast<size_t>(index)] ? 0 : 1;
  // The mask is derived from the flags, so it has to be rebuilt after a flag flips.
  RecalcMask();
  ShowValues();
}

void CObjAnchor::RecalcMask() {
  // Starts from zero because the loop adds. Adding equals setting bits as long as the entries of
  // kBits do not overlap.
  m_mask = 0;
  for (size_t i = 0; i < kBits.size(); ++i)
    if (m_flags[i]) m_mask += kBits[i];
}

std::vector<const char*> CObjAnchor::GetControlNames() const {
  return {std::begin(controls::kAnchorBoxes), std::end(controls::kAnchorBoxes)};
}

// ---- Object name and description -------------------------------------------------------------

BOOL CDlgDescription::OnChangeText(const CString& typed) {
  m_text = typed;
  if (!m_nameMode) return FALSE;
  const int bar = m_text.Find('|');
  if (bar < 0) return FALSE;
  m_text.Delete(bar, 1);
  m_caret = bar;
  return TRUE;
}

// Warns when another object on the page already has the typed name, but does not refuse it: the
// text is stored and applied either way.
void CDlgDescription::OnKillFocusText(const CString& typed) {
  if (IsFrameInitialising()) return;
  if (m_nameMode && m_pageItem) {
    // The edited object already holds the name last applied, so it is not
    // one of the others.
    const CDrawObj* edited = GetObject();
    if (CObList* objects = m_pageItem->GetDrawObjList()) {
      for (POSITION pos = objects->GetHeadPosition(); pos;) {
        const auto* object = dynamic_cast<const CDrawObj*>(objects->GetNext(pos));
        if (!object || object == edited) continue;
        const CString name = object->GetObjectName();
        // Objects without a name are passed over, so clearing several names raises no warning.
        if (!name.IsEmpty() && name == typed) {
          AppMessageBox(kNameUsedText, MB_OK);
          // One warning is enough, however many objects share the name.
          break;
        }
      }
    }
  }
  m_text = typed;
  ApplyChanges(0);
}

// ---- Style and shape ----------------------------------------------------------------------------

void CDlgStyle::ExtrudedRadius() {
  // On the rich panels, style 2 with the radius shape allows a radius of 2 only, so it is set here
  // whenever style, shape or controls are brought up to date. The qualified call names the
  // sub-dialog's panel, as this class has a second base.
  if (IsRichPanelFamily(CSubDialog::GetPanel()) && GetShape() == kRadius && GetStyle() == 2) SetRadius(2);
}

void CDlgStyle::OnInitDialog() {
  OnInitStylePage();
  if (CObjectPropDialog* frame = GetFrame()) frame->RefreshStyleLists();
  EnableStyleList();
  UpdateShape();
}

void CDlgStyle::UpdateControls() {
  ExtrudedRadius();
  CObjStyleBase::UpdateControls();
}

void CDlgStyle::OnStyleSelected(int index) {
  // The new style must be stored first, since the shape list and the radius rule both depend on
  // it. Applying comes last, so the object receives the corrected radius too.
  SetStyle(index);
  if (CObjectPropDialog* frame = GetFrame()) frame->RefreshShapeList();
  ExtrudedRadius();
  UpdateShape();
  ApplyChanges(0);
}

qv::objects::CObjStyleBase::ShapeMenu CDlgStyle::GetShapeMenu() {
  // The grey state depends on the current style and is set before the base builds the menu.
  SetRadiusGreyed(GetStyle() == 2 ? TRUE : FALSE);
  return CObjStyleBase::GetShapeMenu();
}

}  // namespace qv::objdialogs
