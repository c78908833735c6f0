// The conversion factory: the family a kind's table chooses, the class each
// family builds for a kind (the generic family's where it has none), the
// steps a build takes, and the values only some families keep.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "convtest.h"
#include "qvconvert/conversionfactory.h"
#include "qvconvert/fennik.h"
#include "qvconvert/grn.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/odn.h"
#include "qvconvert/panelmedia.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/paneltexts.h"
#include "qvconvert/pronto.h"
#include "qvconvert/velkorcontrols.h"
#include "qvconvert/zkt.h"
#include "qvconvert/zlt.h"

namespace {

// The dynamic type of the conversion a pointer holds.
template <typename Pointer>
const std::type_info& TypeOf(const Pointer& made) {
  // For a polymorphic class, typeid gives the dynamic type when it is applied to an object, not to
  // a pointer. The pointer must not be null here, so the tests assert that before they call this.
  // Raw and smart pointers both work.
  const auto& object = *made;
  return typeid(object);
}

using qv::convert::BuildConversion;
using qv::convert::ChooseFamily;
using qv::convert::ConversionDescription;
using qv::convert::ConversionKind;
using qv::convert::Family;
using qv::convert::KindTable;

TEST(ConversionFamily, TheKindsTableChoosesTheFirstMatchingFamily) {
  struct Case {
    KindTable table;
    int panelCode, compilerType;
    bool pcRuntime;
    Family family;
  };
  // The order of the checks shows in rows that could match twice. Panel code 5 sends a button to
  // the remote family for compiler types 3 and 5, yet type 9 still gives the runtime. With code 4
  // and type 3, the pcRuntime flag alone turns generic into runtime. The gauge and slider rows
  // show that a table may lack a family: type 10 is handheld for any but generic for a gauge.
  const Case cases[] = {
      {KindTable::any, 4, 3, true, Family::runtime},
      {KindTable::any, 4, 3, false, Family::generic},
      {KindTable::any, 1, 9, false, Family::runtime},
      {KindTable::any, 5, 3, false, Family::generic},
      {KindTable::button, 5, 3, false, Family::remote},
      {KindTable::button, 5, 5, false, Family::remote},
      {KindTable::button, 5, 9, false, Family::runtime},
      {KindTable::any, 1, 5, false, Family::odn},
      {KindTable::any, 1, 10, false, Family::handheld},
      {KindTable::gauge, 1, 10, false, Family::generic},
      {KindTable::button, 1, 12, false, Family::generic},
      {KindTable::gauge, 1, 12, false, Family::zkt},
      {KindTable::any, 1, 13, false, Family::zdlx},
      {KindTable::slider, 1, 13, false, Family::generic},
      {KindTable::slider, 1, 14, false, Family::fennik},
      {KindTable::any, 1, 15, false, Family::grn},
      {KindTable::slider, 1, 15, false, Family::generic},
      {KindTable::any, 1, 1, false, Family::generic},
      // The border takes the remote family where the others take the
      // generic one, and only there.
      {KindTable::border, 5, 3, false, Family::remote},
      {KindTable::border, 5, 5, false, Family::odn},
      {KindTable::border, 5, 10, false, Family::handheld},
      {KindTable::border, 1, 3, false, Family::generic},
      // The picture: the remote family on compiler type 6, the generic one
      // on the ZDLX panels.
      {KindTable::image, 1, 6, false, Family::remote},
      {KindTable::image, 1, 13, false, Family::generic},
      {KindTable::image, 1, 10, false, Family::handheld},
      {KindTable::image, 1, 12, false, Family::zkt},
      {KindTable::image, 5, 3, false, Family::generic},
      {KindTable::image, 1, 9, false, Family::runtime},
  };
  for (const Case& c : cases) {
    // The trace names the row by its inputs, since a failed EXPECT does not stop the loop and
    // several rows may fail in one run.
    SCOPED_TRACE(::testing::Message() << "table " << static_cast<int>(c.table) << ", panel code " << c.panelCode
                                      << ", compiler type " << c.compilerType);
    EXPECT_EQ(ChooseFamily(c.table, c.panelCode, c.compilerType, c.pcRuntime), c.family);
  }
}

TEST(ConversionFactory, EachFamilyBuildsItsOwnClassAndTheOthersTheGenericOne) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelPageConversion page(&project);
  struct Case {
    ConversionKind kind;
    Family family;
    // A type_info cannot be copied, so the row keeps a reference. The object that typeid refers to
    // lives until the program ends, so the reference stays valid.
    const std::type_info& made;
  };
  // A row whose class is not the family's own shows the fallback: a handheld line is a
  // CPanelLineConversion, and a GRN script is a CPanelScriptConversion. A class may also serve
  // more than one kind, as CProntoButtonConversion does for the border and the picture of the
  // remote family. The types are compared exactly, so a derived class in place of the listed one
  // would fail.
  const Case cases[] = {
      {ConversionKind::line, Family::generic, typeid(CPanelLineConversion)},
      {ConversionKind::line, Family::runtime, typeid(CVelkorLineConversion)},
      {ConversionKind::line, Family::odn, typeid(COdnLineConversion)},
      {ConversionKind::line, Family::grn, typeid(CGRNLineConversion)},
      {ConversionKind::line, Family::zkt, typeid(CZKTLineConversion)},
      {ConversionKind::line, Family::zdlx, typeid(CZDLXLineConversion)},
      {ConversionKind::line, Family::handheld, typeid(CPanelLineConversion)},
      {ConversionKind::border, Family::handheld, typeid(CZLTButtonConversion)},
      {ConversionKind::border, Family::remote, typeid(CProntoButtonConversion)},
      {ConversionKind::border, Family::zdlx, typeid(CZDLXBorderConversion)},
      {ConversionKind::legend, Family::handheld, typeid(CPanelLegendConversion)},
      {ConversionKind::legend, Family::grn, typeid(CGRNLegendConversion)},
      {ConversionKind::animationList, Family::grn, typeid(CGRNLegendConversion)},
      {ConversionKind::script, Family::grn, typeid(CPanelScriptConversion)},
      {ConversionKind::script, Family::zkt, typeid(CPanelScriptConversion)},
      {ConversionKind::script, Family::odn, typeid(COdnScriptConversion)},
      {ConversionKind::subpageRef, Family::odn, typeid(COdnSubPageRefConversion)},
      {ConversionKind::subpageRef, Family::zkt, typeid(CZKTSubPageRefConversion)},
      {ConversionKind::subpageRef, Family::handheld, typeid(CPanelSubPageRefConversion)},
      {ConversionKind::clock, Family::handheld, typeid(CZLTClockConversion)},
      {ConversionKind::time, Family::handheld, typeid(CPanelTimeConversion)},
      {ConversionKind::clock, Family::zdlx, typeid(CZDLXClockConversion)},
      {ConversionKind::percent, Family::grn, typeid(CGRNPercentConversion)},
      {ConversionKind::image, Family::remote, typeid(CProntoButtonConversion)},
      {ConversionKind::image, Family::zdlx, typeid(CPanelImageConversion)},
      {ConversionKind::analogGauge, Family::odn, typeid(COdnAnalogGaugeConversion)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << ", family "
                                      << static_cast<int>(c.family));
    // Nothing but the kind is filled in, so every row also shows that a build copes with a
    // description left at its defaults, with no callbacks, points or pictures.
    ConversionDescription what;
    what.kind = c.kind;
    std::unique_ptr<CControlConversion> made = BuildConversion(c.family, &page, what);
    // Has to be an ASSERT, because the next check dereferences the pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TypeOf(made), c.made);
  }
  // The Fennik family makes its classes on its own pages only.
  ConversionDescription line;
  line.kind = ConversionKind::line;
  // The page is a generic one, so the build answers with a null pointer and does not fall back to
  // the generic line. Callers have to be ready for null even where the family has a class for the
  // kind.
  EXPECT_EQ(BuildConversion(Family::fennik, &page, line), nullptr);
  CFennikProjectConversion xmlProject;
  CFennikPageConversion xmlPage(&xmlProject);
  std::unique_ptr<CControlConversion> made = BuildConversion(Family::fennik, &xmlPage, line);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TypeOf(made), typeid(CFennikLineConversion));
  // Its clock is the generic one, on any page.
  ConversionDescription clock;
  clock.kind = ConversionKind::clock;
  made = BuildConversion(Family::fennik, &xmlPage, clock);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TypeOf(made), typeid(CPanelClockConversion));
  // Kinds that are one family's alone: nothing for the others.
  ConversionDescription scrollList;
  // Unlike the line or the script above, the scroll list has no generic class to fall back on.
  // CanBuild tells this beforehand, and a build for the generic family returns null.
  scrollList.kind = ConversionKind::scrollList;
  EXPECT_TRUE(qv::convert::CanBuild(ConversionKind::scrollList, Family::zkt));
  EXPECT_FALSE(qv::convert::CanBuild(ConversionKind::scrollList, Family::zdlx));
  EXPECT_EQ(BuildConversion(Family::generic, &page, scrollList), nullptr);
  // The legend of an animation list is GRN's alone.
  EXPECT_TRUE(qv::convert::HasConversion(ConversionKind::animationList, Family::grn));
  for (Family other : {Family::generic, Family::runtime, Family::odn, Family::zkt, Family::fennik})
    EXPECT_FALSE(qv::convert::CanBuild(ConversionKind::animationList, other)) << static_cast<int>(other);
  // Both builds below end in null on this generic page, so a date, too, has no generic class
  // standing in for these two families.
  ConversionDescription date;
  date.kind = ConversionKind::date;
  EXPECT_EQ(BuildConversion(Family::handheld, &page, date), nullptr);  // not a handheld page
  EXPECT_EQ(BuildConversion(Family::grn, &page, date), nullptr);
}

