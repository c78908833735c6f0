// CLogicGroup: the interlock groups and sequence groups of one project, as
// the logic wizard keeps them while the project is open, and the wizard's
// three modeless dialogs that edit them.
//
// An interlock group is a named set of digital joins of which the panel
// keeps at most one pressed; a join belongs to at most one group. A
// sequence group is a group join with the text of the steps its press
// simulates, one item per step: "P", the join in decimal and a comma
// ("P5,P7,"). Groups are kept in the order they were made; names compare
// with case. The library does not store the groups: the design program
// walks them into the project file and adds them back on load.
//
// Every walk (first/next) keeps its position between calls; a walk goes
// stale when the list it walks changes. Each group keeps its own walks, so
// walks over two projects' groups never disturb each other.
//
// The dialogs are models with a window of the message layer each (qvui):
// they report to the design program's owner window and take its messages
// there (messages.h); a shell shows them on the screen (dialogs.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvcore/object.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvui/hwnd.h"

class CCreateInterlock;
class CEditInterlock;
class CFeedback;

// One interlock group: a name and its joins, without duplicates, in the
// order they were added.
class CInterlock : public CObject {
 public:
  explicit CInterlock(const CString& name) : m_strName(name) {}
  ~CInterlock() override = default;

  const CString& GetName() const { return m_strName; }
  int EditName(const CString& name) {
    m_strName = name;
    return 1;
  }
  // 0 when the join is there already, else appends it and returns 1.
  int AddJoin(unsigned join);
  // Removes the join (a running walk stays on the join after it); 0 when
  // the group does not hold it.
  int DeleteJoin(unsigned join);
  BOOL IsInGroup(unsigned join) const;
  // The join walk: 0 when the group is empty or the walk at its end.
  unsigned GetFirstJoin();
  unsigned GetNextJoin();
  int GetJoinCount() const { return static_cast<int>(m_joins.size()); }
  unsigned GetJoinAt(int index) const { return m_joins[static_cast<size_t>(index)]; }

 private:
  CString m_strName;
  int m_nWalk = 0;
  std::vector<WORD> m_joins;
};

// One sequence group: the group join and its sequence text.
class CSequence : public CObject {
 public:
  CSequence(int groupJoin, const CString& sequence) : m_nGroupJoin(groupJoin), m_strSequence(sequence) {}
  ~CSequence() override = default;

  int GetGroupJoin() const { return m_nGroupJoin; }
  void SetSequence(const CString& sequence) { m_strSequence = sequence; }
  const CString& GetSequence() const { return m_strSequence; }
  // Whether the text holds the item as one whole comma-ended item ("P1"
  // is no item of "P12,").
  BOOL IsInGroup(const CString& item) const;
  // Removes the item and the comma that ends it; when it was there the
  // item walk steps back by one. Returns 0.
  int DeleteItem(const CString& item);
  // The item walk over the comma-separated items (each without its comma);
  // empty at the end. AddItem appends the item unless it is there.
  void AddItem(const CString& item);
  CString GetFirstItem();
  CString GetNextItem();

 private:
  // Byte offset of the item in the text, or -1.
  int FindItem(const CString& item) const;
  CString ParseItem(int index) const;

  int m_nGroupJoin = 0;
  int m_nWalk = 0;
  CString m_strSequence;
};

namespace qvwizard {
enum class DialogKind;
class CWizardDialog;
class IDialogView;
// Makes the view on the screen of a wizard dialog (wizarddialogs.h).
using ViewFactory = std::function<std::unique_ptr<IDialogView>(DialogKind kind, CWizardDialog& dialog, HWND parent)>;
}  // namespace qvwizard

class CLogicGroup {
 public:
  CLogicGroup();
  // Copies the groups and the values; the copy opens no dialogs (the
  // dialogs belong to the group that opened them).
  CLogicGroup(const CLogicGroup& other);
  CLogicGroup& operator=(const CLogicGroup& other);
  virtual ~CLogicGroup();

  // ---- Values ------------------------------------------------------------------
  void SetMaxDigitalJoin(int join) { m_nMaxDigitalJoin = join; }
  int GetMaxDigitalJoin() const { return m_nMaxDigitalJoin; }
  // 0 None, 1 Momentary, 2 Toggle, 3 Interlock, 4 Duration.
  void SetFeedbackType(int type) { m_nFeedbackType = type; }
  int GetFeedbackType() const { return m_nFeedbackType; }
  // Tenths of a second.
  void SetDuration(int duration) { m_nDuration = duration; }
  int GetDuration() const { return m_nDuration; }
  // The application's INI file, where the dialogs keep their positions.
  void SetAppIniPath(const CString& path) { m_strAppIniPath = path; }
  const CString& GetAppIniPath() const { return m_strAppIniPath; }
  // The views of the dialogs the group opens, handed by the window that
  // opens them (the frame's wizard link); empty: the dialogs run headless.
  // A copy has none.
  void UseViewFactory(qvwizard::ViewFactory factory) { m_viewFactory = std::move(factory); }
  const qvwizard::ViewFactory& GetViewFactory() const { return m_viewFactory; }
  void SetLastSelectedInterlock(const CString& name) { m_strLastSelectedInterlock = name; }
  const CString& GetLastSelectedInterlock() const { return m_strLastSelectedInterlock; }

