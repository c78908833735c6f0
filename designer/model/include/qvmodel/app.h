// The application object as the drawing model sees it: the state of the
// design program that the model reads. The application shell owns and
// fills it; there is one per process.
#pragma once

#include <memory>

#include "qvcore/types.h"
#include "qvmodel/configtoollink.h"
#include "qvui/hwnd.h"

class CQuorvelApp {
 public:
  CQuorvelApp() = default;
  CQuorvelApp(const CQuorvelApp&) = delete;
  CQuorvelApp& operator=(const CQuorvelApp&) = delete;
  virtual ~CQuorvelApp() = default;

  // Embedded mode: the program runs inside the outside configuration tool.
  BOOL IsEmbedded() const { return m_embedded; }
  void SetEmbedded(BOOL embedded) { m_embedded = embedded; }

  // The configuration-tool link: present while the program works for the
  // outside configuration tool.
  CConfigToolLink* GetConfigToolLink() const { return m_configToolLink.get(); }
  BOOL HasConfigToolLink() const { return m_configToolLink != nullptr; }
  // Takes the link (null removes it) and returns the one it replaces.
  std::unique_ptr<CConfigToolLink> SetConfigToolLink(std::unique_ptr<CConfigToolLink> link) {
    m_configToolLink.swap(link);
    return link;
  }

  // The main window; null while there is none.
  HWND GetMainWindow() const { return m_mainWindow; }
  void SetMainWindow(HWND window) { m_mainWindow = window; }

 private:
  BOOL m_embedded = FALSE;
  std::unique_ptr<CConfigToolLink> m_configToolLink;
  HWND m_mainWindow = nullptr;
};

// The process's application object.
CQuorvelApp& GetQuorvelApp();
