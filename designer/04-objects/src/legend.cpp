/*
 * Implements a legend: a rectangle that shows text and a picture and holds one list of inactive
 * and one of active states. The constructors create both lists, and the other methods count on
 * them being there. Loading and saving pick one of three record forms and leave the work on state
 * lists to the shared helpers. Compiling describes the control to the conversion library, fills
 * its states from the lists through FillState and FillPicture, and adds the join labels at the
 * end.
 */
#include "qvobjects/legend.h"

#include "qvconvert/panelpage.h"
#include "qvconvert/panelstates.h"
#include "qvconvert/paneltexts.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordutil.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"

using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
namespace objs = qv::objects;

// The versionable schema lets MFC pass objects of an older schema number to Serialize, where it
// would otherwise throw on a mismatch.
IMPLEMENT_SERIAL(CLegend, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {
CDrawObj* CreateLegend(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new CLegend(rect, createStates, panel);
}
// Registers the creator under 11 as the program's static objects are initialized, so nothing has
// to call into this code for it.
qv::model::ObjectClassRegistrar g_legend(11, &CreateLegend);

// The arguments 0 and 1 are the list kinds and match the kind numbers used everywhere else. Both
// lists must exist before default states are made, because CreateDefaultPropStates reads their
// counts without a null test.
void MakeLists(CDrawObj& object) {
  object.SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  object.SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

// The caller owns the new state until a list takes it. The state is given its owner, so a state
// for another legend must be made with that legend, as CopyPropertiesTo does.
CDrawObjPropState* MakeState(CLegend* owner, int kind) { return new CLegendPropState(owner, kind); }
}  // namespace

CLegend::CLegend() { MakeLists(*this); }
CLegend::CLegend(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) : CDrawRect(rect, panel) {
  MakeLists(*this);
  if (createStates) CreateDefaultPropStates();
}
CLegend::~CLegend() = default;

// Can be called again without harm to states already there, since a kind with a current state is
// skipped. The counts are taken from the lists afterwards, so that they agree with what is really
// listed.
void CLegend::CreateDefaultPropStates() {
  objs::CreateDefaultStates(*this, [this](int kind) { return MakeState(this, kind); });
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
}

void CLegend::Serialize(CArchive& ar) {
  // The oldest record form: base data, then style and shape as two 16-bit words, then the active
  // state's text. The order of writing and reading must stay the same, as nothing in the record
  // names these fields.
  const auto legacy = [&] {
    try {
      CDrawRect::Serialize(ar);
      CDrawObjPropState* active = GetActivePropState(0);
      if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nStyle) << static_cast<WORD>(m_nShape);
      } else {
        WORD style = 0;
        WORD shape = 0;
        ar >> style >> shape;
        m_nStyle = style;
        m_nShape = shape;
      }
      active->TextDisplay().Serialize(ar);
      if (!ar.IsStoring()) {
        // A text "@" and digits stands for indirect text on that join.
        objs::ApplyIndirectTextMarker(*active);
        CDrawObjPropState* inactive = GetInactivePropState(0);
        // This form reads just the text of the active state here, so its face colour is taken from
        // the inactive state, which the base class has to have read by then.
        active->SetFaceColor(inactive->GetFaceColor());
        active->SetFaceColorFlag(inactive->GetFaceColorFlag());
      }
    } catch (const CException&) {
      // The failure is noted at this level and the exception travels on, so the reader further out
      // still learns that the record is bad.
      objs::NoteObjectFailure(ar, *this);
      throw;
    }
  };
  // Chooses the record form and calls the matching function. The lambdas refer to ar and this,
  // which is fine as long as they are run before this call returns.
  qv::model::SerializeInRecordForm(ar, {.tagged = [&] { SerializeTaggedFormat(ar); },
                                        .current = [&] { SerializeCurrentFormat(ar); },
                                        .legacy = legacy,
                                        .defaultStates = [&] { CreateDefaultPropStates(); }});
}

void CLegend::SerializeCurrentFormat(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      // The counts must equal the list sizes before anything is written. SerializeStateList
      // removes or adds states until the list matches the count, so an outdated number would
      // change the legend during a save.
      m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
      m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
    }
    CDrawRect::SerializeCurrentFormat(ar);
    const auto make = [this](int kind) { return MakeState(this, kind); };
    // Inactive states come before active ones in the record. On loading, the counts are looked at
    // after the base class has read its part.
    objs::SerializeStateList(*this, 0, m_nInactiveStateCount, ar, make);
    objs::SerializeStateList(*this, 1, m_nActiveStateCount, ar, make);
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

