// What the communication library uses of the runtime project data library:
// its binary read and write helpers, in the argument order of the protocol
// code (cursor first), and its master-thread registry.
#pragma once

#include <cstdio>

#include "qvcore/types.h"
#include "velkordata/masterthread.h"

namespace velkorcomm::dataservices {

// Binary helpers over a moving cursor. They check nothing: callers make
// sure that the bytes are there (and the room to write them).
class CDataTool {
 public:
  static void ReadByte(char*& p, unsigned char* out);
  static void ReadShort(char*& p, unsigned short* out);  // most significant byte first
  static void ReadShort(char*& p, short* out);
  static void ReadLong(char*& p, DWORD* out);
  static void ReadLongLong(char*& p, ULONGLONG* out);
  static void ReadShortLE(char*& p, unsigned short* out);  // least significant byte first
  // A 16-bit length L and, for L > 0, a new zero-terminated text of L
  // bytes that the caller frees with delete[]; none for L = 0.
  static void ReadText(char*& p, char** out);

  static void WriteByte(char*& p, unsigned char value);
  static void WriteShort(char*& p, unsigned short value);
  static void WriteLong(char*& p, DWORD value);
  static void WriteLongLong(char*& p, ULONGLONG value);
  static void WriteShortLE(char*& p, unsigned short value);
  // A 16-bit length (the bytes before the first zero, 0 for none) and them.
  static void WriteText(char*& p, const char* text);

  // Four bytes of an open file, most significant first; false at its end.
  static bool ReadFileLong(std::FILE* file, DWORD* out);
  // 1 when the text holds only digits and dots and exactly three dots.
  static int IsDottedIPAddress(const char* text);
};

}  // namespace velkorcomm::dataservices

namespace velkorcomm {
using dataservices::CDataTool;
// One registry of master threads for every runtime library of a process.
using ::MasterThreadFinder;
}  // namespace velkorcomm
