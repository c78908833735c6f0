#include "qvobjects/propdialogs.h"

#include <algorithm>
#include <map>

#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/recordform.h"
#include "qvui/msgbox.h"

namespace qv::objects {

// ---- Edit snapshot -------------------------------------------------------------------

void EditSnapshot::Save(CDrawObj& object) {
  m_fileVersion = std::max(qv::model::kCurrentFormatVersion, qv::model::ProgramBuildNumber());
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().fileVersion = m_fileVersion;
    object.Serialize(ar);
    ar.Close();
  }
  m_bytes = file.Detach();
  m_taken = true;
}

BOOL EditSnapshot::End(CDrawObj& object, BOOL restore) {
  BOOL ok = TRUE;
  if (m_taken && restore) {
    CMemFile file(m_bytes.data(), m_bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.Context().fileVersion = m_fileVersion;
    try {
      object.Serialize(ar);
    } catch (const CException&) {
      ok = FALSE;
    }
  }
  m_bytes.clear();
  m_taken = false;
  return ok;
}

// ---- Property dialogs ---------------------------------------------------------------

namespace {

PropertyDialogPresenter& DialogPresenter() {
  static PropertyDialogPresenter presenter;
  return presenter;
}

NavigationDialogPresenter& NavigationPresenter() {
  static NavigationDialogPresenter presenter;
  return presenter;
}

SubpageNavigationPresenter& SubpagePresenter() {
  static SubpageNavigationPresenter presenter;
  return presenter;
}

FeedbackWarningPresenter& WarningPresenter() {
  static FeedbackWarningPresenter presenter;
  return presenter;
}

}  // namespace

PropertyDialogPresenter SetPropertyDialogPresenter(PropertyDialogPresenter presenter) {
  PropertyDialogPresenter previous = std::move(DialogPresenter());
  DialogPresenter() = std::move(presenter);
  return previous;
}

int RunPropertyDialog(PropertyDialogRun& run, CDrawObj& object) {
  return DialogPresenter() ? DialogPresenter()(run, object) : IDCANCEL;
}

DialogPositions& RememberedDialogPositions(int classId) {
  static std::map<int, DialogPositions> positions;
  return positions[classId];
}

DialogOptions& ObjectDialogOptions() {
  static DialogOptions options;
  return options;
}

FeedbackWarningPresenter SetFeedbackWarningPresenter(FeedbackWarningPresenter presenter) {
  FeedbackWarningPresenter previous = std::move(WarningPresenter());
  WarningPresenter() = std::move(presenter);
  return previous;
}

void WarnFeedbackChanged(int oldType) {
  DialogOptions& options = ObjectDialogOptions();
  if (!options.showFeedbackWarning) return;
  static const char* kNames[5] = {"", "Momentary", "Toggle", "Interlock", "Duration"};
  CString text;
  text.Format("The feedback type is changed from %s to Momentary.",
              oldType >= 1 && oldType <= 4 ? kNames[oldType] : "");
  BOOL ticked = FALSE;
  if (WarningPresenter()) {
    ticked = WarningPresenter()(text);
  } else {
    qv::ui::MessageBoxRequest request;
    request.text = text;
    request.style = MB_OK | MB_ICONWARNING;
    qv::ui::ShowMessageBox(request);
  }
  options.showFeedbackWarning = ticked ? FALSE : TRUE;
}

NavigationDialogPresenter SetNavigationDialogPresenter(NavigationDialogPresenter presenter) {
  NavigationDialogPresenter previous = std::move(NavigationPresenter());
  NavigationPresenter() = std::move(presenter);
  return previous;
}

int RunNavigationDialog(NavigationDialogValues& values, CDrawObj& object) {
  return NavigationPresenter() ? NavigationPresenter()(values, object) : IDCANCEL;
}

SubpageNavigationPresenter SetSubpageNavigationPresenter(SubpageNavigationPresenter presenter) {
  SubpageNavigationPresenter previous = std::move(SubpagePresenter());
  SubpagePresenter() = std::move(presenter);
  return previous;
}

int RunSubpageNavigationDialog(SubpageNavigationValues& values, CSubObject& reference, HWND parent) {
  return SubpagePresenter() ? SubpagePresenter()(values, reference, parent) : IDCANCEL;
}

}  // namespace qv::objects
