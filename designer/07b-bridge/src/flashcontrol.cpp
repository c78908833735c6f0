#include "qvbridge/flashcontrol.h"

#include "qvcontainer/container.h"

ContainerFlashControl::ContainerFlashControl() : m_container(std::make_unique<qv::container::Container>()) {}

ContainerFlashControl::~ContainerFlashControl() = default;

CString ContainerFlashControl::CallFunction(const CString& request) {
  // An empty request is what a failed conversion gives: no call is made.
  if (request.IsEmpty()) return CString();
  return CString(m_container->Call(request.str()));
}

void ContainerFlashControl::SetFlashCallHandler(std::function<void(const CString& request)> handler) {
  if (!handler) {
    m_container->SetEventSink(nullptr);
    return;
  }
  m_container->SetEventSink([h = std::move(handler)](const std::string& event) { h(CString(event)); });
}
