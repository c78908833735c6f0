// Themes a Kelvo Graphics project names that are not installed on this
// machine: the designer picks a replacement for each, and the project's
// theme references, theme list, theme slots and pages follow.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvmodel/pathname.h"
#include "qvproperties/property.h"

namespace {

constexpr int kThemeFileKind = 41;

CString SlotLabel(int number) {
  CString label;
  label.Format("Theme uid=\"%d\"", number);
  return label;
}

CString SlotName(int number) {
  CString name;
  name.Format("Theme-%d", number);
  return name;
}

}  // namespace

void CPrjDoc::SetProjectTheme(const CString& name) {
  if (name.IsEmpty()) return;
  CProperty* root = GetProjectSWF().PropertyRoot;
  CProperty* projectTheme = root ? root->FindPropertyByName("ProjectTheme", 1) : nullptr;
  const bool changed = projectTheme && projectTheme->GetValue() != name;
  AddProjectTheme(name);
  if (projectTheme) {
    projectTheme->SetValue(name);
    // The row's choice is the theme's place among the installed ones.
    projectTheme->SetSelectedIndex(FindInstalledTheme(name));
  }
  // The views and the bars show the project's theme: they hear it is another.
  if (changed) Notify(qv::document::CDocumentEvent::kThemeChanged, nullptr);
}

void CPrjDoc::ReplaceMissingThemes() {
  CProperty* root = GetProjectSWF().PropertyRoot;
  if (!root) return;
  CPropertyList references;
  root->CollectPropertiesById(kThemeFileKind, references, 1, 0);
  if (references.empty()) return;
  const std::vector<qv::document::InstalledTheme> installed = qv::document::InstalledThemes(*this);
  auto isInstalled = [&](const CString& name) {
    return std::any_of(installed.begin(), installed.end(),
                       [&](const qv::document::InstalledTheme& theme) { return theme.first == name; });
  };
  std::vector<CString> dropped;
  m_themes = m_themeNamesRead;
  const int saved = static_cast<int>(m_themeNamesRead.size());
  std::multimap<CString, CString> replacements;
  CProperty* themes = root->FindPropertyByName("Themes", 1);
  CProperty* projectTheme = root->FindPropertyByName("ProjectTheme", 1);
  int position = -1;
  for (CProperty* reference : references) {
    ++position;
    const CString missing = reference->GetValue();
    if (missing.IsEmpty() || isInstalled(missing)) continue;
    CString text;
    text.Format(
        "The project is referencing theme %s which is not installed. Please select a replacement theme from "
        "the list below",
        missing.GetString());
    const CString chosen = qv::document::ChooseMissingThemeReplacement(*this, text);
    if (!chosen.IsEmpty() && themes && projectTheme) {
      // Whether the project uses the replacement already is asked before
      // the project theme takes it: a project theme replaced by a theme
      // new to the project keeps its slot, which now names the
      // replacement.
      const bool alreadyUsed = std::find(m_themes.begin(), m_themes.end(), chosen) != m_themes.end();
      const bool wasProjectTheme = projectTheme->GetValue() == missing;
      if (!alreadyUsed) {
        reference->SetValue(chosen);
        const int index = FindProjectThemeIndex(missing);
        if (index >= 0) m_themes[static_cast<size_t>(index)] = chosen;
      } else {
        // Its slot goes: the slots after it move down one place.
        const int slot = position - static_cast<int>(dropped.size());
        position = slot;
        dropped.push_back(SlotName(slot));
        if (slot >= 0 && slot < static_cast<int>(m_themes.size())) m_themes.erase(m_themes.begin() + slot);
      }
      if (wasProjectTheme) SetProjectTheme(chosen);
    }
    CString line;
    line.Format("Theme %s was replaced with %s", missing.GetString(), chosen.GetString());
    LogMessage(line);
    // A theme left as it was (no replacement picked) keeps its pages.
    if (!chosen.IsEmpty()) replacements.emplace(missing, chosen);
    m_themeReplacements.emplace_back(missing, chosen);
  }

  // The dropped slots leave "Themes"; the others are numbered again from 0.
  CProperty* numThemes = root->FindPropertyByName("NumThemes", 1);
  for (const CString& gone : dropped) {
    if (!themes || !numThemes || numThemes->GetValue().IsEmpty()) continue;
    const int count = std::atoi(numThemes->GetValue().GetString());
    int remaining = count;
    std::vector<CProperty*> slots;
    for (int l = 0; l < count; ++l)
      if (CProperty* slot = themes->FindPropertyByName(SlotLabel(l), 1)) slots.push_back(slot);
    int next = 0;
    for (CProperty* slot : slots) {
      if (slot->GetName() == gone) {
        themes->RemoveChild(slot, 1, 1);
        --remaining;
        continue;
      }
      slot->SetName(SlotName(next));
      slot->SetDisplayName(SlotLabel(next));
      ++next;
    }
    // The slots' keys follow their new labels (the tree's keys are the
    // dotted paths from its root).
    GetProjectSWF().AssignUniquePropId(themes);
    CString number;
    number.Format("%d", remaining);
    numThemes->SetValue(number);
    themes->Schema().itemCount = remaining;
  }

  // Every page points at its theme's place in the list again.
  CPrjDocIterator pages(this);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    const int index = page->GetThemeIndex();
    if (index == -1 || page->GetPageName() == CPrjItem::kDummyFlashPage) continue;
    CProperty* pageRoot = page->GetFlashContainer().GetPageRecord().PropertyRoot;
    CProperty* themeId = pageRoot ? pageRoot->FindPropertyByName("ThemeID", 1) : nullptr;
    if (!themeId || index < 0 || index >= saved) continue;
    const CString was = m_themeNamesRead[static_cast<size_t>(index)];
    const auto replaced = replacements.find(was);
    if (replaced != replacements.end()) {
      themeId->SetValue(replaced->second);
      page->SetThemeIndex(FindProjectThemeIndex(replaced->second));
    } else {
      page->SetThemeIndex(FindProjectThemeIndex(was));
    }
  }
}
