// The keypad families' object records: the object header, colour boxes,
// frames, text records, text-field and font entries, and the border, text,
// legend, line and subpage-reference objects.
#include <algorithm>
#include <cstring>
#include <string>

#include "qvconvert/textfonts.h"
#include "qvconvert/zkt.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace {

// Declared record sizes by type: ZKT, ZKT wide (panel code 13), ZDLX.
constexpr int kSizes[3][26] = {
    {14, 16, 16, 18, 18, 16, 20, 20, 24, 24, 26, 26, 22, 20, 22, 20, 24, 26, 26, 26, 26, 0, 22, 26, 0, 0},
    {16, 20, 20, 22, 22, 20, 24, 0, 28, 28, 30, 30, 0, 24, 26, 24, 28, 30, 30, 30, 30, 0, 26, 30, 0, 28},
    {0, 0, 16, 18, 18, 16, 20, 20, 24, 24, 26, 26, 22, 20, 22, 20, 24, 26, 26, 26, 26, 0, 22, 26, 0, 0},
};

}  // namespace

// PrepareControl drives an object's export: it checks the joins, then hands each state to
// WriteControlState, which builds records in CZKTBytes buffers and passes them to AddRecord.
// Texts, fonts and file names go into project-wide lists, and the records hold their numbers. An
// error deep inside a writer is carried back through m_failed.
CZKTFamilyControl::CZKTFamilyControl(CPanelPageConversion* page, int inactiveCount, int activeCount)
    : CPanelControlConversion(page, inactiveCount, activeCount) {}

CZKTFamilyControl::~CZKTFamilyControl() = default;

// The cast gives null when there is no page or the page belongs to another family, so callers have
// to test the result before using it.
CZKTDataFilePage* CZKTFamilyControl::GetFilePage() const { return dynamic_cast<CZKTDataFilePage*>(GetPage()); }

CZKTDataFileProject* CZKTFamilyControl::GetFileProject() const {
  CZKTDataFilePage* page = GetFilePage();
  return page ? page->GetFileProject() : nullptr;
}

int CZKTFamilyControl::IsZDLX() const {
  const CZKTDataFileProject* project = GetFileProject();
  return project ? project->IsZDLX() : 0;
}

int CZKTFamilyControl::IsWide() const {
  const CZKTDataFileProject* project = GetFileProject();
  return project ? project->IsWide() : 0;
}

// Accepts 0 to 65535. Anything else, negative values included, is reported against the object and
// sets m_failed, which makes PrepareControl return 0 even if the caller ignores the result here.
bool CZKTFamilyControl::CheckWord(long value, const char* what) {
  if (value >= 0 && value <= 0xFFFF) return true;
  std::string text = std::string("The ") + what + " " + std::to_string(value) +
                     " does not fit the 16 bits this panel's records keep of it.";
  ReportObjectError(text.c_str());
  m_failed = true;
  return false;
}

