// CScript (type 35, "Pivra Object"): the scripted control, whose look,
// properties and runtime behaviour come from a control package. It keeps
// the package's description, a property tree (the control's properties,
// those with flag bit 1 belonging to the runtime), the names of the child
// objects its design script placed on the page, a fill mode and two
// remembered property-grid rows.
//
// Record (after the rectangle part in the form the archive asks for):
// name, fill mode, style, shape, child count N, the two grid rows (from
// 3800), N child names, the property tree, then the key-0 inactive
// state's text display. The tagged form is the border's.
//
// The compile hands the runtime panel a generated script that creates the
// package's runtime class with the control's runtime properties. Every
// text from the project goes into that script as a string literal with
// its quotes and line breaks escaped, so a project's texts cannot add
// script of their own; the class name must be a plain identifier.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvarchive/collections.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/recordform.h"
#include "qvmodel/textstates.h"
#include "qvproperties/property.h"

// The description of a control package that the scripted control keeps
// (read from the package's manifest by the package list of the control
// library).
struct CPivraPkgInfo {
  CString m_strPackageName;  // the package's file name ("Meter.zip")
  // The folder the package was unpacked into, where the design host reads
  // the design script (empty until then).
  CString m_strPackagePath;
  CString m_strControlName;  // the manifest's control name
  CString m_strVersion;
  CString m_strRuntimeFile;
  CStringArray m_runtimeDependencies;
  // The design script's file name in the package folder (from the
  // package's manifest); empty when the package has none.
  CString m_strDesignFile;

  CString m_strFilePath;     // full path of the package file
  CString m_strDisplayName;  // the display name, else the name
  CString m_strDescription;
  CString m_strCategory;
  CString m_strAuthor;
  CString m_strExtra[3];  // kept with the record, not read from the manifest
  int m_bDeprecated = 0;
  CString m_strIcon;  // the picture member of the package
  // The picture's file bytes (an icon or a bitmap), empty when none.
  std::vector<unsigned char> m_picture;
  int m_bPictureIsIcon = 0;
  CStringArray m_panelNames;     // Availability/Panel Name
  CStringArray m_panelVersions;  // their Version, one for each name
  CString m_strDesignOnCreate;
  CString m_strDesignOnPropSelected;
  CString m_strDesignOnPropChanged;
  CStringArray m_designDependencies;
  CString m_strRuntimeOnCreate;
};

class CScript;
class CProperty;

// The design-time script engine as a scripted control reaches it: through
// the project the control lies in (CObjectProject::GetScriptEngine), which
// its owner gives it. Without one a control runs no design script and
// nothing refuses a change.
class CScriptEngineHooks {
 public:
  virtual ~CScriptEngineHooks() = default;
  // Starts the engine for the control (0 running, 1 failure).
  virtual int Ensure(CScript* control) = 0;
  // Stops the engine (an object list with the control is destroyed).
  virtual int Stop(CScript* control) = 0;
  // The control is going away: the engine stops when it is the control's.
  virtual void Forget(CScript* control) = 0;
  // The control was created: the script's OnCreate.
  virtual int FireOnCreate(CScript* control) = 0;
  // A row of the control was chosen in the property grid.
  virtual int FireOnPropSelected(CScript* control, CProperty* property) = 0;
  // A row of the control changed (0x20006: the script refuses it).
  virtual int FireOnPropChanged(CScript* control, CProperty* companion, CProperty* changed) = 0;
  // What the control's script answers for its rows in the property grid
  // (OnPropCanDrag, OnPropCanDrop, OnPropCanPaste) and hears of them
  // (OnPropDrop). An engine that runs no such events answers no and hears
  // nothing.
  virtual bool CanDragRow(CScript* /*control*/, CProperty* /*row*/) { return false; }
  virtual bool CanDropRow(CScript* /*control*/, CProperty* /*target*/, CProperty* /*dropped*/) { return false; }
  virtual bool CanPasteRow(CScript* /*control*/, CProperty* /*target*/, CProperty* /*copied*/) { return false; }
  virtual void RowDropped(CScript* /*control*/, CProperty* /*target*/, CProperty* /*dropped*/) {}
};

