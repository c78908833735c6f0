// The scripted controls' packages: their manifests, pictures and unpacked
// folders.
#include "qvcontrollib/pivrapkgmgr.h"

#include <sys/stat.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "qvcore/paths.h"
#include "qvsettings/profile.h"
#include "qvxml/xmlread.h"
#include "qvzip/zip.h"
#include "libtext.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kManifestLimit = 1u << 20;  // bytes of a manifest
constexpr std::uint64_t kPictureLimit = 4u << 20;   // bytes of a package picture

bool SameNoCase(const char* a, const char* b) { return CString(a).CompareNoCase(b) == 0; }

using qv::controllib::FindAll;
using qv::controllib::ValueOf;

// Searches the whole subtree rather than the direct children, so an element nested deeper counts
// too. Without a match ValueOf gets null and the result is empty.
CString FirstValue(const TiXmlElement* parent, const char* name) {
  return ValueOf(qv::controllib::FindFirst(parent, name));
}

// A missing attribute and an empty one both come back empty. Where the difference matters, as for
// Deprecated in ReadManifest, the element is asked directly.
CString Attribute(const TiXmlElement* element, const char* name) {
  const char* value = element->Attribute(name);
  return value ? CString(value) : CString();
}

// A text taken as a boolean the way an automation variant converts it:
// "true" or "false" in any case, or a number (non-zero is true).
bool ParseVariantBool(const CString& text, bool& out) {
  CString t = text;
  t.Trim();
  // The comma stores the value in out and then returns true: the return value says whether the
  // text could be converted, not what it says.
  if (t.CompareNoCase("true") == 0) return out = true, true;
  if (t.CompareNoCase("false") == 0) return out = false, true;
  if (t.IsEmpty()) return false;
  char* end = nullptr;
  const double number = std::strtod(t.GetString(), &end);
  // Anything left after the number refuses the whole text: "-1" and "0.5" give true, "0" gives
  // false, while "1x" and "yes" are no booleans.
  if (!end || *end) return false;
  out = number != 0;
  return true;
}

struct FileFacts {
  bool ok = false;
  long time = 0;
  long size = 0;
};

FileFacts FactsOf(const CString& path) {
  FileFacts facts;
  struct stat st {};
  if (::stat(qv::NativePath(path).c_str(), &st) != 0) return facts;
  facts.ok = true;
  // Keeps the low 32 bits as a signed number, so 2147483648 becomes -2147483648. The stamp file is
  // written from this value and compared with it, so both sides wrap alike.
  facts.time = static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(st.st_mtime)));
  facts.size = static_cast<long>(st.st_size);
  return facts;
}

CString ReadIni(const CString& file, const char* section, const char* key) {
  char buffer[256] = {};
  GetPrivateProfileString(section, key, "", buffer, sizeof buffer, file);
  return buffer;
}

}  // namespace

CPivraPkgMgr::CPivraPkgMgr(const CString& installedFolder) : m_installedFolder(installedFolder) {}

CPivraPkgMgr::~CPivraPkgMgr() { Clear(); }

// The folder order matters: records are appended as found and FindPackage takes the first match,
// so an installed package comes before the same one in the settings or extra folder. Pointers from
// FindPackage do not outlive this call.
int CPivraPkgMgr::Load(const char* extraFolder) {
  Clear();
  m_damaged.clear();
  int count = 0;
  if (!m_installedFolder.IsEmpty()) count += ScanFolder(m_installedFolder);
  if (!m_settingsFolder.IsEmpty()) count += ScanFolder(m_settingsFolder);
  if (extraFolder && *extraFolder) count += ScanFolder(extraFolder);
  // Notes from all the folders scanned make one problem line. The list is emptied before and
  // after, so that no load repeats the notes of another.
  if (!m_damaged.empty()) m_problems.push_back(qv::controllib::SkippedSummary("scripted-control package", m_damaged));
  m_damaged.clear();
  m_bLoaded = 1;
  return count;
}

// The selected package is a copy and stays. The unpacked paths remembered in the list go with it,
// so DecompressPackage turns to the stamp files again after a reload.
void CPivraPkgMgr::Clear() {
  m_packages.clear();
  m_bLoaded = 0;
}

