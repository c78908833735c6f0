// Device files (".dsx") read into the data sources of a project record's
// tree: the prepared text byte for byte, the parameter records, the
// numbering of data sources and files, and the refusals with their texts.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <fstream>
#include <memory>
#include <string>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"

namespace {

using qvtest::Str;

// A document's side: a hand-made project tree whose count rows grow and
// shrink their lists as the document's do.
class Host : public IFlashDataSourceHost {
 public:
  // Starts both lists at count "0" with one unnumbered pattern item, "DataSource" and inside it
  // "File". The numbered items are later copied from these patterns, so a row that is missing here
  // is missing from each copy too.
  Host() : root(std::make_unique<CProperty>(0, "Properties", "Properties", 0)) {
    CProperty* sources = root->AddChildProperty("DataSources", "DataSources", 0, 0);
    CProperty* count = sources->AddChildProperty("DataSourceCount", "DataSourceCount", 1, 0);
    count->SetValue("0");
    // Ties the count row to its list: OnPropertyChanged looks for a sibling whose display name
    // equals this text, and returns early when it is empty.
    count->Schema().partnerName = "DataSource";
    CProperty* source = sources->AddChildProperty("DataSource", "DataSource", 0, 0);
    source->SetCountPropertyName("DataSourceCount");
    // Numbering base of the list: items get this uid plus 0, 1, 2 and so on, so the first copy is
    // labelled uid="1".
    source->Schema().uid = 1;
    source->AddChildProperty("FriendlyName", "FriendlyName", 1, 0);
    source->AddChildProperty("DSPGUID", "DSPGUID", 1, 0)->SetValue("{0A1B}");
    source->AddChildProperty("KelvoObjectID", "KelvoObjectID", 48, 0)->SetValue("0");
    CProperty* files = source->AddChildProperty("DSPFiles", "DSPFiles", 0, 0);
    CProperty* numFiles = files->AddChildProperty("NumFiles", "NumFiles", 1, 0);
    numFiles->SetValue("0");
    numFiles->Schema().partnerName = "File";
    CProperty* file = files->AddChildProperty("File", "File", 0, 0);
    file->SetCountPropertyName("NumFiles");
    file->Schema().uid = 1;
    file->AddChildProperty("XMLScript", "XMLScript", 1, 0);
  }
  CProperty* Sources() const { return root->FindPropertyByName("DataSources", 1); }
  CProperty* Find(const char* displayName) const { return root->FindPropertyByDisplayName(displayName); }

