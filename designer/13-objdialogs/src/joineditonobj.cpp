/*
 * Runs the join box that opens over an object and takes either a number or a named reserved join.
 * OnInitDialog prepares the picker, may settle the join at once, and answers whether the box stays
 * open, drops its list or ends. In reserved mode the box shows m_entries and an index picks from
 * them; in number mode the text itself is read. Both ways lead to m_nJoin, and OnCommand switches
 * between them by filling or emptying the entries.
 */
#include "qvobjdialogs/joineditonobj.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr const char* kNoneEntry = "(None)";

// The number a text begins with, as the C library reads it, kept inside
// the int range.
int NumberOf(const CString& text) {
  // Reads "12ab" as 12 and a text with no number at its start as 0.
  const long value = std::strtol(text.GetString(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

CJoinEditOnObj::CJoinEditOnObj(CPrjDoc* document, CDrawObj* object, bool freeText)
    : m_pDocument(document), m_pObject(object), m_bFreeText(freeText) {}

CJoinEditOnObj::~CJoinEditOnObj() = default;

// The anchor is the bottom right corner, so the popup extends up and to the left of it.
CRect CJoinEditOnObj::GetPopupRect() const {
  if (m_bRectPlacement) return m_placement;
  return CRect(m_anchor.x - kAnchorWidth, m_anchor.y - kAnchorHeight, m_anchor.x, m_anchor.y);
}

CRect CJoinEditOnObj::GetComboRect() const {
  const CRect popup = GetPopupRect();
  // Starts one pixel outside the popup at the top and left: a popup of 80 by 20 gives a box of 81
  // by 21.
  return CRect(-1, -1, popup.Width(), popup.Height());
}

CJoinEditOnObj::Opening CJoinEditOnObj::OnInitDialog(IJoinComboBox* combo, IJoinPickerOwner* owner) {
  m_pCombo = combo;
  // A popup at an anchor has no window to hand to the picker.
  if (!m_bRectPlacement) owner = nullptr;
  m_pPicker = std::make_unique<CJoinPicker>();
  m_pPicker->Init(owner, m_pObject, combo, m_nKind, m_nJoin, m_bRectPlacement ? 1 : 0);
  m_pPicker->SetDocument(m_pDocument);
  if (m_bReserved) {
    FillReservedList();
    SelectJoinEntry();
  } else if (m_pCombo) {
    CString number;
    number.Format("%d", m_nJoin);
    m_pCombo->SetEditText(number);
  }
  // For a reserved join the caller is asked to drop the list and the box stays in use. For a
  // number the join map runs here, and its answer is final.
  if (m_nAction == kPickAtOnce) {
    if (m_bReserved) return kDropList;
    m_pPicker->SetJoin(m_nJoin);
    m_nJoin = m_pPicker->PickFromJoinMap();
    return kEndOk;
  }
  if (m_nAction == kNextFreeJoin) {
    m_nJoin = m_pPicker->AssignNextFreeJoin();
    return kEndOk;
  }
  return kStayOpen;
}

void CJoinEditOnObj::FillReservedList() {
  m_entries.clear();
  if (m_nKind == kSerial)
    FillSerialList();
  else
    m_entries = DescribedJoins(GetPanel(), m_nKind, m_pDocument && m_pDocument->GetPrjData()->m_bKeyboard);
  if (!m_pCombo) return;
  m_pCombo->ResetContent();
  m_pCombo->AddStrings(m_entries);
  if (m_bRectPlacement) {
    // The list drops down as wide as the field it covers.
    const int wanted = m_placement.Width();
    // A list that is already wider keeps its width.
    if (m_pCombo->GetDroppedWidth() < wanted) m_pCombo->SetDroppedWidth(wanted);
  } else {
    WidenDroppedList(*m_pCombo, m_entries);
  }
}

// Only appends, so FillReservedList clears the entries beforehand. The entry for no join comes
// first, then the keyboard's joins if the project has a keyboard, then the panel's.
void CJoinEditOnObj::FillSerialList() {
  m_entries.emplace_back(kNoneEntry);
  if (m_pDocument && m_pDocument->GetPrjData()->m_bKeyboard) AddKeyboardJoins(GetPanel(), m_entries, 2);
  char name[81] = {};
  for (BOOL more = GetPanel().GetFirstSerialJoinDescription(name, 80); more;
       more = GetPanel().GetNextSerialJoinDescription(name, 80)) {
    m_entries.emplace_back(name);
    // Emptied so that no earlier name is left in the buffer for the next call.
    name[0] = 0;
  }
}

void CJoinEditOnObj::Select(int index) {
  if (m_pCombo) m_pCombo->SetCurSel(index);
}

void CJoinEditOnObj::SelectJoinEntry() {
  if (m_nKind == kSerial) {
    // A serial join's entry is found by the start of its text.
    int index = 0;
    if (m_nJoin != 0) {
      char text[81] = {};
      if (GetPanel().GetKeyboardJoinDescription(text, 80, m_nJoin, 2) ||
          GetPanel().GetJoinDescription(text, 80, m_nJoin, 2)) {
        const CString wanted(text);
        // The first entry that begins with the description wins, letter case aside. An empty
        // description is ruled out because it would match the start of whichever entry came first.
        // If none matches, entry 0 is selected while m_nJoin keeps its value.
        for (size_t i = 0; i < m_entries.size(); ++i)
          if (!wanted.IsEmpty() && m_entries[i].Left(wanted.GetLength()).CompareNoCase(wanted) == 0) {
            index = static_cast<int>(i);
            break;
          }
      }
    }
    Select(index);
    return;
  }
  if (m_nJoin == 0) {
    Select(0);
    return;
  }
  char text[81] = {};
  // The panel counts the kinds from one lower than m_nKind does.
  if (GetPanel().GetJoinDescription(text, 80, m_nJoin, m_nKind - 1)) {
    const CString wanted(text);
    // Starts at 1, as entry 0 stands for no join. Unlike the serial search, this one needs the
    // whole text to be equal.
    for (size_t i = 1; i < m_entries.size(); ++i)
      if (m_entries[i] == wanted) {
        Select(static_cast<int>(i));
        return;
      }
  }
  // A join the panel does not describe is no reserved join.
  m_nJoin = 0;
  Select(0);
}

void CJoinEditOnObj::OnSelChangeJoin(int index) {
  // An index outside the entries, such as -1 for no selection, leaves the join as it was.
  if (!m_bReserved || index < 0 || static_cast<size_t>(index) >= m_entries.size()) return;
  const CString& text = m_entries[static_cast<size_t>(index)];
  m_chosen = text;
  m_bTyped = false;
  if (text == kNoneEntry) {
    m_nJoin = 0;
    return;
  }
  m_nJoin = GetPanel().GetJoinValue(text.GetString());
  // The keyboard's joins are named in a list of their own.
  if (m_nJoin == 0 && m_pDocument && m_pDocument->GetPrjData()->m_bKeyboard)
    m_nJoin = GetPanel().GetKeyboardJoinValue(text.GetString(), m_nKind == kSerial ? 2 : 0);
}

// Answers the position of the first character that is no digit, or -1 if the text was taken. "12a"
// answers 2 and leaves m_nJoin alone, whereas with free text it is taken as 12. An empty text
// passes and gives 0.
int CJoinEditOnObj::OnEditChangeJoin(const CString& text) {
  if (!m_bFreeText)
    for (int i = 0; i < text.GetLength(); ++i)
      if (text[i] < '0' || text[i] > '9') return i;
  m_nJoin = NumberOf(text);
  m_bTyped = true;
  m_strTyped = text;
  return -1;
}

// In reserved mode the index decides and the text is ignored; in number mode it is the other way
// round.
void CJoinEditOnObj::OnOK(int selectedIndex, const CString& text) {
  if (m_bReserved) {
    OnSelChangeJoin(selectedIndex);
  } else {
    m_nJoin = NumberOf(text);
  }
}

// A command for the mode already in force does nothing. On the way to reserved joins the list is
// filled before its entry is sought, and a digital or analog join without a description becomes 0
// there. On the way back the number is read from the text.
void CJoinEditOnObj::OnCommand(int command, int selectedIndex, const CString& text) {
  if (m_bMenuDisabled) return;
  if (command == kCmdReservedJoin && !m_bReserved) {
    m_bReserved = true;
    OnSelChangeJoin(selectedIndex);
    FillReservedList();
    SelectJoinEntry();
  } else if (command == kCmdNormalJoin && m_bReserved) {
    m_bReserved = false;
    m_nJoin = NumberOf(text);
    // The box takes numbers again: no descriptions are offered.
    m_entries.clear();
    if (m_pCombo) {
      m_pCombo->ResetContent();
      CString number;
      number.Format("%d", m_nJoin);
      m_pCombo->SetEditText(number);
    }
  }
}

// True means the join map has dealt with the press. In reserved mode the answer is false and the
// join stays as it is. The picker is given the current join first, because m_nJoin may have
// changed since it was set up.
bool CJoinEditOnObj::OnDropDownPress() {
  if (m_bReserved || !m_pPicker) return false;
  m_pPicker->SetJoin(m_nJoin);
  m_nJoin = m_pPicker->PickFromJoinMap();
  m_bTyped = false;
  return true;
}

// Without an object the press is not taken and the join does not change.
bool CJoinEditOnObj::OnPressOutside(const CString& text) {
  if (!m_pObject) return false;
  // A reserved join was taken when its entry was chosen (the box shows
  // its description, no number).
  if (!m_bReserved) m_nJoin = NumberOf(text);
  return true;
}

const qvpanelcaps::PanelRef& CJoinEditOnObj::GetPanel() const { return qv::model::PanelOf(m_pObject); }

}  // namespace qv::objdialogs
