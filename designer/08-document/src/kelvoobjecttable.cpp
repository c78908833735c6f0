// The document's index of Kelvo Object IDs and object names.
#include "qvdocument/kelvoobjecttable.h"

#include <algorithm>
#include <cstdlib>

#include "qvdocument/prjitem.h"
#include "qvproperties/property.h"

namespace {

// The highest ID that FindFreeKelvoObjectId hands out; larger IDs can still stand in the table,
// but that search passes over them.
constexpr int kTableLastId = 16382;
// The property kind of a Kelvo Object ID row.
constexpr int kTableIdKind = 48;

// An entry belongs to the project rather than to a page when its page is empty, as
// SetProjectDataSourceRecord stores it, or is the dummy page name.
bool IsTableProjectPage(const CString& page) { return page.IsEmpty() || page == CPrjItem::kDummyFlashPage; }

// A missing root or row gives an empty string, so a named record can be built without testing each
// row first.
CString TableRow(const CProperty* root, const char* name) {
  const CProperty* row = root ? root->FindPropertyByName(name, 1) : nullptr;
  return row ? row->GetValue() : CString();
}

}  // namespace

// Only the two lists are emptied. m_nNamedCounter runs on, so numbers given to named objects after
// a clear do not start again.
void CKelvoObjectTable::Clear() {
  m_entries.clear();
  m_named.clear();
}

// Reads the rows of a control's tree into an entry without adding it to the table. It fails,
// leaving the entry untouched, when the ID row is missing or negative or when one of the other
// three rows is missing. The ID row is rewritten as a plain number even if a later row turns out
// to be missing: "007" becomes "7", and text without leading digits becomes "0", which stands for
// no ID.
bool CKelvoObjectTable::MakeEntry(CProperty* root, const CString& page, const CString& key, Entry& entry) const {
  CProperty* join = root ? root->FindPropertyByName("ControlJoin", 1) : nullptr;
  if (!join) return false;
  const int id = std::atoi(join->GetValue().GetString());
  if (id < 0) return false;
  CString text;
  text.Format("%d", id);
  join->SetValue(text);
  const CProperty* target = root->FindPropertyByName("TargetControl", 1);
  const CProperty* control = root->FindPropertyByName("ControlName", 1);
  const CProperty* name = root->FindPropertyByName("ObjectName", 1);
  if (!target || !control || !name) return false;
  entry.controlName = control->GetValue();
  // Conflicts are judged by control name, so the data source's name is appended to keep two
  // different project sources from counting as the same type.
  if (entry.controlName == "Project" && m_dataSourceName) entry.controlName += m_dataSourceName(id);
  entry.objectName = name->GetValue();
  entry.targetControl = target->GetValue();
  entry.id = id;
  entry.page = page;
  entry.key = key;
  return true;
}

// No conflict is looked for here, and a tree that gives no entry is passed over without a message.
// Use ValidateKelvoObjectRecord first where a clash must be refused.
void CKelvoObjectTable::AddKelvoObjectRecordFromControl(CProperty* root, const CString& page, const CString& key) {
  Entry entry;
  if (MakeEntry(root, page, key, entry)) m_entries.push_back(entry);
}

// A tree that gives no entry counts as valid, so 0 is returned only for a complete record whose ID
// clashes. The table itself is not changed.
int CKelvoObjectTable::ValidateKelvoObjectRecord(CProperty* root, const CString& page, const CString& key) {
  Entry entry;
  if (!MakeEntry(root, page, key, entry)) return 1;
  return CheckKelvoRecordConflicts({entry}, 1);
}

