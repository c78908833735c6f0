/*
 * Turns selected pages of a project into an HTML report, with an XML copy saved beside it. Build
 * runs the steps in a fixed order: it builds a TinyXML tree in m_xml, saves that tree as text,
 * then feeds the same text through an XSLT stylesheet to produce the report. While the tree grows,
 * m_pageElement is the page element that objects and hard keys are added to, so it must be set
 * before any of the page methods run. Subpage references are followed recursively, and the objects
 * found there land in the same page element as the reference itself.
 */
#include "qvcompile/docreport.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "qvapp/appmsgbox.h"
#include "qvcore/codec.h"
#include "qvcore/decimaltext.h"
#include "qvcore/paths.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/propstate.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"
#include "pictureview.h"

namespace qv::compile {

namespace {

namespace fs = std::filesystem;

constexpr const char* kStylesheetName = "quorvel.xsl";
constexpr const char* kLogoName = "LOGOGR.JPG";

// The object kinds of the report: 1 digital, 2 analog, 3 serial, 4 subpage
// references, by class id.
int KindOfClass(int classId) {
  switch (classId) {
    case 1:
    case 11:
    case 20:
    case 23:
    case 24: return 1;
    case 6:
    case 7:
    case 12:
    case 14:
    case 16:
    case 17:
    case 18:
    case 27: return 2;
    case 2: return 3;
    case 10:
    case 21: return 4;
    // Kind 0 matches none of the passes in AddPageObjects, which run from 1 to 4, so an object of
    // an unlisted class is left out of the report.
    default: return 0;
  }
}

const char* ColourOfKind(int kind) {
  switch (kind) {
    case 2: return "red";
    case 3: return "black";
    default: return "blue";
  }
}

// AddChild creates no text node for an empty string; a single blank makes sure the element still
// has one.
CString OrBlank(const CString& text) { return text.IsEmpty() ? CString(" ") : text; }

CString FolderPart(const CString& path) {
  const std::string& s = path.str();
  const size_t slash = s.find_last_of("/\\");
  return CString(slash == std::string::npos ? std::string() : s.substr(0, slash));
}

// Appends a child element: blanks and "/" in the name become "_"; the text
// (project code page) goes in as UTF-8, and no text node for an empty one.
TiXmlElement* AddChild(TiXmlNode* parent, const char* name, const CString& text) {
  // Works on a copy of the name, so "page flip/x" would become the element "page_flip_x".
  // LinkEndChild hands the new node to the parent and returns that same node, which is why the
  // downcast holds and why callers must not delete the result.
  std::string element(name);
  std::replace(element.begin(), element.end(), ' ', '_');
  std::replace(element.begin(), element.end(), '/', '_');
  auto* child = static_cast<TiXmlElement*>(parent->LinkEndChild(new TiXmlElement(element.c_str())));
  // GetXmlText writes a declaration without an encoding, which XML readers take as UTF-8, so the
  // text has to be converted here.
  if (!text.IsEmpty()) child->LinkEndChild(new TiXmlText(qv::AnsiToUtf8(text.view()).c_str()));
  return child;
}

CString FaceName(CDrawObjPropState* state) {
  if (!state) return CString();
  const LOGFONTA* font = state->GetFont();
  if (!font) return CString();
  // strnlen stops at the end of the array, because a face name that fills lfFaceName may have no
  // terminating zero.
  return CString(std::string(font->lfFaceName, strnlen(font->lfFaceName, sizeof(font->lfFaceName))));
}

CDrawObjPropState* FirstState(CDrawObjPropStateList* list) {
  // The emptiness test must come before GetHead, which needs at least one element. A missing list
  // and an empty one both give null, and callers handle that as "no state".
  return list && !list->IsEmpty() ? static_cast<CDrawObjPropState*>(list->GetHead()) : nullptr;
}

// The join and group marks of the program the reported project belongs to,
// for the time of a report (the objects of a project of no program draw
// with the default options, without marks).
class DisplayMarksScope {
 public:
  // m_options refers either to the program's live options or, without a program, to the local
  // m_none, so the rest of the class needs no null checks. The old values are copied into m_saved
  // before the body changes them.
  DisplayMarksScope(CModelHost* program, bool joins)
      : m_options(program ? program->GetDisplayOptions() : m_none), m_saved(m_options) {
    m_options.displayJoins = joins ? TRUE : FALSE;
    m_options.displayGroups = FALSE;
  }
  ~DisplayMarksScope() {
    // Puts back just the two flags the constructor changed; other options altered during the
    // report keep their new values.
    m_options.displayJoins = m_saved.displayJoins;
    m_options.displayGroups = m_saved.displayGroups;
  }
  DisplayMarksScope(const DisplayMarksScope&) = delete;
  DisplayMarksScope& operator=(const DisplayMarksScope&) = delete;

