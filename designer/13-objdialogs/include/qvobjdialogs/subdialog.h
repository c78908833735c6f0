// A sub-dialog of an object property dialog: a small child that holds one
// group of the object's values and shares the frame's placeholder with the
// others (the category combo box chooses the one shown). Sub-dialogs only
// hold values: the frame loads them, refreshes them, collects their
// controls for the keyboard and reads them back when it stores; Enter and
// Escape inside one never close the dialog. While the frame initialises a
// sub-dialog ignores its change notifications.
//
// The model holds the values and the rules; its window (a panel made from
// the sub-dialog's resource) shows them through `ISubDialogView` and hands
// each edit to the model.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

namespace qv::objdialogs {

class CObjectPropDialog;

// The window of a sub-dialog.
class ISubDialogView {
 public:
  virtual ~ISubDialogView() = default;
  // Shows the held values and the controls' enabled states.
  virtual void ShowValues() = 0;
};

class CSubDialog {
 public:
  explicit CSubDialog(int templateId) : m_templateId(templateId) {}
  CSubDialog(const CSubDialog&) = delete;
  CSubDialog& operator=(const CSubDialog&) = delete;
  virtual ~CSubDialog() = default;

  // The resource the window is made from.
  int GetTemplateId() const { return m_templateId; }
  // The frame (the sub-dialog's parent window).
  void SetFrame(CObjectPropDialog* frame) { m_frame = frame; }
  CObjectPropDialog* GetFrame() const { return m_frame; }
  void SetView(ISubDialogView* view) { m_view = view; }
  ISubDialogView* GetView() const { return m_view; }

  // Shown by the category combo box (at most one at a time).
  BOOL IsShown() const { return m_shown; }
  void SetShown(BOOL shown) { m_shown = shown; }

  // The window exists: the first showing of the values.
  virtual void OnInitDialog() { ShowValues(); }
  // The frame's refresh after loading: shows the values held.
  virtual void Refresh() { ShowValues(); }
  // The names of the controls the keyboard walks, in order (resource
  // names of the sub-dialog's window).
  virtual std::vector<const char*> GetControlNames() const { return {}; }

 protected:
  void ShowValues() {
    if (m_view) m_view->ShowValues();
  }
  // The frame's state and operations (each harmless without a frame).
  BOOL IsFrameInitialising() const;
  BOOL IsDefaultObject() const;
  CDrawObj* GetObject() const;
  // The frame's panel (CObjectPropDialog::GetPanel); without a frame what
  // qv::model::PanelOf answers for no object.
  const qvpanelcaps::PanelRef& GetPanel() const;
  void ApplyChanges(int updateViews);

 private:
  int m_templateId;
  CObjectPropDialog* m_frame = nullptr;
  ISubDialogView* m_view = nullptr;
  BOOL m_shown = FALSE;
};

}  // namespace qv::objdialogs
