/*
 * Shows one page inside another and translates joins between the two. For the inner page's objects
 * BuildEx makes local records under their own numbers and registers this reference on the outer
 * page under the numbers plus an offset. Incoming values are translated back, and Deliver binds
 * the local records to the objects just for the call; drawing does the same through Offset. A
 * digital value of 0 means shown or active. Show effects run on their own thread, which hands its
 * changes to the UI thread through RunOnUI and has to be joined before the object goes.
 */
#include "velkorengine/subpagex.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "qvcore/cstring.h"
#include "qvui/window.h"
#include "velkordata/threadregistry.h"
#include "velkordraw/dibdc.h"
#include "velkorengine/effects.h"
#include "velkorengine/kindx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/popups.h"
#include "velkorengine/xengine.h"

namespace {

// How long one step of a show effect stays on screen (process clock).
constexpr DWORD kEffectFrameMs = 20;
// References inside subpages inside subpages: drawing stops at this depth
// (a project whose subpages show each other would never end).
constexpr int kMaxNesting = 4;
// Counted per thread, since nested OnDraw calls run on one stack.
thread_local int t_drawDepth = 0;

// AddJoinOffsetEx registers text joins for these class ids and Offset binds them, so both rely on
// the same list.
bool HasTextJoins(DWORD kind) { return kind == 2 || kind == 5 || kind == 11 || kind == 17 || kind == 18 || kind == 20; }

// The record of a local list with the number and object.
template <class T>
T* FindLocal(CXJoinList* list, CObjX* object, int join) {
  if (!list || join == 0) return nullptr;
  const int start = CXEngine::FindJoin(join, list->GetArray(), list->GetCount());
  for (int i = start; i >= 0 && i < list->GetCount(); ++i) {
    CXJoin* r = list->GetAt(i);
    if (!r || r->GetJoin() != join) break;
    if (r->GetObjX() == object) return static_cast<T*>(r);
  }
  return nullptr;
}

// A null pointer fails both casts and gives 0, which means no join.
DWORD SecondJoinOf(CObjXData* data) {
  if (auto* s = dynamic_cast<CSliderXData*>(data)) return s->GetSecondAnalogJoin();
  if (auto* g = dynamic_cast<CGaugeXData*>(data)) return g->GetSecondAnalogJoin();
  return 0;
}

}  // namespace

CSubpageX::CSubpageX() { m_visible = 0; }

CSubpageX::~CSubpageX() {
  // The effect thread works on this object and its page, so it must have ended before anything is
  // torn down.
  StopEffect();
  CXEngine::CleanJoinList(m_pAnalogLocal);
  CXEngine::CleanJoinList(m_pDigitalLocal);
  CXEngine::CleanJoinList(m_pSerialLocal);
}

// ---- building ---------------------------------------------------------------------

int CSubpageX::Build() {
  CSubpageXData* data = GetSubpageData();
  CXEngine* engine = GetEngine();
  if (!data || !engine) return 0;
  const int own = m_pPage->GetId();
  const int index = engine->FindPageIndex(data->GetPageRefName());
  const int visibility = static_cast<int>(data->GetJoin());
  // A missing page or a reference to its own page is not bound. Without a visibility join it still
  // counts as showing, but has nothing to draw.
  if (index < 0 || index == own) {
    if (visibility == 0) {
      m_visible = 0;
      // Showing without being visible marks a reference that has yet to be drawn; OnDraw takes
      // this pair as the cue to run a show effect.
      m_showing = 1;
    }
    return 0;
  }
  m_pPageRef = engine->GetPage(index);
  m_pDigital = m_pPage->AddJoinDigital(this, visibility);
  // A page built later is bound once every page has its objects.
  if (index < own)
    BuildEx();
  else
    engine->DeferSubpageReference(this);
  m_pPage->AddJoinTouch(this, visibility);
  if (visibility == 0) {
    m_visible = 0;
    m_showing = 1;
  }
  return 1;
}

// Starts with fresh local lists and walks the objects of the referenced page, so that page must
// already have its objects. Until this has run, the lists are null, and lookups and additions find
// nothing.
int CSubpageX::BuildEx() {
  CSubpageXData* data = GetSubpageData();
  if (!m_pPageRef || !data) return 0;
  m_pAnalogLocal = std::make_unique<CXJoinList>();
  m_pDigitalLocal = std::make_unique<CXJoinList>();
  m_pSerialLocal = std::make_unique<CXJoinList>();
  for (CObjX* o = m_pPageRef->GetHeadObj(); o; o = o->m_pNext)
    AddJoinOffset(o, static_cast<int>(data->GetJoinOffsetAnalog()), static_cast<int>(data->GetJoinOffsetDigital()),
                  static_cast<int>(data->GetJoinOffsetSerial()));
  return 1;
}

namespace {
// Join 0 means none and yields null. A record that can't be created or linked is deleted here; a
// linked one stays in the list until the destructor passes that list to CleanJoinList.
template <class T>
T* MakeLocal(CXJoinList* list, unsigned long kind, CPageX* page, CObjX* object, int join) {
  if (!list || join == 0) return nullptr;
  CXJoin* record = CXJoin::New(kind);
  if (!record) return nullptr;
  if (!record->Create(page, object, join, nullptr, 0) || !CXEngine::AddJoinNext(list, record)) {
    delete record;
    return nullptr;
  }
  return static_cast<T*>(record);
}
}  // namespace

// Adds to the local list under the object's own number, without the offset. The outer page's
// record is added separately by AddJoinOffset.
CXJoinDigital* CSubpageX::AddJoinDigital(CObjX* object, int join) {
  return MakeLocal<CXJoinDigital>(m_pDigitalLocal.get(), CXJoin::kDigital, m_pPageRef, object, join);
}

CXJoinAnalog* CSubpageX::AddJoinAnalog(CObjX* object, int join) {
  return MakeLocal<CXJoinAnalog>(m_pAnalogLocal.get(), CXJoin::kAnalog, m_pPageRef, object, join);
}

