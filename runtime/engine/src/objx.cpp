/*
 * Ties a page object to its data and to the join records that drive it, and from these picks,
 * formats and draws the state to show. Create runs Build to bind the records and then Format to
 * fill the texts. Incoming values pass through the OnX methods, which bind the record, compare old
 * and new value, reformat, and ask the page for a redraw through Update when something visible
 * changed. Drawing starts at OnDraw, which calls Draw directly or blends it over the saved
 * background. The record pointers are the shared state: a digital value of 0 selects the active
 * side, any other the inactive one.
 */
#include "velkorengine/objx.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "qvcore/byteorder.h"
#include "qvcore/cstring.h"
#include "qvui/msgbox.h"
#include "velkordraw/dibdc.h"
#include "velkordraw/objxdraw.h"
#include "velkordraw/shading.h"
#include "velkorengine/controlx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/subpagex.h"
#include "velkorengine/xengine.h"

namespace {

// The longest serial text an object keeps; appending beyond it drops the
// oldest bytes.
constexpr int kMaxSerialText = 65535;

// Right and bottom edges are outside the rectangle, so neighbours that merely touch do not
// intersect: one ending at 10 and one starting at 10 give false.
bool Intersects(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The text of a state's own text in the form its draw text takes.
const void* OwnText(CObjTextStateXData* text) {
  return text->IsUnicodeBitmapFont() ? static_cast<const void*>(text->GetTextW())
                                     : static_cast<const void*>(text->GetText());
}

}  // namespace

CObjX::CObjX() = default;

// The object owns both GDI handles, the cached background brush and the control snapshot.
CObjX::~CObjX() {
  if (m_hBGBrush) DeleteObject(m_hBGBrush);
  if (m_hSnapshot) DeleteObject(m_hSnapshot);
}

CXEngine* CObjX::GetEngine() const { return m_pPage ? m_pPage->GetEngine() : nullptr; }

int CObjX::Create(CPageX* page, CObjXData* data, int id) {
  // Null pointers and a negative id leave the field as it is, so values set before are kept. The
  // check below then needs a page, data and an id under the page's object count.
  if (page) m_pPage = page;
  if (data) m_pData = data;
  if (id >= 0) m_id = id;
  if (!m_pPage || !m_pData || m_id >= m_pPage->GetObjCount()) return 0;
  const int built = Build();
  // Format relies on the records Build has bound, so it comes second; it runs even when Build
  // failed, and both must succeed for a result of 1.
  const int formatted = Format();
  return built && formatted ? 1 : 0;
}

bool CObjX::IsOnSubpage() const { return m_pData && m_pData->GetPageXData() && m_pData->GetPageXData()->IsSubpage(); }

// ---- touches (the kinds that take them replace these) -------------------------------

int CObjX::OnLButtonDown(int, int) { return 0; }
int CObjX::OnLButtonUp(int, int) { return 0; }
int CObjX::OnLButtonMove(int, int) { return 0; }
int CObjX::OnRButtonDown(int, int) { return 1; }
int CObjX::OnRButtonUp(int, int) { return 1; }

// ---- joins ----------------------------------------------------------------------

int CObjX::OnXDigital(CXJoinDigital* record, int value) {
  if (!record || record->GetJoin() == 0 || !m_pData || static_cast<DWORD>(record->GetJoin()) != m_pData->GetJoin())
    return 0;
  // Bound before the comparison, so the object knows its record even when the value brings no
  // change.
  m_pDigital = record;
  if (value == record->GetValue()) return 0;
  // Stored before Format because the value decides which side GetCurrentMode picks, and the text
  // of that side is the one to format.
  record->SetValue(value);
  if (!Format()) return 0;
  Update();
  return 1;
}

int CObjX::OnXAnalog(CXJoinAnalog* record, unsigned short value) {
  if (!record || record->GetJoin() == 0 || !m_pData || static_cast<DWORD>(record->GetJoin()) != m_pData->GetJoin())
    return 0;
  // The record is bound first, so an unchanged value still leaves the object connected to it.
  m_pAnalog = record;
  if (value == record->GetValue()) return 0;
  return Format(value) != 0 ? 1 : 0;
}

int CObjX::OnXSerial(CXJoinSerial* record, char* text, int length, bool a, bool b, bool c) {
  if (!record || record->GetJoin() == 0) return 0;
  m_pIndirectText = record;
  // The held text is updated before the states are formatted, since they read it back from the
  // record just bound.
  SetSerial(text, length, a, b, c);
  if (OnIndirectTextJoin(record, text, length, a, 1, 0)) {
    Update();
    return 1;
  }
  return 0;
}

// Tells whether a state is the one on screen, so that changes to hidden states cause no redraw.
// Its side must be the one the digital value selects, and its mode must equal the value of that
// side's state join, or 0 without such a join. With no digital record the inactive side counts as
// shown.
bool CObjX::IsShownState(CObjStateXData* state, int inactive) {
  if (inactive) {
    if (m_pDigital && m_pDigital->GetValue() == 0) return false;
    return state->GetMode() == (m_pInactiveState ? m_pInactiveState->GetValue() : 0);
  }
  if (!m_pDigital || m_pDigital->GetValue() != 0) return false;
  return state->GetMode() == (m_pActiveState ? m_pActiveState->GetValue() : 0);
}

// Binds the state join of one side and reports a change only when that side is showing. It leaves
// the new value out of the record; storing it is the caller's task once all roles have been
// compared.
int CObjX::OnStateJoin(CXJoinAnalog* record, unsigned short value, int inactive) {
  if (!record || !m_pData) return 0;
  const DWORD join = inactive ? m_pData->GetInactiveStateJoin() : m_pData->GetActiveStateJoin();
  if (join == 0 || static_cast<DWORD>(record->GetJoin()) != join) return 0;
  if (inactive)
    m_pInactiveState = record;
  else
    m_pActiveState = record;
  if (value == record->GetValue()) return 0;
  const bool activeShown = m_pDigital && m_pDigital->GetValue() == 0;
  return (inactive ? !activeShown : activeShown) ? 1 : 0;
}

// Offers the value to the states of one side, with or without highlight, and passes back what
// ForEachState makes of their answers.
int CObjX::OnScrollingTextJoin(CXJoinAnalog* record, unsigned short value, int inactive, int highlight) {
  return ForEachState(inactive, highlight,
                      [&](CObjStateXData* s) { return OnScrollingTextJoinEx(record, s, value, inactive) != 0; });
}

int CObjX::OnIndirectTextJoin(CXJoinSerial* record, char* text, int length, bool a, int inactive, int highlight) {
  return ForEachState(inactive, highlight, [&](CObjStateXData* s) {
    return OnIndirectTextJoinEx(record, s, text, length, a, inactive) != 0;
  });
}

int CObjX::OnScrollingTextJoinEx(CXJoinAnalog* record, CObjStateXData* state, unsigned short value, int inactive) {
  CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
  if (!record || !text || text->GetScollingTextJoin() == 0 ||
      text->GetScollingTextJoin() != static_cast<DWORD>(record->GetJoin()))
    return 0;
  m_pScrollingText = record;
  // The new value is handed to Format directly because the record still holds the old one at this
  // point. The state is formatted even if hidden; only the result depends on whether it shows.
  if (value == record->GetValue() || !Format(state, value)) return 0;
  return IsShownState(state, inactive) ? 1 : 0;
}

int CObjX::OnIndirectTextJoinEx(CXJoinSerial* record, CObjStateXData* state, char* text, int length, bool,
                                int inactive) {
  CObjTextStateXData* ts = state ? state->GetTextState() : nullptr;
  if (!record || !ts || ts->GetSerialJoin() == 0 || ts->GetSerialJoin() != static_cast<DWORD>(record->GetJoin()))
    return 0;
  // Text and length are passed along, but the shared Format reads the text held in
  // m_pIndirectText, so the message must have been applied to that record before.
  if (!Format(state, text, length)) return 0;
  return IsShownState(state, inactive) ? 1 : 0;
}

// Join 0 means no join, so it sends nothing and gives 0. The two methods below keep the same rule.
int CObjX::SendXAnalog(int join, unsigned short value) {
  return m_pPage && join ? m_pPage->SendXAnalog(join, value) : 0;
}

int CObjX::SendXDigital(int join, int value, int repeat) {
  return m_pPage && join ? m_pPage->SendXDigital(join, value, repeat) : 0;
}

int CObjX::SendXSerial(int join, char* text, int length) {
  return m_pPage && join ? m_pPage->SendXSerial(join, text, length) : 0;
}

// Leaves value untouched when it gives 0, so the caller must test the result before using it.
int CObjX::GetValue(int kind, int& value) {
  if (kind == 0 || !m_pDigital) return 0;
  value = m_pDigital->GetValue();
  return 1;
}

int CObjX::GetValue(int kind, unsigned short& value) {
  if (kind == 0 || !m_pAnalog) return 0;
  value = m_pAnalog->GetValue();
  return 1;
}

int CObjX::GetFeedback(int) const { return m_pData ? m_pData->GetSimFeedbackType() : 0; }

// Hands the question to the reference, passing the reference to itself. The call ends only if the
// reference's class has its own version of this method. Callers use kind 0 for digital, 1 for
// analog and 2 for serial joins.
unsigned long CObjX::GetAdjustedJoin(unsigned long join, int kind, CObjX* reference) {
  if (!reference || join == 0) return join;
  return reference->GetAdjustedJoin(join, kind, reference);
}

// Splits a 16-bit two's complement value into size and sign: 65535 gives 1 and negative, 32768
// gives 32768 and negative, and 100 gives 100 and not negative.
int CObjX::GetSignedFeedbackValue(unsigned short value, int& negative) {
  if (value < 32768) {
    negative = 0;
    return value;
  }
  negative = 1;
  return value == 32768 ? 32768 : 65536 - value;
}

// ---- texts --------------------------------------------------------------------------

int CObjX::SetSerial(char* text, int length, int separator, bool append, bool wide) {
  // Without a bound serial record there is nowhere to keep the text, so handlers bind the record
  // before they call this.
  if (!m_pIndirectText) return 0;
  ApplySerial(m_pIndirectText, text, length, separator, append, wide);
  return 1;
}

// Applies one message to the held text. The first message is taken as it is, an empty one clears
// the text even when appending, and one without append replaces it; otherwise it is joined to the
// end. It works on any record given, which lets the join store use the same rules for messages it
// holds back.
void CObjX::ApplySerial(CXJoinSerial* j, const char* text, int length, int separator, bool append, bool wide) {
  if (!j->GetValue()) {
    j->SetValue(text, length);
  } else if (length == 0) {
    j->SetValue(nullptr, 0);
  } else if (!append) {
    j->SetValue(text, length);
  } else {
    const int oldLength = j->GetSize();
    // Works on a copy, so the joined text does not depend on the record's buffer while the record
    // is being replaced. The three bytes past the size are copied too, so that buffer must really
    // hold them.
    std::unique_ptr<char[]> old(new char[static_cast<std::size_t>(oldLength) + 3]);
    std::memcpy(old.get(), j->GetValue(), static_cast<std::size_t>(oldLength) + 3);
    int total = length;
    std::unique_ptr<char[]> joined(AppendSerial(old.get(), text, total, separator, oldLength, wide));
    if (joined) {
      // A text that keeps growing keeps its newest bytes.
      const int drop = total > kMaxSerialText ? total - kMaxSerialText : 0;
      // A total of 65540 gives a drop of 5, and the last 65535 bytes are kept.
      j->SetValue(joined.get() + drop, total - drop);
    }
  }
}

// Gives a new block that the caller frees with delete[], or null when there is nothing to add or
// no memory. Length comes in as the size of the addition and goes out as the total: 3 old bytes, a
// wide separator and 2 new bytes give 7.
char* CObjX::AppendSerial(const char* old, const char* add, int& length, int separator, int oldLength, bool wide) {
  if (!old || !add || length <= 0 || oldLength < 0) return nullptr;
  // Of the 8 spare bytes the separator takes at most 2, so at least 6 zero bytes follow the text
  // and end it for narrow and wide readers alike.
  const std::size_t size = static_cast<std::size_t>(oldLength) + static_cast<std::size_t>(length) + 8;
  char* out = new (std::nothrow) char[size]();
  if (!out) return nullptr;
  std::size_t at = 0;
  std::memcpy(out, old, static_cast<std::size_t>(oldLength));
  at = static_cast<std::size_t>(oldLength);
  if (separator) {
    // The separator is a carriage return, the same character the indirect scrolling splits lines
    // at. In wide text it takes a second byte, with the low byte first.
    out[at++] = 13;
    if (wide) out[at++] = 0;
  }
  std::memcpy(out + at, add, static_cast<std::size_t>(length));
  at += static_cast<std::size_t>(length);
  length = static_cast<int>(at);
  return out;
}

// An empty or null source gives null, so callers must replace null before showing it. What the
// pointer held before is overwritten without being freed, and the new copy is released with
// delete[].
void CObjX::CopyString(char*& to, const char* from) {
  if (!from || !*from) {
    to = nullptr;
    return;
  }
  const std::size_t n = std::strlen(from);
  to = new char[n + 1];
  std::memcpy(to, from, n + 1);
}

namespace {
// The text from line (1-based) first on, of lines split at sep; a new copy.
char* FromLine(const char* text, const char* sep, int first) {
  const std::size_t sepLength = std::strlen(sep);
  const char* p = text;
  // Stops early when the separators run out, so a line number past the end gives the last line.
  for (int line = 1; line < first; ++line) {
    const char* next = std::strstr(p, sep);
    if (!next) break;
    p = next + sepLength;
  }
  const std::size_t n = std::strlen(p);
  char* out = new char[n + 1];
  std::memcpy(out, p, n + 1);
  return out;
}

// Counts the separators plus one, so a text ending in a separator has an empty last line: "a\rb\r"
// counts 3.
int LineCount(const char* text, const char* sep) {
  int lines = 1;
  const std::size_t sepLength = std::strlen(sep);
  for (const char* p = std::strstr(text, sep); p; p = std::strstr(p + sepLength, sep)) ++lines;
  return lines;
}

// Takes over the text and gives back either the same pointer or a new copy after freeing the old
// one, so the caller must go on with the result alone.
char* Scroll(char* text, unsigned short n, const char* sep, bool indirect) {
  if (!text) return nullptr;
  const int lines = LineCount(text, sep);
  if (lines <= 1) return text;
  const int v = static_cast<int>(n) - 1;
  const int last = indirect ? lines : lines - 1;
  const int first = std::max(2, std::min(v + 1, last));
  char* out = FromLine(text, sep, first);
  delete[] text;
  return out;
}
}  // namespace

// A state's own text has its lines split at carriage return and line feed, while text from a
// serial join is split at the carriage return alone.
char* CObjX::GetScrollingText(char* text, unsigned short n) { return Scroll(text, n, "\r\n", false); }

char* CObjX::GetIndirectScrollingText(char* text, unsigned short n) { return Scroll(text, n, "\r", true); }

void CObjX::SetDrawText(CObjTextStateXData* text, const void* value) {
  if (!text) return;
  if (IsOnSubpage()) {
    // On a subpage the draw text is changed under m_lock. A std::mutex cannot be taken twice by
    // one thread, so a caller must not already hold it.
    std::lock_guard<std::mutex> lock(m_lock);
    text->SetDrawText(value);
  } else {
    text->SetDrawText(value);
  }
}

// Takes narrow text and widens it when the state has a Unicode bitmap font, since its draw text is
// then read as 16-bit units.
void CObjX::SetDrawTextA(CObjTextStateXData* text, const char* value) {
  if (!text) return;
  if (!text->IsUnicodeBitmapFont()) {
    SetDrawText(text, value);
    return;
  }
  const std::size_t n = value ? std::strlen(value) : 0;
  std::unique_ptr<char16_t[]> units(new char16_t[n + 1]());
  // The cast to unsigned char keeps bytes above 127 from being sign-extended: 0xE9 becomes 0x00E9
  // and not 0xFFE9. The one extra zero unit ends the text.
  for (std::size_t i = 0; i < n; ++i) units[i] = static_cast<unsigned char>(value[i]);
  SetDrawText(text, units.get());
}

// Formats the current state twice, once for its scroll value and once for its serial text, because
// a text type may be handled by just one of the two. One success is enough, so a state without
// text gives 1 only in the case below.
int CObjX::FormatStateTexts() {
  CObjStateXData* state = GetCurrentMode();
  if (!state) return 0;
  const unsigned short scroll =
      m_pScrollingText && m_pScrollingText->GetJoin() ? m_pScrollingText->GetValue() : static_cast<unsigned short>(0);
  const int r1 = Format(state, scroll);
  int r2 = 0;
  // A bound text join that has received nothing yet counts as success, so an object can be created
  // before its text arrives.
  if (m_pIndirectText && m_pIndirectText->GetJoin() &&
      (!m_pIndirectText->GetValue() || m_pIndirectText->GetSize() == 0))
    r2 = 1;
  else
    r2 = Format(state, m_pIndirectText ? m_pIndirectText->GetValue() : nullptr,
                m_pIndirectText ? m_pIndirectText->GetSize() : 0);
  return r1 + r2 != 0 ? 1 : 0;
}

// Fills the draw text by text type: 0 shows the state's own text, 1 the text held from the serial
// join, and 4 that text scrolled. Other types need nothing here and count as done. The text
// arguments are unnamed because the held record is the source.
int CObjX::Format(CObjStateXData* state, char*, int) {
  CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
  if (!text) return 0;
  switch (text->GetTextType()) {
    case 0: SetDrawText(text, OwnText(text)); return 1;
    case 1: {
      const char* held = m_pIndirectText ? m_pIndirectText->GetValue() : nullptr;
      if (text->IsUnicodeBitmapFont()) {
        const int size = held ? m_pIndirectText->GetSize() : 0;
        if (size <= 0) return 1;
        // The join's bytes are 16-bit units, least significant byte first;
        // two zero bytes end them.
        const std::size_t count = static_cast<std::size_t>(size) / 2;
        // An odd last byte is dropped by the halving: 5 bytes make 2 units. The bytes 0x41 0x00
        // become the unit 0x0041, and the extra zero unit ends the text even when the bytes bring
        // no end of their own.
        std::unique_ptr<char16_t[]> units(new char16_t[count + 1]());
        for (std::size_t i = 0; i < count; ++i) units[i] = static_cast<char16_t>(qv::LoadLE16(held + 2 * i));
        SetDrawText(text, units.get());
        return 1;
      }
      SetDrawText(text, held ? held : "");
      return 1;
    }
    case 4: return Format(text, 0, 0);
    default: return 1;
  }
}

int CObjX::Format(CObjStateXData* state, unsigned short value) {
  CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
  if (!text) return 0;
  if (text->GetTextType() == 3) {
    // Works on a copy because scrolling frees what it is given, and the state's own text has to
    // survive for the next value. Value 0 shows the text from its first line.
    char* copy = nullptr;
    CopyString(copy, text->GetText());
    if (copy && value) copy = GetScrollingText(copy, static_cast<unsigned short>(value + 1));
    SetDrawText(text, copy ? copy : "");
    delete[] copy;
    return 1;
  }
  if (text->GetTextType() == 4) return Format(text, value, 1);
  return 0;
}

int CObjX::Format(CObjTextStateXData* text, unsigned short value, int useValue) {
  if (!text || text->GetTextType() != 4) return 0;
  const char* held = m_pIndirectText && m_pIndirectText->GetValue() ? m_pIndirectText->GetValue() : "";
  char* copy = nullptr;
  CopyString(copy, held);
  // The argument counts when a scroll message is being handled, as the record still holds the old
  // value then. Otherwise the value comes from the record, and without a record the text is shown
  // unscrolled.
  if (!useValue) {
    if (!m_pScrollingText) {
      SetDrawText(text, copy ? copy : "");
      delete[] copy;
      return 1;
    }
    value = m_pScrollingText->GetValue();
  }
  if (value && copy) copy = GetIndirectScrollingText(copy, static_cast<unsigned short>(value + 1));
  SetDrawText(text, copy ? copy : "");
  // The scrolled pointer has replaced the original, which Scroll has freed, so this one delete
  // covers both cases.
  delete[] copy;
  return 1;
}

// ---- states ---------------------------------------------------------------------------

CObjStateXData* CObjX::GetCurrentMode(int inactive, int highlight) {
  if (!m_pData) return nullptr;
  CXJoinAnalog* join = inactive ? m_pInactiveState : m_pActiveState;
  // A bound state join decides the mode; without one the data's current mode for that side is
  // used.
  const int mode = join ? join->GetValue() : (inactive ? m_pData->GetCurInactiveMode() : m_pData->GetCurActiveMode());
  auto pick = [&](int m) {
    if (highlight) return inactive ? m_pData->GetHighlightInactiveState(m) : m_pData->GetHighlightActiveState(m);
    return inactive ? m_pData->GetInactiveState(m) : m_pData->GetActiveState(m);
  };
  CObjStateXData* state = pick(mode);
  // A mode with no state of its own, such as a join value past the last one, falls back to mode 0.
  if (!state) state = pick(0);
  // The choice is also written into the data, so asking for the mode has an effect there, and null
  // is written when even mode 0 has no state.
  m_pData->SetCurDisplayState(state);
  return state;
}

CObjStateXData* CObjX::GetCurrentMode() {
  CXEngine* engine = GetEngine();
  bool highlight = false;
  if (engine && engine->GetHighlightedObj() == this)
    highlight = !engine->GetSPRNowDrawing() || engine->GetSPRNowDrawing() == engine->GetHighlightedSPR();
  // The digital value decides the side as soon as a record is bound, with 0 as active. Before that
  // the data's flag counts, and with no data the side is inactive.
  const int inactive = m_pDigital ? (m_pDigital->GetValue() != 0) : (m_pData ? !m_pData->IsActive() : 1);
  return GetCurrentMode(inactive, highlight ? 1 : 0);
}

// ---- geometry ------------------------------------------------------------------------

RECT CObjX::GetPosition(int) {
  // An override counts only with a positive width and height, so an empty rectangle means that
  // none is set.
  if (m_positionOverride.right > m_positionOverride.left && m_positionOverride.bottom > m_positionOverride.top)
    return m_positionOverride;
  if (m_pData) return m_pData->GetPosition();
  return RECT{0, 0, 0, 0};
}

RECT CObjX::GetCurrentPosition() { return GetPosition(0); }

int CObjX::GetWidth() { return m_pData ? m_pData->GetWidth() : 0; }

int CObjX::GetHeight() { return m_pData ? m_pData->GetHeight() : 0; }

// Uses the position as drawn, override included, and misses hidden objects. The right and bottom
// edges lie outside, so one point cannot hit two objects that sit side by side.
int CObjX::IsHit(int x, int y) {
  if (!m_pData || !IsVisible()) return 0;
  const RECT r = GetPosition(0);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? 1 : 0;
}

// Unlike the test above, this one goes by the rectangle in the data and takes neither visibility
// nor an override into account.
CObjX* CObjX::IsHit(POINT& point) {
  if (!m_pData) return nullptr;
  const RECT r = m_pData->GetPosition();
  return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom ? this : nullptr;
}

int CObjX::IsVisible() { return m_visible; }
void CObjX::SetVisible(int on) { m_visible = on; }
void CObjX::ClearVisible() { m_visible = 0; }

// ---- drawing -------------------------------------------------------------------------

void CObjX::OnDraw(CDibDC* dib) {
  if (!m_pData || !m_pPage || !dib) return;
  CObjStateXData* state = GetCurrentMode();
  if (!state) return;
  const unsigned level = state->GetTranslucentLevel();
  // The level grows with transparency: 0 draws directly and 100 or more draws nothing. Only levels
  // between these need the slower path with a saved background.
  if (level == 0) {
    Draw(dib);
    return;
  }
  if (level >= 100) return;
  const RECT data = m_pData->GetPosition();
  const int w = std::abs(data.right - data.left), h = std::abs(data.bottom - data.top);
  RECT mapped{data.left, data.top, data.left + w, data.top + h};
  CDibDC view;
  view.CreateMapped(*dib, &mapped);
  // The view begins at the object's top left corner, so the object has to draw from 0,0 while it
  // is used. An object at 40,30 with a size of 100 by 50 gets the rectangle 0,0,100,50. The
  // override must be cleared afterwards, or hit tests and updates would use it too.
  m_positionOverride = RECT{0, 0, w, h};
  OnDrawTranslucent(&view, static_cast<unsigned char>(level));
  ClearPositionOverride();
}

void CObjX::DrawTranslucent(CDibDC* dib, unsigned char) { Draw(dib); }

// Saves the pixels behind the object, draws the object at full strength over them, and then blends
// the two row by row. This way an object's Draw needs to know nothing about transparency.
void CObjX::OnDrawTranslucent(CDibDC* dib, unsigned char level) {
  if (!m_pData || !dib) return;
  // Styles 2 and 3 reach 8 pixels further right and down, so that strip must be saved and blended
  // too. Update widens its area by the same amount.
  const int extra = (m_pData->GetStyle() == 2 || m_pData->GetStyle() == 3) ? 8 : 0;
  const long long w = std::abs(static_cast<long long>(m_pData->GetWidth())) + extra;
  const long long h = std::abs(static_cast<long long>(m_pData->GetHeight())) + extra;
  const long long pixels = w * h;
  std::unique_ptr<BYTE[]> saved;
  // The limit is 67108864 pixels, at 3 bytes each. Above it, or when the memory is refused, a
  // message is shown and the object is not drawn; an empty object ends without a message.
  if (pixels > 0 && pixels <= (64ll << 20)) saved.reset(new (std::nothrow) BYTE[static_cast<std::size_t>(pixels) * 3]);
  if (!saved) {
    if (pixels > 0) {
      qv::ui::MessageBoxRequest box;
      box.text = "Out of memory for transucency";
      box.caption = "OnDrawTranslucent()";
      qv::ui::ShowMessageBox(box);
    }
    return;
  }
  // The surface holds the same run of the object's columns in every row it
  // holds (found once, in the first such row); the pixels outside it are
  // neither kept nor blended. The surface has 3 bytes a pixel.
  long long x0 = 0, x1 = 0;
  for (long long y = 0; y < h && x1 == 0; ++y) {
    long long x = 0;
    while (x < w && !dib->PixelAddress(static_cast<int>(x), static_cast<int>(y))) ++x;
    if (x == w) continue;  // a row outside the surface
    x0 = x1 = x;
    while (x1 < w && dib->PixelAddress(static_cast<int>(x1), static_cast<int>(y))) ++x1;
  }
  auto row = [&](long long y) {
    return x1 > x0 ? dib->PixelAddress(static_cast<int>(x0), static_cast<int>(y)) : nullptr;
  };
  const std::size_t run = static_cast<std::size_t>(x1 - x0) * 3;
  for (long long y = 0; y < h; ++y) {
    // The buffer has room for the object's whole width, so a row's place does not depend on how
    // much the surface holds. With w = 100, x0 = 4 and y = 2 the run starts at byte 204 * 3 = 612.
    if (const BYTE* p = row(y)) std::memcpy(&saved[static_cast<std::size_t>((y * w + x0) * 3)], p, run);
  }
  // The background must be saved by now, as this writes over it.
  DrawTranslucent(dib, level);
  // Turns the percentage into a weight of up to 255: level 50 gives 127 once the fraction is cut
  // off.
  const unsigned k = static_cast<unsigned>(static_cast<float>(std::min<unsigned>(level, 100)) * 2.55f);
  for (long long y = 0; y < h; ++y) {
    BYTE* p = row(y);
    if (!p) continue;
    // Uses the same offset and run length as the saving loop, so a drawn pixel meets the
    // background pixel from its own place.
    velkordraw::shading::BlendTranslucentRow(p, &saved[static_cast<std::size_t>((y * w + x0) * 3)], run, k);
  }
}

// Asks the page to redraw the object's area and counts the request when the page accepts it.
// Updated takes one off the count again, so the two belong together.
int CObjX::Update() {
  if (!m_pPage) return 0;
  RECT area = GetPosition(0);
  if (m_pData && (m_pData->GetStyle() == 2 || m_pData->GetStyle() == 3)) {
    area.right += 8;
    area.bottom += 8;
  }
  if (!m_pPage->Update(this, area)) return 0;
  if (m_pendingUpdates < INT_MAX) ++m_pendingUpdates;
  return 1;
}

// Gives the number of requests still open after this one and stops at 0, so extra calls do no
// harm.
int CObjX::Updated() {
  if (m_pendingUpdates > 0) --m_pendingUpdates;
  return m_pendingUpdates;
}

void CObjX::DrawDebugJoin(CDibDC* dib, CObjXDraw& drawer, int kind, COLORREF colour) {
  if (!m_pPage || !m_pPage->IsDebugging() || !m_pData) return;
  long long join = m_pData->GetJoin();
  // A join of 0 is shown as 0 and not as the bare page offset. Kind 0 adds the digital offset, 1
  // the analog and any other the serial one.
  if (join) {
    join += kind == 0   ? m_pPage->GetDigitalOffset()
            : kind == 1 ? m_pPage->GetAnalogOffset()
                        : m_pPage->GetSerialOffset();
  }
  drawer.DrawJoinNumber(dib, static_cast<int>(join), colour, 1);
}

// ---- tool tips ------------------------------------------------------------------------

void CObjX::UpdateToolTipText(HDC dc, char* buffer, int& width, const char* line) {
  if (!buffer || !line || !*line) return;
  const std::size_t size = static_cast<std::size_t>(kToolTipSize);
  const std::size_t used = strnlen(buffer, size);
  // Width doubles as the sign that a line has been written: while it is 0 the buffer is
  // overwritten, so the caller starts a new tip by passing 0.
  if (width) {
    // The line goes after a line break as far as it fits, never cut inside
    // a double-byte character.
    if (used + 1 < size) qv::CopyToBuffer(buffer + used, size - used, std::string("\r\n") + line);
  } else {
    qv::CopyToBuffer(buffer, static_cast<std::size_t>(kToolTipSize), line);
  }
  SIZE extent{0, 0};
  const int length = static_cast<int>(std::strlen(line));
  // Without a device context, or when measuring fails, the number of characters stands in for the
  // width. The line is not empty here, so the width becomes at least 1 and the next line is
  // appended.
  if (!dc || !GetTextExtentPoint32A(dc, line, length, &extent) || extent.cx <= 0) extent.cx = length;
  width = std::max<int>(width, extent.cx);
}

void CObjX::GetToolTipText(HDC dc, char* buffer, int& width, CObjX* reference) {
  if (!buffer || !m_pData) return;
  const char* description = m_pData->GetDescription();
  if (description && *description) {
    std::string text = description;
    // A long description is cut to 50 bytes and three dots, 53 in all.
    if (text.size() > 50) text = text.substr(0, 50) + "...";
    UpdateToolTipText(dc, buffer, width, text.c_str());
  }
  // Users see the description alone; the join details below are added while the page is debugging.
  if (!m_pPage || !m_pPage->IsDebugging()) return;
  // The digital value itself serves as the inactive flag, since nonzero means inactive. Without a
  // record the object is described as inactive.
  const int inactive = m_pDigital ? m_pDigital->GetValue() : 1;
  GetToolTipTextDigitalJoinInfo(dc, buffer, width, reference);
  GetToolTipTextAnalogJoinInfo(dc, buffer, width, reference);
  GetToolTipTextPageFlipInfo(dc, buffer, width);
  GetToolTipTextActiveStateInfo(dc, buffer, width, inactive);
  CObjStateXData* state = GetCurrentMode();
  GetToolTipTextStateJoinInfo(dc, buffer, width, inactive, state, reference);
  GetToolTipTextSpecialTextJoinInfo(dc, buffer, width, state, reference);
  GetToolTipTextJoinOffsetInfo(dc, buffer, width);
}

void CObjX::GetToolTipTextStateJoinInfo(HDC dc, char* buffer, int& width, int inactive, CObjStateXData* state,
                                        CObjX* reference) {
  if (!state || !m_pData) return;
  // The state join belongs to the side being shown, and it is an analog join, hence kind 1 for the
  // adjustment.
  const unsigned long join = inactive ? m_pData->GetInactiveStateJoin() : m_pData->GetActiveStateJoin();
  UpdateToolTipText(
      dc, buffer, width,
      qv::StrFormat("%s%d", "State Join: ", static_cast<int>(GetAdjustedJoin(join, 1, reference))).c_str());
  UpdateToolTipText(dc, buffer, width, qv::StrFormat("%s%d", "Mode: ", state->GetMode()).c_str());
}

void CObjX::GetToolTipTextSpecialTextJoinInfo(HDC dc, char* buffer, int& width, CObjStateXData* state,
                                              CObjX* reference) {
  CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
  if (!text) return;
  const int type = text->GetTextType();
  // The lines follow the text types Format handles: 3 and 4 scroll, 1 and 4 take their text from a
  // serial join, and type 4 therefore lists both.
  if (type == 3 || type == 4)
    UpdateToolTipText(dc, buffer, width,
                      qv::StrFormat("%s%d", "Scrolling Text Join: ",
                                    static_cast<int>(GetAdjustedJoin(text->GetScollingTextJoin(), 1, reference)))
                          .c_str());
  if (type == 1 || type == 4)
    UpdateToolTipText(dc, buffer, width,
                      qv::StrFormat("%s%d", "Indirect Text Join: ",
                                    static_cast<int>(GetAdjustedJoin(text->GetSerialJoin(), 2, reference)))
                          .c_str());
}

// ---- navigation ----------------------------------------------------------------------

_NavigateTo_PtrEntry CObjX::GetNavChoice(int direction, int index) {
  _NavigateTo_PtrEntry none;
  CXEngine* engine = GetEngine();
  CObjNavigationXData* nav = m_pData ? m_pData->GetNavData() : nullptr;
  if (!nav || !engine) return none;
  int object = nav->GetObjNavChoice(direction, index);
  int spr = nav->GetSPRNavChoice(direction, index);
  // Numbers from 1 to 7999 are exit entries and not objects. The highlighted subpage's data
  // translates such an entry into the subpage number and object number to go to, and without a
  // highlighted subpage there is no target.
  if (object >= 1 && object <= 7999) {
    CSubpageX* highlighted = engine->GetHighlightedSPR();
    CSubpageXData* data = highlighted ? highlighted->GetSubpageData() : nullptr;
    if (!data) return none;
    const int entry = object;
    spr = data->GetSPRNumForExitEntry(entry);
    object = data->GetObjNumForExitEntry(entry);
  }
  if (object <= 0) return none;
  CPageX* current = engine->GetCurrentPageX();
  if (!current) return none;
  CSubpageX* ref = current->FindSPRFromNavNum(spr);
  // A target without a subpage number, asked for from an object on a subpage, stays within the
  // highlighted reference instead of going to the page below.
  if (spr == 0 && object >= 8000 && IsOnSubpage()) ref = engine->GetHighlightedSPR();
  _NavigateTo_PtrEntry out;
  out.reference = ref;
  // The object is looked up in the page behind the reference, or in the current page when there is
  // no reference. It can be null, so the caller must check it.
  out.object = ref ? (ref->GetPageXRef() ? ref->GetPageXRef()->FindObjFromNavNum(object) : nullptr)
                   : current->FindObjFromNavNum(object);
  return out;
}

// ---- child windows ----------------------------------------------------------------------

HBRUSH CObjX::GetBGBrush(COLORREF colour) {
  // Keeps one brush and makes a new one only when the colour changes. The object owns it: callers
  // must not delete it, and a call with another colour ends the brush handed out before.
  if (m_hBGBrush && colour == m_brushColour) return m_hBGBrush;
  if (m_hBGBrush) DeleteObject(m_hBGBrush);
  m_hBGBrush = CreateSolidBrush(colour);
  m_brushColour = colour;
  return m_hBGBrush;
}

namespace {
// A picture of a control at its size, drawn by the control's model.
HBITMAP PrintControl(CXChildWindow* window) {
  // Gives a new bitmap that the caller must delete, or null for an empty control or a failed
  // creation.
  const RECT r = window->GetRect();
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  const BITMAPINFO info = qv::gdi::Rgb24Info(w, h);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (bitmap) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    window->Print(dc, w, h);
    // The bitmap has to leave the device context before it is handed on, because GDI does not
    // delete a bitmap that is still selected.
    SelectObject(dc, old);
  }
  DeleteDC(dc);
  return bitmap;
}
}  // namespace

