/*
 * Runs a touch panel's list, combo, edit and media player controls. Each child window keeps a
 * model (rows, text, selection, rectangle, font) and mirrors it in an optional native control; a
 * change to the model goes through Sync, which refreshes the native control and updates the owning
 * object. The owning objects register numbered joins with their page in Build and create their
 * child window there, so Build has to run before input or drawing is useful. Incoming join values
 * are stored in records and applied by Format, while touches, selections and focus changes are
 * sent out as joins. Draw paints the object and then decides whether the native window may be
 * visible.
 */
#include "velkorengine/controlx.h"

#include <algorithm>
#include <cstring>

#include "qvcore/cstring.h"
#include "qvcore/nocase.h"
#include "velkordraw/dibdc.h"
#include "velkordraw/kindxdraw.h"
#include "velkorengine/pagex.h"
#include "velkorengine/xengine.h"
#include "qvcore/logfont.h"

namespace {

// Copies up to the first NUL or size bytes, whichever comes first, so text without a terminator is
// never read past its length. "ab\0c" with size 4 gives "ab"; "abcd" with size 3 gives "abc". Null
// text or a size of zero or less gives an empty string.
std::string Bounded(const char* text, int size) {
  if (!text || size <= 0) return std::string();
  const void* end = std::memchr(text, 0, static_cast<std::size_t>(size));
  return std::string(text, end ? static_cast<const char*>(end) - text : size);
}

// Draws a text line in the control's font at (x, y) of a context.
void TextLine(HDC dc, const LOGFONTA& font, const RECT& box, const char* text, COLORREF colour, UINT format) {
  HFONT f = CreateFontIndirectA(&font);
  HGDIOBJ old = SelectObject(dc, f);
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  RECT r = box;
  DrawTextA(dc, text, -1, &r, format | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
  // The old font goes back first, because GDI does not delete a font that is still selected into a
  // context.
  SelectObject(dc, old);
  DeleteObject(f);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH b = CreateSolidBrush(colour);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void Frame(HDC dc, int w, int h, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // The null brush leaves the inside untouched, so only the one-pixel outline is drawn over what
  // is already there.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 0, 0, w, h);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// lfHeight is negative when it gives a character height, hence the absolute value. A height of -13
// gives rows of 17 pixels; -2 would give 6 and is raised to 8.
int RowHeight(const LOGFONTA& font) { return std::max(8, std::abs(static_cast<int>(font.lfHeight)) + 4); }

}  // namespace

// ---- child windows -------------------------------------------------------------------

CXChildWindow::CXChildWindow(CXEngine* engine, CObjX* owner, Kind kind, DWORD style, const RECT& rect)
    : m_pEngine(engine), m_pOwner(owner), m_kind(kind), m_style(style), m_rect(rect) {
  // Font and rectangle are set before the host is called, since CreateNativeControl receives this
  // object. At that moment the derived constructor has not run yet, so only the CXChildWindow part
  // exists and its members alone may be read.
  m_font.lfHeight = -13;
  qv::SetFaceName(m_font, qv::kDefaultFaceName);
  if (m_pEngine) {
    m_pEngine->RegisterChildWindow(this);
    m_pNative = m_pEngine->GetHost()->CreateNativeControl(*this);
  }
}

// The engine is told first, so the window is already unregistered when its native control is
// destroyed. Without an engine there is neither a registration nor a native control to undo.
CXChildWindow::~CXChildWindow() {
  if (m_pEngine) {
    m_pEngine->UnregisterChildWindow(this);
    if (m_pNative) m_pEngine->GetHost()->DestroyNativeControl(m_pNative);
  }
}

// Common exit of the setters: a setter that changes the model without calling this leaves both the
// native control and the panel's picture stale. Either side may be absent.
void CXChildWindow::Sync() {
  if (m_pNative) m_pNative->Sync(*this);
  // The panel's picture of the control follows its model.
  if (m_pOwner) m_pOwner->Update();
}

void CXChildWindow::SetRect(const RECT& r) {
  m_rect = r;
  Sync();
}

void CXChildWindow::ShowWindow(bool show) {
  // The owners' Draw methods call this while painting. Without the early return each paint would
  // run Sync, and with it another Update of the owner.
  if (m_shown == show) return;
  m_shown = show;
  Sync();
}

void CXChildWindow::SetFont(const LOGFONTA& font) {
  m_font = font;
  Sync();
}

CXListBox::CXListBox(CXEngine* engine, CObjX* owner, DWORD style, const RECT& rect)
    : CXChildWindow(engine, owner, ListBox, style, rect) {}

// Returns the index the row landed on; null text is stored as an empty row. With LBS_SORT the row
// goes after its case-insensitive equals: adding "pear" to "apple", "Pear" returns 2. The binary
// search relies on the rows already being in that order.
int CXListBox::AddString(const char* text) {
  const std::string row = text ? text : "";
  std::size_t at = m_rows.size();
  if (GetStyle() & LBS_SORT) {
    at = static_cast<std::size_t>(
        std::upper_bound(m_rows.begin(), m_rows.end(), row,
                         [](const std::string& a, const std::string& b) { return qv::CompareNoCase(a, b) < 0; }) -
        m_rows.begin());
  }
  m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), row);
  // Keeps the same row selected when one is inserted at or before it: selection 2 with an insert
  // at 1 becomes 3. A selection of -1 is below any index and stays.
  if (m_selection >= static_cast<int>(at)) ++m_selection;
  Sync();
  return static_cast<int>(at);
}

// Ignores case, and tests the start row itself last: start 1 in a list of three tries 2, 0, 1.
// Pass -1 to search from the top; smaller values would make the index negative. An empty list
// skips the loop, so the modulo never divides by zero.
int CXListBox::FindStringExact(int start, const char* text) const {
  if (!text) return -1;
  const int n = GetCount();
  // From the row after start on, round to the beginning.
  for (int k = 0; k < n; ++k) {
    const int i = (start + 1 + k) % n;
    if (qv::CompareNoCase(m_rows[static_cast<std::size_t>(i)], text) == 0) return i;
  }
  return -1;
}

// Returns the number of rows left, or -1 for a bad index. Deleting the selected row clears the
// selection; deleting one above it moves the index down, so selection 3 becomes 2 when row 1 goes.
int CXListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return -1;
  m_rows.erase(m_rows.begin() + index);
  if (m_selection == index)
    m_selection = -1;
  else if (m_selection > index)
    --m_selection;
  Sync();
  return GetCount();
}

