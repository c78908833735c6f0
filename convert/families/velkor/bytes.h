// The byte writer of the runtime family's records: the growing
// qv::ByteBuilder, most significant byte first, with the family's rules on
// top: texts as a 16-bit byte count and the bytes, and length fields patched
// once a record is complete. The buffer grows as it is written, so no
// estimate can cut a record; a text or count that does not fit its 16-bit
// field is refused with RecordLimitError.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qvcore/byteorder.h"
#include "qvconvert/velkorcontrols.h"

namespace qv::velkor {

class ByteWriter : public qv::ByteBuilder {
 public:
  ByteWriter() = default;
  explicit ByteWriter(std::size_t reserve) { Data().reserve(reserve); }

  // The fixed-size fields, most significant byte first: the buffer grows
  // by the field in one step and the bytes are stored in place (a record
  // is thousands of them; a byte at a time checks the room for each).
  void U16(std::uint16_t v) {
    std::uint8_t* at = Grow(2);
    at[0] = static_cast<std::uint8_t>(v >> 8);
    at[1] = static_cast<std::uint8_t>(v);
  }
  void U32(std::uint32_t v) {
    std::uint8_t* at = Grow(4);
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
  }
  void S32(long v) { U32(static_cast<std::uint32_t>(v)); }
  void Raw(const void* p, std::size_t n) { ByteBuilder::Bytes(p, n); }
  // A text: its byte count and bytes; null or empty is the count 0.
  void Text(const char* s, const char* what) { Text(s, s ? std::strlen(s) : 0, what); }
  void Text(const char* s, std::size_t n, const char* what) {
    if (n > 0xFFFF)
      throw RecordLimitError(std::string(what) + " is " + std::to_string(n) +
                             " bytes long; a record holds at most 65535");
    U16(static_cast<std::uint16_t>(n));
    Raw(s, n);
  }
  // A count of records that a 16-bit field carries.
  void Count(long n, const char* what) {
    if (n < 0 || n > 0xFFFF)
      throw RecordLimitError(std::string("more ") + what + " (" + std::to_string(n) + ") than a record holds (65535)");
    U16(static_cast<std::uint16_t>(n));
  }
  // A 32-bit length field to patch later; its position.
  std::size_t Reserve32() {
    const std::size_t at = Size();
    U32(0);
    return at;
  }
  // Patches the length of the record that starts at the position: the
  // bytes from there to the end.
  void CloseLength(std::size_t at) { Put32(at, static_cast<std::uint32_t>(Size() - at)); }
  // The same for a 16-bit length field (its low 16 bits).
  void CloseLength16(std::size_t at) { Put16(at, static_cast<std::uint16_t>(Size() - at)); }
  std::vector<std::uint8_t>& Bytes() { return Data(); }
  const std::vector<std::uint8_t>& Bytes() const { return Data(); }
  // A block holding the bytes written; the writer starts empty again.
  CDataBlock* TakeBlock() {
    CDataBlock* block = CDataBlock::Adopt(std::move(Data()));
    Data().clear();
    return block;
  }

 private:
  // The buffer longer by `n` bytes: where they go.
  std::uint8_t* Grow(std::size_t n) {
    std::vector<std::uint8_t>& bytes = Data();
    const std::size_t at = bytes.size();
    bytes.resize(at + n);
    return bytes.data() + at;
  }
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
