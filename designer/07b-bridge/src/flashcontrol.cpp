#include "qvbridge/flashcontrol.h"

#include "qvcontainer/container.h"

ContainerFlashControl::ContainerFlashControl() : m_container(std::make_unique<qv::container::Container>()) {}

ContainerFlashControl::~ContainerFlashControl() = default;

CString ContainerFlashControl::CallFunction(const CString& request) {
  // Every request reaches the container, an empty one too: the container
  // answers what it makes of it.
  return CString(m_container->Call(request.str()));
}

void ContainerFlashControl::SetFlashCallHandler(std::function<void(const CString& request)> handler) {
  if (!handler) {
    m_container->SetEventSink(nullptr);
    return;
  }
  m_container->SetEventSink([h = std::move(handler)](const std::string& event) { h(CString(event)); });
}
