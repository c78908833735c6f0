// The configuration tool as the windows' notices reach it, for the tests:
// every notice one line. Items are named by what they are: a page by
// "page NAME", a hard key by its page (or "project") and index, a page
// object by its name, an embedded application by its type; no item is
// "nothing".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "qvapp/configtoollink.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/vscrolllist.h"

class RecordingTool : public CConfigToolLink {
 public:
  // The lines go to the tool's own list, or to the one given (for a tool
  // the application owns).
  explicit RecordingTool(std::vector<std::string>* lines = nullptr) : m_lines(lines ? lines : &log) {}

  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
  void NotifyPropertiesChanged(const CObject* item, int phase, int flag) override {
    Add("changed " + Name(item) + " " + std::to_string(phase) + " " + std::to_string(flag));
  }
  void NotifyObjectSelected(CObject* item, BOOL, int value) override {
    Add("selected " + Name(item) + " " + std::to_string(value));
  }
  void NotifyPageSelected(CObject* page, int, int) override { Add(Name(page)); }
  void NotifyEmbeddedAppSelected(CObject* app, int) override { Add(Name(app)); }
  void NotifyPageRenamed(CObject* page, const CString& old, int) override {
    Add("renamed " + Name(page) + " from " + std::string(old));
  }
  void NotifyProjectModified() override { Add("project modified"); }
  void NotifyNoObjectSelected(int closing) override { Add("nothing selected " + std::to_string(closing)); }
  void WaitForPendingMessages() override { Add("wait"); }
  void NotifyProjectDocsGenerated() override { Add("documentation written"); }
  void NotifySwapObjectJoins(CObject* first, CObject* second) override {
    Add("swapped " + Name(first) + " " + Name(second));
  }
  void NotifyCustomMenuClick(int index) override { Add("custom entry " + std::to_string(index)); }

  std::vector<std::string> Take() { return std::exchange(*m_lines, {}); }
  std::vector<std::string> log;

 private:
  void Add(std::string line) { m_lines->push_back(std::move(line)); }
  static std::string Name(const CObject* item) {
    if (!item) return "nothing";
    if (auto* page = dynamic_cast<const CPrjItem*>(item)) return "page " + std::string(page->GetPageName());
    if (auto* key = dynamic_cast<const HARDKEYS*>(item))
      return (key->m_pPageItem ? std::string(key->m_pPageItem->GetPageName()) : std::string("project")) + "#" +
             std::to_string(key->m_nIndex);
    if (auto* object = dynamic_cast<const CDrawObj*>(item)) return std::string(object->GetObjectName());
    if (auto* app = dynamic_cast<const CEmbedApp*>(item)) return "application " + std::to_string(app->m_nAppType);
    if (auto* entry = dynamic_cast<const CVerticalScrollListChildItem*>(item))
      return "item " + std::string(entry->m_strText);
    return "other";
  }
  std::vector<std::string>* m_lines;
};
