// The lists' property sheet: the text page, the scrolling list's design
// page, the sheet itself and its transfer for the scrolling list.
#include "qvmodel/designerasks.h"
#include "qvobjects/listsheet.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "qvcore/decimaltext.h"
#include "qvcore/paths.h"
#include "qvmodel/liststates.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/objectdialogs.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvmodel/designerasks.h"

namespace qv::objects {

namespace {

// The project of the sheet's list (null for a sheet of none).
const CObjectProject* ProjectOf(const CScrollListPropSheet* sheet) {
  // The text list is asked before the vertical one. A sheet built on another kind of object has
  // neither, so callers get null and pass it on as the project.
  if (!sheet) return nullptr;
  if (const CScrollList* list = sheet->GetScrollList()) return list->GetDocument();
  if (const CVerticalScrollList* list = sheet->GetVerticalList()) return list->GetDocument();
  return nullptr;
}

// Config mode hides the Template Data column, so the grid's column count, the collecting of rows
// and the moving of rows all depend on this answer.
bool ConfigMode(const CScrollListPropSheet* sheet) {
  return qv::model::host::ConfigToolMode(ProjectOf(sheet)) != FALSE;
}

// Text that does not start with a number gives 0, so "None", "(None)" and an empty cell all read
// as join 0, which stands for no join throughout the sheet.
int Number(const CString& text) { return std::atoi(text.GetString()); }

// Reads by index without growing the list; a negative index or one past the end gives the
// fallback. T is deduced from both the list and the fallback, so a string fallback must be a
// CString and not a bare literal.
template <class T>
T At(const std::vector<T>& list, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : fallback;
}

// The writing partner of At: a list that is too short grows first. Putting index 5 into a list of
// 2 makes it 6 long, with default values at 2 to 4. A negative index is ignored.
template <class T>
void Put(std::vector<T>& list, int index, T value) {
  if (index < 0) return;
  if (static_cast<int>(list.size()) <= index) list.resize(static_cast<size_t>(index) + 1);
  list[static_cast<size_t>(index)] = std::move(value);
}

bool EndsWithNoCase(const CString& text, const char* suffix) {
  const int n = static_cast<int>(std::char_traits<char>::length(suffix));
  return text.GetLength() >= n && text.Right(n).CompareNoCase(suffix) == 0;
}

// An empty prefix matches every text, since Left(0) equals it.
bool BeginsWithNoCase(const CString& text, const CString& prefix) {
  return text.GetLength() >= prefix.GetLength() && text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

}  // namespace

// ---- Small parts -----------------------------------------------------------------------------

CString FileNameOfPath(const CString& path) {
  CString name = qv::FileNameOf(path);
  // Name and extension each at most 255 characters.
  const int dot = name.ReverseFind('.');
  // The extension keeps its dot, which is why its limit below is 256 and not 255. A name without a
  // dot is all base, and a name such as ".png" is all extension.
  CString base = dot < 0 ? name : name.Left(dot);
  CString extension = dot < 0 ? CString() : name.Mid(dot);
  if (base.GetLength() > 255) base = base.Left(255);
  if (extension.GetLength() > 256) extension = extension.Left(256);
  return base + extension;
}

// The .ao rule holds only when listsCount is set, and the .png rule only when the panel supports
// the format. So "up.png" gives false on a panel with PNG support and true on one without it.
bool AdvanceAllowed(const CString& name, bool listsCount, const qvpanelcaps::PanelRef& panel) {
  if (name.IsEmpty()) return false;
  if (listsCount && EndsWithNoCase(name, ".ao")) return false;
  if (EndsWithNoCase(name, ".png") && panel.IsSupportPNGFormat()) return false;
  return true;
}

// Selects the first entry that begins with the path's file name, ignoring case, and takes over
// that entry's own spelling as the text. A name not found is added to the entries, so the
// selection then always points at a real entry. An empty path leaves the box as it is.
void ImageBox::SelectFileName(const CString& path) {
  if (path.IsEmpty()) return;
  const CString file = FileNameOfPath(path);
  for (size_t i = 0; i < entries.size(); ++i)
    if (BeginsWithNoCase(entries[i], file)) {
      selection = static_cast<int>(i);
      text = entries[i];
      return;
    }
  // Without sorting the name goes to the end. With sorting it goes before the first entry that is
  // greater: "b.png" between "a.png" and "c.png" gets index 1.
  auto at = entries.end();
  if (sorted)
    at = std::find_if(entries.begin(), entries.end(), [&](const CString& e) { return e.CompareNoCase(file) > 0; });
  // The index has to be taken before the insert, because inserting into the vector invalidates the
  // iterator.
  selection = static_cast<int>(at - entries.begin());
  entries.insert(at, file);
  text = file;
}

// The texts for -1 and 0 are the ones OnEditChange turns back into these values, so the two
// methods must change together.
CString JoinPicker::GetText() const {
  if (m_join == -1) return "KEY CLICK";
  return m_join == 0 ? CString("None") : qv::DecimalText(m_join);
}

const qvpanelcaps::PanelRef& PanelOf(const ListSheetDocument* document) {
  // The empty panel is static because the function returns a reference, which must stay valid
  // after the call when there is no document.
  static const qvpanelcaps::PanelRef kNone;
  return document ? document->panel : kNone;
}

// Returns the join in force after the edit. Input that cannot be used leaves m_join unchanged, so
// a half-typed or wrong text never replaces a good number. "KEY CLICK" must match exactly, while
// "None" is taken in any case and an empty text also means 0.
int JoinPicker::OnEditChange(const CString& typed, const qvpanelcaps::PanelRef& panel) {
  CString text = typed;
  text.Trim();
  if (text == "KEY CLICK") return m_join = -1;
  if (text.IsEmpty() || text.CompareNoCase("None") == 0) return m_join = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return m_join;
  // Nine digits are at most 999999999, which fits an int, so the conversion below cannot overflow.
  if (text.GetLength() > 9) return m_join;
  const int join = Number(text);
  // Kind 1 is digital and 3 is serial; every other kind uses the analog limit. A limit of 0 or
  // less means that no limit is checked. With a limit of 4000, typing 4001 keeps the old join.
  const int maximum = m_kind == 1   ? panel.GetMaxDigitalJoin()
                      : m_kind == 3 ? panel.GetMaxSerialJoin()
                                    : panel.GetMaxAnalogJoin();
  if (maximum > 0 && join > maximum) return m_join;
  return m_join = join;
}

// Hands the current join to the document's search for its kind and keeps the result. Without a
// document, or when the document has no such search, the join stays as it was.
int JoinPicker::AssignNextFreeJoin(const ListSheetDocument* document) {
  if (!document) return m_join;
  const auto& free = m_kind == 1   ? document->freeDigitalJoin
                     : m_kind == 3 ? document->freeSerialJoin
                                   : document->freeAnalogJoin;
  if (free) m_join = free(m_join);
  return m_join;
}

// ---- The text page -------------------------------------------------------------------------

bool CScrollListText::HasTemplateColumn() const { return !ConfigMode(m_sheet); }

// Gives a writable reference to a grid cell. Any position outside the grid leads to one shared
// static string that is emptied on each such call, so reads there see an empty text and writes are
// lost. Callers rely on this for columns that the current mode does not have.
CString& CScrollListText::Cell(int row, int column) {
  static CString none;
  if (row < 0 || row >= static_cast<int>(m_cells.size()) || column < 0 ||
      column >= static_cast<int>(m_cells[static_cast<size_t>(row)].size())) {
    none.Empty();
    return none;
  }
  return m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Forwards to the other overload to share its bounds check; the only thing that call can write is
// the static fallback string.
const CString& CScrollListText::Cell(int row, int column) const {
  return const_cast<CScrollListText*>(this)->Cell(row, column);
}

// Row 0 is the header and never holds buttons. Column 3 is the join's Auto button in both layouts;
// columns 5 and 6, the serial Auto button and the icon button, exist only in the vertical one.
bool CScrollListText::IsButtonCell(int row, int column) const {
  if (row < 1 || row >= RowCount) return false;
  return column == 3 || (IsVertical && (column == 5 || column == 6));
}

bool CScrollListText::IsComboCell(int row, int column) const {
  if (row < 1 || row >= RowCount) return false;
  return column == 2 || column == 4 || (IsVertical && column == 7);
}

// The column count must be settled before the grid and the widths are built from it. It is 6 for a
// scrolling list and 9 for a vertical one, each less 1 in config mode. The item arrays must be
// loaded already, as FillGrid shows them.
void CScrollListText::OnInitDialog() {
  ColumnCount = 6;
  if (ConfigMode(m_sheet)) --ColumnCount;
  if (IsVertical) ColumnCount += 3;
  BuildPageFlipChoices();
  FillGrid();
  // Every width starts at 0, so columns for which no width is stored keep 0 after the load.
  ColumnWidths.assign(static_cast<size_t>(ColumnCount), 0);
  LoadColumnWidths();
  const qvpanelcaps::PanelRef& panel = m_sheet ? m_sheet->GetPanel() : PanelOf(nullptr);
  MaxDigitalJoin = panel.GetMaxDigitalJoin();
  MaxSerialJoin = panel.GetMaxSerialJoin();
  // Set last, because CollectGrid does nothing until then. An earlier collect would read an
  // unfilled grid and clear the loaded items.
  Initialized = 1;
}

// Offers the two fixed choices and then the pages that can be flipped to. The sound manager page,
// pages not compiled, subpages and the list's own page are left out. If the holder page's name is
// not known, no page is offered, since the own page could not be told apart.
void CScrollListText::BuildPageFlipChoices() {
  PageFlipChoices.clear();
  const ListSheetDocument* document = m_sheet ? m_sheet->Document : nullptr;
  if (!document) return;
  PageFlipChoices.push_back("(None)");
  PageFlipChoices.push_back("(Return)");
  for (const ListSheetDocument::Page& page : document->pages) {
    if (page.name == kSoundManagerPage || !page.compile || page.subpage) continue;
    if (HolderPageName.IsEmpty() || page.name == HolderPageName) continue;
    PageFlipChoices.push_back(page.name);
  }
}

// Rebuilds all cells from the item arrays, so grid edits not yet collected are lost. Row r shows
// item r - 1, and row 0 is the header.
void CScrollListText::FillGrid() {
  m_cells.assign(static_cast<size_t>(RowCount), std::vector<CString>(static_cast<size_t>(ColumnCount)));
  std::vector<const char*> header;
  if (IsVertical)
    header = {"",      "Text",      "Digital Join", "Auto Digital Join", "Serial Join", "Auto Serial Join",
              "Icons", "Page Flip", "Template Data"};
  else
    header = {"", "Text", "Digital Join", "Auto Join", "Page Flip", "Template Data"};
  // The header lists have the Template Data title at the end, so in config mode, with one column
  // less, the loop simply stops before it.
  for (int c = 0; c < ColumnCount && c < static_cast<int>(header.size()); ++c)
    Cell(0, c) = header[static_cast<size_t>(c)];
  for (int r = 1; r < RowCount; ++r) {
    Cell(r, 0) = qv::DecimalText(r);
    const bool item = r <= ItemCount;
    Cell(r, 1) = item ? GetItemText(r - 1) : CString();
    Cell(r, 2) = item ? GetItemDigitalJoin(r - 1) : CString("None");
    if (IsVertical) {
      Cell(r, 4) = item ? GetItemSerialJoin(r - 1) : CString("None");
      Cell(r, 5) = "Auto";
      Cell(r, 6) = "...";
    }
    // In config mode this column does not exist; the data stays in TemplateData and is not shown.
    if (HasTemplateColumn()) Cell(r, TemplateColumn()) = item ? GetItemTemplateData(r - 1) : CString();
    Cell(r, 3) = "Auto";
    // The page-flip cell shows its item's page flip ("(None)" past them).
    Cell(r, PageFlipColumn()) = GetItemPageFlip(r - 1);
  }
}

// Keys count from 1, so column 0 is stored as Column_1. The load ends at the first missing width
// and returns false, but widths read up to there are kept.
bool CScrollListText::LoadColumnWidths() {
  ColumnWidths.resize(static_cast<size_t>(ColumnCount), 0);
  for (int c = 0; c < ColumnCount; ++c) {
    CString key;
    key.Format("Column_%i", c + 1);
    CString value = qv::model::host::ProfileString(ProjectOf(m_sheet), "GridWidth", key, CString());
    if (value.GetLength() > 79) value = value.Left(79);
    if (value.IsEmpty()) return false;
    ColumnWidths[static_cast<size_t>(c)] = Number(value);
  }
  return true;
}

void CScrollListText::SaveColumnWidths() {
  for (int c = 0; c < ColumnCount && c < static_cast<int>(ColumnWidths.size()); ++c) {
    CString key;
    key.Format("Column_%i", c + 1);
    CString value;
    value.Format("%i", ColumnWidths[static_cast<size_t>(c)]);
    qv::model::host::WriteProfile(ProjectOf(m_sheet), "GridWidth", key, value);
  }
}

// Template data and unique ids have flags of their own because the grid cannot always supply them
// again: ids have no column, and template data has none in config mode. The icon lists are not
// touched here and so live on through a collect.
void CScrollListText::ClearItemArrays(bool clearTemplateData, bool clearUniqueIds) {
  DigitalJoins.clear();
  PageFlips.clear();
  Texts.clear();
  SerialJoins.clear();
  if (clearTemplateData) TemplateData.clear();
  if (clearUniqueIds) UniqueIds.clear();
  ItemCount = 0;
}

// Gives every per-item list the same length, so that one index means the same item in all of them.
// It does not set ItemCount; the caller does that separately. A negative count is taken as 0.
void CScrollListText::SizeItemArrays(int count) {
  const size_t n = static_cast<size_t>(std::max(count, 0));
  for (auto* list : {&Texts, &DigitalJoins, &PageFlips, &TemplateData, &UniqueIds, &SerialJoins}) list->resize(n);
  for (auto& names : IconNames) names.resize(n);
  SyncIconStates.resize(n);
  for (auto& slot : IconValues)
    for (auto& values : slot) values.resize(n);
}

CString CScrollListText::GetItemText(int index) const { return At(Texts, index, CString()); }
CString CScrollListText::GetItemTemplateData(int index) const { return At(TemplateData, index, CString()); }
CString CScrollListText::GetIconName(int slot, int index) const {
  return slot >= 0 && slot < 4 ? At(IconNames[static_cast<size_t>(slot)], index, CString()) : CString();
}
// "0" is the stored form of no join and "None" the shown form. CollectGrid does the reverse when
// it reads the cell.
CString CScrollListText::GetItemDigitalJoin(int index) const {
  const CString join = At(DigitalJoins, index, CString("0"));
  return join == "0" ? CString("None") : join;
}
CString CScrollListText::GetItemSerialJoin(int index) const {
  const CString join = At(SerialJoins, index, CString("0"));
  return join == "0" ? CString("None") : join;
}
CString CScrollListText::GetItemPageFlip(int index) const {
  const CString flip = At(PageFlips, index, CString());
  return flip.IsEmpty() ? CString("(None)") : flip;
}
int CScrollListText::GetSyncIconStates(int index) const { return At(SyncIconStates, index, 0) == 1 ? 1 : 0; }
int CScrollListText::GetIconValue(int slot, int value, int index) const {
  if (slot < 0 || slot >= 4 || value < 0 || value >= kIconValues) return 0;
  const int v = At(IconValues[static_cast<size_t>(slot)][static_cast<size_t>(value)], index, 0);
  // The dither and compression flags are flags: 1 or 0.
  if (value == 0 || value == 4) return v == 1 ? 1 : 0;
  return v;
}
int CScrollListText::GetNumberOfItemsToUse() const { return Number(NumberOfItemsToUse); }
void CScrollListText::SetNumberOfItemsToUse(int number) { NumberOfItemsToUse = qv::DecimalText(number); }

// Counts filled text cells wherever they are, so gaps do not count: texts in rows 1 and 3 give 2.
int CScrollListText::CountTextRows() const {
  int count = 0;
  for (int r = 1; r < RowCount && r < static_cast<int>(m_cells.size()); ++r)
    if (!Cell(r, 1).IsEmpty()) ++count;
  return count;
}

// Rebuilds the item arrays from the cells, the reverse of FillGrid. The lists match by index as
// long as the items fill the rows from 1 on without gaps, which ValidateItems checks for the
// scrolling list.
void CScrollListText::CollectGrid() {
  if (!Initialized) return;
  const bool config = ConfigMode(m_sheet);
  // In config mode the hidden template data is kept, as no cell could give it back. Unique ids are
  // kept in either mode, so ApplyToObject can return them to the items.
  ClearItemArrays(!config, false);
  for (int r = 1; r < RowCount; ++r) {
    const CString& text = Cell(r, 1);
    if (!text.IsEmpty()) {
      Texts.push_back(text);
      ++ItemCount;
    } else if (IsVertical && Cell(r, 4) != "None" && !Cell(r, 4).IsEmpty()) {
      // The text of such an item comes from its serial join on the panel.
      Texts.push_back(CString());
      ++ItemCount;
    }
    const CString& join = Cell(r, 2);
    // Empty rows show "None", so they add a "0" here and the join list can be longer than
    // ItemCount. Readers go by ItemCount and not by the length of the list.
    if (!join.IsEmpty()) DigitalJoins.push_back(join == "None" ? CString("0") : join);
    if (IsVertical) {
      if (!Cell(r, 7).IsEmpty()) PageFlips.push_back(Cell(r, 7));
      if (!config) TemplateData.push_back(Cell(r, 8));
      const CString& serial = Cell(r, 4);
      if (!serial.IsEmpty()) SerialJoins.push_back(serial == "None" ? CString("0") : serial);
    } else {
      if (!Cell(r, 4).IsEmpty()) PageFlips.push_back(Cell(r, 4));
      if (!config) TemplateData.push_back(Cell(r, 5));
    }
  }
  if (IsVertical) {
    const int n = GetNumberOfItemsToUse();
    if (ItemCount < n) {
      // The number raises the item count, never lowers it.
      for (int i = ItemCount + 1; i < n; ++i) {
        DigitalJoins.push_back("0");
        SerialJoins.push_back("0");
        PageFlips.push_back(CString());
        Texts.push_back(CString());
        if (!config) TemplateData.push_back(CString());
      }
      ItemCount = n;
    }
  }
  // The widths go to the profile with every collect, so they are stored even if the sheet is
  // cancelled afterwards.
  SaveColumnWidths();
}

// Returns the message for the first problem and sets code: 1 for a row with data but no text, 2
// for an empty row between items, 3 for an item without a join, 0 for none. Codes 1 and 2 end the
// check at once; 3 is reported only after all rows have passed, so it never hides an error.
// Vertical lists are not checked.
CString CScrollListText::ValidateItems(int& code) {
  code = 0;
  if (IsVertical || !Initialized) return CString();
  bool blank = false;
  bool missingJoin = false;
  for (int r = 1; r < RowCount; ++r) {
    const CString& text = Cell(r, 1);
    const int join = Number(Cell(r, 2));
    const CString& flip = Cell(r, 4);
    // In config mode the grid has only columns 0 to 4, so this reads as empty and the hidden
    // template data cannot raise an error.
    const CString& data = Cell(r, 5);
    if (text.IsEmpty() && (join != 0 || flip != "(None)" || !data.IsEmpty())) {
      code = 1;
      return kEmptyTextError;
    }
    // An empty row is no error by itself, since the rows after the last item are empty. It becomes
    // one when a later row has text: "A", empty, "B" gives code 2 at row 3.
    if (text.IsEmpty()) {
      blank = true;
      continue;
    }
    if (blank) {
      code = 2;
      return kEmptyLineError;
    }
    if (join == 0) missingJoin = true;
  }
  if (missingJoin) {
    code = 3;
    return kMissingJoinWarning;
  }
  return CString();
}

// Finds the first number from the given one up, below the maximum, that no row shows in this
// column. This covers joins typed into the grid that the document does not know yet. With 12
// suggested and 12 and 13 in the grid, the result is 14; 0 means none was found.
int CScrollListText::FindFreeJoin(int from, int maximum, int column) const {
  for (int n = from; n < maximum; ++n) {
    bool shown = false;
    for (int r = 1; r < RowCount && !shown; ++r) shown = Number(Cell(r, column)) == n;
    if (!shown) return n;
  }
  return 0;
}

// An Auto button fills the join cell to its left, so a click in column 3 writes column 2 and one
// in column 5 writes column 4. The combo test on that left cell also keeps out the header row. If
// document is set, m_sheet is too, so it is used in these branches without another check.
void CScrollListText::OnGridClick(int row, int column) {
  CurrentRow = row;
  CurrentColumn = column;
  const ListSheetDocument* document = m_sheet ? m_sheet->Document : nullptr;
  const int k = column - 1;
  const int i = row - 1;
  if (k == 2 && IsComboCell(row, 2) && document && document->freeDigitalJoin) {
    const int suggested = document->freeDigitalJoin(Number(Cell(row, 2)));
    Cell(row, 2) = qv::DecimalText(FindFreeJoin(suggested, MaxDigitalJoin, 2));
    m_sheet->SetModified();
  }
  if (IsVertical && k == 4 && IsComboCell(row, 4) && document && document->freeSerialJoin) {
    const int suggested = document->freeSerialJoin(Number(Cell(row, 4)));
    Cell(row, 4) = qv::DecimalText(FindFreeJoin(suggested, MaxSerialJoin, 4));
    m_sheet->SetModified();
  }
  if (IsVertical && column == 6 && IsButtonCell(row, column) && i >= 0) {
    // The dialog works on copies of the item's icon data. They are written back only after IDOK,
    // so cancelling leaves the lists as they were.
    auto dialog = std::make_unique<CVerticalScrollListItemIcon>();
    dialog->Document = document;
    dialog->ImageNames = ImageNames;
    for (int s = 0; s < 4; ++s)
      if (i < static_cast<int>(IconNames[static_cast<size_t>(s)].size()))
        dialog->IconNames[s] = IconNames[static_cast<size_t>(s)][static_cast<size_t>(i)];
    if (i < static_cast<int>(SyncIconStates.size())) dialog->SyncIconStates = SyncIconStates[static_cast<size_t>(i)];
    for (int s = 0; s < 4; ++s) {
      // The seven value lists of a slot have a fixed order: dither flag, dither style, transparent
      // flag, transparent color, compression, icon value, analog join. Reading here, writing back
      // below and the flag test in GetIconValue must agree on it. An item without a stored value
      // keeps the dialog's default.
      const auto& v = IconValues[static_cast<size_t>(s)];
      CVerticalScrollListItemIcon::Icon& icon = dialog->Icons[s];
      icon.ditherFlag = At(v[0], i, icon.ditherFlag);
      icon.ditherStyle = At(v[1], i, icon.ditherStyle);
      icon.transparentFlag = At(v[2], i, icon.transparentFlag);
      icon.transparentColor = static_cast<COLORREF>(At(v[3], i, static_cast<int>(icon.transparentColor)));
      icon.compressed = At(v[4], i, icon.compressed);
      icon.iconValue = At(v[5], i, icon.iconValue);
      icon.analogJoin = At(v[6], i, icon.analogJoin);
    }
    // The icon dialog of the owner of the listed object's project.
    const ObjectDialogServices* dialogs =
        m_sheet && m_sheet->VerticalList ? FindObjectDialogs(*m_sheet->VerticalList) : nullptr;
    const ItemIconPresenter* presenter = dialogs && dialogs->itemIcon ? &dialogs->itemIcon : nullptr;
    if (!presenter) ReportNoDialogWindow("Item Icon");
    if (presenter && (*presenter)(*dialog) == IDOK) {
      // Put grows the lists as needed, since the clicked row may lie past the last item that has
      // icon data.
      Put(SyncIconStates, i, dialog->SyncIconStates);
      for (int s = 0; s < 4; ++s) Put(IconNames[static_cast<size_t>(s)], i, dialog->IconNames[s]);
      for (int s = 0; s < 4; ++s) {
        auto& v = IconValues[static_cast<size_t>(s)];
        const CVerticalScrollListItemIcon::Icon& icon = dialog->Icons[s];
        Put(v[0], i, icon.ditherFlag);
        Put(v[1], i, icon.ditherStyle);
        Put(v[2], i, icon.transparentFlag);
        Put(v[3], i, static_cast<int>(icon.transparentColor));
        Put(v[4], i, icon.compressed);
        Put(v[5], i, icon.iconValue);
        Put(v[6], i, icon.analogJoin);
      }
      // Icon data has no text in the grid, and collecting does not clear it, so it passes through
      // this apply unchanged.
      if (m_sheet && m_sheet->IsVertical) m_sheet->ApplyNow();
    }
  }
}

// An edit of the text shows on the object at once. Edits in other columns only mark the sheet as
// modified and are picked up by the next collect.
void CScrollListText::OnGridEndEdit(int, int column) {
  if (!m_sheet) return;
  if (column == 1 || column == 0) m_sheet->ApplyNow();
  m_sheet->SetModified();
}

// Keeps the current cell within rows 1 to 50 and columns 1 to 5, so the arrows never reach the
// header row or the number column.
void CScrollListText::OnKey(Key key) {
  switch (key) {
    case Key::up:
      if (CurrentRow > 1) --CurrentRow;
      break;
    case Key::down:
      if (CurrentRow < 50) ++CurrentRow;
      break;
    case Key::right:
      if (CurrentColumn < 5) ++CurrentColumn;
      break;
    case Key::left:
      if (CurrentColumn > 1) --CurrentColumn;
      break;
  }
}

// Row 0 is the header and row 1 has no item above it, so neither can move up.
void CScrollListText::OnMoveUp() {
  if (CurrentRow != 0 && CurrentRow != 1) MoveRow(true);
}

void CScrollListText::OnMoveDown() {
  if (CurrentRow != 0 && CurrentRow < 50) MoveRow(false);
}

// Exchanges the current row with its neighbour. Visible columns are rearranged in the cells and
// reach the item arrays with the next collect. Unique ids, icon data and, in config mode, template
// data have no cells, so their arrays are changed here directly.
void CScrollListText::MoveRow(bool up) {
  const int r = CurrentRow;
  const bool config = ConfigMode(m_sheet);
  MoveScratch.clear();
  std::vector<CString> texts, joins, flips, serials, templates;
  std::vector<std::pair<int, int>> ranges;
  if (up)
    ranges = {{1, r - 1}, {r, r + 1}, {r - 1, r}, {r + 1, 51}};
  else
    ranges = {{1, r}, {r + 1, r + 2}, {r, r + 1}, {r + 2, 51}};
  // The half-open ranges read the rows in their new order. Moving row 3 up reads 1, then 3, then
  // 2, then 4 to 50; moving it down reads 1 and 2, then 4, then 3, then the rest.
  for (const auto& [from, to] : ranges)
    for (int row = from; row < to && row < RowCount; ++row) {
      texts.push_back(Cell(row, 1));
      joins.push_back(Cell(row, 2));
      flips.push_back(Cell(row, PageFlipColumn()));
      if (IsVertical) serials.push_back(Cell(row, 4));
      if (config)
        // Every row keeps a place, so that the hidden data stays with its row.
        MoveScratch.push_back(At(TemplateData, row - 1, CString()));
      else
        templates.push_back(Cell(row, TemplateColumn()));
    }
  // Written in a second pass, because writing while reading would overwrite rows still to be
  // copied.
  for (int row = 1; row < RowCount; ++row) {
    const int e = row - 1;
    Cell(row, 1) = At(texts, e, CString());
    Cell(row, 2) = At(joins, e, CString());
    if (IsVertical) Cell(row, 4) = At(serials, e, CString());
    Cell(row, PageFlipColumn()) = At(flips, e, CString());
    if (!config) Cell(row, TemplateColumn()) = At(templates, e, CString());
  }
  // Items count from 0 and rows from 1: moving row 3 up exchanges items 1 and 2, moving it down
  // items 2 and 3.
  const int a = up ? r - 2 : r - 1;  // the exchanged items
  const int b = up ? r - 1 : r;
  // Ids are exchanged only if both items have one; b is the larger index, so testing it is enough.
  if (b < static_cast<int>(UniqueIds.size()))
    std::swap(UniqueIds[static_cast<size_t>(a)], UniqueIds[static_cast<size_t>(b)]);
  if (IsVertical && (!up || r > 1)) {
    // Icon lists may be shorter than the grid, so they first grow to hold both places. An item
    // without icons then passes its default values to the other place.
    auto swapIn = [&](auto& list) {
      if (static_cast<int>(list.size()) <= b) list.resize(static_cast<size_t>(b) + 1);
      std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    };
    for (auto& names : IconNames) swapIn(names);
    swapIn(SyncIconStates);
    for (auto& slot : IconValues)
      for (auto& values : slot) swapIn(values);
  }
  if (config) TemplateData = MoveScratch;
  // The selection follows the moved row, so repeated moves carry the same item along.
  CurrentRow = up ? r - 1 : r + 1;
  CurrentColumn = 1;
}

// ---- The scrolling list's design page -----------------------------------------------------

void CScrollListDesign::OnInitDialog() { m_picker = JoinPicker(2, AnalogJoin); }

// The field is set first because ApplyNow copies the page's fields to the object. The other
// handlers that apply at once keep the same order.
void CScrollListDesign::OnTitleChange(const CString& text) {
  Title = text;
  if (m_sheet) m_sheet->ApplyNow();
}

void CScrollListDesign::OnIndicatorChange(const CString& text) {
  // The indicator is a single character: of ">>" only ">" is kept.
  ActivationIndicator = text.GetLength() > 1 ? text.Left(1) : text;
  if (m_sheet) m_sheet->ApplyNow();
}

void CScrollListDesign::OnJustification(int control) {
  // Any control other than kCenter gives 0.
  Justification = control == kCenter ? 1 : 0;
  if (m_sheet) m_sheet->ApplyNow();
}

void CScrollListDesign::OnToggleScrollBarRight() {
  ScrollBarRight = ScrollBarRight ? 0 : 1;
  if (m_sheet) m_sheet->ApplyNow();
}

void CScrollListDesign::OnToggleExtendIntoMenu() {
  ExtendIntoMenu = ExtendIntoMenu ? 0 : 1;
  if (m_sheet) m_sheet->ApplyNow();
}

void CScrollListDesign::OnTitleFont(const LOGFONTA* chosen) {
  // Null means that no font was chosen, so the present one stays and nothing is applied.
  if (!chosen) return;
  TitleFont = *chosen;
  if (m_sheet) m_sheet->ApplyNow();
}

void CScrollListDesign::OnTextFont(const LOGFONTA* chosen) {
  if (!chosen) return;
  TextFont = *chosen;
  if (m_sheet) m_sheet->ApplyNow();
}

void CScrollListDesign::OnAuto() {
  // AnalogJoin is the value that counts, and OnJoinMap changes it without telling the picker. The
  // picker must therefore be brought up to date before it searches or judges an edit.
  m_picker.SetJoin(AnalogJoin);
  AnalogJoin = m_picker.AssignNextFreeJoin(m_sheet ? m_sheet->Document : nullptr);
  if (m_sheet) m_sheet->SetModified();
}

void CScrollListDesign::OnJoinEdit(const CString& text) {
  m_picker.SetJoin(AnalogJoin);
  AnalogJoin = m_picker.OnEditChange(text, m_sheet ? m_sheet->GetPanel() : PanelOf(nullptr));
  if (m_sheet) m_sheet->SetModified();
}

void CScrollListDesign::OnJoinMap(int chosenJoin) {
  // A negative number means no choice from the map and keeps the join; 0 is accepted and means
  // none.
  if (chosenJoin >= 0) AnalogJoin = chosenJoin;
  if (m_sheet) m_sheet->SetModified();
}

// ---- The sheet -------------------------------------------------------------------------------

CScrollListPropSheet::CScrollListPropSheet(const CString& caption, CDrawObj* object)
    : m_caption(caption), m_object(object) {
  // The text page is made for any object, even null, so the sheet's methods use it without a
  // check. The design pages are made only for their own kind of list and have to be tested.
  TextPage = std::make_unique<CScrollListText>(this);
  if (!object) return;
  if (CObjectPage* page = object->GetPageItem()) TextPage->HolderPageName = page->GetPageName();
  switch (object->GetClassID()) {
    case 36:
      // The class id picks the case, and the cast confirms the type. If the cast fails, the sheet
      // has no list and no design page, and loading or applying does nothing.
      ScrollList = dynamic_cast<CScrollList*>(object);
      if (!ScrollList) break;
      DesignPage = std::make_unique<CScrollListDesign>(this);
      IsVertical = TextPage->IsVertical = 0;
      break;
    case 39:
      VerticalList = dynamic_cast<CVerticalScrollList*>(object);
      if (!VerticalList) break;
      VerticalDesignPage = std::make_unique<CVerticalScrollListDesign>(this);
      // The sheet and its text page each hold this flag. They must be set together, as the page
      // picks its column layout by its own and the sheet picks the object to apply to by the
      // other.
      IsVertical = TextPage->IsVertical = 1;
      break;
    default: break;
  }
}

CScrollListPropSheet::~CScrollListPropSheet() = default;

void CScrollListPropSheet::OnInitDialog() {
  // Image names are handed out before the pages are initialized. Without a document the lists stay
  // as they are.
  if (Document) {
    ImageNames = Document->imageNames;
    TextPage->ImageNames = ImageNames;
    if (VerticalDesignPage)
      for (ImageBox& box : VerticalDesignPage->Boxes) box.entries = ImageNames;
  }
  // The text page is the first page: its grid is built as the sheet opens.
  TextPage->OnInitDialog();
  if (DesignPage) DesignPage->OnInitDialog();
  if (VerticalDesignPage) VerticalDesignPage->OnInitDialog();
}

// Fills the pages from the list's current state and must run before OnInitDialog, which builds the
// grid and the join picker from these values. Without a state of the expected type the pages keep
// their defaults.
void CScrollListPropSheet::LoadFromObject() {
  if (VerticalList) {
    LoadVertical();
    return;
  }
  auto* state = ScrollList ? dynamic_cast<CScrollListPropState*>(ScrollList->m_pCurrentInactiveState) : nullptr;
  if (!state) return;
  if (DesignPage) {
    CScrollListDesign& d = *DesignPage;
    d.Title = state->m_strTitle;
    d.TitleFont = state->m_titleFont;
    d.Justification = state->m_nTitleSector;
    d.TextFont = state->m_itemFont;
    d.ActivationIndicator = state->m_strIndicator;
    d.Wrap = state->m_bWrapSelector;
    d.AnalogJoin = state->m_nAnalogJoin;
    d.ScrollBarRight = state->m_bScrollBarRight;
    d.ExtendIntoMenu = state->m_bExtendIntoMenu;
    d.HalfRate = state->m_bHalfRate;
  }
  CScrollListText& t = *TextPage;
  t.GridFont = state->m_itemFont;
  const int count = state->GetItemCount();
  t.SetItemCount(count);
  // All lists must have their full length first, since the loop below writes by index without a
  // bounds check.
  t.SizeItemArrays(count);
  for (int i = 0; i < count; ++i) {
    const CScrollListChildItem* item = state->GetItem(i);
    const size_t at = static_cast<size_t>(i);
    t.DigitalJoins[at] = qv::DecimalText(item->m_nNumber);
    t.PageFlips[at] = item->m_strExtra1;
    t.Texts[at] = item->m_strText;
    t.TemplateData[at] = item->m_strExtra2;
    // The id is kept as text beside the item, so that it can be set again after ApplyToObject has
    // replaced the item objects.
    t.UniqueIds[at] = qv::DecimalText(item->GetUniqueId());
  }
}

// The reverse of LoadFromObject: it writes the pages' fields and the item arrays, not the grid
// cells. CollectGrid must run first if edits in the grid are to be included.
void CScrollListPropSheet::ApplyToObject() {
  if (VerticalList) {
    ApplyVertical();
    return;
  }
  auto* state = ScrollList ? dynamic_cast<CScrollListPropState*>(ScrollList->m_pCurrentInactiveState) : nullptr;
  if (!state) return;
  if (DesignPage) {
    const CScrollListDesign& d = *DesignPage;
    state->m_strTitle = d.Title;
    state->m_titleFont = d.TitleFont;
    state->m_nTitleSector = d.Justification;
    state->m_itemFont = d.TextFont;
    state->m_strIndicator = d.ActivationIndicator;
    state->m_bWrapSelector = d.Wrap;
    state->m_nAnalogJoin = d.AnalogJoin;
    state->m_bScrollBarRight = d.ScrollBarRight;
    state->m_bExtendIntoMenu = d.ExtendIntoMenu;
    state->m_bHalfRate = d.HalfRate;
  }
  const CScrollListText& t = *TextPage;
  const int count = t.GetItemCount();
  // All items are deleted and inserted anew, so pointers to the old items must not be used after
  // this. The ids are set again below to keep each item's identity.
  state->DeleteAllItems();
  for (int i = 0; i < count; ++i) {
    CScrollListChildItem* item = state->InsertItem(state->GetItemCount());
    // A missing join reads as an empty text and becomes 0.
    item->m_nNumber = Number(At(t.DigitalJoins, i, CString()));
    item->m_strText = At(t.Texts, i, CString());
    item->m_strExtra1 = At(t.PageFlips, i, CString());
    if (i < static_cast<int>(t.TemplateData.size())) item->m_strExtra2 = t.TemplateData[static_cast<size_t>(i)];
    if (i < static_cast<int>(t.UniqueIds.size())) item->SetUniqueId(Number(t.UniqueIds[static_cast<size_t>(i)]));
  }
}

// Takes the sheet's values over to the object while the sheet is still open: grid to arrays,
// arrays to the list's state, then a redraw. RunListPropertiesSheet keeps a snapshot because of
// these early changes.
void CScrollListPropSheet::ApplyNow() {
  TextPage->CollectGrid();
  ApplyToObject();
  CDrawObj* object = IsVertical ? static_cast<CDrawObj*>(VerticalList) : static_cast<CDrawObj*>(ScrollList);
  // The state has been written by now; an object with a default effect only skips the redraw and
  // the Modified mark.
  if (!object || object->GetDefaultEffect()) return;
  if (!DefaultsMode) {
    if (VerticalList) VerticalList->CopyCurrentStateLook(20);
    object->Invalidate();
  }
  Modified = 1;
}

// FALSE refuses the OK. This only collects the grid into the arrays; the transfer to the object
// follows in RunListPropertiesSheet.
BOOL CScrollListPropSheet::OnOK() {
  int code = 0;
  const CString text = TextPage->ValidateItems(code);
  if (!text.IsEmpty()) {
    // Asked through the project of the list being edited.
    const CDrawObj* object = IsVertical ? static_cast<CDrawObj*>(VerticalList) : static_cast<CDrawObj*>(ScrollList);
    CObjectProject* project = object ? object->GetDocument() : nullptr;
    if (code == 3) {
      // A missing join is only a warning, so the designer may go on. The second button, Cancel, is
      // the default, so pressing Enter does not accept it by accident.
      if (qv::model::AskDesigner(project, text, MB_OKCANCEL | MB_DEFBUTTON2) != IDOK) return FALSE;
    } else {
      qv::model::TellDesigner(project, text, MB_ICONINFORMATION);
      return FALSE;
    }
  }
  TextPage->CollectGrid();
  return TRUE;
}

// ---- The properties commands ------------------------------------------------------------------

const qvpanelcaps::PanelRef& CScrollListPropSheet::GetPanel() const {
  // The object's own panel comes first; the document's serves a sheet without an object, and an
  // empty panel one without either.
  return m_object ? m_object->GetPanel() : PanelOf(Document);
}

// Returns 1 if the sheet was ended with OK, and 0 if the object is protected, the sheet was
// cancelled or no window could be shown. The protection test is skipped in theme mode.
int RunListPropertiesSheet(CDrawObj& object, const CString& caption, bool themeMode) {
  if (!themeMode && object.IsProtected()) {
    qv::model::TellDesigner(object, CString(kProtectedText), MB_ICONWARNING);
    return 0;
  }
  EditSnapshot snapshot;
  // Taken before the sheet exists, because ApplyNow changes the object during editing and a cancel
  // has to end with the earlier state.
  snapshot.Save(object);
  CScrollListPropSheet sheet(caption, &object);
  ListSheetDocument document;
  const ObjectDialogServices* dialogs = FindObjectDialogs(object);
  // In theme mode the sheet gets no document, so it has no page-flip choices and its Auto buttons
  // find no new join.
  if (!themeMode && dialogs && dialogs->listSheetDocument) {
    document = dialogs->listSheetDocument(object);
    sheet.SetDocument(&document);
  }
  sheet.LoadFromObject();
  const bool shown = dialogs && dialogs->listSheet;
  if (!shown) ReportNoDialogWindow(caption.GetString());
  // Without a presenter the answer counts as Cancel, so the snapshot is ended in the same way as
  // for a cancelled sheet.
  const int answer = shown ? dialogs->listSheet(sheet) : IDCANCEL;
  if (answer != IDOK) {
    snapshot.End(object, TRUE);
    if (CObjectPage* page = object.GetPageItem()) page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
    return 0;
  }
  snapshot.End(object, FALSE);
  if (!themeMode) {
    object.Invalidate();
    // Edits that only marked the sheet as modified, such as a new analog join, reach the object
    // here. Theme mode does not make this last transfer.
    sheet.ApplyToObject();
  }
  return 1;
}

}  // namespace qv::objects

int CScrollList::ShowPropertiesDialog(HWND) {
  return qv::objects::RunListPropertiesSheet(*this, "Scrolling List Properties", false);
}
void CScrollList::ShowThemePropertiesDialog(int value) {
  // The base class handles the theme value first, then the sheet opens in theme mode; its result
  // is not passed on.
  CDrawRect::ShowThemePropertiesDialog(value);
  qv::objects::RunListPropertiesSheet(*this, "Theme Scrolling List Properties", true);
}
int CVerticalScrollList::ShowPropertiesDialog(HWND) {
  return qv::objects::RunListPropertiesSheet(*this, "List Properties", false);
}
void CVerticalScrollList::ShowThemePropertiesDialog(int value) {
  CDrawRect::ShowThemePropertiesDialog(value);
  qv::objects::RunListPropertiesSheet(*this, "Theme List Properties", true);
}
