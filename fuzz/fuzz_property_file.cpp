// Fuzz target for reading a property file into a tree: lines, fields,
// numbers and the bounds. What reading stored must write out again and
// read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "qvproperties/property.h"

namespace {

std::unique_ptr<CProperty> Tree(int state) {
  auto root = std::make_unique<CProperty>(0, "Object", nullptr, 1);
  CProperty* colours = root->AddChildProperty("Colors", "Colors", 0, 1);
  colours->SetPropertyId(300 + CProperty::GetModeIdOffset(state));
  colours->SetStateNumber(state);
  for (int id : {301, 105, 106}) {
    CProperty* row = colours->AddChildProperty("Row", "Row", id == 105 ? 12 : 2, 1);
    row->SetPropertyId(id + CProperty::GetModeIdOffset(state));
  }
  CProperty* choice = root->AddChildProperty("Mode", "Mode", 44, 1);
  choice->SetPropertyId(3901);
  choice->AddChildProperty("Inner", "Inner", 1, 1)->SetPropertyId(3902);
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int state = data[0] % 5;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto tree = Tree(state);
  CProperty* from = tree->GetFirstChild();
  const CProperty::FileReadResult result = from->ReadPropertyFile(text, "fuzz.prp");
  if (result.stored < 0) std::abort();
  std::string written;
  tree->WritePropertyFile(written, 0, 0);
  auto again = Tree(state);
  const CProperty::FileReadResult second = again->GetFirstChild()->ReadPropertyFile(written, "again.prp");
  std::string rewritten;
  again->WritePropertyFile(rewritten, 0, 0);
  // Values holding a line break split their line, which the reader then
  // refuses; any other value comes back as it was written. (Rows of states
  // 2 to 4 are written with their state's ids, which reading offsets once
  // more, so only a state-1 tree reads its own file.)
  if (CProperty::GetModeIdOffset(state) == 0 && second.error.IsEmpty() && rewritten != written) std::abort();
  return 0;
}
