/*
 * Defines what the designer's menu and toolbar commands do and when they are offered. The
 * functions returning lists build the records group by group, and a matching attach function gives
 * each record its rules and handler; an id without a case goes to the shell's or the page view's
 * own command map. Rules and handlers get an untyped pointer to a CommandContext and run inside a
 * panel scope for its document, so panel questions without a panel argument answer for that
 * project. Larger handlers are free functions that test the context's pointers themselves, gather
 * choices through IFrameWindows and leave changes to the document, usually as one undo step.
 */
#include "qvdocument/projectcontext.h"
#include "qvdocument/projectarchive.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/remoteprojectprops.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvwinmodels/projectsheet.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/projectpanel.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/runas.h"
#include "qvcore/paths.h"
#include "qvdocument/actions.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/remapfile.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/objectclipboard.h"
#include "qvmodel/pathname.h"
#include "qvmodel/versioninfo.h"
#include "qvobjects/soundobj.h"
#include "qvpageview/charpageview.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpageview/viewcommands.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvsettings/profile.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvthemes/themelibdialog.h"
#include "qvthemes/thememgrdialog.h"
#include "qvthemes/thememgr.h"
#include "qvui/clipboard.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/compileprogress.h"
#include "qvwinmodels/docreportcommand.h"
#include "qvwinmodels/pagefilesaveas.h"
#include "qvwinmodels/importcheck.h"
#include "qvwinmodels/kelvofontbar.h"
#include "qvwinmodels/pastespecial.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/projectview.h"
#include "qvwinmodels/soundmanager.h"
#include "qvmodel/designerasks.h"

