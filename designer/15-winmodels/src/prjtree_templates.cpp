// The project tree's page templates: the selected pages saved as a
// template project (".qvt") with three preview pictures per page (as it
// stands, every object inactive, every object active) and, for pages that
// show subpages, a reference file listing them, in the preview folder
// beside the template ("<folder>/<name>-Images").
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvobjects/subobject.h"
#include "qvprogress/progresswnd.h"
#include "qvshell/shell.h"
#include "qvwinmodels/pagetemplates.h"
#include "qvwinmodels/prjtree.h"

namespace qv::windows {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSameProjectText =
    "Error! Source project and Target project is the same! Can't proceed.\nPlease create a unique name.";
constexpr const char* kResolutionText =
    "Source and Target panel resolutions are different.\nSome objects might not look as expected. Continue anyway?";

bool FileExists(const CString& path) {
  std::error_code ec;
  return fs::is_regular_file(qv::NativePath(path), ec);
}

// Removes the files of a folder (its folders stay).
void DeleteFilesIn(const CString& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(qv::NativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_regular_file(kind)) fs::remove(it->path(), kind);
  }
}

// The page's objects in their list order.
std::vector<CDrawObj*> ObjectsOf(CPrjItem& page) {
  std::vector<CDrawObj*> objects;
  CObList& list = *page.GetDrawObjList();
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(list.GetNext(pos))) objects.push_back(object);
  return objects;
}

// A page name read from a project file may hold anything: a name with a
// folder separator would put its files outside the preview folder, so
// such a page gets no picture and no reference file.
bool IsPlainFileName(const CString& name) { return !name.IsEmpty() && name.FindOneOf("/\\") < 0; }

bool IsOrdinaryPage(const CPrjItem& page) {
  return !page.IsSubpage() && !page.IsPopupWindow() && !page.IsSystemBar() && !page.IsWindowLayout();
}

// The progress window of a template command, shown by the views given:
// its caption, text and cancel question, over the range.
std::unique_ptr<CProgressWnd> OpenProgress(const qv::ProgressWndViewMaker& views, const char* caption, const char* text,
                                           const char* cancel, int range) {
  auto progress = std::make_unique<CProgressWnd>(views);
  progress->Create(nullptr, caption);
  progress->SetRange(0, range, 1);
  progress->SetText(text);
  progress->SetCancelMessage(cancel);
  progress->Show();
  return progress;
}

// After a cancelled template save: the previews written so far go when
// the designer says so, with their folder.
void DeleteThumbnailFolder(const CString& folder) {
  if (AppMessageBox("Permanently delete newly created thumbnail page previews?", MB_YESNO | MB_ICONINFORMATION) !=
      IDYES)
    return;
  DeleteFilesIn(folder);
  std::error_code ec;
  fs::remove(qv::NativePath(folder), ec);
}

}  // namespace

int CPrjTreeModel::WriteReferenceFile(CPrjItem& page, std::vector<CString>& seen, const CString& previewFolder,
                                      CPrjDoc* target) {
  if (!IsOrdinaryPage(page)) return 0;
  std::vector<CString> names;
  for (CDrawObj* object : ObjectsOf(page)) {
    auto* reference = object->GetClassID() == 10 ? dynamic_cast<CSubObject*>(object) : nullptr;
    if (!reference) continue;
    const CString subpage = reference->GetSubpageName();
    const CString written = target ? target->MakeUniqueName(subpage, nullptr) : subpage;
    // Each subpage once in the page's own list; every one in the list of
    // the whole command.
    if (std::any_of(names.begin(), names.end(), [&](const CString& n) { return n.CompareNoCase(written) == 0; }))
      continue;
    names.push_back(written);
    if (std::none_of(seen.begin(), seen.end(), [&](const CString& n) { return n.CompareNoCase(subpage) == 0; }))
      seen.push_back(subpage);
  }
  if (names.empty()) return 0;
  const CString own = target ? target->MakeUniqueName(page.GetPageName(), nullptr) : page.GetPageName();
  if (!IsPlainFileName(own)) return 0;
  const CString path = previewFolder + "/" + own + ".ref";
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) {
    AppMessageBox("Error creating reference file!\n" + path, MB_OK);
    return 0;
  }
  for (const CString& name : names) out << name.GetString() << "\n";
  return 1;
}

