/*
 * Keeps an editable working copy of a panel's hard keys, taken from the project or from one page,
 * and carries edits between the stored keys, the rows and the grid. LoadRows or LoadProjectRows
 * fills m_rows from the keys, FillRows shows the rows in m_grid, and a finished cell edit comes
 * back through OnGridEndEdit, which changes a row and stores it. m_strShownPage decides where rows
 * are stored, so edits have to be stored before it changes. Two sets of copies run alongside:
 * m_snapshots and the saved project rows serve RestoreForCancel, while m_undo with m_firstCopies
 * serves CommitForOk. Initialise has to run first, since it sizes the rows and creates both the
 * undo step and the grid.
 */
#include "qvdocument/projectcontext.h"
#include "qvdocument/toolsession.h"
#include "qvwinmodels/hardbuttonmgr.h"

#include <algorithm>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvcore/paths.h"
#include "qvdocument/actions.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjects/legend.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvproperties/catalogueids.h"
#include "qvsettings/profile.h"
#include "qvundo/actionhistory.h"
#include "itemtext.h"

namespace qv::windows::hardkeys {

namespace {

CString Decimal(long value) {
  CString text;
  text.Format("%ld", value);
  return text;
}

CString Trimmed(CString text) {
  text.Trim();
  return text;
}

// Gives a key another key's page flip and template data.
void CopyKeyTargets(HARDKEYS& to, const HARDKEYS& from) {
  SetKeyPageFlip(to, KeyPageFlip(from));
  SetKeyTemplateData(to, KeyTemplateData(from));
}

// Copies the fields a row carries into a stored key and back.
void RowIntoKey(const HARDKEYROW& row, HARDKEYS& key, bool withJoin) {
  // Callers pass m_bJoinColumn here, so on a panel without hard key joins the join already stored
  // in the key survives a store.
  if (withJoin) key.m_strJoin = row.join;
  SetKeyPageFlip(key, row.pageFlip);
  SetKeyTemplateData(key, row.templateData);
  // m_nKeyInt0 is the key's own "follow the project" mark; 1 means its values come from the
  // project's key with the same index.
  key.m_nKeyInt0 = row.global;
  // Options are numbered from 1 but the row's array starts at 0, so option 3 is read from
  // row.option[2].
  for (int o = 1; o <= 4; ++o) SetKeyOption(key, o, row.option[static_cast<size_t>(o - 1)]);
}

// Join, flip, template and the follow mark are left to the caller, because where they come from
// depends on whether the key follows the project.
void OptionsFromKey(HARDKEYROW& row, const HARDKEYS& key) {
  for (int o = 1; o <= 4; ++o) row.option[static_cast<size_t>(o - 1)] = KeyOption(key, o);
}

// Bounds a stored key count by the keys that really exist: a count of 10 over 6 keys gives 6.
// Loops that index the key arrays rely on it to stay inside them.
int KeyTotal(const HardKeyArray& keys, int count) { return std::min(count, static_cast<int>(keys.size())); }

}  // namespace

// The position in the table is the column number, so its order has to match the kCol constants. A
// column outside 0 to 8 gives an empty header.
const char* KeyColumnHeader(int column) {
  static const char* const kHeaders[] = {
      "Button",    "Use Project Settings", "Digital Join", "Pulse", "No Trans", "Screen", "Keypad",
      "Page Flip", "Template Data"};
  return column >= 0 && column < 9 ? kHeaders[column] : "";
}

// Options 1 to 4 stand for the check columns Pulse, No Trans, Screen and Keypad in that order,
// which is why callers compute an option as column - kColUseProject - 1. An unknown option reads
// as 0.
int KeyOption(const HARDKEYS& key, int option) {
  switch (option) {
    case 1: return key.m_nKeyInt2;
    case 2: return key.m_nKeyInt3;
    case 3: return key.m_nWakeUp;
    case 4: return key.m_nKeyInt5;
    default: return 0;
  }
}

// Has to use the same field for each option as KeyOption, or a value stored here would be read
// back under another option. Numbers outside 1 to 4 change nothing.
void SetKeyOption(HARDKEYS& key, int option, int value) {
  switch (option) {
    case 1: key.m_nKeyInt2 = value; break;
    case 2: key.m_nKeyInt3 = value; break;
    case 3: key.m_nWakeUp = value; break;
    case 4: key.m_nKeyInt5 = value; break;
    default: break;
  }
}

// Page 3 named "Main" becomes "Page 3 - Main", and "Page 3 - Main(First Page)" when it is the
// first page. TreePageName takes these exact pieces off again, so the two have to change together.
CString MakeTreeItemText(bool numbered, int pageNumber, const CString& name, bool firstPage) {
  if (!numbered) return name;
  CString text;
  if (firstPage)
    text.Format("%s%d%s%s%s", "Page ", pageNumber, " - ", name.GetString(), "(First Page)");
  else
    text.Format("%s%d%s%s", "Page ", pageNumber, " - ", name.GetString());
  return text;
}

// Undoes MakeTreeItemText. For "Page 3 - Main(First Page)" the dash is found at 6, Mid(9) leaves
// "Main(First Page)", and the cut at the marker leaves "Main". With numbered false the text is
// taken as a plain page name.
CString TreePageName(bool numbered, const CString& itemText) {
  if (!numbered) return itemText;
  CString name = itemText;
  if (name.Left(5) == "Page ") {
    // Find stops at the first " - ", the one after the number, so a page called "A - B" keeps its
    // own dash.
    const int dash = name.Find(" - ");
    if (dash >= 0) name = name.Mid(dash + 3);
  }
  const int marker = name.Find("(First Page)");
  if (marker >= 0) name = name.Left(marker);
  return name;
}

// ---- Construction -------------------------------------------------------------------------

CHardButtonMgrModel::CHardButtonMgrModel(CPrjDoc* document, int keyCount)
    : m_pDoc(document), m_nKeyCount(std::max(0, keyCount)) {
  // A negative key count has already become 0 in the initialiser, so the loops from 1 to
  // m_nKeyCount simply do not run and the row vector gets a valid size.
  m_grid.SetOwner(this);
}

CHardButtonMgrModel::~CHardButtonMgrModel() = default;

// Gives null for an empty name, for the project level and for the page named in m_strGoingPage.
// Callers treat null as "no page to work on", which is how a page under deletion drops out of
// loading and storing at once.
CPrjItem* CHardButtonMgrModel::FindPage(const CString& name) const {
  if (!m_pDoc || name.IsEmpty() || IsProjectLevel(name)) return nullptr;
  CPrjItem* page = m_pDoc->FindPageByName(name);
  return page && page->GetPageName() != m_strGoingPage ? page : nullptr;
}

// A panel without keys per page is in project view whatever m_strShownPage says.
bool CHardButtonMgrModel::IsProjectView() const { return !m_bPageKeys || IsProjectLevel(m_strShownPage); }

// Decides which pages appear in the tree and among the page flip choices. The null test has to
// stay first, since the other tests dereference the page.
bool CHardButtonMgrModel::IsListedPage(const CPrjItem* page) const {
  return page && !page->IsSoundManagerPage() && !page->IsWindowLayout() && !page->IsSubpage() &&
         page->GetPageData()->m_bCompile && page->GetPageName() != m_strGoingPage;
}

// Asks for the document's own panel type where there is a document, and falls back on the current
// panel otherwise.
int CHardButtonMgrModel::CompilerType() const {
  return m_pDoc ? pnlGetCompilerTypeForPanel(m_pDoc->GetPanelType()) : pnlGetCompilerType();
}

namespace {

// The width the key grid's columns are worked out for when only which of
// them show is asked.
constexpr int kNominalGridWidth = 800;

}  // namespace

// A width of 0 means that the column is hidden; Initialise depends on this to set its hidden and
// skipped marks. Dividers are kept at 1 or more, so a small column count can neither divide by
// zero nor turn widths negative.
std::array<int, 9> KeyGridColumnWidths(int width, int columnCount, bool keyOption, bool batteryUser,
                                       bool remoteEditor) {
  std::array<int, 9> widths{};
  // -1 marks the template column as not decided here. It differs from 0, so it is not taken for a
  // hidden column.
  widths[kColTemplate] = -1;
  if (keyOption) {
    // With 9 columns and a width of 800, an advanced battery user gets 800 / 8 = 100 per share and
    // 75 for the narrower check columns. Otherwise it is 800 / 5 = 160, with 120 for Screen. The
    // join column stays 0 in both cases.
    const int w = width / std::max(1, batteryUser ? columnCount - 1 : columnCount - 4);
    widths[kColButton] = widths[kColUseProject] = w;
    if (batteryUser) {
      widths[kColPulse] = w - w / 4;
      widths[kColNoTrans] = w;
      widths[kColScreen] = widths[kColKeypad] = w - w / 4;
    } else {
      widths[kColScreen] = w - w / 4;
    }
    widths[kColPageFlip] = w;
    return widths;
  }
  // With 9 columns and a width of 800 this gives 800 / 5 = 160 for the first three columns and 160
  // + 53 = 213 for the page flip. The Remote Editor has no join column, so its share is 800 / 4 =
  // 200 and its page flip 266.
  const int w = width / std::max(1, remoteEditor ? columnCount - 5 : columnCount - 4);
  widths[kColButton] = widths[kColUseProject] = w;
  widths[kColJoin] = remoteEditor ? 0 : w;
  widths[kColPageFlip] = w + w / 3;
  return widths;
}

// Works out the widths for the real client width, raises them to the given floors and lets the
// grid fit the result to the width.
void CHardButtonMgrModel::SetColumnWidths(int clientWidth, const std::vector<int>& floors) {
  const std::array<int, 9> widths =
      KeyGridColumnWidths(clientWidth, GetKeyColumnCount(), m_bCustomSettings, m_bAdvancedBatteryUser, m_bRemoteEditor);
  // A column beyond the end of floors, or one with a floor below 1, gets 1, so a shorter vector is
  // allowed.
  auto floorOf = [&floors](int column) {
    return std::max(1, column < static_cast<int>(floors.size()) ? floors[static_cast<size_t>(column)] : 1);
  };
  // The key grid's own hidden columns (another tab's may be current) stay
  // hidden.
  for (int column = kColButton; column < m_grid.ColumnCount(); ++column) {
    if (Mark(m_keyHidden, column)) continue;
    const int width = column <= kColPageFlip ? widths[static_cast<size_t>(column)] : 0;
    // The floor turns a width of 0 into at least 1, so hidden columns have to be skipped before
    // this line or they would come back as slivers.
    m_grid.SetColumnWidthAt(column, std::max(width, floorOf(column)));
  }
  m_grid.FitColumnsToWidth(clientWidth, floors);
}

// Reads what the panel supports, loads the rows, builds the grid and shows the page. The steps
// depend on each other's results, so their order matters; without a document nothing is set up.
void CHardButtonMgrModel::Initialise() {
  if (!m_pDoc) return;
  // Has to come first: several of the panel queries below take no panel type and answer for the
  // current one.
  pnlSetCurrentPanelType(m_pDoc->GetPanelType());
  m_nPanelDbVersion = static_cast<int>(pnlGetVersionNumeric());
  m_bRemoteEditor = pnlIsPropSupport(pnl::kPropRemoteEditor, 0, 1, m_pDoc->GetPanelType()) == 2;
  m_bPageKeys = pnlGetHardKeysForPage() != 0;
  m_bNumberedTree = pnlIsPropSupport(pnl::kPropPageNumber, 0, 22, "") == 2;
  m_bJoinColumn = pnlIsSupportHardButtonJoin() != 0;
  // ReadTemplateColumnSetting branches on m_bRemoteEditor, so that flag has to be settled by now.
  if (!m_strSettingsFile.IsEmpty()) ReadTemplateColumnSetting();
  // The columns the key grid gives no width are hidden, and skipped by a
  // paste.
  const std::array<int, 9> widths = KeyGridColumnWidths(kNominalGridWidth, GetKeyColumnCount(), m_bCustomSettings,
                                                        m_bAdvancedBatteryUser, m_bRemoteEditor);
  // Starts at 1 so that the column of key names is never hidden, and stops at the page flip
  // because the template column has its own setting.
  for (int column = 1; column <= kColPageFlip; ++column)
    if (widths[static_cast<size_t>(column)] == 0) {
      SetMark(m_hidden, column);
      SetMark(m_skipped, column);
    }
  SetMark(m_locked, kColJoin);
  // The Remote Editor's keys carry no joins of their own.
  if (m_bRemoteEditor) {
    SetMark(m_hidden, kColJoin);
    SetMark(m_skipped, kColJoin);
  }
  // The key grid keeps its own copy of the marks, as the current ones may later belong to another
  // tab.
  m_keyHidden = m_hidden;
  m_keyLocked = m_locked;
  m_keySkipped = m_skipped;
  // The load methods index m_rows without checking its size, so the rows have to exist before the
  // first load.
  m_rows.assign(static_cast<size_t>(m_nKeyCount), HARDKEYROW());
  // The project as it stands, for the undo step OK leaves.
  m_undo = std::make_unique<CActionStep>();
  // The project's action has to be the first one in the step. CommitForOk removes it by position 0
  // and finds the page at m_undoPages[i] at position i + 1.
  m_undo->AddAction(std::make_unique<CActionDoc>(m_pDoc, ACTION_PROJECT_PROPERTIES));
  const CPrjData& settings = *m_pDoc->GetPrjData();
  // Taken before the custom settings tab can write to m_handheld. Cancel copies it back, and OK
  // compares against it.
  std::copy(settings.m_handheld, settings.m_handheld + CHardBtnCustomModel::kFieldCount, m_savedCustom.begin());
  RefillTree();
  if (m_bPageKeys) {
    // storeFirst is false because the rows are still blank, and storing them would wipe the keys.
    LoadRows(false, false, true);
    UpdateUseProjectCheck();
  } else {
    LoadProjectRows();
  }
  RefreshPageFlipChoices();
  BuildGrid();
  // Comes after the load because LoadProjectRows creates the project's keys when there are none,
  // and SaveProjectRows keeps nothing of an empty array.
  SaveProjectRows();
  BuildPageFlipTargets();
  ShowPage(m_strShownPage, true);
  if (IsProjectLevel(m_strShownPage)) AddCustomSettingsTab();
  RebuildRemoteEditorTabs();
}

// Sets m_bTemplateColumn from the settings file and writes defaults where a value is absent. For
// panel code 14 the column is off and the file is neither read nor written.
void CHardButtonMgrModel::ReadTemplateColumnSetting() {
  if (pnlGetPanelCode() == 14) {
    m_bTemplateColumn = false;
    return;
  }
  constexpr const char* kSection = "HBColumnEnabled";
  const CString& ini = m_strSettingsFile;
  char buffer[80] = {};
  // An empty result means that the reset mark has not been written to this settings file yet.
  GetPrivateProfileString(kSection, "TemplateColumnReset", "", buffer, sizeof buffer, ini);
  if (!buffer[0]) {
    // The first run on this machine.
    WritePrivateProfileString(kSection, "TemplateColumnReset", "1", ini);
    m_bTemplateColumn = false;
    // The value is read again below, so a first run ends with the column off in the Remote Editor
    // and on elsewhere.
    WritePrivateProfileString(kSection, "TemplateData", m_bRemoteEditor ? "False" : "", ini);
  }
  buffer[0] = 0;
  GetPrivateProfileString(kSection, "TemplateData", "", buffer, sizeof buffer, ini);
  const CString value = buffer;
  if (!value.IsEmpty()) {
    // The text of the value matters in the Remote Editor alone, where "True" in any case turns the
    // column on. Elsewhere a value of any kind shows the column.
    m_bTemplateColumn = !m_bRemoteEditor || value.CompareNoCase("True") == 0;
  } else if (!m_bRemoteEditor) {
    m_bTemplateColumn = true;
  } else {
    m_bTemplateColumn = false;
    WritePrivateProfileString(kSection, "TemplateData", "False", ini);
  }
}

// Can be called repeatedly: an open tab is kept with its edits. The callback captures this, which
// holds because the model owns the tab. It sets m_bToolChanged so that CommitShownRows does not
// skip storing while the tool drives the program.
void CHardButtonMgrModel::AddCustomSettingsTab() {
  if (!OffersCustomSettings() || m_custom) return;
  m_custom = std::make_unique<CHardBtnCustomModel>(m_pDoc);
  m_custom->SetOnChange([this] {
    if (m_pTool) m_bToolChanged = true;
  });
  m_custom->Open();
}

// Stores the tab's settings before dropping it. RestoreForCancel resets m_custom directly instead,
// so that the edits are thrown away.
void CHardButtonMgrModel::RemoveCustomSettingsTab() {
  if (!m_custom) return;
  m_custom->StoreSettings();
  m_custom.reset();
}

// Takes the file name after the last slash of either kind. With no slash the index stays -1, so
// Mid(0) keeps the whole path.
CString CHardButtonMgrModel::Caption() const {
  CString path = m_pDoc ? m_pDoc->GetProjectFilePath() : CString();
  int slash = -1;
  for (int i = 0; i < path.GetLength(); ++i)
    if (path[i] == '/' || path[i] == '\\') slash = i;
  return CString(m_bRemoteEditor ? "Remote Editor - " : "Hard Button Manager - ") + path.Mid(slash + 1);
}

// A page with a named layout reads "Main [Layout]"; without a layout index above 0, or when the
// panel has no name for it, the page name stands alone. The project view has no caption.
CString CHardButtonMgrModel::PageCaption() const {
  if (IsProjectView()) return CString();
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page) return CString();
  const int layout = page->GetPageData()->m_nLayoutIndex;
  char buffer[500] = {};
  if (layout > 0 && pnlGetPagelayoutFromIndex(buffer, sizeof buffer, layout)) {
    CString text;
    text.Format("%s [%s]", m_strShownPage.GetString(), buffer);
    return text;
  }
  return m_strShownPage;
}

