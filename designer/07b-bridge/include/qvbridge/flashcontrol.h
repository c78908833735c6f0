// The control a rich page's view talks to its container through: one
// synchronous call with a request text in and the reply text out, and the
// container's events coming back on the same (UI) thread.
#pragma once

#include <functional>
#include <memory>

#include "qvcore/cstring.h"
#include "qvcore/exceptions.h"

namespace qv::container {
class Container;
}

// A call that the control could not make (the container's side failed).
class FlashDispatchError : public CException {
 public:
  using CException::CException;
};

class IFlashControl {
 public:
  virtual ~IFlashControl() = default;
  // Sends one request; throws FlashDispatchError when the call fails.
  virtual CString CallFunction(const CString& request) = 0;
  // Where the container's events go (the page dialog's event handler).
  virtual void SetFlashCallHandler(std::function<void(const CString& request)> handler) = 0;
};

// The control over our own in-process container (qvcontainer): requests
// and events pass as the bytes they are (both sides hold project text).
class ContainerFlashControl : public IFlashControl {
 public:
  ContainerFlashControl();
  ~ContainerFlashControl() override;
  CString CallFunction(const CString& request) override;
  void SetFlashCallHandler(std::function<void(const CString& request)> handler) override;
  qv::container::Container& container() { return *m_container; }

 private:
  std::unique_ptr<qv::container::Container> m_container;
};