  CProperty* ProjectTree() override { return root.get(); }
  CString ProjectPath() const override { return "/projects/Hall.qvp"; }
  bool DocumentClosing() const override { return closing; }
  // Brings the list beside a count row to the length the row holds. With the pattern at uid 1 and
  // the value "2", the items uid="1" and uid="2" exist afterwards; with "0" just the pattern is
  // left. The caller has to write the new value into the row first.
  void OnPropertyChanged(CProperty* count) override {
    CProperty* list = count->GetParent();
    const CString element = count->Schema().partnerName;
    if (element.IsEmpty()) return;  // no count row
    CProperty* pattern = nullptr;
    for (int i = 0; i < list->GetChildCount(); ++i)
      if (list->GetChildAt(i)->GetDisplayName() == element) pattern = list->GetChildAt(i);
    // Text that is empty or not a number gives 0 here, which removes the numbered items.
    const int wanted = std::atoi(count->GetValue().GetString());
    int have = 0;
    // Runs from the end, since removing a child moves the ones after it down one index.
    for (int i = list->GetChildCount() - 1; i >= 0; --i) {
      CProperty* item = list->GetChildAt(i);
      // The pattern's display name has no " uid=" part, so it is passed over and survives even a
      // count of 0.
      if (item->GetDisplayName().Find(element + " uid=") != 0) continue;
      // The distance from the pattern's uid is the item's place in the list. With a wanted count
      // of 1, uid 1 has place 0 and stays, while uid 2 has place 1 and goes.
      if (item->Schema().uid - pattern->Schema().uid >= wanted)
        list->RemoveChild(item, 1, 1);
      else
        ++have;
    }
    // Continues at the number of items kept, which gives unused uids only while the numbering has
    // no gaps.
    for (int n = have; n < wanted; ++n) {
      CString label;
      label.Format("%s uid=\"%d\"", element.GetString(), pattern->Schema().uid + n);
      CProperty* item = list->AddChildProperty(label.GetString(), label.GetString(), pattern->GetKind(), 0);
      item->Schema().uid = pattern->Schema().uid + n;
      // Copies the pattern's whole subtree, current values included. A new data source therefore
      // starts with the pattern's DSPGUID, and its own NumFiles row can grow a File list in the
      // same way.
      item->DuplicateChildrenOf(pattern, 0);
    }
  }
  std::vector<DSPParam>& DspParameters() override { return records; }
  std::vector<CString>& DspFileNames() override { return fileNames; }
  // Plays the user's answer. The request is stored before the choices are written into it, so the
  // tests see in it what the container asked, and a cancel leaves the request untouched.
  bool RunAddDeviceDialog(AddDeviceRequest& request) override {
    asked = request;
    if (cancel) return false;
    request.addAsNew = choice.addAsNew;
    request.number = choice.number;
    request.checkedNumbers = choice.checkedNumbers;
    return true;
  }
  // Eight slots, which the add test sees again as a slotEnd of 9 when the first number is 1.
  bool DataSourceSlots(int& slots) const override {
    slots = 8;
    return true;
  }
  // Only answers whether a record with this number and title is held; nothing is replaced. A true
  // result is what keeps a second add of the same file from raising NumFiles.
  bool ReplaceHeldDspFile(int number, const CString& title) override {
    for (const DSPParam& r : records)
      if (r.number == number && r.fileTitle == title) return true;
    return false;
  }
  // Knows a single control name and leaves the entry alone for others, so a test can provoke a
  // failed lookup with any other name.
  bool FindDataSourceControl(const CString& name, FlashLibraryEntry& entry) override {
    if (name != "DSPDataSource") return false;
    entry.controlName = name;
    return true;
  }
  // Logs each request as control, scratch name and description path joined by bars, then fills the
  // scratch object and returns its own PropertyRoot. "Broken" is logged as well before it fails,
  // so a refused build still shows in the log.
  CProperty* BuildControlTree(const FlashLibraryEntry& entry, mySWF& scratch) override {
    built.push_back(Str(entry.controlName) + "|" + Str(scratch.Name) + "|" + Str(scratch.ControlXmlPath));
    if (entry.controlName == "Broken") return nullptr;
    scratch.CreateRootProperty(nullptr, entry.controlName);
    if (entry.controlName == "DSP_Button") {
      // A library control's tree: its rows below a "Properties" node.
      CProperty* rows = scratch.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0);
      rows->AddChildProperty("Label", "Label", 1, 0)->SetValue("Mute");
      CProperty* device = rows->AddChildProperty("DSPDevice", "DSPDevice", 51, 0);
      device->SetValue("old");
      device->SetSelectedIndex(2);
      CProperty* size = rows->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
      size->AddChildProperty("Width", "Width", 1, 0)->SetValue("120");
      return scratch.PropertyRoot;
    }
    // Any other control gets the rows of the "DataSource" pattern directly below the root, without
    // a "Properties" node between.
    scratch.PropertyRoot->DuplicateChildrenOf(Sources()->FindPropertyByDisplayName("DataSource"), 0);
    return scratch.PropertyRoot;
  }
  // Gives the same id on each call, so the tests can tell that an id was assigned but not that two
  // ids differ.
  void AssignFreeJoin(CProperty* property) override { property->SetValue("4001"); }
  // The document gives the row a GUID of its own (here one a call).
  void AssignDataSourceGuid(CProperty* guid) override {
    // The old value has to be noted before SetValue overwrites it; the tests use it to show that
    // the row still held the pattern's GUID. The size after the push numbers the new one, so the
    // first call gives {NEW-1}.
    guidsAsked.push_back(Str(guid->GetValue()));
    guid->SetValue(("{NEW-" + std::to_string(guidsAsked.size()) + "}").c_str());
  }
  void AddKelvoObjectRecord(const CString& friendly, const CString& guid, const CString& id) override {
    kelvoRecords.push_back(Str(friendly) + "|" + Str(guid) + "|" + Str(id));
  }
  void HandleEnumeration(const CString&, int) override {}
  void AddDspCategory(const CString& group, int position) override {
    categories.push_back(Str(group) + "@" + std::to_string(position));
  }
  void GenerateDspControl(const DSPParam& record) override { generated.push_back(Str(record.name)); }
  void SetDataSourceOperation(int running) override { operation.push_back(running); }
  void SetProgressText(const CString& text) override { progress.push_back(Str(text)); }
  void StepProgress(int count) override { progress.push_back(std::to_string(count)); }
  // Text and icon go into two lists in step, so the same index in both belongs to one report.
  void ReportDataSourceError(const CString& text, UINT icon) override {
    reports.push_back(Str(text));
    reportIcons.push_back(icon);
  }
  // What went to the document's reporter, and its icons.
  std::vector<std::string> reports;
  std::vector<UINT> reportIcons;
  int AnsiCodePage() const override { return codePage; }

  std::unique_ptr<CProperty> root;
  std::vector<DSPParam> records;
  std::vector<CString> fileNames;
  AddDeviceRequest choice, asked;
  bool cancel = false, closing = false;
  int codePage = 1252;
  std::vector<std::string> kelvoRecords, categories, generated, progress, built, guidsAsked;
  std::vector<int> operation;
};

