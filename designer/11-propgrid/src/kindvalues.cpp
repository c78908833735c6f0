// The catalogue entries beyond the common object base: reading them into
// rows and applying edited rows, for the object kinds that keep them (push
// buttons' page flips and effects, sliders and gauges, video windows,
// animations, graphics, text scrolling, navigation, option bits), and the
// plain entries of the catalogue table.
#include <climits>
#include <array>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <optional>

#include "qvpropgrid/catalogue.h"
#include "rules.h"
#include "qvapp/appmsgbox.h"
#include "qvimageres/imageres.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvpropgrid/choicelists.h"
#include "qvobjects/vscrolllist.h"
#include "qvmodel/liststates.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvpropgrid/gridmanager.h"

namespace qv::propgrid {
// The parameter lists here must match the definitions in qv::propgrid exactly. A differing one
// declares another overload, and the mistake shows only when the program is linked.
CString ChoiceAt(const CProperty* row, int index);
void SetChoice(CProperty* row, int index);
}  // namespace qv::propgrid

using qv::objects::PanelTypeOf;
using qv::propgrid::CatalogueEntry;
using qv::propgrid::Form;
using qv::propgrid::FrameFileName;
using qv::propgrid::Scope;
using qv::propgrid::SetChoice;
namespace prop = qv::propgrid::prop;

namespace {

// A subpage reference names its items in a list of 16.
constexpr int kSubpageItemNames = 16;

// The rows of a slider's or gauge's second graphic: the first graphic's
// ids this much higher.
constexpr int kPartOneOffset = prop::SecondImage - prop::Image;

// Values of GetClassID() for the kinds that the rules below tell apart by name. Other kinds are
// compared as plain numbers: 10 for a subpage reference, 36 and 39 for the two scrolling lists, 32
// and 33 for the animations whose frames have fixed names.
constexpr int kClassLine = 4, kClassSlider = 17, kClassGauge = 18, kClassImage = 19, kClassButton = 20,
              kClassVideo = 23, kClassRgbVideo = 24, kClassAnimation = 25;

// Three spellings of "no page" count as no target. An empty name is not among them, so
// ShowPageFlipEffectRows tests for that separately before it decides which effect rows to show.
bool IsNoTarget(const CString& name) { return name == "None" || name == "(None)" || name == "<None>"; }

// The panel must both report success and fill in a name. Without page flip effects,
// ShowPageFlipEffectRows and ApplyPageFlip leave the visibility of the effect rows alone.
bool PanelHasPageFlipEffects() {
  char name[PNL_TEXT_SIZE] = {};
  return pnlGetFirstPageFlipEffectName(name, sizeof name) && name[0];
}

// Gives null for a null state as well as for a state of another kind, because dynamic_cast passes
// null through. The rules use the result as their test for "this is a slider or gauge state", so
// they need no null check of their own beforehand.
qv::model::GaugeLikePropState* GaugeState(CDrawObjPropState* s) {
  return dynamic_cast<qv::model::GaugeLikePropState*>(s);
}

// The name of an effect of a subpage reference: an object effect of the
// set, else a page effect of it.
CString SubpageEffectName(int value, int set) {
  // The object effects are asked first and the page effects after them, so a number known to both
  // lists takes the object effect's name. Where neither knows it the result is empty.
  // ReadSubpageEffects passes set 0 for the entry effect and 1 for the exit effect.
  char name[PNL_TEXT_SIZE] = {};
  if (pnlGetObjectEffectName(value, name, set, sizeof name) && name[0]) return name;
  if (pnlGetPageEffectName(value, name, set, sizeof name) && name[0]) return name;
  return CString();
}

// The way back from SubpageEffectName, asking in the same order: object effects, then page
// effects. The value -1 from the first lookup means "not an object effect" and is what sends the
// name on to the second.
int SubpageEffectValue(const CString& name) {
  const int value = pnlGetObjectEffectValue(name.GetString());
  return value != -1 ? value : pnlGetPageEffectValue(name.GetString());
}

// Empty when the panel has no name for the mode. ReadFillModes then finds no matching choice and
// selects the first one, while the row's text stays empty.
CString FillModeName(int value) {
  char name[PNL_TEXT_SIZE] = {};
  return pnlGetImageFillModeName(value, name, -1, sizeof name) ? CString(name) : CString();
}

// The text after the last backslash of a name (the name itself without one).
CString AfterLastBackslash(const CString& name) {
  // For "pics\logo.png" the backslash is at 4 and the result is "logo.png". A backslash at
  // position 0 counts here too, which is where this differs from FrameFileName. A name that ends
  // in a backslash gives an empty text.
  const int slash = name.ReverseFind('\\');
  return slash >= 0 ? name.Mid(slash + 1) : name;
}

// The length is tested first, so a text shorter than the tail is turned down before the
// comparison. With the tail ".ao" a text of two characters cannot match.
bool EndsWithNoCase(const CString& text, const char* tail) {
  const int n = static_cast<int>(std::strlen(tail));
  return text.GetLength() >= n && text.Right(n).CompareNoCase(tail) == 0;
}

// Null comes back when the state, its resource or the resource's image is missing. UpdateImageRows
// accepts that and works with a colour depth and a colour count of 0.
CImageResource* StateImage(CDrawObjPropState* state) {
  CObjectResource* item = state ? state->GetResourceItem() : nullptr;
  return item ? item->GetImageResource() : nullptr;
}

// The number of a row as the grid keeps it: the selected index.
int NumberOf(const CProperty* row) { return row->GetSelectedIndex(); }

// The graphics-mode texts of the mode rows and the modes they set.
struct GraphicsModeText {
  // Compared with the row's text as a whole, including case and commas. ApplyGraphicsModes finds
  // its entry by this text and not by the row's number, so a changed choice text needs the same
  // change here.
  const char* text;
  int mode;
  int noOffset;  // -1: left as it is
  // Stands in for the row's number in the visibility tests of ApplyGraphicsModes; it is not stored
  // in the state.
  int shown;     // -1: the row's number
};
// Choosing "Size button to fit graphic" stores mode 4, leaves the no-offset flag alone and
// continues with 5 as the row's number, and 5 hides the width and height rows. The two
// shrink-to-fit texts share mode 0 and differ in the flag alone, which is why that flag has to be
// set together with the mode.
const GraphicsModeText kGraphicsModes[] = {
    {"Original Size,shrink to fit,8 pixel offset", 0, 0, -1},
    {"Original Size,shrink to fit,0 pixel offset", 0, 1, -1},
    {"Original Size,crop to fit", 3, -1, -1},
    {"User Specified Width and Height", 1, -1, 3},
    {"Size graphic to fit button", 2, -1, 2},
    {"Size button to fit graphic", 4, -1, 5},
};

// The no-offset flag of graphics mode 0 is kept in bit 16 of the state's
// second option (its low word is the third colour's flag).
// The first graphic's no-offset flag is a bit of the state's second
// option; a slider's or gauge's second graphic keeps its own in its
// container (its image size mode).
int NoOffset(const CDrawObjPropState* s, bool partOne) {
  // For the first graphic a second option of 0x10003 gives 1, since bit 16 is set and the low word
  // 3 is shifted out. For the second graphic only an image size mode of exactly 1 counts as "no
  // offset".
  return partOne ? (s->GetImageSizeMode() == 1 ? 1 : 0) : (s->GetSecondStateOption() >> 16) & 1;
}
// The low word is kept because it belongs to another setting, and the whole high word is written
// anew. Switching the flag off turns 0x10005 into 0x5, and switching it on again gives 0x10005.
void SetNoOffset(CDrawObjPropState* s, int on, bool partOne) {
  if (partOne)
    s->SetImageSizeMode(on ? 1 : 0);
  else
    s->SetSecondStateOption((s->GetSecondStateOption() & 0xFFFF) | (on ? 0x10000 : 0));
}

}  // namespace

// The comparison is strict, so a square object gives 0, as does a null one.
int CPropertyGridManager::IsWiderThanHigh(const CDrawObj* object) {
  if (!object) return 0;
  const CRect& rc = object->GetPosition();
  return rc.Width() > rc.Height() ? 1 : 0;
}

// Returns 1 when the join is protected and the user has been told, 0 when it may be used. It
// writes neither the row nor the object, so a caller that gets 1 must put the old number back into
// the row itself. The kinds are 0 digital, 1 analog and 2 serial, one lower than the numbers
// JoinKindOf gives the same joins.
int CPropertyGridManager::ApplyJoinRow(CProperty*, CDrawObj* object, int join, int kind) {
  CObjectProject* project = object ? object->GetDocument() : nullptr;
  // An object without a project has no list of protected joins to ask, so its join is accepted.
  if (!project || !project->IsProtectedJoin(kind, join)) return 0;
  CString text;
  text.Format("Join %d is protected join", join);
  ShowMessage(text, MB_OK | MB_ICONWARNING);
  return 1;
}

// Here value is the row's number, not the stored flag. For RunLocal the number 1 means "driven by
// joins", the reverse of m_bRunLocal, as ReadAnimationSource and ApplyAnimationSource convert it.
// The flags below are read from the object, so an edit must be stored before this is called. The
// result is that of the last row set, 0 for an object that is no animation, and the id itself for
// other rows.
int CPropertyGridManager::UpdateAnimationJoinRows(CDrawObj* object, int id, int item, int value, int refresh) {
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  if (!animation) return 0;
  const bool usesJoins = animation->m_bRunLocal == 0;
  const bool fixed = animation->m_bRunAlways != 0;
  // An animation with a main join of its own leaves the separate join rows as they are here; the
  // branches below touch most of them only when this is false.
  const bool ownJoin = object->GetMainJoin() != 0;
  const int first = animation->m_bRunFwd, second = animation->m_bRunReverse, third = animation->m_bStopWhenStopJoin,
            fourth = animation->m_bFbToCtrl, sixth = animation->m_bStopAtFirstFrame;
  int last = 0;
  // Sets a list of rows to one visibility. The variable last is overwritten by each row, so the
  // method's return value speaks for the final row alone and not for the whole list.
  auto set = [&](std::initializer_list<int> ids, int show) {
    for (int each : ids) last = SetRowVisible(each, item, show, refresh);
  };
  if (id == prop::RunLocal) {
    set({prop::StopAtFrame, prop::StopType, prop::RunAlways}, value);
    // A number other than 0 means the animation is driven by joins, so its switches and join rows
    // come into play. With 0 it runs by itself and the other branch hides the whole set.
    if (value) {
      set({prop::Bounce}, value);
      // An animation that runs all the time has no use for the start and stop switches, so they
      // are hidden even though the joins are in use.
      const int r = fixed ? 0 : 1;
      set({prop::RunForward, prop::RunReverse, prop::StopWhenJoin, prop::FeedbackToControl, prop::StopAfterTimes,
           prop::StopAtFirstFrame, prop::FrameSpeed},
          r);
      // Leaves before the join rows are looked at. Going on would show them again by their stored
      // switches, although the switches themselves have just been hidden.
      if (fixed) return last;
      set({prop::StopJoin}, third);
      // Each join row appears only when its own switch is stored as on. For example, with
      // m_bRunFwd 1 and m_bRunReverse 0 the forward join and type rows show and the reverse ones
      // are hidden.
      if (!ownJoin) {
        set({prop::FeedbackJoin}, fourth);
        set({prop::ForwardJoin, prop::ForwardType}, first);
        set({prop::FeedbackSetsHigh, prop::Times}, fourth);
        set({prop::ReverseJoin, prop::ReverseType}, second);
      }
      set({prop::TouchJoin}, sixth);
    } else {
      set({prop::FrameSpeed, prop::Bounce, prop::StopAtFirstFrame, prop::RunForward, prop::RunReverse,
           prop::StopWhenJoin, prop::FeedbackToControl, prop::StopAfterTimes, prop::FeedbackJoin, prop::StopJoin,
           prop::ForwardJoin, prop::ForwardType, prop::FeedbackSetsHigh, prop::Times, prop::ReverseJoin,
           prop::ReverseType, prop::TouchJoin},
          0);
    }
    return last;
  }
  if (id == prop::RunAlways) {
    // An animation that does not use joins has had these rows hidden by the RunLocal branch.
    // Without this return, setting RunAlways to 0 would show the switches again for an animation
    // that cannot use them.
    if (!usesJoins) return 0;
    // The rows move opposite to the value: running all the time (1) hides the switches and joins,
    // and 0 brings the switches back.
    const int r = value == 0 ? 1 : 0;
    if (value) {
      set({prop::StopJoin, prop::FeedbackJoin, prop::FeedbackSetsHigh, prop::Times, prop::FrameSpeed, prop::ForwardJoin,
           prop::ForwardType, prop::ReverseJoin, prop::ReverseType, prop::TouchJoin, prop::RunForward, prop::RunReverse,
           prop::StopWhenJoin, prop::FeedbackToControl, prop::StopAfterTimes},
          r);
      // On this panel type the row keeps the visibility it had, as the list above leaves it out.
      if (PanelTypeOf(*object) != "QLT-6IR") set({prop::StopAtFirstFrame}, r);
    } else {
      set({prop::RunForward, prop::RunReverse, prop::StopWhenJoin, prop::FeedbackToControl, prop::StopAfterTimes,
           prop::StopAtFirstFrame},
          r);
      // The hidden join rows return by their stored switches and not all at once, so turning
      // RunAlways on and off again ends with the rows that were shown before.
      if (!ownJoin) {
        set({prop::FeedbackJoin}, fourth);
        set({prop::StopJoin}, third);
        set({prop::ForwardJoin, prop::ForwardType}, first);
        set({prop::FeedbackSetsHigh, prop::Times}, fourth);
        set({prop::ReverseJoin, prop::ReverseType}, second);
        set({prop::TouchJoin}, sixth);
      }
    }
    return last;
  }
  // Rows other than the two sources change no visibility, and their id goes back unchanged.
  return id;
}

// Works in two steps: the file type, the colour depth and the state's transparency decide which
// settings make sense, then the rows are shown or hidden to match. The file type is taken from the
// row's text, so the caller must write the image name into the row first, as ReadImage does. The
// id says whether the rows of the first or the second graphic are meant.
void CPropertyGridManager::UpdateImageRows(CImageResource* image, CProperty* row, CDrawObj* object,
                                           CDrawObjPropState* state, int id, int classId, int refresh) {
  if (!row || !state) return;
  const int item = row->GetItemNumber();
  const CString value = row->GetValue();
  // The last three characters, without the dot: "photo.JPG" gives "JPG", which matches "jpg"
  // because the comparison ignores case. "<None>" gives "ne>" and a shorter text is taken whole;
  // neither matches a file type.
  const CString ext = value.GetLength() >= 3 ? value.Right(3) : value;
  auto is = [&](const char* e) { return ext.CompareNoCase(e) == 0; };
  bool noImage = false;
  // The sibling rows are switched as a block first and the single rows are corrected further down.
  // In the other order this call would undo those corrections.
  if (value != "<None>") {
    SetSiblingsVisible(row, item, 1, refresh);
  } else {
    SetSiblingsVisible(row, item, 0, refresh);
    noImage = true;
  }
  // Without a loaded image both numbers are 0, so the tests for more than 23 bits and for exactly
  // two colours fail and their rows stay hidden.
  const int bpp = image ? image->GetBitsPerPixel() : 0;
  const int colours = image ? image->GetColors() : 0;
  const int mode = state->GetGraphicsMode();
  int compress = 0, trueColour = 0, dither = 0, transparentColour = 0, bleed = 0;
  // Graphics mode 2 fits the graphic to the object, so there is no free room in which a sector
  // could place it.
  const int sector = mode != 2;
  // More than 23 bits per pixel means 24 or 32 bit images. The transparency kind row is offered
  // for these file types and stays hidden for a 16 bit image of the same type.
  if (bpp > 23 && (is("bmp") || is("dib") || is("jpg") || is("pcx") || is("png"))) trueColour = 1;
  const BOOL panel16 = pnlIsSupport16BitsGraphic();
  const BOOL png = pnlIsSupportPNGFormat();
  if (panel16) {
    if (is("bmp") || is("pcx") || is("dib")) {
      compress = transparentColour = 1;
    } else if (is("gif")) {
      transparentColour = 1;
    } else if (!png && is("png")) {
      dither = transparentColour = 1;
    }
    // For files other than jpg the dithering row follows extension value 0, the same number that
    // ReadTransparencyKind shows. A 0 there hides the row in both places.
    dither = is("jpg") ? (state->IsTransparent() ? 0 : dither) : state->GetExtensionValue(0);
  } else {
    if (is("bmp") || is("pcx") || is("dib")) {
      compress = transparentColour = 1;
    } else if (is("gif")) {
      transparentColour = 1;
    }
    if (!is("bmp") && !is("dib")) {
      if (is("jpg") || is("pcx")) {
        const CString panelType = object && object->GetDocument() ? object->GetDocument()->GetPanelType() : CString();
        // A missing project gives an empty panel type, which differs from this one and so permits
        // the transparent colour. For pcx the value is already set above, so this test decides for
        // jpg alone.
        if (panelType != "XGK-RHNN-QLT_QLT4") transparentColour = 1;
        // A jpg or pcx offers dithering only while it is opaque. Making it transparent hides the
        // dithering row and, further down, shows the bleed colour row.
        if (!state->IsTransparent()) dither = 1;
      } else if (!png && is("png")) {
        dither = transparentColour = 1;
      }
    } else if (bpp > 23) {
      // For bmp and dib the depth decides: a 24 bit picture offers dithering on a panel without 16
      // bit graphics, an 8 bit one does not.
      dither = 1;
    }
  }
  // The bleed colour is the colour that becomes transparent, so its row needs both a file type
  // that allows this and a state that is set to transparent.
  if (transparentColour) bleed = state->IsTransparent() ? 1 : 0;
  const int panelCode = pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString());
  if (!noImage) {
    // The second graphic's rows lie a fixed distance above the first one's, so one set of calls
    // serves both. Callers build the id as prop::Image plus m_nGraphicPartIds, which is 0 for the
    // first graphic.
    const int offset = id == prop::SecondImage ? kPartOneOffset : 0;
    if (id == prop::Image || id == prop::SecondImage) {
      SetRowVisible(prop::Compression + offset, item, compress, refresh);
      SetRowVisible(prop::TransparencyKind + offset, item, trueColour, refresh);
      SetRowVisible(prop::Dithering + offset, item, dither, refresh);
      SetRowVisible(prop::GraphicTransparency + offset, item, transparentColour, refresh);
      SetRowVisible(prop::BleedColour + offset, item, bleed, refresh);
      SetRowVisible(prop::GraphicSector + offset, item, sector, refresh);
      // Width, height and position of the graphic can be typed only in mode 1, the user specified
      // size. In the other modes the size is worked out from the graphic or the object.
      for (int dep : {prop::GraphicWidth, prop::GraphicHeight, prop::GraphicX, prop::GraphicY})
        SetRowVisible(dep + offset, item, mode == 1, refresh);
      // In mode 4 the object takes the graphic's size, so its own width and height are not
      // offered. For a locked object these two rows are not touched, which keeps them as the lock
      // left them.
      if (object && !object->IsLocked()) {
        SetRowVisible(prop::Height, item, mode != 4, refresh);
        SetRowVisible(prop::Width, item, mode != 4, refresh);
      }
      // Fore and back colour apply to a picture with exactly two colours. On panels of code 9 the
      // two rows are left as they are.
      if (panelCode != 9) {
        SetRowVisible(prop::ForeColour + offset, item, colours == 2, refresh);
        SetRowVisible(prop::BackColour + offset, item, colours == 2, refresh);
      }
    }
  }
  // Image objects come last because they override what was set above: their width and height rows
  // now depend on the panel and on whether a picture is present, no longer on the graphics mode.
  if (classId == 19) {
    if (panelCode == 9) {
      SetRowVisible(prop::Width, item, 0, refresh);
      SetRowVisible(prop::Height, item, 0, refresh);
    } else {
      // An image object takes its size from its picture, so the size can be typed only while there
      // is none.
      SetRowVisible(prop::Width, item, noImage, refresh);
      SetRowVisible(prop::Height, item, noImage, refresh);
    }
    // On panels of code 9 and 10 the image list applies to the first item alone. The rows of
    // further items are hidden, as are those of a locked object.
    if ((object && object->IsLocked()) || ((panelCode == 9 || panelCode == 10) && item > 0)) {
      SetRowVisible(prop::ImageListIndex, item, 0, refresh);
      SetRowVisible(prop::ImageOption, item, 0, refresh);
    } else {
      auto* imageState = dynamic_cast<CImagePropState*>(state);
      // The option row needs a loaded picture and an image value other than 0. Without a picture,
      // or with a state of another kind, the row is hidden.
      SetRowVisible(prop::ImageOption, item, image && imageState ? imageState->m_nImageValue : 0, refresh);
    }
    SetRowVisible(prop::Dithering, item, dither, refresh);
  }
}

