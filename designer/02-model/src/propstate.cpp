/*
 * Holds the look of one state of a drawn object and keeps such states in a list ordered by mode. A
 * new state takes its colours, frame and text style from a panel; reading an archive then
 * overwrites the fields the record holds. There is a plain record format and a tagged one, and
 * both pass old contrast values through the same conversion. Text settings live in the embedded
 * text display, to which many accessors forward. The list owns its states, looks them up by mode
 * and has one shared cursor for walking through them.
 */
#include "qvmodel/propstate.h"

#include <cstdlib>
#include <cstring>

#include "qvarchive/tagged.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

IMPLEMENT_SERIAL(CDrawObjPropState, CObject, VERSIONABLE_SCHEMA | 102)

namespace {

using qv::model::Admits;
namespace since = qv::model::since;
using qv::model::TaggedLevelReader;

// m_nStyleDepth is an index from 0 to 5 into one of these two tables, not a pixel count: index 3
// means 15 pixels for an inactive state and 8 for an active one. ConvertLegacyContrast searches
// them for the first larger entry, so they must stay in ascending order.
constexpr int kInactiveDepths[6] = {0, 5, 9, 15, 25, 30};
constexpr int kActiveDepths[6] = {0, 3, 5, 8, 13, 15};
// The contrasts that ConvertLegacyContrast can produce, also in ascending order for its search.
constexpr int kContrastSteps[4] = {25, 50, 75, 100};

const int* DepthTable(int active) { return active ? kActiveDepths : kInactiveDepths; }

// The panel library's object kind for an object type id.
int PanelObjectKind(int typeId) {
  switch (typeId) {
    // These four ids have other numbers in the panel library, so an object of type 1 is asked
    // about as kind 20.
    case 1: return 20;
    case 6: return 18;
    case 7: return 17;
    case 8: return 19;
    default: return typeId;
  }
}

// The high 16 bits of a scroll word hold a join on panels that scroll
// horizontally with packed words.
bool PackedScrollWords(const qvpanelcaps::PanelRef& panel) { return panel.IsSupportHoriScrolling() == 2; }
void SetJoinHalf(const qvpanelcaps::PanelRef& panel, int& word, int join) {
  // On packed panels only the high half changes: join 7 put into 0x00050003 gives 0x00070003, and
  // the low half survives. The shift keeps just the low 16 bits of the join. On other panels the
  // join is the whole word and nothing of the old value remains.
  if (PackedScrollWords(panel))
    word = static_cast<int>((static_cast<DWORD>(join) << 16) | (static_cast<DWORD>(word) & 0xFFFFu));
  else
    word = join;
}
int GetJoinHalf(const qvpanelcaps::PanelRef& panel, int word) {
  // The cast to DWORD makes the shift fill with zeros, so a word with its top bit set still gives
  // a join from 0 to 65535.
  if (PackedScrollWords(panel)) return static_cast<int>(static_cast<DWORD>(word) >> 16);
  return word;
}

}  // namespace

CDrawObjPropState::CDrawObjPropState() = default;

namespace {

// What a new state takes from the current panel type for an object kind.
struct PanelStateDefaults {
  COLORREF face = 0;
  COLORREF frame = 0;
  int style = 0;
  int frameWidth = 1;
  int frameStyle = 0;
  WORD faceFlag = 0;
  bool setTextStyle = false;  // the text display's style and fringe follow
  // Has an effect only together with setTextStyle.
  bool noFringe = false;
  int textStyle = 0;
};

// The questions with the object -1 concern `kind`, the current object kind,
// of the owner's panel.
PanelStateDefaults AskPanelStateDefaults(const qvpanelcaps::PanelRef& panel, int kind, int active) {
  PanelStateDefaults d;
  const int code = panel.GetPanelCode();
  // The remote and rich clock codes belong to the rich family, yet they start with the white face
  // and black frame of the other branch.
  if (IsRichPanelFamily(panel) && code != pnl::kCodeRemote && code != pnl::kCodeRichClock) {
    d.face = d.frame = 0xC0C0C0;
    d.style = 2;
    d.frameWidth = 1;
    d.frameStyle = 2;
  } else {
    d.face = 0xFFFFFF;
    d.frame = 0x000000;
    // Display types not listed below keep the white face and black frame, as do panels with
    // another compiler type. A COLORREF holds blue, green and red from its high byte down, so
    // 0x004000 is a dark green.
    if (panel.GetCompilerType() == pnl::kCompilerZkt) {
      switch (panel.GetDisplayType()) {
        case pnl::kDisplayGreen:
          d.face = 0x004000;
          d.frame = 0x00FF00;
          break;
        case pnl::kDisplayWhite:
          d.face = 0x000000;
          d.frame = 0xFFFFFF;
          break;
        case pnl::kDisplayFourColour:
          d.face = 0x000000;
          d.frame = 0x00FF00;
          break;
        default: break;
      }
    }
    d.style = 0;
    d.frameWidth = 1;
    d.frameStyle = 0;
  }
  // On this panel code every kind but 23 starts without a frame and with face flag 2.
  if (code == pnl::kCodePlainShape && kind != 23) {
    d.faceFlag = 2;
    d.frameWidth = 0;
  } else {
    d.faceFlag = 0;
  }
  // These questions come after the choices above because they override them: an answer of 1 sets
  // the field to 0. They concern the current object kind, which the constructor sets before asking
  // when there is an owner.
  if (panel.IsPropSupport(pnl::kPropFrameWidth, 0, -1) == 1) d.frameWidth = 0;
  if (panel.IsPropSupport(pnl::kPropFrameStyle, 1, -1) == 1) d.frameStyle = 0;
  if (panel.IsPropSupport(pnl::kPropStateStyle, 2, -1) == 1) d.style = 0;
  char buffer[100] = {};
  const int property = active ? 4460 : 1460;
  // Only the answer 2 makes the text style follow the panel; otherwise the text display keeps the
  // style and fringe it was built with.
  if (panel.GetPropInitialValue(property, buffer, 100, kind, 3) == 2) {
    d.setTextStyle = true;
    // Here the answer 2 sets text style 1 and turns the fringe off. Otherwise the number in buffer
    // is used, and text that does not start with a number gives 0.
    if (panel.IsPropSupport(pnl::kPropPlainTextStyle, 0, -1) == 2) {
      d.textStyle = 1;
      d.noFringe = true;
    } else {
      d.textStyle = std::atoi(buffer);
    }
  }
  return d;
}

}  // namespace

