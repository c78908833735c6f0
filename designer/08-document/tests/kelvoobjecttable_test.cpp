// The index of Kelvo Object IDs and object names: which ids may be shared,
// which names are free, what a refusal says, and how entries follow their
// page and key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qvdocument/kelvoobjecttable.h"
#include "qvproperties/property.h"

namespace {

// A control's tree with the rows the index reads; a null text leaves the row out.
std::unique_ptr<CProperty> Control(const char* type, const char* join, const char* name, const char* target = "") {
  // The rows hang under a "Properties" row rather than directly under the root, so the table has
  // to search below the root to find them. The type has no null check here, unlike the other
  // texts, so a caller must pass one.
  auto root = std::make_unique<CProperty>(0, "Root", "", 0);
  CProperty* properties = root->AddChildProperty("Properties", "Properties", 32, 0);
  properties->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue(type);
  if (join) properties->AddChildProperty("ControlJoin", "ControlJoin", 2, 0)->SetValue(join);
  if (name) properties->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue(name);
  // The default target is an empty text, not null, so the row is present but blank unless a test
  // passes nullptr. The difference matters: a blank TargetControl is accepted, a missing one keeps
  // the object out of the table.
  if (target) properties->AddChildProperty("TargetControl", "TargetControl", 1, 0)->SetValue(target);
  return root;
}

// Starts from an empty table whose spoken refusals are collected in `said` in the order they come,
// so a test can check the verdict and the exact wording together.
class KelvoObjectTableTest : public ::testing::Test {
 protected:
  KelvoObjectTableTest() {
    table.SetMessenger([this](const CString& text) { said.push_back(text.str()); });
    // Id 7 is the one id with a data source name. The table appends that name to the control type,
    // which is how the "Project" object with id 7 ends up entered as "ProjectMixer".
    table.SetDataSourceNamer([](int id) { return id == 7 ? CString("Mixer") : CString(); });
  }
  // The tree is stored before its raw pointer is handed over, so it outlives the call. Growth of
  // the vector moves the owning pointers and not the trees, so earlier addresses stay valid too.
  void Add(const char* type, const char* join, const char* name, const char* page, const char* key) {
    trees.push_back(Control(type, join, name));
    table.AddKelvoObjectRecordFromControl(trees.back().get(), page, key);
  }
  CKelvoObjectTable table;
  std::vector<std::unique_ptr<CProperty>> trees;
  std::vector<std::string> said;
};

TEST_F(KelvoObjectTableTest, ObjectsOfOneTypeMayShareAnIdAndOfAnotherMayNot) {
  Add("Button", "5", "Play", "Main", "k1");
  Add("Slider", "0", "Level", "Main", "k2");
  // The page name is the hidden page's, which makes a refusal name the project ("assigned to
  // project ProjectMixer") instead of a page.
  Add("Project", "7", "", "~DummyFlashPage", "k3");
  ASSERT_EQ(table.Entries().size(), 3u);
  EXPECT_EQ(table.Entries()[2].controlName, "ProjectMixer");
  // `fits` is the expected verdict and a null message means that nothing may be said. The row with
  // page "Main" and key "k1" is a Slider asking for the Button's id 5; it passes because page and
  // key together identify the entry as the object's own, which is left out of the comparison.
  const struct {
    const char* type;
    const char* join;
    const char* page;
    const char* key;
    int fits;
    const char* message;
  } cases[] = {
      {"button", "5", "Other", "n1", 1, nullptr},  // same type, case aside
      {"Slider", "5", "Other", "n2", 0,
       "Controls assigned the same Kelvo Object ID must be the same type of control.\n\nKelvo Object ID 5 is already "
       "assigned to a Button on page 'Main'. "},
      {"Slider", "0", "Other", "n3", 1, nullptr},  // id 0 never clashes
      {"Slider", "5", "Main", "k1", 1, nullptr},   // the object itself
      {"Button", "7", "Other", "n4", 0,
       "Controls assigned the same Kelvo Object ID must be the same type of control.\n\nKelvo Object ID 7 is already "
       "assigned to project ProjectMixer. "},
      {"Button", "-3", "Other", "n5", 1, nullptr},  // no id to check
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.join);
    // Emptied for each case, so the count of one below belongs to this case and not to an earlier
    // refusal.
    said.clear();
    const auto tree = Control(c.type, c.join, "X");
    EXPECT_EQ(table.ValidateKelvoObjectRecord(tree.get(), c.page, c.key), c.fits);
    if (c.message) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0], c.message);
    } else {
      EXPECT_TRUE(said.empty());
    }
  }
  // Without the object grid the reason is left off; unshown, nothing is said.
  table.SetPropertyGridShown(false);
  said.clear();
  const auto slider = Control("Slider", "5", "X");
  CKelvoObjectTable::Entry entry;
  // MakeEntry fills an entry from the tree without putting it in the table, so the checks below
  // still run against the three objects added above.
  ASSERT_TRUE(table.MakeEntry(slider.get(), "P", "s", entry));
  // The list holds the same Slider twice. Both copies clash with the Button on id 5 but not with
  // each other, so two identical lines are spoken and the verdict is 0.
  EXPECT_EQ(table.CheckKelvoRecordConflicts({entry, entry}, 1), 0);
  EXPECT_EQ(said, (std::vector<std::string>(2, "Kelvo Object ID 5 is already assigned to a Button on page 'Main'. ")));
  said.clear();
  // A second argument of 0 keeps the check silent; the verdict is still a refusal.
  EXPECT_EQ(table.CheckKelvoRecordConflicts({entry}, 0), 0);
  EXPECT_TRUE(said.empty());
}