  // ---- Interlock groups --------------------------------------------------------
  // Appends an empty group; FALSE (nothing added) when the name is empty or
  // a group has it.
  BOOL AddInterlock(const CString& name);
  // For a join of 1 to 65535: takes the join out of the group that holds
  // it (that group stays, even empty), then appends it to the first group
  // of the name; with no group of that name it ends in no group. FALSE when
  // the join is outside that range or no group has the name.
  BOOL AddInterlockJoin(const CString& name, int join);
  // The name of the first group holding the join; empty when none does.
  // Moves the join walks of the groups it examines.
  CString IsInterlockJoinExist(int join);
  // Removes the join from the first group of the name: 1 when that group
  // is left empty (it is then deleted), else 0 (also for an empty or
  // unknown name).
  int DeleteInterlockJoin(const CString& name, int join);
  // 1 when the first group of that name was deleted, 0 when there is none.
  int DeleteInterlockGroup(const CString& name);
  // Renames the first group of the old name: 1, or 0 when there is none or
  // another group has the new name (two groups of one name could never be
  // told apart again).
  int RenameInterlockGroup(const CString& oldName, const CString& newName);
  // Deletes every group (the sequence groups stay); returns 1.
  int RemoveAllInterlockGroups();
  int GetInterlockCount() const { return static_cast<int>(m_interlocks.size()); }
  // The name walk: empty when there are no groups or at the end.
  CString GetFirstInterlockName();
  CString GetNextInterlockName();
  // The join walk of the first group of the name: 0 when it is empty, at
  // its end or (first) when no group has the name; next gives -1 for a name
  // no group has.
  int GetFirstInterlockJoin(const CString& name);
  int GetNextInterlockJoin(const CString& name);

  // ---- Sequence groups ---------------------------------------------------------
  // Replaces the text of the group of that join, an empty text deleting
  // it; without such a group appends one (even with an empty text). FALSE
  // for join 0.
  BOOL AddSequenceGroup(int join, const CString& sequence);
  // The sequence text of the group join; empty when there is none.
  CString GetSequenceItems(int join) const;
  // 1 when the join is not 0 and is a sequence group's join.
  int IsGroupJoin(int join) const;
  // Whether the sequence of that group holds the item as a whole item.
  int IsSequenceItemExist(const CString& item, int groupJoin) const;
  // Removes the item from that group's sequence; a sequence left empty
  // deletes its group.
  void DeleteSequenceItem(int groupJoin, const CString& item);
  // Appends ",item" to the group's sequence unless the item is there.
  void AddSequenceItem(const CString& item, int groupJoin);
  CString GetFirstSequenceItem(int groupJoin);
  CString GetNextSequenceItem(int groupJoin);
  // Deletes the groups with an empty text, then counts the rest.
  int GetTotalSequenceGroup();
  // The walk of the group joins: 0 when empty or at the end.
  int GetFirstSequenceGroup();
  int GetNextSequenceGroup();

  // ---- Dialogs (each returns the new dialog's window) --------------------------
  // A create-interlock dialog for a new group, replacing the open one; its
  // parent is the positioning window when given, else the owner.
  HWND InterlockDialog(HWND owner, HWND position);
  // The edit-interlock dialog, replacing the open one; the name is the
  // entry to select first.
  HWND EditInterlockDialog(HWND owner, HWND position, const CString& name);
  // The feedback dialog for the join with its feedback type and duration
  // (tenths), replacing the open one.
  HWND FeedbackDialog(HWND owner, int type, int duration, int join);
  // Deletes the create or edit dialog the window belongs to.
  void CancelInterlock(HWND window);
  // The open dialogs (null when none).
  CCreateInterlock* GetCreateInterlockDialog() const { return m_pCreateInterlock.get(); }
  CEditInterlock* GetEditInterlockDialog() const { return m_pEditInterlock.get(); }
  CFeedback* GetFeedbackDialogObject() const { return m_pFeedback.get(); }

  // ---- For the dialogs ---------------------------------------------------------
  std::vector<std::unique_ptr<CInterlock>>& Interlocks() { return m_interlocks; }
  // The first group of the name; null when none.
  CInterlock* FindInterlock(const CString& name) const;
  // Whether the group is still one of this project's groups.
  bool HoldsInterlock(const CInterlock* group) const;
  // Appends a group made by a dialog.
  CInterlock* AppendInterlock(const CString& name);
  // Removes and deletes the group.
  void RemoveInterlock(CInterlock* group);

 private:
  CSequence* FindSequence(int join) const;
  void CopyFrom(const CLogicGroup& other);

  std::vector<std::unique_ptr<CInterlock>> m_interlocks;
  std::unique_ptr<CCreateInterlock> m_pCreateInterlock;
  std::unique_ptr<CEditInterlock> m_pEditInterlock;
  std::unique_ptr<CFeedback> m_pFeedback;
  std::vector<std::unique_ptr<CSequence>> m_sequences;
  CString m_strLastSelectedInterlock;
  qvwizard::ViewFactory m_viewFactory;
  int m_nFeedbackType = 0;
  int m_nDuration = 0;
  CString m_strAppIniPath;
  int m_nMaxDigitalJoin = 0;
  size_t m_nInterlockNamePos = 0;
  size_t m_nSequenceGroupItemPos = 0;
};
