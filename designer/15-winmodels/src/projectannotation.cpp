/*
 * Keeps the annotation defaults in numbered slots and mirrors one slot of each group in the
 * dialog's controls. OnInitDialog builds the font and size lists and shows slot 0 of the groups.
 * OnSlotChange then moves a group to another slot and loads its value, and the list, colour and
 * thickness handlers write back to the slot that is current at that moment. The order therefore
 * matters: lists first, then a slot, then edits.
 */
#include "qvwinmodels/projectannotation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qvpanelcaps/pnl.h"

namespace qv::windows {

// Slots count from 0 in the arrays but from 1 in these names, so colour slot 0 appears as
// "Annotation Color 1". A group without a case keeps count at 0 and gets an empty list.
std::vector<CString> CAnnotationPageModel::SlotNames(Group group) {
  const char* stem = "";
  int count = 0;
  switch (group) {
    case kFontName:
      stem = "Annotation Font Name %d";
      count = kFontSlots;
      break;
    case kFontSize:
      stem = "Annotation Font Size %d";
      count = kFontSlots;
      break;
    case kColour:
      stem = "Annotation Color %d";
      count = kColourSlots;
      break;
    case kFillColour:
      stem = "Annotation Fill Color %d";
      count = kColourSlots;
      break;
    case kLine:
      stem = "Annotation Line Thickness %d";
      count = kLineSlots;
      break;
    default: break;
  }
  std::vector<CString> names;
  for (int i = 1; i <= count; ++i) {
    CString name;
    name.Format(stem, i);
    names.push_back(name);
  }
  return names;
}

// An index outside the slots is ignored here and in the setters below. Names are cut to 99
// characters, the same limit OnFontListChange applies.
void CAnnotationPageModel::SetFontName(int i, const CString& name) {
  if (i >= 0 && i < kFontSlots) fontNames[i] = name.Left(99);
}
void CAnnotationPageModel::SetFontSize(int i, int size) {
  if (i >= 0 && i < kFontSlots) fontSizes[i] = size;
}
void CAnnotationPageModel::SetColor(int i, COLORREF colour) {
  if (i >= 0 && i < kColourSlots) colours[i] = colour;
}
void CAnnotationPageModel::SetFillColor(int i, COLORREF colour) {
  if (i >= 0 && i < kColourSlots) fillColours[i] = colour;
}
void CAnnotationPageModel::SetLineThickness(int i, int thickness) {
  if (i >= 0 && i < kLineSlots) lineThickness[i] = thickness;
}

// The comparison is case-sensitive and covers only the length of text. Without a match the result
// is 0, the same as a match on the first entry: a stored size of 11 has no entry in the size list,
// so the list shows its first entry, 6.
int CAnnotationPageModel::FindPrefix(const std::vector<CString>& list, const CString& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (std::strncmp(list[i].GetString(), text.GetString(), static_cast<size_t>(text.GetLength())) == 0)
      return static_cast<int>(i);
  return 0;
}

void CAnnotationPageModel::OnInitDialog() {
  fontList.clear();
  char name[80] = {};
  int index = 1;
  // The first call delivers the first font, so the following calls count from 1. A name the
  // library reports twice is listed once.
  for (BOOL found = pnlGetFirstFontName(name, sizeof name, ""); found;
       found = pnlGetNextFontName(name, sizeof name, index++, "")) {
    if (std::find(fontList.begin(), fontList.end(), CString(name)) == fontList.end()) fontList.push_back(name);
  }
  fontSelection = fontNames[0].IsEmpty() ? 0 : FindPrefix(fontList, fontNames[0]);
  sizeList.clear();
  // Gives the even sizes from 6 to 46, 21 entries.
  for (int size = 6; size < 47; size += 2) {
    CString text;
    text.Format("%d", size);
    sizeList.push_back(text);
  }
  CString size0;
  size0.Format("%d", fontSizes[0]);
  sizeSelection = FindPrefix(sizeList, size0);
  for (int& s : slot) s = 0;
  currentFillColour = fillColours[0];
  currentColour = colours[0];
  if (lineThickness[0] != 0) thicknessText.Format("%d", lineThickness[0]);
}

void CAnnotationPageModel::OnSlotChange(Group group, int s) {
  if (group < 0 || group >= kGroups) return;
  const int count = group == kColour || group == kFillColour ? kColourSlots : kFontSlots;
  if (s < 0 || s >= count) return;
  slot[group] = s;
  switch (group) {
    case kFontName: fontSelection = fontNames[s].IsEmpty() ? 0 : FindPrefix(fontList, fontNames[s]); break;
    case kFontSize: {
      CString text;
      text.Format("%d", fontSizes[s]);
      sizeSelection = FindPrefix(sizeList, text);
      break;
    }
    case kColour: currentColour = colours[s]; break;
    case kFillColour: currentFillColour = fillColours[s]; break;
    case kLine:
      // A thickness of 0 leaves the text as it was instead of showing "0".
      if (lineThickness[s] != 0) thicknessText.Format("%d", lineThickness[s]);
      break;
    default: break;
  }
}

void CAnnotationPageModel::OnFontListChange(int index) {
  if (index < 0 || index >= static_cast<int>(fontList.size())) return;
  fontSelection = index;
  fontNames[slot[kFontName]] = fontList[static_cast<size_t>(index)].Left(99);
}

void CAnnotationPageModel::OnSizeListChange(int index) {
  if (index < 0 || index >= static_cast<int>(sizeList.size())) return;
  sizeSelection = index;
  fontSizes[slot[kFontSize]] = std::atoi(sizeList[static_cast<size_t>(index)].GetString());
}

// Without a picked colour the current one is still stored, so the slot ends up with what the
// dialog shows.
void CAnnotationPageModel::TakeColour(std::optional<COLORREF> picked) {
  if (picked) currentColour = *picked;
  colours[slot[kColour]] = currentColour;
}

void CAnnotationPageModel::TakeFillColour(std::optional<COLORREF> picked) {
  if (picked) currentFillColour = *picked;
  fillColours[slot[kFillColour]] = currentFillColour;
}

// Text that doesn't begin with a number of at least 1 is not taken over, and the slot gets the
// last accepted text's value: with "3" shown, an edit to "0" stores 3.
void CAnnotationPageModel::OnThicknessEdit(const CString& text) {
  if (std::atoi(text.GetString()) >= 1) thicknessText = text;
  lineThickness[slot[kLine]] = static_cast<int>(std::atol(thicknessText.GetString()));
}

}  // namespace qv::windows
