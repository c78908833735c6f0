// Page and subpage styles.
#include "qvthemes/themepage.h"

#include <cstring>

#include "qvarchive/file.h"
#include "qvimageres/imageres.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recordform.h"
#include "qvmodel/typestate.h"
#include "qvthemes/themeproject.h"

IMPLEMENT_SERIAL(CThemePagePropState, CDrawRectPropState, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CThemePage, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CThemeSubpage, CThemePage, VERSIONABLE_SCHEMA | 102)

namespace {

constexpr int kOwnFieldCount = 2;

int OwnCount(int version) { return version < 2400 ? 0 : kOwnFieldCount; }

}  // namespace

// ---- Page state -------------------------------------------------------------------------

CThemePagePropState::CThemePagePropState() = default;

CThemePagePropState::CThemePagePropState(CThemePage* page, int active)
    : CDrawRectPropState(page, active), m_container(qv::model::PanelOf(page)) {
  m_container.SetOwner(page);
}

CThemePagePropState::~CThemePagePropState() = default;

void CThemePagePropState::Serialize(CArchive& ar) { SerializeTaggedFormat(ar); }

int CThemePagePropState::GetTypeFieldCount(int version, BOOL withBase) {
  return qv::model::WithBaseCount(*this, version, OwnCount(version), withBase);
}

void CThemePagePropState::SerializeTaggedFormat(CArchive& ar) {
  CDrawRectPropState::SerializeTaggedFormat(ar);
  if (ar.IsStoring()) {
    qv::model::TaggedLevelWriter out(ar, GetTypeFieldCount(qv::model::WrittenVersion(ar), FALSE));
    qv::model::WriteNested(out, ar, m_container);
    return;
  }
  qv::model::TaggedLevelReader in(ar);
  if (!qv::model::ReadNested(in, ar, m_container)) return;
  in.SkipSurplus();
}

void CThemePagePropState::SetImageName(const CString& name) { m_container.SetResourceName(name); }
CString CThemePagePropState::GetImageName() const { return m_container.GetResourceName(); }

void CThemePagePropState::CopyFromObject(const CDrawObjPropState* other) {
  const auto* o = dynamic_cast<const CThemePagePropState*>(other);
  if (!o) return;
  m_container.CopyFrom(o->m_container);
}

void CThemePagePropState::CollectImageNames(CStringArray& names) {
  if (!m_container.GetResourceName().IsEmpty()) names.Add(m_container.GetResourceName());
}

// ---- Page style ------------------------------------------------------------------------------

CThemePage::CThemePage(const qvpanelcaps::PanelRef& panel) {
  SetMadeForPanel(panel);
  CreateDefaultStates();
  for (CDrawObjPropState* state : {GetInactivePropState(0), GetActivePropState(0)})
    if (state) state->SetFaceColor(0xFFFFFF);
}

CThemePage::~CThemePage() = default;

CThemeSubpage::CThemeSubpage(const qvpanelcaps::PanelRef& panel) : CThemePage(panel) {
  for (CDrawObjPropState* state : {GetInactivePropState(0), GetActivePropState(0)})
    if (state) state->SetFaceColorFlag(DefaultOptions());
}

void CThemePage::CreateDefaultStates() {
  if (!m_pCurrentInactiveState) {
    if (!GetInactiveStateList()) SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
    auto* state = new CThemePagePropState(this, 0);
    state->SetMode(0);
    state->SetFaceColor(0xFFFFFF);
    state->SetFaceColorFlag(DefaultOptions());
    GetInactiveStateList()->AddState(state);
    m_pCurrentInactiveState = state;
    m_nCurrentInactiveKey = 0;
  }
  if (!m_pCurrentActiveState) {
    if (!GetActiveStateList()) SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
    auto* state = new CThemePagePropState(this, 1);
    state->SetMode(0);
    state->SetFaceColor(0xFFFFFF);
    state->SetFaceColorFlag(DefaultOptions());
    GetActiveStateList()->AddState(state);
    m_pCurrentActiveState = state;
    m_nCurrentActiveKey = 0;
  }
}

