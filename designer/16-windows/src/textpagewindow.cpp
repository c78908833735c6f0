// The "Text" page of an object dialog on the screen: the text box, the
// font button and "Wrap Words", and under the property list the editor of
// the chosen entry (alignment, cursor join, indirect text, scrolling
// text, text style). The windows show what the models hold, control by
// control as the models decide, and hand every edit to them; a press on a
// join box's drop-down part opens the join map.
#include "textpagewindow.h"

#include <wx/utils.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "choicefill.h"
#include "sheetroom.h"
#include "joincombo.h"
#include "stylepagewindows.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/textpage.h"
#include "qvwindows/pickers.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;

// The model's lines end in CR LF, the text box's in LF.
wxString ToBox(const CString& text) {
  wxString shown = U(text);
  shown.Replace("\r\n", "\n");
  return shown;
}
// Every line end is first brought to LF and only then to CR LF. Without the first step a text that
// already has CR LF would get a second CR: "a\r\nb" would become "a\r\r\nb".
CString FromBox(const wxString& text) {
  wxString stored = text;
  stored.Replace("\r\n", "\n");
  stored.Replace("\n", "\r\n");
  return A(stored);
}

// ---- The editors ----------------------------------------------------------------------------------------

class CTextAlignWindow : public CTextAlignDlgBase, public IEditorView {
 public:
  // The position in kButtonNames is the alignment number given to OnAlignClicked and
  // ButtonCaption, so the order of the names matters. A name without a control in the resource is
  // passed over.
  CTextAlignWindow(wxWindow* parent, CTextAlignDlg& model) : CTextAlignDlgBase(parent), m_model(model) {
    m_model.SetView(this);
    for (int i = 0; i < 9; ++i)
      if (wxWindow* button = FindWindow(wxXmlResource::GetXRCID(CTextAlignDlg::kButtonNames[i])))
        button->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { m_model.OnAlignClicked(i); });
  }
  ~CTextAlignWindow() override { m_model.SetView(nullptr); }
  void ShowValues() override {
    for (int i = 0; i < 9; ++i)
      if (auto* button = dynamic_cast<wxButton*>(FindWindow(wxXmlResource::GetXRCID(CTextAlignDlg::kButtonNames[i]))))
        button->SetLabel(U(m_model.ButtonCaption(i)));
    m_alignLabel->SetLabel(U(m_model.GetLabel()));
    // The states come after the captions and before Layout, so the layout counts both the new
    // labels and the hidden controls.
    ApplyControlStates(this, m_model.GetControlStates());
    Layout();
  }

 private:
  CTextAlignDlg& m_model;
};

// Shows the indirect text's join either as a number from the join box or as a reserved join from a
// fixed list; the two radio buttons switch between them in the model.
class CTextIndirectWindow : public CTextIndirectDlgBase, public IEditorView {
 public:
  CTextIndirectWindow(wxWindow* parent, CTextIndirectDlg& model, CJoinBoxes& boxes)
      : CTextIndirectDlgBase(parent), m_model(model) {
    m_model.SetView(this);
    // The collection of join boxes belongs to the page window and is shared by its editors. That
    // way the page's JoinBox finds a box by name whichever editor it sits in.
    boxes.Add(
        m_indirectJoin, CTextIndirectDlg::kJoinList, [this] { m_model.OnEditChangeJoin(); },
        [this] { m_model.OnPickJoin(); });
    m_indirectEnable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.OnEnable(); });
    m_indirectAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAuto(); });
    m_indirectJoinRadio->Bind(wxEVT_RADIOBUTTON,
                              [this](wxCommandEvent&) { m_model.SetJoinMode(CTextIndirectDlg::kJoinRadioId); });
    m_indirectReservedRadio->Bind(wxEVT_RADIOBUTTON,
                                  [this](wxCommandEvent&) { m_model.SetJoinMode(CTextIndirectDlg::kReservedRadioId); });
    m_indirectReserved->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      m_model.OnSelchangeReservedJoin(A(m_indirectReserved->GetStringSelection()));
    });
  }
  ~CTextIndirectWindow() override { m_model.SetView(nullptr); }
  void ShowValues() override {
    m_indirectEnable->SetValue(m_model.IsEnabled() != 0);
    (m_model.IsReserved() ? m_indirectReservedRadio : m_indirectJoinRadio)->SetValue(true);
    const std::vector<CString>& entries = m_model.GetReservedEntries();
    // The list is refilled only when the number of entries differs, so an ordinary refresh does
    // not clear it and lose its selection.
    if (m_indirectReserved->GetCount() != entries.size()) {
      m_indirectReserved->Clear();
      for (const CString& entry : entries) m_indirectReserved->Append(U(entry));
    }
    // The model's selection is an index into its own entries, so the entry is selected by its text
    // and the box need not keep the same order. An index outside the entries, such as -1, leaves
    // the box as it stands.
    const int selection = m_model.GetReservedSelection();
    if (selection >= 0 && selection < static_cast<int>(entries.size()))
      m_indirectReserved->SetStringSelection(U(entries[static_cast<size_t>(selection)]));
    ApplyControlStates(this, m_model.GetControlStates());
    Layout();
  }

 private:
  CTextIndirectDlg& m_model;
};