// Looks at the folder itself, not at those below it, and returns how many records it added.
int CPivraPkgMgr::ScanFolder(const CString& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(qv::NativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length is tested first because substr throws when its start, size minus 4, wraps round
    // for a shorter name.
    if (name.size() >= 4 && SameNoCase(name.substr(name.size() - 4).c_str(), ".zip") && it->is_regular_file(ec))
      files.push_back(it->path());
  }
  // A directory is read in no fixed order; sorting makes the list, and with it the first match of
  // FindPackage, the same on every run.
  std::sort(files.begin(), files.end());
  int count = 0;
  for (const fs::path& file : files) {
    CPivraPkgInfo record;
    const CString path = qv::FromNativePath(file.string());
    if (!ReadPackageManifest(path, record)) continue;
    if (!record.m_strIcon.IsEmpty()) {
      const int dot = record.m_strIcon.ReverseFind('.');
      record.m_bPictureIsIcon = dot >= 0 && record.m_strIcon.Mid(dot + 1).CompareNoCase("ico") == 0 ? 1 : 0;
      std::vector<std::uint8_t> bytes;
      const std::string member(qv::NativePath(record.m_strIcon));
      // A picture that is missing or cannot be read does not cost the package its place: it is
      // listed with no picture. This must follow the manifest, since ReadManifest replaces the
      // whole record.
      if (qv::zip::ReadEntry(file.string(), member, bytes, kPictureLimit))
        record.m_picture.assign(bytes.begin(), bytes.end());
    }
    m_packages.push_back(record);
    ++count;
  }
  return count;
}

int CPivraPkgMgr::ReadPackageManifest(const CString& packagePath, CPivraPkgInfo& record) {
  record.m_strFilePath = packagePath;
  record.m_strPackageName = qv::FileNameOf(packagePath);
  std::vector<std::uint8_t> bytes;
  // A zip file whose manifest entry cannot be read is passed over without a note; only the faults
  // ReadManifest finds reach the summary line.
  if (!qv::zip::ReadEntry(qv::NativePath(packagePath), "Manifest.xml", bytes, kManifestLimit)) return 0;
  // Listed once its manifest could be read, whether or not it says enough.
  return ReadManifest(std::string(bytes.begin(), bytes.end()), record) ? 1 : 0;
}

// Everything is gathered in a fresh record and assigned at the end, so a failure leaves the
// caller's record untouched. The name and paths are copied over first because that assignment
// would otherwise wipe them.
int CPivraPkgMgr::ReadManifest(const std::string& text, CPivraPkgInfo& record) {
  CPivraPkgInfo read;
  read.m_strPackageName = record.m_strPackageName;
  read.m_strFilePath = record.m_strFilePath;
  read.m_strPackagePath = record.m_strPackagePath;
  // What fails is noted for the load's one summary line: packages are read
  // at every start, which no question may stop.
  const CString subject = record.m_strFilePath.IsEmpty() ? CString("the manifest") : record.m_strFilePath;
  TiXmlDocument doc;
  std::string why;
  if (!qv::xml::Parse(doc, text, TIXML_ENCODING_UNKNOWN, &why)) {
    m_damaged.push_back(subject + ": Failed to load file (its manifest " + why.c_str() + ")");
    return 0;
  }
  const TiXmlElement* root = doc.RootElement();
  // The Manifest and Control elements match in any case, but the elements below them are found
  // through FindFirst and FindAll, which compare names exactly.
  if (!root || !SameNoCase(root->Value(), "Manifest")) {
    m_damaged.push_back(subject + ": Not a recognized Manifest file");
    return 0;
  }
  // The first Control child with a name is the one used; further ones are ignored. Without one the
  // manifest is refused, but no note is made.
  const TiXmlElement* control = nullptr;
  for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
    if (SameNoCase(child->Value(), "Control") && !Attribute(child, "Name").IsEmpty()) {
      control = child;
      break;
    }
  if (!control) return 0;
  read.m_strControlName = Attribute(control, "Name");
  read.m_strDisplayName = Attribute(control, "DisplayName");
  if (read.m_strDisplayName.IsEmpty()) read.m_strDisplayName = read.m_strControlName;
  read.m_strVersion = Attribute(control, "Version");
  read.m_strCategory = Attribute(control, "Category");
  read.m_strAuthor = Attribute(control, "Author");
  // An absent attribute keeps the record's default, while one that is present but empty or no
  // boolean refuses the whole package.
  if (control->Attribute("Deprecated")) {
    bool deprecated = false;
    if (!ParseVariantBool(Attribute(control, "Deprecated"), deprecated)) {
      m_damaged.push_back(subject + ": PivraPkgMgr - Internal COM Error: Type mismatch.");
      return 0;
    }
    read.m_bDeprecated = deprecated ? 1 : 0;
  }
  read.m_strDescription = FirstValue(control, "Description");
  read.m_strIcon = FirstValue(control, "Icon");
  std::vector<const TiXmlElement*> scripts;
  FindAll(control, "DesignScript", scripts);
  // With several script elements the last one sets the file and the handlers, even to empty, while
  // the dependencies of all add up: a.js needing x, then b.js needing y, gives b.js with x and y.
  for (const TiXmlElement* script : scripts) {
    read.m_strDesignFile = FirstValue(script, "Filename");
    read.m_strDesignOnCreate = FirstValue(script, "OnCreate");
    read.m_strDesignOnPropSelected = FirstValue(script, "OnPropSelected");
    read.m_strDesignOnPropChanged = FirstValue(script, "OnPropChanged");
    std::vector<const TiXmlElement*> dependencies;
    FindAll(script, "Dependency", dependencies);
    for (const TiXmlElement* d : dependencies) read.m_designDependencies.Add(ValueOf(d));
  }
  // FindAll appends to the list, so without this the design scripts would be read again as runtime
  // scripts.
  scripts.clear();
  FindAll(control, "RuntimeScript", scripts);
  for (const TiXmlElement* script : scripts) {
    read.m_strRuntimeFile = FirstValue(script, "Filename");
    read.m_strRuntimeOnCreate = FirstValue(script, "OnCreate");
    std::vector<const TiXmlElement*> dependencies;
    FindAll(script, "Dependency", dependencies);
    for (const TiXmlElement* d : dependencies) read.m_runtimeDependencies.Add(ValueOf(d));
  }
  std::vector<const TiXmlElement*> availability;
  FindAll(control, "Availability", availability);
  for (const TiXmlElement* a : availability) {
    std::vector<const TiXmlElement*> panels;
    FindAll(a, "Panel", panels);
    for (const TiXmlElement* panel : panels) {
      const CString name = Attribute(panel, "Name");
      if (name.IsEmpty()) continue;
      // Names and versions are parallel lists: entry i of one belongs to entry i of the other. A
      // panel without a version therefore still adds an empty text.
      read.m_panelNames.Add(name);
      read.m_panelVersions.Add(Attribute(panel, "Version"));
    }
  }
  record = read;
  return 1;
}

