// What a page object needs of the page it lies on and of the project that
// holds the page, and what an object's image reference needs of the project
// resource it is bound to. The project document implements them (its page
// items, the document itself, its resource items); the drawing model and
// the object classes know the document only through them.
//
// Operations added for the editing services answer "nothing" by default
// (no view, no grid, no groups, no report lists), so that a page or project
// of none or of a test works without them.
#pragma once

#include <memory>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/logfont.h"
#include "qvcore/object.h"
#include "qvcore/types.h"
#include "qvpanelcaps/panelref.h"
#include "qvmodel/viewupdate.h"
#include "qvproperties/property.h"

class CAnimationItemList;
class CImageResource;
class CObjectResource;
class CDrawObj;
class CPanelPageConversion;
class CDrawView;
class CObjectPage;
class CPrjItem;
class CScriptEngineHooks;
class CScriptPackageSource;
class CModelHost;
class CAnimationListExporter;

// One undo step of an editing command: an object-edit action per changed
// object, taken before the change. The page views' undo history makes
// them; the page keeps the step it is given.
class CObjectEditStep {
 public:
  virtual ~CObjectEditStep() = default;
  // Records the object as it is now under the action type.
  virtual void AddObjectAction(int actionType, CDrawObj* object) = 0;
  virtual int GetActionCount() const = 0;
  virtual void SetKind(int kind) = 0;
};

class CObjectProject {
 public:
  // The version number of the project file being read, or this program's
  // product version once the project is read or new.
  virtual int GetFileVersion() const = 0;
  // The project's panel type.
  virtual CString GetPanelType() const = 0;
  // The project's panel, which the project, its pages and objects ask
  // about (the panel library's reference of GetPanelType(), kept while the
  // panel type stays).
  virtual const qvpanelcaps::PanelRef& GetPanel() const;
  // The path the project is saved to.
  virtual const CString& GetProjectFilePath() const = 0;
  // Gives back the outside graphics tool's id of an object being deleted.
  virtual void UnregisterKelvoObjectId(int id) = 0;
  // The project's image resource of that path (matched by file name
  // without case); with `create`, a missing one is made from the file of
  // that name inside the project's folders. Null when there is none.
  virtual CObjectResource* FindImageResource(const CString& path, BOOL create) {
    (void)path;
    (void)create;
    return nullptr;
  }
  // An image file outside the project (a built-in image of a panel, at
  // the path the application gives for it) taken into the project as an
  // image resource. Null when it cannot be read or decoded.
  virtual CObjectResource* LoadImageFileResource(const CString& path) {
    (void)path;
    return nullptr;
  }
  // Animation lists of the project: TRUE when the project data holds any;
  // the image names of the list of that name (FALSE when there is none);
  // the name of the list an ".ao" file of that name stands for (empty when
  // the project has none).
  virtual BOOL HasAnimationLists() const { return FALSE; }
  virtual BOOL GetAnimationListImages(const CString& /*name*/, CStringArray& /*imageNames*/) const { return FALSE; }
  virtual CString FindAnimationListByFileName(const CString& /*fileName*/) const { return CString(); }
  // The maker of the animation-list conversions the project's objects
  // export into (the object kinds' library's, which a project of the
  // program hands down); null: an export converts nothing.
  virtual CAnimationListExporter* GetAnimationListExporter() const { return nullptr; }
  virtual void RegisterObjectId(int /*id*/, CDrawObj* /*object*/) {}
  // A new id for the outside graphics tool (0 when the project gives none).
  virtual int AllocateObjectId() { return 0; }
  // The document's type name ("Template" for a page template's document).
  virtual CString GetDocTypeName() const { return CString(); }
  // The application made the project its active one (TRUE), or made
  // another project (or none) active in its place (FALSE).
  virtual void OnActiveChanged(BOOL /*active*/) {}
  // The property views are to show one of the project's page objects or
  // pages now (null: none of the project's), and the project tree is to
  // select a subpage reference's item again: the project tells its views.
  virtual void OnObjectShown(CObject* /*object*/) {}
  virtual void OnReferenceReselected(CDrawObj* /*reference*/) {}

