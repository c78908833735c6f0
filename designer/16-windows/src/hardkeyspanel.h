#pragma once

// The "Hard Keys" page on the screen, over its model: the Project
// Properties sheet shows it with the project's keys, the Page Properties
// sheet with a page's own keys and the two "Use Project Setting" boxes.

#include "qvwinmodels/projectpages.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

namespace qv::windows {

class CHardKeysPanel : public CProjectHardKeysPageForPanelsBase {
 public:
  CHardKeysPanel(wxWindow* parent, CHardKeysPageModel& model) : CProjectHardKeysPageForPanelsBase(parent), m_model(model) {}
  // Fills the controls from the model (after its OnInitDialog) and follows
  // the user's changes into it.
  void Fill();

 private:
  void ShowKey();
  void Enable();

  CHardKeysPageModel& m_model;
};

}  // namespace qv::windows
