// Data sources of a Kelvo Graphics project: device files (".dsx") read,
// escaped and parsed into DSP parameter records, and added to one or
// several data sources of the project record's tree.
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashdatasources.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"
#include "qvcore/paths.h"
#include "qvui/msgbox.h"
#include "qvxml/xmlread.h"

void DSPParam::Clear() { *this = DSPParam(); }

// A record named "Gain" with number 2 gives "Gain:DSP(2)".
CString DSPParam::Entry() const {
  CString entry;
  entry.Format("%s:DSP(%d)", name.GetString(), number);
  return entry;
}

// A record is known by its group name, number and parameter id together; a second one with the
// same three is refused, whatever its XML holds. Records without an id or XML are refused as well.
// The list keeps a copy, so the caller may go on using its record.
bool AddDspParameterRecord(std::vector<DSPParam>& records, const DSPParam& record) {
  if (record.parameterId.IsEmpty() || record.elementXml.IsEmpty()) return false;
  for (const DSPParam& held : records)
    if (held.groupName == record.groupName && held.number == record.number && held.parameterId == record.parameterId)
      return false;
  records.push_back(record);
  return true;
}

namespace {

// TinyXML keeps every blank of a text while this lives.
class KeepBlanks {
 public:
  // The setting is static in TinyXML and so holds for every document. The old value is put back on
  // leaving the scope, which also lets these objects nest: an inner one finds blanks already kept
  // and restores just that.
  KeepBlanks() : m_old(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
  ~KeepBlanks() { TiXmlBase::SetCondenseWhiteSpace(m_old); }
  KeepBlanks(const KeepBlanks&) = delete;
  KeepBlanks& operator=(const KeepBlanks&) = delete;

 private:
  bool m_old;
};

CString Printed(const TiXmlNode& node) {
  TiXmlPrinter printer;
  printer.SetIndent("    ");
  node.Accept(&printer);
  return CString(printer.CStr());
}

// The file's name without folder and extension; empty without a dot.
CString FileTitle(const CString& path) {
  // ReverseFind gives -1 when there is no such character, so a path without a folder is taken from
  // position 0. Both kinds of slash are looked for, and the later one wins.
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  const CString name = path.Mid(slash + 1);
  // Just the last extension is cut: "amp.v2.dsx" gives "amp.v2".
  const int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Left(dot);
}

CString FileName(const CString& path) {
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  return path.Mid(slash + 1);
}

// The next code point of a UTF-8 text (a stray byte is taken as it is).
unsigned NextCodePoint(const std::string& text, std::size_t& at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned first = byte(at);
  // The lead byte tells how many bytes follow: from 0xF0 three, from 0xE0 two, from 0xC0 one,
  // below that none. The caller must pass a position inside the text.
  std::size_t extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
  // A sequence cut off by the end of the text is not read past it; its lead byte is then taken
  // alone.
  if (at + extra >= text.size() + (extra ? 0 : 1)) extra = 0;
  // The mask strips the length marks from the lead byte: 0x1F for one following byte, 0x0F for
  // two, 0x07 for three. E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC, which is 8364,
  // with length 3.
  unsigned code = extra == 0 ? first : first & (0x3F >> extra);
  for (std::size_t i = 1; i <= extra; ++i) {
    // A byte that does not continue the sequence undoes it: the lead byte is returned by itself
    // with length 1, so the caller goes on at the very next byte and loses nothing.
    if ((byte(at + i) & 0xC0) != 0x80) {
      extra = 0;
      code = first;
      break;
    }
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  length = extra + 1;
  return code;
}

// For these code pages ReadDspFile leaves the texts of the file unescaped.
bool IsDoubleByteCodePage(int codePage) {
  return codePage == 936 || codePage == 950 || codePage == 932 || codePage == 949 || codePage == 1361;
}

// Searches depth first, so the match that comes first in document order wins, however deep it
// lies. The starting element itself is not tested.
const TiXmlElement* FirstElementNamed(const TiXmlElement* below, const char* name) {
  for (const TiXmlElement* child = below->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (child->ValueStr() == name) return child;
    if (const TiXmlElement* found = FirstElementNamed(child, name)) return found;
  }
  return nullptr;
}

void EscapeElements(TiXmlElement* element, int codePage, const IFlashDataSourceHost* host) {
  for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    const std::string& name = child->ValueStr();
    // Runs of blanks are marked in the two visible texts only; ids and preset names keep theirs as
    // they are.
    const bool spaces = name == "ButtonLabel" || name == "ControlTitle";
    if (spaces || name == "DSPParameterId" || name == "PresetName") {
      for (TiXmlNode* node = child->FirstChild(); node; node = node->NextSibling()) {
        TiXmlText* text = node->ToText();
        if (!text) continue;
        const CString escaped = CFlashContainer::EscapeDspText(CString(text->Value()), spaces, codePage, host);
        // An empty result leaves the old text in place.
        if (!escaped.IsEmpty()) text->SetValue(escaped.GetString());
      }
    }
    EscapeElements(child, codePage, host);
  }
}

}  // namespace

// Code page 1252 is escaped character by character. With any other code page the text is returned
// whole, either unchanged or converted by the host.
CString CFlashContainer::EscapeDspText(const CString& text, bool spaces, int codePage,
                                       const IFlashDataSourceHost* host) {
  const std::string in = text.GetString();
  if (in.empty()) return CString();
  if (codePage != 1252) {
    std::size_t length = 0;
    std::size_t at = 0;
    // The first character alone decides: above 255 the whole text goes to the host for conversion,
    // and without a host it comes back unchanged.
    if (NextCodePoint(in, at, length) > 255) return host ? host->ConvertForCodePage(text) : text;
    return text;
  }
  std::string out;
  for (std::size_t at = 0; at < in.size();) {
    if (spaces && in[at] == ' ') {
      std::size_t run = 0;
      while (at + run < in.size() && in[at + run] == ' ') ++run;
      // Each blank of a run but the last becomes a marker, so a single blank stays plain. Three
      // blanks give "!#160;!#160; ".
      for (std::size_t i = 1; i < run; ++i) out += "!#160;";
      out += ' ';
      at += run;
      continue;
    }
    std::size_t length = 1;
    const unsigned code = NextCodePoint(in, at, length);
    // Codes from 256 up are written as decimal markers, for example 8364 as "!#8364;". Lower ones,
    // stray bytes included, are copied with the bytes they had.
    if (code >= 256)
      out += "!#" + std::to_string(code) + ";";
    else
      out.append(in, at, length);
    at += length;
  }
  return CString(out.c_str());
}

// Without a host the error still reaches the log.
void CFlashContainer::ReportDataSourceError(const CString& text) {
  if (m_pDataSourceHost)
    m_pDataSourceHost->ReportDataSourceError(text, MB_ICONSTOP);
  else
    LogMessage(text);
}

CString CFlashContainer::ReadDspFile(CString& language, const CString& path) {
  // Blanks must be kept from loading on: EscapeElements marks runs of blanks, and TinyXML would
  // otherwise have condensed each run to one.
  KeepBlanks blanks;
  TiXmlDocument document;
  if (!qv::xml::Load(document, qv::NativePath(path), TIXML_ENCODING_UTF8, nullptr)) {
    ReportDataSourceError("Failed to load file.\n" + path);
    return CString();
  }
  // The container reads the text with a declaration of its own in front.
  if (TiXmlNode* first = document.FirstChild(); first && first->ToDeclaration()) document.RemoveChild(first);
  // TinyXML inserts a copy of the node, so the declaration may live on the stack.
  TiXmlDeclaration declaration("1.0", "UTF-8", "");
  if (document.FirstChild())
    document.InsertBeforeChild(document.FirstChild(), declaration);
  else
    document.InsertEndChild(declaration);
  TiXmlElement* root = document.RootElement();
  const char* lang = root ? root->Attribute("Lang") : nullptr;
  // The language is set once the file has loaded; a failed load leaves the caller's value. A root
  // without the attribute gives an empty language.
  language = lang ? lang : "";
  const int codePage = m_pDataSourceHost ? m_pDataSourceHost->AnsiCodePage() : 1252;
  if (!IsDoubleByteCodePage(codePage)) {
    if (!root)
      ReportDataSourceError("Not a recognized xml file");
    else
      EscapeElements(root, codePage, m_pDataSourceHost);
  }
  TiXmlPrinter printer;
  printer.SetIndent("    ");
  document.Accept(&printer);
  return CString(printer.CStr());
}

// Fills the host's parameter list from a parsed device file and returns how many controls carry a
// parameter id. A root without a DeviceType, or with an empty one, gives 0 and leaves the record
// untouched. Otherwise the record's device type and group name are changed for the caller, who
// goes on using them.
int CFlashContainer::ReadDspParameters(const TiXmlDocument& document, DSPParam& record) {
  const TiXmlElement* root = document.RootElement();
  const char* type = root ? root->Attribute("DeviceType") : nullptr;
  if (!type || !*type) return 0;
  record.deviceType = type;
  record.deviceType.Replace("DSP-", "");
  // The device goes in before the first hyphen: "DSP3-amp" with device "X1" becomes
  // "DSP3-[X1]-amp". A name without a hyphen gets it at the end.
  const int hyphen = record.groupName.Find('-');
  CString device;
  device.Format("-[%s]", record.deviceType.GetString());
  record.groupName =
      hyphen < 0 ? record.groupName + device : record.groupName.Left(hyphen) + device + record.groupName.Mid(hyphen);
  int accepted = 0;
  // Parses a control's printed XML again and returns the first text under the given element name.
  // A parse error is logged and gives an empty text, which for DSPParameterId means that the
  // control is skipped.
  auto firstText = [this](const CString& xml, const char* name) {
    KeepBlanks blanks;
    TiXmlDocument element;
    std::string why;
    if (!qv::xml::Parse(element, xml.str(), TIXML_ENCODING_UTF8, &why)) {
      CString line;
      line.Format("XML has Error(%s): Examine code at Row=%d , Col=%d.\n\n%s", qv::xml::ErrorText(element, why).c_str(),
                  element.ErrorRow(), element.ErrorCol(), xml.GetString());
      LogMessage(line);
      return CString();
    }
    const TiXmlElement* top = element.RootElement();
    const TiXmlElement* found = top ? FirstElementNamed(top, name) : nullptr;
    const char* text = found ? found->GetText() : nullptr;
    return CString(text ? text : "");
  };
  // Without a host the controls are still counted but stored nowhere.
  std::vector<DSPParam>* records = m_pDataSourceHost ? &m_pDataSourceHost->DspParameters() : nullptr;
  // Depth first through every element below the root.
  std::vector<const TiXmlElement*> pending;
  auto pushChildren = [&pending](const TiXmlElement* parent) {
    std::vector<const TiXmlElement*> children;
    for (const TiXmlElement* c = parent->FirstChildElement(); c; c = c->NextSiblingElement()) children.push_back(c);
    // Children are put on the stack in reverse, so that they are popped in document order. With A
    // and B below the root, and A1 below A, the order is A, A1, B.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  };
  pushChildren(root);
  while (!pending.empty()) {
    const TiXmlElement* element = pending.back();
    pending.pop_back();
    pushChildren(element);
    const char* controlType = element->ValueStr() == "ZKGObject" ? element->Attribute("Type") : nullptr;
    if (!controlType || !*controlType) continue;
    record.controlType = controlType;
    CString readOnly = element->Attribute("ReadOnly") ? element->Attribute("ReadOnly") : "";
    readOnly.MakeLower();
    // Letter case does not matter, but "true" is the one value that counts; a missing attribute
    // gives 0.
    record.readOnly = readOnly == "true" ? 1 : 0;
    record.elementXml = Printed(*element);
    record.controlTitle = firstText(record.elementXml, "ControlTitle");
    record.parameterId = firstText(record.elementXml, "DSPParameterId");
    record.name = record.parameterId;
    if (record.parameterId.IsEmpty()) {
      LogMessage("WARNING! DSPParameterId is Empty. Control skipped : " + record.controlTitle);
    } else {
      // Counted before the list is asked: a control that AddDspParameterRecord refuses as already
      // held still counts, so reading the same file again does not look like a file without
      // controls.
      ++accepted;
      if (records) AddDspParameterRecord(*records, record);
    }
    // The fields of a single control are emptied for the next one. Number, group name, device
    // type, file title and project path belong to the whole file and stay.
    record.controlType.Empty();
    record.readOnly = 0;
    record.elementXml.Empty();
    record.controlTitle.Empty();
    record.parameterId.Empty();
    record.name.Empty();
  }
  return accepted;
}

// Appends to ids without clearing it. The XML text takes precedence, and the path is read only
// when that text is empty. The result tells whether the document was read and its root has a
// DeviceType, not whether a control was found.
int CFlashContainer::ListDspParameterIds(const CString& path, const CString& xml, std::vector<CString>& ids) {
  KeepBlanks blanks;
  TiXmlDocument document;
  const bool read = xml.IsEmpty() ? qv::xml::Load(document, qv::NativePath(path), TIXML_ENCODING_UTF8, nullptr)
                                  : qv::xml::Parse(document, xml.str(), TIXML_ENCODING_UTF8, nullptr);
  const TiXmlElement* root = read ? document.RootElement() : nullptr;
  if (!root || !root->Attribute("DeviceType")) return 0;
  // The walk starts with the root itself, so a root that is a control is listed too, unlike in
  // ReadDspParameters, which starts below it.
  std::vector<const TiXmlElement*> pending{root};
  while (!pending.empty()) {
    const TiXmlElement* element = pending.back();
    pending.pop_back();
    std::vector<const TiXmlElement*> children;
    for (const TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) children.push_back(c);
    pending.insert(pending.end(), children.rbegin(), children.rend());
    const char* type = element->ValueStr() == "ZKGObject" ? element->Attribute("Type") : nullptr;
    if (!type || !*type) continue;
    const TiXmlElement* id = FirstElementNamed(element, "DSPParameterId");
    // A control without an id adds an empty string, so ids has one entry for each control met.
    ids.push_back(CString(id && id->GetText() ? id->GetText() : ""));
  }
  return 1;
}

int CFlashContainer::LoadPastedDspControl(const CString& script, const CString& controlId, int mode,
                                          const CString& instance, const CString& deviceValue) {
  std::vector<CString> ids;
  // An empty script is refused before the call, because ListDspParameterIds would take it as a
  // request to load from the path, which is empty here.
  const int read = !script.IsEmpty() && ListDspParameterIds(CString(), script, ids);
  CString line;
  line.Format("Pasted DSP control %s (instance %s, %s) %s", controlId.GetString(), instance.GetString(),
              deviceValue.GetString(), read ? "loaded" : "refused: its device file does not read");
  LogMessage(line);
  // Success needs mode 3 as well; in other modes a script that reads is logged as loaded but gives
  // 0.
  return read && mode == 3 ? 1 : 0;
}

// Loads a device file into a file entry of a data source and has the host generate its controls.
// Returns -1 without a file entry or its XMLScript property, 1 when done, and 0 when the load is
// refused, fails or is broken off because the document closes.
int CFlashContainer::LoadDspScript(CProperty* file, CProperty* dataSource, const CString& text, const CString& path,
                                   int mode) {
  if (!file) return -1;
  IFlashDataSourceHost* host = m_pDataSourceHost;
  if (!host || host->DocumentClosing()) return 0;
  if (!dataSource || dataSource->GetDisplayName().Find("DataSource uid=") < 0) return 0;
  CProperty* script = file->FindPropertyByName("XMLScript", 1);
  if (!script) return -1;
  DSPParam record;
  CString fileName;
  // Modes 0 and 2 take the name from the file entry's value and mode 1 takes it from the path; any
  // other mode is refused.
  if (mode == 0 || mode == 2)
    fileName = file->GetValue();
  else if (mode == 1)
    fileName = path;
  else
    return 0;
  KeepBlanks blanks;
  TiXmlDocument document;
  // Mode 2 parses the text it was given and opens no file, so m_strDspLanguage keeps its value.
  const CString source = mode == 2 ? text : ReadDspFile(m_strDspLanguage, fileName);
  std::string why;
  if (!qv::xml::Parse(document, source.str(), TIXML_ENCODING_UTF8, &why)) {
    CString line;
    line.Format("File read error : %s %s. Examine code at Row=%d , Col=%d.", fileName.GetString(),
                qv::xml::ErrorText(document, why).c_str(), document.ErrorRow(), document.ErrorCol());
    LogMessage(line);
    return 0;
  }
  TiXmlPrinter printer;
  printer.SetIndent("    ");
  document.Accept(&printer);
  const CString printed(printer.CStr());
  // Asked again after the reading, before anything is written to the project.
  if (host->DocumentClosing()) return 0;
  record.projectPath = host->ProjectPath();
  const CString title = mode == 2 ? file->GetValue() : FileTitle(fileName);
  // The number the item is named with (its schema's uid is not stored).
  const CString label = dataSource->GetDisplayName();
  const int uid = label.Find("uid=\"");
  // From DataSource uid="3" the text after the opening quote is 3", and atoi stops at the closing
  // quote, giving 3.
  record.number = uid >= 0 ? std::atoi(label.Mid(uid + 5).GetString()) : dataSource->Schema().uid;
  record.groupName.Format("DSP%d-%s", record.number, title.GetString());
  record.fileTitle = title;
  // This call also completes record.groupName with the device and adds the records to the host's
  // list, so it has to come before the category is made and before the loop below compares group
  // names.
  if (ReadDspParameters(document, record) == 0) {
    CString message;
    message.Format("File read error : %s %s. Examine code at Row=%d , Col=%d.", fileName.GetString(), "", 0, 0);
    host->ReportDataSourceError(message, MB_ICONSTOP);
    return 0;
  }
  std::vector<CString>& names = host->DspFileNames();
  // The host's list of names holds each title once, so loading a known title again reuses its
  // place.
  if (std::find(names.begin(), names.end(), title) == names.end()) names.push_back(title);
  CString choices;
  // Each name ends with a bar: "amp" and "mix" give "amp|mix|", and loading "mix" selects index 1.
  for (const CString& name : names) choices += name + "|";
  file->SetValue(title);
  file->SetChoiceList(choices);
  file->SetSelectedIndex(static_cast<int>(std::find(names.begin(), names.end(), title) - names.begin()));
  script->SetValue(printed);
  if (CProperty* friendly = dataSource->FindPropertyByName("FriendlyName", 1)) friendly->SetValue(record.deviceType);
  host->AddDspCategory(record.groupName, record.number);
  host->SetProgressText("Adding DSP controls...");
  std::vector<DSPParam>& records = host->DspParameters();
  host->StepProgress(static_cast<int>(records.size()));
  // The list also holds records of other data sources, so each one is compared by its group name.
  // It is indexed afresh on each pass, because handlers run by PumpMessages may change it.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i) host->PumpMessages();
    // Pumping messages can start closing the document, hence the test after it and before the next
    // control is generated.
    if (host->DocumentClosing()) return 0;
    if (records[i].groupName == record.groupName) host->GenerateDspControl(records[i]);
  }
  return 1;
}

namespace {

// The item of a list named "<element> uid="<number>"".
CString ItemName(const CString& element, int number) {
  CString name;
  name.Format("%s uid=\"%d\"", element.GetString(), number);
  return name;
}

// The schema's partner name is the element name of the counted items; the fallback serves a schema
// that has none.
CString CountItemName(const CProperty* count, const char* fallback) {
  return count->Schema().partnerName.IsEmpty() ? CString(fallback) : count->Schema().partnerName;
}

// Looks one level down only and compares the whole display name, so a pattern named "File" is not
// mistaken for an item such as File uid="1".
CProperty* DirectChild(const CProperty* parent, const CString& displayName) {
  for (int i = 0; i < parent->GetChildCount(); ++i)
    if (parent->GetChildAt(i)->GetDisplayName() == displayName) return parent->GetChildAt(i);
  return nullptr;
}

}  // namespace

// Adds a device file to a new data source or to each checked one. Returns -2 when the dialog is
// not accepted. Otherwise the result belongs to the last data source handled, since it is set anew
// for each target.
int CFlashContainer::AddDspFile(const DspFileRequest& request) {
  IFlashDataSourceHost* host = m_pDataSourceHost;
  if (!host) return 0;
  host->SetDataSourceOperation(1);
  // The destructor ends the operation on every way out, a cancelled dialog included.
  struct Finish {
    IFlashDataSourceHost* host;
    ~Finish() { host->SetDataSourceOperation(0); }
  } finish{host};
  CProperty* tree = host->ProjectTree();
  CProperty* sources = tree ? tree->FindPropertyByName("DataSources", 1) : nullptr;
  CProperty* count = sources ? sources->FindPropertyByName("DataSourceCount", 1) : nullptr;
  if (!count) return 0;
  const CString oldCount = count->GetValue();
  const CString element = CountItemName(count, "DataSource");
  const CProperty* pattern = DirectChild(sources, element);
  // The child that carries the bare element name serves as the pattern, and its uid is the number
  // of the first item.
  const int base = pattern ? pattern->Schema().uid : 0;

  AddDeviceRequest dialog;
  dialog.title = "Add DSP Device";
  dialog.message.Format("Please choose one of the following actions below for the following file:\r\n%s",
                        FileName(request.path).GetString());
  dialog.path = request.path;
  dialog.xml = request.xml;
  dialog.kind = request.kind;
  dialog.firstNumber = base;
  int slots = 0;
  // The end is one past the number of slots: 4 slots give 5. When the host cannot tell, it is 3.
  dialog.slotEnd = host->DataSourceSlots(slots) ? slots + 1 : 3;
  if (!host->RunAddDeviceDialog(dialog)) return -2;

  // The count is only ever raised here: with a count of 2, number 3 makes it 3, while number 2
  // leaves it. The host must hear of the change before the item is looked up below.
  if (dialog.addAsNew && dialog.number > std::atoi(oldCount.GetString())) {
    CString text;
    text.Format("%d", dialog.number);
    count->SetValue(text);
    host->OnPropertyChanged(count);
  }
  const std::vector<int> targets = dialog.addAsNew ? std::vector<int>{dialog.number} : dialog.checkedNumbers;
  const CString title = FileTitle(request.path);
  int result = 0;
  for (std::size_t t = 0; t < targets.size(); ++t) {
    if (host->MemoryWatchdogTripped()) break;
    if (t) host->PumpMessages();
    const int number = targets[t];
    // When the host has replaced a file already held there, the target is finished and no new file
    // entry is made.
    if (host->ReplaceHeldDspFile(number, title)) {
      result = 1;
      continue;
    }
    result = 0;
    CProperty* item = DirectChild(sources, ItemName(element, number));
    if (item && dialog.addAsNew) {
      CString label;
      label.Format("DSP %d", number);
      item->SetValue(label);
      // Building replaces the item's children, so DSPFiles must be looked up afterwards. An
      // existing data source is not rebuilt and keeps its files.
      BuildDataSourceProperties(item, 0, CString());
    }
    CProperty* files = item ? item->FindPropertyByName("DSPFiles", 1) : nullptr;
    CProperty* fileCount = files ? files->FindPropertyByName("NumFiles", 1) : nullptr;
    if (fileCount) {
      const CString oldFiles = fileCount->GetValue();
      const int k = std::atoi(oldFiles.GetString());
      const CString fileElement = CountItemName(fileCount, "File");
      const CProperty* filePattern = DirectChild(files, fileElement);
      const int fileBase = filePattern ? filePattern->Schema().uid : 0;
      CString text;
      text.Format("%d", k + 1);
      fileCount->SetValue(text);
      host->OnPropertyChanged(fileCount);
      // The new entry's number is the old count plus the pattern's uid: with one file and a base
      // of 1 the count becomes 2 and the entry is File uid="2".
      if (CProperty* file = DirectChild(files, ItemName(fileElement, k + fileBase))) {
        if (request.kind == 3) {
          // Mode 2 takes its name from the entry's value, so the path has to be there before the
          // call.
          file->SetValue(request.path);
          result = LoadDspScript(file, item, request.xml, request.path, 2);
        } else {
          result = LoadDspScript(file, item, request.xml, request.path, request.kind);
        }
      }
      if (result != 1) {
        // The file entry made for it goes again.
        fileCount->SetValue(oldFiles);
        host->OnPropertyChanged(fileCount);
      }
    }
    if (result == 1 && dialog.addAsNew) {
      // The item cannot be null here, since the result becomes 1 only through a file entry found
      // below it. The GUID and the join are assigned first, because the object record is made from
      // their values.
      if (CProperty* guid = item->FindPropertyByName("DSPGUID", 1)) host->AssignDataSourceGuid(guid);
      if (CProperty* id = item->FindPropertyById(48)) {
        host->AssignFreeJoin(id);
        const CProperty* friendly = item->FindPropertyByName("FriendlyName", 1);
        const CProperty* guid = item->FindPropertyByName("DSPGUID", 1);
        host->AddKelvoObjectRecord(friendly ? friendly->GetValue() : CString(), guid ? guid->GetValue() : CString(),
                                   id->GetValue());
      }
    } else if (result != 1 && count->GetValue() != oldCount) {
      // A failed load takes back the raised count, and the host is told so that it can follow.
      count->SetValue(oldCount);
      host->OnPropertyChanged(count);
    }
    if (dialog.enumeration && !dialog.enumerationText.IsEmpty())
      host->HandleEnumeration(dialog.enumerationText, number);
  }
  host->RedrawProjectGrid();
  host->RefreshControlBar();
  return result;
}

int CFlashContainer::AddDataSource(const FlashLibraryEntry& entry) {
  IFlashDataSourceHost* host = m_pDataSourceHost;
  if (!host) return 0;
  host->SetDataSourceOperation(1);
  // The destructor also redraws the grid and the control bar, so that they show the new count even
  // after an early return.
  struct Finish {
    IFlashDataSourceHost* host;
    ~Finish() {
      host->SetDataSourceOperation(0);
      host->RedrawProjectGrid();
      host->RefreshControlBar();
    }
  } finish{host};
  CProperty* tree = host->ProjectTree();
  CProperty* sources = tree ? tree->FindPropertyByName("DataSources", 1) : nullptr;
  CProperty* count = sources ? sources->FindPropertyByName("DataSourceCount", 1) : nullptr;
  if (!count) return 0;
  // The new data source takes the number after the current count: a count of 2 gives 3.
  const int number = std::atoi(count->GetValue().GetString()) + 1;
  CString text;
  text.Format("%d", number);
  count->SetValue(text);
  host->OnPropertyChanged(count);
  CProperty* item = DirectChild(sources, ItemName(CountItemName(count, "DataSource"), number));
  if (!item) return 0;
  CString label;
  label.Format("%s %d", entry.controlName.GetString(), number);
  item->SetValue(label);
  // The properties are built before DSPFiles is looked up, as that property comes with the copied
  // control.
  BuildDataSourceProperties(item, 1, entry.controlName);
  CProperty* files = item->FindPropertyByName("DSPFiles", 1);
  CProperty* fileCount = files ? files->FindPropertyByName("NumFiles", 1) : nullptr;
  if (!fileCount) return 0;
  const int k = std::atoi(fileCount->GetValue().GetString());
  const CString fileElement = CountItemName(fileCount, "File");
  const CProperty* filePattern = DirectChild(files, fileElement);
  text.Format("%d", k + 1);
  fileCount->SetValue(text);
  host->OnPropertyChanged(fileCount);
  if (!DirectChild(files, ItemName(fileElement, k + (filePattern ? filePattern->Schema().uid : 0)))) return 0;
  if (CProperty* guid = item->FindPropertyByName("DSPGUID", 1)) host->AssignDataSourceGuid(guid);
  CProperty* id = item->FindPropertyById(48);
  // A join is assigned only while the value is "0"; one that came with the control stays.
  if (id && id->GetValue() == "0") {
    host->AssignFreeJoin(id);
    host->OnPropertyChanged(id);
  }
  return 0;
}

// Mode 0 builds from the library control "DSPDataSource", mode 1 from the control named by the
// caller; other modes give 0.
int CFlashContainer::BuildDataSourceProperties(CProperty* dataSource, int mode, const CString& controlName) {
  if (!dataSource || !m_pDataSourceHost || (mode != 0 && mode != 1)) return 0;
  FlashLibraryEntry entry;
  if (!m_pDataSourceHost->FindDataSourceControl(mode == 0 ? CString("DSPDataSource") : controlName, entry)) return 0;
  // The old children go only after the library entry was found, so an unknown control leaves the
  // data source as it was.
  if (dataSource->GetChildCount() > 0) dataSource->DeleteChildren();
  return CopyControlProperties(entry, dataSource);
}

// Builds the control's tree in a temporary record and clones its rows below the target. Returns 0
// when the host builds no tree, and the target then gets no new children.
int CFlashContainer::CopyControlProperties(const FlashLibraryEntry& entry, CProperty* target) {
  if (!target || !m_pDataSourceHost) return 0;
  // A tree built now is no paste's and no selection's, and no command row
  // waits on it.
  m_bPasteLoad = 0;
  m_bSuppressSelectionEcho = 0;
  if (GetApp()) GetApp()->pendingCommandProperty = 0;
  mySWF scratch;
  scratch.Name = entry.controlName;
  scratch.ControlXmlPath = entry.descriptionFile;
  scratch.SwfPath = entry.moviePath;
  CProperty* tree = m_pDataSourceHost->BuildControlTree(entry, scratch);
  if (!tree) return 0;
  if (entry.isDsp) {
    if (CProperty* device = tree->FindPropertyById(51)) {
      device->SetValue(entry.dspLabel);
      device->SetSelectedIndex(-1);
    }
  }
  // A tree without a "Properties" node is copied from its top.
  CProperty* rows = tree->FindPropertyByName("Properties", 1);
  if (!rows) rows = tree;
  // During the cloning the rows stand in the target's place, with its owner, page item, parent and
  // uid. The real parent is remembered so that it can be put back.
  CProperty* const ownParent = rows->GetParent();
  rows->SetOwningObject(target->GetOwner());
  rows->SetPageItem(target->GetPageItem());
  rows->SetParent(target);
  rows->SetItemUid(target->GetItemUid());
  target->CloneChildrenFrom(rows, 1);
  // The scratch tree goes with the scratch record: nothing below the
  // target points into it.
  rows->SetParent(ownParent);
  return 1;
}

// This and the two methods below pass the call on to the host and do nothing without one.
void CFlashContainer::SetProgressText(const CString& text) {
  if (m_pDataSourceHost) m_pDataSourceHost->SetProgressText(text);
}

void CFlashContainer::StepProgress(int count) {
  if (m_pDataSourceHost) m_pDataSourceHost->StepProgress(count);
}

void CFlashContainer::RefreshControlBar() {
  if (m_pDataSourceHost) m_pDataSourceHost->RefreshControlBar();
}
