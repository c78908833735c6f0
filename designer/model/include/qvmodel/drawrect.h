// CDrawRect: the rectangular page object every object class derives from,
// and CDrawRectPropState, the state class of rectangular objects that the
// per-type state classes derive from. Neither adds data to its base.
#pragma once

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

class CDrawRect : public CDrawObj {
  DECLARE_SERIAL(CDrawRect)
 public:
  CDrawRect();
  explicit CDrawRect(const CRect& position);
  ~CDrawRect() override;

  // The legacy archive step: the object's legacy field list, then the
  // frame width of the first inactive state (a word) and the frame
  // colours of the first inactive and active states.
  void Serialize(CArchive& ar) override;
  void SetImageCompression(CObjectResource* item, BOOL flag) override;
  int GetHandleCount() override;
  CPoint GetHandle(int handle) override;
  int GetHandleCursor(int handle) override;
  void RefreshStateImages(CObjectProject* document, int flags) override;
  void RefreshStateImagesAndNotify(CObjectProject* document, int flags, int notify) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  void MoveTo(const CRect& rect, CDrawView* view) override;
  void MoveHandleTo(int handle, CPoint point, CDrawView* view) override;
  // Every object class gives its own copy; the rectangle itself has none.
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  BOOL CanDelete(int key, int flags) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  void ShowThemePropertiesDialog(int value) override;
  void GetImageNames(CStringArray& names) override;
  void ConvertImagesToJpeg() override;
  int SetCurrentTransparentColor(COLORREF color) override;
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  void FitStateImage(int a, int b) override;

  // ---- Operations every rectangular object adds, in their fixed order ----
  virtual int RectQuery1() const;
  virtual void DrawPlaceholderText(CDC* dc, const CRect& rect, const CString& text);
  virtual BOOL CheckStateTextsForPanel(const CString& panelType);
  virtual BOOL CheckJoinDescriptionForPanel(const CString& panelType);
  virtual CString GetDisplayTypeName() const;
  virtual void LoadStateImages(CObjectProject* document);
  virtual CObjectResource* LoadImageResource(CObjectProject* document, const CString& name);
  virtual BOOL LoadStateImage(CObjectProject* document, CDrawObjPropState* state);
  virtual BOOL ExportAnimationList(const CString& path);
  virtual BOOL BuildAnimationList(CDrawObjPropState* state);
  virtual CString GetStateAnimationList(CDrawObjPropState* state);
  virtual void CopyImageLayout(CDrawObjPropState* target, const CDrawObjPropState* source);
  virtual void CopyImageSettings(CDrawObjPropState* target, const CDrawObjPropState* source);
  virtual COLORREF GetClosestImageColor(CDrawObjPropState* state, COLORREF color);
  virtual CString GetStateImageResourceName(CDrawObjPropState* state);
  virtual CRect ComputeImageRect(CDrawObjPropState* state);
  virtual CSize GetImageNaturalSize(CDrawObjPropState* state);
  virtual void StoreImageOffsets(CDrawObjPropState* state, const CRect& imageRect, int sector);
  virtual CObject* GetOwnImage();
  virtual BOOL UsesActiveStateImage() const;
  virtual void AdjustImageOffsetForFrame(CDrawObjPropState* state, int& x, int& y);

  // ---- Compile support -------------------------------------------------------
  // A state text "@" with digits becomes indirect text on that join.
  void ApplyIndirectTextMarker(CDrawObjPropState* state);
  // The "ImageSize=WxH" note of extra text F; FALSE (nothing written)
  // without one.
  BOOL GetImageSizeFromInfo(int* width, int* height);
  // Compiler type 13: a text fits when the object is 8 pixels per character wide.
  BOOL TextFitsByWidth(const CString& text) const;
  // The compile warning of a text that does not fit (which: 0 inactive
  // state, 1 active state, 2 the object), as a warning of kind 12.
  void WarnTextDoesNotFit(int which, const CString& text, int mode);

  // ---- Navigation -----------------------------------------------------------
  // Rewrites the page's targets and entries that lead to this object's
  // navigation name to the new name (an undo action per changed object).
  void RenameNavigationTargets(const CString& newName, CObjectEditStep* step);
  // TRUE when the panel's navigation records are of that version or older.
  static BOOL IsNavigationVersionSupported(int version);

  // ---- Panel-type change --------------------------------------------------
  // Adapts the object's and the state's styles when a project moves from
  // the source to the target panel type (called for the first inactive
  // state with active 0 and the first active state with active 1).
  void ConvertStylesForPanelType(const CString& sourceType, const CString& targetType, int shape, int style,
                                 int stateStyle, BOOL active);
  // The same nine arguments as CheckPanelSupport.
  int CheckStateTextsForPanelChange(int newWidth, int newHeight, int newValue, const CString& targetType,
                                    int oldWidth, int oldHeight, int oldValue, const CString& sourceType, int scaling);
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
