/*
 * Implements the property states of buttons, legends, videos, images and animations, which keep
 * their picture in a CResContainer. ContainerPropState forwards the picture settings to whichever
 * container Current() returns. Serialize chooses between a tagged and a classic record; the
 * rectangle base goes first in both, then the type's own fields in a fixed order that is the file
 * format. Writing is gated by the archive's target version and reading by m_nRecordVersion. Image
 * and animation states also reach settings held by their object, through a pointer that may be
 * null.
 */
#include "qvmodel/imagestates.h"

#include <cstdlib>
#include <cstring>

#include "qvmodel/objectroles.h"
#include "qvmodel/typestate.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"

IMPLEMENT_SERIAL(CButtonPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CLegendPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CVideoPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CImagePropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CAnimationPropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)

using qv::model::Admits;
namespace since = qv::model::since;
using qv::model::AdmitsOutsideGap;
using qv::model::AttachContainer;
using qv::model::GuardTypeFields;
using qv::model::ImagePartCopyAllowed;
using qv::model::ReadNested;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
using qv::model::TypeLevelCount;
using qv::model::WithBaseCount;
using qv::model::WriteNested;
using qv::model::WrittenVersion;

namespace qv::model {

// All these accessors act on the container that Current() returns at the time of the call. A state
// with several containers must therefore select one first, as the gauge does when it collects
// image names.
void ContainerPropState::SetImageName(const CString& name) { Current().m_strName = name; }
CString ContainerPropState::GetImageName() const { return Current().m_strName; }
void ContainerPropState::SetGraphicsMode(int mode) { Current().m_nGraphicsMode = mode; }
int ContainerPropState::GetGraphicsMode() const { return Current().m_nGraphicsMode; }
BOOL ContainerPropState::IsDither() const { return Current().m_bDither; }
void ContainerPropState::SetDither(BOOL dither) { Current().m_bDither = dither; }
int ContainerPropState::GetDitherStyle() const { return Current().m_nDitherStyle; }
void ContainerPropState::SetDitherStyle(int style) { Current().m_nDitherStyle = style; }
void ContainerPropState::SetForeColor(COLORREF color) { Current().m_crFore = color; }
COLORREF ContainerPropState::GetForeColor() const { return Current().m_crFore; }
void ContainerPropState::SetForeColorFlag(WORD flag) { Current().m_wForeFlag = flag; }
WORD ContainerPropState::GetForeColorFlag() const { return Current().m_wForeFlag; }
void ContainerPropState::SetBackColor(COLORREF color) { Current().m_crBack = color; }
COLORREF ContainerPropState::GetBackColor() const { return Current().m_crBack; }
void ContainerPropState::SetBackColorFlag(WORD flag) { Current().m_wBackFlag = flag; }
WORD ContainerPropState::GetBackColorFlag() const { return Current().m_wBackFlag; }
BOOL ContainerPropState::IsTransparent() const { return Current().m_bTransparent; }
void ContainerPropState::SetTransparent(BOOL transparent) { Current().m_bTransparent = transparent; }
int ContainerPropState::GetGraphicSector() const { return Current().m_nGraphicSector; }
void ContainerPropState::SetGraphicSector(int sector) { Current().m_nGraphicSector = sector; }
// Reading lets the container work out the colour, while the setter stores m_crBleed directly.
COLORREF ContainerPropState::GetTransparentColor() { return Current().GetTransparencyColor(); }
void ContainerPropState::SetTransparentColor(COLORREF color) { Current().m_crBleed = color; }
int ContainerPropState::GetImageWidth() const { return Current().m_nWidth; }
void ContainerPropState::SetImageWidth(int width) { Current().m_nWidth = width; }
int ContainerPropState::GetImageHeight() const { return Current().m_nHeight; }
void ContainerPropState::SetImageHeight(int height) { Current().m_nHeight = height; }
void ContainerPropState::SetImageOffsetX(int x) { Current().m_nOffsetX = x; }
int ContainerPropState::GetImageOffsetX() const { return Current().m_nOffsetX; }
void ContainerPropState::SetImageOffsetY(int y) { Current().m_nOffsetY = y; }
int ContainerPropState::GetImageOffsetY() const { return Current().m_nOffsetY; }
void ContainerPropState::SetImagePosition(const CRect& rect) { Current().m_imagePosition = rect; }
// Fills the caller's rectangle and returns a copy of it as well.
CRect ContainerPropState::GetImagePosition(CRect& rect) const {
  rect = Current().m_imagePosition;
  return rect;
}
// These two ask the container for the size of its image, whereas GetImageWidth and GetImageHeight
// return the stored m_nWidth and m_nHeight.
int ContainerPropState::GetSourceImageHeight() const { return Current().GetImageHeight(); }
int ContainerPropState::GetSourceImageWidth() const { return Current().GetImageWidth(); }
BOOL ContainerPropState::IsInsideFrame() const { return Current().m_bInsideFrame; }
void ContainerPropState::SetInsideFrame(BOOL inside) { Current().m_bInsideFrame = inside; }
void ContainerPropState::SetFillMode(int mode) { Current().m_nFillMode = mode; }
int ContainerPropState::GetFillMode() const { return Current().m_nFillMode; }
CObjectResource* ContainerPropState::GetResourceItem() const { return Current().GetResourceItem(); }
CResContainer* ContainerPropState::GetImageContainer() { return &Current(); }
void ContainerPropState::SetImageSizeMode(int mode) { Current().m_nImageSizeMode = mode; }
int ContainerPropState::GetImageSizeMode() const { return Current().m_nImageSizeMode; }

}  // namespace qv::model

