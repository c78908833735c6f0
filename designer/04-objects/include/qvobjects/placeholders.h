// The placeholders that show on a page where a project-level record
// appears: CEmbedObj (type 30) for an embedded application of the project,
// CWidgetObject (type 34) for a widget. Both are border objects whose
// inactive state's text names the record; they keep no fields of their
// own, are never compiled (the records are, from the project's lists),
// never take styles or joins, and stay on every panel type. Their record
// in the project file is the border's.
#pragma once

#include "qvobjects/border.h"
#include "qvobjects/projecthost.h"

class CEmbedApp;
class CWidget;

// The operations both placeholders answer alike.
class CRecordPlaceholder : public CBorder {
 public:
  ~CRecordPlaceholder() override;

  // Adds no state; TRUE.
  BOOL AddPropState(int key) override;
  // A state record is neither written nor read; TRUE.
  BOOL WriteStateToArchive(int key, CArchive& ar) override;
  BOOL ReadStateFromArchive(int key, CArchive& ar) override;
  CString ExportJoinList() override { return CString(); }
  // A framed box with the record's name in Arial 16 at the centre, drawn
  // with the border's helper whatever the state's colours and font say;
  // the placeholder keeps its resizing flag set and uses up the style the
  // page's view holds for the next new object.
  void Draw(CDC* dc, int left, int top, int right, int bottom) override;
  void CopyPropertiesTo(CDrawObj*) override {}
  int GetOwnTaggedFieldCount(int) override { return 0; }
  void ShowThemePropertiesDialog(int) override {}
  void CopyStatesFrom(CDrawObj*, int, int) override {}
  int CompileForPanel(CPanelPageConversion*) override { return 0; }
  BOOL HasBacktickText() override { return FALSE; }
  int CheckPanelSupport(int, int, int, const CString&, int, int, int, const CString&, int) override { return 0; }
  // The click-assign tool's style option leaves the placeholder alone.
  BOOL SupportsStyle() override { return FALSE; }

  // The name of the record: the text of the inactive state of key 0.
  CString GetRecordName();

 protected:
  CRecordPlaceholder() = default;
  CRecordPlaceholder(const CRect& rect, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  // The project's lists, through the object's document; null without one.
  CProjectAppLists* GetAppLists() const;
  // After a record's dialog closed with OK: the placeholder takes the
  // record's rectangle, is redrawn and the project is marked modified.
  void FollowRecord(int left, int top, int width, int height);
};

class CEmbedObj : public CRecordPlaceholder {
  DECLARE_SERIAL(CEmbedObj)
 public:
  CEmbedObj() = default;
  // The border's default states on the rectangle, whatever the flag.
  CEmbedObj(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CEmbedObj() override;

  int GetClassID() const override { return 30; }
  // Opens the application record's property sheet; after OK the
  // placeholder takes the application's rectangle. Always 1.
  int ShowPropertiesDialog(HWND parent) override;
  // The placeholder cannot be duplicated: null.
  CDrawObj* Clone(CObjectPage*, BOOL = FALSE, BOOL = TRUE) override { return nullptr; }

  // The project's application record whose type is the one the
  // placeholder's name names; null when none.
  CEmbedApp* FindEmbedApp() const;
};

class CWidgetObject : public CRecordPlaceholder {
  DECLARE_SERIAL(CWidgetObject)
 public:
  CWidgetObject() = default;
  // The border's default states on the rectangle, whatever the flag.
  CWidgetObject(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel = qvpanelcaps::PanelRef());
  ~CWidgetObject() override;

  int GetClassID() const override { return 34; }
  // Runs the widget's dialog; after OK the placeholder takes the widget's
  // rectangle. Always TRUE.
  int ShowPropertiesDialog(HWND parent) override;
  // A new placeholder on the same rectangle with the border's default
  // states and none of this one's text; not offset, added or selected.
  CDrawObj* Clone(CObjectPage* pageItem, BOOL addToPage = FALSE, BOOL createStates = TRUE) override;

  // The project's widget whose name equals the placeholder's text (letter
  // case counts); null when none.
  CWidget* FindWidget() const;
};
