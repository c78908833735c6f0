// Device files imported into a Kelvo Graphics project's data sources.
#include "qvdocument/prjdsp.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvapp/app.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"
#include "qvui/msgbox.h"

namespace qv::document {

namespace {
// What the frame that owns the project lends its import.
const DspImportHooks& Hooks(const CPrjDoc& document) { return document.GetContext().dspImport; }
}  // namespace

CProperty* CPrjDspHost::ProjectTree() { return m_document.GetProjectSWF().PropertyRoot; }
CString CPrjDspHost::ProjectPath() const { return m_document.GetPathName(); }
bool CPrjDspHost::DocumentClosing() const { return m_document.IsClosing() != FALSE; }
void CPrjDspHost::ReportDataSourceError(const CString& text, UINT icon) { m_document.Report(text, icon); }
void CPrjDspHost::OnPropertyChanged(CProperty* property) { m_document.GetKelvo().OnPropertyChanged(property); }
// Hands out the project's own list by reference, so what the import changes in it is changed in
// the project. DspFileNames below works the same way.
std::vector<DSPParam>& CPrjDspHost::DspParameters() { return *m_document.GetKelvo().DataSources(); }
std::vector<CString>& CPrjDspHost::DspFileNames() { return m_document.GetKelvo().DspFileNames(); }

// The hook may be unset; the answer is then false, the same as when the hook itself returns false.
bool CPrjDspHost::RunAddDeviceDialog(AddDeviceRequest& request) {
  return Hooks(m_document).addDeviceDialog && Hooks(m_document).addDeviceDialog(m_document, request);
}

// On false, slots may not have been written, so the caller must not rely on it.
bool CPrjDspHost::DataSourceSlots(int& slots) const {
  return Hooks(m_document).dataSourceSlots && Hooks(m_document).dataSourceSlots(slots);
}

// Answers from the records and changes nothing. Number and title must both match: a record with
// number 3 and title "Amp" gives true for 3 and "Amp", but false for 4 and "Amp".
bool CPrjDspHost::ReplaceHeldDspFile(int number, const CString& fileTitle) {
  // The file stays as it was read; a replacement goes through the dialog's
  // warning.
  const std::vector<DSPParam>& records = DspParameters();
  return std::any_of(records.begin(), records.end(),
                     [&](const DSPParam& r) { return r.number == number && r.fileTitle == fileTitle; });
}

bool CPrjDspHost::FindDataSourceControl(const CString& controlName, FlashLibraryEntry& entry) {
  // The data-source controls are the system library's.
  const CString system = m_document.GetKelvo().ControlsFolder(0);
  // Without this test an empty folder or name would still be formatted into a path, such as
  // "/controls/.xml".
  if (system.IsEmpty() || controlName.IsEmpty()) return false;
  CString description;
  description.Format("%s/controls/%s.xml", system.GetString(), controlName.GetString());
  // The entry is filled in after this test, so a failed search leaves the caller's entry as it
  // was.
  if (!m_document.GetKelvo().FileExists(description)) return false;
  entry.controlName = controlName;
  entry.descriptionFile = description;
  entry.isDataSourceControl = 1;
  return true;
}

CProperty* CPrjDspHost::BuildControlTree(const FlashLibraryEntry& entry, mySWF& scratch) {
  // Built as a control's tree (not a page's), on the hidden page.
  scratch.SwfId = 1;
  scratch.PageItem = m_document.GetDummyFlashPage();
  // The page item has to be set before this call, which passes it on, and the root has to exist
  // before BuildObjectProperties is given it on the next line.
  scratch.CreateRootProperty(scratch.PageItem, entry.controlName);
  return m_document.GetKelvo().Manager().BuildObjectProperties(scratch.PropertyRoot, &scratch, 1);
}

// Takes the lowest id with no object: with 1, 2 and 4 in use the property gets "3". The id is not
// registered here; AddKelvoObjectRecord does that, so two calls with no registration between them
// can give the same number. The property must not be null.
void CPrjDspHost::AssignFreeJoin(CProperty* property) {
  int id = 1;
  while (m_document.FindKelvoObject(id)) ++id;
  CString text;
  text.Format("%d", id);
  property->SetValue(text);
}

namespace {

// Whether a "DSPGUID" row of another item of the data-source list (the
// list's first item among them) holds the GUID.
bool HeldByAnotherDataSource(const CProperty& guid, const CString& value) {
  // Climbs from the row to the item directly under "DataSources". If no such ancestor exists, the
  // climb ends at the root, whose missing parent makes the list null and the answer false.
  const CProperty* own = guid.GetParent();
  while (own && own->GetParent() && own->GetParent()->GetName() != "DataSources") own = own->GetParent();
  const CProperty* list = own ? own->GetParent() : nullptr;
  if (!list) return false;
  for (int i = 0; i < list->GetChildCount(); ++i) {
    const CProperty* item = list->GetChildAt(i);
    // The row's own item is skipped as a whole, so that it cannot count as another holder of its
    // GUID.
    if (item == own) continue;
    const CProperty* other = item->FindPropertyByName("DSPGUID", 1);
    if (other && other->GetValue() == value) return true;
  }
  return false;
}

}  // namespace

// Keeps the row's GUID if it is unique, and otherwise asks the document for a new one. A null row
// is ignored.
void CPrjDspHost::AssignDataSourceGuid(CProperty* guid) {
  if (!guid) return;
  // The value kept when nothing else of the project holds it.
  const CString held = guid->GetValue();
  // The old value is copied out before this call, because the tests below run on a cleared row,
  // which gets the value back only if no other holder is found.
  m_document.ClearPropertyValue(guid);
  if (!held.IsEmpty() && !m_document.IsGuidInUse(held) && !HeldByAnotherDataSource(*guid, held)) {
    guid->SetValue(held);
    return;
  }
  // A GUID made twice is practically impossible; a few tries settle it,
  // and a row left empty is named by the compile ("Unassigned GUID").
  for (int tries = 0; tries < 4; ++tries)
    if (m_document.AssignNewDspGuid(guid) == 0) return;
}

// Uses the id alone of its three arguments and registers it for the hidden page. Text that does
// not start with a number registers as 0, as atoi returns.
void CPrjDspHost::AddKelvoObjectRecord(const CString&, const CString&, const CString& id) {
  m_document.RegisterKelvoObjectId(m_document.GetDummyFlashPage(), std::atoi(id.GetString()));
  m_document.SetProjectModified(TRUE, TRUE);
}

// Without a hook the request is dropped silently; GenerateDspControl and RefreshControlBar do the
// same.
void CPrjDspHost::AddDspCategory(const CString& groupName, int position) {
  if (Hooks(m_document).addCategory) Hooks(m_document).addCategory(groupName, position);
}

void CPrjDspHost::GenerateDspControl(const DSPParam& record) {
  if (Hooks(m_document).generateControl) Hooks(m_document).generateControl(record);
}

void CPrjDspHost::SetProgressText(const CString& text) { m_document.SetProgressText(text); }

// Sets a new range of count steps rather than moving the bar on by one, unlike the document's own
// StepProgress. With no progress window shown it does nothing.
void CPrjDspHost::StepProgress(int count) {
  CProgressWnd* progress = m_document.IsProgressShown() ? m_document.GetProgressWindow() : nullptr;
  if (!progress) return;
  // The bar starts again over the new range; the text just given stays.
  const std::string text = progress->GetText();
  m_document.ResetProgress(count);
  progress->SetText(text.c_str());
}

// Messages are handled only while a progress window is shown; otherwise the import runs on without
// pumping.
void CPrjDspHost::PumpMessages() {
  if (CProgressWnd* progress = m_document.IsProgressShown() ? m_document.GetProgressWindow() : nullptr)
    progress->PeekAndPump();
}

bool CPrjDspHost::MemoryWatchdogTripped() const {
  const CQuorvelApp& app = m_document.GetProgram();
  return app.m_bMemoryLimitHit || app.m_bMemoryLimitReached;
}

void CPrjDspHost::RedrawProjectGrid() {
  if (m_document.IsKelvoGraphicsProject())
    m_document.GetKelvo().Manager().RedrawPropertyGrid(m_document.GetProjectSWF());
}

void CPrjDspHost::RefreshControlBar() {
  if (Hooks(m_document).refreshControlBar) Hooks(m_document).refreshControlBar();
}

}  // namespace qv::document