CXJoinSerial* CSubpageX::AddJoinSerial(CObjX* object, int join) {
  return MakeLocal<CXJoinSerial>(m_pSerialLocal.get(), CXJoin::kSerial, m_pPageRef, object, join);
}

// Registers each join twice: locally for the object and on the outer page for this reference. With
// a digital offset of 100, an object's join 7 gives local record 7 and outer record 107, and
// OnXDigital later turns 107 back into 7.
int CSubpageX::AddJoinOffset(CObjX* object, int analog, int digital, int serial) {
  CObjXData* data = object ? object->GetData() : nullptr;
  if (!data) return 0;
  auto addAnalog = [&](DWORD join) {
    if (join == 0) return;
    AddJoinAnalog(object, static_cast<int>(join));
    // The sum is unsigned and wraps, so a negative offset works too: join 50 with offset -10 gives
    // 40.
    m_pPage->AddJoinAnalog(this, static_cast<int>(join + static_cast<DWORD>(analog)));
  };
  auto addDigital = [&](DWORD join) {
    if (join == 0) return;
    AddJoinDigital(object, static_cast<int>(join));
    m_pPage->AddJoinDigital(this, static_cast<int>(join + static_cast<DWORD>(digital)));
  };
  addAnalog(data->GetInactiveStateJoin());
  addAnalog(data->GetActiveStateJoin());
  // The joins registered here by class id are the ones Offset looks up again for drawing. A new
  // kind needs an entry in both places, or its records are never bound.
  switch (data->GetClassId()) {
    case 11:
    case 20: addDigital(data->GetJoin()); break;
    case 12:
    case 14:
    case 16:
    case 25:
    case 27: addAnalog(data->GetJoin()); break;
    case 17:
      if (auto* s = dynamic_cast<CSliderXData*>(data)) {
        addDigital(s->GetDigitalJoin());
        addAnalog(s->GetSecondAnalogJoin());
      }
      addAnalog(data->GetJoin());
      break;
    case 18:
      addAnalog(SecondJoinOf(data));
      addAnalog(data->GetJoin());
      break;
    default: break;
  }
  // Text joins belong to the states rather than to the object, so the four state chains are walked
  // in full.
  auto each = [&](CObjStateXData* s) {
    for (; s; s = s->m_pNext) AddJoinOffsetEx(object, s, analog, digital, serial);
  };
  each(data->GetFirstInactiveState());
  each(data->GetFirstActiveState());
  each(data->GetFirstHighlightInactiveState());
  each(data->GetFirstHighlightActiveState());
  return 1;
}

int CSubpageX::AddJoinOffsetEx(CObjX* object, CObjStateXData* state, int analog, int, int serial) {
  CObjXData* data = object ? object->GetData() : nullptr;
  CObjTextStateXData* text = state ? state->GetTextState() : nullptr;
  // States without text and class ids without text joins are left out.
  if (!data || !text || !HasTextJoins(data->GetClassId())) return 0;
  if (const DWORD join = text->GetScollingTextJoin()) {
    AddJoinAnalog(object, static_cast<int>(join));
    m_pPage->AddJoinAnalog(this, static_cast<int>(join + static_cast<DWORD>(analog)));
  }
  if (const DWORD join = text->GetSerialJoin()) {
    AddJoinSerial(object, static_cast<int>(join));
    m_pPage->AddJoinSerial(this, static_cast<int>(join + static_cast<DWORD>(serial)));
  }
  return 1;
}

// The Reset methods undo a temporary binding. The objects belong to the referenced page, so a
// record left on them would point into this reference's lists after the call.
void CSubpageX::ResetDigitalInfo(CObjX* object) {
  if (object) object->SetXJoinDigital(nullptr);
}

void CSubpageX::ResetAnalogInfo(CObjX* object) {
  if (!object) return;
  object->SetXJoinAnalogScrollingText(nullptr);
  object->SetXJoinAnalogActiveState(nullptr);
  object->SetXJoinAnalogInactiveState(nullptr);
  object->SetXJoinAnalog(nullptr);
  if (object->GetClassId() == 17 || object->GetClassId() == 18) object->SetXJoinAnalogSecond(nullptr);
}

// Also clears the digital and state records, because OnXSerial binds those along with the text.
void CSubpageX::ResetSerialInfo(CObjX* object) {
  if (!object) return;
  object->SetXJoinSerialIndirectText(nullptr);
  object->SetXJoinDigital(nullptr);
  object->SetXJoinAnalogInactiveState(nullptr);
  object->SetXJoinAnalogActiveState(nullptr);
}

// ---- updates ---------------------------------------------------------------------------

void CSubpageX::PrepareReferencedPage() {
  // The referenced page holds one set of offsets at a time, so this reference writes its own
  // before the page is drawn, touched or given a value.
  CSubpageXData* data = GetSubpageData();
  if (!m_pPageRef || !data) return;
  m_pPageRef->SetSubpageRefJoin(data->GetJoin());
  m_pPageRef->SetDigitalOffset(data->GetJoinOffsetDigital());
  m_pPageRef->SetAnalogOffset(data->GetJoinOffsetAnalog());
  m_pPageRef->SetSerialOffset(data->GetJoinOffsetSerial());
}

// Finds the local records with this number and runs bindAndCall on their objects. Returns -1 if
// there is no such record, which callers turn into 0; otherwise 1 if a repaint was accepted, or
// else the last object's result.
template <class Rec, class F>
int CSubpageX::Deliver(CXJoinList* list, int local, F bindAndCall) {
  const int start = list ? CXEngine::FindJoin(local, list->GetArray(), list->GetCount()) : -1;
  if (start < 0) return -1;
  CXEngine* engine = GetEngine();
  int result = 0;
  bool updated = false;
  const RECT pos = GetPosition(0);
  PrepareReferencedPage();
  for (int i = start; i < list->GetCount(); ++i) {
    auto* record = static_cast<Rec*>(list->GetAt(i));
    // Records with the same number are adjacent, so the first different one ends the run.
    if (!record || record->GetJoin() != local) break;
    CObjX* object = record->GetObjX();
    if (!object) continue;
    result = bindAndCall(object, record);
    // An object is repainted if it handled the value or asks for updates, and only while the outer
    // page is the current one. Values for other pages are still delivered.
    if ((result || object->IsUpdateable()) && engine && m_pPage == engine->GetCurrentPageX())
      if (Update(object, pos.left, pos.top)) updated = true;
  }
  return updated ? 1 : result;
}

