// Round trips: a project built through the conversion library's setters is
// compiled for the runtime panel, and the runtime data library reads the
// package back. Each case of the tables sets one thing (a project setting,
// a page, one object of a kind on the first page) and names what the
// runtime reads of it; the project of every case is compiled once, and each
// case is a test of its own over what was read.
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "velkordata/prjxdata.h"
#include "velkordata/resxdata.h"
#include "vtest.h"

namespace fs = std::filesystem;

namespace {

// Records the fonts that the reader would install.
class RecordingInstaller : public CFontInstaller {
 public:
  // Answering no for every face keeps the result independent of the fonts on the machine running
  // the test: no face can count as present already.
  bool IsFaceInstalled(const std::string&) override { return false; }
  void Uninstall(const std::string&) override {}
  // The bytes are copied because the caller's buffer need not outlive the call, while the cases
  // look at them much later. The map is keyed by file name, so a second install under the same
  // name replaces the first entry.
  std::string Install(const std::string& fileName, const BYTE* data, std::size_t size) override {
    installed[fileName] = std::vector<BYTE>(data, data + size);
    // The path is made up; nothing is written to disk and nothing has to be removed afterwards.
    return "/fonts/" + fileName;
  }
  std::map<std::string, std::vector<BYTE>> installed;
};

// The structure starts zeroed and strncpy copies at most one byte less than the array holds, so
// the face name stays terminated even when it is cut: with the 32-byte lfFaceName, 31 characters
// survive. A negative height asks for a character height rather than a cell height, as usual for
// LOGFONT.
LOGFONTA Font(const char* face, long height, long weight = 400) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  std::strncpy(f.lfFaceName, face, sizeof f.lfFaceName - 1);
  return f;
}

// What the cases make their objects with: two pictures (a PNG with
// transparency and an opaque BMP) and a sound.
struct Assets {
  // These pointers are borrowed. VelkorRoundTrip owns the pictures and the wave and fills this
  // struct before it makes the first object.
  CImageResource* image = nullptr;  // "logo.png", 40 x 30
  CImageResource* photo = nullptr;  // "photo.bmp", 64 x 48
  const std::vector<char>* wave = nullptr;
};

// What the runtime read, for the cases to look at.
struct Read {
  // Everything here points into the shared VelkorRoundTrip, so a Read may be copied freely but is
  // valid only as long as that object lives. Reading() builds one with every pointer set.
  CPrjXDataPC* data = nullptr;
  CVelkorProjectConversion* project = nullptr;
  const RecordingInstaller* installer = nullptr;
  const std::vector<BYTE>* fontBytes = nullptr;
  const Assets* assets = nullptr;
};

// ---- project settings ----------------------------------------------------------------

struct ProjectCase {
  const char* name;
  // May be null: the case then sets nothing of its own and looks at what the fixed pages and the
  // object cases produce. Compile() checks for that before calling it.
  std::function<void(CVelkorProjectConversion&)> set;
  // Runs once per test, after the package was read. ASSERT macros inside it leave only this
  // function, not the test body, so the body must not depend on its success afterwards; it is the
  // last call there.
  std::function<void(const Read&)> reads;
};