// Four objects for the different outcomes: a Fader whose id is nested in Meta, an object with an
// id but no Type, a Button, and a Meter without an id. Only the Fader and the Button become
// records. The runs of spaces and the euro sign exercise the escaping.
const char* const kMixer =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Device DeviceType=\"DSP-Tesira\" Lang=\"en\">\n"
    "  <Block>\n"
    "    <ZKGObject Type=\"Fader\" ReadOnly=\"TRUE\">\n"
    "      <ControlTitle>A   B</ControlTitle>\n"
    "      <Meta><DSPParameterId>gain.1</DSPParameterId></Meta>\n"
    "    </ZKGObject>\n"
    "  </Block>\n"
    "  <ZKGObject ReadOnly=\"false\"><DSPParameterId>untyped</DSPParameterId></ZKGObject>\n"
    "  <ZKGObject Type=\"Button\"><ControlTitle>Mute \xE2\x82\xAC</ControlTitle><ButtonLabel>On  Off</ButtonLabel>"
    "<DSPParameterId>mute.1</DSPParameterId><PresetName>P \xC3\xA9</PresetName></ZKGObject>\n"
    "  <ZKGObject Type=\"Meter\"><ControlTitle>No id</ControlTitle></ZKGObject>\n"
    "</Device>\n";

// Joins a container to the host above and collects its log lines and message boxes. Boxes are
// answered with IDOK at once, so a test can require that none appeared without waiting for a user.
class DataSourcesTest : public ::testing::Test {
 protected:
  DataSourcesTest() : container(&app) {
    container.SetDataSourceHost(&host);
    container.SetLogTarget([this](const CString& line) { log.push_back(Str(line)); });
    old = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.str());
      return IDOK;
    });
  }
  // The presenter is shared beyond this fixture and its lambda captures this, so the former one
  // must be put back before the object is gone.
  ~DataSourcesTest() override { qv::ui::SetMessageBoxPresenter(old); }
  // Binary mode keeps the line ends as written. The temporary stream is closed at the end of its
  // statement, so the file is complete before its path is returned.
  std::string Write(const char* name, const std::string& text) {
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  qvtest::TempDir folder;
  // app and host stand before container, so they are destroyed after it and the pointers it was
  // given stay valid for its whole life.
  FlashAppState app;
  Host host;
  CFlashContainer container;
  qv::ui::MessageBoxPresenter old;
  std::vector<std::string> boxes, log;
};

// The expected text is the document printed anew: indents of four spaces, a rewritten declaration,
// one element a line. In a run of spaces all but the last become !#160;, so three give two escapes
// and a space, while the two in "On  Off" give one.
TEST_F(DataSourcesTest, AFileIsPreparedWithItsTextsEscapedForCodePage1252) {
  CString language;
  const CString text = container.ReadDspFile(language, Write("Mixer.dsx", kMixer).c_str());
  EXPECT_EQ(Str(language), "en");
  EXPECT_EQ(Str(text),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
            "<Device DeviceType=\"DSP-Tesira\" Lang=\"en\">\n"
            "    <Block>\n"
            "        <ZKGObject Type=\"Fader\" ReadOnly=\"TRUE\">\n"
            "            <ControlTitle>A!#160;!#160; B</ControlTitle>\n"
            "            <Meta>\n"
            "                <DSPParameterId>gain.1</DSPParameterId>\n"
            "            </Meta>\n"
            "        </ZKGObject>\n"
            "    </Block>\n"
            "    <ZKGObject ReadOnly=\"false\">\n"
            "        <DSPParameterId>untyped</DSPParameterId>\n"
            "    </ZKGObject>\n"
            "    <ZKGObject Type=\"Button\">\n"
            "        <ControlTitle>Mute !#8364;</ControlTitle>\n"
            "        <ButtonLabel>On!#160; Off</ButtonLabel>\n"
            "        <DSPParameterId>mute.1</DSPParameterId>\n"
            "        <PresetName>P \xC3\xA9</PresetName>\n"
            "    </ZKGObject>\n"
            "    <ZKGObject Type=\"Meter\">\n"
            "        <ControlTitle>No id</ControlTitle>\n"
            "    </ZKGObject>\n"
            "</Device>\n");
  // Double-byte code pages keep the texts; other single-byte ones convert a
  // text that begins above 255 and keep the rest.
  struct Case {
    int codePage;
    const char* in;
    // Whether runs of spaces are escaped as well; characters above 255 are escaped under 1252 with
    // either setting.
    bool spaces;
    const char* out;
  };
  // The euro sign is U+20AC, decimal 8364, hence !#8364;. The accented e is U+00E9, decimal 233,
  // and stays as it is because it lies below 256. A single space stays too, even with the space
  // flag set.
  for (const Case& c :
       {Case{1252, "A   B", true, "A!#160;!#160; B"}, Case{1252, "A   B", false, "A   B"}, Case{1252, " ", true, " "},
        Case{1252, "\xE2\x82\xAC 1", false, "!#8364; 1"}, Case{1252, "\xC3\xA9", true, "\xC3\xA9"},
        Case{1251, "\xE2\x82\xAC", true, "\xE2\x82\xAC"}, Case{1251, "A\xE2\x82\xAC", true, "A\xE2\x82\xAC"}})
    EXPECT_EQ(Str(CFlashContainer::EscapeDspText(c.in, c.spaces, c.codePage, &host)), c.out) << c.codePage << c.in;
  // ReadDspFile takes the code page from the host, so the same file now keeps its three plain
  // spaces.
  host.codePage = 936;
  EXPECT_NE(Str(container.ReadDspFile(language, Write("Mixer.dsx", kMixer).c_str())).find("<ControlTitle>A   B<"),
            std::string::npos);
}

