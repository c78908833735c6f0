// The display objects: date (type 15), timer (14), clock (13), digital
// gauge (12), hex gauge (27) and percent display (16). Each shows a value
// the panel keeps or the controller sends on its analog join; everything
// it shows lives in its per-mode state records (the inactive list; the
// active list holds the one record made by default).
//
// Records: the current form is the rectangle part, then the inactive list
// (and, for the date, the digital and the hex gauge, the active list); the
// tagged form carries the current inactive record only; files older than
// 2200 carry the legacy form. A record that fails to load is noted in the
// archive and the failure passed on (the rest of the stream is not read
// out of step).
#pragma once

#include <memory>

#include "qvmodel/drawrect.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/textstates.h"

class CControlConversion;
class CPanelControlState;

// What the six display classes share.
class CDisplayObject : public CDrawRect, public CTaggedOwnLevel {
 public:
  // The kind carries a text (its font commands apply to it).
  BOOL HasText() const override { return TRUE; }
  CDisplayObject();
  explicit CDisplayObject(const CRect& rect, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CDisplayObject() override;

  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void SerializeTaggedFormat(CArchive& ar) override;
  void CreateDefaultStates() override;
  BOOL AddPropState(int key) override;
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  int CompileForPanel(CPanelPageConversion* page) override;
  // The kind's drawing control filled from the current inactive state.
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  // The panel check: on a panel that holds the kind the rectangle's check,
  // then (but for the date) the style conversion of the states (and the
  // clock's font and look rules of panel codes 1 and 8), answering 0;
  // otherwise the user is told, a placeholder takes the object's place on
  // its page and 1 is answered: the caller owns the object from then on.
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  // The main join and the inactive mode join against the project's
  // protected analog range (never for the date).
  BOOL IsProtected() const override;
  // The properties dialog of the kind (its title, single- or multi-state
  // form, remembered tab positions; Cancel restores the object): 1 after
  // OK, 0 after Cancel or on a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  // The same dialog in theme mode ("Theme ... Properties").
  void ShowThemePropertiesDialog(int value) override;

  // The object's own tagged count (the header and the state field), or
  // 0 when the written version is below the class's first tagged version.
  int GetOwnTaggedFieldCount(int version, BOOL withBase);
  int GetOwnTaggedFieldCount(int version) override { return GetOwnTaggedFieldCount(version, FALSE); }
  // Makes the default states the class lacks.
  void CreateDefaultPropStates();
  // Writes the class id and the inactive state of the key; FALSE when none.
  BOOL WriteStateToArchive(int key, CArchive& ar);
  // Reads a state written by WriteStateToArchive into the inactive state of
  // the key; FALSE (nothing read) when there is none.
  BOOL ReadStateFromArchive(int key, CArchive& ar);
  BOOL SupportsTextFormatting() const { return GetClassID() != 15; }
  BOOL AllowsJoinEditOnObject() const { return TRUE; }

  // A new state of the class for the list (0 inactive, 1 active).
  virtual CDrawObjPropState* NewState(int kind) = 0;
  // A new empty object of the class at the rectangle, made for the
  // object's panel.
  virtual CDisplayObject* NewObject(const CRect& rect) const = 0;

 protected:
  // Whether the current form stores the active list too.
  virtual bool StoresActiveList() const { return false; }
  // The written version from which the tagged form counts its fields.
  virtual int FirstTaggedVersion() const { return 2400; }
  // The legacy fields after the rectangle part.
  virtual void SerializeLegacyTail(CArchive& ar, CDrawObjPropState& first) = 0;
  // After a load (and on every save) in any form.
  virtual void AfterStates() {}
  // Copies the class's own record values (the format and the like).
  virtual void CopyOwnValues(CDrawObjPropState& target, const CDrawObjPropState& source, bool forNewMode) const = 0;
  // Fills the first `count` states of the conversion from the inactive
  // records (FillState).
  void FillStates(CControlConversion& conversion, int count);
  // Fills one conversion state from a record.
  virtual void FillState(CDrawObjPropState& record, CPanelControlState& state, int index) = 0;
  // Whether the compile adds join-number labels (all but the date).
  virtual bool AddsJoinLabels() const { return true; }

 private:
  void SerializeLegacy(CArchive& ar);
  void SerializeTaggedState(CArchive& ar, CDrawObjPropState& state);
};

#define QV_DISPLAY_CLASS(cls, id)                                                                                   \
  class cls : public CDisplayObject {                                                                               \
    DECLARE_SERIAL(cls)                                                                                             \
   public:                                                                                                          \
    cls() = default;                                                                                                \
    cls(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());        \
    int GetClassID() const override { return id; }                                                                  \
    int GetObjectKindCode() const override;                                                                         \
    CDrawObjPropState* NewState(int kind) override;                                                                 \
    CDisplayObject* NewObject(const CRect& rect) const override { return new cls(rect, FALSE, GetPanel()); }        \
                                                                                                                    \
   protected:                                                                                                       \
    void SerializeLegacyTail(CArchive& ar, CDrawObjPropState& first) override;                                      \
    void CopyOwnValues(CDrawObjPropState& target, const CDrawObjPropState& source, bool forNewMode) const override; \
    void FillState(CDrawObjPropState& record, CPanelControlState& state, int index) override;                       \
    QV_DISPLAY_EXTRA_##cls                                                                                          \
  };

#define QV_DISPLAY_EXTRA_CAnalogDate                        \
 public:                                                    \
  int CompileForPanel(CPanelPageConversion* page) override; \
                                                            \
 protected:                                                 \
  bool StoresActiveList() const override { return true; }   \
  int FirstTaggedVersion() const override { return 3402; }  \
  bool AddsJoinLabels() const override { return false; }
#define QV_DISPLAY_EXTRA_CAnalogTime void AfterStates() override;
#define QV_DISPLAY_EXTRA_CClock
#define QV_DISPLAY_EXTRA_CDigitalGauge \
  bool StoresActiveList() const override { return true; }
#define QV_DISPLAY_EXTRA_CHexGauge \
  bool StoresActiveList() const override { return true; }
#define QV_DISPLAY_EXTRA_CPercent

QV_DISPLAY_CLASS(CAnalogDate, 15)
QV_DISPLAY_CLASS(CAnalogTime, 14)
QV_DISPLAY_CLASS(CClock, 13)
QV_DISPLAY_CLASS(CDigitalGauge, 12)
QV_DISPLAY_CLASS(CHexGauge, 27)
QV_DISPLAY_CLASS(CPercent, 16)

// CText (type 5): the plain text object, one text with its font, colours,
// alignment and scrolling, or the text a serial join sends. Its records
// are those of the display family (the inactive list; legacy: the first
// inactive state's text display).
class CText : public CDisplayObject {
  DECLARE_SERIAL(CText)
 public:
  CText() = default;
  CText(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  int GetClassID() const override { return 5; }
  int GetObjectKindCode() const override { return 42; }
  BOOL AddPropState(int key) override { return CDrawObj::AddPropState(key); }
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;
  void CopyPropertiesTo(CDrawObj* target) override;
  CDrawObjPropState* NewState(int kind) override;
  CDisplayObject* NewObject(const CRect& rect) const override { return new CText(rect, FALSE, GetPanel()); }

 protected:
  void SerializeLegacyTail(CArchive& ar, CDrawObjPropState& first) override;
  void CopyOwnValues(CDrawObjPropState&, const CDrawObjPropState&, bool) const override {}
  void FillState(CDrawObjPropState& record, CPanelControlState& state, int index) override;
  bool AddsJoinLabels() const override { return false; }
};