// An index out of range clears the selection and returns -1, just as passing -1 does. Sync runs
// only when the selection really changes.
int CXListBox::SetCurSel(int index) {
  const int next = index >= 0 && index < GetCount() ? index : -1;
  if (next != m_selection) {
    m_selection = next;
    Sync();
  }
  return index == -1 || next >= 0 ? next : -1;
}

int CXListBox::GetTextLen(int index) const {
  return index >= 0 && index < GetCount() ? static_cast<int>(m_rows[static_cast<std::size_t>(index)].size()) : -1;
}

// Cuts the row to capacity - 1 bytes, terminates it and returns the bytes copied without the
// terminator: "hello" into 4 bytes gives "hel" and 3. A buffer of GetTextLen + 1 bytes takes the
// whole row.
int CXListBox::GetText(int index, char* buffer, int capacity) const {
  if (index < 0 || index >= GetCount() || !buffer || capacity <= 0) return -1;
  const std::string& row = m_rows[static_cast<std::size_t>(index)];
  const int n = std::min(static_cast<int>(row.size()), capacity - 1);
  std::memcpy(buffer, row.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

void CXListBox::Print(HDC dc, int width, int height) const {
  Fill(dc, RECT{0, 0, width, height}, RGB(255, 255, 255));
  const int row = RowHeight(GetFont());
  // Stops at the first row that would start below the bottom edge. With 17-pixel rows and a height
  // of 60, rows 0 to 3 are drawn and the last one runs past the edge. Painting starts at row 0,
  // with no scroll position.
  for (int i = 0; i < GetCount() && i * row < height; ++i) {
    const RECT r{1, 1 + i * row, width - 1, 1 + (i + 1) * row};
    const bool selected = i == m_selection;
    if (selected) Fill(dc, r, RGB(0, 120, 215));
    RECT text{r.left + 2, r.top, r.right - 2, r.bottom};
    TextLine(dc, GetFont(), text, m_rows[static_cast<std::size_t>(i)].c_str(),
             selected ? RGB(255, 255, 255) : RGB(0, 0, 0), DT_LEFT);
  }
  // Drawn last so that neither the background nor a highlighted row can cover the border.
  if (GetStyle() & WS_BORDER) Frame(dc, width, height, RGB(0, 0, 0));
}

CXEditBox::CXEditBox(CXEngine* engine, CObjX* owner, DWORD style, const RECT& rect)
    : CXChildWindow(engine, owner, EditBox, style, rect) {
  // The style only sets the starting value; SetReadOnly changes the flag later without touching
  // the style.
  m_readOnly = (style & ES_READONLY) != 0;
}

void CXEditBox::SetText(const char* text) {
  const std::string next = text ? text : "";
  if (next == m_text) return;
  m_text = next;
  Sync();
}

void CXEditBox::SetReadOnly(bool on) {
  if (on == m_readOnly) return;
  m_readOnly = on;
  Sync();
}

void CXEditBox::SetFocus(bool on) {
  if (on == m_focus) return;
  m_focus = on;
  Sync();
}

void CXEditBox::Print(HDC dc, int width, int height) const {
  Fill(dc, RECT{0, 0, width, height}, m_readOnly ? RGB(240, 240, 240) : RGB(255, 255, 255));
  // Masking works on a copy, one star per byte, so m_text keeps the real text for GetText and
  // sending.
  std::string shown = m_text;
  if (GetStyle() & ES_PASSWORD) shown.assign(m_text.size(), '*');
  UINT align = DT_LEFT;
  if (GetStyle() & ES_CENTER)
    align = DT_CENTER;
  else if (GetStyle() & ES_RIGHT)
    align = DT_RIGHT;
  TextLine(dc, GetFont(), RECT{2, 0, width - 2, height}, shown.c_str(), RGB(0, 0, 0), align);
}

// ---- combo boxes ----------------------------------------------------------------------------

CComboX::~CComboX() = default;

// The analog join's value picks the state, and state 0 stands in when that value has none. The
// choice is also written to the data object as its display state, so this is more than a getter.
// The result is null when state 0 is missing too.
CObjStateXData* CComboX::GetCurrentMode() {
  if (!m_pData) return nullptr;
  const int mode = m_pInactiveState ? m_pInactiveState->GetValue() : 0;
  CObjStateXData* s = m_pData->GetInactiveState(mode);
  if (!s) s = m_pData->GetInactiveState(0);
  m_pData->SetCurDisplayState(s);
  return s;
}

// Needs m_pData and m_pPage to be set already. The touch record itself is not kept; it only marks
// the object as touchable.
int CComboX::Build() {
  m_pDigital = m_pPage->AddJoinDigital(this, static_cast<int>(m_pData->GetJoin()));
  m_pInactiveState = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetInactiveStateJoin()));
  if (m_pPage->AddJoinTouch(this, static_cast<int>(m_pData->GetJoin()))) m_touchable = 1;
  CreateList();
  return 1;
}