// Follows one file from disk into the tree, the records and the host's calls. The data source and
// its file item must exist first, so both count rows are raised by hand, the outer one before the
// inner.
TEST_F(DataSourcesTest, AFileReadIntoADataSourceGivesOneRecordPerTypedParameterWithAnId) {
  host.Sources()->FindPropertyByName("DataSourceCount", 1)->SetValue("1");
  host.OnPropertyChanged(host.Sources()->FindPropertyByName("DataSourceCount", 1));
  CProperty* source = host.Find("DataSource uid=\"1\"");
  ASSERT_NE(source, nullptr);
  CProperty* numFiles = source->FindPropertyByName("NumFiles", 1);
  numFiles->SetValue("1");
  host.OnPropertyChanged(numFiles);
  CProperty* file = source->FindPropertyByDisplayName("File uid=\"1\"");
  ASSERT_NE(file, nullptr);
  const std::string path = Write("Mixer.dsx", kMixer);
  // Mode 1 reads the file at the path, and the text argument stays empty.
  ASSERT_EQ(container.LoadDspScript(file, source, "", path.c_str(), 1), 1);
  ASSERT_EQ(host.records.size(), 2u);
  const DSPParam& fader = host.records[0];
  EXPECT_EQ(Str(fader.projectPath), "/projects/Hall.qvp");
  // Built from the data source number, the device type without its "DSP-" prefix, and the file
  // name without its extension.
  EXPECT_EQ(Str(fader.groupName), "DSP1-[Tesira]-Mixer");
  EXPECT_EQ(Str(fader.fileTitle), "Mixer");
  EXPECT_EQ(Str(fader.deviceType), "Tesira");
  EXPECT_EQ(fader.number, 1);
  EXPECT_EQ(Str(fader.controlType), "Fader");
  EXPECT_EQ(fader.readOnly, 1);
  EXPECT_EQ(Str(fader.controlTitle), "A!#160;!#160; B");
  EXPECT_EQ(Str(fader.parameterId), "gain.1");
  EXPECT_EQ(Str(fader.name), "gain.1");
  // The form in which a device row names a parameter: the id, then the number of its data source
  // in brackets.
  EXPECT_EQ(Str(fader.Entry()), "gain.1:DSP(1)");
  // The object's own XML, printed from column zero and taken from the prepared text, so the
  // escapes are already in it.
  EXPECT_EQ(Str(fader.elementXml),
            "<ZKGObject Type=\"Fader\" ReadOnly=\"TRUE\">\n"
            "    <ControlTitle>A!#160;!#160; B</ControlTitle>\n"
            "    <Meta>\n"
            "        <DSPParameterId>gain.1</DSPParameterId>\n"
            "    </Meta>\n"
            "</ZKGObject>\n");
  EXPECT_EQ(Str(host.records[1].controlType), "Button");
  EXPECT_EQ(host.records[1].readOnly, 0);
  EXPECT_EQ(Str(host.records[1].parameterId), "mute.1");
  // Only the typed Meter without an id is logged. The object without a Type is dropped with no
  // line, although it has an id.
  EXPECT_EQ(log, std::vector<std::string>{"WARNING! DSPParameterId is Empty. Control skipped : No id"});
  // The file item names the file; the data source its device type.
  EXPECT_EQ(Str(file->GetValue()), "Mixer");
  // The bar closes the single choice, and index 0 selects it.
  EXPECT_EQ(Str(file->GetChoiceList()), "Mixer|");
  EXPECT_EQ(file->GetSelectedIndex(), 0);
  EXPECT_EQ(Str(source->FindPropertyByName("FriendlyName", 1)->GetValue()), "Tesira");
  EXPECT_EQ(Str(file->FindPropertyByName("XMLScript", 1)->GetValue())
                .rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Device", 0),
            0u);
  EXPECT_EQ(host.categories, std::vector<std::string>{"DSP1-[Tesira]-Mixer@1"});
  EXPECT_EQ(host.generated, (std::vector<std::string>{"gain.1", "mute.1"}));
  // The step count equals the number of records made, not the four objects in the file.
  EXPECT_EQ(host.progress, (std::vector<std::string>{"Adding DSP controls...", "2"}));
  // The same file again: still one record per parameter id.
  ASSERT_EQ(container.LoadDspScript(file, source, "", path.c_str(), 1), 1);
  EXPECT_EQ(host.records.size(), 2u);
  // Checked after the second load, so a title entered twice would show as a second element.
  EXPECT_EQ(host.fileNames, std::vector<CString>{"Mixer"});
}

