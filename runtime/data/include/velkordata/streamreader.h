// The reader of HTTP image answers: one image with its length, or a
// multipart stream of images separated by a boundary (the motion-JPEG
// streams of network cameras). Bytes arrive in pieces of any size; the
// reader finds the status line, the headers of the answer and of each part,
// and records each image's bytes as a frame.
//
// Input is untrusted: every search stays inside the bytes received, a frame
// never exceeds the largest frame given at construction, a boundary or a
// header line longer than the reader keeps is refused, and a refused answer
// stops the reader (its error stays until Reset).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/types.h"

// Searches data[start .. start + window) for pattern: positions from start
// while position < start + window - pattern length (the position at which the
// pattern would just fit is not tried, so a caller that wants the end of its
// data searched passes one more). exact false ignores ASCII case. On a match
// start becomes the match and end the byte behind it.
bool FindText(const BYTE* data, int window, const char* pattern, int& start, int& end, bool exact);
// The same from the last position downward.
bool FindLastText(const BYTE* data, int window, const char* pattern, int& start, int& end, bool exact);

struct CFrameRecord {
  enum : DWORD { kStarted = 1, kComplete = 2 };
  DWORD flags = 0;
  int start = 0;  // offsets into the buffer's memory
  int end = 0;
  int Length() const { return end - start; }
};

class CStreamBuffer {
 public:
  explicit CStreamBuffer(int capacity);
  CStreamBuffer(const CStreamBuffer&) = delete;
  CStreamBuffer& operator=(const CStreamBuffer&) = delete;

  void Reset();
  // Appends bytes; false when the free room is smaller.
  bool Append(const BYTE* data, int length);
  void GrowFilled(int n);
  void GrowParsed(int n);
  // Takes the bytes of old that are still needed (unfinished frames and
  // unparsed bytes), keeping its frame records; false when they do not fit.
  bool CopyUnfinishedFrom(const CStreamBuffer& old);
  // The oldest complete frame: its first byte and length, the record
  // dropped; false when there is none or it is empty.
  bool TakeFrame(const BYTE** data, int* length);

  int Capacity() const { return m_capacity; }
  int Filled() const { return m_filled; }
  int Parsed() const { return m_parsed; }
  int FreeRoom() const { return m_capacity - m_filled; }
  BYTE* Memory() { return m_memory.get(); }
  const BYTE* Memory() const { return m_memory.get(); }
  BYTE* WritePointer() { return m_memory.get() + m_filled; }
  // The record that takes body bytes: the newest one while it is not
  // complete, else a new one.
  CFrameRecord& OpenFrame();
  CFrameRecord* NewestFrame() { return m_frames.empty() ? nullptr : &m_frames.back(); }
  bool HasCompleteFrame() const { return !m_frames.empty() && (m_frames.front().flags & CFrameRecord::kComplete); }
  bool HasPending() const { return m_parsed < m_filled || !m_frames.empty(); }

 private:
  std::unique_ptr<BYTE[]> m_memory;
  int m_capacity = 0;
  int m_filled = 0;
  int m_parsed = 0;
  std::deque<CFrameRecord> m_frames;
};

class CStreamReader {
 public:
  enum Flags : DWORD {
    kStatus = 1,
    kHeader = 2,
    kContentType = 4,
    kLength = 32,
    kBoundary = 64,
    kImage = 128,
    kFrameEnded = 256,
  };
  enum Error : int { kNone = 0, kUnacceptable = 1, kTooLarge = 2, kUnrecorded = 3 };
  // The longest text a boundary may have.
  static constexpr int kMaxBoundary = 259;
  // How far a header keyword is looked for ahead of the current position.
  static constexpr int kHeaderWindow = 1600;

  CStreamReader(int bufferCount, int largestFrame, bool checkLength);

  void Reset();
  // A buffer with more than leastFree bytes of free room.
  bool GetWriteBuffer(CStreamBuffer** buffer, int leastFree);
  // The buffer received n more bytes at its write pointer; parses them.
  int Parse(CStreamBuffer* buffer, int received);
  bool HasFrame() const;
  // The oldest complete frame (valid until the next call on the reader).
  bool GetFrame(const BYTE** data, int* length);
  int GetError() const { return m_error; }
  DWORD GetFlags() const { return m_flags; }
  const std::string& GetBoundary() const { return m_boundary; }

  // Copies bytes in and parses them (GetWriteBuffer and Parse); the error.
  int Feed(const BYTE* data, int length);
  // The answer ended: a body read to its end without length or boundary
  // becomes a frame. True when a frame is ready.
  bool Finish();

 private:
  // Consumes what it can of the buffer's unparsed bytes: the count, 0 when
  // it needs more, -1 on an error.
  int ParseChunk(CStreamBuffer& buffer);
  bool Record(CStreamBuffer& buffer, int from, int to, bool complete);
  void EndFrame();

  DWORD m_flags = 0;
  std::string m_boundary;
  int m_contentLength = 0;
  int m_bodyCount = 0;
  int m_largestFrame;
  int m_error = 0;
  bool m_checkLength;
  std::unique_ptr<CStreamBuffer> m_buffer;
};