// Stores a copy, so the selection does not depend on the list. Null or a record without a package
// name deselects but leaves the old contents in m_selected; m_bSelected tells whether they count.
void CPivraPkgMgr::SelectPackage(const CPivraPkgInfo* record) {
  if (record && !record->m_strPackageName.IsEmpty()) {
    m_selected = *record;
    m_bSelected = 1;
  } else {
    m_bSelected = 0;
  }
}

// The record is both key and result: on a match it is overwritten with the listed package. An
// empty version matches any, so with 1.0 listed before 2.0 it finds 1.0. The pointer leads into
// m_packages and is good only until the list is cleared.
CPivraPkgInfo* CPivraPkgMgr::FindPackage(CPivraPkgInfo& record) {
  for (CPivraPkgInfo& package : m_packages) {
    if (package.m_strPackageName != record.m_strPackageName || package.m_strControlName != record.m_strControlName)
      continue;
    if (!record.m_strVersion.IsEmpty() && package.m_strVersion != record.m_strVersion) continue;
    record = package;
    return &package;
  }
  return nullptr;
}

void CPivraPkgMgr::ReportMissingPackage(const CPivraPkgInfo& record) {
  CString text;
  text.Format(
      "WARNING! The package \"%s\" of the scripted control \"%s\" is not installed: the control runs no "
      "design script.",
      record.m_strPackageName.GetString(), record.m_strControlName.GetString());
  // The same text is queued once until TakeProblems empties the list, however often the control
  // asks.
  if (std::find(m_problems.begin(), m_problems.end(), text) == m_problems.end()) m_problems.push_back(text);
}

std::vector<CString> CPivraPkgMgr::TakeProblems() {
  std::vector<CString> taken;
  taken.swap(m_problems);
  return taken;
}

// A folder that does not exist is no error, and a failure to delete is dropped.
void CPivraPkgMgr::DeleteFolder(const CString& folder) {
  std::error_code ec;
  fs::remove_all(qv::NativePath(folder), ec);
}

