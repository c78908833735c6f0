// The push button's compile step: the conversion of its target family,
// its joins, feedback, page flip, navigation and per-state looks.
#include <algorithm>
#include <memory>

#include "navigationfill.h"
#include "qvobjects/kindsupport.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panelstates.h"
#include "qvmodel/imagefiles.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

using namespace qv::objects;

namespace {

// Stands in for the page name in remoteJump when the button has no page flip, or its page is not
// found or not compiled.
constexpr const char* kNoneName = "None";

// Travels through ForEachObject as a plain void pointer; CheckSecondaryUse casts it back, so the
// two must agree on this type.
struct SecondaryCheck {
  int join;
  CString page;
  CObjectCompileContext* context;
};

// Called once for each object. Only class numbers 1 and 20 that really are push buttons count, and
// only when their main join equals the secondary join. Buttons with feedback type 2 are passed
// over, which includes the toggle button being compiled.
void CheckSecondaryUse(CDrawObj* object, void* data) {
  auto& check = *static_cast<SecondaryCheck*>(data);
  const int id = object->GetClassID();
  if (id != 1 && id != 20) return;
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button || button->GetFeedbackType() == 2 || button->GetMainJoin() != check.join) return;
  CString line;
  line.Format("[%s]:%s %d %s", check.page.GetString(), "The button's secondary toggle join ", check.join,
              "conflicts with another object's digital join, but has been compiled.");
  check.context->ReportWarning(13, line);
}