int CSubpageX::OnXAnalog(CXJoinAnalog* record, unsigned short value) {
  CSubpageXData* data = GetSubpageData();
  if (!record || record->GetJoin() == 0 || !data) return 0;
  // Example: outer join 215 with an analog offset of 200 is the objects' own join 15.
  const int local = record->GetJoin() - static_cast<int>(data->GetJoinOffsetAnalog());
  const int r = Deliver<CXJoinAnalog>(m_pAnalogLocal.get(), local, [&](CObjX* o, CXJoinAnalog* lr) {
    CObjXData* od = o->GetData();
    // One number may serve as both the inactive and the active state join, so these tests are
    // independent.
    if (od && static_cast<DWORD>(local) == od->GetInactiveStateJoin()) o->SetXJoinAnalogInactiveState(lr);
    if (od && static_cast<DWORD>(local) == od->GetActiveStateJoin()) o->SetXJoinAnalogActiveState(lr);
    o->SetXJoinAnalogScrollingText(lr);
    o->SetXJoinAnalog(lr);
    if ((o->GetClassId() == 17 || o->GetClassId() == 18) && static_cast<DWORD>(local) == SecondJoinOf(od))
      o->SetXJoinAnalogSecond(lr);
    CXJoinList* digital = m_pDigitalLocal.get();
    // An analog value may have to be shown according to the on or off state, so the object's
    // digital record is bound as well.
    o->SetXJoinDigital(CXEngine::FindXJoinDigitalForObj(o, digital ? digital->GetArray() : nullptr,
                                                        digital ? digital->GetCount() : 0));
    const int handled = o->OnXAnalog(lr, value);
    ResetAnalogInfo(o);
    ResetDigitalInfo(o);
    return handled;
  });
  return r < 0 ? 0 : r;
}

// Here 0 shows the reference and any other value hides it. Showing sets only m_showing, which
// leaves m_visible at 0 so that the next draw can run the show effect.
void CSubpageX::OnVisibilityChange(int value) {
  CSubpageXData* data = GetSubpageData();
  CXEngine* engine = GetEngine();
  if (!data || !engine) return;
  data->SetVisible(value == 0);
  CPageX* current = engine->GetCurrentPageX();
  if (value == 0) {
    m_pPage->SetTopMost(this);
    m_showing = 1;
    // An existing highlight is left alone; a new one is chosen only if there is none and the outer
    // page is on screen.
    if (!engine->GetHighlightedSPR() && !engine->GetHighlightedObj() && m_pPage == current)
      current->SetBestSubpageHighlightedObj();
  } else {
    m_visible = 0;
    m_showing = 0;
    // Stays set until the next OnDraw, which clears it whether the reference is drawn or hidden.
    m_hiding = 1;
    // A show effect still running stops where it is.
    SetInEffect(0);
    // The highlight must not stay inside a hidden reference, so it moves to the page's default
    // object or, without one, to the best remaining choice.
    if (engine->GetHighlightedSPR() == this && current) {
      if (current->GetDefaultNavObj())
        engine->DoNavigationChange(current->GetDefaultNavObj(), nullptr);
      else
        current->SetBestSubpageHighlightedObj();
    }
  }
  CObjX::Update();
}

int CSubpageX::OnXDigital(CXJoinDigital* record, int value) {
  CSubpageXData* data = GetSubpageData();
  if (!record || record->GetJoin() == 0 || !data) return 0;
  int changed = 0;
  // The visibility join is compared without an offset, since it belongs to the outer page. The
  // same number may also reach an inner object through the offset, so delivery goes on below.
  if (data->GetJoin() && static_cast<DWORD>(record->GetJoin()) == data->GetJoin()) {
    m_pDigital = record;
    // A repeated value changes nothing, so it neither moves the reference to the top again nor
    // disturbs a running effect.
    if (record->GetValue() != value) {
      record->SetValue(value);
      OnVisibilityChange(value);
      changed = 1;
    }
  }
  const int local = record->GetJoin() - static_cast<int>(data->GetJoinOffsetDigital());
  const int r = Deliver<CXJoinDigital>(m_pDigitalLocal.get(), local, [&](CObjX* o, CXJoinDigital* lr) {
    o->SetXJoinDigital(lr);
    const int handled = o->OnXDigital(lr, value);
    ResetDigitalInfo(o);
    return handled;
  });
  if (r < 0) return 0;
  return changed ? 1 : r;
}

// Returns nonzero for the inactive state, which is also the answer without data or a digital
// record. With a digital value of 0 the active state join is looked up, otherwise the inactive
// one.
int CSubpageX::GetCurrentMode(CObjX* object, CXJoinDigital*& digital, CXJoinAnalog*& analog) {
  digital = nullptr;
  analog = nullptr;
  CObjXData* data = object ? object->GetData() : nullptr;
  if (!data) return 1;
  if (data->HasDigitalJoin())
    digital = FindLocal<CXJoinDigital>(m_pDigitalLocal.get(), object, static_cast<int>(data->GetJoin()));
  const int inactive = digital ? digital->GetValue() : 1;
  const DWORD join = inactive ? data->GetInactiveStateJoin() : data->GetActiveStateJoin();
  // The analog record stays null when the chosen state has no join.
  if (join >= 1) analog = FindLocal<CXJoinAnalog>(m_pAnalogLocal.get(), object, static_cast<int>(join));
  return inactive;
}

