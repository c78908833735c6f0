// Property nodes and trees: children, copies, searches, keys, row state,
// kind names, choice lists and the archive record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "propertyarchive.h"
#include "qvarchive/file.h"
#include "qvproperties/property.h"

namespace {

// An owning object of a class id, on no page; a scripted control's
// (class 35) design script hands every change of a row to `onChange`.
struct FakeObject : IPropertyOwner, IPropertyScript {
  // One object plays both the owner and its script, so a test needs a single variable for the two
  // roles. The class id given here decides whether rows get a script at all.
  explicit FakeObject(int id) : classId(id) {}
  // The result serves as a mere address. There is no drawing object behind it, so nothing may be
  // read through it.
  CDrawObj* GetOwnerObject() override { return reinterpret_cast<CDrawObj*>(this); }
  int GetOwnerClassId() const override { return classId; }
  CPrjItem* GetOwnerPageItem() const override { return nullptr; }
  bool IsOwnerOnHiddenPage() const override { return false; }
  CObjectResource* FindOwnerImageResource(const CString&) const override { return nullptr; }
  // For any class id but 35 the owner reports no script, so RowChanged is not reached through this
  // method.
  IPropertyScript* GetOwnerScript() override { return classId == kScriptedControlClassId ? this : nullptr; }
  bool CanDragRow(CProperty*) override { return false; }
  bool CanDropRow(CProperty*, CProperty*) override { return false; }
  bool CanPasteRow(CProperty*, CProperty*) override { return false; }
  void RowDropped(CProperty*, CProperty*) override {}
  void RowChanged(CProperty* row, const CProperty& old) override {
    // Without a callback the notice is dropped, so a scripted owner can be used where a test does
    // not care about changes.
    if (onChange) onChange(row, old);
  }
  int classId;
  // This is a plain function pointer, so a lambda assigned to it cannot capture. Tests therefore
  // count or record through static and global variables.
  void (*onChange)(CProperty* row, const CProperty& old) = nullptr;
};
IPropertyOwner* AsObject(FakeObject& f) { return &f; }

// The fixture holds no state; each test builds its own tree and cannot disturb another's.
class PropertyTree : public ::testing::Test {};

using propertytest::Load;
using propertytest::Store;

// A root "Object" with Properties (Width, Font, Colour) and a choice row.
std::unique_ptr<CProperty> SampleTree() {
  // Tests reach these rows by position: child 0 is Properties with Width, Font and Back Colour at
  // 0 to 2, and child 1 is the choice with its two Text rows. A row inserted between them would
  // shift what those tests look at.
  auto root = std::make_unique<CProperty>(0, "Object", "Object", 1);
  CProperty* props = root->AddChildProperty("Properties", "Properties", 0, 1);
  CProperty* width = props->AddChildProperty("Width", "Width", 1, 1);
  width->SetValue("120");
  width->SetPropertyId(3);
  width->SetDescription("The width in pixels");
  CProperty* font = props->AddChildProperty("Font", "Create_ID_Name", 11, 1);
  font->SetValue("Arial");
  font->SetPropertyId(105);
  CProperty* colour = props->AddChildProperty("Back Colour", "Create_ID_Name", 12, 1);
  colour->SetValue("RGB(64,128,255)");
  // The colour number holds red in its lowest byte: 64, 128, 255 are 0x40, 0x80, 0xFF, which gives
  // 0xFF8040.
  colour->SetColor(0xFF8040);
  colour->SetColorFlag(64);
  colour->SetPropertyId(106);
  CProperty* choice = root->AddChildProperty("Type", "Type", 44, 1);
  choice->SetChoiceList("Normal|Pressed");
  choice->AddChoiceValue("Normal");
  choice->AddChoiceValue("Pressed");
  choice->SetSelectedIndex(1);
  CProperty* normal = choice->AddChildProperty("Text", "Text", 2, 1);
  // The mode names repeat the choice texts exactly; the shared text is what ties a row to its
  // choice when modes are shown or hidden.
  normal->SetModeName("Normal");
  CProperty* pressed = choice->AddChildProperty("Text", "Text", 2, 1);
  pressed->SetModeName("Pressed");
  return root;
}

// ---- Children ---------------------------------------------------------------------

TEST_F(PropertyTree, CreateIdNameLabelsAreHashAndNameWithoutBlanks) {
  CProperty root(0, "Object", nullptr, 1);
  CProperty* a = root.AddChildProperty("Select Mode", "Create_ID_Name", 2, 1);
  CProperty* b = root.AddChildProperty("Width", "Create_ID_Name", 1, 1);
  EXPECT_EQ(a->GetLabel(), "#SelectMode");
  EXPECT_EQ(a->GetDisplayName(), "#SelectMode");
  EXPECT_EQ(b->GetLabel(), "#Width");
  EXPECT_EQ(root.GetRoot(), &root);
  EXPECT_EQ(a->GetRoot(), &root);
  EXPECT_EQ(a->GetParent(), &root);
  CProperty loose(0, "Loose", nullptr, 1);
  // A child made this way knows its parent but is not yet in the parent's list: it has no root and
  // the parent's count stays 0.
  auto made = loose.CreateChildProperty("X", "X", 1, 1);
  EXPECT_EQ(made->GetRoot(), nullptr);
  EXPECT_EQ(made->GetParent(), &loose);
  EXPECT_EQ(loose.GetChildCount(), 0);
}

TEST_F(PropertyTree, InsertPlacesByWhereAndAnchor) {
  CProperty root(0, "R", nullptr, 1);
  CProperty* b = root.AddChildProperty("B", "B", 1, 1);
  // The fourth argument places the row: 0 at the head, 1 at the tail, 3 after the anchor. An
  // unknown place such as 7 inserts nothing and returns null.
  root.InsertChildProperty("A", "A", 1, 0, nullptr);
  root.InsertChildProperty("D", "D", 1, 1, nullptr);
  root.InsertChildProperty("C", "C", 1, 3, b);
  root.InsertChildProperty("E", "E", 1, 2, nullptr);  // no anchor: the tail
  EXPECT_EQ(root.InsertChildProperty("X", "X", 1, 7, nullptr), nullptr);
  // Place 2 without an anchor means the head here, while InsertChildProperty puts the row at the
  // tail for the same number. With an anchor, as in the next call, the child goes before it.
  root.InsertChild(std::make_unique<CProperty>(1, "Head", "Head", 1), nullptr, 2);  // no anchor: the head
  root.InsertChild(std::make_unique<CProperty>(1, "BeforeB", "BeforeB", 1), b, 2);
  std::vector<CString> names;
  ChildPosition pos = root.GetFirstChildPosition();
  while (pos) names.push_back(root.GetNextChild(pos)->GetName());
  // Step by step: B; A B; A B D; A B C D; A B C D E; then Head goes in front of A, and BeforeB
  // between A and B.
  EXPECT_EQ(names, (std::vector<CString>{"Head", "A", "BeforeB", "B", "C", "D", "E"}));
  // Indexes outside the list and the step past the last child give null instead of failing.
  EXPECT_EQ(root.GetChildAt(-1), nullptr);
  EXPECT_EQ(root.GetChildAt(root.GetChildCount()), nullptr);
  EXPECT_EQ(root.GetChildAfter(root.GetLastChild()), nullptr);
}

TEST_F(PropertyTree, RemoveAndDeleteChildren) {
  auto root = SampleTree();
  CProperty* props = root->GetFirstChild();
  CProperty other(0, "Other", nullptr, 1);
  CProperty* stranger = other.AddChildProperty("S", "S", 0, 1);
  stranger->AddChildProperty("T", "T", 1, 1);
  // Null and a node that belongs to another parent both return 0, and the second case must not
  // touch the stranger's own child either.
  EXPECT_EQ(props->RemoveChild(nullptr, 1, 0), 0);
  EXPECT_EQ(props->RemoveChild(stranger, 1, 1), 0);
  EXPECT_EQ(stranger->GetChildCount(), 1);  // a stranger is left whole
  std::unique_ptr<CProperty> kept;
  CProperty* width = props->GetFirstChild();
  // The fourth argument receives the removed node, so `width` stays a valid address. The
  // DeleteChild call below relies on that: it gets a live node that is no longer a child and
  // returns 0.
  EXPECT_EQ(props->RemoveChild(width, 0, 0, &kept), 1);
  EXPECT_EQ(kept.get(), width);
  EXPECT_EQ(props->GetChildCount(), 2);
  EXPECT_EQ(props->DeleteChild(width), 0);
  // `props` and the rows below it are not to be used after this call.
  EXPECT_EQ(root->DeleteChild(props), 1);
  EXPECT_EQ(root->GetChildCount(), 1);
}

TEST_F(PropertyTree, CopyConstructorTakesEffectiveStateAndResetsPlace) {
  FakeObject scripted{35};
  CProperty root(0, "R", nullptr, 1);
  // The owner is set before the row is added, and the row then answers to the scripted control
  // without being given the owner itself.
  root.SetOwningObject(AsObject(scripted));
  CProperty* row = root.AddChildProperty("Row", "Row", 1, 1);
  // On a scripted control's row, 2 and 4 together mean hidden and read only. The copy turns that
  // effective state into its own plain flags, 0 and 1, although SetVisible and SetReadOnly were
  // not called on the row.
  row->SetScriptFlags(2 | 4);
  row->SetItemNumber(4);
  row->SetStateNumber(2);
  row->SetSynchronized(1);
  row->SetChoiceList("A|B");
  row->AddChildProperty("Never", "Never", 1, 1);
  CProperty copy(*row);
  EXPECT_EQ(copy.GetVisibleFlag(), 0);
  EXPECT_EQ(copy.GetReadOnlyFlag(), 1);
  EXPECT_EQ(copy.GetItemNumber(), 0);
  EXPECT_EQ(copy.GetStateNumber(), 0);
  EXPECT_EQ(copy.IsSynchronized(), 0);
  EXPECT_EQ(copy.GetChoiceList(), "");
  EXPECT_EQ(copy.GetChildCount(), 0);
  // The copy still names the source's parent, although it is a local variable and was not added to
  // root.
  EXPECT_EQ(copy.GetParent(), &root);
}

TEST_F(PropertyTree, CopyFromKeepsPlacedLinks) {
  CProperty a(0, "A", nullptr, 1);
  CProperty* src = a.AddChildProperty("Src", "Src", 1, 1);
  src->SetValue("7");
  CProperty b(0, "B", nullptr, 1);
  CProperty* dst = b.AddChildProperty("Dst", "Dst", 1, 1);
  // `dst` already has a place in a tree, so it takes the value but keeps its parent. The fresh
  // node below has no place and takes over the source's parent and root as well.
  dst->CopyFrom(*src);
  EXPECT_EQ(dst->GetParent(), &b);
  EXPECT_EQ(dst->GetValue(), "7");
  CProperty fresh;
  fresh.CopyFrom(*src);
  EXPECT_EQ(fresh.GetParent(), &a);
  EXPECT_EQ(fresh.GetRoot(), &a);
}

TEST_F(PropertyTree, DuplicateShowsTheFirstModeAndLeavesTheSourceAlone) {
  auto src = SampleTree();
  src->SetItemUid(5);
  CProperty* choice = src->GetChildAt(1);
  // With -1 no choice is selected, so the duplicate has to fall back on the first text, "Normal",
  // to decide which of the two Text rows to show.
  choice->SetSelectedIndex(-1);
  CProperty dst(0, "Copy", nullptr, 1);
  dst.AddChildProperty("Seed", "Seed", 1, 1);
  // The copies are appended behind the Seed row, so Properties is child 1 and the choice is child
  // 2 of the target.
  dst.DuplicateChildrenOf(src.get(), 0);
  ASSERT_EQ(dst.GetChildCount(), 3);
  const CProperty* dupChoice = dst.GetChildAt(2);
  EXPECT_EQ(dupChoice->GetChildAt(0)->GetVisibleFlag(), 1);  // Normal
  EXPECT_EQ(dupChoice->GetChildAt(1)->GetVisibleFlag(), 0);  // Pressed
  // The uid comes from the source's top node and is given to the copies; the source's own rows
  // keep -1.
  EXPECT_EQ(dupChoice->GetChildAt(0)->GetItemUid(), 5);
  EXPECT_EQ(choice->GetChildAt(0)->GetItemUid(), -1);  // the source is not changed
  EXPECT_EQ(dst.GetChildAt(1)->GetChildAt(2)->GetColor(), 0xFF8040u);

  CProperty clone(0, "Clone", nullptr, 1);
  clone.AddChildProperty("Seed", "Seed", 1, 1);
  clone.CloneChildrenFrom(src->GetFirstChild(), 1);
  EXPECT_EQ(clone.GetChildAt(1)->GetName(), "Width");
  EXPECT_EQ(clone.GetChildAt(1)->GetParent(), &clone);
  // The key is built from the new place: Width now sits directly below the clone's top node, so
  // the "Properties" step is gone.
  EXPECT_EQ(clone.GetChildAt(1)->GetKey(), "Root.Width");
}

// ---- Searches ---------------------------------------------------------------------

TEST_F(PropertyTree, NameSearchesSkipSuppressedRowsAsTheirRulesSay) {
  CProperty root(0, "R", nullptr, 1);
  CProperty* group = root.AddChildProperty("Group", "Group", 0, 1);
  CProperty* mode = group->AddChildProperty("Select Mode", "Create_ID_Name", 2, 1);
  // With 1 the search matches the label form "#SelectMode", with 0 the plain name "Select Mode".
  // An empty name matches nothing.
  EXPECT_EQ(root.FindPropertyByName("#SelectMode", 1), mode);
  EXPECT_EQ(root.FindPropertyByName("Select Mode", 0), mode);
  EXPECT_EQ(root.FindPropertyByName("", 0), nullptr);
  // Suppressing the group is enough to hide the row below it from the search by name, while the
  // search by display name still reaches it.
  group->SetSuppressed(1);
  EXPECT_EQ(root.FindPropertyByName("#SelectMode", 1), nullptr);
  EXPECT_EQ(root.FindPropertyByDisplayName("#SelectMode"), mode);
}

TEST_F(PropertyTree, KindAndIdSearchesFollowTheirContainerSets) {
  CProperty root(0, "R", nullptr, 1);
  CProperty* outer = root.AddChildProperty("Outer", "Outer", 44, 1);
  CProperty* inner = outer->AddChildProperty("Inner", "Inner", 44, 1);
  CProperty* leaf = inner->AddChildProperty("Leaf", "Leaf", 1, 1);
  leaf->SetRawId(1005);
  // Neither choice row was given an id, yet a search for 44, their kind, finds them. The inner one
  // wins, so the search looks below a choice before it takes the choice itself.
  EXPECT_EQ(root.FindPropertyById(44), inner);
  EXPECT_EQ(root.FindPropertyByRawId(1005), nullptr);  // choice containers are leaves here
  CProperty* link = root.AddChildProperty("Link", "Link", 32, 1);
  CProperty* linked = link->AddChildProperty("L", "L", 1, 1);
  linked->SetModeName("M");
  EXPECT_EQ(root.FindPropertyByLabelAndMode("L", "M", 0), nullptr);  // link containers are leaves here
  CProperty* item2 = root.AddChildProperty("I", "I", 1, 1);
  item2->SetPropertyId(50);
  item2->SetItemNumber(2);
  CProperty* list = root.AddChildProperty("List", "List", 0, 1);
  CProperty* item3 = list->AddChildProperty("I", "I", 1, 1);
  item3->SetPropertyId(50);
  item3->SetItemNumber(3);
  // The row directly below root holds item 2, not 3, but is accepted on its id alone. Asked from
  // the list, the same search gives the row that really holds item 3.
  EXPECT_EQ(root.FindPropertyByIdAndItem(50, 3, 0), item2);  // not exact at the top
  EXPECT_EQ(list->FindPropertyByIdAndItem(50, 3, 0), item3);
  // A last argument of 1 demands the item number as well, so the list's row with item 3 is refused
  // for 2.
  EXPECT_EQ(list->FindPropertyByIdAndItem(50, 2, 1), nullptr);
}

TEST_F(PropertyTree, AnAnimationsRowsAreFoundBySubItem) {
  FakeObject animation{25};
  CProperty root(0, "R", nullptr, 1);
  root.SetOwningObject(AsObject(animation));
  CProperty* frame = root.AddChildProperty("Frame", "Frame", 6, 1);
  frame->SetPropertyId(2530);
  frame->SetSubItemNumber(4);
  frame->SetItemNumber(1);
  // For an owner of class 25 the number may match the sub-item, 4, or the item, 1; 2 matches
  // neither.
  EXPECT_EQ(root.FindPropertyByIdAndItem(2530, 4, 1), frame);
  EXPECT_EQ(root.FindPropertyByIdAndItem(2530, 1, 1), frame);
  EXPECT_EQ(root.FindPropertyByIdAndItem(2530, 2, 1), nullptr);
}

TEST_F(PropertyTree, CollectionsAndDeletion) {
  CProperty root(0, "R", nullptr, 1);
  // Of the five texts only "3" and "12" are positive numbers, and the searches below count no
  // others. Hiding the row with "12" leaves one match, and a third argument of 1 brings hidden
  // rows back in for two.
  for (const char* v : {"3", "0", "-1", "x", "12"}) root.AddChildProperty("J", "J", 8, 1)->SetValue(v);
  root.GetChildAt(4)->SetVisible(0);
  CPropertyList list;
  EXPECT_EQ(root.CollectPropertiesById(8, list, 0, 1), 1);
  EXPECT_EQ(root.CollectPropertiesById(8, list, 1, 1), 2);
  root.GetChildAt(1)->SetMarked(1);
  list.clear();
  EXPECT_EQ(root.CollectMarkedProperties(list), 1);
  root.AddChildProperty("Dup", "Dup", 1, 1)->SetValue("first");
  root.AddChildProperty("Dup", "Dup", 1, 1)->SetValue("second");
  // One call removes one row, the first in tree order, so the second "Dup" is what the next search
  // finds.
  EXPECT_EQ(root.DeleteDescendantByDisplayName("Dup"), 1);
  EXPECT_EQ(root.FindPropertyByDisplayName("Dup")->GetValue(), "second");
  root.GetChildAt(0)->SetPropertyId(301);
  root.MarkEditedProperties({301});
  EXPECT_EQ(root.GetChildAt(0)->IsEdited(), 1);
  EXPECT_EQ(root.GetChildAt(1)->IsEdited(), 0);
}

// ---- Keys, paths and row state ----------------------------------------------------------

TEST_F(PropertyTree, KeysStartAtRootBelowTheTop) {
  CProperty project(0, "Project", "Project", 1);
  CProperty* props = project.AddChildProperty("Properties", "Properties", 0, 1);
  CProperty* width = props->AddChildProperty("Width", "Width", 1, 1);
  // Keys put the word "Root" in place of the top node's own name, while name paths spell the name
  // out, here "Project".
  EXPECT_EQ(width->GetKey(), "Root.Properties.Width");
  EXPECT_EQ(props->GetKey(), "Root.Properties");
  EXPECT_EQ(project.FindPropertyByKey("Root.Properties.Width", 1), width);
  EXPECT_EQ(project.FindByKeyPath("Root.Properties.Width"), width);
  EXPECT_EQ(width->GetNamePath("/"), "Project/Properties/Width");
  EXPECT_EQ(project.FindByNamePath("Project/Properties/Width", "/"), nullptr);  // children take "." paths
  // The given separator stands only between the top node's name and the rest; below that the steps
  // are joined by dots, so a path that GetNamePath built with "/" is not found.
  EXPECT_EQ(project.FindByNamePath("Project/Properties.Width", "/"), width);
  EXPECT_EQ(project.CountLeaves(0), 1);
}

TEST_F(PropertyTree, KeyPathRefusesAnotherModesNode) {
  CProperty root(0, "R", nullptr, 1);
  CProperty* group = root.AddChildProperty("G", "G", 0, 1);
  group->SetModeName("Pressed");
  CProperty* row = group->AddChildProperty("Width", "Width", 1, 1);
  row->AddChildProperty("Under", "Under", 1, 1);
  CProperty reference(0, "Ref", nullptr, 1);
  reference.SetModeName("Normal");
  // The row has no mode of its own; "Pressed" stands on the group above it. A reference in another
  // mode must therefore be checked against the parents too, or the row would wrongly be found.
  EXPECT_EQ(row->FindByKeyPath("Width", "", &reference), nullptr);
  reference.SetModeName("Pressed");
  EXPECT_EQ(row->FindByKeyPath("Width", "", &reference), row);
}

TEST_F(PropertyTree, ScriptFlagsDecideAScriptedControlsRows) {
  FakeObject scripted{35}, button{20};
  CProperty root(0, "R", nullptr, 1);
  CProperty* row = root.AddChildProperty("Row", "Row", 1, 1);
  row->SetVisible(1);
  row->SetOwningObject(AsObject(scripted));
  // The value 6 sets both bits, and for a scripted control they outrank the row's own flags: it is
  // hidden although SetVisible(1) came before.
  row->SetScriptFlags(6);
  EXPECT_FALSE(row->IsVisible());
  EXPECT_TRUE(row->IsReadOnly());
  // Now the other way round: the script flags are clear, and the row's own hidden and read-only
  // settings have no effect.
  row->SetScriptFlags(0);
  row->SetVisible(0);
  row->SetReadOnly(1);
  EXPECT_TRUE(row->IsVisible());
  EXPECT_FALSE(row->IsReadOnly());
  // Under an owner of another class the row's own flags count again, so the earlier SetVisible(0)
  // takes hold.
  row->SetOwningObject(AsObject(button));
  EXPECT_FALSE(row->IsVisible());
  row->SetVisible(1);
  // Suppression wins over a visible flag of 1.
  row->SetSuppressed(1);
  EXPECT_FALSE(row->IsVisible());
}

TEST_F(PropertyTree, CollapsedGroupsComeBackCollapsed) {
  CProperty root(0, "Object", nullptr, 1);
  CProperty* a = root.AddChildProperty("Text", "Text", 0, 1);
  CProperty* b = root.AddChildProperty("Image", "Image", 0, 1);
  a->SetStateNumber(2);
  // Collapsed keys are kept at the grid root, so both groups need one before they can record or
  // look up their state.
  a->SetGridRoot(&root);
  b->SetGridRoot(&root);
  a->RecordCollapsed(1);
  ASSERT_EQ(root.GetCollapsedKeys().GetSize(), 1);
  // The key joins the root's name, the group's name and its state number, so the same group under
  // another state has an entry of its own.
  EXPECT_EQ(root.GetCollapsedKeys()[0], "Object_Text_2");
  // True means a record was found and the group was collapsed again. Group b has no record, so it
  // gets false and stays expanded.
  EXPECT_TRUE(a->RestoreExpandedState());
  EXPECT_EQ(a->IsExpanded(), 0);
  EXPECT_FALSE(b->RestoreExpandedState());
  EXPECT_EQ(b->IsExpanded(), 1);
  // Recording with 0 takes the key out again, which keeps the list free of groups that are open.
  a->RecordCollapsed(0);
  EXPECT_EQ(root.GetCollapsedKeys().GetSize(), 0);
}

TEST_F(PropertyTree, ControlCommandRecordsAreCutToTheirFields) {
  CProperty root(0, CString('n', 150).GetString(), nullptr, 1);
  CProperty* row = root.AddChildProperty("Row", "Row", 1, 1);
  // The returned record has limited fields: the 150-letter root name is cut to 99 and the
  // 40-letter value to 29. The row itself keeps all 40 letters, and the root keeps the key of the
  // row that was recorded.
  const CProperty::ControlCommand got = row->SetControlCommandValue(CString('v', 40), 1);
  EXPECT_EQ(got.rootName, CString('n', 99));
  EXPECT_EQ(got.key, "Root.Row");
  EXPECT_EQ(got.value, CString('v', 29));
  EXPECT_EQ(row->GetControlCommandValue(), CString('v', 40));
  EXPECT_EQ(root.GetControlCommandValue(), "Root.Row");
  EXPECT_EQ(root.FindFirstControlCommand(), row);
  // Without recording only the value is kept, and nothing is to record.
  CProperty* other = root.AddChildProperty("Other", "Other", 1, 1);
  // The result is an empty record, and the root still names the first row, so an unrecorded change
  // does not displace the last recorded one.
  const CProperty::ControlCommand none = other->SetControlCommandValue("dblClk=Edit", 0);
  EXPECT_TRUE(none.rootName.IsEmpty() && none.key.IsEmpty() && none.value.IsEmpty());
  EXPECT_EQ(root.GetControlCommandValue(), "Root.Row");
}

// ---- Kind names and choice lists --------------------------------------------------------

TEST(PropertyKinds, NamesAreExact) {
  // Kinds 0 and 51 are the ends of the valid range, with -1 and 52 just outside. Names are
  // compared letter for letter, so the spellings here must stay as they are.
  const struct {
    int kind;
    const char* name;
    bool valid;
  } cases[] = {{0, "prop_list", true},
               {11, "prop_font", true},
               {24, "prop_diaolog", true},
               {44, "prop_choice", true},
               {48, "prop_kelvoobjectid", true},
               {51, "prop_devices", true},
               {52, "NULL", false},
               {-1, "NULL", false}};
  for (const auto& c : cases) {
    CProperty p(c.kind, "x", nullptr, 1);
    EXPECT_EQ(p.GetKindName(), c.name) << c.kind;
    EXPECT_EQ(p.IsValidKind(), c.valid) << c.kind;
  }
}

TEST(PropertyChoices, ListsCountIndexAndCode) {
  CProperty p(2, "P", nullptr, 1);
  p.SetChoiceList("A|B|C");
  EXPECT_EQ(p.GetChoiceCount(), 3);
  EXPECT_EQ(p.GetChoiceIndex("B", 1), 1);
  // The second argument decides what an unknown text gives: -1 when it is 1, and the first entry,
  // 0, when it is 0.
  EXPECT_EQ(p.GetChoiceIndex("Z", 1), -1);
  EXPECT_EQ(p.GetChoiceIndex("Z", 0), 0);
  // An index past the end gives the last text instead of an empty one.
  EXPECT_EQ(p.GetChoiceText(7), "C");
  p.SetChoiceList("A|B|");
  // A bar at the end of the list does not add an empty third choice.
  EXPECT_EQ(p.GetChoiceCount(), 2);
  // Index 5 lies outside the two texts, so the selection falls back to 0 and the value becomes
  // "A".
  p.FillChoicesFromList(5);
  ASSERT_EQ(p.GetChoiceTexts().GetSize(), 2);
  EXPECT_EQ(p.IsLastEntry(), 0);
  EXPECT_EQ(p.GetSelectedIndex(), 0);
  EXPECT_EQ(p.GetValue(), "A");
  p.SetChoiceList("Low(1)|Mid|High(5)");
  // These indexes count only the texts that carry a code: Low is 0 and High is 1, since Mid has
  // none. An unknown code gives index 0, and an index past the coded texts gives code 0.
  EXPECT_EQ(p.GetChoiceIndexOfCode(5), 1);
  EXPECT_EQ(p.GetChoiceCode(0), 1);
  EXPECT_EQ(p.GetChoiceCode(2), 0);
  EXPECT_EQ(p.GetChoiceIndexOfCode(9), 0);
  CProperty one(2, "One", nullptr, 1);
  one.SetChoiceList("Only");
  one.SetSelectedIndex(3);
  // A list of a single text is not filled in: no texts are stored, and the selected index stays at
  // 3 although it is out of range.
  one.FillChoicesFromList(0);
  EXPECT_EQ(one.GetChoiceTexts().GetSize(), 0);
  EXPECT_EQ(one.GetSelectedIndex(), 3);
  one.SelectChoice(9);  // outside the texts: the value stays
  EXPECT_EQ(one.GetValue(), "");
}

TEST(PropertyChoices, ModeVisibilityShowsOnlyThatModesRows) {
  CProperty choice(44, "Mode", nullptr, 1);
  for (const char* m : {"Normal", "Pressed", "Normal"}) choice.AddChildProperty("Row", "Row", 1, 1)->SetModeName(m);
  // Rows of other modes are made read only as well as hidden, and both rows of the chosen mode are
  // shown, not just the first.
  choice.ApplyModeVisibility("Normal");
  EXPECT_EQ(choice.GetChildAt(0)->GetVisibleFlag(), 1);
  EXPECT_EQ(choice.GetChildAt(0)->GetReadOnlyFlag(), 0);
  EXPECT_EQ(choice.GetChildAt(1)->GetVisibleFlag(), 0);
  EXPECT_EQ(choice.GetChildAt(1)->GetReadOnlyFlag(), 1);
  EXPECT_EQ(choice.GetChildAt(2)->GetVisibleFlag(), 1);
}

// ---- Archive record ------------------------------------------------------------------------

TEST(PropertyRecord, BeginsWithTheVersionAndTheName) {
  CProperty width(1, "Width", nullptr, 1);
  const auto bytes = Store(width, 6202);
  // The version is four bytes, lowest first: 6202 is 0x183A, so 3A 18 00 00. Then come the name's
  // length, 5, and its letters without a terminator.
  const std::vector<BYTE> head = {0x3A, 0x18, 0x00, 0x00, 0x05, 'W', 'i', 'd', 't', 'h'};
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 10), head);
}

