/*
 * Keeps the text, colours, font and scroll settings of a text display, and creates, saves, copies
 * and converts them. A new display takes its defaults from questions put to its panel. Serialize
 * chooses between a tagged and a plain record; both begin with a version number and carry the font
 * as the same 60-byte block. The version decides which fields a plain record holds and which field
 * count a tagged one announces, so the writing and reading sides have to change together.
 * ConvertForPanel adapts an existing display in place when its project moves to another panel type
 * or page size.
 */
#include "qvmodel/textdisplay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qvarchive/tagged.h"
#include "qvcolorconv/colorconv.h"
#include "qvcore/byteorder.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvcore/logfont.h"

IMPLEMENT_SERIAL(CTextDisplay, CObject, VERSIONABLE_SCHEMA | 102)

namespace {

using qv::model::TaggedLevelReader;

COLORREF InitialTextColor(const qvpanelcaps::PanelRef& panel) {
  // Zero is black, the start colour for every other compiler and for display types not listed
  // below.
  if (panel.GetCompilerType() != pnl::kCompilerZkt) return 0;
  switch (panel.GetDisplayType()) {
    case pnl::kDisplayGreen:
    case pnl::kDisplayFourColour: return RGB(0, 255, 0);
    case pnl::kDisplayWhite: return RGB(255, 255, 255);
    default: return 0;
  }
}

void InitialFont(const qvpanelcaps::PanelRef& panel, LOGFONTA& f) {
  // Clearing first leaves italics, underline, strike-out, character set and, except in the ZDLX
  // branch, the width at zero.
  std::memset(&f, 0, sizeof f);
  const int compiler = panel.GetCompilerType();
  f.lfWeight = 400;
  f.lfClipPrecision = 2;
  f.lfPitchAndFamily = 0x22;
  if (compiler == pnl::kCompilerZkt) {
    f.lfHeight = -11;
    f.lfOutPrecision = 3;
    f.lfQuality = 1;
    qv::SetFaceName(f, qv::kDefaultFaceName);
  } else if (compiler == pnl::kCompilerZdlx) {
    // Positive, so this is a cell height, whereas the negative heights in the other branches are
    // character heights.
    f.lfHeight = 12;
    f.lfWidth = 8;
    f.lfOutPrecision = 4;
    f.lfQuality = 3;
    qv::SetFaceName(f, "ZDLX-2 font");
  } else {
    f.lfHeight = -16;
    f.lfOutPrecision = 4;
    f.lfQuality = 1;
    qv::SetFaceName(f, qv::kDefaultFaceName);
  }
}

// Scroll values of 255 in records up to 3808 meant "none".
int ScrollValue(int value, unsigned version) { return (value == 255 && version <= 3808u) ? 0 : value; }

// The 60-byte form of a font description holds its numbers least
// significant byte first.
void PutFontNumber(BYTE* p, LONG v) { qv::StoreLE32(p, static_cast<DWORD>(v)); }
LONG GetFontNumber(const BYTE* p) { return static_cast<LONG>(qv::LoadLE32(p)); }

}  // namespace

namespace qv::model {

// The layout is fixed whatever the machine's byte order: five 4-byte numbers at 0 to 19, eight
// single bytes at 20 to 27 and the 32-byte face name at 28 to 59, 60 in all. LogFontFromBytes has
// to mirror these offsets.
void LogFontToBytes(const LOGFONTA& f, BYTE (&b)[60]) {
  PutFontNumber(b + 0, f.lfHeight);
  PutFontNumber(b + 4, f.lfWidth);
  PutFontNumber(b + 8, f.lfEscapement);
  PutFontNumber(b + 12, f.lfOrientation);
  PutFontNumber(b + 16, f.lfWeight);
  b[20] = f.lfItalic;
  b[21] = f.lfUnderline;
  b[22] = f.lfStrikeOut;
  b[23] = f.lfCharSet;
  b[24] = f.lfOutPrecision;
  b[25] = f.lfClipPrecision;
  b[26] = f.lfQuality;
  b[27] = f.lfPitchAndFamily;
  // The whole name field is copied, including whatever follows the terminator.
  std::memcpy(b + 28, f.lfFaceName, LF_FACESIZE);
}

void LogFontFromBytes(LOGFONTA& f, const BYTE (&b)[60]) {
  f.lfHeight = GetFontNumber(b + 0);
  f.lfWidth = GetFontNumber(b + 4);
  f.lfEscapement = GetFontNumber(b + 8);
  f.lfOrientation = GetFontNumber(b + 12);
  f.lfWeight = GetFontNumber(b + 16);
  f.lfItalic = b[20];
  f.lfUnderline = b[21];
  f.lfStrikeOut = b[22];
  f.lfCharSet = b[23];
  f.lfOutPrecision = b[24];
  f.lfClipPrecision = b[25];
  f.lfQuality = b[26];
  f.lfPitchAndFamily = b[27];
  std::memcpy(f.lfFaceName, b + 28, LF_FACESIZE);
}

void WriteLogFont(CArchive& ar, const LOGFONTA& font) {
  BYTE b[60];
  LogFontToBytes(font, b);
  ar.Write(b, 60);
}

void ReadLogFont(CArchive& ar, LOGFONTA& font) {
  BYTE b[60];
  // EnsureRead throws when fewer than 60 bytes are left, so the font is changed only after a
  // complete block has arrived.
  ar.EnsureRead(b, 60);
  LogFontFromBytes(font, b);
}

}  // namespace qv::model

