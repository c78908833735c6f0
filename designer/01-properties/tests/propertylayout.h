// The layout of a property tree's record, written from its record format
// alone: each node with its version, texts, flags and numbers, its
// children or its font by its kind code, and the fields of later versions.
#pragma once

#include <string>

#include "qvtest/storedrecords.h"

namespace recordlayout {

// One node and the children its kind stores, under a heading of its own.
void PropertyNode(qvtest::LayoutReader& r, const std::string& heading);

}  // namespace recordlayout