TEST(ConversionFactory, ABuildFillsTheCommonValuesThenTheFamilysThenTheStates) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelPageConversion page(&project);
  // Declared ahead of the description, because the callbacks stored there hold a reference to this
  // vector.
  std::vector<std::string> steps;
  ConversionDescription what;
  what.kind = ConversionKind::line;
  what.points = {{3, 4}, {30, 40}};
  what.fillCommon = [&](CControlConversion&) { steps.push_back("common"); };
  // Reading the number of points inside the callback is what proves the order. The count goes into
  // the logged text, so a callback run before the points were handed over could not log "states
  // with 2 points".
  what.fillStates = [&](CControlConversion& made) {
    // The family's own values are there by now.
    steps.push_back("states with " + std::to_string(static_cast<CPanelLineConversion&>(made).GetNumPoints()) +
                    " points");
  };
  std::unique_ptr<CControlConversion> made = BuildConversion(Family::grn, &page, what);
  ASSERT_NE(made, nullptr);
  // Comparing the whole vector also catches a callback that runs twice or not at all.
  EXPECT_EQ(steps, (std::vector<std::string>{"common", "states with 2 points"}));
  const POINT* points = static_cast<CPanelLineConversion&>(*made).GetPoints();
  // Guards the indexing below, which reads the second of the two points.
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points[1].x, 30);
  EXPECT_EQ(points[1].y, 40);
}