// One table serves both the compile, which applies every setter, and the parameterised tests,
// which run the reads. All setters act on the same project, so two cases must not set the same
// thing to different values: the later one would win and the earlier case would fail.
const std::vector<ProjectCase>& ProjectCases() {
  static const std::vector<ProjectCase> cases = {
      {"Version", [](CVelkorProjectConversion& p) { p.SetVersion(3330); },
       [](const Read& r) { EXPECT_EQ(r.data->GetVersion(), 3330u); }},
      {"ReturnPageJoin", [](CVelkorProjectConversion& p) { p.SetJoin(9); },
       [](const Read& r) { EXPECT_EQ(r.data->GetReturnPageJoin(), 9u); }},
      {"SoundJoins",
       [](CVelkorProjectConversion& p) {
         p.SetSoundFeedBack(11);
         p.SetSoundMute(12);
         p.SetClickMute(13);
       },
       [](const Read& r) {
         EXPECT_EQ(r.data->GetSoundFeedbackJoin(), 11u);
         EXPECT_EQ(r.data->GetSoundMuteJoin(), 12u);
         EXPECT_EQ(r.data->GetClickMuteJoin(), 13u);
       }},
      {"Gateway",
       [](CVelkorProjectConversion& p) {
         p.SetGatewayIPAddress("192.168.1.5");
         // 41795 lies above 32767, so the value would come back changed if it passed through a
         // signed 16-bit number on its way.
         p.SetGatewayPortAddress(41795);
         p.SetGatewayDHCP(1);
         p.SetGatewayHostName("controller");
       },
       [](const Read& r) {
         EXPECT_EQ(r.data->GetPortAddress(), 41795u);
         // The address set as text is read as four raw bytes in written order: 192 is C0, 168 is
         // A8, then 01 and 05.
         EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(r.data->GetGatewayIPAddress(), r.data->GetGatewayIPAddress() + 4)),
                   "C0 A8 01 05");
         EXPECT_STREQ(r.data->GetGatewayHostName(), "controller");
       }},
      {"HeartBeatAndConnectionWarning",
       [](CVelkorProjectConversion& p) {
         p.SetHeartBeatTime(7);
         p.SetWarningMsg("No connection");
       },
       [](const Read& r) {
         EXPECT_EQ(r.data->GetHeartBeatTime(), 7);
         EXPECT_STREQ(r.data->GetConnectionWarning(), "No connection");
       }},
      {"SubpageZOrderLocked", [](CVelkorProjectConversion& p) { p.SetSubPageZOrder(1); },
       [](const Read& r) { EXPECT_TRUE(r.data->IsSubpageZOrderLocked()); }},
      {"EmbeddedApplication",
       [](CVelkorProjectConversion& p) {
         // Made on the heap because this function returns long before EndConvertProject() compiles
         // the project; a local object would be gone by then if the project holds on to the
         // pointer.
         auto* app = new CEmbedAppObj;
         app->SetAppType(7);
         app->SetLeft(5);
         app->SetWidth(320);
         app->SetHeight(200);
         app->SetDefaultPath("C:\\app.exe");
         app->SetAutoStart(1);
         p.SetEmbedApp(app);
       },
       [](const Read& r) {
         // The count is asserted first, so that with no entry the function returns before the
         // pointer below is used.
         ASSERT_EQ(r.data->GetEmbedAppListCount(), 1);
         CEmbedAppXData* app = r.data->GetFirstEmbedApp();
         EXPECT_EQ(app->GetAppType(), 7);
         EXPECT_EQ(app->GetWidth(), 320u);
         EXPECT_STREQ(app->GetDefaultPath(), "C:\\app.exe");
         EXPECT_EQ(app->IsAutoStart(), 1);
       }},
      {"Widget",
       [](CVelkorProjectConversion& p) {
         auto* widget = new CWidgetObj;
         widget->SetLeft(1);
         widget->SetTop(2);
         widget->SetWidth(3);
         widget->SetHeight(4);
         widget->SetPopupMenuJoin(55);
         widget->SetDefaultPath("clock.wgt");
         widget->SetTranslucent(80);
         p.SetWidgetApp(widget);
       },
       [](const Read& r) {
         ASSERT_EQ(r.data->GetWidgetCount(), 1);
         CWidgetXData* widget = r.data->GetFirstWidget();
         EXPECT_EQ(widget->m_left, 1);
         EXPECT_EQ(widget->m_height, 4);
         EXPECT_EQ(widget->m_popupMenuJoin, 55u);
         EXPECT_EQ(widget->m_defaultPath, "clock.wgt");
         EXPECT_EQ(widget->m_translucent, 80);
       }},
      // The button's text is in the maker's font, exported where the
      // compile looks for it: embedded once, installed by the reader.
      {"ExportedFont", nullptr,
       [](const Read& r) {
         // Asserted first because at() on the next line throws for an absent key. The file name is
         // the face name that the ButtonWithNavigation case gives its text, with the extension
         // added.
         ASSERT_EQ(r.installer->installed.count("Pellhand.ttf"), 1u);
         EXPECT_EQ(r.installer->installed.at("Pellhand.ttf"), *r.fontBytes);
       }},
      // The page background, the button's and the image control's PNG (the
      // same name, stored once), the animation frames.
      {"ImagesStoredOnce", nullptr,
       [](const Read& r) {
         // insert() reports false in its second member for a name already seen, so a picture
         // stored twice fails here and its name is printed. logo.png is used by two buttons, the
         // image control and the animation; photo.bmp by the page background and the animation.
         std::set<std::string> names;
         // GetNextGraphicRes() takes no argument, so the position is kept inside the data object.
         // Do not start a second walk over the graphics within this loop.
         for (CResGraphicXData* g = r.data->GetFirstGraphicRes(); g; g = r.data->GetNextGraphicRes()) {
           EXPECT_TRUE(names.insert(g->GetGraphicName()).second) << g->GetGraphicName();
           EXPECT_GT(g->GetSize(), 0u);
         }
         // The reader's count is held against the list the conversion side kept, not against a
         // fixed number, so a case that brings a new picture needs no change here.
         EXPECT_EQ(r.data->GetGraphicResCount(), r.project->GetImageList().Count());
       }},
      // Main, Popup, Second and the sound page with the key click (when the
      // program folder has one) or without it.
      {"PagesAndFirstPage", nullptr,
       [](const Read& r) {
         // Compared with the number the writer reports, because the total depends on whether the
         // sound page was written.
         EXPECT_EQ(r.data->GetPageCount(), r.project->GetPagesWritten());
         EXPECT_STREQ(r.data->GetFirstPageName(), "Main");
         CPageXData* popup = r.data->GetPage("Popup");
         ASSERT_NE(popup, nullptr);
         EXPECT_TRUE(popup->IsSubpage());
         ASSERT_NE(r.data->GetPage("Second"), nullptr);
         EXPECT_FALSE(r.data->GetPage("Second")->IsSubpage());
       }},
      {"MainPage", nullptr,
       [](const Read& r) {
         CPageXData* page = r.data->GetPage("Main");
         ASSERT_NE(page, nullptr);
         EXPECT_EQ(page->GetBackgroundColor(), 0x00204060u);
         EXPECT_EQ(page->GetBackgroundColorFlag(), 1);
         EXPECT_EQ(page->GetPageJoin(), 1u);
         EXPECT_EQ(page->GetWidth(), 800u);
         EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(page->GetIPAddress(), page->GetIPAddress() + 4)), "0A 00 00 02");
         // The number given to SetDefaultNavObjName() in Compile().
         EXPECT_EQ(page->GetNavNum(), 2);
         ASSERT_NE(page->GetGraphicRes(), nullptr);
         // photo.bmp is 64 pixels wide, yet its record reads 800, the width of the page: the
         // background is stored at the page's size, not the picture's.
         EXPECT_EQ(page->GetGraphicRes()->GetWidth(), 800u);
         EXPECT_EQ(page->GetGraphicRes()->GetFormat(), 2);  // an opaque BMP is stored as JPEG
       }},
  };
  return cases;
}

