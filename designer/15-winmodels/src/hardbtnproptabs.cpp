/*
 * Runs the property grids for a page's hard-key objects: a shared frame class, a text tab and a
 * percent tab. Load gathers the eligible objects from last to first, fills the rows and remembers
 * object names, by which later handlers find the objects again through the manager. Clicks and
 * finished edits change grid cells and are reported through NoteChange. Commit gathers the objects
 * again and writes differing cells back with undo records. It pairs rows with objects by position,
 * so Load and Commit must list them by the same rules and in the same order.
 */
#include "qvdocument/toolsession.h"
#include "qvwinmodels/hardbtnproptabs.h"

#include <algorithm>
#include <cstring>

#include "qvapp/configtoollink.h"
#include "qvdocument/actions.h"
#include "qvdocument/docevents.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/hardbuttonmgr.h"

namespace qv::windows::hardkeys {

// Types without a case fall back to the keys tab, so a newly added type appears there until it is
// given its own case.
int TabKindForObjectType(int typeId) {
  switch (typeId) {
    case 2: return kTabBorder;
    case kTypeText:
    case kTypeLegend: return kTabText;
    case kTypePercent: return kTabPercent;
    case 18: return kTabGauge;
    case kTypeImage: return kTabImage;
    case 20: return kTabButton;
    case kTypeAnimation:
    case kTypeScrollList: return kTabList;
    default: return kTabKeys;
  }
}

const char* TabCaption(int kind) {
  switch (kind) {
    case kTabList: return "List";
    case kTabText: return "Text";
    case kTabImage: return "Image";
    case kTabPercent: return "Percent";
    default: return "";
  }
}

// The answer has three values, and 0 means found: -1 for an empty list, 0 when the name is listed,
// 1 when the list has entries but not this one. With "WordWrap; Alignment", asking for "Alignment"
// gives 0 and asking for "Footer" gives 1. Callers rely on telling -1 from 1.
int TestObjectOption(const CString& options, const char* name) {
  std::string list;
  for (int i = 0; i < options.GetLength(); ++i)
    if (options[i] != ' ') list += options[i];
  if (list.empty()) return -1;
  size_t start = 0;
  while (start <= list.size()) {
    // find gives npos after the last separator, and min turns that into the list's end. For "A;B"
    // the entries are 0 to 1 and 2 to 3; start then becomes 4, past the size of 3, and the loop
    // ends.
    const size_t end = std::min(list.find(';', start), list.size());
    // The whole entry must equal the name, including case; a shared beginning is not enough.
    if (list.compare(start, end - start, name) == 0) return 0;
    start = end + 1;
  }
  return 1;
}

namespace {
constexpr const char* kAlignments[] = {"Left", "Center", "Right"};
constexpr const char* kRanges[] = {"0-10", "0-100"};
constexpr const char* kPrecisions[] = {"9", "9.1", "9.12", "9.123"};
constexpr COLORREF kLockedCell = 0xE6E6E6;

template <size_t N>
int ChoiceIndex(const char* const (&choices)[N], const CString& text) {
  // The index doubles as the stored value or its offset, so reordering one of the choice tables
  // would change what gets written to objects.
  for (size_t i = 0; i < N; ++i)
    if (text == choices[i]) return static_cast<int>(i);
  return -1;
}
template <size_t N>
std::vector<CString> Choices(const char* const (&choices)[N]) {
  return std::vector<CString>(std::begin(choices), std::end(choices));
}
}  // namespace

bool IsCheckToken(const CString& text) { return text == kTokenChecked || text == kTokenUnchecked; }

// Stored alignments run from 3 to 5, so 4 becomes index 1, "Center". Any other value is shown as
// "Left".
const char* AlignmentText(int value) { return value >= 3 && value <= 5 ? kAlignments[value - 3] : kAlignments[0]; }

// Reverses AlignmentText: "Right" is index 2 and gives 5. Text outside the choices gives 0.
int AlignmentValue(const CString& text) {
  const int i = ChoiceIndex(kAlignments, text);
  return i < 0 ? 0 : i + 3;
}

// ---- The frame ----------------------------------------------------------------------------

CHardBtnPropTab::CHardBtnPropTab(CHardButtonMgrModel* manager, CPrjDoc* document, const CString& pageName)
    : m_pManager(manager), m_pDoc(document), m_strPageName(pageName) {
  m_grid.SetOwner(this);
  m_grid.SetTabPageGrid(true);
}

CHardBtnPropTab::~CHardBtnPropTab() = default;

// Without a manager no column counts as hidden, locked or skipped on paste.
bool CHardBtnPropTab::IsColumnHidden(int column) const { return m_pManager && m_pManager->IsColumnHidden(column); }
bool CHardBtnPropTab::IsColumnLocked(int column) const { return m_pManager && m_pManager->IsColumnLocked(column); }
bool CHardBtnPropTab::IsColumnSkippedOnPaste(int column) const {
  return m_pManager && m_pManager->IsColumnSkippedOnPaste(column);
}
int CHardBtnPropTab::OnGridBeginEdit(int row, int column) {
  // Row 0 is the header, so data rows run from 1 to m_nRows. Returning -1 refuses the edit before
  // the tool hears of it.
  if (row < 1 || row > m_nRows || !m_grid.IsCellEditableAt(row, column)) return -1;
  ReportEditStart(row);
  return 0;
}
void CHardBtnPropTab::RecordCopySource(GridCopyContext& context) {
  if (m_pManager) m_pManager->RecordCopySource(context);
}
bool CHardBtnPropTab::CanPasteHere() { return !m_pManager || m_pManager->CanPasteHere(); }

// The page is looked up by name on each call instead of being kept as a pointer. Project level, a
// subpage and a missing document all give null, which callers treat as nothing to list or write.
CPrjItem* CHardBtnPropTab::ListedPage() const {
  if (!m_pDoc || m_strPageName.IsEmpty() || m_strPageName == kProjectLevel) return nullptr;
  CPrjItem* page = m_pDoc->FindPageByName(m_strPageName);
  return page && !page->IsSubpage() ? page : nullptr;
}

std::vector<CDrawObj*> CHardBtnPropTab::ObjectsLastToFirst() const {
  std::vector<CDrawObj*> objects;
  CPrjItem* page = ListedPage();
  if (!page) return objects;
  // The walk runs backwards through the page's list, and this order sets the row order. Load and
  // Commit both depend on it.
  CObjectIterator walk(page->GetObjectList());
  for (CDrawObj* object = walk.Last(); object; object = walk.Prev())
    if (m_pDoc->IsObjectTypeSupported(object->GetClassID())) objects.push_back(object);
  return objects;
}

// rows includes the header, so callers pass m_nRows + 1. Text, colour and state are set afresh in
// each cell, which clears what an earlier load left there; cell kinds, options and checks are up
// to the caller.
void CHardBtnPropTab::BuildGrid(int rows, const std::vector<const char*>& headers) {
  const int columns = static_cast<int>(headers.size());
  m_grid.SetRows(rows);
  m_grid.SetColumns(columns);
  m_grid.SetFixedRows(1);
  m_grid.SetFixedColumns(1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      m_grid.SetCellText(r, c, r == 0 ? CString(headers[static_cast<size_t>(c)]) : CString());
      m_grid.SetCellBackColor(r, c, 0xFFFFFF);
      // Row 0 wins over column 0, so the corner cell is marked as a fixed row and not as a fixed
      // column.
      m_grid.SetCellState(r, c, r == 0 || c == 0 ? kStateFixed | (r == 0 ? kStateFixedRow : kStateFixedColumn) : 0);
    }
  m_grid.SetEditable(true);
}

// Reports a change that has already been made in the grid. The page and project are marked even
// when no tool is attached. The item named to the tool is that of m_nToolRow, so ReportEditStart
// must have run for the edited row first.
void CHardBtnPropTab::NoteChange() {
  m_bModified = true;
  if (CPrjItem* page = ListedPage()) page->SetModified(TRUE);
  if (m_pDoc) m_pDoc->SetProjectModified(TRUE, TRUE);
  CConfigToolLink* tool = m_pManager ? m_pManager->ToolLink() : nullptr;
  if (!tool) return;
  m_pManager->SetToolChangesMade(true);
  if (const CObject* item = ToolItem(m_nToolRow)) tool->NotifyPropertiesChanged(item, 1, 0);
  tool->NotifyProjectModified();
}

void CHardBtnPropTab::ReportEditStart(int row) {
  // Kept before the tool check, so the row is known to NoteChange whichever way this returns.
  m_nToolRow = row;
  CConfigToolLink* tool = m_pManager ? m_pManager->ToolLink() : nullptr;
  if (!tool) return;
  // The second argument is 0 here, at the start of an edit, and 1 in NoteChange, once the change
  // is made.
  if (const CObject* item = ToolItem(row)) tool->NotifyPropertiesChanged(item, 0, 0);
}

void CHardBtnPropTab::ReportRowSelected(int row) const {
  if (CConfigToolLink* tool = m_pManager ? m_pManager->ToolLink() : nullptr)
    tool->NotifyObjectSelected(ToolItem(row), FALSE, 0);
}

namespace {

// The tool drives the program and the page's document can answer.
bool MarksJoins(const CHardButtonMgrModel* manager, const CPrjDoc* document) {
  return manager && manager->ToolLink() && document;
}

}  // namespace

void CHardBtnPropTab::NoteCheckChange() {
  // With the tool attached, the tab goes to the manager's commit before NoteChange sends its
  // notifications. Without it, the new check stays in the grid until a later Commit.
  if (m_pManager && m_pManager->ToolLink()) m_pManager->CommitTab(*this);
  NoteChange();
}

bool CHardBtnPropTab::ToggleCheckReported(int row, int column) {
  if (!m_grid.IsCheckCell(row, column)) return false;
  // The start is reported before the toggle, so the tool gets its start notice ahead of the change
  // and NoteChange finds the right row.
  ReportEditStart(row);
  return m_grid.ToggleCheck(row, column);
}

// Writes the object after recording it for the undo step, and tells the
// page's views.
template <typename Write>
static void WriteTabObject(CPrjDoc* document, CPrjItem* page, CDrawObj* object, bool changes,
                           std::vector<std::unique_ptr<CActionBase>>& undo, Write write) {
  // A row that matches its object leaves no undo record, does not mark the page modified and sends
  // no notification.
  if (!changes) return;
  undo.push_back(std::make_unique<CActionObj>(object, ACTION_EDIT_PROPERTIES));
  write();
  page->SetModified(TRUE);
  document->GetBroadcaster().Notify(qv::document::CDocumentEvent::kObjectChanged, page, object, ViewUpdate::kObject);
}

// ---- Text ---------------------------------------------------------------------------------

std::vector<CHardBtnPropTextTab::Listed> CHardBtnPropTextTab::ListedObjects() const {
  std::vector<Listed> listed;
  for (CDrawObj* object : ObjectsLastToFirst()) {
    const int type = object->GetClassID();
    if (type != kTypeText && type != kTypeLegend) continue;
    // Legends need a support answer of exactly 2 for text entry; plain text objects are not asked.
    if (type == kTypeLegend && pnlIsLimitedObjPropSupport(pnl::kPropTextEntry, 0, kTypeLegend, "") != 2) continue;
    // Objects without a name are left out because rows find their object again by name.
    if (object->GetModeValue() == 1 || object->GetObjectName().IsEmpty()) continue;
    const CString options = object->GetHardKeyOptions();
    // An empty option list answers -1 for both questions, so an object without options is not
    // listed.
    const bool inactive = TestObjectOption(options, "InactiveStateText") == 0;
    const bool active = TestObjectOption(options, "ActiveStateText") == 0;
    if (!inactive && !active) continue;
    // A text object offers its inactive state only.
    listed.push_back({object, inactive && object->GetInactivePropState(-1) != nullptr,
                      type == kTypeLegend && active && object->GetActivePropState(-1) != nullptr});
  }
  return listed;
}

void CHardBtnPropTextTab::Load() {
  m_records.clear();
  const std::vector<Listed> listed = ListedObjects();
  struct Shown {
    CDrawObj* object;
    CDrawObjPropState* state;
    Row record;
    CString name;
  };
  std::vector<Shown> shown;
  for (const Listed& entry : listed) {
    const CString name = entry.object->GetObjectName();
    // A legend "Title" with both states takes two rows, "Title  (Inactive)" and then "Title
    // (Active)". The suffix is for display; the record keeps the plain name that the manager's
    // lookup needs.
    const bool both = entry.inactive && entry.active;
    if (entry.inactive)
      shown.push_back({entry.object,
                       entry.object->GetInactivePropState(-1),
                       {name, entry.object->GetClassID(), true},
                       both ? name + "  (Inactive)" : name});
    if (entry.active)
      shown.push_back({entry.object,
                       entry.object->GetActivePropState(-1),
                       {name, entry.object->GetClassID(), false},
                       both ? name + "  (Active)" : name});
  }
  // The tab keeps forty rows; objects past them are left as they are.
  if (shown.size() > static_cast<size_t>(kMaxRows)) shown.resize(kMaxRows);
  m_nRows = static_cast<int>(shown.size());
  BuildGrid(m_nRows + 1, {"Name", "Text", "Indirect Text", "Word Wrap", "Alignment"});
  m_grid.SetLongTextColumn(kText);
  const std::vector<CString> alignments = Choices(kAlignments);
  for (int r = 1; r <= m_nRows; ++r) {
    const Shown& row = shown[static_cast<size_t>(r - 1)];
    // RowObject reads this record, so it must be stored before UpdateRowLocks runs for the row.
    // The name cell must be filled by then too, since the lock rules read it.
    m_records.push_back(row.record);
    m_grid.ChangeCellKind(r, kIndirect, CellKind::kCheck);
    m_grid.ChangeCellKind(r, kWordWrap, CellKind::kCheck);
    m_grid.ChangeCellKind(r, kAlign, CellKind::kCombo);
    m_grid.SetCellOptions(r, kAlign, alignments);
    m_grid.SetCellText(r, kName, row.name);
    m_grid.SetCellText(r, kText, row.state->GetText());
    m_grid.SetCellCheck(r, kIndirect, row.state->GetIndirectTextFlag() ? TRUE : FALSE);
    m_grid.SetCellCheck(r, kWordWrap, row.state->GetWordWrap() ? TRUE : FALSE);
    m_grid.SetCellText(r, kAlign, AlignmentText(row.state->TextDisplay().m_nTextJustify));
    UpdateRowLocks(r);
  }
}

CObject* CHardBtnPropTextTab::ToolItem(int row) const { return RowObject(row); }

void CHardBtnPropTextTab::RefreshJoinActionMarks() {
  if (!MarksJoins(m_pManager, m_pDoc)) return;
  for (int r = 1; r <= m_nRows; ++r) {
    CDrawObj* object = RowObject(r);
    if (!object) continue;
    // The digital join is checked first. If it has no action the row is marked with image 0 and
    // the indirect text join is not looked at; otherwise the image is cleared to -1 and the
    // indirect join may still mark the row. A row with neither join keeps the image it had.
    if (object->HasDigitalJoinCheck() && object->GetMainJoin() > 0) {
      const bool missing = !m_pDoc->ToolSession().JoinHasAction(1, object->GetMainJoin());
      m_grid.SetCellImage(r, kName, missing ? 0 : -1);
      if (missing) continue;
    }
    const CDrawObjPropState* state = RowState(r);
    if (state && state->GetIndirectTextFlag() && state->GetIndirectTextJoin() > 0)
      m_grid.SetCellImage(r, kName, m_pDoc->ToolSession().JoinHasAction(4, state->GetIndirectTextJoin()) ? -1 : 0);
  }
}

CDrawObj* CHardBtnPropTextTab::RowObject(int row) const {
  // The range test protects the index below, as m_records holds one entry for each data row. Null
  // also covers a missing manager, so callers must test the result.
  if (row < 1 || row > m_nRows || !m_pManager) return nullptr;
  const Row& record = m_records[static_cast<size_t>(row - 1)];
  return m_pManager->FindKeyObject(m_strPageName, record.name, record.type);
}

CDrawObjPropState* CHardBtnPropTextTab::RowState(int row) const {
  CDrawObj* object = RowObject(row);
  if (!object) return nullptr;
  return m_records[static_cast<size_t>(row - 1)].inactive ? object->GetInactivePropState(-1)
                                                          : object->GetActivePropState(-1);
}

static bool IsFixedTextRow(const CString& name) {
  CString trimmed = name;
  trimmed.Trim();
  return trimmed == "Page Title" || trimmed == "Current Room" || trimmed == "Footer";
}

bool CHardBtnPropTextTab::IsWordWrapLocked(int row) const {
  CDrawObj* object = RowObject(row);
  if (!object) return false;
  const int answer = TestObjectOption(object->GetHardKeyOptions(), "WordWrap");
  // A non-empty option list settles the matter: listing "WordWrap" leaves the cell open, omitting
  // it locks the cell. The fixed names and layouts below count just for objects with an empty
  // list.
  if (answer >= 0) return answer == 1;
  if (IsFixedTextRow(m_grid.GetCellText(row, kName))) return true;
  const CPrjItem* page = ListedPage();
  // Without a page the layout counts as 0, which does not lock.
  const int layout = page ? page->GetPageData()->m_nLayoutIndex : 0;
  return layout == 5 || layout == 6;
}

// Follows the same order as the word wrap rule, option list first and fixed names second, but the
// page layout plays no part.
bool CHardBtnPropTextTab::IsAlignmentLocked(int row) const {
  CDrawObj* object = RowObject(row);
  if (!object) return false;
  const int answer = TestObjectOption(object->GetHardKeyOptions(), "Alignment");
  if (answer >= 0) return answer == 1;
  return IsFixedTextRow(m_grid.GetCellText(row, kName));
}

void CHardBtnPropTextTab::UpdateRowLocks(int row) {
  if (row < 1 || row > m_nRows) return;
  for (int c : {kText, kIndirect}) {
    // Text and indirect text are reopened on each refresh; locking applies to word wrap and
    // alignment alone. The selected bit is cleared in all four columns.
    m_grid.SetCellState(row, c, m_grid.GetCellState(row, c) & ~(kStateReadOnly | kStateSelected));
    m_grid.SetCellBackColor(row, c, 0xFFFFFF);
  }
  const bool locks[] = {IsWordWrapLocked(row), IsAlignmentLocked(row)};
  const int columns[] = {kWordWrap, kAlign};
  for (int i = 0; i < 2; ++i) {
    const UINT state = m_grid.GetCellState(row, columns[i]) & ~kStateSelected;
    // The read-only bit is set or removed explicitly, so a cell locked earlier opens again when
    // the rule no longer holds.
    m_grid.SetCellState(row, columns[i], locks[i] ? state | kStateReadOnly : state & ~kStateReadOnly);
    m_grid.SetCellBackColor(row, columns[i], locks[i] ? kLockedCell : 0xFFFFFF);
  }
}

bool CHardBtnPropTextTab::OnGridClick(int row, int column) {
  if (row < 1 || row > m_nRows || column < 0 || column > kAlign) return false;
  // Locks are brought up to date before the toggle, so the grid works on the current read-only
  // state. The selection is reported last, after any change.
  UpdateRowLocks(row);
  const bool toggled = ToggleCheckReported(row, column);
  if (toggled) NoteCheckChange();
  ReportRowSelected(row);
  return toggled;
}

int CHardBtnPropTextTab::OnGridBeginEdit(int row, int column) {
  if (CHardBtnPropTab::OnGridBeginEdit(row, column) < 0) return -1;
  // Text and alignment keep separate start values, so beginning an edit in one column does not
  // overwrite what the other compares with.
  if (column == kText) m_strEditStart = m_grid.GetCellText(row, column);
  if (column == kAlign) m_strAlignStart = m_grid.GetCellText(row, column);
  return 0;
}

int CHardBtnPropTextTab::OnGridEndEdit(int row, int column) {
  if (row < 1 || row > m_nRows || column < 0) return 0;
  GridCell& cell = *m_grid.GetCellAt(row, column);
  if (cell.kind == CellKind::kCheck) return 0;  // a click's toggle: OnGridClick counts it
  // This is a reference to the member, so the comparison below sees the same value that a restore
  // has just put into the cell.
  const CString& start = column == kAlign ? m_strAlignStart : m_strEditStart;
  // A check token pasted into a text cell is no text.
  if (IsCheckToken(cell.text)) {
    cell.text = start;
    return 0;
  }
  if (column == kText) {
    CDrawObjPropState* state = RowState(row);
    auto* rect = dynamic_cast<CDrawRect*>(RowObject(row));
    // Asked when the text does not fit the object's drawing area. m_ask, when set, answers in
    // place of the manager's prompt. On refusal the start text returns, so the comparison below
    // finds no difference and no change is reported.
    if (rect && state && !rect->TextFits(state, cell.text) && m_pManager) {
      const bool keep = m_ask ? m_ask(cell.text) : m_pManager->AskTextDoesNotFit(cell.text);
      if (!keep) cell.text = start;
    }
    UpdateRowLocks(row);
  }
  // After an accepted edit the start value moves up to the new text, so a second end of edit with
  // the same text is not counted again.
  if ((column == kText || column == kAlign) && cell.text != start) {
    if (column == kText)
      m_strEditStart = cell.text;
    else
      m_strAlignStart = cell.text;
    NoteChange();
  }
  return 0;
}

void CHardBtnPropTextTab::Commit(std::vector<std::unique_ptr<CActionBase>>& undo) {
  CPrjItem* page = ListedPage();
  if (!page) return;
  // The rows walk the objects the way the load did: row n is the n-th
  // listed state.
  int r = 1;
  for (const Listed& entry : ListedObjects()) {
    for (bool inactive : {true, false}) {
      // Load cut the list at forty rows, so the walk stops once the loaded rows are used up and
      // later objects are not touched.
      if (r > m_nRows) return;
      // A state that is not offered is passed over without advancing r; otherwise the following
      // rows would be written to the wrong states.
      if (!(inactive ? entry.inactive : entry.active)) continue;
      CDrawObjPropState* state =
          inactive ? entry.object->GetInactivePropState(-1) : entry.object->GetActivePropState(-1);
      const CString text = m_grid.GetCellText(r, kText);
      const int indirect = m_grid.GetCellCheck(r, kIndirect) ? 1 : 0;
      const int wrap = m_grid.GetCellCheck(r, kWordWrap) ? 1 : 0;
      const int align = AlignmentValue(m_grid.GetCellText(r, kAlign));
      // Flags are compared as on or off, so a stored value such as 2 equals a checked cell and is
      // not rewritten for that alone. Text and alignment must match exactly.
      const bool changes = state->GetText() != text || (state->GetIndirectTextFlag() != 0) != (indirect != 0) ||
                           (state->GetWordWrap() != 0) != (wrap != 0) || state->TextDisplay().m_nTextJustify != align;
      WriteTabObject(m_pDoc, page, entry.object, changes, undo, [&] {
        state->SetText(text);
        state->SetIndirectTextFlag(indirect);
        state->SetWordWrap(wrap);
        state->TextDisplay().m_nTextJustify = align;
      });
      ++r;
    }
  }
}

// ---- Percent ------------------------------------------------------------------------------

std::vector<CDrawObj*> CHardBtnPropPercentTab::ListedObjects() const {
  std::vector<CDrawObj*> listed;
  // The cast is part of the filter: Load and Commit use the state's percent type without testing
  // it again. Cutting to the row limit here also gives both methods the same list.
  for (CDrawObj* object : ObjectsLastToFirst())
    if (object->GetClassID() == kTypePercent && !object->GetObjectName().IsEmpty() &&
        dynamic_cast<CPercentPropState*>(object->GetInactivePropState(-1)))
      listed.push_back(object);
  // The tab keeps fifteen rows; objects past them are left as they are.
  if (listed.size() > static_cast<size_t>(kMaxRows)) listed.resize(kMaxRows);
  return listed;
}

void CHardBtnPropPercentTab::Load() {
  const std::vector<CDrawObj*> listed = ListedObjects();
  m_nRows = static_cast<int>(listed.size());
  m_names.clear();
  BuildGrid(m_nRows + 1, {"Name", "Range", "Precision", "Append %", "Signed"});
  const std::vector<CString> ranges = Choices(kRanges), precisions = Choices(kPrecisions);
  for (int r = 1; r <= m_nRows; ++r) {
    CDrawObj* object = listed[static_cast<size_t>(r - 1)];
    auto* state = dynamic_cast<CPercentPropState*>(object->GetInactivePropState(-1));
    m_names.push_back(object->GetObjectName());
    m_grid.SetCellText(r, kName, object->GetObjectName());
    m_grid.ChangeCellKind(r, kRange, CellKind::kCombo);
    m_grid.SetCellOptions(r, kRange, ranges);
    m_grid.ChangeCellKind(r, kPrecision, CellKind::kCombo);
    m_grid.SetCellOptions(r, kPrecision, precisions);
    m_grid.ChangeCellKind(r, kAppend, CellKind::kCheck);
    m_grid.ChangeCellKind(r, kSigned, CellKind::kCheck);
    // A stored value outside the choices shows the panel's default.
    m_grid.SetCellText(r, kRange, kRanges[state->m_nRange == 0 ? 0 : 1]);
    // The digit count is the index into the choices, so 2 shows "9.12".
    m_grid.SetCellText(
        r, kPrecision,
        kPrecisions[state->m_nDecimalDigits >= 0 && state->m_nDecimalDigits <= 3 ? state->m_nDecimalDigits : 0]);
    m_grid.SetCellCheck(r, kAppend, state->m_bShowSymbol ? TRUE : FALSE);
    m_grid.SetCellCheck(r, kSigned, state->GetSignedFeedback() ? TRUE : FALSE);
  }
  // The last row's object decides whether signed values are offered.
  m_bSignedHidden = true;
  // Starting from true means an empty tab hides the Signed column.
  for (int r = 1; r <= m_nRows; ++r) m_bSignedHidden = SignedNotAllowed(r) != 0;
  // The range column is given no width but still carries its value, which Commit reads back. A
  // stored 0 returns as 0, and any other number shows "0-100" and returns as 1.
  m_grid.SetColumnWidthAt(kRange, 0);
  if (m_bSignedHidden) m_grid.SetColumnWidthAt(kSigned, 0);
}

int CHardBtnPropPercentTab::SignedNotAllowed(int row) const {
  if (row < 1 || row > m_nRows || !m_pManager) return 1;
  CDrawObj* object = m_pManager->FindKeyObject(m_strPageName, m_names[static_cast<size_t>(row - 1)], kTypePercent);
  // Signed values must be named in the option list. An empty list, a list without the entry and an
  // object that cannot be found all give 1.
  return object && TestObjectOption(object->GetHardKeyOptions(), "AllowSignedValue") == 0 ? 0 : 1;
}

bool CHardBtnPropPercentTab::OnGridClick(int row, int column) {
  if (row < 1 || row > m_nRows || column < 0 || column > kSigned) return false;
  const bool toggled = ToggleCheckReported(row, column);
  if (toggled) NoteCheckChange();
  ReportRowSelected(row);
  return toggled;
}

void CHardBtnPropPercentTab::RefreshJoinActionMarks() {
  if (!MarksJoins(m_pManager, m_pDoc)) return;
  for (int r = 1; r <= m_nRows; ++r) {
    auto* object = dynamic_cast<CDrawObj*>(ToolItem(r));
    if (!object || !object->HasAnalogJoinCheck()) continue;
    // The joins placed in this list are deleted below. The search leaves its loop with break
    // rather than return, so that the deletion is still reached.
    CObList joins;
    if (!object->GetAnalogJoins(&joins, 0)) continue;
    // From the last join to the first: one without an action marks the row.
    int image = m_grid.GetCellAt(r, kName) ? m_grid.GetCellAt(r, kName)->image : -1;
    for (POSITION at = joins.GetTailPosition(); at;) {
      // GetPrev also moves the position on, to null after the first join, which ends the loop.
      const auto* join = static_cast<CJoinNumber*>(joins.GetPrev(at));
      if (!m_pDoc->ToolSession().JoinHasAction(2, join->GetNumber())) {
        image = 0;
        break;
      }
      image = -1;
    }
    while (!joins.IsEmpty()) delete joins.RemoveHead();
    m_grid.SetCellImage(r, kName, image);
  }
}

CObject* CHardBtnPropPercentTab::ToolItem(int row) const {
  if (row < 1 || row > m_nRows || !m_pManager || static_cast<size_t>(row) > m_names.size()) return nullptr;
  return m_pManager->FindKeyObject(m_strPageName, m_names[static_cast<size_t>(row - 1)], kTypePercent);
}

int CHardBtnPropPercentTab::OnGridBeginEdit(int row, int column) {
  if (CHardBtnPropTab::OnGridBeginEdit(row, column) < 0) return -1;
  if (column == kPrecision) m_strEditStart = m_grid.GetCellText(row, column);
  return 0;
}

int CHardBtnPropPercentTab::OnGridEndEdit(int row, int column) {
  // Just the precision column is counted here. Check columns report through OnGridClick, and the
  // range column has no width.
  if (row < 1 || row > m_nRows || column != kPrecision) return 0;
  const CString text = m_grid.GetCellText(row, column);
  if (text != m_strEditStart) {
    m_strEditStart = text;
    NoteChange();
  }
  return 0;
}

void CHardBtnPropPercentTab::Commit(std::vector<std::unique_ptr<CActionBase>>& undo) {
  CPrjItem* page = ListedPage();
  if (!page) return;
  const std::vector<CDrawObj*> listed = ListedObjects();
  // Both limits are needed: the list is gathered again here and may be shorter than when the rows
  // were loaded.
  for (int r = 1; r <= m_nRows && r <= static_cast<int>(listed.size()); ++r) {
    CDrawObj* object = listed[static_cast<size_t>(r - 1)];
    auto* state = dynamic_cast<CPercentPropState*>(object->GetInactivePropState(-1));
    // Text outside the choices gives -1, which max turns into the first choice; the same holds for
    // the precision.
    const int range = std::max(0, ChoiceIndex(kRanges, m_grid.GetCellText(r, kRange)));
    const int digits = std::max(0, ChoiceIndex(kPrecisions, m_grid.GetCellText(r, kPrecision)));
    const int append = m_grid.GetCellCheck(r, kAppend) ? 1 : 0;
    // While the Signed column is hidden the value is written as 0, whatever check the cell holds.
    const int sign = !m_bSignedHidden && m_grid.GetCellCheck(r, kSigned) ? 1 : 0;
    const bool changes = state->m_nRange != range || state->m_nDecimalDigits != digits ||
                         (state->m_bShowSymbol != 0) != (append != 0) ||
                         (state->GetSignedFeedback() != 0) != (sign != 0);
    WriteTabObject(m_pDoc, page, object, changes, undo, [&] {
      state->m_nRange = range;
      state->m_nDecimalDigits = digits;
      state->m_bShowSymbol = append;
      state->SetSignedFeedback(sign);
    });
  }
}

}  // namespace qv::windows::hardkeys
