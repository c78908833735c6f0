// Text entries of a control state: fixed and indirect texts with their
// fringe and horizontal scrolling, and the texts that show an analog value.
#include <algorithm>
#include <cstring>
#include <string>

#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"
#include "qvconvert/xmlfamily.h"
#include "qvcore/codec.h"
#include "qvpanelcaps/pnl.h"
#include "objectutil.h"
#include "recordwriter.h"
#include "qvcore/logfont.h"

using qv::cvt::IsColdFire;
using qv::cvt::PutColour;
using qv::cvt::ScrollsHorizontally;

namespace {

// Read as pairs with kFringeDy, these are the eight neighbours of a point, row by row without the
// centre: index 0 is up and left, index 3 is straight left. Writing a text once at each offset
// outlines it by one pixel.
constexpr int kFringeDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kFringeDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

// The colour of a text by its flag: the video colours, else the colour.
unsigned long TextColourValue(unsigned long colour, unsigned short flag, int alpha, bool coldFire) {
  // With flags 8 and 4 both the colour and the alpha are ignored. Alpha matters on ColdFire panels
  // only, as the 16-bit word has no place for it.
  if (flag == 8) return coldFire ? 0x000E00FFul : 0x0020;
  if (flag == 4) return coldFire ? 0x000F00FFul : 0x0060;
  return coldFire ? CPanelControlConversion::AddAlphaValue2Color(static_cast<long>(colour), alpha)
                  : CPanelControlConversion::LongColor2Word(static_cast<long>(colour));
}

// Keeps the low 16 bits and does not stop at the limits of a short: 40000 comes out as -25536.
short Clamp16(long v) { return static_cast<short>(v); }

}  // namespace

// ---------------------------------------------------------------------------
// Small encodings

unsigned char CPanelControlConversion::TextJustifyCode(JUSTIFICATION justify) {
  // The high four bits are the row and the low four the column, each 0, 1 or 2. WriteText and
  // WriteTextAnalogEntry compute margins from them, so the values are more than labels. An unknown
  // justification counts as centred.
  switch (justify) {
    case JUSTIFY_TOP_LEFT: return 0x00;
    case JUSTIFY_TOP_CENTER: return 0x01;
    case JUSTIFY_TOP_RIGHT: return 0x02;
    case JUSTIFY_CENTER_LEFT: return 0x10;
    case JUSTIFY_CENTER: return 0x11;
    case JUSTIFY_CENTER_RIGHT: return 0x12;
    case JUSTIFY_BOTTOM_LEFT: return 0x20;
    case JUSTIFY_BOTTOM_CENTER: return 0x21;
    case JUSTIFY_BOTTOM_RIGHT: return 0x22;
    default: return 0x11;
  }
}

const char* CPanelControlConversion::GetAlignmentText(int justify) {
  // The order of the names is the meaning of the index, row by row from the top left; a value
  // outside 0 to 8 gives the centre.
  static const char* const kNames[] = {"TopLeft",     "TopCenter",  "TopRight",     "CenterLeft", "CenterCenter",
                                       "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
  return justify >= 0 && justify <= 8 ? kNames[justify] : "CenterCenter";
}

// Text styles 2, 3 and 4 become 1, 2 and 3. Styles 0 and 1 both become 0, which is why
// WriteStyleColours also asks the state for its text style.
int CPanelControlConversion::GetTextStyleValue(int textStyle) {
  switch (textStyle) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return 0;
  }
}

int CPanelControlConversion::FringeX_OffSet(int index) { return index >= 0 && index < 8 ? kFringeDx[index] : 0; }
int CPanelControlConversion::FringeY_OffSet(int index) { return index >= 0 && index < 8 ? kFringeDy[index] : 0; }

