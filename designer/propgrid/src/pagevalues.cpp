// Reading a page's settings into the rows of its tree and applying edited
// page rows. A setting n has the row 20000 + n on a page, 30000 + n on a
// subpage, 40000 + n on a system bar and 50000 + n on a popup window; the
// background colour is n = 148 (system bar 149) with its flag row 168
// (169).
#include "qvapp/appmsgbox.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/gridmanager.h"
#include "qvviews/actionhistory.h"

namespace qv::propgrid {
void SetChoice(CProperty* row, int index);
}
using qv::propgrid::SetChoice;

namespace {

// The position in this table is the choice index of the grid rows, used for both reading and
// applying: index 2 is a spacing of 12. Reordering it would change what a selection means.
constexpr int kGridSpacings[5] = {4, 8, 12, 24, 32};

// The setting a row stands for: its id less the base of its page kind,
// with the system bar's background rows brought onto the others'.
int SettingOf(int id, int base, bool systemBar) {
  // Row 40149 on a system bar gives 149 and then 148, the same setting as row 20148 on a page;
  // 40169 becomes 168 likewise.
  int n = id - base;
  if (systemBar && (n == 149 || n == 169)) n -= 1;
  return n;
}

// Set while an undo or redo puts a value back: that is no new edit.
bool g_inPageUndo = false;

// One undoable change of a page row, kept as two owned copies of the row: one with the page's
// earlier value, one with the value stored. The manager and the page are not owned and must
// outlive the action.
class CPageValueAction : public CAction {
 public:
  CPageValueAction(CPropertyGridManager* manager, CPrjItem* page, std::unique_ptr<CProperty> before,
                   std::unique_ptr<CProperty> after)
      : m_pManager(manager), m_pPage(page), m_before(std::move(before)), m_after(std::move(after)) {}
  void Undo() override { Put(*m_before); }
  void Redo() override { Put(*m_after); }

 private:
  // The value goes back through the same path as a user's edit, and the flag keeps that path from
  // recording another step. The visible rows are refreshed only when this page is the one on show.
  void Put(CProperty& row) {
    g_inPageUndo = true;
    m_pManager->ApplyPagePropertyValue(&row, m_pPage->GetDocument());
    g_inPageUndo = false;
    if (m_pManager->GetCurrentPage() == m_pPage) m_pManager->RefreshTreeValues(m_pPage, 0);
  }
  CPropertyGridManager* m_pManager;
  CPrjItem* m_pPage;
  std::unique_ptr<CProperty> m_before, m_after;
};

}  // namespace

// The order of the tests matters for a page that answers to more than one: system bar comes before
// popup window, and popup window before subpage.
int CPropertyGridManager::PageBase(const CPrjItem* page) const {
  if (page->IsSystemBar()) return 40000;
  if (page->IsPopupWindow()) return 50000;
  if (page->IsSubpage()) return 30000;
  return 20000;
}

// Mode 0 reads the page into the rows and mode 1 applies the rows to the page; with another mode
// the value rows are left alone. A read-only group is skipped together with the rows below it.
void CPropertyGridManager::RefreshPageValueRows(CProperty* node, CPrjItem* page, int mode) {
  if (!node || !page || !page->GetDocument()) return;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    if (!row || row->IsReadOnly()) continue;
    if (row->GetKind() == 0) {
      // This group asks for a reload in either mode, before its own rows are handled.
      if (GetBasePropertyId(row) == 20321) {
        m_bReloadNeeded = 1;
        GetPagePropertyText(row, page->GetDocument());
      }
      RefreshPageValueRows(row, page, mode);
      continue;
    }
    if (mode == 0)
      GetPagePropertyText(row, page->GetDocument());
    else if (mode == 1)
      ApplyPagePropertyValue(row, page->GetDocument());
  }
}