int CZKTFamilyControl::PrepareControl(int check) {
  // A control of this family writes only into a page of its family.
  if (!GetFileProject()) return 0;
  // An object whose position is refused is skipped with the success value 1, so it does not fail
  // the page.
  if (check && !IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  // The flag is cleared for each run, so that an error from an earlier export of the same object
  // does not fail this one.
  m_failed = false;
  if (!CheckWord(GetJoin(), "join") || !CheckWord(GetInactiveStateJoin(), "state join") ||
      !CheckWord(GetActiveStateJoin(), "state join"))
    return 0;
  // WriteObjectHeader uses bit 0x8000 of a digital join to mark an active state, which leaves 15
  // bits for the number: 32767 is the highest join. Adding 0x10000 takes the value out of
  // CheckWord's range, so it reports the error and sets m_failed.
  if (IsDigital() && GetJoin() > 0x7FFF) {
    CheckWord(0x10000L + GetJoin(), "join");
    return 0;
  }
  // States go out from the last to the first, so state 0's records end up after those of the other
  // inactive states. The active states follow in the same descending order, and empty slots are
  // skipped.
  for (int i = GetInactiveStateCount() - 1; i >= 0; --i)
    if (CPanelControlState* state = GetInactiveState(i)) WriteControlState(state, 0);
  for (int i = GetActiveStateCount() - 1; i >= 0; --i)
    if (CPanelControlState* state = GetActiveState(i)) WriteControlState(state, 1);
  return m_failed ? 0 : 1;
}

// Looks up the size a record declares in its first byte. ZDLX is tested before wide, and a type
// outside the table or with a zero entry gives 0. For example, type 6 is 20 bytes on ZDLX and 24
// on a wide panel.
int CZKTFamilyControl::GetObjectSize(int type) const {
  const int table = IsZDLX() ? 2 : IsWide() ? 1 : 0;
  if (type >= 0 && type < 26 && kSizes[table][type] != 0) return kSizes[table][type];
  return 0;
}

// Wide panels know three exact green levels, and other colours become 0. On the rest the flag is
// tested before the colour, so flag 2 gives 3 even for pure green, which would otherwise give 1.
int CZKTFamilyControl::GetColorByte(COLORREF colour, int flag) const {
  colour &= 0xFFFFFF;
  if (IsWide()) {
    switch (colour) {
      case 0x005500: return 1;
      case 0x00AA00: return 2;
      case 0x00FF00: return 3;
      default: return 0;
    }
  }
  if (flag == 2) return 3;
  if (flag == 32) return 2;
  if (colour == 0x00FF00 || colour == 0xFFFFFF) return 1;
  if (colour == 0x020202) return 2;
  return 0;
}

// Writes the 10 bytes that the drawing records start with. The size comes from kSizes and not from
// what is written later, so a change to a record's fields needs a matching change in that table.
void CZKTFamilyControl::WriteObjectHeader(CZKTBytes& out, int type, COLORREF colour, int flag, int mode, int active) {
  unsigned join = static_cast<unsigned>(GetJoin());
  // Join 5 becomes 0x8005 for an active state. Join 0 means no join and stays 0, so it never
  // carries the active bit.
  if (active && join != 0) join |= 0x8000;
  const int stateJoin = active ? GetActiveStateJoin() : GetInactiveStateJoin();
  out.U8(static_cast<unsigned>(GetObjectSize(type)));
  out.U8(static_cast<unsigned>(type));
  out.U16(IsDigital() ? join : 0);
  out.U16(static_cast<unsigned>(stateJoin));
  out.U16(static_cast<unsigned>(mode));
  out.U8(static_cast<unsigned>(GetColorByte(colour, flag)));
  out.U8(0);
}

// Copies the bytes into a new block at the end of the chosen page list, so the caller's buffer may
// go out of scope. List order is the order of the calls. Without a page of this family the record
// is dropped silently.
void CZKTFamilyControl::AddRecord(const CZKTBytes& record, Target target) {
  CZKTDataFilePage* page = GetFilePage();
  if (!page) return;
  CDataBlock** list = target == Target::subpages ? &page->GetSubPageRefList()
                      : target == Target::touch  ? &page->GetTouchAreaList()
                                                 : &page->GetDrawingList();
  CDataBlock::CopyOf(record.Data().data(), record.Data().size())->AppendTo(list);
}

namespace {

// ZDLX gets four bytes in character cells. The others get left, top, width and height in pixels,
// one byte each, or two each on a wide panel; the declared sizes rely on this.
void WritePosition(CZKTFamilyControl& c, CZKTBytes& out, const RECT& r) {
  if (c.IsZDLX()) {
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellColumn(r)));
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellRow(r)));
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellWidth(r)));
    out.U8(static_cast<unsigned>(CZKTFamilyControl::CellHeight(r)));
    return;
  }
  const bool wide = c.IsWide() != 0;
  out.Coord(r.left, wide);
  out.Coord(r.top, wide);
  out.Coord(r.right - r.left, wide);
  out.Coord(r.bottom - r.top, wide);
}

// Pads a record that its declared size says is longer than written.
void PadToDeclared(CZKTBytes& out, int declared) {
  while (out.Data().size() < static_cast<std::size_t>(declared)) out.U8(0);
}

}  // namespace

// The record is the 10-byte header, two zero bytes and the position: 16 bytes, or 20 on a wide
// panel, as kSizes declares for type 2.
void CZKTFamilyControl::WriteColor(int type, COLORREF colour, unsigned short flag, int mode, RECT r, int active) {
  CZKTBytes out(GetFileProject());
  WriteObjectHeader(out, type, colour, flag, mode, active);
  out.U8(0);
  out.U8(0);
  WritePosition(*this, out, r);
  AddRecord(out);
}

