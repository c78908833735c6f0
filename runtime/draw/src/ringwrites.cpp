#include "ringwrites.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "velkordraw/shading.h"

namespace velkordraw::rings {

namespace {

COLORREF LanesColour(std::uint64_t v) {
  return static_cast<COLORREF>((v & 0xFF) | ((v >> 8) & 0xFF00) | ((v >> 16) & 0xFF0000));
}

}  // namespace

bool Recorder::Room(long long count) {
  if (m_failed || count < 0 || static_cast<unsigned long long>(count) > kMaxWrites - m_ops.size()) {
    m_failed = true;
    return false;
  }
  return true;
}

void Recorder::Put(long long row, long long column, COLORREF colour) {
  if (Room(1)) m_ops.push_back({row, column, colour & 0xFFFFFF, -1});
}

void Recorder::Blend(long long row, long long column, std::uint64_t lanes, unsigned level) {
  if (Room(1)) m_ops.push_back({row, column, LanesColour(lanes), static_cast<int>(level)});
}

void Recorder::PutRow(long long row, long long column0, long long column1, COLORREF colour) {
  if (column1 <= column0 || !Room(column1 - column0)) return;
  for (long long c = column0; c < column1; ++c) m_ops.push_back({row, c, colour & 0xFFFFFF, -1});
}

void Recorder::PutColumn(long long column, long long row0, long long row1, COLORREF colour) {
  if (row1 <= row0 || !Room(row1 - row0)) return;
  for (long long r = row0; r < row1; ++r) m_ops.push_back({r, column, colour & 0xFFFFFF, -1});
}

std::shared_ptr<const Plan> Plan::Make(const Recorder& recorder, long long anchorRow, long long anchorColumn,
                                       long long rowWidth) {
  using velkordraw::shading::BlendLanes;
  using velkordraw::shading::SpreadLanes;
  auto unusable = [] {
    auto plan = std::make_shared<Plan>();
    plan->m_usable = false;
    return plan;
  };
  if (recorder.m_failed) return unusable();
  auto plan = std::make_shared<Plan>();
  // Each write's byte offset from the anchor pixel: rows run up the bits.
  struct Placed {
    long long offset;
    const Recorder::Op* op;
  };
  std::vector<Placed> placed;
  placed.reserve(recorder.m_ops.size());
  constexpr long long kLimit = std::numeric_limits<std::int32_t>::max() / 2;
  for (const Recorder::Op& op : recorder.m_ops) {
    const long long dr = op.row - anchorRow, dc = op.column - anchorColumn;
    if (dr < -kLimit / 8 || dr > kLimit / 8 || dc < -kLimit / 8 || dc > kLimit / 8) return unusable();
    const long long offset = -dr * rowWidth + dc * 3;
    if (offset < -kLimit || offset > kLimit) return unusable();
    placed.push_back({offset, &op});
    if (plan->m_rowHigh < plan->m_rowLow) {
      plan->m_rowLow = plan->m_rowHigh = dr;
      plan->m_columnLow = plan->m_columnHigh = dc;
    } else {
      plan->m_rowLow = std::min(plan->m_rowLow, dr);
      plan->m_rowHigh = std::max(plan->m_rowHigh, dr);
      plan->m_columnLow = std::min(plan->m_columnLow, dc);
      plan->m_columnHigh = std::max(plan->m_columnHigh, dc);
    }
  }
  // Writes to different pixels commute: they are laid in the order of the
  // bytes, each pixel's own writes kept in the order drawn.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
  // Each pixel's writes folded to one: a put leaves the colour it puts
  // whatever was under, and a blend after it gives a colour known here.
  // Blends before any put read the surface and stay as they were drawn.
  std::vector<Write> pixels;
  std::vector<Recorder::Op> blends;
  for (std::size_t i = 0; i < placed.size();) {
    const long long offset = placed[i].offset;
    bool known = false;
    COLORREF colour = 0;
    blends.clear();
    for (; i < placed.size() && placed[i].offset == offset; ++i) {
      const Recorder::Op& op = *placed[i].op;
      if (op.level < 0) {
        known = true;
        colour = op.colour;
        blends.clear();
      } else if (known) {
        colour = LanesColour(BlendLanes(SpreadLanes(op.colour), SpreadLanes(colour), static_cast<unsigned>(op.level)));
      } else {
        blends.push_back(op);
      }
    }
    if (known)
      pixels.push_back({static_cast<std::int32_t>(offset), colour, 1, kRow});
    else
      for (const Recorder::Op& b : blends)
        pixels.push_back({static_cast<std::int32_t>(offset), b.colour, 1, static_cast<std::uint8_t>(b.level)});
  }
  // Every pixel now takes one write, or its blends in order, so the puts
  // may be laid in any order: three or more side by side in a row as a
  // strip of their bytes (the rings of a side lie next to each other), two
  // of one colour as a run, then what is left as runs up columns.
  constexpr unsigned kLongest = std::numeric_limits<std::uint16_t>::max();
  auto puts = [&pixels](std::size_t a, std::size_t b) {
    return pixels[a].level == kRow && pixels[b].level == kRow && pixels[a].colour == pixels[b].colour;
  };
  std::vector<bool> taken(pixels.size(), false);
  std::vector<Write>& out = plan->m_writes;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i].level != kRow) continue;
    std::size_t j = i + 1;
    while (j < pixels.size() && j - i < kLongest && pixels[j].level == kRow &&
           pixels[j].offset == pixels[j - 1].offset + 3)
      ++j;
    if (j - i >= 3) {
      Write strip{pixels[i].offset, static_cast<COLORREF>(plan->m_bytes.size()), static_cast<std::uint16_t>(j - i),
                  kStrip};
      for (std::size_t k = i; k < j; ++k) {
        const COLORREF c = pixels[k].colour;
        plan->m_bytes.push_back(static_cast<BYTE>(c >> 16));
        plan->m_bytes.push_back(static_cast<BYTE>(c >> 8));
        plan->m_bytes.push_back(static_cast<BYTE>(c));
      }
      out.push_back(strip);
      std::fill(taken.begin() + static_cast<std::ptrdiff_t>(i), taken.begin() + static_cast<std::ptrdiff_t>(j), true);
      i = j - 1;
      continue;
    }
    j = i + 1;
    while (j < pixels.size() && j - i < kLongest && puts(i, j) && pixels[j].offset == pixels[j - 1].offset + 3) ++j;
    if (j - i < 2) continue;
    out.push_back({pixels[i].offset, pixels[i].colour, static_cast<std::uint16_t>(j - i), kRow});
    std::fill(taken.begin() + static_cast<std::ptrdiff_t>(i), taken.begin() + static_cast<std::ptrdiff_t>(j), true);
    i = j - 1;
  }
  auto putAt = [&pixels](long long offset) -> std::size_t {
    auto it = std::lower_bound(pixels.begin(), pixels.end(), offset,
                               [](const Write& w, long long o) { return w.offset < o; });
    for (; it != pixels.end() && it->offset == offset; ++it)
      if (it->level == kRow) return static_cast<std::size_t>(it - pixels.begin());
    return pixels.size();
  };
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (taken[i]) continue;
    if (pixels[i].level != kRow) {
      out.push_back(pixels[i]);
      continue;
    }
    Write run{pixels[i].offset, pixels[i].colour, 1, kColumn};
    taken[i] = true;
    for (std::size_t k = putAt(pixels[i].offset + rowWidth);
         k < pixels.size() && !taken[k] && puts(i, k) && run.count < kLongest; k = putAt(pixels[k].offset + rowWidth)) {
      taken[k] = true;
      ++run.count;
    }
    out.push_back(run);
  }
  // Laid in the order of their first bytes; a pixel's blends keep theirs.
  std::stable_sort(out.begin(), out.end(), [](const Write& a, const Write& b) { return a.offset < b.offset; });
  plan->m_rowWidth = rowWidth;
  return plan;
}

