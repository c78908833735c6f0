// The memory watchdog tool: the shell measures the program every few
// seconds on the tool's timer, and its gauge shows in the status bar when
// the program asks for one; a Kelvo Graphics project's panel memory
// estimate shows beside it, recounted once per project however many ask.
#include <wx/dcclient.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "frametools.h"
#include "qvapp/app.h"
#include "qvdocument/prjdoc.h"
#include "qvgdi/gdi.h"
#include "qvshell/shell.h"
#include "qvwindows/surface.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

// The memory gauge: a bar of the share of the limit in use, in the colour
// the watchdog gives, with its text over it. The window's label holds the
// text.
class CStatusMemoryGauge : public IMemoryGauge {
 public:
  explicit CStatusMemoryGauge(wxWindow* parent) : m_window(new wxWindow(parent, wxID_ANY)) {
    m_window->SetName("MemoryGauge");
    m_window->SetLabel("Memory Used:");
    m_window->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
  }
  ~CStatusMemoryGauge() override { m_window->Destroy(); }
  CStatusMemoryGauge(const CStatusMemoryGauge&) = delete;
  CStatusMemoryGauge& operator=(const CStatusMemoryGauge&) = delete;

  void SetPosition(int percent) override {
    m_percent = std::clamp(percent, 0, 100);
    m_window->Refresh();
  }
  void SetBarColor(COLORREF color) override {
    m_color = color;
    m_window->Refresh();
  }
  void SetText(const CString& text) override {
    m_window->SetLabel(U(text));
    m_window->Refresh();
  }
  wxWindow* Window() const { return m_window; }

 private:
  void Paint() {
    const wxSize s = m_window->GetClientSize();
    wxPaintDC paint(m_window);
    if (s.x <= 0 || s.y <= 0) return;
    const wxBitmap picture(DrawToImage(s.x, s.y, [&](HDC dc) {
      const RECT all{0, 0, s.x, s.y};
      HBRUSH back = CreateSolidBrush(RGB(255, 255, 255));
      FillRect(dc, &all, back);
      DeleteObject(back);
      const RECT bar{1, 1, 1 + (s.x - 2) * m_percent / 100, s.y - 1};
      HBRUSH fill = CreateSolidBrush(m_color);
      FillRect(dc, &bar, fill);
      DeleteObject(fill);
      HPEN frame = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
      HGDIOBJ oldPen = SelectObject(dc, frame);
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, 0, 0, s.x, s.y);
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(frame);
    }));
    paint.DrawBitmap(picture, 0, 0);
    // The text in black, and in white where it lies over a dark bar.
    const wxString text = m_window->GetLabel();
    const wxSize extent = paint.GetTextExtent(text);
    const wxPoint at((s.x - extent.x) / 2, (s.y - extent.y) / 2);
    paint.SetTextForeground(*wxBLACK);
    paint.DrawText(text, at);
    const int luma = (GetRValue(m_color) * 3 + GetGValue(m_color) * 6 + GetBValue(m_color)) / 10;
    const int barWidth = (s.x - 2) * m_percent / 100;
    if (luma < 110 && barWidth > 0) {
      wxDCClipper clip(paint, wxRect(1, 1, barWidth, s.y - 2));
      paint.SetTextForeground(*wxWHITE);
      paint.DrawText(text, at);
    }
  }

  wxWindow* m_window;
  int m_percent = 0;
  COLORREF m_color = RGB(0, 255, 0);
};

}  // namespace

void CMainFrame::EnableMemoryCheckTimer(bool on) {
  if (on)
    m_memoryTimer.Start(3000);
  else
    m_memoryTimer.Stop();
}

IMemoryGauge* CMainFrame::MakeMemoryGauge() {
  if (!GetStatusBar()) return nullptr;
  if (!m_memoryGauge) m_memoryGauge = std::make_unique<CStatusMemoryGauge>(GetStatusBar());
  PlaceMemoryGauge();
  return m_memoryGauge.get();
}

