// "Add DSP Device" as a model: the device type read from the file, the
// numbers and data sources offered, the radio rules and what OK hands back.
#include <gtest/gtest.h>

#include "qvwinmodels/adddevice.h"

using qv::windows::CAddDeviceModel;

namespace {

DSPParam Record(int number, const char* type, const char* title) {
  DSPParam record;
  record.number = number;
  record.deviceType = type;
  record.fileTitle = title;
  return record;
}

// The slot range excludes its end: firstNumber 1 and slotEnd 3 offer the numbers 1 and 2. The file
// title to compare with the records is "Amp", from the path.
AddDeviceRequest Request(const char* xml) {
  AddDeviceRequest request;
  request.title = "Add DSP Device";
  request.path = "/devices/Amp.dsx";
  request.xml = xml;
  request.firstNumber = 1;
  request.slotEnd = 3;
  return request;
}

// The type is the root's DeviceType with a leading "DSP-" removed, so "DSP-Quad" and "Quad" both
// give "Quad". "DSP-" leaves nothing and is refused just like a missing attribute, while the
// unclosed root of the last case fails as XML and gets the other message, which names the path.
TEST(AddDeviceModelTest, TheDeviceTypeComesFromTheRootAndBadFilesAreRefused) {
  struct Case {
    const char* xml;
    const char* type;
    const char* refusal;
  };
  const char* const invalid =
      "Error! File is invalid.\nDSP Device Type is empty.\nPlease correct the file then try again.";
  for (const Case& c : {Case{"<?xml version=\"1.0\"?><D DeviceType=\"DSP-Quad\"/>", "Quad", ""},
                        Case{"<D DeviceType=\"Quad\"/>", "Quad", ""}, Case{"<D DeviceType=\"DSP-\"/>", "", invalid},
                        Case{"<D/>", "", invalid},
                        Case{"<D DeviceType=\"x\">", "",
                             "Content in /devices/Amp.dsx is not valid.\nOnly valid xml files can be added."}}) {
    AddDeviceRequest request = Request(c.xml);
    std::vector<DSPParam> records;
    CAddDeviceModel model(request, records);
    EXPECT_EQ(model.Initialize(), c.refusal) << c.xml;
    EXPECT_EQ(model.DeviceType(), c.type) << c.xml;
  }
}

// Slots 1 to 5 are in range. Number 2 belongs to "Octo" and drops out, while 1, 3 and 5 stay
// because their type matches, and 4 is free. The two records numbered 3 make a single row, so
// there are three rows in number order although the records are not sorted.
TEST(AddDeviceModelTest, NumbersOfOtherTypesAreLeftOutAndSameTypeSourcesListedByNumber) {
  AddDeviceRequest request = Request("<D DeviceType=\"DSP-Quad\"/>");
  request.slotEnd = 6;
  const std::vector<DSPParam> records{Record(3, "Quad", "A"), Record(1, "Quad", "B"), Record(3, "Quad", "C"),
                                      Record(2, "Octo", "D"), Record(5, "Quad", "E")};
  CAddDeviceModel model(request, records);
  ASSERT_EQ(model.Initialize(), "");
  EXPECT_EQ(model.Numbers(), (std::vector<int>{1, 3, 4, 5}));
  ASSERT_EQ(model.Rows().size(), 3u);
  EXPECT_EQ(model.Rows()[0].name, "DSP-1");
  EXPECT_EQ(model.Rows()[1].name, "DSP-3");
  EXPECT_EQ(model.Rows()[2].number, 5);
  // A new data source of the number shown.
  EXPECT_TRUE(model.AddAsNew());
  EXPECT_TRUE(model.IsNumberEnabled());
  EXPECT_FALSE(model.IsListEnabled());
  model.SetNumberText("4");
  ASSERT_TRUE(model.Accept());
  EXPECT_EQ(request.addAsNew, 1);
  EXPECT_EQ(request.number, 4);
  // Appended: OK waits for a checked row.
  model.SetAddAsNew(false);
  EXPECT_FALSE(model.IsOkEnabled());
  EXPECT_TRUE(model.IsSelectAllEnabled());
  // Rows are addressed by position, not by number: positions 0 and 2 are the data sources 1 and 5,
  // and those numbers are what the request receives.
  model.CheckRow(0, true);
  model.CheckRow(2, true);
  ASSERT_TRUE(model.Accept());
  EXPECT_EQ(request.addAsNew, 0);
  EXPECT_EQ(request.checkedNumbers, (std::vector<int>{1, 5}));
  model.CheckAll(true);
  ASSERT_TRUE(model.Accept());
  EXPECT_EQ(request.checkedNumbers, (std::vector<int>{1, 3, 5}));
}

// With one row there is nothing to choose, so switching to append leaves it checked and OK enabled
// without a click.
TEST(AddDeviceModelTest, ASingleSourceIsCheckedAtOnceAndASameNamedFileOfAnotherTypeIsRefused) {
  AddDeviceRequest request = Request("<D DeviceType=\"DSP-Quad\"/>");
  std::vector<DSPParam> records{Record(2, "Quad", "Hall")};
  CAddDeviceModel model(request, records);
  ASSERT_EQ(model.Initialize(), "");
  EXPECT_EQ(model.Numbers(), (std::vector<int>{1, 2}));
  model.SetAddAsNew(false);
  EXPECT_TRUE(model.Rows()[0].checked);
  EXPECT_TRUE(model.IsOkEnabled());

  // The record's title equals the file's name but its type is "Octo". Number 1 is therefore not
  // offered, there is no "Quad" source to append to, and OK is refused with the message and then
  // disabled.
  records = {Record(1, "Octo", "Amp")};
  AddDeviceRequest other = Request("<D DeviceType=\"DSP-Quad\"/>");
  CAddDeviceModel clash(other, records);
  ASSERT_EQ(clash.Initialize(), "");
  EXPECT_EQ(clash.Numbers(), std::vector<int>{2});
  EXPECT_FALSE(clash.IsAppendEnabled());
  EXPECT_FALSE(clash.Accept());
  EXPECT_EQ(clash.Message(),
            "Import of a DSP Configuration File with the same file name for a different Device Type (Quad). Please "
            "give this file a unique name to import it.");
  EXPECT_FALSE(clash.IsOkEnabled());

  // Every number taken by another type and none to append to.
  records = {Record(1, "Octo", "X"), Record(2, "Octo", "Y")};
  // Both slots, 1 and 2, hold "Octo", so no number is left and Initialize itself returns the
  // refusal.
  AddDeviceRequest full = Request("<D DeviceType=\"DSP-Quad\"/>");
  CAddDeviceModel none(full, records);
  EXPECT_EQ(none.Initialize(),
            "All available Data Source slots have been used.\nPlease delete a Data Source and try again.");
}

// No records exist, so by the numbers alone both slots would be free; the callback's false is
// enough to refuse. It is asked once, with the slot count 3 - 1 = 2 and the type without its
// prefix.
TEST(AddDeviceModelTest, TheProjectDecidesWhetherASlotIsFree) {
  AddDeviceRequest request = Request("<D DeviceType=\"DSP-Quad\"/>");
  std::vector<DSPParam> records;
  CAddDeviceModel model(request, records);
  std::vector<std::pair<int, std::string>> asked;
  model.SetSlotCheck([&asked](int slots, const CString& type) {
    asked.emplace_back(slots, type.GetString());
    return false;
  });
  EXPECT_EQ(model.Initialize(),
            "All available Data Source slots have been used.\nPlease delete a Data Source and try again.");
  EXPECT_EQ(asked, (std::vector<std::pair<int, std::string>>{{2, "Quad"}}));
}

}  // namespace

