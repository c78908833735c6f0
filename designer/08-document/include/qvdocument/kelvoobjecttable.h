#pragma once
// The document's index of its Kelvo Graphics objects: every object with a
// Kelvo Object ID ("ControlJoin") and every object that has only an
// object name. Rebuilt from the pages and the project's data sources, never
// saved; it answers whether an id or a name is free.
#include <functional>
#include <vector>

#include "qvcore/cstring.h"

class CProperty;

class CKelvoObjectTable {
 public:
  struct Entry {
    CString controlName, objectName, targetControl;
    int id = 0;
    CString page, key;
  };
  struct NamedEntry {
    CString controlName, objectName;
    int number = 0;
    CString page;
  };
  // Where a refusal is said (a message box in the program).
  using Messenger = std::function<void(const CString&)>;
  // The name of the project data source holding an id, empty when none.
  using DataSourceNamer = std::function<CString(int)>;

  void SetMessenger(Messenger messenger) { m_messenger = std::move(messenger); }
  void SetDataSourceNamer(DataSourceNamer namer) { m_dataSourceName = std::move(namer); }
  // Whether a refusal of a shared id starts with the reason (the object
  // grid is shown).
  void SetPropertyGridShown(bool shown) { m_gridShown = shown; }

  const std::vector<Entry>& Entries() const { return m_entries; }
  const std::vector<NamedEntry>& NamedEntries() const { return m_named; }
  void Clear();

  // The entry of an object with a "ControlJoin" row, built from its tree;
  // false when one of its rows is missing or its id is negative.
  bool MakeEntry(CProperty* root, const CString& page, const CString& key, Entry& entry) const;
  // Appends an entry as it is (the table being filled).
  void AppendEntry(const Entry& entry) { m_entries.push_back(entry); }
  // Appends the object's entry unchecked.
  void AddKelvoObjectRecordFromControl(CProperty* root, const CString& page, const CString& key);
  // 1 when the object's id fits the table, else 0 after the message.
  int ValidateKelvoObjectRecord(CProperty* root, const CString& page, const CString& key);
  // 1 when no new entry shares a nonzero id with an object of another
  // control type; else 0 (each clash said when `show`).
  int CheckKelvoRecordConflicts(const std::vector<Entry>& added, int show);
  void RemoveKelvoObjectRecord(const CString& key, const CString& page);
  int SetKelvoObjectRecordId(const CString& key, int id);
  int SetKelvoObjectRecordName(const CString& key, const CString& name);
  int ChangeKelvoObjectRecordKey(const CString& oldKey, const CString& newKey);
  int RenameKelvoObjectRecordPage(const CString& oldPage, const CString& newPage);
  // 1 when a project data source may take the id (its entry stored), else
  // 0 after the message.
  int SetProjectDataSourceRecord(int id, const CString& key);
  int IsKelvoObjectIdFree(int id, int show);
  int IsKelvoObjectNameFree(const CString& name, int show);
  CString MakeUniqueKelvoObjectName(const CProperty& objectName);
  // The smallest id from 1 no entry uses (16383 when all are used).
  int FindFreeKelvoObjectId() const;
  // The largest id plus one; 0 for an empty table.
  int GetNextKelvoObjectId() const;
  void ClearAllKelvoObjectIds();
  void ClearKelvoObjectIdsOnPage(const CString& page);

  // Appends an object without "ControlJoin" with the next number (also
  // returned); 0 when the object has "ControlJoin".
  int AddNamedObjectRecord(CProperty* root, const CString& page);
  // An object without "ControlJoin" back in the table under the number it
  // had (an undo or redo bringing it back); 0, and nothing entered, when it
  // has "ControlJoin" or had no number.
  int RestoreNamedObjectRecord(CProperty* root, const CString& page, int number);
  int IsNamedObjectNameFree(const CString& name, int show);
  CString MakeUniqueNamedObjectName(const CProperty& objectName);
  int SetNamedObjectName(int number, const CString& name);
  // Removes the entries of that number; the count left.
  int RemoveNamedObjectRecords(int number);

  // ---- Pasted and restored objects ---------------------------------------------------
  // The id of a pasted or restored object: the source tree's Kelvo Object
  // ID, replaced in the target tree by the smallest free id when another
  // object holds it and the object comes from another project; the entry
  // of that key takes it. The id the object keeps.
  int AssignPastedKelvoObjectId(const CProperty* source, const CString& key, CProperty* target, bool fromOtherProject);
  // The same for the object name, made unique in the table.
  CString AssignPastedKelvoObjectName(const CProperty* source, const CString& key, CProperty* target,
                                      bool fromOtherProject);
  // A free name for a pasted object: its name without a numbered "_n"
  // ending, else that base with "_2", "_3", ... (the ID table or the
  // named-object table asked).
  CString MakeUniquePastedName(const CProperty& objectName, bool useIdTable);

  // What a page paste found clashing for one object, and what it is to get.
  struct PasteConflict {
    CString page, controlName, key;
    int reassignId = 0, reassignName = 0;
    CString warning;
  };
  // A pasted object (its tree, its id as read, its name and key, and its
  // page) checked against every other object of the table: 1 when it fits,
  // 0 after its clash is recorded (the warning headed "Warning! [title] ").
  // An id clash with another type of control ends the check; a name clash
  // lets a later clash of the object replace it.
  int CheckPastedKelvoObject(const CProperty* root, const CString& idText, const CString& name, const CString& key,
                             const CString& page, const CString& projectTitle);
  const std::vector<PasteConflict>& PasteConflicts() const { return m_conflicts; }
  void ClearPasteConflicts() { m_conflicts.clear(); }
  // Whether any paste found a clash, and whether the last clash was of the id.
  bool PasteConflictFound() const { return m_bConflictFound; }
  bool LastConflictWasId() const { return m_bLastConflictId; }

 private:
  // The first entry of that key; null when none has it.
  Entry* FindEntry(const CString& key);
  void Say(const CString& text) const {
    if (m_messenger) m_messenger(text);
  }
  CString UniqueName(const CString& value, const std::function<bool(const CString&)>& isFree) const;

  std::vector<Entry> m_entries;
  std::vector<NamedEntry> m_named;
  std::vector<PasteConflict> m_conflicts;
  bool m_bConflictFound = false, m_bLastConflictId = false;
  int m_nNamedCounter = 0;
  bool m_gridShown = true;
  Messenger m_messenger;
  DataSourceNamer m_dataSourceName;
};
