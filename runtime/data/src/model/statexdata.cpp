// Object states and their appearance, graphic and text parts.

#include <algorithm>
#include <cstring>
#include <mutex>

#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "velkordata/prjxdata.h"
#include "qvcore/logfont.h"

namespace {
// The draw texts of all text parts change under this lock; readers take a
// snapshot that keeps its text alive.
std::mutex g_drawTextLock;

// A draw text set at run time. SetDrawText fills one of the two strings, chosen by the kind of
// font, and does not change the value once it is published, so a reader that holds it needs no
// lock for the characters.
struct DrawTextValue {
  std::string bytes;
  std::u16string wide;
};

const char* ArenaStr(CDataCursor& c, std::string_view s) { return c.m_pArena->Str(s); }

// The least graphic block: its length and an empty name (an animation
// frame of an older list, without the dynamic-graphics fields).
constexpr std::size_t kMinGraphicBlock = 4 + 2;

// The comparison ignores case, so "Big.QVFON" counts as a plain bitmap font too.
bool EndsWithQvfonExtension(const char* name) { return qv::StartsWithNoCase(qv::ExtensionPart(name), ".qvfon"); }
}  // namespace

// ---- appearance -----------------------------------------------------------

void CObjAppearStateXData::ReadData(CDataCursor& c) {
  CRecordScope r(c, "appearance block");
  // The block stores no field names, so the order and width of these reads are the format: moving
  // one shifts the meaning of those after it.
  m_faceColor = c.DWord();
  m_faceColorFlag = c.Word();
  m_frameColor = c.DWord();
  m_style = c.Byte();
  m_frame = c.Byte();
  m_frameColorFlag = c.Byte();
  m_indirectTextJoin = c.DWord();
  m_styleDepth = c.DWord();
  m_styleContrast = c.DWord();
  m_frameContrast = c.Byte();
  m_frameStyle = c.Byte();
  r.Leave();
}

// ---- graphic --------------------------------------------------------------

void CObjGraphicStateXData::ReadData(CDataCursor& c, const CObjXData* object) {
  CRecordScope r(c, "graphic block");
  const std::string_view name = c.String();
  m_pName = ArenaStr(c, name);
  // The fields below are stored only with a named graphic. Reading them after an empty name would
  // take the bytes that follow for colours and positions.
  if (!name.empty()) {
    m_transparent = c.Byte();
    m_transparentColor = c.DWord();
    m_foreColor = c.DWord();
    m_backColor = c.DWord();
    m_imagePos.left = c.Long();
    m_imagePos.top = c.Long();
    m_imagePos.right = c.Long();
    m_imagePos.bottom = c.Long();
    m_dithered = c.Byte();
    m_ditherMode = c.DWord();
  }
  if (c.HasRoom()) {
    DynamicGraphic dg{};
    dg.serialJoin = c.DWord();
    dg.analogJoin = c.DWord();
    dg.path = ArenaStr(c, c.String());
    dg.refreshRate = c.DWord();
    // Stored among the dynamic fields but kept on the state itself, so it holds even when m_pDG
    // ends up null.
    m_maintainAspectRatio = c.Byte();
    // One field in use is enough to keep the part: a refresh rate of 5 with both joins 0 still
    // makes a DynamicGraphic.
    const bool any = dg.serialJoin || dg.analogJoin || dg.path || dg.refreshRate;
    m_pDG = any ? c.m_pArena->New<DynamicGraphic>(dg) : nullptr;
  }
  r.Leave();
  // An unnamed graphic has no stored rectangle, so it covers its object; a caller without an
  // object passes null and keeps the initial rectangle.
  if (name.empty() && object) m_imagePos = object->GetPosition();
}

// Once m_cachedFlag is set the cached pointer is the answer, even a null one, and the project is
// not asked. This method does not fill the cache itself.
CResGraphicXData* CObjGraphicStateXData::GetGraphicRes(CPrjXData* project) {
  if (m_cachedFlag) return m_pCachedRes;
  return project ? project->GetGraphicRes(this) : nullptr;
}

