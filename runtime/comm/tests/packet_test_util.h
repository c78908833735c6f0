// A packet object that captures the frames it sends, on a recording list.
#pragma once

#include <vector>

#include "qvtest/testsupport.h"
#include "velkorcomm/xpacket.h"
#include "velkorcommsim/recordinglist.h"

class CapturePacket : public CXPacket {
 public:
  explicit CapturePacket(CSocketList* list) : CXPacket(list, 0) {}
  std::vector<std::vector<BYTE>> frames;
  unsigned short handle = 0x1234;

  // Decodes one data block (the bytes after the device handle).
  int Parse(const std::vector<BYTE>& block) {
    std::vector<char> copy(block.begin(), block.end());
    char* p = copy.data();
    return ParseData(p, copy.data() + copy.size());
  }

 protected:
  int SendFrame(char* buffer, int payloadLength, unsigned char type) override {
    std::vector<BYTE> f{type, static_cast<BYTE>((payloadLength + 2) >> 8),
                        static_cast<BYTE>((payloadLength + 2) & 0xFF), static_cast<BYTE>(handle >> 8),
                        static_cast<BYTE>(handle & 0xFF)};
    f.insert(f.end(), buffer + 5, buffer + 5 + payloadLength);
    frames.push_back(f);
    return 1;
  }
};