// Shows one of the two polarity rows, chosen by whether the range runs downwards. With value1 100
// and value2 0 the Polarity row shows; with 0 and 100, or with two equal values, PolarityReversed
// does.
void CPropertyGridManager::UpdateRangeModeRows(int value1, int value2, CDrawObj* object) {
  if (!object) return;
  CDrawObjPropState* state = object->GetInactivePropState(0);
  if (!state) return;
  const int classId = object->GetClassID();
  if (auto* gauge = GaugeState(state); gauge && (classId == kClassSlider || classId == kClassGauge)) {
    // The range flags: a negative direction or dimension; the third flag
    // is the state's signed flag.
    const bool range1 = gauge->m_nDirection < 0, range2 = gauge->m_nLineStyle < 0;
    // The signed flag is read before the rows are set, so both conditions below judge the same
    // value, and since they exclude each other at most one of them applies.
    const bool third = gauge->GetSignedFeedback() != 0;
    if (value2 < value1 && third) SetRowValue(prop::Polarity, 0, 7, 0, 1);
    if (value2 >= value1 && !third) SetRowValue(prop::PolarityReversed, 0, 7, 0, 1);
    // With a negative direction or dimension the visibility of both rows is left as it is; only
    // the row value above may have been set.
    if (range1 || range2) return;
  }
  SetRowVisible(prop::Polarity, 0, value2 < value1, 1);
  SetRowVisible(prop::PolarityReversed, 0, value2 >= value1, 1);
}

// Writes row texts and does not move the object. Only a reset of exactly 1 also puts the Top and
// Left rows to 0, which places the object in the page's corner.
void CPropertyGridManager::SetSizeRowText(int widthFlag, int value, int reset, int item) {
  SetRowText(widthFlag ? prop::Width : prop::Height, item, 1, FormatNumber(value));
  if (reset == 1) {
    SetRowText(prop::Top, item, 1, "0");
    SetRowText(prop::Left, item, 1, "0");
  }
}

// Gives two separate answers, not one matching size: cx is the width that goes with the present
// height, and cy is the height that goes with the present width. An object of 320 by 90 at choice
// 2 gives 90 * 16 / 9 = 160 and 320 * 9 / 16 = 180. Multiplying before dividing keeps the
// whole-number rounding small. Without an object or a row the result is left as passed in.
void CPropertyGridManager::GetAspectSize(CSize& result, const CDrawObj* object, const CProperty* row) {
  if (!object || !row) return;
  const CRect& rc = object->GetPosition();
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  switch (row->GetSelectedIndex()) {
    case 1: result = CSize(h * 4 / 3, w * 3 / 4); break;
    case 2: result = CSize(h * 16 / 9, w * 9 / 16); break;
    // Each other number, including -1 for no selection, means a square: the width becomes the
    // height and the height the width.
    default: result = CSize(h, w); break;
  }
}

// Acts in graphics mode 4 alone, where the object takes the size of its graphic. The object
// shrinks or grows around its centre, so it stays in place on the page instead of moving towards
// one corner.
void CPropertyGridManager::FitObjectToImage(CDrawObjPropState* state, CDrawObj* object) {
  if (!state || !object || state->GetGraphicsMode() != 4) return;
  CObjectResource* item = state->GetResourceItem();
  CImageResource* image = item ? item->GetImageResource() : nullptr;
  if (!image) return;
  // The frame lies inside the object's rectangle, so its thickness is taken off on both sides. A
  // frame width of 0 means that no frame is drawn, and then a stored thickness must not count.
  const int border = state->GetFrameWidth() > 0 ? state->GetFrameThickness() : 0;
  const CRect& rc = object->GetPosition();
  const int w = rc.Width() - 2 * border, h = rc.Height() - 2 * border;
  const int iw = image->GetWidth(), ih = image->GetHeight();
  // A picture without a size would shrink the object to nothing but its frame, so it is passed
  // over.
  if (iw == 0 || ih == 0) return;
  const int dx = w - iw, dy = h - ih;
  // Half of the difference goes to the left and the rest to the right, so an odd difference is not
  // lost. With top 0, bottom 50, no border and a picture 41 high, dy is 9: the top becomes 4 and
  // the bottom 50 - 5 = 45, which is 41 apart. A negative difference widens the rectangle in the
  // same way.
  CRect fitted(rc.left + dx / 2, rc.top + dy / 2, rc.right - (dx - dx / 2), rc.bottom - (dy - dy / 2));
  object->MoveToRect(fitted);
}

// Decides from the button's stored values, so a change must be in the button before this is
// called. On a panel without page flip effects, or for an object that is no push button, no row is
// touched.
void CPropertyGridManager::ShowPageFlipEffectRows(CDrawObj* object, int item) {
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button || !PanelHasPageFlipEffects()) return;
  // Without a page to go to an effect has no meaning, so the effect row and its two time rows go
  // together.
  if (IsNoTarget(button->m_strPageFlip) || button->m_strPageFlip.IsEmpty()) {
    for (int id : {prop::PageFlipEffect, prop::PageFlipEffectTime, prop::PageFlipEffectTimed})
      SetRowVisible(id, item, 0, 1);
    return;
  }
  SetRowVisible(prop::PageFlipEffect, item, 1, 1);
  const int effect = button->m_nJumpEffect;
  // A stored duration of -1 means "not timed". With effect 3 and duration 25 both time rows show;
  // with duration -1 only the switch that turns timing on does. Effect -1 takes the target's
  // setting and hides both rows, and effect 0 has no time to show.
  if (button->m_nJumpEffectDuration != -1) {
    SetRowVisible(prop::PageFlipEffectTimed, item, effect != -1, 1);
    SetRowVisible(prop::PageFlipEffectTime, item, effect != -1 && effect != 0, 1);
  } else {
    SetRowVisible(prop::PageFlipEffectTime, item, 0, 1);
    SetRowVisible(prop::PageFlipEffectTimed, item, effect != -1 && effect != 0, 1);
  }
}

// Takes the number the row shows, not the stored one; for a slider the two differ, as
// ReadBarOrLine converts. Of the two polarity rows at most one is shown, chosen by whether the
// direction is 0.
void CPropertyGridManager::ShowSliderTypeRows(CDrawObj* object, CDrawObjPropState* target, int item, int type) {
  auto* gauge = GaugeState(target);
  if (!gauge) return;
  const int m = gauge->m_nDirection;
  if (object->GetClassID() == kClassSlider) {
    // Stored types: 0 with a line, 1 a bar, 2 neither; shown one higher.
    SetRowVisible(prop::LineThickness, item, type == 2, 1);
    SetRowVisible(prop::LineOrientation, item, type == 2, 1);
    SetRowVisible(prop::Polarity, item, type == 1 && m == 0, 1);
    SetRowVisible(prop::PolarityReversed, item, type == 1 && m != 0, 1);
  } else {
    // For a gauge, type 0 shows just a polarity row, type 1 just the two line rows, and a higher
    // number shows both.
    SetRowVisible(prop::LineThickness, item, type != 0, 1);
    SetRowVisible(prop::LineOrientation, item, type != 0, 1);
    SetRowVisible(prop::Polarity, item, type != 1 && m == 0, 1);
    SetRowVisible(prop::PolarityReversed, item, type != 1 && m != 0, 1);
  }
}

// ---- Animation frame rows ---------------------------------------------------------------------------

CString qv::propgrid::FrameFileName(const CString& path) {
  // A backslash in first position is not taken as a separator, so "\a.png" stays whole, while
  // "dir\a.png" gives "a.png".
  const int slash = path.ReverseFind('\\');
  return slash > 0 ? path.Mid(slash + 1) : path;
}

namespace {

// Two animation kinds have named frames. An index past the names falls through to the numbered
// form, so index 6 of class 32 reads "Frame 7". The index counts from 0 and the shown number from
// 1.
CString FrameDisplayName(int classId, int index) {
  static const char* const kBattery[] = {"Very Low", "Low", "Middle", "Enough", "Full", "OnCradle"};
  static const char* const kRf[] = {"Inactive", "Active"};
  if (classId == 32 && index < 6) return kBattery[index];
  if (classId == 33 && index < 2) return kRf[index];
  CString name;
  name.Format("Frame %d", index + 1);
  return name;
}

}  // namespace

// Throws the group's rows away and builds them again, one for each frame. Pointers to the old rows
// are not valid afterwards. The result is 1 even for an animation without frames and 0 only when
// the group or the animation is missing.
int CPropertyGridManager::BuildAnimationFrameRows(CProperty* group, CDrawObj* object) {
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  if (!group || !animation) return 0;
  // Counted before the rows are deleted, so that the test at the end compares the old number of
  // frames with the new one.
  const int before = group->GetChildCount();
  group->DeleteChildren();
  // Holds one file name per frame at the frame's own index, so it is sized before the loop writes
  // into it.
  m_frameFiles.assign(static_cast<size_t>(animation->GetFrameCount()), CString());
  for (int i = 0; i < animation->GetFrameCount(); ++i) {
    const CString file = FrameFileName(animation->GetFrameName(i));
    m_frameFiles[static_cast<size_t>(i)] = file;
    AddAnimationFrameRow(group, FrameDisplayName(object->GetClassID(), i), file, i);
  }
  // A full reload of the grid is asked for only when the number of rows has changed. Rows that
  // merely show other file names do not need it.
  if (group->GetChildCount() != before) m_bReloadNeeded = 1;
  return 1;
}

CProperty* CPropertyGridManager::AddAnimationFrameRow(CProperty* parent, const CString& name, const CString& file,
                                                      int index) {
  if (!parent) return nullptr;
  CProperty* frames = parent;
  // A caller may pass a row other than the "Frames" group. The group is then looked up from the
  // root of the tree, and if there is none the new row goes directly below the parent.
  if (parent->GetName() != "Frames") {
    CProperty* root = parent->GetRoot() ? parent->GetRoot() : parent;
    if (CProperty* found = root->FindPropertyByName("#Frames", 1)) frames = found;
  }
  CProperty* row = frames->AddChildProperty(name.GetString(), "#AnimationFrame", 6, 1);
  row->SetValue(file);
  row->SetPropertyId(prop::Frame);
  row->SetRawId(prop::Frame);
  row->SetStateNumber(1);
  row->SetItemNumber(0);
  // The sub-item number is the frame's index. ReadFrame and ApplyFrame find their frame through it
  // alone, so it must match the order of the animation's frames.
  row->SetSubItemNumber(index);
  row->SetDescription("Selected Frame.");
  row->SetOwningObject(parent->GetOwner());
  return row;
}

// ---- Text items of scrolling lists ---------------------------------------------------------------

namespace {

// The values of one text item, whichever list keeps it.
struct ListItemValues {
  // One shape for the items of both list classes, filled by ReadListItem, so that
  // BuildListItemRows and ReadListItemRow need not know which class holds the item.
  CString text, pageFlip, templateData;
  int digitalJoin = 0;
  int serialJoin = -1;  // -1: a scrolling list's item (no serial join)
  int synchronize = 0;
};

// A scrolling list keeps its items, title and joins in its first inactive state. Null comes back
// when the list has no states or the first one is of another kind.
CScrollListPropState* ScrollListState(CDrawObj* list) {
  CDrawObjPropStateList* states = list->GetInactiveStateList();
  return states ? dynamic_cast<CScrollListPropState*>(states->GetStateAt(0)) : nullptr;
}

// The vertical list is tried first because it keeps its items itself; the other list keeps them in
// a state. An object that is neither counts as having none, so loops over the items do nothing.
int ListItemCount(CDrawObj* list) {
  if (auto* vertical = dynamic_cast<CVerticalScrollList*>(list)) return vertical->GetListItemCount();
  if (CScrollListPropState* state = ScrollListState(list)) return state->GetItemCount();
  return 0;
}

// Must choose between the two list classes in the same order as ListItemCount, or an index would
// be counted in one place and looked up in another.
CObject* ListItemAt(CDrawObj* list, int index) {
  if (auto* vertical = dynamic_cast<CVerticalScrollList*>(list)) return vertical->GetListItem(index);
  CScrollListPropState* state = ScrollListState(list);
  return state ? state->GetItem(index) : nullptr;
}

// The item's texts are the catalogue's fields of a list item.
bool ReadListItem(CDrawObj* list, int index, ListItemValues& v) {
  CObject* item = ListItemAt(list, index);
  if (!item) return false;
  // Resets the values left by an earlier item. For an item of a scrolling list this is what leaves
  // serialJoin at -1, the mark BuildListItemRows goes by.
  v = {};
  qv::propgrid::ReadItemTextField(qv::propgrid::kGridRoad, prop::ItemText, *item, v.text);
  qv::propgrid::ReadItemTextField(qv::propgrid::kGridRoad, prop::ItemPageFlip, *item, v.pageFlip);
  qv::propgrid::ReadItemTextField(qv::propgrid::kGridRoad, prop::ItemTemplateData, *item, v.templateData);
  if (auto* vertical = dynamic_cast<CVerticalScrollListChildItem*>(item)) {
    v.digitalJoin = vertical->m_nDigitalJoin;
    v.serialJoin = vertical->m_nSerialJoin;
    v.synchronize = vertical->m_nSyncIconStates;
  } else if (auto* scrolling = dynamic_cast<CScrollListChildItem*>(item)) {
    v.digitalJoin = scrolling->m_nNumber;
  }
  return true;
}

}  // namespace

// ---- The icons of vertical scroll list items ------------------------------------------------------------
//
// An item has an icon for each of the list's four states s (0 to 3); the
// rows of state s carry the ids IconFirst + 10 s (resource) onwards
// (to the animation list join) below the group IconGroupFirst + 10 s. The
// list state is in
// the id alone: the rows keep the state and item numbers of the first
// state, so that the state lookups of reading and applying take the ids as
// they are.

namespace {

// The position in this list is the stored setting: 0 is off and position n stands for dither style
// n - 1. "8 Bit Stucki" at position 2 is thus stored as style 1, and reordering the texts would
// change the meaning of stored projects.
constexpr const char* kIconDithering =
    "Disable|8 Bit Floyd Stein|8 Bit Stucki|8 Bit Burkes|8 Bit Sierra|8 Bit Stevenson Arce|8 Bit Jarvis|8 Bit "
    "Ordered|16 Bit Norvane";

CString RgbText(COLORREF colour) { return CPropertyGridManager::FormatRgbText(colour); }

// The ids of one list state's icon group and rows are this far from the
// previous state's; the bleed colour is the fifth row of a state.
constexpr int kIconStateStep = 10;
// Counted from the state's first row, which has offset 0: resource 0, dithering 1, compression 2,
// background 3, bleed colour 4.
constexpr int kIconBleedRow = 4;

// Within a block of ten ids the group itself is k 0, the six rows are 1 to 6, and 7 to 9 are
// unused. The range test alone would let the groups of later states and the unused ids through, so
// both tests are needed.
bool IsIconRowId(int id) {
  const int k = (id - prop::IconGroupFirst) % kIconStateStep;
  return id >= prop::IconFirst && id <= prop::IconLast && k >= 1 && k <= 6;
}

// The two graphics of a vertical scroll list's bar (0 its face, 1 its
// indicator): the rows of its two groups give each its image, dithering,
// compression, transparency and transparent colour. -1 for other ids.
int BarGraphicOf(int id) {
  return id >= prop::FirstBarGraphicFirst && id <= prop::FirstBarGraphicLast     ? 0
         : id >= prop::SecondBarGraphicFirst && id <= prop::SecondBarGraphicLast ? 1
                                                                                 : -1;
}
// The id of the graphic's group. The rows below it are counted from here: 1 image, 2 dithering, 3
// compression, 4 transparency and 5 the transparent colour.
int BarGraphicBase(int graphic) { return graphic == 0 ? prop::FirstBarGraphicGroup : prop::SecondBarGraphicGroup; }

// A choice row's number within its list (rows without choices take any
// number from 0 on).
bool ChoiceInRange(const CProperty* row, int number) {
  return number >= 0 && (row->GetChoiceCount() == 0 || number < row->GetChoiceCount());
}

}  // namespace

// ---- The bar graphics of vertical scroll lists ------------------------------------------------------------

void CPropertyGridManager::ReadBarGraphicRow(CVerticalScrollList* list, CProperty* row, int id) {
  // The id must belong to one of the two bar graphics, since -1 from BarGraphicOf names neither.
  // ApplyBarGraphicRow also calls this to put the list's value back into a row it refuses.
  const int graphic = BarGraphicOf(id);
  CResContainer* image = list->GetBarImage(graphic);
  if (!image) return;
  const int base = BarGraphicBase(graphic);
  switch (id - base) {
    case 1: {
      const CString name = image->GetResourceName();
      row->SetValue(name.IsEmpty() ? CString("<None>") : name);
      break;
    }
    // Choice 0 means no dithering, so the stored styles are shown one higher: style 2 appears as
    // choice 3. ApplyBarGraphicRow takes the 1 off again.
    case 2: SetChoice(row, image->m_bDither ? image->m_nDitherStyle + 1 : 0); break;
    case 3: SetChoice(row, list->GetBarImageCompressed(graphic)); break;
    case 4:
      SetChoice(row, image->m_bTransparent ? 1 : 0);
      // Base + 5 is the transparent colour's row. It matters only while the graphic is
      // transparent, so it appears and disappears with this choice.
      SetRowVisible(base + 5, row->GetItemNumber(), image->m_bTransparent != 0, 1);
      break;
    // What remains is the transparent colour. The row needs both the readable text and the colour
    // itself, because applying reads the colour and not the text.
    default:
      row->SetValue(RgbText(image->m_crBleed));
      row->SetColor(image->m_crBleed);
      break;
  }
}