// Tells the refusals apart by result, report and log line. A file that fails must leave no records
// and no XMLScript text behind.
TEST_F(DataSourcesTest, DamagedAndEmptyFilesAreRefusedWithTheirTexts) {
  host.Sources()->FindPropertyByName("DataSourceCount", 1)->SetValue("1");
  host.OnPropertyChanged(host.Sources()->FindPropertyByName("DataSourceCount", 1));
  CProperty* source = host.Find("DataSource uid=\"1\"");
  CProperty* numFiles = source->FindPropertyByName("NumFiles", 1);
  numFiles->SetValue("1");
  host.OnPropertyChanged(numFiles);
  CProperty* file = source->FindPropertyByDisplayName("File uid=\"1\"");
  // Not well formed: the file cannot be loaded.
  const std::string damaged = Write("Broken.dsx", "<Device DeviceType=\"DSP-X\">\n<ZKGObject Type=\"A\">\n</Device>\n");
  // The ZKGObject is closed by its own tag but Type stays unproblematic; the load has to give 0
  // rather than a partly read device.
  EXPECT_EQ(container.LoadDspScript(file, source, "", damaged.c_str(), 1), 0);
  // Reported to the document, never a box of the library's own.
  EXPECT_EQ(boxes, std::vector<std::string>{});
  EXPECT_EQ(host.reports, std::vector<std::string>{"Failed to load file.\n" + damaged});
  EXPECT_EQ(host.reportIcons, std::vector<UINT>{MB_ICONSTOP});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "File read error : " + damaged + " Error document empty.. Examine code at Row=0 , Col=0.");
  // A damaged text given as it is: the parser's place of the fault.
  host.reports.clear();
  log.clear();
  // With text instead of a path, the log names the source by the item's value, so that is set
  // first.
  file->SetValue("Broken");
  // Mode 2 takes the text argument. The fault is placed at row 3, column 1, where the closing
  // Device tag stands, and it goes to the log alone, not to the reporter.
  EXPECT_EQ(container.LoadDspScript(file, source, "<Device DeviceType=\"DSP-X\">\n<ZKGObject Type=\"A\">\n</Device>\n",
                                    "", 2),
            0);
  EXPECT_TRUE(host.reports.empty());
  EXPECT_EQ(
      log, std::vector<std::string>{"File read error : Broken Error reading end tag.. Examine code at Row=3 , Col=1."});
  // Only untyped objects and objects without an id: refused in a box.
  log.clear();
  // Well formed, but neither object can become a record: the first has an id and no Type, the
  // second a Type and no id.
  const std::string empty =
      Write("Empty.dsx",
            "<Device DeviceType=\"DSP-X\"><ZKGObject><DSPParameterId>a</DSPParameterId></ZKGObject>"
            "<ZKGObject Type=\"Knob\"><ControlTitle>T</ControlTitle></ZKGObject></Device>");
  EXPECT_EQ(container.LoadDspScript(file, source, "", empty.c_str(), 1), 0);
  EXPECT_EQ(boxes, std::vector<std::string>{});
  // Row and column are 0 because the parser found no fault; the refusal comes from the lack of
  // usable parameters.
  EXPECT_EQ(host.reports, std::vector<std::string>{"File read error : " + empty + " . Examine code at Row=0 , Col=0."});
  EXPECT_EQ(log, std::vector<std::string>{"WARNING! DSPParameterId is Empty. Control skipped : T"});
  EXPECT_TRUE(host.records.empty());
  EXPECT_TRUE(Str(file->FindPropertyByName("XMLScript", 1)->GetValue()).empty());
  // No file item, no XMLScript row, an item of no data source, a closing
  // document, an unknown mode.
  EXPECT_EQ(container.LoadDspScript(nullptr, source, "", empty.c_str(), 1), -1);
  CProperty bare(1, "File", "File uid=\"9\"", 0);
  EXPECT_EQ(container.LoadDspScript(&bare, source, "", empty.c_str(), 1), -1);
  // Sources() is the list that holds the data sources, not one of them.
  EXPECT_EQ(container.LoadDspScript(file, host.Sources(), "", empty.c_str(), 1), 0);
  EXPECT_EQ(container.LoadDspScript(file, source, "", empty.c_str(), 4), 0);
  // Set last, because from here on the host reports a closing document to any further load.
  host.closing = true;
  EXPECT_EQ(container.LoadDspScript(file, source, "", empty.c_str(), 1), 0);
}

