// Singly linked lists whose nodes carry their own link field: append with
// the new node's position, count, delete all.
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
