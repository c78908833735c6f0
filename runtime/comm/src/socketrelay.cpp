// The thread-message relay of the socket list: notifications raised on a
// connection's own thread are queued with their fields and replayed on the
// socket window's thread.
#include <algorithm>
#include <string>
#include <vector>

#include "qvcore/byteorder.h"

#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "velkorcomm/relaymessages.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/xmessages.h"
#include "velkorcomm/xsocket.h"

using namespace velkorcomm;

// ---- the thread-message relay ----
//
// A message is a 32-bit type, a 16-bit length and that many bytes of
// fields: numbers are 32-bit, update ids 64-bit, texts a 16-bit length and
// their bytes, all most significant byte first. The fields of each type are
// the notification's arguments in order; a join list is a 32-bit count and
// the joins.

int CSocketList::AddMessageToQueue(CSocket* s, int type, int length, const char* data) {
  if (s == nullptr || m_hWndSocket == nullptr) return 0;
  if (length > 246) length = 246;
  if (length < 0) length = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csSendBuf);
    if (s->GetThreadSendMsgQueue() == nullptr) s->InitThreadSendRecvBuf();
    CMsgQueue* q = s->GetThreadSendMsgQueue();
    if (q->GetFreeSpace() < length + 6) q->NextWriteBlock();
    q->WriteLong(static_cast<DWORD>(type));
    q->WriteShort(static_cast<unsigned short>(length));
    q->WriteBytes(data, length);
  }
  return qvui::PostMessage(m_hWndSocket, WM_PROCESSTHREADMSG, static_cast<WPARAM>(s->GetSocketId()), 0);
}

