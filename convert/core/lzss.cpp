// LZSS compressor of compiled pictures: a 4096-byte ring window searched
// through a binary tree, matches of 2 to 17 bytes, groups of eight codes
// behind a flag byte.
#include <cstring>
#include <mutex>

#include "qvconvert/datablock.h"
#include "qvcore/byteorder.h"
#include "qvpanelcaps/pnl.h"

namespace {

constexpr int kWindow = 4096;
constexpr int kLookAhead = 17;
constexpr int kAnchor = 4096;  // its larger-child link holds the root

// The window and the tree live for the whole process: a call clears the
// tree but not the window, whose old bytes can steer the search at the end
// of a source (never the length of a match).
struct Compressor {
  BYTE window[kWindow] = {};
  int parent[kWindow + 1] = {};   // 0: not in the tree
  int smaller[kWindow + 1] = {};  // 0: none
  int larger[kWindow + 1] = {};
  std::mutex lock;

  BYTE At(int pos) const { return window[pos & (kWindow - 1)]; }

  void ResetTree() {
    std::memset(parent, 0, sizeof parent);
    std::memset(smaller, 0, sizeof smaller);
    std::memset(larger, 0, sizeof larger);
  }

  void SetParent(int node, int p) {
    if (node) parent[node] = p;
  }

  // Inserts q and finds its longest match among the nodes.
  void Insert(int q, int& matchLength, int& matchPos) {
    matchLength = 0;
    if (q == 0) return;
    smaller[q] = larger[q] = 0;
    int t = larger[kAnchor];
    if (t == 0) {
      larger[kAnchor] = q;
      parent[q] = kAnchor;
      return;
    }
    for (;;) {
      int i = 0;
      while (i < kLookAhead && At(q + i) == At(t + i)) i++;
      if (i >= matchLength) {
        matchLength = i;
        matchPos = t;
      }
      if (i >= kLookAhead) {
        // q takes t's place.
        parent[q] = parent[t];
        smaller[q] = smaller[t];
        larger[q] = larger[t];
        SetParent(smaller[t], q);
        SetParent(larger[t], q);
        const int p = parent[t];
        if (larger[p] == t)
          larger[p] = q;
        else
          smaller[p] = q;
        parent[t] = 0;
        return;
      }
      int& child = At(q + i) < At(t + i) ? smaller[t] : larger[t];
      if (child == 0) {
        child = q;
        parent[q] = t;
        return;
      }
      t = child;
    }
  }

  void Remove(int s) {
    if (parent[s] == 0) return;
    int q;
    if (larger[s] == 0) {
      q = smaller[s];
    } else if (smaller[s] == 0) {
      q = larger[s];
    } else {
      q = smaller[s];
      if (larger[q] != 0) {
        do q = larger[q];
        while (larger[q] != 0);
        larger[parent[q]] = smaller[q];
        SetParent(smaller[q], parent[q]);
        smaller[q] = smaller[s];
        SetParent(smaller[s], q);
      }
      larger[q] = larger[s];
      SetParent(larger[s], q);
    }
    SetParent(q, parent[s]);
    const int p = parent[s];
    if (larger[p] == s)
      larger[p] = q;
    else
      smaller[p] = q;
    parent[s] = 0;
  }
};

Compressor& TheCompressor() {
  static Compressor c;
  return c;
}

// Output of groups: a flag byte and the items of up to eight codes.
class GroupWriter {
 public:
  GroupWriter(BYTE* out, long capacity, bool lsbCodes) : m_out(out), m_capacity(capacity), m_lsb(lsbCodes) {}

  bool Literal(BYTE b) {
    m_flags |= m_mask;
    m_items[m_itemCount++] = b;
    return Step();
  }

  bool Code(WORD code) {
    qv::Store16(m_items + m_itemCount, code, m_lsb ? qv::ByteOrder::LittleEndian : qv::ByteOrder::BigEndian);
    m_itemCount += 2;
    return Step();
  }

  // Writes the group; false when it does not fit.
  bool Flush() {
    const long groupSize = 1 + m_itemCount;
    if (m_written + groupSize > m_capacity) return false;
    m_out[m_written] = m_flags;
    std::memcpy(m_out + m_written + 1, m_items, static_cast<size_t>(m_itemCount));
    m_written += groupSize;
    m_flags = 0;
    m_mask = 0x80;
    m_itemCount = 0;
    m_codes = 0;
    return true;
  }

  long Written() const { return m_written; }

 private:
  bool Step() {
    m_mask >>= 1;
    if (++m_codes == 8) return Flush();
    return true;
  }

  BYTE* m_out;
  long m_capacity;
  bool m_lsb;
  long m_written = 0;
  BYTE m_flags = 0;
  BYTE m_mask = 0x80;
  BYTE m_items[16] = {};
  int m_itemCount = 0;
  int m_codes = 0;
};

}  // namespace

int CompressLzss(const BYTE* source, BYTE* destination, long sourceLength, long capacity) {
  if (!destination || capacity <= 0 || sourceLength < 0 || (sourceLength > 0 && !source)) return 0;
  Compressor& c = TheCompressor();
  std::lock_guard<std::mutex> hold(c.lock);
  const bool lsbCodes = pnlGetPanelType("") == 14;
  GroupWriter out(destination, capacity, lsbCodes);

  int r = 1;
  long next = 0;
  int ahead = 0;
  while (ahead < kLookAhead && next < sourceLength) c.window[(r + ahead++) & (kWindow - 1)] = source[next++];
  c.ResetTree();
  c.larger[kAnchor] = r;
  c.parent[r] = kAnchor;

  int matchLength = 0;
  int matchPos = 0;
  while (ahead > 0) {
    if (matchLength > ahead) matchLength = ahead;
    int n;
    if (matchLength <= 1) {
      if (!out.Literal(c.window[r])) return 0;
      n = 1;
    } else {
      const WORD code = static_cast<WORD>((((r - matchPos) & (kWindow - 1)) << 4) | (matchLength - 2));
      if (!out.Code(code)) return 0;
      n = matchLength;
    }
    for (int i = 0; i < n; ++i) {
      const int s = (r + kLookAhead) & (kWindow - 1);
      c.Remove(s);
      if (next < sourceLength)
        c.window[s] = source[next++];
      else
        ahead--;
      r = (r + 1) & (kWindow - 1);
      if (ahead > 0) c.Insert(r, matchLength, matchPos);
    }
  }
  if (!out.Code(0)) return 0;
  if (!out.Flush()) return 0;
  return static_cast<int>(out.Written());
}
