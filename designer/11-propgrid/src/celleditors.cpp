/*
 * Holds the decisions behind a property grid's in-cell editing: which typed characters pass, where
 * a popup goes, and how slider and label texts are read and rebuilt. No window is created here;
 * results go back to the caller as plain values. AcceptsTypedChar leans on CharFilterOf and
 * AllowedCharsOf, where an empty string means no restriction. CSliderEdit parses its property once
 * at construction and builds its text from that state. A label edit runs from StartLabelEdit,
 * which splits a stored style, to FinishLabelEdit, which joins it again.
 */
#include "qvpropgrid/celleditors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvpropgrid/gridmanager.h"
#include "qvproperties/property.h"

namespace qv::propgrid {

namespace {

constexpr int kIntegerType = 1;
constexpr int kStringType = 2;
constexpr int kFloatType = 33;

// The leading whole number of a text, 0 when it has none.
int LeadingNumber(const CString& text) { return std::atoi(text.GetString()); }

CString WithoutFirstPercent(CString text) {
  if (const int at = text.Find('%'); at >= 0) text.Delete(at, 1);
  return text;
}

}  // namespace

CString CharFilterOf(const CProperty& property, bool onRichPage) {
  const int type = property.GetKind();
  if (type != kIntegerType && type != kFloatType) return "";
  if (onRichPage) return type == kIntegerType ? "0123456789-" : "0123456789.-";
  // Off a rich page the base property ID picks the filter, not the kind: the listed IDs take bare
  // digits, without sign or point.
  switch (CPropertyGridManager::GetBasePropertyId(&property)) {
    case 101:
    case 102:
    case 103:
    case 104:
    case 1815:
    case 1904:
    case 2055:
    case 2503:
    case 2532: return "0123456789";
    default: return "0123456789.-";
  }
}

// Returns -1 for no limit, also when the schema names a maximum length of zero or less.
int TextLimitOf(const CProperty& property) {
  const CProperty::SchemaFields& schema = property.Schema();
  return schema.restrictionKind == "xs:maxLength" && schema.rangeMax > 0 ? schema.rangeMax : -1;
}

CString AllowedCharsOf(const CProperty& property) {
  const CProperty::SchemaFields& schema = property.Schema();
  return schema.restrictionKind == "xs:charset" ? schema.pattern : CString();
}

bool AcceptsTypedChar(const CProperty* property, bool onRichPage, int ch) {
  if (!property) return false;
  if (property->GetKind() == kStringType) {
    // A text with its own characters takes only those (copy, paste, cut
    // and Backspace pass).
    const CString allowed = AllowedCharsOf(*property);
    if (allowed.IsEmpty() || ch == 3 || ch == 8 || ch == 22 || ch == 24) return true;
    // The range test must come first: strchr also finds the closing zero, so 0 would pass, and it
    // narrows its argument to a char, so 304 would match '0' (48).
    return ch > 0 && ch < 256 && std::strchr(allowed.GetString(), ch) != nullptr;
  }
  const CString filter = CharFilterOf(*property, onRichPage);
  if (filter.IsEmpty() || ch == 8) return true;
  return ch > 0 && ch < 256 && std::strchr(filter.GetString(), ch) != nullptr;
}

CString AfterTyping(const CProperty& property, const CString& text) {
  if (property.GetPropertyId() == 2605 && text.GetLength() > 1) return text.Left(1);
  return text;
}

CString TrimLineBreaks(const CString& text) {
  CString trimmed = text;
  trimmed.Trim("\r\n");
  return trimmed;
}

namespace {

// A popup over a cell: at least its own size (a smaller rectangle grows
// right and down), moved into the work area.
CRect FitOverCell(const CRect& cell, CSize templateSize, const CRect& workArea) {
  CRect place = cell;
  if (place.Width() < templateSize.cx) place.right = place.left + templateSize.cx;
  if (place.Height() < templateSize.cy) place.bottom = place.top + templateSize.cy;
  if (place.right > workArea.right) place.OffsetRect(workArea.right - place.right, 0);
  if (place.bottom > workArea.bottom) place.OffsetRect(0, workArea.bottom - place.bottom);
  // Left and top are corrected last, so they win when the popup is larger than the work area. With
  // a work area of 0 to 100 and a popup 120 wide at 90, the right edge pulls it to -20 and this
  // step returns it to 0.
  if (place.left < workArea.left) place.OffsetRect(workArea.left - place.left, 0);
  if (place.top < workArea.top) place.OffsetRect(0, workArea.top - place.top);
  return place;
}

}  // namespace

CRect PlaceMultilinePopup(const CRect& cell, CSize templateSize, const CRect& workArea) {
  CRect place = FitOverCell(cell, templateSize, workArea);
  place.OffsetRect(0, 17);
  return place;
}

CRect PlaceWidthHeightPopup(const CRect& cell, CSize popupSize, const CRect& workArea) {
  CRect place = FitOverCell(cell, popupSize, workArea);
  // The edges move by different amounts, so the popup ends 8 taller than the fitted rectangle.
  place.top += 17;
  place.bottom += 25;
  return place;
}

CSliderEdit::CSliderEdit(const CProperty& property, bool onRichPage) : m_opening(property.GetValue()) {
  const CString& name = property.GetName();
  m_bare = onRichPage || name == "Depth" || name == "Inactivation Speed" || name == "Activation Speed";
  int minimum = 0, maximum = 100, step = 1;
  // The count of numbers read decides which members are set: "0,50" sets the minimum and maximum
  // and leaves m_step at its initial value. A step of zero or less becomes 1.
  const int read = std::sscanf(property.GetEditorText().GetString(), "%d,%d,%d", &minimum, &maximum, &step);
  if (read >= 1) m_minimum = minimum;
  if (read >= 2) m_maximum = maximum;
  if (read >= 3) m_step = step > 0 ? step : 1;
  m_value = LeadingNumber(m_opening);
}

CString CSliderEdit::ValueText() const {
  CString text;
  if (m_bare)
    text.Format("%d", m_value);
  else
    text.Format("%d%%", m_value);
  return text;
}

// Both sides drop their percent sign, so an opening "45%" equals a bare 45. The comparison is of
// text, not numbers.
bool CSliderEdit::IsChanged() const { return WithoutFirstPercent(ValueText()) != WithoutFirstPercent(m_opening); }

CRect CSliderEdit::Place(const CRect& cell, int buttonSize, int clientBottom) {
  CRect place(cell.left + 1, cell.top + buttonSize, cell.right, cell.bottom + 35);
  // Without room below, the slider flips above the cell. A cell from 200 to 220 with a button size
  // of 20 gives 220 to 255; if the client area ends at 250, it becomes 164 to 199.
  if (place.bottom > clientBottom) {
    place.bottom = cell.top - 1;
    place.top = cell.top - 36;
  }
  return place;
}

// ---- Label text ----

LabelStyle SplitLabelStyle(const CString& style) {
  LabelStyle out;
  CString* fields[] = {&out.face, &out.size, &out.color};
  int start = 0;
  for (CString* field : fields) {
    const int bar = style.Find('|', start);
    // A field counts only when a bar closes it: "Arial|12" yields the face and leaves size and
    // color empty. Text after the third bar is not read.
    if (bar < 0) break;
    *field = style.Mid(start, bar - start);
    start = bar + 1;
  }
  return out;
}

// Closes each field with a bar, as SplitLabelStyle requires. The markers follow in fixed order, as
// in "Arial|12|red|<B>|<U>|".
CString LabelStyleText(const LabelStyle& style, bool bold, bool italic, bool underline) {
  CString text;
  text.Format("%s|%s|%s|", style.face.GetString(), style.size.GetString(), style.color.GetString());
  if (bold) text += "<B>|";
  if (italic) text += "<I>|";
  if (underline) text += "<U>|";
  return text;
}

LabelEditStart StartLabelEdit(const CString& value, int selectedCount, const CString* styleText) {
  LabelEditStart start;
  if (selectedCount < 1) return start;
  start.open = true;
  // Several selected items share one sample text, since their own values may differ.
  start.text = selectedCount == 1 ? value : CString(kSharedLabelSample);
  if (styleText) {
    start.styled = true;
    start.style = SplitLabelStyle(*styleText);
  }
  return start;
}

LabelEditResult FinishLabelEdit(const CString& edited, int selectedCount, bool haveRecord, const LabelStyle& style,
                                bool bold, bool italic, bool underline) {
  LabelEditResult result;
  result.value = edited;
  result.value.Remove('\n');
  result.value.Remove('\r');
  // Tested after the line breaks are gone, so a text made only of breaks counts as empty and
  // writes no style.
  if (result.value.IsEmpty()) return result;
  if (selectedCount == 1 && haveRecord) {
    result.writeStyle = true;
    result.style = LabelStyleText(style, bold, italic, underline);
  }
  return result;
}

}  // namespace qv::propgrid