 private:
  // m_none has to stay declared ahead of m_options, and m_options ahead of m_saved: members are
  // initialised in declaration order, and each of these is used to set up the next.
  qv::objects::DisplayOptions m_none;
  qv::objects::DisplayOptions& m_options;
  qv::objects::DisplayOptions m_saved;
};

// libxml2 and libxslt objects freed on every way out.
struct XmlDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct StylesheetFree {
  void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
};
struct XPathContextFree {
  void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); }
};
struct XPathObjectFree {
  void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); }
};

}  // namespace

CDocumentationReport::CDocumentationReport(CPrjDoc& document, const DocReportOptions& options,
                                           const CString& programFolder)
    : m_document(document), m_options(options), m_programFolder(programFolder) {}

// Defined here, where tinyxml.h is included, so that the tree held by m_xml is destroyed with its
// complete type known.
CDocumentationReport::~CDocumentationReport() = default;

CString CDocumentationReport::GetStylesheetPath() const { return m_programFolder + "/" + kStylesheetName; }

// "jobs/Lobby.abc" gives "jobs/Lobby.doc/Lobby.htm". Only the last dot counts, so "a.b.abc" has
// the title "a.b". A file name without a dot gives an empty path, which callers have to expect.
CString CDocumentationReport::ReportPathFor(const CString& projectPath) {
  const CString folder = FolderPart(projectPath);
  const CString name = qv::FileNameOf(projectPath);
  const int dot = name.ReverseFind('.');
  if (dot < 0) return CString();
  const CString title = name.Left(dot);
  return (folder.IsEmpty() ? CString() : folder + "/") + title + ".doc/" + title + ".htm";
}

CString CDocumentationReport::XmlPathFor(const CString& reportPath) {
  const int slash = std::max(reportPath.ReverseFind('/'), reportPath.ReverseFind('\\'));
  const int dot = reportPath.ReverseFind('.');
  // A dot counts as an extension only after the last separator: "Lobby.doc/Lobby.htm" becomes
  // "Lobby.doc/Lobby.xml", while "jobs.v2/report" keeps its folder name whole and becomes
  // "jobs.v2/report.xml".
  return (dot > slash ? reportPath.Left(dot) : reportPath) + ".xml";
}

// Flattens text to one line. Line feeds and "|" turn into a blank, but not at the start or after
// another blank, so "A\r\nB" and "A||B" both give "A B". Text made only of breaks comes out empty,
// which is why callers wrap the result in OrBlank.
CString CDocumentationReport::CleanText(const CString& text) {
  std::string out;
  for (char c : text.str()) {
    if (c == '\r') continue;
    if (c == '\n' || c == '|') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += c;
  }
  return CString(out);
}

// Takes whatever follows the first "=": "text/html; charset=utf-8" has it at index 18, so the
// result is "utf-8". Without one, or with one at the very start, the answer is UTF-16.
CString CDocumentationReport::EncodingOfContentType(const CString& content) {
  const int equals = content.Find('=');
  if (equals <= 0) return CString("UTF-16");
  return content.Mid(equals + 1);
}

