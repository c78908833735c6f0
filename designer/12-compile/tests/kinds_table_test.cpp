// One object of every kind the factory makes, compiled for one panel of
// every conversion family. Each panel is taken as it is in the device
// database, but with every kind on its list, so that every kind reaches its
// compile step. Each kind is compiled alone on the first page of a small
// project; the page's objects are then read back from the family's files
// and compared with those of the same project without the object. A kind
// is written when its records are there; a kind the family has no
// conversion for, or whose conversion has no place in the family's files,
// is left out with the warning of kinds the project does not support; the
// others are those their own compile step leaves out with a warning of its
// own (the older gauge and slider, which do not compile, and the vertical
// list outside GRN), the ids the compile passes over (30, 34) and the
// scripted control, whose run-time script goes to the project rather than
// the page; and no compile stops at a step that is not built.
//
// A project with one object of every kind on its first page compiles, on
// each family, to the output reviewed beside the test (tests/data/kinds, a
// file per family): the binary forms as annotated hex read by the layouts
// of outputlayouts.cpp, the XML and text forms as text, compared entry by
// entry; so do a vertical list and a legend dressed up with every part
// their compile hands over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiledfiles.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/doctemplate.h"
#include "qvcore/logfont.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/liststates.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/script.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvproperties/property.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "qvzip/zip.h"
#include "velkordata/prjxdata.h"
#include "velkordata/xdata.h"
#include "outputlayouts.h"
#include "qvtest/storedrecords.h"
#include "ztest.h"

namespace fs = std::filesystem;
using cftest::Bytes;
using cftest::Get16;
using cftest::Get32;
using qv::compile::CCompileLogWindow;
using qv::compile::CProjectCompiler;

namespace {

// The kinds: one type id per object class of the factory (20 stands for
// the three ids of the push button, 3 for the ids the factory makes a
// placeholder of).
const int kKinds[] = {2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 17,
                      18, 19, 20, 23, 24, 25, 27, 30, 32, 33, 34, 35, 36, 39};

// ---- the first page's objects, read back from each family's files
// ---------------

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The file of that name in the folder or below it; empty when there is none.
std::string Find(const std::string& folder, const std::string& name) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file() && it->path().filename() == name) return it->path().string();
  return {};
}

Bytes File(const std::string& folder, const std::string& name) {
  const std::string path = Find(folder, name);
  EXPECT_FALSE(path.empty()) << name << " in " << folder;
  return path.empty() ? Bytes() : qvtest::ReadFileBytes(path);
}

Bytes Entry(const std::string& folder, const std::string& archive, const std::string& name) {
  Bytes out;
  const std::string path = Find(folder, archive);
  EXPECT_TRUE(!path.empty() && qv::zip::ReadEntry(path, name, out)) << archive << ": " << name;
  return out;
}

// A compiled file's body: what follows its frame (the name's padded length
// at offset 24, the name from 28).
std::string FramedBody(const Bytes& f) {
  if (f.size() < 28) return {};
  const std::size_t name = Get32(f, 24, false);
  EXPECT_LE(28 + name, f.size());
  return f.size() < 28 + name ? std::string() : Text(Bytes(f.begin() + static_cast<long>(28 + name), f.end()));
}

// The text from the first `from` up to the `to` after it (to included), or
// to the end when `to` is empty.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return {};
  if (to.empty()) return text.substr(at);
  const std::size_t end = text.find(to, at + from.size());
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The runtime's own reader of a display list: the first page's number of
// object records (video windows among them, which the runtime passes over)
// and the objects it reads, as class id and position.
std::string DisplayListPage(const Bytes& list) {
  CPrjXDataPC data;
  EXPECT_EQ(data.LoadPrjDataFromMemory(list.data(), list.size(), nullptr), 1) << data.GetLoadError();
  CPageXData* page = data.GetPage("Main");
  EXPECT_NE(page, nullptr);
  if (!page) return {};
  std::ostringstream s;
  s << page->GetObjCount() << " records:";
  for (int i = 0; i < page->Objects().Count(); ++i) {
    const CObjXData* o = page->Objects().At(i);
    const RECT r = o->GetPosition();
    s << o->GetClassId() << "@" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ";";
  }
  return s.str();
}

// The ZLT page's object records (all their fields but the running ids) and
// its trailer's indicator records.
std::string ZltPage(const std::string& folder) {
  const ztest::HexFile f = ztest::ReadHex(File(folder, "Kinds.hex"));
  for (const auto& p : f.pages) {
    if (p.name != "Main") continue;
    std::ostringstream s;
    for (const auto& o : p.objects) {
      s << o.kind << "@" << o.left << "," << o.top << "," << o.right << "," << o.bottom << " " << o.name << " "
        << o.faceColour << " " << o.textColour << " " << o.inactiveImage << " " << o.activeImage << " " << o.fontFace;
      for (const std::string& t : o.texts) s << " [" << t << "]";
      s << ";";
    }
    return s.str() + Text(p.rfIndicator) + Text(p.battery);
  }
  ADD_FAILURE() << "no page Main";
  return {};
}