bool CHardButtonMgrModel::IsUseProjectCheckShown() const { return m_bPageKeys && !IsProjectLevel(m_strShownPage); }

// Null means that no copy was taken for this name. The pointer is good until that copy is renewed,
// moved to Cancel or erased, because TakeSnapshot replaces the object when asked to renew.
const HARDKEYSNAPSHOT* CHardButtonMgrModel::Snapshot(const CString& page) const {
  auto it = m_snapshots.find(page.str());
  return it == m_snapshots.end() ? nullptr : it->second.get();
}

// ---- The page tree ------------------------------------------------------------------------

void CHardButtonMgrModel::RefillTree() {
  // Cleared before the test, so a panel without keys per page ends with an empty tree and not with
  // a stale one.
  m_treePages.clear();
  if (!m_pDoc || !pnlGetHardKeysForPage()) return;
  CPrjDocIterator pages(m_pDoc);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (IsListedPage(page)) m_treePages.push_back(page->GetPageName());
  // The document's own order is not kept; OnPageAdded and RenamePageFlips sort again after
  // changing the list.
  std::sort(m_treePages.begin(), m_treePages.end());
}

// ---- The grid -----------------------------------------------------------------------------

void CHardButtonMgrModel::BuildGrid() {
  const int columns = GetKeyColumnCount();
  // Going down to no rows and no columns first makes the grid start over, so no cell kind or state
  // of an earlier layout carries over.
  m_grid.SetRows(0);
  m_grid.SetColumns(0);
  m_grid.SetFixedRows(1);
  m_grid.SetFixedColumns(1);
  m_grid.SetColumns(columns);
  // Row 0 is the header, so key r sits in grid row r and in m_rows[r - 1]. The same shift recurs
  // throughout the class.
  m_grid.SetRows(m_nKeyCount + 1);
  for (int c = 0; c < columns; ++c) {
    m_grid.SetCellText(0, c, KeyColumnHeader(c));
    m_grid.SetCellState(0, c, kStateFixed | kStateFixedRow);
  }
  for (int r = 1; r <= m_nKeyCount; ++r) {
    m_grid.SetCellState(r, 0, kStateFixed | kStateFixedColumn);
    for (int c : {kColUseProject, kColPulse, kColNoTrans, kColScreen, kColKeypad})
      if (c < columns) m_grid.ChangeCellKind(r, c, CellKind::kCheck);
    m_grid.ChangeCellKind(r, kColJoin, CellKind::kCombo);
    m_grid.ChangeCellKind(r, kColPageFlip, CellKind::kCombo);
    // RefreshPageFlipChoices has to have run before this, or the combo boxes would offer an old or
    // empty list.
    m_grid.SetCellOptions(r, kColPageFlip, m_arrPageFlips);
  }
  FillKeyNames();
}

// Panel databases below 10110000 get built names, "Button 1", "Button 2" and so on, with "Power"
// for key 6 of panel code 9. Newer ones are asked for the label of each key.
void CHardButtonMgrModel::FillKeyNames() {
  m_arrKeyNames.clear();
  const int code = m_pDoc ? pnlGetPanelCodeForPanel(m_pDoc->GetPanelType()) : 0;
  for (int r = 1; r <= m_nKeyCount; ++r) {
    CString name;
    if (m_nPanelDbVersion < 10110000) {
      if (code == 9 && r == 6)
        name = "Power";
      else
        name.Format("%s%i", "Button ", r);
    } else {
      char buffer[PNL_TEXT_SIZE] = {};
      // The label query counts keys from 0. A key without a label is skipped, so m_arrKeyNames can
      // be shorter than m_nKeyCount and its index is not then the key number.
      if (!pnlGetHardkeyLabel(buffer, r - 1)) continue;
      name = buffer;
    }
    m_grid.SetCellText(r, 0, name);
    m_arrKeyNames.push_back(name);
  }
}

// Closes and greys the cells of row r that cannot be edited in the current view. r has to be
// between 1 and m_nKeyCount, as it indexes m_rows directly.
void CHardButtonMgrModel::SetCellColours(int r) {
  const int columns = GetKeyColumnCount();
  const HARDKEYROW& row = m_rows[static_cast<size_t>(r - 1)];
  const bool projectView = IsProjectView();
  for (int c = 1; c < columns; ++c) {
    bool grey = false;
    if (c == kColUseProject && projectView) grey = true;
    if (c == kColJoin && !m_bJoinColumn) grey = true;
    // On a page, a key that follows the project has its other cells closed, while the check itself
    // stays open so that it can be turned off again.
    if (c != kColUseProject && !projectView && row.global == 1) grey = true;
    // Options the panel does not offer stay closed.
    if (IsColumnHidden(c)) grey = true;
    m_grid.SetCellBackColor(r, c, grey ? kProjectCell : kNormalCell);
    // Both bits are cleared before the new state is set, because FillRows may have fixed these
    // cells for a page that followed the project as a whole.
    UINT state = m_grid.GetCellState(r, c) & ~(kStateReadOnly | kStateFixed);
    if (grey) state |= kStateReadOnly;
    m_grid.SetCellState(r, c, state);
  }
}

