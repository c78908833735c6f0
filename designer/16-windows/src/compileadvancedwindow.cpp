// The compile page's "Advanced..." dialog: the entries before and after the
// runtime control in the project HTML page, each in an edit that colours
// its quoted strings and tags while they are typed (the colouring is
// qvcompile/colouringedit.h; the edit is a styled text control whose
// three styles are its formats).
#include <wx/stc/stc.h>

#include "qvcore/codec.h"
#include "qvcompile/colouringedit.h"
#include "qvwinmodels/projectpages.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

COLORREF FromColour(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

class CColouringTextCtrl : public wxStyledTextCtrl, public qv::compile::ITextColours {
 public:
  CColouringTextCtrl(wxWindow* parent, const wxString& name)
      : wxStyledTextCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME, name),
        m_colouring(*this, RGB(0, 0, 0)) {
    SetLexer(wxSTC_LEX_CONTAINER);
    SetMarginWidth(1, 0);
    SetWrapMode(wxSTC_WRAP_WORD);
    SetEOLMode(wxSTC_EOL_CRLF);
    StyleSetFont(wxSTC_STYLE_DEFAULT, wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    StyleClearAll();
    using qv::compile::CColouringEdit;
    for (int format : {CColouringEdit::kNormal, CColouringEdit::kString, CColouringEdit::kTag}) {
      const COLORREF c = m_colouring.ColourOf(format);
      StyleSetForeground(format, wxColour(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    Bind(wxEVT_STC_CHANGE, [this](wxStyledTextEvent& e) {
      e.Skip();
      m_colouring.OnChange();
    });
    // The container lexer asks for styles the colouring has given already.
    Bind(wxEVT_STC_STYLENEEDED, [](wxStyledTextEvent&) {});
  }
  // The text in the project's code page, its line breaks as they are.
  void SetEntries(const CString& text) {
    SetText(U(text));
    EmptyUndoBuffer();
    SetSelection(0, 0);
  }
  CString GetEntries() { return A(GetValue()); }

  // The text as the control holds it (UTF-8): its byte positions are the
  // control's positions, and the colouring's characters are all ASCII.
  std::string GetColouredText() override {
    const wxCharBuffer raw = GetTextRaw();
    return std::string(raw.data(), raw.length());
  }
  COLORREF GetCharColour(int index) override { return FromColour(StyleGetForeground(GetStyleAt(index))); }
  void SetCharFormat(int index, int format) override {
    StartStyling(index);
    SetStyling(1, format);
  }
  void GetSelectionRange(int& from, int& to) override {
    from = GetSelectionStart();
    to = GetSelectionEnd();
  }
  void SetSelectionRange(int from, int to) override { wxStyledTextCtrl::SetSelection(from, to); }
  void HideSelectionMarks(bool hide) override { wxStyledTextCtrl::HideSelection(hide); }

 private:
  qv::compile::CColouringEdit m_colouring;
};

class CProjectCompileAdvancedDlg : public CProjectCompileAdvancedBase {
 public:
  CProjectCompileAdvancedDlg(wxWindow* parent, CString& before, CString& after, int pageWidth, int pageHeight)
      : CProjectCompileAdvancedBase(parent), m_before(before), m_after(after) {
    m_beforeEdit = Place(m_entriesBeforePlace, "m_entriesBefore", before);
    m_afterEdit = Place(m_entriesAfterPlace, "m_entriesAfter", after);
    m_objectTag->SetLabel(U(CProjectCompilePageModel::ObjectTag(pageWidth, pageHeight)));
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_before = m_beforeEdit->GetEntries();
          m_after = m_afterEdit->GetEntries();
          EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ProjectCompileAdvanced", m_beforeEdit);
    CentreOnParent();
  }

 private:
  static CColouringTextCtrl* Place(wxWindow* place, const char* name, const CString& text) {
    auto* edit = new CColouringTextCtrl(place, name);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(edit, 1, wxEXPAND);
    place->SetSizer(sizer);
    // The first change notice colours the whole text.
    edit->SetEntries(CProjectCompilePageModel::WithLineEnd(text));
    return edit;
  }

  CString& m_before;
  CString& m_after;
  CColouringTextCtrl* m_beforeEdit = nullptr;
  CColouringTextCtrl* m_afterEdit = nullptr;
};

}  // namespace

bool RunProjectCompileAdvanced(wxWindow* parent, CString& before, CString& after, int pageWidth, int pageHeight) {
  LoadDialogResources();
  CString b = before, a = after;
  CProjectCompileAdvancedDlg dialog(parent, b, a, pageWidth, pageHeight);
  if (dialog.ShowModal() != wxID_OK) return false;
  before = b;
  after = a;
  return true;
}

wxDialog* MakeProjectCompileAdvancedDialog(wxWindow* parent) {
  LoadDialogResources();
  static CString before("<BODY bgcolor=\"#000000\">"), after("<!-- after the control -->");
  return new CProjectCompileAdvancedDlg(parent, before, after, 800, 600);
}

}  // namespace qv::windows