// ---- one object of every kind on the first page --------------------------------------

using Made = std::unique_ptr<CControlConversion>;

// One row of the object table. The place is the key for finding the object again, so it must equal
// the rectangle that make passes to SetPosition() and must differ from the place of every other
// row. A row with class id 0 has a null reads, and the other way round: the per-object test goes
// by reads, the order test by the id.
struct ObjectCase {
  const char* name;
  // The object's place on the page, by which the runtime's page finds it.
  RECT place;
  // The class id the runtime keeps it as; 0 for an object the runtime
  // does not keep.
  DWORD classId;
  // Makes the object on the page through its conversion's setters and
  // converts it; the conversion stays until the page is converted.
  std::function<Made(CVelkorPageConversion&, const Assets&)> make;
  // What the runtime reads of it (null for an object it does not keep).
  std::function<void(CObjXData&, const Read&)> reads;
};

// Throws instead of asserting because ASSERT macros work only in functions returning void, and
// this one returns a reference. GoogleTest turns the exception into a failure of the running test
// by default, and the cases can use the result without a check.
template <class C>
C& Cast(CObjXData& o) {
  auto* typed = dynamic_cast<C*>(&o);
  if (!typed) throw std::runtime_error("the runtime read the object as another class");
  return *typed;
}

// Looks at inactive state 0 only. An absent state ends in the same exception, since dynamic_cast
// of a null pointer gives null.
template <class C>
C& StateOf(CObjXData& o) {
  auto* typed = dynamic_cast<C*>(o.GetInactiveState(0));
  if (!typed) throw std::runtime_error("the runtime read the state as another class");
  return *typed;
}

