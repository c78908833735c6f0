// The devices of a Kelvo Graphics project's data sources: each data
// source's DSP files (XML scripts kept in the project record's tree) are
// written as ".dsx" files into a folder beside the project and packed into
// the devices archive ("<project>.Devices"), which the control system's
// programming tool reads. The compile only checks that every data source
// has a Kelvo Object ID.
//
// A DSP file's name comes from the project file: only a plain file name is
// written (no folder part), so a name can never place a file outside the
// devices folder.
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvcompile/compiledriver.h"
#include "qvconvert/compilemessages.h"
#include "qvconvert/nvzip.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvproperties/property.h"
#include "qvxml/xmlread.h"

namespace qv::compile {

namespace {

namespace fs = std::filesystem;

constexpr const char kDspDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-16\" ?>";

std::string Native(const CString& path) { return qv::NativePath(path); }

int Number(const CProperty* p) { return p ? std::atoi(p->GetValue()) : 0; }

bool IsPlainName(const CString& name) {
  if (name.IsEmpty() || name == "." || name == "..") return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == '/' || c == '\\') return false;
  }
  return true;
}

// Empties the folder (sub-folders too) and removes it.
void RemoveFolder(const CString& folder) {
  std::error_code ec;
  fs::remove_all(Native(folder), ec);
}

}  // namespace

CString CProjectCompiler::DevicesFolder() const { return m_doc.GetPathName() + ".Devices"; }

CString CProjectCompiler::DevicesArchivePath() const {
  const CString path = m_doc.GetPathName();
  return path.Left(std::max(0, path.GetLength() - 4)) + ".Devices";
}

void CProjectCompiler::ProcessDataSourceDevices(CProperty* root, int checkOnly) {
  if (!root) return;
  if (ExportOrCheckDataSources(root, checkOnly ? 0 : 1, checkOnly) == 1) PackDevicesArchive();
}

int CProjectCompiler::ExportOrCheckDataSources(CProperty* root, int exportFiles, int check) {
  const CProperty* count = root ? root->FindPropertyByName("DataSourceCount", 1) : nullptr;
  if (!count) return 0;
  const int n = std::atoi(count->GetValue());
  int result = 0;
  for (int i = 1; i <= n; ++i) {
    CString name;
    name.Format("DataSource uid=\"%d\"", i);
    if (exportFiles) {
      if (const CProperty* node = root->FindPropertyByDisplayName(name))
        if (ExportDataSourceDspFiles(node, name) == 1) result = 1;
    }
    if (check) CheckDataSourceKelvoObjectId(root, name, i);
  }
  return result;
}

int CProjectCompiler::ExportDataSourceDspFiles(const CProperty* node, const CString& name) {
  if (!node || node->GetDisplayName() != name) return 0;
  const CProperty* files = node->FindPropertyByName("DSPFiles", 1);
  const CProperty* count = files ? files->FindPropertyByName("NumFiles", 1) : nullptr;
  if (!count) return 0;
  const int n = Number(count);
  const CString folder = DevicesFolder();
  int result = 0;
  for (int i = 1; i <= n; ++i) {
    CString label;
    label.Format("File uid=\"%d\"", i);
    const CProperty* file = files->FindPropertyByDisplayName(label);
    if (!file || CString(file->GetValue()).IsEmpty()) continue;
    const CProperty* script = file->FindPropertyByName("XMLScript", 1);
    if (!script || CString(script->GetValue()).IsEmpty()) continue;
    CString fileName = file->GetValue();
    if (!IsPlainName(fileName)) {
      CString line;
      line.Format("The device file name \"%s\" of %s is not a plain file name; it was not exported.",
                  fileName.GetString(), name.GetString());
      SendMessage(qv::kCompileWarning, 0, line);
      continue;
    }
    if (fileName.GetLength() < 4 || fileName.Right(4).CompareNoCase(".dsx") != 0) fileName += ".dsx";
    std::error_code ec;
    fs::create_directories(Native(folder), ec);
    // The script's markup before its UTF-16 declaration; a script without
    // one (as a device file imported into the project is kept) is written
    // whole rather than as an empty file.
    const CString text = script->GetValue();
    const int at = text.Find(kDspDeclaration);
    const CString markup = at < 0 ? text : text.Left(at);
    TiXmlDocument document;
    qv::xml::Parse(document, markup.str(), TIXML_DEFAULT_ENCODING, nullptr);
    if (!document.SaveFile(Native(folder + "/" + fileName).c_str())) {
      // Nothing of it would reach the archive: said, not counted.
      CString line;
      line.Format("The device file %s could not be written into %s.", fileName.GetString(), folder.GetString());
      SendMessage(qv::kCompileWarning, 0, line);
      continue;
    }
    result = 1;
  }
  return result;
}

int CProjectCompiler::PackDevicesArchive() {
  const CString folder = DevicesFolder();
  CString archive = DevicesArchivePath();
  m_packedDevicesArchive.Empty();
  std::error_code ec;
  if (fs::exists(Native(archive), ec)) {
    CString question;
    question.Format(
        "The project file %s already exists. Would you like to overwrite ?\nYES - will overwrite the existing "
        "file.\nNO - will create new file with a different name.\nCANCEL - cancels the operation.",
        archive.GetString());
    const int answer = AppMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
      fs::remove(Native(archive), ec);
    } else if (answer == IDNO) {
      const CString stem = archive.Left(archive.GetLength() - static_cast<int>(std::strlen(".Devices")));
      for (int k = 1;; ++k) {
        archive.Format("%s(%d).Devices", stem.GetString(), k);
        if (!fs::exists(Native(archive), ec)) break;
      }
    } else {
      RemoveFolder(folder);
      return 0;
    }
  }
  {
    CNvZip zip(Native(archive).c_str());
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Native(folder), ec))
      if (entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::string path = file.string();
      zip.AddFile(path.data(), 1);
    }
    zip.Close();
  }
  m_packedDevicesArchive = archive;
  SendMessage(qv::kCompileMessage, 0, "[Export Devices]");
  SendMessage(qv::kCompileMessage, 0, archive);
  RemoveFolder(folder);
  return 0;
}

bool CProjectCompiler::ExportDataSourceRows(const std::vector<CProperty*>& rows, int selectionKind) {
  m_packedDevicesArchive.Empty();
  if (m_doc.GetPathName().IsEmpty()) return false;
  bool written = false;
  bool rowsWritten = false;
  for (CProperty* row : rows) {
    if (!row) continue;
    const CString label = row->GetDisplayName();
    if (selectionKind == -1 && label.Find("DataSources") >= 0) {
      // The whole list packs its own archive.
      if (ExportOrCheckDataSources(row, 1, 0) == 1) {
        written = true;
        PackDevicesArchive();
      }
    } else if (selectionKind != -1 && ExportDataSourceDspFiles(row, label) == 1) {
      written = rowsWritten = true;
    }
  }
  if (rowsWritten) PackDevicesArchive();
  return written;
}

void CProjectCompiler::CheckDataSourceKelvoObjectId(const CProperty* root, const CString& name, int n) {
  const CProperty* node = root ? root->FindPropertyByDisplayName(name) : nullptr;
  const CProperty* id = node ? node->FindPropertyById(48) : nullptr;
  if (id && std::atoi(id->GetValue()) == 0) {
    CString line;
    line.Format(
        "Data Source-%d in the project-level properties has an unassigned Kelvo Object ID. ZKGD for Data "
        "Source-%d will not be generated.\n",
        n, n);
    SendMessage(qv::kCompileWarning, 0, line);
  }
}

}  // namespace qv::compile
