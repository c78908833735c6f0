// The "Workspace Search" dialog's choices without its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvwinmodels/searchtree.h"

namespace {

using qv::windows::CSearchTreeModel;

// SetName and SetType each store their text and also switch the kind, so GetSearchText answers for
// the choice made last. That is why the text goes from "Kitchen" to "Slider" without a ChooseKind
// between them.
TEST(SearchTreeModel, TheChoicesGiveTheirKindAndText) {
  CSearchTreeModel model(nullptr);
  // OK right after opening searches nothing.
  EXPECT_EQ(model.GetKind(), CSearchTreeModel::kNothing);
  EXPECT_FALSE(model.CanSearchObjectTypes()) << "without a project";
  // "Object on Page(s)" without a type picked hands on ",".
  model.ChooseKind(CSearchTreeModel::kObjectType);
  EXPECT_EQ(model.GetSearchText(), ",");
  model.SetName("Kitchen");
  EXPECT_EQ(model.GetKind(), CSearchTreeModel::kName);
  EXPECT_EQ(model.GetSearchText(), "Kitchen");
  model.SetType("Slider");
  EXPECT_EQ(model.GetKind(), CSearchTreeModel::kObjectType);
  EXPECT_EQ(model.GetSearchText(), "Slider");
  // The name "Kitchen" and the type "Slider" are still set here, yet these kinds give an empty
  // text, so neither leaks into them.
  for (int kind : {2, 3, 4, 5}) {
    model.ChooseKind(kind);
    EXPECT_EQ(model.GetSearchText(), "") << kind;
  }
}

TEST(SearchTreeModel, WithoutAProjectTheWholeListIsOfferedSorted) {
  const std::vector<CString> types = CSearchTreeModel(nullptr).ObjectTypes();
  ASSERT_EQ(types.size(), 50u);
  EXPECT_EQ(types.front(), "Animated Object");
  EXPECT_EQ(types.back(), "Web Timer");
  // The order ignores case, and equal neighbours would pass, since is_sorted fails only where a
  // later name compares less than the one before it.
  EXPECT_TRUE(std::is_sorted(types.begin(), types.end(),
                             [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; }));
}

TEST(SearchTreeModel, TypeNamesByIdAndIdsWithoutOne) {
  const struct {
    int id;
    const char* name;
  } cases[] = {
      {0, "Invalid"},      {1, "Button"},        {10, "Subpage Reference"}, {20, "Button"}, {26, "Sound"}, {28, ""},
      {30, "Embeded App"}, {35, "Pivra Object"}, {36, "Scroll List"},       {39, "List"},   {40, ""},      {-1, ""}};
  // An id without a name gives an empty string, below the range as well (-1), and two ids may
  // share one name, as 1 and 20 do.
  for (const auto& c : cases) EXPECT_EQ(qv::windows::ObjectTypeName(c.id), c.name) << c.id;
}

}  // namespace
