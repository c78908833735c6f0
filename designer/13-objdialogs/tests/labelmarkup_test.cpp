// The label markup's conversions between the stored label and the edit
// document, byte for byte over hand-made labels, and the join value
// strings of the join value dialog and the editor.
#include "qvobjdialogs/labelmarkup.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::objdialogs;

// Opens a stored label the way the editor does and confirms it untouched.
CString RoundTrip(const CString& stored) {
  // One markup object does both directions, with its default size, face and colour. The x stands
  // for the visible text of the body: it only has to be non-empty, because an empty body stores
  // nothing.
  CLabelMarkup markup;
  const CString document = markup.OpenDocument(stored);
  return markup.StoredText(document, "x");
}

TEST(LabelMarkup, StoredLabelsComeBackUnchangedThroughTheEditDocument) {
  // These labels are already in the stored form, with attributes in the order size, face, colour.
  // An attribute that is absent must stay absent and not be filled from the defaults, and
  // entities, nested runs and join elements with nothing after the question mark must survive too.
  const char* labels[] = {
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\">Hello</FONT>",
      "<FONT size=\"20\" face=\"Arial\" color=\"#ff0000\">Vol <nwxa>12?%3d</nwxa></FONT>",
      "<FONT size=\"12\" face=\"Tahoma\">plain</FONT>",
      "<FONT size=\"24\">only a size</FONT>",
      "<FONT face=\"Times New Roman\">a face with blanks</FONT>",
      "<FONT color=\"#00ff00\">only a colour</FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\"><B>bold</B> <I>italic</I> <U>under</U></FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\"><P align=\"center\">mid</P><BR>next</FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\">a &lt; b &amp; c&nbsp;d</FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\"><nwxa>12?%5d</nwxa></FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\"><nwxa>3?%65535.2p</nwxa> <nwxa>4?%2x</nwxa> "
      "<nwxa>5?%t</nwxa></FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\"><nwxa>7?</nwxa></FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\">Room <nwxs>4?Room</nwxs></FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\"><nwxs>5?</nwxs></FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\"><nwxd>7?On:Off</nwxd></FONT>",
      "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\">a &lt; <nwxa>1?%7d</nwxa> &gt; b</FONT>",
      "<FONT size=\"8\" face=\"Arial\" color=\"#ffffff\">x<FONT size=\"72\" face=\"Verdana\" "
      "color=\"#123456\">y</FONT></FONT>",
  };
  for (const char* label : labels) EXPECT_STREQ(RoundTrip(label), label) << label;
}

TEST(LabelMarkup, EverySizeStepSurvivesTheRoundTrip) {
  // In the edit document the size becomes a pixel value in a style and has to be read back as a
  // bare number. The loop takes the steps from the class, so a new step is covered without a
  // change here.
  for (int size : CLabelMarkup::SizeSteps()) {
    CString label;
    label.Format("<FONT size=\"%d\" face=\"Arial\" color=\"#ffffff\">s</FONT>", size);
    EXPECT_STREQ(RoundTrip(label), label);
  }
}

TEST(LabelMarkup, ReadingAcceptsTheLooserSpellingsAndWritesTheStoredForm) {
  // Attributes are put in the stored order, and a kind marker such as A$ in front of the join
  // number is dropped. A join element without a question mark gains one, so 12 becomes 12? in the
  // stored form. The search for an opening FONT run minds the case: labels with font or Font get a
  // second run around them, made from the default 18, Arial and #ffffff.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<FONT face=\"Arial\" size=\"18\" color=\"#ffffff\">Hello</FONT>",
       "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\">Hello</FONT>"},
      // A label without an upper-case FONT run opens inside the object's run.
      {"<font size = \"18\"  face=\"Arial\">x</font>",
       "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\"><FONT size=\"18\" face=\"Arial\">x</FONT></FONT>"},
      {"<Font size=\"18\">x</Font>",
       "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\"><FONT size=\"18\">x</FONT></FONT>"},
      {"<FONT size = \"18\"  face=\"Arial\"><font color=\"#00ff00\">x</font></FONT>",
       "<FONT size=\"18\" face=\"Arial\"><FONT color=\"#00ff00\">x</FONT></FONT>"},
      {"<FONT size=\"18\"><nwxa>A$12?%5d</nwxa></FONT>", "<FONT size=\"18\"><nwxa>12?%5d</nwxa></FONT>"},
      {"<FONT size=\"18\"><nwxs>S$9?Hall</nwxs></FONT>", "<FONT size=\"18\"><nwxs>9?Hall</nwxs></FONT>"},
      {"<FONT size=\"18\"><nwxd>D$2?Up:Down</nwxd></FONT>", "<FONT size=\"18\"><nwxd>2?Up:Down</nwxd></FONT>"},
      {"<FONT size=\"18\"><nwxa>12</nwxa></FONT>", "<FONT size=\"18\"><nwxa>12?</nwxa></FONT>"},
      {"<FONT size=\"18\"><nwxs>5</nwxs></FONT>", "<FONT size=\"18\"><nwxs>5?</nwxs></FONT>"},
  };
  for (const auto& c : cases) EXPECT_STREQ(RoundTrip(c.in), c.out) << c.in;
}