// Fills one conversion state from a button state record (the generic
// filling).
void FillButtonState(CPanelButtonState& target, CButtonPropState& record, CDrawRect& object, int pass, int index,
                     int compilerType, int& textFits, const CString& pageName) {
  // The pass number runs from 0 to 3 in the order of the labels below: odd passes are active
  // looks, and passes 2 and 3 are the highlighted ones used with navigation.
  const bool active = pass == 1 || pass == 3;
  const bool navigationPass = pass >= 2;
  static const char* kLabels[4] = {"Inactive state", "Active state", "Hi/Inactive state", "Hi/Active state"};
  target.SetFaceColor(AdjustColorForPanel(record.GetPanel(), record.GetFaceColor()));
  target.SetFaceColorFlag(record.GetFaceColorFlag());
  target.SetFrameColor(AdjustColorForPanel(record.GetPanel(), record.GetFrameColor()));
  target.SetFrameColorFlag(record.GetFrameColorFlag());
  target.SetFrame(record.GetFrameThickness());
  target.SetFrameContrast(record.GetFrameStyleContrast());
  target.SetFrameStyle(record.GetFrameStyle());
  target.SetStyle(record.GetStyle());
  target.SetTranslucent(record.GetTranslucency());
  const int alpha = record.GetFaceAlpha();
  target.SetFaceAlphaValue(alpha);
  target.SetFrameAlphaValue(alpha);
  target.SetTextAlphaValue(alpha);
  if (record.GetStyle() == 2) {
    if (IsRichPanelFamily(object.GetPanel())) {
      target.SetStyleContrast(record.GetStyleContrast());
      target.SetStyleDepth(record.GetStyleDepthPixels());
    } else {
      // Fills in the deltas that the next two calls read, so it has to come first.
      record.DeriveBevelSettings();
      target.SetLiterDelta(record.GetLighterDelta());
      target.SetDarkerDelta(record.GetDarkerDelta());
      const int contrast = record.GetStyleContrast();
      const COLORREF face = record.GetFaceColor();
      auto channel = [](COLORREF c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); };
      COLORREF lighter = 0, darker = 0;
      for (int i = 0; i < 3; ++i) {
        // Each colour channel is moved by the contrast as a percentage, towards 255 for the
        // lighter edge and towards 0 for the darker. A channel of 100 with contrast 40 gives 100 +
        // 155 * 40 / 100 = 162 and 100 * 60 / 100 = 60. The contrast must lie within 0 to 100, or
        // a channel leaves its eight bits and spills into its neighbour.
        const int ch = channel(face, i);
        lighter |= static_cast<COLORREF>(ch + (255 - ch) * contrast / 100) << (8 * i);
        darker |= static_cast<COLORREF>(ch * (100 - contrast) / 100) << (8 * i);
      }
      target.SetLiterColor(active ? AdjustColorForPanel(record.GetPanel(), lighter) : lighter);
      target.SetDarkerColor(active ? AdjustColorForPanel(record.GetPanel(), darker) : darker);
    }
  }
  target.SetTextColor(AdjustColorForPanel(record.GetPanel(), record.TextDisplay().m_crTextColor));
  target.SetTextColorFlag(record.TextDisplay().m_wTextColorFlag);
  // textFits is shared by all states of one compile and passed by reference, so what the check
  // records for one state is seen by the next.
  CheckTextFit(object, record, active ? 1 : 0, index, textFits);
  // The two flags are true only for the ordinary passes, so highlighted states have their text
  // filled differently from the inactive and active ones.
  FillTextValues(target, record, compilerType, !navigationPass, !navigationPass, kLabels[pass], index, object);
  target.SetTextFringeAlphaValue(alpha);
  // Dithering is forced to 0 when the panel supports 16-bit graphics but the record's picture is
  // not marked as such; otherwise the record's own setting holds.
  const int dither = record.GetPanel().IsSupport16BitsGraphic() && !record.Is16BitsGraphic() ? 0 : record.IsDither();
  target.SetDither(dither);
  target.SetDitherStyle(static_cast<unsigned long>(record.GetDitherStyle()));
  target.SetIndirectText(record.GetIndirectTextFlag());
  target.SetIndirectTextJoin(record.GetIndirectTextJoin());
  // The state image: only a bound image resource gives one. Its place in
  // the button is worked out again (the records do not store it).
  const CString imageName = record.GetImageName();
  CObjectResource* item = record.GetResourceItem();
  CImageResource* image = item ? item->GetImageResource() : nullptr;
  if (image && !imageName.IsEmpty()) {
    // Has to run before GetImagePosition, which would otherwise hand back a place that was not
    // worked out for this compile.
    if (auto* rectangular = dynamic_cast<CDrawRect*>(&object)) rectangular->ComputeImageRect(&record);
    CRect imageRect;
    record.GetImagePosition(imageRect);
    // An empty rectangle means that no part of the picture falls inside the button. The state then
    // compiles without an image and a warning is given, if there is a context to take it; colours
    // and text set above remain.
    if (imageRect.IsRectEmpty()) {
      CString line;
      line.Format("[%s]:The button has image %s . But this image is outside the button boundary.", pageName.GetString(),
                  imageName.GetString());
      if (CObjectCompileContext* context = CompileContext()) context->ReportWarning(kCompileWarningCode, line);
    } else {
      target.SetImageJustify(static_cast<JUSTIFICATION>(record.GetGraphicSector()));
      target.SetImageCompressed(record.IsCompressed());
      target.SetImageName(imageName.GetString());
      target.SetImageLockWidth(record.GetImageWidth());
      target.SetImageLockHeight(record.GetImageHeight());
      target.SetImageType(record.GetGraphicsMode());
      target.SetImageRes(image);
      target.SetImagePosition(imageRect);
      target.SetImageXOffset(record.GetImageOffsetX());
      target.SetImageYOffset(record.GetImageOffsetY());
      target.SetColorBackground(record.GetBackColor());
      target.SetColorForeground(record.GetForeColor());
      target.SetColorFlagBackground(record.GetBackColorFlag());
      target.SetColorFlagForeground(record.GetForeColorFlag());
      target.SetTransparentColor(record.GetTransparentColor());
      target.SetTransparentColorFlag(record.IsTransparent() ? 1 : 0);
      target.Set16BitsGraphic(record.Is16BitsGraphic());
      target.SetGraphicAnalogJoin(record.m_dynamic.errorJoin);
      target.SetGraphicSerialJoin(record.m_dynamic.serialJoin);
      target.SetDynamicGraphicPath(record.m_dynamic.defaultPath.GetString());
      target.SetRefreshRate(record.m_dynamic.refreshRate);
      // Highlighted and selected states do not receive the fill mode; everything else about the
      // image is the same in all four passes.
      if (!navigationPass) target.SetGraphicFillMode(record.GetFillMode());
    }
  }
  // Set outside the image branch, so a state without a picture still gets its mode.
  target.SetMode(record.GetMode());
}