int CPrjTreeModel::SavePagesToTemplate() {
  const TreeItem caret = m_caret != kNoTreeItem ? m_caret : GetFirstSelected();
  CPrjDoc* source = GetProjectOfItem(caret);
  if (!source || !m_host) return 0;
  std::vector<CPrjItem*> pages = CollectSelectedPages();
  if (pages.empty()) return 0;
  const std::optional<std::pair<CString, CString>> chosen = m_host->AskTemplateNameAndFolder();
  if (!chosen) return 1;
  const CString name = chosen->first;
  CString folder = chosen->second;
  while (folder.GetLength() > 1 && IsPathSeparator(folder[folder.GetLength() - 1]))
    folder = folder.Left(folder.GetLength() - 1);
  const CString path = folder + "/" + name + ".qvt";
  CString upper = name;
  upper.MakeUpper();

  // An existing template takes the pages, or is replaced.
  CPrjDoc* target = nullptr;
  if (FileExists(path)) {
    CString question;
    question.Format("Project '%s' already exists at this location.\nWhat would you like to do?", name.GetString());
    const int answer = m_host->AskAddOrReplace(question, "Add to Existing", "Replace");
    if (answer != 6 && answer != 7) return 1;
    if (answer == 6) {
      m_shell.OpenProjectFile(path);
      target = m_shell.FindOpenProject(path);
      if (target == source) {
        AppMessageBox(kSameProjectText, MB_OK);
        return 1;
      }
      if (!target) {
        AppMessageBox("Error! Can't open target project.", MB_OK);
        SyncProjects();
        return 1;
      }
      const CPrjData& a = *target->GetPrjData();
      const CPrjData& b = *source->GetPrjData();
      if ((a.m_nPageWidth != b.m_nPageWidth || a.m_nPageHeight != b.m_nPageHeight) &&
          AppMessageBox(kResolutionText, MB_YESNO | MB_ICONWARNING) != IDYES) {
        target->OnCloseDocument();
        SyncProjects();
        return 1;
      }
      m_shell.App().SetActiveDocument(source);
    } else {
      if (CPrjDoc* open = m_shell.FindOpenProject(path)) {
        if (open == source) {
          AppMessageBox(kSameProjectText, MB_OK);
          return 1;
        }
        open->OnCloseDocument();
        SyncProjects();
      }
      std::error_code ec;
      fs::remove(qv::NativePath(path), ec);
      DeleteFilesIn(folder + "/" + name + "-Images");
    }
  }
  const bool adding = target != nullptr;
  // A folder chosen inside the template's own preview folder is that
  // folder.
  const CString previewFolder = folder.Find("/" + name + "-Images") > 0 ? folder : folder + "/" + name + "-Images";
  if (!ProbeFolderWritable(folder, {}, source)) {
    if (adding) target->OnCloseDocument();
    SyncProjects();
    return 1;
  }
  std::error_code ec;
  fs::create_directories(qv::NativePath(previewFolder), ec);

  // The subpages the pages show, and whether they come along.
  std::vector<CString> seen;
  bool asked = false;
  for (CPrjItem* page : std::vector<CPrjItem*>(pages)) {
    if (!WriteReferenceFile(*page, seen, previewFolder, target) || asked) continue;
    asked = true;
    const int include =
        AppMessageBox("Page(s) selected contain subpage references. Would you like to include these subpages also?",
                      MB_YESNOCANCEL | MB_ICONWARNING);
    if (include == IDCANCEL) {
      if (adding) target->OnCloseDocument();
      SyncProjects();
      return 1;
    }
    if (include != IDYES) seen.clear();
  }
  for (const CString& subpage : seen)
    if (CPrjItem* page = source->FindPageByName(subpage);
        page && std::find(pages.begin(), pages.end(), page) == pages.end())
      pages.push_back(page);

  // The pictures of each page: as it stands, inactive, active; Cancel
  // writes no template.
  std::unique_ptr<CProgressWnd> progress =
      OpenProgress(m_shell.GetProjectContext().progressViews, "Progress", "Creating page templates. Please wait.",
                   "Terminate template creation?", static_cast<int>(pages.size()));
  for (CPrjItem* page : pages) {
    progress->StepIt();
    if (!progress->PeekAndPump()) {
      progress.reset();
      if (adding) target->OnCloseDocument();
      DeleteThumbnailFolder(previewFolder);
      m_selected.clear();
      m_shell.App().SetActiveDocument(source);
      SyncProjects();
      Touch();
      return 1;
    }
    const CString previewName = adding ? target->MakeUniqueName(page->GetPageName(), nullptr) : page->GetPageName();
    if (!IsPlainFileName(previewName)) continue;
    auto picture = [&](char state) {
      CString file;
      file.Format("%s/%s{%s.qvt}%c.jpg", previewFolder.GetString(), previewName.GetString(), upper.GetString(), state);
      page->WritePreviewImage(file);
    };
    picture('D');
    const std::vector<CDrawObj*> objects = ObjectsOf(*page);
    std::vector<int> looks;
    for (CDrawObj* object : objects) looks.push_back(object->m_bShowsActive);
    for (CDrawObj* object : objects) object->m_bShowsActive = 0;
    picture('I');
    for (CDrawObj* object : objects) object->m_bShowsActive = 1;
    picture('A');
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->m_bShowsActive = looks[i];
  }
  progress.reset();

  // The pages go into the template through the page clipboard.
  CObList list;
  for (CPrjItem* page : pages) list.AddTail(page);
  source->SetCopiedPageCount(static_cast<int>(pages.size()));
  source->SetMultiPageCopy(pages.size() > 1 ? 1 : 0);
  source->CopyPages(list);
  if (!adding) {
    target = qv::document::OpenProjectFile(m_shell.App(), path, source->GetPanelType());
    if (!target) {
      AppMessageBox("Error! Can't open target project.", MB_OK);
      SyncProjects();
      return 1;
    }
    target->SetPanelType(source->GetPanelType());
  }
  target->SetTemplateEditing(TRUE);
  target->PastePages(nullptr, FALSE, nullptr);
  target->OnSaveDocument(path);
  target->SetTemplateEditing(FALSE);
  target->OnCloseDocument();
  m_shell.App().SetActiveDocument(source);
  SyncProjects();
  return 1;
}

