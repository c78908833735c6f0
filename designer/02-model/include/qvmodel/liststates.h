// The property states of the scrolling list (title, fonts, options and
// the list's items) and of the vertical scrolling list (a background image
// and two list values; its items live in the object).
#pragma once

#include <memory>
#include <vector>

#include "qvmodel/drawrect.h"
#include "qvmodel/rescontainer.h"
#include "qvmodel/scrolllistitem.h"

class CScrollListPropState : public CDrawRectPropState {
  DECLARE_SERIAL(CScrollListPropState)
 public:
  CScrollListPropState();
  CScrollListPropState(CDrawRect* owner, int active);
  ~CScrollListPropState() override;
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CScrollListChildItem* GetItem(int index) const;
  // A new item of the owning object, inserted before the item at index
  // when there is one, else appended.
  CScrollListChildItem* InsertItem(int index);
  // Moves the item at `from` before the item now at `to` (appends when
  // there is none); nothing when the two are equal or `from` is no item.
  void MoveItem(int from, int to);
  // Take items out of the list; the caller owns them afterwards.
  std::unique_ptr<CScrollListChildItem> RemoveItemAt(int index);
  std::vector<std::unique_ptr<CScrollListChildItem>> RemoveAllItems();
  // Deletes every item.
  void DeleteAllItems();

  LOGFONTA m_titleFont;
  CString m_strTitle;
  int m_nTitleSector = 1;
  LOGFONTA m_itemFont;
  CString m_strIndicator;
  int m_nAnalogJoin = 0;
  int m_bWrapSelector = 0;
  int m_bScrollBarRight = 1;
  int m_bExtendIntoMenu = 1;
  int m_bHalfRate = 0;
  CDrawObj* m_pListObject = nullptr;  // not owned

 private:
  void SerializeFields(CArchive& ar);
  void SerializeItems(CArchive& ar);
  std::vector<std::unique_ptr<CScrollListChildItem>> m_items;
};

class CVerticalScrollListPropState : public CDrawRectPropState {
  DECLARE_SERIAL(CVerticalScrollListPropState)
 public:
  CVerticalScrollListPropState() = default;
  CVerticalScrollListPropState(CDrawRect* owner, int active);
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTypeFieldCount(int version, BOOL withBase) override;
  void CopyFromObject(const CDrawObjPropState* other) override;

  BOOL IsDither() const override { return m_container.m_bDither; }
  void SetDither(BOOL on) override { m_container.m_bDither = on; }
  int GetDitherStyle() const override { return m_container.m_nDitherStyle; }
  void SetDitherStyle(int style) override { m_container.m_nDitherStyle = style; }
  BOOL IsTransparent() const override { return m_container.m_bTransparent; }
  void SetTransparent(BOOL on) override { m_container.m_bTransparent = on; }
  COLORREF GetTransparentColor() override { return m_container.GetTransparencyColor(); }
  void SetTransparentColor(COLORREF color) override { m_container.m_crBleed = color; }
  CObjectResource* GetResourceItem() const override { return m_container.GetResourceItem(); }
  CResContainer* GetImageContainer() override { return &m_container; }
  BOOL IsCompressed() const override { return m_bCompressed; }
  void SetCompressed(BOOL on) override { m_bCompressed = on; }

  CResContainer m_container;
  int m_nDisplayMode = 0;
  int m_nListValue = 0;               // from 4301 (not 5000-5004)
  BOOL m_bCompressed = FALSE;         // not stored
  CDrawObj* m_pListObject = nullptr;  // not owned
};
