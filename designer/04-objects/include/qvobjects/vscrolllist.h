// CVerticalScrollList (type 39): a vertical list of rows of one height,
// each row one item (CVerticalScrollListChildItem: a text, a digital and a
// serial join, a page flip and four icons, one per state key), with an
// optional scroll bar strip along the right edge.
//
// The four property states are keyed 0 to 3 and all live in the inactive
// list: 0 a normal row, 1 a normal row pressed, 2 the highlighted row, 3
// the highlighted row pressed. The list owns its items (and a second,
// spare item list that only the current record carries).
//
// Records: the current form (the rectangle part, the list's fields with
// the groups admitted from 4301, 4304 and 4306 outside builds 5000-5004,
// the items, the inactive state list) and the tagged form (no spare items).
// There is no legacy form: older documents read the current form.
//
// Compile: the list fills a family-neutral description of its conversion
// (qvconvert/listdescription.h) that the family of the target builds; a
// family without a list control leaves the list out with a compile warning.
#pragma once

#include <memory>
#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/liststates.h"
#include "qvmodel/rescontainer.h"

class CDC;
class CObjectProject;
class CImageResource;
class CVerticalScrollList;

class CVerticalScrollListChildItem : public CObject {
  DECLARE_DYNAMIC(CVerticalScrollListChildItem)
 public:
  static constexpr int kIconCount = 4;
  // An empty item of the list; its icon containers have the list as owner.
  explicit CVerticalScrollListChildItem(CVerticalScrollList* owner);
  CVerticalScrollListChildItem(const CVerticalScrollListChildItem&) = delete;
  CVerticalScrollListChildItem& operator=(const CVerticalScrollListChildItem&) = delete;
  // Releases the icons' resource items and gives back the unique id.
  ~CVerticalScrollListChildItem() override;

  CVerticalScrollList* GetOwner() const { return m_pOwner; }
  // The item's index in its list; -1 when the list does not hold it.
  int GetIndex() const;
  // Gives back the old id (above 0) and keeps the new one.
  void SetUniqueId(int id);
  int GetUniqueId() const { return m_nUniqueId; }
  // Copies everything but the unique id and the file version; the icon
  // containers take the other item's look and resource items.
  void CopyFrom(const CVerticalScrollListChildItem& other);

  // The current-form record (the version in FileVersion decides the icon
  // values) and the tagged record.
  void Serialize(CArchive& ar) override;
  void SerializeTagged(CArchive& ar);
  // 23 fields; 0 when the program writes a version below 4301.
  static int GetTaggedFieldCount(int version);

  CString GetIconName(int index) const { return Valid(index) ? m_icons[index].GetResourceName() : CString(); }
  CResContainer* GetIcon(int index) { return Valid(index) ? &m_icons[index] : nullptr; }
  const CResContainer* GetIcon(int index) const { return Valid(index) ? &m_icons[index] : nullptr; }
  int GetIconCompressed(int index) const { return Valid(index) ? m_iconCompressed[index] : 0; }
  void SetIconCompressed(int index, int value) {
    if (Valid(index)) m_iconCompressed[index] = value;
  }
  int GetIconValue(int index) const { return Valid(index) ? m_iconValue[index] : 0; }
  void SetIconValue(int index, int value) {
    if (Valid(index)) m_iconValue[index] = value;
  }
  int GetIconAnalogJoin(int index) const { return Valid(index) ? m_iconAnalogJoin[index] : 0; }
  void SetIconAnalogJoin(int index, int value) {
    if (Valid(index)) m_iconAnalogJoin[index] = value;
  }
  void SetIconName(int index, const CString& name) {
    if (Valid(index)) m_icons[index].SetResourceName(name);
  }

  int m_nFileVersion = 4200;
  CString m_strText;
  int m_nDigitalJoin = 0;
  CString m_strPageFlip;
  CString m_strItemTemplateData;
  int m_nSerialJoin = 0;
  int m_nSyncIconStates = 1;

 private:
  static bool Valid(int index) { return index >= 0 && index < kIconCount; }
  void SerializeFields(CArchive& ar);
  CVerticalScrollList* m_pOwner;  // not owned
  int m_nUniqueId = 0;
  CResContainer m_icons[kIconCount];
  int m_iconCompressed[kIconCount] = {};
  int m_iconValue[kIconCount] = {};
  int m_iconAnalogJoin[kIconCount] = {};
};

