// The records of every page object kind against stored records checked by
// hand (tests/data/records, one per kind and form): the current form, the
// tagged form, the legacy form (documents below 2200) and the current form
// of build 3802 (an older version whose records the reader takes, whose
// written fields are the ones it reads).
//
// Each stored record is made once by the program (QV_RENEW_RECORDS=1), its
// bytes read field by field by the layout of its record (kindlayouts.cpp
// and the model's recordlayouts.cpp, written from the record formats and not
// from the readers or writers), and the annotated text is reviewed. Then:
// - the writer: the kind's sample object (its own fields set to values of
//   their own) written in the form gives exactly the stored bytes;
// - the layout: the stored bytes read by the layout give exactly the
//   stored notes (which bytes are which fields);
// - the reader: the stored bytes read into a new object leave nothing
//   over, the object's own fields hold the values the notes show, and the
//   object written again gives the stored bytes;
// - every field: each field's value changed in turn reads and is written
//   back changed, so the reader takes every field where the writer puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "kindlayouts.h"
#include "kindtest.h"
#include "qvmodel/gaugestates.h"
#include "qvtest/writtenbuild.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/liststates.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/border.h"
#include "qvobjects/gauge.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/script.h"
#include "qvobjects/soundobj.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvobjects/vscrolllist.h"
#include "qvproperties/property.h"
#include "qvtest/storedrecords.h"