// Each field has its own case, counted from the group's id as in ReadBarGraphicRow. NoRule means
// that the object is no vertical scroll list or has no such graphic; Refused means that the list
// was left unchanged.
CPropertyGridManager::Outcome CPropertyGridManager::ApplyBarGraphicRow(CDrawObj* object, CProperty* row, int id) {
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  const int graphic = BarGraphicOf(id);
  CResContainer* image = list ? list->GetBarImage(graphic) : nullptr;
  if (!image) return Outcome::NoRule;
  const int base = BarGraphicBase(graphic);
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  // A choice outside the row's list changes nothing; the row shows the
  // list's value again.
  if (id - base >= 2 && id - base <= 4 && !ChoiceInRange(row, number)) {
    // Only the three choice rows are tested, because the image row is applied by its text and the
    // colour row by its colour.
    ReadBarGraphicRow(list, row, id);
    RefreshPropertyRow(row);
    return Outcome::Refused;
  }
  switch (id - base) {
    case 1: {
      CString text = row->GetValue();
      const CString current = list->GetBarImageName(graphic);
      if (text.IsEmpty()) {
        // An emptied row keeps the graphic it names.
        SetRowText(prop::FirstBarGraphicGroup, item, 1, current.IsEmpty() ? CString("<None>") : current);
        row->SetValue(current.IsEmpty() ? CString("<None>") : current);
        return Outcome::Refused;
      }
      // The row's "<None>" stands for no graphic and is stored as an empty name. An emptied row
      // was dealt with above, so the two cases do not mix: one removes the graphic, the other
      // keeps it.
      if (text == "<None>") text.Empty();
      image->SetResourceName(text);
      CPrjDoc* document = dynamic_cast<CPrjDoc*>(object->GetDocument());
      CObjectResource* resource = text.IsEmpty() || !document ? nullptr : document->FindImageResource(text, FALSE);
      // A name the project has no image for binds none (the graphic it was
      // bound to would be drawn and compiled under the new name).
      if (resource)
        image->BindOwned(list, resource);
      else
        image->SetResourceItem(nullptr, FALSE);
      if (text.IsEmpty()) list->ReloadImages(document);
      break;
    }
    case 2:
      // Switching dithering off clears the flag and leaves the style number in place. The row
      // shows choice 0 by the flag alone.
      if (number == 0) {
        image->m_bDither = FALSE;
      } else {
        image->m_bDither = TRUE;
        image->m_nDitherStyle = number - 1;
      }
      break;
    case 3: list->SetBarImageCompressed(number, graphic); break;
    case 4:
      image->m_bTransparent = number;
      SetRowVisible(base + 5, item, number != 0, 1);
      break;
    default:
      // The mask keeps the low three bytes, which hold red, green and blue in a COLORREF, and
      // drops the top byte, which is no part of the colour.
      image->m_crBleed = row->GetColor() & 0xFFFFFF;
      row->SetValue(RgbText(image->m_crBleed));
      break;
  }
  // Reached after a stored change alone; the refusals above have already returned and need no new
  // drawing.
  object->Invalidate();
  return Outcome::Stored;
}

// Adds the group of one list state, s from 0 to 3, with its six rows. The property id carries the
// state, while the sub-item number carries the list item, and ApplyListItemIconRow needs both to
// find the icon. The rows are created empty and FillListItemStateRows gives them their values.
void CPropertyGridManager::AddListItemIconGroup(CProperty* itemGroup, CDrawObj* list, int index, int s) {
  static const char* const kGroups[4][3] = {
      {"Inactive Icon", "#TextItemInactiveIcon", "Selected Text Item Inactive Icon."},
      {"Active Icon", "#TextItemActiveIcon", "Selected Text Item Active Icon."},
      {"Highlighted Icon", "#TextItemHighlightedIcon", "Selected Text Item Highlighted Icon."},
      {"Select Icon", "#TextItemSelectIcon", "Selected Text Item Select Icon."}};
  // Find rows by id and not by these labels: "#TextItemInactiveIconResource", for one, occurs
  // under more than one state.
  static const char* const kLabels[4][6] = {
      {"#TextItemInactiveIconResource", "#TextItemInactiveIconDithering", "#TextItemInactiveIconCopmress",
       "#TextItemInactiveIconBackground", "#TextItemInactiveIconBleedColor", "#TextItemInactiveIconAnimationJoin"},
      {"#TextItemActiveIconResource", "#TextItemActiveIconDithering", "#TextItemActiveIconCopmress",
       "#TextItemActiveIconBackground", "#TextItemActiveIconBleedColor", "#TextItemActiveIconAnimationJoin"},
      {"#TextItemHighlightIconResource", "#TextItemiHighlightIconDither", "#TextItemHighlightIconCopmress",
       "#TextItemInactiveIconBackground", "#TextItemHighlightIconBleedColor", "#TextItemHighlightIconAnimationJoin"},
      {"#TextItemInactiveIconResource", "#TextItemSelectIconDithering", "#TextItemSelectIconCopmress",
       "#TextItemSelectIconBackground", "#TextItemSelectIconBleedColor", "#TextItemSelectIconAnimationJoin"}};
  struct IconRow {
    const char* name;
    int kind;
    const char* choices;
    const char* help;
  };
  // The order is fixed. A row's index here becomes its offset k in the property id, and
  // FillListItemIconRow and ApplyListItemIconRow choose the field by that same number.
  static const IconRow kRows[6] = {
      {"Resource", 6, nullptr,
       "Select an existing image resource from the drop-down list or choose \u2018Import\u2019 to import a new image.  "
       "Or, choose \u2018None\u2019 to remove an existing image from the object."},
      {"Dithering", 10, kIconDithering,
       "Select a dithering method from the drop-down menu. Dithering is only enabled for graphics with a color depth "
       "of 16 bits or higher."},
      {"Compress", 10, "No|Yes", "Whether the icon is stored compressed."},
      {"Background", 10, "Color (0)|Transparent (2)",
       "By default, an image is set to be Opaque (not transparent).  Choosing Transparent allows you to make one of "
       "the colors in the image's color palette transparent; the transparency color is set using the Bleed Color "
       "property."},
      {"Bleed Color", 12, nullptr,
       "If Background is set for Transparent, setting the bleed color will set the image\u2019s transparent color."},
      {"Animation List Join", 7, nullptr, "Set Analog join for the list."}};
  // For the highlighted icon, s = 2, the group gets IconGroupFirst + 20 and its rows the six ids
  // after it.
  const int base = prop::IconGroupFirst + kIconStateStep * s;
  CProperty* group = itemGroup->AddChildProperty(kGroups[s][0], kGroups[s][1], 0, 1);
  group->SetPropertyId(base);
  // The raw id is the same for the groups of the four states, so the property id alone tells them
  // apart.
  group->SetRawId(prop::ListItemGroup);
  group->SetSubItemNumber(index);
  group->SetStateNumber(1);
  group->SetDescription(kGroups[s][2]);
  group->SetOwningObject(list);
  for (int k = 0; k < 6; ++k) {
    CProperty* row = group->AddChildProperty(kRows[k].name, kLabels[s][k], kRows[k].kind, 1);
    row->SetPropertyId(base + 1 + k);
    row->SetRawId(base + 1 + k);
    row->SetSubItemNumber(index);
    row->SetStateNumber(1);
    // Marks the row as one that an edit can carry to the other three states. Whether it does
    // depends on the item's m_nSyncIconStates, which ApplyListItemIconRow checks.
    row->SetSynchronized(1);
    row->SetDescription(kRows[k].help);
    row->SetOwningObject(list);
    if (kRows[k].choices) row->SetChoiceList(kRows[k].choices);
  }
}

// Takes the position of a child as its field number, so the children must stand in the order in
// which AddListItemIconGroup added them. A missing group or item is passed over.
void CPropertyGridManager::FillListItemStateRows(CProperty* iconGroup, CVerticalScrollListChildItem* item, int s) {
  if (!iconGroup || !item) return;
  for (int k = 0; k < iconGroup->GetChildCount(); ++k) FillListItemIconRow(iconGroup->GetChildAt(k), item, s, k);
}

// Fills one row from the icon of state s, where k is the field's offset. It uses no grid state, so
// the rules can call it without a manager. A missing item, icon or row leaves things as they are.
void CPropertyGridManager::FillListItemIconRow(CProperty* row, CVerticalScrollListChildItem* item, int s, int k) {
  const CResContainer* icon = item ? item->GetIcon(s) : nullptr;
  if (!row || !icon) return;
  const CString name = icon->GetResourceName();
  // A name can be absent in two ways, as an empty text or as "<None>", and both must show as
  // "<None>".
  const bool hasImage = !name.IsEmpty() && name != "<None>";
  {
    switch (k) {
      case 0: row->SetValue(hasImage ? name : CString("<None>")); break;
      case 1: SetChoice(row, icon->m_bDither ? icon->m_nDitherStyle + 1 : 0); break;
      case 2: SetChoice(row, item->GetIconCompressed(s) ? 1 : 0); break;
      case 3: SetChoice(row, icon->m_bTransparent ? 1 : 0); break;
      case 4:
        row->SetValue(RgbText(icon->m_crBleed));
        row->SetColor(icon->m_crBleed);
        break;
      case 5: row->SetValue(FormatNumber(item->GetIconAnalogJoin(s))); break;
      case 6: row->SetSelectedIndex(item->m_nSyncIconStates); break;
      default: break;
    }
    // The test covers the rows that describe a picture. The resource row (k 0) and the animation
    // join row (k 5) keep their visibility, because an icon has to be selectable while there is
    // none yet.
    if (k >= 1 && k <= 4) row->SetVisible(hasImage && (k != 4 || !icon->m_bTransparent));
  }
}

// Stores one icon setting in the state whose row was edited and, when the item is synchronized, in
// the other states too, bringing their rows along. Rows that are missing from the tree are passed
// over, but the icons are still changed, so what is stored does not depend on which rows exist.
CPropertyGridManager::Outcome CPropertyGridManager::ApplyListItemIconRow(CDrawObj* object, CProperty* row, int id) {
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  CVerticalScrollListChildItem* item = list ? list->GetListItem(row->GetSubItemNumber()) : nullptr;
  if (!item || !IsIconRowId(id)) return Outcome::NoRule;
  // With id = IconFirst + 23 the state is 2 (highlighted) and the field 3 (background).
  // IsIconRowId has already ruled out the ids between the states.
  const int s = (id - prop::IconFirst) / kIconStateStep;
  const int k = (id - prop::IconFirst) % kIconStateStep;
  const bool synchronized = item->m_nSyncIconStates != 0;
  const int index = row->GetSelectedIndex();
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(object->GetDocument());
  // The row of state t of the same kind below the item's group.
  CProperty* itemGroup = row->GetParent() ? row->GetParent()->GetParent() : nullptr;
  auto rowOf = [&](int t) -> CProperty* {
    return itemGroup ? itemGroup->FindPropertyByIdAndItem(prop::IconFirst + kIconStateStep * t + k, 0, 1) : nullptr;
  };
  // The edited state comes first and the others follow when the item is synchronized: an edit in
  // state 1 gives 1, 0, 2, 3. Without synchronizing, the loops below run once.
  std::vector<int> states{s};
  if (synchronized)
    for (int t = 0; t < CVerticalScrollListChildItem::kIconCount; ++t)
      if (t != s) states.push_back(t);
  switch (k) {
    case 0: {
      CString name = row->GetValue();
      if (name == "<None>") name.Empty();
      // Both an emptied row and "<None>" leave name empty here, so the row's own text is asked
      // again: only the emptied row keeps its icon, while "<None>" removes it.
      if (name.IsEmpty() && row->GetValue().IsEmpty() && !item->GetIconName(s).IsEmpty()) {
        row->SetValue(item->GetIconName(s));
        return Outcome::Refused;  // an emptied row keeps the icon
      }
      // A name that the project has no image for gives null. The icons then take the name but are
      // bound to no picture.
      CObjectResource* image = name.IsEmpty() || !document ? nullptr : document->FindImageResource(name, FALSE);
      for (int t : states) {
        CResContainer* icon = item->GetIcon(t);
        icon->SetResourceName(name);
        if (image)
          icon->BindOwned(list, image);
        else {
          icon->SetResourceItem(nullptr, FALSE);
        }
        // Includes the edited row itself, unlike the other cases: with or without a picture the
        // dithering, compression and background rows of that state change their visibility, so its
        // whole group is filled again.
        if (CProperty* other = rowOf(t)) {
          other->SetValue(name.IsEmpty() ? CString("<None>") : name);
          if (CProperty* group = other->GetParent()) FillListItemStateRows(group, item, t);
          RefreshPropertyRow(other);
        }
      }
      if (name.IsEmpty()) list->ReloadItemIcons(document);
      object->Invalidate();
      return Outcome::Stored;
    }
    case 1:
      if (index < 0) return Outcome::Refused;
      if (index == 0) {
        item->GetIcon(s)->m_bDither = FALSE;
        return Outcome::Stored;
      }
      for (int t : states) {
        item->GetIcon(t)->m_bDither = TRUE;
        item->GetIcon(t)->m_nDitherStyle = index - 1;
        if (CProperty* other = rowOf(t); other && t != s) {
          SetChoice(other, index);
          RefreshPropertyRow(other);
        }
      }
      return Outcome::Stored;
    case 2:
    case 3:
      // A negative number means that the row has no choice selected, so there is nothing to store.
      if (index < 0) return Outcome::Refused;
      for (int t : states) {
        // The compression is kept by the list item for each state and the transparency by the icon
        // itself, hence two ways of storing for rows that otherwise behave alike.
        if (k == 2)
          item->SetIconCompressed(t, index);
        else
          item->GetIcon(t)->m_bTransparent = index;
        if (CProperty* other = rowOf(t); other && t != s) {
          SetChoice(other, index);
          RefreshPropertyRow(other);
        }
        if (k == 3 && synchronized && itemGroup)
          if (CProperty* bleed =
                  itemGroup->FindPropertyByIdAndItem(prop::IconFirst + kIconBleedRow + kIconStateStep * t, 0, 1)) {
            bleed->SetVisible(index == 0);
            RefreshPropertyRow(bleed);
          }
      }
      return Outcome::Stored;
    case 4:
      for (int t : states) {
        // The colour is taken from the row with the top byte cut off, and the other rows get this
        // same masked value, so what they show is what was stored.
        item->GetIcon(t)->m_crBleed = row->GetColor() & 0xFFFFFF;
        if (CProperty* other = rowOf(t)) {
          other->SetValue(RgbText(row->GetColor() & 0xFFFFFF));
          other->SetColor(row->GetColor() & 0xFFFFFF);
          RefreshPropertyRow(other);
        }
      }
      return Outcome::Stored;
    default: {
      const int join = ParseNumber(row->GetValue());
      // Kind 1 is analog. The protection is checked before the loop, so a refused join reaches
      // none of the states and the row gets the old number back.
      if (ApplyJoinRow(row, object, join, 1)) {
        row->SetValue(FormatNumber(item->GetIconAnalogJoin(s)));
        return Outcome::Refused;
      }
      for (int t : states) {
        item->SetIconAnalogJoin(t, join);
        if (CProperty* other = rowOf(t); other && t != s) {
          other->SetValue(FormatNumber(join));
          RefreshPropertyRow(other);
        }
      }
      return Outcome::Stored;
    }
  }
}

// Brings the item groups below the row in line with the list: missing groups are added, present
// ones get new values and surplus ones are removed. It serves classes 36 and 39; for other
// objects, or a class 36 list without its state, it returns 0 and changes nothing.
int CPropertyGridManager::BuildListItemRows(CProperty* group, CDrawObj* list) {
  const int classId = list ? list->GetClassID() : 0;
  if (!group || (classId != 36 && classId != 39)) return 0;
  if (classId == 36 && !ScrollListState(list)) return 0;
  // Without this flag the groups already there are kept and only filled again, so pointers to
  // their rows stay valid.
  if (m_bRebuildChildren) group->DeleteChildren();
  // Counted after the deletion. A forced rebuild of a list that has items therefore counts as a
  // change and asks for a reload below, even when the number of items is the same.
  const int before = group->GetChildCount();
  for (int i = 0; i < ListItemCount(list); ++i) {
    ListItemValues v;
    if (!ReadListItem(list, i, v)) continue;
    // Groups are matched to items by the sub-item number, the item's index, and not by their
    // position or text, since texts can repeat.
    CProperty* itemGroup = group->FindChildBySubItem(i);
    if (!itemGroup) {
      itemGroup = group->AddChildProperty(v.text.GetString(), "#ScrollingTextItem", 0, 1);
      itemGroup->SetPropertyId(prop::ListItemGroup);
      itemGroup->SetRawId(prop::ListItems);
      itemGroup->SetSubItemNumber(i);
      itemGroup->SetStateNumber(1);
      itemGroup->SetDescription("Selected Text Item.");
      struct RowDef {
        const char* name;
        const char* label;
        int kind, id;
        const char* help;
      };
      std::vector<RowDef> defs = {
          {"Text", "#TextItemText", 2, prop::ItemText, "Click inside the text box and type the text to be displayed."},
          {"Digital Join", "#TextItemJoin", 8, prop::ItemDigitalJoin,
           "Type, select a digital join from the list box by clicking 'A', or click 'A' to automatically assign the "
           "next available join.  ALT+A can also be used as an auto-join shortcut."},
          {"Page Flip", "#TextItemPageFlip", 3, prop::ItemPageFlip,
           "Select a target page from the list to assign a page flip."}};
      // The mark for an item of a vertical scroll list. Only such items get the serial join, the
      // synchronize switch and, further down, the four icon groups.
      if (v.serialJoin != -1) {
        defs.push_back({"Serial Join", "#TextItemSerailJoin", 9, prop::ItemSerialJoin,
                        "Type, select a serail join from the list box by clicking 'A', or click 'A' to automatically "
                        "assign the next available join.  ALT+A can also be used as an auto-join shortcut."});
        defs.push_back({"Synchronize", "#TextItemIconSynchronize", 10, prop::ItemSynchronize,
                        "When the Synchronize States property is enabled, properties marked by a blue and white S in "
                        "the Property Grid are synchronized for four states."});
      }
      // The place of the template data row, remembered before it is added. The icon groups are
      // inserted when the loop reaches it, so a vertical item shows text, digital join, page flip,
      // serial join, synchronize, the four icon groups and then the template data.
      const size_t iconsAt = defs.size();
      defs.push_back({"Template Data", "#TextItemTemplateData", 2, prop::ItemTemplateData,
                      "This free text area is for recording information about project templates."});
      for (size_t at = 0; at < defs.size(); ++at) {
        const RowDef& d = defs[at];
        if (at == iconsAt && v.serialJoin != -1)
          for (int s = 0; s < CVerticalScrollListChildItem::kIconCount; ++s)
            AddListItemIconGroup(itemGroup, list, i, s);
        CProperty* row = itemGroup->AddChildProperty(d.name, d.label, d.kind, 1);
        row->SetPropertyId(d.id);
        row->SetRawId(d.id);
        row->SetSubItemNumber(i);
        row->SetStateNumber(1);
        row->SetDescription(d.help);
        row->SetOwningObject(list);
        if (d.id == prop::ItemSynchronize) {
          row->SetChoiceList("No|Yes");
          row->SetSynchronized(1);
        }
      }
    }
    // Done for groups that already existed as well, because the group carries the item's text as
    // its name and the text may have changed since.
    itemGroup->SetName(v.text);
    for (int c = 0; c < itemGroup->GetChildCount(); ++c) {
      CProperty* row = itemGroup->GetChildAt(c);
      // The values are assigned by property id, so this loop does not depend on the order of the
      // rows or on which of them the list class has.
      switch (row->GetPropertyId()) {
        case prop::ItemText: row->SetValue(v.text); break;
        case prop::ItemDigitalJoin: row->SetValue(FormatNumber(v.digitalJoin)); break;
        case prop::ItemPageFlip: row->SetValue(v.pageFlip); break;
        case prop::ItemTemplateData: row->SetValue(v.templateData); break;
        case prop::ItemSerialJoin: row->SetValue(FormatNumber(v.serialJoin)); break;
        case prop::ItemSynchronize:
          row->SetSelectedIndex(v.synchronize ? 1 : 0);
          row->SetValue(v.synchronize ? "Yes" : "No");
          break;
        // These four ids are the icon groups. The distance from the first one divided by 10 gives
        // the state: IconGroupFirst + 30 gives 3, the select icon.
        case prop::IconGroupFirst:
        case prop::IconGroupFirst + kIconStateStep:
        case prop::IconGroupFirst + 2 * kIconStateStep:
        case prop::IconGroupFirst + 3 * kIconStateStep:
          if (auto* vertical = dynamic_cast<CVerticalScrollList*>(list))
            FillListItemStateRows(row, vertical->GetListItem(i),
                                  (row->GetPropertyId() - prop::IconGroupFirst) / kIconStateStep);
          break;
        default: break;
      }
    }
  }
  // The groups of items the list no longer holds (an undone addition) go.
  for (int c = group->GetChildCount() - 1; c >= 0; --c)
    if (CProperty* stale = group->GetChildAt(c); stale->GetSubItemNumber() >= ListItemCount(list))
      group->DeleteChild(stale);
  // The removal loop above runs from the end, so deleting a group does not shift the ones still to
  // be looked at. What counts here is the number left after both adding and removing.
  if (group->GetChildCount() != before) m_bReloadNeeded = 1;
  return 1;
}

