// The property grid's right-button menu as actions and conditions: every
// entry is an action of the grid's own registry (its number as id, its
// text, its enable and check rules over the menu's context, its handler),
// and the menu is a list of items, each naming an action with the
// condition it is in the menu under and, where the entry's text follows
// the row, that text. The grid's keys run the same handlers.
//
// The handlers act through the grid's commands (qvpropgrid/gridcommands.h);
// what needs a window (the file and picture choosers, the XML viewer, the
// colour settings, the rows shown again) goes to the grid's host.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvpropgrid/gridcommands.h"
#include "qvui/commands.h"

class CPrjDoc;
class CProperty;
class CResourceItem;

namespace qv::propgrid {

// What the menu's handlers ask of the grid's window.
class CGridMenuHost {
 public:
  virtual ~CGridMenuHost() = default;
  // The grid's rows checked against the page's selection (the objects
  // they show may have gone while a dialog was open).
  virtual void CheckBinding() = 0;
  // The rows shown again after a command changed them.
  virtual void AfterCommand() = 0;
  // The groups' boxes drawn again after Expand All or Collapse All.
  virtual void ExpansionChanged() = 0;
  virtual void AutoColumnSize() = 0;
  // Whether the grid has a chooser of the project's pictures, and the
  // pictures chosen there to add (empty for Cancel).
  virtual bool CanChoosePictures() const = 0;
  virtual std::vector<CString> ChoosePictures() = 0;
  // The picture behind a project image replaced; false when it was not.
  virtual bool ReplaceImage(CResourceItem& image) = 0;
  // The program's image preview switched on or off.
  virtual void SetImagePreview(bool on) = 0;
  // The apply mode ended: the grid shows the page's selection again.
  virtual void ApplyModeEnded() = 0;
  // The grid's colour settings dialog.
  virtual void EditColourSettings() = 0;
  // A file to read (open) or write, with the dialog's title and filter;
  // a written file takes the extension when none was typed. Empty for
  // Cancel.
  virtual CString AskFile(const char* title, const char* filter, const char* extension, bool open) = 0;
  // An error of a command, in a message box.
  virtual void Tell(const CString& error) = 0;
  // The XML viewer on a row's XML.
  virtual void ShowXml(const CString& xml) = 0;
  // The export of the project's data sources (`kind` as
  // CRichGridCommands::DataSourceSelectionKind gives it; 1 for the row
  // selected alone).
  virtual void ExportDataSources(CPrjDoc& document, const std::vector<CProperty*>& selected, int kind) = 0;
};

// An item of the menu: the action it names, the condition it is shown
// under (none: always) and its text where that follows the row (none:
// the action's label).
struct GridMenuItem {
  int id = 0;
  std::function<bool(const GridMenuContext&)> shown;
  std::function<CString(const GridMenuContext&)> text;
};

// How the menu's actions find the menu's situation in the context their
// registry runs them with (null: no grid menu is open; its actions are
// greyed then and do nothing).
using GridMenuReach = GridMenuContext* (*)(const void* context);
// The records of the menu's actions, each with its rules and its handler
// over the situation the reach finds (the frame's one registry holds
// them).
std::vector<qvui::CommandInfo> GridMenuActionRecords(GridMenuReach reach);
// The same actions over a bare GridMenuContext: the registry of a grid no
// frame lends its registry to.
const qvui::CommandRegistry& GridMenuActions();
// Calls `use` with the registry the menu is built and run from and the
// context its actions take for the situation: the one the situation's
// `actions` lends, or the menu's own.
void WithGridMenuActions(GridMenuContext& situation, const qvui::ActionUse& use);
// The items of the menu, in their order.
const std::vector<GridMenuItem>& GridMenuItems();
// A command of the menu or of a key run through its action's handler, as
// the key or the menu asks, whatever the menu would grey; false for a
// number without an action.
bool RunGridMenuAction(int id, GridMenuContext& context);

}  // namespace qv::propgrid