int CSubpageX::OnXSerial(CXJoinSerial* record, char* text, int length, bool a, bool b, bool c) {
  CSubpageXData* data = GetSubpageData();
  if (!record || record->GetJoin() == 0 || !data) return 0;
  const int local = record->GetJoin() - static_cast<int>(data->GetJoinOffsetSerial());
  const int r = Deliver<CXJoinSerial>(m_pSerialLocal.get(), local, [&](CObjX* o, CXJoinSerial* lr) {
    o->SetXJoinSerialIndirectText(lr);
    CXJoinDigital* digital = nullptr;
    CXJoinAnalog* analog = nullptr;
    const int inactive = GetCurrentMode(o, digital, analog);
    o->SetXJoinDigital(digital);
    // Just the side matching the current state gets its analog record; ResetSerialInfo clears both
    // afterwards.
    if (inactive)
      o->SetXJoinAnalogInactiveState(analog);
    else
      o->SetXJoinAnalogActiveState(analog);
    CXJoinList* digitals = m_pDigitalLocal.get();
    o->SetXJoinDigital(CXEngine::FindXJoinDigitalForObj(o, digitals ? digitals->GetArray() : nullptr,
                                                        digitals ? digitals->GetCount() : 0));
    const int handled = o->OnXSerial(lr, text, length, a, b, c);
    ResetSerialInfo(o);
    ResetDigitalInfo(o);
    return handled;
  });
  return r < 0 ? 0 : r;
}

int CSubpageX::Update(CObjX* object, int dx, int dy) {
  CXEngine* engine = GetEngine();
  // The engine knows which reference an update comes from only while UpdateX runs.
  if (engine) engine->SetUpdateSpRefX(this);
  const int result = UpdateX(object, dx, dy);
  if (engine) engine->SetUpdateSpRefX(nullptr);
  return result;
}

int CSubpageX::UpdateX(CObjX* object, int dx, int dy) {
  if (!object) return 0;
  object->Updated();
  // Object positions are relative to the referenced page. An object at left 10 in a reference at
  // left 200 has to be repainted from 210.
  RECT r = object->GetPosition(0);
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  // These two styles get a repaint area 8 units larger to the right and below.
  if (object->GetData() && (object->GetData()->GetStyle() == 2 || object->GetData()->GetStyle() == 3)) {
    r.right += 8;
    r.bottom += 8;
  }
  // A hidden reference still marks the object as updated, but asks for no repaint.
  return IsVisible() ? m_pPage->Update(object, r) : 0;
}

// ---- binding for drawing -------------------------------------------------------------------

void CSubpageX::Offset(int set) {
  // Binds the local records to the page's objects before drawing when set is nonzero, and unbinds
  // them afterwards when it is 0. Calls must come in pairs around the drawing.
  if (!m_pPageRef) return;
  CXEngine* engine = GetEngine();
  for (CObjX* o = m_pPageRef->GetHeadObj(); o; o = o->m_pNext) {
    CObjXData* data = o->GetData();
    if (!data) continue;
    if (!set) {
      ResetAnalogInfo(o);
      ResetSerialInfo(o);
      ResetDigitalInfo(o);
      continue;
    }
    const DWORD kind = data->GetClassId();
    CXJoinList* digitals = m_pDigitalLocal.get();
    CXJoinList* analogs = m_pAnalogLocal.get();
    CXJoinList* serials = m_pSerialLocal.get();
    if (kind == 11 || kind == 20) {
      o->SetXJoinDigital(FindLocal<CXJoinDigital>(digitals, o, static_cast<int>(data->GetJoin())));
    } else if (kind == 17) {
      auto* s = dynamic_cast<CSliderXData*>(data);
      o->SetXJoinDigital(FindLocal<CXJoinDigital>(digitals, o, s ? static_cast<int>(s->GetDigitalJoin()) : 0));
    }
    // An object without a digital record counts as off. This must follow the digital binding
    // above, as it reads the record just set.
    const bool off = !o->GetXJoinDigital() || o->GetXJoinDigital()->GetValue() != 0;
    if (off)
      o->SetXJoinAnalogInactiveState(
          FindLocal<CXJoinAnalog>(analogs, o, static_cast<int>(data->GetInactiveStateJoin())));
    else
      o->SetXJoinAnalogActiveState(FindLocal<CXJoinAnalog>(analogs, o, static_cast<int>(data->GetActiveStateJoin())));
    switch (kind) {
      case 12:
      case 14:
      case 16:
      case 25:
      case 27: o->SetXJoinAnalog(FindLocal<CXJoinAnalog>(analogs, o, static_cast<int>(data->GetJoin()))); break;
      case 17:
      case 18:
        o->SetXJoinAnalogSecond(FindLocal<CXJoinAnalog>(analogs, o, static_cast<int>(SecondJoinOf(data))));
        o->SetXJoinAnalog(FindLocal<CXJoinAnalog>(analogs, o, static_cast<int>(data->GetJoin())));
        break;
      default: break;
    }
    if (HasTextJoins(kind)) {
      const bool highlighted = engine && engine->GetHighlightedObj() == o;
      // The highlighted object uses its highlight states, so its text joins must come from those
      // chains too.
      CObjStateXData* first =
          highlighted ? (off ? data->GetFirstHighlightInactiveState() : data->GetFirstHighlightActiveState())
                      : (off ? data->GetFirstInactiveState() : data->GetFirstActiveState());
      CXJoinAnalog* stateJoin = off ? o->GetXJoinAnalogInactiveState() : o->GetXJoinAnalogActiveState();
      // Without a state join the mode is 0, so the serial join is taken from the state with mode
      // 0. If the state join holds 2, the state with mode 2 supplies it.
      const int mode = stateJoin ? stateJoin->GetValue() : 0;
      for (CObjStateXData* s = first; s; s = s->m_pNext) {
        CObjTextStateXData* text = s->GetTextState();
        if (!text) continue;
        // The first state with a matching scrolling record wins, whatever its mode.
        if (!o->GetXJoinAnalogScrollingText())
          o->SetXJoinAnalogScrollingText(
              FindLocal<CXJoinAnalog>(analogs, o, static_cast<int>(text->GetScollingTextJoin())));
        if (s->GetMode() == mode && !o->GetXJoinSerialIndirectText())
          o->SetXJoinSerialIndirectText(FindLocal<CXJoinSerial>(serials, o, static_cast<int>(text->GetSerialJoin())));
      }
    }
    // Comes after the bindings, because the layout of the text depends on the records just set.
    o->Reformat();
  }
}