  // Editing state of this project alone (another open project has its
  // own): the group of its pages opened for editing (0: none), and the
  // project version held as text while it is saved for another panel type
  // (empty otherwise).
  virtual int GetCurrentGroup() const { return 0; }
  virtual CString GetProjectVersionText() const { return CString(); }
  // Built-in-image mode: on while a panel's built-in image is loaded into
  // this project for an object made in a project that is not open.
  virtual void SetBuiltInImageMode(BOOL /*on*/) {}
  virtual BOOL IsBuiltInImageMode() const { return FALSE; }
  // The project saved at the path among the projects open in the program
  // this project belongs to (this one too); null when none is, or when
  // this project belongs to no program.
  virtual CObjectProject* FindOpenProject(const CString& /*path*/) const { return nullptr; }
  // The property grid that shows this project's objects, as the link rows
  // of its scripted controls rebuild their object lists through it; null
  // while no grid shows any.
  virtual CProperty::IObjectListHost* GetObjectListHost() const { return nullptr; }

  // Lines of the compile output: "[page]:..." warnings and errors.
  virtual void ReportCompileWarning(const CString& /*text*/, int /*kind*/ = 0) {}
  // 1 while the configuration tool drives the program and the object's join
  // (within the panel's join ranges) has no action there.
  virtual int IsJoinWithoutAction(CDrawObj* /*object*/) { return 0; }
  // The feedback type of the first push button of the project's pages
  // whose main join is the join (0 when none): the compile hands it with
  // each join that an animation or a subpage reference runs its own logic
  // on.
  virtual int FindButtonNumberForJoin(int /*join*/) const { return 0; }
  virtual void ReportCompileError(const CString& /*text*/) {}
  // The report lists of a panel-type change or a paste; a text is added
  // only when the same text is not in the list yet.
  virtual void AddUnsupportedObject(const CString& /*text*/) {}
  virtual void AddUnsupportedFeature(const CString& /*text*/) {}
  virtual void ClearUnsupportedLists() {}
  virtual void GetUnsupportedLists(CStringArray& /*objects*/, CStringArray& /*features*/) const {}
  // The three join offsets of Paste Special.
  virtual int GetPasteDigitalJoinOffset() const { return 0; }
  virtual int GetPasteAnalogJoinOffset() const { return 0; }
  virtual int GetPasteSerialJoinOffset() const { return 0; }
  // Join tags are left out of release output.
  virtual BOOL IsReleaseOutput() const { return FALSE; }
  // Project protection: TRUE when it is on and the join (never 0) lies in
  // the protected range of its kind (both bounds included).
  enum JoinKind { kDigitalJoin = 0, kAnalogJoin = 1, kSerialJoin = 2 };
  virtual BOOL IsProtectedJoin(int /*kind*/, int /*join*/) const { return FALSE; }
  // The page of that name (null when none).
  virtual CObjectPage* FindObjectPage(const CString& /*name*/) const { return nullptr; }
  // The project's pages in their order (for the page-flip lists).
  virtual int GetObjectPageCount() const { return 0; }
  virtual CObjectPage* GetObjectPageAt(int /*index*/) const { return nullptr; }
  // The fourth value of row 32 of the project data (the device value the
  // per-page object limits are asked with).
  virtual int GetProjectDeviceValue() const { return 0; }
  // The size of the project's pages (the panel's size); 0 by 0 when
  // unknown.
  virtual CSize GetProjectPageSize() const { return CSize(0, 0); }
  // Marks the project modified.
  virtual void MarkProjectModified() {}

