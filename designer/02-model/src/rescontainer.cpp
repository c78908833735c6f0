/*
 * Holds how one image resource is shown (size, offsets, colours, dither and fill) and reads or
 * writes that as a plain or a tagged record. The image belongs to a separate resource item, on
 * which the container counts a reference for its owner object and its owner page. Those references
 * are released with the owners set at that moment, so an owner must change between a release and a
 * new add. Image queries go through the item and fall back to a plain value when it has no image.
 * Both read paths end by bounding the geometry.
 */
#include "qvmodel/rescontainer.h"

#include <algorithm>

#include "qvimageres/imageres.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

IMPLEMENT_DYNAMIC(CResContainer, CObject)

CResContainer::CResContainer() : CResContainer(qv::model::ReadOrCurrentPanel()) {}

// Sets just the three members whose defaults depend on the panel; they are gathered in one struct
// so that a single Remembered call covers them.
CResContainer::CResContainer(const qvpanelcaps::PanelRef& panel) {
  // The panel's answers alone; every state read holds a container.
  struct PanelContainerDefaults {
    int graphicsMode;
    int ditherStyle;
    int fillMode;
  };
  const PanelContainerDefaults d =
      qv::model::PanelAnswerScope::Remembered<PanelContainerDefaults>(panel, 0, 0, [&panel] {
        const int code = panel.GetPanelCode();
        // A plain shape panel gives graphics mode 4 and dither style 0, a rich one 2 and 7, and a
        // panel in neither case 2 and 0.
        return PanelContainerDefaults{
            code == pnl::kCodePlainShape ? 4 : 2,
            (code == pnl::kCodeRich || code == pnl::kCodeRichWeb || code == pnl::kCodeRichClock) ? 7 : 0,
            panel.GetImageFillModeDefaultValue(-1)};
      });
  m_nGraphicsMode = d.graphicsMode;
  m_nDitherStyle = d.ditherStyle;
  m_nFillMode = d.fillMode;
}

// Gives back the references but doesn't delete the item, which must still exist here if an owner
// is set.
CResContainer::~CResContainer() { ReleaseItemRefs(); }

// Takes more than CopyFrom does: also the version, the item, the graphic sector, m_b16Bit, and the
// size in every graphics mode. The owners stay as they are.
CResContainer& CResContainer::operator=(const CResContainer& o) {
  if (this == &o) return *this;
  m_nVersion = o.m_nVersion;
  m_strName = o.m_strName;
  m_pItem = o.m_pItem;
  m_bTransparent = o.m_bTransparent;
  m_crBleed = o.m_crBleed;
  m_crFore = o.m_crFore;
  m_crBack = o.m_crBack;
  m_wBackFlag = o.m_wBackFlag;
  m_wForeFlag = o.m_wForeFlag;
  m_nGraphicsMode = o.m_nGraphicsMode;
  m_nWidth = o.m_nWidth;
  m_nHeight = o.m_nHeight;
  m_nGraphicSector = o.m_nGraphicSector;
  m_nOffsetX = o.m_nOffsetX;
  m_nOffsetY = o.m_nOffsetY;
  m_bDither = o.m_bDither;
  m_nDitherStyle = o.m_nDitherStyle;
  m_bInsideFrame = o.m_bInsideFrame;
  m_nImageSizeMode = o.m_nImageSizeMode;
  m_b16Bit = o.m_b16Bit;
  m_nFillMode = o.m_nFillMode;
  return *this;
}

// With add set, the new item is counted but the former one isn't released, so clear the container
// first as the Bind methods do. Without add, the former item is released and the new one is stored
// uncounted.
void CResContainer::SetResourceItem(CObjectResource* item, BOOL add) {
  if (add) {
    m_pItem = item;
    AddItemRefs();
    return;
  }
  ReleaseItemRefs();
  m_pItem = item;
}

void CResContainer::BindOwned(CObject* owner, CObjectResource* item) {
  // The order matters: the old item is released while the old owner is still set, then the owner
  // changes, then the new item is counted for the new owner. Changing the owner first would
  // release a reference under the wrong object.
  SetResourceItem(nullptr, FALSE);
  SetOwner(owner);
  SetResourceItem(item, TRUE);
}

void CResContainer::BindOwnedByPage(CObject* page, CObjectResource* item) {
  SetResourceItem(nullptr, FALSE);
  SetOwnerPage(page);
  SetResourceItem(item, TRUE);
}

// Counts once for each owner that is set, so a container with both an object and a page holds two
// references. ReleaseItemRefs mirrors this and must stay in step with it.
void CResContainer::AddItemRefs() {
  if (!m_pItem) return;
  if (m_pOwner) m_pItem->AddObjectRef(m_pOwner);
  if (m_pOwnerPage) m_pItem->AddPageRef(m_pOwnerPage);
}

