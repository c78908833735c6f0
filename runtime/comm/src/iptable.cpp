#include "velkorcomm/iptable.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "qvcore/atomicfile.h"
#include "qvcore/byteorder.h"
#include "qvcore/controlsystem.h"
#include "qvcore/nocase.h"
#include "qvcore/textlines.h"
#include "velkorcomm/wire.h"
#include "velkorcomm/socketlist.h"

using namespace velkorcomm;

namespace {

// Compares two texts by the one case rule (qvcore/nocase.h); a missing
// text equals only a missing one.
bool EqualNoCase(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return qv::EqualNoCase(a, b);
}

using wire::Has;

// Larger table files are not read: a real table is a few kilobytes.
constexpr long kMaxFileSize = 4L << 20;

}  // namespace

std::string CIPTable::MakePath(const char* fileName) {
  char folder[261] = {};
  if (m_pSocketList) m_pSocketList->GetSettingDir(folder, 260);
  folder[260] = '\0';
  return std::string(folder) + fileName;
}

void CIPTable::Report(const char* text) {
  if (m_pSocketList) m_pSocketList->OnErrorMsg(text, (4u << 16) | static_cast<DWORD>(m_pSocketList->GetModule()));
}

int CIPTable::AddEntry(unsigned short ipId, const char* address, short deviceId, int port, short kind, short& error) {
  CIPTableEntry* entry = InsertEntry(ipId, address, deviceId, port, kind, error);
  if (entry == nullptr) return 0;
  if (m_pSocketList) m_pSocketList->AddSocket(entry);
  return 1;
}

CIPTableEntry* CIPTable::InsertEntry(unsigned short ipId, const char* address, short deviceId, int port, short kind,
                                     short& error) {
  if (address == nullptr || *address == '\0') {
    error = 3;
    return nullptr;
  }
  if (GetEntry(static_cast<short>(ipId), address, deviceId)) {
    error = 9;
    return nullptr;
  }
  error = 0;
  if (!IsValidDeviceId(deviceId, error)) return nullptr;
  int hostName = 1;
  if (address && qv::IsDottedQuadText(address)) {
    unsigned char bytes[4];
    if (!GetIPAddr(address, bytes, error)) return nullptr;
    hostName = 0;
  }
  auto* entry = new CIPTableEntry;
  entry->SetAddress(address);
  entry->SetDeviceId(deviceId);
  entry->SetIPId(ipId);
  // Port -1 asks for the protocol's port.
  entry->SetPort(port == -1 ? qv::kDefaultControllerPort : static_cast<unsigned>(port));
  entry->SetHostName(hostName);
  entry->SetKind(kind);
  entry->SetIndex(static_cast<short>(GetCount()));
  AddTail(entry);
  SaveIPTable();
  return entry;
}

int CIPTable::RemoveEntry(UINT64 handle, short& error) {
  if (handle == 0) return 0;
  error = 0;
  for (CElement* e = m_pFirst; e; e = e->m_pNext) {
    CIPTableEntry* entry = Entry(e);
    if (entry->GetHandle() != handle) continue;
    Remove(entry);
    CTcpSocketExtended* connection = entry->GetConnection();
    delete entry;
    if (connection && m_pSocketList) m_pSocketList->RemoveSocket(connection);
    SaveIPTable();
    return 1;
  }
  error = 6;
  return 0;
}

CIPTableEntry* CIPTable::GetEntry(short ipId, const char* address) {
  for (CElement* e = m_pFirst; e; e = e->m_pNext) {
    CIPTableEntry* entry = Entry(e);
    if (entry->GetIPId() == static_cast<unsigned short>(ipId) && EqualNoCase(entry->GetAddress(), address))
      return entry;
  }
  return nullptr;
}

CIPTableEntry* CIPTable::GetEntry(short ipId, const char* address, short deviceId) {
  for (CElement* e = m_pFirst; e; e = e->m_pNext) {
    CIPTableEntry* entry = Entry(e);
    if (entry->GetIPId() == static_cast<unsigned short>(ipId) && EqualNoCase(entry->GetAddress(), address) &&
        entry->GetDeviceId() == deviceId)
      return entry;
  }
  return nullptr;
}

