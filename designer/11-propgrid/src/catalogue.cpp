// The table of plain catalogue entries: each names the value an object row
// shows and edits, its form and the rows that follow it.
#include "catalogue.h"

#include <algorithm>
#include <iterator>

#include "qvmodel/drawobj.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/liststates.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"

namespace qv::propgrid {
namespace {

using O = CDrawObj;
using S = CDrawObjPropState;

constexpr std::uint64_t kAll = 0;
constexpr std::uint64_t kSliders = Classes({17});
constexpr std::uint64_t kGauges = Classes({17, 18});
constexpr std::uint64_t kButtons = Classes({20});
constexpr std::uint64_t kVideo = Classes({23, 24});
constexpr std::uint64_t kAnimations = Classes({25, 32, 33});

CPanelPushButton* Button(O& o) { return dynamic_cast<CPanelPushButton*>(&o); }
CPanelSlider* Slider(O& o) { return dynamic_cast<CPanelSlider*>(&o); }
CVideoWindowBase* Video(O& o) { return dynamic_cast<CVideoWindowBase*>(&o); }
CAnimatedObject* Animation(O& o) { return dynamic_cast<CAnimatedObject*>(&o); }
qv::model::GaugeLikePropState* Gauge(S* s) { return dynamic_cast<qv::model::GaugeLikePropState*>(s); }
CVideoPropState* VideoState(S* s) { return dynamic_cast<CVideoPropState*>(s); }
CButtonPropState* ButtonState(S* s) { return dynamic_cast<CButtonPropState*>(s); }
CImageObjectValues* ImageValues(O& o) { return dynamic_cast<CImageObjectValues*>(&o); }
CSubObject* Subpage(O& o) { return dynamic_cast<CSubObject*>(&o); }
constexpr std::uint64_t kImages = Classes({19});
constexpr std::uint64_t kScrollLists = Classes({36});
// A scrolling list's first inactive state, which holds its text appearance.
CScrollListPropState* ListText(O& o) {
  CDrawObjPropStateList* states = o.GetInactiveStateList();
  return states ? dynamic_cast<CScrollListPropState*>(states->GetStateAt(0)) : nullptr;
}
constexpr std::uint64_t kSubpages = Classes({10});

// A scalar member of a kind's object, read and written through a cast.
#define OBJ_INT(CAST, MEMBER)                                                      \
  [](O& o, S*) { auto* k = CAST(o); return k ? static_cast<int>(k->MEMBER) : 0; }, \
      [](O& o, S*, int v) {                                                        \
        if (auto* k = CAST(o)) k->MEMBER = v;                                      \
      },                                                                           \
      nullptr, nullptr, nullptr, nullptr
#define OBJ_TEXT(CAST, MEMBER)                                                             \
  nullptr, nullptr, [](O& o, S*) { auto* k = CAST(o); return k ? k->MEMBER : CString(); }, \
      [](O& o, S*, const CString& t) {                                                     \
        if (auto* k = CAST(o)) k->MEMBER = t;                                              \
      },                                                                                   \
      nullptr, nullptr
#define LIST_INT(MEMBER)                                                        \
  [](O& o, S*) { auto* l = ListText(o); return l ? static_cast<int>(l->MEMBER) : 0; }, \
      [](O& o, S*, int v) {                                                     \
        if (auto* l = ListText(o)) l->MEMBER = v;                               \
      },                                                                        \
      nullptr, nullptr, nullptr, nullptr
#define BASE_INT(MEMBER) \
  [](O& o, S*) { return static_cast<int>(o.MEMBER); }, [](O& o, S*, int v) { o.MEMBER = v; }, nullptr, nullptr, nullptr, nullptr
#define BASE_TEXT(MEMBER) \
  nullptr, nullptr, [](O& o, S*) { return o.MEMBER; }, [](O& o, S*, const CString& t) { o.MEMBER = t; }, nullptr, nullptr
#define STATE_INT(GET, SET) \
  [](O&, S* s) { return static_cast<int>(s->GET()); }, [](O&, S* s, int v) { s->SET(v); }, nullptr, nullptr, nullptr, nullptr
#define STATE_EXT(I) \
  [](O&, S* s) { return s->GetExtensionValue(I); }, [](O&, S* s, int v) { s->SetExtensionValue(I, v); }, nullptr, nullptr, nullptr, nullptr
#define TEXT_DISPLAY(MEMBER)                                              \
  [](O&, S* s) { return static_cast<int>(s->TextDisplay().MEMBER); },     \
      [](O&, S* s, int v) { s->TextDisplay().MEMBER = v; }, nullptr, nullptr, nullptr, nullptr
#define GAUGE_INT(MEMBER)                                             \
  [](O&, S* s) { auto* g = Gauge(s); return g ? g->MEMBER : 0; },     \
      [](O&, S* s, int v) {                                           \
        if (auto* g = Gauge(s)) g->MEMBER = v;                        \
      },                                                              \
      nullptr, nullptr, nullptr, nullptr
// The high or low 16 bits of a state's packed word.
#define STATE_HALF(GET, SET, HIGH)                                                                      \
  [](O&, S* s) { return HIGH ? (s->GET() >> 16) & 0xFFFF : s->GET() & 0xFFFF; },                          \
      [](O&, S* s, int v) {                                                                             \
        const int w = s->GET();                                                                          \
        s->SET(HIGH ? ((v & 0xFFFF) << 16) | (w & 0xFFFF) : (w & ~0xFFFF) | (v & 0xFFFF));               \
      },                                                                                                \
      nullptr, nullptr, nullptr, nullptr
// A navigation direction of sliders and push buttons (0 up, 1 right,
// 2 down, 3 left).
#define NAV_INT(MEMBER, D)                                                             \
  [](O& o, S*) { auto* n = dynamic_cast<qv::objects::KeyNavigation*>(&o); return n ? n->MEMBER[D] : 0; }, \
      [](O& o, S*, int v) {                                                            \
        if (auto* n = dynamic_cast<qv::objects::KeyNavigation*>(&o)) n->MEMBER[D] = v; \
      },                                                                               \
      nullptr, nullptr, nullptr, nullptr
#define NAV_TARGET(D)                                                                                    \
  nullptr, nullptr,                                                                                      \
      [](O& o, S*) { auto* n = dynamic_cast<qv::objects::KeyNavigation*>(&o); return n ? n->m_strNavTarget[D] : CString(); }, \
      [](O& o, S*, const CString& t) {                                                                   \
        if (auto* n = dynamic_cast<qv::objects::KeyNavigation*>(&o)) n->m_strNavTarget[D] = t;           \
      },                                                                                                 \
      nullptr, nullptr

#define ROWS(...) \
  { __VA_ARGS__ }

// Ordered by id; an id may have one entry per group of classes (the first
// that matches the object's class is taken).
const CatalogueEntry kEntries[] = {
    // ---- Object-wide ---------------------------------------------------------------------
    {10, kButtons, Scope::Object, Form::Choice, "CPushButton::m_bJumpToLink (page-flip kind)",
     OBJ_INT(Button, m_bJumpToLink), ROWS({9, When::Zero}, {11, When::NonZero})},
    {11, kButtons, Scope::Object, Form::Text, "CPushButton::m_strLinkAddress (page-flip command)",
     OBJ_TEXT(Button, m_strLinkAddress), {}},
    {12, kSliders, Scope::Object, Form::Choice, "CPanelSlider::m_bSpringReturned", OBJ_INT(Slider, m_bSpringReturned), {}},
    {12, kButtons, Scope::Object, Form::Choice, "CPushButton::m_bSuppressKeyClick", OBJ_INT(Button, m_bSuppressKeyClick), {}},
    {13, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nLeftJoin", OBJ_INT(Video, m_nLeftJoin), {}},
    {14, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nTopJoin", OBJ_INT(Video, m_nTopJoin), {}},
    {15, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nWidthJoin", OBJ_INT(Video, m_nWidthJoin), {}},
    {16, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nHeightJoin", OBJ_INT(Video, m_nHeightJoin), {}},
    {17, kSliders, Scope::Object, Form::NumberOnly, "CPanelSlider::m_nSlewRate", OBJ_INT(Slider, m_nSlewRate), {}},
    {18, kAll, Scope::Object, Form::Number, "CDrawObj::m_nOptionM", BASE_INT(m_nOptionM), {}},
    {19, kButtons, Scope::Object, Form::Choice, "CPushButton::m_nJumpEffect (page-flip effect code)",
     OBJ_INT(Button, m_nJumpEffect), {}},
    {22, kAll, Scope::Object, Form::NumberOnly, "CDrawObj::m_nOptionN", BASE_INT(m_nOptionN), {}},
    {23, kAll, Scope::State, Form::Number, "state data (CDrawObjPropState::SetStateData)", STATE_INT(GetStateData, SetStateData), {}},
    {25, kAll, Scope::Object, Form::Choice, "CDrawObj::m_nOptionI", BASE_INT(m_nOptionI), {}},
    {26, kAll, Scope::Object, Form::Text, "CDrawObj::m_strExtraA (summary text)", BASE_TEXT(m_strExtraA), {}},
    {36, kAll, Scope::Object, Form::Text, "CDrawObj::m_strExtraF (second text)", BASE_TEXT(m_strExtraF), {}},
    {175, kButtons, Scope::Object, Form::Text, "CPushButton::m_strPageFlip (page-flip target)", OBJ_TEXT(Button, m_strPageFlip), {}},
    {241, kAll, Scope::Object, Form::Text, "CDrawObj::m_strExtraE", BASE_TEXT(m_strExtraE), {}},
    {242, kAll, Scope::Object, Form::NumberOnly, "CDrawObj::m_nOptionO", BASE_INT(m_nOptionO), {}},
    {243, kAll, Scope::Object, Form::NumberOnly, "CDrawObj::m_nOptionF (text group switch)", BASE_INT(m_nOptionF),
     ROWS({241}, {242}, {250}, {260}, {270}, {280}, {200})},
    // Navigation: directions one to four are up, right, down and left.
    {251, Classes({17, 20}), Scope::Object, Form::JoinDigital, "navigation join up", NAV_INT(m_nNavJoin, 0), {}},
    {252, Classes({17, 20}), Scope::Object, Form::Text, "navigation target up", NAV_TARGET(0), {}},
    {253, Classes({17, 20}), Scope::Object, Form::NumberOnly, "navigation kind up", NAV_INT(m_nNavType, 0),
     ROWS({252, When::Zero}, {254, When::NonZero})},
    {254, Classes({17, 20}), Scope::Object, Form::Text, "navigation target up", NAV_TARGET(0), {}},
    {261, Classes({17, 20}), Scope::Object, Form::JoinDigital, "navigation join right", NAV_INT(m_nNavJoin, 1), {}},
    {262, Classes({17, 20}), Scope::Object, Form::Text, "navigation target right", NAV_TARGET(1), {}},
    {263, Classes({17, 20}), Scope::Object, Form::NumberOnly, "navigation kind right", NAV_INT(m_nNavType, 1),
     ROWS({262, When::Zero}, {264, When::NonZero})},
    {264, Classes({17, 20}), Scope::Object, Form::Text, "navigation target right", NAV_TARGET(1), {}},
    {271, Classes({17, 20}), Scope::Object, Form::JoinDigital, "navigation join down", NAV_INT(m_nNavJoin, 2), {}},
    {272, Classes({17, 20}), Scope::Object, Form::Text, "navigation target down", NAV_TARGET(2), {}},
    {273, Classes({17, 20}), Scope::Object, Form::NumberOnly, "navigation kind down", NAV_INT(m_nNavType, 2),
     ROWS({272, When::Zero}, {274, When::NonZero})},
    {274, Classes({17, 20}), Scope::Object, Form::Text, "navigation target down", NAV_TARGET(2), {}},
    {281, Classes({17, 20}), Scope::Object, Form::JoinDigital, "navigation join left", NAV_INT(m_nNavJoin, 3), {}},
    {282, Classes({17, 20}), Scope::Object, Form::Text, "navigation target left", NAV_TARGET(3), {}},
    {283, Classes({17, 20}), Scope::Object, Form::NumberOnly, "navigation kind left", NAV_INT(m_nNavType, 3),
     ROWS({282, When::Zero}, {284, When::NonZero})},
    {284, Classes({17, 20}), Scope::Object, Form::Text, "navigation target left", NAV_TARGET(3), {}},
    // ---- State colours and frame ------------------------------------------------------------
    {1002, kAll, Scope::State, Form::Choice, "state style (\"BorderStyle\")", STATE_INT(GetStyle, SetStyle),
     ROWS({1010, When::Above, 1}, {1011, When::Above, 1})},
    {1010, kAll, Scope::State, Form::Number, "state style contrast", STATE_INT(GetStyleContrast, SetStyleContrast), {}},
    {1011, kAll, Scope::State, Form::Number, "state style depth", STATE_INT(GetStyleDepth, SetStyleDepth), {}},
    {1041, kVideo, Scope::State, Form::NumberOnly, "CVideoPropState::m_nVideoValue",
     [](O&, S* s) { auto* v = VideoState(s); return v ? v->m_nVideoValue : 0; },
     [](O&, S* s, int n) {
       if (auto* v = VideoState(s)) v->m_nVideoValue = n;
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    {1041, kAll, Scope::State, Form::NumberOnly, "state data (the value of id 23)", STATE_INT(GetStateData, SetStateData), {}},
    {1072, kAll, Scope::State, Form::NumberOnly, "state frame style", STATE_INT(GetFrameStyle, SetFrameStyle),
     ROWS({1082, When::Above, 0})},
    {1083, kAll, Scope::Object, Form::Number, "CDrawObj::m_nOptionL (fill number, shown one less)",
     [](O& o, S*) { return o.m_nOptionL - 1; }, [](O& o, S*, int v) { o.m_nOptionL = v + 1; }, nullptr, nullptr, nullptr,
     nullptr, {}},
    {1095, kAll, Scope::State, Form::Colour, "state extra colour",
     [](O&, S* s) { return static_cast<int>(s->GetExtraColor()); },
     [](O&, S* s, int v) { s->SetExtraColor(static_cast<COLORREF>(v)); }, nullptr, nullptr,
     [](O&, S* s) { return s->GetSecondStateOption() & 0xFFFF; },
     [](O&, S* s, int v) { s->SetSecondStateOption((s->GetSecondStateOption() & ~0xFFFF) | (v & 0xFFFF)); }, {}},
    {1107, kAll, Scope::State, Form::ChoiceByCode, "state extra colour flag",
     [](O&, S* s) { return s->GetSecondStateOption() & 0xFFFF; },
     [](O&, S* s, int v) { s->SetSecondStateOption((s->GetSecondStateOption() & ~0xFFFF) | (v & 0xFFFF)); }, nullptr,
     nullptr, nullptr, nullptr, ROWS({1095, When::Below, 1})},
    {1301, kAll, Scope::State, Form::NumberOnly, "state extension value 2", STATE_EXT(2), {}},
    // ---- State face numbers --------------------------------------------------------------------
    {1313, kGauges, Scope::State, Form::NumberOnly, "gauge state line thickness (\"LineThickness\")", GAUGE_INT(m_nLineThickness), {}},
    {1317, kAll, Scope::State, Form::NumberOnly, "state translucency", STATE_INT(GetTranslucency, SetTranslucency), {}},
    {1318, kAll, Scope::State, Form::NumberOnly, "state word wrap", STATE_INT(GetWordWrap, SetWordWrap), {}},
    {1319, kAll, Scope::State, Form::NumberOnly, "state scroll limit", STATE_INT(IsScrollLimited, SetScrollLimited), {}},
    {1320, kAll, Scope::State, Form::NumberOnly, "state signed feedback", STATE_INT(GetSignedFeedback, SetSignedFeedback), {}},
    {1322, kAll, Scope::State, Form::NumberOnly, "state 16-bit graphic", STATE_INT(Is16BitsGraphic, Set16BitsGraphic), {}},
    {1324, kVideo, Scope::Object, Form::NumberOnly, "CVideoWindowBase::m_nSizePreset", OBJ_INT(Video, m_nSizePreset), {}},
    {1326, kVideo, Scope::Object, Form::NumberOnly, "CVideoWindowBase::m_nPadType", OBJ_INT(Video, m_nPadType), {}},
    {1335, kGauges, Scope::State, Form::NumberOnly, "gauge state line orientation (\"LineDirection\")",
     GAUGE_INT(m_nLineOrientation), {}},
    {1336, kGauges, Scope::State, Form::NumberOnly, "gauge state line style (\"Polarity\")", GAUGE_INT(m_nLineStyle), {}},
    {1337, kGauges, Scope::State, Form::NumberOnly, "gauge state line style (\"Polarity\")", GAUGE_INT(m_nLineStyle), {}},
    // ---- State text -----------------------------------------------------------------------------
    {1413, kAll, Scope::State, Form::Choice, "state text option", STATE_INT(GetTextOption, SetTextOption), {}},
    {1448, kAll, Scope::State, Form::JoinAnalog, "state join (extension value 1)", STATE_EXT(1), {}},
    {1454, kAll, Scope::State, Form::ChoiceByCode, "state text sector (\"TextSector\")", STATE_INT(GetTextSector, SetTextSector), {}},
    {1460, kAll, Scope::State, Form::Choice, "state text style", STATE_INT(GetTextStyle, SetTextStyle),
     ROWS({1466, When::Below, 1}, {1477, When::Equal, 2})},
    {1466, kAll, Scope::State, Form::Choice, "state text fringing (\"TextFringing\")", STATE_INT(GetFringe, SetFringe),
     ROWS({1467, When::NonZero})},
    {1467, kAll, Scope::State, Form::ColourOnly, "state fringe colour",
     [](O&, S* s) { return static_cast<int>(s->GetFringeColor()); },
     [](O&, S* s, int v) { s->SetFringeColor(static_cast<COLORREF>(v)); }, nullptr, nullptr, nullptr, nullptr, {}},
    {1477, kAll, Scope::State, Form::Number, "state text contrast", STATE_INT(GetTextContrast, SetTextContrast), {}},
    // ---- State graphic ----------------------------------------------------------------------------
    {1604, kAll, Scope::State, Form::NumberOnly, "graphic compression (\"Compression\")", STATE_INT(IsCompressed, SetCompressed), {}},
    {1605, kAll, Scope::State, Form::NumberOnly, "graphic sector (\"GraphicSector\")", STATE_INT(GetGraphicSector, SetGraphicSector), {}},
    {1614, kAll, Scope::State, Form::Choice, "graphic transparency (\"Transparent\")", STATE_INT(IsTransparent, SetTransparent),
     ROWS({1615, When::NonZero})},
    {1615, kAll, Scope::State, Form::ColourOnly, "bleed colour (\"BleedColor\")",
     [](O&, S* s) { return static_cast<int>(s->GetTransparentColor()); },
     [](O&, S* s, int v) { s->SetTransparentColor(static_cast<COLORREF>(v)); }, nullptr, nullptr, nullptr, nullptr, {}},
    {1616, kAll, Scope::State, Form::Number, "graphic x offset", STATE_INT(GetImageOffsetX, SetImageOffsetX), {}},
    {1617, kAll, Scope::State, Form::Number, "graphic y offset", STATE_INT(GetImageOffsetY, SetImageOffsetY), {}},
    {1618, kAll, Scope::State, Form::NumberOnly, "graphic option (extension value 3)", STATE_EXT(3), {}},
    {1620, kAll, Scope::State, Form::Number, "graphic width", STATE_INT(GetImageWidth, SetImageWidth), {}},
    {1621, kAll, Scope::State, Form::Number, "graphic height", STATE_INT(GetImageHeight, SetImageHeight), {}},
    {1630, kAll, Scope::State, Form::ColourOnly, "fore colour (\"ForeColor\")",
     [](O&, S* s) { return static_cast<int>(s->GetForeColor()); },
     [](O&, S* s, int v) { s->SetForeColor(static_cast<COLORREF>(v)); }, nullptr, nullptr,
     [](O&, S* s) { return static_cast<int>(s->GetForeColorFlag()); },
     [](O&, S* s, int v) { s->SetForeColorFlag(static_cast<WORD>(v)); }, {}},
    {1631, kAll, Scope::State, Form::ColourOnly, "back colour (\"BackColor\")",
     [](O&, S* s) { return static_cast<int>(s->GetBackColor()); },
     [](O&, S* s, int v) { s->SetBackColor(static_cast<COLORREF>(v)); }, nullptr, nullptr,
     [](O&, S* s) { return static_cast<int>(s->GetBackColorFlag()); },
     [](O&, S* s, int v) { s->SetBackColorFlag(static_cast<WORD>(v)); }, {}},
    {1634, kAnimations, Scope::Object, Form::Number, "CAnimatedObject::m_nAOListAnalogJoin (image-list value)",
     OBJ_INT(Animation, m_nAOListAnalogJoin), {}},
    {1701, kAll, Scope::State, Form::NumberOnly, "indirect text flag (\"IndirectTextFlag\")",
     STATE_INT(GetIndirectTextFlag, SetIndirectTextFlag), ROWS({1401, When::Zero}, {1702, When::NonZero})},
    {1702, kAll, Scope::State, Form::JoinSerial, "indirect text join (\"IndirectTextJoin\")",
     STATE_INT(GetIndirectTextJoin, SetIndirectTextJoin), {}},
    // ---- Text scrolling -----------------------------------------------------------------------------
    {1804, kAll, Scope::State, Form::JoinAnalog, "scroll join", STATE_INT(GetScrollingTextJoin, SetScrollingTextJoin), {}},
    {1805, kAll, Scope::State, Form::JoinDigital, "scroll join", STATE_INT(GetScrollingTextJoin, SetScrollingTextJoin), {}},
    {1806, kAll, Scope::State, Form::Number, "scroll rate, high word", STATE_HALF(GetScrollRateWord, SetScrollRateWord, true), {}},
    {1807, kAll, Scope::State, Form::Number, "scroll rate, low word", STATE_HALF(GetScrollRateWord, SetScrollRateWord, false), {}},
    {1808, kAll, Scope::State, Form::Number, "scroll delay, high word", STATE_HALF(GetScrollDelayWord, SetScrollDelayWord, true), {}},
    {1809, kAll, Scope::State, Form::NumberOnly, "scroll once", TEXT_DISPLAY(m_bScrollOnce), {}},
    {1810, kAll, Scope::State, Form::Number, "scroll delay, low word", STATE_HALF(GetScrollDelayWord, SetScrollDelayWord, false), {}},
    {1811, kAll, Scope::State, Form::Number, "scroll mode, high word", STATE_HALF(GetScrollModeWord, SetScrollModeWord, true), {}},
    {1812, kAll, Scope::State, Form::NumberOnly, "scroll mode, low word", STATE_HALF(GetScrollModeWord, SetScrollModeWord, false), {}},
    {1813, kAll, Scope::State, Form::NumberOnly, "scroll mode", STATE_INT(GetScrollModeWord, SetScrollModeWord), {}},
    // ---- Dynamic graphics: images keep them in the object, push buttons in each state -----------------
    {1901, kImages, Scope::Object, Form::JoinSerial, "CImageObjectValues serial path join",
     [](O& o, S*) { auto* v = ImageValues(o); return v ? v->GetSerialPathJoin() : 0; },
     [](O& o, S*, int n) {
       if (auto* v = ImageValues(o)) v->SetSerialPathJoin(n);
     },
     nullptr, nullptr, nullptr, nullptr, ROWS({1902, When::Below, 1})},
    {1901, kButtons, Scope::State, Form::JoinSerial, "CButtonPropState::m_dynamic.serialJoin",
     [](O&, S* s) { auto* b = ButtonState(s); return b ? b->m_dynamic.serialJoin : 0; },
     [](O&, S* s, int n) {
       if (auto* b = ButtonState(s)) b->m_dynamic.serialJoin = n;
     },
     nullptr, nullptr, nullptr, nullptr, ROWS({1902, When::Below, 1})},
    {1902, kImages, Scope::Object, Form::Text, "CImageObjectValues default path", nullptr, nullptr,
     [](O& o, S*) { auto* v = ImageValues(o); return v ? v->GetDefaultPath() : CString(); },
     [](O& o, S*, const CString& t) {
       if (auto* v = ImageValues(o)) v->SetDefaultPath(t);
     },
     nullptr, nullptr, {}},
    {1902, kButtons, Scope::State, Form::Text, "CButtonPropState::m_dynamic.defaultPath", nullptr, nullptr,
     [](O&, S* s) { auto* b = ButtonState(s); return b ? b->m_dynamic.defaultPath : CString(); },
     [](O&, S* s, const CString& t) {
       if (auto* b = ButtonState(s)) b->m_dynamic.defaultPath = t;
     },
     nullptr, nullptr, {}},
    {1903, kImages, Scope::Object, Form::JoinAnalog, "CImageObjectValues error-report join",
     [](O& o, S*) { auto* v = ImageValues(o); return v ? v->GetErrorReportJoin() : 0; },
     [](O& o, S*, int n) {
       if (auto* v = ImageValues(o)) v->SetErrorReportJoin(n);
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    {1903, kButtons, Scope::State, Form::JoinAnalog, "CButtonPropState::m_dynamic.errorJoin",
     [](O&, S* s) { auto* b = ButtonState(s); return b ? b->m_dynamic.errorJoin : 0; },
     [](O&, S* s, int n) {
       if (auto* b = ButtonState(s)) b->m_dynamic.errorJoin = n;
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    // The refresh rate is kept as a positive number.
    {1904, kImages, Scope::Object, Form::Number, "CImageObjectValues refresh rate",
     [](O& o, S*) { auto* v = ImageValues(o); return v ? v->GetRefreshRate() : 0; },
     [](O& o, S*, int n) {
       if (auto* v = ImageValues(o)) v->SetRefreshRate(n < 0 ? -n : n);
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    {1904, kButtons, Scope::State, Form::Number, "CButtonPropState::m_dynamic.refreshRate",
     [](O&, S* s) { auto* b = ButtonState(s); return b ? b->m_dynamic.refreshRate : 0; },
     [](O&, S* s, int n) {
       if (auto* b = ButtonState(s)) b->m_dynamic.refreshRate = n < 0 ? -n : n;
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    {1905, kImages, Scope::Object, Form::Choice, "CImageObjectValues dynamic-graphic option (keep aspect ratio)",
     [](O& o, S*) { auto* v = ImageValues(o); return v ? v->GetDynamicGraphicValue() : 0; },
     [](O& o, S*, int n) {
       if (auto* v = ImageValues(o)) v->SetDynamicGraphicValue(n);
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    {1905, kButtons, Scope::State, Form::Choice, "CButtonPropState::m_dynamic.keepAspectRatio",
     [](O&, S* s) { auto* b = ButtonState(s); return b ? b->m_dynamic.keepAspectRatio : 0; },
     [](O&, S* s, int n) {
       if (auto* b = ButtonState(s)) b->m_dynamic.keepAspectRatio = n;
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    {1906, kImages, Scope::Object, Form::JoinDigital, "CImageObjectValues aspect-ratio join",
     [](O& o, S*) { auto* v = ImageValues(o); return v ? v->GetAspectRatioJoin() : 0; },
     [](O& o, S*, int n) {
       if (auto* v = ImageValues(o)) v->SetAspectRatioJoin(n);
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    {1906, kButtons, Scope::State, Form::JoinDigital, "CButtonPropState::m_dynamic.aspectRatioJoin",
     [](O&, S* s) { auto* b = ButtonState(s); return b ? b->m_dynamic.aspectRatioJoin : 0; },
     [](O&, S* s, int n) {
       if (auto* b = ButtonState(s)) b->m_dynamic.aspectRatioJoin = n;
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    // ---- Video ---------------------------------------------------------------------------------------
    {2001, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nInputJoin", OBJ_INT(Video, m_nInputJoin),
     ROWS({2005, When::Zero})},
    {2002, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nEffectJoin", OBJ_INT(Video, m_nEffectJoin), {}},
    {2003, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nDurationJoin", OBJ_INT(Video, m_nDurationJoin),
     ROWS({2028, When::Zero})},
    {2004, kVideo, Scope::Object, Form::JoinAnalog, "CVideoWindowBase::m_nAspectJoin", OBJ_INT(Video, m_nAspectJoin), {}},
    {2013, Classes({23}), Scope::Object, Form::NumberOnly, "CVideoWindowBase::m_nDefInput (shown one less)",
     [](O& o, S*) { auto* v = Video(o); return v ? v->m_nDefInput - 1 : 0; },
     [](O& o, S*, int n) {
       if (auto* v = Video(o)) v->m_nDefInput = n + 1;
     },
     nullptr, nullptr, nullptr, nullptr, {}},
    {2045, kVideo, Scope::Object, Form::JoinDigital, "CVideoWindowBase::m_nBlackBarJoin", OBJ_INT(Video, m_nBlackBarJoin),
     ROWS({2046, When::Zero})},
    {2046, kVideo, Scope::Object, Form::NumberOnly, "CVideoWindowBase::m_nBlackBarValue", OBJ_INT(Video, m_nBlackBarValue), {}},
    {2047, kVideo, Scope::Object, Form::NumberOnly, "CVideoWindowBase::m_nBlackBarRatio", OBJ_INT(Video, m_nBlackBarRatio), {}},
    {2050, kVideo, Scope::Object, Form::NumberOnly, "CVideoWindowBase::m_bRuntimeRatio", OBJ_INT(Video, m_bRuntimeRatio), {}},
    {2055, kVideo, Scope::Object, Form::Number, "CVideoWindowBase::m_nDefDuration", OBJ_INT(Video, m_nDefDuration), {}},
    {2063, Classes({23}), Scope::State, Form::JoinSerial, "CVideoPropState::m_dynamic.serialJoin",
     [](O&, S* s) { auto* v = VideoState(s); return v ? v->m_dynamic.serialJoin : 0; },
     [](O&, S* s, int n) {
       if (auto* v = VideoState(s)) v->m_dynamic.serialJoin = n;
     },
     nullptr, nullptr, nullptr, nullptr, ROWS({2064, When::Below, 1})},
    {2064, Classes({23}), Scope::State, Form::Text, "CVideoPropState::m_dynamic.defaultPath", nullptr, nullptr,
     [](O&, S* s) { auto* v = VideoState(s); return v ? v->m_dynamic.defaultPath : CString(); },
     [](O&, S* s, const CString& t) {
       if (auto* v = VideoState(s)) v->m_dynamic.defaultPath = t;
     },
     nullptr, nullptr, {}},
    // ---- Subpage reference effects -------------------------------------------------------------
    {2203, kAll, Scope::State, Form::NumberOnly, "state transparency flag", STATE_INT(IsTransparent, SetTransparent), {}},
    {2204, kSubpages, Scope::Object, Form::Number, "CSubObject::m_nEntrySpeed (first effect time)", OBJ_INT(Subpage, m_nEntrySpeed), {}},
    {2207, kSubpages, Scope::Object, Form::Hundredths, "CSubObject::m_nEntrySpeed (first effect time)", OBJ_INT(Subpage, m_nEntrySpeed), {}},
    {2210, kSubpages, Scope::Object, Form::Number, "CSubObject::m_nExitSpeed (second effect time)", OBJ_INT(Subpage, m_nExitSpeed), {}},
    {2214, kSubpages, Scope::Object, Form::Hundredths, "CSubObject::m_nExitSpeed (second effect time)", OBJ_INT(Subpage, m_nExitSpeed), {}},
    // ---- Layout of animations -----------------------------------------------------------------------
    {2303, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bKeepAspectRatio (layout size value)",
     OBJ_INT(Animation, m_bKeepAspectRatio), {}},
    {2304, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bPageImage (layout switch)",
     OBJ_INT(Animation, m_bPageImage), ROWS({2306, When::NonZero})},
    // ---- Animations ------------------------------------------------------------------------------------
    {2503, kAnimations, Scope::Object, Form::Number, "CAnimatedObject::m_nStopAtFrame", OBJ_INT(Animation, m_nStopAtFrame), {}},
    {2504, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_nStopType", OBJ_INT(Animation, m_nStopType), {}},
    {2511, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bRunFwd (first join switch)", OBJ_INT(Animation, m_bRunFwd), {}},
    {2512, kAnimations, Scope::Object, Form::JoinDigital, "CAnimatedObject::m_nFwdJoin (first join)", OBJ_INT(Animation, m_nFwdJoin), {}},
    {2513, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_nRunFwdType", OBJ_INT(Animation, m_nRunFwdType), {}},
    {2518, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bRunReverse (second join switch)",
     OBJ_INT(Animation, m_bRunReverse), {}},
    {2519, kAnimations, Scope::Object, Form::JoinDigital, "CAnimatedObject::m_nReverseJoin (second join)", OBJ_INT(Animation, m_nReverseJoin), {}},
    {2520, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_nRunReverseType", OBJ_INT(Animation, m_nRunReverseType), {}},
    {2531, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bStopWhenStopJoin (third join switch)",
     OBJ_INT(Animation, m_bStopWhenStopJoin), {}},
    {2532, kAnimations, Scope::Object, Form::Number, "CAnimatedObject::m_nStopJoin (third join)", OBJ_INT(Animation, m_nStopJoin), {}},
    {2533, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bFbToCtrl (fourth join switch)", OBJ_INT(Animation, m_bFbToCtrl), {}},
    {2534, kAnimations, Scope::Object, Form::JoinDigital, "CAnimatedObject::m_nFeedbackJoin (fourth join)", OBJ_INT(Animation, m_nFeedbackJoin), {}},
    {2535, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bFbSetJoinHigh", OBJ_INT(Animation, m_bFbSetJoinHigh), {}},
    {2538, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bStopAfterNTimes (fifth value switch)",
     OBJ_INT(Animation, m_bStopAfterNTimes), {}},
    {2539, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_nNumOfTimes", OBJ_INT(Animation, m_nNumOfTimes), {}},
    {2540, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_nFrameSpeed", OBJ_INT(Animation, m_nFrameSpeed), {}},
    {2551, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bBounce", OBJ_INT(Animation, m_bBounce), {}},
    {2552, kAnimations, Scope::Object, Form::NumberOnly, "CAnimatedObject::m_bStopAtFirstFrame (sixth join switch)",
     OBJ_INT(Animation, m_bStopAtFirstFrame), {}},
    {2553, kAnimations, Scope::Object, Form::JoinDigital, "CAnimatedObject::m_nTouchDigitalJoin (sixth join)",
     OBJ_INT(Animation, m_nTouchDigitalJoin), {}},
    // The text appearance of a scrolling list, kept in its first state.
    {2601, kScrollLists, Scope::Object, Form::Text, "CScrollListPropState::m_strTitle", nullptr, nullptr,
     [](O& o, S*) { auto* l = ListText(o); return l ? l->m_strTitle : CString(); },
     [](O& o, S*, const CString& t) {
       if (auto* l = ListText(o)) l->m_strTitle = t;
     },
     nullptr, nullptr, {}},
    {2603, kScrollLists, Scope::Object, Form::NumberOnly, "CScrollListPropState::m_nTitleSector",
     LIST_INT(m_nTitleSector), {}},
    {2605, kScrollLists, Scope::Object, Form::Text, "CScrollListPropState::m_strIndicator", nullptr, nullptr,
     [](O& o, S*) { auto* l = ListText(o); return l ? l->m_strIndicator : CString(); },
     [](O& o, S*, const CString& t) {
       if (auto* l = ListText(o)) l->m_strIndicator = t;
     },
     nullptr, nullptr, {}},
    {2607, kScrollLists, Scope::Object, Form::NumberOnly, "CScrollListPropState::m_bWrapSelector",
     LIST_INT(m_bWrapSelector), {}},
    {2609, kScrollLists, Scope::Object, Form::NumberOnly, "CScrollListPropState::m_bScrollBarRight",
     LIST_INT(m_bScrollBarRight), {}},
    {2610, kScrollLists, Scope::Object, Form::NumberOnly, "CScrollListPropState::m_bExtendIntoMenu",
     LIST_INT(m_bExtendIntoMenu), {}},
};

}  // namespace

bool IsShown(When when, int value, int operand) {
  switch (when) {
    case When::NonZero: return value != 0;
    case When::Zero: return value == 0;
    case When::Above: return value > operand;
    case When::Below: return value < operand;
    case When::Equal: return value == operand;
    case When::NotEqual: return value != operand;
    case When::AtMost: return value <= operand;
  }
  return false;
}

const CatalogueEntry* FindCatalogueEntry(int baseId, int classId) {
  const auto* first = std::lower_bound(std::begin(kEntries), std::end(kEntries), baseId,
                                       [](const CatalogueEntry& e, int id) { return e.id < id; });
  for (const auto* e = first; e != std::end(kEntries) && e->id == baseId; ++e) {
    if (e->classes == 0 || (classId >= 0 && classId < 64 && (e->classes >> classId) & 1)) return e;
  }
  return nullptr;
}

const CatalogueEntry* CatalogueBegin() { return std::begin(kEntries); }
const CatalogueEntry* CatalogueEnd() { return std::end(kEntries); }

}  // namespace qv::propgrid