// The scrolling editor works with two groups of joins: the scroll join and the control join share
// one set of model calls, while rate, delay and direction share another that is told which list is
// meant.
class CTextScrollWindow : public CTextScrollDlgBase, public IEditorView {
 public:
  CTextScrollWindow(wxWindow* parent, CTextScrollDlg& model, CJoinBoxes& boxes)
      : CTextScrollDlgBase(parent), m_model(model) {
    m_model.SetView(this);
    boxes.Add(
        m_scrollJoin, CTextScrollDlg::kJoin, [this] { m_model.OnEditChangeJoin(); }, [this] { m_model.OnPickJoin(); });
    boxes.Add(
        m_scrollControlJoin, CTextScrollDlg::kControlJoin, [this] { m_model.OnEditChangeJoin(); },
        [this] { m_model.OnPickJoin(); });
    // The lambdas copy the pointer to the name, a constant of the model's class, and not a
    // reference to the loop variable, which is gone when they run.
    for (const char* list : {CTextScrollDlg::kRateJoin, CTextScrollDlg::kDelayJoin, CTextScrollDlg::kDirectionJoin})
      boxes.Add(
          dynamic_cast<wxComboBox*>(FindWindow(wxXmlResource::GetXRCID(list))), list,
          [this, list] { m_model.OnEditChangeOther(list); }, [this, list] { m_model.OnPickOther(list); });
    m_scrollJoinAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAutoJoin(); });
    m_scrollControlAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAutoJoin(); });
    m_scrollRateAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAutoOther(CTextScrollDlg::kRateJoin); });
    m_scrollDelayAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAutoOther(CTextScrollDlg::kDelayJoin); });
    m_scrollDirectionAuto->Bind(wxEVT_BUTTON,
                                [this](wxCommandEvent&) { m_model.OnAutoOther(CTextScrollDlg::kDirectionJoin); });
    // OnChangeOffset may refuse what was typed. The box then goes back to the model's text through
    // ChangeValue, which sends no event and so cannot call this handler again, and the focus is
    // put back into the box.
    m_scrollOffset->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (!m_model.OnChangeOffset(A(m_scrollOffset->GetValue()))) {
        m_scrollOffset->ChangeValue(U(m_model.GetOffsetText()));
        m_scrollOffset->SetFocus();
      }
    });
    m_scrollSpeed->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnChangeSpeed(A(m_scrollSpeed->GetValue())); });
    m_scrollDelay->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnChangeDelay(A(m_scrollDelay->GetValue())); });
    m_scrollLimit->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.OnLimit(); });
    m_scrollOnce->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.OnScrollOnce(); });
    m_scrollField->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.OnField(); });
    m_scrollCharacter->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.OnCharacter(); });
    m_scrollVertical->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.OnVertical(); });
    m_scrollHorizontal->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.OnHorizontal(); });
  }
  ~CTextScrollWindow() override { m_model.SetView(nullptr); }
  void ShowValues() override {
    (m_model.GetDirection() == 0 ? m_scrollHorizontal : m_scrollVertical)->SetValue(true);
    (m_model.GetTypeValue() == 0 ? m_scrollField : m_scrollCharacter)->SetValue(true);
    m_scrollField->SetLabel(U(m_model.GetFieldCaption()));
    m_scrollCharacter->SetLabel(U(m_model.GetCharacterCaption()));
    if (wxWindow* group = FindWindow(wxXmlResource::GetXRCID(CTextScrollDlg::kTypeGroup)))
      group->SetLabel(U(m_model.GetTypeCaption()));
    // A text the designer is typing that means the held number stays.
    ShowNumber(m_scrollOffset, m_model.GetOffset());
    ShowNumber(m_scrollSpeed, m_model.GetSpeed());
    ShowNumber(m_scrollDelay, m_model.GetDelayValue());
    m_scrollLimit->SetValue(m_model.IsLimitEnabled() != 0);
    m_scrollOnce->SetValue(m_model.IsScrollOnce() != 0);
    ApplyControlStates(this, m_model.GetControlStates());
    Layout();
  }

 private:
  // Compares by number, not by text: "007" stays for 7, and an emptied box stays empty while the
  // value is 0. An empty box with a value of 5 gets "5", and so does "12".
  static void ShowNumber(wxTextCtrl* box, int value) {
    const CString text = A(box->GetValue());
    if (text.IsEmpty() ? value != 0 : std::atoi(text) != value) box->ChangeValue(wxString::Format("%d", value));
  }
  CTextScrollDlg& m_model;
};

