// The Join Manager's sheet and pages over their models
// (qvwinmodels/joinmanager.h); each page holds the cells of a join map.
#include "qvwindows/joinmanagerwindow.h"

#include <map>
#include <memory>
#include <vector>

#include "qvapp/app.h"
#include "qvcore/codec.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/pathname.h"
#include "qvsettings/profile.h"
#include "qvwindows/joinmapwindow.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/joinmanager.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

class CJoinManagerPageWindow : public CJoinManagerPageBase {
 public:
  CJoinManagerPageWindow(wxWindow* parent, CJoinManagerPage& model) : CJoinManagerPageBase(parent), m_model(model) {
    m_model.OnInitDialog();
    m_cells = MakeJoinMapCells(this, *m_model.GetJoinMap(), m_scrollBar, wxPoint(10, 20));
    const bool digital = m_model.GetKind() == CJoinManagerPage::kDigital;
    m_pageJoinLabel->Show(digital);
    m_pageJoin->Show(digital);
    m_pageList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      m_model.OnSelchangePageList(A(m_pageList->GetStringSelection()));
      ShowFigures();
    });
    // A long name the list cuts off reads in full in the tip.
    m_pageList->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
      const int item = m_pageList->HitTest(event.GetPosition());
      const wxString tip = item != wxNOT_FOUND ? m_pageList->GetString(static_cast<unsigned>(item)) : wxString();
      if (m_pageList->GetToolTipText() != tip) m_pageList->SetToolTip(tip);
      event.Skip();
    });
    m_refresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.OnRefresh();
      RefreshJoinMapCells(m_cells);
      ShowFigures();
    });
    ShowList();
    ShowFigures();
  }

  // What the document asks after an edit.
  void RefreshFromDocument() {
    m_model.RefreshPage();
    ShowList();
    RefreshJoinMapCells(m_cells);
    ShowFigures();
  }

 private:
  void ShowList() {
    m_pageList->Clear();
    for (const CString& name : m_model.GetPageList()) m_pageList->Append(U(name));
    if (!m_model.GetSelection().IsEmpty()) m_pageList->SetStringSelection(U(m_model.GetSelection()));
  }
  void ShowFigures() {
    m_projectCount->SetLabel(U(m_model.GetProjectCount()));
    m_pageCount->SetLabel(U(m_model.GetPageCount()));
    m_pageJoin->SetLabel(U(m_model.GetPageJoin()));
  }

  CJoinManagerPage& m_model;
  wxWindow* m_cells = nullptr;
};

class CJoinManagerSheet;
std::map<const CPrjDoc*, CJoinManagerSheet*>& Sheets() {
  static std::map<const CPrjDoc*, CJoinManagerSheet*> sheets;
  return sheets;
}

class CJoinManagerSheet : public CJoinManagerSheetBase {
 public:
  // Without a document (the test that opens every dialog) the pages list
  // nothing and Close only closes. The page shown last is kept in the
  // settings file ini.
  CJoinManagerSheet(wxWindow* parent, const CString& ini, CPrjDoc* document, const std::vector<int>& codes,
                    std::function<void(int)> help)
      : CJoinManagerSheetBase(parent), m_document(document), m_ini(ini) {
    for (int code : codes) {
      m_models.push_back(std::make_unique<CJoinManagerPage>(CJoinManagerPage::KindOfCode(code), document));
      auto* page = new CJoinManagerPageWindow(m_pages, *m_models.back());
      m_pages->AddPage(page, U(m_models.back()->GetCaption()));
      m_windows.push_back(page);
    }
    char stored[12] = {};
    GetPrivateProfileString("JoinManager", "ActiveIndex", "0", stored, sizeof stored, m_ini.GetString());
    if (!m_windows.empty())
      m_pages->SetSelection(static_cast<size_t>(JoinManagerStartPage(stored, static_cast<int>(m_windows.size()))));
    m_close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    m_help->Bind(wxEVT_BUTTON, [help](wxCommandEvent&) {
      if (help) help(CJoinManagerPage::kHelpTopic);
    });
    Bind(wxEVT_CHAR_HOOK, [this, help](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE)
        Close();
      else if (event.GetKeyCode() == WXK_F1 && help)
        help(CJoinManagerPage::kHelpTopic);
      else
        event.Skip();
    });
    // The close box, Close and Escape keep the page shown for the next
    // time, then the document lets the sheet go.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
      CString index;
      index.Format("%d", m_pages->GetSelection());
      WritePrivateProfileString("JoinManager", "ActiveIndex", index.GetString(), m_ini.GetString());
      if (m_document)
        m_document->CloseJoinManager(TRUE);
      else
        Destroy();
    });
    SetEscapeId(wxID_NONE);
    SetSizerAndFit(GetSizer());
    InitDialogBase("JoinManager", m_close);
    if (m_document) {
      // Each open project has a join manager of its own: its title names
      // the project's file.
      SetTitle(GetTitle() + " - " + U(CPathName(m_document->GetProjectFilePath()).GetFileName()));
      Sheets()[m_document] = this;
    }
  }
  ~CJoinManagerSheet() override {
    auto it = Sheets().find(m_document);
    if (it != Sheets().end() && it->second == this) Sheets().erase(it);
  }

  void RefreshActivePage() {
    const int at = m_pages->GetSelection();
    if (at >= 0 && static_cast<size_t>(at) < m_windows.size())
      m_windows[static_cast<size_t>(at)]->RefreshFromDocument();
    Refresh();
  }

 private:
  CPrjDoc* m_document;
  const CString m_ini;
  std::vector<std::unique_ptr<CJoinManagerPage>> m_models;
  std::vector<CJoinManagerPageWindow*> m_windows;
};

CJoinManagerSheet* SheetOf(const CPrjDoc& document) {
  auto it = Sheets().find(&document);
  return it != Sheets().end() ? it->second : nullptr;
}

}  // namespace

wxDialog* MakeJoinManagerSheet(wxWindow* parent, const CString& ini) {
  LoadDialogResources();
  return new CJoinManagerSheet(parent, ini, nullptr, {1, 2, 3}, {});
}

wxWindow* FindJoinManager(const CPrjDoc* document) { return document ? SheetOf(*document) : nullptr; }

void SetJoinManagerServices(qv::document::WindowServices& services, wxWindow* frame, std::function<void(int)> help) {
  services.createJoinManager = [frame, help](CPrjDoc& document, const std::vector<int>& pages) {
    if (pages.empty()) return FALSE;
    LoadDialogResources();
    // Another project's manager shown: this one comes up beside it, not
    // over it.
    wxWindow* shown = nullptr;
    for (const auto& [project, open] : Sheets())
      if (open->IsShown()) shown = open;
    auto* sheet = new CJoinManagerSheet(frame, document.GetProgram().GetIniFilePath(), &document, pages, help);
    if (shown) sheet->Move(shown->GetPosition() + wxPoint(32, 32));
    sheet->Show();
    return TRUE;
  };
  services.bringJoinManagerToFront = [](CPrjDoc& document) {
    CJoinManagerSheet* sheet = SheetOf(document);
    if (!sheet) return FALSE;
    sheet->Raise();
    return TRUE;
  };
  services.destroyJoinManager = [](CPrjDoc& document) {
    if (CJoinManagerSheet* sheet = SheetOf(document)) {
      Sheets().erase(&document);
      sheet->Destroy();
    }
  };
}

void RefreshJoinManager(CPrjDoc& document) {
  if (CJoinManagerSheet* sheet = SheetOf(document)) sheet->RefreshActivePage();
}

}  // namespace qv::windows
