#include "velkorcomm/xpacket.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qvui/msgloop.h"
#include "qvui/timers.h"
#include "velkorcomm/runtimeclock.h"
#include "velkorcomm/protocol.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/wire.h"
#include "framing.h"

using namespace velkorcomm;
using namespace velkorcomm::protocol;

namespace {

// Bits of the query flags: a query of that kind is being answered; the end
// of query arrived meanwhile and waits for the answers.
constexpr int kAnsweringAnalog = 0x01;
constexpr int kAnsweringDigital = 0x02;
constexpr int kAnsweringSerial = 0x04;
constexpr int kAnsweringAny = kAnsweringAnalog | kAnsweringDigital | kAnsweringSerial;
constexpr int kEndOfQueryWaiting = 0x08;

using wire::Byte;
using wire::Has;
using wire::Short;

// A zero-terminated copy of received text, for handlers that read it as a
// C string; the length handed on stays the received one.
const char* Terminated(std::string& holder, const char* text, int length) {
  holder.assign(text, static_cast<size_t>(length));
  return holder.c_str();
}

constexpr int kSerialChunk = 239;
constexpr int kDigitalChunk = 95;
constexpr int kAnalogChunk = 45;
// Room for the envelope (5), one block (at most 2 + 255) and two more bytes.
constexpr int kFrameBuffer = 5 + 260 + 8;

}  // namespace

CXPacket::CXPacket(CSocketList* list, INT64 id) : m_pPacketList(list), m_iUpdateId(id) {}

CXPacket::~CXPacket() { KillUpdateRequestTimer(); }

void CXPacket::SetSocketId(INT64 id) {
  m_pSocket = reinterpret_cast<CSocket*>(static_cast<std::intptr_t>(id));
  m_iUpdateId = id;
}

int CXPacket::Malformed() {
  ++m_uiMalformed;
  return 0;
}

int CXPacket::ConvertHexToDecimal(unsigned char b) { return (b >> 4) * 10 + (b & 0x0F); }

// ======================= receiving =======================

int CXPacket::ParseData(char*& p, const char* end) { return DecodeData(p, end); }

int CXPacket::ParseBlock(char*& p, const char* end) {
  if (!Has(p, end, 1)) return Malformed();
  const unsigned char L = Byte(p);
  if (L == 0) return Malformed();
  if (!Has(p, end, L)) return Malformed();  // the block must lie inside the frame
  const char* blockEnd = p + L;
  const unsigned char T = Byte(p);
  // Join blocks, nearly all that comes, go to their parser at once.
  switch (T) {
    case kDigitalBlock:
    case kRepeatingDigitalBlock: return ParseDigitalData(p, blockEnd, L, -1, -1);
    case kAnalogBlock: return ParseAnalogData(p, blockEnd, L, -1, -1);
    case kSlotWrapper: return ParseWrappedData(p, blockEnd, L);
    default: return ParseUnwrappedData(p, blockEnd, T, L);
  }
}

int CXPacket::ParseWrappedData(char*& p, const char* end, unsigned char L) {
  if (!Has(p, end, 3)) return Malformed();
  const unsigned char slot = Byte(p);
  const unsigned char N = Byte(p);
  if (N != L - 3) return Malformed();
  unsigned char T = Byte(p);
  int length = N;
  int subSlot = 0xFF;
  if (T == kSlotWrapper) {
    if (!Has(p, end, 3)) return Malformed();
    subSlot = Byte(p);
    const unsigned char N2 = Byte(p);
    if (N2 != L - 6) return Malformed();
    length = N2;
    T = Byte(p);
  }
  switch (T) {
    case kDigitalBlock: return ParseDigitalData(p, end, length, slot, subSlot);
    case kAnalogShortBlock: return ParseAnalogData01H(p, end, length, slot, subSlot);
    case kAnalogBlock: return ParseAnalogData(p, end, length, slot, subSlot);
    case kIndirectTextBlock: return ParseIndirectText(p, end, length, slot, subSlot);
    case kCommandBlock: return ParseCommandData(p, end, length, slot, subSlot);
    case kSerialBlock: return ParseSerialData15H(p, end, length, slot, subSlot);
    case kWideSerialBlock: return ParseSerialData2AH(p, end, length, slot, subSlot);
    case kOldSerialBlock: return ParseSerialData12H(p, end, length, slot, subSlot);
    case kRepeatingDigitalBlock:
    case kForcePageFlipBlock:
    case kTimeAndDateBlock:
    case kPassToBlock:
    case kLightAndPollBlock:
    case kTsidReportBlock:
    case kBypassBlock: return 0;  // known, but not taken in this form
    default: return Malformed();
  }
}

