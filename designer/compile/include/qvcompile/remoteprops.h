// The model of the handheld remote's project properties: the device groups
// of the one or two main pages, their soft-key pages with labels and page
// flips, the favourites pages, the remote ID and radio or infrared, and the
// favourites slot. It opens from the project's remote record and commits a
// new record; the dialog window shows and edits it.
#pragma once

#include <array>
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
  void SetInfrared(bool ir) { m_infrared = ir; }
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
  bool HasSecondMainPage() const { return m_secondMain; }
  int GetFavouritesSlot() const { return m_favSlot; }
  bool IsInfrared() const { return m_infrared; }
  int GetIdIndex() const { return m_idIndex; }
  bool IsChanged() const { return m_changed; }

 private:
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

}  // namespace qv::remote
