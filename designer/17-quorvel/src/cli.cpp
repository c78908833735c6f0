#include "qvquorvel/cli.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "qvdemoproject/demoproject.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvcore/sanitizers.h"
#include "qvcore/version.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvgdi/gdi.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/cmdline.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvprogress/progress.h"

namespace qv::app {

const char* const kUsage =
    "usage: quorvel [PROJECT]\n"
    "       quorvel /c PROJECT [/e] | /s OLD NEW [PANEL] [/e] | /i PROJECT ID [/e] | /o PROJECT [/e]\n"
    "       quorvel --version | --help | --make-demo FILE | --make-runtime-demo FILE | --summary FILE | --compile "
    "FILE\n"
    "Without an action the design program opens its main window (with the project named); that needs a display.\n";

namespace {

// The argument as program text; false when it holds characters the code
// page has no form for (they would become '?' and name another file).
bool ProgramPath(const char* argument, CString& path, std::FILE* err) {
  path = FromNativePath(argument);
  if (AnsiToUtf8(path.view()) == argument) return true;
  std::fprintf(err, "quorvel: %s: the name has characters that code page %d cannot hold\n", argument,
               GetAnsiCodePage());
  return false;
}

// Program text out as UTF-8.
void Print(std::FILE* out, const CString& text) { std::fputs(AnsiToUtf8(text.view()).c_str(), out); }

// The owner of an action's projects: what they report is a line of the
// error output.
qv::document::ProjectContext ReportingTo(std::FILE* err) {
  qv::document::ProjectContext context;
  // The program's settings and object defaults serve the projects' objects,
  // and its projects belong to it.
  context.modelHost = &GetQuorvelApp();
  context.program = &GetQuorvelApp();
  context.report = [err](const CString& text, UINT) {
    std::fputs("quorvel: ", err);
    Print(err, CUnattendedBoxes::OneLine(text));
    std::fputc('\n', err);
  };
  return context;
}

int MakeDemo(const char* argument, std::FILE* out, std::FILE* err) {
  CString path;
  if (!ProgramPath(argument, path, err)) return 1;
  const qv::document::ProjectContext context = ReportingTo(err);
  CPrjDoc document;
  document.UseProjectContext(&context);
  if (!document.NewProjectOfType(path, qv::demo::kDemoPanelType)) {
    std::fprintf(err, "quorvel: the demo project could not be created\n");
    return 1;
  }
  qv::demo::BuildRoomControlDemo(document);
  if (!document.OnSaveDocument(document.GetPathName())) return 1;
  std::fprintf(out, "quorvel: wrote the demo project %s\n", argument);
  return 0;
}

// Whether the document of a command-line action may be left to the
// process end: not under the sanitizers, whose leak check is to see the
// teardown.
constexpr bool kLeaveToProcessEnd = !QV_ADDRESS_SANITIZER && !QV_THREAD_SANITIZER;

// Closes the document the template opened. When the process ends next, it
// is closed without freeing its pages and objects one by one (for a large
// project a good part of the run): what outlives the process is done, the
// memory goes with the process.
void CloseOpened(CQPCDocTemplate& docTemplate, CPrjDoc* document, bool processEnds) {
  if (processEnds && kLeaveToProcessEnd) {
    std::unique_ptr<CPrjDoc> owned = docTemplate.TakeDocument(document);
    document->CloseForProcessEnd();
    static_cast<void>(owned.release());  // freed by the process end
  } else {
    document->OnCloseDocument();
  }
}

// The theme and control libraries a command-line action reads its project
// with, installed from what the program ships where the user's settings
// have none yet (as the window's start installs them); the projects the
// template opens reach the shell's themes through it.
void UseLibraries(CQuorvelShell& shell, CQPCDocTemplate& docTemplate) {
  shell.ReadThemePath();
  shell.LoadControlLibrary();
  shell.SetDocTemplate(&docTemplate);
}

int Summary(const char* argument, std::FILE* out, std::FILE* err, bool processEnds) {
  CString path;
  if (!ProgramPath(argument, path, err)) return 1;
  // Opening a path where nothing is would start a new project there.
  if (!CPathName(path).Exists()) {
    std::fprintf(err, "quorvel: %s: no such project file\n", argument);
    return 1;
  }
  CQuorvelApp& app = GetQuorvelApp();
  CQPCDocTemplate docTemplate;
  CQPCDocTemplate* previous = app.GetDocTemplate();
  app.SetDocTemplate(&docTemplate);
  // Read as the compile reads it: a rich-control project with the control
  // library's themes. What the library says goes to the error output, the
  // summary alone to the output.
  CQuorvelShell shell(app);
  shell.SetErrorStream(err);
  shell.SetOutputWindow(std::make_unique<qv::shell::CTextOutputWindow>(err));
  UseLibraries(shell, docTemplate);
  CPrjDoc* document = qv::document::OpenProjectFile(app, path);
  if (document) {
    std::fprintf(out, "%s:\n", argument);
    Print(out, qv::demo::SummarizeProject(*document));
    CloseOpened(docTemplate, document, processEnds);
  }
  shell.SetDocTemplate(nullptr);
  app.SetDocTemplate(previous);
  return document ? 0 : 1;
}

// What a compile of the program finds around it: the page templates, the
// device database and the built-in images folders the program knows; the
// compiles of the command line are command-line actions.
class ProgramCompileHost : public qv::compile::ICompileHost {
 public:
  explicit ProgramCompileHost(CQuorvelShell& shell) : m_shell(shell) {}
  BOOL IsCommandLineAction() const override { return TRUE; }
  // The configuration tool's compiles reach it line by line.
  BOOL IsConfigToolMode() const override { return GetQuorvelApp().IsWizardMode(); }
  void NotifyConfigTool(CPrjDoc& document, int messageIndex, int group) override {
    qv::automation::NotifyToolOfCompileLine(document, messageIndex, group);
  }
  CString GetTemplatesFolder() const override { return m_shell.GetTemplatesFolder(); }
  CString GetDatabaseFolder() const override { return m_shell.GetMakerDatabasePath(); }
  CString GetBuiltInImagesFolder() const override { return m_shell.GetBuiltInImagesFolder(); }
  CString CheckOutputWritable(const CString& projectPath, const CString& outputPath) const override {
    return CQuorvelShell::CheckOutputWritable(projectPath, outputPath);
  }