// ---- drawing ------------------------------------------------------------------------------

void CSubpageX::OnDraw(CDibDC* dib) { OnDraw(dib, nullptr); }

void CSubpageX::OnDraw(CDibDC* dib, const RECT*) {
  CXEngine* engine = GetEngine();
  CSubpageXData* data = GetSubpageData();
  // Returns before the counter is raised, so each increment below has its matching decrement.
  if (!engine || !data || t_drawDepth >= kMaxNesting) return;
  ++t_drawDepth;
  // References can nest, so the outer one is kept and put back when this one is done.
  CSubpageX* outer = engine->GetDrawSpRefX();
  engine->SetDrawSpRefX(this);
  // With a visibility join, the reference stays hidden until a record exists and holds 0. Without
  // one it is drawn whatever the record says.
  if (data->GetJoin() && (!m_pDigital || m_pDigital->GetValue() != 0)) {
    m_showing = m_visible = m_hiding = 0;
    SetInEffect(0);
    if (m_pPageRef) m_pPageRef->SetInEffect(0);
  } else {
    m_showing = 1;
    // A reference not yet visible that has a show effect goes through DrawEffect; m_visible is set
    // when the effect ends, and later draws take the direct path.
    if (!m_visible && data->GetShowEffect() && m_pPageRef) {
      DrawEffect(dib);
    } else {
      m_showing = 1;
      m_visible = 1;
      Draw(dib);
      m_hiding = 0;
    }
  }
  engine->SetDrawSpRefX(outer);
  --t_drawDepth;
}

void CSubpageX::Draw(CDibDC* dib) {
  CXEngine* engine = GetEngine();
  if (!engine) return;
  // Drawing may come back here for an inner reference, so the previous one is restored at the end.
  CSubpageX* outer = engine->GetSPRNowDrawing();
  engine->SetSPRNowDrawing(this);
  CPrjXDataPC* project = engine->GetPrjXData();
  if (project) project->SetDrawSpRef(m_pData);
  DrawX(dib);
  if (project) project->SetDrawSpRef(nullptr);
  engine->SetSPRNowDrawing(outer);
}

void CSubpageX::DrawX(CDibDC* dib) {
  CSubpageXData* data = GetSubpageData();
  if (!data || !dib) return;
  // From here to Offset(0) the page's objects carry this reference's records.
  Offset(1);
  const RECT pos = GetPosition(0);
  const int w = GetWidth(), h = GetHeight();
  CObjStateXData* first = data->GetFirstInactiveState();
  // Level 0 draws the page directly, 1 to 99 blend it, and 100 or more draws nothing. A running
  // dissolve comes first and uses its own percentage.
  const unsigned level = first ? first->GetTranslucentLevel() : 0;
  const bool dissolving = GetInEffect() && data->GetShowEffect() == 1;
  if (dissolving) {
    DrawDissolve(dib);
  } else if (level == 0) {
    if (m_pPageRef) {
      PrepareReferencedPage();
      m_pPageRef->OnDraw(dib, pos.left, pos.top);
    }
  } else if (level < 100) {
    // The blended drawing goes to a surface mapped onto the reference's rectangle, so its origin
    // is the reference's top left corner.
    RECT mapped{pos.left, pos.top, pos.left + std::abs(w), pos.top + std::abs(h)};
    CDibDC view;
    view.CreateMapped(*dib, &mapped);
    OnDrawTranslucent(&view, static_cast<unsigned char>(level));
  }
  Offset(0);
}

void CSubpageX::DrawTranslucent(CDibDC* dib, unsigned char) {
  if (!m_pPageRef) return;
  // The surface is mapped onto the reference: its page draws at (0, 0).
  const int pageInEffect = m_pPageRef->GetInEffect();
  // The page is marked as in effect just for this drawing, unless an effect already set the mark;
  // the code that set it also clears it.
  const bool mark = !GetInEffect() && pageInEffect == 0;
  if (mark) m_pPageRef->SetInEffect(1);
  PrepareReferencedPage();
  m_pPageRef->OnDraw(dib, 0, 0);
  if (mark) m_pPageRef->SetInEffect(0);
}

void CSubpageX::DrawDissolve(CDibDC* dib) {
  auto* dissolve = dynamic_cast<CTranslucent*>(m_pEffect.get());
  // Until the effect thread has installed its effect object, a frame draws nothing.
  if (!m_pData || !dissolve || !dib) return;
  const RECT pos = GetPosition(0);
  RECT mapped{pos.left, pos.top, pos.left + std::abs(GetWidth()), pos.top + std::abs(GetHeight())};
  CDibDC view;
  view.CreateMapped(*dib, &mapped);
  // The cap has to come before the cast: 300 would otherwise shrink to 44 in an unsigned char.
  OnDrawTranslucent(&view, static_cast<unsigned char>(std::min(dissolve->GetPercent(), 255u)));
}

// ---- touches --------------------------------------------------------------------------------

