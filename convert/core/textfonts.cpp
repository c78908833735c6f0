#include "qvconvert/textfonts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "qvconvert/panelproject.h"
#include "qvcore/codec.h"
#include "qvgdi/gdi.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/nocase.h"
#include "qvcore/logfont.h"

namespace {

// Logical pixels per inch of the screen the fonts are measured for.
constexpr int kLogPixelsY = 96;

int PointSizeOf(LONG height) { return -MulDiv(static_cast<int>(height), 72, kLogPixelsY); }

int IsOdn(CProjectConversion* project) {
  auto* panel = dynamic_cast<CPanelProjectConversion*>(project);
  return panel ? panel->IsODN() : (pnlGetCompilerType() == 5 ? 1 : 0);
}

std::string Format3i4i(const char* base, int size, int weight) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "_%.3i_%.4i", size, weight);
  return std::string(base) + buf;
}

void BuildNames(CCompiledFont& f, CProjectConversion* project, int askedAntiAlias) {
  const char* face = f.font.lfFaceName;
  char* hex = EncodeFaceNameHex(face, f.font.lfCharSet, project);
  const std::string base = hex ? hex : face;
  CProjectConversion::FreeString(hex);
  int size;
  if (IsOdn(project))
    size = std::abs(static_cast<int>(f.font.lfHeight));
  else
    size = askedAntiAlias ? f.requestedPointSize : std::abs(f.pointSize);
  std::string name = Format3i4i(base.c_str(), size, f.weight);
  std::string faceBased = Format3i4i(face, size, f.weight);
  if (f.charSet > 2 && project && project->GetLanguage() == 0) name += "." + std::to_string(f.charSet);
  std::string marks;
  if (f.strikeOut) marks += "_S";
  if (f.italic) marks += "_I";
  if (f.underline) marks += "_U";
  if (f.antiAlias) marks += "_A";
  name += marks;
  if (f.singleFile) {
    name += ".qvfon";
    f.type3Name = CProjectConversion::CopyString(f.type3Name, (name + "3").c_str());
  } else {
    faceBased += marks;
    f.faceBasedName = CProjectConversion::CopyString(f.faceBasedName, faceBased.c_str());
  }
  f.compiledName = CProjectConversion::CopyString(f.compiledName, name.c_str());
}

}  // namespace

// ---------------------------------------------------------------------------
// CLeadByteSet

void CLeadByteSet::Add(unsigned short lead) {
  if (lead < lowestLead) lowestLead = lead;
  if (lead > highestLead) highestLead = lead;
  for (int i = 0; i < count; ++i)
    if (leadBytes[i] == lead) return;
  if (count == 10 * blocks) {
    auto* grown = new unsigned short[static_cast<size_t>(10 * (blocks + 1))]();
    if (count) std::memcpy(grown, leadBytes, sizeof(unsigned short) * static_cast<size_t>(count));
    delete[] leadBytes;
    leadBytes = grown;
    blocks++;
  }
  leadBytes[count++] = lead;
}

// ---------------------------------------------------------------------------
// CCompiledFont

CCompiledFont::CCompiledFont(LOGFONTA* f, int single, int aa, int le, CTextFontList& list)
    : singleFile(single), littleEndian(le), antiAlias(aa) {
  if (aa) {
    requestedPointSize = PointSizeOf(f->lfHeight);
    f->lfHeight = f->lfHeight < 0 ? 2 * f->lfHeight - 2 : 2 * f->lfHeight + 2;
  }
  pointSize = PointSizeOf(f->lfHeight);
  font = *f;
  SetMetrics(list.Measure(font));
}

