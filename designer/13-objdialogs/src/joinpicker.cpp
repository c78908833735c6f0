/*
 * Keeps one join number in step with the combo box that shows it, for an owner window and the
 * object being edited. Init stores the pointers and the kind and must run first, since the other
 * methods read them. After that the join changes by typing (OnEditChange), by a search in the
 * document (AssignNextFreeJoin) or by the modal map (PickFromJoinMap). Typed and mapped values
 * pass IsJoinValid and fall back to the previous join when refused, and both paths end by telling
 * the owner. The free functions build the list of described joins and size the dropped list.
 */
#include "qvobjdialogs/joinpicker.h"

#include <algorithm>
#include <climits>

#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/panelquery.h"
#include "qvdocument/prjdata.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/cursor.h"
#include "qvui/messages.h"
#include "qvui/screen.h"

namespace qv::objdialogs {

namespace {

// The number at the front of a text as the C library reads it (blanks, a
// sign, digits), kept inside the int range.
int LeadingNumber(const CString& text) {
  // "17 Power" gives 17, "-5" gives -5, and a text without leading digits, such as "None" or an
  // empty one, gives 0.
  const char* p = text.GetString();
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > INT_MAX) {
      // Skipping the remaining digits here leaves p on the last one, so the loop ends with the
      // clamped value instead of growing it again.
      value = INT_MAX;
      while (p[1] >= '0' && p[1] <= '9') ++p;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

// The three analog kinds share one map, as do the two page join kinds. A kind not listed gives
// kNoMode.
int MapMode(int kind) {
  switch (kind) {
    case CJoinPicker::kDigital: return JoinMapRequest::kDigital;
    case CJoinPicker::kAnalog:
    case CJoinPicker::kStateAnalog:
    case CJoinPicker::kScrollAnalog: return JoinMapRequest::kAnalog;
    case CJoinPicker::kSerial: return JoinMapRequest::kSerial;
    case CJoinPicker::kPageJoin:
    case CJoinPicker::kPageJoinAlt: return JoinMapRequest::kPageJoin;
    default: return JoinMapRequest::kNoMode;
  }
}

// The wait cursor over the application while the document searches.
class WaitCursorScope {
 public:
  WaitCursorScope() { qv::ui::BeginWaitCursor(nullptr); }
  ~WaitCursorScope() { qv::ui::EndWaitCursor(nullptr); }
  // A copy would end the wait cursor a second time, so copying is ruled out.
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// Walks one of the panel's name lists (first, then next until it answers
// no more) into `out`, each name read into a buffer of 80 characters.
template <class First, class Next>
void AddNames(std::vector<CString>& out, First first, Next next) {
  // The extra byte stays zero, so a name that fills all 80 characters is still terminated.
  char name[81] = {};
  for (BOOL more = first(name, 80); more; more = next(name, 80)) {
    out.emplace_back(name);
    // Clearing the name keeps an entry that the next call leaves unwritten from repeating the
    // previous one.
    name[0] = 0;
  }
}

}  // namespace

// Only ever widens the list. A widest text of 120, a scroll bar of 17 and an edge of 2 want 139: a
// dropped width of 100 becomes 139, one of 200 stays.
void WidenDroppedList(IJoinComboBox& combo, const std::vector<CString>& entries) {
  int widest = 0;
  for (const CString& entry : entries) widest = std::max(widest, combo.GetTextWidth(entry));
  const int wanted = widest + combo.GetScrollBarWidth() + combo.GetEdgeWidth();
  if (wanted > combo.GetDroppedWidth()) combo.SetDroppedWidth(wanted);
}

UINT FocusResetMessage() {
  // Windows returns the same number for the same registered name, so one registration is enough,
  // and the receiver can compare against this function's result.
  static const UINT message = qvui::RegisterWindowMessage("FocusReset");
  return message;
}

// The document is used here for the last time, so it has to outlive the picker.
CJoinPicker::~CJoinPicker() {
  if (m_pDocument) m_pDocument->RefreshJoinManager();
}

// OnEditChange reads both words back: "KEY CLICK" as -1, and "None" as 0 because it holds no
// digits.
CString CJoinPicker::JoinText(int join) {
  if (join == 0) return "None";
  if (join == -1) return "KEY CLICK";
  CString text;
  text.Format("%d", join);
  return text;
}

void CJoinPicker::JoinRange(const qvpanelcaps::PanelRef& panel, int kind, int& lowest, int& highest) {
  switch (kind) {
    case kDigital:
      lowest = panel.GetMinDigitalJoin();
      highest = panel.GetMaxDigitalJoin();
      break;
    case kAnalog:
    case kStateAnalog:
    case kScrollAnalog:
      lowest = panel.GetMinAnalogJoin();
      highest = panel.GetMaxAnalogJoin();
      break;
    // Serial joins and every other kind, page joins included, take the serial limits.
    default:
      lowest = panel.GetMinSerialJoin();
      highest = panel.GetMaxSerialJoin();
      break;
  }
}

CJoinPicker* CJoinPicker::Init(IJoinPickerOwner* parent, CDrawObj* object, IJoinComboBox* combo, int kind, int join,
                               int placeAbove) {
  m_pParent = parent;
  m_pObject = object;
  m_pComboBox = combo;
  m_nKind = kind;
  m_nPlaceAbove = placeAbove;
  // Without an object, or with a document of another type, this is null. Then IsJoinValid accepts
  // any join and AssignNextFreeJoin leaves the join alone.
  m_pDocument = object ? dynamic_cast<CPrjDoc*>(object->GetDocument()) : nullptr;
  // Comes after the combo pointer is stored, because SetJoin fills that combo.
  SetJoin(join);
  return this;
}

void CJoinPicker::SetJoin(int join) {
  m_nJoin = join;
  if (!m_pComboBox) return;
  m_pComboBox->ResetContent();
  m_pComboBox->AddString("None");
  CString text = "None";
  if (join != 0) text.Format("%d", join);
  m_pComboBox->SetEditText(text);
}

// With a document, -1 is refused. Join 0 always passes, and the panel's limits count only for
// compiler type 12.
BOOL CJoinPicker::IsJoinValid() const {
  if (!m_pDocument) return TRUE;
  if (m_nJoin == -1) return FALSE;
  if (m_nJoin != 0 && GetPanel().GetCompilerType() == 12) {
    int lowest = 0, highest = 0;
    JoinRange(GetPanel(), m_nKind, lowest, highest);
    if (m_nJoin < lowest || m_nJoin > highest) return FALSE;
  }
  return TRUE;
}

void CJoinPicker::TellOwner() {
  if (m_pParent)
    m_pParent->SendMessage(FocusResetMessage(), m_pComboBox ? static_cast<WPARAM>(m_pComboBox->GetDlgCtrlID()) : 0,
                           m_pComboBox);
}

int CJoinPicker::OnEditChange() {
  const int old = m_nJoin;
  const CString text = m_pComboBox ? m_pComboBox->GetEditText() : CString();
  m_nJoin = text == "KEY CLICK" ? -1 : LeadingNumber(text);
  // Row 0 is the "no join" entry in both fillings of the list, "None" from SetJoin and "(None)"
  // from DescribedJoins.
  if (m_nJoin == 0 && m_pComboBox) m_pComboBox->SetCurSel(0);
  // A negative number other than the key-click join is no join at all.
  if (m_nJoin < -1 || !IsJoinValid()) {
    // With 12 as the old join, typing "-5" puts 12 back in both the field and the edit text.
    m_nJoin = old;
    if (m_pComboBox) {
      CString number;
      number.Format("%d", old);
      m_pComboBox->SetEditText(number);
    }
  }
  // The owner is told after a refused entry too, as the edit text may have been rewritten.
  TellOwner();
  return m_nJoin;
}

void CJoinPicker::ShowText(const CString& text) {
  if (m_pComboBox) m_pComboBox->SetEditText(text);
}

void CJoinPicker::ShowJoinNumber(int join) {
  m_nJoin = join;
  CString number;
  number.Format("%d", join);
  ShowText(number);
}

int CJoinPicker::AssignNextFreeJoin() {
  if (!m_pDocument) return m_nJoin;
  int join = 0;
  {
    // The inner block ends the wait cursor as soon as the search returns, before the combo is
    // updated.
    WaitCursorScope wait;
    switch (m_nKind) {
      case kDigital: join = m_pDocument->Joins().GetFreeDigitalJoin(m_nJoin); break;
      case kAnalog: join = m_pDocument->Joins().GetFreeAnalogJoin(m_nJoin); break;
      default: join = m_pDocument->Joins().GetFreeSerialJoin(m_nJoin); break;
    }
  }
  // The owner is not told on this path, so a caller that needs it told must use the returned join.
  ShowJoinNumber(join);
  return m_nJoin;
}

void AddKeyboardJoins(const qvpanelcaps::PanelRef& panel, std::vector<CString>& out, int category) {
  // The keyboard walk ends at -1; only the entries it answers 1 for count.
  char name[81] = {};
  for (int answer = panel.GetFirstKeyboardJoin(name, 80, category); answer != -1;
       answer = panel.GetNextKeyboardJoin(name, 80, category)) {
    if (answer == 1) out.emplace_back(name);
    // Entries answered with something other than 1 are skipped without ending the walk, so the
    // buffer is cleared for them as well.
    name[0] = 0;
  }
}

std::vector<CString> DescribedJoins(const qvpanelcaps::PanelRef& panel, int kind, bool withKeyboard) {
  // Goes in first so that it stays on row 0, the row OnEditChange selects for join 0. Kinds other
  // than digital and analog get no further entry.
  std::vector<CString> entries = {"(None)"};
  if (kind == CJoinPicker::kDigital)
    AddNames(
        entries, [&panel](LPTSTR buf, int size) { return panel.GetFirstDigitalJoinDescription(buf, size); },
        [&panel](LPTSTR buf, int size) { return panel.GetNextDigitalJoinDescription(buf, size); });
  else if (kind == CJoinPicker::kAnalog)
    AddNames(
        entries, [&panel](LPTSTR buf, int size) { return panel.GetFirstAnalogJoinDescription(buf, size); },
        [&panel](LPTSTR buf, int size) { return panel.GetNextAnalogJoinDescription(buf, size); });
  if (kind == CJoinPicker::kDigital && withKeyboard) AddKeyboardJoins(panel, entries, 0);
  return entries;
}

void CJoinPicker::FillJoinDescriptions() {
  if (!m_pComboBox) return;
  const std::vector<CString> entries =
      DescribedJoins(GetPanel(), m_nKind, m_pDocument && m_pDocument->GetPrjData()->m_bKeyboard);
  m_pComboBox->ResetContent();
  m_pComboBox->AddStrings(entries);
  WidenDroppedList(*m_pComboBox, entries);
}

int CJoinPicker::PickFromJoinMap() {
  const int before = m_nJoin;
  // A combo without a map skips the dialog, yet the text is still rewritten and the owner still
  // told.
  if (IJoinMapDialog* map = m_pComboBox ? m_pComboBox->GetJoinMap() : nullptr) {
    JoinMapRequest request;
    request.object = m_pObject;
    request.owner = m_pParent;
    request.mode = MapMode(m_nKind);
    const CRect combo = m_pComboBox ? m_pComboBox->GetScreenRect() : CRect();
    if (!m_nPlaceAbove) {
      request.position = CPoint(combo.left, combo.bottom);
    } else {
      request.position = CPoint(combo.right - kMapOffsetX, combo.bottom - 1);
      const std::optional<CRect> work = qv::ui::Screen().MonitorWorkAreaFromRect(combo);
      const CRect area = work ? *work : qv::ui::Screen().GetDesktopRect();
      // A map that would reach below the monitor's work area, or below the desktop when no monitor
      // is found, moves up by kMapRaise.
      if (request.position.y + kMapHeight > area.bottom) request.position.y -= kMapRaise;
    }
    request.document = m_pDocument;
    request.join = m_nJoin;
    JoinRange(GetPanel(), m_nKind, request.minJoin, request.maxJoin);
    request.placeAbove = m_nPlaceAbove;
    const int result = map->DoModal(request);
    // Results below -1 mean no join and become 0. A join that IsJoinValid refuses then gives way
    // to the one held before the map opened.
    m_nJoin = result >= -1 ? result : 0;
    if (!IsJoinValid()) m_nJoin = before;
  }
  if (m_pComboBox) m_pComboBox->SetEditText(JoinText(m_nJoin));
  TellOwner();
  if (m_pComboBox) m_pComboBox->SetFocus();
  return m_nJoin;
}

const qvpanelcaps::PanelRef& CJoinPicker::GetPanel() const { return qv::model::PanelOf(m_pObject); }

}  // namespace qv::objdialogs