// Every state registers its own joins with the page, but only the first non-null record of each
// kind is remembered. OnXSerial compares incoming joins with those remembered records.
void CComboX::CreateList() {
  for (CObjStateXData* s = m_pData->GetFirstInactiveState(); s; s = s->m_pNext) {
    auto* combo = dynamic_cast<CComboStateXData*>(s);
    if (combo) {
      CXJoinSerial* add = m_pPage->AddJoinSerial(this, combo->GetAddItemJoin());
      if (!m_pAddItem) m_pAddItem = add;
      CXJoinSerial* remove = m_pPage->AddJoinSerial(this, combo->GetRemoveItemJoin());
      if (!m_pRemoveItem) m_pRemoveItem = remove;
    }
    CObjTextStateXData* text = s->GetTextState();
    if (text) {
      CXJoinSerial* serial = m_pPage->AddJoinSerial(this, static_cast<int>(text->GetSerialJoin()));
      if (!m_pIndirectText) m_pIndirectText = serial;
    }
    // The first state alone decides the list's geometry, style, font and starting rows; later ones
    // only add joins.
    if (m_pList) continue;
    const int frame = s->GetAppearState() ? s->GetAppearState()->GetFrame() : 0;
    const RECT p = m_pData->GetPosition();
    // Saved because SetPosition below overwrites the data's bottom with that of the header.
    // GetPosition puts it back while the list is open.
    m_fullBottom = p.bottom;
    const int header = CComboXDraw::HeaderBottom(p, frame, text ? text->GetFont() : nullptr);
    // The object keeps its header row; the list covers the rest.
    m_pData->SetPosition(RECT{p.left, p.top, p.right, header});
    DWORD style = CXChildWindow::WS_CHILD | CXChildWindow::WS_VSCROLL | CXChildWindow::WS_BORDER |
                  CXChildWindow::LBS_NOTIFY | CXChildWindow::LBS_NOINTEGRALHEIGHT;
    // A sort value of 0 is the one that turns sorting on; a state without combo data leaves the
    // rows in the order they were added.
    if (combo && combo->GetSort() == 0) style |= CXChildWindow::LBS_SORT;
    // The list starts one frame width above the header's bottom and ends at the full bottom. For a
    // position of 10, 10, 210, 160 with frame 2 and header 40: x 12, y 38, w 196, h 122, and 38 +
    // 122 is 160 again.
    const int x = p.left + frame, y = header - frame;
    const int w = p.right - 2 * frame - p.left, h = p.bottom - header + frame;
    m_pList = std::make_unique<CXListBox>(GetEngine(), this, style, RECT{x, y, x + w, y + h});
    if (text) m_pList->SetFont(*text->GetFont());
    if (combo && combo->GetComboItems()) {
      std::string items = combo->GetComboItems();
      std::size_t at = 0;
      while (at <= items.size()) {
        // Either character ends a row, so "a\r\nb" yields "a", an empty piece and "b"; empty
        // pieces are dropped. A trailing line break leaves at equal to the size, which substr
        // accepts and returns as empty.
        const std::size_t end = items.find_first_of("\r\n", at);
        const std::string piece = items.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!piece.empty()) m_pList->AddString(piece.c_str());
        if (end == std::string::npos) break;
        at = end + 1;
      }
    }
  }
}

