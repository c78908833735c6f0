/*
 * Narrows and orders choice lists that are already built, before a row shows them. PrepareChoices
 * picks a rule by the row's base property id and drops the texts that do not suit a neighbouring
 * row's value or, for image fit rows, the size of the picture against its object. When the
 * neighbour, owner or picture needed for a rule cannot be found, the choices come back unchanged.
 * SortImageChoices works on its own and only reorders.
 */
#include "qvpropgrid/choiceprep.h"

#include <algorithm>
#include <initializer_list>

#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "qvpropgrid/gridmanager.h"
#include "qvproperties/property.h"

namespace qv::propgrid {

namespace {

// The row of another base id in the same state, under the row's root.
const CProperty* Neighbour(const CProperty& property, int baseId) {
  // The distance between the row's id and its base id marks the state, so adding it to the other
  // base id finds the row of the same state. An id 10000 above base 122 would look for 10130 when
  // asked for 130.
  const CProperty* root = property.GetRoot();
  if (!root) return nullptr;
  const int offset = property.GetPropertyId() - CPropertyGridManager::GetBasePropertyId(&property);
  return root->FindPropertyByIdAndItem(baseId + offset, 0, 1);
}

// Matches the whole text with case, and keeps the order of what remains.
std::vector<CString> Without(const std::vector<CString>& choices, std::initializer_list<const char*> dropped) {
  std::vector<CString> kept;
  for (const CString& choice : choices)
    if (std::none_of(dropped.begin(), dropped.end(), [&](const char* d) { return choice == d; }))
      kept.push_back(choice);
  return kept;
}

// The state record a row of the owner edits: by the row's state (2 the
// active record, 3 the inactive theme record, 4 the active theme record,
// else the inactive one) for the owner's current state.
CDrawObjPropState* StateOfRow(CDrawObj& owner, const CProperty& property) {
  switch (property.GetStateNumber()) {
    case 2: return owner.GetActivePropState(0);
    case 3: return owner.GetInactiveThemePropState(0);
    case 4: return owner.GetActiveThemePropState(0);
    default: return owner.GetInactivePropState(0);
  }
}

}  // namespace

// An empty result means that nothing is ruled out, which is also the answer when the owner is no
// CDrawRect or the picture's name or size is not known. Although the row is const, the call can
// change which image the owner's state record has selected.
std::vector<CString> GetImageFitExclusions(const CProperty& property) {
  std::vector<CString> excluded;
  CDrawObj* owner = property.GetOwningObject();
  auto* rect = dynamic_cast<CDrawRect*>(owner);
  CDrawObjPropState* state = rect ? StateOfRow(*rect, property) : nullptr;
  if (!state) return excluded;
  // A slider's or gauge's inactive record holds two pictures: the row's
  // group says which.
  const int classId = owner->GetClassID();
  // The picture has to be selected before its name and size are read below, or they could describe
  // the other one.
  if ((classId == 17 || classId == 18) && property.GetStateNumber() <= 1) {
    const CProperty* parent = property.GetParent();
    state->SelectImage(parent && CPropertyGridManager::GetBasePropertyId(parent) == 2800 ? 1 : 0);
  }
  if (state->GetImageName().IsEmpty()) return excluded;
  const CSize image = rect->GetImageNaturalSize(state);
  if (image.cx <= 0 || image.cy <= 0) return excluded;
  // The room inside the frame the picture is drawn in.
  const int border = state->IsInsideFrame() ? 2 * state->GetFrameThickness() : 0;
  // The frame takes its thickness on both sides: an object of 100 by 60 with a thickness of 3
  // leaves 94 by 54.
  const int width = owner->GetPosition().Width() - border;
  const int height = owner->GetPosition().Height() - border;
  if (image.cx > width && image.cy > height) {
    // No state record of ours lets a larger picture be shrunk by these
    // choices: nothing is taken away.
  } else if (image.cx < width && image.cy < height) {
    excluded.push_back("Original Size,crop to fit");
  } else if (image.cx == width && image.cy == height) {
    excluded.push_back("Original Size,crop to fit");
    excluded.push_back("Size button to fit graphic");
  }
  // A picture larger one way and smaller or equal the other matches no branch, such as 50 by 80 in
  // a room of 94 by 54, and keeps all choices.
  return excluded;
}

std::vector<CString> PrepareChoices(const CProperty& property, const std::vector<CString>& choices) {
  switch (CPropertyGridManager::GetBasePropertyId(&property)) {
    case 1619:
    case 2819: {
      // These texts are compared without regard to case, unlike those dropped through Without.
      const std::vector<CString> excluded = GetImageFitExclusions(property);
      std::vector<CString> kept;
      for (const CString& choice : choices)
        if (std::none_of(excluded.begin(), excluded.end(),
                         [&](const CString& e) { return choice.CompareNoCase(e) == 0; }))
          kept.push_back(choice);
      return kept;
    }
    case 122: {
      const CProperty* shape = Neighbour(property, 130);
      if (shape && shape->GetValue() == "Extruded")
        return Without(choices, {"0-Radius", "1-Radius", "3-Radius", "4-Radius", "5-Radius"});
      return choices;
    }
    case 1309: {
      const CProperty* format = Neighbour(property, 1310);
      if (!format) return choices;
      // A format with n digits after the point drops the texts of up to n digits: "123.45" has
      // two, so "1" and "12" go and "123" stays.
      const CString& f = format->GetValue();
      if (f == "1234.5") return Without(choices, {"1"});
      if (f == "123.45") return Without(choices, {"1", "12"});
      if (f == "12.345") return Without(choices, {"1", "12", "123"});
      if (f == "1.2345") return Without(choices, {"1", "12", "123", "1234"});
      return choices;
    }
    case 2060: {
      const CProperty* motion = Neighbour(property, 2028);
      if (motion && motion->GetValue() == "Fly") return Without(choices, {"C"});
      return choices;
    }
    default: return choices;
  }
}

// Sorts by name without regard to case, with the two fixed entries held out: "b.png",
// "<Import...>", "A.png", "<None>" becomes "<None>", "<Import...>", "A.png", "b.png".
std::vector<CString> SortImageChoices(std::vector<CString> choices) {
  if (choices.empty()) return choices;
  bool none = false, import = false;
  for (auto [text, found] : {std::pair<const char*, bool*>{"<None>", &none}, {"<Import...>", &import}})
    if (auto at = std::find(choices.begin(), choices.end(), CString(text)); at != choices.end()) {
      // Only the first match is taken out; a second copy would be sorted in with the names.
      choices.erase(at);
      *found = true;
    }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // Each insert goes to the very front, so "<None>" must come last to end up above "<Import...>".
  if (import) choices.insert(choices.begin(), "<Import...>");
  if (none) choices.insert(choices.begin(), "<None>");
  return choices;
}

}  // namespace qv::propgrid