namespace {

// The order must mirror ReadDynamic. Legend and video records use this pair because their six
// values appear together; the button record gates its values one by one and streams them itself.
void WriteDynamic(CArchive& ar, const qv::model::DynamicGraphicValues& d) {
  ar << d.serialJoin << d.errorJoin << d.defaultPath << d.refreshRate << d.keepAspectRatio << d.aspectRatioJoin;
}

void ReadDynamic(CArchive& ar, qv::model::DynamicGraphicValues& d) {
  ar >> d.serialJoin >> d.errorJoin >> d.defaultPath >> d.refreshRate >> d.keepAspectRatio >> d.aspectRatioJoin;
}

// Returns false at the first field that fails, which also ends the caller's && chain.
bool WriteDynamicTagged(TaggedLevelWriter& out, const qv::model::DynamicGraphicValues& d) {
  return out.Int(d.serialJoin) && out.Int(d.errorJoin) && out.String(d.defaultPath) && out.Int(d.refreshRate) &&
         out.Long(d.keepAspectRatio) && out.Int(d.aspectRatioJoin);
}

// Values read before a failure stay in d; they are not rolled back.
bool ReadDynamicTagged(TaggedLevelReader& in, qv::model::DynamicGraphicValues& d) {
  return in.Int(d.serialJoin) && in.Int(d.errorJoin) && in.String(d.defaultPath) && in.Int(d.refreshRate) &&
         in.Int(d.keepAspectRatio) && in.Int(d.aspectRatioJoin);
}

// The container of a state marked as a 16-bit graphic is one too.
void Mark16Bit(CResContainer& container, int is16Bit) {
  if (is16Bit) container.m_b16Bit = 1;
}

// A text "red,green,blue" (missing parts 0, 0 and 255) as a colour.
COLORREF ParseRgb(const char* text) {
  // The text "10,20,30" gives those three parts, while "10" gives 10, 0 and 255. A null or empty
  // text ends up as pure blue.
  int parts[3] = {0, 0, 255};
  const char* p = text;
  for (int i = 0; i < 3 && p; ++i) {
    // Keeps the low eight bits instead of clamping, so 256 becomes 0 and 300 becomes 44. An empty
    // part, as in "1,,3", reads as 0.
    parts[i] = std::atoi(p) & 0xFF;
    // Without a further comma the loop ends and the remaining parts keep their defaults.
    p = std::strchr(p, ',');
    if (p) ++p;
  }
  return RGB(parts[0], parts[1], parts[2]);
}

}  // namespace

