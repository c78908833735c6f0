// Colour and font cells of the grid without a window: what a picker starts
// from and may offer, where it opens, and a picked value taken into the
// row and the selected objects as one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "qvpropgrid/gridrows.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid::testing;
using qv::propgrid::CPropertyGridRows;
using qv::propgrid::GridRow;

// Stands in for the window the rows report to, so they run headless. RowChanged keeps the index it
// is given in arrival order; the other calls are dropped.
class QuietView : public CPropertyGridRows::IView {
 public:
  void RowsChanged() override {}
  void RowChanged(int index) override { changed.push_back(index); }
  void ShowHelp(const CString&) override {}
  void SelectRow(int) override {}
  void ExpansionChanged() override {}
  std::vector<int> changed;
};

class PickedValuesTest : public GridRowsFixture<QuietView> {
 protected:
  // Makes the object's rows current: Show hands the object over and RefreshGrid then builds what
  // Find searches. Call it before any Find, and search again after a refresh, as an index belongs
  // to the rows it was found in.
  void Bind(CDrawObj* object) {
    Show(object);
    manager->RefreshGrid(2);
  }
  // The row of a property id in the shown rows; -1 when none.
  int Find(int id, int control) const {
    for (int i = 0; i < rows->GetRowCount(); ++i) {
      const GridRow& row = rows->Rows()[static_cast<size_t>(i)];
      // The property is tested for null before its id is read. Id and control must both match, so
      // a row with the id under another control is passed over, and the first match wins.
      if (row.property && row.property->GetPropertyId() == id && row.control == control) return i;
    }
    return -1;
  }
  // Does no range check: the -1 of a failed Find would turn into a huge size_t and read past the
  // rows. That is why the tests assert an index is at least 0 before coming here.
  const GridRow& At(int index) const { return rows->Rows()[static_cast<size_t>(index)]; }
};

