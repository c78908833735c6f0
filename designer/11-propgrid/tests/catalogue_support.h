// What the catalogue tests share: the object as its page stores it, the
// edits of plain entries and the table of entries with rules of their
// own, and the fixture that checks every row of a kind's tree.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../04-objects/tests/kindlayouts.h"
#include "qvtest/storedrecords.h"

#include "qvpropgrid/catalogue.h"
#include "qvpropgrid/choicelists.h"
#include "grid_test_support.h"
#include "qvarchive/archive.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvarchive/file.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvobjects/vscrolllist.h"
#include "qvmodel/liststates.h"
#include "qvdocument/actions.h"

namespace catalogue_testing {

using namespace qv::propgrid::testing;
using qv::propgrid::CatalogueEntry;
using qv::propgrid::Form;
using qv::propgrid::Scope;

// The object's record as its page stores it, in the current field list or
// in the tagged form.
inline std::vector<BYTE> StoredForm(CDrawObj& object, bool tagged) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = 6200;
    ar.Context().taggedFormat = tagged;
    object.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// The object as its page stores it, in the current field list and in the
// tagged form: an edit that changes neither changed nothing stored.
inline std::vector<BYTE> Stored(CDrawObj& object) {
  std::vector<BYTE> all = StoredForm(object, false);
  const std::vector<BYTE> tagged = StoredForm(object, true);
  all.insert(all.end(), tagged.begin(), tagged.end());
  return all;
}

// The object's record in each stored form, with its fields as the layout
// of its kind's record reads them (their paths, "inactive state 1/text
// display/text colour", offsets and sizes). A record that departs from its
// layout counts as one field, "(departure)".
struct StoredForms {
  std::vector<BYTE> bytes[2];  // the current form, the tagged form
  std::vector<qvtest::StoredField> fields[2];
  bool departed[2] = {false, false};
  bool named[2] = {false, false};  // the form's fields are read
  // Whether these are the forms of the object stored so (Stored).
  bool Hold(const std::vector<BYTE>& stored) const {
    return named[0] && bytes[0].size() + bytes[1].size() == stored.size() &&
           std::equal(bytes[0].begin(), bytes[0].end(), stored.begin()) &&
           std::equal(bytes[1].begin(), bytes[1].end(), stored.begin() + static_cast<long>(bytes[0].size()));
  }
};

// The object's two stored forms, read by the layouts of its kind. Which
// form of the push button's and the slider's layouts fits (with their
// highlighted lists or without, by the panel's key navigation) is
// remembered for the kind.
inline StoredForms ReadStoredForms(CDrawObj& object, int kind) {
  static std::map<std::pair<int, int>, bool> fitting;  // (kind, form): highlighted lists
  StoredForms out;
  for (int f = 0; f < 2; ++f) {
    const kindlayout::Form form = f ? kindlayout::Form::tagged : kindlayout::Form::current;
    out.bytes[f] = StoredForm(object, f == 1);
    kindlayout::Options options;
    const auto known = fitting.find({kind, f});
    options.highlightedLists =
        known != fitting.end() ? known->second : object.GetHighlightedInactiveStateList() != nullptr;
    // A kind without a tagged form writes its current record there too.
    auto layout = [&] {
      qvtest::RecordLayout l = kindlayout::KindLayout(kind, form, options);
      return l ? l : kindlayout::KindLayout(kind, kindlayout::Form::current, options);
    };
    qvtest::LayoutFields reading = qvtest::FieldsByLayout(out.bytes[f], layout());
    if (!reading.departure.empty()) {
      options.highlightedLists = !options.highlightedLists;
      qvtest::LayoutFields other = qvtest::FieldsByLayout(out.bytes[f], layout());
      if (other.departure.empty())
        reading = std::move(other);
      else
        options.highlightedLists = !options.highlightedLists;
    }
    if (reading.departure.empty()) fitting[{kind, f}] = options.highlightedLists;
    // (The older gauge and slider have no tagged form at all: their
    // current form names their fields.)
    const bool ownForm = static_cast<bool>(kindlayout::KindLayout(kind, form, options));
    if (!reading.departure.empty() && !ownForm) continue;
    out.named[f] = true;
    out.departed[f] = !reading.departure.empty();
    out.fields[f] = std::move(reading.fields);
  }
  return out;
}

// The names of the stored fields that differ between two readings (each
// field's name, the tagged form's as the current form's).
inline std::set<std::string> ChangedFieldNames(const StoredForms& before, const StoredForms& after) {
  std::set<std::string> names;
  for (int f = 0; f < 2; ++f) {
    if (!before.named[f] || !after.named[f] || before.bytes[f] == after.bytes[f]) continue;
    if (before.departed[f] || after.departed[f]) names.insert("(departure)");
    const auto& a = before.fields[f];
    const auto& b = after.fields[f];
    auto slice = [](const std::vector<BYTE>& bytes, const qvtest::StoredField& field) {
      return std::vector<BYTE>(bytes.begin() + static_cast<long>(field.offset),
                               bytes.begin() + static_cast<long>(field.offset + field.size));
    };
    // (As many fields of the same paths: the same fields.)
    bool alike = a.size() == b.size();
    for (size_t i = 0; alike && i < a.size(); ++i)
      alike = (a[i].offset == b[i].offset && a[i].size == b[i].size) || a[i].path == b[i].path;
    if (alike) {
      // The same fields: those whose bytes differ.
      for (size_t i = 0; i < a.size(); ++i)
        if (a[i].size != b[i].size ||
            std::memcmp(before.bytes[f].data() + a[i].offset, after.bytes[f].data() + b[i].offset, a[i].size) != 0)
          names.insert(a[i].name);
      continue;
    }
    // Fields came or went (a list grew): by path, a path that comes again
    // numbered.
    auto byPath = [&slice](const std::vector<BYTE>& bytes, const std::vector<qvtest::StoredField>& fields) {
      std::map<std::string, std::pair<std::string, std::vector<BYTE>>> out;
      std::map<std::string, int> seen;
      for (const qvtest::StoredField& field : fields) {
        const int n = ++seen[field.path];
        out[field.path + "#" + std::to_string(n)] = {field.name, slice(bytes, field)};
      }
      return out;
    };
    const auto pa = byPath(before.bytes[f], a), pb = byPath(after.bytes[f], b);
    for (const auto& [path, field] : pa) {
      auto it = pb.find(path);
      if (it == pb.end() || it->second.second != field.second) names.insert(field.first);
    }
    for (const auto& [path, field] : pb)
      if (!pa.count(path)) names.insert(field.first);
  }
  return names;
}

// The reviewed names of the stored fields each catalogue field is kept in
// (tests/data/catalogue_fields.txt: a field of the catalogue on a line of
// its own, the names of its stored fields indented below it, one a line).
inline std::map<std::string, std::set<std::string>> ReadFieldNames(const std::string& file) {
  std::map<std::string, std::set<std::string>> out;
  std::ifstream in(file);
  std::string line, field;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == ' ') {
      out[field].insert(line.substr(line.find_first_not_of(' ')));
    } else {
      field = line;
      out[field];
    }
  }
  return out;
}