// Shows m_rows in the grid and tidies the rows on the way: an unusable join becomes "None" and a
// flip to the page itself is removed. The rows therefore have to belong to pageName already.
void CHardButtonMgrModel::FillRows(const CString& pageName, bool projectView) {
  const int columns = GetKeyColumnCount();
  for (int r = 1; r <= m_nKeyCount; ++r) {
    HARDKEYROW& row = m_rows[static_cast<size_t>(r - 1)];
    m_grid.SetCellCheck(r, kColUseProject, projectView ? FALSE : row.global != 0);
    if (projectView) m_grid.SetCellText(r, kColUseProject, CString());
    // The empty test comes first for a reason: given empty text, IsValidJoinText writes "None"
    // into the current row's cell, which need not be row r.
    if (row.join.IsEmpty() || row.join.CompareNoCase("NONE") == 0 || row.join == "0" || !IsValidJoinText(row.join))
      row.join = "None";
    CString shown = row.join;
    if (m_bJoinColumn) {
      char description[256] = {};
      // A join of "17" shows the panel's description if there is one and "17" otherwise, while
      // row.join keeps the number. Text that does not start with a positive number gives a value
      // below 1 and is turned into "None".
      const int value = std::atoi(row.join);
      if (value > 0 && pnlGetJoinDescription(description, sizeof description, value, 0)) {
        shown = description;
      } else if (value < 1) {
        row.join = "None";
        shown = row.join;
      }
    }
    m_grid.SetCellText(r, kColJoin, shown);
    MarkKeyJoin(r);
    // Option 1 lands in column kColUseProject + 2, just after the join column; OnGridEndEdit
    // reverses this sum.
    for (int o = 1; o <= 4; ++o) m_grid.SetCellCheck(r, kColUseProject + 1 + o, row.option[static_cast<size_t>(o - 1)]);
    if (row.pageFlip.IsEmpty()) {
      m_grid.SetCellText(r, kColPageFlip, "(None)");
    } else if (!projectView && row.pageFlip.CompareNoCase(pageName) == 0) {
      // A page flipping to itself flips nowhere.
      m_nCurRow = r;
      // CommitPageFlip works on m_nCurRow and m_strEditPageFlip, so both are set to this row
      // first. The false keeps the tool from being told of a correction that nobody typed.
      m_strEditPageFlip = "(None)";
      CommitPageFlip(false);
      m_grid.SetCellText(r, kColPageFlip, "(None)");
    } else {
      m_grid.SetCellText(r, kColPageFlip, row.pageFlip);
    }
    if (columns > kColTemplate) m_grid.SetCellText(r, kColTemplate, row.templateData);
    m_grid.SetCellOptions(r, kColPageFlip, m_arrPageFlips);
    SetCellColours(r);
  }
  RefreshTabJoinMarks();
  // A page that follows the project as a whole has its cells closed. This pass has to come after
  // SetCellColours, which clears the very bits set here.
  if (FindPage(pageName) && m_bUseProject) {
    for (int r = 1; r <= m_nKeyCount; ++r) {
      for (int c = 1; c < columns; ++c) {
        m_grid.SetCellBackColor(r, c, kProjectCell);
        UINT state = m_grid.GetCellState(r, c) | kStateReadOnly;
        if (c == kColUseProject || c == kColJoin || c == kColPageFlip || c == kColTemplate) state |= kStateFixed;
        m_grid.SetCellState(r, c, state);
      }
      m_grid.SetCellCheck(r, kColUseProject, FALSE);
    }
  }
}

// ---- Loading and storing rows -------------------------------------------------------------

void CHardButtonMgrModel::LoadProjectRows() {
  // Fills the rows from the project's keys. row.global is left alone, since the follow mark has no
  // meaning for the project's own keys.
  if (!m_pDoc) return;
  CPrjData& data = *m_pDoc->GetPrjData();
  if (data.m_hardKeys.empty()) {
    // ResetHardKeys takes no argument, so the wanted count is set before the call.
    data.m_nHardKeyCount = m_nKeyCount;
    data.ResetHardKeys();
  }
  const int n = std::min(m_nKeyCount, KeyTotal(data.m_hardKeys, data.m_nHardKeyCount));
  for (int i = 0; i < n; ++i) {
    HARDKEYROW& row = m_rows[static_cast<size_t>(i)];
    HARDKEYS& key = *data.m_hardKeys[static_cast<size_t>(i)];
    row.pageFlip = KeyPageFlip(key);
    row.join = key.m_strJoin;
    row.templateData = KeyTemplateData(key);
    // row.key points into the project's data and owns nothing. After the key array is rebuilt the
    // rows have to be loaded again before CurrentKey is used.
    row.key = &key;
    OptionsFromKey(row, key);
  }
}

// Gives a page without keys a default set, so that code after it can index them. Existing keys are
// left as they are, even if their number differs from m_nKeyCount.
void CHardButtonMgrModel::EnsurePageKeys(CPrjItem* page) {
  CPageData& data = *page->GetPageData();
  if (!data.m_hardKeys.empty()) return;
  data.m_nHardKeyCount = m_nKeyCount;
  data.ResetHardKeys();
}

// Records a page once, with the state it had before the first change. Unlike the copies in
// m_snapshots this one is not renewed, and CommitForOk compares against it to see whether the page
// changed. Once OK or Cancel has released m_undo, nothing more is recorded.
void CHardButtonMgrModel::RecordPageForUndo(CPrjItem* page) {
  if (!m_undo || std::find(m_undoPages.begin(), m_undoPages.end(), page) != m_undoPages.end()) return;
  // The page and its action are appended together: the page at index i belongs to the action at i
  // + 1. Removing one without the other would break CommitForOk.
  m_undoPages.push_back(page);
  m_undo->AddAction(std::make_unique<CActionItem>(page, ACTION_PAGE_PROPERTIES));
  const CPageData& data = *page->GetPageData();
  auto first = std::make_unique<HARDKEYSNAPSHOT>();
  first->useProject = data.m_bUseProjectKeys;
  // The size of the array is kept here, not m_nHardKeyCount, because CommitForOk compares it with
  // the array's size.
  first->count = static_cast<int>(data.m_hardKeys.size());
  for (const auto& key : data.m_hardKeys) {
    auto copy = std::make_unique<HARDKEYS>();
    // Copies the settings into a new key, since edits change the page's keys in place and would
    // otherwise change the record too.
    copy->CopySettings(*key);
    first->keys.push_back(std::move(copy));
  }
  m_firstCopies[page] = std::move(first);
}

// Has to be called before a page's keys change, as RestoreForCancel puts back what is copied here.
// With renew false an earlier copy wins, so repeated calls keep the oldest state. The returned
// reference ends when the copy is renewed.
HARDKEYSNAPSHOT& CHardButtonMgrModel::TakeSnapshot(CPrjItem* page, bool renew) {
  EnsurePageKeys(page);
  const CString name = page->GetPageName();
  auto it = m_snapshots.find(name.str());
  if (it != m_snapshots.end() && !renew) return *it->second;
  RecordPageForUndo(page);
  CPageData& data = *page->GetPageData();
  auto snapshot = std::make_unique<HARDKEYSNAPSHOT>();
  snapshot->useProject = data.m_bUseProjectKeys;
  snapshot->count = data.m_nHardKeyCount;
  const int n = std::min(m_nKeyCount, KeyTotal(data.m_hardKeys, data.m_nHardKeyCount));
  for (int i = 0; i < snapshot->count; ++i) {
    auto copy = std::make_unique<HARDKEYS>();
    // Positions beyond the existing keys keep a default key, so keys.size() matches count.
    if (i < n) copy->CopySettings(*data.m_hardKeys[static_cast<size_t>(i)]);
    snapshot->keys.push_back(std::move(copy));
  }
  // The reference is to the heap object, which stays where it is when the pointer moves into the
  // map.
  HARDKEYSNAPSHOT& kept = *snapshot;
  m_snapshots[name.str()] = std::move(snapshot);
  return kept;
}

// Loads what a row shows while its key follows the project. Callers check that i lies within the
// project's keys and set row.global and row.key themselves.
void CHardButtonMgrModel::RowFromProjectKey(HARDKEYROW& row, int i, bool keepTemplate) {
  const HARDKEYS& project = *m_pDoc->GetPrjData()->m_hardKeys[static_cast<size_t>(i)];
  // A project key without a join counts as having its own number: index 4 gives "5". Without a
  // join column the row's join stays as it was.
  if (m_bJoinColumn) row.join = project.m_strJoin.IsEmpty() ? Decimal(i + 1) : project.m_strJoin;
  row.pageFlip = KeyPageFlip(project);
  OptionsFromKey(row, project);
  (void)keepTemplate;  // the template data is kept except for a remote driven by the configuration tool
  row.templateData = KeyTemplateData(project);
}

// Refills m_rows for the view that m_strShownPage names. Values come from the project when the
// page follows it as a whole, and otherwise key by key. m_strLoadedPage records whose values the
// rows hold.
void CHardButtonMgrModel::LoadRows(bool storeFirst, bool renewSnapshot, bool keepTemplate) {
  if (!m_pDoc) return;
  // Goes by the page that was loaded, not the one shown, so the project's edits are still stored
  // when the view has already moved on to a page.
  if (IsProjectLevel(m_strLoadedPage) && storeFirst) StoreRowsInProject();
  const bool rich = m_pDoc->IsKelvoGraphicsProject() != FALSE;
  if (IsProjectView()) {
    // A rich project's keys are what its tree holds.
    if (rich) m_pDoc->ReadProjectHardKeys();
    LoadProjectRows();
    m_strLoadedPage = kProjectLevel;
    return;
  }
  // This stores into the page now shown, so callers that have just changed m_strShownPage pass
  // false; otherwise the old page's rows would land in the new page.
  if (storeFirst) StoreRowsInPage(false, CString());
  CPrjItem* page = FindPage(m_strShownPage);
  // Leaves m_strLoadedPage as it was. CommitShownRows notices that it differs from the shown page
  // and stores nothing.
  if (!page) return;
  if (rich) m_pDoc->ReadPageHardKeys(page->GetPageName());
  EnsurePageKeys(page);
  // Taken after the tree has been read but before the loops below can change the page's keys, so
  // Cancel gets the keys as they stood.
  TakeSnapshot(page, renewSnapshot);
  CPageData& data = *page->GetPageData();
  CPrjData& project = *m_pDoc->GetPrjData();
  const int projectKeys = KeyTotal(project.m_hardKeys, project.m_nHardKeyCount);
  const int pageKeys = KeyTotal(data.m_hardKeys, data.m_nHardKeyCount);
  // The values come from the project, yet row.key and row.global come from the page's own key, so
  // the tool is told of the page's key.
  if (data.m_bUseProjectKeys) {
    for (int i = 0; i < std::min(m_nKeyCount, projectKeys); ++i) {
      HARDKEYROW& row = m_rows[static_cast<size_t>(i)];
      RowFromProjectKey(row, i, keepTemplate);
      if (i < pageKeys) {
        HARDKEYS& key = *data.m_hardKeys[static_cast<size_t>(i)];
        row.global = key.m_nKeyInt0;
        row.key = &key;
        if (!key.m_pPageItem) key.m_pPageItem = page;
        // A rich page's keys and tree follow the project's keys it uses.
        if (rich) {
          const HARDKEYS& from = *project.m_hardKeys[static_cast<size_t>(i)];
          key.m_strJoin = from.m_strJoin;
          CopyKeyTargets(key, from);
        }
      }
    }
    if (rich) m_pDoc->WritePageHardKeys(page->GetPageName());
  } else {
    for (int i = 0; i < std::min(m_nKeyCount, pageKeys); ++i) {
      HARDKEYROW& row = m_rows[static_cast<size_t>(i)];
      HARDKEYS& key = *data.m_hardKeys[static_cast<size_t>(i)];
      // This one key follows the project although the page does not. If the project has no key at
      // this index, the page's own values are used.
      if (key.m_nKeyInt0 == 1 && i < projectKeys) {
        RowFromProjectKey(row, i, keepTemplate);
        if (m_bJoinColumn) {
          const CString& projectJoin = project.m_hardKeys[static_cast<size_t>(i)]->m_strJoin;
          // Replaces the join that RowFromProjectKey just set: the project's join is used if both
          // keys have one, and the key number otherwise. At i = 2 with project join "40" and an
          // empty page join, the row gets "3".
          row.join = !key.m_strJoin.IsEmpty() && !projectJoin.IsEmpty() ? projectJoin : Decimal(i + 1);
        }
      } else {
        if (m_bJoinColumn) row.join = key.m_strJoin.IsEmpty() ? Decimal(i + 1) : key.m_strJoin;
        row.pageFlip = KeyPageFlip(key);
        row.templateData = KeyTemplateData(key);
        OptionsFromKey(row, key);
      }
      row.global = key.m_nKeyInt0;
      row.key = &key;
      if (!key.m_pPageItem) key.m_pPageItem = page;
    }
  }
  // Set last, once the rows really hold this page.
  m_strLoadedPage = m_strShownPage;
}

// Writes as many rows as both sides have. Rows without a project key are left out.
void CHardButtonMgrModel::StoreRowsInProject() {
  if (!m_pDoc) return;
  CPrjData& project = *m_pDoc->GetPrjData();
  const int n = std::min(m_nKeyCount, KeyTotal(project.m_hardKeys, project.m_nHardKeyCount));
  for (int i = 0; i < n; ++i)
    RowIntoKey(m_rows[static_cast<size_t>(i)], *project.m_hardKeys[static_cast<size_t>(i)], m_bJoinColumn);
  if (m_custom && m_bAdvancedBatteryUser) m_custom->StoreSettings();
  // LoadRows reads a rich project's keys from its tree again, so a store that did not reach the
  // tree would be lost at the next load.
  if (m_pDoc->IsKelvoGraphicsProject()) m_pDoc->WriteProjectHardKeys();
}