  // The project theme: TRUE when the project has one; the style object of
  // a category (an object type name) and style name, null when none; a new
  // style made from the object's looks.
  virtual BOOL HasProjectTheme() const { return FALSE; }
  virtual CDrawObj* FindThemeStyle(const CString& /*category*/, const CString& /*name*/) const { return nullptr; }
  virtual void AddStyleFromObject(CDrawObj* /*object*/) {}
  // The looks copy of the project theme: key -1 every state of the object
  // follows the style it names; another key the states of that key take
  // the source's first states; the object's property-change hook hears of
  // it (code 7). FALSE when the project has no theme manager (nothing done).
  virtual BOOL CopyStyleLooks(CDrawObj& /*target*/, CDrawObj* /*source*/, int /*key*/) { return FALSE; }
  // The graphics of the project theme: TRUE when the theme holds a graphic
  // of that file name (letter case aside); the project's image resource
  // made from that graphic (the one the project already has of that name),
  // null when the theme holds no such graphic; TRUE while the theme is
  // being applied to the project's objects (styles then take no graphics
  // into the project).
  virtual BOOL HasThemeGraphic(const CString& /*fileName*/) const { return FALSE; }
  virtual CObjectResource* AddThemeResource(const CString& /*fileName*/) { return nullptr; }
  virtual BOOL IsThemeUpdating() const { return FALSE; }

  // What the project's objects ask and tell the designer, through the
  // windows of the program that owns the project: a question answered with
  // an ID* value of the MB_* style's buttons, and a report that waits for
  // no answer. A project no program owns asks no one: the question takes
  // the safe answer of its buttons (the one that neither confirms nor
  // repeats) and both say on the error output that nobody saw them.
  virtual int AskDesigner(const CString& text, UINT style);
  virtual void TellDesigner(const CString& text, UINT style);
  // The services of the program that owns the project (its settings, its
  // windows, the configuration tool it works for); null while no program
  // owns it. Another open project may have another owner.
  virtual CModelHost* GetModelHost() const { return nullptr; }

  // The design-time script engine that runs the design scripts of the
  // project's scripted controls, and the installed scripted-control
  // packages they are read with: the program that owns the project gives
  // them (null for a project of none: its controls run no script and find
  // no package).
  virtual CScriptEngineHooks* GetScriptEngine() const { return nullptr; }
  virtual CScriptPackageSource* GetScriptPackages() const { return nullptr; }

 protected:
  ~CObjectProject() = default;

 private:
  mutable qvpanelcaps::PanelRef m_panelOfType;
};

class CObjectPage {
 public:
  // The project that holds the page (null for a page of none).
  virtual CObjectProject* GetProject() const = 0;
  // The panel of the page's project (for a page of none, what an object of
  // none asks: qv::model::ReadOrCurrentPanel).
  const qvpanelcaps::PanelRef& GetPanel() const;
  // The page as its project document's page item (null for a page that is
  // none), and whether it is the hidden page of a rich project.
  virtual CPrjItem* GetProjectPageItem() { return nullptr; }
  virtual BOOL IsHiddenRichPage() const { return FALSE; }
  virtual CSize GetPageSize() const = 0;
  virtual CString GetPageName() const = 0;

  // The view that shows the page (null while the page is not open).
  virtual CDrawView* GetView() const { return nullptr; }
  // The grid spacings and whether moves snap to them.
  virtual void GetGridSize(int& x, int& y) const { x = y = 0; }
  virtual BOOL IsSnapToGrid() const { return FALSE; }
  virtual int GetZoomFactor() const { return 1; }
  // The page's background colour and the word stored with it (the bit
  // with value 2: the page shows over what lies below it).
  virtual COLORREF GetBackgroundColor() const { return RGB(255, 255, 255); }
  virtual WORD GetBackgroundStyle() const { return 0; }
  // The page's background picture (null without one).
  virtual CImageResource* GetBackgroundImage() const { return nullptr; }
  // Has every view of the page update itself for the object (null: all).
  virtual void UpdateObjectViews(ViewUpdate /*update*/, CObject* /*object*/) {}
  virtual void SetModified(BOOL /*modified*/) {}

