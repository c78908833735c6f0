// The "Join" page of the page properties on the screen over its model
// (qvwinmodels/pagejoin.h): the join box with its list, "&Auto" and the
// join map on the box's drop-down part, the name, the subslot number and
// the remote wake operation.
#include <wx/spinctrl.h>

#include <cstdlib>

#include "qvdocument/prjitem.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvwinmodels/pagejoin.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "joincombo.h"
#include "pagesheetpage.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::windows::FindJoinMap;

// Where the join map opens for the page's join box: under the box. The
// picker only asks where the box is; the page shows the join itself.
class CJoinBoxPlace : public qv::objdialogs::IJoinComboBox {
 public:
  explicit CJoinBoxPlace(wxWindow* box) : m_box(box) {}
  int GetDlgCtrlID() const override { return 180; }
  qv::objdialogs::IJoinMapDialog* GetJoinMap() const override { return FindJoinMap(m_box); }
  CString GetEditText() const override { return CString(); }
  void SetEditText(const CString&) override {}
  void ResetContent() override {}
  void AddString(const CString&) override {}
  void SetCurSel(int) override {}
  CRect GetScreenRect() const override {
    const wxRect r = m_box->GetScreenRect();
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
  }
  void SetFocus() override { m_box->SetFocus(); }
  int GetTextWidth(const CString&) const override { return 0; }
  int GetDroppedWidth() const override { return 0; }
  int GetScrollBarWidth() const override { return 0; }
  int GetEdgeWidth() const override { return 0; }
  void SetDroppedWidth(int) override {}

 private:
  wxWindow* m_box;
};

class CPageJoinPage : public CJoinPageBase, public CSheetPage {
 public:
  CPageJoinPage(wxWindow* parent, qv::document::PagePropertySheet& sheet, CPrjItem* item)
      : CJoinPageBase(parent),
        m_model(sheet, item ? item->GetDocument() : nullptr),
        m_document(item ? item->GetDocument() : nullptr),
        m_box(m_join, 180) {
    m_box.AddStrings(m_model.Entries());
    ShowJoin();
    m_join->Enable(m_model.JoinEnabled());
    m_auto->Enable(m_model.JoinEnabled());
    m_name->ChangeValue(U(m_model.GetName()));
    if (auto* group = dynamic_cast<wxStaticBoxSizer*>(m_subslot->GetContainingSizer())) {
      group->GetStaticBox()->Show(m_model.SubslotShown());
      group->ShowItems(m_model.SubslotShown());
    }
    m_subslot->SetValue(m_model.GetSubslot());
    const bool remote = !m_model.RemoteWakeNames().empty();
    m_remoteLabel->Show(remote);
    m_remoteWake->Show(remote);
    for (const CString& name : m_model.RemoteWakeNames()) m_remoteWake->Append(U(name));
    if (remote) m_remoteWake->SetSelection(m_model.RemoteWakeSelection());

    m_join->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      const wxString typed = m_join->GetValue();
      m_model.OnEditChangeJoin(A(typed));
      // A refused join gives the previous one back.
      if (std::max(0, std::atoi(A(typed).GetString())) != m_model.GetJoinNumber()) ShowJoin();
    });
    m_join->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      m_model.OnSelChangeJoin(m_join->GetSelection());
      ShowJoin();
    });
    // A press on the drop-down part opens the join map instead of the list.
    m_join->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      const wxSize size = m_join->GetClientSize();
      if (!FindJoinMap(m_join) || event.GetX() < size.x - size.y) {
        event.Skip();
        return;
      }
      PickFromMap();
    });
    m_join->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
      if (!FindJoinMap(m_join)) {
        event.Skip();
        return;
      }
      m_join->Dismiss();
      PickFromMap();
    });
    m_auto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.OnAuto();
      ShowJoin();
    });
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      const CString typed = A(m_name->GetValue());
      const CString kept = m_model.OnChangeName(typed);
      if (kept != typed) {
        m_name->ChangeValue(U(kept));
        m_name->SetInsertionPointEnd();
      }
    });
    m_subslot->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) {
      m_model.OnChangeSubslot(A(wxString::Format("%d", m_subslot->GetValue())));
    });
    m_subslot->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnChangeSubslot(A(m_subslot->GetTextValue())); });
    m_remoteWake->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.OnSelChangeRemoteWake(A(m_remoteWake->GetStringSelection()));
    });
  }
  wxWindow* Window() override { return this; }
  void Read() override { m_model.Commit(); }

 private:
  void ShowJoin() {
    const int join = m_model.GetJoinNumber();
    if (join > 0)
      m_join->ChangeValue(U(m_model.GetJoinText()));
    else
      m_box.SetCurSel(0);
  }
  // After the press is handled, so that the map has the mouse's release.
  void PickFromMap() {
    if (m_picking) return;
    m_picking = true;
    CallAfter([this] {
      CJoinBoxPlace place(m_join);
      qv::objdialogs::CJoinPicker picker;
      picker.Init(nullptr, nullptr, &place, qv::objdialogs::CJoinPicker::kDigital, m_model.GetJoinNumber(), 0);
      picker.SetDocument(m_document);
      m_model.OnJoinMapPicked(picker.PickFromJoinMap());
      ShowJoin();
      m_picking = false;
    });
  }

  CPageJoinModel m_model;
  CPrjDoc* m_document;
  CJoinComboAdapter m_box;
  bool m_picking = false;
};

}  // namespace

CSheetPage* MakePageJoinPage(wxWindow* parent, qv::document::PagePropertySheet& sheet, CPrjItem* item) {
  return new CPageJoinPage(parent, sheet, item);
}

}  // namespace qv::windows
