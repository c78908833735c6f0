// The project's theme list in its property tree, kept in step with the
// document's list of theme files and the pages that use them.
#include <algorithm>
#include <cstdlib>

#include "qvbridge/myswf.h"
#include "qvcore/decimaltext.h"
#include "qvcore/types.h"
#include "qvkelvo/flashobj.h"
#include "qvproperties/property.h"

namespace {

constexpr unsigned kOk = 0x0;
// These are the Windows values MB_YESNO and MB_ICONQUESTION, combined for MessageBox. Both callers
// that ask a question compare the answer with kYes and treat every other result as a refusal.
constexpr unsigned kYesNoQuestion = 0x4 | 0x20;
constexpr int kYes = 6;

// Item numbers count from zero, so the first theme is Theme uid="0" and a list of three ends at
// uid="2". RemoveProjectTheme gives renumbered items the same label, which keeps them findable
// through Item.
CString ItemLabel(int number) {
  CString label;
  label.Format("Theme uid=\"%d\"", number);
  return label;
}

// Returns null for a null list as well as for a number without an item, so callers can chain
// PathOf(Item(...)) and test just the end result.
CProperty* Item(CProperty* themes, int number) {
  return themes ? themes->FindPropertyByName(ItemLabel(number), 1) : nullptr;
}

CProperty* PathOf(CProperty* item) { return item ? item->FindPropertyByName("Path", 1) : nullptr; }

// The keys of a node and everything below it, built again.
void Rekey(CProperty* node) {
  // The node gets its key before its children do, and the recursion then goes down to the leaves.
  // Renaming one theme item therefore refreshes the keys of its Path row too.
  node->SetKey(node->BuildKey("."));
  for (int i = 0; i < node->GetChildCount(); ++i) Rekey(node->GetChildAt(i));
}

}  // namespace

// Writes the document's current theme into the first theme combo found below "Themes" and
// registers that theme with the project. Without installed themes, or without a combo to fill, the
// tree stays as it was.
void CFlashObj::AssignDefaultTheme(CProperty* root) {
  if (!m_pDocument) return;
  if (!root) {
    m_pDocument->MessageBox(
        "Project properties are NULL. No theme has been assigned. This should not happen. Call Norvane ASAP.", kOk);
    return;
  }
  const auto installed = m_pDocument->InstalledThemes();
  if (installed.empty()) return;
  CProperty* themes = root->FindPropertyByName("Themes", 1);
  CPropertyList combos;
  // The hidden template a list keeps for its items is not one of them.
  if (!themes || !themes->CollectPropertiesById(41, combos, 0, 0)) return;
  int index = m_pDocument->CurrentThemeIndex();
  // An index outside the installed list falls back to the first theme. With three themes
  // installed, -1 and 3 both become 0; the list is known not to be empty here, so entry 0 exists.
  if (index < 0 || index >= static_cast<int>(installed.size())) index = 0;
  const auto& theme = installed[static_cast<std::size_t>(index)];
  combos.front()->SetValue(theme.first);
  combos.front()->SetImagePath("");
  // Each installed entry is a pair: the first half is what Path rows hold and are compared with,
  // the second half is what AddProjectTheme takes.
  if (m_pDocument->ProjectTree()) m_pDocument->AddProjectTheme(theme.second);
}

