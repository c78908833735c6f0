// CBorder (type 2): a rectangle with a frame, an optional face fill and a
// text, without a join of its own; the base of the border family (the
// embedded-application and widget objects derive from it). CLine (type 4):
// a straight line from (left, top) to (right, bottom) of a thickness.
//
// Records: the border's current form is the rectangle part, the fill mode
// and the inactive list; its tagged form the current inactive record and
// the fill mode; its legacy form (files before 2200) fill mode, style,
// shape and the key-0 inactive state's text display. The line's current
// form is the rectangle part, the thickness and the inactive list.
#pragma once

#include <memory>

#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/textstates.h"

class CControlState;

class CBorder : public CDrawRect, public CTaggedOwnLevel {
  DECLARE_SERIAL(CBorder)
 public:
  // The kind carries a text (its font commands apply to it).
  BOOL HasText() const override { return TRUE; }
  CBorder();
  CBorder(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CBorder() override;

  int GetClassID() const override { return 2; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // Its style's properties in theme mode ("Theme Border Properties");
  // Cancel puts the style back.
  void ShowThemePropertiesDialog(int value) override;
  int GetObjectKindCode() const override { return 30; }
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  void CreateDefaultStates() override { CreateDefaultPropStates(); }
  BOOL AddPropState(int key) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  // The panel-type change: rectangular on panels with page titles, the
  // states follow the new panel; on a panel without borders a placeholder
  // takes the border's place (1: the caller owns the border then).
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  // The states' text joins and the mode join, against the project's
  // protected ranges.
  BOOL IsProtected() const override;

  // The border family's operations.
  // Key -1: the current inactive state; else the state of that key (the
  // head for key 0); null when none.
  CDrawObjPropState* GetInactiveState(int key) { return GetInactivePropState(key); }
  CDrawObjPropState* FindPropState(int key) { return GetActivePropState(key); }
  void CreateDefaultPropStates();
  virtual BOOL WriteStateToArchive(int key, CArchive& ar);
  virtual BOOL ReadStateFromArchive(int key, CArchive& ar);
  BOOL SupportsTextFormatting() const { return TRUE; }
  // TRUE when the current inactive state's text begins with a back quote.
  virtual BOOL HasBacktickText();

  int GetFillMode() const { return m_nFillMode; }
  // Stores the mode and mirrors it (1: transparent) into bit value 2 of the
  // key-0 inactive state's face-colour flag.
  void SetFillMode(int mode);

  // A new state of the class for the list (0 inactive, 1 active).
  virtual CDrawObjPropState* NewState(int kind) { return new CBorderPropState(this, kind); }
  // The tagged fields of the object's own level (3), 0 below 2400.
  static int OwnTaggedFieldCount(int version);
  int GetOwnTaggedFieldCount(int version) override { return OwnTaggedFieldCount(version); }

 protected:
  // Fills one conversion state from an inactive state (the generic setters).
  void FillBorderState(CDrawObjPropState& record, CControlState& state, int index);

  int m_nFillMode = 0;
};

class CLine : public CDrawRect, public CTaggedOwnLevel {
  DECLARE_SERIAL(CLine)
 public:
  CLine();
  CLine(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CLine() override;

  int GetClassID() const override { return 4; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // Its style's properties in theme mode ("Default Line Properties");
  // Cancel puts the style back.
  void ShowThemePropertiesDialog(int value) override;
  int GetObjectKindCode() const override { return 38; }
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  void CreateDefaultStates() override { CreateDefaultPropStates(); }
  int GetHandleCount() override { return 2; }
  CPoint GetHandle(int handle) override { return CDrawRect::GetHandle(handle == 2 ? 5 : handle); }
  int GetHandleCursor(int handle) override { return CDrawRect::GetHandleCursor(handle == 2 ? 5 : handle); }
  void MoveHandleTo(int handle, CPoint point, CDrawView* view) override {
    CDrawRect::MoveHandleTo(handle == 2 ? 5 : handle, point, view);
  }
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  // The rectangle's check on a panel that holds lines (0); otherwise the
  // user is told, a placeholder takes the line's place on its page and 1 is
  // answered: the caller owns the line from then on.
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  int CompileForPanel(CPanelPageConversion* page) override;

  void CreateDefaultPropStates();
  int GetOwnTaggedFieldCount(int version) override { return CBorder::OwnTaggedFieldCount(version); }
  // On panel code 11 a line spans the page from right to left after a move.
  void FitToPanelWidth();

  int m_nLineThickness = 1;
};
