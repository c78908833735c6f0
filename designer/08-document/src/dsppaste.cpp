// Data-source controls pasted from another project: whether this project
// has a data source that can take each, the instance pairs that wait for
// a mapping, and the control loaded with its device file's script.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/docutil.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "richpanelchecks.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

using qv::document::detail::RowValue;

namespace {

// Settles which data source each DSP control of a pasted page belongs to.
// PastePageSupportsCopiedCtrls walks the copied page of the source project and hands its DSP
// controls to ResolvePastedDspControl, which weighs this project's parameter records, the instance
// pairs and the device scripts. A control that is not settled there is loaded by
// LoadPastedDspControl from the source project's script. The two sides share m_pendingInstances,
// m_nMappedInstance and m_bDspPending, so a control has to be resolved before its mapping is read,
// and the pairs are cleared after the page. Copies the panel cannot take are marked first and
// erased at the end.
constexpr int kDeviceKind = 51;

// Null without a property root or a DataSources node. ItemsNamed takes a null node and answers an
// empty list, so callers chain the two without a check.
const CProperty* DataSourcesOf(CPrjDoc& document) {
  const CProperty* root = document.GetProjectSWF().PropertyRoot;
  return root ? root->FindPropertyByName("DataSources", 1) : nullptr;
}

// The children of a node whose labels begin with "<item> uid=\"".
std::vector<const CProperty*> ItemsNamed(const CProperty* node, const char* item) {
  std::vector<const CProperty*> items;
  // The uid part belongs to the prefix so that a label which merely starts with the same word is
  // left out: for "DataSource", the label DataSource uid="3" matches and DataSources does not.
  const CString prefix = CString(item) + " uid=\"";
  for (int i = 0; node && i < node->GetChildCount(); ++i)
    if (node->GetChildAt(i)->GetDisplayName().Find(prefix) == 0) items.push_back(node->GetChildAt(i));
  return items;
}

// The whole label is compared, closing quote included, so number 1 does not match DataSource
// uid="12".
const CProperty* DataSourceNumbered(const CProperty* sources, int n) {
  CString label;
  label.Format("DataSource uid=\"%d\"", n);
  for (const CProperty* source : ItemsNamed(sources, "DataSource"))
    if (source->GetDisplayName() == label) return source;
  return nullptr;
}

// The device file of a data source serving the DSP control id.
const CProperty* FileServing(const CProperty* source, const CString& controlId) {
  // A device file is known by its value, which is the control id. A null source gives a null node
  // here and an empty loop below, hence null.
  const CProperty* files = source ? source->FindPropertyByName("DSPFiles", 1) : nullptr;
  for (const CProperty* file : ItemsNamed(files, "File"))
    if (file->GetValue() == controlId) return file;
  return nullptr;
}

}  // namespace

// The first data source in tree order that has a file for the id gives the name. An id without a
// file gives an empty string.
CString CPrjKelvo::GetDataSourceFriendlyName(const CString& controlId) const {
  for (const CProperty* source : ItemsNamed(DataSourcesOf(m_document), "DataSource"))
    if (FileServing(source, controlId)) return RowValue(source, "FriendlyName");
  return CString();
}

// Gives text such as DSP2-[Lobby]-Mixer. HasDspParamLabel compares it whole with the groupName of
// the records, so the format has to stay the same as theirs.
CString CPrjKelvo::BuildDspControlLabel(const mySWF& control, int dataSource) const {
  const CString id = RowValue(control.PropertyRoot, "DSPControlId");
  CString label;
  label.Format("DSP%d-[%s]-%s", dataSource, GetDataSourceFriendlyName(id).GetString(), id.GetString());
  return label;
}

// Mode 0 counts in the control library, mode 1 in the project's parameter records. Any other mode,
// or a missing library in mode 0, gives -2, which is distinct from a true count of 0.
int CPrjKelvo::CountDspControlDataSources(const CString& controlId, CPrjDoc& document, int mode) {
  if (mode == 0) {
    CFlashCtrlMgr* library = document.GetContext().controlLibrary;
    if (!library) return -2;
    // The controls made for the id's parameter, one per data source (the
    // templates they are made from belong to none).
    std::set<int> numbers;
    for (const CFlashCtrlProp& entry : library->GetControls())
      if (entry.m_bIsDsp && entry.m_nDataSourceNumber >= 0 && entry.m_strControlName == controlId)
        numbers.insert(entry.m_nDataSourceNumber);
    return static_cast<int>(numbers.size());
  }
  if (mode != 1) return -2;
  // A set, because a data source can hold several records for one id: records numbered 1, 1 and 2
  // count as 2 data sources.
  std::set<int> numbers;
  for (const DSPParam& param : *document.GetKelvo().DataSources())
    if (param.controlId == controlId) numbers.insert(param.number);
  return static_cast<int>(numbers.size());
}