// ---- Button ----------------------------------------------------------------

CButtonPropState::CButtonPropState() = default;

// A new button shows the caption "Button" and has a container made for the owner's panel.
CButtonPropState::CButtonPropState(CDrawRect* owner, int active)
    : ContainerPropState(owner, active), m_container(qv::model::PanelOf(owner)) {
  m_textDisplay.m_strText = "Button";
  AttachContainer(m_container, owner);
}

// Detaches the resource item before the container itself is destroyed.
CButtonPropState::~CButtonPropState() { m_container.SetResourceItem(nullptr, FALSE); }

// The classic record holds the container first, then the button's own fields. The dynamic values
// joined the format in stages, so they are streamed individually and not through WriteDynamic and
// ReadDynamic.
void CButtonPropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      const int v = qv::model::WrittenVersion(ar);
      m_container.SerializePlain(ar);
      ar << m_strButton1 << m_strButton2 << m_nGraphicSector << m_bCompressed << m_nButtonValue << m_dynamic.serialJoin
         << m_dynamic.errorJoin << m_dynamic.defaultPath << m_dynamic.refreshRate;
      if (Admits(v, since::kDynamicKeepAspect)) ar << m_dynamic.keepAspectRatio;
      if (Admits(v, since::kDynamicAspectJoin)) ar << m_dynamic.aspectRatioJoin;
      if (AdmitsOutsideGap(v, since::kDynamicImageExtra)) ar << m_nImageExtra;
      return;
    }
    // The limits test the version the record was saved with. A value that is absent from an older
    // record is not touched and keeps its present setting.
    const int v = m_nRecordVersion;
    m_container.SerializePlain(ar);
    // Has to follow the container's own reading, so that the state's 16-bit flag has the last
    // word.
    Mark16Bit(m_container, Is16BitsGraphic());
    ar >> m_strButton1 >> m_strButton2 >> m_nGraphicSector >> m_bCompressed >> m_nButtonValue;
    if (Admits(v, since::kDynamicSerialJoin)) ar >> m_dynamic.serialJoin;
    // These three values share one limit and are read as a block; taking just one would shift the
    // rest of the stream.
    if (Admits(v, since::kDynamicErrorJoin))
      ar >> m_dynamic.errorJoin >> m_dynamic.defaultPath >> m_dynamic.refreshRate;
    if (Admits(v, since::kDynamicKeepAspect)) ar >> m_dynamic.keepAspectRatio;
    if (Admits(v, since::kDynamicAspectJoin)) ar >> m_dynamic.aspectRatioJoin;
    if (AdmitsOutsideGap(v, since::kDynamicImageExtra)) ar >> m_nImageExtra;
  });
}

// The tagged record has the text display, which this classic block does not write. It leaves out
// m_strButton1, m_strButton2 and m_nButtonValue, which the classic block carries.
void CButtonPropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      // The chain is there for its short circuit: after a failed write the later fields are not
      // attempted. Its result is not used.
      WriteNested(out, ar, m_textDisplay) && WriteNested(out, ar, m_container) && out.Int(m_nGraphicSector) &&
          out.Long(m_bCompressed) && WriteDynamicTagged(out, m_dynamic) && out.Int(m_nImageExtra);
      return;
    }
    TaggedLevelReader in(ar);
    // If the record breaks off, the fields read so far are kept and the surplus is not skipped.
    if (ReadNested(in, ar, m_textDisplay) && ReadNested(in, ar, m_container) && in.Int(m_nGraphicSector) &&
        in.Int(m_bCompressed) && ReadDynamicTagged(in, m_dynamic) && in.Int(m_nImageExtra))
      in.SkipSurplus();
  });
}

