// CDrawObjPropState: one look of a page object (per mode and activity),
// and CDrawObjPropStateList, the keyed list of an object's looks.
//
// A state holds the face, frame and bevel settings, the translucency, the
// indirect-text settings and an embedded text display. The per-type state
// classes derive from it through CDrawRectPropState and give the image
// operations their fields; here those answer with empty defaults.
#pragma once

#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/logfont.h"
#include "qvcore/object.h"
#include "qvcore/pooledalloc.h"
#include "qvmodel/textdisplay.h"

class CDrawRect;
class CObjectResource;
class CResContainer;

class CDrawObjPropState : public CObject {
  DECLARE_SERIAL(CDrawObjPropState)
  QV_POOLED_ALLOCATION
 public:
  // Dynamic creation: only the text display and the strings are built;
  // the reader or the creator sets the rest.
  CDrawObjPropState();
  // A state of the owner (may be null) for the inactive (0) or active (1)
  // list, with the defaults of the current panel.
  CDrawObjPropState(CDrawRect* owner, int active);
  CDrawObjPropState(const CDrawObjPropState&) = delete;
  CDrawObjPropState& operator=(const CDrawObjPropState&) = delete;
  ~CDrawObjPropState() override;

  // ---- Virtual operations, in their fixed order -------------------------
  // The legacy record.
  void Serialize(CArchive& ar) override;
  virtual void SetMode(int mode);
  virtual int GetMode() const;
  virtual void SetStateData(int data);
  virtual int GetStateData() const;
  virtual void SetStyle(int style);
  virtual int GetStyle() const;
  virtual void SetStyleContrast(int contrast);
  virtual int GetStyleContrast() const;
  virtual void SetStyleDepth(int depth);
  virtual int GetStyleDepth() const;
  virtual void SetFrameWidth(int width);
  virtual int GetFrameWidth() const;
  virtual void SetFrameStyle(int style);
  virtual int GetFrameStyle() const;
  virtual void SetFrameStyleContrast(int contrast);
  virtual int GetFrameStyleContrast() const;
  virtual void SetFaceColor(COLORREF color);
  virtual COLORREF GetFaceColor() const;
  virtual void SetFaceColorFlag(WORD flag);
  virtual WORD GetFaceColorFlag() const;
  virtual void SetFrameColor(COLORREF color);
  virtual COLORREF GetFrameColor() const;
  virtual void SetFrameColorFlag(WORD flag);
  virtual WORD GetFrameColorFlag() const;
  virtual void SetIndicatorColor(COLORREF color);
  virtual COLORREF GetIndicatorColor() const;
  virtual void SetIndicatorColorFlag(WORD flag);
  virtual WORD GetIndicatorColorFlag() const;
  virtual void SetTextColor(COLORREF color);
  virtual COLORREF GetTextColor() const;
  virtual void SetTextColorFlag(WORD flag);
  virtual WORD GetTextColorFlag() const;
  virtual void SetText(CString text);
  virtual CString GetText() const;
  virtual void SetFont(const LOGFONTA* font);
  virtual LOGFONTA* GetFont();
  virtual void SetTextSector(int sector);
  virtual int GetTextSector() const;
  virtual void SetFringe(int fringe);
  virtual int GetFringe() const;
  virtual void SetScrollingTextJoin(int join);
  virtual int GetScrollingTextJoin() const;
  virtual void SetIndirectTextFlag(int flag);
  virtual int GetIndirectTextFlag() const;
  virtual void SetIndirectTextJoin(int join);
  virtual int GetIndirectTextJoin() const;
  virtual void SetTextStyle(int style);
  virtual int GetTextStyle() const;
  virtual void SetFringeColor(COLORREF color);
  virtual COLORREF GetFringeColor() const;
  virtual void SetTextContrast(int contrast);
  virtual int GetTextContrast() const;
  virtual void SetTextOption(int option);
  virtual int GetTextOption() const;
  virtual void SetScrollLimited(int limited);
  virtual int IsScrollLimited() const;
  virtual void SetWordWrap(int wrap);
  virtual int GetWordWrap() const;
  // Image operations (per-type states with image containers).
  virtual void SetImageName(const CString& name);
  virtual CString GetImageName() const;
  // The name GetImageName answers where the state stores it as it is, to
  // be read without a copy; null where the name is made when asked. It
  // stays valid until the state's image name or selected image changes.
  virtual const CString* StoredImageName() const { return nullptr; }
  virtual void SetImageNameAlt(const CString& name);
  virtual void SetGraphicsMode(int mode);
  virtual int GetGraphicsMode() const;
  virtual BOOL IsDither() const;
  virtual void SetDither(BOOL dither);
  virtual int GetDitherStyle() const;
  virtual void SetDitherStyle(int style);
  virtual void SetForeColor(COLORREF color);
  virtual COLORREF GetForeColor() const;
  virtual void SetForeColorFlag(WORD flag);
  virtual WORD GetForeColorFlag() const;
  virtual void SetBackColor(COLORREF color);
  virtual COLORREF GetBackColor() const;
  virtual void SetBackColorFlag(WORD flag);
  virtual WORD GetBackColorFlag() const;
  virtual BOOL IsCompressed() const;
  virtual void SetCompressed(BOOL compressed);
  virtual BOOL IsTransparent() const;
  virtual void SetTransparent(BOOL transparent);
  virtual int GetGraphicSector() const;
  virtual void SetGraphicSector(int sector);
  virtual COLORREF GetTransparentColor();
  virtual void SetTransparentColor(COLORREF color);
  virtual int GetImageWidth() const;
  virtual void SetImageWidth(int width);
  virtual int GetImageHeight() const;
  virtual void SetImageHeight(int height);
  virtual void SetImageOffsetX(int x);
  virtual int GetImageOffsetX() const;
  virtual void SetImageOffsetY(int y);
  virtual int GetImageOffsetY() const;
  virtual int GetTranslucency() const;
  virtual void SetTranslucency(int translucency);
  virtual void SetImagePosition(const CRect& rect);
  virtual CRect GetImagePosition(CRect& rect) const;
  virtual int GetSourceImageHeight() const;
  virtual int GetSourceImageWidth() const;
  virtual void SelectImage(int index);
  virtual int GetSelectedImage() const;
  virtual BOOL IsInsideFrame() const;
  virtual void SetInsideFrame(BOOL inside);
  virtual void SetFillMode(int mode);
  virtual int GetFillMode() const;
  virtual CObjectResource* GetResourceItem() const;
  virtual CResContainer* GetImageContainer();
  // The image's extra value: the join that picks the frame of the state's
  // animation list, where the state keeps one (here none).
  virtual int GetImageExtra() const;
  virtual void SetImageExtra(int value);
  // The tagged record.
  virtual void SerializeTaggedFormat(CArchive& ar);
  // Sets the record version to the program's build number and returns the
  // number of fields of the common tagged level for it.
  virtual int GetTaggedFieldCount(int version);
  // The number of fields of the type's own tagged level; with the base
  // flag the rectangle and common levels are added.
  virtual int GetTypeFieldCount(int version, BOOL withBase);
  // Takes the common values of another state (not the text display).
  virtual void CopyFromObject(const CDrawObjPropState* other);
  virtual void CollectImageNames(CStringArray& names);
  virtual void SetExtraColor(COLORREF color);
  virtual COLORREF GetExtraColor() const;
  virtual void SetStateOption(int option);
  virtual int GetStateOption() const;
  virtual void SetDarkerLoop(int value);
  virtual int GetDarkerLoop() const;
  virtual void SetDarkerDelta(int value);
  virtual int GetDarkerDelta() const;
  virtual void SetLighterLoop(int value);
  virtual int GetLighterLoop() const;
  virtual void SetLighterDelta(int value);
  virtual int GetLighterDelta() const;
  virtual void SetImageSizeMode(int mode);
  virtual int GetImageSizeMode() const;
  virtual void SetScrollRateWord(int value);
  virtual int GetScrollRateWord() const;
  virtual void SetScrollDelayWord(int value);
  virtual int GetScrollDelayWord() const;
  virtual void SetScrollModeWord(int value);
  virtual int GetScrollModeWord() const;
  virtual void Set16BitsGraphic(int on);
  virtual int Is16BitsGraphic() const;
  // 255 for an opaque face, else an alpha from the translucency.
  virtual int GetFaceAlpha();
  virtual BOOL IsSameAppearance(const CDrawObjPropState* other) const;
  virtual void SetScrollRateJoin(int join);
  virtual int GetScrollRateJoin() const;
  virtual void SetScrollDelayJoin(int join);
  virtual int GetScrollDelayJoin() const;
  virtual void SetScrollModeJoin(int join);
  virtual int GetScrollModeJoin() const;

