// "Group Editor" on the screen over its model.
#include "qvwindows/groupeditordialog.h"

#include <memory>

#include "qvdocument/pagegroup.h"
#include "qvdocument/prjitem.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/groupeditor.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// Shows a group's name and member lines and hands the edited name to the model when OK is pressed;
// a cancel passes nothing on. RunGroupEditor opens it over a page and group the caller keeps,
// while MakeGroupEditorDialogs builds one that owns its own pair.
class CGroupEditor : public CGroupEditorBase {
 public:
  CGroupEditor(wxWindow* parent, CPrjItem& page, CGroup& group) : CGroupEditorBase(parent), m_model(page, group) {
    m_groupName->SetValue(U(m_model.GetName()));
    for (const CString& line : m_model.MemberLines()) m_members->Append(U(line));
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_model.OnOK(A(m_groupName->GetValue()));
          EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("GroupEditor", m_groupName);
    CentreOnParent();
  }

 private:
  CGroupEditorModel m_model;
};

// A dialog with the page and group it edits.
class COwningGroupEditor : public CGroupEditor {
 public:
  // The base takes its references before the members take the pointers over; moving a unique_ptr
  // leaves its object at the same address, so the references stay good. Declared last, the group
  // is destroyed before the page it was made with.
  COwningGroupEditor(wxWindow* parent, std::unique_ptr<CPrjItem> page, std::unique_ptr<CGroup> group)
      : CGroupEditor(parent, *page, *group), m_page(std::move(page)), m_group(std::move(group)) {}

 private:
  std::unique_ptr<CPrjItem> m_page;
  std::unique_ptr<CGroup> m_group;
};

}  // namespace

bool RunGroupEditor(wxWindow* parent, CPrjItem& page, CGroup& group) {
  LoadDialogResources();
  CGroupEditor dialog(parent, page, group);
  return dialog.ShowModal() == wxID_OK;
}

std::vector<wxDialog*> MakeGroupEditorDialogs(wxWindow* parent) {
  LoadDialogResources();
  auto page = std::make_unique<CPrjItem>();
  // The group is given the page's address, so it has to be made before page is moved from.
  auto group = std::make_unique<CGroup>(1, "Group-1", page.get());
  return {new COwningGroupEditor(parent, std::move(page), std::move(group))};
}

}  // namespace qv::windows