int CSubpageX::OnLButtonDown(int x, int y) {
  CXEngine* engine = GetEngine();
  if (!m_pPageRef || !m_pData || !engine) return 0;
  const RECT pos = GetPosition(0);
  // The referenced page expects its own coordinates: a touch at x 250 in a reference at left 200
  // arrives as 50.
  const int lx = x - pos.left, ly = y - pos.top;
  PrepareReferencedPage();
  int result = 0;
  // Once an object is held, presses go straight to it without another search of the page.
  if (m_pTouched) {
    result = m_pTouched->OnLButtonDown(lx, ly);
  } else {
    CObjX* last = engine->GetLastTouchObj();
    const bool heldElsewhere =
        last && last->GetPage() && last->GetPage()->GetData() && !last->GetPage()->GetData()->IsPopupWnd();
    // A press is ignored while an object on a page that isn't a popup is still held.
    if (heldElsewhere) return 0;
    result = m_pPageRef->OnLButton(velkorengine::WM_LBUTTONDOWN, lx, ly);
    m_pTouched = engine->GetLastTouchObj();
  }
  auto* button = m_pTouched ? dynamic_cast<CButtonXData*>(m_pTouched->GetData()) : nullptr;
  // A button on the inner page can only request a flip. The outer page performs it, since that is
  // the page on screen, and the request is then cleared so that it runs once.
  if (m_pPageRef->IsFlipRequested() && button && button->GetPageFlipName() && *button->GetPageFlipName()) {
    m_pPage->DoPageFlip(button->GetPageFlipName());
    m_pPageRef->ClearFlipRequested();
    return 1;
  }
  return result;
}

int CSubpageX::OnLButtonMove(int x, int y) {
  CXEngine* engine = GetEngine();
  if (!m_pPageRef || !engine) return 0;
  const RECT pos = GetPosition(0);
  const int lx = x - pos.left, ly = y - pos.top;
  PrepareReferencedPage();
  if (m_pTouched) return m_pTouched->OnLButtonMove(lx, ly);
  // A touch that began on another object is not taken over. With nothing held, a move may pick up
  // the object beneath it.
  if (engine->GetLastTouchObj()) return 0;
  const int result = m_pPageRef->OnLButton(velkorengine::WM_MOUSEMOVE, lx, ly);
  m_pTouched = engine->GetLastTouchObj();
  return result;
}

int CSubpageX::OnLButtonUp(int x, int y) {
  CXEngine* engine = GetEngine();
  if (!m_pPageRef || !engine) return 0;
  const RECT pos = GetPosition(0);
  const int lx = x - pos.left, ly = y - pos.top;
  PrepareReferencedPage();
  if (m_pTouched && m_pData) {
    // The script host hears of the release before the object does, while the object is still
    // recorded as held.
    engine->GetScriptHost()->OnSubpageRelease(this, m_pTouched, lx, ly);
    CObjX* touched = m_pTouched;
    // Cleared before the call, so that code run by the release finds no object held here.
    m_pTouched = nullptr;
    return touched->OnLButtonUp(lx, ly);
  }
  if (engine->GetLastTouchObj()) return 0;
  const int result = m_pPageRef->OnLButton(velkorengine::WM_LBUTTONUP, lx, ly);
  m_pTouched = nullptr;
  return result;
}

int CSubpageX::OnRButtonDown(int x, int y) {
  CXEngine* engine = GetEngine();
  if (!m_pPageRef || !m_pData || !engine) return 0;
  const RECT pos = GetPosition(0);
  const int lx = x - pos.left, ly = y - pos.top;
  PrepareReferencedPage();
  if (m_pTouched) {
    // Makes the held object the engine's last touched one again before it gets the press.
    engine->SetLastTouchObj(m_pTouched);
    return m_pTouched->OnRButtonDown(lx, ly);
  }
  CObjX* last = engine->GetLastTouchObj();
  if (last && last->GetPage() && last->GetPage()->GetData() && !last->GetPage()->GetData()->IsPopupWnd()) return 0;
  const int result = m_pPageRef->OnRButton(velkorengine::WM_RBUTTONDOWN, lx, ly);
  m_pTouched = engine->GetLastTouchObj();
  return result;
}

int CSubpageX::OnRButtonUp(int x, int y) {
  CXEngine* engine = GetEngine();
  if (!m_pPageRef || !engine) return 0;
  const RECT pos = GetPosition(0);
  const int lx = x - pos.left, ly = y - pos.top;
  PrepareReferencedPage();
  // Mirrors the left button: the script host first, then the cleared pointer, then the object.
  if (m_pTouched && m_pData) {
    engine->GetScriptHost()->OnSubpageRelease(this, m_pTouched, lx, ly);
    CObjX* touched = m_pTouched;
    m_pTouched = nullptr;
    return touched->OnRButtonUp(lx, ly);
  }
  const int result = m_pPageRef->OnRButton(velkorengine::WM_RBUTTONUP, lx, ly);
  m_pTouched = nullptr;
  return result;
}

// ---- geometry, values, visibility ----------------------------------------------------------

int CSubpageX::IsHit(int x, int y) {
  // Uses the current position, including that of a running fly effect, and counts the right and
  // bottom edges as inside.
  if (!IsVisible() || !m_pData) return 0;
  const RECT r = GetPosition(0);
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom ? 1 : 0;
}

// Finds what lies under the point: the first matching object in the page's touch list, or this
// reference if none matches. It works with the stored position, and the right and bottom edges lie
// outside.
CObjX* CSubpageX::IsHit(POINT& point) {
  if (!m_pPageRef || !m_pData) return nullptr;
  const RECT pos = m_pData->GetPosition();
  if (point.x < pos.left || point.x >= pos.right || point.y < pos.top || point.y >= pos.bottom) return nullptr;
  if (CXJoinList* touch = m_pPageRef->GetTouchList())
    for (int i = 0; i < touch->GetCount(); ++i) {
      CObjX* o = touch->GetAt(i) ? touch->GetAt(i)->GetObjX() : nullptr;
      CObjXData* od = o ? o->GetData() : nullptr;
      if (!od) continue;
      const RECT r = od->GetPosition();
      // Inner rectangles are shifted by the reference's corner: an object from 10 to 60 in a
      // reference at 200 is hit from 210 to 259.
      if (point.x >= r.left + pos.left && point.x < r.right + pos.left && point.y >= r.top + pos.top &&
          point.y < r.bottom + pos.top)
        return o;
    }
  return this;
}

