// The control library's catalogue: descriptions, categories, favourites
// and DSP controls.
#include "qvcontrollib/flashctrlmgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvcore/paths.h"
#include "qvxml/xmlread.h"
#include "libtext.h"

namespace fs = std::filesystem;

namespace {

bool IsControlFile(const CString& path) {
  std::error_code ec;
  return fs::is_regular_file(qv::NativePath(path), ec);
}

// The value of the first child node of the first element of that name;
// false when there is no such element. `hasChild` tells whether the
// element has a child node at all.
bool ReadValue(const TiXmlElement* root, const char* name, CString& out, bool* hasChild = nullptr) {
  const TiXmlElement* element = qv::controllib::FindFirst(root, name);
  if (!element) return false;
  const TiXmlNode* first = element->FirstChild();
  if (hasChild) *hasChild = first != nullptr;
  out = first ? CString(first->Value()) : CString();
  return true;
}

// The decimal number between the third character and the first "-" from
// the fourth on; false when the name has no such "-".
bool NumberOfCategory(const CString& name, int& number) {
  const int dash = name.Find('-', 3);
  if (dash < 0) return false;
  number = std::atoi(name.Mid(3, dash - 3).GetString());
  return true;
}

// The label of a numbered category: the text after the first "]" and one
// more character.
CString LabelOfCategory(const CString& name) {
  const int bracket = name.Find(']');
  return bracket < 0 ? name : name.Mid(bracket + 2);
}

}  // namespace

CFlashCtrlMgr::CFlashCtrlMgr() = default;
CFlashCtrlMgr::~CFlashCtrlMgr() = default;

void CFlashCtrlMgr::SetFolder(int which, const CString& folder) {
  if (which >= 0 && which < 4) m_folders[which] = folder;
}

CString CFlashCtrlMgr::GetFolder(int which) const { return which >= 0 && which < 4 ? m_folders[which] : CString(); }

int CFlashCtrlMgr::Load(const CString&, int mode) {
  switch (mode) {
    case 0: LoadThemes(); [[fallthrough]];
    case 2:
      LoadControlPackages();
      LoadControls(nullptr);
      return 0;
    case 1: LoadThemes(); return 0;
    case 3: {
      int count = 0;
      if (!m_folders[3].IsEmpty()) count += CountPackageFiles(m_folders[3], " [User]");
      if (!m_folders[1].IsEmpty()) count += CountPackageFiles(m_folders[1], " [User]");
      if (!m_folders[0].IsEmpty()) count += CountPackageFiles(m_folders[0], " [System]");
      return count;
    }
    default: return 0;
  }
}

int CFlashCtrlMgr::LoadControls(const char* extraFolder) {
  m_controls.clear();
  m_damaged.clear();
  LoadFavorites();
  int count = 0;
  for (int i = 0; i < 3; ++i)
    if (!m_folders[i].IsEmpty()) count += ScanControlFolder(m_folders[i]);
  if (extraFolder && *extraFolder) count += ScanControlFolder(extraFolder);
  AddCategory("Favorites", 0);
  AddCategory("DataSources", 0);
  ReportDamagedDescriptions();
  return count;
}

void CFlashCtrlMgr::ReportDamagedDescriptions() {
  if (!m_damaged.empty()) m_problems.push_back(qv::controllib::SkippedSummary("control description", m_damaged));
  m_damaged.clear();
}

int CFlashCtrlMgr::ScanControlFolder(const CString& packageFolder) {
  m_heldDataSources.clear();
  const CString controls = qv::JoinPath(packageFolder, "controls");
  std::error_code ec;
  int count = 0;
  if (fs::is_directory(qv::NativePath(controls), ec)) {
    // The file system's order is not stable between machines; name order
    // keeps the library the same wherever it is read.
    std::vector<std::string> names;
    for (fs::directory_iterator it(qv::NativePath(controls), ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.empty() || name[0] == '~') continue;
      if (name.size() < 4 || CString(name.c_str()).Right(4).CompareNoCase(".xml") != 0) continue;
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      CFlashCtrlProp entry;
      const CString path = qv::JoinPath(controls, qv::FromNativePath(name));
      ReadControlXml(packageFolder, path, &entry);
      entry.m_strDescFile = path;
      if (entry.m_strCategory == "DataSources")
        m_heldDataSources.push_back(entry);
      else
        m_controls.push_back(entry);
      ++count;
      if (!entry.m_strControlName.IsEmpty() && !entry.m_strHelpId.IsEmpty())
        m_host->AddControlHelpId(entry.m_strControlName, entry.m_strHelpId);
    }
  }
  m_controls.insert(m_controls.end(), m_heldDataSources.begin(), m_heldDataSources.end());
  m_heldDataSources.clear();
  return count;
}