// Later limits override earlier ones, so version 3500 passes 3400 and 3402 and yields 9. The steps
// follow the tagged order: serial join at 3400, three more dynamic values at 3402, the two aspect
// values at 3704 and 3711, and the image extra at 4303. The final 12 is one more than the 11
// fields written, so a new field needs a new step here.
int CButtonPropState::GetTypeFieldCount(int version, BOOL withBase) {
  const int v = version;
  int count = 5;
  if (v >= 3400) count = 6;
  if (v >= 3402) count = 9;
  if (v >= 3704) count = 10;
  if (v >= 3711) count = 11;
  if (v >= 4303) count = 12;
  return WithBaseCount(*this, version, TypeLevelCount(version, count), withBase);
}

// The rectangle part and the text are copied from any kind of state, the picture part just from
// another button. The dynamic values stay as they are.
void CButtonPropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  CopyTextDisplay(other);
  const auto* o = dynamic_cast<const CButtonPropState*>(other);
  // A refused image leaves the sector, compression and extra value alone too, so that they still
  // belong to the container kept here.
  if (!o || !ImagePartCopyAllowed(o->m_container)) return;
  m_container.CopyFrom(o->m_container);
  m_nGraphicSector = o->m_nGraphicSector;
  m_bCompressed = o->m_bCompressed;
  m_nImageExtra = o->m_nImageExtra;
}

// ---- Legend ----------------------------------------------------------------

CLegendPropState::CLegendPropState() = default;

// Starts with the caption "Legend" and a container made for the owner's panel.
CLegendPropState::CLegendPropState(CDrawRect* owner, int active)
    : ContainerPropState(owner, active), m_container(qv::model::PanelOf(owner)) {
  m_textDisplay.m_strText = "Legend";
  AttachContainer(m_container, owner);
}

// All of the legend's own fields sit behind one version limit. Below it, the classic record
// consists of the rectangle part alone, in both directions.
void CLegendPropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] {
    // One variable serves saving and loading, so both halves pass through the same test.
    const int v = ar.IsStoring() ? qv::model::WrittenVersion(ar) : m_nRecordVersion;
    if (!Admits(v, since::kLegendStateFields)) return;
    if (ar.IsStoring()) {
      m_container.SerializePlain(ar);
      ar << m_strLegend1 << m_strLegend2 << m_nGraphicSector << m_bCompressed;
      WriteDynamic(ar, m_dynamic);
      if (AdmitsOutsideGap(v, since::kDynamicImageExtra)) ar << m_nImageExtra;
      return;
    }
    m_container.SerializePlain(ar);
    ar >> m_strLegend1 >> m_strLegend2 >> m_nGraphicSector >> m_bCompressed;
    // Needs no limits per value, because the test at the top already covers the whole block.
    ReadDynamic(ar, m_dynamic);
    if (AdmitsOutsideGap(v, since::kDynamicImageExtra)) ar >> m_nImageExtra;
  });
}

// Uses the same field order as the button. The two legend strings are not part of the tagged
// record.
void CLegendPropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      WriteNested(out, ar, m_textDisplay) && WriteNested(out, ar, m_container) && out.Int(m_nGraphicSector) &&
          out.Long(m_bCompressed) && WriteDynamicTagged(out, m_dynamic) && out.Int(m_nImageExtra);
      return;
    }
    TaggedLevelReader in(ar);
    if (ReadNested(in, ar, m_textDisplay) && ReadNested(in, ar, m_container) && in.Int(m_nGraphicSector) &&
        in.Int(m_bCompressed) && ReadDynamicTagged(in, m_dynamic) && in.Int(m_nImageExtra))
      in.SkipSurplus();
  });
}

// Before 4201 the count is 2. Version 4250 gives 11, and from 4303 the image extra makes it 12,
// one more than the 11 fields the writer lists.
int CLegendPropState::GetTypeFieldCount(int version, BOOL withBase) {
  const int v = version;
  const int count = v >= 4303 ? 12 : (v >= 4201 ? 11 : 2);
  return WithBaseCount(*this, version, TypeLevelCount(version, count), withBase);
}

