// The property id catalogue over the shipped device database: for every
// object kind, every row of the tree built from its definitions is read
// from the object, edited, applied (one undo step that changes the stored
// object), read back, undone and redone. Plain catalogue entries get their
// edit from their display form; the entries with rules of their own are
// listed with the value written and the value read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../src/catalogue.h"
#include "grid_test_support.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/gaugestates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"

namespace {

using namespace qv::propgrid::testing;
using qv::propgrid::CatalogueEntry;
using qv::propgrid::Form;

// The object as its page stores it, in the current field list and in the
// tagged form: an edit that changes neither changed nothing stored.
std::vector<BYTE> Stored(CDrawObj& object) {
  std::vector<BYTE> all;
  for (bool tagged : {false, true}) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar.Context().fileVersion = 6200;
      ar.Context().taggedFormat = tagged;
      object.Serialize(ar);
      ar.Close();
    }
    std::vector<BYTE> bytes = file.Detach();
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  return all;
}

// A row edit and what reading the object gives back afterwards.
struct Edit {
  std::string text;       // value text written ("" with `keepText`: left)
  bool keepText = false;
  int index = -2;          // number written (-2: left)
  long colour = -1;        // colour written (-1: left)
  std::string readText;    // value text read back ("" with `anyText`: not compared)
  bool anyText = false;
  int readIndex = -2;      // number read back (-2: not compared)
  long readColour = -1;
};

// The entries with rules of their own: what is written into the row and
// what the object shows afterwards.
struct RuleCase {
  int id;
  std::function<void(CDrawObj&)> prepare;  // may be null
  Edit edit;
};

std::vector<RuleCase> RuleCases(const std::string& pageName) {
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
  return {
      {9, nullptr, text(pageName, pageName)},
      {31, nullptr, noneEffect},
      {32, nullptr, text("1.50", "1.50")},
      {33, nullptr, number(1, 1)},
      {34, nullptr, number(5, 5)},
      {35, nullptr, text("9", "9")},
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
         if (auto* g = dynamic_cast<qv::model::GaugeLikePropState*>(o.GetInactivePropState(0))) g->m_nBarFillDirection = 20;
       },
       number(1, 1)},
      {4304,
       [](CDrawObj& o) {
         if (auto* g = dynamic_cast<qv::model::GaugeLikePropState*>(o.GetActivePropState(0))) g->m_nBarFillDirection = 20;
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
      {2501, nullptr, number(0, 0)},
      {2505, nullptr, number(1, 1)},
      {2511, nullptr, number(1, 1)},
      {2518, nullptr, number(1, 1)},
      {2531, nullptr, number(1, 1)},
      {2533, nullptr, number(1, 1)},
      {2552, nullptr, number(1, 1)},
  };
}

// The edit of a plain catalogue entry, from its form and the value the row
// shows now.
Edit PlainEdit(const CatalogueEntry& entry, const CProperty& row) {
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
  }
  return e;
}

void Write(CProperty* row, const Edit& e) {
  if (!e.keepText) row->SetValue(e.text.c_str());
  if (e.index != -2) row->SetSelectedIndex(e.index);
  if (e.colour >= 0) row->SetColor(static_cast<COLORREF>(e.colour));
}