// The Pronto page's control entries, each with its object record's kind
// and size (the positions inside the file move with everything before).
std::string ProntoPage(const std::string& folder) {
  const Bytes f = File(folder, "Kinds.hex");
  if (f.size() < 80) return {};
  const std::uint32_t device = Get32(f, 52, false);
  const cftest::ProntoPage page = cftest::ProntoPageAt(f, Get32(f, device + 76, false));
  EXPECT_EQ(page.name, "Main");
  std::ostringstream s;
  for (const auto& e : page.entries)
    s << (e.button ? "button" : "frame") << "@" << e.left << "," << e.top << " " << Get16(f, e.object, false) << "x"
      << Get16(f, e.object + 2, false) << ";";
  return s.str();
}

// The keypad page record of the first page: its offset table and sections.
std::string KeypadPage(const Bytes& data) {
  const auto records = ztest::ReadDataFile(data, false);
  const ztest::FileRecord* page = cftest::PageRecord(records, "Main");
  EXPECT_NE(page, nullptr);
  return page ? Text(page->data) : std::string();
}

// The GRN data file's page records (pages and subpages) by file index.
std::string GrnPages(const std::string& folder) {
  std::string s;
  for (const cftest::GrnRecord& r :
       cftest::ReadGrnRecords(cftest::ReadSRecords(Text(File(folder, "Kinds.hex")), cftest::SRecordForm::grn)))
    if (r.kind == 1 || r.kind == 2) s += std::to_string(r.index) + ":" + Text(r.body) + ";";
  return s;
}

// ---- the family's files as reviewed entries ------------------------------------------

using qvtest::StoredEntry;
using Entries = std::vector<StoredEntry>;

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

StoredEntry TextEntry(const std::string& name, const std::string& text) { return {name, AsBytes(text), nullptr}; }

// A display list without the compile's time that opens it (a text of the
// length its first two bytes give, big-endian).
Bytes Unstamped(const Bytes& list) {
  if (list.size() < 2) return list;
  const std::size_t stamp = 2 + Get16(list, 0, false);
  return list.size() < stamp ? Bytes() : Bytes(list.begin() + static_cast<long>(stamp), list.end());
}

// The ZLT page's object records (all their fields but the running ids), a
// line each, and its trailer's indicator records in hex.
std::string ZltText(const std::string& folder) {
  const ztest::HexFile f = ztest::ReadHex(File(folder, "Kinds.hex"));
  for (const auto& p : f.pages) {
    if (p.name != "Main") continue;
    std::ostringstream s;
    for (const auto& o : p.objects) {
      s << "kind " << o.kind << " at " << o.left << "," << o.top << "," << o.right << "," << o.bottom << " name "
        << o.name << " face " << o.faceColour << " text " << o.textColour << " images " << o.inactiveImage << " "
        << o.activeImage << " font " << o.fontFace;
      for (const std::string& t : o.texts) s << " [" << t << "]";
      s << "\n";
    }
    s << "RF indicator: " << qvtest::Hex(p.rfIndicator) << "\nbattery: " << qvtest::Hex(p.battery) << "\n";
    return s.str();
  }
  ADD_FAILURE() << "no page Main";
  return {};
}

// The Pronto page's control entries, a line each, with their object
// records' kind and size (the positions inside the file move with
// everything before).
std::string ProntoText(const std::string& folder) {
  const Bytes f = File(folder, "Kinds.hex");
  if (f.size() < 80) return {};
  const std::uint32_t device = Get32(f, 52, false);
  const cftest::ProntoPage page = cftest::ProntoPageAt(f, Get32(f, device + 76, false));
  std::ostringstream s;
  s << "page " << page.name << "\n";
  for (const auto& e : page.entries)
    s << (e.button ? "button" : "frame") << " at " << e.left << "," << e.top << " object " << Get16(f, e.object, false)
      << "x" << Get16(f, e.object + 2, false) << "\n";
  return s.str();
}

// The keypad page record of the first page: its offset table and sections.
Bytes PageRecordData(const Bytes& data) {
  const auto records = ztest::ReadDataFile(data, false);
  const ztest::FileRecord* page = cftest::PageRecord(records, "Main");
  EXPECT_NE(page, nullptr);
  return page ? page->data : Bytes();
}

