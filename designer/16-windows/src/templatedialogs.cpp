/*
 * Puts three modal dialogs on the screen: saving pages to a template, choosing a folder, and a
 * question with two answers of the caller's wording. The first two keep their state in a model,
 * which loads before the controls are filled and takes the choice when OK is pressed. The save
 * dialog opens the folder chooser for its Browse button and adds the folder it gets to its
 * locations. The Run functions load the resources, show a dialog and turn its end code into a
 * result, an empty optional when it was left without OK.
 */
#include "qvwindows/templatedialogs.h"

#include <wx/artprov.h>

#include <algorithm>
#include <memory>

#include "qvapp/appmsgbox.h"
#include "qvshell/shell.h"
#include "qvui/msgbox.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/windowdialogs.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/pagetemplates.h"
#include "qvwinmodels/projectdialogs.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

// A list box shows the entries, the chosen one selected.
void FillChoice(wxChoice* box, const std::vector<CString>& entries, const CString& chosen) {
  // An entry that is not in the list leaves the box without a selection; its selected string is
  // then empty, which ShowFolder ignores.
  box->Clear();
  for (const CString& entry : entries) box->Append(U(entry));
  const int at = box->FindString(U(chosen));
  if (at != wxNOT_FOUND) box->SetSelection(at);
}

// ---- The folder chooser ------------------------------------------------------------------

}  // namespace

// The tree draws from the model and its hooks write to it: a press selects in the model first,
// then the tree is synced from there. The hooks hold the model by reference, so it must live as
// long as the tree is used.
CWorkspaceTree* MakeFolderTree(wxWindow* parent, CDirTreeModel& folders) {
  auto* tree = new CWorkspaceTree(parent, wxID_ANY, folders);
  tree->SetImages([](int) { return wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)); }, 1);
  tree->SetSelectionSource([&folders] {
    return folders.GetSelected() ? std::vector<TreeItem>{folders.GetSelected()} : std::vector<TreeItem>{};
  });
  CWorkspaceTree::Hooks hooks;
  hooks.leftDown = [tree, &folders](TreeItem item, bool, bool) {
    if (item) folders.Select(item);
    tree->SyncFromModel();
  };
  hooks.expanded = [tree, &folders](TreeItem item, bool open) {
    folders.SetExpanded(item, open);
    // The sync is posted, so the items are not changed while the control is still dealing with the
    // expansion.
    tree->CallAfter([tree] { tree->SyncFromModel(); });
  };
  tree->SetHooks(std::move(hooks));
  return tree;
}

namespace {

// A folder can be chosen in the tree or in the box. The box goes through ShowFolder, which selects
// in the tree model; the model's onSelected leads to OnFolderSelected, which stores the path and
// refills the box.
class CDirSelectDlg : public CDirSelectBase {
 public:
  CDirSelectDlg(wxWindow* parent, CQuorvelShell& shell) : CDirSelectBase(parent), m_shell(shell) {
    SetTitle(CDirSelectModel::kTitle);
    m_model.SetReporter(ShowReportBox);
    m_model.Load();
    m_tree = MakeFolderTree(this, m_folders);
    m_tree->SetMinSize(wxSize(420, 320));
    // Replace only swaps the sizer's entry, so the placeholder from the resource has to be
    // destroyed separately.
    GetSizer()->Replace(m_treePlace, m_tree, true);
    m_treePlace->Destroy();
    m_treePlace = nullptr;
    m_folders.onSelected = [this](const CString& path) { OnFolderSelected(path); };
    m_folders.Rebuild();
    m_tree->SyncFromModel(true);
    FillChoice(m_folderBox, m_model.GetFolders(), m_model.m_strFolder);
    m_newFolder->Enable(false);
    m_folderBox->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ShowFolder(A(m_folderBox->GetStringSelection())); });
    m_go->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowFolder(A(m_folderBox->GetStringSelection())); });
    m_newFolder->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NewFolder(); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_model.Accept();
          EndModal(wxID_OK);
        },
        wxID_OK);
    SetMinSize(wxSize(300, 150));
    SetSizerAndFit(GetSizer());
    InitDialogBase("DirSelect", m_tree);
    // Until here OnFolderSelected drops what it is told, so building the tree cannot overwrite the
    // loaded folder. The flag has to be set before the starting folder is shown, or that selection
    // would be dropped too.
    m_ready = true;
    if (!m_model.m_strFolder.IsEmpty()) ShowFolder(m_model.m_strFolder);
  }
  CString GetFolder() const { return m_model.m_strFolder; }
  CWorkspaceTree* Tree() const { return m_tree; }
  CDirTreeModel& Folders() { return m_folders; }

 private:
  void OnFolderSelected(const CString& path) {
    if (!m_ready) return;
    m_newFolder->Enable(!path.IsEmpty());
    if (path.IsEmpty()) return;
    m_model.m_strFolder = path;
    // The box shows the folder; only the one chosen with OK joins the list.
    std::vector<CString> shown = m_model.GetFolders();
    // The list is a copy: with folders A and B in the model and C selected, the box shows A, B and
    // C while the model still holds two.
    if (std::find(shown.begin(), shown.end(), path) == shown.end()) shown.push_back(path);
    FillChoice(m_folderBox, shown, path);
  }
  void ShowFolder(const CString& path) {
    if (path.IsEmpty()) return;
    wxBusyCursor wait;
    m_folders.SelectPath(path, true);
    m_tree->SyncFromModel();
    if (const wxTreeItemId id = m_tree->ItemOf(m_folders.GetSelected()); id.IsOk()) m_tree->EnsureVisible(id);
  }
  // The new folder is made below the selected one, under a name asked for in the new-page-name
  // dialog. Cancelling that, or an empty path from MakeNewFolder, leaves the tree as it is.
  void NewFolder() {
    const CString parent = m_folders.GetSelectedPath();
    if (parent.IsEmpty()) {
      AppMessageBox("Please select a valid parent folder.", MB_OK);
      return;
    }
    CNewPageNameModel names(nullptr, FALSE, "New Folder", FALSE, TRUE, 0);
    names.SetProjectLine(parent);
    if (!RunNewPageNameDialog(this, m_shell, names, CString())) return;
    const CString made = m_model.MakeNewFolder(parent, names.GetName());
    if (made.IsEmpty()) return;
    // The tree is emptied from the root and built again so that it can contain the new folder
    // before ShowFolder looks for it.
    m_folders.DeleteChildren(kNoTreeItem);
    m_folders.Rebuild();
    m_tree->SyncFromModel(true);
    ShowFolder(made);
  }

  CQuorvelShell& m_shell;
  CDirSelectModel m_model;
  CDirTreeModel m_folders;
  CWorkspaceTree* m_tree = nullptr;
  bool m_ready = false;
};