 private:
  CQuorvelShell& m_shell;
};

void ReportLogNotWritten(CPrjDoc& document, std::FILE* err) {
  const CString log = qv::compile::CCompileLogWindow::LogPathOf(document.GetProjectFilePath());
  std::fprintf(err, "quorvel: %s: the compile log could not be written\n", NativePath(log).c_str());
}

// Opens the project, compiles it for its panel with the compile log on
// the output and writes the log beside the project.
int Compile(const char* argument, std::FILE* out, std::FILE* err, bool processEnds) {
  CString path;
  if (!ProgramPath(argument, path, err)) return 1;
  if (!CPathName(path).Exists()) {
    std::fprintf(err, "quorvel: %s: no such project file\n", argument);
    return 1;
  }
  // The compile measures its texts: the font configuration is read beside
  // the control library's load and the project's open, not after them.
  qv::gdi::BeginFontConfiguration();
  CQuorvelApp& app = GetQuorvelApp();
  CQPCDocTemplate docTemplate;
  CQPCDocTemplate* previous = app.GetDocTemplate();
  app.SetDocTemplate(&docTemplate);
  int status = 1;
  // The control library and its themes come before the project, as in the
  // window: a rich-control project is read and compiled with them.
  CQuorvelShell shell(app);
  shell.SetErrorStream(err);
  shell.SetOutputWindow(std::make_unique<qv::shell::CTextOutputWindow>(out));
  // The project opened joins the user's recent files at their head: the
  // list is read first, so that the others stay in it.
  shell.LoadRecentFileList();
  UseLibraries(shell, docTemplate);
  if (CPrjDoc* document = qv::document::OpenProjectFile(app, path)) {
    qv::compile::CCompileLogWindow log(out);
    qv::CTextProgressView progress(out);
    BOOL logSaved = TRUE;
    ProgramCompileHost host(shell);
    const int compiled = qv::compile::CompileFromCommandLine(*document, log, &progress, &host, &logSaved);
    status = compiled && logSaved ? 0 : 1;
    if (!logSaved) ReportLogNotWritten(*document, err);
    if (!compiled) std::fprintf(err, "quorvel: %s: the project was not compiled\n", argument);
    CloseOpened(docTemplate, document, processEnds);
  }
  shell.SetDocTemplate(nullptr);
  app.SetDocTemplate(previous);
  return status;
}

// The compile of the program: the compile driver with its log and, on
// the command line (/c), the log and progress echoed to the output; the
// driver writes the log beside the project. With windows the lines go to
// the main frame's message log instead.
class ProgramCompile : public qv::shell::ICompileDriver {
 public:
  // out: where the log and progress are echoed (null: nowhere, the lines
  // are handed to the output window).
  ProgramCompile(CQuorvelShell& shell, std::FILE* out, std::FILE* err) : m_host(shell), m_out(out), m_err(err) {}
  BOOL Compile(CPrjDoc& document, qv::shell::IOutputWindow& output) override {
    qv::compile::CCompileLogWindow log(m_out);
    std::unique_ptr<qv::CTextProgressView> progress;
    if (m_out) progress = std::make_unique<qv::CTextProgressView>(m_out);
    BOOL logSaved = TRUE;
    const int compiled = qv::compile::CompileFromCommandLine(document, log, progress.get(), &m_host, &logSaved);
    if (!m_out)
      for (const CString& line : log.GetLines()) output.AddLine(line);
    // A log that is not where the action promised it fails the action.
    if (!logSaved) ReportLogNotWritten(document, m_err);
    return compiled && logSaved ? TRUE : FALSE;
  }
  CString CompiledFilePath(CPrjDoc& document) override {
    // The output rules ask the panel library about the project's panel.
    char previous[100] = {0};
    if (pnlGetCurrentPanelType(previous, sizeof previous) != PNL_OK) previous[0] = 0;
    pnlSetCurrentPanelType(document.GetPanelType());
    qv::compile::CProjectCompiler compiler(document, nullptr);
    const CString path = compiler.CompiledOutputPath(nullptr);
    if (previous[0]) pnlSetCurrentPanelType(previous);
    return path;
  }