int CXPacket::ParseUnwrappedData(char*& p, const char* end, unsigned char T, unsigned char L) {
  CSocketList* list = m_pPacketList;
  switch (T) {
    case kDigitalBlock:
    case kRepeatingDigitalBlock: return ParseDigitalData(p, end, L, -1, -1);
    case kAnalogShortBlock: return ParseAnalogData01H(p, end, L, -1, -1);
    case kAnalogBlock: return ParseAnalogData(p, end, L, -1, -1);
    case kIndirectTextBlock: {
      if (ParsePortForceCommand(p, end)) return 0;
      return ParseIndirectText(p, end, L, -1, -1);
    }
    case kCommandBlock: return ParseCommandData(p, end, L, -1, -1);
    case kSerialBlock: return ParseSerialData15H(p, end, L, -1, -1);
    case kWideSerialBlock: return ParseSerialData2AH(p, end, L, -1, -1);
    case kForcePageFlipBlock: {
      if (!Has(p, end, 1)) return Malformed();
      if (Byte(p) != kForcePageFlipMark) return 0;
      std::string name(p, static_cast<size_t>(end - p));
      p = const_cast<char*>(end);
      list->OnForcePageFlip(m_pSocket, name.c_str());
      return 0;
    }
    case kTimeAndDateBlock: {
      if (!Has(p, end, 1)) return Malformed();
      if (Byte(p) == kTimeAndDateMark) return ParseTimeAndDate(p, end);
      return 0;
    }
    case kOldSerialBlock:
    case kPassToBlock: {
      if (!Has(p, end, 1)) return Malformed();
      const unsigned char B = Byte(p);
      if (B == kPassToModeMark) {
        if (!Has(p, end, 1)) return Malformed();
        if (Byte(p) == 0) {
          m_iPassToMode = 1;
          list->OnPassToCommand(m_pSocket, 1, "\r");
        } else {
          m_iPassToMode = 0;
          OnExitPasstoMode();
        }
      } else if (B == 0 && m_iPassToMode) {
        std::string text(p, static_cast<size_t>(end - p));
        p = const_cast<char*>(end);
        list->OnPassToCommand(m_pSocket, static_cast<int>(text.size()), text.c_str());
      }
      return 0;
    }
    case kLightAndPollBlock: return ParseTSIDPoll(p, end);
    case kTsidReportBlock: return OnTSID(p, end, L - 1);
    case kBypassBlock: {
      // The raw block, its length byte and type included.
      const char* block = p - 2;
      p = const_cast<char*>(end);
      list->BypassPacketToCB(m_pSocket, block, static_cast<unsigned short>(L + 1), 3);
      return 0;
    }
    default: return Malformed();
  }
}

int CXPacket::ParseDigitalData(char*& p, const char* end, int, int slot, int subSlot) {
  if ((end - p) % 2 != 0) ++m_uiMalformed;  // a stray last byte is left unread
  while (Has(p, end, 2)) {
    unsigned short w;
    w = wire::ShortLE(p);
    const int join = (w & 0x7FFF) + 1;
    const int bit = (w >> 15) & 1;
    if (m_iUpdateMode)
      m_pPacketList->OnXDigitalUpdate(m_pSocket, join, bit, m_iTag, m_iUpdateId, slot, subSlot);
    else
      m_pPacketList->OnXDigital(m_pSocket, join, bit, m_iTag, slot, subSlot);
  }
  p = const_cast<char*>(end);
  return 0;
}

int CXPacket::ParseAnalogData(char*& p, const char* end, int, int slot, int subSlot) {
  if ((end - p) % 4 != 0) ++m_uiMalformed;
  while (Has(p, end, 4)) {
    const int join = Short(p) + 1;
    const unsigned short value = Short(p);
    if (m_iUpdateMode)
      m_pPacketList->OnXAnalogUpdate(m_pSocket, join, value, m_iTag, m_iUpdateId, slot, subSlot);
    else
      m_pPacketList->OnXAnalog(m_pSocket, join, value, m_iTag, slot, subSlot);
  }
  p = const_cast<char*>(end);
  return 0;
}

int CXPacket::ParseAnalogData01H(char*& p, const char* end, int length, int slot, int subSlot) {
  const int entry = length == 5 ? 4 : 3;
  if ((end - p) % entry != 0) ++m_uiMalformed;
  while (Has(p, end, entry)) {
    const int join = (entry == 4 ? Short(p) : Byte(p)) + 1;
    const unsigned short value = Short(p);
    if (m_iUpdateMode)
      m_pPacketList->OnXAnalogUpdate(m_pSocket, join, value, m_iTag, m_iUpdateId, slot, subSlot);
    else
      m_pPacketList->OnXAnalog(m_pSocket, join, value, m_iTag, slot, subSlot);
  }
  p = const_cast<char*>(end);
  return 0;
}