namespace {

// What a new text display takes from its panel and the current object kind.
struct PanelTextDefaults {
  COLORREF textColor = 0;
  LOGFONTA font{};
  bool justifyThree = false;
  bool noFringe = false;
  int textStyle = 0;
};

PanelTextDefaults AskPanelTextDefaults(const qvpanelcaps::PanelRef& panel) {
  PanelTextDefaults d;
  d.textColor = InitialTextColor(panel);
  InitialFont(panel, d.font);
  d.justifyThree = panel.IsPropSupport(pnl::kPropHorizontalTextPlacement, 0, -1) == 2;
  char buffer[81] = {};
  // The order sets the priority. Plain text style wins and also turns the fringe off; next comes
  // the panel's own initial value, then 2 for panels with slider support, and 0 if none applies.
  // An answer of 2 is what counts as yes in these queries.
  if (panel.IsPropSupport(pnl::kPropPlainTextStyle, 0, -1) == 2) {
    d.textStyle = 1;
    d.noFringe = true;
  } else if (panel.GetPropInitialValue(pnl::kPropTextStyle, buffer, 81, -1, 0) == 2) {
    d.textStyle = std::atoi(buffer);
  } else if (IsPanelSliderSupported(panel)) {
    d.textStyle = 2;
  } else {
    d.textStyle = 0;
  }
  return d;
}

}  // namespace

// IMPLEMENT_SERIAL needs a constructor without arguments to create the object while loading.
CTextDisplay::CTextDisplay() : CTextDisplay(qv::model::ReadOrCurrentPanel()) {}

CTextDisplay::CTextDisplay(const qvpanelcaps::PanelRef& panel) {
  // The questions use the current object kind.
  qv::model::PanelAnswerScope::WithRemembered<PanelTextDefaults>(
      panel, pnlGetCurrectObjID(), 0, [&panel] { return AskPanelTextDefaults(panel); },
      [this](const PanelTextDefaults& d) {
        m_crTextColor = d.textColor;
        m_crColor2 = m_crTextColor;
        m_font = d.font;
        // Justification and fringe are set only when the panel calls for it; otherwise the members
        // keep the values they were initialised with.
        if (d.justifyThree) m_nTextJustify = 3;
        if (d.noFringe) m_bFringe = FALSE;
        m_nTextStyle = d.textStyle;
      });
}

void CTextDisplay::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat)
    SerializeTagged(ar);
  else
    SerializeCurrent(ar);
}