void CResContainer::ReleaseItemRefs() {
  if (!m_pItem) return;
  if (m_pOwner) m_pItem->ReleaseObjectRef(m_pOwner);
  if (m_pOwnerPage) m_pItem->ReleasePageRef(m_pOwnerPage);
}

// Copies the look of another container while keeping this one's item, owners and version.
void CResContainer::CopyFrom(const CResContainer& s) {
  m_strName = s.m_strName;
  m_bTransparent = s.m_bTransparent;
  m_crBleed = s.m_crBleed;
  m_nGraphicsMode = s.m_nGraphicsMode;
  // Tests the mode just copied, so the source decides: in mode 1 its size comes along, in other
  // modes this container keeps its own width and height.
  if (m_nGraphicsMode == 1) {
    m_nWidth = s.m_nWidth;
    m_nHeight = s.m_nHeight;
  }
  m_nOffsetX = s.m_nOffsetX;
  m_nOffsetY = s.m_nOffsetY;
  m_bInsideFrame = s.m_bInsideFrame;
  m_bDither = s.m_bDither;
  m_nDitherStyle = s.m_nDitherStyle;
  m_crFore = s.m_crFore;
  m_crBack = s.m_crBack;
  m_wForeFlag = s.m_wForeFlag;
  m_wBackFlag = s.m_wBackFlag;
  m_nImageSizeMode = s.m_nImageSizeMode;
  m_nFillMode = s.m_nFillMode;
}

int CResContainer::GetImageWidth() const {
  CImageResource* image = m_pItem ? m_pItem->GetImageResource() : nullptr;
  return image ? image->GetWidth() : 0;
}

int CResContainer::GetImageHeight() const {
  CImageResource* image = m_pItem ? m_pItem->GetImageResource() : nullptr;
  return image ? image->GetHeight() : 0;
}

int CResContainer::GetColors() const {
  CImageResource* image = m_pItem ? m_pItem->GetImageResource() : nullptr;
  // A negative colour count from the image is reported as 0, the same as having no image.
  return image ? std::max(image->GetColors(), 0) : 0;
}

COLORREF CResContainer::GetTransparencyColor() const {
  // A stored value of 0 is returned as it is, without asking the image. Another value is passed to
  // the image when there is one.
  CImageResource* image = m_pItem && m_crBleed != 0 ? m_pItem->GetImageResource() : nullptr;
  return image ? image->GetBleedColor(m_crBleed) : m_crBleed;
}

int CResContainer::GetBitsPerPixel() const {
  CImageResource* image = m_pItem ? m_pItem->GetImageResource() : nullptr;
  return image ? image->GetBitsPerPixel() : 0;
}

// The colour is kept here for saving and copying and also passed to the item. The other colour and
// flag setters work the same way.
void CResContainer::SetForeColor(COLORREF colour) {
  m_crFore = colour;
  if (m_pItem) m_pItem->SetForeColor(colour);
}

void CResContainer::SetBackColor(COLORREF colour) {
  m_crBack = colour;
  if (m_pItem) m_pItem->SetBackColor(colour);
}

void CResContainer::SetForeColorFlag(WORD flag) {
  m_wForeFlag = flag;
  if (m_pItem) m_pItem->SetForeColorFlag(flag);
}

void CResContainer::SetBackColorFlag(WORD flag) {
  m_wBackFlag = flag;
  if (m_pItem) m_pItem->SetBackColorFlag(flag);
}

// Also stores the version in m_nVersion, which SerializeTagged relies on: it writes that member as
// the first field right after this call.
int CResContainer::GetSerializeLevel(int version) {
  m_nVersion = version;
  const int v = m_nVersion;
  if (v >= 3115) return 18;
  if (v >= 3104) return 17;
  // Levels 16, 17 and 18 begin at 3103, 3104 and 3115, the versions at which the plain form gains
  // the offsets, the graphic sector and the inside-frame field. Version 3110, for example, gives
  // 17.
  if (v == 3103) return 16;
  if (v >= 2417) return 14;
  if (v >= 2400) return 13;
  return 0;
}

void CResContainer::Serialize(CArchive& ar) {
  if (ar.Context().taggedFormat)
    SerializeTagged(ar);
  else
    SerializePlain(ar);
}