void CLegend::SerializeTaggedFormat(CArchive& ar) {
  try {
    CDrawRect::SerializeTaggedFormat(ar);
    const int count = GetOwnTaggedFieldCount(qv::model::WrittenVersion(ar));
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, count);
      // Makes sure that both current pointers are set, since the loop below uses them without a
      // test.
      CreateDefaultPropStates();
      // Writes the inactive state first and the active one second, each in a nested level of its
      // own. The reading branch relies on this order.
      for (CDrawObjPropState* state : {m_pCurrentInactiveState, m_pCurrentActiveState})
        if (out.Nested(state->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE))) state->Serialize(ar);
      return;
    }
    TaggedLevelReader in(ar);
    CreateDefaultPropStates();
    int nested = 0;
    // A record may end before either nested state. The legend then keeps the default state made
    // just above, which is why the defaults are created before reading.
    if (!in.Nested(nested)) return;
    m_pCurrentInactiveState->Serialize(ar);
    if (!in.Nested(nested)) return;
    m_pCurrentActiveState->Serialize(ar);
    // Steps over fields behind the two states, so that a record with more fields than are known
    // here can still be read.
    in.SkipSurplus();
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

// Version 2399 gives 0 and version 2400 gives 3. SerializeTaggedFormat passes the number to the
// writer as the count for this level.
int CLegend::GetOwnTaggedFieldCount(int version) { return version < 2400 ? 0 : 3; }

// Adds a state with the given key and the look of a new legend. A temporary legend with default
// states supplies the colours, style, frame width and text, so the result doesn't depend on how
// this legend's other states have been changed. The temporary is destroyed on return, and from
// points into it until then.
BOOL CLegend::AddStateTo(int kind, int key) {
  auto model = std::make_unique<CLegend>(CRect(), TRUE);
  const CDrawObjPropState* from = kind == 0 ? model->GetInactivePropState(0) : model->GetActivePropState(0);
  std::unique_ptr<CDrawObjPropState> state(MakeState(this, kind));
  state->SetMode(key);
  state->SetFaceColor(from->GetFaceColor());
  state->SetFaceColorFlag(from->GetFaceColorFlag());
  state->SetFrameColor(from->GetFrameColor());
  state->SetFrameColorFlag(from->GetFrameColorFlag());
  state->SetTextColor(from->GetTextColor());
  state->SetStyle(from->GetStyle());
  state->SetFrameWidth(from->GetFrameWidth());
  state->CopyTextDisplay(from);
  (kind == 0 ? GetInactiveStateList() : GetActiveStateList())->AddState(state.release());
  return TRUE;
}

// The base class decides whether the key may be added. If it refuses, FALSE comes back and no
// state is made; the same holds for the second list below.
BOOL CLegend::AddPropState(int key) { return CDrawObj::AddPropState(key) ? AddStateTo(0, key) : FALSE; }
BOOL CLegend::AddSecondPropState(int key) { return CDrawObj::AddSecondPropState(key) ? AddStateTo(1, key) : FALSE; }

BOOL CLegend::HasBacktickText() {
  CDrawObjPropState* first = GetInactivePropState(0);
  return first && first->TextDisplay().HasBackquoteMark();
}

// A main join below 1 means none, and then the base class alone decides the result. Otherwise the
// number is added with the offset: join 5 with offset 100 is listed as 105. CObList keeps bare
// pointers and doesn't delete its elements, so the entry made here has to be freed by whoever uses
// the list.
BOOL CLegend::GetDigitalJoins(CObList* list, int offset) {
  const BOOL base = CDrawRect::GetDigitalJoins(list, offset);
  if (GetMainJoin() < 1) return base;
  list->AddTail(new CJoinNumber(GetMainJoin() + offset, CString()));
  return TRUE;
}

