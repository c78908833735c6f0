// Pages, sizes, outputs, special pages, pad areas, app panels, display list.
#include <sys/stat.h>

#include <cstdio>

#include "library.h"
#include "qvpanelcaps/pnl.h"

using namespace qvpanelcaps;

namespace {

// Page sizes: the cursor remembers the panel the walk is about.
DWORD PageSizeStep(const std::string& cursor, LPCTSTR panel, bool first) {
  size_t& cur = Lib().Cursor(cursor);
  std::string& walked = Lib().CursorPanel(cursor);
  const Panel* p;
  if (first) {
    p = Lib().For(panel);
    cur = 0;
    walked = p ? p->Name() : std::string();
  } else {
    p = walked.empty() ? nullptr : Lib().Named(walked.c_str());
  }
  if (!p) return 0;
  const auto& sizes = p->List("pagesize");
  while (cur < sizes.size()) {
    int w = 0;
    int h = 0;
    if (ParseSize(sizes[cur++], &w, &h)) return PackSize(w, h);
  }
  return 0;
}

// resolution = NAME | SIZE | RATES
struct Resolution {
  std::string name;
  int w = 0;
  int h = 0;
  std::vector<std::string> rates;
};

std::vector<Resolution> Resolutions(const Panel& p) {
  std::vector<Resolution> out;
  for (const auto& f : Records(p, "resolution")) {
    Resolution r;
    r.name = f[0];
    std::string size = f.size() > 1 && !f[1].empty() ? f[1] : f[0];
    ParseSize(size, &r.w, &r.h);
    if (f.size() > 2 && !f[2].empty()) r.rates = SplitFields(f[2], ';');
    out.push_back(std::move(r));
  }
  return out;
}

// A resolution by its name or by its "WxH" text.
const Resolution* FindResolution(const std::vector<Resolution>& list, const std::string& text) {
  for (const auto& r : list) {
    if (r.name == text) return &r;
  }
  int w = 0;
  int h = 0;
  if (ParseSize(text, &w, &h)) {
    for (const auto& r : list) {
      if (r.w == w && r.h == h) return &r;
    }
  }
  return nullptr;
}

// Layouts: page layouts (kind 22) first, then subpage layouts (21); the
// index of a layout counts from 1 over both.
std::vector<std::vector<std::string>> AllLayouts(const Panel& p) {
  auto pages = Records(p, "layout.22");
  auto subs = Records(p, "layout.21");
  pages.insert(pages.end(), subs.begin(), subs.end());
  return pages;
}

// The layout of a 1-based index, or an empty record.
std::vector<std::string> LayoutByIndex(LPCTSTR panel, int index) {
  const Panel* p = Lib().For(panel);
  if (!p || index < 1) return {};
  auto all = AllLayouts(*p);
  if (static_cast<size_t>(index) > all.size()) return {};
  return all[static_cast<size_t>(index) - 1];
}

BOOL LayoutField(LPTSTR buf, int nSize, int index, LPCTSTR panel, size_t field) {
  ClearText(buf, nSize);
  auto l = LayoutByIndex(panel, index);
  if (field >= l.size() || l[field].empty()) return FALSE;
  return PutText(buf, nSize, l[field]);
}

int LayoutNumber(LPCTSTR panel, int index, size_t field) {
  auto l = LayoutByIndex(panel, index);
  int v = -1;
  if (field < l.size() && !l[field].empty()) ParseInt(l[field], &v);
  return v;
}

// Pad areas: pad = NAME=VALUE | COMM,COMM
struct Pad {
  std::string name;
  int value = 0;
  std::vector<std::string> comms;
};

std::vector<Pad> Pads(const Panel& p) {
  std::vector<Pad> out;
  for (const auto& f : Records(p, "pad")) {
    Pad pad;
    std::string v;
    if (!SplitNameValue(f[0], &pad.name, &v) || !ParseInt(v, &pad.value)) continue;
    if (f.size() > 1 && !f[1].empty()) pad.comms = SplitFields(f[1], ',');
    out.push_back(std::move(pad));
  }
  return out;
}

const Pad* FindPad(const std::vector<Pad>& pads, LPCTSTR name) {
  for (const auto& pad : pads) {
    if (pad.name == Str(name)) return &pad;
  }
  return nullptr;
}

BOOL CommStep(LPTSTR buf, LPCTSTR pad, int nSize, bool first) {
  ClearText(buf, nSize);
  size_t& cur = Lib().Cursor("comm");
  if (first) cur = 0;
  const Panel* p = Lib().Current();
  if (!p) return FALSE;
  auto pads = Pads(*p);
  const Pad* found = FindPad(pads, pad);
  if (!found || cur >= found->comms.size()) return FALSE;
  return PutText(buf, nSize, found->comms[cur++]);
}

// remoteop.KIND = NAME[=VALUE]; without a value the position is the value.
std::vector<NamedValue> RemoteOps(LPCTSTR panel, int kind) {
  std::vector<NamedValue> out;
  const Panel* p = Lib().For(panel);
  if (!p) return out;
  int pos = 0;
  for (const auto& e : p->List("remoteop." + std::to_string(kind))) {
    NamedValue nv;
    std::string v;
    if (!(SplitNameValue(e, &nv.name, &v) && ParseInt(v, &nv.value))) {
      nv.name = e;
      nv.value = pos;
    }
    out.push_back(std::move(nv));
    ++pos;
  }
  return out;
}

// App devices: appdevicename = NAME | PORTRAIT | LANDSCAPE | FIXED
struct AppDevice {
  std::string name;
  int pw = 0, ph = 0, lw = 0, lh = 0;
  bool fixed = true;
};

std::vector<AppDevice> AppDevices(LPCTSTR panel) {
  std::vector<AppDevice> out;
  const Panel* p = Lib().For(panel);
  if (!p) return out;
  for (const auto& f : Records(*p, "appdevicename")) {
    AppDevice d;
    d.name = f[0];
    ParseSize(f[1], &d.pw, &d.ph);
    ParseSize(f[2], &d.lw, &d.lh);
    int fixed = 1;
    ParseInt(f[3], &fixed);
    d.fixed = fixed != 0;
    out.push_back(std::move(d));
  }
  return out;
}

BOOL AppSizeEntry(LPCTSTR panel, size_t index, LPTSTR buf, int nSize) {
  ClearText(buf, nSize);
  const Panel* p = Lib().For(panel);
  if (!p) return FALSE;
  auto recs = Records(*p, "appsize");
  if (index >= recs.size()) return FALSE;
  std::string text = recs[index][0] + "|" + recs[index][1];
  if (recs[index].size() > 2) text += "|" + recs[index][2];
  return PutText(buf, nSize, text);
}

}  // namespace