TEST(LabelMarkup, JoinElementsBecomeLinksAroundValueElements) {
  // One stored value is written three times. For 12?%5d the link has 12;%5d with a semicolon, the
  // value attribute has A$12?%5d with the kind marker, and the visible text is that same value
  // between escaped angle brackets. A value that already carries its marker must not get a second
  // one.
  const struct {
    const char* stored;
    const char* edit;
  } cases[] = {
      {"<nwxa>12?%5d</nwxa>",
       "<a href=\"local://analog/?12;%5d\"><qvp:nwxa value=\"A$12?%5d\">&lt;A$12?%5d&gt;</qvp:nwxa></a>"},
      {"<nwxa>A$12?%5d</nwxa>",
       "<a href=\"local://analog/?12;%5d\"><qvp:nwxa value=\"A$12?%5d\">&lt;A$12?%5d&gt;</qvp:nwxa></a>"},
      {"<nwxs>4?Room</nwxs>",
       "<a href=\"local://serial/?4;Room\"><qvp:nwxs value=\"S$4?Room\">&lt;S$4?Room&gt;</qvp:nwxs></a>"},
      {"<nwxs>5?</nwxs>", "<a href=\"local://serial/?5;\"><qvp:nwxs value=\"S$5?\">&lt;S$5?&gt;</qvp:nwxs></a>"},
      {"<nwxd>7?On:Off</nwxd>",
       "<a href=\"local://digital/?7;On:Off\"><qvp:nwxd value=\"D$7?On:Off\">&lt;D$7?On:Off&gt;</qvp:nwxd></a>"},
      {"<nwxs>1?a&lt;b&gt;c&amp;d&quot;e</nwxs>",
       "<a href=\"local://serial/?1;a~lt;b~gt;cde\"><qvp:nwxs value=\"S$1?a~lt;b~gt;cde\">"
       "&lt;S$1?a&lt;b&gt;c&amp;d&quot;e&gt;</qvp:nwxs></a>"},
      {"<nwxd>3?<FONT color=\"#ff0000\">a:b</FONT>:Off</nwxd>",
       "<a href=\"local://digital/?3;a:b:Off\"><qvp:nwxd value=\"D$3?a:b:Off\">"
       "&lt;D$3?<FONT color=\"#ff0000\">a:b</FONT>:Off&gt;</qvp:nwxd></a>"},
      {"no joins", "no joins"},
  };
  // Link and attribute cannot hold everything the visible text can. There the escaped angle
  // brackets become ~lt; and ~gt;, ampersands and quotes are left out, and font tags inside a
  // value are removed. The visible text keeps all of them, so formatting within a value is not
  // lost.
  for (const auto& c : cases) EXPECT_STREQ(CLabelMarkup::ToEditHtml(c.stored), c.edit) << c.stored;
}