  // ---- Non-virtual operations ------------------------------------------
  // The style depth in pixels (a negative depth is stored as 0 first).
  int GetStyleDepthPixels();
  int GetFrameThickness() const;
  // Both deltas := style contrast / 5; both loops := the depth in pixels.
  void DeriveBevelSettings();
  void SetStyleName(const CString& name) { m_strThemeStyle = name; }
  CString GetThemeStyleName() const { return m_strThemeStyle; }
  int GetScrollVertical() const { return m_textDisplay.m_bScrollVertical; }
  void SetScrollVertical(int on) { m_textDisplay.m_bScrollVertical = on; }
  int GetScrollOnce() const { return m_textDisplay.m_bScrollOnce; }
  // Turns the contrast and depth of a record older than 3100 into today's.
  void ConvertLegacyContrast();
  // Copies another state's text display (text, font, colours, alignment,
  // scrolling).
  void CopyTextDisplay(const CDrawObjPropState* other);

  // The panel the state asks about: its owner's (see CDrawObj::GetPanel);
  // a state of no owner asks the panel type current in the panel library.
  const qvpanelcaps::PanelRef& GetPanel() const;
  CDrawRect* GetOwner() const { return m_pOwner; }
  void SetOwner(CDrawRect* owner) { m_pOwner = owner; }
  int GetActiveFlag() const { return m_bActive; }
  void SetActiveFlag(int active) { m_bActive = active; }
  int GetRecordVersion() const { return m_nRecordVersion; }
  int GetSecondStateOption() const { return m_nStateOption2; }
  void SetSecondStateOption(int v) { m_nStateOption2 = v; }
  int GetSignedFeedback() const { return m_bSignedFeedback; }
  void SetSignedFeedback(int v) { m_bSignedFeedback = v; }
  int GetExtensionValue(int i) const { return m_extValues[i]; }
  void SetExtensionValue(int i, int v) { m_extValues[i] = v; }
  const CString& GetExtensionText(int i) const { return m_extTexts[i]; }
  void SetExtensionText(int i, const CString& v) { m_extTexts[i] = v; }
  CTextDisplay& TextDisplay() { return m_textDisplay; }
  const CTextDisplay& TextDisplay() const { return m_textDisplay; }