// Lends the hidden page's container a host and a log target for the length of one import. TRUE is
// returned only for result 1; -1 brings the update message, and other results return FALSE with no
// message from here.
BOOL CPrjDoc::ImportDspFile(const CString& path) {
  if (!IsKelvoGraphicsProject() || !GetDummyFlashPage()) return FALSE;
  // Controls without data sources (the project record has none of their
  // rows) take no device: the designer is told, not left with nothing.
  const CProperty* root = GetProjectSWF().PropertyRoot;
  if (!root || !root->FindPropertyByName("DataSources", 1) || !root->FindPropertyByName("DataSourceCount", 1)) {
    AppMessageBox("Please update Kelvo Graphice controls then try again.", MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  CFlashContainer& container = GetDummyFlashPage()->GetFlashContainer();
  // The host lives on the stack, so the container must have its previous host back before this
  // function returns.
  qv::document::CPrjDspHost host(*this);
  IFlashDataSourceHost* previous = container.GetDataSourceHost();
  container.SetDataSourceHost(&host);
  container.SetLogTarget([this](const CString& line) { LogMessage(line); });
  const int result = container.AddDspFile({CString(), path, 1});
  container.SetDataSourceHost(previous);
  // The log target captures this document, so it is taken away as soon as the import is over.
  container.SetLogTarget({});
  if (result == -1) AppMessageBox("Please update Kelvo Graphice controls then try again.", MB_OK | MB_ICONINFORMATION);
  if (result == 1) {
    LogMessage("Success! DSP file was added to project.");
    SetProjectModified(TRUE, TRUE);
  }
  return result == 1;
}

// Returns the number of scripts loaded, which can be above zero even when a later script was
// refused.
int CPrjDoc::LoadDspControls() {
  // Marked loaded again only when this load brings controls.
  GetProgram().m_bDataSourceControlsLoaded = FALSE;
  if (!IsKelvoGraphicsProject() || !GetDummyFlashPage()) return 0;
  CProperty* root = GetProjectSWF().PropertyRoot;
  CProperty* sources = root ? root->FindPropertyByName("DataSources", 1) : nullptr;
  if (!sources) return 0;
  CFlashContainer& container = GetDummyFlashPage()->GetFlashContainer();
  qv::document::CPrjDspHost host(*this);
  IFlashDataSourceHost* previous = container.GetDataSourceHost();
  container.SetDataSourceHost(&host);
  container.SetLogTarget([this](const CString& line) { LogMessage(line); });
  // Every data source's files, as their scripts were stored, one step of
  // the progress window each (a window another piece of work shows is left
  // to it).
  int count = 0;
  // Find must return 0, meaning the name begins with the text. A row named DataSource uid="1"
  // counts, while one named DataSourceCount does not.
  for (int i = 0; i < sources->GetChildCount(); ++i)
    if (sources->GetChildAt(i)->GetDisplayName().Find("DataSource uid=") == 0) ++count;
  const bool progress = count > 0 && !IsProgressShown();
  if (progress) {
    // With three data sources the range is 5: the loop takes three steps and one more follows it,
    // before EndProgress closes the window.
    ShowProgress(count + 2, 0);
    SetProgressText("Loading DSP Controls. Please wait...");
  }
  int loaded = 0;
  bool refused = false;
  for (int i = 0; i < sources->GetChildCount() && !refused; ++i) {
    CProperty* source = sources->GetChildAt(i);
    if (source->GetDisplayName().Find("DataSource uid=") != 0) continue;
    // Stepped before the files are looked at, so a data source without files still moves the bar.
    if (progress) StepProgress();
    CProperty* files = source->FindPropertyByName("DSPFiles", 1);
    for (int j = 0; files && j < files->GetChildCount(); ++j) {
      CProperty* file = files->GetChildAt(j);
      if (file->GetDisplayName().Find("File uid=") != 0) continue;
      const CProperty* script = file->FindPropertyByName("XMLScript", 1);
      // A file without a stored script is passed over and does not count as refused.
      if (!script || script->GetValue().IsEmpty()) continue;
      // The first script that does not return 1 stops everything: the break leaves this loop and
      // the refused flag ends the outer one. Scripts loaded before it stay counted.
      if (container.LoadDspScript(file, source, script->GetValue(), CString(), 2) != 1) {
        refused = true;
        break;
      }
      ++loaded;
    }
  }
  container.SetDataSourceHost(previous);
  container.SetLogTarget({});
  if (progress) {
    StepProgress();
    EndProgress();
  }
  if (loaded) host.RefreshControlBar();
  // Stricter than the refresh above: if two scripts load and the third is refused, the control bar
  // is refreshed and 2 is returned, but the flag stays FALSE.
  GetProgram().m_bDataSourceControlsLoaded = loaded > 0 && !refused ? TRUE : FALSE;
  return loaded;
}

void CPrjDoc::UnloadDspControls() {
  CQuorvelApp& app = GetProgram();
  app.m_bDataSourceControlsLoaded = FALSE;
  // The first call only arms the unload and returns. The flag is not reset here, so later calls go
  // on to the hooks. It lives in the program object, not in the document.
  if (!app.m_bDataSourceUnloadArmed) {
    app.m_bDataSourceUnloadArmed = TRUE;
    return;
  }
  const qv::document::DspImportHooks& hooks = GetContext().dspImport;
  if (hooks.unloadControls) {
    hooks.unloadControls("DSP");
    if (hooks.refreshControlBar) hooks.refreshControlBar();
  }
}

// Tries three ways to find room, in order: a count below the limit, an existing data source with
// no children, and a record of the same device type.
BOOL CPrjDoc::HasFreeDataSourceSlot(int slots, const CString& deviceType) {
  CProperty* root = GetProjectSWF().PropertyRoot;
  const CProperty* sources = root ? root->FindPropertyByName("DataSources", 1) : nullptr;
  const CProperty* count = sources ? sources->FindPropertyByName("DataSourceCount", 1) : nullptr;
  const int n = count ? std::atoi(count->GetValue().GetString()) : 0;
  // With a count of 3 and 4 slots there is room at once; with 3 slots the search goes on. A
  // missing count row reads as 0.
  if (n >= 0 && n < slots) return TRUE;
  for (int i = 1; i <= n; ++i) {
    CString name;
    name.Format("DataSource uid=\"%d\"", i);
    // The sources pointer cannot be null here, because n is above zero only if the count row was
    // found under it. A uid that has no row is not taken as free.
    if (const CProperty* source = sources->FindPropertyByDisplayName(name); source && source->GetChildCount() == 0)
      return TRUE;
  }
  const std::vector<DSPParam>& records = *GetKelvo().DataSources();
  return std::any_of(records.begin(), records.end(), [&](const DSPParam& r) { return r.deviceType == deviceType; });
}

int CPrjItem::AssignDataSource(CPrjDoc* /*document*/, mySWF& object, int n, BOOL matchOnPage) {
  // A control without a parameter property binds nothing.
  CProperty* parameter = object.FindDspParameter();
  if (!parameter) return 0;
  // Without matching, the control passed in is bound itself; the result is whatever SetDspInstance
  // returns.
  if (!matchOnPage) return object.SetDspInstance(parameter, n);
  for (const auto& control : GetFlashContainer().Children()) {
    CProperty* own = control ? control->FindDspParameter() : nullptr;
    // Binds the page's own control whose parameter has the same value, not the object passed in.
    // The first match ends the search; with no match the result is 0.
    if (own && own->GetValue() == parameter->GetValue()) return control->SetDspInstance(own, n);
  }
  return 0;
}
