// Byte order: the one place where numbers meet the bytes of a file, a
// packet or a buffer.
//
// Rules
// - LE: least significant byte first; BE: most significant byte first.
//   Widths 8, 16, 32 and 64 bits; a signed value is stored as the unsigned
//   value of the same bits (two's complement) and read back the same way.
// - Loads and stores take any address, any alignment, whatever the byte
//   order of the machine.
// - ByteReader and ByteWriter are cursors over a span of bytes that check
//   every step against its end. A read or write that would pass the end
//   fails cleanly: it moves nothing, reads as 0 (writes nothing), and marks
//   the cursor failed. A failed cursor stays failed: every later step fails
//   too, so a reader can take a whole record and check Ok() once.
// - A reader or writer has a default order (big-endian unless given) for
//   U16/U32/U64; LE16/BE16 and their kin name the order themselves.
// - ByteBuilder is the writer for bytes whose size is known only once they
//   are written: it appends to bytes of its own, so it has no end to pass,
//   and a value written earlier (a length) can be put in place later.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {

enum class ByteOrder { LittleEndian, BigEndian };

namespace byteorder_detail {
inline const std::uint8_t* Bytes(const void* p) { return static_cast<const std::uint8_t*>(p); }
inline std::uint8_t* Bytes(void* p) { return static_cast<std::uint8_t*>(p); }
}  // namespace byteorder_detail

// ---- loads and stores of any unsigned width, for code generic over it -------
// Widths of 2, 4 and 8 bytes are moved whole and their bytes turned where
// the machine's order differs; the result is the same as byte by byte.

namespace byteorder_detail {
template <class T>
inline constexpr bool kWhole = !std::is_same_v<T, bool> && (sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8) &&
                               (std::endian::native == std::endian::little || std::endian::native == std::endian::big);
template <class T>
T Turned(T v) {
  if constexpr (sizeof(T) == 2)
    return static_cast<T>(__builtin_bswap16(static_cast<std::uint16_t>(v)));
  else if constexpr (sizeof(T) == 4)
    return static_cast<T>(__builtin_bswap32(static_cast<std::uint32_t>(v)));
  else
    return static_cast<T>(__builtin_bswap64(static_cast<std::uint64_t>(v)));
}
template <class T>
T InOrder(T v, std::endian order) {
  return std::endian::native == order ? v : Turned(v);
}
}  // namespace byteorder_detail

template <class T>
requires std::is_unsigned_v<T> T LoadLE(const void* at) {
  if constexpr (byteorder_detail::kWhole<T>) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return byteorder_detail::InOrder(v, std::endian::little);
  } else {
    const std::uint8_t* b = byteorder_detail::Bytes(at);
    T v = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) v = static_cast<T>((v << 8) | b[i]);
    return v;
  }
}
template <class T>
requires std::is_unsigned_v<T> T LoadBE(const void* at) {
  if constexpr (byteorder_detail::kWhole<T>) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return byteorder_detail::InOrder(v, std::endian::big);
  } else {
    const std::uint8_t* b = byteorder_detail::Bytes(at);
    T v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>((v << 8) | b[i]);
    return v;
  }
}
template <class T>
requires std::is_unsigned_v<T>
void StoreLE(void* at, T v) {
  if constexpr (byteorder_detail::kWhole<T>) {
    const T w = byteorder_detail::InOrder(v, std::endian::little);
    std::memcpy(at, &w, sizeof w);
  } else {
    std::uint8_t* b = byteorder_detail::Bytes(at);
    for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
}
template <class T>
requires std::is_unsigned_v<T>
void StoreBE(void* at, T v) {
  if constexpr (byteorder_detail::kWhole<T>) {
    const T w = byteorder_detail::InOrder(v, std::endian::big);
    std::memcpy(at, &w, sizeof w);
  } else {
    std::uint8_t* b = byteorder_detail::Bytes(at);
    for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * (sizeof(T) - 1 - i)));
  }
}

// ---- loads and stores at a fixed order --------------------------------------

inline std::uint8_t Load8(const void* at) { return *byteorder_detail::Bytes(at); }
inline std::uint16_t LoadLE16(const void* at) { return LoadLE<std::uint16_t>(at); }
inline std::uint32_t LoadLE32(const void* at) { return LoadLE<std::uint32_t>(at); }
inline std::uint64_t LoadLE64(const void* at) { return LoadLE<std::uint64_t>(at); }
inline std::uint16_t LoadBE16(const void* at) { return LoadBE<std::uint16_t>(at); }
inline std::uint32_t LoadBE32(const void* at) { return LoadBE<std::uint32_t>(at); }
inline std::uint64_t LoadBE64(const void* at) { return LoadBE<std::uint64_t>(at); }

