// Numbers and texts on the wire of the control-system protocol, and the
// frame envelope around them.
//
// Numbers go most significant byte first, except the digital join words,
// which go least significant byte first; the byte order itself is that of
// qvcore/byteorder.h. The cursor steps below move over bytes whose room the
// caller has checked (Has) or sized (a packet being built): they check no
// bound themselves. Reads of a whole record whose fields are checked one by
// one use qv::ByteReader instead.
#pragma once

#include <cstddef>
#include <cstring>

#include "qvcore/byteorder.h"
#include "qvcore/types.h"

namespace velkorcomm::wire {

// A frame: its type byte, the 16-bit length of what follows, the payload.
inline constexpr std::size_t kFrameHead = 3;
// The length of the whole frame that starts at frame (kFrameHead bytes of it
// must be there).
inline std::size_t FrameLength(const void* frame) {
  return kFrameHead + qv::LoadBE16(static_cast<const BYTE*>(frame) + 1);
}

// True when n bytes lie between p and end.
inline bool Has(const char* p, const char* end, long n) { return end - p >= n; }

inline unsigned char Byte(char*& p) { return qv::TakeBE<unsigned char>(p); }
inline unsigned short Short(char*& p) { return qv::TakeBE<unsigned short>(p); }
inline DWORD Long(char*& p) { return qv::TakeBE<DWORD>(p); }
inline ULONGLONG LongLong(char*& p) { return qv::TakeBE<ULONGLONG>(p); }
inline unsigned short ShortLE(char*& p) { return qv::TakeLE<unsigned short>(p); }

inline void PutByte(char*& p, unsigned char v) { qv::PutBE(p, v); }
inline void PutShort(char*& p, unsigned short v) { qv::PutBE(p, v); }
inline void PutLong(char*& p, DWORD v) { qv::PutBE(p, v); }
inline void PutLongLong(char*& p, ULONGLONG v) { qv::PutBE(p, v); }
inline void PutShortLE(char*& p, unsigned short v) { qv::PutLE(p, v); }
// A text: its 16-bit length (the bytes before its first zero byte, at most
// 0xFFFF; 0 for none) and those bytes.
inline void PutText(char*& p, const char* text) {
  const std::size_t length = text ? std::strlen(text) : 0;
  const auto n = static_cast<unsigned short>(length > 0xFFFF ? 0xFFFF : length);
  PutShort(p, n);
  if (n) std::memcpy(p, text, n);
  p += n;
}

}  // namespace velkorcomm::wire
