// The Kelvo Objects of a Kelvo Graphics project: every object that carries
// a Kelvo Object ID, and every project data source with one, listed before
// the pages compile; objects that share names, control names or IDs are
// checked against each other and the findings go to the compile log.
#include <cstdlib>
#include <utility>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"

namespace qv::compile {

namespace {

// A null root and a property that is not found both give an empty string, so a number read from
// the answer with atoi becomes 0 in either case.
CString KelvoValue(const CProperty* root, const char* name, int mode) {
  const CProperty* found = root ? root->FindPropertyByName(name, mode) : nullptr;
  return found ? found->GetValue() : CString();
}

CString ObjectLine(const CProjectCompiler::KelvoObjectRecord& r) {
  CString line;
  line.Format("                    Page Name:%s     Object Name:%s     Control Type:%s     Kelvo Object ID:%d",
              r.pageName.GetString(), r.objectName.GetString(), r.controlType.GetString(), r.id);
  return line;
}

// The right single quotation mark of the Windows ANSI code page.
#define QV_RSQUO "\x92"
constexpr const char kSameNameAndControl[] = "[ WARNING ]: It" QV_RSQUO
                                             "s recommended that Kelvo Object controls that have same [Object Name, "
                                             "Control Type] also have same Kelvo object ID:";
constexpr const char kDifferentControlAndId[] =
    "[ WARNING ]: It" QV_RSQUO
    "s recommended that Kelvo Object controls that are of different [Control Type, Kelvo Object Id] should have "
    "different object names.";
constexpr const char kSameProgramming[] =
    "[ WARNING ]: It" QV_RSQUO
    "s recommended that Kelvo Object controls that will use the same programming have matching [Object Name]. See "
    "controls listed below:";
constexpr const char kSameIdOtherControl[] =
    "[ ERROR ]: Kelvo Object controls that will use the same kelvo object id must have matching control type. Controls "
    "listed below are not valid:";
#undef QV_RSQUO

}  // namespace

// Both lists are rebuilt on each call. The answer is the number of definitions, or -1 as soon as
// ListKelvoObject answers 0. The pages are walked in document order, since the order of the
// definitions takes part in the comparison of GUIDs at the end.
int CProjectCompiler::ListKelvoObjects() {
  m_kelvoTable.clear();
  m_kelvoDefinitions.clear();
  char builtInName[100] = {0};
  const bool builtIn = pnlGetBuiltInProjectName(builtInName, sizeof builtInName) != 0;
  const bool soundOnly = pnlIsSoundOnlyPanel() != 0;
  CPrjDocIterator it(&m_doc);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    // This page gives its data sources alone; both ways out of the branch go on to the next page,
    // so its objects are not walked.
    if (page->GetPageName() == CPrjItem::kDummyFlashPage) {
      const CProperty* root = m_doc.GetProjectSWF().PropertyRoot;
      if (!root) continue;
      const int count = std::atoi(KelvoValue(root, "DataSourceCount", 1));
      // The bound is included: a DataSourceCount of 2 asks for uid 0, 1 and 2, and a missing count
      // still asks for uid 0. A uid without a source falls out at the join test.
      for (int i = 0; i <= count; ++i) {
        CString label;
        label.Format("DataSource uid=\"%d\"", i);
        const CProperty* source = root->FindPropertyByNameAndParent(label, "DataSources", 1);
        const CProperty* join = source ? source->FindPropertyByName("ControlJoin", 1) : nullptr;
        if (!join || std::atoi(join->GetValue()) <= 0) continue;
        KelvoObjectRecord record;
        record.targetControl = KelvoValue(source, "FriendlyName", 1);
        record.dataSource = 1;
        record.id = std::atoi(join->GetValue());
        record.pageName = CPrjItem::kDummyFlashPage;
        record.guid = KelvoValue(source, "DSPGUID", 1);
        // The record goes to the front of both lists, so two sources found as 1 and 2 stand as 2,
        // 1.
        m_kelvoTable.insert(m_kelvoTable.begin(), record);
        m_kelvoDefinitions.insert(m_kelvoDefinitions.begin(), record);
      }
      continue;
    }
    if (!page->IsFlashPage()) continue;
    // The compile mark of a page counts only when the panel is not sound-only and there is no
    // built-in project.
    if (!soundOnly && !builtIn && !page->GetPageData()->m_bCompile) continue;
    for (const auto& child : page->GetFlashContainer().Children()) {
      if (!child->PropertyRoot) continue;
      const CProperty* join = child->PropertyRoot->FindPropertyByName("ControlJoin", 1);
      if (!join || std::atoi(join->GetValue()) < 1) continue;
      if (!ListKelvoObject(*child, page)) return -1;
    }
  }
  // A changed set of definitions gives the project a new CRC GUID. Both
  // the GUID and the record are kept in the project file, so the project
  // has changed until it is saved.
  if (HaveDefinitionGuidsChanged()) {
    m_doc.NewProjectGuid();
    m_definitionsChanged = TRUE;
    // Recorded after the comparison, which reads the recorded GUIDs: the same GUIDs in the same
    // order then count as unchanged next time.
    RecordDefinitionGuids();
    m_doc.SetProjectModified(TRUE, FALSE);
  }
  return static_cast<int>(m_kelvoDefinitions.size());
}

