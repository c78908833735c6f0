// Compile of a generated 200-page x 100-control project of the generic
// panel family into its package through the family's own button and text
// conversions, with the bitmap fonts its texts use, set against zlib
// deflating the package's bytes, the two in turns in the same run.
// Counters: deflate_ratio = compile time / deflate time over all turns,
// ratio_min and ratio_median of the turns' ratios, and the same from the
// program's processor time (all threads) as cpu_ratio*.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "qvconvert/panelbutton.h"
#include "qvconvert/panelstates.h"
#include "qvconvert/paneltexts.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"
#include "qvpanelcaps/pnl.h"
#include "qvzip/zip.h"
#include "qvcore/logfont.h"
#include "turns.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 200;
constexpr int kControls = 100;

// The fonts of the texts: Arial in four sizes and styles, one of them
// anti-aliased; each becomes its font file once per compile.
struct FontSpec {
  int height;
  int weight;
  int antiAlias;
};
constexpr FontSpec kFonts[] = {{-12, 400, 0}, {-16, 700, 0}, {-20, 400, 0}, {-14, 400, 1}};

// The look of a state: its face, its text in one of the fonts (by where
// the control sits) and the text's colour.
template <class State>
void Look(State* s, COLORREF face, const std::string& text, int x, int y) {
  const FontSpec& f = kFonts[static_cast<size_t>(x / 80 + y / 60) % std::size(kFonts)];
  LOGFONTA font{};
  font.lfHeight = f.height;
  font.lfWeight = f.weight;
  qv::SetFaceName(font, qv::kDefaultFaceName);
  s->SetFaceColor(face);
  s->SetText(text.c_str());
  s->SetFont(font);
  s->SetTextColor(RGB(255, 255, 255));
  s->SetTextJustify(JUSTIFY_CENTER);
  s->SetTextStyle(f.antiAlias);
}

int CompileProject(const std::string& projectName) {
  CPanelProjectConversion project;
  project.SetProjectName(projectName.c_str());
  project.SetProjectType(3);
  project.SetPageCountTotal(kPages);
  project.SetCompileDialog(0);
  if (!project.BeginConvertProject()) return 0;
  int join = 1;
  for (int p = 0; p < kPages; ++p) {
    CPanelPageConversion page(&project);
    const std::string name = "Page" + std::to_string(p);
    page.SetName(name.c_str());
    page.SetJoin(p + 1);
    page.SetFirstPage(p == 0);
    page.SetPageWidth(800);
    page.SetPageHeight(600);
    page.SetBackgroundColor(RGB(p, 40, 80));
    if (!page.BeginConvertPage()) return 0;
    // The family's own conversions, as the design program's compile makes
    // them: buttons with an inactive and an active look, and texts.
    for (int c = 0; c < kControls; ++c) {
      const int x = (c % 10) * 80, y = (c / 10) * 60;
      const RECT position{x, y, x + 70, y + 50};
      const std::string label = "Item " + std::to_string(p) + "." + std::to_string(c);
      if (c % 2 == 0) {
        CPanelButtonConversion button(&page, 1, 1);
        button.SetPosition(position);
        button.SetShape(c % 4);
        button.SetRadiusValue(6);
        button.SetJoin(join++);
        button.SetFeedbackType(1 + (c / 2) % 2);
        Look(static_cast<CPanelButtonState*>(button.GetInactiveState(0)), RGB(c, p, 10), label, x, y);
        Look(static_cast<CPanelButtonState*>(button.GetActiveState(0)), RGB(10, c, p), label, x, y);
        if (!button.Convert()) return 0;
      } else {
        CPanelTextConversion text(&page, 1);
        text.SetPosition(position);
        Look(text.GetState(0), RGB(c, p, 10), label, x, y);
        if (!text.Convert()) return 0;
      }
    }
    if (!page.Convert() || !page.EndConvertPage()) return 0;
  }
  project.Convert();
  return project.EndConvertProject();
}

// Every file of the package, one after the other.
std::vector<BYTE> PackageBytes(const std::string& archive) {
  std::vector<BYTE> all;
  std::vector<qv::zip::Entry> entries;
  qv::zip::ListEntries(archive, entries);
  for (const qv::zip::Entry& e : entries) {
    std::vector<std::uint8_t> bytes;
    qv::zip::ReadEntry(archive, e.name, bytes);
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  return all;
}

// The font files the package holds.
int FontFiles(const std::string& archive) {
  std::vector<qv::zip::Entry> entries;
  qv::zip::ListEntries(archive, entries);
  int n = 0;
  for (const qv::zip::Entry& e : entries)
    if (e.name.find(".qvfon") != std::string::npos) ++n;
  return n;
}

// zlib on the package's bytes at its default level; the size it made.
uLongf Deflate(const std::vector<BYTE>& bytes, std::vector<BYTE>& packed) {
  uLongf size = static_cast<uLongf>(packed.size());
  compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
  return size;
}

void BM_CompileGeneric(benchmark::State& state) {
  if (pnlOpenNewDatabase(QV_BENCH_DEVICES) != PNL_OK || pnlSetCurrentPanelType("Generic") != PNL_OK) {
    state.SkipWithError("no device database");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("qv-bench-compile-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string projectName = (dir / "Bench.qvz").string();
  // One compile first, for the bytes the baseline deflates; then the compile
  // and the deflate in turns, so that both meet the same load.
  if (!CompileProject(projectName)) {
    state.SkipWithError("compile failed");
    fs::remove_all(dir);
    return;
  }
  const std::vector<BYTE> output = PackageBytes(projectName);
  std::vector<BYTE> packed(compressBound(static_cast<uLong>(output.size())));
  const bool compiled = qvbench::PathAgainstBaseline(
      state,
      [&] {
        fs::remove(projectName);  // a package written whole each time
        return CompileProject(projectName) != 0;
      },
      [&] { benchmark::DoNotOptimize(Deflate(output, packed)); });
  state.counters["output_bytes"] = static_cast<double>(output.size());
  if (compiled) state.counters["font_files"] = static_cast<double>(FontFiles(projectName));
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_CompileGeneric)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