void CTextDisplay::SerializeCurrent(CArchive& ar) {
  if (ar.IsStoring()) {
    // The version is settled before anything is written, because it goes first and decides at the
    // end whether m_bScrollOnce follows.
    m_nVersion = qv::model::WrittenVersion(ar);
    ar << m_nVersion << m_strText << static_cast<DWORD>(m_crTextColor) << m_wTextColorFlag
       << static_cast<DWORD>(m_crColor2) << static_cast<WORD>(0);
    qv::model::WriteLogFont(ar, m_font);
    // The fringe flag is stored as a 16-bit 0 or 1, which is why loading goes through a WORD.
    ar << static_cast<WORD>(m_bFringe ? 1 : 0) << m_nTextJustify << m_nScrollTextJoin << m_nTextStyle
       << static_cast<DWORD>(m_crFringeColor) << m_nTextContrast << m_nScrollTextOffset << m_bScrollLimit
       << m_bWordWrapped << m_nScrollRate << m_nScrollDelayTime << m_nHScrollMode << m_bScrollVertical;
    if (static_cast<unsigned>(m_nVersion) >= 3814u) ar << m_bScrollOnce;
    return;
  }
  ar >> m_nVersion;
  // Compared as unsigned, so a negative version would count as newer than all the limits below.
  const unsigned v = static_cast<unsigned>(m_nVersion);
  WORD word = 0;
  // Runs of integer fields are read with ReadInts (the same bytes in the
  // same order as field by field), each run ending where a field read is
  // adjusted, so that a record cut short leaves the same fields set.
  ar >> m_strText;
  ar.ReadInts(m_crTextColor, m_wTextColorFlag, m_crColor2, word);  // the last is reserved
  qv::model::ReadLogFont(ar, m_font);
  ar >> word;
  m_bFringe = word != 0 ? TRUE : FALSE;
  // Fields a record lacks are not reset, apart from the text style. A record of version 2300, for
  // example, gives the justification and the scroll join, sets the style to 0 and skips all later
  // blocks.
  if (v >= 3101u) {
    ar.ReadInts(m_nTextJustify, m_nScrollTextJoin, m_nTextStyle, m_crFringeColor, m_nTextContrast, m_nScrollTextOffset,
                m_bScrollLimit, m_bWordWrapped);
  } else {
    ar >> m_nTextJustify;
    if (v >= 2300u) ar >> m_nScrollTextJoin;
    m_nTextStyle = 0;
  }
  if (v >= 3401u) {
    ar.ReadInts(m_nScrollRate, m_nScrollDelayTime);
    // A 255 from version 3808 becomes 0, while one from 3809 stays 255.
    m_nScrollRate = ScrollValue(m_nScrollRate, v);
    m_nScrollDelayTime = ScrollValue(m_nScrollDelayTime, v);
  }
  if (v >= 3500u) {
    ar.ReadInts(m_nHScrollMode, m_bScrollVertical);
    m_nHScrollMode = ScrollValue(m_nHScrollMode, v);
    m_bScrollVertical = ScrollValue(m_bScrollVertical, v);
  }
  // The same limit as on the storing side. If the two differed, whatever is read next from the
  // archive would be out of step.
  if (v >= 3814u) ar >> m_bScrollOnce;
}

int CTextDisplay::GetTaggedFieldCount(int version) {
  // More than a query: it also stores the version, and SerializeTagged relies on that when it
  // writes m_nVersion.
  m_nVersion = version;
  const int v = m_nVersion;
  // Each limit adds the fields that came with it: from 15, two for scroll rate and delay after
  // 3400, two for scroll mode and direction from 3500, and one for m_bScrollOnce from 3814, giving
  // 17, 19 and 20.
  if (v > 3813) return 20;
  if (v >= 3500) return 19;
  if (v > 3400) return 17;
  if (v <= 3100) return 9;
  return 15;
}