// Turns a text with double-byte characters into the panel's two-byte form. A null result means
// that the text can be used as it stands, with its length still set; otherwise the caller owns the
// new buffer and has to free it.
char* CPanelControlConversion::FormatMultByteString(const char* text, int* length) {
  int dummy = 0;
  if (!length) length = &dummy;
  *length = 0;
  if (!text || !*text) return nullptr;
  const CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  const unsigned int language = project ? project->GetLanguage() : 0;
  const size_t bytes = std::strlen(text);
  const size_t chars = MultiByteCharCount(text, language);
  // Without a language, or when there are as many characters as bytes, there is nothing to
  // convert.
  if (language == 0 || chars == bytes) {
    *length = static_cast<int>(language == 0 ? bytes : chars);
    return nullptr;
  }
  const CPanelProjectConversion* panel = GetPanelProject();
  const bool odn = panel && panel->IsODN();
  std::string out;
  out.reserve(2 * bytes);
  for (size_t i = 0; i < bytes;) {
    const auto b = static_cast<unsigned char>(text[i]);
    // A lead byte at the very end has no partner and is handled as a single byte, which keeps the
    // read of the trail byte inside the text.
    if (qv::IsLeadByte(b, static_cast<int>(language)) && i + 1 < bytes) {
      const char trail = text[i + 1];
      // The two targets want opposite byte orders. Lead byte 82, trail byte A0 and the letter A
      // (41) become 82 A0 41 00 for ODN and A0 82 00 41 otherwise. Carriage return and line feed
      // stay single bytes in the second form only.
      if (odn) {
        out += static_cast<char>(b);
        out += trail;
      } else {
        out += trail;
        out += static_cast<char>(b);
      }
      i += 2;
      continue;
    }
    if (odn) {
      out += static_cast<char>(b);
      out += '\0';
    } else if (b == '\r' || b == '\n') {
      out += static_cast<char>(b);
    } else {
      out += '\0';
      out += static_cast<char>(b);
    }
    i += 1;
  }
  *length = odn ? static_cast<int>(2 * chars) : static_cast<int>(out.size());
  // The result can hold zero bytes between characters, so strlen would stop too early; the length
  // parameter is the one to use. The added terminator is not counted in it.
  char* result = new char[out.size() + 1];
  std::memcpy(result, out.data(), out.size());
  result[out.size()] = 0;
  return result;
}

// ---------------------------------------------------------------------------
// Font references

int CPanelControlConversion::FontReference(LOGFONTA font, bool& singleByte, int indirect, int indirectJoin,
                                           int antiAlias, bool checkInstalled, const char* convertedText,
                                           const char* fixedText, bool analog) {
  // Answers the number a text entry stores for its font: an index in the project's file list for
  // compiler type 15, else the position of the font's file name in the page's string pool.
  // singleByte goes both ways, as the type 15 path can change it for the caller.
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!page || !project) return 0;
  // A font that is not installed is noted in the project and replaced by the default face. The
  // font came in by value, so the state keeps the name it asked for.
  if (checkInstalled && !project->IsFontsInSystem(font.lfFaceName)) {
    project->AddEmptyFontToList(font.lfFaceName);
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    qv::SetFaceName(font, qv::kDefaultFaceName);
  }
  const int compilerType = pnlGetCompilerType();
  auto* xmlPage = dynamic_cast<IXmlPageWriter*>(page);
  auto* xmlProject = dynamic_cast<IXmlProjectWriter*>(project);
  if (compilerType == 15) {
    // Built-in fonts count from 1 and 0 means none, so index 3 with an offset of 10 gives 12. Such
    // a font needs no compiled record, and the method returns before one is registered.
    const int builtIn = pnlGetBuiltInFontIndex(font.lfFaceName, "");
    if (builtIn != 0) {
      const int offset = xmlProject ? xmlProject->GetFileIndexOffset() : 0;
      if (!analog && xmlProject && !xmlProject->IsBuiltInProject() && indirect && indirectJoin != 0 && xmlPage)
        xmlPage->AddJoin2List(indirectJoin, 2);
      return builtIn - 1 + offset;
    }
    // From here on a type 15 text is treated as single-byte. WriteText sees the change and then
    // stores the original bytes instead of the converted ones.
    singleByte = true;
  }
  // Analog values are registered as single-byte, fixed text whatever the other arguments say.
  CCompiledFont* record = analog ? RegisterTextFont(&font, project, 1, 0, antiAlias, 0)
                                 : RegisterTextFont(&font, project, singleByte ? 1 : 0, indirect, antiAlias, 0);
  if (!record || !record->compiledName) return 0;
  if (!analog && indirect) record->indirectText = 1;
  // The characters of a fixed double-byte text are gathered into the font's record; an indirect
  // text has none to give here and only marks the record.
  if (!analog && !singleByte && !indirect && fixedText) CollectDoubleByteChars(record, fixedText, project);
  std::string name = record->compiledName;
  // Double-byte fonts get a suffix: the table form for a converted text, or for an indirect one
  // with a native-language font, else the numbered form. Single-byte and analog fonts use the
  // compiled name unchanged.
  if (!analog && !singleByte)
    name += (convertedText || (indirect && project->IsNativeLangFont())) ? "_Table.qvfon" : "_000.qvfon";
  if (compilerType == 15 && xmlProject) {
    if (!analog && indirect && indirectJoin != 0 && xmlPage) xmlPage->AddJoin2List(indirectJoin, 2);
    return xmlProject->AddFontName2FileList(name.c_str());
  }
  return AddDataBlock(&page->GetStringPool(), reinterpret_cast<const BYTE*>(name.data()),
                      static_cast<DWORD>(name.size()), 1, 1, nullptr);
}