// ---- Reading ------------------------------------------------------------------------------------------------

bool CPropertyGridManager::ReadCatalogueEntry(CDrawObj* object, CProperty* row, CDrawObjPropState* target, int id) {
  // Reads a row by its table entry: the entry's accessor gives the value and its form says how the
  // row shows it. False means that nothing was read, either because there is no entry for this id
  // and class or because the entry needs a state and none was given.
  const CatalogueEntry* e = qv::propgrid::FindCatalogueEntry(id, object->GetClassID());
  if (!e || (e->scope == Scope::State && !target)) return false;
  CDrawObj& o = *object;
  int value = 0;
  switch (e->form) {
    case Form::Rule:      // an entry of rules alone has no accessors to read
    case Form::TextList:  // nor has a list of texts a row of its own
      return false;
    // Texts return at once. The dependent rows at the end are switched by a number, which a text
    // does not have.
    case Form::Text: row->SetValue(e->getText(o, target)); return true;
    case Form::Number:
    case Form::JoinDigital:
    case Form::JoinAnalog:
    case Form::JoinSerial:
      value = e->get(o, target);
      row->SetValue(FormatNumber(value));
      break;
    case Form::NumberOnly:
      value = e->get(o, target);
      row->SetSelectedIndex(value);
      break;
    case Form::Choice:
      value = e->get(o, target);
      SetChoice(row, value);
      break;
    case Form::ChoiceByCode:
      value = e->get(o, target);
      // The row keeps the position in its list while the object keeps the code that belongs to it.
      // ApplyCatalogueEntry turns the position back into the code.
      row->SetSelectedIndex(row->GetChoiceIndexOfCode(value));
      break;
    case Form::Colour:
      value = e->get(o, target);
      // The flag accessor is optional; an entry without one counts as flag 0.
      FormatColorRow(row, static_cast<COLORREF>(value), static_cast<WORD>(e->getFlag ? e->getFlag(o, target) : 0), 0);
      break;
    case Form::ColourOnly:
      value = e->get(o, target);
      // Sets the colour and its flag without a text, where the Colour form has FormatColorRow
      // write the row.
      row->SetColor(static_cast<COLORREF>(value));
      row->SetColorFlag(static_cast<WORD>(e->getFlag ? e->getFlag(o, target) : 0));
      break;
    case Form::Hundredths:
      value = e->get(o, target);
      row->SetValue(FormatHundredths(value));
      break;
  }
  // The first entry without a row id ends the list, so a gap in the table would cut off the rows
  // behind it. Each dependent row compares the value just read with its own operand.
  for (const auto& dep : e->rows) {
    if (!dep.row) break;
    SetRowVisible(dep.row, row->GetItemNumber(), qv::propgrid::IsShown(dep.when, value, dep.operand), 1);
  }
  return true;
}

// ---- Applying ------------------------------------------------------------------------------------------------

CPropertyGridManager::Outcome CPropertyGridManager::ApplyCatalogueEntry(CDrawObj* object, CProperty* row,
                                                                        CDrawObjPropState* target, int id) {
  // The counterpart of ReadCatalogueEntry: the form says how the row's text, number or colour
  // becomes the value to store. The order matters: parse, check, store, then switch the dependent
  // rows, so that a refused edit leaves the object unchanged.
  const CatalogueEntry* e = qv::propgrid::FindCatalogueEntry(id, object->GetClassID());
  // A state value on an object row is the state the display side reads.
  if (e && e->scope == Scope::State && !target) target = object->GetInactivePropState(row->GetItemNumber());
  if (!e || (e->scope == Scope::State && !target)) return Outcome::NoRule;
  CDrawObj& o = *object;
  int value = 0;
  switch (e->form) {
    case Form::Rule:
    case Form::TextList: return Outcome::NoRule;
    case Form::Text: e->setText(o, target, row->GetValue()); return Outcome::Stored;
    case Form::Number: value = ParseNumber(row->GetValue()); break;
    case Form::JoinDigital:
    case Form::JoinAnalog:
    case Form::JoinSerial: {
      value = ParseNumber(row->GetValue());
      // The numbers that ApplyJoinRow expects: 0 digital, 1 analog, 2 serial.
      const int kind = e->form == Form::JoinDigital ? 0 : e->form == Form::JoinAnalog ? 1 : 2;
      if (ApplyJoinRow(row, object, value, kind)) {
        // Nothing has been stored yet, so the accessor still returns the old join, and that is
        // what the row shows again.
        row->SetValue(FormatNumber(e->get(o, target)));
        RefreshPropertyRow(row);
        return Outcome::Refused;
      }
      break;
    }
    case Form::NumberOnly: value = NumberOf(row); break;
    case Form::Choice:
      value = NumberOf(row);
      if (value < 0) return Outcome::Refused;
      // The row's text is set from the chosen position, so that text and number agree whichever of
      // the two the edit changed.
      row->SetValue(qv::propgrid::ChoiceAt(row, value));
      break;
    case Form::ChoiceByCode:
      // Checked before the code is looked up, because -1 is no position in the list.
      if (NumberOf(row) < 0) return Outcome::Refused;
      value = row->GetChoiceCode(NumberOf(row));
      break;
    case Form::Colour:
    case Form::ColourOnly:
      value = static_cast<int>(row->GetColor());
      // The flag is stored here and the colour after the switch. This form has no refusal in
      // between, so the two cannot come apart.
      if (e->setFlag) e->setFlag(o, target, row->GetColorFlag());
      if (e->form == Form::Colour) FormatColorRow(row, row->GetColor(), row->GetColorFlag(), 0);
      break;
    case Form::Hundredths: {
      const std::optional<int> time = ParseHundredths(row->GetValue());
      // No value means that the text is not an acceptable time. The old time is passed on for the
      // row.
      if (!time) return Rules::TimeOutOfRange(*this, row, e->get(o, target));
      value = *time;
      break;
    }
  }
  // The one place where numbers, choices, colours and times are stored. Each refusal above has
  // already returned.
  e->set(o, target, value);
  // The dependent rows follow the new value by the same rule as in ReadCatalogueEntry, so reading
  // the object again gives the same visible rows.
  for (const auto& dep : e->rows) {
    if (!dep.row) break;
    SetRowVisible(dep.row, row->GetItemNumber(), qv::propgrid::IsShown(dep.when, value, dep.operand), 1);
  }
  return Outcome::Stored;
}

// ---- Item texts ----------------------------------------------------------------------------------------------

void CPropertyGridManager::ReadListItemText(CProperty* row, CDrawObj* object) {
  // A row whose index lies outside the list keeps its text. The list may well be empty, since
  // SetSubpageRefItemName fills it only at the first edit.
  auto* names = dynamic_cast<CNavigationEntries*>(object);
  if (!names) return;
  const CStringArray& list = names->GetNavigationEntries();
  const int index = row->GetSubItemNumber();
  if (!list.IsEmpty() && index >= 0 && index < list.GetSize()) row->SetValue(list.GetAt(index));
}

// Works for class 10 alone. The names are found by the row's sub-item number, counted from 0.
void CPropertyGridManager::SetSubpageRefItemName(CProperty* row, CDrawObj* object) {
  auto* names = object && object->GetClassID() == 10 ? dynamic_cast<CNavigationEntries*>(object) : nullptr;
  if (!names) return;
  CStringArray& list = names->GetNavigationEntries();
  // The first edit creates the full set of 16 empty names, so that a name can be put at a later
  // index at once. Setting one name therefore changes the size of the list too, which is why
  // CaptureRawValues keeps the list as a whole.
  if (list.IsEmpty())
    for (int i = 0; i < kSubpageItemNames; ++i) list.Add(CString());
  const int index = row->GetSubItemNumber();
  if (index >= 0 && index < kSubpageItemNames) list.SetAtGrow(index, row->GetValue());
}

// ---- The rules of the catalogue entries ----------------------------------------------------------------