// ---- Pages from templates --------------------------------------------------------------------

namespace {

// The template file and the page of a preview path: "<dir>/<file>-Images/
// <page>{<FILE><ext>}D.jpg" gives "<dir>/<file><ext>" and "<page>" (false
// for a path that is no preview).
bool SplitPreviewPath(const CString& preview, const CString& extension, CString& file, CString& page) {
  const int slash = std::max(preview.ReverseFind('/'), preview.ReverseFind('\\'));
  const int brace = preview.ReverseFind('{');
  if (slash < 0 || brace < slash) return false;
  file = preview.Left(slash);
  file.Replace("-Images", extension);
  page = preview.Mid(slash + 1, brace - slash - 1);
  return !page.IsEmpty();
}

}  // namespace

int CPrjTreeModel::ShowPageTemplates() {
  const TreeItem caret = m_caret != kNoTreeItem ? m_caret : GetFirstSelected();
  CPrjDoc* project = GetProjectOfItem(caret);
  if (!project && m_shell.App().GetProjectList().size() == 1) project = m_shell.App().GetProjectList().front();
  if (!project) {
    AppMessageBox(
        "Warning! There is no project selected in the workspace.\nPlease select one target project to be used.", MB_OK);
    return 1;
  }
  if (!m_host) return 0;
  const IPrjTreeHost::PageTemplateChoice choice = m_host->RunPageTemplateManager();
  if (choice.result == 1)
    AddTemplatePages(*project, choice.previews);
  else if (choice.result == 2)
    OpenTemplatePages(choice.previews, choice.extension);
  SyncProjects();
  return 1;
}

