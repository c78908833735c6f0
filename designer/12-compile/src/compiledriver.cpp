// The compile command and the target family's set-up.
#include "qvcompile/compiledriver.h"
#include "qvcompile/runtimeprogram.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <cstring>
#include <string>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/projectpanel.h"
#include "qvcompile/compilelog.h"
#include "qvcompile/remotedata.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "qvcore/paths.h"
#include "qvcore/version.h"
#include "qvdocument/navfocus.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"
#include "qvsettings/profile.h"
#include "familysetup.h"
#include "pageindex.h"

namespace qv::compile {

namespace {

// The panel type of the PC runtime: the device database's panel that has
// the runtime's flag; empty when it has none.
CString PcRuntimePanelType() {
  // The name buffer holds both the answer and the place in the walk: each call of
  // pnlGetNextPanelType gets the name found before. The first panel with the flag wins.
  char name[100] = {0};
  for (int rc = pnlGetFirstPanelType(name, sizeof name); rc == PNL_OK; rc = pnlGetNextPanelType(name, sizeof name))
    if (pnlIsPcRuntime(name)) return CString(name);
  return CString();
}

}  // namespace

// Forwards the progress to the caller's view; a Cancel of the view
// arrives at the compiler as "CompileCancel".
class CProjectCompiler::CancelWatch : public qv::IProgressView {
 public:
  // The view may be null. Each forwarding method tests it, and Pump then answers false, so a
  // compile without a view is never cancelled from here.
  CancelWatch(CProjectCompiler& compiler, qv::IProgressView* view) : m_compiler(compiler), m_view(view) {}
  void Opened(const ProgressState& s) override {
    if (m_view) m_view->Opened(s);
  }
  void PageBegun(const ProgressState& s) override {
    if (m_view) m_view->PageBegun(s);
  }
  void Changed(const ProgressState& s) override {
    if (m_view) m_view->Changed(s);
  }
  bool Pump(const ProgressState& s) override {
    const bool cancel = m_view && m_view->Pump(s);
    // The view may go on answering true while the compile winds down. The test of m_canceled keeps
    // the message from being sent again once the compiler has noted the cancel.
    if (cancel && !m_compiler.m_canceled) m_compiler.Send(qv::kCompileCancel, 0, nullptr);
    return cancel;
  }
  void Closed(const ProgressState& s, int result) override {
    if (m_view) m_view->Closed(s, result);
  }