// The order of the rows matters: Compile() makes the objects in this order, and the page test
// expects the runtime to list them in it. Each make finishes its setters before calling Convert()
// and returns the conversion, so that the caller can keep it until the page itself is converted.
const std::vector<ObjectCase>& ObjectCases() {
  static const std::vector<ObjectCase> cases = {
      {"ButtonWithNavigation", RECT{10, 10, 110, 60}, 20,
       [](CVelkorPageConversion& page, const Assets& a) {
         auto button = std::make_unique<CVelkorButtonConversion>(&page, 1, 1);
         button->SetPosition(RECT{10, 10, 110, 60});
         button->SetJoin(100);
         button->SetDescription("Lights");
         // The target is given by name only. The page "Second" is converted after this one, so it
         // does not exist yet when the button is converted.
         button->SetPageJumpName("Second");
         button->GetInactiveState(0)->SetText("Off");
         button->GetInactiveState(0)->SetFont(Font("Pellhand", -14));
         button->GetInactiveState(0)->SetFaceColor(0x000000FF);
         // A picture takes two calls, the name it is stored under and the resource with its
         // content. The other users of logo.png give the same pair, which lets the
         // ImagesStoredOnce case expect a single record.
         button->GetActiveState(0)->SetImageName("logo.png");
         button->GetActiveState(0)->SetImageRes(a.image);
         // The rectangle is 40 wide and 30 high, the size of logo.png itself, so the width read
         // back below is 40.
         button->GetActiveState(0)->SetImagePosition(RECT{10, 10, 50, 40});
         button->SetFocusJoin(3);
         // Both lists are set up before the entry is filled in. SetForwardT(2, 1, 0) then sets the
         // entry that reads back as object choice 2 and SPR choice 1 at (0, 0).
         button->IntialForwardList(1, 0, 0, 0);
         button->IntialExitList(1, 0, 0, 0);
         button->SetForwardT(2, 1, 0);
         button->SetNavTypeTop(0);
         // The left side gets type 1 together with a page name, and the runtime reads that name at
         // index 2 of the navigation data; the top side, with type 0, uses the entry set above
         // instead.
         button->SetNavTypeLeft(1);
         button->SetPageflipL("Second");
         // The two highlight states checked at the end of this case are asked for here, and this
         // has to come before Convert().
         button->CreateNavigaionState(1, 1);
         button->Convert();
         return button;
       },
       [](CObjXData& o, const Read&) {
         auto& b = Cast<CButtonXData>(o);
         EXPECT_EQ(b.GetJoin(), 100u);
         EXPECT_STREQ(b.GetDescription(), "Lights");
         EXPECT_STREQ(b.GetPageFlipName(), "Second");
         CObjStateXData* off = b.GetInactiveState(0);
         ASSERT_NE(off, nullptr);
         EXPECT_STREQ(off->GetTextState()->GetText(), "Off");
         EXPECT_STREQ(off->GetTextState()->GetFont()->lfFaceName, "Pellhand");
         EXPECT_EQ(off->GetAppearState()->GetFaceColor(), 0x000000FFu);
         CObjStateXData* on = b.GetActiveState(0);
         ASSERT_NE(on, nullptr);
         ASSERT_NE(b.GetGraphicRes(on), nullptr);
         // The PNG with transparency reads back as format 3, where the opaque photo behind the
         // Main page reads back as 2.
         EXPECT_EQ(b.GetGraphicRes(on)->GetFormat(), 3);
         EXPECT_EQ(b.GetGraphicRes(on)->GetWidth(), 40u);
         ASSERT_NE(b.GetNavData(), nullptr);
         // The navigation number is the value given to SetFocusJoin().
         EXPECT_EQ(b.GetNavNum(), 3);
         EXPECT_EQ(b.GetNavData()->GetObjNavChoice(0, 0), 2);
         EXPECT_EQ(b.GetNavData()->GetSPRNavChoice(0, 0), 1);
         EXPECT_STREQ(b.GetNavData()->GetNavPageFlipName(2), "Second");
         EXPECT_NE(b.GetHighlightInactiveState(0), nullptr);
         EXPECT_NE(b.GetHighlightActiveState(0), nullptr);
       }},
      {"Slider", RECT{10, 70, 210, 90}, 17,
       [](CVelkorPageConversion& page, const Assets&) {
         auto slider = std::make_unique<CVelkorSliderConversion>(&page, 1);
         slider->SetPosition(RECT{10, 70, 210, 90});
         slider->SetJoin(200);
         slider->SetDigitalJoin(201);
         slider->SetSlewRate(33);
         slider->GetInactiveState(0)->SetIndicatorColor(0x00FF0000);
         slider->GetInactiveState(0)->SetLineThickness(5);
         slider->Convert();
         return slider;
       },
       [](CObjXData& o, const Read&) {
         auto& s = Cast<CSliderXData>(o);
         // 201 is the slider's join 200 plus one, and also the digital join set above; the gauge
         // case below shows the same step of one with 300 and 301.
         EXPECT_EQ(s.GetSecondAnalogJoin(), 201u);
         EXPECT_EQ(s.GetDigitalJoin(), 201u);
         EXPECT_EQ(s.GetSlewRate(), 33);
         // The case sets no maximum; the full 16-bit range, 65535, is what a slider reads back
         // without one.
         EXPECT_EQ(s.GetMaxAnalogValue(), 0xFFFF);
         auto& state = StateOf<CSliderStateXData>(o);
         EXPECT_EQ(state.GetIndicatorColor(), 0x00FF0000u);
         EXPECT_EQ(state.GetLineThickness(), 5u);
       }},
      {"AnalogGauge", RECT{10, 100, 210, 120}, 18,
       [](CVelkorPageConversion& page, const Assets&) {
         auto gauge = std::make_unique<CVelkorAnalogGaugeConversion>(&page, 1);
         gauge->SetPosition(RECT{10, 100, 210, 120});
         gauge->SetJoin(300);
         gauge->GetInactiveState(0)->SetBarOrLine(1);
         gauge->Convert();
         return gauge;
       },
       [](CObjXData& o, const Read&) {
         // No setter gives 301: the second analog join follows from the join, 300 + 1.
         EXPECT_EQ(Cast<CGaugeXData>(o).GetSecondAnalogJoin(), 301u);
         EXPECT_EQ(StateOf<CGaugeStateXData>(o).GetType(), 1);
       }},
      {"Animation", RECT{220, 10, 260, 40}, 25,
       [](CVelkorPageConversion& page, const Assets& a) {
         auto animation = std::make_unique<CVelkorAnimationConversion>(&page, 1);
         animation->SetPosition(RECT{220, 10, 260, 40});
         animation->SetFrameRate(40);
         // The setter takes pointers to writable characters, hence the casts; the literals
         // themselves must never be written to. Both arrays are locals, which is one more reason
         // to call Convert() before returning.
         char* frames[2] = {const_cast<char*>("logo.png"), const_cast<char*>("photo.bmp")};
         // Parallel to the names: entry i is the picture for name i, and the count passed with
         // both arrays must match the number of bitmaps.
         CImageResource* frameRes[2] = {a.image, a.photo};
         animation->GetActiveState(0)->SetNumberOfBitmaps(2);
         animation->GetActiveState(0)->SetFileNameArray(frames, 2);
         animation->GetActiveState(0)->SetBitmapResArray(frameRes, 2);
         animation->Convert();
         return animation;
       },
       [](CObjXData& o, const Read&) {
         auto& an = Cast<CAnimationXData>(o);
         EXPECT_EQ(an.GetFrameRate(), 40u);
         // The frames were set on active state 0 of the conversion, but the runtime keeps them in
         // the first inactive state.
         auto* state = dynamic_cast<CAnimationStateXData*>(an.GetFirstInactiveState());
         ASSERT_NE(state, nullptr);
         EXPECT_EQ(state->GetGraphicCount(), 2);
       }},
      {"Border", RECT{300, 10, 400, 60}, 2,
       [](CVelkorPageConversion& page, const Assets&) {
         auto border = std::make_unique<CVelkorBorderConversion>(&page, 1);
         border->SetPosition(RECT{300, 10, 400, 60});
         border->GetInactiveState(0)->SetFrame(2);
         border->Convert();
         return border;
       },
       [](CObjXData& o, const Read&) { EXPECT_EQ(o.GetClassId(), 2u); }},
      {"Clock", RECT{300, 70, 400, 120}, 13,
       [](CVelkorPageConversion& page, const Assets&) {
         auto clock = std::make_unique<CVelkorClockConversion>(&page, 1);
         clock->SetPosition(RECT{300, 70, 400, 120});
         clock->GetInactiveState(0)->SetShowSeconds(1);
         clock->Convert();
         return clock;
       },
       [](CObjXData& o, const Read&) { EXPECT_EQ(StateOf<CClockStateXData>(o).HasSecond(), 1); }},
      {"ScrollingText", RECT{300, 130, 400, 160}, 5,
       [](CVelkorPageConversion& page, const Assets&) {
         auto text = std::make_unique<CVelkorTextConversion>(&page, 1);
         text->SetPosition(RECT{300, 130, 400, 160});
         text->GetInactiveState(0)->SetText("Welcome");
         text->GetInactiveState(0)->SetFont(Font("Arial", -18, 700));
         // The case names no text type; a text with a scroll join and offset reads back as type 3.
         text->GetInactiveState(0)->SetScrollTextJoin(44);
         text->GetInactiveState(0)->SetScrollTextOffset(3);
         text->Convert();
         return text;
       },
       [](CObjXData& o, const Read&) {
         CObjTextStateXData* text = Cast<CTextXData>(o).GetInactiveState(0)->GetTextState();
         EXPECT_STREQ(text->GetText(), "Welcome");
         EXPECT_EQ(text->GetTextType(), 3);
         EXPECT_EQ(text->GetScollingTextJoin(), 44u);
         EXPECT_EQ(text->GetScrollTextOffset(), 3);
         EXPECT_EQ(text->GetFont()->lfWeight, 700);
       }},
      {"Time", RECT{300, 170, 400, 190}, 14,
       [](CVelkorPageConversion& page, const Assets&) {
         auto time = std::make_unique<CVelkorTimeConversion>(&page, 1);
         time->SetPosition(RECT{300, 170, 400, 190});
         // The value read is not the value set: display hour 1 comes back as format 0.
         time->GetInactiveState(0)->SetDisplayHour(1);
         time->Convert();
         return time;
       },
       [](CObjXData& o, const Read&) { EXPECT_EQ(StateOf<CTimeStateXData>(o).GetFormat(), 0); }},
      {"DigitalGauge", RECT{410, 10, 500, 40}, 12,
       [](CVelkorPageConversion& page, const Assets&) {
         auto digital = std::make_unique<CVelkorDigitalGaugeConversion>(&page, 1);
         digital->SetPosition(RECT{410, 10, 500, 40});
         digital->GetInactiveState(0)->SetDigit(4);
         digital->Convert();
         return digital;
       },
       [](CObjXData& o, const Read&) { EXPECT_EQ(StateOf<CDigitalGaugeStateXData>(o).GetDigits(), 4); }},
      {"HexGauge", RECT{410, 50, 500, 80}, 27,
       [](CVelkorPageConversion& page, const Assets&) {
         auto hex = std::make_unique<CVelkorHexGaugeConversion>(&page, 1);
         hex->SetPosition(RECT{410, 50, 500, 80});
         hex->GetInactiveState(0)->SetSuffixH(1);
         hex->Convert();
         return hex;
       },
       [](CObjXData& o, const Read&) { EXPECT_EQ(StateOf<CHexGaugeStateXData>(o).HasSuffixH(), 1); }},
      {"Percent", RECT{410, 90, 500, 120}, 16,
       [](CVelkorPageConversion& page, const Assets&) {
         auto percent = std::make_unique<CVelkorPercentConversion>(&page, 1);
         percent->SetPosition(RECT{410, 90, 500, 120});
         percent->GetInactiveState(0)->SetRange(50);
         percent->Convert();
         return percent;
       },
       [](CObjXData& o, const Read&) { EXPECT_EQ(StateOf<CPercentStateXData>(o).GetRange(), 50); }},
      {"Image", RECT{510, 10, 550, 40}, 19,
       [](CVelkorPageConversion& page, const Assets& a) {
         auto image = std::make_unique<CVelkorImageConversion>(&page, 1);
         image->SetPosition(RECT{510, 10, 550, 40});
         // The image control has SetResName() where the button's state has SetImageName(); the
         // name and resource are the same, so no second graphic record may appear.
         image->GetInactiveState(0)->SetResName("logo.png");
         image->GetInactiveState(0)->SetImageRes(a.image);
         image->GetInactiveState(0)->SetGraphicSerialJoin(21);
         image->Convert();
         return image;
       },
       [](CObjXData& o, const Read&) { EXPECT_EQ(o.GetInactiveState(0)->GetGraphicState()->GetDGSerialJoin(), 21u); }},
      {"Legend", RECT{510, 50, 600, 80}, 11,
       [](CVelkorPageConversion& page, const Assets&) {
         auto legend = std::make_unique<CVelkorLegendConversion>(&page, 1, 1);
         legend->SetPosition(RECT{510, 50, 600, 80});
         // The text is set on the active state alone and is read back from the active state, not
         // from inactive state 0 as in most rows.
         legend->GetActiveState(0)->SetText("Active");
         legend->Convert();
         return legend;
       },
       [](CObjXData& o, const Read&) { EXPECT_STREQ(o.GetActiveState(0)->GetTextState()->GetText(), "Active"); }},
      {"Line", RECT{5, 5, 100, 5}, 4,
       [](CVelkorPageConversion& page, const Assets&) {
         auto line = std::make_unique<CVelkorLineConversion>(&page, 1);
         const POINT points[2] = {{5, 5}, {100, 5}};
         // A horizontal line has a rectangle of no height, top and bottom both 5. The lookup by
         // place has to find it with exactly these values.
         line->SetPosition(RECT{5, 5, 100, 5});
         line->SetPoints(points, 2);
         line->GetInactiveState(0)->SetLineThickness(2);
         // The line has no colour setter of its own here: the face colour is what the runtime
         // reads as the line colour.
         line->GetInactiveState(0)->SetFaceColor(0x00ABCDEF);
         line->Convert();
         return line;
       },
       [](CObjXData& o, const Read&) {
         auto& state = StateOf<CLineStateXData>(o);
         EXPECT_EQ(state.GetLineColor(), 0x00ABCDEFu);
         EXPECT_EQ(state.GetLineThickness(), 2u);
       }},
      // A scripted control writes no record.
      {"ScriptWritesNoRecord", RECT{0, 0, 10, 10}, 0,
       [](CVelkorPageConversion& page, const Assets&) {
         auto script = std::make_unique<CVelkorScriptConversion>(&page, 1);
         script->SetPosition(RECT{0, 0, 10, 10});
         // The conversion runs like any other, and the test then expects nothing at this place.
         script->Convert();
         return script;
       },
       nullptr},
      {"SubpageReferenceWithExits", RECT{600, 300, 700, 400}, 10,
       [](CVelkorPageConversion& page, const Assets&) {
         auto reference = std::make_unique<CVelkorSubPageRefConversion>(&page, 1);
         reference->SetPosition(RECT{600, 300, 700, 400});
         // The page is named before it is converted, as Popup follows Main in Compile().
         reference->GetInactiveState(0)->SetSourcePageName("Popup");
         reference->GetInactiveState(0)->SetDigitalOffset(1000);
         // The exit list is set up before its entry. SetExitList(2, 7, 1, 0) reads back under key
         // 2 as object number 7 and SPR number 1.
         reference->IntialExit(1);
         reference->SetExitList(2, 7, 1, 0);
         reference->SetFocusJoin(5);
         reference->Convert();
         return reference;
       },
       [](CObjXData& o, const Read&) {
         auto& reference = Cast<CSubpageXData>(o);
         EXPECT_STREQ(reference.GetPageRefName(), "Popup");
         EXPECT_EQ(reference.GetJoinOffsetDigital(), 1000u);
         EXPECT_EQ(reference.GetNavNum(), 5);
         EXPECT_EQ(reference.GetObjNumForExitEntry(2), 7);
         EXPECT_EQ(reference.GetSPRNumForExitEntry(2), 1);
       }},
      {"Sound", RECT{0, 0, 1, 1}, 26,
       [](CVelkorPageConversion& page, const Assets& a) {
         auto sound = std::make_unique<CVelkorSoundControlConversion>(&page, 0);
         sound->SetPosition(RECT{0, 0, 1, 1});
         sound->SetJoin(14);
         sound->SetFileName("ding.wav");
         // A pointer straight into the wave held by the shared compile. That vector must not be
         // changed or resized while the project may still read it.
         sound->SetData(a.wave->data());
         sound->SetDataSize(static_cast<int>(a.wave->size()));
         sound->Convert();
         return sound;
       },
       [](CObjXData& o, const Read& r) {
         auto& sound = Cast<CSoundXData>(o);
         EXPECT_STREQ(sound.GetSoundName(), "ding.wav");
         ASSERT_NE(sound.GetSoundRes(), nullptr);
         // The join set on the control is read from the sound resource, not from the object.
         EXPECT_EQ(sound.GetSoundRes()->GetJoin(), 14u);
         EXPECT_EQ(sound.GetSoundRes()->GetDataSize(), r.assets->wave->size());
         // The case passes no frequency, only the bytes of the wave and their number.
         EXPECT_EQ(sound.GetSoundRes()->GetFrequency(), 22050u);
       }},
      // A video window's record is counted on the page, and the runtime
      // passes over it by its length.
      {"VideoIsCountedAndPassedOver", RECT{600, 10, 700, 100}, 0,
       [](CVelkorPageConversion& page, const Assets&) {
         auto video = std::make_unique<CVelkorVideoConversion>(&page, 1, 0);
         video->SetPosition(RECT{600, 10, 700, 100});
         video->Convert();
         return video;
       },
       nullptr},
  };
  return cases;
}

