/*
 * Edits how a percentage is shown: its range, its decimals, an appended percent sign and signed
 * feedback. LoadPercentPage copies the values from the property catalogue into the page, and
 * StorePercentPage writes them back through the same fields. In between, each handler changes one
 * setting and calls Apply, which passes the change to the dialog and redraws. Range 0 allows no
 * decimals, so the precision controls depend on the range.
 */
#include "qvobjdialogs/percentpage.h"

#include "qvmodel/drawobj.h"
#include "qvmodel/textstates.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"

namespace qv::objdialogs {

namespace prop = qv::propgrid::prop;

std::vector<const char*> CPercentPage::GetControlNames() const {
  return {kRange10, kRange100, kPrecision[0], kPrecision[1], kPrecision[2], kPrecision[3], kAppend, kSigned};
}

// The ampersand marks the shortcut key. Index 2 gives "9.1&2" for range 0 and "99.1&2" for range
// 1; an index outside 0 to 3 gives an empty caption.
CString CPercentPage::PrecisionCaption(int index) const {
  static const char* const kHundred[4] = {"9&9", "99.&1", "99.1&2", "99.12&3"};
  static const char* const kTen[4] = {"&9", "9.&1", "9.1&2", "9.12&3"};
  if (index < 0 || index > 3) return CString();
  return m_range == 0 ? kTen[index] : kHundred[index];
}

const CPercentPage::Control& CPercentPage::GetControl(const char* name) const {
  // One shared default serves names without an entry; being static, it stays valid behind the
  // returned reference.
  static const Control kDefault;
  const auto found = m_controls.find(name);
  return found == m_controls.end() ? kDefault : found->second;
}

void CPercentPage::OnInitDialog() {
  // Any one of these tests is enough to show the signed box.
  const bool shown = IsRichPanelFamily(GetPanel()) || m_dialog.GetPanelCode() == 9 || m_dialog.GetPanelCode() == 10 ||
                     GetPanel().IsPropSupport(pnl::kPropSignedFeedback, 0, -1) == 2;
  m_controls[kSigned].shown = shown;
  ApplyRange();
}

void CPercentPage::ApplyRange() {
  // Everything is enabled first, so controls disabled under range 0 come back when the range is 1.
  for (const char* name : {kRange10, kRange100, kRangeGroup, kPrecisionGroup, kAppend}) Enable(name, true);
  for (const char* name : kPrecision) Enable(name, true);
  if (m_range == 0) {
    for (const char* name : kPrecision) Enable(name, false);
    Enable(kAppend, false);
    m_precision = 0;
  }
  Show();
}

void CPercentPage::DisableAll() {
  for (const char* name : {kRange10, kRange100, kRangeGroup, kPrecisionGroup, kAppend}) Enable(name, false);
  for (const char* name : kPrecision) Enable(name, false);
  Show();
}

void CPercentPage::Apply() {
  m_dialog.ApplyChanges(0);
  Show();
}

void CPercentPage::OnRange(int range) {
  // Clicking the range already chosen ends here, so the dialog gets no needless ApplyChanges.
  if (range == m_range || (range != 0 && range != 1)) return;
  m_range = range;
  const bool hundred = range == 1;
  for (const char* name : kPrecision) Enable(name, hundred);
  Enable(kAppend, hundred);
  // Going from range 1 with precision 2 to range 0 leaves precision 0 and no percent sign, so no
  // disabled control keeps a live value.
  if (!hundred) {
    m_precision = 0;
    m_append = 0;
  }
  Apply();
}

void CPercentPage::OnPrecision(int precision) {
  // Only 0 to 3 are valid, one for each precision button.
  if (precision == m_precision || precision < 0 || precision > 3) return;
  m_precision = precision;
  Apply();
}

void CPercentPage::OnAppendPercent() {
  m_append = m_append ? 0 : 1;
  Apply();
}

void CPercentPage::OnSignedFeedback() {
  m_signed = m_signed ? 0 : 1;
  Apply();
}

// Class ids other than 16 get a null pointer, which the caller has to expect.
std::unique_ptr<CPercentPage> NewPercentPage(CObjectPropDialog& dialog, int classId) {
  return classId == 16 ? std::make_unique<CPercentPage>(dialog) : nullptr;
}

// The page's values are the property catalogue's fields of the edited
// state, read and written through its accessors.
void LoadPercentPage(CPercentPage& page, CDrawObj& object) {
  CDrawObjPropState* state = EditedState(object);
  const auto field = [&](int id) {
    // Starts at 0, so a read that sets nothing yields 0 and not an undefined value.
    int value = 0;
    qv::propgrid::ReadField(qv::propgrid::kDialogRoad, id, object, state, value);
    return value;
  };
  // The range field stands for the whole group: without it, or without an edited state, the page
  // keeps the values it has.
  if (!state || !qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldPercentRange, object, state)) return;
  page.SetRange(field(prop::FieldPercentRange));
  page.SetPrecision(field(prop::FieldPercentDecimals));
  page.SetAppendPercent(field(prop::FieldPercentSymbol));
  page.SetSignedFeedback(field(prop::FieldSignedFeedback));
}

void StorePercentPage(const CPercentPage& page, CDrawObj& object) {
  CDrawObjPropState* state = EditedState(object);
  // The same test as in loading, so an object without the range field gets none of the four values
  // written.
  if (!state || !qv::propgrid::FindField(qv::propgrid::kDialogRoad, prop::FieldPercentRange, object, state)) return;
  const auto store = [&](int id, int value) {
    qv::propgrid::WriteField(qv::propgrid::kDialogRoad, id, object, state, value);
  };
  store(prop::FieldPercentRange, page.GetRange());
  store(prop::FieldPercentDecimals, page.GetPrecision());
  store(prop::FieldPercentSymbol, page.GetAppendPercent());
  store(prop::FieldSignedFeedback, page.GetSignedFeedback());
}

const qvpanelcaps::PanelRef& CPercentPage::GetPanel() const { return m_dialog.GetPanel(); }

}  // namespace qv::objdialogs