int CXPacket::ParseSerialData12H(char*& p, const char* end, int, int, int) {
  if (!Has(p, end, 1)) return Malformed();
  Byte(p);  // the flags; the old serial form is read and discarded
  p = const_cast<char*>(end);
  return 0;
}

int CXPacket::ParseSerialData15H(char*& p, const char* end, int, int slot, int subSlot) {
  if (!Has(p, end, 3)) return Malformed();
  const int join = Short(p) + 1;
  const unsigned char flags = Byte(p);
  const int length = static_cast<int>(end - p);
  char* text = p;
  p = const_cast<char*>(end);
  if (join == 17700) return ParseTouchInputUPDD(text, end);
  if (join == 17701) return ParseTouchInputMS(text, end);
  std::string holder;
  const char* copy = Terminated(holder, text, length);
  if (IsAnnotationJoin(join)) {
    m_pPacketList->OnRemoteAnnotation(m_pSocket, join, copy, length);
    return 0;
  }
  const bool second = (flags & 0x01) == 0;
  if (m_iUpdateMode)
    m_pPacketList->OnXSerialUpdate(m_pSocket, join, copy, length, true, m_iTag, m_iUpdateId, second, slot, subSlot,
                                   false);
  else
    m_pPacketList->OnXSerial(m_pSocket, join, copy, length, true, m_iTag, second, slot, subSlot, false);
  return 0;
}

int CXPacket::ParseSerialData2AH(char*& p, const char* end, int, int slot, int subSlot) {
  if (!Has(p, end, 3)) return Malformed();
  const int join = Short(p) + 1;
  const unsigned char flags = Byte(p);
  int length = static_cast<int>(end - p);
  std::string holder(p, static_cast<size_t>(length));
  p = const_cast<char*>(end);
  if (length % 2 != 0) {
    holder.push_back('\0');  // 16-bit characters: the odd byte gets its partner
    ++length;
  }
  const bool second = (flags & 0x01) == 0;
  if (m_iUpdateMode)
    m_pPacketList->OnXSerialUpdate(m_pSocket, join, holder.c_str(), length, true, m_iTag, m_iUpdateId, second, slot,
                                   subSlot, true);
  else
    m_pPacketList->OnXSerial(m_pSocket, join, holder.c_str(), length, true, m_iTag, second, slot, subSlot, true);
  return 0;
}

int CXPacket::ParseIndirectText(char*& p, const char* end, int, int slot, int subSlot) {
  constexpr size_t kMaxOutput = 255;
  constexpr int kMaxDigits = 15;
  std::string output;
  int join = 0;
  bool first = false, second = false, any = false;
  while (p < end) {
    const char mode = *p++;
    long long number = 0;
    int digits = 0;
    while (p < end && *p >= '0' && *p <= '9') {
      if (++digits > kMaxDigits) return Malformed();
      number = number * 10 + (*p++ - '0');
    }
    if (digits == 0 || p >= end || *p != ',' || number > INT_MAX) return Malformed();
    ++p;
    const char* text = p;
    while (p < end && *p != '\r') ++p;
    const size_t textLength = static_cast<size_t>(p - text);
    if (p < end) ++p;  // the carriage return
    if (mode == '#' && !output.empty() && output.size() < kMaxOutput) output.push_back('\r');
    output.append(text, std::min(textLength, kMaxOutput - output.size()));
    if (!any) {
      second = textLength > 0;
      first = second && mode == '#';
    }
    join = static_cast<int>(number);
    any = true;
  }
  if (!any) return 0;
  const int length = static_cast<int>(output.size());
  if (m_iUpdateMode)
    m_pPacketList->OnXSerialUpdate(m_pSocket, join, output.c_str(), length, first, m_iTag, m_iUpdateId, second, slot,
                                   subSlot, false);
  else
    m_pPacketList->OnXSerial(m_pSocket, join, output.c_str(), length, first, m_iTag, second, slot, subSlot, false);
  return 0;
}

