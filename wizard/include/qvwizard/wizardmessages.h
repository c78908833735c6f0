// The registered window messages between the design program and the
// wizard's dialogs. One name gives one number in the whole process (the
// message layer's registry), so the design program registers the same
// names and receives the same numbers.
//
//   name                                 sent by           to               wParam          lParam
//   WM_WIZARD_CREATEINTERLOCKGROUP       create dialog     owner            1               the create dialog's window
//   WM_WIZARD_CREATEINTERLOCKGROUPDONE   create dialog     owner            1               0
//   WM_WIZARD_ASSIGNJOIN                 design program    create dialog    join            (not read)
//   WM_WIZARD_EDITINTERLOCKGROUP         feedback dialog   owner            1               the edit dialog's window
//   WM_WIZARD_EDITINTERLOCKGROUPDONE     edit dialog       owner            1               0   (then ...CLOSE)
//   WM_WIZARD_EDITINTERLOCKGROUPCLOSE    edit dialog       owner            1               0
//   WM_EDITDIALOG_DELETEINTERLOCK        edit dialog       owner            1               a join of the deleted group
//   WM_FEEDBACKDIALOG_OK                 feedback dialog   owner            1               1 changed, 0 closing
//   WM_FEEDBACKDIALOG_OK                 feedback dialog   owner            2               0   (cancelled: nothing
//   applied) WM_FEEDBACKDIALOG_OK                 create dialog     owner            0               a join taken out
//   of its group WM_FEEDBACKDIALOG_UPDATE             design program    feedback dialog  feedback type   (not read)
//   WM_FEEDBACK_CHANGE_OBJECT            design program    feedback dialog  join / 0 / -1   type / 0 / duration
//
// The wizard sends synchronously: the owner has handled a message before
// the dialog goes on.
#pragma once

#include "qvcore/types.h"

namespace qvwizard {

inline constexpr char kMsgCreateInterlockGroup[] = "WM_WIZARD_CREATEINTERLOCKGROUP";
inline constexpr char kMsgCreateInterlockGroupDone[] = "WM_WIZARD_CREATEINTERLOCKGROUPDONE";
inline constexpr char kMsgAssignJoin[] = "WM_WIZARD_ASSIGNJOIN";
inline constexpr char kMsgEditInterlockGroup[] = "WM_WIZARD_EDITINTERLOCKGROUP";
inline constexpr char kMsgEditInterlockGroupDone[] = "WM_WIZARD_EDITINTERLOCKGROUPDONE";
inline constexpr char kMsgEditInterlockGroupClose[] = "WM_WIZARD_EDITINTERLOCKGROUPCLOSE";
inline constexpr char kMsgEditDialogDeleteInterlock[] = "WM_EDITDIALOG_DELETEINTERLOCK";
inline constexpr char kMsgFeedbackDialogOk[] = "WM_FEEDBACKDIALOG_OK";
inline constexpr char kMsgFeedbackDialogUpdate[] = "WM_FEEDBACKDIALOG_UPDATE";
inline constexpr char kMsgFeedbackChangeObject[] = "WM_FEEDBACK_CHANGE_OBJECT";

struct WizardMessageIds {
  UINT createInterlockGroup;
  UINT createInterlockGroupDone;
  UINT assignJoin;
  UINT editInterlockGroup;
  UINT editInterlockGroupDone;
  UINT editInterlockGroupClose;
  UINT editDialogDeleteInterlock;
  UINT feedbackDialogOk;
  UINT feedbackDialogUpdate;
  UINT feedbackChangeObject;
};

// The ten numbers, registered on first use.
const WizardMessageIds& Messages();

}  // namespace qvwizard
