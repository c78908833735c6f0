// The object defaults file, section by section. Each kind has a table of
// rows in reading order (key, value form, the reader's default, the value it
// sets, the panel code it needs) and a list of the keys in writing order;
// a written key takes its form and value from its row (a few keys are
// written without being read back and have rows of their own).
#include "qvshell/objectdefaults.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvcore/logfont.h"

namespace qv::shell {

namespace {

using H = DefaultsHolder;
using R = DefaultsRole;

// Handed to ReadIniText with the keys read here, font keys included, so a change affects texts,
// words, numbers and face names together.
constexpr int kValueBuffer = 80;

// How a row's text becomes a value and back. ReadDefaults deals with the font group, the derived
// transparency and the size preset before its switch; the flag forms share the default branch
// there. A new form needs its own branch in both ReadDefaults and WriteDefaults, or both will
// treat it as a flag.
enum class Form {
  kColour,                // decimal COLORREF, written "%ld"
  kNumber,                // decimal, written "%d"
  kNumberU,               // decimal, written "%u"
  kText,                  // as it stands
  kFlagNotFalse,          // TRUE unless "False"
  kFlagIsTrue,            // TRUE only for "True"
  kFlagTInitial,          // TRUE for a first letter T or t
  kFlagIsOne,             // like is-True; written "True" only for the value 1
  kWord,                  // one word of a table
  kFontGroup,             // the fourteen font keys of a section
  kTransparentFromFlags,  // no key: O transparent := face colour flags & 2
  kSizePreset,            // read and ignored, then the window applies its presets
};

// A word's position in the table is the value stored in the target, so the order of words is part
// of the meaning of the file. With the frame widths, "Medium" reads as 2 and 2 is written as
// "Medium"; a word inserted before it would shift both.
struct WordTable {
  const char* const* words;
  int count;
  bool writeNothingOutside;  // else the word of 0
};

// Defines the array and its table together, so that the count follows from the array and can't
// drift from it. The table only points to the array, which works because both have static storage.
#define QV_WORDS(name, nothingOutside, ...)        \
  const char* const name##Words[] = {__VA_ARGS__}; \
  const WordTable name = {name##Words, static_cast<int>(sizeof(name##Words) / sizeof(name##Words[0])), nothingOutside}

QV_WORDS(kFrameWidthWords, false, "None", "Thin", "Medium", "Thick");
QV_WORDS(kBorderStyleWords, false, "TwoDim", "ThreeDim", "Shadow", "Extruded");
// The same words in the same order as kBorderStyleWords. The lower case shows only in what is
// written, since FindWord ignores case.
QV_WORDS(kButtonBorderStyleWords, false, "twodim", "threedim", "shadow", "extruded");
// These positions differ from kBorderStyleWords although rows of both tables set the object's
// kBorderStyle: "Shadow" is 1 here and 2 there. The panel code of a row decides which table
// applies.
QV_WORDS(kStaticBorderStyleWords, false, "None", "Shadow", "Extruded");
QV_WORDS(kMultiBorderStyleWords, false, "TwoDim", "ThreeDim", "shaded");
QV_WORDS(kShapeWords, false, "Rectangular", "Elliptical", "Obround", "Radius");
QV_WORDS(kDitherWords, false, "FloydStein", "Stucki", "Burkes", "Sierra", "StevensonAce", "Jarvis", "Ordered");
// For the two time formats a value outside the table writes nothing, so the key keeps whatever the
// file already holds. With the other tables such a value is written as the first word, for example
// a frame width of 9 as "None".
QV_WORDS(kClockFormatWords, true, "12-Hour", "24-Hour");
QV_WORDS(kTimerFormatWords, true, "HH:MM:SS", "MM:SS");
QV_WORDS(kModeWords, false, "additive", "exclusive");

#undef QV_WORDS

// What an empty colour value gives instead of a number.
enum class EmptyColour { kNone, kWhite, kBlue, kBlack, kInactiveFrame };

// One key and the value it sets, named by holder and role. The helpers below fill the fields by
// position, so a new field belongs at the end or needs all of them changed. The words pointer must
// be set for kWord rows and fontSection for font rows, as reading and writing use them without a
// test. Strings and tables are borrowed and must live as long as the section list, which literals
// and the tables above do.
struct Row {
  const char* key;
  Form form;
  const char* def;
  H holder;
  R role;
  int panelCode = 0;  // 0: always; 1 or 3: only on that panel code
  const WordTable* words = nullptr;
  EmptyColour empty = EmptyColour::kNone;
  const char* fontSection = nullptr;
};

// The name is both the section header in the settings file and the key FindSection compares, so it
// must match a name given by SectionOf exactly, including case. Two read rows may share a key:
// reading runs both, while writing uses the first match.
struct Section {
  const char* name;
  std::vector<Row> read;
  // The writing order: keys of the read rows ("Font:<section>" for a font
  // group), first looked for among writeOnly.
  std::vector<const char*> write;
  // Needed where a key must be written from another value or in another form than its read row
  // gives. A key found here hides a read row of the same name when writing, and has no effect on
  // reading.
  std::vector<Row> writeOnly;
};

// With EmptyColour::kNone an empty text stays at what DecimalValue makes of it, which is 0. The
// other choices replace it in ReadDefaults, so a default of "" together with kWhite means that an
// absent colour becomes white.
Row Colour(const char* key, const char* def, H h, R r, EmptyColour empty = EmptyColour::kNone, int code = 0) {
  return Row{key, Form::kColour, def, h, r, code, nullptr, empty, nullptr};
}
Row Number(const char* key, const char* def, H h, R r, int code = 0) {
  return Row{key, Form::kNumber, def, h, r, code};
}
Row NumberU(const char* key, const char* def, H h, R r, int code = 0) {
  return Row{key, Form::kNumberU, def, h, r, code};
}
Row Text(const char* key, const char* def, H h, R r, int code = 0) { return Row{key, Form::kText, def, h, r, code}; }
Row Flag(const char* key, Form form, const char* def, H h, R r, int code = 0) {
  return Row{key, form, def, h, r, code};
}
// The row keeps the address of the table, so the argument must be one of the tables with static
// storage, not a temporary.
Row Word(const char* key, const WordTable& words, const char* def, H h, R r, int code = 0) {
  return Row{key, Form::kWord, def, h, r, code, &words};
}
// The section given here holds the font keys and need not be the section of the row. Font keys
// have fixed names, so a second font of the same object needs a section of its own, such as
// "LegendActive". The key and the role are only fillers, since font rows are handled before either
// is used.
Row Font(const char* section, H h, int code = 0) {
  return Row{"", Form::kFontGroup, "", h, R::kText, code, nullptr, EmptyColour::kNone, section};
}

// The first keys of clocks and timers (FillColor to the font group).
std::vector<Row> ClockHead(const char* section, const char* loopLiter, const char* loopDarker) {
  // The border keys depend on the panel code: with code 1 BorderStyle sets the object's border
  // style, with code 3 StaticBorderStyle sets that same value from its own table and
  // MultiBorderStyle sets the inactive state's. The three rows stand together, so the panel code
  // is asked once for them. The default "rectangular" matches "Rectangular" because words are
  // compared without case.
  return {
      Colour("FillColor", "", H::kInactive, R::kFaceColor, EmptyColour::kWhite),
      Colour("TextColor", "0", H::kInactive, R::kTextColor),
      Colour("FrameColor", "", H::kInactive, R::kFrameColor, EmptyColour::kBlack),
      Word("FrameWidth", kFrameWidthWords, "Thin", H::kInactive, R::kFrameWidth),
      Number("LoopLiter", loopLiter, H::kInactive, R::kLoopLiter),
      Number("LoopDarker", loopDarker, H::kInactive, R::kLoopDarker),
      Number("DeltaLiter", "5", H::kInactive, R::kDeltaLiter),
      Number("DeltaDarker", "25", H::kInactive, R::kDeltaDarker),
      Word("BorderStyle", kBorderStyleWords, "TwoDim", H::kObject, R::kBorderStyle, 1),
      Word("StaticBorderStyle", kStaticBorderStyleWords, "None", H::kObject, R::kBorderStyle, 3),
      Word("MultiBorderStyle", kMultiBorderStyleWords, "TwoDim", H::kInactive, R::kMultiBorderStyle, 3),
      Word("Shape", kShapeWords, "rectangular", H::kObject, R::kShape),
      NumberU("JoinNumber", "0", H::kObject, R::kJoinNumber),
      Font(section, H::kInactive),
  };
}

// The first keys of digital gauges, hex gauges and percent displays.
std::vector<Row> NumericHead(const char* section, const char* frameDefault, EmptyColour frameEmpty) {
  // The frame default and its empty colour are arguments because the kinds differ in them: the two
  // gauges use an empty default that turns black, percent displays use "0". TextSector and
  // TextFringing are part of this head, unlike in ClockHead, where the callers add them.
  return {
      Colour("FillColor", "", H::kInactive, R::kFaceColor, EmptyColour::kWhite),
      Colour("TextColor", "0", H::kInactive, R::kTextColor),
      Colour("FrameColor", frameDefault, H::kInactive, R::kFrameColor, frameEmpty),
      Word("FrameWidth", kFrameWidthWords, "Thin", H::kInactive, R::kFrameWidth),
      Number("LoopLiter", "25", H::kInactive, R::kLoopLiter),
      Number("LoopDarker", "50", H::kInactive, R::kLoopDarker),
      Number("DeltaLiter", "5", H::kInactive, R::kDeltaLiter),
      Number("DeltaDarker", "25", H::kInactive, R::kDeltaDarker),
      Word("BorderStyle", kBorderStyleWords, "TwoDim", H::kObject, R::kBorderStyle, 1),
      Word("StaticBorderStyle", kStaticBorderStyleWords, "None", H::kObject, R::kBorderStyle, 3),
      Word("MultiBorderStyle", kMultiBorderStyleWords, "TwoDim", H::kInactive, R::kMultiBorderStyle, 3),
      NumberU("JoinNumber", "0", H::kObject, R::kJoinNumber),
      Word("Shape", kShapeWords, "rectangular", H::kObject, R::kShape),
      Font(section, H::kInactive),
      Number("TextSector", "4", H::kInactive, R::kTextSector),
      Flag("TextFringing", Form::kFlagNotFalse, "False", H::kInactive, R::kTextFringing),
  };
}

// The head is taken by value, so the caller's rows stay as they are and the result can be moved
// out. The tail goes behind the head, which means a kind's own keys are read after the shared
// ones.
std::vector<Row> Append(std::vector<Row> head, std::initializer_list<Row> tail) {
  head.insert(head.end(), tail);
  return head;
}

// The two flags change the reading only: slider puts JoinNumber before FrameColor, and panelGauge
// adds the IndicatorThickness row. The writing order is the same for every section built here. The
// name is kept as a pointer, so it must be a literal or live as long.
Section GaugeSection(const char* name, bool slider, bool panelGauge) {
  std::vector<Row> rows{
      Colour("Color", "", H::kInactive, R::kFaceColor, EmptyColour::kWhite),
      Colour("FillColor", "", H::kInactive, R::kFillColor, EmptyColour::kBlack),
  };
  // Built once and placed by the branch below, so that both reading orders use identical rows.
  const Row frame = Colour("FrameColor", "", H::kInactive, R::kFrameColor, EmptyColour::kBlack);
  const Row join = NumberU("JoinNumber", "0", H::kObject, R::kJoinNumber);
  if (slider) {
    rows.push_back(join);
    rows.push_back(frame);
  } else {
    rows.push_back(frame);
    rows.push_back(join);
  }
  if (panelGauge) rows.push_back(NumberU("IndicatorThickness", "1", H::kInactive, R::kLineThickness));
  rows.insert(rows.end(), {
                              Word("FrameWidth", kFrameWidthWords, "Thin", H::kInactive, R::kFrameWidth),
                              NumberU("Type", "0", H::kInactive, R::kGaugeType),
                              NumberU("Dimension", "0", H::kInactive, R::kDimension),
                              NumberU("LineThickness", "1", H::kInactive, R::kLineThickness),
                              NumberU("LineDirection", "0", H::kInactive, R::kLineDirection),
                              NumberU("Polarity", "0", H::kInactive, R::kPolarity),
                              NumberU("Direction", "0", H::kInactive, R::kDirection),
                          });
  // LineDirection is written last although it is read before Polarity. The two orders are
  // independent, because writing looks each key up by name.
  return Section{name,
                 rows,
                 {"Color", "FillColor", "FrameColor", "JoinNumber", "FrameWidth", "Type", "Dimension", "LineThickness",
                  "Polarity", "Direction", "LineDirection"},
                 {}};
}

// Builds the tables that reading and writing share. The order of the sections has no effect, since
// they are found by name and the names differ. The order of the read rows does matter: some rows
// use a value set by an earlier one, and neighbouring rows with a panel code share one question to
// the panel.
std::vector<Section> BuildSections() {
  std::vector<Section> s;
  const H I = H::kInactive;
  const H A = H::kActive;
  const H O = H::kObject;
  // The two flag forms differ for text that is neither word: an empty value or "yes" is TRUE with
  // nf and FALSE with it.
  const Form nf = Form::kFlagNotFalse;
  const Form it = Form::kFlagIsTrue;

  // Clocks start with loop values 5 and 25, where the AnalogTime section below has 25 and 50; the
  // rest of the head is common. Format has the value 0 for "12-Hour" and 1 for "24-Hour".
  s.push_back(Section{
      "Clock",
      Append(ClockHead("Clock", "5", "25"),
             {Word("Format", kClockFormatWords, "12-Hour", I, R::kTimeFormat),
              Flag("Blinking", nf, "False", I, R::kBlinking), Flag("TextFringing", nf, "False", I, R::kTextFringing)}),
      {"FillColor", "TextColor", "FrameColor", "JoinNumber", "FrameWidth", "LoopLiter", "LoopDarker", "DeltaLiter",
       "DeltaDarker", "Shape", "BorderStyle", "StaticBorderStyle", "MultiBorderStyle", "Font:Clock", "TextFringing",
       "Format", "Blinking"},
      {}});

  // The key Format is used here with another table and another role than in the Clock section, so
  // the two must not share a row: value 0 means "HH:MM:SS" here.
  s.push_back(Section{
      "AnalogTime",
      Append(ClockHead("AnalogTime", "25", "50"),
             {Number("TextSector", "4", I, R::kTextSector), Flag("TextFringing", nf, "False", I, R::kTextFringing),
              Word("Format", kTimerFormatWords, "HH:MM:SS", I, R::kTimerFormat)}),
      {"FillColor", "TextColor", "FrameColor", "JoinNumber", "FrameWidth", "LoopLiter", "LoopDarker", "DeltaLiter",
       "DeltaDarker", "BorderStyle", "StaticBorderStyle", "MultiBorderStyle", "Shape", "Font:AnalogTime", "TextSector",
       "TextFringing", "Format"},
      {}});

  const std::vector<const char*> numericWriteHead{
      "FillColor",  "TextColor",   "FrameColor",  "JoinNumber",        "FrameWidth",       "LoopLiter", "LoopDarker",
      "DeltaLiter", "DeltaDarker", "BorderStyle", "StaticBorderStyle", "MultiBorderStyle", "Shape"};
  // Gives the writing order of a numeric kind: the common head, its font group, the two text keys
  // and then its own keys. It copies the head on each call, so one section's keys can't reach the
  // next.
  auto numericWrite = [&](const char* font, bool sectorFirst, std::initializer_list<const char*> own) {
    std::vector<const char*> w = numericWriteHead;
    w.push_back(font);
    // The order of these two keys is the one difference between the numeric kinds before their own
    // keys; of the three calls below, only Percent puts TextSector first.
    if (sectorFirst) {
      w.push_back("TextSector");
      w.push_back("TextFringing");
    } else {
      w.push_back("TextFringing");
      w.push_back("TextSector");
    }
    w.insert(w.end(), own);
    return w;
  };
  s.push_back(Section{"DigitalGauge",
                      Append(NumericHead("DigitalGauge", "", EmptyColour::kBlack),
                             {Number("Digits", "3", I, R::kDigits), Number("DecimalPos", "2", I, R::kDecimalPos)}),
                      numericWrite("Font:DigitalGauge", false, {"Digits", "DecimalPos"}),
                      {}});
  // Prefix defaults to TRUE and reads as FALSE only for the word "False". HexDecimal is a plain
  // number and not a flag, so it is written as digits.
  s.push_back(Section{"HexGauge",
                      Append(NumericHead("HexGauge", "", EmptyColour::kBlack),
                             {Number("HexDecimal", "1", I, R::kHexDecimal), Flag("Prefix", nf, "True", I, R::kPrefix),
                              Flag("Suffix", nf, "False", I, R::kSuffix)}),
                      numericWrite("Font:HexGauge", false, {"HexDecimal", "Prefix", "Suffix"}),
                      {}});
  // Symbol is TRUE only for the word "True", so an empty value turns it off, whereas an empty
  // Prefix of a hex gauge reads as TRUE.
  s.push_back(Section{"Percent",
                      Append(NumericHead("Percent", "0", EmptyColour::kNone),
                             {Number("Range", "0", I, R::kRange), Number("Precision", "0", I, R::kPrecision),
                              Flag("Symbol", it, "True", I, R::kSymbol)}),
                      numericWrite("Font:Percent", true, {"Range", "Precision", "Symbol"}),
                      {}});

  // The object's transparency is not read from its key but derived from the inactive state's face
  // colour flags, so FaceColorFlag must stand before the kTransparentFromFlags row. A flag value
  // of 2 or 3 gives TRUE, 0 or 1 gives FALSE. The derived row has an empty key and can't be found
  // for writing, which is why "Transparent" has a row of its own in the last list. Editing that
  // key in the file therefore changes nothing on the next read; FaceColorFlag has to be changed.
  s.push_back(Section{"Border",
                      {Colour("FillColor", "", I, R::kFaceColor, EmptyColour::kWhite),
                       Number("FaceColorFlag", "0", I, R::kFaceColorFlags),
                       Colour("TextColor", "0", I, R::kTextColor),
                       Colour("FrameColor", "", I, R::kFrameColor, EmptyColour::kBlack),
                       Word("FrameWidth", kFrameWidthWords, "Thin", I, R::kFrameWidth),
                       Number("LoopLiter", "25", I, R::kLoopLiter),
                       Number("LoopDarker", "50", I, R::kLoopDarker),
                       Number("DeltaLiter", "5", I, R::kDeltaLiter),
                       Number("DeltaDarker", "25", I, R::kDeltaDarker),
                       Word("BorderStyle", kBorderStyleWords, "TwoDim", O, R::kBorderStyle, 1),
                       Word("StaticBorderStyle", kStaticBorderStyleWords, "None", O, R::kBorderStyle, 3),
                       Word("MultiBorderStyle", kMultiBorderStyleWords, "TwoDim", I, R::kMultiBorderStyle, 3),
                       Word("Shape", kShapeWords, "rectangular", O, R::kShape),
                       Row{"", Form::kTransparentFromFlags, "", O, R::kTransparent},
                       Text("Text", "Border Text", I, R::kText),
                       Font("Border", I),
                       Number("TextSector", "4", I, R::kTextSector),
                       Flag("TextFringing", nf, "False", I, R::kTextFringing),
                       Number("IndirectTextJoin", "1", I, R::kIndirectTextJoin),
                       Flag("IndirectTextFlag", nf, "False", I, R::kIndirectTextFlag)},
                      {"FillColor",         "FaceColorFlag",    "TextColor",    "FrameColor",       "FrameWidth",
                       "LoopLiter",         "LoopDarker",       "DeltaLiter",   "DeltaDarker",      "BorderStyle",
                       "StaticBorderStyle", "MultiBorderStyle", "Shape",        "Transparent",      "Text",
                       "Font:Border",       "TextSector",       "TextFringing", "IndirectTextFlag", "IndirectTextJoin"},
                      {Flag("Transparent", nf, "False", O, R::kTransparent)}});

  // Unlike in the other sections with a border, BorderStyle has no panel code here and is read on
  // every panel. An empty InactiveColor or ActiveColor gives white, each for its own state, while
  // FrameColor and TextColor start from "0".
  s.push_back(Section{
      "PushButton",
      {Colour("InactiveColor", "", I, R::kFaceColor, EmptyColour::kWhite),
       Colour("ActiveColor", "", A, R::kFaceColor, EmptyColour::kWhite), Colour("TextColor", "0", I, R::kTextColor),
       Text("Text", "Button Text", I, R::kText), Flag("ShowActive", nf, "False", O, R::kShowActive),
       NumberU("JoinNumber", "0", O, R::kJoinNumber), Word("Shape", kShapeWords, "rectangular", O, R::kShape),
       Word("BorderStyle", kBorderStyleWords, "ThreeDim", O, R::kBorderStyle),
       Word("FrameWidth", kFrameWidthWords, "Thin", I, R::kFrameWidth), Colour("FrameColor", "0", I, R::kFrameColor),
       Font("PushButton", I), Flag("TextFringing", nf, "False", I, R::kTextFringing)},
      {"InactiveColor", "ActiveColor", "BorderStyle", "FrameColor", "JoinNumber", "FrameWidth", "Shape", "FrameColor",
       "JoinNumber", "ShowActive", "TextColor", "Text", "Font:PushButton", "TextFringing"},
      {Word("BorderStyle", kButtonBorderStyleWords, "", I, R::kMultiBorderStyle)}});

  {
    // Three groups of rows: those for every panel, then code 1, then code 3. FrameColor must be
    // read before ActiveFrameColor, since an empty active colour takes over the inactive one just
    // read. With code 1 the keys of the inactive state are read again into the active one:
    // "FrameWidth=Thick" sets 3 in both. With code 3 the active state has keys of its own with the
    // prefix ActiveMulti, and a second font section. When a shared key is written, the first row
    // wins, so the file gets the inactive state's value.
    std::vector<Row> rows{
        Colour("FaceColor", "", I, R::kFaceColor, EmptyColour::kWhite),
        Number("FaceColorFlag", "0", I, R::kFaceColorFlags),
        Colour("ActiveColor", "", A, R::kFaceColor, EmptyColour::kWhite),
        Colour("ActiveTextColor", "0", A, R::kTextColor),
        Colour("TextColor", "0", I, R::kTextColor),
        Flag("ShowActive", nf, "False", O, R::kShowActive),
        NumberU("JoinNumber", "0", O, R::kJoinNumber),
        Word("Shape", kShapeWords, "rectangular", O, R::kShape),
        Word("FrameWidth", kFrameWidthWords, "Thin", I, R::kFrameWidth),
        Colour("FrameColor", "0", I, R::kFrameColor),
        Colour("ActiveFrameColor", "", A, R::kFrameColor, EmptyColour::kInactiveFrame),
        Number("LoopLiter", "25", I, R::kLoopLiter),
        Number("LoopDarker", "50", I, R::kLoopDarker),
        Number("DeltaLiter", "5", I, R::kDeltaLiter),
        Number("DeltaDarker", "25", I, R::kDeltaDarker),
        Text("Text", "Button Text", I, R::kText),
        Font("PanelPushButton", I),
        Number("TextSector", "4", I, R::kTextSector),
        Flag("TextFringing", nf, "False", I, R::kTextFringing),
        Number("IndirectTextJoin", "1", I, R::kIndirectTextJoin),
        Flag("IndirectTextFlag", nf, "False", I, R::kIndirectTextFlag),
        Text("Description", "", O, R::kDescription),
        Number("GraphicsMode", "0", I, R::kGraphicsMode),
        Colour("BleedColor", "0", I, R::kBleedColor),
        Flag("Transparent", nf, "False", I, R::kTransparent),
        Flag("Dither", nf, "False", I, R::kDither),
        Number("DitherStyle", "0", I, R::kDitherStyle),
        Colour("ForeColor", "0", I, R::kForeColor),
        Colour("BackColor", "0", I, R::kBackColor),
        Number("GraphicSector", "4", I, R::kGraphicSector),
        Flag("Compression", nf, "False", I, R::kCompression),
        // Panel code 1: one set of frame, text and graphics settings for
        // both states.
        Word("BorderStyle", kBorderStyleWords, "ThreeDim", O, R::kBorderStyle, 1),
        Word("FrameWidth", kFrameWidthWords, "Thin", A, R::kFrameWidth, 1),
        Number("LoopLiter", "25", A, R::kLoopLiter, 1),
        Number("LoopDarker", "50", A, R::kLoopDarker, 1),
        Number("DeltaLiter", "5", A, R::kDeltaLiter, 1),
        Number("DeltaDarker", "25", A, R::kDeltaDarker, 1),
        Text("Text", "Button Text", A, R::kText, 1),
        Font("PanelPushButton", A, 1),
        Number("TextSector", "4", A, R::kTextSector, 1),
        Flag("TextFringing", nf, "False", A, R::kTextFringing, 1),
        Number("IndirectTextJoin", "1", A, R::kIndirectTextJoin, 1),
        Flag("IndirectTextFlag", nf, "False", A, R::kIndirectTextFlag, 1),
        Number("GraphicsMode", "0", A, R::kGraphicsMode, 1),
        Number("GraphicSector", "4", A, R::kGraphicSector, 1),
        Flag("Compression", nf, "False", A, R::kCompression, 1),
        Number("SizeBase", "0", O, R::kSizeBase, 1),
        // Panel code 3: the active state's own settings.
        Flag("SyncStateProp", nf, "True", O, R::kSyncStates, 3),
        Number("ActiveMultiFaceColorFlag", "0", A, R::kFaceColorFlags, 3),
        Word("StaticBorderStyle", kStaticBorderStyleWords, "None", O, R::kBorderStyle, 3),
        Word("InactiveMultiBorderStyle", kMultiBorderStyleWords, "TwoDim", I, R::kMultiBorderStyle, 3),
        Word("ActiveMultiBorderStyle", kMultiBorderStyleWords, "TwoDim", A, R::kMultiBorderStyle, 3),
        Word("ActiveMultiFrameWidth", kFrameWidthWords, "Thin", A, R::kFrameWidth, 3),
        Number("ActiveMultiLoopLiter", "5", A, R::kLoopLiter, 3),
        Number("ActiveMultiLoopDarker", "50", A, R::kLoopDarker, 3),
        Number("ActiveMultiDeltaLiter", "5", A, R::kDeltaLiter, 3),
        Number("ActiveMultiDeltaDarker", "25", A, R::kDeltaDarker, 3),
        Text("ActiveMultiText", "Button Text", A, R::kText, 3),
        Font("PanelPushButtonActive", A, 3),
        Number("ActiveMultiTextSector", "4", A, R::kTextSector, 3),
        Flag("ActiveMultiTextFringing", nf, "False", A, R::kTextFringing, 3),
        Number("ActiveMultiIndirectTextJoin", "1", A, R::kIndirectTextJoin, 3),
        Flag("ActiveMultiIndirectTextFlag", nf, "False", A, R::kIndirectTextFlag, 3),
        Number("ActiveMultiGraphicsMode", "0", A, R::kGraphicsMode, 3),
        Colour("ActiveMultiBleedColor", "0", A, R::kBleedColor, EmptyColour::kNone, 3),
        Flag("ActiveMultiTransparent", nf, "False", A, R::kTransparent, 3),
        Flag("ActiveMultiDither", nf, "False", A, R::kDither, 3),
        Number("ActiveMultiDitherStyle", "0", A, R::kDitherStyle, 3),
        Colour("ActiveMultiForeColor", "0", A, R::kForeColor, EmptyColour::kNone, 3),
        Colour("ActiveMultiBackColor", "0", A, R::kBackColor, EmptyColour::kNone, 3),
        Number("ActiveMultiGraphicSector", "4", A, R::kGraphicSector, 3),
        Flag("ActiveMultiCompression", nf, "False", A, R::kCompression, 3),
    };
    // FaceColorFlag and ActiveMultiFaceColorFlag are written with "%ld",
    // which gives the same text as "%d".
    s.push_back(Section{"PanelPushButton",
                        rows,
                        {"FaceColor",
                         "FaceColorFlag",
                         "ActiveColor",
                         "JoinNumber",
                         "ShowActive",
                         "TextColor",
                         "ActiveTextColor",
                         "FrameColor",
                         "ActiveFrameColor",
                         "Shape",
                         "FrameWidth",
                         "LoopLiter",
                         "LoopDarker",
                         "DeltaLiter",
                         "DeltaDarker",
                         "Text",
                         "Font:PanelPushButton",
                         "TextSector",
                         "TextFringing",
                         "IndirectTextFlag",
                         "IndirectTextJoin",
                         "Description",
                         "GraphicsMode",
                         "BleedColor",
                         "Transparent",
                         "Dither",
                         "DitherStyle",
                         "ForeColor",
                         "BackColor",
                         "GraphicSector",
                         "Compression",
                         "BorderStyle",
                         "SizeBase",
                         "SyncStateProp",
                         "ActiveMultiFaceColorFlag",
                         "StaticBorderStyle",
                         "InactiveMultiBorderStyle",
                         "ActiveMultiBorderStyle",
                         "ActiveMultiFrameWidth",
                         "ActiveMultiLoopLiter",
                         "ActiveMultiLoopDarker",
                         "ActiveMultiDeltaLiter",
                         "ActiveMultiDeltaDarker",
                         "ActiveMultiText",
                         "Font:PanelPushButtonActive",
                         "ActiveMultiTextSector",
                         "ActiveMultiTextFringing",
                         "ActiveMultiIndirectTextFlag",
                         "ActiveMultiIndirectTextJoin",
                         "ActiveMultiGraphicsMode",
                         "ActiveMultiBleedColor",
                         "ActiveMultiTransparent",
                         "ActiveMultiDither",
                         "ActiveMultiDitherStyle",
                         "ActiveMultiForeColor",
                         "ActiveMultiBackColor",
                         "ActiveMultiGraphicSector",
                         "ActiveMultiCompression"},
                        {}});
  }

  s.push_back(GaugeSection("Gauge", false, false));
  s.push_back(GaugeSection("PanelGauge", false, true));
  s.push_back(GaugeSection("Slider", true, false));
  s.push_back(GaugeSection("PanelSlider", false, false));

  // The colour of a line is the face colour of its inactive state, while its width belongs to the
  // object.
  s.push_back(Section{"Line",
                      {Colour("Color", "0", I, R::kFaceColor), Number("Width", "1", O, R::kLineWidth)},
                      {"Color", "Width"},
                      {}});

  // The writing order starts with the font group, while reading starts with TextColor. The font
  // keys go into the same "Text" section as the others.
  s.push_back(
      Section{"Text",
              {Colour("TextColor", "0", I, R::kTextColor), Text("Text", "Sample Text", I, R::kText), Font("Text", I),
               Number("TextSector", "4", I, R::kTextSector), Flag("TextFringing", nf, "False", I, R::kTextFringing)},
              {"Font:Text", "Text", "TextColor", "TextSector", "TextFringing"},
              {}});

  // ForeColor and ForeColorFlag are two parts of one catalogue field, as are BackColor and
  // BackColorFlag; see kBaseStateFields. The flags here use the is-True form, so an empty
  // MaintainAspectRatio is FALSE although a missing one defaults to "True".
  s.push_back(Section{
      "PanelImage",
      {Flag("StretchGraphics", it, "False", I, R::kStretch), Flag("MaintainAspectRatio", it, "True", O, R::kKeepAspect),
       Flag("Dither", it, "False", I, R::kDither), Word("DitherMode", kDitherWords, "FloydStein", I, R::kDitherStyle),
       Colour("ForeColor", "0", I, R::kForeColor), Number("ForeColorFlag", "0", I, R::kForeColorFlag),
       Colour("BackColor", "0", I, R::kBackColor), Number("BackColorFlag", "0", I, R::kBackColorFlag),
       Flag("Compression", it, "False", O, R::kCompression)},
      {"StretchGraphics", "MaintainAspectRatio", "ForeColor", "BackColor", "Dither", "DitherMode", "Compression"},
      {}});

  // With code 1 FillColor, FrameColor and FrameWidth are each read twice, once per state, so both
  // states look alike. With code 3 the active state takes them from the ActiveMulti keys instead.
  // The inactive text keys and the font section "Legend" count only with code 3, but the active
  // text keys and "LegendActive" are read on every panel. On writing, FillColor finds the row of
  // the inactive state first, and keys of the other panel code are left as they stand in the file.
  s.push_back(Section{"Legend",
                      {Colour("FillColor", "", I, R::kFaceColor, EmptyColour::kWhite),
                       Colour("FrameColor", "", I, R::kFrameColor, EmptyColour::kBlack),
                       Word("FrameWidth", kFrameWidthWords, "Thin", I, R::kFrameWidth),
                       Number("LoopLiter", "25", I, R::kLoopLiter),
                       Number("LoopDarker", "50", I, R::kLoopDarker),
                       Number("DeltaLiter", "5", I, R::kDeltaLiter),
                       Number("DeltaDarker", "25", I, R::kDeltaDarker),
                       Word("BorderStyle", kBorderStyleWords, "TwoDim", O, R::kBorderStyle, 1),
                       Colour("FillColor", "", A, R::kFaceColor, EmptyColour::kWhite, 1),
                       Colour("FrameColor", "", A, R::kFrameColor, EmptyColour::kBlack, 1),
                       Word("FrameWidth", kFrameWidthWords, "Thin", A, R::kFrameWidth, 1),
                       Flag("SyncStateProp", nf, "True", O, R::kSyncStates, 3),
                       Word("StaticBorderStyle", kStaticBorderStyleWords, "None", O, R::kBorderStyle, 3),
                       Word("MultiBorderStyle", kMultiBorderStyleWords, "TwoDim", I, R::kMultiBorderStyle, 3),
                       Word("ActiveMultiBorderStyle", kMultiBorderStyleWords, "TwoDim", A, R::kMultiBorderStyle, 3),
                       Colour("ActiveMultiFillColor", "", A, R::kFaceColor, EmptyColour::kWhite, 3),
                       Colour("ActiveMultiFrameColor", "", A, R::kFrameColor, EmptyColour::kBlack, 3),
                       Word("ActiveMultiFrameWidth", kFrameWidthWords, "Thin", A, R::kFrameWidth, 3),
                       Colour("TextColor", "0", I, R::kTextColor, EmptyColour::kNone, 3),
                       Text("Text", "Legend Text", I, R::kText, 3),
                       Font("Legend", I, 3),
                       Number("TextSector", "4", I, R::kTextSector, 3),
                       Flag("TextFringing", nf, "False", I, R::kTextFringing, 3),
                       Number("IndirectTextJoin", "1", I, R::kIndirectTextJoin, 3),
                       Flag("IndirectTextFlag", nf, "False", I, R::kIndirectTextFlag, 3),
                       Flag("Transparent", nf, "False", O, R::kTransparent),
                       Word("Shape", kShapeWords, "rectangular", O, R::kShape),
                       NumberU("JoinNumber", "0", O, R::kJoinNumber),
                       Flag("ShowActive", nf, "True", O, R::kShowActive),
                       Colour("ActiveTextColor", "0", A, R::kTextColor),
                       Text("ActiveText", "Legend Text", A, R::kText),
                       Font("LegendActive", A),
                       Number("ActiveTextSector", "4", A, R::kTextSector),
                       Flag("ActiveTextFringing", nf, "False", A, R::kTextFringing),
                       Number("ActiveIndirectTextJoin", "1", A, R::kIndirectTextJoin),
                       Flag("ActiveIndirectTextFlag", nf, "False", A, R::kIndirectTextFlag)},
                      {"FillColor",
                       "FrameColor",
                       "JoinNumber",
                       "ShowActive",
                       "FrameWidth",
                       "LoopLiter",
                       "LoopDarker",
                       "DeltaLiter",
                       "DeltaDarker",
                       "BorderStyle",
                       "SyncStateProp",
                       "StaticBorderStyle",
                       "MultiBorderStyle",
                       "ActiveMultiBorderStyle",
                       "ActiveMultiFillColor",
                       "ActiveMultiFrameColor",
                       "ActiveMultiFrameWidth",
                       "TextColor",
                       "Text",
                       "Font:Legend",
                       "TextSector",
                       "TextFringing",
                       "IndirectTextFlag",
                       "IndirectTextJoin",
                       "Shape",
                       "Transparent",
                       "ActiveTextColor",
                       "ActiveText",
                       "Font:LegendActive",
                       "ActiveTextSector",
                       "ActiveTextFringing",
                       "ActiveIndirectTextFlag",
                       "ActiveIndirectTextJoin"},
                      {}});

  // Visible is the one row with kFlagIsOne: a value of 2 is written as "False", where the other
  // flag forms would write "True". Mode is 0 for "additive" and 1 for "exclusive", and its default
  // matches because case is ignored.
  s.push_back(Section{
      "SubObject",
      {Word("Mode", kModeWords, "Additive", O, R::kMode), Flag("Visible", Form::kFlagIsOne, "True", O, R::kVisible),
       NumberU("JoinNumber", "0", O, R::kJoinNumber)},
      {"Visible", "Mode", "JoinNumber"},
      {}});

  // Size and MaintainAspectRatio only store presets; the picture size follows from
  // ApplySizePreset, which the SizeY row triggers. SizeX and SizeY must therefore stay behind
  // those two, with SizeY last of the pair. Their values in the file are ignored on reading, so
  // the last list has number rows that write the actual width and height. An empty fill colour
  // gives blue and an empty text colour white, so the signal text stays visible.
  s.push_back(Section{
      "Video",
      {NumberU("InputNumber", "1", O, R::kVideoInput), NumberU("Size", "0", O, R::kSizePreset),
       Flag("MaintainAspectRatio", Form::kFlagTInitial, "False", O, R::kAspectPreset),
       Flag("TouchAndGrow", Form::kFlagTInitial, "False", O, R::kTouchAndGrow),
       NumberU("JoinNumber", "0", O, R::kJoinNumber), Colour("FrameColor", "", I, R::kFrameColor, EmptyColour::kBlack),
       Word("FrameWidth", kFrameWidthWords, "Thin", I, R::kFrameWidth),
       Row{"SizeX", Form::kSizePreset, "640", O, R::kWidth}, Row{"SizeY", Form::kSizePreset, "480", O, R::kHeight},
       Colour("FillColor", "", I, R::kFaceColor, EmptyColour::kBlue),
       Colour("TextColor", "", I, R::kTextColor, EmptyColour::kWhite), Text("Text", "Signal is lost", I, R::kText),
       Font("Video", I), Number("TextSector", "4", I, R::kTextSector),
       Flag("TextFringing", nf, "False", I, R::kTextFringing)},
      {"InputNumber", "Size", "MaintainAspectRatio", "TouchAndGrow", "JoinNumber", "FrameWidth", "FrameColor", "SizeX",
       "SizeY", "FillColor", "TextColor", "Text", "Font:Video", "TextSector", "TextFringing"},
      {NumberU("SizeX", "", O, R::kWidth), NumberU("SizeY", "", O, R::kHeight)}});

  // Here Size is an ordinary stored number: there are no SizeX and SizeY rows, so reading this
  // section never calls ApplySizePreset. MaintainAspectRatio also sets kKeepAspect directly and
  // not the preset role used for "Video".
  s.push_back(Section{
      "RGBVideo",
      {NumberU("Size", "0", O, R::kSizePreset),
       Flag("MaintainAspectRatio", Form::kFlagTInitial, "False", O, R::kKeepAspect),
       NumberU("Preset", "0", O, R::kPreset), NumberU("DisplayMode", "0", O, R::kDisplayMode),
       NumberU("JoinNumber", "0", O, R::kJoinNumber), NumberU("PercentX", "50", O, R::kPercentX),
       NumberU("PercentY", "50", O, R::kPercentY), NumberU("OffsetX", "0", O, R::kOffsetX),
       NumberU("OffsetY", "0", O, R::kOffsetY), Colour("FrameColor", "", I, R::kFrameColor, EmptyColour::kBlack),
       Word("FrameWidth", kFrameWidthWords, "Thin", I, R::kFrameWidth),
       Colour("FillColor", "", I, R::kFaceColor, EmptyColour::kBlue),
       Colour("TextColor", "", I, R::kTextColor, EmptyColour::kWhite), Text("Text", "Signal is lost", I, R::kText),
       Font("RGBVideo", I), Number("TextSector", "4", I, R::kTextSector),
       Flag("TextFringing", nf, "False", I, R::kTextFringing)},
      {"Size", "MaintainAspectRatio", "Preset", "DisplayMode", "JoinNumber", "FrameWidth", "FrameColor", "PercentX",
       "PercentY", "OffsetX", "OffsetY", "FillColor", "TextColor", "Text", "Font:RGBVideo", "TextSector",
       "TextFringing"},
      {}});

  // One section serves the three class numbers that SectionOf sends here. All its values belong to
  // the object; DitherMode sets kDitherMode, while the same key of "PanelImage" sets the inactive
  // state's kDitherStyle from the same words.
  s.push_back(Section{"AnimatedObject",
                      {Flag("StretchGraphics", it, "False", O, R::kStretch), Flag("Dither", it, "False", O, R::kDither),
                       Word("DitherMode", kDitherWords, "FloydStein", O, R::kDitherMode),
                       Flag("AspectRatio", it, "False", O, R::kKeepAspect)},
                      {"StretchGraphics", "AspectRatio", "Dither", "DitherMode"},
                      {}});
  return s;
}

const Section* FindSection(const char* name) {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid
  // and callers never free it. The initialisation of a local static is safe against two threads
  // arriving at once.
  static const std::vector<Section> sections = BuildSections();
  for (const Section& section : sections)
    if (std::strcmp(section.name, name) == 0) return &section;
  // Both callers turn this into a result of 0 without touching the file or the target.
  return nullptr;
}

// Decimal text as the profile readers convert it: an optional sign, then
// digits up to the first other character; no digits gives 0.
long DecimalValue(const CString& text) {
  // strtol sets errno on overflow but doesn't clear it on success, so an old ERANGE would
  // otherwise be taken for one of this call.
  errno = 0;
  const long value = std::strtol(text.GetString(), nullptr, 10);
  if (errno == ERANGE) return value < 0 ? INT_MIN : INT_MAX;
  // The upper limit is that of an unsigned int and not of an int, so that colours and unsigned
  // numbers keep all 32 bits: "4294967295" stays 4294967295. "12abc" gives 12 and "abc" gives 0.
  return std::clamp<long>(value, INT_MIN, static_cast<long>(UINT_MAX));
}

// Decides by the form alone what unexpected text means. "1" is TRUE for kFlagNotFalse, as it is
// not "False", but FALSE for kFlagIsTrue and kFlagIsOne, which share the default branch. Only the
// flag forms should be passed in, since any other would also be compared with "True".
bool ReadFlag(Form form, const CString& text) {
  switch (form) {
    case Form::kFlagNotFalse: return text.CompareNoCase("False") != 0;
    case Form::kFlagTInitial: return IsFirstLetterTrue(text);
    default: return text.CompareNoCase("True") == 0;
  }
}

// Gives the position of the word, compared without case, or -1 if the table lacks it. The whole
// text must match, so "Thin line" is not "Thin". An empty text gives -1 with the tables above,
// since none of them has an empty word.
int FindWord(const WordTable& table, const CString& text) {
  for (int i = 0; i < table.count; ++i)
    if (text.CompareNoCase(table.words[i]) == 0) return i;
  return -1;
}

// The format only chooses between unsigned and signed. "%d" and "%ld" both go through "%ld",
// because the argument is a long and has to match the conversion. With "%u" the value is first cut
// to an unsigned int, so -1 is written as 4294967295.
CString FormatNumber(const char* format, long value) {
  CString text;
  if (std::strcmp(format, "%u") == 0)
    text.Format("%u", static_cast<unsigned>(value));
  else
    text.Format("%ld", value);
  return text;
}

// The panel code, asked once for each run of consecutive marked rows.
class PanelCodeGate {
 public:
  // Tells whether a row with this code applies to the current panel. An unmarked row is admitted
  // and ends the run, so the next marked row asks the panel again. In the head of a clock,
  // BorderStyle (1), StaticBorderStyle (3) and MultiBorderStyle (3) cost one question, and Shape
  // (0) then resets the gate. It keeps state between calls, so each pass over a section needs its
  // own gate and must offer it the rows in order.
  bool Admits(int required) {
    if (required == 0) {
      m_asked = false;
      return true;
    }
    if (!m_asked) {
      m_code = pnlGetPanelCode();
      m_asked = true;
    }
    // The codes must be equal: a row for 1 is refused on a panel with 3 and the other way round,
    // and any other code admits just the unmarked rows.
    return m_code == required;
  }

 private:
  bool m_asked = false;
  int m_code = 0;
};

}  // namespace

// ---- The target of any page object ------------------------------------------------------

namespace {

namespace prop = qv::propgrid::prop;
using qv::propgrid::CatalogueEntry;

// Which of an entry's values a role is: its number, its colour (the
// colour's bits read as they are) or a colour entry's flag.
enum class Part { kNumber, kColour, kFlag };

// The catalogue's field of each role every object keeps, for the state
// records (I, A) and for the object (O): a view of the catalogue, whose
// accessors read and write the value.
struct BaseField {
  R role;
  int id;
  Part part = Part::kNumber;
};
// Fields found in either state record, the same table serving the inactive and the active one.
// ForeColour and BackColour appear twice, once for the colour and once for its flag, and the part
// tells the callers which accessor to use. A role listed neither here nor in the object's table is
// one this class reports as absent, and the rows that name it are then skipped.
constexpr BaseField kBaseStateFields[] = {
    {R::kFaceColor, prop::FieldFaceColour, Part::kColour},
    {R::kFaceColorFlags, prop::FieldFaceColourFlags},
    {R::kFillColor, prop::FieldFillColour, Part::kColour},
    {R::kFrameColor, prop::FieldFrameColour, Part::kColour},
    {R::kFrameWidth, prop::FieldFrameWidth},
    {R::kLoopLiter, prop::FieldLighterLoop},
    {R::kLoopDarker, prop::FieldDarkerLoop},
    {R::kDeltaLiter, prop::FieldLighterDelta},
    {R::kDeltaDarker, prop::FieldDarkerDelta},
    {R::kTextColor, prop::FieldTextColour, Part::kColour},
    {R::kText, prop::FieldStateText},
    {R::kTextSector, prop::TextSector},
    {R::kTextFringing, prop::TextFringing},
    {R::kIndirectTextJoin, prop::IndirectTextJoin},
    {R::kIndirectTextFlag, prop::IndirectText},
    {R::kGraphicsMode, prop::FieldGraphicsMode},
    {R::kTransparent, prop::Transparent},
    {R::kDither, prop::FieldStateDither},
    {R::kDitherStyle, prop::FieldStateDitherStyle},
    {R::kForeColor, prop::ForeColour, Part::kColour},
    {R::kForeColorFlag, prop::ForeColour, Part::kFlag},
    {R::kBackColor, prop::BackColour, Part::kColour},
    {R::kBackColorFlag, prop::BackColour, Part::kFlag},
    {R::kGraphicSector, prop::GraphicSector},
    {R::kCompression, prop::Compression},
};
// Roles held by the object itself. They need no state record, so they're available even when an
// object has neither state.
constexpr BaseField kBaseObjectFields[] = {
    {R::kJoinNumber, prop::FieldJoinNumber},
    {R::kShape, prop::FieldShape},
    {R::kDescription, prop::FieldDescription},
};

// The role's field on the object or the state (null: the role is none of
// every object's).
const CatalogueEntry* BaseEntry(CDrawObj& object, CDrawObjPropState* state, bool ofObject, R role, Part& part) {
  // Looks the role up in the table of the holder and then asks the catalogue for the entry. Each
  // role appears at most once per table, so going on after a match changes nothing; a role added
  // twice would resolve to its last row.
  const BaseField* found = nullptr;
  // The holder must be tested before the state, because the object's own holder comes with a null
  // state by design. A null state without ofObject means that the object lacks that record, and no
  // table is searched.
  if (ofObject) {
    for (const BaseField& f : kBaseObjectFields)
      if (f.role == role) found = &f;
  } else if (state) {
    for (const BaseField& f : kBaseStateFields)
      if (f.role == role) found = &f;
  }
  if (!found) return nullptr;
  // Set only when the role is in a table. Callers start with kNumber and look at the part after
  // checking the returned entry.
  part = found->part;
  return qv::propgrid::FindField(qv::propgrid::kDefaultsRoad, found->id, object, state);
}

}  // namespace

// Keeps a reference to the object and the pointers to its first inactive and active state, fetched
// once. The object must outlive this target, and its states must not be replaced while the target
// is in use. Either pointer may be null; the methods then treat that holder as having no values.
CDrawObjDefaultsTarget::CDrawObjDefaultsTarget(CDrawObj& object)
    : m_object(object), m_inactive(object.GetInactivePropState(0)), m_active(object.GetActivePropState(0)) {}

int CDrawObjDefaultsTarget::GetClassID() const { return m_object.GetClassID(); }

CDrawObjPropState* CDrawObjDefaultsTarget::State(DefaultsHolder holder) const {
  // The object holder gives null here, just like a missing state, so callers pass on separately
  // whether the object was meant.
  return holder == DefaultsHolder::kActive ? m_active : holder == DefaultsHolder::kInactive ? m_inactive : nullptr;
}

// The readers and writers ask this before using a value, so that a key the object has no place for
// is neither applied nor written.
bool CDrawObjDefaultsTarget::HasValue(DefaultsHolder holder, DefaultsRole role) const {
  Part part = Part::kNumber;
  return BaseEntry(m_object, State(holder), holder == DefaultsHolder::kObject, role, part) != nullptr;
}

long CDrawObjDefaultsTarget::GetValue(DefaultsHolder holder, DefaultsRole role) const {
  CDrawObjPropState* s = State(holder);
  Part part = Part::kNumber;
  const CatalogueEntry* e = BaseEntry(m_object, s, holder == DefaultsHolder::kObject, role, part);
  // A value that doesn't exist reads as 0, which can't be told from a real 0; HasValue is the way
  // to find out.
  if (!e || !e->get) return 0;
  switch (part) {
    // The step through COLORREF makes the result unsigned: an accessor result of -1 becomes
    // 4294967295 and not -1, so the colour is written as a positive decimal number.
    case Part::kColour: return static_cast<long>(static_cast<COLORREF>(e->get(m_object, s)));
    case Part::kFlag: return e->getFlag ? e->getFlag(m_object, s) : 0;
    case Part::kNumber: break;
  }
  return e->get(m_object, s);
}

void CDrawObjDefaultsTarget::SetValue(DefaultsHolder holder, DefaultsRole role, long value) {
  CDrawObjPropState* s = State(holder);
  Part part = Part::kNumber;
  const CatalogueEntry* e = BaseEntry(m_object, s, holder == DefaultsHolder::kObject, role, part);
  // Without an entry or a setter the call does nothing and reports nothing.
  if (!e || !e->set) return;
  // A colour keeps the value's low 32 bits, a flag its low 16 (the
  // entry's accessor narrows it).
  const int v = static_cast<int>(value);
  // The flag of a colour entry has its own setter, and the return keeps the flag's value from
  // being stored as the colour.
  if (part == Part::kFlag) {
    if (e->setFlag) e->setFlag(m_object, s, v);
    return;
  }
  e->set(m_object, s, part == Part::kColour ? static_cast<int>(static_cast<COLORREF>(value)) : v);
}

CString CDrawObjDefaultsTarget::GetText(DefaultsHolder holder, DefaultsRole role) const {
  CDrawObjPropState* s = State(holder);
  Part part = Part::kNumber;
  const CatalogueEntry* e = BaseEntry(m_object, s, holder == DefaultsHolder::kObject, role, part);
  // The entry is tested before its accessor, since a role may exist without a text form; the
  // result is then an empty string.
  return e && e->getText ? e->getText(m_object, s) : CString();
}

void CDrawObjDefaultsTarget::SetText(DefaultsHolder holder, DefaultsRole role, const CString& text) {
  CDrawObjPropState* s = State(holder);
  Part part = Part::kNumber;
  if (const CatalogueEntry* e = BaseEntry(m_object, s, holder == DefaultsHolder::kObject, role, part); e && e->setText)
    e->setText(m_object, s, text);
}

// The font is the catalogue's font field of the state record.
bool CDrawObjDefaultsTarget::HasFont(DefaultsHolder holder) const {
  CDrawObjPropState* s = State(holder);
  // A font belongs to a state, so the object holder gives false, and so does a missing state
  // record.
  return s && qv::propgrid::FindField(qv::propgrid::kDefaultsRoad, prop::Font, m_object, s) != nullptr;
}

LOGFONTA CDrawObjDefaultsTarget::GetFont(DefaultsHolder holder) const {
  // Starts from zeros, so a holder without a state returns an empty font instead of undefined
  // memory.
  LOGFONTA font{};
  if (CDrawObjPropState* s = State(holder))
    qv::propgrid::ReadFontField(qv::propgrid::kDefaultsRoad, prop::Font, m_object, s, font);
  return font;
}

void CDrawObjDefaultsTarget::SetFont(DefaultsHolder holder, const LOGFONTA& font) {
  if (CDrawObjPropState* s = State(holder))
    qv::propgrid::WriteFontField(qv::propgrid::kDefaultsRoad, prop::Font, m_object, s, font);
}

// ---- The font group -----------------------------------------------------------------------

void CObjectIniSettings::ReadFont(const char* section, LOGFONTA& font) const {
  // Both helpers pass the default as text, so a missing key and a written one take the same way
  // through the conversion. FontOrientation has the default "", which DecimalValue turns into 0.
  auto number = [&](const char* key, const char* def) {
    return DecimalValue(ReadIniText(m_strPath, section, key, def, kValueBuffer));
  };
  // Only the word "True", in any case, gives 1. The defaults "" and "0" therefore both mean off,
  // and so would a "1" in the file.
  auto flag = [&](const char* key, const char* def) {
    return static_cast<BYTE>(ReadIniText(m_strPath, section, key, def, kValueBuffer).CompareNoCase("True") == 0);
  };
  font.lfHeight = static_cast<LONG>(number("FontHeight", "-13"));
  font.lfWidth = static_cast<LONG>(number("FontWidth", "0"));
  font.lfEscapement = static_cast<LONG>(number("FontEscapement", "0"));
  font.lfOrientation = static_cast<LONG>(number("FontOrientation", ""));
  font.lfWeight = static_cast<LONG>(number("FontWeight", "0"));
  font.lfItalic = flag("FontItalic", "");
  font.lfUnderline = flag("FontUnderline", "0");
  font.lfStrikeOut = flag("FontStrikeout", "0");
  // The byte fields keep the low 8 bits of the number: 34 stays 34, while 256 would become 0.
  font.lfCharSet = static_cast<BYTE>(number("FontCharset", "0"));
  font.lfOutPrecision = static_cast<BYTE>(number("FontOutPrecision", "4"));
  font.lfClipPrecision = static_cast<BYTE>(number("FontClipPrecision", "2"));
  font.lfQuality = static_cast<BYTE>(number("FontQuality", "1"));
  font.lfPitchAndFamily = static_cast<BYTE>(number("FontPitchAndFamily", "34"));
  // A longer face name is cut to the 31 characters the field holds.
  const CString face = ReadIniText(m_strPath, section, "FontFaceName", qv::kDefaultFaceName, kValueBuffer);
  // The old name is cleared first, so that nothing of a longer former name is left behind a
  // shorter new one.
  std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
  qv::SetFaceName(font, face.GetString());
}

// Writes into the section given, which can be another than that of the object's other keys. The
// flags are stored as words: any value but 0 becomes "True", and ReadFont turns that back into 1.
void CObjectIniSettings::WriteFont(const char* section, const LOGFONTA& font) const {
  auto put = [&](const char* key, const CString& value) { WritePrivateProfileString(section, key, value, m_strPath); };
  auto num = [&](const char* key, long value) { put(key, FormatNumber("%d", value)); };
  auto flag = [&](const char* key, BYTE value) { put(key, value ? "True" : "False"); };
  num("FontHeight", font.lfHeight);
  num("FontWidth", font.lfWidth);
  num("FontEscapement", font.lfEscapement);
  num("FontOrientation", font.lfOrientation);
  num("FontWeight", font.lfWeight);
  flag("FontItalic", font.lfItalic);
  flag("FontUnderline", font.lfUnderline);
  flag("FontStrikeout", font.lfStrikeOut);
  num("FontCharset", font.lfCharSet);
  num("FontClipPrecision", font.lfClipPrecision);
  num("FontQuality", font.lfQuality);
  num("FontPitchAndFamily", font.lfPitchAndFamily);
  // One byte more than the field and filled with zeros, so the text ends properly even if all
  // LF_FACESIZE bytes of the name are in use.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, font.lfFaceName, LF_FACESIZE);
  put("FontFaceName", face);
}

// ---- The store of the current panel type ------------------------------------------------------

const char* CPanelObjectIniSettings::SectionOf(int classId) {
  switch (classId) {
    case 1: return "PushButton";
    case 2: return "Border";
    case 4: return "Line";
    case 5: return "Text";
    case 6: return "Gauge";
    case 7: return "Slider";
    case 10: return "SubObject";
    case 11: return "Legend";
    case 12: return "DigitalGauge";
    case 13: return "Clock";
    case 14: return "AnalogTime";
    case 16: return "Percent";
    case 17: return "PanelSlider";
    case 18: return "PanelGauge";
    case 19: return "PanelImage";
    case 20: return "PanelPushButton";
    case 23: return "Video";
    case 24: return "RGBVideo";
    // Three kinds share one section, so defaults written for one of them are read for the others
    // too.
    case 25:
    case 32:
    case 33: return "AnimatedObject";
    case 27: return "HexGauge";
    default: return nullptr;
  }
}

namespace {

// An object that implements the interface is its own target and nothing is allocated. For the
// others an adapter is made, owned by the caller's generic pointer; that pointer has to live as
// long as the returned one is used. A null object gives a null target.
IObjectDefaultsTarget* TargetOf(CDrawObj* object, std::unique_ptr<CDrawObjDefaultsTarget>& generic) {
  if (!object) return nullptr;
  if (auto* own = dynamic_cast<IObjectDefaultsTarget*>(object)) return own;
  generic = std::make_unique<CKindDefaultsTarget>(*object);
  return generic.get();
}

}  // namespace

int CPanelObjectIniSettings::ReadDefaults(CDrawObj* object) {
  // Declared ahead of the target and kept to the end of the call, because the target may point to
  // what it owns.
  std::unique_ptr<CDrawObjDefaultsTarget> generic;
  IObjectDefaultsTarget* target = TargetOf(object, generic);
  return target ? ReadDefaults(*target) : 0;
}

int CPanelObjectIniSettings::WriteDefaults(CDrawObj* object) {
  std::unique_ptr<CDrawObjDefaultsTarget> generic;
  IObjectDefaultsTarget* target = TargetOf(object, generic);
  return target ? WriteDefaults(*target) : 0;
}

// Runs through the read rows in table order, and each row takes its text from the file or its
// default and sets one value of the target. A missing key thus resets the value to the default
// instead of leaving it. Rows for another panel code and values the target lacks are passed over.
// The result is 1 once a section is found, however many rows applied, and 0 for a kind without
// one.
int CPanelObjectIniSettings::ReadDefaults(IObjectDefaultsTarget& target) {
  const char* name = SectionOf(target.GetClassID());
  const Section* section = name ? FindSection(name) : nullptr;
  if (!section) return 0;
  PanelCodeGate gate;
  // Remembers the frame colour of the inactive state for a later active row with kInactiveFrame.
  // It stays 0 if the target has no such colour or no such row comes first.
  long inactiveFrame = 0;
  for (const Row& row : section->read) {
    if (!gate.Admits(row.panelCode)) continue;
    if (row.form == Form::kFontGroup) {
      if (!target.HasFont(row.holder)) continue;
      // The current font is only the starting point: ReadFont sets every field of it, from the
      // file or from its defaults.
      LOGFONTA font = target.GetFont(row.holder);
      ReadFont(row.fontSection, font);
      target.SetFont(row.holder, font);
      continue;
    }
    if (row.form == Form::kTransparentFromFlags) {
      // Both values must exist, as one is the source and the other the destination. The flags are
      // taken from the target and not from the file, so this row relies on FaceColorFlag having
      // been set earlier in the same pass.
      if (target.HasValue(H::kObject, R::kTransparent) && target.HasValue(H::kInactive, R::kFaceColorFlags))
        target.SetValue(H::kObject, R::kTransparent,
                        (target.GetValue(H::kInactive, R::kFaceColorFlags) & 2) != 0 ? 1 : 0);
      continue;
    }
    const CString value = ReadIniText(m_strPath, section->name, row.key, row.def, kValueBuffer);
    // This comes before the HasValue test below, so the presets are applied even if the target
    // doesn't list a height as one of its values.
    if (row.form == Form::kSizePreset) {
      // SizeY is the last of the pair: the window applies its presets.
      if (row.role == R::kHeight) target.ApplySizePreset();
      continue;
    }
    if (!target.HasValue(row.holder, row.role)) continue;
    switch (row.form) {
      case Form::kColour: {
        long colour = DecimalValue(value);
        // Only an empty text takes the replacement colour. "0" is black, and text without digits
        // also ends as 0. White is 16777215, or 0xFFFFFF, and blue is 16711680, or 0xFF0000, as a
        // COLORREF keeps blue in the high byte.
        if (value.IsEmpty()) {
          switch (row.empty) {
            case EmptyColour::kWhite: colour = 16777215; break;
            case EmptyColour::kBlue: colour = 16711680; break;
            case EmptyColour::kBlack: colour = 0; break;
            case EmptyColour::kInactiveFrame: colour = inactiveFrame; break;
            case EmptyColour::kNone: break;
          }
        }
        // Stored after the replacement, so that an active frame left empty gets the colour the
        // inactive frame really received.
        if (row.holder == H::kInactive && row.role == R::kFrameColor) inactiveFrame = colour;
        target.SetValue(row.holder, row.role, colour);
        break;
      }
      case Form::kNumber:
      case Form::kNumberU: target.SetValue(row.holder, row.role, DecimalValue(value)); break;
      case Form::kText: target.SetText(row.holder, row.role, value); break;
      case Form::kWord: {
        const int index = FindWord(*row.words, value);
        // An unknown word leaves the target's value as it was; the default of the row is used for
        // a missing key but not for a wrong word.
        if (index >= 0) target.SetValue(row.holder, row.role, index);
        break;
      }
      default: target.SetValue(row.holder, row.role, ReadFlag(row.form, value) ? 1 : 0); break;
    }
  }
  return 1;
}

// Follows the write list and takes form, holder and role from the row found for each key. Keys
// that are skipped, for the panel code or a missing value, are not removed from the file, so
// settings made for the other panel code survive. The result is 1 when the kind has a section and
// 0 otherwise; it says nothing about whether the file could be written.
int CPanelObjectIniSettings::WriteDefaults(IObjectDefaultsTarget& target) {
  const char* name = SectionOf(target.GetClassID());
  const Section* section = name ? FindSection(name) : nullptr;
  if (!section) return 0;
  PanelCodeGate gate;
  auto put = [&](const char* key, const CString& value) {
    WritePrivateProfileString(section->name, key, value, m_strPath);
  };
  for (const char* key : section->write) {
    const Row* row = nullptr;
    // The prefix marks a font group and takes up 5 characters, so key + 5 below is the font
    // section: "Font:LegendActive" looks for the font row of "LegendActive".
    const bool font = std::strncmp(key, "Font:", 5) == 0;
    for (const Row& r : section->writeOnly)
      if (!font && std::strcmp(r.key, key) == 0) {
        row = &r;
        break;
      }
    // The write-only rows were searched first, and a match there ends this loop at once. Otherwise
    // the first read row with the key is used. For FrameWidth in "PanelPushButton" that is the row
    // of the inactive state without a panel code, so it's written on every panel.
    for (const Row& r : section->read) {
      if (row) break;
      if (font ? (r.form == Form::kFontGroup && std::strcmp(r.fontSection, key + 5) == 0)
               : std::strcmp(r.key, key) == 0)
        row = &r;
    }
    // The gate sees the rows in writing order here, so its runs differ from those in ReadDefaults.
    // A key without a row never reaches it and doesn't end a run.
    if (!row || !gate.Admits(row->panelCode)) continue;
    if (font) {
      if (target.HasFont(row->holder)) WriteFont(row->fontSection, target.GetFont(row->holder));
      continue;
    }
    if (!target.HasValue(row->holder, row->role)) continue;
    // Fetched for text rows as well, although these then use GetText and leave the number alone.
    const long value = target.GetValue(row->holder, row->role);
    switch (row->form) {
      // The way through DWORD keeps the number positive: a value of -1 is written as 4294967295,
      // which DecimalValue reads back without loss.
      case Form::kColour: put(key, FormatNumber("%ld", static_cast<long>(static_cast<DWORD>(value)))); break;
      case Form::kNumber: put(key, FormatNumber("%d", value)); break;
      case Form::kNumberU: put(key, FormatNumber("%u", value)); break;
      case Form::kText: put(key, target.GetText(row->holder, row->role)); break;
      case Form::kWord:
        // The range is checked on both sides because the value comes from the object and is used
        // as an index. A frame width of 3 gives "Thick"; 4 or -1 is outside and gives "None".
        if (value >= 0 && value < row->words->count)
          put(key, row->words->words[value]);
        else if (!row->words->writeNothingOutside)
          put(key, row->words->words[0]);
        break;
      case Form::kFlagIsOne: put(key, value == 1 ? "True" : "False"); break;
      // Takes the remaining flag forms, for which any value but 0 is "True". Both words are
      // understood by every flag form when the file is read again.
      default: put(key, value ? "True" : "False"); break;
    }
  }
  return 1;
}

}  // namespace qv::shell