TEST(ConversionFactory, AFamilyThatDrawsTheStatesTakesThePicturesAndLeavesTheLooks) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelPageConversion page(&project);
  for (Family family : {Family::handheld, Family::remote}) {
    SCOPED_TRACE(static_cast<int>(family));
    // Declared inside the loop, so each family starts with an empty list and a clear flag, and the
    // calls of one cannot hide a missing call of the other.
    std::vector<int> drawn;
    bool looks = false;
    ConversionDescription what;
    what.kind = ConversionKind::border;
    // The two counts differ on purpose: with three inactive states and two pictures, the callback
    // must be asked for 0 and 1 and not for 2, so the picture count is the bound.
    what.inactiveCount = 3;
    what.pictureCount = 2;
    what.fillStates = [&](CControlConversion&) { looks = true; };
    // Returning null stands for a state without a picture. The build must go on to the next index
    // and still return a conversion.
    what.statePicture = [&](int index) -> CImageResource* {
      drawn.push_back(index);
      return nullptr;
    };
    std::unique_ptr<CControlConversion> made = BuildConversion(family, &page, what);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
    EXPECT_FALSE(looks);
    if (family == Family::handheld) {
      // The handheld border is made as a button, and type 8 is how the class records that it came
      // from a border.
      EXPECT_EQ(static_cast<CZLTButtonConversion&>(*made).GetButtonType(), 8);
    }
  }
  // The generic border keeps its states' looks and draws nothing.
  bool looks = false;
  bool pictured = false;
  ConversionDescription what;
  what.kind = ConversionKind::border;
  // A picture is on offer here, so the flag that stays false means the generic border passed the
  // callback by and not that there was nothing to ask for.
  what.pictureCount = 1;
  what.fillStates = [&](CControlConversion&) { looks = true; };
  what.statePicture = [&](int) -> CImageResource* {
    pictured = true;
    return nullptr;
  };
  EXPECT_NE(BuildConversion(Family::generic, &page, what), nullptr);
  EXPECT_TRUE(looks);
  EXPECT_FALSE(pictured);
}