TEST_F(KelvoObjectTableTest, AnObjectMissingARowOrWithANegativeIdIsNotEntered) {
  // In order, these lack the ObjectName row, lack the TargetControl row, carry a negative id and
  // lack the ControlJoin row. Each one alone is enough to keep the object out.
  const std::unique_ptr<CProperty> trees_[] = {Control("Button", "5", nullptr), Control("Button", "5", "N", nullptr),
                                               Control("Button", "-1", "N"), Control("Button", nullptr, "N")};
  for (const auto& tree : trees_) table.AddKelvoObjectRecordFromControl(tree.get(), "Main", "k");
  EXPECT_TRUE(table.Entries().empty());
  // An id written loosely is written back as a number.
  const auto loose = Control("Button", "007", "N");
  table.AddKelvoObjectRecordFromControl(loose.get(), "Main", "k");
  EXPECT_EQ(loose->FindPropertyByName("ControlJoin", 1)->GetValue(), "7");
}

TEST_F(KelvoObjectTableTest, SingleIdChecksRefuseAnyOtherHolder) {
  Add("Button", "5", "Play", "Main", "k1");
  // The empty page is what counts here: the table speaks of this entry as a project Data Source
  // when id 9 is refused below, although its type is "Gauge".
  Add("Gauge", "9", "Dial", "", "k9");
  // The second argument decides whether a refusal is spoken. The same question with 0 and then
  // with 1 gives the same verdict, but adds a line to `said` just the second time.
  EXPECT_EQ(table.IsKelvoObjectIdFree(5, 0), 0);
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(table.IsKelvoObjectIdFree(5, 1), 0);
  EXPECT_EQ(table.IsKelvoObjectIdFree(6, 1), 1);
  EXPECT_EQ(table.IsKelvoObjectIdFree(0, 1), 1);
  // Names are compared without regard to case, so "PLAY" meets the stored "Play". The refusal
  // repeats the name as it was asked for, not as it is stored.
  EXPECT_EQ(table.IsKelvoObjectNameFree("PLAY", 1), 0);
  EXPECT_EQ(table.IsKelvoObjectNameFree("Stop", 1), 1);
  EXPECT_EQ(said, (std::vector<std::string>{"Kelvo Object ID is 5 already defined for a Button control on page 'Main'.",
                                            "Kelvo Object PLAY is already defined for a Button control on page Main"}));
  said.clear();
  // A data source: refused by a control's id and by another data source's.
  EXPECT_EQ(table.SetProjectDataSourceRecord(5, "ds1"), 0);
  EXPECT_EQ(table.SetProjectDataSourceRecord(9, "ds1"), 0);
  EXPECT_EQ(table.SetProjectDataSourceRecord(12, "ds1"), 1);
  EXPECT_EQ(table.SetProjectDataSourceRecord(13, "ds1"), 1);  // its own entry, overwritten
  EXPECT_EQ(table.SetProjectDataSourceRecord(13, "ds2"), 0);
  EXPECT_EQ(said, (std::vector<std::string>{"Kelvo Object ID 5 is already assigned to a Button on page 'Main' ",
                                            "Kelvo Object ID 9 is already assigned to a project Data Source.",
                                            "Kelvo Object ID 13 is already assigned to a project Data Source."}));
  // Two controls plus one data source: the refused calls left nothing behind, and the second
  // accepted call for "ds1" replaced id 12 with 13 instead of adding an entry.
  ASSERT_EQ(table.Entries().size(), 3u);
  const CKelvoObjectTable::Entry& source = table.Entries()[2];
  EXPECT_EQ(source.controlName, "project datasource");
  EXPECT_EQ(source.id, 13);
  EXPECT_EQ(source.key, "ds1");
}