// Closed, the combo occupies its normal position. Open, it takes the override rectangle if that
// has an area, otherwise the data's header rectangle, and stretches it down to the bottom saved in
// CreateList.
RECT CComboX::GetPosition(int flag) {
  if (!m_listOpen) return CObjX::GetPosition(flag);
  const RECT& o = GetPositionOverride();
  RECT r = (o.right > o.left && o.bottom > o.top) ? o : (m_pData ? m_pData->GetPosition() : RECT{0, 0, 0, 0});
  r.bottom = m_fullBottom;
  return r;
}

RECT CComboX::GetCurrentPosition() { return m_listOpen ? GetPosition(1) : GetPosition(0); }

void CComboX::SetListHWND(HWND) {}
HWND CComboX::GetListHWND() { return m_pList ? m_pList->GetHandle() : nullptr; }
int CComboX::IsHwndInObject(HWND window) { return m_pList && window && m_pList->GetHandle() == window ? 1 : 0; }

void CComboX::ShowChildWindow(bool show) {
  // Showing is only a permission here: a closed list stays hidden even when show is true.
  if (m_pList) m_pList->ShowWindow(show && m_listOpen);
}

void CComboX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  CComboXDraw drawer(m_pData, state, 0);
  drawer.SetPosition(state->GetTranslucentLevel() ? GetPosition(0) : m_pData->GetPosition());
  drawer.Draw(dib);
  if (!m_pList) return;
  if (m_listOpen) {
    // The list is painted into the picture before the native window is considered, so it still
    // appears when a subpage forces that window to hide. MakeFakeControl runs only on the step
    // from visible to covered, before the hide.
    DrawFakeControl(dib, m_pList.get());
    if (!IsControlCoveredBySubpage(m_pList.get())) {
      m_pList->ShowWindow(true);
    } else if (m_pList->IsWindowVisible()) {
      MakeFakeControl(m_pList.get(), 0);
      m_pList->ShowWindow(false);
    }
  } else {
    m_pList->ShowWindow(false);
  }
}

// Only the header row reacts, with its right and bottom edges excluded. Without a join the list
// toggles at once. With a join the press is just sent, and the list opens or closes when the
// digital value comes back and Format runs.
int CComboX::OnLButtonDown(int x, int y) {
  if (!m_pData) return 1;
  const RECT header = m_pData->GetPosition();
  if (x < header.left || x >= header.right || y < header.top || y >= header.bottom) return 1;
  const DWORD join = m_pData->GetJoin();
  if (join == 0) {
    if (m_pList) m_pList->SetCurSel(-1);
    if (m_listOpen && m_pList) MakeFakeControl(m_pList.get(), 0);
    ShowList(!m_listOpen, 0);
    return 1;
  }
  return SendXDigital(static_cast<int>(join + m_pPage->GetDigitalOffset()), 1, 1);
}

