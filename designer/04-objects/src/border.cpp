/*
 * Stores, copies and compiles two rectangle-based drawing objects, a border and a line, whose
 * looks live in lists of state records set up by the constructors. Loading and saving go through
 * one dispatcher that is handed a tagged, a current and a legacy routine; code that uses a state
 * record directly needs the default states to exist first. Cloning builds a fresh object with
 * default states and then copies the looks into it. Compiling fills a description with callbacks,
 * and the conversion built from it uses them to fetch values and pictures, so the locals they
 * capture must outlive the conversion.
 */
#include "qvobjects/border.h"

#include "qvconvert/panelpage.h"
#include "qvconvert/paneltexts.h"
#include "qvmodel/imagefiles.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/unknown.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"

using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
namespace objs = qv::objects;

IMPLEMENT_SERIAL(CBorder, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CLine, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {

CDrawObj* CreateBorder(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new CBorder(rect, createStates, panel);
}
CDrawObj* CreateLine(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new CLine(rect, createStates, panel);
}
// The registrars are globals, so both creators are registered during static initialization under
// class numbers 2 and 4. CLine::CheckPanelSupport asks for support of type 4, the same number as
// here, so the two must be changed together.
qv::model::ObjectClassRegistrar g_border(2, &CreateBorder);
qv::model::ObjectClassRegistrar g_line(4, &CreateLine);

// What the third field of the border's and the line's tagged level held.
enum class ThirdField { none, value, activeState };

// Reads the third field of the border's and the line's tagged level: an
// integer (the fill mode, the line thickness) into the target. Themes that
// earlier versions of this program wrote hold the object's current active
// state there, a nested record: it is passed over and the target left
// alone. Nothing is read when the level has ended.
ThirdField ReadThirdField(CArchive& ar, TaggedLevelReader& in, int& target) {
  if (!in.More()) return ThirdField::none;
  int tag = 0;
  ar >> tag;
  // The tag was read straight from the archive and not through the level reader, so the reader is
  // told here that one field has been used. Without this its idea of what is left in the level
  // would no longer match the archive.
  in.Count();
  if (tag == qv::kTagNested) {
    // A nested record states its own field count first; exactly that many fields are skipped so
    // that the archive stands at the next field of this level.
    int nested = 0;
    ar >> nested;
    SkipArchiveFields(ar, nested);
    return ThirdField::activeState;
  }
  // Only the nested tag is told apart. After any other tag one int is read, which lets the border
  // write this field with Long and the line with Int while both read it back here.
  ar >> target;
  return ThirdField::value;
}

// Gives the object its two lists, built with 0 for inactive and 1 for active. Every constructor
// here calls it first, because CreateDefaultPropStates and the serializing code use both lists
// without testing for null.
void MakeLists(CDrawObj& object) {
  object.SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  object.SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

}  // namespace

// ---- Border -----------------------------------------------------------------------

CBorder::CBorder() { MakeLists(*this); }
CBorder::CBorder(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) : CDrawRect(rect, panel) {
  MakeLists(*this);
  // Without createStates the object leaves the constructor with no default states; whoever builds
  // it that way must call CreateDefaultPropStates before using a state record, as Clone does.
  if (createStates) CreateDefaultPropStates();
}
CBorder::~CBorder() = default;

// Lets the shared helper make the states through NewState, then copies both list sizes into the
// count members. The counts are taken last so that they include what the helper has just added.
void CBorder::CreateDefaultPropStates() {
  objs::CreateDefaultStates(*this, [this](int kind) { return NewState(kind); });
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
}

// Keeps the fill mode and bit value 2 of the face colour flag in step: mode 1 sets the bit, any
// other mode clears it, and the other bits stay. A flag of 5 becomes 7 with mode 1, and 7 goes
// back to 5 with mode 0. Only the record for key 0 is changed, and the mode is kept even when that
// record is missing.
void CBorder::SetFillMode(int mode) {
  m_nFillMode = mode;
  if (CDrawObjPropState* first = GetInactivePropState(0)) {
    const WORD flag = first->GetFaceColorFlag();
    first->SetFaceColorFlag(mode == 1 ? static_cast<WORD>(flag | 2) : static_cast<WORD>(flag & ~2));
  }
}

// Themes written for a version below 2400 get no fields of their own at this level, later ones get
// three. CLine writes its level with the same count, so a change here alters the line's stored
// form too.
int CBorder::OwnTaggedFieldCount(int version) { return version < 2400 ? 0 : 3; }

void CBorder::Serialize(CArchive& ar) {
  const auto legacy = [&] {
    // The defaults must come before the base class and the fields below, since the record for key
    // 0 is used directly both for the fill mode and for the text.
    CreateDefaultPropStates();
    try {
      CDrawRect::Serialize(ar);
      CDrawObjPropState* first = GetInactivePropState(0);
      // When storing, the mode is derived from the record's flag and not from the member: a flag
      // of 6 has bit value 2 set and is written as 1, a flag of 4 is written as 0.
      if (ar.IsStoring()) m_nFillMode = (first->GetFaceColorFlag() & 2) ? 1 : 0;
      qv::model::Xfer(ar, m_nFillMode, m_nStyle, m_nShape);
      // After loading, this carries the mode just read into the record's flag. When storing it
      // changes nothing, because the mode was taken from that same bit a moment ago.
      SetFillMode(m_nFillMode);
      // The text settings follow the three integers directly, with no tag or length between them,
      // so this order is part of the stored form.
      first->TextDisplay().Serialize(ar);
    } catch (const CException&) {
      // The failure is noted against this object and then thrown on, so the caller still sees the
      // load or save fail. The two routines below do the same.
      objs::NoteObjectFailure(ar, *this);
      throw;
    }
  };
  qv::model::SerializeInRecordForm(
      ar,
      {.tagged = [&] { SerializeTaggedFormat(ar); }, .current = [&] { SerializeCurrentFormat(ar); }, .legacy = legacy});
}

void CBorder::SerializeCurrentFormat(CArchive& ar) {
  try {
    // The count is refreshed before anything is written, because AddPropState appends to the list
    // without updating the member itself. On load, the count used below is what the member holds
    // once the base class has read its part.
    if (ar.IsStoring()) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
    CDrawRect::SerializeCurrentFormat(ar);
    qv::model::Xfer(ar, m_nFillMode);
    objs::SerializeStateList(*this, 0, m_nInactiveStateCount, ar, [this](int kind) { return NewState(kind); });
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
  // Run only after a load, and only once the stored states are in the list; it also sets both
  // count members again from the real list sizes.
  if (!ar.IsStoring()) CreateDefaultPropStates();
}

void CBorder::SerializeTaggedFormat(CArchive& ar) {
  try {
    CDrawRect::SerializeTaggedFormat(ar);
    if (ar.IsStoring()) {
      // The level is opened with its field count for the version being written, so what follows
      // must agree with OwnTaggedFieldCount.
      TaggedLevelWriter out(ar, GetOwnTaggedFieldCount(qv::model::WrittenVersion(ar)));
      CreateDefaultPropStates();
      CDrawObjPropState* state = m_pCurrentInactiveState;
      // The state is written only when the writer accepts the nested record; otherwise its fields
      // would stand in the archive without the header that announces them.
      if (out.Nested(state->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE))) state->Serialize(ar);
      out.Long(m_nFillMode);
      return;
    }
    TaggedLevelReader in(ar);
    // The current inactive state is read into directly further down, so it has to exist before the
    // level's first field is looked at.
    CreateDefaultPropStates();
    int nested = 0;
    // A level without a nested state ends the reading here, and the border keeps its default looks
    // and its fill mode.
    if (!in.Nested(nested)) return;
    m_pCurrentInactiveState->Serialize(ar);
    switch (ReadThirdField(ar, in, m_nFillMode)) {
      case ThirdField::none: return;
      case ThirdField::activeState:
        // An earlier theme's record, without fill mode: the one the face
        // tells (its colour flag has bit value 2 when it is not filled).
        m_nFillMode = (m_pCurrentInactiveState->GetFaceColorFlag() & 2) ? 1 : 0;
        break;
      case ThirdField::value: break;
    }
    // Passes over further fields of the level, so that whatever is stored after it is read from
    // the right place. It is not needed when the level ended before the third field.
    in.SkipSurplus();
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

// Adds a state for a new key, with the looks of a default border and not those of the states
// already there. A throwaway object of the same runtime class supplies the defaults and is deleted
// on return. Nothing is added when the base class refuses the key.
BOOL CBorder::AddPropState(int key) {
  if (!CDrawObj::AddPropState(key)) return FALSE;
  std::unique_ptr<CBorder> model(static_cast<CBorder*>(GetRuntimeClass()->CreateObject()));
  model->CreateDefaultPropStates();
  const CDrawObjPropState* from = model->GetInactivePropState(0);
  std::unique_ptr<CDrawObjPropState> state(NewState(0));
  // The key becomes the record's mode; the copied values below leave it alone, so the new state
  // keeps its own key while sharing the default looks.
  state->SetMode(key);
  state->SetFaceColor(from->GetFaceColor());
  state->SetFrameColor(from->GetFrameColor());
  state->SetFaceColorFlag(from->GetFaceColorFlag());
  state->SetFrameColorFlag(from->GetFrameColorFlag());
  state->SetStyle(from->GetStyle());
  state->SetFrameWidth(from->GetFrameWidth());
  state->CopyTextDisplay(from);
  state->SetTextSector(from->GetTextSector());
  // release() gives up ownership in the same step that hands the record to the list; keeping it in
  // the unique_ptr would delete a record the list still points to.
  GetInactiveStateList()->AddState(state.release());
  return TRUE;
}

// Writes the class number and then the state; ReadStateFromArchive takes them in the same order.
// For an unknown key nothing is written, so the caller must heed FALSE before expecting a pair in
// the archive.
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
  // The stored mode is replaced by the current inactive key. A state saved with mode 3 and read
  // while the current key is 1 ends up with mode 1, so pasted looks do not bring a foreign key
  // along.
  state->SetMode(m_nCurrentInactiveKey);
  // The style read is put through the support check and its answer is kept instead, since the
  // record may have been saved from an object on another panel.
  state->SetTextStyle(CheckTextStyleSupport(state->GetTextStyle(), 0, FALSE, "", 0, CString()));
  return TRUE;
}

BOOL CBorder::HasBacktickText() {
  CDrawObjPropState* state = GetInactivePropState(-1);
  return state && state->TextDisplay().HasBackquoteMark();
}

// The copy is made from the runtime class, so a derived border that can be created this way keeps
// its type. Both values of createStates lead to default states, made before or after the shift,
// because CopyPropertiesTo needs records to write into. With a page given, the copy is shifted by
// 8 both ways so that it does not cover the original. The caller owns the result.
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
  // A null target or an object of another kind is left untouched, before even the base class
  // properties are copied.
  if (!target) return;
  CDrawObj::CopyPropertiesTo(target);
  target->SetShape(GetShape());
  target->SetStyle(GetStyle());
  objs::CopyInactiveLooks(*this, *target, [target](int kind) { return target->NewState(kind); });
  // Comes last because copying the looks may replace the first record's face colour flag; setting
  // the mode again brings flag and member into agreement.
  target->SetFillMode(m_nFillMode);
}

// Translates one state record into the conversion's state. Colours are adjusted for the target
// panel on the way, and the face's alpha serves for face, frame and text alike.
void CBorder::FillBorderState(CDrawObjPropState& record, CControlState& state, int index) {
  const int alpha = record.GetFaceAlpha();
  state.SetFaceColor(objs::AdjustColorForPanel(GetPanel(), record.GetFaceColor()));
  state.SetFaceColorFlag(record.GetFaceColorFlag());
  state.SetFrameColor(objs::AdjustColorForPanel(GetPanel(), record.GetFrameColor()));
  state.SetFrameColorFlag(record.GetFrameColorFlag());
  state.SetTextColor(objs::AdjustColorForPanel(GetPanel(), record.GetTextColor()));
  state.SetTextColorFlag(record.GetTextColorFlag());
  state.SetFrame(record.GetFrameThickness());
  state.SetFrameContrast(record.GetFrameStyleContrast());
  state.SetFrameStyle(record.GetFrameStyle());
  state.SetStyle(record.GetStyle());
  state.SetTranslucent(record.GetTranslucency());
  state.SetFaceAlphaValue(alpha);
  state.SetFrameAlphaValue(alpha);
  state.SetTextAlphaValue(alpha);
  // Style 2 is passed on in two forms: panels of the rich family get contrast and depth and draw
  // the edge from them, others get a lighter and a darker delta.
  if (record.GetStyle() == 2 && IsRichPanelFamily(GetPanel())) {
    state.SetStyleContrast(record.GetStyleContrast());
    state.SetStyleDepth(objs::FrameWidthPixels(record));
  } else if (record.GetStyle() == 2) {
    // Must run before the two getters below, which hand out the values it works out.
    record.DeriveBevelSettings();
    state.SetLiterDelta(record.GetLighterDelta());
    state.SetDarkerDelta(record.GetDarkerDelta());
  }
  state.SetText(record.GetText().GetString());
  state.SetFont(*record.GetFont());
  // The condition covers the whole of the && expression: on panel code 1 a record with indirect
  // text gets fringe 0, and in all other cases the record's own fringe is used.
  state.SetFringe(GetPanel().GetPanelCode() == 1 && record.GetIndirectTextFlag() ? 0 : record.GetFringe());
  state.SetTextJustify(static_cast<JUSTIFICATION>(record.GetTextSector()));
  state.SetScrollTextJoin(record.GetScrollingTextJoin());
  state.SetIndirectText(record.GetIndirectTextFlag());
  state.SetIndirectTextJoin(record.GetIndirectTextJoin());
  state.SetMode(record.GetMode());
  state.SetTextStyle(CheckTextStyleSupport(record.GetTextStyle(), 0, TRUE, "Inactive state", index, CString()));
  state.SetHScrollMode(record.TextDisplay().m_nHScrollMode);
  state.SetScrollDelayTime(record.TextDisplay().m_nScrollDelayTime);
  state.SetScrollRate(record.TextDisplay().m_nScrollRate);
  state.SetFringeColor(objs::AdjustColorForPanel(GetPanel(), record.GetFringeColor()));
  state.SetTextContrast(record.GetTextContrast());
  state.SetWordWrappedFlag(record.GetWordWrap());
  state.SetScrollDirectory(record.GetScrollVertical());
  state.SetHoriScrollOnce(record.GetScrollOnce());
}

// Returns 0 on success, kNotBuilt when no conversion could be made, and kConvertFailed when
// Convert answers anything but 1. The rectangle is fitted to the page first, so that the family
// choice and the callbacks work with the final position.
int CBorder::CompileForPanel(CPanelPageConversion* page) {
  objs::FitRectToPage(*this);
  const objs::FamilyChoice choice = objs::ChooseFamily(*this, objs::KindTable::border);
  const int count = objs::CompiledStateCount(*this);
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::border;
  what.inactiveCount = count;
  what.fillCommon = [this](CControlConversion& conversion) { objs::FillControlConversion(*this, conversion); };
  bool statesFilled = false;
  what.fillStates = [this, count, &statesFilled](CControlConversion& made) {
    // Set before the cast, so it tells that the family asked for states, not that any were filled.
    // The join label at the end depends on it.
    statesFilled = true;
    auto* conversion = dynamic_cast<CPanelControlConversion*>(&made);
    if (!conversion) return;
    int index = 0;
    // Stops at the shorter of the list and the compiled count. The index moves on even when the
    // conversion has no state for it, which keeps records and states paired by place.
    for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos && index < count; ++index) {
      auto* record = static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos));
      if (CControlState* state = conversion->GetInactiveState(index)) FillBorderState(*record, *state, index);
    }
  };
  // The families that draw the border take every state as the drawing of
  // the current inactive look (a border state has no picture of its own);
  // each state's text is checked against the drawing first.
  what.pictureCount = std::min(count, static_cast<int>(GetInactiveStateList()->GetCount()));
  // Declared before the conversion and therefore destroyed after it, so an image pointer handed
  // out by the callback stays valid for the conversion's whole life.
  std::unique_ptr<CImageResource> image;
  bool imageMade = false;
  int textFits = 1;
  what.statePicture = [this, &image, &imageMade, &textFits](int index) -> CImageResource* {
    // The image is made on the first request only and then reused, so families that never ask for
    // a picture cost nothing. A failed attempt is not repeated either; the callback then returns
    // null.
    if (!imageMade) {
      NewImageResource(image, nullptr);
      imageMade = true;
    }
    if (CDrawObjPropState* record = GetInactiveStateList()->GetStateAt(index))
      objs::CheckTextFit(*this, *record, 0, index, textFits);
    return image ? RenderStateToImage(FALSE, image.get()) : nullptr;
  };
  std::unique_ptr<CControlConversion> conversion = qv::convert::BuildConversion(choice.family, page, what);
  if (!conversion) return objs::kNotBuilt;
  const int converted = conversion->Convert();
  // Added after Convert, since only then is it known whether the states callback was run.
  if (statesFilled) objs::AddIndirectTextJoinLabel(*this, page, 2);
  return converted == 1 ? 0 : objs::kConvertFailed;
}

