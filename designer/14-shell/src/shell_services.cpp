// The debug log, the control-command list and the upload-tool hand-off.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "qvapp/appmsgbox.h"
#include "qvcore/byteorder.h"
#include "qvcore/codec.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectops.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/richpages.h"
#include "qvcore/paths.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvshell/shell.h"

// ---- Debug log --------------------------------------------------------------------------

CString CQuorvelShell::GetDebugLogPath() { return qv::JoinPath(qv::GetStateFolder(), "norvane/debug.txt"); }

void CQuorvelShell::RegisterSecret(const CString& secret) {
  if (secret.IsEmpty()) return;
  for (const CString& known : m_secrets)
    if (known == secret) return;
  m_secrets.push_back(secret);
}

CString CQuorvelShell::MaskSecrets(const char* text) const {
  if (!text) return CString("(null)");
  CString masked(text);
  for (const CString& secret : m_secrets) masked.Replace(secret, "********");
  return masked;
}

int CQuorvelShell::DebugLog(const char* text, const char* text2, int value) {
  if (!m_bDebugLog) return 0;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The folder is never made: without it nothing is logged.
  std::FILE* file = std::fopen(qv::NativePath(GetDebugLogPath()).c_str(), "a+");
  if (!file) return 0;
  // Logged text is program text in its code page; the log is read on this
  // system, so it is written as UTF-8.
  std::fprintf(file, "%02d/%02d/%d - %02d:%02d:%02d %s . %s = %d\n", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900,
               utc.tm_hour, utc.tm_min, utc.tm_sec, qv::AnsiToUtf8(MaskSecrets(text).str()).c_str(),
               qv::AnsiToUtf8(MaskSecrets(text2).str()).c_str(), value);
  return std::fclose(file);
}

// ---- Control-command list -------------------------------------------------------------------

namespace {

void CopyField(char* field, size_t size, const CString& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.GetString(), std::min(size - 1, static_cast<size_t>(text.GetLength())));
}

CString FieldText(const char* field, size_t size) { return CString(field, static_cast<int>(strnlen(field, size))); }

}  // namespace

CtrlCommands CQuorvelShell::MakeControlCommand(const CString& name, const CString& key, const CString& value) {
  CtrlCommands record;
  CopyField(record.szControlName, sizeof record.szControlName, name);
  CopyField(record.szPropertyKey, sizeof record.szPropertyKey, key);
  CopyField(record.szValue, sizeof record.szValue, value);
  return record;
}

CString CQuorvelShell::GetControlCommandFilePath() {
  CString folder = GetControlsPath(1);
  // Without a user controls folder the list stays with the user's settings.
  if (folder.IsEmpty()) folder = qv::GetSettingsFolder();
  return qv::JoinPath(folder, "CtrlCommands.bin");
}

