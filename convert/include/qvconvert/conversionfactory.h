// The conversion factory: which class converts an object for the target
// panel. An object kind fills a family-neutral description of its
// conversion (its kind, its state counts, the values only some families
// keep) and asks the factory; each panel family registers, once, the
// builders of the kinds it has classes for (a registration file in the
// family's folder), and a family without a builder for a kind takes the
// generic family's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvconvert/convtypes.h"
#include "qvconvert/keynavigation.h"
#include "qvcore/geometry.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"

class CControlConversion;
class CImageResource;
class CPanelButtonState;
class CPanelPageConversion;

namespace qv::convert {

// The conversion families a compile builds for (the Fennik flash family
// makes projects only; its kinds are no one's).
enum class Family { runtime, remote, odn, handheld, zkt, zdlx, fennik, grn, generic, fennikFlash };

// Which of the families' own classes a kind's choice looks at: `any` takes
// every family, the button, gauge and slider tables leave out the families
// that have no such class, and the border takes the remote family where the
// others would take the generic one; the picture takes the remote family
// on compiler type 6 and the generic one on the ZDLX panels.
enum class KindTable { any, button, gauge, slider, border, image };

// The family of the target, first match wins: panel code 4 on the PC
// runtime panel, or compiler type 9: the runtime panel; panel code 5: the
// remote family (button table only); compiler type 5: ODN; compiler types
// 10 (handheld, any and button tables), 12 (ZKT) and 13 (ZDLX) (any and
// gauge tables; 10 and 12 also the image table), 14 (Fennik) and 15 (GRN,
// not the slider table); else the generic family, which the border table
// turns into the remote one on panel code 5 and the image table on
// compiler type 6.
Family ChooseFamily(KindTable table, int panelCode, int compilerType, bool pcRuntimePanel);

// The name of a family with classes of its own, or of the remote family
// ("Pronto", "ZLT", "ZKT", "ZDLX", "Fennik", "GRN"), as compile messages
// name it; null for the others.
const char* FamilyName(Family family);

// The object kinds the factory builds conversions for.
enum class ConversionKind {
  border,
  line,
  legend,
  subpageRef,
  script,
  analogGauge,
  scrollList,
  text,
  digitalGauge,
  clock,
  time,
  percent,
  hexGauge,
  date,
  image,
  animation,
  battery,
  rfIndicator,
  sound,
  video,
  rgbVideo,
  slider,
  button,
  // A legend of one inactive and one active state that shows an image
  // state's animation list in place of its picture; only the families
  // that keep animation lists in legends register it.
  animationList
};

// A state's looks as a video window's classes take them: its frame and
// its text.
struct VideoLook {
  COLORREF frameColor = 0;
  WORD frameColorFlag = 0;
  int frame = 0;
  int frameStyle = 0;
  int frameContrast = 0;
  COLORREF faceColor = 0;
  WORD faceColorFlag = 0;
  COLORREF textColor = 0;
  WORD textColorFlag = 0;
  std::string text;
  bool hasFont = false;
  LOGFONTA font{};
  int fringe = 0;
  int textSector = 0;
  int scrollTextJoin = 0;
  int indirectText = 0;
  int indirectTextJoin = 0;
  int textStyle = 0;
  COLORREF fringeColor = 0;
  int wordWrap = 0;
  int scrollLimited = 0;
  int textContrast = 0;
  int faceAlpha = 0;
  int translucency = 0;
  int mode = 0;
};

// The frame part of a look onto a state.
template <class State>
void ApplyFrameLook(State* out, const VideoLook& from) {
  out->SetFrameColor(from.frameColor);
  out->SetFrameColorFlag(from.frameColorFlag);
  out->SetFrame(from.frame);
  out->SetFrameStyle(from.frameStyle);
  out->SetFrameContrast(from.frameContrast);
}

// The text part of a look onto a state.
template <class State>
void ApplyTextLook(State* out, const VideoLook& from) {
  out->SetFaceColor(from.faceColor);
  out->SetFaceColorFlag(from.faceColorFlag);
  out->SetTextColor(from.textColor);
  out->SetTextColorFlag(from.textColorFlag);
  out->SetText(from.text.c_str());
  if (from.hasFont) out->SetFont(from.font);
  out->SetFringe(from.fringe);
  out->SetTextJustify(static_cast<JUSTIFICATION>(from.textSector));
  out->SetScrollTextJoin(from.scrollTextJoin);
  out->SetIndirectText(from.indirectText);
  out->SetIndirectTextJoin(from.indirectTextJoin);
  out->SetTextStyle(from.textStyle);
  out->SetFringeColor(from.fringeColor);
  out->SetScrollTextOffset(0);
  out->SetWordWrappedFlag(from.wordWrap);
  out->SetScrollLimitFlag(from.scrollLimited);
  out->SetTextContrast(from.textContrast);
  out->SetTextFringeAlphaValue(from.faceAlpha);
}

// A button's page jump as the families take it.
struct PageJump {
  bool accepted = false;
  std::string flip;    // the target's name
  bool found = false;  // the target is a page of the project
  int pageJoin = 0;
  int effect = 0;  // the jump effect: the button's, else the page's, else the project's
  int effectDuration = 0;
};

// What a kind hands the family that builds its conversion.
struct ConversionDescription {
  ConversionKind kind = ConversionKind::border;
  int inactiveCount = 1;
  int activeCount = 0;
  // The values common to every object, filled into the conversion the
  // family made before the family adds its own (null: none).
  std::function<void(CControlConversion&)> fillCommon;
  // The looks of the states, filled last by every family that keeps them
  // as states (null: none).
  std::function<void(CControlConversion&)> fillStates;
  // A line's points.
  std::vector<POINT> points;
  // A kind drawn as a picture by the families that take it so: the
  // picture of each of the first `pictureCount` inactive states.
  int pictureCount = 0;
  std::function<CImageResource*(int index)> statePicture;
  // A sub-page reference's navigation, transitions and logic join, kept
  // by the families whose classes have them.
  // A picture's image, its file name and how it is dithered, for the
  // families that show it on a button.
  struct Picture {
    CImageResource* image = nullptr;
    std::string name;
    int dither = 0;
    unsigned long ditherStyle = 0;
  } picture;
  // An animation's touch join, kept where the panel runs the object's own
  // logic by the families whose classes have it.
  struct Animation {
    bool localLogic = false;
    int touchDigitalJoin = 0;
  } animation;
  // A sound's file name, bytes and join (the name and the bytes stay the
  // caller's until the conversion is done).
  struct Sound {
    const char* fileName = nullptr;
    const unsigned char* data = nullptr;
    int size = 0;
    int join = 0;
  } sound;
  // A video window's values: its pad, inputs, effects, joins, aspect and
  // stream, and its looks (the current inactive state's first, then those
  // of the active states from the second on).
  struct Video {
    int padType = 0;
    int defInput = 0;
    int inputJoin = 0;
    int defEffect = 0;
    int effectJoin = 0;
    int defDuration = 0;
    int durationJoin = 0;
    int heightJoin = 0;
    int leftJoin = 0;
    int topJoin = 0;
    int widthJoin = 0;
    int runtimeRatio = 0;
    int blackBarRatio = 0;
    int blackBarValue = 0;
    int blackBarJoin = 0;
    int aspectJoin = 0;
    bool hasStream = false;  // the window's state keeps a stream address
    int urlSerialJoin = 0;
    std::string urlPath;
    bool hasOffset = false;  // an RGB window's pixel offsets
    int xOffset = 0;
    int yOffset = 0;
    std::vector<VideoLook> looks;
  } video;
  // Key navigation: the panel's kind (1 the focus form, 2 the exits form),
  // whether the object takes part, its slew rate and selection focus join,
  // its focus form, its exits form made on request (making it completes
  // the object's forward lists), and the report that the family made the
  // navigation (highlighted and selected) states.
  struct Navigation {
    int kind = 0;
    int supported = 0;
    int slewRate = 0;
    int selFocusJoin = 0;
    FocusNavigation focus;
    // A button's forward data into sub-page references, by direction.
    std::vector<SubrefForward> subrefForward[4];
    std::function<ExitsNavigation()> exits;
    std::function<void()> statesMade;
  } navigation;
  // A button's page jump (worked out on request: its target found and
  // compiled, or "Return"; a target that is not compiled is reported
  // then), its key click and its pictures for the families that draw it.
  struct Button {
    bool handlesJump = false;  // the family's feedback, page jump and key click
    std::function<const PageJump&()> pageJump;
    int panelCode = 0;
    bool jumpToLink = false;
    std::string link;
    int ownEffect = 0;
    int suppressKeyClick = 0;
    bool keyClickSound = false;  // the panel has a key click or a first sound
    std::string remoteJump;      // the remote family's page jump name
    // The handheld family's first inactive (kind 0) and active (1) state.
    std::function<void(int kind, CPanelButtonState* state)> drawFirstState;
    // The remote family's pictures: the first `pictureCounts[kind]` states
    // of each kind, drawn when the state is there.
    int pictureCounts[2] = {0, 0};
    std::function<CImageResource*(int kind, int index, bool shown)> remotePicture;
  } button;
  // A slider's spring return, key click and digital join.
  struct Slider {
    int springReturned = 0;
    int suppressKeyClick = 0;
    int digitalJoin = 0;
  } slider;
  struct SubpageRef {
    int navigation = 0;  // the panel's navigation kind (1 focus, 2 exits)
    int supportsNavigation = 0;
    int focusJoin = 0;
    int navigationOffset = 0;
    std::vector<int> exits;  // the numbers (from 1) of the exits that are set
    unsigned short entryEffect = 0;
    unsigned short exitEffect = 0;
    bool reducedModel = false;  // a panel model that shows no transition effects
    bool localLogic = false;    // the panel runs the reference's own logic
    int logicJoin = 0;
  } subpageRef;
};

// Makes the family's conversion of a described object on the page; null
// when the family cannot convert it there.
using ConversionMaker =
    std::function<std::unique_ptr<CControlConversion>(CPanelPageConversion* page, const ConversionDescription& what)>;
// Adds the family's own values from the description once the common ones
// are filled, before the states' looks (may be null).
using ConversionFinisher = std::function<void(CControlConversion& conversion, const ConversionDescription& what)>;

// Adds the values that the family's builder of the described kind adds
// (for a family whose classes are another's).
void FinishAs(Family family, CControlConversion& conversion, const ConversionDescription& what);

// The finisher of a family whose classes of a kind are another family's:
// that family's finisher.
template <Family Like>
void FinishLike(CControlConversion& conversion, const ConversionDescription& what) {
  FinishAs(Like, conversion, what);
}

// The finisher of a sound class: the file name, the size, the bytes (as
// the class takes them) and the join.
template <class Sound, class Byte>
void GiveSound(CControlConversion& conversion, const ConversionDescription& what) {
  auto& sound = static_cast<Sound&>(conversion);
  sound.SetFileName(what.sound.fileName);
  sound.SetDataSize(what.sound.size);
  sound.SetData(reinterpret_cast<const Byte*>(what.sound.data));
  sound.SetJoin(what.sound.join);
}

// A slider's spring return, key click and digital join onto its class.
template <class Slider>
void GiveSliderValues(Slider& slider, const ConversionDescription& what) {
  slider.SetSpringReturned(what.slider.springReturned);
  slider.SetSuppressKeyClick(what.slider.suppressKeyClick);
  slider.SetDigitalJoin(what.slider.digitalJoin);
}

// A video window's inputs, effects and joins onto its class.
template <class Video>
void GiveVideoValues(Video& video, const ConversionDescription& what) {
  const auto& v = what.video;
  video.SetDefInput(v.defInput);
  video.SetInputJoin(v.inputJoin);
  video.SetDefEffect(v.defEffect);
  video.SetEffectJoin(v.effectJoin);
  video.SetDefDuration(v.defDuration);
  video.SetDurationJoin(v.durationJoin);
  video.SetJoinHeight(v.heightJoin);
  video.SetJoinLeft(v.leftJoin);
  video.SetJoinTop(v.topJoin);
  video.SetJoinWidth(v.widthJoin);
}

// How a family shows the states of a kind: with their looks, or as the
// pictures the description draws (the states' looks are not filled then).
enum class StateLooks { filled, drawn };

// Registers a family's builder of a kind (a family's registration file
// makes one object of this class per kind it converts).
class ConversionRegistrar {
 public:
  ConversionRegistrar(ConversionKind kind, Family family, ConversionMaker make, ConversionFinisher finish = nullptr,
                      StateLooks looks = StateLooks::filled);
};

// Makers of the usual forms: a class built from the page and the inactive
// state count, or from the page and both counts.
template <class Conversion>
std::unique_ptr<CControlConversion> MakeWithCount(CPanelPageConversion* page, const ConversionDescription& what) {
  return std::make_unique<Conversion>(page, what.inactiveCount);
}
template <class Conversion>
std::unique_ptr<CControlConversion> MakeWithCounts(CPanelPageConversion* page, const ConversionDescription& what) {
  return std::make_unique<Conversion>(page, what.inactiveCount, what.activeCount);
}
// A class that keeps one state, the first inactive one.
template <class Conversion>
std::unique_ptr<CControlConversion> MakeWithOneState(CPanelPageConversion* page, const ConversionDescription&) {
  return std::make_unique<Conversion>(page, 1);
}
// The finisher of a line class: its points and their number.
template <class Line>
void GiveLinePoints(CControlConversion& conversion, const ConversionDescription& what) {
  auto& line = static_cast<Line&>(conversion);
  const int count = static_cast<int>(what.points.size());
  line.SetNumPoints(count);
  line.SetPoints(what.points.data(), count);
}

// TRUE when the family registered a builder of the kind.
bool HasConversion(ConversionKind kind, Family family);
// TRUE when BuildConversion has a builder for the kind and family (the
// family's or the generic one).
bool CanBuild(ConversionKind kind, Family family);

// The conversion of the described object for the family (the generic
// family's builder when the family has none for the kind): made, the
// common values filled, the family's own values added, the states' looks
// filled (unless the family draws them). Null when neither
// has a builder or the builder cannot convert the object on that page.
std::unique_ptr<CControlConversion> BuildConversion(Family family, CPanelPageConversion* page,
                                                    const ConversionDescription& what);

}  // namespace qv::convert
