/*
 * Cuts pictures out of an HTTP answer that arrives in pieces, status line and headers included.
 * Feed copies bytes into the buffer that GetWriteBuffer provides, and Parse calls ParseChunk until
 * it consumes nothing more or sets an error. ParseChunk steps through status line, header and
 * body, keeps its place in m_flags, and lets Record extend the open frame over the body bytes.
 * Frames are offsets into the buffer, so they are shifted when a new buffer takes over. A body
 * with neither length nor boundary is complete only after Finish. An error stays set until Reset.
 */
#include "velkordata/streamreader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Without exact, ASCII letters in the pattern match either case; all other bytes must be equal.
bool Matches(const BYTE* at, const char* pattern, int length, bool exact) {
  for (int i = 0; i < length; ++i) {
    const auto p = static_cast<unsigned char>(pattern[i]);
    const auto d = at[i];
    if (d == p) continue;
    if (exact) return false;
    const auto lower = static_cast<unsigned char>(p >= 'A' && p <= 'Z' ? p + 32 : p);
    const auto upper = static_cast<unsigned char>(p >= 'a' && p <= 'z' ? p - 32 : p);
    if (d != lower && d != upper) return false;
  }
  return true;
}

}  // namespace

// The window counts one byte more than is searched, so callers here pass the byte count plus 1.
// With window 6 and a pattern of 4 bytes, only start and start + 1 are tried, which covers 5
// bytes. start and end change only on a match, and end is one past it.
bool FindText(const BYTE* data, int window, const char* pattern, int& start, int& end, bool exact) {
  const int length = pattern ? static_cast<int>(std::strlen(pattern)) : 0;
  if (!data || window <= 0 || length == 0 || window < length) return false;
  for (int p = start; p < start + window - length; ++p)
    if (Matches(data + p, pattern, length, exact)) {
      start = p;
      end = p + length;
      return true;
    }
  return false;
}

// Here the window is the plain byte count, unlike in FindText. The scan goes backwards, so the
// match nearest the end wins.
bool FindLastText(const BYTE* data, int window, const char* pattern, int& start, int& end, bool exact) {
  const int length = pattern ? static_cast<int>(std::strlen(pattern)) : 0;
  if (!data || window <= 0 || length == 0 || window < length) return false;
  for (int p = start + window - length; p >= start; --p)
    if (Matches(data + p, pattern, length, exact)) {
      start = p;
      end = p + length;
      return true;
    }
  return false;
}

// ---- CStreamBuffer ------------------------------------------------------------------

CStreamBuffer::CStreamBuffer(int capacity)
    : m_memory(new BYTE[static_cast<std::size_t>(std::max(capacity, 1))]), m_capacity(std::max(capacity, 1)) {}

void CStreamBuffer::Reset() {
  m_filled = 0;
  m_parsed = 0;
  m_frames.clear();
}

// A piece that doesn't fit is refused whole and the contents stay as they were.
bool CStreamBuffer::Append(const BYTE* data, int length) {
  if (length < 0 || FreeRoom() < length) return false;
  if (length) std::memcpy(m_memory.get() + m_filled, data, static_cast<std::size_t>(length));
  m_filled += length;
  return true;
}

// Both counters are clamped so that parsed <= filled <= capacity holds; a negative n counts as 0.
void CStreamBuffer::GrowFilled(int n) { m_filled = std::min(m_capacity, m_filled + std::max(n, 0)); }
void CStreamBuffer::GrowParsed(int n) { m_parsed = std::min(m_filled, m_parsed + std::max(n, 0)); }

// Carries over the unparsed bytes and those of started frames, complete or not. With parsed 500,
// filled 700 and a frame starting at 300, keep is 300, 400 bytes are copied, parsed becomes 200
// and the frame starts at 0.
bool CStreamBuffer::CopyUnfinishedFrom(const CStreamBuffer& old) {
  int keep = old.m_parsed;
  for (const CFrameRecord& f : old.m_frames)
    if (f.flags & CFrameRecord::kStarted) keep = std::min(keep, f.start);
  const int bytes = old.m_filled - keep;
  Reset();
  if (!Append(old.m_memory.get() + keep, bytes)) return false;
  m_parsed = old.m_parsed - keep;
  for (CFrameRecord f : old.m_frames) {
    // A frame that hasn't started has no bytes yet, so it has no offsets to shift.
    if (f.flags & CFrameRecord::kStarted) {
      f.start -= keep;
      f.end -= keep;
    }
    m_frames.push_back(f);
  }
  return true;
}