// Of the dynamic values, the aspect ratio join is the one taken over. As with the button, the
// picture part needs a source of the same type whose image may be copied.
void CLegendPropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  CopyTextDisplay(other);
  const auto* o = dynamic_cast<const CLegendPropState*>(other);
  if (!o || !ImagePartCopyAllowed(o->m_container)) return;
  m_container.CopyFrom(o->m_container);
  m_nGraphicSector = o->m_nGraphicSector;
  m_bCompressed = o->m_bCompressed;
  m_dynamic.aspectRatioJoin = o->m_dynamic.aspectRatioJoin;
  m_nImageExtra = o->m_nImageExtra;
}

// ---- Video -----------------------------------------------------------------

CVideoPropState::CVideoPropState() = default;

// Starts with white text on a face colour that the panel may supply, and a frame that depends on
// the panel ID.
CVideoPropState::CVideoPropState(CDrawRect* owner, int active)
    : ContainerPropState(owner, active), m_container(qv::model::PanelOf(owner)) {
  m_textDisplay.m_strText = "No Video Present";
  m_textDisplay.m_crTextColor = 0xFFFFFF;
  char buffer[100] = {};
  const qvpanelcaps::PanelRef& panel = GetPanel();
  // The property number depends on the state: 4012 for active, 1012 for inactive. The buffer is
  // parsed as "red,green,blue" when the query answers 2. Otherwise the face is 0xFF0000, which is
  // blue, because a COLORREF keeps red in its low byte.
  if (panel.GetPropInitialValue(active ? 4012 : 1012, buffer, 100, 23, 0) == 2)
    m_crFace = ParseRgb(buffer);
  else
    m_crFace = 0xFF0000;
  const int id = panel.GetPanelID();
  // These four panels get a frame of width 2 with style and colour set to 0. On others just the
  // width is set, and style and colour stay as the base left them.
  if (id == 144 || id == 148 || id == 149 || id == 173) {
    m_nFrameWidth = 2;
    m_nFrameStyle = 0;
    m_crFrame = 0;
  } else {
    m_nFrameWidth = 0;
  }
  AttachContainer(m_container, owner);
}

// As with the button, the resource item is detached while the container still exists.
CVideoPropState::~CVideoPropState() { m_container.SetResourceItem(nullptr, FALSE); }

// As for the legend, one limit covers the whole block. The video record has m_nVideoValue before
// the dynamic values and no image extra after them.
void CVideoPropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] {
    const int v = ar.IsStoring() ? qv::model::WrittenVersion(ar) : m_nRecordVersion;
    if (!Admits(v, since::kVideoStateFields)) return;
    if (ar.IsStoring()) {
      m_container.SerializePlain(ar);
      ar << m_strVideo1 << m_strVideo2 << m_nGraphicSector << m_bCompressed << m_nVideoValue;
      WriteDynamic(ar, m_dynamic);
      return;
    }
    // Reads in exactly the order written above; the stream has no field names, so a change on one
    // side has to be made on the other.
    m_container.SerializePlain(ar);
    ar >> m_strVideo1 >> m_strVideo2 >> m_nGraphicSector >> m_bCompressed >> m_nVideoValue;
    ReadDynamic(ar, m_dynamic);
  });
}

// The two video strings and m_nVideoValue are left out here, so the record ends with the dynamic
// values.
void CVideoPropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      WriteNested(out, ar, m_textDisplay) && WriteNested(out, ar, m_container) && out.Int(m_nGraphicSector) &&
          out.Long(m_bCompressed) && WriteDynamicTagged(out, m_dynamic);
      return;
    }
    TaggedLevelReader in(ar);
    if (ReadNested(in, ar, m_textDisplay) && ReadNested(in, ar, m_container) && in.Int(m_nGraphicSector) &&
        in.Int(m_bCompressed) && ReadDynamicTagged(in, m_dynamic))
      in.SkipSurplus();
  });
}