int CFlashCtrlMgr::ReadControlXml(const CString& packageFolder, const CString& descFile, CFlashCtrlProp* entry) {
  if (packageFolder.IsEmpty() || !entry) return 0;
  // A damaged description is noted for the one summary line of the load
  // (a library read at every start must not stop it with a question per
  // file); its entry keeps only its file.
  TiXmlDocument doc;
  std::string why;
  if (!qv::xml::Load(doc, qv::NativePath(descFile), TIXML_ENCODING_UNKNOWN, &why)) {
    m_damaged.push_back(descFile + " " + why.c_str());
    return 0;
  }
  const TiXmlElement* root = doc.RootElement();
  const CString rootName = root ? CString(root->Value()) : CString();
  if (!root || (rootName.CompareNoCase("root") != 0 && rootName.CompareNoCase("Norvane") != 0 &&
                rootName.CompareNoCase("CapabilityList") != 0)) {
    m_damaged.push_back(descFile + ": the root tag of the xml file is not recognized");
    return 0;
  }
  CFlashCtrlProp read = *entry;
  CString value;
  const CString controls = qv::JoinPath(packageFolder, "controls");
  if (ReadValue(root, "TargetControl", value)) {
    read.m_strMovieName = value;
    // A movie named outside the folder is none of the library's.
    const std::optional<CString> movie = qv::ConfinedJoin(controls, value);
    read.m_strMoviePath = value.Find(".swf") >= 0 && movie ? *movie : controls;
    read.m_strDescFile = descFile;
  }
  if (ReadValue(root, "IsDSP", value) && value == "true") {
    read.m_bIsDsp = 1;
    read.m_strCategory = "DataSources";
  }
  if (ReadValue(root, "IsDataSource", value) && value == "true") {
    read.m_bIsDataSource = 1;
    read.m_strCategory = "DataSources";
  }
  if (ReadValue(root, "CategoryName", value)) {
    if (!read.m_bIsDsp && !read.m_bIsDataSource) read.m_strCategory = value;
    const int number = AddCategory(read.m_strCategory, 0);
    if (number >= 0) read.m_nCategoryNumber = number;
  }
  if (ReadValue(root, "ControlName", value)) read.m_strControlName = value;
  bool hasChild = false;
  if (ReadValue(root, "Thumbnail", value, &hasChild)) {
    if (!hasChild) {
      read.m_strThumbnailName.Empty();
      read.m_strThumbnailPath.Empty();
    } else {
      read.m_strThumbnailName = value;
      // Each candidate inside its own folder: a name that leaves them (an
      // absolute name, "..") gives no picture.
      const std::optional<CString> candidates[3] = {qv::ConfinedJoin(controls, value),
                                                    qv::ConfinedJoin(qv::JoinPath(packageFolder, "icons"), value),
                                                    qv::ConfinedJoin(qv::JoinPath(m_folders[1], "icons"), value)};
      read.m_strThumbnailPath = qv::ConfinedJoin(qv::JoinPath(m_folders[0], "icons"), value).value_or(CString());
      for (const std::optional<CString>& candidate : candidates)
        if (candidate && IsControlFile(*candidate)) {
          read.m_strThumbnailPath = *candidate;
          break;
        }
    }
  }
  if (ReadValue(root, "HelpID", value, &hasChild)) read.m_strHelpId = hasChild ? value : CString("0");
  if (ReadValue(root, "IsDataSourceControl", value)) read.m_bIsDataSourceControl = value == "true" ? 1 : 0;
  if (read.m_bIsDataSourceControl && ReadValue(root, "DataSourceType", value)) read.m_strDataSourceType = value;
  if (ReadValue(root, "DataSourceMaxInstances", value)) read.m_nDataSourceMax = std::atoi(value.GetString());
  *entry = read;
  return 1;
}

// ---- categories ----------------------------------------------------------------