DWORD pnlGetMaxPageSize() { return PageSizeStep("pagesize", nullptr, true); }
DWORD pnlGetNextMaxPageSize() { return PageSizeStep("pagesize", nullptr, false); }
DWORD pnlGetMaxPageSizeForPanel(LPCTSTR lpszPanel) { return PageSizeStep("pagesize.for", lpszPanel, true); }

DWORD pnlGetNextMaxPageSizeForPanel(LPCTSTR lpszPanel) {
  // A walk started for another panel starts again for this one.
  const Panel* p = Lib().For(lpszPanel);
  if (p && Lib().CursorPanel("pagesize.for") != p->Name()) {
    PageSizeStep("pagesize.for", lpszPanel, true);
  }
  return PageSizeStep("pagesize.for", lpszPanel, false);
}

BOOL pnlAllowChangePageSize() { return FlagFor(nullptr, "allowpagesize"); }
BOOL pnlAllowChangePageSizeForPanel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "allowpagesize"); }

BOOL pnlGetRealPageSize(LPCTSTR lpszName, LPTSTR lpszBuf, int nSize) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().Current();
  if (!p || IsEmptyName(lpszName)) return FALSE;
  auto list = Resolutions(*p);
  const Resolution* r = FindResolution(list, lpszName);
  if (!r || r->w == 0) return FALSE;
  return PutText(lpszBuf, nSize, SizeText(r->w, r->h));
}

BOOL pnlGetFirstResolution(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  Lib().Cursor("resolution") = 0;
  return pnlGetNextResolution(lpszBuf, nSize, lpszPanel);
}

BOOL pnlGetNextResolution(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().For(lpszPanel);
  size_t& cur = Lib().Cursor("resolution");
  if (!p) return FALSE;
  auto recs = Records(*p, "resolution");
  if (cur >= recs.size()) return FALSE;
  return PutText(lpszBuf, nSize, recs[cur++][0]);
}

BOOL pnlGetRefreshRate(LPCTSTR lpszResolution, LPTSTR lpszBuf, int nSize) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().Current();
  if (!p || IsEmptyName(lpszResolution)) return FALSE;
  auto list = Resolutions(*p);
  const Resolution* r = FindResolution(list, lpszResolution);
  if (!r || r->rates.empty()) return FALSE;
  std::string text;
  for (const auto& rate : r->rates) text += (text.empty() ? "" : ";") + rate;
  return PutText(lpszBuf, nSize, text);
}

