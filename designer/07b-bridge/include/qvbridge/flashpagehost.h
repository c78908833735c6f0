// What a rich page's container needs of the page it belongs to: the page
// item's layout and flags, the document's notices, and the property XML of
// a tree (written by the property model's XML writer, which lives above
// this library).
#pragma once

#include <optional>
#include <vector>

#include "qvcore/cstring.h"

class CProperty;
class mySWF;

class IFlashPageHost {
 public:
  virtual ~IFlashPageHost() = default;
  // The page item edits its rotated layout.
  virtual bool IsRotatedLayout() const = 0;
  virtual bool IsSubpage() const = 0;
  // The page item belongs to a document.
  virtual bool HasDocument() const = 0;
  // The page data's saved tree-refresh flag: stacking changes of subpage
  // references then leave the page's project-tree entry as it is.
  virtual bool SavedTreeRefresh() const = 0;
  virtual void SetModified() = 0;
  // Posts the page dialog's page update (mode 0).
  virtual void RequestPageUpdate() = 0;
  // Rebuilds the page's entry in the project tree.
  virtual void RefreshPageTreeItem() = 0;
  // The zoom of the page's view in percent (the status bar's value).
  virtual int ZoomPercent() const = 0;
  // The XML of a whole tree (the property model's writer for the key
  // "root"), wrapped in its element tags or not.
  virtual CString TreeXml(CProperty* tree, bool wrap = true) = 0;
  // Hands the page view a list of id texts to select (its re-selection
  // after the container reloaded).
  virtual void SelectInView(const CString& idTexts) = 0;
  // Whether Ctrl and Shift are held now.
  virtual void KeyStates(bool& ctrl, bool& shift) const = 0;
  // The document is closing (or being reopened).
  virtual bool DocumentClosing() const = 0;
  // The page's view is told that the page changed.
  virtual void NotifyPageChanged() = 0;
  // The main frame is repainted (with or without erasing).
  virtual void RedrawMainFrame(bool erase) = 0;
  // The page view shows the page's own properties.
  virtual void ShowPageProperties() = 0;
  // The document recalculates its memory use.
  virtual void RequestMemoryUpdate() = 0;
  // The project tree's Z order for the page follows the container.
  virtual void UpdateTreeZOrder() = 0;
  // The document forgets a removed child's entry in its table of Kelvo
  // Object ids (by its GUID, or by its object number without one).
  virtual void ForgetKelvoObject(const CString& guid, int objectNumber) = 0;
  // The project tree loses a subpage reference's entry.
  virtual void DeleteTreeItem(void* treeItem) = 0;
  // The document's table of used controls forgets one of the name.
  virtual void ForgetUsedControl(const CString& name) = 0;
  // The page's name and size.
  virtual CString PageName() const = 0;
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;

  // ---- Adding controls ---------------------------------------------------------------
  // The document's panel type and code.
  virtual CString PanelType() const { return CString(); }
  virtual int PanelCode() const { return 0; }
  // Whether the document has an installed project theme loaded.
  virtual bool HasProjectTheme() const { return false; }
  // Builds a new child's property tree from its control's schema (the
  // record names its description file); false when none could be built.
  virtual bool BuildChildProperties(mySWF& /*record*/) { return false; }
  // A child was added by the designer: one undo step of the page.
  virtual void RecordChildAdded(const mySWF& /*record*/) {}
  // A child the designer added has its tree: the document gives one with
  // a Kelvo Object ID its GUID and unique name and indexes it.
  virtual void RegisterAddedChild(mySWF& /*record*/) {}
  // Whether the document has a page of that name.
  virtual bool HasPageNamed(const CString& /*name*/) const { return true; }

  // The project's folder and title (the page pictures go below them).
  virtual CString ProjectFolder() const { return CString(); }
  virtual CString ProjectTitle() const { return CString(); }

  // ---- Subpage references --------------------------------------------------------------
  // The installed theme file of the page's own theme (empty without one).
  virtual CString PageThemeFilePath() const { return CString(); }
  // The file name of the project theme of that index (empty without one).
  virtual CString ProjectThemeName(int /*index*/) const { return CString(); }
  // The project-theme index of the subpage a reference or a list control
  // shows; -1 when it has none.
  virtual int SubpageThemeIndex(const mySWF& /*child*/) const { return -1; }
  // A subpage-reference list shows a subpage that goes: its property is
  // handed to the page view (the page view's message 1029).
  virtual void PostSubpageListChange(CProperty* /*property*/) {}
  // The container's stacking order of every child ("<array>" of id texts
  // and Z numbers): the records and their "Z" rows take it.
  virtual void ApplyChildZLevels(const CString& /*levels*/) {}

  // ---- Styles of added controls ----------------------------------------------------------
  // The page theme's file name (empty without one) and its installed
  // description's style categories, each "Category;" followed by
  // "uid$Name;" for every style filed under it.
  virtual CString PageThemeName() const { return CString(); }
  virtual std::vector<CString> PageThemeCategories() const { return {}; }