class CTextCursorWindow : public CTextCursorJoinBase, public IEditorView {
 public:
  CTextCursorWindow(wxWindow* parent, CTextCursorJoin& model, CJoinBoxes& boxes)
      : CTextCursorJoinBase(parent), m_model(model) {
    m_model.SetView(this);
    boxes.Add(
        m_cursorJoin, CTextCursorJoin::kJoinList, [this] { m_model.OnEditChange(); }, [this] { m_model.OnPickJoin(); });
    m_cursorAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAuto(); });
  }
  ~CTextCursorWindow() override { m_model.SetView(nullptr); }
  void ShowValues() override {
    // Only the control states are set here; the text of the join box is not written by this
    // method.
    ApplyControlStates(this, m_model.GetControlStates());
    Layout();
  }

 private:
  CTextCursorJoin& m_model;
};

// ---- The page -------------------------------------------------------------------------------------------

class CTextPageWindow : public CObjectTextPageBase, public IEditorView, public ITextPageHost, public IJoinPickerOwner {
 public:
  // The order matters. The view and host are set first, ChooseParts runs before the editors'
  // models are asked for, and the editors are built before OnInitDialog, so that their join boxes
  // are already registered when the model looks for them by name.
  CTextPageWindow(wxWindow* parent, CObjectTextPage& page) : CObjectTextPageBase(parent), m_page(page) {
    m_page.SetView(this);
    m_page.SetHost(this);
    m_page.ChooseParts();
    auto* place = new wxBoxSizer(wxVERTICAL);
    m_textPartPlace->SetSizer(place);
    // All editors share one sizer and start hidden. A hidden window takes no room in it, so the
    // one shown later gets the whole place.
    auto add = [&](wxWindow* window, const char* entry) {
      window->Hide();
      place->Add(window, 0, wxEXPAND);
      m_parts.emplace_back(entry, window);
    };
    // A null model means that this object has no such editor, and no window is made for it.
    if (CTextAlignDlg* align = m_page.GetAlignDlg())
      add(new CTextAlignWindow(m_textPartPlace, *align), CObjectTextPage::kAlignment);
    if (CTextIndirectDlg* indirect = m_page.GetIndirectDlg())
      add(new CTextIndirectWindow(m_textPartPlace, *indirect, m_boxes), CObjectTextPage::kIndirect);
    if (CTextScrollDlg* scroll = m_page.GetScrollDlg())
      add(new CTextScrollWindow(m_textPartPlace, *scroll, m_boxes), CObjectTextPage::kScrolling);
    if (CTextStyleDlg* style = m_page.GetStyleDlg())
      add(new CTextStyleWindow(m_textPartPlace, *style), CObjectTextPage::kStyle);
    if (CTextCursorJoin* cursor = m_page.GetCursorJoinDlg())
      add(new CTextCursorWindow(m_textPartPlace, *cursor, m_boxes), CObjectTextPage::kCursorJoin);

    m_textEntry->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnChangeText(FromBox(m_textEntry->GetValue())); });
    m_font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_page.OnFont(); });
    m_wrapWords->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnWrapWords(); });
    m_textProperty->Bind(wxEVT_CHOICE,
                         [this](wxCommandEvent&) { m_page.OnSelchangePropertyList(m_textProperty->GetSelection()); });
    m_page.OnInitDialog();
    // The place is as large as the largest editor as this object shows it
    // (its model has hidden the controls the object's kind does not use);
    // an editor that shows more later makes room for itself.
    wxSize largest;
    // The sizes are taken after OnInitDialog, and the cached best size is dropped first because it
    // may date from before controls were hidden. IncTo grows width and height separately: editors
    // of 200 by 50 and 120 by 90 give a place of 200 by 90.
    for (const auto& part : m_parts) {
      part.second->InvalidateBestSize();
      largest.IncTo(part.second->GetBestSize());
    }
    m_textPartPlace->SetMinSize(largest);
    ShowValues();
  }
  // The page can outlive this window, so both of its pointers here are cleared; the editors do the
  // same for their own models.
  ~CTextPageWindow() override {
    m_page.SetView(nullptr);
    m_page.SetHost(nullptr);
  }

  void ShowValues() override {
    const wxString text = ToBox(m_page.GetText());
    // Both sides are compared with LF line ends. The box is written only on a difference, since
    // rewriting it during typing would move the caret, and ChangeValue keeps the write from coming
    // back as an edit.
    if (m_textEntry->GetValue() != text) m_textEntry->ChangeValue(text);
    m_wrapWords->SetValue(m_page.GetWordWrap() != 0);
    for (const char* name :
         {CObjectTextPage::kText, CObjectTextPage::kFont, CObjectTextPage::kWrapWords, CObjectTextPage::kPropertyList})
      if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name))) control->Enable(m_page.Control(name).enabled);
    FillChoice(m_textProperty, m_page.GetPropertyEntries(), m_page.GetSelProperty());
    const wxString shown = U(m_page.GetShownProperty());
    // The entry's text picks the editor; when none matches, for instance because the object has no
    // such editor, all are hidden.
    for (const auto& [entry, window] : m_parts) window->Show(shown == entry);
    // Room is made in a second pass, once the other editors are hidden, so that two are not
    // visible while the sizes are worked out.
    for (const auto& [entry, window] : m_parts)
      if (shown == entry) MakeRoomFor(window);
    m_textPartPlace->Layout();
    Layout();
  }

  // ---- ITextPageHost ----
  std::optional<LOGFONTA> PickFont(const LOGFONTA& current, bool limited) override {
    wxWindow* owner = wxGetTopLevelParent(this);
    // Without the limit the full font dialog is shown. With it the choice is confined to the fonts
    // in the project's data, and the list is empty when there is no object or its document is not
    // a CPrjDoc.
    if (!limited) return ChooseFont(owner, current);
    const CDrawObj* object = m_page.GetObject();
    const auto* document = object ? dynamic_cast<const CPrjDoc*>(object->GetDocument()) : nullptr;
    return ChooseLimitedFont(owner, current, document ? document->GetPrjData()->m_fonts : std::vector<LOGFONTA>());
  }
  std::optional<COLORREF> PickColour(COLORREF current) override {
    qv::pickers::ColourChoice choice;
    choice.colour = current;
    // The colour dialog is placed by the mouse pointer. Leaving it without a choice gives an empty
    // optional, which is not the same as picking the current colour again.
    const std::optional<qv::pickers::ColourChoice> picked =
        ChooseColour(wxGetTopLevelParent(this), choice, 0, wxGetMousePosition());
    if (!picked) return std::nullopt;
    return picked->colour;
  }
  IJoinComboBox* JoinBox(const char* name) override { return m_boxes.Find(name); }
  IJoinPickerOwner* PickerOwner() override { return this; }
  // "FocusReset" from a join picker: its box becomes the keyboard's
  // current control.
  void SendMessage(UINT, WPARAM wParam, IJoinComboBox* combo) override {
    // The combo is turned back into the name it was registered under, because the focus is reset
    // by control name.
    ResetFocusToBox(m_page.GetDialog(), m_page, m_boxes.NameOf(combo), wParam);
  }

 private:
  CObjectTextPage& m_page;
  CJoinBoxes m_boxes;
  // Pairs a property list entry with its editor. The windows are children of m_textPartPlace and
  // are deleted with it, so these pointers own nothing.
  std::vector<std::pair<const char*, wxWindow*>> m_parts;
};

}  // namespace

// Gives null for a page of another type, so a caller can try it on any page. The window refers to
// the page and must not outlive it.
wxWindow* MakeTextPageWindow(wxWindow* parent, CObjectPropPage& page) {
  auto* text = dynamic_cast<CObjectTextPage*>(&page);
  return text ? new CTextPageWindow(parent, *text) : nullptr;
}

}  // namespace qv::windows
