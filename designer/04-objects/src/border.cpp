#include "qvobjects/border.h"

#include <type_traits>

#include "qvconvert/grn.h"
#include "qvconvert/fennik.h"
#include "qvconvert/odn.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/paneltexts.h"
#include "qvconvert/velkorcontrols.h"
#include "qvconvert/pronto.h"
#include "qvconvert/zkt.h"
#include "qvconvert/zlt.h"
#include "qvmodel/imagefiles.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/unknown.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"

using qv::model::ObjectRecordForm;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
namespace objs = qv::objects;

IMPLEMENT_SERIAL(CBorder, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CLine, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {

CDrawObj* CreateBorder(const CRect& rect, BOOL createStates) { return new CBorder(rect, createStates); }
CDrawObj* CreateLine(const CRect& rect, BOOL createStates) { return new CLine(rect, createStates); }
qv::model::ObjectClassRegistrar g_border(2, &CreateBorder);
qv::model::ObjectClassRegistrar g_line(4, &CreateLine);

void MakeLists(CDrawObj& object) {
  object.SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  object.SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

// The conversion of the family for a kind with generic, runtime and ODN
// classes; null for the families with classes of their own.
template <class Generic, class Runtime, class Odn, class Grn = void>
std::unique_ptr<CPanelControlConversion> MakeFamily(const objs::FamilyChoice& choice, CPanelPageConversion* page,
                                                    int count) {
  if constexpr (!std::is_void_v<Grn>)
    if (choice.family == objs::Family::grn) return std::make_unique<Grn>(page, count);
  switch (choice.family) {
    case objs::Family::runtime:
      return std::make_unique<Runtime>(page, count);
    case objs::Family::odn:
      return std::make_unique<Odn>(page, count);
    case objs::Family::generic:
      return std::make_unique<Generic>(page, count);
    default:
      return nullptr;
  }
}

}  // namespace

// ---- Border -----------------------------------------------------------------------

CBorder::CBorder() { MakeLists(*this); }
CBorder::CBorder(const CRect& rect, BOOL createStates) : CDrawRect(rect) {
  MakeLists(*this);
  if (createStates) CreateDefaultPropStates();
}
CBorder::~CBorder() = default;

void CBorder::CreateDefaultPropStates() {
  objs::CreateDefaultStates(*this, [this](int kind) { return NewState(kind); });
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
}

void CBorder::SetFillMode(int mode) {
  m_nFillMode = mode;
  if (CDrawObjPropState* first = GetInactivePropState(0)) {
    const WORD flag = first->GetFaceColorFlag();
    first->SetFaceColorFlag(mode == 1 ? static_cast<WORD>(flag | 2) : static_cast<WORD>(flag & ~2));
  }
}

int CBorder::OwnTaggedFieldCount() { return qv::model::WrittenVersion() < 2400 ? 0 : 3; }

void CBorder::Serialize(CArchive& ar) {
  switch (qv::model::ChooseObjectRecordForm(ar)) {
    case ObjectRecordForm::tagged:
      SerializeTaggedFormat(ar);
      return;
    case ObjectRecordForm::current:
      SerializeCurrentFormat(ar);
      return;
    case ObjectRecordForm::legacy:
      break;
  }
  CreateDefaultPropStates();
  try {
    CDrawRect::Serialize(ar);
    CDrawObjPropState* first = GetInactivePropState(0);
    if (ar.IsStoring()) m_nFillMode = (first->GetFaceColorFlag() & 2) ? 1 : 0;
    qv::model::Xfer(ar, m_nFillMode, m_nStyle, m_nShape);
    SetFillMode(m_nFillMode);
    first->TextDisplay().Serialize(ar);
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

void CBorder::SerializeCurrentFormat(CArchive& ar) {
  try {
    if (ar.IsStoring()) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
    CDrawRect::SerializeCurrentFormat(ar);
    qv::model::Xfer(ar, m_nFillMode);
    objs::SerializeStateList(*this, 0, m_nInactiveStateCount, ar, [this](int kind) { return NewState(kind); });
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
  if (!ar.IsStoring()) CreateDefaultPropStates();
}

void CBorder::SerializeTaggedFormat(CArchive& ar) {
  try {
    CDrawRect::SerializeTaggedFormat(ar);
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetOwnTaggedFieldCount());
      CreateDefaultPropStates();
      CDrawObjPropState* state = m_pCurrentInactiveState;
      if (out.Nested(state->GetTypeFieldCount(TRUE))) state->Serialize(ar);
      out.Long(m_nFillMode);
      return;
    }
    TaggedLevelReader in(ar);
    CreateDefaultPropStates();
    int nested = 0;
    if (!in.Nested(nested)) return;
    m_pCurrentInactiveState->Serialize(ar);
    if (!in.Int(m_nFillMode)) return;
    in.SkipSurplus();
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

BOOL CBorder::AddPropState(int key) {
  if (!CDrawObj::AddPropState(key)) return FALSE;
  std::unique_ptr<CBorder> model(static_cast<CBorder*>(GetRuntimeClass()->CreateObject()));
  model->CreateDefaultPropStates();
  const CDrawObjPropState* from = model->GetInactivePropState(0);
  std::unique_ptr<CDrawObjPropState> state(NewState(0));
  state->SetMode(key);
  state->SetFaceColor(from->GetFaceColor());
  state->SetFrameColor(from->GetFrameColor());
  state->SetFaceColorFlag(from->GetFaceColorFlag());
  state->SetFrameColorFlag(from->GetFrameColorFlag());
  state->SetStyle(from->GetStyle());
  state->SetFrameWidth(from->GetFrameWidth());
  state->CopyTextDisplay(from);
  state->SetTextSector(from->GetTextSector());
  GetInactiveStateList()->AddState(state.release());
  return TRUE;
}

BOOL CBorder::WriteStateToArchive(int key, CArchive& ar) {
  CDrawObjPropState* state = GetInactivePropState(key);
  if (!state) return FALSE;
  ar << GetClassID();
  state->Serialize(ar);
  return TRUE;
}

BOOL CBorder::ReadStateFromArchive(int key, CArchive& ar) {
  CDrawObjPropState* state = GetInactivePropState(key);
  if (!state) return FALSE;
  int classId = 0;
  ar >> classId;
  state->Serialize(ar);
  state->SetMode(m_nCurrentInactiveKey);
  state->SetTextStyle(CheckTextStyleSupport(state->GetTextStyle(), 0, FALSE, "", 0, CString()));
  return TRUE;
}

BOOL CBorder::HasBacktickText() {
  CDrawObjPropState* state = GetInactivePropState(-1);
  return state && state->TextDisplay().HasBackquoteMark();
}

CDrawObj* CBorder::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  std::unique_ptr<CBorder> copy(static_cast<CBorder*>(GetRuntimeClass()->CreateObject()));
  copy->m_position = m_position;
  if (createStates) copy->CreateDefaultPropStates();
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultPropStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}

void CBorder::CopyPropertiesTo(CDrawObj* targetObject) {
  auto* target = dynamic_cast<CBorder*>(targetObject);
  if (!target) return;
  CDrawObj::CopyPropertiesTo(target);
  target->SetShape(GetShape());
  target->SetStyle(GetStyle());
  objs::CopyInactiveLooks(*this, *target, [target](int kind) { return target->NewState(kind); });
  target->SetFillMode(m_nFillMode);
}

void CBorder::FillBorderState(CDrawObjPropState& record, CControlState& state, int index) {
  const int alpha = record.GetFaceAlpha();
  state.SetFaceColor(objs::AdjustColorForPanel(record.GetFaceColor()));
  state.SetFaceColorFlag(record.GetFaceColorFlag());
  state.SetFrameColor(objs::AdjustColorForPanel(record.GetFrameColor()));
  state.SetFrameColorFlag(record.GetFrameColorFlag());
  state.SetTextColor(objs::AdjustColorForPanel(record.GetTextColor()));
  state.SetTextColorFlag(record.GetTextColorFlag());
  state.SetFrame(record.GetFrameThickness());
  state.SetFrameContrast(record.GetFrameStyleContrast());
  state.SetFrameStyle(record.GetFrameStyle());
  state.SetStyle(record.GetStyle());
  state.SetTranslucent(record.GetTranslucency());
  state.SetFaceAlphaValue(alpha);
  state.SetFrameAlphaValue(alpha);
  state.SetTextAlphaValue(alpha);
  if (record.GetStyle() == 2 && IsRichPanelFamily()) {
    state.SetStyleContrast(record.GetStyleContrast());
    state.SetStyleDepth(objs::FrameWidthPixels(record));
  } else if (record.GetStyle() == 2) {
    record.DeriveBevelSettings();
    state.SetLiterDelta(record.GetLighterDelta());
    state.SetDarkerDelta(record.GetDarkerDelta());
  }
  state.SetText(record.GetText().GetString());
  state.SetFont(*record.GetFont());
  state.SetFringe(pnlGetPanelCode() == 1 && record.GetIndirectTextFlag() ? 0 : record.GetFringe());
  state.SetTextJustify(static_cast<JUSTIFICATION>(record.GetTextSector()));
  state.SetScrollTextJoin(record.GetScrollingTextJoin());
  state.SetIndirectText(record.GetIndirectTextFlag());
  state.SetIndirectTextJoin(record.GetIndirectTextJoin());
  state.SetMode(record.GetMode());
  state.SetTextStyle(CheckTextStyleSupport(record.GetTextStyle(), 0, TRUE, "Inactive state", index, CString()));
  state.SetHScrollMode(record.TextDisplay().m_nHScrollMode);
  state.SetScrollDelayTime(record.TextDisplay().m_nScrollDelayTime);
  state.SetScrollRate(record.TextDisplay().m_nScrollRate);
  state.SetFringeColor(objs::AdjustColorForPanel(record.GetFringeColor()));
  state.SetTextContrast(record.GetTextContrast());
  state.SetWordWrappedFlag(record.GetWordWrap());
  state.SetScrollDirectory(record.GetScrollVertical());
  state.SetHoriScrollOnce(record.GetScrollOnce());
}

int CBorder::CompileForPanel(CPanelPageConversion* page) {
  objs::FitRectToPage(*this);
  const objs::FamilyChoice choice = objs::ChooseFamily(*this);
  const int count = objs::CompiledStateCount(*this);
  // The remote families take the border as a picture drawn in its inactive
  // look: a button of the remote (panel code 5) or of the handheld family.
  const bool remote = pnlGetPanelCode() == 5 && choice.family == objs::Family::generic;
  if (remote || choice.family == objs::Family::handheld) return CompileAsPicture(page, count, remote);
  std::unique_ptr<CPanelControlConversion> conversion;
  if (choice.family == objs::Family::zkt)
    conversion = std::make_unique<CZKTBorderConversion>(page, count);
  else if (choice.family == objs::Family::zdlx)
    conversion = std::make_unique<CZDLXBorderConversion>(page, count);
  else
    conversion = MakeFamily<CPanelBorderConversion, CVelkorBorderConversion, COdnBorderConversion, CGRNBorderConversion>(
        choice, page, count);
  if (auto* xmlPage = dynamic_cast<CFennikPageConversion*>(page); choice.family == objs::Family::fennik && xmlPage)
    conversion = std::make_unique<CFennikBorderConversion>(xmlPage, count);
  if (!conversion) return objs::kNotBuilt;
  objs::FillControlConversion(*this, *conversion);
  int index = 0;
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos && index < count; ++index) {
    auto* record = static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos));
    if (CControlState* state = conversion->GetInactiveState(index)) FillBorderState(*record, *state, index);
  }
  const int converted = conversion->Convert();
  objs::AddIndirectTextJoinLabel(*this, page, 2);
  return converted == 1 ? 0 : objs::kConvertFailed;
}

int CBorder::CompileAsPicture(CPanelPageConversion* page, int count, bool remote) {
  std::unique_ptr<CImageResource> image;
  NewImageResource(image, nullptr);
  std::unique_ptr<CControlConversion> conversion;
  CProntoButtonConversion* pronto = nullptr;
  CZLTButtonConversion* handheld = nullptr;
  if (remote) {
    auto made = std::make_unique<CProntoButtonConversion>(page, count, 1);
    pronto = made.get();
    conversion = std::move(made);
  } else {
    auto made = std::make_unique<CZLTButtonConversion>(page, count, 0);
    handheld = made.get();
    handheld->SetButtonType(8);
    conversion = std::move(made);
  }
  objs::FillControlConversion(*this, *conversion);
  int textFits = 1;
  int index = 0;
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos && index < count; ++index) {
    auto* record = static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos));
    objs::CheckTextFit(*this, *record, 0, index, textFits);
    // A border state has no picture of its own: every state shows the
    // drawing of the current inactive look, and the handheld family gets an
    // empty picture name.
    CImageResource* drawn = image ? RenderStateToImage(FALSE, image.get()) : nullptr;
    if (pronto) {
      if (CProntoButtonState* state = pronto->GetInactiveState(index)) state->SetImageRes(drawn);
    } else if (CPanelButtonState* state = handheld->InactiveState(index)) {
      state->SetImageRes(drawn);
      state->SetImageName("");
    }
  }
  const int converted = conversion->Convert();
  return converted == 1 ? 0 : objs::kConvertFailed;
}

