// Click-assign: choosing the value of a mode, and applying it to the
// clicked object as one undo step.
#include "qvpageview/clickassign.h"

#include <algorithm>
#include <memory>

#include "qvapp/appmsgbox.h"
#include "qvcore/stringtable.h"
#include "qvdocument/clickassignrecord.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/convertwarning.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvmodel/drawrect.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/pushbutton.h"
#include "qvdocument/actions.h"
#include "qvpageview/pageview.h"
#include "qvpageview/viewcommands.h"
#include "qvpanelcaps/pnl.h"

namespace qv::views {

namespace {

constexpr int kTypeScript = 35;
constexpr const char* kTransparentFaceText =
    "This button has a transparent face.  Graphics on these buttons cannot be given a transparent color.  "
    "Please set the face to a solid color and try again.";

// The colour flags every colour mode may offer.
WORD CommonColorFlags(const qvpanelcaps::PanelRef& panel) {
  // The flags are separate bits that the caller may add to. On a panel of compiler type 12 with
  // display type 15 and RGB but no video, the result is just 8.
  WORD flags = 0;
  if (panel.GetCompilerType() == 12 && panel.GetDisplayType() != 15) flags |= 0x20;
  if (panel.VideoEnabled(0, "")) flags |= 4;
  if (panel.RGBEnabled()) flags |= 8;
  return flags;
}

// The record the click edits: the look the object shows now.
CDrawObjPropState* EditedState(CDrawObj& object) {
  // The highlighted records count only when the object shows its highlight and also has such
  // lists; otherwise the plain records are used. The result may be null, so callers test it.
  if (object.m_bHighlighted && object.HasHighlightedLists())
    return object.m_bShowsActive ? object.GetActiveThemePropState(-1) : object.GetInactiveThemePropState(-1);
  return object.m_bShowsActive ? object.GetActivePropState(-1) : object.GetInactivePropState(-1);
}
// Unlike EditedState, this and InactiveRecord ignore which state is shown. They serve the steps
// that need both records at once.
CDrawObjPropState* ActiveRecord(CDrawObj& object) {
  if (object.m_bHighlighted && object.HasHighlightedLists()) return object.GetActiveThemePropState(-1);
  return object.GetActivePropState(-1);
}
CDrawObjPropState* InactiveRecord(CDrawObj& object) {
  if (object.m_bHighlighted && object.HasHighlightedLists()) return object.GetInactiveThemePropState(-1);
  return object.GetInactivePropState(-1);
}

// State style 2 is the transparent face. A missing record counts as not transparent.
BOOL HasTransparentFace(CDrawObjPropState* state) { return state && state->GetStyle() == 2; }

// Join 0 means that none is assigned and is not treated as protected; nor is anything without a
// document.
BOOL IsProtectedJoin(CPrjDoc* document, int kind, int join) {
  return document && join != 0 && document->IsProtectedJoin(kind, join);
}

BOOL IsRichFamilyCode(int code) { return code == 3 || code == 4 || code == 5 || code == 8; }

}  // namespace

namespace {

// The click-assign commands and the modes they start.
const std::pair<UINT, int> kClickAssignCommands[] = {
    {kCmdCaDigitalJoin, 1}, {kCmdCaAnalogJoin, 2},     {kCmdCaSerialJoin, 3},
    {kCmdCaStateJoin, 4},   {kCmdCaScrollTextJoin, 5}, {kCmdCaFaceColor, 6},
    {kCmdCaFrameColor, 7},  {kCmdCaTextColor, 8},      {kCmdCaBackColor, 9},
    {kCmdCaShape, 10},      {kCmdCaStyle, 11},         {kCmdCaFrameThickness, 12},
    {kCmdCaFrameStyle, 13}, {kCmdCaPageFlip, 14},      {kCmdCaFont, 15},
    {kCmdCaText, 16},       {kCmdCaTextStyle, 17},     {kCmdCaTransparentColor, 18},
    {kCmdCaJoinNumber, 19}, {kCmdCaGraphic, 20},       {kCmdCaKelvoObjectJoin, 22},
};

}  // namespace

// Returns 0 for a command that is not in the table, so 0 must not be used as a mode. Mode 21 has
// no entry and cannot be reached by a command through this lookup.
int ClickAssignModeForCommand(UINT id) {
  for (const auto& [command, mode] : kClickAssignCommands)
    if (command == id) return mode;
  return 0;
}

// The ids come in table order and from the same table as the lookup, so a new entry there serves
// both functions.
std::vector<UINT> ClickAssignCommandIds() {
  std::vector<UINT> ids;
  for (const auto& entry : kClickAssignCommands) ids.push_back(entry.first);
  return ids;
}

// The numbers do not run in parallel: mode 4 gives 44 and mode 5 gives 43. ApplyClickAssign passes
// the same kinds to AssignJoin as literals, so both places have to change together. Modes that are
// not listed, 22 among them, give 0.
int ClickAssignJoinKind(int mode) {
  switch (mode) {
    case 1: return 40;
    case 2: return 41;
    case 3: return 42;
    case 4: return 44;
    case 5: return 43;
    default: return 0;
  }
}

// Asks the chooser for the value of a mode, keeps the answer in the document's tool and then sets
// the mode, after which ApplyClickAssign uses it on each clicked object. The result is 1 only for
// a confirmed join choice; other modes return 0 even when they start. Cancelling leaves the
// document's earlier mode in force.
int StartClickAssign(CPrjDoc& document, int mode, IClickAssignChooser& chooser) {
  CClickAssign& tool = document.GetClickAssignTool();
  // AssignJoin hands this field to the objects by address, so an answer stored there carries over
  // to later clicks. Resetting it here makes every new start begin without one.
  tool.m_nJoinAnswer = 0;
  const qvpanelcaps::PanelRef& panel = document.GetPanel();
  const int code = panel.GetPanelCode();
  BOOL chosen = FALSE;
  int result = 0;
  switch (mode) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 22: {
      IClickAssignChooser::JoinChoice choice;
      // The chooser starts from the last value, or from 1 when that is zero or negative. Modes 10,
      // 12, 13 and 17 keep their values in the same field, so the proposal can stem from one of
      // them.
      choice.start = tool.m_nValue > 0 ? tool.m_nValue : 1;
      choice.sameJoin = tool.m_bSameJoin;
      choice.startChoice = tool.m_nJoinStart;
      if (chooser.ChooseJoin(document, mode, choice)) {
        tool.m_nValue = choice.start;
        tool.m_bSameJoin = choice.sameJoin;
        tool.m_nJoinStart = choice.startChoice;
        chosen = TRUE;
        result = 1;
      }
      break;
    }
    case 6:
    case 7:
    case 8:
    case 9: {
      // Bit 2 offers the transparent face and exists for mode 6 only, not on panel codes 5 and 8
      // or display type 15. With code 3, another display type and RGB as the only common flag,
      // mode 6 allows 2 | 8 = 10. Mode 9 offers no flags.
      WORD allowed = 0;
      if (mode == 6)
        allowed = static_cast<WORD>(((code == 5 || code == 8 || panel.GetDisplayType() == 15) ? 0 : 2) |
                                    CommonColorFlags(panel));
      else if (mode != 9)
        allowed = CommonColorFlags(panel);
      // Text colour has a field of its own, so choosing it leaves the colour shared by modes 6, 7
      // and 9 alone. The flags are shared by all four modes.
      COLORREF color = mode == 8 ? tool.m_crTextColor : tool.m_crColor;
      WORD flags = tool.m_wColorFlags;
      if (chooser.ChooseColor(mode, allowed, color, flags)) {
        (mode == 8 ? tool.m_crTextColor : tool.m_crColor) = color;
        tool.m_wColorFlags = flags;
        chosen = TRUE;
      }
      break;
    }
    case 10: {
      // The choice is edited in local copies and stored after confirmation, so cancelling the
      // dialog leaves the tool as it was.
      int shape = tool.m_nValue, corner = tool.m_nStyleExtra;
      if (chooser.ChooseShape(shape, corner)) {
        tool.m_nValue = shape;
        tool.m_nStyleExtra = corner;
        chosen = TRUE;
      }
      break;
    }
    case 11:
      // These panel codes use the state style dialog with its five values; other panels choose a
      // single object style. ApplyStyle reads the values by the same split, so both tests must
      // stay in agreement.
      if (code == 3 || code == 4 || code == 5 || code == 8) {
        int style = tool.m_nStyle, width = tool.m_nStyleWidth, extra = tool.m_nStyleExtra, a = tool.m_nStyleA,
            b = tool.m_nStyleB;
        if (chooser.ChooseStateStyle(style, width, extra, a, b)) {
          tool.m_nStyle = style;
          tool.m_nStyleWidth = width;
          tool.m_nStyleExtra = extra;
          tool.m_nStyleA = a;
          tool.m_nStyleB = b;
          chosen = TRUE;
        }
      } else {
        int style = tool.m_nStyle;
        // A cancelled choice keeps the style as the next proposal but does not start the mode,
        // because chosen stays FALSE.
        chosen = chooser.ChooseObjectStyle(style);
        tool.m_nStyle = style;  // taken even when cancelled
      }
      break;
    case 12: {
      int thickness = tool.m_nValue;
      chosen = chooser.ChooseFrameThickness(thickness);
      tool.m_nValue = thickness;  // taken even when cancelled
      break;
    }
    case 13: {
      int style = tool.m_nValue, contrast = tool.m_nStyleExtra;
      if (chooser.ChooseFrameStyle(style, contrast)) {
        tool.m_nValue = style;
        tool.m_nStyleExtra = contrast;
        chosen = TRUE;
      }
      break;
    }
    case 14: {
      CString page = tool.m_strPageFlip;
      if (chooser.ChoosePageFlip(document, page)) {
        tool.m_strPageFlip = page;
        chosen = TRUE;
      }
      break;
    }
    case 15: {
      // Start from the font and text colour of a new panel push button
      // with the object defaults of the project's panel type.
      LOGFONTA font = tool.m_font;
      CQWNObjectFactory factory(panel);
      // The button exists only to read the defaults and is destroyed at the end of this block. If
      // it cannot be made or has no font, the dialog starts from the tool's last font.
      if (std::unique_ptr<CDrawObj> button{factory.NewObject(20, TRUE, 0, 0, 10, 10)}) {
        if (CModelHost* host = qv::model::HostOf(&document)) host->ApplyObjectDefaults(button.get(), &document);
        if (CDrawObjPropState* state = button->GetInactivePropState(-1)) {
          if (const LOGFONTA* defaults = state->GetFont()) font = *defaults;
          // The text colour is taken over before the dialog opens, so it stays in the tool even
          // when the font choice is cancelled. Mode 8 starts from the same field.
          tool.m_crTextColor = state->GetTextColor();
        }
      }
      if (chooser.ChooseFont(font)) {
        tool.m_font = font;
        chosen = TRUE;
      }
      break;
    }
    case 16:
    case 18:
    // Modes 16, 18 and 19 need no value in advance. The click supplies it: a text dialog, the
    // colour of the clicked pixel or a join dialog.
    case 19: chosen = TRUE; break;
    case 17: {
      // Mode 17 shares these fields with mode 11 but uses them differently: here m_nStyleA holds
      // the fringe colour and m_nStyleB the fringe, there they hold contrast and depth.
      int style = tool.m_nValue, extra = tool.m_nStyleExtra, a = tool.m_nStyleA, b = tool.m_nStyleB;
      if (chooser.ChooseTextStyle(style, extra, a, b)) {
        tool.m_nValue = style;
        tool.m_nStyleExtra = extra;
        tool.m_nStyleA = a;
        tool.m_nStyleB = b;
        chosen = TRUE;
      }
      break;
    }
    case 20: {
      // A new template button holds the chosen graphic; the previous one
      // goes. It is attached to the active page while the dialog edits it.
      tool.m_pGraphicTemplate.reset();
      CQWNObjectFactory factory(panel);
      std::unique_ptr<CDrawObj> button{factory.NewObject(20, TRUE, 0, 0, 100, 100)};
      if (!button) break;
      button->SetPageItem(document.GetActivePageItem());
      BOOL inactive = FALSE, active = FALSE, hiInactive = FALSE, hiActive = FALSE;
      const BOOL confirmed = chooser.ChooseGraphic(document, *button, inactive, active, hiInactive, hiActive);
      // The page is only lent for the dialog. It is taken back before the answer is tested, so a
      // button kept as template holds no pointer to a page that may be deleted later.
      button->SetPageItem(nullptr);
      if (!confirmed) break;
      // The four flags tell ApplyGraphic which states receive the graphic. They are set together
      // with the template, so the two belong to the same answer.
      tool.m_bGraphicInactive = inactive;
      tool.m_bGraphicActive = active;
      tool.m_bGraphicHiInactive = hiInactive;
      tool.m_bGraphicHiActive = hiActive;
      tool.m_pGraphicTemplate = std::move(button);
      chosen = TRUE;
      break;
    }
    case 21: {
      CString data = tool.m_strTemplateData;
      if (chooser.ChooseTemplateData(data)) {
        tool.m_strTemplateData = data;
        chosen = TRUE;
      }
      break;
    }
    default: break;
  }
  // The mode is set last, when all its values are already in the tool.
  if (chosen) document.SetClickAssignMode(mode);
  return result;
}

