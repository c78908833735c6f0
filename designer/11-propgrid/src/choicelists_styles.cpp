// The theme styles a rich control's style row offers and the states of
// the style a state row names, from the description of the page's theme.
#include "choicelists_styles.h"

#include <algorithm>
#include <cstdlib>

#include "qvbridge/flashcontainer.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvkelvo/themesinfo.h"
#include "qvproperties/property.h"

namespace qv::propgrid {

namespace {

void AddOnce(std::vector<CString>& list, CString entry) {
  entry.Replace('$', '-');
  if (entry.IsEmpty()) return;
  if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

// The fields of a text each closed by `separator` (what follows the last
// separator is no field).
std::vector<CString> ClosedFields(const CString& text, char separator) {
  std::vector<CString> fields;
  int start = 0;
  for (int at = text.Find(separator); at >= 0; at = text.Find(separator, start)) {
    fields.push_back(text.Mid(start, at - start));
    start = at + 1;
  }
  return fields;
}

// The value of a name="value" attribute in an attribute text.
CString AttributeValue(const CString& attributes, const char* name) {
  const CString lead = CString(name) + "=\"";
  const int at = attributes.Find(lead);
  if (at < 0) return CString();
  const int begin = at + lead.GetLength();
  const int end = attributes.Find('"', begin);
  return end < 0 ? attributes.Mid(begin) : attributes.Mid(begin, end - begin);
}

// The description of the page's theme; the project theme's when the page
// names none (said in the page's container log) and `fallBack` is set.
const ThemesInfo* PageTheme(CPrjItem* own, CPrjDoc* document, bool fallBack) {
  CPrjKelvo& kelvo = document->GetKelvo();
  int index = kelvo.PageInstalledThemeIndex(own);
  if (index == -1 && fallBack) {
    const CProperty* tree = kelvo.ProjectTree();
    const CProperty* theme = tree ? tree->FindPropertyByName("ProjectTheme", 1) : nullptr;
    if (theme) {
      const auto installed = kelvo.InstalledThemes();
      for (std::size_t i = 0; i < installed.size(); ++i)
        if (installed[i].first == theme->GetValue()) index = static_cast<int>(i);
    }
    own->GetFlashContainer().LogMessage("Warning! Page theme id was not set, so applying project default's theme id");
  }
  const std::vector<ThemesInfo>* themes = kelvo.ThemeDescriptions();
  if (index < 0 || !themes || index >= static_cast<int>(themes->size())) return nullptr;
  return &(*themes)[static_cast<std::size_t>(index)];
}

// The root of the row's tree (the top of its parents when it keeps none).
CProperty* RootOf(CProperty* node) {
  if (node->GetRoot()) return node->GetRoot();
  while (node->GetParent()) node = node->GetParent();
  return node;
}

}  // namespace

void ControlStyleChoices(CProperty* node, std::vector<CString>& list, CPrjItem* own, CPrjDoc* document) {
  list.clear();
  if (!node->GetLinkedChild() || !own->IsFlashPage()) return;
  const CProperty* parent = node->GetParent();
  if (!parent) return;
  const CProperty* root = RootOf(node);
  const CProperty* nameRow = root->FindPropertyByName("ControlName", 1);
  const CString controlName = nameRow ? nameRow->GetValue() : CString();
  const CString stateTitle = parent->GetName();
  const CString category = AttributeValue(parent->GetAttributes(), "categoryName");
  const ThemesInfo* theme = PageTheme(own, document, true);
  if (!theme) return;
  // The styles the theme names for this control's part.
  for (const CString& entry : theme->ControlStyles) {
    const std::vector<CString> fields = ClosedFields(entry, '$');
    std::size_t i = 1;
    while (i < fields.size() && fields[i] != controlName) ++i;
    if (i + 2 >= fields.size() || fields[i + 2] != stateTitle) continue;
    for (std::size_t f = i + 3; f < fields.size(); ++f) {
      const CString& field = fields[f];
      const int mark = field.Find("d=");
      AddOnce(list, theme->FindControlStyle(mark >= 0 ? field.Mid(mark + 2) : field));
    }
  }
  // Without any, the styles filed under the part's category.
  if (!list.empty()) return;
  for (const CString& entry : theme->CategoryList) {
    const std::vector<CString> items = ClosedFields(entry, ';');
    if (items.empty() || items.front() != category) continue;
    for (std::size_t i = 1; i < items.size(); ++i) AddOnce(list, items[i]);
  }
}

void StyleStateChoices(CProperty* node, std::vector<CString>& list, CPrjItem* own, CPrjDoc* document) {
  CProperty* root = RootOf(node);
  const CProperty* styleRow = root->FindPropertyByName(node->GetCountPropertyName(), 1);
  if (node->GetCountPropertyName().IsEmpty() || !styleRow) return;
  const CProperty* styleId = styleRow->FindPropertyByName("StyleID", 1);
  CString style = styleId ? styleId->GetValue() : CString();
  if (styleId && style.IsEmpty()) {
    const CProperty* inMode = root->FindPropertyByLabelAndMode(node->GetCountPropertyName(), node->GetModeName(), 0);
    const CProperty* modeStyle = inMode ? inMode->FindPropertyByName("StyleID", 1) : nullptr;
    if (modeStyle && modeStyle->GetValue().IsEmpty()) {
      list.assign(1, CString("None"));
      return;
    }
    if (modeStyle) style = modeStyle->GetValue();
  }
  list.clear();
  const int dash = style.Find('-');
  if (dash >= 0) style.SetAt(dash, '$');
  if (const ThemesInfo* theme = PageTheme(own, document, false)) {
    for (const CString& item : ClosedFields(theme->GetStyleStates(style) + ";", ';')) {
      CString entry = item;
      entry.Replace('$', '-');
      list.push_back(entry);
    }
  }
  node->SetSelectedIndex(std::atoi(node->GetValue().GetString()));
}

}  // namespace qv::propgrid