CDrawObj* CLegend::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CLegend>(m_position, createStates);
  // The shift by 8 in both directions applies when a page is given, so that the copy doesn't cover
  // the original exactly.
  if (pageItem) copy->OffsetPosition(8, 8);
  // Either way the copy has states before the properties are copied: the constructor makes them,
  // or this call does. The caller owns the returned object.
  if (!createStates) copy->CreateDefaultPropStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}

// Copies settings and both state lists. A target that is not a legend is left untouched.
void CLegend::CopyPropertiesTo(CDrawObj* targetObject) {
  auto* target = dynamic_cast<CLegend*>(targetObject);
  if (!target) return;
  CDrawObj::CopyPropertiesTo(target);
  target->SetShape(GetShape());
  target->SetStyle(GetStyle());
  target->SetMainJoin(GetMainJoin());
  target->m_nInactiveModeJoin = m_nInactiveModeJoin;
  target->m_nActiveModeJoin = m_nActiveModeJoin;
  target->m_bShowsActive = m_bShowsActive;
  target->m_pageSize = m_pageSize;
  for (int kind = 0; kind < 2; ++kind) {
    CDrawObjPropStateList* from = kind == 0 ? GetInactiveStateList() : GetActiveStateList();
    CDrawObjPropStateList* to = kind == 0 ? target->GetInactiveStateList() : target->GetActiveStateList();
    (kind == 0 ? target->m_pCurrentInactiveState : target->m_pCurrentActiveState) = nullptr;
    // The target's old states go away here. Its current pointer was cleared one step earlier, so
    // it never refers to a deleted state.
    to->DeleteAll();
    for (POSITION pos = from->GetHeadPosition(); pos;) {
      auto* source = static_cast<CDrawObjPropState*>(from->GetNext(pos));
      // Each copy is created for the target, not for this legend, so that it belongs to the object
      // whose list holds it.
      std::unique_ptr<CDrawObjPropState> state(MakeState(target, kind));
      state->SetStyleName(source->GetThemeStyleName());
      state->SetMode(source->GetMode());
      state->CopyFromObject(source);
      state->CopyTextDisplay(source);
      to->AddState(state.release());
    }
  }
  target->m_nInactiveStateCount = m_nInactiveStateCount;
  target->m_nActiveStateCount = m_nActiveStateCount;
  // The keys have to be in place before the two ReselectCurrent calls, which search the copied
  // lists for them. With a key of 2 the target's current state becomes its own copy of state 2.
  target->m_nCurrentInactiveKey = m_nCurrentInactiveKey;
  target->m_nCurrentActiveKey = m_nCurrentActiveKey;
  objs::ReselectCurrent(*target, 0);
  objs::ReselectCurrent(*target, 1);
}

