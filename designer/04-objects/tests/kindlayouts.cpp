/*
 * Describes, field by field and in stored order, how the record of each object kind is laid out,
 * so that a LayoutReader can walk through it. KindLayout picks one reader from a type id and a
 * form: current, tagged or legacy. Nearly all readers begin with the shared base part, whose
 * version and state counts steer what follows, then go on to the kind's own fields and states.
 * Current and legacy readers check the version for later additions, while the tagged ones never
 * look at it. The order of calls is the layout itself, so a moved or dropped call puts later reads
 * out of step.
 */
#include "kindlayouts.h"

#include <string>

#include "../../01-properties/tests/propertylayout.h"
#include "../../02-model/tests/recordlayouts.h"

namespace kindlayout {

namespace {

using namespace recordlayout;
using qvtest::LayoutReader;
using qvtest::TaggedLevelLayout;

// The order matters: both button forms loop over this table, once for each navigation group, and
// read the sides in this sequence.
const char* const kNavigation[] = {"up", "right", "down", "left"};
const char* const kSliderNavigation[] = {"top", "right", "bottom", "left"};

// ---- Push button --------------------------------------------------------------------

void ButtonCurrent(LayoutReader& r, Options o) {
  // The base part has to be read first, since it supplies the version tested below and the counts
  // for the state lists.
  const ObjectBase b = CurrentObject(r);
  const int v = b.version;
  {
    // The inner braces end this level before the state lists are read, so the lists stand beside
    // it and not inside it.
    LayoutReader::Level level(r, "push button");
    r.String("page flip");
    r.Int("size base");
    r.Int("style setting");
    r.Int("suppress key click");
    // The tests mix > and >=, so watch the boundaries: version 2503 has neither link field, and
    // 2504 has both.
    if (v > 2503) {
      r.Int("jump to link");
      r.String("link address");
    }
    if (v >= 3400) r.Int("jump effect");
    // Version 3802 is the first with these 21 fields: one support flag, four groups of four sides,
    // then four strings. A group covers all its sides before the next begins, so the four joins
    // precede the first target.
    if (v > 3801) {
      r.Int("supports navigation");
      for (const char* d : kNavigation) r.Int(std::string("navigation join ") + d);
      for (const char* d : kNavigation) r.String(std::string("navigation target ") + d);
      for (const char* d : kNavigation) r.Int(std::string("navigation type ") + d);
      for (const char* d : kNavigation) r.Int(std::string("navigation join kind ") + d);
      for (int i = 1; i <= 4; ++i) r.String("navigation string " + std::to_string(i));
    }
    if (v > 4201) r.Int("jump effect duration");
  }
  ClassicStates(r, State::button, b.inactiveCount, "inactive state");
  ClassicStates(r, State::button, b.activeCount, "active state");
  // The highlighted lists have no counts of their own and reuse those of the plain lists. With 2
  // inactive and 1 active states, the reader goes through 2, 1, 2 and 1 states.
  if (o.highlightedLists) {
    ClassicStates(r, State::button, b.inactiveCount, "highlighted inactive state");
    ClassicStates(r, State::button, b.activeCount, "highlighted active state");
  }
  if (v >= 3900) {
    LayoutReader::Level level(r, "push button forward lists");
    // The sides run up, left, down, right here, which is not the order of kNavigation, so that
    // table cannot be used for this loop.
    for (const char* d : {"up", "left", "down", "right"}) r.StringArray(std::string("forward ") + d);
  }
}

void ButtonTagged(LayoutReader& r, Options o) {
  TaggedObject(r);
  // Nothing below depends on the version; highlightedLists alone changes which fields are read.
  // The 6 or 10 passed with an integer belongs to that field and has to move with it.
  TaggedLevelLayout level(r, "push button level");
  TaggedStateField(level, r, State::button, "current inactive state");
  TaggedStateField(level, r, State::button, "current active state");
  level.String("page flip");
  level.Int(6, "size base");
  level.Int(6, "style setting");
  level.Int(10, "suppress key click");
  level.Int(6, "jump to link");
  level.String("link address");
  level.Int(6, "jump effect");
  level.Int(10, "supports navigation");
  for (const char* d : kNavigation) level.Int(6, std::string("navigation join ") + d);
  for (const char* d : kNavigation) level.String(std::string("navigation target ") + d);
  for (const char* d : kNavigation) level.Int(6, std::string("navigation type ") + d);
  for (const char* d : kNavigation) level.Int(10, std::string("navigation join kind ") + d);
  for (int i = 1; i <= 4; ++i) level.String("navigation string " + std::to_string(i));
  // In this form the highlighted states come before the jump effect duration, whereas the current
  // form reads the duration ahead of its state lists.
  if (o.highlightedLists) {
    TaggedStateField(level, r, State::button, "current highlighted inactive state");
    TaggedStateField(level, r, State::button, "current highlighted active state");
  }
  level.Int(6, "jump effect duration");
  level.End();
}

void ButtonLegacy(LayoutReader& r) {
  const ObjectBase b = LegacyObject(r);
  LayoutReader::Level level(r, "push button");
  // The legacy record has no state lists. The first states' images are stored directly in the
  // level, together with a few settings of the first inactive state.
  Container(r, "first inactive state image container");
  Container(r, "first active state image container");
  r.String("page flip");
  r.Int("style");
  r.Int("shape");
  r.String("description");
  r.String("project file path");
  r.Int("style setting");
  r.Int("first inactive state graphic sector");
  // These three tests are independent of each other: version 104 has the size base alone, 105 adds
  // the compress flag, and 210 has all three.
  if (b.version > 102) r.Int("size base");
  if (b.version > 104) r.Int("first inactive state compress on upload");
  if (b.version > 209) r.Int("suppress key click");
  // The level lasts to the end of the function, so the text part is read inside it. ScriptFields
  // differs: it closes its level first.
  TextDisplay(r);
}

// ---- Border, line, text, legend ---------------------------------------------------------

void BorderCurrent(LayoutReader& r) {
  const ObjectBase b = CurrentObject(r);
  {
    LayoutReader::Level level(r, "border");
    r.Int("fill mode");
  }
  // This kind uses the inactive list alone; the base part's activeCount plays no part here.
  ClassicStates(r, State::plain, b.inactiveCount, "inactive state");
}

void BorderTagged(LayoutReader& r, State kind, const char* heading) {
  // The state kind and heading are parameters because the scripted control's tagged record has
  // this same shape: one state, then the fill mode.
  TaggedObject(r);
  TaggedLevelLayout level(r, heading);
  TaggedStateField(level, r, kind, "current inactive state");
  level.Int(10, "fill mode");
  level.End();
}

void BorderLegacy(LayoutReader& r) {
  // The returned base part is dropped on purpose, as no field below depends on the version.
  LegacyObject(r);
  LayoutReader::Level level(r, "border");
  r.Int("fill mode");
  r.Int("style");
  r.Int("shape");
  TextDisplay(r);
}

void LineCurrent(LayoutReader& r) {
  const ObjectBase b = CurrentObject(r);
  {
    LayoutReader::Level level(r, "line");
    r.Int("line thickness");
  }
  ClassicStates(r, State::line, b.inactiveCount, "inactive state");
}

void LineTagged(LayoutReader& r) {
  TaggedObject(r);
  TaggedLevelLayout level(r, "line level");
  TaggedStateField(level, r, State::line, "current inactive state");
  level.Int(6, "line thickness");
  level.End();
}

// Objects whose current record is the base part and their state lists.
void StatesCurrent(LayoutReader& r, State kind, bool active) {
  // Without a level of its own, this reader goes straight from the base part to the lists.
  // KindLayout decides for each kind whether an active list follows.
  const ObjectBase b = CurrentObject(r);
  ClassicStates(r, kind, b.inactiveCount, "inactive state");
  if (active) ClassicStates(r, kind, b.activeCount, "active state");
}

// Objects whose tagged record carries the current states alone.
void StatesTagged(LayoutReader& r, State kind, const char* heading, bool active) {
  TaggedObject(r);
  TaggedLevelLayout level(r, heading);
  // The tagged form holds one current state where the current form holds a list, so no count from
  // the base part is needed.
  TaggedStateField(level, r, kind, "current inactive state");
  if (active) TaggedStateField(level, r, kind, "current active state");
  level.End();
}

void TextLegacy(LayoutReader& r) {
  LegacyObject(r);
  TextDisplay(r);
}

void LegendLegacy(LayoutReader& r) {
  LegacyObject(r);
  LayoutReader::Level level(r, "legend");
  // Style and shape are read as words in the legend, while the border and the button read theirs
  // as ints. The two calls are different reads and should not be made alike.
  r.Word("style");
  r.Word("shape");
  TextDisplay(r);
}

// ---- The display kinds ------------------------------------------------------------------

void DisplayLegacy(LayoutReader& r, int typeId) {
  const ObjectBase b = LegacyObject(r);
  // The level is opened before the switch, so a hex gauge still gets a "display" level, with
  // nothing in it.
  LayoutReader::Level level(r, "display");
  switch (typeId) {
    case 15:  // date
      r.Int("style");
      r.Int("shape");
      break;
    case 14:  // timer
      r.Int("style");
      r.Int("shape");
      r.Int("time format");
      break;
    case 13:  // clock
      r.Int("style");
      r.Int("shape");
      r.Int("24-hour format");
      r.Int("flashing colon");
      // The test is inclusive: version 2305 ends at the flashing colon, and 2306 has one more int.
      if (b.version >= 2306) r.Int("show seconds");
      break;
    case 12:  // digital gauge
      // The digital gauge puts its two number settings ahead of style and shape; the other cases
      // start with style and shape, which is why the pair is not read once before the switch.
      r.Int("number of digits");
      r.Int("decimal position");
      r.Int("style");
      r.Int("shape");
      break;
    case 16:  // percent
      r.Int("style");
      r.Int("shape");
      r.Int("range");
      r.Int("decimal digits");
      r.Int("percent symbol flag");
      break;
    default:  // hex gauge: nothing after the base part
      // Returning here, and not breaking, is what skips the text part that the other cases share.
      return;
  }
  TextDisplay(r);
}

// ---- Gauges and sliders -----------------------------------------------------------------

void GaugeLegacy(LayoutReader& r, bool panel) {
  LegacyObject(r);
  LayoutReader::Level level(r, "gauge");
  r.Int("bar fill direction");
  r.Int("direction");
  // The older gauge and both sliders stop after two ints. The panel gauge passes true and reads
  // four more, six in all.
  if (!panel) return;
  r.Int("bar or line");
  r.Int("dimension");
  r.Int("line thickness");
  r.Int("line orientation");
}

void SliderCurrent(LayoutReader& r, Options o) {
  const ObjectBase b = CurrentObject(r);
  const int v = b.version;
  {
    LayoutReader::Level level(r, "slider");
    r.Int("digital join number");
    r.String("digital join name");
    r.Int("spring returned");
    r.Int("suppress key click");
    // This is the same boundary as the button's v > 3801. The block holds 22 fields: the support
    // flag, four groups of four sides, four spare strings and the slew rate.
    if (v >= 3802) {
      r.Int("supports navigation");
      for (const char* d : kSliderNavigation) r.Int(std::string("navigation join ") + d);
      for (const char* d : kSliderNavigation) r.String(std::string("navigation target ") + d);
      for (const char* d : kSliderNavigation) r.Int(std::string("navigation kind ") + d);
      for (const char* d : kSliderNavigation) r.Int(std::string("reserved-join flag ") + d);
      for (int i = 1; i <= 4; ++i) r.String("spare navigation string " + std::to_string(i));
      r.Int("slew rate");
    }
  }
  ClassicStates(r, State::slider, b.inactiveCount, "inactive state");
  // No plain active list is read for a slider, so activeCount matters only when the highlighted
  // lists are asked for. The highlighted inactive list reuses the plain inactive count.
  if (o.highlightedLists) {
    ClassicStates(r, State::slider, b.inactiveCount, "highlighted inactive state");
    ClassicStates(r, State::slider, b.activeCount, "highlighted active state");
  }
  if (v >= 3900) {
    LayoutReader::Level level(r, "slider forward lists");
    // As with the button, the forward lists have their own order of sides: kSliderNavigation has
    // right second, while here left is second.
    for (const char* d : {"top", "left", "bottom", "right"}) r.StringArray(std::string("forward ") + d);
  }
}

void SliderTagged(LayoutReader& r, Options o) {
  TaggedObject(r);
  TaggedLevelLayout level(r, "slider level");
  TaggedStateField(level, r, State::slider, "current inactive state");
  // The digital join number and name that open the current record have no place in this form, so
  // the spring flag follows the state directly.
  level.Int(10, "spring returned");
  level.Int(10, "suppress key click");
  level.Int(10, "supports navigation");
  for (const char* d : kSliderNavigation) level.Int(6, std::string("navigation join ") + d);
  for (const char* d : kSliderNavigation) level.String(std::string("navigation target ") + d);
  for (const char* d : kSliderNavigation) level.Int(6, std::string("navigation kind ") + d);
  for (const char* d : kSliderNavigation) level.Int(10, std::string("reserved-join flag ") + d);
  for (int i = 1; i <= 4; ++i) level.String("spare navigation string " + std::to_string(i));
  level.Int(6, "slew rate");
  if (o.highlightedLists) {
    TaggedStateField(level, r, State::slider, "current highlighted inactive state");
    TaggedStateField(level, r, State::slider, "current highlighted active state");
  }
  level.End();
}

// The older gauge's two direction ints, then the spring flag: the slider
// sets the indicator colour from the active face itself, which only the
// older gauge's record leaves to it (the panel gauge's does it too).
void SliderLegacy(LayoutReader& r) {
  // GaugeLegacy reads the base part itself, so it must not be read again here. Its level has
  // closed by the time it returns, and the spring flag gets a separate one.
  GaugeLegacy(r, false);
  LayoutReader::Level level(r, "slider");
  r.Word("spring returned");
}

// ---- Subpage reference ------------------------------------------------------------------

void SubpageFields(LayoutReader& r, int v, bool legacy) {
  // The caller has already read the base part and passes in its version, which lets the current
  // and legacy records share the leading fields.
  LayoutReader::Level level(r, "subpage reference");
  r.String("subpage name");
  r.String("subpage path");
  r.Int("analog join offset");
  r.Int("digital join offset");
  r.Int("reference mode");
  r.Int("visible flag");
  // For a version such as 2300 the six fields above are the whole level; from 2400 there are nine.
  if (v >= 2400) {
    r.Int("serial join offset");
    r.Int("exit transition speed");
    r.Int("entry transition speed");
  }
  // A legacy record ends here whatever its version is. With version 2502 it has the transition
  // speeds but not the transition effects below.
  if (legacy) return;
  // The order is reversed between the pairs: for speeds the exit comes before the entry, for
  // effects the entry comes first.
  if (v >= 2502) {
    r.Int("entry transition effect");
    r.Int("exit transition effect");
  }
  if (v >= 2507) r.Int("translucency");
  if (v >= 3301)
    for (const char* f : {"display on show join", "display on hide join", "display on toggle join", "show join",
                          "hide join", "toggle join", "show state", "hide state", "toggle state", "feedback"})
      r.Int(f);
  if (v >= 3308) r.Int("logic enabled");
  // This group ends in an array of strings, not a fixed set of sides as in the button and the
  // slider.
  if (v >= 3814) {
    r.Int("supports navigation");
    r.StringArray("exit");
  }
}

// ---- Image, video, animation, sound ---------------------------------------------------------

void ImageCurrent(LayoutReader& r) {
  const ObjectBase b = CurrentObject(r);
  const int v = b.version;
  {
    LayoutReader::Level level(r, "image");
    r.Int("keep-aspect-on-resize flag");
    r.Int("compressed flag");
    // The level grows in steps: two flags at first, three fields from 3402, seven from 3403 and
    // nine from 3802. An exact 3402 therefore has the graphic flag but no default path.
    if (v >= 3402) r.Int("16-bit graphic flag");
    if (v >= 3403) {
      r.Int("serial path join");
      r.Int("analog error report join");
      r.String("default path");
      r.Int("refresh rate");
    }
    if (v >= 3802) {
      r.Int("aspect ratio join");
      r.Int("keep-aspect-ratio flag");
    }
  }
  ClassicStates(r, State::image, b.inactiveCount, "inactive state");
}

void ImageTagged(LayoutReader& r) {
  TaggedObject(r);
  TaggedLevelLayout level(r, "image level");
  // The state leads the tagged record, while in the current form the image states come last, after
  // the level has closed.
  TaggedStateField(level, r, State::image, "first state");
  level.Int(10, "keep-aspect-on-resize flag");
  level.Int(10, "compressed flag");
  level.Int(10, "16-bit graphic flag");
  level.Int(6, "serial path join");
  level.Int(6, "analog error report join");
  level.String("default path");
  level.Int(6, "refresh rate");
  level.Int(6, "aspect ratio join");
  level.Int(10, "keep-aspect-ratio flag");
  level.End();
}

void ImageLegacy(LayoutReader& r) {
  LegacyObject(r);
  LayoutReader::Level level(r, "image");
  // The first state is spread over the level here: its image, size mode, colours and dither
  // settings are plain fields, with the object's own resize and compressed flags in between.
  Container(r, "first state image container");
  r.Int("first state size mode");
  r.Int("keep-aspect-on-resize flag");
  r.Colour("first state foreground colour");
  r.Word("first state foreground flag");
  r.Colour("first state background colour");
  r.Word("first state background flag");
  r.Int("first state dither flag");
  r.Int("first state dither style");
  r.Int("compressed flag");
  r.String("project file path");
}

// Both video windows read these nine names, in the current and the tagged form alike, so a change
// to this table alters four layouts.
const char* const kVideoJoins[] = {"default effect", "default duration", "input join", "effect join", "duration join",
                                   "left join",      "top join",         "width join", "height join"};

// The runtime's ratio and black-bar fields that both video windows end
// their level with: in the current form by the version that brought each,
// in the tagged form all of them.
void VideoRatioFields(LayoutReader& r, int v) {
  // Version 3702 shows the steps: it has the ratio and the two black bar ints, but not the black
  // bar join, which starts at 3703, nor the aspect join.
  if (v >= 3700) r.Int("runtime ratio");
  if (v >= 3701) {
    r.Int("black bar value");
    r.Int("black bar ratio");
  }
  if (v >= 3703) r.Int("black bar join");
  if (v >= 3802) r.Int("aspect join");
}
void VideoRatioFields(TaggedLevelLayout& level) {
  // This overload takes no version because the tagged form has the five fields in full, each
  // passed with 6.
  for (const char* f : {"runtime ratio", "black bar value", "black bar ratio", "black bar join", "aspect join"})
    level.Int(6, f);
}

void VideoCurrent(LayoutReader& r) {
  const ObjectBase b = CurrentObject(r);
  const int v = b.version;
  {
    LayoutReader::Level level(r, "video window");
    r.Int("default input");
    r.Int("size preset");
    r.Int("reserved 1");
    r.Int("reserved 2");
    r.Int("aspect preset");
    r.Int("touch and grow");
    if (v >= 2300) r.Int("pad type");
    // The nine joins come as one group: version 2400 ends at the pad type, and 2401 adds them all.
    if (v >= 2401)
      for (const char* f : kVideoJoins) r.Int(f);
    VideoRatioFields(r, v);
  }
  ClassicStates(r, State::video, b.inactiveCount, "inactive state");
  // For a version below 2413 no active list is read, and activeCount goes unused even if it is
  // above zero.
  if (v >= 2413) ClassicStates(r, State::video, b.activeCount, "active state");
}

void VideoTagged(LayoutReader& r) {
  TaggedObject(r);
  TaggedLevelLayout level(r, "video window level");
  TaggedStateField(level, r, State::video, "current inactive state");
  TaggedStateField(level, r, State::video, "current active state");
  // Both states have been read by this point, and the fields then follow the order of the current
  // form without its version tests.
  level.Int(6, "default input");
  level.Int(6, "size preset");
  level.Int(6, "reserved 1");
  level.Int(6, "reserved 2");
  level.Int(10, "aspect preset");
  level.Int(10, "touch and grow");
  level.Int(6, "pad type");
  for (const char* f : kVideoJoins) level.Int(6, f);
  VideoRatioFields(level);
  level.End();
}

void VideoLegacy(LayoutReader& r) {
  LegacyObject(r);
  LayoutReader::Level level(r, "video window");
  for (const char* f : {"default input", "size preset", "reserved 1", "reserved 2", "aspect preset", "touch and grow"})
    r.Int(f);
}

// The three forms of the RGB window share these five names and their order.
const char* const kRgbGeometry[] = {"resize mode", "crop percent x", "crop percent y", "offset x", "offset y"};

void RgbVideoCurrent(LayoutReader& r) {
  const ObjectBase b = CurrentObject(r);
  const int v = b.version;
  {
    LayoutReader::Level level(r, "RGB video window");
    // A version below 2211 leaves this level empty. Version 2211 has six ints, 2304 has nine and
    // 2401 has nineteen, before the ratio fields are added.
    if (v >= 2211) {
      r.Int("RGB preset");
      for (const char* f : kRgbGeometry) r.Int(f);
    }
    if (v >= 2304) {
      r.Int("size preset");
      r.Int("aspect preset");
      r.Int("pad type");
    }
    if (v >= 2401) {
      r.Int("default input");
      for (const char* f : kVideoJoins) r.Int(f);
    }
    VideoRatioFields(r, v);
  }
  ClassicStates(r, State::video, b.inactiveCount, "inactive state");
  if (v >= 2413) ClassicStates(r, State::video, b.activeCount, "active state");
}

void RgbVideoTagged(LayoutReader& r) {
  TaggedObject(r);
  TaggedLevelLayout level(r, "RGB video window level");
  TaggedStateField(level, r, State::video, "current inactive state");
  TaggedStateField(level, r, State::video, "current active state");
  // The geometry comes first here: the tagged record has neither the RGB preset nor the default
  // input that the current form reads.
  for (const char* f : kRgbGeometry) level.Int(6, f);
  level.Int(6, "size preset");
  level.Int(10, "aspect preset");
  level.Int(6, "pad type");
  for (const char* f : kVideoJoins) level.Int(6, f);
  VideoRatioFields(level);
  level.End();
}

void RgbVideoLegacy(LayoutReader& r) {
  LegacyObject(r);
  LayoutReader::Level level(r, "RGB video window");
  r.Int("RGB preset");
  for (const char* f : kRgbGeometry) r.Int(f);
}

// The tagged form passes 6 with the names in this table and 10 with those in kAnimationFlags, so a
// name cannot simply move from one table to the other.
const char* const kAnimationRun[] = {"touch digital join", "forward join",     "stop at frame",    "run always",
                                     "number of times",    "run forward type", "run reverse type", "frame speed",
                                     "stop join",          "reverse join",     "stop type"};
const char* const kAnimationFlags[] = {
    "run forward",          "run reverse", "stop after n times",  "stop when stop join",     "stop at first frame",
    "stop always complete", "bounce",      "feedback to control", "feedback sets join high", "run local"};

void AnimationCurrent(LayoutReader& r) {
  const ObjectBase b = CurrentObject(r);
  const int v = b.version;
  // No state list follows in this form, so the level may stay open until the function ends.
  LayoutReader::Level level(r, "animation");
  r.StringArray("frame name");
  r.Int("image size mode");
  r.Int("keep aspect ratio");
  r.String("legacy name");
  r.Int("dither flag");
  r.Int("dither style");
  r.Int("image compressed");
  if (v >= 2502)
    for (const char* f : {"reserved 1", "reserved 2", "reserved 3"}) r.Int(f);
  // The run settings and the flags arrive one version apart: 3300 has the eleven run ints alone,
  // and 3301 adds the ten flags.
  if (v >= 3300)
    for (const char* f : kAnimationRun) r.Int(f);
  if (v >= 3301)
    for (const char* f : kAnimationFlags) r.Int(f);
  if (v >= 3308) r.Int("feedback join");
  if (v >= 3402) r.Int("16-bit graphic");
  if (v >= 3900) r.Int("translucent");
  if (v >= 4200) r.Int("page image");
  if (v >= 4202) r.Int("graphic fill mode");
  // This test asks OutsideGap instead of comparing with a minimum, so it must not be rewritten as
  // a plain >= like those above.
  if (OutsideGap(v, 4303)) r.Int("animation list analog join");
}

void AnimationTagged(LayoutReader& r) {
  TaggedObject(r);
  TaggedLevelLayout level(r, "animation level");
  TaggedStateField(level, r, State::animation, "current inactive state");
  level.Int(10, "image size mode");
  level.Int(10, "keep aspect ratio");
  level.Int(10, "dither flag");
  level.Int(6, "dither style");
  level.Int(10, "image compressed");
  // The frame count, then each frame's name as a field of its own.
  int frames = 0;
  // The count comes back through the pointer and sets how many name fields follow. With a count of
  // 3 the loop reads "frame name 1" to "frame name 3"; zero or a negative count reads none.
  level.Int(6, "frame count", &frames);
  for (int i = 1; i <= frames; ++i) level.String("frame name " + std::to_string(i));
  // The order differs from the current form, which reads the reserved, run and flag groups before
  // these two fields.
  level.Int(10, "16-bit graphic");
  level.Int(6, "translucent");
  level.Int(10, "reserved 1");
  level.Int(10, "reserved 2");
  level.Int(6, "reserved 3");
  for (const char* f : kAnimationRun) level.Int(6, f);
  for (const char* f : kAnimationFlags) level.Int(10, f);
  level.Int(6, "feedback join");
  level.Int(6, "animation list analog join");
  level.End();
}

void AnimationLegacy(LayoutReader& r) {
  const ObjectBase b = LegacyObject(r);
  LayoutReader::Level level(r, "animation");
  r.StringArray("frame name");
  r.Int("image size mode");
  r.Int("keep aspect ratio");
  r.String("legacy name");
  r.Int("dither flag");
  r.Int("dither style");
  r.Int("image compressed");
  // The project file path belongs to the legacy form and stands before the reserved ints, so the
  // run of fields shared with the current form is broken here.
  r.String("project file path");
  if (b.version >= 2502)
    for (const char* f : {"reserved 1", "reserved 2", "reserved 3"}) r.Int(f);
}

void SoundFields(LayoutReader& r) {
  LayoutReader::Level level(r, "sound");
  // The size is stored ahead of the data and tells how many bytes to take. A negative size is
  // turned into 0, since casting -1 to size_t would ask for an enormous block.
  const int size = r.Int("data size");
  r.Raw("sound data", static_cast<size_t>(size < 0 ? 0 : size));
  r.String("sound name");
  r.Word("format tag");
  r.Int("sample rate");
  r.Int("bits per sample");
  r.Int("channels");
}

// ---- Scripted control, lists, placeholder ---------------------------------------------------

void ScriptFields(LayoutReader& r, int v) {
  {
    // The inner braces close this level before the text part, which is read beside it.
    LayoutReader::Level level(r, "scripted control");
    r.String("object name");
    r.Int("fill mode");
    r.Int("style");
    r.Int("shape");
    // The count is kept for later because two version-dependent ints may stand between it and the
    // names it counts. With a count of 2 the names are "child name 1" and "child name 2"; zero
    // gives none.
    const int children = r.Int("child count");
    if (v >= 3800) {
      r.Int("grid row");
      r.Int("grid row 2");
    }
    for (int i = 1; i <= children; ++i) r.String("child name " + std::to_string(i));
    PropertyNode(r, "property tree");
  }
  TextDisplay(r);
}

void VerticalListItem(LayoutReader& r, int v, const std::string& heading) {
  LayoutReader::Level level(r, heading);
  for (int i = 1; i <= 4; ++i) Container(r, "icon " + std::to_string(i));
  r.String("text");
  r.Int("digital join");
  r.String("page flip");
  r.String("template data");
  r.Int("serial join");
  r.Int("sync icon states");
  // The four images come first and their settings only now, one icon at a time. An icon has one
  // int, or three when OutsideGap accepts the version, so an item has 4 or 12 ints here.
  for (int i = 1; i <= 4; ++i) {
    r.Int("icon " + std::to_string(i) + " compressed");
    if (OutsideGap(v, 4301)) {
      r.Int("icon " + std::to_string(i) + " value");
      r.Int("icon " + std::to_string(i) + " analog join");
    }
  }
}

const char* const kVerticalListSettings[] = {"scroll bar width",       "display scroll bar",    "list analog join",
                                             "wrapped flag",           "item height",           "reserved 3",
                                             "hard button up",         "hard button down",      "hard button select",
                                             "bar image 1 compressed", "bar image 2 compressed"};
const char* const kVerticalList4301[] = {"top list item join",  "external control item join",
                                         "logic number static", "display item number",
                                         "local digital join",  "external highlighted join",
                                         "reserved 1",          "reserved 2",
                                         "reserved 4",          "reserved 5"};

void VerticalListCurrent(LayoutReader& r) {
  const ObjectBase b = CurrentObject(r);
  const int v = b.version;
  {
    LayoutReader::Level level(r, "vertical list");
    Container(r, "bar image 1");
    Container(r, "bar image 2");
    r.Colour("bar face colour");
    r.Colour("bar indicator colour");
    r.Word("bar face colour flag");
    r.Word("bar indicator colour flag");
    // Eleven ints in table order. VerticalListTagged uses the same table and picks the tag number
    // by name, so renaming an entry can change what that reader expects.
    for (const char* f : kVerticalListSettings) r.Int(f);
    const int items = r.Int("item count");
    // The version is passed down because the items have version-dependent fields too, and they
    // must follow the same rule as the list.
    for (int i = 1; i <= items; ++i) VerticalListItem(r, v, "item " + std::to_string(i));
    r.Int("external top highlight join");
    r.Int("total items");
    r.Int("list is local");
    r.Int("retain last position");
    r.String("feedback analog join text");
    r.String("spare text");
    if (OutsideGap(v, 4301))
      for (const char* f : kVerticalList4301) r.Int(f);
    if (OutsideGap(v, 4304)) {
      r.Int("display item number join");
      r.Int("hide bar join");
    }
    if (OutsideGap(v, 4306)) {
      // The spare items have the same layout as the ordinary ones and a separate count, which is
      // stored after one reserved int.
      r.Int("reserved 6");
      const int spare = r.Int("spare item count");
      for (int i = 1; i <= spare; ++i) VerticalListItem(r, v, "spare item " + std::to_string(i));
    }
  }
  // The states are read after the level has closed, with the inactive count taken from the base
  // part at the very start.
  ClassicStates(r, State::verticalScrollList, b.inactiveCount, "inactive state");
}

void TaggedVerticalListItem(LayoutReader& r, const std::string& heading) {
  TaggedLevelLayout level(r, heading);
  // An icon's image is a nested field here, and its three ints further down are read without any
  // version test, unlike in the current form.
  for (int i = 1; i <= 4; ++i) TaggedContainerField(level, r, "icon " + std::to_string(i));
  level.String("text");
  level.Int(6, "digital join");
  level.String("page flip");
  level.String("template data");
  level.Int(6, "serial join");
  level.Int(10, "sync icon states");
  for (int i = 1; i <= 4; ++i) {
    level.Int(10, "icon " + std::to_string(i) + " compressed");
    level.Int(6, "icon " + std::to_string(i) + " value");
    level.Int(6, "icon " + std::to_string(i) + " analog join");
  }
  level.End();
}

// The list's tagged level counts its own fields and nested records but not
// its items' fields: it ends after 26, 36 or 38 of its own fields, as its
// count says for the number of items it holds (10 or 12 fields each).
void VerticalListTagged(LayoutReader& r) {
  TaggedObject(r);
  LayoutReader::Level level(r, "vertical list level");
  // The count is read first but can be judged only once the number of items is known, so it is
  // held until the optional fields are reached.
  const int stored = r.TaggedInt(6, "field count");
  r.TaggedNested("bar image 1");
  TaggedContainer(r, "bar image 1");
  r.TaggedNested("bar image 2");
  TaggedContainer(r, "bar image 2");
  TaggedState(r, State::verticalScrollList, "current state");
  r.TaggedColour("bar face colour");
  r.TaggedColour("bar indicator colour");
  r.TaggedWord("bar face colour flag");
  r.TaggedWord("bar indicator colour flag");
  for (const char* f : kVerticalListSettings) {
    const std::string name = f;
    // Entries picked out by name are read with 10 and the rest with 6. The suffix test covers both
    // "compressed" entries, which makes four flags among the eleven.
    const bool flag = name == "display scroll bar" || name == "wrapped flag" || name.ends_with("compressed");
    r.TaggedInt(flag ? 10 : 6, name);
  }
  const int items = r.TaggedInt(6, "item count");
  for (int i = 1; i <= items; ++i) TaggedVerticalListItem(r, "item " + std::to_string(i));
  r.TaggedInt(6, "external top highlight join");
  r.TaggedInt(6, "total items");
  r.TaggedInt(10, "list is local");
  r.TaggedInt(10, "retain last position");
  r.TaggedString("feedback analog join text");
  r.TaggedString("spare text");
  // With 3 items, a stored count of 56 ends the record here, 72 ends it after the next ten fields,
  // and 74 matches neither test, so the last two joins are read too. The two tests cannot both
  // match for zero or more items.
  if (stored == 10 * items + 26) return;
  for (const char* f : kVerticalList4301) {
    const std::string name = f;
    // Three of these ten entries are read with 10. They are matched by their full names, so a
    // renamed entry would silently fall back to 6.
    const bool flag = name == "logic number static" || name == "reserved 4" || name == "reserved 5";
    r.TaggedInt(flag ? 10 : 6, name);
  }
  if (stored == 12 * items + 36) return;
  r.TaggedInt(6, "display item number join");
  r.TaggedInt(6, "hide bar join");
}

}  // namespace

// Each case tests for the current form, then the tagged form, and treats what is left as legacy.
// An empty result stands for a form that the kind does not have.
qvtest::RecordLayout KindLayout(int typeId, Form form, Options o) {
  using F = Form;
  switch (typeId) {
    case 1:
    case 8:
    case 20:  // push button
      // The options are captured by value because the returned layout is run after this call has
      // ended, when a reference to the parameter would no longer be valid.
      if (form == F::current) return [o](LayoutReader& r) { ButtonCurrent(r, o); };
      if (form == F::tagged) return [o](LayoutReader& r) { ButtonTagged(r, o); };
      return ButtonLegacy;
    case 2:   // border
    case 30:  // embedded-application placeholder: the border's record
    case 34:  // widget placeholder: the border's record
      if (form == F::current) return BorderCurrent;
      if (form == F::tagged) return [](LayoutReader& r) { BorderTagged(r, State::plain, "border level"); };
      return BorderLegacy;
    case 4:  // line
      if (form == F::current) return LineCurrent;
      if (form == F::tagged) return LineTagged;
      // A legacy line is the base part and nothing more, so not even its thickness is read.
      return [](LayoutReader& r) { LegacyObject(r); };
    case 5:  // text
      if (form == F::current) return [](LayoutReader& r) { StatesCurrent(r, State::plain, false); };
      if (form == F::tagged) return [](LayoutReader& r) { StatesTagged(r, State::plain, "text level", false); };
      return TextLegacy;
    case 6:
    case 7:  // the older gauge and slider: no tagged form
      if (form == F::current) return [](LayoutReader& r) { StatesCurrent(r, State::gauge, false); };
      if (form == F::tagged) return {};
      return [](LayoutReader& r) { GaugeLegacy(r, false); };
    case 10:  // subpage reference: no tagged form (it writes its current record)
      // The base part is read while the arguments are being evaluated, so it is complete before
      // SubpageFields takes its first field.
      if (form == F::current) return [](LayoutReader& r) { SubpageFields(r, CurrentObject(r).version, false); };
      if (form == F::tagged) return {};
      return [](LayoutReader& r) { SubpageFields(r, LegacyObject(r).version, true); };
    case 11:  // legend
      if (form == F::current) return [](LayoutReader& r) { StatesCurrent(r, State::legend, true); };
      if (form == F::tagged) return [](LayoutReader& r) { StatesTagged(r, State::legend, "legend level", true); };
      return LegendLegacy;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 27: {  // the display kinds
      // The chain has no test for 27 because this case admits six ids only, and 27 is the one left
      // over for the hex gauge.
      const State kind = typeId == 12   ? State::digitalGauge
                         : typeId == 13 ? State::clock
                         : typeId == 14 ? State::time
                         : typeId == 15 ? State::date
                         : typeId == 16 ? State::percent
                                        : State::hexGauge;
      // The timer, the clock and the percent display keep their inactive
      // states alone.
      const bool active = typeId == 12 || typeId == 15 || typeId == 27;
      if (form == F::current) return [kind, active](LayoutReader& r) { StatesCurrent(r, kind, active); };
      // The active flag is not passed on: in the tagged form all six display kinds read a single
      // inactive state, even those with an active list in the current form.
      if (form == F::tagged) return [kind](LayoutReader& r) { StatesTagged(r, kind, "display level", false); };
      return [typeId](LayoutReader& r) { DisplayLegacy(r, typeId); };
    }
    case 17:  // slider
      if (form == F::current) return [o](LayoutReader& r) { SliderCurrent(r, o); };
      if (form == F::tagged) return [o](LayoutReader& r) { SliderTagged(r, o); };
      return SliderLegacy;
    case 18:  // gauge
      if (form == F::current) return [](LayoutReader& r) { StatesCurrent(r, State::gauge, false); };
      if (form == F::tagged) return [](LayoutReader& r) { StatesTagged(r, State::gauge, "gauge level", false); };
      // Passing true selects the panel gauge's longer record; the older gauge above passes false
      // to the same function.
      return [](LayoutReader& r) { GaugeLegacy(r, true); };
    case 19:  // image
      if (form == F::current) return ImageCurrent;
      if (form == F::tagged) return ImageTagged;
      return ImageLegacy;
    case 23:  // video window
      if (form == F::current) return VideoCurrent;
      if (form == F::tagged) return VideoTagged;
      return VideoLegacy;
    case 24:  // RGB video window
      if (form == F::current) return RgbVideoCurrent;
      if (form == F::tagged) return RgbVideoTagged;
      return RgbVideoLegacy;
    case 25:
    case 32:
    case 33:  // animation, battery and RF indicator: one record
      if (form == F::current) return AnimationCurrent;
      if (form == F::tagged) return AnimationTagged;
      return AnimationLegacy;
    case 26:  // sound: no tagged form (it writes its current record)
      if (form == F::current)
        return [](LayoutReader& r) {
          CurrentObject(r);
          SoundFields(r);
        };
      if (form == F::tagged) return {};
      return [](LayoutReader& r) {
        LegacyObject(r);
        SoundFields(r);
        // SoundFields has closed its own "sound" level by now, so the note, which the legacy form
        // alone has, goes into a second level of the same name.
        LayoutReader::Level level(r, "sound");
        r.String("note text");
      };
    case 35:  // scripted control
      if (form == F::current) return [](LayoutReader& r) { ScriptFields(r, CurrentObject(r).version); };
      // In this form the scripted control keeps one plain state and the fill mode, so the script's
      // children and property tree are not read.
      if (form == F::tagged) return [](LayoutReader& r) { BorderTagged(r, State::plain, "scripted control level"); };
      return [](LayoutReader& r) { ScriptFields(r, LegacyObject(r).version); };
    case 36:  // scroll list: its tagged record is the base part's; nothing below 2200
      if (form == F::current) return [](LayoutReader& r) { StatesCurrent(r, State::scrollList, false); };
      if (form == F::tagged) return TaggedObject;
      // This is a real layout that reads nothing, unlike the empty result given elsewhere for a
      // form that does not exist.
      return [](LayoutReader&) {};
    case 39:  // vertical list: no legacy form
      if (form == F::current) return VerticalListCurrent;
      if (form == F::tagged) return VerticalListTagged;
      return {};
    // Ids without a case of their own, such as 3 or 9, end up here and are treated as
    // placeholders.
    default:  // the placeholder: the base part (and in the legacy form its name and class id)
      if (form == F::current) return [](LayoutReader& r) { CurrentObject(r); };
      if (form == F::tagged) return {};
      return [](LayoutReader& r) {
        const ObjectBase b = LegacyObject(r);
        LayoutReader::Level level(r, "placeholder");
        r.String("type name");
        // The class id is present from version 201 on; a record of version 200 ends with the type
        // name.
        if (b.version > 200) r.Int("replaced class id");
      };
  }
}

}  // namespace kindlayout