// ---- The save-to-template dialog ------------------------------------------------------------

class CSavePgTempDlg : public CSavePgTempBase {
 public:
  CSavePgTempDlg(wxWindow* parent, CQuorvelShell& shell) : CSavePgTempBase(parent), m_shell(shell) {
    SetTitle(CSavePgTempModel::kTitle);
    m_model.SetReporter(ShowReportBox);
    m_model.Load();
    for (const CString& name : m_model.GetNames()) m_templateName->Append(U(name));
    m_templateName->SetValue(U(m_model.m_strName));
    FillChoice(m_templateLocation, m_model.GetLocations(), m_model.m_strLocation);
    m_templateName->SetToolTip(
        "Type a name for your new template, or if you want to add pages to an existing template, select the "
        "template name from the list.");
    m_browse->SetToolTip(
        "Click this button to select a different folder to save the template in, or to create a new folder.");
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const std::optional<CString> folder = RunDirSelectDialog(this, m_shell);
      if (!folder) return;
      // The location joins the model's list before the box is filled, otherwise FillChoice would
      // not find it to select.
      m_model.AddLocation(*folder);
      m_model.m_strLocation = *folder;
      FillChoice(m_templateLocation, m_model.GetLocations(), *folder);
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_shell.OpenHelpTopic(1474); }, wxID_HELP);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // When the model refuses the name or location the dialog stays open, and the handler
          // does not skip the event, so the default OK handling does not close it.
          if (m_model.Accept(A(m_templateName->GetValue()), A(m_templateLocation->GetStringSelection())))
            EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("SavePgTemp", m_templateName);
  }
  const CSavePgTempModel& Model() const { return m_model; }

 private:
  CQuorvelShell& m_shell;
  CSavePgTempModel m_model;
};

// ---- The question box -----------------------------------------------------------------------

class CMessageBoxDlg : public CMessageBoxBase {
 public:
  // The dialog ends with the Win32 codes IDYES, IDNO and IDCANCEL instead of the wx ones, so
  // callers compare with those.
  CMessageBoxDlg(wxWindow* parent, const CString& message, const CString& first, const CString& second)
      : CMessageBoxBase(parent) {
    m_message->SetLabel(U(message));
    FindWindow(wxID_YES)->SetLabel(U(first));
    FindWindow(wxID_NO)->SetLabel(U(second));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IDYES); }, wxID_YES);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IDNO); }, wxID_NO);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IDCANCEL); }, wxID_CANCEL);
    // Escape and the close box act as the Cancel button and so end with IDCANCEL as well.
    SetEscapeId(wxID_CANCEL);
    SetSizerAndFit(GetSizer());
    InitDialogBase("MessageBoxDlg", FindWindow(wxID_CANCEL));
  }
};

}  // namespace

// The pair is the template's name, then its location, both as the model holds them after Accept.
std::optional<std::pair<CString, CString>> RunSavePgTempDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  CSavePgTempDlg dialog(parent, shell);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return std::make_pair(dialog.Model().m_strName, dialog.Model().m_strLocation);
}

std::optional<CString> RunDirSelectDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  CDirSelectDlg dialog(parent, shell);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetFolder();
}

// IDYES stands for the first caption, IDNO for the second, IDCANCEL for neither.
int RunMessageBoxDlg(wxWindow* parent, const CString& message, const CString& first, const CString& second) {
  LoadDialogResources();
  CMessageBoxDlg dialog(parent, message, first, second);
  return dialog.ShowModal();
}

// The dialogs are built on the heap and not shown; the question box gets sample texts.
std::vector<wxDialog*> MakeTemplateDialogs(wxWindow* parent, CQuorvelShell& shell) {
  return {new CSavePgTempDlg(parent, shell), new CDirSelectDlg(parent, shell),
          new CMessageBoxDlg(parent, "Project 'Demo' already exists at this location.\nWhat would you like to do?",
                             "Add to Existing", "Replace")};
}

}  // namespace qv::windows
