/*
 * Implements the property states of the rectangle-based text objects: default captions, storage
 * and copying. Where a type has a tagged form, Serialize chooses it by taggedFormat in the archive
 * context; that route runs the base level first, then one level of the type's own fields. The
 * plain route runs the base and streams the own fields bare. Writer and reader must name the
 * fields in the same order, and GetTypeFieldCount supplies the count that the level writer is
 * opened with. The CopyFromObject overrides copy the base part, then the text display, then any
 * own fields if the source is of the same type.
 */
#include "qvmodel/textstates.h"

#include "qvmodel/typestate.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

IMPLEMENT_SERIAL(CBorderPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CScriptPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CTextPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CLinePropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CDatePropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CTimePropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CPercentPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CClockPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CDigitalGaugePropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CHexGaugePropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)

using qv::model::Admits;
namespace since = qv::model::since;
using qv::model::GuardTypeFields;
using qv::model::ReadNested;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
using qv::model::TypeLevelCount;
using qv::model::WithBaseCount;
using qv::model::WriteNested;

// ---- Border, script, text --------------------------------------------------

#define QV_TEXT_ONLY_STATE_BODY(cls, word)                                                                       \
  cls::cls(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) { m_textDisplay.m_strText = word; } \
  void cls::Serialize(CArchive& ar) {                                                                            \
    if (ar.Context().taggedFormat)                                                                               \
      SerializeTaggedFormat(ar);                                                                                 \
    else                                                                                                         \
      CDrawRectPropState::Serialize(ar);                                                                         \
  }                                                                                                              \
  void cls::SerializeTaggedFormat(CArchive& ar) {                                                                \
    CDrawRectPropState::SerializeTaggedFormat(ar);                                                               \
    GuardTypeFields(ar, [&] {                                                                                    \
      if (ar.IsStoring()) {                                                                                      \
        TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));                      \
        WriteNested(out, ar, m_textDisplay);                                                                     \
        return;                                                                                                  \
      }                                                                                                          \
      TaggedLevelReader in(ar);                                                                                  \
      if (ReadNested(in, ar, m_textDisplay)) in.SkipSurplus();                                                   \
    });                                                                                                          \
  }                                                                                                              \
  int cls::GetTypeFieldCount(int version, BOOL withBase) {                                                       \
    return WithBaseCount(*this, version, TypeLevelCount(version, 2), withBase);                                  \
  }                                                                                                              \
  void cls::CopyFromObject(const CDrawObjPropState* other) {                                                     \
    CDrawRectPropState::CopyFromObject(other);                                                                   \
    CopyTextDisplay(other);                                                                                      \
  }

// These three states differ only in their caption, so the macro above supplies their whole
// implementation. Their tagged level holds a single nested field, the text display, yet is opened
// with count 2: the count is one more than the fields, as in the other types here. On the plain
// route nothing follows the base record. The macro is undefined right below, so another state of
// this kind has to be added before that point.
QV_TEXT_ONLY_STATE_BODY(CBorderPropState, "Border")
QV_TEXT_ONLY_STATE_BODY(CScriptPropState, "Script")
QV_TEXT_ONLY_STATE_BODY(CTextPropState, "Text")
#undef QV_TEXT_ONLY_STATE_BODY

// ---- Line ---------------------------------------------------------------------

CLinePropState::CLinePropState(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) {
  // For this compiler type the face colour depends on the display: green and white set it, and any
  // other display type keeps the colour already there. With every other compiler type the face
  // starts at 0, which is black.
  if (GetPanel().GetCompilerType() == pnl::kCompilerZkt) {
    const int display = GetPanel().GetDisplayType();
    if (display == pnl::kDisplayGreen) m_crFace = 0x00FF00;
    if (display == pnl::kDisplayWhite) m_crFace = 0xFFFFFF;
  } else {
    m_crFace = 0;
  }
  // Independent of the colour choice above: this panel code clears all face flags, whatever the
  // compiler type.
  if (GetPanel().GetPanelCode() == pnl::kCodePlainShape) m_wFaceFlag = 0;
}

