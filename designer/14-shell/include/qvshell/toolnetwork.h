// The project's network settings, its page size, saving it as another
// panel type and placing subpage references, for the configuration tool.
#pragma once

#include "qvshell/toollink.h"

namespace qv::automation {

class CToolNetwork {
 public:
  explicit CToolNetwork(CToolLink& link) : m_link(link) {}

  // An address of four "."-separated parts is an IPv4 address (each part
  // read as a number, kept in 8 bits); any other text is a host name.
  int SetIPInfo(int ipId, const CString& address);
  // "<address>|<ip id>" or "<host name>|<ip id>".
  CString GetIPInfo() const;
  int SetGatewayIPAddress(const CString& address);
  CString GetGatewayIPAddress() const;
  static int CanChangePrjPagesSize(const CPrjDoc& document);
  // The size as one value: the width in the low 16 bits, the height in the
  // high 16 bits. 1 when set.
  int SetPrjPagesSize(int value);
  int GetPrjPagesSize() const;
  // -7 as well when the copy could not be written.
  int SaveProjectAsType(const CString& panelType, const CString& path);
  // The new reference's id, or -7.
  int AddSubPageReference(const CString& projectPath, const CString& subpage, const CString& pageName, int top,
                          int left, BOOL visible);
  int GetSubPageRefPosition(int id, int& top, int& left) const;

 private:
  CToolLink& m_link;
};

}  // namespace qv::automation
