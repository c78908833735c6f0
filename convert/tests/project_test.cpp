// A whole project with one object of every kind compiled for the generic
// panel family; its page files are walked section by section and every
// record of the display list read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builtparts.h"
#include "objtest.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panelmedia.h"
#include "qvconvert/paneltexts.h"
#include "qvimageres/imageres.h"

namespace fs = std::filesystem;
using objtest::Bytes;
using objtest::Font;

namespace {

// The display list of a page file, and what its other sections hold.
struct PageContents {
  // Each entry is one whole record, header bytes included, so offsets used on it later count from
  // the start of the record.
  std::vector<Bytes> display;
  std::vector<Bytes> subpages;
  std::vector<Bytes> touch;
  std::vector<std::string> strings;
  // Only the number of styles is kept, which is enough to range-check the style index of a control
  // state.
  size_t styles = 0;
};

// Collects the present sections in slot order, then reads each with one of two list readers and
// checks that it fills its space exactly. Fails on a record that overruns its section, a list
// without its terminator, or leftover bytes. Entries read before a failure stay in out.
testing::AssertionResult WalkPage(const cvtest::Frame& f, bool lsb, PageContents& out) {
  const cvtest::PageFile p = cvtest::ReadPage(f, lsb);
  if (p.data.size() < 64) return testing::AssertionFailure() << "no table";
  std::vector<int> present;
  // An offset of 0 marks an absent section, so its list in out just stays empty.
  for (int i = 0; i < 16; ++i)
    if (p.offsets[i]) present.push_back(i);
  for (size_t k = 0; k < present.size(); ++k) {
    const int slot = present[k];
    size_t at = p.offsets[slot];
    // A section runs up to the next present one, so sections must lie in the file in slot order.
    // With offsets 64, 0, 200 in a 300-byte page, slot 0 spans 64 to 200 and slot 2 spans 200 to
    // 300.
    const size_t end = k + 1 < present.size() ? p.offsets[present[k + 1]] : p.data.size();
    auto u32 = [&](size_t o) { return p.At(o); };
    // Reads a four-byte count and then that many records. With fixed at 0 each record begins with
    // its own size, and that size covers the size field too; otherwise every record is fixed bytes
    // long and carries no size.
    auto counted = [&](std::vector<Bytes>* into, size_t fixed) -> bool {
      const DWORD count = u32(at);
      at += 4;
      for (DWORD i = 0; i < count; ++i) {
        const size_t size = fixed ? fixed : u32(at);
        // A size below 4 could not even hold its own size field, and a size of 0 would leave the
        // position standing still.
        if (size < 4 || at + size > end) return false;
        if (into)
          into->emplace_back(p.data.begin() + static_cast<long>(at), p.data.begin() + static_cast<long>(at + size));
        at += size;
      }
      return true;
    };
    // Lists of sized blocks that end with a zero size.
    auto terminated = [&](bool bigEndianSizes, std::vector<std::string>* names, size_t* count) -> bool {
      for (;;) {
        // Running out of section before a zero size turns up is a failure, not a quiet end of the
        // list.
        if (at + 4 > end) return false;
        const DWORD n = bigEndianSizes ? cvtest::BE32(&p.data[at]) : u32(at);
        if (n == 0) {
          at += 4;
          return true;
        }
        // The two size conventions differ: a big-endian size counts only the bytes after it, the
        // other counts itself as well. A string of size 12 moves the position by 16, while a style
        // block of size 12 moves it by 12.
        const size_t whole = bigEndianSizes ? n + 4 : n;
        if (at + whole > end) return false;
        if (names) {
          const char* s = reinterpret_cast<const char*>(&p.data[at + 4]);
          // The stored length may include a terminator or zero padding; strnlen cuts the name at
          // the first zero byte and never reads past n.
          names->emplace_back(s, strnlen(s, n));
        }
        if (count) ++*count;
        at += whole;
      }
    };
    bool ok = true;
    switch (slot) {
      case CPanelPageConversion::kDisplayList: ok = counted(&out.display, 0); break;
      case CPanelPageConversion::kSubpageList: ok = counted(&out.subpages, 20); break;
      case CPanelPageConversion::kTouchList: ok = counted(&out.touch, 28); break;
      // String sizes are read as big-endian whatever lsb says, while style sizes follow the page's
      // byte order.
      case CPanelPageConversion::kStringPool: ok = terminated(true, &out.strings, nullptr); break;
      case CPanelPageConversion::kStyleList: ok = terminated(false, nullptr, &out.styles); break;
      // Slots without a reader here are skipped whole and pass the end check below.
      default: at = end; break;
    }
    if (!ok) return testing::AssertionFailure() << "section " << slot;
    if (slot == CPanelPageConversion::kStyleList || slot == CPanelPageConversion::kStringPool ||
        slot <= CPanelPageConversion::kTouchList) {
      // The last section alone may leave up to three bytes before the end of the data; any other
      // gap means that the sizes and the offsets disagree.
      if (at != end && !(k + 1 == present.size() && end - at < 4))
        return testing::AssertionFailure() << "section " << slot << " ends at " << at << " of " << end;
    }
  }
  return testing::AssertionSuccess();
}

// Owns the three pictures and the arrays that the animation takes. The frames and names arrays
// hold plain pointers into this object, so it has to outlive the conversions that use them.
struct Resources {
  std::unique_ptr<CImageResource> red, green, blue;
  CImageResource* frames[2] = {};
  // Writable arrays, because names holds char* and a string literal does not convert to that. Five
  // characters and the terminator make six.
  char frameA[6] = "a.bmp", frameB[6] = "b.bmp";
  char* names[2] = {frameA, frameB};
  Resources() {
    auto make = [](const char* name, qv::image::Rgba c) {
      auto r = std::make_unique<CImageResource>(kImageResourceType, name);
      r->SetImage(qv::image::Image(16, 16, c));
      return r;
    };
    red = make("a.bmp", {248, 0, 0, 255});
    green = make("b.bmp", {0, 248, 0, 255});
    blue = make("c.bmp", {0, 0, 248, 255});
    frames[0] = red.get();
    frames[1] = green.get();
  }
};

// Works on any state type that has these setters. A null text leaves the text untouched, as the
// border needs.
template <class S>
void Look(S* s, const char* text) {
  s->SetFaceColor(0x808080);
  s->SetFrame(1);
  if (text) s->SetText(text);
  s->SetFont(Font("Arial", -16));
  s->SetTextJustify(JUSTIFY_CENTER);
}

// The objects of the main page, one of every kind; each is converted (and
// so copied into the page) at once.
void AddEveryKind(CPanelPageConversion* page, Resources& res) {
  // Top of the next free row. The lambda holds y by reference and steps it by height + 4, so the
  // first two rectangles run from 0 to 40 and from 44 to 84; code that places things by hand can
  // read and move y as well.
  int y = 0;
  auto next = [&y](int height = 40) {
    const RECT r{10, y, 210, y + height};
    y += height + 4;
    return r;
  };
  {
    CPanelButtonConversion c(page, 1, 1);
    c.SetPosition(next());
    c.SetJoin(1);
    c.SetObjectName("Button");
    // Gives the page name without extension; the test expects this button's touch record to lead
    // to the pool string Popup.qvpage.
    c.SetPageJumpName("Popup");
    Look(static_cast<CPanelButtonState*>(c.GetInactiveState(0)), "Off");
    Look(static_cast<CPanelButtonState*>(c.GetActiveState(0)), "On");
    c.Convert();
  }
  {
    CPanelSliderConversion c(page, 1);
    c.SetPosition(next());
    // Both joins are 2, the key under which the test looks up this control's touch record.
    c.SetJoin(2);
    c.SetDigitalJoin(2);
    c.Convert();
  }
  {
    CPanelAnalogGaugeConversion c(page, 1, 0);
    c.SetPosition(next());
    c.SetJoin(3);
    c.Convert();
  }
  {
    CPanelDigitalGaugeConversion c(page, 1);
    c.SetPosition(next());
    c.SetJoin(4);
    c.GetState(0)->SetDigit(3);
    c.Convert();
  }
  {
    CPanelHexGaugeConversion c(page, 1);
    c.SetPosition(next());
    c.SetJoin(5);
    c.Convert();
  }
  {
    CPanelPercentConversion c(page, 1);
    c.SetPosition(next());
    c.SetJoin(6);
    c.Convert();
  }
  {
    CPanelTimeConversion c(page, 1);
    c.SetPosition(next());
    c.Convert();
  }
  {
    CPanelClockConversion c(page, 1);
    c.SetPosition(next());
    c.GetState(0)->SetFont(Font("Arial", -16));
    c.Convert();
  }
  {
    CPanelTextConversion c(page, 1);
    c.SetPosition(next());
    Look(c.GetState(0), "Welcome");
    c.Convert();
  }
  {
    CPanelBorderConversion c(page, 1);
    c.SetPosition(next());
    c.SetStyle(2);  // with its shadow
    Look(c.GetState(0), nullptr);
    c.Convert();
  }
  {
    CPanelLegendConversion c(page, 1, 1);
    c.SetPosition(next());
    c.SetJoin(7);
    c.SetStyle(3);  // extruded
    Look(c.GetInactive(0), "Lights");
    c.GetInactive(0)->SetImageName("c.bmp");
    c.GetInactive(0)->SetImageRes(res.blue.get());
    // The row has already been handed out, so y is 484 here and y - 44 is the legend's own top,
    // 440. The picture lands at 10, 440 to 26, 456, which is 16 by 16 like the bitmap.
    c.GetInactive(0)->SetImagePosition(RECT{10, y - 44, 26, y - 28});
    Look(c.GetActive(0), "Lights");
    c.Convert();
  }
  {
    CPanelLineConversion c(page, 1);
    const POINT pts[2] = {{10, y}, {210, y}};
    // The line takes no rectangle from next(), so y is moved on by hand to keep the image below
    // clear of it.
    y += 8;
    c.SetNumPoints(2);
    c.SetPoints(pts, 2);
    c.GetState(0)->SetLineThickness(2);
    c.Convert();
  }
  {
    CPanelImageConversion c(page, 1);
    c.SetPosition(next(16));
    c.GetState(0)->SetResName("a.bmp");
    c.GetState(0)->SetImageRes(res.red.get());
    c.Convert();
  }
  {
    CPanelAnimationConversion c(page, 1);
    c.SetPosition(next(16));
    c.GetState(0)->SetNumberOfBitmaps(2);
    // The two arrays run in parallel: entry i of names is the file name of entry i of frames.
    c.GetState(0)->SetFileNameArray(res.names, 2);
    c.GetState(0)->SetBitmapResArray(res.frames, 2);
    c.Convert();
  }
  {
    CPanelVideoConversion c(page, 1, 1);
    // From here on the objects sit in a second column, x 300 to 500, clear of the rows that next()
    // hands out.
    c.SetPosition(RECT{300, 0, 500, 100});
    c.SetJoin(8);
    c.Convert();
  }
  {
    CPanelRGBVideoConversion c(page, 1, 1);
    c.SetPosition(RECT{300, 110, 500, 210});
    c.SetJoin(9);
    c.Convert();
  }
  {
    CPanelSubPageRefConversion c(page, 1);
    // 200 by 100, the same size as the popup page it shows.
    c.SetPosition(RECT{300, 220, 500, 320});
    c.GetState(0)->SetSourcePageName("Popup");
    c.Convert();
  }
  {
    CPanelScriptConversion c(page, 1);
    c.SetPosition(RECT{300, 330, 500, 360});
    c.Convert();
  }
}

// Builds a two-page project in the order begin project, begin page, objects, convert page, end
// page, convert and end project, then checks the result only through the files written.
TEST(WholeProject, OneObjectOfEveryKindCompilesAndEveryRecordReadsBack) {
  cvtest::UsePanel("Everything");
  qvtest::TempDir dir;
  cvtest::RecordingSink sink;
  Resources res;
  // The project-wide files that other work builds (info page, manifest,
  // package) are left out; every page file and picture is written.
  auto project = std::make_unique<cvtest::UnpackagedProject>();
  // Collects the compile messages, so that the test can insist on no errors and no warnings.
  project->SetCompileSink(&sink);
  project->SetProjectName(dir.file("House.qvz").c_str());
  project->SetTarget("Generic");
  project->SetProjectType(3);
  project->SetVersion(3800);
  project->SetPIVRASupport(1);
  project->SetPageCountTotal(2);
  project->SetCompileLog(1);
  project->SetPanelSize(SIZE{800, 600});
  ASSERT_TRUE(project->BeginConvertProject());
  {
    CPanelPageConversion popup(project.get());
    popup.SetName("Popup");
    popup.SetJoin(2);
    popup.SetSubPage(1);
    popup.SetPageWidth(200);
    popup.SetPageHeight(100);
    ASSERT_TRUE(popup.BeginConvertPage());
    // The last argument is 0 here and 1 for the main page's button; only the inactive state is
    // filled in, and the record must read back with a single state.
    CPanelButtonConversion close(&popup, 1, 0);
    close.SetPosition(RECT{0, 0, 40, 40});
    close.SetJoin(20);
    // Differs from the join, so that swapping the two fields would show.
    close.SetFocusJoin(21);
    Look(static_cast<CPanelButtonState*>(close.GetInactiveState(0)), "X");
    close.Convert();
    ASSERT_TRUE(popup.Convert());
    popup.EndConvertPage();
  }
  {
    CPanelPageConversion main(project.get());
    main.SetName("Main");
    main.SetJoin(1);
    main.SetFirstPage(1);
    main.SetPageWidth(800);
    main.SetPageHeight(600);
    main.SetBackgroundColor(0x202020);
    ASSERT_TRUE(main.BeginConvertPage());
    AddEveryKind(&main, res);
    const BYTE chime[6] = {1, 2, 3, 4, 5, 6};
    CPanelSoundControlConversion sound(&main, 0);
    sound.SetJoin(30);
    sound.SetFileName("Chime");
    sound.SetData(chime);
    sound.SetDataSize(6);
    EXPECT_EQ(sound.Convert(), 1);
    ASSERT_TRUE(main.Convert());
    main.EndConvertPage();
  }
  EXPECT_TRUE(project->Convert());
  // The message falls back to an empty string, since ending the project could fail without any
  // error text to index.
  EXPECT_TRUE(project->EndConvertProject())
      << (sink.Texts(qv::kCompileError).empty() ? std::string() : sink.Texts(qv::kCompileError)[0]);
  EXPECT_TRUE(sink.Texts(qv::kCompileError).empty());
  // The streamed text is evaluated only when the check fails, and then the list has a first
  // element.
  EXPECT_TRUE(sink.Texts(qv::kCompileWarning).empty()) << sink.Texts(qv::kCompileWarning)[0];

  // The output directory takes the project file's base name, House, with another extension.
  const fs::path out = dir.path() / "House.pnl";
  ASSERT_TRUE(fs::is_directory(out));
  // Every file is a frame with its CRC; pictures and the sound among them.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(out)) {
    const std::string name = e.path().filename().string();
    names.insert(name);
    std::string why;
    const auto frame = cvtest::ParseFrame(qvtest::ReadFileBytes(e.path().string()), &why);
    ASSERT_TRUE(frame) << name << ": " << why;
    EXPECT_EQ(frame->storedCrc, frame->computedCrc) << name;
  }
  // No page called ~.Sound is added above; the conversion produces that one by itself.
  for (const char* expected : {"Main.qvpage", "Popup.qvpage", "Chime.qvsnd", "~.Sound.qvpage"})
    EXPECT_EQ(names.count(expected), 1u) << expected;
  // Three pictures, although a.bmp is used by both the image object and the animation: it is
  // written once, next to b.bmp and c.bmp. The length test keeps the subtraction from wrapping on
  // short names.
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.size() > 6 && n.substr(n.size() - 6) == ".qvimg"; }),
            3);

  const auto main = cvtest::ParseFrame(qvtest::ReadFileBytes((out / "Main.qvpage").string()));
  ASSERT_TRUE(main);
  PageContents page;
  ASSERT_TRUE(WalkPage(*main, false, page));
  std::map<DWORD, int> kinds;
  for (const Bytes& r : page.display) {
    // The size and kind fields take the first eight bytes, so this must hold before either is
    // read.
    ASSERT_GE(r.size(), 8u);
    const DWORD size = cvtest::BE32(&r[0]);
    const DWORD kind = cvtest::BE32(&r[4]);
    EXPECT_EQ(size, r.size()) << kind;
    kinds[kind]++;
    if (kind == 1) {
      objtest::ControlRecord c;
      EXPECT_TRUE(objtest::ParseControlRecord(r, false, c)) << qvtest::Hex(r);
      // Indexes count from zero, so with five styles the highest valid one is 4.
      for (const objtest::StateBlock& s : c.states) EXPECT_LT(s.styleIndex, page.styles);
    }
  }
  // Controls: button, slider, four number displays, clock, text (as a
  // border), border, legend, animation, the two videos' backdrop legends.
  EXPECT_EQ(kinds[1], 14);
  EXPECT_EQ(kinds[3], 1);  // the image object
  EXPECT_EQ(kinds[4], 1);  // the border's shadow
  EXPECT_EQ(kinds[5], 1);  // the line
  EXPECT_EQ(kinds[6], 1);  // the background colour
  EXPECT_EQ(kinds[7], 1);  // video
  EXPECT_EQ(kinds[8], 1);  // RGB video
  EXPECT_EQ(kinds[9], 1);  // the legend's extrusion
  ASSERT_EQ(page.subpages.size(), 1u);
  // The last two bytes of the 20-byte record are an index into the string pool. find returns the
  // first match, and a missing name gives the pool's size, which is no valid index.
  EXPECT_EQ(cvtest::BE16(&page.subpages[0][18]),
            std::find(page.strings.begin(), page.strings.end(), "Popup.qvpage") - page.strings.begin());
  // The image record names its picture through the string pool; every
  // picture and page the pool names is a file of the output.
  for (const Bytes& r : page.display) {
    if (cvtest::BE32(&r[4]) != 3) continue;
    const WORD ref = cvtest::BE16(&r[24]);
    // Must stop the test, because the next line indexes the pool with ref.
    ASSERT_LT(ref, page.strings.size());
    EXPECT_NE(page.strings[ref].find(".qvimg"), std::string::npos) << page.strings[ref];
  }
  for (const std::string& s : page.strings) {
    if (s.find(".qvimg") != std::string::npos || s.find(".qvpage") != std::string::npos) {
      EXPECT_EQ(names.count(s), 1u) << s;
    }
  }

  // The popup page: its one button, read back the same way.
  const auto popup = cvtest::ParseFrame(qvtest::ReadFileBytes((out / "Popup.qvpage").string()));
  ASSERT_TRUE(popup);
  // This is the kind of the file frame, not a display record kind as in the checks above.
  EXPECT_EQ(popup->kind, 2);
  PageContents sub;
  ASSERT_TRUE(WalkPage(*popup, false, sub));
  // Its background colour record, then the button.
  ASSERT_EQ(sub.display.size(), 2u);
  // The popup never sets a background colour, yet its page still carries the record.
  EXPECT_EQ(cvtest::BE32(&sub.display[0][4]), 6u);
  objtest::ControlRecord close;
  ASSERT_TRUE(objtest::ParseControlRecord(sub.display[1], false, close)) << qvtest::Hex(sub.display[1]);
  EXPECT_EQ(close.join, 20);
  EXPECT_EQ(close.focus, 21);
  EXPECT_EQ(close.states.size(), 1u);
  ASSERT_EQ(sub.touch.size(), 1u);
  EXPECT_EQ(cvtest::BE16(&sub.touch[0][16]), 20);

  // Touch areas: the button's, flipping to the popup, and the slider's.
  ASSERT_EQ(page.touch.size(), 2u);
  std::map<WORD, WORD> flips;
  // Keyed by join, with the page reference as value. Two records with the same join would collapse
  // into one entry, and the count checks below would then miss the other join.
  for (const Bytes& t : page.touch) flips[cvtest::BE16(&t[16])] = cvtest::BE16(&t[24]);
  ASSERT_EQ(flips.count(1), 1u);
  // Needed before flips[2] is read: operator[] on a missing key inserts 0, which is just the value
  // expected for the slider.
  ASSERT_EQ(flips.count(2), 1u);
  ASSERT_LT(flips[1], page.strings.size());
  EXPECT_EQ(page.strings[flips[1]], "Popup.qvpage");
  // The slider names no page to jump to, so its reference reads 0.
  EXPECT_EQ(flips[2], 0);
}

}  // namespace