TEXTMETRICA CTextFontList::Measure(const LOGFONTA& font) {
  for (const auto& [described, metricsOf] : m_measured)
    if (std::memcmp(&described, &font, sizeof font) == 0) return metricsOf;
  TEXTMETRICA tm{};
  HDC measureDc = CreateCompatibleDC(nullptr);
  HFONT handle = CreateFontIndirectA(&font);
  HGDIOBJ previous = measureDc && handle ? SelectObject(measureDc, handle) : nullptr;
  if (!measureDc || !handle || !GetTextMetricsA(measureDc, &tm)) {
    // Without a measurement the font keeps what its description says.
    tm.tmHeight = std::abs(static_cast<int>(font.lfHeight));
    tm.tmWeight = font.lfWeight <= 0 ? 400 : font.lfWeight;
    tm.tmItalic = font.lfItalic;
    tm.tmUnderlined = font.lfUnderline;
    tm.tmStruckOut = font.lfStrikeOut;
    tm.tmCharSet = font.lfCharSet;
  }
  if (measureDc && previous) SelectObject(measureDc, previous);
  if (handle) DeleteObject(handle);
  if (measureDc) DeleteDC(measureDc);
  m_measured.emplace_back(font, tm);
  return tm;
}

void CCompiledFont::SetMetrics(const TEXTMETRICA& tm) {
  format = antiAlias ? 2 : 1;
  headerHeight = static_cast<unsigned short>(tm.tmHeight);
  firstChar = tm.tmFirstChar ? tm.tmFirstChar : 1;
  lastChar = tm.tmLastChar ? tm.tmLastChar : 255;
  italic = tm.tmItalic > 0 ? 1 : 0;
  underline = tm.tmUnderlined > 0 ? 1 : 0;
  strikeOut = tm.tmStruckOut;
  weight = tm.tmWeight;
  cellHeight = tm.tmHeight;
  charSet = tm.tmCharSet;
  metrics = tm;
  if (antiAlias) {
    halfFont = font;
    halfFont.lfHeight = font.lfHeight / 2;
  }
}

CCompiledFont::CCompiledFont(const CCompiledFont& o)
    : font(o.font),
      pointSize(o.pointSize),
      requestedPointSize(o.requestedPointSize),
      italic(o.italic),
      underline(o.underline),
      strikeOut(o.strikeOut),
      weight(o.weight),
      cellHeight(o.cellHeight),
      charSet(o.charSet),
      singleFile(o.singleFile),
      littleEndian(o.littleEndian),
      antiAlias(o.antiAlias) {
  metrics = o.metrics;
}

CCompiledFont::~CCompiledFont() {
  FreeGlyphs();
  // The working objects exist only while a page is rasterised.
  if (dc) DeleteDC(dc);
  if (dc2) DeleteDC(dc2);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(fontHandle), static_cast<HGDIOBJ>(halfFontHandle),
                    static_cast<HGDIOBJ>(bitmap), static_cast<HGDIOBJ>(bitmap2)})
    if (o) DeleteObject(o);
  CProjectConversion::FreeString(prebuiltPath);
  CProjectConversion::FreeString(compiledName);
  CProjectConversion::FreeString(type3Name);
  CProjectConversion::FreeString(faceBasedName);
  while (leadByteSets) {
    CLeadByteSet* following = leadByteSets->next;
    delete leadByteSets;
    leadByteSets = following;
  }
}

int CCompiledFont::IsSameFont(CCompiledFont other) const {
  if (antiAlias && other.antiAlias) {
    if (requestedPointSize != other.requestedPointSize) return 0;
  } else if (pointSize != other.pointSize) {
    return 0;
  }
  if (italic != other.italic || strikeOut != other.strikeOut || underline != other.underline) return 0;
  if (font.lfWeight != other.font.lfWeight) return 0;
  if (pnlGetCompilerType() == 5 && font.lfHeight != other.font.lfHeight) return 0;
  if (!qv::EqualNoCase(qv::FaceNameOf(font), qv::FaceNameOf(other.font))) return 0;
  if (singleFile != other.singleFile || indirectText != other.indirectText || antiAlias != other.antiAlias ||
      littleEndian != other.littleEndian)
    return 0;
  return 1;
}

