#pragma once

// The "Hard Keys" page on the screen, over its model: the Project
// Properties sheet shows it with the project's keys, the Page Properties
// sheet with a page's own keys and the two "Use Project Setting" boxes.

#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvwinmodels/hardkeypicture.h"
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

struct KeyOutline;
// Where each key of a picture stands as it is placed now, and whether its
// outline shows.
std::vector<KeyOutline> KeyOutlines(const hardkeys::CHardKeyPicture& picture);

class CHardKeysPanel : public CProjectHardKeysPageForPanelsBase {
 public:
  CHardKeysPanel(wxWindow* parent, CHardKeysPageModel& model);
  ~CHardKeysPanel() override;
  // Fills the controls from the model (after its OnInitDialog) and follows
  // the user's changes into it; shows the panel's picture of its keys.
  void Fill(CQuorvelShell& shell);
  // The keys in the picture (none when the setup file beside the picture
  // does not place them), placed where the picture is shown now.
  const hardkeys::CHardKeyPicture& KeyPicture();

 private:
  void ShowKey();
  void EnableKeyControls();
  void LoadKeyImage(CQuorvelShell& shell);
  void PaintKeyImage();
  RECT PlaceKeyImage();
  void ClickKeyImage(const wxMouseEvent& event);

  CHardKeysPageModel& m_model;
  std::unique_ptr<CImageResource> m_image;
  bool m_bFitImage = false;  // the picture keeps its proportions
  // Each key's place in the picture, its label drawn there and the chosen
  // key outlined; a click on a key chooses it.
  hardkeys::CHardKeyPicture m_keyPicture;
};

}  // namespace qv::windows