int CXPacket::ParsePortForceCommand(char*& p, const char* end) {
  if (!Has(p, end, 3)) return 0;
  CSocketList* list = m_pPacketList;
  if (std::memcmp(p, "CE\r", 3) == 0) {
    list->OnEnableTrellan(m_pSocket, 1);
  } else if (std::memcmp(p, "CS\r", 3) == 0) {
    list->OnEnterSetupMode(m_pSocket, 1);
  } else if (std::memcmp(p, "CL\r", 3) == 0) {
    list->OnEnterCalibrateMode(m_pSocket);
  } else if (std::memcmp(p, "BS\r", 3) == 0) {
    list->OnReboot(m_pSocket);
  } else {
    return 0;
  }
  return 1;
}

int CXPacket::ParseCommandData(char*& p, const char* end, int length, int, int) {
  if (!Has(p, end, 1)) return Malformed();
  CSocketList* list = m_pPacketList;
  const unsigned char code = Byte(p);
  switch (code) {
    case kClearAllJoins:
      if (list->IsSelectiveClearEnabled()) return 9;
      if (m_iUpdateMode)
        list->OnClearAllJoins(m_pSocket, m_iTag, m_iUpdateId);
      else
        list->OnClearAllJoins(m_pSocket);
      return 5;
    case kSleepOn: list->OnSleepCmd(m_pSocket, 1); return 0;
    case kSleepOff: list->OnSleepCmd(m_pSocket, 0); return 0;
    case kEndOfUpdate:
      if (m_iUpdateMode) list->OnEndofUpdate(m_pSocket, m_iUpdateId);
      m_iUpdateMode = 0;
      return 6;
    case kSelectiveClear: ParseSelectiveClearJoinData(p, end); return 5;
    case kDigitalQuery: return ParseDigitalQuery(p, end, length);
    case kAnalogQuery: return ParseAnalogQuery(p, end, length);
    case kSerialQuery: return ParseSerialQuery(p, end, length);
    case kEndOfQuery:
      if ((m_iQueryFlags & kAnsweringAny) == 0)
        list->SendEndOfQuery(m_pSocket, m_iUpdateId);
      else
        m_iQueryFlags |= kEndOfQueryWaiting;
      return 7;
    case kClearAllJoinsEndOfUpdate: list->OnClearAllJoinsEOU(m_pSocket); return 5;
    default: return 0;
  }
}

namespace {
std::vector<int> ReadQueryJoins(char*& p, const char* end) {
  std::vector<int> joins;
  while (end - p >= 2) {
    unsigned short v;
    v = wire::Short(p);
    if (v + 1 >= 17000) joins.push_back(v + 1);
  }
  p = const_cast<char*>(end);
  return joins;
}
}  // namespace

int CXPacket::ParseDigitalQuery(char*& p, const char* end, int) {
  m_iQueryFlags |= kAnsweringDigital;
  const std::vector<int> joins = ReadQueryJoins(p, end);
  m_pPacketList->OnXDigitalQuery(m_pSocket, joins.data(), static_cast<int>(joins.size()), m_iTag, m_iUpdateId);
  m_iQueryFlags &= ~kAnsweringDigital;
  if (m_iQueryFlags == kEndOfQueryWaiting) {
    m_iQueryFlags = 0;
    m_pPacketList->SendEndOfQuery(m_pSocket, m_iUpdateId);
  }
  return 0;
}

int CXPacket::ParseAnalogQuery(char*& p, const char* end, int) {
  m_iQueryFlags |= kAnsweringAnalog;
  const std::vector<int> joins = ReadQueryJoins(p, end);
  m_pPacketList->OnXAnalogQuery(m_pSocket, joins.data(), static_cast<int>(joins.size()), m_iTag, m_iUpdateId);
  m_iQueryFlags &= ~kAnsweringAnalog;
  if (m_iQueryFlags == kEndOfQueryWaiting) {
    m_iQueryFlags = 0;
    m_pPacketList->SendEndOfQuery(m_pSocket, m_iUpdateId);
  }
  return 0;
}

int CXPacket::ParseSerialQuery(char*& p, const char* end, int) {
  m_iQueryFlags |= kAnsweringSerial;
  const std::vector<int> joins = ReadQueryJoins(p, end);
  m_pPacketList->OnXSerialQuery(m_pSocket, joins.data(), static_cast<int>(joins.size()), m_iTag, m_iUpdateId);
  m_iQueryFlags &= ~kAnsweringSerial;
  if (m_iQueryFlags == kEndOfQueryWaiting) {
    m_iQueryFlags = 0;
    m_pPacketList->SendEndOfQuery(m_pSocket, m_iUpdateId);
  }
  return 0;
}