// The joint index counts every (resolution, rate) pair from 1 in database order.
int pnlGetRefreshRateIndex(LPCTSTR lpszResolution, LPCTSTR lpszRate, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  int rate = 0;
  if (!p || IsEmptyName(lpszResolution) || !ParseInt(Str(lpszRate), &rate)) return 0;
  auto list = Resolutions(*p);
  const Resolution* want = FindResolution(list, lpszResolution);
  int index = 0;
  for (const auto& r : list) {
    for (const auto& rt : r.rates) {
      ++index;
      int v = 0;
      if (&r == want && ParseInt(rt, &v) && v == rate) return index;
    }
  }
  return 0;
}

BOOL pnlGetResolutionAndRateFromIndex(int nIndex, LPTSTR lpszResolution, LPTSTR lpszRate, int nSize) {
  ClearText(lpszResolution, nSize);
  ClearText(lpszRate, nSize);
  const Panel* p = Lib().Current();
  if (!p || nIndex < 1 || !lpszResolution || !lpszRate) return FALSE;
  int index = 0;
  for (const auto& r : Resolutions(*p)) {
    for (const auto& rt : r.rates) {
      if (++index == nIndex) {
        PutText(lpszResolution, nSize, r.name);
        PutText(lpszRate, nSize, rt);
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL pnlGetFirstClipPosition(LPTSTR lpszBuf, int nSize) { return pnlGetNextClipPosition(lpszBuf, nSize, 0); }

BOOL pnlGetNextClipPosition(LPTSTR lpszBuf, int nSize, int nIndex) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().Current();
  if (!p || nIndex < 0) return FALSE;
  auto list = NamedValues(*p, "clip");
  if (static_cast<size_t>(nIndex) >= list.size()) return FALSE;
  return PutText(lpszBuf, nSize, list[static_cast<size_t>(nIndex)].name);
}

BOOL pnlGetClipPosition(int nValue, LPTSTR lpszBuf, int nSize) {
  return NameOfValue(Lib().Current(), "clip", nValue, lpszBuf, nSize);
}
int pnlGetClipPositionValue(LPCTSTR lpszName) { return ValueOfName(Lib().Current(), "clip", lpszName); }

BOOL pnlGetFirstMousePointerName(LPTSTR lpszBuf, int nSize) { return NamedStep("pointer", lpszBuf, nSize, true); }
BOOL pnlGetNextMousePointerName(LPTSTR lpszBuf, int nSize) { return NamedStep("pointer", lpszBuf, nSize, false); }
BOOL pnlGetMousePointerName(int nValue, LPTSTR lpszBuf, int nSize) {
  return NameOfValue(Lib().Current(), "pointer", nValue, lpszBuf, nSize);
}
int pnlGetMousePointerValue(LPCTSTR lpszName) { return ValueOfName(Lib().Current(), "pointer", lpszName); }

BOOL pnlGetWinLayout(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "winlayout"); }
BOOL pnlGetPopupWindows() { return FlagFor(nullptr, "popups"); }
BOOL pnlGetPopupWindowsForPanel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "popups"); }
int pnlGetPopupWindowSize(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "popupsize"); }
BOOL pnlIsPopupWinAllowSubref(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "popupsubref"); }
BOOL pnlHasSystemBar() { return FlagFor(nullptr, "systembar"); }
BOOL pnlHasSystemBarForPanel(LPCTSTR lpszPanel) { return FlagFor(lpszPanel, "systembar"); }

BOOL pnlGetSystemBarTemplateName(LPTSTR lpszBuf, int nSize) {
  return TextFor(nullptr, "systembartemplate", lpszBuf, nSize);
}
BOOL pnlGetSystemBarTemplateNameForPanel(LPCTSTR lpszPanel, LPTSTR lpszBuf, int nSize) {
  return TextFor(lpszPanel, "systembartemplate", lpszBuf, nSize);
}
BOOL pnlGetDSWTemplateName(LPTSTR lpszBuf, int nSize) { return TextFor(nullptr, "dswtemplate", lpszBuf, nSize); }
BOOL pnlGetDSWTemplateNameForPanel(LPCTSTR lpszPanel, LPTSTR lpszBuf, int nSize) {
  return TextFor(lpszPanel, "dswtemplate", lpszBuf, nSize);
}

