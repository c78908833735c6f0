// CQPCDocTemplate: the document template through which the program creates
// and opens project documents. It owns the open documents; a document
// that closes is destroyed by it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"

class CPrjDoc;
class CQuorvelApp;
namespace qv::document {
class IProjectOpenFollower;
struct ProjectContext;
}  // namespace qv::document

class CQPCDocTemplate {
 public:
  // What the new-project dialog answers: the path and the panel type
  // chosen, with the page-size name and the output folder; none for Cancel.
  struct NewProjectChoice {
    CString path;
    CString panelType;
    CString pageSizeName;
    CString outputFolder;
  };
  // Shows the new-project dialog: (initial folder, file name, panel type)
  // -> the choice.
  using NewProjectDialog = std::function<std::optional<NewProjectChoice>(const CString& folder, const CString& fileName,
                                                                         const CString& panelType)>;

  CQPCDocTemplate();
  CQPCDocTemplate(const CQPCDocTemplate&) = delete;
  CQPCDocTemplate& operator=(const CQPCDocTemplate&) = delete;
  virtual ~CQPCDocTemplate();

  // Opens the project at the path, or creates a new project (asking for
  // its name and panel type unless both are given). Null when cancelled or
  // when the project could not be opened or created.
  // The follower (null: none) hears the open's texts and progress and may
  // stop it.
  CPrjDoc* OpenProjectDocument(const CString& path, BOOL makeVisible, const CString& panelType, BOOL noHourGlass,
                               qv::document::IProjectOpenFollower* follower = nullptr);
  // The dialog used for new projects (none: the dialog is suppressed).
  void SetNewProjectDialog(NewProjectDialog dialog) { m_dialog = std::move(dialog); }

  // The documents the template owns.
  const std::vector<std::unique_ptr<CPrjDoc>>& GetDocuments() const { return m_documents; }
  // Destroys a document of the template; FALSE when it is not one of them.
  BOOL DestroyDocument(CPrjDoc* document);
  // Takes a document over (the template owns it from now on; it reaches the
  // template's project context).
  CPrjDoc* AdoptDocument(std::unique_ptr<CPrjDoc> document);
  // The context the template's projects reach (null: none), its owner's;
  // the projects open now reach it too.
  void UseProjectContext(const qv::document::ProjectContext* context);
  // Hands a document of the template to the caller; null when it is not one
  // of them.
  std::unique_ptr<CPrjDoc> TakeDocument(CPrjDoc* document);

 private:
  // The program the template opens projects for: its context's, or without
  // one the template's own (default settings, no project list).
  CQuorvelApp& Program();

  // The template's own program goes after its projects.
  std::unique_ptr<CQuorvelApp> m_ownProgram;
  std::vector<std::unique_ptr<CPrjDoc>> m_documents;
  NewProjectDialog m_dialog;
  const qv::document::ProjectContext* m_context = nullptr;
  // The context's program, taken with it (the template may close after it).
  CQuorvelApp* m_program = nullptr;
};

namespace qv::document {

// The open project of the program's project list whose path is the path
// (file names are case-sensitive); null when there is none.
CPrjDoc* FindOpenProject(const CQuorvelApp& program, const CString& path);
// Opens a project file (or creates the project when the file does not
// exist and a panel type is given) through the program's document
// template; a project already open at that path is answered as it is.
CPrjDoc* OpenProjectFile(CQuorvelApp& program, const CString& path, const CString& panelType = CString());

}  // namespace qv::document