int CPrjTreeModel::AddTemplatePages(CPrjDoc& project, const std::vector<CString>& previews) {
  CPrjDoc* open = nullptr;
  CString openPath;
  bool asked = false;
  int added = 0;
  auto closeOpen = [&] {
    if (open && open != &project) open->OnCloseDocument();
    open = nullptr;
    openPath.Empty();
  };
  std::unique_ptr<CProgressWnd> progress = OpenProgress(
      m_shell.GetProjectContext().progressViews, "Progress", "Adding Selected Page(s) to Current Project. Please wait.",
      "Terminate template creation?", static_cast<int>(previews.size()));
  for (const CString& preview : previews) {
    progress->StepIt();
    if (!progress->PeekAndPump()) break;
    const int close = preview.ReverseFind('}');
    if (close < 4) continue;
    // The extension: the four characters before the last "}".
    const CString extension = preview.Mid(close - 4, 4);
    CString file, page;
    if (extension.IsEmpty() || !SplitPreviewPath(preview, extension, file, page)) continue;
    if (open && file != openPath) closeOpen();
    if (!open) {
      m_shell.OpenProjectFile(file);
      open = m_shell.FindOpenProject(file);
      openPath = file;
      if (!open) continue;
    }
    const CPrjData& from = *open->GetPrjData();
    const CPrjData& to = *project.GetPrjData();
    if (!asked && (from.m_nPageWidth != to.m_nPageWidth || from.m_nPageHeight != to.m_nPageHeight)) {
      asked = true;
      if (AppMessageBox("Source and Target panel resolutions are different.\nSome objects might not look as expected. "
                        "Continue anyway?",
                        MB_YESNO | MB_ICONWARNING) != IDYES)
        break;
    }
    if (!open->CopyPageByName(page)) continue;
    m_shell.App().SetActiveDocument(&project);
    if (project.CanPasteFromSource() == 1) {
      if (project.PastePages(nullptr, FALSE, nullptr)) ++added;
    } else {
      CString message;
      message.Format("Incompatible target panel type. Page (%s) was not copied.", page.GetString());
      project.LogMessage(CString("Warning!") + message);
    }
  }
  closeOpen();
  m_shell.App().SetActiveDocument(&project);
  return added;
}

int CPrjTreeModel::OpenTemplatePages(const std::vector<CString>& previews, const CString& extension) {
  int opened = 0;
  std::unique_ptr<CProgressWnd> progress =
      OpenProgress(m_shell.GetProjectContext().progressViews, "Progress", "Creating page templates. Please wait.",
                   "Terminate template creation?", static_cast<int>(previews.size()));
  for (const CString& preview : previews) {
    progress->StepIt();
    if (!progress->PeekAndPump()) break;
    CString file, page;
    if (!SplitPreviewPath(preview, extension, file, page)) continue;
    m_shell.OpenProjectFile(file);
    CPrjDoc* project = m_shell.FindOpenProject(file);
    if (!project) continue;
    project->SetTemplateEditing(TRUE);
    if (project->OpenPagesFromList(page)) ++opened;
  }
  return opened;
}

