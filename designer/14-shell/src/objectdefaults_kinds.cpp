// The values of the defaults file that only particular kinds of page object
// hold: the clock's and timer's formats, the numeric displays' digits and
// symbols, the gauges' and sliders' bar or line, the border styles, the
// video windows' presets, the image's and animation's picture settings and
// the subpage reference's mode. Each is the property catalogue's field of
// the role, read and written through the catalogue's accessors, which know
// the object or state class that keeps it; a role the object does not keep
// is left to the roles every object has.
#include <cstddef>

#include "qvmodel/drawobj.h"
#include "qvobjects/video.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"
#include "qvshell/objectdefaults.h"

namespace qv::shell {

namespace {

using H = DefaultsHolder;
using R = DefaultsRole;
using qv::propgrid::CatalogueEntry;
namespace prop = qv::propgrid::prop;

// The catalogue's field of each role that a particular kind keeps, for the
// state records (I, A) and for the object (O): a view of the catalogue,
// whose accessors read and write the value.
struct RoleField {
  R role;
  int id;
};
constexpr RoleField kStateFields[] = {
    {R::kTimeFormat, prop::FieldTwentyFourHour},
    {R::kBlinking, prop::FieldFlashingColon},
    {R::kTimerFormat, prop::FieldTimerFormat},
    {R::kDigits, prop::FieldDigits},
    {R::kDecimalPos, prop::FieldDecimalPosition},
    {R::kHexDecimal, prop::FieldHexDigits},
    {R::kPrefix, prop::FieldHexPrefix},
    {R::kSuffix, prop::FieldHexSuffix},
    {R::kRange, prop::FieldPercentRange},
    {R::kPrecision, prop::FieldPercentDecimals},
    {R::kSymbol, prop::FieldPercentSymbol},
    {R::kGaugeType, prop::FieldBarOrLine},
    {R::kDimension, prop::FieldLineStyle},
    {R::kLineThickness, prop::FieldGaugeLineThickness},
    {R::kLineDirection, prop::FieldGaugeLineOrientation},
    {R::kPolarity, prop::FieldGaugePolarity},
    {R::kDirection, prop::FieldGaugeDirection},
    {R::kStretch, prop::FieldImageStretch},
    {R::kMultiBorderStyle, prop::FieldStateStyle},
    {R::kBleedColor, prop::FieldBleedColour},
};
constexpr RoleField kObjectFields[] = {
    {R::kShowActive, prop::FieldShowsActive},
    {R::kSyncStates, prop::FieldSyncStates},
    {R::kSizeBase, prop::FieldSizeBase},
    {R::kLineWidth, prop::FieldLineThickness},
    {R::kVideoInput, prop::FieldVideoInput},
    {R::kSizePreset, prop::SizePreset},
    {R::kAspectPreset, prop::FieldAspectPreset},
    {R::kTouchAndGrow, prop::FieldTouchAndGrow},
    {R::kKeepAspect, prop::FieldKeepAspect},
    {R::kPreset, prop::FieldRgbPreset},
    {R::kDisplayMode, prop::FieldResizeMode},
    {R::kPercentX, prop::FieldCropPercentX},
    {R::kPercentY, prop::FieldCropPercentY},
    {R::kOffsetX, prop::FieldOffsetX},
    {R::kOffsetY, prop::FieldOffsetY},
    {R::kCompression, prop::FieldCompressed},
    {R::kDither, prop::FieldDither},
    {R::kDitherMode, prop::FieldDitherStyle},
    {R::kMode, prop::FieldSubpageMode},
    {R::kVisible, prop::FieldSubpageVisible},
    {R::kBorderStyle, prop::FieldObjectStyle},
    {R::kStretch, prop::FieldPictureSize},
};

template <std::size_t N>
int FieldOf(const RoleField (&fields)[N], R role) {
  for (const RoleField& f : fields)
    if (f.role == role) return f.id;
  return 0;
}

}  // namespace

CKindDefaultsTarget::CKindDefaultsTarget(CDrawObj& object) : CDrawObjDefaultsTarget(object), m_kindObject(object) {}

CDrawObjPropState* CKindDefaultsTarget::KindState(DefaultsHolder holder) const {
  if (holder == H::kInactive) return m_kindObject.GetInactivePropState(0);
  if (holder == H::kActive) return m_kindObject.GetActivePropState(0);
  return nullptr;
}

const CatalogueEntry* CKindDefaultsTarget::Field(DefaultsHolder holder, DefaultsRole role) const {
  if (holder == H::kObject) {
    const int id = FieldOf(kObjectFields, role);
    return id ? qv::propgrid::FindField(qv::propgrid::kDefaultsRoad, id, m_kindObject, nullptr) : nullptr;
  }
  CDrawObjPropState* state = KindState(holder);
  const int id = state ? FieldOf(kStateFields, role) : 0;
  return id ? qv::propgrid::FindField(qv::propgrid::kDefaultsRoad, id, m_kindObject, state) : nullptr;
}

// The window's size is written from its rectangle and never read back.
bool CKindDefaultsTarget::IsWindowSize(DefaultsHolder holder, DefaultsRole role) {
  return holder == H::kObject && (role == R::kWidth || role == R::kHeight);
}

bool CKindDefaultsTarget::HasValue(DefaultsHolder holder, DefaultsRole role) const {
  return IsWindowSize(holder, role) || Field(holder, role) || CDrawObjDefaultsTarget::HasValue(holder, role);
}

long CKindDefaultsTarget::GetValue(DefaultsHolder holder, DefaultsRole role) const {
  if (holder == H::kObject && role == R::kWidth) return m_kindObject.GetPosition().Width();
  if (holder == H::kObject && role == R::kHeight) return m_kindObject.GetPosition().Height();
  const CatalogueEntry* field = Field(holder, role);
  if (!field) return CDrawObjDefaultsTarget::GetValue(holder, role);
  return field->get(m_kindObject, KindState(holder));
}

void CKindDefaultsTarget::SetValue(DefaultsHolder holder, DefaultsRole role, long value) {
  if (IsWindowSize(holder, role)) return;
  const CatalogueEntry* field = Field(holder, role);
  if (!field) {
    CDrawObjDefaultsTarget::SetValue(holder, role, value);
    return;
  }
  field->set(m_kindObject, KindState(holder), static_cast<int>(value));
}

void CKindDefaultsTarget::ApplySizePreset() {
  if (auto* video = dynamic_cast<CVideo*>(&m_kindObject)) video->ApplySizePreset();
}

}  // namespace qv::shell