// From 3803 the count is 11, one more than the ten fields written: text, container, sector,
// compression and six dynamic values.
int CVideoPropState::GetTypeFieldCount(int version, BOOL withBase) {
  return WithBaseCount(*this, version, TypeLevelCount(version, version >= 3803 ? 11 : 2), withBase);
}

// Takes over the dynamic values as a whole, together with the picture part.
void CVideoPropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  CopyTextDisplay(other);
  const auto* o = dynamic_cast<const CVideoPropState*>(other);
  if (!o || !ImagePartCopyAllowed(o->m_container)) return;
  m_container.CopyFrom(o->m_container);
  m_nGraphicSector = o->m_nGraphicSector;
  m_bCompressed = o->m_bCompressed;
  m_dynamic = o->m_dynamic;
}

// ---- Image -----------------------------------------------------------------

CImagePropState::CImagePropState() = default;

// The cast looks for the value interface in the owner object. It gives null if the owner does not
// implement it, and the forwarding methods further down then fall back to defaults.
CImagePropState::CImagePropState(CDrawRect* owner, int active)
    : CImagePropState(owner, dynamic_cast<CImageObjectValues*>(owner), active) {}

// The explicit defaults are for the inactive state. An active one returns early, with its
// container emptied and the image extra at 0, and keeps what the base constructor and member
// initialisers set.
CImagePropState::CImagePropState(CDrawRect* owner, CImageObjectValues* image, int active)
    : ContainerPropState(owner, active), m_container(qv::model::PanelOf(owner)) {
  m_pImage = image;
  m_container.SetResourceItem(nullptr, FALSE);
  m_nImageExtra = 0;
  if (active) return;
  // Inactive states alone get the owner set on the container here.
  m_container.SetOwner(owner);
  m_bStretch = 0;
  m_container.m_bDither = FALSE;
  m_container.m_nDitherStyle = 0;
  m_crFore = 0xFFFFFF;
  m_wForeFlag = m_wBackFlag = 0;
  m_crBack = 0;
  m_nImageValue = 0;
  m_nFrameWidth = 0;
  m_crFrame = 0;
  m_crFace = 0xC0C0C0;
}

CImagePropState::~CImagePropState() { m_container.SetResourceItem(nullptr, FALSE); }

// The classic record stores both colours and then both flags, while the tagged one puts each flag
// right after its colour. The two orders cannot be exchanged.
void CImagePropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat) {
    SerializeTaggedFormat(ar);
    return;
  }
  CDrawRectPropState::Serialize(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      m_container.SerializePlain(ar);
      ar << m_bStretch << m_nImageValue << static_cast<DWORD>(m_crFore) << static_cast<DWORD>(m_crBack) << m_wForeFlag
         << m_wBackFlag << m_nImageExtra;
      return;
    }
    const int v = m_nRecordVersion;
    m_container.SerializePlain(ar);
    // The flag comes from the image object, so the mark reflects what the object holds at this
    // moment. Without an object it is 0 and the container stays as read.
    Mark16Bit(m_container, Is16BitsGraphic());
    // The colours are stored as DWORD values, so they are read into DWORD locals and assigned
    // afterwards.
    DWORD fore = 0;
    DWORD back = 0;
    ar >> m_bStretch >> m_nImageValue >> fore >> back >> m_wForeFlag >> m_wBackFlag;
    m_crFore = fore;
    m_crBack = back;
    // A record without this field leaves the value set earlier.
    if (Admits(v, since::kImageExtra)) ar >> m_nImageExtra;
  });
}

// Unlike buttons, legends and videos, an image has no nested text display, so the container is the
// first field.
void CImagePropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      WriteNested(out, ar, m_container) && out.Long(m_bStretch) && out.Int(m_nImageValue) && out.Dword(m_crFore) &&
          out.Word(m_wForeFlag) && out.Dword(m_crBack) && out.Word(m_wBackFlag) && out.Int(m_nImageExtra);
      return;
    }
    TaggedLevelReader in(ar);
    if (ReadNested(in, ar, m_container) && in.Int(m_bStretch) && in.Int(m_nImageValue) && in.Dword(m_crFore) &&
        in.Word(m_wForeFlag) && in.Dword(m_crBack) && in.Word(m_wBackFlag) && in.Int(m_nImageExtra))
      in.SkipSurplus();
  });
}