// A row edit and what reading the object gives back afterwards.
struct Edit {
  std::string text;  // value text written ("" with `keepText`: left)
  bool keepText = false;
  int index = -2;        // number written (-2: left)
  long colour = -1;      // colour written (-1: left)
  std::string readText;  // value text read back ("" with `anyText`: not compared)
  bool anyText = false;
  int readIndex = -2;  // number read back (-2: not compared)
  long readColour = -1;
  std::string fontFace;  // the face of the row's font written ("": left)
};

// The entries with rules of their own: what is written into the row and
// what the object shows afterwards.
struct RuleCase {
  int id;
  std::function<void(CDrawObj&)> prepare;  // may be null
  Edit edit;
};

inline std::vector<RuleCase> RuleCases(const std::string& pageName) {
  auto number = [](int written, int read) {
    Edit e;
    e.keepText = true;
    e.index = written;
    e.anyText = true;
    e.readIndex = read;
    return e;
  };
  auto text = [](const std::string& written, const std::string& read) {
    Edit e;
    e.text = written;
    e.readText = read;
    return e;
  };
  auto font = [](const std::string& face) {
    Edit e;
    e.keepText = true;
    e.fontFace = face;
    e.readText = face;
    return e;
  };
  auto yes = [](int index) {
    Edit e;
    e.text = index ? "Yes" : "No";
    e.index = index;
    e.readText = e.text;
    e.readIndex = index;
    return e;
  };
  auto choice = [](int index, const std::string& name) {
    Edit e;
    e.text = name;
    e.index = index;
    e.readText = name;
    e.readIndex = index;
    return e;
  };
  Edit noneEffect = text("None", "None");
  noneEffect.index = 1;
  Edit graphicsMode = text("User Specified Width and Height", "");
  graphicsMode.anyText = true;
  graphicsMode.index = 3;
  graphicsMode.readIndex = 3;
  Edit bleed;
  bleed.keepText = true;
  bleed.colour = 0x102030;
  bleed.readText = "RGB(48,32,16)";
  bleed.readColour = 0x102030;
  std::vector<RuleCase> cases = {
      {9, nullptr, text(pageName, pageName)},
      {31, nullptr, noneEffect},
      {32, nullptr, text("1.50", "1.50")},
      {33, nullptr, number(1, 1)},
      {34, nullptr, number(5, 5)},
      {35, nullptr, text("9", "9")},
      // A scrolling list's title and item fonts: the face shows.
      {2602, nullptr, font("Courier New")},
      {2604, nullptr, font("Times New Roman")},
      {121, nullptr, number(1, 1)},
      {301, nullptr, yes(1)},
      {302, nullptr, yes(1)},
      {303, nullptr, yes(1)},
      {304, nullptr, yes(1)},
      {305, nullptr, yes(1)},
      {306, nullptr, yes(1)},
      {1001, nullptr, text("12", "12")},
      {4001, nullptr, text("13", "13")},
      {1304,
       [](CDrawObj& o) {
         if (auto* g = dynamic_cast<qv::model::GaugeLikePropState*>(o.GetInactivePropState(0))) g->m_nLineStyle = 20;
       },
       number(1, 1)},
      {4304,
       [](CDrawObj& o) {
         if (auto* g = dynamic_cast<qv::model::GaugeLikePropState*>(o.GetActivePropState(0))) g->m_nLineStyle = 20;
       },
       number(1, 1)},
      {1306, nullptr, text("-30", "-30")},
      {4306, nullptr, text("-31", "-31")},
      {1311, nullptr, number(2, 2)},
      {4311, nullptr, number(2, 2)},
      {1324, nullptr, number(1, 1)},
      {1610, nullptr, number(2, 2)},
      {4610, nullptr, number(2, 2)},
      {1619, nullptr, graphicsMode},
      {4619, nullptr, graphicsMode},
      {1622, nullptr, number(1, 1)},
      {4622, nullptr, number(1, 1)},
      {1801, nullptr, number(1, 1)},
      {4801, nullptr, number(1, 1)},
      {2205, nullptr, choice(1, "Dissolve")},
      {2211, nullptr, choice(3, "Fly From Left")},
      {2208, [](CDrawObj& o) { dynamic_cast<CSubObject&>(o).m_nEntrySpeed = 40; }, number(0, 0)},
      {2215, [](CDrawObj& o) { dynamic_cast<CSubObject&>(o).m_nExitSpeed = 40; }, number(0, 0)},
      {2207, nullptr, text("0.29", "0.28")},
      {2214, nullptr, text("1.5", "1.50")},
      {2311, nullptr, yes(1)},
      {2309, nullptr, text("frame.png", "frame.png")},
      {321, nullptr, text("33", "33")},
      {1309, nullptr, choice(3, "1234")},
      {1310, nullptr, choice(2, "123.45")},
      {4309, nullptr, choice(2, "123")},
      {4310, nullptr, choice(2, "123.45")},
      {1601, nullptr, text("pic.png", "pic.png")},
      {4601, nullptr, text("pic2.png", "pic2.png")},
      {2702, nullptr, text("Item A", "Item A")},
      {2703, nullptr, text("5", "5")},
      {2704, nullptr, text(pageName, pageName)},
      {2705, nullptr, text("template", "template")},
      {2706, nullptr, text("6", "6")},
      {2707,
       [](CDrawObj& o) {
         if (auto* v = dynamic_cast<CVerticalScrollList*>(&o))
           for (int i = 0; i < v->GetListItemCount(); ++i) v->GetListItem(i)->m_nSyncIconStates = 1;
       },
       number(0, 0)},
      {2501, nullptr, number(0, 0)},
      {2505, nullptr, number(1, 1)},
      {2511, nullptr, number(1, 1)},
      {2518, nullptr, number(1, 1)},
      {2531, nullptr, number(1, 1)},
      {2533, nullptr, number(1, 1)},
      {2552, nullptr, number(1, 1)},
      {2005,
       [](CDrawObj& o) {
         if (auto* v = dynamic_cast<CVideoWindowBase*>(&o)) v->m_nDefInput = 7;
       },
       choice(0, "Video 1")},
      // The switching effect keeps its direction (1003: the cut with
      // direction 3 becomes the dissolve 1103), and the direction its effect.
      {2028,
       [](CDrawObj& o) {
         if (auto* v = dynamic_cast<CVideoWindowBase*>(&o)) v->m_nDefEffect = 1003;
       },
       choice(1, "Dissolve")},
      {2060,
       [](CDrawObj& o) {
         if (auto* v = dynamic_cast<CVideoWindowBase*>(&o)) v->m_nDefEffect = 1200;
       },
       number(4, 4)},
      {2202, nullptr, text("40", "40")},
      {1082, nullptr, text("40", "40%")},
      {4082, nullptr, text("35%", "35%")},
  };
  // The two graphics of a vertical scroll list's bar.
  for (int base : {370, 390}) {
    const std::string name = base == 370 ? "face.png" : "indicator.png";
    cases.push_back({base + 1, nullptr, text(name, name)});
    cases.push_back({base + 2, nullptr, choice(3, "8 Bit Burkes")});
    cases.push_back({base + 3, nullptr, choice(1, "Yes")});
    cases.push_back({base + 4, nullptr, choice(1, "Yes")});
    cases.push_back({base + 5, nullptr, bleed});
  }
  // The icon rows of vertical scroll list items, for each list state.
  for (int s = 0; s < 4; ++s) {
    const int b = 2750 + 10 * s;
    cases.push_back({b + 1, nullptr, text("icon" + std::to_string(s) + ".png", "icon" + std::to_string(s) + ".png")});
    cases.push_back({b + 2, nullptr, choice(2, "8 Bit Stucki")});
    cases.push_back({b + 3, nullptr, number(1, 1)});
    cases.push_back({b + 4, nullptr, number(1, 1)});
    cases.push_back({b + 5, nullptr, bleed});
    cases.push_back({b + 6, nullptr, text(std::to_string(20 + s), std::to_string(20 + s))});
  }
  return cases;
}

