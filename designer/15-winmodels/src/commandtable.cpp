/*
 * Builds the records of the program's commands, and the menus and tool bars that refer to them by
 * id. Static rows pass through MakeInfo and ActionRecord, and AttachFrameCommand adds handler and
 * rules. The context menus' records come from the libraries; where two menus share a command, the
 * records are merged into one action that asks at run time which menu is open. Menus and bars hold
 * ids only, so an id they use needs a record. The fault functions compare the two sides through a
 * registry and return readable lines, none when nothing is amiss.
 */
#include "qvwinmodels/commandtable.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qvpageview/clickassign.h"
#include "qvpageview/pagemenu.h"
#include "qvpageview/richpagemenu.h"
#include "qvpageview/viewcommands.h"
#include "qvpropgrid/gridmenu.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/kelvofontbar.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/restree.h"
#include "qvwinmodels/toolstyles.h"

namespace qv::windows {

namespace {

using qvui::CommandInfo;
using qvui::CommandKind;

// One command as plain data. The strings are borrowed pointers, which suits literals; a row built
// at run time must not outlive the string it points to, as with the labels of the recent projects.
// Since kind comes last and has a default, a row may leave it out and be a normal command.
struct Row {
  UINT id;
  const char* name;
  const char* label;
  const char* accel;
  // The status-bar prompt, then after a line break the tool tip; a part
  // left out is the command's menu name.
  const char* prompt;
  const char* icon;  // the image's name in the icon folder
  CommandKind kind = CommandKind::kNormal;
};

// The help tool's actions: the Help menu's and the shell's help pages
// that no menu carries.
const Row kHelpRows[] = {
    {cmd::kHelp, "help.topic", "&Help...", "F1", "", "help-contents"},
    {cmd::kHelpContents, "help.contents", "&Contents", "", "", "help-contents"},
    {cmd::kDatabaseAbout, "help.database", "About Device &Database...", "", "", "help-database"},
    {cmd::kAbout, "help.about", "&About Quorvel...", "", "", "help-about"},
    {cmd::kWhatsNew, "help.whatsnew", "What's &New", "", "", "help-whats-new"},
    {cmd::kWebSite, "help.website", "Norvane on the &Web", "", "", "help-web"},
    {cmd::kDesignCenter, "help.designcenter", "&Design Center", "", "", "help-web"},
    {cmd::kReleaseNotes, "help.releasenotes", "Release Notes", "", "", "help-contents"},
};

// The printing tool's actions: the File menu's and the page view's
// printing commands without a menu entry.
const Row kPrintingRows[] = {
    // Ctrl+P is the project tree's Properties key; Print has none.
    {cmd::kPrint, "file.print", "&Print...", "", "", "document-print"},
    {cmd::kPrintPreview, "file.printpreview", "Print Pre&view", "", "", "document-print-preview"},
    {cmd::kPrintAllPages, "file.printall", "Print A&ll pages", "", "Print every page of the project\nPrint All Pages",
     "document-print"},
    {qv::views::kCmdPrintSetup, "view.printsetup", "Print Setup...", "", "Print the page\nPrint Setup",
     "document-print"},
    {qv::views::kCmdPrintToFile, "view.printtofile", "Print to File...", "",
     "Write the page's listing to a file\nPrint to File", "document-print"},
};

// The options tool's actions: the Options menu's settings dialogs and
// the object display.
const Row kOptionsRows[] = {
    {cmd::kObjectDisplay, "options.morvisk", "&Morvisk", "", "", "view-object-display", CommandKind::kCheck},
    {cmd::kPreferences, "options.application", "&Application...", "", "", "preferences-application"},
    {cmd::kProjectDefaults, "options.projectdefaults", "&Project Defaults...", "", "", "preferences-project"},
    {cmd::kObjectDefaults, "options.objectdefaults", "&Object Defaults...", "", "Edit object defaults",
     "preferences-object"},
};

// The format bars tool's actions: the format bar's and the Kelvo
// Graphics font bar's buttons.
const Row kFormatRows[] = {
    {cmd::kApplyColor, "format.applycolor", "Apply Color", "", "", "apply-color"},
    {cmd::kBold, "format.bold", "&Bold", "Ctrl+B", "", "format-bold", CommandKind::kCheck},
    {cmd::kItalic, "format.italic", "&Italics", "Ctrl+I", "", "format-italic", CommandKind::kCheck},
    {cmd::kUnderline, "format.underline", "&Underline", "Ctrl+U", "", "format-underline", CommandKind::kCheck},
    {cmd::kKelvoBold, "kelvofont.bold", "Bold", "", "Make the selected text bold.\nMake the selected text bold.",
     "format-bold", CommandKind::kCheck},
    {cmd::kKelvoItalic, "kelvofont.italic", "Italic", "", "Italicize the selected text.\nItalicize the selected text.",
     "format-italic", CommandKind::kCheck},
    {cmd::kKelvoUnderline, "kelvofont.underline", "Underline", "",
     "Underline the selected text.\nUnderline the selected text.", "format-underline", CommandKind::kCheck},
    {cmd::kKelvoGrowFont, "kelvofont.grow", "Increase Font Size", "",
     "Increase the font size.\nIncrease the font size.", "font-grow"},
    {cmd::kKelvoShrinkFont, "kelvofont.shrink", "Decrease Font Size", "",
     "Decrease the fnt size.\nDecrease the fnt size.", "font-shrink"},
    {cmd::kKelvoTextColor, "kelvofont.textcolor", "Text Color", "", "Change the text color.\nChange the text color.",
     "assign-text-color"},
    {cmd::kKelvoAlignLeft, "kelvofont.alignleft", "Align Left", "", "Align text to the left.\nAlign text to the left.",
     "text-align-left", CommandKind::kCheck},
    {cmd::kKelvoAlignCenter, "kelvofont.aligncenter", "Center", "", "Center text.\nCenter text.", "text-align-center",
     CommandKind::kCheck},
    {cmd::kKelvoAlignRight, "kelvofont.alignright", "Align Right", "",
     "Align text to the right.\nAlign text to the right.", "text-align-right", CommandKind::kCheck},
};

// The drawing tools, in the order of their bar: one per object kind; their
// handlers come with the page views.
const Row kDrawingTools[] = {
    {cmd::kSelectTool, "draw.select", "&Select", "", "Select an object\nSelect Tool", "tool-select"},
    {cmd::kDirectSelect, "draw.directselect", "Direct Select", "", "Select an object directly\nDirect Select Tool",
     "tool-direct-select"},
    {32771, "draw.border", "B&order", "", "Draw a border\nDraw Border", "object-border"},
    {32775, "draw.text", "&Text", "", "Draw text\nDraw Text", "object-text"},
    {32774, "draw.line", "&Line", "", "Draw a line\nDraw Line", "object-line"},
    {32778, "draw.image", "&Image", "", "Draw an image\nDraw Image", "object-image"},
    {32887, "draw.clock", "&Clock", "", "Draw a clock\nDraw Clock", "object-clock"},
    {32772, "draw.button", "&Button", "", "Draw a Button\nDraw Button", "object-button"},
    {32885, "draw.legend", "Lege&nd", "", "Draw a legend\nDraw Legend", "object-legend"},
    {32873, "draw.subpage", "Sub&page...", "", "Insert a Subpage\nInsert Subpage", "object-subpage"},
    {32776, "draw.gauge", "&Gauge", "", "Draw a gauge\nDraw Gauge", "object-gauge"},
    {32777, "draw.slider", "&Slider", "", "Draw a slider\nDraw Slider", "object-slider"},
    {32888, "draw.digitalgauge", "&Digital Gauge", "", "Draw a digital gauge\nDraw Digital Gauge",
     "object-digital-gauge"},
    {33115, "draw.hexgauge", "&Hex Gauge", "", "Draw a hex gauge\nDraw Hex Gauge", "object-hex-gauge"},
    {32891, "draw.percent", "&Percent", "", "Draw a percent\nDraw Percent", "object-percent"},
    {32889, "draw.timer", "Tim&er", "", "Draw timer\nDraw Timer", "object-timer"},
    {32990, "draw.animation", "&Animation", "", "Draw animated object\nDraw Animation", "object-animation"},
    {32948, "draw.video", "&Video Window", "", "Draw a Video\nDraw Video", "object-video"},
    {32949, "draw.rgbvideo", "RGB &Window", "", "Draw an RGB Video\nDraw RGB Video", "object-rgb-video"},
    {32890, "draw.date", "&Date", "", "Draw date\nDraw Date", "object-date"},
    {33234, "draw.rfindicator", "&RF indicator", "", "Draw RF Indicator\nDraw RF Indicator", "object-rf-indicator"},
    {33233, "draw.battery", "Batter&y", "", "Draw a Battery\nDraw Battery", "object-battery"},
    {33255, "draw.pivra", "Pivra Object...", "", "Draw a Pivra Object\nDraw Pivra Object", "object-pivra"},
    {33264, "draw.scrolllist", "Scroll List", "", "Draw Scroll List\nDraw Scroll List", "object-scroll-list"},
};

// The click-assign tools, in the order of their bar; each picks one value
// and gives it to every object clicked after.
const Row kClickAssignTools[] = {
    {33137, "assign.digitaljoin", "&Digital Join", "", "Click assign digital join\nClick Assign Digital Join",
     "assign-digital-join"},
    {33138, "assign.analogjoin", "&Analog Join", "", "Click assign analog join\nClick Assign Analog Join",
     "assign-analog-join"},
    {33139, "assign.serialjoin", "&Serial Join", "", "Click assign serial join\nClick Assign Serial Join",
     "assign-serial-join"},
    {33302, "assign.kelvojoin", "K&elvo Object Join", "",
     "Click assign kelvo object join\nClick Assign Kelvo Object Join", "assign-kelvo-object-join"},
    {33141, "assign.statejoin", "S&tate Join", "", "Click assign state join\nClick Assign State Join",
     "assign-state-join"},
    {33140, "assign.scrolljoin", "S&crolling Text Join", "",
     "Click assign scrolling text join\nClick Assign Scrolling Text Join", "assign-scrolling-text-join"},
    {32934, "assign.facecolor", "&Face Color", "", "Click assign face color\nClick Assign Face Color",
     "assign-face-color"},
    {32940, "assign.framecolor", "Fra&me Color", "", "Click assign frame color\nClick Assign Frame Color",
     "assign-frame-color"},
    {33105, "assign.textcolor", "T&ext Color", "", "Click assign text color\nClick Assign Text Color",
     "assign-text-color"},
    {33172, "assign.backcolor", "Control Back&ground Color", "",
     "Click assign control background color\nClick Assign Control Background Color", "assign-control-background-color"},
    {33256, "assign.graphic", "&Graphic", "", "Click assign graphic\nClick Assign Graphic", "assign-graphic"},
    {32942, "assign.shape", "S&hape", "", "Click assign shape\nClick Assign Shape", "assign-shape"},
    {32943, "assign.style", "Sty&le", "", "Click assign style\nClick Assign Style", "assign-style"},
    {32944, "assign.framethickness", "Frame Thic&kness", "",
     "Click assign frame thickness\nClick Assign Frame Thickness", "assign-frame-thickness"},
    {33195, "assign.framestyle", "Frame Style", "", "Click assign frame style\nClick Assign Frame Style",
     "assign-frame-style"},
    {32945, "assign.pageflip", "&Page Flip Name", "", "Click assign page flip name\nClick Assign Page Flip Name",
     "assign-page-flip"},
    {32946, "assign.font", "Fo&nt", "", "Click assign font\nClick Assign Font", "assign-font"},
    {33196, "assign.textstyle", "Text Style", "", "Click assign text style\nClick Assign Text Style",
     "assign-text-style"},
    {32947, "assign.text", "Te&xt", "", "Click Edit text\nClick Edit Text", "assign-text"},
    {33246, "assign.joinnumber", "Join Number", "", "Click Edit Join\nClick Edit Join Number", "assign-join-number"},
    {33167, "assign.transparentcolor", "&Graphic Transparent Color", "",
     "Click assign graphic transparent color\nClick Assign Graphic Transparent Color", "assign-transparent-color"},
    {33265, "assign.autonavigation", "Auto Navigation", "",
     "Auto Assign Navigation Direction\nAuto Assign Navigation Direction", "navigation-auto"},
    {33266, "assign.clearnavigation", "Clear Navigation", "", "Clear All the Navigation\nClear All the Navigation",
     "navigation-clear"},
};

// The menu name of a label: without its mnemonic marks, its accelerator
// and a closing ellipsis ("Sub&page..." gives "Subpage").
std::string MenuName(const std::string& label) {
  std::string name;
  // The tab starts the accelerator, so nothing after it counts: "&Open...\tCtrl+O" ends as "Open".
  for (size_t i = 0; i < label.size() && label[i] != '\t'; ++i) {
    // A mark before another character is dropped. In "A && B" the first mark is kept because a
    // second follows, and the second is dropped, which leaves "A & B".
    if (label[i] == '&' && i + 1 < label.size() && label[i + 1] != '&') continue;
    name += label[i];
  }
  // Runs on the cut text, so an ellipsis in front of a tab is removed too. The size test must come
  // first, as the subtraction would wrap for a name shorter than three characters.
  if (name.size() >= 3 && name.compare(name.size() - 3, 3, "...") == 0) name.resize(name.size() - 3);
  return name;
}

// A given name replaces the row's own. SessionActions needs this, because the names of the recent
// projects are put together in its loop while their rows leave the field empty.
CommandInfo MakeInfo(const Row& row, CommandKind kind, const std::string& name = std::string()) {
  return ActionRecord(row.id, name.empty() ? std::string(row.name) : name, row.label, row.accel, row.prompt, row.icon,
                      kind);
}

// The records of the rows, each with its handler and rules from
// AttachFrameCommand (`kind` for every row when given).
template <size_t N>
std::vector<CommandInfo> Attached(const Row (&rows)[N], std::optional<CommandKind> kind = std::nullopt) {
  std::vector<CommandInfo> actions;
  for (const Row& row : rows) {
    // The kind given by the caller wins over the row's. DrawingActions uses that to make check
    // commands of rows that state no kind.
    CommandInfo info = MakeInfo(row, kind.value_or(row.kind));
    AttachFrameCommand(info);
    actions.push_back(std::move(info));
  }
  return actions;
}

}  // namespace

// Turns one prompt into two texts. "Print the page\nPrint Setup" gives the status-bar text "Print
// the page" and the tip "Print Setup". "Turn click assign off" has no break, so it is the
// status-bar text and the tip falls back to the menu name "Off". An empty prompt gives the menu
// name for both.
qvui::CommandInfo ActionRecord(UINT id, const std::string& name, const std::string& label,
                               const std::string& accelerator, const std::string& prompt, const std::string& icon,
                               qvui::CommandKind kind) {
  const size_t split = prompt.find('\n');
  std::string help = prompt.substr(0, split);
  // A missing break has to be caught here: npos + 1 wraps to 0 and would make the whole prompt the
  // tip.
  std::string tip = split == std::string::npos ? std::string() : prompt.substr(split + 1);
  const std::string menuName = MenuName(label);
  if (help.empty()) help = menuName;
  if (tip.empty()) tip = menuName;
  // The tip goes in before the help text, the reverse of their order in the prompt. Both are
  // strings, so a swap would still compile.
  return CommandInfo(id, name, label, accelerator, tip, help, icon, kind);
}

// These four return new records on each call, so a caller may move from them or change them
// without touching the tables.
std::vector<qvui::CommandInfo> HelpActions() { return Attached(kHelpRows); }
std::vector<qvui::CommandInfo> PrintingActions() { return Attached(kPrintingRows); }
std::vector<qvui::CommandInfo> OptionsActions() { return Attached(kOptionsRows); }
std::vector<qvui::CommandInfo> FormatActions() { return Attached(kFormatRows); }

// Joins three groups: the drawing tools, the click-assign tools and Off. The first two are made
// check commands here, as their rows state no kind, and so need a check rule; Off keeps the normal
// kind of its row.
std::vector<qvui::CommandInfo> DrawingActions() {
  // A tool shows itself marked while it is the current one.
  std::vector<CommandInfo> actions = Attached(kDrawingTools, CommandKind::kCheck);
  // The loop keeps the temporary vector alive to its end, so its records can be moved out instead
  // of copied.
  for (CommandInfo& info : Attached(kClickAssignTools, CommandKind::kCheck)) actions.push_back(std::move(info));
  // Ends the click-assign mode (on the Edit menu only; the bar's Select
  // ends it there).
  const Row off[] = {{qv::views::kCmdCaOff, "assign.off", "&Off", "", "Turn click assign off", "tool-select"}};
  for (CommandInfo& info : Attached(off)) actions.push_back(std::move(info));
  return actions;
}

// Gives Exit and the five recent-project entries. The ids run from kFirstRecentFile without a gap,
// and the File menu lists the same five, so a change of the count here has to be made there as
// well.
std::vector<qvui::CommandInfo> SessionActions() {
  const Row exit[] = {{cmd::kExit, "file.exit", "E&xit", "Ctrl+Q", "", "application-exit"}};
  std::vector<CommandInfo> actions = Attached(exit);
  for (UINT i = 0; i < 5; ++i) {
    // Ids count from 0 and names from 1: i = 2 gives the id kFirstRecentFile + 2, the label "&3
    // Recent Project" and the name "file.recent3".
    const std::string number = std::to_string(i + 1);
    const std::string label = "&" + number + " Recent Project";
    // The row borrows label's characters, and label lives until MakeInfo has made strings of them.
    // As the prompt is empty, tip and status-bar text are both the menu name, "3 Recent Project"
    // for i = 2.
    CommandInfo info = MakeInfo({cmd::kFirstRecentFile + i, "", label.c_str(), "", "", "file-recent"},
                                CommandKind::kNormal, "file.recent" + number);
    AttachFrameCommand(info);
    actions.push_back(std::move(info));
  }
  return actions;
}

// Merges two commands that share an id. The result keeps the id, name, label and remaining fields
// of other, while its rules and handler ask present on each call and follow situated when that
// holds. A command offered by two menus thus acts on the menu that is open, without a second
// record for the id.
qvui::CommandInfo OneActionForTwoMenus(qvui::CommandInfo other, qvui::CommandInfo situated,
                                       bool (*present)(const void* context)) {
  qvui::CommandInfo made = other;
  const auto choose = [present](const qvui::CommandRule& there, const qvui::CommandRule& elsewhere) {
    return qvui::CommandRule(
        [present, there, elsewhere](const void* c) { return present(c) ? there(c) : elsewhere(c); });
  };
  made.enabledWhen = choose(situated.enabledWhen, other.enabledWhen);
  // Left empty when neither side has a check rule, so that IsEmpty still tells a plain command
  // from a checked one.
  if (!situated.checkedWhen.IsEmpty() || !other.checkedWhen.IsEmpty())
    made.checkedWhen = choose(situated.checkedWhen, other.checkedWhen);
  // The side is chosen first and then tested: if the chosen side has no handler nothing runs, and
  // the other side's handler is not used in its place.
  made.run = [present, there = situated.run, elsewhere = other.run](void* c) {
    const qvui::CommandHandler& run = present(c) ? there : elsewhere;
    if (run) run(c);
  };
  return made;
}

namespace {

// Rules and handlers get their context as an untyped pointer. The cast checks nothing, so the
// pointer must lead to a CommandContext and must not be null.
const CommandContext& Of(const void* c) { return *static_cast<const CommandContext*>(c); }
// Each of the Situation functions fetches one menu's context for the records of that menu. A null
// pointer stands for a menu that is not open, which is what the Open tests look at.
qv::views::PageMenuContext* PageSituation(const void* c) { return Of(c).pageMenu; }
CPrjTreeModel::MenuContext* ProjectTreeSituation(const void* c) { return Of(c).projectTreeMenu; }
CResTreeModel::MenuContext* ResourceTreeSituation(const void* c) { return Of(c).resourceTreeMenu; }
qv::propgrid::GridMenuContext* GridSituation(const void* c) { return Of(c).gridMenu; }
// Plain functions rather than capturing lambdas, because OneActionForTwoMenus takes present as a
// bare function pointer.
bool ProjectTreeOpen(const void* c) { return Of(c).projectTreeMenu != nullptr; }
bool ResourceTreeOpen(const void* c) { return Of(c).resourceTreeMenu != nullptr; }
qv::views::RichPageMenuContext* RichPageSituation(const void* c) { return Of(c).richPageMenu; }
bool RichPageOpen(const void* c) { return Of(c).richPageMenu != nullptr; }

// The rich page's container menu numbers some of its entries as the page
// menu and the project tree number theirs: one action each, run on the
// menu that was opened, with that menu's text.
void AddRichPageMenuActions(std::vector<qvui::CommandInfo>& actions) {
  // Holds positions, not pointers, since push_back may move the records. What this function adds
  // is not entered, so rich page items are matched against the earlier menus only.
  std::map<UINT, size_t> taken;
  for (size_t i = 0; i < actions.size(); ++i) taken[actions[i].id] = i;
  for (qvui::CommandInfo& info : qv::views::RichPageMenuActionRecords(RichPageSituation)) {
    const auto shared = taken.find(info.id);
    if (shared == taken.end()) {
      actions.push_back(std::move(info));
      continue;
    }
    // This reference is good for the rest of the pass, as this branch adds nothing to the vector.
    qvui::CommandInfo& other = actions[shared->second];
    // Both texts are taken before the merge, which moves from info and other. The merged record
    // keeps the other menu's label, so a rich page entry without a text function gets one that
    // returns its own label; otherwise the rich page would have only the other menu's wording.
    qvui::CommandText there = info.textWhen;
    if (!there) there = [label = info.label](const void*) { return label; };
    qvui::CommandText elsewhere = other.textWhen;
    other = OneActionForTwoMenus(std::move(other), std::move(info), RichPageOpen);
    // Asks again on each call which menu is open. If the rich page is not, and the other command
    // has no text function, the result is an empty string.
    other.textWhen = [there = std::move(there), elsewhere = std::move(elsewhere)](const void* c) {
      return RichPageOpen(c) ? there(c) : elsewhere ? elsewhere(c) : std::string();
    };
  }
}

}  // namespace

// Collects the records of the five context menus. The order matters: a resource tree command can
// only be merged with a project tree record that is already in place, and the rich page goes last
// because it is matched against all the others.
std::vector<qvui::CommandInfo> ContextMenuActions() {
  std::vector<qvui::CommandInfo> actions = qv::views::PageMenuActionRecords(PageSituation);
  // Positions of the project tree's records by id. Page menu records are not in it, so a resource
  // tree command is merged only with its project tree counterpart.
  std::map<UINT, size_t> projectTree;
  for (qvui::CommandInfo& info : CPrjTreeModel::MenuActionRecords(ProjectTreeSituation)) {
    // The tree's Run Quiet Backup is the Compile and Run tool's action.
    if (info.id == cmd::kRunQuietBackup) continue;
    // The size before push_back is the position the record is about to take.
    projectTree[info.id] = actions.size();
    actions.push_back(std::move(info));
  }
  for (qvui::CommandInfo& info : CResTreeModel::MenuActionRecords(ResourceTreeSituation)) {
    // The project commands both trees offer are one action each, run on
    // the tree the menu was opened on.
    if (auto shared = projectTree.find(info.id); shared != projectTree.end())
      actions[shared->second] = OneActionForTwoMenus(actions[shared->second], std::move(info), ResourceTreeOpen);
    else
      actions.push_back(std::move(info));
  }
  for (qvui::CommandInfo& info : qv::propgrid::GridMenuActionRecords(GridSituation)) actions.push_back(std::move(info));
  AddRichPageMenuActions(actions);
  return actions;
}

// Supplies the merge for the command that ContextMenuActions leaves out. The frame's record is the
// base, and the tree's rules and handler apply while the project tree menu is open. If the tree
// offers no such command, the frame's record comes back unchanged.
qvui::CommandInfo ProjectTreeRunQuietBackup(qvui::CommandInfo frameAction) {
  for (qvui::CommandInfo& info : CPrjTreeModel::MenuActionRecords(ProjectTreeSituation))
    if (info.id == cmd::kRunQuietBackup)
      return OneActionForTwoMenus(std::move(frameAction), std::move(info), ProjectTreeOpen);
  return frameAction;
}

// Pairs each set with the name of its owner. The builders run on every call and nothing is kept
// here, so a caller that needs the records more than once should hold on to the result.
std::vector<ActionOwner> ToolActionSets() {
  return {{"context menus", ContextMenuActions()},
          {"compile and run", CompileAndRunActions()},
          {"upload", UploadActions()},
          {"themes", ThemeActions()},
          {"project", ProjectActions()},
          {"page editing", PageEditingActions()},
          {"layout", LayoutActions()},
          {"help", HelpActions()},
          {"printing", PrintingActions()},
          {"options", OptionsActions()},
          {"format bars", FormatActions()},
          {"drawing", DrawingActions()},
          {"session", SessionActions()}};
}

// Built on the first call and shared by reference from then on. An entry {0} is a separator, a
// number alone is a command id, and MenuEntry with a title is a submenu. Handlers and rules come
// from the action with the same id; ActionSpaceFaults reports an id that has no action.
const std::vector<MenuDefinition>& MainMenu() {
  static const std::vector<MenuDefinition> menu = {
      {"&File",
       {{cmd::kNew},
        {cmd::kOpen},
        {cmd::kImportArchive},
        {cmd::kImportProjectPackage},
        {cmd::kClose},
        {0},
        {cmd::kSave},
        {cmd::kSaveAs},
        {cmd::kExportArchive},
        {cmd::kExportArchiveWithQvz},
        {cmd::kGenerateProjectDocument},
        {cmd::kGenerateDocFromPackage},
        {0},
        {cmd::kImportResources},
        {cmd::kImportSounds},
        {0},
        {cmd::kPrint},
        {cmd::kPrintPreview},
        {cmd::kPrintAllPages},
        {0},
        {cmd::kUploadMenu},
        {0},
        {cmd::kFirstRecentFile},
        {cmd::kFirstRecentFile + 1},
        {cmd::kFirstRecentFile + 2},
        {cmd::kFirstRecentFile + 3},
        {cmd::kFirstRecentFile + 4},
        {0},
        {cmd::kExit}}},
      {"&Edit",
       {{cmd::kUndo},
        {cmd::kRedo},
        {0},
        {cmd::kCut},
        {cmd::kCopy},
        {cmd::kPaste},
        {cmd::kPasteSpecial},
        {qv::views::kCmdDelete},
        {0},
        {cmd::kSelectAll},
        {0},
        {cmd::kThemeStyle},
        {cmd::kPageThemeStyle},
        {0},
        // The click-assign modes, in the order of their mode numbers.
        MenuEntry("Click A&ssign", {{33137},
                                    {33138},
                                    {33139},
                                    {33141},
                                    {33140},
                                    {32934},
                                    {32940},
                                    {33105},
                                    {33172},
                                    {32942},
                                    {32943},
                                    {32944},
                                    {33195},
                                    {32945},
                                    {32946},
                                    {32947},
                                    {33196},
                                    {33167},
                                    {33246},
                                    {33256},
                                    {33302},
                                    {0},
                                    {qv::views::kCmdCaOff}}),
        MenuEntry("Clear &Join Numbers on Page", {{33178}, {33179}, {33180}, {33181}})}},
      {"D&isplay",
       {{qv::views::kCmdToggleGrid},
        {qv::views::kCmdToggleSnap},
        {qv::views::kCmdToggleRuler},
        {0},
        {qv::views::kCmdToggleJoinNumbers},
        {qv::views::kCmdToggleGroupMarks},
        {qv::views::kCmdRefresh},
        {qv::views::kCmdToggleHighlightSubpages},
        {0},
        {qv::views::kCmdZoomQuarter},
        {qv::views::kCmdZoomHalf},
        {qv::views::kCmdZoom1},
        {qv::views::kCmdZoom2},
        {qv::views::kCmdZoom4},
        {0},
        {qv::views::kCmdToggleVideoGrid},
        {qv::views::kCmdListSubpages}}},
      // The alignments are on the layout bar; the stacking order is here.
      {"&Layout",
       {MenuEntry("De&pth", {{qv::views::kCmdMoveToFront},
                             {qv::views::kCmdMoveToBack},
                             {qv::views::kCmdMoveForward},
                             {qv::views::kCmdMoveBackward}})}},
      {"&Project",
       {{cmd::kNewPage},
        {cmd::kNewSubpage},
        {cmd::kNewPopupWindow},
        {cmd::kPageFromTemplate},
        {cmd::kNewFolder},
        {0},
        {cmd::kCompileProject},
        {cmd::kRunAs},
        {cmd::kRunAsDialog},
        {cmd::kPreviewProject},
        {cmd::kMemoryUsage},
        {0},
        {cmd::kOpenAllPages},
        {cmd::kInsertRemap},
        {cmd::kDeleteRemap},
        {0},
        {cmd::kJoinManager},
        MenuEntry("&Clear Join Numbers on Project", {{cmd::kClearAllJoins},
                                                     {cmd::kClearAnalogJoins},
                                                     {cmd::kClearDigitalJoins},
                                                     {cmd::kClearSerialJoins},
                                                     {cmd::kClearKelvoObjectIds}}),
        {cmd::kClearImageCache},
        {cmd::kClearFontCache},
        {0},
        {cmd::kRotateLayout},
        {cmd::kResetRotatedLayout},
        {0},
        {cmd::kProjectProperties}}},
      {"&Tools", {{cmd::kHardButtonManager}, {cmd::kSoundManager}, {cmd::kThemeManager}, {0}, {cmd::kAddressBook}}},
      {"&Options",
       {{cmd::kShowWorkspace},
        {cmd::kPropertyGrid},
        {cmd::kMessageLog},
        {cmd::kControlBrowser},
        MenuEntry("&ToolBars", {{cmd::kProjectTools},
                                {cmd::kDrawingTools},
                                {cmd::kLayoutTools},
                                {cmd::kEditorBar},
                                {cmd::kClickAssignBar},
                                {cmd::kStatusBar},
                                {cmd::kKelvoFontBar},
                                {0},
                                {cmd::kSmallIcons},
                                {cmd::kLargeIcons}}),
        {0},
        {cmd::kObjectDisplay},
        {0},
        MenuEntry("&Preferences",
                  {{cmd::kPreferences}, {cmd::kProjectDefaults}, {cmd::kObjectDefaults}, {cmd::kThemeLibrary}}),
        {0},
        {cmd::kDefaultLayout}}},
      {"&Window",
       {{cmd::kCloseAll},
        {cmd::kMinimizeAll},
        {0},
        {cmd::kCascade},
        {cmd::kTileHorz},
        {cmd::kTileVert},
        {cmd::kArrangeIcons}}},
      {"&Help",
       {{cmd::kHelpContents},
        {cmd::kHelp},
        {0},
        {cmd::kWhatsNew},
        {cmd::kWebSite},
        {0},
        {cmd::kDatabaseAbout},
        {cmd::kAbout}}},
  };
  return menu;
}

// Built once and shared, like the main menu. The titles are more than labels: ContextMenu finds a
// menu by them, so renaming one means changing the callers that ask for it. The menus whose items
// the libraries define are gathered by LibraryContextMenus instead.
const std::vector<MenuDefinition>& ContextMenus() {
  static const std::vector<MenuDefinition> menus = {
      {"Page Tab",
       {{cmd::kCopyPage},
        {cmd::kPastePage},
        {cmd::kDeletePage},
        {cmd::kRenamePage},
        {cmd::kSavePageAs},
        {cmd::kMarkFirstPage}}},
      {"Run Project", {{cmd::kRunAsDialog}}},
      // Help only for a line the help explains.
      {"Message Log",
       {{cmd::kLogCopy},
        {0},
        {cmd::kLogSelectAll},
        {cmd::kLogClear},
        {0},
        {cmd::kLogClose},
        {0},
        MenuEntry::WhenEnabled(cmd::kLogHelp)}},
  };
  return menus;
}

// Needs the exact title, case included. An unknown title gives an empty menu instead of an error,
// so a misspelt one shows up as a menu without entries. The static none keeps the returned
// reference valid after the call.
const MenuDefinition& ContextMenu(const std::string& title) {
  static const MenuDefinition none;
  for (const MenuDefinition& menu : ContextMenus())
    if (menu.title == title) return menu;
  return none;
}

// In the button lists 0 is a separator. The last list of a bar names the buttons that drop a list,
// and repeats ids from that bar's own buttons. An id may stand in more than one bar: 32770 is in
// ClickAssign and in DrawingTools, and both refer to the same action.
const std::vector<ToolBarDefinition>& ToolBars() {
  static const std::vector<ToolBarDefinition> bars = {
      {"ProjectTools",
       "Project Management",
       61545,
       {32799, 32805, 57603, 0,     33034, 0,     32963, 33248, 0,     32798, 32870, 33273,
        0,     57607, 0,     57635, 57634, 57637, 0,     57643, 57644, 0,     33203, 33124,
        33260, 0,     33204, 0,     57670, 57664, 33031, 0,     33291, 61932, 33311},
       // Undo and Redo drop the list of their steps, New Page and New
       // Subpage the page styles of the project's theme, Run Project its
       // run menu.
       {32798, 32870, 57643, 57644, 61932}},
      {"ClickAssign",
       "Click Assign Object Properties",
       61570,
       {32770, 0,     33137, 33138, 33139, 33302, 33141, 33140, 0, 32934, 32940, 33105, 33172, 33256, 0,     32942,
        32943, 32944, 33195, 0,     32945, 0,     32946, 33196, 0, 32947, 33246, 0,     33167, 0,     33265, 33266},
       {}},
      {"LayoutTools",
       "Page Layout",
       61546,
       {33005, 33006, 33008, 33007, 33009, 33010, 33276, 33277, 33011, 33012, 33013, 33028, 33027, 33029, 33199, 33200},
       {}},
      {"DrawingTools",
       "Objects Drawing",
       61547,
       {32770, 0,     33280, 0,     32771, 32775, 32774, 32778, 32887, 0, 32772, 32885, 32873, 0,     32776, 32777,
        32888, 33115, 32891, 32889, 0,     32990, 0,     32948, 32949, 0, 32890, 33234, 33233, 33255, 33264},
       // Every tool that draws an object of a kind with styles: its arrow
       // offers them (not the selection tools and the subpage).
       {32771, 32775, 32774, 32778, 32887, 32772, 32885, 32776, 32777, 32888, 33115,
        32891, 32889, 32990, 32948, 32949, 32890, 33234, 33233, 33255, 33264}},
  };
  return bars;
}

namespace {

// What is wrong with the entry of the id in the menu or bar: it names no
// action, or one without a handler; with `rules`, also one without its
// enable rule or, for a check action, its check rule. Empty when sound.
std::string EntryFault(const qvui::CommandRegistry& actions, UINT id, const std::string& where, bool rules) {
  // Stops at the first fault, so one entry gives at most one line, for example "context menu Page:
  // 33137 has no handler". The test for a missing record has to come first, as the later ones read
  // the record.
  const CommandInfo* info = actions.Find(id);
  const std::string said = where + ": " + std::to_string(id);
  if (!info) return said + " is no action";
  if (!info->run) return said + " has no handler";
  // ActionSpaceFaults leaves the rule tests out by passing false, because it has already tested
  // the rules of every registered action.
  if (rules && info->enabledWhen.IsEmpty()) return said + " has no enable rule";
  if (rules && info->kind == CommandKind::kCheck && info->checkedWhen.IsEmpty()) return said + " has no check rule";
  return std::string();
}

// The ids the items of a library's menu name (separators and generated
// entries name none).
template <class Item>
std::vector<UINT> ItemIds(const std::vector<Item>& items) {
  // Serves item types with a generate field. The two overloads below are no templates, so they win
  // for their own item types, which are tested by id alone. The order of the items is kept, and
  // with it the order of the fault lines.
  std::vector<UINT> ids;
  for (const Item& item : items)
    if (!item.generate && item.id != 0) ids.push_back(static_cast<UINT>(item.id));
  return ids;
}
std::vector<UINT> ItemIds(const std::vector<qv::views::RichPageMenuItem>& items) {
  std::vector<UINT> ids;
  for (const qv::views::RichPageMenuItem& item : items)
    if (item.id != 0) ids.push_back(item.id);
  return ids;
}
std::vector<UINT> ItemIds(const std::vector<qv::propgrid::GridMenuItem>& items) {
  std::vector<UINT> ids;
  for (const qv::propgrid::GridMenuItem& item : items)
    if (item.id != 0) ids.push_back(static_cast<UINT>(item.id));
  return ids;
}

}  // namespace

// Checks one context menu against the registry, rules included. The lines follow the order of
// entries, and a faulty id that is listed twice is reported twice.
std::vector<std::string> MenuEntryFaults(const std::string& title, const std::vector<UINT>& entries,
                                         const qvui::CommandRegistry& actions) {
  std::vector<std::string> faults;
  for (UINT id : entries)
    if (std::string fault = EntryFault(actions, id, "context menu " + title, true); !fault.empty())
      faults.push_back(std::move(fault));
  return faults;
}

// Reduces the menus defined by the libraries to the ids of their commands. The titles go into the
// fault lines, as in "context menu Page".
std::vector<LibraryMenu> LibraryContextMenus() {
  return {{"Page", ItemIds(qv::views::PageMenuItems())},
          {"Project Tree", ItemIds(CPrjTreeModel::MenuItems())},
          {"Resource Tree", ItemIds(CResTreeModel::MenuItems())},
          {"Property Grid", ItemIds(qv::propgrid::GridMenuItems())},
          {"Rich Page", ItemIds(qv::views::RichPageMenuItems())}};
}

// Stricter than the menu walk in ActionSpaceFaults: an entry must also have its enable rule and,
// for a check command, its check rule.
std::vector<std::string> ContextMenuFaults(const qvui::CommandRegistry& actions) {
  std::vector<std::string> faults;
  for (const LibraryMenu& menu : LibraryContextMenus())
    for (std::string& fault : MenuEntryFaults(menu.title, menu.entries, actions)) faults.push_back(std::move(fault));
  return faults;
}

// Looks at the command space from both sides: first each registered action for what it lacks, then
// the ids used by menus, bars and zoom entries for an action with a handler. An action without a
// handler that also stands in a menu is therefore reported in both passes. The library menus are
// left to ContextMenuFaults.
std::vector<std::string> ActionSpaceFaults(const qvui::CommandRegistry& actions) {
  std::vector<std::string> faults;
  const auto said = [](UINT id, const std::string& name) { return std::to_string(id) + " " + name; };
  for (const CommandInfo& info : actions.All()) {
    if (!info.run) faults.push_back("no handler: " + said(info.id, info.name));
    if (info.enabledWhen.IsEmpty()) faults.push_back("no enable rule: " + said(info.id, info.name));
    if (info.kind == CommandKind::kCheck && info.checkedWhen.IsEmpty())
      faults.push_back("no check rule: " + said(info.id, info.name));
  }
  // Separators have id 0 and are passed over, since they name no action.
  const auto names = [&](UINT id, const std::string& where) {
    if (id == 0) return;
    if (std::string fault = EntryFault(actions, id, where, false); !fault.empty()) faults.push_back(std::move(fault));
  };
  // A std::function, because the lambda calls itself for submenus and needs a declared type for
  // that. The path grows on the way down: a fault under Click Assign begins with "&Edit > Click
  // A&ssign".
  std::function<void(const std::vector<MenuEntry>&, const std::string&)> walk = [&](const std::vector<MenuEntry>& items,
                                                                                    const std::string& where) {
    for (const MenuEntry& entry : items) {
      if (!entry.submenu.empty())
        walk(entry.entries, where + " > " + entry.submenu);
      else
        names(entry.id, where);
    }
  };
  for (const MenuDefinition& menu : MainMenu()) walk(menu.entries, menu.title);
  for (const MenuDefinition& menu : ContextMenus()) walk(menu.entries, "context menu " + menu.title);
  for (const ToolBarDefinition& bar : ToolBars())
    for (UINT id : bar.buttons) names(id, bar.pane);
  for (UINT id : kFormatBarButtons) names(id, "FormatBar");
  for (UINT id : kKelvoFontBarButtons) names(id, "KelvoFontBar");
  // The zoom entries the Display menu swaps for a page's kind.
  for (bool container : {false, true})
    for (const StyleMenuItem& item : CStyleMenus::ZoomItems(container))
      if (item.kind == StyleMenuItem::kCommand) names(item.id, "Display zoom");
  return faults;
}

// Gives a button's tip, cut to 80 characters; id 0 has none. Undo and Redo take a fixed text here,
// whatever their tooltip holds, which says that nothing can be undone or redone. The text for an
// actual step comes in through UndoToolTip.
std::string ToolTipText(const qvui::CommandInfo& info) {
  if (info.id == 0) return std::string();
  std::string text = info.id == cmd::kUndo   ? "Can't &Undo\tCtrl+Z"
                     : info.id == cmd::kRedo ? "Can't &Redo\tCtrl+Y"
                                             : info.tooltip;
  if (text.size() > 80) text.resize(80);
  return text;
}

// Shows the menu's Undo or Redo text if there is one. Otherwise a blank record with just the id is
// enough, because ToolTipText picks the fixed text by id.
std::string UndoToolTip(UINT id, const std::string& menuText) {
  qvui::CommandInfo button;
  button.id = id;
  std::string text = menuText.empty() ? ToolTipText(button) : menuText;
  // Needed for menuText, which has not been through ToolTipText and its limit.
  if (text.size() > 80) text.resize(80);
  return text;
}

}  // namespace qv::windows