TEST_F(KelvoObjectTableTest, FreeIdsAndNamesAreFoundFromTheLowest) {
  EXPECT_EQ(table.FindFreeKelvoObjectId(), 1);
  // On an empty table the next id is 0, while the lowest free id is already 1. After the ids of
  // "Main" are cleared below, the next id is 1, so the two states are not the same.
  EXPECT_EQ(table.GetNextKelvoObjectId(), 0);
  Add("Button", "1", "Volume_3", "Main", "a");
  Add("Button", "2", "Volume_1", "Main", "b");
  Add("Button", "4", "Mute", "Main", "c");
  // Ids 1, 2 and 4 are held. The lowest free id fills the gap at 3, whereas the next id goes one
  // past the highest and gives 5.
  EXPECT_EQ(table.FindFreeKelvoObjectId(), 3);
  EXPECT_EQ(table.GetNextKelvoObjectId(), 5);
  // A held name loses its numbered ending and is counted up from _1. "Volume_3" becomes "Volume",
  // _1 is held, so "Volume_2" results; the bare "Volume" is free but is not offered. "volume_1" is
  // held in another case and keeps its own lower case in "volume_2". A free name such as "Fresh"
  // comes back unchanged.
  const struct {
    const char* value;
    const char* unique;
  } names[] = {{"Volume_3", "Volume_2"}, {"volume_1", "volume_2"}, {"Mute", "Mute_1"}, {"Fresh", "Fresh"}};
  for (const auto& n : names) {
    CProperty row(1, "ObjectName", "ObjectName", 0);
    row.SetValue(n.value);
    EXPECT_EQ(table.MakeUniqueKelvoObjectName(row), n.unique) << n.value;
  }
  EXPECT_TRUE(said.empty());
  // No entry lies on "Other", so the lowest free id must still be 3 afterwards.
  table.ClearKelvoObjectIdsOnPage("Other");
  EXPECT_EQ(table.FindFreeKelvoObjectId(), 3);
  table.ClearKelvoObjectIdsOnPage("Main");
  EXPECT_EQ(table.FindFreeKelvoObjectId(), 1);
  EXPECT_EQ(table.GetNextKelvoObjectId(), 1);
}

TEST_F(KelvoObjectTableTest, EntriesFollowTheirPageKeyAndEditsAndLeaveWithTheirObject) {
  Add("Button", "3", "Play", "Main", "k1");
  Add("Button", "4", "Stop", "Main", "k2");
  Add("Button", "6", "Next", "Menu", "k3");
  // Moves k1 and k2 to "Home"; k3 on "Menu" stays where it is, as checked at the end.
  EXPECT_EQ(table.RenameKelvoObjectRecordPage("Main", "Home"), 1);
  EXPECT_EQ(table.SetKelvoObjectRecordId("k2", 8), 1);
  // The result tells that the key was found, not that the id was stored: it is 1 here although the
  // entry keeps 8.
  EXPECT_EQ(table.SetKelvoObjectRecordId("k2", -1), 1);  // a negative id is not stored
  EXPECT_EQ(table.SetKelvoObjectRecordId("zz", 8), 0);
  EXPECT_EQ(table.SetKelvoObjectRecordName("k3", "Forward"), 1);
  EXPECT_EQ(table.SetKelvoObjectRecordName("zz", "Forward"), 0);
  EXPECT_EQ(table.ChangeKelvoObjectRecordKey("k1", "k9"), 1);
  // The entry answers to "k9" since the line above, so the old key finds nothing.
  EXPECT_EQ(table.ChangeKelvoObjectRecordKey("k1", "k8"), 0);
  table.RemoveKelvoObjectRecord("k9", "Main");  // the page's old name: stays
  ASSERT_EQ(table.Entries().size(), 3u);
  table.RemoveKelvoObjectRecord("k9", "Home");
  ASSERT_EQ(table.Entries().size(), 2u);
  // With k9 gone, the former k2 moves up to index 0 and k3 to index 1.
  const CKelvoObjectTable::Entry& stop = table.Entries()[0];
  EXPECT_EQ(stop.page, "Home");
  EXPECT_EQ(stop.id, 8);
  EXPECT_EQ(table.Entries()[1].objectName, "Forward");
  EXPECT_EQ(table.Entries()[1].page, "Menu");
  table.ClearAllKelvoObjectIds();
  EXPECT_EQ(table.IsKelvoObjectIdFree(8, 0), 1);
  EXPECT_EQ(table.IsKelvoObjectIdFree(6, 0), 1);
}

