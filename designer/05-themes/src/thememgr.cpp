// The project theme manager: its record, the project theme and its
// application to the project.
#include "qvthemes/thememgr.h"

#include "qvarchive/tagged.h"
#include "qvcore/paths.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/recordform.h"
#include "qvthemes/objectlooks.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themepage.h"
#include "qvthemes/themeproject.h"
#include "qvthemes/themeres.h"

IMPLEMENT_DYNAMIC(CThemeMgr, CObject)

CThemeMgr::CThemeMgr(CThemeProject* project) : m_pProject(project) {}

// Goes through DropProjectTheme and does not leave the theme to the unique_ptr, so that it is
// marked as pooled before it is deleted. The project gets no notice.
CThemeMgr::~CThemeMgr() { DropProjectTheme(); }

// ---- Record -----------------------------------------------------------------------------

int CThemeMgr::GetFieldCount(int version) {
  // Besides counting, this stores the version that Serialize then writes and tests, so it must run
  // before them. The count includes itself: at 3109 with a theme it is 5, for count, version,
  // theme flag, theme and path; at 2400 the path drops out and it is 4.
  m_nFileVersion = version;
  const int withTheme = m_pTheme ? 1 : 0;
  if (m_nFileVersion >= 3109) return 4 + withTheme;
  if (m_nFileVersion >= 2400) return 3 + withTheme;
  return 0;
}

// Writing here and reading in ReadRecord must keep the same order: count, version, theme flag, the
// theme with its own count in front, path. A failure is noted with the archive and then passed on,
// so the caller still sees the exception.
void CThemeMgr::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      const int count = GetFieldCount(qv::model::WrittenVersion(ar));
      qv::WriteTaggedCount(ar, count);
      qv::WriteTaggedVersion(ar, m_nFileVersion);
      qv::WriteTaggedLong(ar, m_pTheme ? 1 : 0);
      if (m_pTheme) {
        qv::WriteTaggedNested(ar, m_pTheme->GetFieldCount(qv::model::WrittenVersion(ar)));
        // The graphics write this project's counts.
        CThemeRes::SerializingOwnerScope owner(m_pProject);
        m_pTheme->Serialize(ar);
      }
      // The path is left out for versions 2400 to 3108, whose count has no place for it. Below
      // 2400 the count is 0, which promises no number of fields, and the path is written.
      if (count <= 0 || m_nFileVersion >= 3109) qv::WriteTaggedString(ar, m_strThemePath);
      return;
    }
    ReadRecord(ar);
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, "Project-Theme Mgr."));
    throw;
  }
}

// The variable read tallies the fields taken so far, starting at 1 for the count itself, and is
// held against the stored count. A full record with a theme goes 2 after the version, 3 after the
// flag, 4 after the theme and 5 after the path. A step that reads one more field has to raise it
// as well.
void CThemeMgr::ReadRecord(CArchive& ar) {
  m_readReport.clear();
  const int stored = qv::ReadTaggedInt(ar);
  int read = 1;
  m_nFileVersion = qv::ReadTaggedInt(ar);
  ++read;
  const int hasTheme = qv::ReadTaggedInt(ar);
  ++read;
  if (hasTheme != 0) {
    qv::ReadTaggedInt(ar);  // the theme's own field count
    // Read into a local first: if Serialize throws, the manager still has the theme it held
    // before. Owner and panel type are set ahead of Serialize so that they are known while it
    // reads.
    auto theme = std::make_unique<CTheme>();
    theme->SetOwner(m_pProject);
    if (m_pProject) theme->SetPanelTypeName(m_pProject->GetThemeProjectPanelType());
    theme->Serialize(ar);
    ++read;
    DropProjectTheme();
    m_pTheme = std::move(theme);
    m_strDisplayName = m_pTheme->GetName();
    m_readReport = m_pTheme->GetReadReport();
  }
  // A stored count of 0 or less is taken as unknown, which fits what Serialize writes below
  // version 2400. With a theme read is 4 here, so a stored count of 3 is refused.
  if (stored > 0 && read > stored)
    throw CArchiveException(CArchiveException::badSchema, ar.m_strFileName,
                            "the theme manager's field count is smaller than the fields it holds");
  // When this returns true the record ends without a path, so m_strThemePath keeps the value it
  // had and the steps that follow the path are not run.
  if (SkipExtraArchiveFields(ar, read, stored, 0)) {
    ReportLostParts();
    return;
  }
  m_strThemePath = qv::ReadTaggedString(ar);
  ++read;
  ValidateThemePath();
  SkipExtraArchiveFields(ar, read, stored, 1);
  if (m_pTheme) {
    UpdateProjectThemeName();
    m_pTheme->SyncGraphics();
  }
  // Told after the name, path and graphics are settled, so whoever reacts finds the theme in its
  // final form.
  if (hasTheme != 0) TellThemeChanged();
  ReportLostParts();
}

