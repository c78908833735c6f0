// The project dialogs without their windows: the name rules every dialog
// that names a project file, a page or a folder applies, the new-project
// dialog, the Save Project As dialog, the new-page-name and rename
// dialogs, and the two small confirmations. Each model holds what its
// dialog shows and decides what it accepts; the window only moves values
// between its controls and the model. Messages go through the program's
// message box (AppMessageBox), so in quiet mode a question takes its safe
// answer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvdocument/namerules.h"
#include "qvmodel/designerasks.h"

class CPrjDoc;
class CQuorvelApp;

namespace qv::windows {

// ---- Name rules ---------------------------------------------------------------------------
namespace names {
// The forbidden characters as the messages show them.
using qv::document::names::kProjectNameCharacters;
inline constexpr const char kPageNameCharacters[] = "/ \\ | = ; : * ? \" < >";
using qv::document::names::kEmptyProjectName;
// Create in the new-project dialog with a box left empty.
inline constexpr const char kNoNewProjectName[] =
    "Please enter a name for the new project.\nThe project file is created under this name in the folder shown.";
inline constexpr const char kNoNewProjectFolder[] =
    "Please enter the folder to create the new project in.\nType its path, or choose it with the button beside the "
    "box.";
inline constexpr const char kColonInName[] = "File name may not contain ':'.";
using qv::document::names::kInvalidPath;
using qv::document::names::kPathTooLong;
using qv::document::names::kTooManyCharacters;
inline constexpr const char kFolderBrackets[] =
    " contains '[' or ']'. These are currently reserved while in folder mode.";
inline constexpr const char kBracketsConverted[] =
    "Non-bracketed text was found between ']' and '['. The '[' and ']' characters\nhave been reserved for folder names "
    "therefore remaining '[' and ']' characters\nwill be converted to '(' and ')'.";
inline constexpr const char kPageExists[] = "A page with this name already belongs to this project";
inline constexpr const char kPageGroupsReserved[] = "[Page Groups] name is reserved for this panel.";
inline constexpr const char kSameAsOriginal[] =
    "This Save As operation requires the project name to be different than the original project name.\nPlease enter a "
    "new project name and try again.";

// N1 and P1: the message naming the set, shown when a name holds one of
// its characters.
using qv::document::names::ProjectCharactersMessage;
CString PageCharactersMessage();
using qv::document::names::HasProjectNameCharacter;
bool HasPageNameCharacter(const CString& name);
// N9: the overwrite question for an existing file; false when the designer
// answers No (true when no file is there).
bool ConfirmOverwrite(const CString& path);
// P6: brackets kept for folder prefixes; the name as stored, and whether
// stray brackets were turned into parentheses.
CString NormaliseBrackets(const CString& name, bool* converted);
// P9: refused (with its message) when the panel has page groups and the
// full name holds "Page Groups".
bool IsPageGroupsName(const CString& fullName);
}  // namespace names

// ---- New project ("Create New Project") ------------------------------------------------------------
// One entry of a panel's device list: name, size, reserved height and the
// turned size.
struct DeviceEntry {
  CString name;
  int width = 0, height = 0, reservedHeight = 0, altWidth = 0, altHeight = 0;
};
// Parses "name|WxH[|reserved]"; nothing for a text without "|" or "x".
std::optional<DeviceEntry> ParseDeviceEntry(const CString& text);

// The panel type and device panel the new-project and Save As dialogs
// share.
class CPanelChoiceModel : public qv::model::CModelReports {
 public:
  // The program the dialog chooses a project for (not owned), given by its
  // opener: whether it imports a compiled package, its settings file, and
  // the device named last (its device list window reads it there).
  explicit CPanelChoiceModel(CQuorvelApp& program) : m_program(program) {}
  virtual ~CPanelChoiceModel() = default;
  const std::vector<CString>& GetPanelTypes() const { return m_panelTypes; }
  int GetPanelSelection() const { return m_panelSelection; }
  CString GetSelectedPanelType() const;
  const CString& GetDescription() const { return m_description; }
  bool IsDeviceListShown() const { return m_deviceListShown; }
  const std::vector<DeviceEntry>& GetDevices() const { return m_entries; }
  int GetDeviceSelection() const { return m_deviceIndex; }
  const CString& GetDeviceName() const { return m_deviceName; }
  bool IsPortrait() const { return m_portrait; }
  int GetEdition() const { return m_edition; }
  int GetReservedHeight() const { return m_reservedHeight; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  const CString& GetSizeLabel() const { return m_sizeLabel; }
  bool IsAcceptEnabled() const { return m_acceptEnabled; }
  void SetEdition(int edition) { m_edition = edition; }
  // A device chosen, the orientation buttons.
  virtual void SelectDevice(int index);
  void SetPortrait(bool portrait);
  // Whether the chosen device's size is chosen in the device list ("Select
  // Resolutions >>"): its name says "custom".
  bool IsCustomDevice() const;
  // The device list's choice after its OK: the device label names it, the
  // chosen entry takes its sizes in the chosen orientation (bar offset
  // taken off the heights) and Create is enabled.
  void ApplyResolution(const std::array<CString, 8>& fields, bool portrait);
  // "<device> (<type>)" after a choice in the device list, else empty.
  const CString& GetDeviceLabel() const { return m_deviceLabel; }
  // The device the dialog named last: the entry selected, or the device
  // chosen in the device list (which offers it first when it opens again).
  const CString& GetNamedDevice() const { return m_namedDevice; }

  // What Create or OK last accepted for the project the dialog is for: the
  // chosen device's size and name when the device panel was shown, no size
  // otherwise (and none before an accepted name).
  struct ProjectChoice {
    bool customSize = false;
    int width = 0, height = 0;
    CString deviceName;
  };
  const ProjectChoice& GetChoice() const { return m_choice; }
  // The choice handed to the program whose next project takes it: the
  // page size (or none) and the device's name.
  void HandChoiceTo(CQuorvelApp& program) const;

 protected:
  // The panel types the target list offers, in sorted order.
  void FillPanelTypes(const char* errorSource, int errorLine);
  // Selects the first entry beginning with the text (any case), else the
  // first.
  void SelectPanelByPrefix(const CString& prefix);
  void FillDescription();
  // The device list of the selected panel type (the entry named by the
  // device name, else the first); hidden without device sizes.
  void FillDevices(bool resetPortrait);
  void ShowOrientation(int index);
  // The size label format ("W:%d x H:%d" or with a capital X).
  virtual const char* SizeFormat(bool custom, bool byButton) const;
  // The program the opener gave.
  CQuorvelApp& Program() const { return m_program; }
  // The device panel's choice taken for an accepted name.
  void TakeChoice();
  // The device named: kept, and told to the program.
  void NameDevice(const CString& name);

  std::vector<CString> m_panelTypes;
  int m_panelSelection = -1;
  CString m_description;
  CString m_deviceName;
  int m_width = 0, m_height = 0;
  bool m_deviceListShown = false;
  bool m_portrait = true;
  std::vector<DeviceEntry> m_entries;
  int m_edition = 0;
  bool m_armed = true;
  int m_reservedHeight = 0;
  int m_deviceIndex = 0;
  CString m_sizeLabel;
  bool m_acceptEnabled = true;
  CString m_deviceLabel;
  CString m_namedDevice;
  ProjectChoice m_choice;
  CQuorvelApp& m_program;
};

class CNewProjectModel : public CPanelChoiceModel {
 public:
  using CPanelChoiceModel::CPanelChoiceModel;
  static constexpr const char* kTitle = "Name New Project File As...";
  static constexpr const char* kBrowserWarning =
      "Lumeo 1 should only be used to open older existing projects.\nFor all new projects, Lumeo 2 (Velkor) should be "
      "used.";
  // Opens on the folder (the last new project's, else the projects
  // folder) with the panel type remembered in the INI file ("TargetName"
  // of "ProjectDefaults", "QV-3500" by default) or the one given.
  void Open(const CString& iniPath, const CString& folder, const CString& panelType = CString());
  void SelectPanelType(int index);
  const CString& GetFolder() const { return m_folder; }
  // Create: the rules for the name typed in the folder; the path of the
  // new project, or nothing (the dialog stays open, the designer told why).
  std::optional<CString> Accept(const CString& folder, const CString& fileName);
  const CString& GetPath() const { return m_path; }
  const CString& GetPanelType() const { return m_panelType; }