namespace qv::windows {

namespace {

using Rule = std::function<bool(const CommandContext&)>;
using Run = std::function<void(CommandContext&)>;

// The command registry passes its context as an untyped pointer; whoever evaluates a rule or text
// must have passed a CommandContext, since nothing here can check it.
const CommandContext& Ctx(const void* c) { return *static_cast<const CommandContext*>(c); }
// Every rule and handler of the frame's commands asks the panel library
// about the panel of the project it works on.
qvui::CommandRule R(Rule rule) { return FrameRule(std::move(rule)); }
qvui::CommandHandler H(Run run) { return FrameHandler(std::move(run)); }

}  // namespace

// The shell's program comes first, then the document's. With neither, a program is made on first
// use and kept in the context, so repeated calls return the same object and the reference stays
// valid as long as a context holds it.
CQuorvelApp& CommandContext::Program() const {
  if (shell) return shell->App();
  if (document) return document->GetProgram();
  if (!noProgram) noProgram = std::make_shared<CQuorvelApp>();
  return *noProgram;
}

namespace {

// Wizard mode is a property of the program, so this can be asked without a document.
bool Wizard(const CommandContext& c) { return c.Program().IsWizardMode() != 0; }
bool HasDocument(const CommandContext& c) { return c.document != nullptr; }
// Asks about the panel type, not about the project: 2 is the one answer that counts. Rules that
// ask IsKelvoGraphicsProject instead look at the document.
bool IsKelvoGraphicsPanel(const CPrjDoc& doc) {
  return pnlIsPropSupport(pnl::kPropRichControlProjects, 0, -1, doc.GetPanelType()) == 2;
}

// ---- The page view's and the shell's own command maps ----------------------------------------

CPageView::CommandState ViewState(const CommandContext& c, UINT id) {
  // A default state stands in when no page view is active, so the rules built on this need no null
  // check of their own.
  if (!c.view) return CPageView::CommandState();
  return c.view->UpdateCommand(id);
}

// The page view decides and runs the command when it handles it.
void ViewCommand(qvui::CommandInfo& info) {
  // The id is copied into each lambda. The record is moved into a list later, so a reference to it
  // would dangle by the time a rule runs.
  const UINT id = info.id;
  info.enabledWhen = R([id](const CommandContext& c) { return ViewState(c, id).enabled != 0; });
  info.checkedWhen = R([id](const CommandContext& c) { return ViewState(c, id).checked != 0; });
  info.textWhen = [id](const void* c) { return ViewState(Ctx(c), id).text.str(); };
  info.run = H([id](CommandContext& c) {
    if (!c.view) return;
    c.view->OnCommand(id);
  });
}

// The application shell's command map: its update rule (which leaves the
// item as it is in quiet mode, or when the shell has no rule for it) and
// its handler.
void ShellCommand(qvui::CommandInfo& info) {
  // As in ViewCommand the lambdas take the id by value, because they outlive this reference to the
  // record.
  const UINT id = info.id;
  // All three rules ask the shell afresh through this helper, so enabled and checked come from its
  // current state. Without a shell the default state is used.
  auto state = [id](const CommandContext& c) {
    return c.shell ? c.shell->UpdateCommand(id) : CQuorvelShell::CommandState();
  };
  // An undecided command outside quiet mode counts as decided here, and the next rule then enables
  // it. In quiet mode the same command is left as it is.
  info.decidesWhen = R([state](const CommandContext& c) { return state(c).decided || !IsQuietMode(); });
  // No decision by the shell means enabled, whereas the check mark below needs a decision and a
  // set mark.
  info.enabledWhen = R([state](const CommandContext& c) {
    const CQuorvelShell::CommandState s = state(c);
    return !s.decided || s.enabled;
  });
  info.checkedWhen = R([state](const CommandContext& c) {
    const CQuorvelShell::CommandState s = state(c);
    return s.decided && s.checked;
  });
  info.run = H([id](CommandContext& c) {
    if (!c.shell) return;
    c.shell->OnCommand(id);
  });
}

// Every other action of the shell's is the shell's (the format bar's
// colour button among them: its colour box applies the colour, the shell
// keeps the button disabled). Everything else the page view handles is
// the page view's: its tools, layout and editing commands. An id nobody
// handles keeps no handler, so that the walk over the registry finds it.
void AttachMapped(qvui::CommandInfo& info) {
  // The shell is asked first, so an id that both maps know goes to the shell.
  if (CQuorvelShell::FindAction(info.id))
    ShellCommand(info);
  else if (CPageView::HandlesCommand(info.id))
    ViewCommand(info);
}

// A command the frame always offers.
bool Always(const CommandContext&) { return true; }

// Sets just the enabled rule and the handler and leaves the other fields of the record alone. A
// caller that needs a check mark or a decides rule adds it after this call.
void Frame(qvui::CommandInfo& info, Rule rule, Run run) {
  info.enabledWhen = R(std::move(rule));
  info.run = H(std::move(run));
}

// ---- Rules of the project commands ----------------------------------------------------------------

// Compile Project: a sound-only or handheld-remote panel, else a page to
// compile.
bool CanCompile(const CommandContext& c) {
  if (!c.document) return false;
  // These panels can be compiled without any page. The sound-only question names no panel and
  // relies on the scope that FrameRule sets up; the panel code is asked for the document's type.
  if (pnlIsSoundOnlyPanel() || pnlGetPanelCodeForPanel(c.document->GetPanelType()) == 7) return true;
  return c.document->GetCompiledPageCount() > 0;
}

// The runtime program runs projects of the PC runtime's family and, as
// the program's own Run As offers, projects with Flash-container pages.
bool IsRuntimeProject(const CPrjDoc& doc) {
  // Panel code 4 is not enough by itself: the panel must also be a PC runtime. Compiler type 9
  // qualifies whatever the panel code is.
  return (pnlGetPanelCodeForPanel(doc.GetPanelType()) == 4 && pnlIsPcRuntime(doc.GetPanelType())) ||
         pnlGetCompilerTypeForPanel(doc.GetPanelType()) == 9;
}
// Both Run Project and Run As use this rule, so the two are offered together.
bool CanRun(const CommandContext& c) {
  return c.document && (c.document->IsKelvoGraphicsProject() || IsRuntimeProject(*c.document));
}

bool CanUpload(const CommandContext& c) {
  // Uploading stays on offer without a project, because the handler then passes the request to the
  // shell.
  if (!c.document) return true;
  if (pnlIsSoundOnlyPanel()) return true;
  const CString type = c.document->GetPanelType();
  const int code = pnlGetPanelCodeForPanel(type);
  // Panel codes 2 and 4 need one of the first two answers; with any other code the last test alone
  // is enough.
  return CQuorvelShell::IsDirectUploadModel(type) || pnlIsShowUpload("") || (code != 2 && code != 4);
}

bool UsesRemapFile(const CommandContext& c) {
  // Inserting and deleting a remap file share this rule. The panel code or the compiler type can
  // qualify a project, but Flash-container support rules it out in either case.
  return c.document && !c.document->HasFlashContainerSupport() &&
         (pnlGetPanelCodeForPanel(c.document->GetPanelType()) == 3 ||
          pnlGetCompilerTypeForPanel(c.document->GetPanelType()) == 5);
}

// The page of the tab on top that page commands work on.
bool HasEditablePage(const CommandContext& c) {
  // Rules out templates and the sound manager's page. Since it also tests both pointers, rules
  // built on it may use c.document and c.page directly.
  return c.document && c.page && !c.document->IsTemplate() && !c.page->IsSoundManagerPage();
}

// ---- Undo and redo: the page's history first, then the project's ------------------------------------

CActionHistory* ProjectHistory(const CommandContext& c) { return c.document ? c.document->GetUndoHistory() : nullptr; }

// Undo and redo differ only in the flag. The rule, the text and the handler all try the page view
// first and the project's history second; that order has to stay the same in the three, or the
// menu would name one step and take back another.
void UndoCommand(qvui::CommandInfo& info, bool redo) {
  const UINT id = info.id;
  info.enabledWhen = R([id, redo](const CommandContext& c) {
    if (ViewState(c, id).enabled) return true;
    const CActionHistory* history = ProjectHistory(c);
    return history && (redo ? (history->GetRedoCount() > 0) : (history->GetUndoCount() > 0));
  });
  // With nothing to undo on the page but one step in the project's history, the text is the
  // project's. If neither has a step, the view's own text is shown.
  info.textWhen = [id, redo](const void* p) {
    const CommandContext& c = Ctx(p);
    const CPageView::CommandState view = ViewState(c, id);
    if (view.enabled) return view.text.str();
    const CActionHistory* history = ProjectHistory(c);
    if (history && (redo ? (history->GetRedoCount() > 0) : (history->GetUndoCount() > 0)))
      return (redo ? history->GetRedoText() : history->GetUndoText()).str();
    return view.text.str();
  };
  // The page view's state is asked again at the moment of the command, since it can have changed
  // after the menu was drawn.
  info.run = H([id, redo](CommandContext& c) {
    if (ViewState(c, id).enabled && c.view) {
      c.view->OnCommand(id);
    } else if (CActionHistory* history = ProjectHistory(c)) {
      // The history's count is tested here as well, so running the command with nothing left to
      // undo or redo does nothing.
      if (redo ? !(history->GetRedoCount() > 0) : !(history->GetUndoCount() > 0)) return;
      if (redo)
        c.document->Redo();
      else
        c.document->Undo();
    }
  });
}

// ---- Bars ---------------------------------------------------------------------------------------

void BarToggle(qvui::CommandInfo& info, const char* pane, bool followsTemplate) {
  // The pane's name is copied into a string that the lambdas own. With followsTemplate set, the
  // bar's command is disabled while the active project is a template; the handler itself makes no
  // such test.
  const std::string name = pane;
  info.enabledWhen = R([followsTemplate](const CommandContext& c) {
    return !(followsTemplate && c.document && c.document->IsTemplate());
  });
  // The mark comes from the window layout on each query, so a bar closed by its own button loses
  // its mark without further work.
  info.checkedWhen = R([name](const CommandContext& c) { return c.windows && c.windows->IsPaneShown(name); });
  info.run = H([name](CommandContext& c) {
    if (c.windows) c.windows->TogglePane(name);
  });
}

// ---- The Kelvo Graphics font bar's buttons ---------------------------------------------------

CRichPageSession* RichPage(const CommandContext& c) { return c.view ? c.view->GetRichPage() : nullptr; }
// Null without windows or without the bar, which callers treat as nothing to do.
CZKGFontBar* KelvoBar(const CommandContext& c) { return c.windows ? c.windows->KelvoFontBar() : nullptr; }

// The buttons belong to the page views (a character page has none): a
// toggle turns its flag over and the rich page's selected controls take
// it, the size buttons step their sizes, the colour button asks for a
// colour. Every change is one undo step of the page.
void KelvoFontCommand(qvui::CommandInfo& info) {
  const UINT id = info.id;
  if (id == cmd::kKelvoTextColor) {
    // Projects with container pages only; the bar's colour controls go
    // with the command.
    info.enabledWhen = R([](const CommandContext& c) {
      const bool on = c.document && c.document->IsKelvoGraphicsProject();
      // Evaluating this rule has a side effect: it also enables or disables the colour controls on
      // the bar, so those are only as current as the last time the rule was asked.
      if (CZKGFontBar* bar = KelvoBar(c)) bar->EnableTextColor(on);
      return on;
    });
    info.run = H([](CommandContext& c) {
      IPageViewHost* host = c.view ? c.view->GetHost() : nullptr;
      qv::views::IClickAssignChooser* chooser = host ? host->GetClickAssignChooser() : nullptr;
      COLORREF color = 0;
      WORD flags = 0;
      // Without a view, a host or a chooser, or when the chooser returns false, no colour is
      // applied.
      if (!chooser || !chooser->ChooseColor(10, 0, color, flags)) return;
      CZKGFontBar::ApplyTextColor(color, RichPage(c));
    });
    return;
  }
  // Any page view but a character page qualifies, whether or not it has a rich page.
  info.enabledWhen = R([](const CommandContext& c) { return c.view && !dynamic_cast<const CDrawCView*>(c.view); });
  if (CZKGFontBar::IsToggle(id))
    info.checkedWhen = R([id](const CommandContext& c) {
      // Both the bar and a rich page are needed for a mark; on other pages the toggle shows as
      // off.
      CZKGFontBar* bar = KelvoBar(c);
      CRichPageSession* page = RichPage(c);
      if (!bar || !page) return false;
      const std::optional<bool> mark = bar->UpdateToggle(id, page);
      // The selected control has no record: the mark stays the flag's.
      return mark ? *mark : bar->IsFlagOn(id) != 0;
    });
  // One handler serves the toggles and the size buttons and tells them apart by id. The rich page
  // passed on may be null.
  info.run = H([id](CommandContext& c) {
    CZKGFontBar* bar = KelvoBar(c);
    if (!bar) return;
    if (CZKGFontBar::IsToggle(id))
      bar->Toggle(id, RichPage(c));
    else
      bar->StepSize(id, RichPage(c));
  });
}

}  // namespace

// Wraps a typed rule for the registry. The scope object lives until the rule has returned, so
// panel questions inside the rule are about this document's panel; with several projects open they
// could otherwise concern another one.
qvui::CommandRule FrameRule(std::function<bool(const CommandContext&)> rule) {
  return qvui::CommandRule([rule = std::move(rule)](const void* c) {
    const CProjectPanelScope panel(Ctx(c).document);
    return rule(Ctx(c));
  });
}

// The counterpart for handlers, with a context that may be changed. The scope covers the whole
// run, including any dialog the handler opens and waits for.
qvui::CommandHandler FrameHandler(std::function<void(CommandContext&)> run) {
  return [run = std::move(run)](void* c) {
    CommandContext& context = *static_cast<CommandContext*>(c);
    const CProjectPanelScope panel(context.document);
    run(context);
  };
}

// ---- The handlers -----------------------------------------------------------------------------

// The windows follow the project that opens and becomes active.
void NewProject(CommandContext& c) {
  // Creating a project is the shell's work, so without a shell the command does nothing.
  if (!c.shell) return;
  c.shell->OnNewProject();
}

namespace {

// The open dialog of projects and templates (kind 0) or of one project
// archive (kind 1), then the projects opened.
void OpenProjectFiles(CommandContext& c, int kind) {
  // Serves Open and Import Archive. The whole selection is checked before the first file is
  // opened, so a refused name in second place leaves the first unopened too.
  if (!c.shell || !c.windows) return;
  if (c.shell->WarnIfMemoryLimitReached()) return;
  const CString ini = c.shell->GetIniFilePath();
  // The folder used last wins; the projects folder from the settings is the fallback for a first
  // use.
  CString folder = qv::GetProfileText(ini, "Folders", "LastProjectFolder");
  if (folder.IsEmpty()) folder = c.shell->GetProjectsFolderSetting();
  const bool archive = kind == 1;
  const CString filter =
      archive ? "Project Archive (*.qva)|*.qva||"
              : "Import Files (*.qvp;*.qvt)|*.qvp;*.qvt|Project Files (*.qvp)|*.qvp|Project Templates (*.qvt)|*.qvt||";
  // Declared outside the loop because the selection that passes the checks is used after it.
  // Archives are chosen one at a time, projects and templates several at once.
  std::vector<CString> paths;
  // A forbidden character in a name brings the dialog back for another choice. Cancelling ends the
  // command, and so does a path that is too long.
  for (;;) {
    paths = c.windows->ChooseFiles(archive ? "Import Archive" : "Open", filter, folder, !archive);
    if (paths.empty()) return;
    bool refused = false;
    for (const CString& path : paths) {
      const CString name = CPathName(path).GetFileName();
      // The limit applies to the whole path, folder included: 260 characters pass and 261 are
      // refused.
      if (path.GetLength() > 260) {
        CString text;
        text.Format(
            "The %s that you are trying to open exceeds windows path limit.\nPlease move the project to a "
            "shorter pathname.",
            name.GetString());
        AppMessageBox(text, MB_OK);
        return;
      }
      if (names::HasProjectNameCharacter(name)) {
        AppMessageBox(names::ProjectCharactersMessage(), MB_OK);
        refused = true;
        break;
      }
    }
    if (!refused) break;
  }
  // Stored before any file opens, so the folder is remembered even if opening then fails. At this
  // point the list has at least one path.
  qv::WriteProfileText(ini, "Folders", "LastProjectFolder", CPathName(paths.front()).GetDirectory());
  for (const CString& path : paths) {
    // The kind is set for every file because one selection can mix projects and templates.
    // Whatever does not end in .qvt, archives included, is opened as a project.
    c.shell->SetDocumentKind(path.Right(4).CompareNoCase(".qvt") == 0 ? "Template" : "Project");
    c.shell->OpenProjectFile(path);
  }
}

}  // namespace

void OpenProjects(CommandContext& c) { OpenProjectFiles(c, 0); }

void ImportArchive(CommandContext& c) { OpenProjectFiles(c, 1); }

void SaveProject(CommandContext& c) {
  if (!c.document) return;
  const CString path = c.document->GetProjectFilePath();
  // "No, let me go back and mark a specific page as First" ends the save
  // there: the designer chose it, nothing failed.
  if (!c.document->CheckFirstPage()) return;
  // A failed save is reported and leaves the recent list alone, so that list gets a path only
  // after a save that worked.
  if (!c.document->OnSaveDocument(path)) {
    c.document->Report(path + ": the project could not be saved; it stays open with its changes.", MB_ICONERROR);
    return;
  }
  // The file saved heads the recent projects (a new project's first save
  // writes a file that was not there before).
  c.Program().AddToRecentFileList(path);
}

void SaveProjectAs(CommandContext& c) {
  // Runs the dialog, passes its answers to the document and then looks at what came of the copy.
  // The choices that ended with no copy are announced to the document by OnFileSaveAs with a null
  // request.
  if (!c.document || !c.windows) return;
  CQuorvelApp& app = c.Program();
  CPrjDoc* source = c.document;
  // Under the memory limit no dialog is shown; the document is told at once that there is no
  // request.
  if (app.m_bMemoryLimitReached) {
    source->OnFileSaveAs(nullptr);
    return;
  }
  // The copy is made by the source's program: the dialog works for it, and
  // the size it accepted goes to it for the copy (no size after Cancel).
  CQuorvelApp& maker = source->GetProgram();
  // The model works for the source's program, which can differ from the program of the shell when
  // the context has both.
  CPrjSaveAsModel model(maker);
  model.SetReporter([source](const CString& text, UINT style) { qv::model::TellDesigner(source, text, style); });
  model.Open(source->GetProjectFilePath(), source->GetPanelType());
  const bool accepted = c.windows->RunSaveAsDialog(model);
  if (!accepted || !model.IsAccepted()) {
    // A size entered before Cancel must not stay pending, or it would be applied to the next
    // project this program makes.
    maker.m_bPendingCustomSize = FALSE;
    source->OnFileSaveAs(nullptr);
  } else {
    // Has to come before OnFileSaveAs: the request carries path, panel and device, but the custom
    // size goes through the program.
    model.HandChoiceTo(maker);
    CPrjDoc::SaveAsRequest request;
    request.newPath = model.GetPath();
    request.targetPanelType = model.GetPanelType();
    request.deviceIndex = model.GetDeviceSelection();
    request.deviceName = model.GetDeviceName();
    source->OnFileSaveAs(&request);
    // The size was the copy's: a copy refused or not made leaves none
    // pending for the next project the program makes.
    maker.m_bPendingCustomSize = FALSE;
    // Null when no copy was made, and it can be the source itself; the source is closed only when
    // the two differ. After that close the source may be gone, so the remaining lines use just the
    // copy and the application.
    CPrjDoc* copy = source->GetSaveAsResult();
    // The file written heads the recent projects.
    if (copy) app.AddToRecentFileList(copy->GetProjectFilePath());
    // The project the command ran on closes when the settings say so.
    if (copy && copy != source && c.shell && c.shell->ReadClosePrjAfterSaveAs() && !app.IsSaveAsCancelled())
      source->OnFileClose();
    // Activated after the source has closed, so that the copy ends up as the active project.
    if (copy && c.shell) c.shell->SetActiveDocument(copy, TRUE, TRUE);
  }
  // Cleared last, because the decision to close the source still reads it above.
  app.SetSaveAsCancelled(FALSE);
}

namespace {

// The remembered folder of a dialog's first file.
CString FolderOfFirst(const std::vector<CString>& paths) {
  // An empty list gives an empty folder. The first file stands for the selection, since one file
  // dialog picks from one folder.
  return paths.empty() ? CString() : CPathName(paths.front()).GetDirectory();
}

// Asks whether a resource of the same name may be replaced and remembers an answer meant for all.
// The caller keeps applyAll at 0 for the length of one import. If the first of three clashes is
// answered OK for all, it becomes IDOK and the other two return true without a dialog.
bool ConfirmReplace(CommandContext& c, const CString& name, const char* kind, int& applyAll) {
  if (applyAll != 0) return applyAll == IDOK;
  CConfirmFileReplaceModel model(name, kind);
  // With no windows to ask, the answer is 0, which counts as a refusal.
  const int answer = c.windows ? c.windows->ConfirmFileReplace(model) : 0;
  // Anything but OK is remembered as IDNO, so closing the dialog with the box ticked declines the
  // remaining files too.
  if (model.m_applyToAll) applyAll = answer == IDOK ? IDOK : IDNO;
  return answer == IDOK;
}

// The file's picture as a resource of the project's kind, not in the
// project yet, named as the file.
std::unique_ptr<CResourceItem> MakeReplacement(CPrjDoc& doc, std::vector<BYTE> bytes, const CString& path) {
  // The resource belongs to the caller until it is handed to one of the document's replace
  // functions. The bytes are moved in, so the caller's buffer is empty afterwards.
  auto owned = std::make_unique<CResourceItem>(&doc, CResourceItem::kImage, CPathName(path).GetFileName(), FALSE);
  owned->SetData(std::move(bytes));
  owned->SetSourcePath(path);
  return owned;
}

// The image resource is replaced by the file's bytes: one action of the
// step (undo brings the old one back to the places that used it).
void ReplaceImageResource(CPrjDoc& doc, CActionStep& step, CResourceItem* existing, std::vector<BYTE> bytes,
                          const CString& path) {
  doc.ReplaceResourceInStep(step, existing, MakeReplacement(doc, std::move(bytes), path));
}

// The file's picture, read as the project reads its images; null when the
// file holds none.
std::unique_ptr<CResourceItem> ReadReplacement(CPrjDoc& doc, const CString& path) {
  // The project's own import does the reading: the file is added as a resource for a moment, its
  // data copied and the resource removed again. This gives a replacement the same bytes as an
  // ordinary import would.
  CResourceItem* fresh = doc.AddResource(CResourceItem::kImage, path, TRUE);
  if (!fresh) return nullptr;
  // A copy, taken before RemoveItem; after that call the pointer must not be used.
  std::vector<BYTE> bytes = fresh->GetData();
  doc.RemoveItem(fresh);
  return MakeReplacement(doc, std::move(bytes), path);
}

}  // namespace

// Checks each file, then either replaces the resource of that name or adds a new one. A file that
// fails a check is reported and skipped, and the rest go on. The result counts new images only, so
// an import that only replaced images returns 0.
int ImportImageFiles(CommandContext& c, const std::vector<CString>& paths) {
  if (!c.document) return 0;
  CBusyScope busy(9);
  CPrjDoc& doc = *c.document;
  const CString filter = ImageFilter(doc.IsKelvoGraphicsProject());
  // All files share one step, so a single undo takes back the whole import.
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_IMPORT_RESOURCES);
  int added = 0;
  int applyAll = 0;
  for (const CString& path : paths) {
    // The check returns a message when the type is not allowed and nothing when it is, so a value
    // here means a refusal.
    if (std::optional<CString> bad = CheckExtension(path, filter, ".%s images not supported in this project")) {
      AppMessageBox(*bad, MB_OK | MB_ICONINFORMATION);
      continue;
    }
    if (std::optional<CString> refusal = CheckPickedFile(path, kMaxImageFileBytes, nullptr)) {
      doc.Report(*refusal, MB_ICONWARNING);
      continue;
    }
    // Comes before the clash test, so the PNG warning and the remembered folder also apply to
    // files the designer then declines to replace.
    if (c.shell) {
      c.shell->ShowPngWarning(path);
      c.shell->SetLastGraphicsDir(CPathName(path).GetDirectory());
    }
    const CString name = CPathName(path).GetFileName();
    // The clash is by file name alone: logo.png from another folder meets the logo.png already in
    // the project. Two files of one name in the same import meet as well, since the first is in
    // the project by then.
    if (CResourceItem* existing = doc.FindResource(CResourceItem::kImage, name)) {
      if (!ConfirmReplace(c, name, "image", applyAll)) continue;
      // The new file takes the old resource's place and uses.
      CResourceItem* fresh = doc.AddResource(CResourceItem::kImage, path, TRUE);
      // An unreadable file is skipped before the old resource is touched, so the project keeps the
      // picture it had.
      if (!fresh) continue;
      // Copied before the temporary resource is removed, as its data goes with it.
      std::vector<BYTE> bytes = fresh->GetData();
      doc.RemoveItem(fresh);
      ReplaceImageResource(doc, *step, existing, std::move(bytes), path);
      continue;
    }
    CResourceItem* item = doc.AddResource(CResourceItem::kImage, path, FALSE);
    if (!item) {
      doc.Report(path + ": the image could not be read.", MB_ICONWARNING);
      continue;
    }
    // Recorded only after the resource exists, because the undo action refers to the item itself.
    step->AddAction(std::make_unique<CActionResItem>(item, ACTION_IMPORT_RESOURCES));
    ++added;
  }
  // The folder is remembered even when every file was refused; the designer was there and may want
  // to try again.
  if (c.shell && !paths.empty()) c.shell->SetGraphicsFolderSetting(FolderOfFirst(paths));
  doc.AddUndoAction(std::move(step));
  return added;
}

// Replaces one image as an undo step of its own, unlike the import, which gathers its files in one
// step. FALSE means that the file could not be read or the document refused the replacement; no
// message is given here.
BOOL ReplaceProjectImageFile(CPrjDoc& doc, CResourceItem& existing, const CString& path) {
  std::unique_ptr<CResourceItem> replacement = ReadReplacement(doc, path);
  if (!replacement) return FALSE;
  return doc.ReplaceResourceWithUndo(&existing, std::move(replacement)) ? TRUE : FALSE;
}