TEST_F(KelvoObjectTableTest, ObjectsWithOnlyANameAreNumberedInTheirOwnTable) {
  const auto joined = Control("Button", "3", "Play");
  const auto label = Control("Label", nullptr, "Title");
  const auto picture = Control("Picture", nullptr, "Logo");
  // Having a ControlJoin row keeps an object out of this table, which the result 0 reports. The
  // two others have no such row and get the numbers 1 and 2.
  EXPECT_EQ(table.AddNamedObjectRecord(joined.get(), "Main"), 0);
  EXPECT_EQ(table.AddNamedObjectRecord(label.get(), "Main"), 1);
  EXPECT_EQ(table.AddNamedObjectRecord(picture.get(), "Menu"), 2);
  EXPECT_EQ(table.IsNamedObjectNameFree("title", 0), 0);
  CProperty row(1, "ObjectName", "ObjectName", 0);
  row.SetValue("Logo");
  EXPECT_EQ(table.MakeUniqueNamedObjectName(row), "Logo_1");
  // Renames the picture's entry in the table but not the row in its tree, which still says "Logo".
  // That matters when the object is restored further down.
  EXPECT_EQ(table.SetNamedObjectName(2, "Brand"), 1);
  EXPECT_EQ(table.SetNamedObjectName(5, "Brand"), 0);
  EXPECT_EQ(table.MakeUniqueNamedObjectName(row), "Logo");
  table.RenameKelvoObjectRecordPage("Menu", "Start");
  EXPECT_EQ(table.NamedEntries()[1].page, "Start");
  EXPECT_EQ(table.RemoveNamedObjectRecords(1), 1);
  // Removing the same number again also gives 1, so the result does not tell whether an entry was
  // there.
  EXPECT_EQ(table.RemoveNamedObjectRecords(1), 1);
  // The numbers go on from the last one given.
  EXPECT_EQ(table.AddNamedObjectRecord(label.get(), "Main"), 3);
  EXPECT_TRUE(table.Entries().empty());
  // An object brought back keeps its number; one that had none stays out.
  EXPECT_EQ(table.RemoveNamedObjectRecords(2), 1);
  // The name is read from the tree again, so the entry returns as "Logo" and not as the "Brand" it
  // was renamed to in the table.
  EXPECT_EQ(table.RestoreNamedObjectRecord(picture.get(), "Start", 2), 2);
  EXPECT_EQ(table.RestoreNamedObjectRecord(label.get(), "Main", 0), 0);
  // The id row keeps this object out even though a usable number is given.
  EXPECT_EQ(table.RestoreNamedObjectRecord(joined.get(), "Main", 7), 0);
  ASSERT_EQ(table.NamedEntries().size(), 2u);
  // A restored entry goes to the end and is not sorted by number: index 0 holds number 3, index 1
  // holds number 2.
  EXPECT_EQ(table.NamedEntries()[1].number, 2);
  EXPECT_EQ(table.NamedEntries()[1].objectName, "Logo");
  EXPECT_EQ(table.NamedEntries()[1].page, "Start");
}

}  // namespace

