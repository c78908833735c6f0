/*
 * Builds compiled projects in memory and runs the engine on them, so that tests need no project
 * files of their own. The record writers append one object to a byte buffer, ProjectBytes joins
 * the pages, images and sounds into a whole project, and ProjectFolder stores it on disk. Harness
 * then opens that folder with a test engine, a window and recording hosts, and tests press,
 * release and read pixels through it. What the engine reports or sends is kept as short strings to
 * compare. The fields carry no names in the bytes, so their order and width are the format and
 * must match what the engine reads.
 */
#include "engine_fixture.h"

#include <cstring>

#include "qvui/msgloop.h"
#include "velkordraw/dibdc.h"
#include "velkorengine/objx.h"
#include "velkorengine/popups.h"

namespace enginetest {

// The number passed as frame goes into frameB, while the field named frame takes the colour.
Appear State::Flat(COLORREF face, unsigned frame, COLORREF frameColour) {
  return Appear{.face = face,
                .faceFlag = 0,
                .frame = frameColour,
                .style = 0,
                .frameB = frame,
                .frameFlag = 0,
                .depth = 2,
                .contrast = 20,
                .frameContrast = 20,
                .frameStyle = 0};
}

Text State::Label(const std::string& s, COLORREF colour, unsigned sector) {
  return Text{.text = s, .colour = colour, .justification = sector, .height = -13};
}

namespace {

void Head(Dl& d, const State& s) { StateHead(d, s.mode, s.translucent, s.signedFb); }

// The short empty block is used only if nothing is set besides the text. A text that is empty but
// has a type, an indirect or a scroll value still needs the full block, or that setting would be
// lost.
void TextOrEmpty(Dl& d, const Text& t) {
  if (t.text.empty() && t.type == 0 && t.indirect == 0 && t.scroll == 0)
    EmptyTextBlock(d);
  else
    TextBlock(d, t);
}

// Writes a count and then one block per state, the head first and the part that differs between
// object classes after it. The position from open must go back to the matching close. An empty
// list still writes its count of 0.
void States(Dl& d, const std::vector<State>& states, const std::function<void(Dl&, const State&)>& body) {
  d.u16(static_cast<unsigned>(states.size()));
  for (const State& s : states) {
    const std::size_t at = d.open();
    Head(d, s);
    body(d, s);
    d.close(at);
  }
}

}  // namespace

// Both state lists are written even when empty. The navigation part is optional and leaves no mark
// when nav is null, so the record then ends with the click flag.
void ButtonRecord(Dl& d, const Generic& g, const std::string& flip, const std::vector<State>& inactive,
                  const std::vector<State>& active, bool suppressClick, const Nav* nav) {
  const std::size_t at = d.openObj(20);
  GenericPart(d, g);
  d.str(flip);
  // In a button the graphic stands between the look and the text; IndicatorState below puts the
  // text first.
  auto body = [](Dl& dl, const State& s) {
    AppearBlock(dl, s.look);
    GraphicBlock(dl, s.image);
    TextOrEmpty(dl, s.text);
  };
  States(d, inactive, body);
  States(d, active, body);
  d.u8(suppressClick ? 1 : 0);
  if (nav) {
    const std::size_t n = d.open();
    // The highlight is a single state but is written as a list of one, with the same layout as the
    // button's other states.
    States(d, {nav->highlight}, body);
    d.u16(0);
    d.u16(nav->number);
    for (const Nav::Side& side : nav->sides) {
      d.u16(static_cast<unsigned>(side.choices.size()));
      // A choice takes three numbers, the last fixed at 0, and the count before them counts
      // choices: two choices give the count 2 and six numbers.
      for (const auto& [object, reference] : side.choices) d.u16(object).u16(reference).u16(0);
      d.str(side.flip).u16(side.join);
    }
    d.close(n);
  }
  d.closeObj(at);
}

void LegendRecord(Dl& d, const Generic& g, const std::vector<State>& inactive, const std::vector<State>& active) {
  const std::size_t at = d.openObj(11);
  GenericPart(d, g);
  auto body = [](Dl& dl, const State& s) {
    AppearBlock(dl, s.look);
    TextOrEmpty(dl, s.text);
  };
  States(d, inactive, body);
  // Unlike in a button, an empty active list is left out altogether, without even a count of 0.
  if (!active.empty()) States(d, active, body);
  d.closeObj(at);
}

void BorderRecord(Dl& d, const Generic& g, const std::vector<State>& inactive) {
  const std::size_t at = d.openObj(2);
  GenericPart(d, g);
  States(d, inactive, [](Dl& dl, const State& s) {
    AppearBlock(dl, s.look);
    TextOrEmpty(dl, s.text);
  });
  d.closeObj(at);
}

// The states hold no look, only the text, so whatever a test sets in State::look is dropped here.
void TextRecord(Dl& d, const Generic& g, const std::vector<State>& inactive) {
  const std::size_t at = d.openObj(5);
  GenericPart(d, g);
  States(d, inactive, [](Dl& dl, const State& s) { TextOrEmpty(dl, s.text); });
  d.closeObj(at);
}

// Serves several classes that differ in the bytes ahead of the look. The caller passes these in
// fields, one byte apiece, and must give exactly as many as the class expects, or the blocks after
// them are read from the wrong place. The text block is written in full even for an empty text.
void NumberRecord(Dl& d, std::uint32_t cls, const Generic& g, const std::vector<unsigned>& fields, const State& s,
                  std::uint16_t max, std::uint16_t min) {
  const std::size_t at = d.openObj(cls);
  GenericPart(d, g);
  States(d, {s}, [&](Dl& dl, const State& st) {
    for (unsigned f : fields) dl.u8(f);
    AppearBlock(dl, st.look);
    TextBlock(dl, st.text);
  });
  // Only class 16 carries limits; for other classes max and min are ignored.
  if (cls == 16) d.u16(max).u16(min);
  d.closeObj(at);
}

namespace {
// The state layout shared by gauges and sliders: the indicator's own fields, then look, text and
// picture. The second graphic is left at its defaults but has to be there to keep the positions.
void IndicatorState(Dl& d, const State& s, const Indicator& i) {
  d.u32(i.colour).u8(i.polarity).u8(i.dim).u8(i.type).u8(i.direction).u32(i.thickness);
  AppearBlock(d, s.look);
  TextOrEmpty(d, s.text);
  GraphicBlock(d, s.image);
  GraphicBlock(d, Graphic{});
  d.u16(0);
}
}  // namespace

void GaugeRecord(Dl& d, const Generic& g, std::uint32_t second, const State& s, const Indicator& i, std::uint16_t max,
                 std::uint16_t min) {
  const std::size_t at = d.openObj(18);
  GenericPart(d, g);
  d.u32(second);
  // The state handed to the callback is a copy of s, so using the captured s writes the same
  // content.
  States(d, {s}, [&](Dl& dl, const State&) { IndicatorState(dl, s, i); });
  d.u16(max).u16(min);
  d.closeObj(at);
}

// Differs from a gauge by the digital join and spring flag ahead of the states and the signed flag
// between the states and the limits. As in a gauge, max comes before min.
void SliderRecord(Dl& d, const Generic& g, std::uint32_t second, std::uint32_t digital, bool spring, const State& s,
                  const Indicator& i, bool signedTouch, std::uint16_t max, std::uint16_t min) {
  const std::size_t at = d.openObj(17);
  GenericPart(d, g);
  d.u32(second).u32(digital).u8(spring ? 1 : 0);
  States(d, {s}, [&](Dl& dl, const State&) { IndicatorState(dl, s, i); });
  d.u8(signedTouch ? 1 : 0).u16(max).u16(min);
  d.closeObj(at);
}

void LineRecord(Dl& d, const Generic& g, COLORREF colour, std::uint32_t thickness) {
  const std::size_t at = d.openObj(4);
  GenericPart(d, g);
  // The default state supplies only the head; its look and text are not written, as the body is
  // just colour and thickness.
  States(d, {State{}}, [&](Dl& dl, const State&) { dl.u32(colour).u32(thickness); });
  d.closeObj(at);
}

void ImageRecord(Dl& d, const Generic& g, const Graphic& image) {
  const std::size_t at = d.openObj(19);
  GenericPart(d, g);
  States(d, {State{}}, [&](Dl& dl, const State&) { GraphicBlock(dl, image); });
  d.closeObj(at);
}

void SubpageRecord(Dl& d, const Generic& g, const Reference& r) {
  const std::size_t at = d.openObj(10);
  GenericPart(d, g);
  d.str(r.page).u32(r.digital).u32(r.analog).u32(r.serial).u16(r.effect).u16(0);
  // The translucency belongs to the state head, not to the reference's own fields, so a state is
  // made only to carry it and its body stays empty. The effect is written before this list and the
  // speed after it.
  State s;
  s.translucent = r.translucent;
  States(d, {s}, [](Dl&, const State&) {});
  d.u16(r.speed).u16(0);
  d.closeObj(at);
}

void SoundRecord(Dl& d, const Generic& g, const std::string& sound) {
  const std::size_t at = d.openObj(26);
  GenericPart(d, g);
  d.str(sound).u16(0);
  d.closeObj(at);
}

void ComboRecord(Dl& d, const Generic& g, unsigned sort, unsigned addJoin, unsigned removeJoin,
                 const std::string& items, const State& s) {
  const std::size_t at = d.openObj(29);
  GenericPart(d, g);
  States(d, {s}, [&](Dl& dl, const State& st) {
    // The add and remove joins each follow a byte of 1. The zeros after them hold the places of
    // settings that tests do not use and must stay, as the item text is found by its position.
    dl.u16(sort).u8(1).u16(addJoin).u8(1).u16(removeJoin).u8(0).u16(0).u16(0).u8(0).str(items);
    AppearBlock(dl, st.look);
    TextBlock(dl, st.text);
  });
  d.closeObj(at);
}

void EditRecord(Dl& d, std::uint32_t cls, const Generic& g, std::uint32_t sendText, std::uint32_t focus,
                std::uint32_t readWrite, const EditFlags& f, const State& s) {
  const std::size_t at = d.openObj(cls);
  // The common fields are written out here, not through GenericPart, so a change to their layout
  // has to be made here too.
  d.u32(43).u32(g.left).u32(g.top).u32(g.right).u32(g.bottom).u32(g.join).u8(g.shape).u8(g.style);
  d.str(g.description).u8(g.simFb).u32(g.inactiveJoin).u32(g.activeJoin).u8(g.aliased).u8(g.radius);
  d.u32(sendText);
  States(d, {s}, [&](Dl& dl, const State& st) {
    dl.u16(0).u16(f.alignment).u8(f.numbers).u8(f.mask).u8(f.readonly).u8(f.multiline).u8(f.wrap);
    AppearBlock(dl, st.look);
    TextBlock(dl, st.text);
  });
  // Only class 28 ends with these two joins; for another class the arguments are dropped.
  if (cls == 28) d.u32(focus).u32(readWrite);
  d.closeObj(at);
}

// Writes the pages, images, sounds and a fixed tail in that order. The page count is not part of
// the body but goes to File.
std::vector<std::uint8_t> ProjectBytes(const Project& p, const std::vector<PageSpec>& pages,
                                       const std::vector<ImageSpec>& images, const std::vector<SoundSpec>& sounds) {
  Dl body;
  for (const PageSpec& page : pages) {
    // The objects are collected in a buffer of their own because PageRecord takes their count and
    // bytes together. The count is the number of writers, so each one in page.objects must write
    // exactly one record.
    Dl controls;
    for (const auto& write : page.objects) write(controls);
    PageRecord(body, page.page, static_cast<unsigned>(page.objects.size()), controls.b);
  }
  body.u16(static_cast<unsigned>(images.size()));
  for (const ImageSpec& r : images) {
    // The picture is encoded first because its size in bytes stands ahead of the data.
    std::vector<std::uint8_t> bytes;
    qv::image::EncodePng(r.image, bytes);
    const std::size_t at = body.open();
    body.str(r.name).u32(static_cast<std::uint32_t>(bytes.size())).raw(bytes);
    body.u32(static_cast<std::uint32_t>(r.image.Width())).u32(static_cast<std::uint32_t>(r.image.Height()));
    body.u8(1).u16(24).u16(3);
    body.close(at);
  }
  body.u16(static_cast<unsigned>(sounds.size()));
  for (const SoundSpec& s : sounds) {
    const std::size_t at = body.open();
    body.str(s.name).u32(static_cast<std::uint32_t>(s.wave.size())).raw(s.wave).u16(0).u32(0);
    body.close(at);
  }
  body.u16(0).u16(0).u8(0).str("").u16(5).str("").u16(0).u8(0);
  return File(p, static_cast<unsigned>(pages.size()), body);
}

// Makes a mono wave of 16-bit samples at 8000 Hz. The fill goes into single bytes, so 0x10 gives
// samples of 0x1010.
std::vector<std::uint8_t> Wave(int samples, std::uint8_t fill) {
  Dl le;
  // RIFF numbers are stored low byte first, so these helpers split them by hand: 8000, which is
  // 0x1F40, is written as 40 1F 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) le.u8((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](unsigned v) { le.u8(v & 0xFF).u8((v >> 8) & 0xFF); };
  const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
  le.raw("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36. With 100 samples the data takes 200 bytes and this field holds 236.
  u32(36 + data);
  le.raw("WAVEfmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  le.raw("data");
  u32(data);
  for (std::uint32_t i = 0; i < data; ++i) le.u8(fill);
  return le.b;
}

ProjectFolder::ProjectFolder(const std::vector<std::uint8_t>& project) {
  qvtest::WriteFileBytes(m_dir.file("Test.qvx"), project);
  // The second file refers to the project by its file name, so the name must be the same in both
  // places.
  Dl start;
  start.u32(0).str("Test.qvx").str("202401021530");
  qvtest::WriteFileBytes(m_dir.file("VAzar.qvx"), start.b);
}

// ---- the harness ---------------------------------------------------------------------

namespace {
// A page without data or a name gives a dash, so events keep their form and a null page can be
// recorded too.
std::string Name(CPageX* page) {
  return page && page->GetData() && page->GetData()->GetPageName() ? page->GetData()->GetPageName() : "-";
}
std::string Who(CObjX* object) { return object ? std::to_string(object->GetId()) : "none"; }
}  // namespace

// All script events go into one list, so a test can check the order between joins, page changes
// and touches.
int RecordingScript::OnDigital(void*, int join, int value) {
  events.push_back("digital " + std::to_string(join) + "=" + std::to_string(value));
  return 1;
}
int RecordingScript::OnAnalog(void*, int join, unsigned short value) {
  events.push_back("analog " + std::to_string(join) + "=" + std::to_string(value));
  return 1;
}
int RecordingScript::OnSerial(void*, int join, const char* text, int length) {
  // The length decides where the text ends, so zero bytes inside it are kept. A null text is
  // recorded as empty.
  events.push_back("serial " + std::to_string(join) + "=" + std::string(text ? text : "", text ? length : 0));
  return 1;
}
int RecordingScript::OnClearAll(void*) {
  events.push_back("clear all");
  return 1;
}
unsigned long RecordingScript::OnPagePreHide(CPageX* page) {
  events.push_back("pre-hide " + Name(page));
  return 0;
}
unsigned long RecordingScript::OnPagePreShow(CPageX* page) {
  events.push_back("pre-show " + Name(page));
  // The one page event with an answer the test can choose, through refuseShow.
  return refuseShow;
}
unsigned long RecordingScript::OnPageHide(CPageX* page) {
  events.push_back("hide " + Name(page));
  return 0;
}
unsigned long RecordingScript::OnPageShow(CPageX* page) {
  events.push_back("show " + Name(page));
  return 0;
}
int RecordingScript::OnPress(CPageX* page, CObjX* object, int x, int y) {
  events.push_back("press " + Name(page) + " " + Who(object) + " " + std::to_string(x) + "," + std::to_string(y));
  return 1;
}
int RecordingScript::OnRelease(CPageX* page, CObjX* object, int x, int y) {
  events.push_back("release " + Name(page) + " " + Who(object) + " " + std::to_string(x) + "," + std::to_string(y));
  return 1;
}
int RecordingScript::OnDrag(CPageX* page, CObjX* object, int x, int y) {
  events.push_back("drag " + Name(page) + " " + Who(object) + " " + std::to_string(x) + "," + std::to_string(y));
  return 1;
}
int RecordingScript::OnSubpageRelease(CSubpageX*, CObjX* object, int x, int y) {
  events.push_back("subpage release " + Who(object) + " " + std::to_string(x) + "," + std::to_string(y));
  return 1;
}

int TestEngine::SendXDigital(int join, int value, int repeat) {
  sends.push_back("D " + std::to_string(join) + "=" + std::to_string(value) + (repeat ? " r" : ""));
  return 1;
}

int TestEngine::SendXAnalog(int join, unsigned short value) {
  sends.push_back("A " + std::to_string(join) + "=" + std::to_string(value));
  return 1;
}

int TestEngine::SendXSerial(int join, char* text, int length) {
  // Refused before the string is built, since a negative length would turn into a huge size.
  // Nothing is recorded then, whereas a valid empty text appears as two quotes.
  if (!text || length < 0) return 0;
  sends.push_back("S " + std::to_string(join) + "='" + std::string(text, static_cast<std::size_t>(length)) + "'");
  return 1;
}

namespace {
// Behaves like an ordinary page but creates no object for one class id, which lets a test see how
// the engine copes with a missing object.
class RefusingPage : public CPageX {
 public:
  explicit RefusingPage(unsigned long refused) : m_refused(refused) {}

 protected:
  CObjX* CreateObjX(CObjXData* data, int index) override {
    if (data && data->GetClassId() == m_refused) return nullptr;
    return CPageX::CreateObjX(data, index);
  }

 private:
  unsigned long m_refused;
};
}  // namespace

// With refuseClass at 0 the engine makes its usual pages. Otherwise the list is refilled with one
// refusing page per project page, so refuseClass has to be set before Create, for example in the
// harness's prepare callback.
int TestEngine::CreatePageX() {
  if (!refuseClass) return CXEngine::CreatePageX();
  PageList().clear();
  for (int i = 0; i < GetPageCount(); ++i) PageList().push_back(std::make_unique<RefusingPage>(refuseClass));
  return 1;
}

// Swapping empties the record, so the next call returns only what was sent in between.
std::vector<std::string> TestEngine::TakeSends() {
  std::vector<std::string> out;
  out.swap(sends);
  return out;
}

namespace {
LRESULT PanelProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  PanelWindow::Messages().push_back({message, wParam, lParam});
  return 0;
}
}  // namespace

// The window procedure is a plain function without an object to write to, so the list is static
// and shared by all panel windows.
std::vector<PanelWindow::Message>& PanelWindow::Messages() {
  static std::vector<Message> messages;
  return messages;
}

PanelWindow::PanelWindow() {
  // A static initialiser runs once per process, so the class is registered a single time however
  // many panels the tests open.
  static const bool registered = qvui::RegisterClass("EngineTestPanel", &PanelProc) != 0;
  (void)registered;
  m_hwnd = qvui::CreateWindow("EngineTestPanel", "panel", 0, 0, 0, 320, 240, nullptr);
  // Drops the messages of the window's creation and those left by an earlier test.
  Messages().clear();
}

PanelWindow::~PanelWindow() { qvui::DestroyWindow(m_hwnd); }

Harness::Harness(const std::vector<std::uint8_t>& project, int width, int height,
                 const std::function<void(TestEngine&)>& prepare)
    : folder(project) {
  engine = std::make_unique<TestEngine>(window.Handle(), nullptr);
  // Runs before the hosts are set and the project is opened, so a test can set up what has to be
  // known while the pages are created.
  if (prepare) prepare(*engine);
  engine->SetHost(&host);
  engine->SetSoundSink(&sound);
  engine->SetScriptHost(&script);
  engine->InitScriptEngine("index.js");
  const std::string path = folder.Path();
  // A constructor has no result to return, so failure is kept in created for the test to check
  // first.
  created = engine->Create(width, height, path.c_str(), nullptr) != 0;
  Settle();
  // Opening the project paints too; clearing here lets a test count only its own paints. The
  // script events and sends of the opening are kept.
  host.paints = 0;
  host.painted.clear();
}

Harness::~Harness() {
  // The engine goes first, and the messages it left in the queue are then worked off so that they
  // do not reach the next test.
  engine.reset();
  qvui::PumpMessages();
}

int Harness::Press(int x, int y) { return engine->OnLButtonDown(0, velkorengine::MakePoint(x, y)); }
int Harness::Release(int x, int y) { return engine->OnLButtonUp(0, velkorengine::MakePoint(x, y)); }
int Harness::Move(int x, int y) {
  // The button flag marks the move as one with the button held.
  return engine->OnLButtonMove(velkorengine::MK_LBUTTON, velkorengine::MakePoint(x, y));
}

void Harness::Settle() {
  // Handling a message can post another, so pumping repeats until a round finds none. The limit of
  // 8 rounds keeps messages that renew themselves from holding the test forever.
  for (int i = 0; i < 8 && qvui::PumpMessages() > 0; ++i) {
  }
}

COLORREF Harness::Pixel(int x, int y) const {
  HBITMAP b = engine->GetOffscreenBitmap();
  // Without a bitmap the result is 0, the same value as a black pixel.
  return b ? b->Pixel(x, y) : 0;
}

std::string Harness::DrawText(CObjX* object) {
  CObjStateXData* state = object ? object->GetCurrentMode() : nullptr;
  CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
  // Kept apart from the empty string, which means that the object has a text state but shows
  // nothing.
  if (!text) return "<no text>";
  const CDrawTextRef ref = text->GetDrawText();
  return ref.bytes ? ref.bytes : "";
}

// Both numbers count from 0, the index along the page's object list. A missing page or an index
// past the end gives null.
CObjX* Harness::Object(int page, int index) {
  CPageX* p = engine->GetPage(page);
  CObjX* o = p ? p->GetHeadObj() : nullptr;
  for (int i = 0; o && i < index; ++i) o = o->m_pNext;
  return o;
}

}  // namespace enginetest
