// CDrawTool: the base of the page editor's mouse tools. It keeps the
// registry of every tool made and the mouse state the tools share; the
// chosen tool kind (0 the selection tool, 33 the click-assign tool that
// stays chosen after a click, the others the insertion kinds) is the
// choice of the frame whose view the tool works in (CToolChoice).
#pragma once

#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CDrawView;

// The tool chosen for the views of one frame: its kind and whether a
// release makes the selection tool current again ("RevertToSelect"). The
// views of a frame share their frame's; two frames each have their own.
struct CToolChoice {
  int kind = 0;  // CDrawTool::kSelection
  BOOL revertToSelect = FALSE;
};

// What the tools ask of the view and its document for the cursor.
class CDrawToolContext {
 public:
  // Cursors the view keeps: 0 the picking cursor, 1 the colour-picking
  // cursor, 2 the insertion cross (403), 3 the one shown now; 841 the
  // click-assign tool's, 32512 the standard arrow.
  virtual void SetCursor(int cursor) = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  // The property grid gives the rows ticked in it to each object picked
  // (its apply mode).
  virtual BOOL IsGridApplyMode() const { return FALSE; }
  // The mode of the document's click-assign tool while it is active (-1:
  // it is not).
  virtual int GetActiveClickAssignMode() const { return -1; }
  // The application's page-editing mode value.
  virtual int GetPageEditingMode() const { return 0; }
  // The tool choice of the frame that shows the view.
  virtual CToolChoice& GetToolChoice() = 0;

 protected:
  ~CDrawToolContext() = default;
};

class CDrawTool {
 public:
  static constexpr int kSelection = 0;
  static constexpr int kClickAssign = 33;
  static constexpr int kPickCursor = 0;
  static constexpr int kColorPickCursor = 1;
  static constexpr int kCrossCursor = 2;
  static constexpr int kCurrentCursor = 3;
  static constexpr int kClickAssignCursor = 841;
  static constexpr int kArrowCursor = 32512;

  // Stores the kind and adds the tool to the registry (the tool must
  // outlive its use; the registry forgets it when it is destroyed).
  explicit CDrawTool(int kind);
  CDrawTool(const CDrawTool&) = delete;
  CDrawTool& operator=(const CDrawTool&) = delete;
  virtual ~CDrawTool();

  static CDrawTool* FindTool(int kind);

  virtual void OnLButtonDown(CDrawToolContext& view, UINT flags, const CPoint& point);
  virtual void OnLButtonDblClk(CDrawToolContext& view, UINT flags, const CPoint& point);
  virtual void OnLButtonUp(CDrawToolContext& view, UINT flags, const CPoint& point);
  virtual void OnMouseMove(CDrawToolContext& view, UINT flags, const CPoint& point);
  virtual void OnCancel(CDrawToolContext& view);

  int GetKind() const { return m_nKind; }

  // The shared mouse state.
  static UINT c_nDownFlags;
  static CPoint c_down;
  static CPoint c_last;

 private:
  int m_nKind;
};
