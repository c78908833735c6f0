// Asking for a page's objects before a walk over them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"

namespace qv::document {

// Binding a page's pictures, writing the page and compiling it walk its
// objects and their states one after another, and each step waits for
// memory written long before. Asking for all of the page's objects, then their state
// lists, their states and the states' picture names beforehand, one level
// at a time, lets the waits of a level overlap instead of adding up. With
// `texts`, the objects' own texts that live apart from them (the
// description and the project path a record holds) are asked for too.
//
// Objects listed apart from their page (no nulls) are asked for the same
// way, without the walk over the page's list.
class PagePrefetch {
 public:
  void Run(CPrjItem* page, bool texts = false) {
    m_objects.clear();
    CObList* list = page->GetDrawObjList();
    if (!list) return;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(list->GetNext(pos));
      if (!object) continue;
      Span(object, sizeof(CDrawObj));
      m_objects.push_back(object);
    }
    RunOnObjects(m_objects, texts);
  }
  void Run(const std::vector<CDrawObj*>& objects) {
    for (CDrawObj* object : objects) Span(object, sizeof(CDrawObj));
    RunOnObjects(objects, false);
  }

 private:
  // The objects' first lines are asked for already.
  void RunOnObjects(const std::vector<CDrawObj*>& objects, bool texts) {
    m_lists.clear();
    m_states.clear();
    for (CDrawObj* object : objects) {
      // The rest of an object of a derived class, once its first lines are in.
      const int size = object->GetRuntimeClass()->m_nObjectSize;
      if (size > static_cast<int>(sizeof(CDrawObj)))
        Span(reinterpret_cast<const char*>(object) + sizeof(CDrawObj),
             std::min<std::size_t>(static_cast<std::size_t>(size), kLargestSpan) - sizeof(CDrawObj));
      if (texts) {
        __builtin_prefetch(object->m_strDescription.GetString());
        __builtin_prefetch(object->m_strProjectFilePath.GetString());
      }
      for (CDrawObjPropStateList* states : object->GetCountedStateLists())
        if (states) {
          __builtin_prefetch(states);
          m_lists.push_back(states);
        }
    }
    for (CDrawObjPropStateList* states : m_lists)
      for (POSITION pos = states->GetHeadPosition(); pos;)
        if (CObject* state = states->GetNext(pos)) {
          Span(state, kStateSpan);
          m_states.push_back(static_cast<CDrawObjPropState*>(state));
        }
    for (CDrawObjPropState* state : m_states)
      if (CResContainer* container = state->GetImageContainer())
        __builtin_prefetch(container->GetResourceName().GetString());
  }

  static constexpr std::size_t kLine = 64;
  static constexpr std::size_t kLargestSpan = 4096;
  // A state with its picture container.
  static constexpr std::size_t kStateSpan = sizeof(CDrawObjPropState) + sizeof(CResContainer);
  static void Span(const void* at, std::size_t size) {
    const char* bytes = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < size; offset += kLine) __builtin_prefetch(bytes + offset);
  }
  std::vector<CDrawObj*> m_objects;
  std::vector<CDrawObjPropStateList*> m_lists;
  std::vector<CDrawObjPropState*> m_states;
};

}  // namespace qv::document
