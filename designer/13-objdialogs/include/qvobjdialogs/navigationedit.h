// The "Navigation" category of a subpage reference's property dialog
// (template 768): one button, "Edit Properties...", that opens the
// reference's navigation dialog over the values this sub-dialog holds
// for the reference (whether it takes part in pad navigation, its
// navigation name and its list of exits). The frame loads the values from
// the reference and stores them back.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvobjdialogs/subdialog.h"

class CPrjDoc;
class CPrjItem;

namespace qv::objdialogs {

class CDlgNavigationEdit : public CSubDialog {
 public:
  static constexpr int kTemplate = 768;
  static constexpr const char* kEditName = "m_editProperties";
  static constexpr const char* kNameUsedText = "This name already exist in this page.";
  static constexpr const char* kColonText = "A Navigation name cannot contain ':' characters";

  CDlgNavigationEdit() : CSubDialog(kTemplate) {}

  void SetDocument(CPrjDoc* document) { m_document = document; }
  void SetPage(CPrjItem* page) { m_page = page; }
  void SetNavigationName(const CString& name) { m_name = name; }
  const CString& GetNavigationName() const { return m_name; }
  void SetSupportsNavigation(int on) { m_supports = on; }
  int IsSupportsNavigation() const { return m_supports; }
  void SetExitList(const std::vector<CString>& exits) { m_exits = exits; }
  const std::vector<CString>& GetExitList() const { return m_exits; }

  // "Edit Properties...": the navigation dialog over the held values; on
  // OK a name another object of the page has (letter case aside) is
  // refused with "This name already exist in this page." (a name with a
  // colon with "A Navigation name cannot contain ':' characters") and the
  // dialog opens again, as it does when the designer keeps a name other objects
  // navigate to from being emptied; otherwise the held values become the
  // dialog's and the frame applies them.
  void OnEditProperties();

  std::vector<const char*> GetControlNames() const override { return {kEditName}; }

 private:
  CPrjDoc* m_document = nullptr;
  CPrjItem* m_page = nullptr;
  CString m_name;
  int m_supports = 1;
  std::vector<CString> m_exits;
};

}  // namespace qv::objdialogs