// Raises the theme count, announces that change, and then fills in the Path row of the last item.
// The new row is looked up after the announcement, and if it is not there the count change still
// stands while no path is set.
void CFlashObj::AddThemeToProject(CProperty* root, int count, const CString& themeFile) {
  if (!m_pDocument || !root) return;
  CProperty* themes = root->FindPropertyByName("Themes", 1);
  if (!themes) return;
  // A node named plain "Theme" is preferred as the model for the names, with item 0 as the
  // fallback. It supplies both the base of the item labels and the name of the count property.
  CProperty* first = themes->FindPropertyByName("Theme", 1);
  if (!first) first = Item(themes, 0);
  if (!first) return;
  const CString base = first->Schema().schemaName;
  // ApplyListTemplate stores a list's "dependency" attribute as partnerName and also as the count
  // property name, so the second source is asked when the first is empty.
  CString countName = first->Schema().partnerName;
  if (countName.IsEmpty()) countName = first->GetCountPropertyName();
  if (countName.IsEmpty()) return;
  CProperty* countProperty = themes->FindPropertyByName(countName, 1);
  if (!countProperty) return;
  int target = count;
  // If the count row already shows the number passed in, one more is meant, except for a count of
  // 1. A row of "3" with count 3 gives target 4 and fills uid="3"; a row of "2" with count 3 gives
  // target 3 and fills uid="2"; a row of "1" with count 1 stays at 1 and fills uid="0".
  if (std::atoi(countProperty->GetValue().GetString()) == count && count != 1) target = count + 1;
  // The old count has to be saved before the new one overwrites it, because OnNumThemesChanged
  // takes the saved value as the previous number of themes.
  countProperty->SetSavedValue(countProperty->GetValue());
  countProperty->SetValue(qv::DecimalText(target));
  m_pDocument->OnPropertyChanged(countProperty);
  CString label;
  label.Format("%s uid=\"%d\"", base.GetString(), target - 1);
  CProperty* path = PathOf(themes->FindPropertyByName(label, 1));
  const auto installed = m_pDocument->InstalledThemes();
  for (std::size_t i = 0; path && i < installed.size(); ++i)
    if (installed[i].first == themeFile) {
      path->SetValue(themeFile);
      // The selected index is the position in the installed list, not in the project's own list. A
      // theme file that is not installed leaves the row untouched.
      path->SetSelectedIndex(static_cast<int>(i));
      break;
    }
  m_pDocument->ShowObjectProperties(root);
}

// Swaps the file held by one theme item, in its value and in its image path, and sets the
// selection of the ProjectTheme row. The second parameter is not used.
void CFlashObj::ReplaceProjectTheme(CProperty* root, int, const CString& oldFile, const CString& newFile, int item) {
  if (!m_pDocument || !root) return;
  CProperty* themes = root->FindPropertyByName("Themes", 1);
  CProperty* path = PathOf(Item(themes, item));
  if (!path) return;
  // Stays at -1 when the new file is not among the installed themes, and is handed on to the
  // selection in that form.
  int installedIndex = -1;
  const auto installed = m_pDocument->InstalledThemes();
  for (std::size_t i = 0; i < installed.size() && installedIndex < 0; ++i)
    if (installed[i].first == newFile) installedIndex = static_cast<int>(i);
  path->SetValue(newFile);
  // The full path of the item being replaced names the new file.
  CString full = path->GetImagePath();
  // This is a text replacement inside the old path: "themes/blue.swf" with "blue.swf" replaced by
  // "red.swf" becomes "themes/red.swf". The folder is kept, and a path that does not contain the
  // old name stays as it is.
  full.Replace(oldFile, newFile);
  path->SetImagePath(full);
  if (CProperty* projectTheme = root->FindPropertyByName("ProjectTheme", 1))
    projectTheme->SetSelectedIndex(installedIndex);
  m_pDocument->ShowObjectProperties(root);
}

