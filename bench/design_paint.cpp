// The page view's full repaint: a 1920 x 1080 page with 200 objects at
// 100 % painted into the off-screen surface, against a memset of the same
// surface, measured in the same run. The counter "ratio" is paint time over
// memset time; "hash" is the painted frame's, to compare two builds' pictures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "framehash.h"
#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvui/msgbox.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void BM_FullRepaint(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qv-design-paint";
  std::filesystem::create_directories(folder);
  pnlOpenNewDatabase(QV_BENCH_DEVICES);
  pnlSetCurrentPanelType("QLT-5000");
  qv::SetSettingsFolder(CString((folder / "settings").string().c_str()));
  // Message boxes raised after this are answered by the callback from their style, so the run does
  // not stop for a click.
  qv::ui::SetMessageBoxPresenter([](const qv::ui::MessageBoxRequest& r) { return qv::ui::SafeAnswer(r.style); });
  CQPCDocTemplate docTemplate;
  GetQuorvelApp().SetDocTemplate(&docTemplate);
  {
    // This block ends the view, page and document before the template is unregistered and the
    // folder removed.
    auto document = std::make_unique<CPrjDoc>();
    document->NewProjectOfType(CString((folder / "paint.qvp").string().c_str()), "QLT-5000");
    CPrjItem* page = document->CreatePageItem("Paint", FALSE);
    page->SetPageSize(kWidth, kHeight);
    page->SetShowGrid(TRUE);
    const int kinds[] = {20, 2, 5, 4, 17, 18, 12, 13, 11, 16};
    CQWNObjectFactory factory;
    int made = 0;
    // A kind the factory returns null for, or an object the page refuses, uses up a try without
    // counting; 400 tries bound the loop.
    for (int i = 0; made < 200 && i < 400; ++i) {
      // Twenty columns, 94 apart: the last starts at 20 + 19 * 94 = 1806 and ends at 1890, inside
      // the page.
      const int x = 20 + (i % 20) * 94;
      // The remainder applies to the row offset before 20 is added: row 9 gives 920, while row 10
      // wraps (1000 % 980 = 20) to 40.
      const int y = 20 + (i / 20) * 100 % (kHeight - 100);
      CDrawObj* object = factory.NewObject(kinds[i % 10], TRUE, x, y, x + 84, y + 60);
      if (!object) continue;
      object->SetPageItem(page);
      // The page keeps an object it accepts; a refused one is still owned here and must be
      // deleted.
      if (page->AddObject(object))
        ++made;
      else
        delete object;
    }
    CPageView view(document.get(), page);
    view.SelectAll();

    qv::gdi::DibSurface target(kWidth, kHeight);
    BYTE* bits = target.bits();
    const size_t bytes = static_cast<size_t>(target.stride()) * kHeight;
    CDC surface(target.dc());
    double memsetTime = 0, paintTime = 0;
    int value = 0;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      // The fill byte changes each pass (1, 2, ... 255, 0), and the fill overwrites the previous
      // frame before the next paint.
      std::memset(bits, ++value & 0xFF, bytes);
      benchmark::ClobberMemory();
      const auto t1 = std::chrono::steady_clock::now();
      view.Paint(surface, CRect(0, 0, kWidth, kHeight));
      benchmark::ClobberMemory();
      const auto t2 = std::chrono::steady_clock::now();
      memsetTime += std::chrono::duration<double>(t1 - t0).count();
      paintTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["objects"] = made;
    state.counters["memset_us"] = memsetTime / static_cast<double>(state.iterations()) * 1e6;
    state.counters["paint_us"] = paintTime / static_cast<double>(state.iterations()) * 1e6;
    // Both sums cover the same passes, so they divide directly: 6 ms over 2 ms gives 3.
    state.counters["ratio"] = memsetTime > 0 ? paintTime / memsetTime : 0;
    state.counters["hash"] = FrameHash(bits, bytes);
    // The surface borrows the target's device context and is destroyed first, so it lets go of it
    // here.
    surface.Detach();
  }
  GetQuorvelApp().SetDocTemplate(nullptr);
  std::filesystem::remove_all(folder);
}
// Without manual time, the library's reported time includes the memset as well as the paint; only
// the counters separate them.
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