TEST(ConversionFactory, ASubpageReferenceKeepsTheNavigationOfItsFamilysKind) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelPageConversion page(&project);
  struct Case {
    Family family;
    int navigation;
    int focusJoin;  // as the made class keeps it
  };
  // The rows pair a family with a form of navigation. Generic and GRN take form 1, runtime and ODN
  // take form 2. Where the two do not match, the join 17 is dropped without an error and the class
  // reads back 0, as with generic and form 2.
  const Case cases[] = {{Family::generic, 1, 17}, {Family::generic, 2, 0}, {Family::grn, 1, 17},
                        {Family::runtime, 2, 17}, {Family::odn, 2, 17},    {Family::runtime, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "family " << static_cast<int>(c.family) << ", navigation " << c.navigation);
    ConversionDescription what;
    what.kind = ConversionKind::subpageRef;
    what.subpageRef.navigation = c.navigation;
    what.subpageRef.supportsNavigation = 1;
    what.subpageRef.focusJoin = 17;
    what.subpageRef.exits = {1, 3};
    std::unique_ptr<CControlConversion> made = BuildConversion(c.family, &page, what);
    ASSERT_NE(made, nullptr);
    // The made classes have no single base here that offers GetFocusJoin to both groups, so the
    // test tries one and then the other. A dynamic_cast also accepts a derived class, which lets
    // the ODN reference be read as a CVelkorSubPageRefConversion.
    if (auto* generic = dynamic_cast<CPanelSubPageRefConversion*>(made.get())) {
      EXPECT_EQ(generic->GetFocusJoin(), c.focusJoin);
    } else if (auto* runtime = dynamic_cast<CVelkorSubPageRefConversion*>(made.get())) {
      EXPECT_EQ(runtime->GetFocusJoin(), c.focusJoin);
    } else {
      // Adds a failure but does not leave the loop, so the remaining rows still run.
      ADD_FAILURE() << "not a sub-page reference";
    }
  }
}

// Each family's sound class takes the name, the bytes and the join.
template <class Sound>
void ExpectSound(CControlConversion* made, const unsigned char* data) {
  // An ASSERT leaves only the function it stands in, which must return void. After a failure here
  // the calling test goes on with the next family.
  ASSERT_NE(made, nullptr);
  // The cast allows for a class derived from Sound, so this check is looser than the exact type
  // comparison used elsewhere.
  auto* sound = dynamic_cast<Sound*>(made);
  ASSERT_NE(sound, nullptr) << TypeOf(made).name();
  EXPECT_STREQ(sound->GetFileName(), "tone.wav");
  // Compares addresses and not contents: the sound keeps the caller's pointer and makes no copy.
  // The bytes must therefore outlive the conversion. Casting both sides to const void* makes the
  // check independent of the pointer type that GetData returns.
  EXPECT_EQ(static_cast<const void*>(sound->GetData()), static_cast<const void*>(data));
  EXPECT_EQ(sound->GetDataSize(), 3);
  EXPECT_EQ(sound->GetJoin(), 42);
}