BOOL ReplaceImageWithChosenFile(CommandContext& c, CResourceItem& image) {
  // The image's own document is used, not the context's, since the image need not belong to the
  // active project.
  CPrjDoc* doc = image.GetDocument();
  if (!doc || !c.windows || !c.shell) return FALSE;
  const CString filter = ImageFilter(doc->IsKelvoGraphicsProject());
  CString path;
  // A wrong file type asks again, while a file refused for its size or content ends the command
  // below. The dialog allows one file, so the first path is the whole selection.
  for (;;) {
    const std::vector<CString> paths =
        c.windows->ChooseFiles("Select Replacement Resource", filter, c.shell->GetGraphicsFolderSetting(), false);
    if (paths.empty()) return FALSE;
    path = paths.front();
    // A file of a type the project does not show: the dialog again.
    if (std::optional<CString> bad = CheckExtension(path, filter, ".%s images not supported in this project")) {
      AppMessageBox(*bad, MB_OK | MB_ICONINFORMATION);
      continue;
    }
    break;
  }
  if (std::optional<CString> refusal = CheckPickedFile(path, kMaxImageFileBytes, nullptr)) {
    doc->Report(*refusal, MB_ICONWARNING);
    return FALSE;
  }
  // Read into a resource outside the project first, so that a bad file leaves the image in place.
  std::unique_ptr<CResourceItem> replacement = ReadReplacement(*doc, path);
  if (!replacement) {
    doc->Report(path + ": the image could not be read.", MB_ICONWARNING);
    return FALSE;
  }
  // The picture takes the file's name: the project refuses a name another
  // of its pictures has (with its message).
  if (!doc->ReplaceResourceWithUndo(&image, std::move(replacement))) return FALSE;
  // The PNG warning and the last folder follow a successful replacement; a refusal leaves both
  // untouched.
  c.shell->ShowPngWarning(path);
  c.shell->SetLastGraphicsDir(CPathName(path).GetDirectory());
  return TRUE;
}

void ImportResources(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return;
  const CString filter = ImageFilter(c.document->IsKelvoGraphicsProject());
  const std::vector<CString> paths =
      c.windows->ChooseFiles("Select Resource(s) to Import", filter, c.shell->GetGraphicsFolderSetting(), true);
  if (paths.empty()) return;
  // The selection's names must fit a buffer of 4096 characters. If they do not, the whole
  // selection is refused and none of it is imported.
  if (!FitsNameBuffer(paths, 4096)) {
    AppMessageBox(kTooManyFiles, MB_OK | MB_ICONINFORMATION);
    return;
  }
  ImportImageFiles(c, paths);
}

// Lets a caller pick images and learn their resource names. It is stricter than ImportResources:
// one file of a wrong type rejects the whole selection before anything is imported.
std::vector<CString> SelectImageFilesToImport(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return {};
  const CString filter = ImageFilter(c.document->IsKelvoGraphicsProject());
  const std::vector<CString> paths =
      c.windows->ChooseFiles("Select Resource(s) to Import", filter, c.shell->GetGraphicsFolderSetting(), true);
  if (paths.empty()) return {};
  for (const CString& path : paths)
    if (std::optional<CString> bad = CheckExtension(path, filter, ".%s image files not supported in this project")) {
      AppMessageBox(*bad, MB_OK | MB_ICONINFORMATION);
      return {};
    }
  ImportImageFiles(c, paths);
  std::vector<CString> names;
  // The names are looked up after the import rather than collected during it. A file that could
  // not be read is left out, but one whose replacement was declined is still listed, because the
  // project has a resource of that name.
  for (const CString& path : paths) {
    const CString name = CPathName(path).GetFileName();
    if (c.document->FindResource(CResourceItem::kImage, name)) names.push_back(name);
  }
  return names;
}

