// The model of the handheld remote's project properties: the device groups
// of the one or two main pages, their soft-key pages with labels and page
// flips, the favourites pages, the remote ID and radio or infrared, and the
// favourites slot. It opens from the project's remote record and commits a
// new record; the dialog window shows and edits it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "qvcompile/remotedata.h"

namespace qv::remote {

class CRemoteProperties {
 public:
  static constexpr const char* kNone = "(NONE)";
  struct GroupPage {
    std::array<std::string, 10> labels{};
    std::array<std::string, 10> flips;
    GroupPage() { flips.fill(kNone); }
  };
  struct Group {
    bool used = false;
    std::string name;
    std::string powerOff = kNone, powerOn = kNone;
    std::vector<GroupPage> pages;
  };

  CRemoteProperties();

  // Opens from a record (null: a new project), the ID word (bit 15 for
  // infrared), the favourites slot (0..19) and the second-main-page switch.
  void Open(const RemoteData* record, int idWord, int favouritesSlot, bool secondMain);
  // The new record; also the values the caller stores in the project.
  RemoteData Commit() const;

  // Every action answers "" or the message it shows.
  std::string AddGroup(int mainPage, const std::string& name);
  void RemoveGroup(int slot);
  std::string AddGroupPage(int slot);
  std::string AddFavouritesPage();
  void RemoveGroupPage(int slot, int page);
  void RemoveFavouritesPage(int page);
  // The labels of a main page: duplicates refused; new names make groups,
  // emptied ones remove them, changed ones rename them.
  std::string SaveMainLabels(int mainPage, const std::array<std::string, 10>& labels);
  void SetSecondMainPage(bool on);
  void SetFavouritesSlot(int slot);
  // Radio or infrared: an ID index beyond the mode's choices becomes 0.
  void SetInfrared(bool ir);
  void SetIdIndex(int index) { m_idIndex = index; }

  // The ID choices of the mode ("00", "10".."F0" for radio; infrared
  // "00", and "10" while there is no second main page).
  std::vector<std::string> IdChoices() const;
  // The page-flip choices: "(NONE)", "MAIN_1", "MAIN_2" while there is a
  // second main page, and one per group page.
  std::vector<std::string> FlipChoices() const;
  std::string PageTarget(int slot, int page) const;
  KeyJump TargetToJump(const std::string& target) const;
  std::string JumpToTarget(const KeyJump& jump) const;

  Group& GroupAt(int slot) { return m_groups[static_cast<std::size_t>(slot)]; }
  const Group& GroupAt(int slot) const { return m_groups[static_cast<std::size_t>(slot)]; }
  std::vector<GroupPage>& Favourites() { return m_favourites; }
  const std::vector<GroupPage>& Favourites() const { return m_favourites; }
  bool HasSecondMainPage() const { return m_secondMain; }
  int GetFavouritesSlot() const { return m_favSlot; }
  bool IsInfrared() const { return m_infrared; }
  int GetIdIndex() const { return m_idIndex; }
  bool IsChanged() const { return m_changed; }

 private:
  void ClampIdIndex();
  // Every flip naming the target becomes the replacement.
  void ReplaceFlips(const std::string& target, const std::string& replacement);
  std::array<Group, 20> m_groups;
  std::vector<GroupPage> m_favourites;
  bool m_secondMain = false;
  bool m_infrared = false;
  int m_idIndex = 1;
  int m_favSlot = 19;
  bool m_changed = false;
};

// The group-name dialog: one name of at most five characters.
class CZDLAddDeviceModel {
 public:
  static constexpr std::size_t kMaxLength = 5;
  // The typed text (cut to five characters, as the edit holds it).
  void SetName(const std::string& name) { m_name = name.substr(0, kMaxLength); }
  const std::string& GetName() const { return m_name; }
  // OK: "" when the dialog may close, else the message it shows (the
  // dialog stays open with the text).
  std::string Validate() const { return m_name.empty() ? "Group names could not be empty." : ""; }

