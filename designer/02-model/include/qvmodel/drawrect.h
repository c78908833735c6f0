// CDrawRect: the rectangular page object every object class derives from,
// and CDrawRectPropState, the state class of rectangular objects that the
// per-type state classes derive from. Neither adds data to its base.
#pragma once

#include <memory>
#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"

// What a combo box of a design page offers the model: the dialogs adapt
// their controls to it.
class CComboTarget {
 public:
  virtual ~CComboTarget() = default;
  virtual void AddEntry(const CString& text) = 0;
  virtual void SelectEntry(int index) = 0;
  virtual void EnableBox(BOOL enable) = 0;
};

class CImageResource;

// The frames of an animation list as the compile takes them: per frame the
// list index as low and high value, the entry name and its image (not
// owned: the project's resource holds it).
class CAnimationItemList {
 public:
  struct Item {
    int low = 0;
    int high = 0;
    CString name;
    CImageResource* image = nullptr;
  };
  CAnimationItemList(int capacity, int join) : m_nJoin(join) { m_items.reserve(capacity > 0 ? capacity : 0); }
  CString m_strName;   // the list's name (file title)
  int m_nJoin = 0;     // the analog join that selects the frame
  int m_nHighest = 0;  // the highest list index that gave a frame
  std::vector<Item> m_items;
  int GetCount() const { return static_cast<int>(m_items.size()); }
};

