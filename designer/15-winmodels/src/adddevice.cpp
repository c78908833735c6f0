// "Add DSP Device" as a plain model.
#include "qvwinmodels/adddevice.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

#include "qvcore/paths.h"
#include "qvxml/xmlread.h"

namespace qv::windows {

namespace {

// The name after the last slash of either kind, without its last extension: "a/room.v2.xml" gives
// "room.v2". A path whose name would come out empty, such as ".xml", is returned whole.
CString TitleOf(const CString& path) {
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind('.');
  if (dot >= 0) name = name.Left(dot);
  return name.IsEmpty() ? path : name;
}

}  // namespace

CAddDeviceModel::CAddDeviceModel(AddDeviceRequest& request, const std::vector<DSPParam>& records)
    : m_request(request), m_records(records), m_strMessage(request.message) {}

// Returns the text to show when the device can't be added, and an empty string when the model is
// ready. XML text carried in the request takes precedence over the file at its path.
CString CAddDeviceModel::Initialize() {
  TiXmlDocument document;
  const bool read = m_request.xml.IsEmpty()
                        ? qv::xml::Load(document, qv::NativePath(m_request.path), TIXML_ENCODING_UTF8, nullptr)
                        : qv::xml::Parse(document, m_request.xml.str(), TIXML_ENCODING_UTF8, nullptr);
  if (!read) {
    CString text;
    text.Format("Content in %s is not valid.\nOnly valid xml files can be added.", m_request.path.GetString());
    return text;
  }
  // The root: the first node, or the one after the declaration.
  const TiXmlNode* first = document.FirstChild();
  if (first && first->ToDeclaration()) first = first->NextSibling();
  while (first && first->ToComment()) first = first->NextSibling();
  const TiXmlElement* root = first ? first->ToElement() : nullptr;
  const char* type = root ? root->Attribute("DeviceType") : nullptr;
  m_strDeviceType = type ? type : "";
  // "DSP-X" and "X" name the same type from here on; the comparisons with the records' deviceType
  // rely on the short form.
  m_strDeviceType.Replace("DSP-", "");
  if (m_strDeviceType.IsEmpty())
    return "Error! File is invalid.\nDSP Device Type is empty.\nPlease correct the file then try again.";
  m_strFileTitle = TitleOf(m_request.path);

  // Same-type data sources as rows (by number), the numbers of other
  // types kept out of the "DSP :" list.
  std::vector<int> same, foreign;
  for (const DSPParam& record : m_records) {
    // A number listed several times within one type is kept once, so it gives a single row.
    std::vector<int>& list = record.deviceType == m_strDeviceType ? same : foreign;
    if (std::find(list.begin(), list.end(), record.number) == list.end()) list.push_back(record.number);
  }
  std::sort(same.begin(), same.end());
  for (int number : same) {
    CString name;
    name.Format("DSP-%d", number);
    m_rows.push_back({name, number, false});
  }
  // slotEnd itself is not offered. With firstNumber 1, slotEnd 5 and number 2 held by another
  // type, the list is 1, 3, 4; numbers of the same type stay in it.
  for (int n = m_request.firstNumber; n < m_request.slotEnd; ++n)
    if (std::find(foreign.begin(), foreign.end(), n) == foreign.end()) m_numbers.push_back(n);
  // A slot check, when set, decides alone and is asked about the highest number. Without one, the
  // dialog is refused when there is neither a number to offer nor a row to replace.
  if (m_slotCheck ? !m_slotCheck(m_request.slotEnd - 1, m_strDeviceType) : m_numbers.empty() && m_rows.empty())
    return "All available Data Source slots have been used.\nPlease delete a Data Source and try again.";
  if (!m_numbers.empty()) m_strNumberText.Format("%d", m_numbers.front());
  SetAddAsNew(!m_numbers.empty());
  return CString();
}

// Changing the mode drops earlier row checks. When replacing with a single row there is nothing to
// choose, so that row is checked at once.
void CAddDeviceModel::SetAddAsNew(bool addAsNew) {
  m_bAddAsNew = addAsNew;
  for (Row& row : m_rows) row.checked = false;
  if (!addAsNew && m_rows.size() == 1) m_rows.front().checked = true;
}

void CAddDeviceModel::CheckRow(int index, bool checked) {
  if (index >= 0 && index < static_cast<int>(m_rows.size())) m_rows[static_cast<std::size_t>(index)].checked = checked;
}

void CAddDeviceModel::CheckAll(bool checked) {
  for (Row& row : m_rows) row.checked = checked;
}

bool CAddDeviceModel::IsOkEnabled() const {
  // 3 is the result Accept sets for a file name already used by another device type; it keeps OK
  // off whatever is chosen.
  if (m_nCheckResult == 3) return false;
  if (m_bAddAsNew) return !m_strNumberText.IsEmpty();
  return std::any_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.checked; });
}

// The request is written after the name test and the project's warning have passed, so a false
// return leaves it as it came. An answer of 2 from the replace check means not to go on.
bool CAddDeviceModel::Accept() {
  if (!IsOkEnabled()) return false;
  // A file of the same name read for another device type is refused.
  for (const DSPParam& record : m_records)
    if (record.fileTitle == m_strFileTitle && record.deviceType != m_strDeviceType) {
      m_nCheckResult = 3;
      m_strMessage.Format(
          "Import of a DSP Configuration File with the same file name for a different Device Type (%s). Please give "
          "this file a unique name to import it.",
          m_strDeviceType.GetString());
      return false;
    }
  // A file of a name already read, or a data source that loses its files:
  // the project warns first (and stays open when told not to go on).
  if (m_replaceCheck && m_replaceCheck(std::atoi(m_strNumberText.GetString()), m_bAddAsNew, m_strDeviceType) == 2)
    return false;
  m_request.addAsNew = m_bAddAsNew ? 1 : 0;
  m_request.checkedNumbers.clear();
  if (m_bAddAsNew) {
    m_request.number = std::atoi(m_strNumberText.GetString());
  } else {
    // When replacing, the targets travel in checkedNumbers and number is set to 1 whatever was in
    // the number text.
    m_request.number = 1;
    for (const Row& row : m_rows)
      if (row.checked) m_request.checkedNumbers.push_back(row.number);
  }
  return true;
}

}  // namespace qv::windows