void CObjX::MakeFakeControl(CXChildWindow* window, int force) {
  // A hidden control is skipped unless forced, and so is one whose page is not the current page.
  if (!window || (!window->IsWindowVisible() && !force)) return;
  CXEngine* engine = GetEngine();
  if (!engine || engine->GetCurrentPageX() != m_pPage) return;
  HBITMAP snapshot = PrintControl(window);
  if (!snapshot) return;
  // The old snapshot is deleted only once the new one exists, so a failed print keeps the last
  // picture.
  if (m_hSnapshot) DeleteObject(m_hSnapshot);
  m_hSnapshot = snapshot;
}

void CObjX::DrawFakeControl(CDibDC* dib, CXChildWindow* window) {
  if (!dib || !window) return;
  // The control as its model stands now: the panel is the only picture of
  // it when the host shows no native control.
  HBITMAP picture = PrintControl(window);
  if (!picture) return;
  const RECT r = window->GetRect();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  BitBlt(dib->GetHDC(), r.left, r.top, r.right - r.left, r.bottom - r.top, dc, 0, 0, SRCCOPY);
  // The picture is taken out of the device context first, as both are deleted right after.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(picture);
}

// One visible subpage reference that overlaps the control's rectangle is enough; hidden ones do
// not count.
int CObjX::IsControlCoveredBySubpage(CXChildWindow* window) {
  if (!window || !m_pPage) return 0;
  const RECT r = window->GetRect();
  for (int i = 0; i < m_pPage->GetSubpageRefCount(); ++i) {
    CSubpageX* ref = m_pPage->GetSubpageRef(i);
    if (ref->IsVisible() && Intersects(ref->GetPosition(0), r)) return 1;
  }
  return 0;
}

int CObjX::IsControlCoveredByObject(CXChildWindow* window) {
  if (!window || !m_pPage) return 0;
  const RECT r = window->GetRect();
  // Only objects that come after this one in the list can cover it, so the list order is treated
  // as the stacking order. If this object is not in the list, nothing covers it.
  bool after = false;
  for (int i = 0; i < m_pPage->GetComboEditCount(); ++i) {
    CObjX* o = m_pPage->GetComboEditList()[i];
    if (o == this) {
      after = true;
      continue;
    }
    if (after && Intersects(o->GetCurrentPosition(), r)) return 1;
  }
  return 0;
}

// The rectangle stays empty when there is no engine to convert it.
RECT CObjX::ControlToPanelRect(HWND window) {
  RECT r{0, 0, 0, 0};
  CXEngine* engine = GetEngine();
  if (engine) engine->PanelRectOfHwnd(window, r);
  return r;
}