// ---- Line -------------------------------------------------------------------------

CLine::CLine() { MakeLists(*this); }
CLine::CLine(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) : CDrawRect(rect, panel) {
  MakeLists(*this);
  if (createStates) CreateDefaultPropStates();
}
CLine::~CLine() = default;

void CLine::CreateDefaultPropStates() {
  // Unlike the border, the line makes its own record class here, and the same class again when its
  // state list is read back.
  objs::CreateDefaultStates(*this, [this](int kind) { return new CLinePropState(this, kind); });
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
}

void CLine::Serialize(CArchive& ar) {
  const auto legacy = [&] {
    try {
      CDrawRect::Serialize(ar);
    } catch (const CException&) {
      objs::NoteObjectFailure(ar, *this);
      throw;
    }
    // Storing ends with the base class data; the lines below only rebuild values after a load.
    if (ar.IsStoring()) return;
    CDrawObjPropState* first = GetInactivePropState(0);
    // The legacy form has no thickness or face colour of its own for a line: both are taken from
    // the frame. A frame width of 3 gives thickness 3, and the frame colour becomes the face
    // colour, which is what copying and compiling read.
    m_nLineThickness = first->GetFrameWidth();
    first->SetFaceColor(first->GetFrameColor());
    first->SetFaceColorFlag(first->GetFrameColorFlag());
  };
  // The line passes its default states as a callback for the dispatcher to run, where the border
  // creates them inside its own routines. The legacy routine above relies on the record for key 0
  // being there.
  qv::model::SerializeInRecordForm(ar, {.tagged = [&] { SerializeTaggedFormat(ar); },
                                        .current = [&] { SerializeCurrentFormat(ar); },
                                        .legacy = legacy,
                                        .defaultStates = [&] { CreateDefaultPropStates(); }});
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
      // Uses the border's field count because both levels have the same shape: a nested state
      // followed by one integer, here the thickness.
      TaggedLevelWriter out(ar, CBorder::OwnTaggedFieldCount(qv::model::WrittenVersion(ar)));
      CreateDefaultPropStates();
      CDrawObjPropState* state = m_pCurrentInactiveState;
      if (out.Nested(state->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE))) state->Serialize(ar);
      out.Int(m_nLineThickness);
      return;
    }
    TaggedLevelReader in(ar);
    CreateDefaultPropStates();
    int nested = 0;
    if (!in.Nested(nested)) return;
    m_pCurrentInactiveState->Serialize(ar);
    // An earlier theme's record holds no thickness: the line keeps its own.
    if (ReadThirdField(ar, in, m_nLineThickness) == ThirdField::none) return;
    in.SkipSurplus();
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

