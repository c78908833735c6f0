// CResContainer: the image reference that an object state holds: the
// image's file name, the colours, transparency and dithering with which it
// is shown and compiled, its layout values and the project resource that
// holds the image data (CObjectResource, a resource item of the document).
// Owners serialize it as part of their own record.
#pragma once

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/object.h"
#include "qvpanelcaps/panelref.h"

class CObjectResource;

class CResContainer : public CObject {
  DECLARE_DYNAMIC(CResContainer)
 public:
  // The defaults of the panel (the panel type current in the panel library
  // without one: qv::model::CurrentPanel).
  CResContainer();
  explicit CResContainer(const qvpanelcaps::PanelRef& panel);
  CResContainer(const CResContainer&) = delete;
  // Copies every member but the owner object and the layout rectangle;
  // the item pointer is copied without touching reference counts.
  CResContainer& operator=(const CResContainer& other);
  ~CResContainer() override;

  // The tagged record while the archive's tagged switch is on, else the
  // plain record.
  void Serialize(CArchive& ar) override;
  // Stores the program's build number as the version and returns the
  // number of tagged fields for it.
  int GetSerializeLevel(int version);

  // With the add flag: binds the item and adds the owner's reference to it.
  // Without: releases the references held on the current item, then binds
  // the new item (null included) without adding any.
  void SetResourceItem(CObjectResource* item, BOOL add);
  // Gives back the references on the current item, then binds the item
  // (null included) for the owner and adds the owner's reference.
  void BindOwned(CObject* owner, CObjectResource* item);
  // The same for a page's background: the page's reference is counted
  // among the item's page references.
  void BindOwnedByPage(CObject* page, CObjectResource* item);
  CObjectResource* GetResourceItem() const { return m_pItem; }
  void AddItemRefs();
  void ReleaseItemRefs();
  // Takes over another container's look.
  void CopyFrom(const CResContainer& source);

  void SetOwner(CObject* owner) { m_pOwner = owner; }
  CObject* GetOwner() const { return m_pOwner; }
  void SetOwnerPage(CObject* page) { m_pOwnerPage = page; }
  CObject* GetOwnerPage() const { return m_pOwnerPage; }
  void SetResourceName(const CString& name) { m_strName = name; }
  const CString& GetResourceName() const { return m_strName; }
  // The width and height of the bound image (0 without one).
  int GetImageWidth() const;
  int GetImageHeight() const;
  // The transparent colour as the bound picture holds it: the nearest of
  // its palette, or the colour at its depth (black, and the colour of an
  // unbound container, as stored).
  COLORREF GetTransparencyColor() const;
  // The colour count and depth of the bound image (0 without one).
  int GetColors() const;
  int GetBitsPerPixel() const;
  // Store the value and, when bound, give it to the bound item's image.
  void SetForeColor(COLORREF colour);
  void SetBackColor(COLORREF colour);
  void SetForeColorFlag(WORD flag);
  void SetBackColorFlag(WORD flag);

  int m_nVersion = 0;
  CString m_strName;
  BOOL m_bTransparent = FALSE;
  COLORREF m_crBleed = 0;
  COLORREF m_crFore = 0xFFFFFF;
  COLORREF m_crBack = 0;
  WORD m_wBackFlag = 0;
  WORD m_wForeFlag = 0;
  int m_nGraphicsMode = 2;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CRect m_imagePosition;     // set by the owner; not stored
  int m_nGraphicSector = 4;  // stored from 3104
  int m_nOffsetX = 8;        // stored from 3103
  int m_nOffsetY = 8;        // stored from 3103
  BOOL m_bDither = FALSE;
  int m_nDitherStyle = 0;
  BOOL m_bInsideFrame = TRUE;  // stored from 3115; 0 for files older than 3100
  int m_nImageSizeMode = 0;    // zero-offset flag, stored from 3302
  int m_b16Bit = 0;            // not stored; handed on when the image is prepared
  int m_nFillMode = 0;         // stored from 4202

  // The two records; Serialize chooses by the archive's tagged switch, a
  // record that nests the container in its tagged level takes the tagged one.
  void SerializePlain(CArchive& ar);
  void SerializeTagged(CArchive& ar);

 private:
  // Brings the sizes and offsets a record gave within the bound of geometry.
  void BoundReadGeometry();

  CObjectResource* m_pItem = nullptr;  // not owned
  CObject* m_pOwner = nullptr;         // not owned
  CObject* m_pOwnerPage = nullptr;     // not owned
};