int pnlGetPageGroupType(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "pagegroups"); }
int pnlHasPageTitle() { return FlagFor(nullptr, "pagetitle") ? 1 : 0; }

// The third argument is either a panel type ("" = current), which answers
// that panel's page template, or a template name, answered from the
// current panel's named templates.
BOOL pnlGetPageTemplate(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName) {
  if (IsEmptyName(lpszName) || Lib().Named(lpszName)) return TextFor(lpszName, "pagetemplate", lpszBuf, nSize);
  return TextFor(nullptr, "template." + Str(lpszName), lpszBuf, nSize);
}

int pnlGetPagelayout(LPTSTR lpszBuf, int nSize, int nIndex, int nKind, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().For(lpszPanel);
  if (!p || nIndex < 0 || (nKind != 21 && nKind != 22)) return 0;
  auto recs = Records(*p, "layout." + std::to_string(nKind));
  if (static_cast<size_t>(nIndex) >= recs.size()) return 0;
  PutText(lpszBuf, nSize, recs[static_cast<size_t>(nIndex)][0]);
  return 1;
}

int pnlGetPagelayoutIndex(LPCTSTR lpszName, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p || IsEmptyName(lpszName)) return 0;
  auto all = AllLayouts(*p);
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i][0] == lpszName) return static_cast<int>(i + 1);
  }
  return 0;
}

BOOL pnlGetPagelayoutFromIndex(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  return LayoutField(lpszBuf, nSize, nIndex, lpszPanel, 0);
}
BOOL pnlGetPagelayoutDescription(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  return LayoutField(lpszBuf, nSize, nIndex, lpszPanel, 2);
}
BOOL pnlGetPagelayoutImageName(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  return LayoutField(lpszBuf, nSize, nIndex, lpszPanel, 1);
}

BOOL pnlGetPagelayoutSubpages(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName, LPCTSTR lpszPanel) {
  int index = pnlGetPagelayoutIndex(lpszName, lpszPanel);
  if (index == 0) {
    ClearText(lpszBuf, nSize);
    return FALSE;
  }
  return LayoutField(lpszBuf, nSize, index, lpszPanel, 3);
}

int pnlGetMaxPages(int nLayoutIndex, LPCTSTR lpszPanel) { return LayoutNumber(lpszPanel, nLayoutIndex, 4); }
int pnlGetMaxListItem(int nLayoutIndex, LPCTSTR lpszPanel) { return LayoutNumber(lpszPanel, nLayoutIndex, 5); }

BOOL pnlGetBuiltInProjectName(LPTSTR lpszBuf, int nSize) { return TextFor(nullptr, "builtinproject", lpszBuf, nSize); }
BOOL pnlGetBuiltInProjectNameForPanel(LPCTSTR lpszPanel, LPTSTR lpszBuf, int nSize) {
  return TextFor(lpszPanel, "builtinproject", lpszBuf, nSize);
}

BOOL pnlGetCompileBuiltInObjData(CompileBuiltInObjData* pData, LPCTSTR lpszPanel) {
  if (!pData) return FALSE;
  *pData = CompileBuiltInObjData{};
  const Panel* p = Lib().For(lpszPanel);
  if (!p) return FALSE;
  for (const auto& f : Records(*p, "builtinobj")) {
    int v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) ParseInt(f[3 + static_cast<size_t>(i)], &v[i]);
    pData->names.emplace_back(f[0].c_str());
    pData->geometries.emplace_back(f[1].c_str());
    pData->texts.emplace_back(f[2].c_str());
    pData->types.push_back(v[0]);
    pData->joins.push_back(v[1]);
    pData->extra1.push_back(v[2]);
    pData->extra2.push_back(v[3]);
  }
  pData->count = static_cast<int>(pData->names.size());
  return pData->count > 0 ? TRUE : FALSE;
}

BOOL pnlGetTheme(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) { return TextFor(lpszPanel, "theme", lpszBuf, nSize); }

int pnlHasPadArea(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "padareas"); }

BOOL pnlGetFirstPadType(LPTSTR lpszBuf, int nSize) {
  Lib().Cursor("pad") = 0;
  return pnlGetNextPadType(lpszBuf, nSize);
}

BOOL pnlGetNextPadType(LPTSTR lpszBuf, int nSize) {
  ClearText(lpszBuf, nSize);
  size_t& cur = Lib().Cursor("pad");
  const Panel* p = Lib().Current();
  if (!p) return FALSE;
  auto pads = Pads(*p);
  if (cur >= pads.size()) return FALSE;
  return PutText(lpszBuf, nSize, pads[cur++].name);
}

