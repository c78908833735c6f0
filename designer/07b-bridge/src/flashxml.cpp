// The XML exchange with the container: "Set_Object_XML" and the documents
// the host sends through it.
#include <tinyxml.h>

#include <string>

#include "qvbridge/flashcontainer.h"
#include "qvxml/xmlread.h"

namespace {

// 16 shifted left by 20 bits is 16,777,216 bytes. CheckXmlText tests it first and also hands it to
// the parser as its limit.
constexpr std::size_t kMaxCheckedDocument = 16u << 20;

}  // namespace

// Returns true and leaves the line alone when the document parses. Otherwise the line holds the
// message, which the caller has to log; nothing is sent from here.
bool CFlashContainer::CheckXmlText(const CString& name, int id, const CString& document, CString& line) {
  // A document of exactly the limit still passes. A longer one is refused before parsing, so its
  // row and column are given as 0.
  if (static_cast<std::size_t>(document.GetLength()) > kMaxCheckedDocument) {
    line.Format("%s Please examine %s.xml (id %d). Examine code at Row=%d , Col=%d.", "the document is too long",
                name.GetString(), id, 0, 0);
    return false;
  }
  TiXmlDocument parsed;
  qv::xml::Limits limits;
  limits.maxBytes = kMaxCheckedDocument;
  std::string why;
  // The parsed tree is thrown away; only the verdict and, on failure, the error's row and column
  // are used.
  if (qv::xml::Parse(parsed, document.str(), TIXML_ENCODING_LEGACY, &why, limits)) return true;
  // The parser's own error, or what the bounds refused.
  const CString error = qv::xml::ErrorText(parsed, why).c_str();
  line.Format("%s Please examine %s.xml (id %d). Examine code at Row=%d , Col=%d.", error.GetString(), name.GetString(),
              id, parsed.ErrorRow(), parsed.ErrorCol());
  return false;
}

// Gives 1 when the reply contains "Success", and also when SkipsNow holds and nothing is sent.
// Gives 0 when sending is not possible, the document does not parse, the reply lacks that word or
// the call raises a dispatch error.
int CFlashContainer::SetObjectXml(const CString& kind, const CString& document, int id, int flag) {
  if (SkipsNow()) return 1;
  if (!CanSend()) return 0;
  std::vector<Arg> args{Arg::Text(kind), Arg::Text(document), Arg::Number(id)};
  // Only this kind of request has a fourth argument; for the others the flag goes unused.
  if (kind == "LoadSubpageRef") args.push_back(Arg::Number(flag));
  const CString request = FormatRequest("Set_Object_XML", args);
  // Page documents come with id 0, which is not looked up. Messages about them then carry the
  // request's kind instead of a child's name.
  const mySWF* child = id > 0 ? FindChildById(id) : nullptr;
  CString line;
  if (!CheckXmlText(child ? child->Name : kind, id, document, line)) {
    LogMessage(line);
    return 0;
  }
  const CString pageName = m_pPageHost ? m_pPageHost->PageName() : CString();
  if (child && child->IsSubpageRef)
    line.Format(">>>--> CONTAINER: %s , VISIBLE '%d' , ID '%d' , NAME '%s' on Page '%s'", kind.GetString(),
                child->Visible, id, child->Name.GetString(), pageName.GetString());
  else if (child)
    line.Format(">>>--> CONTAINER: %s on Page '%s'", kind.GetString(), pageName.GetString());
  // Logged before the send, so the line is there even when the call fails. Requests without a
  // known child log nothing here.
  if (child) LogMessage(line);
  try {
    return Send(request).Find("Success") >= 0 ? 1 : 0;
  } catch (const FlashDispatchError&) {
    // After a failed call the container is asked for its diagnostic text. If that fails too, the
    // member is emptied so that it does not keep the reply of an earlier failure.
    try {
      m_strDiagnosticReply = Send(FormatRequest("GetDiagnosticErrorData", {}, false));
    } catch (const FlashDispatchError&) {
      m_strDiagnosticReply.Empty();
    }
    return 0;
  }
}

// The wrapped document, such as "<Child uid='7'>" around the tree's text, is remembered in
// PropertyXml for both sorts of child. A subpage reference then gets its transform sent instead of
// the document.
void CFlashContainer::UpdateChildXml(mySWF& child) {
  if (!child.PropertyRoot) return;
  CString xml = m_pPageHost ? m_pPageHost->TreeXml(child.PropertyRoot, false) : CString();
  CString document;
  document.Format("<Child uid='%d'>\n%s\n</Child>", child.SwfId, xml.GetString());
  child.PropertyXml = document;
  if (child.IsSubpageRef) {
    SendSubpageTransform(child, 1);
    return;
  }
  SetObjectXml("UpdateChildXML", document, child.SwfId, 1);
}

int CFlashContainer::UpdatePageXml(const CString& xml) {
  try {
    SetObjectXml("UpdatePageXML", xml, 0, 1);
    return 1;
  } catch (const std::exception&) {
    LogMessage("Could not send xml overrides to the container");
    return 0;
  }
}

