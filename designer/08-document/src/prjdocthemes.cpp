/*
 * Lets the theme manager work on a project without knowing its classes: an adapter presents a
 * page's settings through the CThemedPage interface, and CPrjDocThemes does the same for the
 * document. A request starts at a page or the document, goes to the theme manager, and comes back
 * through the adapter, whose setters write straight into the page's own data. The manager is held
 * by the document and may be absent, so the methods here that call it test the pointer first. A
 * theme's graphic becomes a resource item of the project when AddThemeResource is asked for it by
 * file name.
 */
#include "qvdocument/prjdocthemes.h"

#include "qvapp/app.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvthemes/objectlooks.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeres.h"
#include "qvthemes/thememgr.h"

namespace {

// The adapter keeps a reference and no state of its own, so it must not outlive its page, and two
// adapters of one page see the same values.
class CPrjItemThemes : public CThemedPage {
 public:
  explicit CPrjItemThemes(CPrjItem& page) : m_page(page) {}

  CString GetThemedPageName() const override { return m_page.GetPageName(); }
  BOOL IsThemedSubpage() const override { return m_page.IsSubpage(); }
  CString GetPageStyleName() const override { return m_page.GetPageData()->m_strThemeStyle; }
  // This setter, like those for colour and options, leaves the page's modified mark alone;
  // RefreshThemedPage sets it.
  void SetPageStyleName(const CString& name) override { m_page.SetThemeStyleName(name); }
  COLORREF GetPageBackColor() const override { return m_page.GetPageData()->m_crBack; }
  void SetPageBackColor(COLORREF color) override { m_page.GetPageData()->m_crBack = color; }
  WORD GetPageBackOptions() const override { return m_page.GetPageData()->m_wBack; }
  void SetPageBackOptions(WORD options) override { m_page.GetPageData()->m_wBack = options; }
  CResContainer& GetPageBackground() override { return m_page.GetPageData()->GetResContainer(); }
  CObList& GetPageObjects() override { return *m_page.GetDrawObjList(); }
  // Also renews the page's modification time, through SetModified. No listener is told here;
  // UpdateThemeProjectViews does that for the whole project.
  void RefreshThemedPage() override { m_page.SetModified(TRUE); }
  void RebuildThemedBackground() override {
    // The container names the style's graphic: the page binds the
    // project's image of that name, scaled to the page unless the
    // container stretches it when drawing.
    if (m_page.ConvertBackgroundForPanel(nullptr, CString(), CString()) &&
        m_page.GetPageData()->GetResContainer().m_nGraphicsMode != 2)
      m_page.FitBackgroundToPage();
  }

 private:
  CPrjItem& m_page;
};

}  // namespace

// Makes a new adapter on every call, owned by the caller. Dropping it loses nothing, since the
// changes are already in the page.
std::unique_ptr<CThemedPage> CPrjDocThemes::ThemedPage(CPrjItem& page) {
  return std::make_unique<CPrjItemThemes>(page);
}

// ---- A page's theme style ------------------------------------------------------------------

void CPrjItem::SetThemeStyleName(const CString& name) { GetPageData()->m_strThemeStyle = name; }

// Does nothing for a page in no project or a project without a theme manager. The adapter is a
// temporary that dies at the end of the statement, so ApplyPageStyle must not keep a reference to
// it.
void CPrjItem::ApplyThemeStyle(CDrawObj* style, int mode) {
  CPrjDoc* document = GetDocument();
  CThemeMgr* themes = document ? document->GetThemeMgr() : nullptr;
  if (!themes) return;
  themes->ApplyPageStyle(*CPrjDocThemes::ThemedPage(*this), style, mode);
}

void CPrjItem::ApplyDefaultThemeStyle(const CString& name) {
  CPrjDoc* document = GetDocument();
  CThemeMgr* themes = document ? document->GetThemeMgr() : nullptr;
  if (!themes || !themes->HasProjectTheme()) return;
  // Named rather than temporary, because both the category lookup and the style change below need
  // it alive.
  const std::unique_ptr<CThemedPage> themed = CPrjDocThemes::ThemedPage(*this);
  const CString category = themes->PageCategory(*themed);
  // Only a style of that very name: a new page of a name the theme lacks
  // keeps its own look.
  if (!themes->HasThemeStyle(category, name)) return;
  if (CDrawObj* style = themes->FindThemeStyle(category, name)) themes->ApplyPageStyle(*themed, style, -6);
}

CString CPrjDocThemes::GetThemeProjectPanelType() const { return m_document.GetPanelType(); }

CString CPrjDocThemes::GetThemeProjectPath() const { return m_document.GetProjectFilePath(); }

CThemeMgr* CPrjDocThemes::GetProjectThemeMgr() const { return m_document.GetThemeMgr(); }

// The vector owns the adapters, in the iterator's page order, but the pages stay the document's:
// use the result before a page is deleted.
std::vector<std::unique_ptr<CThemedPage>> CPrjDocThemes::GetThemedPages() {
  std::vector<std::unique_ptr<CThemedPage>> pages;
  CPrjDocIterator it(&m_document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) pages.push_back(ThemedPage(*page));
  return pages;
}