 private:
  void SelectDefault();
  CString m_iniPath;
  CString m_folder;
  CString m_panelType;
  CString m_path;
  bool m_browserWarningPending = true;
};

// ---- Save Project As -------------------------------------------------------------------------------
class CPrjSaveAsModel : public CPanelChoiceModel {
 public:
  using CPanelChoiceModel::CPanelChoiceModel;
  static constexpr const char* kTitle = "Save Project As...";
  static constexpr int kHelpTopic = 6110;
  // The project's path and panel type, and whether its device size is
  // wider than high (the dialog's portrait choice).
  void Open(const CString& projectPath, const CString& panelType, bool landscape = false);
  void SelectPanelType(int index);
  // The file type chosen (0 projects, 1 templates): the name's extension
  // follows.
  void SetFileType(int type);
  const CString& GetFileName() const { return m_fileName; }
  const CString& GetFolder() const { return m_folder; }
  void SetFileName(const CString& name) { m_fileName = name; }
  void SetFolder(const CString& folder) { m_folder = folder; }
  bool IsUnlinkEnabled() const { return m_unlinkEnabled; }
  bool GetUnlink() const { return m_unlink; }
  void SetUnlink(bool unlink) { m_unlink = unlink; }
  // OK: the rules for the name; true when the name is accepted (the path
  // and panel type are then the results); false leaves the dialog open.
  bool Accept();
  bool IsAccepted() const { return m_accepted; }
  const CString& GetPath() const { return m_path; }
  const CString& GetPanelType() const { return m_panelType; }