int CXPacket::ParseSelectiveClearJoinData(char*& p, const char* end) {
  if (!Has(p, end, 12)) return Malformed();
  int v[6];
  for (int& x : v) x = Short(p) + 1;
  if (m_iUpdateMode)
    m_pPacketList->OnSelectiveClearJoins(m_pSocket, v[2], v[3], v[0], v[1], v[4], v[5], m_iTag, m_iUpdateId);
  else
    m_pPacketList->OnSelectiveClearJoins(m_pSocket, v[2], v[3], v[0], v[1], v[4], v[5], m_iTag);
  return 0;
}

int CXPacket::ParseTimeAndDate(char*& p, const char* end) {
  int clockJoin = 0;
  m_pPacketList->GetDigitalJoinValue(17920, &clockJoin);
  if (clockJoin != 0) return 0;
  if (!Has(p, end, 6)) return Malformed();
  unsigned char b[6];
  for (unsigned char& x : b) {
    x = Byte(p);
    if ((x >> 4) > 9 || (x & 0x0F) > 9) return Malformed();  // not a decimal digit pair
  }
  qvui::SYSTEMTIME t;
  CRuntimeClock::GetLocalTime(&t);
  t.wHour = static_cast<WORD>(ConvertHexToDecimal(b[0]));
  t.wMinute = static_cast<WORD>(ConvertHexToDecimal(b[1]));
  t.wSecond = static_cast<WORD>(ConvertHexToDecimal(b[2]));
  t.wMonth = static_cast<WORD>(ConvertHexToDecimal(b[3]));
  t.wDay = static_cast<WORD>(ConvertHexToDecimal(b[4]));
  const int year = ConvertHexToDecimal(b[5]);
  if (year < 70) {
    t.wYear = static_cast<WORD>(2000 + year);
    t.wMilliseconds = 0;
    // The runtime keeps the control system's time as its own; the
    // machine's clock is left alone.
    if (!CRuntimeClock::SetLocalTime(t)) return Malformed();
    m_pPacketList->UpdateTime(m_pSocket, 0);
    return 0;
  }
  char text[300];
  std::snprintf(text, sizeof text,
                "Control system year %d must be equal to or greater than 2000.\nReset control system time "
                "(hh:mm:ss) and date (mm/dd/yyyy).\nPlease reboot the control system for the change to take effect.",
                1900 + year);
  m_pPacketList->OnErrorMsg(m_pSocket, text, (4u << 16) | static_cast<DWORD>(m_pPacketList->GetModule()));
  return 0;
}

int CXPacket::ParseTSIDPoll(char*& p, const char* end) {
  if (!Has(p, end, 1)) return Malformed();
  switch (Byte(p)) {
    case 3: m_pPacketList->StartLightAndPoll(m_pSocket, 0); break;
    case 4: m_pPacketList->StopLightAndPoll(m_pSocket, 0); break;
    case 5: m_pPacketList->StopLightAndPoll(m_pSocket, 1); break;
    default: break;
  }
  return 0;
}

int CXPacket::OnTSID(char*& p, const char* end, int count) {
  if (count > 32 || count < 0 || !Has(p, end, count)) return Malformed();
  static const char kHex[] = "0123456789ABCDEF";
  char text[65];
  for (int i = 0; i < count; ++i) {
    const unsigned char b = Byte(p);
    text[2 * i] = kHex[b >> 4];
    text[2 * i + 1] = kHex[b & 0x0F];
  }
  text[2 * count] = '\0';
  m_pPacketList->OnTSID(m_pSocket, text);
  return 0;
}

int CXPacket::ParseTouchInputUPDD(char*& p, const char* end) {
  if (!Has(p, end, 5)) return Malformed();
  const unsigned char F = Byte(p);
  const unsigned a = Byte(p), b = Byte(p), c = Byte(p), d = Byte(p);
  if (F & 0x02) return 0;
  // Seven bits a byte; larger values are confined to the panel.
  const unsigned x = std::min(((((a & 0x7F) << 7) | (b & 0x7F)) * 65535u) / 16383u, 65535u);
  const unsigned y = std::min(((((c & 0x7F) << 7) | (d & 0x7F)) * 65535u) / 16383u, 65535u);
  const int left = (F & 0x40) ? 1 : 0;
  const int right = !left && (F & 0x20) ? 1 : 0;
  InsertMouseMsgToSystem(static_cast<int>(x), static_cast<int>(y), left, right);
  return 0;
}

