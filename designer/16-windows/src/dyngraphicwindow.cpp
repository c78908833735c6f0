/*
 * Puts a CDynamicGraphicDlg on the screen: controls pass their edits to the model through Act, and
 * ShowModel then copies the model's values and enabled states back. The model reaches the two join
 * boxes as IJoinComboBox objects kept in m_boxes, and the join picker hands the focus back through
 * SendMessage. The resource combo also gets a picture preview beside its dropped list. Callers can
 * run the dialog modally, take it unshown, or use a function that builds a model for each call and
 * returns the choice made.
 */
#include "qvwindows/dyngraphicwindow.h"

#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <memory>

#include "joincombo.h"
#include "picturepreview.h"
#include "qvwindows/choicelistpreview.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/dyngraphicdlg.h"
#include "wxtext.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

namespace qv::windows {

namespace {

using qv::objdialogs::IJoinComboBox;
using qv::objdialogs::IJoinPickerOwner;

// These names are the keys under which the boxes are added to m_boxes and found again, by the
// constructor and by SendMessage.
constexpr const char kSerialBox[] = "m_serialJoin";
constexpr const char kErrorBox[] = "m_errorJoin";

// Neither the model nor the document is owned, and both must outlive the window. The window also
// hands itself to the model as the owner of the join picker.
class CDynamicGraphicWindow : public CDynamicGraphicDlgBase, public IJoinPickerOwner {
 public:
  // The preview shows the images of the document the dialog edits for.
  CDynamicGraphicWindow(wxWindow* parent, CPrjDoc* document, CDynamicGraphicDlg& model)
      : CDynamicGraphicDlgBase(parent),
        m_model(model),
        m_preview(std::make_unique<CPicturePreview>(this, [document] { return document; })) {
    // Both callbacks go through Act, so if the model changes the box's text while it handles an
    // edit or a pick, the edit this raises is dropped and not fed back.
    m_boxes.Add(
        m_serialJoin, kSerialBox, [this] { Act([this] { m_model.OnSerialJoinEdit(); }); },
        [this] { Act([this] { m_model.OnSerialJoinPick(); }); });
    m_boxes.Add(
        m_errorJoin, kErrorBox, [this] { Act([this] { m_model.OnErrorJoinEdit(); }); },
        [this] { Act([this] { m_model.OnErrorJoinPick(); }); });
    m_useDefaultPath->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      Act([this] { m_model.OnDefaultPathClicked(m_useDefaultPath->GetValue()); });
    });
    m_useSerialJoin->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      Act([this] { m_model.OnSerialJoinClicked(m_useSerialJoin->GetValue()); });
    });
    m_defaultPath->Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { Act([this] { m_model.OnPathChanged(A(m_defaultPath->GetValue())); }); });
    m_refreshRate->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      Act([this] { m_model.OnRefreshRateChanged(A(m_refreshRate->GetValue())); });
    });
    // The filter stops other characters from being typed, but the box can still be emptied, so
    // OnRefreshRateChanged has to take an empty string.
    m_refreshRate->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    m_keepAspect->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      Act([this] { m_model.OnKeepAspectClicked(m_keepAspect->GetValue()); });
    });
    m_resource->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      m_preview->Hide();
      Act([this] { m_model.OnResourceChosen(m_resource->GetSelection()); });
    });
    m_serialAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnSerialAuto(); }); });
    m_errorAuto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnErrorAuto(); }); });
    m_importGraphic->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnImportGraphic(); }); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // OnOK comes before EndModal, so the model is finished when ShowModal returns and the
          // caller reads the choice. Act is not used, as there is nothing left to redraw.
          m_model.OnOK();
          EndModal(wxID_OK);
        },
        wxID_OK);
    // The dropped list shows the picture of the entry under the pointer
    // beside it, and the whole text of an entry too long for it.
    AttachChoiceListPreview(*m_resource, {[this](const CString& name) { return m_preview->Load(name); },
                                          [this](const wxPoint& at) { m_preview->Show(at); },
                                          [this] { m_preview->Hide(); }, [this] { return m_preview->IsShown(); }});
    // A name too long for the box shows whole in a tip.
    m_resource->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
      // Skipping lets the combo go on handling the mouse itself.
      event.Skip();
      TipLongName();
    });

    // This needs m_boxes filled, as both boxes are looked up here. ShowModel follows, so the fit
    // below measures the controls with their contents.
    m_model.OnInitDialog(this, m_boxes.Find(kSerialBox), m_boxes.Find(kErrorBox));
    ShowModel();
    SetSizerAndFit(GetSizer());
    InitDialogBase("DynamicGraphic", m_resource);
    CentreOnParent();
  }
  ~CDynamicGraphicWindow() override { m_preview.reset(); }

  // ---- IJoinPickerOwner ----
  // "FocusReset": the box the picker serves takes the keys.
  void SendMessage(UINT, WPARAM, IJoinComboBox* combo) override {
    // The message and its parameters are not looked at; the combo alone decides which box gets the
    // focus, and an unknown one changes nothing.
    if (combo == m_boxes.Find(kSerialBox))
      GiveKeysTo(m_serialJoin);
    else if (combo == m_boxes.Find(kErrorBox))
      GiveKeysTo(m_errorJoin);
  }

 private:
  void ShowModel() {
    // While this is set, Act ignores events, so writing to the controls is not taken for edits by
    // the user.
    m_showing = true;
    m_useSerialJoin->SetValue(m_model.GetUseSerialJoin());
    m_useDefaultPath->SetValue(m_model.GetUseDefaultPath());
    // Text is written only when it differs, since rewriting it at each keystroke would move the
    // caret. ChangeValue, unlike SetValue, sends no text event.
    if (A(m_defaultPath->GetValue()) != m_model.GetPathText()) m_defaultPath->ChangeValue(U(m_model.GetPathText()));
    if (A(m_refreshRate->GetValue()) != m_model.GetRefreshRateText())
      m_refreshRate->ChangeValue(U(m_model.GetRefreshRateText()));
    m_keepAspect->SetValue(m_model.GetKeepAspect());
    wxArrayString entries;
    for (const CString& entry : m_model.GetResources()) entries.Add(U(entry));
    // The list is refilled only when its entries changed, for instance after an import. Clear
    // drops the selection, so setting it from the model has to come afterwards.
    if (entries != m_resource->GetStrings()) {
      m_resource->Clear();
      m_resource->Append(entries);
    }
    if (m_resource->GetSelection() != m_model.GetSelection()) m_resource->SetSelection(m_model.GetSelection());
    const bool dynamic = m_model.IsDynamicEnabled();
    m_serialJoin->Enable(m_model.IsSerialJoinEnabled());
    m_serialAuto->Enable(m_model.IsSerialJoinEnabled());
    m_defaultPath->Enable(m_model.IsPathEnabled());
    // The type is spelled out because the controls are of different classes and the list's type
    // could not be deduced.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_errorJoin, m_errorAuto, m_refreshRate, m_keepAspect,
                                                              m_useSerialJoin, m_useDefaultPath})
      control->Enable(dynamic);
    m_showing = false;
  }
  // Runs one edit on the model and redraws. Events that arrive meanwhile are dropped, not queued;
  // the closing ShowModel shows whatever the model ended up with.
  template <class F>
  void Act(F act) {
    if (m_showing || m_acting) return;
    m_acting = true;
    act();
    ShowModel();
    m_acting = false;
  }
  void TipLongName() {
    const wxString text = m_resource->GetValue();
    // Estimates the width left for text beside the drop-down arrow. With a client width of 200 and
    // a metric of 16 the area is 182, so a text of 177 pixels gets the tip and one of 176 does
    // not.
    const int area = m_resource->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_HTHUMB_X, m_resource) - 2;
    if (!text.empty() && m_resource->GetTextExtent(text).x > area - 6) {
      // Mouse moves come in quick succession, so the tip is set only when its text changes.
      if (m_resource->GetToolTipText() != text) m_resource->SetToolTip(text);
    } else if (m_resource->GetToolTip()) {
      m_resource->UnsetToolTip();
    }
  }

  CDynamicGraphicDlg& m_model;
  CJoinBoxes m_boxes;
  std::unique_ptr<CPicturePreview> m_preview;
  bool m_showing = false;
  bool m_acting = false;
};

}  // namespace