// Gives the graphic another name at run time. A null or empty name is ignored, and one that
// differs from the current name only in case changes nothing. The name lives in m_pOwn, which is
// made on first use, so m_pName keeps the design's text.
void CObjGraphicStateXData::SetGraphicName(const char* name) {
  if (!name || !*name) return;
  const char* current = GetGraphicName();
  if (current && qv::EqualNoCase(current, name)) return;
  const std::size_t n = std::strlen(name);
  std::unique_ptr<char[]> copy(new char[n + 1]);
  // The copy is complete before the move below frees the previous run-time name, so the argument
  // may point into that name.
  std::memcpy(copy.get(), name, n + 1);
  if (!m_pOwn) m_pOwn = std::make_unique<RunTimeNames>();
  m_pOwn->name = std::move(copy);
}

void CObjGraphicStateXData::SetDGRefreshRate(DWORD r) {
  if (!m_pOwn) m_pOwn = std::make_unique<RunTimeNames>();
  m_pOwn->dgRefreshRate = r;
  // The flag tells a rate set to 0 from a rate that was not set at run time.
  m_pOwn->dgRefreshRateSet = true;
}

// Works as SetGraphicName does, but without comparing: the same path given again is copied again.
void CObjGraphicStateXData::SetDGDefFilePath(const char* path) {
  if (!path || !*path) return;
  const std::size_t n = std::strlen(path);
  std::unique_ptr<char[]> copy(new char[n + 1]);
  std::memcpy(copy.get(), path, n + 1);
  if (!m_pOwn) m_pOwn = std::make_unique<RunTimeNames>();
  m_pOwn->dgPath = std::move(copy);
}

// Gives 0 when the graphic has no owning state or the state has no object.
DWORD CObjGraphicStateXData::GetObjectClassID() {
  if (!m_pObjStateXData || !m_pObjStateXData->GetObjXData()) return 0;
  return m_pObjStateXData->GetObjXData()->GetClassId();
}

// ---- text -----------------------------------------------------------------

namespace {

// The font of a text block before its fields are read.
LOGFONTA DefaultTextFont() {
  // ReadData starts from this font and overwrites height, width, weight, the style bytes,
  // character set and face. The precision, clipping, quality and pitch values set here therefore
  // stay in a font read from a list.
  LOGFONTA font;
  std::memset(&font, 0, sizeof font);
  font.lfHeight = -13;
  font.lfOutPrecision = 4;
  font.lfClipPrecision = 2;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 34;
  qv::SetFaceName(font, qv::kDefaultFaceName);
  return font;
}

const LOGFONTA& TheDefaultTextFont() {
  // One font for the whole process: its address stays the same, so text states can point to it
  // without owning or copying it.
  static const LOGFONTA font = DefaultTextFont();
  return font;
}

}  // namespace

CObjTextStateXData::CObjTextStateXData(CObjStateXData* owner) : m_pStateXData(owner), m_pFont(&TheDefaultTextFont()) {}

CObjTextStateXData::~CObjTextStateXData() { delete m_pRunTime.load(std::memory_order_acquire); }

// Keeps the pointer and not a copy, so the caller's font must outlive its use here. Null brings
// back the default font, which keeps m_pFont usable.
void CObjTextStateXData::SetFont(const LOGFONTA* font) { m_pFont = font ? font : &TheDefaultTextFont(); }

// Makes the run-time part on first use without a lock. If two threads get here together, one
// exchange succeeds; the other thread deletes its own object and takes the winner's, which the
// failed exchange has put in expected. Both then work on the same object.
CObjTextStateXData::RunTimeText& CObjTextStateXData::RunTime() {
  if (RunTimeText* r = m_pRunTime.load(std::memory_order_acquire)) return *r;
  auto* made = new RunTimeText;
  RunTimeText* expected = nullptr;
  if (m_pRunTime.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) return *made;
  delete made;
  return *expected;
}