// The order matters: the object kind is made current before the panel is asked, and m_pOwner is
// set before GetPanel, which reads it. m_textDisplay is built earlier, in the initialiser list, so
// it gets its panel through PanelOf, which accepts a null owner.
CDrawObjPropState::CDrawObjPropState(CDrawRect* owner, int active)
    : m_textDisplay(qv::model::PanelOf(owner)), m_strThemeStyle("None") {
  int kind = 0;
  if (owner) {
    kind = PanelObjectKind(owner->GetClassID());
    pnlSetCurrectObjID(kind);
  }
  m_pOwner = owner;
  m_bActive = active;
  // Without an owner the questions of the object -1 concern whatever kind
  // is current, so the answers are not remembered under `kind`.
  const auto take = [this](const PanelStateDefaults& d) {
    m_crFace = d.face;
    m_crFrame = d.frame;
    m_nStyle = d.style;
    m_nFrameWidth = d.frameWidth;
    m_nFrameStyle = d.frameStyle;
    m_wFaceFlag = d.faceFlag;
    if (d.setTextStyle) {
      m_textDisplay.m_nTextStyle = d.textStyle;
      if (d.noFringe) m_textDisplay.m_bFringe = FALSE;
    }
  };
  const qvpanelcaps::PanelRef& panel = GetPanel();
  // The panel, kind and active flag are all the arguments the questions are asked with, so
  // together they identify a remembered set of answers. Both ways end in take, so a new question's
  // result needs a field in PanelStateDefaults and a line there.
  if (owner)
    qv::model::PanelAnswerScope::WithRemembered<PanelStateDefaults>(
        panel, kind, active, [&] { return AskPanelStateDefaults(panel, kind, active); }, take);
  else
    take(AskPanelStateDefaults(panel, kind, active));
}

CDrawObjPropState::~CDrawObjPropState() = default;

const qvpanelcaps::PanelRef& CDrawObjPropState::GetPanel() const {
  // Without an owner the panel can change between calls, as it follows the project being read or
  // the current panel.
  return m_pOwner ? m_pOwner->GetPanel() : qv::model::ReadOrCurrentPanel();
}

// ---- Records ---------------------------------------------------------------

void CDrawObjPropState::Serialize(CArchive& ar) {
  try {
    SerializeCommon(ar);
  } catch (const CArchiveException&) {
    // A record that does not read is named; a file that cannot be read
    // is the page's to report, with its cause.
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, qv::model::kPropStateTypeName));
    // The failure is only noted here; the caller still has to handle the exception.
    throw;
  }
}

void CDrawObjPropState::SerializeCommon(CArchive& ar) {
  if (ar.IsStoring()) {
    const int version = qv::model::WrittenVersion(ar);
    ar << version << m_nMode << m_nStateData << m_nStyle << m_nFrameWidth << static_cast<DWORD>(m_crFace) << m_wFaceFlag
       << static_cast<DWORD>(m_crFrame) << m_wFrameFlag << m_bIndirectText << m_nIndirectTextJoin << m_nStyleContrast
       << m_nStyleDepth << m_nFrameStyle << m_nFrameStyleContrast;
    m_textDisplay.Serialize(ar);
    ar << m_strThemeStyle << m_nTranslucency << static_cast<DWORD>(m_crExtra) << m_bSignedFeedback << m_nStateOption
       << m_nStateOption2 << m_b16BitGraphic;
    // Only this last block tests the version being written; the state's own fields above are
    // stored whatever it is.
    if (Admits(version, since::kStateExtensions)) {
      ar << m_extValues[0] << m_extValues[1] << m_extValues[2] << m_extValues[3] << m_extTexts[0] << m_extTexts[1];
    }
    return;
  }
  // Runs of integer fields are read with ReadInts (the same bytes in the
  // same order as field by field), each run ending where a field read is
  // adjusted, so that a record cut short leaves the same fields set.
  ar.ReadInts(m_nRecordVersion, m_nMode, m_nStateData, m_nStyle, m_nFrameWidth, m_crFace);
  // The width comes from a file, so it is bounded before anything uses it.
  m_nFrameWidth = qv::model::BoundExtent(m_nFrameWidth);
  const int v = m_nRecordVersion;
  ar.ReadInts(m_wFaceFlag, m_crFrame, m_wFrameFlag, m_bIndirectText, m_nIndirectTextJoin, m_nStyleContrast,
              m_nStyleDepth, m_nFrameStyle, m_nFrameStyleContrast);
  // The text display sits in the middle of the record; moving this call would shift every field
  // after it.
  m_textDisplay.Serialize(ar);
  if (Admits(v, since::kStateThemeStyle)) ar >> m_strThemeStyle;
  // Other records test each later group of fields in turn, and a field they lack keeps the value
  // it had before the read.
  if (Admits(v, since::kStateExtensions)) {
    // A record with every later field.
    ar.ReadInts(m_nTranslucency, m_crExtra, m_bSignedFeedback, m_nStateOption, m_nStateOption2, m_b16BitGraphic,
                m_extValues[0], m_extValues[1], m_extValues[2], m_extValues[3]);
    ar >> m_extTexts[0] >> m_extTexts[1];
    return;
  }
  if (Admits(v, since::kStateTranslucency)) ar >> m_nTranslucency;
  if (Admits(v, since::kStateExtraColour)) ar >> m_crExtra;
  // A record without signed feedback holds contrast and depth in the older form, spread over the
  // style and frame fields. All four have been read by now, as the conversion needs.
  if (Admits(v, since::kStateSignedFeedback))
    ar >> m_bSignedFeedback;
  else
    ConvertLegacyContrast();
  if (Admits(v, since::kStateOptions)) ar >> m_nStateOption >> m_nStateOption2;
  if (Admits(v, since::kState16BitGraphic)) ar >> m_b16BitGraphic;
}