int CFlashCtrlMgr::AddCategory(const CString& name, int position) {
  if (name.IsEmpty() || name == "Deprecated" || name == "Subpage" || name == "Page") return -1;
  const auto found = std::find(m_categories.begin(), m_categories.end(), name);
  if (found != m_categories.end()) {
    if (name != "DataSources") return -1;
    m_categories.erase(found);
    --m_nCategoryCounter;
  }
  if (m_categories.empty()) {
    m_categories.push_back(name);
    m_nCategoryCounter = 0;
    return m_nCategoryCounter;
  }
  if (position < 1) {
    m_categories.push_back(name);
  } else {
    auto where = m_categories.end();
    for (auto it = m_categories.begin(); it != m_categories.end(); ++it) {
      int number = 0;
      if (NumberOfCategory(*it, number) && number > position) {
        where = it;
        break;
      }
    }
    // Not stopped: before the last category, which keeps "DataSources" last.
    if (where == m_categories.end()) where = m_categories.end() - 1;
    m_categories.insert(where, name);
  }
  return ++m_nCategoryCounter;
}

CString CFlashCtrlMgr::GetCategoryName(int index) const {
  return index >= 0 && index < GetCategoryCount() ? m_categories[static_cast<size_t>(index)] : CString();
}

int CFlashCtrlMgr::GetCategoryIndex(const CString& name) const {
  const auto found = std::find(m_categories.begin(), m_categories.end(), name);
  return found == m_categories.end() ? -1 : static_cast<int>(found - m_categories.begin());
}

int CFlashCtrlMgr::CountCategoriesWithLabel(const CString& label) const {
  return static_cast<int>(std::count_if(m_categories.begin(), m_categories.end(), [&](const CString& name) {
    return name.Find('-') >= 0 && LabelOfCategory(name).CompareNoCase(label) == 0;
  }));
}

int CFlashCtrlMgr::GetCategoryNumber(const CString& label) const {
  for (const CString& name : m_categories) {
    if (name.Find('-') < 0 || LabelOfCategory(name).CompareNoCase(label) != 0) continue;
    int number = -1;
    return NumberOfCategory(name, number) ? number : -1;
  }
  return -1;
}

// ---- entries -------------------------------------------------------------------

CFlashCtrlProp* CFlashCtrlMgr::GetControl(int index) {
  return index >= 0 && index < GetControlCount() ? &m_controls[static_cast<size_t>(index)] : nullptr;
}

CFlashCtrlProp* CFlashCtrlMgr::GetControlByName(const CString& name) { return FindControl(name, CString()); }

CFlashCtrlProp* CFlashCtrlMgr::FindControl(const CString& name, const CString& category) {
  for (CFlashCtrlProp& entry : m_controls)
    if (entry.m_strControlName == name && (category.IsEmpty() || entry.m_strCategory == category)) return &entry;
  return nullptr;
}

CFlashCtrlProp* CFlashCtrlMgr::FindControlByMovie(const CString& category, const CString& movieName) {
  for (CFlashCtrlProp& entry : m_controls)
    if (entry.m_strCategory == category && entry.m_strMovieName == movieName) return &entry;
  return nullptr;
}

