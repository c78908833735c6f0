// The control-system packet protocol: the numbers that the panel's
// connections (CXSocket, the server side's client sockets), the packet
// layer (CXPacket) and the controller simulator of the tests read and write.
//
// A frame is a type byte, a 16-bit big-endian payload length and the
// payload; every type but the connect request and hardware ready begins its
// payload with the 16-bit device handle. A data frame carries one data
// block: a length byte L, the block type and L - 1 bytes, optionally
// wrapped (once or twice) in a slot wrapper.
#pragma once

namespace velkorcomm::protocol {

// Bytes before the payload: type and length.
inline constexpr int kFrameHeaderSize = 3;

// Frame types.
enum FrameType : unsigned char {
  kConnectRequest = 0x01,             // panel: IP id and connection kind, no device handle
  kConnectResponse = 0x02,            // controller (and the panel's server side)
  kDisconnectRequest = 0x03,          // both; optional reason
  kDisconnectResponse = 0x04,         // both; 16-bit reason
  kDataFrame = 0x05,                  // both; one data block
  kConnectRequestWithAddress = 0x0A,  // a panel to the server side: connect request with address assignment
  kIgnoredFirst = 0x06,               // 0x06-0x09: accepted and ignored
  kIgnoredLast = 0x09,
  kHeartbeatRequest = 0x0D,   // both
  kHeartbeatResponse = 0x0E,  // both
  kHardwareReady = 0x0F,      // controller: one state byte, no device handle
};

// Data block types.
enum BlockType : unsigned char {
  kDigitalBlock = 0x00,           // digital joins (join words little-endian)
  kAnalogShortBlock = 0x01,       // analog joins, short form
  kIndirectTextBlock = 0x02,      // port-force command, else indirect text
  kCommandBlock = 0x03,           // command; first body byte a CommandCode
  kForcePageFlipBlock = 0x04,     // page flip; body 0x32 then the page name
  kTimeAndDateBlock = 0x08,       // body 0x0E then time and date
  kOldSerialBlock = 0x12,         // pass-to data (plain); old serial form (wrapped)
  kAnalogBlock = 0x14,            // analog joins
  kSerialBlock = 0x15,            // serial text
  kPassToBlock = 0x1F,            // pass-to data
  kSlotWrapper = 0x20,            // slot wrapper around a block
  kLightAndPollBlock = 0x22,      // light-and-poll
  kTsidReportBlock = 0x24,        // TSID report
  kRepeatingDigitalBlock = 0x27,  // repeating digital join
  kWideSerialBlock = 0x2A,        // serial text of 16-bit characters
  kBypassBlock = 0xFD,            // raw block handed on
};

// The byte after the force-page-flip block type, and after the time-and-date
// block type.
inline constexpr unsigned char kForcePageFlipMark = 0x32;
inline constexpr unsigned char kTimeAndDateMark = 0x0E;
// The first pass-to byte that opens (next byte 0) or closes pass-to mode.
inline constexpr unsigned char kPassToModeMark = 0x80;
// The byte before the text of a serial block.
inline constexpr unsigned char kSerialTextMark = 0x03;
// The slot of every wrapper the panel sends.
inline constexpr unsigned char kPanelSlot = 0x01;

// Command codes: the first body byte of a command block.
enum CommandCode : unsigned char {
  // Received from the controller.
  kClearAllJoins = 0x00,
  kSleepOn = 0x02,
  kSleepOff = 0x03,
  kEndOfUpdate = 0x16,
  kSelectiveClear = 0x18,
  kDigitalQuery = 0x19,
  kAnalogQuery = 0x1A,
  kSerialQuery = 0x1B,
  kEndOfQuery = 0x1C,  // the controller's queries are complete
  kClearAllJoinsEndOfUpdate = 0x1F,
  // Sent by the panel.
  kUpdateRequest = 0x00,
  kSelectiveUpdateRequest = 0x17,  // update request when selective clear is on
  kEndOfJoinReply = 0x1D,          // the panel's answers to the queries are complete
  kUpdateRequestWithEnd = 0x1E,    // read by the server side only
};

// The connection kind of a connect request.
inline constexpr unsigned char kConnectOrdinary = 0x40;
inline constexpr unsigned char kConnectPeer = 0x50;

// Bit 0 of the control-system flags of a connect response: heartbeats are
// enabled and repeating digital joins are supported.
inline constexpr unsigned char kFlagHeartbeatsAndRepeat = 0x01;

}  // namespace velkorcomm::protocol