// Returns 0 on success, -1 if the user declines to overwrite or the XML cannot be saved, and -2 if
// the transformation fails. After a refusal nothing has been changed on disk.
int CDocumentationReport::Build(const std::vector<CString>& pageNames, const CString& reportPath, bool showJoins) {
  std::error_code ec;
  const fs::path report = qv::NativePath(reportPath);
  if (fs::exists(report, ec)) {
    CString question;
    question.Format("The report file %s already exists. Do you wish to overwrite it ?\n", reportPath.GetString());
    if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return -1;
    fs::remove(report, ec);
  } else {
    // Creates just the last folder level; its parent must exist. The error code is not looked at
    // here, so a missing folder shows up when SaveXml cannot open its file.
    fs::create_directory(report.parent_path(), ec);
  }
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  BuildXml(pageNames, reportPath, showJoins);
  int result = 0;
  if (SaveXml(reportPath) < 0)
    result = -1;
  else if (Transform(reportPath) < 0)
    result = -2;
  // The tree is needed by both SaveXml and Transform, so it is dropped only now. m_pageElement
  // points into it and is cleared along with it.
  m_xml.reset();
  m_pageElement = nullptr;
  return result;
}

void CDocumentationReport::BuildXml(const std::vector<CString>& pageNames, const CString& reportPath, bool showJoins) {
  // Kept as a member because AddObjectKind reads it deep in the recursion, where the flag is not
  // passed along.
  m_showJoins = showJoins;
  m_xml = std::make_unique<TiXmlDocument>();
  TiXmlElement* project = static_cast<TiXmlElement*>(m_xml->LinkEndChild(new TiXmlElement("project")));
  const CPrjData* data = m_document.GetPrjData();
  AddChild(project, "logo", m_programFolder + "/" + kLogoName);
  AddChild(project, "name", data->m_strProjectText[2]);
  AddChild(project, "filename", qv::FileNameOf(m_document.GetProjectFilePath()));
  AddChild(project, "designer", data->m_strProjectText[1]);
  AddChild(project, "job", data->m_strJobNumber);
  AddChild(project, "dealer", data->m_strProjectText[0]);
  AddChild(project, "comments", data->m_strProjectText[4]);
  AddChild(project, "additional", qv::DecimalText(m_options.additional ? 1 : 0));

  // Has to be alive while AddPage exports the pictures, since it decides whether join marks are
  // drawn; the former settings return when this method ends.
  DisplayMarksScope marks(m_document.GetModelHost(), showJoins);
  CPrjDocIterator pages(&m_document);
  // Pages appear in the document's order, not in that of pageNames. Names are compared without
  // regard to case, and a name that matches no page is simply passed over.
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    const CString name = page->GetPageName();
    const bool listed =
        std::any_of(pageNames.begin(), pageNames.end(), [&](const CString& n) { return n.CompareNoCase(name) == 0; });
    if (!listed) continue;
    m_pageElement = AddChild(project, "page", CString());
    AddPage(page, reportPath, showJoins);
    // Starts empty for each page, so a subpage listed under one page can be listed again under the
    // next.
    std::vector<const CPrjItem*> listing;
    AddPageObjects(page, false, 0, 0, 0, listing);
    if (pnlGetMaxHardKeysForPanel(m_document.GetPanelType()) != 0) AddPageHardKeys(page);
  }
  m_pageElement = nullptr;
}

void CDocumentationReport::AddPage(CPrjItem* page, const CString& reportPath, bool showJoins) {
  m_pageElement->SetAttribute("subpage", page->IsSubpage() ? "yes" : "no");
  CPageData* data = page->GetPageData();
  if (showJoins) AddChild(m_pageElement, "join", qv::DecimalText(data->GetJoin().GetNumber()));
  AddChild(m_pageElement, "name", page->GetPageName());
  AddChild(m_pageElement, "description", data->m_strDescription);
  if (!m_options.graphics) return;
  // The picture beside the report, named after the page (a folder's
  // separators in the name stay out of the file name).
  CString fileName = page->GetPageName() + ".JPG";
  fileName.Replace('/', '_');
  fileName.Replace('\\', '_');
  {
    // The inner block destroys the view as soon as its picture has been exported, before the next
    // page creates another.
    PictureView view(page);
    view.View().ExportPageImage(FolderPart(reportPath) + "/" + fileName);
  }
  // Holds the bare file name, not a path: the picture lies in the report's own folder. A page
  // "Menu/Main" is stored as "Menu_Main.JPG".
  TiXmlElement* graphic = AddChild(m_pageElement, "graphic", fileName);
  graphic->SetAttribute("width", page->GetPageSize().cx);
  graphic->SetAttribute("height", page->GetPageSize().cy);
}

