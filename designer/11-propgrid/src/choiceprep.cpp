#include "qvpropgrid/choiceprep.h"

#include <algorithm>
#include <initializer_list>

#include "qvpropgrid/gridmanager.h"
#include "qvproperties/property.h"

namespace qv::propgrid {

namespace {

// The row of another base id in the same state, under the row's root.
const CProperty* Neighbour(const CProperty& property, int baseId) {
  const CProperty* root = property.GetRoot();
  if (!root) return nullptr;
  const int offset = property.GetPropertyId() - CPropertyGridManager::GetBasePropertyId(&property);
  return root->FindPropertyByIdAndItem(baseId + offset, 0, 1);
}

std::vector<CString> Without(const std::vector<CString>& choices, std::initializer_list<const char*> dropped) {
  std::vector<CString> kept;
  for (const CString& choice : choices)
    if (std::none_of(dropped.begin(), dropped.end(), [&](const char* d) { return choice == d; })) kept.push_back(choice);
  return kept;
}

}  // namespace

std::vector<CString> PrepareChoices(const CProperty& property, const std::vector<CString>& choices) {
  switch (CPropertyGridManager::GetBasePropertyId(&property)) {
    case 122: {
      const CProperty* shape = Neighbour(property, 130);
      if (shape && shape->GetValue() == "Extruded")
        return Without(choices, {"0-Radius", "1-Radius", "3-Radius", "4-Radius", "5-Radius"});
      return choices;
    }
    case 1309: {
      const CProperty* format = Neighbour(property, 1310);
      if (!format) return choices;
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
    default:
      return choices;
  }
}

std::vector<CString> SortImageChoices(std::vector<CString> choices) {
  if (choices.empty()) return choices;
  bool none = false, import = false;
  for (auto [text, found] : {std::pair<const char*, bool*>{"<None>", &none}, {"<Import...>", &import}})
    if (auto at = std::find(choices.begin(), choices.end(), CString(text)); at != choices.end()) {
      choices.erase(at);
      *found = true;
    }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  if (import) choices.insert(choices.begin(), "<Import...>");
  if (none) choices.insert(choices.begin(), "<None>");
  return choices;
}

}  // namespace qv::propgrid
