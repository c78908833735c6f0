// The main frame's tools: one class per concern of the frame (the message
// log, the configuration tool's hold on the windows, the design scripts'
// host, ...). A tool wires its windows and the services it gives the shell
// and the libraries once, as the frame is made, and lets them go as the
// frame closes; the frame lays out the panes and hands the tools their
// events through the tool manager.
//
// Tools are the frame's own classes (they reach its panes and models);
// each lives in a file of its own (src/tool_*.cpp).
#pragma once

#include <memory>
#include <vector>

#include "qvwindows/mainframe.h"

namespace qv::windows {

class CMainFrame::CFrameTool {
 public:
  explicit CFrameTool(CMainFrame& frame) : m_frame(frame) {}
  virtual ~CFrameTool() = default;
  CFrameTool(const CFrameTool&) = delete;
  CFrameTool& operator=(const CFrameTool&) = delete;
  // Wires the tool's windows and services.
  virtual void Install() = 0;
  // Lets them go (the frame is closing; its panes still stand).
  virtual void Uninstall() {}
  // The frame's idle time: what the tool left for it.
  virtual void OnIdle() {}

 protected:
  CMainFrame& m_frame;
};

class CMainFrame::CToolManager {
 public:
  CToolManager() = default;
  CToolManager(const CToolManager&) = delete;
  CToolManager& operator=(const CToolManager&) = delete;
  ~CToolManager() { UninstallAll(); }
  // Installs the tool and keeps it.
  template <class Tool>
  Tool& Add(std::unique_ptr<Tool> tool) {
    Tool& added = *tool;
    added.Install();
    m_tools.push_back(std::move(tool));
    return added;
  }
  // The tool of the class (null when the frame has none).
  template <class Tool>
  Tool* Find() const {
    for (const std::unique_ptr<CFrameTool>& tool : m_tools)
      if (auto* found = dynamic_cast<Tool*>(tool.get())) return found;
    return nullptr;
  }
  void OnIdle() {
    for (const std::unique_ptr<CFrameTool>& tool : m_tools) tool->OnIdle();
  }
  // Every tool let go, the last installed first (once); the tools stay
  // (their windows may still ask them) until the manager goes.
  void UninstallAll() {
    if (m_uninstalled) return;
    m_uninstalled = true;
    for (auto tool = m_tools.rbegin(); tool != m_tools.rend(); ++tool) (*tool)->Uninstall();
  }

 private:
  std::vector<std::unique_ptr<CFrameTool>> m_tools;
  bool m_uninstalled = false;
};

}  // namespace qv::windows