// ---------------------------------------------------------------------------
// Style colours of a text entry

void CPanelControlConversion::WriteStyleColours(CControlState* state, int compiledStyle, bool coldFire, bool analog,
                                                qv::ByteWriter& w) {
  // Writes two colours and a contrast in every case, so the entry keeps its length; what the style
  // does not use stays 0. Compiled styles 1 and 2 fill the second colour and the contrast,
  // compiled style 3 and text style 1 fill the first from the fringe colour.
  unsigned long first = 0, second = 0;
  int contrast = 0;
  if (compiledStyle == 1 || compiledStyle == 2) {
    const bool transparentFace = state->GetFaceColorFlag() == 2;
    if (coldFire) {
      // A transparent face has no colour to shade against, so white takes its place. Analog
      // entries on ColdFire panels keep the state's face colour and alpha even then.
      const unsigned long face = (transparentFace && !analog) ? 0xFFFFFFFFul : state->GetFaceColor();
      second = AddAlphaValue2Color(static_cast<long>(face), analog ? state->GetFaceAlphaValue() : 255);
    } else {
      second = LongColor2Word(static_cast<long>(transparentFace ? 0xFFFFFFul : state->GetFaceColor()));
    }
    contrast = state->GetTextContrast();
  } else if (compiledStyle == 3 || state->GetTextStyle() == 1) {
    first = coldFire ? AddAlphaValue2Color(static_cast<long>(state->GetFringeColor()), state->GetTextFringeAlphaValue())
                     : LongColor2Word(static_cast<long>(state->GetFringeColor()));
  }
  PutColour(w, first, coldFire);
  PutColour(w, second, coldFire);
  w.U16(static_cast<unsigned long>(contrast));
}

// ---------------------------------------------------------------------------
// WriteText

