/*
 * Keeps a list of the existing drawing tools, searched by kind, and supplies their basic mouse
 * handling. A press captures the mouse and records flags and position in static fields, so all
 * tools share one drag state. Moves update the last point and the cursor; release ends the capture
 * and may return the choice to selection.
 */
#include "qvmodel/drawtool.h"

#include <algorithm>

namespace {
// A function-local static is built on first use, so tools constructed during static initialisation
// can already register.
std::vector<CDrawTool*>& Registry() {
  static std::vector<CDrawTool*> tools;
  return tools;
}
}  // namespace

UINT CDrawTool::c_nDownFlags = 0;
CPoint CDrawTool::c_down;
CPoint CDrawTool::c_last;

CDrawTool::CDrawTool(int kind) : m_nKind(kind) { Registry().push_back(this); }

CDrawTool::~CDrawTool() {
  auto& tools = Registry();
  tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
}

CDrawTool* CDrawTool::FindTool(int kind) {
  // If two tools share a kind, the one registered first is found.
  for (CDrawTool* tool : Registry())
    if (tool->m_nKind == kind) return tool;
  return nullptr;
}

void CDrawTool::OnLButtonDown(CDrawToolContext& view, UINT flags, const CPoint& point) {
  view.CaptureMouse();
  c_nDownFlags = flags;
  c_down = point;
  c_last = point;
}

void CDrawTool::OnLButtonDblClk(CDrawToolContext&, UINT, const CPoint&) {}

void CDrawTool::OnLButtonUp(CDrawToolContext& view, UINT, const CPoint& point) {
  view.ReleaseMouse();
  // Outside editing mode 1, releasing away from the press point keeps the chosen tool.
  if (view.GetPageEditingMode() != 1 && !(point == c_down)) return;
  if (int& chosen = view.GetToolChoice().kind; chosen != kClickAssign) chosen = kSelection;
}

void CDrawTool::OnMouseMove(CDrawToolContext& view, UINT, const CPoint& point) {
  c_last = point;
  // The first rule that applies: the grid's apply mode, the click-assign
  // tool (its transparent colour, mode 18, picks a colour), the tool kind.
  if (view.IsGridApplyMode()) {
    view.SetCursor(kPickCursor);
  } else if (const int mode = view.GetActiveClickAssignMode(); mode >= 0) {
    view.SetCursor(mode == 18 ? kColorPickCursor : kPickCursor);
  } else {
    view.SetCursor(view.GetToolChoice().kind == kClickAssign ? kClickAssignCursor : kArrowCursor);
  }
}

void CDrawTool::OnCancel(CDrawToolContext& view) { view.GetToolChoice().kind = kSelection; }