 private:
  std::string m_name;
};

// One item of the properties tree.
struct CItemInfo {
  enum Kind { kRoot = 0, kMain1 = 1, kMain2 = 2, kGroup = 3, kGroupPage = 4, kFavourites = 5, kFavouritesPage = 6 };
  int m_nKind = kRoot;
  int m_nSlot = -1;  // a group's slot 0..19 (groups and their pages)
  int m_nPage = -1;  // a page's index from 0 (group pages, favourites pages)
  bool operator==(const CItemInfo&) const = default;
};

// The dialog's model: the tree of the project's remote record, the item
// shown with its ten labels and page flips, the buttons' states, the ID
// choices and the actions of every button, with the questions and messages
// the dialog shows. Questions go to `ask` (true for Yes); messages to `tell`.
class CZDLProjPropertiesModel {
 public:
  using Ask = std::function<bool(const std::string& question)>;
  using Tell = std::function<void(const std::string& message)>;

  CZDLProjPropertiesModel(Ask ask, Tell tell);

  // Opens on the project's record (null: none), its ID word, favourites
  // slot (0..19) and second-main-page switch; the panel's name heads the
  // tree. The root is selected.
  void Open(const RemoteData* record, int idWord, int favouritesSlot, bool secondMain,
            const std::string& panelName = "ZDL-500");

  // ---- the tree ----
  // The items in tree order (root, main pages with their groups and
  // pages, favourites with their pages).
  std::vector<CItemInfo> Items() const;
  std::string ItemText(const CItemInfo& item) const;
  // Selecting asks "Do you want to save the changes?" when the shown
  // labels or flips differ from the selected item's.
  void Select(const CItemInfo& item);
  const CItemInfo& Selected() const { return m_selected; }

  // ---- what the dialog shows ----
  std::array<std::string, 10>& Labels() { return m_labels; }
  std::array<std::string, 10>& Flips() { return m_flips; }
  // "GRP", "KEY" or "FAV" and the running number of each label; "" where
  // the item shows no labels.
  std::array<std::string, 10> LabelTitles() const;
  // The big group box's title.
  std::string Title() const;
  struct Controls {
    bool addGroup = false, removeGroup = false, addPage = false, removePage = false;
    bool saveLabels = false, clearLabels = false, labels = false, flips = false;
    bool powerFlipsOnly = false;  // "Power Off:" and "Power On:" over flips 1 and 2
    int hiddenLabel = -1;         // the favourites slot's label on its main page
  };
  Controls GetControls() const;
  std::vector<std::string> IdChoices() const { return m_data.IdChoices(); }
  std::vector<std::string> FlipChoices() const { return m_data.FlipChoices(); }
  int GetIdIndex() const { return m_data.GetIdIndex(); }
  // "RF ID:" or "IR ID:".
  std::string IdCaption() const { return m_data.IsInfrared() ? "IR ID:" : "RF ID:"; }
  // The second main page's ID ("%2X" of (ID index + 1) * 16).
  std::string SecondIdText() const;

  // ---- the buttons ----
  // "Add Group" with the name the group-name dialog gave.
  void AddGroup(const CZDLAddDeviceModel& name);
  void RemoveGroup();
  void AddPage();
  void RemovePage();
  void SaveLabels();
  void ClearLabels();
  void EnableSecondMainPage(bool on);
  void SelectId(int index);
  void SetInfrared(bool infrared);
  void SetFavouritesSlot(int slot);

  // OK or Escape: stores pending edits when asked to, and the record that
  // replaces the project's.
  RemoteData CommitToProject();
  bool IsCommitted() const { return m_committed; }
  // The record the last commit made.
  const RemoteData& Committed() const { return m_record; }
  // Something the caller stores (ID word, favourites slot, second main
  // page) has changed.
  bool IsChanged() const { return m_data.IsChanged() || m_changed; }
  const CRemoteProperties& Data() const { return m_data; }

 private:
  void Load();
  bool HasPendingEdits() const;
  void StoreShown(bool commit);
  int MainOfSelection() const;
  bool Exists(const CItemInfo& item) const;
  void EnableSecondMainPageAfterYes();
  Ask m_ask;
  Tell m_tell;
  CRemoteProperties m_data;
  CItemInfo m_selected;
  std::array<std::string, 10> m_labels{};
  std::array<std::string, 10> m_flips{};
  std::string m_panelName;
  bool m_changed = false;
  bool m_committed = false;
  RemoteData m_record;
};

}  // namespace qv::remote
