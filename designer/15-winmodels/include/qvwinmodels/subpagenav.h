// The model of the "Subpage Reference Navigation" dialog: which targets
// keypad navigation offers on the page that holds a subpage reference,
// the sixteen target lists with their selections and labels, and the
// values the dialog hands back to the reference. The dialog window only
// shows what the model holds and reports the user's choices to it.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvobjects/propdialogs.h"

class CObjectPage;

namespace qv::windows {

class CSubpageRefNavigationModel {
 public:
  static constexpr int kTargetCount = 16;
  static constexpr const char* kNone = "(None)";

  // The page that holds the reference (null: no candidates), the values
  // the reference hands over and the panel's navigation mode (2 shifts the
  // exit labels by one).
  CSubpageRefNavigationModel(CObjectPage* page, const qv::objects::SubpageNavigationValues& values, int navigationMode);

  // The navigation names navigation can lead to: the page's buttons and
  // sliders that navigate, and, as "<reference>:<name>", those inside the
  // subpages its other references show. The default candidate is the
  // page's default-focus object's name (else its first candidate's).
  const std::vector<CString>& GetCandidates() const { return m_candidates; }
  const CString& GetDefaultCandidate() const { return m_defaultCandidate; }

  // List `index` (0 the default target, 1 the forward target, then the
  // exits): its entries (every list but the first starts with "(None)"),
  // the entry selected (-1 none) and its label.
  const std::vector<CString>& GetEntries(int index) const { return m_lists[index]; }
  int GetSelection(int index) const { return m_selection[index]; }
  CString GetLabel(int index) const;
  // The user chose entry `entry` of list `index`: its text becomes that
  // target.
  void SelectEntry(int index, int entry);

  BOOL GetSupportsNavigation() const { return m_supportsNavigation; }
  void SetSupportsNavigation(BOOL on) { m_supportsNavigation = on ? TRUE : FALSE; }
  const CString& GetName() const { return m_name; }
  void SetName(const CString& name) { m_name = name; }
  const std::vector<CString>& GetTargets() const { return m_targets; }
  // What the dialog hands back after OK.
  qv::objects::SubpageNavigationValues GetValues() const;

 private:
  void CollectCandidates(CObjectPage* page, const CString& prefix, std::vector<CObjectPage*>& walked);
  void FillList(int index);
  void SelectTarget(int index);

  int m_navigationMode = 0;
  BOOL m_supportsNavigation = TRUE;
  CString m_name;
  std::vector<CString> m_targets;
  CString m_defaultCandidate;
  std::vector<CString> m_candidates;
  std::vector<CString> m_lists[kTargetCount];
  int m_selection[kTargetCount] = {};
};

}  // namespace qv::windows