void CProjectCompiler::RecordDefinitionGuids() {
  std::vector<CString> guids;
  guids.reserve(m_kelvoDefinitions.size());
  for (const KelvoObjectRecord& r : m_kelvoDefinitions) guids.push_back(r.guid);
  m_doc.SetCompileRecordNames(std::move(guids));
}

// GUIDs are compared by position, so A, B against B, A counts as a change. The size test comes
// first and keeps the index inside the recorded list.
BOOL CProjectCompiler::HaveDefinitionGuidsChanged() const {
  const std::vector<CString>& recorded = m_doc.GetCompileRecordNames();
  if (recorded.size() != m_kelvoDefinitions.size()) return TRUE;
  for (std::size_t i = 0; i < m_kelvoDefinitions.size(); ++i)
    if (recorded[i] != m_kelvoDefinitions[i].guid) return TRUE;
  return FALSE;
}

// Answers 0 for an object without properties and 1 otherwise, also when findings were added: those
// wait in the warning and error lists for ReportKelvoObjectFindings.
int CProjectCompiler::ListKelvoObject(const mySWF& object, const CPrjItem* page) {
  const CProperty* root = object.PropertyRoot;
  if (!root) return 0;
  KelvoObjectRecord n;
  n.objectName = KelvoValue(root, "ObjectName", 1);
  n.targetControl = KelvoValue(root, "TargetControl", 0);
  // The orientation becomes part of the target control, so two objects that differ in it alone are
  // not merged into one definition below.
  if (const CProperty* orientation = root->FindPropertyByName("Orientation", 0))
    n.targetControl += " " + orientation->GetValue();
  n.typeGuid = KelvoValue(root, "ObjectTypeGUID", 1);
  n.typeVersion = KelvoValue(root, "ObjectTypeVersion", 1);
  CPropertyList ids;
  // The first property found gives the ID, and the object's own GUID is taken with it. Without one
  // the ID comes from ControlJoin and the record gets no GUID.
  root->CollectPropertiesById(48, ids, 1, 0);
  if (!ids.empty()) {
    n.id = std::atoi(ids.front()->GetValue());
    n.guid = object.Guid;
  } else {
    n.id = std::atoi(KelvoValue(root, "ControlJoin", 1));
  }
  for (const char* name :
       {"Number of Buttons", "Number of Icons", "Number of Tabs", "Number of Sources", "Number of Items"})
    if (const CProperty* items = root->FindPropertyByName(name, 0)) n.itemCount = std::atoi(items->GetValue());
  n.pageName = page ? page->GetPageName() : CString();
  n.uid = object.SwfId;
  n.controlName = KelvoValue(root, "ControlName", 1);
  n.controlType = root->GetName();
  if (!m_hasObjectTypeGuids && !n.typeGuid.IsEmpty() && !n.typeVersion.IsEmpty()) m_hasObjectTypeGuids = TRUE;
  if (m_kelvoTable.empty()) {
    m_kelvoTable.insert(m_kelvoTable.begin(), n);
    m_kelvoDefinitions.insert(m_kelvoDefinitions.begin(), n);
    return 1;
  }
  bool error = false;
  if (m_kelvoCheck) {
    // The new record is compared with each listed one, so a single object can add several
    // findings.
    for (const KelvoObjectRecord& r : m_kelvoTable) {
      const bool sameName = n.objectName.CompareNoCase(r.objectName) == 0;
      const bool sameControl = n.controlName == r.controlName;
      const bool sameId = n.id == r.id;
      const char* heading = nullptr;
      CStringArray* list = &m_kelvoWarnings;
      // Object names match without regard to case, control names exactly. "Vol" and "vol" on the
      // same control with IDs 5 and 7 get this warning.
      if (sameName && sameControl && !sameId) {
        heading = kSameNameAndControl;
      } else if (!sameControl && sameId) {
        // One ID on two different controls is an error whatever the object names are. It also
        // keeps the new record from being merged below.
        heading = kSameIdOtherControl;
        list = &m_kelvoErrors;
        error = true;
      } else if (sameName && !sameControl && !sameId) {
        heading = kDifferentControlAndId;
      } else if (!sameName && sameControl && sameId) {
        heading = kSameProgramming;
      }
      if (!heading) continue;
      list->Add(heading);
      list->Add(ObjectLine(n));
      list->Add(ObjectLine(r));
    }
  }
  if (!error) {
    // The same ID and target control make one definition, and the higher item count wins: 6 items
    // replace a listed 4 in both lists, while 3 are dropped. Either way no record is added.
    for (KelvoObjectRecord& r : m_kelvoTable) {
      if (r.id != n.id || r.targetControl != n.targetControl) continue;
      if (r.itemCount < n.itemCount) {
        // The two lists run in different orders, so the matching definition is searched for and
        // not taken by index.
        for (KelvoObjectRecord& d : m_kelvoDefinitions)
          if (d.id == r.id && d.targetControl == r.targetControl) {
            d = n;
            break;
          }
        r = n;
      }
      return 1;
    }
  }
  // The table grows at its end and the definitions at their front, so the definitions read newest
  // first.
  m_kelvoTable.push_back(n);
  m_kelvoDefinitions.insert(m_kelvoDefinitions.begin(), n);
  return 1;
}