int CPrjTreeModel::CreateTemplatePreviews(const CString& path, bool writeReferences,
                                          const std::function<bool(const CString&)>& step) {
  if (path.GetLength() < 4) return 1;
  const CString extension = path.Right(4);
  CString previewFolder = path;
  previewFolder.Replace(extension, "-Images");
  m_shell.OpenProjectFile(path);
  CPrjDoc* project = m_shell.FindOpenProject(path);
  if (!project) {
    AppMessageBox("Error! Project not found.", MB_OK);
    return 1;
  }
  if (extension.CompareNoCase(".qvt") != 0 && extension.CompareNoCase(".qvp") != 0) {
    AppMessageBox("Error! Incorrect project type.\nOnly supporting projects of type QVT and QVP.", MB_OK);
    return 1;
  }
  std::error_code ec;
  fs::create_directories(qv::NativePath(previewFolder), ec);
  CString name = CPathName(path).GetFileName();
  name = name.Left(name.GetLength() - 4);
  name.MakeUpper();
  int result = 0;
  std::vector<CString> seen;
  std::unique_ptr<CProgressWnd> progress =
      OpenProgress(m_shell.GetProjectContext().progressViews, "Template Project - Progress", "",
                   "Terminate template creation?", project->GetPageCount());
  CPrjDocIterator it(project);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    progress->SetText(("Creating Preview for - " + page->GetPageName()).GetString());
    progress->StepIt();
    if (!progress->PeekAndPump() || (step && !step(page->GetPageName()))) {
      result = 1;
      break;
    }
    if (page->IsSoundManagerPage() || page->IsSystemBar() || page->IsDockingReleasePage() || page->IsPageGroup())
      continue;
    if (!IsPlainFileName(page->GetPageName())) continue;
    auto picture = [&](char state) {
      CString file;
      file.Format("%s/%s{%s%s}%c.jpg", previewFolder.GetString(), page->GetPageName().GetString(), name.GetString(),
                  extension.GetString(), state);
      page->WritePreviewImage(file);
    };
    picture('D');
    // The states are not put back: the project is closed unsaved.
    const std::vector<CDrawObj*> objects = ObjectsOf(*page);
    for (CDrawObj* object : objects) object->m_bShowsActive = 0;
    picture('I');
    for (CDrawObj* object : objects) object->m_bShowsActive = 1;
    picture('A');
    if (writeReferences) WriteReferenceFile(*page, seen, previewFolder, nullptr);
  }
  project->SetProjectModified(FALSE, TRUE);
  project->OnCloseDocument();
  SyncProjects();
  return result;
}

int CPrjTreeModel::ApplyObjectState(TreeItem root, int state) {
  m_nDefaultStateMode = state;
  CPrjDoc* project = GetProjectOfItem(root);
  if (!project) {
    AppMessageBox("Error! Project is not selected.", MB_OK);
    return 0;
  }
  constexpr int kLegendClass = 11;
  static const char* const kTexts[] = {"Applying Default state to %s", "Applying Inactive state to %s",
                                       "Applying Active state to %s"};
  std::unique_ptr<CProgressWnd> progress =
      OpenProgress(m_shell.GetProjectContext().progressViews, "Applying Object State. Please Wait...", "",
                   "Terminate process?", project->GetPageCount());
  CPrjDocIterator it(project);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    progress->StepIt();
    CString text;
    text.Format(kTexts[state < 0 || state > 2 ? 0 : state], page->GetPageName().GetString());
    progress->SetText(text.GetString());
    if (!progress->PeekAndPump()) break;
    if (page->IsSoundManagerPage() || page->IsSystemBar() || page->IsDockingReleasePage() || page->IsPageGroup())
      continue;
    for (CDrawObj* object : ObjectsOf(*page)) {
      if (state == 0)
        object->m_bShowsActive = object->m_bSavedShowsActive;
      else if (state == 1 && object->GetClassID() != kLegendClass)
        object->m_bShowsActive = 0;
      else if (state == 2)
        object->m_bShowsActive = 1;
    }
    project->Notify(qv::document::CDocumentEvent::kObjectChanged, page);
  }
  progress.reset();
  return 1;
}

}  // namespace qv::windows