// The GRN data file's page records (pages and subpages), an entry each by
// file index, as the file holds them.
Entries GrnEntries(const std::string& folder) {
  Entries out;
  const Bytes data = cftest::ReadSRecords(Text(File(folder, "Kinds.hex")), cftest::SRecordForm::grn);
  for (const cftest::GrnRecord& r : cftest::ReadGrnRecords(data))
    if (r.kind == 1 || r.kind == 2) {
      Bytes record;
      for (std::size_t at = 0; at + 20 <= data.size(); ++at)
        if (Get32(data, at + 16, false) == r.index && Get16(data, at + 4, false) == r.kind &&
            Get32(data, at, false) == r.body.size() + 20 &&
            std::equal(r.body.begin(), r.body.end(), data.begin() + static_cast<long>(at + 20))) {
          record.assign(data.begin() + static_cast<long>(at),
                        data.begin() + static_cast<long>(at + 20 + r.body.size()));
          break;
        }
      EXPECT_FALSE(record.empty()) << "record " << r.index;
      out.push_back({"Kinds.hex record " + std::to_string(r.index) + (r.kind == 1 ? " (page)" : " (subpage)"), record,
                     outputlayout::GrnRecord});
    }
  return out;
}

struct Family {
  const char* name;
  const char* panel;
  std::function<std::string(const std::string& folder)> page;
  // The kinds whose records the family's files hold, and those left out
  // with the warning.
  std::set<int> written, leftOut;
  // The family's files of a compiled project as reviewed entries: its first
  // page (the runtime panels' whole display list but its time).
  std::function<Entries(const std::string& folder)> output;
};

const Family kFamilies[] = {
    {"generic",
     "QV-3500",
     [](const std::string& f) { return FramedBody(Entry(f, "Kinds.qvz", "Main.qvpage")); },
     {2, 4, 5, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 23, 24, 25, 27},
     {3, 15, 32, 33, 36},
     [](const std::string& f) {
       return Entries{{"Main.qvpage after its frame", AsBytes(FramedBody(Entry(f, "Kinds.qvz", "Main.qvpage"))),
                       outputlayout::GenericPage}};
     }},
    {"generic, older format",
     "QLT-5000",
     [](const std::string& f) { return FramedBody(Entry(f, "Kinds.qvz", "common/Main.qvopage")); },
     {2, 4, 5, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 23, 24, 25, 27},
     {3, 15, 32, 33, 36},
     [](const std::string& f) {
       return Entries{{"common/Main.qvopage after its frame",
                       AsBytes(FramedBody(Entry(f, "Kinds.qvz", "common/Main.qvopage"))), outputlayout::OlderPage}};
     }},
    {"runtime panel",
     "VELKOR",
     [](const std::string& f) { return DisplayListPage(Entry(f, "Kinds.qvz", "Kinds.qvx")); },
     {2, 4, 5, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 23, 24, 25, 27},
     {3, 15, 32, 33, 36},
     [](const std::string& f) {
       return Entries{
           {"Kinds.qvx after its time", Unstamped(Entry(f, "Kinds.qvz", "Kinds.qvx")), outputlayout::DisplayList}};
     }},
    {"runtime panel of its own type",
     "RTP-1000",
     [](const std::string& f) { return DisplayListPage(File(f, "Kinds.qvx")); },
     {2, 4, 5, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 23, 24, 25, 27},
     {3, 15, 32, 33, 36},
     [](const std::string& f) {
       return Entries{{"Kinds.qvx after its time", Unstamped(File(f, "Kinds.qvx")), outputlayout::DisplayList}};
     }},
    {"ODN",
     "ODN",
     [](const std::string& f) { return Text(Entry(f, "Kinds.qvz", "Main.qvpage")); },
     {2, 4, 5, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 23, 24, 25, 27},
     {3, 15, 32, 33, 36},
     [](const std::string& f) {
       return Entries{{"Main.qvpage", Entry(f, "Kinds.qvz", "Main.qvpage"), outputlayout::OdnPage}};
     }},
    {"handheld remote (ZLT)",
     "ZLT-1000C",
     ZltPage,
     {2, 13, 15, 19, 20, 32, 33},
     {3, 4, 5, 10, 11, 12, 14, 16, 17, 18, 23, 24, 25, 27, 36},
     [](const std::string& f) { return Entries{TextEntry("Kinds.hex page Main", ZltText(f))}; }},
    {"Pronto remote",
     "RMT-500",
     ProntoPage,
     {2, 19, 20},
     {3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23, 24, 25, 27, 32, 33, 36},
     [](const std::string& f) { return Entries{TextEntry("Kinds.hex page Main", ProntoText(f))}; }},
    {"keypad (ZKT)",
     "OPLU",
     [](const std::string& f) { return KeypadPage(cftest::ReadSRecords(Text(File(f, "Kinds.hex")))); },
     {2, 4, 5, 10, 11, 12, 13, 14, 16, 18, 19, 25, 27, 36},
     {3, 15, 17, 20, 23, 24, 32, 33},
     [](const std::string& f) {
       return Entries{{"Kinds.hex page record Main", PageRecordData(cftest::ReadSRecords(Text(File(f, "Kinds.hex")))),
                       outputlayout::KeypadPage}};
     }},
    {"keypad (ZDLX)",
     "ZDLX-2",
     [](const std::string& f) { return KeypadPage(File(f, "Kinds.Browser.bin")); },
     {2, 4, 5, 10, 11, 12, 13, 14, 16, 18, 27},
     {3, 15, 17, 19, 20, 23, 24, 25, 32, 33, 36},
     [](const std::string& f) {
       return Entries{{"Kinds.Browser.bin page record Main", PageRecordData(File(f, "Kinds.Browser.bin")),
                       outputlayout::KeypadPage}};
     }},
    {"GRN data file",
     "GRN-500",
     GrnPages,
     {2, 4, 5, 10, 11, 12, 13, 14, 16, 18, 19, 20, 25, 27, 39},
     {3, 15, 17, 23, 24, 32, 33, 36},

     GrnEntries},
    {"GRN application file",
     "GRN-700",
     [](const std::string& f) {
       return Between(Text(Entry(f, "Kinds.qvz", "swf/Environment.xml")), "<Page Pagename='Main'", "</Page>");
     },
     {2, 5, 11, 16, 18, 19, 25, 39},
     {3, 4, 10, 12, 13, 14, 15, 17, 20, 23, 24, 27, 32, 33, 36},
     [](const std::string& f) {
       return Entries{
           TextEntry("swf/Environment.xml page Main",
                     Between(Text(Entry(f, "Kinds.qvz", "swf/Environment.xml")), "<Page Pagename='Main'", "</Page>"))};
     }},
    {"Fennik",
     "FENNIK-PHONE",
     [](const std::string& f) { return Text(Entry(f, "Kinds.zip", "Main.xml")); },
     {2, 4, 5, 10, 11, 12, 14, 16, 17, 18, 19, 20, 23, 25, 27, 35},
     {3, 13, 15, 24, 32, 33, 36},
     [](const std::string& f) { return Entries{TextEntry("Main.xml", Text(Entry(f, "Kinds.zip", "Main.xml")))}; }},
    {"Fennik 1.0.8",
     "FENNIK-PHONE-108",
     [](const std::string& f) {
       return Between(Text(Entry(f, "Kinds.zip", "Kinds.xml")), "<Control Name='Main'>", "<Control Name='Popup'>");
     },
     {2, 4, 5, 10, 11, 19, 20, 25},
     {3, 12, 13, 14, 15, 16, 17, 18, 23, 24, 27, 32, 33, 35, 36},
     [](const std::string& f) {
       return Entries{TextEntry("Kinds.xml control Main", Between(Text(Entry(f, "Kinds.zip", "Kinds.xml")),
                                                                  "<Control Name='Main'>", "<Control Name='Popup'>"))};
     }},
    {"Fennik Flash",
     "FLASH-PHONE",
     [](const std::string&) { return std::string(); },
     {},
     {},
     [](const std::string&) { return Entries{TextEntry("nothing read", "")}; }},
    {"panel code 1",
     "TPS-100",
     [](const std::string& f) { return FramedBody(Entry(f, "Kinds.qvz", "Main.qvopage")); },
     {2, 4, 5, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 23, 24, 25, 27},
     {3, 15, 32, 33, 36},
     [](const std::string& f) {
       return Entries{{"Main.qvopage after its frame", AsBytes(FramedBody(Entry(f, "Kinds.qvz", "Main.qvopage"))),
                       outputlayout::OlderPage}};
     }},
};
// (The handheld-remote data file of panel code 7 takes no page objects.)

class KindsTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    std::ifstream in(std::string(QV_SHIPPED_DEVICES) + "/devices.txt");
    std::stringstream text;
    text << in.rdbuf();
    // The Flash variant on a panel that is no Kelvo Graphics panel.
    text << "\n[panel FLASH-PHONE]\nlike = Norvane App\nid = 2999\ncode = 12\n";
    // A GRN panel whose vertical list is one list control (no rows as legends).
    text << "\n[panel GRN-LIST]\nlike = GRN-500\nid = 2998\nprop.325@39 = 1\n";
    int id = 3000;
    std::vector<std::string> panels;
    for (const Family& f : kFamilies) panels.push_back(f.panel);
    panels.push_back("HMDX-10");  // the exits form of key navigation
    panels.push_back("GRN-LIST");
    for (const std::string& panel : panels) {
      text << "\n[panel ALL-" << panel << "]\nlike = " << panel << "\nid = " << id++ << "\nobjects =";
      for (int k = 1; k <= 45; ++k) text << " " << k;
      text << "\n";
    }
    fs::create_directories(dir.file("db"));
    std::ofstream(dir.file("db/devices.txt")) << text.str();
    ASSERT_EQ(pnlOpenNewDatabase(dir.file("db").c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
    qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
    fs::create_directories(dir.file("settings"));
    SetQuietMode(1);
    GetQuorvelApp().SetDocTemplate(&docTemplate);
  }
  void TearDown() override {
    GetQuorvelApp().SetActiveDocument(nullptr);
    GetQuorvelApp().SetDocTemplate(nullptr);
    SetQuietMode(0);
    qv::SetSettingsFolder(CString());
    qvpanelcaps::ResetLibrary();
  }

  // A project of the panel with the first page "Main", the subpage "Popup"
  // and the pictures "logo.bmp" and "frame1.bmp" to "frame6.bmp"; on the
  // first page one object of the kind (none for 0), set up so that its
  // compile step has what it needs (frames, items, a picture, its subpage).
  std::unique_ptr<CPrjDoc> OneOf(const std::string& panel, const std::string& folder, int typeId, CString* typeName) {
    EXPECT_EQ(pnlSetCurrentPanelType(panel.c_str()), PNL_OK);
    auto doc = std::make_unique<CPrjDoc>();
    EXPECT_TRUE(doc->NewProjectOfType(CString((folder + "/Kinds.qvp").c_str()), panel.c_str()));
    cftest::AddImageResource(*doc, "logo.bmp", qv::demo::MakeDemoBitmap(24, 16, 1));
    for (int f = 1; f <= 6; ++f) {
      CString name;
      name.Format("frame%d.bmp", f);
      cftest::AddImageResource(*doc, name, qv::demo::MakeDemoBitmap(16, 16, f));
    }
    CPrjItem* main = doc->CreatePageItem("Main", FALSE);
    CPrjItem* popup = doc->CreatePageItem("Popup", TRUE);
    popup->GetPageData()->m_nWidth = 60;
    popup->GetPageData()->m_nHeight = 40;
    doc->SetFirstPage("Main");
    if (typeId) {
      CQWNObjectFactory factory;
      CDrawObj* object = factory.NewObject(typeId, TRUE, 2, 2, 30, 22);
      EXPECT_NE(object, nullptr) << typeId;
      if (!object) return doc;
      if (typeName) *typeName = object->GetTypeName();
      if (typeId != 4) object->SetMainJoin(101);
      main->GetObjectList()->AddTail(object);
      Prepare(object, popup);
      if (dressUp) dressUp(*doc, object);
    }
    doc->SetProjectModified(FALSE, FALSE);
    return doc;
  }

  static void Prepare(CDrawObj* object, CPrjItem* popup) {
    if (auto* reference = dynamic_cast<CSubObject*>(object)) {
      reference->SetSubpageName(popup->GetPageName());
      reference->SetSubpage(popup);
    }
    // The scripted control names the class its run-time script makes.
    if (auto* script = dynamic_cast<CScript*>(object)) {
      script->Package().m_strControlName = "KindsList";
      script->SetObjectName("KindsList");
      if (CProperty* tree = script->GetPropertyTree()) {
        tree->SetName("KindsList");
        if (CProperty* name = tree->FindPropertyByName("#CtrlName", 1)) name->SetValue("KindsList");
      }
    }
    if (auto* image = dynamic_cast<CPanelImage*>(object)) {
      image->GetImageState()->SetImageName("logo.bmp");
      image->RelinkImages();
    }
    // Animations three frames, the battery six and the RF indicator two.
    if (auto* animated = dynamic_cast<CAnimatedObject*>(object)) {
      const int frames = object->GetClassID() == 32 ? 6 : object->GetClassID() == 33 ? 2 : 3;
      for (int f = 1; f <= frames; ++f) {
        CString name;
        name.Format("frame%d.bmp", f);
        animated->AddFrameName(name);
      }
      animated->LoadFrameResources();
    }
    if (auto* list = dynamic_cast<CScrollList*>(object)) {
      CScrollListPropState* state = list->FirstState();
      state->m_strTitle = "Rooms";
      for (int i = 0; i < 2; ++i) {
        CScrollListChildItem* item = state->InsertItem(-1);
        item->m_strText = i == 0 ? "Den" : "Hall";
        item->m_nNumber = 10 + i;
      }
    }
    if (auto* list = dynamic_cast<CVerticalScrollList*>(object)) {
      list->m_nItemHeight = 10;
      for (int i = 0; i < 2; ++i) list->InsertListItem(-1);
    }
  }

  struct Compiled {
    std::string log;
    std::vector<std::string> lines;  // the log's, without their trailing blanks
    std::string page;
    bool leftOut = false;
  };

  Compiled Compile(const Family& family, int typeId) {
    const std::string folder = dir.file(std::string("f") + family.panel + "-" + std::to_string(typeId));
    fs::create_directories(folder);
    CString typeName;
    auto doc = OneOf(std::string("ALL-") + family.panel, folder, typeId, &typeName);
    Compiled c = Run(*doc);
    const std::string warning =
        std::string("    [ warning ]: The project does not support ") + typeName.GetString() + " object.";
    c.leftOut = typeId && std::find(c.lines.begin(), c.lines.end(), warning) != c.lines.end();
    c.page = family.page(folder);
    return c;
  }

  // A project of the panel as OneOf makes it, whose first page holds one
  // object of every kind, each in a cell of its own (seven a row) with a
  // join of its own.
  std::unique_ptr<CPrjDoc> EveryKindOf(const std::string& panel, const std::string& folder) {
    auto doc = OneOf(panel, folder, 0, nullptr);
    CPrjItem* main = doc->FindPageByName("Main");
    CPrjItem* popup = doc->FindPageByName("Popup");
    CQWNObjectFactory factory;
    int n = 0;
    for (int typeId : kKinds) {
      const int left = 2 + 32 * (n % 7), top = 2 + 24 * (n / 7);
      CDrawObj* object = factory.NewObject(typeId, TRUE, left, top, left + 28, top + 20);
      EXPECT_NE(object, nullptr) << typeId;
      if (!object) continue;
      if (typeId != 4) object->SetMainJoin(101 + n);
      main->GetObjectList()->AddTail(object);
      Prepare(object, popup);
      ++n;
    }
    doc->SetProjectModified(FALSE, FALSE);
    return doc;
  }

  Compiled CompileEveryKind(const Family& family, const std::string& folder) {
    fs::create_directories(folder);
    auto doc = EveryKindOf(std::string("ALL-") + family.panel, folder);
    return Run(*doc);
  }

  // Compiles the project: it succeeds without errors and without a step
  // that is not built.
  static Compiled Run(CPrjDoc& doc) {
    CCompileLogWindow log;
    CProjectCompiler compiler(doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    Compiled c;
    for (const CString& l : log.GetLines()) {
      std::string line = l.GetString();
      c.log += line + "\n";
      while (!line.empty() && line.back() == ' ') line.pop_back();
      c.lines.push_back(line);
    }
    EXPECT_EQ(result, 1) << c.log;
    EXPECT_EQ(compiler.GetErrorCount(), 0) << c.log;
    EXPECT_EQ(c.log.find("not built yet"), std::string::npos) << c.log;
    EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), "---------- Successful ----------"), c.lines.end()) << c.log;
    return c;
  }

  qvtest::TempDir dir;
  CQPCDocTemplate docTemplate;
  // More set-up of the one object, after Prepare (none when empty).
  std::function<void(CPrjDoc&, CDrawObj*)> dressUp;
};