// A line has no own fields, so its plain record is just the base record.
void CLinePropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat)
    SerializeTaggedFormat(ar);
  else
    CDrawRectPropState::Serialize(ar);
}

void CLinePropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      // No field calls follow: opening the writer with its count is all that a line adds to the
      // tagged form. The variable looks idle but has to stay as long as the reading side opens a
      // level here.
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      return;
    }
    TaggedLevelReader in(ar);
    // There are no known fields to read first, so everything found in this level counts as
    // surplus.
    in.SkipSurplus();
  });
}

// Count 1 stands for a level without fields. Version 2400 gives 1 and version 2399 gives 0;
// withBase adds the base's tagged count to that.
int CLinePropState::GetTypeFieldCount(int version, BOOL withBase) {
  return WithBaseCount(*this, version, TypeLevelCount(version, 1), withBase);
}

// ---- Date -----------------------------------------------------------------------

CDatePropState::CDatePropState(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) {
  m_textDisplay.m_strText = "Date";
}

// The format number sits directly behind the base record in both directions, so the base call has
// to stay ahead of the guarded part.
void CDatePropState::Serialize(CArchive& ar) {
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring())
      ar << m_nDateFormat;
    else
      ar >> m_nDateFormat;
  });
}

// ---- Time -----------------------------------------------------------------------

CTimePropState::CTimePropState(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) {
  m_textDisplay.m_strText = "Timer";
}

void CTimePropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    // The tagged route has already handled the base as well, so falling through would store or
    // load the base part a second time.
    return;
  }
  CDrawRectPropState::Serialize(ar);
  // On the plain route this level streams the format number alone; the text display is part of
  // this level only in the tagged form.
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring())
      ar << m_nTimeFormat;
    else
      ar >> m_nTimeFormat;
  });
}

void CTimePropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      // The && operators are control flow: once a call returns false, the later fields are not
      // attempted. The final result is not used.
      WriteNested(out, ar, m_textDisplay) && out.Int(m_nTimeFormat);
      return;
    }
    TaggedLevelReader in(ar);
    // SkipSurplus runs only after both known fields were read, so that extra fields behind them
    // are passed over. If a read fails, the chain ends and the level is left as it stands.
    if (ReadNested(in, ar, m_textDisplay) && in.Int(m_nTimeFormat)) in.SkipSurplus();
  });
}

int CTimePropState::GetTypeFieldCount(int version, BOOL withBase) {
  // 3 is the text display, the format and the extra one. Version 3000 without the base gives 3,
  // version 2300 gives 0.
  return WithBaseCount(*this, version, TypeLevelCount(version, 3), withBase);
}

void CTimePropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  CopyTextDisplay(other);
  // The format is taken only from another time state. With a source of a different type the cast
  // yields null and the present format stays.
  if (const auto* o = dynamic_cast<const CTimePropState*>(other)) m_nTimeFormat = o->m_nTimeFormat;
}

// ---- Percent --------------------------------------------------------------------

CPercentPropState::CPercentPropState(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) {
  m_textDisplay.m_strText = "Percent";
}

void CPercentPropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  // All three fields are streamed without a version check, so every plain record is expected to
  // hold them in this order.
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring())
      ar << m_nRange << m_nDecimalDigits << m_bShowSymbol;
    else
      ar >> m_nRange >> m_nDecimalDigits >> m_bShowSymbol;
  });
}

void CPercentPropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      WriteNested(out, ar, m_textDisplay) && out.Int(m_nRange) && out.Int(m_nDecimalDigits) && out.Long(m_bShowSymbol);
      return;
    }
    TaggedLevelReader in(ar);
    // Members are filled one by one, with no rollback. If reading m_nDecimalDigits fails, m_nRange
    // already has its new value, m_bShowSymbol keeps its old one and SkipSurplus is not called.
    if (ReadNested(in, ar, m_textDisplay) && in.Int(m_nRange) && in.Int(m_nDecimalDigits) && in.Int(m_bShowSymbol))
      in.SkipSurplus();
  });
}

