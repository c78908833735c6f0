// Where the text of an object state sits: one of nine places on a three
// by three grid of buttons (0 upper left ... 8 lower right, row by row).
// The chosen button shows "X" and a label names the place; on panels that
// place text only horizontally (properties 1455 or 1456 answer 2) the
// label names only the column ("Left", "Center", "Right").
//
// CTextAlignBase holds the place and what the grid and the label show;
// the text page's "Alignment" editor and the theme's "Text Alignment"
// dialog derive from it and write the place into their state.
#pragma once

#include "qvcore/cstring.h"
#include "qvpanelcaps/panelref.h"
#include "qvcore/types.h"

namespace qv::objdialogs {

class CTextAlignBase {
 public:
  static constexpr int kPlaces = 9;
  virtual ~CTextAlignBase() = default;

  // The name of a place: the full one, or only the column's; empty for an
  // index outside the grid.
  static CString PlaceName(int index, bool byColumn);
  // Whether the panel places text horizontally only.
  static bool PanelNamesByColumn(const qvpanelcaps::PanelRef& panel);
  // The panel the grid asks about: its object's (a grid of no object asks
  // what qv::model::PanelOf answers for none).
  virtual const qvpanelcaps::PanelRef& GetPanel() const;

  int GetAlignment() const { return m_alignment; }
  void SetAlignment(int index) { m_alignment = index; }
  // The label under the grid (empty while no place is chosen).
  CString GetLabel() const { return PlaceName(m_alignment, PanelNamesByColumn(GetPanel())); }
  // The caption of the button of a place ("X" on the chosen one).
  CString ButtonCaption(int index) const { return index == m_alignment ? CString("X") : CString(); }
  // A grid button taken: FALSE, the place kept, for an index outside the
  // grid.
  BOOL SelectAlignment(int index);

 protected:
  int m_alignment = 0;
};

}  // namespace qv::objdialogs