// Builds a CLine by name, so a class derived from it would come back as a plain line unless it has
// its own Clone. As with the border, states exist on both paths before the properties are copied.
CDrawObj* CLine::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CLine>(m_position, createStates);
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultPropStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}

// Copies the thickness and, from the record found under key -1, only the style name, face colour,
// its flag and the translucency. Frame values are left out, since compiling a line does not read
// them. The thickness is copied even when either record is missing.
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
  if (GetPanel().GetPanelCode() != 11) return;
  // The page size packs two numbers, with the width in the low 16 bits: 0x01E00280 gives 0x280,
  // which is 640.
  const int width = static_cast<int>(GetPanel().GetMaxPageSize() & 0xFFFF);
  if (m_position.right - m_position.left == width) return;
  m_position.left = width;
  m_position.right = 0;
}

// Unlike the border, the line is not fitted to the page first, and it compiles exactly one state.
// The result codes are the same as the border's.
int CLine::CompileForPanel(CPanelPageConversion* page) {
  // The stored corners are the two end points: they keep their order.
  const CRect ends = m_position;
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::line;
  what.inactiveCount = 1;
  what.points = {{ends.left, ends.top}, {ends.right, ends.bottom}};
  what.fillCommon = [this, &ends](CControlConversion& conversion) {
    objs::FillControlConversion(*this, conversion);
    // Must follow the common filling so that the stored corners win over the position set there;
    // this is done for panel code 4 only.
    if (GetPanel().GetPanelCode() == 4) conversion.SetPosition(ends);
  };
  what.fillStates = [this](CControlConversion& made) {
    auto* conversion = dynamic_cast<CPanelControlConversion*>(&made);
    CDrawObjPropState* record = GetInactivePropState(-1);
    // The three tests collapse into one: a conversion of another type, a missing state or a state
    // that is not a line's all leave a null pointer, and nothing is filled.
    auto* state = conversion ? dynamic_cast<CPanelLineState*>(conversion->GetInactiveState(0)) : nullptr;
    if (!state || !record) return;
    state->SetFaceColor(objs::AdjustColorForPanel(GetPanel(), record->GetFaceColor()));
    state->SetFaceColorFlag(record->GetFaceColorFlag());
    state->SetLineThickness(m_nLineThickness);
    state->SetTranslucent(record->GetTranslucency());
    state->SetFaceAlphaValue(record->GetFaceAlpha());
  };
  std::unique_ptr<CControlConversion> conversion =
      qv::convert::BuildConversion(objs::ChooseFamily(*this).family, page, what);
  if (!conversion) return objs::kNotBuilt;
  const int converted = conversion->Convert();
  return converted == 1 ? 0 : objs::kConvertFailed;
}

int CLine::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                             int oldHeight, int oldValue, const CString& sourceType, int scaling) {
  // When the object has a default effect or the page takes type 4, the base class check runs but
  // its answer is dropped and 0 is returned. Otherwise the line is replaced by a placeholder and
  // that result is returned.
  if (GetDefaultEffect() || qv::objects::PageSupportsType(*this, 4)) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                                 scaling);
    return 0;
  }
  const qv::objects::PanelChange change{newWidth,  newHeight, newValue,   targetType, oldWidth,
                                        oldHeight, oldValue,  sourceType, scaling};
  return qv::objects::ReplaceByPlaceholder(*this, change);
}
