// The model of the "Object Defaults" dialog: the panel types the program
// may target, the object kinds the selected one supports, and the
// per-kind defaults dialog that edits a template object lying on no page,
// whose values are then stored in the panel type's object-defaults file.
// Selecting a panel type makes it the panel library's current one; closing
// restores the one that was current at opening.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjects/objectdialogs.h"

class CDrawObj;
class CAppSettings;

namespace qv::windows {

// The string-table name of an object kind id ("Button", "Clock", ...).
std::optional<CString> ObjectKindName(int id);

// What Set Defaults opens for a kind.
struct DefaultsDialogSpec {
  CString title;          // "Default Clock Properties"
  CString templateClass;  // "CClock"
  CString dialogClass;    // "CClockPropDialog" / "CClockMultiPropDialog"
  int mode = 1;           // 1 with panel code 1, else 3 (the panel code for videos)
};
// The dialog of a kind under the current panel code; none for kinds that
// have no defaults dialog (3, 9, 15, 21, 22, 26, 28 to 31, 34, 37, 38 and
// ids outside 1 to 39).
std::optional<DefaultsDialogSpec> DefaultsDialogFor(int kindId, int panelCode, bool videoImageSupport);
// A template object of the class at the empty rectangle with its default
// states; null when the class is not built.
std::unique_ptr<CDrawObj> CreateTemplateObject(const CString& templateClass);
// Edits a template object in the kind's own property dialog (or the list
// property sheet), run as for an object that lies on no page: nothing of
// a page or project is looked up or changed; the dialogs are those of the
// object's holder. True after OK, with the dialog's values stored in the
// object.
bool EditDefaultsInKindDialog(const DefaultsDialogSpec& spec, CDrawObj& object);

// The model holds the template object while its dialog runs, and lends it
// the dialogs its window handed the model.
class CObjectDefaultsModel : public qv::objects::IObjectDialogHolder {
 public:
  // Edits the template object in the kind's property dialog; true for OK.
  using Editor = std::function<bool(const DefaultsDialogSpec&, CDrawObj&)>;

  // Opening: the panel types that are shown and that this program version
  // may target, the current one selected (or the first). The template
  // objects show the dialogs (those of the window that runs the model; not
  // owned, they outlive it; null: their dialogs say they cannot be shown).
  CObjectDefaultsModel(int programFileVersion, CAppSettings* settings,
                       const qv::objects::ObjectDialogServices* dialogs);
  CObjectDefaultsModel(const CObjectDefaultsModel&) = delete;
  CObjectDefaultsModel& operator=(const CObjectDefaultsModel&) = delete;
  virtual ~CObjectDefaultsModel() = default;
  const qv::objects::ObjectDialogServices* GetHeldObjectDialogs() const override { return m_dialogs; }
  const std::vector<CString>& GetPanelTypes() const { return m_panels; }
  int GetSelectedPanel() const { return m_selectedPanel; }
  const CString& GetOpeningPanelType() const { return m_openingPanel; }
  // Selecting a panel type: it becomes current and its kinds are listed.
  void SelectPanel(int index);
  const std::vector<CString>& GetKindNames() const { return m_kindNames; }
  const std::vector<int>& GetKindIds() const { return m_kindIds; }
  int GetSelectedKind() const { return m_selectedKind; }
  void SelectKind(int index) { m_selectedKind = index; }
  // Set Defaults (or a double click on a kind): runs the kind's dialog on
  // a template object and, on OK, writes the object into the panel type's
  // defaults file. True when something was written.
  bool SetDefaults(const Editor& editor = EditDefaultsInKindDialog);
  // Close: the panel type of the opening becomes current again.
  void Close();
  // Failures of the panel library, as "NVPANEL ObjectDefaultsDlg line N:
  // error C" (the program's error handler shows them).
  const std::vector<CString>& GetErrors() const { return m_errors; }

 private:
  void Error(int line, int code);
  CAppSettings* m_settings;
  const qv::objects::ObjectDialogServices* m_dialogs;  // not owned
  std::vector<CString> m_panels;
  int m_selectedPanel = -1;
  CString m_openingPanel;
  std::vector<CString> m_kindNames;
  std::vector<int> m_kindIds;
  int m_selectedKind = -1;
  std::vector<CString> m_errors;
};

}  // namespace qv::windows