void CSubpageX::GetToolTipTextJoinOffsetInfo(HDC dc, char* buffer, int& width) {
  CSubpageXData* data = GetSubpageData();
  if (!data) return;
  UpdateToolTipText(
      dc, buffer, width,
      qv::StrFormat("%s%d", "Digital Join Offset: ", static_cast<int>(data->GetJoinOffsetDigital())).c_str());
  UpdateToolTipText(
      dc, buffer, width,
      qv::StrFormat("%s%d", "Analog Join Offset: ", static_cast<int>(data->GetJoinOffsetAnalog())).c_str());
  UpdateToolTipText(
      dc, buffer, width,
      qv::StrFormat("%s%d", "Serial Join Offset: ", static_cast<int>(data->GetJoinOffsetSerial())).c_str());
}

// Goes from an inner number to the outer one, the reverse of the subtraction in the handlers. Kind
// 0 is digital, 1 analog and 2 serial; another kind or a null object leaves the number unchanged.
unsigned long CSubpageX::GetAdjustedJoin(unsigned long join, int kind, CObjX* object) {
  CSubpageXData* data = GetSubpageData();
  if (!object || !data) return join;
  switch (kind) {
    case 0: return join + data->GetJoinOffsetDigital();
    case 1: return join + data->GetJoinOffsetAnalog();
    case 2: return join + data->GetJoinOffsetSerial();
    default: return join;
  }
}

// 255 is the answer when nothing supplies a feedback type. Among objects sharing the join, the
// first with a type below 255 decides.
int CSubpageX::GetFeedback(int join) const {
  auto* data = static_cast<CSubpageXData*>(m_pData);
  if (join == 0 || !data) return 255;
  const int local = join - static_cast<int>(data->GetJoinOffsetDigital());
  CXJoinList* list = m_pDigitalLocal.get();
  const int start = list ? CXEngine::FindJoin(local, list->GetArray(), list->GetCount()) : -1;
  if (start < 0) return static_cast<DWORD>(local) == data->GetJoin() ? CObjX::GetFeedback(join) : 255;
  for (int i = start; i < list->GetCount(); ++i) {
    CXJoin* r = list->GetAt(i);
    if (!r || r->GetJoin() != local) break;
    CObjXData* od = r->GetObjX() ? r->GetObjX()->GetData() : nullptr;
    if (od && od->GetSimFeedbackType() < 255) return od->GetSimFeedbackType();
  }
  return 255;
}

// Reads the first local record with the number. On a return of 0 the caller's value is left
// untouched.
int CSubpageX::GetValue(int join, unsigned short& value) {
  CSubpageXData* data = GetSubpageData();
  if (!data) return 0;
  CXJoinList* list = m_pAnalogLocal.get();
  const int local = join - static_cast<int>(data->GetJoinOffsetAnalog());
  const int start = list ? CXEngine::FindJoin(local, list->GetArray(), list->GetCount()) : -1;
  if (start < 0) return 0;
  value = static_cast<CXJoinAnalog*>(list->GetAt(start))->GetValue();
  return 1;
}

int CSubpageX::GetValue(int join, int& value) {
  CSubpageXData* data = GetSubpageData();
  if (!data) return 0;
  // The visibility join has no local record, so it is checked first and answered by the base
  // class.
  if (data->GetJoin() && static_cast<DWORD>(join) == data->GetJoin()) return CObjX::GetValue(join, value);
  CXJoinList* list = m_pDigitalLocal.get();
  const int local = join - static_cast<int>(data->GetJoinOffsetDigital());
  const int start = list ? CXEngine::FindJoin(local, list->GetArray(), list->GetCount()) : -1;
  if (start < 0) return 0;
  value = static_cast<CXJoinDigital*>(list->GetAt(start))->GetValue();
  return 1;
}

// Showing alone is enough, so a reference counts as visible while its effect is still running and
// before its first draw.
int CSubpageX::IsVisible() { return m_visible || m_showing; }

// Turning it on leaves m_visible alone, so a show effect can still run at the next draw.
void CSubpageX::SetVisible(int on) {
  if (on)
    m_showing = 1;
  else
    ClearVisible();
}

void CSubpageX::ClearVisible() {
  m_visible = 0;
  m_showing = 0;
}

// ---- show effects --------------------------------------------------------------------------

namespace {
// Work handed from an effect thread to the UI thread, and the wait for it.
struct UiCall {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  // Set by the waiting thread; a task that has not started yet then returns without running its
  // function.
  bool abandoned = false;
};
}  // namespace

// The first call starts the effect thread and draws nothing. The thread's repaints lead back here,
// and those calls draw the single frames with the page marked as in effect.
void CSubpageX::DrawEffect(CDibDC* dib) {
  CXEngine* engine = GetEngine();
  if (!m_pPageRef || !engine) return;
  if (!GetInEffect()) {
    // A thread that has finished is still joinable, and assigning a new one over it would end the
    // program.
    if (m_effectThread.joinable()) m_effectThread.join();
    SetInEffect(1);
    // Both stop signals are cleared before the thread starts, or it would end at once after an
    // earlier stop.
    m_stopEffect = false;
    m_stopEvent.Reset();
    engine->SetAnimatingSpRefX(this);
    const DWORD creator = qvui::GetCurrentThreadId();
    m_effectThread = std::thread([this, creator] {
      // Registers the creating thread as master, so lookups through MasterThreadFinder on the
      // effect thread resolve to it.
      MasterThreadFinder::SetMasterThread(qvui::GetCurrentThreadId(), creator);
      EffectThreadBody();
    });
    return;
  }
  m_pPageRef->SetInEffect(1);
  Draw(dib);
}

// Posts fn to the UI thread and waits for it. Must not be called on the UI thread, which could not
// run the task while waiting here. Returns false without an engine or once a stop is requested.
bool CSubpageX::RunOnUI(const std::function<void()>& fn) {
  CXEngine* engine = GetEngine();
  if (!engine || m_stopEffect) return false;
  auto call = std::make_shared<UiCall>();
  engine->PostTask([call, fn] {
    {
      std::lock_guard<std::mutex> lock(call->lock);
      if (call->abandoned) return;
    }
    fn();
    {
      std::lock_guard<std::mutex> lock(call->lock);
      call->finished = true;
    }
    call->done.notify_all();
  });
  std::unique_lock<std::mutex> lock(call->lock);
  while (!call->finished) {
    if (m_stopEffect) {
      call->abandoned = true;
      return false;
    }
    // A stop doesn't notify the condition variable, so the wait wakes every 5 ms to check the
    // flag. This lets the UI thread join the effect thread even though it runs no tasks meanwhile.
    call->done.wait_for(lock, std::chrono::milliseconds(5));
  }
  return true;
}