TEST(LabelMarkup, FontTagsMoveBetweenAttributesAndStyle) {
  CLabelMarkup markup;
  // The conversion also records what it reads in the markup's fields. The colour is set beforehand
  // to show that a tag without one leaves the field as it was, while face and size take the tag's
  // values.
  markup.color = "#abcdef";
  EXPECT_STREQ(markup.FontTagsToEditForm("<FONT size=\"12\" face=\"Tahoma\">x</FONT>"),
               "<FONT style=\"FONT-SIZE:12px; FONT-FAMILY:Tahoma\">x</FONT>");
  EXPECT_STREQ(markup.color, "#abcdef");
  EXPECT_STREQ(markup.face, "Tahoma");
  EXPECT_EQ(markup.sizeValue, 12);
  // Only the attributes present go into the style: a size alone brings no font family, and a face
  // alone no size.
  EXPECT_STREQ(markup.FontTagsToEditForm("<FONT size=\"30\">x</FONT>"), "<FONT style=\"FONT-SIZE:30px\">x</FONT>");
  EXPECT_STREQ(markup.FontTagsToEditForm("<FONT face=\"Courier New\">x</FONT>"),
               "<FONT style=\"FONT-FAMILY:Courier New\">x</FONT>");

  // Quoting comes first, so that the way back to the stored form meets quoted attributes only. The
  // style value is already quoted and passes unchanged, blanks after its colons included, and the
  // bare colour gets its quotes.
  const CString quoted =
      CLabelMarkup::QuoteAttributes("<FONT style=\"FONT-SIZE: 24px; FONT-FAMILY: Arial\" color=#00ff00>");
  EXPECT_STREQ(markup.FontTagsToStoredForm(quoted), "<FONT size=\"24\" face=\"Arial\" color=\"#00ff00\">");
}

TEST(LabelMarkup, QuotingLeavesQuotedValuesAloneAndFillsEmptyOnes) {
  // Only attributes inside a tag are quoted: the size=3 standing in the text before the tag stays
  // as typed. An attribute with nothing after its equals sign gets an empty pair of quotes.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<FONT size=\"3\">", "<FONT size=\"3\">"},
      {"<FONT size=3 color=#ff0000>", "<FONT size=\"3\" color=\"#ff0000\">"},
      {"size=3 <FONT size=4>", "size=3 <FONT size=\"4\">"},
      {"<FONT size=>", "<FONT size=\"\">"},
      {"<P align=center>x</P>", "<P align=\"center\">x</P>"},
      {"<FONT face=Arial>", "<FONT face=\"Arial\">"},
  };
  for (const auto& c : cases) EXPECT_STREQ(CLabelMarkup::QuoteAttributes(c.in), c.out) << c.in;
}

TEST(LabelMarkup, ConfirmingPutsEveryJoinValueInExactlyOneElement) {
  // The marker's letter picks the element: A$ gives nwxa, S$ nwxs and D$ nwxd. Doubled elements
  // shrink to one, a bare value gets its own, and a bare value ends before the closing FONT tag
  // while tags inside an element stay in the value. A marker with no join number after it is no
  // value; it is just removed, which leaves the two blanks in the last case.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<nwxa><nwxa>A$1?x</nwxa></nwxa>", "<nwxa>1?x</nwxa>"},
      {"<FONT size=\"18\">S$3?abc</FONT>", "<FONT size=\"18\"><nwxs>3?abc</nwxs></FONT>"},
      {"ab<nwxa>A$1?%d</nwxa>cd", "ab<nwxa>1?%d</nwxa>cd"},
      {"<nwxa>A$1?%d</nwxa>A$2?%x</FONT>", "<nwxa>1?%d</nwxa><nwxa>2?%x</nwxa></FONT>"},
      {"<nwxs>S$2?<B>hot</B></nwxs> rest", "<nwxs>2?<B>hot</B></nwxs> rest"},
      {"<nwxd>D$4?On:<I>Off</I></nwxd>", "<nwxd>4?On:<I>Off</I></nwxd>"},
      {"A$9?%7d", "<nwxa>9?%7d</nwxa>"},
      {"price S$ only", "price  only"},
  };
  // The order matters. Wrapping recognises a bare value by its kind marker, so the markers can
  // only be taken out once every value has its element.
  for (const auto& c : cases)
    EXPECT_STREQ(CLabelMarkup::RemoveKindMarkers(CLabelMarkup::WrapJoinValues(c.in)), c.out) << c.in;
}