// The item texts of an object (a subpage reference's item names).
bool CPropertyGridManager::Rules::ReadItemText(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                               CDrawObjPropState*, int) {
  // Reports success even when the object has no such names; the row then simply keeps its text.
  ReadListItemText(row, object);
  return true;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyItemText(CPropertyGridManager&, CDrawObj* object,
                                                                         CProperty* row, CDrawObjPropState*, int) {
  // Tests the same class and cast as SetSubpageRefItemName, so that Stored is reported only when
  // the object is one whose names can be set.
  if (object->GetClassID() != 10 || !dynamic_cast<CNavigationEntries*>(object)) return Outcome::NoRule;
  SetSubpageRefItemName(row, object);
  return Outcome::Stored;
}

// The two bar graphics of a vertical scroll list.
bool CPropertyGridManager::Rules::ReadBarGraphic(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                 CDrawObjPropState*, int id) {
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  if (!list) return false;
  m.ReadBarGraphicRow(list, row, id);
  return true;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyBarGraphic(CPropertyGridManager& m, CDrawObj* object,
                                                                           CProperty* row, CDrawObjPropState*, int id) {
  return m.ApplyBarGraphicRow(object, row, id);
}

// The icon rows of a vertical scroll list's items.
bool CPropertyGridManager::Rules::ReadListItemIcon(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                   CDrawObjPropState*, int id) {
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  CVerticalScrollListChildItem* listItem = list ? list->GetListItem(row->GetSubItemNumber()) : nullptr;
  if (!listItem) return false;
  // The division gives the list state and the remainder the field: IconFirst + 14 is the bleed
  // colour (4) of state 1.
  FillListItemIconRow(row, listItem, (id - prop::IconFirst) / kIconStateStep, (id - prop::IconFirst) % kIconStateStep);
  return true;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyListItemIcon(CPropertyGridManager& m, CDrawObj* object,
                                                                             CProperty* row, CDrawObjPropState*,
                                                                             int id) {
  return m.ApplyListItemIconRow(object, row, id);
}

// The video input of a video window, in the forms the panel names its inputs.
bool CPropertyGridManager::Rules::ReadVideoInput(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                 CDrawObjPropState*, int) {
  // Panels name their inputs in different ways, and the stored source number is turned into a row
  // position to suit each: by a fixed distance of 1 or 3, or by the panel's own name for it.
  // ApplyVideoInput has to ask the same questions to undo the same conversion.
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return false;
  const int source = video->m_nDefInput;
  // The list is built only while the row has none, and joined with "|" as SetChoiceList takes it:
  // two inputs A and B become "A|B".
  if (row->GetChoiceList().IsEmpty()) {  // the panel's inputs, as the choice builder gives them
    std::vector<CString> inputs;
    qv::propgrid::BuildChoiceList(row, 10, inputs, 2, 0);
    CString joined;
    for (const CString& input : inputs) joined += (joined.IsEmpty() ? "" : "|") + input;
    row->SetChoiceList(joined);
  }
  char first[PNL_TEXT_SIZE] = {};
  const BOOL hasFirst = pnlGetFirstVideoInputSource(first, sizeof first);
  // Both parts are needed: the call reports no list of sources, yet leaves the name "RGB 1" in the
  // buffer. Such a panel counts its sources from 1, so source 1 is position 0.
  if (!hasFirst && std::strcmp(first, "RGB 1") == 0) {
    row->SetSelectedIndex(source - 1);
    return true;
  }
  CPrjDoc* doc = dynamic_cast<CPrjDoc*>(object->GetDocument());
  if ((doc && doc->GetPanelType() == "ZRVHD") || pnlGetVideoSourceType() == 7) {
    const CString shown = GetVideoInputName(source);
    // A name that is not among the row's choices is shown as empty. There is no return here: the
    // selected position is still set below.
    row->SetValue(row->GetChoiceIndex(shown, 1) >= 0 ? shown : CString());
  }
  if (hasFirst) {
    char name[PNL_TEXT_SIZE] = {};
    // A source that the panel has no name for is shown as the panel's default source. The stored
    // number stays as it is, because reading does not write it back.
    if (!pnlGetVideoInputSource(source, name, sizeof name)) pnlGetDefaultVideoInputSource(name, sizeof name);
    const int index = name[0] ? row->GetChoiceIndex(CString(name), 1) : -1;
    SetChoice(row, index >= 0 ? index : 0);
  } else {
    // Without named sources, position 0 stands for source 3. ApplyVideoInput adds the 3 again.
    row->SetSelectedIndex(source - 3);
  }
  return true;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyVideoInput(CPropertyGridManager&, CDrawObj* object,
                                                                           CProperty* row, CDrawObjPropState*, int) {
  const int number = NumberOf(row);
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return Outcome::NoRule;
  char first[PNL_TEXT_SIZE] = {};
  const BOOL hasFirst = pnlGetFirstVideoInputSource(first, sizeof first);
  CPrjDoc* doc = dynamic_cast<CPrjDoc*>(object->GetDocument());
  int source;
  // The tests come in the same order as in ReadVideoInput, so a position is turned back with the
  // distance it was read with, here 1.
  if (!hasFirst && std::strcmp(first, "RGB 1") == 0) {
    if (number < 0) return Outcome::Refused;
    source = number + 1;
  } else if ((doc && doc->GetPanelType() == "ZRVHD") || pnlGetVideoSourceType() == 7) {
    // The other two forms go by the row's text; only the forms with a fixed distance need a
    // selected position.
    source = GetVideoInputValue(row->GetValue());
  } else if (hasFirst) {
    source = pnlGetVideoInputSourceID(row->GetValue().GetString());
    if (source < 0) return Outcome::Refused;  // a source the panel does not know
  } else {
    if (number < 0) return Outcome::Refused;
    source = number + 3;
  }
  video->m_nDefInput = source;
  return Outcome::Stored;
}

bool CPropertyGridManager::Rules::ReadPageFlip(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                               CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  auto* button = dynamic_cast<CPushButton*>(object);
  CPrjDoc* document = dynamic_cast<CPrjDoc*>(object->GetDocument());
  // The panel does not support page flips for this object, so the row hides itself and the effect
  // rows are not looked at.
  if (object->IsPropSupported(pnl::kPropPageFlip, 0) == 0) {
    row->SetValue("<None>");
    m.SetRowVisible(prop::PageFlip, item, 0, 1);
    return true;
  }
  CString name = button ? button->m_strPageFlip : CString();
  // The button keeps the plain word "Return" and the row shows it in brackets. ApplyPageFlip takes
  // the brackets off again.
  if (name == "Return" || name == "(Return)")
    name = "(Return)";
  else if (!document || !document->FindPageByName(name))
    name = "(None)";
  row->SetValue(name);
  m.ShowPageFlipEffectRows(object, item);
  return true;
}

bool CPropertyGridManager::Rules::ReadPageFlipEffect(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                     CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button) return false;
  const int effect = button->m_nJumpEffect;
  CString name = "Use Target Setting";
  // An effect of -1 means that the target's setting is used. Reading then also writes to the
  // button: its duration takes the initial time of the page the object lies on, if that page has
  // data.
  if (effect == -1) {
    if (CPrjItem* page = dynamic_cast<CPrjItem*>(object->GetPageItem()))
      if (page->GetPageData()) button->m_nJumpEffectDuration = page->GetPageData()->m_nInitialTime;
  } else {
    char text[PNL_TEXT_SIZE] = {};
    // Effect 0 reads as "None" when the panel has no name of its own for it. Another unknown
    // number gives an empty text.
    name = pnlGetPageFlipEffectName(effect, text, sizeof text) ? CString(text) : CString(effect == 0 ? "None" : "");
  }
  row->SetValue(name);
  // A name that is not in the list gives -1, which is raised to 0, so the first choice is selected
  // while the text still shows the real name.
  row->SetSelectedIndex(std::max(0, row->GetChoiceIndex(name, 0)));
  m.SetRowVisible(prop::PageFlipEffectTime, item, effect != -1, 1);
  m.SetRowVisible(prop::PageFlipEffectTimed, item, effect != -1, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadPageFlipEffectTime(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                         CDrawObjPropState*, int) {
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button) return false;
  row->SetValue(FormatHundredths(button->m_nJumpEffectDuration));
  return true;
}

bool CPropertyGridManager::Rules::ReadPageFlipEffectTimed(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                          CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button) return false;
  // The duration serves as the switch as well: -1 is "not timed", and a different number is the
  // time in hundredths of a second.
  row->SetSelectedIndex(button->m_nJumpEffectDuration != -1 ? 1 : 0);
  m.ShowPageFlipEffectRows(object, item);
  return true;
}

bool CPropertyGridManager::Rules::ReadEditIndex(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                CDrawObjPropState*, int) {
  // Two settings share one number: the index in the low word and the edit type in the high word.
  // For 0x00030002 this row shows 2 and the edit type row shows 3.
  row->SetSelectedIndex(object->m_nIndexAndEditType & 0xFFFF);
  return true;
}

bool CPropertyGridManager::Rules::ReadEditType(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                               CDrawObjPropState*, int) {
  // The mask after the shift removes the bits that a negative number would bring in from the left.
  row->SetValue(FormatNumber((object->m_nIndexAndEditType >> 16) & 0xFFFF));
  return true;
}

bool CPropertyGridManager::Rules::ReadCornerSwitch(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                   CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  // The row is the reverse of the field: a stored 0 shows as choice 1. The style row belongs to a
  // field other than 0, so it is hidden at that choice.
  row->SetSelectedIndex(object->m_nOptionJ == 0 ? 1 : 0);
  row->SetValue(qv::propgrid::ChoiceAt(row, row->GetSelectedIndex()));
  m.SetRowVisible(prop::Style, item, object->m_nOptionJ != 0, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadAnchors(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                              CDrawObjPropState*, int id) {
  // Six options take the bits 0 to 5, so 63 is the highest valid set, and 64 or more is read as
  // none chosen. With 5, binary 101, the rows of the first and third option show "Yes".
  const int bits = object->m_nAnchorFlags >= 64 ? 0 : object->m_nAnchorFlags;
  row->SetSelectedIndex((bits >> (id - prop::Anchor1)) & 1);
  row->SetValue(row->GetSelectedIndex() ? "Yes" : "No");
  return true;
}

bool CPropertyGridManager::Rules::ReadModeJoin(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                               CDrawObjPropState*, int) {
  // States 2 and 4 are the active and the highlighted active one, as in CaptureRawValues; the
  // others use the inactive join.
  const bool active = m.m_nCurrentState == 2 || m.m_nCurrentState == 4;
  row->SetValue(FormatNumber(active ? object->m_nActiveModeJoin : object->m_nInactiveModeJoin));
  return true;
}

bool CPropertyGridManager::Rules::ReadSignedDirection(CPropertyGridManager&, CDrawObj*, CProperty* row,
                                                      CDrawObjPropState* target, int) {
  auto* gauge = GaugeState(target);
  if (!gauge) return false;
  // One negative value, of the direction or of the dimension, is enough for "signed". Reading also
  // stores the result in the state, where ApplyDirections and UpdateRangeModeRows look for it.
  const int negative = gauge->m_nDirection < 0 || gauge->m_nLineStyle < 0 ? 1 : 0;
  row->SetSelectedIndex(negative);
  gauge->SetSignedFeedback(negative);
  return true;
}

bool CPropertyGridManager::Rules::ReadDirections(CPropertyGridManager&, CDrawObj*, CProperty* row,
                                                 CDrawObjPropState* target, int id) {
  auto* gauge = GaugeState(target);
  if (!gauge) return false;
  const int v = id == prop::Direction ? gauge->m_nDirection : gauge->m_nLineStyle;
  row->SetValue(FormatNumber(v));
  // The text shows the number with its sign, while the selected index gets the number put through
  // Negated.
  row->SetSelectedIndex(qv::propgrid::Negated(v));
  return true;
}

bool CPropertyGridManager::Rules::ReadBarOrLine(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                CDrawObjPropState* target, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  auto* gauge = GaugeState(target);
  if (!gauge || (classId != kClassSlider && classId != kClassGauge)) return false;
  const int stored = gauge->m_nBarOrLine;
  // For a slider the stored 2 becomes 0 and the others move up by one: 0 shows as 1 and 1 as 2. A
  // gauge shows the stored number unchanged. ApplyBarOrLine turns the slider's numbers back.
  const int shown = classId == kClassSlider ? (stored == 2 ? 0 : stored + 1) : stored;
  row->SetSelectedIndex(shown);
  m.ShowSliderTypeRows(object, target, item, shown);
  return true;
}

bool CPropertyGridManager::Rules::ReadDimension(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  auto* gauge = GaugeState(target);
  const int dimension = gauge ? gauge->m_nLineStyle : 0;
  if (gauge) row->SetSelectedIndex(dimension);
  const int join = object->GetMainJoin();
  // The second dimension uses the join after the main one: main join 10 gives 11. Without a main
  // join the row shows 0 and not 1.
  m.SetRowText(prop::DimensionJoin, 0, 1, FormatNumber(join < 1 ? 0 : join + 1));
  m.SetRowVisible(prop::BarOrLine, item, dimension == 0, 1);
  // Only hidden from here. Whether the row shows in a single dimension depends on the slider or
  // gauge type, which ShowSliderTypeRows decides.
  if (dimension != 0) m.SetRowVisible(prop::LineOrientation, item, 0, 1);
  m.SetRowVisible(prop::SecondImage, item, dimension == 0, 1);
  return gauge != nullptr;
}

bool CPropertyGridManager::Rules::ReadStateOption(CPropertyGridManager& m, CDrawObj*, CProperty* row,
                                                  CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  // Needs a state. The two rows that refine this option show only while it is on, and
  // ApplyStateOption sets them to 0 when it is switched off.
  const int v = target->GetStateOption();
  row->SetSelectedIndex(v);
  m.SetRowVisible(prop::SignedFeedback, item, v != 0, 1);
  m.SetRowVisible(prop::LighterDelta, item, v != 0, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadAspectPreset(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                   CDrawObjPropState*, int) {
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return false;
  row->SetSelectedIndex(video->m_nAspectPreset);
  return true;
}

bool CPropertyGridManager::Rules::ReadDithering(CPropertyGridManager&, CDrawObj*, CProperty* row,
                                                CDrawObjPropState* target, int) {
  // Position 0 means off, so style 0 is shown as 1 and style 4 as 5; ApplyDithering takes the 1
  // off.
  row->SetSelectedIndex(target->IsDither() ? target->GetDitherStyle() + 1 : 0);
  return true;
}

bool CPropertyGridManager::Rules::ReadGraphicsModes(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                    CDrawObjPropState* target, int id) {
  const int item = row->GetItemNumber();
  const int mode = target->GetGraphicsMode();
  int n = mode;
  if (id == prop::GraphicsMode) {
    // Turns the stored mode into the position in the list of kGraphicsModes: mode 1 is position 3,
    // the user specified size, and mode 4 is position 5. Position 1 has no mode of its own; it is
    // mode 0 with the no-offset flag, set on the next lines.
    static const int kShown[] = {0, 3, 4, 2, 5};
    n = mode >= 0 && mode <= 4 ? kShown[mode] : mode;
    if (mode == 0 && NoOffset(target, m.m_nGraphicPartIds != 0)) n = 1;
  } else {
    // The shorter list of the other mode row reuses positions: mode 0 shows as 0 or 1 by the
    // offset flag, mode 2 as 0 and mode 4 as 1. Other modes show their own number.
    if (mode == 0)
      n = NoOffset(target, m.m_nGraphicPartIds != 0) ? 1 : 0;
    else if (mode == 2)
      n = 0;
    else if (mode == 4)
      n = 1;
  }
  row->SetSelectedIndex(n);
  if (id == prop::GraphicsMode) row->SetValue(qv::propgrid::ChoiceAt(row, n));
  // Without a picture the state is treated like mode 2 whatever is stored: the rows for the
  // graphic's size, position and sector are hidden and the object's own width and height stay
  // editable.
  const int effective = target->GetImageName().IsEmpty() ? 2 : mode;
  for (int dep : {prop::GraphicWidth, prop::GraphicHeight, prop::GraphicX, prop::GraphicY})
    m.SetRowVisible(dep, item, effective == 1, 1);
  m.SetRowVisible(prop::GraphicSector, item, effective != 2, 1);
  if (!object->IsLocked()) {
    m.SetRowVisible(prop::Height, item, effective != 4, 1);
    m.SetRowVisible(prop::Width, item, effective != 4, 1);
  }
  return true;
}

bool CPropertyGridManager::Rules::ReadTransparencyKind(CPropertyGridManager& m, CDrawObj*, CProperty* row,
                                                       CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  int kind = target->GetExtensionValue(0);
  const CString name = target->GetImageName();
  // A transparent jpg shows kind 0 and hides the dithering row. The number stored in the state is
  // not changed, so it shows again once the picture is opaque or of another type.
  if (name.GetLength() >= 3 && name.Right(3).CompareNoCase("jpg") == 0 && target->IsTransparent()) kind = 0;
  row->SetSelectedIndex(kind);
  m.SetRowVisible(prop::Dithering, item, kind != 0, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadImageListIndex(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                     CDrawObjPropState* target, int) {
  auto* image = dynamic_cast<CImagePropState*>(target);
  if (object->GetClassID() != kClassImage || !image) return false;
  // An image without a resource shows the first entry.
  const int index = image->m_container.GetResourceName().IsEmpty() ? 0 : image->m_nImageValue;
  SetChoice(row, index);
  // The option and size rows appear once an entry other than the first is chosen. For a locked
  // object their visibility is left alone.
  if (!object->IsLocked()) {
    const int item = row->GetItemNumber();
    for (int dep : {prop::ImageOption, prop::Width, prop::Height}) m.SetRowVisible(dep, item, index != 0, 1);
  }
  return true;
}

bool CPropertyGridManager::Rules::ReadImageStretch(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                   CDrawObjPropState* target, int) {
  const int classId = object->GetClassID();
  if (classId != kClassImage && classId != kClassButton) return false;
  // The row is a yes/no view of the fill mode: 2 is stretching, and another mode reads as "No".
  row->SetSelectedIndex(target->GetFillMode() == 2 ? 1 : 0);
  row->SetValue(target->GetFillMode() == 2 ? "Yes" : "No");
  return true;
}

bool CPropertyGridManager::Rules::ReadScrollVertical(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                     CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  const int vertical = target->GetScrollVertical();
  row->SetSelectedIndex(vertical);
  // Two sets of rows exclude each other: those for vertical scrolling show at 1, those for rate,
  // delay and mode at 0. ApplyScrollVertical switches the same sets, so a row added to one list
  // belongs in both methods.
  for (int dep : {prop::ScrollAnalogJoin, prop::ScrollCount, prop::ScrollNumber, prop::TextOption})
    m.SetRowVisible(dep, item, vertical == 1, 1);
  for (int dep : {prop::ScrollRateHigh, prop::ScrollRateLow, prop::ScrollDelayHigh, prop::ScrollDelayLow,
                  prop::ScrollModeLow, prop::ScrollOnce, prop::ScrollModeHigh})
    m.SetRowVisible(dep, item, vertical == 0, 1);
  // On panels of code 11 the switch itself is visible only while it is on.
  if (pnlGetPanelCodeForPanel(PanelTypeOf(*object).GetString()) == 11)
    m.SetRowVisible(prop::ScrollVertical, item, vertical == 1, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadFillModes(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                CDrawObjPropState* target, int id) {
  const int classId = object->GetClassID();
  const int mode = id == prop::FillMode                     ? target->GetFillMode()
                   : dynamic_cast<CAnimatedObject*>(object) ? dynamic_cast<CAnimatedObject*>(object)->m_nGraphicFillMode
                                                            : 0;
  // Comes after the mode has been read, so an object of another class still returns false without
  // writing to the row.
  if (id == prop::FillMode && classId != kClassImage && classId != kClassButton) return false;
  if (id == prop::AnimationFillMode && !dynamic_cast<CAnimatedObject*>(object)) return false;
  const CString name = FillModeName(mode);
  row->SetValue(name);
  row->SetSelectedIndex(std::max(0, row->GetChoiceIndex(name, 0)));
  return true;
}

bool CPropertyGridManager::Rules::ReadAnimationStretch(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                       CDrawObjPropState*, int) {
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  if (!animation) return false;
  row->SetSelectedIndex(animation->m_nGraphicFillMode == 2 ? 1 : 0);
  row->SetValue(animation->m_nGraphicFillMode == 2 ? "Yes" : "No");
  return true;
}

bool CPropertyGridManager::Rules::ReadSubpageEffects(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                     CDrawObjPropState*, int id) {
  auto* subpage = dynamic_cast<CSubObject*>(object);
  if (!subpage) return false;
  const int effect = id == prop::EntryEffect ? subpage->m_nEntryEffect : subpage->m_nExitEffect;
  // Panels of effect type 2 use the stored number directly as the position in the list. The others
  // go by the name of the effect.
  if (pnlGetEffectType() == 2) {
    row->SetSelectedIndex(effect);
    return true;
  }
  const CString name = SubpageEffectName(effect, id == prop::EntryEffect ? 0 : 1);
  row->SetValue(name);
  row->SetSelectedIndex(std::max(0, row->GetChoiceIndex(name, 0)));
  return true;
}

bool CPropertyGridManager::Rules::ReadSubpageTimed(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                   CDrawObjPropState*, int id) {
  const int item = row->GetItemNumber();
  auto* subpage = dynamic_cast<CSubObject*>(object);
  if (!subpage) return false;
  // The speed holds the switch too: -1 is "not timed", and then the row with the seconds is
  // hidden.
  const int time = id == prop::EntryTimed ? subpage->m_nEntrySpeed : subpage->m_nExitSpeed;
  row->SetSelectedIndex(time != -1 ? 1 : 0);
  m.SetRowVisible(id == prop::EntryTimed ? prop::EntrySeconds : prop::ExitSeconds, item, time != -1, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadVideoEffects(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                   CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  // The video switching effect by its name; a direction only for
  // effects that move, a time for all but the cut.
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return false;
  const CString name = GetEffectName(video->m_nDefEffect);
  row->SetValue(name);
  const int index = row->GetChoiceIndex(name, 0);
  // An effect name missing from the list leaves the selection as it was; the text still shows the
  // name.
  if (index >= 0) row->SetSelectedIndex(index);
  m.SetRowVisible(prop::VideoEffectDirection, item, name != "Cut" && name != "Fade", 1);
  m.SetRowVisible(prop::VideoEffectDuration, item, name != "Cut", 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadVideoEffectDirection(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                           CDrawObjPropState*, int) {
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return false;
  row->SetSelectedIndex(GetEffectDirection(video->m_nDefEffect));
  return true;
}

bool CPropertyGridManager::Rules::ReadTranslucence(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                   CDrawObjPropState* target, int) {
  const int item = row->GetItemNumber();
  // The translucency of a subpage reference, else of the state.
  auto* subpage = dynamic_cast<CSubObject*>(object);
  if (!subpage && !target) return false;
  int n = subpage ? subpage->m_nTranslucency : target->GetTranslucency();
  row->SetValue(FormatNumber(n));
  // On panels of effect type 7 a translucent subpage has no exit effect, so the exit effect row
  // needs a translucency of 0. The variable n is then reused for the exit effect's own number,
  // which decides whether its time shows.
  if (subpage && pnlGetEffectType("") == 7) {
    m.SetRowVisible(prop::ExitEffect, item, n == 0, 1);
    if (CProperty* hide = m.FindRow(prop::ExitEffect, item)) n = ParseNumber(hide->GetValue());
    m.SetRowVisible(prop::ExitTime, item, n != 0, 1);
  }
  return true;
}

bool CPropertyGridManager::Rules::ReadImage(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                            CDrawObjPropState* target, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  // The state's image, per class; an empty result shows "<None>".
  CString name;
  // Read before the graphic is selected below. Sliders and gauges have two graphics and so must
  // ask for the name a second time.
  const CString stored = target->GetImageName();
  switch (classId) {
    case 11:
    case kClassImage:
      // A name ending in ".ao" is shown by its stored name even when a resource is bound. Other
      // names prefer the file name of the resource and fall back on the stored one.
      if (EndsWithNoCase(stored, ".ao"))
        name = AfterLastBackslash(stored);
      else if (CObjectResource* resource = target->GetResourceItem())
        name = resource->GetFileName();
      else
        name = AfterLastBackslash(stored);
      break;
    case kClassSlider:
    case kClassGauge:
      // The first graphic, or the second for its own image row.
      target->SelectImage(m.m_nGraphicPartIds != 0 ? 1 : 0);
      // Must come after SelectImage, because the state answers for the graphic that is selected at
      // that moment.
      name = AfterLastBackslash(target->GetImageName());
      break;
    case kClassButton:
      if (!stored.IsEmpty()) {
        CObjectResource* resource = target->GetResourceItem();
        name = resource ? resource->GetFileName() : AfterLastBackslash(stored);
      }
      break;
    case kClassVideo:
    case kClassRgbVideo: {
      name = AfterLastBackslash(stored);
      const CString model = PanelTypeOf(*object);
      // On these two panel types a video window offers its image row only in a mode above 0.
      if (model == "QLT-6X" || model == "QLT-6IR") m.SetRowVisible(prop::Image, item, target->GetMode() > 0, 1);
      break;
    }
    default: break;
  }
  row->SetValue(name.IsEmpty() ? CString("<None>") : name);
  // Comes after SetValue, since UpdateImageRows takes the file type and the "<None>" case from the
  // row's text. Called earlier, it would judge by the previous picture.
  m.UpdateImageRows(StateImage(target), row, object, target, prop::Image + m.m_nGraphicPartIds, classId, 1);
  return true;
}

bool CPropertyGridManager::Rules::ReadListFonts(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                CDrawObjPropState*, int id) {
  // A scrolling list's title and item fonts, kept in its first state:
  // the face as the value text with the font record.
  LOGFONTA font{};
  if (dynamic_cast<CVerticalScrollList*>(object) ||
      !qv::propgrid::ReadFontField(qv::propgrid::kGridRoad, id, *object, nullptr, font))
    return false;
  row->SetFont(font);
  row->SetValue(FormatFontName(font, pnlIsLimitedFontPanel(PanelTypeOf(*object).GetString())));
  return true;
}

bool CPropertyGridManager::Rules::ReadListJoins(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                CDrawObjPropState*, int) {
  // The two list classes keep the number in different places, the vertical one in the object and
  // the other in its first state. ApplyListJoins makes the same distinction.
  if (auto* vertical = dynamic_cast<CVerticalScrollList*>(object)) {
    row->SetValue(FormatNumber(vertical->GetFeedbackAnalogJoin()));
    return true;
  }
  CScrollListPropState* state = ScrollListState(object);
  if (!state) return false;
  row->SetValue(FormatNumber(state->GetScrollingTextJoin()));
  return true;
}

bool CPropertyGridManager::Rules::ReadFrameStyleContrast(CPropertyGridManager&, CDrawObj*, CProperty* row,
                                                         CDrawObjPropState* target, int) {
  // The contrast of the state's frame style, in percent.
  if (!target) return false;
  CString text;
  text.Format("%d%%", target->GetFrameStyleContrast());
  row->SetValue(text);
  return true;
}

bool CPropertyGridManager::Rules::ReadDigitFormat(CPropertyGridManager&, CDrawObj*, CProperty* row,
                                                  CDrawObjPropState* target, int id) {
  auto* digital = dynamic_cast<CDigitalGaugePropState*>(target);
  if (!digital) return false;
  // The list of digit counts starts at 1, so 3 digits select position 2. The decimal position is
  // already counted like the list.
  const int n = id == prop::Digits ? digital->m_nDigits - 1 : digital->m_nDecimalPosition;
  row->SetSelectedIndex(n);
  row->SetValue(qv::propgrid::ChoiceAt(row, n));
  return true;
}

bool CPropertyGridManager::Rules::ReadFrames(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                             CDrawObjPropState*, int) {
  return m.BuildAnimationFrameRows(row, object) != 0;
}

bool CPropertyGridManager::Rules::ReadListItems(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                CDrawObjPropState*, int) {
  return m.BuildListItemRows(row, object) != 0;
}

bool CPropertyGridManager::Rules::ReadListItemRow(CPropertyGridManager&, CDrawObj* object, CProperty* row,
                                                  CDrawObjPropState*, int id) {
  ListItemValues v;
  // The row can be older than the list. When its item no longer exists the values stay as they
  // were and false is returned.
  if (!ReadListItem(object, row->GetSubItemNumber(), v)) return false;
  switch (id) {
    case prop::ItemText: row->SetValue(v.text); break;
    case prop::ItemDigitalJoin: row->SetValue(FormatNumber(v.digitalJoin)); break;
    case prop::ItemPageFlip: row->SetValue(v.pageFlip); break;
    case prop::ItemTemplateData: row->SetValue(v.templateData); break;
    case prop::ItemSerialJoin: row->SetValue(FormatNumber(v.serialJoin)); break;
    default:
      row->SetSelectedIndex(v.synchronize ? 1 : 0);
      row->SetValue(v.synchronize ? "Yes" : "No");
      break;
  }
  return true;
}

bool CPropertyGridManager::Rules::ReadFrame(CPropertyGridManager&, CDrawObj* object, CProperty* row, CDrawObjPropState*,
                                            int) {
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  const int frame = row->GetSubItemNumber();
  // The row can outlive its frame when the animation has become shorter, so the index is checked
  // at both ends.
  if (!animation || frame < 0 || frame >= animation->GetFrameCount()) return false;
  row->SetValue(FrameFileName(animation->GetFrameName(frame)));
  return true;
}

bool CPropertyGridManager::Rules::ReadAnimationSource(CPropertyGridManager& m, CDrawObj* object, CProperty* row,
                                                      CDrawObjPropState*, int id) {
  const int item = row->GetItemNumber();
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  if (!animation) return false;
  if (id == prop::RunLocal) {
    // This panel type shows the animation as driven by joins and hides the row, so the user cannot
    // change it. The stored flag is not touched.
    if (PanelTypeOf(*object) == "QLT-6IR") {
      row->SetSelectedIndex(1);
      m.SetRowVisible(prop::RunLocal, item, 0, 1);
    } else {
      // The row asks for the source and the field says "runs by itself", so the number is the
      // reverse of the flag.
      row->SetSelectedIndex(animation->m_bRunLocal ? 0 : 1);
    }
  } else {
    row->SetSelectedIndex(animation->m_bRunAlways);
  }
  // Uses the number just put into the row, so that the join rows fit what is shown even where the
  // panel type has fixed it.
  m.UpdateAnimationJoinRows(object, id, item, row->GetSelectedIndex(), 1);
  return true;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyPageFlip(CPropertyGridManager& m, CDrawObj* object,
                                                                         CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  auto* button = dynamic_cast<CPushButton*>(object);
  CString text = row->GetValue();
  if (text == "(Return)") text = "Return";
  if (button) {
    // The row's text is stored as it stands, apart from "(Return)", so "(None)" is kept as a name
    // too. IsNoTarget recognises it afterwards.
    button->m_strPageFlip = text;
    if (PanelHasPageFlipEffects()) {
      const bool none = IsNoTarget(text);
      m.SetRowVisible(prop::PageFlipEffect, item, !none, 1);
      m.SetRowVisible(prop::PageFlipEffectTime, item, !none && button->m_nJumpEffectDuration != -1, 1);
      m.SetRowVisible(prop::PageFlipEffectTimed, item, !none, 1);
    }
  }
  // An object that is no push button has nowhere to keep a page flip, so nothing has been stored
  // at this point.
  if (!button) return Outcome::NoRule;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyPageFlipEffect(CPropertyGridManager& m,
                                                                               CDrawObj* object, CProperty* row,
                                                                               CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button) return Outcome::NoRule;
  const CString name = row->GetValue();
  int effect = 0;
  if (name == "Use Target Setting") {
    // The button takes over the initial time of its page, so the duration row agrees with the
    // setting that will be used. Both time rows are hidden, because the time is not the button's
    // own now.
    effect = -1;
    CPrjItem* page = dynamic_cast<CPrjItem*>(object->GetPageItem());
    if (page && page->GetPageData()) button->m_nJumpEffectDuration = page->GetPageData()->m_nInitialTime;
    m.SetRowValue(prop::PageFlipEffectTimed, item, 7, button->m_nJumpEffectDuration == -1 ? 0 : 1, 0);
    m.SetRowVisible(prop::PageFlipEffectTime, item, 0, 1);
    m.SetRowVisible(prop::PageFlipEffectTimed, item, 0, 1);
  } else if (name == "None") {
    // The effect becomes 0, but the duration is left alone, so choosing an effect again brings the
    // earlier time back.
    m.SetRowVisible(prop::PageFlipEffectTime, item, 0, 1);
    m.SetRowVisible(prop::PageFlipEffectTimed, item, 0, 1);
  } else {
    effect = pnlGetPageFlipEffectValue(name.GetString());
    // The row for the seconds appears only when a time is stored; the switch row appears for a
    // real effect in both cases.
    m.SetRowVisible(prop::PageFlipEffectTime, item, button->m_nJumpEffectDuration != -1, 1);
    m.SetRowVisible(prop::PageFlipEffectTimed, item, 1, 1);
  }
  button->m_nJumpEffect = effect;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyPageFlipEffectTime(CPropertyGridManager& m,
                                                                                   CDrawObj* object, CProperty* row,
                                                                                   CDrawObjPropState*, int) {
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button) return Outcome::NoRule;
  const std::optional<int> time = ParseHundredths(row->GetValue());
  // The text gives no acceptable time, so the stored duration is passed on and the button stays
  // unchanged.
  if (!time) return TimeOutOfRange(m, row, button->m_nJumpEffectDuration);
  button->m_nJumpEffectDuration = *time;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyPageFlipEffectTimed(CPropertyGridManager& m,
                                                                                    CDrawObj* object, CProperty* row,
                                                                                    CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button) return Outcome::NoRule;
  if (number != 0) {
    // Switching timing on needs a time at once, as -1 would mean "off" again. It starts at 25
    // hundredths, and the time row is given the matching text "0.25".
    button->m_nJumpEffectDuration = 25;
    m.SetRowVisible(prop::PageFlipEffectTime, item, 1, 1);
    m.SetRowText(prop::PageFlipEffectTime, item, 1, "0.25");
  } else {
    button->m_nJumpEffectDuration = -1;
    m.SetRowVisible(prop::PageFlipEffectTime, item, 0, 1);
    m.SetRowText(prop::PageFlipEffectTime, item, 1, "");
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyEditIndex(CPropertyGridManager&, CDrawObj* object,
                                                                          CProperty* row, CDrawObjPropState*, int) {
  const int number = NumberOf(row);
  // Writes the low word and leaves the edit type in the high word alone; ApplyEditType does the
  // opposite with part 1.
  object->m_nIndexAndEditType = SetWordPart(object->m_nIndexAndEditType, number, 0);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyEditType(CPropertyGridManager&, CDrawObj* object,
                                                                         CProperty* row, CDrawObjPropState*, int) {
  const int value = ParseNumber(row->GetValue());
  object->m_nIndexAndEditType = SetWordPart(object->m_nIndexAndEditType, value, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyCornerSwitch(CPropertyGridManager& m, CDrawObj* object,
                                                                             CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  if (number < 0) return Outcome::Refused;
  // The reverse of the field, as in ReadCornerSwitch. Any choice but the first also sets the style
  // to 0, in the object and in its row. CaptureRawValues keeps the old style for this case, so
  // that undo can bring it back.
  object->m_nOptionJ = number == 0 ? 1 : 0;
  if (number != 0) {
    object->SetStyle(0);
    m.SetRowValue(prop::Style, item, 1, 0, 0);
  }
  m.SetRowVisible(prop::Style, item, number == 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyAnchors(CPropertyGridManager& m, CDrawObj* object,
                                                                        CProperty* row, CDrawObjPropState*, int id) {
  // With one object selected every option row of the tree gives its
  // bit (a missing row clears the set); with several, only the edited
  // row's bit changes.
  int bits = object->m_nAnchorFlags >= 64 ? 0 : object->m_nAnchorFlags;
  // The option's place among the six rows gives its bit: the third one has bit value 1 << 2 = 4.
  const int bit = 1 << (id - prop::Anchor1);
  const bool on = row->GetValue() == "Yes";
  if (m.m_selected.size() <= 1 && row->GetParent()) {
    // The edited row gives its own bit (an undo step's copy of the row
    // still points into the tree, whose row shows the edit).
    bits = row->ReadOptionBits();
    // A negative answer means that the row is missing from the tree. Only when the six rows are
    // present is the edited bit put over what the tree gave.
    bool complete = true;
    for (int each = prop::Anchor1; each <= prop::Anchor6; ++each) complete = complete && row->GetYesRowValue(each) >= 0;
    if (complete) bits = on ? bits | bit : bits & ~bit;
  } else {
    // Several objects (or a row of its own): the row's value alone.
    bits = on ? bits | bit : bits & ~bit;
  }
  object->m_nAnchorFlags = bits;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyModeJoin(CPropertyGridManager& m, CDrawObj* object,
                                                                         CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  const int value = ParseNumber(row->GetValue());
  const bool active = m.m_nCurrentState == 2 || m.m_nCurrentState == 4;
  // A reference to the field that belongs to the current state, so the refusal below shows the
  // stored join and the last line writes to that same field.
  int& join = active ? object->m_nActiveModeJoin : object->m_nInactiveModeJoin;
  if (m.ApplyJoinRow(row, object, value, 1)) {
    m.SetRowValue(prop::ModeJoin, item, 4, join, 0);
    return Outcome::Refused;
  }
  join = value;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyImage(CPropertyGridManager& m, CDrawObj* object,
                                                                      CProperty* row, CDrawObjPropState* target,
                                                                      int id) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  // Without a state the general path takes over, which looks up the state that the display reads
  // and stores through the table entry.
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  // Legends, sliders, gauges, images, push buttons, video windows
  // and vertical scroll lists keep a state image.
  if (classId != 11 && classId != kClassSlider && classId != kClassGauge && classId != kClassImage &&
      classId != kClassButton && classId != kClassVideo && classId != kClassRgbVideo && classId != 39)
    return Outcome::NoRule;
  // Comes before the name is read or written, so that for a slider or gauge both concern the
  // graphic whose rows are being edited.
  target->SelectImage(m.m_nGraphicPartIds != 0 ? 1 : 0);
  CString name = row->GetValue();
  const CString current = target->GetImageName();
  // An emptied row does not remove the picture: the present name goes back into the row and is
  // applied again. Removing needs an explicit "<None>", which is turned into an empty name.
  if (name.IsEmpty() && !current.IsEmpty()) {
    m.SetRowText(prop::Image, item, 1, current);
    name = current;
  } else if (name.IsEmpty()) {
    m.SetRowText(prop::Image, item, 1, "<None>");
  } else if (name == "<None>") {
    name.Empty();
  }
  target->SetImageName(name);
  CObjectProject* project = object->GetDocument();
  // A name unknown to the project gives null. The name is still stored in the state, but no
  // picture is bound to it.
  CObjectResource* resource = name.IsEmpty() || !project ? nullptr : project->FindImageResource(name, FALSE);
  // This kind of video window keeps the name in its state alone, without binding a picture.
  if (classId != kClassRgbVideo) {
    if (CResContainer* container = target->GetImageContainer()) {
      // The picture the state showed before gives its reference back.
      container->BindOwned(object, resource);
      container->SetResourceName(name);
    }
  }
  if (classId != kClassRgbVideo) object->Invalidate();
  // The fitting comes before the next two lines, as it can change the image size that those rows
  // then show.
  object->FitStateImage(target);
  m.SetRowValue(prop::GraphicWidth, item, 4, target->GetImageWidth(), 0);
  m.SetRowValue(prop::GraphicHeight, item, 4, target->GetImageHeight(), 0);
  m.UpdateImageRows(resource ? resource->GetImageResource() : nullptr, row, object, target,
                    prop::Image + m.m_nGraphicPartIds, classId, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyDigitFormat(CPropertyGridManager& m, CDrawObj* object,
                                                                            CProperty* row, CDrawObjPropState* target,
                                                                            int id) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  // The digit count of a digital gauge from its sample text; a
  // decimal format that needs more digits widens the count.
  auto* digital = dynamic_cast<CDigitalGaugePropState*>(target);
  if (!digital || number < 0) return Outcome::NoRule;
  const CString text = row->GetValue();
  if (id == prop::Digits) {
    static const char* const kSamples[] = {"12", "123", "1234", "12345"};
    // The fallback for a text that is none of the samples. A sample decides by its length: "1234"
    // is the third one, i = 2, and gives 4 digits.
    int digits = number + 1;
    for (int i = 0; i < 4; ++i)
      if (text == kSamples[i]) digits = i + 2;
    digital->m_nDigits = digits;
    return Outcome::Stored;
  }
  digital->m_nDecimalPosition = number;
  if (!IsNumberFormatAllowed(text, digital->m_nDigits)) {
    // The position in the list sets the new digit count, and the digit row is moved to the same
    // position. The grid is then marked as not loaded and refreshed, so that it shows the changed
    // row.
    digital->m_nDigits = number + 1;
    m.SetRowValue(prop::Digits, item, 1, number, 0);
    if (m.m_pGrid) m.m_pGrid->SetLoaded(FALSE);
    m.RefreshGrid(2);
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySignedDirection(CPropertyGridManager& m,
                                                                                CDrawObj* object, CProperty* row,
                                                                                CDrawObjPropState* target, int id) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  auto* gauge = GaugeState(target);
  if (!gauge) return Outcome::NoRule;
  // The flag is set first. The sign is then offered to the two number rows, their answers are
  // taken back into the state, and the last step makes sure that the signs agree with the flag
  // whatever the rows returned.
  gauge->SetSignedFeedback(number);
  const int sign = number != 0 ? -1 : 1;
  if (CProperty* r = m.SetRowValue(prop::Direction, item, 6, sign, 0)) gauge->m_nDirection = ParseNumber(r->GetValue());
  if (CProperty* r = m.SetRowValue(prop::DimensionValue, item, 6, sign, 0))
    gauge->m_nLineStyle = ParseNumber(r->GetValue());
  // With the flag on, a 5 becomes -5, while 0 and negative numbers stay. With it off, negative
  // numbers go through Negated instead.
  if (number != 0) {
    if (gauge->m_nDirection > 0) gauge->m_nDirection = -gauge->m_nDirection;
    if (gauge->m_nLineStyle > 0) gauge->m_nLineStyle = -gauge->m_nLineStyle;
  } else {
    if (gauge->m_nDirection < 0) gauge->m_nDirection = qv::propgrid::Negated(gauge->m_nDirection);
    if (gauge->m_nLineStyle < 0) gauge->m_nLineStyle = qv::propgrid::Negated(gauge->m_nLineStyle);
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyDirections(CPropertyGridManager& m, CDrawObj* object,
                                                                           CProperty* row, CDrawObjPropState* target,
                                                                           int id) {
  const int item = row->GetItemNumber();
  const int value = ParseNumber(row->GetValue());
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  auto* gauge = GaugeState(target);
  if (!gauge) return Outcome::NoRule;
  // The value's sign is turned later: a number whose negation has no int
  // is refused before anything is stored.
  if (value == INT_MIN) return OutOfRange(m, row, id == prop::Direction ? gauge->m_nDirection : gauge->m_nLineStyle);
  int n = value;
  // In signed mode a typed 40 is stored as -40, and a number that is already negative stays.
  // Without the flag the number is stored with the sign it was typed with.
  if (gauge->GetSignedFeedback() && n >= 0) n = -n;
  (id == prop::Direction ? gauge->m_nDirection : gauge->m_nLineStyle) = n;
  // The row shows the stored number, which may differ in sign from what was typed.
  row->SetValue(FormatNumber(n));
  m.SetRowValue(id, item, 4, n, 0);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyBarOrLine(CPropertyGridManager& m, CDrawObj* object,
                                                                          CProperty* row, CDrawObjPropState* target,
                                                                          int id) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  auto* gauge = GaugeState(target);
  if (!gauge || number < 0) return Outcome::NoRule;
  if (classId == kClassSlider) {
    // The way back from ReadBarOrLine: 1 is stored as 0, 2 as 1, and another number as 2. The
    // second line passes on the shown number, since ShowSliderTypeRows does not take the stored
    // one.
    gauge->m_nBarOrLine = number == 1 ? 0 : number == 2 ? 1 : 2;
    m.ShowSliderTypeRows(object, target, item, number == 1 ? 1 : number == 2 ? 2 : 0);
  } else if (classId == kClassGauge) {
    gauge->m_nBarOrLine = number;
    m.ShowSliderTypeRows(object, target, item, number);
  } else {
    return Outcome::NoRule;
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyDimension(CPropertyGridManager& m, CDrawObj* object,
                                                                          CProperty* row, CDrawObjPropState* target,
                                                                          int id) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  auto* gauge = GaugeState(target);
  if (!gauge || number < 0) return Outcome::NoRule;
  const int join = object->GetMainJoin();
  // The second dimension's join follows the main join, or is 0 without one, as in ReadDimension.
  // It can be typed only while two dimensions are chosen.
  if (CProperty* r = m.SetRowValue(prop::DimensionJoin, 0, 4, join < 1 ? 0 : join + 1, 1))
    r->SetReadOnly(number == 1 ? 0 : 1);
  gauge->m_nLineStyle = number;
  // The choice changes which rows belong to the object, so the grid is asked to load again.
  m.m_bReloadNeeded = 1;
  m.SetRowVisible(prop::BarOrLine, item, number == 0, 1);
  m.SetRowVisible(prop::SecondImage, item, number == 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyStateOption(CPropertyGridManager& m, CDrawObj* object,
                                                                            CProperty* row, CDrawObjPropState* target,
                                                                            int id) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  target->SetStateOption(number);
  // Switching the option off clears both settings that depend on it, in the state and in their
  // rows. Otherwise they would stay in force behind hidden rows.
  if (number == 0) {
    target->SetSignedFeedback(0);
    target->SetLighterDelta(0);
    m.SetRowValue(prop::SignedFeedback, item, 1, 0, 0);
    m.SetRowValue(prop::LighterDelta, item, 1, 0, 0);
  }
  m.SetRowVisible(prop::SignedFeedback, item, number != 0, 1);
  m.SetRowVisible(prop::LighterDelta, item, number != 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyDithering(CPropertyGridManager& m, CDrawObj* object,
                                                                          CProperty* row, CDrawObjPropState* target,
                                                                          int id) {
  const int number = NumberOf(row);
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  if (number < 0) return Outcome::NoRule;
  target->SetDither(number != 0);
  // Style n - 1 belongs to position n. At position 0 the style is left as it was and only the flag
  // goes off.
  if (number != 0) target->SetDitherStyle(number - 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyGraphicsModes(CPropertyGridManager& m, CDrawObj* object,
                                                                              CProperty* row, CDrawObjPropState* target,
                                                                              int id) {
  const int item = row->GetItemNumber();
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  int r = NumberOf(row);
  bool matched = false;
  for (const auto& mode : kGraphicsModes) {
    // The text must match an entry exactly. A text that matches none stores no mode and ends as
    // NoRule, while the rows still follow the row's number.
    if (row->GetValue() != mode.text) continue;
    target->SetGraphicsMode(mode.mode);
    if (mode.noOffset >= 0) SetNoOffset(target, mode.noOffset, m.m_nGraphicPartIds != 0);
    if (mode.shown >= 0) r = mode.shown;
    matched = true;
    break;
  }
  // From here r is a row position and not a mode: 3 is the user specified size and 5 the button
  // that takes the graphic's size.
  for (int dep : {prop::GraphicWidth, prop::GraphicHeight, prop::GraphicX, prop::GraphicY})
    m.SetRowVisible(dep, item, r == 3, 1);
  m.SetRowVisible(prop::GraphicSector, item, r != 2, 1);
  m.SetRowVisible(prop::Height, item, r != 5, 1);
  m.SetRowVisible(prop::Width, item, r != 5, 1);
  // Needs the new mode in the state, so it stays behind the loop that stores it.
  object->FitStateImage(target);
  return matched ? Outcome::Stored : Outcome::NoRule;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyTransparencyKind(CPropertyGridManager& m,
                                                                                 CDrawObj* object, CProperty* row,
                                                                                 CDrawObjPropState* target, int id) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  if (number < 0) return Outcome::NoRule;
  // The chosen number is stored even for a transparent jpg. Such a picture only hides the
  // dithering row, the same exception as in ReadTransparencyKind.
  target->SetExtensionValue(0, number);
  int shown = number;
  const CString name = target->GetImageName();
  if (name.GetLength() >= 3 && name.Right(3).CompareNoCase("jpg") == 0 && target->IsTransparent()) shown = 0;
  m.SetRowVisible(prop::Dithering, item, shown != 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyImageListIndex(CPropertyGridManager& m,
                                                                               CDrawObj* object, CProperty* row,
                                                                               CDrawObjPropState* target, int) {
  const int number = NumberOf(row);
  if (!target || number < 0) return Outcome::NoRule;
  const int item = row->GetItemNumber();
  for (int dep : {prop::ImageOption, prop::Width, prop::Height}) m.SetRowVisible(dep, item, number != 0, 1);
  auto* image = dynamic_cast<CImagePropState*>(target);
  if (object->GetClassID() != kClassImage || !image) return Outcome::Refused;  // nothing kept
  image->m_nImageValue = number;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyImageStretch(CPropertyGridManager& m, CDrawObj* object,
                                                                             CProperty* row, CDrawObjPropState* target,
                                                                             int id) {
  const int classId = object->GetClassID();
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  if (classId != kClassImage && classId != kClassButton) return Outcome::NoRule;
  // "No" stores -1 and not the mode that was set before, so switching stretching on and off does
  // not bring an earlier fill mode back.
  target->SetFillMode(row->GetValue() == "Yes" ? 2 : -1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyScrollVertical(CPropertyGridManager& m,
                                                                               CDrawObj* object, CProperty* row,
                                                                               CDrawObjPropState* target, int id) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  if (!target) return m.ApplyCatalogueEntry(object, row, target, id);
  if (number < 0) return Outcome::NoRule;
  target->SetScrollVertical(number);
  for (int dep : {prop::ScrollAnalogJoin, prop::ScrollCount, prop::ScrollNumber, prop::TextOption})
    m.SetRowVisible(dep, item, number == 1, 1);
  for (int dep : {prop::ScrollRateHigh, prop::ScrollRateLow, prop::ScrollDelayHigh, prop::ScrollDelayLow,
                  prop::ScrollModeLow, prop::ScrollOnce, prop::ScrollModeHigh})
    m.SetRowVisible(dep, item, number == 0, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySizePreset(CPropertyGridManager& m, CDrawObj* object,
                                                                           CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return Outcome::NoRule;
  const int p = number;
  video->m_nSizePreset = p;
  // A locked object cannot be resized, so its size rows and the aspect row are hidden whatever the
  // preset.
  if (object->IsLocked()) {
    for (int dep : {prop::Width, prop::Height, prop::AspectPreset}) m.SetRowVisible(dep, item, 0, 1);
  } else {
    // Below 1 no preset fixes the size, so width and height can be typed. The aspect choice
    // belongs to 0 alone.
    m.SetRowVisible(prop::Width, item, p < 1, 1);
    m.SetRowVisible(prop::Height, item, p < 1, 1);
    m.SetRowVisible(prop::AspectPreset, item, p == 0, 1);
  }
  // The preset divides the page: 2 on a page of 1024 by 768 gives 512 by 384, with fractions
  // dropped. At 1 the window fills the page, so it also has to start at the top left corner.
  if (p > 0) {
    const CSize page = object->GetPageSize();
    m.SetRowText(prop::Width, item, 1, FormatNumber(page.cx / p));
    m.SetRowText(prop::Height, item, 1, FormatNumber(page.cy / p));
    if (p == 1) {
      m.SetRowText(prop::Top, item, 1, "0");
      m.SetRowText(prop::Left, item, 1, "0");
    }
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyAspectPreset(CPropertyGridManager& m, CDrawObj* object,
                                                                             CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return Outcome::NoRule;
  video->m_nAspectPreset = number;
  // Can change the object's rectangle, so the two rows below read the position after this call.
  // Other video kinds keep their size, and the rows then show it unchanged.
  if (auto* plain = dynamic_cast<CVideo*>(object)) plain->ApplySizePreset();
  m.SetRowValue(prop::Width, item, 4, object->GetPosition().Width(), 0);
  m.SetRowValue(prop::Height, item, 4, object->GetPosition().Height(), 0);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyFillModes(CPropertyGridManager&, CDrawObj* object,
                                                                          CProperty* row, CDrawObjPropState* target,
                                                                          int id) {
  const int classId = object->GetClassID();
  // Found by the row's text and not by its position, because the panel numbers its fill modes
  // itself.
  const int mode = pnlGetImageFillModeValue(row->GetValue().GetString(), -1);
  if (id == prop::FillMode) {
    if (!target || (classId != kClassImage && classId != kClassButton)) return Outcome::NoRule;
    target->SetFillMode(mode);
    return Outcome::Stored;
  }
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  if (!animation) return Outcome::NoRule;
  animation->m_nGraphicFillMode = mode;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyAnimationStretch(CPropertyGridManager&,
                                                                                 CDrawObj* object, CProperty* row,
                                                                                 CDrawObjPropState*, int) {
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  if (!animation) return Outcome::NoRule;
  animation->m_nGraphicFillMode = row->GetValue() == "Yes" ? 2 : -1;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySubpageEffects(CPropertyGridManager& m,
                                                                               CDrawObj* object, CProperty* row,
                                                                               CDrawObjPropState*, int id) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  auto* subpage = dynamic_cast<CSubObject*>(object);
  if (!subpage) return Outcome::NoRule;
  int effect = SubpageEffectValue(row->GetValue());
  // On panels of type 7 an exit effect and a translucency exclude each other: an effect of 0 shows
  // the translucence row, another one shows the exit time. ReadTranslucence applies the other half
  // of this rule.
  if (id == prop::ExitEffect && pnlGetEffectType() == 7) {
    m.SetRowVisible(prop::ExitTime, item, effect != 0, 1);
    m.SetRowVisible(prop::Translucence, item, effect == 0, 1);
  }
  // Here the row's position is the effect itself, so the value looked up by name is replaced
  // before it is stored.
  if (pnlGetEffectType() == 2) effect = number;
  (id == prop::EntryEffect ? subpage->m_nEntryEffect : subpage->m_nExitEffect) = effect;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplySubpageTimed(CPropertyGridManager&, CDrawObj* object,
                                                                             CProperty* row, CDrawObjPropState*,
                                                                             int id) {
  const int number = NumberOf(row);
  auto* subpage = dynamic_cast<CSubObject*>(object);
  if (!subpage) return Outcome::NoRule;
  // Switching the time off forgets it; switching it on keeps the
  // stored time (the time row gives the new one).
  if (number == 0) (id == prop::EntryTimed ? subpage->m_nEntrySpeed : subpage->m_nExitSpeed) = -1;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyVideoEffects(CPropertyGridManager& m, CDrawObj* object,
                                                                             CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return Outcome::NoRule;
  const CString name = row->GetValue();
  // The stored value combines the effect with its direction, so the old value is handed in
  // together with the row. The last argument says which part the row gives: 1 the effect, 0 the
  // direction.
  const int effect = GetEffectValue(video->m_nDefEffect, row, 1);
  // A name that is no effect of the panel changes nothing.
  if (GetEffectName(effect) != name) {
    row->SetValue(GetEffectName(video->m_nDefEffect));
    m.RefreshPropertyRow(row);
    return Outcome::Refused;
  }
  video->m_nDefEffect = effect;
  m.SetRowVisible(prop::VideoEffectDirection, item, name != "Cut" && name != "Fade", 1);
  m.SetRowVisible(prop::VideoEffectDuration, item, name != "Cut", 1);
  // "Fly" does not go with the direction "C". When that is what the direction row shows, the row
  // is set to the first direction.
  if (CProperty* direction = m.FindRow(prop::VideoEffectDirection, item);
      direction && name == "Fly" && direction->GetValue() == "C")
    m.SetRowValue(prop::VideoEffectDirection, item, 5, 0, 0);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyVideoEffectDirection(CPropertyGridManager& m,
                                                                                     CDrawObj* object, CProperty* row,
                                                                                     CDrawObjPropState*, int) {
  const int number = NumberOf(row);
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return Outcome::NoRule;
  const int effect = GetEffectValue(video->m_nDefEffect, row, 0);
  // The direction must come back from the value it makes (the fixed
  // codes keep it in two digits, the panel only in its own list).
  if (number < 0 || GetEffectDirection(effect) != number) {
    row->SetSelectedIndex(GetEffectDirection(video->m_nDefEffect));
    m.RefreshPropertyRow(row);
    return Outcome::Refused;
  }
  video->m_nDefEffect = effect;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyTranslucence(CPropertyGridManager& m, CDrawObj* object,
                                                                             CProperty* row, CDrawObjPropState* target,
                                                                             int) {
  const int item = row->GetItemNumber();
  const int value = ParseNumber(row->GetValue());
  auto* subpage = dynamic_cast<CSubObject*>(object);
  int n = value;
  if (!subpage) {
    if (!target) return Outcome::NoRule;
    target->SetTranslucency(n);
    return Outcome::Stored;
  }
  // A subpage reference keeps the translucency itself, while other objects have already returned
  // above after storing it in their state.
  subpage->m_nTranslucency = n;
  if (pnlGetEffectType("") == 7) {
    m.SetRowVisible(prop::ExitEffect, item, n == 0, 1);
    // From here n is the number in the exit effect's row and no longer the translucency. The exit
    // time shows only when that number is not 0.
    if (CProperty* hide = m.FindRow(prop::ExitEffect, item)) n = ParseNumber(hide->GetValue());
    m.SetRowVisible(prop::ExitTime, item, n != 0, 1);
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyVideoEffectDuration(CPropertyGridManager& m,
                                                                                    CDrawObj* object, CProperty* row,
                                                                                    CDrawObjPropState*, int) {
  const int value = ParseNumber(row->GetValue());
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  if (!video) return Outcome::NoRule;
  // The check looks at the row's text, not at the parsed number. When it fails, the stored
  // duration goes back into the row.
  if (!m.CheckEffectDuration(row)) {
    row->SetValue(FormatNumber(video->m_nDefDuration));
    m.RefreshPropertyRow(row);
    return Outcome::Refused;
  }
  video->m_nDefDuration = value;
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyFrameStyleContrast(CPropertyGridManager&, CDrawObj*,
                                                                                   CProperty* row,
                                                                                   CDrawObjPropState* target, int) {
  const int value = ParseNumber(row->GetValue());
  // The contrast of the state's frame style, in percent ("40%" or "40").
  if (!target) return Outcome::NoRule;
  target->SetFrameStyleContrast(value);
  CString text;
  text.Format("%d%%", value);
  row->SetValue(text);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyListTitle(CPropertyGridManager& m, CDrawObj* object,
                                                                          CProperty* row, CDrawObjPropState* target,
                                                                          int id) {
  // An emptied title keeps the one the list has.
  CScrollListPropState* state = dynamic_cast<CVerticalScrollList*>(object) ? nullptr : ScrollListState(object);
  if (!state) return Outcome::NoRule;
  // An undo or redo step may bring back a title that really was empty, so the rule against emptied
  // titles applies to edits alone.
  if (!row->GetValue().IsEmpty() || qv::propgrid::IsReplayingStep())
    return m.ApplyCatalogueEntry(object, row, target, id);
  row->SetValue(state->m_strTitle);
  return Outcome::Refused;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyListFonts(CPropertyGridManager&, CDrawObj* object,
                                                                          CProperty* row, CDrawObjPropState*, int id) {
  if (dynamic_cast<CVerticalScrollList*>(object) ||
      !qv::propgrid::WriteFontField(qv::propgrid::kGridRoad, id, *object, nullptr, row->GetFont()))
    return Outcome::NoRule;
  row->SetValue(FormatFontName(row->GetFont(), pnlIsLimitedFontPanel(PanelTypeOf(*object).GetString())));
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyListJoins(CPropertyGridManager& m, CDrawObj* object,
                                                                          CProperty* row, CDrawObjPropState*, int) {
  const int item = row->GetItemNumber();
  const int value = ParseNumber(row->GetValue());
  // The first item's join of a scrolling list (kept in its first
  // state) or the number of a vertical scroll list: an analog join in
  // the panel's range, else the kept value goes back into the row.
  auto* vertical = dynamic_cast<CVerticalScrollList*>(object);
  CScrollListPropState* state = vertical ? nullptr : ScrollListState(object);
  if (!vertical && !state) return Outcome::NoRule;
  const int old = vertical ? vertical->GetFeedbackAnalogJoin() : state->GetScrollingTextJoin();
  // The two checks number the join types differently: analog is 1 in the first and 2 in the
  // second. The protection comes first, so a protected join does not reach the range check.
  if (m.ApplyJoinRow(row, object, value, 1) || m.RefuseJoinOutOfRange(value, 2)) {
    // The old number is written through the row's id and also straight into the row passed in,
    // which can be an undo step's copy rather than the row in the tree.
    m.SetRowValue(vertical ? prop::ListFeedbackJoin : prop::ListJoin, item, 4, old, 0);
    row->SetValue(FormatNumber(old));
    return Outcome::Refused;
  }
  if (vertical)
    vertical->SetFeedbackAnalogJoin(value);
  else
    state->SetScrollingTextJoin(value);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyListItemRow(CPropertyGridManager& m, CDrawObj* object,
                                                                            CProperty* row, CDrawObjPropState*,
                                                                            int id) {
  const int number = NumberOf(row);
  // A row beyond the list's items (a tree older than the list) changes
  // nothing.
  const int index = row->GetSubItemNumber();
  auto* vertical = dynamic_cast<CVerticalScrollList*>(object);
  CScrollListPropState* state = vertical ? nullptr : ScrollListState(object);
  CVerticalScrollListChildItem* vItem = vertical ? vertical->GetListItem(index) : nullptr;
  CScrollListChildItem* sItem = state ? state->GetItem(index) : nullptr;
  // From here exactly one of the two item pointers is set, and the cases below rely on that when
  // they use sItem because vItem is null.
  if (!vItem && !sItem) return Outcome::NoRule;
  const CString text = row->GetValue();
  switch (id) {
    case prop::ItemText: {
      CObject& item = vItem ? static_cast<CObject&>(*vItem) : *sItem;
      // An item must keep some text. The stored one goes back into the row and into the name of
      // its group, which shows the same text.
      if (text.IsEmpty()) {
        CString stored;
        qv::propgrid::ReadItemTextField(qv::propgrid::kGridRoad, id, item, stored);
        row->SetValue(stored);
        if (row->GetParent()) row->GetParent()->SetName(stored);
        if (!row->IsReadOnly()) m.RefreshPropertyRow(row);
        return Outcome::Refused;
      }
      qv::propgrid::WriteItemTextField(qv::propgrid::kGridRoad, id, item, text);
      // The group above carries the item's text as its name and has to follow it.
      if (row->GetParent()) row->GetParent()->SetName(text);
      return Outcome::Stored;
    }
    case prop::ItemDigitalJoin:
      // A scrolling list asks before it accepts an item without a join, and Cancel is the default
      // button. A vertical scroll list stores the number without asking.
      if (sItem) {
        if (text == "0" || text == "None") {
          const int answer = m.AskQuestion(
              "There are one or more text items in the scrolling list object that do not have a join assigned. "
              "Unless joins are assigned to these text items, error will be generated when this project is compiled.",
              MB_OKCANCEL | MB_DEFBUTTON2);
          if (answer != IDOK) {
            row->SetValue(FormatNumber(sItem->m_nNumber));
            if (!row->IsReadOnly()) m.RefreshPropertyRow(row);
            return Outcome::Refused;
          }
          // Reached for "0" and "None" alike, so the word is not sent through the number parser.
          sItem->m_nNumber = 0;
        } else {
          sItem->m_nNumber = ParseNumber(text);
        }
      } else {
        vItem->m_nDigitalJoin = ParseNumber(text);
      }
      return Outcome::Stored;
    case prop::ItemPageFlip:
    case prop::ItemTemplateData:
      qv::propgrid::WriteItemTextField(qv::propgrid::kGridRoad, id,
                                       vItem ? static_cast<CObject&>(*vItem) : static_cast<CObject&>(*sItem), text);
      return Outcome::Stored;
    case prop::ItemSerialJoin:
      // Only items of vertical scroll lists have a serial join, and the same holds for the
      // synchronize switch below.
      if (!vItem) return Outcome::NoRule;
      vItem->m_nSerialJoin = ParseNumber(text);
      return Outcome::Stored;
    default:
      if (!vItem || number < 0) return Outcome::NoRule;
      vItem->m_nSyncIconStates = number;
      return Outcome::Stored;
  }
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyFrame(CPropertyGridManager& m, CDrawObj* object,
                                                                      CProperty* row, CDrawObjPropState*, int) {
  const int classId = object->GetClassID();
  const int item = row->GetItemNumber();
  // The image of one frame, addressed by the row's sub-item; a row
  // beyond the animation's frames (a tree older than the animation)
  // changes nothing.
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  const int frame = row->GetSubItemNumber();
  // Limited to the plain animation: the frames of the other animation kinds, such as the battery
  // display with its named frames, are not changed here.
  if (classId != kClassAnimation || !animation || frame < 0 || frame >= animation->GetFrameCount())
    return Outcome::NoRule;
  const CString name = row->GetValue();
  const CString current = FrameFileName(animation->GetFrameName(frame));
  // An emptied row keeps the frame's file; both the shown row and the row passed in get the name
  // back.
  if (name.IsEmpty() && !current.IsEmpty()) {
    m.SetRowText(prop::Frame, item, 1, current);
    row->SetValue(current);
    return Outcome::Refused;
  }
  // Both names are empty, so there is nothing to change and no undo step is needed.
  if (name == current && name.IsEmpty()) return Outcome::NoRule;
  // The name has to be in place before the resources are loaded, and loading has to come before
  // GetFrameImage, whose picture gives the width and height rows their numbers.
  animation->GetFrameNames().SetAt(frame, name);
  animation->LoadFrameResources();
  if (CImageResource* image = animation->GetFrameImage(frame)) {
    m.SetRowValue(prop::Width, 0, 4, image->GetWidth(), 0);
    m.SetRowValue(prop::Height, 0, 4, image->GetHeight(), 0);
  }
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyAnimationSource(CPropertyGridManager& m,
                                                                                CDrawObj* object, CProperty* row,
                                                                                CDrawObjPropState*, int id) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  if (!animation || number < 0) return Outcome::NoRule;
  // Number 1 means "driven by joins" and is stored as m_bRunLocal 0, the reverse of the row, as in
  // ReadAnimationSource.
  if (id == prop::RunLocal)
    animation->m_bRunLocal = number ? 0 : 1;
  else
    animation->m_bRunAlways = number;
  // Comes after the flags are stored, because UpdateAnimationJoinRows reads them from the object
  // as well as taking the number.
  m.UpdateAnimationJoinRows(object, id, item, number, 1);
  return Outcome::Stored;
}

CPropertyGridManager::Outcome CPropertyGridManager::Rules::ApplyAnimationSwitch(CPropertyGridManager& m,
                                                                                CDrawObj* object, CProperty* row,
                                                                                CDrawObjPropState* target, int id) {
  const int item = row->GetItemNumber();
  const int number = NumberOf(row);
  auto* animation = dynamic_cast<CAnimatedObject*>(object);
  // The general path stores the switch first. If it refuses the edit, the rows are left alone.
  const Outcome outcome = m.ApplyCatalogueEntry(object, row, target, id);
  if (!animation || outcome != Outcome::Stored) return outcome;
  // An animation that runs by itself or all the time shows no join rows, so a stored switch must
  // not bring them up.
  if (animation->m_bRunAlways || animation->m_bRunLocal) return outcome;
  // The group's join row follows the switch (the first, second and
  // fourth group's only while the animation has no join of its own),
  // and its option row too.
  const int show = number != 0;
  // The rows of the switch are found by its id: running forward with number 1 and no main join
  // shows both the forward join and its type, and with a main join the type alone.
  switch (id) {
    case prop::RunForward:
      m.SetRowVisible(prop::ForwardJoin, item, show && !object->GetMainJoin(), 1);
      m.SetRowVisible(prop::ForwardType, item, show, 1);
      break;
    case prop::RunReverse:
      m.SetRowVisible(prop::ReverseJoin, item, show && !object->GetMainJoin(), 1);
      m.SetRowVisible(prop::ReverseType, item, show, 1);
      break;
    case prop::FeedbackToControl:
      m.SetRowVisible(prop::FeedbackJoin, item, show && !object->GetMainJoin(), 1);
      m.SetRowVisible(prop::FeedbackSetsHigh, item, show, 1);
      break;
    case prop::StopWhenJoin: m.SetRowVisible(prop::StopJoin, item, show, 1); break;
    case prop::StopAfterTimes: m.SetRowVisible(prop::Times, item, show, 1); break;
    default: m.SetRowVisible(prop::TouchJoin, item, show, 1); break;
  }
  return outcome;
}

// ---- Undo ----------------------------------------------------------------------------------------------------

std::function<void(CDrawObj*)> qv::propgrid::CaptureRawValues(CDrawObj* object, int state, int item, int baseId) {
  // Returns a function that puts the captured values back, for undoing an edit of the row baseId.
  // For a null object it returns an empty function, and calling an empty std::function throws, so
  // the caller has to test it first.
  if (!object) return {};
  // How the object was shown at the time: which of its states, and where. This part is put back
  // whatever row was edited.
  struct Shown {
    int showsActive, highlighted, inactiveKey, activeKey;
    CRect position;
  } shown{object->m_bShowsActive, object->m_bHighlighted, object->m_nCurrentInactiveKey, object->m_nCurrentActiveKey,
          object->GetPosition()};
  // The values are put back into the object the step names then, which is
  // another one when the page was read back meanwhile: its parts are looked
  // up again.
  auto stateOf = [state, item](CDrawObj* o) -> CDrawObjPropState* {
    CDrawObjPropState* found = nullptr;
    switch (state) {
      case 2: found = o->GetActivePropState(item); break;
      // The highlighted states exist only when their list does; without it the lookup ends at the
      // inactive state below. The active and highlighted lookups also fall back on it when they
      // find nothing.
      case 3: found = o->GetHighlightedInactiveStateList() ? o->GetInactiveThemePropState(item) : nullptr; break;
      case 4: found = o->GetHighlightedActiveStateList() ? o->GetActiveThemePropState(item) : nullptr; break;
      default: break;
    }
    return found ? found : o->GetInactivePropState(item);
  };
  // Stays empty when no branch below fits the row, and then only the position and the shown state
  // are restored. The first fitting branch wins, so a narrower condition has to stand before a
  // wider one.
  std::function<void(CDrawObj*)> extra;
  CDrawObjPropState* s = stateOf(object);
  auto* button = dynamic_cast<CPushButton*>(object);
  if (button && (baseId == prop::PageFlip || (baseId >= prop::PageFlipEffect && baseId <= prop::PageFlipEffectTimed))) {
    // The three belong together, since choosing an effect can change the duration and the flip
    // decides whether the effect applies.
    const CString flip = button->m_strPageFlip;
    const int effect = button->m_nJumpEffect, duration = button->m_nJumpEffectDuration;
    extra = [flip, effect, duration](CDrawObj* o) {
      auto* now = dynamic_cast<CPushButton*>(o);
      if (!now) return;
      now->m_strPageFlip = flip;
      now->m_nJumpEffect = effect;
      now->m_nJumpEffectDuration = duration;
    };
  } else if (s && (baseId == prop::Dithering || baseId == prop::TransparencyKind)) {
    const BOOL dither = s->IsDither();
    const int style = s->GetDitherStyle(), mode = s->GetGraphicsMode(), option2 = s->GetSecondStateOption();
    const int width = s->GetImageWidth(), height = s->GetImageHeight();
    // The old values are captured by copy, together with the lookup of the state. No pointer to
    // the state itself is kept, since the object may have been replaced by the time of the undo.
    extra = [stateOf, dither, style, mode, option2, width, height](CDrawObj* o) {
      CDrawObjPropState* now = stateOf(o);
      if (!now) return;
      now->SetDither(dither);
      now->SetDitherStyle(style);
      now->SetGraphicsMode(mode);
      now->SetSecondStateOption(option2);
      now->SetImageWidth(width);
      now->SetImageHeight(height);
    };
  } else if (auto* gauge = GaugeState(s); gauge && baseId >= prop::SignedDirection && baseId <= prop::Dimension) {
    // An edit of one of these rows can change several fields, as ApplySignedDirection turns the
    // sign of both numbers, so the four are kept and restored as a set.
    const int direction = gauge->m_nDirection, dimension = gauge->m_nLineStyle, type = gauge->m_nBarOrLine;
    const int sign = gauge->GetSignedFeedback();
    extra = [stateOf, direction, dimension, type, sign](CDrawObj* o) {
      auto* now = GaugeState(stateOf(o));
      if (!now) return;
      now->m_nDirection = direction;
      now->m_nLineStyle = dimension;
      now->m_nBarOrLine = type;
      now->SetSignedFeedback(sign);
    };
  } else if (auto* itemNames = dynamic_cast<CNavigationEntries*>(object);
             itemNames &&
             (baseId == prop::ItemTextFirst || (baseId >= prop::ItemTextSecond && baseId <= prop::ItemTextLast))) {
    // The item names as they were: setting one fills an empty list.
    std::vector<CString> kept;
    for (INT_PTR i = 0; i < itemNames->GetNavigationEntries().GetSize(); ++i)
      kept.push_back(itemNames->GetNavigationEntries()[i]);
    extra = [kept](CDrawObj* o) {
      auto* now = dynamic_cast<CNavigationEntries*>(o);
      if (!now) return;
      // Cleared first, so that a list that was empty before the edit is empty again and not left
      // with 16 empty names.
      now->GetNavigationEntries().RemoveAll();
      for (const CString& name : kept) now->GetNavigationEntries().Add(name);
    };
  } else if (auto* subpage = dynamic_cast<CSubObject*>(object);
             subpage && baseId >= prop::EntryTime && baseId <= prop::ExitTimed) {
    // Effects and speeds of both directions are kept, whichever of the rows was edited.
    const int entry = subpage->m_nEntrySpeed, exitTime = subpage->m_nExitSpeed;
    const int entryEffect = subpage->m_nEntryEffect, exitEffect = subpage->m_nExitEffect;
    extra = [entry, exitTime, entryEffect, exitEffect](CDrawObj* o) {
      auto* now = dynamic_cast<CSubObject*>(o);
      if (!now) return;
      now->m_nEntrySpeed = entry;
      now->m_nExitSpeed = exitTime;
      now->m_nEntryEffect = entryEffect;
      now->m_nExitEffect = exitEffect;
    };
  } else if (auto* window = dynamic_cast<CVideoWindowBase*>(object);
             window && (baseId == prop::VideoEffect || baseId == prop::VideoDefaultEffect ||
                        baseId == prop::VideoEffectDirection || baseId == prop::VideoEffectDuration)) {
    // The effect number also contains the direction, so the direction row needs no value of its
    // own.
    const int effect = window->m_nDefEffect, duration = window->m_nDefDuration;
    extra = [effect, duration](CDrawObj* o) {
      auto* now = dynamic_cast<CVideoWindowBase*>(o);
      if (!now) return;
      now->m_nDefEffect = effect;
      now->m_nDefDuration = duration;
    };
  } else if (baseId == prop::Translucence) {
    auto* reference = dynamic_cast<CSubObject*>(object);
    const int translucency = reference ? reference->m_nTranslucency : s ? s->GetTranslucency() : 0;
    // A reference keeps it itself, other objects in their state.
    extra = [stateOf, translucency](CDrawObj* o) {
      if (auto* now = dynamic_cast<CSubObject*>(o))
        now->m_nTranslucency = translucency;
      else if (CDrawObjPropState* held = stateOf(o))
        held->SetTranslucency(translucency);
    };
  } else if (auto* video = dynamic_cast<CVideoWindowBase*>(object); video && baseId == prop::VideoInput) {
    // A source the panel has no name for reads as its default source.
    const int source = video->m_nDefInput;
    extra = [source](CDrawObj* o) {
      if (auto* now = dynamic_cast<CVideoWindowBase*>(o)) now->m_nDefInput = source;
    };
  } else if (auto* list = dynamic_cast<CVerticalScrollList*>(object);
             list && (IsIconRowId(baseId) || (baseId >= prop::ItemText && baseId <= prop::ItemSynchronize))) {
    // Every item's texts and icons: a synchronized item's icon edit reaches
    // all four states, and an emptied text is no edit (so an empty text
    // comes back only this way).
    struct Icon {
      // What belongs to one icon: its name and picture, the drawing settings of its container, and
      // the compression and join that the list item keeps for it.
      CString name;
      CObjectResource* image;
      BOOL dither, transparent;
      int style, compressed, join;
      COLORREF bleed;
    };
    std::vector<std::array<Icon, CVerticalScrollListChildItem::kIconCount>> icons;
    std::vector<CString> texts;
    for (int i = 0; i < list->GetListItemCount(); ++i) {
      CVerticalScrollListChildItem* listItem = list->GetListItem(i);
      texts.push_back(listItem->m_strText);
      auto& each = icons.emplace_back();
      for (int t = 0; t < CVerticalScrollListChildItem::kIconCount; ++t) {
        const CResContainer* icon = listItem->GetIcon(t);
        each[t] = {icon->GetResourceName(),        icon->GetResourceItem(), icon->m_bDither,
                   icon->m_bTransparent,           icon->m_nDitherStyle,    listItem->GetIconCompressed(t),
                   listItem->GetIconAnalogJoin(t), icon->m_crBleed};
      }
    }
    extra = [icons, texts](CDrawObj* o) {
      auto* now = dynamic_cast<CVerticalScrollList*>(o);
      if (!now) return;
      // Limited by the present number of items and by the captured one, so items added in the
      // meantime are left as they are and removed ones are not looked up.
      for (int i = 0; i < now->GetListItemCount() && i < static_cast<int>(icons.size()); ++i) {
        CVerticalScrollListChildItem* listItem = now->GetListItem(i);
        listItem->m_strText = texts[i];
        for (int t = 0; t < CVerticalScrollListChildItem::kIconCount; ++t) {
          const Icon& was = icons[i][t];
          CResContainer* icon = listItem->GetIcon(t);
          // Binds again only when the picture differs from the captured one. A captured null takes
          // the binding away instead.
          if (icon->GetResourceItem() != was.image) {
            if (was.image) {
              icon->BindOwned(now, was.image);
            } else {
              icon->SetResourceItem(nullptr, FALSE);
            }
          }
          // Set after the binding, so that the icon ends with the captured name whether or not the
          // binding was changed.
          icon->SetResourceName(was.name);
          icon->m_bDither = was.dither;
          icon->m_bTransparent = was.transparent;
          icon->m_nDitherStyle = was.style;
          icon->m_crBleed = was.bleed;
          listItem->SetIconCompressed(t, was.compressed);
          listItem->SetIconAnalogJoin(t, was.join);
        }
      }
    };
  } else if (auto* bars = dynamic_cast<CVerticalScrollList*>(object); bars && BarGraphicOf(baseId) >= 0) {
    // Both bar graphics, with the project images they are bound to.
    struct Graphic {
      CString name;
      CObjectResource* image;
      BOOL dither, transparent;
      int style, compressed;
      COLORREF bleed;
    };
    std::array<Graphic, 2> graphics;
    // Both graphics are captured although the row belongs to one of them, so the restoring
    // function does not need the row's id.
    for (int g = 0; g < 2; ++g) {
      const CResContainer* c = bars->GetBarImage(g);
      graphics[g] = {c->GetResourceName(), c->GetResourceItem(),           c->m_bDither, c->m_bTransparent,
                     c->m_nDitherStyle,    bars->GetBarImageCompressed(g), c->m_crBleed};
    }
    extra = [graphics](CDrawObj* o) {
      auto* now = dynamic_cast<CVerticalScrollList*>(o);
      if (!now) return;
      for (int g = 0; g < 2; ++g) {
        const Graphic& was = graphics[g];
        CResContainer* c = now->GetBarImage(g);
        if (c->GetResourceItem() != was.image) {
          if (was.image)
            c->BindOwned(now, was.image);
          else
            c->SetResourceItem(nullptr, FALSE);
        }
        // As with the icons, the name follows the binding, and the settings are written back
        // whether or not the picture changed.
        c->SetResourceName(was.name);
        c->m_bDither = was.dither;
        c->m_bTransparent = was.transparent;
        c->m_nDitherStyle = was.style;
        c->m_crBleed = was.bleed;
        now->SetBarImageCompressed(was.compressed, g);
      }
    };
  } else if (auto* animation = dynamic_cast<CAnimatedObject*>(object); animation && baseId == prop::Frame) {
    const CStringArray names = animation->GetFrameNames();
    extra = [names](CDrawObj* o) {
      auto* now = dynamic_cast<CAnimatedObject*>(o);
      if (!now) return;
      // The names alone do not change what is drawn; the resources have to be loaded for them
      // again.
      now->GetFrameNames().Copy(names);
      now->LoadFrameResources();
    };
  } else if (s && (baseId == prop::Image || baseId == prop::GraphicsMode || baseId == prop::ButtonGraphicsMode)) {
    // The image settings of a state are many and class-specific: the
    // whole record is put back, with the resource its graphic was bound to.
    s->SelectImage(0);
    // Taken after graphic 0 is selected, so the resource is that of the first graphic. The
    // restoring function selects the same one before it binds.
    CResContainer* container = s->GetImageContainer();
    CObjectResource* resource = container ? container->GetResourceItem() : nullptr;
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      // Reading back below must use this same number, because it decides the layout of the record.
      // Changing it in one place would make the bytes unreadable for the other.
      ar.Context().fileVersion = 6200;
      s->Serialize(ar);
      // Writes out what the archive still holds in its buffer. Without it, the bytes detached from
      // the file could be incomplete.
      ar.Close();
    }
    // Shared, because a std::function can be copied: its copies then use one set of bytes instead
    // of each carrying the whole record.
    auto bytes = std::make_shared<std::vector<BYTE>>(file.Detach());
    extra = [stateOf, resource, bytes](CDrawObj* o) {
      CDrawObjPropState* now = stateOf(o);
      if (!now) return;
      CMemFile in(bytes->data(), bytes->size());
      CArchive ar(&in, CArchive::load);
      ar.Context().fileVersion = 6200;
      now->Serialize(ar);
      now->SelectImage(0);
      // The captured resource is bound again here, to the object given at that time, which also
      // covers a page read back in the meantime.
      if (CResContainer* c = now->GetImageContainer()) c->BindOwned(o, resource);
    };
  } else if (auto* vertical = dynamic_cast<CVerticalScrollList*>(object);
             vertical && (baseId == prop::ListFeedbackJoin || baseId == prop::ListJoin)) {
    // The list number is kept as text ("" reads as 0).
    const CString join = vertical->m_strFeedbackAnalogJoin;
    extra = [join](CDrawObj* o) {
      if (auto* now = dynamic_cast<CVerticalScrollList*>(o)) now->m_strFeedbackAnalogJoin = join;
    };
  } else if (auto* digital = dynamic_cast<CDigitalGaugePropState*>(s);
             digital && (baseId == prop::Digits || baseId == prop::DecimalPosition)) {
    // Choosing a decimal position can widen the digit count, so both are kept for either row.
    const int digits = digital->m_nDigits, position = digital->m_nDecimalPosition;
    extra = [stateOf, digits, position](CDrawObj* o) {
      auto* now = dynamic_cast<CDigitalGaugePropState*>(stateOf(o));
      if (!now) return;
      now->m_nDigits = digits;
      now->m_nDecimalPosition = position;
    };
  } else if (baseId == prop::CornerSwitch) {
    // ApplyCornerSwitch sets the style to 0 for any choice but the first, so the style has to be
    // remembered along with the switch.
    const int style = object->GetStyle();
    extra = [style](CDrawObj* o) { o->SetStyle(style); };
  } else if (baseId == prop::StateOption && s) {
    // ApplyStateOption clears this flag when the option goes to 0; putting the option back would
    // not bring it along.
    const int option = s->GetSignedFeedback();
    extra = [stateOf, option](CDrawObj* o) {
      if (CDrawObjPropState* now = stateOf(o)) now->SetSignedFeedback(option);
    };
  }
  // The row's own values come first and the position after them, so a move that restoring them may
  // cause is put right as well. The object is moved, and its states are selected, only where they
  // differ from what was captured.
  return [shown, extra](CDrawObj* o) {
    if (!o) return;
    if (extra) extra(o);
    if (o->GetPosition() != shown.position) o->MoveToRect(shown.position);
    o->m_bShowsActive = shown.showsActive;
    o->m_bHighlighted = shown.highlighted;
    if (o->m_nCurrentInactiveKey != shown.inactiveKey) o->SelectInactiveState(shown.inactiveKey);
    if (o->m_nCurrentActiveKey != shown.activeKey) o->SelectActiveState(shown.activeKey);
  };
}