void CDocumentationReport::AddPageObjects(CPrjItem* page, bool nested, int analogOffset, int digitalOffset,
                                          int serialOffset, std::vector<const CPrjItem*>& listing) {
  // A subpage that (through its references) lists itself again is not
  // followed a second time.
  if (std::find(listing.begin(), listing.end(), page) != listing.end()) return;
  // listing is the chain of pages from the reported one down to this subpage, not a record of
  // everything seen. If A refers to B and B back to A, the second A is found in the chain and the
  // recursion stops.
  listing.push_back(page);
  // Ordered by main join: each object goes before the first listed one
  // whose join is not below its own.
  std::vector<CDrawObj*> ordered;
  CObList* objects = page->GetDrawObjList();
  for (POSITION pos = objects->GetHeadPosition(); pos;) {
    auto* object = dynamic_cast<CDrawObj*>(objects->GetNext(pos));
    if (!object) continue;
    const int join = object->GetMainJoin();
    // Because of the ">=", an object goes ahead of earlier ones with an equal join: joins 5, 3, 5
    // in drawing order end up as 3, the second 5, then the first 5.
    auto at = std::find_if(ordered.begin(), ordered.end(), [&](CDrawObj* o) { return o->GetMainJoin() >= join; });
    ordered.insert(at, object);
  }
  // The order of these flags must match the kinds 1 to 4 of KindOfClass, as they are looked up
  // with kind - 1. One pass per kind groups the objects by kind first and by join within it.
  const bool shown[] = {m_options.digital, m_options.analog, m_options.serial, m_options.subpages};
  for (int kind = 1; kind <= 4; ++kind)
    if (shown[kind - 1]) AddObjectKind(ordered, kind, nested, analogOffset, digitalOffset, serialOffset, listing);
  // Removing the page again lets two references side by side both list the same subpage; only a
  // page that is still being listed is blocked.
  listing.pop_back();
}