TEST(PropertyRecord, TreesRoundTripByteForByte) {
  auto tree = SampleTree();
  tree->GetFirstChild()->GetChildAt(1)->SetKey("Root.Properties.#Font");
  LOGFONTA f = tree->GetFirstChild()->GetChildAt(1)->GetFont();
  f.lfWeight = 700;
  f.lfItalic = 1;
  tree->GetFirstChild()->GetChildAt(1)->SetFont(f);
  // Keys, descriptions and choice values survive at 5000 but are lost at 4000, so these versions
  // cover both forms of the record.
  for (int version : {6202, 6110, 5000, 4000}) {
    const auto bytes = Store(*tree, version);
    CProperty back(0, "", nullptr, 0);
    Load(back, bytes);
    // Storing the loaded tree again and comparing the bytes also covers stored fields that no line
    // here checks by name.
    EXPECT_EQ(Store(back, version), bytes) << version;
    ASSERT_EQ(back.GetChildCount(), 2);
    const CProperty* font = back.GetFirstChild()->GetChildAt(1);
    // This compares the whole font structure, including the bytes behind the face name's
    // terminator, so the record has to carry it unchanged.
    EXPECT_EQ(std::memcmp(&font->GetFont(), &f, sizeof f), 0);
    EXPECT_EQ(back.GetChildAt(1)->GetChildCount(), 2);  // a choice keeps its children
    EXPECT_EQ(back.GetFirstChild()->GetParent(), &back);
    if (version >= 5000) {
      EXPECT_EQ(font->GetKey(), "Root.Properties.#Font");
      EXPECT_EQ(back.GetChildAt(1)->GetChoiceValues().GetSize(), 2);
    } else {
      EXPECT_EQ(font->GetKey(), "");
      EXPECT_EQ(back.GetChildAt(1)->GetChoiceValues().GetSize(), 0);
      EXPECT_EQ(back.GetFirstChild()->GetFirstChild()->GetDescription(), "");
    }
  }
}