// Shows one frame and returns true while the effect may go on. The rectangle is copied, as the
// task runs on another thread.
bool CSubpageX::Repaint(const RECT& area) {
  CXEngine* engine = GetEngine();
  const RECT a = area;
  if (!RunOnUI([engine, a] {
        engine->InvalidateRect(&a, false);
        engine->Paint();
      }))
    return false;
  // One frame on screen; a stop ends the wait.
  return m_stopEvent.Wait(kEffectFrameMs) != qvui::WAIT_OBJECT_0 && !m_stopEffect;
}

// Runs the chosen effect to its end, then cleans up in a single UI task. Effect 1 dissolves and 3
// to 6 fly in; other codes run nothing.
void CSubpageX::EffectThreadBody() {
  CSubpageXData* data = GetSubpageData();
  const int effect = data ? data->GetShowEffect() : 0;
  const int speed = data ? data->GetShowEffectSpeed() : 0;
  bool ran = false;
  if (data && m_pPageRef && effect) {
    RunOnUI([this] { m_pPageRef->SetInEffect(1); });
    if (effect == 1) {
      CObjStateXData* first = data->GetFirstInactiveState();
      if (!first || first->GetTranslucentLevel() != 100) {
        DrawEffectDissolve(effect, speed);
        ran = true;
      }
    } else if (effect >= 3 && effect <= 6) {
      DrawEffectFly(effect, speed);
      ran = true;
    }
  }
  // The effect object is deleted here and not earlier, because drawing on the UI thread reads it
  // and Run has returned by now.
  RunOnUI([this, ran] {
    m_pEffect.reset();
    ClearPositionOverride();
    // A reference whose effect cannot run (an unknown code, or a dissolve
    // of a reference that is invisible anyway) shows as it is: drawing it
    // again must not start the effect once more.
    if (!ran && GetInEffect() && m_showing) m_visible = 1;
    SetInEffect(0);
    if (m_pPageRef) m_pPageRef->SetInEffect(0);
    // The animating mark is cleared before the page looks for further subpage effects.
    if (CXEngine* engine = GetEngine()) engine->ClearAnimatingSpRefX();
    m_pPage->CheckForSubpageEffects();
  });
}

int CSubpageX::DrawEffectDissolve(int, int speed) {
  CDissolve* dissolve = nullptr;
  if (!RunOnUI([this, speed, &dissolve] {
        auto effect = std::make_unique<CDissolve>();
        effect->SetSpeed(speed);
        CObjStateXData* first = m_pData->GetFirstInactiveState();
        const unsigned level = first ? first->GetTranslucentLevel() : 0;
        // Level 0 means fully drawn, so the target becomes 100; a level of 40 fades in to 40.
        effect->SetTarget(GetPosition(0), level ? level : 100);
        effect->SetRepaint([this](const RECT& area) { return Repaint(area); });
        dissolve = effect.get();
        m_pEffect = std::move(effect);
      }))
    return 0;
  // Runs on the effect thread while m_pEffect keeps the object alive; its repaints cross to the UI
  // thread one by one.
  const int ok = dissolve->Run(nullptr);
  RunOnUI([this, ok] {
    // If the reference was hidden meanwhile, the effect mark is gone and it must not become
    // visible again.
    if (ok && GetInEffect()) m_visible = 1;
  });
  return ok;
}

int CSubpageX::DrawEffectFly(int direction, int speed) {
  CFlySubpageX* fly = nullptr;
  if (!RunOnUI([this, direction, speed, &fly] {
        auto effect = std::make_unique<CFlySubpageX>(this, [this](const RECT& r) {
          int result = 0;
          const RECT rect = r;
          RunOnUI([this, rect, &result] {
            // Returns 0 to the effect once the reference is no longer in effect, so no position is
            // set after hiding.
            if (!GetInEffect()) return;
            SetPositionOverride(rect);
            result = 1;
          });
          return result;
        });
        effect->SetDirection(direction, speed);
        // The end position is read before the override below replaces it.
        const RECT end = GetPosition(0);
        const int w = GetWidth(), h = GetHeight();
        const int pw = m_pPage->GetWidth(), ph = m_pPage->GetHeight();
        RECT start = end;
        // The start lies just outside the page. With a page 800 wide and a reference 200 wide,
        // direction 3 starts at -200 to 0 and direction 5 at 800 to 1000; 4 comes from above and
        // the rest from below.
        switch (direction) {
          case 3: start = RECT{-w, end.top, 0, end.bottom}; break;
          case 4: start = RECT{end.left, -h, end.right, 0}; break;
          case 5: start = RECT{pw, end.top, pw + w, end.bottom}; break;
          default: start = RECT{end.left, ph, end.right, ph + h}; break;
        }
        // Set before the first frame, which would otherwise show the reference at its end
        // position.
        SetPositionOverride(start);
        effect->SetStart(start);
        effect->SetEnd(end);
        effect->SetRepaint([this](const RECT& area) { return Repaint(area); });
        fly = effect.get();
        m_pEffect = std::move(effect);
      }))
    return 0;
  const int ok = fly->Run(nullptr);
  RunOnUI([this, ok] {
    if (ok && GetInEffect()) m_visible = 1;
  });
  return ok;
}

// The flag ends a wait in RunOnUI and the event ends the pause between frames, so both are needed
// before the join. A second call finds no thread left to join.
void CSubpageX::StopEffect() {
  m_stopEffect = true;
  m_stopEvent.Set();
  if (m_effectThread.joinable()) m_effectThread.join();
}
