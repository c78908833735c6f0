#include "qvpageview/richkelvo.h"

#include <filesystem>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"

CRichPageKelvo::CRichPageKelvo(CPrjDoc* document, CPrjItem& page)
    : m_pDocument(document), m_page(page), m_manager(this) {
  m_manager.SetDocument(this);
}

IKelvoDocument& CRichPageKelvo::Project() const { return m_pDocument->GetKelvo(); }

CFlashObj& CRichPageKelvo::Manager() { return m_pDocument ? m_pDocument->GetKelvo().Manager() : m_manager; }

CString CRichPageKelvo::ActiveProjectPath() const { return m_pDocument ? m_pDocument->GetPathName() : CString(); }

void CRichPageKelvo::ShowPageHardKeys(const CString& pageName) {
  if (m_pDocument) m_pDocument->ShowPageHardKeys(pageName);
}

void CRichPageKelvo::AddProjectThemeFile(const CString& path, CProperty* property, CPrjItem* page) {
  if (m_pDocument) Project().AddProjectThemeFile(path, property, page);
}

void CRichPageKelvo::AddProjectTheme(const CString& path) {
  if (m_pDocument) Project().AddProjectTheme(path);
}

void CRichPageKelvo::SyncControlSizeProperties(mySWF& record, int flag) {
  if (m_pDocument) Project().SyncControlSizeProperties(record, flag);
}

void CRichPageKelvo::ResetRotatedPlacement(mySWF& record) {
  if (m_pDocument) Project().ResetRotatedPlacement(record);
}

void CRichPageKelvo::RefreshSubpageRefLabel(mySWF& reference) {
  if (m_pDocument) Project().RefreshSubpageRefLabel(reference);
}

void CRichPageKelvo::AddOutputLine(const CString& line) {
  if (m_pDocument) m_pDocument->LogMessage(line);
}

bool CRichPageKelvo::FileExists(const CString& path) const {
  std::error_code error;
  return std::filesystem::is_regular_file(qv::NativePath(path), error);
}

CString CRichPageKelvo::ControlsFolder(int which) const {
  if (!m_pDocument) return CString();
  const FlashAppState& app = m_pDocument->RichPageState();
  return which == 1 ? app.userControlsFolder : app.systemControlsFolder;
}

int CRichPageKelvo::MessageBox(const CString& text, unsigned style) {
  // The project's manager reports or asks for its project.
  return m_pDocument ? Project().MessageBox(text, style) : AppMessageBox(text, style);
}

CString CRichPageKelvo::TreeXml(CProperty* root) const {
  // The container reads a record's tree as the document of its child.
  const auto* record = root ? dynamic_cast<const mySWF*>(root->GetLinkedChild()) : nullptr;
  return record ? CRichPageSession::ChildDocument(*record) : CString();
}

CString CRichPageKelvo::PageName(CPrjItem* page) const { return page ? page->GetPageName() : CString(); }

CFlashContainer* CRichPageKelvo::Container(CPrjItem* page) const { return page ? &page->GetFlashContainer() : nullptr; }

void CRichPageKelvo::ApplyStyleFontInfo(mySWF& record) {
  if (CFlashContainer* container = Container(record.PageItem)) container->SetChildTextFormatFromStyle(record);
}

bool CRichPageKelvo::IsSubpage(CPrjItem* page) const { return page && page->IsSubpage(); }

void CRichPageKelvo::ProjectPageSize(int& width, int& height) const {
  const CSize size = m_page.GetPageSize();
  width = size.cx;
  height = size.cy;
}

CString CRichPageKelvo::PanelType() const { return m_pDocument ? m_pDocument->GetPanelType() : CString(); }

// The project's pages and its object names, as the project's manager
// knows them.
std::vector<CPrjItem*> CRichPageKelvo::PageItems() const {
  return m_pDocument ? m_pDocument->GetKelvo().PageItems() : std::vector<CPrjItem*>();
}

bool CRichPageKelvo::IsObjectNameTaken(const CString& name, const mySWF* except) const {
  return m_pDocument && m_pDocument->GetKelvo().IsObjectNameTaken(name, except);
}

void CRichPageKelvo::SetPageModified(CPrjItem* page) {
  if (page) page->SetModified(TRUE);
}
