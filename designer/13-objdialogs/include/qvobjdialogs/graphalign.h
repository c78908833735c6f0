// The "Alignment" panel of a graphic page, without its window: where the
// state's picture sits inside the object (one of nine positions on a
// three-by-three grid, the chosen one marked "X" and named below it), an
// offset in pixels from that position, and whether the position is
// measured from the frame's outer or inner edge.
//
// CGraphAlignBase holds the values and what the grid shows; CGraphAlign
// adds the page: every change is written into the object through the
// page (OnPlacementChanged) and applied by the dialog, and the size
// panel's mode decides what may be changed.
#pragma once

#include <array>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CGraphAlignBase {
 public:
  static constexpr int kFirstPositionId = 667;
  static constexpr int kOuterEdgeId = 1159;
  static constexpr int kInnerEdgeId = 1160;
  // The positions' names, row by row.
  static const std::array<const char*, 9>& PositionNames();

  virtual ~CGraphAlignBase() = default;

  int GetPosition() const { return m_nPosition; }
  void SetPosition(int position) { m_nPosition = position; }
  int GetOffsetX() const { return m_nOffsetX; }
  void SetOffsetX(int x) { m_nOffsetX = x; }
  int GetOffsetY() const { return m_nOffsetY; }
  void SetOffsetY(int y) { m_nOffsetY = y; }
  BOOL IsInnerEdge() const { return m_bInnerEdge; }
  void SetInnerEdge(BOOL inner) { m_bInnerEdge = inner ? TRUE : FALSE; }

  // What the grid shows: "X" on the chosen button, the position's name.
  CString GetButtonText(int index) const { return index == m_nPosition ? CString("X") : CString(); }
  CString GetPositionName() const;
  // The offsets as the edits show them ("%d").
  static CString OffsetText(int value);

  // A grid button (667 + index); an id outside the grid changes nothing.
  virtual void OnPositionChosen(int buttonId);
  // 1159 the outer edge, 1160 the inner edge; any other id changes nothing.
  virtual void OnFrameEdgeChosen(int radioId);

 protected:
  // An offset edit's text: FALSE (nothing taken) while a minus sign is
  // being typed, else the value its leading digits give (0 for none).
  static BOOL ParseOffset(const CString& text, int& value);

  int m_nPosition = 0;
  int m_nOffsetX = 0;
  int m_nOffsetY = 0;
  BOOL m_bInnerEdge = TRUE;
};

class CGraphSize;

class CGraphAlign : public CGraphAlignBase, public CGraphicPanel {
 public:
  static constexpr int kTemplate = 145;
  static constexpr const char* kOuterEdgeName = "m_outerEdge";
  static constexpr const char* kInnerEdgeName = "m_innerEdge";
  static constexpr const char* kOffsetXName = "m_offsetX";
  static constexpr const char* kOffsetYName = "m_offsetY";
  // The grid buttons' names, by index.
  static const char* PositionButtonName(int index);

  explicit CGraphAlign(CObjectGraphicPage& page) : m_page(page) {}

  struct Controls {
    BOOL group = FALSE;
    BOOL positions = FALSE;
    BOOL offsets = FALSE;
    BOOL edges = FALSE;
  };
  const Controls& GetControls() const { return m_controls; }

  // ---- The panel protocol ----
  void Refresh() override { UpdateEnabling(); }
  void Enable() override { UpdateEnabling(); }
  void Disable() override { DisableAll(); }
  std::vector<const char*> GetControlNames() const override;

  void UpdateEnabling();
  void DisableAll() { m_controls = Controls{}; }

  void OnPositionChosen(int buttonId) override;
  void OnFrameEdgeChosen(int radioId) override;
  // An offset edit's text changed; TRUE when the edit is to select its
  // whole text (a lone "0", which the next digit then replaces).
  BOOL OnChangeOffsetX(const CString& text);
  BOOL OnChangeOffsetY(const CString& text);

 private:
  BOOL OnChangeOffset(const CString& text, int& value, BOOL selectLoneZero);

  CObjectGraphicPage& m_page;
  Controls m_controls;
};

}  // namespace qv::objdialogs
