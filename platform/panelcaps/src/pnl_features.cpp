// Hard keys and key navigation, logic, embedded applications, widgets and
// help ids.
#include "library.h"
#include "qvpanelcaps/pnl.h"

using namespace qvpanelcaps;

namespace {

// hardkey = LABEL | INITIALJOIN | WAKEUP; the field of key `index` (from 0).
std::string KeyField(LPCTSTR panel, int index, size_t field, bool* found) {
  *found = false;
  const Panel* p = Lib().For(panel);
  if (!p || index < 0) return {};
  auto keys = Records(*p, "hardkey");
  if (static_cast<size_t>(index) >= keys.size()) return {};
  const auto& k = keys[static_cast<size_t>(index)];
  if (field >= k.size() || k[field].empty()) return {};
  *found = true;
  return k[field];
}

BOOL KeyText(LPTSTR buf, int nSize, int index, LPCTSTR panel, size_t field) {
  ClearText(buf, nSize);
  bool found = false;
  std::string t = KeyField(panel, index, field, &found);
  return found ? PutText(buf, nSize, t) : FALSE;
}

int NavKey(size_t which) {
  const Panel* p = Lib().Current();
  auto t = p ? p->Text("nav") : std::nullopt;
  if (!t) return 0;
  auto v = SplitFields(*t, ',');
  int key = 0;
  if (which < v.size()) ParseInt(v[which], &key);
  return key;
}

// embedapp = TYPE | WIDTH | HEIGHT | MEMORY | PROPS | HELPID
std::vector<std::vector<std::string>> EmbedApps(const Panel* p) {
  return p ? Records(*p, "embedapp") : std::vector<std::vector<std::string>>{};
}

const std::vector<std::string>* EmbedApp(const std::vector<std::vector<std::string>>& apps, int type) {
  if (type < 0) return nullptr;  // -19 (end of list) and -1 are never applications
  for (const auto& a : apps) {
    int t = -1;
    if (ParseInt(a[0], &t) && t == type) return &a;
  }
  return nullptr;
}

int EmbedNumber(LPCTSTR panel, int type, size_t field) {
  auto apps = EmbedApps(Lib().For(panel));
  const auto* a = EmbedApp(apps, type);
  int v = 0;
  if (a) ParseInt((*a)[field], &v);
  return v;
}

int EmbedStep(const std::string& cursor, const Panel* p) {
  size_t& cur = Lib().Cursor(cursor);
  auto apps = EmbedApps(p);
  while (cur < apps.size()) {
    int t = 0;
    if (ParseInt(apps[cur++][0], &t)) return t;
  }
  return PNL_EMBEDAPP_END;
}

int EmbedForPanel(LPCTSTR panel, bool first) {
  const Panel* p = Lib().For(panel);
  std::string& walked = Lib().CursorPanel("embedapp.for");
  if (first || !p || walked != p->Name()) {
    Lib().Cursor("embedapp.for") = 0;
    walked = p ? p->Name() : std::string();
  }
  return EmbedStep("embedapp.for", p);
}

int HelpId(const char* name) {
  const Panel* p = Lib().Current();
  return p ? p->Int(std::string("help.") + name) : 0;
}

}  // namespace

// ---- hard keys and navigation ---------------------------------------------------------

int pnlGetMaxHardKeys() { return pnlGetMaxHardKeysForPanel(nullptr); }

int pnlGetMaxHardKeysForPanel(LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  return p ? static_cast<int>(p->List("hardkey").size()) : 0;
}

int pnlGetHardKeysForPage(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "pagekeys"); }
int pnlGetHardKeysForPageForPanel(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "pagekeys"); }
BOOL pnlIsSupportHardButtonJoin(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "hardkeyjoins"); }
BOOL pnlIsSupportHardButtonJoinForPanel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "hardkeyjoins"); }

BOOL pnlGetHardkeyLabel(LPTSTR lpszBuf, int nIndex, LPCTSTR lpszPanel, int nSize) {
  return KeyText(lpszBuf, nSize, nIndex, lpszPanel, 0);
}