TEST(LabelMarkup, SizeStepsWalkTheStepList) {
  // A size between two steps moves to the nearest one in the chosen direction: 17 goes up to 18
  // and 19 down to 18. At the ends of the list the size stays, 1 going down and 500 going up, and
  // an oversized 600 comes down to 500.
  const struct {
    const char* size;
    bool down;
    const char* out;
  } cases[] = {
      {"18px", false, "20px"}, {"18px", true, "16px"},   {"17px", false, "18px"}, {"500px", false, "500px"},
      {"1px", true, "1px"},    {"600px", true, "500px"}, {"7px", false, "8px"},   {"72px", false, "80px"},
      {"80px", true, "72px"},  {"19px", true, "18px"},
  };
  for (const auto& c : cases) {
    CLabelMarkup markup;
    EXPECT_STREQ(markup.NextSizeStep(c.size, c.down), c.out) << c.size << (c.down ? " down" : " up");
    // The result carries the px unit, but the markup's own size field keeps the bare number, so
    // the unit is cut off before comparing.
    CString number = c.out;
    number.Replace("px", "");
    EXPECT_STREQ(markup.size, number);
  }
  // Pins the length of the list, so that a step added or lost shows up even if the walks above
  // still pass.
  EXPECT_EQ(CLabelMarkup::SizeSteps().size(), 67u);
}

TEST(LabelMarkup, AnEmptyLabelOpensAsOneRunAndAnEmptyBodyStoresNothing) {
  CLabelMarkup markup;
  // The object's own font has to be set before opening: it goes both into the body style and into
  // the run that an empty label starts with.
  markup.face = "Verdana";
  markup.size = "22";
  markup.color = "#102030";
  const CString document = markup.OpenDocument("");
  EXPECT_STREQ(document,
               "<HTML><STYLE>BODY {FONT-FAMILY: Verdana; FONT-SIZE: 22px; FONT-COLOR: #102030}</STYLE>"
               "<BODY BGCOLOR=\"#c0c0c0\"><?xml:namespace prefix = qvp />"
               "<FONT style=\"FONT-SIZE:22px; FONT-FAMILY:Verdana\" color=\"#102030\"></FONT></BODY></HTML>");
  // The document still holds an empty run, but the body text passed as the second argument is
  // empty, so the label is stored as nothing at all instead of as bare tags.
  EXPECT_STREQ(markup.StoredText(document, ""), "");
  // With the defaults untouched, a label without any run is stored inside one of size 18, Arial
  // and #ffffff.
  CLabelMarkup plain;
  EXPECT_STREQ(plain.StoredText(plain.OpenDocument("just text"), "just text"),
               "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\">just text</FONT>");
}

TEST(LabelMarkup, TheSourceViewKeepsTheMarkersAndComesBack) {
  CLabelMarkup markup;
  const CString document = markup.OpenDocument("<FONT size=\"18\" face=\"Arial\">v <nwxa>12?%7d</nwxa></FONT>");
  // The source text lies between the two forms: font tags are already as stored, but the join
  // value keeps its A$ marker. The marker goes only when the document made from the source is
  // stored, and the missing colour stays missing throughout.
  const CString source = markup.SourceText(document);
  EXPECT_STREQ(source, "<FONT size=\"18\" face=\"Arial\">v <nwxa>A$12?%7d</nwxa></FONT>");
  const CString again = markup.DocumentFromSource(source);
  EXPECT_STREQ(markup.StoredText(again, "v"), "<FONT size=\"18\" face=\"Arial\">v <nwxa>12?%7d</nwxa></FONT>");
}

