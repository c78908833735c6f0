// What the user sees of each command: its picture, its tool tip and its
// status-bar prompt.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "qvwinmodels/commandtable.h"
#include "actionspace_fixture.h"
#include "qvwinmodels/toolstyles.h"

namespace {

namespace fs = std::filesystem;

fs::path IconFolder() { return fs::path(QV_SOURCE_ROOT) / "data" / "icons"; }

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommandLook, EveryRegisteredCommandHasAPictureAToolTipAndAPrompt) {
  ASSERT_TRUE(fs::is_directory(IconFolder())) << IconFolder();
  ASSERT_FALSE(winmodelstest::LibraryActions().All().empty());
  // The context menus' entries show their texts alone (no picture, tip or
  // prompt): the tools' other actions are the menu bar's and the bars'.
  std::set<UINT> contextMenus;
  for (const qvui::CommandInfo& info : qv::windows::ContextMenuActions()) contextMenus.insert(info.id);
  for (const qvui::CommandInfo& info : winmodelstest::LibraryActions().All()) {
    if (contextMenus.count(info.id) != 0 && info.id != qv::windows::cmd::kRunQuietBackup) continue;
    SCOPED_TRACE(std::to_string(info.id) + " " + info.name);
    EXPECT_FALSE(info.icon.empty());
    EXPECT_TRUE(fs::is_regular_file(IconFolder() / (info.icon + ".svg"))) << info.icon;
    EXPECT_FALSE(info.tooltip.empty());
    EXPECT_FALSE(info.help.empty());
    EXPECT_EQ(info.help.find('\n'), std::string::npos);
    EXPECT_EQ(info.tooltip.find('\n'), std::string::npos);
  }
}

TEST(CommandLook, ToolsCarryTheirOwnPromptAndOthersTheirMenuName) {
  struct Case {
    UINT id;
    const char* tip;
    const char* prompt;
  };
  const Case cases[] = {
      {32770, "Select Tool", "Select an object"},
      {33280, "Direct Select Tool", "Select an object directly"},
      {32771, "Draw Border", "Draw a border"},
      {32873, "Insert Subpage", "Insert a Subpage"},
      {33264, "Draw Scroll List", "Draw Scroll List"},
      {33137, "Click Assign Digital Join", "Click assign digital join"},
      {32947, "Click Edit Text", "Click Edit text"},
      {33266, "Clear All the Navigation", "Clear All the Navigation"},
      {qv::windows::cmd::kCopy, "Copy", "Copy selection to Clipboard"},
      {qv::windows::cmd::kPasteSpecial, "Paste and adjust join values to elyminate conflicts",
       "Insert Clipboard contents"},
      {qv::windows::cmd::kUploadToolBar, "Upload Project", "Upload Project"},
      // No text of its own: the menu name, without mnemonic, accelerator
      // or ellipsis.
      {qv::windows::cmd::kNew, "New Project", "New Project"},
      {qv::windows::cmd::kImportSounds, "Import Sound(s)", "Import Sound(s)"},
      {qv::windows::cmd::kFirstRecentFile + 2, "3 Recent Project", "3 Recent Project"},
      {33011, "Same Width", "Same Width"},
  };
  for (const Case& c : cases) {
    const qvui::CommandInfo* info = winmodelstest::LibraryActions().Find(c.id);
    ASSERT_NE(info, nullptr) << c.id;
    EXPECT_EQ(info->tooltip, c.tip) << c.id;
    EXPECT_EQ(info->help, c.prompt) << c.id;
  }
  EXPECT_EQ(qv::windows::ToolTipText(*winmodelstest::LibraryActions().Find(32771)), "Draw Border");
}

TEST(CommandLook, ToolsAreNamedAfterWhatTheyDraw) {
  const qvui::CommandRegistry& commands = winmodelstest::LibraryActions();
  EXPECT_EQ(commands.Find(32772)->label, "&Button");
  EXPECT_EQ(commands.Find(32776)->label, "&Gauge");
  EXPECT_EQ(commands.Find(32772)->icon, "object-button");
  EXPECT_EQ(commands.Find(33138)->label, "&Analog Join");
  // A tool shows its mark while it is the current one.
  EXPECT_EQ(commands.Find(32772)->kind, qvui::CommandKind::kCheck);
  EXPECT_EQ(commands.Find(33137)->kind, qvui::CommandKind::kCheck);
  for (const qvui::CommandInfo& info : commands.All())
    EXPECT_EQ(info.label.find("Tool "), std::string::npos) << info.label;
}

