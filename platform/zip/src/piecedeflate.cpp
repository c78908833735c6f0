// One large entry deflated in pieces on several threads: the pieces carry
// the window before them as a preset dictionary, so the stream compresses
// about as well as one made in a single pass.
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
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

// The pieces of one entry: every piece is taken by one thread (Take, or
// Work for the next ones left), and Assemble joins them once all threads
// are done. An entry of at most one piece is one DeflateEntry.
class PieceJob {
 public:
  PieceJob(const std::uint8_t* bytes, std::size_t size)
      : m_bytes(bytes),
        m_size(size),
        m_count(size <= kDeflatePiece ? 1 : (size + kDeflatePiece - 1) / kDeflatePiece),
        m_pieces(m_count) {}

  std::size_t Count() const { return m_count; }

  void Take(std::size_t i) noexcept {
    try {
      if (m_count == 1) {
        m_pieces[0].ok = DeflateEntry(m_bytes, m_size, m_whole);
        return;
      }
      const std::size_t at = i * kDeflatePiece;
      detail::EntryDeflater stream;  // a piece is large enough to pay for its own
      m_pieces[i].ok =
          DeflatePiece(stream, m_bytes, at, std::min(kDeflatePiece, m_size - at), i + 1 == m_count, m_pieces[i]);
    } catch (const std::exception&) {
      m_pieces[i].ok = false;  // out of memory: the entry fails, not the program
    }
  }

  // Takes the pieces no thread has taken yet, until none is left.
  void Work() noexcept {
    for (std::size_t i = m_next++; i < m_count; i = m_next++) Take(i);
  }

  bool Assemble(DeflatedEntry& out) {
    if (m_count == 1) {
      out = std::move(m_whole);
      return out.ok;
    }
    out = DeflatedEntry{};
    out.size = m_size;
    std::size_t total = 0;
    for (const Piece& p : m_pieces) {
      if (!p.ok) return false;
      total += p.data.size();
    }
    try {
      out.data.reserve(total);
    } catch (const std::exception&) {
      return false;
    }
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < m_count; ++i) {
      out.data.insert(out.data.end(), m_pieces[i].data.begin(), m_pieces[i].data.end());
      const std::size_t length = std::min(kDeflatePiece, m_size - i * kDeflatePiece);
      crc = static_cast<std::uint32_t>(::crc32_combine64(crc, m_pieces[i].crc, static_cast<z_off64_t>(length)));
    }
    out.crc = crc;
    out.ok = true;
    return true;
  }

 private:
  const std::uint8_t* m_bytes;
  std::size_t m_size;
  std::size_t m_count;
  std::vector<Piece> m_pieces;
  DeflatedEntry m_whole;
  std::atomic<std::size_t> m_next{0};
};

bool DeflateEntryInPieces(const void* data, std::size_t size, DeflatedEntry& out, unsigned threads) {
  if (size <= kDeflatePiece) return DeflateEntry(data, size, out);
  out = DeflatedEntry{};
  std::unique_ptr<PieceJob> job;
  try {
    job = std::make_unique<PieceJob>(static_cast<const std::uint8_t*>(data), size);
  } catch (const std::exception&) {
    return false;
  }
  // The pieces on the threads the machine has (the compile waits for the
  // whole package).
  qv::ParallelFor(job->Count(), threads, [&](std::size_t i) { job->Take(i); });
  return job->Assemble(out);
}

DeflateAhead::DeflateAhead(std::vector<std::uint8_t> bytes, unsigned threads) : m_bytes(std::move(bytes)) {
  try {
    m_job = std::make_unique<PieceJob>(m_bytes.data(), m_bytes.size());
  } catch (const std::exception&) {
    return;  // out of memory: the entry fails, not the program
  }
  const std::size_t workers = std::min<std::size_t>(threads == 0 ? qv::ParallelThreads() : threads, m_job->Count());
  // A thread that cannot be started (no thread or no memory for one) leaves
  // the pieces to those running, and those left to Finish.
  try {
    m_workers.reserve(workers);
    for (std::size_t t = 0; t < workers; ++t) m_workers.emplace_back([job = m_job.get()] { job->Work(); });
  } catch (const std::exception&) {
  }
}

DeflateAhead::~DeflateAhead() {
  for (std::thread& w : m_workers)
    if (w.joinable()) w.join();
}

const DeflatedEntry& DeflateAhead::Finish() {
  if (!m_finished && m_job) {
    // The caller takes what no thread has taken yet instead of waiting.
    m_job->Work();
    for (std::thread& w : m_workers) w.join();
    m_workers.clear();
    m_job->Assemble(m_entry);
    m_finished = true;
  }
  return m_entry;
}

}  // namespace qv::zip
