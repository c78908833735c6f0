// The model of the subpage reference's navigation dialog.
#include "qvwinmodels/subpagenav.h"

#include <algorithm>

#include "qvarchive/collections.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/subobject.h"

namespace qv::windows {

namespace {

// Class numbers as GetClassID returns them: references are walked into, buttons and sliders become
// candidates.
constexpr int kClassSubpageReference = 10;
constexpr int kClassButton = 20;
constexpr int kClassSlider = 17;

}  // namespace

CSubpageRefNavigationModel::CSubpageRefNavigationModel(CObjectPage* page,
                                                       const qv::objects::SubpageNavigationValues& values,
                                                       int navigationMode)
    : m_navigationMode(navigationMode),
      m_supportsNavigation(values.supportsNavigation ? TRUE : FALSE),
      m_name(values.name) {
  // A shorter list than a full one is not taken: the default target and
  // the padding below make a new one.
  if (values.targets.size() >= static_cast<size_t>(kTargetCount))
    m_targets.assign(values.targets.begin(), values.targets.begin() + kTargetCount);
  std::vector<CObjectPage*> walked;
  if (page) CollectCandidates(page, CString(), walked);
  // Index 0 has to come first: with no targets yet, its SelectTarget call creates the full padded
  // list that the later indexes read.
  for (int index = 0; index < kTargetCount; ++index) FillList(index);
}

void CSubpageRefNavigationModel::CollectCandidates(CObjectPage* page, const CString& prefix,
                                                   std::vector<CObjectPage*>& walked) {
  // A subpage that shows itself again, directly or through others, is not
  // entered again below itself; other references to it are each walked.
  if (std::find(walked.begin(), walked.end(), page) != walked.end()) return;
  CObList* objects = page->GetDrawObjList();
  if (!objects) return;
  // Holds the path from the start page down to this one, not all pages seen. The pop at the end
  // lets a subpage shown by two references be walked under both names.
  walked.push_back(page);
  const BOOL subpage = page->IsSubpage() != 0;
  for (POSITION pos = objects->GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(objects->GetNext(pos));
    const int type = object->GetClassID();
    if (type == kClassSubpageReference) {
      auto* reference = dynamic_cast<CSubObject*>(object);
      const CString name = object->GetNavigationName();
      // The reference being edited is not entered, so its own objects are not offered as targets.
      // The name passed down replaces the prefix: a button two levels deep is listed as
      // "Inner:Button", without the outer reference.
      if (reference && reference->GetSubpage() && name != m_name)
        CollectCandidates(reference->GetSubpage(), name, walked);
      continue;
    }
    if ((type != kClassButton && type != kClassSlider) || !object->IsNavigationEnabled()) continue;
    const CString name = object->GetNavigationName();
    // Objects on a subpage are listed with their reference, such as "Menu:Ok"; those on the main
    // page by their bare name.
    if (subpage && !name.IsEmpty() && !prefix.IsEmpty()) {
      CString entry;
      entry.Format("%s:%s", prefix.GetString(), name.GetString());
      m_candidates.push_back(entry);
    } else if (!name.IsEmpty() && name != m_name) {
      m_candidates.push_back(name);
    }
    // The first button or slider of the main page stands in until one with default focus replaces
    // it. For A, B with default focus and C, the result is B. Objects on subpages do not count.
    if (!subpage && (object->IsDefaultFocus() || m_defaultCandidate.IsEmpty())) m_defaultCandidate = name;
  }
  walked.pop_back();
}

void CSubpageRefNavigationModel::FillList(int index) {
  std::vector<CString>& list = m_lists[index];
  list.clear();
  // The first list has no "none" entry, so its selection can be -1; in the others row 0 is that
  // entry.
  if (index > 0) list.emplace_back(kNone);
  for (const CString& candidate : m_candidates) {
    // Names that differ only in case appear once, in the spelling met first.
    const bool held = std::any_of(list.begin(), list.end(),
                                  [&candidate](const CString& entry) { return entry.CompareNoCase(candidate) == 0; });
    if (!held) list.push_back(candidate);
  }
  SelectTarget(index);
}

// Matches the stored target to a row and repairs the targets on the way. The comparison respects
// case, unlike the one in FillList.
void CSubpageRefNavigationModel::SelectTarget(int index) {
  const std::vector<CString>& list = m_lists[index];
  auto find = [&list](const CString& text) {
    const auto at = std::find(list.begin(), list.end(), text);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
  };
  const bool has = static_cast<int>(m_targets.size()) > index;
  if (index > 0) {
    const int found = has && !m_targets[index].IsEmpty() ? find(m_targets[index]) : -1;
    if (found >= 0) {
      m_selection[index] = found;
    } else {
      // A target that is no longer offered is overwritten, so the stored text agrees with row 0,
      // which is selected next.
      if (has) m_targets[index] = kNone;
      m_selection[index] = 0;
    }
    return;
  }
  m_selection[0] = -1;
  const bool wasEmpty = m_targets.empty();
  if (has && !m_targets[0].IsEmpty()) {
    // Here an unknown target is kept in m_targets and only the selection becomes -1.
    m_selection[0] = find(m_targets[0]);
  } else if (!m_defaultCandidate.IsEmpty()) {
    if (has)
      m_targets[0] = m_defaultCandidate;
    else
      m_targets.push_back(m_defaultCandidate);
    // The list shows the default candidate itself, wherever it stands.
    m_selection[0] = find(m_defaultCandidate);
  }
  // A single entry is the default candidate just added to an empty list; the remaining places are
  // filled with "none".
  if (m_targets.size() == 1)
    m_targets.resize(kTargetCount, CString(kNone));
  else if (wasEmpty && m_targets.empty()) {
    // No default candidate either: the first target stays empty and the others become "none".
    m_targets.emplace_back();
    m_targets.resize(kTargetCount, CString(kNone));
  }
}

CString CSubpageRefNavigationModel::GetLabel(int index) const {
  if (index == 0) return "Exit to Default Object:";
  // In mode 2, index 1 reads "Exit (1) to Object:". In other modes index 1 is the forward target
  // and index 2 becomes "Exit (1) to Object:".
  const int exit = m_navigationMode == 2 ? index : index - 1;
  if (exit == 0) return "Forward to Object:";
  CString label;
  label.Format("Exit (%d) to Object:", exit);
  return label;
}

void CSubpageRefNavigationModel::SelectEntry(int index, int entry) {
  if (index < 0 || index >= kTargetCount || entry < 0 || entry >= static_cast<int>(m_lists[index].size())) return;
  m_selection[index] = entry;
  // Places that are still missing are added as empty texts before this one is written.
  if (static_cast<int>(m_targets.size()) <= index) m_targets.resize(index + 1);
  m_targets[index] = m_lists[index][entry];
}

qv::objects::SubpageNavigationValues CSubpageRefNavigationModel::GetValues() const {
  qv::objects::SubpageNavigationValues values;
  values.supportsNavigation = m_supportsNavigation;
  values.name = m_name;
  values.targets = m_targets;
  return values;
}

}  // namespace qv::windows
