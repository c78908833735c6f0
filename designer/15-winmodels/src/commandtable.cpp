#include "qvwinmodels/commandtable.h"

#include <map>

#include "qvpageview/viewcommands.h"
#include "qvwinmodels/framecommands.h"

namespace qv::windows {

namespace {

using qvui::CommandInfo;
using qvui::CommandKind;

struct Row {
  UINT id;
  const char* name;
  const char* label;
  const char* accel;
  const char* tip;
  const char* icon;  // two characters of the glyph drawn for the button
  CommandKind kind = CommandKind::kNormal;
};

// The rows of the registry; each gets its handler and rule from
// AttachFrameCommand (framecommands.cpp).
const Row kRows[] = {
    // File
    {cmd::kNew, "file.new", "&New Project...", "Ctrl+N", "New project", "Nw"},
    {cmd::kOpen, "file.open", "&Open...", "Ctrl+O", "Open project", "Op"},
    {cmd::kClose, "file.close", "&Close", "", "Close project", ""},
    {cmd::kSave, "file.save", "&Save", "Ctrl+S", "Save project", "Sv"},
    {cmd::kSaveAs, "file.saveas", "Save Project &As...", "", "Save project as", ""},
    {cmd::kImportResources, "file.import", "&Import Resource(s)...", "", "Import resources", "Im"},
    {cmd::kImportSounds, "file.importsounds", "Import &Sound(s)...", "", "Import sounds", ""},
    {cmd::kPrint, "file.print", "&Print...", "Ctrl+P", "Print", "Pr"},
    {cmd::kPrintPreview, "file.printpreview", "Print Pre&view", "", "Print preview", ""},
    {cmd::kUploadMenu, "file.upload", "&Upload Project...", "", "Upload project", ""},
    {cmd::kUploadToolBar, "file.uploadbar", "Upload Project", "", "Upload project", "Up"},
    {cmd::kUploadTool, "file.uploadtool", "Kestro...", "", "Upload tool", "Ks"},
    {cmd::kExit, "file.exit", "E&xit", "Alt+F4", "Exit", ""},
    // Edit
    {cmd::kUndo, "edit.undo", "&Undo", "Ctrl+Z", "Undo", "Un"},
    {cmd::kRedo, "edit.redo", "&Redo", "Ctrl+Y", "Redo", "Re"},
    {cmd::kCut, "edit.cut", "Cu&t", "Ctrl+X", "Cut", "Ct"},
    {cmd::kCopy, "edit.copy", "&Copy", "Ctrl+C", "Copy", "Cp"},
    {cmd::kPaste, "edit.paste", "&Paste", "Ctrl+V", "Paste", "Ps"},
    {cmd::kPasteSpecial, "edit.pastespecial", "Paste Special...", "Ctrl+Shift+V",
     "Paste and adjust join values to elyminate conflicts", ""},
    {qv::views::kCmdDelete, "edit.delete", "&Delete", "", "Delete", ""},
    {cmd::kSelectAll, "edit.selectall", "Select &All", "Ctrl+A", "Select all", ""},
    {cmd::kCopyPage, "edit.copypage", "Copy Pa&ge", "", "Copy page", ""},
    {cmd::kPastePage, "edit.pastepage", "Paste Pag&e", "", "Paste page", ""},
    {cmd::kDeletePage, "edit.deletepage", "Delete Page", "", "Delete page", ""},
    {cmd::kRenamePage, "edit.renamepage", "Re&name Page...", "", "Rename page", ""},
    {cmd::kMarkFirstPage, "edit.markfirstpage", "Mark Page as &First", "", "Mark page as first", "", CommandKind::kCheck},
    {cmd::kThemeStyle, "edit.themestyle", "Theme St&yle...", "", "Theme Style", ""},
    {cmd::kPageThemeStyle, "edit.pagethemestyle", "Page The&me Style...", "", "Page theme style", ""},
    // Project
    {cmd::kNewPage, "project.newpage", "New &Page", "", "New page", "Pg", CommandKind::kDropDown},
    {cmd::kNewSubpage, "project.newsubpage", "New &Subpage", "", "New subpage", "Sb", CommandKind::kDropDown},
    {cmd::kNewPopupWindow, "project.newpopup", "New Pop&up Window", "", "New popup window", ""},
    {cmd::kNewFolder, "project.newfolder", "New &Folder", "", "New folder", "Fo"},
    {cmd::kCompileProject, "project.compile", "Compi&le Project...", "F12", "Compile project", "Cm"},
    {cmd::kRunAs, "project.runas", "&Run Project", "", "Run project as", "Ru", CommandKind::kDropDown},
    {cmd::kRunAsDialog, "project.runasdialog", "Run &As...", "", "Run project as", ""},
    {cmd::kMemoryUsage, "project.memory", "&Memory Usage", "", "Memory usage", ""},
    {cmd::kPreviewProject, "project.preview", "Pre&view Project...", "", "Preview project", ""},
    {cmd::kOpenAllPages, "project.openall", "Open All &Pages", "", "Open all pages", ""},
    {cmd::kInsertRemap, "project.insertremap", "&Insert Remap File...", "", "Insert remap file", ""},
    {cmd::kDeleteRemap, "project.deleteremap", "&Delete Remap File", "", "Delete remap file", ""},
    {cmd::kPageFromTemplate, "project.pagetemplate", "Page from Template...", "", "Page from template", "Gr"},
    {cmd::kProjectProperties, "project.properties", "Project Properti&es...", "", "Project properties", ""},
    {cmd::kRotateLayout, "project.rotate", "&Rotate Page/Subpage Layout", "Ctrl+R", "Rotate page layout", "Ro",
     CommandKind::kCheck},
    // View and Options
    {cmd::kShowWorkspace, "view.workspace", "Show &Workspace", "", "Workspace", "Ws", CommandKind::kCheck},
    {cmd::kPropertyGrid, "view.propertygrid", "P&roperty Grid", "", "Property grid", "PG", CommandKind::kCheck},
    {cmd::kMessageLog, "view.messagelog", "&Message Log", "", "Message log", "Lg", CommandKind::kCheck},
    {cmd::kControlBrowser, "view.controlbrowser", "Kelvo Graphics &Control Browser", "", "Control browser", "CB",
     CommandKind::kCheck},
    {cmd::kProjectTools, "view.projecttools", "&Project Tools", "", "", "", CommandKind::kCheck},
    {cmd::kDrawingTools, "view.drawingtools", "&Drawing Tools", "", "", "", CommandKind::kCheck},
    {cmd::kLayoutTools, "view.layouttools", "&Layout Tools", "", "", "", CommandKind::kCheck},
    {cmd::kEditorBar, "view.editorbar", "&Editor Bar", "", "", "", CommandKind::kCheck},
    {cmd::kClickAssignBar, "view.clickassign", "&Click Assign Bar", "", "", "", CommandKind::kCheck},
    {cmd::kStatusBar, "view.statusbar", "&Status Bar", "", "", "", CommandKind::kCheck},
    {cmd::kKelvoFontBar, "view.kelvofontbar", "Kelvo Graphics Font Bar", "", "", "", CommandKind::kCheck},
    {cmd::kSmallIcons, "view.smallicons", "&Small Icons", "", "", "", CommandKind::kCheck},
    {cmd::kLargeIcons, "view.largeicons", "&Large Icons", "", "", "", CommandKind::kCheck},
    {cmd::kObjectDisplay, "options.morvisk", "&Morvisk", "", "Object display", "Mv", CommandKind::kCheck},
    {cmd::kPreferences, "options.application", "&Application...", "", "Application preferences", ""},
    {cmd::kProjectDefaults, "options.projectdefaults", "&Project Defaults...", "", "", ""},
    {cmd::kObjectDefaults, "options.objectdefaults", "Edit object defaults", "", "", ""},
    {cmd::kThemeLibrary, "options.themelibrary", "&Theme Library...", "", "", ""},
    {cmd::kDefaultLayout, "options.defaultlayout", "Set Kelvo Graphics Default Layout", "", "", ""},
    {cmd::kXmlViewer, "options.xmlviewer", "&XML Viewer...", "", "", ""},
    // Window
    {cmd::kArrangeIcons, "window.arrange", "&Arrange Icons", "", "", ""},
    {cmd::kCascade, "window.cascade", "&Cascade", "", "", ""},
    {cmd::kTileHorz, "window.tilehorz", "Tile &Horizontally", "", "", ""},
    {cmd::kTileVert, "window.tilevert", "Tile &Vertically", "", "", ""},
    // Help
    {cmd::kHelp, "help.topic", "&Help...", "F1", "Help", "?"},
    {cmd::kHelpContents, "help.contents", "&Help Topics", "", "", ""},
    {cmd::kDatabaseAbout, "help.database", "About Device &Database...", "", "", ""},
    {cmd::kAbout, "help.about", "&About Quorvel...", "", "About", "i"},
    {cmd::kWhatsNew, "help.whatsnew", "What's &New", "", "What's new", "WN"},
    {cmd::kWebSite, "help.website", "Norvane on the &Web", "", "Norvane on the web", "W"},
    // Page layout tool bar
    {33005, "layout.alignleft", "Align &Left", "", "Align left", "AL"},
    {33006, "layout.alignright", "Align &Right", "", "Align right", "AR"},
    {33008, "layout.alignbottom", "Align &Bottom", "", "Align bottom", "AB"},
    {33007, "layout.aligntop", "Align &Top", "", "Align top", "AT"},
    {33009, "layout.spaceacross", "Space Evenly Across Page", "", "Space evenly across the page", "SA"},
    {33010, "layout.spacedown", "Space Evenly Down Page", "", "Space evenly down the page", "SD"},
    {33276, "layout.spaceacrossobj", "Space Evenly Across Between Objects", "", "Space evenly across", "sa"},
    {33277, "layout.spacedownobj", "Space Evenly Down Between Objects", "", "Space evenly down", "sd"},
    {33011, "layout.samewidth", "Same &Width", "", "Same width", "W="},
    {33012, "layout.sameheight", "Same &Height", "", "Same height", "H="},
    {33013, "layout.samesize", "Same Width and Height", "", "Same width and height", "S="},
    {33028, "layout.centrehorz", "Centre Horizontally", "", "Centre horizontally", "CH"},
    {33027, "layout.centrevert", "Centre Vertically", "", "Centre vertically", "CV"},
    {33029, "layout.snapback", "Snap Back Inside", "", "Snap back inside the page", "Sn"},
    {33199, "layout.horzcentres", "Horizontal Centres", "", "Align horizontal centres", "hc"},
    {33200, "layout.vertcentres", "Vertical Centres", "", "Align vertical centres", "vc"},
    // Format bar
    {cmd::kApplyColor, "format.applycolor", "Apply Color", "", "Apply color", "Co"},
    {cmd::kBold, "format.bold", "&Bold", "Ctrl+B", "Bold", "B", CommandKind::kCheck},
    {cmd::kItalic, "format.italic", "&Italic", "Ctrl+I", "Italic", "I", CommandKind::kCheck},
    {cmd::kUnderline, "format.underline", "&Underline", "Ctrl+U", "Underline", "U", CommandKind::kCheck},
    {cmd::kThemeStyle, "format.themestyle", "Theme Style", "", "Theme style", "TS", CommandKind::kDropDown},
    // Zoom
    {cmd::kZoomIn, "zoom.in", "Zoom In", "Ctrl++", "Zoom in", ""},
    {cmd::kZoomOut, "zoom.out", "Zoom Out", "Ctrl+-", "Zoom out", ""},
    {cmd::kZoomReset, "zoom.reset", "Zoom Reset", "Ctrl+0", "Zoom reset", ""},
};

// The drawing and click-assign tools: one tool per object kind or
// property; their handlers come with the page views.
const UINT kDrawingTools[] = {32771, 32775, 32774, 32778, 32887, 32772, 32885, 32873, 32776, 32777, 32888, 33115,
                              32891, 32889, 32990, 32948, 32949, 32890, 33234, 33233, 33255, 33264};
const UINT kClickAssignTools[] = {33137, 33138, 33139, 33302, 33141, 33140, 32934, 32940, 33105, 33172, 33256,
                                  32942, 32943, 32944, 33195, 32945, 32946, 33196, 32947, 33246, 33167, 33265, 33266};

qvui::CommandRegistry Build() {
  qvui::CommandRegistry registry;
  auto add = [&registry](CommandInfo info) {
    AttachFrameCommand(info);
    registry.Add(std::move(info));
  };
  for (const Row& row : kRows) add(CommandInfo(row.id, row.name, row.label, row.accel, row.tip, row.tip, row.icon, row.kind));
  add(CommandInfo(cmd::kSelectTool, "draw.select", "&Select", "", "Select", "Select", "Sl", CommandKind::kDropDown));
  add(CommandInfo(cmd::kDirectSelect, "draw.directselect", "&Direct Select", "", "Direct select", "Direct select", "DS",
                  CommandKind::kDropDown));
  int n = 1;
  for (UINT id : kDrawingTools) {
    const std::string number = std::to_string(n++);
    add(CommandInfo(id, "draw.tool" + number, "Drawing Tool " + number, "", "Drawing tool " + number,
                    "Drawing tool " + number, "D" + number, CommandKind::kDropDown));
  }
  n = 1;
  for (UINT id : kClickAssignTools) {
    const std::string number = std::to_string(n++);
    add(CommandInfo(id, "assign.tool" + number, "Click Assign " + number, "", "Click assign " + number,
                    "Click assign " + number, "A" + number, CommandKind::kCheck));
  }
  for (UINT i = 0; i < 5; ++i)
    add(CommandInfo(cmd::kFirstRecentFile + i, "file.recent" + std::to_string(i + 1),
                    "&" + std::to_string(i + 1) + " Recent Project", "", "", "", ""));
  return registry;
}

}  // namespace

const qvui::CommandRegistry& ProgramCommands() {
  static const qvui::CommandRegistry registry = Build();
  return registry;
}

const std::vector<MenuDefinition>& MainMenu() {
  static const std::vector<MenuDefinition> menu = {
      {"&File",
       {{cmd::kNew}, {cmd::kOpen}, {cmd::kClose}, {0}, {cmd::kSave}, {cmd::kSaveAs}, {0}, {cmd::kImportResources},
        {cmd::kImportSounds}, {0}, {cmd::kPrint}, {cmd::kPrintPreview}, {0}, {cmd::kUploadMenu}, {0},
        {cmd::kFirstRecentFile}, {cmd::kFirstRecentFile + 1}, {cmd::kFirstRecentFile + 2},
        {cmd::kFirstRecentFile + 3}, {cmd::kFirstRecentFile + 4}, {0}, {cmd::kExit}}},
      {"&Edit",
       {{cmd::kUndo}, {cmd::kRedo}, {0}, {cmd::kCut}, {cmd::kCopy}, {cmd::kPaste}, {cmd::kPasteSpecial}, {qv::views::kCmdDelete},
        {0}, {cmd::kSelectAll}, {0}, {cmd::kCopyPage}, {cmd::kPastePage}, {cmd::kDeletePage}, {cmd::kRenamePage},
        {cmd::kMarkFirstPage}, {0}, {cmd::kThemeStyle}, {cmd::kPageThemeStyle}}},
      {"&Project",
       {{cmd::kNewPage}, {cmd::kNewSubpage}, {cmd::kNewPopupWindow}, {cmd::kPageFromTemplate}, {cmd::kNewFolder}, {0}, {cmd::kCopyPage}, {cmd::kPastePage},
        {cmd::kDeletePage}, {cmd::kRenamePage}, {cmd::kMarkFirstPage}, {0}, {cmd::kCompileProject}, {cmd::kRunAs}, {cmd::kRunAsDialog},
        {cmd::kMemoryUsage}, {cmd::kPreviewProject}, {0}, {cmd::kOpenAllPages}, {cmd::kInsertRemap},
        {cmd::kDeleteRemap}, {0}, {cmd::kRotateLayout}, {0}, {cmd::kProjectProperties}}},
      {"&Options",
       {{cmd::kShowWorkspace},
        {cmd::kPropertyGrid},
        {cmd::kMessageLog},
        {cmd::kControlBrowser},
        MenuEntry("&ToolBars",
         {{cmd::kProjectTools}, {cmd::kDrawingTools}, {cmd::kLayoutTools}, {cmd::kEditorBar}, {cmd::kClickAssignBar},
          {cmd::kStatusBar}, {cmd::kKelvoFontBar}, {0}, {cmd::kSmallIcons}, {cmd::kLargeIcons}}),
        {0},
        {cmd::kObjectDisplay},
        {0},
        {cmd::kPreferences},
        {cmd::kProjectDefaults},
        {cmd::kThemeLibrary},
        {cmd::kXmlViewer},
        {0},
        {cmd::kDefaultLayout}}},
      {"&Window", {{cmd::kCascade}, {cmd::kTileHorz}, {cmd::kTileVert}, {cmd::kArrangeIcons}}},
      {"&Help", {{cmd::kHelpContents}, {cmd::kHelp}, {0}, {cmd::kWhatsNew}, {cmd::kWebSite}, {0}, {cmd::kDatabaseAbout}, {cmd::kAbout}}},
  };
  return menu;
}

const std::vector<ToolBarDefinition>& ToolBars() {
  static const std::vector<ToolBarDefinition> bars = {
      {"ProjectTools", "Project Management", 61545,
       {32799, 32805, 57603, 0, 33034, 0, 32963, 33248, 0, 32798, 32870, 33273, 0, 57607, 0, 57635, 57634, 57637, 0,
        57643, 57644, 0, 33203, 33124, 33260, 0, 33204, 0, 57670, 57664, 33136, 33031, 0, 33291, 61932, 33311},
       {32798, 32870, 57643, 57644, 61932}},
      {"ClickAssign", "Click Assign Object Properties", 61570,
       {32770, 0, 33137, 33138, 33139, 33302, 33141, 33140, 0, 32934, 32940, 33105, 33172, 33256, 0, 32942, 32943,
        32944, 33195, 0, 32945, 0, 32946, 33196, 0, 32947, 33246, 0, 33167, 0, 33265, 33266},
       {}},
      {"LayoutTools", "Page Layout", 61546,
       {33005, 33006, 33008, 33007, 33009, 33010, 33276, 33277, 33011, 33012, 33013, 33028, 33027, 33029, 33199,
        33200},
       {}},
      {"DrawingTools", "Objects Drawing", 61547,
       {32770, 0, 33280, 0, 32771, 32775, 32774, 32778, 32887, 0, 32772, 32885, 32873, 0, 32776, 32777, 32888, 33115,
        32891, 32889, 0, 32990, 0, 32948, 32949, 0, 32890, 33234, 33233, 33255, 33264},
       // Every button but the selection tools and the subpage.
       {32771, 32775, 32774, 32778, 32887, 32772, 32885, 32776, 32777, 32888, 33115, 32891, 32889, 32990, 32948,
        32949, 32890, 33234, 33233, 33255, 33264}},
  };
  return bars;
}

std::string ToolTipText(UINT id) {
  if (id == 0) return std::string();
  std::string text;
  if (id == cmd::kUndo) text = "Can't &Undo\tCtrl+Z";
  else if (id == cmd::kRedo) text = "Can't &Redo\tCtrl+Y";
  else if (const qvui::CommandInfo* info = ProgramCommands().Find(id)) text = info->tooltip;
  if (text.size() > 80) text.resize(80);
  return text;
}

}  // namespace qv::windows
