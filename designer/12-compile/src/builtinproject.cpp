// The built-in project compile: some panels carry a template project in a
// password-protected archive, which is compiled together with the
// designer's project into one output.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "qvapp/app.h"
#include "qvcore/nocase.h"
#include "qvcompile/compiledriver.h"
#include "qvconvert/zkt.h"
#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace qv::compile {

namespace {

// Device databases from this version on keep their built-in projects in
// their own template folder.
constexpr DWORD kDatabaseTemplatesVersion = 10100000;

bool IsFile(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && fs::is_regular_file(qv::NativePath(path), ec);
}

}  // namespace

CString BuiltInProjectPassword(const CQuorvelApp& program) {
  return qv::GetProfileText(program.GetIniFilePath(), kBuiltInPasswordSection, kBuiltInPasswordKey,
                            kDefaultBuiltInPassword);
}

CString CProjectCompiler::LocateBuiltInProject(const CString& builtInName) const {
  // The name may carry a folder part written with backslashes.
  CString relative = builtInName;
  relative.Replace('\\', '/');
  if (pnlGetVersionNumeric("") >= kDatabaseTemplatesVersion) {
    const CString database = m_host->GetDatabaseFolder();
    if (!database.IsEmpty()) {
      const std::optional<CString> candidate =
          qv::ConfinedJoin(database + "/Templates/Quorvel", qv::FileNameOf(relative));
      if (candidate && IsFile(*candidate)) return *candidate;
    }
  }
  const CString iniFolder = CPathName(m_doc.GetProgram().GetIniFilePath()).GetDirectory();
  const std::optional<CString> candidate = qv::ConfinedJoin(iniFolder, relative);
  return candidate && IsFile(*candidate) ? *candidate : CString();
}

CString CProjectCompiler::CompileBuiltInProject(const char* builtInName) {
  m_builtInCompiled = FALSE;
  const CString archive = LocateBuiltInProject(CString(builtInName ? builtInName : ""));
  if (archive.IsEmpty()) {
    m_builtIn = FALSE;
    return CString();
  }
  const CString folder = CPathName(archive).GetDirectory() + "/BuiltInTemp/";
  const std::string nativeFolder = qv::NativePath(folder);
  std::error_code ec;
  // What an earlier compile left there goes first (files only).
  if (fs::is_directory(nativeFolder, ec)) {
    for (const auto& entry : fs::directory_iterator(nativeFolder, ec))
      if (!entry.is_directory(ec)) fs::remove(entry.path(), ec);
    fs::remove(nativeFolder, ec);
  }
  std::string why;
  if (!qv::zip::ExtractAll(qv::NativePath(archive), nativeFolder,
                           BuiltInProjectPassword(m_doc.GetProgram()).GetString(), nullptr, &why)) {
    // The reason names the entry, never the password.
    SendMessage(qv::kCompileError, 0, CString(("The built-in project could not be extracted. " + why).c_str()));
    m_builtIn = FALSE;
    return folder;
  }

  CQuorvelApp& app = m_doc.GetProgram();
  m_builtIn = TRUE;
  const BOOL wasOpeningTemplate = app.m_bOpeningTemplate;
  app.m_bOpeningTemplate = TRUE;
  auto leave = [&](const CString& result) {
    app.m_bOpeningTemplate = wasOpeningTemplate;
    return result;
  };
  // The first template project among the extracted files, by name.
  std::vector<std::string> templates;
  for (const auto& entry : fs::directory_iterator(nativeFolder, ec)) {
    const std::string name = entry.path().string();
    if (!entry.is_directory(ec) && name.size() > 4 && qv::EndsWithNoCase(name, ".qvt"))
      templates.push_back(entry.path().string());
  }
  std::sort(templates.begin(), templates.end());
  if (templates.empty()) {
    SendMessage(qv::kCompileError, 0, "The built-in project holds no template project.");
    m_builtIn = FALSE;
    return leave(folder);
  }
  const std::string nativeTemplate = templates.front();
  const CString templatePath = qv::FromNativePath(nativeTemplate);
  ::chmod(nativeTemplate.c_str(), S_IRUSR | S_IWUSR);
  CPrjDoc* templateDoc = qv::document::OpenProjectFile(m_doc.GetProgram(), templatePath, m_doc.GetPanelType());
  if (!templateDoc || templateDoc == &m_doc) {
    SendMessage(qv::kCompileError, 0, "The template project of the built-in project could not be opened.");
    m_builtIn = FALSE;
    fs::remove(nativeTemplate, ec);
    return leave(folder);
  }

  {
    // The template is set up and converted by a compile of its own that
    // writes into this compile's log; its conversion then takes the
    // designer's pages.
    CProjectCompiler templateCompiler(*templateDoc, m_log, nullptr, m_host);
    templateCompiler.m_sharedWatch = ProgressWatch();
    templateCompiler.SetGenericConversionFactory(m_genericFactory);
    templateCompiler.SetBuiltInFlag(TRUE);
    templateCompiler.SetPageLineFlag(FALSE);
    templateDoc->SetCompileMessageSink([this](BOOL error, const CString& text, int kind) {
      if (error)
        SendCompileError(text);
      else
        ReportCompileWarning(static_cast<WPARAM>(kind), text.GetString());
    });
    CPathName output(m_doc.GetProjectFilePath());
    templateCompiler.BuildCompileOutputPath(output);
    CPrjItem* templateFirst = templateDoc->FindPageByName(templateDoc->GetFirstPageName());
    templateDoc->GetPrjData()->m_nReturnJoin = m_doc.GetPrjData()->m_nReturnJoin;
    templateCompiler.ConvertProject(templateFirst, output.GetPath(), 0);
    m_warnings += templateCompiler.GetWarningCount();
    m_errors += templateCompiler.GetErrorCount();
    m_internationalWarnings += templateCompiler.GetInternationalWarningCount();
    SetCurrentProjectConversion(templateCompiler.ReleaseCurrentProjectConversion());
    templateDoc->SetCompileMessageSink(nullptr);
  }
  if (m_project) {
    if (auto* zkt = dynamic_cast<CZKTProjectConversion*>(m_project.get())) zkt->SetBuiltInPrj(0);
    // The project's own pages, its first page among them, follow the
    // template's.
    const int pages = m_errors == 0 && !m_canceled ? ConvertRemainingPages() : 0;
    const int result = FinishConversion(pages && m_errors == 0 && !m_canceled ? 1 : 0);
    m_builtInCompiled = result ? TRUE : FALSE;
  }
  templateDoc->OnCloseDocument();
  app.RemoveRecentFile(templatePath);
  m_builtIn = FALSE;
  fs::remove(nativeTemplate, ec);
  return leave(folder);
}

}  // namespace qv::compile
