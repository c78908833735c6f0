/*
 * Walks the binary forms of a page or project through one LayoutReader, naming the fields in the
 * order in which they lie in the data. The reader's position is the state the functions share:
 * each call moves it on, so the order of the calls is itself the description of a format. Records
 * that carry a length get a Span, which decides whether optional trailing fields are present and
 * lets Rest take the bytes no field names. DisplayList and OdnPage both go down through Control,
 * ControlBody and the block functions, while the generic, older, keypad and GRN layouts have
 * shallower walks of their own.
 */
#include "outputlayouts.h"

#include <functional>
#include <string>

namespace outputlayout {

namespace {

using qvtest::LayoutReader;

// The end of a record or block whose length counts from its first byte:
// the fields a reader takes only while bytes of it remain.
struct Span {
  // An absolute reader offset, one past the last byte. The default of 0 makes an empty span, for
  // which More is false at every position.
  size_t end = 0;
  bool More(const LayoutReader& r) const { return r.Offset() < end; }
  // The comparison comes first because both operands are unsigned: with end 20 and the reader at
  // 24, a bare subtraction would wrap to a huge count instead of giving 0.
  size_t Left(const LayoutReader& r) const { return r.Offset() < end ? end - r.Offset() : 0; }
};

// The 32-bit number at the reader, most significant byte first, without
// reading it.
int PeekBig(const LayoutReader& r) {
  // Unsigned, so that the right shifts fill with zeros and a byte moved into the top place cannot
  // overflow a signed int.
  const unsigned v = static_cast<unsigned>(r.Peek(0));
  // Reverses the four bytes that Peek gives: the data 00 00 00 14 peeked as 0x14000000 becomes
  // 0x14, which is 20, the class id of a button.
  return static_cast<int>((v & 0xFF) << 24 | (v >> 8 & 0xFF) << 16 | (v >> 16 & 0xFF) << 8 | v >> 24);
}

// The same `ahead` bytes on.
int PeekBig4(const LayoutReader& r, size_t ahead) {
  const unsigned v = static_cast<unsigned>(r.Peek(ahead));
  return static_cast<int>((v & 0xFF) << 24 | (v >> 8 & 0xFF) << 16 | (v >> 16 & 0xFF) << 8 | v >> 24);
}

// A length field that counts the record from its own first byte.
Span Length(LayoutReader& r, const std::string& name) {
  // Taken before the field is read, because the length includes its own four bytes. A field at
  // offset 100 that holds 24 gives an end of 124, with 20 bytes after the field.
  const size_t from = r.Offset();
  const int length = r.BigInt(name);
  // A zero or negative length gives a span that ends where it began, so optional fields are
  // skipped and Rest takes nothing. The cast without this test would turn a negative length into
  // an enormous end.
  return Span{from + static_cast<size_t>(length > 0 ? length : 0)};
}

// What a layout does not name up to the end of its record: its bytes.
void Rest(LayoutReader& r, const Span& span, const std::string& name) {
  // Takes nothing when the reader is at or past the end, so callers can call it without a test of
  // their own. It only moves forward: fields that ran past the end are not taken back.
  if (span.More(r)) r.Raw(name, span.Left(r));
}

// ---- the display list's blocks ---------------------------------------------------------

void StateHead(LayoutReader& r) {
  r.BigInt("state head length");
  r.BigWord("mode");
  r.Byte("translucent level");
  r.Byte("signed feedback");
}

// The fields are fixed and the block length bounds nothing here, unlike in Graphic and Text, so
// the next block is read from directly after the frame style.
void Appearance(LayoutReader& r) {
  LayoutReader::Level level(r, "appearance");
  r.BigInt("block length");
  r.BigColour("face colour");
  r.BigWord("face colour flag");
  r.BigColour("frame colour");
  r.Byte("style");
  r.Byte("frame");
  r.Byte("frame colour flag");
  r.BigInt("indirect text join");
  r.BigInt("style depth");
  r.BigInt("style contrast");
  r.Byte("frame contrast");
  r.Byte("frame style");
}

// The heading tells apart several graphics in one parent, such as the face and indicator graphics
// of a gauge state or the numbered frames of an animation.
void Graphic(LayoutReader& r, const std::string& heading = "graphic") {
  LayoutReader::Level level(r, heading);
  const Span block = Length(r, "block length");
  // The name is read inside the condition, so it is consumed either way. An empty name means that
  // the ten image fields are absent and the next byte belongs to the dynamic graphic fields or to
  // whatever follows the block.
  if (!r.BigText("image name").empty()) {
    r.Byte("transparent");
    r.BigColour("transparent colour");
    r.BigColour("foreground colour");
    r.BigColour("background colour");
    r.BigInt("image left");
    r.BigInt("image top");
    r.BigInt("image right");
    r.BigInt("image bottom");
    r.Byte("dither");
    r.BigInt("dither mode");
  }
  // A block may end after the image fields. The test covers the whole dynamic graphic group: when
  // bytes remain, its five fields are all read before the span is looked at again.
  if (!block.More(r)) return;
  r.BigInt("dynamic graphic serial join");
  r.BigInt("dynamic graphic analog join");
  r.BigText("dynamic graphic path");
  r.BigInt("refresh rate");
  r.Byte("maintain aspect ratio");
  Rest(r, block, "more of the block");
}

void Text(LayoutReader& r) {
  LayoutReader::Level level(r, "text");
  const Span block = Length(r, "block length");
  r.Byte("text type");
  r.BigText("text");
  r.BigInt("indirect text join");
  r.BigInt("scrolling text join");
  r.BigColour("text colour");
  r.Byte("justification");
  r.BigInt("text left");
  r.BigInt("text top");
  r.Byte("fringe");
  r.BigInt("font height");
  r.BigInt("font width");
  r.BigInt("font weight");
  r.Byte("italic");
  r.Byte("underline");
  r.Byte("strike-out");
  r.Byte("character set");
  r.BigText("face name");
  // The shorter form of the block ends with the face name. Without this return, the style fields
  // would be read out of the block that follows.
  if (!block.More(r)) return;
  r.Byte("text style");
  r.BigColour("fringe colour");
  r.Byte("text contrast");
  r.BigWord("scroll text offset");
  r.Byte("scrolling limited");
  r.Byte("word wrapped");
  // Optional on its own, after the style group: a block can hold that group and still end before
  // the bitmap font name.
  if (block.More(r)) r.BigText("bitmap font name");
  Rest(r, block, "more of the block");
}

// One state record: its length and head, then the class's blocks.
using StateBody = std::function<void(LayoutReader&, const Span&)>;

// The body gets the state's span so that it can test for optional fields of its own, as the video
// body does for its last byte. The Rest afterwards brings the reader to the end of the state when
// the body read less than the length covers, so the next state starts in the right place.
void State(LayoutReader& r, const std::string& heading, const StateBody& body) {
  LayoutReader::Level level(r, heading);
  const Span state = Length(r, "state length");
  StateHead(r);
  body(r, state);
  Rest(r, state, "more of the state");
}

// The count is a word in front of the states and a count of zero reads nothing more. The states
// are numbered from 1 in their headings.
void States(LayoutReader& r, const std::string& what, const StateBody& body) {
  const int count = r.BigWord(what + " state count");
  for (int i = 0; i < count; ++i) State(r, what + " state " + std::to_string(i + 1), body);
}

// One state of an analog gauge or a slider, and also of a slider's navigation block. The span is
// unused, but the parameter is needed to fit StateBody.
void Gauge(LayoutReader& r, const Span&) {
  r.BigColour("indicator colour");
  r.Byte("bar fill direction");
  r.Byte("line style");
  r.Byte("bar or line");
  r.Byte("line orientation");
  r.BigInt("line thickness");
  Appearance(r);
  Text(r);
  Graphic(r, "face graphic");
  Graphic(r, "indicator graphic");
  r.BigWord("indicator colour flag");
}

void AppearanceAndText(LayoutReader& r, const Span&) {
  Appearance(r);
  Text(r);
}

// The highlighted and selected states have the same form as the control's own, so the caller
// passes the body it used for those: the button's blocks or Gauge.
void Navigation(LayoutReader& r, const StateBody& body) {
  LayoutReader::Level level(r, "navigation");
  const Span block = Length(r, "block length");
  States(r, "highlighted", body);
  States(r, "selected", body);
  r.BigWord("focus join");
  // The order of the sides is the order of the data, not just of the headings. Each side holds its
  // own entry list, followed by a page flip and a join.
  for (const char* side : {"top", "bottom", "left", "right"}) {
    LayoutReader::Level sideLevel(r, side);
    const int entries = r.BigWord("entry count");
    for (int i = 0; i < entries; ++i) {
      LayoutReader::Level entry(r, "entry " + std::to_string(i + 1));
      r.BigWord("forward");
      r.BigWord("forward subreference");
      r.BigWord("exit");
    }
    r.BigText("page flip");
    r.BigWord("digital join");
  }
  Rest(r, block, "more of the block");
}

// The type part and states of a control record, after its generic part.
void ControlBody(LayoutReader& r, int classId, const Span& record) {
  switch (classId) {
    case 20: {  // button
      const StateBody button = [](LayoutReader& s, const Span&) {
        Appearance(s);
        Graphic(s);
        Text(s);
      };
      r.BigText("page-jump name");
      States(r, "inactive", button);
      States(r, "active", button);
      r.Byte("suppress key click");
      // Navigation is the optional tail of a button. The record's span is tested here, not a
      // state's, since the states have ended by now.
      if (record.More(r)) Navigation(r, button);
      return;
    }
    case 18:  // analog gauge
      r.BigInt("analog join");
      States(r, "inactive", Gauge);
      // The two limits are tested one after the other, so a record may stop after the maximum. A
      // minimum can be there only when the maximum comes before it.
      if (record.More(r)) r.BigWord("maximum analog value");
      if (record.More(r)) r.BigWord("minimum analog value");
      return;
    case 17:  // slider
      r.BigInt("second analog join");
      r.BigInt("digital join");
      r.Byte("spring return");
      States(r, "inactive", Gauge);
      r.Byte("signed touch");
      if (record.More(r)) r.BigWord("maximum analog value");
      if (record.More(r)) r.BigWord("minimum analog value");
      if (record.More(r)) r.BigWord("slew rate");
      // Reached only past the three optional words, so in a slider record with navigation the
      // limits and the slew rate come first.
      if (record.More(r)) Navigation(r, Gauge);
      return;
    case 25:  // animation
      r.Byte("local mode");
      r.Byte("play once");
      r.BigInt("frame rate");
      States(r, "animation", [](LayoutReader& s, const Span&) {
        const int frames = s.BigWord("frame count");
        for (int i = 0; i < frames; ++i) Graphic(s, "frame " + std::to_string(i + 1));
      });
      return;
    case 10:  // subpage reference
      r.BigText("source page name");
      r.BigInt("digital join offset");
      r.BigInt("analog join offset");
      r.BigInt("serial join offset");
      r.BigWord("initial transition effect");
      r.BigWord("final transition effect");
      // These states have nothing but the length and head, so the body is empty and State takes
      // whatever else the length covers as raw bytes.
      States(r, "inactive", [](LayoutReader&, const Span&) {});
      if (record.More(r)) r.BigWord("show effect speed");
      if (record.More(r)) r.BigWord("hide effect speed");
      // The focus join and the exit list come as one group. Once a byte of the record remains,
      // both the join and the count are read, and the count alone sets how many exits follow.
      if (record.More(r)) {
        r.BigWord("focus join");
        const int exits = r.BigWord("exit count");
        for (int i = 0; i < exits; ++i) {
          LayoutReader::Level exit(r, "exit " + std::to_string(i + 1));
          r.BigWord("object number");
          r.BigWord("subpage reference number");
          r.BigWord("exit");
        }
      }
      return;
    case 23: {  // video
      r.BigInt("join left");
      r.BigInt("join top");
      r.BigInt("join width");
      r.BigInt("join height");
      const StateBody video = [](LayoutReader& s, const Span& state) {
        s.Byte("pad type");
        s.BigInt("input join");
        s.BigInt("duration join");
        s.BigInt("effect join");
        s.BigWord("default input");
        s.BigInt("default effect");
        s.BigInt("default duration");
        Appearance(s);
        Text(s);
        s.BigInt("URL serial join");
        s.BigText("URL");
        // Tests the state's own span and not the record's: other states follow, so the record
        // would still have bytes left even when this state has ended.
        if (state.More(s)) s.Byte("runtime ratio");
      };
      States(r, "inactive", video);
      States(r, "active", video);
      r.BigText("page-jump name");
      return;
    }
    case 24: {  // RGB video: the video's settings, no URL and no page jump
      r.BigInt("join left");
      r.BigInt("join top");
      r.BigInt("join width");
      r.BigInt("join height");
      const StateBody video = [](LayoutReader& s, const Span&) {
        s.Byte("pad type");
        s.BigInt("input join");
        s.BigInt("duration join");
        s.BigInt("effect join");
        s.BigWord("default input");
        s.BigInt("default effect");
        s.BigInt("default duration");
        Appearance(s);
        Text(s);
      };
      States(r, "inactive", video);
      States(r, "active", video);
      return;
    }
    case 26:  // sound
      r.BigText("file name");
      r.BigWord("special join");
      return;
    default: break;
  }
  // The classes of the common record: inactive states, and active states
  // when the control has them.
  StateBody body;
  switch (classId) {
    case 2:   // border
    case 11:  // legend
      body = AppearanceAndText;
      break;
    case 5:  // text
      body = [](LayoutReader& s, const Span&) { Text(s); };
      break;
    case 13:  // clock
      body = [](LayoutReader& s, const Span&) {
        s.Byte("24-hour format");
        s.Byte("flashing colon");
        s.Byte("show seconds");
        s.Byte("hour offset");
        s.Byte("minute offset");
        // The empty span is only there to fill the parameter, which AppearanceAndText ignores.
        AppearanceAndText(s, {});
      };
      break;
    case 14:  // time
      body = [](LayoutReader& s, const Span&) {
        s.Byte("format");
        AppearanceAndText(s, {});
      };
      break;
    case 12:  // digital gauge
      body = [](LayoutReader& s, const Span&) {
        s.Byte("digits");
        s.Byte("decimal digits");
        AppearanceAndText(s, {});
      };
      break;
    case 27:  // hex gauge
      body = [](LayoutReader& s, const Span&) {
        s.Byte("digits");
        s.Byte("prefix 0x");
        s.Byte("suffix H");
        s.Byte("flag 1");
        s.Byte("flag 2");
        s.Byte("flag 3");
        AppearanceAndText(s, {});
      };
      break;
    case 16:  // percent
      body = [](LayoutReader& s, const Span&) {
        s.Byte("range");
        s.Byte("decimal digits");
        s.Byte("percent symbol");
        AppearanceAndText(s, {});
      };
      break;
    case 19:  // image
      body = [](LayoutReader& s, const Span&) { Graphic(s); };
      break;
    case 4:  // line
      body = [](LayoutReader& s, const Span&) {
        s.BigColour("line colour");
        s.BigInt("line thickness");
      };
      break;
    // An unknown class has its record taken as bytes, so the controls after it can still be read.
    // The return also keeps States from being called with an empty body, which would throw at the
    // first state.
    default: Rest(r, record, "record body (a class this layout does not know)"); return;
  }
  States(r, "inactive", body);
  // Percent has no active states: what follows its inactive ones is the optional pair of limits.
  // Without this branch the maximum would be read as an active state count.
  if (classId == 16) {
    if (record.More(r)) r.BigWord("maximum analog value");
    if (record.More(r)) r.BigWord("minimum analog value");
    return;
  }
  if (record.More(r)) States(r, "active", body);
}

void Control(LayoutReader& r, int number) {
  // Peeked because the heading needs the class before the level opens. The same four bytes are
  // then read as the first field inside it.
  const int classId = PeekBig(r);
  LayoutReader::Level level(r, "object " + std::to_string(number) + ", class " + std::to_string(classId));
  const size_t from = r.Offset();
  r.BigInt("class id");
  const int length = r.BigInt("record length");
  // The record length counts from the class id in front of it, so Length, which counts from the
  // length field itself, does not fit. A class id at offset 200 with a length of 150 ends the
  // record at 350, where Length would give 354.
  const Span record{from + static_cast<size_t>(length > 0 ? length : 0)};
  {
    LayoutReader::Level generic(r, "generic part");
    // Read as a plain field: the generic part is always taken through the script name, whatever
    // this length says.
    r.BigInt("generic length");
    r.BigInt("left");
    r.BigInt("top");
    r.BigInt("right");
    r.BigInt("bottom");
    r.BigInt("join");
    r.Byte("shape");
    r.Byte("style");
    r.BigText("description");
    r.Byte("simulated feedback type");
    r.BigInt("inactive state join");
    r.BigInt("active state join");
    r.Byte("aliased");
    r.Byte("radius");
    r.BigText("script name");
  }
  ControlBody(r, classId, record);
  Rest(r, record, "more of the record");
}

void PageRecord(LayoutReader& r, int number) {
  LayoutReader::Level level(r, "page " + std::to_string(number));
  const Span record = Length(r, "record length");
  r.BigText("page name");
  r.Byte("subpage");
  r.BigColour("background colour");
  r.BigWord("background colour flag");
  r.Byte("image type");
  r.BigInt("page join");
  r.BigInt("width");
  r.BigInt("height");
  r.Byte("virtual feedback");
  r.BigWord("IP ID");
  r.BigInt("port");
  r.Address("IP address");
  r.BigWord("initial transition effect");
  r.BigWord("final transition effect");
  Graphic(r, "background graphic");
  // The controls lie inside the page record, so its length covers them too, and the page's
  // optional fields come after the last control.
  const int controls = r.BigWord("control count");
  for (int i = 0; i < controls; ++i) Control(r, i + 1);
  // The tail grows in steps: host name and display mode together, then the popup group, then the
  // default navigation object. Each step is tested only after the one before it has been read, so
  // a record can end between steps.
  if (!record.More(r)) return;
  r.BigText("host name");
  r.Byte("subpage display mode");
  if (record.More(r)) {
    r.Byte("popup");
    r.BigInt("popup left");
    r.BigInt("popup top");
    r.BigInt("popup join left");
    r.BigInt("popup join top");
    r.BigInt("popup join width");
    r.BigInt("popup join height");
    r.Byte("popup press location");
    r.Byte("translucent level");
  }
  if (record.More(r)) r.BigWord("default navigation object");
  Rest(r, record, "more of the record");
}

void ImageRecord(LayoutReader& r, int number) {
  LayoutReader::Level level(r, "image " + std::to_string(number));
  const Span record = Length(r, "record length");
  r.BigText("image name");
  const int size = r.BigInt("image byte count");
  // The byte count covers just the image data, apart from the record length. A negative count
  // becomes 0 before the cast, since as a size_t it would be huge. SoundRecord and FontRecord do
  // the same.
  r.Raw("image bytes", static_cast<size_t>(size > 0 ? size : 0));
  r.BigInt("width");
  r.BigInt("height");
  r.Byte("order");
  r.BigWord("colour depth");
  r.BigWord("format");
  Rest(r, record, "more of the record");
}

void SoundRecord(LayoutReader& r, int number) {
  LayoutReader::Level level(r, "sound " + std::to_string(number));
  const Span record = Length(r, "record length");
  r.BigText("file name");
  const int size = r.BigInt("data size");
  r.Raw("data", static_cast<size_t>(size > 0 ? size : 0));
  r.BigWord("special join");
  r.BigInt("join");
  Rest(r, record, "more of the record");
}

void FontRecord(LayoutReader& r, int number) {
  LayoutReader::Level level(r, "font " + std::to_string(number));
  const Span record = Length(r, "record length");
  r.BigText("face name");
  r.BigText("font file name");
  const int size = r.BigInt("file size");
  r.Raw("file bytes", static_cast<size_t>(size > 0 ? size : 0));
  Rest(r, record, "more of the record");
}

void EmbeddedApplication(LayoutReader& r, int number) {
  LayoutReader::Level level(r, "embedded application " + std::to_string(number));
  const Span record = Length(r, "record length");
  r.Byte("application type");
  // The names stand in data order, and each one reads a number of four bytes. Reordering the list
  // would put the values under the wrong names without any change in the bytes read.
  for (const char* f :
       {"left", "top", "width", "height", "left join", "top join", "width join", "height join", "digital join"})
    r.BigInt(f);
  r.Byte("translucent");
  r.BigWord("initial transition effect");
  r.BigWord("final transition effect");
  r.BigInt("serial join");
  for (const char* f : {"hide title bar", "disable minimize", "disable maximize", "disable close", "disable resize"})
    r.Byte(f);
  r.BigInt("open/close analog join");
  r.Byte("open/close join type");
  r.BigInt("file dialog digital join");
  r.BigText("default path");
  r.Byte("display mode");
  r.BigInt("display mode join");
  r.Byte("auto start");
  Rest(r, record, "more of the record");
}

void Widget(LayoutReader& r, int number) {
  LayoutReader::Level level(r, "widget " + std::to_string(number));
  const Span record = Length(r, "record length");
  for (const char* f : {"left", "top", "width", "height", "left join", "top join", "width join", "height join",
                        "serial join", "popup menu join"})
    r.BigInt(f);
  r.BigText("default path");
  r.Byte("translucent");
  Rest(r, record, "more of the record");
}

// Reads the word count in front of a list and hands the record function numbers from 1 for its
// headings. A list with a count of zero is just that word.
void Counted(LayoutReader& r, const std::string& what, const std::function<void(LayoutReader&, int)>& record) {
  const int count = r.BigWord(what + " count");
  for (int i = 0; i < count; ++i) record(r, i + 1);
}

}  // namespace

void DisplayList(LayoutReader& r) {
  // Declared outside the block so that the project level closes before the pages are read, which
  // keeps the pages beside it and not within it.
  int pages = 0;
  {
    LayoutReader::Level level(r, "project");
    r.BigInt("bytes that follow");
    r.BigInt("version");
    r.BigInt("sound feedback join");
    r.BigInt("sound mute join");
    r.BigInt("click mute join");
    r.BigInt("project join");
    r.Byte("not debug");
    r.Byte("show tool tips");
    r.BigInt("gateway port");
    r.Address("gateway address");
    r.BigText("first page name");
    pages = r.BigWord("page count");
  }
  // Also stops when the reader has no bytes left, whatever the page count says.
  for (int i = 0; i < pages && r.Left() > 0; ++i) PageRecord(r, i + 1);
  Counted(r, "image", ImageRecord);
  Counted(r, "sound", SoundRecord);
  Counted(r, "font", FontRecord);
  Counted(r, "embedded application", EmbeddedApplication);
  // Stays open to the end of the function, so the widget list read below is nested under the
  // settings.
  LayoutReader::Level level(r, "settings");
  r.Byte("gateway DHCP");
  r.BigText("gateway host name");
  r.BigWord("heartbeat time");
  r.BigText("connection warning");
  Counted(r, "widget", Widget);
  r.Byte("subpage z-order");
}

// A page that stands alone: it has no record length and no name, so the fields that PageRecord
// takes only while bytes remain are read here without a test. The background graphic comes after
// them and not before.
void OdnPage(LayoutReader& r) {
  {
    LayoutReader::Level level(r, "page");
    r.Byte("subpage");
    r.BigColour("background colour");
    r.BigWord("background colour flag");
    r.Byte("image type");
    r.BigInt("page join");
    r.BigInt("width");
    r.BigInt("height");
    r.Byte("virtual feedback");
    r.BigWord("IP ID");
    r.BigInt("port");
    r.Address("IP address");
    r.BigWord("initial transition effect");
    r.BigWord("final transition effect");
    r.BigText("host name");
    r.Byte("subpage display mode");
    r.Byte("popup");
    r.BigInt("popup left");
    r.BigInt("popup top");
    r.BigInt("popup join left");
    r.BigInt("popup join top");
    r.BigInt("popup join width");
    r.BigInt("popup join height");
    r.Byte("popup press location");
    r.Byte("translucent level");
    Graphic(r, "background graphic");
  }
  const int controls = r.BigWord("control count");
  for (int i = 0; i < controls; ++i) Control(r, i + 1);
  LayoutReader::Level level(r, "settings");
  r.BigWord("initial transition speed");
  r.BigWord("final transition speed");
  r.BigInt("display digital join");
  r.Byte("show system bar");
  // What is left in the reader picks the form: exactly two bytes are a single word in place of the
  // key block, more are a block with its own length, and none means that neither is there. The
  // reader must therefore end where the page ends.
  if (r.Left() == 2) {
    r.BigWord("no hard keys");
  } else if (r.Left() > 0) {
    LayoutReader::Level keys(r, "hard keys");
    const Span block = Length(r, "block length");
    const int count = r.BigWord("key count");
    for (int i = 0; i < count; ++i) {
      LayoutReader::Level key(r, "key " + std::to_string(i + 1));
      const size_t from = r.Offset();
      const int length = r.BigWord("entry length");
      // The entry length is a word that counts from its own first byte, so the span is built by
      // hand: Length would read four bytes. It decides whether the key join is present.
      const Span entry{from + static_cast<size_t>(length)};
      r.BigWord("key number");
      r.BigText("page flip");
      if (entry.More(r)) r.BigWord("key join");
    }
    Rest(r, block, "more of the block");
  }
}

namespace {

// Indexed by the position of the offset in the table. GenericPage treats entries 0 and 4 specially
// by number, so the order here must keep to the table.
const char* const kGenericSections[16] = {"display list",       "subpage list",     "touch list",    "text list",
                                          "string pool",        "style list",       "sound list",    "page table",
                                          "signal list",        "exit signal list", "hard-key list", "script list",
                                          "page property list", "unused 13",        "unused 14",     "unused 15"};

// The kinds of the generic display list's records.
std::string GenericKind(int kind) {
  switch (kind) {
    case 1: return "control";
    case 2: return "text";
    case 3: return "image";
    case 4: return "shadow object";
    case 5: return "line";
    case 6: return "background colour";
    case 9: return "extruded object";
    case 12: return "dynamic image data";
    case 101: return "video";
    default: return "kind " + std::to_string(kind);
  }
}

// One record of the generic display list: a control's header and state
// blocks (each block's entries as bytes), another record's body as bytes.
void GenericRecord(LayoutReader& r, int number) {
  // The kind lies behind the four-byte size, hence the 4. It is peeked because both the heading
  // and the choice of layout need it before the fields are read.
  const int kind = PeekBig4(r, 4);
  LayoutReader::Level level(r, "record " + std::to_string(number) + ": " + GenericKind(kind));
  const Span record = Length(r, "record size");
  r.BigInt("record kind");
  if (kind == 1) {
    r.BigWord("corner radius");
    r.BigWord("left");
    r.BigWord("selected focus join");
    r.BigWord("top");
    r.BigWord("zero");
    r.BigWord("width");
    r.BigWord("focus join");
    r.BigWord("height");
    r.BigWord("shape code");
    r.BigWord("join");
    const int first = r.BigWord("first group state count");
    r.BigWord("inactive state join");
    const int second = r.BigWord("second group state count");
    r.BigWord("active state join");
    // The blocks of both groups form one run and are numbered through: counts of 1 and 2 give
    // state blocks 1 to 3. The loop also ends when the record has no bytes left.
    for (int i = 0; i < first + second && record.More(r); ++i) {
      LayoutReader::Level state(r, "state block " + std::to_string(i + 1));
      const Span block = Length(r, "block size");
      r.BigWord("mode");
      r.BigWord("style type");
      r.BigWord("style position");
      r.Byte("aliased (0x80: not)");
      r.Byte("zero");
      Rest(r, block, "entries");
    }
  }
  // For a record that is not a control this takes all that follows the size and kind. For a
  // control it takes only what is left behind the state blocks.
  Rest(r, record, "record body");
}

}  // namespace

void GenericPage(LayoutReader& r) {
  // The section offsets count from the start of this table, so the position is kept before the
  // table is read.
  const size_t table = r.Offset();
  int offsets[16] = {};
  {
    LayoutReader::Level level(r, "section offsets");
    for (int i = 0; i < 16; ++i) offsets[i] = r.BigInt(kGenericSections[i]);
  }
  // The table is sixteen numbers of four bytes, 64 in all, so this is the reader's present offset
  // plus what remains: the end of the data.
  const size_t end = table + 64 + r.Left();
  for (int i = 0; i < 16; ++i) {
    // An offset of zero or less marks a section that is not there.
    if (offsets[i] <= 0) continue;
    size_t next = end;
    // A section has no length of its own: it ends where the next present one in the table begins.
    // With offsets of 64 for the display list, 400 for the string pool and zero between them, the
    // display list ends at the table start plus 400. The reader is not moved to an offset, so the
    // sections must lie in table order, the first right behind the table.
    for (int j = i + 1; j < 16; ++j)
      if (offsets[j] > 0) {
        next = table + static_cast<size_t>(offsets[j]);
        break;
      }
    const Span section{next};
    LayoutReader::Level level(r, kGenericSections[i]);
    if (i == 0) {
      const int count = r.BigInt("record count");
      for (int n = 0; n < count && section.More(r); ++n) {
        const int size = PeekBig(r);
        // A record needs eight bytes for its size and kind, and must fit in its section. The test
        // for less than 8 comes first, so a negative size never reaches the cast. On a break, the
        // Rest below takes the remaining bytes and the next section still starts in its place.
        if (size < 8 || static_cast<size_t>(size) > section.Left(r)) break;
        GenericRecord(r, n + 1);
      }
    } else if (i == 4) {
      for (int n = 1; section.More(r); ++n) {
        // Here the length does not count itself, unlike that of the records: a 5 is followed by
        // five characters. The pool has no count, so it runs to the end of the section or to a
        // length of zero or less.
        const int length = r.BigInt("string " + std::to_string(n) + " length");
        if (length <= 0) break;
        r.Chars("string " + std::to_string(n), static_cast<size_t>(length));
      }
    }
    Rest(r, section, i == 0 || i == 4 ? "rest of the section" : "section bytes");
  }
}

namespace {

// The calls the older format's records hold, by their kinds.
std::string OlderKind(int kind) {
  // The empty first entry makes the index equal to the kind, so 11 gives "bitmap button". The
  // range test below keeps other kinds out of the array.
  static const char* const kCalls[] = {
      "",        "text",         "border", "legend",        "clock",  "time",      "digital gauge", "hex gauge",
      "percent", "analog gauge", "slider", "bitmap button", "bitmap", "animation", "polyline",      "subpage reference",
      "video",   "RGB video",    "sound"};
  if (kind >= 1 && kind <= 18) return kCalls[kind];
  switch (kind) {
    case 0x100: return "page";
    case 0x101: return "project";
    case 0x102: return "interlock group";
    case 0x103: return "sequence group";
    case 0x104: return "hard key";
    default: return "kind " + std::to_string(kind);
  }
}

}  // namespace

void OlderPage(LayoutReader& r) {
  auto record = [&r](const std::string& what) {
    // The kind is the word behind the four-byte length, so it is the upper half of the number
    // peeked there: 01 04 00 00 gives 0x01040000, shifted to 0x104, a hard key. The mask removes
    // the sign bits that the shift of a negative number can bring in.
    const int kind = PeekBig4(r, 4) >> 16 & 0xFFFF;
    LayoutReader::Level level(r, what + ": " + OlderKind(kind));
    const Span span = Length(r, "record length");
    r.BigWord("record kind");
    r.BigWord("zero");
    Rest(r, span, "arguments");
  };
  // The page's own record has the same shape as an object's and comes before the object count. The
  // objects follow it as siblings and are not covered by its length.
  record("page record");
  const int count = r.BigInt("object count");
  for (int i = 0; i < count; ++i) record("object " + std::to_string(i + 1));
}

void KeypadPage(LayoutReader& r) {
  int offsets[3] = {};
  {
    LayoutReader::Level level(r, "section offsets");
    offsets[0] = r.BigWord("drawing");
    offsets[1] = r.BigWord("subpage references");
    offsets[2] = r.BigWord("touch areas");
    r.BigWord("zero");
  }
  const char* const names[3] = {"drawing", "subpage references", "touch areas"};
  // Taken after the eight-byte table, so the offset and the bytes left add up to the end of the
  // data.
  const size_t end = r.Offset() + r.Left();
  for (int s = 0; s < 3; ++s) {
    if (offsets[s] == 0) continue;
    size_t next = end;
    for (int t = s + 1; t < 3; ++t)
      if (offsets[t] != 0) {
        // Used as a reader position without adding a table start, unlike in GenericPage: these
        // offsets count from the reader's offset 0.
        next = static_cast<size_t>(offsets[t]);
        break;
      }
    const Span section{next};
    LayoutReader::Level level(r, names[s]);
    const int count = r.BigInt("record count");
    // Only the drawing is split into records. The other two sections show their count, and their
    // records are taken as bytes.
    if (s == 0)
      for (int n = 0; n < count && section.More(r); ++n) {
        LayoutReader::Level rec(r, "record " + std::to_string(n + 1));
        const int size = r.Byte("record size");
        r.Byte("record type");
        // The size includes its own byte and the type byte, so a size of 6 leaves a body of 4.
        // With a size of 2 or less there is no body, and the test keeps the subtraction from going
        // negative before the cast.
        if (size > 2) r.Raw("record body", static_cast<size_t>(size - 2));
      }
    Rest(r, section, s == 0 ? "padding" : "records");
  }
}

// Reads one record's header and takes the body as it is stored, without unpacking it. The body's
// extent comes from the record length, not from the uncompressed length.
void GrnRecord(LayoutReader& r) {
  LayoutReader::Level level(r, "record header");
  const Span record = Length(r, "record length");
  r.BigWord("record kind");
  r.BigWord("compression");
  r.BigInt("uncompressed length");
  r.BigWord("zero");
  r.BigWord("zero");
  r.BigInt("file index");
  Rest(r, record, "body");
}

}  // namespace outputlayout
