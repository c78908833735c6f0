// The object-kind tests that compile a project through the compile driver:
// the log lines of a compile, a search in them and their text.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "kinds_support.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"

namespace kindstest {

class CompilingTest : public KindsTest {
 protected:
  // Compiles the project; its answer into result, the log's lines back.
  static std::vector<std::string> Compile(CPrjDoc& doc, int* result) {
    qv::compile::CCompileLogWindow log;
    qv::compile::CProjectCompiler compiler(doc, &log);
    *result = compiler.RunCompile(FALSE, FALSE);
    std::vector<std::string> lines;
    for (const CString& l : log.GetLines()) lines.push_back(l.GetString());
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

}  // namespace kindstest
