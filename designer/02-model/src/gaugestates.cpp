/*
 * Stores, loads and copies the states of analog gauges and sliders, which share one base with two
 * image containers. Serialize picks the tagged or the classic record from the archive's context,
 * and in both the rectangle base handles its part first. The field order and version limits are
 * the file format, so the writing and reading halves have to change together. GetTypeFieldCount
 * gives the tagged writer its count and has to follow the fields written.
 */
#include "qvmodel/gaugestates.h"

#include "qvmodel/recordutil.h"
#include "qvmodel/typestate.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"

IMPLEMENT_SERIAL(CAnalogGaugePropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CSliderPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)

namespace qv::model {

GaugeLikePropState::GaugeLikePropState() = default;

// The text is emptied, and both image containers are created for the owner's panel with the same
// starting graphics mode and sector.
GaugeLikePropState::GaugeLikePropState(CDrawRect* owner, int active)
    : ContainerPropState(owner, active),
      m_containers{CResContainer(qv::model::PanelOf(owner)), CResContainer(qv::model::PanelOf(owner))} {
  m_textDisplay.m_strText.Empty();
  for (CResContainer& c : m_containers) {
    AttachContainer(c, owner);
    c.m_nGraphicsMode = 2;
    c.m_nGraphicSector = 4;
  }
}

// Detaches the resource items while the containers still exist.
GaugeLikePropState::~GaugeLikePropState() {
  for (CResContainer& c : m_containers) c.SetResourceItem(nullptr, FALSE);
}

// Writing is gated by the archive's target version, reading by m_nRecordVersion, which must
// therefore be set before this runs. Fields that a record is too old for keep the values they had.
void GaugeLikePropState::SerializeClassic(CArchive& ar) {
  const bool slider = IsSlider();
  if (ar.IsStoring()) {
    const int v = qv::model::WrittenVersion(ar);
    ar << static_cast<DWORD>(m_crIndicator) << m_wIndicatorFlag << m_nBarFillDirection << m_nDirection << m_nLineStyle
       << m_nBarOrLine << m_nLineThickness << m_nLineOrientation;
    if (slider || Admits(v, since::kGaugeImages)) {
      m_containers[0].SerializePlain(ar);
      m_containers[1].SerializePlain(ar);
      ar << m_compressed[0] << m_compressed[1];
    }
    if (slider || Admits(v, since::kGaugeValues)) ar << m_nValueA << m_nValueB;
    if (Admits(v, since::kGauge16BitIndicator)) ar << m_bIndicator16Bit;
    if (AdmitsOutsideGap(v, since::kGaugeImageExtra)) ar << m_imageExtra[0] << m_imageExtra[1];
    return;
  }
  const int v = m_nRecordVersion;
  DWORD color = 0;
  ar >> color >> m_wIndicatorFlag >> m_nBarFillDirection >> m_nDirection >> m_nLineStyle >> m_nBarOrLine >>
      m_nLineThickness >> m_nLineOrientation;
  m_crIndicator = color;
  if (Admits(v, since::kGaugeImages)) {
    m_containers[0].SerializePlain(ar);
    m_containers[1].SerializePlain(ar);
    // The mark is set once both containers have been read, and covers the pair.
    if (Is16BitsGraphic()) m_containers[0].m_b16Bit = m_containers[1].m_b16Bit = 1;
    ar >> m_compressed[0] >> m_compressed[1];
  }
  // The bound applies to the stored number, before doubling. Records below 3104 hold half the
  // thickness used now: a stored 3 becomes 6 at version 3103 and stays 3 at 3104.
  m_nLineThickness = qv::model::BoundExtent(m_nLineThickness);
  if (v < 3104) m_nLineThickness *= 2;
  // A slider's first value has a version limit of its own, whereas the analog gauge reads both
  // values under one.
  if (slider) {
    if (Admits(v, since::kSliderValueA)) ar >> m_nValueA;
    if (Admits(v, since::kGaugeValues)) ar >> m_nValueB;
  } else if (Admits(v, since::kGaugeValues)) {
    ar >> m_nValueA >> m_nValueB;
  }
  if (Admits(v, since::kGauge16BitIndicator)) ar >> m_bIndicator16Bit;
  if (AdmitsOutsideGap(v, since::kGaugeImageExtra)) ar >> m_imageExtra[0] >> m_imageExtra[1];
}

// Each && chain stops at the first field that fails, so nothing after it is written or read out of
// step.
void GaugeLikePropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  const bool slider = IsSlider();
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      // The writer needs the field count up front, and for this level alone, hence FALSE for the
      // base.
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      // Sliders store thickness before orientation, analog gauges the other way round. The reader
      // below makes the same choice, and swapping either one would exchange the two values.
      const bool geometry = WriteNested(out, ar, m_textDisplay) && out.Dword(m_crIndicator) &&
                            out.Word(m_wIndicatorFlag) && out.Int(m_nBarFillDirection) && out.Int(m_nDirection) &&
                            out.Int(m_nLineStyle) && out.Int(m_nBarOrLine) &&
                            (slider ? out.Int(m_nLineThickness) && out.Int(m_nLineOrientation)
                                    : out.Int(m_nLineOrientation) && out.Int(m_nLineThickness));
      geometry&& WriteNested(out, ar, m_containers[0]) && WriteNested(out, ar, m_containers[1]) &&
          out.Long(m_compressed[0]) && out.Long(m_compressed[1]) && out.Int(m_nValueA) && out.Int(m_nValueB) &&
          (slider ? out.Long(m_bIndicator16Bit) : out.Int(m_bIndicator16Bit)) && out.Int(m_imageExtra[0]) &&
          out.Long(m_imageExtra[1]);
      return;
    }
    TaggedLevelReader in(ar);
    const bool geometry = ReadNested(in, ar, m_textDisplay) && in.Dword(m_crIndicator) && in.Word(m_wIndicatorFlag) &&
                          in.Int(m_nBarFillDirection) && in.Int(m_nDirection) && in.Int(m_nLineStyle) &&
                          in.Int(m_nBarOrLine) &&
                          (slider ? in.Int(m_nLineThickness) && in.Int(m_nLineOrientation)
                                  : in.Int(m_nLineOrientation) && in.Int(m_nLineThickness));
    // Done before the early return, so that a record that breaks off still leaves a bounded
    // thickness.
    m_nLineThickness = qv::model::BoundExtent(m_nLineThickness);
    if (!geometry) return;
    if (!ReadNested(in, ar, m_containers[0]) || !ReadNested(in, ar, m_containers[1]) || !in.Int(m_compressed[0]) ||
        !in.Int(m_compressed[1]))
      return;
    if (m_nRecordVersion < 3104) m_nLineThickness *= 2;
    // Surplus fields are skipped only after all the expected ones have been read.
    if (in.Int(m_nValueA) && in.Int(m_nValueB) && in.Int(m_bIndicator16Bit) && in.Int(m_imageExtra[0]) &&
        in.Int(m_imageExtra[1]))
      in.SkipSurplus();
  });
}

