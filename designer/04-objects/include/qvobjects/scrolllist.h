// CScrollList (type 36): the scrolling list, a titled list of text items
// that each send a digital join (and may flip to a page) when touched,
// driven by an analog behaviour join. It always covers its page. All of
// its data lives in its inactive states (title, fonts, options, items);
// it makes no active state.
//
// Record: the current form is the rectangle part and the inactive list;
// the tagged form is the rectangle part alone; files before 2200 hold no
// fields of it. It compiles only for the ZKT family's scroll-list
// control.
#pragma once

#include "qvmodel/drawrect.h"
#include "qvmodel/liststates.h"

class CScrollList : public CDrawRect {
  DECLARE_SERIAL(CScrollList)
 public:
  CScrollList();
  CScrollList(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CScrollList() override;

  int GetClassID() const override { return 36; }
  int GetObjectKindCode() const override { return 71; }
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  void CreateDefaultStates() override { CreateDefaultPropStates(); }
  void SetDefaultProperties() override;
  BOOL AddPropState(int key) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  CString ExportJoinList() override;
  BOOL GetDigitalJoins(CObList* list, int offset) override;
  BOOL GetAnalogJoins(CObList* list, int offset) override;
  // The panel-type change (nothing in check mode 2): rectangular on panels
  // with page titles; on a panel without scrolling lists a placeholder takes
  // the list's place (1: the caller owns the list then).
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  // An item join of the first state in the project's protected digital
  // range.
  BOOL IsProtected() const override;
  // The list property sheet ("Scrolling List Properties"; in theme mode
  // "Theme Scrolling List Properties").
  int ShowPropertiesDialog(HWND parent) override;
  void ShowThemePropertiesDialog(int value) override;

  void CreateDefaultPropStates();
  CScrollListPropState* FirstState() const;
  // The non-empty item texts of the current state, joined by CR-LF.
  CString GetItemsText() const;
  // TRUE when every item of every compiled state has a join.
  BOOL HasItemJoins();
  // The not-fit warning for each title and item text of a compiled state
  // that is wider than the list (less the indicator and the scroll bar).
  void WarnTextsDoNotFit();

 private:
  // The first analog join (1..1024) no object of the project uses; 0 when
  // none is left.
  int FreeAnalogJoin() const;
  // The rendered width of the indicator's first character in the item
  // font, and the spacing after it.
  int IndicatorWidth(const CScrollListPropState& state, int* spacing);
};