void CTextDisplay::SerializeTagged(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      // GetTaggedFieldCount runs here, before the first field is written, so out.Version below
      // writes the version that belongs to this count.
      qv::model::TaggedLevelWriter out(ar, GetTaggedFieldCount(qv::model::WrittenVersion(ar)));
      BYTE font[60];
      qv::model::LogFontToBytes(m_font, font);
      // The chain stops at the first call that returns false. Its order has to match the reading
      // chain below. m_crColor2 is not part of this form.
      out.Version(m_nVersion) && out.String(m_strText) && out.Dword(m_crTextColor) && out.Word(m_wTextColorFlag) &&
          out.LogFont(font) && out.Long(m_bFringe) && out.Int(m_nTextJustify) && out.Int(m_nScrollTextJoin) &&
          out.Int(m_nTextStyle) && out.Dword(m_crFringeColor) && out.Int(m_nTextContrast) &&
          out.Int(m_nScrollTextOffset) && out.Long(m_bScrollLimit) && out.Long(m_bWordWrapped) &&
          out.Int(m_nScrollRate) && out.Int(m_nScrollDelayTime) && out.Int(m_nHScrollMode) &&
          out.Int(m_bScrollVertical) && out.Long(m_bScrollOnce);
      return;
    }
    TaggedLevelReader in(ar);
    BYTE font[60];
    // Reading ends at the first field that cannot be had. Fields already read keep their new
    // values and the rest stay as they were.
    if (!in.Int(m_nVersion) || !in.String(m_strText) || !in.Dword(m_crTextColor) || !in.Word(m_wTextColorFlag)) return;
    // Tested on its own because the bytes may be unpacked into m_font only once they have really
    // been read.
    if (!in.LogFont(font)) return;
    qv::model::LogFontFromBytes(m_font, font);
    if (!in.Int(m_bFringe) || !in.Int(m_nTextJustify) || !in.Int(m_nScrollTextJoin) || !in.Int(m_nTextStyle) ||
        !in.Dword(m_crFringeColor) || !in.Int(m_nTextContrast) || !in.Int(m_nScrollTextOffset) ||
        !in.Int(m_bScrollLimit) || !in.Int(m_bWordWrapped) || !in.Int(m_nScrollRate) || !in.Int(m_nScrollDelayTime) ||
        !in.Int(m_nHScrollMode) || !in.Int(m_bScrollVertical) || !in.Int(m_bScrollOnce))
      return;
    // Reached only when every known field was read.
    in.SkipSurplus();
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, CString());
    // Rethrows the same exception after noting the failure, so the caller still sees the load or
    // save fail.
    throw;
  }
}

// m_nVersion is not copied: it belongs to the record last read or written, and both ways of saving
// set it again.
void CTextDisplay::Assign(const CTextDisplay& s) {
  m_strText = s.m_strText;
  m_font = s.m_font;
  m_crTextColor = s.m_crTextColor;
  m_crColor2 = s.m_crColor2;
  m_wTextColorFlag = s.m_wTextColorFlag;
  m_bFringe = s.m_bFringe;
  m_nTextJustify = s.m_nTextJustify;
  m_nScrollTextJoin = s.m_nScrollTextJoin;
  m_nTextStyle = s.m_nTextStyle;
  m_crFringeColor = s.m_crFringeColor;
  m_nTextContrast = s.m_nTextContrast;
  m_nScrollTextOffset = s.m_nScrollTextOffset;
  m_bScrollLimit = s.m_bScrollLimit;
  m_bWordWrapped = s.m_bWordWrapped;
  m_nScrollRate = s.m_nScrollRate;
  m_nScrollDelayTime = s.m_nScrollDelayTime;
  m_nHScrollMode = s.m_nHScrollMode;
  m_bScrollVertical = s.m_bScrollVertical;
}

void CTextDisplay::CopySettings(const CTextDisplay& s, const CObjectProject* project) {
  // The text itself is taken over only when StyleTransfer says so for this project; the settings
  // below are copied in either case.
  if (qv::model::StyleTransfer(project)) m_strText = s.m_strText;
  m_crTextColor = s.m_crTextColor;
  m_wTextColorFlag = s.m_wTextColorFlag;
  m_font = s.m_font;
  m_bFringe = s.m_bFringe;
  m_nTextJustify = s.m_nTextJustify;
  m_nTextStyle = s.m_nTextStyle;
  m_crFringeColor = s.m_crFringeColor;
  m_nTextContrast = s.m_nTextContrast;
  m_nScrollTextOffset = s.m_nScrollTextOffset;
  m_bScrollLimit = s.m_bScrollLimit;
  m_bWordWrapped = s.m_bWordWrapped;
  m_nScrollRate = s.m_nScrollRate;
  m_nScrollDelayTime = s.m_nScrollDelayTime;
  m_nHScrollMode = s.m_nHScrollMode;
  m_bScrollOnce = s.m_bScrollOnce;
}

// Only the first character counts, and the empty test comes first so that an empty text is not
// indexed.
BOOL CTextDisplay::HasBackquoteMark() const { return (!m_strText.IsEmpty() && m_strText[0] == '`') ? TRUE : FALSE; }

// ---- Panel-type change -------------------------------------------------------------------

