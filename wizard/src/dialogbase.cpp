/*
 * Implements the list control the dialogs share, the choice of where a dialog opens, and the
 * window and view handling beneath them. A map from window handle to dialog ties the two sides
 * together: Open enters the dialog, the window procedure looks it up for each message, and Destroy
 * or the destructor takes it out. Open must create the view before placing, because the placement
 * depends on the size the view reports. Without a view, a rectangle kept in the dialog stands in
 * for the one on the screen.
 */
#include <cstdlib>
#include <map>

#include "qvsettings/profile.h"
#include "qvui/screen.h"
#include "qvui/window.h"
#include "qvwizard/wizarddialogs.h"
#include "qvwizard/logicgroup.h"

namespace qvwizard {

// ---- Controls -------------------------------------------------------------------------

int ListControl::FindExact(const CString& text) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].text == text) return static_cast<int>(i);
  return -1;
}

int ListControl::Add(const CString& text, int data) {
  entries.push_back(Entry{text, data});
  return Count() - 1;
}

// Keeps the selection on the same entry: with entry 3 selected, removing entry 1 makes it 2.
// Removing the selected entry itself leaves none selected, and an index out of range changes
// nothing.
void ListControl::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  entries.erase(entries.begin() + index);
  if (selection == index)
    selection = -1;
  else if (selection > index)
    --selection;
}

void ListControl::Clear() {
  entries.clear();
  selection = -1;
}

CString ListControl::SelectedText() const {
  return selection >= 0 && selection < Count() ? entries[static_cast<size_t>(selection)].text : CString();
}

// With five entries, removing index 4 gives 3, removing 3 gives 3 and removing 1 gives 0. The
// count must be taken before the removal.
int SelectionAfterRemoval(int removed, int countBefore) {
  const int countAfter = countBefore - 1;
  if (countAfter <= 0) return -1;
  if (removed == countBefore - 1) return countAfter - 1;
  if (removed == countBefore - 2) return removed;
  return 0;
}

// ---- Views and placement ------------------------------------------------------------

namespace {

constexpr char kWindowClass[] = "QvWizardDialog";

std::map<HWND, CWizardDialog*>& Dialogs() {
  static std::map<HWND, CWizardDialog*> dialogs;
  return dialogs;
}

// Messages that arrive while CreateWindow is still running, or after the entry was erased, find no
// dialog and get the default handling.
LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Dialogs().find(hwnd);
  if (it == Dialogs().end()) return qvui::DefWindowProc(hwnd, message, wParam, lParam);
  return it->second->OnMessage(message, wParam, lParam);
}

// An empty path, a missing key or a text that is no number all give 0, which ComputePlacement
// refuses as a saved position.
int ReadPosition(const CString& ini, const char* section, const char* key) {
  if (ini.IsEmpty()) return 0;
  char buffer[81] = {};
  GetPrivateProfileString(section, key, "0", buffer, 80, ini);
  return std::atoi(buffer);
}

}  // namespace

Placement ComputePlacement(const CRect* positionWindow, int savedLeft, int savedTop, int width, int height,
                           int screenWidth, int screenHeight) {
  Placement p;
  if (positionWindow) {
    p.how = Placement::How::atPositionWindow;
    p.x = positionWindow->left;
    p.y = positionWindow->top;
    return p;
  }
  // The far edge may touch the screen's edge: at width 300 on a screen 1024 wide, left 724 is
  // accepted and 725 is not.
  if (savedLeft >= 1 && savedTop >= 1 && savedLeft + width <= screenWidth && savedTop + height <= screenHeight) {
    p.how = Placement::How::atSavedPosition;
    p.x = savedLeft;
    p.y = savedTop;
    return p;
  }
  p.how = Placement::How::centred;
  return p;
}

// ---- The dialog base ------------------------------------------------------------------

CWizardDialog::CWizardDialog(CLogicGroup& group, DialogKind kind, HWND owner, const char* section, CSize headlessSize)
    : m_group(group),
      m_owner(owner),
      m_kind(kind),
      m_section(section),
      m_headlessRect(0, 0, headlessSize.cx, headlessSize.cy) {}