// Climbs from state to object to page to project; a missing link on the way gives null, which
// callers must expect.
CPrjXData* CObjTextStateXData::Project() const {
  if (!m_pStateXData || !m_pStateXData->GetObjXData() || !m_pStateXData->GetObjXData()->GetPageXData()) return nullptr;
  return m_pStateXData->GetObjXData()->GetPageXData()->GetParent();
}

void CObjTextStateXData::ReadData(CDataCursor& c) {
  LOGFONTA font = DefaultTextFont();

  CRecordScope r(c, "text block");
  m_textType = c.Byte();
  // Kept as raw bytes for now: whether they are characters or 16-bit units depends on the font
  // name, which comes later in the block.
  const std::string_view text = c.String();
  m_serialJoin = c.DWord();
  m_scrollingTextJoin = c.DWord();
  m_textColor = c.DWord();
  m_textSector = c.Byte();
  m_left = c.Long();
  m_top = c.Long();
  m_fringe = c.Byte();
  font.lfHeight = c.Long();
  font.lfWidth = c.Long();
  font.lfWeight = c.Long();
  font.lfItalic = c.Byte();
  font.lfUnderline = c.Byte();
  font.lfStrikeOut = c.Byte();
  font.lfCharSet = c.Byte();
  const std::string_view face = c.String();
  // The face name array has 32 places, one of them for the terminator. A name of 40 bytes is cut
  // to 31, and the clearing below then has 0 bytes left to do.
  const std::size_t faceLen = std::min<std::size_t>(face.size(), 31);
  std::memcpy(font.lfFaceName, face.data(), faceLen);
  font.lfFaceName[faceLen] = 0;
  // Zero after the name, so that equal fonts are equal bytes.
  std::memset(font.lfFaceName + faceLen + 1, 0, sizeof font.lfFaceName - faceLen - 1);
  // Without a project to share fonts through, the font is placed in the arena.
  m_pFont = c.m_pProject ? c.m_pProject->InternFont(font) : c.m_pArena->New<LOGFONTA>(font);
  if (c.HasRoom()) {
    m_textStyle = c.Byte();
    m_fringeColor = c.DWord();
    m_textContrast = c.Byte();
    m_scrollTextOffset = c.Word();
    m_scrollingLimited = c.Byte();
    m_wordWrapped = c.Byte();
  }
  // A block may end before the font name; the text is then drawn with the font above and stays in
  // single bytes.
  const char* bitmapFontName = c.HasRoom() ? ArenaStr(c, c.String()) : nullptr;

  // Font kind: a ".qvfon" name is a plain bitmap font; any other names the
  // stem of a Unicode bitmap font.
  const char* fontFileName = nullptr;
  if (bitmapFontName) {
    if (EndsWithQvfonExtension(bitmapFontName)) {
      fontFileName = bitmapFontName;
    } else {
      m_unicodeBitmapFont = 1;
      // The stem "Large" gives the file name "Large_Table.qvfon", while m_pBitmapFont below keeps
      // both the stem and the file name.
      fontFileName = c.m_pArena->Str(std::string(bitmapFontName) + "_Table.qvfon");
    }
    m_pBitmapFont = c.m_pArena->New<BitmapFont>(BitmapFont{bitmapFontName, fontFileName});
  }
  if (!text.empty()) {
    if (m_unicodeBitmapFont) {
      // An odd last byte is dropped: 7 bytes give 3 units, and 4 are allocated to hold the
      // terminator.
      const std::size_t units = text.size() / 2;
      auto* w = static_cast<char16_t*>(c.m_pArena->Allocate((units + 1) * sizeof(char16_t), alignof(char16_t)));
      // Put together byte by byte, low byte first, so neither the alignment of the list data nor
      // the machine's byte order matters.
      for (std::size_t i = 0; i < units; ++i) w[i] = static_cast<char16_t>(qv::LoadLE16(text.data() + 2 * i));
      w[units] = 0;
      // The same pointer holds either kind of text, so m_unicodeBitmapFont must be looked at
      // before the bytes are used.
      m_pTextBytes = w;
    } else {
      m_pTextBytes = ArenaStr(c, text);
    }
  }
  if (fontFileName && *fontFileName && c.m_pProject) {
    CFontFolderCache& cache = c.m_pProject->FontFolderCache(0);
    // The folder is asked for once and then reused for later texts, until refresh is set. An empty
    // answer counts as unknown, so the next text with a font file asks again.
    if (cache.refresh || cache.folder.empty()) {
      // Cleared first, and terminated again after the call, so the assignment below finds an end
      // within the 260 bytes.
      char buffer[260] = {0};
      c.m_pProject->GetCustFontFileDir(buffer, sizeof buffer);
      buffer[259] = 0;
      cache.folder = buffer;
      cache.refresh = false;
    }
    m_useBitmapFont = 1;
    c.m_pProject->LoadFontFile(fontFileName, cache.folder);
  }
  r.Leave();
}

