// The theme library's folders, the list of a panel type's themes, the
// default theme record and the missing-graphics report.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "qvarchive/file.h"
#include "qvcore/paths.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvsettings/registry.h"
#include "qvthemes/objectlooks.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themeproject.h"
#include "qvthemes/themeres.h"

namespace fs = std::filesystem;

namespace {

// The default theme record of a panel-type folder.
constexpr const char* kDefaultThemeRecord = "DefaultThemeRecord.dat";
// The largest default theme record read (one archive string).
constexpr std::uintmax_t kMaxDefaultRecord = 64 * 1024;

}  // namespace

// A theme in a project uses the project's set; m_pProgramThemes serves a theme without one. The
// result can be null, which GetThemeFolder and GraphicPool pass on as an empty path and a null
// pool.
qv::themes::CProgramThemes* CTheme::GetProgramThemes() const {
  return m_pOwner ? &m_pOwner->GetProgramThemes() : m_pProgramThemes;
}

CString CTheme::GetThemeFolder(const CString& subFolder) const {
  qv::themes::CProgramThemes* themes = GetProgramThemes();
  return themes ? themes->GetThemeFolder(subFolder) : CString();
}

// Errors count as not existing, since the error code overload reports them without throwing. With
// directory FALSE anything that exists will do, a folder included.
BOOL CTheme::FolderExists(const CString& path, BOOL directory) {
  if (path.IsEmpty()) return FALSE;
  std::error_code ec;
  const fs::file_status status = fs::status(qv::NativePath(path), ec);
  if (ec || !fs::exists(status)) return FALSE;
  if (directory) return fs::is_directory(status) ? TRUE : FALSE;
  return TRUE;
}

// Keeps the list sorted without regard to case, with "None" in front. Adding "Green" to None,
// Blue, Red puts it before Red, while "blue" is dropped as already there.
void CTheme::InsertThemeName(CStringArray* names, const CString& name) {
  if (!names) return;
  if (name == "None") {
    names->InsertAt(0, name.GetString());
    return;
  }
  for (INT_PTR i = 0; i < names->GetSize(); ++i) {
    const CString& entry = (*names)[i];
    // "None" at the front is passed over: it sorts after "Blue", which would otherwise land ahead
    // of it.
    if (entry.CompareNoCase(name) > 0 && entry.CompareNoCase("None") != 0) {
      names->InsertAt(i, name.GetString());
      return;
    }
    if (entry.CompareNoCase(name) == 0) return;
  }
  names->Add(name);
}

// Each failure gives an empty name, the same as having no default theme, so the caller can't tell
// a missing record from a damaged one.
CString CTheme::ReadDefaultThemeRecord() const {
  const CString folder = GetThemeFolder(m_strPanelType);
  if (folder.IsEmpty()) return CString();
  const std::string path = qv::NativePath(qv::JoinPath(folder, kDefaultThemeRecord));
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // Tested before the buffer is allocated, so the file's size can't ask for more than 64 KB.
  if (ec || size > kMaxDefaultRecord) return CString();
  std::ifstream in(path, std::ios::binary);
  if (!in) return CString();
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return CString();
  // A record that is no archive string names no theme.
  try {
    CMemFile file(bytes.data(), bytes.size());
    // Declared after the memory file it reads from, so it is destroyed first.
    CArchive ar(&file, CArchive::load);
    CString name;
    ar >> name;
    // The name comes out of a file, so one that isn't valid as a file name is treated as no name.
    return IsValidFileName(name) ? name : CString();
  } catch (const CException&) {
    return CString();
  }
}

// ---- Missing-graphics report ---------------------------------------------------------------------

CString CTheme::GetInstallParentFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Quorvel", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return CString();
  // One byte longer than the size passed to the query. A registry string may come without its
  // closing zero, and the zeroed last byte then ends it; a longer value makes the query fail.
  BYTE buffer[261] = {};
  DWORD type = 0;
  DWORD size = 260;
  const LONG rc = RegQueryValueEx(key, "Quorvel Path", nullptr, &type, buffer, &size);
  // Closed before the result is looked at, so no return below leaves the key open.
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return CString();
  CString path(reinterpret_cast<const char*>(buffer));
  // The folder that holds the installation folder: the path up to the last
  // folder whose name begins with "Quorvel".
  for (int at = path.GetLength() - 7; at >= 0; --at) {
    if (path.Mid(at, 7) != "Quorvel") continue;
    if (at == 0 || qv::IsPathSeparator(path[at - 1])) return at == 0 ? CString() : path.Left(at - 1);
  }
  return CString();
}

// Writes one text file per theme, in a folder per panel type, and gives up silently if a folder or
// the file can't be created.
void CTheme::WriteMissingGraphicsReport() {
  const CString base = GetInstallParentFolder();
  if (base.IsEmpty()) return;
  const CString reports = qv::JoinPath(base, "ThemeMissingGraphics");
  if (!FolderExists(reports, TRUE) && mkdir32(reports) != 0) return;
  const std::optional<CString> folder = qv::ConfinedJoin(reports, m_strPanelType);
  // Panel type and theme name become parts of the path, so both are checked before anything is
  // created under them.
  if (!folder || !IsValidFileName(m_strPanelType) || !IsValidFileName(m_strName)) return;
  if (!FolderExists(*folder, TRUE) && mkdir32(*folder) != 0) return;
  // Binary mode keeps the written "\r\n" as it is; an earlier report of the same theme is
  // replaced.
  std::ofstream out(qv::NativePath(qv::JoinPath(*folder, m_strName + ".txt")), std::ios::binary | std::ios::trunc);
  if (!out) return;
  out << "ThemeStyle\tGraphicName\r\n";
  CString previousType;
  bool first = true;
  bool headingPending = false;
  for (POSITION pos = m_styles.GetTailPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(m_styles.GetPrev(pos));
    const CString type = style->GetTypeName();
    // The heading is only marked here and written with the first missing graphic, so a type with
    // all its graphics gets none. Styles of a type have to lie together in the list to share one
    // heading.
    if (first || type.CompareNoCase(previousType) != 0) headingPending = true;
    first = false;
    previousType = type;
    CStringArray names;
    qv::themes::CollectImageNames(*style, names);
    for (const CString& name : names) {
      const CThemeRes* graphic = FindGraphic(name);
      // A graphic that is listed but holds no picture is reported as missing too.
      if (graphic && graphic->HasImage()) continue;
      if (headingPending) {
        out << type.GetString() << "::\r\n";
        headingPending = false;
      }
      out << style->m_strThemeStyle.GetString() << ":\t" << name.GetString() << "\r\n";
    }
  }
}
