// One large entry deflated in pieces on several threads: the pieces carry
// the window before them as a preset dictionary, so the stream compresses
// about as well as one made in a single pass.
#include <zlib.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "deflatework.h"
#include "qvcore/parallel.h"
#include "qvzip/zip.h"

namespace qv::zip {

namespace {

constexpr std::size_t kWindow = 32u << 10;

struct Piece {
  std::vector<std::uint8_t> data;
  std::uint32_t crc = 0;
  bool ok = false;
};

// The raw deflate stream of bytes [at, at + size) of the entry; the last
// piece finishes the stream, the others end with a flush to a byte boundary.
bool DeflatePiece(detail::EntryDeflater& stream, const std::uint8_t* entry, std::size_t at, std::size_t size, bool last,
                  Piece& out) {
  out.crc = static_cast<std::uint32_t>(::crc32_z(0, entry + at, static_cast<z_size_t>(size)));
  z_stream* zp = stream.Begin();
  if (!zp) return false;
  z_stream& z = *zp;
  bool ok = true;
  if (at > 0) {
    const std::size_t window = std::min(at, kWindow);
    ok = deflateSetDictionary(&z, entry + at - window, static_cast<uInt>(window)) == Z_OK;
  }
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  std::size_t done = 0;
  int rc = Z_OK;
  if (ok) {
    out.data.resize(deflateBound(&z, static_cast<uLong>(size)) + 64);
    z.next_in = const_cast<Bytef*>(entry + at);
    z.avail_in = static_cast<uInt>(size);
    for (;;) {
      if (out.data.size() - done < 64) out.data.resize(out.data.size() * 2 + 64);
      z.next_out = out.data.data() + done;
      z.avail_out = static_cast<uInt>(out.data.size() - done);
      rc = deflate(&z, flush);
      done = static_cast<std::size_t>(z.next_out - out.data.data());
      if (rc == Z_STREAM_END) break;
      if (rc != Z_OK) break;
      // A flush is complete when the input is taken and room was left over.
      if (!last && z.avail_in == 0 && z.avail_out > 0) break;
    }
    ok = last ? rc == Z_STREAM_END : rc == Z_OK;
  }
  out.data.resize(ok ? done : 0);
  return ok;
}

}  // namespace

bool DeflateEntryInPieces(const void* data, std::size_t size, DeflatedEntry& out, unsigned threads) {
  if (size <= kDeflatePiece) return DeflateEntry(data, size, out);
  out = DeflatedEntry{};
  out.size = size;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const std::size_t count = (size + kDeflatePiece - 1) / kDeflatePiece;
  std::vector<Piece> pieces;
  try {
    pieces.resize(count);
  } catch (const std::exception&) {
    return false;
  }
  // The pieces on the threads the machine has (the compile waits for the
  // whole package): a piece is large enough to pay for its own stream.
  qv::ParallelFor(count, threads, [&](std::size_t i) {
    const std::size_t at = i * kDeflatePiece;
    try {
      detail::EntryDeflater stream;
      pieces[i].ok = DeflatePiece(stream, bytes, at, std::min(kDeflatePiece, size - at), i + 1 == count, pieces[i]);
    } catch (const std::exception&) {
      pieces[i].ok = false;  // out of memory: the entry fails, not the program
    }
  });
  std::size_t total = 0;
  for (const Piece& p : pieces) {
    if (!p.ok) return false;
    total += p.data.size();
  }
  try {
    out.data.reserve(total);
  } catch (const std::exception&) {
    return false;
  }
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < count; ++i) {
    out.data.insert(out.data.end(), pieces[i].data.begin(), pieces[i].data.end());
    const std::size_t length = std::min(kDeflatePiece, size - i * kDeflatePiece);
    crc = static_cast<std::uint32_t>(::crc32_combine64(crc, pieces[i].crc, static_cast<z_off64_t>(length)));
  }
  out.crc = crc;
  out.ok = true;
  return true;
}

DeflateAhead::DeflateAhead(std::vector<std::uint8_t> bytes, unsigned threads)
    : m_bytes(std::move(bytes)), m_threads(threads) {
  try {
    m_thread = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    Run();  // no thread to be had: deflated here and now
  }
}

DeflateAhead::~DeflateAhead() {
  if (m_thread.joinable()) m_thread.join();
}

const DeflatedEntry& DeflateAhead::Finish() {
  if (m_thread.joinable()) m_thread.join();
  return m_entry;
}

void DeflateAhead::Run() noexcept {
  try {
    if (!DeflateEntryInPieces(m_bytes.data(), m_bytes.size(), m_entry, m_threads)) m_entry.ok = false;
  } catch (const std::exception&) {
    m_entry = DeflatedEntry{};  // out of memory: the entry fails, not the program
  }
}

}  // namespace qv::zip
