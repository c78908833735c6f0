// The byte writer of the runtime family's records: integers most
// significant byte first, texts as a 16-bit byte count and the bytes, and
// length fields patched once a record is complete. The buffer grows as it
// is written, so no estimate can cut a record; a text or count that does not
// fit its 16-bit field is refused with RecordLimitError.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "qvcore/byteorder.h"
#include "qvconvert/velkorcontrols.h"

namespace qv::velkor {

class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(std::size_t reserve) { m_bytes.reserve(reserve); }

  void U8(unsigned v) { m_bytes.push_back(static_cast<std::uint8_t>(v)); }
  // The low 16 bits of the value.
  void U16(unsigned v) { qv::AppendBE16(m_bytes, static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v) { qv::AppendBE32(m_bytes, v); }
  void S32(long v) { U32(static_cast<std::uint32_t>(v)); }
  void Raw(const void* p, std::size_t n) {
    if (!n) return;
    const auto* b = static_cast<const std::uint8_t*>(p);
    m_bytes.insert(m_bytes.end(), b, b + n);
  }
  // A text: its byte count and bytes; null or empty is the count 0.
  void Text(const char* s, const char* what) { Text(s, s ? std::strlen(s) : 0, what); }
  void Text(const char* s, std::size_t n, const char* what) {
    if (n > 0xFFFF) throw RecordLimitError(std::string(what) + " is " + std::to_string(n) +
                                           " bytes long; a record holds at most 65535");
    U16(static_cast<unsigned>(n));
    Raw(s, n);
  }
  // A count of records that a 16-bit field carries.
  void Count(long n, const char* what) {
    if (n < 0 || n > 0xFFFF)
      throw RecordLimitError(std::string("more ") + what + " (" + std::to_string(n) + ") than a record holds (65535)");
    U16(static_cast<unsigned>(n));
  }
  // A 32-bit length field to patch later; its position.
  std::size_t Reserve32() {
    const std::size_t at = m_bytes.size();
    U32(0);
    return at;
  }
  // Patches the length of the record that starts at the position: the
  // bytes from there to the end.
  void CloseLength(std::size_t at) { Put32(at, static_cast<std::uint32_t>(m_bytes.size() - at)); }
  void Put32(std::size_t at, std::uint32_t v) { qv::StoreBE32(&m_bytes[at], v); }
  // The same for a 16-bit length field (its low 16 bits).
  void CloseLength16(std::size_t at) { Put16(at, static_cast<std::uint16_t>(m_bytes.size() - at)); }
  void Put16(std::size_t at, std::uint16_t v) { qv::StoreBE16(&m_bytes[at], v); }
  std::size_t Size() const { return m_bytes.size(); }
  std::vector<std::uint8_t>& Bytes() { return m_bytes; }
  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
  // A block holding the bytes written.
  CDataBlock* TakeBlock() {
    CDataBlock* block = CDataBlock::CopyOf(m_bytes.data(), m_bytes.size());
    m_bytes.clear();
    return block;
  }

 private:
  std::vector<std::uint8_t> m_bytes;
};

// Case-blind compare of the first four characters after the last dot with
// an extension such as ".png".
bool HasExtension4(const char* name, const char* extension);

// The target is a reduced model (the device database's "reducedmodel"): no
// sound page, the reduced settings file, low-colour images.
bool IsReducedModelTarget(const char* target);
// The target writes every colour byte odd (the device database's "oddcolours").
bool HasOddColoursTarget(const char* target);
// Texts in other languages need a newer firmware on the target, which the
// compile warns about ("intltextwarning").
bool WarnsOfIntlTextFirmwareTarget(const char* target);
// The target is the PC runtime itself ("pcruntime").
bool IsPcRuntimeTarget(const char* target);

}  // namespace qv::velkor
