// Compile of a generated 200-page x 100-control project of the generic
// panel family into its package, with the bitmap fonts its texts use, set
// against zlib deflating the package's bytes in the same run
// ("deflate_ratio" = compile time / deflate time).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "qvconvert/panelcontrol.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"
#include "qvpanelcaps/pnl.h"
#include "qvzip/zip.h"
#include "qvcore/logfont.h"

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

// A control with one inactive and one active state; each state block is
// the state header and one 4-byte entry.
class BenchControl : public CPanelControlConversion {
 public:
  BenchControl(CPanelPageConversion* page, bool button) : CPanelControlConversion(page, 1, 1), m_button(button) {}
  BenchControl(const BenchControl& o) : CPanelControlConversion(o), m_button(o.m_button) {
    m_states[0] = o.m_states[0];
    m_states[1] = o.m_states[1];
    SetPage(o.GetPage());
  }
  CControlConversion* CreateCopy() override { return new BenchControl(*this); }
  int Convert() override { return GetPanelPage()->AddControl(this) ? 1 : 0; }
  int Export() override {
    int index = 0;
    if (PrepareControl(&index, 1) && m_button) GetPanelProject()->GetOrCreateLogic()->AddButtonLogic(this);
    if (!m_button) {
      const FontSpec& f = kFonts[static_cast<size_t>(GetPosition().left / 80 + GetPosition().top / 60) % std::size(kFonts)];
      LOGFONTA font{};
      font.lfHeight = f.height;
      font.lfWeight = f.weight;
      qv::SetFaceName(font, qv::kDefaultFaceName);
      RegisterTextFont(&font, GetPanelProject(), 1, 0, f.antiAlias, 0);
    }
    GetPage()->ProcessingBar();
    return 1;
  }
  const char* GetControlType() const override { return m_button ? "Button" : "Text"; }
  CPanelControlState* GetInactiveState(int i) override { return i == 0 ? &m_states[0] : nullptr; }
  CPanelControlState* GetActiveState(int i) override { return i == 0 ? &m_states[1] : nullptr; }
  CPanelControlState& State(int i) { return m_states[i]; }

 protected:
  int GetControlBufferSizeCount(CPanelControlState*) override { return 16; }
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short, int) override {
    const size_t begin = out.Offset();
    unsigned char* start = out.Room(12);
    out.U16(2);
    out.U16(LongColor2Word(static_cast<long>(state->GetFaceColor())));
    WriteHeader(static_cast<unsigned long>(out.Offset() - begin), start, state->GetMode(), 0, 0, 0, 0);
    return 1;
  }

 private:
  bool m_button;
  CPanelControlState m_states[2];
};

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
    for (int c = 0; c < kControls; ++c) {
      const bool button = c % 2 == 0;
      BenchControl control(&page, button);
      const int x = (c % 10) * 80, y = (c / 10) * 60;
      control.SetPosition(RECT{x, y, x + 70, y + 50});
      control.SetShape(c % 4);
      control.SetRadiusValue(6);
      control.SetJoin(button ? join++ : 0);
      control.SetFeedbackType(button ? 1 + (c / 2) % 2 : 0);
      control.State(0).SetFaceColor(RGB(c, p, 10));
      control.State(1).SetFaceColor(RGB(10, c, p));
      control.Convert();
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

void BM_CompileGeneric(benchmark::State& state) {
  if (pnlOpenNewDatabase(QV_BENCH_DEVICES) != PNL_OK || pnlSetCurrentPanelType("Generic") != PNL_OK) {
    state.SkipWithError("no device database");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("qv-bench-compile-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string projectName = (dir / "Bench.qvz").string();
  double compileSeconds = 0;
  for (auto _ : state) {
    fs::remove(projectName);  // a package written whole each time
    const auto t0 = std::chrono::steady_clock::now();
    const int ok = CompileProject(projectName);
    compileSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) {
      state.SkipWithError("compile failed");
      break;
    }
  }
  const std::vector<BYTE> output = PackageBytes(projectName);
  // zlib on the package's bytes, same run.
  std::vector<BYTE> packed(compressBound(static_cast<uLong>(output.size())));
  const int rounds = 5;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    uLongf size = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &size, output.data(), static_cast<uLong>(output.size()), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(size);
  }
  const double deflateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / rounds;
  const double perCompile = compileSeconds / static_cast<double>(state.iterations());
  state.counters["output_bytes"] = static_cast<double>(output.size());
  state.counters["font_files"] = static_cast<double>(FontFiles(projectName));
  state.counters["deflate_ms"] = deflateSeconds * 1e3;
  state.counters["compile_ms"] = perCompile * 1e3;
  state.counters["deflate_ratio"] = perCompile / deflateSeconds;
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_CompileGeneric)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