// Fills one control state from one record. stateName, propertyBase and index are passed to the
// text style check, and textFits is carried from state to state through the whole compile.
void CLegend::FillState(CDrawObjPropState& record, CControlState& state, const char* stateName, int propertyBase,
                        int index, bool& textFits, bool active, CPanelPageConversion* page) {
  // One value serves face, frame, text and fringe alike.
  const int alpha = record.GetFaceAlpha();
  state.SetFrame(record.GetFrameThickness());
  state.SetStyle(record.GetStyle());
  state.SetTranslucent(record.GetTranslucency());
  state.SetFaceColor(objs::AdjustColorForPanel(GetPanel(), record.GetFaceColor()));
  state.SetFaceColorFlag(record.GetFaceColorFlag());
  state.SetFrameColor(objs::AdjustColorForPanel(GetPanel(), record.GetFrameColor()));
  state.SetFrameColorFlag(record.GetFrameColorFlag());
  state.SetFrameContrast(record.GetFrameStyleContrast());
  state.SetFrameStyle(record.GetFrameStyle());
  state.SetTextColor(objs::AdjustColorForPanel(GetPanel(), record.GetTextColor()));
  state.SetTextColorFlag(record.GetTextColorFlag());
  state.SetFaceAlphaValue(alpha);
  state.SetFrameAlphaValue(alpha);
  state.SetTextAlphaValue(alpha);
  // Style 2 needs bevel values: contrast and depth for rich panel families, the two deltas for the
  // others. The deltas must be derived before they are read.
  if (record.GetStyle() == 2 && IsRichPanelFamily(GetPanel())) {
    state.SetStyleContrast(record.GetStyleContrast());
    state.SetStyleDepth(objs::FrameWidthPixels(record));
  } else if (record.GetStyle() == 2) {
    record.DeriveBevelSettings();
    state.SetLiterDelta(record.GetLighterDelta());
    state.SetDarkerDelta(record.GetDarkerDelta());
  }
  // The text-fit check, once per compile (the inactive group's not on
  // compiler type 1): one warning at most.
  if (textFits && (active || GetPanel().GetCompilerType() != 1)) {
    // The helper works on an int, so the flag is carried over through a local. textFits is true at
    // this point, hence the start value of 1.
    int fits = 1;
    objs::CheckTextFit(*this, record, active ? 1 : 0, index, fits);
    textFits = fits != 0;
  }
  const CTextDisplay& text = record.TextDisplay();
  state.SetText(text.m_strText.GetString());
  state.SetFont(text.m_font);
  state.SetFringe(GetPanel().GetCompilerType() == 1 ? 0 : record.GetFringe());
  state.SetTextJustify(static_cast<JUSTIFICATION>(text.m_nTextJustify));
  state.SetScrollTextJoin(text.m_nScrollTextJoin);
  state.SetHScrollMode(text.m_nHScrollMode);
  state.SetScrollDelayTime(text.m_nScrollDelayTime);
  state.SetScrollRate(text.m_nScrollRate);
  state.SetScrollDirectory(record.GetScrollVertical());
  state.SetHoriScrollOnce(record.GetScrollOnce());
  state.SetTextStyle(CheckTextStyleSupport(text.m_nTextStyle, propertyBase, TRUE, stateName, index, CString()));
  state.SetFringeColor(objs::AdjustColorForPanel(GetPanel(), text.m_crFringeColor));
  state.SetScrollTextOffset(text.m_nScrollTextOffset);
  state.SetWordWrappedFlag(text.m_bWordWrapped);
  state.SetScrollLimitFlag(text.m_bScrollLimit);
  state.SetTextContrast(text.m_nTextContrast);
  state.SetTextFringeAlphaValue(alpha);
  state.SetIndirectText(record.GetIndirectTextFlag());
  state.SetIndirectTextJoin(record.GetIndirectTextJoin());
  state.SetMode(record.GetMode());
  CString panelType;
  if (CObjectProject* doc = GetDocument()) panelType = doc->GetPanelType();
  // Overrides the translucency set near the top, so it has to stay behind that call. Without a
  // document the panel type is empty.
  if (PanelModelHas(pnlIsReducedModel, panelType)) state.SetTranslucent(0);
  FillPicture(record, state, page);
}

// Fills the picture part of a state. It first tries to export the state's animation list as a
// control of its own; if that succeeds, the picture is skipped. Otherwise the picture is set,
// provided that the state can carry one, an image and its name are present, and its rectangle is
// not empty.
void CLegend::FillPicture(CDrawObjPropState& record, CControlState& state, CPanelPageConversion* page) {
  // The animation list's legend control of its own, with the state's list
  // join, in place of the picture.
  if (page &&
      qv::convert::HasConversion(qv::convert::ConversionKind::animationList, objs::ChooseFamily(*this).family) &&
      ExportAnimationList(&record, page, objs::NormalRect(m_position)))
    return;
  auto* picture = dynamic_cast<CPanelPictureState*>(&state);
  CObjectResource* item = record.GetResourceItem();
  const CString imageName = record.GetImageName();
  CImageResource* image = item ? item->GetImageResource() : nullptr;
  if (!picture || !image || imageName.IsEmpty()) return;
  CRect imageRect;
  record.GetImagePosition(imageRect);
  if (imageRect.IsRectEmpty()) return;
  picture->SetImageJustify(static_cast<JUSTIFICATION>(record.GetGraphicSector()));
  picture->SetImageCompressed(record.IsCompressed());
  picture->SetImageName(imageName.GetString());
  picture->SetImageLockWidth(record.GetImageWidth());
  picture->SetImageLockHeight(record.GetImageHeight());
  picture->SetImageType(record.GetGraphicsMode());
  picture->SetImageRes(image);
  picture->SetImagePosition(imageRect);
  int x = record.GetImageOffsetX();
  int y = record.GetImageOffsetY();
  // Changes x and y in place to allow for the frame, so it has to run before the offsets are
  // handed over.
  AdjustImageOffsetForFrame(&record, x, y);
  picture->SetImageXOffset(x);
  picture->SetImageYOffset(y);
  picture->SetColorBackground(record.GetBackColor());
  picture->SetColorForeground(record.GetForeColor());
  picture->SetColorFlagBackground(record.GetBackColorFlag());
  picture->SetColorFlagForeground(record.GetForeColorFlag());
  picture->SetTransparentColor(record.GetTransparentColor());
  picture->SetTransparentColorFlag(record.IsTransparent() ? 1 : 0);
  picture->Set16BitsGraphic(record.Is16BitsGraphic());
  // The dynamic graphic settings exist on CLegendPropState alone; records of another class go
  // without them.
  if (const auto* legend = dynamic_cast<const CLegendPropState*>(&record)) {
    picture->SetGraphicAnalogJoin(legend->m_dynamic.errorJoin);
    picture->SetGraphicSerialJoin(legend->m_dynamic.serialJoin);
    picture->SetDynamicGraphicPath(legend->m_dynamic.defaultPath.GetString());
    picture->SetRefreshRate(legend->m_dynamic.refreshRate);
    picture->SetMaintainRatio(legend->m_dynamic.keepAspectRatio);
    picture->SetAspectJoin(legend->m_dynamic.aspectRatioJoin);
  }
}