 private:
  ProgramCompileHost m_host;
  std::FILE* m_out;
  std::FILE* m_err;
};

// The program's own switches that print or write and end the program.
enum class ProgramSwitch { none, help, version, makeDemo, summary, compile };

// The first of those switches among the arguments; `file` is the file it
// names (the argument after it; null when the switch is the last one),
// `name` the switch as written.
ProgramSwitch FindProgramSwitch(int argc, const char* const* argv, const char*& file, const char*& name) {
  file = nullptr;
  name = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) return ProgramSwitch::help;
    if (std::strcmp(a, "--version") == 0) return ProgramSwitch::version;
    // The runtime demo is the same room panel (scripts ask for it by this
    // name before saving it for the PC runtime).
    const ProgramSwitch named = std::strcmp(a, "--make-demo") == 0 || std::strcmp(a, "--make-runtime-demo") == 0
                                    ? ProgramSwitch::makeDemo
                                : std::strcmp(a, "--summary") == 0 ? ProgramSwitch::summary
                                : std::strcmp(a, "--compile") == 0 ? ProgramSwitch::compile
                                                                   : ProgramSwitch::none;
    if (named != ProgramSwitch::none) {
      file = i + 1 < argc ? argv[i + 1] : nullptr;
      name = a;
      return named;
    }
  }
  return ProgramSwitch::none;
}

}  // namespace