BOOL pnlGetPadType(int nValue, LPTSTR lpszBuf, int nSize) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().Current();
  if (!p) return FALSE;
  for (const auto& pad : Pads(*p)) {
    if (pad.value == nValue) return PutText(lpszBuf, nSize, pad.name);
  }
  return FALSE;
}

int pnlGetPadAnalogValue(LPCTSTR lpszName) {
  const Panel* p = Lib().Current();
  if (!p) return -1;
  auto pads = Pads(*p);
  const Pad* pad = FindPad(pads, lpszName);
  return pad ? pad->value : -1;
}

BOOL pnlGetFirstComm(LPTSTR lpszBuf, LPCTSTR lpszPad, int nSize) { return CommStep(lpszBuf, lpszPad, nSize, true); }
BOOL pnlGetNextComm(LPTSTR lpszBuf, LPCTSTR lpszPad, int nSize) { return CommStep(lpszBuf, lpszPad, nSize, false); }

BOOL pnlGetCommType(int nIndex, LPCTSTR lpszPad, LPTSTR lpszBuf, int nSize) {
  ClearText(lpszBuf, nSize);
  const Panel* p = Lib().Current();
  if (!p || nIndex < 0) return FALSE;
  auto pads = Pads(*p);
  const Pad* pad = FindPad(pads, lpszPad);
  if (!pad || static_cast<size_t>(nIndex) >= pad->comms.size()) return FALSE;
  return PutText(lpszBuf, nSize, pad->comms[static_cast<size_t>(nIndex)]);
}

int pnlGetCommIndex(LPCTSTR lpszMethod, LPCTSTR lpszPad) {
  const Panel* p = Lib().Current();
  if (!p) return -1;
  auto pads = Pads(*p);
  const Pad* pad = FindPad(pads, lpszPad);
  if (!pad) return -1;
  for (size_t i = 0; i < pad->comms.size(); ++i) {
    if (pad->comms[i] == Str(lpszMethod)) return static_cast<int>(i);
  }
  return -1;
}

int pnlGetPadareaCommProp(LPCTSTR lpszMethod, LPCTSTR lpszPad, int nWhich) {
  const Panel* p = Lib().Current();
  if (!p || (nWhich != 0 && nWhich != 1) || pnlGetCommIndex(lpszMethod, lpszPad) < 0) return -1;
  for (const auto& f : Records(*p, "comm")) {
    if (f[0] == Str(lpszMethod)) {
      int v = -1;
      ParseInt(f[1 + static_cast<size_t>(nWhich)], &v);
      return v;
    }
  }
  return -1;
}

int pnlGetRemoteOperationName(LPTSTR lpszBuf, int nSize, int nIndex, int nKind, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto ops = RemoteOps(lpszPanel, nKind);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= ops.size()) return 0;
  PutText(lpszBuf, nSize, ops[static_cast<size_t>(nIndex)].name);
  return 1;
}

BOOL pnlGetRemoteOperationNameFromIndex(LPTSTR lpszBuf, int nSize, int nIndex, int nKind, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  for (const auto& op : RemoteOps(lpszPanel, nKind)) {
    if (op.value == nIndex) return PutText(lpszBuf, nSize, op.name);
  }
  return FALSE;
}

int pnlGetRemoteOperationIndex(LPCTSTR lpszName, int nKind, LPCTSTR lpszPanel) {
  for (const auto& op : RemoteOps(lpszPanel, nKind)) {
    if (op.name == Str(lpszName)) return op.value;
  }
  return -1;
}

int pnlGetAndroidOffsetFromPageSize(int nWidth, int nHeight, LPCTSTR lpszPanel) {
  const Panel* p = Lib().For(lpszPanel);
  if (!p) return 0;
  for (const auto& e : p->List("appoffset")) {
    std::string size;
    std::string v;
    int w = 0;
    int h = 0;
    int offset = 0;
    if (!SplitNameValue(e, &size, &v) || !ParseSize(size, &w, &h) || !ParseInt(v, &offset)) continue;
    if ((w == nWidth && h == nHeight) || (w == nHeight && h == nWidth)) return offset;
  }
  return p->Int("appoffsetdefault");
}

BOOL pnlGetFirstAndroidPageSize(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return AppSizeEntry(lpszPanel, 0, lpszBuf, nSize);
}
BOOL pnlGetNextAndroidPageSize(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  if (nIndex < 0) {
    ClearText(lpszBuf, nSize);
    return FALSE;
  }
  return AppSizeEntry(lpszPanel, static_cast<size_t>(nIndex), lpszBuf, nSize);
}