// Works from m_readReport, which ReadRecord clears at its start so that the losses of an earlier
// read are not shown again. In wizard mode no message goes out, but the lines stay in
// m_readReport.
void CThemeMgr::ReportLostParts() {
  if (m_readReport.empty()) return;
  CString text;
  text.Format("The project theme \"%s\" of %s could not be read whole. These parts were left out:",
              m_strDisplayName.GetString(), m_pProject ? m_pProject->GetThemeProjectPath().GetString() : "");
  for (const CString& line : m_readReport) text += "\n" + line;
  if (m_pProject && !m_pProject->IsProgramInWizardMode()) m_pProject->ReportThemeProblem(text, MB_ICONWARNING);
}

// Stands in for a dialog whose callback is not set: the first text names the dialog, the second
// says what is left undone. Without a project there is nobody to tell.
void CThemeMgr::ReportNoDialog(const CString& dialog, const CString& left) const {
  if (m_pProject)
    m_pProject->ReportThemeProblem(dialog + " cannot be shown: no window owns the project. " + left, MB_ICONWARNING);
}

// ---- Project theme --------------------------------------------------------------------------

void CThemeMgr::SetProjectTheme(std::unique_ptr<CTheme> theme) {
  // Noted before the drop, so that replacing a theme by nothing still sends the notice, while
  // setting nothing where nothing was does not.
  const bool had = m_pTheme != nullptr;
  DropProjectTheme();
  m_pTheme = std::move(theme);
  if (m_pTheme) m_pTheme->SetOwner(m_pProject);
  if (had || m_pTheme) TellThemeChanged();
}

// Has the same effect as SetProjectTheme with a null theme. The display name is not touched.
void CThemeMgr::ReleaseProjectTheme() {
  if (!m_pTheme) return;
  DropProjectTheme();
  TellThemeChanged();
}

// Called before m_pTheme is replaced, released or destroyed. The pooled mark must come before the
// reset, since the theme's destructor can see it only then. No notice is sent from here; callers
// do that once the new state stands.
void CThemeMgr::DropProjectTheme() {
  if (!m_pTheme) return;
  m_pTheme->SetPooled(TRUE);
  m_pTheme.reset();
}

void CThemeMgr::TellThemeChanged() {
  if (m_pProject) m_pProject->ThemeProjectThemeChanged();
}

CString CThemeMgr::ProjectTitle() const {
  if (!m_pProject) return CString();
  const CPathName path(m_pProject->GetThemeProjectPath());
  const CString title = path.GetFileTitle();
  return title.IsEmpty() ? path.GetFileName() : title;
}

// Keeps the display name in the form "theme for project" after the project file got another name.
// With the title Line2, "Blue" and "Blue for Line1" both become "Blue for Line2"; "None" stays as
// it is. The manager's name and the theme's own are set together so they do not drift apart.
void CThemeMgr::UpdateProjectThemeName() {
  if (!m_pTheme || m_strDisplayName == "None") return;
  const CString title = ProjectTitle();
  const int at = m_strDisplayName.Find(" for ");
  if (at < 0) {
    m_strDisplayName.Format("%s for %s", m_strDisplayName.GetString(), title.GetString());
    m_pTheme->SetName(m_strDisplayName);
    return;
  }
  // 5 is the length of " for ", so Mid gives the project part. A difference in case alone does not
  // count, and the old spelling is kept.
  if (m_strDisplayName.Mid(at + 5).CompareNoCase(title) == 0) return;
  m_strDisplayName = m_strDisplayName.Left(at) + " for " + title;
  m_pTheme->SetName(m_strDisplayName);
}

void CThemeMgr::ValidateThemePath() {
  // An empty path names no folder kept with the project and stays empty.
  if (!m_strThemePath.IsEmpty() && !CTheme::FolderExists(m_strThemePath, TRUE))
    m_strThemePath = m_pProject ? m_pProject->GetProgramThemes().GetThemeFolder(CString()) : CString();
}