void CCompiledFont::AddDoubleByteChar(unsigned short trail, unsigned short lead) {
  trail &= 0xFF;
  lead &= 0xFF;
  CLeadByteSet* set = leadByteSets;
  while (set && set->trailByte != trail) set = set->next;
  if (!set) {
    set = new CLeadByteSet(trail);
    set->next = leadByteSets;
    leadByteSets = set;
  }
  set->Add(lead);
}

// ---------------------------------------------------------------------------
// The registry

size_t MultiByteCharCount(const char* text, unsigned int codePage) {
  if (!text) return 0;
  size_t n = 0;
  for (const char* p = text; *p; ++n) {
    if (qv::IsLeadByte(static_cast<unsigned char>(*p), static_cast<int>(codePage)) && p[1])
      p += 2;
    else
      p += 1;
  }
  return n;
}

char* EncodeFaceNameHex(const char* face, int charSet, CProjectConversion* project) {
  if (!face || !project || project->GetLanguage() == 0) return nullptr;
  const size_t bytes = std::strlen(face);
  bool nonAscii = bytes != MultiByteCharCount(face, project->GetLanguage());
  if (!nonAscii && (charSet == 128 || charSet == 129 || charSet == 130 || charSet == 134 || charSet == 136)) {
    for (const char* p = face; *p; ++p)
      if (static_cast<unsigned char>(*p) & 0x80) nonAscii = true;
  }
  if (!nonAscii) return nullptr;
  std::string hex;
  char buf[4];
  for (const char* p = face; *p; ++p) {
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned char>(*p));
    hex += buf;
  }
  return CProjectConversion::CopyString(nullptr, hex.c_str());
}

CCompiledFont* RegisterTextFont(LOGFONTA* font, CProjectConversion* project, int singleFile, int indirectText,
                                int antiAlias, int littleEndian) {
  if (!project) return nullptr;
  return project->TextFonts().Register(font, project, singleFile, indirectText, antiAlias, littleEndian);
}

CCompiledFont* CTextFontList::Register(LOGFONTA* font, CProjectConversion* project, int singleFile, int indirectText,
                                       int antiAlias, int littleEndian) {
  if (!font) return nullptr;
  if (project && project->GetLanguage() == 950 && font->lfCharSet == 134) font->lfCharSet = 0;
  if (project && (project->GetPanelType() == 5 || project->GetPanelType() == 14)) littleEndian = 1;
  auto record = std::make_unique<CCompiledFont>(font, singleFile, antiAlias, littleEndian, *this);
  CCompiledFont* result = nullptr;
  for (CCompiledFont* f = m_head; f; f = f->next) {
    if (record->IsSameFont(CCompiledFont(*f)) && record->charSet == f->charSet) {
      if (indirectText) f->indirectText = 1;
      result = f;
      break;
    }
  }
  if (!result) {
    if (indirectText) record->indirectText = 1;
    record->next = m_head;
    record->index = m_count++;
    m_head = record.release();
    result = m_head;
  }
  if (!result->compiledName) BuildNames(*result, project, antiAlias);
  return result;
}

void CTextFontList::Free() {
  while (m_head) {
    CCompiledFont* next = m_head->next;
    delete m_head;
    m_head = next;
  }
  m_count = 0;
  m_measured.clear();
}

CCompiledFont* CTextFontList::FindByIndex(int index) const {
  for (CCompiledFont* f = m_head; f; f = f->next)
    if (f->index == index) return f;
  return nullptr;
}

void CollectDoubleByteChars(CCompiledFont* record, const char* text, CProjectConversion* project) {
  if (!record || !text || !*text || !project) return;
  const unsigned int cp = project->GetLanguage();
  if (std::strlen(text) == MultiByteCharCount(text, cp)) return;
  for (const char* p = text; *p;) {
    const auto b = static_cast<unsigned char>(*p);
    if (qv::IsLeadByte(b, static_cast<int>(cp)) && p[1]) {
      record->AddDoubleByteChar(static_cast<unsigned char>(p[1]), b);
      p += 2;
    } else {
      p += 1;
    }
  }
}