TEST_F(KindsTableTest, EveryKindIsWrittenOrLeftOutWithAWarningForEveryFamily) {
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    const Compiled empty = Compile(family, 0);
    std::set<int> written, leftOut;
    for (int typeId : kKinds) {
      SCOPED_TRACE(typeId);
      const Compiled one = Compile(family, typeId);
      if (one.page != empty.page) written.insert(typeId);
      if (one.leftOut) leftOut.insert(typeId);
      EXPECT_FALSE(one.leftOut && one.page != empty.page) << "left out, and yet written:\n" << one.log;
    }
    EXPECT_EQ(written, family.written);
    EXPECT_EQ(leftOut, family.leftOut);
  }
}

// ---- a project of every kind, against each family's reviewed output

// The file of a family's reviewed output.
std::string Reviewed(const std::string& name) { return std::string(QV_TEST_DATA) + "/kinds/" + name + ".txt"; }

// A project of the panel whose first page holds one object of every kind
// in a row of cells of its own, each set up as its kind needs, yields on
// each family the output reviewed beside the test (the first page, the
// runtime panels' whole display list but its time), compared entry by
// entry; QV_RENEW_RECORDS=1 writes the outputs anew for a person to review.
TEST_F(KindsTableTest, AProjectOfEveryKindCompilesToTheReviewedOutputOfEachFamily) {
  // The key-navigation kinds' own panel: the exits form of navigation (an
  // ODN panel of navigation kind 2).
  const Family exits{"ODN with exit navigation",
                     "HMDX-10",
                     [](const std::string&) { return std::string(); },
                     {},
                     {},
                     [](const std::string& f) {
                       return Entries{{"Main.qvpage", Entry(f, "Kinds.qvz", "Main.qvpage"), outputlayout::OdnPage}};
                     }};
  std::vector<const Family*> families;
  for (const Family& family : kFamilies) families.push_back(&family);
  families.push_back(&exits);
  for (const Family* family : families) {
    SCOPED_TRACE(family->name);
    const std::string folder = dir.file(std::string("all-") + family->panel);
    CompileEveryKind(*family, folder);
    // The runtime panel of its own type writes the runtime panel's display
    // list: both are compared with one file.
    const std::string panel = family->panel;
    const std::string kept = panel == "RTP-1000" ? "VELKOR" : panel;
    const std::string header =
        "The first page's output of a project of every kind on " +
        (kept == "VELKOR" ? std::string("VELKOR (runtime panel) and RTP-1000 (runtime panel of its own type)")
                          : panel + " (" + family->name + ")") +
        ": one object of each kind in a cell of its own.\nMade by kinds_table_test.cpp with QV_RENEW_RECORDS=1.";
    const std::string found = qvtest::CheckStoredEntries(Reviewed(kept), header, family->output(folder));
    EXPECT_TRUE(found.empty()) << found;
  }
}

