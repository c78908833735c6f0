// The click-assign tool's text editor on the screen: a borderless box of
// white text on blue over the clicked object, in the object's font.
#pragma once

#include <wx/panel.h>

#include "qvwinmodels/clickassigntext.h"
#include "xrcclasses.h"

class CDrawObj;
class CPageView;

namespace qv::windows {

class CCATextWindow : public CCATextBase {
 public:
  explicit CCATextWindow(wxWindow* viewWindow);
  // Lays the editor over the object in the view and starts the edit.
  void BeginEdit(CPageView& view, CDrawObj& object);
  const CCATextModel& Model() const { return m_model; }

 private:
  void EndEdit();
  void Cancel();
  CCATextModel m_model;
  CPageView* m_view = nullptr;
};

}  // namespace qv::windows
