// The colouring of the HTML entries' edits: typed, pasted and deleted text
// against the colours each character ends with, and what a change
// re-colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvcompile/colouringedit.h"

namespace {

using qv::compile::CColouringEdit;

constexpr COLORREF kBlack = RGB(0, 0, 0);

// An edit control as the colouring sees it: text, one colour per
// character (typed characters take the colour of the one before them, as
// an edit control's typing does), the formats given.
class FakeEdit : public qv::compile::ITextColours {
 public:
  FakeEdit() : colouring(*this, kBlack) {}
  std::string GetColouredText() override { return text; }
  COLORREF GetCharColour(int index) override { return colours[static_cast<size_t>(index)]; }
  void SetCharFormat(int index, int format) override {
    colours[static_cast<size_t>(index)] = colouring.ColourOf(format);
    formatted.push_back(index);
  }
  void GetSelectionRange(int& from, int& to) override { from = to = caret; }
  void SetSelectionRange(int from, int) override { caret = from; }
  void HideSelectionMarks(bool) override {}

  void Type(const std::string& typed) {
    for (char c : typed) {
      const COLORREF colour = caret > 0 ? colours[static_cast<size_t>(caret - 1)] : kBlack;
      text.insert(text.begin() + caret, c);
      colours.insert(colours.begin() + caret, colour);
      ++caret;
      colouring.OnChange();
    }
  }
  void Erase(int at, int count) {
    text.erase(static_cast<size_t>(at), static_cast<size_t>(count));
    colours.erase(colours.begin() + at, colours.begin() + at + count);
    caret = at;
    colouring.OnChange();
  }
  // One letter per character: n normal, s string, t tag.
  std::string Looks() const {
    std::string out;
    for (COLORREF c : colours) out += c == RGB(0, 0, 255) ? 's' : c == RGB(0, 175, 0) ? 't' : 'n';
    return out;
  }

  std::string text;
  std::vector<COLORREF> colours;
  int caret = 0;
  std::vector<int> formatted;
  CColouringEdit colouring;
};

TEST(ColouringEdit, TypedTextTakesTheColoursOfItsStringsAndTags) {
  struct Case {
    const char* typed;
    const char* looks;
  };
  const Case cases[] = {
      {"<a href=\"x\">", "nttttttttstn"},
      {"\"abc\"", "nsssn"},
      {"plain text", "nnnnnnnnnn"},
      {"<b>bold</b>", "ntnnnnnnttn"},
      {"say \"hi <b>\" now", "nnnnnssssssnnnnn"},
      {"<p class=\"a>b\">", "ntttttttttssstn"},
      {"\"open\nnext",
       "nssss"
       "s"
       "nnnn"},
      {"<td\nx>",
       "ntt"
       "t"
       "nn"},
      {"a > b", "nnnnn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FakeEdit edit;
    edit.colouring.OnChange();  // the dialog's first notice: the empty text
    edit.Type(c.typed);
    EXPECT_EQ(edit.Looks(), c.looks);
  }
}

TEST(ColouringEdit, TheFirstNoticeColoursTheWholeTextAndTheRestOnlyWhatChanged) {
  FakeEdit edit;
  edit.text = "<html>\n\"title\"\n<body bg=\"1\">";
  edit.colours.assign(edit.text.size(), kBlack);
  edit.colouring.OnChange();
  EXPECT_EQ(edit.Looks(),
            "nttttn"
            "n"
            "nsssssn"
            "n"
            "ntttttttttstn");
  // The same text again colours nothing.
  edit.formatted.clear();
  edit.colouring.OnChange();
  EXPECT_TRUE(edit.formatted.empty());
  // Deleting the last character colours nothing.
  edit.Erase(static_cast<int>(edit.text.size()) - 1, 1);
  EXPECT_TRUE(edit.formatted.empty());
  // A change on the last line leaves the lines before it alone.
  edit.caret = static_cast<int>(edit.text.rfind('\n')) + 2;
  edit.Type("\"");
  for (int index : edit.formatted) EXPECT_GT(index, static_cast<int>(edit.text.rfind('\n'))) << index;
  EXPECT_EQ(edit.Looks().substr(0, 16),
            "nttttn"
            "n"
            "nsssssn"
            "n"
            "n");
}

TEST(ColouringEdit, AQuoteTypedIntoALineRecoloursTheRestOfThatLineOnly) {
  FakeEdit edit;
  edit.colouring.OnChange();
  edit.Type("ab cd\nef");
  EXPECT_EQ(edit.Looks(), "nnnnnnnn");
  edit.caret = 1;
  edit.Type("\"");
  EXPECT_EQ(edit.text, "a\"b cd\nef");
  EXPECT_EQ(edit.Looks(),
            "nnssss"
            "n"
            "nn");
  // Closing it puts the rest back.
  edit.caret = 3;
  edit.Type("\"");
  EXPECT_EQ(edit.Looks(),
            "nnsnnnn"
            "n"
            "nn");
  // Pasting a tag in one change.
  edit.caret = 0;
  const std::string before = edit.text;
  edit.text = "<i>" + before;
  edit.colours.insert(edit.colours.begin(), 3, kBlack);
  edit.colouring.OnChange();
  EXPECT_EQ(edit.Looks(),
            "ntn"
            "nnsnnnn"
            "n"
            "nn");
}

}  // namespace
