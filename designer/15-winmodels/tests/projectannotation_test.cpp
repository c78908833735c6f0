// The Project Properties "Annotation" page without its window: slot names,
// one slot at a time, the lists' first-match rule, the colour buttons and
// the thickness edit.
#include <gtest/gtest.h>

#include "qvpanelcaps/pnl.h"
#include "qvwinmodels/projectannotation.h"

namespace {

using qv::windows::CAnnotationPageModel;
using AnnotationModel = CAnnotationPageModel;

TEST(AnnotationPage, SlotsAreNamedAndSetOneAtATimeWithinTheirRanges) {
  EXPECT_EQ(AnnotationModel::SlotNames(AnnotationModel::kFontName).front(), "Annotation Font Name 1");
  EXPECT_EQ(AnnotationModel::SlotNames(AnnotationModel::kFontSize).back(), "Annotation Font Size 6");
  EXPECT_EQ(AnnotationModel::SlotNames(AnnotationModel::kColour).size(), 8u);
  EXPECT_EQ(AnnotationModel::SlotNames(AnnotationModel::kFillColour).back(), "Annotation Fill Color 8");
  EXPECT_EQ(AnnotationModel::SlotNames(AnnotationModel::kLine).back(), "Annotation Line Thickness 6");
  AnnotationModel page;
  page.SetColor(7, 0x123456);
  page.SetColor(8, 0x654321);  // outside: ignored
  page.SetFontSize(-1, 40);
  page.SetLineThickness(6, 9);
  page.SetFontName(5, CString(std::string(150, 'x').c_str()));
  EXPECT_EQ(page.colours[7], 0x123456u);
  EXPECT_EQ(page.fontSizes[0], 0);
  EXPECT_EQ(page.lineThickness[5], 0);
  EXPECT_EQ(page.fontNames[5].GetLength(), 99);
}

TEST(AnnotationPage, EachGroupEditsTheSlotChosenInItsList) {
  ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
  ASSERT_EQ(pnlSetCurrentPanelType("HMDX-17-CH"), PNL_OK);
  AnnotationModel page;
  page.SetFontSize(0, 13);  // no size begins with "13": the first entry
  page.SetFontSize(1, 24);
  page.SetColor(1, 0x0000FF);
  page.SetLineThickness(0, 4);
  page.OnInitDialog();
  ASSERT_EQ(page.sizeList.size(), 21u);
  EXPECT_EQ(page.sizeList.front(), "6");
  EXPECT_EQ(page.sizeList.back(), "46");
  EXPECT_EQ(page.sizeSelection, 0);
  EXPECT_EQ(page.thicknessText, "4");
  page.OnSlotChange(AnnotationModel::kFontSize, 1);
  EXPECT_EQ(page.sizeList[static_cast<size_t>(page.sizeSelection)], "24");
  page.OnSizeListChange(2);  // "10"
  EXPECT_EQ(page.fontSizes[1], 10);
  EXPECT_EQ(page.fontSizes[0], 13);
  // A cancelled picker leaves the slot's colour; a pick goes into the slot.
  page.OnSlotChange(AnnotationModel::kColour, 1);
  EXPECT_EQ(page.currentColour, 0x0000FFu);
  page.TakeColour(std::nullopt);
  EXPECT_EQ(page.colours[1], 0x0000FFu);
  page.TakeColour(0x00FF00);
  EXPECT_EQ(page.colours[1], 0x00FF00u);
  EXPECT_EQ(page.colours[0], 0u);
  page.TakeFillColour(0x111111);
  EXPECT_EQ(page.fillColours[0], 0x111111u);
  // Thickness: 1 or more is taken; 0 or an empty edit keeps the text.
  page.OnSlotChange(AnnotationModel::kLine, 2);
  EXPECT_EQ(page.thicknessText, "4");  // slot 2 has none: the text stays
  page.OnThicknessEdit("1");
  EXPECT_EQ(page.lineThickness[2], 1);
  page.OnThicknessEdit("0");
  page.OnThicknessEdit("");
  EXPECT_EQ(page.thicknessText, "1");
  EXPECT_EQ(page.lineThickness[2], 1);
  page.OnSlotChange(AnnotationModel::kLine, 6);  // outside: nothing
  EXPECT_EQ(page.slot[AnnotationModel::kLine], 2);
}

}  // namespace
