// The writer of a compiled output file: a 28-byte big-endian header (file
// length, time, CRC-32 of everything from offset 12, kind, payload length,
// flags, name length), the record name, the payload and zero padding.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "qvconvert/convtypes.h"

class CPanelProjectConversion;

class CPANELFileHeader {
 public:
  explicit CPANELFileHeader(CPanelProjectConversion* owner);
  CPANELFileHeader(const CPANELFileHeader&) = delete;
  CPANELFileHeader& operator=(const CPANELFileHeader&) = delete;
  ~CPANELFileHeader();

  // Sets the record name (the file's own name).
  void SetName(const char* name);
  // A file of the generic compile: the kind and name, sub-kind 0, the
  // owner's compile time and file time, flags 1, 0, 1.
  void SetCompiledFile(WORD fileKind, const char* name);
  const char* GetName() const { return m_name ? m_name->c_str() : nullptr; }
  // The bytes that FormatRecordHeader writes (28 + the padded name).
  DWORD HeaderLength() const;

  // Opens the file for writing from scratch; the path comes from the
  // owner's folders. A missing name means the record name. 0 when the name
  // would leave the output folder or the file cannot be created.
  int Open(const char* sizingPath, const char* name);
  // Writes the header and the padded name into the buffer, which holds at
  // least HeaderLength() + 1 bytes; returns the header length.
  DWORD FormatRecordHeader(BYTE* buffer);
  // Formats the header and writes it; 0 when the write failed.
  DWORD WriteRecordHeader();
  // Writes the bytes and folds them into the CRC; count, or 0 when the
  // write failed.
  DWORD Write(const void* bytes, DWORD count);
  DWORD WriteBytes(const void* bytes, DWORD count) { return Write(bytes, count); }
  void UpdateCrc(const BYTE* bytes, DWORD count);
  DWORD GetPosition() const;
  void WriteLengthAtStart();
  // Closes the file and stamps its times; the final CRC.
  DWORD Close(int storeCrc);
  // A write, the close or the open failed.
  bool HasFailed() const { return m_failed; }
  // Closes the file if it is open and deletes it.
  void Discard();
  const char* GetPath() const { return m_path.empty() ? nullptr : m_path.c_str(); }

  // Standard CRC-32 (zip) table step.
  static DWORD Crc32Update(DWORD crc, const BYTE* bytes, size_t count);

  DWORD totalLength = 0;
  WORD kind = 0;
  WORD subKind = 0;
  DWORD timeStamp = 0;
  DWORD payloadLength = 0;
  int flag1 = 0;
  int flag2 = 0;
  int flag3 = 0;
  SYSTEMTIME fileTime{};

 private:
  void Put(const BYTE* bytes, std::size_t count);

  DWORD m_nameFieldLength = 0;
  std::optional<std::string> m_name;
  std::FILE* m_file = nullptr;  // none while the file is held in memory
  bool m_open = false;
  // The file's bytes, written to the file once at the close; m_at is the
  // write position (the length and CRC are patched in place).
  std::vector<BYTE> m_bytes;
  std::size_t m_at = 0;
  DWORD m_crc = 0xFFFFFFFF;
  int m_crcSkip = 12;
  std::string m_path;
  CPanelProjectConversion* m_owner;
  bool m_failed = false;
};

void StoreULongBigEndian(BYTE* at, DWORD v);
void StoreUShortBigEndian(BYTE* at, WORD v);
void StoreUShortLittleEndian(BYTE* at, WORD v);
void StoreByte(BYTE* at, BYTE v);

// True when the name is a plain file name: not empty, no folder part, not
// "." or "..", no control characters.
bool IsPlainFileName(const char* name);