void CResContainer::SerializePlain(CArchive& ar) {
  if (ar.IsStoring()) {
    // The archive decides the version written, and it replaces the one this container was read
    // with.
    m_nVersion = qv::model::WrittenVersion(ar);
    ar << m_nVersion << m_strName << m_bTransparent << static_cast<DWORD>(m_crBleed) << m_nGraphicsMode << m_nWidth
       << m_nHeight << m_bDither << m_nDitherStyle << static_cast<DWORD>(m_crFore) << static_cast<DWORD>(m_crBack)
       << m_wBackFlag << m_wForeFlag << m_nOffsetX << m_nOffsetY << m_nGraphicSector << m_bInsideFrame
       << m_nImageSizeMode;
    if (m_nVersion >= 4202) ar << m_nFillMode;
    return;
  }
  ar >> m_nVersion;
  // Compared as unsigned, so a negative version counts as a very high one and takes the newest
  // layout.
  const unsigned v = static_cast<unsigned>(m_nVersion);
  // Runs of integer fields are read with ReadInts: the same bytes in the
  // same order as field by field.
  ar >> m_strName;
  // These fields stand in every plain record, whatever its version. Their order is the file format
  // and must match the write above.
  ar.ReadInts(m_bTransparent, m_crBleed, m_nGraphicsMode, m_nWidth, m_nHeight, m_bDither, m_nDitherStyle, m_crFore,
              m_crBack);
  if (v >= 4202u) {
    // A record with every later field.
    ar.ReadInts(m_wBackFlag, m_wForeFlag, m_nOffsetX, m_nOffsetY, m_nGraphicSector, m_bInsideFrame, m_nImageSizeMode,
                m_nFillMode);
    BoundReadGeometry();
    return;
  }
  // Each test adds the fields its version brought in. A 3104 record gives the flags, offsets and
  // graphic sector; the image size mode and fill mode keep the values they had. The run above for
  // 4202 and later must list the same fields in the same order.
  if (v >= 2300u) ar >> m_wBackFlag >> m_wForeFlag;
  if (v >= 3103u) ar >> m_nOffsetX >> m_nOffsetY;
  if (v >= 3104u) ar >> m_nGraphicSector;
  if (v >= 3115u) ar >> m_bInsideFrame;
  // Records before 3100 force the value to 0, while those from 3100 to 3114 leave it as it was.
  if (v < 3100u) m_bInsideFrame = 0;
  if (v >= 3302u) ar >> m_nImageSizeMode;
  if (v >= 4202u) ar >> m_nFillMode;
  BoundReadGeometry();
}

// Runs after the whole record is read, so bounding a value can't disturb the reading position.
void CResContainer::BoundReadGeometry() {
  m_nWidth = qv::model::BoundGeometry(m_nWidth);
  m_nHeight = qv::model::BoundGeometry(m_nHeight);
  m_nOffsetX = qv::model::BoundGeometry(m_nOffsetX);
  m_nOffsetY = qv::model::BoundGeometry(m_nOffsetY);
}

void CResContainer::SerializeTagged(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      // The level is worked out before the first field is written, since the writer's constructor
      // puts the count into the archive.
      qv::model::TaggedLevelWriter out(ar, GetSerializeLevel(qv::model::WrittenVersion(ar)));
      // The && chain stops at the first field the level has no room for, so older levels simply
      // end earlier. m_bTransparent comes after the flags here, not after the name as in the plain
      // form.
      out.Version(m_nVersion) && out.String(m_strName) && out.Dword(m_crBleed) && out.Int(m_nGraphicsMode) &&
          out.Int(m_nWidth) && out.Int(m_nHeight) && out.Long(m_bDither) && out.Int(m_nDitherStyle) &&
          out.Dword(m_crFore) && out.Dword(m_crBack) && out.Word(m_wBackFlag) && out.Word(m_wForeFlag) &&
          out.Long(m_bTransparent) && out.Int(m_nOffsetX) && out.Int(m_nOffsetY) && out.Int(m_nGraphicSector) &&
          out.Long(m_bInsideFrame);
      return;
    }
    qv::model::TaggedLevelReader in(ar);
    // Same field order as the write. The surplus is skipped when all fields were present; after a
    // refused field there is none left to skip.
    if (in.Int(m_nVersion) && in.String(m_strName) && in.Dword(m_crBleed) && in.Int(m_nGraphicsMode) &&
        in.Int(m_nWidth) && in.Int(m_nHeight) && in.Int(m_bDither) && in.Int(m_nDitherStyle) && in.Dword(m_crFore) &&
        in.Dword(m_crBack) && in.Word(m_wBackFlag) && in.Word(m_wForeFlag) && in.Int(m_bTransparent) &&
        in.Int(m_nOffsetX) && in.Int(m_nOffsetY) && in.Int(m_nGraphicSector) && in.Int(m_bInsideFrame))
      in.SkipSurplus();
    BoundReadGeometry();
  } catch (const CException&) {
    // The empty text marks the record as failed but leaves the message to an enclosing record,
    // which can name its type.
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
}
