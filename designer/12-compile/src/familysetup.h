// How the compile sets each conversion family's project and page
// conversions up from the document: the families' makers come from the
// conversion library's registry; what the document gives each family's
// classes is set here, apart from the driver and the page loop, which
// know no family's classes.
#pragma once

#include <memory>
#include <optional>

#include "qvconvert/familyconversions.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPanelPageConversion;
class CPanelProjectConversion;
class CPrjItem;
class CProjectConversion;

namespace qv::compile {

class CProjectCompiler;

// What the set-up of a project conversion leads to.
enum class ProjectSetUp {
  failed,    // the conversion could not be begun
  begun,     // the pages follow
  finished,  // the conversion ended in its set-up (its result is the compile's)
};

struct FamilySetup {
  // The project conversion a test's factory makes in place of the
  // family's (null: none, or no factory is set).
  std::unique_ptr<CProjectConversion> (*makeInstead)(CProjectCompiler& compiler) = nullptr;
  // Gives the family's project conversion the document's settings and
  // begins it.
  ProjectSetUp (*project)(CProjectCompiler& compiler, CProjectConversion& conversion,
                          const CString& outputPath) = nullptr;
  // Gives a page conversion of the family the page's settings; FALSE when
  // the page cannot be converted.
  BOOL (*page)(CProjectCompiler& compiler, CPanelPageConversion& conversion, CPrjItem* page) = nullptr;
  // Hands the project's hard keys to the family's project conversion as it
  // begins (null: the family takes none there); the family's project
  // set-up passes it, and so does a backup made with the family's
  // conversion.
  void (*hardKeys)(CProjectCompiler& compiler, CPanelProjectConversion& conversion) = nullptr;
};

// The set-up of the family; null for a family the compile has none for.
const FamilySetup* FindFamilySetup(qv::convert::Family family);

// The family that compiles for the current panel of the compiler's
// document; none when no family compiles for its compiler type.
std::optional<qv::convert::Family> CurrentFamily(const CProjectCompiler& compiler);

}  // namespace qv::compile
