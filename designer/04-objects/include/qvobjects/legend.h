// CLegend (type 11): a block of text over an optional picture, with one
// look per mode for its inactive and for its active state; the panel
// switches between the two with the legend's digital join.
//
// Record: the current form is the rectangle part, the inactive list and
// the active list; the tagged form the two current states; the legacy
// form (files before 2200) the style and shape as 16-bit words and the
// first active state's text display.
#pragma once

#include "qvmodel/drawrect.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objectroles.h"

class CControlState;

class CLegend : public CDrawRect, public CTaggedOwnLevel {
  DECLARE_SERIAL(CLegend)
 public:
  // The kind carries a text (its font commands apply to it).
  BOOL HasText() const override { return TRUE; }
  CLegend();
  CLegend(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CLegend() override;

  int GetClassID() const override { return 11; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // Its style's properties in theme mode ("Theme Legend Properties");
  // Cancel puts the style back.
  void ShowThemePropertiesDialog(int value) override;
  int GetObjectKindCode() const override { return 37; }
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  void CreateDefaultStates() override { CreateDefaultPropStates(); }
  BOOL AddPropState(int key) override;
  BOOL AddSecondPropState(int key) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  BOOL GetDigitalJoins(CObList* list, int offset) override;
  // The panel-type change: the states follow the new panel (styles,
  // indirect text on panels without feedback, fringes and texts on panel
  // code 1, state images); on a panel without legends a placeholder takes
  // the legend's place (1: the caller owns the legend then).
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  // Under the new panel type: on panel code 1 the first active state takes
  // the first inactive state's frame and face.
  void AdaptStatesToPanelType(const CString& panelType);
  // The main join, the states' text joins and the mode joins, against the
  // project's protected ranges.
  BOOL IsProtected() const override;

  void CreateDefaultPropStates();
  int GetOwnTaggedFieldCount(int version) override;
  // TRUE when the first inactive state's text begins with a back quote.
  BOOL HasBacktickText();
  BOOL SupportsTextFormatting() const { return TRUE; }
  int GetFillMode() const { return m_nFillMode; }
  void SetFillMode(int mode) { m_nFillMode = mode; }

 private:
  BOOL AddStateTo(int kind, int key);
  void FillState(CDrawObjPropState& record, CControlState& state, const char* stateName, int propertyBase, int index,
                 bool& textFits, bool active, CPanelPageConversion* page);
  // The state's picture: its bound image inside the object, with the
  // image's layout, colours and dynamic graphic; nothing without an image
  // or with an empty image position. For the S-record family a state that
  // names an animation list has the list exported into the page as a
  // control of its own instead.
  void FillPicture(CDrawObjPropState& record, CControlState& state, CPanelPageConversion* page);

  int m_nFillMode = 0;
};