BOOL pnlGetHardkeyInitialJoin(LPTSTR lpszBuf, int nIndex, LPCTSTR lpszPanel, int nSize) {
  return KeyText(lpszBuf, nSize, nIndex, lpszPanel, 1);
}

int pnlGetHardkeyWakeUpValue(int nIndex, LPCTSTR lpszPanel) {
  bool found = false;
  std::string t = KeyField(lpszPanel, nIndex, 2, &found);
  int v = 0;
  if (found) ParseInt(t, &v);
  return v;
}

BOOL pnlGetHardKeyImageFileName(LPTSTR lpszBuf, int nSize) { return TextFor(nullptr, "hardkeyimage", lpszBuf, nSize); }

int pnlGetHardButtonMgrPropHelpID() { return HelpId("hardbuttonmgr"); }
int pnlGetPrevNavButton() { return NavKey(0); }
int pnlGetNextNavButton() { return NavKey(1); }
int pnlGetSelectNavButton() { return NavKey(2); }
int pnlGetNavigation(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "navigation"); }

// ---- logic, embedded applications, widgets --------------------------------------------

BOOL pnlLogicEnabled() { return FlagFor(nullptr, "logic"); }
BOOL pnlIsSupportLocalLogic(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "locallogic"); }
int pnlIsSupportHoriScrolling() { return IntFor(nullptr, "horiscroll"); }
int pnlIsSupportHoriScrollingForPanel(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "horiscroll"); }
BOOL pnlIsSupportAnnotation(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "annotation"); }

int pnlGetFirstEmbedApp() {
  Lib().Cursor("embedapp") = 0;
  return EmbedStep("embedapp", Lib().Current());
}
int pnlGetNextEmbedApp() { return EmbedStep("embedapp", Lib().Current()); }
int pnlGetFirstEmbedAppForPanel(LPCTSTR lpszPanel) { return EmbedForPanel(lpszPanel, true); }
int pnlGetNextEmbedAppForPanel(LPCTSTR lpszPanel) { return EmbedForPanel(lpszPanel, false); }

BOOL pnlIsValidEmbedApp(LPCTSTR lpszPanel, int nType) {
  auto apps = EmbedApps(Lib().For(lpszPanel));
  return EmbedApp(apps, nType) ? TRUE : FALSE;
}
BOOL pnlIsValidEmbedAppForPanel(LPCTSTR lpszPanel, int nType) { return pnlIsValidEmbedApp(lpszPanel, nType); }

int pnlGetEmbeddedAppWidthForPanel(LPCTSTR lpszPanel, int nType) { return EmbedNumber(lpszPanel, nType, 1); }
int pnlGetEmbeddedAppHeightForPanel(LPCTSTR lpszPanel, int nType) { return EmbedNumber(lpszPanel, nType, 2); }
int pnlGetEmbeddedAppMemoryUsage(int nType) { return EmbedNumber(nullptr, nType, 3); }
int pnlGetEmbeddedAppHelpID(int nType) { return EmbedNumber(nullptr, nType, 5); }

BOOL pnlGetEmbeddedAppProps(int nType, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto apps = EmbedApps(Lib().For(lpszPanel));
  const auto* a = EmbedApp(apps, nType);
  if (!a || (*a)[4].empty()) return FALSE;
  return PutText(lpszBuf, nSize, (*a)[4]);
}

BOOL pnlIsSupportWidget() { return FlagFor(nullptr, "widgets"); }
BOOL pnlIsSupportWidgetForPanel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "widgets"); }

int pnlGetProjectHelpID() { return HelpId("project"); }
int pnlGetProjectPropHelpID() { return HelpId("projectprop"); }
int pnlGetPagePropHelpID() { return HelpId("pageprop"); }
int pnlGetSubpapePropHelpID() { return HelpId("subpageprop"); }
int pnlGetPopupWinHelpID() { return HelpId("popupwin"); }
int pnlGetSystemHelpID() { return HelpId("system"); }
int pnlGetWinLayoutPropHelpID() { return HelpId("winlayoutprop"); }