// Fills one row from the page's data and switches the rows that depend on it. A setting without a
// case here leaves the row's value as it was. ApplyPagePropertyValue also calls this with a copy
// of a row to learn the old value.
void CPropertyGridManager::GetPagePropertyText(CProperty* row, CPrjDoc* document) {
  if (!row) return;
  CPrjItem* page = row->GetPageItem();
  if (!page || !m_pGrid) return;
  if (!document) document = page->GetDocument();
  m_nCurrentState = row->GetStateNumber();
  CPageData* data = page->GetPageData();
  if (!data) return;
  const int base = PageBase(page);
  const bool systemBar = page->IsSystemBar() != 0;
  const int n = SettingOf(row->GetPropertyId(), base, systemBar);
  const int item = row->GetItemNumber();
  // The system bar's colour row has its own number, so it cannot be formed as base plus 148.
  const int colourRow = systemBar ? 40149 : base + 148;
  const int panelCode = pnlGetPanelCode();
  const CString panelType = document ? document->GetPanelType() : CString();
  switch (n) {
    case 1: {
      const int join = data->GetJoin().GetNumber();
      row->SetValue(FormatNumber(join));
      if (document && document->IsProtectedJoin(0, join))
        SetRowVisible(page->IsSubpage() ? 30001 : 20001, item, 0, 1);
      break;
    }
    case 2:
      row->SetValue(data->m_strTitle);
      break;
    case 101:
    case 102:
    case 121:
    case 122: {
      // Width has the rows 101 and 102, height 121 and 122, and both rows of a pair show the same
      // number. Which of the two is switched depends on the page: for a height, a navigation
      // panel's page that is no window layout switches 20122 on, otherwise 20121 is switched with
      // 0.
      const bool width = n == 101 || n == 102;
      row->SetValue(FormatNumber(width ? data->m_nWidth : data->m_nHeight));
      const int first = width ? 101 : 121;
      if (systemBar) {
        SetRowVisible(40000 + first, item, 0, 1);
      } else if (page->IsPopupWindow()) {
        SetRowVisible(50000 + first, item, 0, 1);
      } else if (pnlGetNavigation(panelType.GetString()) && !page->IsWindowLayout()) {
        SetRowVisible(20000 + first + 1, item, 1, 1);
      } else {
        SetRowVisible(20000 + first, item, 0, 1);
      }
      break;
    }
    case 405:
    case 407:
      // On other kinds of page these rows keep their text, since the size is shown by the rows 101
      // to 122.
      if (systemBar || page->IsPopupWindow()) row->SetValue(FormatNumber(n == 405 ? data->m_nWidth : data->m_nHeight));
      break;
    case 141:
    case 142: {
      const int spacing = n == 141 ? data->m_nGridX : data->m_nGridY;
      int index = -1;
      for (int i = 0; i < 5; ++i)
        if (kGridSpacings[i] == spacing) index = i;
      if (index >= 0) {
        // A spacing of 24 selects index 3. For setting 142 a spacing outside the table, such as
        // 10, is shown as a plain number with nothing selected, and ApplyPageRule refuses a
        // negative index, so applying that row leaves the spacing alone.
        SetChoice(row, index);
      } else if (n == 142) {
        row->SetSelectedIndex(-1);
        row->SetValue(FormatNumber(spacing));
      }
      if (panelCode == 11) SetRowVisible(page->IsSubpage() ? 30000 + n : 20000 + n, item, 0, 1);
      break;
    }
    case 148:
      if (page->IsWindowLayout()) SetRowVisible(20148, item, 0, 1);
      FormatColorRow(row, data->m_crBack, data->m_wBack, 0);
      break;
    case 168: {
      if (page->IsWindowLayout()) SetRowVisible(20168, item, 0, 1);
      row->SetColorFlag(data->m_wBack);
      // A stored flag of 2 is the second choice and other values are the first. The colour row is
      // then switched by the code of that choice, on for a code below 1.
      const int number = data->m_wBack == 2 ? 1 : 0;
      row->SetSelectedIndex(number);
      SetRowVisible(colourRow, item, row->GetChoiceCode(number) < 1, 1);
      break;
    }
    default:
      break;
  }
}

// Applies an edited row in three steps: save the old value, let ApplyPageRule store the new one,
// then record both for undo. Each stored row makes its own undo step, so a mode 1 pass of
// RefreshPageValueRows can add several.
void CPropertyGridManager::ApplyPagePropertyValue(CProperty* row, CPrjDoc* document) {
  if (!row) return;
  CPrjItem* page = row->GetPageItem();
  if (!page || !m_pGrid) return;
  if (!document) document = page->GetDocument();
  m_nCurrentState = row->GetStateNumber();
  const int base = PageBase(page);
  const int n = SettingOf(row->GetPropertyId(), base, page->IsSystemBar() != 0);
  // What the page had, read into a copy of the row, for the undo step.
  auto before = std::make_unique<CProperty>();
  // The row already holds the edit, so the copy is refilled from the page. This must happen before
  // the rule runs, because the rule overwrites the page's value.
  before->CopyFrom(*row);
  GetPagePropertyText(before.get(), document);
  // Reading into the copy set the current state from that copy, so it is taken from the real row
  // again.
  m_nCurrentState = row->GetStateNumber();
  // A refused edit or a setting without a rule leaves no undo step and does not mark the page as
  // modified; the same goes for a value put back by undo or redo.
  if (ApplyPageRule(page, row, n) != Outcome::Stored || g_inPageUndo) return;
  auto after = std::make_unique<CProperty>();
  // Copied after the rule has run, because a rule may rewrite the row, as the colour rule does.
  after->CopyFrom(*row);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CPageValueAction>(this, page, std::move(before), std::move(after)));
  page->AddUndoAction(std::move(step));
  page->SetModified(TRUE);
}