int CPivraPkgMgr::DecompressPackage(CPivraPkgInfo& record, CString& folder) {
  if (record.m_strFilePath.IsEmpty()) return 0;
  // FindPackage overwrites its argument on a match, so it gets a copy and the caller's record
  // keeps its own file path and names.
  CPivraPkgInfo probe = record;
  CPivraPkgInfo* listed = FindPackage(probe);
  // A package already unpacked since the last load is answered from the list, without a look at
  // the disk.
  if (listed && !listed->m_strPackagePath.IsEmpty()) {
    record.m_strPackagePath = listed->m_strPackagePath;
    folder = listed->m_strPackagePath;
    return 1;
  }
  if (m_installedFolder.IsEmpty()) return 0;
  const CString name = record.m_strPackageName;
  // The last four characters, the ".zip" ending, are cut: "Gauge.zip" has 9, so 5 stay and the
  // folder is "qvpdpm_Gauge". The max keeps the count from going negative for a shorter name.
  const CString packageFolder =
      qv::JoinPath(m_installedFolder, "qvpdpm_" + name.Left(std::max(0, name.GetLength() - 4)));
  const std::string native = qv::NativePath(packageFolder);
  std::error_code ec;
  if (fs::exists(native, ec) && !fs::is_directory(native, ec)) return 0;
  // create_directories returns false for a folder that exists already, hence the test before it.
  if (!fs::is_directory(native, ec) && (!fs::create_directories(native, ec) || ec)) return 0;

  const CString stampFile = qv::JoinPath(packageFolder, "qvpdpm.info");
  const FileFacts facts = FactsOf(record.m_strFilePath);
  // The folder is reused only if its stamp agrees with the package file and the record in every
  // point; the unpacked files themselves are not compared. A package file that cannot be examined
  // never counts as current.
  const bool current = fs::is_regular_file(qv::NativePath(stampFile), ec) &&
                       ReadIni(stampFile, "Package", "Name").CompareNoCase(name) == 0 && facts.ok &&
                       std::atol(ReadIni(stampFile, "Package", "Date").GetString()) == facts.time &&
                       std::atol(ReadIni(stampFile, "Package", "Size").GetString()) == facts.size &&
                       ReadIni(stampFile, "Control", "Name").CompareNoCase(record.m_strControlName) == 0 &&
                       ReadIni(stampFile, "Control", "DisplayName").CompareNoCase(record.m_strDisplayName) == 0 &&
                       ReadIni(stampFile, "Control", "Version") == record.m_strVersion;
  if (!current) {
    // The text is queued in m_problems only when the host does not take the report. Returning 0
    // lets each failing step end with one statement.
    auto fail = [this] {
      const CString text("ERROR! Unable to decompress control.");
      if (!m_host->ReportFailure(text) && std::find(m_problems.begin(), m_problems.end(), text) == m_problems.end())
        m_problems.push_back(text);
      return 0;
    };
    // The whole directory is checked before the folder is emptied: a
    // package that is refused leaves the folder as it was.
    qv::zip::Reader reader;
    if (!reader.Open(qv::NativePath(record.m_strFilePath)) || !reader.CheckLimits(qv::zip::Limits{})) return fail();
    for (const qv::zip::Entry& entry : reader.Entries())
      if (qv::zip::ConfinedPath(native, entry.name).empty() || qv::zip::IsLinkEntry(entry) || entry.encrypted)
        return fail();
    // This removes the old stamp file along with the rest, so an unpacking that breaks off leaves
    // no stamp and the next call starts afresh.
    for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code removeError;
      fs::remove_all(it->path(), removeError);
    }
    CString text;
    text.Format("Please wait while the \"%s\" control is decompressed...", record.m_strControlName.GetString());
    m_host->BeginProgress(static_cast<int>(reader.Entries().size()), text);
    for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
      // The host can stop the work here, which returns 0 without a failure report. Each return
      // after BeginProgress must call EndProgress first.
      if (!m_host->StepProgress()) {
        m_host->EndProgress();
        return 0;
      }
      const qv::zip::Entry& entry = reader.Entries()[i];
      const std::string target = qv::zip::ConfinedPath(native, entry.name);
      if (!entry.name.empty() && entry.name.back() == '/') {
        fs::create_directories(target, ec);
        continue;
      }
      // An archive may hold a file without an entry for its folder, or list the folder later, so
      // the parent is made for each file.
      fs::create_directories(fs::path(target).parent_path(), ec);
      if (!reader.ExtractTo(i, target)) {
        m_host->EndProgress();
        return fail();
      }
    }
    m_host->EndProgress();
    CString number;
    // Written only after every entry is out, so that a stamp stands for a complete folder. Date
    // and size were taken before unpacking: a package file replaced meanwhile no longer matches
    // and is unpacked again.
    WritePrivateProfileString("Package", "Name", name, stampFile);
    number.Format("%ld", facts.ok ? facts.time : 0L);
    WritePrivateProfileString("Package", "Date", number, stampFile);
    number.Format("%ld", facts.ok ? facts.size : 0L);
    WritePrivateProfileString("Package", "Size", number, stampFile);
    WritePrivateProfileString("Control", "Name", record.m_strControlName, stampFile);
    WritePrivateProfileString("Control", "DisplayName", record.m_strDisplayName, stampFile);
    WritePrivateProfileString("Control", "Version", record.m_strVersion, stampFile);
  }
  // Lets later calls return early. The pointer was taken before the host was called, so the list
  // must not be reloaded during the progress steps.
  if (listed) listed->m_strPackagePath = packageFolder;
  record.m_strPackagePath = packageFolder;
  folder = packageFolder;
  return 1;
}
