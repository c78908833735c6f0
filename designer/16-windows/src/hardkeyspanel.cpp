/*
 * Shows the hard key settings of a panel page or project, with a clickable picture of the device's
 * keys. Fill loads the picture, fills the controls from the model and connects their events.
 * Handlers pass each edit to the model, and those that can change other fields then call ShowKey,
 * which copies the current key back into the controls and the outline. Painting, clicking and the
 * outline queries all go through PlaceKeyImage first, because the key rectangles depend on the
 * control's present size.
 */
#include "hardkeyspanel.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "qvcore/paths.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvshell/shell.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwindows/surface.h"
#include "qvwinmodels/hardbuttonsetup.h"
#include "qvwinmodels/hardkeypicture.h"
#include "wxtext.h"

namespace qv::windows {

// Tries the shell's images setting first, which is returned as it stands, then the maker's
// database path, then the resolved database path; the last two get "Images" appended.
CString DeviceImagesFolder(CQuorvelShell& shell) {
  CString folder = shell.ReadDeviceDatabaseImagesKey();
  if (!folder.IsEmpty()) return folder;
  CString database = shell.GetMakerDatabasePath();
  if (database.IsEmpty()) {
    // The folder the device database was read from (the setting may name
    // its file).
    std::filesystem::path place = qvpanelcaps::ResolveDatabasePath();
    std::error_code error;
    // A file is replaced by its folder, so data/devices.db leads to data/Images. With the error
    // code overload a path that can't be examined counts as no file and is kept, without an
    // exception.
    if (std::filesystem::is_regular_file(place, error)) place = place.parent_path();
    database = place.string().c_str();
  }
  return qv::JoinPath(database, "Images");
}

CHardKeysPanel::CHardKeysPanel(wxWindow* parent, CHardKeysPageModel& model)
    : CProjectHardKeysPageForPanelsBase(parent), m_model(model) {}

CHardKeysPanel::~CHardKeysPanel() = default;

// Meant to run once per panel: a second call would append the names again and bind every handler
// twice.
void CHardKeysPanel::Fill(CQuorvelShell& shell) {
  // Comes before ShowKey, which marks the chosen key in the key picture and repaints only if an
  // image was loaded.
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
    // The index is captured by value because the loop variable is gone by the time the event
    // arrives.
    scrolls[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { m_model.OnScroll(i); });
  }
  ShowKey();
  m_button->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    m_model.OnKeySelected(m_button->GetSelection());
    ShowKey();
  });
  m_pageFlip->Bind(wxEVT_CHOICE,
                   [this](wxCommandEvent&) { m_model.OnPageFlipSelected(A(m_pageFlip->GetStringSelection())); });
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
  // Controls were shown and hidden above and in LoadKeyImage, so the sizers have to place them
  // afresh.
  Layout();
}

// Copies the model's current key into the controls; with no keys the fields keep what they hold.
// The key picture counts from 1 and the model from 0, so key 3 is outlined when current is 2.
void CHardKeysPanel::ShowKey() {
  if (m_model.current < static_cast<int>(m_model.keys.size())) {
    const CHardKeysPageModel::Key& key = m_model.keys[static_cast<size_t>(m_model.current)];
    // ChangeValue, unlike SetValue, sends no wxEVT_TEXT. Otherwise merely showing a key would run
    // the text handlers and write back to the model as if the user had typed.
    m_join->ChangeValue(U(m_model.JoinShown(m_model.current)));
    // SetStringSelection returns false when the list has no such entry, and the choice then falls
    // back to "(None)".
    if (!m_pageFlip->SetStringSelection(U(key.pageFlip))) m_pageFlip->SetStringSelection("(None)");
    m_templateData->ChangeValue(U(key.templateData));
    m_thisKey->SetValue(key.useProject != 0);
    wxRadioButton* const scrolls[] = {m_scrollReplace, m_scrollLeftToRight, m_scrollRightToLeft, m_scrollTopToBottom};
    if (key.scroll >= 0 && key.scroll < 4) scrolls[key.scroll]->SetValue(true);
  }
  // The chosen key is the one outlined in the picture.
  m_keyPicture.SyncFromGrid([this](int key) { return key - 1 == m_model.current; });
  if (m_image) m_keyImage->Refresh();
  EnableKeyControls();
}

// Every early return leaves m_image empty and the m_noImage control as it was; the paint, size and
// click handlers are bound only once a usable picture is loaded.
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
  // Only the answer 2 makes PlaceKeyImage use FitPicture; any other gives the picture the
  // control's whole client area.
  m_bFitImage = pnlIsPropSupport(pnl::kPropRemoteEditorWindow, 0, 1, "") == 2;
  // The setup file beside the picture places its keys; without one the
  // picture is only shown.
  const CString setup = hardkeys::SetupFilePath(DeviceImagesFolder(shell), name);
  std::error_code missing;
  if (!setup.IsEmpty() && std::filesystem::is_regular_file(setup.GetString(), missing)) {
    m_keyPicture.TakePictureSize(m_image->GetWidth(), m_image->GetHeight());
    m_keyPicture.SetUp(setup, static_cast<int>(m_model.keys.size()));
  }
  m_noImage->Hide();
  m_keyImage->Show();
  m_keyImage->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintKeyImage(); });
  m_keyImage->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    m_keyImage->Refresh();
    // Skip lets the control's default size handling run as well.
    event.Skip();
  });
  m_keyImage->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { ClickKeyImage(event); });
}