// The rows of a tree that carry a value (groups and containers left out).
void ValueRows(CProperty* node, std::vector<CProperty*>& rows) {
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
const std::set<int> kBaseIds = {2, 3, 4, 5, 6, 7, 8, 24, 101, 102, 103, 104, 105, 122, 130, 1012, 1024, 1042, 1054,
                                1077, 1401, 1402, 1414, 1426};

TEST(CatalogueTable, EntriesAreInIdOrderAndComplete) {
  int last = 0;
  for (const CatalogueEntry* e = qv::propgrid::CatalogueBegin(); e != qv::propgrid::CatalogueEnd(); ++e) {
    EXPECT_GE(e->id, last) << "entries out of order at " << e->id;
    last = e->id;
    EXPECT_NE(e->field, nullptr);
    if (e->form == Form::Text) {
      EXPECT_TRUE(e->getText && e->setText) << e->id;
    } else {
      EXPECT_TRUE(e->get && e->set) << e->id;
    }
  }
  // Classes pick their own entry of a shared id.
  ASSERT_NE(qv::propgrid::FindCatalogueEntry(12, 17), nullptr);
  EXPECT_STREQ(qv::propgrid::FindCatalogueEntry(12, 17)->field, "CPanelSlider::m_bSpringReturned");
  EXPECT_STREQ(qv::propgrid::FindCatalogueEntry(12, 20)->field, "CPushButton::m_bSuppressKeyClick");
  EXPECT_EQ(qv::propgrid::FindCatalogueEntry(12, 19), nullptr);
  EXPECT_EQ(qv::propgrid::FindCatalogueEntry(2802, 20), nullptr);
}

TEST_F(GridManagerTest, EveryRowOfEveryKindIsReadAppliedAndReadBack) {
  const int kinds[] = {1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 27, 30,
                       32, 33, 34, 36, 39};
  const bool print = std::getenv("QV_PROPGRID_TABLE") != nullptr;
  int rowsChecked = 0;
  for (int kind : kinds) {
    SCOPED_TRACE("object kind " + std::to_string(kind));
    const std::string pageName = "Kind " + std::to_string(kind);
    page = document->CreatePageItem(pageName.c_str(), FALSE);
    ASSERT_NE(page, nullptr);
    CDrawObj* object = Make(kind);
    ASSERT_NE(object, nullptr);
    object->m_bSyncStates = 0;
    CProperty* tree = Show(object);
    ASSERT_NE(tree, nullptr);
    std::map<int, RuleCase> rules;
    for (const RuleCase& c : RuleCases(pageName)) rules.emplace(c.id, c);
    std::vector<CProperty*> rows;
    ValueRows(tree, rows);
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
        field = "(rule of its own)";
      } else {
        const CatalogueEntry* entry = qv::propgrid::FindCatalogueEntry(base, object->GetClassID());
        ASSERT_NE(entry, nullptr) << "a row without a catalogue entry";
        manager->UpdateObjectValues(object);
        edit = PlainEdit(*entry, *row);
        field = entry->field;
      }
      const std::vector<BYTE> before = Stored(*object);
      if (std::getenv("QV_DEBUG_ROW") && std::atoi(std::getenv("QV_DEBUG_ROW")) == id)
        std::printf("kind %d row %d before text=%s index=%d kind=%d visible=%d\n", kind, id, row->GetValue().GetString(),
                    row->GetSelectedIndex(), row->GetKind(), row->GetVisibleFlag());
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
      if (!edit.anyText && row->GetValue().GetString() != edit.readText)
        failed += " read-text=" + std::string(row->GetValue().GetString()) + "(want " + edit.readText + ")";
      if (edit.readIndex != -2 && row->GetSelectedIndex() != edit.readIndex)
        failed += " read-number=" + std::to_string(row->GetSelectedIndex()) + "(want " + std::to_string(edit.readIndex) + ")";
      if (edit.readColour >= 0 && static_cast<long>(row->GetColor()) != edit.readColour) failed += " read-colour";
      if (print) {
        std::printf("| %d | %d | %s | %s | %s | %s |\n", kind, id, row->GetName().GetString(),
                    edit.keepText ? (edit.colour >= 0 ? "colour" : std::to_string(edit.index).c_str())
                                  : edit.text.c_str(),
                    edit.anyText ? std::to_string(row->GetSelectedIndex()).c_str() : row->GetValue().GetString(),
                    field.c_str());
      }
      // The step takes the object back and forth.
      page->Undo();
      if (Stored(*object) != before) failed += " undo-differs";
      page->Redo();
      if (Stored(*object) != after) {
        failed += " redo-differs";
        const auto now = Stored(*object);
        size_t at = 0;
        while (at < now.size() && at < after.size() && now[at] == after[at]) ++at;
        failed += " at " + std::to_string(at) + "/" + std::to_string(after.size()) + " was " + std::to_string(at < after.size() ? after[at] : -1) + " now " + std::to_string(at < now.size() ? now[at] : -1);
      }
      if (!failed.empty()) ADD_FAILURE() << "kind " << kind << " row " << id << ":" << failed;
      ++rowsChecked;
    }
  }
  EXPECT_GT(rowsChecked, 0);
}

}  // namespace
