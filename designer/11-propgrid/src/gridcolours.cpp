/*
 * Loads and saves the grid's colours as decimal numbers in a profile file. Both directions walk
 * one table that pairs a key name with a GridColours member, so a new entry is read and written
 * alike.
 */
#include "qvpropgrid/gridcolours.h"

#include <cstdlib>

#include "qvsettings/profile.h"

namespace qv::propgrid {

namespace {

constexpr const char* kGridColourSection = "PropGridSettings";

struct GridColourKey {
  const char* name;
  COLORREF GridColours::*colour;
};

constexpr GridColourKey kGridColourKeys[] = {
    {"TextColor", &GridColours::text},
    {"CatBkgColor", &GridColours::categoryBackground},
    {"CatTextColor", &GridColours::categoryText},
    {"SelBkgColor", &GridColours::selectedBackground},
    {"SelTextColor", &GridColours::selectedText},
    {"DsblTextColor", &GridColours::disabledText},
};

}  // namespace

GridColours GridColours::Load(const CString& iniFile) {
  GridColours colours;
  for (const GridColourKey& key : kGridColourKeys) {
    char buffer[260] = {};
    GetPrivateProfileString(kGridColourSection, key.name, "-1", buffer, sizeof buffer, iniFile.GetString());
    const long value = std::strtol(buffer, nullptr, 10);
    // A missing key reads as -1 and keeps the colour's initial value; text that is not a number
    // parses as 0, which sets black.
    if (value != -1) colours.*key.colour = static_cast<COLORREF>(value);
  }
  return colours;
}

bool GridColours::Save(const CString& iniFile) const {
  bool written = true;
  for (const GridColourKey& key : kGridColourKeys) {
    CString number;
    number.Format("%ld", static_cast<long>(this->*key.colour));
    // The write stands before the &&, so one failed key does not stop the later ones.
    written =
        WritePrivateProfileString(kGridColourSection, key.name, number.GetString(), iniFile.GetString()) && written;
  }
  return written;
}

}  // namespace qv::propgrid
