// A control for tests: it writes down what it was sent and answers from a
// script (a failure when asked to).
#pragma once

#include <deque>
#include <stdexcept>
#include <vector>

#include "qvbridge/flashcontrol.h"

// A control that writes down what it was sent and answers from a script.
class RecordingControl : public IFlashControl {
 public:
  enum class Fail { None, Dispatch, Other };
  CString CallFunction(const CString& request) override {
    sent.push_back(request);
    if (fail == Fail::Dispatch) throw FlashDispatchError("dispatch");
    if (fail == Fail::Other) throw std::runtime_error("other");
    if (replies.empty()) return CString("<string>Success</string>");
    CString r = replies.front();
    replies.pop_front();
    return r;
  }
  void SetFlashCallHandler(std::function<void(const CString&)>) override {}
  std::vector<CString> sent;
  std::deque<CString> replies;
  Fail fail = Fail::None;
};
