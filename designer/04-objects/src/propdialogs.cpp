/*
 * Connects drawing objects to dialogs that their project, or whatever holds them, supplies as a
 * table of callbacks. The run functions here look that table up through FindObjectDialogs and call
 * the matching entry; when the table or the entry is absent they report it in a message box and
 * return IDCANCEL, so callers treat a missing window as a cancelled dialog. Snapshots let an edit
 * be undone: Save writes the object's own record to memory and End reads it back or discards it.
 * Loans lend an object a dialog holder for the length of a scope.
 */
#include "qvobjects/propdialogs.h"

#include <algorithm>
#include <map>
#include <utility>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/designerasks.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/recordform.h"
#include "qvobjects/subobject.h"
#include "qvui/msgbox.h"

namespace qv::objects {

// ---- Edit snapshot -------------------------------------------------------------------

void EditSnapshot::Save(CDrawObj& object) {
  // The version is kept in a member because End has to read the bytes under the version they were
  // written with; the larger of format version and build number is used.
  m_fileVersion = std::max(qv::model::kCurrentFormatVersion, qv::model::ProgramBuildNumber());
  CMemFile file;
  {
    // The inner block ends the archive's life before Detach takes the buffer, so no archive still
    // points at the file when its bytes leave.
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = m_fileVersion;
    object.Serialize(ar);
    ar.Close();
  }
  m_bytes = file.Detach();
  m_taken = true;
}

// Uses the snapshot up whether or not it restores. A second call, or one without Save before it,
// reads nothing and returns TRUE; FALSE means reading the record raised a CException.
BOOL EditSnapshot::End(CDrawObj& object, BOOL restore) {
  BOOL ok = TRUE;
  if (m_taken && restore) {
    CMemFile file(m_bytes.data(), m_bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.Context().fileVersion = m_fileVersion;
    try {
      object.Serialize(ar);
    } catch (const CException&) {
      ok = FALSE;
    }
  }
  m_bytes.clear();
  m_taken = false;
  return ok;
}

// ---- Property dialogs ---------------------------------------------------------------

int RunPropertyDialog(PropertyDialogRun& run, CDrawObj& object) {
  const ObjectDialogServices* dialogs = FindObjectDialogs(object);
  if (!dialogs || !dialogs->propertyDialog) {
    ReportNoDialogWindow(run.title.GetString());
    return IDCANCEL;
  }
  return dialogs->propertyDialog(run, object);
}

// Without a table or a position store the answer is a default DialogPositions, so callers need no
// null test of their own.
DialogPositions RememberedDialogPositions(const CDrawObj& object, int classId) {
  const ObjectDialogServices* dialogs = FindObjectDialogs(object);
  return dialogs && dialogs->dialogPositions ? dialogs->dialogPositions->For(classId) : DialogPositions();
}

void RememberDialogPositions(const CDrawObj& object, int classId, const DialogPositions& positions) {
  const ObjectDialogServices* dialogs = FindObjectDialogs(object);
  if (dialogs && dialogs->dialogPositions) dialogs->dialogPositions->For(classId) = positions;
}

void WarnFeedbackChanged(CDrawObj& object, int oldType) {
  // The choice is the program's that owns the object's project; without
  // one there is nowhere to keep it, and the warning is shown every time.
  CModelHost* program = qv::model::HostOf(object);
  if (program && !program->ShowsFeedbackWarning()) return;
  static const char* kNames[5] = {"", "Momentary", "Toggle", "Interlock", "Duration"};
  CString text;
  // An old type outside 1 to 4 leaves the name blank instead of reading past the table; type 2
  // gives "from Toggle to Momentary".
  text.Format("The feedback type is changed from %s to Momentary.",
              oldType >= 1 && oldType <= 4 ? kNames[oldType] : "");
  BOOL ticked = FALSE;
  const ObjectDialogServices* dialogs = FindObjectDialogs(object);
  if (dialogs && dialogs->feedbackWarning) {
    ticked = dialogs->feedbackWarning(text);
  } else {
    // Without the owner's warning (and its box to tick) the project's
    // owner is told, as of any report of an object.
    qv::model::TellDesigner(object, text, MB_OK | MB_ICONWARNING);
  }
  // A ticked box means the warning is not wanted again, so the flag is stored inverted. On the
  // fallback path ticked stays FALSE and the warning remains on.
  if (program) program->SetShowsFeedbackWarning(ticked ? FALSE : TRUE);
}

int RunNavigationDialog(NavigationDialogValues& values, CDrawObj& object) {
  const ObjectDialogServices* dialogs = FindObjectDialogs(object);
  if (!dialogs || !dialogs->navigationDialog) {
    ReportNoDialogWindow("Navigation");
    return IDCANCEL;
  }
  return dialogs->navigationDialog(values, object);
}

int RunSubpageNavigationDialog(SubpageNavigationValues& values, CSubObject& reference, HWND parent) {
  const ObjectDialogServices* dialogs = FindObjectDialogs(reference);
  if (!dialogs || !dialogs->subpageNavigation) {
    ReportNoDialogWindow("Subpage Reference Navigation");
    return IDCANCEL;
  }
  return dialogs->subpageNavigation(values, reference, parent);
}

// ---- The owner's dialogs ------------------------------------------------------------------

const ObjectDialogServices* FindObjectDialogs(const CDrawObj& object) {
  const CObjectPage* page = object.GetPageItem();
  if (const ObjectDialogServices* dialogs = FindProjectDialogs(page ? page->GetProject() : nullptr)) return dialogs;
  // An object of no program's project (a style, a template object) shows
  // the dialogs of what holds it.
  const IObjectDialogHolder* holder = object.GetDialogHolder();
  return holder ? holder->GetHeldObjectDialogs() : nullptr;
}

const ObjectDialogServices* FindProjectDialogs(const CObjectProject* project) {
  const auto* owner = project ? dynamic_cast<const IObjectDialogOwner*>(project) : nullptr;
  return owner ? &owner->GetObjectDialogs() : nullptr;
}

// Remembers the holder found at the start and puts it back on destruction, so nested loans unwind
// in reverse order. The object has to outlive the loan.
HeldDialogsLoan::HeldDialogsLoan(CDrawObj& object, const IObjectDialogHolder* holder)
    : m_object(object), m_previous(object.GetDialogHolder()) {
  m_object.SetDialogHolder(holder);
}

HeldDialogsLoan::~HeldDialogsLoan() { m_object.SetDialogHolder(m_previous); }

CString NoDialogWindowText(const char* dialog) {
  CString text;
  text.Format("The \"%s\" dialog cannot be shown: the project of the object has no window for it.", dialog);
  return text;
}

void ReportNoDialogWindow(const char* dialog) {
  qv::ui::MessageBoxRequest request;
  request.text = NoDialogWindowText(dialog);
  request.style = MB_OK | MB_ICONWARNING;
  qv::ui::ShowMessageBox(request);
}

}  // namespace qv::objects
