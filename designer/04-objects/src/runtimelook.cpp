// The design view's look: each drawing control's body, text and indicator
// painted by the runtime's drawing library, from an object of the runtime's
// data made from the control's values as the runtime family compiles them.
#include "runtimelook.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "qvconvert/controlconversion.h"
#include "qvcore/codec.h"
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
    m_key.reserve(192);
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
    const BYTE shape = Byte(control.GetShape()),
               style = Byte(ConvertedObjectStyle(control.GetStyle(), control.GetType()));
    const BYTE radius = Byte(control.GetRadius());
    m_object->SetLook(shape, style, aliased, radius);
    m_state->SetTranslucentLevel(0);
    m_state->SetSignedFeedback(s.GetSigned());
    m_state->SetObjXData(m_object.get());
    Record(m_kind, m_position, shape, style, aliased, radius, s.GetSigned());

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
      Record(c.face, c.faceFlag, c.frame, Byte(s.GetFrameColorFlag()), Byte(s.GetFrame()), Byte(s.GetStyle()),
             appear->GetStyleDepth(), appear->GetStyleContrast(), Byte(s.GetFrameStyleContrast()), Byte(c.frameStyle));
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
      const std::string& drawn = t->GetIndirectText() ? std::string() : t->GetText();
      Record(m_font, c.text, Byte(t->GetTextSector()), Byte(c.textStyle), Byte(t->GetTextContrast()),
             t->GetTextStyle() == 0 && t->GetFringe(), t->GetFringeColor(), t->GetWordWrapped(), drawn.size());
      m_key.append(drawn);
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
  // Every value the object and its state were made of, as bytes, and
  // those added after: two objects of one key draw alike.
  const std::string& Key() const { return m_key; }
  template <class... T>
  void AddToKey(const T&... values) {
    Record(values...);
  }
  CObjXData* Object() const { return m_object.get(); }
  CObjStateXData* State() const { return m_state.get(); }
  const RECT& Position() const { return m_position; }

 private:
  template <class TObject, class TState>
  void Make() {
    m_object = std::make_unique<TObject>();
    m_state = std::make_unique<TState>();
  }
  template <class... T>
  void Record(const T&... values) {
    static_assert((std::is_trivially_copyable_v<T> && ...));
    (m_key.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
  }

  Kind m_kind;
  std::string m_key;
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
      const POINT origin = m_dib.GetOriginPoint();
      const RECT reach = m_dib.ReachableBox();
      m_whole = reach.left == m_area.left + origin.x && reach.top == m_area.top + origin.y &&
                reach.right == m_area.right + origin.x && reach.bottom == m_area.bottom + origin.y;
      return;
    }
    if (m_dib.Create(target, &m_area) != 1) return;
    BitBlt(m_dib.GetHDC(), m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, target,
           m_area.left, m_area.top, SRCCOPY);
    m_ready = true;
  }
  CDibDC* Get() { return m_ready ? &m_dib : nullptr; }
  // Whether the surface is the target's own pixels, every one of the area
  // reachable.
  bool Whole() const { return m_whole; }
  const RECT& Area() const { return m_area; }

 private:
  RECT m_area{0, 0, 0, 0};
  CDibDC m_dib;
  bool m_ready = false;
  bool m_whole = false;
};

// The pixels of a box of the surface (logical coordinates, every one of
// them reachable), row by row.
std::vector<BYTE> ReadBox(const CDibDC& surface, const RECT& box) {
  const std::size_t row = static_cast<std::size_t>(box.right - box.left) * 3;
  std::vector<BYTE> pixels(row * static_cast<std::size_t>(std::max<LONG>(box.bottom - box.top, 0)));
  for (LONG y = box.top; y < box.bottom; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(y - box.top) * row], surface.PixelAddress(box.left, y), row);
  return pixels;
}