inline void Store8(void* at, std::uint8_t v) { *byteorder_detail::Bytes(at) = v; }
inline void StoreLE16(void* at, std::uint16_t v) { StoreLE(at, v); }
inline void StoreLE32(void* at, std::uint32_t v) { StoreLE(at, v); }
inline void StoreLE64(void* at, std::uint64_t v) { StoreLE(at, v); }
inline void StoreBE16(void* at, std::uint16_t v) { StoreBE(at, v); }
inline void StoreBE32(void* at, std::uint32_t v) { StoreBE(at, v); }
inline void StoreBE64(void* at, std::uint64_t v) { StoreBE(at, v); }

// ---- loads and stores at an order chosen at run time -----------------------

inline std::uint16_t Load16(const void* at, ByteOrder o) {
  return o == ByteOrder::BigEndian ? LoadBE16(at) : LoadLE16(at);
}
inline std::uint32_t Load32(const void* at, ByteOrder o) {
  return o == ByteOrder::BigEndian ? LoadBE32(at) : LoadLE32(at);
}
inline std::uint64_t Load64(const void* at, ByteOrder o) {
  return o == ByteOrder::BigEndian ? LoadBE64(at) : LoadLE64(at);
}
inline void Store16(void* at, std::uint16_t v, ByteOrder o) {
  o == ByteOrder::BigEndian ? StoreBE16(at, v) : StoreLE16(at, v);
}
inline void Store32(void* at, std::uint32_t v, ByteOrder o) {
  o == ByteOrder::BigEndian ? StoreBE32(at, v) : StoreLE32(at, v);
}
inline void Store64(void* at, std::uint64_t v, ByteOrder o) {
  o == ByteOrder::BigEndian ? StoreBE64(at, v) : StoreLE64(at, v);
}

// ---- steps of an unchecked cursor -------------------------------------------
// For buffers whose room the caller has checked or sized itself (a packet
// being built, a record already bounded): the value at the cursor, which
// then moves past it. Out of such buffers use ByteReader and ByteWriter.

template <class T, class Byte>
requires(std::is_unsigned_v<T> && sizeof(Byte) == 1) T TakeBE(Byte*& p) {
  const T v = LoadBE<T>(p);
  p += sizeof(T);
  return v;
}
template <class T, class Byte>
requires(std::is_unsigned_v<T> && sizeof(Byte) == 1) T TakeLE(Byte*& p) {
  const T v = LoadLE<T>(p);
  p += sizeof(T);
  return v;
}
template <class T, class Byte>
requires(std::is_unsigned_v<T> && sizeof(Byte) == 1 && !std::is_const_v<Byte>) void PutBE(Byte*& p, T v) {
  StoreBE<T>(p, v);
  p += sizeof(T);
}
template <class T, class Byte>
requires(std::is_unsigned_v<T> && sizeof(Byte) == 1 && !std::is_const_v<Byte>) void PutLE(Byte*& p, T v) {
  StoreLE<T>(p, v);
  p += sizeof(T);
}

// ---- appending to a growing container of bytes ------------------------------
// (std::vector<std::uint8_t>, std::vector<char>, std::string, ...)

template <class Bytes>
void Append8(Bytes& out, std::uint8_t v) {
  out.push_back(static_cast<typename Bytes::value_type>(v));
}
// The wider values go in byte by byte (record writers append millions of
// them): each append stays inline while the container has room, where a
// resize first zeroes the bytes it adds, out of line, and an insert of the
// range is out of line too.
template <class Bytes, std::size_t N>
void AppendBytes(Bytes& out, const std::uint8_t (&bytes)[N]) {
  static_assert(sizeof(typename Bytes::value_type) == 1);
  for (std::size_t i = 0; i < N; ++i) out.push_back(static_cast<typename Bytes::value_type>(bytes[i]));
}
template <class Bytes>
void AppendLE16(Bytes& out, std::uint16_t v) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  AppendBytes(out, b);
}
template <class Bytes>
void AppendLE32(Bytes& out, std::uint32_t v) {
  std::uint8_t b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
  AppendBytes(out, b);
}
template <class Bytes>
void AppendLE64(Bytes& out, std::uint64_t v) {
  std::uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
  AppendBytes(out, b);
}
template <class Bytes>
void AppendBE16(Bytes& out, std::uint16_t v) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  AppendBytes(out, b);
}
template <class Bytes>
void AppendBE32(Bytes& out, std::uint32_t v) {
  std::uint8_t b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * (3 - i)));
  AppendBytes(out, b);
}
template <class Bytes>
void AppendBE64(Bytes& out, std::uint64_t v) {
  std::uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * (7 - i)));
  AppendBytes(out, b);
}