class CDrawRect : public CDrawObj {
  DECLARE_SERIAL(CDrawRect)
 public:
  CDrawRect();
  explicit CDrawRect(const CRect& position, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CDrawRect() override;

  // The legacy archive step: the object's legacy field list, then the
  // frame width of the first inactive state (a word) and the frame
  // colours of the first inactive and active states.
  void Serialize(CArchive& ar) override;
  int SetImageCompression(CObjectResource* item, BOOL flag) override;
  int GetHandleCount() override;
  CPoint GetHandle(int handle) override;
  int GetHandleCursor(int handle) override;
  void RefreshStateImages(CObjectResource* item, int imageIndex) override;
  // The states' image places (inactive, active and both highlighted lists).
  void ReplaceResourceRefs(CObjectResource* oldItem, CObjectResource* newItem) override;
  void RefreshStateImagesAndNotify(CObjectResource* item, CObjectResourceManager* manager, int imageIndex) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  void MoveTo(const CRect& rect, CDrawView* view) override;
  void MoveHandleTo(int handle, CPoint point, CDrawView* view) override;
  // Every object class gives its own copy; the rectangle itself has none.
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  BOOL CanDelete(int key, int flags) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  void ShowThemePropertiesDialog(int value) override;
  // The highlighted inactive state of that key (-1 the current one).
  CDrawObjPropState* GetHighlightState(int key) { return GetInactiveThemePropState(key); }
  void GetImageNames(CStringArray& names) override;
  void ConvertImagesToJpeg() override;
  int SetCurrentTransparentColor(COLORREF color) override;
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  // Sizes the state's image by its graphics mode and places it.
  void FitStateImage(CDrawObjPropState* state) override;

  // ---- Operations every rectangular object adds, in their fixed order ----
  virtual int RectQuery1() const;
  virtual void DrawPlaceholderText(CDC* dc, const CRect& rect, const CString& text);
  virtual BOOL CheckStateTextsForPanel(const CString& panelType);
  virtual BOOL CheckJoinDescriptionForPanel(const CString& panelType);
  virtual CString GetDisplayTypeName() const;
  // Loads the image of every state (inactive list with the image index,
  // active list with index 0, the highlighted lists on panels with
  // navigation). `option` non-zero only binds resources the project does
  // not have yet, without making the object their owner. The panel types
  // are given when the project changes panel type (empty otherwise); the
  // features the target lacks are reported to the document. Returns 1.
  virtual int LoadStateImages(CObjectProject* document, int option, BOOL flag, int imageIndex,
                              const CString& sourceType, const CString& targetType);
  // The project's image resource of that name (loaded into the project
  // when it is not there yet); null for an empty name or a file that
  // holds no image.
  virtual CObjectResource* LoadImageResource(CObjectProject* document, const CString& name, BOOL keep);
  virtual int LoadStateImage(CObjectProject* document, int option, BOOL flag, CDrawObjPropState* state, int key,
                             int imageIndex, const CString& sourceType, const CString& targetType);
  // Compiling the state's animation list for the family whose legends
  // carry them: a legend conversion made by the registered exporter, filled
  // with the common values, the list and its image layout, converted into
  // the page. 1 when done; 0 when the state has no animation list or no
  // exporter makes a conversion for the page.
  virtual BOOL ExportAnimationList(CDrawObjPropState* state, CPanelPageConversion* page, const CRect& rect);
  // The animation item list of an ".ao" image name (null for any other
  // name, an object without document or a project without that list).
  virtual std::unique_ptr<CAnimationItemList> BuildAnimationList(const CString& name, int join);
  virtual std::unique_ptr<CAnimationItemList> GetStateAnimationList(CDrawObjPropState* state);
  virtual void CopyImageLayout(CDrawObjPropState* target, CDrawObjPropState* source);
  virtual void CopyImageSettings(CDrawObjPropState* target, CDrawObjPropState* source);
  // On panel code 3: a transparent state's colour snapped to its image's
  // nearest colour.
  virtual void GetClosestImageColor(CDrawObjPropState* state, COLORREF& color);
  // The file name of the state's resource item (empty without one) and its
  // image, fitted into the object (null without one); a and b become 0.
  virtual CImageResource* GetStateImageResourceName(CDrawObjPropState* state, CString& name, int& a, int& b);
  // The picture of the state's selected image part for a compile: the
  // image of its resource item (null without one), with the item's file
  // name (empty without one); a and b become 0. Unlike the button's form
  // above it keeps the selected part and leaves the state's layout alone.
  CImageResource* GetStateImageForCompile(CDrawObjPropState* state, CString& name, int& a, int& b);
  // Places the state's image inside the object and stores the rectangle
  // into the state; returns the rectangle.
  virtual CRect ComputeImageRect(CDrawObjPropState* state);
  virtual CSize GetImageNaturalSize(CDrawObjPropState* state);
  virtual void StoreImageOffsets(CDrawObjPropState* state, const CRect& imageRect, int sector);
  virtual CImageResource* GetOwnImage();
  virtual BOOL UsesActiveStateImage() const;
  virtual void AdjustImageOffsetForFrame(CDrawObjPropState* state, int& x, int& y);

  // ---- Compile support -------------------------------------------------------
  // The object drawn in one look (active or inactive) on its own, without
  // the page grid, into an image of its rectangle (8 pixels wider and
  // higher for styles 1 and 2) that the resource takes; the resource, or
  // null when the page has no view.
  CImageResource* RenderStateToImage(BOOL active, CImageResource* resource);
  // The whole page drawn on white with the object in that look, cut to the
  // object's rectangle (8 pixels larger for styles 1 and 2) as bottom-up
  // 24-bit rows in blue, green, red order, each padded to a multiple of 4
  // bytes; `size` gets the byte count. Empty (size 0) without a view.
  std::vector<BYTE> RenderStateToBuffer(BOOL active, int* size);
  // The common compile step: position, shape (checked against the panel),
  // style (mapped on panel codes 3 and 4), joins, names, simulated
  // feedback, aliasing, radius in pixels, anchors, object index and edit
  // type.
  void FillControlConversion(CControlConversionSink& conversion);
  // The indirect-text marker: a state text made of "@" and one or more
  // digits (nothing else) becomes indirect text on that join, and the text
  // is emptied. Every object class applies this one rule.
  static void ApplyIndirectTextMarker(CDrawObjPropState* state);
  // The "ImageSize=WxH" note of extra text F; FALSE (nothing written)
  // without one.
  BOOL GetImageSizeFromInfo(int* width, int* height);
  // Compiler type 13: a text fits when the object is 8 pixels per character wide.
  BOOL TextFitsByWidth(const CString& text) const;
  // Whether the text (the state's own when empty) fits the object in the
  // state's font, wrapped as the state wraps it, within the margins of its
  // alignment; compiler type 13 measures 8 pixels per character.
  BOOL TextFits(CDrawObjPropState* state, const CString& text);
  // TRUE for a state without a text of its own to check, else TextFits.
  BOOL CheckStateTextFits(CDrawObjPropState* state);
  // The bevel inset of the state's look and its lighter and darker colours.
  int GetBevelColors(CDrawObjPropState* state, COLORREF* lighter, COLORREF* darker);
  // The palette entry nearest to the colour (by the sum of squared
  // component differences; the first of equals) replaces it.
  static void GetClosestColor(const COLORREF* palette, int count, int* colour);
  // The compile warning of a text that does not fit (which: 0 inactive
  // state, 1 active state, 2 the object), as a warning of kind 12.
  void WarnTextDoesNotFit(int which, const CString& text, int mode);

  // ---- Navigation -----------------------------------------------------------
  // Rewrites the page's targets and entries that lead to this object's
  // navigation name to the new name (an undo action per changed object).
  void RenameNavigationTargets(const CString& newName, CObjectEditStep* step);
  // TRUE when the panel's navigation records are of that version or older.
  static BOOL IsNavigationVersionSupported(const qvpanelcaps::PanelRef& panel, int version);

  // ---- Panel-type change --------------------------------------------------
  // A state with a bound picture and a transparent colour: the colour
  // becomes the one the picture's pixels of it have at the new colour
  // depth, so that they stay transparent; FALSE when nothing changed.
  BOOL ConvertStateImageDepth(CDrawObjPropState* state, int oldBitsPerPixel, int newBitsPerPixel);
  // Runs ConvertStateImageDepth on every state of both lists that has a
  // picture and a transparent colour, when the two panel types differ in
  // name and in colour depth.
  void ConvertStateImageDepths(const CString& sourceType, const CString& targetType);
  // Adapts the object's and the state's styles when a project moves from
  // the source to the target panel type (called for the first inactive
  // state with active 0 and the first active state with active 1).
  void ConvertStylesForPanelType(const CString& sourceType, const CString& targetType, int shape, int style,
                                 int stateStyle, BOOL active);
  // The same nine arguments as CheckPanelSupport.
  int CheckStateTextsForPanelChange(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                                    int oldHeight, int oldValue, const CString& sourceType, int scaling);
  void CheckJoinDescriptionForPanelChange(const CString& sourceType, const CString& targetType);

  // ---- Property lists of the panel ---------------------------------------
  // TRUE when the panel lists properties for the object's type and the
  // panel library is of version 20000002 or later.
  BOOL HasPanelPropertyList();
  // The panel's "|"-separated names of a property value; empty when none.
  CString GetPanelPropertyString(int propertyId, int value);
  CString GetShapeChoices();      // property 122, value 2
  CString GetStyleChoices();      // property 130, value 1
  CString GetTextStyleChoices();  // property 1460, value 2
  // Fills a combo box from a "|"-separated list. A list without "|" becomes
  // the only entry, selected, and the box is disabled; otherwise each name
  // before a "|" (empty ones too) and a non-empty rest become entries, and
  // the selection and enabled state are left to the caller.
  static void FillComboFromList(CString list, CComboTarget& combo);
};

class CDrawRectPropState : public CDrawObjPropState {
  DECLARE_SERIAL(CDrawRectPropState)
 public:
  CDrawRectPropState() = default;
  CDrawRectPropState(CDrawRect* owner, int active) : CDrawObjPropState(owner, active) {}
  ~CDrawRectPropState() override = default;

  // The common record, nothing added.
  void Serialize(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  virtual int RectStateQuery() const;
};
