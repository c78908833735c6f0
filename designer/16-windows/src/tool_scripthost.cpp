// The design scripts' host: scripted controls of the frame's projects run
// their design scripts in the program's script engine, with the limits the settings give, and
// what the scripts say goes to the message log; the engine stops as the
// frame closes.
#include <cstdint>
#include <memory>

#include "frametools.h"
#include "qvobjects/objectdialogs.h"
#include "qvscripthost/designscripts.h"
#include "qvshell/shell.h"
#include "qvsettings/registry.h"

namespace qv::windows {

class CMainFrame::CScriptHostTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    // The scripts' limits are settings of the section "Scripts":
    // "DesignScriptTimeLimit" (the longest a call may run, milliseconds),
    // "DesignScriptMemoryLimit" (the most a script may hold, MiB),
    // "DesignScriptStopsBeforeDisable" (an event function stopped at the time
    // limit this many calls in a row is not called any more; 0 never) and
    // "DesignScriptSizeLimit" (the longest script file compiled, bytes).
    // The projects the frame's shell opens run their controls' design
    // scripts here, for the shell's program.
    m_engine = std::make_unique<qv::scripthost::CDesignScriptEngine>(&m_frame.m_shell.App());
    m_frame.m_shell.GetProjectContext().scriptEngine = m_engine.get();
    {
      qv::scripthost::Settings scripts;
      const auto read = [&](const char* key, long long value) {
        return static_cast<long long>(
            static_cast<int>(m_frame.m_profile.GetProfileInt("Scripts", key, static_cast<int>(value))));
      };
      const long long limit = read("DesignScriptTimeLimit", scripts.timeLimitMs);
      if (limit > 0) scripts.timeLimitMs = static_cast<unsigned>(limit);
      const long long memoryMiB =
          read("DesignScriptMemoryLimit", static_cast<long long>(scripts.memoryLimitBytes >> 20));
      if (memoryMiB > 0) scripts.memoryLimitBytes = static_cast<std::uint64_t>(memoryMiB) << 20;
      const long long stops = read("DesignScriptStopsBeforeDisable", scripts.stopsBeforeDisable);
      if (stops >= 0) scripts.stopsBeforeDisable = static_cast<unsigned>(stops);
      const long long size = read("DesignScriptSizeLimit", static_cast<long long>(scripts.scriptSizeLimitBytes));
      if (size > 0) scripts.scriptSizeLimitBytes = static_cast<std::uint64_t>(size);
      qv::scripthost::SetSettings(scripts);
    }
    // What the scripts of this frame's projects write goes to its message log.
    m_frame.m_shell.GetProjectContext().objectDialogs.scriptOutput = [&f = m_frame](const CString& line) {
      f.m_output.AddLine(line, TRUE);
    };
  }
  void Uninstall() override {
    StopScriptEngine(nullptr);
    m_frame.m_shell.GetProjectContext().scriptEngine = nullptr;
    m_frame.m_shell.GetProjectContext().objectDialogs.scriptOutput = nullptr;
    m_engine.reset();
  }

 private:
  std::unique_ptr<qv::scripthost::CDesignScriptEngine> m_engine;
};

void CMainFrame::AddScriptHostTool() { m_tools->Add(std::make_unique<CScriptHostTool>(*this)); }

}  // namespace qv::windows