namespace {

// Gives a join of the kind to the object, advancing the tool's value.
void AssignJoin(CClickAssign& tool, CDrawObj& object, int kind) {
  const int join = tool.m_nValue;
  // With start value 10, three clicks give 10, 11 and 12; with the same join option all three get
  // 10. The value is read before it advances, so the tool holds the next join to give.
  if (!tool.m_bSameJoin) ++tool.m_nValue;
  object.AssignJoinByClick(kind, join, &tool.m_nJoinAnswer);
}

// Records an action of the type for the object into the step.
void Record(CActionStep& step, CDrawObj& object, int type) {
  step.AddAction(std::make_unique<CActionObj>(&object, type));
}

// Panels of the first group take the values of the state style dialog, split between the state
// record and the object. Other panels take one object style and have shape and colours adjusted to
// it.
void ApplyStyle(CClickAssign& tool, CDrawObj& object, CDrawObjPropState* edited, CActionStep& step) {
  const qvpanelcaps::PanelRef& panel = object.GetPanel();
  const int code = panel.GetPanelCode();
  const BOOL rich = IsRichFamilyCode(code);
  if (IsPanelCode348(panel) || code == 5) {
    // All three actions are recorded up front, since the style can bring a change of state style
    // and shape with it.
    Record(step, object, ACTION_STATE_STYLE);
    Record(step, object, ACTION_OBJECT_STYLE);
    Record(step, object, ACTION_SHAPE);
    // The state style dialog's state style goes to the state (not to its
    // frame), its aliasing to the object.
    if (edited) {
      edited->SetStyle(tool.m_nStyleWidth);
      // The contrast and depth are set only on the codes for which StartClickAssign asked for
      // them.
      if (rich) {
        edited->SetStyleContrast(tool.m_nStyleA);
        edited->SetStyleDepth(tool.m_nStyleB);
      }
    }
    object.SetStyle(tool.m_nStyle);
    if (rich) object.m_bAliased = tool.m_nStyleExtra;
    if ((tool.m_nStyleWidth == 1 || tool.m_nStyleWidth == 2) && !rich) object.SetShape(0);
    // The same rule as in mode 10: on these panels style 2 with shape 3 has the corner radius 2.
    if (rich && tool.m_nStyle == 2 && object.GetShape() == 3) object.m_nCornerRadius = 2;
    return;
  }
  step.SetType(ACTION_OBJECT_STYLE);
  Record(step, object, ACTION_OBJECT_STYLE);
  Record(step, object, ACTION_SHAPE);
  const int type = object.GetClassID();
  // Only these two classes have colours copied between their states below, so only they record the
  // colour actions.
  if (type == 20 || type == 78) {
    Record(step, object, ACTION_FACE_COLOR);
    Record(step, object, ACTION_FRAME_COLOR);
  }
  object.SetStyle(tool.m_nStyle);
  // The style is read back from the object, so the tests below follow what SetStyle left there and
  // not what the tool asked for.
  const int style = object.GetStyle();
  // Style 1 forces shape 0. Style 3 accepts shape 3 and turns any other shape into 0.
  if (style == 1 || (style == 3 && object.GetShape() != 3)) object.SetShape(0);
  if (type == 20 || type == 78) {
    CDrawObjPropState* active = ActiveRecord(object);
    CDrawObjPropState* inactive = InactiveRecord(object);
    // The active state takes over a colour of the inactive one: the face colour for style 1, the
    // frame colour for styles 2 and 3. Without both records nothing is copied.
    if (active && inactive) {
      if (style == 1)
        active->SetFaceColor(inactive->GetFaceColor());
      else if (style == 3 || style == 2)
        active->SetFrameColor(inactive->GetFrameColor());
    }
  }
}

// Mode 20: the template button's graphic goes to the object's states.
BOOL ApplyGraphic(CClickAssign& tool, CDrawObj& object, CDrawObjPropState* edited, CActionStep& step, CPageView& view) {
  const int type = object.GetClassID();
  auto* target = dynamic_cast<CDrawRect*>(&object);
  CDrawObj* templ = tool.m_pGraphicTemplate.get();
  // Takes classes 17 to 20 that are rectangles and support graphics. Everything is tested before
  // the first record, so a refused object is left unchanged and the FALSE makes the caller drop
  // the step.
  if (type < 17 || type > 20 || !target || !templ || !object.SupportsGraphics() || !edited) return FALSE;
  CDrawObjPropState* source = templ->GetInactivePropState(-1);
  // The inactive state's picture is preferred. If it has no image name the active state is used,
  // which covers a template where only the active graphic was chosen.
  if (!source || source->GetImageName().IsEmpty()) source = templ->GetActivePropState(-1);
  if (!source) return FALSE;
  Record(step, object, ACTION_EDIT_PROPERTIES);
  CDrawObjPropState* active = ActiveRecord(object);
  CDrawObjPropState* inactive = InactiveRecord(object);
  const BOOL highlighted = object.HasHighlightedLists();
  // Class 19 gets the one picture in the record being edited. Class 20 gets each chosen state from
  // the matching state of the template. Classes 17 and 18 get the one source picture in every
  // chosen state.
  if (type == 19) {
    target->CopyImageSettings(edited, source);
  } else if (type == 20) {
    if (tool.m_bGraphicInactive)
      target->CopyImageSettings(object.GetInactivePropState(-1), templ->GetInactivePropState(-1));
    if (tool.m_bGraphicActive) target->CopyImageSettings(object.GetActivePropState(-1), templ->GetActivePropState(-1));
    // The highlighted states are copied only if both the object and the template have such lists.
    if (highlighted && tool.m_bGraphicHiInactive && templ->HasHighlightedLists())
      target->CopyImageSettings(object.GetInactiveThemePropState(-1), templ->GetInactiveThemePropState(-1));
    if (highlighted && tool.m_bGraphicHiActive && templ->HasHighlightedLists())
      target->CopyImageSettings(object.GetActiveThemePropState(-1), templ->GetActiveThemePropState(-1));
  } else {
    if (tool.m_bGraphicInactive || tool.m_bGraphicActive) target->CopyImageSettings(edited, source);
    if (highlighted && tool.m_bGraphicHiInactive)
      target->CopyImageSettings(object.GetInactiveThemePropState(-1), source);
    if (highlighted && tool.m_bGraphicHiActive) target->CopyImageSettings(object.GetActiveThemePropState(-1), source);
  }
  const int fill = source->GetFillMode();
  // Fill modes 3 and 4 are carried over from the template to the object's record. Mode 4 goes to
  // both states, because the object is also resized to the picture and both states share its
  // rectangle.
  if (fill == 3 || fill == 4) {
    edited->SetFillMode(fill);
    if (CDrawObjPropState* chosen = tool.m_bGraphicActive ? active : inactive) chosen->SetFillMode(fill);
    if (fill == 4) {
      if (active) active->SetFillMode(4);
      if (inactive) inactive->SetFillMode(4);
      // The object shrinks about its centre to the picture inside its frame.
      const int frame = std::max(0, edited->GetFrameWidth());
      CRect rect(object.GetPosition());
      // The space inside the frame on both sides: an object 100 wide with a frame of 2 leaves 96.
      const int freeWidth = rect.Width() - 2 * frame, freeHeight = rect.Height() - 2 * frame;
      const CSize image = target->GetImageNaturalSize(edited);
      // A picture without a size would collapse the object, so the rectangle then stays as it is.
      if (image.cx != 0 && image.cy != 0) {
        // The old area is marked for repainting before the move. ApplyClickAssign invalidates the
        // object only afterwards, when it already has its new rectangle.
        view.InvalidatePageRect(rect);
        // With 96 free and a picture 60 wide, each side moves in by 18 and the width becomes 64,
        // the picture plus its frame. A picture 120 wide gives -12, so the object grows to 124. An
        // odd difference is cut by the division and leaves the object one pixel larger.
        rect.DeflateRect((freeWidth - image.cx) / 2, (freeHeight - image.cy) / 2);
        object.MoveToRect(rect);
      }
    }
  }
  // The images of both states are refreshed last, when the settings, the fill mode and the
  // rectangle are final.
  qv::objects::RefreshStateImagesForPanel(object, 0);
  qv::objects::RefreshStateImagesForPanel(object, 1);
  return TRUE;
}

}  // namespace