// The installed packages as a scripted control reaches them: through the
// project it is read into or lies in (CObjectProject::GetScriptPackages).
// Without them a control read from a project finds no package.
class CScriptPackageSource {
 public:
  virtual ~CScriptPackageSource() = default;
  // The installed package with the record's package file name and control
  // name (and version, when the record has one), copied into the record;
  // 0 when none is installed.
  virtual int FindPackageRecord(CPivraPkgInfo& record) = 0;
  // Unpacks the record's package (unless its folder is current): 1 with
  // the folder, which the record also takes.
  virtual int DecompressPackage(CPivraPkgInfo& record, CString& folder) = 0;
  // A control read from a project names a package that is not installed.
  virtual void ReportMissingPackage(const CPivraPkgInfo& record) = 0;
};

class CScript : public CDrawRect,
                public CScriptEngineOwner,
                public CImageFileUser,
                public CTaggedOwnLevel,
                public IPropertyScript {
  DECLARE_SERIAL(CScript)
 public:
  // The kind carries a text (its font commands apply to it).
  BOOL HasText() const override { return TRUE; }
  CScript();
  explicit CScript(const CRect& rect, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // With the flag set: the package chosen (none so far), default states
  // (transparent), and the control's name from the package.
  CScript(const CRect& rect, BOOL createStates, const CPivraPkgInfo* package = nullptr,
          const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CScript() override;

  int GetClassID() const override { return 35; }
  int GetObjectKindCode() const override { return 69; }
  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive&) override {}
  void SerializeTaggedFormat(CArchive& ar) override;
  void CreateDefaultStates() override { CreateDefaultPropStates(); }
  // The control placed on a page: a unique name, the internal rows
  // (control, package, version), then the design script hears of the
  // creation (OnCreate: it adds the package's rows and children), the
  // child list from the page, the anchor rows where the panel has them and
  // the template data row.
  void SetDefaultProperties() override;
  int CompileForPanel(CPanelPageConversion* page) override;
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  void MoveToRect(const CRect& rect) override;

  // Shuts down the design-time script engine (the object list that holds
  // the control is destroyed).
  void ShutdownScriptEngine() override;
  // The design-time script engine of the project the control lies in
  // (null on no page, or in a project whose owner runs none).
  CScriptEngineHooks* GetEngineHooks() const;
  // The installed packages of the project the control lies in (null:
  // none are known).
  CScriptPackageSource* GetPackageSource() const;
  // The engine that runs the control's script now, told when the control
  // goes away: the engine sets it as it starts for the control and clears
  // it as it stops (null while none runs it).
  void SetRunningEngine(CScriptEngineHooks* engine) { m_pRunningEngine = engine; }
  CScriptEngineHooks* GetRunningEngine() const { return m_pRunningEngine; }
  // The rows of the control's tree ask its script (through its project's
  // engine; without one every answer is no).
  IPropertyScript* GetOwnerScript() override { return this; }
  bool CanDragRow(CProperty* row) override;
  bool CanDropRow(CProperty* target, CProperty* dropped) override;
  bool CanPasteRow(CProperty* target, CProperty* copied) override;
  void RowDropped(CProperty* target, CProperty* dropped) override;
  void RowChanged(CProperty* row, const CProperty& old) override;
  // The control was placed by the designer: its design script runs and
  // hears of the creation (OnCreate). 1 when no script ran.
  int StartDesignScript();
  BOOL IsEngineShutDown() const { return m_bEngineShutDown; }
  BOOL UsesImageFile(const CString&) const override { return FALSE; }
  // The tree's resource values (kind 6) naming the old resource's file
  // name name the new one's ("<None>" without one); the property grid then
  // shows the object again.
  void ReplaceResourceInProperties(CObjectResource* oldResource, CObjectResource* newResource) override;
  // No dialog: the property grid shows the object (a shown grid stays);
  // answers 0.
  int ShowPropertiesDialog(HWND parent) override;
  // The theme dialog ("Theme Script Properties", one state on panel codes
  // 1, 5 and 8); Cancel restores the object.
  void ShowThemePropertiesDialog(int value) override;

  void CreateDefaultPropStates();
  // A new inactive mode of that key (FALSE when the key has one): its
  // colours, style, frame width, text and text place are those of a newly
  // placed control's first state; the frame colour's flag keeps the new
  // record's own.
  BOOL AddPropState(int key) override;
  int GetOwnTaggedFieldCount(int version) override { return version < 2400 ? 0 : 3; }
  int GetFillMode() const { return m_nFillMode; }
  void SetFillMode(int mode);
  CProperty* GetPropertyTree() const { return m_pTree.get(); }
  CPivraPkgInfo& Package() { return m_package; }
  // A control just made takes its package: the package's control name
  // becomes its name and its tree's.
  void UsePackage(const CPivraPkgInfo& package);
  const CStringArray& GetChildNames() const { return m_childNames; }
  // The control's object of that name (exact match): one of the objects
  // with the script-child flag that follow the control on its page; null
  // when there is none.
  CDrawObj* FindChildObject(const CString& name) const;
  void AddChildName(const CString& name) {
    m_childNames.Add(name);
    m_nChildCount = static_cast<int>(m_childNames.GetSize());
  }

  // ---- Names ----
  // The base name, or "<base>_<n>" (n from 2) where a page already holds
  // another scripted control of that name; the pages are walked once, in
  // order, each looked at for the candidate it meets. Empty without a
  // document.
  CString MakeUniqueName(const CString& base) const;
  // The control takes a unique name (and its property tree the same).
  void EnsureUniqueName();
  // A pasted control: it takes a name no other control of the project has
  // ("Menu_2" beside a "Menu"), and each of its children among the pasted
  // objects (found by its old name) takes "<new name>|<own name>"; the
  // child list is then made from the page.
  void TakePastedName(const std::vector<CDrawObj*>& pasted);
  // A unique name for the control; its children are renamed after it
  // ("<control>|<child>"), its "#Name" property takes the name and the
  // child list is rebuilt from the page.
  void AddNameProperty(CProperty* parent) override;
  // After a load: the package's control and package names from the
  // properties; the installed package of those names (any version) gives
  // the rest of the description and is unpacked, so the control finds its
  // design script again; a package that is not installed is reported to
  // the package source. The root property is named after the object (a
  // control without a name takes a unique one from its control name).
  // Looks the installed package up in the packages of the project the
  // control is read into (null: the one it lies in).
  void SyncPackageFromProperties(CObjectProject* project = nullptr);
  // A property of the control changed (`related` as the change names it).
  // The design script hears of it first; when it refuses the change
  // (0x20006) nothing else happens and the answer is 0. Otherwise, for a
  // property id above 0, the value goes to every object listed at the
  // property's nearest link row through `applyToListed` (the grid that
  // applies the change: the row to the object as it applies an edit; empty:
  // the listed objects are left); the document's views are updated;
  // answers 1.
  using ApplyRowToObject = std::function<void(CProperty& row, CDrawObj& object)>;
  using CDrawObj::OnPropertyChanged;
  int OnPropertyChanged(CProperty* property, CProperty* related, int flag, const ApplyRowToObject& applyToListed);

  // ---- Children (the objects the package's design script places) ----
  // A new child of a kind of the design script (2 border, 3 push button,
  // 7 digital gauge, 10 image, 16 text) on the control's page, named
  // "<control>|<name>" when `prefix` is set; null without a page or for
  // another kind. The page owns it (the control, when the page refuses
  // it).
  CDrawObj* AddChildObject(int kind, const CString& name, BOOL prefix);
  // The child named "<control>|<name>" (null when none).
  CDrawObj* GetChildObject(const CString& name) const;
  // Takes the child named "<control>|<name>" off the page and deletes it;
  // 0 when there is none.
  int RemoveChildObject(const CString& name);
  // Registers an object of the page as a child (kinds as above; a push
  // button goes first in the child list).
  void AttachChildObject(CObjectPage* page, CDrawObj* child, int kind, const CString& name);
  // Moves a child's name to that place of the name list.
  void MoveChildName(CDrawObj* child, int position);
  // The children found on the page by their names, in page order; their
  // names into `names` (the child name list is left as it is).
  void RebuildChildList(CStringArray& names);
  // Takes every child off the page and deletes it (the names stay); 0
  // without a model host.
  int DeleteChildObjects();
  // The first object of the page with the script-child flag and that name.
  CDrawObj* FindScriptChildOnPage(const CString& name) const;
  const CObList& GetChildObjects() const { return m_childObjects; }
  int GetChildCount() const { return m_nChildCount; }
  // The join lines of the children the page holds, in page order.
  CString ExportJoinList() override;

  // ---- Copies ----
  // A copy at the same place (8 pixels off on a page), with the looks,
  // the child names, the package and the properties, but not the children.
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  void CopyScriptDataTo(CScript& target) const;
  int GetGridSelection() const { return m_nGridRow; }
  void SetGridSelection(int row, int row2) {
    m_nGridRow = row;
    m_nGridRow2 = row2;
  }
  int GetGridSelection2() const { return m_nGridRow2; }
  // The control keeps where the property grid stood on its tree: the
  // selected line and the top line (saved with it).
  void SetGridSelectedRow(int line) override { m_nGridRow = line; }
  void SetGridTopRow(int line) override { m_nGridRow2 = line; }
  int GetGridSelectedRow() const override { return m_nGridRow; }
  int GetGridTopRow() const override { return m_nGridRow2; }

  // The generated script of the control on a page of that name; line feeds
  // only (the compile makes them CR-LF for the panels that want them).
  CString BuildScriptText(const CString& pageName) const;

 private:
  void MakeRootProperty();
  // Takes the child from the control's keeping or off the page (the
  // caller's then); null when neither holds it.
  std::unique_ptr<CDrawObj> TakeChild(CDrawObj* child);
  // Whether a listed child is still there to be read: the control keeps
  // it, or the page still holds it. The list does not own the children on
  // the page, so one the page let go of (and deleted) is only compared,
  // never read.
  bool HoldsChild(const CObject* entry) const;
  void SerializeOwnFields(CArchive& ar);

  CPivraPkgInfo m_package;
  std::unique_ptr<CProperty> m_pTree;
  CStringArray m_childNames;
  CObList m_childObjects;  // the children (those on the page are the page's)
  // Children the page refused (a kind its panel does not hold): still the
  // control's children, and owned by it.
  std::vector<std::unique_ptr<CDrawObj>> m_refusedChildren;
  int m_nFillMode = 0;
  int m_nChildCount = 0;
  int m_nGridRow = 0;
  int m_nGridRow2 = 0;
  BOOL m_bEngineShutDown = FALSE;
  CScriptEngineHooks* m_pRunningEngine = nullptr;  // not owned
};

namespace qv::objects {
// The text as a double-quoted JavaScript string literal's content: back
// slash, quote, control characters and the line separators escaped.
CString EscapeScriptString(const CString& text);
// TRUE for a plain JavaScript identifier (letters, digits, _ and $, not
// beginning with a digit).
bool IsScriptIdentifier(const CString& text);
// TRUE for a decimal number literal (optional sign, digits, one point) or
// true/false: the values written into the script without quotes.
bool IsPlainScriptValue(const CString& text);
}  // namespace qv::objects
