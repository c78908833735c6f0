// CPrjSettings: the project defaults that the designer keeps in the
// application INI file (section "ProjectDefaults"), held in a project data
// record.
#pragma once

#include "qvcore/cstring.h"
#include "qvdocument/prjdata.h"

class CPrjSettings {
 public:
  explicit CPrjSettings(const CString& iniPath) : m_strIniPath(iniPath) {}
  CPrjSettings(const CPrjSettings&) = delete;
  CPrjSettings& operator=(const CPrjSettings&) = delete;
  virtual ~CPrjSettings() = default;

  // Reads the defaults into the record.
  BOOL Load() { return m_data.ReadProjectDefaults(m_strIniPath); }
  BOOL Save() const { return m_data.WriteProjectDefaults(m_strIniPath); }
  CPrjData& GetData() { return m_data; }
  const CString& GetIniPath() const { return m_strIniPath; }

 private:
  CString m_strIniPath;
  CPrjData m_data;
};