// An empty name means the shown page. Besides the rows it writes m_bUseProject into the page, so
// that flag has to have been brought up to date for this page before the call. Without keys per
// page, or for a page FindPage does not give, nothing happens.
void CHardButtonMgrModel::StoreRowsInPage(bool /*fromCheckBox*/, const CString& name) {
  if (!m_bPageKeys) return;
  CPrjItem* page = FindPage(name.IsEmpty() ? m_strShownPage : name);
  if (!page) return;
  CPageData& data = *page->GetPageData();
  if (!data.m_hardKeys.empty()) {
    const int n = std::min(m_nKeyCount, KeyTotal(data.m_hardKeys, data.m_nHardKeyCount));
    for (int i = 0; i < n; ++i)
      RowIntoKey(m_rows[static_cast<size_t>(i)], *data.m_hardKeys[static_cast<size_t>(i)], m_bJoinColumn);
  }
  // The check box and the flag the model keeps are one.
  data.m_bUseProjectKeys = m_bUseProject ? 1 : 0;
  if (m_pDoc->IsKelvoGraphicsProject()) m_pDoc->WritePageHardKeys(page->GetPageName());
}

// The target follows m_strShownPage, so this has to run before that name changes; OnTreeClick
// shows the order.
void CHardButtonMgrModel::StoreShownRows() {
  if (!m_bPageKeys || IsProjectLevel(TreePageName(false, m_strShownPage)))
    StoreRowsInProject();
  else
    StoreRowsInPage(true, CString());
}

// Stores the shown rows, the column widths and the tabs. Either early return skips all three.
void CHardButtonMgrModel::CommitShownRows() {
  // While the tool drives the program, rows it has not heard of are not
  // stored.
  if (IsWizardMode() && !m_bToolChanged) return;
  // Rows loaded for a page that has gone since are not stored anywhere.
  if (m_strLoadedPage != m_strShownPage && !IsProjectView()) return;
  StoreShownRows();
  SaveLayoutSettings();
  CommitTabs();
}

void CHardButtonMgrModel::SaveLayoutSettings() const {
  const CString ini = qv::document::SettingsFileOf(m_pDoc);
  for (int c = 0; c < m_grid.ColumnCount(); ++c) {
    CString key, value;
    // The settings count columns from 1, so "Column_1" is the column of key names.
    key.Format("Column_%i", c + 1);
    value.Format("%i", m_grid.GetColumnWidthAt(c));
    WritePrivateProfileString("HBMGridWidth", key, value, ini);
  }
}

// Returns false and leaves both sizes untouched when no width was stored. With a width but no
// height it returns true and a height of 0.
bool CHardButtonMgrModel::ReadWindowSize(const CString& ini, int& width, int& height) {
  char buffer[80] = {};
  GetPrivateProfileString("HBMWidth", "Width", "", buffer, sizeof buffer, ini);
  if (!buffer[0]) return false;
  width = std::atoi(buffer);
  buffer[0] = 0;
  GetPrivateProfileString("HBMHeight", "Height", "", buffer, sizeof buffer, ini);
  height = std::atoi(buffer);
  return true;
}

void CHardButtonMgrModel::SaveWindowSize(const CString& ini, int width, int height) {
  CString value;
  value.Format("%i", width);
  WritePrivateProfileString("HBMWidth", "Width", value, ini);
  value.Format("%i", height);
  WritePrivateProfileString("HBMHeight", "Height", value, ini);
}

void CHardButtonMgrModel::RememberRowSelection(const std::function<bool(int key)>& selected) {
  // One slot more than there are keys, so a key number from 1 up is its own index and slot 0 stays
  // unused.
  m_rememberedRows.assign(static_cast<size_t>(m_nKeyCount) + 1, 0);
  for (int key = 1; key <= m_nKeyCount; ++key) m_rememberedRows[static_cast<size_t>(key)] = selected(key) ? 1 : 0;
}

void CHardButtonMgrModel::RestoreRowSelection(const std::function<void(int key, bool selected)>& select) const {
  // The size test covers a call before anything was remembered: the vector is then empty and
  // nothing is selected.
  for (int key = 1; key <= m_nKeyCount && key < static_cast<int>(m_rememberedRows.size()); ++key)
    select(key, m_rememberedRows[static_cast<size_t>(key)] == 1);
}

// Gives an empty path for the project level, for a page without a layout and when the panel knows
// no image name, so the caller has a single case to test for "no preview".
CString CHardButtonMgrModel::PagePreviewPath(const CString& imagesFolder) const {
  if (m_strShownPage == kProjectLevel || imagesFolder.IsEmpty()) return CString();
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page || page->GetPageData()->m_nLayoutIndex == 0) return CString();
  char name[100] = {};
  if (!pnlGetPagelayoutImageName(name, sizeof name, page->GetPageData()->m_nLayoutIndex, "") || !name[0])
    return CString();
  const auto path = qv::ConfinedJoin(imagesFolder, name);
  return path ? *path : CString();
}

// Stores the follow mark of the current row in the shown page's key. Nothing happens in project
// view or when m_nCurRow names no key.
void CHardButtonMgrModel::StoreRowUseProject() {
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page || m_nCurRow < 1 || m_nCurRow > m_nKeyCount) return;
  CPageData& data = *page->GetPageData();
  const int i = m_nCurRow - 1;
  if (i >= KeyTotal(data.m_hardKeys, data.m_nHardKeyCount)) return;
  HARDKEYS& key = *data.m_hardKeys[static_cast<size_t>(i)];
  const HARDKEYROW& row = m_rows[static_cast<size_t>(i)];
  CPrjData& project = *m_pDoc->GetPrjData();
  // When the key starts to follow the project it also takes the project's values. When it stops,
  // the values it holds stay as the starting point.
  if (row.global == 1 && i < KeyTotal(project.m_hardKeys, project.m_nHardKeyCount)) {
    const HARDKEYS& projectKey = *project.m_hardKeys[static_cast<size_t>(i)];
    if (m_bJoinColumn) key.m_strJoin = projectKey.m_strJoin;
    CopyKeyTargets(key, projectKey);
    for (int o = 1; o <= 4; ++o) SetKeyOption(key, o, KeyOption(projectKey, o));
  }
  key.m_nKeyInt0 = row.global;
}

// ---- Views --------------------------------------------------------------------------------

void CHardButtonMgrModel::ShowPage(const CString& pageName, bool load) {
  // An empty name means the page already shown, and a name that no longer leads to a page falls
  // back to the project level. FillKeyRow counts on this after a deletion.
  CString name = pageName.IsEmpty() ? m_strShownPage : pageName;
  if (!IsProjectLevel(name) && !FindPage(name)) name = kProjectLevel;
  m_strShownPage = name;
  if (IsProjectView()) {
    if (load) LoadRows(true, false, true);
    LoadProjectRows();
    m_bUseProject = false;
  } else {
    // Has to run before the rows are filled: FillRows closes the whole grid by m_bUseProject, and
    // a later store writes that flag into the page.
    UpdateUseProjectCheck();
    if (load) LoadRows(false, false, true);
  }
  // The rows are kept current even while the key grid is not shown; just the cells wait.
  if (m_bKeyGridShown) FillRows(name, IsProjectView());
}

void CHardButtonMgrModel::OnShownPageChanged() {
  // The choices leave out the shown page, so they are rebuilt whenever another page is shown.
  RefreshPageFlipChoices();
  if (IsProjectLevel(m_strShownPage)) {
    AddCustomSettingsTab();
    LoadRows(true, false, true);
    LoadProjectRows();
    m_bUseProject = false;
  } else {
    RemoveCustomSettingsTab();
    UpdateUseProjectCheck();
    LoadRows(false, false, true);
  }
  for (int r = 1; r <= m_nKeyCount; ++r) m_grid.SetCellOptions(r, kColPageFlip, m_arrPageFlips);
  m_grid.ClearSelection();
}

void CHardButtonMgrModel::OnTreeClick(const CString& pageName) {
  if (pageName.IsEmpty()) return;
  // The rows and tabs still belong to the page shown so far, and both are stored while
  // m_strShownPage still names it.
  StoreShownRows();
  CommitTabs();
  m_strShownPage = TreePageName(false, pageName);
  // No row is current on the new page. CommitJoin and CommitPageFlip refuse row 0, and CurrentKey
  // falls back on the first row.
  m_nCurRow = 0;
  OnShownPageChanged();
  ShowPage(m_strShownPage, true);
  RebuildRemoteEditorTabs();
}

// Returns 0 when it switched to another listed page. It returns 1 when the page is already shown,
// is not listed, or is the project level, which is switched to nevertheless.
int CHardButtonMgrModel::SelectPageByName(const CString& name) {
  if (name == m_strShownPage) return 1;
  if (IsProjectLevel(name)) {
    OnTreeClick(name);
    return 1;
  }
  if (CPrjItem* page = FindPage(name); page && IsListedPage(page)) {
    OnTreeClick(name);
    return 0;
  }
  return 1;
}

// Keeps the old flag when no page is found, so ShowPage sets it to false itself for the project
// level.
void CHardButtonMgrModel::UpdateUseProjectCheck() {
  if (!m_bPageKeys) return;
  if (CPrjItem* page = FindPage(m_strShownPage)) m_bUseProject = page->GetPageData()->m_bUseProjectKeys != 0;
}

// Switches the whole shown page between its own keys and the project's. The copy for Cancel is
// taken before the change, and the tool is told before it with 0 and after it with 1.
void CHardButtonMgrModel::OnUseProjectCheck(bool checked) {
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page) return;
  TakeSnapshot(page, false);
  page->SetModified(TRUE);
  if (m_pTool) m_pTool->NotifyPropertiesChanged(page, 0, 0);
  // Set before LoadRows, which first stores this flag in the page and then picks the source of the
  // rows by it.
  m_bUseProject = checked;
  LoadRows(true, false, false);
  if (m_bUseProject && !m_pTool) LoadProjectRows();
  if (m_pTool) {
    // Keys that follow the project are no items of their own for the tool.
    if (m_bUseProject)
      for (const std::unique_ptr<HARDKEYS>& key : page->GetPageData()->m_hardKeys) key->SetKelvoObjectId(0, 1);
    m_bToolChanged = true;
    m_pDoc->SetProjectModified(TRUE, TRUE);
    m_pTool->NotifyPropertiesChanged(page, 1, 0);
    m_pTool->NotifyObjectSelected(nullptr, FALSE, 0);
  }
  // The rows are loaded already, so this just shows them again.
  ShowPage(m_strShownPage, false);
  NotifyToolKeySelected(0);
}

void CHardButtonMgrModel::RefreshPageFlipChoices() {
  // The shown page is left out below, so a key cannot be given a flip to its own page. Panel code
  // 8 gets one more choice at the end.
  m_arrPageFlips = {"(None)", "(Return)"};
  if (m_pDoc) {
    CPrjDocIterator pages(m_pDoc);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
      if (!IsListedPage(page)) continue;
      if (m_bPageKeys && page->GetPageName() == m_strShownPage) continue;
      m_arrPageFlips.push_back(page->GetPageName());
    }
    if (pnlGetPanelCodeForPanel(m_pDoc->GetPanelType()) == 8) m_arrPageFlips.emplace_back("(Page Flip to First Page)");
  }
}

// Answers in two ways: it returns the text and usually sets m_nJoinValue as well. "12" gives 12
// and "None" gives 0. An empty join on an older panel database gives the key number, or 0 for
// compiler type 12. An index outside the keys returns empty text and leaves the value alone.
CString CHardButtonMgrModel::GetRowJoinText(int index) {
  if (!m_bJoinColumn || index < 0 || index >= m_nKeyCount) return CString();
  const CString& join = m_rows[static_cast<size_t>(index)].join;
  CString result = join;
  if (join.IsEmpty() && m_nPanelDbVersion >= 10110000) {
    char buffer[PNL_TEXT_SIZE] = {};
    result = pnlGetHardkeyInitialJoin(buffer, 0) ? CString(buffer) : CString();
  }
  if (!join.IsEmpty() || m_nPanelDbVersion < 10110000) {
    if (join == "0")
      m_nJoinValue = 0;
    else if (!join.IsEmpty())
      m_nJoinValue = static_cast<int>(std::atol(join));
    else
      m_nJoinValue = CompilerType() == 12 ? 0 : index + 1;
  }
  return result;
}