void CQuorvelShell::SaveControlCommandList() {
  const std::string path = qv::NativePath(GetControlCommandFilePath());
  if (m_controlCommands.empty()) {
    ::unlink(path.c_str());
    return;
  }
  std::string bytes;
  const size_t count = m_controlCommands.size();
  if (count < 0xFFFF) {
    qv::AppendLE16(bytes, static_cast<std::uint16_t>(count));
  } else {
    bytes.append("\xFF\xFF", 2);
    qv::AppendLE32(bytes, static_cast<std::uint32_t>(count));
  }
  for (const CtrlCommands& record : m_controlCommands)
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CQuorvelShell::LoadControlCommandList() {
  const std::string path = qv::NativePath(GetControlCommandFilePath());
  std::ifstream in(path, std::ios::binary);
  if (in) {
    m_controlCommands.clear();
    unsigned char head[6] = {};
    size_t count = 0;
    if (in.read(reinterpret_cast<char*>(head), 2)) {
      count = qv::LoadLE16(head);
      if (count == 0xFFFF && in.read(reinterpret_cast<char*>(head + 2), 4)) count = qv::LoadLE32(head + 2);
      // A damaged count never reads past the file: only whole records that
      // are there are kept.
      CtrlCommands record;
      for (size_t i = 0; i < count && in.read(reinterpret_cast<char*>(&record), sizeof record); ++i) {
        record.szControlName[sizeof record.szControlName - 1] = '\0';
        record.szPropertyKey[sizeof record.szPropertyKey - 1] = '\0';
        record.szValue[sizeof record.szValue - 1] = '\0';
        m_controlCommands.push_back(record);
      }
    }
  }
  if (!m_pSettings) return;
  CAppSettingValues& values = m_pSettings->GetSettingValues();
  const CString ini = GetIniFilePath();
  values.m_bPackagePrj = std::atoi(qv::shell::ReadIniText(ini, "Properties", "PackagePrj", "0", 10));
  values.m_bQuickEditGlobal = std::atoi(qv::shell::ReadIniText(ini, "Properties", "QuickEditGlobal", "1", 10));
  values.m_bQuickEditEnable = std::atoi(qv::shell::ReadIniText(ini, "Properties", "QuickEditEnable", "1", 10));
  values.m_bIncludeQvz = 0;
  values.m_bRemovePagesDuringSaveAs = 0;
}

int CQuorvelShell::FindControlCommandIndex(const CString& controlName) const {
  for (size_t i = 0; i < m_controlCommands.size(); ++i)
    if (FieldText(m_controlCommands[i].szControlName, sizeof m_controlCommands[i].szControlName) == controlName)
      return static_cast<int>(i);
  return -1;
}

CtrlCommands* CQuorvelShell::FindControlCommand(const CString& controlName) {
  const int index = FindControlCommandIndex(controlName);
  return index < 0 ? nullptr : &m_controlCommands[static_cast<size_t>(index)];
}

void CQuorvelShell::SetControlCommand(const CtrlCommands& record) {
  const CString name = FieldText(record.szControlName, sizeof record.szControlName);
  if (CtrlCommands* existing = FindControlCommand(name)) {
    CopyField(existing->szValue, sizeof existing->szValue, FieldText(record.szValue, sizeof record.szValue));
    CopyField(existing->szPropertyKey, sizeof existing->szPropertyKey,
              FieldText(record.szPropertyKey, sizeof record.szPropertyKey));
    return;
  }
  m_controlCommands.push_back(MakeControlCommand(name, FieldText(record.szPropertyKey, sizeof record.szPropertyKey),
                                                 FieldText(record.szValue, sizeof record.szValue)));
}

void CQuorvelShell::RecordControlCommand(const CString& kind, const CString& key, const CString& command) {
  const CtrlCommands record = MakeControlCommand(kind, key, command);
  SetControlCommand(record);
  const FlashControlCommand kept{FieldText(record.szControlName, sizeof record.szControlName),
                                 FieldText(record.szPropertyKey, sizeof record.szPropertyKey),
                                 FieldText(record.szValue, sizeof record.szValue)};
  std::vector<FlashControlCommand>& mirror = RichPageState().controlCommands;
  for (FlashControlCommand& entry : mirror)
    if (entry.controlType == kept.controlType) {
      entry = kept;
      return;
    }
  mirror.push_back(kept);
}

void CQuorvelShell::RemoveControlCommand(const CString& controlName) {
  const int index = FindControlCommandIndex(controlName);
  if (index >= 0) m_controlCommands.erase(m_controlCommands.begin() + index);
}

void CQuorvelShell::AddControlHelpId(const CString& controlName, const CString& helpIdText) {
  m_controlHelpIds.push_back({controlName, std::atoi(helpIdText)});
}

// ---- Upload tool and output-folder checks -----------------------------------------------------

CString CQuorvelShell::GetUploadToolFolder() {
  return ReadMachineRegistryString("SOFTWARE\\Norvane Electronics Inc.\\Norvane Kestro", "Install Path");
}

BOOL CQuorvelShell::IsUploadToolInstalled() {
  // The tool is reached through its hand-off; where that answers that the
  // tool is not installed, a file left in its folder does not change that.
  if (!m_uploadTool->IsInstalled()) return FALSE;
  const CString folder = GetUploadToolFolder();
  if (folder.IsEmpty()) return FALSE;
  std::error_code ec;
  return std::filesystem::exists(qv::NativePath(qv::JoinPath(folder, "Kestro.exe")), ec) ? TRUE : FALSE;
}

CString CQuorvelShell::MakeUploadParameters(int compilerType, const CString& projectPath, CString& ability) {
  if (compilerType == 14 || compilerType == 16) {
    ability = "EtherWebPages";
    CString text;
    text.Format(
        "QuorvelProjBool=TRUE\nAutoSendBool=FALSE\nMemLocation=InternalFlash\nIncSubDirBool=FALSE\n"
        "SendModBool=FALSE\nLocalDirStr=%s\nRemoteDirStr=\nProjFileStr=\n",
        CPathName(projectPath).GetDirectory().GetString());
    return text;
  }
  ability = "DisplayList";
  return CString("ProjectFilePath=") + projectPath;
}

void CQuorvelShell::SendToUploadTool(const CString& projectPath) {
  if (!m_uploadTool->IsInstalled()) return;
  long connection = 0;
  BOOL connected = FALSE;
  if (!m_uploadTool->GetConnection(connection, connected) || !connected) return;
  CString ability;
  const CString parameters = MakeUploadParameters(pnlGetCompilerType(), projectPath, ability);
  m_uploadTool->SendAbility(connection, ability, parameters);
}

void CQuorvelShell::UploadProject(int) {
  if (IsUploadToolInstalled())
    SendToUploadTool(CString());
  else
    ReportUploadToolMissing();
}

void CQuorvelShell::ReportUploadToolMissing() {
  m_output->Show(TRUE);
  m_output->AddLine(kUploadToolMissing);
  AppMessageBox(kUploadToolMissing, MB_OK | MB_ICONINFORMATION);
}

BOOL CQuorvelShell::CompileDocument(CPrjDoc& document) {
  if (m_bCompileRunning) return FALSE;
  m_output->Clear();
  m_bCompileRunning = TRUE;
  const BOOL compiled = m_compileDriver->Compile(document, *m_output);
  m_bCompileRunning = FALSE;
  return compiled;
}

int CQuorvelShell::CompileForUpload(CPrjDoc& document) {
  if (m_bCompileRunning) return 0;
  const BOOL compiled = CompileDocument(document);
  if (!compiled) m_output->AddLine(document.GetPathName() + ": the project was not compiled; nothing was uploaded.");
  return compiled ? 1 : 0;
}

void CQuorvelShell::MakeUploadServices() {
  qv::document::UploadServices& services = m_projectContext.upload;
  services.compile = [this](CPrjDoc& document) { return CompileForUpload(document); };
  services.compiledFilePath = [this](CPrjDoc& document) { return m_compileDriver->CompiledFilePath(document); };
  // The document asks this once, right before it hands the compiled file
  // over: a missing tool is reported here, so that the designer learns why
  // nothing was uploaded.
  services.uploadToolInstalled = [this]() -> BOOL {
    if (IsUploadToolInstalled()) return TRUE;
    ReportUploadToolMissing();
    return FALSE;
  };
  services.requestUpload = [this](const CString& request) { SendToUploadTool(request); };
}

void CQuorvelShell::OnShowUploadTool() {
  if (IsUploadToolInstalled()) m_uploadTool->ShowTool();
}

void CQuorvelShell::OnPreviewProject(CPrjDoc& document) {
  const CString page = document.PreviewProject();
  if (page.IsEmpty()) return;
  m_urlOpener->Open(qv::AbsolutePath(page).value_or(page));
}

void CQuorvelShell::OnManageAddressBook() {
  if (IsUploadToolInstalled()) {
    m_uploadTool->ManageAddressBook();
    return;
  }
  // The address book is the tool's: without it the designer is told so.
  m_output->Show(TRUE);
  m_output->AddLine(kAddressBookMissing);
  AppMessageBox(kAddressBookMissing, MB_OK | MB_ICONINFORMATION);
}

namespace {

// Creates the probe file for writing; closed and removed again. The error
// number of a failed creation, else 0.
int ProbeFolder(const CString& folder) {
  const std::string probe = qv::NativePath(qv::JoinPath(folder, "~NorvaneAutoSave.txt"));
  // A file that is already there (the user's own) is left alone: the probe
  // must be a new file.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno != EEXIST) return errno;
    return ::access(probe.c_str(), W_OK) == 0 && ::access(qv::NativePath(folder).c_str(), W_OK) == 0 ? 0 : EACCES;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return 0;
}

}  // namespace

BOOL CQuorvelShell::IsFolderUnwritable(const CString& folder) { return ProbeFolder(folder) != 0 ? TRUE : FALSE; }

CString CQuorvelShell::CheckOutputAccess(const CString& folder, const CString& outputFile) {
  const int error = ProbeFolder(folder);
  CString message;
  if (error != 0) {
    message.Format("%s for directory %s", std::strerror(error), folder.GetString());
    return message;
  }
  const std::string output = qv::NativePath(outputFile);
  std::error_code ec;
  if (std::filesystem::exists(output, ec)) {
    // Another program holding the file (an exclusive lock) or a file that
    // cannot be opened counts as in use.
    const int fd = ::open(output.c_str(), O_RDONLY | O_CLOEXEC);
    bool inUse = fd < 0;
    if (fd >= 0) {
      // A record lock for writing (of any process) or an exclusive whole-file
      // lock held by another open of the file.
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      inUse = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_WRLCK;
      if (!inUse && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) inUse = true;
      ::close(fd);
    }
    if (inUse) {
      message.Format("%s is in used. Please close the file and compile project again.", outputFile.GetString());
      return message;
    }
  }
  return CString();
}

CString CQuorvelShell::CheckOutputWritable(const CString& projectPath, const CString& outputPath) {
  return CheckOutputAccess(CPathName(projectPath).GetDirectory(), outputPath);
}