 protected:
  // The legacy record without its failure note; per-type states call it
  // from their own guard.
  void SerializeCommon(CArchive& ar);
  void SerializeTaggedCommon(CArchive& ar);

  CDrawRect* m_pOwner = nullptr;
  COLORREF m_crFace = 0;
  COLORREF m_crFrame = 0;
  WORD m_wFaceFlag = 0;
  WORD m_wFrameFlag = 0;
  int m_nStyle = 0;
  int m_nStyleContrast = 50;
  int m_nStyleDepth = 3;
  int m_nFrameWidth = 1;
  int m_nFrameStyle = 0;
  int m_nFrameStyleContrast = 50;
  int m_bIndirectText = 0;
  int m_nIndirectTextJoin = 0;
  int m_nDarkerLoop = 0;
  int m_nLighterLoop = 0;
  int m_nDarkerDelta = 0;
  int m_nLighterDelta = 0;
  int m_nStateOption = 0;
  int m_nStateOption2 = 0;
  int m_b16BitGraphic = 0;
  CTextDisplay m_textDisplay;
  COLORREF m_crExtra = 0xFFFFFF;
  int m_bSignedFeedback = 0;
  int m_nRecordVersion = 0;
  int m_nMode = -1;
  int m_nStateData = 0;
  int m_nTranslucency = 0;
  int m_bActive = 0;
  CString m_strThemeStyle;
  int m_extValues[4] = {0, 0, 0, 1};
  CString m_extTexts[2];
};

// The keyed list of an object's states (ascending mode, states of equal
// mode in insertion order). The list owns its states.
class CDrawObjPropStateList : public CObList {
  QV_POOLED_ALLOCATION
  explicit CDrawObjPropStateList(int active);
  CDrawObjPropStateList(const CDrawObjPropStateList&) = delete;
  CDrawObjPropStateList& operator=(const CDrawObjPropStateList&) = delete;
  ~CDrawObjPropStateList() override;

  int GetActiveFlag() const { return m_bActive; }
  // Inserts before the first state of a greater mode; 0 for null.
  int AddState(CDrawObjPropState* state);
  // Removes and deletes the first state of the argument's mode; 0 for null.
  int RemoveState(CDrawObjPropState* state);
  // Removes the first state of the argument's mode without deleting it;
  // 1 when one was removed.
  int DetachState(CDrawObjPropState* state);
  // Null for an empty list; the head for mode 0; else the first state of
  // that mode.
  CDrawObjPropState* FindState(int mode) const;
  CDrawObjPropState* GetStateAt(int index) const;
  // Deletes every state; 0 when the list was already empty.
  int DeleteAll();
  CDrawObjPropState* GetFirstState();
  CDrawObjPropState* GetNextState();

 private:
  int m_bActive;
  POSITION m_iter = nullptr;
};
