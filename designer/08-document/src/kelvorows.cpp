// What the rows of a control's or of the project's tree edited by the
// designer make of the project: object names and Kelvo Object IDs in the
// document's index, movie and sound files in the project's working folder,
// the subpage-reference lists that may take a subpage, and the project's
// hard keys.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvmodel/pathname.h"
#include "qvdocument/docutil.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"

// The row already holds the new name, and the text before the edit comes in separately. TRUE
// accepts the edit; FALSE means that the row has been put back.
BOOL CPrjKelvo::ApplyObjectNameRow(mySWF& record, CPrjItem& page, CProperty& row, const CString& before) {
  CProperty* root = record.PropertyRoot;
  if (!root) return TRUE;
  const CString name = row.GetValue();
  // An object without a Kelvo Object ID is known by its number.
  if (!root->FindPropertyByName("ControlJoin", 1)) {
    m_objectTable.SetNamedObjectName(record.KelvoObjectId, name);
    row.SetSavedValue(name);
    return TRUE;
  }
  if (name == before) return TRUE;
  // Both the value and the saved value return to the old text, so the refused name stays in
  // neither.
  const auto refuse = [&] {
    row.SetValue(before);
    row.SetSavedValue(before);
    return FALSE;
  };
  if (name.IsEmpty()) return refuse();
  // The entries are walked here because the object's own entry must be excepted.
  // IsKelvoObjectNameFree is then called just for its message, and its result is not needed.
  for (const CKelvoObjectTable::Entry& held : m_objectTable.Entries())
    if (held.key != record.Guid && held.objectName.CompareNoCase(name) == 0) {
      m_objectTable.IsKelvoObjectNameFree(name, 1);
      return refuse();
    }
  // The table finds entries by Guid, so an object without one needs it before the lookup.
  if (record.Guid.IsEmpty()) record.Guid = qv::document::NewGuidText();
  // A result of 0 means that the object has no entry yet, and one is then made from its tree.
  if (!m_objectTable.SetKelvoObjectRecordName(record.Guid, name))
    m_objectTable.AddKelvoObjectRecordFromControl(root, page.GetPageName(), record.Guid);
  row.SetSavedValue(name);
  return TRUE;
}

// Validates the edited ID before the table is touched. A tree that gives no entry is accepted
// without being recorded.
BOOL CPrjKelvo::ApplyControlIdRow(mySWF& record, CPrjItem& page, CProperty& row, const CString& before) {
  CProperty* root = record.PropertyRoot;
  if (!root || row.GetValue() == before) return TRUE;
  if (record.Guid.IsEmpty()) record.Guid = qv::document::NewGuidText();
  CKelvoObjectTable::Entry entry;
  if (!m_objectTable.MakeEntry(root, page.GetPageName(), record.Guid, entry)) return TRUE;
  // The entry carries the object's own page and key, so its old record does not count as a clash.
  if (!m_objectTable.CheckKelvoRecordConflicts({entry}, 1)) {
    row.SetValue(before);
    row.SetSavedValue(before);
    return FALSE;
  }
  if (!m_objectTable.SetKelvoObjectRecordId(record.Guid, entry.id)) m_objectTable.AppendEntry(entry);
  // The text is read again because MakeEntry writes the ID back as a plain number.
  row.SetSavedValue(row.GetValue());
  return TRUE;
}

BOOL CPrjKelvo::ApplyDataSourceIdRow(CProperty& row, const CString& before) {
  CProperty* item = row.GetParent();
  CProperty* guid = item ? item->FindPropertyByName("DSPGUID", 1) : nullptr;
  // A DSPGUID row counts only when it lies directly under the same item as the edited row; one
  // found deeper would belong to something else.
  if (!guid || guid->GetParent() != item || row.GetValue() == before) return TRUE;
  if (guid->GetValue().IsEmpty()) guid->SetValue(qv::document::NewGuidText());
  if (!m_objectTable.SetProjectDataSourceRecord(std::atoi(row.GetValue().GetString()), guid->GetValue())) {
    row.SetValue(before);
    row.SetSavedValue(before);
    return FALSE;
  }
  // Comes only after the table has accepted the ID, so a refused one never reaches the controls.
  m_manager.UpdateDataSourceControlJoin(&row);
  row.SetSavedValue(row.GetValue());
  return TRUE;
}

// Kind 105 goes to the project's "swfs" folder, every other kind to "sounds". Without copying,
// only the path is worked out and the file need not exist. With copying, any failure returns the
// text "ERROR!".
CString CPrjKelvo::PlaceMediaFile(int kind, const CString& value, bool copy) {
  const CString file = CPathName(value).GetFileName();
  const CString folder = ControlsFolder(2) + "/Pelix/" + CPathName(m_document.GetProjectFilePath()).GetFileTitle() +
                         (kind == 105 ? "/swfs" : "/sounds");
  const CString placed = folder + "/" + file;
  if (!copy) return placed;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path source = qv::NativePath(value), target = qv::NativePath(placed);
  // A bare name is a file of the project already.
  if (CPathName(value).GetDirectory().IsEmpty() || fs::equivalent(source, target, error))
    return fs::is_regular_file(target, error) ? placed : CString("ERROR!");
  // An error from creating the folder is overwritten by the copy's own result, so a folder that
  // could not be made shows up as a failed copy.
  fs::create_directories(target.parent_path(), error);
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
  return error ? CString("ERROR!") : placed;
}

// The number of keys read is limited three ways: by the NumHardkeys row, by MaxHardKeys and by the
// size of the document's table. A missing NumHardkeys row means none.
void CPrjKelvo::CopyProjectHardKeys() {
  CProperty* tree = ProjectTree();
  CProperty* keys = tree ? tree->FindPropertyByName("Hardkeys", 1) : nullptr;
  if (!keys) return;
  const CProperty* number = keys->FindPropertyByName("NumHardkeys", 1);
  const int count = std::min(number ? std::atoi(number->GetValue().GetString()) : 0, MaxHardKeys());
  m_document.SyncProjectHardKeys();
  HardKeyArray& table = m_document.GetPrjData()->m_hardKeys;
  for (int n = 1; n <= count && n <= static_cast<int>(table.size()); ++n) {
    CString label;
    // Labels count from 1 and the table from 0, so uid="3" fills table[2].
    label.Format("Hardkey uid=\"%d\"", n);
    const CProperty* item = keys->FindPropertyByDisplayName(label);
    HARDKEYS* key = table[static_cast<std::size_t>(n - 1)].get();
    if (!item || !key) continue;
    // A missing row leaves the key's present value in place.
    if (const CProperty* join = item->FindPropertyByName("JoinNumber", 1)) key->m_strJoin = join->GetValue();
    if (const CProperty* flip = item->FindPropertyByName("PageFlip", 1)) key->m_strPageFlip = flip->GetValue();
  }
}