// Has the same layout as WriteColor's record, except that the second byte after the header holds
// the frame thickness.
void CZKTFamilyControl::WriteFrame(CPanelControlState* state, int type, RECT r, int active) {
  CZKTBytes out(GetFileProject());
  WriteObjectHeader(out, type, state->GetFrameColor(), state->GetFrameColorFlag(), state->GetMode(), active);
  out.U8(0);
  out.U8(static_cast<unsigned>(state->GetFrame()));
  WritePosition(*this, out, r);
  AddRecord(out);
}

// Maps the nine justify settings through the table. A value outside 0 to 8 gets 1, the same code
// as setting 4.
BYTE CZKTFamilyControl::TextJustifyCode(int justify) {
  static const BYTE codes[9] = {4, 5, 6, 0, 1, 2, 8, 9, 10};
  return justify >= 0 && justify < 9 ? codes[justify] : 1;
}

// Returns the text's number in the project's list, -1 when there is no text or project, or -2
// after an error that has already been reported. Callers must drop the record on -2, while -1 is
// written as 0xFFFF.
int CZKTFamilyControl::Add2TextList(const char* text, int lines) {
  if (!text || !*text) return -1;
  CZKTDataFileProject* project = GetFileProject();
  if (!project) return -1;
  std::string body(text);
  // A text of two or more lines loses its line feeds but keeps its carriage returns, so "A\r\nB"
  // is stored as three characters.
  if (lines >= 2) body.erase(std::remove(body.begin(), body.end(), '\n'), body.end());
  CZKTBytes entry(project);
  const bool wordLength = IsZDLX() && lines < 2;
  const std::size_t limit = wordLength ? 0xFFFF : 0xFF;
  if (body.size() > limit) {
    std::string message = "The text \"" + body.substr(0, 20) + "...\" has " + std::to_string(body.size()) +
                          " characters; a text of this panel holds at most " + std::to_string(limit) + ".";
    ReportObjectError(message.c_str());
    m_failed = true;
    return -2;
  }
  // The ZDLX single-line entry has a zero word, a length word and the characters, padded to an
  // even size. "ABC" takes 2 + 2 + 3 + 1 = 8 bytes, and the length still says 3.
  if (wordLength) {
    entry.U16(0);
    entry.U16(static_cast<unsigned>(body.size()));
    entry.Raw(body.data(), body.size());
    if (body.size() % 2) entry.U8(0);
  } else {
    entry.U8(static_cast<unsigned>(body.size()));
    entry.Raw(body.data(), body.size());
  }
  CDataBlock* block = CDataBlock::CopyOf(entry.Data().data(), entry.Data().size());
  // Equal entries share one number. The search compares finished entries, so it must come after
  // the length and padding are in place; a block that is not appended stays ours to delete.
  const int found = block->FindInList(project->GetTextFieldList());
  if (found >= 0) {
    delete block;
    return found;
  }
  // The limit is tested after the search, so a text that is already listed is still accepted when
  // the list is full.
  const int count = project->GetTextFieldList() ? project->GetTextFieldList()->CountBlocks() : 0;
  if (count >= 0xFFFF) {
    delete block;
    ReportObjectError("The project has more texts than the 65535 this panel's text fields can number.");
    m_failed = true;
    return -2;
  }
  return block->AppendTo(&project->GetTextFieldList());
}

// Registers the state's font with the project and returns its compiled name. Null means that the
// state has nothing to show as text, or that no font record was made.
const char* CZKTFamilyControl::Add2FontList(CPanelControlState* state) {
  const char* text = state->GetText();
  if ((text && *text) || HasText() || state->IsIndirectText()) {
    LOGFONTA font = state->GetFont();
    CZKTDataFileProject* project = GetFileProject();
    CCompiledFont* record = RegisterTextFont(&font, project, 1, 0, 0, project->GetPanelType() == 5 ? 1 : 0);
    return record ? record->compiledName : nullptr;
  }
  return nullptr;
}

// ZDLX registers no font and uses 0. Elsewhere -1 means no font name was available, which is not
// an error, while a name that cannot be listed sets m_failed.
int CZKTFamilyControl::FontNumber(CPanelControlState* state) {
  if (IsZDLX()) return 0;
  const char* name = Add2FontList(state);
  if (!name) return -1;
  const int index = GetFileProject()->AddFileName2FileList(name);
  if (index < 0) m_failed = true;
  return index;
}