int CTextDisplay::ConvertForPanel(int newWidth, int newHeight, const CString& targetType, int oldWidth, int oldHeight,
                                  const CString& sourceType, int mode, const CObjectProject* project) {
  // The converting project's program.
  CModelHost* host = qv::model::HostOf(project);
  // 1. A resized project scales the font with the page.
  if (mode == 2 && (newWidth != oldWidth || newHeight != oldHeight) && oldWidth > 0 && oldHeight > 0) {
    // Without a host the usual 96 pixels per inch are assumed.
    const int perInchX = host ? host->GetScreenPixelsPerInchX() : 96;
    const int perInchY = host ? host->GetScreenPixelsPerInchY() : 96;
    if (perInchX > 0 && perInchY > 0) {
      // Scaling is done in whole points. A height of -16 at 96 per inch is -12 points; a page
      // going from 320 to 400 high makes that -15, which is -20 pixels. The sign survives, so a
      // character height remains one, and a width of 0 stays 0.
      const int widthPoints = MulDiv(m_font.lfWidth, 72, perInchX);
      const int heightPoints = MulDiv(m_font.lfHeight, 72, perInchY);
      // The cast drops the fraction, so 12.5 points become 12. The double also keeps the product
      // from overflowing an int.
      const int scaledWidth = static_cast<int>(static_cast<double>(widthPoints) * newWidth / oldWidth);
      const int scaledHeight = static_cast<int>(static_cast<double>(heightPoints) * newHeight / oldHeight);
      m_font.lfWidth = MulDiv(scaledWidth, perInchX, 72);
      m_font.lfHeight = MulDiv(scaledHeight, perInchY, 72);
    }
  }
  // 2. Scroll values of 255 in projects saved by older builds mean none.
  //    The version text is the converting project's own.
  if (pnlIsSupportHoriScrollingForPanel(targetType) == 2 && project) {
    const CString version = project->GetProjectVersionText();
    // atoi reads just the leading digits, and text that does not start with a number counts as 0
    // and so as old. An empty version text changes nothing.
    if (!version.IsEmpty() && std::atoi(version.GetString()) <= 3815) {
      if (m_nScrollRate == 255) m_nScrollRate = 0;
      if (m_nScrollDelayTime == 255) m_nScrollDelayTime = 0;
    }
  }
  // 3. The text colour as the target shows it.
  clrConvertColor(targetType, &m_crTextColor, &m_wTextColorFlag);
  // 4.-6. Text style and face.
  const BOOL limitedTarget = pnlIsLimitedFontPanel(targetType);
  const BOOL limitedSource = pnlIsLimitedFontPanel(sourceType);
  if (pnlIsPropSupport(pnl::kPropPlainTextStyle, 0, -1, targetType) == 2) m_nTextStyle = 1;
  auto setFace = [this](const char* face) { qv::SetFaceName(m_font, face); };
  // When a limited target lacks the face, the default is used and no similar face is sought. If
  // the target has the face, or is not limited, a limited source still leads to the lookup below.
  if (limitedTarget && pnlIsFontInSystem(m_font.lfFaceName, -1, targetType) == 0) {
    setFace(qv::kDefaultFaceName);
  } else if (limitedSource) {
    char similar[101] = {};
    // The source type is passed because the present face name belongs to that panel. If no match
    // is reported, the face stays as it is.
    if (pnlGetSimilarFontName(similar, 100, m_font.lfFaceName, sourceType) == 2) {
      setFace(similar);
      // The check uses the name as it now stands in m_font. Without a host the similar face is
      // kept unchecked.
      if (host && !host->IsFaceInstalled(CString(m_font.lfFaceName))) setFace(qv::kDefaultFaceName);
    }
  }
  // 7. The XML page family draws no underline or strike-out.
  if (pnlGetCompilerTypeForPanel(targetType) == 14) {
    m_font.lfUnderline = 0;
    m_font.lfStrikeOut = 0;
  }
  // 8. Justifications the target cannot place.
  constexpr int kPropCentredTextPlacement = 1455;
  const qvpanelcaps::PanelRef target(targetType);
  // The order matters: 3 is tried before 4, so a target that supports both placements gets 3.
  // Values 3 and 5 are kept in either test, but an existing 4 turns into 3 when horizontal
  // placement is supported.
  if (m_nTextJustify != 3 && m_nTextJustify != 5 && target.IsPropSupport(pnl::kPropHorizontalTextPlacement, 0, -1) == 2)
    m_nTextJustify = 3;
  if (m_nTextJustify != 3 && m_nTextJustify != 4 && m_nTextJustify != 5 &&
      target.IsPropSupport(kPropCentredTextPlacement, 0, -1) == 2)
    m_nTextJustify = 4;
  return 1;
}