int CXPacket::ParseTouchInputMS(char*& p, const char* end) {
  if (!Has(p, end, 3)) return Malformed();
  const unsigned char b1 = Byte(p), b2 = Byte(p), b3 = Byte(p);
  int width = 0, height = 0;
  m_pPacketList->GetResolution(width, height);
  if (width <= 0 || height <= 0) return Malformed();  // no panel to move on
  const int left = (b1 & 0x20) ? 1 : 0;
  const int right = (b1 & 0x10) ? 1 : 0;
  const int dx = static_cast<signed char>(((b1 & 0x03) << 6) | (b2 & 0x3F));
  const int dy = static_cast<signed char>((((b1 >> 2) & 0x03) << 6) | (b3 & 0x3F));
  m_ptCursor.x = std::clamp(m_ptCursor.x + dx, 0, width);
  m_ptCursor.y = std::clamp(m_ptCursor.y - dy, 0, height);
  const int x = static_cast<int>(static_cast<long long>(m_ptCursor.x) * 65535 / width);
  const int y = static_cast<int>(static_cast<long long>(m_ptCursor.y) * 65535 / height);
  InsertMouseMsgToSystem(x, y, left, right);
  return 0;
}

void CXPacket::InsertMouseMsgToSystem(int x, int y, int left, int right) {
  XMouseInput input;
  input.x = x;
  input.y = y;
  if (left && !m_iLeftButtonDown) {
    input.kind = XMouseInput::LeftDown;
    m_iLeftButtonDown = 1;
  } else if (!left && m_iLeftButtonDown) {
    input.kind = XMouseInput::LeftUp;
    m_iLeftButtonDown = 0;
  } else if (right && !m_iRightButtonDown) {
    input.kind = XMouseInput::RightDown;
    m_iRightButtonDown = 1;
  } else if (!right && m_iRightButtonDown) {
    input.kind = XMouseInput::RightUp;
    m_iRightButtonDown = 0;
  } else {
    input.kind = XMouseInput::Move;
  }
  // The input goes to the panel window of this runtime, never into the
  // desktop's input stream.
  if (m_pPacketList) m_pPacketList->InsertMouseMsgToSystem(input);
}

// ======================= building =======================

namespace {

// Writes the length byte (and the wrapper) around a block written by body.
template <class Body>
void PackBlock(char*& p, bool wrap, Body body) {
  char* lengthByte = p++;
  char* innerLength = nullptr;
  if (wrap) {
    *p++ = static_cast<char>(kSlotWrapper);
    *p++ = static_cast<char>(kPanelSlot);
    innerLength = p++;
  }
  body(p);
  *lengthByte = static_cast<char>(p - lengthByte - 1);
  if (innerLength) *innerLength = static_cast<char>(p - innerLength - 1);
}

unsigned short DigitalWord(int join, int value) {
  unsigned short w = static_cast<unsigned short>((join - 1) & 0x7FFF);
  if (value == 0) w |= 0x8000;
  return w;
}

}  // namespace

void CXPacket::PackDigitalData(char*& p, int join, int value) {
  PackBlock(p, m_pPacketList && m_pPacketList->IsSlotModel(), [&](char*& q) {
    wire::PutByte(q, kDigitalBlock);
    wire::PutShortLE(q, DigitalWord(join, value));
  });
}

void CXPacket::PackDigitalContinuousData(char*& p, int join, int value) {
  PackBlock(p, m_pPacketList && m_pPacketList->IsSlotModel(), [&](char*& q) {
    wire::PutByte(q, kRepeatingDigitalBlock);
    wire::PutShortLE(q, DigitalWord(join, value));
  });
}

void CXPacket::PackDigitalMultiData(char*& p, const int* joins, const int* values, int count) {
  PackBlock(p, m_pPacketList && m_pPacketList->IsSlotModel(), [&](char*& q) {
    wire::PutByte(q, kDigitalBlock);
    for (int i = 0; i < count; ++i) wire::PutShortLE(q, DigitalWord(joins[i], values[i]));
  });
}

void CXPacket::PackAnalogData(char*& p, int join, unsigned short value) {
  PackBlock(p, m_pPacketList && m_pPacketList->IsSlotModel(), [&](char*& q) {
    wire::PutByte(q, kAnalogBlock);
    wire::PutShort(q, static_cast<unsigned short>(join - 1));
    wire::PutShort(q, value);
  });
}

void CXPacket::PackAnalogMultiData(char*& p, const int* joins, const unsigned short* values, int count) {
  PackBlock(p, m_pPacketList && m_pPacketList->IsSlotModel(), [&](char*& q) {
    wire::PutByte(q, kAnalogBlock);
    for (int i = 0; i < count; ++i) {
      wire::PutShort(q, static_cast<unsigned short>((joins[i] - 1) & 0xFFFF));
      wire::PutShort(q, values[i]);
    }
  });
}