// Answers 0 once errors have been written, and 1 for warnings alone, for no findings or without a
// log. The first line of each list carries the message code; the others follow as plain output
// lines.
int CProjectCompiler::ReportKelvoObjectFindings() {
  if ((m_kelvoWarnings.GetSize() == 0 && m_kelvoErrors.GetSize() == 0) || !m_log) return 1;
  auto report = [&](const CStringArray& lines, const char* message) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
      if (i == 0)
        SendMessage(message, 0, lines[i]);
      else
        AddCompileOutputLine(lines[i], 0, CString(), TRUE);
    }
  };
  if (m_kelvoWarnings.GetSize() > 0) report(m_kelvoWarnings, qv::kCompileWarning);
  if (m_kelvoErrors.GetSize() == 0) return 1;
  report(m_kelvoErrors, qv::kCompileError);
  SendMessage(qv::kCompileFail, 0, nullptr);
  return 0;
}

// An object merged into the record of another is not found here, as the record keeps the uid of
// the one with more items.
int CProjectCompiler::IsKelvoObjectListed(const mySWF* object, const CPrjItem* page) const {
  if (!object || !page) return 0;
  for (const KelvoObjectRecord& r : m_kelvoTable)
    if (r.uid == object->SwfId && r.pageName == page->GetPageName()) return 1;
  return 0;
}

}  // namespace qv::compile