  // The page's kind.
  virtual int IsSubpage() const { return 0; }
  virtual int IsPopupWindow() const { return 0; }
  virtual int IsWindowLayout() const { return 0; }
  // 38 system bar, 37 popup window, 21 subpage, 22 page.
  virtual int GetTreeImageIndex() const { return 22; }
  // TRUE while the page itself is being deleted.
  virtual BOOL IsDeleted() const { return FALSE; }
  // The path of the page's file.
  virtual CString GetPagePath() const { return CString(); }
  // The page's objects (null for a page of none), back to front.
  virtual CObList* GetDrawObjList() { return nullptr; }
  virtual int CountObjectsOfType(int typeId) const;
  virtual BOOL IsObjectTypeSupported(int /*typeId*/) const { return TRUE; }
  // Adds an object to the page (the page owns it then); 0 when refused
  // (the caller keeps it).
  virtual int AddObject(CDrawObj* /*object*/) { return 0; }
  // Takes the object off the page (and out of its groups); the caller owns
  // it then. Nothing for an object the page does not hold.
  virtual void RemoveObject(CDrawObj* /*object*/) {}
  // Puts the new object in the old one's place on the page (and in the
  // selection of the page's view); the page owns the new object then and
  // the caller the old one. 0 when the old object is not on the page
  // (nothing changes).
  virtual int ReplaceObject(CDrawObj* /*oldObject*/, CDrawObj* /*newObject*/) { return 0; }

  // Groups of the page: the bounds of the group of that id (empty when
  // there is none), taking an object out of a group (TRUE when the group
  // was left without members and removed), recomputing the bounds.
  virtual CRect GetGroupBounds(int /*groupId*/) const { return CRect(); }
  virtual BOOL RemoveFromGroup(int /*groupId*/, CDrawObj* /*object*/, BOOL /*deleteEmpty*/) { return FALSE; }
  virtual void RecalcGroupBounds() {}

  // Undo: a new step of the page's history, and the step recorded (a step
  // without actions is dropped). Without a history the page makes none.
  virtual std::unique_ptr<CObjectEditStep> CreateEditStep(int /*kind*/) { return nullptr; }
  virtual void AddEditStep(std::unique_ptr<CObjectEditStep> /*step*/) {}

  // Navigation names: TRUE when an object of the page other than `skip`
  // has that navigation name (compared without case); a name of the form
  // "%s %d" from the base (or "Item") that no object of the page uses.
  virtual BOOL IsObjectNameUsed(const CString& name, const CDrawObj* skip) const;
  virtual CString MakeUniqueNavigationName(const CString& base) const;

 protected:
  ~CObjectPage() = default;
};

class CObjectResource {
 public:
  // The resource's file name reduced to name and extension.
  virtual CString GetFileName() const = 0;
  // Counts how many image references of each object are bound to the
  // resource.
  virtual void AddObjectRef(const CObject* object) = 0;
  virtual void ReleaseObjectRef(const CObject* object) = 0;
  // Counts how many page backgrounds of each page are bound to it (a
  // page's count never goes below 0).
  virtual void AddPageRef(const CObject* /*page*/) {}
  virtual void ReleasePageRef(const CObject* /*page*/) {}
  // The decoded image of an image resource; null when it holds none (a
  // missing or damaged file).
  virtual CImageResource* GetImageResource() { return nullptr; }
  // The colours a container gives its image (two-colour images show them).
  virtual void SetForeColor(COLORREF /*colour*/) {}
  virtual void SetBackColor(COLORREF /*colour*/) {}
  virtual void SetForeColorFlag(WORD /*flag*/) {}
  virtual void SetBackColorFlag(WORD /*flag*/) {}
  // Records an object whose states let go of the resource: the positions
  // of those states in the inactive and active (or highlighted) lists and
  // the image index, so that the states can be bound again (the object's
  // RestoreResourceUses, when the record is replayed).
  virtual void AddObjectUser(CDrawObj* /*object*/, const std::vector<int>& /*inactive*/,
                             const std::vector<int>& /*active*/, int /*imageIndex*/, BOOL /*highlighted*/) {}