long CZKTFamilyControl::GetTextXPosition(CPanelControlState* state, const RECT& r) {
  return r.left + state->GetFrame() + 1;
}

// Multi-line text starts one pixel below the frame, and single-line text is placed by its vertical
// middle. With top 10 and bottom 29, the single line gives 10 + 20 / 2 = 20.
long CZKTFamilyControl::GetTextYPosition(CPanelControlState* state, const RECT& r, int multiLine) {
  return multiLine ? r.top + state->GetFrame() + 1 : r.top + (r.bottom - r.top + 1) / 2;
}

// A bottom of 1 or 2 acts as a marker for row 0 or row 6 and not as a pixel position. Otherwise
// rows are 18 pixels high and count from 1, so top 36 gives 36 / 18 + 1 = 3.
long CZKTFamilyControl::CellRow(const RECT& r) {
  if (r.bottom == 1) return 0;
  if (r.bottom == 2) return 6;
  return r.top / 18 + 1;
}

// Rows 0 and 6 have columns 6 pixels wide and the others 8, so left 48 is column 8 there and
// column 6 elsewhere. CellWidth must use the same split.
long CZKTFamilyControl::CellColumn(const RECT& r) {
  const long row = CellRow(r);
  return row == 0 || row == 6 ? r.left / 6 : r.left / 8;
}

long CZKTFamilyControl::CellWidth(const RECT& r) {
  const long row = CellRow(r);
  return (r.right - r.left + 1) / (row == 0 || row == 6 ? 6 : 8);
}

// Anything lower than one 18-pixel row still counts as one row, so the height is not 0 for a small
// box.
long CZKTFamilyControl::CellHeight(const RECT& r) {
  const long h = (r.bottom - r.top + 1) / 18;
  return h == 0 ? 1 : h;
}

// Counts runs of characters between line feeds, so empty lines do not count: "A\n\nB" has 2. A
// carriage return is a character here, which makes "A\r\n\r\nB" 3 lines.
int CZKTFamilyControl::GetNumOfLinesOfTextString(const char* text) {
  if (!text) return 0;
  int lines = 0;
  bool inLine = false;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      inLine = false;
    } else if (!inLine) {
      inLine = true;
      ++lines;
    }
  }
  return lines;
}

// Returns the n-th non-empty line, counting from 0, or an empty string past the end. "A\n\nB" with
// n = 1 gives "B". A text with one line is returned whole, whatever n is.
std::string CZKTFamilyControl::GetIndexOfTextString(const char* text, int n) {
  if (!text) return std::string();
  if (GetNumOfLinesOfTextString(text) == 1) return text;
  int k = 0;
  std::string piece;
  const std::string all(text);
  std::size_t start = 0;
  // The test includes the end of the text, so a text ending in a line feed gets one more pass with
  // an empty piece, and start then moves past the end.
  while (start <= all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    piece = all.substr(start, end - start);
    if (!piece.empty()) {
      if (k == n) return piece;
      ++k;
    }
    start = end + 1;
  }
  return std::string();
}

void CZKTFamilyControl::WriteText(CPanelControlState* state, int type, int active) {
  if (state->GetScrollTextJoin() != 0 && state->GetScrollDirectory() == 0) {
    WriteScrollText(state, active);
    return;
  }
  const int font = FontNumber(state);
  WriteTextObj(state, type, active, state->GetText(), font, GetPosition());
}