// ---- Line -------------------------------------------------------------------------

CLine::CLine() { MakeLists(*this); }
CLine::CLine(const CRect& rect, BOOL createStates) : CDrawRect(rect) {
  MakeLists(*this);
  if (createStates) CreateDefaultPropStates();
}
CLine::~CLine() = default;

void CLine::CreateDefaultPropStates() {
  objs::CreateDefaultStates(*this, [this](int kind) { return new CLinePropState(this, kind); });
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
}

void CLine::Serialize(CArchive& ar) {
  switch (qv::model::ChooseObjectRecordForm(ar)) {
    case ObjectRecordForm::tagged:
      SerializeTaggedFormat(ar);
      return;
    case ObjectRecordForm::current:
      SerializeCurrentFormat(ar);
      CreateDefaultPropStates();
      return;
    case ObjectRecordForm::legacy:
      break;
  }
  CreateDefaultPropStates();
  try {
    CDrawRect::Serialize(ar);
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
  if (ar.IsStoring()) return;
  CDrawObjPropState* first = GetInactivePropState(0);
  m_nLineThickness = first->GetFrameWidth();
  first->SetFaceColor(first->GetFrameColor());
  first->SetFaceColorFlag(first->GetFrameColorFlag());
}

void CLine::SerializeCurrentFormat(CArchive& ar) {
  try {
    if (ar.IsStoring()) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
    CDrawRect::SerializeCurrentFormat(ar);
    qv::model::Xfer(ar, m_nLineThickness);
    objs::SerializeStateList(*this, 0, m_nInactiveStateCount, ar,
                             [this](int kind) { return new CLinePropState(this, kind); });
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

void CLine::SerializeTaggedFormat(CArchive& ar) {
  try {
    CDrawRect::SerializeTaggedFormat(ar);
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, CBorder::OwnTaggedFieldCount());
      CreateDefaultPropStates();
      CDrawObjPropState* state = m_pCurrentInactiveState;
      if (out.Nested(state->GetTypeFieldCount(TRUE))) state->Serialize(ar);
      out.Int(m_nLineThickness);
      return;
    }
    TaggedLevelReader in(ar);
    CreateDefaultPropStates();
    int nested = 0;
    if (!in.Nested(nested)) return;
    m_pCurrentInactiveState->Serialize(ar);
    if (!in.Int(m_nLineThickness)) return;
    in.SkipSurplus();
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

CDrawObj* CLine::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CLine>(m_position, createStates);
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultPropStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}

void CLine::CopyPropertiesTo(CDrawObj* targetObject) {
  auto* target = dynamic_cast<CLine*>(targetObject);
  if (!target) return;
  CDrawObj::CopyPropertiesTo(target);
  target->m_nLineThickness = m_nLineThickness;
  CDrawObjPropState* from = GetInactivePropState(-1);
  CDrawObjPropState* to = target->GetInactivePropState(-1);
  if (!from || !to) return;
  to->SetStyleName(from->GetThemeStyleName());
  to->SetFaceColor(from->GetFaceColor());
  to->SetFaceColorFlag(from->GetFaceColorFlag());
  to->SetTranslucency(from->GetTranslucency());
}

void CLine::FitToPanelWidth() {
  if (pnlGetPanelCode() != 11) return;
  const int width = static_cast<int>(pnlGetMaxPageSize() & 0xFFFF);
  if (m_position.right - m_position.left == width) return;
  m_position.left = width;
  m_position.right = 0;
}

int CLine::CompileForPanel(CPanelPageConversion* page) {
  // The stored corners are the two end points: they keep their order.
  const CRect ends = m_position;
  const objs::FamilyChoice choice = objs::ChooseFamily(*this);
  auto conversion = MakeFamily<CPanelLineConversion, CVelkorLineConversion, COdnLineConversion, CGRNLineConversion>(
      choice, page, 1);
  if (auto* xmlPage = dynamic_cast<CFennikPageConversion*>(page); choice.family == objs::Family::fennik && xmlPage)
    conversion = std::make_unique<CFennikLineConversion>(xmlPage, 1);
  if (choice.family == objs::Family::zkt) conversion = std::make_unique<CZKTLineConversion>(page, 1);
  if (choice.family == objs::Family::zdlx) conversion = std::make_unique<CZDLXLineConversion>(page, 1);
  // The handheld family has no line class of its own: the generic one.
  if (choice.family == objs::Family::handheld) conversion = std::make_unique<CPanelLineConversion>(page, 1);
  if (!conversion) return objs::kNotBuilt;
  objs::FillControlConversion(*this, *conversion);
  if (pnlGetPanelCode() == 4) conversion->SetPosition(ends);
  const POINT points[2] = {{ends.left, ends.top}, {ends.right, ends.bottom}};
  if (auto* generic = dynamic_cast<CPanelLineConversion*>(conversion.get())) {
    generic->SetNumPoints(2);
    generic->SetPoints(points, 2);
  } else if (auto* runtime = dynamic_cast<CVelkorLineConversion*>(conversion.get())) {
    runtime->SetNumPoints(2);
    runtime->SetPoints(points, 2);
  } else if (auto* xml = dynamic_cast<CFennikLineConversion*>(conversion.get())) {
    xml->SetNumPoints(2);
    xml->SetPoints(points, 2);
  } else if (auto* zkt = dynamic_cast<CZKTLineConversion*>(conversion.get())) {
    zkt->SetNumPoints(2);
    zkt->SetPoints(points, 2);
  } else if (auto* zdlx = dynamic_cast<CZDLXLineConversion*>(conversion.get())) {
    zdlx->SetNumPoints(2);
    zdlx->SetPoints(points, 2);
  }
  CDrawObjPropState* record = GetInactivePropState(-1);
  if (auto* state = dynamic_cast<CPanelLineState*>(conversion->GetInactiveState(0)); state && record) {
    state->SetFaceColor(objs::AdjustColorForPanel(record->GetFaceColor()));
    state->SetFaceColorFlag(record->GetFaceColorFlag());
    state->SetLineThickness(m_nLineThickness);
    state->SetTranslucent(record->GetTranslucency());
    state->SetFaceAlphaValue(record->GetFaceAlpha());
  }
  const int converted = conversion->Convert();
  return converted == 1 ? 0 : objs::kConvertFailed;
}

int CLine::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                             int oldHeight, int oldValue, const CString& sourceType, int scaling) {
  if (GetDefaultEffect() || qv::objects::PageSupportsType(*this, 4)) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                                 scaling);
    return 0;
  }
  const qv::objects::PanelChange change{newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                                        scaling};
  return qv::objects::ReplaceByPlaceholder(*this, change);
}
