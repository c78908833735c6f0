#pragma once

// The "Hard Keys" page on the screen, over its model: the Project
// Properties sheet shows it with the project's keys, the Page Properties
// sheet with a page's own keys and the two "Use Project Setting" boxes.

#include <memory>

#include "qvcore/cstring.h"
#include "qvwinmodels/projectpages.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

class CImageResource;
class CQuorvelShell;

namespace qv::windows {

// The folder of the device database's pictures: the database's "Images"
// setting, else "Images" in the maker's database folder (or in the folder
// the database was read from).
CString DeviceImagesFolder(CQuorvelShell& shell);

class CHardKeysPanel : public CProjectHardKeysPageForPanelsBase {
 public:
  CHardKeysPanel(wxWindow* parent, CHardKeysPageModel& model);
  ~CHardKeysPanel() override;
  // Fills the controls from the model (after its OnInitDialog) and follows
  // the user's changes into it; shows the panel's picture of its keys.
  void Fill(CQuorvelShell& shell);

 private:
  void ShowKey();
  void EnableKeyControls();
  void LoadKeyImage(CQuorvelShell& shell);
  void PaintKeyImage();

  CHardKeysPageModel& m_model;
  std::unique_ptr<CImageResource> m_image;
  bool m_bFitImage = false;  // the picture keeps its proportions
};

}  // namespace qv::windows