// Completes the press sent by OnLButtonDown, using the same join plus page offset; a combo without
// a join sent nothing and has nothing to release.
int CComboX::OnLButtonUp(int, int) {
  if (!m_pData || m_pData->GetJoin() == 0) return 1;
  return SendXDigital(static_cast<int>(m_pData->GetJoin() + m_pPage->GetDigitalOffset()), 0, 1);
}

int CComboX::OnXAnalog(CXJoinAnalog* record, unsigned short value) {
  if (!record || record->GetJoin() == 0) return 0;
  // OnStateJoin gets the new value while the record still holds the previous one, so SetValue has
  // to come after it. The value is stored even when OnStateJoin returns 0.
  const int r = OnStateJoin(record, value, 1);
  record->SetValue(value);
  if (!r) return 0;
  Update();
  return 1;
}

// The three tests are independent, because one join number may serve more than one role. Adding or
// removing reports 1 even if the list did not change.
int CComboX::OnXSerial(CXJoinSerial* record, char* text, int length, bool a, bool b, bool c) {
  if (!record || record->GetJoin() == 0) return 0;
  int result = 0;
  const std::string row = Bounded(text, length);
  if (m_pList && m_pAddItem && m_pAddItem->GetJoin() == record->GetJoin()) {
    result = 1;
    // Rows are unique regardless of case: with "Red" in the list, "red" is ignored. Empty text is
    // ignored as well.
    if (!row.empty() && m_pList->FindStringExact(-1, row.c_str()) < 0) {
      m_pList->AddString(row.c_str());
      MakeFakeControl(m_pList.get(), 0);
      // Passing the current open state with force set keeps the list as it is but has its area
      // redrawn.
      ShowList(m_listOpen, 1);
    }
  }
  if (m_pList && m_pRemoveItem && m_pRemoveItem->GetJoin() == record->GetJoin()) {
    result = 1;
    const int at = row.empty() ? -1 : m_pList->FindStringExact(-1, row.c_str());
    if (at >= 0) {
      m_pList->DeleteString(at);
      MakeFakeControl(m_pList.get(), 0);
      ShowList(m_listOpen, 1);
    }
  }
  if (m_pIndirectText && m_pIndirectText->GetJoin() == record->GetJoin()) {
    m_pIndirectText = record;
    SetSerial(text, length, a, b, c);
    OnIndirectTextJoin(record, text, length, a, 1, 0);
    OnIndirectTextJoin(record, text, length, a, 0, 0);
    // The repaint reaches down to the list's bottom, since a closed combo's own rectangle covers
    // only the header.
    RECT area = GetPosition(0);
    if (m_pList) area.bottom = std::max(area.bottom, m_pList->GetRect().bottom);
    m_pPage->Update(this, area);
    return 1;
  }
  return result;
}

int CComboX::Format() {
  int r = 0;
  if (m_pDigital) {
    r = 1;
    // The level is inverted: a value of 0 means open. Acting only on a difference keeps a repeated
    // Format from clearing the user's selection.
    const int open = m_pDigital->GetValue() == 0;
    if (open != m_listOpen) {
      if (m_pList) m_pList->SetCurSel(-1);
      if (m_listOpen && m_pList) MakeFakeControl(m_pList.get(), 0);
      ShowList(open, 0);
    }
  }
  r += FormatStateTexts();
  return r != 0 ? 1 : 0;
}

void CComboX::OnSelectionChange() {
  if (!m_pList) return;
  if (m_pIndirectText) {
    const int index = m_pList->GetCurSel();
    if (index >= 0) {
      // One byte more than the text leaves room for the terminator, while n excludes it: "Red"
      // uses a 4-byte buffer and sends 3 bytes.
      std::string text(static_cast<std::size_t>(m_pList->GetTextLen(index)) + 1, '\0');
      const int n = m_pList->GetText(index, text.data(), static_cast<int>(text.size()));
      if (n >= 0) SendXSerial(m_pIndirectText->GetJoin(), text.data(), n);
    }
  }
  // With a digital record the list stays open until Format sees the value change. Without one
  // nothing else would close it after a choice, so it is done here.
  if (!m_pDigital) {
    m_pList->SetCurSel(-1);
    ShowList(0, 0);
  }
}