// Judges an edit of the theme count: 1 lets the change stand, 0 means it was turned down or could
// not be carried out. Rows other than NumThemes pass with 1. When the count shrinks, the user is
// asked first, and then pages are moved off the dropped themes and the document's list is built
// again.
int CFlashObj::OnNumThemesChanged(CProperty* p) {
  if (!p || p->GetDisplayName() != "NumThemes" || !m_pDocument) return 1;
  const int requested = std::atoi(p->GetValue().GetString());
  const int old = std::atoi(p->GetSavedValue().GetString());
  const int installed = static_cast<int>(m_pDocument->InstalledThemes().size());
  CProperty* root = p->GetRoot() ? p->GetRoot() : p;
  if (requested > installed) {
    // The saved value is the count before the edit, so copying it back undoes the edit.
    p->SetValue(p->GetSavedValue());
    CString text;
    text.Format("The number of themes you have requested (%d) exceeds the number of themes on disk, which is %d.",
                requested, installed);
    m_pDocument->MessageBox(text, kOk);
    LogMessage(text, 0);
    m_pDocument->ShowObjectProperties(root);
    return 0;
  }
  // From here on the count is shrinking. Growth up to the number of installed themes passes
  // without a question.
  if (requested >= old) return 1;
  const auto refuse = [&] {
    // The rejected number moves into the saved value before the old count is put back. With 3
    // themes and a request for 0, the saved value becomes "0" and the row shows "3" again.
    p->SetSavedValue(p->GetValue());
    p->SetValue(qv::DecimalText(old));
    if (mySWF* record = dynamic_cast<mySWF*>(p->GetLinkedChild())) RedrawPropertyGrid(*record);
    return 0;
  };
  // Text that is not a number also ends here, since atoi turns it into 0.
  if (requested < 1) {
    m_pDocument->MessageBox("You must have at least one theme", kOk);
    return refuse();
  }
  CString prompt;
  prompt.Format(
      "You are deleting %d theme(s). Any pages or subpages using a deleted theme will be modifed to use the "
      "default theme. ",
      old - requested);
  prompt +=
      "Affected subpages will be opened, project level theme switched then closed. If the default theme is not "
      "already in the project theme list, it will be added. \n\nDo you wish to continue with deletion?";
  if (m_pDocument->MessageBox(prompt, kYesNoQuestion) != kYes) return refuse();
  CProperty* tree = m_pDocument->ProjectTree();
  std::vector<CString>* list = m_pDocument->ProjectThemeList();
  if (!tree || !list) return 0;
  CProperty* themes = tree->FindPropertyByName("Themes", 1);
  const CProperty* projectThemeProperty = tree->FindPropertyByName("ProjectTheme", 1);
  const CString projectTheme = projectThemeProperty ? projectThemeProperty->GetValue() : CString();
  // The list is emptied now and filled again at the end from the items that remain, so it follows
  // the order of the tree.
  list->clear();
  int holder = 0;
  for (int i = 0; i < old; ++i)
    if (CProperty* path = PathOf(Item(themes, i)); path && path->GetValue() == projectTheme) {
      holder = i;
      break;
    }
  // The items cut off are those from number requested upwards. If the project theme sits among
  // them, the last kept item takes it over: going from 4 to 2 with the project theme in item 3,
  // item 1 receives its value and image path. Without this step the shortened list would no longer
  // contain the project theme.
  if (holder > requested - 1) {
    CProperty* keep = PathOf(Item(themes, requested - 1));
    const CProperty* from = PathOf(Item(themes, holder));
    if (keep) {
      keep->SetValue(projectTheme);
      if (from) keep->SetImagePath(from->GetImagePath());
    }
  }
  // Runs while the dropped items are still in the tree, since their Path rows supply the names of
  // the themes to replace.
  for (int i = old - 1; i >= requested; --i)
    if (CProperty* path = PathOf(Item(themes, i))) m_pDocument->ReplaceDeletedTheme(path->GetValue());
  for (int i = 0; i < requested; ++i)
    if (CProperty* path = PathOf(Item(themes, i))) list->push_back(path->GetValue());
  return 1;
}

// Asks before a single theme is deleted and, on yes, updates pages, the document's list and the
// counts. It does not take the item out of the tree itself. A result of 0 means the theme stays:
// unknown item, project theme, or an answer other than yes.
int CFlashObj::ConfirmThemeDeletion(CProperty* themeItem) {
  if (!m_pDocument || !themeItem) return 0;
  CProperty* tree = m_pDocument->ProjectTree();
  if (!tree) return 0;
  CProperty* themes = tree->FindPropertyByName("Themes", 1);
  const CProperty* projectThemeProperty = tree->FindPropertyByName("ProjectTheme", 1);
  const CString projectTheme = projectThemeProperty ? projectThemeProperty->GetValue() : CString();
  CProperty* numThemes = tree->FindPropertyByName("NumThemes", 1);
  const int count = numThemes ? std::atoi(numThemes->GetValue().GetString()) : 0;
  CString theme;
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    CProperty* item = Item(themes, i);
    // Items are matched by name and not by pointer, so the caller may pass a node that is not the
    // one in the project tree.
    if (item && item->GetName() == themeItem->GetName()) {
      found = true;
      if (const CProperty* path = PathOf(item)) theme = path->GetValue();
    }
  }
  if (!found) return 0;
  // Pages that lose their theme are moved to the project theme, so that one has to stay in place.
  if (theme == projectTheme) {
    m_pDocument->MessageBox(
        "Cannot delete the project theme. First select another project theme in order to delete this one", kOk);
    return 0;
  }
  CString prompt;
  prompt.Format(
      "You are deleting theme %s. Any pages or subpages using this theme will be modifed to use the project "
      "theme %s.",
      theme.GetString(), projectTheme.GetString());
  prompt +=
      " Affected subpages will be opened, project level theme switched then closed. \nDo you wish to continue with "
      "deletion?";
  if (m_pDocument->MessageBox(prompt, kYesNoQuestion) != kYes) return 0;
  m_pDocument->ReplaceDeletedTheme(theme);
  if (std::vector<CString>* list = m_pDocument->ProjectThemeList())
    for (std::size_t i = 0; i < list->size() && static_cast<int>(i) < count; ++i)
      if ((*list)[i] == theme) {
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        // The pages' theme numbers into the list after it move up by one.
        m_pDocument->ShiftPageThemeIndexes(static_cast<int>(i));
        // The loop must end after the erase, because the entries behind it have moved and the
        // index no longer fits. A second entry with the same file would stay.
        break;
      }
  // An item was found, so the count was at least 1 and the result cannot fall below zero.
  if (numThemes) numThemes->SetValue(qv::DecimalText(count - 1));
  if (themes) themes->Schema().itemCount = count - 1;
  return 1;
}

