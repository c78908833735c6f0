/*
 * Walks stored object and state records field by field through a LayoutReader, labelling the
 * values in the order in which they lie in the record. The classic walkers read a version first
 * and test it to decide which later fields are present; the tagged walkers take their fields
 * through a TaggedLevelLayout and close it with End. A classic state hands the version from its
 * common part to the fields of its type; a tagged state, dates apart, has a common level and a
 * type level. The reader's position is shared, so the order of calls is the layout itself.
 */
#include "recordlayouts.h"

namespace recordlayout {

namespace {

// A negative version counts as very new here: -1 becomes 4294967295 and passes each gate, whereas
// a plain `v >= from` on ints would refuse it. The text display and the container use this test;
// the object and state records compare signed.
bool Unsigned(int v, unsigned from) { return static_cast<unsigned>(v) >= from; }

// The ids come first as a block, then the names, not in pairs: a count of 2 gives id 1, id 2, name
// 1, name 2. A count of zero or less reads nothing further.
void Groups(LayoutReader& r) {
  const int n = r.Int("group count");
  for (int i = 1; i <= n; ++i) r.Int("group id " + std::to_string(i));
  for (int i = 1; i <= n; ++i) r.String("group name " + std::to_string(i));
}

}  // namespace

// The version and the two state counts go back to the caller, because the state records themselves
// are not read here.
ObjectBase CurrentObject(LayoutReader& r) {
  LayoutReader::Level level(r, "object");
  ObjectBase base;
  const int v = base.version = r.Int("file version");
  r.Rect("position");
  r.Int("shape");
  r.Int("style");
  r.Int("shows-active flag");
  r.Int("panel-described-join flag");
  r.Int("main join number");
  r.String("main join name");
  r.Int("synchronized-states flag");
  r.Int("inactive mode join");
  r.Int("active mode join");
  r.Int("current inactive key");
  r.Int("current active key");
  base.inactiveCount = r.Int("inactive state count");
  base.activeCount = r.Int("active state count");
  r.String("description");
  r.String("project file path");
  // The gates are cumulative and stand in record order. A version 3100 record takes the blocks
  // from 2306 up to 3100 and ends with the corner radius index; a version 2305 record ends with
  // the project file path.
  if (v >= 2306) {
    r.Int("option value A");
    r.Int("locked flag");
  }
  if (v >= 2307) {
    r.Int("option value B");
    r.Int("option value C");
  }
  if (v >= 2400) {
    r.String("theme style name");
    r.String("extra text B");
  }
  if (v >= 2502) r.Int("simulation mode");
  if (v >= 3100) {
    r.Int("option value I");
    r.Int("aliased flag");
    r.Int("corner radius index");
  }
  if (v >= 3700) {
    r.String("extra text G");
    r.String("object name");
    r.Int("script child flag");
    r.String("extra text C");
    r.String("extra text D");
    r.Int("option value J");
    r.Int("option value K");
    r.Int("touch index");
    r.Int("option value L");
  }
  if (v >= 3800) {
    r.Int("current highlighted inactive key");
    r.Int("current highlighted active key");
    r.Int("highlighted flag");
  }
  if (v >= 3802) {
    r.Int("object index and edit type");
    r.Int("option value M");
    r.Int("option value F");
    r.Int("option value N");
    r.String("extra text A");
    r.String("extra text F");
  }
  if (v >= 4000) Groups(r);
  if (v >= 4200) {
    r.Int("option value O");
    r.String("extra text E");
  }
  // The threshold differs from the legacy layout, which has the anchor flags from 4202: at version
  // 4202 a legacy record holds them and a current one does not.
  if (v >= 4203) r.Int("anchor flags");
  return base;
}

// Fills in the version alone, as this layout holds no state counts.
ObjectBase LegacyObject(LayoutReader& r) {
  LayoutReader::Level level(r, "object");
  ObjectBase base;
  const int v = base.version = r.Int("file version");
  r.Rect("position");
  r.Int("legacy option word");
  r.Int("main join number");
  r.String("main join name");
  r.Int("shows-active flag");
  r.Int("active brush style");
  r.Colour("active face colour");
  r.Int("active brush hatch");
  r.Word("active face colour flag");
  r.Int("inactive brush style");
  r.Colour("inactive face colour");
  r.Int("inactive brush hatch");
  r.Word("inactive face colour flag");
  r.Size("page size");
  r.Int("legacy option word 2");
  // The gated fields sit in the middle of the record, ahead of the fixed tail. A version 2000
  // record goes straight from option word 2 to the frame width, so a wrong gate here would misread
  // the tail as well.
  if (v >= 3802) {
    r.Int("object index and edit type");
    r.Int("option value M");
    r.Int("option value F");
    r.Int("option value N");
    r.String("extra text A");
    r.String("extra text F");
  }
  if (v >= 4000) Groups(r);
  if (v >= 4202) r.Int("anchor flags");
  // A helper takes the place of a plain comparison because, as record_tables.h notes, builds 5000
  // to 5004 lack the fields admitted from 4301 and 4303.
  if (OutsideGap(v, 4303)) r.Int("option value P");
  // The rectangle's tail.
  r.Word("frame width");
  r.Colour("inactive frame colour");
  r.Colour("active frame colour");
  return base;
}

// No version is tested here: a tagged level announces its own number of fields, and a shorter
// level holds the leading part of this list. The object's version is therefore read as an ordinary
// field and its value is not used.
void TaggedObject(LayoutReader& r) {
  TaggedLevelLayout level(r, "object base level");
  level.Int(9, "object file version");
  level.Int(10, "default-effect flag");
  level.String("theme style name");
  level.Int(10, "runtime value 1");
  level.Int(10, "option value D");
  level.Int(10, "synchronized-states flag");
  level.Int(6, "shape");
  level.Int(6, "style");
  level.String("description");
  level.Int(6, "simulation mode");
  level.Int(10, "runtime value 2");
  level.Int(10, "option value I");
  level.Int(10, "aliased flag");
  level.Int(6, "corner radius index");
  level.Int(6, "anchor flags");
  level.Int(6, "option value M");
  level.Int(10, "option value F");
  level.Int(10, "option value N");
  level.String("extra text A");
  level.String("extra text F");
  level.End();
}

// The text display carries a version of its own, and its gates rest on that one, not on the
// version of the state record around it.
void TextDisplay(LayoutReader& r) {
  LayoutReader::Level level(r, "text display");
  const int v = r.Int("version");
  r.String("text");
  r.Colour("text colour");
  r.Word("text colour flag");
  r.Colour("second colour");
  r.Word("reserved");
  r.Font("font");
  r.Word("fringe");
  r.Int("justification");
  if (Unsigned(v, 2300)) r.Int("scroll text join");
  // Version 3400 gets this block but not the scroll rate and delay, which start at 3401.
  if (Unsigned(v, 3101)) {
    r.Int("text style");
    r.Colour("fringe colour");
    r.Int("text contrast");
    r.Int("scroll text offset");
    r.Int("scroll limit flag");
    r.Int("word wrap");
  }
  if (Unsigned(v, 3401)) {
    r.Int("scroll rate");
    r.Int("scroll delay time");
  }
  if (Unsigned(v, 3500)) {
    r.Int("horizontal scroll mode");
    r.Int("vertical scroll flag");
  }
  if (Unsigned(v, 3814)) r.Int("scroll once flag");
}

// The second colour and the reserved word of the classic form have no counterpart here, and the
// fringe is read as an int where the classic form has a word.
void TaggedTextDisplay(LayoutReader& r) {
  TaggedLevelLayout level(r, "text display");
  level.Int(9, "version");
  level.String("text");
  level.Colour("text colour");
  level.Word("text colour flag");
  level.Font("font");
  level.Int(10, "fringe");
  level.Int(6, "justification");
  level.Int(6, "scroll text join");
  level.Int(6, "text style");
  level.Colour("fringe colour");
  level.Int(6, "text contrast");
  level.Int(6, "scroll text offset");
  level.Int(10, "scroll limit flag");
  level.Int(10, "word wrap");
  level.Int(6, "scroll rate");
  level.Int(6, "scroll delay time");
  level.Int(6, "horizontal scroll mode");
  level.Int(6, "vertical scroll flag");
  level.Int(10, "scroll once flag");
  level.End();
}

// The caller supplies the heading because one record can hold two containers, as a gauge does for
// its face and its indicator. Like the text display, a container is gated by its own version.
void Container(LayoutReader& r, const std::string& heading) {
  LayoutReader::Level level(r, heading);
  const int v = r.Int("version");
  r.String("name");
  r.Int("transparent flag");
  r.Colour("bleed colour");
  r.Int("graphics mode");
  r.Int("width");
  r.Int("height");
  r.Int("dither flag");
  r.Int("dither style");
  r.Colour("fore colour");
  r.Colour("back colour");
  if (Unsigned(v, 2300)) {
    // The flags come in the opposite order to the colours above: back before fore.
    r.Word("back colour flag");
    r.Word("fore colour flag");
  }
  if (Unsigned(v, 3103)) {
    r.Int("x offset");
    r.Int("y offset");
  }
  // A version 3110 container, for example, has the offsets and layout value A but stops before
  // layout value D.
  if (Unsigned(v, 3104)) r.Int("layout value A");
  if (Unsigned(v, 3115)) r.Int("layout value D");
  if (Unsigned(v, 3302)) r.Int("zero offset flag");
  if (Unsigned(v, 4202)) r.Int("fill mode");
}

void TaggedContainer(LayoutReader& r, const std::string& heading) {
  TaggedLevelLayout level(r, heading);
  level.Int(9, "version");
  level.String("name");
  level.Colour("bleed colour");
  level.Int(6, "graphics mode");
  level.Int(6, "width");
  level.Int(6, "height");
  level.Int(10, "dither flag");
  level.Int(6, "dither style");
  level.Colour("fore colour");
  level.Colour("back colour");
  level.Word("back colour flag");
  level.Word("fore colour flag");
  // The transparent flag follows the colour flags here, while the classic form has it right after
  // the name. The classic zero offset flag and fill mode do not occur in this level.
  level.Int(10, "transparent flag");
  level.Int(6, "x offset");
  level.Int(6, "y offset");
  level.Int(6, "layout value A");
  level.Int(10, "layout value D");
  level.End();
}

// Asks the level for the nested field first and reads the body only if it is there; on false
// nothing of the text display is consumed.
bool TaggedTextDisplayField(TaggedLevelLayout& level, LayoutReader& r) {
  if (!level.Nested("text display")) return false;
  TaggedTextDisplay(r);
  return true;
}

// The name serves both as the label of the nested field and as the heading of the container's own
// level, which keeps a gauge's two containers apart.
bool TaggedContainerField(TaggedLevelLayout& level, LayoutReader& r, const std::string& name) {
  if (!level.Nested(name)) return false;
  TaggedContainer(r, name);
  return true;
}

namespace {

// The common part of a state record, classic form; the record's version.
int CommonState(LayoutReader& r) {
  // Kept for the gates below and returned for those in TypeFields. The text display read in
  // between has a version of its own, which must not replace this one.
  const int v = r.Int("record version");
  r.Int("mode");
  r.Int("state data");
  r.Int("style");
  r.Int("frame width");
  r.Colour("face colour");
  r.Word("face colour flag");
  r.Colour("frame colour");
  r.Word("frame colour flag");
  r.Int("indirect text flag");
  r.Int("indirect text join");
  r.Int("style contrast");
  r.Int("style depth");
  r.Int("frame style");
  r.Int("frame style contrast");
  // Present in the classic form for each kind, even for a line or an animation. In the tagged form
  // it moves to the type level and is left out for the kinds that do not have it there.
  TextDisplay(r);
  if (v >= 2400) r.String("theme style name");
  if (v >= 2411) r.Int("translucency");
  if (v >= 2502) r.Colour("extra colour");
  if (v >= 3100) r.Int("signed-feedback flag");
  if (v >= 3401) {
    r.Int("state option");
    r.Int("second state option");
  }
  if (v >= 3402) r.Int("16-bit graphic flag");
  if (v >= 3802) {
    for (int i = 1; i <= 4; ++i) r.Int("extension value " + std::to_string(i));
    for (int i = 1; i <= 2; ++i) r.String("extension text " + std::to_string(i));
  }
  return v;
}

// The classic mode and state data are not part of this level, and the text display is read in the
// type level instead.
void TaggedCommonState(LayoutReader& r) {
  TaggedLevelLayout level(r, "common state level");
  level.Int(9, "record version");
  level.String("theme style name");
  level.Int(6, "style");
  level.Int(6, "frame width");
  level.Colour("face colour");
  level.Word("face colour flag");
  level.Colour("frame colour");
  level.Word("frame colour flag");
  level.Int(10, "indirect text flag");
  level.Int(6, "indirect text join");
  level.Int(6, "style contrast");
  level.Int(6, "style depth");
  level.Int(6, "frame style");
  level.Int(6, "frame style contrast");
  level.Int(6, "translucency");
  level.Colour("extra colour");
  level.Int(10, "signed-feedback flag");
  level.Int(6, "state option");
  level.Int(6, "second state option");
  level.Int(10, "16-bit graphic flag");
  // Spelled out, unlike the loop in CommonState, because the first two values and the last two
  // differ in the number passed to Int.
  level.Int(6, "extension value 1");
  level.Int(6, "extension value 2");
  level.Int(10, "extension value 3");
  level.Int(10, "extension value 4");
  level.String("extension text 1");
  level.String("extension text 2");
  level.End();
}

// The image fields of the button, legend and video states after their
// container, classic form.
void DynamicGraphic(LayoutReader& r) {
  // Ungated, because the callers are gated already: legends start at 4201 and videos at 3803, both
  // past 3802, the latest version a button needs for these same fields. The button reads them
  // itself, gate by gate.
  r.Int("dynamic-graphic serial join");
  r.Int("dynamic-graphic error join");
  r.String("dynamic-graphic default path");
  r.Int("refresh rate");
  r.Int("keep aspect ratio");
  r.Int("aspect-ratio join");
}

void GaugeFields(LayoutReader& r, int v, bool slider) {
  r.Colour("indicator colour");
  r.Word("indicator colour flag");
  r.Int("bar fill direction");
  r.Int("direction");
  r.Int("line style");
  r.Int("bar or line");
  r.Int("line thickness");
  r.Int("line orientation");
  if (v >= 3101) {
    Container(r, "face image container");
    Container(r, "indicator image container");
    r.Int("face image compress flag");
    r.Int("indicator image compress flag");
  }
  // This gate is the one difference between the two kinds in classic form: at version 3400 a
  // slider has value A and a gauge does not. Value B starts at 3401 for both.
  if (slider ? v >= 3400 : v >= 3401) r.Int("gauge value A");
  if (v >= 3401) r.Int("gauge value B");
  if (v >= 3900) r.Int("indicator 16-bit flag");
  if (OutsideGap(v, 4303)) {
    r.Int("face image extra");
    r.Int("indicator image extra");
  }
}

// Four arrays stored one after the other, not item by item. The item count read earlier is not
// used to size them. Both the classic and the tagged scroll list end with this block.
void ScrollListArrays(LayoutReader& r) {
  r.StringArray("item text");
  r.StringArray("item number");
  r.StringArray("item first extra string");
  r.StringArray("item second extra string");
}

// The type's fields of a classic state record after its common part.
void TypeFields(LayoutReader& r, State kind, int v) {
  // `v` is the state record's version from CommonState; containers read in here bring their own.
  switch (kind) {
    case State::plain:
    case State::line:
    // A classic animation adds nothing to the common part, although its tagged form has a
    // container.
    case State::animation: return;
    case State::date: r.Int("date format"); return;
    case State::time: r.Int("time format"); return;
    case State::percent:
      r.Int("range");
      r.Int("decimal digits");
      r.Int("percent symbol flag");
      return;
    case State::clock:
      r.Int("24-hour format");
      r.Int("flashing colon");
      // A version 2500 clock has the seconds field but no offsets.
      if (v >= 2306) r.Int("show seconds");
      if (v >= 3108) {
        r.Int("hour offset");
        r.Int("minute offset");
      }
      return;
    case State::digitalGauge:
      r.Int("number of digits");
      r.Int("decimal position");
      // Has no counterpart in the tagged level.
      if (v >= 2408) r.Int("legacy signed flag");
      if (v >= 3400) r.Int("digital value");
      return;
    case State::hexGauge:
      r.Int("number of hex digits");
      r.Int("prefix 0x");
      r.Int("suffix H");
      r.Int("hex value A");
      r.Int("hex value B");
      r.Int("hex value C");
      return;
    case State::button:
      Container(r);
      r.String("button string 1");
      r.String("button string 2");
      r.Int("graphic sector");
      r.Int("compress on upload");
      r.Int("button value");
      // The fields came in stages, so a version 3500 button has the joins, the path and the
      // refresh rate, but neither aspect-ratio field.
      if (v >= 3400) r.Int("dynamic-graphic serial join");
      if (v >= 3402) {
        r.Int("dynamic-graphic error join");
        r.String("dynamic-graphic default path");
        r.Int("refresh rate");
      }
      if (v >= 3704) r.Int("keep aspect ratio");
      if (v >= 3802) r.Int("aspect-ratio join");
      if (OutsideGap(v, 4303)) r.Int("image extra");
      return;
    case State::legend:
      // An older legend consists of the common part alone, so the return has to come before the
      // container, whose version would otherwise be read from the bytes behind the record. The
      // video case does the same below 3803.
      if (v < 4201) return;
      Container(r);
      r.String("legend string 1");
      r.String("legend string 2");
      r.Int("graphic sector");
      r.Int("compress on upload");
      DynamicGraphic(r);
      if (OutsideGap(v, 4303)) r.Int("image extra");
      return;
    case State::video:
      if (v < 3803) return;
      Container(r);
      r.String("video string 1");
      r.String("video string 2");
      r.Int("graphic sector");
      r.Int("compress on upload");
      r.Int("video value");
      DynamicGraphic(r);
      return;
    case State::image:
      Container(r);
      r.Int("stretch flag");
      r.Int("image value");
      r.Colour("foreground colour");
      r.Colour("background colour");
      // The two flags follow both colours here; the tagged level puts each flag directly after its
      // colour.
      r.Word("foreground flag");
      r.Word("background flag");
      if (v >= 3400) r.Int("image extra");
      return;
    case State::gauge: GaugeFields(r, v, false); return;
    case State::slider: GaugeFields(r, v, true); return;
    case State::scrollList:
      r.Font("title font");
      r.String("title");
      r.Int("title sector");
      r.Font("item font");
      r.String("activation indicator");
      r.Int("analog join");
      r.Int("wrap selector");
      r.Int("scroll bar on the right");
      r.Int("extend into menu area");
      r.Int("half rate");
      r.Int("item count");
      ScrollListArrays(r);
      return;
    case State::verticalScrollList:
      Container(r, "background image container");
      r.Int("list display mode");
      if (OutsideGap(v, 4301)) r.Int("vertical list value");
      return;
  }
}

// The type's level of a tagged state record, after its common level.
void TaggedTypeLevel(LayoutReader& r, State kind) {
  // Opened before the kind is looked at, so a kind without fields of its own still has its level
  // opened and ended.
  TaggedLevelLayout level(r, "state type level");
  switch (kind) {
    case State::plain: TaggedTextDisplayField(level, r); break;
    case State::line:
    // Not reached for dates: TaggedState reads those in classic form and returns before this
    // level.
    case State::date: break;
    case State::time:
      TaggedTextDisplayField(level, r);
      level.Int(6, "time format");
      break;
    case State::percent:
      TaggedTextDisplayField(level, r);
      level.Int(6, "range");
      level.Int(6, "decimal digits");
      level.Int(10, "percent symbol flag");
      break;
    case State::clock:
      TaggedTextDisplayField(level, r);
      level.Int(6, "24-hour format");
      level.Int(10, "flashing colon");
      level.Int(10, "show seconds");
      level.Int(6, "hour offset");
      level.Int(6, "minute offset");
      break;
    case State::digitalGauge:
      TaggedTextDisplayField(level, r);
      level.Int(6, "number of digits");
      level.Int(6, "decimal position");
      level.Int(6, "digital value");
      break;
    case State::hexGauge:
      TaggedTextDisplayField(level, r);
      level.Int(6, "number of hex digits");
      level.Int(10, "prefix 0x");
      level.Int(10, "suffix H");
      level.Int(10, "hex value A");
      level.Int(10, "hex value B");
      level.Int(10, "hex value C");
      break;
    case State::button:
      TaggedTextDisplayField(level, r);
      TaggedContainerField(level, r);
      level.Int(6, "graphic sector");
      level.Int(10, "compress on upload");
      level.Int(6, "dynamic-graphic serial join");
      level.Int(6, "dynamic-graphic error join");
      level.String("dynamic-graphic default path");
      level.Int(6, "refresh rate");
      level.Int(10, "keep aspect ratio");
      level.Int(6, "aspect-ratio join");
      level.Int(6, "image extra");
      break;
    case State::legend:
    // Legend and video share the layout up to the last field: the image extra belongs to the
    // legend alone, as in the classic form. The classic video value is not in this level.
    case State::video:
      TaggedTextDisplayField(level, r);
      TaggedContainerField(level, r);
      level.Int(6, "graphic sector");
      level.Int(10, "compress on upload");
      level.Int(6, "dynamic-graphic serial join");
      level.Int(6, "dynamic-graphic error join");
      level.String("dynamic-graphic default path");
      level.Int(6, "refresh rate");
      level.Int(10, "keep aspect ratio");
      level.Int(6, "aspect-ratio join");
      if (kind == State::legend) level.Int(6, "image extra");
      break;
    case State::image:
      TaggedContainerField(level, r);
      level.Int(10, "stretch flag");
      level.Int(6, "image value");
      level.Colour("foreground colour");
      level.Word("foreground flag");
      level.Colour("background colour");
      level.Word("background flag");
      level.Int(6, "image extra");
      break;
    case State::animation: TaggedContainerField(level, r); break;
    case State::gauge:
    case State::slider: {
      const bool slider = kind == State::slider;
      TaggedTextDisplayField(level, r);
      level.Colour("indicator colour");
      level.Word("indicator colour flag");
      level.Int(6, "bar fill direction");
      level.Int(6, "direction");
      level.Int(6, "line style");
      level.Int(6, "bar or line");
      // The two kinds store these fields in opposite order, slider with thickness first and gauge
      // with orientation first. The classic form has thickness first for both, so the branches
      // cannot be merged.
      if (slider) {
        level.Int(6, "line thickness");
        level.Int(6, "line orientation");
      } else {
        level.Int(6, "line orientation");
        level.Int(6, "line thickness");
      }
      // Both containers precede both compress flags, as in the classic form, but without its test
      // for version 3101.
      TaggedContainerField(level, r, "face image container");
      TaggedContainerField(level, r, "indicator image container");
      level.Int(10, "face image compress flag");
      level.Int(10, "indicator image compress flag");
      level.Int(6, "gauge value A");
      level.Int(6, "gauge value B");
      level.Int(slider ? 10 : 6, "indicator 16-bit flag");
      level.Int(6, "face image extra");
      level.Int(10, "indicator image extra");
      break;
    }
    case State::scrollList:
      level.Font("title font");
      level.String("title");
      level.Int(6, "title sector");
      level.Font("item font");
      level.String("activation indicator");
      level.Int(6, "analog join");
      level.Int(10, "wrap selector");
      level.Int(10, "scroll bar on the right");
      level.Int(10, "extend into menu area");
      level.Int(10, "half rate");
      level.Int(6, "item count");
      break;
    case State::verticalScrollList:
      TaggedContainerField(level, r, "background image container");
      level.Int(6, "list display mode");
      level.Int(6, "vertical list value");
      break;
  }
  // The level has to be ended before the scroll list's arrays are read: they lie behind it as
  // plain arrays and are not among its fields.
  level.End();
  if (kind == State::scrollList) ScrollListArrays(r);
}

}  // namespace

// The common part must be read first, both because it comes first in the record and because it
// yields the version that TypeFields needs.
void ClassicState(LayoutReader& r, State kind, const std::string& heading) {
  LayoutReader::Level level(r, heading);
  const int v = CommonState(r);
  TypeFields(r, kind, v);
}

// Headings are numbered from 1, so a count of 2 gives "what 1" and "what 2". A count of zero or
// less reads nothing.
void ClassicStates(LayoutReader& r, State kind, int count, const std::string& what) {
  for (int i = 1; i <= count; ++i) ClassicState(r, kind, what + " " + std::to_string(i));
}

// The nested header comes before anything of the state itself, dates included.
void TaggedState(LayoutReader& r, State kind, const std::string& name) {
  r.TaggedNested(name);
  LayoutReader::Level state(r, name);
  if (kind == State::date) {
    // A date state keeps its classic form in a tagged record.
    const int v = CommonState(r);
    TypeFields(r, kind, v);
    // Returning here keeps the two tagged levels from being read behind a record that has none.
    return;
  }
  TaggedCommonState(r);
  TaggedTypeLevel(r, kind);
}

// Uses Take and not Nested because TaggedState reads the nested header itself, which also lets it
// be called without an enclosing level. On false nothing of the state is read.
bool TaggedStateField(TaggedLevelLayout& level, LayoutReader& r, State kind, const std::string& name) {
  if (!level.Take()) return false;
  TaggedState(r, kind, name);
  return true;
}

}  // namespace recordlayout
