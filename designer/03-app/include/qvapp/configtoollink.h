// The link to the outside configuration tool that can drive the design
// program, as the libraries below the shell see it: what they tell the tool
// and ask of it. The working link is the shell's (qvshell/toollink.h),
// made when the automation object is; a program without it has no link.
#pragma once

#include <map>
#include <set>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CObject;

class CConfigToolLink {
 public:
  virtual ~CConfigToolLink() = default;

  // Tells the tool that the program became busy (TRUE) or idle (FALSE).
  virtual void NotifyBusyStateChanged(BOOL busy) = 0;
  // Asks the tool to hide its function dialog and marks it hidden.
  virtual void NotifyHideFunctionDialog() = 0;
  // Asks the tool to show its function dialog again (with the flag) and
  // clears the hidden mark.
  virtual void NotifyShowFunctionDialog(int flag) = 0;
  // The hidden mark: TRUE after NotifyHideFunctionDialog until
  // NotifyShowFunctionDialog.
  virtual BOOL IsFunctionDialogHidden() const = 0;
  // Whether the tool's message window is there now, so that what the
  // program asks of the tool (its function dialog) reaches it.
  virtual BOOL HasToolWindow() const { return TRUE; }
  // TRUE while the tool is loading a project (an open it asked for): the
  // pages put off re-importing their objects' images until it is done.
  virtual BOOL IsLoadingProject() const { return FALSE; }
  // Forgets a page object that is being deleted (its current object and
  // cached name when they are that object).
  virtual void OnObjectDeleted(const CObject* /*object*/) {}
  // Asks the tool for a free join of the kind (1 digital, 2 analog, 4
  // serial) near the suggestion: the join, a negative value to keep the
  // suggestion, or 0 when the program is to choose.
  virtual int RequestFreeJoin(int /*kind*/, int /*suggested*/) { return 0; }
  // The project's documentation report was written: the tool hears of it
  // instead of the designer seeing a notice.
  virtual void NotifyProjectDocsGenerated() {}
  // The logic wizard's interlock editor closed: the tool hears of it.
  virtual void NotifyInterlockEditOk() {}
  // The designer chose the tool's own context-menu entry of that index.
  virtual void NotifyCustomMenuClick(int /*index*/) {}
  // A project tool (the join manager) opened or closed.
  virtual void NotifyProjectToolOpened(int /*tool*/) {}
  virtual void NotifyProjectToolClosed(int /*tool*/) {}
  // TRUE when the tool itself says which joins a page or an object uses;
  // the program then asks it instead of reading the objects.
  virtual BOOL ReportsJoins() const { return FALSE; }
  // The joins of a page (its page item) or of a page object, by kind (1
  // digital, 2 analog, 4 serial), as the tool reports them.
  using JoinSets = std::map<int, std::set<int>>;
  virtual JoinSets GetJoinsOf(const CObject* /*pageOrObject*/) const { return {}; }
  // TRUE while a properties-changed notice is held back, not yet sent to
  // the tool; the tool's name for messages (empty: no tool).
  virtual BOOL IsNotificationPending() const { return FALSE; }
  virtual CString GetToolName() const { return CString(); }
  // The object the tool shows as its current one (null: none), and the
  // path name of the item it works on (a page's name; empty: none).
  virtual const CObject* GetCurrentObject() const { return nullptr; }
  virtual CString GetCurrentItemName() const { return CString(); }
  // The designer picked a page (a press on its empty canvas) or an object
  // of a page; the two numbers tell the tool how (0, 0: a plain pick).
  virtual void NotifyPageSelected(CObject* /*page*/, int /*a*/, int /*b*/) {}
  virtual void NotifyObjectSelected(CObject* /*object*/, BOOL /*several*/, int /*flag*/) {}
  // Nothing is selected any more (closing: the selection went with a
  // closing window).
  virtual void NotifyNoObjectSelected(int /*closing*/) {}
  // The designer picked a project's embedded application or widget (its
  // record) in the project tree.
  virtual void NotifyEmbeddedAppSelected(CObject* /*application*/, int /*noWait*/) {}
  virtual void NotifyWidgetSelected(CObject* /*widget*/, int /*noWait*/) {}

  // Notices of the undo history (a link that has no use for one ignores
  // it): the project turned modified; several properties are about to
  // change (phase 0) or have changed (1); after an undo or redo, pages or
  // objects went or came back and a page was renamed (null: several).
  virtual void NotifyProjectModified() {}
  virtual void NotifyMultiplePropertiesChanging(int /*phase*/, int /*flag*/) {}
  virtual void NotifyPageDeleted(CObject* /*page*/, int /*flag*/) {}
  virtual void NotifyObjectDeleted(CObject* /*object*/, int /*flag*/) {}
  virtual void NotifyPageAdded(CObject* /*page*/, int /*a*/, int /*b*/, int /*c*/) {}
  virtual void NotifyObjectJoinAdded(CObject* /*object*/, int /*a*/, int /*b*/, int /*c*/) {}
  // Waits until the tool has handled the notices already sent to it.
  virtual void WaitForPendingMessages() {}
  virtual void NotifyPageRenamed(CObject* /*page*/, const CString& /*name*/, int /*flag*/) {}
  // An object's properties are about to change (phase 0) or changed (1);
  // its place in the drawing order changed.
  virtual void NotifyPropertiesChanged(const CObject* /*object*/, int /*phase*/, int /*flag*/) {}
  virtual void NotifyObjectZOrderChanged(const CObject* /*object*/) {}

  // Notices of the project document and the windows: a project is being
  // saved (begin 1) or was saved (begin 0), an automatic save or not; a
  // page's editor closed (whether the designer kept its changes, whether
  // it had any); a project-level page setting (the first page, the
  // preview page) changed; the hard-key manager opened; objects or pages
  // went to the clipboard; a page's size settings are about to change;
  // the main window is closing.
  virtual void NotifySaveProject(CObject* /*document*/, int /*begin*/, int /*autoSave*/) {}
  virtual void NotifyPageClosed(CObject* /*page*/, int /*kept*/, int /*hadChanges*/) {}
  virtual void NotifyProjectPageChanged(CObject* /*page*/) {}
  virtual void NotifyHardButtonManagerOpened() {}
  virtual void NotifyItemCopied() {}
  virtual void NotifyPageSizePropertiesChanging() {}
  virtual void NotifyCloseApp() {}
  // The designer pressed the right button on a page object or on the page
  // (its page item), at that point of the page: the tool may put its own
  // entries into the menu the view shows next.
  virtual void NotifyObjectRightClick(CObject* /*objectOrPage*/, int /*x*/, int /*y*/) {}
  // Two items of a list changed places in the hard-key manager's list
  // editor.
  virtual void NotifySwapObjectJoins(CObject* /*first*/, CObject* /*second*/) {}
  // An item of a list was dragged to a new place (its 0-based position) in
  // the property grid.
  virtual void NotifyChildObjectOrderChanged(CObject* /*item*/, int /*position*/) {}
};
