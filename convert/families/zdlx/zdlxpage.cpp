// The ZDLX pages: the keypad families' page record with the panel's
// background and its header and footer rows.
#include <cstring>

#include "qvconvert/zkt.h"
#include "qvprogress/progress.h"

int CZDLXPageConversion::BeginConvertPage() {
  if (!GetFileProject()) return 0;
  BeginCommon();
  AddFootAndHeader(0);
  AddFootAndHeader(1);
  if (CCmplProgressDlg* dlg = GetFileProject()->GetProgressDlg()) dlg->BeginCmplPage(GetName(), GetControlCountTotal());
  return 1;
}

void CZDLXPageConversion::AddBackground() { AddBorderBackground<CZDLXBorderConversion>(); }

void CZDLXPageConversion::AddTextBox(const RECT& r, const char* text, int join, int align) {
  CZDLXBorderConversion box(this, 1);
  box.SetPosition(r);
  CPanelControlState* state = box.GetInactiveState(0);
  state->SetFaceColor(0xFFFFFF);
  state->SetFrame(0);
  state->SetText(text);
  state->SetTextJustify(static_cast<JUSTIFICATION>(align));
  if (join != 0) {
    state->SetIndirectText(1);
    state->SetIndirectTextJoin(join);
  }
  box.Convert();
}

void CZDLXPageConversion::AddArrow(const RECT& r, int join, const char* sign, int align) {
  if (join != 0) {
    CZDLXLegendConversion arrow(this, 1, 1);
    arrow.SetPosition(r);
    arrow.SetShape(0);
    arrow.SetJoin(join);
    CPanelControlState* off = arrow.GetInactiveState(0);
    off->SetFaceColor(0xFFFFFF);
    off->SetFrame(0);
    off->SetText("");
    off->SetTextJustify(static_cast<JUSTIFICATION>(align));
    CPanelControlState* on = arrow.GetActiveState(0);
    on->SetFaceColor(0xFFFFFF);
    on->SetFrame(0);
    on->SetText(sign);
    on->SetTextJustify(static_cast<JUSTIFICATION>(align));
    arrow.Convert();
  } else {
    CZDLXBorderConversion arrow(this, 1);
    arrow.SetPosition(r);
    arrow.SetShape(0);
    CPanelControlState* state = arrow.GetInactiveState(0);
    state->SetFaceColor(0xFFFFFF);
    state->SetFrame(0);
    state->SetText(sign);
    state->SetTextJustify(static_cast<JUSTIFICATION>(align));
    arrow.Convert();
  }
}

void CZDLXPageConversion::AddFootAndHeader(int which) {
  const LONG width = GetPageWidth();
  if (which == 1) {
    const char* text = GetHeaderText();
    if ((m_headerData && text && *text) || m_headerJoin != 0)
      AddTextBox(RECT{0, 0, width - 1, 1}, text, m_headerJoin, m_headerAlign);
    if (m_leftArrowFlag != 0) AddArrow(RECT{0, 0, 6, 2}, m_leftArrowJoin, "<", 3);
    return;
  }
  LONG x = 0;
  LONG w = width;
  LONG rightEnd = width;
  if (m_leftArrowFlag != 0 || m_leftArrowJoin != 0) {
    w -= 6;
    x = 6;
  }
  if (m_rightArrowFlag != 0 || m_rightArrowJoin != 0) {
    w -= 6;
    rightEnd = x + w + 6;
  }
  const char* text = GetFooterText();
  if ((m_footerData && text && *text) || m_footerJoin != 0)
    AddTextBox(RECT{x, 0, x + w - 1, 2}, text, m_footerJoin, m_footerAlign);
  if (m_rightArrowFlag != 0) AddArrow(RECT{width - 6, 0, rightEnd, 2}, m_rightArrowJoin, ">", 5);
}
