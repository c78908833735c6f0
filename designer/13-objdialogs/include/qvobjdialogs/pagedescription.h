// The "Description" page of the page property sheet (template 469): the
// page's description, the description as it was when the sheet opened
// ("Original Template Data:"), read-only for pages of a template document
// (and when the sheet gives no page), and the text passed on to the
// sheet's other pages (the sibling query 258; a query 1 sets it).
// With "TemplateEditorEnable" of section "Settings" on, leaving the page
// runs the template-data check first.
#pragma once

#include <functional>

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvobjdialogs/subdialog.h"

class CObjectPage;

namespace qv::objdialogs {

class CPageDescription {
 public:
  static constexpr int kTemplate = 469;
  static constexpr const char* kCaption = "Description";
  static constexpr int kPublishQuery = 258;
  static constexpr int kSetQuery = 1;
  static constexpr UINT kTemplateTypeNameId = 51563;
  // Resource names of the page's controls.
  static constexpr const char* kDescriptionName = "m_pageDescription";
  static constexpr const char* kReadOnlyName = "m_readOnly";
  static constexpr const char* kTemplateDataName = "m_originalTemplateData";

  void SetView(ISubDialogView* view) { m_view = view; }
  // What the sheet gives the page: the page item, whether the "Read-only"
  // box may be used, and its sibling query.
  void SetPageItem(CObjectPage* page) { m_pageItem = page; }
  void SetReadOnlyBoxEnabled(int enabled) { m_readOnlyBoxEnabled = enabled; }
  void SetQuerySiblings(std::function<void(int code, const CString& text)> query) { m_query = std::move(query); }

  // Before the sheet opens, both with the page's stored description.
  void SetTemplateData(const CString& text);
  void SetDescription(const CString& text);
  // After OK: the text to store as the page's description.
  CString GetDescription();
  // The sheet's OK while the page is active: FALSE keeps the sheet open.
  BOOL CanLeave();

  void OnInitDialog();
  BOOL OnSetActive();
  BOOL OnKillActive();
  void OnOK();
  void OnChangeDescription(const CString& typed);
  void OnReadOnlyClicked();
  void OnQuerySiblings(int code, const CString& text);

  // The template-data check (every text passes: 1; 2 and 3 would put the
  // checked text in place of the description).
  static int CheckTemplateData(CString& text);

  // What the window shows.
  const CString& GetShownDescription() const { return m_description; }
  const CString& GetTemplateData() const { return m_templateData; }
  int IsReadOnly() const { return m_readOnly; }
  int IsReadOnlyBoxEnabled() const { return m_readOnlyBoxEnabled; }
  int IsChanged() const { return m_changed; }

 private:
  BOOL IsTemplateDocument() const;
  BOOL IsTemplateEditorEnabled() const;
  void PublishDescription();
  int ValidateTemplateData();
  void Show() {
    if (m_view) m_view->ShowValues();
  }

  ISubDialogView* m_view = nullptr;
  std::function<void(int, const CString&)> m_query;
  CObjectPage* m_pageItem = nullptr;
  CString m_description;
  CString m_templateData;
  int m_readOnly = 1;
  int m_readOnlyBoxEnabled = 0;
  int m_skipNextKillActive = 0;
  int m_changed = 0;
};

}  // namespace qv::objdialogs
