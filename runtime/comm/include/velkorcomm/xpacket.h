// The control-system packet protocol of one connection: decodes received
// data blocks into events on the socket list and builds the data frames the
// panel sends.
//
// Everything received is untrusted: every read is checked against the end
// of the frame it came in; a block that does not fit, an unknown block type
// or a malformed wrapper is dropped and counted (GetMalformedCount), never
// read past.
#pragma once

#include <atomic>
#include <cstdint>

#include "qvcore/types.h"
#include "velkorcomm/commsocket.h"

class CSocketList;

// Thread messages of the digital repeat service.
enum : UINT {
  RPTDIGITAL_START = 0x401,
  RPTDIGITAL_STOP = 0x402,
  RPTDIGITAL_ADDHELD = 0x403,
  RPTDIGITAL_STOP2 = 0x404,
  RPTDIGITAL_FORGETALL = 0x405,
  RPTDIGITAL_FORCESTOP = 0x406,
  RPTDIGITAL_END = 0x407,
};

class CXPacket {
 public:
  CXPacket(CSocketList* list, INT64 id);
  virtual ~CXPacket();
  CXPacket(const CXPacket&) = delete;
  CXPacket& operator=(const CXPacket&) = delete;

  // ---- virtual operations ----
  virtual int ParseCommandData(char*& p, const char* end, int length, int slot, int subSlot);
  virtual int ParsePortForceCommand(char*& p, const char* end);
  virtual int SendUpdateRequest();
  virtual int SendXAnalog(int join, unsigned short value);
  virtual int SendXDigital(int join, int value);
  virtual int SendXSerial(int join, const char* text, int length);
  virtual int SendXDigitalContinuous(int join, int value, int now);
  virtual int SendXAnalogMulti(const int* joins, const unsigned short* values, int count);
  virtual int SendXDigitalMulti(const int* joins, const int* values, int count);
  virtual int SendEndOfQuery();
  virtual int StopXDigitalContinuous();
  virtual int ForceStopXDigitalContinuous();
  virtual int IsAnnotationJoin(int) { return 0; }
  virtual int IsCondensedUpdateEnabled() { return 0; }
  virtual void OnExitPasstoMode() {}

  void SetSocketId(INT64 id);

  // ---- receiving: p is at the data block (after the device handle), end
  // is the end of the frame ----
  int ParseData(char*& p, const char* end);
  // The block of ParseData, without the who-fired mark.
  int ParseBlock(char*& p, const char* end);
  int ParseWrappedData(char*& p, const char* end, unsigned char L);
  int ParseUnwrappedData(char*& p, const char* end, unsigned char T, unsigned char L);
  int ParseDigitalData(char*& p, const char* end, int length, int slot, int subSlot);
  int ParseAnalogData(char*& p, const char* end, int length, int slot, int subSlot);
  int ParseAnalogData01H(char*& p, const char* end, int length, int slot, int subSlot);
  int ParseSerialData12H(char*& p, const char* end, int length, int slot, int subSlot);
  int ParseSerialData15H(char*& p, const char* end, int length, int slot, int subSlot);
  int ParseSerialData2AH(char*& p, const char* end, int length, int slot, int subSlot);
  int ParseIndirectText(char*& p, const char* end, int length, int slot, int subSlot);
  int ParseDigitalQuery(char*& p, const char* end, int length);
  int ParseAnalogQuery(char*& p, const char* end, int length);
  int ParseSerialQuery(char*& p, const char* end, int length);
  int ParseSelectiveClearJoinData(char*& p, const char* end);
  int ParseTimeAndDate(char*& p, const char* end);
  int ParseTouchInputMS(char*& p, const char* end);
  int ParseTouchInputUPDD(char*& p, const char* end);
  int ParseTSIDPoll(char*& p, const char* end);
  int OnTSID(char*& p, const char* end, int count);

