// What the communication library uses of the runtime project data library:
// the binary read and write helpers and the master-thread registry, under
// the names that library gives them.
//
// They live in their own namespace here so that they cannot collide with
// the project data library's own definitions in one process; once that
// library provides them, this header becomes a set of using-declarations
// of its classes and src/dataservices.cpp goes away.
#pragma once

#include <cstdio>

#include "qvcore/types.h"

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

// Threads that share the values kept per runtime: every thread is recorded
// under the root master of the thread that made it.
class MasterThreadFinder {
 public:
  static void SetMasterThread(DWORD thread, DWORD master);
  static DWORD GetMasterThread(DWORD thread);
};

}  // namespace velkorcomm::dataservices

namespace velkorcomm {
using dataservices::CDataTool;
using dataservices::MasterThreadFinder;
}  // namespace velkorcomm
