/*
 * Adapts the data library's byte readers and writers to callers that want the position first and
 * the value second. The position is passed by reference through to the library, and the values
 * pass through local variables where the types differ. Text writing, reading a number from a file
 * and the address test add logic of their own.
 */
#include "velkorcomm/dataservices.h"

#include "velkordata/datatool.h"

#include <cstring>

namespace velkorcomm::dataservices {

// The byte helpers in the argument order the protocol code uses, over the
// project data library's CDataTool.
void CDataTool::ReadByte(char*& p, unsigned char* out) {
  // The library fills a plain char; the cast makes 0xFF arrive as 255.
  char c;
  ::CDataTool::ReadByte(c, p);
  *out = static_cast<unsigned char>(c);
}

void CDataTool::ReadShort(char*& p, unsigned short* out) {
  WORD v;
  ::CDataTool::ReadWord(v, p);
  *out = v;
}

void CDataTool::ReadShort(char*& p, short* out) {
  SHORT v;
  ::CDataTool::ReadShort(v, p);
  *out = v;
}

void CDataTool::ReadLong(char*& p, DWORD* out) { ::CDataTool::ReadDWord(*out, p); }

void CDataTool::ReadLongLong(char*& p, ULONGLONG* out) { ::CDataTool::ReadQWord(*out, p); }

void CDataTool::ReadShortLE(char*& p, unsigned short* out) {
  WORD v;
  ::CDataTool::ReadWordLE(v, p);
  *out = v;
}

void CDataTool::ReadText(char*& p, char** out) { ::CDataTool::ReadString(*out, p); }

void CDataTool::WriteByte(char*& p, unsigned char value) { ::CDataTool::WriteByte(static_cast<char>(value), p); }
void CDataTool::WriteShort(char*& p, unsigned short value) { ::CDataTool::WriteWord(value, p); }
void CDataTool::WriteLong(char*& p, DWORD value) { ::CDataTool::WriteDWord(value, p); }
void CDataTool::WriteLongLong(char*& p, ULONGLONG value) { ::CDataTool::WriteQWord(value, p); }
void CDataTool::WriteShortLE(char*& p, unsigned short value) { ::CDataTool::WriteWordLE(value, p); }

void CDataTool::WriteText(char*& p, const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  // The length travels in 16 bits, so 70000 characters are cut to the first 65535. A null text is
  // written with length 0.
  const auto n = static_cast<WORD>(length > 0xFFFF ? 0xFFFF : length);
  ::CDataTool::WriteWord(n, p);
  ::CDataTool::WriteBlock(text, p, n);
}

bool CDataTool::ReadFileLong(std::FILE* file, DWORD* out) {
  unsigned char b[4];
  // On a short read out stays untouched, but the file position has moved past the bytes that were
  // there.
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

}  // namespace velkorcomm::dataservices
