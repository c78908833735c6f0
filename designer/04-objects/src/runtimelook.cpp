// The design view's look: each drawing control's body, text and indicator
// painted by the runtime's drawing library, from an object of the runtime's
// data made from the control's values as the runtime family compiles them.
#include "runtimelook.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "qvconvert/controlconversion.h"
#include "qvconvert/velkorcontrols.h"
#include "qvmodel/panelquery.h"
#include "qvobjdraw/displaydraw.h"
#include "qvobjdraw/listdraw.h"
#include "velkordata/xdata.h"
#include "velkordata/xlist.h"
#include "velkordraw/dibdc.h"
#include "velkordraw/kindxdraw.h"
#include "velkordraw/velkordraw.h"

namespace qv::objects {

namespace {

BYTE Byte(long long v) { return static_cast<BYTE>(std::clamp<long long>(v, 0, 255)); }

// The runtime's kind of object for a control.
enum class Kind { kBorder, kText, kButton, kLegend, kGauge, kSlider };

Kind KindOf(const CDrawControl& c) {
  if (dynamic_cast<const CDrawSlider*>(&c)) return Kind::kSlider;
  if (dynamic_cast<const CDrawAnalogGauge*>(&c)) return Kind::kGauge;
  if (dynamic_cast<const CDrawButton*>(&c)) return Kind::kButton;
  if (dynamic_cast<const CDrawLegend*>(&c)) return Kind::kLegend;
  if (dynamic_cast<const CDrawText*>(&c)) return Kind::kText;
  return Kind::kBorder;
}

// The object and state of the runtime's data that a control stands for:
// the object's look, the state's appearance (a text object has none, as
// compiled) and, when a text is given, the state's text, all from the
// control's values as the runtime family writes them.
class RuntimeObject {
 public:
  RuntimeObject(const CDrawControl& control, const CDrawStateText* text) : m_kind(KindOf(control)) {
    const CDrawState& s = *control.GetState();
    switch (m_kind) {
      case Kind::kText: Make<CTextXData, CTextStateXData>(); break;
      case Kind::kButton: Make<CButtonXData, CButtonStateXData>(); break;
      case Kind::kLegend: Make<CLegendXData, CLegendStateXData>(); break;
      case Kind::kGauge: Make<CGaugeXData, CGaugeStateXData>(); break;
      case Kind::kSlider: Make<CSliderXData, CSliderStateXData>(); break;
      case Kind::kBorder: Make<CBorderXData, CBorderStateXData>(); break;
    }
    m_position = control.NormalPosition();
    m_object->SetPosition(m_position);
    const CString panelType = CurrentPanelTypeName();
    const BOOL aliased = !control.GetAntiAliased() || PanelDrawsAliased(panelType);
    m_object->SetLook(Byte(control.GetShape()), Byte(ConvertedObjectStyle(control.GetStyle(), control.GetType())),
                      aliased, Byte(control.GetRadius()));
    m_state->SetTranslucentLevel(0);
    m_state->SetSignedFeedback(s.GetSigned());
    m_state->SetObjXData(m_object.get());

    const CDrawStateText* t = text;
    const qv::velkor::StateColours c = qv::velkor::WrittenStateColours(
        s.GetFaceColor(), s.GetFaceColorFlag(), s.GetFrameColor(), s.GetFrameColorFlag(),
        static_cast<int>(s.GetFrameStyle()), t ? t->GetTextColor() : 0, t ? t->GetTextColorFlag() : 0,
        t ? t->GetTextStyle() : 0);
    if (m_kind != Kind::kText) {
      auto* appear = m_arena.New<CObjAppearStateXData>();
      appear->SetFaceColor(c.face);
      appear->SetFaceColorFlag(static_cast<WORD>(c.faceFlag));
      appear->SetFrameColor(c.frame);
      appear->SetFrameColorFlag(Byte(s.GetFrameColorFlag()));
      appear->SetFrame(Byte(s.GetFrame()));
      appear->SetStyle(Byte(s.GetStyle()));
      // The contrast and depth of a bevel are compiled for the shaded style
      // alone on the rich panels; any other state keeps a compiled
      // state's own.
      static const CControlState compiled;
      const bool shaded = s.GetStyle() == 2 && IsRichPanelFamily();
      appear->SetStyleDepth(Byte(shaded ? s.GetStyleDepth() : compiled.GetStyleDepth()));
      appear->SetStyleContrast(Byte(shaded ? s.GetStyleContrast() : compiled.GetStyleContrast()));
      appear->SetFrameContrast(Byte(s.GetFrameStyleContrast()));
      appear->SetFrameStyle(Byte(c.frameStyle));
      m_state->SetAppearState(appear);
    }
    if (t) {
      auto* part = m_arena.New<CObjTextStateXData>(m_state.get());
      m_font = t->GetFont();
      part->SetFont(&m_font);
      // An indirect text is the controller's to send: the compiled state
      // holds none.
      if (!t->GetIndirectText()) part->SetDrawText(t->GetText().c_str());
      part->SetTextColor(c.text);
      part->SetTextSector(Byte(t->GetTextSector()));
      part->SetTextStyle(Byte(c.textStyle));
      part->SetTextContrast(Byte(t->GetTextContrast()));
      // A rendered text has no fringe.
      part->SetFringe(t->GetTextStyle() == 0 && t->GetFringe());
      part->SetFringeColor(t->GetFringeColor());
      part->SetWordWrapped(t->GetWordWrapped());
      m_state->SetTextState(part);
    }
  }