bool SurfaceTakesPlans(CDibDC* s) {
  HDC dc = s ? s->GetHDC() : nullptr;
  HBITMAP bitmap = s ? s->GetBitmap() : nullptr;
  if (!dc || !bitmap || dc->bitmap != bitmap) return false;
  const POINT origin = s->GetOriginPoint();
  return bitmap->BitsPerPixel() == 24 && !bitmap->TopDown() && bitmap->Stride() == s->GetRowWidth() &&
         bitmap->Height() == s->GetBitmapRows() && dc->viewportOrg.x == origin.x && dc->viewportOrg.y == origin.y &&
         dc->DrawableIsBox();
}

bool Plan::Fits(CDibDC* s, long long anchorRow, long long anchorColumn) const {
  if (!m_usable) return false;
  if (m_rowHigh < m_rowLow) return true;  // nothing to lay
  const RECT reach = s->ReachableBox();
  const RECT drawable = s->GetHDC()->DrawableBox();
  const long long top = std::max(reach.top, drawable.top), bottom = std::min(reach.bottom, drawable.bottom);
  const long long left = std::max(reach.left, drawable.left), right = std::min(reach.right, drawable.right);
  return anchorRow + m_rowLow >= top && anchorRow + m_rowHigh < bottom && anchorColumn + m_columnLow >= left &&
         anchorColumn + m_columnHigh < right;
}