// First settles the record type and the number to store, then writes one of two layouts. An
// indirect text stores its join and a fixed text its list number. Type 19 or 20 selects the long
// layout with height and scroll fields.
void CZKTFamilyControl::WriteTextObj(CPanelControlState* state, int type, int active, const char* text, int font,
                                     RECT r) {
  const bool zdlx = IsZDLX() != 0;
  const bool wide = IsWide() != 0;
  int number = state->GetIndirectTextJoin();
  bool multi = false;
  if (!state->IsIndirectText()) {
    const int lines = GetNumOfLinesOfTextString(text);
    if (!zdlx) {
      number = Add2TextList(text, lines);
      if (lines > 1 || state->IsWordWrapped()) {
        multi = true;
        type = 19;
      }
    } else if (pnlIsPropSupport(pnl::kPropHorizontalScrolling, 0, -1, "") == 2) {
      number = Add2TextList(text, lines);
      if (lines > 1 || state->IsWordWrapped()) {
        multi = true;
        type = 19;
      }
    } else if (pnlIsPropSupport(pnl::kPropNoVerticalScrolling, 0, -1, "") == 2 && lines > 1) {
      // Only the first line: the bytes before the first line feed, less
      // the carriage return before it.
      const std::string all(text ? text : "");
      const std::size_t lf = all.find('\n');
      std::string first = all.substr(0, lf == std::string::npos ? all.size() : lf);
      if (lf != std::string::npos && !first.empty()) first.pop_back();
      number = Add2TextList(first.c_str(), 1);
    } else {
      number = Add2TextList(text, 1);
    }
  } else if (!zdlx) {
    multi = true;
    type = 20;
  } else {
    type = 7;
  }
  // The error was reported when the text was added, and m_failed is set, so no record is written
  // with a false number.
  if (number == -2) return;
  if (state->IsIndirectText() && !CheckWord(number, "serial join")) return;
  CZKTBytes out(GetFileProject());
  WriteObjectHeader(out, type, state->GetTextColor(), state->GetTextColorFlag(), state->GetMode(), active);
  out.U16(static_cast<unsigned>(number));
  if (zdlx) {
    out.U8(static_cast<unsigned>(CellColumn(r)));
    out.U8(static_cast<unsigned>(CellRow(r)));
    out.U8(static_cast<unsigned>(CellWidth(r)));
  } else {
    // The text box loses the frame on both sides and one more pixel each: 100 pixels wide with a
    // frame of 2 gives 100 - 4 - 2 = 94.
    const long frame = state->GetFrame();
    out.Coord(GetTextXPosition(state, r), wide);
    out.Coord(GetTextYPosition(state, r, multi ? 1 : 0), wide);
    out.Coord((r.right - r.left - 2 * frame) - 2, wide);
  }
  const BYTE justify = TextJustifyCode(state->GetTextJustify());
  // The long layout fills its declared size exactly: 26 bytes, or 30 on a wide panel with its
  // two-byte coordinates. It therefore needs no padding, unlike the short one.
  if (multi) {
    if (zdlx)
      out.U8(static_cast<unsigned>(CellHeight(r)));
    else
      out.Coord((r.bottom - r.top - 2 * state->GetFrame()) - 2, wide);
    out.U8(justify);
    unsigned flags = 0;
    if (state->IsWordWrapped()) flags |= 0x80;
    if (!state->IsScrollLimited()) flags |= 0x40;
    out.U8(flags);
    out.U16(static_cast<unsigned>(zdlx ? 0 : font));
    out.U16(static_cast<unsigned>(state->GetCursorJoin()));
    out.U16(static_cast<unsigned>(state->GetScrollTextJoin()));
    out.U16(0);
  } else {
    out.U8(justify);
    out.U16(static_cast<unsigned>(zdlx ? 0 : font));
    out.U16(static_cast<unsigned>(state->GetCursorJoin()));
    // On a wide panel the short layout comes to 23 bytes and the table declares 24, so one zero
    // byte is added. The narrow layouts already have their 20 bytes.
    PadToDeclared(out, GetObjectSize(type));
  }
  AddRecord(out);
}

void CZKTFamilyControl::WriteHScrollText(CPanelControlState* state, int active) {
  const bool zdlx = IsZDLX() != 0;
  const bool wide = IsWide() != 0;
  const bool indirect = state->IsIndirectText() != 0;
  const int mode = state->GetHScrollMode();
  int type = 0;
  // Mode 1 selects types 10 and 11 and mode 0 types 17 and 18, the second of each pair being the
  // indirect one.
  if (mode == 1) type = indirect ? 11 : 10;
  if (mode == 0) type = indirect ? 18 : 17;
  int number = state->GetIndirectTextJoin();
  if (!indirect) number = Add2TextList(state->GetText(), 1);
  if (number == -2) return;
  const int font = FontNumber(state);
  const RECT r = GetPosition();
  CZKTBytes out(GetFileProject());
  WriteObjectHeader(out, type, state->GetTextColor(), state->GetTextColorFlag(), state->GetMode(), active);
  out.U16(static_cast<unsigned>(number));
  if (zdlx) {
    out.U8(static_cast<unsigned>(CellColumn(r)));
    out.U8(static_cast<unsigned>(CellRow(r)));
    out.U8(static_cast<unsigned>(CellWidth(r)));
  } else {
    out.Coord(GetTextXPosition(state, r), wide);
    out.Coord(GetTextYPosition(state, r, 0), wide);
    out.Coord((r.right - r.left - 2 * state->GetFrame()) - 2, wide);
  }
  out.U8(TextJustifyCode(state->GetTextJustify()));
  out.U16(static_cast<unsigned>(font));
  out.U16(static_cast<unsigned>(state->GetScrollTextJoin()));
  out.U16(static_cast<unsigned>(state->GetScrollDelayTime()));
  out.U16(static_cast<unsigned>(state->GetScrollRate()));
  out.U16(static_cast<unsigned>(state->GetCursorJoin()));
  if (type != 0) PadToDeclared(out, GetObjectSize(type));
  AddRecord(out);
}

