// Compiled projects for the engine tests, written record by record into a
// project folder ("VAzar.qvx" and the display list it names), and an engine
// harness that records what the engine sends, plays, logs and paints.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dl_builder.h"
#include "qvimage/image.h"
#include "qvtest/testsupport.h"
#include "qvui/window.h"
#include "velkorengine/pagex.h"
#include "velkorengine/xengine.h"

namespace enginetest {

using namespace dltest;

// ---- object records -----------------------------------------------------------

struct State {
  unsigned mode = 0;
  unsigned translucent = 0;
  unsigned signedFb = 0;
  Appear look = Flat(RGB(200, 200, 200));
  Text text = Label("");
  Graphic image;
  static Appear Flat(COLORREF face, unsigned frame = 0, COLORREF frameColour = RGB(0, 0, 0));
  static Text Label(const std::string& s, COLORREF colour = RGB(0, 0, 0), unsigned sector = 4);
};

// The navigation of a button: its number, its highlighted look and per
// side (up, down, left, right) the choices (object number, subpage
// reference number), a page flip and a join.
struct Nav {
  unsigned number = 0;
  State highlight;
  struct Side {
    std::vector<std::pair<unsigned, unsigned>> choices;
    std::string flip;
    unsigned join = 0;
  };
  Side sides[4];
};
void ButtonRecord(Dl& d, const Generic& g, const std::string& flip, const std::vector<State>& inactive,
                  const std::vector<State>& active, bool suppressClick = false, const Nav* nav = nullptr);
void LegendRecord(Dl& d, const Generic& g, const std::vector<State>& inactive, const std::vector<State>& active = {});
// Borders (2) and texts (5).
void BorderRecord(Dl& d, const Generic& g, const std::vector<State>& inactive);
void TextRecord(Dl& d, const Generic& g, const std::vector<State>& inactive);
// The number displays: digital gauge 12 (digits, decimals), clock 13
// (format, blink, seconds, hour and minute offsets), time 14 (format),
// percent 16 (range, precision, symbol), hex gauge 27 (digits - 1, prefix,
// suffix, three more flags).
void NumberRecord(Dl& d, std::uint32_t cls, const Generic& g, const std::vector<unsigned>& fields, const State& s,
                  std::uint16_t max = 65535, std::uint16_t min = 0);
struct Indicator {
  COLORREF colour = RGB(0, 0, 255);
  unsigned polarity = 0, dim = 0, type = 0, direction = 0;
  std::uint32_t thickness = 4;
};
void GaugeRecord(Dl& d, const Generic& g, std::uint32_t second, const State& s, const Indicator& i, std::uint16_t max,
                 std::uint16_t min);
void SliderRecord(Dl& d, const Generic& g, std::uint32_t second, std::uint32_t digital, bool spring, const State& s,
                  const Indicator& i, bool signedTouch, std::uint16_t max, std::uint16_t min);
void LineRecord(Dl& d, const Generic& g, COLORREF colour, std::uint32_t thickness);
void ImageRecord(Dl& d, const Generic& g, const Graphic& image);
struct Reference {
  std::string page;
  std::uint32_t digital = 0, analog = 0, serial = 0;
  unsigned effect = 0, speed = 0;
  unsigned translucent = 0;
};
void SubpageRecord(Dl& d, const Generic& g, const Reference& r);
void SoundRecord(Dl& d, const Generic& g, const std::string& sound);
void ComboRecord(Dl& d, const Generic& g, unsigned sort, unsigned addJoin, unsigned removeJoin,
                 const std::string& items, const State& s);
struct EditFlags {
  unsigned alignment = 0;
  bool numbers = false, mask = false, readonly = false, multiline = false, wrap = true;
};
void EditRecord(Dl& d, std::uint32_t cls, const Generic& g, std::uint32_t sendText, std::uint32_t focus,
                std::uint32_t readWrite, const EditFlags& f, const State& s);

// ---- projects ------------------------------------------------------------------

struct PageSpec {
  Page page;
  std::vector<std::function<void(Dl&)>> objects;
};
struct ImageSpec {
  std::string name;
  qv::image::Image image;
};
struct SoundSpec {
  std::string name;
  std::vector<std::uint8_t> wave;
};
std::vector<std::uint8_t> ProjectBytes(const Project& p, const std::vector<PageSpec>& pages,
                                       const std::vector<ImageSpec>& images = {},
                                       const std::vector<SoundSpec>& sounds = {});
// A small WAVE image (RIFF header, 16-bit mono samples).
std::vector<std::uint8_t> Wave(int samples, std::uint8_t fill);

// A folder holding a compiled project: "VAzar.qvx" names "Test.qvx".
class ProjectFolder {
 public:
  explicit ProjectFolder(const std::vector<std::uint8_t>& project);
  std::string Path() const { return m_dir.path().string() + "/"; }