int CPrjKelvo::GetDspControlDataSource(const mySWF& control, CPrjDoc& document, int mode) {
  if (mode != 1) return -1;
  return GetParamDataSourceNumber(RowValue(control.PropertyRoot, "DSPControlId"), document);
}

// The first record with the id decides, even if further data sources hold it too.
// ResolvePastedDspControl therefore also asks for the count.
int CPrjKelvo::GetParamDataSourceNumber(const CString& controlId, CPrjDoc& document) {
  for (const DSPParam& param : *document.GetKelvo().DataSources())
    if (param.controlId == controlId) return param.number;
  return -1;
}

int CPrjKelvo::HasDspParamLabel(const CString& label) const {
  return std::any_of(m_dataSources.begin(), m_dataSources.end(),
                     [&](const DSPParam& param) { return param.groupName == label; })
             ? 1
             : 0;
}

// A pair holds the control id, the instance in the source project and, once known, the number
// here. {Mixer, 4, 2} answers 2 for instance 4. With no third entry the pair is still waiting, so
// a new one is added at the back and 0 is returned.
int CPrjKelvo::MapPendingInstance(int instance, const CString& controlId) {
  for (const std::vector<CString>& pair : m_pendingInstances)
    if (pair.size() > 2 && pair[0] == controlId && std::atoi(pair[1].GetString()) == instance)
      return std::atoi(pair[2].GetString());
  CString text;
  text.Format("%d", instance);
  m_pendingInstances.push_back({controlId, text});
  return 0;
}

// Writes to the last pair only, so it has to follow the push of the pair it is meant for, with no
// other push between. A third entry already there is overwritten.
void CPrjKelvo::AppendPendingInstance(int instance) {
  if (m_pendingInstances.empty()) return;
  CString text;
  text.Format("%d", instance);
  std::vector<CString>& last = m_pendingInstances.back();
  if (last.size() > 2)
    last[2] = text;
  else
    last.push_back(text);
}

// The text "Error!" stands for a missing data source, file or script, so a script missing in one
// project compares as different from a real one in the other.
CString CPrjKelvo::GetDspXmlScript(int dataSource, const CString& controlId) const {
  const CProperty* file = FileServing(DataSourceNumbered(DataSourcesOf(m_document), dataSource), controlId);
  const CProperty* script = file ? file->FindPropertyByName("XMLScript", 1) : nullptr;
  return script ? script->GetValue() : CString("Error!");
}

// Both projects are asked for the same data source number. Without a source document the answer is
// -1, which callers testing for nonzero treat like a difference.
int CPrjKelvo::CompareDspXmlScripts(const CString& controlId, int dataSource) const {
  CPrjDoc* source = m_document.GetProgram().GetCopySourceDoc();
  if (!source) return -1;
  return source->GetKelvo().GetDspXmlScript(dataSource, controlId) != GetDspXmlScript(dataSource, controlId) ? 1 : 0;
}