namespace {

using kindlayout::Form;
using kindtest::Load;
using kindtest::Store;
using qvtest::StoredColour;
using qvtest::StoredText;

// ---- Values as the notes show them --------------------------------------------------

std::string I(long long v) { return std::to_string(v); }
// Text goes through the same formatting the notes use, so a comparison with a field's value is
// between two strings of one form. Comparing raw text with a note would fail on whatever marks
// StoredText puts around or into it.
std::string T(const CString& s) { return StoredText(s.GetString()); }
[[maybe_unused]] std::string C(COLORREF c) { return StoredColour(c); }

// Gives the object's first inactive state, or its first active one when asked, as the class S. A
// dynamic_cast of a null pointer is null, so an object without the state and a state of another
// class both end in the throw instead of a null dereference. The reference points into the object
// and must not outlive it.
template <class S>
S& StateOf(CDrawObj& o, bool active = false) {
  CDrawObjPropState* state = active ? o.GetActivePropState(0) : o.GetInactivePropState(0);
  auto* typed = dynamic_cast<S*>(state);
  if (!typed) throw std::runtime_error("the object has no state of the kind");
  return *typed;
}

// The checked downcast that the fill and get functions go through. A row of the kind table that
// pairs a type id with the wrong class stops with this message instead of writing into an object
// of another layout.
template <class K>
K& As(CDrawObj& o) {
  auto* typed = dynamic_cast<K*>(&o);
  if (!typed) throw std::runtime_error("the object is of another class");
  return *typed;
}

// A value of the record that the reader must take into the object: the
// end of the path of its field in the notes (the first field whose path
// ends so), and the object's value as the notes show it.
struct Value {
  // Matched against a whole path or the part after a slash, so it has to be spelled as in the
  // notes. It may span several steps, as "image container/name" does, when the last name alone
  // would find another field first.
  std::string field;
  std::function<std::string(CDrawObj&)> get;
};

// One object kind: its type id, what its records are called, how its
// sample object differs from a new one, and the values its records hold.
struct Kind {
  // The first part of the record's file name: "slider" with the suffix "legacy" gives
  // slider.legacy.hex. Two kinds must not share it, or they would be checked against the same
  // stored file.
  const char* file;
  int typeId;
  const char* what;
  // Runs after FillBase, so it may build on the common values or replace them. It has to hold a
  // callable even when there is nothing to add, because calling an empty std::function throws;
  // such kinds pass Nothing.
  std::function<void(CDrawObj&)> fill;
  std::vector<Value> values;
  // The forms to try, with all three as the default. Form::current covers two cases, today's
  // record and the one of build 3802, so a kind that lists it needs stored files for both. A form
  // listed here still needs a layout before HasForm accepts it.
  std::vector<Form> forms = {Form::current, Form::tagged, Form::legacy};
  // Makes the kind's new object when the object factory does not.
  std::function<std::unique_ptr<CDrawObj>()> make = nullptr;
};

void Nothing(CDrawObj&) {}

// A sound of four samples: 8000 samples a second, 8 bits, one channel.
std::unique_ptr<CDrawObj> MakeSound() {
  const std::vector<BYTE> wave = qvtest::Bytes(
      "52 49 46 46 28 00 00 00 57 41 56 45 66 6D 74 20 10 00 00 00 01 00 01 00 40 1F 00 00 40 1F 00 00 "
      "01 00 08 00 64 61 74 61 04 00 00 00 80 90 A0 B0");
  return std::make_unique<CSoundObj>(CString("tone.wav"), wave.data(), wave.size());
}

// What every sample object holds beyond the defaults.
void FillBase(CDrawObj& o) {
  // The three numbers set here differ from one another, so two of these fields written in each
  // other's place change the bytes. Changing a value here changes the records of the kinds that
  // write it, and their stored files must then be made again.
  o.m_strDescription = "sample";
  o.SetObjectName("Sample1");
  o.SetMainJoin(21);
  o.m_nTouchIndex = 4;
  o.m_nAnchorFlags = 5;
  // A kind may have no inactive or no active state, and then the pointer is null and the text is
  // left out. The two texts differ so that an exchange of the two states shows in the record.
  if (CDrawObjPropState* inactive = o.GetInactivePropState(0)) inactive->SetText("Off");
  if (CDrawObjPropState* active = o.GetActivePropState(0)) active->SetText("On");
}

// The table is built on the first call and kept for the whole run, so the references the tests
// hold to its rows stay valid. A row gives its members in the order of Kind's declaration and may
// leave out the last ones, which then take their defaults.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"button",
       20,
       "push button",
       [](CDrawObj& o) {
         auto& b = As<CPanelPushButton>(o);
         b.m_strPageFlip = "Lobby";
         b.m_nSimulationMode = 2;  // toggle
         b.m_nSizeBase = 3;
         b.m_nStyleSetting = 2;
         b.m_bSuppressKeyClick = 1;
         b.m_bJumpToLink = 1;
         b.m_strLinkAddress = "http://panel/";
         b.m_nJumpEffect = 6;
         b.m_nJumpEffectDuration = 7;
         // The index gives the direction in the order up, right, down, left, as the value list
         // below shows. For d = 3 (left) the loop stores join 44, "Target4", type 3, join kind 1
         // and "s4". Join kinds alternate 0, 1, 0, 1, so a shift by one direction shows in them
         // too.
         for (int d = 0; d < 4; ++d) {
           b.m_nNavJoin[d] = 41 + d;
           b.m_strNavTarget[d].Format("Target%d", d + 1);
           b.m_nNavType[d] = d;
           b.m_nNavJoinKind[d] = d % 2;
           b.m_strNavString[d].Format("s%d", d + 1);
         }
         // The forward lists are indexed in an order of their own: 0 is up, as above, but 3 is
         // right, where the arrays of the loop have left. The lists get one, none, none and two
         // entries, so the record holds empty lists as well as filled ones.
         b.m_arrNavForward[0].Add("Up1");
         b.m_arrNavForward[3].Add("Right1");
         b.m_arrNavForward[3].Add("Right2");
         // This is the first inactive state. The active state gets no more than the text from
         // FillBase. The value list reads the same inactive state back, so the first field in the
         // notes with a matching path has to be the one of this state.
         auto& state = StateOf<CButtonPropState>(o);
         state.m_strButton1 = "b1";
         state.m_strButton2 = "b2";
         state.m_nGraphicSector = 7;
         state.m_bCompressed = 1;
         state.m_nButtonValue = 9;
         // The joins and numbers run 31, 32, 33, 34, 35 and none repeats, so a reader that takes
         // two of these fields in the wrong order gives a value that differs from the note.
         state.m_dynamic.serialJoin = 31;
         state.m_dynamic.errorJoin = 32;
         state.m_dynamic.defaultPath = "pic.png";
         state.m_dynamic.refreshRate = 33;
         state.m_dynamic.keepAspectRatio = 1;
         state.m_dynamic.aspectRatioJoin = 34;
         state.m_nImageExtra = 35;
         state.m_container.SetResourceName("face.bmp");
       },
       {{"simulation mode", [](CDrawObj& o) { return I(o.m_nSimulationMode); }},
        {"page flip", [](CDrawObj& o) { return T(As<CPanelPushButton>(o).m_strPageFlip); }},
        {"size base", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_nSizeBase); }},
        {"style setting", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_nStyleSetting); }},
        {"suppress key click", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_bSuppressKeyClick); }},
        {"jump to link", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_bJumpToLink); }},
        {"link address", [](CDrawObj& o) { return T(As<CPanelPushButton>(o).m_strLinkAddress); }},
        {"jump effect", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_nJumpEffect); }},
        {"jump effect duration", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_nJumpEffectDuration); }},
        {"navigation join up", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_nNavJoin[0]); }},
        {"navigation join left", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_nNavJoin[3]); }},
        {"navigation target right", [](CDrawObj& o) { return T(As<CPanelPushButton>(o).m_strNavTarget[1]); }},
        {"navigation type down", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_nNavType[2]); }},
        {"navigation join kind right", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_nNavJoinKind[1]); }},
        {"navigation string 4", [](CDrawObj& o) { return T(As<CPanelPushButton>(o).m_strNavString[3]); }},
        {"forward up count", [](CDrawObj& o) { return I(As<CPanelPushButton>(o).m_arrNavForward[0].GetSize()); }},
        {"forward right 2", [](CDrawObj& o) { return T(As<CPanelPushButton>(o).m_arrNavForward[3][1]); }},
        {"button string 1", [](CDrawObj& o) { return T(StateOf<CButtonPropState>(o).m_strButton1); }},
        {"button string 2", [](CDrawObj& o) { return T(StateOf<CButtonPropState>(o).m_strButton2); }},
        {"graphic sector", [](CDrawObj& o) { return I(StateOf<CButtonPropState>(o).m_nGraphicSector); }},
        {"compress on upload", [](CDrawObj& o) { return I(StateOf<CButtonPropState>(o).m_bCompressed); }},
        {"button value", [](CDrawObj& o) { return I(StateOf<CButtonPropState>(o).m_nButtonValue); }},
        {"dynamic-graphic serial join",
         [](CDrawObj& o) { return I(StateOf<CButtonPropState>(o).m_dynamic.serialJoin); }},
        {"dynamic-graphic error join", [](CDrawObj& o) { return I(StateOf<CButtonPropState>(o).m_dynamic.errorJoin); }},
        {"dynamic-graphic default path",
         [](CDrawObj& o) { return T(StateOf<CButtonPropState>(o).m_dynamic.defaultPath); }},
        {"refresh rate", [](CDrawObj& o) { return I(StateOf<CButtonPropState>(o).m_dynamic.refreshRate); }},
        {"keep aspect ratio", [](CDrawObj& o) { return I(StateOf<CButtonPropState>(o).m_dynamic.keepAspectRatio); }},
        {"aspect-ratio join", [](CDrawObj& o) { return I(StateOf<CButtonPropState>(o).m_dynamic.aspectRatioJoin); }},
        {"image extra", [](CDrawObj& o) { return I(StateOf<CButtonPropState>(o).m_nImageExtra); }},
        {"image container/name",
         [](CDrawObj& o) { return T(StateOf<CButtonPropState>(o).m_container.GetResourceName()); }}}},
      {"border", 2, "border", Nothing, {}},
      {"embedded-application", 30, "embedded-application placeholder", Nothing, {}},
      {"widget", 34, "widget placeholder", Nothing, {}},
      {"line",
       4,
       "line",
       [](CDrawObj& o) {
         // An older line's face takes its frame colour when read.
         CDrawObjPropState* state = o.GetInactivePropState(0);
         // The face is made equal to the frame before anything is written. With two different
         // colours the legacy record would hold both, the reader would replace the face, and the
         // record written again would no longer match the stored bytes. The flag follows the
         // colour for the same reason.
         state->SetFaceColor(state->GetFrameColor());
         state->SetFaceColorFlag(state->GetFrameColorFlag());
       },
       {}},
      {"text", 5, "text", Nothing, {}},
      {"older-gauge", 6, "older gauge", Nothing, {}, {Form::current, Form::legacy}},
      {"older-slider", 7, "older slider", Nothing, {}, {Form::current, Form::legacy}},
      {"subpage",
       10,
       "subpage reference",
       [](CDrawObj& o) {
         auto& s = As<CSubObject>(o);
         s.m_nAnalogOffset = 71;
         s.m_nDigitalOffset = 72;
         s.m_nSerialOffset = 73;
         s.m_nMode = 1;
         s.m_bVisible = 0;
         s.m_nExitSpeed = 5;
         s.m_nEntrySpeed = 6;
         s.m_nEntryEffect = 7;
         s.m_nTranslucency = 8;
         s.m_nShowJoin = 74;
         s.m_nToggleState = 1;
         s.m_bLogicEnabled = 1;
         // Two entries make the expected "exit count" 2. The count is left out when fields are
         // changed one by one, but the value list still compares it with the size of the array
         // that was read.
         s.m_exits.Add("Exit Default");
         s.m_exits.Add("(None)");
       },
       {{"analog join offset", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nAnalogOffset); }},
        {"digital join offset", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nDigitalOffset); }},
        {"serial join offset", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nSerialOffset); }},
        {"reference mode", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nMode); }},
        {"visible flag", [](CDrawObj& o) { return I(As<CSubObject>(o).m_bVisible); }},
        {"exit transition speed", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nExitSpeed); }},
        {"entry transition speed", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nEntrySpeed); }},
        {"entry transition effect", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nEntryEffect); }},
        {"translucency", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nTranslucency); }},
        {"show join", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nShowJoin); }},
        {"toggle state", [](CDrawObj& o) { return I(As<CSubObject>(o).m_nToggleState); }},
        {"logic enabled", [](CDrawObj& o) { return I(As<CSubObject>(o).m_bLogicEnabled); }},
        {"exit count", [](CDrawObj& o) { return I(As<CSubObject>(o).m_exits.GetSize()); }}},
       {Form::current, Form::legacy}},
      {"legend", 11, "legend", Nothing, {}},
      {"digital-gauge", 12, "digital gauge", Nothing, {}},
      {"clock", 13, "clock", Nothing, {}},
      {"timer", 14, "timer", Nothing, {}},
      {"date", 15, "date", Nothing, {}},
      {"percent", 16, "percent display", Nothing, {}},
      {"slider",
       17,
       "slider",
       [](CDrawObj& o) {
         auto& s = As<CPanelSlider>(o);
         s.m_digitalJoin.SetNumber(51);
         s.m_bSpringReturned = 1;
         s.m_bSuppressKeyClick = 1;
         s.m_nSlewRate = 81;
       },
       {{"digital join number", [](CDrawObj& o) { return I(As<CPanelSlider>(o).m_digitalJoin.GetNumber()); }},
        {"spring returned", [](CDrawObj& o) { return I(As<CPanelSlider>(o).m_bSpringReturned); }},
        {"suppress key click", [](CDrawObj& o) { return I(As<CPanelSlider>(o).m_bSuppressKeyClick); }},
        {"slew rate", [](CDrawObj& o) { return I(As<CPanelSlider>(o).m_nSlewRate); }}}},
      {"gauge", 18, "gauge", Nothing, {}},
      {"image",
       19,
       "image",
       [](CDrawObj& o) {
         auto& i = As<CPanelImage>(o);
         // The three flags of this kind all hold 1, so comparing values cannot tell one from
         // another. Where reader and writer disagree about their places, it is the test that
         // changes one field at a time that shows it. The joins 91, 92 and 93 do differ.
         i.m_bKeepAspectOnResize = 1;
         i.m_bCompressed = 1;
         i.m_nSerialPathJoin = 91;
         i.m_nErrorReportJoin = 92;
         i.m_strDefaultPath = "d.png";
         i.m_nRefreshRate = 5;
         i.m_nAspectRatioJoin = 93;
         i.m_bKeepAspectRatio = 1;
       },
       {{"keep-aspect-on-resize flag", [](CDrawObj& o) { return I(As<CPanelImage>(o).m_bKeepAspectOnResize); }},
        {"compressed flag", [](CDrawObj& o) { return I(As<CPanelImage>(o).m_bCompressed); }},
        {"serial path join", [](CDrawObj& o) { return I(As<CPanelImage>(o).m_nSerialPathJoin); }},
        {"analog error report join", [](CDrawObj& o) { return I(As<CPanelImage>(o).m_nErrorReportJoin); }},
        {"default path", [](CDrawObj& o) { return T(As<CPanelImage>(o).m_strDefaultPath); }},
        {"refresh rate", [](CDrawObj& o) { return I(As<CPanelImage>(o).m_nRefreshRate); }},
        {"aspect ratio join", [](CDrawObj& o) { return I(As<CPanelImage>(o).m_nAspectRatioJoin); }},
        {"keep-aspect-ratio flag", [](CDrawObj& o) { return I(As<CPanelImage>(o).m_bKeepAspectRatio); }}}},
      {"video",
       23,
       "video window",
       [](CDrawObj& o) {
         auto& v = As<CVideo>(o);
         v.m_nDefInput = 2;
         v.m_nSizePreset = 1;
         v.m_nAspectPreset = 1;
         v.m_bTouchAndGrow = 1;
         v.m_nPadType = 3;
         // A value that needs more than one byte: 1001 is 0x03E9, so a reader or writer that kept
         // just the low byte would give 233.
         v.m_nDefEffect = 1001;
         v.m_nInputJoin = 61;
         v.m_nBlackBarJoin = 62;
         v.m_nAspectJoin = 63;
       },
       {{"default input", [](CDrawObj& o) { return I(As<CVideo>(o).m_nDefInput); }},
        {"size preset", [](CDrawObj& o) { return I(As<CVideo>(o).m_nSizePreset); }},
        {"aspect preset", [](CDrawObj& o) { return I(As<CVideo>(o).m_nAspectPreset); }},
        {"touch and grow", [](CDrawObj& o) { return I(As<CVideo>(o).m_bTouchAndGrow); }},
        {"pad type", [](CDrawObj& o) { return I(As<CVideo>(o).m_nPadType); }},
        {"default effect", [](CDrawObj& o) { return I(As<CVideo>(o).m_nDefEffect); }},
        {"input join", [](CDrawObj& o) { return I(As<CVideo>(o).m_nInputJoin); }},
        {"black bar join", [](CDrawObj& o) { return I(As<CVideo>(o).m_nBlackBarJoin); }},
        {"aspect join", [](CDrawObj& o) { return I(As<CVideo>(o).m_nAspectJoin); }}}},
      {"rgb-video",
       24,
       "RGB video window",
       [](CDrawObj& o) {
         auto& v = As<CRGBVideo>(o);
         v.m_nRGBPreset = 1;
         v.m_nResizeMode = 2;
         // The four coordinates are all different. The value list takes y of one point and x of
         // the other, so an exchange of x and y in the first would give 11 where the note has 12,
         // and in the second 14 where it has 13.
         v.m_ptCropPercent = CPoint(11, 12);
         v.m_ptOffset = CPoint(13, 14);
         v.m_nDurationJoin = 64;
       },
       {{"RGB preset", [](CDrawObj& o) { return I(As<CRGBVideo>(o).m_nRGBPreset); }},
        {"resize mode", [](CDrawObj& o) { return I(As<CRGBVideo>(o).m_nResizeMode); }},
        {"crop percent y", [](CDrawObj& o) { return I(As<CRGBVideo>(o).m_ptCropPercent.y); }},
        {"offset x", [](CDrawObj& o) { return I(As<CRGBVideo>(o).m_ptOffset.x); }},
        {"duration join", [](CDrawObj& o) { return I(As<CRGBVideo>(o).m_nDurationJoin); }}}},
      {"animation",
       25,
       "animation",
       [](CDrawObj& o) {
         auto& a = As<CAnimatedObject>(o);
         // The notes number the frames from 1 and the array from 0, so "frame name 2" below is
         // compared with element 1, "f2.png".
         a.m_frameNames.Add("f1.png");
         a.m_frameNames.Add("f2.png");
         a.m_nImageSizeMode = 1;
         a.m_bKeepAspectRatio = 1;
         a.m_bDither = 1;
         a.m_nDitherStyle = 2;
         a.m_bCompressed = 1;
         a.m_nTouchDigitalJoin = 81;
         a.m_nFwdJoin = 82;
         a.m_nFrameSpeed = 3;
         a.m_bBounce = 1;
         a.m_nFeedbackJoin = 83;
         a.m_nTranslucent = 4;
         a.m_nGraphicFillMode = 2;
       },
       {{"frame name count", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_frameNames.GetSize()); }},
        {"frame name 2", [](CDrawObj& o) { return T(As<CAnimatedObject>(o).m_frameNames[1]); }},
        {"image size mode", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_nImageSizeMode); }},
        {"keep aspect ratio", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_bKeepAspectRatio); }},
        {"touch digital join", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_nTouchDigitalJoin); }},
        {"forward join", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_nFwdJoin); }},
        {"frame speed", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_nFrameSpeed); }},
        {"bounce", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_bBounce); }},
        {"feedback join", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_nFeedbackJoin); }},
        {"translucent", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_nTranslucent); }},
        {"graphic fill mode", [](CDrawObj& o) { return I(As<CAnimatedObject>(o).m_nGraphicFillMode); }}}},
      {"sound", 26, "sound", Nothing, {}, {Form::current, Form::legacy}, MakeSound},
      {"hex-gauge", 27, "hex gauge", Nothing, {}},
      {"battery", 32, "battery indicator", Nothing, {}},
      {"rf-indicator", 33, "RF indicator", Nothing, {}},
      {"script",
       35,
       "scripted control",
       [](CDrawObj& o) {
         // This relies on the name being set already: Sample calls FillBase, which names the
         // object "Sample1", before it calls this function. In the other order the tree would take
         // the name the control had before.
         auto& script = As<CScript>(o);
         // The control's property tree is named as the control.
         script.GetPropertyTree()->SetName(o.GetObjectName());
         script.SetFillMode(0);  // opaque
       },
       {{"scripted control/fill mode", [](CDrawObj& o) { return I(As<CScript>(o).GetFillMode()); }}}},
      {"scroll-list", 36, "scroll list", Nothing, {}, {Form::current, Form::tagged}},
      {"vertical-list",
       39,
       "vertical list",
       // As many items to show as the list holds (what lists before 4404 read).
       [](CDrawObj& o) { As<CVerticalScrollList>(o).m_nTotalItems = 0; },
       {},
       {Form::current, Form::tagged}},
      {"placeholder", 99, "placeholder of an unknown kind", Nothing, {}, {Form::current, Form::legacy}},
  };
  return kinds;
}