// The map entry goes before the window, so messages sent during the destruction cannot reach an
// object whose derived part is already gone.
CWizardDialog::~CWizardDialog() {
  m_view.reset();
  if (m_hwnd) {
    Dialogs().erase(m_hwnd);
    qvui::DestroyWindow(m_hwnd);
  }
}

void CWizardDialog::Open(HWND parent, HWND positionWindow) {
  static const bool registered = qvui::RegisterClass(kWindowClass, &DialogProc) != 0;
  (void)registered;
  m_hwnd = qvui::CreateWindow(kWindowClass, "", 0, 0, 0, 0, 0, parent);
  if (m_hwnd) Dialogs()[m_hwnd] = this;
  // The factory runs with the window handle already set, but until it returns m_view is null and
  // GetScreenRect still gives the headless rectangle.
  if (const ViewFactory& factory = m_group.GetViewFactory()) m_view = factory(m_kind, *this, parent);

  // Placing.
  const CRect desktop = qv::ui::Screen().GetDesktopRect();
  std::optional<CRect> positionRect;
  // A positioning window without a rectangle leaves this empty, and the saved position is tried
  // next.
  if (positionWindow) positionRect = qv::ui::Screen().GetWindowRect(positionWindow);
  const CRect own = GetScreenRect();
  const Placement p = ComputePlacement(positionRect ? &*positionRect : nullptr,
                                       ReadPosition(m_group.GetAppIniPath(), m_section, "Left"),
                                       ReadPosition(m_group.GetAppIniPath(), m_section, "Top"), own.Width(),
                                       own.Height(), desktop.Width(), desktop.Height());
  switch (p.how) {
    case Placement::How::atPositionWindow:
    case Placement::How::atSavedPosition:
      if (m_view)
        m_view->MoveTo(p.x, p.y, p.how == Placement::How::atPositionWindow);
      else
        m_headlessRect.OffsetRect(p.x - m_headlessRect.left, p.y - m_headlessRect.top);
      break;
    case Placement::How::centred:
      if (m_view) {
        m_view->CentreOnParent();
      } else {
        const CRect parentRect = qv::ui::Screen().GetWindowRect(parent).value_or(desktop);
        // OffsetRect moves by a distance, so the current corner is subtracted. A parent from 100
        // to 900 and a width of 300 give left 100 + (800 - 300) / 2 = 350.
        m_headlessRect.OffsetRect(
            parentRect.left + (parentRect.Width() - m_headlessRect.Width()) / 2 - m_headlessRect.left,
            parentRect.top + (parentRect.Height() - m_headlessRect.Height()) / 2 - m_headlessRect.top);
      }
      break;
  }
}

CRect CWizardDialog::GetScreenRect() const { return m_view ? m_view->GetScreenRect() : m_headlessRect; }

LRESULT CWizardDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return qvui::DefWindowProc(m_hwnd, message, wParam, lParam);
}

void CWizardDialog::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_owner) qvui::SendMessage(m_owner, message, wParam, lParam);
}

void CWizardDialog::ShowWindow(bool show) {
  m_visible = show;
  if (show) m_ended = false;
  if (m_view) m_view->Show(show);
}

// The window and its map entry stay, so messages still reach OnMessage after the end;
// ShowWindow(true) clears the ended state again.
void CWizardDialog::End() {
  m_visible = false;
  m_ended = true;
  if (m_view) m_view->Close();
}

void CWizardDialog::Destroy() {
  End();
  if (m_hwnd) {
    Dialogs().erase(m_hwnd);
    qvui::DestroyWindow(m_hwnd);
    // Keeps the destructor from destroying the window a second time.
    m_hwnd = nullptr;
  }
}

void CWizardDialog::SavePosition() {
  if (m_group.GetAppIniPath().IsEmpty()) return;
  const CRect rect = GetScreenRect();
  CString value;
  value.Format("%d", rect.left);
  WritePrivateProfileString(m_section, "Left", value, m_group.GetAppIniPath());
  value.Format("%d", rect.top);
  WritePrivateProfileString(m_section, "Top", value, m_group.GetAppIniPath());
}

void CWizardDialog::Changed() {
  if (m_view) m_view->Refresh();
}

}  // namespace qvwizard
