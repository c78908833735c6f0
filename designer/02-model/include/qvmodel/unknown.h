// CUnknown: the page object that stands in for an object the project
// cannot hold (a type id without a class, or a kind the panel does not
// support). It keeps the position, the name of the kind it replaces and
// that kind's type id.
#pragma once

#include "qvmodel/drawrect.h"

class CUnknown : public CDrawRect {
  DECLARE_SERIAL(CUnknown)
 public:
  // The placeholder made by its run-time class: (0x8000, "Unknown").
  CUnknown();
  CUnknown(int typeCode, const CString& typeName);
  CUnknown(const CRect& rect, int typeCode, const CString& typeName, CDrawObj* replaced,
           const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CUnknown() override = default;

  // Type id of every placeholder.
  static constexpr int kClassId = 0x8000;
  // The text shown when a placeholder's properties are asked for.
  static constexpr UINT kCannotEditStringId = 51503;

  // Legacy documents (below 2200): the rectangle's legacy step, then the
  // type name and the replaced type id; otherwise the current field list.
  void Serialize(CArchive& ar) override;
  // Gives the object the two state lists with one plain state each, when
  // it lacks them.
  void CreateDefaultStates() override;
  int GetClassID() const override { return kClassId; }
  void SerializeCurrentFormat(CArchive& ar) override;

  // A white box with the name of the kind it stands for.
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  // A placeholder cannot be edited: says so and answers 1.
  int ShowPropertiesDialog(HWND parent) override;
  // Nothing is compiled for a placeholder: a warning names its page and
  // kind, and the answer is 0.
  int CompileForPanel(CPanelPageConversion* page) override;
  // The rectangle's panel check, then the placeholder gives its place to
  // an object of the replaced kind when the panel holds that kind again.
  // Answers 1 when it did: it is off its page then, and the caller
  // disposes of it (as of every object that gives its place); else 0.
  int CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                        int oldHeight, int oldValue, const CString& sourceType, int scaling) override;
  // A placeholder of the same name and kind at the same rectangle (the
  // replaced type id is not taken); added to the page when one is given.
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;

  // Turns the placeholder into a default object of the kind it replaced
  // when the project's panel supports that kind (only on a page). When it
  // was replaced the placeholder is deleted: the caller must not touch it
  // afterwards. Answers whether it was replaced.
  BOOL ReplaceIfSupported();

  const CString& GetTypeNameText() const { return m_strTypeName; }
  int GetTypeCode() const { return m_nTypeCode; }
  int GetReplacedClassId() const { return m_nReplacedClassId; }

 private:
  // The replacement itself; the placeholder is left to the caller.
  BOOL GiveWayIfSupported();

  CString m_strTypeName;
  int m_nTypeCode = kClassId;
  int m_nReplacedClassId = 0;
};
