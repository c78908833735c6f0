// The handheld remote's records the configuration tool edits: its page
// groups, favourites pages and soft keys, kept in the project's remote block
// of the link's document.
#pragma once

#include "qvshell/toollink.h"

namespace qv::automation {

class CToolRemote {
 public:
  explicit CToolRemote(CToolLink& link) : m_link(link) {}

  // Groups are named "ZDL500FAV" (the favourites pages) and "ZDL500MAIN"
  // (the main page) or by their five-character names; pages and keys count
  // from 1. A refusal is FALSE or the empty text.
  BOOL AddPageOrGroup(const CString& name, int number);
  BOOL RemoveGroupOrPage(const CString& name, int page);
  BOOL SetMain2(BOOL flag);
  BOOL SetDeviceNumToUseForFav(int slot);
  BOOL SetSoftkeyLabel(const CString& name, int page, int key, const CString& label);
  CString GetSoftkeyLabel(const CString& name, int page, int key) const;
  // A flip target is "(NONE)" or a group name, ":PAGE" and the page number.
  BOOL SetSoftkeyPageflip(const CString& name, int page, int key, const CString& target);
  CString GetSoftkeyPageflip(const CString& name, int page, int key) const;
  // Key kind 1 is the group's hard key of slot 35, any other kind slot 0.
  BOOL SetGroupHardKeys(const CString& name, int kind, const CString& target);
  CString GetGroupHardKeys(const CString& name, int kind);
  BOOL SetRFID(int id);
  int GetRFID() const;
  BOOL SetIR(BOOL flag);
  // The remote block made on first use: one main page, one favourites
  // page, every label blank.
  static void EnsureRemoteData(CPrjData& data);
  // A five-character field: cut to five, padded with blanks on the right
  // (left-aligned) or on the left.
  static void WriteRemoteLabel(CString& field, const CString& text, bool left);
  static void BlankGroupPage(CPrjData& data, int group, int page);
  // A group's stored name, blanks included (0-based group).
  CString GetRemoteGroupName(int group) const;
  // The first of the first `groups` groups whose trimmed name begins with
  // the name, 0-based; -1 for none.
  int FindRemoteGroup(const CString& name, int groups) const;
  // A flip target's group among groups 1 to 10 (0-based), and its page.
  int FindFlipGroup(const CString& text) const;
  static int GetFlipPage(const CString& text);
  CString FormatPageFlip(int group, int page) const;

 private:
  CToolLink& m_link;
};

}  // namespace qv::automation