// ---- a vertical list with every part its compile hands over

// Seven items of which six are shown on four rows of 20: texts (one too
// wide for its row), a serial text, page flips to a compiled page, to a
// page that is not compiled, to a page that is not there, "(Return)" and
// "(None)"; icons of pictures and of an animation list, in every state key;
// the four looks with frames, colours, fonts, each icon alignment and row
// pictures; and the bar with both pictures and a hide join.
void DressUpList(CPrjDoc& doc, CDrawObj* object) {
  auto* list = dynamic_cast<CVerticalScrollList*>(object);
  ASSERT_NE(list, nullptr);
  doc.CreatePageItem("Hidden", FALSE)->SetCompileFlag(FALSE);
  auto fan = std::make_unique<CAOListObject>();
  fan->m_strName = "Fan.ao";
  for (const char* frame : {"frame1.bmp", "frame2.bmp", "frame3.bmp"}) fan->m_imageNames.Add(frame);
  doc.GetPrjData()->m_aoLists.Add(std::move(fan));

  list->m_position = CRect(10, 10, 150, 100);
  list->m_nItemHeight = 20;
  list->m_nTotalItems = 6;
  list->m_nListAnalogJoin = 0;  // takes a free join
  list->m_nTopListItemJoin = 7;
  list->m_nExternalCtlItemJoin = 8;
  list->m_nExternalHighlightedJoin = 9;
  list->m_nExternalTopHighlightJoin = 10;
  list->SetFeedbackAnalogJoin(11);
  list->m_nLocalDigitalJoin = 12;
  list->m_bLogicNumberStatic = 1;
  list->m_nDisplayItemNum = 3;
  list->m_bWrapped = 1;
  list->m_bRetainLastPos = 0;
  list->m_bListIsLocal = 0;
  list->m_nHardButtonUp = 3;
  list->m_nHardButtonDown = 4;
  list->m_nHardButtonSelect = 5;
  list->m_nScrollBarWidth = 12;
  list->m_nHideBarJoin = 45;
  list->m_crBarFace = RGB(10, 20, 30);
  list->m_wBarFaceFlag = 1;
  list->m_crBarIndicator = RGB(200, 100, 50);
  list->m_wBarIndicatorFlag = 1;
  list->GetBarImage(0)->SetResourceName("frame3.bmp");
  list->GetBarImage(1)->SetResourceName("frame4.bmp");
  list->GetBarImage(1)->m_bTransparent = TRUE;
  list->GetBarImage(1)->m_crBleed = RGB(1, 2, 3);
  list->GetBarImage(0)->m_bDither = TRUE;
  list->GetBarImage(0)->m_nDitherStyle = 2;
  list->SetBarImageCompressed(1, 0);

  list->SetDefaultProperties();
  const int sectors[4] = {0, 4, 5, 2};  // icon alignment 0, 1, 2 and 2
  for (int key = 0; key < 4; ++key) {
    CVerticalScrollListPropState* look = list->GetListState(key);
    ASSERT_NE(look, nullptr) << key;
    look->SetFrameWidth(key);
    look->SetFrameColor(RGB(key * 40, 0, 0));
    look->SetFaceColorFlag(key == 3 ? 2 : 0);
    look->TextDisplay().m_crTextColor = RGB(0, key * 50, 0);
    look->TextDisplay().m_nTextJustify = key == 2 ? 5 : 4 + key % 2;
    qv::SetFaceName(look->TextDisplay().m_font, qv::kDefaultFaceName);
    look->TextDisplay().m_font.lfHeight = -10 - key;
    look->m_container.m_nGraphicSector = sectors[key];
    if (key == 1 || key == 2) {
      look->m_container.SetResourceName(key == 1 ? "frame5.bmp" : "frame6.bmp");
      look->m_container.m_bTransparent = key == 2;
      look->m_container.m_crBleed = RGB(9, 9, 9);
      look->SetCompressed(key == 2);
      look->SetGraphicsMode(2);
    }
  }

  list->DeleteAllItems();
  struct Row {
    const char* text;
    int digital, serial;
    const char* flip;
    const char* icons[4];
  };
  const Row rows[] = {
      {"Den", 21, 0, "Main", {"logo.bmp", nullptr, "frame5.bmp", nullptr}},
      {"", 22, 31, "(Return)", {nullptr, "Fan.ao", nullptr, nullptr}},
      {"A text far too long for its row of the list", 23, 0, "Hidden", {"frame6.bmp", nullptr, nullptr, nullptr}},
      {"Hall", 24, 0, "(None)", {nullptr, nullptr, nullptr, "logo.bmp"}},
      {"Nowhere", 25, 0, "Missing", {nullptr, nullptr, "Fan.ao", nullptr}},
      {"Stairs", 26, 0, "Popup", {"frame2.bmp", "frame1.bmp", "frame2.bmp", "frame1.bmp"}},
      {"Not shown", 27, 0, "Main", {"logo.bmp", nullptr, nullptr, nullptr}},
  };
  int n = 0;
  for (const Row& row : rows) {
    CVerticalScrollListChildItem* item = list->InsertListItem(-1);
    item->m_strText = row.text;
    item->m_nDigitalJoin = row.digital;
    item->m_nSerialJoin = row.serial;
    item->m_strPageFlip = row.flip;
    item->m_nSyncIconStates = n % 2;
    for (int j = 0; j < 4; ++j) {
      if (!row.icons[j]) continue;
      item->SetIconName(j, row.icons[j]);
      item->SetIconCompressed(j, (n + j) % 2);
      item->SetIconAnalogJoin(j, 60 + n * 4 + j);
      item->GetIcon(j)->m_bTransparent = j % 2;
      item->GetIcon(j)->m_crBleed = RGB(n, j, 7);
      item->GetIcon(j)->m_bDither = j == 2;
      item->GetIcon(j)->m_nDitherStyle = j;
    }
    ++n;
  }
  list->ReloadImages(&doc);
}