// The parameter is a number read as bits, cut down to what the panel has. "12" is 8 + 4: HMDX-10
// offers both, QLT-6X keeps 4, QV-3500 keeps neither. Bit 16 of the parameter comes out as option
// 64, so "18" (16 + 2) gives 2 | 64. Text that is no number, or a bit with no kind such as "1",
// offers nothing.
TEST_F(PickedValuesTest, AColourRowsPickerOffersTheKindsItsParameterAsksForWherethePanelHasThem) {
  const struct {
    const char* panel;
    const char* param;
    WORD options;
  } cases[] = {
      {"QV-3500", "", 0},
      {"QV-3500", "18", 2 | 64},
      {"QV-3500", "12", 0},
      {"QV-3500", "2", 2},
      {"QLT-6X", "12", 4},
      {"HMDX-10", "12", 4 | 8},
      {"HMDX-10", "30", 2 | 4 | 8 | 64},
      {"HMDX-10", "junk", 0},
      {"HMDX-10", "1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.param);
    // The project's panel; another is current.
    document->SetPanelType(c.panel);
    // The current panel is made to differ from the project's so that a picker asking the wrong one
    // fails: QV-3500 with "12" would then offer 4 | 8, as HMDX-10 does, instead of 0.
    ASSERT_EQ(pnlSetCurrentPanelType(std::string(c.panel) == "QV-3500" ? "HMDX-10" : "QV-3500"), PNL_OK);
    CDrawObj* button = Make(20);
    Bind(button);
    const int face = Find(1012, qv::propgrid::kControlColour);
    ASSERT_GE(face, 0);
    // Parameter and extra are set on the property after the rows were built, with no refresh in
    // between, so GetColourPick has to read them from the property at the time of the call.
    At(face).property->SetParamText(c.param);
    At(face).property->SetColorExtra(255);
    CPropertyGridRows::ColourPick pick;
    ASSERT_TRUE(rows->GetColourPick(face, pick));
    EXPECT_EQ(pick.options, c.options);
    EXPECT_EQ(pick.colour, button->GetInactivePropState(-1)->GetFaceColor());
    EXPECT_EQ(pick.extra, 255);
  }
  // A row of another control has no colour picker.
  CPropertyGridRows::ColourPick pick;
  EXPECT_FALSE(rows->GetColourPick(rows->FindRowById(104, 0), pick));
  EXPECT_FALSE(rows->GetColourPick(0, pick));
  // An index of -1 is answered with false, so the result of a failed search can be passed on
  // without a crash.
  EXPECT_FALSE(rows->GetColourPick(-1, pick));
}

// The left edge is the cell's right less the button less 128: 400 - 17 - 128 = 255. With the limit
// at 1000 a cell ending at 850 still opens below, while one ending at 851 opens above, at 851 -
// 173 = 678. The last case shows that neither coordinate is held at zero: it gives -98 and -153.
TEST_F(PickedValuesTest, ThePickerOpensBelowTheCellLeftOfItsButtonOrAboveItNearTheBottom) {
  const struct {
    CRect cell;
    int button, bottom;
    CPoint at;
  } cases[] = {
      {CRect(100, 200, 400, 220), 17, 1000, CPoint(400 - 17 - 128, 220)},
      {CRect(100, 830, 400, 850), 17, 1000, CPoint(255, 850)},
      {CRect(100, 831, 400, 851), 17, 1000, CPoint(255, 851 - 173)},
      {CRect(0, 0, 50, 20), 20, 100, CPoint(50 - 20 - 128, 20 - 173)},
  };
  for (const auto& c : cases) {
    const CPoint at = CPropertyGridRows::ColourPickerPlace(c.cell, c.button, c.bottom);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
  }
}

// Kinds 2 and 64 replace the numbers by a word, while 4 and 8 read like a plain colour. The text
// alone therefore cannot tell 0, 4 and 8 apart; the kind has to be carried beside it.
TEST_F(PickedValuesTest, APickedColourIsShownByItsKind) {
  const COLORREF colour = RGB(10, 20, 30);
  EXPECT_EQ(CPropertyGridRows::PickedColourText(colour, 0), "RGB(10,20,30)");
  EXPECT_EQ(CPropertyGridRows::PickedColourText(colour, 2), "TRANSPARENT");
  EXPECT_EQ(CPropertyGridRows::PickedColourText(colour, 64), "OPAQUE");
  EXPECT_EQ(CPropertyGridRows::PickedColourText(colour, 4), "RGB(10,20,30)");
  EXPECT_EQ(CPropertyGridRows::PickedColourText(colour, 8), "RGB(10,20,30)");
}

TEST_F(PickedValuesTest, APickedColourGoesToTheObjectWithItsKindAsOneUndoStep) {
  CDrawObj* button = Make(20);
  Bind(button);
  // Fetched once and read after each commit and undo, so the test relies on undo writing old
  // values back into this same state object rather than putting another in its place.
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  const COLORREF before = state->GetFaceColor();
  const WORD beforeKind = state->GetFaceColorFlag();
  int face = Find(1012, qv::propgrid::kControlColour);
  ASSERT_GE(face, 0);
  CPropertyGridRows::RowPlace place;
  ASSERT_TRUE(rows->CommitPickedColour(face, RGB(0, 128, 255), 0, 7, &place));
  EXPECT_EQ(state->GetFaceColor(), RGB(0, 128, 255));
  EXPECT_EQ(state->GetFaceColorFlag(), 0);
  EXPECT_EQ(rows->GetLastColour(), RGB(0, 128, 255));
  EXPECT_EQ(UndoSteps(), 1);
  // The commit fills place and the rows are read again from it. The face row is then searched
  // anew, because its index before the reading need not hold afterwards.
  rows->ReadRowsAgain(place);
  face = Find(1012, qv::propgrid::kControlColour);
  ASSERT_GE(face, 0);
  EXPECT_EQ(At(face).value, "RGB(0,128,255)");

  // Transparent: the colour stays under the kind. A face colour read
  // back shows its colour with the kind (the swatch says "T").
  ASSERT_TRUE(rows->CommitPickedColour(face, RGB(9, 8, 7), 2, 0, &place));
  EXPECT_EQ(state->GetFaceColorFlag(), 2);
  EXPECT_EQ(state->GetFaceColor(), RGB(9, 8, 7));
  EXPECT_EQ(UndoSteps(), 2);
  rows->ReadRowsAgain(place);
  face = Find(1012, qv::propgrid::kControlColour);
  ASSERT_GE(face, 0);
  EXPECT_EQ(At(face).value, "RGB(9,8,7)");
  EXPECT_EQ(At(face).property->GetColorFlag(), 2);
  // Its colour means nothing now: the row is shown greyed, not edited.
  EXPECT_FALSE(At(face).visible);
  CPropertyGridRows::ColourPick pick;
  EXPECT_FALSE(rows->GetColourPick(face, pick));

  // Colour and kind must go back together. The first undo leads from RGB(9,8,7) with kind 2 to
  // RGB(0,128,255) with kind 0, the second to the pair read before any commit.
  page->Undo();
  EXPECT_EQ(state->GetFaceColor(), RGB(0, 128, 255));
  EXPECT_EQ(state->GetFaceColorFlag(), 0);
  page->Undo();
  EXPECT_EQ(state->GetFaceColor(), before);
  EXPECT_EQ(state->GetFaceColorFlag(), beforeKind);
}

TEST_F(PickedValuesTest, APickedColourOfSeveralObjectsIsOneUndoStepForThemAll) {
  CDrawObj* first = Make(20);
  CDrawObj* second = Make(20);
  Show(first);
  Show(second);
  // Both objects have to be selected before the properties are shown; the assertion on the current
  // tree below proves that the shared rows are in use and not those of the second object alone.
  manager->SetSelectedObjects({first, second});
  manager->ShowObjectProperties(second, document.get(), 0, nullptr, 0);
  manager->RefreshGrid(2);
  ASSERT_EQ(manager->GetCurrentTree(), manager->GetMultiSelectTree());
  const int face = Find(1012, qv::propgrid::kControlColour);
  ASSERT_GE(face, 0);
  // The place is optional: null is passed when the rows will not be read again.
  ASSERT_TRUE(rows->CommitPickedColour(face, RGB(255, 0, 0), 0, 0, nullptr));
  EXPECT_EQ(first->GetInactivePropState(-1)->GetFaceColor(), RGB(255, 0, 0));
  EXPECT_EQ(second->GetInactivePropState(-1)->GetFaceColor(), RGB(255, 0, 0));
  EXPECT_EQ(UndoSteps(), 1);
  page->Undo();
  // Only a difference from red is checked, which holds as long as a newly made object's face is
  // not red.
  EXPECT_NE(first->GetInactivePropState(-1)->GetFaceColor(), RGB(255, 0, 0));
  EXPECT_NE(second->GetInactivePropState(-1)->GetFaceColor(), RGB(255, 0, 0));
}

TEST_F(PickedValuesTest, APickedFontGoesToTheObjectAsOneUndoStepAndTheSameFontRecordsNothing) {
  CDrawObj* button = Make(20);
  Bind(button);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  int font = Find(1402, qv::propgrid::kControlFont);
  ASSERT_GE(font, 0);
  LOGFONTA current{};
  ASSERT_TRUE(rows->GetFontPick(font, current));
  // Compares the whole structure, including the bytes behind the end of the face name, so the font
  // must be copied as a block and not field by field.
  EXPECT_EQ(std::memcmp(&current, state->GetFont(), sizeof current), 0);

  // The same font, the face spelt otherwise: nothing recorded, the face shown.
  LOGFONTA same = current;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 can be.
  for (char* c = same.lfFaceName; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  same.lfQuality = 3;
  // The commit reports success although no step is made: true means the font was accepted, not
  // that the object changed. Quality differs here as well and does not count as another font.
  ASSERT_TRUE(rows->CommitPickedFont(font, same, nullptr));
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(At(font).value, CString(same.lfFaceName));

  LOGFONTA picked = current;
  qv::SetFaceName(picked, "Times New Roman");
  picked.lfHeight = -32;
  picked.lfWeight = 700;
  CPropertyGridRows::RowPlace place;
  ASSERT_TRUE(rows->CommitPickedFont(font, picked, &place));
  EXPECT_EQ(std::memcmp(state->GetFont(), &picked, sizeof picked), 0);
  EXPECT_EQ(std::memcmp(&rows->GetLastFont(), &picked, sizeof picked), 0);
  EXPECT_EQ(UndoSteps(), 1);
  rows->ReadRowsAgain(place);
  font = Find(1402, qv::propgrid::kControlFont);
  ASSERT_GE(font, 0);
  // "Times New Roman" is 15 characters long; cutting there leaves the test indifferent to whatever
  // the cell shows after the face name.
  EXPECT_EQ(At(font).value.Left(15), "Times New Roman");

  // Only italic differs: still another font.
  LOGFONTA italic = picked;
  italic.lfItalic = 1;
  ASSERT_TRUE(rows->CommitPickedFont(font, italic, nullptr));
  EXPECT_EQ(state->GetFont()->lfItalic, 1);
  EXPECT_EQ(UndoSteps(), 2);
  // Two undos for two recorded fonts lead back to the first font byte for byte, which also
  // confirms that the commit of the same font left no step behind.
  page->Undo();
  page->Undo();
  EXPECT_EQ(std::memcmp(state->GetFont(), &current, sizeof current), 0);
}

TEST_F(PickedValuesTest, SameFontComparesFaceIgnoringCaseHeightWeightItalicMarksAndCharacterSet) {
  LOGFONTA a{};
  a.lfHeight = -16;
  a.lfWeight = 400;
  qv::SetFaceName(a, "Arial");
  LOGFONTA b = a;
  qv::SetFaceName(b, "aRIAL");
  // Escapement and output precision are set apart on purpose: fields outside the compared ones
  // must not make two fonts differ.
  b.lfEscapement = 900;
  b.lfOutPrecision = 7;
  EXPECT_TRUE(CPropertyGridRows::IsSameFont(a, b));
  const struct {
    void (*change)(LOGFONTA&);
    const char* what;
  } changes[] = {
      {[](LOGFONTA& f) { f.lfHeight = -17; }, "height"},
      {[](LOGFONTA& f) { f.lfWeight = 700; }, "weight"},
      {[](LOGFONTA& f) { f.lfItalic = 1; }, "italic"},
      {[](LOGFONTA& f) { f.lfUnderline = 1; }, "underline"},
      {[](LOGFONTA& f) { f.lfStrikeOut = 1; }, "strike-out"},
      {[](LOGFONTA& f) { f.lfCharSet = 2; }, "character set"},
      {[](LOGFONTA& f) { qv::SetFaceName(f, "Arial Black"); }, "face"},
      {[](LOGFONTA& f) { qv::SetFaceName(f, "Aria"); }, "shorter face"},
  };
  // Each change is made on a fresh copy of a, so a single field decides each result. "Arial Black"
  // and "Aria" catch a comparison that stops at the shorter name, from either side.
  for (const auto& c : changes) {
    LOGFONTA other = a;
    c.change(other);
    EXPECT_FALSE(CPropertyGridRows::IsSameFont(a, other)) << c.what;
  }
}

}  // namespace

namespace {

TEST_F(PickedValuesTest, ASlidersValueGoesToTheObjectAsOneUndoStep) {
  CDrawObj* button = Make(20);
  Bind(button);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  int row = Find(1317, qv::propgrid::kControlSlider);
  ASSERT_GE(row, 0);
  EXPECT_EQ(At(row).value, "0%");
  CPropertyGridRows::RowPlace place;
  // The number goes to the object and the text is what the cell shows; both are passed, so the
  // caller must keep them in step, here 30 and "30%".
  ASSERT_TRUE(rows->CommitSliderValue(row, 30, "30%", &place));
  EXPECT_EQ(state->GetTranslucency(), 30);
  EXPECT_EQ(UndoSteps(), 1);
  rows->ReadRowsAgain(place);
  row = Find(1317, qv::propgrid::kControlSlider);
  EXPECT_EQ(At(row).value, "30%");
  page->Undo();
  EXPECT_EQ(state->GetTranslucency(), 0);
  // Read again after the undo, the row shows the number the object holds.
  manager->RefreshGrid(2);
  row = Find(1317, qv::propgrid::kControlSlider);
  EXPECT_EQ(At(row).value, "0%");
  // A row of another control is no slider's.
  EXPECT_FALSE(rows->CommitSliderValue(rows->FindRowById(104, 0), 5, "5", nullptr));
}

}  // namespace

namespace {

// The digit counts a digital gauge's list offers follow its number format:
// the rows are read again after the format is edited.
TEST_F(PickedValuesTest, ADigitalGaugesDigitListOffersWhatItsNumberFormatCanShow) {
  CDrawObj* gauge = Make(12);
  ASSERT_NE(gauge, nullptr);
  Bind(gauge);
  int digits = rows->FindRowById(1309, 0);
  const int format = rows->FindRowById(1310, 0);
  ASSERT_GE(digits, 0);
  ASSERT_GE(format, 0);
  ASSERT_EQ(At(format).value, "1234.5");
  // The row keeps all five choices and offers a part of them. "1234.5" leaves four digit counts,
  // and "12.345" further down leaves two.
  EXPECT_EQ(At(digits).offered, (std::vector<CString>{"12", "123", "1234", "12345"}));
  EXPECT_EQ(At(digits).choices.size(), 5u);
  ASSERT_TRUE(rows->CommitRowValue(format, "12.345"));
  // No separate reading is asked for after this commit: the rows found next already carry the new
  // offer, so the digits row is looked up again.
  digits = rows->FindRowById(1309, 0);
  ASSERT_GE(digits, 0);
  EXPECT_EQ(At(digits).offered, (std::vector<CString>{"1234", "12345"}));
  // A digit count offered is taken by its place among all the choices.
  ASSERT_TRUE(rows->CommitRowValue(digits, "12345"));
  digits = rows->FindRowById(1309, 0);
  EXPECT_EQ(At(digits).value, "12345");
}

}  // namespace

namespace {

TEST_F(PickedValuesTest, APageListOffersThePagesInNameOrderIgnoringCase) {
  // Made in an order that is neither sorted nor reversed. A comparison minding case would put
  // "beta" after "Gamma", so the expected order proves that case is ignored.
  ASSERT_NE(document->CreatePageItem("beta", FALSE), nullptr);
  ASSERT_NE(document->CreatePageItem("Alpha", FALSE), nullptr);
  ASSERT_NE(document->CreatePageItem("Gamma", FALSE), nullptr);
  CDrawObj* button = Make(20);
  Bind(button);
  int pages = -1;
  // The control alone does not single out the page list, so the property's kind is tested too. The
  // loop ends at the first match through its own condition.
  for (int i = 0; i < rows->GetRowCount() && pages < 0; ++i)
    if (At(i).control == qv::propgrid::kControlSortedDropList && At(i).property->GetKind() == 3) pages = i;
  ASSERT_GE(pages, 0);
  std::vector<CString> sorted = At(pages).choices;
  // A stable sort keeps names equal but for case in the order of the choices, and the row's offer
  // is held to that same order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  EXPECT_EQ(At(pages).offered, sorted);
  // The pages made in another order come in name order.
  std::vector<CString> names;
  // The list may hold entries besides the three pages made here; they are left out, so that just
  // the relative order of the three is compared.
  for (const CString& entry : At(pages).offered)
    if (entry == "Alpha" || entry == "beta" || entry == "Gamma") names.push_back(entry);
  EXPECT_EQ(names, (std::vector<CString>{"Alpha", "beta", "Gamma"}));
}

}  // namespace
