// "HTML Editor" and its "Dynamic Text" dialog on the screen: the label's
// edit document in a browser in edit mode, the toolbar's commands on it,
// the source view, and the join values inserted and re-edited through
// their dialog. The conversions between the stored label and the edit
// document are the label markup's (qvobjdialogs/labelmarkup.h).

#include <cctype>
#include <cstdlib>
#include <memory>

#include "qvapp/appmsgbox.h"
#include "qvdocument/prjitem.h"
#include "qvobjdialogs/joineditonobj.h"
#include "qvobjdialogs/labelmarkup.h"
#include "qvshell/shell.h"
#include "qvwindows/htmleditor.h"
#include "qvwindows/joineditwindow.h"
#include "qvwindows/pickers.h"
#include "qvwindows/webview.h"
#include "qvwindows/windowdialogs.h"
#include "qvuiwx/icons.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CLabelMarkup;
using qv::objdialogs::JoinKind;

constexpr int kHelpTopic = 81;

// The address the edit document follows after a click or a key in it:
// the toolbar then shows the state at the caret.
#define kToolbarLink "local://toolbar/"

// The script part that finds the enclosing block of the selection (the
// first ancestor that is not inline) as `e`, and its FONT elements (its
// own among them) as `f`; it returns '' without a selection.
#define kBlockFontsScript                                                                             \
  "var s=getSelection();if(!s.rangeCount)return '';var e=s.getRangeAt(0).commonAncestorContainer;"    \
  "if(e&&e.nodeType!=1)e=e.parentElement;var inl='<A><B><U><I><EM><STRONG><NOBR><NWXA><NWXD><NWXS>';" \
  "while(e&&e!=document.body&&inl.indexOf(e.tagName.replace('QVP:',''))>=0)e=e.parentElement;"        \
  "if(!e)return '';var f=(e.tagName=='FONT'?[e]:[]).concat(Array.from(e.getElementsByTagName('font')));"

const char* const kKindNames[] = {"Analog", "Serial", "Digital"};

// The analog display formats offered, each with its description.
const char* const kFormats[] = {
    "%3.5f  -  Floating point", "%7d  -  Signed Integer", "%65535.2p  -  Percentage", "%r  -  Raw", "%t  -  Time",
    "%5u  -  Unsigned Integer", "%2x  -  Hexadecimal"};

// The format an entry of the list stands for.
CString FormatOfEntry(const CString& entry) {
  const int dash = entry.Find("  -");
  return dash < 0 ? entry : entry.Left(dash);
}

std::string S(const CString& text) { return AnsiToUtf8(text.view()); }

// The toolbar's picture buttons draw at this size.
constexpr int kToolbarPicture = 16;

// A picture button: its drawing instead of a caption, the caption as its
// tip (the toolkit draws the pressed and the disabled look).
void Picture(wxAnyButton* button, const char* icon, const char* caption) {
  const wxBitmapBundle picture = qvuiwx::OwnIcon(icon, kToolbarPicture);
  button->SetToolTip(caption);
  if (!picture.IsOk()) {
    button->SetLabel(caption);
    return;
  }
  // The picture while the button has its caption: the toolkit then gives
  // the button an image beside the caption (or changes the one it has),
  // and the caption goes after.
  button->SetLabel(caption);
  button->SetBitmap(picture);
  button->SetLabel(wxString());
}
CString C(const std::string& text) { return Utf8ToAnsi(text); }

// ---- "Dynamic Text" ---------------------------------------------------------------------------