// An empty frame is removed from the queue too, but the result is then false. The pointer leads
// into this buffer's own memory and is valid only as long as that memory is neither freed nor
// refilled.
bool CStreamBuffer::TakeFrame(const BYTE** data, int* length) {
  if (!HasCompleteFrame()) return false;
  const CFrameRecord f = m_frames.front();
  m_frames.pop_front();
  if (f.Length() <= 0) return false;
  *data = m_memory.get() + f.start;
  *length = f.Length();
  return true;
}

// Only the newest frame can be open; a new one is added once that is complete, which keeps the
// frames in order of arrival.
CFrameRecord& CStreamBuffer::OpenFrame() {
  if (m_frames.empty() || (m_frames.back().flags & CFrameRecord::kComplete)) m_frames.emplace_back();
  return m_frames.back();
}

// ---- CStreamReader ----------------------------------------------------------------------

CStreamReader::CStreamReader(int bufferCount, int largestFrame, bool checkLength)
    : m_largestFrame(std::max(largestFrame, 1)), m_checkLength(checkLength) {
  (void)bufferCount;
}

void CStreamReader::Reset() {
  if (m_buffer) m_buffer->Reset();
  m_flags = 0;
  m_error = 0;
  m_boundary.clear();
  m_contentLength = 0;
  m_bodyCount = 0;
}

// Replacing the buffer frees the old memory, so a pointer from GetFrame must not be used after a
// later call to this method or to Feed.
bool CStreamReader::GetWriteBuffer(CStreamBuffer** buffer, int leastFree) {
  if (leastFree < 0) return false;
  if (m_buffer && m_buffer->FreeRoom() > leastFree) {
    *buffer = m_buffer.get();
    return true;
  }
  // A frame, the header window and the piece to receive always fit.
  const long long wanted = static_cast<long long>(std::max(m_largestFrame, leastFree)) + leastFree + kHeaderWindow + 1;
  // The sum is made in long long and capped here, so the cast to int below can't overflow.
  if (wanted > INT_MAX / 2) return false;
  auto fresh = std::make_unique<CStreamBuffer>(static_cast<int>(wanted));
  if (m_buffer && !fresh->CopyUnfinishedFrom(*m_buffer)) {
    m_buffer->Reset();
    return false;
  }
  if (fresh->FreeRoom() <= leastFree) return false;
  m_buffer = std::move(fresh);
  *buffer = m_buffer.get();
  return true;
}

// The received bytes must already lie at the write position; here they are only counted.
// ParseChunk returns 0 when it needs more bytes and -1 after setting m_error. One call can
// complete several frames.
int CStreamReader::Parse(CStreamBuffer* buffer, int received) {
  if (!buffer) return m_error;
  buffer->GrowFilled(received);
  while (m_error == kNone && buffer->Parsed() < buffer->Filled()) {
    const int consumed = ParseChunk(*buffer);
    if (consumed <= 0) break;
    buffer->GrowParsed(consumed);
  }
  return m_error;
}

int CStreamReader::Feed(const BYTE* data, int length) {
  while (m_error == kNone && length > 0) {
    // Limits the room asked for at once: 150000 bytes go in as 65536, 65536 and 18928.
    const int piece = std::min(length, 65536);
    CStreamBuffer* buffer = nullptr;
    if (!GetWriteBuffer(&buffer, piece)) {
      m_error = kTooLarge;
      break;
    }
    std::memcpy(buffer->WritePointer(), data, static_cast<std::size_t>(piece));
    Parse(buffer, piece);
    data += piece;
    length -= piece;
  }
  return m_error;
}

bool CStreamReader::HasFrame() const { return m_buffer && m_buffer->HasCompleteFrame(); }

bool CStreamReader::GetFrame(const BYTE** data, int* length) {
  *data = nullptr;
  *length = 0;
  return m_buffer && m_buffer->TakeFrame(data, length);
}

// Completes only a body that runs to the end of the answer. A frame with a length or boundary that
// was cut short stays incomplete. EndFrame clears kHeader, so a second call changes nothing.
bool CStreamReader::Finish() {
  if (m_error == kNone && m_buffer && (m_flags & kHeader) && !(m_flags & (kLength | kBoundary))) {
    CFrameRecord* open = m_buffer->NewestFrame();
    const int from = m_buffer->Parsed();
    if (m_buffer->Filled() > from) Record(*m_buffer, from, m_buffer->Filled(), false);
    open = m_buffer->NewestFrame();
    if (m_error == kNone && open && !(open->flags & CFrameRecord::kComplete)) {
      open->flags |= CFrameRecord::kComplete;
      m_buffer->GrowParsed(m_buffer->Filled() - m_buffer->Parsed());
      EndFrame();
    }
  }
  return HasFrame();
}