// Takes the first item that holds the theme out of the tree and out of the document's list, then
// closes the gap in the numbering. A theme that no item holds changes nothing.
void CFlashObj::RemoveProjectTheme(const CString& themeFile) {
  if (!m_pDocument) return;
  CProperty* tree = m_pDocument->ProjectTree();
  if (!tree) return;
  CProperty* themes = tree->FindPropertyByName("Themes", 1);
  CProperty* numThemes = tree->FindPropertyByName("NumThemes", 1);
  int count = 0;
  if (numThemes && !numThemes->GetValue().IsEmpty()) count = std::atoi(numThemes->GetValue().GetString());
  // A theme no item holds leaves the list and its count as they are.
  bool held = false;
  // The upper bound is inclusive: with a count of 3 the items 0 to 3 are tried. A number without
  // an item gives a null path and is passed over.
  for (int i = 0; themes && i <= count && !held; ++i)
    if (const CProperty* path = PathOf(Item(themes, i))) held = path->GetValue() == themeFile;
  if (!held) return;
  if (numThemes && !numThemes->GetValue().IsEmpty()) {
    numThemes->SetSavedValue(numThemes->GetValue());
    numThemes->SetValue(qv::DecimalText(count - 1));
  }
  std::vector<CString>* list = m_pDocument->ProjectThemeList();
  // The place in the list is searched separately from the item number, since the two need not
  // agree; -1 leaves the list alone.
  int listIndex = -1;
  for (std::size_t i = 0; list && i < list->size(); ++i)
    if ((*list)[i] == themeFile) {
      listIndex = static_cast<int>(i);
      break;
    }
  for (int i = 0; themes && i <= count; ++i) {
    CProperty* item = Item(themes, i);
    const CProperty* path = PathOf(item);
    if (!path || path->GetValue() != themeFile) continue;
    themes->RemoveChild(item, 1, 1);
    if (list && listIndex >= 0 && listIndex < static_cast<int>(list->size())) list->erase(list->begin() + listIndex);
    m_pDocument->ShiftPageThemeIndexes(i);
    // Goes upwards so that each new number has just become free: after item 1 is removed, 2
    // becomes 1 and then 3 becomes 2. In the other direction two items would share a label for a
    // while, and the lookup by label could find the wrong one.
    for (int later = i + 1; later <= count; ++later) {
      CProperty* next = Item(themes, later);
      if (!next) continue;
      CString name;
      name.Format("Theme-%d", later - 1);
      next->SetName(name);
      next->SetDisplayName(ItemLabel(later - 1));
      Rekey(next);
    }
    break;
  }
  if (themes) themes->Schema().itemCount -= 1;
  m_pDocument->ShowObjectProperties(tree);
}