void CDocumentationReport::AddObjectKind(const std::vector<CDrawObj*>& objects, int kind, bool nested, int analogOffset,
                                         int digitalOffset, int serialOffset, std::vector<const CPrjItem*>& listing) {
  for (CDrawObj* object : objects) {
    const int classId = object->GetClassID();
    if (KindOfClass(classId) != kind) continue;
    const bool active = object->GetShowsActive() != FALSE;
    // current is the state the object is shown in and supplies the mode values below. It may be
    // null, and those values are then written as 0.
    CDrawObjPropState* current = active ? object->GetActivePropState(-1) : object->GetInactivePropState(-1);
    TiXmlElement* element = AddChild(m_pageElement, "object", CString());
    if (m_showJoins) {
      int join = 0;
      // The offsets come from the reference that led here and are 0 on the page itself: a digital
      // object with main join 5 under a reference with digital offset 100 is reported as 105.
      // Subpage references show their own main join without an offset.
      switch (kind) {
        case 1: join = object->GetMainJoin() + digitalOffset; break;
        case 2: join = object->GetMainJoin() + analogOffset; break;
        case 3: {
          // A serial object is reported by its indirect text join, read from the inactive state
          // even when the object is shown active.
          CDrawObjPropState* inactive = object->GetInactivePropState(-1);
          join = (inactive ? inactive->GetIndirectTextJoin() : 0) + serialOffset;
          break;
        }
        default: join = object->GetMainJoin(); break;
      }
      AddChild(element, "join", qv::DecimalText(join));
    }
    // The "+" marks an object that belongs to a referenced subpage; it stays a single one however
    // deep the nesting is.
    AddChild(element, "type", (nested ? CString("+") : CString()) + object->GetTypeName());
    if (m_options.themeStyle)
      AddChild(element, "theme", object->m_strThemeStyle.IsEmpty() ? CString("None") : object->m_strThemeStyle);
    auto* reference = dynamic_cast<CSubpageReference*>(object);
    if (kind == 4) {
      AddChild(element, "text", reference ? reference->GetSubpageName() : CString());
    } else {
      // The text is taken from the first inactive state in every case, whereas the font below
      // follows the state that is shown.
      CDrawObjPropState* first = FirstState(object->GetInactiveStateList());
      AddChild(element, "text", OrBlank(CleanText(first ? first->GetText() : CString())));
    }
    AddChild(element, "color", ColourOfKind(kind));
    AddChild(element, "font",
             FaceName(FirstState(active ? object->GetActiveStateList() : object->GetInactiveStateList())));
    AddChild(element, "description", OrBlank(CleanText(object->GetDescription())));
    AddChild(element, "templatedata", OrBlank(CleanText(object->m_strExtraB)));
    auto* button = classId == 20 ? dynamic_cast<CPushButton*>(object) : nullptr;
    AddChild(element, "flip", OrBlank(button ? button->m_strPageFlip : CString()));
    TiXmlElement* mode = AddChild(element, "mode", CString());
    AddChild(mode, "indirecttext", qv::DecimalText(current ? current->GetIndirectTextJoin() : 0));
    AddChild(mode, "scrolltext", qv::DecimalText(current ? current->GetScrollingTextJoin() : 0));
    AddChild(mode, "analog", qv::DecimalText(active ? object->m_nActiveModeJoin : object->m_nInactiveModeJoin));
    AddChild(mode, "modenumber", qv::DecimalText(current ? current->GetMode() : 0));
    AddChild(mode, "activity", active ? "1" : "0");
    // A shown reference lists its subpage's objects after itself.
    if (reference) {
      // An object that is not a CSubObject has no visibility to ask for and counts as visible. The
      // recursive call adds to the same m_pageElement, so the subpage's objects directly follow
      // this element in the XML.
      auto* sub = dynamic_cast<CSubObject*>(object);
      auto* subpage = dynamic_cast<CPrjItem*>(reference->GetSubpage());
      if ((!sub || sub->IsVisible()) && subpage && subpage->IsSubpage())
        AddPageObjects(subpage, true, object->GetAnalogJoinOffset(), object->GetDigitalJoinOffset(),
                       object->GetSerialJoinOffset(), listing);
    }
  }
}

void CDocumentationReport::AddPageHardKeys(CPrjItem* page) {
  if (page->IsSubpage()) return;
  const HardKeyArray& keys = page->GetPageData()->m_hardKeys;
  const CString panel = m_document.GetPanelType();
  // The panel type may allow more keys than the project stores, or fewer; the smaller number keeps
  // the index valid for both the array and the label lookup.
  const int count = std::min(pnlGetMaxHardKeysForPanel(panel), static_cast<int>(keys.size()));
  for (int i = 0; i < count; ++i) {
    const HARDKEYS& key = *keys[static_cast<size_t>(i)];
    TiXmlElement* element = AddChild(m_pageElement, "HardKeys", CString());
    char label[PNL_TEXT_SIZE] = {};
    const BOOL hasLabel = pnlGetHardkeyLabel(label, i, panel, PNL_TEXT_SIZE);
    // A blank stands in both when the lookup reports no label and when the label it gives is
    // empty.
    AddChild(element, "Button", hasLabel && label[0] ? CString(label) : CString(" "));
    AddChild(element, "HardKeysJoin", OrBlank(key.m_strJoin));
    AddChild(element, "PageFlip", OrBlank(CleanText(key.m_strPageFlip)));
    AddChild(element, "HardTemplateData", OrBlank(CleanText(key.m_strTemplateData)));
  }
}

// Without a tree only the declaration line is returned, so the text is meaningful between BuildXml
// and the end of Build.
std::string CDocumentationReport::GetXmlText() const {
  std::string text = "<?xml version='1.0'?>\n";
  if (!m_xml) return text;
  TiXmlPrinter printer;
  printer.SetIndent("\t");
  m_xml->Accept(&printer);
  return text + printer.Str();
}