// The list's compile warnings, in their order.
std::string Warnings(const std::string& log) {
  std::istringstream in(log);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.find("warning") != std::string::npos) out += line + "\n";
  return out;
}

// On the GRN panels (rows as legends on the shipped ones, the list control
// on a panel that asks for it) the full list compiles to the reviewed page and
// the reviewed warnings; on a family without a list control the page is the
// one without the list.
TEST_F(KindsTableTest, AVerticalListWithRowsBarsAndIconsCompilesToTheReviewedPage) {
  dressUp = DressUpList;
  const Family list{"GRN list control", "GRN-LIST", GrnPages, {}, {}, GrnEntries};
  std::vector<const Family*> families = {&list};
  for (const Family& family : kFamilies)
    if (std::string(family.panel).rfind("GRN", 0) == 0 || std::string(family.panel) == "QV-3500")
      families.push_back(&family);
  Entries entries;
  for (const Family* family : families) {
    SCOPED_TRACE(family->name);
    const Compiled one = Compile(*family, 39);
    const std::string folder = dir.file(std::string("f") + family->panel + "-39");
    for (StoredEntry& e : family->output(folder)) {
      e.name = std::string(family->panel) + ": " + e.name;
      entries.push_back(std::move(e));
    }
    entries.push_back(TextEntry(std::string(family->panel) + ": the compile's warnings", Warnings(one.log)));
  }
  const std::string found =
      qvtest::CheckStoredEntries(Reviewed("vertical-list"),
                                 "The first page of a project whose one object is the vertical list of "
                                 "DressUpList, on the GRN panels and on QV-3500, and the compile's "
                                 "warnings.\nMade by kinds_table_test.cpp with QV_RENEW_RECORDS=1.",
                                 entries);
  EXPECT_TRUE(found.empty()) << found;
}