// Works on a local theme until loading has succeeded, so a failure leaves the manager's theme and
// display name as they were. "None" is not loaded: it becomes a theme with its object types built
// and nothing read from a file.
BOOL CThemeMgr::LoadProjectTheme(const CString& themeName) {
  if (themeName.IsEmpty()) return FALSE;
  auto theme = std::make_unique<CTheme>();
  theme->SetName(themeName);
  if (m_pProject) {
    theme->SetPanelTypeName(m_pProject->GetThemeProjectPanelType());
    theme->SetProgramThemes(&m_pProject->GetProgramThemes());
  }
  theme->BuildObjectTypes();
  if (themeName != "None" && !theme->Load(CString())) {
    CString text;
    // Tells a file that is there but could not be loaded, which brings the theme's own error text,
    // from a name without a file.
    if (theme->FileExists())
      text = theme->GetLastError();
    else
      text.Format("Theme %s doesn't exist!", themeName.GetString());
    AppMessageBox(text, MB_OK);
    return FALSE;
  }
  if (themeName == "None")
    m_strDisplayName = "None";
  else
    m_strDisplayName.Format("%s for %s", themeName.GetString(), ProjectTitle().GetString());
  // The display name is already set at this point, and ApplyThemeToObjects depends on it: that
  // name decides whether styles are applied or cleared.
  DropProjectTheme();
  m_pTheme = std::move(theme);
  m_pTheme->SetOwner(m_pProject);
  m_pTheme->SyncGraphics();
  ApplyThemeToObjects();
  TellThemeChanged();
  return TRUE;
}

// The page objects are moved into the returned vector, so a reference to one is good only as long
// as the vector lives. Without a project the vector is empty, and loops over it do nothing.
std::vector<std::unique_ptr<CThemedPage>> CThemeMgr::Pages() const {
  std::vector<std::unique_ptr<CThemedPage>> pages;
  if (!m_pProject) return pages;
  for (auto& page : m_pProject->GetThemedPages())
    if (page->GetThemedPageName() != kSoundManagerPage) pages.push_back(std::move(page));
  return pages;
}

void CThemeMgr::ApplyThemeToObjects() {
  if (m_strDisplayName == "None") {
    ClearAllStyleNames();
    return;
  }
  {
    // The scope closes before the views are updated below, so the update runs after the applying
    // is over.
    ApplyingScope applying(this);
    for (auto& page : Pages()) {
      CObList& objects = page->GetPageObjects();
      for (POSITION pos = objects.GetHeadPosition(); pos;)
        qv::themes::CopyStyleLooks(*static_cast<CDrawObj*>(objects.GetNext(pos)), nullptr, -1, this);
      ApplyPageStyle(*page, nullptr, -5);
    }
  }
  if (m_pProject) m_pProject->UpdateThemeProjectViews();
}

void CThemeMgr::ClearAllStyleNames() {
  for (auto& page : Pages()) {
    page->SetPageStyleName("None");
    CObList& objects = page->GetPageObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
      qv::themes::ClearThemeStyleNames(*static_cast<CDrawObj*>(objects.GetNext(pos)));
  }
}

// Falls back to the category's default style, so the result can bear another name than the one
// asked for. HasThemeStyle is the test without that fallback.
CDrawObj* CThemeMgr::FindThemeStyle(const CString& category, const CString& styleName) const {
  if (!m_pTheme) return nullptr;
  if (CDrawObj* style = m_pTheme->FindStyle(category, styleName)) return style;
  return m_pTheme->FindDefaultStyle(category);
}

BOOL CThemeMgr::HasThemeStyle(const CString& category, const CString& styleName) const {
  return m_pTheme && m_pTheme->HasStyle(category, styleName) ? TRUE : FALSE;
}

// PageStyleType and ReapplyPageStyles compare these four strings exactly, so a change of wording
// here has to be made there too.
CString CThemeMgr::PageCategory(const CThemedPage& page) const {
  const BOOL web = m_pProject && CTheme::GetPanelCode(m_pProject->GetThemeProjectPanelType()) == 2;
  if (web) return page.IsThemedSubpage() ? CString("Web Subpage") : CString("Web Page");
  return page.IsThemedSubpage() ? CString("Subpage") : CString("Page");
}

// Mode -5 ignores the style passed in and looks one up by the page's own style name, -7 takes the
// name away, and other modes use the style passed in. With -5 a name the theme lacks leads to the
// default style, whose name the page then bears, or to "None" if there is no default either.
void CThemeMgr::ApplyPageStyle(CThemedPage& page, CDrawObj* style, int mode) {
  if (mode == -5) {
    CDrawObj* found = FindThemeStyle(PageCategory(page), page.GetPageStyleName());
    auto* pageStyle = dynamic_cast<CThemePage*>(found);
    // A style that does not replace graphics still gives the page its name and a rebuilt
    // background, but its looks are not copied. RedefinePageStyle sets this flag for a time to
    // carry the user's choice to here.
    if (pageStyle && qv::themes::GetReplaceGraphics(*pageStyle)) {
      // What the page takes while a style is applied counts as the theme's.
      ApplyingScope applying(this);
      pageStyle->CopyToPage(page);
    }
    page.SetPageStyleName(found ? found->m_strThemeStyle : CString("None"));
    if (found) page.RebuildThemedBackground();
  } else if (mode == -7) {
    page.SetPageStyleName("None");
  } else if (style) {
    page.SetPageStyleName(style->m_strThemeStyle);
    if (auto* pageStyle = dynamic_cast<CThemePage*>(style)) pageStyle->CopyToPage(page);
    page.RebuildThemedBackground();
  } else {
    // No style to take: the page stays as it is, unchanged.
    return;
  }
  page.RefreshThemedPage();
}

