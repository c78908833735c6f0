// CFlashCtrlProp: the record of one installed rich graphics control (or of
// a data-source object of a project): where its definition file lies and
// what the file says about it. Records are kept by value in ordered lists
// (CFlashCtrlPropList) whose element access is bounds-checked.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qvcore/cstring.h"

class CFlashCtrlProp {
 public:
  CFlashCtrlProp() = default;
  CFlashCtrlProp(const CFlashCtrlProp&) = default;
  CFlashCtrlProp& operator=(const CFlashCtrlProp&) = default;
  virtual ~CFlashCtrlProp() = default;

  // The entries of a definition file: element name -> text (an element
  // present with no readable text maps to an absent value).
  using Entries = std::map<std::string, std::optional<CString>>;
  // Fills the record from a definition file's entries. `root` holds the
  // controls sub-folder of the definition; `userControls` and
  // `systemControls` are the program's two controls folders; `exists`
  // tells whether a file is there.
  void FillFromDefinition(const Entries& entries, const CString& definitionPath, const CString& root,
                          const CString& userControls, const CString& systemControls,
                          const std::function<bool(const CString&)>& exists);
  // A record of a project's data-source object made from the data-source
  // control record `templateRecord`.
  static CFlashCtrlProp ForDataSource(const CFlashCtrlProp& templateRecord, const CString& name, int number,
                                      const CString& category, int categoryIndex, const CString& projectPath);

  int m_nNumber1 = 0;
  CString m_strTargetControl;
  CString m_strThumbnail;
  CString m_strDefinitionPath;
  CString m_strControlFolder;
  CString m_strThumbnailPath;
  CString m_strControlName;
  CString m_strText8, m_strText9;
  CString m_strCategory;
  CString m_strText11, m_strText12, m_strText13, m_strText14, m_strText15, m_strText16, m_strText17;
  CString m_strHelpId;
  CString m_strDspLabel;
  CString m_strDataSourceType;
  int m_nNumber21 = 0;
  int m_nCategoryIndex = 0;
  int m_nNumber23 = 0, m_nNumber24 = 0;
  int m_bDsp = 0;
  int m_nNumber26 = 0;
  int m_nDspNumber = -1;
  CString m_strProjectPath;
  int m_bDataSource = 0;
  int m_bDataSourceControl = 0;
  int m_nMaxInstances = 0;
};

// An ordered list of records; At() throws std::out_of_range outside it.
class CFlashCtrlPropList {
 public:
  int GetCount() const { return static_cast<int>(m_records.size()); }
  const CFlashCtrlProp& At(int index) const { return m_records.at(Check(index)); }
  CFlashCtrlProp& At(int index) { return m_records.at(Check(index)); }
  void Add(const CFlashCtrlProp& record) { m_records.push_back(record); }
  void Append(const CFlashCtrlPropList& other) {
    m_records.insert(m_records.end(), other.m_records.begin(), other.m_records.end());
  }
  void Clear() { m_records.clear(); }

 private:
  static size_t Check(int index) {
    if (index < 0) throw std::out_of_range("control record index");
    return static_cast<size_t>(index);
  }
  std::vector<CFlashCtrlProp> m_records;
};
