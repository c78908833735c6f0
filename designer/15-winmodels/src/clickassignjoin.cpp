/*
 * Models the dialog that chooses the join number for click-assigning. OnInitDialog reads the last
 * mode and number from the settings file of the document, scans the joins in use and lets the mode
 * decide the starting number. After that the mode, the edit text and the join map all change the
 * shared join field, and OnOK writes it back with the mode. The kind field selects the join list,
 * so it has to be set before OnInitDialog.
 */
#include "qvwinmodels/clickassignjoin.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvobjects/legend.h"
#include "qvsettings/profile.h"
#include "qvwinmodels/joinmap.h"

namespace qv::windows {

namespace {

constexpr const char kSection[] = "ClickAssign";
constexpr const char kModeKey[] = "JoinRadioButton";
constexpr const char kJoinKey[] = "JoinComboBoxValue";

// A missing key reads as 1, and text that is no number as 0.
int ReadSetting(const CString& ini, const char* key) {
  char buffer[80] = {};
  GetPrivateProfileString(kSection, key, "1", buffer, sizeof buffer, ini);
  return std::atoi(buffer);
}

void WriteSetting(const CString& ini, const char* key, int value) {
  CString text;
  text.Format("%d", value);
  WritePrivateProfileString(kSection, key, text, ini);
}

}  // namespace

CClickAssignJoinModel::CClickAssignJoinModel(CPrjDoc* document)
    : m_pDocument(document), m_legend(std::make_unique<CLegend>()) {}

// The picker was given a raw pointer to the legend in Init, so it goes first, whatever order the
// members are declared in.
CClickAssignJoinModel::~CClickAssignJoinModel() { m_picker.reset(); }

CString CClickAssignJoinModel::Caption() const {
  switch (kind) {
    case 1: return "Click Assign Digital Join";
    case 2: return "Click Assign Analog Join";
    case 3: return "Click Assign Serial Join";
    case 4: return "Click Assign State Join";
    case 5: return "Click Assign Scrolling Text Join";
    default: return "Click Assign Join";
  }
}

void CClickAssignJoinModel::OnInitDialog(qv::objdialogs::IJoinComboBox* combo) {
  const CString ini = qv::document::SettingsFileOf(m_pDocument);
  // The file can hold any number, so the mode is brought into 0 to 3: a stored 9 becomes 3.
  mode = std::clamp(ReadSetting(ini, kModeKey), 0, 3);
  alwaysUse = mode == kAlwaysSelected ? 1 : 0;
  join = ReadSetting(ini, kJoinKey);
  m_combo = combo;
  m_picker = std::make_unique<qv::objdialogs::CJoinPicker>();
  m_picker->Init(nullptr, m_legend.get(), combo, kind, join, 0);
  m_picker->SetDocument(m_pDocument);
  // The scan comes first because UpdateStartingJoin takes firstUnused or afterLargest from it.
  FindUnusedJoins();
  UpdateStartingJoin();
}

void CClickAssignJoinModel::FindUnusedJoins() {
  std::vector<int> used;
  const CPrjProtect* protect = m_pDocument ? m_pDocument->GetPrjProtect() : nullptr;
  if (m_pDocument) {
    CJoinMapDlg map(m_legend.get());
    map.SetDocument(m_pDocument);
    CObList* list = nullptr;
    switch (kind) {
      case 1:
      case 22:
        map.BuildDigitalJoinList();
        list = map.GetDigitalJoinList();
        break;
      case 2:
      case 4:
      case 5:
        map.BuildAnalogJoinList();
        list = map.GetAnalogJoinList();
        break;
      case 3:
        map.BuildSerialJoinList();
        list = map.GetSerialJoinList();
        break;
      default: break;
    }
    if (list)
      for (POSITION at = list->GetHeadPosition(); at;) {
        const auto* record = static_cast<const CJoinNumber*>(list->GetNext(at));
        // The page joins are the digital joins that pages use.
        if (kind != 22 || record->GetUseFlag(CJoinMapDlg::kPage)) used.push_back(record->GetNumber());
      }
    // The protected range follows the used joins.
    int from = 0, to = 0;
    switch (kind) {
      case 1:
      case 22: from = protect->m_nDigitalFrom, to = protect->m_nDigitalTo; break;
      case 2:
      case 4:
      case 5: from = protect->m_nAnalogFrom, to = protect->m_nAnalogTo; break;
      case 3: from = protect->m_nSerialFrom, to = protect->m_nSerialTo; break;
      default: break;
    }
    if (from > 0)
      for (int j = from; j <= to; ++j) used.push_back(j);
  }
  // With no document, or nothing used or protected, both suggestions are 1.
  if (used.empty()) {
    firstUnused = afterLargest = 1;
    return;
  }
  // Counts m up along the list until an entry differs from it. Used joins 1, 2, 4 give 3, as the
  // third entry is 4 while m is 3. A mismatch at a protected m does not stop the count.
  int m = 1;
  for (int j : used) {
    const bool isProtected = protect && (protect->IsProtectedDigitalJoin(m) || protect->IsProtectedAnalogJoin(m) ||
                                         protect->IsProtectedSerialJoin(m));
    if (j != m && !isProtected) break;
    ++m;
  }
  firstUnused = m;
  // Numbers above kLargestCounted do not raise the result; if all are above it, afterLargest is 1.
  int largest = 0;
  for (int j : used)
    if (j <= kLargestCounted) largest = std::max(largest, j);
  afterLargest = largest + 1;
}

void CClickAssignJoinModel::UpdateStartingJoin() {
  // The two selected modes leave join as it stands.
  switch (mode) {
    case kFirstUnused: join = firstUnused; break;
    case kAfterLargest: join = afterLargest; break;
    default: break;
  }
  joinListEnabled = mode == kSelected || mode == kAlwaysSelected;
  if (!m_combo) return;
  CString text;
  if (join == 0)
    text = "None";
  else
    text.Format("%d", join);
  m_combo->SetEditText(text);
}

void CClickAssignJoinModel::OnModeChanged(int newMode) {
  mode = std::clamp(newMode, 0, 3);
  alwaysUse = mode == kAlwaysSelected ? 1 : 0;
  UpdateStartingJoin();
}

void CClickAssignJoinModel::OnJoinEditChange() {
  if (m_picker) join = m_picker->OnEditChange();
}

void CClickAssignJoinModel::OnPickJoin() {
  if (!m_picker) return;
  // Hands over the current number first, since a mode change alters join without telling the
  // picker.
  m_picker->SetJoin(join);
  join = m_picker->PickFromJoinMap();
}

void CClickAssignJoinModel::OnOK() {
  const CString ini = qv::document::SettingsFileOf(m_pDocument);
  WriteSetting(ini, kJoinKey, join);
  WriteSetting(ini, kModeKey, mode);
}

}  // namespace qv::windows