// ---- The forms ----------------------------------------------------------------------

struct FormCase {
  // Besides ending the file name, this is what a KindRule's suffix is compared with, and the whole
  // text has to match. A rule for "current-3802" therefore does not touch "current", although both
  // cases have the same Form.
  const char* suffix;
  Form form;
  int documentVersion;  // the version of the document the record is in
  int written;          // the build number written (0: this program's)
  const char* what;
};

// The first two cases share a document version and differ in the tagged flag alone, while the
// legacy case is told to the archive by its version of 2100. The last case uses the same layout
// function as the current one, so that layout has to read the records of both builds.
const std::vector<FormCase>& Forms() {
  static const std::vector<FormCase> forms = {
      {"current", Form::current, 6202, 0, "current record"},
      {"tagged", Form::tagged, 6202, 0, "tagged record"},
      {"legacy", Form::legacy, 2100, 0, "legacy record (a document below version 2200)"},
      {"current-3802", Form::current, 3802, 3802, "current record of build 3802"},
  };
  return forms;
}

// Opened as binary so that line ends arrive as stored. The layout test compares this text whole
// with a newly made one, and a file whose line ends had been converted would differ. A file that
// cannot be opened gives an empty text.
std::string TextOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The folder comes from the build as the string QV_KIND_RECORDS and the slash is added here. The
// push button's tagged record is button.tagged.hex in that folder.
std::string RecordFile(const Kind& kind, const FormCase& form) {
  return std::string(QV_KIND_RECORDS) + "/" + kind.file + "." + form.suffix + ".hex";
}

