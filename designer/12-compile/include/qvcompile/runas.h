// The "Run As" settings: the controller address, IP id, port and secure
// connection that the runtime program is started with, as the Run As
// dialog edits them (without its window). The project keeps them: the
// port, the IP id, the gateway host name as the address, the gateway DHCP
// flag as the secure-connection choice and the additional-gateway
// addresses as the address history.
#pragma once

#include <string>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"

class CPrjDoc;

namespace qv::compile {

class CProjectCompiler;

class CRunAsVelkor {
 public:
  static constexpr int kPort = 41794;
  static constexpr int kSecurePort = 41796;

  int m_nIPID = 0;
  int m_nPort = kPort;
  CStringArray m_history;
  int m_bSecure = 0;
  CString m_strAddress;

  // The entries of the IP ID list: "03" to "FE".
  static std::vector<CString> IpIdEntries();
  // The entry selected on opening: IP id - 3 (entry 0 for an IP id of 0).
  int InitialIpIdSelection() const;
  // The history sorted as the address list shows it, and the entry that
  // is selected on opening: the first that begins with the address (case
  // ignored), else the first; -1 for an empty list.
  std::vector<CString> AddressEntries() const;
  int InitialAddressSelection() const;
  // A new selection of the IP ID list (-1: none).
  void OnIpIdSelected(int index);
  // "Enable SSL" clicked: the port follows the choice.
  void OnSecureClicked(int checked);
  // OK: an address not in the history (exact comparison) is added.
  void OnOK();
  // The address history the list offers: the project's additional-gateway
  // addresses, copied in on opening and taken back on OK.
  void SetAddressList(const CStringArray& list) {
    m_history.RemoveAll();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) m_history.Add(list[i]);
  }
  const CStringArray& GetAddressList() const { return m_history; }

  // Reads the dialog's values from the project and stores them back.
  void LoadFrom(const CPrjDoc& document);
  void StoreTo(CPrjDoc& document) const;
};

// The Run As command with the dialog's answer: the values go into the
// project, the runtime is started and the project is marked modified.
// The result and message of RunAs.
int OnRunAsDialog(CProjectCompiler& compiler, const CRunAsVelkor& dialog, CString& message);

// The design program's settings of the runtime that Run As starts, in its
// INI file under [RunAs]: where the runtime's auto-discovery listens and
// where it sends its announcements (a test machine or a closed network
// keeps them on the loopback network). A key that is not set leaves the
// runtime's own default: port 41794 and the broadcast address.
struct RunAsDiscoverySetting {
  const char* key;     // the key under [RunAs]
  const char* option;  // the runtime's command-line option it sets
  int lowestPort;      // its value: a port from this number up, or -1: an address
};
inline constexpr const char kRunAsSection[] = "RunAs";
inline constexpr RunAsDiscoverySetting kRunAsDiscoverySettings[] = {
    {"DiscoveryBindPort", "--discovery-bind-port", 0},
    {"DiscoverySendPort", "--discovery-send-port", 1},
    {"DiscoveryBroadcast", "--discovery-broadcast", -1},
};
// The runtime options of those settings of the INI file, in the order of
// the table: the option and the value of each key that is set (a value of
// blanks only is not set; blanks around a value are dropped). False with
// the reason in error for a value the runtime would refuse: a port that is
// no number of its range, an address with blanks inside or longer than 255
// characters.
bool RuntimeDiscoveryOptions(const CString& iniPath, std::vector<std::string>& options, CString& error);

}  // namespace qv::compile