// ---- bounded reader and writer ----------------------------------------------

namespace byteorder_detail {
// What a reader and a writer share: the span, the position, the order and
// whether a step has failed.
template <class Byte>
class Cursor {
 public:
  bool Ok() const { return m_ok; }
  // Marks the cursor failed (a caller's own check of what it read or wrote).
  void Fail() { m_ok = false; }
  std::size_t Offset() const { return m_pos; }
  std::size_t Size() const { return m_size; }
  std::size_t Remaining() const { return m_size - m_pos; }
  // True when the cursor has not failed and n more bytes are there.
  bool Has(std::size_t n) const { return m_ok && n <= Remaining(); }
  bool AtEnd() const { return m_pos == m_size; }
  Byte* Here() const { return m_data + m_pos; }
  ByteOrder Order() const { return m_order; }

 protected:
  Cursor(Byte* data, std::size_t size, ByteOrder order) : m_data(data), m_size(size), m_order(order) {}
  // The next n bytes, the cursor moved past them; null (and failed) when
  // they are not there.
  Byte* Step(std::size_t n) {
    if (!Has(n)) {
      m_ok = false;
      return nullptr;
    }
    Byte* p = m_data + m_pos;
    m_pos += n;
    return p;
  }
  bool MoveTo(std::size_t offset) {
    if (!m_ok || offset > m_size) {
      m_ok = false;
      return false;
    }
    m_pos = offset;
    return true;
  }
  bool Big() const { return m_order == ByteOrder::BigEndian; }

 private:
  Byte* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  ByteOrder m_order;
  bool m_ok = true;
};
}  // namespace byteorder_detail

class ByteReader : public byteorder_detail::Cursor<const std::uint8_t> {
 public:
  ByteReader(const void* data, std::size_t size, ByteOrder order = ByteOrder::BigEndian)
      : Cursor(byteorder_detail::Bytes(data ? data : static_cast<const void*>("")), data ? size : 0, order) {}
  explicit ByteReader(std::span<const std::uint8_t> bytes, ByteOrder order = ByteOrder::BigEndian)
      : ByteReader(bytes.data(), bytes.size(), order) {}
  explicit ByteReader(std::string_view bytes, ByteOrder order = ByteOrder::BigEndian)
      : ByteReader(bytes.data(), bytes.size(), order) {}

  std::uint8_t U8() {
    const std::uint8_t* p = Take(1);
    return p ? *p : 0;
  }
  std::uint16_t U16() { return Big() ? BE16() : LE16(); }
  std::uint32_t U32() { return Big() ? BE32() : LE32(); }
  std::uint64_t U64() { return Big() ? BE64() : LE64(); }
  std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
  std::uint16_t LE16() { return Load<std::uint16_t>(&LoadLE<std::uint16_t>); }
  std::uint32_t LE32() { return Load<std::uint32_t>(&LoadLE<std::uint32_t>); }
  std::uint64_t LE64() { return Load<std::uint64_t>(&LoadLE<std::uint64_t>); }
  std::uint16_t BE16() { return Load<std::uint16_t>(&LoadBE<std::uint16_t>); }
  std::uint32_t BE32() { return Load<std::uint32_t>(&LoadBE<std::uint32_t>); }
  std::uint64_t BE64() { return Load<std::uint64_t>(&LoadBE<std::uint64_t>); }

  // The next n bytes, the cursor moved past them; null on overrun.
  const std::uint8_t* Take(std::size_t n) { return Step(n); }
  // The next n bytes as characters; empty on overrun.
  std::string_view Chars(std::size_t n) {
    const std::uint8_t* p = Take(n);
    return p ? std::string_view(reinterpret_cast<const char*>(p), n) : std::string_view();
  }
  // Copies the next n bytes; on overrun out is left alone.
  bool Read(void* out, std::size_t n) {
    const std::uint8_t* p = Take(n);
    if (p && n) std::memcpy(out, p, n);
    return p != nullptr;
  }
  bool Skip(std::size_t n) { return Take(n) != nullptr; }
  // Moves to an offset from the start; past the end fails.
  bool Seek(std::size_t offset) { return MoveTo(offset); }

 private:
  template <class T>
  T Load(T (*load)(const void*)) {
    const std::uint8_t* p = Take(sizeof(T));
    return p ? load(p) : 0;
  }
};