// What a web engine writes back for the edit document: lower-case tags,
// its own style spelling, quoted values, a comment for the namespace line,
// alignment as style, STRONG and EM.
TEST(LabelMarkup, AWebEnginesBodyNormalisesToTheStoredForm) {
  // The order of the style entries does not matter: size is written before face even when the
  // engine names the family first. Quotes around a family name are removed, centred text becomes
  // an align attribute, and each link shrinks to its join element, also inside a bold run.
  const struct {
    const char* engine;
    const char* stored;
  } cases[] = {
      {"<!--?xml:namespace prefix = qvp /--><font style=\"font-size: 20px; font-family: Arial;\" color=\"#ff0000\">Vol "
       "<a href=\"local://analog/?12;%3d\"><qvp:nwxa value=\"A$12?%3d\">&lt;A$12?%3d&gt;</qvp:nwxa></a></font>",
       "<FONT size=\"20\" face=\"Arial\" color=\"#ff0000\">Vol <nwxa>12?%3d</nwxa></FONT>"},
      {"<font style=\"font-family: &quot;Times New Roman&quot;; font-size: 18px;\"><b>B</b><strong>S</strong>"
       "<em>E</em><i>I</i><u>U</u></font>",
       "<FONT size=\"18\" face=\"Times New Roman\"><B>B</B><B>S</B><I>E</I><I>I</I><U>U</U></FONT>"},
      {"<font style=\"font-size: 18px;\"><div style=\"text-align: center;\">mid</div>next<br></font>",
       "<FONT size=\"18\"><DIV align=\"center\">mid</DIV>next<BR></FONT>"},
      {"<font style=\"font-size: 18px;\"><font color=\"#00ff00\">green</font></font>",
       "<FONT size=\"18\"><FONT color=\"#00ff00\">green</FONT></FONT>"},
      {"<font style=\"font-size: 18px;\"><b><a href=\"local://digital/?7;On:Off\"><qvp:nwxd value=\"D$7?On:Off\">"
       "&lt;D$7?On:Off&gt;</qvp:nwxd></a></b></font>",
       "<FONT size=\"18\"><B><nwxd>7?On:Off</nwxd></B></FONT>"},
  };
  for (const auto& c : cases) {
    CLabelMarkup markup;
    // FromWebEngine brings the engine's spelling into the form StoredText expects, so it has to
    // run first. No document was opened on this markup, so the way back does not depend on
    // anything remembered from opening.
    EXPECT_STREQ(markup.StoredText(CLabelMarkup::FromWebEngine(c.engine), "x"), c.stored) << c.engine;
  }
}

TEST(LabelMarkup, FromEditHtmlFindsTheVisibleValueAfterTheElementStart) {
  // The label's own escaped bracket in front of the element must not be taken for the start of the
  // visible value. It stays as text, and only the pair of brackets around the value goes.
  EXPECT_STREQ(CLabelMarkup::FromEditHtml("&lt; <qvp:nwxa value=\"A$1?%d\">&lt;A$1?%d&gt;</qvp:nwxa>"),
               "&lt; <nwxa>A$1?%d</nwxa>");
  // An element without its visible value ends the conversion there.
  EXPECT_STREQ(CLabelMarkup::FromEditHtml("<qvp:nwxa value=\"A$1?%d\">gone</qvp:nwxa>"), "<nwxa>gone</nwxa>");
}

TEST(JoinValueDialog, SnippetsCarryTheLinkFormAndShowTheDisplayForm) {
  // A snippet has the same shape as a join element converted for editing, so a value inserted by
  // the dialog and one loaded from a label are handled alike afterwards.
  EXPECT_STREQ(AnalogJoinSnippet("12", "%7d"),
               "<a href=\"local://analog/?12;%7d\"><qvp:nwxa value=\"A$12?%7d\">&lt;A$12?%7d&gt;</qvp:nwxa></a>");
  EXPECT_STREQ(SerialJoinSnippet("7", "Hello"),
               "<a href=\"local://serial/?7;Hello\"><qvp:nwxs value=\"S$7?Hello\">&lt;S$7?Hello&gt;</qvp:nwxs></a>");
  // Quotes and the double blank are left out of the link and the attribute, which join hi and now
  // into hinow. The visible text keeps them as entities, with the first of the two blanks written
  // as a non-breaking one.
  EXPECT_STREQ(SerialJoinSnippet("7", "say \"hi\"  now"),
               "<a href=\"local://serial/?7;say hinow\"><qvp:nwxs value=\"S$7?say hinow\">"
               "&lt;S$7?say &quot;hi&quot;&nbsp; now&gt;</qvp:nwxs></a>");
  EXPECT_STREQ(
      DigitalJoinSnippet("3", "On", "Off"),
      "<a href=\"local://digital/?3;On:Off\"><qvp:nwxd value=\"D$3?On:Off\">&lt;D$3?On:Off&gt;</qvp:nwxd></a>");
}