// m_listOpen records what was asked for, even when another page or a covering subpage keeps the
// native window hidden. Draw relies on this to show the window once it is uncovered.
void CComboX::ShowList(int show, int force) {
  CXEngine* engine = GetEngine();
  if (!m_pList || !engine) return;
  const bool current = engine->GetCurrentPageX() == m_pPage;
  const bool covered = IsControlCoveredBySubpage(m_pList.get()) != 0;
  m_pList->ShowWindow(show && current && !covered);
  const int was = m_listOpen;
  m_listOpen = show ? 1 : 0;
  // The panel's picture follows the list: the area it opens or leaves is
  // drawn again (the page draws the list when it is open).
  if (was != m_listOpen || force) {
    RECT area = m_pData->GetPosition();
    area.bottom = std::max(area.bottom, m_pList->GetRect().bottom);
    engine->InvalidateRect(&area, true);
  }
}

// ---- edit boxes and media players ---------------------------------------------------------------

CEditBoxX::~CEditBoxX() = default;

CObjStateXData* CEditBoxX::GetCurrentMode() {
  if (!m_pData) return nullptr;
  const int mode = m_pInactiveState ? m_pInactiveState->GetValue() : 0;
  CObjStateXData* s = m_pData->GetInactiveState(mode);
  if (!s) s = m_pData->GetInactiveState(0);
  m_pData->SetCurDisplayState(s);
  return s;
}

// If the data is not of the edit box type, the three extra joins are requested as 0. CreateEdit
// then registers the serial joins of all states.
int CEditBoxX::Build() {
  auto* data = dynamic_cast<CEditBoxXData*>(m_pData);
  m_pDigital = m_pPage->AddJoinDigital(this, static_cast<int>(m_pData->GetJoin()));
  m_pSendText = m_pPage->AddJoinDigital(this, data ? static_cast<int>(data->GetSendTextJoin()) : 0);
  m_pFocusRequest = m_pPage->AddJoinDigital(this, data ? static_cast<int>(data->GetFocusReqFBJoin()) : 0);
  m_pReadWrite = m_pPage->AddJoinDigital(this, data ? static_cast<int>(data->GetReadWriteFBJoin()) : 0);
  m_pInactiveState = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetInactiveStateJoin()));
  CreateEdit();
  return 1;
}

void CEditBoxX::CreateEdit() {
  for (CObjStateXData* s = m_pData->GetFirstInactiveState(); s; s = s->m_pNext) {
    CObjTextStateXData* text = s->GetTextState();
    if (text) {
      CXJoinSerial* serial = m_pPage->AddJoinSerial(this, static_cast<int>(text->GetSerialJoin()));
      if (!m_pIndirectText) m_pIndirectText = serial;
    }
    // As with the combo's list, the first state shapes the one edit control and later states only
    // contribute serial joins.
    if (m_pEdit) continue;
    const int inset = (s->GetAppearState() ? s->GetAppearState()->GetFrame() : 0) + 1;
    auto* flags = dynamic_cast<CEditBoxStateXData*>(s);
    DWORD style = IsMediaPlayer() ? 0x40001840u : 0x40001040u;
    if (flags) {
      if (flags->IsMask()) style |= CXChildWindow::ES_PASSWORD;
      if (flags->IsNumbers()) style |= CXChildWindow::ES_NUMBER;
      if (flags->IsReadonly()) style |= CXChildWindow::ES_READONLY;
      if (flags->IsMultiline()) style |= CXChildWindow::ES_MULTILINE;
      if (!flags->IsWrapWords()) style |= CXChildWindow::ES_AUTOHSCROLL;
      if (flags->GetAlignment() == 1) style |= CXChildWindow::ES_CENTER;
      if (flags->GetAlignment() == 2) style |= CXChildWindow::ES_RIGHT;
    }
    const int x = m_pData->GetLeft() + inset, y = m_pData->GetTop() + inset;
    const int w = m_pData->GetWidth() - 2 * inset, h = m_pData->GetHeight() - 2 * inset;
    // The inset is the frame plus one pixel on each side: frame 2 makes it 3, so a width of 100
    // leaves 94. A width of 4 would give -2 and is clamped to 0, which keeps right from falling
    // left of x.
    m_pEdit = std::make_unique<CXEditBox>(GetEngine(), this, style, RECT{x, y, x + std::max(w, 0), y + std::max(h, 0)});
    s->SetHWND(m_pEdit->GetHandle());
    if (text) {
      m_pEdit->SetText(text->GetText());
      m_pEdit->SetFont(*text->GetFont());
    }
    CXEngine* engine = GetEngine();
    // A media player's edit is shown straight away. An ordinary one waits, if its page is not
    // current, for ShowChildWindow or Draw to show it.
    if (IsMediaPlayer() || (engine && engine->GetCurrentPageX() == m_pPage)) {
      m_pEdit->ShowWindow(true);
      m_shown = 1;
    }
  }
}