// Compares names without regard to case, so "Logo.PNG" finds "logo.png", and the first match wins.
// The bytes are copied into the caller's vector; on FALSE neither data nor format has been
// touched.
BOOL CPrjDocThemes::GetProjectImageData(const CString& fileName, std::vector<BYTE>& data, int& format) const {
  CPrjDocIterator it(&m_document);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) {
    if (item->GetType() != CResourceItem::kImage || item->GetFileName().CompareNoCase(fileName) != 0) continue;
    data = item->GetData();
    format = item->m_nFormat;
    return TRUE;
  }
  return FALSE;
}

void CPrjDocThemes::SetThemeProjectModified() { m_document.SetProjectModified(TRUE, TRUE); }

void CPrjDocThemes::UpdateThemeProjectViews() {
  // The theme changed the looks of every page's objects: each page is
  // changed, and its views and the other windows hear so.
  CPrjDocIterator it(&m_document);
  // The pages are collected before the first notification, so that a listener's work cannot
  // disturb a running iterator. The collected pointers must stay valid until the second loop ends.
  std::vector<CPrjItem*> pages;
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) pages.push_back(page);
  for (CPrjItem* page : pages) {
    page->SetModified(TRUE);
    m_document.Notify(qv::document::CDocumentEvent::kObjectChanged, page, nullptr, ViewUpdate::kEverything);
  }
}

void CPrjDocThemes::ThemeProjectThemeChanged() {
  m_document.Notify(qv::document::CDocumentEvent::kThemeChanged, nullptr);
}

BOOL CPrjDocThemes::SaveThemeProjectCopy(const CString& path) { return m_document.OnSaveDocument(path); }

void CPrjDocThemes::ReportThemeProblem(const CString& text, UINT icon) { m_document.Report(text, icon); }

bool CPrjDocThemes::IsProgramInWizardMode() const { return m_document.GetProgram().IsWizardMode() != FALSE; }

qv::themes::CProgramThemes& CPrjDocThemes::GetProgramThemes() const { return m_document.GetProgramThemes(); }

const qv::objects::ObjectDialogServices* CPrjDocThemes::GetThemeProjectDialogs() const {
  return &m_document.GetObjectDialogs();
}

// ---- The project theme as the page objects reach it ---------------------------------------

BOOL CPrjDoc::HasProjectTheme() const { return m_pThemeMgr && m_pThemeMgr->HasProjectTheme() ? TRUE : FALSE; }

CDrawObj* CPrjDoc::FindThemeStyle(const CString& category, const CString& name) const {
  return m_pThemeMgr ? m_pThemeMgr->FindThemeStyle(category, name) : nullptr;
}

void CPrjDoc::AddStyleFromObject(CDrawObj* object) {
  if (m_pThemeMgr) m_pThemeMgr->AddStyleFromObject(object);
}

// TRUE says that a theme manager was there and the copy was called, not that a look changed.
BOOL CPrjDoc::CopyStyleLooks(CDrawObj& target, CDrawObj* source, int key) {
  if (!m_pThemeMgr) return FALSE;
  qv::themes::CopyStyleLooks(target, source, key, m_pThemeMgr.get());
  return TRUE;
}

namespace {

// The project theme's graphic of that file name; null without a theme.
CThemeRes* FindProjectThemeGraphic(const CThemeMgr* themes, const CString& fileName) {
  if (!themes || fileName.IsEmpty()) return nullptr;
  // A manager can exist without a project theme, so the theme is tested separately from the
  // manager.
  const CTheme* theme = themes->GetProjectTheme();
  return theme ? theme->FindGraphic(fileName) : nullptr;
}

}  // namespace

BOOL CPrjDoc::HasThemeGraphic(const CString& fileName) const {
  return FindProjectThemeGraphic(m_pThemeMgr.get(), fileName) ? TRUE : FALSE;
}

// Returns a pointer the caller does not own, or null when the theme lacks the graphic or its image
// cannot be used. Repeated calls for one graphic are meant to share a single item.
CObjectResource* CPrjDoc::AddThemeResource(const CString& fileName) {
  CThemeRes* graphic = FindProjectThemeGraphic(m_pThemeMgr.get(), fileName);
  if (!graphic) return nullptr;
  // Searches by the graphic's own name, not the caller's spelling, because that is the name the
  // item is created with below.
  if (CObjectResource* known = FindImageResource(graphic->GetName(), FALSE)) return known;
  const CImageResource* image = graphic->GetImage();
  if (!image || image->GetData().empty()) return nullptr;
  auto item = std::make_unique<CResourceItem>(this, CResourceItem::kImage, graphic->GetName(), FALSE);
  item->SetData(image->GetData());
  // Tested before AddItem: if the bytes give no image, the unique_ptr destroys the item here and
  // the project never holds it.
  if (!item->GetImageResource()) return nullptr;
  return static_cast<CResourceItem*>(AddItem(std::move(item)));
}

BOOL CPrjDoc::IsThemeUpdating() const { return m_pThemeMgr && m_pThemeMgr->IsApplyingTheme(); }