// Keeps the project's keys as Cancel will restore them and as OK will compare them. With no keys
// there is nothing to keep, and m_bSavedProject is not set.
void CHardButtonMgrModel::SaveProjectRows() {
  if (!m_pDoc) return;
  const CPrjData& project = *m_pDoc->GetPrjData();
  if (project.m_hardKeys.empty()) return;
  m_savedProjectRows.assign(static_cast<size_t>(m_nKeyCount), HARDKEYROW());
  const int n = std::min(m_nKeyCount, KeyTotal(project.m_hardKeys, project.m_nHardKeyCount));
  for (int i = 0; i < n; ++i) {
    HARDKEYROW& row = m_savedProjectRows[static_cast<size_t>(i)];
    const HARDKEYS& key = *project.m_hardKeys[static_cast<size_t>(i)];
    row.join = key.m_strJoin;
    row.pageFlip = KeyPageFlip(key);
    row.templateData = KeyTemplateData(key);
    row.global = key.m_nKeyInt0;
    OptionsFromKey(row, key);
  }
  m_bSavedProject = true;
}

void CHardButtonMgrModel::OnProjectKeysReplaced() {
  // Must not store first: the rows still hold the old keys' values and would overwrite the new
  // ones. The new keys then become the state that Cancel returns to.
  LoadRows(false, false, true);
  SaveProjectRows();
  if (m_bKeyGridShown) FillRows(m_strShownPage, IsProjectView());
}

void CHardButtonMgrModel::SnapshotPage(const CString& name) {
  const CString page = name.IsEmpty() ? m_strShownPage : name;
  if (IsProjectLevel(page)) return;  // the project's copy is taken once, when the manager opens
  // Renews the copy, so a Cancel after this goes back to the page as it is now. The undo record
  // keeps its first state.
  if (CPrjItem* item = FindPage(page)) TakeSnapshot(item, true);
}

// ---- Editing ------------------------------------------------------------------------------

bool CHardButtonMgrModel::IsValidJoinText(const CString& text) {
  // Empty text is valid and also changes the grid: the current row's cell then shows "None".
  // Callers that need the final text read the cell again.
  if (text.IsEmpty()) {
    if (m_nCurRow > 0) m_grid.SetCellText(m_nCurRow, kColJoin, "None");
    return true;
  }
  if (text.CompareNoCase("None") == 0 || text.CompareNoCase("0") == 0) return true;
  // A name the panel knows is accepted before the characters are looked at, so refused characters
  // do not rule out a known name.
  if (pnlGetJoinValue(text) > 0) return true;
  for (int i = 0; i < text.GetLength(); ++i)
    if (IsRefusedJoinCharacter(text[i])) return false;
  const int number = std::atoi(text);
  // Outside compiler type 12 the range is 0 to 65535, so 70000 is refused. For type 12 a number
  // has to be 0 or lie within the panel's digital join limits.
  if (CompilerType() != 12) return number >= 0 && number <= 65535;
  return number == 0 || (number >= pnlGetMinDigitalJoin() && number <= pnlGetMaxDigitalJoin());
}

bool CHardButtonMgrModel::IsValidPageFlip(const CString& text) {
  // Does not refuse anything: text that matches no choice, ignoring case and outer spaces, is
  // replaced by "(None)" in the current row's cell, and true is returned. The caller has to read
  // the cell again for the result.
  const CString wanted = Trimmed(text);
  bool found = false;
  for (const CString& choice : m_arrPageFlips)
    if (!wanted.IsEmpty() && Trimmed(choice).CompareNoCase(wanted) == 0) found = true;
  if (!found && m_nCurRow > 0) m_grid.SetCellText(m_nCurRow, kColPageFlip, "(None)");
  return true;
}

void CHardButtonMgrModel::MakeCurrent(int row, int column) {
  m_nCurRow = row;
  m_nCurCol = column;
}

void CHardButtonMgrModel::OnGridCellClick(int row, int column) {
  if (row < 0 || row > m_nKeyCount || column < 0 || column >= GetKeyColumnCount()) return;
  MakeCurrent(row, column);
  NotifyToolKeySelected(0);
}

// Falls back on the first row when no valid row is current, so the tool has a key to select after
// a page change. The result can still be null if that row has no stored key.
HARDKEYS* CHardButtonMgrModel::CurrentKey() const {
  if (m_rows.empty()) return nullptr;
  const int index = m_nCurRow >= 1 && m_nCurRow <= static_cast<int>(m_rows.size()) ? m_nCurRow - 1 : 0;
  return m_rows[static_cast<size_t>(index)].key;
}

void CHardButtonMgrModel::NotifyToolKeySelected(int value) {
  if (!m_pTool || m_rows.empty()) return;
  if (HARDKEYS* key = CurrentKey()) m_pTool->NotifyObjectSelected(key, FALSE, value);
}

// Callers pass phase 0 before they change a key and 1 once the change is made. Without a tool this
// does nothing.
void CHardButtonMgrModel::ReportKeyChange(int phase) const {
  if (!m_pTool) return;
  if (HARDKEYS* key = CurrentKey()) m_pTool->NotifyPropertiesChanged(key, phase, 0);
}

void CHardButtonMgrModel::ReportToolChange(bool told) {
  if (!m_pTool) return;
  // Without this mark CommitShownRows would skip the store while the tool drives the program.
  m_bToolChanged = true;
  m_pDoc->SetProjectModified(TRUE, TRUE);
  ReportKeyChange(1);
  if (told) m_pTool->NotifyProjectModified();
}

// Puts m_strEditJoin into the current row, stores it and passes it on. MakeCurrent has to have
// been called and m_strEditJoin set. Returns 0 when the text is refused or no row is current.
int CHardButtonMgrModel::CommitJoin() {
  if (!m_bJoinColumn || !IsValidJoinText(m_strEditJoin) || m_nCurRow < 1) return 0;
  HARDKEYROW& row = m_rows[static_cast<size_t>(m_nCurRow - 1)];
  if (row.join != m_strEditJoin) m_pDoc->SetProjectModified(TRUE, TRUE);
  // The tool first handles what it was already told, then hears of the
  // change before it is made.
  if (m_pTool) m_pTool->WaitForPendingMessages();
  ReportKeyChange(0);
  if (!m_strEditJoin.IsEmpty() && m_strEditJoin != "0" && m_strEditJoin.CompareNoCase("NONE") != 0) {
    const int named = pnlGetJoinValue(m_strEditJoin);
    // A named join is stored by its number: a name the panel resolves to 42 is kept as "42", while
    // the cell goes on showing the name that was typed.
    row.join = named > 0 ? Decimal(named) : m_strEditJoin;
  } else {
    row.join = "None";
  }
  m_grid.SetCellText(m_nCurRow, kColJoin, m_strEditJoin);
  StoreShownRows();
  if (IsProjectView()) {
    // The pages whose key follows the project take the new join; their
    // copies for Cancel are taken before.
    const int i = m_nCurRow - 1;
    CPrjDocIterator pages(m_pDoc);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
      if (page->IsSubpage()) continue;
      CPageData& data = *page->GetPageData();
      if (i >= KeyTotal(data.m_hardKeys, data.m_nHardKeyCount)) continue;
      HARDKEYS& key = *data.m_hardKeys[static_cast<size_t>(i)];
      // Either mark is enough for the page's key to take the project's join: the key's own or that
      // of the whole page.
      if (!key.m_nKeyInt0 && !data.m_bUseProjectKeys) continue;
      TakeSnapshot(page, false);
      key.m_strJoin = row.join;
      page->SetModified(TRUE);
    }
  }
  ReportToolChange(false);
  MarkJoinCell(m_nCurRow);
  NotifyToolKeySelected(0);
  return 1;
}

// A negative row marks the keys of the whole grid. The tabs are refreshed once afterwards, not
// once per row.
void CHardButtonMgrModel::MarkJoinCell(int row) {
  if (row < 0) {
    for (int r = 1; r <= m_nKeyCount; ++r) MarkKeyJoin(r);
  } else {
    MarkKeyJoin(row);
  }
  RefreshTabJoinMarks();
}

void CHardButtonMgrModel::MarkKeyJoin(int row) {
  if (!m_pTool || !m_pDoc || row < 1 || row > m_nKeyCount) return;
  // A key whose join the tool's join table holds without an action.
  const CString& join = m_rows[static_cast<size_t>(row - 1)].join;
  bool number = !join.IsEmpty() && join.CompareNoCase("None") != 0;
  // Stops at the first character that is not a digit, so just plain numbers reach atoi; a name or
  // "None" gets no mark.
  for (int i = 0; number && i < join.GetLength(); ++i) number = join[i] >= '0' && join[i] <= '9';
  // Image 0 is the mark for a join without an action, and -1 takes the mark away again.
  m_grid.SetCellImage(row, 0, number && !m_pDoc->ToolSession().JoinHasAction(1, std::atoi(join)) ? 0 : -1);
}

void CHardButtonMgrModel::RefreshTabJoinMarks() {
  if (!m_pTool) return;
  for (const std::unique_ptr<CHardBtnPropTab>& tab : m_tabs) tab->RefreshJoinActionMarks();
}

// Gives the row a free digital join, searched for from the join it holds now. It returns false for
// a closed cell, for a key that follows the project and when no free join is found.
bool CHardButtonMgrModel::AssignFreeJoin(int row) {
  m_grid.ClearJoinModes();
  if (!m_pDoc || !m_bJoinColumn || row < 1 || row > m_nKeyCount || !CanEditCell(row, kColJoin)) return false;
  MakeCurrent(row, kColJoin);
  if (!IsProjectView() && m_rows[static_cast<size_t>(row - 1)].global == 1) return false;
  const int join = m_pDoc->Joins().GetFreeDigitalJoin(std::atoi(m_rows[static_cast<size_t>(row - 1)].join));
  if (join <= 0) return false;
  m_strEditJoin = Decimal(join);
  m_nJoinValue = join;
  return CommitJoin() != 0;
}

// Lets the user pick a join and then ends the cell's edit with it, so the choice passes the same
// checks as typed text. The guards match those of AssignFreeJoin.
bool CHardButtonMgrModel::PickJoinFromMap(int row, qv::objdialogs::IJoinComboBox* box) {
  m_grid.ClearJoinModes();
  if (!m_pDoc || !m_bJoinColumn || row < 1 || row > m_nKeyCount || !CanEditCell(row, kColJoin)) return false;
  if (!IsProjectView() && m_rows[static_cast<size_t>(row - 1)].global == 1) return false;
  MakeCurrent(row, kColJoin);
  const CString shown = m_grid.GetCellText(row, kColJoin);
  // The cell may show a description in place of a number, so the name is looked up first. "None"
  // reads as 0, and a negative number is raised to 0.
  const int named = pnlGetJoinValue(shown);
  const int before = named > 0 ? named : std::max(0, std::atoi(shown));
  // The map's anchor: a legend that stands for no object of the page.
  CLegend anchor;
  int picked = before;
  {
    qv::objdialogs::CJoinPicker picker;
    picker.Init(nullptr, &anchor, box, qv::objdialogs::CJoinPicker::kDigital, before, 0);
    picker.SetDocument(m_pDoc);
    picked = picker.PickFromJoinMap();
  }
  // An unchanged or negative result leaves the key as it is. A pick of 0 goes on and becomes
  // "None" below.
  if (picked == before || picked < 0) return false;
  return m_grid.EndCellEdit(row, kColJoin, picked == 0 ? CString("None") : Decimal(picked)) >= 0;
}

std::vector<CString> CHardButtonMgrModel::JoinNameChoices() const {
  return qv::objdialogs::DescribedJoins(qv::document::PanelOf(m_pDoc), qv::objdialogs::CJoinPicker::kDigital,
                                        m_pDoc && m_pDoc->GetPrjData()->m_bKeyboard);
}