 protected:
  ~CObjectResource() = default;
};

// The resource manager that refreshes the users of a resource item after
// it changed (the workspace's resource view implements it).
class CObjectResourceManager {
 public:
  virtual void RefreshResourceUsers(CObjectResource* item) = 0;

 protected:
  ~CObjectResourceManager() = default;
};

// The project theme's drawing of a graphic: the picture of that image name
// at the graphics mode, dither style and colours given (null when the
// theme has none). The caller owns it.
class CThemeImageSource {
 public:
  virtual std::unique_ptr<CImageResource> FindGraphicImage(const CString& name, int graphicsMode, int ditherStyle,
                                                           COLORREF fore, COLORREF back) = 0;

 protected:
  ~CThemeImageSource() = default;
};

// The common setters of a control conversion of the compile library, as the
// drawing base fills them; the compile library adapts its control
// conversions to it (the model does not link the conversion library).
class CControlConversionSink {
 public:
  virtual void SetPosition(const CRect& rect) = 0;
  virtual void SetShape(int shape) = 0;
  virtual void SetStyle(int style) = 0;
  virtual void SetJoin(int join) = 0;
  virtual void SetInactiveStateJoin(int join) = 0;
  virtual void SetActiveStateJoin(int join) = 0;
  virtual void SetDescription(const CString& text) = 0;
  virtual void SetScriptName(const CString& name) = 0;
  virtual void SetObjectName(const CString& name) = 0;
  virtual void SetScriptChildFlag(int flag) = 0;
  virtual void SetTouchIndex(int index) = 0;
  virtual void SetSimFeedbackType(int type) = 0;
  virtual void SetAliasedFlag(int flag) = 0;
  virtual void SetRadiusValue(int radius) = 0;
  virtual void SetAnchorType(int anchors) = 0;
  virtual void SetObjectIndex(int index) = 0;
  virtual void SetObjectEditType(int type) = 0;

 protected:
  ~CControlConversionSink() = default;
};

// The legend conversion that carries an animation list into a compile (the
// family whose legends draw animation lists): besides the common values it
// takes the states' fixed settings, the inactive state's list with its
// layout, and converts into its page. The compile side makes it.
class CAnimationListConversion : public CControlConversionSink {
 public:
  virtual ~CAnimationListConversion() = default;
  // The four fixed settings of the inactive (0) or active (1) state.
  virtual void SetStateSettings(int state, int first, int second, int third, int fourth) = 0;
  // The inactive state's animation list and the analog join that selects
  // its frame.
  virtual void SetAnimationList(const CAnimationItemList& list, int analogJoin) = 0;
  // The inactive state's image layout: graphic sector, compress flag,
  // drawn width and height, graphics mode.
  virtual void SetImageLayout(int sector, int compressed, int width, int height, int graphicsMode) = 0;
  virtual void SetImagePosition(const CRect& rect) = 0;
  virtual void SetImageOffsets(int x, int y) = 0;
  virtual void SetStateColors(COLORREF back, COLORREF fore, int value) = 0;
  // Converts into the page: 1 when the control was accepted.
  virtual int Convert() = 0;
};

// Makes the animation-list conversion for a page conversion of the panel
// (null when the panel's family has none). The object kinds' library has
// the maker; the project hands it to its objects
// (CObjectProject::GetAnimationListExporter).

class CAnimationListExporter {
 public:
  virtual std::unique_ptr<CAnimationListConversion> MakeAnimationListConversion(CPanelPageConversion* page,
                                                                                const qvpanelcaps::PanelRef& panel) = 0;

 protected:
  ~CAnimationListExporter() = default;
};

// Where the join tags of debug output go: the page conversion adds a
// border control with the text in the rectangle, drawn in the font and
// text colour on a white face.
class CJoinTagTarget {
 public:
  virtual void AddJoinTagControl(const CRect& rect, const CString& text, const LOGFONTA& font, COLORREF textColour) = 0;

 protected:
  ~CJoinTagTarget() = default;
};