// The records the first page holds: every case's object but the scripted
// control's.
constexpr int kMainRecords = 17;

// ---- the compile of every case, once -------------------------------------------------

class VelkorRoundTrip {
 public:
  // The order matters. The panel and the installer must be in place before Compile(), which also
  // reads the package back, and the font file must exist before the project is compiled. The
  // installer is taken out again once reading is done, so code outside this class does not keep
  // using it.
  VelkorRoundTrip() {
    vtest::UsePanel("VELKOR");
    SetFontInstaller(&m_installer);
    // An exported font of the maker, where the compile looks for it.
    m_fontsDir = fs::path(QV_BUILD_TESTS_DIR) / "Fonts";
    fs::create_directories(m_fontsDir);
    qvtest::WriteFileBytes((m_fontsDir / "Pellhand.ttf").string(), m_fontBytes);
    m_trouble = Compile();
    SetFontInstaller(nullptr);
    std::error_code ec;
    // Removes the whole Fonts folder with all it holds. The error code overload is used so that a
    // failed removal does not throw out of the constructor and lose the compile.
    fs::remove_all(m_fontsDir, ec);
  }
  // Copying is ruled out because m_assets and every Read hold pointers to members; those of a copy
  // would still point into the original.
  VelkorRoundTrip(const VelkorRoundTrip&) = delete;
  VelkorRoundTrip& operator=(const VelkorRoundTrip&) = delete;