// This text is part of what is compared, not just a caption: the layout test expects the stored
// file to equal the header and notes made anew. Changing a word here, a kind's or form's
// description or a type id means making the stored files again.
std::string Header(const Kind& kind, const FormCase& form) {
  return std::string("The ") + kind.what + " (type id " + std::to_string(kind.typeId) + "), " + form.what +
         ": what its Serialize writes.\nMade by the program (QV_RENEW_RECORDS=1 qv_kindrecords_tests), read field "
         "by field by the layout\nof its record and checked by hand against the record layouts.";
}

// Fields whose stored value the writer does not take from what was read:
// the name a field's name ends with and why.
struct Repaired {
  // Compared with the end of the field's name, with no slash or word boundary asked for. "count"
  // thus covers "exit count" and "frame name count" as well, and a short new entry may leave more
  // fields unchecked than intended.
  const char* field;
  // For the reader of the table; the matching does not use it.
  const char* why;
};
const Repaired kRepaired[] = {
    {"version", "the versions: the writer writes its own build number"},
    {"count", "the counts: the lists, strings and fields that follow are counted anew"},
    {"reserved", "the text display's reserved word, written 0"},
    {"brush style", "written 0, not read"},
    {"brush hatch", "written 0, not read"},
    {"shows-active flag", "cleared where the panel gives the kind no active state"},
    {"current inactive key", "the reader selects a state the list holds"},
    {"current active key", "the reader selects a state the list holds"},
};