int CDrawObjPropState::GetTaggedFieldCount(int version) {
  // Stores the version before looking up the count, so calling this changes the state.
  // SerializeTaggedCommon relies on that when it writes the version as its first value.
  m_nRecordVersion = version;
  const int v = m_nRecordVersion;
  // Each count is one more than the number of values the version holds: SerializeTaggedCommon
  // chains 26 values and the top count is 27. Signed feedback, its 17th value, comes with version
  // 3100 and count 18. Versions below 2400 give 0.
  if (v >= 3711) return 27;
  if (v >= 3402) return 21;
  if (v == 3401) return 20;
  if (v >= 3100) return 18;
  if (v >= 2502) return 17;
  if (v >= 2414) return 16;
  if (v >= 2400) return 15;
  return 0;
}

void CDrawObjPropState::SerializeTaggedFormat(CArchive& ar) {
  try {
    SerializeTaggedCommon(ar);
  } catch (const CException&) {
    // Every CException is noted here, not just archive errors, and it is noted with an empty text,
    // unlike in Serialize.
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
}

void CDrawObjPropState::SerializeTaggedCommon(CArchive& ar) {
  if (ar.IsStoring()) {
    // Working out the count also sets m_nRecordVersion, so it must come before the chain. The
    // chain stops at the first call that answers false, and the order of the calls is the order of
    // the fields in the record.
    qv::model::TaggedLevelWriter out(ar, GetTaggedFieldCount(qv::model::WrittenVersion(ar)));
    out.Version(m_nRecordVersion) && out.String(m_strThemeStyle) && out.Int(m_nStyle) && out.Int(m_nFrameWidth) &&
        out.Dword(m_crFace) && out.Word(m_wFaceFlag) && out.Dword(m_crFrame) && out.Word(m_wFrameFlag) &&
        out.Long(m_bIndirectText) && out.Int(m_nIndirectTextJoin) && out.Int(m_nStyleContrast) &&
        out.Int(m_nStyleDepth) && out.Int(m_nFrameStyle) && out.Int(m_nFrameStyleContrast) &&
        out.Int(m_nTranslucency) && out.Dword(m_crExtra) && out.Long(m_bSignedFeedback) && out.Int(m_nStateOption) &&
        out.Int(m_nStateOption2) && out.Long(m_b16BitGraphic) && out.Int(m_extValues[0]) && out.Int(m_extValues[1]) &&
        out.Long(m_extValues[2]) && out.Long(m_extValues[3]) && out.String(m_extTexts[0]) && out.String(m_extTexts[1]);
    return;
  }
  TaggedLevelReader in(ar);
  // Reading stops at the first field that is not supplied, and later fields keep the values they
  // had. The frame width may have been read by then, so it is bounded on this way out as well.
  if (!in.Int(m_nRecordVersion) || !in.String(m_strThemeStyle) || !in.Int(m_nStyle) || !in.Int(m_nFrameWidth) ||
      !in.Dword(m_crFace) || !in.Word(m_wFaceFlag) || !in.Dword(m_crFrame) || !in.Word(m_wFrameFlag) ||
      !in.Int(m_bIndirectText) || !in.Int(m_nIndirectTextJoin) || !in.Int(m_nStyleContrast) || !in.Int(m_nStyleDepth) ||
      !in.Int(m_nFrameStyle) || !in.Int(m_nFrameStyleContrast)) {
    m_nFrameWidth = qv::model::BoundExtent(m_nFrameWidth);
    return;
  }
  m_nFrameWidth = qv::model::BoundExtent(m_nFrameWidth);
  // The four fields that the conversion combines have been read by this point; a record that ends
  // earlier returns above and is not converted.
  if (m_nRecordVersion < 3100) ConvertLegacyContrast();
  if (!in.Int(m_nTranslucency) || !in.Dword(m_crExtra) || !in.Int(m_bSignedFeedback) || !in.Int(m_nStateOption) ||
      !in.Int(m_nStateOption2) || !in.Int(m_b16BitGraphic) || !in.Int(m_extValues[0]) || !in.Int(m_extValues[1]) ||
      !in.Int(m_extValues[2]) || !in.Int(m_extValues[3]) || !in.String(m_extTexts[0]) || !in.String(m_extTexts[1]))
    return;
  // Reached only when every field known here was read; whatever the record holds beyond them is
  // passed over.
  in.SkipSurplus();
}

int CDrawObjPropState::GetTypeFieldCount(int /*version*/, BOOL /*withBase*/) { return 0; }

// ---- Conversions and derived values ----------------------------------------

void CDrawObjPropState::ConvertLegacyContrast() {
  // Saved because m_nStyleContrast is overwritten before the depth is worked out from it.
  const int oldContrast = m_nStyleContrast;
  // In 64 bits: the values come from files and may be anything.
  const long long contrast = ((static_cast<long long>(m_nFrameStyle) + m_nFrameStyleContrast) / 2) * 5;
  // Frame style 6 and frame contrast 8 average to 7 and scale to 35. The loop stops at step 50
  // with 25 below it; 35 is not above 25 + 12, so the result is 25, while 40 would give 50. Values
  // of 100 and more pass every step and keep this 100.
  m_nStyleContrast = 100;
  for (int i = 0; i < 4; ++i) {
    if (kContrastSteps[i] > contrast) {
      const int hi = kContrastSteps[i];
      // Below the first step both bounds are 25, so the result is 25.
      const int lo = i > 0 ? kContrastSteps[i - 1] : kContrastSteps[0];
      m_nStyleContrast = contrast > lo + 12 ? hi : lo;
      break;
    }
  }
  const long long depth = (static_cast<long long>(oldContrast) + m_nStyleDepth) / 2;
  const int* table = DepthTable(m_bActive);
  // The depth becomes a table index. An old contrast of 10 and a depth of 14 average to 12: for an
  // inactive state the loop stops at 15, and 12 is not above the midpoint 9 + 3, so the index is
  // 2, while 13 would give 3. From 30 upwards the index stays 5.
  m_nStyleDepth = 5;
  for (int j = 0; j < 6; ++j) {
    if (table[j] > depth) {
      const int hi = table[j];
      const int lo = j > 0 ? table[j - 1] : table[0];
      if (hi != 0) m_nStyleDepth = depth > lo + (hi - lo) / 2 ? j : (j > 0 ? j - 1 : 0);
      break;
    }
  }
  // Both frame fields have served as input, so they are cleared last. A second call would compute
  // from these zeros and give another contrast, so a record must be converted only once.
  m_nFrameStyle = 0;
  m_nFrameStyleContrast = 0;
}

int CDrawObjPropState::GetStyleDepthPixels() {
  // This clamp is written back to the field, which is why the method is not const; the upper limit
  // below affects only the result.
  if (m_nStyleDepth < 0) m_nStyleDepth = 0;
  // Indexes beyond the table are never written by the program; the deepest
  // entry stands for them.
  const int index = m_nStyleDepth > 5 ? 5 : m_nStyleDepth;
  return DepthTable(m_bActive)[index];
}

int CDrawObjPropState::GetFrameThickness() const {
  const int code = GetPanel().GetPanelCode();
  // The remote code is handled here, although IsRichPanelFamily counts it as rich. Width 2 becomes
  // 3, width 3 becomes 5, and other widths stand for themselves.
  if (code != pnl::kCodeRich && code != pnl::kCodeRichWeb && code != pnl::kCodeRichClock) {
    if (m_nFrameWidth == 2) return 3;
    if (m_nFrameWidth == 3) return 5;
    return m_nFrameWidth;
  }
  if (m_nFrameWidth == 0) return 0;
  if (m_nFrameStyle == 0) return m_nFrameWidth;
  // With these styles the width is a step, not a thickness: 2 gives 9, and a width outside 1 to 3
  // gives 0. Any frame style other than 0, 1 and 2 gives 0 too.
  if (m_nFrameStyle == 1 || m_nFrameStyle == 2) {
    switch (m_nFrameWidth) {
      case 1: return 5;
      case 2: return 9;
      case 3: return 15;
      default: return 0;
    }
  }
  return 0;
}

void CDrawObjPropState::DeriveBevelSettings() {
  // Contrast 75 gives 15 for both deltas, and depth index 3 of an inactive state gives 15 for both
  // loops. Call this again after changing the contrast or depth, since their setters do not update
  // these four fields.
  m_nDarkerDelta = m_nLighterDelta = m_nStyleContrast / 5;
  m_nDarkerLoop = m_nLighterLoop = GetStyleDepthPixels();
}

int CDrawObjPropState::GetFaceAlpha() {
  // An answer of 1 makes the face opaque whatever the translucency holds.
  if (GetPanel().IsPropSupport(pnl::kPropTranslucencyLevel, 0, -1) == 1 || m_nTranslucency == 0) return 255;
  int percent = m_nTranslucency;
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  // A translucency of 30 leaves 70 percent: 255 * 70 is 17850, and dividing by 100 cuts it to 178.
  // At 100 the result is 0.
  return (255 * (100 - percent)) / 100;
}

BOOL CDrawObjPropState::IsSameAppearance(const CDrawObjPropState* other) const {
  if (!other) return FALSE;
  // Size, shape and, for shape 3, corner radius count only when both states have an owner;
  // otherwise the states are compared by their own fields alone.
  if (m_pOwner && other->m_pOwner) {
    const CRect& a = m_pOwner->GetPosition();
    const CRect& b = other->m_pOwner->GetPosition();
    if (a.Height() != b.Height() || a.Width() != b.Width()) return FALSE;
    if (m_pOwner->GetShape() != other->m_pOwner->GetShape()) return FALSE;
    if (m_pOwner->GetShape() == 3 && m_pOwner->m_nCornerRadius != other->m_pOwner->m_nCornerRadius) return FALSE;
  }
  if (m_nStyle != other->m_nStyle || m_nFrameWidth != other->m_nFrameWidth || m_crFace != other->m_crFace ||
      m_wFaceFlag != other->m_wFaceFlag)
    return FALSE;
  // The widths are equal by now, so testing one of them is enough. At width 0 the frame colour
  // makes no difference, and neither do the frame style and its contrast below.
  if (other->m_nFrameWidth != 0 && m_crFrame != other->m_crFrame) return FALSE;
  // Contrast and depth count for style 2 alone.
  if (m_nStyle == 2 && (m_nStyleContrast != other->m_nStyleContrast || m_nStyleDepth != other->m_nStyleDepth))
    return FALSE;
  if (other->m_nFrameWidth != 0 &&
      (m_nFrameStyle != other->m_nFrameStyle || m_nFrameStyleContrast != other->m_nFrameStyleContrast))
    return FALSE;
  // The fringe is the only text setting compared, so states with different texts or fonts can
  // still count as the same.
  if (m_textDisplay.m_bFringe != other->m_textDisplay.m_bFringe) return FALSE;
  return TRUE;
}

void CDrawObjPropState::CopyFromObject(const CDrawObjPropState* o) {
  if (!o) return;
  // Only the look is taken: mode, state data, the indirect text fields and the text display stay
  // as they are. CopyTextDisplay takes the text settings separately.
  m_strThemeStyle = o->m_strThemeStyle;
  m_nStyle = o->m_nStyle;
  m_nFrameWidth = o->m_nFrameWidth;
  m_crFace = o->m_crFace;
  m_wFaceFlag = o->m_wFaceFlag;
  m_crFrame = o->m_crFrame;
  m_wFrameFlag = o->m_wFrameFlag;
  m_nStyleContrast = o->m_nStyleContrast;
  m_nStyleDepth = o->m_nStyleDepth;
  m_nFrameStyle = o->m_nFrameStyle;
  m_nFrameStyleContrast = o->m_nFrameStyleContrast;
  m_nTranslucency = o->m_nTranslucency;
  m_bSignedFeedback = o->m_bSignedFeedback;
  m_nStateOption = o->m_nStateOption;
  m_nStateOption2 = o->m_nStateOption2;
  m_b16BitGraphic = o->m_b16BitGraphic;
}

void CDrawObjPropState::CopyTextDisplay(const CDrawObjPropState* other) {
  if (!other) return;
  // The program of the state's object (else the source's) says whether a
  // style's looks are being taken.
  const CDrawRect* owner = m_pOwner ? m_pOwner : other->m_pOwner;
  m_textDisplay.CopySettings(other->m_textDisplay, owner ? owner->GetDocument() : nullptr);
}

void CDrawObjPropState::CollectImageNames(CStringArray& names) {
  const CString name = GetImageName();
  if (!name.IsEmpty()) names.Add(name);
}

// ---- Accessors -------------------------------------------------------------

void CDrawObjPropState::SetMode(int mode) { m_nMode = mode; }
int CDrawObjPropState::GetMode() const { return m_nMode; }
void CDrawObjPropState::SetStateData(int data) { m_nStateData = data; }
int CDrawObjPropState::GetStateData() const { return m_nStateData; }
void CDrawObjPropState::SetStyle(int style) { m_nStyle = style; }
int CDrawObjPropState::GetStyle() const { return m_nStyle; }
void CDrawObjPropState::SetStyleContrast(int contrast) { m_nStyleContrast = contrast; }
int CDrawObjPropState::GetStyleContrast() const { return m_nStyleContrast; }
void CDrawObjPropState::SetStyleDepth(int depth) { m_nStyleDepth = depth; }
int CDrawObjPropState::GetStyleDepth() const { return m_nStyleDepth; }
void CDrawObjPropState::SetFrameWidth(int width) { m_nFrameWidth = width; }
int CDrawObjPropState::GetFrameWidth() const { return m_nFrameWidth; }
void CDrawObjPropState::SetFrameStyle(int style) { m_nFrameStyle = style; }
int CDrawObjPropState::GetFrameStyle() const { return m_nFrameStyle; }
void CDrawObjPropState::SetFrameStyleContrast(int contrast) { m_nFrameStyleContrast = contrast; }
int CDrawObjPropState::GetFrameStyleContrast() const { return m_nFrameStyleContrast; }
void CDrawObjPropState::SetFaceColor(COLORREF color) { m_crFace = color; }
COLORREF CDrawObjPropState::GetFaceColor() const { return m_crFace; }
void CDrawObjPropState::SetFaceColorFlag(WORD flag) { m_wFaceFlag = flag; }
WORD CDrawObjPropState::GetFaceColorFlag() const { return m_wFaceFlag; }
void CDrawObjPropState::SetFrameColor(COLORREF color) { m_crFrame = color; }
COLORREF CDrawObjPropState::GetFrameColor() const { return m_crFrame; }
void CDrawObjPropState::SetFrameColorFlag(WORD flag) { m_wFrameFlag = flag; }
WORD CDrawObjPropState::GetFrameColorFlag() const { return m_wFrameFlag; }
// Indicator colours are not kept here: the setters drop the value and the getters answer 0.
void CDrawObjPropState::SetIndicatorColor(COLORREF) {}
COLORREF CDrawObjPropState::GetIndicatorColor() const { return 0; }
void CDrawObjPropState::SetIndicatorColorFlag(WORD) {}
WORD CDrawObjPropState::GetIndicatorColorFlag() const { return 0; }
void CDrawObjPropState::SetTextColor(COLORREF color) { m_textDisplay.m_crTextColor = color; }
COLORREF CDrawObjPropState::GetTextColor() const { return m_textDisplay.m_crTextColor; }
void CDrawObjPropState::SetTextColorFlag(WORD flag) { m_textDisplay.m_wTextColorFlag = flag; }
WORD CDrawObjPropState::GetTextColorFlag() const { return m_textDisplay.m_wTextColorFlag; }
void CDrawObjPropState::SetText(CString text) { m_textDisplay.m_strText = text; }
CString CDrawObjPropState::GetText() const { return m_textDisplay.m_strText; }
void CDrawObjPropState::SetFont(const LOGFONTA* font) {
  // A null font leaves the present one in place; otherwise the whole structure is copied and the
  // caller keeps its own.
  if (font) std::memcpy(&m_textDisplay.m_font, font, sizeof(LOGFONTA));
}
// Gives direct access to the stored font: a change made through this pointer changes the state,
// and the pointer is good only while the state lives.
LOGFONTA* CDrawObjPropState::GetFont() { return &m_textDisplay.m_font; }
// The sector is kept as the text display's justification.
void CDrawObjPropState::SetTextSector(int sector) { m_textDisplay.m_nTextJustify = sector; }
int CDrawObjPropState::GetTextSector() const { return m_textDisplay.m_nTextJustify; }

void CDrawObjPropState::SetFringe(int fringe) {
  // On this panel code the fringe is kept only for object type 5, or for type 2 without indirect
  // text, so the indirect text flag must be set before this call. A state without an owner has
  // type -1 here and gets 0. The type is the object's own class id, not the kind from
  // PanelObjectKind.
  if (GetPanel().GetPanelCode() == pnl::kCodeSingleState) {
    const int type = m_pOwner ? m_pOwner->GetClassID() : -1;
    const bool allowed = type == 5 || (type == 2 && m_bIndirectText == 0);
    m_textDisplay.m_bFringe = allowed ? fringe : 0;
  } else {
    m_textDisplay.m_bFringe = fringe;
  }
}

int CDrawObjPropState::GetFringe() const { return m_textDisplay.m_bFringe; }
void CDrawObjPropState::SetScrollingTextJoin(int join) { m_textDisplay.m_nScrollTextJoin = join; }
int CDrawObjPropState::GetScrollingTextJoin() const { return m_textDisplay.m_nScrollTextJoin; }
void CDrawObjPropState::SetIndirectTextFlag(int flag) { m_bIndirectText = flag; }
int CDrawObjPropState::GetIndirectTextFlag() const { return m_bIndirectText; }
void CDrawObjPropState::SetIndirectTextJoin(int join) { m_nIndirectTextJoin = join; }
int CDrawObjPropState::GetIndirectTextJoin() const { return m_nIndirectTextJoin; }
void CDrawObjPropState::SetTextStyle(int style) { m_textDisplay.m_nTextStyle = style; }
int CDrawObjPropState::GetTextStyle() const { return m_textDisplay.m_nTextStyle; }
void CDrawObjPropState::SetFringeColor(COLORREF color) { m_textDisplay.m_crFringeColor = color; }
COLORREF CDrawObjPropState::GetFringeColor() const { return m_textDisplay.m_crFringeColor; }
void CDrawObjPropState::SetTextContrast(int contrast) { m_textDisplay.m_nTextContrast = contrast; }
int CDrawObjPropState::GetTextContrast() const { return m_textDisplay.m_nTextContrast; }
// The text option is stored in the scroll offset field, so the two are one setting.
void CDrawObjPropState::SetTextOption(int option) { m_textDisplay.m_nScrollTextOffset = option; }
int CDrawObjPropState::GetTextOption() const { return m_textDisplay.m_nScrollTextOffset; }
void CDrawObjPropState::SetScrollLimited(int limited) { m_textDisplay.m_bScrollLimit = limited; }
int CDrawObjPropState::IsScrollLimited() const { return m_textDisplay.m_bScrollLimit; }
void CDrawObjPropState::SetWordWrap(int wrap) { m_textDisplay.m_bWordWrapped = wrap; }
int CDrawObjPropState::GetWordWrap() const { return m_textDisplay.m_bWordWrapped; }

// From here to SetImageExtra the accessors store nothing, translucency apart: setters ignore their
// argument and getters give a fixed zero, FALSE, null or empty value. A caller cannot read back
// here what it has set.
void CDrawObjPropState::SetImageName(const CString&) {}
CString CDrawObjPropState::GetImageName() const { return CString(); }
void CDrawObjPropState::SetImageNameAlt(const CString&) {}
void CDrawObjPropState::SetGraphicsMode(int) {}
int CDrawObjPropState::GetGraphicsMode() const { return 0; }
BOOL CDrawObjPropState::IsDither() const { return FALSE; }
void CDrawObjPropState::SetDither(BOOL) {}
int CDrawObjPropState::GetDitherStyle() const { return 0; }
void CDrawObjPropState::SetDitherStyle(int) {}
void CDrawObjPropState::SetForeColor(COLORREF) {}
COLORREF CDrawObjPropState::GetForeColor() const { return 0; }
void CDrawObjPropState::SetForeColorFlag(WORD) {}
WORD CDrawObjPropState::GetForeColorFlag() const { return 0; }
void CDrawObjPropState::SetBackColor(COLORREF) {}
COLORREF CDrawObjPropState::GetBackColor() const { return 0; }
void CDrawObjPropState::SetBackColorFlag(WORD) {}
WORD CDrawObjPropState::GetBackColorFlag() const { return 0; }
BOOL CDrawObjPropState::IsCompressed() const { return FALSE; }
void CDrawObjPropState::SetCompressed(BOOL) {}
BOOL CDrawObjPropState::IsTransparent() const { return FALSE; }
void CDrawObjPropState::SetTransparent(BOOL) {}
int CDrawObjPropState::GetGraphicSector() const { return 0; }
void CDrawObjPropState::SetGraphicSector(int) {}
COLORREF CDrawObjPropState::GetTransparentColor() { return 0; }
void CDrawObjPropState::SetTransparentColor(COLORREF) {}
int CDrawObjPropState::GetImageWidth() const { return 0; }
void CDrawObjPropState::SetImageWidth(int) {}
int CDrawObjPropState::GetImageHeight() const { return 0; }
void CDrawObjPropState::SetImageHeight(int) {}
void CDrawObjPropState::SetImageOffsetX(int) {}
int CDrawObjPropState::GetImageOffsetX() const { return 0; }
void CDrawObjPropState::SetImageOffsetY(int) {}
int CDrawObjPropState::GetImageOffsetY() const { return 0; }
int CDrawObjPropState::GetTranslucency() const { return m_nTranslucency; }
// Stored as given; GetFaceAlpha does the limiting to 0 to 100.
void CDrawObjPropState::SetTranslucency(int translucency) { m_nTranslucency = translucency; }
void CDrawObjPropState::SetImagePosition(const CRect&) {}
// Hands back the caller's own rectangle, so the values passed in come through unchanged.
CRect CDrawObjPropState::GetImagePosition(CRect& rect) const { return rect; }
int CDrawObjPropState::GetSourceImageHeight() const { return 0; }
int CDrawObjPropState::GetSourceImageWidth() const { return 0; }
void CDrawObjPropState::SelectImage(int) {}
int CDrawObjPropState::GetSelectedImage() const { return 0; }
BOOL CDrawObjPropState::IsInsideFrame() const { return FALSE; }
void CDrawObjPropState::SetInsideFrame(BOOL) {}
void CDrawObjPropState::SetFillMode(int) {}
int CDrawObjPropState::GetFillMode() const { return 0; }
CObjectResource* CDrawObjPropState::GetResourceItem() const { return nullptr; }
CResContainer* CDrawObjPropState::GetImageContainer() { return nullptr; }
int CDrawObjPropState::GetImageExtra() const { return 0; }
void CDrawObjPropState::SetImageExtra(int) {}
void CDrawObjPropState::SetExtraColor(COLORREF color) { m_crExtra = color; }
COLORREF CDrawObjPropState::GetExtraColor() const { return m_crExtra; }
void CDrawObjPropState::SetStateOption(int option) { m_nStateOption = option; }
int CDrawObjPropState::GetStateOption() const { return m_nStateOption; }
// The loop and delta values are in neither record format. DeriveBevelSettings works them out from
// contrast and depth and overwrites whatever is set here.
void CDrawObjPropState::SetDarkerLoop(int value) { m_nDarkerLoop = value; }
int CDrawObjPropState::GetDarkerLoop() const { return m_nDarkerLoop; }
void CDrawObjPropState::SetDarkerDelta(int value) { m_nDarkerDelta = value; }
int CDrawObjPropState::GetDarkerDelta() const { return m_nDarkerDelta; }
void CDrawObjPropState::SetLighterLoop(int value) { m_nLighterLoop = value; }
int CDrawObjPropState::GetLighterLoop() const { return m_nLighterLoop; }
void CDrawObjPropState::SetLighterDelta(int value) { m_nLighterDelta = value; }
int CDrawObjPropState::GetLighterDelta() const { return m_nLighterDelta; }
void CDrawObjPropState::SetImageSizeMode(int) {}
int CDrawObjPropState::GetImageSizeMode() const { return 0; }
// The Word accessors reach the whole field, while the Join ones reach only its high half on packed
// panels. Setting the word after the join therefore replaces the join as well.
void CDrawObjPropState::SetScrollRateWord(int value) { m_textDisplay.m_nScrollRate = value; }
int CDrawObjPropState::GetScrollRateWord() const { return m_textDisplay.m_nScrollRate; }
void CDrawObjPropState::SetScrollDelayWord(int value) { m_textDisplay.m_nScrollDelayTime = value; }
int CDrawObjPropState::GetScrollDelayWord() const { return m_textDisplay.m_nScrollDelayTime; }
void CDrawObjPropState::SetScrollModeWord(int value) { m_textDisplay.m_nHScrollMode = value; }
int CDrawObjPropState::GetScrollModeWord() const { return m_textDisplay.m_nHScrollMode; }
void CDrawObjPropState::Set16BitsGraphic(int on) { m_b16BitGraphic = on; }
int CDrawObjPropState::Is16BitsGraphic() const { return m_b16BitGraphic; }
void CDrawObjPropState::SetScrollRateJoin(int join) { SetJoinHalf(GetPanel(), m_textDisplay.m_nScrollRate, join); }
int CDrawObjPropState::GetScrollRateJoin() const { return GetJoinHalf(GetPanel(), m_textDisplay.m_nScrollRate); }
void CDrawObjPropState::SetScrollDelayJoin(int join) {
  SetJoinHalf(GetPanel(), m_textDisplay.m_nScrollDelayTime, join);
}
int CDrawObjPropState::GetScrollDelayJoin() const { return GetJoinHalf(GetPanel(), m_textDisplay.m_nScrollDelayTime); }
void CDrawObjPropState::SetScrollModeJoin(int join) { SetJoinHalf(GetPanel(), m_textDisplay.m_nHScrollMode, join); }
int CDrawObjPropState::GetScrollModeJoin() const { return GetJoinHalf(GetPanel(), m_textDisplay.m_nHScrollMode); }

// ---- The state list --------------------------------------------------------

CDrawObjPropStateList::CDrawObjPropStateList(int active) : m_bActive(active) {}

CDrawObjPropStateList::~CDrawObjPropStateList() { DeleteAll(); }

int CDrawObjPropStateList::AddState(CDrawObjPropState* state) {
  if (!state) return 0;
  // The state goes before the first one with a greater mode, so the list stays in ascending order:
  // mode 1 put into 0, 2 lands between them. An equal mode goes after those already there, as
  // duplicates are not refused. From here on the list owns the state.
  for (POSITION pos = GetHeadPosition(); pos;) {
    // Keeps the node being looked at, since GetNext moves pos on to the following one.
    POSITION at = pos;
    auto* s = static_cast<CDrawObjPropState*>(GetNext(pos));
    if (s->GetMode() > state->GetMode()) {
      InsertBefore(at, state);
      return 1;
    }
  }
  AddTail(state);
  return 1;
}

int CDrawObjPropStateList::RemoveState(CDrawObjPropState* state) {
  if (!state) return 0;
  // States are matched by mode, not by pointer: the first one in the list with this mode is
  // deleted, which may be the object passed in, so the caller must not use it afterwards. The
  // result is 1 whether or not a match was found.
  const int mode = state->GetMode();
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION at = pos;
    auto* s = static_cast<CDrawObjPropState*>(GetNext(pos));
    if (s->GetMode() == mode) {
      // A walk in progress may have this node as its next; moving the cursor on keeps GetNextState
      // from following a removed node.
      if (m_iter == at) m_iter = pos;
      RemoveAt(at);
      delete s;
      break;
    }
  }
  return 1;
}