// Returns the run-time text once one has been set, otherwise the text of the design. The
// reference's hold shares ownership of the value, so the pointers stay good after the lock is
// released, even if another thread sets a new text meanwhile.
CDrawTextRef CObjTextStateXData::GetDrawText() const {
  std::lock_guard<std::mutex> lock(g_drawTextLock);
  CDrawTextRef ref;
  const RunTimeText* r = m_pRunTime.load(std::memory_order_acquire);
  if (!r || !r->drawTextSet) {
    ref.bytes = GetText();
    ref.wide = GetTextW();
    return ref;
  }
  ref.hold = r->drawText;
  // A text set to empty has no value: both pointers are then left as they were made, and the
  // design's text does not come back.
  if (const auto* v = static_cast<const DrawTextValue*>(ref.hold.get())) {
    if (m_unicodeBitmapFont)
      ref.wide = v->wide.c_str();
    else
      ref.bytes = v->bytes.c_str();
  }
  return ref;
}

// The text must be of the kind the font calls for, 16-bit units for a Unicode bitmap font and
// bytes otherwise, since nothing in the argument tells them apart. At most 65535 units or bytes
// are taken. Null and empty both set "no text".
void CObjTextStateXData::SetDrawText(const void* text) {
  std::shared_ptr<DrawTextValue> value;
  if (text) {
    if (m_unicodeBitmapFont) {
      const auto* w = static_cast<const char16_t*>(text);
      std::size_t n = 0;
      while (n < 65535 && w[n]) ++n;
      if (n) value = std::make_shared<DrawTextValue>(DrawTextValue{{}, std::u16string(w, n)});
    } else {
      const auto* s = static_cast<const char*>(text);
      const std::size_t n = strnlen(s, 65535);
      if (n) value = std::make_shared<DrawTextValue>(DrawTextValue{std::string(s, n), {}});
    }
  }
  // Declared outside the locked block so that the previous text, if this is its last owner, is
  // freed after the lock is released.
  std::shared_ptr<const void> old;
  RunTimeText& r = RunTime();
  {
    std::lock_guard<std::mutex> lock(g_drawTextLock);
    old = std::move(r.drawText);
    r.drawText = std::move(value);
    r.drawTextSet = true;
  }
}

// The pointer leads into the project's own data and is good only as long as that vector is
// unchanged. A missing project, name or font, or empty data, gives null.
const void* CObjTextStateXData::GetFontDataPtr(const char* fontFileName) const {
  CPrjXData* p = Project();
  if (!p || !fontFileName) return nullptr;
  const std::vector<BYTE>* data = p->GetFontData(fontFileName);
  return data && !data->empty() ? data->data() : nullptr;
}

// Without a project the buffer is left untouched, so the caller must give it a starting value.
void CObjTextStateXData::GetInstallDir(char* buffer, std::size_t size) const {
  if (CPrjXData* p = Project()) p->GetCustFontFileDir(buffer, size);
}