class ByteWriter : public byteorder_detail::Cursor<std::uint8_t> {
 public:
  ByteWriter(void* data, std::size_t size, ByteOrder order = ByteOrder::BigEndian)
      : Cursor(byteorder_detail::Bytes(data), data ? size : 0, order) {}
  explicit ByteWriter(std::span<std::uint8_t> bytes, ByteOrder order = ByteOrder::BigEndian)
      : ByteWriter(bytes.data(), bytes.size(), order) {}

  bool U8(std::uint8_t v) { return Store(v, &StoreLE<std::uint8_t>); }
  bool U16(std::uint16_t v) { return Big() ? BE16(v) : LE16(v); }
  bool U32(std::uint32_t v) { return Big() ? BE32(v) : LE32(v); }
  bool U64(std::uint64_t v) { return Big() ? BE64(v) : LE64(v); }
  bool I8(std::int8_t v) { return U8(static_cast<std::uint8_t>(v)); }
  bool I16(std::int16_t v) { return U16(static_cast<std::uint16_t>(v)); }
  bool I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  bool I64(std::int64_t v) { return U64(static_cast<std::uint64_t>(v)); }
  bool LE16(std::uint16_t v) { return Store(v, &StoreLE<std::uint16_t>); }
  bool LE32(std::uint32_t v) { return Store(v, &StoreLE<std::uint32_t>); }
  bool LE64(std::uint64_t v) { return Store(v, &StoreLE<std::uint64_t>); }
  bool BE16(std::uint16_t v) { return Store(v, &StoreBE<std::uint16_t>); }
  bool BE32(std::uint32_t v) { return Store(v, &StoreBE<std::uint32_t>); }
  bool BE64(std::uint64_t v) { return Store(v, &StoreBE<std::uint64_t>); }
  bool Bytes(const void* data, std::size_t n) {
    std::uint8_t* p = Room(n);
    if (p && n) std::memcpy(p, data, n);
    return p != nullptr;
  }
  bool Zeros(std::size_t n) {
    std::uint8_t* p = Room(n);
    if (p && n) std::memset(p, 0, n);
    return p != nullptr;
  }
  // Room for n bytes that the caller fills, the cursor moved past them;
  // null when they do not fit.
  std::uint8_t* Room(std::size_t n) { return Step(n); }

 private:
  template <class T>
  bool Store(T v, void (*store)(void*, T)) {
    std::uint8_t* p = Room(sizeof(T));
    if (p) store(p, v);
    return p != nullptr;
  }
};

// ---- growing writer ---------------------------------------------------------

class ByteBuilder {
 public:
  explicit ByteBuilder(ByteOrder order = ByteOrder::BigEndian) : m_order(order) {}

  void U8(std::uint8_t v) { m_bytes.push_back(v); }
  void U16(std::uint16_t v) { Big() ? AppendBE16(m_bytes, v) : AppendLE16(m_bytes, v); }
  void U32(std::uint32_t v) { Big() ? AppendBE32(m_bytes, v) : AppendLE32(m_bytes, v); }
  void U64(std::uint64_t v) { Big() ? AppendBE64(m_bytes, v) : AppendLE64(m_bytes, v); }
  void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
  void Bytes(const void* data, std::size_t n) {
    if (!n) return;
    const std::uint8_t* b = byteorder_detail::Bytes(data);
    m_bytes.insert(m_bytes.end(), b, b + n);
  }
  void Zeros(std::size_t n) { m_bytes.resize(m_bytes.size() + n, 0); }
  // Puts a value in place of the bytes written at the offset; false (and
  // nothing changed) when they have not been written.
  bool Put16(std::size_t at, std::uint16_t v) { return Put(at, 2) && (Store16(&m_bytes[at], v, m_order), true); }
  bool Put32(std::size_t at, std::uint32_t v) { return Put(at, 4) && (Store32(&m_bytes[at], v, m_order), true); }

  std::size_t Size() const { return m_bytes.size(); }
  ByteOrder Order() const { return m_order; }
  std::vector<std::uint8_t>& Data() { return m_bytes; }
  const std::vector<std::uint8_t>& Data() const { return m_bytes; }
  // The bytes written; the builder is empty afterwards.
  std::vector<std::uint8_t> Take() {
    std::vector<std::uint8_t> out = std::move(m_bytes);
    m_bytes.clear();
    return out;
  }

 private:
  bool Big() const { return m_order == ByteOrder::BigEndian; }
  bool Put(std::size_t at, std::size_t n) const { return at <= m_bytes.size() && n <= m_bytes.size() - at; }

  ByteOrder m_order;
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace qv