// Answers -1 for a control bound to no instance, 1 if a data source here can serve it, and 0 if
// its script has to be loaded from the source project.
int CPrjKelvo::ResolvePastedDspControl(mySWF& control) {
  const CProperty* root = control.PropertyRoot;
  const CString id = RowValue(root, "DSPControlId");
  const int instance = std::atoi(RowValue(root, "DataSourceInstance").GetString());
  // A mapping of an earlier control is not this one's.
  m_nMappedInstance = 0;
  // A missing or non-numeric instance also reads as 0 through atoi and leaves here.
  if (instance == 0) return -1;
  const int count = CountDspControlDataSources(id, m_document, 1);
  // No data source here knows the id, so there is nothing to compare: the pair is left waiting and
  // the caller loads the script.
  if (count == 0) {
    CString text;
    text.Format("%d", instance);
    m_pendingInstances.push_back({id, text});
    m_bDspPending = true;
    return 0;
  }
  const int n = GetDspControlDataSource(control, m_document, 1);
  // Read before MapPendingInstance, which may push a pair itself; afterwards the list would no
  // longer tell whether pairs were there before this control.
  const bool earlier = !m_pendingInstances.empty();
  CPrjDoc* source = m_document.GetProgram().GetCopySourceDoc();
  // With a single candidate the friendly names have to agree as well. This is tested before a pair
  // is added, so a mismatch leaves the list as it was.
  if (count == 1) {
    if (!source) return 1;
    if (source->GetKelvo().GetDataSourceFriendlyName(id) != GetDataSourceFriendlyName(id)) return 0;
  }
  const int mapped = MapPendingInstance(instance, id);
  m_nMappedInstance = mapped;
  if (mapped > 0) return 1;
  m_bDspPending = true;
  // From here the control can only keep its own number. Instance 3 with a first record numbered 2
  // is not settled.
  if (n != instance) return 0;
  if (mapped == 0 && earlier) return 0;
  if (count == 1) {
    if (CompareDspXmlScripts(id, instance) != 0) return 0;
    AppendPendingInstance(instance);
    return 1;
  }
  // With several candidates the scripts are compared only if a record already carries this label;
  // an unknown label is accepted without a comparison.
  if (HasDspParamLabel(BuildDspControlLabel(control, instance)) && CompareDspXmlScripts(id, instance) != 0) return 0;
  AppendPendingInstance(instance);
  return 1;
}

// Reads the number out of a value such as Volume:DSP(3). The 5 skips the mark ":DSP(" and atoi
// stops at the bracket, giving 3. A null device or a value without the mark gives 0.
int CPrjKelvo::RegisterDataSourceControl(const CProperty* device) {
  int instance = 0;
  if (device) {
    const CString value = device->GetValue();
    const int mark = value.Find(":DSP(");
    if (mark >= 0) instance = std::atoi(value.Mid(mark + 5).GetString());
  }
  m_nPasteInstance = instance;
  return instance;
}

// The instance pairs stay; only the flag and the paste instance are reset.
void CPrjKelvo::FinishDataSourceImport() {
  m_bDspPending = false;
  m_nPasteInstance = 0;
}

int CPrjKelvo::LoadPastedDspControl(mySWF& control, CPrjItem& page) {
  const CProperty* root = control.PropertyRoot;
  const CProperty* device = root ? root->FindPropertyById(kDeviceKind) : nullptr;
  const CProperty* id = root ? root->FindPropertyByName("DSPControlId", 1) : nullptr;
  const CProperty* instance = root ? root->FindPropertyByName("DataSourceInstance", 1) : nullptr;
  CPrjDoc* source = m_document.GetProgram().GetCopySourceDoc();
  // All three properties and the source document are needed. The caller takes 0 as a failed load
  // and gives up the paste.
  if (!device || !id || !instance || !source) return 0;
  // The instance number counts in the source project, so the data source and its script are looked
  // up there and not in this document.
  const CProperty* sourceData = DataSourceNumbered(DataSourcesOf(*source), std::atoi(instance->GetValue().GetString()));
  const CProperty* file = FileServing(sourceData, id->GetValue());
  const CProperty* script = file ? file->FindPropertyByName("XMLScript", 1) : nullptr;
  if (!script) return 0;
  return page.GetFlashContainer().LoadPastedDspControl(script->GetValue(), id->GetValue(), 3, instance->GetValue(),
                                                       device->GetValue());
}

// ---- The controls of a pasted page --------------------------------------------------------------

using qv::document::detail::PanelAllows;
using qv::document::detail::RoomFor;

