// The layouts of the page objects' records, kind by kind, written from the
// kinds' record formats alone: the current, tagged and legacy forms, each
// after its base part, with the state lists the form carries.
#pragma once

#include "qvtest/storedrecords.h"

namespace kindlayout {

enum class Form { current, tagged, legacy };

struct Options {
  // The push button and the slider carry their highlighted lists (or, in
  // the tagged form, their current highlighted states) when the object
  // has them and the panel's navigation gate passes.
  bool highlightedLists = false;
};

// The layout of the record of the kind with this type id in the form
// (an empty function when the kind has no record of that form).
qvtest::RecordLayout KindLayout(int typeId, Form form, Options options = {});

}  // namespace kindlayout
