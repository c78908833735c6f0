/*
 * Keeps a table of functions that build control conversions, keyed by kind and family, and builds
 * a conversion from it. ConversionRegistrar objects fill the table, ChooseFamily picks the family
 * for a panel and compiler type, and BuildConversion looks up that pair, falling back to the
 * generic family.
 */
#include "qvconvert/conversionfactory.h"

#include <map>
#include <utility>

#include "qvconvert/controlconversion.h"

namespace qv::convert {

namespace {

struct Builder {
  ConversionMaker make;
  ConversionFinisher finish;
  StateLooks looks = StateLooks::filled;
};

// Built on first use: the families register while the library loads.
std::map<std::pair<ConversionKind, Family>, Builder>& Builders() {
  // A static inside the function exists before the first registrar uses it, whatever order the
  // registrars' own static objects are constructed in.
  static std::map<std::pair<ConversionKind, Family>, Builder> builders;
  return builders;
}

// Looks for the exact pair, with no fallback. The pointer stays valid while other pairs are
// registered, as a std::map does not move its entries.
const Builder* Find(ConversionKind kind, Family family) {
  const auto& builders = Builders();
  const auto it = builders.find({kind, family});
  return it == builders.end() ? nullptr : &it->second;
}

}  // namespace

// The order of the tests decides: a button with panel code 5 and compiler type 14 is remote, not
// fennik, while a border with the same codes is fennik, because its panel test comes later. A
// slider with compiler type 15 ends as generic.
Family ChooseFamily(KindTable table, int panelCode, int compilerType, bool pcRuntimePanel) {
  const bool button = table == KindTable::button;
  const bool gauge = table == KindTable::gauge;
  const bool slider = table == KindTable::slider;
  const bool any = table == KindTable::any || table == KindTable::border;
  const bool image = table == KindTable::image;
  if ((panelCode == 4 && pcRuntimePanel) || compilerType == 9) return Family::runtime;
  if (button && panelCode == 5) return Family::remote;
  if (compilerType == 5) return Family::odn;
  if ((any || button || image) && compilerType == 10) return Family::handheld;
  if ((any || gauge || image) && compilerType == 12) return Family::zkt;
  if ((any || gauge) && compilerType == 13) return Family::zdlx;
  if (compilerType == 14) return Family::fennik;
  if (!slider && compilerType == 15) return Family::grn;
  if (table == KindTable::border && panelCode == 5) return Family::remote;
  if (image && compilerType == 6) return Family::remote;
  return Family::generic;
}

// Gives null for the generic, runtime and odn families, so callers must be ready for no name.
const char* FamilyName(Family family) {
  switch (family) {
    case Family::remote: return "Pronto";
    case Family::handheld: return "ZLT";
    case Family::zkt: return "ZKT";
    case Family::zdlx: return "ZDLX";
    case Family::fennik: return "Fennik";
    case Family::grn: return "GRN";
    default: return nullptr;
  }
}

ConversionRegistrar::ConversionRegistrar(ConversionKind kind, Family family, ConversionMaker make,
                                         ConversionFinisher finish, StateLooks looks) {
  // Registering a pair again replaces the earlier builder.
  Builders()[{kind, family}] = Builder{std::move(make), std::move(finish), looks};
}

// Runs just the finishing step of the named family on an existing conversion. It does nothing when
// that family has no builder or finisher of its own; the generic one is not tried.
void FinishAs(Family family, CControlConversion& conversion, const ConversionDescription& what) {
  const Builder* builder = Find(what.kind, family);
  if (builder && builder->finish) builder->finish(conversion, what);
}

bool HasConversion(ConversionKind kind, Family family) { return Find(kind, family) != nullptr; }

bool CanBuild(ConversionKind kind, Family family) {
  return HasConversion(kind, family) || HasConversion(kind, Family::generic);
}

std::unique_ptr<CControlConversion> BuildConversion(Family family, CPanelPageConversion* page,
                                                    const ConversionDescription& what) {
  const Builder* builder = Find(what.kind, family);
  // The fallback takes the generic builder whole, its finisher and looks included. An entry of the
  // family's own without a maker does not fall back and gives null.
  if (!builder) builder = Find(what.kind, Family::generic);
  if (!builder || !builder->make) return nullptr;
  std::unique_ptr<CControlConversion> conversion = builder->make(page, what);
  if (!conversion) return nullptr;
  // The order matters: the finisher sees the common values and may change them, but runs before
  // the states are filled. A builder whose looks are not StateLooks::filled never gets fillStates.
  if (what.fillCommon) what.fillCommon(*conversion);
  if (builder->finish) builder->finish(*conversion, what);
  if (what.fillStates && builder->looks == StateLooks::filled) what.fillStates(*conversion);
  return conversion;
}

}  // namespace qv::convert