void CPanelControlConversion::WriteText(CControlState* state, int active, qv::ByteWriter& w, int noText) {
  CPanelPageConversion* page = GetPanelPage();
  CPanelProjectConversion* project = GetPanelProject();
  if (!state || !page || !project) return;
  // The padding further down is measured from here, so that fringe entries written ahead of the
  // text are included.
  const size_t start = w.Offset();
  const bool coldFire = project->IsColdfirePanel() != 0;
  const int indirect = state->IsIndirectText();
  const int indirectJoin = state->GetIndirectTextJoin();
  const char* text = state->GetText();

  // Single or double bytes.
  int convertedLength = 0;
  char* converted = nullptr;
  bool singleByte = true;
  // A fixed text is double-byte only if it really contains such characters. An indirect text is
  // not known here, so the project's language decides.
  if (!indirect) {
    converted = FormatMultByteString(text, &convertedLength);
    singleByte = converted == nullptr;
  } else {
    singleByte = project->GetLanguage() == 0;
  }

  int compiledStyle = GetTextStyleValue(state->GetTextStyle());
  // The entry kinds are 9 for fixed and 10 for indirect text, and 14 and 15 for the same two with
  // horizontal scrolling. Fringe entries use 7 and 8.
  int kind = 9;
  bool fringe = state->GetFringe() != 0;
  if (ScrollsHorizontally(state)) {
    kind = 14;
    fringe = false;
    // Compiled styles 2 and 3 cannot scroll, so they are reported and lowered to 1. The state
    // itself is not changed, and its text style still switches on anti-aliasing below.
    if (compiledStyle > 1) {
      project->SendCompileMessage(
          qv::kCompileWarning, 10,
          compiledStyle == 2
              ? "Horizontal scrolling text does not support Embossed text style. The compile change to Anti_Aliased."
              : "Horizontal scrolling text does not support Raised text style. The compile change to Anti_Aliased.");
      compiledStyle = 1;
    }
  }
  int antiAlias = 0;
  if (state->GetTextStyle() != 0) {
    antiAlias = 1;
    fringe = false;
  }

  // Must run before the text is stored, as it may set singleByte and so decide which bytes are
  // written. It also reads the converted text, which is freed only after both uses.
  const int fontRef =
      FontReference(state->GetFont(), singleByte, indirect, indirectJoin, antiAlias, true, converted, text, false);

  int textRef = 0;
  int fringeKind = 7;
  // Without text the entry is still written, with reference 0 and the kind of a fixed text;
  // nothing is added to the text list.
  if (noText) {
    textRef = 0;
  } else if (!indirect) {
    const char* bytes = singleByte ? text : converted;
    const DWORD length =
        singleByte ? static_cast<DWORD>(text ? std::strlen(text) : 0) : static_cast<DWORD>(convertedLength);
    textRef = AddTextBlock(&page->GetTextList(), bytes ? bytes : "", length, singleByte ? 1 : 0, project);
  } else {
    // An indirect text refers to its join instead of a position in the text list, and the entry
    // kind tells the two apart.
    textRef = indirectJoin;
    kind = kind == 14 ? 15 : 10;
    fringeKind = 8;
  }
  CProjectConversion::FreeString(converted);

  const unsigned long colour =
      TextColourValue(state->GetTextColor(), state->GetTextColorFlag(), state->GetTextAlphaValue(), coldFire);

  const unsigned char j = TextJustifyCode(state->GetTextJustify());
  const int margin = pnlGetCompilerType() == 15 ? 2 : 8;
  // Column 0 gives plus the margin, column 1 gives 0 and column 2 gives minus the margin, so the
  // text moves inwards from its edge; rows work the same way. With the margin of 8, top right is x
  // -8 and y 8.
  long x = (1 - (j & 0xF)) * margin;
  long y = (1 - (j >> 4)) * margin;
  const long f = state->GetFrame();
  // Pushes an offset past the frame without changing its direction. With a frame of 10, 8 becomes
  // 11 and -8 becomes -11; 0 stays 0, so centred text is not moved.
  auto clear = [](long v, long bound) {
    return v > 0 ? std::max(v, bound + 1) : v < 0 ? std::min(v, -(bound + 1)) : v;
  };
  x = clear(x, f);
  y = clear(y, f);
  // The text of an active state moves down and right with the pressed face, by 1 in look 1 and by
  // 2 in look 2.
  if (active && state->GetStyle() == 1) {
    x += 1;
    y += 1;
  } else if (active && state->GetStyle() == 2) {
    x += 2;
    y += 2;
  }
  // Keeps x beyond the state's additional offset as well: x 8 with an offset of 20 becomes 21, and
  // x -8 with an offset of -20 becomes -21. An x of 0 is left alone.
  const long a = state->GetAdditionTextXOffset();
  if (x > 0)
    x = std::max(x, a + 1);
  else if (x < 0)
    x = std::min(x, a - 1);

  const RECT& pos = GetPosition();
  const long width = pos.right - pos.left;
  const long height = pos.bottom - pos.top;
  // Without a scroll join the field is twice the control's height, with one it is the height
  // inside the frame: 200 or 90 for a height of 100 and a frame of 5. WriteScrollingFringe uses
  // the same rule, so that outline and text match.
  const long heightField = state->GetScrollTextJoin() == 0 ? 2 * height : height - 2 * f;

  const bool writeFringe = fringe && state->GetFringe() != 0 && state->GetTextStyle() == 0;
  // The eight outline entries come before the text entry, and bit 0x8000 in its flags is set on
  // the same condition.
  if (writeFringe)
    WriteScrollingFringe(textRef, fringeKind, fontRef, j, w, Clamp16(x), Clamp16(y), state->GetScrollTextJoin(),
                         static_cast<int>(f), static_cast<long>(state->GetFringeColor()), coldFire ? 1 : 0,
                         state->GetTextFringeAlphaValue());

  // The entry has 28 bytes besides its three colours, which take 2 or 4 bytes each: 34 or 40. A
  // changed field has to be counted here, or the padding goes wrong.
  const size_t entrySize = coldFire ? 40 : 34;
  // Rounds everything written since the start to a multiple of four. With 16-bit colours 34 bytes,
  // or 192 + 34 = 226 with a fringe, need two more; with 32-bit colours 40 and 264 need none.
  const size_t written = w.Offset() - start + entrySize;
  const size_t pad = written % 4 ? 2 : 0;
  const bool scroll = kind == 14 || kind == 15;

  w.U16(static_cast<unsigned long>(kind));
  w.U16(static_cast<unsigned long>(textRef));
  w.U8(static_cast<unsigned int>(compiledStyle));
  w.U8(j);
  w.U16(static_cast<unsigned long>(fontRef));
  PutColour(w, colour, coldFire);
  w.I16(x);
  w.I16(y);
  w.U16(static_cast<unsigned long>(f));
  w.U16(static_cast<unsigned long>(f));
  w.U16(static_cast<unsigned long>(width - 2 * f));
  w.U16(static_cast<unsigned long>(heightField));
  w.U16(static_cast<unsigned long>(state->GetScrollTextJoin()));
  w.U16(static_cast<unsigned long>(state->GetScrollTextOffset()));
  WriteStyleColours(state, compiledStyle, coldFire, false, w);
  unsigned long flags = 0;
  if (writeFringe) flags |= 0x8000;
  if (state->IsWordWrapped()) flags |= 0x4000;
  // This bit has the opposite sense of the others: it is set when scrolling is not limited.
  if (!state->IsScrollLimited()) flags |= 0x2000;
  w.U16(flags);
  w.Zeros(pad);
  // Scrolling kinds carry 20 more bytes after the padding. GetControlBufferSizeCount of the analog
  // gauge reserves the same 20.
  if (scroll) {
    w.U32(static_cast<unsigned long>(state->GetHScrollMode()));
    w.U32(static_cast<unsigned long>(state->GetScrollRate()));
    w.U32(static_cast<unsigned long>(state->GetScrollDelayTime()));
    w.U16(static_cast<unsigned long>(state->GetScrollDirectoryJoin()));
    w.U16(static_cast<unsigned long>(state->GetScrollRateJoin()));
    w.U16(static_cast<unsigned long>(state->GetScrollDelayTimeJoin()));
    w.U16(static_cast<unsigned long>(state->GetScrollTextJoin()));
  }
}

