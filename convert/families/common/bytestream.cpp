// Byte-stream writers and readers, and the S-record form of data images.
#include "qvconvert/bytestream.h"

#include <cstdio>
#include <cstring>

#include "qvcore/byteorder.h"

void PutDWordBE(DWORD value, BYTE*& at) { qv::PutBE<std::uint32_t>(at, static_cast<std::uint32_t>(value)); }

void PutWordBE(WORD value, BYTE*& at) { qv::PutBE<std::uint16_t>(at, value); }

void PutByte(BYTE value, BYTE*& at) { *at++ = value; }

// The length goes first, then the characters without a terminating zero. "AB" gives 02 41 42 when
// longLength is 0 and 00 02 41 42 otherwise. A null text still writes its length field, as zero,
// so a reader of the stream stays in step.
void PutText(const char* text, BYTE*& at, int longLength) {
  const WORD n = text ? static_cast<WORD>(std::strlen(text)) : 0;
  if (longLength)
    PutWordBE(n, at);
  else
    PutByte(static_cast<BYTE>(n), at);
  PutBytes(text, at, n);
}

// A null source or a zero count leaves both the buffer and the position as they were. There is no
// end pointer to check against, so the caller must have room for count bytes, and the two areas
// must not overlap.
void PutBytes(const void* source, BYTE*& at, std::size_t count) {
  if (count == 0 || !source) return;
  std::memcpy(at, source, count);
  at += count;
}

void PutDWordLE(DWORD value, BYTE*& at) {
  StoreDWordLE(value, at);
  // StoreDWordLE takes the pointer by value, so the position has to be moved here.
  at += 4;
}

void StoreDWordLE(DWORD value, BYTE* destination) { qv::StoreLE32(destination, static_cast<std::uint32_t>(value)); }

void GetDWordLE(DWORD& value, const BYTE*& at) { value = qv::TakeLE<std::uint32_t>(at); }

// The position is a reference to a const pointer, so it stays where it is; a caller reading on
// must step over the two bytes itself.
void GetWordBE(WORD& value, const BYTE* const& at) { value = qv::LoadBE16(at); }

namespace qv::srec {

std::string MakeS3Line(std::uint32_t address, const BYTE* bytes, std::size_t count) {
  char part[16];
  std::string line;
  // The count byte covers four address bytes, the data and the checksum, hence count + 5. One byte
  // has to hold it, which limits a record to 250 data bytes.
  const unsigned byteCount = static_cast<unsigned>(count + 5);
  std::snprintf(part, sizeof part, "S3%02X%08lX", byteCount & 0xFF, static_cast<unsigned long>(address));
  line = part;
  unsigned sum = byteCount + (address >> 24) + ((address >> 16) & 0xFF) + ((address >> 8) & 0xFF) + (address & 0xFF);
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(part, sizeof part, "%02X", bytes[i]);
    line += part;
    sum += bytes[i];
  }
  // The checksum is the complement of the low byte of the sum. For address 0 and the single byte
  // 01 the sum is 06 + 01 = 07, so the line is S3060000000001F8.
  std::snprintf(part, sizeof part, "%02X", (~sum) & 0xFF);
  line += part;
  line += '\n';
  return line;
}

std::string MakeImage(const std::vector<BYTE>& data) {
  std::string text;
  std::uint32_t address = 0;
  std::size_t at = 0;
  while (at < data.size()) {
    // Records carry 32 bytes and the last one the rest: 40 bytes give a record of 32 at address 0
    // and one of 8 at address 0x20. Empty data yields the end line alone.
    const std::size_t n = data.size() - at < 32 ? data.size() - at : 32;
    std::string line = MakeS3Line(address, data.data() + at, n);
    // MakeS3Line ends its line with a line feed; the carriage return goes in just before it.
    line.insert(line.size() - 1, "\r");
    text += line;
    at += n;
    address += static_cast<std::uint32_t>(n);
  }
  text += kEndLine;
  text += "\r\n";
  return text;
}

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}
}  // namespace

// Stops at the first bad line. The records of the lines before it stay in the vector, so a caller
// must look at the result before using them.
bool Parse(const std::string& text, std::vector<Record>& records, std::string* error) {
  records.clear();
  std::size_t pos = 0;
  int lineNumber = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Blank lines are counted too, so that the number in a message matches the text.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(lineNumber);
    if (line.size() < 4 || line[0] != 'S' || line[1] < '0' || line[1] > '9')
      return Fail(error, where + ": not an S-record");
    std::vector<BYTE> bytes;
    for (std::size_t i = 2; i + 1 < line.size(); i += 2) {
      const int hi = Hex(line[i]), lo = Hex(line[i + 1]);
      if (hi < 0 || lo < 0) return Fail(error, where + ": not a hex digit");
      bytes.push_back(static_cast<BYTE>(hi * 16 + lo));
    }
    if (line.size() % 2 != 0) return Fail(error, where + ": odd number of digits");
    // The count byte does not count itself. Adding 1u makes the sum unsigned, so a count of FF
    // compares with 256 rather than wrapping to 0.
    if (bytes.empty() || bytes[0] + 1u != bytes.size()) return Fail(error, where + ": byte count does not match");
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    if (((~sum) & 0xFF) != bytes.back()) return Fail(error, where + ": checksum does not match");
    Record r;
    r.type = line[1];
    // Types other than 2, 3, 7 and 8 are read with a two-byte address.
    std::size_t addressBytes = 2;
    if (r.type == '2' || r.type == '8') addressBytes = 3;
    if (r.type == '3' || r.type == '7') addressBytes = 4;
    if (bytes.size() < 2 + addressBytes) return Fail(error, where + ": too short");
    for (std::size_t i = 0; i < addressBytes; ++i) r.address = (r.address << 8) | bytes[1 + i];
    r.data.assign(bytes.begin() + 1 + static_cast<long>(addressBytes), bytes.end() - 1);
    records.push_back(std::move(r));
  }
  return true;
}

}  // namespace qv::srec