// The secondary toggle join checks of a toggle button (warnings only).
void CheckSecondaryToggleJoin(CPanelPushButton& button, CObjectCompileContext* context, const CString& pageName) {
  // A toggle button also occupies the join 500 above its main one: main join 20 gives 520. The
  // context is used without a test, so the caller has to make sure there is one.
  const int secondary = button.GetMainJoin() + 500;
  SecondaryCheck check{secondary, pageName, context};
  context->ForEachObject(&CheckSecondaryUse, &check);
  // With a limit of 500, a secondary join of 520 draws this warning; a join equal to the limit
  // does not. The compile goes on in both cases.
  if (secondary > button.GetPanel().GetMaxDigitalJoin()) {
    CString line;
    line.Format("[%s]:%s %d %s", pageName.GetString(), "The button's secondary toggle join ", secondary,
                "is too big for the panel, but has been compiled.");
    context->ReportWarning(13, line);
  }
}

}  // namespace

// Collects everything the chosen family might ask for in one description, mostly as callbacks,
// then builds and runs the conversion. The callbacks capture this method's locals by reference and
// must not be called after it returns. The result is 0 on success, -1 when converting fails, and
// ReportFamilyNotBuilt's answer when there is no conversion.
int CPanelPushButton::CompileForPanel(CPanelPageConversion* page) {
  CObjectCompileContext* context = CompileContext();
  const int compilerType = GetPanel().GetCompilerType();
  const BOOL logic = GetPanel().LogicEnabled();
  // Stays empty without panel logic or without a compile context, and an empty name later turns
  // feedback type 3 into 1.
  const CString interlock = logic && context ? context->FindInterlock(GetMainJoin()) : CString();

  // State counts.
  int inactiveCount = 1, activeCount = 1;
  const int listInactive = GetInactiveStateList() ? static_cast<int>(GetInactiveStateList()->GetCount()) : 0;
  const int listActive = GetActiveStateList() ? static_cast<int>(GetActiveStateList()->GetCount()) : 0;
  // One state of each kind is compiled unless a mode join selects among several; then the whole
  // list counts, and the member is updated as well.
  if (m_nInactiveModeJoin > 0) inactiveCount = m_nInactiveStateCount = listInactive;
  if (m_nActiveModeJoin > 0) activeCount = m_nActiveStateCount = listActive;
  // Overrides the counts above with the full lists but leaves the members alone. With lists of 3
  // and 2 and only an inactive mode join, the counts are 3 and 1; for a script child they are 3
  // and 2.
  if (m_bScriptChild || (context && context->CompilesAllStates())) {
    inactiveCount = listInactive;
    activeCount = listActive;
  }

  FitRectToPage(*this);
  const CString pageName = PageNameOf(*this);
  const int panelCode = GetPanel().GetPanelCode();
  const Family family = ChooseFamily(KindTable::button, panelCode, compilerType, PanelTypeOf(*this));
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::button;
  what.inactiveCount = inactiveCount;
  what.activeCount = activeCount;

  // Navigation.
  auto& nav = what.navigation;
  nav.kind = PanelNavigationKind(GetPanel());
  nav.supported = m_bSupportsNavigation;
  nav.focus = FocusFormOf(*this);
  for (int d = 0; d < 4; ++d)
    for (const NavForwardEntry& e : m_navForward[d])
      nav.subrefForward[d].push_back({e.list, e.nValue1, e.nValue2, e.nValue3});
  // Left as a callback because it searches the page for targets, work that is needed only by
  // families that ask for exits.
  nav.exits = [this] { return ExitsFormOf(*this, GetPageItem()); };
  BOOL navigationStates = FALSE;
  // The family reports through this that it made highlighted and selected states. It must do so
  // before the states are filled, or fillStates stops after the first two passes.
  nav.statesMade = [&navigationStates] { navigationStates = TRUE; };

  // The page jump, worked out when a family asks for it.
  auto& b = what.button;
  b.handlesJump = compilerType != 6;
  b.panelCode = panelCode;
  b.jumpToLink = m_bJumpToLink != FALSE;
  b.link = m_strLinkAddress.GetString();
  b.ownEffect = m_nJumpEffect;
  b.suppressKeyClick = m_bSuppressKeyClick;
  char sound[95] = {};
  // A first sound definition is enough; HasKeyClick is asked only when there is none.
  b.keyClickSound = GetPanel().GetFirstSoundDef(sound, 95) || GetPanel().HasKeyClick();
  qv::convert::PageJump jump;
  bool jumpWorkedOut = false;
  // Worked out once and then answered from the captured jump, so the warning below appears at most
  // once however often the family asks. The reference returned points to a local of this method.
  b.pageJump = [&]() -> const qv::convert::PageJump& {
    if (jumpWorkedOut) return jump;
    jumpWorkedOut = true;
    CString flip = m_strPageFlip;
    CompilePageInfo target;
    const BOOL found = context && !flip.IsEmpty() && context->FindPage(flip, target);
    // The target page may name another page to flip to; from here on that name is used, while the
    // join, effect and compile setting still come from the page found first.
    if (found && !target.substituteFlip.IsEmpty()) flip = target.substituteFlip;
    // When the names differ only in upper and lower case, the page's own spelling is taken: a flip
    // to "home" becomes "Home" if the page is called that.
    if (found && flip != target.name && flip.CompareNoCase(target.name) == 0) flip = target.name;
    // Accepted is a page that is found, compiled and not a subpage, or one of the two spellings of
    // the return command, which need no page at all.
    jump.accepted = (found && target.compile && !target.subpage) || flip == "Return" || flip == "(Return)";
    jump.flip = flip.GetString();
    jump.found = found != FALSE;
    jump.pageJoin = found ? target.pageJoin : 0;
    // The jump effect: the button's, else its target page's, else the
    // project's; none for a control of a scripted control.
    jump.effect = m_nJumpEffect;
    jump.effectDuration = m_nJumpEffectDuration;
    if (m_bScriptChild) {
      // Both values become -1 in one step, so a script child never picks up the effect of its
      // target page or of the project.
      jump.effect = jump.effectDuration = -1;
    } else if (found && jump.effect == -1) {
      // An effect of -1 means that none was chosen. Effect and duration are replaced as a pair,
      // first by the page's and, if that is -1 too, by the project's default.
      jump.effect = target.effect;
      jump.effectDuration = target.effectDuration;
      if (jump.effect == -1 && context) context->GetDefaultPageEffect(jump.effect, jump.effectDuration);
    }
    // The warning is given only for a page that exists but is switched off. An unknown page or a
    // subpage is refused without a word here.
    if (!jump.accepted && found && !target.compile && context) {
      CString line;
      line.Format("[%s]:The button has page flip to  %s . But this page is set not to be compiled.",
                  pageName.GetString(), flip.GetString());
      context->ReportWarning(kCompileWarningCode, line);
    }
    return jump;
  };
  {
    CompilePageInfo target;
    // Looked up apart from the page jump above: the remote name is the button's own text as
    // stored, without the substitute page or the corrected spelling.
    const bool found = context && !m_strPageFlip.IsEmpty() && context->FindPage(m_strPageFlip, target);
    b.remoteJump = found && target.compile ? m_strPageFlip.GetString() : kNoneName;
  }

  // The families that draw the button: the remote one every state, each
  // record's text checked; the handheld one the first inactive and active
  // state, or for a PNG picture the captured look with its own name.
  std::unique_ptr<CImageResource> images[2];
  bool imagesMade = false;
  // Limited to the list sizes because a count can be 1 while the list is empty, and each picture
  // asked for needs a record.
  b.pictureCounts[0] = std::min(inactiveCount, listInactive);
  b.pictureCounts[1] = std::min(activeCount, listActive);
  b.remotePicture = [&](int kind, int index, bool shown) -> CImageResource* {
    // Both images are created on the first request and reused for later states, so a drawing holds
    // only until the next one of the same kind.
    if (!imagesMade) {
      NewImageResource(images[0], nullptr);
      NewImageResource(images[1], nullptr);
      imagesMade = true;
    }
    CImageResource* drawn = shown && images[kind] ? RenderStateToImage(kind, images[kind].get()) : nullptr;
    CDrawObjPropStateList* list = kind == 0 ? GetInactiveStateList() : GetActiveStateList();
    int fits = 1;
    // The text is checked for each index asked for, even when the state is not shown and no
    // picture is drawn.
    if (CDrawObjPropState* record = list ? list->GetStateAt(index) : nullptr)
      CheckTextFit(*this, *record, kind, index, fits);
    return drawn;
  };
  // drawFirstState may change m_bShowsActive while it draws; the value kept here is put back after
  // the conversion.
  const int shown = m_bShowsActive;
  bool drawnFirst = false;
  b.drawFirstState = [&](int kind, CPanelButtonState* state) {
    drawnFirst = true;
    CDrawObjPropStateList* list = kind == 0 ? GetInactiveStateList() : GetActiveStateList();
    CDrawObjPropState* record = list && !list->IsEmpty() ? static_cast<CDrawObjPropState*>(list->GetHead()) : nullptr;
    if (!record) return;
    CObjectResource* item = record->GetResourceItem();
    const CString fileName = item ? item->GetFileName() : CString();
    // The captured look is used only when the panel takes PNG and the state's file is one. In that
    // case the image resource is also created with the file name instead of null.
    const bool png = GetPanel().IsSupportPNGFormat() && IsPngFileName(fileName);
    NewImageResource(images[kind], png ? fileName.GetString() : nullptr);
    if (state && !fileName.IsEmpty() && png) {
      // The button is switched to the kind being captured, so that the buffer shows the inactive
      // or the active look as asked for and not the one currently on display.
      m_bShowsActive = kind;
      int size = 0;
      const std::vector<BYTE> data = RenderStateToBuffer(kind, &size);
      state->SetCaptureData(reinterpret_cast<const char*>(data.data()), size);
      state->SetCaptureDataSize(size);
      state->SetImageName(fileName.GetString());
      CString name;
      int a = 0, c = 0;
      state->SetImageRes(GetStateImageResourceName(record, name, a, c));
    } else if (state && images[kind]) {
      state->SetImageRes(RenderStateToImage(kind, images[kind].get()));
    }
    int fits = 1;
    CheckTextFit(*this, *record, kind, 0, fits);
  };

  what.fillCommon = [&](CControlConversion& made) {
    qv::objects::FillControlConversion(*this, made);
    made.SetScriptChildFlag(m_bScriptChild);
    // The secondary toggle join.
    if (logic && GetFeedbackType() == 2 && context) CheckSecondaryToggleJoin(*this, context, pageName);
    auto* panel = dynamic_cast<CPanelControlConversion*>(&made);
    // Compiler type 6 does not handle the jump and ends here, so its conversion gets no feedback
    // type, duration or interlock name.
    if (!b.handlesJump || !panel) return;
    const int feedback = GetFeedbackType();
    // Feedback type 3 needs an interlock group. When none was found for the main join, type 1 is
    // passed on instead; all other types go through unchanged.
    panel->SetFeedbackType(feedback == 3 && interlock.IsEmpty() ? 1 : feedback);
    panel->SetDuration(GetFeedbackDuration());
    if (logic) panel->SetInterlockName(interlock.GetString());
  };

  // The states: inactive, active, and with navigation highlighted and
  // selected.
  bool statesFilled = false;
  what.fillStates = [&](CControlConversion& made) {
    statesFilled = true;
    auto* conversion = dynamic_cast<CPanelControlConversion*>(&made);
    if (!conversion) return;
    int textFits = 1;
    // The order must match the pass numbers that FillButtonState takes apart and the labels it
    // uses: inactive, active, then the two highlighted lists.
    CDrawObjPropStateList* lists[4] = {GetInactiveStateList(), GetActiveStateList(), GetHighlightedInactiveStateList(),
                                       GetHighlightedActiveStateList()};
    for (int pass = 0; pass < 4; ++pass) {
      // Leaves the loop for good, as pass 3 depends on the same flag.
      if (pass >= 2 && !navigationStates) break;
      CDrawObjPropStateList* list = lists[pass];
      if (!list) continue;
      // Highlighted lists follow the count of their ordinary partner: pass 2 uses the inactive
      // count and pass 3 the active one.
      const int count = pass == 0 || pass == 2 ? inactiveCount : activeCount;
      int i = 0;
      for (POSITION pos = list->GetHeadPosition(); pos && i < count; ++i) {
        auto* record = dynamic_cast<CButtonPropState*>(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
        CPanelControlState* state = nullptr;
        switch (pass) {
          case 0: state = conversion->GetInactiveState(i); break;
          case 1: state = conversion->GetActiveState(i); break;
          case 2:
            state = conversion->GetHighlightedState(i);
            if (state) state->SetStateType(1);
            break;
          default:
            state = conversion->GetSelectedState(i);
            if (state) state->SetStateType(1);
            break;
        }
        auto* target = dynamic_cast<CPanelButtonState*>(state);
        // A record of another type or a missing state is skipped, but the index still advances
        // with the list, so later records meet their own states.
        if (!record || !target) continue;
        FillButtonState(*target, *record, *this, pass, i, compilerType, textFits, pageName);
      }
    }
  };

  std::unique_ptr<CControlConversion> conversion = qv::convert::BuildConversion(family, page, what);
  if (!conversion) return ReportFamilyNotBuilt(*this, FamilyStep(family, "button"));
  const int converted = conversion->Convert();
  // Done after Convert because the drawing callback may run as late as that.
  if (drawnFirst) m_bShowsActive = shown;
  // The conversion is destroyed before the labels are added, and while the images it may point to
  // still exist.
  conversion.reset();
  // Runs only if the family asked for states. Compiler types 6 and 10 get a false flag, all others
  // a true one.
  if (statesFilled) AddJoinLabels(*this, page, compilerType != 6 && compilerType != 10, 0);
  return converted == 1 ? 0 : -1;
}

// ---- Navigation-target lookups ----------------------------------------------------------------

namespace qv::objects {

// Turns an exit's name into its number: 0 for no exit, 1 for the default one, and one more than
// the printed number for the rest, so "Exit 3" gives 4 and "Exit 15" gives 16. The comparison is
// exact; "exit 3" and "Exit 03" both give 0, and the name is then looked up as an object.
int ExitNumber(const CString& name) {
  if (name.IsEmpty() || name == "(None)") return 0;
  if (name == "Exit Default") return 1;
  for (int i = 1; i <= 15; ++i) {
    CString exit;
    exit.Format("Exit %d", i);
    if (name == exit) return i + 1;
  }
  return 0;
}

namespace {

// The push button or slider of that navigation name on the page.
KeyNavigation* FindNavigable(CObjectPage* page, const CString& name) {
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list || name.IsEmpty()) return nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list->GetNext(pos));
    const int type = object->GetClassID();
    // The first match ends the search, so of two objects with the same name the earlier in the
    // page's list wins. If that object has no key navigation the result is null and the search
    // does not go on.
    if ((type == 20 || type == 17) && object->GetNavigationName() == name) return dynamic_cast<KeyNavigation*>(object);
  }
  return nullptr;
}

