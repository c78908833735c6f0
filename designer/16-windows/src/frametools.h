// The main frame's tools: one class per concern of the frame (the message
// log, the configuration tool's hold on the windows, the design scripts'
// host, ...). A tool brings its actions (records with their handlers and
// rules) into the frame's action space as it is added, wires its windows
// and the services it gives the shell and the libraries once, as the frame
// is made, and lets them go as the frame closes, its actions with them;
// the frame lays out the panes and hands the tools their events through
// the tool manager.
//
// Tools are the frame's own classes (they reach its panes and models);
// each lives in a file of its own (src/tool_*.cpp).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/docevents.h"
#include "qvdocument/projectcontext.h"
#include "qvshell/shell.h"
#include "qvwindows/mainframe.h"

namespace qv::windows {

class CMainFrame::CFrameTool {
 public:
  explicit CFrameTool(CMainFrame& frame) : m_frame(frame) {}
  virtual ~CFrameTool() = default;
  CFrameTool(const CFrameTool&) = delete;
  CFrameTool& operator=(const CFrameTool&) = delete;
  // The tool's actions, each with its handler and rules (the frame's
  // action space takes them as the tool is added).
  virtual std::vector<qvui::CommandInfo> Actions() { return {}; }
  // Wires the tool's windows and services.
  virtual void Install() = 0;
  // Lets them go (the frame is closing; its panes still stand).
  virtual void Uninstall() {}
  // The frame's idle time: what the tool left for it.
  virtual void OnIdle() {}

 protected:
  // The windows the frame lends the projects of its shell; each tool sets
  // the ones of its concern and clears them as it goes.
  qv::document::WindowServices& Services() const { return m_frame.m_shell.GetProjectContext().windows; }
  // The application's window hooks with the tool's own set or cleared
  // (the others' are kept).
  template <class Edit>
  void EditWindowHooks(Edit edit) {
    CAppWindowHooks hooks = m_frame.m_shell.App().GetWindowHooks();
    edit(hooks);
    m_frame.m_shell.App().SetWindowHooks(std::move(hooks));
  }

  CMainFrame& m_frame;
};

// Hears the open projects' notices for the frame.
class CMainFrame::CProjectFollower : public qv::document::CDocumentListener {
 public:
  explicit CProjectFollower(CMainFrame& frame) : m_frame(frame) {}
  ~CProjectFollower() override = default;
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override { m_frame.OnDocumentChanged(event); }

 private:
  CMainFrame& m_frame;
};

class CMainFrame::CToolManager {
 public:
  // The tools' actions go into and out of the registry.
  explicit CToolManager(qvui::CommandRegistry& actions) : m_actions(actions) {}
  CToolManager(const CToolManager&) = delete;
  CToolManager& operator=(const CToolManager&) = delete;
  ~CToolManager() { UninstallAll(); }
  // Registers the tool's actions, installs the tool and keeps it. An
  // action whose id or name the space has already is a fault of the
  // program's, which no frame is made with.
  template <class Tool>
  Tool& Add(std::unique_ptr<Tool> tool) {
    Tool& added = *tool;
    for (qvui::CommandInfo& action : added.Actions()) {
      const UINT id = action.id;
      const std::string name = action.name;
      if (!m_actions.Add(std::move(action))) throw std::logic_error("the action " + name + " is taken");
      m_ids.push_back(id);
    }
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
  // Every tool let go, the last installed first, and their actions out of
  // the registry (once); the tools stay
  // (their windows may still ask them) until the manager goes.
  void UninstallAll() {
    if (m_uninstalled) return;
    m_uninstalled = true;
    for (auto tool = m_tools.rbegin(); tool != m_tools.rend(); ++tool) (*tool)->Uninstall();
    for (UINT id : m_ids) m_actions.Remove(id);
    m_ids.clear();
  }

 private:
  qvui::CommandRegistry& m_actions;
  std::vector<UINT> m_ids;  // the actions the tools brought
  std::vector<std::unique_ptr<CFrameTool>> m_tools;
  bool m_uninstalled = false;
};

}  // namespace qv::windows