// Applies the document's current mode to one clicked object. Each case checks that the object can
// take the value, adds its action to the step and then changes the object. The result is the
// protection value of a protected object and 0 in all other cases, so it does not tell whether
// anything changed.
int ApplyClickAssign(CPageView& view, CDrawObj* object, const CPoint& client, IClickAssignChooser& chooser) {
  if (!object) return 0;
  if (object->IsProtected()) return object->IsProtected();
  // Script children and class 35 take no click-assign. The protection test comes first, so a
  // protected one still reports its protection value.
  if (object->m_bScriptChild || object->GetClassID() == kTypeScript) return 0;
  CPrjDoc* document = view.GetDocument();
  if (!document) return 0;
  CClickAssign& tool = document->GetClickAssignTool();
  const int mode = tool.GetMode();
  const qvpanelcaps::PanelRef& panel = document->GetPanel();
  // This is the record for the look shown now, so a click on an object in its active state changes
  // the active state. It can be null, and the cases that write to it test it first.
  CDrawObjPropState* edited = EditedState(*object);
  const int code = panel.GetPanelCode();
  // One step per click; an object that takes nothing records nothing.
  auto step = std::make_unique<CActionStep>();
  auto record = [&](int type) { Record(*step, *object, type); };
  BOOL changed = FALSE;
  switch (mode) {
    case 1:
      // A protected join is not replaced: the object's present join is tested before the tool's
      // value is used up.
      if (object->HasDigitalJoin() && !IsProtectedJoin(document, CObjectProject::kDigitalJoin, object->GetMainJoin())) {
        record(ACTION_DIGITAL_JOIN);
        AssignJoin(tool, *object, 40);
        changed = TRUE;
      }
      break;
    case 2:
      if (object->HasAnalogJoin() && object->GetClassID() != 23 && object->GetClassID() != 24 &&
          !IsProtectedJoin(document, CObjectProject::kAnalogJoin, object->GetMainJoin())) {
        record(ACTION_ANALOG_JOIN);
        AssignJoin(tool, *object, 41);
        changed = TRUE;
      }
      break;
    case 3:
      // The serial join belongs to the state record and not to the object, so its protection is
      // looked up in the edited record.
      if (object->HasSerialJoin() && object->HasText() &&
          !(edited && IsProtectedJoin(document, CObjectProject::kSerialJoin, edited->GetIndirectTextJoin()))) {
        record(ACTION_SERIAL_JOIN);
        AssignJoin(tool, *object, 42);
        changed = TRUE;
      }
      break;
    case 4:
      if (object->HasStateJoin() && !IsProtectedJoin(document, CObjectProject::kAnalogJoin, tool.m_nValue)) {
        record(ACTION_STATE_JOIN);
        AssignJoin(tool, *object, 44);
        changed = TRUE;
      }
      break;
    case 5:
      if (object->SupportsScrollingText() && object->HasText() &&
          !(edited && IsProtectedJoin(document, CObjectProject::kSerialJoin, edited->GetScrollingTextJoin()))) {
        record(ACTION_SCROLL_TEXT_JOIN);
        AssignJoin(tool, *object, 43);
        changed = TRUE;
      }
      break;
    case 6:
      // Bit 2 of the flags asks for a transparent face. An object that cannot have one refuses the
      // whole assignment, colour included.
      if (object->SupportsFaceColor() && edited && !((tool.m_wColorFlags & 2) && !object->SupportsTransparentFace())) {
        record(ACTION_FACE_COLOR);
        edited->SetFaceColor(tool.m_crColor);
        edited->SetFaceColorFlag(tool.m_wColorFlags);
        changed = TRUE;
      }
      break;
    case 7:
      if (object->SupportsFrameColor() && edited) {
        record(ACTION_FRAME_COLOR);
        edited->SetFrameColor(tool.m_crColor);
        edited->SetFrameColorFlag(tool.m_wColorFlags);
        changed = TRUE;
      }
      break;
    case 8:
      if (object->SupportsTextColor() && object->HasText() && edited) {
        record(ACTION_TEXT_COLOR);
        edited->SetTextColor(tool.m_crTextColor);
        edited->SetTextColorFlag(tool.m_wColorFlags);
        const int type = object->GetClassID();
        // On such character panels the face follows the text so that it stays readable: white text
        // gets a black face, any other text colour a white one. The face colour is recorded in the
        // same step, so one undo covers both.
        if (panel.GetCompilerType() == 13 && panel.GetPropsSupportForPrj(1012, 5) &&
            (object->SupportsTextEntry() || type == 13 || type == 14 || type == 12 || type == 16 || type == 27)) {
          record(ACTION_FACE_COLOR);
          edited->SetFaceColor(tool.m_crTextColor == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255));
        }
        changed = TRUE;
      }
      break;
    case 9:
      if (object->SupportsBackgroundColor() && edited) {
        record(ACTION_BACK_COLOR);
        // No flags are set here, in line with StartClickAssign, which offers none for mode 9.
        edited->SetBackColor(tool.m_crColor);
        changed = TRUE;
      }
      break;
    case 10:
      // The new shape is checked against the style the object has now; a pair that is not allowed
      // leaves the object as it was.
      if (object->IsStyleShapeAllowed(object->GetStyle(), tool.m_nValue)) {
        record(ACTION_SHAPE);
        object->SetShape(tool.m_nValue);
        object->m_nCornerRadius =
            ((code == 3 || code == 4 || code == 5 || code == 8) && tool.m_nValue == 3 && object->GetStyle() == 2)
                ? 2
                : tool.m_nStyleExtra;
        changed = TRUE;
      }
      break;
    case 11:
      if (object->SupportsStyle()) {
        ApplyStyle(tool, *object, edited, *step);
        changed = TRUE;
      }
      break;
    case 12:
      if (object->SupportsFrame() && edited) {
        record(ACTION_FRAME_THICKNESS);
        edited->SetFrameWidth(tool.m_nValue);
        changed = TRUE;
      }
      break;
    case 13:
      if (object->SupportsFrameStyle() && edited) {
        record(ACTION_FRAME_STYLE);
        edited->SetFrameStyle(tool.m_nValue);
        edited->SetFrameStyleContrast(tool.m_nStyleExtra);
        changed = TRUE;
      }
      break;
    case 14:
      if (object->HasPageFlip()) {
        step->AddAction(std::make_unique<CActionButton>(object, ACTION_PAGE_FLIP_NAME));
        if (object->GetClassID() == 20) {
          CModelHost* host = qv::model::HostOf(*object);
          // The host is told before the change with 0 and after it with 1. Modes 19 and 21 use the
          // same pair, and the change has to stay between the two calls.
          if (host) host->NotifyPropertiesChanged(object, 0, 0);
          object->SetJumpPageName(tool.m_strPageFlip);
          if (host) host->NotifyPropertiesChanged(object, 1, 0);
        }
        changed = TRUE;
      }
      break;
    case 15:
      if (object->SupportsText() && edited) {
        const int type = object->GetClassID();
        // On panel code 8 these two classes accept only a font the panel has in its system. The
        // test comes before the record, so a refused font leaves the step empty.
        if (code == 8 && (type == 13 || type == 15) && !panel.IsFontInSystem(tool.m_font.lfFaceName, 0)) break;
        record(ACTION_FONT);
        edited->SetFont(&tool.m_font);
        changed = TRUE;
      }
      break;
    case 16:
      if (object->SupportsTextEntry() && object->HasText()) {
        record(ACTION_TEXT);
        // The dialog edits the object itself, so its action has to be in the step beforehand. If
        // the user cancels, changed is FALSE and the step is thrown away.
        changed = chooser.EditText(*object);
      }
      break;
    case 17:
      if (object->SupportsTextStyle() && object->HasText() && edited) {
        record(ACTION_TEXT_STYLE);
        // The object may turn the chosen style into one it supports, so the stored style can
        // differ from the tool's.
        const int style = object->CheckTextStyleSupport(tool.m_nValue, 0, FALSE, nullptr, -1, CString());
        if (style != edited->GetTextStyle()) edited->SetTextStyle(style);
        // The style's contrast and fringe colour.
        CTextDisplay& text = edited->TextDisplay();
        text.m_nTextContrast = tool.m_nStyleExtra;
        // The tool keeps the colour as a plain int, hence the cast.
        text.m_crFringeColor = static_cast<COLORREF>(tool.m_nStyleA);
        edited->SetFringe(tool.m_nStyleB);
        changed = TRUE;
      }
      break;
    case 18: {
      if (!object->SupportsTransparentColor() || !edited) break;
      // Except on panel codes 3 and 4, a transparent face in either state rules this mode out, not
      // just one in the state shown. The user is told why.
      if (code != 3 && code != 4 &&
          (HasTransparentFace(ActiveRecord(*object)) || HasTransparentFace(InactiveRecord(*object)))) {
        AppMessageBox(kTransparentFaceText, MB_OK | MB_ICONINFORMATION);
        break;
      }
      // Without a picture there is nothing a transparent colour could apply to.
      if (edited->GetImageName().IsEmpty()) break;
      // The colour comes from the view at the clicked point. It is read before the record changes,
      // so it is the colour the user saw when clicking.
      const COLORREF pixel = view.GetClientPixel(client);
      const int type = object->GetClassID();
      if (type == 17 || type == 18) {
        // Which of the two graphics the click meant.
        CRect rect(object->GetPosition());
        view.DocToClient(rect);
        // For an object from x 100 to 200 that is wider than high, a click at 120 falls in the
        // left half and gives sector 1, one at 170 gives 0. In an upright object the upper half
        // gives 0 and the lower half 1.
        int sector;
        if (rect.Width() > rect.Height())
          sector = (client.x > rect.left && client.x < rect.left + rect.Width() / 2) ? 1 : 0;
        else
          sector = (client.y > rect.top && client.y < rect.top + rect.Height() / 2) ? 0 : 1;
        // The sector is set before the two calls that make the colour transparent, so that they
        // apply to the graphic that was clicked.
        edited->SetGraphicSector(sector);
      }
      if (object->GetClassID() == 19)
        step->AddAction(std::make_unique<CActionImage>(object, ACTION_TRANSPARENT_COLOR));
      else
        step->AddAction(std::make_unique<CActionButton>(object, ACTION_TRANSPARENT_COLOR));
      edited->SetTransparent(TRUE);
      edited->SetTransparentColor(pixel);
      changed = TRUE;
      break;
    }
    case 19: {
      // The click arrives in client coordinates and the object's rectangle is in page coordinates,
      // so the point is converted before the two are compared.
      CPoint page(client);
      view.ClientToDoc(page);
      // A negative main join means there is none to edit.
      if (!object->GetPosition().PtInRect(page) || object->GetMainJoin() < 0) break;
      int join = object->GetMainJoin();
      record(object->HasDigitalJoin() ? ACTION_DIGITAL_JOIN : ACTION_ANALOG_JOIN);
      // The dialog works on a local copy of the join. On cancel the object keeps its join, and the
      // action already added goes away with the step.
      if (chooser.EditJoin(*object, join)) {
        CModelHost* host = qv::model::HostOf(*object);
        if (host) host->NotifyPropertiesChanged(object, 0, 0);
        object->SetMainJoin(join);
        if (host) host->NotifyPropertiesChanged(object, 1, 0);
        changed = TRUE;
      }
      break;
    }
    case 20: changed = ApplyGraphic(tool, *object, edited, *step, view); break;
    case 21: {
      record(ACTION_EDIT_PROPERTIES);
      // Existing data is replaced only after the user agrees. Answering no leaves changed at
      // FALSE, so the action recorded above is dropped.
      if (!object->m_strExtraB.IsEmpty()) {
        const CString question =
            "Template Data :" + object->m_strExtraB + "\n" + "already exists, do you want to overwrite?";
        if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) break;
      }
      CModelHost* host = qv::model::HostOf(*object);
      if (host) host->NotifyPropertiesChanged(object, 0, 0);
      object->m_strExtraB = tool.m_strTemplateData;
      if (host) host->NotifyPropertiesChanged(object, 1, 0);
      changed = TRUE;
      break;
    }
    default: break;
  }
  // Only a real change repaints the object and hands the step to the view. Otherwise the step is
  // destroyed here, which keeps clicks without effect out of the undo list.
  if (changed) {
    view.InvalidateObject(object);
    view.RecordStep(std::move(step));
  }
  return 0;
}

}  // namespace qv::views