// The bodies and texts the design view painted, each with the pixels of
// the box it reaches as they were before it and as it left them: a body's
// whole area (its drawing is confined to it), the box a text's glyphs
// reach (each pixel one lays is made from its own value alone). Painted
// again with the same values over the same pixels, one leaves the same
// pixels, so it is laid from here. They are kept for the process until
// they take more than kKeptBytes, then forgotten at once.
class KeptLooks {
 public:
  static KeptLooks& Of() {
    static KeptLooks kept;
    return kept;
  }
  // Lays the text of the key when the surface shows, over its box, what it
  // was painted over; false, the surface untouched, otherwise.
  bool Lay(const std::string& key, CDibDC& surface) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_looks.find(key);
    if (found == m_looks.end()) return false;
    const Look& look = found->second;
    const RECT& box = look.box;
    const std::size_t row = static_cast<std::size_t>(box.right - box.left) * 3;
    for (LONG y = box.top; y < box.bottom; ++y)
      if (std::memcmp(surface.PixelAddress(box.left, y), &look.under[static_cast<std::size_t>(y - box.top) * row],
                      row) != 0)
        return false;
    for (LONG y = box.top; y < box.bottom; ++y)
      std::memcpy(surface.PixelAddress(box.left, y), &look.painted[static_cast<std::size_t>(y - box.top) * row], row);
    return true;
  }
  void Keep(const std::string& key, const RECT& box, std::vector<BYTE> under, std::vector<BYTE> painted) {
    std::lock_guard<std::mutex> lock(m_lock);
    const std::size_t bytes = key.size() + under.size() + painted.size() + sizeof(Look);
    if (m_bytes + bytes > kKeptBytes) {
      m_looks.clear();
      m_bytes = 0;
    }
    if (!m_looks.try_emplace(key, Look{box, std::move(under), std::move(painted)}).second) return;
    m_bytes += bytes;
  }

 private:
  static constexpr std::size_t kKeptBytes = std::size_t(16) << 20;
  struct Look {
    RECT box;
    std::vector<BYTE> under, painted;
  };
  std::mutex m_lock;
  std::unordered_map<std::string, Look> m_looks;
  std::size_t m_bytes = 0;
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
  // A body painted before with the same values over the same area is laid
  // as it was left.
  const int pressed = control.GetPressed();
  o.AddToKey(pressed, 'b');
  const bool keeps = surface.Whole();
  if (keeps && KeptLooks::Of().Lay(o.Key(), *dib)) return;
  std::vector<BYTE> before;
  if (keeps) before = ReadBox(*dib, surface.Area());
  CObjXDraw drawer(o.Object(), o.State(), pressed);
  drawer.SetPosition(o.Position());
  drawer.Draw(dib);
  if (keeps) KeptLooks::Of().Keep(o.Key(), surface.Area(), std::move(before), ReadBox(*dib, surface.Area()));
}

void CRuntimeLook::PaintText(HDC dc, const CDrawControl& control, const CDrawStateText& text) const {
  RuntimeObject o(control, &text);
  ObjectSurface surface(dc, o.Position());
  CDibDC* dib = surface.Get();
  if (!dib) return;
  // A text painted before with the same values (and fonts and code page)
  // over the same pixels is laid as it was left; one painted on the
  // target's whole area is kept.
  const int pressed = o.GetKind() == Kind::kText ? 0 : control.GetPressed();
  o.AddToKey(pressed, qv::gdi::FontGeneration(), qv::GetAnsiCodePage(), 't');
  const std::string& key = o.Key();
  const bool keeps = surface.Whole();
  if (keeps && KeptLooks::Of().Lay(key, *dib)) return;
  std::vector<BYTE> before;
  if (keeps) before = ReadBox(*dib, surface.Area());
  CTextXDraw::Reach reach;
  // The text drawer of the kind, as the runtime makes it: a button's and a
  // legend's text moves with the pressed look.
  if (o.GetKind() == Kind::kText) {
    CTextXDraw drawer(o.Object(), o.State(), 0);
    drawer.SetPosition(o.Position());
    drawer.TrackReach(keeps ? &reach : nullptr);
    drawer.Draw(dib);
  } else {
    CBorderXDraw drawer(o.Object(), o.State(), pressed);
    drawer.SetPosition(o.Position());
    drawer.TrackReach(keeps ? &reach : nullptr);
    drawer.CTextXDraw::Draw(dib);
  }
  if (!keeps || !reach.glyphsOnly) return;
  // What the glyphs reached of the area (none: nothing was drawn).
  const RECT& area = surface.Area();
  RECT box{std::max(reach.box.left, area.left), std::max(reach.box.top, area.top),
           std::min(reach.box.right, area.right), std::min(reach.box.bottom, area.bottom)};
  if (box.right <= box.left || box.bottom <= box.top) box = RECT{area.left, area.top, area.left, area.top};
  const std::size_t areaRow = static_cast<std::size_t>(area.right - area.left) * 3;
  const std::size_t row = static_cast<std::size_t>(box.right - box.left) * 3;
  std::vector<BYTE> under(row * static_cast<std::size_t>(box.bottom - box.top));
  for (LONG y = box.top; y < box.bottom; ++y)
    std::memcpy(
        &under[static_cast<std::size_t>(y - box.top) * row],
        &before[static_cast<std::size_t>(y - area.top) * areaRow + static_cast<std::size_t>(box.left - area.left) * 3],
        row);
  KeptLooks::Of().Keep(key, box, std::move(under), ReadBox(*dib, box));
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