  // What went wrong before the runtime read the package ("" when it read
  // it).
  const std::string& Trouble() const { return m_trouble; }
  Read Reading() { return Read{&m_data, m_project.get(), &m_installer, &m_fontBytes, &m_assets}; }
  // The shared compile, made when the first case asks for it.
  static VelkorRoundTrip& Shared() {
    // Built on the first call and kept until the program ends, so the results of all cases come
    // from one package. The pointers handed out by Reading() stay valid for every test.
    static VelkorRoundTrip compiled;
    return compiled;
  }

 private:
  // Returns an empty string on success, otherwise the first step that failed, as text for the
  // tests to show. Each step needs the one before it, so it stops at the first failure.
  std::string Compile() {
    m_image = vtest::MakeImage(m_dir.file("logo.png"), 40, 30, true);
    m_photo = vtest::MakeImage(m_dir.file("photo.bmp"), 64, 48, false);
    m_wave = vtest::Wave(16);
    m_assets = Assets{m_image.get(), m_photo.get(), &m_wave};

    m_project = std::make_unique<CVelkorProjectConversion>();
    CVelkorProjectConversion& project = *m_project;
    // Set first, so that messages from any later step are collected; the last one is quoted when
    // the compile fails.
    project.SetCompileSink(&m_sink);
    project.SetProjectName(m_dir.file("Lobby.qvp").c_str());
    project.SetTarget("VELKOR");
    project.SetCompileTarget("Executable - PC");
    // Panel type 8 packs the package into an archive; this compile keeps
    // the folder.
    project.SetPanelType(0);
    project.SetPanelSize(SIZE{800, 600});
    // Main, Popup and Second. The sound page is not in this number, while the count checked by
    // PagesAndFirstPage may include it.
    project.SetPageCountTotal(3);
    project.SetShowToolTipsFlag(1);
    // The settings of all cases go into the one project, and before the conversion begins.
    for (const ProjectCase& c : ProjectCases())
      if (c.set) c.set(project);
    if (project.BeginConvertProject() == 0) return "the project's conversion did not begin";

    CVelkorPageConversion main(&project);
    main.SetName("Main");
    main.SetPageWidth(800);
    main.SetPageHeight(600);
    main.SetBackgroundColor(0x00204060);
    main.SetBackgroundColorFlag(1);
    main.SetJoin(1);
    main.SetIPAddress("10.0.0.2");
    main.SetDefaultNavObjName(2);
    main.SetImageFileName("photo.bmp");
    main.SetImageRes(m_photo.get());
    // The page's own settings come before this call, its objects between it and main.Convert().
    main.BeginConvertPage();
    // Keeps every conversion alive until the page is converted. Declared after main, the vector is
    // destroyed before it, so no object outlives the page it was made with.
    std::vector<Made> objects;
    // The order of these calls is the order the page test expects to read.
    for (const ObjectCase& c : ObjectCases()) objects.push_back(c.make(main, m_assets));
    main.Convert();

    CVelkorPageConversion popup(&project);
    popup.SetName("Popup");
    popup.SetSubPage(1);
    popup.SetPageWidth(200);
    popup.SetPageHeight(100);
    popup.BeginConvertPage();
    popup.Convert();

    // The second page's button shows the first one's picture: stored once.
    CVelkorPageConversion second(&project);
    second.SetName("Second");
    second.SetPageWidth(800);
    second.SetPageHeight(600);
    second.BeginConvertPage();
    CVelkorButtonConversion reuse(&second, 1, 0);
    reuse.SetPosition(RECT{0, 0, 40, 30});
    reuse.GetInactiveState(0)->SetImageName("logo.png");
    reuse.GetInactiveState(0)->SetImageRes(m_image.get());
    reuse.GetInactiveState(0)->SetImagePosition(RECT{10, 10, 50, 40});
    reuse.Convert();
    second.Convert();

    if (project.EndConvertProject() != 1)
      return "the project did not compile: " + (m_sink.messages.empty() ? "" : m_sink.messages.back().text);
    // A folder, despite its extension, named after the project file Lobby.qvp. The two files are
    // checked before reading, so an incomplete package gets a clearer message than a failed read.
    const std::string package = m_dir.file("Lobby.xexe");
    for (const char* file : {"Lobby.qvx", "VAzar.qvx"})
      if (!fs::exists(package + "/" + file)) return std::string("the package has no ") + file;
    if (m_data.ReadDataFromFile(package.c_str(), nullptr) != 1)
      return "the runtime did not read the package: " + std::string(m_data.GetLoadError());
    return "";
  }

