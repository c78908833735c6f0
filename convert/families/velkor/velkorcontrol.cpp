// The common control record of the runtime family: head and generic part,
// state head, appearance block, text block, graphic block and navigation
// block.

#include <cstring>
#include <string>

#include "bytes.h"
#include "fontfaces.h"
#include "qvcore/paths.h"
#include "qvcore/nocase.h"
#include "qvconvert/velkorcontrols.h"
#include "qvconvert/velkorpage.h"
#include "qvconvert/velkorproject.h"
#include "qvcore/codec.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/logfont.h"

using qv::velkor::ByteWriter;
using qv::velkor::RecordLimitError;

namespace qv::velkor {

// Null and empty targets answer false here, so the panel library is asked about named targets
// only; the three tests below follow the same pattern.
bool IsReducedModelTarget(const char* target) { return target && *target && pnlIsReducedModel(target); }
bool HasOddColoursTarget(const char* target) { return target && *target && pnlHasOddColours(target); }
bool WarnsOfIntlTextFirmwareTarget(const char* target) {
  return target && *target && pnlWarnsOfIntlTextFirmware(target);
}
bool IsPcRuntimeTarget(const char* target) { return target && *target && pnlIsPcRuntime(target); }

// Four characters count on both sides, so an extension given as ".jpeg" is compared as ".jpe". A
// null name, or one without an extension, is false.
bool HasExtension4(const char* name, const char* extension) {
  if (!name) return false;
  const std::string_view dot = qv::ExtensionPart(name);
  return !dot.empty() && qv::EqualNoCase(dot.substr(0, 4), std::string_view(extension).substr(0, 4));
}

// Raises each even byte of the low three by one: 0x102030 becomes 0x112131. An even byte is at
// most 0xFE, so the addition cannot carry into its neighbour. Bits above the low 24 are dropped.
unsigned long OddColour(unsigned long c) {
  unsigned long out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    unsigned long b = (c >> shift) & 0xFF;
    if ((b & 1) == 0) b += 1;
    out |= b << shift;
  }
  return out;
}

// Splits at semicolons, skips empty pieces and ignores what follows the second number. "100;5000"
// gives minimum 100 and maximum 5000. Both outputs stay untouched when the result is false.
bool ParseAnalogRange(const char* text, unsigned& maximum, unsigned& minimum) {
  if (!text) return false;
  std::string tokens[2];
  int n = 0;
  std::string current;
  for (const char* p = text;; ++p) {
    if (*p == ';' || *p == 0) {
      if (!current.empty() && n < 2) tokens[n++] = current;
      current.clear();
      if (!*p) break;
    } else {
      current += *p;
    }
  }
  if (n == 0) return false;
  bool isSigned = true;
  long minValue = 0;
  // The incoming maximum is an input too: for a text with one number, such as "100", it remains
  // the upper end.
  long maxValue = static_cast<long>(maximum);
  if (tokens[0][0] == '-') {
    minValue = std::atol(tokens[0].c_str() + 1);
  } else {
    isSigned = false;
    minValue = std::atol(tokens[0].c_str());
  }
  if (n > 1) maxValue = std::atol(tokens[1][0] == '-' ? tokens[1].c_str() + 1 : tokens[1].c_str());
  if (isSigned) {
    maxValue = minValue + maxValue;
    minValue = maxValue / 2;
  }
  // Keeps the low 16 bits, so a value past the field wraps: 70000 comes out as 4464.
  maximum = static_cast<unsigned>(maxValue) & 0xFFFF;
  minimum = static_cast<unsigned>(minValue) & 0xFFFF;
  return true;
}

