/*
 * Holds the settings for running a project on a gateway, carries them between the dialog and the
 * document, and starts the run. LoadFrom fills the dialog object from the project, the handlers
 * change it, and OnRunAsDialog stores it back before the run so that the run sees the new values.
 * Separately, the discovery settings of an ini file are checked and turned into program options.
 */
#include "qvcompile/runas.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "qvcompile/compiledriver.h"
#include "qvdocument/prjdoc.h"
#include "qvsettings/profile.h"

namespace qv::compile {

// The entries run from "03" to "FE", so a list position is the id less 3. The selection methods
// rely on that offset: id 0x10, which is 16, sits at position 13.
std::vector<CString> CRunAsVelkor::IpIdEntries() {
  std::vector<CString> entries;
  for (int id = 0x03; id <= 0xFE; ++id) {
    CString e;
    e.Format("%02X", id);
    entries.push_back(e);
  }
  return entries;
}

int CRunAsVelkor::InitialIpIdSelection() const {
  if (m_nIPID < 3 || m_nIPID > 0xFE) return 0;
  return m_nIPID - 3;
}

// Sorts a copy without regard to case; the history keeps the order in which addresses were added.
std::vector<CString> CRunAsVelkor::AddressEntries() const {
  std::vector<CString> entries;
  for (INT_PTR i = 0; i < m_history.GetSize(); ++i) entries.push_back(m_history[i]);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return entries;
}

int CRunAsVelkor::InitialAddressSelection() const {
  const std::vector<CString> entries = AddressEntries();
  if (entries.empty()) return -1;
  // Matches by prefix, so the address "10.1" selects the first entry that begins with it. Without
  // a match the first entry is taken, and -1 means an empty list.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Left(m_strAddress.GetLength()).CompareNoCase(m_strAddress) == 0) return static_cast<int>(i);
  return 0;
}

void CRunAsVelkor::OnIpIdSelected(int index) {
  if (index >= 0) m_nIPID = index + 3;
}

void CRunAsVelkor::OnSecureClicked(int checked) {
  m_bSecure = checked ? 1 : 0;
  // Switching the mode also sets the port to that mode's default, replacing a port set before.
  m_nPort = m_bSecure ? kSecurePort : kPort;
}

void CRunAsVelkor::OnOK() {
  if (m_strAddress.IsEmpty()) return;
  for (INT_PTR i = 0; i < m_history.GetSize(); ++i)
    if (m_history[i] == m_strAddress) return;
  m_history.Add(m_strAddress);
}

void CRunAsVelkor::LoadFrom(const CPrjDoc& document) {
  const CPrjData* data = document.GetPrjData();
  m_nPort = static_cast<int>(data->m_nPort);
  m_nIPID = data->m_nIPID;
  m_strAddress = data->m_strGatewayHostName;
  m_bSecure = data->m_bGatewayDHCP;
  SetAddressList(data->m_gatewayAddresses);
}

void CRunAsVelkor::StoreTo(CPrjDoc& document) const {
  CPrjData* data = document.GetPrjData();
  data->m_nPort = static_cast<DWORD>(m_nPort);
  data->m_nIPID = static_cast<BYTE>(m_nIPID);
  data->m_strGatewayHostName = m_strAddress;
  // The secure flag is kept in m_bGatewayDHCP; LoadFrom reads it from there as well.
  data->m_bGatewayDHCP = m_bSecure;
  data->m_gatewayAddresses.RemoveAll();
  const CStringArray& history = GetAddressList();
  for (INT_PTR i = 0; i < history.GetSize(); ++i) data->m_gatewayAddresses.Add(history[i]);
}

int OnRunAsDialog(CProjectCompiler& compiler, const CRunAsVelkor& dialog, CString& message) {
  CPrjDoc& document = compiler.GetDocument();
  dialog.StoreTo(document);
  const int result = RunAs(compiler, message);
  // The project counts as modified whatever the run returned, since its settings were already
  // stored.
  document.SetProjectModified(TRUE, TRUE);
  return result;
}

// Appends an option and its value for each setting that is filled in. The first bad value clears
// the options gathered so far and returns false with the reason in error.
bool RuntimeDiscoveryOptions(const CString& iniPath, std::vector<std::string>& options, CString& error) {
  options.clear();
  error.Empty();
  for (const RunAsDiscoverySetting& setting : kRunAsDiscoverySettings) {
    CString value = qv::GetProfileText(iniPath, kRunAsSection, setting.key, "");
    value.Trim();
    if (value.IsEmpty()) continue;
    const std::string text = value.str();
    CString why;
    if (setting.lowestPort >= 0) {
      // Five digits at most keep strtol well in range: "70000" is converted and then refused as
      // above 65535, while "123456" is refused as -1.
      const bool digits = text.size() <= 5 && std::all_of(text.begin(), text.end(), [](char c) {
                            return std::isdigit(static_cast<unsigned char>(c)) != 0;
                          });
      const long port = digits ? std::strtol(text.c_str(), nullptr, 10) : -1;
      if (port < setting.lowestPort || port > 65535)
        why.Format("must be a number from %d to 65535", setting.lowestPort);
    } else if (text.size() > 255) {
      why.Format("is %d characters long; an address has at most 255", static_cast<int>(text.size()));
    } else if (std::any_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; })) {
      why = "must be an address without blanks";
    }
    if (!why.IsEmpty()) {
      error.Format("The setting %s of [%s] in %s %s: '%s'.", setting.key, kRunAsSection,
                   static_cast<const char*>(iniPath), static_cast<const char*>(why), text.c_str());
      options.clear();
      return false;
    }
    options.push_back(setting.option);
    options.push_back(text);
  }
  return true;
}

}  // namespace qv::compile
