/*
 * Follows a control's DataSource row from the chosen text to the document's list of sources and
 * back into the rows that depend on it. It also checks the copying of project lists between trees
 * and the making of unique object names. The fixture builds the dependent rows and two sources,
 * and Choose sets the row before applying it.
 */
#include <gtest/gtest.h>

#include "kelvo_host.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"

namespace {

class DataSourceTest : public ::testing::Test {
 protected:
  DataSourceTest() : flash(&host) {
    flash.SetDocument(&document);
    root = record.CreateRootProperty(nullptr, "Gain");
    instance = root->AddChildProperty("DataSourceInstance", "DataSourceInstance", 2, 0);
    selection = root->AddChildProperty("DataSource", "DataSource", 2, 0);
    snippet = selection->AddChildProperty("ExportSnipit", "ExportSnipit", 2, 0);
    controlId = selection->AddChildProperty("DSPControlId", "DSPControlId", 2, 0);
    // The second field is the source's number, not its position: number 4 sits at index 1, so a
    // lookup by index would miss it.
    document.sources = {{"c1", 1, "", "m!#1", "Mixer"}, {"c4", 4, "", "g!#4!#", "Gain"}};
  }

  // The value is set first because the call is given just the row and reads the choice from it.
  // The result is 1 also when the choice clears the dependent rows.
  void Choose(const char* value) {
    selection->SetValue(value);
    EXPECT_EQ(flash.ApplyDataSourceSelection(selection), 1);
  }

  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash;
  mySWF record;
  CProperty *root, *instance, *selection, *snippet, *controlId;
};

TEST_F(DataSourceTest, ChoosingADataSourceFillsItsNumberSnippetAndControlId) {
  // The text is read as name Gain and number 4, which picks the second source. In its snippet "!#"
  // becomes "&#", so g!#4!# turns into g&#4&#.
  Choose("Gain:DSP(4)");
  EXPECT_EQ(instance->GetValue(), "4");
  EXPECT_EQ(snippet->GetValue(), "g&#4&#");
  EXPECT_EQ(controlId->GetValue(), "c4");
  EXPECT_EQ(document.sources[1].exportSnippet, "g&#4&#");  // the record keeps the replaced text
  EXPECT_EQ(selection->GetSavedValue(), "Gain:DSP(4)");
}

TEST_F(DataSourceTest, NoneOrAnUnknownEntryClearsTheDependentProperties) {
  const struct {
    const char* previous;
    const char* value;
  } rows[] = {{"Gain:DSP(4)", "(None)"}, {"Other:DSP(9)", "(None)"}, {"", "Nobody:DSP(2)"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    // Leftovers of an earlier choice, so that the clearing can be seen.
    instance->SetValue("4"), snippet->SetValue("x"), controlId->SetValue("y");
    selection->SetSavedValue(r.previous);
    Choose(r.value);
    EXPECT_EQ(instance->GetValue(), "0");
    EXPECT_EQ(snippet->GetValue(), "");
    EXPECT_EQ(controlId->GetValue(), "");
  }
  // With no sources left, an entry that would have matched before is cleared like an unknown one.
  document.sources.clear();
  instance->SetValue("4");
  Choose("Gain:DSP(4)");
  EXPECT_EQ(instance->GetValue(), "0");
}

TEST_F(DataSourceTest, AControlJoinOfANumberedItemGoesToItsDataSource) {
  CProperty* item = root->AddChildProperty("Item", "Item uid=\"4\"", 0, 0);
  CProperty* join = item->AddChildProperty("ControlJoin", "ControlJoin", 2, 0);
  join->SetValue("12");
  EXPECT_EQ(flash.UpdateDataSourceControlJoin(join), 0);  // the item has no number yet
  item->Schema().itemNumber = 4;
  EXPECT_EQ(flash.UpdateDataSourceControlJoin(join), 1);
  EXPECT_EQ(document.sources[1].controlJoin, "12");
  EXPECT_EQ(document.sources[0].controlJoin, "");
}

TEST_F(DataSourceTest, TheProjectListsAreCopiedBetweenTrees) {
  mySWF other;
  CProperty* source = other.CreateRootProperty(nullptr, "Project");
  CProperty* files = source->AddChildProperty("DSPFiles", "DSPFiles", 0, 0);
  files->AddChildProperty("File", "File", 2, 0)->SetValue("a.dsp");
  EXPECT_EQ(CFlashObj::CopyDataSourceLists(root, source, 1), 0);  // the target has no list
  CProperty* target = root->AddChildProperty("DSPFiles", "DSPFiles", 0, 0);
  target->AddChildProperty("Old", "Old", 2, 0);
  EXPECT_EQ(CFlashObj::CopyDataSourceLists(root, source, 1), 1);
  // The copy replaces the target's rows: "Old" is gone and one file remains.
  ASSERT_EQ(target->GetChildCount(), 1);
  EXPECT_EQ(target->GetChildAt(0)->GetValue(), "a.dsp");
  EXPECT_EQ(CFlashObj::CopyDataSourceLists(root, source, -1), 0);  // no "DataSources" list
  EXPECT_EQ(CFlashObj::CopyDataSourceLists(nullptr, source, 1), 0);
}

TEST(ObjectNames, ATakenNameGetsTheFirstFreeNumberAfterItsBase) {
  // The part after the last underscore is cut off, number or not, and counting starts at 2.
  // Button_3 gives Button_2 if that is free, else Button_4 as 3 is taken too; a_b_c has the base
  // a_b and gives a_b_3. Case is ignored, so button_3 blocks Button_3.
  const struct {
    const char* name;
    std::vector<CString> taken;
    const char* result;
  } rows[] = {
      {"Button_3", {"button_3"}, "Button_2"}, {"Button_3", {"Button_3", "Button_2"}, "Button_4"},
      {"Title", {"Title"}, "Title_2"},        {"Free", {"Title"}, "Free"},
      {"a_b_c", {"a_b_c", "a_b_2"}, "a_b_3"},
  };
  for (const auto& r : rows) {
    const auto taken = [&](const CString& n) {
      for (const CString& t : r.taken)
        if (t.CompareNoCase(n) == 0) return true;
      return false;
    };
    EXPECT_EQ(MakeUniqueName(r.name, taken), r.result) << r.name;
  }
}

TEST_F(DataSourceTest, AnObjectNameIsMadeUniqueUnlessTheControlOrPageKeepsIt) {
  CProperty* name = root->AddChildProperty("ObjectName", "ObjectName", 2, 0);
  name->SetValue("Gain_1");
  document.objectNames = {"Gain_1"};
  EXPECT_EQ(flash.MakeObjectNameUnique(name, nullptr, record), 1);
  EXPECT_EQ(name->GetValue(), "Gain_2");
  EXPECT_EQ(document.registered, 1);
  host.compiling = true;
  name->SetValue("Gain_1");
  EXPECT_EQ(flash.MakeObjectNameUnique(name, nullptr, record), 0);
  host.compiling = false;
  document.keepsNames = true;
  EXPECT_EQ(flash.MakeObjectNameUnique(name, nullptr, record), 0);
  document.keepsNames = false;
  root->AddChildProperty("ControlJoin", "ControlJoin", 2, 0);
  // A ControlJoin row keeps the name, as compiling and a document that keeps names did above. None
  // of the three adds to the registered count.
  EXPECT_EQ(flash.MakeObjectNameUnique(name, nullptr, record), 0);
  EXPECT_EQ(name->GetValue(), "Gain_1");
  EXPECT_EQ(document.registered, 1);
}

}  // namespace