// Flags 4 and 8 are rewritten for the record: a face keeps its colour and gets flag 2, while a
// frame or text gets the colour 0x10000 and style 0.
StateColours WrittenStateColours(unsigned long face, unsigned faceFlag, unsigned long frame, unsigned frameFlag,
                                 int frameStyle, unsigned long text, unsigned textFlag, int textStyle) {
  StateColours c{face, faceFlag, frame, frameStyle, text, textStyle};
  if (faceFlag == 4 || faceFlag == 8) c.faceFlag = 2;
  if (frameFlag == 4 || frameFlag == 8) {
    c.frame = 0x10000;
    c.frameStyle = 0;
  }
  if (textFlag == 4 || textFlag == 8) {
    c.text = 0x10000;
    c.textStyle = 0;
  }
  // Tests the style passed in, not c.textStyle, which may just have been cleared. Face flag 4 with
  // text flag 4 and text style 2 therefore still gives a white face.
  if (c.faceFlag == 2 && (textStyle == 2 || textStyle == 3)) c.face = 0xFFFFFF;
  return c;
}

// The pair set first stands unless the ODN compiler has a text for this join and that text parses,
// so the caller gets both values on every path.
void ReservedAnalogRange(int join, unsigned& maximum, unsigned& minimum) {
  maximum = 0xFFFF;
  minimum = 0x8000;
  if (join <= 17000 || pnlGetCompilerType() != pnl::kCompilerOdn) return;
  char text[50] = {0};
  if (!pnlGetResAnalogValue(join, text, sizeof text)) return;
  unsigned mx = maximum, mn = minimum;
  if (ParseAnalogRange(text, mx, mn)) {
    maximum = mx;
    minimum = mn;
  }
}

}  // namespace qv::velkor