CThemePagePropState* CThemePage::GetPageState() { return dynamic_cast<CThemePagePropState*>(GetInactivePropState(0)); }

int CThemePage::OwnFieldCount(int version) { return OwnCount(version); }

int CThemePage::GetStyleFieldCount(int version) {
  const int base = CDrawObj::GetTaggedFieldCount(version);
  return base == 0 ? 0 : base + OwnFieldCount(version);
}

void CThemePage::Serialize(CArchive& ar) { SerializeTaggedFormat(ar); }

void CThemePage::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  if (ar.IsStoring()) {
    qv::model::TaggedLevelWriter out(ar, OwnFieldCount(qv::model::WrittenVersion(ar)));
    CreateDefaultStates();
    CThemePagePropState* state = GetPageState();
    if (state && out.Nested(state->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      state->SerializeTaggedFormat(ar);
    return;
  }
  qv::model::TaggedLevelReader in(ar);
  CreateDefaultStates();
  int nested = 0;
  if (!in.Nested(nested)) return;
  CThemePagePropState* state = GetPageState();
  if (!state)
    throw CArchiveException(CArchiveException::badClass, ar.m_strFileName, "a page style without its page state");
  state->SerializeTaggedFormat(ar);
  in.SkipSurplus();
}

int CThemePage::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                                  int oldHeight, int oldValue, const CString& sourceType, int scaling) {
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                               scaling);
  return 0;
}

void CThemePage::CopyFromPageItem(CThemedPage& page) {
  CThemePagePropState* state = GetPageState();
  if (!state) return;
  state->SetFaceColor(page.GetPageBackColor());
  state->SetFaceColorFlag(page.GetPageBackOptions());
  state->m_container.CopyFrom(page.GetPageBackground());
}

void CThemePage::CopyToPage(CThemedPage& page) {
  CThemePagePropState* state = GetPageState();
  if (!state) return;
  page.SetPageBackColor(state->GetFaceColor());
  page.SetPageBackOptions(state->GetFaceColorFlag());
  page.GetPageBackground().CopyFrom(state->m_container);
}

void CThemePage::DrawPreview(HDC dc, const RECT& rect) {
  CThemePagePropState* state = GetPageState();
  if (!state || !dc) return;
  if (state->GetImageName().IsEmpty()) {
    if ((state->GetFaceColorFlag() & 2) == 0) {
      HBRUSH brush = CreateSolidBrush(state->GetFaceColor());
      FillRect(dc, &rect, brush);
      DeleteObject(brush);
    }
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const int mode = SetBkMode(dc, TRANSPARENT);
    const CString name = GetTypeName();
    RECT text = rect;
    DrawTextA(dc, name.GetString(), name.GetLength(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(dc, mode);
    SelectObject(dc, previous);
    return;
  }
  if (!m_pLoadedImage || !m_pLoadedImage->HasImage()) return;
  const qv::image::Image& image = m_pLoadedImage->GetImage();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.Width();
  info.bmiHeader.biHeight = -image.Height();  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    auto* out = static_cast<BYTE*>(bits);
    for (const qv::image::Rgba& p : image.Pixels()) {
      out[0] = p.b;
      out[1] = p.g;
      out[2] = p.r;
      out[3] = 0;
      out += 4;
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0, image.Width(),
               image.Height(), SRCCOPY);
    SelectObject(memory, previous);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
}

void CThemePage::SaveSnapshot() {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.Context().taggedFormat = true;
    ar.Context().fileVersion = qv::model::WrittenVersion(ar);
    SerializeTaggedFormat(ar);
    ar.Close();
  }
  m_snapshot = file.Detach();
}

void CThemePage::RestoreSnapshot(BOOL restore, BOOL keep) {
  if (restore && !m_snapshot.empty()) {
    const std::vector<BYTE> bytes = m_snapshot;
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.Context().taggedFormat = true;
    ar.Context().fileVersion = qv::model::WrittenVersion(ar);
    SerializeTaggedFormat(ar);
  }
  m_snapshot.clear();
  if (keep) SaveSnapshot();
}