  ~RuntimeObject() {
    // The state's parts lie in the arena: the state goes first.
    m_state.reset();
    m_object.reset();
  }
  RuntimeObject(const RuntimeObject&) = delete;
  RuntimeObject& operator=(const RuntimeObject&) = delete;

  Kind GetKind() const { return m_kind; }
  CObjXData* Object() const { return m_object.get(); }
  CObjStateXData* State() const { return m_state.get(); }
  const RECT& Position() const { return m_position; }

 private:
  template <class TObject, class TState>
  void Make() {
    m_object = std::make_unique<TObject>();
    m_state = std::make_unique<TState>();
  }

  Kind m_kind;
  CXArena m_arena;
  LOGFONTA m_font{};
  RECT m_position{0, 0, 0, 0};
  std::unique_ptr<CObjXData> m_object;
  std::unique_ptr<CObjStateXData> m_state;
};

// The surface an object's look is painted on: the target's own pixels,
// confined to the object's area, or where the target's bitmap is of
// another kind, or the target may draw on more than one rectangle, a
// surface of the area holding what the target shows there and copied back
// when it goes. The runtime's drawers lay their shaded corners and
// rendered text over what lies under them. The area reaches past the
// object by the runtime's shadow and extrusion (8 pixels right and down)
// and a margin all round.
class ObjectSurface {
 public:
  ObjectSurface(HDC target, const RECT& position) {
    constexpr long long kMargin = 2, kReach = 12;
    auto hold = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, -(1 << 24), 1 << 24)); };
    m_area = RECT{hold(position.left - kMargin), hold(position.top - kMargin), hold(position.right + kReach),
                  hold(position.bottom + kReach)};
    if (m_dib.CreateOn(target) == 1) {
      m_dib.ConfineTo(&m_area);
      m_ready = true;
      return;
    }
    if (m_dib.Create(target, &m_area) != 1) return;
    BitBlt(m_dib.GetHDC(), m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, target,
           m_area.left, m_area.top, SRCCOPY);
    m_ready = true;
  }
  CDibDC* Get() { return m_ready ? &m_dib : nullptr; }

 private:
  RECT m_area{0, 0, 0, 0};
  CDibDC m_dib;
  bool m_ready = false;
};

// The gauge drawer with its indicator steps reached one by one: the face
// image between the body and the indicator is the design view's own.
class IndicatorDraw : public CGaugeXDraw {
 public:
  // The drawers' shared base takes the appearance: as the most derived
  // class this one builds it.
  IndicatorDraw(CObjXData* object, CObjStateXData* state)
      : CObjXDraw(object, state, 0), CGaugeXDraw(object, state, 0) {}
  // The bar or the lines; the indicator image (the design view's, with its
  // rectangle) shows inside the bar or along a single line, as the
  // runtime shows its own.
  void Paint(HDC dc, const CDrawStateImage& image) {
    auto* ind = dynamic_cast<CIndicatorStateXData*>(m_pStateXData);
    if (!ind) return;
    const bool withImage = image.GetImageRes() != nullptr;
    if (ind->GetType() == 0) {
      if (!withImage) {
        DrawBar(dc);
        return;
      }
      const RECT bar = GetIndicatorRect(m_frameWidth != 0 ? 1 : 0);
      if (ind->GetIndicatorColorFlag() != 2) {
        HBRUSH brush = CreateSolidBrush(ind->GetIndicatorColor() & 0xFFFFFF);
        FillRect(dc, &bar, brush);
        DeleteObject(brush);
      }
      image.Paint(dc, &bar);
      return;
    }
    if (ind->GetType() != 1) return;
    if (!withImage || ind->GetDim() != 0) {
      DrawLine(dc);
      return;
    }
    HBRUSH brush = CreateSolidBrush(ind->GetIndicatorColor() & 0xFFFFFF);
    RECT line{0, 0, 0, 0};
    if (ind->GetLineDirection() != 0)
      DrawLineVertical(dc, &m_position, brush, &line);
    else
      DrawLineHorizontal(dc, &m_position, brush, &line);
    DeleteObject(brush);
    image.Paint(dc, &line);
  }
};

