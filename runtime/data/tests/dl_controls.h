// Control records of each kind, as the writer lays them out, and a rich
// project that uses them all (for the damaged-file table, the fuzz seeds
// and the load benchmark).
#pragma once

#include "dl_builder.h"

namespace dltest {

// Writes one state as head, appearance, graphic and text, in that order. The length is patched
// last and counts its own four bytes, so whatever belongs to the state must be written before the
// close.
inline void ButtonState(Dl& d, unsigned mode, const std::string& text, const Graphic& g = {}) {
  const std::size_t at = d.open();
  StateHead(d, mode);
  AppearBlock(d);
  GraphicBlock(d, g);
  if (text.empty())
    EmptyTextBlock(d);
  else
    TextBlock(d, Text{.type = 0, .text = text});
  d.close(at);
}

// Navigation block: highlighted and selected states, focus join, four sides.
inline void NavigationBlock(Dl& d, unsigned focusJoin, bool slider) {
  const std::size_t at = d.open();
  // One highlighted state follows. Its form depends on the control: a slider carries indicator
  // states, a button carries button states, and the bytes themselves do not say which.
  d.u16(1);
  if (slider) {
    const std::size_t s = d.open();
    // Same field order as IndicatorState, with zeros for most values and two graphic blocks
    // without an image.
    StateHead(d, 0);
    d.u32(0).u8(0).u8(0).u8(0).u8(0).u32(1);
    AppearBlock(d);
    EmptyTextBlock(d);
    GraphicBlock(d);
    GraphicBlock(d);
    d.u16(0);
    d.close(s);
  } else {
    ButtonState(d, 0, "");
  }
  // A count of zero: no selected states are written.
  d.u16(0);
  d.u16(focusJoin);
  // top: two choices, the second with replacement (exit) 7
  d.u16(2).u16(3).u16(0).u16(0).u16(4).u16(1).u16(7).str("").u16(0);
  // bottom: a page flip
  d.u16(0).str("Setup").u16(21);
  // left, right: nothing
  d.u16(0).str("").u16(0);
  d.u16(0).str("").u16(0);
  d.close(at);
}

inline void Button(Dl& d, std::uint32_t join, bool nav, const std::string& text = "Go") {
  const std::size_t at = d.openObj(20);
  GenericPart(d, Generic{.join = join, .description = "tip", .script = "OnPress"});
  d.str("Setup");
  // The count must match the states written after it. The first of these two has an image and
  // text, the second neither; the active states follow with a count of their own.
  d.u16(2);
  ButtonState(d, 0, text, Graphic{.name = "btn_up.png", .left = 10, .top = 20, .right = 110, .bottom = 70});
  ButtonState(d, 1, "");
  d.u16(1);
  ButtonState(d, 0, "On");
  d.u8(1);
  // The navigation block is an optional tail. Without it the record simply ends here, and the
  // length patched by closeObj shows that.
  if (nav) NavigationBlock(d, 55, false);
  d.closeObj(at);
}

// Writes the indicator state shared by gauges and sliders. Of its two graphic blocks the first is
// a fixed face and the second comes from the caller; by default that one has no image.
inline void IndicatorState(Dl& d, unsigned mode, const Graphic& indicator = {}) {
  const std::size_t at = d.open();
  StateHead(d, mode);
  d.u32(0x00AABBCC).u8(1).u8(2).u8(1).u8(1).u32(4);
  AppearBlock(d);
  EmptyTextBlock(d);
  GraphicBlock(d, Graphic{.name = "face.bmp", .left = 0, .top = 0, .right = 100, .bottom = 50});
  GraphicBlock(d, indicator);
  d.u16(2);
  d.close(at);
}

inline void Gauge(Dl& d, bool withRange) {
  const std::size_t at = d.openObj(18);
  GenericPart(d, Generic{.join = 100});
  d.u32(101).u16(1);
  IndicatorState(d, 0);
  // The range is an optional tail of two 16-bit fields; leaving it out makes the object's length
  // four bytes smaller.
  if (withRange) d.u16(200).u16(100);
  d.closeObj(at);
}

inline void Slider(Dl& d, bool nav) {
  const std::size_t at = d.openObj(17);
  GenericPart(d, Generic{.join = 100});
  d.u32(250).u32(300).u8(1).u16(1);
  IndicatorState(d, 0, Graphic{.name = "knob.png", .left = 12, .top = 20, .right = 30, .bottom = 70});
  d.u8(1).u16(0xFFFF).u16(0x8000);
  // The 16-bit field belongs to the optional tail together with the navigation block, so both are
  // written or neither. The block is asked for in its slider form, to match the indicator states
  // above.
  if (nav) {
    d.u16(10);
    NavigationBlock(d, 56, true);
  }
  d.closeObj(at);
}

// Kinds whose states are head, then fields, appearance and text.
inline void SimpleTextKind(Dl& d, std::uint32_t cls, const std::vector<unsigned>& fields, unsigned states = 1) {
  const std::size_t at = d.openObj(cls);
  GenericPart(d, Generic{.join = 7});
  d.u16(states);
  for (unsigned s = 0; s < states; ++s) {
    const std::size_t st = d.open();
    StateHead(d, s);
    // Every field goes out as a single byte, so values above 0xFF would lose their upper bits. An
    // empty list, as AnyControl passes for class 2, leaves just head, appearance and text.
    for (unsigned f : fields) d.u8(f);
    AppearBlock(d);
    TextBlock(d, Text{.type = 2});
    d.close(st);
  }
  d.closeObj(at);
}

inline void TextObject(Dl& d, const Text& t) {
  const std::size_t at = d.openObj(5);
  GenericPart(d);
  d.u16(1);
  const std::size_t st = d.open();
  StateHead(d, 0);
  TextBlock(d, t);
  d.close(st);
  d.closeObj(at);
}

inline void Line(Dl& d) {
  const std::size_t at = d.openObj(4);
  // The right and bottom edges lie before the left and top ones, 10 against 50 and 20 against 40.
  // They are written as given, so a reader of this record meets a reversed rectangle.
  GenericPart(d, Generic{.left = 50, .top = 40, .right = 10, .bottom = 20});
  d.u16(1);
  const std::size_t st = d.open();
  StateHead(d, 0);
  d.u32(0x00123456).u32(3);
  d.close(st);
  d.closeObj(at);
}

inline void ImageObject(Dl& d, const std::string& name) {
  const std::size_t at = d.openObj(19);
  GenericPart(d);
  d.u16(1);
  const std::size_t st = d.open();
  StateHead(d, 0);
  GraphicBlock(d, Graphic{.name = name, .left = 10, .top = 20, .right = 110, .bottom = 70, .dgSerial = 9});
  d.close(st);
  d.closeObj(at);
}

// An animation of one state with `frames` frames: named ones, or (older
// lists) frames of the least form, without a name or the optional
// dynamic-graphics fields.
inline void Animation(Dl& d, unsigned frames, bool leastFrames = false) {
  const std::size_t at = d.openObj(25);
  GenericPart(d);
  d.u8(1).u8(0).u32(100).u16(1);
  const std::size_t st = d.open();
  StateHead(d, 0);
  d.u16(frames);
  for (unsigned i = 0; i < frames; ++i) {
    // The least frame is six bytes: the block's length and an empty name's 16-bit count. A named
    // frame also carries the image fields and the dynamic-graphics tail.
    if (leastFrames)
      GraphicBlock(d, Graphic{.withTail = false});
    else
      GraphicBlock(d, Graphic{.name = "frame" + std::to_string(i) + ".jpg", .right = 100, .bottom = 50});
  }
  d.close(st);
  d.closeObj(at);
}

inline void Sound(Dl& d, const std::string& name, unsigned join) {
  const std::size_t at = d.openObj(26);
  GenericPart(d);
  // A sound has neither a state count nor states; name and join follow the common part directly.
  d.str(name).u16(join);
  d.closeObj(at);
}

inline void Legend(Dl& d, unsigned active) {
  const std::size_t at = d.openObj(11);
  GenericPart(d);
  d.u16(1);
  const std::size_t st = d.open();
  StateHead(d, 0);
  AppearBlock(d);
  TextBlock(d, Text{.text = "Legend"});
  d.close(st);
  // With no active states even their count is left out, so the record ends after the inactive ones
  // instead of carrying a zero.
  if (active) {
    d.u16(active);
    for (unsigned i = 0; i < active; ++i) {
      const std::size_t a = d.open();
      StateHead(d, i);
      AppearBlock(d);
      EmptyTextBlock(d);
      d.close(a);
    }
  }
  d.closeObj(at);
}

inline void SubpageRef(Dl& d, const std::string& page, std::uint32_t join, bool nav) {
  const std::size_t at = d.openObj(10);
  GenericPart(d, Generic{.left = 100, .top = 200, .right = 300, .bottom = 400, .join = join});
  d.str(page).u32(1000).u32(2000).u32(3000).u16(5).u16(6).u16(1);
  // The state's length, written by hand: these four bytes plus the eight of StateHead make 12. It
  // has to change if the state gains a field.
  d.u32(12);
  StateHead(d, 0);
  d.u16(0).u16(0);
  if (nav) d.u16(77).u16(2).u16(3).u16(4).u16(1).u16(8).u16(9).u16(1);
  d.closeObj(at);
}

inline void EditBox(Dl& d, std::uint32_t cls, bool tail) {
  const std::size_t at = d.openObj(cls);
  // The common part read inline: its length is present but not used.
  d.u32(43).u32(1).u32(2).u32(3).u32(4).u32(5).u8(0).u8(0).str("").u8(0).u32(0).u32(0).u8(1).u8(2);
  // Unlike GenericPart, the inline common part above ends without a script string. Writing one
  // would put two more bytes in front of this field and shift the rest.
  d.u32(555).u16(1);
  const std::size_t st = d.open();
  StateHead(d, 0);
  d.u16(1).u16(2).u8(1).u8(0).u8(1).u8(0).u8(1);
  AppearBlock(d);
  TextBlock(d, Text{.type = 1});
  d.close(st);
  if (tail) d.u32(600).u32(601);
  d.closeObj(at);
}

inline void Combo(Dl& d) {
  const std::size_t at = d.openObj(29);
  GenericPart(d);
  d.u16(1);
  const std::size_t st = d.open();
  StateHead(d, 0);
  d.u16(1).u8(1).u16(10).u8(1).u16(11).u8(1).u16(12).u16(13).u8(1).str("a|b|c");
  AppearBlock(d);
  TextBlock(d, Text{.type = 1});
  d.close(st);
  d.closeObj(at);
}

inline void Video(Dl& d) {
  const std::size_t at = d.openObj(23);
  GenericPart(d);
  d.u32(1).u32(2).u32(3).u32(4).u16(0).u16(0).str("");
  d.closeObj(at);
}

// One control of the kind with the index, round robin over all kinds.
inline void AnyControl(Dl& d, unsigned index) {
  // Sixteen slots: remainder 15 falls to the default, a Video, and index 16 starts again with a
  // Button. SubpageRef, EditBox, Combo and Sound have no slot, so a list that needs one must call
  // it directly.
  switch (index % 16) {
    case 0: Button(d, 0, false, "Button " + std::to_string(index)); break;
    case 1: TextObject(d, Text{.text = "Label " + std::to_string(index)}); break;
    case 2: Gauge(d, true); break;
    case 3: Slider(d, false); break;
    case 4: SimpleTextKind(d, 12, {5, 2}); break;
    case 5: SimpleTextKind(d, 13, {1, 1, 1, 0xFF, 30}); break;
    case 6: SimpleTextKind(d, 14, {1}); break;
    case 7: SimpleTextKind(d, 27, {4, 1, 1, 1, 0, 1}); break;
    case 8: SimpleTextKind(d, 16, {1, 2, 1}); break;
    case 9: Line(d); break;
    case 10: ImageObject(d, "logo.png"); break;
    case 11: Legend(d, 1); break;
    case 12: Animation(d, 3); break;
    case 13: Button(d, 17, false, "Menu"); break;
    case 14: SimpleTextKind(d, 2, {}); break;
    default: Video(d); break;
  }
}

// A project of pages x controls, every kind of control, with a sub-page, a
// sound and the sections after the pages.
inline std::vector<std::uint8_t> RichProject(unsigned pages, unsigned controls) {
  Dl body;
  for (unsigned p = 0; p < pages; ++p) {
    // The controls are collected in a buffer of their own because PageRecord writes their count
    // and then their bytes inside the page's record.
    Dl ctl;
    // The index runs on across pages, so pages can start with different kinds: with 100 controls a
    // page, the second begins at 100, and 100 % 16 is 4.
    for (unsigned i = 0; i < controls; ++i) AnyControl(ctl, p * controls + i);
    PageRecord(body, Page{.name = "Page" + std::to_string(p)}, controls, ctl.b);
  }
  // Sections: no images (decoding is measured elsewhere), one sound.
  body.u16(0);
  body.u16(1);
  const std::size_t s = body.open();
  // The 4 is the byte count of "RIFF"; the two must change together.
  body.str("click.wav").u32(4).raw("RIFF").u16(0xFFFD).u32(0);
  body.close(s);
  // The remaining sections keep EmptyTail's order, here with a warning text and a last z-order
  // byte of 1.
  body.u16(0).u16(0).u8(0).str("").u16(5).str("Lost connection").u16(0).u8(1);
  return File(Project{}, pages, body);
}

}  // namespace dltest
