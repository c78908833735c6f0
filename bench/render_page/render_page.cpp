// Rendering a full 1920 x 1080 page of 200 objects against clearing the
// same bitmap with memset (the frame's byte count), and the redraw of one
// object's rectangle. The figure is BM_RenderFullPage / BM_ClearBitmapMemset;
// BM_RenderFullPageEngine is the same page loaded by the runtime's engine
// and drawn by its own page walk into its off-screen surface. Both draw the
// frame the engine shows before the controller sends a value (the page is
// compiled as a user compiles it, without join numbers): the counters
// "hash" are equal.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "../framehash.h"
#include "engine_page.h"
#include "sample_page.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kObjects = 200;

drawtest::LoadedProject& Page() {
  static std::unique_ptr<drawtest::LoadedProject> page = [] {
    qv::gdi::SetFontDirectory("/usr/share/fonts/truetype/liberation");
    return drawtest::GridPage(kWidth, kHeight, kObjects);
  }();
  return *page;
}

using ::FrameHash;
double FrameHash(CDibDC& dib) { return FrameHash(dib.GetBitmap()->Bits(), dib.GetBitmap()->SizeBytes()); }

void BM_ClearBitmapMemset(benchmark::State& state) {
  // The same bitmap: 24 bits per pixel, rows padded to 4 bytes.
  const std::size_t bytes = static_cast<std::size_t>((kWidth * 3 + 3) / 4 * 4) * kHeight;
  std::vector<unsigned char> bits(bytes);
  for (auto _ : state) {
    std::memset(bits.data(), 0xEE, bits.size());
    benchmark::DoNotOptimize(bits.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearBitmapMemset)->Unit(benchmark::kMicrosecond);

void BM_ClearSurfaceMemset(benchmark::State& state) {
  // The surface's own bitmap, made for each pass as a render makes it.
  for (auto _ : state) {
    CDibDC dib;
    RECT r{0, 0, kWidth, kHeight};
    dib.Create(nullptr, &r);
    std::memset(dib.GetBitmap()->Bits(), 0xEE, dib.GetBitmap()->SizeBytes());
    benchmark::DoNotOptimize(dib.GetBitmap()->Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearSurfaceMemset)->Unit(benchmark::kMicrosecond);

// The runtime's paint: one surface kept and made again for each paint of
// the whole frame, its bitmap reused; render(page, surface, area) paints
// and gives the objects drawn. The counters: those objects and the hash of
// the last frame.
template <class Render>
void PaintRepeatedly(benchmark::State& state, Render render) {
  drawtest::LoadedProject& page = Page();
  const RECT all{0, 0, kWidth, kHeight};
  CDibDC dib;
  int drawn = 0;
  for (auto _ : state) {
    RECT r = all;
    dib.Create(nullptr, &r);
    drawn = render(page, dib, all);
    benchmark::DoNotOptimize(dib.GetPixel(5, 5));
    dib.Present();
  }
  state.counters["objects"] = drawn;
  state.counters["hash"] = FrameHash(dib);
}

void BM_RenderFullPage(benchmark::State& state) {
  PaintRepeatedly(state, [](drawtest::LoadedProject& page, CDibDC& dib, const RECT& all) {
    return drawtest::RenderPage(page, dib, all, drawtest::Shown::kAsTheEngineStarts);
  });
}
BENCHMARK(BM_RenderFullPage)->Unit(benchmark::kMicrosecond);

void BM_RenderFullPageEngine(benchmark::State& state) {
  // The engine's paint of its current page, every object through the
  // page's own walk, into the surface the engine keeps.
  renderbench::EnginePage engine(Page().DisplayList(), kWidth, kHeight);
  if (!engine.Loaded()) {
    state.SkipWithError("the engine did not load the page");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.Draw());
    benchmark::ClobberMemory();
  }
  state.counters["hash"] = FrameHash(engine.Bits(), engine.SizeBytes());
  // The walk of BM_RenderFullPage draws the same frame.
  CDibDC walked;
  RECT all{0, 0, kWidth, kHeight};
  walked.Create(nullptr, &all);
  drawtest::RenderPage(Page(), walked, all, drawtest::Shown::kAsTheEngineStarts);
  if (walked.GetBitmap()->SizeBytes() != engine.SizeBytes() ||
      std::memcmp(walked.GetBitmap()->Bits(), engine.Bits(), engine.SizeBytes()) != 0)
    state.SkipWithError("the engine's frame is not the walk's");
}
BENCHMARK(BM_RenderFullPageEngine)->Unit(benchmark::kMicrosecond);

void BM_RenderFullPageBands(benchmark::State& state) {
  // The same page painted band by band (the argument: rows a band), each
  // band confined, its background filled and the objects touching it drawn
  // in their order; its frame's hash is the full render's.
  const int rows = static_cast<int>(state.range(0));
  PaintRepeatedly(state, [rows](drawtest::LoadedProject& page, CDibDC& dib, const RECT& all) {
    return drawtest::RenderPageInBands(page, dib, all, rows, drawtest::Shown::kAsTheEngineStarts);
  });
}
BENCHMARK(BM_RenderFullPageBands)->Arg(40)->Arg(68)->Arg(120)->Arg(1080)->Unit(benchmark::kMicrosecond);

void BM_RenderFullPageFreshSurface(benchmark::State& state) {
  // The same with a new surface for each paint, for comparison.
  drawtest::LoadedProject& page = Page();
  const RECT all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    CDibDC dib;
    RECT r = all;
    dib.Create(nullptr, &r);
    drawtest::RenderPage(page, dib, all, drawtest::Shown::kAsTheEngineStarts);
    benchmark::DoNotOptimize(dib.GetPixel(5, 5));
  }
}
BENCHMARK(BM_RenderFullPageFreshSurface)->Unit(benchmark::kMicrosecond);

void BM_RenderEmptyPage(benchmark::State& state) {
  // The surface and the page background alone, for comparison.
  static std::unique_ptr<drawtest::LoadedProject> empty = drawtest::GridPage(kWidth, kHeight, 0);
  const RECT all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    CDibDC dib;
    RECT r = all;
    dib.Create(nullptr, &r);
    drawtest::RenderPage(*empty, dib, all, drawtest::Shown::kAsTheEngineStarts);
    benchmark::DoNotOptimize(dib.GetPixel(5, 5));
  }
}
BENCHMARK(BM_RenderEmptyPage)->Unit(benchmark::kMicrosecond);

void BM_RedrawOneObject(benchmark::State& state) {
  drawtest::LoadedProject& page = Page();
  // An object near the bottom right: its rectangle only.
  CObjXData* object = page.Object(kObjects - 8);
  const RECT area = object->GetPosition();
  CDibDC dib;
  int drawn = 0;
  for (auto _ : state) {
    RECT r = area;
    dib.Create(nullptr, &r);
    drawn = drawtest::RenderPage(page, dib, area, drawtest::Shown::kAsTheEngineStarts);
    benchmark::DoNotOptimize(dib.GetPixel(area.left, area.top));
    dib.Present();
  }
  state.counters["objects"] = drawn;
}
BENCHMARK(BM_RedrawOneObject)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