namespace {

// A missing project gives a null target, which the target tests above answer with false.
const char* TargetOf(CProjectConversion* project) { return project ? project->GetTarget() : nullptr; }

std::string FaceOf(const LOGFONTA& f) { return std::string(qv::FaceNameOf(f)); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

CVelkorControlConversion::CVelkorControlConversion(CPanelPageConversion* page, int inactiveStateCount,
                                                   int activeStateCount)
    : CPanelControlConversion(page, inactiveStateCount, activeStateCount) {
  CVelkorControlConversion::Initialize();
}

CVelkorControlConversion::CVelkorControlConversion(const CVelkorControlConversion& other)
    : CPanelControlConversion(other) {
  CVelkorControlConversion::Initialize();
  CVelkorControlConversion::CopyControl(other);
}

CVelkorControlConversion& CVelkorControlConversion::operator=(const CVelkorControlConversion& other) {
  if (this == &other) return *this;
  CControlConversion::CopyControl(other);
  CopyControl(other);
  return *this;
}

CVelkorControlConversion::CVelkorControlConversion() = default;
CVelkorControlConversion::~CVelkorControlConversion() = default;

// Covers the same four properties as CopyControl. A new property of this class belongs in both, or
// copies of a control lose it.
void CVelkorControlConversion::Initialize() {
  SetFeedbackType(0);
  SetDuration(0);
  SetJoinInhibit(0);
  SetInterlockName(nullptr);
}

void CVelkorControlConversion::CopyControl(const CVelkorControlConversion& other) {
  SetFeedbackType(other.GetFeedbackType());
  SetDuration(other.GetDuration());
  SetJoinInhibit(other.GetJoinInhibit());
  SetInterlockName(other.GetInterlockName());
}

// Null when the control has no page; the methods here that use the result test for that and fall
// back to their defaults.
CRuntimeProjectConversion* CVelkorControlConversion::GetRuntimeProject() const {
  return m_page ? m_runtimeProject(m_page->GetProject()) : nullptr;
}

// Falls back from the object name to the control type and then to an empty text, so a message can
// be built for an unnamed control.
std::string CVelkorControlConversion::NameForMessages() const {
  if (const char* n = GetObjectName(); n && *n) return n;
  const char* t = GetControlType();
  return t ? t : "";
}

bool CVelkorControlConversion::IsNavigationOn() const {
  const CRuntimeProjectConversion* p = GetRuntimeProject();
  return p ? p->GetNavigationMode() == 2 : pnlGetNavigation("") == 2;
}

// The comparison is case-sensitive: "None" counts as no name, "none" is an ordinary one.
bool CVelkorControlConversion::IsNoneName(const char* name) {
  return !name || !*name || std::strcmp(name, "None") == 0;
}

// ---------------------------------------------------------------------------
// The record

void CVelkorControlConversion::AppendRecord(ByteWriter& w) {
  // The record length counts from the class id.
  w.Put32(4, static_cast<std::uint32_t>(w.Size()));
  // The page's display list receives the block; without a page nobody else would take it, so it is
  // deleted here. The writer is empty from this point on.
  CDataBlock* block = w.TakeBlock();
  if (auto* page = GetPanelPage())
    page->AppendToDisplayList(block);
  else
    delete block;
}

// The body fills a buffer of its own, which reaches the display list only when complete. A text or
// count over its limit thus drops the whole record and leaves no half-written one; the project
// gets the message. The result is 1 in both cases, so callers cannot tell a refusal from it.
int CVelkorControlConversion::WriteRecord(const std::function<void(ByteWriter&)>& body) {
  try {
    ByteWriter w(256);
    body(w);
    AppendRecord(w);
  } catch (const RecordLimitError& e) {
    if (CRuntimeProjectConversion* project = GetRuntimeProject()) {
      const char* page = m_page ? m_page->GetName() : nullptr;
      const std::string text = std::string(e.what()) + "; the object has not been compiled.";
      project->ReportRecordError(page ? page : "", NameForMessages().c_str(), text.c_str());
    }
  }
  return 1;
}

int CVelkorControlConversion::PrepareControl(int check) {
  // With the check requested, a control at an invalid position is left out of the display list
  // without a message, and the result is the same 1.
  if (check && !IsValidPosition(GetPosition(), 0, GetStyle())) return 1;
  return WriteRecord([&](ByteWriter& w) {
    PrepareGeneric(w);
    w.Count(m_inactiveStateCount, "inactive states");
    for (int i = 0; i < m_inactiveStateCount; ++i) WriteControlState(GetInactiveState(i), w);
    // Without active states even their count is omitted, so the record ends after the inactive
    // states instead of carrying a zero.
    if (m_activeStateCount > 0) {
      w.Count(m_activeStateCount, "active states");
      for (int i = 0; i < m_activeStateCount; ++i) WriteControlState(GetActiveState(i), w);
    }
  });
}

void CVelkorControlConversion::PrepareGeneric(ByteWriter& w) {
  CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  const bool tips = project && project->IsShowToolTips();
  const char* description = tips ? GetDescription() : nullptr;
  const std::size_t d = description ? std::strlen(description) : 0;
  const char* script = GetScriptName();
  const std::size_t s = script ? std::strlen(script) : 0;
  // The class id must come first and the reserved length second: AppendRecord patches the total
  // size at byte offset 4.
  w.U32(static_cast<std::uint32_t>(GetClassID()));
  w.Reserve32();
  // 41 is the fixed size of the generic part including this length field: 4 for the length, 16 for
  // the rectangle, 4 for the join, 2 for shape and style, 2 for the description count, 1 for the
  // feedback type, 8 for the state joins, 2 for alias and radius, 2 for the script count. A
  // four-character description and no script give 45. A field added below must be added here.
  w.U32(static_cast<std::uint32_t>(41 + d + s));
  const RECT& r = GetPosition();
  w.S32(r.left);
  w.S32(r.top);
  w.S32(r.right);
  w.S32(r.bottom);
  w.S32(GetJoin());
  w.U8(static_cast<unsigned>(GetShape()));
  w.U8(static_cast<unsigned>(GetStyle()));
  w.Text(description, d, "The description");
  w.U8(static_cast<unsigned>(GetSimFeedbackType()));
  w.S32(GetInactiveStateJoin());
  w.S32(GetActiveStateJoin());
  w.U8(static_cast<unsigned>(IsAliased()));
  w.U8(static_cast<unsigned>(GetRadiusValue()));
  w.Text(script, s, "The script name");
}

void CVelkorControlConversion::PrepareStateHead(CControlState* state, ByteWriter& w) {
  // The head has a fixed length that counts itself: 4 bytes here, 2 for the mode, 1 for
  // translucency and 1 for signed feedback.
  w.U32(8);
  w.U16(static_cast<unsigned>(state->GetMode()));
  w.U8(static_cast<unsigned>(state->GetTranslucent()));
  int signedFeedback = state->IsSignedFeedback();
  if (GetJoin() >= 17000 && pnlGetCompilerType() == pnl::kCompilerOdn && pnlGetResAnalogFlag(GetJoin()) == 2)
    signedFeedback = 1;
  w.U8(static_cast<unsigned>(signedFeedback));
}

void CVelkorControlConversion::PrepareAppear(CControlState* state, ByteWriter& w) {
  CProjectConversion* project = m_page ? m_page->GetProject() : nullptr;
  bool oddColours = qv::velkor::HasOddColoursTarget(TargetOf(project));
  // Class 23 is exempt from odd colours except in states of type 4, so the state type has to be
  // set before this method runs.
  if (GetClassID() == 23 && state->GetStateType() != 4) oddColours = false;
  const unsigned frameFlag = state->GetFrameColorFlag();
  unsigned long face = state->GetFaceColor();
  unsigned long frame = state->GetFrameColor();
  // Must come before WrittenStateColours: its replacement 0x10000 has two zero bytes, and rounding
  // it afterwards would turn it into 0x010101.
  if (oddColours) {
    face = qv::velkor::OddColour(face);
    frame = qv::velkor::OddColour(frame);
  }
  const qv::velkor::StateColours c =
      qv::velkor::WrittenStateColours(face, state->GetFaceColorFlag(), frame, frameFlag, state->GetFrameStyle(),
                                      state->GetTextColor(), state->GetTextColorFlag(), state->GetTextStyle());
  // The block length, itself included: three 4-byte colour and length fields, a 2-byte face flag,
  // four 4-byte numbers and five single bytes other than the frame flag's are not all equal in
  // width, so recount when a field changes.
  w.U32(31);
  w.U32(static_cast<std::uint32_t>(c.face));
  w.U16(c.faceFlag);
  w.U32(static_cast<std::uint32_t>(c.frame));
  w.U8(static_cast<unsigned>(state->GetStyle()));
  w.U8(static_cast<unsigned>(state->GetFrame()));
  // The frame flag goes out as the state holds it, even where flag 4 or 8 had its colour and style
  // replaced above.
  w.U8(frameFlag & 0xFF);
  w.S32(state->IsIndirectText() ? state->GetIndirectTextJoin() : 0);
  w.S32(state->GetStyleDepth());
  w.S32(state->GetStyleContrast());
  w.U8(static_cast<unsigned>(state->GetFrameContrast()));
  w.U8(static_cast<unsigned>(c.frameStyle));
}

// Maps a Windows code page to the matching LOGFONT character set, for example 932 (Japanese) to
// 128. Other code pages give 0, the ANSI set.
int CVelkorControlConversion::GetCharacterSet(int codePage) {
  switch (codePage) {
    case 932: return 128;
    case 936: return 134;
    case 949: return 129;
    case 950: return 136;
    case 1361: return 130;
    default: return 0;
  }
}

namespace {

// The text re-encoded at two bytes per character (little-endian), when the
// project has a language and the text holds double-byte characters.
bool ReencodeDoubleByteText(const char* text, unsigned language, std::string& out) {
  if (!text || !language || !qv::IsSupportedCodePage(static_cast<int>(language))) return false;
  bool doubleByte = false;
  // Each byte is tested on its own, trail bytes included. That is enough here, since the loop only
  // has to learn whether a lead byte occurs at all.
  for (const char* p = text; *p; ++p)
    if (qv::IsLeadByte(static_cast<unsigned char>(*p), static_cast<int>(language))) doubleByte = true;
  if (!doubleByte) return false;
  const std::u16string wide = qv::AnsiToUtf16(text, static_cast<int>(language));
  out.clear();
  for (char16_t c : wide) qv::AppendLE16(out, c);
  return true;
}

// The name of the compiled bitmap font of a text: the face, height, weight
// and slant; ".qvfon" for a byte font, the bare stem for a two-byte one.
std::string BitmapFontName(const LOGFONTA& f, bool twoByte) {
  // Blanks and slashes become underscores because the result serves as a file name stem. The size
  // loses its sign: Arial with height -16, weight 700 and italic gives "Arial_16_700I.qvfon".
  // Width, underline and strikeout do not enter the name, so fonts differing only in these share
  // it.
  std::string face = FaceOf(f);
  for (char& c : face)
    if (c == ' ' || c == '/' || c == '\\') c = '_';
  std::string name = face + "_" + std::to_string(f.lfHeight < 0 ? -f.lfHeight : f.lfHeight) + "_" +
                     std::to_string(f.lfWeight) + (f.lfItalic ? "I" : "");
  return twoByte ? name : name + ".qvfon";
}

}  // namespace

void CVelkorControlConversion::PrepareText(CControlState* state, ByteWriter& w, int force) {
  CRuntimeProjectConversion* project = GetRuntimeProject();
  const char* text = state->GetText();
  const bool hasText = text && *text;
  const bool indirect = state->IsIndirectText() != 0;
  const bool scroll = state->GetScrollTextJoin() != 0;
  unsigned long textColour = state->GetTextColor();
  if (qv::velkor::HasOddColoursTarget(TargetOf(project))) textColour = qv::velkor::OddColour(textColour);
  // Only the text colour and style of the result are used, so the face and frame arguments are
  // zeros. The odd rounding is done before, for the same reason as in PrepareAppear.
  const qv::velkor::StateColours written =
      qv::velkor::WrittenStateColours(0, 0, 0, 0, 0, textColour, state->GetTextColorFlag(), state->GetTextStyle());

  unsigned textType = 0;
  switch (GetClassID()) {
    case 12:
    case 13:
    case 14:
    case 16:
    case 27: textType = 2; break;
    case 28:
    case 29: textType = 1; break;
    case 2:
    case 5:
    case 11:
    case 17:
    case 18:
    // For these classes the type follows from where the text comes from and whether it scrolls:
    // fixed 0, indirect 1, fixed and scrolling 3, indirect and scrolling 4.
    case 20: textType = indirect ? (scroll ? 4 : 1) : (scroll ? 3 : 0); break;
    default: break;
  }

  const std::size_t start = w.Reserve32();
  // Both exits of the method end with these fields. It has to be the last call, because it also
  // patches the block length from the reserved position to the end.
  auto tail = [&](const std::string& bitmapFont) {
    w.U8(static_cast<unsigned>(written.textStyle));
    w.U32(static_cast<std::uint32_t>(state->GetFringeColor()));
    w.U8(static_cast<unsigned>(state->GetTextContrast()));
    w.U16(scroll ? static_cast<unsigned>(state->GetScrollTextOffset()) : 0u);
    w.U8(static_cast<unsigned>(state->IsScrollLimited()));
    w.U8(static_cast<unsigned>(state->IsWordWrapped()));
    w.Text(bitmapFont.data(), bitmapFont.size(), "The bitmap font name");
    w.CloseLength(start);
  };

  // A state without text still writes every field, in the order and widths of the full form
  // further down, so the two must change together. A nonzero force selects the full form, which
  // keeps the font data even though the text is empty.
  if (!hasText && !indirect && !force) {
    w.U8(0);
    w.U16(0);
    for (int i = 0; i < 3; ++i) w.U32(0);
    w.U8(0);
    w.U32(0);
    w.U32(0);
    w.U8(0);
    for (int i = 0; i < 3; ++i) w.U32(0);
    for (int i = 0; i < 4; ++i) w.U8(0);
    w.U16(0);
    tail(std::string());
    return;
  }

  LOGFONTA font = state->GetFont();
  std::string face = FaceOf(font);
  int charSet = font.lfCharSet;
  const int textStyle = state->GetTextStyle();
  bool bitmapAllowed = textStyle == 0 || textStyle == 1;
  const bool odn = project && project->IsODN();
  const unsigned language = project ? project->GetLanguage() : 0;

  // 1-2: plain text, or text re-encoded at two bytes per character.
  bool plain = true;
  std::string reencoded;
  bool isReencoded = false;
  if ((odn && hasText) || indirect) {
    // An indirect text is known by its join alone, so there are no bytes to re-encode; the
    // project's language decides for it instead.
    if (!indirect) isReencoded = ReencodeDoubleByteText(text, language, reencoded);
    if (isReencoded || (indirect && language)) {
      if ((project && project->IsNativeLangFont()) || isReencoded) plain = false;
      if (project && qv::velkor::WarnsOfIntlTextFirmwareTarget(project->GetTarget())) {
        const std::string warning = std::string(
                                        "To correctly display international characters, touch panel "
                                        "firmware version ") +
                                    "1.09.02.00" + " or later is required; otherwise it may crash at run time.";
        project->SendCompileMessage(qv::kCompileWarning, 15, warning.c_str());
      }
    }
  }
  // 3-5: may a compiled bitmap font be used, and is the face on the panel.
  if (pnlIsNeedCreateQVFON(face.c_str(), textStyle) == 2) bitmapAllowed = false;
  // Building is the default; only where a language pack exists does the project's own setting
  // decide, and no project then means no forced build.
  int forceBuild = 1;
  if (pnlHasLanguagePack("")) forceBuild = project ? project->IsForceBuildFonts() : 0;
  int inSystem = -1;  // not asked
  bool mustBuild = false;
  const bool oldFontTable = pnlHasOldFontTable("") != 0;
  // The panel is asked about the face when a plain text may use a bitmap font, or when a two-byte
  // text meets a newer font table. With an old table a two-byte text counts as not on the panel.
  // For a plain text that may not use one, the value stays -1.
  if ((bitmapAllowed && plain) || (!plain && !oldFontTable)) {
    inSystem = pnlIsFontInSystem(face.c_str(), charSet, "");
    mustBuild = (inSystem == 1 || inSystem == 3) && forceBuild == 1;
  } else if (!plain && oldFontTable) {
    inSystem = 0;
  }

  bool replaced = false;
  bool useBitmapFont = false;
  std::string bitmapFontName;
  if (odn && (!bitmapAllowed || inSystem == 0 || mustBuild)) {
    // 6: the ODN devices draw with compiled bitmap fonts.
    if (!qv::velkor::IsFaceInstalled(face)) {
      if (project) project->AddMissingFont(face.c_str());
      // The default face stands in for the missing one. With replaced set, the record carries
      // zeros for italic, underline, strikeout and character set, while height, width and weight
      // are kept.
      face = qv::kDefaultFaceName;
      replaced = true;
      // Where a compiled font is still needed, the default face is put into the LOGFONT as well,
      // since BitmapFontName reads the face from there. Clearing replaced keeps the style bytes in
      // the record, matching the font that is named.
      if (isReencoded || (!plain && indirect) || inSystem == 0) {
        useBitmapFont = true;
        qv::SetFaceName(font, qv::kDefaultFaceName);
        replaced = false;
      }
    } else {
      useBitmapFont = true;
    }
    if (useBitmapFont) bitmapFontName = BitmapFontName(font, isReencoded || (!plain && indirect));
  } else if (project && project->IsFontExport(face.c_str()) && qv::velkor::IsPcRuntimeTarget(project->GetTarget())) {
    // 7: the runtime installs the font delivered with the project.
    WriteFontData(face.c_str());
  }
  // 8: the panel's firmware for the font, and its compile font.
  if (bitmapAllowed && (inSystem != 0 || forceBuild == 0 || inSystem == -1)) {
    char version[PNL_FONTVER_SIZE] = {0};
    const int flag = (inSystem == 1 || inSystem == 3) ? 1 : forceBuild;
    if (pnlGetFontFirmwareVersion(face.c_str(), charSet, version, flag) == 1 && project)
      project->SetFontFirmwareVersion(version);
    // Only a two-byte text without a compiled bitmap font switches to the panel's compile font;
    // the character set then follows the project language instead of the original font.
    if ((isReencoded || (!plain && indirect)) && !useBitmapFont) {
      char compileFont[200] = {0};
      if (pnlGetCompileFontName(compileFont, sizeof compileFont, face.c_str(), "") && *compileFont) {
        face = compileFont;
        charSet = GetCharacterSet(static_cast<int>(language));
      }
    }
  }

  // 9: the text bytes.
  const char* textBytes = nullptr;
  // The length travels with the pointer because re-encoded text contains zero bytes: "A" becomes
  // 0x41 0x00, and strlen would stop after the first byte.
  std::size_t textLength = 0;
  if (!indirect && hasText) {
    if (isReencoded) {
      textBytes = reencoded.data();
      textLength = reencoded.size();
    } else {
      textBytes = text;
      textLength = std::strlen(text);
    }
  }

  w.U8(textType);
  w.Text(textBytes, textLength, "The text");
  w.S32(indirect ? state->GetIndirectTextJoin() : 0);
  w.S32(state->GetScrollTextJoin());
  w.U32(static_cast<std::uint32_t>(written.text));
  w.U8(static_cast<unsigned>(state->GetTextJustify()));
  w.U32(0);
  w.U32(0);
  // The fringe is written for text style 0 only. This looks at the state's own style, whereas the
  // tail writes the style after WrittenStateColours.
  w.U8(textStyle != 0 ? 0u : static_cast<unsigned>(state->GetFringe()));
  w.S32(font.lfHeight);
  w.S32(font.lfWidth);
  w.S32(font.lfWeight);
  w.U8(replaced ? 0u : font.lfItalic);
  w.U8(replaced ? 0u : font.lfUnderline);
  w.U8(replaced ? 0u : font.lfStrikeOut);
  w.U8(replaced ? 0u : static_cast<unsigned>(charSet));
  w.Text(face.data(), face.size(), "The font name");
  tail(bitmapFontName);
}

int CVelkorControlConversion::PrepareGraphic(ByteWriter& w, int present, const char* name, unsigned long foreground,
                                             int transparent, unsigned long transparentColor, unsigned long background,
                                             unsigned long ditherStyle, RECT rect, int dither, CPanelPageConversion*,
                                             int, int dgSerialJoin, int dgAnalogJoin, const char* dgPath,
                                             int refreshRate, int maintainRatio, int) {
  const std::size_t start = w.Reserve32();
  const bool image = present && name && *name;
  w.Text(image ? name : nullptr, "The image name");
  // Without an image the ten fields from transparency to dither style are left out altogether, not
  // zeroed; the empty image name tells the two layouts apart.
  if (image) {
    // A PNG is written as not transparent, whatever the caller passed.
    w.U8(qv::velkor::HasExtension4(name, ".png") ? 0u : static_cast<unsigned>(transparent));
    w.U32(static_cast<std::uint32_t>(transparentColor));
    w.U32(static_cast<std::uint32_t>(foreground));
    w.U32(static_cast<std::uint32_t>(background));
    w.S32(rect.left);
    w.S32(rect.top);
    w.S32(rect.right);
    w.S32(rect.bottom);
    w.U8(static_cast<unsigned>(dither));
    w.U32(static_cast<std::uint32_t>(ditherStyle));
  }
  w.S32(dgSerialJoin);
  w.S32(dgAnalogJoin);
  // The path is written only for a present image without a serial join; otherwise the field is an
  // empty text.
  w.Text(image && dgSerialJoin == 0 ? dgPath : nullptr, "The dynamic graphic path");
  w.S32(refreshRate);
  w.U8(static_cast<unsigned>(maintainRatio));
  w.CloseLength(start);
  return static_cast<int>(w.Size() - start);
}

// ---------------------------------------------------------------------------
// Navigation

void CVelkorControlConversion::ExportNavgation(int navType, int listCount, const int* forward, const int* forwardSubref,
                                               const int* exits, const char* pageFlip, int digitalJoin, ByteWriter& w) {
  // Both forms share one layout: a target count, the targets, a page name and the digital join. A
  // target list is followed by an empty name, and a page name is preceded by the count 0.
  if (navType == 0) {
    // Both target arrays are required and must hold listCount entries; if either is null the list
    // is written as empty. The exits are optional and become 0.
    const int n = (forward && forwardSubref) ? listCount : 0;
    w.Count(n, "navigation targets");
    for (int i = 0; i < n; ++i) {
      w.U16(static_cast<unsigned>(forward[i]));
      w.U16(static_cast<unsigned>(forwardSubref[i]));
      w.U16(exits ? static_cast<unsigned>(exits[i]) : 0u);
    }
    w.U16(0);
  } else {
    w.U16(0);
    w.Text(IsNoneName(pageFlip) ? nullptr : pageFlip, "The navigation page name");
  }
  w.U16(static_cast<unsigned>(digitalJoin));
}

void CVelkorControlConversion::PrepareNavigation(ByteWriter& w, int highlightedCount, int selectedCount) {
  const std::size_t start = w.Reserve32();
  w.Count(highlightedCount, "highlighted states");
  for (int i = 0; i < highlightedCount; ++i) {
    CPanelControlState* s = GetHighlightedState(i);
    // The type is set before writing because PrepareAppear reads it when it decides on odd
    // colours. It stays set on the state afterwards.
    s->SetStateType(1);
    WriteControlState(s, w);
  }
  w.Count(selectedCount, "selected states");
  for (int i = 0; i < selectedCount; ++i) {
    CPanelControlState* s = GetSelectedState(i);
    s->SetStateType(2);
    WriteControlState(s, w);
  }
  w.U16(static_cast<unsigned>(GetFocusJoin()));
  // The four directions carry no tag of their own, so their order is part of the format: top,
  // bottom, left, right.
  ExportNavgation(GetNavTypeTop(), GetForwardListCountT(), GetForwardT(), GetForwardSubrefT(), GetExitT(),
                  GetPageflipT(), GetDigitalJoinUp(), w);
  ExportNavgation(GetNavTypeBottom(), GetForwardListCountB(), GetForwardB(), GetForwardSubrefB(), GetExitB(),
                  GetPageflipB(), GetDigitalJoinBottom(), w);
  ExportNavgation(GetNavTypeLeft(), GetForwardListCountL(), GetForwardL(), GetForwardSubrefL(), GetExitL(),
                  GetPageflipL(), GetDigitalJoinLeft(), w);
  ExportNavgation(GetNavTypeRight(), GetForwardListCountR(), GetForwardR(), GetForwardSubrefR(), GetExitR(),
                  GetPageflipR(), GetDigitalJoinRight(), w);
  w.CloseLength(start);
}

// ---------------------------------------------------------------------------
// State bounds

int CVelkorControlConversion::TextSizeForBound(CControlState* state) const {
  const char* text = state->GetText();
  if (!text) return 0;
  int n = static_cast<int>(std::strlen(text));
  CRuntimeProjectConversion* project = GetRuntimeProject();
  std::string ignored;
  // An upper limit: one byte yields at most one two-byte unit. Three double-byte characters count
  // as 6 bytes, give 12 here and need 6 once re-encoded.
  if (project && project->GetLanguage() && ReencodeDoubleByteText(text, project->GetLanguage(), ignored)) n *= 2;
  return n;
}

// Estimates the room for the names PrepareText may write. A five-letter face gives 205, or 259 for
// an ODN project, where 5 + 17 + 32 is added for the compiled font's name. The 200 equals the size
// of the compile font buffer there.
int CVelkorControlConversion::FontSizeForBound(CControlState* state) const {
  const int face = static_cast<int>(FaceOf(state->GetFont()).size());
  CRuntimeProjectConversion* project = GetRuntimeProject();
  // The compiled font name (ODN) and a compile font that replaces the face.
  return face + ((project && project->IsODN()) ? face + 17 + 32 : 0) + 200;
}
