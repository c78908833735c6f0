// The grid's in-place editors without their windows: what the single-line
// editor lets through as the designer types, where the multi-line popup
// and the slider open, and the slider's values.
//
// Runs on the user-interface thread only.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CProperty;

namespace qv::propgrid {

// ---- Single-line editor -------------------------------------------------------------------------------
// The characters an integer or floating-point property takes: on a rich
// page "0123456789-" for an integer and "0123456789.-" for a floating-point
// value; elsewhere "0123456789" for the places and sizes (base ids 101 to
// 104, 1815, 1904, 2055, 2503, 2532) and "0123456789.-" for the rest.
// Empty for a property of another type (no filter).
CString CharFilterOf(const CProperty& property, bool onRichPage);
// Whether a typed character goes into the editor: none without a
// property; for an integer or floating-point property only those of its
// filter and Backspace. (Enter and Escape end the edit before this.)
bool AcceptsTypedChar(const CProperty* property, bool onRichPage, int ch);
// The editor's text after a character went in: the text colour's one
// letter code (id 2605) keeps only its first character.
CString AfterTyping(const CProperty& property, const CString& text);

// ---- Multi-line popup -----------------------------------------------------------------------------------
inline constexpr const char* kMultilineTitle = "Multiline Edit";
// Carriage returns and line feeds taken from both ends.
CString TrimLineBreaks(const CString& text);
// Where the popup opens for a cell (screen coordinates): at least its
// template size (a smaller rectangle grows right and down), moved into the
// work area, then 17 pixels down.
CRect PlaceMultilinePopup(const CRect& cell, CSize templateSize, const CRect& workArea);

// ---- Slider ----------------------------------------------------------------------------------------------------
// A numeric value edited with a slider under its cell. The range and step
// come from the property's extra text "minimum,maximum,step" (what it
// does not give stays 0, 100 and 1; a step of 0 or less is 1); the thumb's
// position p stands for the value p * step. The value shown is "%d", or
// "%d%%" unless the property is a rich page's or named "Depth",
// "Inactivation Speed" or "Activation Speed".
class CSliderEdit {
 public:
  CSliderEdit(const CProperty& property, bool onRichPage);

  int GetStep() const { return m_step; }
  int GetMinPosition() const { return m_minimum / m_step; }
  int GetMaxPosition() const { return m_maximum / m_step; }
  int GetMarkPosition() const { return 1; }
  int GetPosition() const { return m_value / m_step; }
  int GetValue() const { return m_value; }
  // The thumb moved: the value is the position times the step.
  void SetPosition(int position) { m_value = position * m_step; }
  CString ValueText() const;
  // The text the property held when the slider opened.
  const CString& OpeningText() const { return m_opening; }
  // Whether the value differs from the opening one (ignoring a "%").
  bool IsChanged() const;

  // Where the slider opens for a cell (the grid's client coordinates):
  // over the cell from 1 pixel in and one value button down to 35 pixels
  // below it; above the cell when it would pass the client area's bottom.
  static CRect Place(const CRect& cell, int buttonSize, int clientBottom);

 private:
  CString m_opening;
  bool m_bare = false;
  int m_minimum = 0, m_maximum = 100, m_step = 1, m_value = 0;
};

}  // namespace qv::propgrid