// The image extra accounts for the step from 8 to 9 at version 3400; 9 is one more than the eight
// fields written.
int CImagePropState::GetTypeFieldCount(int version, BOOL withBase) {
  return WithBaseCount(*this, version, TypeLevelCount(version, version >= 3400 ? 9 : 8), withBase);
}

// Takes no text from the source. A source of another type, or an image that may not be copied,
// leaves the fields below unchanged.
void CImagePropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  const auto* o = dynamic_cast<const CImagePropState*>(other);
  if (!o || !ImagePartCopyAllowed(o->m_container)) return;
  m_container.CopyFrom(o->m_container);
  m_bStretch = o->m_bStretch;
  m_nImageValue = o->m_nImageValue;
  m_crFore = o->m_crFore;
  m_wForeFlag = o->m_wForeFlag;
  m_crBack = o->m_crBack;
  m_wBackFlag = o->m_wBackFlag;
  m_nImageExtra = o->m_nImageExtra;
}

// From here on the settings belong to the image object and not to the state, so states with the
// same object share them and a change through one shows in the others. Without an object, getters
// return 0, FALSE or an empty string and setters do nothing.
BOOL CImagePropState::IsCompressed() const { return m_pImage ? m_pImage->IsCompressed() : FALSE; }
void CImagePropState::SetCompressed(BOOL on) {
  if (m_pImage) m_pImage->SetCompressed(on);
}
void CImagePropState::Set16BitsGraphic(int on) {
  if (m_pImage) m_pImage->Set16BitsGraphic(on);
}
int CImagePropState::Is16BitsGraphic() const { return m_pImage ? m_pImage->Is16BitsGraphic() : 0; }
int CImagePropState::GetSerialPathJoin() const { return m_pImage ? m_pImage->GetSerialPathJoin() : 0; }
void CImagePropState::SetSerialPathJoin(int v) {
  if (m_pImage) m_pImage->SetSerialPathJoin(v);
}
int CImagePropState::GetErrorReportJoin() const { return m_pImage ? m_pImage->GetErrorReportJoin() : 0; }
void CImagePropState::SetErrorReportJoin(int v) {
  if (m_pImage) m_pImage->SetErrorReportJoin(v);
}
CString CImagePropState::GetDefaultPath() const { return m_pImage ? m_pImage->GetDefaultPath() : CString(); }
void CImagePropState::SetDefaultPath(const CString& v) {
  if (m_pImage) m_pImage->SetDefaultPath(v);
}
int CImagePropState::GetRefreshRate() const { return m_pImage ? m_pImage->GetRefreshRate() : 0; }
void CImagePropState::SetRefreshRate(int v) {
  if (m_pImage) m_pImage->SetRefreshRate(v);
}
int CImagePropState::GetAspectRatioJoin() const { return m_pImage ? m_pImage->GetAspectRatioJoin() : 0; }
void CImagePropState::SetAspectRatioJoin(int v) {
  if (m_pImage) m_pImage->SetAspectRatioJoin(v);
}
int CImagePropState::GetDynamicGraphicValue() const { return m_pImage ? m_pImage->GetDynamicGraphicValue() : 0; }
void CImagePropState::SetDynamicGraphicValue(int v) {
  if (m_pImage) m_pImage->SetDynamicGraphicValue(v);
}

// ---- Animation -------------------------------------------------------------

CAnimationPropState::CAnimationPropState() = default;

// Finds the animation's value interface in the owner by a cast, which gives null when the owner
// lacks it.
CAnimationPropState::CAnimationPropState(CDrawRect* owner, int active)
    : CAnimationPropState(owner, dynamic_cast<CAnimationObjectValues*>(owner), active) {}

