/*
 * Turns lists of warning lines into text, translates embedded application ids to names and back
 * through one table, and answers yes/no questions about a panel from its code. The name lookups
 * scan the table from the top, and unknown input gives an empty name or id 0. Each panel question
 * also has a form without an argument, which asks the same of the current panel.
 */
#include "qvmodel/convertwarning.h"

#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

// The break stands between lines only, so one line comes back unchanged and an empty list gives an
// empty text.
CString JoinWarningLines(const CStringArray& lines) {
  CString text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines.GetAt(i);
  }
  return text;
}

// A null list leaves its text empty, the same result as an empty list.
CConversionWarningText CConversionWarningText::From(const CStringArray* objects, const CStringArray* features) {
  CConversionWarningText text;
  if (objects) text.objects = JoinWarningLines(*objects);
  if (features) text.features = JoinWarningLines(*features);
  return text;
}

namespace {
struct AppName {
  int id;
  const char* name;
  const char* viewer;  // ids 16-18 on other panels than the two full-product ones
};
// The ids have gaps, so entries are found by comparing ids, never by index.
constexpr AppName kApps[] = {
    {0, "Microsoft Internet Explorer", nullptr},
    {1, "Windows Media Player", nullptr},
    {2, "WordPad", nullptr},
    {3, "Adobe Reader", nullptr},
    {7, "Tavrin Notebook", nullptr},
    {10, "Keyboard", nullptr},
    {12, "Macromedia Flash", nullptr},
    {13, "Calibration", nullptr},
    {14, "Microsoft Inbox", nullptr},
    {16, "PowerPoint", "PowerPoint Viewer"},
    {17, "Microsoft Word", "Microsoft Word Viewer"},
    {18, "Microsoft Excel", "Microsoft Excel Viewer"},
    {19, "NetMeeting", nullptr},
    {21, "Remote Desktop", nullptr},
    {22, "Real Player", nullptr},
    {23, "MJPEG Viewer", nullptr},
    {24, "Microsoft Picture Manager", nullptr},
    {26, "Skype", nullptr},
    {28, "VNCViewer", nullptr},
    {29, "VNCServer", nullptr},
};
}  // namespace

CString GetEmbeddedAppName(int id, const CString& panelType) {
  return GetEmbeddedAppNameSpelled(id, !panelType.IsEmpty() && pnlHasFullOfficeNames(panelType.GetString()));
}

CString GetEmbeddedAppNameSpelled(int id, bool productName) {
  for (const AppName& app : kApps)
    if (app.id == id) return CString(app.viewer && !productName ? app.viewer : app.name);
  return CString();
}

// Both spellings of an entry lead to the same id. An unknown name gives 0, which is also the id of
// the first entry.
int GetEmbeddedAppIdFromName(const CString& name) {
  for (const AppName& app : kApps)
    if (name == app.name || (app.viewer && name == app.viewer)) return app.id;
  return 0;
}

int IsPanelCode348(const qvpanelcaps::PanelRef& panel) {
  const int code = panel.GetPanelCode();
  return (code == 3 || code == 4 || code == 8) ? 1 : 0;
}

// In effect the codes 3, 4, 5 and 8.
int IsRichPanelCode(const qvpanelcaps::PanelRef& panel) {
  const int code = panel.GetPanelCode();
  return (code == 5 || code == 8 || IsPanelCode348(panel)) ? 1 : 0;
}

int IsPanelCode348() { return IsPanelCode348(qv::model::CurrentPanel()); }
int IsRichPanelCode() { return IsRichPanelCode(qv::model::CurrentPanel()); }
int IsPanelPropSupport121() { return IsPanelPropSupport121(qv::model::CurrentPanel()); }

// A reduced model is refused before the property is asked. An answer of -1 falls back on the panel
// code; otherwise only 2 counts as yes, so 1 gives 0.
int IsPanelPropSupport121(const qvpanelcaps::PanelRef& panel) {
  if (panel.IsReducedModel()) return 0;
  const int answer = panel.IsPropSupport(pnl::kPropAntiAliasing, 0, -1);
  if (answer == -1) return IsRichPanelCode(panel);
  return answer == 2 ? 1 : 0;
}