class CHTMLEditorNWX : public CHTMLEditorNWXBase {
 public:
  CHTMLEditorNWX(wxWindow* parent, JoinKind kind, const CString& link, wxWindow* below, CPrjDoc* document)
      : CHTMLEditorNWXBase(parent), m_kind(kind), m_document(document) {
    m_title->SetLabel(kKindNames[kind]);
    SetupForKind();
    m_join->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeJoin(); });
    m_join->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
      // The join number takes digits only.
      const int key = event.GetKeyCode();
      if (key >= 32 && key < 127 && !std::isdigit(key)) return;
      event.Skip();
    });
    m_format->Bind(wxEVT_COMBOBOX,
                   [this](wxCommandEvent&) { m_strFormat = FormatOfEntry(A(m_format->GetStringSelection())); });
    m_pickJoin->Enable(m_document != nullptr);
    m_pickJoin->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPickJoin(); });
    m_text1->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { CheckText(m_text1, m_strText1); });
    m_text2->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { CheckText(m_text2, m_strText2); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("HTMLEditorNWX", m_join);
    ParseLink(link);
    OnChangeJoin();
    // Below the editor's Analog button, whatever the kind.
    if (below) SetPosition(below->GetScreenRect().GetBottomLeft() + wxPoint(5, 5));
  }

  const CString& GetTag() const { return m_tag; }

 private:
  void SetupForKind() {
    const bool analog = m_kind == qv::objdialogs::kJoinAnalog;
    const bool serial = m_kind == qv::objdialogs::kJoinSerial;
    m_formatLabel->Enable(analog);
    m_format->Enable(analog);
    m_text1Label->Enable(!analog);
    m_text1->Enable(!analog);
    m_text2Label->Enable(!analog && !serial);
    m_text2->Enable(!analog && !serial);
    if (serial) m_text1Label->SetLabel("Default Text:");
    if (analog) {
      for (const char* entry : kFormats) m_format->Append(entry);
      m_format->SetSelection(0);
      m_strFormat = FormatOfEntry(kFormats[0]);
    }
  }

  void ParseLink(const CString& link) {
    const qv::objdialogs::JoinLinkValues v = qv::objdialogs::ParseJoinLink(link);
    if (!v.found || v.join.IsEmpty()) return;
    m_join->ChangeValue(U(v.join));
    if (m_kind == qv::objdialogs::kJoinAnalog) {
      m_strFormat = v.format;
      int pick = 0;
      for (int i = 0; i < static_cast<int>(m_format->GetCount()); ++i) {
        const int at = (i + 1) % static_cast<int>(m_format->GetCount());
        if (A(m_format->GetString(static_cast<unsigned>(at))).Left(v.format.GetLength()).CompareNoCase(v.format) == 0 &&
            !v.format.IsEmpty()) {
          pick = at;
          break;
        }
      }
      m_format->SetSelection(pick);
      return;
    }
    m_strText1 = v.text1;
    m_text1->ChangeValue(U(v.text1));
    if (m_kind == qv::objdialogs::kJoinDigital) {
      m_strText2 = v.text2;
      m_text2->ChangeValue(U(v.text2));
    }
  }

  void OnChangeJoin() { FindWindow(wxID_OK)->Enable(!m_join->GetValue().IsEmpty()); }

  // "...": the in-place join editor over the join number, with the join
  // map open at once on the value's kind; its join goes into the box.
  void OnPickJoin() {
    if (!m_document) return;
    using qv::objdialogs::CJoinEditOnObj;
    CJoinEditOnObj editor(m_document, nullptr, false);
    const wxRect box = m_join->GetScreenRect();
    editor.SetPlacementRect(CRect(box.GetLeft(), box.GetTop() + 1, box.GetRight() + 1, box.GetBottom() + 1));
    editor.SetRectanglePlacement(true);
    editor.SetMenuDisabled(true);
    editor.SetAutomaticAction(CJoinEditOnObj::kPickAtOnce);
    editor.SetJoin(std::atoi(A(m_join->GetValue()).GetString()));
    editor.SetJoinKind(m_kind == qv::objdialogs::kJoinAnalog   ? CJoinEditOnObj::kAnalog
                       : m_kind == qv::objdialogs::kJoinSerial ? CJoinEditOnObj::kSerial
                                                               : CJoinEditOnObj::kDigital);
    if (!RunJoinEditOnObj(this, editor) || editor.GetJoin() < 0) return;
    m_join->SetValue(wxString::Format("%d", editor.GetJoin()));
  }

  // A reserved character is refused at once: the box gets its last good
  // text back.
  void CheckText(wxTextCtrl* box, CString& kept) {
    const CString typed = A(box->GetValue());
    if (const char c = qv::objdialogs::FirstReservedCharacter(typed)) {
      box->ChangeValue(U(kept));
      box->SetInsertionPointEnd();
      AppMessageBox(qv::objdialogs::ReservedCharacterMessage(c), MB_OK);
      return;
    }
    kept = typed;
  }

  void OnOK() {
    if (!FindWindow(wxID_OK)->IsEnabled()) return;
    const CString join = A(m_join->GetValue());
    switch (m_kind) {
      case qv::objdialogs::kJoinAnalog: m_tag = qv::objdialogs::AnalogJoinSnippet(join, m_strFormat); break;
      case qv::objdialogs::kJoinSerial: m_tag = qv::objdialogs::SerialJoinSnippet(join, A(m_text1->GetValue())); break;
      case qv::objdialogs::kJoinDigital: {
        const CString on = A(m_text1->GetValue()), off = A(m_text2->GetValue());
        for (const CString& text : {on, off})
          if (const char c = qv::objdialogs::FirstReservedCharacter(text)) {
            AppMessageBox(qv::objdialogs::ReservedCharacterMessage(c), MB_OK);
            return;
          }
        m_tag = qv::objdialogs::DigitalJoinSnippet(join, on, off);
        break;
      }
    }
    EndModal(wxID_OK);
  }

  JoinKind m_kind;
  CPrjDoc* m_document;
  CString m_strFormat, m_strText1, m_strText2, m_tag;
};