int CPercentPropState::GetTypeFieldCount(int version, BOOL withBase) {
  // 5 is the text display, the three percent fields and the extra one; a new field in the tagged
  // chains has to raise it.
  return WithBaseCount(*this, version, TypeLevelCount(version, 5), withBase);
}

void CPercentPropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  CopyTextDisplay(other);
  // The three settings come across together or, from a source of another type, not at all.
  if (const auto* o = dynamic_cast<const CPercentPropState*>(other)) {
    m_nRange = o->m_nRange;
    m_nDecimalDigits = o->m_nDecimalDigits;
    m_bShowSymbol = o->m_bShowSymbol;
  }
}

// ---- Clock ----------------------------------------------------------------------

CClockPropState::CClockPropState(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) {
  m_textDisplay.m_strText = "Clock";
  // Set in the body, after the base constructor has run, so a new clock starts with signed
  // feedback whatever the base chose.
  m_bSignedFeedback = 1;
}

void CClockPropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      // Storing writes all five fields without looking at a version; the checks below matter only
      // for records that hold fewer.
      ar << m_b24Hour << m_bFlashingColon << m_bShowSeconds << m_nHourOffset << m_nMinuteOffset;
      return;
    }
    const int v = m_nRecordVersion;
    ar >> m_b24Hour >> m_bFlashingColon;
    // A record that does not admit the seconds ends its clock part after the two flags. Reading on
    // regardless would consume bytes belonging to whatever comes next and shift the rest of the
    // load. Members that are skipped keep their current values, and the two offsets are admitted
    // only as a pair.
    if (Admits(v, since::kClockSeconds)) ar >> m_bShowSeconds;
    if (Admits(v, since::kClockOffsets)) ar >> m_nHourOffset >> m_nMinuteOffset;
  });
}

void CClockPropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      // The chain names all six fields and tests no version itself. For version 3107 the level is
      // opened with count 5, so stopping before the offsets depends on what the writer's calls
      // return. Fields that only newer versions have must therefore stay at the end.
      WriteNested(out, ar, m_textDisplay) && out.Int(m_b24Hour) && out.Long(m_bFlashingColon) &&
          out.Long(m_bShowSeconds) && out.Int(m_nHourOffset) && out.Int(m_nMinuteOffset);
      return;
    }
    TaggedLevelReader in(ar);
    if (ReadNested(in, ar, m_textDisplay) && in.Int(m_b24Hour) && in.Int(m_bFlashingColon) && in.Int(m_bShowSeconds) &&
        in.Int(m_nHourOffset) && in.Int(m_nMinuteOffset))
      in.SkipSurplus();
  });
}

int CClockPropState::GetTypeFieldCount(int version, BOOL withBase) {
  // 7 is the text display, five clock fields and the extra one; 5 leaves out the two offsets,
  // which are last in the chain. So 3108 gives 7, 3107 gives 5, and 2399 gives 0, because
  // TypeLevelCount overrides either number.
  return WithBaseCount(*this, version, TypeLevelCount(version, version >= 3108 ? 7 : 5), withBase);
}

void CClockPropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  CopyTextDisplay(other);
  if (const auto* o = dynamic_cast<const CClockPropState*>(other)) {
    m_b24Hour = o->m_b24Hour;
    m_bFlashingColon = o->m_bFlashingColon;
    m_bShowSeconds = o->m_bShowSeconds;
  }
}

// ---- Digital gauge ---------------------------------------------------------------

CDigitalGaugePropState::CDigitalGaugePropState(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) {
  m_textDisplay.m_strText = "Digital Gauge";
}

void CDigitalGaugePropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      // The sign slot is still written here, so that m_nDigitalValue keeps its place behind it for
      // the loading side.
      ar << m_nDigits << m_nDecimalPosition << m_nLegacySigned << m_nDigitalValue;
      return;
    }
    const int v = m_nRecordVersion;
    ar >> m_nDigits >> m_nDecimalPosition;
    if (Admits(v, since::kDigitalGaugeSign)) {
      ar >> m_nLegacySigned;
      // A nonzero sign moves to m_bSignedFeedback, and its own member returns to 0. Reading 1, for
      // example, leaves m_bSignedFeedback at 1 and m_nLegacySigned at 0, so the next plain save
      // writes 0 in this slot. Reading 0 leaves m_bSignedFeedback as it was before.
      if (m_nLegacySigned != 0) {
        m_bSignedFeedback = m_nLegacySigned;
        m_nLegacySigned = 0;
      }
    }
    // Checked apart from the sign, because a record may hold one without the other; if absent, the
    // current value stays.
    if (Admits(v, since::kDigitalGaugeValue)) ar >> m_nDigitalValue;
  });
}

void CDigitalGaugePropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      // m_nLegacySigned has no slot in the tagged level. The value comes last because it is the
      // field that versions below 3400 do not count.
      WriteNested(out, ar, m_textDisplay) && out.Int(m_nDigits) && out.Int(m_nDecimalPosition) &&
          out.Int(m_nDigitalValue);
      return;
    }
    TaggedLevelReader in(ar);
    if (ReadNested(in, ar, m_textDisplay) && in.Int(m_nDigits) && in.Int(m_nDecimalPosition) && in.Int(m_nDigitalValue))
      in.SkipSurplus();
  });
}

int CDigitalGaugePropState::GetTypeFieldCount(int version, BOOL withBase) {
  // 5 is the text display, three gauge fields and the extra one. Version 3399 gets 4, which leaves
  // no room for m_nDigitalValue.
  return WithBaseCount(*this, version, TypeLevelCount(version, version >= 3400 ? 5 : 4), withBase);
}

void CDigitalGaugePropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  CopyTextDisplay(other);
  if (const auto* o = dynamic_cast<const CDigitalGaugePropState*>(other)) {
    m_nDigits = o->m_nDigits;
    m_nDecimalPosition = o->m_nDecimalPosition;
    m_nDigitalValue = o->m_nDigitalValue;
  }
}

// ---- Hex gauge --------------------------------------------------------------------

CHexGaugePropState::CHexGaugePropState(CDrawRect* owner, int active) : CDrawRectPropState(owner, active) {
  m_textDisplay.m_strText = "Hex Gauge";
}

void CHexGaugePropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  // Six fields with no version checks; the store and load lists have to change together, or each
  // later field is read from the wrong place.
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring())
      ar << m_nHexDigits << m_bPrefix0x << m_bSuffixH << m_nValueA << m_nValueB << m_nValueC;
    else
      ar >> m_nHexDigits >> m_bPrefix0x >> m_bSuffixH >> m_nValueA >> m_nValueB >> m_nValueC;
  });
}

void CHexGaugePropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      // The display settings go ahead of the three values, and the reader below repeats exactly
      // this order.
      WriteNested(out, ar, m_textDisplay) && out.Int(m_nHexDigits) && out.Long(m_bPrefix0x) && out.Long(m_bSuffixH) &&
          out.Long(m_nValueA) && out.Long(m_nValueB) && out.Long(m_nValueC);
      return;
    }
    TaggedLevelReader in(ar);
    if (ReadNested(in, ar, m_textDisplay) && in.Int(m_nHexDigits) && in.Int(m_bPrefix0x) && in.Int(m_bSuffixH) &&
        in.Int(m_nValueA) && in.Int(m_nValueB) && in.Int(m_nValueC))
      in.SkipSurplus();
  });
}

int CHexGaugePropState::GetTypeFieldCount(int version, BOOL withBase) {
  // 8 is the text display, the six hex fields and the extra one.
  return WithBaseCount(*this, version, TypeLevelCount(version, 8), withBase);
}

void CHexGaugePropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  CopyTextDisplay(other);
  // A source of another type supplies neither the format settings nor the three values; those of
  // this state remain.
  if (const auto* o = dynamic_cast<const CHexGaugePropState*>(other)) {
    m_nHexDigits = o->m_nHexDigits;
    m_bPrefix0x = o->m_bPrefix0x;
    m_bSuffixH = o->m_bSuffixH;
    m_nValueA = o->m_nValueA;
    m_nValueB = o->m_nValueB;
    m_nValueC = o->m_nValueC;
  }
}
