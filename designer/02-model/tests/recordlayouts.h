// The layouts of the drawing model's records, written from their record
// formats alone (not from the readers and writers they check): the
// object's current, legacy and tagged field lists, the rectangle's legacy
// tail, the property state's records with their text display, the image
// container and the nineteen per-type state records. The stored records of
// the object kinds are read field by field with them.
#pragma once

#include <string>

#include "qvtest/storedrecords.h"

namespace recordlayout {

using qvtest::LayoutReader;
using qvtest::TaggedLevelLayout;

// Builds 5000 to 5004 lack the fields others admit from 4301 and 4303.
inline bool OutsideGap(int v, int from) { return v >= from && (v < 5000 || v > 5004); }

// What an object's base part holds that the rest of its record depends on.
struct ObjectBase {
  int version = 0;
  int inactiveCount = 0;
  int activeCount = 0;
};

// The object's current field list (the rectangle adds nothing to it).
ObjectBase CurrentObject(LayoutReader& r);
// The object's legacy field list, then the rectangle's legacy tail (frame
// width and the two frame colours).
ObjectBase LegacyObject(LayoutReader& r);
// The object's tagged record (the rectangle adds nothing to it).
void TaggedObject(LayoutReader& r);

// The text display in its current form and in its tagged form.
void TextDisplay(LayoutReader& r);
void TaggedTextDisplay(LayoutReader& r);
// The image container in its plain and in its tagged form.
void Container(LayoutReader& r, const std::string& heading = "image container");
void TaggedContainer(LayoutReader& r, const std::string& heading = "image container");

// The per-type state classes.
enum class State {
  plain,  // border, script and text: the common part and, tagged, the text display
  line,
  date,
  time,
  percent,
  clock,
  digitalGauge,
  hexGauge,
  button,
  legend,
  video,
  image,
  animation,
  gauge,
  slider,
  scrollList,
  verticalScrollList,
};

// One state record in the classic form (the common part with its text
// display, then the type's fields), under a heading of its own.
void ClassicState(LayoutReader& r, State kind, const std::string& heading);
// One state as a nested field: tag 24 and the nested count, then under its
// heading the state's tagged record (a date state's classic one).
void TaggedState(LayoutReader& r, State kind, const std::string& name);
// The same as a field of a tagged level; FALSE when the level's count
// ends before it.
bool TaggedStateField(TaggedLevelLayout& level, LayoutReader& r, State kind, const std::string& name);
// The nested records of a tagged level the same way.
bool TaggedTextDisplayField(TaggedLevelLayout& level, LayoutReader& r);
bool TaggedContainerField(TaggedLevelLayout& level, LayoutReader& r, const std::string& name = "image container");
// `count` states in the classic form, headed "<what> 1" and on.
void ClassicStates(LayoutReader& r, State kind, int count, const std::string& what);

}  // namespace recordlayout