void CEditBoxX::SetEditHWND(HWND) {}
HWND CEditBoxX::GetEditHWND() { return m_pEdit ? m_pEdit->GetHandle() : nullptr; }
int CEditBoxX::IsHwndInObject(HWND window) { return m_pEdit && window && m_pEdit->GetHandle() == window ? 1 : 0; }

void CEditBoxX::ShowChildWindow(bool show) {
  // Media players ignore this call, so their edit changes visibility only in CreateEdit and Draw.
  if (!m_pEdit || IsMediaPlayer()) return;
  m_pEdit->ShowWindow(show);
  m_shown = show ? 1 : 0;
}

void CEditBoxX::Draw(CDibDC* dib) {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  if (IsMediaPlayer()) {
    CMediaPlayerXDraw drawer(m_pData, state, 0);
    drawer.SetPosition(GetPosition(0));
    drawer.Draw(dib);
  } else {
    CEditBoxXDraw drawer(m_pData, state, 0);
    drawer.SetPosition(GetPosition(0));
    drawer.Draw(dib);
  }
  if (!m_pEdit) return;
  DrawFakeControl(dib, m_pEdit.get());
  const bool covered = IsControlCoveredBySubpage(m_pEdit.get()) || IsControlCoveredByObject(m_pEdit.get());
  CXEngine* engine = GetEngine();
  // Focus is given up before the window is hidden, so a covered edit does not keep it.
  if (covered && m_pEdit->HasFocus()) m_pEdit->SetFocus(false);
  if (!covered && engine && engine->GetCurrentPageX() == m_pPage) {
    // m_shown mirrors the native window's visibility, so ShowWindow is called only on a change.
    // Code that shows or hides the edit must update it too.
    if (!m_shown) m_pEdit->ShowWindow(true);
    m_shown = 1;
    return;
  }
  if (m_shown) m_pEdit->ShowWindow(false);
  m_shown = 0;
}

int CEditBoxX::OnXAnalog(CXJoinAnalog* record, unsigned short value) {
  if (!record || record->GetJoin() == 0) return 0;
  const int r = OnStateJoin(record, value, 1);
  record->SetValue(value);
  if (!r) return 0;
  Update();
  return 1;
}

int CEditBoxX::OnXDigital(CXJoinDigital* record, int value) {
  if (!record || record->GetJoin() == 0 || !m_pData) return 0;
  auto* data = dynamic_cast<CEditBoxXData*>(m_pData);
  struct Slot {
    CXJoinDigital** record;
    DWORD join;
  };
  // One join number may fill several slots, and each matching slot takes over the incoming record.
  // Once the first match has stored the value, later matches see it as unchanged, so Format runs
  // at most once per call.
  const Slot slots[] = {{&m_pSendText, data ? data->GetSendTextJoin() : 0},
                        {&m_pFocusRequest, data ? data->GetFocusReqFBJoin() : 0},
                        {&m_pReadWrite, data ? data->GetReadWriteFBJoin() : 0},
                        {&m_pDigital, m_pData->GetJoin()}};
  int result = 0;
  for (const Slot& slot : slots) {
    if (slot.join == 0 || static_cast<DWORD>(record->GetJoin()) != slot.join) continue;
    *slot.record = record;
    if (value == record->GetValue()) continue;
    record->SetValue(value);
    if (Format()) {
      Update();
      result = 1;
    }
  }
  return result;
}

int CEditBoxX::OnXSerial(CXJoinSerial* record, char* text, int length, bool, bool, bool) {
  if (!record || record->GetJoin() == 0) return 0;
  if (m_pEdit) {
    m_pEdit->SetText(Bounded(text, length).c_str());
    // Follows SetText so that the picture is made from the new text.
    MakeFakeControl(m_pEdit.get(), 0);
  }
  return 1;
}

