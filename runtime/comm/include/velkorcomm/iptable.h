// The IP table: the control systems and peer panels a socket list connects
// to, kept in "IPTable.ipt" and "IPTablePeer.ipt" with their backups.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "qvcore/types.h"
#include "velkorcomm/containers.h"

class CSocketList;
class CTcpSocketExtended;

class CIPTableEntry : public CElement {
 public:
  CIPTableEntry() = default;
  ~CIPTableEntry() override = default;

  short GetDeviceId() const { return m_sDeviceId; }
  void SetDeviceId(short id) { m_sDeviceId = id; }
  unsigned short GetIPId() const { return m_usIPId; }
  void SetIPId(unsigned short id) { m_usIPId = id; }
  // Empty when none.
  const char* GetAddress() const { return m_address.c_str(); }
  void SetAddress(const char* text) { m_address = text ? text : ""; }
  unsigned GetPort() const { return m_uiPort; }
  void SetPort(unsigned port) { m_uiPort = port; }
  int IsHostName() const { return m_iHostName; }
  void SetHostName(int on) { m_iHostName = on; }
  short GetKind() const { return m_sKind; }
  void SetKind(short kind) { m_sKind = kind; }
  short GetStatus() const { return m_sStatus; }
  CTcpSocketExtended* GetConnection() const { return m_pConnection; }
  void SetConnection(CTcpSocketExtended* c) { m_pConnection = c; }
  short GetIndex() const { return m_sIndex; }
  void SetIndex(short i) { m_sIndex = i; }
  // The value that names the entry while it is in the table.
  UINT64 GetHandle() const { return static_cast<UINT64>(reinterpret_cast<std::uintptr_t>(this)); }

 private:
  short m_sDeviceId = -3;
  unsigned short m_usIPId = 0;
  std::string m_address;
  unsigned m_uiPort = 0;
  int m_iHostName = 0;
  short m_sKind = 0;
  short m_sStatus = 6;
  CTcpSocketExtended* m_pConnection = nullptr;
  short m_sIndex = 0;
};

class CIPTable : public CListBase {
 public:
  explicit CIPTable(CSocketList* list) : m_pSocketList(list) {}
  ~CIPTable() override = default;

  void SetSocketList(CSocketList* list) { m_pSocketList = list; }
  int AddEntry(unsigned short ipId, const char* address, short deviceId, int port, short kind, short& error);
  CIPTableEntry* InsertEntry(unsigned short ipId, const char* address, short deviceId, int port, short kind,
                             short& error);
  int RemoveEntry(UINT64 handle, short& error);
  CIPTableEntry* GetEntry(short ipId, const char* address);
  CIPTableEntry* GetEntry(short ipId, const char* address, short deviceId);
  int IsHostExist(const char* address);
  int IsValidDeviceId(short& deviceId, short& error);
  int GetIPAddr(const char* text, unsigned char* bytes, short& error);
  int GetEntryCount(int kind);
  void GetObjSize(unsigned long& size);
  void GetIPTableSize(int& size);
  // Writes the whole table into out, of size bytes; a buffer smaller than
  // 4 + the sum of (22 + L) bytes (GetIPTableListSize) is left untouched.
  void GetIPTableList(int size, unsigned char* out);
  int GetIPTableListSize();
  void WriteDataToBuffer(char*& cursor, int kind);
  // Reads a count and that many records between cursor and end; 0 when all
  // were valid, 3 when some were dropped, 2 when the data ends inside a
  // record (nothing is taken then).
  int ReadDataFromBuffer(char*& cursor, const char* end, int kind);
  int LoadIPTableFile(const char* fileName, int kind);
  void SaveIPTableFile(const char* fileName, int kind);
  void LoadIPTable();
  void SaveIPTable();
  // The file's path: the list's setting folder followed by the name.
  std::string MakePath(const char* fileName);

 private:
  CIPTableEntry* Entry(CElement* e) const { return static_cast<CIPTableEntry*>(e); }
  void Report(const char* text);

  CSocketList* m_pSocketList;
};
