/*
 * Reads one property node strictly in stored order, calling itself for the children, so that each
 * value gets a name and a path. Fields carry no tags: a read left out, added or moved shifts
 * everything after it. The node's own version decides how far the reading goes, and its kind code
 * whether children or a font follow.
 */
#include "propertylayout.h"

namespace recordlayout {

void PropertyNode(qvtest::LayoutReader& r, const std::string& heading) {
  // The level lasts until the function returns, which gives nested paths such as "root/child
  // 1/name".
  qvtest::LayoutReader::Level level(r, heading);
  const int v = r.Int("file version");
  if (v < 3700) return;
  for (const char* text :
       {"name", "value text", "label", "choice list", "editor text", "image path", "count-property name",
        "auxiliary text 3", "auxiliary text 4", "attribute text", "XML tag name", "mode name"})
    r.String(text);
  for (const char* number :
       {"extra data", "visible flag", "read-only flag", "auxiliary flag 1", "state number", "expanded flag",
        "auxiliary number 1", "auxiliary number 2", "auxiliary number 3", "raw id", "selected index", "item number",
        "property id", "auxiliary number 7", "previous selected index", "nested-parameter flag"})
    r.Int(number);
  r.Colour("script flags");
  r.Colour("colour");
  r.Word("colour flag");
  r.Int("colour extra");
  const int kind = r.Int("kind code");
  // Other kinds store no child count at all: a kind 50 row goes straight on to the later fields,
  // even if it had children in memory.
  if (kind == 0 || kind == 32 || kind == 44 || kind == 51) {
    const int children = r.Int("child count");
    for (int i = 1; i <= children; ++i) PropertyNode(r, "child " + std::to_string(i));
  } else if (kind == 11) {
    r.Font("font");
  }
  // A 6100 record takes this block but not the last text; a 4000 record ends before it.
  if (v >= 5000) {
    const int choices = r.Int("choice value count");
    for (int i = 1; i <= choices; ++i) r.String("choice value " + std::to_string(i));
    r.Int("saved-XML flag");
    for (const char* text :
         {"auxiliary text 5", "key", "description", "auxiliary text 6", "auxiliary text 7", "control-command value"})
      r.String(text);
    for (const char* number : {"fixed flag", "changed flag", "mark flag", "auxiliary number 6", "synchronized flag",
                               "sync-enabled flag", "item uid", "auxiliary number 11", "auxiliary number 12",
                               "own-page flag", "auxiliary reference 1", "auxiliary number 13"})
      r.Int(number);
  }
  if (v >= 6110) r.String("auxiliary text 2");
}

}  // namespace recordlayout