// Adds the text's changes to the caller's count and reduces the sum to 0 or 1. An empty serial
// value counts as one change without formatting anything; with no serial join the state is
// formatted with null text.
int CEditBoxX::FormatText(int count) {
  CObjStateXData* state = GetCurrentMode();
  if (m_pIndirectText && m_pIndirectText->GetJoin()) {
    if (!m_pIndirectText->GetValue() || m_pIndirectText->GetSize() == 0)
      count += 1;
    else
      count += Format(state, m_pIndirectText->GetValue(), m_pIndirectText->GetSize());
  } else {
    count += Format(state, nullptr, 0);
  }
  return count != 0 ? 1 : 0;
}

int CEditBoxX::Format() {
  int count = 0;
  if (m_pReadWrite) {
    ++count;
    // Here a non-zero value switches read-only on, whereas the focus and send joins below act on
    // 0.
    if (m_pEdit) m_pEdit->SetReadOnly(m_pReadWrite->GetValue() != 0);
  }
  if (m_pFocusRequest) {
    ++count;
    if (m_pFocusRequest->GetValue() == 0 && m_pEdit) m_pEdit->SetFocus(true);
  }
  if (m_pSendText) {
    ++count;
    const int on = m_pSendText->GetValue() == 0;
    // Sends once per change to 0, not on each Format: after a 1, the values 0, 0, 1, 0 send the
    // text twice.
    if (on != m_lastSendText) {
      if (on) SendText();
      m_lastSendText = on;
    }
  }
  return FormatText(count);
}

void CEditBoxX::SendText() {
  if (!m_pIndirectText || !m_pEdit) return;
  std::string text = m_pEdit->GetText();
  SendXSerial(m_pIndirectText->GetJoin(), text.data(), static_cast<int>(text.size()));
}

// Reports focus on the object's own digital join, 1 when gained and 0 when lost. The picture is
// remade on loss, after editing has ended.
void CEditBoxX::OnFocusChange(int gained) {
  if (!m_pData || m_pData->GetJoin() == 0) return;
  const int join = static_cast<int>(m_pData->GetJoin() + m_pPage->GetDigitalOffset());
  if (gained) {
    SendXDigital(join, 1, 0);
  } else {
    SendXDigital(join, 0, 0);
    if (m_pEdit) MakeFakeControl(m_pEdit.get(), 0);
  }
}

// Registers no focus or read/write join. The object's main digital join takes the read-only role
// instead, as Format shows.
int CMediaPlayerX::Build() {
  auto* data = dynamic_cast<CMediaPlayerXData*>(m_pData);
  m_pDigital = m_pPage->AddJoinDigital(this, static_cast<int>(m_pData->GetJoin()));
  m_pSendText = m_pPage->AddJoinDigital(this, data ? static_cast<int>(data->GetSendTextJoin()) : 0);
  m_pInactiveState = m_pPage->AddJoinAnalog(this, static_cast<int>(m_pData->GetInactiveStateJoin()));
  CreateEdit();
  return 1;
}

void CMediaPlayerX::Draw(CDibDC* dib) { CEditBoxX::Draw(dib); }

int CMediaPlayerX::OnXDigital(CXJoinDigital* record, int value) {
  if (!record || record->GetJoin() == 0 || !m_pData) return 0;
  auto* data = dynamic_cast<CMediaPlayerXData*>(m_pData);
  int result = 0;
  // The slot is passed by reference so the incoming record replaces the member itself. If both
  // joins share a number, the second call finds the value already stored and does nothing.
  auto handle = [&](CXJoinDigital*& slot, DWORD join) {
    if (join == 0 || static_cast<DWORD>(record->GetJoin()) != join) return;
    slot = record;
    if (value == record->GetValue()) return;
    record->SetValue(value);
    if (Format()) {
      Update();
      result = 1;
    }
  };
  handle(m_pSendText, data ? data->GetSendTextJoin() : 0);
  handle(m_pDigital, m_pData->GetJoin());
  return result;
}

int CMediaPlayerX::Format() {
  int count = 0;
  if (m_pDigital) {
    count = 1;
    if (m_pEdit) m_pEdit->SetReadOnly(m_pDigital->GetValue() != 0);
  }
  if (m_pSendText) {
    const int on = m_pSendText->GetValue() == 0;
    if (on != m_lastSendText) {
      if (on) SendText();
      m_lastSendText = on;
    }
    // FormatText only distinguishes zero from non-zero, so 1 and 2 lead to the same result.
    count = m_pDigital ? 2 : 1;
  }
  return FormatText(count);
}
