/*
 * Answers what the model library asks of the running program: settings, questions for the
 * designer, property display, images, and the lists of open and recent projects. Requests go to a
 * window hook, the shell services or the configuration tool's link when one is installed, and
 * otherwise end in a message box, a report, a neutral value or nothing. GetQuorvelApp gives the
 * one program object the libraries share. Activate keeps the active document, the active project
 * and the panel library's current type in step, and CProjectPanelScope builds on that.
 */
#include "qvapp/app.h"

#include "qvmodel/convertwarning.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "qvcore/paths.h"
#include "qvcore/stringtable.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/designerasks.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/versioninfo.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"

// Built on the first call and kept until the program ends, so the reference stays good. Another
// CQuorvelApp made by hand, as some tests do, is not the one that AppMessageBox and the scopes
// consult.
CQuorvelApp& GetQuorvelApp() {
  static CQuorvelApp app;
  return app;
}

CQuorvelApp::CQuorvelApp() = default;

CQuorvelApp::~CQuorvelApp() = default;

// ---- The model's hooks ----------------------------------------------------------------------------------

CString CQuorvelApp::GetProfileString(const CString& section, const CString& key, const CString& def) {
  return qv::GetProfileText(GetIniFilePath(), section, key, def);
}

void CQuorvelApp::WriteProfileString(const CString& section, const CString& key, const CString& value) {
  qv::WriteProfileText(GetIniFilePath(), section, key, value);
}

// A missing entry counts as expert mode, because the default text is True. Case is ignored, so
// TRUE and true both turn it on, while any other text, such as 1 or yes, turns it off.
BOOL CQuorvelApp::IsExpertMode() {
  return GetProfileString("Application", "ExpertMode", "True").CompareNoCase("True") == 0 ? TRUE : FALSE;
}

BOOL CQuorvelApp::IsQuiet() const { return IsQuietMode() ? TRUE : FALSE; }

// The result is the dialog's own code, not an ID value: Yes becomes 1 and any other answer 3. The
// message box leaves warnAgain as the caller set it.
int CQuorvelApp::ShowObjectOffPageDialog(const CObject* object, BOOL& warnAgain) {
  if (m_windowHooks.objectOffPage) return m_windowHooks.objectOffPage(object, warnAgain);
  // Without the dialog the question comes as a message box (quiet: No).
  const int answer = AppMessageBox(kObjectOffPageText, MB_YESNO | MB_ICONQUESTION);
  return answer == IDYES ? 1 : 3;
}

int CQuorvelApp::AskReplaceJoin(BOOL& dontAskAgain) {
  // Cleared before the hook runs, so the caller gets FALSE unless the dialog sets it; the message
  // box has no way to.
  dontAskAgain = FALSE;
  if (m_windowHooks.objectAlreadyJoined) return m_windowHooks.objectAlreadyJoined(dontAskAgain);
  // Yes replaces, No skips (quiet: Skip).
  const int answer = AppMessageBox("The object is already joined. Replace its join?", MB_YESNO | MB_ICONQUESTION);
  return answer == IDYES ? 1 : 2;
}

namespace {

// The project of a page object or a page (null: none).
CObjectProject* ProjectOf(CObject* object) {
  // A dynamic_cast of a null pointer gives null, so a null object falls through both tests to the
  // last return.
  if (auto* drawObj = dynamic_cast<CDrawObj*>(object)) return drawObj->GetDocument();
  if (auto* page = dynamic_cast<CObjectPage*>(object)) return page->GetProject();
  return nullptr;
}

}  // namespace

// The result depends on HasPropertyGrid alone: an object without a project is announced to nobody,
// yet gets the same answer.
BOOL CQuorvelApp::ShowObjectProperties(CObject* object) {
  if (CObjectProject* project = ProjectOf(object)) project->OnObjectShown(object);
  return HasPropertyGrid();
}

void CQuorvelApp::ReselectSubpageRefItem(CDrawObj* object) {
  if (CObjectProject* project = ProjectOf(object)) project->OnReferenceReselected(object);
}