// Fields of some kinds and forms whose stored value a reader puts right
// (a value given by another field, a rule of the kind): type ids (none:
// every kind but the push buttons), the forms ("" for every form, else a
// record file suffix), the name the field's path ends with and why.
struct KindRule {
  std::vector<int> typeIds;
  const char* suffix;
  // Compared with the whole path or with the part after a slash, unlike the names in kRepaired.
  // "fill mode" matches a path ending in "/fill mode" but not one ending in "/graphic fill mode".
  const char* field;
  const char* why;
};
// Where one field sets another, both need a row. Take an older line: with its face changed, the
// reader puts the frame colour back over it; with its frame changed, the face follows and the
// record written again differs at the face. Neither change comes back as the single change that
// was made, so neither field can be tested this way.
const KindRule kKindRules[] = {
    {{}, "", "object/simulation mode", "every kind but the push button reads the simulation mode as 255"},
    {{6, 7, 17, 18}, "", "direction", "a gauge's direction follows its width and height after every read"},
    {{12}, "", "legacy signed flag", "a digital gauge moves the legacy signed flag into the signed-feedback flag"},
    {{14}, "", "text display/text", "a timer's text follows its time format"},
    {{14}, "", "time format", "a timer's text follows its time format"},
    {{13}, "legacy", "text display/justification", "an older clock's text is centred"},
    {{2, 30, 34}, "legacy", "fill mode", "a border's fill mode is the transparent bit of its face colour flag"},
    {{4}, "legacy", "inactive face colour", "an older line's face takes its frame colour"},
    {{4}, "legacy", "inactive face colour flag", "an older line's face takes its frame colour"},
    {{4}, "legacy", "inactive frame colour", "an older line's face takes its frame colour: both change"},
    {{11}, "legacy", "object/inactive face colour", "an older legend's active face takes the inactive face colour"},
    {{11},
     "legacy",
     "object/inactive face colour flag",
     "an older legend's active face takes the inactive face colour"},
    {{11}, "legacy", "object/active face colour", "an older legend's active face takes the inactive face colour"},
    {{11}, "legacy", "object/active face colour flag", "an older legend's active face takes the inactive face colour"},
    {{19},
     "legacy",
     "first state image container/dither flag",
     "an older image holds its dither values twice: the later kept"},
    {{19},
     "legacy",
     "first state image container/dither style",
     "an older image holds its dither values twice: the later kept"},
    {{19}, "legacy", "first state dither flag", "an older image holds its dither values twice: both change"},
    {{19}, "legacy", "first state dither style", "an older image holds its dither values twice: both change"},
    {{39}, "current-3802", "total items", "lists before 4404 show as many items as they hold"},
    {{39}, "current-3802", "list is local", "lists before 4210 are local"},
    {{26}, "", "data size", "the sound's bytes are counted anew"},
    {{35}, "", "object/shape", "a scripted control's own fields give its shape again"},
    {{35}, "", "object/style", "a scripted control's own fields give its style again"},
    {{35}, "", "scripted control/shape", "a scripted control's own fields give its shape again: both change"},
    {{35}, "", "scripted control/style", "a scripted control's own fields give its style again: both change"},
    {{35}, "tagged", "fill mode", "a scripted control's fill mode is the transparent bit of its face colour flag"},
    {{35}, "legacy", "fill mode", "a scripted control's fill mode is the transparent bit of its face colour flag"},
    {{35}, "", "object/object name", "a scripted control's own fields give its name again"},
    {{35}, "", "scripted control/object name", "the property tree takes the control's name: both change"},
    {{35}, "", "property tree/name", "the property tree takes the control's name"},
    {{35}, "", "kind code", "a property node's kind code says which fields follow it"},
};