// Stores m_strEditPageFlip in the current row and returns whether that counts as a change. The row
// is stored in either case. FillRows and RefreshRow pass false for corrections the tool should not
// hear of.
bool CHardButtonMgrModel::CommitPageFlip(bool notify) {
  if (m_nCurRow < 1 || m_nCurRow > m_nKeyCount) return false;
  HARDKEYROW& row = m_rows[static_cast<size_t>(m_nCurRow - 1)];
  if (notify) ReportKeyChange(0);
  bool counts = row.pageFlip != m_strEditPageFlip;
  // An empty flip, "None" and "(None)" all mean no flip, so replacing one of the first two by the
  // last does not mark the project as changed.
  if ((row.pageFlip == "None" || row.pageFlip.IsEmpty()) && m_strEditPageFlip == "(None)") counts = false;
  if (counts && m_pDoc) m_pDoc->SetProjectModified(TRUE, TRUE);
  row.pageFlip = m_strEditPageFlip;
  StoreShownRows();
  if (notify && m_pTool) {
    if (counts) ReportToolChange(true);
    if (HARDKEYS* key = CurrentKey()) m_pTool->NotifyObjectSelected(key, FALSE, 0);
  }
  return counts;
}

// Uses m_nCurRow without checking it; OnGridEndEdit has made a valid row current before it calls
// this.
void CHardButtonMgrModel::OnTemplateEdited() {
  HARDKEYROW& row = m_rows[static_cast<size_t>(m_nCurRow - 1)];
  ReportKeyChange(0);
  const bool changed = row.templateData != m_strEditTemplate;
  if (changed) m_pDoc->SetProjectModified(TRUE, TRUE);
  row.templateData = m_strEditTemplate;
  m_grid.SetCellText(m_nCurRow, kColTemplate, m_strEditTemplate);
  StoreShownRows();
  if (changed) ReportToolChange(true);
}

// The order carries the meaning: the page is copied for Cancel and the tool is told first, then
// the mark changes, is stored, and the row is loaded again from wherever its values now come from.
void CHardButtonMgrModel::SetRowUseProject(int value) {
  if (m_nCurRow < 1 || m_nCurRow > m_nKeyCount) return;
  if (CPrjItem* page = FindPage(m_strShownPage)) {
    TakeSnapshot(page, false);
    page->SetModified(TRUE);
  }
  ReportKeyChange(0);
  m_rows[static_cast<size_t>(m_nCurRow - 1)].global = value;
  StoreRowUseProject();
  ReloadRow(true, false, m_nCurRow);
  RefreshRow();
  NotifyToolKeySelected(0);
}

void CHardButtonMgrModel::SetRowUseProject(int row, int value) {
  MakeCurrent(row, kColUseProject);
  SetRowUseProject(value);
}

// Shows the current row again after its source changed. It covers for one row what FillRows does
// for the grid, including the removal of a flip to the page itself.
void CHardButtonMgrModel::RefreshRow() {
  const int r = m_nCurRow;
  if (r < 1 || r > m_nKeyCount) return;
  HARDKEYROW& row = m_rows[static_cast<size_t>(r - 1)];
  m_grid.SetCellCheck(r, kColUseProject, row.global != 0);
  // A rich page's keys go into its tree and are shown again from there.
  if (m_pDoc && m_pDoc->IsKelvoGraphicsProject() && FindPage(m_strShownPage)) {
    m_pDoc->WritePageHardKeys(m_strShownPage);
    m_pDoc->ShowPageHardKeys(m_strShownPage);
  }
  // Also sets m_nJoinValue, which the next test reads, so the two cannot be swapped.
  CString join = GetRowJoinText(r - 1);
  char description[256] = {};
  if (m_nJoinValue > 0 && pnlGetJoinDescription(description, sizeof description, m_nJoinValue, 0)) join = description;
  m_grid.SetCellText(r, kColJoin, join);
  for (int o = 1; o <= 4; ++o) m_grid.SetCellCheck(r, kColUseProject + 1 + o, row.option[static_cast<size_t>(o - 1)]);
  if (row.pageFlip.IsEmpty()) {
    m_grid.SetCellText(r, kColPageFlip, "(None)");
  } else if (row.pageFlip.CompareNoCase(m_strShownPage) != 0) {
    m_grid.SetCellText(r, kColPageFlip, row.pageFlip);
  } else {
    m_strEditPageFlip = "(None)";
    CommitPageFlip(false);
    m_grid.SetCellText(r, kColPageFlip, "(None)");
  }
  if (GetKeyColumnCount() > kColTemplate) m_grid.SetCellText(r, kColTemplate, row.templateData);
  SetCellColours(r);
}

// Loads one row again from the shown page or the project. In project view FindPage gives null and
// the row stays as it is.
void CHardButtonMgrModel::ReloadRow(bool storeFirst, bool keepTemplate, int r) {
  if (r < 1 || r > m_nKeyCount || !m_pDoc) return;
  // Stores the whole set of rows, not just row r, so edits in other rows reach the page too.
  if (storeFirst) StoreRowsInPage(false, m_strShownPage);
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page) return;
  EnsurePageKeys(page);
  const int i = r - 1;
  HARDKEYROW& row = m_rows[static_cast<size_t>(i)];
  CPageData& data = *page->GetPageData();
  CPrjData& project = *m_pDoc->GetPrjData();
  const bool hasKey = i < KeyTotal(data.m_hardKeys, data.m_nHardKeyCount);
  if (!hasKey || data.m_hardKeys[static_cast<size_t>(i)]->m_nKeyInt0) {
    if (i < KeyTotal(project.m_hardKeys, project.m_nHardKeyCount)) RowFromProjectKey(row, i, keepTemplate);
    // RowFromProjectKey leaves the mark alone, so it is taken from the page's key here.
    if (hasKey) row.global = data.m_hardKeys[static_cast<size_t>(i)]->m_nKeyInt0;
    return;
  }
  const HARDKEYS& key = *data.m_hardKeys[static_cast<size_t>(i)];
  if (m_bJoinColumn) row.join = key.m_strJoin.IsEmpty() ? Decimal(r) : key.m_strJoin;
  // A flip to a page that no longer exists is replaced by "(None)" in the row and the cell. The
  // stored key still has the old name until the rows are stored, which is why m_lastReloadReset is
  // raised.
  if (const CString flip = KeyPageFlip(key); flip.IsEmpty() || IsPageFlipTarget(flip)) {
    row.pageFlip = flip;
  } else {
    row.pageFlip = "(None)";
    m_grid.SetCellText(r, kColPageFlip, "(None)");
    m_lastReloadReset = true;
  }
  row.templateData = KeyTemplateData(key);
  row.global = key.m_nKeyInt0;
  OptionsFromKey(row, key);
}

bool CHardButtonMgrModel::ReloadRows(bool storeFirst, bool keepTemplate, bool allRows) {
  m_lastReloadReset = false;
  // For a single row a reset flip is just reported; storing it is up to the caller, as
  // RenamePageFlips does.
  if (!allRows) {
    ReloadRow(storeFirst, keepTemplate, m_nCurRow);
    return m_lastReloadReset;
  }
  for (int r = 1; r <= m_nKeyCount; ++r) {
    m_lastReloadReset = false;
    ReloadRow(storeFirst, keepTemplate, r);
  }
  if (m_lastReloadReset) StoreRowsInPage(true, CString());
  return m_lastReloadReset;
}

// The page has to carry its new name in the document already, because the tree entry is renamed
// first and the page is then looked up by it to reach its own keys.
void CHardButtonMgrModel::RenamePageFlips(const CString& oldName, const CString& newName) {
  RefreshPageFlipChoices();
  if (m_bPageKeys) {
    for (CString& name : m_treePages)
      if (name.CompareNoCase(oldName) == 0) name = newName;
    std::sort(m_treePages.begin(), m_treePages.end());
  }
  auto rename = [&](HardKeyArray& keys, int count) {
    for (int i = 0; i < std::min(m_nKeyCount, KeyTotal(keys, count)); ++i)
      if (KeyPageFlip(*keys[static_cast<size_t>(i)]).CompareNoCase(oldName) == 0)
        SetKeyPageFlip(*keys[static_cast<size_t>(i)], newName);
  };
  // Reaches the pages listed in the tree. The project's keys follow separately below, as they
  // belong to no page.
  for (const CString& name : m_treePages)
    if (CPrjItem* page = FindPage(name)) rename(page->GetPageData()->m_hardKeys, page->GetPageData()->m_nHardKeyCount);
  rename(m_pDoc->GetPrjData()->m_hardKeys, m_pDoc->GetPrjData()->m_nHardKeyCount);
  // The rows follow, so that storing them keeps the new name.
  for (HARDKEYROW& row : m_rows)
    if (row.pageFlip.CompareNoCase(oldName) == 0) row.pageFlip = newName;
  ReloadRows(false, true, false);
  for (int r = 1; r <= m_nKeyCount; ++r) m_grid.SetCellOptions(r, kColPageFlip, m_arrPageFlips);
  // Both stores depend on m_strShownPage, so they come before the renamed page is made the shown
  // one.
  if (IsProjectView())
    StoreRowsInProject();
  else
    StoreRowsInPage(false, CString());
  m_strShownPage = newName;
}

// Takes a check box that has already been toggled. With custom settings an option goes straight
// into the row and its key; otherwise the toggle is taken as the follow mark of a page's key.
void CHardButtonMgrModel::OnKeyCheckChanged(int row, int column, int checked) {
  if (row < 1 || row > m_nKeyCount) return;
  if (m_bCustomSettings && column != kColUseProject) {
    // The option goes into the toggled row's key (of the project or of the
    // shown page).
    const GridCell* cell = m_grid.GetCellAt(row, column);
    if (!cell || column < kColPulse || column > kColKeypad) return;
    // Pulse and No Trans have a width for advanced battery users alone, so a toggle from elsewhere
    // is ignored.
    if ((column == kColPulse || column == kColNoTrans) && !m_bAdvancedBatteryUser) return;
    HardKeyArray* keys = nullptr;
    int count = 0;
    if (IsProjectLevel(m_strShownPage)) {
      keys = &m_pDoc->GetPrjData()->m_hardKeys;
      count = m_pDoc->GetPrjData()->m_nHardKeyCount;
    } else if (CPrjItem* page = FindPage(m_strShownPage)) {
      keys = &page->GetPageData()->m_hardKeys;
      count = page->GetPageData()->m_nHardKeyCount;
    }
    // The Pulse column gives option 1 and Keypad gives 4, matching KeyOption.
    const int option = column - kColUseProject - 1;
    const int value = cell->checked ? 1 : 0;
    HARDKEYROW& keyRow = m_rows[static_cast<size_t>(row - 1)];
    if (keyRow.option[static_cast<size_t>(option - 1)] != value) {
      m_pDoc->SetProjectModified(TRUE, TRUE);
      if (m_pTool) m_bToolChanged = true;
    }
    keyRow.option[static_cast<size_t>(option - 1)] = value;
    // keys is still null when no page was found; the row then changes without a stored key.
    if (keys && row - 1 < KeyTotal(*keys, count)) SetKeyOption(*(*keys)[static_cast<size_t>(row - 1)], option, value);
    NotifyToolKeySelected(0);
    return;
  }
  CPrjItem* page = FindPage(m_strShownPage);
  if (!page) return;
  CPageData& data = *page->GetPageData();
  if (row - 1 < KeyTotal(data.m_hardKeys, data.m_nHardKeyCount)) {
    m_rows[static_cast<size_t>(row - 1)].global = checked;
    data.m_hardKeys[static_cast<size_t>(row - 1)]->m_nKeyInt0 = checked;
    // A toggle by the mouse (its edit was reported before it was made):
    // the tool hears of it made.
    MakeCurrent(row, column);
    ReportToolChange(true);
  }
  // Starts after the follow check, so that column stays open and the user can untick it.
  for (int c = kColJoin; c < GetKeyColumnCount(); ++c) {
    m_grid.SetCellBackColor(row, c, checked ? kProjectCell : kNormalCell);
    UINT state = m_grid.GetCellState(row, c);
    m_grid.SetCellState(row, c, checked ? (state | kStateReadOnly) : (state & ~kStateReadOnly));
  }
}

// Stores a single row. Unlike StoreRowsInPage it touches neither the page's own flag nor a rich
// page's tree.
void CHardButtonMgrModel::StoreKeyRowInPage(int index, const CString& name) {
  if (!m_bPageKeys || index < 0 || index >= m_nKeyCount) return;
  CPrjItem* page = FindPage(name.IsEmpty() ? m_strShownPage : name);
  if (!page) return;
  CPageData& data = *page->GetPageData();
  if (index >= KeyTotal(data.m_hardKeys, data.m_nHardKeyCount)) return;
  RowIntoKey(m_rows[static_cast<size_t>(index)], *data.m_hardKeys[static_cast<size_t>(index)], m_bJoinColumn);
}

