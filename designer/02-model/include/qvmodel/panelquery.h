// Panel questions that do not depend on an object, and the scope that
// remembers the answers asked for every object of a list being read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

// TRUE when the panel's code is 3, 4, 5 or 8 (the rich panel family).
BOOL IsRichPanelFamily(const qvpanelcaps::PanelRef& panel);

// TRUE when the panel code is 5 or 8; also TRUE when the code is 3, 4 or 8,
// the panel is not a reduced model (the device database's "reducedmodel")
// and its compiler type is not 12.
BOOL IsPanelSliderSupported(const qvpanelcaps::PanelRef& panel);

// The object style a compiled object takes for an object's style: on panel
// codes 3 and 4, whose style lists read "None", "Shadow", "Extruded", 1
// (shadow) becomes 2 and 2 (extruded) 3, any other style 0; on every other
// panel code the style itself.
int ConvertedObjectStyle(int style, int panelCode);

// TRUE when the panel shows every object aliased whatever its smoothing
// option: every panel outside the rich family (panel codes 3, 4, 5 and 8,
// see IsRichPanelFamily) and the family's reduced models.
BOOL PanelDrawsAliased(const qvpanelcaps::PanelRef& panel);

// A model rule of the device database (a `pnl` question that takes a panel
// type name, such as pnlIsReducedModel) asked of a named panel type: FALSE
// for an empty name, which names no model (the library would answer for
// the current panel type instead).
using PanelModelRule = BOOL (*)(LPCTSTR);
BOOL PanelModelHas(PanelModelRule rule, const CString& panelType);

// The same questions of the panel type current in the panel library, for
// the callers that do not hand the panel they ask about yet (each a
// question of qv::model::CurrentPanel()).
BOOL IsRichPanelFamily();
BOOL IsPanelSliderSupported();
BOOL PanelDrawsAliased(const CString& panelType);
int CurrentPanelCode();
int CurrentCompilerType();
CString CurrentPanelTypeName();

namespace qv::model {
// The panel type current in the panel library, as a reference (the
// program's start-up makes one current): what an object of no project made
// for no panel asks about.
const qvpanelcaps::PanelRef& CurrentPanel();
// The panel of the project whose archive is read on this thread (CArchive::
// Reading), while a record is read from it; none at any other time.
const qvpanelcaps::PanelRef& ReadPanel();
// The panel of what is made without one (an object's part, a part of no
// object): while an object is read from a project's archive, that
// project's panel (ReadPanel); else CurrentPanel().
const qvpanelcaps::PanelRef& ReadOrCurrentPanel();
// The object's panel (CDrawObj::GetPanel); for no object,
// ReadOrCurrentPanel().
const qvpanelcaps::PanelRef& PanelOf(const CDrawObj* object);
}  // namespace qv::model

namespace qv::model {

// Remembers answers that depend only on a panel, the loaded panel database
// and the object kind, while the scope lives. Reading a list of page
// objects asks the same questions for every object it builds (the defaults
// of each new look); the reader opens a scope, within which the database
// stays as it is, and each distinct question of each panel is asked once.
// Scopes nest (the innermost answers); outside any scope every question is
// asked afresh. One scope per thread.
class PanelAnswerScope {
 public:
  PanelAnswerScope();
  PanelAnswerScope(const PanelAnswerScope&) = delete;
  PanelAnswerScope& operator=(const PanelAnswerScope&) = delete;
  ~PanelAnswerScope();
  // Whether a scope is open on this thread (an inner scope may then be
  // left out, so that the outer one remembers for all).
  static bool IsOpen() { return s_innermost != nullptr; }

  // While it lives no scope is open on this thread (the open ones come
  // back after it): for work such as a progress window's events, which
  // may ask for another panel than the scopes remember.
  class Outside {
   public:
    Outside();
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;
    ~Outside();

   private:
    PanelAnswerScope* m_hidden;
  };

  // What `ask` answers for (first, second) of the panel, remembered by the
  // innermost scope under the type T; `ask` itself when there is no scope.
  template <class T, class Ask>
  static T Remembered(const qvpanelcaps::PanelRef& panel, int first, int second, Ask ask) {
    PanelAnswerScope* scope = s_innermost;
    if (!scope) return ask();
    return scope->Known<T>(panel.Key(), first, second, ask);
  }

  // Calls `use` with that answer, a remembered one as it is kept (for
  // answers that are copied into an object field by field).
  template <class T, class Ask, class Use>
  static void WithRemembered(const qvpanelcaps::PanelRef& panel, int first, int second, Ask ask, Use use) {
    PanelAnswerScope* scope = s_innermost;
    if (!scope) {
      use(static_cast<const T&>(ask()));
      return;
    }
    use(scope->Known<T>(panel.Key(), first, second, ask));
  }

 private:
  template <class T>
  static const void* Tag() {
    static const char tag = 0;
    return &tag;
  }

  // Every kind of object on a page times every question: a few hundred
  // answers, asked for again by each object and state built, so the look-up
  // is made where it is asked. The slots form an open-addressed table (a
  // power of two in size, at most half full; a slot without a tag is free)
  // holding each key with its answer, so that a look-up reads one slot
  // where the keys are spread well; `m_answers` owns the answers.
  struct Slot {
    const void* tag;
    const void* panel;
    int first;
    int second;
    const void* value;
  };
  // The slot a key starts its search at: the key mixed by two multiplications,
  // its top bits taken (`m_shift` is 64 less the table's bits, `m_mask` its
  // size less one).
  std::size_t Start(const void* tag, const void* panel, int first, int second) const {
    std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(tag) ^
                                                 (reinterpret_cast<std::uintptr_t>(panel) >> 3)) *
                      0x9E3779B97F4A7C15ull;
    h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) | static_cast<std::uint32_t>(second);
    h *= 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h >> m_shift);
  }
  const void* Find(const void* tag, const void* panel, int first, int second) const {
    if (m_slots.empty()) return nullptr;
    for (std::size_t s = Start(tag, panel, first, second);; s = (s + 1) & m_mask) {
      const Slot& slot = m_slots[s];
      if (slot.tag == tag && slot.panel == panel && slot.first == first && slot.second == second) return slot.value;
      if (!slot.tag) return nullptr;
    }
  }
  template <class T, class Ask>
  const T& Known(const void* panel, int first, int second, Ask& ask) {
    const void* tag = Tag<T>();
    if (const void* known = Find(tag, panel, first, second)) return *static_cast<const T*>(known);
    auto value = std::make_shared<T>(ask());
    const T& answer = *value;
    Add(tag, panel, first, second, std::move(value));
    return answer;
  }
  void Add(const void* tag, const void* panel, int first, int second, std::shared_ptr<const void> value);
  void Place(const Slot& slot);

  static inline constinit thread_local PanelAnswerScope* s_innermost = nullptr;
  std::vector<Slot> m_slots;
  std::vector<std::shared_ptr<const void>> m_answers;
  std::size_t m_mask = 0;
  unsigned m_shift = 64;
  PanelAnswerScope* m_outer;
};

}  // namespace qv::model