namespace {

// OK asks the project about a file of a held name (the number shown, the
// choice, the device type); a cancelled warning keeps the dialog open with
// OK on and the request untouched.
TEST(AddDeviceModelTest, TheProjectsReplaceWarningMayKeepTheDialogOpen) {
  AddDeviceRequest request = Request("<D DeviceType=\"DSP-Quad\"/>");
  std::vector<DSPParam> records{Record(2, "Quad", "Amp")};
  CAddDeviceModel model(request, records);
  ASSERT_TRUE(model.Initialize().IsEmpty());
  std::vector<std::string> asked;
  // The callback captures this by reference, so changing it later changes the next reply: 2 keeps
  // the dialog open, 1 lets OK go on.
  int answer = 2;
  model.SetReplaceCheck([&](int number, bool addAsNew, const CString& type) {
    asked.push_back(std::to_string(number) + (addAsNew ? " new " : " append ") + type.GetString());
    return answer;
  });
  // A value the dialog could not offer; finding it unchanged after the refused OK proves that
  // nothing was written to the request.
  request.number = -5;
  EXPECT_FALSE(model.Accept());
  EXPECT_TRUE(model.IsOkEnabled());
  EXPECT_EQ(request.number, -5);
  model.SetAddAsNew(false);
  answer = 1;
  EXPECT_TRUE(model.Accept());
  // The number passed is the one shown, 1, in both modes, even though the append goes to the
  // checked source 2.
  EXPECT_EQ(asked, (std::vector<std::string>{"1 new Quad", "1 append Quad"}));
  EXPECT_EQ(request.addAsNew, 0);
  EXPECT_EQ(request.checkedNumbers, std::vector<int>{2});
}

}  // namespace