TEST(ConversionFactory, EachFamilysSoundClassTakesTheSound) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelPageConversion page(&project);
  const unsigned char bytes[] = {1, 2, 3};
  ConversionDescription what;
  what.kind = ConversionKind::sound;
  what.sound.fileName = "tone.wav";
  what.sound.data = bytes;
  what.sound.size = 3;
  what.sound.join = 42;
  // The unique_ptr is a temporary that lives until the end of the full statement, so the raw
  // pointer from get() stays valid for the whole call.
  ExpectSound<CPanelSoundControlConversion>(BuildConversion(Family::generic, &page, what).get(), bytes);
  ExpectSound<CPanelSoundControlConversion>(BuildConversion(Family::grn, &page, what).get(), bytes);
  ExpectSound<CVelkorSoundControlConversion>(BuildConversion(Family::runtime, &page, what).get(), bytes);
  ExpectSound<COdnSoundControlConversion>(BuildConversion(Family::odn, &page, what).get(), bytes);
  ExpectSound<CZLTSoundControlConversion>(BuildConversion(Family::handheld, &page, what).get(), bytes);
}

// A video window's values and looks reach each family's class as the
// family keeps them.
TEST(ConversionFactory, EachFamilysVideoClassTakesTheWindowsValuesAndLooks) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelPageConversion page(&project);
  ConversionDescription what;
  what.kind = ConversionKind::rgbVideo;
  what.inactiveCount = 1;
  what.activeCount = 2;
  // A reference into the description, so what is set through it stays in place when the kind is
  // changed further down and the same values are built again for other families.
  auto& v = what.video;
  v.padType = 3;
  v.defInput = 4;
  v.heightJoin = 11;
  v.runtimeRatio = 1;
  v.hasStream = true;
  v.urlSerialJoin = 21;
  v.urlPath = "rtsp://cam";
  v.hasOffset = true;
  v.xOffset = 5;
  v.yOffset = 6;
  qv::convert::VideoLook first;
  first.text = "first";
  first.frame = 2;
  qv::convert::VideoLook second;
  second.text = "second";
  // The order matters, as looks are matched to states by position: "first" goes to state 0 and
  // "second" to state 1.
  v.looks = {first, second};

  // The runtime's RGB window (the ODN class): the stream and the offsets on
  // the first state, the first active state's looks, no aspect kept.
  std::unique_ptr<CControlConversion> made = BuildConversion(Family::runtime, &page, what);
  ASSERT_NE(made, nullptr);
  // The exact type is settled before the static_cast below, which does no check of its own at run
  // time.
  ASSERT_EQ(TypeOf(made), typeid(COdnRGBVideoConversion));
  auto& runtime = static_cast<CVelkorVideoConversion&>(*made);
  EXPECT_EQ(runtime.GetPadType(), 3);
  EXPECT_EQ(runtime.GetJoinHeight(), 11);
  // The description asked for 1, so a 0 here shows that the value was not passed on, while the pad
  // type and the height join were.
  EXPECT_EQ(runtime.GetRuntimeRatio(), 0);
  ASSERT_NE(runtime.GetInactiveState(0), nullptr);
  EXPECT_EQ(runtime.GetInactiveState(0)->GetVideoInput(), 4);
  EXPECT_EQ(runtime.GetInactiveState(0)->GetURLSerialJoin(), 21);
  EXPECT_STREQ(runtime.GetInactiveState(0)->GetURLPath(), "rtsp://cam");
  EXPECT_EQ(runtime.GetInactiveState(0)->GetXOffset(), 5);
  // Frame 2 comes from the first look, so that look reaches the inactive state as well as the
  // active one, whose text is checked below.
  EXPECT_EQ(runtime.GetInactiveState(0)->GetFrame(), 2);
  ASSERT_NE(runtime.GetActiveState(0), nullptr);
  EXPECT_STREQ(runtime.GetActiveState(0)->GetText(), "first");

  // The composite window keeps the aspect at run time.
  what.kind = ConversionKind::video;
  // Assigning to made destroys the previous conversion, so the reference runtime must not be used
  // from here on.
  made = BuildConversion(Family::odn, &page, what);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(TypeOf(made), typeid(COdnVideoConversion));
  EXPECT_EQ(static_cast<CVelkorVideoConversion&>(*made).GetRuntimeRatio(), 1);

  // The generic window: every active state's looks, one look a state.
  made = BuildConversion(Family::zkt, &page, what);
  // ZKT has no video class of its own in this build, so the generic one is expected.
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(TypeOf(made), typeid(CPanelVideoConversion));
  auto& generic = static_cast<CPanelVideoConversion&>(*made);
  EXPECT_EQ(generic.GetPadType(), 3);
  // Index 1 exists because the active count is 2. The two texts differ, so a build that gave the
  // first look to both states would fail.
  ASSERT_NE(generic.GetActive(1), nullptr);
  EXPECT_STREQ(generic.GetActive(0)->GetText(), "first");
  EXPECT_STREQ(generic.GetActive(1)->GetText(), "second");

  // The Fennik window: the stream and the joins on the window itself; its
  // RGB window is the generic one.
  CFennikProjectConversion xmlProject;
  // The Fennik classes need a page of their own family; on the generic page used above, the build
  // could return null.
  CFennikPageConversion xmlPage(&xmlProject);
  made = BuildConversion(Family::fennik, &xmlPage, what);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(TypeOf(made), typeid(CFennikVideoConversion));
  auto& fennik = static_cast<CFennikVideoConversion&>(*made);
  // The serial join and the path are read from the window and not from a state, though they were
  // described in the same way as for the runtime.
  EXPECT_EQ(fennik.GetSerialJoin(), 21);
  EXPECT_STREQ(fennik.GetURLPath(), "rtsp://cam");
  EXPECT_EQ(fennik.GetJoinHeight(), 11);
  what.kind = ConversionKind::rgbVideo;
  // The same page and values with just the kind changed: the Fennik family has a class for the
  // composite window but takes the generic one for RGB.
  made = BuildConversion(Family::fennik, &xmlPage, what);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TypeOf(made), typeid(CPanelRGBVideoConversion));
}

