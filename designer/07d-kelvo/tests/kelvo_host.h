// A program around the Kelvo Graphics object manager for tests: the states
// it reads and what reaches the output log window.
#pragma once

#include <vector>

#include "qvkelvo/flashobj.h"

struct FakeKelvoHost : IKelvoHost {
  bool compiling = false, debugging = false, project = false;
  CString projectPath;
  std::vector<CString> lines;
  std::vector<int> shows;
  int clears = 0;

  bool IsCompiling() const override { return compiling; }
  bool IsFlashDebugging() const override { return debugging; }
  bool HasActiveProject() const override { return project; }
  CString ActiveProjectPath() const override { return projectPath; }
  void ShowOutputLog(int show) override { shows.push_back(show); }
  void ClearOutputLog() override {
    ++clears;
    lines.clear();
  }
  void AddOutputLine(const CString& line) override { lines.push_back(line); }
};