int CIPTable::IsHostExist(const char* address) {
  for (CElement* e = m_pFirst; e; e = e->m_pNext)
    if (EqualNoCase(Entry(e)->GetAddress(), address)) return 1;
  return 0;
}

int CIPTable::IsValidDeviceId(short& deviceId, short& error) {
  if (deviceId == -3) return 1;
  for (CElement* e = m_pFirst; e; e = e->m_pNext) {
    if (Entry(e)->GetDeviceId() == deviceId) {
      error = 2;
      return 0;
    }
  }
  return 1;
}

int CIPTable::GetIPAddr(const char* text, unsigned char* bytes, short& error) {
  if (text == nullptr || *text == '\0') return 0;
  int part = 0;
  const char* p = text;
  while (*p && part < 4) {
    if (*p == '.') {
      ++p;
      continue;
    }
    unsigned value = 0;
    while (*p && *p != '.') {
      if (*p < '0' || *p > '9') {
        error = 5;
        return 0;
      }
      value = value * 10 + static_cast<unsigned>(*p - '0');
      if (value > 255) {
        error = 5;
        return 0;
      }
      ++p;
    }
    bytes[part++] = static_cast<unsigned char>(value);
  }
  return 1;
}

int CIPTable::GetEntryCount(int kind) {
  int n = 0;
  for (CElement* e = m_pFirst; e; e = e->m_pNext)
    if (Entry(e)->GetKind() == kind) ++n;
  return n;
}

void CIPTable::GetObjSize(unsigned long& size) {
  size += 8;
  for (CElement* e = m_pFirst; e; e = e->m_pNext) size += 18 + std::strlen(Entry(e)->GetAddress());
}

void CIPTable::GetIPTableSize(int& size) {
  unsigned long total = 0;
  GetObjSize(total);
  size = static_cast<int>(total);
}

int CIPTable::GetIPTableListSize() {
  int size = 4;
  for (CElement* e = m_pFirst; e; e = e->m_pNext) size += 22 + static_cast<int>(std::strlen(Entry(e)->GetAddress()));
  return size;
}

void CIPTable::GetIPTableList(int size, unsigned char* out) {
  if (!out || size < GetIPTableListSize()) return;
  char* p = reinterpret_cast<char*>(out);
  wire::PutLong(p, static_cast<DWORD>(GetCount()));
  for (CElement* e = m_pFirst; e; e = e->m_pNext) {
    CIPTableEntry* entry = Entry(e);
    wire::PutShort(p, entry->GetIPId());
    wire::PutText(p, entry->GetAddress());
    wire::PutShort(p, static_cast<unsigned short>(entry->GetDeviceId()));
    wire::PutLong(p, entry->GetPort());
    wire::PutLongLong(p, entry->GetHandle());
    wire::PutShort(p, static_cast<unsigned short>(entry->GetKind()));
    wire::PutShort(p, static_cast<unsigned short>(entry->GetStatus()));
  }
}

void CIPTable::WriteDataToBuffer(char*& cursor, int kind) {
  for (CElement* e = m_pFirst; e; e = e->m_pNext) {
    CIPTableEntry* entry = Entry(e);
    if (entry->GetKind() != kind) continue;
    wire::PutShort(cursor, entry->GetIPId());
    wire::PutText(cursor, entry->GetAddress());
    wire::PutShort(cursor, static_cast<unsigned short>(entry->GetDeviceId()));
    wire::PutLong(cursor, entry->GetPort());
    wire::PutLong(cursor, static_cast<DWORD>(entry->IsHostName()));
  }
}

