// Messages of a compile to the design program.
//
// Each message has a name, which is its identity wherever it is received
// (the design program registers the same names as window messages), a
// number (wParam) and a text line that lives only during the call.
#pragma once

#include <cstdio>

#include "qvcore/types.h"

namespace qv {

inline constexpr const char kCompileMessage[] = "CompileMessage";
inline constexpr const char kCompileWarning[] = "CompileWarning";
inline constexpr const char kCompileError[] = "CompileError";
inline constexpr const char kCompileSuccess[] = "CompileSuccess";
inline constexpr const char kCompileFail[] = "CompileFail";
inline constexpr const char kCompileCancel[] = "CompileCancel";
inline constexpr const char kCompileClose[] = "CompileClose";

// Every name of the compile messages, in registration order.
inline constexpr const char* kCompileMessageNames[] = {kCompileMessage, kCompileWarning, kCompileError, kCompileSuccess,
                                                       kCompileFail,    kCompileCancel,  kCompileClose};

// Receives the messages of a compile, synchronously, on the compiling
// thread. The design program delivers them to its window; a command-line
// compile prints them.
class ICompileSink {
 public:
  virtual ~ICompileSink() = default;
  virtual void Send(const char* name, WPARAM wParam, const char* text) = 0;
};

// Prints each message as a line: messages as they are, warnings and
// errors with their kind and code, the failure notice as a sentence; the
// texts (program text in the code page) go out as UTF-8.
class CTextCompileSink : public ICompileSink {
 public:
  explicit CTextCompileSink(std::FILE* out) : m_out(out) {}
  void Send(const char* name, WPARAM wParam, const char* text) override;

 private:
  std::FILE* m_out;
};

}  // namespace qv