void Plan::Lay(CDibDC* s, long long anchorRow, long long anchorColumn) const {
  using velkordraw::shading::BlendLanes;
  using velkordraw::shading::SpreadLanes;
  if (m_writes.empty()) return;
  BYTE* const bits = s->GetBitmap()->Bits();
  const long long anchor =
      (s->GetBitmapRows() - 1 - anchorRow) * static_cast<long long>(s->GetRowWidth()) + anchorColumn * 3;
  const long long up = m_rowWidth;
  for (const Write& w : m_writes) {
    BYTE* q = bits + (anchor + w.offset);
    // The pixel's bytes (blue, green, red) in one value, kept in registers.
    const std::uint32_t bgr = ((w.colour >> 16) & 0xFF) | (w.colour & 0xFF00) | ((w.colour & 0xFF) << 16);
    if (w.level == kStrip) {
      // Eight bytes a store, the last store ending where the strip ends.
      const BYTE* from = m_bytes.data() + w.colour;
      const std::size_t n = 3u * w.count;
      for (std::size_t at = 0; at + 8 < n; at += 8) std::memcpy(q + at, from + at, 8);
      std::memcpy(q + n - 8, from + n - 8, 8);
      continue;
    }
    if (w.level >= kColumn) {
      const std::uint16_t low = static_cast<std::uint16_t>(bgr);
      const BYTE high = static_cast<BYTE>(bgr >> 16);
      const long long step = w.level == kRow ? 3 : up;
      for (unsigned n = w.count; n; --n, q += step) {
        std::memcpy(q, &low, 2);
        q[2] = high;
      }
    } else {
      const std::uint64_t under = static_cast<std::uint64_t>(q[2]) | (static_cast<std::uint64_t>(q[1]) << 16) |
                                  (static_cast<std::uint64_t>(q[0]) << 32);
      const std::uint64_t v = BlendLanes(SpreadLanes(w.colour), under, w.level);
      q[0] = static_cast<BYTE>(v >> 32);
      q[1] = static_cast<BYTE>(v >> 16);
      q[2] = static_cast<BYTE>(v);
    }
  }
}

namespace {

// A few dozen looks per thread (every button of one look shares one), in
// sets of four: a look met again stays while three others of its set come
// and go.
struct PlanCache {
  static constexpr std::size_t kSets = 16, kWays = 4;
  struct Slot {
    Key key;
    std::shared_ptr<const Plan> plan;
    std::uint64_t used = 0;
  };
  std::array<std::array<Slot, kWays>, kSets> sets;
  std::uint64_t clock = 0;
};

PlanCache& Cache() {
  thread_local PlanCache cache;
  return cache;
}

std::array<PlanCache::Slot, PlanCache::kWays>& SetOf(const Key& key) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(static_cast<std::uint64_t>(key.kind));
  for (int v : key.values) mix(static_cast<std::uint32_t>(v));
  mix(static_cast<std::uint64_t>(key.rowWidth));
  for (int i = 0; i < key.colourCount; ++i) mix(key.colours[i]);
  return Cache().sets[static_cast<std::size_t>(h >> 32) % PlanCache::kSets];
}

}  // namespace

std::shared_ptr<const Plan> Find(const Key& key) {
  for (PlanCache::Slot& slot : SetOf(key))
    if (slot.plan && slot.key == key) {
      slot.used = ++Cache().clock;
      return slot.plan;
    }
  return nullptr;
}

void Keep(const Key& key, std::shared_ptr<const Plan> plan) {
  auto& set = SetOf(key);
  PlanCache::Slot* oldest = &set[0];
  for (PlanCache::Slot& slot : set)
    if (slot.used < oldest->used) oldest = &slot;
  oldest->key = key;
  oldest->plan = std::move(plan);
  oldest->used = ++Cache().clock;
}

}  // namespace velkordraw::rings