// The edit of a plain catalogue entry, from its form and the value the row
// shows now.
inline Edit PlainEdit(const CatalogueEntry& entry, const CProperty& row) {
  Edit e;
  switch (entry.form) {
    case Form::Text:
      e.text = std::string(row.GetValue().GetString()) + "x" + std::to_string(entry.id);
      e.readText = e.text;
      break;
    case Form::Number:
    case Form::JoinDigital:
    case Form::JoinAnalog:
    case Form::JoinSerial: {
      const int next = std::atoi(row.GetValue().GetString()) + 7;
      e.text = std::to_string(next);
      e.readText = e.text;
      break;
    }
    case Form::NumberOnly:
      e.keepText = true;
      e.anyText = true;
      if (row.GetKind() == 16)
        e.index = row.GetSelectedIndex() == 0 ? 1 : 0;
      else if (row.GetChoiceCount() > 0)
        e.index = (row.GetSelectedIndex() + 1) % row.GetChoiceCount();
      else
        e.index = row.GetSelectedIndex() + 3;
      e.readIndex = e.index;
      break;
    case Form::Choice:
    case Form::ChoiceByCode: {
      const int count = row.GetChoiceCount();
      e.index = count > 0 ? (row.GetSelectedIndex() + 1) % count : 0;
      e.keepText = true;
      e.anyText = true;
      e.readIndex = e.index;
      break;
    }
    case Form::Hundredths: {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", std::atof(row.GetValue().GetString()) + 0.25);
      e.text = text;
      e.readText = text;
      break;
    }
    case Form::Colour:
    case Form::ColourOnly:
      e.keepText = true;
      e.anyText = true;
      e.colour = static_cast<long>(row.GetColor() ^ 0x203040u);
      e.readColour = e.colour;
      break;
    case Form::Rule:      // read and applied by the entry's own rules
    case Form::TextList:  // no row of the grid shows a list of texts
      break;
  }
  return e;
}