 private:
  qvtest::TempDir m_dir;
};

// ---- the harness -------------------------------------------------------------------

class RecordingHost : public IXPanelHost {
 public:
  void OnPanelPainted(const std::vector<RECT>& rects) override {
    ++paints;
    painted.insert(painted.end(), rects.begin(), rects.end());
    lastPainted = rects;
  }
  void OnLog(long, const char* line) override { logs.push_back(line ? line : ""); }
  // "status|reason" of each page failure.
  void OnPageFailed(const char* status, const char* reason) override {
    failures.push_back(std::string(status ? status : "") + "|" + (reason ? reason : ""));
  }
  int paints = 0;
  std::vector<RECT> painted;
  std::vector<RECT> lastPainted;
  std::vector<std::string> logs;
  std::vector<std::string> failures;
};

class RecordingSound : public IXSoundSink {
 public:
  void PlayWave(const BYTE* data, std::size_t size) override { played.emplace_back(data, data + size); }
  std::vector<std::vector<BYTE>> played;
};

class RecordingScript : public IXScriptHost {
 public:
  int OnDigital(void*, int join, int value) override;
  int OnAnalog(void*, int join, unsigned short value) override;
  int OnSerial(void*, int join, const char* text, int length) override;
  int OnClearAll(void*) override;
  unsigned long OnPagePreHide(CPageX* page) override;
  unsigned long OnPagePreShow(CPageX* page) override;
  unsigned long OnPageHide(CPageX* page) override;
  unsigned long OnPageShow(CPageX* page) override;
  int OnPress(CPageX* page, CObjX* object, int x, int y) override;
  int OnRelease(CPageX* page, CObjX* object, int x, int y) override;
  int OnDrag(CPageX* page, CObjX* object, int x, int y) override;
  int OnSubpageRelease(CSubpageX* reference, CObjX* object, int x, int y) override;
  std::vector<std::string> events;
  unsigned long refuseShow = 0;
};

// An engine whose sends are recorded instead of going to a socket list:
// "D 5=1", "D 5=0 r" (repeat), "A 10=500", "S 7='abc'".
class TestEngine : public CXEngine {
 public:
  using CXEngine::CXEngine;
  using CXEngine::SendXAnalog;
  using CXEngine::SendXDigital;
  using CXEngine::SendXSerial;
  int SendXDigital(int join, int value, int repeat) override;
  int SendXAnalog(int join, unsigned short value) override;
  int SendXSerial(int join, char* text, int length) override;
  std::vector<std::string> sends;
  // Sends since the last call.
  std::vector<std::string> TakeSends();
  // When nonzero, the pages cannot make objects of this class id, as for a
  // kind this runtime does not know.
  unsigned long refuseClass = 0;

 protected:
  int CreatePageX() override;
};

// A panel window on the test thread that keeps the messages posted to it.
class PanelWindow {
 public:
  PanelWindow();
  ~PanelWindow();
  HWND Handle() const { return m_hwnd; }
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  static std::vector<Message>& Messages();

 private:
  HWND m_hwnd = nullptr;
};

// An engine on a project folder with the recording parts attached.
struct Harness {
  explicit Harness(const std::vector<std::uint8_t>& project, int width = 320, int height = 240,
                   const std::function<void(TestEngine&)>& prepare = nullptr);
  ~Harness();
  bool created = false;
  ProjectFolder folder;
  PanelWindow window;
  RecordingHost host;
  RecordingSound sound;
  RecordingScript script;
  std::unique_ptr<TestEngine> engine;

  // Received joins as the wire gives them (digital: on sends 0).
  int On(int join) { return engine->OnXDigital(join, 0); }
  int Off(int join) { return engine->OnXDigital(join, 1); }
  int Analog(int join, unsigned short value) { return engine->OnXAnalog(join, value); }
  int Serial(int join, const std::string& text) {
    std::string copy = text;
    return engine->OnXSerial(join, copy.data(), static_cast<int>(copy.size()), false, false, false);
  }
  int Press(int x, int y);
  int Release(int x, int y);
  int Move(int x, int y);
  // Runs the queued work and paints.
  void Settle();
  COLORREF Pixel(int x, int y) const;
  // The draw text of an object's current state.
  std::string DrawText(CObjX* object);
  CObjX* Object(int page, int index);
};

}  // namespace enginetest
