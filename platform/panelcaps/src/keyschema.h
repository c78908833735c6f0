// Key schema of the device database: checks one "key = value" entry of a
// [defaults] or panel section and gives the key's canonical name.
#pragma once

#include <string>

#include "databasefile.h"

namespace qvpanelcaps {

struct KeyInfo {
  std::string canonical;
  bool list = false;
  ValueKind kind = ValueKind::Text;
};

// Checks one key and value; false with a reason when either is wrong.
bool CheckEntry(const std::string& key, const std::string& value, KeyInfo* info, std::string* why);

}  // namespace qvpanelcaps