// Covers the two readers below LoadDspScript directly. Both need a DeviceType attribute on the
// root, but an empty type after "DSP-" is accepted.
TEST_F(DataSourcesTest, TheDeviceTypeGoesIntoTheGroupNameAndTheIdsAreListed) {
  TiXmlDocument document;
  document.Parse("<D DeviceType=\"DSP-\"><ZKGObject Type=\"A\"><DSPParameterId>p</DSPParameterId></ZKGObject></D>");
  DSPParam record;
  record.groupName = "DSP3-Mixer";
  EXPECT_EQ(container.ReadDspParameters(document, record), 1);
  // The type goes in brackets after the number part of the name, and the brackets stay when the
  // type is empty.
  EXPECT_EQ(Str(record.groupName), "DSP3-[]-Mixer");
  EXPECT_EQ(Str(record.deviceType), "");
  TiXmlDocument none;
  none.Parse("<D><ZKGObject Type=\"A\"><DSPParameterId>p</DSPParameterId></ZKGObject></D>");
  EXPECT_EQ(container.ReadDspParameters(none, record), 0);

  std::vector<CString> ids;
  EXPECT_EQ(container.ListDspParameterIds(Write("Mixer.dsx", kMixer).c_str(), "", ids), 1);
  // Typed objects are listed in document order, and one without an id gives an empty entry instead
  // of being skipped. The object without a Type is left out, so the list has three entries where
  // loading gives two records.
  EXPECT_EQ(ids, (std::vector<CString>{"gain.1", "mute.1", ""}));
  ids.clear();
  // With an empty path the second argument is parsed as the document itself.
  EXPECT_EQ(container.ListDspParameterIds("", "<D DeviceType=\"DSP-Q\"><ZKGObject Type=\"B\"/></D>", ids), 1);
  EXPECT_EQ(ids, std::vector<CString>{""});
  // The three refusals: no DeviceType, a root that is never closed, and a file that does not
  // exist.
  EXPECT_EQ(container.ListDspParameterIds("", "<D><ZKGObject Type=\"B\"/></D>", ids), 0);
  EXPECT_EQ(container.ListDspParameterIds("", "<D DeviceType=\"x\">", ids), 0);
  EXPECT_EQ(container.ListDspParameterIds(folder.file("missing.dsx").c_str(), "", ids), 0);
}

// Takes the whole way of an added file: dialog, count rows, load, id and GUID, then the id record.
// Number 2 is chosen while the count is 0, so the count has to rise to 2 for the item to exist.
TEST_F(DataSourcesTest, AFileAddedAsANewDataSourceAboveTheCountRaisesIt) {
  host.choice.addAsNew = 1;
  host.choice.number = 2;
  const std::string path = Write("Mixer.dsx", kMixer);
  EXPECT_EQ(container.AddDspFile({"", path.c_str(), 1}), 1);
  EXPECT_EQ(Str(host.asked.title), "Add DSP Device");
  EXPECT_EQ(Str(host.asked.message),
            "Please choose one of the following actions below for the following file:\r\nMixer.dsx");
  EXPECT_EQ(host.asked.firstNumber, 1);
  // One past the last slot: eight slots from number 1 end at 8.
  EXPECT_EQ(host.asked.slotEnd, 9);
  EXPECT_EQ(Str(host.Sources()->FindPropertyByName("DataSourceCount", 1)->GetValue()), "2");
  CProperty* source = host.Find("DataSource uid=\"2\"");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(Str(source->GetValue()), "DSP 2");
  EXPECT_EQ(Str(source->FindPropertyByName("NumFiles", 1)->GetValue()), "1");
  CProperty* file = source->FindPropertyByDisplayName("File uid=\"1\"");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Str(file->GetValue()), "Mixer");
  // Kind 48 is the KelvoObjectID row, which held "0" in the pattern until AssignFreeJoin filled
  // it.
  EXPECT_EQ(Str(source->FindPropertyById(48)->GetValue()), "4001");
  // The new item came with the list's first item's GUID: the document
  // gives it one of its own, which the ID table records.
  EXPECT_EQ(host.guidsAsked, std::vector<std::string>{"{0A1B}"});
  EXPECT_EQ(Str(source->FindPropertyByName("DSPGUID", 1)->GetValue()), "{NEW-1}");
  // Holds the friendly name, the new GUID and the new id together, so it has to be written after
  // the load and both assignments; earlier it would carry {0A1B} or "0".
  EXPECT_EQ(host.kelvoRecords, std::vector<std::string>{"Tesira|{NEW-1}|4001"});
  ASSERT_EQ(host.records.size(), 2u);
  EXPECT_EQ(Str(host.records[0].groupName), "DSP2-[Tesira]-Mixer");
  // The operation mark is set once and cleared once around the whole add.
  EXPECT_EQ(host.operation, (std::vector<int>{1, 0}));
  // Appended to the same data source again: the document holds the file.
  host.choice.addAsNew = 0;
  host.choice.checkedNumbers = {2};
  // Counts as success although nothing is added: ReplaceHeldDspFile finds number 2 with the title
  // "Mixer", so NumFiles and the records stay as they were.
  EXPECT_EQ(container.AddDspFile({"", path.c_str(), 1}), 1);
  EXPECT_EQ(Str(source->FindPropertyByName("NumFiles", 1)->GetValue()), "1");
  EXPECT_EQ(host.records.size(), 2u);
}