bool CHardButtonMgrModel::IsWholeRowSelection() const {
  const CellRange range = m_grid.GetSelectionRange();
  // Column 0 holds the key names and is not part of a selection, so a whole row runs from 1 to the
  // last column: 1 to 8 with nine columns.
  return range.IsValid() && range.minRow >= 1 && range.minCol == 1 && range.maxCol == GetKeyColumnCount() - 1;
}

bool CHardButtonMgrModel::OffersApplyToAllPages() const {
  return IsWholeRowSelection() && !IsProjectLevel(m_strShownPage) && m_bPageKeys;
}

// Copies the selected cells of the shown page into the same keys of the other listed kinds of
// pages. Values come from the grid, except for joins, which come from the rows.
void CHardButtonMgrModel::ApplySelectedKeysToAllPages() {
  if (!m_pDoc) return;
  const CellRange range = m_grid.GetSelectionRange();
  if (!range.IsValid()) return;
  const CString source = m_strShownPage;
  CPrjDocIterator pages(m_pDoc);
  const bool rich = m_pDoc->IsKelvoGraphicsProject() != FALSE;
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    // A rich page's keys are first what its tree holds.
    if (rich) m_pDoc->ReadPageHardKeys(page->GetPageName());
    if (page->IsSoundManagerPage() || !page->GetPageData()->m_bCompile || page->IsWindowLayout() || page->IsSubpage())
      continue;
    if (m_bPageKeys && page->GetPageName() == source) continue;
    EnsurePageKeys(page);
    // The copy is renewed before the page's keys are written.
    TakeSnapshot(page, true);
    CPageData& data = *page->GetPageData();
    // A page that follows the project as a whole does not use its own keys, so they are left
    // alone.
    if (data.m_bUseProjectKeys) continue;
    bool changed = false;
    for (int r = std::max(1, range.minRow); r <= range.maxRow; ++r) {
      // Keys are in order, so once one lies beyond the page's keys the following ones do too.
      if (r - 1 >= KeyTotal(data.m_hardKeys, data.m_nHardKeyCount)) break;
      HARDKEYS& key = *data.m_hardKeys[static_cast<size_t>(r - 1)];
      for (int c = std::max(1, range.minCol); c <= range.maxCol; ++c) {
        const GridCell* cell = m_grid.GetCellAt(r, c);
        // The range is a rectangle that can enclose cells that were not selected, so each cell's
        // own state decides.
        if (!cell || !(cell->state & kStateSelected)) continue;
        const CString& value = cell->text;
        changed = true;
        if (c == kColUseProject) {
          key.m_nKeyInt0 = cell->checked ? 1 : 0;
        } else if (c == kColJoin) {
          if (!m_bJoinColumn) continue;
          // The join the row holds (the cell may show a description).
          const CString& join = m_rows[static_cast<size_t>(r - 1)].join;
          // The result follows this text: empty gives the key number, so "3" for row 3; "0" or
          // "None" gives "None"; a known name gives its number; other text is kept as it is.
          const CString typed = join.IsEmpty() ? value : join;
          if (typed.IsEmpty())
            key.m_strJoin = Decimal(r);
          else if (typed == "0" || typed.CompareNoCase("NONE") == 0)
            key.m_strJoin = "None";
          else if (const int named = pnlGetJoinValue(typed); named != 0)
            key.m_strJoin = Decimal(named);
          else
            key.m_strJoin = typed;
        } else if (c >= kColPulse && c <= kColKeypad) {
          SetKeyOption(key, c - kColUseProject - 1, cell->checked ? 1 : 0);
        } else if (c == kColPageFlip) {
          if (!m_bKeyGridShown) continue;
          SetKeyPageFlip(key, KeyPageFlip(key) == page->GetPageName() ? CString("(None)") : value);
        } else if (c == kColTemplate) {
          SetKeyTemplateData(key, value);
        }
      }
    }
    if (changed) page->SetModified(TRUE);
    if (rich) m_pDoc->WritePageHardKeys(page->GetPageName());
  }
}

bool CHardButtonMgrModel::CopyCells() { return m_grid.EditCopy(); }

bool CHardButtonMgrModel::PasteCells() {
  // The paste changes the shown page's keys, so the copy is taken before it starts.
  SnapshotPage(CString());
  return m_grid.EditPaste();
}

void CHardButtonMgrModel::ClearCells() { m_grid.ClearSelectedCells(); }

// ---- Grid owner ---------------------------------------------------------------------------

bool CHardButtonMgrModel::IsRowChecked(int row) const {
  return m_grid.IsCheckCell(row, kColUseProject) && m_grid.GetCellCheck(row, kColUseProject);
}

// A page that follows the project as a whole is closed before the grid is asked, whatever state
// the single cell has.
bool CHardButtonMgrModel::CanEditCell(int row, int column) const {
  if (FindPage(m_strShownPage) && m_bUseProject) return false;
  return m_grid.IsCellEditableAt(row, column) != FALSE;
}

// 1 means editable, -1 closed, and 0 that the position is no key cell, such as a header.
int CHardButtonMgrModel::GetCellEditState(int row, int column) const {
  if (row < 1 || row > m_nKeyCount || column < 1 || column >= GetKeyColumnCount()) return 0;
  return CanEditCell(row, column) ? 1 : -1;
}

// Closed cells are the ones refused; a position outside the key cells answers 0.
int CHardButtonMgrModel::OnGridBeginEdit(int row, int column) { return GetCellEditState(row, column) < 0 ? -1 : 0; }

// Takes over a finished cell edit. 0 means the new value was accepted and stored; -1 means it was
// refused or changed nothing.
int CHardButtonMgrModel::OnGridEndEdit(int row, int column) {
  if (row < 1 || row > m_nKeyCount || column < 0 || column >= GetKeyColumnCount() || !m_pDoc) return -1;
  MakeCurrent(row, column);
  HARDKEYROW& keyRow = m_rows[static_cast<size_t>(row - 1)];
  // The range test above has to come first, because the cell is dereferenced without a null test.
  GridCell& cell = *m_grid.GetCellAt(row, column);
  switch (column) {
    case kColUseProject: {
      if (IsProjectView()) return -1;
      cell.text.Empty();
      m_nEditUseProject = cell.checked ? 1 : 0;
      // Ends an edit that did not change the mark before SetRowUseProject copies the page and
      // tells the tool.
      if (m_nEditUseProject == keyRow.global) return -1;
      SetRowUseProject(m_nEditUseProject);
      return 0;
    }
    case kColJoin: {
      const CString text = cell.text;
      if (!IsValidJoinText(text)) return -1;
      // Read again from the grid, because IsValidJoinText may just have replaced empty text by
      // "None".
      m_strEditJoin = m_grid.GetCellText(row, column);
      const int named = pnlGetJoinValue(m_strEditJoin);
      m_nJoinValue = named > 0 ? named : static_cast<int>(std::atol(m_strEditJoin));
      // Compares numbers, not text: if the cell shows the description of join 17 and the row holds
      // "17", the name resolves to 17 and nothing is stored.
      if (keyRow.join == Decimal(m_nJoinValue)) return -1;
      return CommitJoin() ? 0 : -1;
    }
    case kColPageFlip: {
      IsValidPageFlip(cell.text);
      // IsValidPageFlip may have replaced unknown text by "(None)", so the cell is read after that
      // call and not before.
      m_strEditPageFlip = m_grid.GetCellText(row, column);
      if (keyRow.pageFlip == m_strEditPageFlip || !CommitPageFlip()) return -1;
      return 0;
    }
    case kColPulse:
    case kColNoTrans:
    case kColScreen:
    case kColKeypad: {
      cell.text.Empty();
      const int option = column - kColUseProject - 1;
      const int value = cell.checked ? 1 : 0;
      if (value == keyRow.option[static_cast<size_t>(option - 1)]) return -1;
      keyRow.option[static_cast<size_t>(option - 1)] = value;
      m_pDoc->SetProjectModified(TRUE, TRUE);
      if (m_pTool) m_bToolChanged = true;
      if (IsProjectView())
        StoreRowsInProject();
      else
        StoreKeyRowInPage(row - 1, CString());
      return 0;
    }
    case kColTemplate: {
      m_strEditTemplate = cell.text;
      if (keyRow.templateData == m_strEditTemplate) return -1;
      OnTemplateEdited();
      return 0;
    }
    default: return 0;
  }
}

// ---- Changes made elsewhere ---------------------------------------------------------------

void CHardButtonMgrModel::BuildPageFlipTargets() {
  // These are the pages a stored flip may lead to, a wider set than the choices offered: window
  // layouts and the shown page itself are kept. ReloadRow tests flips against this list.
  m_arrPageFlipTargets = {"(None)", "(Return)"};
  if (!m_pDoc) return;
  CPrjDocIterator pages(m_pDoc);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (!page->IsSoundManagerPage() && page->GetPageData()->m_bCompile && !page->IsSubpage() &&
        page->GetPageName() != m_strGoingPage)
      m_arrPageFlipTargets.push_back(page->GetPageName());
}

bool CHardButtonMgrModel::IsPageFlipTarget(const CString& name) const {
  const CString wanted = Trimmed(name);
  return std::any_of(m_arrPageFlipTargets.begin(), m_arrPageFlipTargets.end(),
                     [&](const CString& target) { return target.CompareNoCase(wanted) == 0; });
}

void CHardButtonMgrModel::OnPageAdded(const CString& name) {
  RefreshPageFlipChoices();
  if (m_bPageKeys) {
    CPrjItem* page = FindPage(name);
    // Guards against a second entry when the page is already in the tree, comparing without regard
    // to case.
    const bool listed = std::any_of(m_treePages.begin(), m_treePages.end(),
                                    [&](const CString& entry) { return entry.CompareNoCase(name) == 0; });
    if (page && IsListedPage(page) && !listed) {
      m_treePages.push_back(name);
      std::sort(m_treePages.begin(), m_treePages.end());
    }
  }
  if (!name.IsEmpty())
    for (int r = 1; r <= m_nKeyCount; ++r) m_grid.SetCellOptions(r, kColPageFlip, m_arrPageFlips);
  // The page is shown next: the project level's "Custom Settings" goes.
  RemoveCustomSettingsTab();
}

// Removes the page from the tree and replaces flips to it by "(None)" in the listed pages, the
// project and the rows. The rows matter because the store below would otherwise write the deleted
// name back.
void CHardButtonMgrModel::OnPageDeleted(const CString& name) {
  RefreshPageFlipChoices();
  if (m_bPageKeys)
    m_treePages.erase(std::remove_if(m_treePages.begin(), m_treePages.end(),
                                     [&](const CString& entry) { return entry.CompareNoCase(name) == 0; }),
                      m_treePages.end());
  auto clear = [&](HardKeyArray& keys, int count) {
    for (int i = 0; i < std::min(m_nKeyCount, KeyTotal(keys, count)); ++i)
      if (KeyPageFlip(*keys[static_cast<size_t>(i)]).CompareNoCase(name) == 0)
        SetKeyPageFlip(*keys[static_cast<size_t>(i)], "(None)");
  };
  for (const CString& listed : m_treePages)
    if (CPrjItem* page = FindPage(listed)) clear(page->GetPageData()->m_hardKeys, page->GetPageData()->m_nHardKeyCount);
  clear(m_pDoc->GetPrjData()->m_hardKeys, m_pDoc->GetPrjData()->m_nHardKeyCount);
  for (HARDKEYROW& row : m_rows)
    if (row.pageFlip.CompareNoCase(name) == 0) row.pageFlip = "(None)";
  for (int r = 1; r <= m_nKeyCount; ++r) m_grid.SetCellOptions(r, kColPageFlip, m_arrPageFlips);
  // Stored while m_strShownPage still names the old view. If that is the page going away, FindPage
  // does not give it and nothing is written to it.
  if (IsProjectView())
    StoreRowsInProject();
  else
    StoreRowsInPage(true, CString());
  m_strShownPage = kProjectLevel;
}