// ---- states ---------------------------------------------------------------

CObjStateXData::~CObjStateXData() {
  // The parts lie in the arena but can own heap memory, such as a text's run-time part, which
  // their destructors release.
  DestroyInArena(m_pAppear);
  DestroyInArena(m_pGraphic);
  DestroyInArena(m_pText);
}

// The common frame of a state: an outer record holds a head record and then the body, which the
// derived class reads. The head has its own length, so it can grow or lack its last field without
// moving the start of the body.
void CObjStateXData::ReadData(CDataCursor& c) {
  CRecordScope r(c, "state record");
  {
    CRecordScope head(c, "state head");
    m_mode = c.Word();
    m_translucentLevel = c.Byte();
    if (c.HasRoom()) m_signedFeedback = c.Byte();
    head.Leave();
  }
  ReadBody(c);
  r.Leave();
}

void CObjStateXData::ReadAppear(CDataCursor& c) {
  // The pointer is stored before the read, which throws on damaged data, so that the state's
  // destructor can still reach the part. ReadGraphic and ReadText do the same.
  m_pAppear = c.m_pArena->New<CObjAppearStateXData>();
  m_pAppear->ReadData(c);
}

void CObjStateXData::ReadGraphic(CDataCursor& c) {
  m_pGraphic = c.m_pArena->New<CObjGraphicStateXData>(this);
  m_pGraphic->ReadData(c, m_pObjXData);
}

void CObjStateXData::ReadText(CDataCursor& c) {
  m_pText = c.m_pArena->New<CObjTextStateXData>(this);
  m_pText->ReadData(c);
}

CAnimationStateXData::~CAnimationStateXData() {
  for (CObjGraphicStateXData* g : m_frames) DestroyInArena(g);
}

void CAnimationStateXData::ReadBody(CDataCursor& c) {
  const WORD n = c.Word();
  // Checked before the reserve, so a damaged count cannot ask for memory the data does not
  // justify: with 60 bytes left, at most 10 frames of 6 bytes pass.
  c.CheckCount(n, kMinGraphicBlock, "animation frame");
  m_frames.reserve(m_frames.size() + n);
  for (WORD i = 0; i < n; ++i) {
    auto* g = c.m_pArena->New<CObjGraphicStateXData>(this);
    // Listed before it is read, so a frame whose read throws is still destroyed with the others.
    m_frames.push_back(g);
    g->ReadData(c, m_pObjXData);
  }
}

CObjGraphicStateXData* CAnimationStateXData::GetGraphicState(int index) {
  // A position of its own: the cursor of GetFirstGraphicState and
  // GetNextGraphicState stays where a walk left it.
  if (m_frames.empty()) return nullptr;
  // An index outside the list gives the first frame instead of null: with 3 frames, both -1 and 3
  // give frame 0.
  if (index < 0 || index >= GetGraphicCount()) return m_frames.front();
  return m_frames[static_cast<std::size_t>(index)];
}

void CBorderStateXData::ReadBody(CDataCursor& c) {
  ReadAppear(c);
  ReadText(c);
}

void CButtonStateXData::ReadBody(CDataCursor& c) {
  ReadAppear(c);
  ReadGraphic(c);
  ReadText(c);
}

void CClockStateXData::ReadBody(CDataCursor& c) {
  m_format = c.Byte();
  m_blink = c.Byte();
  m_hasSecond = c.Byte();
  m_hourOffset = c.Byte();
  m_minuteOffset = c.Byte();
  ReadAppear(c);
  ReadText(c);
}

void CComboStateXData::ReadBody(CDataCursor& c) {
  m_sort = c.Word();
  m_addItemFlag = c.Byte();
  m_addItemJoin = c.Word();
  m_removeItemFlag = c.Byte();
  m_removeItemJoin = c.Word();
  m_selectByTextFlag = c.Byte();
  m_selectByTextJoin = c.Word();
  m_selectByIndexJoin = c.Word();
  m_focus = c.Byte();
  m_pComboItems = ArenaStr(c, c.String());
  ReadAppear(c);
  ReadText(c);
}