int CLegend::CompileForPanel(CPanelPageConversion* page) {
  // The rectangle is normalized before anything reads it, because the conversion and the animation
  // list export both take the position from the object.
  objs::FitRectToPage(*this);
  const int inactiveListed = static_cast<int>(GetInactiveStateList()->GetCount());
  const int activeListed = static_cast<int>(GetActiveStateList()->GetCount());
  // Without a mode join nothing switches between states, so one is enough: three listed inactive
  // states compile to 3 with a mode join and to 1 without. A script child gets all of its states,
  // because its own joins don't tell which ones are used.
  int inactiveCount = m_nInactiveModeJoin > 0 ? inactiveListed : 1;
  int activeCount = m_nActiveModeJoin > 0 ? activeListed : 1;
  if (m_bScriptChild) {
    inactiveCount = inactiveListed;
    activeCount = activeListed;
  }
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::legend;
  what.inactiveCount = inactiveCount;
  what.activeCount = activeCount;
  what.fillCommon = [this](CControlConversion& conversion) { objs::FillControlConversion(*this, conversion); };
  // The counts are captured by value and are the same ones given in the description, so the loop
  // asks for no state beyond those the conversion was described with.
  what.fillStates = [this, page, inactiveCount, activeCount](CControlConversion& made) {
    auto* conversion = dynamic_cast<CPanelControlConversion*>(&made);
    if (!conversion) return;
    // Shared by both groups, so after the first text that doesn't fit the remaining states are not
    // checked.
    bool textFits = true;
    for (int kind = 0; kind < 2; ++kind) {
      CDrawObjPropStateList* list = kind == 0 ? GetInactiveStateList() : GetActiveStateList();
      const int count = kind == 0 ? inactiveCount : activeCount;
      int index = 0;
      // Ends at the shorter of list and count. If the list has fewer records than the count, the
      // control's remaining states keep their own defaults.
      for (POSITION pos = list->GetHeadPosition(); pos && index < count; ++index) {
        auto* record = static_cast<CDrawObjPropState*>(list->GetNext(pos));
        CControlState* state = kind == 0 ? conversion->GetInactiveState(index) : conversion->GetActiveState(index);
        if (state)
          FillState(*record, *state, kind == 0 ? "Inactive state" : "Active state", kind == 0 ? 0 : 3000, index,
                    textFits, kind == 1, page);
      }
    }
  };
  std::unique_ptr<CControlConversion> conversion =
      qv::convert::BuildConversion(objs::ChooseFamily(*this).family, page, what);
  if (!conversion) return objs::kNotBuilt;
  const int converted = conversion->Convert();
  // The legend's conversion is destroyed before the join labels create their own controls on the
  // same page.
  conversion.reset();
  objs::AddJoinLabels(*this, page, true, 0);
  // Convert reports success as 1, while this method's callers get 0 for success. A conversion that
  // was never built has already returned kNotBuilt, so the two failures stay apart.
  return converted == 1 ? 0 : objs::kConvertFailed;
}