// Checks one setting and writes it into the page's data. Stored means the data was written,
// Refused that the input was rejected and the data kept, NoRule that nothing here handles the
// setting. Undo is left to the caller.
CPropertyGridManager::Outcome CPropertyGridManager::ApplyPageRule(CPrjItem* page, CProperty* row, int n) {
  CPageData* data = page->GetPageData();
  CPrjDoc* document = page->GetDocument();
  if (!data) return Outcome::NoRule;
  const int item = row->GetItemNumber();
  const int base = PageBase(page);
  const int number = ParseNumber(row->GetValue());
  const int index = row->GetSelectedIndex();
  const bool systemBar = page->IsSystemBar() != 0;
  const CString panelType = document ? document->GetPanelType() : CString();
  const DWORD maxSize = pnlGetMaxPageSizeForPanel(panelType.GetString());
  // The largest size is packed into one number, width in the low half and height in the high half:
  // 0x03000400 is 1024 wide and 768 high.
  const int panelWidth = static_cast<int>(maxSize & 0xFFFF), panelHeight = static_cast<int>(maxSize >> 16);
  const int panelCode = pnlGetPanelCode();
  switch (n) {
    case 1:
      if (document && document->IsProtectedJoin(0, number)) {
        CString text;
        text.Format("Join %d is protected join", number);
        ShowMessage(text, MB_OK | MB_ICONWARNING);
        // The grid's row and the row passed in are both reset, since the latter can be a copy held
        // by an undo action.
        SetRowText(page->IsSubpage() ? 30001 : 20001, item, 1, FormatNumber(data->GetJoin().GetNumber()));
        row->SetValue(FormatNumber(data->GetJoin().GetNumber()));
        return Outcome::Refused;
      }
      data->GetJoin().SetNumber(number);
      return Outcome::Stored;
    case 2:
      data->m_strTitle = row->GetValue();
      // Row 3 edits the same title, so its text is brought in line.
      SetRowText(base + 3, item, 1, row->GetValue());
      return Outcome::Stored;
    case 3:
      data->m_strTitle = row->GetValue();
      return Outcome::Stored;
    case 101:
    case 102:
    case 121:
    case 122:
    case 405:
    case 407: {
      const bool width = n == 101 || n == 102 || n == 405;
      const int stored = width ? data->m_nWidth : data->m_nHeight;
      const int limit = width ? panelWidth : panelHeight;
      const char* what = width ? "width" : "height";
      const bool window = systemBar || page->IsPopupWindow();
      // The text doubles as the verdict: while it stays empty the size is accepted. A panel limit
      // of 0 means no upper bound; with a limit of 1024, 1100 is refused and 1024 is taken.
      CString message;
      if (number < 1) {
        message.Format(window ? "Incorrect %s value has been entered."
                              : "Incorrect %s value has been entered.\nminimum %s value has been set for you",
                       what, what);
      } else if (limit > 0 && number > limit) {
        if (page->IsSubpage() && !window)
          message.Format("Sub page %s can not be bigger than panel %s.\nSub page %s has been set to page %s for you.",
                         what, what, what, what);
        else
          message.Format("The page %s %i can not be bigger than panel %s(%i).", what, number, what, limit);
      }
      if (!message.IsEmpty()) {
        ShowMessage(message, MB_OK);
        row->SetValue(FormatNumber(stored));
        RefreshPropertyRow(row);
        return Outcome::Refused;
      }
      // The size is set as a pair, so the side not edited is passed on as stored.
      if (width)
        page->SetPageSize(number, data->m_nHeight);
      else
        page->SetPageSize(data->m_nWidth, number);
      return Outcome::Stored;
    }
    case 141:
    case 142: {
      if (index < 0) return Outcome::Refused;
      // Indexes 0 to 4 pick from the table, so 1 gives 8; a larger index is taken as the spacing
      // itself, so 16 gives 16.
      const int spacing = index < 5 ? kGridSpacings[index] : index;
      (n == 141 ? data->m_nGridX : data->m_nGridY) = spacing;
      if (panelCode == 11) SetRowVisible(page->IsSubpage() ? 30000 + n : 20000 + n, item, 0, 1);
      return Outcome::Stored;
    }
    case 148:
      // Only the low 24 bits are kept, so 0x01203040 is stored as 0x203040.
      data->m_crBack = row->GetColor() & 0xFFFFFF;
      FormatColorRow(row, data->m_crBack, data->m_wBack, 0);
      SetRowValue(systemBar ? 40169 : base + 168, item, 5, 0, 0);
      return Outcome::Stored;
    case 168: {
      if (index < 0) return Outcome::Refused;
      const int code = row->GetChoiceCode(index);
      // The counterpart of the reading side: a code other than 0 is stored as 2, which is shown as
      // index 1 again, and code 0 is stored as 0.
      data->m_wBack = code != 0 ? 2 : 0;
      const int colourRow = systemBar ? 40149 : base + 148;
      SetRowValue(colourRow, item, 0, code, 0);
      SetRowVisible(colourRow, item, code <= 0, 1);
      return Outcome::Stored;
    }
    default:
      return Outcome::NoRule;
  }
}