// Mode 0 sends the page's XML and then each child's. Mode 2 asks the container to check the
// positions of its objects. Other modes do nothing.
void CFlashContainer::RefreshContainerXml(int mode) {
  if (mode == 0) {
    if (!m_bPageLoaded || !m_pPageHost) return;
    // The loaded flag is taken to mean that the page record exists; the pointer itself is not
    // tested.
    mySWF& page = *m_pPageRecord;
    page.Width = m_pPageHost->PageWidth();
    page.Height = m_pPageHost->PageHeight();
    // The size rows are written before TreeXml is called on the same tree, so the new size is in
    // the tree by then.
    page.WriteSizeRows("PositionAndSize", page.Width, page.Height);
    if (CProperty* tree = page.PropertyRoot) {
      CString document;
      document.Format("<Page uid='%d'>\n", page.SwfId);
      document += m_pPageHost->TreeXml(tree, false) + "\n</Page>\n";
      UpdatePageXml(document);
    }
    for (const auto& child : m_children) UpdateChildXml(*child);
    return;
  }
  if (mode != 2 || !CanSend()) return;
  // A dispatch error is passed over in silence, while other exceptions leave a line in the log.
  try {
    Send(FormatRequest("QuorvelCheckAllPageObjsPos", {}));
  } catch (const FlashDispatchError&) {
  } catch (const std::exception&) {
    LogMessage("Could not execute QuorvelCheckAllPageObjsPos");
  }
}

int CFlashContainer::ShowInfoControls() {
  if (!CanSend()) return 0;
  try {
    return Send(FormatRequest("ShowInfoControls", {})).Find("Success") >= 0 ? 1 : 0;
  } catch (const FlashDispatchError&) {
    return 0;
  } catch (const std::exception&) {
    LogMessage("Could not display debug info");
    return 0;
  }
}

int CFlashContainer::HideInfoControls() {
  if (!CanSend()) return 0;
  try {
    return Send(FormatRequest("HideInfoControls", {})).Find("Success") >= 0 ? 1 : 0;
  } catch (const FlashDispatchError&) {
    return 0;
  } catch (const std::exception&) {
    LogMessage("Could not hide debug info");
    return 0;
  }
}

// Cuts each SourceID value at its first '$': "<SourceID>12$Main</SourceID>" becomes
// "<SourceID>12</SourceID>". Values without a '$' stay as they are.
CString CFlashContainer::TrimSourceIds(const CString& xml) {
  static const char kOpen[] = "<SourceID>";
  static const char kClose[] = "</SourceID>";
  CString text = xml;
  int from = 0;
  for (;;) {
    const int open = text.Find(kOpen, from);
    const int close = text.Find(kClose, from);
    if (open < 0 || close < 0) break;
    // sizeof counts the terminating zero, so 11 - 1 gives the 10 characters of the opening tag.
    const int valueStart = open + static_cast<int>(sizeof kOpen) - 1;
    // A closing tag that stands before the opening one, or an empty value, has nothing to cut; the
    // scan then moves on past that closing tag.
    if (close > valueStart) {
      const CString value = text.Mid(valueStart, close - valueStart);
      const int dollar = value.Find('$');
      if (dollar >= 0) {
        const CString old = CString(kOpen) + value + kClose;
        const CString mended = CString(kOpen) + value.Left(dollar) + kClose;
        // Replace mends each identical element in the text at once, so later copies have no '$'
        // left when the scan reaches them.
        text.Replace(old, mended);
        // On one character after the closing tag's start, as it now stands.
        from = valueStart + dollar + 1;
        continue;
      }
    }
    from = close + 1;
  }
  return text;
}

// The first remembered entry for the child's type decides. If its key names no row in the tree the
// answer is 0, and later entries are not tried.
int CFlashContainer::ApplyRememberedCommand(mySWF& child) {
  if (!child.PropertyRoot || !GetApp()) return 0;
  const CString type = child.IsSubpageRef ? CString("SubpageRef") : child.PropertyRoot->GetName();
  for (const FlashControlCommand& entry : GetApp()->controlCommands) {
    if (entry.controlType != type) continue;
    // The command goes to the rows' double-click choices, never to their
    // values: the root names the row, the row carries the command.
    CProperty* root = child.PropertyRoot;
    const CString current = root->GetControlCommandValue();
    // The row named before loses its command first, so that two rows do not carry one. When the
    // root already names this key there is nothing to clear.
    if (!current.IsEmpty() && current != entry.key)
      if (CProperty* old = root->FindPropertyByKey(current, 0)) old->SetControlCommandValue(CString(), 0);
    CProperty* property = root->FindPropertyByKey(entry.key, 0);
    if (!property) return 0;
    root->SetControlCommandValue(entry.key, 0);
    property->SetControlCommandValue(entry.value, 0);
    return 1;
  }
  return 0;
}
