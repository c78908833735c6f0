// The single-state property dialogs of the object kinds: the dialog a
// designer gets for one page object in one state at a time (on panel code
// 1, and for the kinds that have no multi-state dialog on every panel;
// the multi-state form is the kind dialog of kindpropdlg.h). Each kind's
// dialog creates the sub-dialogs it offers, lists its own categories in
// the combo box "Select Property to Modify:" (sorted as the combo box
// sorts them) and moves the kind's own values between the object and its
// sub-dialogs; the frame's transfers do the rest.
//
//   kind (class ids)                  dialog
//   push button (20)                  CButtonPropDialog
//   clock (13)                        CClockPropDialog
//   date (15)                         CADatePropDialog
//   border (2)                        CBorderPropDialog
//   digital and hex gauge (12, 27)    CDGaugePropDialog
//   gauge and slider (6, 7, 17, 18)   CGaugePropDialog
//   legend (11)                       CLegendPropDialog
//   percent (16)                      CPercentPropDialog
//   timer (14)                        CTimePropDialog
//   scripted control (35)             CScriptPropDialog
//   text (5)                          CTextPropDialog
//   line (4)                          CLinePropDialog
//   sound (26)                        CSoundPropDialog
//   image (19)                        CImagePropDialog
//   animation, battery, RF (25, 32, 33) CAnimationPropDialog
//   subpage reference (10)            CSubpagePropDialog
//   video and RGB video (23, 24)      CVideoPropDialog
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "qvobjdialogs/monopropdlg.h"

namespace qv::objdialogs {
class CObjectGraphicPage;
}

namespace qv::objdialogs {

class CAnimationLogic;
class CVideoSourcePage;
class CDlgJoin;

// The dialog of the object's kind: its single-state dialog unless the
// object asks for the multi-state form (`multiState`), which the kind
// dialog stands in for; the date, text, line, sound, animation and
// subpage reference have only their single-state dialog.
std::unique_ptr<CObjectPropDialog> CreateObjectPropDialog(CDrawObj& object, const CString& caption, int panelCode,
                                                          bool multiState);

// The single-state dialog of a kind (null for a kind that has none: scrolling lists, embedded applications, widgets,
// placeholders).
std::unique_ptr<CObjectMonoPropDialog> CreateMonoPropDialog(CDrawObj& object, const CString& caption, int panelCode);

// What the single-state kinds' dialogs share: the object they accept, the
// categories filled when the window opens and the refresh.
class CKindMonoPropDialog : public CObjectMonoPropDialog {
 public:
  // The object only when its class id is one the dialog edits (every
  // object when it names none).
  CDrawObj* GetObject() const override;
  // The single-state frame's, then the kind's categories and the refresh.
  void OnInitDialog() override;
  // The single-state frame's refresh, the shown category, the second
  // join and the first control's focus.
  void RefreshSubDialogs() override;
  // The frame's transfer, then the "Text" page's (the kinds that carry
  // text have it).
  void LoadFromObject() override;
  void StoreToObject() override;

 protected:
  CKindMonoPropDialog(CDrawObj& object, const CString& caption, int panelCode, int templateSelector,
                      std::initializer_list<int> classIds);
  // Adds the kind's labels (ResetCategories ran before).
  virtual void FillCategories() = 0;
  // Adds a label when its sub-dialog exists.
  void AddIf(const char* label, const void* present);
  // The sheet's graphic pages (the image's, the gauge's two).
  void EachKindGraphicPage(const std::function<void(CObjectGraphicPage&)>& act);
  // "Anchor" and "Editor Data" when the frame made those sub-dialogs.
  void AddFrameExtras();
  // The sub-dialogs most kinds make.
  void MakeNameAndDescription();
  CDlgJoin* MakeJoin(int kind);
  void MakeStyle();
  void MakePosition();
  void MakeTemplateData();
  // The join dialogs 3 to 7 that the kinds place themselves.
  CDlgJoin* MakeExtraJoin(int slot, int kind);
  CJoinSubDialog* ExtraJoin(int slot) const { return m_joinDialogs3to7[static_cast<size_t>(slot)].get(); }

 private:
  std::vector<int> m_classIds;
};

class CButtonPropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CButtonPropDialog"; }
  CButtonPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  void LoadFromObject() override;
  void StoreToObject() override;
  // A toggle button on a panel with its own logic shows its second join.
  void UpdateSecondJoin() override;

 protected:
  void FillCategories() override;

 private:
  CObjectGraphicPage* GraphicPage();
};

// The clock, date and border: name, description, style, position and
// template data (the date without anchor and editor data, the clock's and
// date's style not on panel code 8).
class CClockPropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CClockPropDialog"; }
  CClockPropDialog(CDrawObj& object, const CString& caption, int panelCode);

 protected:
  CClockPropDialog(CDrawObj& object, const CString& caption, int panelCode, std::initializer_list<int> classIds);
  void FillCategories() override;
};
class CADatePropDialog : public CClockPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CADatePropDialog"; }
  CADatePropDialog(CDrawObj& object, const CString& caption, int panelCode);

 protected:
  void FillCategories() override;
};
class CBorderPropDialog : public CClockPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CBorderPropDialog"; }
  CBorderPropDialog(CDrawObj& object, const CString& caption, int panelCode);

 protected:
  void FillCategories() override;
};

