// Deleting data sources and device files of a Kelvo Graphics project.
#include "qvdocument/dspremoval.h"

#include <algorithm>
#include <cstdlib>

#include <tinyxml.h>

#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjdsp.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectcontext.h"
#include "qvproperties/property.h"

namespace qv::document {

namespace {

// Works out which page controls depend on DSP data sources or device files about to go, shows that
// to the user, then resets the controls and takes the records and property items out.
// CDataSourceRemoval and CDataSourceReplacement both do it in two steps: the constructor only
// gathers pointers, rows and message text, and Apply changes the project. The pointers lead into
// the live property tree and pages, so neither may change in between. FindUsers is the shared
// search that ties a record to the controls on the pages. The property tree, the parameter records
// and the loaded DSP controls have to be brought into line together.
bool IsDataSourceItem(const CProperty* p) { return p && p->GetDisplayName().Find("DataSource uid=") >= 0; }
bool IsFileItem(const CProperty* p) { return p && p->GetDisplayName().Find("File uid=") >= 0; }

// The number of an item labelled "<element> uid="<n>"" (0 without one).
int ItemNumber(const CProperty* item) {
  if (!item) return 0;
  const CString label = item->GetDisplayName();
  const int at = label.Find("uid=\"");
  // The 5 steps over uid=" and atoi stops at the closing quote: DataSource uid="12" gives 12.
  return at < 0 ? 0 : std::atoi(label.Mid(at + 5).GetString());
}

CProperty* Child(const CProperty* parent, const char* name) {
  return parent ? parent->FindPropertyByName(name, 1) : nullptr;
}

// A missing parent or property is passed over silently, so callers can set properties that not
// every control or data source carries.
void SetChild(const CProperty* parent, const char* name, const char* value) {
  if (CProperty* p = Child(parent, name)) p->SetValue(value);
}

// The DSP parameter row of a control, in the order the controls carry them.
CProperty* ParameterRow(const mySWF& control) {
  if (!control.PropertyRoot) return nullptr;
  // The first name present wins, so the order matters for a control that has more than one of
  // these rows.
  for (const char* name : {"NumberParameter", "DialerParameter", "OnOffParameter", "MeterParameter", "PresetParameter"})
    if (CProperty* p = control.PropertyRoot->FindPropertyByName(name, 1)) return p;
  return nullptr;
}

bool IsDspControl(const mySWF& control) {
  const CProperty* flag = Child(control.PropertyRoot, "IsDSP");
  return flag && flag->GetValue().CompareNoCase("true") == 0;
}

// Whether the row lies below the data source of that label, in its files.
bool IsFileOf(const CProperty* row, const CString& dataSourceName) {
  // The walk starts at the parent, so a data source never counts as its own file. DSPFiles has to
  // be passed before the data source is reached, otherwise the row is some other property of it.
  bool inFiles = false;
  for (const CProperty* up = row->GetParent(); up; up = up->GetParent()) {
    if (up->GetDisplayName() == "DSPFiles") inFiles = true;
    if (up->GetDisplayName() == dataSourceName) return inFiles;
  }
  return false;
}

int CountFileItems(const CProperty* files) {
  int n = 0;
  for (int i = 0; files && i < files->GetChildCount(); ++i) n += IsFileItem(files->GetChildAt(i)) ? 1 : 0;
  return n;
}

}  // namespace

// Sets kind to 1 for files only, 2 for both sorts, and 0 or 3 for data sources only. Without
// either sort the text is empty and kind keeps the caller's value. A name is used only where
// exactly one row of its sort is selected: one source and three files give "Delete <source> &&
// Files". The doubled ampersand shows as a single one in a menu.
CString DataSourceDeleteText(const std::vector<CProperty*>& rows, int& kind) {
  int sources = 0, files = 0;
  CString source, file;
  for (const CProperty* row : rows) {
    if (IsDataSourceItem(row)) {
      if (sources++ == 0) source = row->GetName();
    } else if (IsFileItem(row)) {
      if (files++ == 0) file = row->GetName();
    }
  }
  const CProperty* last = rows.empty() ? nullptr : rows.back();
  CString text;
  if (sources == 0 && files == 0) return text;
  if (sources > 0 && files > 0) {
    kind = 2;
    if (sources > 1 && files > 1)
      text = "Delete Data Sources && Files";
    else if (sources == 1 && files > 1)
      text.Format("Delete %s && Files", source.GetString());
    else if (sources > 1)
      text.Format("Delete Data Sources && %s", file.GetString());
    else
      text.Format("Delete %s && %s", source.GetString(), file.GetString());
  } else if (files > 0) {
    kind = 1;
    if (files == 1)
      text.Format("Delete %s", file.GetString());
    else
      text = "Delete Files";
  } else {
    // The last selected row alone decides: 0 if it has children, 3 if it is an empty slot.
    kind = last && last->GetChildCount() > 0 ? 0 : 3;
    if (sources == 1)
      text.Format("Delete %s", source.GetString());
    else
      text = "Delete Data Sources";
  }
  return text;
}

namespace {

// A parameter row with the control and page it was found on. None of the three is owned here.
struct UsedParameter {
  CProperty* row;
  mySWF* control;
  CPrjItem* page;
};

// The controls using the parameter, and their pages' names as
// DspControlsUsing answers them.
CString FindUsers(CPrjDoc& document, const CString& parameter, int number, const CString& fileName,
                  std::vector<UsedParameter>& found) {
  // The whole value has to match, so parameter Volume of data source 3 is searched as
  // Volume:DSP(3) and finds neither Volume:DSP(30) nor another parameter.
  CString wanted;
  wanted.Format("%s:DSP(%d)", parameter.GetString(), number);
  CString pages;
  for (CPrjItem* page : document.GetKelvo().PageItems()) {
    if (!page->IsFlashPage() || page->GetPageName() == CPrjItem::kDummyFlashPage || page->IsSoundManagerPage())
      continue;
    bool named = false;
    for (const auto& control : page->GetFlashContainer().Children()) {
      if (!control || control->Removed || !IsDspControl(*control)) continue;
      CProperty* row = ParameterRow(*control);
      if (!row || row->GetValue() != wanted) continue;
      // An empty file name accepts any device file. Otherwise the control's own DSPControlId has
      // to agree, since two files can have parameters of the same name.
      if (!fileName.IsEmpty()) {
        const CProperty* file = Child(control->PropertyRoot, "DSPControlId");
        if (!file || file->GetValue() != fileName) continue;
      }
      // A row already in the list is not added again, but its page is still named in the answer.
      if (std::none_of(found.begin(), found.end(), [&](const UsedParameter& u) { return u.row == row; }))
        found.push_back({row, control.get(), page});
      // A page is named once however many of its controls match, as in "Main;Audio;". The closing
      // semicolon is left for the caller to trim.
      if (!named) pages += page->GetPageName() + ";";
      named = true;
    }
  }
  return pages;
}

}  // namespace

CString DspControlsUsing(CPrjDoc& document, const CString& parameter, int number, std::vector<CProperty*>& found,
                         const CString& fileName) {
  // A list of its own is searched into, so the returned page names cover each user, while the
  // caller's list gains only the rows it lacked.
  std::vector<UsedParameter> users;
  const CString pages = FindUsers(document, parameter, number, fileName, users);
  for (const UsedParameter& user : users)
    if (std::find(found.begin(), found.end(), user.row) == found.end()) found.push_back(user.row);
  return pages;
}

// ---- What the deletion affects -----------------------------------------------------------------

CDataSourceRemoval::CDataSourceRemoval(CPrjDoc& document, const std::vector<CProperty*>& rows, const CString& title)
    : m_document(document), m_strTitle(title) {
  std::vector<CString> sourceNames;
  int fileRows = 0;
  for (CProperty* row : rows) {
    if (!row) continue;
    m_items.push_back(row);
    if (row->GetDisplayName().Find("DataSource") >= 0)
      sourceNames.push_back(row->GetDisplayName());
    else if (row->GetDisplayName().Find("File") >= 0)
      ++fileRows;
  }
  if (m_items.empty()) return;
  m_strMessage = "Deleting ";
  if (fileRows == 1)
    m_strMessage += "the selected File from ";
  else if (fileRows > 1)
    m_strMessage += "the selected Files from ";
  m_strMessage += "DSP ";
  // A data source's own files go with it. The progress window shows the
  // passes; Cancel in it leaves nothing to delete.
  m_document.ShowProgress(static_cast<int>(sourceNames.size()), 1);
  m_document.SetProgressText("Loading Data Sources...");
  // Cancelling empties m_items, which PresentDataSourceRemoval and Apply then find without work.
  // The progress window is closed here because the constructor returns straight after.
  const auto cancelled = [this] {
    if (!m_document.IsProgressCancelled()) return false;
    m_items.clear();
    m_document.CloseCompileProgress();
    return true;
  };
  for (const CString& name : sourceNames) {
    if (cancelled()) return;
    // A file below a selected data source is dropped from the items; left in, it would be listed
    // twice and removed again from a source already emptied.
    std::erase_if(m_items, [&](const CProperty* item) { return IsFileOf(item, name); });
    m_document.StepProgress();
  }
  if (m_items.empty()) {
    m_document.CloseCompileProgress();
    return;
  }
  m_document.ResetProgress(static_cast<int>(m_items.size()));
  m_document.SetProgressText("Updating property list...");
  CString uids;
  for (CProperty* item : m_items) {
    if (cancelled()) return;
    m_document.StepProgress();
    int uid = 0;
    if (IsDataSourceItem(item)) {
      // An empty file name makes Collect take the records of all the data source's files.
      Collect(item->GetDisplayName(), CString());
      uid = ItemNumber(item);
    } else if (IsFileItem(item) && item->GetParent() && item->GetParent()->GetParent()) {
      // Two levels up: the file's parent is the DSPFiles list and that list's parent is the data
      // source.
      const CProperty* source = item->GetParent()->GetParent();
      uid = ItemNumber(source);
      CString name;
      name.Format("DataSource uid=\"%d\"", uid);
      Collect(name, item->GetValue());
    } else {
      continue;
    }
    CString text;
    text.Format("%d;", uid);
    // Keeps each number once. The semicolon in front stops a match inside a longer number: with
    // "11;" in the list, "1;" is found at 1 and not 0, and ";1;" is not found, so 1 is added.
    if (uids.Find(text.GetString()) != 0 && uids.Find((";" + text).GetString()) < 0) uids += text;
  }
  m_document.CloseCompileProgress();
  m_strMessage += uids;
  m_strMessage.TrimRight(';');
  m_strMessage.Remove('"');
  m_strMessage += " will affect the following controls.";

  // The list: one line per parameter, the device files named in order
  // once each down the first column.
  std::vector<CString> files;
  for (const Row& row : m_rows)
    if (std::find(files.begin(), files.end(), row.fileName) == files.end()) files.push_back(row.fileName);
  // No record matched, yet the list still gets one row, with empty columns.
  if (m_rows.empty()) {
    CString joined;
    for (const CString& f : files) joined += (joined.IsEmpty() ? "" : ";") + f;
    m_rows.push_back({joined, CString(), CString()});
    return;
  }
  for (std::size_t j = 0; j < m_rows.size(); ++j) {
    // The first column is overwritten and no longer belongs to the parameter beside it. Rows with
    // files A, A, B become A, B and blank.
    m_rows[j].fileName = j < files.size() ? files[j] : CString();
    if (m_rows[j].pages.IsEmpty()) m_rows[j].pages = "Control is not in use";
  }
}

// Adds a row per matching record, even if no control uses it; empty pages mark that case for the
// constructor. Only records of type Enumeration count.
void CDataSourceRemoval::Collect(const CString& dataSourceName, const CString& fileName) {
  for (const DSPParam& record : *m_document.GetKelvo().DataSources()) {
    CString name;
    name.Format("DataSource uid=\"%d\"", record.number);
    if (record.controlType != "Enumeration" || name != dataSourceName) continue;
    if (!fileName.IsEmpty() && record.fileTitle != fileName) continue;
    // The parameter id is what control values are matched against; the name takes its place where
    // a record has no id.
    const CString parameter = record.parameterId.IsEmpty() ? record.name : record.parameterId;
    std::vector<UsedParameter> users;
    CString pages = FindUsers(m_document, parameter, record.number, fileName, users);
    pages.TrimRight(';');
    for (const UsedParameter& user : users)
      if (std::find(m_controls.begin(), m_controls.end(), user.row) == m_controls.end()) {
        // The three lists run in parallel: an index names one row, its control and its page. They
        // have to grow together, because ResetControls reads them by the same index.
        m_controls.push_back(user.row);
        m_controlRecords.push_back(user.control);
        m_controlPages.push_back(user.page);
      }
    m_rows.push_back({record.fileTitle, parameter, pages});
  }
}

// The title comes from the menu text, where an ampersand is doubled; a window title shows it as it
// is.
CString CDataSourceRemoval::Title() const {
  CString title = m_strTitle;
  title.Replace("&&", "&");
  return title;
}

// ---- The deletion ------------------------------------------------------------------------------

int CDataSourceRemoval::ResetControls() {
  int sent = 0;
  for (std::size_t i = 0; i < m_controls.size(); ++i) {
    mySWF& control = *m_controlRecords[i];
    CPrjItem& page = *m_controlPages[i];
    m_controls[i]->SetValue("(None)");
    SetChild(control.PropertyRoot, "DataSourceInstance", "0");
    SetChild(control.PropertyRoot, "ExportSnipit", "");
    CFlashContainer& container = page.GetFlashContainer();
    // Only a loaded page can take the new control data. For other pages the changed properties and
    // the modified mark are enough here.
    if (container.m_bPageLoaded) {
      container.UpdateChildXml(control);
      ++sent;
    }
    page.SetModified(TRUE);
  }
  return sent;
}

// Empties the data source's own settings but leaves its node in place. The new file count is also
// passed to OnPropertyChanged, since setting the value alone would not tell the project about it.
void CDataSourceRemoval::ClearDataSource(CProperty* dataSource, bool resetJoin) {
  if (resetJoin) SetChild(dataSource, "ControlJoin", "0");
  SetChild(dataSource, "FriendlyName", "");
  if (CProperty* count = Child(dataSource, "NumFiles")) {
    count->SetValue("0");
    m_document.GetKelvo().OnPropertyChanged(count);
  }
}

void CDataSourceRemoval::RemoveFileItem(CProperty* file) {
  CProperty* files = file->GetParent();
  if (!files) return;
  const CString countName = file->GetCountPropertyName().IsEmpty() ? CString("NumFiles") : file->GetCountPropertyName();
  CProperty* count = files->FindPropertyByName(countName, 0);
  if (!count) count = Child(files, "NumFiles");
  // Without a count property the file rows themselves are counted.
  const int n = count ? std::atoi(count->GetValue().GetString()) : CountFileItems(files);
  // The last file takes the data source's settings with it. The row is not removed by hand here.
  if (n <= 1) {
    if (count) count->SetValue("0");
    // The count's change takes the last item out of the list.
    ClearDataSource(files->GetParent(), true);
    return;
  }
  CString text;
  text.Format("%d", n - 1);
  if (count) count->SetValue(text);
  files->Schema().itemCount = n - 1;
  // Numbering starts at the uid of a child that shares the count property but is not a file
  // itself; without a positive one it starts at 1.
  int first = 0;
  for (int i = 0; i < files->GetChildCount() && first == 0; ++i)
    if (files->GetChildAt(i)->GetCountPropertyName() == countName && !IsFileItem(files->GetChildAt(i)))
      first = files->GetChildAt(i)->Schema().uid;
  if (first <= 0) first = 1;
  // The file must not be used after this call; the loop below goes over the remaining children
  // only.
  files->RemoveChild(file, 1, 1);
  int k = 0;
  for (int i = 0; i < files->GetChildCount(); ++i) {
    CProperty& item = *files->GetChildAt(i);
    if (item.GetDisplayName().Find("uid=") < 0) continue;
    // Closes the gap: files 1, 2, 3 without 2 leave 1 and 3, which become 1 and 2. FindDataSource
    // looks files up as 1 to NumFiles and would miss a number beyond the count.
    const int u = first + k++;
    CString element = item.GetDisplayName().Left(item.GetDisplayName().Find(" uid="));
    if (element.IsEmpty()) element = "File";
    text.Format("%s-%d", element.GetString(), u);
    // Name, label, uid, schema, attributes and key all carry the number and have to change
    // together, or a lookup by one of them finds another file. The item number is counted from 0.
    item.SetName(text);
    text.Format("%s uid=\"%d\"", element.GetString(), u);
    item.SetDisplayName(text);
    item.SetItemUid(u);
    item.Schema().uid = u;
    item.Schema().itemNumber = k - 1;
    text.Format("uid=\"%d\"", u);
    item.SetAttributes(text);
    CString key = item.GetKey();
    // The key is cut where the file part begins and that part is written anew; a key without it
    // stays as it is.
    if (const int at = key.Find("DSPFiles.File uid="); at >= 0) {
      text.Format("DSPFiles.File uid=\"%d\"", u);
      item.SetKey(key.Left(at) + text);
    }
  }
}

// Returns true if the data source has no files left, which tells Apply to empty the slot. Removing
// a data source item always does.
bool CDataSourceRemoval::RemoveItem(CProperty* item) {
  std::vector<DSPParam>& records = *m_document.GetKelvo().DataSources();
  if (IsDataSourceItem(item)) {
    const int number = ItemNumber(item);
    std::erase_if(records, [&](const DSPParam& r) { return r.number == number; });
    ClearDataSource(item, true);
    return true;
  }
  CProperty* files = item->GetParent();
  CProperty* source = files ? files->GetParent() : nullptr;
  if (!source) return false;
  const int number = ItemNumber(source);
  // The name is copied out before RemoveFileItem, after which the item may be gone. Number and
  // name are both compared, so a file of the same name in another data source keeps its records.
  const CString fileName = item->GetValue();
  std::erase_if(records, [&](const DSPParam& r) { return r.number == number && r.fileTitle == fileName; });
  RemoveFileItem(item);
  return CountFileItems(files) == 0;
}

int CDataSourceRemoval::Apply() {
  // The controls are unbound first, through the pointers the constructor collected, while the data
  // sources they refer to are still there.
  const int sent = ResetControls();
  for (CProperty* item : m_items) {
    // The data source is looked up before RemoveItem, since a file item cannot be asked for its
    // parent afterwards.
    CProperty* source = IsFileItem(item) && item->GetParent() ? item->GetParent()->GetParent() : item;
    if (!source) continue;
    // While other files remain the data source stays in use, so neither its id nor its children
    // are touched.
    if (!RemoveItem(item)) continue;
    // The data source is an empty slot now; its Kelvo Object id is free.
    if (const CProperty* id = source->FindPropertyById(48))
      if (const int number = std::atoi(id->GetValue().GetString()); number > 0)
        m_document.UnregisterKelvoObjectId(number);
    // Comes after the id was read, as the id is a property below this node. The node itself
    // remains as the slot.
    source->DeleteChildren();
    source->SetValue("");
  }
  mySWF& project = m_document.GetProjectSWF();
  if (project.PropertyRoot) project.AssignUniquePropId(project.PropertyRoot);
  m_document.SetProjectModified(TRUE, TRUE);
  // Loaded anew only after records and files are gone, so that the DSP controls follow what is
  // left.
  m_document.UnloadDspControls();
  m_document.LoadDspControls();
  // The controls sent again are counted through the progress window,
  // which closes with the dialog.
  m_document.ShowProgress(sent, 0);
  m_document.SetProgressText("Updating controls on page(s). Please wait...");
  m_document.CloseCompileProgress();
  return sent;
}

// ---- A file of a held name, or a data source that loses its files ------------------------------

namespace {

CString TitleOf(const CString& path) {
  // Either kind of slash ends the folder part; without one the index is -1 and Mid(0) takes the
  // whole path. Only the last extension goes: dsp/Room.A.xml gives Room.A.
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  const CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

template <typename T>
void AddOnce(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// With a null files pointer only the node is looked up. Otherwise the values of files 1 to
// NumFiles are appended, empty ones left out. Without a list the count is 0, so the loop does not
// touch the null pointer.
CProperty* FindDataSource(CPrjDoc& document, int number, std::vector<CString>* files) {
  CProperty* root = document.GetProjectSWF().PropertyRoot;
  if (!root) return nullptr;
  CString name;
  name.Format("DataSource uid=\"%d\"", number);
  CProperty* source = root->FindPropertyByDisplayName(name);
  if (!source || !files) return source;
  const CProperty* list = Child(source, "DSPFiles");
  const CProperty* count = Child(list, "NumFiles");
  const int n = count ? std::atoi(count->GetValue().GetString()) : 0;
  for (int k = 1; k <= n; ++k) {
    name.Format("File uid=\"%d\"", k);
    if (const CProperty* file = list->FindPropertyByDisplayName(name); file && !file->GetValue().IsEmpty())
      files->push_back(file->GetValue());
  }
  return source;
}

// Runs `work` with the hidden page's container lent the document's
// data-source side, as the project's data sources are read.
template <typename Work>
auto WithDataSourceContainer(CPrjDoc& document, Work work) {
  CFlashContainer& container = document.GetDummyFlashPage()->GetFlashContainer();
  // The host lives on this stack frame while the container holds its address, so the previous host
  // has to be put back before returning. Callers check beforehand that the hidden page exists.
  CPrjDspHost host(document);
  IFlashDataSourceHost* previous = container.GetDataSourceHost();
  container.SetDataSourceHost(&host);
  container.SetLogTarget([&document](const CString& line) { document.LogMessage(line); });
  auto result = work(container);
  container.SetDataSourceHost(previous);
  container.SetLogTarget({});
  return result;
}

}  // namespace

CDataSourceReplacement::CDataSourceReplacement(CPrjDoc& document, const CString& path, const CString& xml,
                                               const CString& deviceType, int number, bool addAsNew)
    : m_document(document),
      m_strPath(path),
      m_strXml(xml),
      m_strDeviceType(deviceType),
      m_strTitle(TitleOf(path)),
      m_nNumber(number) {
  std::vector<CString> files;
  // Only a file added as new looks at the chosen data source; otherwise source stays null and none
  // of its files are lost.
  CProperty* source = addAsNew ? FindDataSource(document, number, &files) : nullptr;
  bool sameName = false;
  std::vector<int> holders;
  for (const DSPParam& record : *document.GetKelvo().DataSources()) {
    if (record.fileTitle != m_strTitle) continue;
    if (std::find(holders.begin(), holders.end(), record.number) == holders.end())
      holders.push_back(record.number);
    else if (record.number == number)
      AddOnce(files, m_strTitle);
    sameName = true;
    AddOnce(m_controlIds, record.parameterId.IsEmpty() ? record.name : record.parameterId);
  }
  // Nothing stands in the way: no file of this name and no chosen source, or neither files nor
  // holders. The return comes before m_bNeeded is set, so CheckNewDspFile goes on without a
  // warning.
  if ((!sameName && !source) || (files.empty() && holders.empty())) {
    m_controlIds.clear();
    return;
  }
  m_bNeeded = true;
  if (sameName && document.GetDummyFlashPage()) {
    // The parameters of the old files that the new file lacks.
    std::vector<CString> ids;
    WithDataSourceContainer(document,
                            [&](CFlashContainer& container) { return container.ListDspParameterIds(path, xml, ids); });
    // Parameters the new file also has keep their controls. Old Volume and Mute against a new file
    // with Volume only leave Mute in the list.
    std::erase_if(m_controlIds, [&](const CString& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
  }
  const int lost = static_cast<int>(files.size());
  // m_pSource is what makes Apply empty the chosen data source, so it is set only if that source
  // has files to lose.
  if (source && lost > 0) {
    std::sort(files.begin(), files.end());
    m_pSource = source;
    m_removedFiles = files;
  }
  std::sort(holders.begin(), holders.end());
  m_numbers = holders;
  // Has to be asked before the next line takes the chosen number out. From then on holders means
  // the other data sources, while m_numbers keeps them all.
  const bool chosenHolds = std::find(holders.begin(), holders.end(), number) != holders.end();
  std::erase(holders, number);
  if (lost > 0 && chosenHolds)
    m_strMessage.Format(
        "- DSP %d already has %d file(s). If you proceed with adding the file %s, the following controls will be "
        "removed from the project.\n",
        number, lost, m_strTitle.GetString());
  else if (!holders.empty() || lost > 0)
    m_strMessage =
        "- File with same name already exists. Adding this file will overwrite the files in the following "
        "DSP(s).";
  // The list: the data sources once each down the first column, a row
  // per control.
  CString joined;
  for (int n : m_numbers) joined.AppendFormat("%s%d", joined.IsEmpty() ? "" : ";", n);
  // Without lost parameters the list is a single row naming the data sources, such as "1;3".
  if (m_controlIds.empty()) {
    if (!m_numbers.empty()) m_rows.push_back({joined, CString()});
    return;
  }
  for (std::size_t j = 0; j < m_controlIds.size(); ++j) {
    // Both columns start at the top independently: a number does not say that the parameter beside
    // it belongs to that data source.
    CString numberText;
    if (j < m_numbers.size()) numberText.Format("%d", m_numbers[j]);
    m_rows.push_back({numberText, m_controlIds[j]});
  }
}

// Empties the chosen data source. Collecting is needed when no file of the same name was found,
// for then the constructor left no parameters or numbers and the lost ones have to come from the
// source's own scripts.
void CDataSourceReplacement::ClearChosenSource(bool collect) {
  CProperty* source = m_pSource;
  const int number = ItemNumber(source);
  if (collect) {
    // Its files' parameters: the controls on them lose their source.
    CPropertyList scripts;
    // Read before the file count is set to 0 below, while the scripts are still in the tree.
    source->CollectPropertiesByLabel("XMLScript", scripts, 0);
    if (m_document.GetDummyFlashPage())
      for (const CProperty* script : scripts) {
        std::vector<CString> ids;
        WithDataSourceContainer(m_document, [&](CFlashContainer& container) {
          return container.ListDspParameterIds(CString(), script->GetValue(), ids);
        });
        for (const CString& id : ids) AddOnce(m_controlIds, id);
      }
    // Without the number ResetControlsOf would have no data source to pair the collected
    // parameters with.
    AddOnce(m_numbers, number);
  }
  std::erase_if(*m_document.GetKelvo().DataSources(), [&](const DSPParam& r) { return r.number == number; });
  SetChild(source, "ControlJoin", "0");
  SetChild(source, "FriendlyName", "");
  if (CProperty* count = Child(source, "NumFiles")) {
    count->SetValue("0");
    m_document.GetKelvo().OnPropertyChanged(count);
  }
  if (const CProperty* id = source->FindPropertyById(48))
    if (const int kelvo = std::atoi(id->GetValue().GetString()); kelvo > 0) m_document.UnregisterKelvoObjectId(kelvo);
}

// Each number is tried with each id and with any device file; pairs that no control uses simply
// find nothing. The reset is the same as in CDataSourceRemoval::ResetControls.
void CDataSourceReplacement::ResetControlsOf(const std::vector<CString>& ids, const std::vector<int>& numbers) {
  for (int n : numbers)
    for (const CString& id : ids) {
      std::vector<UsedParameter> users;
      FindUsers(m_document, id, n, CString(), users);
      for (const UsedParameter& user : users) {
        user.row->SetValue("(None)");
        SetChild(user.control->PropertyRoot, "DataSourceInstance", "0");
        SetChild(user.control->PropertyRoot, "ExportSnipit", "");
        CFlashContainer& container = user.page->GetFlashContainer();
        if (container.m_bPageLoaded) container.UpdateChildXml(*user.control);
        user.page->SetModified(TRUE);
      }
    }
}

// True only if at least one new script was read. Controls may have been reset even when the answer
// is false.
bool CDataSourceReplacement::Apply() {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  // The progress window of the import closes with the warning.
  struct CloseProgress {
    CPrjDoc& document;
    ~CloseProgress() { document.CloseCompileProgress(); }
  } closeProgress{m_document};
  if (m_pSource) {
    // Both lists empty means the constructor met no file of the same name, the case in which the
    // parameters still have to be collected.
    ClearChosenSource(m_controlIds.empty() && m_numbers.empty());
    m_document.SetProjectModified(TRUE, TRUE);
    m_document.UnloadDspControls();
    m_document.LoadDspControls();
  }
  if (!m_controlIds.empty()) ResetControlsOf(m_controlIds, m_numbers);
  if (!m_document.GetProjectSWF().PropertyRoot || !m_document.GetDummyFlashPage()) return false;
  bool changed = false;
  std::vector<DSPParam>& records = *m_document.GetKelvo().DataSources();
  for (int n : m_numbers) {
    // The records of the old file go before its script is replaced. Those of other files in the
    // same data source stay.
    std::erase_if(records, [&](const DSPParam& r) { return r.number == n && r.fileTitle == m_strTitle; });
    std::vector<CString> files;
    CProperty* source = FindDataSource(m_document, n, &files);
    // The chosen data source was emptied above and now reports no files, so the names saved by the
    // constructor are used.
    if (files.empty()) files = m_removedFiles;
    CProperty* list = Child(source, "DSPFiles");
    if (!list) continue;
    for (std::size_t k = 0; k < files.size(); ++k) {
      if (files[k] != m_strTitle) continue;
      if (!m_controlIds.empty()) {
        // The library's category of the old file goes; the new file's
        // controls come with it again.
        const CProperty* friendly = Child(source, "FriendlyName");
        CString group;
        // The group has to be spelled as the library has it, for example DSP2-[Lobby]-Mixer. The
        // device type stands in for an empty friendly name.
        group.Format("DSP%d-[%s]-%s", n,
                     (friendly && !friendly->GetValue().IsEmpty() ? friendly->GetValue() : m_strDeviceType).GetString(),
                     m_strTitle.GetString());
        const DspImportHooks& hooks = m_document.GetContext().dspImport;
        if (hooks.unloadControls) hooks.unloadControls(group);
      }
      CString name;
      name.Format("File uid=\"%d\"", static_cast<int>(k) + 1);
      CProperty* file = list->FindPropertyByDisplayName(name);
      if (!file) continue;
      // Given script text is loaded directly; without it the path alone is passed.
      const int read = WithDataSourceContainer(m_document, [&](CFlashContainer& container) {
        return m_strXml.IsEmpty() ? container.LoadDspScript(file, source, CString(), m_strPath, 1)
                                  : container.LoadDspScript(file, source, m_strXml, m_strPath, 2);
      });
      changed = changed || read == 1;
    }
  }
  if (changed) m_document.SetProjectModified(TRUE, TRUE);
  return changed;
}

// Answers 1 to go on with the new file and 2 to stop. A needed replacement without a callback, or
// one the callback declines, stops with the project unchanged. The result of Apply does not alter
// the answer.
int CheckNewDspFile(CPrjDoc& document, const CString& path, const CString& xml, const CString& deviceType, int number,
                    bool addAsNew, const std::function<bool(CDataSourceReplacement&)>& warn) {
  CDataSourceReplacement replacement(document, path, xml, deviceType, number, addAsNew);
  if (!replacement.IsNeeded()) return 1;
  if (!warn || !warn(replacement)) return 2;
  replacement.Apply();
  return 1;
}

// False means that nothing may be deleted: nothing was selected, the pass was cancelled, no window
// is registered, or the dialog declined.
bool PresentDataSourceRemoval(CDataSourceRemoval& removal) {
  if (removal.IsEmpty()) return false;
  const auto& dialog = removal.Document().GetContext().dataSourceRemoval;
  if (!dialog) {
    removal.Document().Report("Nothing was deleted: there is no window to show which controls the deletion affects.",
                              MB_ICONSTOP);
    return false;
  }
  return dialog(removal);
}

bool DeleteDataSourceRows(CPrjDoc& document, const std::vector<CProperty*>& rows, const CString& title) {
  // The removal object lives through dialog and deletion, so Apply works on the very controls the
  // user was shown.
  CDataSourceRemoval removal(document, rows, title);
  if (!PresentDataSourceRemoval(removal)) return false;
  removal.Apply();
  return true;
}

}  // namespace qv::document

// Reaches the DSP controls of one data source on this page; those without a PageFlip property are
// passed over. Value and selected index are set together so that text and choice agree.
void CPrjItem::SetDataSourcePageFlip(int instance, const CString& page, int index) {
  if (!IsFlashPage()) return;
  for (const auto& child : GetFlashContainer().Children()) {
    if (!child->IsDsp || !child->PropertyRoot) continue;
    const CProperty* number = child->PropertyRoot->FindPropertyByName("DataSourceInstance", 1);
    if (!number || std::atoi(number->GetValue().GetString()) != instance) continue;
    if (CProperty* flip = child->PropertyRoot->FindPropertyByName("PageFlip", 1)) {
      flip->SetValue(page);
      flip->SetSelectedIndex(index);
    }
  }
}

void CPrjDoc::SetDataSourcePageFlip(int instance, const CString& page, int index) {
  CPrjDocIterator pages(this);
  // Subpages are left out; only full pages get the new flip target.
  for (CPrjItem* item = pages.GetFirstPage(); item; item = pages.GetNextPage())
    if (!item->IsSubpage()) item->SetDataSourcePageFlip(instance, page, index);
}