 private:
  const char* SizeFormat(bool custom, bool byButton) const override;
  void FillAll();
  CString m_startingPath;
  CString m_folder;
  CString m_fileName;
  CString m_panelToSelect{"ZFT-3000"};
  CString m_panelType{"ZFT-3000"};
  CString m_rememberedPanelType;
  CString m_path;
  bool m_accepted = false;
  bool m_unlink = false;
  bool m_unlinkEnabled = false;
};

// ---- New page name ("Enter New Page Name") ------------------------------------------------------------
class CNewPageNameModel {
 public:
  static constexpr int kMaxLength = qv::document::names::kMaxNameLength;
  // The dialog's kind: 5 and 6 window layouts, 7 page groups, 8 widgets,
  // 0 others.
  CNewPageNameModel(CPrjDoc* document, BOOL subpage, const CString& proposed, BOOL popup, BOOL folder, int kind = 0);
  const CString& GetTitle() const { return m_title; }
  const CString& GetNameLabel() const { return m_label; }
  const CString& GetInProjectText() const { return m_inProject; }
  // The "In Project:" line (the folder chooser shows the parent folder).
  void SetProjectLine(const CString& text) { m_inProject = text; }
  const CString& GetName() const { return m_name; }
  // The name box changed: the text as it stands after the 80-character
  // cut, and whether OK is enabled (P1 may show its message).
  void SetName(const CString& text);
  bool IsOkEnabled() const { return m_okEnabled; }
  // Width and height (a subpage's, limited by the page size).
  bool AreSizeBoxesEnabled() const { return m_subpage != 0; }
  void SetSizeTexts(const CString& width, const CString& height);
  const CString& GetWidthText() const { return m_widthText; }
  const CString& GetHeightText() const { return m_heightText; }
  // The page layouts offered (none: the box stays hidden).
  const std::vector<CString>& GetLayouts() const { return m_layouts; }
  void SetLayout(int index);
  const CString& GetLayout() const { return m_layout; }
  // OK: true when the name is taken; false keeps the dialog open (the
  // designer told why; the name may have been changed for a second OK).
  // The control that takes the focus then: 0 the name, 1 width, 2 height.
  bool Accept(const CString& folderPrefix, int* focus = nullptr);
  int GetHelpTopic() const;