// ---- a legend whose picture is an animation list

// The legend's first inactive state shows the project's animation list
// "Spin.ao" of three frames.
void DressUpLegend(CPrjDoc& doc, CDrawObj* object) {
  auto spin = std::make_unique<CAOListObject>();
  spin->m_strName = "Spin.ao";
  for (const char* frame : {"frame1.bmp", "frame2.bmp", "frame3.bmp"}) spin->m_imageNames.Add(frame);
  doc.GetPrjData()->m_aoLists.Add(std::move(spin));
  CDrawObjPropState* state = object->GetInactivePropState(0);
  ASSERT_NE(state, nullptr);
  ASSERT_NE(state->GetImageContainer(), nullptr);
  state->GetImageContainer()->SetResourceName("Spin.ao");
}

// On the GRN panels the legend is written with the animation list in
// place of its picture (a page unlike the plain legend's), to the kept
// page; on another family the list is no picture of the legend's.
TEST_F(KindsTableTest, ALegendShowingAnAnimationListCompilesToTheReviewedPage) {
  Entries entries;
  for (const Family& family : kFamilies) {
    const std::string panel = family.panel;
    if (panel.rfind("GRN", 0) != 0 && panel != "QV-3500") continue;
    SCOPED_TRACE(family.name);
    dressUp = nullptr;
    const Compiled plain = Compile(family, 11);
    dressUp = DressUpLegend;
    const Compiled listed = Compile(family, 11);
    EXPECT_EQ(listed.page != plain.page, panel.rfind("GRN", 0) == 0);
    for (StoredEntry& e : family.output(dir.file("f" + panel + "-11"))) {
      e.name = panel + ": " + e.name;
      entries.push_back(std::move(e));
    }
  }
  const std::string found =
      qvtest::CheckStoredEntries(Reviewed("legend-list"),
                                 "The first page of a project whose one object is a legend showing the "
                                 "animation list \"Spin.ao\" (DressUpLegend), on the GRN panels and on "
                                 "QV-3500.\nMade by kinds_table_test.cpp with QV_RENEW_RECORDS=1.",
                                 entries);
  EXPECT_TRUE(found.empty()) << found;
}

}  // namespace