namespace {

// A control's tree whose Kelvo Object ID row is of the id kind.
std::unique_ptr<CProperty> IdControl(const char* type, const char* join, const char* name) {
  // Unlike Control, this adds the id and name rows unconditionally, so neither text may be null.
  // The TargetControl row is added without a value because its presence is enough for an entry.
  auto root = std::make_unique<CProperty>(0, "Root", "", 0);
  CProperty* properties = root->AddChildProperty("Properties", "Properties", 32, 0);
  properties->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue(type);
  properties->AddChildProperty("ControlJoin", "ControlJoin", 48, 0)->SetValue(join);
  properties->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue(name);
  properties->AddChildProperty("TargetControl", "TargetControl", 1, 0);
  return root;
}

// The row must exist, since the result of the search is used without a check.
CString Row(const CProperty& root, const char* name) { return root.FindPropertyByName(name, 1)->GetValue(); }

}  // namespace

TEST_F(KelvoObjectTableTest, APastedObjectFromAnotherProjectTakesAFreeIdAndNameOnlyWhereItsOwnAreHeld) {
  Add("Button", "5", "Volume", "Main", "k1");
  Add("Slider", "2", "Mute", "Main", "k2");
  // Its index, 2, is where the loop below looks for the entry of key "p".
  Add("Slider", "9", "Pasted", "Copy", "p");  // the pasted object's own entry
  // The first case clashes on both counts: ids 2, 5 and 9 are held, so 1 is the smallest free one,
  // and "Volume" becomes "Volume_1". The second case has the same texts but comes from the same
  // project, where the clash is left alone.
  const struct {
    const char* join;
    const char* name;
    bool other;
    int id;
    const char* storedJoin;
    const char* storedName;
  } cases[] = {
      {"5", "Volume", true, 1, "1", "Volume_1"},  // both held: the smallest free id, a numbered name
      {"5", "Volume", false, 5, "5", "Volume"},   // within the project both are kept
      {"6", "Fader", true, 6, "6", "Fader"},      // free ones are kept
      {"0", "", true, 0, "0", ""},                // no id, no name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.join) + " " + c.name + (c.other ? " other" : " same"));
    // Source and target are separate trees with equal rows, and what was assigned is read from the
    // target.
    const auto source = IdControl("Slider", c.join, c.name);
    const auto target = IdControl("Slider", c.join, c.name);
    EXPECT_EQ(table.AssignPastedKelvoObjectId(source.get(), "p", target.get(), c.other), c.id);
    EXPECT_EQ(table.AssignPastedKelvoObjectName(source.get(), "p", target.get(), c.other), CString(c.storedName));
    EXPECT_EQ(Row(*target, "ControlJoin"), c.storedJoin);
    EXPECT_EQ(Row(*target, "ObjectName"), c.storedName);
    // The entry of the key takes what the object keeps.
    EXPECT_EQ(table.Entries()[2].id, c.id);
    EXPECT_EQ(table.Entries()[2].objectName, c.storedName);
  }
  EXPECT_TRUE(said.empty());
}

