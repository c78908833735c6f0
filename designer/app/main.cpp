// quorvel: the design program. Without windows yet it answers on the
// command line (qvshell/cmdline.h):
//   quorvel /c PROJECT [/e]             compiles the project
//   quorvel /s OLD NEW [PANEL] [/e]     saves a copy (for another panel type)
//   quorvel /i PROJECT ID [/e]          sets the controller's IP id
//   quorvel /o PROJECT [/e]             opens the project
// and, for scripts and tests:
//   quorvel --version
//   quorvel --make-demo FILE   writes the demo project to FILE
//   quorvel --summary FILE     opens a project and prints what it holds
#include <cstdio>
#include <cstring>
#include <memory>

#include "demoproject.h"
#include "qvcore/version.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/app.h"
#include "qvmodel/pathname.h"
#include "qvshell/shell.h"

namespace {

int MakeDemo(const char* path) {
  CPrjDoc document;
  if (!document.NewProjectOfType(path, qv::demo::kDemoPanelType)) {
    std::fprintf(stderr, "quorvel: the demo project could not be created\n");
    return 1;
  }
  qv::demo::BuildDemoProject(document);
  if (!document.OnSaveDocument(document.GetPathName())) return 1;
  std::printf("quorvel: wrote the demo project %s\n", path);
  return 0;
}

int Summary(const char* path) {
  // Opening a path that does not exist would start a new project there.
  if (!CPathName(path).Exists()) {
    std::fprintf(stderr, "quorvel: %s: no such project file\n", path);
    return 1;
  }
  CQPCDocTemplate docTemplate;
  GetQuorvelApp().SetDocTemplate(&docTemplate);
  CPrjDoc* document = GetQuorvelApp().OpenProjectFile(path);
  if (!document) return 1;
  std::printf("%s:\n%s", path, qv::demo::SummarizeProject(*document).GetString());
  document->OnCloseDocument();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("quorvel %s\n", qv::kFileVersion);
      return 0;
    }
    if (std::strcmp(argv[i], "--make-demo") == 0 && i + 1 < argc) return MakeDemo(argv[i + 1]);
    if (std::strcmp(argv[i], "--summary") == 0 && i + 1 < argc) return Summary(argv[i + 1]);
  }
  CQuorvelShell shell(GetQuorvelApp());
  // Without windows the output window's lines (a compile's report) go to
  // standard output as they come.
  shell.SetOutputWindow(std::make_unique<qv::shell::CTextOutputWindow>(stdout));
  return shell.Run(argc, argv);
}