// Returns 1 when no added entry clashes and 0 otherwise. Several controls may share an ID as long
// as their control names match, ignoring case: a second "Button" on ID 12 passes, while a "Slider"
// on ID 12 is refused.
int CKelvoObjectTable::CheckKelvoRecordConflicts(const std::vector<Entry>& added, int show) {
  const CString prefix =
      m_gridShown ? CString("Controls assigned the same Kelvo Object ID must be the same type of control.\n\n")
                  : CString();
  int result = 1;
  for (const Entry& fresh : added) {
    // ID 0 means that none is assigned, and many controls may have it at once.
    if (fresh.id == 0) continue;
    for (const Entry& held : m_entries) {
      // The entry already held for the same object, known by page and key together, must not count
      // against its own new value.
      if (held.page == fresh.page && held.key == fresh.key) continue;
      if (held.id != fresh.id || held.controlName.CompareNoCase(fresh.controlName) == 0) continue;
      if (show) {
        CString text;
        if (held.page == CPrjItem::kDummyFlashPage)
          text.Format("%sKelvo Object ID %d is already assigned to project %s. ", prefix.GetString(), fresh.id,
                      held.controlName.GetString());
        else
          text.Format("%sKelvo Object ID %d is already assigned to a %s on page '%s'. ", prefix.GetString(), fresh.id,
                      held.controlName.GetString(), held.page.GetString());
        Say(text);
      }
      result = 0;
      // One clash is enough for this entry, so it gives at most one message. The outer loop still
      // checks the remaining added entries.
      break;
    }
  }
  return result;
}

// Removes the first entry that matches both key and page; an unknown pair is ignored.
void CKelvoObjectTable::RemoveKelvoObjectRecord(const CString& key, const CString& page) {
  const auto at =
      std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key && e.page == page; });
  if (at != m_entries.end()) m_entries.erase(at);
}

// Looks on all pages and returns the first match. The pointer leads into m_entries, so it must not
// be kept across an insertion or removal.
CKelvoObjectTable::Entry* CKelvoObjectTable::FindEntry(const CString& key) {
  const auto at = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
  return at == m_entries.end() ? nullptr : &*at;
}

// The result tells whether the key is known, not whether the ID changed: a negative ID leaves the
// entry as it is and still returns 1.
int CKelvoObjectTable::SetKelvoObjectRecordId(const CString& key, int id) {
  Entry* entry = FindEntry(key);
  if (!entry) return 0;
  if (id >= 0) entry->id = id;
  return 1;
}

// Stores the name without testing that it is free; ApplyObjectNameRow does that test before it
// calls.
int CKelvoObjectTable::SetKelvoObjectRecordName(const CString& key, const CString& name) {
  Entry* entry = FindEntry(key);
  if (!entry) return 0;
  entry->objectName = name;
  return 1;
}

// The new key should not be in use yet, because FindEntry stops at the first entry that has it.
int CKelvoObjectTable::ChangeKelvoObjectRecordKey(const CString& oldKey, const CString& newKey) {
  Entry* entry = FindEntry(oldKey);
  if (!entry) return 0;
  entry->key = newKey;
  return 1;
}

// Both lists carry the page name, and RemoveKelvoObjectRecord compares it, so a renamed page must
// be changed in both.
int CKelvoObjectTable::RenameKelvoObjectRecordPage(const CString& oldPage, const CString& newPage) {
  for (Entry& entry : m_entries)
    if (entry.page == oldPage) entry.page = newPage;
  for (NamedEntry& entry : m_named)
    if (entry.page == oldPage) entry.page = newPage;
  return 1;
}

// Adds or replaces the record of a project data source. Unlike CheckKelvoRecordConflicts, it
// refuses any other holder of the ID whatever its type. The refusal comes before any change, so on
// 0 the table is as it was.
int CKelvoObjectTable::SetProjectDataSourceRecord(int id, const CString& key) {
  bool known = false;
  for (const Entry& entry : m_entries) {
    // The source's own entry is noted and skipped before the ID test, so setting the same ID again
    // is no clash.
    if (entry.key == key) {
      known = true;
      continue;
    }
    if (id == 0 || entry.id != id) continue;
    CString text;
    if (IsTableProjectPage(entry.page))
      text.Format("Kelvo Object ID %d is already assigned to a project Data Source.", id);
    else
      text.Format("Kelvo Object ID %d is already assigned to a %s on page '%s' ", id, entry.controlName.GetString(),
                  entry.page.GetString());
    Say(text);
    return 0;
  }
  // The page is left empty, which is what IsTableProjectPage recognizes when a later source asks
  // for the same ID.
  const Entry record{"project datasource", "", "", id, "", key};
  if (!known) {
    m_entries.push_back(record);
    return 1;
  }
  for (Entry& entry : m_entries)
    if (entry.key == key) entry = record;
  return 1;
}

