// The layouts of the compiled outputs the kinds table keeps as reviewed
// fixtures, written from the files' formats (not from their writers): the
// runtime display list with its page, control, image, sound and font
// records field by field, the ODN page file (whose control records are the
// display list's), and the framing of the generic page file, the older
// format's page file, the keypads' page record and the GRN data file's
// records (their sections and records named, each record's body as bytes).
#pragma once

#include "qvtest/storedrecords.h"

namespace outputlayout {

// The runtime display list after its date stamp (from the byte count at
// offset 14 on).
void DisplayList(qvtest::LayoutReader& r);
// The ODN family's page file.
void OdnPage(qvtest::LayoutReader& r);
// The generic family's page file after its frame (the file name): the
// table of sections and the sections, the display list's records by their
// size and type.
void GenericPage(qvtest::LayoutReader& r);
// The older format's page file after its frame: the page record, the
// object count and the object records, by length and kind.
void OlderPage(qvtest::LayoutReader& r);
// A keypad's page record: its offset table and its three sections of
// records.
void KeypadPage(qvtest::LayoutReader& r);
// One record of a GRN data file: its header and body.
void GrnRecord(qvtest::LayoutReader& r);

}  // namespace outputlayout