void CQuorvelApp::ShowPropertyGridBar() {
  // A program without the windows says on its error output what the
  // designer would have seen.
  if (!m_windowHooks.propertyGridCommand) {
    qv::model::UnseenMessage("Not shown (the program has no windows)", kNoPropertyGridText, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The command reads the switch while it runs, so it must be raised before the call. Putting back
  // the previous value, not FALSE, keeps it raised for an outer call when the command leads back
  // here.
  const BOOL previous = m_bPropertyGridShowOnly;
  m_bPropertyGridShowOnly = TRUE;
  m_windowHooks.propertyGridCommand();
  m_bPropertyGridShowOnly = previous;
}

void CQuorvelApp::ClearObjectProperties(CObjectProject* project) {
  if (project) project->OnObjectShown(nullptr);
}

// One filled list is enough for a warning; with both empty nobody is told anything.
void CQuorvelApp::ShowConversionWarning(CObjectProject* project, const CStringArray& objects,
                                        const CStringArray& features) {
  if (objects.IsEmpty() && features.IsEmpty()) return;
  // With nobody at the screen no window waits for the designer.
  if (m_windowHooks.conversionWarning && !IsUnattended()) {
    m_windowHooks.conversionWarning(objects, features);
    return;
  }
  // Without the windows: the dialog's text is the project's report.
  CString text = CString(CConversionWarningText::kIntroduction) + "\nObjects:\n";
  // Both headings stay even over an empty list: the object Legend and no feature give the lines
  // Objects:, Legend, Features:.
  for (INT_PTR i = 0; i < objects.GetSize(); ++i) text += objects[i] + "\n";
  text += "Features:\n";
  for (INT_PTR i = 0; i < features.GetSize(); ++i) text += features[i] + "\n";
  qv::model::TellDesigner(project, text, MB_OK | MB_ICONWARNING);
}

// The phase is 0 before the change and 1 after it; undoRedo reaches the link as its flag. Without
// a link the notice is dropped.
void CQuorvelApp::NotifyPropertiesChanged(const CObject* object, int phase, int undoRedo) {
  if (m_configToolLink) m_configToolLink->NotifyPropertiesChanged(object, phase, undoRedo);
}

void CQuorvelApp::NotifyZOrderChanged(const CObject* object) {
  if (m_configToolLink) m_configToolLink->NotifyObjectZOrderChanged(object);
}

void CQuorvelApp::RefreshObjectResources(CObject* object, BOOL before) {
  // Nothing lets go before the change: the views take the object's
  // resources and fonts again when told after it.
  if (before) return;
  // Views belong to pages, so a null object, one that is not a CDrawObj, or one without a page
  // item has nothing to refresh.
  auto* drawObj = dynamic_cast<CDrawObj*>(object);
  if (CObjectPage* page = drawObj ? drawObj->GetPageItem() : nullptr)
    page->UpdateObjectViews(ViewUpdate::kFonts, object);
}

void CQuorvelApp::RefreshObjectProperties(CObject* object) {
  auto* drawObj = dynamic_cast<CDrawObj*>(object);
  if (CObjectPage* page = drawObj ? drawObj->GetPageItem() : nullptr)
    page->UpdateObjectViews(ViewUpdate::kObject, object);
}

// The link may hold this object as its current one, so it must hear of the deletion before the
// pointer goes stale.
void CQuorvelApp::OnObjectDeleted(const CObject* object) {
  if (m_configToolLink) m_configToolLink->OnObjectDeleted(object);
}

// Without shell services the name comes back unchanged, while GetBuiltInImagePath gives an empty
// path and ApplyObjectDefaults gives 0.
CString CQuorvelApp::ResolveBuiltInImageName(const CString& name, const CString& panelType) {
  return m_shellServices ? m_shellServices->ResolveBuiltInImageName(name, panelType) : name;
}

CString CQuorvelApp::GetBuiltInImagePath(const CString& fileName, const CString& panelType) {
  return m_shellServices ? m_shellServices->GetBuiltInImagePath(fileName, panelType) : CString();
}

int CQuorvelApp::ApplyObjectDefaults(CDrawObj* object, const CObjectProject* project) {
  return m_shellServices ? m_shellServices->ApplyObjectDefaults(object, project) : 0;
}

// Tries the sources in order and returns the first hit: the shell's import from the source
// project, the document's own items, a file in the source project's folder, then FindImageResource
// once more with TRUE. A path without an image extension gives null unless the import already
// found an item.
CObjectResource* CQuorvelApp::GetProjectImage(CObjectProject* document, const CString& sourceProject,
                                              const CString& path) {
  if (!document) return nullptr;
  if (m_shellServices && !sourceProject.IsEmpty())
    if (CObjectResource* item = m_shellServices->ImportImageFromProject(document, sourceProject, path)) return item;
  if (!qv::model::host::HasImageExtension(path)) return nullptr;
  // The project's own item first (the extension is known to be an image's).
  if (CObjectResource* item = document->FindImageResource(path, FALSE)) return item;
  // An object made in another project finds its file in that project's
  // folder (the name stays inside it).
  if (!sourceProject.IsEmpty() && sourceProject != document->GetProjectFilePath()) {
    // Only the file name of the path is kept: for the source project C:/jobs/lobby.qvt and the
    // path D:/art/logo.png, the candidate is logo.png in C:/jobs. A source without a folder part
    // gives no candidate. The view points into sourceProject's own text and must not outlive it.
    const std::string_view source(sourceProject.GetString(), sourceProject.GetLength());
    const CString folder(std::string(qv::FolderPart(source)).c_str());
    const std::optional<CString> file =
        folder.IsEmpty() ? std::nullopt : qv::ConfinedJoin(folder, qv::FileNameOf(path));
    if (file && qv::ResolveRealName(*file))
      if (CObjectResource* item = document->LoadImageFileResource(*file)) return item;
  }
  return document->FindImageResource(path, TRUE);
}

int CQuorvelApp::GetProductVersionNumber() {
  // The version information is read on the first call only; later calls return the kept number.
  static const int productNumber = CVersionInfo().GetProductVersionNumber();
  return productNumber;
}

CString CQuorvelApp::GetIniFilePath() const {
  return m_strIniFilePath.IsEmpty() ? CString("quorvel.ini") : m_strIniFilePath;
}

// The members and the panel type change before any notice goes out, so a view that reacts to
// OnActiveChanged already finds the new project and its panel. Activating the same project again
// still sets the panel type but sends no notice. A null project, or one without a panel type,
// leaves the library's type alone.
void CQuorvelApp::Activate(CPrjDoc* document, CObjectProject* project) {
  CObjectProject* before = m_pActiveProject;
  m_pActiveDocument = document;
  m_pActiveProject = project;
  if (project) {
    const CString panelType = project->GetPanelType();
    if (!panelType.IsEmpty()) pnlSetCurrentPanelType(panelType.GetString());
  }
  // The project that stops being the active one and the one that becomes
  // it tell their views (the title, the control browser, the page area
  // follow the active project).
  if (before == project) return;
  // The old project hears first, so two projects are not both told they are active at one time.
  if (before) before->OnActiveChanged(FALSE);
  if (project) project->OnActiveChanged(TRUE);
}

void CQuorvelApp::RegisterProject(CPrjDoc* document) {
  // A null or already listed document is ignored, so none stands in the list twice and the
  // listeners hear of real additions only.
  if (!document || std::find(m_projects.begin(), m_projects.end(), document) != m_projects.end()) return;
  m_projects.push_back(document);
  if (m_onProjectListChanged) m_onProjectListChanged();
  if (m_onProjectPathsChanged) m_onProjectPathsChanged();
}

void CQuorvelApp::UnregisterProject(CPrjDoc* document) {
  const auto before = m_projects.size();
  std::erase(m_projects, document);
  // Activate calls OnActiveChanged on the project it replaces, so a pointer to a closed one must
  // not stay here. These pointers are cleared even for a document that was not in the list; the
  // notices below need a real removal.
  if (m_pActiveDocument == document) {
    m_pActiveDocument = nullptr;
    m_pActiveProject = nullptr;
  }
  if (m_pCopySource == document) m_pCopySource = nullptr;
  if (m_projects.size() != before && m_onProjectListChanged) m_onProjectListChanged();
  if (m_projects.size() != before && m_onProjectPathsChanged) m_onProjectPathsChanged();
}

void CQuorvelApp::AddToRecentFileList(const CString& path) {
  if (path.IsEmpty() || IsQuietMode() || m_bOpeningTemplate) return;
  std::error_code ec;
  // The overload with an error code makes a failed check count as no file instead of throwing.
  if (!std::filesystem::is_regular_file(qv::NativePath(path), ec)) return;
  // The built-in template is never listed.
  CString lower = path;
  lower.MakeLower();
  lower.Replace('\\', '/');
  // 27 is the length of the compared ending. After the lower-casing and the slash change,
  // C:\App\Templates\~HMDX-10 Int.qvt matches too.
  if (lower.GetLength() >= 27 && lower.Right(27) == "/templates/~hmdx-10 int.qvt") return;
  const CString kind = path.Right(3);
  if (kind != qv::LoadStringOrEmpty(51564) && kind != qv::LoadStringOrEmpty(51565)) return;
  // Removing the path in any spelling of its case before inserting it moves a reopened project to
  // the front: A, B, C becomes B, A, C when B is opened. A sixth entry drops off the end.
  std::erase_if(m_recentFiles, [&](const CString& p) { return p.CompareNoCase(path) == 0; });
  m_recentFiles.insert(m_recentFiles.begin(), path);
  if (m_recentFiles.size() > 5) m_recentFiles.resize(5);
  if (m_onRecentFilesChanged) m_onRecentFilesChanged();
}

// Keeps the first five entries as given, in their order. It neither looks for duplicates or lost
// files nor calls the change listener.
void CQuorvelApp::SetRecentFiles(std::vector<CString> files) {
  m_recentFiles = std::move(files);
  if (m_recentFiles.size() > 5) m_recentFiles.resize(5);
}

void CQuorvelApp::RemoveRecentFile(const CString& path) {
  if (path.IsEmpty()) return;
  const size_t before = m_recentFiles.size();
  std::erase_if(m_recentFiles, [&](const CString& p) { return p.CompareNoCase(path) == 0; });
  if (m_recentFiles.size() != before && m_onRecentFilesChanged) m_onRecentFilesChanged();
}