BOOL pnlGetFirstAndroidName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return pnlGetAndroidNameFromIndex(lpszBuf, nSize, 0, lpszPanel);
}
BOOL pnlGetNextAndroidName(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  return pnlGetAndroidNameFromIndex(lpszBuf, nSize, nIndex, lpszPanel);
}

int pnlGetAndroidIndexFromName(LPCTSTR lpszName, int /*nOrientation*/, LPCTSTR lpszPanel) {
  auto devices = AppDevices(lpszPanel);
  for (size_t i = 0; i < devices.size(); ++i) {
    if (devices[i].name == Str(lpszName)) return static_cast<int>(i);
  }
  return -1;
}

BOOL pnlGetAndroidNameFromIndex(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto devices = AppDevices(lpszPanel);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= devices.size()) return FALSE;
  return PutText(lpszBuf, nSize, devices[static_cast<size_t>(nIndex)].name);
}

BOOL pnlGetAndroidPageSize(LPTSTR lpszBuf, int nSize, int nIndex, int nOrientation, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto devices = AppDevices(lpszPanel);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= devices.size()) return FALSE;
  const AppDevice& d = devices[static_cast<size_t>(nIndex)];
  return PutText(lpszBuf, nSize, nOrientation == 1 ? SizeText(d.pw, d.ph) : SizeText(d.lw, d.lh));
}

int pnlGetAndroidNameFromPageSize(LPTSTR lpszBuf, int nSize, int nWidth, int nHeight, LPCTSTR lpszPanel) {
  ClearText(lpszBuf, nSize);
  auto devices = AppDevices(lpszPanel);
  for (const auto& d : devices) {
    if (d.pw == nWidth && d.ph == nHeight) {
      PutText(lpszBuf, nSize, d.name);
      return 1;
    }
    if (d.lw == nWidth && d.lh == nHeight) {
      PutText(lpszBuf, nSize, d.name);
      return 2;
    }
  }
  for (const auto& d : devices) {
    if (!d.fixed) {
      PutText(lpszBuf, nSize, d.name);
      return 3;
    }
  }
  return 0;
}

BOOL pnlIsFixedAndroidSize(int nIndex, LPCTSTR lpszPanel) {
  auto devices = AppDevices(lpszPanel);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= devices.size()) return FALSE;
  return devices[static_cast<size_t>(nIndex)].fixed ? TRUE : FALSE;
}

BOOL pnlGetFirstAndroidDevice(LPTSTR lpszBuf, int nSize, LPCTSTR lpszApp) {
  return ListEntry(lpszApp, "appdevice", 0, lpszBuf, nSize);
}
BOOL pnlGetNextAndroidDevice(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszApp) {
  if (nIndex < 0) {
    ClearText(lpszBuf, nSize);
    return FALSE;
  }
  return ListEntry(lpszApp, "appdevice", nIndex, lpszBuf, nSize);
}

// ---- display list, memory, compile helpers -----------------------------------------

int pnlGetMaxDisplayListSize() { return IntFor(nullptr, "maxdisplaylist"); }

int pnlGetDisplayListSize(LPCTSTR lpszPath) {
  const Panel* p = Lib().Current();
  if (!p || !p->Has("maxdisplaylist")) return PNL_DISPLAYLIST_NO_MAX;
  struct stat st {};
  if (IsEmptyName(lpszPath) || ::stat(lpszPath, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return st.st_size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(st.st_size);
}

BOOL pnlGetMemoryMsg(LPTSTR lpszBuf, int nSize) { return TextFor(nullptr, "memorymsg", lpszBuf, nSize); }
int pnlIsNeedPreRender(LPCTSTR lpszPanel) { return IntFor(lpszPanel, "prerender"); }

int pnlGetFontScaleLevel(LPCTSTR lpszFaceOrPanel) {
  // Called with a font face, a panel type or null: a panel name answers for
  // that panel, anything else for the current one.
  const Panel* p = Lib().Named(lpszFaceOrPanel);
  if (!p) p = Lib().Current();
  return p ? p->Int("fontscale") : 0;
}

BOOL pnlGetOneTimeFontPath(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return TextFor(lpszPanel, "onetimefontpath", lpszBuf, nSize);
}

BOOL pnlGetKeyclickFileName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel) {
  return TextFor(lpszPanel, "keyclickfile", lpszBuf, nSize);
}
