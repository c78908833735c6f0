// The page editor's drawing tools: the selection tool (picking, rubber
// band, moving, resizing by handles, grid snapping, group clamping,
// Ctrl-drag copies), the direct selection tool (the same, ignoring
// groups) and the insertion tool of every object kind. One instance per
// kind lives for the program (EnsurePageTools makes them); the current
// kind chooses the tool that gets the view's mouse input.
#pragma once

#include <memory>

#include "qvcore/geometry.h"
#include "qvmodel/drawtool.h"

class CDrawObj;
class CActionStep;
class CPageView;
class CPrjItem;

namespace qv::views {

enum ToolKind : int {
  kToolSelect = 0,
  kToolButton = 1,
  kToolBorder = 2,
  kToolLine = 4,
  kToolText = 5,
  kToolGauge = 6,
  kToolSlider = 7,
  kToolDigitalGauge = 8,
  kToolImage = 9,
  kToolLegend = 10,
  kToolClock = 11,
  kToolTime = 12,
  kToolDate = 13,
  kToolPercent = 14,
  kToolSubpage = 15,
  kToolPanelSlider = 16,
  kToolPanelGauge = 17,
  kToolPanelButton = 19,
  kToolVideo = 20,
  kToolRgbVideo = 21,
  kToolAnimation = 22,
  kToolHexGauge = 24,
  kToolEditBox = 25,
  kToolComboBox = 26,
  kToolMediaPlayer = 27,
  kToolBattery = 28,
  kToolRfIndicator = 29,
  kToolScript = 30,
  kToolScrollList = 31,
  kToolList = 32,
  kToolDirectSelect = 33,
};

// The object type id an insertion kind makes (0: none).
int ToolObjectType(int kind);
// Makes the tools once.
void EnsurePageTools();

enum SelectMode : int { kSelectNone = 0, kSelectNet = 1, kSelectMove = 2, kSelectSize = 3, kSelectDirectPending = 4 };

}  // namespace qv::views

class CSelectTool : public CDrawTool {
 public:
  explicit CSelectTool(int kind = qv::views::kToolSelect, BOOL direct = FALSE);
  ~CSelectTool() override;
  void OnLButtonDown(CDrawToolContext& view, UINT flags, const CPoint& point) override;
  void OnLButtonDblClk(CDrawToolContext& view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(CDrawToolContext& view, UINT flags, const CPoint& point) override;
  void OnMouseMove(CDrawToolContext& view, UINT flags, const CPoint& point) override;
  // The picking part of a press (also the right button's).
  virtual void OnButtonPress(CPageView& view, UINT flags, const CPoint& point);

  // The selection tool's shared state.
  static int c_selectMode;
  static int c_nDragHandle;
  static CPoint c_ptLastPage;
  static CPoint c_ptPress;
  static int c_nDragThreshold;
  static CSelectTool* GetSelectTool();
  // A view goes away: a drag in progress on it is dropped (nothing recorded).
  void ForgetView(const CPageView* view);
  // A page's objects are about to be replaced (its record is read back, as
  // an undo does): a drag that holds one of them ends here (nothing
  // recorded) and lets go of them.
  void ForgetPage(const CPrjItem* page);
  // ForgetPage for both selection tools.
  static void ForgetPageInTools(const CPrjItem* page);

  CDrawObj* m_pResizeObj = nullptr;
  CDrawObj* m_pNewObj = nullptr;
  BOOL m_bNewObject = FALSE;
  BOOL m_bMoved = FALSE;
  BOOL m_bResizeStarted = FALSE;
  BOOL m_bSavedSnap = FALSE;
  // The step of the drag in progress (move, resize or draw): made at the
  // press with an action per object the drag changes, handed to the page's
  // history at the release when something changed.
  struct CDragStep {
    CDragStep(CPageView& view, int type, const std::vector<CDrawObj*>& objects);
    ~CDragStep();
    // Records the step when an object changed; TRUE when it did.
    BOOL Commit();
    CPageView& GetView() const { return m_view; }

   private:
    CPageView& m_view;
    std::unique_ptr<CActionStep> m_step;
  };
  std::unique_ptr<CDragStep> m_pDragEdit;

 protected:
  BOOL IsDirect() const { return m_bDirect; }
  CDrawObj* BeginHandleDrag(CPageView& view, const CPoint& page);
  CDrawObj* SelectAtPoint(CPageView& view, UINT flags, const CPoint& page, CDrawObj* given);
  BOOL PreMouseMove(CPageView& view, UINT flags, const CPoint& point);
  BOOL DragSelection(CPageView& view, UINT flags, const CPoint& page);
  BOOL ClampGroupRect(CPageView& view, CRect& rect) const;
  BOOL SnapAfterDrag(CPageView& view, CDrawObj* object, BOOL snap, UINT flags);
  void EndDrag(CPageView& view, CDrawObj* object, BOOL moved);

 private:
  BOOL m_bDirect;
};

class CRectTool : public CDrawTool {
 public:
  explicit CRectTool(int kind);
  void OnLButtonDown(CDrawToolContext& view, UINT flags, const CPoint& point) override;
  void OnLButtonDblClk(CDrawToolContext& view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(CDrawToolContext& view, UINT flags, const CPoint& point) override;
  void OnMouseMove(CDrawToolContext& view, UINT flags, const CPoint& point) override;
};