// Searches the same list as FindNavigable but picks sub-objects by their type instead of by class
// number. A null page, a missing list or an empty name gives null.
CSubObject* FindReference(CObjectPage* page, const CString& name) {
  CObList* list = page ? page->GetDrawObjList() : nullptr;
  if (!list || name.IsEmpty()) return nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* reference = dynamic_cast<CSubObject*>(static_cast<CObject*>(list->GetNext(pos)));
    if (reference && reference->GetNavigationName() == name) return reference;
  }
  return nullptr;
}

}  // namespace

qv::convert::FocusNavigation FocusFormOf(const KeyNavigation& nav) {
  qv::convert::FocusNavigation form;
  form.focusJoin = nav.m_nFocusJoin;
  for (int d = 0; d < 4; ++d) {
    form.neighbourJoin[d] = nav.m_nNeighbourJoin[d];
    form.navJoin[d] = nav.m_nNavJoin[d];
    form.navType[d] = nav.m_nNavType[d];
    form.subrefJoin[d] = nav.m_nSubrefJoin[d];
    form.subrefId[d] = nav.m_nSubrefID[d];
  }
  form.entryCount = nav.m_nNavEntryCount;
  // The entries are stored in slots of their own order, and EntrySlot maps each of the four codes
  // to its slot; copying them straight across would rely on both orders being equal.
  for (int code = 0; code < 4; ++code) form.entries[code] = nav.m_navEntryList[KeyNavigation::EntrySlot(code)];
  return form;
}