// Returns the picture's rectangle in client coordinates and, as a side effect, rescales the key
// rectangles to it. Without an image the rectangle is empty and the keys are left alone.
RECT CHardKeysPanel::PlaceKeyImage() {
  const wxSize size = m_keyImage->GetClientSize();
  if (!m_image) return RECT{0, 0, 0, 0};
  const RECT placed = m_bFitImage ? hardkeys::CHardKeyPicture::FitPicture(0, 0, size.x, size.y, m_image->GetWidth(),
                                                                          m_image->GetHeight())
                                  : RECT{0, 0, size.x, size.y};
  m_keyPicture.ScaleImageButtons(placed);
  return placed;
}

// Places the keys first, so a caller gets rectangles for the present size even if nothing has been
// painted since a resize.
const hardkeys::CHardKeyPicture& CHardKeysPanel::KeyPicture() {
  PlaceKeyImage();
  return m_keyPicture;
}

// A click on a key chooses it, as "Button:" does; beside the keys the
// chosen key stays.
void CHardKeysPanel::ClickKeyImage(const wxMouseEvent& event) {
  if (m_keyPicture.Buttons().empty()) return;
  PlaceKeyImage();
  if (m_keyPicture.ClickPicture(POINT{event.GetX(), event.GetY()}, false, nullptr)) {
    // Keys count from 1 and list entries from 0; the range check drops a key that the setup file
    // has but the list lacks.
    const int index = m_keyPicture.CurrentKey() - 1;
    if (index >= 0 && index < static_cast<int>(m_button->GetCount())) {
      m_button->SetSelection(index);
      // SetSelection sends no wxEVT_CHOICE, so the model has to be told here.
      m_model.OnKeySelected(index);
    }
  }
  ShowKey();
}

void CHardKeysPanel::PaintKeyImage() {
  // Created before any return: on Windows a paint handler without a wxPaintDC leaves the area
  // invalid, and paint events keep coming.
  wxPaintDC dc(m_keyImage);
  const wxSize size = m_keyImage->GetClientSize();
  if (size.x <= 0 || size.y <= 0 || !m_image) return;
  const RECT placed = PlaceKeyImage();
  const wxImage picture =
      DrawToImage(size.x, size.y, [&](HDC hdc) { m_image->PaintDIB(hdc, placed, 0, 0, 0, 0, 0, FALSE); });
  dc.DrawBitmap(wxBitmap(picture), 0, 0);
  // Each key's label on the key, in the largest size that fits it (down to
  // a readable least), and the chosen key's outline in the setup file's
  // frame.
  const std::vector<hardkeys::ImageButton>& buttons = m_keyPicture.Buttons();
  dc.SetTextForeground(*wxBLACK);
  // Buttons and names are paired by index and may differ in number, so the shorter list ends the
  // loop.
  for (size_t i = 0; i < buttons.size() && i < m_model.keyNames.size(); ++i) {
    const RECT& r = buttons[i].placed;
    const wxString label = U(m_model.keyNames[i]);
    if (label.empty() || r.right <= r.left || r.bottom <= r.top) continue;
    wxFont font = GetFont();
    wxSize extent;
    // A key 40 pixels high starts at 24 and shrinks until the label fits its width less 2; one 10
    // high would give 6 and is raised to 7.
    for (int pixels = std::max(7, (r.bottom - r.top) * 3 / 5); pixels >= 7; --pixels) {
      font.SetPixelSize(wxSize(0, pixels));
      dc.SetFont(font);
      extent = dc.GetTextExtent(label);
      if (extent.x <= r.right - r.left - 2) break;
    }
    // A label still too wide at 7 pixels is cut at the key's edges. Being centred, a 50 pixel
    // label on a 30 pixel key loses 10 on each side.
    dc.SetClippingRegion(r.left, r.top, r.right - r.left, r.bottom - r.top);
    dc.DrawText(label, r.left + (r.right - r.left - extent.x) / 2, r.top + (r.bottom - r.top - extent.y) / 2);
    // wxWidgets intersects a new clipping region with the current one, so without this the next
    // key's label would be clipped away.
    dc.DestroyClippingRegion();
  }
  const DWORD style = m_keyPicture.FrameStyle();
  dc.SetPen(wxPen(style == hardkeys::kWhiteFrame ? *wxWHITE : *wxBLACK, style == hardkeys::kThickBlackFrame ? 3 : 1));
  // A transparent brush keeps the picture and label inside the outline visible.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const RECT& r = buttons[i].placed;
    if (m_keyPicture.IsOutlineShown(i) && r.right > r.left && r.bottom > r.top)
      dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
}

void CHardKeysPanel::EnableKeyControls() {
  const bool keyControls = m_model.KeyControlsEnabled();
  for (wxWindow* control : std::initializer_list<wxWindow*>{m_pageFlip, m_join, m_autoJoin, m_templateData})
    control->Enable(keyControls);
  m_thisKey->Enable(m_model.ThisKeyEnabled());
}

// Reports the rectangles as last scaled, so the picture must have been placed beforehand. wxRect
// takes width and height: left 10 and right 50 become x 10, width 40.
std::vector<KeyOutline> KeyOutlines(const hardkeys::CHardKeyPicture& picture) {
  std::vector<KeyOutline> outlines;
  for (size_t i = 0; i < picture.Buttons().size(); ++i) {
    const RECT& r = picture.Buttons()[i].placed;
    outlines.push_back({wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top), picture.IsOutlineShown(i)});
  }
  return outlines;
}

// Yields an empty list for a null window or one whose parent isn't this panel.
std::vector<KeyOutline> HardKeysPageKeyOutlines(wxWindow* keyImage) {
  auto* page = keyImage ? dynamic_cast<CHardKeysPanel*>(keyImage->GetParent()) : nullptr;
  return page ? KeyOutlines(page->KeyPicture()) : std::vector<KeyOutline>();
}

}  // namespace qv::windows
