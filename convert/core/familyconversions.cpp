#include "qvconvert/familyconversions.h"

#include <map>
#include <utility>

namespace qv::convert {

namespace {

// Built on first use: the families register while the library loads.
std::map<Family, FamilyConversions>& Registered() {
  static std::map<Family, FamilyConversions> families;
  return families;
}

}  // namespace

std::optional<Family> ChooseProjectFamily(int panelCode, int compilerType, bool pcRuntimePanel) {
  if ((panelCode == 4 && pcRuntimePanel) || compilerType == 9) return Family::runtime;
  if (compilerType == 5) return Family::odn;
  if (panelCode == 5) return Family::remote;
  switch (compilerType) {
    case 10: return Family::handheld;
    case 12: return Family::zkt;
    case 13: return Family::zdlx;
    case 14: return Family::fennik;
    case 15: return Family::grn;
    case 16: return Family::fennikFlash;
    default: break;
  }
  if (compilerType >= 1 && compilerType <= 16) return Family::generic;
  return std::nullopt;
}

FamilyRegistrar::FamilyRegistrar(Family family, FamilyConversions conversions) {
  Registered()[family] = std::move(conversions);
}

const FamilyConversions* FindFamilyConversions(Family family) {
  const auto& families = Registered();
  const auto it = families.find(family);
  return it == families.end() ? nullptr : &it->second;
}

}  // namespace qv::convert