// Sets a light grey face and attaches the container; frames and picture settings stay with the
// animation object.
CAnimationPropState::CAnimationPropState(CDrawRect* owner, CAnimationObjectValues* animation, int active)
    : ContainerPropState(owner, active), m_container(qv::model::PanelOf(owner)) {
  m_pAnimation = animation;
  m_crFace = 0xC0C0C0;
  AttachContainer(m_container, owner);
}

// In the classic format an animation state adds nothing to the rectangle part. Its container is
// stored in the tagged format.
void CAnimationPropState::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat)
    SerializeTaggedFormat(ar);
  else
    CDrawRectPropState::Serialize(ar);
}

void CAnimationPropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  GuardTypeFields(ar, [&] {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
      WriteNested(out, ar, m_container);
      return;
    }
    TaggedLevelReader in(ar);
    // A container that cannot be read ends the load here, before the 16-bit mark and the skipping
    // of surplus fields.
    if (!ReadNested(in, ar, m_container)) return;
    // The object's flag is asked for directly, with 0 standing in when there is no object.
    Mark16Bit(m_container, m_pAnimation ? m_pAnimation->Is16BitsGraphic() : 0);
    in.SkipSurplus();
  });
}

// The container is the single field written, so the count is 2 for any version, again one more
// than the fields.
int CAnimationPropState::GetTypeFieldCount(int version, BOOL withBase) {
  return WithBaseCount(*this, version, TypeLevelCount(version, 2), withBase);
}

// Copies the container from any other animation state; the frame list is not touched, since the
// object holds it.
void CAnimationPropState::CopyFromObject(const CDrawObjPropState* other) {
  CDrawRectPropState::CopyFromObject(other);
  if (const auto* o = dynamic_cast<const CAnimationPropState*>(other)) m_container.CopyFrom(o->m_container);
}

// The names come from the object's frame list and not from the container, so one state can add
// many. Empty names are not filtered out here.
void CAnimationPropState::CollectImageNames(CStringArray& names) {
  if (!m_pAnimation) return;
  for (const CString& frame : m_pAnimation->GetFrameNames()) names.Add(frame);
}

// The first frame's name stands for the whole animation.
CString CAnimationPropState::GetImageName() const {
  return m_pAnimation ? m_pAnimation->GetFirstFrameName() : CString();
}
// These settings go to the animation object instead of the current container, so states of one
// object share a single graphics mode and dither setting. With no object, a setter has no effect
// and its getter gives 0 or FALSE.
void CAnimationPropState::SetGraphicsMode(int mode) {
  if (m_pAnimation) m_pAnimation->SetGraphicsMode(mode);
}
int CAnimationPropState::GetGraphicsMode() const { return m_pAnimation ? m_pAnimation->GetGraphicsMode() : 0; }
BOOL CAnimationPropState::IsDither() const { return m_pAnimation ? m_pAnimation->IsDither() : FALSE; }
void CAnimationPropState::SetDither(BOOL dither) {
  if (m_pAnimation) m_pAnimation->SetDither(dither);
}
int CAnimationPropState::GetDitherStyle() const { return m_pAnimation ? m_pAnimation->GetDitherStyle() : 0; }
void CAnimationPropState::SetDitherStyle(int style) {
  if (m_pAnimation) m_pAnimation->SetDitherStyle(style);
}
BOOL CAnimationPropState::IsCompressed() const { return m_pAnimation ? m_pAnimation->IsCompressed() : FALSE; }
void CAnimationPropState::SetCompressed(BOOL on) {
  if (m_pAnimation) m_pAnimation->SetCompressed(on);
}
int CAnimationPropState::GetTranslucency() const { return m_pAnimation ? m_pAnimation->GetTranslucency() : 0; }
void CAnimationPropState::SetTranslucency(int translucency) {
  if (m_pAnimation) m_pAnimation->SetTranslucency(translucency);
}
void CAnimationPropState::Set16BitsGraphic(int on) {
  if (m_pAnimation) m_pAnimation->Set16BitsGraphic(on);
}