bool RunDynamicGraphicDialog(wxWindow* parent, CPrjDoc* document, CDynamicGraphicDlg& model) {
  LoadDialogResources();
  CDynamicGraphicWindow dialog(parent, document, model);
  return dialog.ShowModal() == wxID_OK;
}

// With no document, the preview's callback returns null. The model must outlive the dialog
// returned.
wxDialog* MakeDynamicGraphicDialog(wxWindow* parent, CDynamicGraphicDlg& model) {
  LoadDialogResources();
  return new CDynamicGraphicWindow(parent, nullptr, model);
}

qv::propgrid::DynamicGraphicDialog DynamicGraphicDialogOver(std::function<wxWindow*()> parent,
                                                            std::function<CString()> importer) {
  // The returned function owns both callbacks and can be called repeatedly. It asks for the parent
  // at each opening, and an empty parent function gives a dialog without one.
  return [parent = std::move(parent), importer = std::move(importer)](
             CPrjDoc& document, CDrawObj& owner, CProperty& property,
             const qv::propgrid::DynamicGraphicOpening& opening) -> std::optional<qv::propgrid::DynamicGraphicChoice> {
    // The model lives for this one call, so the choice is taken out before it goes. A cancelled
    // dialog gives nullopt.
    CDynamicGraphicDlg model(&document, &owner, &property);
    model.SetOpening(opening);
    model.SetImporter(importer);
    if (!RunDynamicGraphicDialog(parent ? parent() : nullptr, &document, model)) return std::nullopt;
    return model.GetChoice();
  };
}

}  // namespace qv::windows