 private:
  CPrjDoc* m_document;
  BOOL m_subpage, m_popup, m_folder;
  int m_kind;
  CString m_title, m_label, m_inProject, m_name;
  CString m_widthText, m_heightText;
  int m_widthLimit = 0, m_heightLimit = 0;
  std::vector<CString> m_layouts;
  CString m_layout;
  bool m_okEnabled = false;
};

// ---- Rename ("Rename Page") -------------------------------------------------------------------------
class CRenamePageModel {
 public:
  enum Kind { kPage, kFolder, kPageGroup, kWidget };
  CRenamePageModel(CPrjDoc* document, const CString& currentName, Kind kind, const CString& prefix = CString(),
                   int maxLength = qv::document::names::kMaxNameLength);
  const CString& GetTitle() const { return m_title; }
  const CString& GetCurrentName() const { return m_current; }
  const CString& GetNewName() const { return m_newName; }
  // The new-name box changed: OK follows the rules (P1 may speak).
  void SetNewName(const CString& text);
  bool IsOkEnabled() const { return m_okEnabled; }
  // The sibling texts of a folder (their names are refused).
  void SetSiblings(std::vector<CString> siblings) { m_siblings = std::move(siblings); }
  // OK: true when the name is taken (the full name is then GetFullName).
  bool Accept();
  CString GetFullName() const;

 private:
  CPrjDoc* m_document;
  CString m_current, m_prefix, m_newName, m_title;
  Kind m_kind;
  int m_maxLength;
  std::vector<CString> m_siblings;
  bool m_okEnabled = false;
};

// ---- Small confirmations -----------------------------------------------------------------------------
// "No Page Marked As First".
struct MarkPageAsFirstTexts {
  static constexpr const char* kTitle = "No Page Marked As First";
  static constexpr const char* kText =
      "No page was marked as first in this project.  Quorvel \ncan automatically tag the first page in the list as "
      "First";
  static constexpr const char* kOk = "&OK, let Quorvel tag the first page in the list as First.";
  static constexpr const char* kCancel = "&No, let me go back and mark a specific page as First.";
};
// "SubPage Reference List Manager": the pages that still show a subpage
// about to be deleted, and what becomes of their references. The second
// option (delete the references) is chosen when the dialog opens.
class CSubpageRefManagerModel {
 public:
  static constexpr const char* kTitle = "SubPage Reference List Manager";
  static constexpr const char* kCaptionPrefix = "Delete Subpage - ";
  static constexpr const char* kText =
      "Quorvel has determined that the following pages currently contain one or more references to the "
      "subpage you wish to delete.";
  static constexpr const char* kOptions[3] = {"&Open these pages and let me examine them before proceeding.",
                                              "Delete all the subpage references before deleting the subpage.",
                                              "Delete the subpage but keep all its references."};

  void SetSubpageName(const CString& name) { m_subpage = name; }
  void AddPageName(const CString& name) { m_pages.push_back(name); }
  // The names to list, in the order given; the dialog takes them once.
  std::vector<CString> TakePageNames();
  CString GetCaption() const { return CString(kCaptionPrefix) + m_subpage; }
  // The option (0 to 2) the designer chose.
  void SetOption(int option) { m_option = option; }
  int GetOption() const { return m_option; }
  // OK: 100 opens the pages, 101 deletes the references, 102 keeps them.
  int OnOK() const;

 private:
  CString m_subpage;
  std::vector<CString> m_pages;
  int m_option = 1;
};

// "PNG Warning": a picture whose translucency the panel loses.
struct PngWarningTexts {
  static constexpr const char* kTitle = "PNG Warning";
  static constexpr const char* kWarning =
      "WARNING!!   This panel does not natively support PNG, translucency (alpha channel)                              "
      "  information, if any, will be lost.";
  static constexpr const char* kPath = "Path :";
  static constexpr const char* kNoFile = "No File";
  static constexpr const char* kMore =
      "\" More PNG settings to suppress this message are in Options-->Preferences-->Application\"";
  static constexpr const char* kDontShow = "Don't show this message while I work on this project.";
};
// "Image Update": whether an existing item is replaced, with the option
// to answer all further items alike.
class CConfirmFileReplaceModel {
 public:
  static constexpr const char* kTitle = "Norvane Quorvel(R)";
  CConfirmFileReplaceModel(const CString& itemName, const CString& kindWord) : m_name(itemName), m_kind(kindWord) {}
  CString GetText() const { return m_name + " already exists. Would you like to replace with new " + m_kind + "?"; }
  bool m_applyToAll = false;

 private:
  CString m_name, m_kind;
};

}  // namespace qv::windows