// Calls for one frame must follow on from each other, because only the first one with bytes sets
// start: 100 to 400 and then 400 to 900 give one frame from 100 to 900. The limit applies to the
// whole frame, so it also stops a body of unknown length.
bool CStreamReader::Record(CStreamBuffer& buffer, int from, int to, bool complete) {
  CFrameRecord& f = buffer.OpenFrame();
  if (to > from) {
    if (!(f.flags & CFrameRecord::kStarted)) {
      f.start = from;
      f.end = from;
      f.flags |= CFrameRecord::kStarted;
    }
    f.end = to;
  }
  if (f.Length() > m_largestFrame) {
    m_error = kTooLarge;
    return false;
  }
  if (complete) f.flags |= CFrameRecord::kComplete;
  return true;
}

// kStatus and kBoundary stay set, so the next part of a multipart stream is read from its header
// on, without a new status line.
void CStreamReader::EndFrame() {
  m_flags &= ~static_cast<DWORD>(kHeader | kContentType | kImage | kLength | kFrameEnded);
  m_contentLength = 0;
  m_bodyCount = 0;
}

// Returns how many bytes after Parsed() are done with. Positions in here count from base, which is
// added again for Record.
int CStreamReader::ParseChunk(CStreamBuffer& buffer) {
  const int base = buffer.Parsed();
  const BYTE* d = buffer.Memory() + base;
  const int n = buffer.Filled() - base;
  int furthest = 0;
  auto find = [&](int from, const char* pattern, int& at, int& end, int limit) {
    if (from >= n) return false;
    at = from;
    const int window = std::min(limit, n - from) + 1;
    return FindText(d, window, pattern, at, end, false) && end <= n;
  };
  if (!(m_flags & kStatus)) {
    int at = 0, end = 0;
    if (!find(0, "http", at, end, kHeaderWindow)) {
      const int searched = std::min(n, kHeaderWindow);
      // Bytes before the answer are dropped, except the last 4, since "http" may be split between
      // two receives.
      return searched > 4 ? searched - 4 : 0;
    }
    int le = 0, lend = 0;
    if (!find(end, "\r\n", le, lend, kHeaderWindow)) return at;
    int s = end, send = 0;
    // In "HTTP/1.1 200 OK" the search covers offsets 4 to 14 and finds 200 at 9, so the header is
    // read from offset 12 on.
    if (!FindText(d, le - end + 1, "200", s, send, true)) {
      m_error = kUnacceptable;
      return -1;
    }
    m_flags |= kStatus;
    furthest = send;
  }
  if (!(m_flags & kHeader)) {
    const int from = furthest;
    // Keywords are looked for inside this header only: up to its empty
    // line when it has arrived, else in what there is.
    int hdrAt = 0, hdrEnd = 0;
    const bool complete = find(from, "\r\n\r\n", hdrAt, hdrEnd, kHeaderWindow);
    // The 2 added bytes keep the last line's own line break inside the limit, where lineEnd needs
    // it.
    const int limit = complete ? hdrAt + 2 : n;
    auto findIn = [&](const char* pattern, int& at, int& end) {
      if (from >= limit) return false;
      at = from;
      return FindText(d, limit - from + 1, pattern, at, end, false) && end <= limit;
    };
    // -1 means that the line hasn't fully arrived. Its field is then left for a later pass, so no
    // half number or boundary is taken.
    auto lineEnd = [&](int at) {
      for (int i = at; i < limit; ++i)
        if (d[i] == '\r' || d[i] == '\n') return i;
      return -1;
    };
    int at = 0, end = 0;
    if (!(m_flags & kBoundary) && findIn("boundary=", at, end)) {
      const int le = lineEnd(end);
      if (le >= 0) {
        // The value "abc" in quotes, followed by ; and another parameter, is cut at the semicolon,
        // trimmed and unquoted to abc.
        std::string b(reinterpret_cast<const char*>(d + end), static_cast<std::size_t>(le - end));
        const auto semi = b.find(';');
        if (semi != std::string::npos) b.resize(semi);
        while (!b.empty() && (b.back() == ' ' || b.back() == '\t')) b.pop_back();
        if (b.size() >= 2 && b.front() == '"' && b.back() == '"') b = b.substr(1, b.size() - 2);
        if (b.empty() || static_cast<int>(b.size()) > kMaxBoundary) {
          m_error = kUnacceptable;
          return -1;
        }
        m_boundary = b;
        m_flags |= kBoundary;
        // Stops at the line break, not after it: if this is the last header line, the empty line
        // can still be found on the next pass.
        furthest = std::max(furthest, le);
      }
    }
    if (!(m_flags & kContentType) && findIn("content-type:", at, end)) {
      const int le = lineEnd(end);
      if (le >= 0) {
        std::string value(reinterpret_cast<const char*>(d + end), static_cast<std::size_t>(le - end));
        for (char& c : value) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        // A type that is neither an image nor a multipart stream is refused
        // at once instead of waiting for an image type that never comes.
        if (value.find("image/") != std::string::npos) {
          m_flags |= kImage;
          m_contentLength = 0;
          m_bodyCount = 0;
        } else if (value.find("multipart/") == std::string::npos) {
          m_error = kUnacceptable;
          return -1;
        }
        m_flags |= kContentType;
        furthest = std::max(furthest, le);
      }
    }
    if (!(m_flags & kLength) && findIn("content-length:", at, end)) {
      const int le = lineEnd(end);
      if (le >= 0) {
        std::string value(reinterpret_cast<const char*>(d + end), static_cast<std::size_t>(le - end));
        // Text that doesn't begin with a number gives 0. With m_checkLength an oversized picture
        // is refused before its body is read.
        const long v = std::strtol(value.c_str(), nullptr, 10);
        if (v < 0 || (m_checkLength && v > m_largestFrame) || v > INT_MAX) {
          m_error = kTooLarge;
          return -1;
        }
        m_contentLength = static_cast<int>(v);
        m_flags |= kLength;
        furthest = std::max(furthest, le);
      }
    }
    if (!complete) {
      if (n - from > kHeaderWindow) {
        m_error = kUnacceptable;
        return -1;
      }
      return furthest;
    }
    if (!(m_flags & kImage)) {
      // A multipart stream's own header leads to the first part, whose
      // header is read next; any other header without an image type is
      // refused.
      if (!(m_flags & kBoundary)) {
        m_error = kUnacceptable;
        return -1;
      }
      // The type and length belonged to the stream as a whole. They are cleared so that the part's
      // own fields are read, while the boundary is kept.
      m_flags &= ~static_cast<DWORD>(kContentType | kLength);
      m_contentLength = 0;
      return hdrEnd;
    }
    m_flags |= kHeader;
    m_flags &= ~static_cast<DWORD>(kFrameEnded);
    m_bodyCount = 0;
    furthest = hdrEnd;
  }

  // The body.
  const int start = furthest;
  if (m_flags & kLength) {
    // With a length of 1000 and 400 bytes here, 400 are taken now and the next call needs 600.
    const int need = m_contentLength - m_bodyCount;
    const int take = std::min(need, n - start);
    if (!Record(buffer, base + start, base + start + take, take == need)) return -1;
    m_bodyCount += take;
    if (take == need) {
      if (need == 0) buffer.OpenFrame().flags |= CFrameRecord::kComplete;
      EndFrame();
    }
    return start + take;
  }
  if (m_flags & kBoundary) {
    int at = start, end = 0;
    if (n - start >= static_cast<int>(m_boundary.size()) &&
        FindText(d, n - start + 1, m_boundary.c_str(), at, end, false)) {
      // The dashes and line break before the boundary aren't part of the picture. If the body is
      // JPEG, CR, LF, --abc, the match is at 8 and stop goes to 6 and then to 4.
      int stop = at;
      if (stop - start >= 2 && d[stop - 1] == '-' && d[stop - 2] == '-') stop -= 2;
      if (stop - start >= 2 && d[stop - 2] == '\r' && d[stop - 1] == '\n') stop -= 2;
      if (!Record(buffer, base + start, base + stop, true)) return -1;
      EndFrame();
      return end;
    }
    // Keep what could be the start of a boundary split across receives.
    const int keep = std::max(0, static_cast<int>(m_boundary.size()) + 3);
    const int upto = std::max(start, n - keep);
    if (!Record(buffer, base + start, base + upto, false)) return -1;
    return upto;
  }
  // Neither length nor boundary: the body runs to the end of the answer.
  if (!Record(buffer, base + start, base + n, false)) return -1;
  return n;
}