// The count rows are raised before the file is read, so each failure has to lower them again. The
// results differ: 0 for a failed load, -1 for an unusable file entry, -2 for a cancel.
TEST_F(DataSourcesTest, AFailedAddPutsTheCountsBackAndACancelChangesNothing) {
  host.choice.addAsNew = 1;
  host.choice.number = 3;
  const std::string empty = Write("Empty.dsx", "<Device DeviceType=\"DSP-X\"><ZKGObject Type=\"K\"/></Device>");
  EXPECT_EQ(container.AddDspFile({"", empty.c_str(), 1}), 0);
  EXPECT_EQ(Str(host.Sources()->FindPropertyByName("DataSourceCount", 1)->GetValue()), "0");
  EXPECT_EQ(host.Find("DataSource uid=\"3\""), nullptr);
  // The mark is cleared on the failing path as well.
  EXPECT_EQ(host.operation, (std::vector<int>{1, 0}));
  // An existing data source keeps its files when a new one fails.
  host.choice.number = 1;
  ASSERT_EQ(container.AddDspFile({"", Write("Mixer.dsx", kMixer).c_str(), 1}), 1);
  host.choice.addAsNew = 0;
  host.choice.checkedNumbers = {1};
  EXPECT_EQ(container.AddDspFile({"", empty.c_str(), 1}), 0);
  CProperty* source = host.Find("DataSource uid=\"1\"");
  EXPECT_EQ(Str(source->FindPropertyByName("NumFiles", 1)->GetValue()), "1");
  // NumFiles had gone to 2 for the new file; putting it back to 1 must also remove the item made
  // for it.
  EXPECT_EQ(source->FindPropertyByDisplayName("File uid=\"2\""), nullptr);
  EXPECT_EQ(Str(host.Sources()->FindPropertyByName("DataSourceCount", 1)->GetValue()), "1");
  // A file entry without its XMLScript row: -1 for the caller's message.
  source->FindPropertyByDisplayName("File")->DeleteChildren();
  // New File items are copied from the pattern just emptied, so this one arrives without an
  // XMLScript row. The file needs a new title, since "Mixer" is already held for data source 1 and
  // would need no new item.
  EXPECT_EQ(container.AddDspFile({"", Write("Other.dsx", kMixer).c_str(), 1}), -1);
  // Cancelled in the dialog.
  host.cancel = true;
  host.operation.clear();
  EXPECT_EQ(container.AddDspFile({"", empty.c_str(), 1}), -2);
  // A cancel still runs between the set and the clear of the mark.
  EXPECT_EQ(host.operation, (std::vector<int>{1, 0}));
  // Without the data-source rows.
  host.cancel = false;
  // Removes the count row and the pattern together, so there is nothing to raise or to copy from.
  host.Sources()->DeleteChildren();
  EXPECT_EQ(container.AddDspFile({"", empty.c_str(), 1}), 0);
}

// Adds a data source from a library entry, at the end of the list and without a device file. The
// file entry is made but stays unfilled.
TEST_F(DataSourcesTest, ADataSourceControlAppendsADataSourceWithAFileEntryAndAFreeId) {
  host.Sources()->FindPropertyByName("DataSourceCount", 1)->SetValue("1");
  host.OnPropertyChanged(host.Sources()->FindPropertyByName("DataSourceCount", 1));
  FlashLibraryEntry entry;
  entry.controlName = "Mixer";
  entry.isDataSourceControl = 1;
  // The result is 0 here and also below, where the rows are missing, so only the tree shows
  // whether something was added.
  EXPECT_EQ(container.AddDataSource(entry), 0);
  EXPECT_EQ(Str(host.Sources()->FindPropertyByName("DataSourceCount", 1)->GetValue()), "2");
  CProperty* source = host.Find("DataSource uid=\"2\"");
  ASSERT_NE(source, nullptr);
  // The control's name followed by the item's number, where a file added through the dialog gives
  // "DSP 2".
  EXPECT_EQ(Str(source->GetValue()), "Mixer 2");
  EXPECT_EQ(Str(source->FindPropertyByName("NumFiles", 1)->GetValue()), "1");
  EXPECT_NE(source->FindPropertyByDisplayName("File uid=\"1\""), nullptr);
  EXPECT_EQ(Str(source->FindPropertyById(48)->GetValue()), "4001");
  EXPECT_EQ(host.guidsAsked, std::vector<std::string>{"{0A1B}"});
  EXPECT_EQ(Str(source->FindPropertyByName("DSPGUID", 1)->GetValue()), "{NEW-1}");
  EXPECT_EQ(host.operation, (std::vector<int>{1, 0}));
  // Without the data-source rows nothing changes.
  host.Sources()->DeleteChildren();
  EXPECT_EQ(container.AddDataSource(entry), 0);
  EXPECT_EQ(host.Sources()->GetChildCount(), 0);
}

