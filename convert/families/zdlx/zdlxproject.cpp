// The ZDLX project conversion: the keypad families' data file, with the
// panel's load-logic file and its archive.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "qvconvert/compilemessages.h"
#include "qvconvert/panelzipfile.h"
#include "qvconvert/textfonts.h"
#include "qvconvert/zkt.h"
#include "qvcore/atomicfile.h"
#include "qvcore/paths.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progress.h"

// A conversion goes in two halves. BeginConvertProject checks the name and opens progress, and
// EndConvertProject turns the lists gathered from pages and objects into m_file and saves it.
// Packaging is separate: CreateLoadLogic writes a small text file and adds its size to
// m_packageSize, and CreateZozFile hands the project's file list to m_archive.
CZDLXProjectConversion::CZDLXProjectConversion() = default;
CZDLXProjectConversion::~CZDLXProjectConversion() = default;

int CZDLXProjectConversion::BeginConvertProject() {
  if (!IsOK2CreateProject(GetProjectName(), 1)) return 0;
  SetFirstPage(1);
  return OpenProgress();
}

int CZDLXProjectConversion::EndConvertProject() {
  // A result of 0 or more ends the conversion here with that value; a negative one means the full
  // export has to run.
  const int early = EndCompileEarly();
  if (early >= 0) return early;
  ParseProjectName();
  AddReturnJoin();
  m_file.clear();
  WritePanelInfo();
  ExportDataList(GetPageDataList());
  CreateInforPage();
  ExportPageFlipList();
  ExportTextList("~.TextFields", GetTextFieldList(), 13);
  AppendBytes();
  WriteEndofFileIndicator();
  TextFonts().Free();
  // The size is recorded when the save succeeds, while PostCmplCleanup runs either way and
  // supplies the return value.
  if (SaveFile(GetProjectName() ? GetProjectName() : "")) SetTotalUncompressFileSize(static_cast<long>(m_file.size()));
  return PostCmplCleanup();
}

std::string CZDLXProjectConversion::LoadLogicText(const char* projectFileName) {
  char* bin = ReplaceExtension(nullptr, projectFileName ? projectFileName : "", ".bin");
  const std::string data = bin ? bin : "";
  // The text is copied into data first, because bin is released here and both sections below still
  // need the name.
  FreeString(bin);
  std::string text = "[Header]\r\nVersion=1\r\n[LittleEndian]\r\n";
  text += "LoadAndEndIf,\\LittleEndian\\" + data + ",InfoTagIsAffirmative,\"Memory Type 2:\"";
  text += "\r\n[Big Endian]\r\n";
  text += "LoadAndEndIf,\\BigEndian\\" + data + ",InfoTagIsAffirmative,\"Memory Type 1:\"\r\n";
  return text;
}

int CZDLXProjectConversion::CreateLoadLogic(const std::string& folder) {
  ParseProjectName();
  const std::string text = LoadLogicText(GetProjectNameOnly());
  std::string path = folder;
  if (!path.empty() && !qv::IsPathSeparator(path.back())) path += '/';
  path += "~.LoadLogic.ini";
  // Binary mode keeps each \r\n as written, so the bytes on disk match the text.size() added to
  // m_packageSize.
  std::ofstream out(qv::NativePath(path.c_str()), std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The flush brings out a write error that buffering would hide, and a failed file is neither
  // counted nor listed.
  if (!out || !out.flush()) return 0;
  m_packageSize += static_cast<long>(text.size());
  AddToFileList(path.c_str(), 0, 0, 0, 0, 0, 0, 0, 0);
  return 1;
}

int CZDLXProjectConversion::CreateLoadLogic() {
  if (!m_archive) {
    ReportError("The load-logic file needs a package archive; none was given.");
    return 0;
  }
  return CreateLoadLogic(m_archive->GetStagingFolder());
}

int CZDLXProjectConversion::CreateZozFile() {
  if (!m_archive) {
    ReportError("The package needs a package archive; none was given.");
    return 0;
  }
  if (IsCompileLog()) SendCompileMessage(qv::kCompileMessage, 0, "[Adding Data]");
  for (const CFileEntry* entry = GetFileList(); entry; entry = entry->next) {
    if (!entry->name) continue;
    std::string name = entry->name;
    if (name == "~.LocalInfo.qvpage") name = m_archive->GetStagingFolder() + name;
    m_archive->AddFile(name.c_str(), entry->archiveFolder, GetTime());
  }
  const int written = m_archive->WriteArchive();
  // This replaces the total set by EndConvertProject with the package's running sum, whether or
  // not the archive was written.
  SetTotalUncompressFileSize(m_packageSize);
  return written ? 1 : 0;
}
