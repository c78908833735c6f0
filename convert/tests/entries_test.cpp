// The entries every object conversion shares: text, fringe and analog text
// entries, style entries, shadow and extruded objects, slider and gauge
// entries, picture entries, touch areas and script entries, the XML frame
// of a control and the video helpers. Byte fixtures follow the record
// tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "objtest.h"
#include "qvconvert/descriptions.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/paneltexts.h"
#include "qvconvert/xmlfamily.h"
#include "qvimageres/imageres.h"

using objtest::Bytes;
using objtest::Fixture;
using objtest::Font;
using qvtest::Hex;

namespace {

// A border whose entry writers the tests call directly.
class Writer : public CPanelBorderConversion {
 public:
  // The position has to be in place before a writer runs, since the entries take their width and
  // height from it: RECT{10, 20, 110, 60} gives a width of 100 (00 64).
  Writer(CPanelPageConversion* page, RECT position) : CPanelBorderConversion(page, 1) { SetPosition(position); }
  // The buffer starts out as 0xEE, so a padding byte that a writer skips shows up as EE in the
  // comparison instead of passing for a written zero.
  Bytes Text(CControlState& s, int active = 0, int noText = 0) {
    std::vector<BYTE> buf(2048, 0xEE);
    qv::ByteWriter out = Out(buf);
    WriteText(&s, active, out, noText);
    return Written(buf, out);
  }
  // The fringe switch selects one writer or the other. With it set, the result holds just the
  // eight neighbour entries and no main entry after them.
  Bytes Analog(CControlState& s, unsigned short format, unsigned short colour, bool fringe = false) {
    std::vector<BYTE> buf(1024, 0xEE);
    qv::ByteWriter out = Out(buf);
    if (fringe)
      WriteTextAnalogFringe(format, colour, &s, out);
    else
      WriteTextAnalogEntry(format, colour, &s, 0, 0, out);
    return Written(buf, out);
  }
  Bytes Gauge(CControlState& s, int listCount = 0, int logicStatic = 0) {
    std::vector<BYTE> buf(1024, 0xEE);
    qv::ByteWriter out = Out(buf);
    // Twelve bytes are taken first, so the gauge writer starts at a non-zero offset. They are cut
    // off again in the return value, which begins at the gauge's own first byte.
    out.Room(12);
    WriteSliderAndGauge(out, &s, listCount, logicStatic);
    return Bytes(buf.data() + 12, buf.data() + out.Offset());
  }
  // A writer over the buffer in the panel's order.
  qv::ByteWriter Out(std::vector<BYTE>& buf) {
    // The writer works on the vector's storage directly, so the vector must outlive it and must
    // not grow while the writer is in use.
    return qv::ByteWriter(buf.data(), buf.size(), GetPage()->GetProject()->PanelOrder());
  }
  static Bytes Written(const std::vector<BYTE>& buf, const qv::ByteWriter& out) {
    // An EXPECT, because the ASSERT macros of gtest need a function that returns void. A writer
    // that ran out of room is reported here, and the caller's comparison still runs.
    EXPECT_TRUE(out.Ok());
    return Bytes(buf.data(), buf.data() + out.Offset());
  }
  using CPanelControlConversion::AddExtrudedObject;
  using CPanelControlConversion::AddShadowObject;
};

// The colour is a COLORREF with red in the low byte, so 0x0000FF is red and appears as F8 00 in
// 16-bit entries. The font height of -16 appears as 012 in the font names.
CPanelTextState TextState(const char* text, JUSTIFICATION j = JUSTIFY_CENTER) {
  CPanelTextState s;
  s.SetText(text);
  s.SetFont(Font("Arial", -16));
  s.SetTextColor(0x0000FF);
  s.SetTextJustify(j);
  return s;
}

// ---------------------------------------------------------------------------
// Text entries

TEST(TextEntries, APlainTextIsOneEntryPaddedToFour) {
  Fixture fx;
  Writer w(fx.page.get(), RECT{10, 20, 110, 60});
  CPanelTextState s = TextState("Hi");
  // The fields end after 34 bytes and two zeros bring the entry to 36. The height word is 00 50,
  // that is 80, twice the control's 40; the frame is 0, so the width stays 100.
  EXPECT_EQ(Hex(w.Text(s)), Hex(qvtest::Bytes("00 09 00 00 00 11 00 00 F8 00 00 00 00 00 00 00 00 00 00 64 00 50 "
                                              "00 00 00 00 00 00 00 00 00 00 20 00 00 00")));
  EXPECT_EQ(fx.Strings(), std::vector<std::string>{"Arial_012_0400.qvfon"});
  ASSERT_EQ(fx.Texts().size(), 1u);
  // The leading length counts itself and the closing zeros. Four bytes of length, two of line
  // length and two of text make 8, and four zeros follow although 8 already divides by four,
  // giving 0C. A block of 13 bytes grows to 16 in the same way.
  EXPECT_EQ(Hex(fx.Texts()[0]), Hex(qvtest::Bytes("00 00 00 0C 00 02 'Hi' 00 00 00 00")));
  // The same text and font again share the list entries.
  Writer w2(fx.page.get(), RECT{10, 20, 110, 60});
  // The second call comes from another control on the same page, so sharing does not depend on the
  // control that first added the text or font.
  w2.Text(s);
  EXPECT_EQ(fx.Strings().size(), 1u);
  EXPECT_EQ(fx.Texts().size(), 1u);
}

TEST(TextEntries, FringeEntriesComeFirstAndTheTextIsStillPadded) {
  Fixture fx;
  Writer w(fx.page.get(), RECT{10, 20, 110, 60});
  CPanelTextState s = TextState("Hi", JUSTIFY_BOTTOM_RIGHT);
  s.SetFrame(3);
  s.SetFringe(1);
  s.SetFringeColor(0x00FF00);
  const Bytes b = w.Text(s);
  // Eight neighbour entries of 24 bytes make 192, and the padded main entry of 36 follows. The
  // size is asserted because the slices below would otherwise run past the end.
  ASSERT_EQ(b.size(), 8 * 24 + 36u);
  // The neighbours go row by row from upper left to lower right with the centre left out. The
  // order matters, because entry i is compared with neighbour i.
  const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  for (int i = 0; i < 8; ++i) {
    const Bytes e(b.begin() + 24 * i, b.begin() + 24 * (i + 1));
    // Bottom right with frame 3 starts from -8 on both axes, and the neighbour's step is added.
    // The first entry is therefore at -9, -9 and the last at -7, -7.
    const short x = static_cast<short>(-8 + dx[i]), y = static_cast<short>(-8 + dy[i]);
    std::vector<BYTE> want = qvtest::Bytes("00 07 00 00 00 22 00 00 07 E0");
    for (short v : {x, y}) {
      // The value goes through WORD before the shift so that a negative offset yields its two's
      // complement bytes: -9 becomes FF F7. The high byte comes first, as this fixture's panel
      // expects.
      want.push_back(static_cast<BYTE>(static_cast<WORD>(v) >> 8));
      want.push_back(static_cast<BYTE>(v));
    }
    // The width loses the frame on both sides: 100 - 2 * 3 = 94, or 5E. The height word stays at
    // 80.
    const Bytes tail = qvtest::Bytes("00 03 00 03 00 5E 00 50 00 00");
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(Hex(e), Hex(want)) << i;
  }
  const Bytes main(b.begin() + 192, b.end());
  // The main entry keeps the unshifted offset of -8 (FF F8) and the text's own colour, while the
  // eight entries before it carry the fringe colour 07 E0.
  EXPECT_EQ(Hex(main), Hex(qvtest::Bytes("00 09 00 00 00 22 00 00 F8 00 FF F8 FF F8 00 03 00 03 00 5E 00 50 "
                                         "00 00 00 00 00 00 00 00 00 00 A0 00 00 00")));
}

TEST(TextEntries, OffsetsFollowJustificationFrameStyleAndAdditionalOffset) {
  // The margin from an edge is 8 until the frame needs more: frame 3 gives 8, frame 10 gives 10 +
  // 1 = 11. An additional offset of 20 at the left gives 20 + 1 = 21 in x and leaves y at 8. A
  // centred axis has no margin, but an active control moves the text by its style number.
  struct Case {
    JUSTIFICATION j;
    int frame, style, active, addition;
    short x, y;
  } cases[] = {
      {JUSTIFY_TOP_LEFT, 0, 0, 0, 0, 8, 8},
      {JUSTIFY_TOP_CENTER, 0, 0, 0, 0, 0, 8},
      {JUSTIFY_TOP_RIGHT, 0, 0, 0, 0, -8, 8},
      {JUSTIFY_CENTER_LEFT, 0, 0, 0, 0, 8, 0},
      {JUSTIFY_CENTER, 0, 0, 0, 0, 0, 0},
      {JUSTIFY_CENTER_RIGHT, 0, 0, 0, 0, -8, 0},
      {JUSTIFY_BOTTOM_LEFT, 0, 0, 0, 0, 8, -8},
      {JUSTIFY_BOTTOM_CENTER, 0, 0, 0, 0, 0, -8},
      {JUSTIFY_BOTTOM_RIGHT, 3, 0, 0, 0, -8, -8},
      {JUSTIFY_BOTTOM_RIGHT, 10, 0, 0, 0, -11, -11},
      {JUSTIFY_CENTER, 10, 0, 0, 0, 0, 0},
      {JUSTIFY_CENTER, 0, 2, 1, 0, 2, 2},
      {JUSTIFY_CENTER, 0, 1, 1, 0, 1, 1},
      {JUSTIFY_CENTER, 0, 2, 0, 0, 0, 0},
      {JUSTIFY_TOP_LEFT, 0, 0, 0, 20, 21, 8},
      {JUSTIFY_TOP_RIGHT, 0, 0, 0, 5, -8, 8},
      {static_cast<JUSTIFICATION>(42), 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new fixture for each row starts with empty project lists, so no row depends on fonts or
    // texts that an earlier one added.
    Fixture fx;
    Writer w(fx.page.get(), RECT{0, 0, 100, 40});
    CPanelTextState s = TextState("x", c.j);
    s.SetFrame(c.frame);
    s.SetStyle(c.style);
    s.SetAdditionTextXOffset(c.addition);
    const Bytes b = w.Text(s, c.active);
    ASSERT_EQ(b.size(), 36u);
    // The code is compared with the function that makes it, so this line checks its place in the
    // entry, not its value. Values seen elsewhere are 11 for centre, 22 for bottom right and 20
    // for bottom left: the first digit is vertical, the second horizontal.
    EXPECT_EQ(b[5], CPanelControlConversion::TextJustifyCode(c.j));
    EXPECT_EQ(objtest::S16At(b, 10, false), c.x) << c.j << " frame " << c.frame;
    EXPECT_EQ(objtest::S16At(b, 12, false), c.y) << c.j << " frame " << c.frame;
  }
  EXPECT_STREQ(CPanelControlConversion::GetAlignmentText(4), "CenterCenter");
  // A number outside the known alignments falls back to the centre, just as justification 42 in
  // the last row above gets offsets of 0, 0.
  EXPECT_STREQ(CPanelControlConversion::GetAlignmentText(42), "CenterCenter");
  EXPECT_STREQ(CPanelControlConversion::GetAlignmentText(6), "BottomLeft");
}

TEST(TextEntries, KindsReferencesAndFlags) {
  // The reference word depends on the kind. For kind 9 it is the index in the text list, for kind
  // 10 the join that supplies the text (77). An indirect text written with noText turns back into
  // kind 9 with reference 0.
  struct Case {
    const char* what;
    int indirect, join, noText, scrollJoin, wrap, limit;
    WORD kind, ref, height, flags;
  } cases[] = {
      {"fixed", 0, 0, 0, 0, 0, 0, 9, 0, 80, 0x2000},
      {"indirect", 1, 77, 0, 0, 0, 0, 10, 77, 80, 0x2000},
      {"indirect without text", 1, 77, 1, 0, 0, 0, 9, 0, 80, 0x2000},
      {"scroll text join", 0, 0, 0, 5, 0, 0, 9, 0, 34, 0x2000},
      {"word wrap, scroll limited", 0, 0, 0, 0, 1, 1, 9, 0, 80, 0x4000},
  };
  for (const Case& c : cases) {
    Fixture fx;
    Writer w(fx.page.get(), RECT{0, 0, 100, 40});
    CPanelTextState s = TextState("T");
    // The frame of 3 makes the two height rules distinguishable: with a scroll join the height is
    // 40 - 2 * 3 = 34, without one it is 80 and the frame does not count.
    s.SetFrame(3);
    s.SetIndirectText(c.indirect);
    s.SetIndirectTextJoin(c.join);
    s.SetScrollTextJoin(c.scrollJoin);
    s.SetWordWrappedFlag(c.wrap);
    s.SetScrollLimitFlag(c.limit);
    const Bytes b = w.Text(s, 0, c.noText);
    EXPECT_EQ(objtest::U16At(b, 0, false), c.kind) << c.what;
    EXPECT_EQ(objtest::U16At(b, 2, false), c.ref) << c.what;
    EXPECT_EQ(objtest::U16At(b, 20, false), c.height) << c.what;
    EXPECT_EQ(objtest::U16At(b, 22, false), c.scrollJoin) << c.what;
    // The last row sets word wrap and scroll limit together and gets 0x4000 in place of 0x2000. It
    // does not show which of the two flags is responsible for which change.
    EXPECT_EQ(objtest::U16At(b, 32, false), c.flags) << c.what;
    // Only a fixed text that is really written reaches the text list. Indirect texts and calls
    // with noText must leave it empty.
    EXPECT_EQ(fx.Texts().size(), c.indirect || c.noText ? 0u : 1u) << c.what;
  }
}

TEST(TextEntries, EmptyAndLongestTexts) {
  Fixture fx;
  Writer w(fx.page.get(), RECT{0, 0, 100, 40});
  // An empty line of a single-byte text is one blank.
  CPanelTextState empty = TextState("A\r\n\nB");
  w.Text(empty);
  EXPECT_EQ(Hex(fx.Texts()[0]), Hex(qvtest::Bytes("00 00 00 10 00 01 41 00 01 20 00 01 42 00 00 00")));
  // A line of 65535 bytes is the longest a compiled text line holds.
  const std::string longest(65535, 'x');
  // The length of a line is stored in 16 bits, and 65535 is the largest value that fits.
  CPanelTextState s = TextState(longest.c_str());
  const Bytes b = w.Text(s);
  // The reference is 1 because the text written before already holds index 0 of the same project's
  // list.
  EXPECT_EQ(objtest::U16At(b, 2, false), 1);
  const Bytes block = fx.Texts()[1];
  EXPECT_EQ(objtest::U16At(block, 4, false), 65535);
}

TEST(TextEntries, StylesAntiAliasingAndStyleColours) {
  // Only style 0 uses the plain font and keeps the eight fringe entries. Styles 1 to 4 take the
  // font with _A and drop them. Styles 1 and 4 instead carry the fringe colour in the first colour
  // word (07E0), while 2 and 3 carry the face colour in the second, with contrast 25.
  struct Case {
    int textStyle;
    BYTE compiled;
    const char* font;
    DWORD colours;  // first and second colour word
    WORD contrast;
    bool fringe;
  } cases[] = {
      {0, 0, "Arial_012_0400.qvfon", 0x00000000, 0, true},     {1, 0, "Arial_012_0400_A.qvfon", 0x07E00000, 0, false},
      {2, 1, "Arial_012_0400_A.qvfon", 0x0000FFFF, 25, false}, {3, 2, "Arial_012_0400_A.qvfon", 0x0000FFFF, 25, false},
      {4, 3, "Arial_012_0400_A.qvfon", 0x07E00000, 0, false},
  };
  for (const Case& c : cases) {
    Fixture fx;
    Writer w(fx.page.get(), RECT{0, 0, 100, 40});
    CPanelTextState s = TextState("T");
    s.SetTextStyle(c.textStyle);
    s.SetFringe(1);
    s.SetFringeColor(0x00FF00);
    s.SetFaceColorFlag(2);  // a transparent face counts as white
    const Bytes b = w.Text(s);
    // With fringe entries in front, the main entry starts after 8 * 24 = 192 bytes, and the
    // offsets below count from there.
    const size_t at = c.fringe ? 192 : 0;
    ASSERT_EQ(b.size(), at + 36) << c.textStyle;
    EXPECT_EQ(b[at + 4], c.compiled) << c.textStyle;
    EXPECT_EQ(objtest::U32At(b, at + 26, false), c.colours) << c.textStyle;
    EXPECT_EQ(objtest::U16At(b, at + 30, false), c.contrast) << c.textStyle;
    EXPECT_EQ(fx.Strings(), std::vector<std::string>{c.font}) << c.textStyle;
  }
}

TEST(TextEntries, HorizontalScrollingAddsItsBlockAndDropsEmbossing) {
  Fixture fx("Scroll");
  Writer w(fx.page.get(), RECT{0, 0, 100, 40});
  CPanelTextState s = TextState("Ticker");
  // Each of these three settings packs two numbers, one in the high and one in the low 16 bits.
  // The block writes the low halves as 32-bit values in the order mode, rate, delay (2, 3, 100),
  // then the high halves as words in the same order (6, 4, 5), and last the scroll join 9.
  s.SetScrollRate((4 << 16) | 3);
  s.SetHScrollMode((6 << 16) | 2);
  s.SetScrollDelayTime((5 << 16) | 100);
  s.SetScrollTextJoin(9);
  s.SetTextStyle(3);
  s.SetFringe(1);
  const Bytes b = w.Text(s);
  // The 36 bytes of a usual entry are followed by a block of 3 * 4 + 4 * 2 = 20.
  ASSERT_EQ(b.size(), 56u);  // no fringe entries
  EXPECT_EQ(objtest::U16At(b, 0, false), 14);
  // Text style 3 would otherwise compile to 2. The value 1 is the one that text style 2 gives.
  EXPECT_EQ(b[4], 1);  // embossed becomes anti-aliased
  EXPECT_EQ(Hex(Bytes(b.begin() + 36, b.end())),
            Hex(qvtest::Bytes("00 00 00 02 00 00 00 03 00 00 00 64 00 06 00 04 00 05 00 09")));
  ASSERT_EQ(fx.sink.messages.size(), 1u);
  EXPECT_EQ(fx.sink.messages[0].name, "CompileWarning");
  EXPECT_EQ(fx.sink.messages[0].code, 10u);
  EXPECT_EQ(fx.sink.messages[0].text,
            "Horizontal scrolling text does not support Embossed text style. The compile change to Anti_Aliased.");
  // The same state goes on with its scrolling settings, so only the style and the source of the
  // text change. Kind 15 is the indirect counterpart of 14, as 10 is of 9.
  s.SetTextStyle(4);
  s.SetIndirectText(1);
  s.SetIndirectTextJoin(12);
  const Bytes raised = w.Text(s);
  EXPECT_EQ(objtest::U16At(raised, 0, false), 15);
  EXPECT_EQ(fx.sink.messages.back().text,
            "Horizontal scrolling text does not support Raised text style. The compile change to Anti_Aliased.");
  // A vertical scroll direction is no horizontal scrolling.
  s.SetScrollDirectory(1);
  // The text is still indirect, so without horizontal scrolling it goes back to kind 10, not 9.
  EXPECT_EQ(objtest::U16At(w.Text(s), 0, false), 10);
}

TEST(TextEntries, ColdFireColoursAreThirtyTwoBitsAndLeastFirstPanelsReverseValues) {
  {
    Fixture fx("ColdFire");
    Writer w(fx.page.get(), RECT{0, 0, 100, 40});
    CPanelTextState s = TextState("Hi");
    s.SetTextAlphaValue(0x80);
    // The text colour and the two style colours each grow from two bytes to four, which takes the
    // 34 bytes of fields to 40. The colour is written as blue, green, red and alpha, so red with
    // alpha 0x80 reads 00 00 FF 80.
    EXPECT_EQ(Hex(w.Text(s)), Hex(qvtest::Bytes("00 09 00 00 00 11 00 00 00 00 FF 80 00 00 00 00 00 00 00 00 "
                                                "00 64 00 50 00 00 00 00 00 00 00 00 00 00 00 00 00 00 20 00")));
    CPanelTextState fringed = TextState("Hi");
    fringed.SetFringe(1);
    EXPECT_EQ(w.Text(fringed).size(), 8 * 28 + 40u);  // a multiple of 4: no padding
    CPanelTextState video = TextState("Hi");
    video.SetTextColorFlag(8);
    // A video colour flag replaces the text colour completely. The word is the one
    // GetRGB_VideoColor gives for flag 8 on this panel.
    EXPECT_EQ(objtest::U32At(w.Text(video), 8, false), 0x000E00FFu);
  }
  {
    Fixture fx("GenericLSB");
    Writer w(fx.page.get(), RECT{10, 20, 110, 60});
    CPanelTextState s = TextState("Hi");
    // Only values wider than a byte are reversed. The style byte and the justification byte 11
    // keep their places at offsets 4 and 5, and the characters in the text block below keep their
    // order.
    EXPECT_EQ(Hex(w.Text(s)), Hex(qvtest::Bytes("09 00 00 00 00 11 00 00 00 F8 00 00 00 00 00 00 00 00 64 00 50 00 "
                                                "00 00 00 00 00 00 00 00 00 00 00 20 00 00")));
    EXPECT_EQ(Hex(fx.Texts()[0]), Hex(qvtest::Bytes("0C 00 00 00 02 00 'Hi' 00 00 00 00")));
  }
  Fixture fx;
  Writer w(fx.page.get(), RECT{0, 0, 100, 40});
  // Flags 4 and 8 put fixed words in place of the colour. Flag 2 has no such effect on a text and
  // leaves its red, F800.
  for (auto [flag, word] : {std::pair<WORD, WORD>{4, 0x0060}, {8, 0x0020}, {2, 0xF800}}) {
    CPanelTextState s = TextState("Hi");
    s.SetTextColorFlag(flag);
    EXPECT_EQ(objtest::U16At(w.Text(s), 8, false), word) << flag;
  }
}

TEST(TextEntries, DoubleByteTextsUseTheTableFontAndTwoBytesACharacter) {
  Fixture fx;
  // The language decides whether bytes are paired, so it has to be set before a text is converted.
  // Under 932 the byte 82 leads a pair, and 82 A0 is one character.
  fx.project->SetLanguage(932);
  Writer w(fx.page.get(), RECT{0, 0, 100, 40});
  int length = 0;
  // The literal is split in two because a hex escape takes in as many hex digits as follow:
  // written together, the B would become part of \xA0.
  char* converted = w.FormatMultByteString(
      "A\x82\xA0"
      "B",
      &length);
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(length, 6);
  // Each character takes two bytes. A single byte gets a zero in front (00 41), while a pair is
  // written with its trail byte first, so 82 A0 becomes A0 82.
  EXPECT_EQ(Hex(Bytes(converted, converted + 6)), Hex(qvtest::Bytes("00 41 A0 82 00 42")));
  // The caller owns the converted string and gives it back through FreeString.
  CProjectConversion::FreeString(converted);
  // A text without double-byte characters needs no new string. The result is null, the length is
  // still set to the byte count, and the caller goes on with its own text.
  EXPECT_EQ(w.FormatMultByteString("plain", &length), nullptr);
  EXPECT_EQ(length, 5);

  CPanelTextState s = TextState(
      "A\x82\xA0"
      "B");
  w.Text(s);
  EXPECT_EQ(fx.Strings(), std::vector<std::string>{"Arial_012_0400_Table.qvfon"});
  // The line length counts bytes, not characters: three characters give 00 06.
  EXPECT_EQ(Hex(fx.Texts()[0]), Hex(qvtest::Bytes("00 00 00 10 00 06 00 41 A0 82 00 42 00 00 00 00")));
  const CCompiledFont* f = fx.project->TextFonts().Head();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->leadByteSets, nullptr);
  // The text's single double-byte character leaves one set with one trail byte on the font.
  EXPECT_EQ(f->leadByteSets->trailByte, 0xA0);
  EXPECT_EQ(f->leadByteSets->count, 1);

  // Language 0: a text is single-byte whatever its bytes.
  Fixture plain;
  // Without a language, the same bytes that were paired above select the font without the _Table
  // ending.
  Writer p(plain.page.get(), RECT{0, 0, 100, 40});
  CPanelTextState t = TextState(
      "A\x82\xA0"
      "B");
  p.Text(t);
  EXPECT_EQ(plain.Strings(), std::vector<std::string>{"Arial_012_0400.qvfon"});
}

TEST(TextEntries, MissingFacesFallBackToArialAndAreListedOnce) {
  Fixture fx;
  Writer w(fx.page.get(), RECT{0, 0, 100, 40});
  CPanelTextState s = TextState("x");
  s.SetFont(Font("Nowhere Sans", -16));
  w.Text(s);
  // The second call meets a face already known to be missing, and the list below must still hold
  // one name.
  w.Text(s);
  EXPECT_EQ(fx.Strings(), std::vector<std::string>{"Arial_012_0400.qvfon"});
  const auto missing = objtest::Blocks(fx.project->GetMissingFontList());
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(std::string(missing[0].begin(), missing[0].end()), "Nowhere Sans");
  // Names beginning with an installed face count as installed.
  EXPECT_EQ(fx.project->IsFontsInSystem("Arial Black"), 1);
}

TEST(TextEntries, AnalogEntriesAndTheirFringe) {
  Fixture fx;
  Writer w(fx.page.get(), RECT{0, 0, 100, 40});
  // The control's join is read when the entry is written and ends up in the word at offset 10.
  w.SetJoin(9);
  CPanelTextState s = TextState("", JUSTIFY_TOP_LEFT);
  // This entry has 16 bytes. Format 3 and colour index 4 are copied from the arguments, and the
  // last two words are the same top left margin of 8 that a text entry has.
  EXPECT_EQ(Hex(w.Analog(s, 3, 4)), Hex(qvtest::Bytes("00 04 00 03 00 00 00 00 00 04 00 09 00 08 00 08")));
  s.SetTextStyle(2);
  s.SetFringe(1);
  s.SetFaceColor(0x0000FF);
  // An anti-aliased style changes the kind from 4 to 11 and adds eight bytes that begin with the
  // two colour words, here 0 and the red face F8 00, and the contrast 25. The font word becomes 1,
  // since the _A font is the second in the string list.
  EXPECT_EQ(Hex(w.Analog(s, 3, 4)),
            Hex(qvtest::Bytes("00 0B 00 03 01 00 00 01 00 04 00 09 00 08 00 08 00 00 F8 00 00 19 00 80")));
  EXPECT_EQ(fx.Strings(), (std::vector<std::string>{"Arial_012_0400.qvfon", "Arial_012_0400_A.qvfon"}));
  CPanelTextState plain = TextState("", JUSTIFY_CENTER);
  const Bytes f = w.Analog(plain, 3, 4, true);
  ASSERT_EQ(f.size(), 8 * 16u);
  EXPECT_EQ(objtest::S16At(f, 12, false), -1);  // (1 - 1) * 8 + dx of the first neighbour
  // The last neighbour lies below and to the right, so its y at offset 7 * 16 + 14 is 1.
  EXPECT_EQ(objtest::S16At(f, 7 * 16 + 14, false), 1);
}

// ---------------------------------------------------------------------------
// Style entries

TEST(StyleEntries, EntriesAndTypesByLook) {
  // The entry's first four bytes are its own length, padding included: a framed bevel has 18 bytes
  // and is stored as 14, that is 20. With frame style 0 the words around the frame colour are 1
  // and 2; with styles 1 and 2 they are the frame width 2 and the contrast 5. A bevel stores its
  // light and dark edges, and an active one swaps them.
  struct Case {
    const char* what;
    int look, frame, frameStyle, active;
    unsigned short faceFlag;
    COLORREF face;
    WORD type;
    const char* entry;
  } cases[] = {
      {"flat", 0, 0, 0, 0, 0, 0x0000FF, 0, "00 00 00 08 F8 00 00 00"},
      {"flat framed", 0, 2, 0, 0, 0, 0x0000FF, 1, "00 00 00 0C 00 01 07 E0 00 02 F8 00"},
      {"flat frame style 1", 0, 2, 1, 0, 0, 0x0000FF, 15, "00 00 00 0C 00 02 07 E0 00 05 F8 00"},
      {"flat frame style 1, transparent face", 0, 2, 1, 0, 2, 0x0000FF, 20, "00 00 00 0C 00 02 07 E0 00 05 F8 00"},
      {"flat frame style 2", 0, 2, 2, 0, 0, 0x0000FF, 22, "00 00 00 0C 00 02 07 E0 00 05 F8 00"},
      {"transparent, no frame", 0, 0, 0, 0, 2, 0x0000FF, 10, "00 00 00 08 F8 00 00 00"},
      {"transparent, other frame", 0, 2, 0, 0, 2, 0x0000FF, 12, "00 00 00 0C 00 01 07 E0 00 02 F8 00"},
      {"bevelled", 1, 0, 0, 0, 0, 0xFFFFFF, 2, "00 00 00 0C FF FF 00 02 FF DF 7B CF"},
      {"bevelled active", 1, 0, 0, 1, 0, 0xFFFFFF, 3, "00 00 00 0C FF FF 00 02 7B CF FF DF"},
      {"bevelled framed", 1, 2, 0, 0, 0, 0xFFFFFF, 4, "00 00 00 14 00 01 07 E0 00 02 FF FF 00 02 FF DF 7B CF 00 00"},
      {"bevelled frame style 2 active", 1, 2, 2, 1, 0, 0xFFFFFF, 24,
       "00 00 00 14 00 02 07 E0 00 05 FF FF 00 02 7B CF FF DF 00 00"},
      {"depth", 2, 0, 0, 0, 0, 0x0000FF, 13, "00 00 00 0C F8 00 00 19 00 03 00 00"},
      {"depth active framed", 2, 2, 1, 1, 0, 0x0000FF, 21,
       "00 00 00 14 00 02 07 E0 00 05 F8 00 00 19 00 03 00 01 00 00"},
      {"depth over video colour", 2, 0, 0, 0, 4, 0x0000FF, 0, "00 00 00 08 00 60 00 00"},
  };
  for (const Case& c : cases) {
    Fixture fx;
    Writer w(fx.page.get(), RECT{0, 0, 100, 40});
    CPanelBorderState s;
    s.SetStyle(c.look);
    s.SetFrame(c.frame);
    s.SetFrameStyle(c.frameStyle);
    s.SetFrameColor(0x00FF00);
    // The contrast of 5 differs from the frame width of 2, so the entry shows which of the two
    // went into which word.
    s.SetFrameContrast(5);
    s.SetFaceColor(c.face);
    // Flag 2 makes the face transparent. It changes the type (15 becomes 20), but the colour is
    // still written. Flag 4 selects a video colour, which turns the depth look into a plain flat
    // entry of type 0.
    s.SetFaceColorFlag(c.faceFlag);
    s.SetStyleDepth(3);
    // No row expects 9 or 99, so an output that AddStyle leaves unset fails the checks below.
    unsigned short index = 9, type = 99;
    w.AddStyle(RECT{0, 0, 100, 40}, 0, c.active, &index, &type, &s);
    EXPECT_EQ(type, c.type) << c.what;
    EXPECT_EQ(index, 0) << c.what;
    ASSERT_EQ(fx.Styles().size(), 1u) << c.what;
    EXPECT_EQ(Hex(fx.Styles()[0]), Hex(qvtest::Bytes(c.entry))) << c.what;
  }
}

TEST(StyleEntries, EqualEntriesAreSharedAndColdFireTakesAlpha) {
  Fixture fx;
  Writer w(fx.page.get(), RECT{0, 0, 100, 40});
  CPanelBorderState a, b;
  a.SetFaceColor(0x0000FF);
  b.SetFaceColor(0x0000FF);
  unsigned short i1 = 9, i2 = 9, t = 0;
  w.AddStyle(RECT{}, 0, 0, &i1, &t, &a);
  // The second call passes a different state object with the same values. The written bytes decide
  // about sharing, so both calls return index 0.
  w.AddStyle(RECT{}, 0, 0, &i2, &t, &b);
  EXPECT_EQ(i1, 0);
  EXPECT_EQ(i2, 0);
  EXPECT_EQ(fx.Styles().size(), 1u);

  Fixture cf("ColdFire");
  Writer c(cf.page.get(), RECT{0, 0, 100, 40});
  CPanelBorderState s;
  s.SetFaceColor(0x0000FF);
  s.SetFaceAlphaValue(0x40);
  c.AddStyle(RECT{}, 0, 0, &i1, &t, &s);
  EXPECT_EQ(Hex(cf.Styles()[0]), Hex(qvtest::Bytes("00 00 00 08 00 00 FF 40")));
  CPanelBorderState bevel;
  bevel.SetStyle(1);
  bevel.SetFaceColor(0xFFFFFF);
  c.AddStyle(RECT{}, 0, 0, &i1, &t, &bevel);
  // The bevel takes three 32-bit colours here. Its 4 + 4 + 2 + 4 + 4 = 18 bytes are padded to 20.
  EXPECT_EQ(Hex(cf.Styles()[1]), Hex(qvtest::Bytes("00 00 00 14 FF FF FF FF 00 02 FF FF FF FF 7F 7F 7F FF 00 00")));
  EXPECT_EQ(CPanelControlConversion::AverageColor(0xFFDF, 0xFFFF), 0xFFDF);
  // Green is averaged with five bits like the others and its lowest bit stays 0. Black and white
  // give 15, 30 and 15, which is 7BCF; white with white gives FFDF rather than FFFF, as the
  // bevelled rows above show.
  EXPECT_EQ(CPanelControlConversion::AverageColor(0, 0xFFFF), 0x7BCF);
  // The 32-bit form halves whole bytes, so 0xFF and 0 give 0x7F, and it puts a full alpha in the
  // low byte.
  EXPECT_EQ(CPanelControlConversion::AverageColorLong(0xFFFFFF, 0x000000), 0x7F7F7FFFu);
}

TEST(StyleEntries, ShadowAndExtrudedObjects) {
  Fixture fx;
  Writer w(fx.page.get(), RECT{10, 20, 110, 60});
  // The shadow keeps the control's size of 100 by 40 and lies 8 further right and down: 10 and 20
  // become 18 (12) and 28 (1C).
  w.AddShadowObject(RECT{10, 20, 110, 60}, 0);
  w.AddShadowObject(RECT{10, 20, 110, 60}, 0);  // an equal shadow is shared
  ASSERT_EQ(fx.Display().size(), 1u);
  EXPECT_EQ(Hex(fx.Display()[0]), Hex(qvtest::Bytes("00 00 00 1C 00 00 00 04 00 00 00 12 00 00 00 1C 00 00 00 64 "
                                                    "00 00 00 28 00 00 00 00")));
  w.SetShape(3);
  w.SetRadiusValue(6);
  w.GetState(0)->SetFaceColor(0x0000FF);
  w.GetState(0)->SetFrame(1);
  w.GetState(0)->SetMode(2);
  w.SetJoin(5);
  // Here the position stays at 10, 20 and the size grows by 8 on each axis, to 108 (6C) and 48
  // (30). Join 5 and mode 2 come from the control and its state, so they must be set first.
  w.AddExtrudedObject(RECT{10, 20, 110, 60}, 9, 1);
  ASSERT_EQ(fx.Display().size(), 2u);
  EXPECT_EQ(Hex(fx.Display()[1]), Hex(qvtest::Bytes("00 00 00 30 00 00 00 09 00 00 00 0A 00 00 00 14 00 00 00 6C "
                                                    "00 00 00 30 00 00 00 08 00 09 00 05 00 01 00 00 00 00 00 00 "
                                                    "00 02 00 00 00 00 00 00")));
  EXPECT_EQ(Hex(fx.Styles()[0]), Hex(qvtest::Bytes("00 00 00 0C 00 00 00 01 F8 00 00 00")));
}

// ---------------------------------------------------------------------------
// Slider and gauge entries

CImageResource* Picture(int w, int h) {
  // The caller owns the returned picture. The tests keep it in a unique_ptr and hand the state a
  // bare pointer.
  auto* r = new CImageResource(kImageResourceType, "needle.bmp");
  r->SetImage(qv::image::Image(w, h, qv::image::Rgba{255, 0, 0, 255}));
  return r;
}

TEST(GaugeEntries, BarsLinesAndTheirStyleEntries) {
  // A gauge entry refers to its styles by index, first the shape and then the colour. The double
  // line writes two shapes, 0 and 1, which share colour style 2, and its second entry uses the
  // next join, 8. Signed feedback raises the shape's first word by 9: a bar goes from 1 to 0A, a
  // line from 2 to 0B.
  struct Case {
    const char* what;
    // The control's proportions help to choose a bar's direction word: wide with fill 0 gives 2,
    // wide with fill 1 gives 3, tall with fill 1 gives 1.
    RECT pos;
    int barOrLine, fill, lineStyle, orientation, isSigned;
    std::vector<const char*> styles;
    const char* gauge;
  } cases[] = {
      {"horizontal bar",
       {0, 0, 200, 20},
       0,
       0,
       0,
       0,
       0,
       {"00 00 00 08 00 01 00 02", "00 00 00 08 F8 00 00 00"},
       "00 06 00 00 00 01 00 07 00 02 00 02 00 02 00 02"},
      {"vertical bar filling down",
       {0, 0, 20, 200},
       0,
       1,
       0,
       0,
       0,
       {"00 00 00 08 00 01 00 01", "00 00 00 08 F8 00 00 00"},
       "00 06 00 00 00 01 00 07 00 02 00 02 00 02 00 02"},
      {"signed wide bar filling right",
       {0, 0, 200, 20},
       0,
       1,
       0,
       0,
       1,
       {"00 00 00 08 00 0A 00 03", "00 00 00 08 F8 00 00 00"},
       "00 06 00 00 00 01 00 07 00 02 00 02 00 02 00 02"},
      {"line",
       {0, 0, 200, 20},
       1,
       0,
       0,
       1,
       0,
       {"00 00 00 0C 00 02 00 02 00 04 00 00", "00 00 00 08 F8 00 00 00"},
       "00 06 00 00 00 01 00 07 00 02 00 02 00 02 00 02"},
      {"signed double line on a tall control",
       {0, 0, 50, 100},
       1,
       0,
       2,
       0,
       1,
       {"00 00 00 0C 00 0B 00 00 00 04 00 00", "00 00 00 0C 00 0B 00 02 00 04 00 00", "00 00 00 08 F8 00 00 00"},
       "00 06 00 00 00 02 00 07 00 02 00 02 00 02 00 02 00 06 00 01 00 02 00 08 00 02 00 02 00 02 00 02"},
  };
  for (const Case& c : cases) {
    Fixture fx;
    Writer w(fx.page.get(), c.pos);
    w.SetJoin(7);
    CPanelSliderState s;
    s.SetBarOrLine(c.barOrLine);
    s.SetBarFillDirection(c.fill);
    s.SetLineStyle(c.lineStyle);
    // Only the line rows show this value, as the third word of their shape entry. The bar entries
    // have no such word.
    s.SetLineThickness(4);
    s.SetLineOrientation(c.orientation);
    s.SetIndicatorColor(0x0000FF);
    s.SetFrame(2);
    s.SetSignedFeedbackFlag(c.isSigned);
    EXPECT_EQ(Hex(w.Gauge(s)), Hex(qvtest::Bytes(c.gauge))) << c.what;
    // The count is asserted because the loop below indexes the project's list by the expected
    // number of styles.
    ASSERT_EQ(fx.Styles().size(), c.styles.size()) << c.what;
    for (size_t i = 0; i < c.styles.size(); ++i)
      EXPECT_EQ(Hex(fx.Styles()[i]), Hex(qvtest::Bytes(c.styles[i]))) << c.what << " " << i;
  }
}

TEST(GaugeEntries, IndicatorPicturesNarrowToTheLineAndFacesComeFirst) {
  for (int orientation : {0, 1}) {
    Fixture fx;
    Writer w(fx.page.get(), RECT{0, 0, 30, 30});
    // Declared before the state, the picture is destroyed after it, so the state's pointer stays
    // valid for as long as the state exists.
    std::unique_ptr<CImageResource> needle(Picture(30, 30));
    CPanelSliderState s;
    s.SetBarOrLine(1);
    s.SetLineThickness(4);
    s.SetLineOrientation(orientation);
    s.SetIndicatorImageName("needle.bmp");
    s.SetIndicatorImageRes(needle.get());
    // The picture starts with the whole control. Writing the gauge narrows this rectangle in the
    // state itself, which is why it is read back only after the call.
    s.SetIndicatorImagePosition(RECT{0, 0, 30, 30});
    w.Gauge(s);
    const RECT r = s.GetIndicatorImagePosition();
    if (orientation == 0) {
      // The line is centred across the control: (30 - 4) / 2 = 13, and 13 + 4 = 17.
      EXPECT_EQ(r.top, 13);
      EXPECT_EQ(r.bottom, 17);
      EXPECT_EQ(r.left, 0);
    } else {
      EXPECT_EQ(r.left, 13);
      EXPECT_EQ(r.right, 17);
    }
    // The line's value is the picture's reference: its name in the pool.
    EXPECT_EQ(objtest::U16At(fx.Styles()[0], 4, false), 20);
    // This is the word that holds the thickness when the line has a colour. With a picture it
    // holds index 0 of the string list, and the word at offset 4 is 20 instead of 2.
    EXPECT_EQ(objtest::U16At(fx.Styles()[0], 8, false), 0);
    EXPECT_EQ(fx.Strings().size(), 1u);
  }
  Fixture fx;
  Writer w(fx.page.get(), RECT{0, 0, 40, 40});
  std::unique_ptr<CImageResource> face(Picture(40, 40));
  CPanelSliderState s;
  // Value 2 is neither bar nor line, so the face picture is the only entry and no style is added.
  s.SetBarOrLine(2);
  s.SetFaceImageName("dial.bmp");
  s.SetFaceImageRes(face.get());
  s.SetFaceImagePosition(RECT{0, 0, 40, 40});
  EXPECT_EQ(Hex(w.Gauge(s)), Hex(qvtest::Bytes("00 03 00 00 00 11 00 00 00 00 00 00")));
  EXPECT_TRUE(fx.Styles().empty());
}

TEST(GaugeEntries, AListBlockEndsAnAnalogGaugesEntries) {
  Fixture fx;
  Writer w(fx.page.get(), RECT{0, 0, 200, 20});
  CPanelAnalogGaugeState s;
  // The gauge entry of 16 bytes is followed by a list block of 8 that begins with the count 5.
  const Bytes b = w.Gauge(s, 5, 0);
  ASSERT_EQ(b.size(), 24u);
  EXPECT_EQ(Hex(Bytes(b.end() - 8, b.end())), Hex(qvtest::Bytes("00 05 00 01 80 00 00 00")));
  // With static numbers the block's last four bytes are zero. Otherwise they are 80 00 00 00.
  const Bytes staticNumbers = w.Gauge(s, 5, 1);
  EXPECT_EQ(Hex(Bytes(staticNumbers.end() - 4, staticNumbers.end())), Hex(qvtest::Bytes("00 00 00 00")));
}

// ---------------------------------------------------------------------------
// Picture entries, colours, touch pads, script entries

TEST(PictureEntries, FaceAndDynamicPictures) {
  Fixture fx("PngDyn");
  Writer w(fx.page.get(), RECT{0, 0, 100, 40});
  std::vector<BYTE> buf(200);
  // Each new writer starts at the front of the same buffer, so its bytes must be checked before
  // the next one overwrites them.
  qv::ByteWriter face = w.Out(buf);
  w.WriteFaceImage(5, JUSTIFY_BOTTOM_LEFT, RECT{0, 0, 60, 40}, 7, 9, 0, 0, 0, 0, 3, face);
  EXPECT_EQ(Hex(Writer::Written(buf, face)), Hex(qvtest::Bytes("00 03 00 05 00 20 00 00 00 09 00 00")));
  qv::ByteWriter whole = w.Out(buf);
  // Both the size and the argument after 9 differ from the call before. The picture now has the
  // control's full width, the alignment byte drops to 0, and 7 is written where the first call
  // wrote 9.
  w.WriteFaceImage(5, JUSTIFY_BOTTOM_LEFT, RECT{0, 0, 100, 20}, 7, 9, 2, 0, 0, 0, 3, whole);
  EXPECT_EQ(Hex(Writer::Written(buf, whole)), Hex(qvtest::Bytes("00 03 00 05 00 00 00 07 00 00 00 00")));
  qv::ByteWriter dynamic = w.Out(buf);
  w.WriteDynamicImage(5, JUSTIFY_CENTER, RECT{0, 0, 10, 10}, 1, 2, 0, 0, 0, 0, 6, 30, "http://a/b.c", 1, 8, dynamic);
  EXPECT_EQ(Hex(Writer::Written(buf, dynamic)),
            Hex(qvtest::Bytes("00 0D 00 05 01 11 00 01 00 02 00 08 00 00 00 00 00 00 00 06 "
                              "00 00 00 1E 00 00 00 0C 'http://a/b.c'")));
  qv::ByteWriter serial = w.Out(buf);
  w.WriteDynamicImage(5, JUSTIFY_CENTER, RECT{0, 0, 10, 10}, 1, 2, 0, 0, 0, 5, 6, 30, "http://a/b.c", 1, 8, serial);
  // A non-zero join in the argument before 6 leaves the address out: the length at offset 24 is 0
  // and the entry ends there, 40 - 12 = 28 bytes.
  EXPECT_EQ(serial.Offset(), 28u);
  EXPECT_EQ(objtest::U32At(buf, 24, false), 0u);
  EXPECT_EQ(CPanelControlConversion::IsDynamicGraphic("", 0), 0);
  EXPECT_EQ(CPanelControlConversion::IsDynamicGraphic("x", 0), 1);
  EXPECT_EQ(CPanelControlConversion::IsDynamicGraphic(nullptr, 3), 1);
  // IsDynamicGraphic is static and depends on the panel currently in use, not on a control.
  // Switching the panel affects every later question, so it has to come after the checks above.
  cvtest::UsePanel("Generic");
  EXPECT_EQ(CPanelControlConversion::IsDynamicGraphic("x", 3), 0);
}

// Every entry writer writes only into the room it is given: with room for
// one byte less than its entry the writer fails and the bytes behind the
// room stay as they were; with room for exactly its entry the bytes are the
// same as with plenty of room.
TEST(EntryRoom, AnEntryWriterNeverWritesPastItsRoom) {
  struct Case {
    const char* what;
    // A plain function pointer, to which the lambdas below convert only because they capture
    // nothing.
    void (*write)(Writer&, qv::ByteWriter&);
  };
  // The states are static so that the lambdas can name them without a capture.
  static CPanelTextState text = TextState("Hi");
  static CPanelTextState fringed = [] {
    CPanelTextState s = TextState("Hi", JUSTIFY_BOTTOM_RIGHT);
    s.SetFringe(1);
    return s;
  }();
  static CPanelTextState analog = TextState("", JUSTIFY_TOP_LEFT);
  static CPanelAnalogGaugeState gauge;
  const Case cases[] = {
      {"text", [](Writer& w, qv::ByteWriter& out) { w.WriteText(&text, 0, out, 0); }},
      {"text with fringe", [](Writer& w, qv::ByteWriter& out) { w.WriteText(&fringed, 0, out, 0); }},
      {"analog text", [](Writer& w, qv::ByteWriter& out) { w.WriteTextAnalogEntry(3, 4, &analog, 0, 0, out); }},
      {"analog fringe", [](Writer& w, qv::ByteWriter& out) { w.WriteTextAnalogFringe(3, 4, &analog, out); }},
      {"gauge", [](Writer& w, qv::ByteWriter& out) { w.WriteSliderAndGauge(out, &gauge, 5, 0); }},
      {"face picture",
       [](Writer& w, qv::ByteWriter& out) {
         w.WriteFaceImage(5, JUSTIFY_BOTTOM_LEFT, RECT{0, 0, 60, 40}, 7, 9, 0, 0, 0, 0, 3, out);
       }},
      {"dynamic picture",
       [](Writer& w, qv::ByteWriter& out) {
         w.WriteDynamicImage(5, JUSTIFY_CENTER, RECT{0, 0, 10, 10}, 1, 2, 0, 0, 0, 0, 6, 30, "http://a/b.c", 1, 8, out);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fx;
    Writer w(fx.page.get(), RECT{10, 20, 110, 60});
    std::vector<BYTE> plenty(2048, 0xEE);
    qv::ByteWriter wide = w.Out(plenty);
    // The first run also fills the project's lists. The later runs find their strings, texts and
    // styles there and get the same references, so the bytes can be compared directly.
    c.write(w, wide);
    ASSERT_TRUE(wide.Ok());
    const size_t n = wide.Offset();
    // An entry of no bytes would make n - 1 below wrap round to a huge room.
    ASSERT_GT(n, 0u);

    std::vector<BYTE> exact(n + 8, 0xEE);
    // The writer is told of n bytes although the buffer has eight more.
    qv::ByteWriter fits(exact.data(), n, fx.project->PanelOrder());
    c.write(w, fits);
    EXPECT_TRUE(fits.Ok());
    EXPECT_EQ(fits.Offset(), n);
    EXPECT_EQ(Hex(Bytes(exact.begin(), exact.begin() + static_cast<long>(n))),
              Hex(Bytes(plenty.begin(), plenty.begin() + static_cast<long>(n))));

    std::vector<BYTE> shorter(n + 8, 0xEE);
    qv::ByteWriter cut(shorter.data(), n - 1, fx.project->PanelOrder());
    c.write(w, cut);
    EXPECT_FALSE(cut.Ok());
    EXPECT_LT(cut.Offset(), n);
    // The byte just past the shortened room and the eight spare ones make nine, and all must still
    // hold the fill value.
    EXPECT_EQ(Hex(Bytes(shorter.begin() + static_cast<long>(n) - 1, shorter.end())), Hex(Bytes(9, 0xEE)));
  }
}

TEST(PictureEntries, ColourEncodings) {
  // This conversion drops the lowest green bit, so full green gives 07C0, not the 07E0 found in
  // style and text entries.
  EXPECT_EQ(CPanelControlConversion::LongColor2LeadToolsWord(0x00FF00), 0x07C0);
  // White comes out whole. With the green rule of the line above it would be FFDF.
  EXPECT_EQ(CPanelControlConversion::LongColor2LeadToolsWord(0xFFFFFF), 0xFFFF);
  EXPECT_EQ(CPanelControlConversion::LongColor2LeadToolsWord(0x0000FF), 0xF800);
  Fixture fx;
  Writer w(fx.page.get(), RECT{0, 0, 1, 1});
  // Red and blue change places: the low byte 11 moves to the top.
  EXPECT_EQ(w.LongColor2PanelLong(0x332211), 0x112233u);
  EXPECT_EQ(w.GetRGB_VideoColor(8, 5), 0x20u);
  EXPECT_EQ(w.GetRGB_VideoColor(4, 5), 0x60u);
  // Without a video flag the second argument is returned unchanged.
  EXPECT_EQ(w.GetRGB_VideoColor(0, 5), 5u);
  Fixture cf("ColdFire");
  Writer c(cf.page.get(), RECT{0, 0, 1, 1});
  EXPECT_EQ(c.GetRGB_VideoColor(8, 5), 0x000E00FFu);
  EXPECT_EQ(c.GetRGB_VideoColor(4, 5), 0x000F00FFu);
}

TEST(TouchAndScript, PadsAndScriptEntries) {
  Fixture fx;
  Writer w(fx.page.get(), RECT{1, 2, 3, 4});
  w.AddPad(1);
  w.AddPad(9);
  const auto touch = fx.Touch();
  ASSERT_EQ(touch.size(), 2u);
  // The area is stored as its four edges, not as a position and a size. The two words at offsets
  // 18 and 20 depend on the pad number and are consecutive in both records.
  EXPECT_EQ(Hex(touch[0]), Hex(qvtest::Bytes("00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 43 37 43 38 "
                                             "00 00 00 00 00 00")));
  EXPECT_EQ(objtest::U16At(touch[1], 18, false), 0);
  EXPECT_EQ(objtest::U16At(touch[1], 20, false), 1);

  w.SetObjectName("Main");
  w.SetTouchIndex(3);
  EXPECT_EQ(w.PrepareScript(6, 3), 1);
  w.SetObjectName(nullptr);
  w.PrepareScript(0, -1);
  const auto scripts = fx.Scripts();
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(Hex(scripts[0]), Hex(qvtest::Bytes("00 00 00 12 'Main' 00 00 00 00 06 00 00 00 00 03")));
  // A null name writes neither letters nor their closing zero, so the record is five bytes shorter
  // than the one for Main: 13 instead of 18. The lengths show that script records are not padded.
  // An index of -1 is stored as FF FF FF FF.
  EXPECT_EQ(Hex(scripts[1]), Hex(qvtest::Bytes("00 00 00 0D 00 00 00 00 00 FF FF FF FF")));
  fx.project->SetVersion(3799);
  // This call fails on the version and the next one on the switched-off support. Neither may add a
  // record, so the count below stays at 2.
  w.PrepareScript(0, 0);
  fx.project->SetVersion(3800);
  fx.project->SetPIVRASupport(0);
  w.PrepareScript(0, 0);
  EXPECT_EQ(fx.Scripts().size(), 2u);
}

TEST(VideoHelpers, ValuesAndForwardRecords) {
  // The first argument counts hundreds: 2 * 100 + 35 = 235.
  EXPECT_EQ(CPanelControlConversion::GetBlackBarOutputValue(2, 35), 235);
  EXPECT_EQ(CPanelControlConversion::GetVideoDefInput(3, 7), 30);
  EXPECT_EQ(CPanelControlConversion::GetVideoDefInput(3, 6), 3);
  // For type 7 only the low 16 bits count, multiplied by ten: 0x10002 gives 2 * 10 = 20. Type 6
  // returns 3 unchanged.
  EXPECT_EQ(CPanelControlConversion::GetVideoDefInput(0x10002, 7), 20);
  _SUBREFFORWARDDATA* none = CPanelControlConversion::InitialSubrefForwardData(0, nullptr);
  EXPECT_NE(none, nullptr);
  // The empty array goes in as the previous one and is not used or freed here afterwards. A count
  // of 0 still yields a pointer that can be passed on like this.
  _SUBREFFORWARDDATA* records = CPanelControlConversion::InitialSubrefForwardData(2, none);
  EXPECT_EQ(records[1].list, nullptr);
  EXPECT_EQ(records[1].listLength + records[1].setMark + records[1].valueA + records[1].chainValue, 0);
  int list[3] = {4, 5, 6};
  // The list is allocated with new[] because the clean-up at the end releases it with delete[].
  records[0].list = new int[3]{4, 5, 6};
  records[0].listLength = 3;
  records[0].valueA = 9;
  Fixture fx;
  Writer w(fx.page.get(), RECT{0, 0, 1, 1});
  _SUBREFFORWARDDATA* copy = CPanelControlConversion::InitialSubrefForwardData(2, nullptr);
  w.CopySubrefForwardData(2, records, copy);
  ASSERT_NE(copy[0].list, nullptr);
  // The copy must have a list of its own. With a shared pointer the clean-up below would free the
  // same memory twice.
  EXPECT_NE(copy[0].list, records[0].list);
  EXPECT_EQ(std::vector<int>(copy[0].list, copy[0].list + 3), std::vector<int>(list, list + 3));
  EXPECT_EQ(copy[0].valueA, 9);
  EXPECT_EQ(copy[1].list, nullptr);
  for (_SUBREFFORWARDDATA* r : {records, copy}) {
    // Records without a list hold null, which delete[] accepts.
    for (int i = 0; i < 2; ++i) delete[] r[i].list;
    delete[] r;
  }
}

// ---------------------------------------------------------------------------
// The XML frame of a control

class XmlPage : public CPanelPageConversion, public IXmlPageWriter {
 public:
  explicit XmlPage(CPanelProjectConversion* project) : CPanelPageConversion(project) {}
  void WriteBeginObject(const char*, int id, const char* tag, const char* attribute, int value) override {
    if (!tag) return;
    text += std::string("<") + tag + " Objectid='" + std::to_string(id) + "'";
    // The attribute arrives with its name and opening quote, such as " DigitalJoin='", so only the
    // number and the closing quote are added. A value of 0 leaves the attribute out.
    if (attribute && value != 0) text += std::string(attribute) + std::to_string(value) + "'";
    text += " >\n";
  }
  void WriteEndObject(const char*, const char* tag) override {
    if (tag) text += std::string("</") + tag + " >\n";
  }
  void WriteObjectPosition(RECT p) override {
    text += "<Position top='" + std::to_string(p.top) + "' Left='" + std::to_string(p.left) + "' Height='" +
            std::to_string(p.bottom - p.top) + "' Width='" + std::to_string(p.right - p.left) + "' />\n";
  }
  void WriteObjectModeJoin(const char* prefix, int join) override {
    // The prefix brings the opening of the element. This call closes both the quote and the tag,
    // so nothing more may be added to the attributes afterwards.
    text += std::string(prefix) + std::to_string(join) + "' >\n";
  }
  void WriteString(const char* s) override { text += s; }
  void AddJoin2List(int, int) override {}
  std::string text;
};

class XmlLegend : public CPanelLegendConversion {
 public:
  using CPanelLegendConversion::CPanelLegendConversion;
  using CPanelLegendConversion::PrepareControlXMLFormat;
  int WriteControlStateXMLFormat(CPanelControlState*) override {
    // The cast is valid only while the control sits on an XmlPage, as in the test below. Each
    // state leaves one mark, so the marks in the text count the states written and show their
    // group.
    static_cast<XmlPage*>(GetPanelPage())->text += "<Mode />\n";
    return 1;
  }
};

class Untyped : public XmlLegend {
 public:
  using XmlLegend::XmlLegend;
  // With a null type no object tag is opened or closed, and the position and state groups stand
  // alone.
  const char* GetControlType() const override { return nullptr; }
};

TEST(XmlElement, GroupsOfModesAndTheObjectFrame) {
  Fixture fx("Xml");
  XmlPage page(fx.project.get());
  {
    // Two inactive states and no active one: both marks fall into InactiveState, and no
    // ActiveState element appears. The join of 0 also leaves the object without a DigitalJoin.
    XmlLegend c(&page, 2, 0);
    c.SetPosition(RECT{10, 20, 110, 60});
    c.SetJoin(0);
    EXPECT_EQ(c.PrepareControlXMLFormat(" DigitalJoin='"), 1);
    EXPECT_EQ(page.text,
              "<Legend Objectid='11' >\n<Position top='20' Left='10' Height='40' Width='100' />\n"
              "<InactiveState>\n<Mode />\n<Mode />\n</InactiveState>\n</Legend >\n");
  }
  page.text.clear();
  {
    XmlLegend c(&page, 1, 1);
    c.SetPosition(RECT{0, 0, 10, 10});
    c.SetJoin(4);
    // A join for the state group adds the ModeJoin attribute and wraps its modes in a Modes
    // element. The active group has no join here and gets neither.
    c.SetInactiveStateJoin(7);
    c.PrepareControlXMLFormat(" DigitalJoin='");
    EXPECT_EQ(page.text,
              "<Legend Objectid='11' DigitalJoin='4' >\n<Position top='0' Left='0' Height='10' Width='10' />\n"
              "<InactiveState ModeJoin='7' >\n<Modes>\n<Mode />\n</Modes>\n</InactiveState>\n"
              "<ActiveState>\n<Mode />\n</ActiveState>\n</Legend >\n");
  }
  page.text.clear();
  {
    Untyped c(&page, 0, 0);
    c.SetPosition(RECT{0, 0, 10, 10});
    // A join alone is enough to write a group: there are no active states, yet ActiveState appears
    // with an empty Modes element. The inactive group has neither states nor a join and is left
    // out.
    c.SetActiveStateJoin(3);
    c.PrepareControlXMLFormat(nullptr);
    EXPECT_EQ(page.text,
              "<Position top='0' Left='0' Height='10' Width='10' />\n"
              "<ActiveState ModeJoin='3' >\n<Modes>\n</Modes>\n</ActiveState>\n");
  }
}

}  // namespace