// Follows a change made outside the manager. By what the cases do, kind 0 is a rename, 1 a changed
// page or key, 2 changed project keys, 3 a new page, 4 a page being deleted and 5 a tree to be
// rebuilt.
void CHardButtonMgrModel::FillKeyRow(const KeyChange& change) {
  if (!m_pDoc) return;
  // Remembered now because OnPageDeleted changes the shown page. It is empty without keys per
  // page, and ShowPage then keeps what is shown.
  CString target = m_bPageKeys ? m_strShownPage : CString();
  switch (change.kind) {
    case 0: {
      const CString& oldName = change.firstName;
      const CString& newName = change.secondName;
      // Both names change before RenamePageFlips stores the rows, since storing looks the page up
      // by its shown name.
      if (m_strShownPage.CompareNoCase(oldName) == 0) m_strShownPage = newName;
      if (m_strLoadedPage.CompareNoCase(oldName) == 0) m_strLoadedPage = newName;
      RenamePageFlips(oldName, newName);
      for (HARDKEYROW& row : m_savedProjectRows)
        if (row.pageFlip.CompareNoCase(oldName) == 0) row.pageFlip = newName;
      if (auto it = m_snapshots.find(oldName.str()); it != m_snapshots.end()) {
        // Moved out before the erase, which would destroy the copy along with its entry. It has to
        // sit under the new name, because RestoreForCancel looks copies up by the page's present
        // name.
        std::unique_ptr<HARDKEYSNAPSHOT> moved = std::move(it->second);
        m_snapshots.erase(it);
        m_snapshots[newName.str()] = std::move(moved);
      }
      // The copies of the other pages follow too, so a Cancel does not bring the old name back.
      for (auto& [name, snapshot] : m_snapshots)
        for (auto& key : snapshot->keys)
          if (KeyPageFlip(*key).CompareNoCase(oldName) == 0) SetKeyPageFlip(*key, newName);
      ShowPage(newName, true);
      BuildPageFlipTargets();
      break;
    }
    case 1: {
      CPrjItem* page = FindPage(change.firstName);
      if (!page) break;
      // The outside change is also put into the copy for Cancel, so that cancelling the manager's
      // edits does not undo it.
      if (auto it = m_snapshots.find(change.firstName.str()); it != m_snapshots.end()) {
        HARDKEYSNAPSHOT& snapshot = *it->second;
        CPageData& data = *page->GetPageData();
        if (change.keyIndex >= 0) {
          const size_t i = static_cast<size_t>(change.keyIndex);
          if (i < snapshot.keys.size() && change.keyIndex < KeyTotal(data.m_hardKeys, data.m_nHardKeyCount)) {
            HARDKEYS& saved = *snapshot.keys[i];
            const HARDKEYS& now = *data.m_hardKeys[i];
            // Each bit of the mask names one field. 0x10 stands for option 1 and shifts up to 0x80
            // for option 4, so a mask of 0x44 copies the join and option 3.
            if (change.mask & 0x01) saved.m_nKeyInt0 = now.m_nKeyInt0;
            if (change.mask & 0x02) SetKeyPageFlip(saved, KeyPageFlip(now));
            if (change.mask & 0x04) saved.m_strJoin = now.m_strJoin;
            if (change.mask & 0x08) SetKeyTemplateData(saved, KeyTemplateData(now));
            for (int o = 1; o <= 4; ++o)
              if (change.mask & (0x10 << (o - 1))) SetKeyOption(saved, o, KeyOption(now, o));
          }
        } else if (change.mask & 0x01) {
          // A negative key index means that the change concerns the page itself and not one of its
          // keys.
          snapshot.useProject = data.m_bUseProjectKeys;
        }
      }
      ShowPage(target, true);
      break;
    }
    case 2:
      // Read first, so that the store that follows writes the new values and not the rows as they
      // were.
      LoadProjectRows();
      StoreRowsInProject();
      ShowPage(kProjectLevel, true);
      break;
    case 3: {
      CPrjItem* page = FindPage(change.secondName);
      if (!page) break;
      // Copies the page before the manager can edit it.
      TakeSnapshot(page, false);
      OnPageAdded(change.secondName);
      ShowPage(change.secondName, true);
      BuildPageFlipTargets();
      break;
    }
    case 4: {
      const CString& name = change.secondName;
      // The page is on its way out: nothing below finds it any more.
      m_strGoingPage = name;
      for (HARDKEYROW& row : m_savedProjectRows)
        if (row.pageFlip.CompareNoCase(name) == 0) row.pageFlip = "(None)";
      if (auto it = m_snapshots.find(name.str()); it != m_snapshots.end()) m_snapshots.erase(it);
      for (auto& [kept, snapshot] : m_snapshots)
        for (auto& key : snapshot->keys)
          if (KeyPageFlip(*key).CompareNoCase(name) == 0) SetKeyPageFlip(*key, "(None)");
      // Its undo record goes too (the deletion has its own).
      for (size_t i = 0; i < m_undoPages.size(); ++i) {
        if (m_undoPages[i]->GetPageName() != name) continue;
        // Position 0 belongs to the project, so page i is at i + 1. The action, the first copy and
        // the list entry go together to keep the positions in step.
        if (m_undo) m_undo->RemoveActionAt(static_cast<int>(i) + 1);
        m_firstCopies.erase(m_undoPages[i]);
        m_undoPages.erase(m_undoPages.begin() + static_cast<std::ptrdiff_t>(i));
        // Leaving here matters: the vector has just been changed, and a page is recorded at most
        // once.
        break;
      }
      OnPageDeleted(name);
      // If the target is the page being deleted, ShowPage cannot find it and shows the project
      // level.
      ShowPage(target, true);
      BuildPageFlipTargets();
      // Cleared last, as the list of flip targets built just above still has to leave this page
      // out.
      m_strGoingPage.Empty();
      break;
    }
    case 5: RefillTree(); break;
    default: break;
  }
  // Runs after the switch, also when a case stopped early, so the tabs follow the page that is
  // shown in the end.
  FollowShownPageWithTabs(change);
}

// ---- OK and Cancel ------------------------------------------------------------------------

std::unique_ptr<CActionStep> CHardButtonMgrModel::CommitForOk() {
  // An edit still open in a cell is ended first, so that its value is stored with the rest.
  if (m_grid.IsEditing()) m_grid.EndCellEdit(m_nCurRow, m_nCurCol, m_grid.GetCellText(m_nCurRow, m_nCurCol));
  CommitShownRows();
  // What changed goes into the undo step; what did not is left out.
  std::unique_ptr<CActionStep> step = std::move(m_undo);
  // Null without a prior Initialise or after an earlier OK or Cancel, because the step can be
  // handed over once.
  if (!step || !m_pDoc) return nullptr;
  // Compares the settings that can be edited here; the key's back pointer and its identity for the
  // tool do not count as changes.
  auto keysDiffer = [](const HARDKEYS& a, const HARDKEYS& b) {
    if (a.m_strJoin != b.m_strJoin || KeyPageFlip(a) != KeyPageFlip(b) || KeyTemplateData(a) != KeyTemplateData(b) ||
        a.m_nKeyInt0 != b.m_nKeyInt0)
      return true;
    for (int o = 1; o <= 4; ++o)
      if (KeyOption(a, o) != KeyOption(b, o)) return true;
    return false;
  };
  // Goes backwards so that a removal does not shift the positions still to be visited: with
  // actions 1, 2 and 3, taking out 3 leaves 1 and 2 in place.
  for (int i = static_cast<int>(m_undoPages.size()) - 1; i >= 0; --i) {
    CPrjItem* page = m_undoPages[static_cast<size_t>(i)];
    const auto found = m_firstCopies.find(page);
    const HARDKEYSNAPSHOT* first = found == m_firstCopies.end() ? nullptr : found->second.get();
    const CPageData& data = *page->GetPageData();
    // A page without a first copy counts as changed. That also keeps the loop below from following
    // a null pointer.
    bool changed = !first || first->useProject != data.m_bUseProjectKeys ||
                   first->count != static_cast<int>(data.m_hardKeys.size());
    for (size_t k = 0; !changed && k < first->keys.size() && k < data.m_hardKeys.size(); ++k)
      changed = keysDiffer(*first->keys[k], *data.m_hardKeys[k]);
    if (!changed) step->RemoveActionAt(i + 1);
  }
  const CPrjData& project = *m_pDoc->GetPrjData();
  bool projectChanged = false;
  for (size_t i = 0; i < m_savedProjectRows.size() && i < project.m_hardKeys.size(); ++i) {
    const HARDKEYROW& saved = m_savedProjectRows[i];
    const HARDKEYS& key = *project.m_hardKeys[i];
    if (saved.join != key.m_strJoin || saved.pageFlip != KeyPageFlip(key) || saved.templateData != KeyTemplateData(key))
      projectChanged = true;
    for (int o = 1; o <= 4; ++o)
      if (saved.option[static_cast<size_t>(o - 1)] != KeyOption(key, o)) projectChanged = true;
  }
  if (!std::equal(m_savedCustom.begin(), m_savedCustom.end(), project.m_handheld)) projectChanged = true;
  // The project's action goes last, because removing position 0 earlier would move the page
  // actions down by one.
  if (!projectChanged) step->RemoveActionAt(0);
  // What the object tabs wrote into the pages' objects.
  for (std::unique_ptr<CActionBase>& action : m_tabUndo) step->AddAction(std::move(action));
  m_tabUndo.clear();
  m_snapshots.clear();
  m_undoPages.clear();
  m_firstCopies.clear();
  // Null tells the caller that there is nothing to undo.
  if (step->IsEmpty()) return nullptr;
  return step;
}

// Puts back the pages' keys, the project's keys, the custom settings and the objects written by
// the tabs, and then drops the undo records.
void CHardButtonMgrModel::RestoreForCancel() {
  // Ending the edit can store a value, so it has to happen before the keys are restored and not
  // after.
  if (m_grid.IsEditing()) m_grid.EndCellEdit(m_nCurRow, m_nCurCol, m_grid.GetCellText(m_nCurRow, m_nCurCol));
  if (!m_pDoc) return;
  CPrjDocIterator pages(m_pDoc);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    if (page->IsSoundManagerPage() || page->IsWindowLayout() || page->IsSubpage()) continue;
    auto it = m_snapshots.find(page->GetPageName().str());
    if (it == m_snapshots.end()) continue;
    const HARDKEYSNAPSHOT& snapshot = *it->second;
    CPageData& data = *page->GetPageData();
    data.m_bUseProjectKeys = snapshot.useProject;
    // The page may hold more or fewer keys than were copied, so just the keys present on both
    // sides are restored.
    const int n = std::min(KeyTotal(data.m_hardKeys, data.m_nHardKeyCount), static_cast<int>(snapshot.keys.size()));
    for (int i = 0; i < n; ++i)
      data.m_hardKeys[static_cast<size_t>(i)]->CopySettings(*snapshot.keys[static_cast<size_t>(i)]);
    m_snapshots.erase(it);
  }
  m_snapshots.clear();
  CPrjData& project = *m_pDoc->GetPrjData();
  // Without saved rows there is nothing to go back to, and the project's keys stay as they are.
  if (m_bSavedProject) {
    const int n =
        std::min(static_cast<int>(m_savedProjectRows.size()), KeyTotal(project.m_hardKeys, project.m_nHardKeyCount));
    for (int i = 0; i < n; ++i) {
      const HARDKEYROW& saved = m_savedProjectRows[static_cast<size_t>(i)];
      HARDKEYS& key = *project.m_hardKeys[static_cast<size_t>(i)];
      if (m_bJoinColumn) key.m_strJoin = saved.join;
      SetKeyPageFlip(key, saved.pageFlip);
      SetKeyTemplateData(key, saved.templateData);
      for (int o = 1; o <= 4; ++o) SetKeyOption(key, o, saved.option[static_cast<size_t>(o - 1)]);
    }
  }
  // Dropped without StoreSettings, so the tab's edits are not written over the custom settings
  // restored next.
  m_custom.reset();
  std::copy(m_savedCustom.begin(), m_savedCustom.end(), project.m_handheld);
  // Objects the tabs wrote when another page was shown go back as well
  // (the edits of the tabs still open were never written).
  for (auto it = m_tabUndo.rbegin(); it != m_tabUndo.rend(); ++it) (*it)->Undo();
  m_tabUndo.clear();
  m_undo.reset();
  m_undoPages.clear();
  m_firstCopies.clear();
  // Column widths are a matter of layout, not an edit of the project, so they are kept even on
  // Cancel.
  SaveLayoutSettings();
}

}  // namespace qv::windows::hardkeys
