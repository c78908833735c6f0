// What the themes need of the project that holds a project theme, and of
// its pages. The project document implements both; the themes know the
// document only through them.
//
// A project is also the owner under which theme graphics count their uses
// (CThemeRes, the graphic pool): owners are compared by address only.
#pragma once

#include <memory>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CResContainer;
class CThemeMgr;

namespace qv::objects {
struct ObjectDialogServices;
}
namespace qv::themes {
class CProgramThemes;
}

// One page of a project as the theme manager sees it: its style name, its
// background and its objects.
class CThemedPage {
 public:
  virtual ~CThemedPage() = default;

  virtual CString GetThemedPageName() const = 0;
  virtual BOOL IsThemedSubpage() const = 0;
  // The name of the page style the page follows ("None" for none).
  virtual CString GetPageStyleName() const = 0;
  virtual void SetPageStyleName(const CString& name) = 0;
  // The background: colour, 16-bit options (2: the colour is not painted)
  // and the container of the background graphic.
  virtual COLORREF GetPageBackColor() const = 0;
  virtual void SetPageBackColor(COLORREF color) = 0;
  virtual WORD GetPageBackOptions() const = 0;
  virtual void SetPageBackOptions(WORD options) = 0;
  virtual CResContainer& GetPageBackground() = 0;
  // The page's objects (CDrawObj), in page order.
  virtual CObList& GetPageObjects() = 0;
  // The page changed its looks: its views draw it again.
  virtual void RefreshThemedPage() = 0;
  // The background took a style's graphic by name: the page shows that
  // graphic (bound and sized for the page).
  virtual void RebuildThemedBackground() {}
};

class CThemeProject {
 public:
  virtual CString GetThemeProjectPanelType() const = 0;
  // The project file's path (empty for a project never saved).
  virtual CString GetThemeProjectPath() const = 0;
  // The project's theme manager.
  virtual CThemeMgr* GetProjectThemeMgr() const = 0;
  // The project's pages, in document order.
  virtual std::vector<std::unique_ptr<CThemedPage>> GetThemedPages() = 0;
  // The bytes and format id of the project's image resource (type 100)
  // whose name equals the file name without regard to case; FALSE when the
  // project has none.
  virtual BOOL GetProjectImageData(const CString& fileName, std::vector<BYTE>& data, int& format) const = 0;
  // Marks the project modified.
  virtual void SetThemeProjectModified() = 0;
  // Every view of the project draws again.
  virtual void UpdateThemeProjectViews() = 0;
  // The project theme is another one (or none now), or the styles it
  // offers changed: what lists them follows.
  virtual void ThemeProjectThemeChanged() = 0;
  // Writes a copy of the project to the path; FALSE when it was not
  // written.
  virtual BOOL SaveThemeProjectCopy(const CString& path) = 0;
  // An error or a warning of the project's theme for the designer to read
  // (its text, its icon MB_ICONWARNING ...): the project's reporter.
  virtual void ReportThemeProblem(const CString& text, UINT icon) = 0;
  // Whether the project's program runs in wizard mode (driven by the
  // configuration tool): a damaged theme is then not reported.
  virtual bool IsProgramInWizardMode() const = 0;
  // The theme library and graphic pool of the project's program, which the
  // project holds while it is open.
  virtual qv::themes::CProgramThemes& GetProgramThemes() const = 0;
  // The dialogs the project's owner lends its objects, which the styles of
  // the project's themes show too (null for a project no owner holds).
  virtual const qv::objects::ObjectDialogServices* GetThemeProjectDialogs() const = 0;

 protected:
  ~CThemeProject() = default;
};