// Gives the project theme to the page whose name is first in the waiting list. At most one page is
// handled per call, and the name is not taken off the list here.
void CFlashObj::ApplyProjectThemeToWaitingPage() {
  if (!m_pDocument || !m_pDocument->HasControlManager()) return;
  CProperty* tree = m_pDocument->ProjectTree();
  const CProperty* projectThemeProperty = tree ? tree->FindPropertyByName("ProjectTheme", 1) : nullptr;
  const CString projectTheme = projectThemeProperty ? projectThemeProperty->GetValue() : CString();
  const auto installed = m_pDocument->InstalledThemes();
  // Two positions of the same theme are needed: installedIndex in the list of installed themes,
  // for the combo row and AddProjectTheme, and projectIndex in the project's list, for the page's
  // state. Either is -1 if the theme is missing from its list.
  int installedIndex = -1;
  for (std::size_t i = 0; i < installed.size() && installedIndex < 0; ++i)
    if (installed[i].first == projectTheme) installedIndex = static_cast<int>(i);
  int projectIndex = -1;
  if (const std::vector<CString>* list = m_pDocument->ProjectThemeList())
    for (std::size_t i = 0; i < list->size() && projectIndex < 0; ++i)
      if ((*list)[i] == projectTheme) projectIndex = static_cast<int>(i);
  std::vector<CString>* waiting = m_pDocument->PagesWaitingForTheme();
  if (!waiting || waiting->empty()) return;
  for (CPrjItem* page : m_pDocument->PageItems()) {
    if (!m_pDocument->IsContainerLive(page) || m_pDocument->PageName(page) != waiting->front()) continue;
    mySWF* record = m_pDocument->PageRecord(page);
    CProperty* root = record ? record->PropertyRoot : nullptr;
    const CProperty* useProject = root ? root->FindPropertyByName("UseProjectTheme", 1) : nullptr;
    // A page that has its own theme is left alone, and the search goes on, as it does for a page
    // that is not live or has another name.
    if (!useProject || useProject->GetValue().CompareNoCase("true") != 0) continue;
    if (CProperty* themeId = root->FindPropertyByName("ThemeID", 1)) {
      themeId->SetValue(projectTheme);
      themeId->SetSelectedIndex(installedIndex);
      RedrawPropertyGrid(*record);
    }
    if (IKelvoDocument::PageThemeState* state = m_pDocument->ThemeState(page)) {
      // The old index must be copied before it is overwritten in the next step.
      state->previousThemeIndex = state->themeIndex;
      state->themeIndex = projectIndex;
      state->themeChanged = 1;
      m_pDocument->SetActivePageItem(page);
      if (installedIndex >= 0) m_pDocument->AddProjectTheme(installed[static_cast<std::size_t>(installedIndex)].second);
      // A result of 1 marks the page for a refresh, 0 sets the page theme directly, and other
      // results need no further step here.
      const int result = m_pDocument->UpdatePageContainerThemes(projectTheme, 0, page);
      if (result == 1)
        state->themeRefresh = 1;
      else if (result == 0)
        m_pDocument->SetPageTheme(page);
    }
    break;
  }
  // Reached even when no page matched, so the current page is marked as modified whenever a name
  // was waiting.
  if (m_pCurrentPageItem) m_pDocument->SetPageModified(m_pCurrentPageItem);
}

// Queues the pages that follow the project theme and show the given one, and returns how many
// names this call added. Without a document or queue, or with an empty theme name, the result is
// 0.
int CFlashObj::SwitchPagesTheme(const CString& theme) {
  std::vector<CString>* queue = m_pDocument ? m_pDocument->ThemeSwitchQueue() : nullptr;
  if (!queue || theme.IsEmpty()) return 0;
  const auto usesTheme = [&](CPrjItem* page) {
    if (m_pDocument->PageName(page) == "~DummyFlashPage") return false;
    const mySWF* record = m_pDocument->PageRecord(page);
    const CProperty* root = record ? record->PropertyRoot : nullptr;
    const CProperty* useProject = root ? root->FindPropertyByName("UseProjectTheme", 1) : nullptr;
    const CProperty* themeId = root ? root->FindPropertyByName("ThemeID", 1) : nullptr;
    return useProject && themeId && useProject->GetValue().CompareNoCase("true") == 0 && themeId->GetValue() == theme;
  };
  int queued = 0;
  // Subpages first, so that a page showing one loads it switched already.
  const std::vector<CPrjItem*> pages = m_pDocument->PageItems();
  for (int pass = 0; pass < 2; ++pass)
    for (CPrjItem* page : pages) {
      // Pass 0 takes subpages and pass 1 the other pages. For a page Main and a subpage Menu that
      // both match, the queue becomes Menu, Main, whatever their order in the document.
      if (m_pDocument->IsSubpage(page) != (pass == 0) || !usesTheme(page)) continue;
      const CString name = m_pDocument->PageName(page);
      // The queue holds names, so a page still waiting from an earlier call is not queued twice
      // and does not count in the result.
      if (std::find(queue->begin(), queue->end(), name) != queue->end()) continue;
      queue->push_back(name);
      ++queued;
    }
  // Tests the queue and not the counter: names left from an earlier call start the switch even if
  // this call added none.
  if (!queue->empty()) m_pDocument->StartThemeSwitch();
  return queued;
}
