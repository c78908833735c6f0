// The application object as the drawing model sees it: the state of the
// design program that the model reads. The application shell owns and
// fills it; there is one per process.
#pragma once

#include <memory>

#include "qvcore/cstring.h"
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

  // The version written into every object and property-state record: the
  // program's build number (6202 for this release). Settable so that
  // records of older builds can be produced.
  int GetArchiveVersion() const;
  void SetArchiveVersion(int version) { m_archiveVersion = version; }

  // Set by a record that failed to load or save; the project document
  // checks it after the whole archive.
  void SetSerializeError(BOOL failed = TRUE) { m_serializeError = failed; }
  BOOL GetSerializeError() const { return m_serializeError; }

  // Graphics-copy option: with it on, copying the looks of a state whose
  // image container belongs to an object with its graphics-copy flag
  // cleared leaves the image part alone.
  BOOL GetGraphicsCopyOption() const { return m_graphicsCopyOption; }
  void SetGraphicsCopyOption(BOOL on) { m_graphicsCopyOption = on; }

  // The model name (at most 80 characters) of the application's current
  // panel type; FALSE while there is none.
  BOOL GetCurrentPanelModel(CString& model) const;
  void SetCurrentPanelModel(const CString& model);
  void ClearCurrentPanelModel() { m_hasCurrentPanel = FALSE; }

  // Raised while a theme style's looks are copied onto an object or a
  // style is taken from one: copies of a text display then take its text.
  BOOL m_bStyleTransfer = FALSE;

 private:
  BOOL m_embedded = FALSE;
  std::unique_ptr<CConfigToolLink> m_configToolLink;
  HWND m_mainWindow = nullptr;
  int m_archiveVersion = 0;  // 0: the program's own build number
  BOOL m_serializeError = FALSE;
  BOOL m_graphicsCopyOption = FALSE;
  BOOL m_hasCurrentPanel = FALSE;
  CString m_currentPanelModel;
};

// The process's application object.
CQuorvelApp& GetQuorvelApp();
