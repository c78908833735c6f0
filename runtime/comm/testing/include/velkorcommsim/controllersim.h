// A control system of our own for tests: a TCP server on 127.0.0.1 with a
// port chosen by the system, on a thread of its own, that speaks the
// controller's side of the protocol. It answers connect requests and
// heartbeats by itself (both can be switched off), records every frame the
// panel sends and sends join updates, heartbeats, disconnect requests,
// hardware-ready notices or any bytes the test gives it.
//
// It is written straight on POSIX sockets, apart from the library it tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkorsim {

using Bytes = std::vector<std::uint8_t>;

// One frame: type, then the payload (the length field is implied).
struct Frame {
  std::uint8_t type = 0;
  Bytes payload;
  Bytes Wire() const;  // type, big-endian length, payload
};

// A join update carried by a data frame.
struct Join {
  enum Kind { Digital, Analog, Serial, Other } kind = Other;
  int join = 0;
  int value = 0;     // digital: 1 pressed (the wire's bit clear), 0 released
  std::string text;  // serial
  std::uint8_t blockType = 0;
};

// The joins of a data frame the panel sent (plain or wrapped blocks);
// empty for anything else.
std::vector<Join> DecodeJoins(const Frame& frame);

// Frames of the controller's side, built by hand from the protocol.
Frame ConnectResponse(std::uint16_t handle, std::uint8_t code, int flags);  // flags < 0: none
Frame DigitalFrame(std::uint16_t handle, int join, bool released);          // the wire's bit: 1 released
Frame AnalogFrame(std::uint16_t handle, int join, std::uint16_t value);
Frame SerialFrame(std::uint16_t handle, int join, const std::string& text);
Frame HeartbeatRequest(std::uint16_t handle);
Frame HeartbeatResponse(std::uint16_t handle);
Frame DisconnectRequest(std::uint16_t handle, std::uint16_t reason);
Frame HardwareReady(std::uint8_t state);

class ControllerSim {
 public:
  struct Options {
    std::uint16_t deviceHandle = 0x1234;
    std::uint8_t responseCode = 0;  // to connect requests
    int flags = 1;                  // control-system flags of the response; < 0: none sent
    bool answerConnect = true;
    bool answerHeartbeats = true;
  };

  ControllerSim();
  explicit ControllerSim(const Options& options);
  ~ControllerSim();
  ControllerSim(const ControllerSim&) = delete;
  ControllerSim& operator=(const ControllerSim&) = delete;

  unsigned short Port() const;
  void SetOptions(const Options& options);

  // Connections accepted so far; whether one is open now.
  int Accepted() const;
  bool IsConnected() const;
  bool WaitForConnections(int count, int ms) const;

  // Frames received on the open connection (and earlier ones) in order.
  std::vector<Frame> Frames() const;
  void ClearFrames();
  // Waits for a frame for which match holds (among those not yet taken by
  // an earlier wait); true and the frame in out when one came.
  bool WaitForFrame(const std::function<bool(const Frame&)>& match, int ms, Frame* out = nullptr);
  bool WaitForType(std::uint8_t type, int ms, Frame* out = nullptr);
  // Waits until the panel has sent count join updates in data frames.
  bool WaitForJoins(size_t count, int ms, std::vector<Join>* out = nullptr);
  int ConnectRequests() const;
  int LastIpId() const;
  int LastConnectFlags() const;

  void Send(const Frame& frame);
  void SendRaw(const Bytes& bytes);
  // The same, taking the bytes over: nothing is copied when nothing waits.
  void SendRaw(Bytes&& bytes);
  // Waits until everything handed to Send has gone into the socket.
  bool Flush(int ms) const;

  // Closes the open connection: gracefully, or with a reset.
  void Close();
  void Reset();
  // Stops and starts listening on the same port.
  void StopListening();
  void StartListening();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// A UDP peer on 127.0.0.1 with a port chosen by the system.
class UdpPeer {
 public:
  UdpPeer();
  ~UdpPeer();
  UdpPeer(const UdpPeer&) = delete;
  UdpPeer& operator=(const UdpPeer&) = delete;

  unsigned short Port() const { return m_port; }
  bool SendTo(unsigned short port, const Bytes& datagram);
  // The next datagram within ms; false when none came.
  bool Receive(Bytes* datagram, int ms, unsigned short* fromPort = nullptr);

 private:
  int m_fd = -1;
  unsigned short m_port = 0;
};

}  // namespace velkorsim