void CXPacket::PackSerialData15H(char*& p, int join, const char* data, int length) {
  PackBlock(p, m_pPacketList && m_pPacketList->IsSlotModel(), [&](char*& q) {
    wire::PutByte(q, kSerialBlock);
    wire::PutShort(q, static_cast<unsigned short>(join - 1));
    wire::PutByte(q, kSerialTextMark);
    if (length > 0) std::memcpy(q, data, static_cast<size_t>(length));
    q += length > 0 ? length : 0;
  });
}

void CXPacket::PackEndOfQuery(char*& p) {
  PackBlock(p, m_pPacketList && m_pPacketList->IsSlotModel(), [&](char*& q) {
    wire::PutByte(q, kCommandBlock);
    wire::PutByte(q, kEndOfJoinReply);
  });
}

void CXPacket::PackUpdateRequest(char*& p) {
  wire::PutByte(p, 2);
  wire::PutByte(p, kCommandBlock);
  wire::PutByte(p,
                m_pPacketList && m_pPacketList->IsSelectiveClearEnabled() ? kSelectiveUpdateRequest : kUpdateRequest);
  if (IsCondensedUpdateEnabled()) {
    if (m_pPacketList) m_pPacketList->NotifyEngineUpdateRequestEvent(m_pSocket, m_iUpdateId);
    m_iUpdateMode = 1;
  }
}

void CXPacket::PackRemoteAnnotation(char*& p, int join, const char* data, int length) {
  char* start = p;
  wire::PutByte(p, kSerialBlock);
  wire::PutShort(p, static_cast<unsigned short>(join));
  wire::PutByte(p, kSerialTextMark);
  if (length > 0) std::memcpy(p, data, static_cast<size_t>(length));
  p += length > 0 ? length : 0;
  start[-1] = static_cast<char>(p - start);
}

// ======================= sending =======================

int CXPacket::SendFrame(char* buffer, int payloadLength, unsigned char type) {
  auto* connection = dynamic_cast<CTcpSocketExtended*>(m_pSocket);
  return connection ? connection->SendBinData(buffer, payloadLength, type) : 0;
}

int CXPacket::SendXDigital(int join, int value) {
  char buffer[kFrameBuffer];
  char* p = buffer + 5;
  PackDigitalData(p, join, value);
  SendFrame(buffer, static_cast<int>(p - buffer - 5), kDataFrame);
  return 1;
}

int CXPacket::SendXAnalog(int join, unsigned short value) {
  char buffer[kFrameBuffer];
  char* p = buffer + 5;
  PackAnalogData(p, join, value);
  SendFrame(buffer, static_cast<int>(p - buffer - 5), kDataFrame);
  return 1;
}

int CXPacket::SendXSerial(int join, const char* text, int length) {
  if (length < 0) return 1;
  if (text == nullptr) length = 0;
  int offset = 0;
  for (;;) {
    const int chunk = std::min(kSerialChunk, length - offset);
    const bool last = offset + chunk >= length;
    char buffer[kFrameBuffer];
    char* p = buffer + 5;
    PackSerialData15H(p, join, text + offset, chunk);
    if (last) {
      *p++ = static_cast<char>(0xFF);
      *p++ = static_cast<char>(0xFF);
    }
    SendFrame(buffer, static_cast<int>(p - buffer - 5), kDataFrame);
    offset += chunk;
    if (last) break;
  }
  return 1;
}

int CXPacket::SendXDigitalMulti(const int* joins, const int* values, int count) {
  for (int offset = 0; offset < count; offset += kDigitalChunk) {
    const int n = std::min(kDigitalChunk, count - offset);
    char buffer[kFrameBuffer];
    char* p = buffer + 5;
    PackDigitalMultiData(p, joins + offset, values + offset, n);
    SendFrame(buffer, static_cast<int>(p - buffer - 5), kDataFrame);
  }
  return 1;
}

int CXPacket::SendXAnalogMulti(const int* joins, const unsigned short* values, int count) {
  for (int offset = 0; offset < count; offset += kAnalogChunk) {
    const int n = std::min(kAnalogChunk, count - offset);
    char buffer[kFrameBuffer];
    char* p = buffer + 5;
    PackAnalogMultiData(p, joins + offset, values + offset, n);
    SendFrame(buffer, static_cast<int>(p - buffer - 5), kDataFrame);
  }
  return 1;
}