int CDrawObjPropStateList::DetachState(CDrawObjPropState* state) {
  if (!state) return 0;
  // Matches by mode as RemoveState does, but deletes nothing: the state taken out is no longer
  // freed by the list. The result is 0 when no mode matches.
  const int mode = state->GetMode();
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION at = pos;
    auto* s = static_cast<CDrawObjPropState*>(GetNext(pos));
    if (s->GetMode() == mode) {
      if (m_iter == at) m_iter = pos;
      RemoveAt(at);
      return 1;
    }
  }
  return 0;
}

CDrawObjPropState* CDrawObjPropStateList::FindState(int mode) const {
  if (IsEmpty()) return nullptr;
  // Mode 0 means the first state whatever its own mode: in a list with modes 1 and 2 it finds mode
  // 1.
  if (mode == 0) return static_cast<CDrawObjPropState*>(GetHead());
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* s = static_cast<CDrawObjPropState*>(GetNext(pos));
    if (s->GetMode() == mode) return s;
  }
  return nullptr;
}

CDrawObjPropState* CDrawObjPropStateList::GetStateAt(int index) const {
  // An index past the end gives a null position and so a null state.
  POSITION pos = FindIndex(index);
  return pos ? static_cast<CDrawObjPropState*>(GetAt(pos)) : nullptr;
}

int CDrawObjPropStateList::DeleteAll() {
  if (IsEmpty()) return 0;
  while (!IsEmpty()) delete static_cast<CDrawObjPropState*>(RemoveHead());
  // The nodes are gone, so the cursor is cleared; states added later would otherwise let
  // GetNextState follow a freed node.
  m_iter = nullptr;
  return 1;
}

CDrawObjPropState* CDrawObjPropStateList::GetFirstState() {
  if (IsEmpty()) return nullptr;
  // The cursor is left on the state after the one returned. It belongs to the list, so two walks
  // over the same list at once disturb each other.
  m_iter = GetHeadPosition();
  return static_cast<CDrawObjPropState*>(GetNext(m_iter));
}

CDrawObjPropState* CDrawObjPropStateList::GetNextState() {
  // GetNext leaves the cursor null after the last state, so further calls keep answering null
  // until GetFirstState starts a new walk.
  if (IsEmpty() || GetCount() == 1 || !m_iter) return nullptr;
  return static_cast<CDrawObjPropState*>(GetNext(m_iter));
}
