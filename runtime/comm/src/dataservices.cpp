#include "velkorcomm/dataservices.h"

#include <cstring>
#include <map>
#include <mutex>

namespace velkorcomm::dataservices {

void CDataTool::ReadByte(char*& p, unsigned char* out) {
  *out = static_cast<unsigned char>(*p++);
}

void CDataTool::ReadShort(char*& p, unsigned short* out) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  *out = static_cast<unsigned short>((b[0] << 8) | b[1]);
  p += 2;
}

void CDataTool::ReadShort(char*& p, short* out) {
  unsigned short v;
  ReadShort(p, &v);
  *out = static_cast<short>(v);
}

void CDataTool::ReadLong(char*& p, DWORD* out) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  *out = (static_cast<DWORD>(b[0]) << 24) | (static_cast<DWORD>(b[1]) << 16) | (static_cast<DWORD>(b[2]) << 8) |
         b[3];
  p += 4;
}

void CDataTool::ReadLongLong(char*& p, ULONGLONG* out) {
  DWORD hi, lo;
  ReadLong(p, &hi);
  ReadLong(p, &lo);
  *out = (static_cast<ULONGLONG>(hi) << 32) | lo;
}

void CDataTool::ReadShortLE(char*& p, unsigned short* out) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  *out = static_cast<unsigned short>(b[0] | (b[1] << 8));
  p += 2;
}

void CDataTool::ReadText(char*& p, char** out) {
  unsigned short length;
  ReadShort(p, &length);
  *out = nullptr;
  if (length == 0) return;
  char* text = new char[length + 1];
  std::memcpy(text, p, length);
  text[length] = '\0';
  *out = text;
  p += length;
}

void CDataTool::WriteByte(char*& p, unsigned char value) { *p++ = static_cast<char>(value); }

void CDataTool::WriteShort(char*& p, unsigned short value) {
  *p++ = static_cast<char>(value >> 8);
  *p++ = static_cast<char>(value & 0xFF);
}

void CDataTool::WriteLong(char*& p, DWORD value) {
  WriteShort(p, static_cast<unsigned short>(value >> 16));
  WriteShort(p, static_cast<unsigned short>(value & 0xFFFF));
}

void CDataTool::WriteLongLong(char*& p, ULONGLONG value) {
  WriteLong(p, static_cast<DWORD>(value >> 32));
  WriteLong(p, static_cast<DWORD>(value & 0xFFFFFFFFu));
}

void CDataTool::WriteShortLE(char*& p, unsigned short value) {
  *p++ = static_cast<char>(value & 0xFF);
  *p++ = static_cast<char>(value >> 8);
}

void CDataTool::WriteText(char*& p, const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  const auto n = static_cast<unsigned short>(length > 0xFFFF ? 0xFFFF : length);
  WriteShort(p, n);
  if (n) std::memcpy(p, text, n);
  p += n;
}

bool CDataTool::ReadFileLong(std::FILE* file, DWORD* out) {
  unsigned char b[4];
  if (std::fread(b, 1, 4, file) != 4) return false;
  char* p = reinterpret_cast<char*>(b);
  ReadLong(p, out);
  return true;
}

int CDataTool::IsDottedIPAddress(const char* text) {
  if (text == nullptr) return 0;
  int dots = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == '.')
      ++dots;
    else if (*c < '0' || *c > '9')
      return 0;
  }
  return dots == 3 ? 1 : 0;
}

namespace {
std::mutex& FinderMutex() {
  static std::mutex m;
  return m;
}
std::map<DWORD, DWORD>& Masters() {
  static std::map<DWORD, DWORD> m;
  return m;
}
// The root master of thread; the lock is held.
DWORD RootOf(DWORD thread) {
  auto& masters = Masters();
  DWORD current = thread;
  for (size_t steps = 0; steps < masters.size() + 1; ++steps) {
    auto it = masters.find(current);
    if (it == masters.end() || it->second == current) return current;
    current = it->second;
  }
  return current;  // a cycle: stop where the walk ended
}
}  // namespace

void MasterThreadFinder::SetMasterThread(DWORD thread, DWORD master) {
  std::lock_guard<std::mutex> lock(FinderMutex());
  Masters()[thread] = RootOf(master);
}

DWORD MasterThreadFinder::GetMasterThread(DWORD thread) {
  std::lock_guard<std::mutex> lock(FinderMutex());
  auto& masters = Masters();
  if (masters.find(thread) == masters.end()) {
    masters[thread] = thread;
    return thread;
  }
  return RootOf(thread);
}

}  // namespace velkorcomm::dataservices