class CVerticalScrollingChildItemAoList;
namespace qv::convert {
struct ListDescription;
}

class CVerticalScrollList : public CDrawRect {
  DECLARE_SERIAL(CVerticalScrollList)
 public:
  // The kind carries a text (its font commands apply to it).
  BOOL HasText() const override { return TRUE; }
  using Item = CVerticalScrollListChildItem;

  CVerticalScrollList();
  CVerticalScrollList(const CRect& rect, BOOL createStates,
                      const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CVerticalScrollList() override;

  // Every field at its default (the hard keys are the panel's navigation keys).
  void SetDefaults();

  int GetClassID() const override { return 39; }
  int GetObjectKindCode() const override { return 72; }
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  int GetTaggedFieldCount(int version) override;
  // The own part's field count for a written version and item count.
  static int OwnTaggedFieldCount(int version, int items);
  void CreateDefaultStates() override;
  void SetDefaultProperties() override;
  BOOL AddPropState(int key) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  void CopyStatesFrom(CDrawObj* source, int key, int option) override;
  // The bar images and the items' icons are image places besides the
  // states: bound to the old resource they take the new one (and its
  // name) or let go of it, which then keeps their places (a record of its
  // own image index) for RestoreResourceUses.
  void ReplaceResourceRefs(CObjectResource* oldItem, CObjectResource* newItem) override;
  void RestoreResourceUses(CObjectResource* item, const std::vector<int>& inactive, const std::vector<int>& active,
                           int imageIndex, BOOL highlighted) override;
  CString ExportJoinList() override;
  BOOL GetDigitalJoins(CObList* list, int offset) override;
  BOOL GetSerialJoins(CObList* list, int offset) override;
  BOOL GetAnalogJoins(CObList* list, int offset) override;
  // The list's compile: the family of the target builds it from the list's
  // description (the page's list settings, the rows, the bar); a family
  // without a list leaves it out with a compile warning. A list without its
  // behaviour join takes a free analog join and keeps it.
  int CompileForPanel(CPanelPageConversion* page) override;
  // The compile warning of a row whose text is wider than the width
  // (line counted from 1; the text cut to 20 characters and "...").
  void CheckItemTextFits(CPanelPageConversion* page, const CString& text, int width, const LOGFONTA& font, int line);
  // On a panel that holds lists the images are bound again (0); otherwise
  // the user is told, a placeholder takes the list's place on its page and
  // 1 is answered: the caller owns the list from then on.
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  // Nothing for a list without rows; else the list control (frame, face,
  // bar) and then each shown row: its icon of the current key and its text.
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  // The list property sheet ("List Properties"; in theme mode "Theme List
  // Properties").
  int ShowPropertiesDialog(HWND parent) override;
  void ShowThemePropertiesDialog(int value) override;

  // The state of a key (null when none).
  CVerticalScrollListPropState* GetListState(int key) const;
  // Copies the current state's look into every other state when the
  // object shares one look (whichever property was edited).
  void CopyCurrentStateLook(int propertyId) override;
  // Reads one discarded 32-bit value and the record of the state of the
  // key; FALSE when no state has the key.
  BOOL ReadStateRecord(int key, CArchive& ar);
  // TRUE when the current state's text begins with "`".
  BOOL HasBackquotedText() const;

  // Join uses (the report flag hands the argument and 40 to the join report).
  BOOL UsesDigitalJoin(int join) const;
  BOOL UsesAnalogJoin(int join) const;
  BOOL UsesSerialJoin(int join) const;

  // ---- Items ----
  int GetListItemCount() const { return static_cast<int>(m_items.size()); }
  Item* GetListItem(int index) const;
  // A new item before the item at the index (appended for an index out of range).
  Item* InsertListItem(int index);
  // Takes items out of the list; the caller owns them afterwards.
  std::unique_ptr<Item> RemoveListItem(int index);
  std::vector<std::unique_ptr<Item>> RemoveAllListItems();
  // Deletes the items of both lists.
  void DeleteAllItems();
  // Moves the item at `from` before the item now at `to` (appends when there is none).
  void MoveItem(int from, int to);
  const std::vector<std::unique_ptr<Item>>& SpareItems() const { return m_spareItems; }
  Item* AddSpareItem();

  // ---- Bar images ----
  CResContainer* GetBarImage(int index) { return index == 0 || index == 1 ? &m_barImages[index] : nullptr; }
  CString GetBarImageName(int index) const {
    return index == 0 || index == 1 ? m_barImages[index].GetResourceName() : CString();
  }
  int GetBarImageCompressed(int index) const { return index == 0 || index == 1 ? m_barImageCompressed[index] : 0; }
  void SetBarImageCompressed(int value, int index) {
    if (index == 0 || index == 1) m_barImageCompressed[index] = value;
  }

  // Binds every state's image, both bar images and the items' icons again
  // to the document's image resources of their file names (a name without
  // resource binds none); icons that name animation lists (".ao") are left
  // alone. TRUE; nothing without a document.
  BOOL ReloadImages(CObjectProject* document);
  void ReloadItemIcons(CObjectProject* document);

  int GetFeedbackAnalogJoin() const;
  void SetFeedbackAnalogJoin(int join);

  // ---- Drawing geometry ----
  // The icon rectangle of a row (alignment 0 left, 1 centre, 2 right).
  static void PlaceIcon(CRect& rect, int alignment, int frame, int rowWidth, int iconSize, int rowTop);
  // Narrows the text rectangle by the icon's width plus 1 on the icon's side.
  static void ShiftTextForIcon(CRect& text, const CRect& icon, int alignment);
  // Draws an icon stretched into the rectangle (the transparent colour left
  // out when the icon is transparent).
  static void DrawIcon(HDC dc, CImageResource* image, const CRect& rect, BOOL transparent, COLORREF transparentColour,
                       BOOL dither);

  // The list's values (the design page edits them).
  COLORREF m_crBarFace = 0xFFFFFF;
  COLORREF m_crBarIndicator = 0;
  WORD m_wBarFaceFlag = 0;
  WORD m_wBarIndicatorFlag = 0;
  int m_nScrollBarWidth = 0;
  int m_bDisplayScrollBar = 1;
  int m_nReserved1 = 0;
  int m_nReserved2 = 0;
  int m_nHideBarJoin = 0;
  int m_nListAnalogJoin = 0;
  int m_bWrapped = 0;
  int m_nItemHeight = 30;
  int m_nReserved3 = 5;
  int m_bRetainLastPos = 1;
  int m_nTopListItemJoin = 1;
  int m_nExternalCtlItemJoin = 0;
  int m_bLogicNumberStatic = 0;
  int m_nDisplayItemNum = 1;
  int m_nDisplayItemNumJoin = 0;
  int m_nExternalHighlightedJoin = 0;
  int m_nExternalTopHighlightJoin = 0;
  int m_nHardButtonUp = 0;
  int m_nHardButtonDown = 0;
  int m_nHardButtonSelect = 0;
  int m_bListIsLocal = 1;
  int m_nLocalDigitalJoin = 0;
  CString m_dialogScratch[4];
  int m_nTotalItems = 50;
  CString m_strFeedbackAnalogJoin;
  CString m_strSpare;
  int m_nReserved4 = 1;
  int m_nReserved5 = 0;
  int m_nReserved6 = 0;

 private:
  void InitContainers();
  void SerializeItems(CArchive& ar, std::vector<std::unique_ptr<Item>>& items, int version);
  // The list's description for its compile, with the first `shown` items.
  qv::convert::ListDescription Describe(CPanelPageConversion* page, int visible, int shown);
  // The chain of an animation-list icon's frames and its first frame that
  // has an image (null when the project has no such list, or it is empty).
  std::unique_ptr<CVerticalScrollingChildItemAoList> AnimationFrames(const CString& fileName, int index,
                                                                     CImageResource*& first);
  CVerticalScrollListPropState* NewState(int key);

  std::vector<std::unique_ptr<Item>> m_items;
  std::vector<std::unique_ptr<Item>> m_spareItems;
  CResContainer m_barImages[2];
  int m_barImageCompressed[2] = {0, 0};
};