  RecordingInstaller m_installer;
  fs::path m_fontsDir;
  std::vector<BYTE> m_fontBytes = {0, 1, 0, 0, 'f', 'o', 'n', 't'};
  // A member rather than a local of Compile(), so the folder with the pictures and the package
  // stays for as long as the data read from it is in use.
  qvtest::TempDir m_dir;
  vtest::Sink m_sink;
  std::unique_ptr<CImageResource> m_image, m_photo;
  std::vector<char> m_wave;
  Assets m_assets;
  // Declared after the sink, the pictures and the wave it was given pointers to. Members are
  // destroyed in reverse order, so the project goes first; keep it below them.
  std::unique_ptr<CVelkorProjectConversion> m_project;
  CPrjXDataPC m_data;
  std::string m_trouble;
};

// A case shows by its name in the test's output.
void PrintTo(const ProjectCase& c, std::ostream* out) { *out << c.name; }
// GoogleTest finds these functions through the namespace of their argument, so they must stay
// beside the case types. Without them it would print the raw bytes of the struct.
void PrintTo(const ObjectCase& c, std::ostream* out) { *out << c.name; }

class VelkorRoundTripProject : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(VelkorRoundTripProject, ReadsBackAsSet) {
  VelkorRoundTrip& compiled = VelkorRoundTrip::Shared();
  // If the compile failed, every case stops here with the same text instead of using data that was
  // not read.
  ASSERT_EQ(compiled.Trouble(), "");
  GetParam().reads(compiled.Reading());
}

