// The rich-control record: defaults, copies, definition entries, lists.
#include <gtest/gtest.h>

#include "qvproperties/flashctrlprop.h"

namespace {

TEST(FlashCtrlProp, DefaultsAndIndependentCopies) {
  CFlashCtrlProp record;
  EXPECT_EQ(record.m_nDspNumber, -1);
  EXPECT_EQ(record.m_nNumber1 + record.m_nCategoryIndex + record.m_bDsp + record.m_nMaxInstances, 0);
  record.m_strControlName = "Dial";
  CFlashCtrlProp copy(record);
  // Changing the source after the copy shows that the copy holds a string of its own.
  record.m_strControlName = "Knob";
  EXPECT_EQ(copy.m_strControlName, "Dial");
}

TEST(FlashCtrlProp, DefinitionEntries) {
  CFlashCtrlProp::Entries entries{
      {"TargetControl", CString("Dial.swf")},  {"ControlName", CString("Dial")},   {"IsDSP", CString("True")},
      {"CategoryName", CString("Gauges")},     {"Thumbnail", CString("dial.png")}, {"HelpID", std::nullopt},
      {"DataSourceMaxInstances", CString("4")}};
  CFlashCtrlProp record;
  // The callback answers yes for one path under the user folder, so the thumbnail has to resolve
  // to exactly that path.
  record.FillFromDefinition(entries, "C:\\root\\controls\\Dial\\Dial.xml", "C:\\root", "C:\\user", "C:\\system",
                            [](const CString& path) { return path == "C:\\user\\icons\\dial.png"; });
  EXPECT_EQ(record.m_bDsp, 0);  // "True" is not "true"
  EXPECT_EQ(record.m_strCategory, "Gauges");
  // The expected path equals the definition's path with its last two parts, Dial\Dial.xml,
  // replaced by the TargetControl value.
  EXPECT_EQ(record.m_strControlFolder, "C:\\root\\controls\\Dial.swf");
  EXPECT_EQ(record.m_strThumbnailPath, "C:\\user\\icons\\dial.png");
  // HelpID is present in the entries but holds no value, and that comes out as the text "0".
  EXPECT_EQ(record.m_strHelpId, "0");
  EXPECT_EQ(record.m_nMaxInstances, 4);
  entries.erase("Thumbnail");
  entries["IsDataSource"] = CString("true");
  CFlashCtrlProp other;
  // A null callback is accepted here: the Thumbnail entry is gone, and both thumbnail fields stay
  // empty.
  other.FillFromDefinition(entries, "d.xml", "C:\\root", "C:\\user", "C:\\system", nullptr);
  EXPECT_EQ(other.m_strThumbnail, "");
  EXPECT_EQ(other.m_strThumbnailPath, "");
  // The entries still name "Gauges"; IsDataSource set to "true" overrides that category.
  EXPECT_EQ(other.m_strCategory, "DataSources");
  const CFlashCtrlProp dsp = CFlashCtrlProp::ForDataSource(other, "Weather", 3, "DataSources", 2, "p.qvp");
  EXPECT_EQ(dsp.m_strDspLabel, "Weather:DSP(3)");
  EXPECT_EQ(dsp.m_bDsp, 1);
  EXPECT_EQ(dsp.m_nDspNumber, 3);
}

TEST(FlashCtrlProp, ListsCheckTheirIndexes) {
  CFlashCtrlPropList list;
  list.Add(CFlashCtrlProp());
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_NO_THROW(list.At(0));
  // With one record held, 1 and -1 are the nearest indexes outside the range.
  EXPECT_THROW(list.At(1), std::out_of_range);
  EXPECT_THROW(list.At(-1), std::out_of_range);
}

}  // namespace