int CSocketList::OnProcSocketThreadMessageQueue(WPARAM wParam, LPARAM) {
  CSocket* s = FindSocketById(static_cast<INT64>(wParam));
  if (s == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> lock(m_csSendBuf);
  CMsgQueue* q = s->GetThreadSendMsgQueue();
  if (q == nullptr) return 0;
  if (q->GetReadCount() == 0 && q->NextReadBlock() == 0) return 0;
  if (q->GetReadCount() < 6) return 0;
  DWORD type;
  unsigned short length;
  q->ReadLong(&type);
  q->ReadShort(&length);
  if (length > q->GetReadCount()) length = static_cast<unsigned short>(q->GetReadCount());
  return ProcSocketThreadMessageQueue(s, static_cast<int>(type), length, q);
}

namespace {

// The most bytes one relayed message carries: AddMessageToQueue cuts its
// fields to 246 bytes.
constexpr int kMaxRelayedFields = 256;

// Reads the fields of one relayed message through a bounded reader: a field
// that is not there whole fails the message.
class FieldReader {
 public:
  FieldReader(const char* data, int length) : m_r(data, static_cast<std::size_t>(length)) {}
  bool ok() const { return m_r.Ok(); }
  int Int() { return m_r.I32(); }
  INT64 Long() { return m_r.I64(); }
  std::string Text() {
    const std::size_t n = m_r.BE16();
    return std::string(m_r.Chars(n));
  }
  std::vector<int> Joins() {
    const int count = Int();
    std::vector<int> joins;
    for (int i = 0; i < count && m_r.Ok(); ++i) joins.push_back(Int());
    return joins;
  }

 private:
  qv::ByteReader m_r;
};

}  // namespace

int CSocketList::ProcSocketThreadMessageQueue(CSocket* s, int type, int length, CMsgQueue* queue) {
  if (queue == nullptr || length < 0) return 0;
  // A length beyond what one message carries, or beyond what the queue
  // holds, is not a message of the relay's writer: what the queue holds of
  // it is passed over and nothing is run.
  const DWORD held = queue->GetReadCount();
  if (length > kMaxRelayedFields || static_cast<DWORD>(length) > held) {
    queue->ReadBytes(nullptr, static_cast<int>(std::min<DWORD>(static_cast<DWORD>(length), held)));
    return 0;
  }
  char data[kMaxRelayedFields];
  queue->ReadBytes(data, length);
  FieldReader r(data, length);
  switch (type) {
    case relay::kBypassPacket: {
      const std::string d = r.Text();
      const int x = r.Int();
      if (r.ok()) BypassPacketToCB(s, d.data(), static_cast<unsigned short>(d.size()), x);
      break;
    }
    case relay::kUpdateRequestEvent: {
      const INT64 id = r.Long();
      if (r.ok()) NotifyEngineUpdateRequestEvent(s, id);
      break;
    }
    case relay::kClearAllJoins: OnClearAllJoins(s); break;
    case relay::kClearAllJoinsInUpdate: {
      const int tag = r.Int();
      const INT64 id = r.Long();
      if (r.ok()) OnClearAllJoins(s, tag, id);
      break;
    }
    case relay::kClearAllJoinsEndOfUpdate: OnClearAllJoinsEOU(s); break;
    case relay::kEnableTrellan: {
      const int on = r.Int();
      if (r.ok()) OnEnableTrellan(s, on);
      break;
    }
    case relay::kEndOfUpdate: {
      const INT64 id = r.Long();
      if (r.ok()) OnEndofUpdate(s, id);
      break;
    }
    case relay::kEnterCalibrateMode: OnEnterCalibrateMode(s); break;
    case relay::kEnterSetupMode: {
      const int on = r.Int();
      if (r.ok()) OnEnterSetupMode(s, on);
      break;
    }
    case relay::kForcePageFlip: {
      const std::string page = r.Text();
      if (r.ok()) OnForcePageFlip(s, page.c_str());
      break;
    }
    case relay::kPassToCommand: {
      const std::string text = r.Text();
      if (r.ok()) OnPassToCommand(s, static_cast<int>(text.size()), text.c_str());
      break;
    }
    case relay::kReboot: OnReboot(s); break;
    case relay::kSelectiveClearJoins:
    case relay::kSelectiveClearJoinsInUpdate: {
      int v[7];
      for (int& x : v) x = r.Int();
      if (type == relay::kSelectiveClearJoins) {
        if (r.ok()) OnSelectiveClearJoins(s, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
      } else {
        const INT64 id = r.Long();
        if (r.ok()) OnSelectiveClearJoins(s, v[0], v[1], v[2], v[3], v[4], v[5], v[6], id);
      }
      break;
    }
    case relay::kSleepCommand: {
      const int on = r.Int();
      if (r.ok()) OnSleepCmd(s, on);
      break;
    }
    case relay::kTsid: {
      const std::string t = r.Text();
      if (r.ok()) OnTSID(s, t.c_str());
      break;
    }
    case relay::kAnalog:
    case relay::kAnalogInSlot: {
      const int join = r.Int(), value = r.Int(), tag = r.Int();
      const bool inSlot = type == relay::kAnalogInSlot;
      const int slot = inSlot ? r.Int() : -1, sub = inSlot ? r.Int() : -1;
      if (r.ok()) OnXAnalog(s, join, static_cast<unsigned short>(value), tag, slot, sub);
      break;
    }
    case relay::kAnalogQuery:
    case relay::kDigitalQuery:
    case relay::kSerialQuery: {
      const std::vector<int> joins = r.Joins();
      const int tag = r.Int();
      const INT64 id = r.Long();
      if (!r.ok()) break;
      const int n = static_cast<int>(joins.size());
      if (type == relay::kAnalogQuery) OnXAnalogQuery(s, joins.data(), n, tag, id);
      if (type == relay::kDigitalQuery) OnXDigitalQuery(s, joins.data(), n, tag, id);
      if (type == relay::kSerialQuery) OnXSerialQuery(s, joins.data(), n, tag, id);
      break;
    }
    case relay::kAnalogUpdate:
    case relay::kAnalogUpdateInSlot: {
      const int join = r.Int(), value = r.Int(), tag = r.Int();
      const INT64 id = r.Long();
      const bool inSlot = type == relay::kAnalogUpdateInSlot;
      const int slot = inSlot ? r.Int() : -1, sub = inSlot ? r.Int() : -1;
      if (r.ok()) OnXAnalogUpdate(s, join, static_cast<unsigned short>(value), tag, id, slot, sub);
      break;
    }
    case relay::kDigital:
    case relay::kDigitalInSlot: {
      const int join = r.Int(), value = r.Int(), tag = r.Int();
      const bool inSlot = type == relay::kDigitalInSlot;
      const int slot = inSlot ? r.Int() : -1, sub = inSlot ? r.Int() : -1;
      if (r.ok()) OnXDigital(s, join, value, tag, slot, sub);
      break;
    }
    case relay::kDigitalUpdate:
    case relay::kDigitalUpdateInSlot: {
      const int join = r.Int(), value = r.Int(), tag = r.Int();
      const INT64 id = r.Long();
      const bool inSlot = type == relay::kDigitalUpdateInSlot;
      const int slot = inSlot ? r.Int() : -1, sub = inSlot ? r.Int() : -1;
      if (r.ok()) OnXDigitalUpdate(s, join, value, tag, id, slot, sub);
      break;
    }
    case relay::kSerial:
    case relay::kSerialAlso: {
      const int join = r.Int();
      const std::string text = r.Text();
      const int f1 = r.Int(), tag = r.Int(), f2 = r.Int(), slot = r.Int(), sub = r.Int(), f3 = r.Int();
      if (r.ok())
        OnXSerial(s, join, text.c_str(), static_cast<int>(text.size()), f1 != 0, tag, f2 != 0, slot, sub, f3 != 0);
      break;
    }
    case relay::kSerialUpdate:
    case relay::kSerialUpdateAlso: {
      const int join = r.Int();
      const std::string text = r.Text();
      const int f1 = r.Int(), tag = r.Int();
      const INT64 id = r.Long();
      const int f2 = r.Int(), slot = r.Int(), sub = r.Int(), f3 = r.Int();
      if (r.ok())
        OnXSerialUpdate(s, join, text.c_str(), static_cast<int>(text.size()), f1 != 0, tag, id, f2 != 0, slot, sub,
                        f3 != 0);
      break;
    }
    case relay::kConnectionWhoFired: {
      const INT64 id = r.Long();
      if (r.ok()) SetConnectionWhoFiredEvent(s, id);
      break;
    }
    case relay::kStartLightAndPoll: {
      const int x = r.Int();
      if (r.ok()) StartLightAndPoll(s, x);
      break;
    }
    case relay::kStopLightAndPoll: {
      const int x = r.Int();
      if (r.ok()) StopLightAndPoll(s, x);
      break;
    }
    case relay::kUpdateTime: UpdateTime(s, 0); break;
    case relay::kErrorMessage: {
      const std::string text = r.Text();
      const int code = r.Int();
      if (r.ok()) OnErrorMsg(s, text.c_str(), static_cast<DWORD>(code));
      break;
    }
    default: return 0;
  }
  return r.ok() ? 1 : 0;
}