// ---- INI theme conversion -----------------------------------------------------------------

BOOL CThemeMgr::FindIniThemeConversion(CString& iniPath, CString& themeFile) const {
  if (!m_pProject) return FALSE;
  const CString panelType = m_pProject->GetThemeProjectPanelType();
  // Both file names come from the panel type without hyphens and in lower case: "AB-12" gives
  // ab12.thm in the type's theme folder and ab12.INI in the library folder.
  CString p = panelType;
  p.Replace("-", "");
  p.MakeLower();
  qv::themes::CProgramThemes& themes = m_pProject->GetProgramThemes();
  const CString folder = themes.GetThemeFolder(panelType);
  if (folder.IsEmpty() || !CTheme::IsValidFileName(p)) return FALSE;
  themeFile = qv::JoinPath(folder, p + ".thm");
  // The old INI themes lie in the library folder itself, named after the
  // panel type directly behind the folder's path.
  iniPath = themes.GetThemeFolder(CString()) + p + ".INI";
  // The INI theme must be there and the theme file must not, so once the .thm file exists the
  // conversion is no longer offered.
  return CTheme::FolderExists(iniPath, FALSE) && !CTheme::FolderExists(themeFile, FALSE);
}

void CThemeMgr::OfferIniThemeConversion() {
  CString iniPath;
  CString themeFile;
  if (!FindIniThemeConversion(iniPath, themeFile)) return;
  if (!m_pDialogs || !m_pDialogs->iniConversion) {
    ReportNoDialog("The conversion dialog of the INI theme \"" + iniPath + "\"", "The INI theme is not converted.");
    return;
  }
  // The project needs no check here, because FindIniThemeConversion returns FALSE without one.
  const CString panelType = m_pProject->GetThemeProjectPanelType();
  CString p = panelType;
  p.Replace("-", "");
  p.MakeLower();
  m_pDialogs->iniConversion(*this, iniPath, CPathName(themeFile).GetFileName(), p, panelType, ProjectTitle());
}

// ---- Files beside the project ------------------------------------------------------------

void CThemeMgr::UpdateLayoutImage(const CString& oldDisplayName) {
  if (!m_pProject) return;
  const CString folder = CPathName(m_pProject->GetThemeProjectPath()).GetDirectory();
  // The picture under the old name goes first, even if there is no theme now; otherwise a renamed
  // or removed theme would leave its picture beside the project.
  if (!oldDisplayName.IsEmpty() && CTheme::IsValidFileName(oldDisplayName))
    CPathName(qv::JoinPath(folder, oldDisplayName + ".jpg")).Delete();
  if (!m_pTheme || !CTheme::IsValidFileName(m_pTheme->GetName())) return;
  const CThemeRes* layout = m_pTheme->FindGraphic(m_pTheme->GetFilePath());
  if (layout) layout->SaveToFile(qv::JoinPath(folder, m_pTheme->GetName() + ".jpg"));
}

CString CThemeMgr::GetBackupPath() const {
  if (!m_pProject) return CString();
  const CString path = m_pProject->GetThemeProjectPath();
  const CPathName name(path);
  const CString file = name.GetFileName();
  const int dot = file.ReverseFind('.');
  // The extension is cut by length and not by searching the whole path for a dot, so a dot in a
  // folder name does no harm. For C:\a.b\line.qvp the file name has 8 characters with the dot at
  // 4, so 4 are cut and C:\a.b\line remains. A file name without a dot keeps the whole path.
  const CString stem = dot >= 0 ? path.Left(path.GetLength() - (file.GetLength() - dot)) : path;
  return stem + "_Backup.qvp";
}

BOOL CThemeMgr::SaveBackup() {
  if (!m_pProject) return FALSE;
  // Counted for the time of the save, on every way out.
  struct Saving {
    int& count;
    explicit Saving(int& c) : count(c) { ++count; }
    ~Saving() { --count; }
    Saving(const Saving&) = delete;
    Saving& operator=(const Saving&) = delete;
  } saving(m_nSavingBackup);
  return m_pProject->SaveThemeProjectCopy(GetBackupPath());
}

// Shown in the redefine dialog, while GetBackupPath says where the copy goes. Both need the same
// "_Backup.qvp" ending to name the same file.
CString CThemeMgr::GetBackupFileName() const { return ProjectTitle() + "_Backup.qvp"; }