TEST(PropertyRecord, ScriptFileNodesAreStoredWithoutChildren) {
  CProperty root(0, "R", nullptr, 1);
  CProperty* script = root.AddChildProperty("Script", "Script", 50, 1);
  script->AddChildProperty("Lost", "Lost", 2, 1);
  // The sibling after the script node shows that the reader is still in step: a child written but
  // not read, or the reverse, would garble this row.
  root.AddChildProperty("After", "After", 2, 1)->SetValue("kept");
  const auto bytes = Store(root, 6202);
  CProperty back(0, "", nullptr, 0);
  Load(back, bytes);
  ASSERT_EQ(back.GetChildCount(), 2);
  EXPECT_EQ(back.GetChildAt(0)->GetChildCount(), 0);
  EXPECT_EQ(back.GetChildAt(1)->GetValue(), "kept");
}

TEST(PropertyRecord, OldVersionsHoldOnlyTheVersion) {
  CProperty root(0, "R", nullptr, 1);
  const auto bytes = Store(root, 3699);
  // 3699 is 0x0E73, stored as 73 0E 00 00, and nothing follows. Loading such a record therefore
  // leaves the node's name and kind as they were.
  EXPECT_EQ(bytes, (std::vector<BYTE>{0x73, 0x0E, 0x00, 0x00}));
  CProperty back(2, "Before", "Label", 9);
  Load(back, bytes);
  EXPECT_EQ(back.GetName(), "Before");
  EXPECT_EQ(back.GetKind(), 2);
}