void CFlashCtrlMgr::RemoveCategoryControls(const CString& category) {
  if (m_controls.empty()) return;
  for (size_t i = 0; i < m_controls.size();) {
    m_host->PumpMessages();
    if (m_controls[i].m_strCategory == category)
      m_controls.erase(m_controls.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

// ---- favourites ------------------------------------------------------------------

int CFlashCtrlMgr::FindFavorite(const CString& name) const {
  for (INT_PTR i = 0; i < m_favorites.GetSize(); ++i)
    if (m_favorites[i] == name) return static_cast<int>(i);
  return -1;
}

void CFlashCtrlMgr::RemoveFavorite(const CString& name) {
  const int index = FindFavorite(name);
  if (index >= 0) m_favorites.RemoveAt(index);
}

namespace {

void WriteStringList(const CString& path, CStringArray& list) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return;
  CArchive ar(&file, CArchive::store, 4096);
  list.Serialize(ar);
  ar.Close();
  file.Close();
}

// False when the file does not open.
bool ReadStringList(const CString& path, CStringArray& list) {
  CFile file;
  if (!file.Open(path, CFile::modeRead)) return false;
  CArchive ar(&file, CArchive::load, 4096);
  list.Serialize(ar);
  return true;
}

}  // namespace

void CFlashCtrlMgr::SaveFavorites() {
  if (m_folders[0].IsEmpty()) return;
  try {
    WriteStringList(qv::JoinPath(m_folders[0], "Favorites.bin"), m_favorites);
  } catch (const CException&) {
    // A favourites file that cannot be written keeps the list for the
    // next time; nothing else depends on it.
  }
}

void CFlashCtrlMgr::LoadFavorites() {
  if (m_folders[0].IsEmpty()) return;
  CStringArray read;
  try {
    if (!ReadStringList(qv::JoinPath(m_folders[0], "Favorites.bin"), read)) return;
  } catch (const CException&) {
    return;  // a damaged file leaves the list as it is
  }
  m_favorites.Copy(read);
}

// ---- DSP controls ------------------------------------------------------------------

CFlashCtrlProp* CFlashCtrlMgr::FindDspControl(const CFlashCtrlProp& probe) {
  for (CFlashCtrlProp& entry : m_controls)
    if (entry.m_bIsDsp && entry.m_strCategory == probe.m_strCategory && entry.m_strMovieName == probe.m_strMovieName &&
        entry.m_strControlName == probe.m_strControlName)
      return &entry;
  return nullptr;
}

int CFlashCtrlMgr::AddDspControl(const CString& dspCategory, const CDspParameter& parameter) {
  CString projectPath;
  if (!m_host->GetCurrentProject(projectPath)) return 0;
  CString templateName;
  if (parameter.m_strType == "Digital")
    templateName = "DSP_Button";
  else if (parameter.m_strType == "Preset")
    templateName = "DSP_Preset_Button";
  else if (parameter.m_strType == "Enumeration")
    templateName = "DSP_Enumeration";
  else if (parameter.m_strType == "Analog")
    templateName = parameter.m_nAnalogStyle == 0   ? "DSP_FaderSlider"
                   : parameter.m_nAnalogStyle == 1 ? "DSP_VUMeter"
                                                   : "";
  else
    templateName.Format("DSP_%s", parameter.m_strType.GetString());
  const CFlashCtrlProp* found = FindControlByMovie("DataSources", templateName);
  if (!found) return 0;
  CFlashCtrlProp entry = *found;
  entry.m_strCategory = dspCategory;
  entry.m_nCategoryNumber = GetCategoryIndex(dspCategory);
  entry.m_strControlName = parameter.m_strName;
  entry.m_strDspLabel.Format("%s:DSP(%d)", parameter.m_strName.GetString(), parameter.m_nDataSourceNumber);
  entry.m_bIsDsp = 1;
  entry.m_nDataSourceNumber = parameter.m_nDataSourceNumber;
  entry.m_strProjectPath = projectPath;
  if (!FindDspControl(entry)) m_controls.push_back(entry);
  return 1;
}

int CFlashCtrlMgr::UnloadDspControls(const CString& prefix) {
  CString projectPath;
  if (!m_host->GetCurrentProject(projectPath)) return 0;
  if (m_categories.empty()) return 1;
  const bool owns = m_host->BeginDocumentProgress(GetCategoryCount() + 2, "Unloading DSP Controls. Please wait...");
  for (size_t i = 0; i < m_categories.size();) {
    m_host->StepDocumentProgress();
    const CString name = m_categories[i];
    if (name.Left(3) == prefix && name != "DataSources") {
      RemoveCategoryControls(name);
      m_categories.erase(m_categories.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  m_host->StepDocumentProgress();
  if (owns) m_host->EndDocumentProgress();
  return 1;
}

int CFlashCtrlMgr::GetImageKind(const CString& fileName) {
  struct Kind {
    const char* tail;
    int kind;
  };
  // Four-letter endings first, so that ".wbmp" is not taken for ".bmp".
  static const Kind kKinds[] = {{"wbmp", 9}, {"jpeg", 3}, {"tiff", 6}, {"bmp", 1},  {"gif", 2},  {"jpg", 3},
                                {"png", 4},  {"ico", 5},  {"tif", 6},  {"tga", 7},  {"pcx", 8},  {"wmf", 10},
                                {"emf", 10}, {"j2k", 11}, {"jp2", 11}, {"j2c", 12}, {"jpc", 12}, {"pgx", 13},
                                {"pnm", 14}, {"pgm", 14}, {"ppm", 14}, {"ras", 15}};
  for (const Kind& k : kKinds)
    if (qv::controllib::EndsWithNoCase(fileName, k.tail)) return k.kind;
  return 0;
}

std::vector<CString> CFlashCtrlMgr::TakeProblems() {
  std::vector<CString> taken;
  taken.swap(m_problems);
  return taken;
}

void CFlashCtrlMgr::Report(const CString& package, const std::string& why) {
  CString line;
  line.Format("WARNING! The package %s cannot be unpacked and was skipped: %s", package.GetString(), why.c_str());
  m_problems.push_back(line);
}