inline void Write(CProperty* row, const Edit& e) {
  if (!e.keepText) row->SetValue(e.text.c_str());
  if (e.index != -2) row->SetSelectedIndex(e.index);
  if (e.colour >= 0) row->SetColor(static_cast<COLORREF>(e.colour));
  if (!e.fontFace.empty()) {
    LOGFONTA font = row->GetFont();
    qv::SetFaceName(font, e.fontFace);
    row->SetFont(font);
  }
}

// The rows of a tree that carry a value (groups and containers left out).
inline void ValueRows(CProperty* node, std::vector<CProperty*>& rows) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProperty* row = node->GetChildAt(i);
    if (row->GetKind() == 0)
      ValueRows(row, rows);
    else
      rows.push_back(row);
  }
}

// Ids the common object base handles (tested by the grid manager's tests
// with their own table); they are applied here too.
inline const std::set<int> kBaseIds = {2,   3,   4,   5,    6,    7,    8,    24,   101,  102,  103,  104,
                                       105, 122, 130, 1012, 1024, 1042, 1054, 1077, 1401, 1402, 1414, 1426};

class EveryRowTest : public GridManagerTest {
 protected:
  // Every row of the tree of each kind: read, edited, applied (changing the
  // stored fields of the catalogue entry's field and no other), read back,
  // undone and redone; the rows checked are those of the list
  // (tests/data/<rowList>.txt, "kind id name" a line), no more and no
  // fewer.
  void CheckEveryRow(const std::vector<int>& kinds, const std::string& rowList);
  // Switches to a database of its own with one panel type more, QV-TEST,
  // which has dynamic graphics and a video input but no effect names of
  // its own (the shipped panel types have no dynamic graphics); `more`
  // gives it further lines.
  void UseMediaPanel(const char* more = "");
};