// Two archives open at once each write the version their opener set; one
// whose opener set none writes the program's own build number (6202).
TEST(PropertyRecord, EachArchiveWritesItsOwnVersion) {
  CProperty root(0, "R", nullptr, 1);
  CMemFile oldFile;
  CMemFile ownFile;
  CArchive oldArchive(&oldFile, CArchive::store);
  CArchive ownArchive(&ownFile, CArchive::store);
  // The other archive is written first, while this version is already set. If the version were
  // shared between archives, 3699 would show up in the wrong file.
  oldArchive.Context().writtenVersion = 3699;
  root.Serialize(ownArchive);
  root.Serialize(oldArchive);
  // An archive buffers what it writes, so both are closed before the bytes are taken from their
  // files.
  oldArchive.Close();
  ownArchive.Close();
  EXPECT_EQ(oldFile.Detach(), (std::vector<BYTE>{0x73, 0x0E, 0x00, 0x00}));
  const std::vector<BYTE> own = ownFile.Detach();
  ASSERT_GE(own.size(), 4u);
  EXPECT_EQ(std::vector<BYTE>(own.begin(), own.begin() + 4), (std::vector<BYTE>{0x3A, 0x18, 0x00, 0x00}));
}

TEST(PropertyRecord, TaggedArchivesWriteNothing) {
  CProperty root(0, "R", nullptr, 1);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  // For a tagged archive Serialize returns without writing even the version, so the file stays
  // empty.
  ar.Context().taggedFormat = true;
  root.Serialize(ar);
  ar.Close();
  EXPECT_EQ(file.GetLength(), 0u);
}