// The case's name becomes part of the test's name, so it must be unique in its table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryCase, VelkorRoundTripProject, ::testing::ValuesIn(ProjectCases()),
                         [](const ::testing::TestParamInfo<ProjectCase>& c) { return std::string(c.param.name); });

class VelkorRoundTripObject : public ::testing::TestWithParam<ObjectCase> {};

// The object is on the first page at its place as the class it was made
// as, and reads back as it was set.
TEST_P(VelkorRoundTripObject, ReadsBackAsSet) {
  VelkorRoundTrip& compiled = VelkorRoundTrip::Shared();
  ASSERT_EQ(compiled.Trouble(), "");
  const Read read = compiled.Reading();
  CPageXData* page = read.data->GetPage("Main");
  ASSERT_NE(page, nullptr);
  const ObjectCase& c = GetParam();
  CObjXData* object = page->GetObj(c.place);
  // A null reads marks an object the runtime does not keep, so finding nothing at its place is the
  // expected result.
  if (!c.reads) {
    // The message calls GetClassId() on the object, which is null when the check passes. That
    // works because GoogleTest evaluates the streamed part only on failure, and then the object is
    // not null.
    EXPECT_EQ(object, nullptr) << "kept as class " << object->GetClassId() << ", though the runtime keeps none";
    return;
  }
  ASSERT_NE(object, nullptr) << "no object at its place";
  // The id is reported without stopping, so a wrong class shows its number here before Cast or
  // StateOf throws.
  EXPECT_EQ(object->GetClassId(), c.classId);
  c.reads(*object, read);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, VelkorRoundTripObject, ::testing::ValuesIn(ObjectCases()),
                         [](const ::testing::TestParamInfo<ObjectCase>& c) { return std::string(c.param.name); });

// The first page holds the objects the runtime keeps in the order they
// were made (the video window's record counted, and passed over).
TEST(VelkorRoundTripPage, TheFirstPageKeepsTheObjectsInTheirOrder) {
  VelkorRoundTrip& compiled = VelkorRoundTrip::Shared();
  ASSERT_EQ(compiled.Trouble(), "");
  CPageXData* page = compiled.Reading().data->GetPage("Main");
  ASSERT_NE(page, nullptr);
  std::vector<DWORD> read, made;
  // The page keeps the position of this walk itself, as GetNextObj() takes no argument.
  for (CObjXData* o = page->GetFirstObj(); o; o = page->GetNextObj()) read.push_back(o->GetClassId());
  for (const ObjectCase& c : ObjectCases())
    if (c.classId) made.push_back(c.classId);
  // Comparing whole vectors checks number, kind and order at once. Of the 18 rows, the scripted
  // control and the video window have id 0 and are left out, which leaves 16 ids.
  EXPECT_EQ(read, made);
  // One more than the 16 objects listed, because the video window's record is in the page's count
  // although the walk never returns it.
  EXPECT_EQ(page->GetObjCount(), kMainRecords);
}

}  // namespace
