// The string-table texts of the drawing model.
#include "qvcore/stringtable.h"

namespace {

// The variable exists to make the lambda run during static initialisation; its value carries no
// information. The order against other source files is not fixed, so their static initialisers
// cannot count on these texts. Nothing outside can refer to it, so a linker taking this object
// from a static library needs another reason to include it.
const bool g_registered = [] {
  // Ids are computed by offset, so entries must keep their numbers. Colour index 0 is 51412 and
  // index 15 is 51427; type 36 is 51234 + 36 = 51270, "Scroll List". Some type ids, such as 28 and
  // 31, have no entry. Names repeat, as "Slider" does for 7 and 17, so a name does not identify a
  // type.
  qv::RegisterStrings({
      {51503,
       "Cannot edit this object because it is not supported by the project target or is not recognized by "
       "this version of the application."},
      {51441, "An error occured while trying to load an object of type: %s"},
      {51442, "An error occured while trying to save an object of type: %s"},
      {51518,
       "This button has a transparent graphic.  Transparent buttons cannot have transparent graphics.  "
       "Would you like to set the button to transparent and adjust the graphic?"},
      // The colour targets of the colour toolbar, in index order.
      {51412, "Inactive Face Color"},
      {51413, "Inactive Frame Color"},
      {51414, "Inactive Text Color"},
      {51415, "Active Face Color"},
      {51416, "Active Frame Color"},
      {51417, "Active Text Color"},
      {51418, "Background Color"},
      {51419, "Indicator Color"},
      {51420, "Hi/inactive Face Color"},
      {51421, "Hi/inactive Frame Color"},
      {51422, "Hi/inactiveText Color"},
      {51423, "Hi/active Face Color"},
      {51424, "Hi/active Frame Color"},
      {51425, "Hi/active Text Color"},
      {51426, "Hi/Indicator Color"},
      {51427, "Sel/Indicator Color"},
      // Object type names: 51234 + type id.
      {51234 + 0, "Invalid"},
      {51234 + 1, "Button"},
      {51234 + 2, "Border"},
      {51234 + 3, "PolyLine"},
      {51234 + 4, "Line"},
      {51234 + 5, "Text"},
      {51234 + 6, "Gauge"},
      {51234 + 7, "Slider"},
      {51234 + 8, "Image"},
      {51234 + 9, "OleObject"},
      {51234 + 10, "Subpage Reference"},
      {51234 + 11, "Legend"},
      {51234 + 12, "Digital Gauge"},
      {51234 + 13, "Clock"},
      {51234 + 14, "Timer"},
      {51234 + 15, "Date"},
      {51234 + 16, "Percent"},
      {51234 + 17, "Slider"},
      {51234 + 18, "Gauge"},
      {51234 + 19, "Image"},
      {51234 + 20, "Button"},
      {51234 + 21, "TouchPanel Page"},
      {51234 + 22, "TouchPanel SubPanel"},
      {51234 + 23, "Video Window"},
      {51234 + 24, "RGB Video Window"},
      {51234 + 25, "Animated Object"},
      {51234 + 26, "Sound"},
      {51234 + 27, "Hex Gauge"},
      {51234 + 30, "Embeded App"},
      {51234 + 32, "Battery"},
      {51234 + 33, "RF Indicator"},
      {51234 + 34, "Widget Object"},
      {51234 + 35, "Pivra Object"},
      {51234 + 36, "Scroll List"},
      {51234 + 39, "List"},
  });
  return true;
}();

}  // namespace
