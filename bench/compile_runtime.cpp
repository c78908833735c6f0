// Compile of a generated 200-page x 100-object project for the runtime
// panel "VELKOR" through the conversion library as the design program
// drives it (the panel's type and code from the device database, so that
// the package is written too), set against zlib deflating the bytes of the
// package's files, the two in turns in the same run ("deflate_ratio" =
// compile time / deflate time over all turns, ratio_min and ratio_median
// of the turns' ratios; cpu_ratio* the same from the program's processor
// time, all threads, so that the package's deflate on workers counts).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "qvconvert/velkorcontrols.h"
#include "qvconvert/velkorpage.h"
#include "qvconvert/velkorproject.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/logfont.h"
#include "turns.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 200;
constexpr int kControls = 100;

LOGFONTA Font(long height) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWeight = 400;
  qv::SetFaceName(f, qv::kDefaultFaceName);
  return f;
}

int CompileProject(const std::string& projectName, CImageResource* icon) {
  CVelkorProjectConversion project;
  project.SetProjectName(projectName.c_str());
  project.SetTarget("VELKOR");
  project.SetPanelType(pnlGetPanelType(""));
  project.SetProjectType(static_cast<unsigned short>(pnlGetPanelCode()));
  project.SetCompileTarget("Executable - PC");
  project.SetPanelSize(SIZE{800, 600});
  project.SetPageCountTotal(kPages);
  project.SetCompileDialog(0);
  if (!project.BeginConvertProject()) return 0;
  int join = 1;
  for (int p = 0; p < kPages; ++p) {
    CVelkorPageConversion page(&project);
    const std::string name = "Page" + std::to_string(p);
    page.SetName(name.c_str());
    page.SetJoin(p + 1);
    page.SetPageWidth(800);
    page.SetPageHeight(600);
    page.SetBackgroundColor(RGB(p, 40, 80));
    page.BeginConvertPage();
    for (int c = 0; c < kControls; ++c) {
      const int x = (c % 10) * 80, y = (c / 10) * 60;
      const RECT pos{x, y, x + 70, y + 50};
      const std::string label = "Item " + std::to_string(p) + "." + std::to_string(c);
      switch (c % 4) {
        case 0: {
          CVelkorButtonConversion b(&page, 1, 1);
          b.SetPosition(pos);
          b.SetJoin(join++);
          b.SetPageJumpName(c == 0 ? "Page0" : nullptr);
          b.GetInactiveState(0)->SetText(label.c_str());
          b.GetInactiveState(0)->SetFont(Font(-14));
          b.GetActiveState(0)->SetImageName("icon.png");
          b.GetActiveState(0)->SetImageRes(icon);
          b.GetActiveState(0)->SetImagePosition(RECT{x, y, x + 32, y + 32});
          b.CreateNavigaionState(1, 1);
          b.Convert();
          break;
        }
        case 1: {
          CVelkorTextConversion t(&page, 1);
          t.SetPosition(pos);
          t.GetInactiveState(0)->SetText(label.c_str());
          t.GetInactiveState(0)->SetFont(Font(-12));
          t.Convert();
          break;
        }
        case 2: {
          CVelkorAnalogGaugeConversion g(&page, 1);
          g.SetPosition(pos);
          g.SetJoin(join++);
          g.GetInactiveState(0)->SetIndicatorColor(RGB(c, p, 0));
          g.Convert();
          break;
        }
        default: {
          CVelkorBorderConversion b(&page, 2);
          b.SetPosition(pos);
          b.GetInactiveState(1)->SetMode(1);
          b.Convert();
          break;
        }
      }
    }
    page.Convert();
    page.EndConvertPage();
  }
  return project.EndConvertProject();
}

std::vector<BYTE> OutputBytes(const fs::path& folder) {
  std::vector<BYTE> all;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    all.insert(all.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return all;
}

void BM_CompileRuntime(benchmark::State& state) {
  if (pnlOpenNewDatabase(QV_BENCH_DEVICES) != PNL_OK || pnlSetCurrentPanelType("VELKOR") != PNL_OK) {
    state.SkipWithError("no device database");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("qv-bench-runtime-" + std::to_string(getpid()));
  fs::create_directories(dir);
  qv::image::Image image(32, 32, qv::image::Rgba{10, 200, 30, 255});
  std::vector<std::uint8_t> png;
  qv::image::EncodePng(image, png);
  std::ofstream((dir / "icon.png").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  CImageResource icon(kImageResourceType, CString((dir / "icon.png").string().c_str()));
  const std::string projectName = (dir / "Bench.qvp").string();
  // One compile first, for the bytes the baseline deflates; then the compile
  // and the deflate in turns, so that both meet the same load.
  if (!CompileProject(projectName, &icon) || !fs::exists(dir / "Bench.qvz")) {
    state.SkipWithError("the compile failed or wrote no package");
    fs::remove_all(dir);
    return;
  }
  const std::vector<BYTE> output = OutputBytes(dir / "Bench.xexe");
  std::vector<BYTE> packed(compressBound(static_cast<uLong>(output.size())));
  qvbench::PathAgainstBaseline(
      state, [&] { return CompileProject(projectName, &icon) != 0; },
      [&] {
        uLongf size = static_cast<uLongf>(packed.size());
        compress2(packed.data(), &size, output.data(), static_cast<uLong>(output.size()), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(size);
      });
  state.counters["output_bytes"] = static_cast<double>(output.size());
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_CompileRuntime)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