void CZKTFamilyControl::WriteVScrollText(CPanelControlState* state, int active) {
  const bool zdlx = IsZDLX() != 0;
  const bool wide = IsWide() != 0;
  int type = 0;
  if (state->IsIndirectText())
    type = 20;
  else if (GetNumOfLinesOfTextString(state->GetText()) > 1)
    type = 19;
  const int font = FontNumber(state);
  const RECT r = GetPosition();
  CZKTBytes out(GetFileProject());
  WriteObjectHeader(out, type, state->GetTextColor(), state->GetTextColorFlag(), state->GetMode(), active);
  out.U16(static_cast<unsigned>(state->GetScrollTextJoin()));
  out.U16(static_cast<unsigned>(state->GetScrollTextOffset()));
  if (zdlx) {
    out.U8(static_cast<unsigned>(CellColumn(r)));
    out.U8(static_cast<unsigned>(CellRow(r)));
    out.U8(static_cast<unsigned>(CellWidth(r)));
  } else {
    out.Coord(GetTextXPosition(state, r), wide);
    out.Coord(GetTextYPosition(state, r, 0), wide);
    out.Coord((r.right - r.left - 2 * state->GetFrame()) - 2, wide);
  }
  out.U8(TextJustifyCode(state->GetTextJustify()));
  out.U16(static_cast<unsigned>(font));
  out.U16(static_cast<unsigned>(state->GetCursorJoin()));
  AddRecord(out);
}

// ---------------------------------------------------------------------------
// Borders, texts and legends

template <class Base, class State, int kKind>
int CZKTPlainObject<Base, State, kKind>::WriteControlState(CPanelControlState* state, int active) {
  // The kind is 2 for borders, 5 for texts and 11 for legends, as the instantiations below pair
  // them. Texts have neither fill nor frame.
  const bool legend = kKind == 11;
  // Without a join the header could not mark the state as active, so its records would look like
  // those of an inactive state.
  if (legend && active && this->GetJoin() == 0) return 1;
  // Fill, text and frame are appended in this order, which puts the frame last. A colour flag of 2
  // leaves out the layer concerned.
  if (kKind != 5 && state->GetFaceColorFlag() != 2)
    this->WriteColor(2, state->GetFaceColor(), state->GetFaceColorFlag(), state->GetMode(), this->GetPosition(),
                     active);
  const char* text = state->GetText();
  if ((text && *text) || state->IsIndirectText()) this->WriteText(state, 6, legend ? active : 0);
  // ZDLX is excluded because its size table has no entry for frame records, type 1.
  if (kKind != 5 && !this->IsZDLX() && state->GetFrame() != 0 && state->GetFrameColorFlag() != 2)
    this->WriteFrame(state, 1, this->GetPosition(), legend ? active : 0);
  return 1;
}

// The template bodies are in this source file, so each base and state used elsewhere must be
// instantiated here; a new combination without its line fails at link time.
template class CZKTPlainObject<CZKTControlConversion, CPanelBorderState, 2>;
template class CZKTPlainObject<CZDLXControlConversion, CPanelBorderState, 2>;
template class CZKTPlainObject<CZKTControlConversion, CPanelTextState, 5>;
template class CZKTPlainObject<CZDLXControlConversion, CPanelTextState, 5>;
template class CZKTPlainObject<CZKTControlConversion, CPanelLegendState, 11>;
template class CZKTPlainObject<CZDLXControlConversion, CPanelLegendState, 11>;

