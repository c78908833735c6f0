// CProperty: a node of an object's property tree, as far as the drawing
// model uses it (its children, which it owns). The property model fills
// in the rest.
#pragma once

#include <memory>
#include <vector>

class CProperty {
 public:
  CProperty() = default;
  CProperty(const CProperty&) = delete;
  CProperty& operator=(const CProperty&) = delete;
  virtual ~CProperty() = default;

  // Takes a child node.
  void AddChild(std::unique_ptr<CProperty> child) { m_children.push_back(std::move(child)); }
  // Deletes every child node, depth first, and empties the child list.
  void DeleteChildren() { m_children.clear(); }
  size_t GetChildCount() const { return m_children.size(); }

 private:
  std::vector<std::unique_ptr<CProperty>> m_children;
};
