#include "qvpageview/richpagesession.h"

#include "qvbridge/myswf.h"
#include "qvpageview/viewcommands.h"
#include "qvcontainer/container.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"

namespace {

// Text as element content: the characters XML gives a meaning escaped.
CString Escaped(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (const char c = text[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c; break;
    }
  }
  return out;
}

}  // namespace

CRichPageSession::CRichPageSession(CPrjDoc* document, CPrjItem& page)
    : m_pDocument(document), m_page(page), m_dialog(&page.GetFlashContainer()), m_pageLifetime(page.GetLifetime()) {
  CFlashContainer& container = Container();
  m_dialog.SetPage(page.GetPageName(), page.IsSubpage() != 0);
  container.SetPageHost(this);
  container.SetLogTarget([this](const CString& line) { m_log.push_back(line); });
  container.AttachControl(&m_control, &m_view);
  m_control.SetFlashCallHandler([this](const CString& request) {
    m_dialog.OnFlashCall(request);
    Changed();
  });
}

CRichPageSession::~CRichPageSession() {
  m_control.SetFlashCallHandler({});
  if (m_pageLifetime.expired()) {
    m_dialog.ForgetContainer();
    return;
  }
  CFlashContainer& container = Container();
  container.DetachControl();
  container.SetPageHost(nullptr);
  container.SetLogTarget({});
  container.m_bPageLoaded = 0;
}

CFlashContainer& CRichPageSession::Container() const { return m_page.GetFlashContainer(); }

CString CRichPageSession::ChildDocument(const mySWF& child) {
  CString label;
  if (child.PropertyRoot)
    if (const CProperty* property = child.PropertyRoot->FindPropertyByName("Label", 1)) label = property->GetValue();
  CString text;
  text.Format(
      "<Properties><ObjectName>%s</ObjectName><PositionAndSize><Left>%d</Left><Top>%d</Top><Width>%d</Width>"
      "<Height>%d</Height></PositionAndSize><Label>%s</Label></Properties>",
      Escaped(child.Name).GetString(), child.Left, child.Top, child.Width, child.Height, Escaped(label).GetString());
  return text;
}

int CRichPageSession::Load() {
  CFlashContainer& container = Container();
  CString page;
  page.Format(
      "<Norvane>\n<Properties>\n<Pages>\n<Page uid='0'>\n<Properties><ObjectName>%s</ObjectName><PositionAndSize>"
      "<Width>%d</Width><Height>%d</Height></PositionAndSize></Properties></Page>\n</Pages>\n</Properties>\n"
      "</Norvane>",
      Escaped(PageName()).GetString(), PageWidth(), PageHeight());
  if (!container.SetObjectXml("SetDefaultPage", page, 0, 1)) return static_cast<int>(container.Children().size());
  container.m_bPageLoaded = 1;
  int refused = 0;
  for (const auto& child : container.Children()) {
    if (child->Removed) continue;
    if (container.Load_Base_SWF(child->Name, ChildDocument(*child), *child, 0)) continue;
    ++refused;
    // The user learns which control stayed out, and why.
    CString line;
    line.Format("ERROR! The control %s (id %d) could not be loaded on page %s: %s", child->Name.GetString(),
                child->SwfId, PageName().GetString(), m_control.container().LastError().c_str());
    container.LogMessage(line);
    if (m_pDocument) m_pDocument->LogMessage(line);
  }
  return refused;
}

void CRichPageSession::Draw(HDC dc) const { m_control.container().Draw(dc); }

void CRichPageSession::Click(const CPoint& pagePoint, bool ctrl, bool shift) {
  m_control.container().UserClick(pagePoint.x, pagePoint.y, ctrl, shift);
}

BOOL CRichPageSession::OnKeyDown(UINT key, BOOL ctrl) {
  using namespace qv::views;
  CFlashContainer& container = Container();
  const int fine = ctrl ? 1 : 0;
  switch (key) {
    case kVkLeft: container.MoveSelectionLeft(fine); break;
    case kVkRight: container.MoveSelectionRight(fine); break;
    case kVkUp: container.MoveSelectionUp(fine); break;
    case kVkDown: container.MoveSelectionDown(fine); break;
    case kVkDelete: {
      if (container.m_selection.empty()) return TRUE;
      // The controls leave the page and its record at once: nothing keeps
      // them for an undo yet.
      for (int id : std::vector<int>(container.m_selection))
        if (id > 0) container.RemoveChild(id, 1);
      container.m_selection.clear();
      SetModified();
      break;
    }
    default: return FALSE;
  }
  Changed();
  return TRUE;
}

bool CRichPageSession::IsSubpage() const { return m_page.IsSubpage() != 0; }

void CRichPageSession::SetModified() { m_page.SetModified(TRUE); }

CString CRichPageSession::TreeXml(CProperty*, bool) { return CString(); }

CString CRichPageSession::PageName() const { return m_page.GetPageName(); }

int CRichPageSession::PageWidth() const { return m_page.GetPageSize().cx; }

int CRichPageSession::PageHeight() const { return m_page.GetPageSize().cy; }