// Any holder makes the ID taken, even one of the same control type, so this is stricter than
// CheckKelvoRecordConflicts. ID 0 is free at all times.
int CKelvoObjectTable::IsKelvoObjectIdFree(int id, int show) {
  if (id == 0) return 1;
  for (const Entry& entry : m_entries)
    if (entry.id == id) {
      if (show) {
        CString text;
        text.Format("Kelvo Object ID is %d already defined for a %s control on page '%s'.", id,
                    entry.controlName.GetString(), entry.page.GetString());
        Say(text);
      }
      return 0;
    }
  return 1;
}

// Names differing only in case are the same name here: with "lamp" in the table, "Lamp" is not
// free. The object's own entry is not excepted, so a caller that renames must do that itself.
int CKelvoObjectTable::IsKelvoObjectNameFree(const CString& name, int show) {
  for (const Entry& entry : m_entries)
    if (entry.objectName.CompareNoCase(name) == 0) {
      if (show) {
        CString text;
        text.Format("Kelvo Object %s is already defined for a %s control on page %s", name.GetString(),
                    entry.controlName.GetString(), entry.page.GetString());
        Say(text);
      }
      return 0;
    }
  return 1;
}

// The value is tried unchanged first. Only when it is taken is it cut at its last underscore,
// whatever follows, and numbered from 1: "Door_Left" becomes "Door_1", and "Lamp_3" becomes
// "Lamp_1", or "Lamp_2" if that is taken too.
CString CKelvoObjectTable::UniqueName(const CString& value, const std::function<bool(const CString&)>& isFree) const {
  const int bar = value.ReverseFind('_');
  const CString base = bar < 0 ? value : value.Left(bar);
  CString name = value;
  for (int counter = 1; !isFree(name); ++counter) name.Format("%s_%d", base.GetString(), counter);
  return name;
}

// Only works out the name; the caller has to write it to the row and to the entry.
CString CKelvoObjectTable::MakeUniqueKelvoObjectName(const CProperty& objectName) {
  return UniqueName(objectName.GetValue(), [this](const CString& n) { return IsKelvoObjectNameFree(n, 0) != 0; });
}

// Finds the smallest unused ID, filling gaps: with 1, 2 and 4 in use it returns 3. When all IDs up
// to kTableLastId are taken it returns 16383, one past the range, so a caller can tell that none
// is left.
int CKelvoObjectTable::FindFreeKelvoObjectId() const {
  // The extra flag lets an ID serve directly as the index; flag 0 stays unused.
  std::vector<bool> used(kTableLastId + 1, false);
  for (const Entry& entry : m_entries)
    if (entry.id > 0 && entry.id <= kTableLastId) used[static_cast<std::size_t>(entry.id)] = true;
  for (int id = 1; id <= kTableLastId; ++id)
    if (!used[static_cast<std::size_t>(id)]) return id;
  return kTableLastId + 1;
}

// Goes one above the largest ID and leaves gaps alone: 1, 2 and 7 give 8. An empty table gives 0,
// while a table whose entries all have ID 0 gives 1.
int CKelvoObjectTable::GetNextKelvoObjectId() const {
  if (m_entries.empty()) return 0;
  int largest = 0;
  for (const Entry& entry : m_entries) largest = std::max(largest, entry.id);
  return largest + 1;
}

// The entries stay, with their keys and names, so IDs can be set again later through
// SetKelvoObjectRecordId.
void CKelvoObjectTable::ClearAllKelvoObjectIds() {
  for (Entry& entry : m_entries) entry.id = 0;
}

void CKelvoObjectTable::ClearKelvoObjectIdsOnPage(const CString& page) {
  for (Entry& entry : m_entries)
    if (entry.page == page) entry.id = 0;
}

// Records an object without a ControlJoin row, known from then on by the number returned. The
// result 0 means that nothing was recorded, because the tree is missing or the object belongs in
// the ID table.
int CKelvoObjectTable::AddNamedObjectRecord(CProperty* root, const CString& page) {
  if (!root || root->FindPropertyByName("ControlJoin", 1)) return 0;
  ++m_nNamedCounter;
  m_named.push_back({TableRow(root, "ControlName"), TableRow(root, "ObjectName"), m_nNamedCounter, page});
  return m_nNamedCounter;
}