// The first and second level of an indicator as the runtime places it for
// the value its joins hold before the controller sends one (0): a bar
// that has not grown, a line at its start.
void StartLevels(const RuntimeObject& o, unsigned range, unsigned minimum, unsigned& p1, unsigned& p2) {
  p1 = p2 = 0;
  auto* ind = dynamic_cast<CIndicatorStateXData*>(o.State());
  if (!ind) return;
  CObjAppearStateXData* appear = o.State()->GetAppearState();
  const unsigned a = o.State()->IsSignedFeedback() ? minimum % 65536 : 0;
  CGaugeXDraw::Levels(ind, o.Position(), appear ? appear->GetFrame() : 0,
                      std::min<DWORD>(ind->GetLineThickness(), 1u << 20), range, a, a, p1, p2);
}

}  // namespace

void CRuntimeLook::PaintBody(HDC dc, const CDrawControl& control) const {
  RuntimeObject o(control, nullptr);
  // A text object is compiled without a face or frame.
  if (o.GetKind() == Kind::kText) return;
  ObjectSurface surface(dc, o.Position());
  CDibDC* dib = surface.Get();
  if (!dib) return;
  CObjXDraw drawer(o.Object(), o.State(), control.GetPressed());
  drawer.SetPosition(o.Position());
  drawer.Draw(dib);
}

void CRuntimeLook::PaintText(HDC dc, const CDrawControl& control, const CDrawStateText& text) const {
  RuntimeObject o(control, &text);
  ObjectSurface surface(dc, o.Position());
  CDibDC* dib = surface.Get();
  if (!dib) return;
  // The text drawer of the kind, as the runtime makes it: a button's and a
  // legend's text moves with the pressed look.
  if (o.GetKind() == Kind::kText) {
    CTextXDraw drawer(o.Object(), o.State(), 0);
    drawer.SetPosition(o.Position());
    drawer.Draw(dib);
    return;
  }
  CBorderXDraw drawer(o.Object(), o.State(), control.GetPressed());
  drawer.SetPosition(o.Position());
  drawer.CTextXDraw::Draw(dib);
}

void CRuntimeLook::PaintIndicator(HDC dc, const CDrawAnalogGauge& gauge) const {
  RuntimeObject o(gauge, nullptr);
  const CDrawGaugeStateBase& values = gauge.GetGaugeValues();
  if (auto* ind = dynamic_cast<CIndicatorStateXData*>(o.State()))
    ind->SetIndicator(values.GetIndicatorColor(), values.GetIndicatorColorFlag(), Byte(values.GetPolarity()),
                      Byte(values.GetDim()), Byte(values.GetType()), Byte(values.GetLineDirection()),
                      static_cast<DWORD>(std::max(values.GetLineThickness(), 0)));
  unsigned maximum = 0, minimum = 0;
  qv::velkor::ReservedAnalogRange(gauge.GetJoin(), maximum, minimum);
  unsigned first = 0, second = 0;
  StartLevels(o, maximum, minimum, first, second);
  ObjectSurface surface(dc, o.Position());
  CDibDC* dib = surface.Get();
  if (!dib) return;
  IndicatorDraw drawer(o.Object(), o.State());
  drawer.SetPosition(o.Position());
  drawer.SetData(first, second);
  std::lock_guard<std::recursive_mutex> lock(velkordraw::DrawingLock());
  drawer.Paint(dib->GetHDC(), values.GetImage(1));
}

const CDrawLook& RuntimeLook() {
  static const CRuntimeLook look;
  return look;
}

}  // namespace qv::objects
