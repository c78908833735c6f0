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
// The longest text the editor takes: a schema's "xs:maxLength" facet;
// -1 for no limit.
int TextLimitOf(const CProperty& property);
// The characters a text property takes: its schema's "xs:charset" facet;
// empty for any.
CString AllowedCharsOf(const CProperty& property);
// Whether a typed character goes into the editor: none without a
// property; for an integer or floating-point property only those of its
// filter and Backspace; for a text with allowed characters only those,
// Backspace and Ctrl+C, Ctrl+V and Ctrl+X. (Enter and Escape end the edit
// before this.)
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

// ---- Width and height popup ------------------------------------------------------------------------
// A rich control's width or height cell opens a small popup with both
// numbers. It opens over the cell at least its own size (a smaller
// rectangle grows right and down), moved into the work area, then its top
// 17 and its bottom 25 pixels down (screen coordinates).
CRect PlaceWidthHeightPopup(const CRect& cell, CSize popupSize, const CRect& workArea);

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

// ---- Label text -------------------------------------------------------------------------------------------
// A rich control's label row opens the HTML label editor. The control's
// record keeps a style text beside the label: "face|size|colour|" followed
// by "<B>|", "<I>|" and "<U>|" (in this order) for bold, italic and
// underline.
inline constexpr const char* kSharedLabelSample = "SampleText";
struct LabelStyle {
  CString face, size, color;
};
// The first three fields of a style text; a missing "|" leaves the field
// (and those after it) empty.
LabelStyle SplitLabelStyle(const CString& style);
CString LabelStyleText(const LabelStyle& style, bool bold, bool italic, bool underline);

// What the editor opens on, by the number of controls selected on the
// page: one, the row's text and its own record's style; two or more, a
// sample text and the first selected control's style; none, nothing.
struct LabelEditStart {
  bool open = false;
  CString text;
  bool styled = false;  // a record gave the face, size and colour
  LabelStyle style;
};
// `styleText` is the record's style text, null when there is no record.
LabelEditStart StartLabelEdit(const CString& value, int selectedCount, const CString* styleText);

// What OK stores: the label without its line breaks (empty: nothing is
// stored), and the row's own record's new style text (only with one
// control selected and a record).
struct LabelEditResult {
  CString value;
  bool writeStyle = false;
  CString style;
};
LabelEditResult FinishLabelEdit(const CString& edited, int selectedCount, bool haveRecord, const LabelStyle& style,
                                bool bold, bool italic, bool underline);

}  // namespace qv::propgrid