// Used just for rules without type ids, which leave the push buttons out. Of these three ids the
// kind table has 20 alone.
bool IsButton(int typeId) { return typeId == 1 || typeId == 8 || typeId == 20; }

// Tells whether the test that changes fields one at a time has to pass over this one; the other
// tests do not ask. In the rule for option value L, a stored 1 would be changed to 0 and read as 1
// again. That rule asks for a written build other than 0 first, because 0 stands for this
// program's own build and would otherwise count as below 4020.
bool Rewritten(const Kind& kind, const FormCase& form, const qvtest::StoredField& field) {
  if (field.tag == 9 || field.tag == 24) return true;  // versions and nested counts
  // Records before 4020 read an option value L of 0 as 1.
  if (form.written != 0 && form.written < 4020 && field.name == "option value L") return true;
  for (const Repaired& r : kRepaired)
    if (field.name.ends_with(r.field)) return true;
  for (const KindRule& rule : kKindRules) {
    // An empty id list means every kind but the push buttons. For type 20 the simulation mode rule
    // therefore does not apply and the field is tested, while for the slider, 17, it applies and
    // the field is passed over.
    const bool kindMatches =
        rule.typeIds.empty() ? !IsButton(kind.typeId)
                             : std::find(rule.typeIds.begin(), rule.typeIds.end(), kind.typeId) != rule.typeIds.end();
    if (kindMatches && (!*rule.suffix || std::string(rule.suffix) == form.suffix) &&
        (field.path == rule.field || field.path.ends_with(std::string("/") + rule.field)))
      return true;
  }
  return false;
}