void CPanelControlConversion::WriteScrollingFringe(int textReference, int entryKind, int fontReference,
                                                   unsigned char justifyCode, qv::ByteWriter& w, short x, short y,
                                                   int scrollTextJoin, int frameWidth, long fringeColour, int coldFire,
                                                   int fringeAlpha) {
  const CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  if (!project) return;
  const RECT& pos = GetPosition();
  const long width = pos.right - pos.left;
  const long height = pos.bottom - pos.top;
  const long heightField = scrollTextJoin == 0 ? 2 * height : height - 2 * frameWidth;
  const unsigned long colour = coldFire ? AddAlphaValue2Color(fringeColour, fringeAlpha) : LongColor2Word(fringeColour);
  // An entry takes 24 bytes with 16-bit colours and 28 with 32-bit ones, so the outline is 192 or
  // 224 bytes. Each copy shares the text, font and frame of the main entry and differs from the
  // others only in its offset.
  for (int i = 0; i < 8; ++i) {
    w.U16(static_cast<unsigned long>(entryKind));
    w.U16(static_cast<unsigned long>(textReference));
    w.U8(0);
    w.U8(justifyCode);
    w.U16(static_cast<unsigned long>(fontReference));
    PutColour(w, colour, coldFire != 0);
    w.I16(x + kFringeDx[i]);
    w.I16(y + kFringeDy[i]);
    w.U16(static_cast<unsigned long>(frameWidth));
    w.U16(static_cast<unsigned long>(frameWidth));
    w.U16(static_cast<unsigned long>(width - 2 * frameWidth));
    w.U16(static_cast<unsigned long>(heightField));
    w.U16(static_cast<unsigned long>(scrollTextJoin));
    // The wider colour would leave the entry at 26 bytes; this word brings it to a multiple of
    // four.
    if (coldFire) w.U16(0);
  }
}