TEST(PropertyRecord, BrokenRecordsFailInsteadOfLoadingHalf) {
  auto tree = SampleTree();
  const auto bytes = Store(*tree, 6202);
  // The cuts fall inside the four version bytes, early in the record, halfway, and one byte before
  // the end. Each must throw, even when nearly everything could be read.
  for (size_t cut : {size_t{3}, size_t{20}, bytes.size() / 2, bytes.size() - 1}) {
    std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    CProperty back(0, "", nullptr, 0);
    EXPECT_THROW(Load(back, part), CArchiveException) << cut;
  }
  // A child count far beyond the bytes left.
  CProperty list(0, "L", nullptr, 1);
  auto huge = Store(list, 3700);
  // With no children, the record at this version ends in a four-byte child count of 0. Setting its
  // highest byte to 0x10 claims 0x10000000 children, about 268 million, with no bytes behind it.
  const size_t countAt = huge.size() - 4;
  huge[countAt + 3] = 0x10;
  CProperty back(0, "", nullptr, 0);
  EXPECT_THROW(Load(back, huge), CArchiveException);
}

}  // namespace

namespace {

TEST(PropertyComposite, DynamicGraphicValuesReadWhatWasWritten) {
  CProperty row(14, "Graphic", nullptr, 1);
  // Each field is written behind a bar, so the text starts with one and has six fields.
  row.SetEditorText(CProperty::FormatDynamicGraphicValue(5, 12, "(null)", 7, "0", 1));
  EXPECT_EQ(row.GetEditorText(), "|5|12|(null)|7|0|1");
  long first = -1;
  int path = -1, error = -1, flag = -1;
  // The texts start with letters in them so that the checks can tell a field that was read from
  // one left alone. A stored "(null)" is read back as an empty text.
  CString t1 = "x", t2 = "y";
  EXPECT_TRUE(row.ParseDynamicGraphicValue(&first, &path, &t1, &error, &t2, &flag));
  EXPECT_EQ(first, 5);
  EXPECT_EQ(path, 12);
  EXPECT_EQ(t1, "");
  EXPECT_EQ(error, 7);
  EXPECT_EQ(t2, "0");
  EXPECT_EQ(flag, 1);
  const int newJoin = 40;
  // A null argument keeps that field, so only the second changes, from 12 to 40. The third was
  // read as empty and is written back empty, which leaves two bars side by side.
  EXPECT_TRUE(row.UpdateDynamicGraphicValue(nullptr, &newJoin, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(row.GetEditorText(), "|5|40||7|0|1");
  // The empty third field now written cannot be read back.
  EXPECT_FALSE(row.ParseDynamicGraphicValue(&first, &path, &t1, &error, &t2, &flag));
  EXPECT_FALSE(row.UpdateDynamicGraphicValue(nullptr, &newJoin, nullptr, nullptr, nullptr, nullptr));
  CProperty other(2, "Text", nullptr, 1);
  other.SetEditorText("|5|12|a|7|0|1");
  // The text is well formed, but the row is of kind 2, not 14. Parsing refuses it and still resets
  // the number to 0; null may be passed for results that are not wanted.
  EXPECT_FALSE(other.ParseDynamicGraphicValue(&first, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(first, 0);
}

TEST(PropertyComposite, LinkRowsResolveTheirObjects) {
  // These are static because the callback is a lambda without captures and could not reach
  // ordinary locals. Their addresses merely tell the two objects apart and are not read through.
  static int objects[2];
  CProperty root(0, "R", nullptr, 1);
  CProperty* list = root.AddChildProperty("List", "List", 0, 1);
  CProperty* link = list->AddChildProperty("Link", "Link", 32, 1);
  link->SetChoiceList("Lamp;Ghost;Fan;");
  auto find = [](void*, const CString& name) -> CDrawObj* {
    if (name == "Lamp") return reinterpret_cast<CDrawObj*>(&objects[0]);
    if (name == "Fan") return reinterpret_cast<CDrawObj*>(&objects[1]);
    return nullptr;
  };
  // The result counts objects found, not names: "Ghost" is unknown to the callback, so three names
  // give two objects. The semicolon at the end adds no fourth name.
  EXPECT_EQ(root.ResolveObjectLists(find, nullptr), 2);
  EXPECT_EQ(link->GetObjectNameCount(), 3);
  EXPECT_EQ(link->GetObjects().size(), 2u);
}

}  // namespace

namespace {

TEST(PropertyPaste, ValuesGoToTheSameRowsButNeverToFixedOrSelectModeRows) {
  CProperty source(0, "S", nullptr, 1);
  CProperty* text = source.AddChildProperty("Text", "Text", 2, 1);
  text->SetPropertyId(1401);
  text->SetStateNumber(1);
  text->SetValue("Hello");
  CProperty target(0, "T", nullptr, 1);
  CProperty* active = target.AddChildProperty("Text", "Text", 2, 1);
  active->SetPropertyId(4401);
  active->SetStateNumber(2);
  target.SetStateNumber(2);
  // A state-1 row pasted onto a state-2 tree lands on the state-2 twin.
  EXPECT_EQ(source.PasteSubtree(&target), 1);
  EXPECT_EQ(active->GetValue(), "Hello");
  active->SetValue("kept");
  // A fixed row ignores a pasted value, so "kept" has to survive the copy below.
  active->SetFixed(1);
  text->CopyValuesTo(active);
  EXPECT_EQ(active->GetValue(), "kept");
  CProperty select(2, "Select Mode", nullptr, 1);
  select.SetPropertyId(6902);
  select.SetStateNumber(2);
  text->CopyValuesTo(&select);
  // The Select Mode row takes no value either, so pasting a look cannot switch the target to
  // another mode.
  EXPECT_EQ(select.GetValue(), "");
  EXPECT_EQ(source.PasteSubtree(nullptr), 0);
}

TEST(PropertyPaste, DragAndDropOnlyBetweenListRowsOfOneLabel) {
  CProperty root(0, "R", nullptr, 1);
  CProperty* item = root.AddChildProperty("Scrolling Text Item", "#ScrollingTextItem", 2, 1);
  CProperty* other = root.AddChildProperty("Scrolling Text Item", "#ScrollingTextItem", 2, 1);
  CProperty* frame = root.AddChildProperty("Animation Frame", "#AnimationFrame", 6, 1);
  CProperty* plain = root.AddChildProperty("Width", "Width", 1, 1);
  EXPECT_TRUE(item->CanDrag());
  EXPECT_FALSE(plain->CanDrag());
  EXPECT_TRUE(item->CanDrop(other));
  // Both rows carry list labels, but different ones, and a drop needs the same label on both
  // sides.
  EXPECT_FALSE(item->CanDrop(frame));
}

TEST(PropertyPaste, MovingAFrameRenumbersTheFrames) {
  CProperty frames(0, "Frames", nullptr, 1);
  for (const char* file : {"a.png", "b.png", "c.png"}) {
    CProperty* f = frames.AddChildProperty("Frame", "#AnimationFrame", 6, 1);
    f->SetPropertyId(2309);
    f->SetValue(file);
  }
  std::vector<CString> names;
  CProperty* second = frames.GetChildAt(1);
  // Place 2 puts the row before the given one, so a, b, c becomes b, a, c. The node itself moves
  // and is not copied, so `second` stays valid and is now child 0.
  EXPECT_EQ(second->MoveTo(frames.GetChildAt(0), 2, &names), 1);
  EXPECT_EQ(frames.GetChildAt(0), second);
  EXPECT_EQ(names, (std::vector<CString>{"b.png", "a.png", "c.png"}));
  for (int i = 0; i < 3; ++i) {
    // The whole list is renumbered after a move, with sub-items from 0 and shown names from 1, so
    // the first frame is "Frame 1" with sub-item 0.
    EXPECT_EQ(frames.GetChildAt(i)->GetSubItemNumber(), i);
    EXPECT_EQ(frames.GetChildAt(i)->GetName(), CString(("Frame " + std::to_string(i + 1)).c_str()));
  }
}

TEST(PropertyPaste, SynchronizedColoursFollowAnEditUnderAModeState) {
  CProperty root(0, "R", nullptr, 1);
  CProperty* pressed = root.AddChildProperty("PressedModeState", "PressedModeState", 0, 1);
  CProperty* edited = pressed->AddChildProperty("Colour", "Colour", 39, 1);
  CProperty* normal = root.AddChildProperty("NormalModeState", "NormalModeState", 0, 1);
  CProperty* twin = normal->AddChildProperty("Colour", "Colour", 39, 1);
  CProperty* loose = normal->AddChildProperty("Colour", "Colour", 39, 1);
  // Both rows under the normal state have the same label and kind as the edited one; this flag
  // alone decides that the twin follows and the loose row does not.
  twin->SetSynchronized(1);
  edited->SetColor(0x00FF00);
  edited->SetValue("green");
  EXPECT_EQ(root.CopyToSynchronized(edited, 2), 1);
  EXPECT_EQ(twin->GetColor(), 0x00FF00u);
  EXPECT_EQ(twin->GetValue(), "green");
  EXPECT_NE(loose->GetValue(), "green");
}

}  // namespace

namespace {

TEST_F(PropertyTree, RenamedResourcesReachAScriptedControlsRows) {
  static int changes;
  // The counter is static so that the lambda can reach it, and it has to be reset in case the test
  // runs more than once in a process.
  changes = 0;
  FakeObject scripted{35}, button{20};
  // The script gets the row as it was before the change as `old`, so the former file name must
  // still be in it.
  scripted.onChange = [](CProperty*, const CProperty& old) {
    EXPECT_EQ(old.GetValue(), "old.png");
    ++changes;
  };
  CProperty root(0, "R", nullptr, 1);
  root.AddChildProperty("A", "A", 6, 1)->SetValue("old.png");
  CProperty* group = root.AddChildProperty("G", "G", 0, 1);
  group->SetValue("old.png");
  group->AddChildProperty("B", "B", 6, 1)->SetValue("old.png");
  root.AddChildProperty("C", "C", 6, 1)->SetValue("other.png");
  // With an owner that is no scripted control nothing is replaced. The next call depends on that,
  // as it must still find every old value in place.
  EXPECT_EQ(root.ReplaceResourceValue(AsObject(button), "old.png", "new.png", 6, nullptr), 0);
  // The three are A, the group G and B inside it: a group's own value is replaced too, although
  // its kind is 0. C holds another name and is left alone.
  EXPECT_EQ(root.ReplaceResourceValue(AsObject(scripted), "old.png", "new.png", 6, nullptr), 3);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(root.GetChildAt(0)->GetImagePath(), "new.png");
  EXPECT_EQ(root.GetChildAt(2)->GetValue(), "other.png");
}

}  // namespace

namespace {

TEST(PropertyComposite, OptionBitsAndJoinReset) {
  CProperty root(0, "R", nullptr, 1);
  CProperty* group = root.AddChildProperty("Options", "Options", 0, 1);
  for (int id = 301; id <= 306; ++id) {
    CProperty* row = group->AddChildProperty("Bit", "Bit", 10, 1);
    row->SetPropertyId(id);
    row->SetValue(id == 301 || id == 303 || id == 306 ? "Yes" : "No");
  }
  // Ids 301 to 306 stand for the bits 1, 2, 4, 8, 16 and 32. "Yes" in 301, 303 and 306 gives 1 + 4
  // + 32 = 37.
  EXPECT_EQ(group->GetFirstChild()->ReadOptionBits(), 37);
  // One bit from its row, the others from the set; 64 or more is no set.
  EXPECT_EQ(group->GetFirstChild()->UpdateOptionBit(2, 303), 6);
  // Row 302 says "No", so its bit 2 is taken out of 6 and 4 is left. In the call before, 303 says
  // "Yes" and adds 4 to 2; in the one after, 64 counts as an empty set and 306 gives 32.
  EXPECT_EQ(group->GetFirstChild()->UpdateOptionBit(6, 302), 4);
  EXPECT_EQ(group->GetFirstChild()->UpdateOptionBit(64, 306), 32);
  // Child 3 is the row with id 304. Once it is missing, an update for it returns the set
  // unchanged, its value reads as -1, and the sum of all bits gives 0 instead of a partial set.
  group->DeleteChild(group->GetChildAt(3));
  EXPECT_EQ(group->GetFirstChild()->UpdateOptionBit(9, 304), 9);
  EXPECT_EQ(group->GetFirstChild()->GetYesRowValue(304), -1);
  EXPECT_EQ(group->GetFirstChild()->ReadOptionBits(), 0);

  static int calls;
  calls = 0;
  CProperty joins(0, "J", nullptr, 1);
  // The first argument picks the kinds to clear: 1 takes two of these six rows and leaves kind 7,
  // 0 takes every row but the one of kind 2, and 4 takes none.
  for (int kind : {8, 28, 7, 9, 48, 2}) joins.AddChildProperty("J", "J", kind, 1)->SetValue("12");
  EXPECT_EQ(joins.ClearJoinValues(1,
                                  [](CProperty*, const CProperty& old) {
                                    EXPECT_EQ(old.GetValue(), "12");
                                    ++calls;
                                  }),
            2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(joins.GetChildAt(2)->GetValue(), "12");
  // The five include the two rows already cleared above, so the count tells how many rows matched,
  // not how many changed. The callback may be null.
  EXPECT_EQ(joins.ClearJoinValues(0, nullptr), 5);
  EXPECT_EQ(joins.GetChildAt(5)->GetValue(), "12");
  EXPECT_EQ(joins.ClearJoinValues(4, nullptr), 0);
}

}  // namespace

namespace {

// A scripted control's rows pasted by their place while its design script,
// hearing of each value, takes rows away: the paste tells the script only
// of rows still in the tree and stops where the rows it pairs up moved.
struct ScriptTakesAway {
  // A name that no row has, such as "-", gives the plain run in which the script only listens.
  const char* changed;  // the row whose notice makes the script act
  const char* removed;  // the row it then takes away
  std::vector<std::string> heard;
  const char* valueOfC;  // C's value after the paste (when it is still there)
};

// The change callback carries no context of its own, so the tree, the case and the record of
// notices reach it through these globals. They must be set before each paste.
CProperty* g_scriptTree = nullptr;
const ScriptTakesAway* g_scriptCase = nullptr;
std::vector<std::string> g_scriptHeard;

void TakeAwayOnChange(CProperty* changed, const CProperty&) {
  // The name is copied first because the row may be the very one deleted below, after which
  // `changed` must not be read.
  const std::string name = changed->GetDisplayName().GetString();
  // Recorded before anything is removed, so the row whose notice triggers the removal is itself in
  // the list.
  g_scriptHeard.push_back(name);
  if (!g_scriptCase || name != g_scriptCase->changed) return;
  // The row to take away may already be gone, in which case there is nothing to do.
  if (CProperty* row = g_scriptTree->FindPropertyByDisplayName(g_scriptCase->removed))
    row->GetParent()->DeleteChild(row);
}

// Rows A, group G with B, and C of a scripted control, each holding `value`.
void BuildScriptedRows(CProperty& root, FakeObject& owner, const char* value) {
  // The owner is set on the root before the rows are added, so that they belong to the scripted
  // control from the start.
  root.SetOwningObject(AsObject(owner));
  root.AddChildProperty("A", "A", 1, 1)->SetValue(value);
  CProperty* group = root.AddChildProperty("G", "G", 0, 1);
  group->SetValue(value);
  group->AddChildProperty("B", "B", 1, 1)->SetValue(value);
  root.AddChildProperty("C", "C", 1, 1)->SetValue(value);
}

TEST_F(PropertyTree, AScriptedControlsRowsTheScriptTakesAwayWhilePastedAreNotReadAgain) {
  // A group's notice comes after those of its rows, hence A, B, G, C. When A removes itself or B
  // removes G, the paste ends there and C keeps "old". When B removes just itself, G and C still
  // follow.
  const std::vector<ScriptTakesAway> cases = {
      {"-", "-", {"A", "B", "G", "C"}, "new"}, {"A", "A", {"A"}, "old"},  // the pasted row itself
      {"A", "C", {"A", "B", "G"}, nullptr},                               // a row still to come
      {"B", "G", {"A", "B"}, "old"},                                      // the group being pasted into
      {"B", "B", {"A", "B", "G", "C"}, "new"},                            // a group's row: the group goes on
  };
  for (const ScriptTakesAway& c : cases) {
    SCOPED_TRACE(std::string(c.changed) + " takes away " + c.removed);
    // The owner is declared before the two trees that point to it, so it outlives them when the
    // round ends.
    FakeObject scripted{35};
    scripted.onChange = &TakeAwayOnChange;
    CProperty source(0, "R", nullptr, 1), target(0, "R", nullptr, 1);
    BuildScriptedRows(source, scripted, "new");
    BuildScriptedRows(target, scripted, "old");
    g_scriptTree = &target;
    g_scriptCase = &c;
    g_scriptHeard.clear();
    // The paste reports 1 even in the cases where the script made it stop early.
    EXPECT_EQ(source.PasteSubtree(&target), 1);
    EXPECT_EQ(g_scriptHeard, c.heard);
    const CProperty* rowC = target.FindPropertyByDisplayName("C");
    ASSERT_EQ(rowC != nullptr, c.valueOfC != nullptr);
    if (rowC) {
      EXPECT_EQ(rowC->GetValue(), c.valueOfC);
    }
  }
  // A renamed picture the script answers by taking the group away.
  {
    FakeObject scripted{35};
    scripted.onChange = &TakeAwayOnChange;
    CProperty target(0, "R", nullptr, 1);
    BuildScriptedRows(target, scripted, "old.png");
    const ScriptTakesAway c{"B", "G", {}, nullptr};
    g_scriptTree = &target;
    g_scriptCase = &c;
    g_scriptHeard.clear();
    // Four rows hold the old name, but G is taken away during B's notice and adds neither a notice
    // nor a count. B is heard before A, although A stands first in the tree.
    EXPECT_EQ(target.ReplaceResourceValue(AsObject(scripted), "old.png", "new.png", 6, nullptr), 3);
    EXPECT_EQ(g_scriptHeard, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(target.FindPropertyByDisplayName("G"), nullptr);
  }
  // Both globals point to locals that no longer exist, so they are cleared to keep a later
  // callback from reading them.
  g_scriptCase = nullptr;
  g_scriptTree = nullptr;
}

}  // namespace

namespace {

// Whoever keeps a node's address watches it: the node tells its watcher as
// it is deleted, before its children go. A copy of a watched node, and a
// node whose watch was ended, tell no one.
TEST_F(PropertyTree, AWatchedNodeTellsItsWatcherBeforeItsChildrenGo) {
  struct Watcher : IPropertyDeleteWatcher {
    // The node's name can still be read at this moment, as the notice comes before the node is
    // taken apart.
    void PropertyDeleted(CProperty* node) override { heard.emplace_back(node->GetName().GetString()); }
    std::vector<std::string> heard;
  } watcher;
  // The tree is declared after the watcher, so even on an early exit the nodes go first and find
  // the watcher alive.
  auto root = std::make_unique<CProperty>(0, "Root", nullptr, 1);
  CProperty* group = root->AddChildProperty("Group", "Group", 0, 1);
  CProperty* row = group->AddChildProperty("Row", "Row", 1, 1);
  CProperty* loose = root->AddChildProperty("Loose", "Loose", 1, 1);
  group->WatchDeletion(&watcher);
  row->WatchDeletion(&watcher);
  loose->WatchDeletion(&watcher);
  // Passing null ends a watch, so this row is missing from the expected list below.
  loose->WatchDeletion(nullptr);
  { const CProperty copy(*group); }
  // Deleting the copy of a watched group in the braces above must leave the list empty, since the
  // watch belongs to the original node.
  EXPECT_TRUE(watcher.heard.empty());
  root.reset();
  // The group comes before its own row, so a watcher hears of a parent while the rows below it
  // still exist.
  EXPECT_EQ(watcher.heard, (std::vector<std::string>{"Group", "Row"}));
}

}  // namespace