// A form counts when the kind lists it and the layout function for it is not empty; the conversion
// to bool asks the std::function whether it holds anything. The build 3802 case is answered as the
// current form.
bool HasForm(const Kind& kind, const FormCase& form) {
  for (Form f : kind.forms)
    if (f == form.form) return static_cast<bool>(kindlayout::KindLayout(kind.typeId, form.form));
  return false;
}

class KindRecordTest : public kindtest::KindTest {
 protected:
  void SetUp() override { KindTest::SetUp(); }
  // Write and Read set the build number and put it back after serializing, but an exception from
  // Serialize skips the second step. Resetting it here keeps the number of one test from reaching
  // the next.
  void TearDown() override {
    qvtest::WriteAs(0);
    KindTest::TearDown();
  }

  // Turns the case into the archive's own Form, a different type from the layout's. The legacy
  // form has no flag of its own there: the document version alone tells it apart.
  static kindtest::Form ArchiveForm(const FormCase& form) {
    return kindtest::Form{form.documentVersion, form.form == Form::tagged};
  }

  std::unique_ptr<CDrawObj> Sample(const Kind& kind) {
    CQWNObjectFactory factory;
    // A kind with its own make function bypasses the factory; the sound is made this way from its
    // wave bytes. In both cases the unique_ptr owns the new object, and a null result is handed
    // back before anything is filled.
    std::unique_ptr<CDrawObj> o =
        kind.make ? kind.make() : std::unique_ptr<CDrawObj>(factory.NewObject(kind.typeId, TRUE, 10, 20, 110, 60));
    if (!o) return o;
    FillBase(*o);
    kind.fill(*o);
    return o;
  }

  // A new object of the kind as the archive makes one to read into.
  static std::unique_ptr<CDrawObj> Fresh(CDrawObj& like) {
    // The class comes from the object passed in, but none of its values do. What a test later
    // finds in the new object is thus either a default or was read from the bytes. CreateObject
    // works for classes that declare dynamic creation, and the caller owns the result.
    return std::unique_ptr<CDrawObj>(static_cast<CDrawObj*>(like.GetRuntimeClass()->CreateObject()));
  }

  // Serializes the object into bytes as the given case asks: the build number is set around the
  // call, and the archive gets the document version and the tagged flag. Read sets the same
  // things, so bytes from one can be given to the other under the same case.
  std::vector<BYTE> Write(CDrawObj& o, const FormCase& form) {
    qvtest::WriteAs(form.written);
    std::vector<BYTE> bytes = Store([&](CArchive& ar) { o.Serialize(ar); }, ArchiveForm(form));
    qvtest::WriteAs(0);
    return bytes;
  }

  // Returns how many bytes the object left unread, 0 when it took the whole record. An exception
  // from Serialize passes through to the caller, which reports it with the record or field at
  // hand.
  ULONGLONG Read(CDrawObj& o, const std::vector<BYTE>& bytes, const FormCase& form) {
    qvtest::WriteAs(form.written);
    const ULONGLONG left = Load(
        bytes, [&](CArchive& ar) { o.Serialize(ar); }, ArchiveForm(form));
    qvtest::WriteAs(0);
    return left;
  }

  // Calls the check once for each pair of kind and form that has a record. A failed ASSERT or a
  // return inside the check leaves that one call, so the remaining records are still tested. The
  // trace puts a name such as "button.tagged" on every failure.
  template <class Check>
  void ForEachRecord(Check check) {
    for (const Kind& kind : Kinds())
      for (const FormCase& form : Forms()) {
        if (!HasForm(kind, form)) continue;
        SCOPED_TRACE(std::string(kind.file) + "." + form.suffix);
        check(kind, form);
      }
  }
};

}  // namespace

// The one test that compares a filled sample with the stored file; the others start from the
// stored bytes. The same sample serves all forms of a kind, so differences between its files come
// from the form and build, not from other values.
TEST_F(KindRecordTest, EachKindWritesItsStoredRecords) {
  ForEachRecord([&](const Kind& kind, const FormCase& form) {
    std::unique_ptr<CDrawObj> sample = Sample(kind);
    ASSERT_NE(sample, nullptr);
    const std::vector<BYTE> written = Write(*sample, form);
    EXPECT_EQ(qvtest::CheckStoredRecord(RecordFile(kind, form), Header(kind, form), written,
                                        kindlayout::KindLayout(kind.typeId, form.form)),
              "");
  });
}