void CMainFrame::PlaceMemoryGauge() {
  for (const auto& [gauge, field] : {std::pair{dynamic_cast<CStatusMemoryGauge*>(m_memoryGauge.get()), 4},
                                     std::pair{dynamic_cast<CStatusMemoryGauge*>(m_projectMemoryGauge.get()), 5}}) {
    wxRect pane;
    if (gauge && GetStatusBar() && GetStatusBar()->GetFieldRect(field, pane))
      gauge->Window()->SetSize(pane.x + 2, pane.y + 1, std::min(pane.width - 4, 220), std::max(0, pane.height - 2));
  }
}

void CMainFrame::ShowProjectMemory() {
  if (m_closing || !GetStatusBar()) return;
  const CPrjDoc* document = m_shell.GetActiveDocument();
  const CPrjDoc::ProjectMemoryBar* bar =
      document && document->IsKelvoGraphicsProject() ? &document->GetProjectMemoryBar() : nullptr;
  if (!bar || bar->text.IsEmpty()) {
    if (auto* gauge = dynamic_cast<CStatusMemoryGauge*>(m_projectMemoryGauge.get())) gauge->Window()->Hide();
    return;
  }
  if (!m_projectMemoryGauge) {
    auto gauge = std::make_unique<CStatusMemoryGauge>(GetStatusBar());
    gauge->Window()->SetName("ProjectMemoryGauge");
    m_projectMemoryGauge = std::move(gauge);
    PlaceMemoryGauge();
  }
  m_projectMemoryGauge->SetPosition(bar->percent);
  m_projectMemoryGauge->SetBarColor(bar->colour);
  m_projectMemoryGauge->SetText(bar->text);
  dynamic_cast<CStatusMemoryGauge&>(*m_projectMemoryGauge).Window()->Show();
}

void CMainFrame::RequestMemoryRecount(CPrjDoc& document) {
  const bool first = m_memoryRecounts.empty();
  if (std::find(m_memoryRecounts.begin(), m_memoryRecounts.end(), &document) == m_memoryRecounts.end())
    m_memoryRecounts.push_back(&document);
  if (!first) return;
  // One recount per project however many asked, after the message at hand.
  CallAfter([this] {
    std::vector<CPrjDoc*> due;
    due.swap(m_memoryRecounts);
    if (m_closing) return;
    const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
    for (CPrjDoc* project : due)
      if (std::find(open.begin(), open.end(), project) != open.end()) project->RecalcProjectMemory();
    ShowProjectMemory();
  });
}

class CMainFrame::CMemoryWatchdogTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    f.m_memoryTimer.SetOwner(&f);
    f.Bind(
        wxEVT_TIMER, [&f](wxTimerEvent&) { f.m_shell.RequestMemoryCheck(1); }, f.m_memoryTimer.GetId());
    f.m_shell.SetMemoryGaugeFactory([&f] { return f.MakeMemoryGauge(); });
    f.EnableMemoryCheckTimer(true);
    qv::document::WindowServices& services = Services();
    // The recount the document asks for (kMemoryRecountWanted) waits for
    // the current message; its bar follows kMemoryEstimateChanged.
    services.defersMemoryRecount = true;
  }
  void Uninstall() override {
    CMainFrame& f = m_frame;
    qv::document::WindowServices& services = Services();
    services.defersMemoryRecount = false;
    f.EnableMemoryCheckTimer(false);
    f.m_shell.SetMemoryGaugeFactory({});
    f.m_shell.SetMemoryGauge(nullptr);
    f.m_memoryGauge.reset();
    f.m_projectMemoryGauge.reset();
  }
};

void CMainFrame::AddMemoryWatchdogTool() { m_tools->Add(std::make_unique<CMemoryWatchdogTool>(*this)); }

}  // namespace qv::windows
