// The conversion warning (the objects and features a target panel type does
// not support), the names of embedded applications and two tests of the
// current panel's code and properties.
#pragma once

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvpanelcaps/panelref.h"

// What the conversion warning dialog shows: its caption, its introduction,
// and the text of each list box (the entries joined by "\r\n", nothing
// after the last; an empty list gives an empty text).
struct CConversionWarningText {
  static constexpr const char* kCaption = "Warning";
  static constexpr const char* kIntroduction =
      "The following objects and features are not supported by the target panel type and were not converted:";
  CString objects;
  CString features;
  static CConversionWarningText From(const CStringArray* objects, const CStringArray* features);
};
CString JoinWarningLines(const CStringArray& lines);

// The display name of an embedded-application id for a panel type (empty
// for ids without a name), and the id of a name (0 for unknown names).
CString GetEmbeddedAppName(int id, const CString& panelType);
// The same name in one of its two spellings: the product's (as on panels
// whose database gives "fullofficenames") or the viewer's.
CString GetEmbeddedAppNameSpelled(int id, bool productName);
int GetEmbeddedAppIdFromName(const CString& name);

// 1 when the panel's code is 3, 4 or 8.
int IsPanelCode348(const qvpanelcaps::PanelRef& panel);
// 1 when the panel's code is 3, 4, 5 or 8.
int IsRichPanelCode(const qvpanelcaps::PanelRef& panel);
// 0 on the three handheld models; else the panel's answer for property 121
// (2 gives 1), or IsRichPanelCode when the panel does not know it.
int IsPanelPropSupport121(const qvpanelcaps::PanelRef& panel);
// The same of the panel type current in the panel library (for the callers
// that do not hand their panel yet).
int IsPanelCode348();
int IsRichPanelCode();
int IsPanelPropSupport121();
