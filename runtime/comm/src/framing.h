// The receiving path of the library's connections, inline where a frame
// is read: the framing of received bytes (CTcpSocketExtended), and the
// decoding of a data frame's block (CXPacket) with the plain digital and
// analog blocks, nearly all that comes, read at once.
#pragma once

#include <cstring>

#include "qvcore/byteorder.h"
#include "qvui/clock.h"
#include "velkorcomm/commsocket.h"
#include "velkorcomm/protocol.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/wire.h"
#include "velkorcomm/xpacket.h"

template <class OnFrame>
void CTcpSocketExtended::FrameReceived(int count, OnFrame onFrame) {
  FrameReceived(
      count, onFrame, [](FramePlace&) __attribute__((always_inline)) { return StretchEnd::kNone; });
}

template <class OnFrame, class OnStretch>
void CTcpSocketExtended::FrameReceived(int count, OnFrame onFrame, OnStretch onStretch) {
  if (count <= 0 || !m_pRecvBuf) return;
  if (m_bDiscardingReceive) {
    m_iRecvSize = 0;
    return;
  }
  // The bytes held before these are the start of a frame: too old, they are
  // no frame's start any more.
  if (m_iRecvSize > 0 && PartialFrameTooOld()) return OnRcvPacketBad();
  if (m_iRecvSize == 0) m_dwPartialSince = qvui::GetTickCount();
  int total = m_iRecvSize + count;
  if (total < 3) {
    m_iRecvSize = total;
    return;
  }
  const int max = m_iMaxMsgSize;
  if (total > max) return OnRcvPacketBad();
  char* const buffer = m_pRecvBuf.get();
  char* cursor = buffer;
  // A packet must fit into the buffer whole (3 + L bytes), else it could
  // never be completed and the connection would stall.
  int length = qv::LoadBE16(cursor + 1);
  if (length == 0 || length + 3 > max) return OnRcvPacketBad();
  int packets = 0;
  const unsigned generation = m_uiBadPackets.load();
  const SOCKET handle = GetSocket();
  CSocketList::FrameRun run(m_pSocketList);
  // What a bad packet reports runs with the who-fired mark down.
  const auto bad = [&] {
    run.ClearMark();
    OnRcvPacketBad();
  };
  while (length <= total - 3) {
    if (packets * 5 > max) return bad();
    FramePlace place{cursor, total, length, packets};
    const StretchEnd stretch = onStretch(place);
    if (stretch != StretchEnd::kNone) {
      cursor = place.cursor;
      total = place.total;
      length = place.length;
      packets = place.packets;
      if (stretch == StretchEnd::kMore) continue;
      if (stretch == StretchEnd::kEnd) break;
      if (stretch == StretchEnd::kBad) return bad();
      if (GetSocket() != handle) m_iRecvSize = 0;
      return;
    }
    char* p = cursor;
    if (static_cast<unsigned char>(*p) != velkorcomm::protocol::kDataFrame) run.ClearMark();
    ++m_iInReceive;
    int handled = 0;
    try {
      handled = onFrame(p);
    } catch (...) {
      --m_iInReceive;  // else the connection would never read again
      throw;
    }
    --m_iInReceive;
    // The connection may have been closed and opened again by the packet;
    // then the bytes here belong to the old connection.
    if (GetSocket() != handle || m_uiBadPackets.load() != generation) {
      if (GetSocket() != handle) m_iRecvSize = 0;
      return;
    }
    if (!handled) return bad();
    cursor += 3 + length;
    total -= 3 + length;
    if (total < 3) break;
    length = qv::LoadBE16(cursor + 1);
    if (length == 0 || length + 3 > max) return bad();
    ++packets;
  }
  if (total > 0 && cursor != buffer) {
    std::memmove(buffer, cursor, static_cast<size_t>(total));
    m_dwPartialSince = qvui::GetTickCount();  // a new frame begins here
  }
  m_iRecvSize = total;
}

template <class Decode>
inline int CXPacket::UnderFiredMark(Decode decode) {
  CSocketList* const list = m_pPacketList;
  list->SetConnectionWhoFiredEvent(m_pSocket, m_iUpdateId);
  int result = 0;
  bool keep = false;
  try {
    result = decode(keep);
  } catch (...) {
    list->SetRunHoldsMark(false);
    list->SetConnectionWhoFiredEvent(m_pSocket, 0);
    throw;
  }
  list->SetRunHoldsMark(keep);
  if (!keep) list->SetConnectionWhoFiredEvent(m_pSocket, 0);
  return result;
}

inline int CXPacket::DecodeData(char*& p, const char* end) {
  using velkorcomm::wire::Has;
  namespace protocol = velkorcomm::protocol;
  if (m_pPacketList == nullptr) return 0;
  CSocketList* const list = m_pPacketList;
  // The mark comes down when the block is done, also when an exception
  // passes. Within a read's run of frames (CSocketList::FrameRun) the join
  // blocks leave it up for the next frame, the run takes it down; a block
  // with any other result takes it down at once, as its caller may act on
  // the result (an update request, say) before the next frame.
  return UnderFiredMark([&](bool& keep) __attribute__((always_inline)) {
    // A plain digital or analog block is read here at once, as
    // ParseDigitalData and ParseAnalogData read it.
    const char* const at = p;
    const auto L = Has(at, end, 2) ? static_cast<unsigned char>(at[0]) : 0;
    const auto T = static_cast<unsigned char>(L != 0 ? at[1] : 0xFF);
    const bool digital = T == protocol::kDigitalBlock || T == protocol::kRepeatingDigitalBlock;
    if (L != 0 && Has(at + 1, end, L) && (digital || T == protocol::kAnalogBlock)) {
      const char* const blockEnd = at + 1 + L;
      if (digital) {
        const char* w = at + 2;
        if ((blockEnd - w) % 2 != 0) ++m_uiMalformed;  // a stray last byte is left unread
        for (; Has(w, blockEnd, 2); w += 2) DeliverDigital(w);
      } else {
        const char* e = at + 2;
        if ((blockEnd - e) % 4 != 0) ++m_uiMalformed;
        for (; Has(e, blockEnd, 4); e += 4) DeliverAnalog(e);
      }
      p = const_cast<char*>(blockEnd);
      keep = list->InFrameRun();
      return 0;
    }
    const int result = ParseBlock(p, end);
    keep = result == 0 && list->InFrameRun();
    return result;
  });
}

inline void CXPacket::DeliverDigital(const char* w) {
  const unsigned word = qv::LoadLE16(w);
  const int join = static_cast<int>(word & 0x7FFF) + 1;
  const int bit = static_cast<int>(word >> 15);
  if (m_iUpdateMode)
    m_pPacketList->OnXDigitalUpdate(m_pSocket, join, bit, m_iTag, m_iUpdateId, -1, -1);
  else
    m_pPacketList->OnXDigital(m_pSocket, join, bit, m_iTag, -1, -1);
}

inline void CXPacket::DeliverAnalog(const char* w) {
  const int join = qv::LoadBE16(w) + 1;
  const unsigned short value = qv::LoadBE16(w + 2);
  if (m_iUpdateMode)
    m_pPacketList->OnXAnalogUpdate(m_pSocket, join, value, m_iTag, m_iUpdateId, -1, -1);
  else
    m_pPacketList->OnXAnalog(m_pSocket, join, value, m_iTag, -1, -1);
}