// The main window is made for an interactive start: not for the actions
// that end the program (/c, /s, /i, /e and the switches above).
bool WantsMainWindow(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!a || (a[0] != '/' && a[0] != '-') || !a[1] || a[2]) continue;
    const char c = static_cast<char>(a[1] | 0x20);
    if (c == 'c' || c == 's' || c == 'i' || c == 'e') return false;
  }
  const char* file = nullptr;
  const char* name = nullptr;
  if (FindProgramSwitch(argc, argv, file, name) != ProgramSwitch::none) return false;
  return CQuorvelShell::HasDisplay();
}

int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err, MainWindowMaker makeWindows,
                   bool processEnds) {
  const bool allowWindows = makeWindows != nullptr;
  // Nobody at the screen waits for a run without windows: a box its work
  // would show is a line of the error output (the answer said with a
  // question) and the run goes on at once. A run of its own answers the
  // safe choice; a start of the configuration tool's (/Automation,
  // /Embedding) answers as the tool does for the designer, as its calls
  // and its quiet mode do. A run that makes the main window shows its
  // boxes to the person using it.
  const bool windows = allowWindows && WantsMainWindow(argc, argv);
  CParseCommandLineInfo parsed;
  qv::shell::ParseCommandLine(parsed, argc, argv);
  const bool forTheTool = parsed.m_bRunAutomated || parsed.m_bRunEmbedded;
  std::optional<CUnattendedBoxes> boxes;
  if (!windows)
    boxes.emplace(
        [err](const CString& text, UINT style, int answer) {
          std::fputs("quorvel: ", err);
          Print(err, CUnattendedBoxes::ReportLine(text, style, answer));
          std::fputc('\n', err);
        },
        forTheTool ? CUnattendedBoxes::Answers::kForTheTool : CUnattendedBoxes::Answers::kSafeChoice);
  const char* file = nullptr;
  const char* name = nullptr;
  const ProgramSwitch action = FindProgramSwitch(argc, argv, file, name);
  if (name && !file) {
    // A switch that writes or reads a file, with none after it.
    std::fprintf(err, "quorvel: %s: no file was given\n", name);
    return 2;
  }
  switch (action) {
    case ProgramSwitch::help: std::fprintf(out, "%s", kUsage); return 0;
    case ProgramSwitch::version: std::fprintf(out, "quorvel %s\n", qv::kFileVersion); return 0;
    case ProgramSwitch::makeDemo: return MakeDemo(file, out, err);
    case ProgramSwitch::summary: return Summary(file, out, err, processEnds);
    case ProgramSwitch::compile: return Compile(file, out, err, processEnds);
    case ProgramSwitch::none: break;
  }
  if (argc <= 1 && !(allowWindows && CQuorvelShell::HasDisplay())) {
    std::fprintf(err, "%s", kUsage);
    return 2;
  }
  // The design program's own command line, run by the application shell;
  // the lines of its output window (a compile's report) go to out.
  CQuorvelShell shell(GetQuorvelApp());
  shell.SetErrorStream(err);
  shell.SetOutputWindow(std::make_unique<qv::shell::CTextOutputWindow>(out));
  shell.SetCompileDriver(std::make_unique<ProgramCompile>(shell, out, err));
  std::unique_ptr<qv::shell::IMainFrameHost> host;
  if (windows) {
    shell.SetCompileDriver(std::make_unique<ProgramCompile>(shell, nullptr, err));
    host = makeWindows(shell, argc, const_cast<char**>(argv));
    shell.SetMainFrameHost(host.get());
  }
  const int status = shell.Run(argc, argv);
  shell.SetMainFrameHost(nullptr);
  return status;
}

}  // namespace qv::app