// A slider takes the navigation form of its family's kind only, and makes
// the navigation states then; the exits form is asked for only by the
// families that take it.
TEST(ConversionFactory, ASliderTakesTheNavigationFormOfItsFamilysKind) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelPageConversion page(&project);
  struct Case {
    Family family;
    int navigation;
    bool exitsAsked, statesMade;
    int focusJoin;
  };
  // The focus join tells which source was used: 31 is set directly in the description and 41
  // exists only in what the exits callback returns. A slider given the other family's form keeps
  // 0, asks for no exits and makes no navigation states.
  const Case cases[] = {{Family::generic, 1, false, true, 31}, {Family::generic, 2, false, false, 0},
                        {Family::zkt, 1, false, true, 31},     {Family::runtime, 2, true, true, 41},
                        {Family::odn, 2, true, true, 41},      {Family::runtime, 1, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "family " << static_cast<int>(c.family) << ", navigation " << c.navigation);
    ConversionDescription what;
    what.kind = ConversionKind::slider;
    what.navigation.kind = c.navigation;
    what.navigation.supported = 1;
    what.navigation.focus.focusJoin = 31;
    // Both flags start again for every row, since most of the checks depend on a callback not
    // having run.
    bool asked = false, made = false;
    // The exits form is built on demand. For generic with form 1, asked must stay false, which
    // shows that the factory does not fetch the form when the family has no use for it.
    what.navigation.exits = [&] {
      asked = true;
      qv::convert::ExitsNavigation exits;
      exits.focusJoin = 41;
      return exits;
    };
    // Runs when the navigation states have been made, so the flag separates a slider that took the
    // navigation from one that was built without it.
    what.navigation.statesMade = [&] { made = true; };
    what.slider.digitalJoin = 7;
    std::unique_ptr<CControlConversion> conversion = BuildConversion(c.family, &page, what);
    ASSERT_NE(conversion, nullptr);
    EXPECT_EQ(asked, c.exitsAsked);
    EXPECT_EQ(made, c.statesMade);
    // One cast serves every row, because the sliders of all four families tested share
    // CPanelControlConversion as a base, unlike the sub-page references above.
    EXPECT_EQ(static_cast<CPanelControlConversion&>(*conversion).GetFocusJoin(), c.focusJoin);
  }
}

}  // namespace