// No page object is made here, so this result depends on neither the readers nor the writers. The
// first check asks that the layout fits the bytes, the second that the whole file, header and
// notes included, is what the layout gives today.
TEST_F(KindRecordTest, EachStoredRecordIsItsLayoutFieldByField) {
  ForEachRecord([&](const Kind& kind, const FormCase& form) {
    const std::string file = RecordFile(kind, form);
    const std::string text = TextOf(file);
    const std::vector<BYTE> bytes = qvtest::ParseStoredRecord(text).bytes;
    ASSERT_FALSE(bytes.empty()) << file;
    const qvtest::RecordLayout layout = kindlayout::KindLayout(kind.typeId, form.form);
    EXPECT_EQ(qvtest::ReadByLayout(bytes, layout).departure, "");
    EXPECT_EQ(qvtest::StoredRecordText(Header(kind, form), bytes, layout), text);
  });
}

TEST_F(KindRecordTest, EachStoredRecordReadsIntoTheValuesItHolds) {
  ForEachRecord([&](const Kind& kind, const FormCase& form) {
    const qvtest::StoredRecord stored = qvtest::ReadStoredRecord(RecordFile(kind, form));
    ASSERT_FALSE(stored.bytes.empty());
    std::unique_ptr<CDrawObj> sample = Sample(kind);
    // The sample gives just its class here. Reading into a new object rather than into the sample
    // matters: the sample already holds the expected values, and a reader that skipped a field
    // would go unnoticed.
    std::unique_ptr<CDrawObj> read = Fresh(*sample);
    try {
      EXPECT_EQ(Read(*read, stored.bytes, form), 0u);
    } catch (const CException& e) {
      ADD_FAILURE() << e.GetErrorMessage().GetString();
      return;
    }
    for (const Value& value : kind.values) {
      const qvtest::StoredField* field = nullptr;
      for (const qvtest::StoredField& f : stored.fields)
        if (f.path == value.field || f.path.ends_with("/" + value.field)) {
          // The search stops at the first match, so where inactive and active states have fields
          // of the same name, the earlier one in the record is compared.
          field = &f;
          break;
        }
      if (!field) continue;  // not in this form
      EXPECT_EQ(value.get(*read), field->value) << field->path;
    }
    // Done after the values are compared, and over the whole record. It covers the fields that no
    // entry of the value list names, which for many kinds is all of them.
    EXPECT_EQ(
        qvtest::RecordDifferences(stored.bytes, Write(*read, form), kindlayout::KindLayout(kind.typeId, form.form)),
        "");
  });
}

// Each field of each stored record changed in turn (its first value byte):
// the record read and written again holds the changed value, so the reader
// took it into what the writer writes there. Left out are the fields the
// writer writes anew (the versions, the counts the lists and texts follow)
// and the values a reader puts right (named in the list with why).
TEST_F(KindRecordTest, EveryFieldOfEveryStoredRecordIsReadAndWrittenBack) {
  // This also reaches fields whose sample value equals the default. There a reader that ignored
  // the field would still pass the other tests, but with the value changed the record written
  // again would show the default instead.
  ForEachRecord([&](const Kind& kind, const FormCase& form) {
    const qvtest::StoredRecord stored = qvtest::ReadStoredRecord(RecordFile(kind, form));
    const qvtest::RecordLayout layout = kindlayout::KindLayout(kind.typeId, form.form);
    std::unique_ptr<CDrawObj> sample = Sample(kind);
    for (const qvtest::StoredField& field : stored.fields) {
      if (Rewritten(kind, form, field)) continue;
      // A new copy for each field, so exactly one change is in the record at a time and a
      // difference can be put down to the field named in the failure.
      std::vector<BYTE> bytes = stored.bytes;
      // Finds the byte to change. A field with a tag has four bytes before its value: at offset
      // 100 the value starts at 104, and without a tag (-1) at 100. A text begins with its length,
      // so its first character is one further, at 105. Changing the length instead would shift
      // everything that follows.
      size_t at = field.offset + (field.tag == -1 ? 0 : 4);
      if (field.text) {
        if (bytes[at] == 0) continue;  // an empty text has no character to change
        ++at;
      }
      // Flips the lowest bit, which keeps the record's size and stays close to the old value: a
      // flag goes from 1 to 0 or back, 20 becomes 21 and the text "b1" becomes "c1". A larger
      // change could push a flag or a choice out of its range.
      bytes[at] ^= 1;
      std::unique_ptr<CDrawObj> read = Fresh(*sample);
      try {
        Read(*read, bytes, form);
      } catch (const CException& e) {
        ADD_FAILURE() << field.path << ": " << e.GetErrorMessage().GetString();
        // Goes on with the next field, so one record can report several fields that fail to read.
        continue;
      }
      // The comparison is with the changed bytes, not the stored ones. It fails when the change is
      // lost on the way and also when it alters some other field of the record.
      EXPECT_EQ(qvtest::RecordDifferences(bytes, Write(*read, form), layout), "") << field.path;
    }
  });
}