// The cast is to the shared base, so a gauge and a slider can copy from each other. From other
// kinds of state, just the rectangle part and the text are taken.
void GaugeLikePropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  CopyTextDisplay(other);
  const auto* o = dynamic_cast<const GaugeLikePropState*>(other);
  if (!o) return;
  m_crIndicator = o->m_crIndicator;
  m_wIndicatorFlag = o->m_wIndicatorFlag;
  m_nBarFillDirection = o->m_nBarFillDirection;
  m_nDirection = o->m_nDirection;
  m_nLineStyle = o->m_nLineStyle;
  m_nBarOrLine = o->m_nBarOrLine;
  m_nLineThickness = o->m_nLineThickness;
  m_nLineOrientation = o->m_nLineOrientation;
  m_nValueA = o->m_nValueA;
  m_nValueB = o->m_nValueB;
  m_bIndicator16Bit = o->m_bIndicator16Bit;
  for (int i = 0; i < 2; ++i) {
    // The two images are judged separately. A refused one keeps its container, compression and
    // extra value together, so they still match.
    if (!ImagePartCopyAllowed(o->m_containers[i])) continue;
    m_containers[i].CopyFrom(o->m_containers[i]);
    m_compressed[i] = o->m_compressed[i];
    m_imageExtra[i] = o->m_imageExtra[i];
  }
}

// Names are read through the selected image, so each must be selected first. The earlier selection
// is not restored: image 1 is selected last.
void GaugeLikePropState::CollectImageNames(CStringArray& names) {
  for (int i = 0; i < 2; ++i) {
    SelectImage(i);
    const CString name = GetImageName();
    if (!name.IsEmpty()) names.Add(name);
  }
}

}  // namespace qv::model

using qv::model::GuardTypeFields;
using qv::model::TypeLevelCount;
using qv::model::WithBaseCount;
using qv::model::WrittenVersion;

// The indicator starts black. Under the kCompilerZkt compiler type, green and four-colour displays
// get green and white displays get white.
CAnalogGaugePropState::CAnalogGaugePropState(CDrawRect* owner, int active) : GaugeLikePropState(owner, active) {
  m_crIndicator = 0;
  if (GetPanel().GetCompilerType() == pnl::kCompilerZkt) {
    const int display = GetPanel().GetDisplayType();
    if (display == pnl::kDisplayGreen || display == pnl::kDisplayFourColour) m_crIndicator = 0x00FF00;
    if (display == pnl::kDisplayWhite) m_crIndicator = 0xFFFFFF;
  }
}

void CAnalogGaugePropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] { SerializeClassic(ar); });
}

// The limits rise, so the last one passed wins: version 3500 gives 16. The steps follow the tagged
// field order: images and compression add four, the values two, the 16-bit flag one and the image
// extras two. The final 19 is one more than the 18 fields listed by the writer.
int CAnalogGaugePropState::GetTypeFieldCount(int version, BOOL withBase) {
  const int v = version;
  int count = 10;
  if (v >= 3101) count = 14;
  if (v >= 3401) count = 16;
  if (v >= 3900) count = 17;
  if (v >= 4303) count = 19;
  return WithBaseCount(*this, version, TypeLevelCount(version, count), withBase);
}

// Unlike the analog gauge, a slider starts with a black indicator on any panel.
CSliderPropState::CSliderPropState(CDrawRect* owner, int active) : GaugeLikePropState(owner, active) {
  m_crIndicator = 0;
}

void CSliderPropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] { SerializeClassic(ar); });
}

// Differs from the analog gauge at 3400, where the first value arrives alone: 15 there and 16 from
// 3401, while the gauge goes straight from 14 to 16.
int CSliderPropState::GetTypeFieldCount(int version, BOOL withBase) {
  const int v = version;
  int count = 10;
  if (v >= 3101) count = 14;
  if (v >= 3400) count = 15;
  if (v >= 3401) count = 16;
  if (v >= 3900) count = 17;
  if (v >= 4303) count = 19;
  return WithBaseCount(*this, version, TypeLevelCount(version, count), withBase);
}