 private:
  CProjectCompiler& m_compiler;
  qv::IProgressView* m_view;
};

// An empty answer lets the compile go on; any other text is the reason that CompileProject puts
// into its error before it stops. Only the folder's existence is tested, and nothing is written to
// try it.
CString ICompileHost::CheckOutputWritable(const CString& projectPath, const CString& outputPath) const {
  (void)projectPath;
  CString folder = CPathName(outputPath).GetDirectory();
  // The XML page families make their output folder inside the project's.
  if (pnlGetCompilerType() == 14 || pnlGetCompilerType() == 16) folder = CPathName(folder).GetDirectory();
  CString reason;
  if (!CPathName(folder).Exists()) reason.Format("The folder %s does not exist.", static_cast<const char*>(folder));
  return reason;
}

CString ICompileHost::RuntimeProgram() const { return FindRuntimeProgram(RuntimeProgramPlaces::OfThisProgram()); }

// A host passed in is borrowed and must outlive the compiler, while without one the compiler owns
// a default. m_host reads its pointer from m_defaultHost, so the class must declare m_defaultHost
// first: members are initialised in the order of their declaration.
CProjectCompiler::CProjectCompiler(CPrjDoc& document, CCompileLogWindow* log, qv::IProgressView* progress,
                                   ICompileHost* host)
    : m_doc(document),
      m_log(log),
      m_defaultHost(host ? nullptr : std::make_unique<ICompileHost>()),
      m_host(host ? host : m_defaultHost.get()),
      m_cancelWatch(std::make_unique<CancelWatch>(*this, progress)) {}

CProjectCompiler::~CProjectCompiler() {
  // The page conversion goes before the project conversion, the order that RunCompile and
  // FinishConversion keep too.
  m_page.reset();
  m_project.reset();
}

// The index is built at the first question and then shared. CompileProject, ConvertProject and
// RestoreAfterCompile drop it, so a reference taken from here must not be kept across any of them.
const CompilePageIndex& CProjectCompiler::PageIndex() {
  if (!m_pageIndex) m_pageIndex = std::make_unique<CompilePageIndex>(m_doc);
  return *m_pageIndex;
}

// Takes ownership and connects the message sink and the progress view, so a conversion reports to
// this compiler from the moment it is made current. A null conversion just releases the one held.
void CProjectCompiler::SetCurrentProjectConversion(std::unique_ptr<CProjectConversion> conv) {
  m_project = std::move(conv);
  if (m_project) {
    m_project->SetCompileSink(this);
    m_project->SetProgressView(ProgressWatch());
  }
}

void CProjectCompiler::DeleteCurrentProjectConversion() { m_project.reset(); }

std::unique_ptr<CProjectConversion> CProjectCompiler::ReleaseCurrentProjectConversion() {
  // A question the conversion holds asks this compiler: it is answered
  // before the conversion goes to another owner.
  if (m_project) m_project->PrjHasImages();
  return std::move(m_project);
}

// A shared watch takes precedence over the compiler's own, which exists from construction on, so
// the answer is not null.
qv::IProgressView* CProjectCompiler::ProgressWatch() const {
  return m_sharedWatch ? m_sharedWatch : m_cancelWatch.get();
}

CString CProjectCompiler::ProjectTitle() const { return CPathName(m_doc.GetProjectFilePath()).GetFileTitle(); }
CString CProjectCompiler::ProjectFolder() const { return CPathName(m_doc.GetProjectFilePath()).GetDirectory(); }

// Ends a compile that is refused before its conversion starts: the error, then the failure, then
// the saved settings. It does not leave the caller, which must still return 0 itself.
void CProjectCompiler::StopWithError(const CString& text) {
  SendMessage(qv::kCompileError, 0, text);
  SendMessage(qv::kCompileFail, 0, nullptr);
  RestoreAfterCompile();
}

// Writes the remote's data beside the project, under the same name with the extension Hex. A
// project without remote data answers 1 and writes nothing; a refused record or a failed write is
// logged as a failed compile and answers 0.
int CProjectCompiler::CompileRemoteDataFile() {
  CPrjData* data = m_doc.GetPrjData();
  if (!data->m_pRemote) return 1;
  CPathName output(m_doc.GetProjectFilePath());
  output.SetExtension("Hex");
  const CString path = output.GetPath();
  const qv::remote::RemoteData record = qv::remote::FromProject(*data->m_pRemote, data->m_nFavouritesGroup);
  // A record the remote's memory cannot hold is refused before anything is
  // written.
  const std::string why = qv::remote::CheckRemoteData(record);
  if (!why.empty()) {
    SendMessage(qv::kCompileError, 0, CString(why.c_str()));
    LogCompileFailed();
    return 0;
  }
  if (!qv::remote::WriteRemoteDataFile(record, path)) {
    CString text;
    text.Format("The handheld-remote data file %s could not be written.", static_cast<const char*>(path));
    SendMessage(qv::kCompileError, 0, text);
    LogCompileFailed();
    return 0;
  }
  m_outcome = 1;
  LogCompileSuccessful();
  AddCompileOutputLine(CString("    [ output ]: ") + path, 0, CString(), TRUE);
  std::error_code ec;
  // The error_code form does not throw. If the size cannot be read, the log shows 0 bytes and the
  // compile still counts as successful.
  const auto size = std::filesystem::file_size(qv::NativePath(path), ec);
  CString line;
  line.Format("    [size]: %s bytes", static_cast<const char*>(GroupDigits(static_cast<long>(ec ? 0 : size))));
  AddCompileOutputLine(line, 0, CString(), TRUE);
  return 1;
}

// Puts back what CompileProject saved before it changed the panel. An empty saved value is
// skipped, so an exit that comes before m_savedTarget is filled does not blank the project's
// target.
void CProjectCompiler::RestoreAfterCompile() {
  m_pageIndex.reset();
  m_doc.m_bCompileLog = m_savedCompileLog;
  if (!m_savedPanelType.IsEmpty()) pnlSetCurrentPanelType(m_savedPanelType);
  if (!m_savedDocPanelType.IsEmpty()) m_doc.SetPanelType(m_savedDocPanelType);
  if (!m_savedTarget.IsEmpty()) m_doc.GetPrjData()->m_strPanelType = m_savedTarget;
}

// ---------------------------------------------------------------------------
// The compile command

int CProjectCompiler::RunCompile(BOOL offerUpload, BOOL askToSave) {
  // The compile asks about the project's panel, whichever project is active.
  CProjectPanelScope panel(&m_doc);
  CQuorvelApp& app = m_doc.GetProgram();
  CPrjDoc* previousActive = app.GetActiveDocument();
  // The document is made active only when no other is. Because the catch below swallows every
  // exception, the line after it clears the active document again on failure as well.
  if (!previousActive) app.SetActiveDocument(&m_doc);
  int result = 0;
  try {
    m_themeJoin = NeedsThemeJoin();
    result = CompileProject(offerUpload, askToSave);
  } catch (...) {
    // A failure that escaped the compile ends it as failed; the
    // conversions it left are released here.
    m_page.reset();
    m_project.reset();
    m_converting = FALSE;
    // An outcome other than 0 means that the end of the compile has already been told, so the
    // failure is not reported a second time.
    if (m_outcome == 0) {
      SendMessage(qv::kCompileError, 0, "The compile stopped on an unexpected failure.");
      SendMessage(qv::kCompileFail, 0, nullptr);
    }
    result = 0;
  }
  if (!previousActive) app.SetActiveDocument(nullptr);
  return result;
}

// Runs in a fixed order: save the state, check the project, offer to save it, choose the panel,
// work out the output, convert, finish, restore. The checks come first so that a project that
// cannot compile is refused before any output is begun. The answer is 0 for a failed compile.
int CProjectCompiler::CompileProject(BOOL offerUpload, BOOL askToSave) {
  m_pageIndex.reset();
  pnlSetCurrectObjID(1);
  CBusyScope busy(9);
  const FlashBatchOperation batch(m_doc.RichPageState());
  // What the pages and objects report while they compile goes to this
  // compile's log.
  m_doc.SetCompileMessageSink([this](BOOL error, const CString& text, int kind) {
    if (error)
      SendCompileError(text);
    else
      ReportCompileWarning(static_cast<WPARAM>(kind), text.GetString());
  });
  m_doc.SetCompileCancelQuery([this]() -> BOOL { return m_canceled ? TRUE : FALSE; });
  // The callbacks set above hold this compiler's address, and the document can outlive the
  // compiler. The destructor takes them away on every return and on an exception.
  struct SinkScope {
    CPrjDoc& doc;
    ~SinkScope() {
      doc.SetCompileMessageSink(nullptr);
      doc.SetCompileCancelQuery(nullptr);
    }
  } sinkScope{m_doc};
  {
    // The panel type must be read before the simulation branch below changes it, since
    // RestoreAfterCompile returns to this value.
    char name[80] = {0};
    pnlGetCurrentPanelType(name, sizeof name);
    m_savedPanelType = name;
  }
  m_savedDocPanelType = m_doc.GetPanelType();
  // Emptied here and filled only after the early checks, so that an exit between the two cannot
  // write back the target of an earlier compile.
  m_savedTarget.Empty();
  ClearCompilerMessages();
  m_canceled = 0;
  m_compiledSize = 0;
  m_displayListSize = 0;
  m_outcome = 0;
  m_convertedFirstPage = nullptr;
  m_savedCompileLog = m_doc.m_bCompileLog;
  // The document's log setting is at least 1 while compiling. The window is shown or hidden by the
  // saved setting, not by the raised one.
  if (m_doc.m_bCompileLog == 0) m_doc.m_bCompileLog = 1;
  if (m_log && !IsQuietMode()) m_log->Show(m_savedCompileLog ? TRUE : FALSE);
  m_warnings = m_errors = m_internationalWarnings = 0;

  char builtInName[100] = {0};
  BOOL builtIn = pnlGetBuiltInProjectName(builtInName, sizeof builtInName) ? TRUE : FALSE;
  const int panelCode = pnlGetPanelCode();
  const int compilerType = pnlGetCompilerType();
  const BOOL soundOnly = pnlIsSoundOnlyPanel() ? TRUE : FALSE;
  // Only an ordinary project must bring pages of its own. A panel with a built-in project, a
  // sound-only panel and panel code 7 skip the page count test and the test of the first page's
  // compile mark.
  const BOOL ordinary = !builtIn && !soundOnly && panelCode != 7;

  if (ordinary && m_doc.GetPageCount() == 0) {
    RestoreAfterCompile();
    return 0;
  }
  if (!m_doc.CheckFirstPage()) {
    StopWithError(kNoFirstPage);
    return 0;
  }
  CPrjItem* first = m_doc.FindPageByName(m_doc.GetFirstPageName());
  // A first page that is not found passes this test. It is caught further down, where the message
  // can name the missing page.
  if (ordinary && first && !first->GetPageData()->m_bCompile) {
    StopWithError(kFirstPageNotCompiled);
    return 0;
  }
  if (pnlGetPageGroupType("")) LinkPageGroupHardKeys();
  if (m_doc.IsKelvoGraphicsProject()) {
    AssignControlGuids(FALSE);
    EnsureGuid(m_doc.GetProjectSWF());
    m_definitionsChanged = FALSE;
    m_kelvoWarnings.RemoveAll();
    m_kelvoErrors.RemoveAll();
    m_kelvoCheck = TRUE;
    const int listed = ListKelvoObjects();
    m_kelvoCheck = FALSE;
    if (listed < 0) return 0;
  }
  if (m_doc.IsModified() && askToSave) {
    if (!PromptSaveBeforeCompile()) {
      SendMessage(qv::kCompileCancel, 0, nullptr);
      RestoreAfterCompile();
      return 1;
    }
  }

  CPrjData* data = m_doc.GetPrjData();
  // Must stay ahead of the simulation branch, which overwrites the field with the runtime panel.
  m_savedTarget = data->m_strPanelType;
  // A simulation compile moves the library, the document and the project data to the runtime panel
  // together, so that later questions to any of them agree. The local panelCode and compilerType
  // keep the values read before the switch, whereas FinishConversion asks for the panel code
  // again.
  if (data->m_bSimulationMode && !soundOnly && !pnlLogicEnabled() && (panelCode == 3 || compilerType == 5)) {
    const CString runtimePanel = PcRuntimePanelType();
    data->m_strTargetMode = "Executable - PC";
    if (!runtimePanel.IsEmpty()) {
      pnlSetCurrentPanelType(runtimePanel);
      m_doc.SetPanelType(runtimePanel);
      data->m_strPanelType = runtimePanel;
    }
  }
  // Holding Control while the compile starts leaves the panel's built-in project out, and the
  // project then takes the ordinary route.
  if (m_host->IsControlKeyDown()) builtIn = FALSE;

  CPrjItem* firstPage = nullptr;
  // The conditions are tested again instead of using `ordinary`, because the Control key may have
  // changed builtIn since that was worked out. In that case the first page is needed after all.
  if (!soundOnly && panelCode != 7 && !builtIn) {
    firstPage = m_doc.FindPageByName(m_doc.GetFirstPageName());
    if (!firstPage) {
      // The compile log says which page is missing (the window shows the log).
      CString text;
      text.Format("There is no First Page named %s in this project. Compilation cannot proceed.",
                  static_cast<const char*>(m_doc.GetFirstPageName()));
      StopWithError(text);
      return 0;
    }
  }

  CPathName output(m_doc.GetProjectFilePath());
  BuildCompileOutputPath(output);
  const CString outputPath = output.GetPath();
  {
    // The folder is checked before the page names are converted and before the log is cleared, so
    // a missing folder stops the compile early.
    const CString reason = m_host->CheckOutputWritable(m_doc.GetProjectFilePath(), outputPath);
    if (!reason.IsEmpty()) {
      CString text;
      text.Format(kCannotCreateOutput, static_cast<const char*>(reason));
      StopWithError(text);
      return 0;
    }
  }
  const int pageNameCode = ConvertPageNamesToEnglish();
  // Code 2 ends the compile. Any other code travels on through ConvertProject to the conversion's
  // SetDoubleByteConvert.
  if (pageNameCode == 2) {
    StopWithError(kPageNameNotEnglish);
    return 0;
  }
  if (m_log) {
    m_log->ClearLog();
    CString line;
    line.Format("---------- Compiling for %s: [%s] ----------", static_cast<const char*>(m_doc.GetPanelType()),
                static_cast<const char*>(m_doc.GetProjectFilePath()));
    AddCompileOutputLine(line, 0, CString(), TRUE);
  }
  // These warnings are sent only after ClearLog, which would otherwise wipe them from the log.
  for (INT_PTR i = 0; i < m_pageGroupWarnings.GetSize(); ++i) {
    m_pendingContext = m_pageGroupWarnings[i];
    CString text;
    text.Format("[%s]:%s", static_cast<const char*>(m_pageGroupWarnings[i]),
                "Page is part of a page group.Project settings for this page will be turned off so that the "
                "Side_Trigger Page Flip page can be overridden");
    SendMessage(qv::kCompileWarning, 0, text);
  }
  // Panel code 7 has no page conversion. Its whole compile is the data file, so it restores the
  // settings and leaves here, without firmware notices or an upload offer.
  if (panelCode == 7) {
    const int written = CompileRemoteDataFile();
    RestoreAfterCompile();
    return written;
  }
  ResetNavigationJoinCounter();
  // Panel code 1 draws a page's front subpage reference last.
  if (panelCode == 1) m_doc.ArrangeSubpageReferences();
  m_converting = TRUE;
  // -1 means that no route has ended the conversion itself. A route that does so leaves 0 or more
  // here, and that number becomes the result when no project conversion is held any longer.
  m_finishedResult = -1;
  int result = 0;
  // With m_builtIn already set, the ordinary route is taken even though the panel has a built-in
  // project. firstPage is then null, because it is looked up only when builtIn is false.
  const bool builtInRoute = !m_builtIn && builtIn;
  if (builtInRoute) {
    // The panel's built-in project and this project compile into one
    // output; that conversion is the compile's (a second one, without the
    // built-in pages, would only replace it).
    const CString folder = CompileBuiltInProject(builtInName);
    if (folder.IsEmpty()) {
      SendMessage(qv::kCompileError, 0, kBuiltInProjectMissing);
    } else {
      // The folder holds what was decrypted from the built-in project's
      // archive: nothing of it stays on disk after the compile.
      std::error_code ec;
      // Through the error_code form, a folder that cannot be removed neither throws nor changes
      // the result.
      std::filesystem::remove_all(qv::NativePath(folder), ec);
      result = WasBuiltInProjectCompiled() ? 1 : 0;
      // The general message is sent only when no error has been counted, so it does not follow a
      // more exact one.
      if (!result && m_errors == 0) SendMessage(qv::kCompileError, 0, kBuiltInProjectFailed);
    }
    if (!result && m_outcome == 0) OnCompileFail();
  } else {
    if (!builtIn && m_doc.IsKelvoGraphicsProject()) {
      if (ListKelvoObjects() < 0 || !ReportKelvoObjectFindings()) {
        m_converting = FALSE;
        return 0;
      }
    }
    ClearDataSourceTable();
    result = ConvertProject(firstPage, outputPath, pageNameCode);
  }
  if (builtInRoute) {
    // Ended above.
  } else if (m_project) {
    result = FinishConversion(result);
  } else if (m_finishedResult >= 0) {
    // The page-template route ended the conversion itself.
    result = m_finishedResult;
  } else if (m_outcome == 0) {
    // No conversion took part (its set-up failed): the compile failed.
    if (m_errors == 0) {
      CString text;
      text.Format("The project conversion for panel type %s could not be set up.",
                  static_cast<const char*>(m_doc.GetPanelType()));
      SendMessage(qv::kCompileError, 0, text);
    }
    OnCompileFail();
    result = 0;
  }
  m_converting = FALSE;
  // A cancel overrides whatever the route answered, and it must do so before the definitions are
  // placed.
  if (m_canceled) result = 0;
  // A route that ended its conversion itself places the definitions now.
  PlaceDefinitionFiles(result && m_errors == 0);
  // The panel types and the target name go back after every compile, a
  // failed one too: a simulation compile must not leave the project on the
  // runtime panel.
  RestoreAfterCompile();
  if (m_errors > 0 || !result) return 0;
  // The notices and the upload offer ask the library about the current panel. They come after the
  // restore so that the answers concern the project's own panel and not the runtime panel of a
  // simulation.
  ShowFirmwareNotices();
  // A command-line compile stops here, before the configuration tool is told and before an upload
  // is offered.
  if (m_host->IsCommandLineAction()) return result;
  if (m_host->IsConfigToolMode()) m_host->NotifyConfigTool(m_doc, 0, 0);
  OfferUpload(offerUpload, result);
  return result;
}

// Ends the conversion still held in m_project and settles the compile's outcome. The counts taken
// before EndConvertProject show whether that call added errors or told an outcome itself; either
// can turn a good result into 0.
int CProjectCompiler::FinishConversion(int result) {
  const int panelCode = pnlGetPanelCode();
  // The name is copied because the conversion that holds it is released before this method
  // returns. A null name becomes an empty path.
  const CString outputPath = m_project->GetProjectName() ? m_project->GetProjectName() : "";
  m_page.reset();
  const int errorsBefore = m_errors;
  const int outcomeBefore = m_outcome;
  if (panelCode == 14 && m_doc.IsKelvoGraphicsProject())
    ProcessDataSourceDevices(m_doc.GetProjectSWF().PropertyRoot, 1);
  const int ended = m_project->EndConvertProject();
  if (!ended || m_errors > errorsBefore || m_canceled) result = 0;
  // The conversion ends with its outcome; one that ended without telling
  // gets the outcome its answer gives. The size check comes before the
  // banner, so that a project too large for the panel ends as failed.
  if (m_outcome == outcomeBefore || m_outcome == 0) {
    if (result && m_errors == 0) {
      // A compile that wrote no output did not succeed, whatever the
      // conversion answered; the family says what its compile writes.
      const CString produced(m_project->GetCompiledOutput().c_str());
      if (!produced.IsEmpty() && !CPathName(produced).Exists()) {
        CString text;
        text.Format("The compile wrote no output: %s is missing.", static_cast<const char*>(produced));
        SendMessage(qv::kCompileError, 0, text);
        result = 0;
      }
    }
    if (result && m_errors == 0) {
      m_compiledSize = m_project->GetTotalUncompressFileSize();
      // Each step may still set the result to 0, which is why success is announced only after all
      // of them. Panel code 2 is exempt from the size check.
      if (panelCode != 2 && !CheckDisplayListSize(outputPath)) result = 0;
      if (result && panelCode == 14) result = FinishPelixOutput(result);
      PlaceDefinitionFiles(result && m_errors == 0);
      if (result && m_errors == 0)
        OnCompileSuccess();
      else
        OnCompileFail();
    } else if (!m_canceled && m_outcome != 2) {
      PlaceDefinitionFiles(false);
      OnCompileFail();
    }
  } else if (m_outcome == 1 && result && !m_canceled && panelCode != 2) {
    // Here the conversion has already announced its success. The size check still applies, and a
    // project that is too large gets the failure logged after it.
    if (!CheckDisplayListSize(outputPath)) {
      result = 0;
      LogCompileFailed();
    }
  }
  PlaceDefinitionFiles(result && m_errors == 0 && !m_canceled);
  // The conversion may be released only now, since the output path, the size and the output
  // folders above are all taken from it.
  m_project.reset();
  if (panelCode == 14) RestoreShrunkImages();
  return result;
}

int CProjectCompiler::FinishPelixOutput(int result) {
  char rack[100] = {0};
  // A return other than 0 means that no rack name was found. The emptied name matches no branch,
  // and the result passes through.
  if (pnlGetRackNameForPanel(rack, sizeof rack) != 0) rack[0] = 0;
  const CString name(rack);
  if (name == "PELIXUI_VELKOR") {
    result = BuildPanelOutputFolder(m_project.get());
  } else if (name == "PELIXUI_VELKOR-WEB") {
    result = BuildWebOutputFolder(m_project.get());
    ZipProjectOutput("pkxprj");
  } else if (name == "NORVANE_APP") {
    ZipProjectOutput("Pelix");
  }
  // The answer of ZipProjectOutput is not read. A failure there shows only through the error
  // count, which is tested here for all branches.
  return m_errors == 0 ? result : 0;
}

// Answers 0 only for Cancel. After No, the compile goes on with the document as it stands in
// memory, without saving it.
int CProjectCompiler::PromptSaveBeforeCompile() {
  const int answer = AppMessageBox("This project has been modified. Would you like to save it before compiling ?",
                                   MB_ICONQUESTION | MB_YESNOCANCEL);
  if (answer == IDCANCEL) return 0;
  if (answer == IDYES) {
    CQuorvelApp& app = m_doc.GetProgram();
    // The PNG warning is held back during the save alone, and the flag then returns to the value
    // it had, not simply to FALSE.
    const BOOL keep = app.m_bPngWarningSuppressed;
    app.m_bPngWarningSuppressed = TRUE;
    const CString path = m_doc.GetProjectFilePath();
    if (m_doc.OnSaveDocument(path)) m_doc.SetProjectModified(FALSE, TRUE);
    app.m_bPngWarningSuppressed = keep;
    m_doc.MarkUndoSavePoint();
  }
  return 1;
}

void CProjectCompiler::ShowFirmwareNotices() {
  const CString ini = m_doc.GetProgram().GetIniFilePath();
  auto show = [&](const CString& section, const CString& message) {
    // Each notice has its own section in the settings file. A HideDialog value other than 0 in
    // that section suppresses it.
    if (qv::GetProfileNumber(ini, section, "HideDialog", 0) != 0) return;
    m_host->ShowFirmwareNotice(section, message);
  };
  const int panelCode = pnlGetPanelCode();
  const int compilerType = pnlGetCompilerType();
  const CString& kind = m_doc.GetPrjData()->m_strTargetMode;
  const BOOL handheldKind = kind == "Executable - HPC" || kind == "Executable - PPC";
  const BOOL runtime = pnlIsPcRuntime(m_doc.GetPanelType()) || compilerType == 9;
  if (pnlGetVersionNumeric("") >= 10100006 && !m_host->IsConfigToolMode()) {
    char buffer[300] = {0};
    if (pnlGetFirmwareVerMsg(buffer, sizeof buffer, "")) {
      const CString text(buffer);
      // The text has the form section|message. For "ABC|Update first" the bar is at 2... the
      // section is the part before it and the message the part after; text without a bar is all
      // section, with an empty message.
      const int bar = text.Find('|');
      const CString section = bar >= 0 ? text.Left(bar) : text;
      const CString message = bar >= 0 ? text.Mid(bar + 1) : CString();
      // A PC runtime target gets no notice unless the project is built for one of the two handheld
      // kinds.
      if (!(runtime && !handheldKind)) show(section, message);
    }
  } else {
    if ((panelCode == 3 || panelCode == 8) && !m_host->IsConfigToolMode() && compilerType != 11)
      show(compilerType == 10 ? "ZLT1000CFirmwareVersion" : "FirmwareVersion", CString());
    if (((panelCode == 4 && pnlIsPcRuntime(m_doc.GetPanelType())) || compilerType == 9) && handheldKind)
      show("VELKORPPC_HPCFirmwareVersion", CString());
  }
  if (m_internationalWarnings > 0)
    show("INTERNATIONAL_CHAR",
         "To correctly display international characters, touch panel firmware version 1.09.02.00 or later is "
         "required; otherwise it may crash at run time.");
}

// The upload starts only if every condition holds: a result, no errors, the caller's wish, the
// user's setting, no configuration tool and no simulation. The setting counts as on when it is
// absent from the file.
void CProjectCompiler::OfferUpload(BOOL offerUpload, int result) {
  const CString ini = m_doc.GetProgram().GetIniFilePath();
  const int showUpload = qv::GetProfileNumber(ini, "Properties", "ShowUploadAfterCompile", 1);
  if (m_host->IsConfigToolMode() || !result || !offerUpload || !showUpload || m_doc.GetPrjData()->m_bSimulationMode)
    return;
  if (m_errors > 0) return;
  m_doc.GetProgram().SetActiveDocument(&m_doc);
  const int panelCode = pnlGetPanelCode();
  CString rack;
  if (panelCode == 14) {
    char buffer[100] = {0};
    // The rack name is read for panel code 14 only and otherwise stays empty. Panel code 4 with
    // compiler type 5 therefore differs from both names below and uploads without asking
    // pnlIsShowUpload.
    if (pnlGetRackNameForPanel(buffer, sizeof buffer) == 0) rack = buffer;
  }
  BOOL upload = FALSE;
  if (panelCode != 4 && panelCode != 2 && panelCode != 14)
    upload = TRUE;
  else if (pnlGetCompilerType() == 5)
    upload = (rack != "PELIXUI_VELKOR" && rack != "PELIXUI_VELKOR-WEB") ? TRUE : (pnlIsShowUpload("") ? TRUE : FALSE);
  else
    upload = pnlIsShowUpload("") ? TRUE : FALSE;
  if (upload) m_host->UploadProject(m_doc);
}

// ---------------------------------------------------------------------------
// Family selection and set-up

CString CProjectCompiler::MakeProjectHtmlName(const CString& setting, const CString& projectTitle) {
  // An empty setting, or a bare ".html" in any case, takes the project's title. A three-letter
  // extension is replaced: in "index.htm" the character fourth from the end is the dot, giving
  // "index.html". Any other setting is returned as it stands, so "index.html" is unchanged.
  if (setting.IsEmpty() || setting.CompareNoCase(".html") == 0) return projectTitle + ".html";
  if (setting.GetLength() >= 4 && setting[setting.GetLength() - 4] == '.')
    return setting.Left(setting.GetLength() - 4) + ".html";
  return setting;
}

// Answers 0 on failure, the number in m_finishedResult when a set-up or the page step ended the
// conversion itself, and otherwise what Convert answers. After a normal run m_project is still
// held, and FinishConversion has to end it.
int CProjectCompiler::ConvertProject(CPrjItem* firstPage, const CString& outputPath, int pageNameCode) {
  // The pages are read anew for each conversion: what came before may
  // have renamed them.
  m_pageIndex.reset();
  m_generic = FALSE;

  // The family of the panel makes its project conversion; its set-up gives
  // it the document's settings and begins it.
  const std::optional<qv::convert::Family> family = CurrentFamily(*this);
  const qv::convert::FamilyConversions* makers = family ? qv::convert::FindFamilyConversions(*family) : nullptr;
  const FamilySetup* setup = family ? FindFamilySetup(*family) : nullptr;
  // All the parts are needed: a family, its makers, a project maker and a set-up. If one is
  // missing, the error names the panel and no conversion is made current.
  if (!makers || !makers->makeProject || !setup || !setup->project) {
    CString text;
    text.Format("No conversion family compiles panel type %s (compiler type %d).",
                static_cast<const char*>(m_doc.GetPanelType()), pnlGetCompilerType());
    SendMessage(qv::kCompileError, 0, text);
    return 0;
  }
  // makeInstead may decline by returning null, and the family's usual maker then steps in.
  std::unique_ptr<CProjectConversion> made = setup->makeInstead ? setup->makeInstead(*this) : nullptr;
  if (!made) made = makers->makeProject();
  CProjectConversion* conversion = made.get();
  // The conversion becomes current before its set-up runs, so that messages and progress from the
  // set-up already reach this compiler. The raw pointer taken above stays valid only while
  // m_project holds the object.
  SetCurrentProjectConversion(std::move(made));
  const ProjectSetUp setUp = setup->project(*this, *conversion, outputPath);
  if (setUp == ProjectSetUp::failed) return 0;
  if (setUp == ProjectSetUp::finished) return m_finishedResult;
  if (!m_project) return 0;
  m_project->SetDoubleByteConvert(pageNameCode);
  PrepareNavigationFocus();
  const int pages = ConvertPages(firstPage);
  // Converting the pages can end and release the conversion. m_project must therefore be tested
  // before anything else is called on it.
  if (!m_project) return m_finishedResult >= 0 ? m_finishedResult : 0;
  if (!pages) {
    // The offset objects gathered for the focus numbers are normally passed to the conversion
    // below. Without converted pages they are freed here.
    m_doc.FreeOffsetObjectList();
    return 0;
  }
  // The subpage references with a block of focus numbers of their own
  // duplicate the focus records their subpage's objects left.
  qv::document::NavigationFocus(m_doc).PassOffsetObjectsToConversion(
      m_generic ? dynamic_cast<CPanelProjectConversion*>(m_project.get()) : nullptr);
  return m_project->Convert();
}

void CProjectCompiler::PrepareNavigationFocus() {
  // "(Return)" without a return join leads to a focus number of its own.
  struct Conversion : qv::document::CFocusConversion {
    explicit Conversion(CProjectConversion& p) : project(p) {}
    void SetJoin(int join) override { project.SetJoin(join); }
    CProjectConversion& project;
  } conversion(*m_project);
  m_doc.FreeOffsetObjectList();
  // The counter goes into the focus object and comes back after Prepare, so numbers continue
  // across calls within one compile. CompileProject resets it before it converts.
  qv::document::NavigationFocus focus(m_doc, m_navigationJoinCounter);
  focus.Prepare(&conversion);
  m_navigationJoinCounter = focus.GetFocusCounter();
}

// Gives the conversion the settings that come from the document and the panel library.
// BeginProjectConversion calls it before BeginConvertProject, so these values are in place when
// the conversion begins.
int CProjectCompiler::SetBasicProjectProperties(CProjectConversion* conv, const CString& outputPath) {
  CPrjData* data = m_doc.GetPrjData();
  conv->SetHwnd(m_doc.GetProgram().GetMainWindow());
  conv->SetJoin(data->m_nReturnJoin);
  conv->SetProjectName(outputPath);
  conv->SetTarget(data->m_strPanelType);
  conv->SetProjectType(static_cast<unsigned short>(pnlGetPanelCode()));
  conv->SetPageCountTotal(pnlIsSoundOnlyPanel() ? 1 : m_doc.GetCompiledPageCount());
  conv->SetCompileLog(m_doc.m_bCompileLog);
  // The condition groups as (quiet or wizard) ? 0 : 1, so either mode alone turns the dialog off.
  conv->SetCompileDialog(IsQuietMode() || m_doc.GetProgram().IsWizardMode() ? 0 : 1);
  conv->SetQuorvelVersion(qv::kFileVersion);
  {
    char version[32];
    std::snprintf(version, sizeof version, "%lu", static_cast<unsigned long>(pnlGetVersionNumeric("")));
    conv->SetDatabaseVersion(version);
  }
  conv->SetPanelSize(SIZE{data->m_nPageWidth, data->m_nPageHeight});
  conv->SetBuildBothFonts(data->m_bBuildBothFonts);
  conv->SetForceBuildFonts(0);
  conv->SetPIVRASupport(ProjectHasObjectOfType(35) ? 1 : 0);
  // No family reads the answer yet: the walk over every object waits until
  // one asks.
  const int compilerType = pnlGetCompilerType();
  // These four compiler types get a fixed FALSE. The others get a question that calls back into
  // this compiler, so it must be answered while the compiler lives;
  // ReleaseCurrentProjectConversion asks it before giving the conversion away.
  if (compilerType == 10 || compilerType == 12 || compilerType == 13 || compilerType == 15)
    conv->SetPrjHasImages(FALSE);
  else
    conv->SetPrjHasImagesQuestion([this] { return ProjectUsesImages(); });
  return 1;
}

// The compile time and the basic properties go in first, then the conversion begins, and only then
// do the remaining settings follow. A save-as compile answers 1 after the basic properties and is
// not begun here; a conversion that fails to begin answers 0.
int CProjectCompiler::BeginProjectConversion(CPanelProjectConversion* conv, const CString& outputPath,
                                             HardKeyStep hardKeys) {
  conv->SetCompileTime(m_host->GetCompileTime());
  SetBasicProjectProperties(conv, outputPath);
  if (conv->IsSaveAsCompile()) return 1;
  if (!conv->BeginConvertProject()) return 0;
  CPrjData* data = m_doc.GetPrjData();
  conv->SetSubPageZOrder(data->m_nSubpageZOrder);
  conv->SetNativeLangFont(data->m_bNativeFonts);
  conv->SetInsertRemapFile(m_doc.m_bInsertRemapFile);
  conv->SetRemapFile(m_doc.m_strRemapFile);
  conv->SetSoundFeedBack(data->m_nDigitalJoin2);
  conv->SetSoundMute(data->m_nDigitalJoin3);
  conv->SetClickMute(data->m_nDigitalJoin4);
  // The first index of m_padAreas is the area, the second the value: type, communication, serial
  // number, device. Area 0 feeds the setters ending in _1 and area 1 those ending in _2.
  conv->SetPadType_1(data->m_padAreas[0][0]);
  conv->SetComm_1(data->m_padAreas[0][1]);
  conv->SetSerialNum_1(data->m_padAreas[0][2]);
  conv->SetDeviceID_1(data->m_padAreas[0][3]);
  conv->SetPadType_2(data->m_padAreas[1][0]);
  conv->SetComm_2(data->m_padAreas[1][1]);
  conv->SetSerialNum_2(data->m_padAreas[1][2]);
  conv->SetDeviceID_2(data->m_padAreas[1][3]);
  if (pnlLogicEnabled() && !data->m_interlocks.empty()) {
    const int n = static_cast<int>(data->m_interlocks.size());
    // The number of groups is announced before any group is set, and the groups are then numbered
    // from 0. The joins are copied into a vector to give the setter one plain array, which lives
    // only until the end of the loop step.
    conv->IniInterlockGroup(n);
    for (int i = 0; i < n; ++i) {
      const CInterlockGroup& group = data->m_interlocks[static_cast<size_t>(i)];
      std::vector<int> joins;
      for (INT_PTR j = 0; j < group.m_joins.GetSize(); ++j) joins.push_back(group.m_joins[j]);
      conv->SetInterlockGroup(group.m_strName, i, static_cast<int>(joins.size()), joins.data());
    }
  }
  if (pnlLogicEnabled() && !data->m_sequences.empty()) {
    const int n = static_cast<int>(data->m_sequences.size());
    conv->IniSequenceGroup(n);
    for (int i = 0; i < n; ++i)
      conv->SetSequenceGroup(data->m_sequences[static_cast<size_t>(i)].m_nGroupJoin, i,
                             data->m_sequences[static_cast<size_t>(i)].m_strItems);
  }
  // The project's hard keys, for the families whose project conversion
  // takes them (the generic one hands them over page by page).
  if (hardKeys) hardKeys(*this, *conv);
  conv->SetVersion(static_cast<unsigned long>(CQuorvelApp::GetProductVersionNumber()));
  if (pnlGetPanelCode() == 4 &&
      (pnlIsPcRuntime(m_doc.GetPanelType()) || (pnlGetCompilerType() == 9 && pnlGetPanelType("") != 8)) &&
      !data->m_bSimulationMode)
    ResolveIPTableEntry(nullptr, nullptr, 0, nullptr);
  if (pnlGetPanelCode() == 3 && pnlGetMaxSerialJoin() > 0) {
    conv->SetKeyboardSerialJoin(data->m_nKeyboardSerialJoin);
    conv->SetKeyboard(data->m_bKeyboard);
  }
  char buffer[100] = {0};
  // The call serves only as a yes or no question: the text it puts into the buffer is not read.
  // The same holds for the clip position below.
  if (pnlGetFirstResolution(buffer, sizeof buffer, "")) {
    conv->SetResolutionX(data->m_nPageWidth);
    conv->SetResolutionY(data->m_nPageHeight);
    conv->SetConfig(data->m_strDisplayConfig);
    conv->SetResolution(data->m_strResolution);
    conv->SetRefreshRate(data->m_strRefreshRate);
  }
  if (pnlGetFirstClipPosition(buffer, sizeof buffer)) {
    if (data->m_multiOutputs.GetCount() > 0) {
      // At most three outputs are passed on, however many the project lists. An empty list falls
      // back to the single pair in m_firstOutput, as output 0.
      for (int i = 0; i < data->m_multiOutputs.GetCount() && i < 3; ++i)
        conv->SetAdditionalOutput(i, data->m_multiOutputs.GetAt(i)->m_nResolutionIndex,
                                  data->m_multiOutputs.GetAt(i)->m_nClipValue);
    } else {
      conv->SetAdditionalOutput(0, data->m_firstOutput[0], data->m_firstOutput[1]);
    }
  }
  if (pnlGetWinLayout("")) {
    char rates[100] = {0};
    if (pnlGetRefreshRate(data->m_strResolution, rates, sizeof rates) && !CString(rates).IsEmpty() &&
        CString(rates).Find(data->m_strRefreshRate) < 0)
      data->m_strRefreshRate = rates;
    // The resolution text reads "WIDTHxHEIGHT".
    int width = 0;
    int height = 0;
    // Both numbers must be read before either is used. "1280x800" gives 1280 and 800 and replaces
    // the page size set above; text that does not fit the pattern leaves that size in place.
    if (std::sscanf(data->m_strResolution, "%dx%d", &width, &height) == 2) {
      conv->SetResolutionX(width);
      conv->SetResolutionY(height);
    }
  }
  const int padAreas = pnlHasPadArea("");
  // One or two areas are covered by the fixed setters above, so the list is used only from three
  // on. The loop stops at the shorter of the panel's count and the project's list, and null
  // entries are passed over.
  if (padAreas > 2) {
    conv->IniPadArea(padAreas);
    for (int m = 0; m < padAreas && m < data->m_padAreaList.GetCount(); ++m) {
      const auto* entry = data->m_padAreaList.GetAt(m);
      if (entry) conv->SetPadData(m, entry->m_nCommMethod, entry->m_nDeviceId, entry->m_nSerialJoin, entry->m_nPadType);
    }
  }
  conv->SetTranslucent(data->m_nTranslucency);
  conv->SetOSDType(data->m_nOSDType);
  conv->SetMousePointerType(data->m_nMousePointer);
  if (pnlGetPanelCode() == 14) return PrepareFlashProjectInfo(conv);
  return 1;
}

// A null key gives 0, and so does text that does not begin with a number, because atoi answers 0
// for it.
int CProjectCompiler::GetHardKeyJoin(const HARDKEYS* key, int) const { return key ? std::atoi(key->m_strJoin) : 0; }

// A name that matches no page counts as a page not to compile.
BOOL CProjectCompiler::IsPageToCompile(const CString& name) const {
  CPrjItem* page = m_doc.FindPageByName(name);
  return page && page->GetPageData()->m_bCompile ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// The command-line compile

int CompileFromCommandLine(CPrjDoc& document, CCompileLogWindow& log, qv::IProgressView* progress, ICompileHost* host,
                           BOOL* logSaved) {
  CProjectCompiler compiler(document, &log, progress, host);
  // Both arguments are FALSE, so the run neither offers an upload nor stops to ask about saving a
  // modified project.
  const int result = compiler.RunCompile(FALSE, FALSE);
  log.Flush();
  // The log is saved after a failed compile too. Whether that worked is told only through
  // logSaved, which may be null, and it does not change the compile's result.
  const BOOL saved = log.SaveLog(document.GetProjectFilePath());
  if (logSaved) *logSaved = saved;
  return result;
}

}  // namespace qv::compile
