#include "qvconvert/fileheader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <vector>

#include "qvconvert/panelproject.h"
#include "qvcore/byteorder.h"
#include "qvcore/paths.h"

namespace {

// Eight tables: the CRC of a byte followed by 0 to 7 zero bytes, so that
// eight bytes are folded in per step.
using CrcTables = std::array<std::array<DWORD, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (DWORD n = 0; n < 256; ++n) {
    DWORD c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (DWORD n = 0; n < 256; ++n)
    for (std::size_t t = 1; t < 8; ++t) tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

DWORD RoundUp4(DWORD n) { return (n + 3) & ~DWORD{3}; }

}  // namespace

void StoreULongBigEndian(BYTE* at, DWORD v) { qv::StoreBE32(at, v); }

void StoreUShortBigEndian(BYTE* at, WORD v) { qv::StoreBE16(at, v); }

void StoreUShortLittleEndian(BYTE* at, WORD v) { qv::StoreLE16(at, v); }

void StoreByte(BYTE* at, BYTE v) { *at = v; }

bool IsPlainFileName(const char* name) {
  if (!name || !*name) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (const char* p = name; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

DWORD CPANELFileHeader::Crc32Update(DWORD crc, const BYTE* bytes, size_t count) {
  const auto& t = kCrcTables;
  for (; count >= 8; count -= 8, bytes += 8) {
    const DWORD lo = crc ^ (DWORD{bytes[0]} | DWORD{bytes[1]} << 8 | DWORD{bytes[2]} << 16 | DWORD{bytes[3]} << 24);
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][bytes[4]] ^
          t[2][bytes[5]] ^ t[1][bytes[6]] ^ t[0][bytes[7]];
  }
  for (; count > 0; --count, ++bytes) crc = (crc >> 8) ^ t[0][(*bytes ^ crc) & 0xFF];
  return crc;
}

CPANELFileHeader::CPANELFileHeader(CPanelProjectConversion* owner) : m_owner(owner) {}

CPANELFileHeader::~CPANELFileHeader() {
  // A file left open keeps what was written to it.
  if (m_file) {
    if (!m_bytes.empty()) std::fwrite(m_bytes.data(), 1, m_bytes.size(), m_file);
    std::fclose(m_file);
  } else if (m_open && m_owner) {
    m_owner->KeepFileBytes(m_path, std::move(m_bytes), false);
  }
}

void CPANELFileHeader::SetName(const char* name) {
  if (name)
    m_name = name;
  else
    m_name.reset();
}

void CPANELFileHeader::SetCompiledFile(WORD fileKind, const char* name) {
  kind = fileKind;
  subKind = 0;
  if (m_owner) {
    timeStamp = m_owner->GetTime32();
    fileTime = m_owner->GetSavedSystemTime();
  }
  flag1 = 1;
  flag2 = 0;
  flag3 = 1;
  SetName(name);
}

DWORD CPANELFileHeader::HeaderLength() const { return 28 + RoundUp4(m_name ? static_cast<DWORD>(m_name->size()) : 0); }

int CPANELFileHeader::Open(const char* sizingPath, const char* name) {
  (void)sizingPath;  // the path is built from the owner's folders
  if (m_open) return 0;
  if (!name) name = GetName();
  if (!name || !m_owner) {
    m_failed = true;
    return 0;
  }
  bool recordIsManifest = false;
  const std::optional<std::string> path = m_owner->OutputPathOf(name, recordIsManifest);
  if (!path) {
    m_failed = true;
    return 0;
  }
  // While the package is written anew the file is held in memory only.
  if (!m_owner->IsHoldingFilesInMemory()) {
    m_file = std::fopen(path->c_str(), "w+b");
    if (!m_file) {
      m_failed = true;
      return 0;
    }
  }
  m_open = true;
  m_bytes.clear();
  m_at = 0;
  m_path = *path;
  m_owner->ForgetFileBytes(m_path);
  m_owner->NoteOutputFile(m_path);
  if (recordIsManifest) SetName("~.Manifest.dat");
  return 1;
}

DWORD CPANELFileHeader::FormatRecordHeader(BYTE* buffer) {
  const DWORD nameLength = m_name ? static_cast<DWORD>(m_name->size()) : 0;
  m_nameFieldLength = RoundUp4(nameLength);
  const DWORD headerLength = 28 + m_nameFieldLength;
  totalLength += headerLength;
  StoreULongBigEndian(buffer + 0, totalLength);
  StoreULongBigEndian(buffer + 4, timeStamp);
  StoreULongBigEndian(buffer + 8, m_crc);
  StoreUShortBigEndian(buffer + 12, kind);
  StoreUShortBigEndian(buffer + 14, subKind);
  StoreULongBigEndian(buffer + 16, payloadLength);
  const DWORD flags = (flag1 ? 0x80000000u : 0u) | (flag2 ? 0x40000000u : 0u) | (flag3 ? 0x20000000u : 0u);
  StoreULongBigEndian(buffer + 20, flags);
  StoreULongBigEndian(buffer + 24, m_nameFieldLength);
  std::memset(buffer + 28, 0, m_nameFieldLength + 1);
  if (nameLength) std::memcpy(buffer + 28, m_name->data(), nameLength);
  return headerLength;
}

DWORD CPANELFileHeader::WriteRecordHeader() {
  std::vector<BYTE> header(HeaderLength() + 1);
  const DWORD length = FormatRecordHeader(header.data());
  return Write(header.data(), length);
}

void CPANELFileHeader::Discard() {
  const bool onDisk = m_file || !m_owner || !m_owner->IsHeldInMemoryOnly(m_path);
  if (m_file) {
    std::fclose(m_file);
    m_file = nullptr;
  }
  m_open = false;
  if (!m_path.empty()) {
    if (onDisk) std::remove(m_path.c_str());
    if (m_owner) m_owner->ForgetFileBytes(m_path);
  }
}

void CPANELFileHeader::UpdateCrc(const BYTE* bytes, DWORD count) { m_crc = Crc32Update(m_crc, bytes, count); }

DWORD CPANELFileHeader::Write(const void* bytes, DWORD count) {
  if (!m_open) {
    m_failed = true;
    return 0;
  }
  const auto* b = static_cast<const BYTE*>(bytes);
  DWORD skip = 0;
  if (m_crcSkip > 0) {
    skip = count < static_cast<DWORD>(m_crcSkip) ? count : static_cast<DWORD>(m_crcSkip);
    m_crcSkip -= static_cast<int>(skip);
  }
  UpdateCrc(b + skip, count - skip);
  Put(b, count);
  return count;
}

void CPANELFileHeader::Put(const BYTE* bytes, std::size_t count) {
  if (m_at + count > m_bytes.size()) m_bytes.resize(m_at + count);
  if (count) std::memcpy(m_bytes.data() + m_at, bytes, count);
  m_at += count;
}

DWORD CPANELFileHeader::GetPosition() const { return m_open ? static_cast<DWORD>(m_at) : 0; }

void CPANELFileHeader::WriteLengthAtStart() {
  if (!m_open) return;
  BYTE length[4];
  StoreULongBigEndian(length, GetPosition());
  m_at = 0;
  Put(length, 4);
}

DWORD CPANELFileHeader::Close(int storeCrc) {
  const DWORD crc = ~m_crc;
  if (!m_open) return crc;
  m_open = false;
  if (storeCrc) {
    BYTE stored[4];
    StoreULongBigEndian(stored, crc);
    m_at = 8;
    Put(stored, 4);
  }
  // Creation, access and write times: the compile's time, whole seconds.
  const std::time_t t = qv::LocalSystemTimeToTime(fileTime);
  if (!m_file) {
    // Held in memory: the package takes the bytes, or they are written
    // out with this time when it does not.
    if (!m_failed && m_owner) m_owner->KeepFileBytes(m_path, std::move(m_bytes), false, t);
    m_bytes = {};
    return crc;
  }
  if (!m_bytes.empty() && std::fwrite(m_bytes.data(), 1, m_bytes.size(), m_file) != m_bytes.size()) m_failed = true;
  if (std::fflush(m_file) != 0) m_failed = true;
  if (std::fclose(m_file) != 0) m_failed = true;
  m_file = nullptr;
  if (t != static_cast<std::time_t>(-1) && !m_path.empty()) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = t;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, m_path.c_str(), times, 0);
  }
  if (!m_failed && m_owner && !m_path.empty()) m_owner->KeepFileBytes(m_path, std::move(m_bytes));
  m_bytes = {};
  return crc;
}