  // ---- sending ----
  int SendTouchoutPacket(int join, const char* data, int length);
  int SendConnectResponse(unsigned char a, unsigned char b);
  int SendHeartBeatResponse();
  int SendDisconnect(unsigned char reason);
  void PackDigitalData(char*& p, int join, int value);
  void PackAnalogData(char*& p, int join, unsigned short value);
  void PackSerialData15H(char*& p, int join, const char* data, int length);
  void PackDigitalMultiData(char*& p, const int* joins, const int* values, int count);
  void PackAnalogMultiData(char*& p, const int* joins, const unsigned short* values, int count);
  void PackDigitalContinuousData(char*& p, int join, int value);
  void PackEndOfQuery(char*& p);
  void PackUpdateRequest(char*& p);
  void PackRemoteAnnotation(char*& p, int join, const char* data, int length);

  // ---- utilities ----
  static int ConvertHexToDecimal(unsigned char b);
  void InsertMouseMsgToSystem(int x, int y, int left, int right);

  // ---- state ----
  int GetUpdateMode() const { return m_iUpdateMode; }
  int GetQueryFlags() const { return m_iQueryFlags; }
  int IsRepeatSupported() const { return m_iRepeatSupported.load(); }
  void SetRepeatSupported(int on) { m_iRepeatSupported = on; }
  int IsPassToMode() const { return m_iPassToMode; }
  int IsUpdateRequestOutstanding() const { return m_iUpdateRequestOutstanding; }
  void SetUpdateRequestOutstanding(int on) { m_iUpdateRequestOutstanding = on; }
  int GetRepeatingJoin() const { return m_iRepeatingJoin.load(); }
  // Received blocks dropped as malformed.
  unsigned GetMalformedCount() const { return m_uiMalformed.load(); }
  // A deferred update request waits for its timer (a timer of the thread
  // that asked, which is not held up meanwhile).
  bool IsUpdateRequestDeferred() const { return m_uiUpdateRequestTimer != 0; }

 protected:
  // ParseData, inline for the library's own receiving path (defined in its
  // framing header).
  [[gnu::always_inline]] inline int DecodeData(char*& p, const char* end);
  // Runs a data block's decoding with the who-fired mark up:
  // decode(keep) gives the block's result and sets keep when the mark may
  // stay up for the next frame of a frame run. The mark comes down after
  // it otherwise, and when an exception passes. The decodes given are
  // always-inline lambdas: the framing loop's speed rests on it.
  template <class Decode>
  [[gnu::always_inline]] inline int UnderFiredMark(Decode decode);
  // Hands on one join of a plain block to the list: a digital block's word,
  // or an analog block's entry (join and value), at w.
  [[gnu::always_inline]] inline void DeliverDigital(const char* w);
  [[gnu::always_inline]] inline void DeliverAnalog(const char* w);
  // Hands a built frame to the connection: the payload starts at buffer +
  // 5; see CTcpSocketExtended::SendBinData.
  virtual int SendFrame(char* buffer, int payloadLength, unsigned char type);
  // Counts a dropped block and gives 0.
  int Malformed();
  // Sends the update request now.
  void SendUpdateRequestNow();
  static void UpdateRequestTimerProc(qvui::HWND, UINT, UINT_PTR id, DWORD);
  // Drops a deferred update request (its link went away).
  void KillUpdateRequestTimer();

  CSocketList* m_pPacketList;
  CSocket* m_pSocket = nullptr;
  INT64 m_iUpdateId;
  int m_iTag = 0;
  int m_iUpdateMode = 0;
  int m_iQueryFlags = 0;
  std::atomic<int> m_iRepeatSupported{1};
  int m_iPassToMode = 0;
  int m_iUpdateRequestOutstanding = 0;
  DWORD m_dwLastUpdateRequest = 0;
  bool m_bUpdateRequestSent = false;
  std::atomic<int> m_iRepeatingJoin{0};
  int m_iLeftButtonDown = 0;
  int m_iRightButtonDown = 0;
  POINT m_ptCursor = {0, 0};
  std::atomic<unsigned> m_uiMalformed{0};
  UINT_PTR m_uiUpdateRequestTimer = 0;
};
