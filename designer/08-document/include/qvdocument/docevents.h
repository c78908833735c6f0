// What the project document tells its views: one broadcaster per document,
// and listeners (the page views, the project tree, the property bar, the
// status bar) that follow it instead of polling. The document and its page
// items raise the events as the changes happen (an object added to or
// taken from a page, an object changed, a page added, removed or renamed,
// a resource changed, the selection of a page's view changed); undo and
// redo raise them like any edit. Each kind has a printable name
// (DocumentEventName, and operator<< for the tests' messages) and its own
// payload, named below beside the kind.
#pragma once

#include <iosfwd>
#include <vector>

#include "qvcore/object.h"
#include "qvmodel/viewupdate.h"

class CPrjDoc;
class CPrjItem;
class CProperty;

namespace qv::document {

struct CDocumentEvent {
  enum Kind {
    kObjectAdded,             // page, object
    kObjectRemoved,           // page, object (still alive: it may come back)
    kObjectChanged,           // page, object (null: any object of the page), update: what the views draw again
    kPageAdded,               // page
    kPageRemoved,             // page (still alive: undo may bring it back)
    kPageRenamed,             // page
    kResourceChanged,         // object: the resource item (null: the resources)
    kSelectionChanged,        // page: the page whose view's selection changed
    kAppsChanged,             // the project's embedded applications and widgets were read again
    kRichPageChanged,         // page: what a rich page's container holds changed
    kRichPageRefitted,        // page: a rich page was fitted to a new size (its view loads it again)
    kPageLabelChanged,        // page: its tree label follows its name (its join, its first-page mark) again
    kActiveChanged,           // the document became the application's active project, or stopped being it
                              // (active: it is the active one now)
    kFileNameChanged,         // the document's file, and so its title, is another one (a save under a new name)
    kPagePictureChanged,      // page (null: every page): what the page shows changed but none of its records
                              // (a control's previewed state); its views paint it again
    kThemeChanged,            // the project theme is another one, or the styles it offers changed
    kPanelTypeChanged,        // the project is for another panel type (a conversion)
    kOrientationLockChanged,  // a rich project's orientation lock was set or cleared (locked, its pages show
                              // their primary layouts only)
    kObjectValuesChanged,     // object: its values were changed by an editor other than the property views (its
                              // dialog closed, a keyboard move, a tool that placed it): the views showing its
                              // values read them again
    kJoinsChanged,            // the joins the project's objects use changed: a join manager shows them again
    kMemoryRecountWanted,     // the project's memory estimate is to be counted again (the frame counts it after
                              // the current message; see WindowServices::defersMemoryRecount)
    kMemoryEstimateChanged,   // the project's memory estimate was counted again: its bar shows it
    kObjectShown,             // object: the page object or page the property views show now (null: none of the
                              // project's)
    kPropertyTreeShown,       // tree: the record tree of a rich page, control or project the property grid shows
                              // now (null: none; the grid lets go of its rows, whose trees are made again)
    kTreeSelectionWanted,     // treeSelection: what the project tree selects now (its items made again, nothing,
                              // the page, the pages)
    kDocumentClosing          // the document goes: every listener lets go of it, its pages and objects now (the
                              // document is still whole while it is told, and is destroyed right after); told once
  };
  Kind kind;
  CPrjDoc* document = nullptr;
  CPrjItem* page = nullptr;
  CObject* object = nullptr;
  // kObjectChanged: what the page's views draw again.
  ViewUpdate update = ViewUpdate::kEverything;
  // kActiveChanged: the document is the active project now.
  bool active = false;
  // kPropertyTreeShown: the tree the grid shows.
  CProperty* tree = nullptr;
  // kTreeSelectionWanted: the project tree's items follow the projects
  // again with their selection (kRefresh), its selection and marks are
  // cleared (kClear), the page alone is selected (kPage: `page`), the
  // pages are selected together (kPages: `pages`), a subpage reference's
  // item is selected again (kReference: `object`).
  enum class TreeSelection { kRefresh, kClear, kPage, kPages, kReference };
  TreeSelection treeSelection = TreeSelection::kRefresh;
  std::vector<CPrjItem*> pages = {};
};

// The kind's name as the code writes it ("kObjectChanged"); an event is
// printed as its kind's name with its page, object and payload.
const char* DocumentEventName(CDocumentEvent::Kind kind);
std::ostream& operator<<(std::ostream& out, CDocumentEvent::Kind kind);
std::ostream& operator<<(std::ostream& out, const CDocumentEvent& event);

class CDocumentBroadcaster;

// A listener follows any number of documents; it stops on its own when it
// is destroyed, and forgets a document that goes.
class CDocumentListener {
 public:
  virtual void OnDocumentChanged(const CDocumentEvent& event) = 0;
  // Starts (or stops) following the document; following one twice is
  // following it once.
  void ListenTo(CPrjDoc* document);
  void StopListening(CPrjDoc* document);
  void StopListeningAll();
  BOOL IsListeningTo(const CPrjDoc* document) const;

 protected:
  CDocumentListener() = default;
  CDocumentListener(const CDocumentListener&) = delete;
  CDocumentListener& operator=(const CDocumentListener&) = delete;
  virtual ~CDocumentListener();

 private:
  friend class CDocumentBroadcaster;
  std::vector<CDocumentBroadcaster*> m_followed;
};

// The document's broadcaster. A listener added or removed while an event
// is handed round hears the next event (a removed one not even the rest
// of this one).
class CDocumentBroadcaster {
 public:
  explicit CDocumentBroadcaster(CPrjDoc* document) : m_pDocument(document) {}
  CDocumentBroadcaster(const CDocumentBroadcaster&) = delete;
  CDocumentBroadcaster& operator=(const CDocumentBroadcaster&) = delete;
  ~CDocumentBroadcaster();

  void Notify(CDocumentEvent event);
  void Notify(CDocumentEvent::Kind kind, CPrjItem* page, CObject* object = nullptr,
              ViewUpdate update = ViewUpdate::kEverything);
  int GetListenerCount() const { return static_cast<int>(m_listeners.size()); }
  CPrjDoc* GetDocument() const { return m_pDocument; }

 private:
  friend class CDocumentListener;
  void Add(CDocumentListener* listener);
  void Remove(CDocumentListener* listener);
  CPrjDoc* m_pDocument;
  std::vector<CDocumentListener*> m_listeners;  // not owned
};

}  // namespace qv::document