qv::convert::ExitsNavigation ExitsFormOf(KeyNavigation& nav, CObjectPage* page) {
  qv::convert::ExitsNavigation form;
  form.focusJoin = nav.m_nFocusJoin;
  // The counts are kept in this order: up, left, down, right. The join, type, page flip and target
  // arrays are indexed by the direction constant instead, so the two kinds of index must not be
  // mixed.
  const int order[4] = {kDirectionUp, kDirectionLeft, kDirectionDown, kDirectionRight};
  for (int k = 0; k < 4; ++k) {
    CStringArray& list = nav.ForwardList(order[k]);
    const CString& target = nav.m_strNavTarget[order[k]];
    // A single target is turned into a list of one. The list is a reference into the object, so
    // the entry stays there after this call, and a second call finds it and adds nothing.
    if (list.GetSize() == 0 && !target.IsEmpty() && target != "(Nonoe)") list.Add(target);
    form.counts[k] = static_cast<int>(list.GetSize());
    // A list whose only entry is empty counts as no target at all.
    if (form.counts[k] == 1 && list[0].IsEmpty()) form.counts[k] = 0;
  }
  for (int d = 0; d < 4; ++d) {
    form.navType[d] = nav.m_nNavType[d];
    form.navJoin[d] = nav.m_nNavJoin[d];
  }
  for (int direction : {kDirectionUp, kDirectionRight, kDirectionDown, kDirectionLeft}) {
    // Translates the direction back into its place in the order used for the counts above; it must
    // change whenever that order does.
    const int slot = direction == kDirectionUp     ? 0
                     : direction == kDirectionLeft ? 1
                     : direction == kDirectionDown ? 2
                                                   : 3;
    // Type 1 flips to a page, so only the page name is passed on and no targets are looked up.
    // Types other than 0 and 1 get neither.
    if (nav.m_nNavType[direction] == 1) {
      form.pageflip[direction] = nav.m_strNavTarget[direction].GetString();
      continue;
    }
    if (nav.m_nNavType[direction] != 0) continue;
    CStringArray& list = nav.ForwardList(direction);
    for (int i = 0; i < form.counts[slot] && i < list.GetSize(); ++i) {
      qv::convert::NavigationTarget t;
      t.exit = ExitNumber(list[i]);
      // An exit number rules out the joins: for "Exit 2" the target holds exit 3 and two zeros.
      // Any other name has exit 0 and is searched for on the page.
      t.join = t.exit ? 0 : NavigationTargetFocusJoin(page, list[i]);
      t.reference = t.exit ? 0 : NavigationTargetRefFocusJoin(page, list[i]);
      form.targets[direction].push_back(t);
    }
  }
  return form;
}

// A plain name is looked up on the page itself. A name with a colon goes through a reference:
// "Menu:Play" is split at index 4, "Menu" is found on the page and "Play" on its subpage. The
// result is 0 when either part is not found.
int NavigationTargetFocusJoin(CObjectPage* page, const CString& name) {
  const int colon = name.Find(':');
  if (colon < 0) {
    KeyNavigation* target = FindNavigable(page, name);
    return target ? target->m_nFocusJoin : 0;
  }
  CSubObject* reference = FindReference(page, name.Left(colon));
  KeyNavigation* target = reference ? FindNavigable(reference->GetSubpage(), name.Mid(colon + 1)) : nullptr;
  return target ? target->m_nFocusJoin : 0;
}

// Gives the join of the reference itself, the part before the colon, and does not check that the
// part after it exists. Names without a colon have no reference and give 0.
int NavigationTargetRefFocusJoin(CObjectPage* page, const CString& name) {
  const int colon = name.Find(':');
  if (colon < 0) return 0;
  CSubObject* reference = FindReference(page, name.Left(colon));
  return reference ? reference->m_nFocusJoin : 0;
}

}  // namespace qv::objects