// ---------------------------------------------------------------------------
// Lines

template <class Base>
int CZKTLineObject<Base>::Export() {
  const int thickness = this->InactiveState(0) ? this->InactiveState(0)->GetLineThickness() : 0;
  if (m_points.size() < 2 || !this->IsValidLine(m_points.data(), thickness, 0)) return 0;
  // The check of the object's rectangle is switched off, since the line was validated by its
  // points above.
  const int result = this->PrepareControl(0);
  this->GetPage()->ProcessingBar();
  return result;
}

template <class Base>
int CZKTLineObject<Base>::WriteControlState(CPanelControlState* state, int) {
  if (state->GetFaceColorFlag() == 2 || m_points.size() < 2) return 1;
  auto* line = static_cast<CPanelLineState*>(state);
  CZKTBytes out(this->GetFileProject());
  const POINT a = m_points[0], b = m_points[1];
  if (this->IsZDLX()) {
    // The active bit is set whenever the line has a join; the other panels below pass 0 instead.
    this->WriteObjectHeader(out, 5, state->GetFaceColor(), state->GetFaceColorFlag(), state->GetMode(),
                            this->GetJoin() != 0 ? 1 : 0);
    out.U8(static_cast<unsigned>(line->GetLineThickness()));
    out.U8(0);
    // The ends are stored as text rows of 18 pixels counted from 1, so y = 40 gives 40 / 18 + 1 =
    // 3.
    out.U8(static_cast<unsigned>((a.y & 0xFF) / 18 + 1));
    out.U8(0);
    out.U8(static_cast<unsigned>((b.y & 0xFF) / 18 + 1));
    out.U8(0);
  } else {
    const bool wide = this->IsWide() != 0;
    this->WriteObjectHeader(out, 5, state->GetFaceColor(), state->GetFaceColorFlag(), state->GetMode(), 0);
    out.U8(static_cast<unsigned>(line->GetLineThickness()));
    // The filler goes before the coordinates on a wide panel and after them on a narrow one, which
    // brings the records to their declared 20 and 16 bytes.
    if (wide) out.U8(0);
    out.Coord(a.x, wide);
    out.Coord(a.y, wide);
    out.Coord(b.x, wide);
    out.Coord(b.y, wide);
    if (!wide) out.U8(0);
  }
  this->AddRecord(out);
  return 1;
}

template class CZKTLineObject<CZKTControlConversion>;
template class CZKTLineObject<CZDLXControlConversion>;

// ---------------------------------------------------------------------------
// Subpage references

template <class Base>
int CZKTSubPageRefObject<Base>::PrepareSubPage() {
  // Writes its own layout without the common object header, and into the subpage list instead of
  // the drawing list.
  if (!this->GetFileProject()) return 0;
  const RECT r = this->GetPosition();
  auto* state = static_cast<CPanelSubPageRefState*>(this->GetInactiveState(0));
  // Page stays 0 when no source page is named; a name that cannot be listed stops the export.
  int page = 0;
  if (state && state->GetSourcePageName() && *state->GetSourcePageName()) {
    page = this->GetFileProject()->AddFileName2FileList(state->GetSourcePageName());
    if (page < 0) return 0;
  }
  if (!this->CheckWord(this->GetJoin(), "join")) return 0;
  const bool wide = this->IsWide() != 0;
  CZKTBytes out(this->GetFileProject());
  // The size is written by hand, as kSizes does not cover this record. Seven words and two bytes
  // make 16 with one-byte coordinates counted as one word, and two-byte coordinates add 2.
  out.U8(wide ? 18 : 16);
  out.U8(0);
  out.U16(static_cast<unsigned>(this->GetJoin()));
  out.U16(static_cast<unsigned>(page));
  out.Coord(r.left, wide);
  out.Coord(r.top, wide);
  out.U16(static_cast<unsigned>(state ? state->GetDigitalOffset() : 0));
  out.U16(static_cast<unsigned>(state ? state->GetAnalogOffset() : 0));
  out.U16(static_cast<unsigned>(state ? state->GetSerialOffset() : 0));
  out.U16(0);
  this->AddRecord(out, CZKTFamilyControl::Target::subpages);
  return 1;
}

template class CZKTSubPageRefObject<CZKTControlConversion>;
template class CZKTSubPageRefObject<CZDLXControlConversion>;
