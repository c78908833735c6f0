// Singly linked lists whose nodes carry their own link field, as the
// conversion classes keep their pages, controls, blocks, fonts and file
// entries: append with the new node's position, append at a known tail,
// unlink, count, delete all.
#pragma once

namespace qv::list {

// Appends the node at the end of the list; its zero-based position.
template <class T>
int Append(T* node, T** head, T* T::*next) {
  node->*next = nullptr;
  if (!*head) {
    *head = node;
    return 0;
  }
  int pos = 1;
  T* last = *head;
  while (last->*next) {
    last = last->*next;
    pos++;
  }
  last->*next = node;
  return pos;
}

// Appends the node after the tail of a list that keeps its first and last
// node.
template <class T>
void AppendAtTail(T* node, T*& first, T*& last, T* T::*next) {
  node->*next = nullptr;
  if (last)
    last->*next = node;
  else
    first = node;
  last = node;
}

// Takes the node out of a list that keeps its first and last node; false
// when the node is not in it. The node itself is left alone.
template <class T>
bool Unlink(T* node, T*& first, T*& last, T* T::*next) {
  T* prev = nullptr;
  for (T* n = first; n; prev = n, n = n->*next) {
    if (n != node) continue;
    if (prev)
      prev->*next = n->*next;
    else
      first = n->*next;
    if (last == n) last = prev;
    return true;
  }
  return false;
}

template <class T>
int Count(const T* first, T* T::*next) {
  int n = 0;
  for (const T* node = first; node; node = node->*next) n++;
  return n;
}

// Deletes every node of the list and clears the head.
template <class T>
void DeleteAll(T*& head, T* T::*next) {
  while (head) {
    T* following = head->*next;
    delete head;
    head = following;
  }
}

}  // namespace qv::list