// Percent and timer (and the digital and hex gauges): an analog feedback
// join and a style besides the common sub-dialogs.
class CPercentPropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CPercentPropDialog"; }
  CPercentPropDialog(CDrawObj& object, const CString& caption, int panelCode);

 protected:
  CPercentPropDialog(CDrawObj& object, const CString& caption, int panelCode, std::initializer_list<int> classIds);
  void FillCategories() override;
};
class CTimePropDialog : public CPercentPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CTimePropDialog"; }
  CTimePropDialog(CDrawObj& object, const CString& caption, int panelCode);
};
class CDGaugePropDialog : public CPercentPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CDGaugePropDialog"; }
  CDGaugePropDialog(CDrawObj& object, const CString& caption, int panelCode);
};

// Gauges and sliders: an analog join ("Analog Touch/Feedback Join" for
// the slider, which also has its spring return), no style.
class CGaugePropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CGaugePropDialog"; }
  CGaugePropDialog(CDrawObj& object, const CString& caption, int panelCode);
  void LoadFromObject() override;
  void StoreToObject() override;
  // The join's second join follows the join and the dimension.
  void UpdateSecondJoin() override;

 protected:
  void FillCategories() override;

 private:
  bool m_slider;
};

class CLegendPropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CLegendPropDialog"; }
  CLegendPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  void LoadFromObject() override;
  void StoreToObject() override;
  void RefreshSubDialogs() override;

 protected:
  void FillCategories() override;
};

// The scripted control: no join, never anchor or editor data.
class CScriptPropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CScriptPropDialog"; }
  CScriptPropDialog(CDrawObj& object, const CString& caption, int panelCode);

 protected:
  void FillCategories() override;
};

// Text and image: no join, no style.
class CTextPropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CTextPropDialog"; }
  CTextPropDialog(CDrawObj& object, const CString& caption, int panelCode);

 protected:
  CTextPropDialog(CDrawObj& object, const CString& caption, int panelCode, std::initializer_list<int> classIds);
  void FillCategories() override;
};
class CImagePropDialog : public CTextPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CImagePropDialog"; }
  CImagePropDialog(CDrawObj& object, const CString& caption, int panelCode);
};

// The line: its two points, a digital feedback join only where the panel
// supports one for lines.
class CLinePropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CLinePropDialog"; }
  CLinePropDialog(CDrawObj& object, const CString& caption, int panelCode);

 protected:
  void FillCategories() override;
};

// The sound: no states, no sheet, no position; the sound's format shown.
class CSoundPropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CSoundPropDialog"; }
  CSoundPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  void LoadFromObject() override;
  // The frame's refresh only (a sound has no theme style).
  void RefreshSubDialogs() override;

 protected:
  void FillCategories() override;
};

// Animations (and the battery and RF indicators): the analog join of the
// frame shown; with the panel's own logic a digital press join (join
// dialog 7); a page image keeps only its analog join.
class CAnimationPropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CAnimationPropDialog"; }
  static constexpr int kPressJoinSlot = 4;
  CAnimationPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  void LoadFromObject() override;
  void StoreToObject() override;
  // "Digital Press Join" shows the press join instead of the frame's.
  void ShowPropertyCategory() override;
  // The "Logic" page (null where the panel has no logic of its own to run
  // the animation by).
  CAnimationLogic* GetLogicPage();

 protected:
  void FillCategories() override;
};

// The subpage reference: its size is the subpage's (width and height
// never typed), its join a plain number (no reserved choice); on panels
// with pad navigation its "Navigation" (whether it takes part, its name,
// its exits).
class CSubpagePropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CSubpagePropDialog"; }
  CSubpagePropDialog(CDrawObj& object, const CString& caption, int panelCode);
  // The frame's, then the "Logic" page takes the reference's join.
  void ApplyChanges(int updateViews) override;
  void OnLockChanged(int locked) override;
  void LoadFromObject() override;
  void StoreToObject() override;

 protected:
  void FillCategories() override;
};

// The video window: the digital feedback (or press) join, the page flip
// where the panel offers one, and, where the panel moves and sizes the
// window by joins, its four analog window joins (join dialogs 3 to 6).
class CVideoPropDialog : public CKindMonoPropDialog {
 public:
  const char* GetDialogClassName() const override { return "CVideoPropDialog"; }
  CVideoPropDialog(CDrawObj& object, const CString& caption, int panelCode);
  void LoadFromObject() override;
  void StoreToObject() override;
  // A width or height typed: the "Design" page keeps its aspect.
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  // Each window join shows under its own label.
  void ShowPropertyCategory() override;

  // The labels of the four window joins: touch joins where the panel
  // moves the window by touch, feedback joins where the controller does,
  // none otherwise.
  enum class WindowJoinLabels { kNone, kTouch, kFeedback };
  WindowJoinLabels GetWindowJoinLabels() const { return m_windowLabels; }
  // The "Source" page (null where the dialog has none).
  CVideoSourcePage* SourcePage();

 protected:
  void FillCategories() override;

 private:
  bool HasWindowJoins() const;
  int m_compilerType;
  int m_videoSourceType;
  bool m_sourcePage = false;
  bool m_windowLayout = false;
  bool m_urlSource = false;
  WindowJoinLabels m_windowLabels = WindowJoinLabels::kNone;
};

}  // namespace qv::objdialogs