TEST(JoinValueDialog, ReservedCharactersAreFoundInOrderAndNamed) {
  // 0 means that no reserved character was found. Otherwise the first one in the text counts, not
  // the first in the list of the message: a:b<c gives the colon although < is reserved as well.
  EXPECT_EQ(FirstReservedCharacter("Room One"), 0);
  EXPECT_EQ(FirstReservedCharacter("a:b<c"), ':');
  EXPECT_EQ(FirstReservedCharacter("why?"), '?');
  EXPECT_EQ(FirstReservedCharacter("$5"), '$');
  EXPECT_STREQ(ReservedCharacterMessage(':'),
               "Reserved character entered ' : '.\nList of reserved characters \" <, >, -, &, ;, $, :, \"");
}

TEST(JoinValueDialog, ALinkFillsTheDialogByItsKind) {
  // The kind decides which fields are filled: analog gives the format, serial the first text,
  // digital both texts. Serial text is decoded, %20 to a blank and ~lt; to an opening bracket. A
  // digital link without a colon leaves both texts empty, and a link with xxx for its values still
  // counts as found, with its kind but no join.
  const struct {
    const char* link;
    JoinKind kind;
    const char* join;
    const char* format;
    const char* text1;
    const char* text2;
  } cases[] = {
      {"local://analog/?12;%4d", kJoinAnalog, "12", "%4d", "", ""},
      {"local://serial/?9;Room%20One", kJoinSerial, "9", "", "Room One", ""},
      {"local://serial/?9;~lt;b~gt;", kJoinSerial, "9", "", "<b>", ""},
      {"local://digital/?3;On:Off", kJoinDigital, "3", "", "On", "Off"},
      {"local://digital/?4;Open", kJoinDigital, "4", "", "", ""},
      {"local://analog/?xxx", kJoinAnalog, "", "", "", ""},
  };
  for (const auto& c : cases) {
    const JoinLinkValues v = ParseJoinLink(c.link);
    EXPECT_TRUE(v.found) << c.link;
    EXPECT_EQ(v.kind, c.kind) << c.link;
    EXPECT_STREQ(v.join, c.join) << c.link;
    EXPECT_STREQ(v.format, c.format) << c.link;
    EXPECT_STREQ(v.text1, c.text1) << c.link;
    EXPECT_STREQ(v.text2, c.text2) << c.link;
  }
  // A link of another scheme is no join link, and found tells the caller so.
  EXPECT_FALSE(ParseJoinLink("http://example.invalid/").found);
}

TEST(JoinValueEditing, LinksAndSnippetsNameTheirJoinValue) {
  // The address gives the kind marker and the first semicolon turns into the question mark, so
  // analog 12;%5d reads A$12?%5d. An empty link gives an empty value.
  EXPECT_STREQ(UrlToJoinValue("local://analog/?12;%5d"), "A$12?%5d");
  EXPECT_STREQ(UrlToJoinValue("local://serial/?4;Room%20One"), "S$4?Room One");
  EXPECT_STREQ(UrlToJoinValue("local://digital/?3;On:Off"), "D$3?On:Off");
  EXPECT_STREQ(UrlToJoinValue(""), "");
  // LinkToJoinValue takes a whole snippet, not just its address, and must give back the number and
  // text the snippet was made from.
  EXPECT_STREQ(LinkToJoinValue(SerialJoinSnippet("4", "Hall")), "S$4?Hall");
  EXPECT_STREQ(LinkToJoinValue(DigitalJoinSnippet("3", "Up", "Down")), "D$3?Up:Down");
  // The link supplies only the kind, and its xxx is replaced by the join and format found in the
  // element.
  EXPECT_STREQ(BuildJoinLink("local://analog/?xxx", "<qvp:nwxa value=\"A$12?%5d\">&lt;A$12?%5d&gt;</qvp:nwxa>"),
               "local://analog/?12;%5d");
}

}  // namespace