int CIPTable::ReadDataFromBuffer(char*& cursor, const char* end, int kind) {
  if (!Has(cursor, end, 4)) return 2;
  DWORD count;
  count = wire::Long(cursor);
  std::vector<std::unique_ptr<CIPTableEntry>> read;
  int result = 0;
  for (DWORD i = 0; i < count; ++i) {
    // Every record must lie inside the data; one that does not makes the
    // whole file corrupt and nothing of it is taken.
    if (!Has(cursor, end, 4)) return 2;
    unsigned short ipId, length;
    ipId = wire::Short(cursor);
    length = wire::Short(cursor);
    if (!Has(cursor, end, static_cast<long>(length) + 10)) return 2;
    std::string address(cursor, length);
    cursor += length;
    short deviceId;
    DWORD port, hostName;
    deviceId = wire::Short(cursor);
    port = wire::Long(cursor);
    hostName = wire::Long(cursor);
    address.resize(std::strlen(address.c_str()));  // the text ends at a zero byte
    const bool valid = !address.empty() && ipId >= 3 && ipId <= 254 && deviceId != 1 && deviceId != 2;
    if (!valid) {
      result = 3;
      continue;
    }
    auto entry = std::make_unique<CIPTableEntry>();
    entry->SetIPId(ipId);
    entry->SetAddress(address.c_str());
    entry->SetDeviceId(deviceId);
    entry->SetPort(port);
    entry->SetHostName(static_cast<int>(hostName));
    entry->SetIndex(static_cast<short>(i));
    entry->SetKind(static_cast<short>(kind));
    read.push_back(std::move(entry));
  }
  for (auto& entry : read) AddTail(entry.release());
  return result;
}

int CIPTable::LoadIPTableFile(const char* fileName, int kind) {
  const std::string path = MakePath(fileName);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || info.st_size == 0) return 1;
  if (info.st_size < 4) {
    std::remove(path.c_str());
    return 2;
  }
  // A file that cannot be read does not count as loaded: nothing is done
  // about it or its backup.
  if (info.st_size > kMaxFileSize) return 1;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 1;
  BYTE sizeBytes[4];
  if (std::fread(sizeBytes, 1, 4, file) != 4) {
    std::fclose(file);
    return 1;
  }
  const DWORD sizeWord = qv::LoadBE32(sizeBytes);
  if (sizeWord != static_cast<DWORD>(info.st_size)) {
    std::fclose(file);
    std::remove(path.c_str());
    return 2;
  }
  const size_t rest = static_cast<size_t>(info.st_size) - 4;
  std::vector<char> image(rest + 1, '\0');
  const size_t got = rest ? std::fread(image.data(), 1, rest, file) : 0;
  std::fclose(file);
  if (got != rest) return 1;
  if (rest == 0) return 0;
  char* cursor = image.data();
  const int result = ReadDataFromBuffer(cursor, image.data() + rest, kind);
  if (result == 2) std::remove(path.c_str());
  return result;
}

void CIPTable::SaveIPTableFile(const char* fileName, int kind) {
  const std::string path = MakePath(fileName);
  if (GetEntryCount(kind) == 0) {
    std::remove(path.c_str());
    return;
  }
  unsigned long size = 0;
  GetObjSize(size);
  std::vector<char> image(size + 256, '\0');
  char* p = image.data() + 4;
  wire::PutLong(p, static_cast<DWORD>(GetEntryCount(kind)));
  WriteDataToBuffer(p, kind);
  const DWORD used = static_cast<DWORD>(p - image.data());
  char* head = image.data();
  wire::PutLong(head, used);
  // A failed write never leaves the table truncated.
  qv::WriteFileAtomically(path, std::string_view(image.data(), used));
}

void CIPTable::SaveIPTable() {
  SaveIPTableFile("IPTable.ipt", 0);
  SaveIPTableFile("IPTablePeer.ipt", 1);
}

void CIPTable::LoadIPTable() {
  static const char* const kInvalid = "Invalid IP table entries were detected and have been removed";
  static const char* const kCorrupt = "The IP table was corrupted and has been removed";
  struct Kind {
    const char* main;
    const char* backup;
  } kinds[] = {{"IPTable.ipt", "IPTable.bak"}, {"IPTablePeer.ipt", "IPTablePeer.bak"}};
  for (int kind = 0; kind < 2; ++kind) {
    const Kind& k = kinds[kind];
    switch (LoadIPTableFile(k.main, kind)) {
      case 0: SaveIPTableFile(k.backup, kind); break;
      case 1: break;
      case 3:
        SaveIPTableFile(k.main, kind);
        Report(kInvalid);
        break;
      case 2:
        switch (LoadIPTableFile(k.backup, kind)) {
          case 0: SaveIPTableFile(k.main, kind); break;
          case 1: break;
          case 2: Report(kCorrupt); break;
          case 3:
            SaveIPTableFile(k.main, kind);
            Report(kInvalid);
            break;
        }
        break;
    }
  }
}
