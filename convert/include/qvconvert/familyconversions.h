// Which conversion family compiles a project for the target panel, and the
// makers of each family's project and page conversions. Each family
// registers its makers once, beside the builders of its kinds (a
// registration file in the family's folder); the compile driver looks the
// panel's family up and makes its conversions through it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "qvconvert/conversionfactory.h"

class CPanelPageConversion;
class CProjectConversion;

namespace qv::convert {

// The family of a project's compile, first match wins: panel code 4 on the
// PC runtime panel, or compiler type 9: the runtime family; compiler type
// 5: ODN; panel code 5: the remote family; compiler types 10 (handheld),
// 12 (ZKT), 13 (ZDLX), 14 (Fennik), 15 (GRN) and 16 (the Fennik flash
// family); the generic family compiles the other compiler types of the
// panels (1 to 16). None for a compiler type outside them.
std::optional<Family> ChooseProjectFamily(int panelCode, int compilerType, bool pcRuntimePanel);

// A family's makers: its project conversion, and the conversion of a page
// of a project conversion it made (null when the project is not one of the
// family's, or when the family compiles no pages of its own).
struct FamilyConversions {
  std::function<std::unique_ptr<CProjectConversion>()> makeProject;
  std::function<std::unique_ptr<CPanelPageConversion>(CProjectConversion& project)> makePage;
};

// Registers a family's makers (a family's registration file makes one
// object of this class).
class FamilyRegistrar {
 public:
  FamilyRegistrar(Family family, FamilyConversions conversions);
};

// The makers the family registered; null when it registered none.
const FamilyConversions* FindFamilyConversions(Family family);

// The usual makers: a project class made with no arguments, and a page
// class made from its family's project class.
template <class Project>
std::unique_ptr<CProjectConversion> MakeProject() {
  return std::make_unique<Project>();
}
template <class Page, class Project>
std::unique_ptr<CPanelPageConversion> MakePage(CProjectConversion& project) {
  auto* own = dynamic_cast<Project*>(&project);
  if (!own) return nullptr;
  return std::make_unique<Page>(own);
}

}  // namespace qv::convert