  // ---- Themes the container is handed ------------------------------------------------------
  // Whether the document's project record has its property tree, and the
  // value of its "ProjectTheme" row.
  virtual bool HasProjectProperties() const { return false; }
  virtual CString ProjectThemeChoice() const { return CString(); }
  // The project's theme list (file names, in order); a theme appended to
  // it (an installed one not listed yet).
  virtual std::vector<CString> ProjectThemes() const { return {}; }
  virtual void AppendProjectTheme(const CString& /*name*/) {}
  // The file of the installed theme of that file name (empty when none is
  // installed).
  virtual CString InstalledThemePath(const CString& /*name*/) const { return CString(); }
  // The resource tree lists a font a theme of the page names.
  virtual void AddPageFont(const CString& /*face*/) {}
  // The font families of the page theme's installed description, each
  // followed by ";"; none for a page without an installed theme.
  virtual std::optional<CString> PageThemeFonts() const { return std::nullopt; }

  // ---- Styles of a child checked against the page theme --------------------------------
  // The page's theme index and previous theme index in the project's theme
  // list (false without a page record); the page's theme index changed.
  // The container took themes on a page already loaded: with the page's
  // theme changed, the document hands that theme to the container and the
  // mark is cleared (true); false when the page's theme did not change.
  virtual bool ApplyChangedPageTheme() { return false; }
  // The page's theme sent to the container.
  virtual void SendPageTheme() {}
  virtual bool PageThemeIndices(int& /*index*/, int& /*previous*/) const { return false; }
  // The page item's mark that its theme changed: set by the editors of
  // its ThemeID, cleared once its children's style ids are recorded for
  // the new theme.
  virtual bool PageThemeChanged() const { return false; }
  virtual void SetPageThemeChanged(bool /*changed*/) {}
  virtual void SetPageThemeIndex(int /*index*/) {}
  // A child's whole property tree as text (root element "root"), its
  // control and category names among its elements.
  virtual CString WholeTreeXml(CProperty* tree) { return TreeXml(tree, true); }
  // The index among the loaded theme descriptions of the project theme of
  // that index (-1 when it is not installed), and how many are loaded.
  virtual int InstalledThemeIndexOf(int /*projectIndex*/) const { return -1; }
  virtual int LoadedThemeCount() const { return 0; }
  // A loaded description's control-style entries (each
  // "Category$name$Part$title$" then "id$" per style and one "d=id$"), and
  // its style look-ups by uid and by name, each "uid$Name" or empty.
  virtual std::vector<CString> ThemeControlStyles(int /*installed*/) const { return {}; }
  virtual CString ThemeStyleById(int /*installed*/, const CString& /*uid*/) const { return CString(); }
  virtual CString ThemeStyleByName(int /*installed*/, const CString& /*name*/) const { return CString(); }

  // ---- The command row of a child -------------------------------------------------------------
  // The object-properties bar is shown (and enabled when `enable`).
  virtual void ShowObjectPropertiesBar(bool /*enable*/) {}
  // Whether the object-properties grid exists.
  virtual bool HasObjectPropertyGrid() const { return false; }
  // The grid rebuilt from the child's tree, focused, on the row of the
  // property, whose editor opens unless `openEditor` is false (the row is
  // only selected then); the row's index and the grid's top row into
  // `place`. False when the grid has no such row.
  struct GridPlace {
    int row = -1;
    int topRow = 0;
  };
  virtual bool OpenGridRow(mySWF& /*child*/, CProperty* /*property*/, bool /*openEditor*/, GridPlace& /*place*/) {
    return false;
  }
  // The project remembers where the grid stood on a tree of that kind
  // (its row, its top row and a copy of the tree).
  virtual void RememberGridState(const CString& /*kind*/, int /*row*/, int /*topRow*/, const CProperty* /*tree*/) {}
  // The grid shows the child's rows again.
  virtual void RedrawPropertyGrid(mySWF& /*child*/) {}

  // ---- Click-assigning joins ---------------------------------------------------------------
  // The document's next free Kelvo Object ID for a click-assign numbering
  // mode (0: the smallest free one, 1: the one after the largest used); 0
  // without a document.
  virtual int NextFreeKelvoObjectId(int /*mode*/) const { return 0; }
  // A child's Kelvo Object ID row took a new value (`before` its old one):
  // the document's table checks it and takes it; false when it refused
  // (the row has its old value back then).
  virtual bool TakeKelvoObjectId(mySWF& /*child*/, CProperty& /*row*/, const CString& /*before*/) { return true; }
  // A row of a subpage reference changed: the document's handling of a
  // property change sends it on.
  virtual void SubpageRefPropertyChanged(mySWF& /*reference*/, CProperty& /*row*/) {}
  // The page's undo step of one action of that code for the record (the
  // record as it is before the change).
  virtual void RecordChildStep(const mySWF& /*record*/, int /*actionCode*/) {}
  // The page's undo list forgets every action recorded for the child of
  // that id (a step left without actions goes).
  virtual void ForgetChildUndoActions(int /*id*/) {}

  // ---- Keyboard focus -------------------------------------------------------------------
  // The container's control takes a left-button press and release at the
  // point (in its own pixels, the view's zoom applied).
  virtual void PressContainerAt(int /*x*/, int /*y*/) {}

  // ---- Work that opens the document's pages one at a time ---------------------------------
  // A command posted to the main window for the document (the page has
  // loaded: the work goes on with its next step).
  virtual void PostDocumentCommand(unsigned /*command*/) {}
  // Whether the document's theme switch waits for a page to be closed.
  virtual bool PageWaitingToClose() const { return false; }
};