int CDocumentationReport::SaveXml(const CString& reportPath) {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  const CString xmlPath = XmlPathFor(reportPath);
  const std::string text = GetXmlText();
  std::ofstream out(qv::NativePath(xmlPath), std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing before the final test matters: buffered data is written out at that point, so a full
  // disk may not show until then.
  if (out) out.close();
  if (!out) {
    CString message;
    message.Format("Couldn't create %s. File in use by another application or disk full.", xmlPath.GetString());
    m_document.Report(message, MB_OK);
    return -1;
  }
  return 0;
}

int CDocumentationReport::Transform(const CString& reportPath) {
  const CString stylesheetPath = GetStylesheetPath();
  xmlSubstituteEntitiesDefault(1);
  // The order of these owners matters, since they are released in reverse: the result and the
  // source go before the stylesheet, and the XPath objects before the document they look into.
  std::unique_ptr<xmlDoc, XmlDocFree> stylesheetDoc(
      xmlReadFile(qv::NativePath(stylesheetPath).c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOENT));
  std::unique_ptr<xsltStylesheet, StylesheetFree> stylesheet;
  if (stylesheetDoc) {
    // A copy goes to the transformer (which owns it); the original answers
    // the question for the output encoding.
    xmlDoc* copy = xmlCopyDoc(stylesheetDoc.get(), 1);
    stylesheet.reset(copy ? xsltParseStylesheetDoc(copy) : nullptr);
    // If parsing fails, no stylesheet has taken over the copy, so it is freed here.
    if (copy && !stylesheet) xmlFreeDoc(copy);
  }
  if (!stylesheet) {
    CString message;
    message.Format("%s not found in expected location", stylesheetPath.GetString());
    m_document.Report(message, MB_OK);
    return -1;
  }
  // Parses the text from memory instead of reading back the saved .xml file; both come from
  // GetXmlText and so have the same content.
  const std::string text = GetXmlText();
  std::unique_ptr<xmlDoc, XmlDocFree> source(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET));
  if (!source) return -1;
  std::unique_ptr<xmlDoc, XmlDocFree> output(xsltApplyStylesheet(stylesheet.get(), source.get(), nullptr));
  if (!output) return -1;

  // The output's declaration names the encoding the stylesheet's
  // content-type META gives.
  std::unique_ptr<xmlXPathContext, XPathContextFree> context(xmlXPathNewContext(stylesheetDoc.get()));
  if (!context) return -1;
  // XPath names are case-sensitive, so only a "META" in capitals under a lower-case "html" is
  // found. With several matches the first one is used; with none, content stays empty and the
  // encoding falls back to UTF-16.
  std::unique_ptr<xmlXPathObject, XPathObjectFree> found(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("//html/META/@content"), context.get()));
  if (!found) return -1;
  CString content;
  if (found->nodesetval && found->nodesetval->nodeNr > 0) {
    xmlChar* value = xmlNodeGetContent(found->nodesetval->nodeTab[0]);
    if (value) {
      content = reinterpret_cast<const char*>(value);
      xmlFree(value);
    }
  }
  const CString encoding = EncodingOfContentType(content);

  xmlChar* html = nullptr;
  int length = 0;
  const bool serialized = xsltSaveResultToString(&html, &length, output.get(), stylesheet.get()) == 0;
  // Built from the reported length rather than up to a zero byte, because output in an encoding
  // such as UTF-16 contains zero bytes. For the same reason the file is opened in binary mode,
  // which leaves line ends untouched.
  std::string body = serialized && html ? std::string(reinterpret_cast<const char*>(html), static_cast<size_t>(length))
                                        : std::string();
  if (html) xmlFree(html);
  std::ofstream out(qv::NativePath(reportPath), std::ios::binary | std::ios::trunc);
  if (out && serialized) {
    const std::string declaration = "<?xml version='1.0' encoding='" + encoding.str() + "'?>\n";
    out << declaration << body;
    out.close();
  }
  // Covers a failed serialization as well as a file that could not be opened, written or closed,
  // which is why the message names several causes.
  if (!serialized || !out) {
    CString message;
    message.Format("Couldn't create %s.  File in use by another application,  disk full, or stylesheet invalid.",
                   reportPath.GetString());
    m_document.Report(message, MB_OK);
    return -1;
  }
  return 0;
}

}  // namespace qv::compile
