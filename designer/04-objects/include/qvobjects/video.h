// CVideo and CRGBVideo: the rectangles of a page that the panel fills with
// the picture of a video input (composite or RGB). Joins choose the input,
// the transition and the window's geometry at run time; on panels that show
// an image in the video window, active states give the face shown in place
// of the video. Both keep their looks in CVideoPropState records; what the
// two share lives in CVideoWindowBase.
#pragma once

#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"

class CVideoPropState;

class CVideoWindowBase : public CDrawRect, public CTaggedOwnLevel {
 public:
  ~CVideoWindowBase() override;

  void CreateDefaultStates() override;
  // After the base's check, an active state of that key built from a
  // fresh window's default active state.
  BOOL AddSecondPropState(int key) override;
  void SetDefaultProperties() override;
  BOOL HasText() const override { return TRUE; }
  CString ExportJoinList() override;
  BOOL GetDigitalJoins(CObList* list, int offset) override;
  BOOL GetAnalogJoins(CObList* list, int offset) override;
  BOOL MatchDigitalJoin(int join, BOOL show, int tag, int offset) override;
  BOOL MatchAnalogJoin(int join, BOOL show, int tag, BOOL* found1, BOOL* found2, BOOL* found3, int offset) override;
  void GetJoinInfoText(CStringArray& lines, const CString& label, const CString& label2, const int* offsets) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;

  // Paste Special offsets of the document.
  void ApplyPasteOffsets(int digitalOffset, int analogOffset);
  // Paste Special: the document's offsets on the own joins, with the base part.
  void OffsetJoinsForPaste() override;
  // Kind 0 all or 2 analog, on panels of effect type 5.
  void ClearJoins(int kind);
  // The size and aspect presets applied to the position (page size of the
  // page item); nothing without a page item.
  void ApplySizePreset(CSize unused = CSize());
  // Keeps the aspect preset while a handle drags (size preset 0 only).
  void ConstrainResizeRect(CRect& rect, int handle);
  // While one of its handles is dragged (the width and height are not used).
  void ConstrainResizeRect(int, int, CRect& rect) override {
    if (GetResizeTracking() == 1) ConstrainResizeRect(rect, GetAspectResizeHandle());
  }

  // A panel change: the window adapts to the new panel type (presets,
  // docked state, default input) and answers 0, or, on a page whose panel
  // cannot hold its type, is replaced on the page (or in the view's
  // selection) by an unknown-object placeholder and answers non-zero: the
  // caller then disposes of this object. The third value is the pass's
  // mode (2: no message), the seventh its target code.
  int CheckPanelSupport(int newWidth, int newHeight, int mode, const CString& targetType, int oldWidth, int oldHeight,
                        int targetCode, const CString& sourceType, int scaling) override;
  // TRUE when the project protects the main join, one of the seven analog
  // window joins or, on panel code 3, the active look's indirect or
  // scrolling text join (never without a document).
  BOOL IsProtected() const override;
  // Capability answers of the property pages (asked afresh each time).
  BOOL HasActiveState() override;
  BOOL SupportsFaceColor() override;
  BOOL SupportsTextColor() override;
  BOOL SupportsText() override;
  BOOL SupportsIndirectText() override;
  BOOL SupportsScrollingText() override;
  BOOL HasAnalogJoin() override;
  // The active state's text colour is shown: the object shows its active
  // state and the panel takes texts.
  BOOL ShowsTextColor();
  // Scrolling-text joins: panel code 3 only.
  BOOL SupportsScrollingTextJoin();
  // Applying a style or template object: the base part, then the
  // window's presets and settings (never its joins).
  void CopyStatesFrom(CDrawObj* source, int key, int option) override;
  // Keeps the inactive and active looks alike after one property of the
  // shown look was edited: on panel code 3 the active look's face and text
  // colours, font, text values, indirect and scrolling text go to the
  // inactive look; on every panel the frame width (13), frame style (14)
  // and frame colour (17) go from the shown look to the other one.
  void CopyCurrentStateLook(int propertyId) override;

  int m_nSizePreset = 0;
  int m_nAspectPreset = 0;
  int m_nPadType = 0;
  int m_nDefInput = 1;
  int m_nDefEffect = 1000;
  int m_nDefDuration = 1;
  int m_nInputJoin = 0, m_nEffectJoin = 0, m_nDurationJoin = 0;
  int m_nLeftJoin = 0, m_nTopJoin = 0, m_nWidthJoin = 0, m_nHeightJoin = 0;
  int m_bRuntimeRatio = 0;
  int m_nBlackBarValue = 0, m_nBlackBarRatio = 0, m_nBlackBarJoin = 0;
  int m_nAspectJoin = 0;
  // Cleared when the project's panel type cannot hold the window (it is
  // then drawn as the rectangle's placeholder); not stored.
  int m_bSupported = 1;

 protected:
  CVideoWindowBase();
  CVideoWindowBase(const CRect& rect, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // A window of the same class with default states (the template of new
  // active states).
  virtual CVideoWindowBase* MakeSample() const = 0;
  // The state lists of the current record: the inactive list, then (from
  // 2413) the active one; the current states follow the stored keys.
  void SerializeStates(CArchive& ar, int version);
  void CopyStatesTo(CVideoWindowBase& target) const;
  // The compile of the composite (or RGB) window: its values and looks
  // handed to the target family's video class.
  int CompileWindow(CPanelPageConversion* page, bool rgb);
};

class CVideo : public CVideoWindowBase {
  DECLARE_SERIAL(CVideo)
 public:
  CVideo() = default;
  CVideo(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  int GetClassID() const override { return 23; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // Its style's properties in theme mode ("Theme Video Properties");
  // Cancel puts the style back.
  void ShowThemePropertiesDialog(int value) override;
  int GetHandleCount() override { return m_nSizePreset == 1 || m_nSizePreset == 2 ? 0 : 8; }
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  // 24 above 3710, 10 from 2400, 0 below.
  static int OwnTaggedFieldCount(int version);
  int GetOwnTaggedFieldCount(int version) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  int CompileForPanel(CPanelPageConversion* page) override;

  DWORD m_nReserved1 = 0, m_nReserved2 = 0;
  int m_bTouchAndGrow = 0;

 protected:
  CVideoWindowBase* MakeSample() const override { return new CVideo(CRect(), TRUE); }
};

class CRGBVideo : public CVideoWindowBase {
  DECLARE_SERIAL(CRGBVideo)
 public:
  CRGBVideo();
  CRGBVideo(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  int GetClassID() const override { return 24; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // Its style's properties in theme mode ("Theme RGBVideo Properties");
  // Cancel puts the style back.
  void ShowThemePropertiesDialog(int value) override;
  int GetHandleCount() override;
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  // 24 from 3711, 11 from 2400, 0 below.
  static int OwnTaggedFieldCount(int version);
  int GetOwnTaggedFieldCount(int version) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  CSize GetWindowSize() const;
  // The crop position in pixels of the page size (after the dialog's OK).
  void DeriveOffsetFromCrop(CSize pageSize);

  int m_nRGBPreset = 0;
  int m_nResizeMode = 0;
  CPoint m_ptCropPercent;
  CPoint m_ptOffset;

 protected:
  CVideoWindowBase* MakeSample() const override { return new CRGBVideo(CRect(), TRUE); }
};