// Puts a record back under the number it had instead of drawing a new one, so an object that still
// holds that number finds its record.
int CKelvoObjectTable::RestoreNamedObjectRecord(CProperty* root, const CString& page, int number) {
  if (!root || number <= 0 || root->FindPropertyByName("ControlJoin", 1)) return 0;
  m_named.push_back({TableRow(root, "ControlName"), TableRow(root, "ObjectName"), number, page});
  return number;
}

// Looks only at the named records: a name used in the ID table does not block it. No message is
// given, whatever is passed as the second argument.
int CKelvoObjectTable::IsNamedObjectNameFree(const CString& name, int /*show*/) {
  return std::none_of(m_named.begin(), m_named.end(),
                      [&](const NamedEntry& e) { return e.objectName.CompareNoCase(name) == 0; })
             ? 1
             : 0;
}

CString CKelvoObjectTable::MakeUniqueNamedObjectName(const CProperty& objectName) {
  return UniqueName(objectName.GetValue(), [this](const CString& n) { return IsNamedObjectNameFree(n, 0) != 0; });
}

// Returns 0 when no record has the number, and adds none.
int CKelvoObjectTable::SetNamedObjectName(int number, const CString& name) {
  for (NamedEntry& entry : m_named)
    if (entry.number == number) {
      entry.objectName = name;
      return 1;
    }
  return 0;
}

// The result is how many named records are left, not how many were removed.
int CKelvoObjectTable::RemoveNamedObjectRecords(int number) {
  std::erase_if(m_named, [&](const NamedEntry& e) { return e.number == number; });
  return static_cast<int>(m_named.size());
}

// ---- Pasted and restored objects ---------------------------------------------------------------

int CKelvoObjectTable::AssignPastedKelvoObjectId(const CProperty* source, const CString& key, CProperty* target,
                                                 bool fromOtherProject) {
  // The ID is found by property kind here, not by row name. A missing source or row gives ID 0.
  const CProperty* row = source ? source->FindPropertyById(kTableIdKind) : nullptr;
  int id = row ? std::atoi(row->GetValue().GetString()) : 0;
  // Only an ID from another project that is already taken here is replaced. A copy within the
  // project keeps its ID, even though the original holds it.
  if (id > 0 && !IsKelvoObjectIdFree(id, 0) && fromOtherProject) {
    id = FindFreeKelvoObjectId();
    if (CProperty* into = target ? target->FindPropertyById(kTableIdKind) : nullptr) {
      CString text;
      text.Format("%d", id);
      into->SetValue(text);
    }
  }
  // The entry gets the ID whether or not it was changed. If the key is not in the table yet,
  // nothing is stored and the ID is still returned.
  SetKelvoObjectRecordId(key, id);
  return id;
}

CString CKelvoObjectTable::AssignPastedKelvoObjectName(const CProperty* source, const CString& key, CProperty* target,
                                                       bool fromOtherProject) {
  const CProperty* row = source ? source->FindPropertyByName("ObjectName", 1) : nullptr;
  // Without a name row the entry is left alone, whereas an empty name in the row is stored below.
  if (!row) return CString();
  CString name = row->GetValue();
  // As with the ID, only a clash with another project's object leads to a new name. An empty name
  // is never numbered.
  if (!name.IsEmpty() && !IsKelvoObjectNameFree(name, 0) && fromOtherProject) {
    name = MakeUniqueKelvoObjectName(*row);
    if (CProperty* into = target ? target->FindPropertyByName("ObjectName", 1) : nullptr) into->SetValue(name);
  }
  SetKelvoObjectRecordName(key, name);
  return name;
}