// ---- "HTML Editor" ----------------------------------------------------------------------------

class CHTMLEditor : public CHTMLEditorBase {
 public:
  CHTMLEditor(wxWindow* parent, CQuorvelShell* shell, const LabelEditInput& input)
      : CHTMLEditorBase(parent),
        m_shell(shell),
        m_objectCount(input.objectCount),
        m_document(input.document),
        m_pageItem(input.pageItem) {
    Picture(m_bold, "format-bold", "B");
    Picture(m_italic, "format-italic", "I");
    Picture(m_underline, "format-underline", "U");
    Picture(m_sizeUp, "label-size-up", "Up");
    Picture(m_sizeDown, "label-size-down", "Dn");
    Picture(m_color, "assign-text-color", "Col");
    Picture(m_alignLeft, "text-align-left", "L");
    Picture(m_alignCenter, "text-align-center", "C");
    Picture(m_alignRight, "text-align-right", "R");
    Picture(m_analog, "assign-analog-join", "Analog");
    Picture(m_serial, "assign-serial-join", "Serial");
    Picture(m_digital, "assign-digital-join", "Digital");
    Picture(m_textHtml, "label-view-html", "Html");
    m_markup.face = input.face.IsEmpty() ? CString(qv::kDefaultFaceName) : input.face;
    m_markup.size = input.size.IsEmpty() ? CString("18") : input.size;
    m_markup.color = input.color.IsEmpty() ? CString("#ffffff") : input.color;
    FillFontCombo(input.fontList);
    for (int size : CLabelMarkup::SizeComboRows()) m_sizeCombo->Append(wxString::Format("%d", size));
    SelectCurrentFace();
    SelectCurrentSize();

    // QV_LABEL_EDITOR_SOURCE set: the label is edited as its source only
    // (as where no browser can be made).
    const char* sourceOnly = std::getenv("QV_LABEL_EDITOR_SOURCE");
    if (!(sourceOnly && *sourceOnly)) m_edit = CHtmlEditCtrl::Create(m_editArea);
    if (m_edit) {
      m_editArea->GetSizer()->Insert(0, m_edit->GetWindow(), 1, wxEXPAND);
      m_edit->SetNavigateHandler([this](const std::string& url) { return HandleLocalLink(C(url)); });
      m_edit->SetDocumentHTML(S(m_markup.OpenDocument(input.text)));
      // The label's own face and size, read from its FONT tags, show.
      SelectCurrentFace();
      SelectCurrentSize();
      // Once loaded the document is made ready for the designer's clicks
      // and keys (the toolbar follows them).
      m_edit->SetLoadedHandler([this] {
        m_loaded = true;
        CallAfter([this] { Editing(); });
      });
    } else {
      // Without a browser the label is edited as its source.
      m_textHtml->SetValue(true);
      m_textHtml->Disable();
      ShowSource(m_markup.SourceText(m_markup.OpenDocument(input.text)));
    }

    m_faceCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeFontCombo(); });
    m_sizeCombo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelchangeSizeCombo(); });
    m_sizeCombo->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnEnterInSizeCombo(); });
    m_bold->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Emphasis("bold"); });
    m_italic->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Emphasis("italic"); });
    m_underline->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Emphasis("underline"); });
    m_sizeUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StepSelectionSize(false); });
    m_sizeDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StepSelectionSize(true); });
    m_color->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTextColor(); });
    m_alignLeft->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Align(m_alignLeft, "justifyLeft"); });
    m_alignCenter->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Align(m_alignCenter, "justifyCenter"); });
    m_alignRight->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { Align(m_alignRight, "justifyRight"); });
    m_analog->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnJoin(qv::objdialogs::kJoinAnalog); });
    m_serial->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnJoin(qv::objdialogs::kJoinSerial); });
    m_digital->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnJoin(qv::objdialogs::kJoinDigital); });
    m_textHtml->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnTextHtml(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OpenHelp(); }, wxID_HELP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, &CHTMLEditor::OnKey, this);
    SetToolbarImages();
    SetSizerAndFit(GetSizer());
    InitDialogBase("HTMLEditor", m_edit ? m_edit->GetWindow() : static_cast<wxWindow*>(m_source));
  }

  const LabelEditOutput& Output() const { return m_output; }

 private:
  // ---- start-up ----
  void FillFontCombo(CString list) {
    while (!list.IsEmpty() && list[list.GetLength() - 1] == ';') list.Delete(list.GetLength() - 1);
    if (list.IsEmpty()) return;
    int start = 0;
    for (;;) {
      const int semicolon = list.Find(';', start);
      m_faceCombo->Append(U(semicolon < 0 ? list.Mid(start) : list.Mid(start, semicolon - start)));
      if (semicolon < 0) break;
      start = semicolon + 1;
    }
  }

  void SelectCurrentFace() {
    if (m_faceCombo->GetCount() == 0) return;
    int row = m_faceCombo->FindString(U(m_markup.face), true);
    if (row == wxNOT_FOUND) row = 0;
    m_faceCombo->SetSelection(row);
    m_markup.face = A(m_faceCombo->GetString(static_cast<unsigned>(row)));
  }

  void SelectCurrentSize() {
    for (unsigned i = 0; i < m_sizeCombo->GetCount(); ++i)
      if (m_sizeCombo->GetString(i).StartsWith(U(m_markup.size))) {
        m_sizeCombo->SetSelection(static_cast<int>(i));
        return;
      }
    m_sizeCombo->SetValue(U(m_markup.size));
  }

  // At the first command after a load the document is made editable, join
  // links open their value on a double or right click, and the caret goes
  // to the end unless the designer has placed it.
  bool Editing() {
    if (!m_edit || m_sourceView || !m_loaded || !m_edit->IsReady()) return false;
    if (!m_prepared) {
      m_prepared = true;
      m_edit->RunScript(
          "(function(){function open(e){var n=e.target;while(n&&!(n.tagName=='A'&&n.href.indexOf('local:')==0))"
          "n=n.parentNode;if(!n)return;e.preventDefault();window.location.href=n.getAttribute('href');}"
          "document.addEventListener('dblclick',open,true);document.addEventListener('contextmenu',open,true);"
          // A click or a key inside the document refreshes the toolbar.
          "function moved(){window.location.href='" kToolbarLink
          "';}"
          "document.addEventListener('mouseup',moved,true);document.addEventListener('keyup',moved,true);"
          // Enter breaks the line (the label markup knows line breaks, not
          // the engine's DIV blocks); Delete in an empty document keeps
          // its FONT run for what is typed next.
          "document.addEventListener('keydown',function(e){if(e.key=='Enter'&&!e.ctrlKey){e.preventDefault();"
          "document.execCommand('insertLineBreak');}else if(e.key=='Delete'&&document.body.innerText.trim()==''){"
          "e.preventDefault();}},true);"
          "var s=getSelection();if(!s.rangeCount||!document.body.contains(s.anchorNode)){var r=document.createRange();"
          "r.selectNodeContents(document.body);r.collapse(false);s.removeAllRanges();s.addRange(r);}})();'ok'");
    }
    return true;
  }

  // ---- toolbar ----
  void SetToolbarImages() {
    const bool edit = !m_sourceView;
    m_faceCombo->Enable(edit);
    m_sizeCombo->Enable(edit);
    const bool single = m_objectCount <= 1;
    for (wxWindow* w :
         {static_cast<wxWindow*>(m_bold), static_cast<wxWindow*>(m_italic), static_cast<wxWindow*>(m_underline),
          static_cast<wxWindow*>(m_analog), static_cast<wxWindow*>(m_serial), static_cast<wxWindow*>(m_digital)})
      w->Enable(edit && single);
    for (wxWindow* w : {static_cast<wxWindow*>(m_sizeUp), static_cast<wxWindow*>(m_sizeDown),
                        static_cast<wxWindow*>(m_color), static_cast<wxWindow*>(m_alignLeft),
                        static_cast<wxWindow*>(m_alignCenter), static_cast<wxWindow*>(m_alignRight)})
      w->Enable(edit);
  }

  // B, I and U show the state at the selection.
  void SetStyleButtons() {
    if (!Editing() || m_objectCount > 1) return;
    m_bold->SetValue(m_edit->QueryCommandState("bold"));
    m_italic->SetValue(m_edit->QueryCommandState("italic"));
    m_underline->SetValue(m_edit->QueryCommandState("underline"));
  }

  void FocusEdit() {
    if (m_edit && !m_sourceView) m_edit->GetWindow()->SetFocus();
  }

  void Emphasis(const char* command) {
    if (!Editing() || m_objectCount > 1) return;
    m_edit->ExecCommand(command);
    SetStyleButtons();
    FocusEdit();
  }

  void Align(wxToggleButton* pressed, const char* command) {
    if (!Editing()) return;
    for (wxToggleButton* button : {m_alignLeft, m_alignCenter, m_alignRight})
      if (button != pressed) button->SetValue(false);
    m_edit->ExecCommand(command);
    FocusEdit();
  }

  void OnSelchangeFontCombo() {
    if (!Editing()) return;
    const int row = m_faceCombo->GetSelection();
    if (row != wxNOT_FOUND) m_markup.face = A(m_faceCombo->GetString(static_cast<unsigned>(row)));
    m_faceConfirmed = true;
    FocusEdit();
    m_edit->ExecCommand("fontName", S(m_markup.face));
    ApplyToBlock("fontFamily", "face", S(m_markup.face));
  }

  // Every FONT element of the selection's enclosing block that carries the
  // attribute or its style property gets the value as its style property
  // (so a face or a size goes onto the whole paragraph).
  void ApplyToBlock(const char* styleName, const char* attribute, const std::string& value) {
    m_edit->RunScript(std::string("(function(){") + kBlockFontsScript + "var a='" + attribute + "',p='" + styleName +
                      "',v=" + CHtmlEditCtrl::Quote(value) +
                      ";f.forEach(function(g){if(g.getAttribute(a)){g.removeAttribute(a);g.style[p]=v;}"
                      "else if(g.style[p])g.style[p]=v;});return 'ok';})()");
  }

  // The face and size at the caret (the enclosing FONT block's, else the
  // editor's initial ones) show in the combos, and B, I and U the state
  // there.
  void RefreshToolbar() {
    if (!Editing()) return;
    std::string found;
    m_edit->RunScript(std::string("(function(){") + kBlockFontsScript +
                          "if(e.tagName!='FONT')return '|';return (e.style.fontFamily||e.getAttribute('face')||'')"
                          "+'|'+(e.style.fontSize||'').replace(/px/g,'');})()",
                      &found);
    const size_t bar = found.find('|');
    if (bar != std::string::npos) {
      CString face = C(found.substr(0, bar)), size = C(found.substr(bar + 1));
      face.Remove('"');
      face.Remove('\'');
      if (face.IsEmpty()) face = m_markup.initialFace;
      if (size.IsEmpty()) size = m_markup.initialSize;
      if (face != m_markup.face || size != m_markup.size) {
        m_markup.face = face;
        m_markup.size = size;
        SelectCurrentFace();
        SelectCurrentSize();
      }
    }
    SetStyleButtons();
  }

  void OnSelchangeSizeCombo() {
    const int row = m_sizeCombo->GetSelection();
    if (row != wxNOT_FOUND) m_markup.size = A(m_sizeCombo->GetString(static_cast<unsigned>(row)));
    m_sizeConfirmed = true;
    ApplySize();
  }

  // A typed size counts on Enter, and only when it is all digits.
  void OnEnterInSizeCombo() {
    const CString typed = A(m_sizeCombo->GetValue());
    for (int i = 0; i < typed.GetLength(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(typed[i]))) return;
    if (typed.IsEmpty()) return;
    m_markup.size = typed;
    m_sizeConfirmed = true;
    ApplySize();
  }

  // The selection gets the size: the browser marks it with the largest of
  // its own size steps, which then becomes the pixel size on every FONT
  // element so marked and the FONT elements inside them.
  void ApplySize() {
    m_markup.sizeValue = std::atoi(m_markup.size.GetString());
    if (!Editing()) return;
    FocusEdit();
    m_edit->ExecCommand("fontSize", "7");
    m_edit->RunScript(
        "(function(){var px=" + std::to_string(m_markup.sizeValue) +
        "+'px';var marked=Array.from(document.querySelectorAll('font[size=\"7\"]'));marked.forEach(function(f){"
        "[f].concat(Array.from(f.getElementsByTagName('font'))).forEach(function(g){"
        "if(g==f||g.getAttribute('size')||g.style.fontSize){g.removeAttribute('size');g.style.fontSize=px;}});});"
        // The text stays selected for the next command.
        "if(marked.length){var r=document.createRange();r.setStartBefore(marked[0]);"
        "r.setEndAfter(marked[marked.length-1]);var s=getSelection();s.removeAllRanges();s.addRange(r);}})();'ok'");
    ApplyToBlock("fontSize", "size", std::to_string(m_markup.sizeValue) + "px");
  }

  // Up and Dn: every FONT element of the selection's enclosing block (the
  // first ancestor that is not inline) one size step on.
  void StepSelectionSize(bool down) {
    if (!Editing()) return;
    FocusEdit();
    std::string sizes;
    if (!m_edit->RunScript(
            "(function(){var s=getSelection();if(!s.rangeCount)return '';var e=s.anchorNode;"
            "if(e&&e.nodeType!=1)e=e.parentElement;var inl='<A><B><U><I><EM><STRONG><NOBR><NWXA><NWXD><NWXS>';"
            "while(e&&e!=document.body&&inl.indexOf(e.tagName.replace('QVP:',''))>=0)e=e.parentElement;"
            "if(!e)return '';var f=(e.tagName=='FONT'?[e]:[]).concat(Array.from(e.getElementsByTagName('font')));"
            "window.qvStepFonts=f;return f.map(function(x){return x.style.fontSize||'';}).join('|');})()",
            &sizes))
      return;
    std::string next, shown;
    size_t start = 0;
    for (;;) {
      const size_t bar = sizes.find('|', start);
      const std::string one = sizes.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      std::string stepped;
      if (!one.empty()) {
        stepped = S(m_markup.NextSizeStep(C(one), down));
        if (shown.empty()) shown = S(m_markup.size);
      }
      next += (next.empty() && start == 0 ? "" : ",") + CHtmlEditCtrl::Quote(stepped);
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    m_edit->RunScript("(function(){var v=[" + next +
                      "];(window.qvStepFonts||[]).forEach(function(f,i){if(v[i]){f.removeAttribute('size');"
                      "f.style.fontSize=v[i];}});})();'ok'");
    if (!shown.empty()) m_markup.size = C(shown);
    SelectCurrentSize();
  }

  void OnTextColor() {
    if (!Editing()) return;
    // The selection is kept while the picker has the focus.
    m_edit->RunScript(
        "(function(){var s=getSelection();window.qvKept=s.rangeCount?s.getRangeAt(0).cloneRange():null;})();'ok'");
    // The program's colour picker, a plain colour, under the Col button's
    // left edge; it opens on the colour last chosen here.
    const wxPoint at = m_color->ClientToScreen(wxPoint(0, m_color->GetSize().y + 2));
    const std::optional<qv::pickers::ColourChoice> chosen = ChooseColour(this, {m_pickerColour, 0, 0}, 0, at);
    if (chosen) {
      m_pickerColour = chosen->colour;
      FocusEdit();
      m_edit->RunScript(
          "(function(){if(!window.qvKept)return;var "
          "s=getSelection();s.removeAllRanges();s.addRange(window.qvKept);})();'ok'");
      m_edit->ExecCommand("foreColor", wxString::Format("#%02x%02x%02x", GetRValue(chosen->colour),
                                                        GetGValue(chosen->colour), GetBValue(chosen->colour))
                                           .ToStdString());
    }
    FocusEdit();
  }

  // ---- join values ----
  // The join link of the value at the caret, or empty.
  CString JoinLinkAtCaret() {
    std::string link;
    m_edit->RunScript(
        "(function(){var s=getSelection();if(!s.rangeCount)return '';var n=s.anchorNode;"
        "while(n&&!(n.tagName=='A'&&n.getAttribute('href')&&n.getAttribute('href').indexOf('local:')==0))"
        "n=n.parentNode;return n?n.getAttribute('href'):'';})()",
        &link);
    return C(link);
  }

  // A join link re-edits its value through the button of its kind; any
  // other address is left to the browser.
  bool HandleLocalLink(const CString& link) {
    if (link == kToolbarLink) {
      CallAfter([this] { RefreshToolbar(); });
      return true;
    }
    JoinKind kind;
    if (link.Find("local://analog/?") >= 0)
      kind = qv::objdialogs::kJoinAnalog;
    else if (link.Find("local://serial/") >= 0)
      kind = qv::objdialogs::kJoinSerial;
    else if (link.Find("local://digital/") >= 0)
      kind = qv::objdialogs::kJoinDigital;
    else
      return false;
    if (link.Find('?') < 0) return true;
    // The browser asks from inside its own event: the dialog opens after it.
    CallAfter([this, kind, link] {
      m_reEditLink = link;
      m_reEdit = true;
      OnJoin(kind);
      m_reEdit = false;
    });
    return true;
  }

  void OnJoin(JoinKind kind) {
    if (!Editing() || m_objectCount > 1) return;
    CString oldLink;
    if (m_reEdit) {
      oldLink = m_reEditLink;
    } else if (const CString atCaret = JoinLinkAtCaret(); !atCaret.IsEmpty()) {
      // The caret stands in a join value: that value is re-edited.
      m_reEditLink = atCaret;
      m_reEdit = true;
      JoinKind own = kind;
      if (atCaret.Find("local://serial/") >= 0)
        own = qv::objdialogs::kJoinSerial;
      else if (atCaret.Find("local://digital/") >= 0)
        own = qv::objdialogs::kJoinDigital;
      else if (atCaret.Find("local://analog/") >= 0)
        own = qv::objdialogs::kJoinAnalog;
      OnJoin(own);
      m_reEdit = false;
      FocusEdit();
      return;
    }
    CHTMLEditorNWX dialog(this, kind, oldLink, m_analog, m_document);
    if (dialog.ShowModal() != wxID_OK) {
      FocusEdit();
      return;
    }
    FocusEdit();
    const CString snippet = dialog.GetTag();
    std::string body;
    m_edit->GetBodyHTML(body);
    CString working = CLabelMarkup::NormalizeTagCase(CLabelMarkup::FromWebEngine(C(body)));
    const CString oldValue = qv::objdialogs::UrlToJoinValue(oldLink);
    if (oldValue.IsEmpty() || working.Find(oldValue) < 0) {
      m_edit->PasteHTML(S(snippet));
      return;
    }
    // Every occurrence of the old value changes: value attributes and
    // visible values, then the link targets.
    CString newValue = qv::objdialogs::LinkToJoinValue(snippet);
    working.Replace(oldValue, newValue);
    CString oldTarget = oldValue, newTarget = newValue;
    for (CString* target : {&oldTarget, &newTarget}) {
      target->Replace("?", ";");
      target->Delete(0, 2);
    }
    working.Replace(oldTarget, newTarget);
    m_loaded = false;
    m_prepared = false;
    m_edit->SetDocumentHTML(S(Document(working)));
  }

  // A whole edit document around body HTML.
  CString Document(const CString& body) const {
    CString document;
    document.Format(
        "<HTML><STYLE>BODY {FONT-FAMILY: %s; FONT-SIZE: %spx}</STYLE><BODY BGCOLOR=\"#c0c0c0\">%s</BODY></HTML>",
        m_markup.initialFace.GetString(), m_markup.initialSize.GetString(), body.GetString());
    return document;
  }

  // ---- source view ----
  void ShowSource(const CString& text) {
    m_sourceView = true;
    m_source->ChangeValue(U(text));
    if (m_edit) m_edit->GetWindow()->Hide();
    m_source->Show();
    m_editArea->Layout();
    Picture(m_textHtml, "label-view-text", "Text");
    SetToolbarImages();
  }

  void OnTextHtml() {
    if (!m_edit) return;
    if (m_textHtml->GetValue()) {
      std::string body;
      m_edit->GetBodyHTML(body);
      ShowSource(m_markup.SourceText(CLabelMarkup::FromWebEngine(C(body))));
      m_source->SetFocus();
      return;
    }
    m_sourceView = false;
    Picture(m_textHtml, "label-view-html", "Html");
    m_loaded = false;
    m_prepared = false;
    m_edit->SetDocumentHTML(S(m_markup.DocumentFromSource(A(m_source->GetValue()))));
    m_source->Hide();
    m_edit->GetWindow()->Show();
    m_editArea->Layout();
    SetToolbarImages();
  }

  // ---- keys, help, OK ----
  void OnKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_F1) {
      OpenHelp();
      return;
    }
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.ControlDown()) {
      OnOK();
      return;
    }
    // Escape ends the editor leaving the page's selected-control record as
    // it was (Cancel empties it).
    if (key == WXK_ESCAPE) {
      EndModal(0);
      return;
    }
    event.Skip();
  }

  void OnCancel() {
    if (m_pageItem) m_pageItem->ClearSelectedControlInfo();
    EndModal(wxID_CANCEL);
  }

  void OpenHelp() {
    if (m_shell) m_shell->OpenHelpTopic(kHelpTopic);
  }

  void OnOK() {
    CString working, bodyText;
    if (m_sourceView || !m_edit) {
      working = A(m_source->GetValue());
      // The source's text without its tags decides whether anything is left.
      bool inTag = false;
      for (int i = 0; i < working.GetLength(); ++i) {
        const char c = working[i];
        if (c == '<')
          inTag = true;
        else if (c == '>')
          inTag = false;
        else if (!inTag)
          bodyText += c;
      }
    } else {
      if (!m_loaded || !m_edit->IsReady()) return;
      std::string body, text;
      m_edit->GetBodyHTML(body);
      m_edit->GetBodyText(text);
      working = CLabelMarkup::FromWebEngine(C(body));
      bodyText = C(text);
      bodyText.Trim();
    }
    // The conversion leaves the face, size and colour of the last FONT tag
    // that gave them current: those are the label's.
    m_output.text = m_markup.StoredText(working, bodyText);
    m_output.face = m_markup.face;
    m_output.size = m_markup.size;
    m_output.color = m_markup.color;
    m_output.bold = m_output.text.Find("<B>") >= 0;
    m_output.italic = m_output.text.Find("<I>") >= 0;
    m_output.underline = m_output.text.Find("<U>") >= 0;
    // The page's record of the selected control takes what changed: the
    // colour, face and size that differ from the opening ones (a face or
    // size confirmed in its list counts as changed), the text always, and
    // the emphasis the label holds.
    if (m_pageItem) {
      CPrjItem::TextFormat& format = m_pageItem->GetSelectedFormat();
      if (m_markup.color != m_markup.initialColor) format.color = m_markup.color;
      if (m_markup.face != m_markup.initialFace || m_faceConfirmed) format.face = m_markup.face;
      if (m_markup.size != m_markup.initialSize || m_sizeConfirmed) format.size = m_markup.size;
      format.text = bodyText;
      format.bold = m_output.bold;
      format.italic = m_output.italic;
      format.underline = m_output.underline;
    }
    EndModal(wxID_OK);
  }

  CQuorvelShell* m_shell;
  int m_objectCount;
  CPrjDoc* m_document;
  CPrjItem* m_pageItem;
  // The colour the picker opens on: the last one chosen in this editor.
  COLORREF m_pickerColour = 0;
  CLabelMarkup m_markup;
  std::unique_ptr<CHtmlEditCtrl> m_edit;
  bool m_loaded = false;
  bool m_prepared = false;
  bool m_sourceView = false;
  bool m_faceConfirmed = false, m_sizeConfirmed = false;
  bool m_reEdit = false;
  CString m_reEditLink;
  LabelEditOutput m_output;
};

}  // namespace

bool RunHtmlEditor(wxWindow* parent, CQuorvelShell* shell, const LabelEditInput& input, LabelEditOutput& output) {
  LoadDialogResources();
  CHTMLEditor dialog(parent, shell, input);
  if (dialog.ShowModal() != wxID_OK) return false;
  output = dialog.Output();
  return true;
}

std::vector<wxDialog*> MakeHtmlEditorDialogs(wxWindow* parent) {
  LoadDialogResources();
  LabelEditInput input;
  input.text = "<FONT size=\"18\" face=\"Arial\" color=\"#ffffff\">Vol <nwxa>12?%3d</nwxa></FONT>";
  input.fontList = "Arial;Verdana;";
  return {new CHTMLEditor(parent, nullptr, input),
          new CHTMLEditorNWX(parent, qv::objdialogs::kJoinSerial, "local://serial/?4;Room", nullptr, nullptr)};
}

}  // namespace qv::windows
