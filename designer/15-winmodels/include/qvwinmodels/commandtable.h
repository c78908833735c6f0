// The design program's commands as the main frame shows them: the one
// command registry (ids, menu texts, accelerators, tool tips, glyphs, each
// command's handler and update rule, qvwinmodels/framecommands.h), the
// menu bar, the context menus and the button lists of the tool bars built
// from it. Every command has a handler and an enable rule, and every entry
// of a menu or bar names a command of the registry (the frame's command
// tests walk them all).
#pragma once

#include <string>
#include <vector>

#include "qvcore/types.h"
#include "qvui/commands.h"

namespace qv::windows {

// Ids the frame and its tests refer to.
namespace cmd {
inline constexpr UINT kNew = 32799, kOpen = 32805, kClose = 57602, kSave = 57603, kSaveAs = 57604;
inline constexpr UINT kImportArchive = 61930, kImportProjectPackage = 61929;
inline constexpr UINT kPrint = 57607, kPrintPreview = 57609, kExit = 57665;
inline constexpr UINT kPrintAllPages = 32985;
inline constexpr UINT kCut = 57635, kCopy = 57634, kPaste = 57637, kUndo = 57643, kRedo = 57644;
inline constexpr UINT kPasteSpecial = 33243;
inline constexpr UINT kSelectAll = 57642, kClear = 57633;
inline constexpr UINT kHelp = 57670, kHelpContents = 57666, kAbout = 57664;
inline constexpr UINT kCloseAll = 32848, kMinimizeAll = 32849;
inline constexpr UINT kArrangeIcons = 57649, kCascade = 57650, kTileHorz = 57651, kTileVert = 57652;
inline constexpr UINT kProjectTools = 59392, kStatusBar = 59393, kDrawingTools = 33026, kLayoutTools = 33033;
inline constexpr UINT kEditorBar = 33039, kClickAssignBar = 33152, kKelvoFontBar = 61905, kControlBrowser = 33291;
inline constexpr UINT kSmallIcons = 59408, kLargeIcons = 59409;
inline constexpr UINT kShowWorkspace = 33203, kPropertyGrid = 33260, kMessageLog = 33124;
inline constexpr UINT kPreferences = 32832, kProjectDefaults = 32906, kObjectDefaults = 32920;
inline constexpr UINT kThemeLibrary = 33164, kDefaultLayout = 33299, kObjectDisplay = 33204;
// Tools.
inline constexpr UINT kThemeManager = 33170, kSoundManager = 33092;
inline constexpr UINT kUploadMenu = 32923, kUploadToolBar = 32963, kUploadTool = 33248;
inline constexpr UINT kDatabaseAbout = 33130, kImportResources = 33034, kImportSounds = 33035;
inline constexpr UINT kRotateLayout = 33311, kResetRotatedLayout = 33316, kApplyColor = 51400, kBold = 33049,
                      kItalic = 33050;
inline constexpr UINT kUnderline = 33051, kThemeStyle = 33168, kSelectTool = 32770, kDirectSelect = 33280;
inline constexpr UINT kNewPage = 32798, kNewSubpage = 32870, kRunAs = 61932, kRunAsDialog = 1789;
inline constexpr UINT kNewFolder = 33259, kCompileProject = 32908, kMemoryUsage = 32958, kPreviewProject = 33081;
inline constexpr UINT kOpenAllPages = 32869, kInsertRemap = 33131, kDeleteRemap = 33132;
inline constexpr UINT kZoomIn = 61934, kZoomOut = 61935, kZoomReset = 61936;
inline constexpr UINT kFirstRecentFile = 57616;
inline constexpr UINT kNewPopupWindow = 33239, kProjectProperties = 32910, kJoinManager = 33096;
inline constexpr UINT kExportArchive = 61925, kExportArchiveWithQvz = 61933;
inline constexpr UINT kGenerateProjectDocument = 32989;
inline constexpr UINT kGenerateDocFromPackage = 32992;
inline constexpr UINT kRunQuietBackup = 1787;
inline constexpr UINT kHardButtonManager = 33254;
// Project > Clear Join Numbers on Project.
inline constexpr UINT kClearAllJoins = 33174, kClearAnalogJoins = 33175, kClearDigitalJoins = 33176;
inline constexpr UINT kClearSerialJoins = 33177, kClearKelvoObjectIds = 33301;
inline constexpr UINT kClearImageCache = 33297, kClearFontCache = 33298;
inline constexpr UINT kPageThemeStyle = 33183, kPageFromTemplate = 33273, kWhatsNew = 33133, kWebSite = 33031;
// The shell's commands that no menu carries: the tool bar's new Kelvo
// Graphics page, the design centre's page, the release notes and the
// upload tool's address book.
inline constexpr UINT kNewKelvoPage = 33290, kDesignCenter = 33134, kReleaseNotes = 33242, kAddressBook = 33252;
// The message log's own commands (its context menu).
inline constexpr UINT kLogCopy = 33405, kLogSelectAll = 33238, kLogClear = 57633, kLogClose = 51407, kLogHelp = 33406;
}  // namespace cmd

// The actions of the frame's tools whose records are rows of this table,
// each with its handler and rules: the help tool's (the Help menu and the
// shell's help pages), the printing tool's (the File menu's printing and
// the page view's Print Setup and Print to File), the options tool's (the
// Options menu's settings and Morvisk), the format bars tool's (the format
// bar's and the Kelvo Graphics font bar's buttons), the drawing tool's
// (the drawing and click-assign tools and Click Assign Off) and the
// session tool's (Exit and the recent projects).
std::vector<qvui::CommandInfo> HelpActions();
std::vector<qvui::CommandInfo> PrintingActions();
std::vector<qvui::CommandInfo> OptionsActions();
std::vector<qvui::CommandInfo> FormatActions();
std::vector<qvui::CommandInfo> DrawingActions();
std::vector<qvui::CommandInfo> SessionActions();
// The actions each tool of the frame brings whose records this library
// makes, by the tool's name ("compile and run", "upload", "themes",
// "project", "page editing", "layout", "help", "printing", "options",
// "format bars", "drawing", "session"); the main frame's action space is
// these and the message log tool's.
struct ActionOwner {
  std::string name;
  std::vector<qvui::CommandInfo> actions;
};
std::vector<ActionOwner> ToolActionSets();
// The actions of the context menus the libraries build (the page's, the
// project tree's, the resource tree's, the property grid's and the rich
// page's container menu), the
// "context menus" set of ToolActionSets: their rules and handlers take the
// frame's command context and read the situation of the menu they were
// offered on (CommandContext::pageMenu, ...). A command two of the menus
// offer is one action (the trees' project commands: New Project, Open
// Project, Show Tree Tooltip, Close, Save, Save As, Compile Project), run
// on the tree the menu was opened on; the container menu's entries whose
// numbers the page menu or the project tree use too are one action each,
// run and named as the container menu's while that menu is open; the
// project tree's Run Quiet Backup is the Compile and Run tool's action
// (ProjectTreeRunQuietBackup).
std::vector<qvui::CommandInfo> ContextMenuActions();
// One action for a command a context menu offers beside another owner's
// action of the same id: where that menu's situation is in the context
// (`present`), the rules and handler of `situated`, elsewhere those of
// `other`; the record (id, name, texts) is `other`'s.
qvui::CommandInfo OneActionForTwoMenus(qvui::CommandInfo other, qvui::CommandInfo situated,
                                       bool (*present)(const void* context));
// The Compile and Run tool's Run Quiet Backup with the project tree's
// entry of it: on the tree's menu the tree runs it on its item's project.
qvui::CommandInfo ProjectTreeRunQuietBackup(qvui::CommandInfo frameAction);
// The record of an action, without its handler and rules: `prompt` is
// the status-bar prompt, then after a line break the tool tip; a part
// left out is the action's menu name ("Sub&page..." gives "Subpage").
qvui::CommandInfo ActionRecord(UINT id, const std::string& name, const std::string& label,
                               const std::string& accelerator, const std::string& prompt, const std::string& icon,
                               qvui::CommandKind kind = qvui::CommandKind::kNormal);

// One entry of a menu: a command, a separator (id 0) or a submenu. An
// entry made with WhenEnabled is in the menu only while its command's rule
// enables it (a separator before it goes with it).
struct MenuEntry {
  MenuEntry(UINT id_) : id(id_) {}  // NOLINT: menus are written as lists of ids
  static MenuEntry WhenEnabled(UINT id_) {
    MenuEntry entry(id_);
    entry.onlyWhenEnabled = true;
    return entry;
  }
  MenuEntry(std::string submenu_, std::vector<MenuEntry> entries_)
      : submenu(std::move(submenu_)), entries(std::move(entries_)) {}
  UINT id = 0;
  std::string submenu;             // the submenu's title when not empty
  std::vector<MenuEntry> entries;  // of the submenu
  bool onlyWhenEnabled = false;
};
struct MenuDefinition {
  std::string title;
  std::vector<MenuEntry> entries;
};
const std::vector<MenuDefinition>& MainMenu();

// The context menus built from the registry, by their titles: "Page Tab"
// (a page tab's commands), "Run Project" (the arrow of the Run Project
// button on Kelvo Graphics projects) and "Message Log".
const std::vector<MenuDefinition>& ContextMenus();
// The context menu of the title; an empty one for a title not listed.
const MenuDefinition& ContextMenu(const std::string& title);

// The walk over an action space: what is wrong with it, one line each
// ("no handler: 40000 planted.nothing", "no enable rule: ...", "no check
// rule: ..." for a check action, "<menu or bar>: <id> is no action" and
// "<menu or bar>: <id> has no handler" for an entry of the menu bar, a
// context menu, a tool bar, the format and font bars or the zoom entries);
// none for a sound one.
std::vector<std::string> ActionSpaceFaults(const qvui::CommandRegistry& actions);

// The walk over a context menu a library builds from items over actions
// of the frame's one registry (the page's, the project tree's, the
// resource tree's, the property grid's): every entry an item names is an
// action of the registry with a handler and an enable rule, and a check
// action has its check rule. One line per fault ("context menu <title>:
// <id> is no action", "... has no handler", "... has no enable rule",
// "... has no check rule"); none for a sound menu. Separators and the
// entries an item generates name no action.
std::vector<std::string> MenuEntryFaults(const std::string& title, const std::vector<UINT>& entries,
                                         const qvui::CommandRegistry& actions);
// The context menus the libraries build, with the ids their items name:
// "Page", "Project Tree", "Resource Tree" and "Property Grid", in that
// order.
struct LibraryMenu {
  std::string title;
  std::vector<UINT> entries;
};
std::vector<LibraryMenu> LibraryContextMenus();
// The walk over every menu of LibraryContextMenus in the action space.
std::vector<std::string> ContextMenuFaults(const qvui::CommandRegistry& actions);

// The tool bars of the frame (0 is a separator).
struct ToolBarDefinition {
  std::string pane;   // the AUI pane name
  std::string title;  // the caption
  UINT controlId;
  std::vector<UINT> buttons;
  std::vector<UINT> dropDowns;  // buttons with a drop-down arrow
};
const std::vector<ToolBarDefinition>& ToolBars();
// The command buttons of the format bar in their order; the frame puts the
// colour box before the first and the font boxes after it, and a
// separator before the last.
inline constexpr UINT kFormatBarButtons[] = {cmd::kApplyColor, cmd::kBold, cmd::kItalic, cmd::kUnderline,
                                             cmd::kThemeStyle};

// The text of an action's tool tip: "Can't &Undo\tCtrl+Z" and "Can't
// &Redo\tCtrl+Y" for undo and redo, else the short text of the action; at
// most 80 characters; empty for id 0.
std::string ToolTipText(const qvui::CommandInfo& info);
// The tip of the Undo or Redo button for the command's current menu text:
// that text (what the step would take back or do again), or the
// button's own tip while there is none; at most 80 characters.
std::string UndoToolTip(UINT id, const std::string& menuText);

}  // namespace qv::windows