// Unlike UniqueName, this cuts only a numeric, non-zero ending and tries the bare base first.
// "Lamp_3" becomes "Lamp" if that is free, otherwise "Lamp_2" and so on; "Lamp_A" and "Lamp_0" are
// kept whole as the base.
CString CKelvoObjectTable::MakeUniquePastedName(const CProperty& objectName, bool useIdTable) {
  const CString value = objectName.GetValue();
  if (value.IsEmpty()) return value;
  // A numbered ending is the copy's own: the base is what it numbers.
  CString base = value;
  if (const int bar = value.ReverseFind('_'); bar >= 0) {
    const CString tail = value.Mid(bar + 1);
    const bool digits = !tail.IsEmpty() && tail.SpanIncluding("0123456789") == tail;
    if (digits && std::atoi(tail.GetString()) != 0) base = value.Left(bar);
  }
  auto isFree = [&](const CString& name) {
    if (useIdTable)
      return std::none_of(m_entries.begin(), m_entries.end(),
                          [&](const Entry& e) { return e.objectName.CompareNoCase(name) == 0; });
    return std::none_of(m_named.begin(), m_named.end(),
                        [&](const NamedEntry& e) { return e.objectName.CompareNoCase(name) == 0; });
  };
  if (isFree(base)) return base;
  const int count = static_cast<int>(useIdTable ? m_entries.size() : m_named.size());
  CString name;
  // Numbering starts at 2 because the plain base counts as the first. One of the count records
  // holds the base, so the others cannot block all the candidates from 2 to count + 1: "Lamp",
  // "Lamp_2" and "Lamp_3" lead to "Lamp_4".
  for (int n = 2; n < count + 2; ++n) {
    name.Format("%s_%d", base.GetString(), n);
    if (isFree(name)) return name;
  }
  name.Format("%s_%d", base.GetString(), count);
  return name;
}

int CKelvoObjectTable::CheckPastedKelvoObject(const CProperty* root, const CString& idText, const CString& name,
                                              const CString& key, const CString& page, const CString& projectTitle) {
  // Returns 1 when the pasted object fits in, and 0 when it clashes or lacks a name or control
  // row. Only a clash is queued in m_conflicts; a missing row is not.
  const CProperty* control = root ? root->FindPropertyByName("ControlName", 1) : nullptr;
  if (!control || !root->FindPropertyByName("ObjectName", 1)) return 0;
  const CString controlName = control->GetValue();
  const int id = std::atoi(idText.GetString());
  PasteConflict pending;
  bool found = false;
  // Each call overwrites the pending conflict, so the last one recorded is the one that is queued.
  // The two flags say which of ID and name have to be reassigned.
  auto record = [&](const CString& message, int reassignId, int reassignName) {
    found = true;
    m_bConflictFound = true;
    m_bLastConflictId = reassignId != 0;
    pending = {page, controlName, key, reassignId, reassignName, "Warning! [" + projectTitle + "] " + message};
  };
  for (const Entry& held : m_entries) {
    if (held.page == page && held.key == key) continue;
    // An object without a name clashes with no name.
    const bool sameName = !name.IsEmpty() && held.objectName.CompareNoCase(name) == 0;
    const bool sameType = held.controlName.CompareNoCase(controlName) == 0;
    const bool sameId = id != 0 && held.id == id;
    CString message;
    // The ID is held by another type and the name is taken as well, so both must change. Nothing
    // found later could add to that, and the search ends.
    if (sameName && !sameType && sameId) {
      message.Format("%sKelvo Object Name %s is already assigned to a %s on page '%s'. ", "",
                     held.objectName.GetString(), held.controlName.GetString(), held.page.GetString());
      record(message, 1, 1);
      break;
    }
    if (!sameName && !sameType && sameId) {
      if (held.page == CPrjItem::kDummyFlashPage)
        message.Format("%sKelvo Object ID %d is already assigned to project %s. ", "", held.id,
                       held.controlName.GetString());
      else
        message.Format("%sKelvo Object ID %d is already assigned to a %s on page '%s'. ", "", held.id,
                       held.controlName.GetString(), held.page.GetString());
      record(message, 1, 0);
      break;
    }
    // The name exists under another ID, so only the name must change. The search goes on, since a
    // later entry may also clash on the ID and then takes the place of this conflict.
    if (sameName && id != 0 && held.id != id) {
      message.Format("%s with an Object Name of '%s' is assigned to Kelvo Object ID %d on page '%s'. ",
                     held.controlName.GetString(), held.objectName.GetString(), held.id, held.page.GetString());
      record(message, 0, 1);
    }
  }
  if (!found) return 1;
  m_conflicts.push_back(pending);
  return 0;
}