// Answers 0 without a source document or when a DSP control could not be loaded. Controls dropped
// with a warning still give 1.
int CPrjKelvo::PastePageSupportsCopiedCtrls(CPrjItem& pasted, const CString& sourcePageName) {
  CPrjDoc* source = m_document.GetProgram().GetCopySourceDoc();
  if (!source) return 0;
  // Within one project the data sources are the same ones, so the whole DSP step is passed over.
  const bool otherProject = source != &m_document;
  const CString panel = m_document.GetPanelType();
  CFlashContainer& container = pasted.GetFlashContainer();
  auto copyOf = [&](int id) { return container.FindChildById(id); };
  bool removed = false;
  auto purge = [&] {
    auto& children = container.Children();
    children.erase(std::remove_if(children.begin(), children.end(), [](const auto& c) { return c->Removed != 0; }),
                   children.end());
  };
  for (CPrjItem* page : source->GetKelvo().PageItems()) {
    if (page->GetPageName() != sourcePageName || !page->IsFlashPage()) continue;
    int embedded = 0, enhanced = 0;
    for (const auto& record : page->GetFlashContainer().Children()) {
      // Source control and copy are paired by SwfId. A copy that is gone or already marked needs
      // no further check.
      mySWF* copy = copyOf(record->SwfId);
      if (!copy || copy->Removed) continue;
      CString warning;
      const bool dsp = record->IsDsp || RowValue(record->PropertyRoot, "IsDSP").CompareNoCase("true") == 0;
      if (dsp && otherProject) {
        // Reset per control, since ResolvePastedDspControl sets the flag but does not clear it.
        m_bDspPending = false;
        const int resolved = ResolvePastedDspControl(*record);
        if (resolved == -1) continue;
        if (resolved != 1 && !LoadPastedDspControl(*record, pasted)) {
          copy->Removed = 1;
          purge();
          ClearPendingInstances();
          return 0;
        }
        if (m_bDspPending) AppendPendingInstance(m_nMappedInstance);
        // Only a number found in an earlier pair moves the copy to another data source; otherwise
        // m_nMappedInstance is 0 and the copy is not reassigned.
        if (m_nMappedInstance > 0) pasted.AssignDataSource(&m_document, *copy, m_nMappedInstance, FALSE);
      }
      const CProperty* root = record->PropertyRoot;
      if (!root) continue;
      const CString controlName = root->GetName();
      if (RowValue(root, "CategoryName") == "EmbeddedApps") {
        // The application type: the name of its type row.
        CString type = RowValue(root, "ControlName");
        if (type.IsEmpty()) type = controlName;
        const CString definition = ControlsFolder(0) + "/controls/" + type + ".xml";
        CString reached;
        if (type == "EmbeddedVideo" || type == "EnhancedEmbeddedVideo") {
          const bool plain = type == "EmbeddedVideo";
          int& counter = plain ? embedded : enhanced;
          // Support is tested before the count, so an unsupported video does not use up room. The
          // two video kinds are counted apart.
          if (!container.CheckEmbeddedVideoSupport(definition, 0, CString())) {
            warning.Format("Could not copy %s from %s because it is not supported by the %s", type.GetString(),
                           sourcePageName.GetString(), panel.GetString());
          } else if (!RoomFor(type, plain ? 23 : 40, ++counter, pasted.IsSubpage(), panel)) {
            warning.Format("Could not copy %s from %s because number of %s is reached max.", type.GetString(),
                           sourcePageName.GetString(), type.GetString());
          }
        } else if (!container.CheckEmbeddedAppSupport(definition)) {
          warning.Format("Could not copy %s from %s because it is not supported by the %s", type.GetString(),
                         sourcePageName.GetString(), panel.GetString());
        }
      }
      if (warning.IsEmpty()) {
        // The control's own count: the copies of its kind on the page.
        const CString label = root->GetDisplayName().IsEmpty() ? controlName : root->GetDisplayName();
        // The copy under test is itself in the container and counts. Copies dropped earlier in the
        // loop are marked Removed and do not.
        int placed = 0;
        for (const auto& child : container.Children())
          if (!child->Removed && child->PropertyRoot && child->PropertyRoot->GetDisplayName() == root->GetDisplayName())
            ++placed;
        if (!PanelAllows(label, panel) || !RoomFor(label, -1, placed, pasted.IsSubpage(), panel))
          warning.Format("Could not copy %s from %s because it is not supported by the %s", controlName.GetString(),
                         sourcePageName.GetString(), panel.GetString());
      }
      if (warning.IsEmpty()) continue;
      // Quiet mode drops the warning only; the copy is removed all the same.
      if (!IsQuietMode()) m_document.LogMessage("Warning!  " + warning);
      copy->Removed = 1;
      removed = true;
    }
    ClearPendingInstances();
    // The pasted controls are new objects, their labels in this page's
    // theme fonts.
    const std::optional<CString> fonts = PageThemeFonts(&pasted);
    for (const auto& child : container.Children()) {
      // An empty Guid stays empty; any other is replaced so that the copy does not share it with
      // the control it came from.
      if (!child->Guid.IsEmpty()) child->Guid = qv::document::NewGuidText();
      if (child->PropertyRoot && fonts) container.AdjustLabelHTMLForNewTheme(child->PropertyRoot, child.get(), *fonts);
    }
  }
  if (removed) purge();
  return 1;
}