// Copies the rows under the built tree's "Properties" node, not the node itself, and then adjusts
// the device row to the entry. The target keeps the rows it already had.
TEST_F(DataSourcesTest, ALibraryControlsRowsAreCopiedBelowTheTargetWithTheirValues) {
  CProperty target(0, "Slot", "Slot", 0);
  target.AddChildProperty("Stale", "Stale", 1, 0);
  // The copied rows have to take on this uid, which the device row is checked for below.
  target.SetItemUid(7);
  // These three are set beforehand so that the zeros checked after the call show that the copy
  // resets them.
  app.pendingCommandProperty = 1;
  container.m_bPasteLoad = 1;
  container.m_bSuppressSelectionEcho = 1;
  FlashLibraryEntry entry;
  entry.controlName = "DSP_Button";
  entry.descriptionFile = "/lib/controls/DSP_Button.xml";
  entry.dspLabel = "gain.1:DSP(2)";
  entry.isDsp = 1;
  ASSERT_EQ(container.CopyControlProperties(entry, &target), 1);
  EXPECT_EQ(host.built, (std::vector<std::string>{"DSP_Button|DSP_Button|/lib/controls/DSP_Button.xml"}));
  // The rows follow what the target had; the device row names the entry's
  // device and chooses nothing.
  ASSERT_EQ(target.GetChildCount(), 4);
  EXPECT_EQ(Str(target.GetChildAt(0)->GetName()), "Stale");
  EXPECT_EQ(Str(target.GetChildAt(1)->GetValue()), "Mute");
  const CProperty* device = target.FindPropertyById(51);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(Str(device->GetValue()), "gain.1:DSP(2)");
  // The library's row had index 2, which would point to an unrelated choice once the value is
  // replaced.
  EXPECT_EQ(device->GetSelectedIndex(), -1);
  EXPECT_EQ(device->GetParent(), &target);
  EXPECT_EQ(device->GetItemUid(), 7);
  // Width sits one level down, below PositionAndSize, so this shows that nested rows come along.
  EXPECT_EQ(Str(target.FindPropertyByName("Width", 1)->GetValue()), "120");
  EXPECT_EQ(app.pendingCommandProperty, 0);
  EXPECT_EQ(container.m_bPasteLoad, 0);
  EXPECT_EQ(container.m_bSuppressSelectionEcho, 0);

  // A control that is no DSP control keeps its device row as built.
  CProperty plain(0, "Plain", "Plain", 0);
  entry.isDsp = 0;
  ASSERT_EQ(container.CopyControlProperties(entry, &plain), 1);
  EXPECT_EQ(Str(plain.FindPropertyById(51)->GetValue()), "old");

  // A tree that cannot be built, or no document: nothing copied.
  CProperty other(0, "Other", "Other", 0);
  entry.controlName = "Broken";
  EXPECT_EQ(container.CopyControlProperties(entry, &other), 0);
  EXPECT_EQ(other.GetChildCount(), 0);
  // The name is set back to a control that can be built, so the refusal can only come from the
  // missing host.
  container.SetDataSourceHost(nullptr);
  entry.controlName = "DSP_Button";
  EXPECT_EQ(container.CopyControlProperties(entry, &other), 0);
  EXPECT_EQ(other.GetChildCount(), 0);
}

// Shows which mode uses the name argument, and that the old rows are given up only once a control
// has been found.
TEST_F(DataSourcesTest, ADataSourceItemIsRebuiltFromTheLibrarysDataSourceControl) {
  host.Sources()->FindPropertyByName("DataSourceCount", 1)->SetValue("1");
  host.OnPropertyChanged(host.Sources()->FindPropertyByName("DataSourceCount", 1));
  CProperty* source = host.Find("DataSource uid=\"1\"");
  ASSERT_NE(source, nullptr);
  source->AddChildProperty("Leftover", "Leftover", 1, 0);
  // Mode 0 takes the library's DSPDataSource control; its rows replace the item's.
  ASSERT_EQ(container.BuildDataSourceProperties(source, 0, "Ignored"), 1);
  // "Ignored" appears nowhere, so mode 0 does not use the name. The last part is empty because the
  // host fills in no description path.
  EXPECT_EQ(host.built, (std::vector<std::string>{"DSPDataSource|DSPDataSource|"}));
  EXPECT_EQ(source->FindPropertyByName("Leftover", 1), nullptr);
  EXPECT_NE(source->FindPropertyByName("NumFiles", 1), nullptr);
  // A named control the library lacks, or another mode: the item stays.
  const int rows = source->GetChildCount();
  // Mode 1 looks the given name up, and the host does not know "Mixer".
  EXPECT_EQ(container.BuildDataSourceProperties(source, 1, "Mixer"), 0);
  // The name is one the host would find, so it is the mode that is refused.
  EXPECT_EQ(container.BuildDataSourceProperties(source, 2, "DSPDataSource"), 0);
  EXPECT_EQ(source->GetChildCount(), rows);
  // Neither refused call got as far as building a tree.
  EXPECT_EQ(host.built.size(), 1u);
}

}  // namespace