int CXPacket::SendXDigitalContinuous(int join, int value, int now) {
  if (!m_iRepeatSupported) return SendXDigital(join, value);
  if (now) {
    char buffer[kFrameBuffer];
    char* p = buffer + 5;
    PackDigitalContinuousData(p, join, value);
    SendFrame(buffer, static_cast<int>(p - buffer - 5), kDataFrame);
    return 1;
  }
  const DWORD service = m_pPacketList ? m_pPacketList->GetRptDigitalThreadId() : 0;
  const WPARAM socket = static_cast<WPARAM>(m_iUpdateId);
  if (value) {
    qvui::PostThreadMessage(service, RPTDIGITAL_START, socket, join);
    m_iRepeatingJoin = join;
  } else {
    qvui::PostThreadMessage(service, RPTDIGITAL_STOP, socket, join);
    m_iRepeatingJoin = 0;
  }
  return 1;
}

int CXPacket::StopXDigitalContinuous() {
  const int join = m_iRepeatingJoin.exchange(0);
  if (join && m_pPacketList)
    qvui::PostThreadMessage(m_pPacketList->GetRptDigitalThreadId(), RPTDIGITAL_STOP, static_cast<WPARAM>(m_iUpdateId),
                            join);
  return 1;
}

int CXPacket::ForceStopXDigitalContinuous() {
  const int join = m_iRepeatingJoin.exchange(0);
  if (join && m_pPacketList)
    qvui::PostThreadMessage(m_pPacketList->GetRptDigitalThreadId(), RPTDIGITAL_FORCESTOP,
                            static_cast<WPARAM>(m_iUpdateId), join);
  return 1;
}

int CXPacket::SendTouchoutPacket(int join, const char* data, int length) {
  length = std::clamp(length, 0, kSerialChunk);
  char buffer[kFrameBuffer];
  char* p = buffer + 5;
  PackSerialData15H(p, join, data, length);
  SendFrame(buffer, static_cast<int>(p - buffer - 5), kDataFrame);
  return 1;
}

int CXPacket::SendEndOfQuery() {
  char buffer[kFrameBuffer];
  char* p = buffer + 5;
  PackEndOfQuery(p);
  SendFrame(buffer, static_cast<int>(p - buffer - 5), kDataFrame);
  return 1;
}

int CXPacket::SendUpdateRequest() {
  const DWORD now = qvui::GetTickCount();
  if (m_bUpdateRequestSent && now - m_dwLastUpdateRequest < 5500 && !m_iUpdateRequestOutstanding) {
    // Update requests keep 5.5 s apart. The request waits on a timer of
    // this thread instead of holding the thread up.
    if (m_uiUpdateRequestTimer == 0) {
      m_uiUpdateRequestTimer = qvui::SetTimer(nullptr, 0, 5500 - (now - m_dwLastUpdateRequest), UpdateRequestTimerProc);
      if (m_uiUpdateRequestTimer) CLockedMap::TimerMap().Insert(m_uiUpdateRequestTimer, this);
    }
    return 1;
  }
  KillUpdateRequestTimer();
  SendUpdateRequestNow();
  return 1;
}

void CXPacket::SendUpdateRequestNow() {
  m_dwLastUpdateRequest = qvui::GetTickCount();
  m_bUpdateRequestSent = true;
  char buffer[kFrameBuffer];
  char* p = buffer + 5;
  PackUpdateRequest(p);
  SendFrame(buffer, static_cast<int>(p - buffer - 5), kDataFrame);
  m_iUpdateRequestOutstanding = 1;
}

void CXPacket::UpdateRequestTimerProc(qvui::HWND, UINT, UINT_PTR id, DWORD) {
  auto* packet = static_cast<CXPacket*>(CLockedMap::TimerMap().Find(id));
  if (packet == nullptr) {
    qvui::KillTimer(nullptr, id);
    return;
  }
  packet->KillUpdateRequestTimer();
  packet->SendUpdateRequestNow();
}

void CXPacket::KillUpdateRequestTimer() {
  if (m_uiUpdateRequestTimer == 0) return;
  CLockedMap::TimerMap().Remove(m_uiUpdateRequestTimer, this);
  qvui::KillTimer(nullptr, m_uiUpdateRequestTimer);
  m_uiUpdateRequestTimer = 0;
}

int CXPacket::SendConnectResponse(unsigned char a, unsigned char b) {
  char buffer[16];
  buffer[5] = static_cast<char>(a);
  buffer[6] = static_cast<char>(b);
  return SendFrame(buffer, 2, kConnectResponse);
}

int CXPacket::SendHeartBeatResponse() {
  char buffer[16];
  return SendFrame(buffer, 0, kHeartbeatResponse);
}

int CXPacket::SendDisconnect(unsigned char reason) {
  char buffer[16];
  buffer[5] = static_cast<char>(reason);
  return SendFrame(buffer, 1, kDisconnectRequest);
}
