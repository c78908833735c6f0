#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "qvwindows/searchtreedialog.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/searchtree.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

class CSearchTreeDlg : public CSearchTreeBase {
 public:
  CSearchTreeDlg(wxWindow* parent, CPrjDoc* document) : CSearchTreeBase(parent), m_model(document) {
    // "Name :" is checked without choosing its kind: OK at once searches
    // nothing.
    m_byName->SetValue(true);
    for (const CString& type : m_model.ObjectTypes()) m_type->Append(U(type));
    m_type->Enable(false);
    m_byType->Enable(m_model.CanSearchObjectTypes());
    const struct {
      wxRadioButton* button;
      int kind;
    } radios[] = {{m_byName, CSearchTreeModel::kName},           {m_firstPage, CSearchTreeModel::kFirstPage},
                  {m_missingLogic, CSearchTreeModel::kMissingLogic}, {m_previewPage, CSearchTreeModel::kPreviewPage},
                  {m_noSource, CSearchTreeModel::kNoSource},     {m_byType, CSearchTreeModel::kObjectType}};
    for (const auto& radio : radios)
      radio.button->Bind(wxEVT_RADIOBUTTON, [this, kind = radio.kind](wxCommandEvent&) { Choose(kind); });
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.SetName(A(m_name->GetValue())); });
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.SetType(A(m_type->GetStringSelection())); });
    SetSizerAndFit(GetSizer());
    InitDialogBase("WorkspaceSearch", m_name);
  }
  const CSearchTreeModel& Model() const { return m_model; }

 private:
  void Choose(int kind) {
    m_model.ChooseKind(kind);
    m_name->Enable(kind == CSearchTreeModel::kName);
    m_type->Enable(kind == CSearchTreeModel::kObjectType);
    if (kind == CSearchTreeModel::kName) m_name->SetFocus();
  }

  CSearchTreeModel m_model;
};

}  // namespace

std::optional<std::pair<int, CString>> RunSearchTreeDialog(wxWindow* parent, CPrjDoc* document) {
  LoadDialogResources();
  CSearchTreeDlg dialog(parent, document);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return std::make_pair(dialog.Model().GetKind(), dialog.Model().GetSearchText());
}

wxDialog* MakeSearchTreeDialog(wxWindow* parent) {
  LoadDialogResources();
  return new CSearchTreeDlg(parent, nullptr);
}

}  // namespace qv::windows