void CPanelControlConversion::WriteFringe(int textReference, int entryKind, int fontReference,
                                          unsigned char justifyCode, qv::ByteWriter& w, short x, short y) {
  const CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  if (!project) return;
  // A shorter outline entry of 16 bytes, with zeros where WriteScrollingFringe puts a colour and
  // no field size or scroll join.
  for (int i = 0; i < 8; ++i) {
    w.U16(static_cast<unsigned long>(entryKind));
    w.U16(static_cast<unsigned long>(textReference));
    w.U8(0);
    w.U8(justifyCode);
    w.U16(static_cast<unsigned long>(fontReference));
    w.U16(0);
    w.I16(x + kFringeDx[i]);
    w.I16(y + kFringeDy[i]);
    w.U16(0);
  }
}

// ---------------------------------------------------------------------------
// Analog text entries

void CPanelControlConversion::WriteTextAnalogEntry(unsigned short formatPosition, unsigned short colourPosition,
                                                   CControlState* state, int x, int y, qv::ByteWriter& w) {
  // Writes one entry that shows the value of the control's join. The number format and the colour
  // are not part of it but are referred to by their positions, so the caller has to add those
  // blocks first.
  const CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  if (!project || !state) return;
  const bool coldFire = IsColdFire(*this);
  const int compiledStyle = GetTextStyleValue(state->GetTextStyle());
  const bool styled = state->GetTextStyle() != 0;
  bool singleByte = true;
  const int fontRef = FontReference(state->GetFont(), singleByte, 0, 0, styled ? 1 : 0, false, nullptr, nullptr, true);
  const unsigned char j = TextJustifyCode(state->GetTextJustify());
  // Kind 4 is the plain entry of 16 bytes. Kind 11 has the style colours, contrast and a flag word
  // after it, 24 bytes in all or 28 on ColdFire panels; NumberEstimate's callers count on these
  // lengths.
  w.U16(styled ? 11 : 4);
  w.U16(formatPosition);
  w.U8(static_cast<unsigned int>(compiledStyle));
  w.U8(j);
  w.U16(static_cast<unsigned long>(fontRef));
  w.U16(colourPosition);
  w.U16(static_cast<unsigned long>(GetJoin()));
  // The margin is always 8 here and the frame is not taken into account. The x and y given are
  // added to it: left-aligned text with a fringe offset of -1 starts at 7.
  w.U16(static_cast<unsigned long>((1 - (j & 0xF)) * 8 + x));
  w.U16(static_cast<unsigned long>((1 - (j >> 4)) * 8 + y));
  if (styled) {
    WriteStyleColours(state, compiledStyle, coldFire, true, w);
    w.U16(state->GetFringe() != 0 ? 0x80 : 0);
  }
}

void CPanelControlConversion::WriteTextAnalogFringe(unsigned short formatPosition, unsigned short colourPosition,
                                                    CControlState* state, qv::ByteWriter& w) {
  // Each outline copy is a complete entry with the same format; the colour position given should
  // be that of the fringe colour, as the number displays pass it.
  for (int i = 0; i < 8; ++i)
    WriteTextAnalogEntry(formatPosition, colourPosition, state, kFringeDx[i], kFringeDy[i], w);
}