TEST_F(KelvoObjectTableTest, APastedNameDropsItsNumberedEndingAndIsNumberedAgainWhereTheBaseIsHeld) {
  Add("Button", "1", "Volume", "Main", "k1");
  Add("Button", "2", "volume_2", "Main", "k2");
  Add("Button", "3", "Mute", "Main", "k3");
  const auto named = Control("Label", nullptr, "Caption");
  table.AddNamedObjectRecord(named.get(), "Main");
  // The ending is dropped first and the base tried. If it is held, counting starts at _2, not at
  // _1 as for MakeUniqueKelvoObjectName: "Mute" gives "Mute_2". "Fader_7" gives "Fader" because
  // that base is free.
  const struct {
    const char* value;
    bool idTable;
    const char* unique;
  } cases[] = {
      {"Volume_3", true, "Volume_3"},                                 // base Volume held, _2 held in another case: _3
      {"Volume", true, "Volume_3"},      {"Fader_7", true, "Fader"},  // the base is free
      {"Mute_0", true, "Mute_0"},                                     // a zero ending is part of the name
      {"Mute_x", true, "Mute_x"},        {"Mute", true, "Mute_2"},   {"", true, ""},
      {"Caption_4", false, "Caption_2"},  // the named-object table
      {"Mute", false, "Mute"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    CProperty name(1, "ObjectName", "", 0);
    name.SetValue(c.value);
    EXPECT_EQ(table.MakeUniquePastedName(name, c.idTable), c.unique);
  }
}

TEST_F(KelvoObjectTableTest, APastedObjectIsCheckedAgainstEveryOtherObjectAndItsClashRecordedWithItsWarning) {
  Add("Button", "5", "Play", "Main", "k1");
  Add("Slider", "7", "Level", "Main", "k2");
  // Entered directly, without a tree. Its hidden page name makes the warnings say "project Mixer"
  // rather than naming a page.
  table.AppendEntry({"Mixer", "", "Desk", 9, "~DummyFlashPage", "{D5}"});
  // A clash may ask for a new id, a new name or both. "Slider 5 Play" meets the Button on both,
  // "Slider 5 Other" on the id alone. "Button 3 Level" asks for a new name because "Level" belongs
  // to an object with id 7. With id 0 the name is not held against the object either, as "Button 0
  // Level" shows.
  const struct {
    const char* type;
    const char* join;
    const char* name;
    const char* page;
    int fits;
    int reassignId, reassignName;
    const char* message;
  } cases[] = {
      {"Slider", "5", "Play", "Copy", 0, 1, 1,
       "Kelvo Object Name Play is already assigned to a Button on page 'Main'. "},
      {"Slider", "5", "Other", "Copy", 0, 1, 0, "Kelvo Object ID 5 is already assigned to a Button on page 'Main'. "},
      {"Button", "5", "Play", "Copy", 1, 0, 0, nullptr},  // the same control again: accepted unchanged
      {"Button", "3", "Level", "Copy", 0, 0, 1,
       "Slider with an Object Name of 'Level' is assigned to Kelvo Object ID 7 on page 'Main'. "},
      {"Gauge", "9", "Other", "Copy", 0, 1, 0, "Kelvo Object ID 9 is already assigned to project Mixer. "},
      {"Slider", "0", "Other", "Copy", 1, 0, 0, nullptr},  // id 0 never clashes
      {"Button", "0", "Level", "Copy", 1, 0, 0, nullptr},
      // A name clash first, then the id clash with the data source, which replaces it.
      {"Button", "9", "Level", "Copy", 0, 1, 0, "Kelvo Object ID 9 is already assigned to project Mixer. "},
      {"Slider", "5", "Play", "Main", 1, 0, 0, nullptr},  // the object itself (its page and key)
  };
  // The list grows over the whole run, so the expected size is counted along: a refusal adds one,
  // an accepted case none.
  size_t recorded = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.join + " " + c.name);
    const auto tree = IdControl(c.type, c.join, c.name);
    // The case on "Main" stands for the first Button itself and so needs that entry's key; the
    // others use a key the table does not hold.
    const CString key = CString(c.page) == "Main" ? "k1" : "n";
    EXPECT_EQ(table.CheckPastedKelvoObject(tree.get(), c.join, c.name, key, c.page, "Lobby"), c.fits);
    if (c.fits) {
      EXPECT_EQ(table.PasteConflicts().size(), recorded);
      continue;
    }
    ASSERT_EQ(table.PasteConflicts().size(), ++recorded);
    const CKelvoObjectTable::PasteConflict& conflict = table.PasteConflicts().back();
    EXPECT_EQ(conflict.page, c.page);
    EXPECT_EQ(conflict.controlName, c.type);
    EXPECT_EQ(conflict.key, key);
    EXPECT_EQ(conflict.reassignId, c.reassignId);
    EXPECT_EQ(conflict.reassignName, c.reassignName);
    EXPECT_EQ(conflict.warning, CString("Warning! [Lobby] ") + c.message);
    EXPECT_EQ(table.LastConflictWasId(), c.reassignId != 0);
  }
  // Still set although the last case was accepted, so an accepted object does not reset it.
  EXPECT_TRUE(table.PasteConflictFound());
  // A tree without its name row is not checked.
  auto bare = std::make_unique<CProperty>(0, "Root", "", 0);
  bare->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue("Button");
  // The result is 0 as for a clash, yet nothing is recorded. A caller cannot take 0 alone to mean
  // that the list has a new entry.
  EXPECT_EQ(table.CheckPastedKelvoObject(bare.get(), "5", "Play", "n", "Copy", "Lobby"), 0);
  EXPECT_EQ(table.PasteConflicts().size(), recorded);
  table.ClearPasteConflicts();
  EXPECT_TRUE(table.PasteConflicts().empty());
  EXPECT_TRUE(said.empty());
}