void CDigitalGaugeStateXData::ReadBody(CDataCursor& c) {
  m_digits = c.Byte();
  m_decimalPos = c.Byte();
  ReadAppear(c);
  ReadText(c);
}

void CEditBoxStateXData::ReadBody(CDataCursor& c) {
  m_feedback = c.Word();
  m_alignment = c.Word();
  m_numbers = c.Byte();
  m_mask = c.Byte();
  m_readonly = c.Byte();
  m_multiline = c.Byte();
  m_wrapWords = c.Byte();
  ReadAppear(c);
  ReadText(c);
}

CIndicatorStateXData::~CIndicatorStateXData() { DestroyInArena(m_pIndicator); }

// Older records may end after the text. Where more follows, the state's own graphic comes first
// and the indicator's second, and the colour flag can follow both.
void CIndicatorStateXData::ReadBody(CDataCursor& c) {
  m_indicatorColor = c.DWord();
  m_polarity = c.Byte();
  m_dim = c.Byte();
  m_type = c.Byte();
  m_lineDirection = c.Byte();
  m_lineThickness = c.DWord();
  ReadAppear(c);
  ReadText(c);
  if (c.HasRoom()) {
    ReadGraphic(c);
    m_pIndicator = c.m_pArena->New<CObjGraphicStateXData>(this);
    m_pIndicator->ReadData(c, m_pObjXData);
  }
  if (c.HasRoom()) m_indicatorColorFlag = c.Word();
}

RECT CIndicatorStateXData::GetImagePosition() const {
  // Without an indicator graphic the position is an all-zero rectangle, and setting one has no
  // effect.
  return m_pIndicator ? m_pIndicator->GetImagePosition() : RECT{0, 0, 0, 0};
}

void CIndicatorStateXData::SetImagePosition(const RECT& r) {
  if (m_pIndicator) m_pIndicator->SetImagePosition(r);
}

void CSliderStateXData::ReadBody(CDataCursor& c) {
  CIndicatorStateXData::ReadBody(c);
  // Only a slider whose indicator has a graphic and which belongs to an object is aligned.
  if (m_pIndicator && m_pIndicator->GetGraphicName() && m_pObjXData) {
    const RECT ind = m_pIndicator->GetImagePosition();
    const RECT obj = m_pObjXData->GetPosition();
    // True if the indicator starts right of or below the object's corner. For an object at (10,
    // 20), an indicator at (10, 35) gives true and one at (10, 20) gives false.
    m_pIndicator->SetIndicatorGraphicAlignment(ind.left > obj.left || ind.top > obj.top);
  }
}

void CHexGaugeStateXData::ReadBody(CDataCursor& c) {
  m_hexadecimals = c.Byte();
  m_prefixZero = c.Byte();
  m_suffixH = c.Byte();
  m_flag3 = c.Byte();
  m_flag4 = c.Byte();
  m_flag5 = c.Byte();
  ReadAppear(c);
  ReadText(c);
}

// Neither an appearance nor a text block is stored for an image, so those parts are not made here.
void CImageStateXData::ReadBody(CDataCursor& c) { ReadGraphic(c); }

void CLineStateXData::ReadBody(CDataCursor& c) {
  m_lineColor = c.DWord();
  m_lineThickness = c.DWord();
}

void CPercentStateXData::ReadBody(CDataCursor& c) {
  m_range = c.Byte();
  m_precision = c.Byte();
  m_symbol = c.Byte();
  ReadAppear(c);
  ReadText(c);
}

void CTextStateXData::ReadBody(CDataCursor& c) { ReadText(c); }

void CTimeStateXData::ReadBody(CDataCursor& c) {
  m_format = c.Byte();
  ReadAppear(c);
  ReadText(c);
}