// Works in three passes: file types, then length and size for the whole batch, then adding the
// accepted files one by one. The result counts the sounds placed on the sound page, replacements
// included.
int ImportSoundFiles(CommandContext& c, const std::vector<CString>& paths) {
  if (!c.document) return 0;
  CBusyScope busy(9);
  CPrjDoc& doc = *c.document;
  // Without a shell to give the setting, 11000 is the length limit.
  const long limit = c.shell ? c.shell->m_nSoundLengthLimit : 11000;
  // A sound's length, as the project measures it (a file of the wrong
  // kind or too large is not measured).
  auto measure = [&doc](const CString& path) -> long {
    // A refused file measures 0, and a negative length is raised to 0, so the batch check gets no
    // negative numbers.
    if (CheckPickedFile(path, kMaxSoundFileBytes, nullptr)) return 0;
    return std::max(0, doc.GetSoundLength(path, FALSE));
  };
  std::vector<CString> sounds;
  for (const CString& path : paths) {
    if (std::optional<CString> bad = CheckExtension(path, SoundFilter(doc.IsKelvoGraphicsProject()),
                                                    ".%s sound files not supported in this project")) {
      AppMessageBox(*bad, MB_OK | MB_ICONINFORMATION);
      continue;
    }
    sounds.push_back(path);
  }
  // The whole list is judged in one call, which returns log lines, refusals and accepted paths
  // separately. Only accepted paths go further.
  const SoundCheck check = CheckSoundFiles(sounds, limit, measure);
  for (const CString& line : check.logLines) doc.LogMessage(line);
  for (const CString& refusal : check.refusals) doc.Report(refusal, MB_ICONWARNING);
  // Deleting an old sound and adding the new one go into the same step, so one undo restores the
  // earlier sounds.
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_ADD_SOUND_OBJECT);
  int added = 0;
  for (const CString& path : check.accepted) {
    const CString name = CPathName(path).GetFileName();
    // Looked up for every file, because the page may not exist until the first sound has been
    // placed.
    CPrjItem* page = doc.FindSoundManagerPage();
    if (CResourceItem* existing = doc.FindResource(CResourceItem::kSound, name)) {
      if (AppMessageBox("Sound '" + name + "' already exists. Would you like to replace with new sound?",
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        continue;
      // The old sound leaves the sound manager, then its resource (both
      // come back with the undo).
      if (CObList* objects = page ? page->GetDrawObjList() : nullptr)
        for (POSITION pos = objects->GetHeadPosition(); pos;) {
          // Objects on the page that are not sounds give null here and are passed over. Sound
          // names are compared without regard to case.
          auto* sound = dynamic_cast<CSoundObj*>(objects->GetNext(pos));
          if (!sound || sound->GetSoundName().CompareNoCase(name) != 0) continue;
          step->AddAction(std::make_unique<CActionObj>(sound, ACTION_DELETE_OBJECTS));
          // Stops at the first match, so the list position is not used again after an object may
          // have left the list.
          break;
        }
      doc.PurgeRedoResource(existing);
      step->AddAction(std::make_unique<CActionResItem>(existing, ACTION_DELETE_RESOURCES));
      page = doc.FindSoundManagerPage();
    }
    // Comes after the old resource has been taken out, so the new one can use the same name.
    CResourceItem* item = doc.AddResource(CResourceItem::kSound, path, FALSE);
    if (!item) {
      doc.Report("Could not add sound resource.", MB_ICONERROR);
      continue;
    }
    // The sound of the sound-manager page (made with the first sound).
    auto sound = std::make_unique<CSoundObj>(name, item->GetData().data(), item->GetData().size());
    CString message;
    // The support check needs the sound's data, and that is there only once the resource has been
    // added. This is why a refusal has to remove the resource again.
    if (!IsSoundSupported(doc.GetPanel(), *sound, doc.IsKelvoGraphicsProject(), &message)) {
      doc.Report(message.IsEmpty() ? CString("Could not add sound resource.") : message, MB_ICONERROR);
      doc.RemoveItem(item);
      continue;
    }
    step->AddAction(std::make_unique<CActionResItem>(item, ACTION_IMPORT_RESOURCES));
    // Ownership of the sound passes to this call. A sound that finds no place is not counted,
    // though the record of its resource is already in the step.
    if (!PlaceOnSoundPage(doc, std::move(sound), *step)) continue;
    doc.SetProjectModified(TRUE, TRUE);
    ++added;
  }
  if (c.shell && !paths.empty()) c.shell->SetSoundFolderSetting(FolderOfFirst(paths));
  doc.AddUndoAction(std::move(step));
  return added;
}

void ImportSounds(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return;
  const std::vector<CString> paths =
      c.windows->ChooseFiles("Select Resource(s) to Import", SoundFilter(c.document->IsKelvoGraphicsProject()),
                             c.shell->GetSoundFolderSetting(), true);
  if (paths.empty()) return;
  // The selection's names must fit a buffer of 13051 characters, larger than the one for images. A
  // longer selection is refused as a whole.
  if (!FitsNameBuffer(paths, 13051)) {
    AppMessageBox(kTooManyFiles, MB_OK | MB_ICONINFORMATION);
    return;
  }
  ImportSoundFiles(c, paths);
}

// Like ImportSounds, but it tells the caller which names the project holds afterwards. A cancelled
// dialog and a selection that is too long both give an empty list.
std::vector<CString> SelectSoundFilesToImport(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return {};
  const std::vector<CString> paths =
      c.windows->ChooseFiles("Select Resource(s) to Import", SoundFilter(c.document->IsKelvoGraphicsProject()),
                             c.shell->GetSoundFolderSetting(), true);
  if (paths.empty()) return {};
  if (!FitsNameBuffer(paths, 13051)) {
    AppMessageBox(kTooManyFiles, MB_OK | MB_ICONINFORMATION);
    return {};
  }
  ImportSoundFiles(c, paths);
  // A sound is listed when the project has one of that name after the import, even if it is the
  // old one because replacing it was declined.
  std::vector<CString> names;
  for (const CString& path : paths) {
    const CString name = CPathName(path).GetFileName();
    if (c.document->FindResource(CResourceItem::kSound, name)) names.push_back(name);
  }
  return names;
}

// Follows the image import with two differences: the check hands back the file's bytes, which a
// replacement then uses directly, and the result counts replaced movies as well as new ones.
int ImportSwfFiles(CommandContext& c, const std::vector<CString>& paths) {
  if (!c.document) return 0;
  CBusyScope busy(9);
  CPrjDoc& doc = *c.document;
  auto step = std::make_unique<CActionStep>();
  step->SetType(ACTION_IMPORT_RESOURCES);
  int taken = 0;
  for (const CString& path : paths) {
    if (std::optional<CString> bad = CheckExtension(path, kSwfFilter, ".%s files are not Flash movies")) {
      AppMessageBox(*bad, MB_OK | MB_ICONINFORMATION);
      continue;
    }
    std::vector<BYTE> bytes;
    // Besides judging the file, the call fills bytes. They are needed only when a movie of that
    // name exists; a new movie is read by AddResource from its path.
    if (std::optional<CString> refusal = CheckPickedFile(path, kMaxImageFileBytes, &bytes)) {
      doc.Report(*refusal, MB_ICONWARNING);
      continue;
    }
    const CString name = CPathName(path).GetFileName();
    if (CResourceItem* existing = doc.FindResource(CResourceItem::kFlash, name)) {
      // Declined, the project keeps its movie of that name (a second one
      // of the same name is never added).
      if (!doc.ConfirmSwfReplace(name)) continue;
      auto replacement = std::make_unique<CResourceItem>(&doc, CResourceItem::kFlash, name, FALSE);
      replacement->SetData(std::move(bytes));
      replacement->SetSourcePath(path);
      // The replacement goes into the shared step, so undoing the import brings back the earlier
      // movie too.
      doc.ReplaceResourceInStep(*step, existing, std::move(replacement));
      ++taken;
      continue;
    }
    CResourceItem* item = doc.AddResource(CResourceItem::kFlash, path, FALSE);
    if (!item) {
      doc.Report(path + ": the Flash movie could not be read.", MB_ICONWARNING);
      continue;
    }
    step->AddAction(std::make_unique<CActionResItem>(item, ACTION_IMPORT_RESOURCES));
    ++taken;
  }
  if (c.shell && !paths.empty()) c.shell->SetSwfFolderSetting(FolderOfFirst(paths));
  // Marked as modified only when at least one movie was added or replaced.
  if (taken) doc.SetProjectModified(TRUE, TRUE);
  doc.AddUndoAction(std::move(step));
  return taken;
}

// Lets a caller choose movies and returns the names found in the project after the import; files
// that were refused and have no namesake there are missing from the result.
std::vector<CString> SelectSwfFilesToImport(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return {};
  const std::vector<CString> paths =
      c.windows->ChooseFiles("Select Resource(s) to Import", kSwfFilter, c.shell->GetSwfFolderSetting(), true);
  if (paths.empty()) return {};
  ImportSwfFiles(c, paths);
  std::vector<CString> names;
  for (const CString& path : paths) {
    const CString name = CPathName(path).GetFileName();
    if (c.document->FindResource(CResourceItem::kFlash, name)) names.push_back(name);
  }
  return names;
}

// Runs a full compile and returns the compiler's result, or 0 when document, windows or shell is
// missing. The objects are declared so that the compiler, which uses the progress model and the
// host, is destroyed before them.
int CompileProject(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return 0;
  CPrjDoc& doc = *c.document;
  // The progress range is the number of items in the project.
  CCompileProgressModel progress(static_cast<int>(doc.GetItemList().GetCount()));
  CWindowCompileHost host(*c.shell, *c.windows);
  qv::compile::CProjectCompiler compiler(doc, &c.windows->CompileLog(), &progress, &host);
  // In wizard mode the compile runs without a progress window. The answer is kept so that opening
  // and closing stay paired even if the mode changed in between.
  const bool windowed = !Wizard(c);
  if (windowed) c.windows->OpenProgressWindow(progress);
  // While this is set, ExportArchive declines to start, so no archive is made from a half-written
  // compile.
  c.shell->m_bCompileRunning = TRUE;
  const int result = compiler.RunCompile(TRUE, TRUE);
  c.shell->m_bCompileRunning = FALSE;
  if (windowed) c.windows->CloseProgressWindow();
  // A connected configuration tool hears that the designer's compile ended.
  if (auto* link = dynamic_cast<qv::automation::CToolLink*>(c.Program().GetConfigToolLink()))
    link->NotifyCompileEntry(&doc, 0, 0);
  return result;
}

// Exports the device files of the chosen rows. Failure has two forms: with warnings the log is
// opened and explains it, without them the rows simply held nothing to export.
void ExportDataSourceRows(CommandContext& c, const std::vector<CProperty*>& rows, int selectionKind) {
  if (!c.document || !c.windows || !c.shell) return;
  CWindowCompileHost host(*c.shell, *c.windows);
  qv::compile::CProjectCompiler compiler(*c.document, &c.windows->CompileLog(), nullptr, &host);
  if (!compiler.ExportDataSourceRows(rows, selectionKind)) {
    // A file that could not be written is named in the message log.
    if (compiler.GetWarningCount() > 0) {
      c.windows->CompileLog().Show(TRUE);
      c.document->Report("No device file could be exported; the message log says why.", MB_ICONEXCLAMATION);
    } else {
      AppMessageBox("The selected data sources hold no device file to export.", MB_OK | MB_ICONINFORMATION);
    }
    return;
  }
  // After a success the log opens only when it has something to tell: a packed archive or at least
  // one warning.
  if (!compiler.GetPackedDevicesArchive().IsEmpty() || compiler.GetWarningCount() > 0)
    c.windows->CompileLog().Show(TRUE);
}

// Gets no progress model, so nothing is shown, but it sets the same running flag as a normal
// compile and so holds off ExportArchive.
void RunQuietBackup(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return;
  CWindowCompileHost host(*c.shell, *c.windows);
  qv::compile::CProjectCompiler compiler(*c.document, &c.windows->CompileLog(), nullptr, &host);
  c.shell->m_bCompileRunning = TRUE;
  compiler.RunQuietBackup();
  c.shell->m_bCompileRunning = FALSE;
}

namespace {

// Uses document, windows and shell without testing them; both callers have done so. It shows the
// progress while the run may be compiling and closes it before any message appears.
void StartRuntime(CommandContext& c) {
  CPrjDoc& doc = *c.document;
  CCompileProgressModel progress(static_cast<int>(doc.GetItemList().GetCount()));
  CWindowCompileHost host(*c.shell, *c.windows);
  qv::compile::CProjectCompiler compiler(doc, &c.windows->CompileLog(), &progress, &host);
  CString message;
  // Run As compiles first when it must; the progress shows meanwhile.
  c.windows->OpenProgressWindow(progress);
  const int started = qv::compile::RunAs(compiler, message);
  c.windows->CloseProgressWindow();
  // A failure without a message stays silent, and a message that comes with a successful start is
  // not shown.
  if (!started && !message.IsEmpty()) {
    c.windows->CompileLog().AddLine(message, TRUE);
    AppMessageBox(message, MB_OK | MB_ICONINFORMATION);
  }
}

}  // namespace

void RunProject(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return;
  StartRuntime(c);
}

void RunProjectAs(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return;
  qv::compile::CRunAsVelkor settings;
  // The dialog edits a copy of the project's run settings, so cancelling leaves the project as it
  // was.
  settings.LoadFrom(*c.document);
  if (!c.windows->RunRunAsDialog(settings)) return;
  // Stored before the run starts, because StartRuntime is given the context and not these
  // settings.
  settings.StoreTo(*c.document);
  StartRuntime(c);
  // The stored settings are part of the project, so it counts as changed whether or not the
  // runtime started.
  c.document->SetProjectModified(TRUE, TRUE);
}

// Reports the size of the compiled file and offers to compile when there is none. The compiler
// object here serves to find the output path; a compile that is needed goes through CompileProject
// with its own.
void ShowMemoryUsage(CommandContext& c) {
  if (!c.document || !c.windows || !c.shell) return;
  CPrjDoc& doc = *c.document;
  CWindowCompileHost host(*c.shell, *c.windows);
  qv::compile::CProjectCompiler compiler(doc, &c.windows->CompileLog(), nullptr, &host);
  CString hashBase;
  const CString path = compiler.CompiledOutputPath(&hashBase);
  if (path.IsEmpty()) return;
  // With an error code the file system calls do not throw, so a path that cannot be read is
  // treated as missing.
  std::error_code ec;
  if (!std::filesystem::exists(qv::NativePath(path), ec)) {
    if (AppMessageBox("Compiled file " + path + " does not exist. Compile now ?", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    CompileProject(c);
    // Tested again because the compile may have failed or been stopped; then there is nothing to
    // report.
    if (!std::filesystem::exists(qv::NativePath(path), ec)) return;
  }
  // A directory is reported as 0 bytes, since a file size is defined only for a file.
  const std::uintmax_t bytes = std::filesystem::is_directory(qv::NativePath(path), ec)
                                   ? 0
                                   : std::filesystem::file_size(qv::NativePath(path), ec);
  const CString size = qv::compile::CProjectCompiler::GroupDigits(static_cast<long>(bytes));
  AppMessageBox("Panel memory used for compiled file " + path + " is " + size + " bytes.", MB_OK | MB_ICONINFORMATION);
}

namespace {

// The package stands beside the project under the same name: Home.qvp gives Home.QVZ. The path is
// only built, so callers test whether the file exists.
CString CompiledPackage(const CPrjDoc& doc) {
  CPathName package(doc.GetProjectFilePath());
  package.SetExtension("QVZ");
  return package.GetPath();
}

}  // namespace

// Asks in order for a compile when the package is missing, for permission to overwrite and for the
// map file. Backing out at any of these questions leaves the package's present map in place.
void InsertRemapFile(CommandContext& c) {
  if (!c.document || !c.windows) return;
  CPrjDoc& doc = *c.document;
  const CString package = CompiledPackage(doc);
  std::error_code ec;
  if (!std::filesystem::exists(qv::NativePath(package), ec)) {
    if (AppMessageBox("The compiled .QVZ file does not exist. Press Yes to create the compiled  .QVZ file or press No "
                      "to exit.",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    CompileProject(c);
  }
  qv::document::CJoinRemapFile remap;
  // Asked after the compile, because that may have written the package anew.
  const BOOL replacing = remap.HasRemapFile(package);
  if (replacing &&
      AppMessageBox("The remap file already exists. Do you want to overwrite it?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const std::vector<CString> chosen = c.windows->ChooseFiles("Open", "RMP Files (*.rmp)|*.rmp||", CString(), false);
  if (chosen.empty()) return;
  // The old map goes only once a new file has been chosen, so cancelling the file dialog cannot
  // leave the package without one.
  if (replacing) remap.DeleteRemapFile(package);
  if (!remap.InsertRemapFile(package, chosen.front(), doc.GetPanel())) doc.Report(remap.GetRemapError(), MB_ICONERROR);
}

void DeleteRemapFile(CommandContext& c) {
  if (!c.document) return;
  CPrjDoc& doc = *c.document;
  const CString package = CompiledPackage(doc);
  qv::document::CJoinRemapFile remap;
  // Looked up before asking, so the designer is not asked to confirm the removal of something that
  // is not there.
  if (remap.HasRemapFile(package)) {
    if (AppMessageBox("Do you want to delete the remap file from the compiled .QVZ file?",
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
      remap.DeleteRemapFile(package);
  } else {
    AppMessageBox("The remap file does not exist in the compiled .QVZ file.", MB_OK | MB_ICONQUESTION);
  }
}

void ExportArchive(CommandContext& c, bool withCompiled) {
  // Declined while a compile is running, because the compiled file could still be in the middle of
  // being written.
  if (!c.document || !c.windows || !c.shell || c.shell->m_bCompileRunning) return;
  CPrjDoc& doc = *c.document;
  // A changed project is saved and compiled first when the designer
  // wants, so that the archive holds what the designer sees.
  if ((doc.GetModifiedFlag() || doc.IsModified()) && !doc.IsTemplate() &&
      AppMessageBox("Save project before creating an archive?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // A failed save ends the export, so an archive is not made from an older file than the
    // designer asked for.
    if (!doc.OnSaveDocument(doc.GetProjectFilePath())) return;
    CompileProject(c);
    // Marked as unchanged after the compile, as the project was saved just before it.
    doc.SetProjectModified(FALSE, TRUE);
  }
  const CString ini = c.shell->GetIniFilePath();
  // The compiled file goes in when this command asks for it or when the preference is "1"; a
  // missing entry reads as "0".
  const bool include = withCompiled || qv::GetProfileText(ini, "Properties", "IncludeQvz", "0") == "1";
  CBusyScope busy(9);
  const qv::document::ArchiveReport report =
      qv::document::ArchiveProject(doc, CString(doc.GetProjectFilePath()), include ? TRUE : FALSE);
  // The archive with its compiled file leaves the preference off.
  if (withCompiled) qv::WriteProfileText(ini, "Properties", "IncludeQvz", "0");
  qv::compile::CCompileLogWindow& log = c.windows->CompileLog();
  // Earlier log lines are removed so that the log holds this archive's report alone. An error
  // takes the place of the list of files.
  log.ClearLog();
  log.Show(TRUE);
  if (!report.written) {
    log.AddLine("    [ ERROR! ] " + report.error, TRUE);
    return;
  }
  for (const CString& line : report.lines) log.AddLine(line, TRUE);
}

void CopyPage(CommandContext& c) {
  if (!c.document || !c.page) return;
  // The document copies lists of pages, so the single page goes in a list of one. The list holds a
  // plain pointer and does not own the page.
  CObList pages;
  pages.AddTail(c.page);
  // A rich page brings the subpages it shows.
  c.document->CopyPagesForTransfer(pages);
}

void PastePage(CommandContext& c) {
  if (!c.document) return;
  // Tested before pasting, because new pages add to the memory in use.
  if (c.shell && c.shell->WarnIfMemoryLimitReached()) return;
  CObList pasted;
  c.document->PastePages(nullptr, FALSE, &pasted);
}

// Project Properties: not for Kelvo Graphics projects nor projects in a Flash container.
static bool CanEditProjectProperties(const CommandContext& c) {
  // The missing document is tested first, so the other questions can use the pointer.
  return c.document && !c.document->HasFlashContainerSupport() && !c.document->IsKelvoGraphicsProject();
}

// Tells the driving tool that a project tool opened for the designer and,
// as it goes, that it closed.
struct ProjectToolShown {
  // Reports opening in the constructor and closing in the destructor, so the driving tool hears of
  // the close on every way out of the block. The program is held by reference and must outlive
  // this object. The link is fetched both times, as it can come or go while the dialog is open.
  ProjectToolShown(const CQuorvelApp& program, int tool) : m_program(program), m_tool(tool) {
    if (CConfigToolLink* link = m_program.GetDrivingTool()) link->NotifyProjectToolOpened(m_tool);
  }
  ~ProjectToolShown() {
    if (CConfigToolLink* link = m_program.GetDrivingTool()) link->NotifyProjectToolClosed(m_tool);
  }
  const CQuorvelApp& m_program;
  int m_tool;
};

// Opens the manager and says whether the document has one afterwards. The project's keys are
// brought up to date first and then those of all pages, so the window starts from current data. A
// panel without hard keys returns false before anything is touched.
bool ShowHardKeyManager(CPrjDoc& document, IFrameWindows& windows) {
  if (pnlGetMaxHardKeysForPanel(document.GetPanelType()) == 0) return false;
  document.SyncProjectHardKeys();
  document.SyncAllPageHardKeys();
  windows.ShowHardButtonManager(document);
  return document.GetHardButtonMgr() != nullptr;
}

void OpenHardButtonManager(CommandContext& c) {
  if (!c.document || !c.windows) return;
  // A manager that is already open is brought to the front instead of opening a second, and the
  // driving tool is not told again.
  if (IHardKeyManager* open = c.document->GetHardButtonMgr()) {
    open->Raise();
    return;
  }
  if (ShowHardKeyManager(*c.document, *c.windows))
    if (CConfigToolLink* link = c.Program().GetDrivingTool()) {
      // Only the opening is reported here. The manager stays open after this function returns, so
      // ProjectToolShown, which reports the close when its block ends, would announce it too
      // early.
      link->NotifyProjectToolOpened(3);
      link->NotifyHardButtonManagerOpened();
    }
}

// The Join Manager: for a project with pages on a panel without Kelvo
// Graphics.
static bool CanOpenJoinManager(const CommandContext& c) {
  // Needs at least one page, since joins belong to objects on pages.
  return c.document && !c.document->HasFlashContainerSupport() && c.document->GetPageCount() > 0;
}

int ShowProjectProperties(CPrjDoc& document, IFrameWindows& windows) {
  // A handheld remote's project has its own dialog.
  if (pnlGetPanelCodeForPanel(document.GetPanelType()) == kRemotePanelCode) {
    // The dialog is passed as a callback, so the edit function prepares the model and applies the
    // result while the windows only show it. The result goes back to the caller unchanged.
    return EditRemoteProjectProperties(
        document, [&windows](qv::remote::CZDLProjPropertiesModel& model) { windows.RunRemotePropertiesDialog(model); });
  }
  return EditProjectProperties(
      document, [&windows](CProjectPropSheetModel& sheet) { return windows.RunProjectPropertiesSheet(sheet); });
}

void ProjectProperties(CommandContext& c) {
  // Works with just a document and windows; no shell is needed.
  if (c.document && c.windows) ShowProjectProperties(*c.document, *c.windows);
}

// Paste Special is for ordinary pages of a project that may take the
// copied objects, with objects on the clipboard.
static bool CanPasteSpecial(const CommandContext& c) {
  if (!c.document || !c.view || !c.page) return false;
  if (c.document->IsKelvoGraphicsProject() || c.document->IsTemplate()) return false;
  // A locked page takes no objects, and a result of 1 is the one answer that allows pasting. The
  // same test is repeated in the handler.
  if (c.page->IsPageLocked() || c.document->CanPasteFromSource() != 1) return false;
  // As Paste: objects, or the subpage references the project tree copied.
  return qv::ui::IsClipboardFormatAvailable(qv::model::kObjectClipboardFormat) ||
         qv::ui::IsClipboardFormatAvailable(qv::document::kSubpageRefClipboardFormat);
}

void PasteSpecial(CommandContext& c) {
  if (!c.windows || !c.view || !c.document || c.document->CanPasteFromSource() != 1) return;
  CPasteSpecialModel model(c.document);
  // Filled before the dialog opens, because it shows what the model holds.
  model.FillOffsetCombos();
  if (!c.windows->RunPasteSpecialDialog(model)) return;
  // Reached only when the dialog was accepted; a cancelled one pastes nothing.
  c.view->Paste(TRUE);
}

void DeletePage(CommandContext& c) {
  if (!c.document || !c.page) return;
  // The document deletes pages by list, so the active page is wrapped in a list of one.
  CObList pages;
  pages.AddTail(c.page);
  c.document->DeletePages(pages, FALSE);
}

void RenamePage(CommandContext& c) {
  if (!c.document || !c.page || !c.windows) return;
  // The model starts from the present name. The page itself is renamed by the document after the
  // dialog is accepted, so cancelling changes nothing.
  CRenamePageModel model(c.document, c.page->GetPageName(), CRenamePageModel::kPage);
  if (!c.windows->RunRenameDialog(model)) return;
  c.document->RenamePageCommand(c.page, model.GetFullName(), TRUE, FALSE);
}

// Save Page As is for ordinary pages: a rich page's controls live in its
// container, a folder's placeholder is no page of its own, and the pages
// a project has one of (its system bar, docking-station release page and
// page-group indicator, and page groups) are not copied, as the project
// tree does not copy them.
static bool CanSavePageAs(const CommandContext& c) {
  // HasEditablePage has already tested the page pointer, so it can be dereferenced on the next
  // line.
  if (!HasEditablePage(c) || c.document->IsKelvoGraphicsProject()) return false;
  const CPrjItem& page = *c.page;
  return !page.IsFlashPage() && !page.IsFolderPlaceholder() && !page.IsSystemBar() && !page.IsDockingReleasePage() &&
         !page.IsPageGroupIndicator() && !page.IsPageGroup();
}

// Makes the copy in the document and then opens it. Without a shell the copy is still made, but no
// tab opens.
void SavePageAs(CommandContext& c) {
  if (!c.document || !c.page || !c.windows) return;
  if (c.shell && c.shell->WarnIfMemoryLimitReached()) return;
  CPageFileSaveAsModel model(c.document, c.page);
  // The model is asked again after the dialog, so a name it does not accept is refused even if the
  // dialog reported OK.
  if (!c.windows->RunPageFileSaveAsDialog(model) || !model.IsOkEnabled()) return;
  CPrjItem* copy = c.document->SavePageAs(c.page, model.GetNewName());
  if (!copy) return;
  // The copy opens in a tab of its own.
  if (c.shell) {
    // Comes before OpenPageView, which is given the document but not the page and so depends on
    // this call to know which one to show.
    c.document->OpenPage(copy);
    int folderOption = 0;
    c.shell->OpenPageView(c.document, FALSE, FALSE, folderOption, 0, CString(), 0);
  }
}

void MarkFirstPage(CommandContext& c) {
  if (!c.document || !c.page) return;
  // The document keeps track of the first page, so marking one here needs no step to unmark the
  // last.
  c.document->MarkPageAsFirst(c.page);
}

void ShowThemeLibrary(CommandContext& c) {
  if (!c.windows || !c.shell) return;
  const CString ini = c.shell->GetIniFilePath();
  // The dialog shows and moves the library of the shell's program only.
  qv::themes::CThemeLibDialogModel library(c.shell->ProgramThemes());
  // Starts with the panel type remembered from last time, or QLT-5000 on a first use. The text
  // comes from an editable file and is cut to 100 characters.
  library.SetPanelType(qv::GetProfileText(ini, "ThemeManager", "DefaultPanelType", "QLT-5000").Left(100));
  c.windows->RunThemeLibrary(library);
  // Stored however the dialog was closed, so the type last looked at comes back next time.
  qv::WriteProfileText(ini, "ThemeManager", "DefaultPanelType", library.GetPanelType());
  // The dialog made its panel types current in the panel library.
  if (c.document) pnlSetCurrentPanelType(c.document->GetPanelType());
}

void ShowThemeManager(CommandContext& c) {
  if (!c.windows || !c.document || !c.document->GetThemeMgr()) return;
  CBusyScope busy(9);
  CPrjDoc& doc = *c.document;
  // The theme may restyle every page and its objects: the step records the
  // theme, each page and each object before the dialog, and is kept when
  // the theme went to the project.
  auto step = std::make_unique<CActionStep>();
  // Recording starts before the dialog runs, because each action has to capture the state that
  // undo should bring back.
  step->SetType(ACTION_THEME_STYLE);
  step->AddAction(std::make_unique<CActionTheme>(&doc));
  CPrjDocIterator it(&doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    // The sound manager's page carries no theme, so it and its objects stay out of the step.
    if (page->IsSoundManagerPage()) continue;
    step->AddAction(std::make_unique<CActionItem>(page, ACTION_PAGE_THEME_STYLE));
    if (CObList* objects = page->GetDrawObjList())
      for (POSITION pos = objects->GetHeadPosition(); pos;)
        if (auto* object = dynamic_cast<CDrawObj*>(objects->GetNext(pos)))
          step->AddAction(std::make_unique<CActionObj>(object, ACTION_THEME_STYLE));
  }
  // Works on the project's own theme data rather than on a copy.
  qv::themes::CThemeMgrDialogModel manager(*doc.GetThemeProject());
  bool applied = false;
  {
    // The inner block ends right after the dialog, so the driving tool hears that it closed before
    // the pages are updated.
    ProjectToolShown shown(c.Program(), 2);
    applied = c.windows->RunThemeManager(manager);
  }
  // The dialog can leave another panel type current in the panel library. This puts the project's
  // back on both outcomes.
  pnlSetCurrentPanelType(doc.GetPanelType());
  // The unused step is dropped here with everything it recorded, and the undo history does not see
  // it.
  if (!applied) return;
  // Nearly everything was recorded as a precaution; what the theme left alone is taken out, so
  // undo touches only what changed.
  step->RemoveUnchangedActions();
  doc.AddUndoAction(std::move(step));
  // The theme restyled the pages in the project's theme records: each page
  // tells its views that everything on it may look different.
  CPrjDocIterator pages(&doc);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    page->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
}

// Shows the sound dialog and stores its three audio joins. Where they come from depends on the
// panel: a sound-only panel dictates them, one panel type replaces the key-click join with a
// switch, and the others let the designer enter them. The same three cases appear again when the
// result is stored and must stay in step.
void ShowSoundManager(CommandContext& c, int focus, const CString& sound) {
  if (!c.windows || !c.document || c.document->IsKelvoGraphicsProject()) return;
  CBusyScope busy(13);
  CPrjDoc& doc = *c.document;
  CPrjData& data = *doc.GetPrjData();
  const bool soundOnly = pnlIsSoundOnlyPanel() != FALSE;
  // On this panel type the fourth digital join serves as a yes or no value instead of a join
  // number.
  const bool keyClickSwitch = doc.GetPanelType() == "ZLT-1000C";
  // A sound-only panel's audio joins are the panel's.
  auto panelJoin = [](const char* name, int fallback) {
    // Zero means that the panel defines no such join. Only the feedback join has a fallback, 13;
    // the two mute joins stay at 0.
    const int join = pnlGetJoinValue(name);
    return join != 0 ? join : fallback;
  };
  CSoundManagerModel model(&doc);
  if (soundOnly) {
    model.SetJoin(CSoundManagerModel::kSoundPlaying, panelJoin("System Sound Feedback", 13));
    model.SetJoin(CSoundManagerModel::kMuteSounds, pnlGetJoinValue("System Sound Mute"));
    model.SetJoin(CSoundManagerModel::kMuteKeyClicks, pnlGetJoinValue("System Sound Mute Key Click"));
  } else if (keyClickSwitch) {
    // Any positive number reads as on; storing writes 1 or 0, so an old join number such as 25
    // becomes 1 after OK.
    model.SetMuteKeyClicksFlag(data.m_nDigitalJoin4 > 0);
  } else {
    model.SetJoin(CSoundManagerModel::kSoundPlaying, data.m_nDigitalJoin2);
    model.SetJoin(CSoundManagerModel::kMuteSounds, data.m_nDigitalJoin3);
    model.SetJoin(CSoundManagerModel::kMuteKeyClicks, data.m_nDigitalJoin4);
  }
  // Focus and sound name let a caller open the dialog at a particular entry.
  model.SetInitialFocus(focus, sound);
  const bool ok = c.windows->RunSoundManager(model);
  // Nothing has been written to the project yet, so cancelling needs no clean-up.
  if (!ok) return;
  if (soundOnly) {
    // Written from the panel again and not from the dialog, so a project moved to this panel gets
    // the panel's joins.
    data.m_nDigitalJoin2 = panelJoin("System Sound Feedback", 13);
    data.m_nDigitalJoin3 = pnlGetJoinValue("System Sound Mute");
    data.m_nDigitalJoin4 = pnlGetJoinValue("System Sound Mute Key Click");
  } else if (keyClickSwitch) {
    data.m_nDigitalJoin4 = model.GetMuteKeyClicksFlag() ? 1 : 0;
  } else {
    data.m_nDigitalJoin2 = model.GetJoinNumber(CSoundManagerModel::kSoundPlaying);
    data.m_nDigitalJoin3 = model.GetJoinNumber(CSoundManagerModel::kMuteSounds);
    data.m_nDigitalJoin4 = model.GetJoinNumber(CSoundManagerModel::kMuteKeyClicks);
  }
  // Set after every OK, even if the values are the same as before.
  doc.SetProjectModified(TRUE, TRUE);
}

// ---- The registry's handlers and rules ------------------------------------------------------------

std::vector<qvui::CommandInfo> CompileAndRunActions() {
  std::vector<qvui::CommandInfo> actions;
  // Attaches rule and handler before the record is moved into the list, so every entry arrives
  // complete.
  auto add = [&](qvui::CommandInfo info, Rule rule, Run run) {
    Frame(info, std::move(rule), std::move(run));
    actions.push_back(std::move(info));
  };
  add(ActionRecord(cmd::kCompileProject, "project.compile", "Compi&le Project...", "F12", "", "project-compile"),
      CanCompile, [](CommandContext& c) { CompileProject(c); });
  add(ActionRecord(cmd::kRunAs, "project.runas", "&Run Project", "", "", "project-run"), CanRun, RunProject);
  add(ActionRecord(cmd::kRunAsDialog, "project.runasdialog", "Run &As...", "", "", "project-run-as"), CanRun,
      RunProjectAs);
  // Meant for Kelvo Graphics projects, whatever their panel; the handler tests its own pointers as
  // well.
  add(
      ActionRecord(cmd::kRunQuietBackup, "project.quietbackup", "Run Quiet Backup", "",
                   "Compile a backup of the project beside it, leaving the compiled package as it is\nRun Quiet Backup",
                   "project-compile"),
      [](const CommandContext& c) { return c.document && c.document->IsKelvoGraphicsProject(); }, RunQuietBackup);
  // The quiet-backup record is passed through the project tree's version of it. This takes the
  // last element, so a command added between the two statements would be changed in its place.
  actions.back() = ProjectTreeRunQuietBackup(std::move(actions.back()));
  return actions;
}

std::vector<qvui::CommandInfo> UploadActions() {
  std::vector<qvui::CommandInfo> actions;
  qvui::CommandInfo menu =
      ActionRecord(cmd::kUploadMenu, "file.upload", "&Upload Project...", "", "", "project-upload");
  // With a project open the document uploads itself; without one the shell is asked, which matches
  // CanUpload offering the command in both cases.
  Frame(menu, CanUpload, [](CommandContext& c) {
    if (c.document)
      c.document->UploadProject(1);
    else if (c.shell)
      c.shell->UploadProject(1);
  });
  actions.push_back(std::move(menu));
  // The bar's button, the upload program and its address book are the
  // shell's.
  for (qvui::CommandInfo info :
       {ActionRecord(cmd::kUploadToolBar, "file.uploadbar", "Upload Project", "", "\nUpload Project", "project-upload"),
        ActionRecord(cmd::kUploadTool, "file.uploadtool", "Kestro...", "", "", "upload-tool"),
        ActionRecord(cmd::kAddressBook, "tools.addressbook", "Manage &Address Book", "", "", "upload-tool")}) {
    // The loop variable is a copy, since the elements of a braced list cannot be changed or moved
    // from. The rules are attached to the copy, which then moves into the result.
    ShellCommand(info);
    actions.push_back(std::move(info));
  }
  return actions;
}

std::vector<qvui::CommandInfo> ThemeActions() {
  std::vector<qvui::CommandInfo> actions;
  qvui::CommandInfo library =
      ActionRecord(cmd::kThemeLibrary, "options.themelibrary", "&Theme Library...", "", "", "theme-library");
  Frame(
      library,
      [](const CommandContext& c) {
        // Without a project the library is on offer too; it belongs to the program.
        return !pnlIsSoundOnlyPanel() && !(c.document && c.document->IsKelvoGraphicsProject());
      },
      ShowThemeLibrary);
  qvui::CommandInfo manager =
      ActionRecord(cmd::kThemeManager, "tools.thememanager", "The&me Manager...", "", "", "theme-manager");
  Frame(
      manager,
      [](const CommandContext& c) {
        // The manager works on a project's themes, so it needs a document that has a theme
        // manager, and panel code 7 is left out.
        return c.document && c.document->GetThemeMgr() && !c.document->IsKelvoGraphicsProject() &&
               !pnlIsSoundOnlyPanel() && pnlGetPanelCode() != 7;
      },
      ShowThemeManager);
  // Neither is decided while the program is quiet.
  for (qvui::CommandInfo* info : {&library, &manager}) {
    // Loops over pointers so that the two records themselves are changed and then moved from;
    // after this loop library and manager must not be used.
    info->decidesWhen = R([](const CommandContext&) { return !IsQuietMode(); });
    actions.push_back(std::move(*info));
  }
  return actions;
}

namespace {

// The handlers and rules of the project tool's actions.
void AttachProjectAction(qvui::CommandInfo& info) {
  // Gives one record its behaviour. A case returns when it is done; ids without a case leave the
  // switch and are tried against the shell's and the page view's maps. A new command added to
  // ProjectActions without a case here therefore works only if one of those maps knows it.
  const UINT id = info.id;
  switch (id) {
    // File.
    case cmd::kImportProjectPackage:
      // Offered while a project is open (the project's own menu entry);
      // without one the application takes the entry out, here it is grey.
      Frame(
          info, [](const CommandContext& c) { return c.shell != nullptr && HasDocument(c); },
          [](CommandContext& c) {
            // Offered only with a document, but carried out by the shell, which is why the rule
            // asks for both.
            if (c.shell) c.shell->OnImportProjectPackage();
          });
      return;
    // Tools.
    case cmd::kSoundManager:
      // Offered when the panel defines at least one sound. The buffer has 96 bytes and the call is
      // told 95, which leaves room for the closing zero; the text itself is not used.
      Frame(
          info,
          [](const CommandContext& c) {
            if (!c.document || c.document->IsKelvoGraphicsProject()) return false;
            char definition[96] = {};
            return pnlGetFirstSoundDef(definition, 95) != FALSE;
          },
          [](CommandContext& c) {
            // Alive until the dialog has closed, so the driving tool hears of both the opening and
            // the closing.
            ProjectToolShown shown(c.Program(), 1);
            ShowSoundManager(c);
          });
      // In quiet mode the command is left as it is instead of being enabled or disabled.
      info.decidesWhen = R([](const CommandContext&) { return !IsQuietMode(); });
      return;
    case cmd::kNew:
      // New, Open and Import Archive are withheld in wizard mode, where the program is not the one
      // to choose the project.
      Frame(
          info, [](const CommandContext& c) { return !Wizard(c); }, NewProject);
      return;
    case cmd::kOpen:
      Frame(
          info, [](const CommandContext& c) { return !Wizard(c); }, OpenProjects);
      return;
    case cmd::kImportArchive:
      Frame(
          info, [](const CommandContext& c) { return !Wizard(c); }, ImportArchive);
      return;
    case cmd::kClose:
      Frame(
          info, [](const CommandContext& c) { return HasDocument(c) && !Wizard(c); },
          [](CommandContext& c) {
            if (!c.document) return;
            // Pointer and path are saved first, because the document may be gone once OnFileClose
            // returns.
            CPrjDoc* closing = c.document;
            const CString path = closing->GetProjectFilePath();
            closing->OnFileClose();
            // A project closed heads the recent projects, to be opened
            // again from there.
            const std::vector<CPrjDoc*>& open = c.Program().GetProjectList();
            // The old pointer is compared but not followed. If it is still in the list, the
            // designer called off the close and the path is not added.
            if (std::find(open.begin(), open.end(), closing) == open.end()) c.Program().AddToRecentFileList(path);
          });
      return;
    case cmd::kSave: Frame(info, HasDocument, SaveProject); return;
    case cmd::kExportArchive: Frame(info, HasDocument, [](CommandContext& c) { ExportArchive(c, false); }); return;
    case cmd::kExportArchiveWithQvz:
      Frame(info, HasDocument, [](CommandContext& c) { ExportArchive(c, true); });
      return;
    case cmd::kGenerateProjectDocument:
      // Kelvo Graphics projects get their page report; the other rich
      // graphics projects have a report of their own, not built.
      Frame(
          info,
          [](const CommandContext& c) {
            // At least one page is needed. Flash-container support rules a project out unless it
            // is a Kelvo Graphics project.
            return c.document && c.document->GetPageCount() > 0 &&
                   (!c.document->HasFlashContainerSupport() || c.document->IsKelvoGraphicsProject());
          },
          GenerateProjectDocument);
      return;
    case cmd::kGenerateDocFromPackage:
      // Always offered; with a project open it says why it does nothing.
      Frame(
          info, [](const CommandContext& c) { return c.shell != nullptr; }, GenerateDocumentFromPackage);
      return;
    case cmd::kSaveAs:
      Frame(
          info,
          [](const CommandContext& c) {
            // Held back during a running save and for a project opened from an archive, in
            // addition to wizard mode.
            return HasDocument(c) && !Wizard(c) && !c.Program().m_bSaveInProgress && !c.Program().m_bOpenedFromArchive;
          },
          SaveProjectAs);
      return;
    case cmd::kImportResources:
      Frame(
          info,
          [](const CommandContext& c) {
            // Asks the panel type and not the project, so this follows IsKelvoGraphicsPanel. The
            // sound-only question depends on the current panel that the rule's scope has set.
            return c.document && !c.document->IsTemplate() && !IsKelvoGraphicsPanel(*c.document) &&
                   !pnlIsSoundOnlyPanel();
          },
          ImportResources);
      info.decidesWhen = R([](const CommandContext&) { return !IsQuietMode(); });
      return;
    case cmd::kImportSounds:
      Frame(
          info, [](const CommandContext& c) { return c.document && !c.document->IsTemplate(); }, ImportSounds);
      return;
    case cmd::kProjectProperties: Frame(info, CanEditProjectProperties, ProjectProperties); return;
    case cmd::kHardButtonManager:
      Frame(
          info,
          [](const CommandContext& c) {
            // The same panel test as in ShowHardKeyManager, so the command is not offered where
            // opening would be refused.
            return c.document && !c.document->IsTemplate() &&
                   pnlGetMaxHardKeysForPanel(c.document->GetPanelType()) != 0;
          },
          OpenHardButtonManager);
      return;
    case cmd::kPageFromTemplate:
      // The project tree's page templates, for an active project that is
      // no Kelvo Graphics project, while the program is not quiet.
      Frame(
          info,
          [](const CommandContext& c) {
            return !Wizard(c) && c.document && !c.document->IsKelvoGraphicsProject() && !IsQuietMode();
          },
          [](CommandContext& c) {
            if (c.windows) c.windows->ShowPageTemplates();
          });
      return;
    case cmd::kJoinManager:
      Frame(info, CanOpenJoinManager, [](CommandContext& c) { c.document->OpenJoinManager(nullptr, TRUE); });
      return;
    case cmd::kClearAllJoins:
    case cmd::kClearAnalogJoins:
    case cmd::kClearDigitalJoins:
    case cmd::kClearSerialJoins:
    case cmd::kClearKelvoObjectIds: {
      // Five commands share one body. The choice is worked out once and copied into both lambdas,
      // so the rule and the handler cannot disagree about which joins are meant; the last branch
      // is left for the Kelvo object ids.
      const ProjectJoinClear what = info.id == cmd::kClearAllJoins       ? ProjectJoinClear::kAll
                                    : info.id == cmd::kClearAnalogJoins  ? ProjectJoinClear::kAnalog
                                    : info.id == cmd::kClearDigitalJoins ? ProjectJoinClear::kDigital
                                    : info.id == cmd::kClearSerialJoins  ? ProjectJoinClear::kSerial
                                                                         : ProjectJoinClear::kKelvoObject;
      Frame(
          info, [what](const CommandContext& c) { return c.document && CanClearProjectJoins(*c.document, what); },
          [what](CommandContext& c) {
            if (c.document) ClearProjectJoins(*c.document, what);
          });
      return;
    }
    case cmd::kClearImageCache:
      // The test for whether there is anything to clear lies in the rule; the handler checks just
      // the document.
      Frame(
          info, [](const CommandContext& c) { return c.document && CanClearImageCache(*c.document); },
          [](CommandContext& c) {
            if (c.document) c.document->ClearImageCache(CString(), TRUE);
          });
      return;
    case cmd::kClearFontCache:
      Frame(
          info, [](const CommandContext& c) { return c.document && CanClearFontCache(*c.document); },
          [](CommandContext& c) {
            if (c.document) c.document->ClearFontCache();
          });
      return;
    // Project.
    case cmd::kMemoryUsage:
      Frame(
          info,
          [](const CommandContext& c) {
            // Memory Usage and Preview Project divide the panels between them: code 2 gets the
            // preview, every other code the memory report.
            return c.document && pnlGetPanelCodeForPanel(c.document->GetPanelType()) != 2;
          },
          ShowMemoryUsage);
      return;
    case cmd::kPreviewProject:
      Frame(
          info,
          [](const CommandContext& c) {
            return c.document && pnlGetPanelCodeForPanel(c.document->GetPanelType()) == 2;
          },
          [](CommandContext& c) {
            if (c.document && c.shell) c.shell->OnPreviewProject(*c.document);
          });
      return;
    case cmd::kOpenAllPages:
      Frame(
          info,
          [](const CommandContext& c) {
            // Offered for projects with at least one page whose pages open in the designer's own
            // editors.
            return c.document && !c.document->HasFlashContainerSupport() && !c.document->IsKelvoGraphicsProject() &&
                   c.document->GetPageCount() > 0;
          },
          [](CommandContext& c) {
            if (c.document) c.document->OpenAllPages();
          });
      return;
    // Both remap commands go by the project's panel. Whether a compiled package exists is settled
    // by the handlers, which say so when it does not.
    case cmd::kInsertRemap: Frame(info, UsesRemapFile, InsertRemapFile); return;
    case cmd::kDeleteRemap: Frame(info, UsesRemapFile, DeleteRemapFile); return;
    default: break;
  }
  // Reached by ids without a case, such as New Page and New Folder, which the mapped handlers then
  // serve.
  AttachMapped(info);
}

}  // namespace

// The list fixes id, name, caption, shortcut, help text and icon; what a command does is attached
// afterwards by id. Where the help text has two parts, a line break separates the longer
// description from the short title. Four records share one icon name or more, so icons do not
// identify a command.
std::vector<qvui::CommandInfo> ProjectActions() {
  std::vector<qvui::CommandInfo> actions = {
      ActionRecord(cmd::kNew, "file.new", "&New Project...", "Ctrl+N", "", "document-new"),
      ActionRecord(cmd::kOpen, "file.open", "&Open...", "Ctrl+O", "", "document-open"),
      ActionRecord(cmd::kImportArchive, "file.importarchive", "Import A&rchive...", "",
                   "Open a project from its archive\nImport Archive", "archive-import"),
      ActionRecord(cmd::kClose, "file.close", "&Close", "", "", "document-close"),
      ActionRecord(cmd::kSave, "file.save", "&Save Project", "Ctrl+S", "", "document-save"),
      ActionRecord(cmd::kSaveAs, "file.saveas", "Save Project &As...", "", "", "document-save-as"),
      ActionRecord(cmd::kExportArchive, "file.exportarchive", "Export Arc&hive...", "", "", "archive-export"),
      ActionRecord(cmd::kExportArchiveWithQvz, "file.exportarchiveqvz", "Export Archive with &QVZ", "", "",
                   "archive-export-qvz"),
      ActionRecord(cmd::kGenerateProjectDocument, "file.projectdocument", "&Generate Project Document...", "",
                   "Write the project's documentation report beside the project\nGenerate Project Document",
                   "project-document"),
      ActionRecord(cmd::kGenerateDocFromPackage, "file.packagedocument", "Generate Project Document fro&m QVZ", "",
                   "Write the documentation report of a compiled package beside it\nGenerate Project Document from QVZ",
                   "project-document-qvz"),
      ActionRecord(cmd::kImportResources, "file.import", "&Import Resource(s)...", "", "", "import-resources"),
      ActionRecord(cmd::kImportSounds, "file.importsounds", "Import Soun&d(s)...", "", "", "import-sounds"),
      ActionRecord(cmd::kNewPage, "project.newpage", "Ne&w Page", "", "", "page-new"),
      ActionRecord(cmd::kNewSubpage, "project.newsubpage", "New &Subpage", "", "", "subpage-new"),
      ActionRecord(cmd::kNewPopupWindow, "project.newpopup", "New Pop&up Window", "", "", "popup-new"),
      ActionRecord(cmd::kNewKelvoPage, "project.newkelvopage", "New Page", "",
                   "Create a new Kelvo Graphics page\nCreate new Kelvo Graphics Page", "page-new"),
      ActionRecord(cmd::kNewFolder, "project.newfolder", "New &Folder", "", "", "folder-new"),
      ActionRecord(cmd::kMemoryUsage, "project.memory", "&Memory Usage", "", "", "project-memory"),
      ActionRecord(cmd::kPreviewProject, "project.preview", "Pre&view Project...", "",
                   "Show the compiled project's first page in the browser\nPreview Project", "project-preview"),
      ActionRecord(cmd::kOpenAllPages, "project.openall", "Open All &Pages", "", "", "pages-open-all"),
      ActionRecord(cmd::kInsertRemap, "project.insertremap", "&Insert Remap File...", "", "", "remap-insert"),
      ActionRecord(cmd::kDeleteRemap, "project.deleteremap", "&Delete Remap File", "", "", "remap-delete"),
      ActionRecord(cmd::kPageFromTemplate, "project.pagetemplate", "Page from Template...", "", "", "page-template"),
      ActionRecord(cmd::kProjectProperties, "project.properties", "Project Properti&es...", "", "",
                   "project-properties"),
      ActionRecord(cmd::kJoinManager, "project.joinmanager", "&Join Manager...", "", "", "join-manager"),
      ActionRecord(cmd::kClearAllJoins, "project.clearjoins.all", "&All Joins", "", "", "joins-clear"),
      ActionRecord(cmd::kClearAnalogJoins, "project.clearjoins.analog", "A&nalog Only", "", "", "joins-clear"),
      ActionRecord(cmd::kClearDigitalJoins, "project.clearjoins.digital", "&Digital Only", "", "", "joins-clear"),
      ActionRecord(cmd::kClearSerialJoins, "project.clearjoins.serial", "&Serial Only", "", "", "joins-clear"),
      ActionRecord(cmd::kClearKelvoObjectIds, "project.clearjoins.kelvo", "&Kelvo Object Only", "", "", "joins-clear"),
      ActionRecord(cmd::kClearImageCache, "project.clearimagecache", "Clear Ima&ge Cache", "", "",
                   "cache-clear-images"),
      ActionRecord(cmd::kClearFontCache, "project.clearfontcache", "Clear F&ont Cache", "", "", "cache-clear-fonts"),
      ActionRecord(cmd::kHardButtonManager, "tools.hardbuttonmanager", "&Hard Button Manager...", "", "",
                   "hard-button-manager"),
      ActionRecord(cmd::kImportProjectPackage, "file.importpackage", "Import Pro&ject QVZ", "",
                   "Make an editable project of a compiled package, beside the package\nImport Project QVZ",
                   "archive-import"),
      ActionRecord(cmd::kSoundManager, "tools.soundmanager", "&Sound Manager...", "", "", "sound-manager"),
  };
  // Iterates by reference: the rules must land in the records of the list, not in copies.
  for (qvui::CommandInfo& info : actions) AttachProjectAction(info);
  return actions;
}

namespace {

// The handlers and rules of the page editing tool's actions.
void AttachPageEditingAction(qvui::CommandInfo& info) {
  // Works like AttachProjectAction for the editing commands. Most drawing, nudging and alignment
  // ids have no case and pass on to AttachMapped.
  const UINT id = info.id;
  switch (id) {
    // Edit.
    case cmd::kUndo: UndoCommand(info, false); return;
    case cmd::kRedo: UndoCommand(info, true); return;
    case cmd::kCopyPage: Frame(info, HasEditablePage, CopyPage); return;
    case cmd::kPastePage:
      Frame(
          info,
          [](const CommandContext& c) {
            // Looks for the page format on the clipboard, not the object format, so copied objects
            // do not enable Paste Page.
            return c.document && !c.document->IsTemplate() && c.document->CanPasteFromSource() == 1 &&
                   qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat);
          },
          PastePage);
      return;
    case cmd::kPasteSpecial: Frame(info, CanPasteSpecial, PasteSpecial); return;
    case cmd::kDeletePage: Frame(info, HasEditablePage, DeletePage); return;
    case cmd::kRenamePage: Frame(info, HasEditablePage, RenamePage); return;
    case cmd::kSavePageAs: Frame(info, CanSavePageAs, SavePageAs); return;
    case cmd::kMarkFirstPage:
      // A page of its own (no subpage, popup or window layout) that is
      // compiled; checked on the first page.
      Frame(
          info,
          [](const CommandContext& c) {
            // The page must be compiled because the first page is the one a running project starts
            // with. HasEditablePage comes first and guards the page pointer.
            return HasEditablePage(c) && !c.page->IsSubpage() && !c.page->IsPopupWindow() &&
                   !c.page->IsWindowLayout() && c.page->GetPageData()->m_bCompile;
          },
          MarkFirstPage);
      // Added after Frame, which sets no check rule. Page names are compared without regard to
      // case, so "Main" and "MAIN" are the same page.
      info.checkedWhen = R([](const CommandContext& c) {
        return c.document && c.page && c.document->GetFirstPageName().CompareNoCase(c.page->GetPageName()) == 0;
      });
      return;
    // The status bar's zoom.
    case cmd::kZoomIn:
    case cmd::kZoomOut:
    case cmd::kZoomReset:
      // Three commands share this handler, and the id passed on tells the window which zoom step
      // is meant.
      Frame(info, Always, [id](CommandContext& c) {
        if (c.windows) c.windows->Zoom(id);
      });
      return;
    // A rich page's rotated layout (the page view decides).
    case cmd::kRotateLayout:
    case cmd::kResetRotatedLayout: ViewCommand(info); return;
    case qv::views::kCmdToggleGrid:
      // With no page open the check mark is the new projects' default.
      ViewCommand(info);
      // Has to follow ViewCommand, which sets a check rule of its own that this one replaces. The
      // enabled rule and the handler stay those of the page view.
      info.checkedWhen = R([](const CommandContext& c) {
        if (c.view) return ViewState(c, qv::views::kCmdToggleGrid).checked != 0;
        return c.shell && c.shell->GetDefaultShowGrid();
      });
      return;
    default: break;
  }
  AttachMapped(info);
}

}  // namespace

// Gathers the editing, display, layout and drawing commands. Records with a plain number for an id
// have no case in AttachPageEditingAction, so they get their behaviour through the maps; changing
// such a number would cut the command off from its handler.
std::vector<qvui::CommandInfo> PageEditingActions() {
  std::vector<qvui::CommandInfo> actions = {
      ActionRecord(cmd::kUndo, "edit.undo", "&Undo", "Ctrl+Z", "", "edit-undo"),
      ActionRecord(cmd::kRedo, "edit.redo", "&Redo", "Ctrl+Y", "", "edit-redo"),
      ActionRecord(cmd::kCut, "edit.cut", "Cu&t", "Ctrl+X", "Cut page to clipboard\nCut", "edit-cut"),
      ActionRecord(cmd::kCopy, "edit.copy", "&Copy", "Ctrl+C", "Copy selection to Clipboard\nCopy", "edit-copy"),
      ActionRecord(cmd::kPaste, "edit.paste", "&Paste", "Ctrl+V", "Insert Clipboard contents\nPaste", "edit-paste"),
      ActionRecord(cmd::kPasteSpecial, "edit.pastespecial", "Paste Special...", "Ctrl+Shift+V",
                   "Insert Clipboard contents\nPaste and adjust join values to elyminate conflicts",
                   "edit-paste-special"),
      ActionRecord(qv::views::kCmdDelete, "edit.delete", "&Delete", "", "Erase the selection", "edit-delete"),
      ActionRecord(cmd::kSelectAll, "edit.selectall", "Select &All", "Ctrl+A", "", "edit-select-all"),
      ActionRecord(cmd::kCopyPage, "edit.copypage", "C&opy Page", "", "", "page-copy"),
      ActionRecord(cmd::kPastePage, "edit.pastepage", "Paste Pag&e", "", "", "page-paste"),
      ActionRecord(cmd::kDeletePage, "edit.deletepage", "Delete Pa&ge", "", "", "page-delete"),
      ActionRecord(cmd::kRenamePage, "edit.renamepage", "Re&name Page...", "", "", "page-rename"),
      ActionRecord(cmd::kMarkFirstPage, "edit.markfirstpage", "Mar&k Page as First", "", "", "page-first",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kSavePageAs, "edit.savepageas", "Save Page &As...", "", "Save active page with new name",
                   "page-save-as"),
      ActionRecord(cmd::kThemeStyle, "edit.themestyle", "Theme St&yle...", "", "", "theme-style"),
      ActionRecord(cmd::kPageThemeStyle, "edit.pagethemestyle", "Page The&me Style...", "", "", "page-theme-style"),
      ActionRecord(33178, "edit.clearjoins.all", "&All Joins", "", "", "joins-clear"),
      ActionRecord(33179, "edit.clearjoins.analog", "A&nalog Only", "", "", "joins-clear"),
      ActionRecord(33180, "edit.clearjoins.digital", "&Digital Only", "", "", "joins-clear"),
      ActionRecord(33181, "edit.clearjoins.serial", "&Serial Only", "", "", "joins-clear"),
      ActionRecord(qv::views::kCmdToggleGrid, "display.grid", "&Grid", "", "", "display-grid",
                   qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdToggleSnap, "display.snap", "&Snap to Grid", "", "", "display-snap",
                   qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdToggleRuler, "display.ruler", "R&uler", "", "", "display-ruler",
                   qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdToggleJoinNumbers, "display.joins", "&Display Object Join Numbers", "", "",
                   "display-joins", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdToggleGroupMarks, "display.groups", "Display Grouped &Objects", "", "",
                   "object-group", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdRefresh, "display.refresh", "&Refresh", "", "", "view-refresh"),
      ActionRecord(qv::views::kCmdToggleHighlightSubpages, "display.highlightsubpages", "&Highlight All SubPages", "",
                   "", "display-highlight-subpages", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdZoomQuarter, "display.zoomquarter", "1&/4x", "", "", "zoom-out",
                   qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdZoomHalf, "display.zoomhalf", "1/2&x", "", "", "zoom-out", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdZoom1, "display.zoom1", "&1x", "", "", "zoom-original", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdZoom2, "display.zoom2", "&2x", "", "", "zoom-in", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdZoom4, "display.zoom4", "&4x", "", "", "zoom-in", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdToggleVideoGrid, "display.videogrid", "&Video Grid", "", "", "display-video-grid",
                   qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdListSubpages, "display.listsubpages", "&List Subpages...", "", "",
                   "display-list-subpages"),
      ActionRecord(cmd::kRotateLayout, "project.rotate", "Ro&tate Page/Subpage Layout", "Ctrl+R", "", "layout-rotate",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kResetRotatedLayout, "project.rotate.reset", "Reset Rotated Page/Su&bpage Layout", "", "",
                   "layout-rotate"),
      ActionRecord(33005, "layout.alignleft", "Align &Left", "", "", "align-left"),
      ActionRecord(33006, "layout.alignright", "Align &Right", "", "", "align-right"),
      ActionRecord(33008, "layout.alignbottom", "Align &Bottom", "", "", "align-bottom"),
      ActionRecord(33007, "layout.aligntop", "Align &Top", "", "", "align-top"),
      ActionRecord(33009, "layout.spaceacross", "Space Evenly Across Page", "", "", "space-across-page"),
      ActionRecord(33010, "layout.spacedown", "Space Evenly Down Page", "", "", "space-down-page"),
      ActionRecord(33276, "layout.spaceacrossobj", "Space Evenly Across Between Objects", "", "",
                   "space-across-objects"),
      ActionRecord(33277, "layout.spacedownobj", "Space Evenly Down Between Objects", "", "", "space-down-objects"),
      ActionRecord(33011, "layout.samewidth", "Same &Width", "", "", "same-width"),
      ActionRecord(33012, "layout.sameheight", "Same &Height", "", "", "same-height"),
      ActionRecord(33013, "layout.samesize", "Same Width and Height", "", "", "same-size"),
      ActionRecord(33028, "layout.centrehorz", "Centre Horizontally", "", "", "centre-horizontal"),
      ActionRecord(33027, "layout.centrevert", "Centre Vertically", "", "", "centre-vertical"),
      ActionRecord(33029, "layout.snapback", "Snap Back Inside", "", "", "snap-back-inside"),
      ActionRecord(qv::views::kCmdMoveToFront, "depth.tofront", "Move To &Front", "", "Move object to front",
                   "move-to-front"),
      ActionRecord(qv::views::kCmdMoveToBack, "depth.toback", "Move To &Back", "", "Move object to back",
                   "move-to-back"),
      ActionRecord(qv::views::kCmdMoveForward, "depth.forward", "Move For&ward", "", "Move object up one level",
                   "move-forward"),
      ActionRecord(qv::views::kCmdMoveBackward, "depth.backward", "Move Bac&k", "", "Move object down one level",
                   "move-backward"),
      ActionRecord(33199, "layout.horzcentres", "Horizontal Centres", "", "", "align-centres-horizontal"),
      ActionRecord(33200, "layout.vertcentres", "Vertical Centres", "", "", "align-centres-vertical"),
      ActionRecord(qv::views::kCmdObjectProperties, "view.objectproperties", "Object Properties...", "",
                   "Show the properties of the selected object\nObject Properties", "preferences-object"),
      ActionRecord(qv::views::kCmdPropertiesKey, "view.propertieskey", "Object Properties (Enter)", "",
                   "Show the properties of the selected object\nObject Properties", "preferences-object"),
      ActionRecord(qv::views::kCmdMoveRight4, "view.moveright4", "Move Right", "",
                   "Move the selection 4 pixels right\nMove Right", "move-right"),
      ActionRecord(qv::views::kCmdMoveLeft4, "view.moveleft4", "Move Left", "",
                   "Move the selection 4 pixels left\nMove Left", "move-left"),
      ActionRecord(qv::views::kCmdMoveUp4, "view.moveup4", "Move Up", "", "Move the selection 4 pixels up\nMove Up",
                   "move-up"),
      ActionRecord(qv::views::kCmdMoveDown4, "view.movedown4", "Move Down", "",
                   "Move the selection 4 pixels down\nMove Down", "move-down"),
      ActionRecord(qv::views::kCmdMoveRight1, "view.moveright1", "Move Right 1 Pixel", "",
                   "Move the selection 1 pixel right\nMove Right 1 Pixel", "move-right"),
      ActionRecord(qv::views::kCmdMoveLeft1, "view.moveleft1", "Move Left 1 Pixel", "",
                   "Move the selection 1 pixel left\nMove Left 1 Pixel", "move-left"),
      ActionRecord(qv::views::kCmdMoveUp1, "view.moveup1", "Move Up 1 Pixel", "",
                   "Move the selection 1 pixel up\nMove Up 1 Pixel", "move-up"),
      ActionRecord(qv::views::kCmdMoveDown1, "view.movedown1", "Move Down 1 Pixel", "",
                   "Move the selection 1 pixel down\nMove Down 1 Pixel", "move-down"),
      ActionRecord(qv::views::kCmdWiden4, "view.widen4", "Widen", "", "Make the selection 4 pixels wider\nWiden",
                   "size-widen"),
      ActionRecord(qv::views::kCmdLengthen4, "view.lengthen4", "Lengthen", "",
                   "Make the selection 4 pixels taller\nLengthen", "size-lengthen"),
      ActionRecord(qv::views::kCmdWiden1, "view.widen1", "Widen 1 Pixel", "",
                   "Make the selection 1 pixel wider\nWiden 1 Pixel", "size-widen"),
      ActionRecord(qv::views::kCmdLengthen1, "view.lengthen1", "Lengthen 1 Pixel", "",
                   "Make the selection 1 pixel taller\nLengthen 1 Pixel", "size-lengthen"),
      ActionRecord(qv::views::kCmdNarrow4, "view.narrow4", "Narrow", "", "Make the selection 4 pixels narrower\nNarrow",
                   "size-narrow"),
      ActionRecord(qv::views::kCmdNarrow1, "view.narrow1", "Narrow 1 Pixel", "",
                   "Make the selection 1 pixel narrower\nNarrow 1 Pixel", "size-narrow"),
      ActionRecord(qv::views::kCmdShorten4, "view.shorten4", "Shorten", "",
                   "Make the selection 4 pixels shorter\nShorten", "size-shorten"),
      ActionRecord(qv::views::kCmdShorten1, "view.shorten1", "Shorten 1 Pixel", "",
                   "Make the selection 1 pixel shorter\nShorten 1 Pixel", "size-shorten"),
      ActionRecord(qv::views::kCmdSelectNext, "view.selectnext", "Select Next", "",
                   "Select the next object of the page\nSelect Next", "edit-select-all"),
      ActionRecord(qv::views::kCmdSelectPrevious, "view.selectprevious", "Select Previous", "",
                   "Select the previous object of the page\nSelect Previous", "edit-select-all"),
      ActionRecord(qv::views::kCmdUnselectAll, "view.unselectall", "Unselect All", "", "Select nothing\nUnselect All",
                   "edit-select-all"),
      ActionRecord(qv::views::kCmdUngroupAll, "view.ungroupall", "Un-Group All", "",
                   "Remove every group of the page\nUn-Group All", "object-group"),
      ActionRecord(qv::views::kCmdGroup, "view.group", "Group", "", "Make the selection one group\nGroup",
                   "object-group"),
      ActionRecord(qv::views::kCmdUngroup, "view.ungroup", "Un-Group", "",
                   "Take the selection out of its groups\nUn-Group", "object-group"),
      ActionRecord(qv::views::kCmdLockPosition, "view.lockposition", "Lock Position and Size", "",
                   "Lock or unlock the position and size of the selection\nLock Position and Size", "snap-back-inside"),
      ActionRecord(qv::views::kCmdShowInactive, "view.showinactive", "Show Inactive State", "",
                   "Show the selection in its inactive state\nShow Inactive State", "mode-plain"),
      ActionRecord(qv::views::kCmdShowActive, "view.showactive", "Show Active State", "",
                   "Show the selection in its active state\nShow Active State", "mode-highlighted"),
      ActionRecord(qv::views::kCmdToolEditBox, "view.tooleditbox", "Edit Box", "", "Draw an edit box\nDraw Edit Box",
                   "object-edit-box", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdToolComboBox, "view.toolcombobox", "Combo Box", "",
                   "Draw a combo box\nDraw Combo Box", "object-combo-box", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdToolMediaPlayer, "view.toolmediaplayer", "Media Player", "",
                   "Draw a media player\nDraw Media Player", "object-media-player", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdToolList, "view.toollist", "List", "", "Draw a list\nDraw List", "object-list",
                   qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdViewCompiledPage, "view.compiledpage", "View Compiled Page", "",
                   "Show the page as it was compiled\nView Compiled Page", "project-preview"),
      ActionRecord(qv::views::kCmdGraphicsNormal, "view.graphicsnormal", "&Normal", "",
                   "Show the button's graphic as it is\nNormal", "assign-graphic", qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdGraphicsLocked, "view.graphicslocked", "&Lock As Is", "",
                   "Keep the button's graphic at its own size\nLock As Is", "assign-graphic",
                   qvui::CommandKind::kCheck),
      ActionRecord(qv::views::kCmdGraphicsStretched, "view.graphicsstretched", "&Stretch To Fit", "",
                   "Stretch the button's graphic to fit it\nStretch To Fit", "assign-graphic",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kZoomIn, "zoom.in", "Zoom In", "Ctrl++", "", "zoom-in"),
      ActionRecord(cmd::kZoomOut, "zoom.out", "Zoom Out", "Ctrl+-", "", "zoom-out"),
      ActionRecord(cmd::kZoomReset, "zoom.reset", "Zoom Reset", "Ctrl+0", "", "zoom-original"),
  };
  // Attached after the list is complete and by reference, so each record keeps its place and gains
  // its rules.
  for (qvui::CommandInfo& info : actions) AttachPageEditingAction(info);
  return actions;
}

namespace {

// The handlers and rules of the layout tool's actions.
void AttachLayoutAction(qvui::CommandInfo& info) {
  // Most bars need just BarToggle with the name of their pane. Where a bar has further rules,
  // BarToggle comes first and the parts that differ are replaced after it; in the other order the
  // replacements would be lost.
  const UINT id = info.id;
  switch (id) {
    // Options, View and the bars.
    case cmd::kShowWorkspace: BarToggle(info, "Workspace", false); return;
    case cmd::kPropertyGrid:
      BarToggle(info, "PropertyGrid", false);
      // Only the enabled rule and the handler are replaced here, while the check mark still
      // follows the pane. The command needs file version number 3800 or higher: 3799 leaves it
      // disabled.
      info.enabledWhen = R([](const CommandContext&) { return CVersionInfo().GetFileVersionNumber() >= 3800; });
      // Asked to show the grid (an object whose properties live there), a
      // shown bar stays.
      info.run = H([](CommandContext& c) {
        // Embedded in the configuration tool, the grid is the tool's to
        // show: it is asked to, and the bar stays as it is.
        if (c.shell && c.shell->IsWizardEmbeddedMode()) {
          // Without a connected tool of this kind nothing happens, and the pane is not toggled in
          // its place.
          if (auto* link = dynamic_cast<qv::automation::CToolLink*>(c.Program().GetConfigToolLink()))
            link->NotifyShowEmbeddedPropGrid();
          return;
        }
        if (!c.windows) return;
        // In show-only mode the command may open the grid but not close it; a plain toggle would
        // hide a grid that is already visible.
        if (c.Program().IsPropertyGridShowOnly() && c.windows->IsPaneShown("PropertyGrid")) return;
        c.windows->TogglePane("PropertyGrid");
      });
      return;
    case cmd::kControlBrowser:
      BarToggle(info, "ControlBrowser", false);
      // Shown again, a browser left floating beyond the screen comes back
      // onto it.
      info.run = H([](CommandContext& c) {
        if (!c.windows) return;
        // Toggled first, because the position matters only once the bar is shown.
        c.windows->TogglePane("ControlBrowser");
        c.windows->KeepFloatingBarOnScreen("ControlBrowser");
      });
      // Shown, it can always be put away; else it is offered for the
      // active Kelvo Graphics project.
      info.enabledWhen = R([](const CommandContext& c) {
        // The first half keeps the command available after the project closes, so that a browser
        // still on screen can be put away.
        return (c.windows && c.windows->IsPaneShown("ControlBrowser")) ||
               (c.document && !c.document->IsTemplate() && c.document->IsKelvoGraphicsProject());
      });
      return;
    case cmd::kProjectTools: BarToggle(info, "ProjectTools", false); return;
    // True marks the bars that serve page editing; their commands are disabled while a template is
    // the active project.
    case cmd::kDrawingTools: BarToggle(info, "DrawingTools", true); return;
    case cmd::kLayoutTools: BarToggle(info, "LayoutTools", true); return;
    case cmd::kEditorBar: BarToggle(info, "FormatBar", true); return;
    case cmd::kClickAssignBar: BarToggle(info, "ClickAssign", true); return;
    case cmd::kStatusBar:
      info.enabledWhen = R(Always);
      // The status bar is no pane, so it has its own pair of calls instead of BarToggle.
      info.checkedWhen = R([](const CommandContext& c) { return c.windows && c.windows->IsStatusBarShown(); });
      info.run = H([](CommandContext& c) {
        if (c.windows) c.windows->ToggleStatusBar();
      });
      return;
    case cmd::kSmallIcons:
    case cmd::kLargeIcons: {
      // The two commands act as a pair: each is checked when the present icon size is its own, so
      // choosing one clears the mark of the other.
      const bool large = id == cmd::kLargeIcons;
      info.enabledWhen = R(Always);
      info.checkedWhen =
          R([large](const CommandContext& c) { return c.windows && c.windows->IsLargeIcons() == large; });
      info.run = H([large](CommandContext& c) {
        if (c.windows) c.windows->SetLargeIcons(large);
      });
      return;
    }
    // Window.
    case cmd::kArrangeIcons:
    case cmd::kCascade:
    case cmd::kTileHorz:
    case cmd::kTileVert:
      // Arrange Icons waits for a page window shrunk to its caption, the
      // others for a page tab.
      Frame(
          info,
          [id](const CommandContext& c) {
            // The comparison with zero applies to whichever count the id selects. With three tabs
            // and none shrunk, Cascade is offered and Arrange Icons is not.
            return c.windows && (id == cmd::kArrangeIcons ? c.windows->GetMinimizedPageWindowCount()
                                                          : c.windows->GetPageTabCount()) > 0;
          },
          [id](CommandContext& c) {
            if (c.windows) c.windows->ArrangePageWindows(id);
          });
      return;
    case cmd::kMinimizeAll:
      // Needs an open page tab to act on; the shell does the work, so it has to be there too.
      Frame(
          info, [](const CommandContext& c) { return c.shell && c.windows && c.windows->GetPageTabCount() > 0; },
          [](CommandContext& c) {
            if (c.shell) c.shell->OnMinimizeAll();
          });
      return;
    case cmd::kCloseAll:
      // The same conditions as Minimize All, since both act on the open page tabs.
      Frame(
          info, [](const CommandContext& c) { return c.shell && c.windows && c.windows->GetPageTabCount() > 0; },
          [](CommandContext& c) {
            if (c.shell) c.shell->OnCloseAll();
          });
      return;
    case cmd::kKelvoFontBar: BarToggle(info, "KelvoFontBar", false); return;
    default: break;
  }
  // Message Log and Default Layout have no case above and are resolved here.
  AttachMapped(info);
}

}  // namespace

// Lists the commands for bars, icon sizes and page windows. Those of kind kCheck show a mark,
// which takes its value from the rule attached below.
std::vector<qvui::CommandInfo> LayoutActions() {
  std::vector<qvui::CommandInfo> actions = {
      ActionRecord(cmd::kShowWorkspace, "view.workspace", "Show &Workspace", "", "", "view-workspace",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kPropertyGrid, "view.propertygrid", "P&roperty Grid", "", "", "view-property-grid",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kMessageLog, "view.messagelog", "Message &Log", "", "", "view-message-log",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kControlBrowser, "view.controlbrowser", "Kelvo Graphics &Control Browser", "", "",
                   "view-control-browser", qvui::CommandKind::kCheck),
      ActionRecord(cmd::kProjectTools, "view.projecttools", "&Project Tools", "", "", "view-toolbar",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kDrawingTools, "view.drawingtools", "&Drawing Tools", "", "", "view-toolbar",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kLayoutTools, "view.layouttools", "&Layout Tools", "", "", "view-toolbar",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kEditorBar, "view.editorbar", "&Editor Bar", "", "", "view-toolbar", qvui::CommandKind::kCheck),
      ActionRecord(cmd::kClickAssignBar, "view.clickassign", "&Click Assign Bar", "", "", "view-toolbar",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kStatusBar, "view.statusbar", "&Status Bar", "", "", "view-statusbar",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kKelvoFontBar, "view.kelvofontbar", "&Kelvo Graphics Font Bar", "",
                   "Toggles KelvoGraphics toolbar", "view-toolbar", qvui::CommandKind::kCheck),
      ActionRecord(cmd::kSmallIcons, "view.smallicons", "S&mall Icons", "", "", "view-icons-small",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kLargeIcons, "view.largeicons", "La&rge Icons", "", "", "view-icons-large",
                   qvui::CommandKind::kCheck),
      ActionRecord(cmd::kDefaultLayout, "options.defaultlayout", "Set Kelvo Graphics Default Layout", "", "",
                   "layout-default"),
      ActionRecord(cmd::kCloseAll, "window.closeall", "C&lose All", "",
                   "Close the editors of every open page, asking for each page's changes\nClose All", "document-close"),
      ActionRecord(cmd::kMinimizeAll, "window.minimizeall", "&Minimize All", "",
                   "Shrink the window of every open page to its caption\nMinimize All", "window-arrange"),
      ActionRecord(cmd::kCascade, "window.cascade", "&Cascade", "", "", "window-cascade"),
      ActionRecord(cmd::kArrangeIcons, "window.arrangeicons", "&Arrange Icons", "",
                   "Line the minimised page windows up along the bottom of the page area\nArrange Icons",
                   "window-arrange"),
      ActionRecord(cmd::kTileHorz, "window.tilehorz", "Tile &Horizontally", "", "", "window-tile-horizontal"),
      ActionRecord(cmd::kTileVert, "window.tilevert", "Tile &Vertically", "", "", "window-tile-vertical"),
  };
  // By reference again, so that the returned records carry their rules.
  for (qvui::CommandInfo& info : actions) AttachLayoutAction(info);
  return actions;
}

// Handles commands that belong to none of the lists above, such as recent files, printing,
// preferences and help. It is given a finished record and decides by id alone.
void AttachFrameCommand(qvui::CommandInfo& info) {
  const UINT id = info.id;
  // Five consecutive ids stand for the recent files, and the distance from the first is the place
  // in the list.
  if (id >= cmd::kFirstRecentFile && id < cmd::kFirstRecentFile + 5) {
    ShellCommand(info);
    const size_t n = id - cmd::kFirstRecentFile;
    // Replaces the enabled rule from ShellCommand and keeps its handler. The size is read on every
    // query because the list changes as projects are opened and saved. A connected configuration
    // tool disables the entries.
    info.enabledWhen = R([n](const CommandContext& c) {
      return c.shell && !c.Program().HasConfigToolLink() && n < c.shell->GetRecentFiles().size();
    });
    info.textWhen = [n](const void* p) {
      const CommandContext& c = Ctx(p);
      if (!c.shell || n >= c.shell->GetRecentFiles().size()) return std::string();
      // The number shown starts at 1 and is the shortcut key: the third id has n = 2 and reads "&3
      // " followed by the path. A place beyond the end of the list gives an empty text.
      return "&" + std::to_string(n + 1) + " " + c.shell->GetRecentFiles()[n].str();
    };
    return;
  }
  switch (id) {
    // The shell's own command map.
    case cmd::kHelpContents:
    case cmd::kHelp:
      ShellCommand(info);
      // One command comes of each key or menu choice here: the guard
      // against a command arriving twice must not eat the next one.
      info.run = H([id](CommandContext& c) {
        if (!c.shell) return;
        // Cleared before the command is passed on, as the shell could otherwise take this call for
        // a repeat of the last one and drop it.
        c.shell->m_bHelpGuard = FALSE;
        c.shell->OnCommand(id);
      });
      return;
    case cmd::kPrintPreview:
    case cmd::kPrint: ViewCommand(info); return;
    case cmd::kPrintAllPages:
      // One job of every page. Kelvo Graphics pages draw in their container
      // only; panels of code 2 print none.
      Frame(
          info,
          [](const CommandContext& c) {
            // A page count of zero leaves nothing to print, so the command is disabled then too.
            return c.document && !c.document->IsKelvoGraphicsProject() && c.document->GetPageCount() > 0 &&
                   pnlGetPanelCodeForPanel(c.document->GetPanelType()) != 2;
          },
          [](CommandContext& c) {
            if (c.document) c.document->PrintAllPages();
          });
      return;
    case cmd::kPreferences:
      // Preferences, object defaults and the two About boxes are available without a project.
      // Their handlers need windows to show the dialog and do nothing without them.
      Frame(info, Always, [](CommandContext& c) {
        if (c.windows) c.windows->ShowPreferences();
      });
      return;
    case cmd::kObjectDefaults:
      Frame(info, Always, [](CommandContext& c) {
        if (c.windows) c.windows->ShowObjectDefaults();
      });
      return;
    // Help.
    case cmd::kAbout:
      Frame(info, Always, [](CommandContext& c) {
        if (c.windows) c.windows->ShowAbout();
      });
      return;
    case cmd::kDatabaseAbout:
      Frame(info, Always, [](CommandContext& c) {
        if (c.windows) c.windows->ShowDatabaseAbout();
      });
      return;
    case cmd::kKelvoBold:
    case cmd::kKelvoItalic:
    case cmd::kKelvoUnderline:
    case cmd::kKelvoGrowFont:
    case cmd::kKelvoShrinkFont:
    case cmd::kKelvoTextColor:
    case cmd::kKelvoAlignLeft:
    case cmd::kKelvoAlignCenter:
    // Nine ids share one function, which separates the colour button, the toggles and the size
    // buttons itself.
    case cmd::kKelvoAlignRight: KelvoFontCommand(info); return;
    default: break;
  }
  // The last stop for ids with no case here: the shell's map, then the page view's. An id neither
  // knows comes back without a handler.
  AttachMapped(info);
}

}  // namespace qv::windows
