// The "Annotation" page of Project Properties without a display: the
// panel's annotation presets (six font names, six font sizes, eight colours,
// eight fill colours, six line thicknesses), each group editing the slot
// chosen in its list.
#pragma once

#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

namespace qv::windows {

class CAnnotationPageModel {
 public:
  static constexpr int kFontSlots = 6, kColourSlots = 8, kLineSlots = 6;
  enum Group { kFontName, kFontSize, kColour, kFillColour, kLine, kGroups };
  // The slot names of a group's list ("Annotation Font Name 1" ...).
  static std::vector<CString> SlotNames(Group group);

  // One slot each; a slot outside the group's range is ignored.
  void SetFontName(int slot, const CString& name);
  void SetFontSize(int slot, int size);
  void SetColor(int slot, COLORREF colour);
  void SetFillColor(int slot, COLORREF colour);
  void SetLineThickness(int slot, int thickness);

  // The lists and first selections as the page opens: the panel's font
  // names (each once), the sizes "6" to "46", slot 0 in every group.
  void OnInitDialog();
  // A group's list chose another slot.
  void OnSlotChange(Group group, int slot);
  // The font or size list chose an entry: the slot shown takes it.
  void OnFontListChange(int index);
  void OnSizeListChange(int index);
  // A "Color..." button: the picked colour, or nothing when cancelled (the
  // slot keeps the current colour either way).
  void TakeColour(std::optional<COLORREF> picked);
  void TakeFillColour(std::optional<COLORREF> picked);
  // The thickness edit's text changed.
  void OnThicknessEdit(const CString& text);

  CString fontNames[kFontSlots];
  int fontSizes[kFontSlots] = {};
  COLORREF colours[kColourSlots] = {};
  COLORREF fillColours[kColourSlots] = {};
  int lineThickness[kLineSlots] = {};

  // What the controls show.
  std::vector<CString> fontList, sizeList;
  int slot[kGroups] = {};
  int fontSelection = 0, sizeSelection = 0;
  CString thicknessText = "1";
  COLORREF currentColour = 0, currentFillColour = 0;

 private:
  // The first entry that begins with the text, else 0.
  static int FindPrefix(const std::vector<CString>& list, const CString& text);
};

}  // namespace qv::windows
