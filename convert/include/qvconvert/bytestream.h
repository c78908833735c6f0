// Byte-stream writers and readers of the remote and keypad families: each
// puts an integer or a text at a moving write position with one fixed byte
// order (they do not look at the target's order), and two read integers
// back. The caller owns and sizes the buffer; the writers never check room.
//
// The S-record helpers write and read the Motorola S3 form of a data file
// (32-bit addresses, S7 end record), as the keypad panels load it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvcore/types.h"

// 4 bytes, most significant first.
void PutDWordBE(DWORD value, BYTE*& at);
// 2 bytes, most significant first.
void PutWordBE(WORD value, BYTE*& at);
void PutByte(BYTE value, BYTE*& at);
// The text's length n (0 for none): two bytes most significant first with
// the long-length flag, else one byte (its low 8 bits); then the n
// characters, no terminator.
void PutText(const char* text, BYTE*& at, int longLength);
void PutBytes(const void* source, BYTE*& at, std::size_t count);
// 4 bytes, least significant first.
void PutDWordLE(DWORD value, BYTE*& at);
// 4 bytes at the destination, least significant first; nothing moves.
void StoreDWordLE(DWORD value, BYTE* destination);
// Reads 4 bytes least significant first and advances the read position.
void GetDWordLE(DWORD& value, const BYTE*& at);
// Reads 2 bytes most significant first; the read position stays.
void GetWordBE(WORD& value, const BYTE* const& at);

namespace qv::srec {

// One S3 line for up to 255 - 5 data bytes at the address: "S3", the byte
// count (data + 5), the address as eight hex digits, the data, the
// one's-complement checksum, then a line feed.
std::string MakeS3Line(std::uint32_t address, const BYTE* bytes, std::size_t count);
// The end line of a file of S3 records.
inline constexpr const char kEndLine[] = "S70500000000FA";
// The whole S-record text of a data image: S3 lines of at most 32 bytes
// from address 0, then the end line; lines end in CR LF.
std::string MakeImage(const std::vector<BYTE>& data);

// One record read back from a line.
struct Record {
  char type = 0;  // '0'..'9'
  std::uint32_t address = 0;
  std::vector<BYTE> data;
};
// Reads the S-record text back: every line checked (hex digits, byte
// count, checksum); false with a reason when a line is not well formed.
bool Parse(const std::string& text, std::vector<Record>& records, std::string* error = nullptr);

}  // namespace qv::srec