inline void EveryRowTest::UseMediaPanel(const char* more) {
  const std::string folder = TestTempFolder("propgrid_devices");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(QV_SOURCE_ROOT) + "/data/devices/devices.txt", folder + "/devices.txt",
                             std::filesystem::copy_options::overwrite_existing);
  {
    std::FILE* file = std::fopen((folder + "/devices.txt").c_str(), "a");
    ASSERT_NE(file, nullptr);
    std::fputs(
        "\n[panel QV-TEST]\nlike = QV-3500\ndyngraphic = 1\nvideosourcetype = 1\nvideoinput = Video 1=1\n"
        "fillmode = Tile=0\nfillmode = Stretch=1\nfillmode = Center=2\n"
        "defuse.22 = page, pagemedia\ndefuse.21 = subpage, subpagemedia\n"
        "defuse.38 = sysbar, sysbardrawing, sysbarmedia\ndefuse.37 = popup, popupdrawing, popupmedia\n",
        file);
    std::fputs(more, file);
    std::fclose(file);
  }
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase(folder.c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
  ASSERT_EQ(pnlSetCurrentPanelType("QV-TEST"), PNL_OK);
  document->SetPanelType("QV-TEST");
}

inline void EveryRowTest::CheckEveryRow(const std::vector<int>& kinds, const std::string& rowList) {
  const bool print = std::getenv("QV_PROPGRID_TABLE") != nullptr;
  const std::map<std::string, std::set<std::string>> fieldNames =
      ReadFieldNames(std::string(QV_SOURCE_ROOT) + "/designer/11-propgrid/tests/data/catalogue_fields.txt");
  // What any row's edit may change ("*" in the file).
  const std::set<std::string> anyRow = fieldNames.count("*") ? fieldNames.at("*") : std::set<std::string>();
  std::vector<std::string> checked;                         // "kind id name"
  std::map<std::string, std::set<std::string>> seenFields;  // catalogue field: stored names changed
  for (int kind : kinds) {
    SCOPED_TRACE("object kind " + std::to_string(kind));
    const std::string pageName = "Kind " + std::to_string(kind);
    page = document->CreatePageItem(pageName.c_str(), FALSE);
    EXPECT_NE(page, nullptr);
    CDrawObj* object = Make(kind);
    EXPECT_NE(object, nullptr);
    if (!page || !object) return;
    object->m_bSyncStates = 0;
    // A vertical scroll list with an item shows the item's rows too.
    if (auto* vertical = dynamic_cast<CVerticalScrollList*>(object); vertical && vertical->GetListItemCount() == 0)
      vertical->InsertListItem(0);
    CProperty* tree = Show(object);
    EXPECT_NE(tree, nullptr);
    if (!tree) return;
    std::map<int, RuleCase> rules;
    for (const RuleCase& c : RuleCases(pageName)) rules.emplace(c.id, c);
    std::vector<CProperty*> rows;
    ValueRows(tree, rows);
    StoredForms last;
    for (CProperty* row : rows) {
      const int id = row->GetPropertyId();
      const int base = CPropertyGridManager::GetBasePropertyId(row);
      if (kBaseIds.count(base)) continue;
      // Rows of a state list the object does not keep change nothing.
      const int state = row->GetStateNumber();
      if ((state == 2 && !object->GetActiveStateList()) || (state == 3 && !object->GetHighlightedInactiveStateList()) ||
          (state == 4 && !object->GetHighlightedActiveStateList()))
        continue;
      SCOPED_TRACE("row " + std::to_string(id) + " " + row->GetName().GetString());
      // Hidden rows are edited as well: the grid may show them later.
      Edit edit;
      std::string field;
      auto rule = rules.find(id);
      if (rule != rules.end()) {
        if (rule->second.prepare) rule->second.prepare(*object);
        manager->UpdateObjectValues(object);
        edit = rule->second.edit;
        const CatalogueEntry* ruled = qv::propgrid::FindCatalogueRule(base, object->GetClassID(), true);
        if (!ruled) ruled = qv::propgrid::FindCatalogueRule(base, object->GetClassID(), false);
        if (!ruled) ruled = qv::propgrid::FindCatalogueEntry(base, object->GetClassID());
        EXPECT_NE(ruled, nullptr) << "a row of a rule of its own without a catalogue entry";
        field = ruled ? ruled->field : "";
      } else {
        const CatalogueEntry* entry = qv::propgrid::FindCatalogueEntry(base, object->GetClassID());
        EXPECT_NE(entry, nullptr) << "a row without a catalogue entry";
        if (!entry) continue;
        manager->UpdateObjectValues(object);
        edit = PlainEdit(*entry, *row);
        field = entry->field;
      }
      const std::vector<BYTE> before = Stored(*object);
      // (The object as the last row left it was read already.)
      if (!last.Hold(before)) last = ReadStoredForms(*object, kind);
      const StoredForms& fieldsBefore = last;
      if (std::getenv("QV_DEBUG_ROW") && std::atoi(std::getenv("QV_DEBUG_ROW")) == id)
        std::printf("kind %d row %d before text=%s index=%d kind=%d visible=%d\n", kind, id,
                    row->GetValue().GetString(), row->GetSelectedIndex(), row->GetKind(), row->GetVisibleFlag());
      const int steps = UndoSteps();
      Write(row, edit);
      manager->ApplyToSelection(row, object, TRUE);
      std::string failed;
      if (UndoSteps() != std::min(steps + 1, CActionHistory::kMaxSteps)) failed += " no-undo-step";
      row->SetValue("?");
      row->SetSelectedIndex(-5);
      row->SetColor(0x010203);
      manager->UpdateObjectValues(object);
      const std::vector<BYTE> after = Stored(*object);
      if (after == before) failed += " stored-object-unchanged";
      // The stored fields the edit changed are those the entry's field is
      // kept in.
      StoredForms fieldsAfter = ReadStoredForms(*object, kind);
      const std::set<std::string> changed = ChangedFieldNames(fieldsBefore, fieldsAfter);
      seenFields[field].insert(changed.begin(), changed.end());
      const auto names = fieldNames.find(field);
      if (names == fieldNames.end()) {
        failed += " the catalogue field \"" + field + "\" has no stored names in catalogue_fields.txt";
      } else {
        std::string others;
        for (const std::string& name : changed)
          if (!names->second.count(name) && !anyRow.count(name)) others += (others.empty() ? "" : ", ") + name;
        if (!others.empty()) failed += " changed the stored fields " + others + ", not those of " + field;
      }
      if (!edit.anyText && row->GetValue().GetString() != edit.readText)
        failed += " read-text=" + std::string(row->GetValue().GetString()) + "(want " + edit.readText + ")";
      if (edit.readIndex != -2 && row->GetSelectedIndex() != edit.readIndex)
        failed +=
            " read-number=" + std::to_string(row->GetSelectedIndex()) + "(want " + std::to_string(edit.readIndex) + ")";
      if (edit.readColour >= 0 && static_cast<long>(row->GetColor()) != edit.readColour) failed += " read-colour";
      if (print) {
        std::printf(
            "| %d | %d | %s | %s | %s | %s |\n", kind, id, row->GetName().GetString(),
            edit.keepText ? (edit.colour >= 0 ? "colour" : std::to_string(edit.index).c_str()) : edit.text.c_str(),
            edit.anyText ? std::to_string(row->GetSelectedIndex()).c_str() : row->GetValue().GetString(),
            field.c_str());
      }
      // The step takes the object back and forth.
      page->Undo();
      if (Stored(*object) != before) {
        failed += " undo-differs";
        const auto now = Stored(*object);
        size_t at = 0;
        while (at < now.size() && at < before.size() && now[at] == before[at]) ++at;
        failed += " at " + std::to_string(at) + "/" + std::to_string(before.size()) + " was " +
                  std::to_string(at < before.size() ? before[at] : -1) + " now " +
                  std::to_string(at < now.size() ? now[at] : -1);
      }
      page->Redo();
      const std::vector<BYTE> redone = Stored(*object);
      if (redone != after) {
        failed += " redo-differs";
        const auto& now = redone;
        size_t at = 0;
        while (at < now.size() && at < after.size() && now[at] == after[at]) ++at;
        failed += " at " + std::to_string(at) + "/" + std::to_string(after.size()) + " was " +
                  std::to_string(at < after.size() ? after[at] : -1) + " now " +
                  std::to_string(at < now.size() ? now[at] : -1);
      }
      last = fieldsAfter.Hold(redone) ? std::move(fieldsAfter) : ReadStoredForms(*object, kind);
      if (!failed.empty()) ADD_FAILURE() << "kind " << kind << " row " << id << ":" << failed;
      checked.push_back(std::to_string(kind) + " " + std::to_string(id) + " " + row->GetName().GetString());
    }
  }
  // The rows of the list, no more and no fewer.
  const std::string list = std::string(QV_SOURCE_ROOT) + "/designer/11-propgrid/tests/data/" + rowList + ".txt";
  std::vector<std::string> listed;
  {
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') listed.push_back(line);
  }
  if (qvtest::RenewingStoredRecords() && listed != checked) {
    std::ofstream out(list);
    out << "# The rows of the object kinds' trees that the catalogue's row test checks: kind, row id, name.\n";
    for (const std::string& c : checked) out << c << "\n";
    std::fprintf(stderr, "renewed %s\n", list.c_str());
    listed = checked;
  }
  const std::set<std::string> want(listed.begin(), listed.end()), got(checked.begin(), checked.end());
  for (const std::string& r : want)
    if (!got.count(r)) ADD_FAILURE() << "the row " << r << " of " << rowList << ".txt is not there";
  for (const std::string& r : got)
    if (!want.count(r)) ADD_FAILURE() << "the row " << r << " is not in " << rowList << ".txt";
  // A draft of the fields' stored names (QV_PROPGRID_FIELDS=1), for a
  // person to review into catalogue_fields.txt.
  if (std::getenv("QV_PROPGRID_FIELDS")) {
    for (const auto& [f, names] : seenFields) {
      std::printf("%s\n", f.c_str());
      for (const std::string& n : names) std::printf("  %s\n", n.c_str());
    }
  }
}

}  // namespace catalogue_testing

using namespace catalogue_testing;