TEST(CommandLook, OnlyArrowsThatOpenSomethingAreShown) {
  // The frame drops the list of undo or redo steps under their arrows, a
  // drawing tool's styles and the page styles under theirs, the run menu
  // under Run Project's; no other button has one.
  const std::set<UINT> steps = {qv::windows::cmd::kUndo, qv::windows::cmd::kRedo};
  size_t tools = 0;
  for (const qv::windows::ToolBarDefinition& bar : qv::windows::ToolBars())
    for (UINT id : bar.dropDowns) {
      const bool styles = qv::windows::ToolObjectType(id) != 0;
      tools += styles ? 1 : 0;
      const bool project =
          id == qv::windows::cmd::kNewPage || id == qv::windows::cmd::kNewSubpage || id == qv::windows::cmd::kRunAs;
      EXPECT_TRUE(steps.count(id) || (styles && bar.pane == "DrawingTools") || (project && bar.pane == "ProjectTools"))
          << bar.pane << " " << id;
    }
  EXPECT_EQ(tools, 21u);  // every tool of the drawing bar but the selection tools and the subpage
}

TEST(CommandLook, EveryPictureIsASquareDrawingWithoutText) {
  // The toolkit's SVG reader draws shapes only: a <text> element would
  // leave a blank, and a picture that is not square would be squeezed.
  size_t pictures = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(IconFolder())) {
    if (entry.path().extension() != ".svg") continue;
    ++pictures;
    const std::string svg = ReadFile(entry.path());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 24 24\""), std::string::npos);
    EXPECT_EQ(svg.find("<text"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
  }
  EXPECT_GT(pictures, 0u);
}

// The keys of a menu's entries: each shown entry has its own underlined
// letter, so that the letter goes straight to it; three entries keep their
// established text, which has none. The click-assign modes keep the texts
// their bar and menu have always had: three without a letter, and three
// letters that two modes share (the key goes to each in turn).
void ExpectOwnMnemonics(const std::string& title, const std::vector<qv::windows::MenuEntry>& entries) {
  static const std::set<std::string> kWithout = {"Paste Special...", "Set Kelvo Graphics Default Layout",
                                                 "Page from Template..."};
  static const std::set<std::string> kClickAssignWithout = {"Frame Style", "Text Style", "Join Number"};
  static const std::set<std::string> kClickAssignShared = {"&Graphic Transparent Color", "&Graphic",
                                                           "K&elvo Object Join"};
  const bool clickAssign = title == "Click A&ssign";
  std::map<char, std::string> taken;
  for (const qv::windows::MenuEntry& entry : entries) {
    std::string label = entry.submenu;
    if (!entry.submenu.empty()) {
      ExpectOwnMnemonics(entry.submenu, entry.entries);
    } else {
      if (entry.id == 0) continue;
      label = winmodelstest::LibraryActions().Find(entry.id)->label;
    }
    const size_t mark = label.find('&');
    if (mark == std::string::npos && kWithout.count(label)) continue;
    if (clickAssign && (kClickAssignWithout.count(label) || kClickAssignShared.count(label))) continue;
    if (mark == std::string::npos || mark + 1 >= label.size()) {
      ADD_FAILURE() << title << ": " << label << " has no underlined letter";
      continue;
    }
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(label[mark + 1])));
    const auto [at, added] = taken.emplace(key, label);
    EXPECT_TRUE(added) << title << ": " << label << " takes '" << key << "' of " << at->second;
  }
}

TEST(CommandLook, EveryMenuEntryHasAnUnderlinedLetterOfItsOwn) {
  std::map<char, std::string> titles;
  for (const qv::windows::MenuDefinition& menu : qv::windows::MainMenu()) {
    const size_t mark = menu.title.find('&');
    ASSERT_NE(mark, std::string::npos) << menu.title;
    EXPECT_TRUE(titles.emplace(static_cast<char>(std::tolower(menu.title[mark + 1])), menu.title).second) << menu.title;
    ExpectOwnMnemonics(menu.title, menu.entries);
  }
}

}  // namespace

namespace {

// The project tree keeps some keys for commands of its own: Ctrl+P opens
// the selected item's properties, Ctrl+T switches its tool tips, Ctrl+F
// finds, Ctrl+M and F2-F4 act on the selected items. A program command
// with one of these keys would take it before the tree sees it.
TEST(CommandLook, NoProgramCommandTakesAKeyTheProjectTreeKeeps) {
  for (const char* key : {"Ctrl+P", "Ctrl+T", "Ctrl+F", "Ctrl+M", "F2", "F3", "F4"}) {
    SCOPED_TRACE(key);
    for (const qvui::CommandInfo& info : winmodelstest::LibraryActions().All())
      EXPECT_NE(info.accelerator, key) << info.name;
  }
  const qvui::CommandInfo* print = winmodelstest::LibraryActions().Find(qv::windows::cmd::kPrint);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->label, "&Print...");
  EXPECT_EQ(print->accelerator, "");
}

}  // namespace
