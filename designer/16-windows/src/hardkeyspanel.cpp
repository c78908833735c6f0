#include "hardkeyspanel.h"

#include <wx/dcclient.h>

#include <filesystem>
#include <optional>

#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvwindows/surface.h"
#include "qvwinmodels/hardkeypicture.h"
#include "wxtext.h"

namespace qv::windows {

CString DeviceImagesFolder(CQuorvelShell& shell) {
  CString folder = shell.ReadDeviceDatabaseImagesKey();
  if (!folder.IsEmpty()) return folder;
  CString database = shell.GetMakerDatabasePath();
  if (database.IsEmpty()) {
    // The folder the device database was read from (the setting may name
    // its file).
    std::filesystem::path place = qvpanelcaps::ResolveDatabasePath();
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) place = place.parent_path();
    database = place.string().c_str();
  }
  return qv::JoinPath(database, "Images");
}

CHardKeysPanel::CHardKeysPanel(wxWindow* parent, CHardKeysPageModel& model)
    : CProjectHardKeysPageForPanelsBase(parent), m_model(model) {}

CHardKeysPanel::~CHardKeysPanel() = default;

void CHardKeysPanel::Fill(CQuorvelShell& shell) {
  LoadKeyImage(shell);
  for (const CString& name : m_model.keyNames) m_button->Append(U(name));
  for (const CString& flip : m_model.pageFlips) m_pageFlip->Append(U(flip));
  m_button->SetSelection(m_model.keys.empty() ? wxNOT_FOUND : 0);
  m_join->Show(m_model.hasJoins);
  m_joinLabel->Show(m_model.hasJoins);
  m_autoJoin->Show(m_model.hasJoins);
  const bool page = !m_model.ProjectLevel();
  m_allKeys->Show(page);
  m_thisKey->Show(page);
  m_allKeys->SetValue(m_model.allKeys);
  // The scroll buttons in their order: replace, left to right, right to
  // left, top to bottom.
  wxRadioButton* const scrolls[] = {m_scrollReplace, m_scrollLeftToRight, m_scrollRightToLeft, m_scrollTopToBottom};
  for (int i = 0; i < 4; ++i) {
    scrolls[i]->Show(m_model.scrollShown);
    scrolls[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { m_model.OnScroll(i); });
  }
  ShowKey();
  m_button->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    m_model.OnKeySelected(m_button->GetSelection());
    ShowKey();
  });
  m_pageFlip->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    m_model.OnPageFlipSelected(A(m_pageFlip->GetStringSelection()));
  });
  m_join->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnJoinText(A(m_join->GetValue())); });
  m_autoJoin->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_model.OnAutoJoin();
    ShowKey();
  });
  m_templateData->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnTemplateText(A(m_templateData->GetValue())); });
  m_allKeys->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_model.OnAllKeys(m_allKeys->GetValue());
    ShowKey();
  });
  m_thisKey->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_model.OnThisKey(m_thisKey->GetValue());
    ShowKey();
  });
  Layout();
}

void CHardKeysPanel::ShowKey() {
  if (m_model.current < static_cast<int>(m_model.keys.size())) {
    const CHardKeysPageModel::Key& key = m_model.keys[static_cast<size_t>(m_model.current)];
    m_join->ChangeValue(U(m_model.JoinShown(m_model.current)));
    if (!m_pageFlip->SetStringSelection(U(key.pageFlip))) m_pageFlip->SetStringSelection("(None)");
    m_templateData->ChangeValue(U(key.templateData));
    m_thisKey->SetValue(key.useProject != 0);
    wxRadioButton* const scrolls[] = {m_scrollReplace, m_scrollLeftToRight, m_scrollRightToLeft, m_scrollTopToBottom};
    if (key.scroll >= 0 && key.scroll < 4) scrolls[key.scroll]->SetValue(true);
  }
  EnableKeyControls();
}

void CHardKeysPanel::LoadKeyImage(CQuorvelShell& shell) {
  char name[50] = {};
  if (!pnlGetHardKeyImageFileName(name, sizeof name) || !name[0]) return;
  // A name that would lead out of the folder is no picture.
  const std::optional<CString> path = qv::ConfinedJoin(DeviceImagesFolder(shell), name);
  if (!path) return;
  m_image.reset(GetImageClass(path->GetString()));
  if (m_image && !m_image->LoadImageFile(*path)) m_image.reset();
  if (!m_image || m_image->GetWidth() <= 0 || m_image->GetHeight() <= 0) {
    m_image.reset();
    return;
  }
  m_bFitImage = pnlIsPropSupport(90139, 0, 1, "") == 2;
  m_noImage->Hide();
  m_keyImage->Show();
  m_keyImage->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintKeyImage(); });
  m_keyImage->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    m_keyImage->Refresh();
    event.Skip();
  });
}

void CHardKeysPanel::PaintKeyImage() {
  wxPaintDC dc(m_keyImage);
  const wxSize size = m_keyImage->GetClientSize();
  if (size.x <= 0 || size.y <= 0 || !m_image) return;
  const RECT placed = m_bFitImage ? hardkeys::CHardKeyPicture::FitPicture(0, 0, size.x, size.y, m_image->GetWidth(),
                                                                            m_image->GetHeight())
                                  : RECT{0, 0, size.x, size.y};
  const wxImage picture = DrawToImage(size.x, size.y, [&](HDC hdc) {
    m_image->PaintDIB(hdc, placed, 0, 0, 0, 0, 0, FALSE);
  });
  dc.DrawBitmap(wxBitmap(picture), 0, 0);
}

void CHardKeysPanel::EnableKeyControls() {
  const bool keyControls = m_model.KeyControlsEnabled();
  for (wxWindow* control : std::initializer_list<wxWindow*>{m_pageFlip, m_join, m_autoJoin, m_templateData})
    control->Enable(keyControls);
  m_thisKey->Enable(m_model.ThisKeyEnabled());
}

}  // namespace qv::windows
