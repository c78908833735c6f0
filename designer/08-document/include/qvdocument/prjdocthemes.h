// The project document as its theme manager sees it (qvthemes/themeproject.h):
// its panel type, path, pages and image resources. One per document, owned
// by it; its address is the owner under which the project's theme graphics
// count their uses.
#pragma once

#include "qvthemes/themeproject.h"

class CPrjDoc;
class CPrjItem;

class CPrjDocThemes : public CThemeProject {
 public:
  explicit CPrjDocThemes(CPrjDoc& document) : m_document(document) {}
  virtual ~CPrjDocThemes() = default;

  CString GetThemeProjectPanelType() const override;
  CString GetThemeProjectPath() const override;
  CThemeMgr* GetProjectThemeMgr() const override;
  std::vector<std::unique_ptr<CThemedPage>> GetThemedPages() override;
  BOOL GetProjectImageData(const CString& fileName, std::vector<BYTE>& data, int& format) const override;
  void SetThemeProjectModified() override;
  void UpdateThemeProjectViews() override;
  void ThemeProjectThemeChanged() override;
  BOOL SaveThemeProjectCopy(const CString& path) override;
  void ReportThemeProblem(const CString& text, UINT icon) override;
  bool IsProgramInWizardMode() const override;
  qv::themes::CProgramThemes& GetProgramThemes() const override;
  const qv::objects::ObjectDialogServices* GetThemeProjectDialogs() const override;

  // The page as the theme manager sees it.
  static std::unique_ptr<CThemedPage> ThemedPage(CPrjItem& page);

 private:
  CPrjDoc& m_document;
};
