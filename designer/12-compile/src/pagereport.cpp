// The page report of a Kelvo Graphics project: an HTML report written
// directly, a section and a controls table per page, with an XML file of
// the same content beside it.
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcompile/docreport.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvcore/version.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvproperties/property.h"
#include "qvpageview/richpagesession.h"
#include "qvui/msgbox.h"
#include "qvmodel/pathname.h"
#include "qvdocument/richpages.h"
#include "pictureview.h"

namespace qv::compile {

namespace {

namespace fs = std::filesystem;

// Both a null root and a property that is not found give an empty string, so callers can ask for
// optional values without testing first.
CString ReportValue(const CProperty* root, const char* name) {
  const CProperty* found = root ? root->FindPropertyByName(name, 1) : nullptr;
  return found ? found->GetValue() : CString();
}

// The XML file declares no encoding, so it is UTF-8: the texts of the
// project (its code page) go in converted.
TiXmlElement* Element(TiXmlNode* parent, const char* name, const CString& text = CString()) {
  // The new element passes into the ownership of the XML tree through LinkEndChild. The pointer
  // handed back is only borrowed: it serves for adding attributes and children, must not be
  // deleted, and dies with the document.
  auto* element = new TiXmlElement(name);
  // With an empty text no text node is linked at all, so the element stands empty in the XML
  // instead of holding an empty string.
  if (!text.IsEmpty()) element->LinkEndChild(new TiXmlText(qv::AnsiToUtf8(text.view()).c_str()));
  parent->LinkEndChild(element);
  return element;
}

// Attributes that carry project text go through here so that they get the same UTF-8 conversion as
// element texts. The direct SetAttribute calls elsewhere pass only plain literals and numbers,
// which need none.
void SetText(TiXmlElement* element, const char* attribute, const CString& text) {
  element->SetAttribute(attribute, qv::AnsiToUtf8(text.view()).c_str());
}

// A file of the report that cannot be written is the project's report:
// the designer reads it, nothing waits for a click.
void ReportError(CPrjDoc& document, const CString& path, const std::error_code& ec) {
  CString line;
  // The system's message is cut to 1024 bytes before it goes into the line. The path is not cut.
  line.Format("Error writing %s: %s", path.GetString(), ec.message().substr(0, 1024).c_str());
  document.Report(line, MB_OK);
}

// Leaves an empty file behind for AppendToReportFile to extend. The result of the removal is not
// looked at, since a report that does not exist yet is the normal case; whether the stream opens
// decides if an error is reported.
void CreateReportFile(CPrjDoc& document, const CString& path) {
  std::error_code ec;
  fs::remove(qv::NativePath(path), ec);
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) ReportError(document, path, std::make_error_code(std::errc::io_error));
}

// The report's head declares UTF-8: the project's texts in it are
// converted from the code page.
void AppendToReportFile(CPrjDoc& document, const CString& path, const CString& text) {
  std::error_code ec;
  // When the report could not be created, there is no file and each later append returns here
  // without a word, so the designer gets the one message from CreateReportFile and not another for
  // every page. It also means an append never creates the file itself.
  if (!fs::exists(qv::NativePath(path), ec)) return;
  // The file is opened and closed again for each append, so the order of the calls is the order of
  // the HTML. Binary mode keeps the line ends as they are in the text.
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::app);
  const std::string utf8 = qv::AnsiToUtf8(text.view());
  if (out) out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
  // A stream that failed to open skips the write above and is still in its failed state here, so
  // this one test covers both a failed open and a failed write.
  if (!out) ReportError(document, path, std::make_error_code(std::errc::io_error));
}

// The document's progress window (no Cancel) for the time of a report's
// walk over its pages, a step per page.
class ReportProgress {
 public:
  // The window belongs to this object's scope: a compile progress that is still up is closed
  // first, then a fresh one is opened with one step per page, and the destructor closes it on
  // every way out of the walk. With zero pages nothing is opened, and m_shown turns the other
  // methods into no-ops, so a progress window of somebody else is left alone.
  ReportProgress(CPrjDoc& document, std::size_t pages, const char* text) : m_document(document), m_shown(pages > 0) {
    if (!m_shown) return;
    m_document.CloseCompileProgress();
    m_document.ShowProgress(static_cast<int>(pages), 0);
    m_document.SetProgressText(text);
  }
  ~ReportProgress() {
    if (m_shown) m_document.CloseCompileProgress();
  }
  // A copy would close the window a second time from its own destructor, so copying is ruled out.
  ReportProgress(const ReportProgress&) = delete;
  ReportProgress& operator=(const ReportProgress&) = delete;
  void Step() {
    if (m_shown) m_document.StepProgress();
  }
  void SetText(const CString& text) {
    if (m_shown) m_document.SetProgressText(text);
  }

 private:
  // Held by reference, so the document must outlive this object.
  CPrjDoc& m_document;
  bool m_shown;
};

int FileVersionNumber() {
  std::string digits;
  for (const char* c = qv::kFileVersion; *c; ++c)
    if (*c != '.' && *c != ' ') digits += *c;
  return std::atoi(digits.c_str());
}

// The join properties of a kind (8 digital, 7 analog, 9 serial) that the
// report lists: shown, writable and numbered from 1.
CPropertyList ListedJoins(const CProperty* root, int kind) {
  CPropertyList all, listed;
  // A null root leaves the list empty, which callers treat the same as a page or control without
  // joins.
  if (root) root->CollectPropertiesById(kind, all, 0, 0);
  for (CProperty* p : all)
    if (!p->IsReadOnly() && std::atoi(p->GetValue()) >= 1) listed.push_back(p);
  return listed;
}

// A space cannot stand in an XML element name, so a property called "Digital Press" becomes the
// element Digital_Press. Only spaces are replaced. The name is taken by value, so the property's
// own name stays untouched.
CString XmlName(CString name) {
  name.Replace(' ', '_');
  return name;
}

}  // namespace

CString CDocumentationReport::GetPageReportHead() {
  // The class names here are the ones the section and row writers put into their tags (titletop,
  // pageseparate, lines, r0 and r1 and so on). Renaming one means changing both places, or the
  // cells lose their style.
  static const char* const kRules[][2] = {
      {"table",
       "font-family:Arial, Helvetica; border-collapse:collapse; margin-bottom:0.15in; width:100%; empty-cells: show"},
      {"td", "padding: 0.01in"},
      {"td.header", "border-bottom:0.05in solid black"},
      {"td.footer",
       "border-bottom:0.01in solid black; border-right:0.01in solid black; text-align:left; "
       "vertical-align:center; padding-left:0.05in"},
      {"tr.header", "font-family:Arial, Helvetica; font-weight:bold; font-size:10pt"},
      {"tr.pageseparate", "background: rgb(214,214,214); vertical-align:center; height:0.3in"},
      {"tr.titleblock", "font: normal 10pt"},
      {"td.titletop", "border-top:0.05in solid rgb(170,170,170)"},
      {"td.titlebottom", "border-bottom:0.05in solid rgb(170,170,170)"},
      {"td.pagetitle",
       "font: bold 12pt; text-align:left; border-top:0.01in solid black; border-bottom:0.01in solid black"},
      {"td.pagejoin",
       "font: bold 10pt; text-align:right; border-top:0.01in solid black; border-bottom:0.01in solid black"},
      {".imgshrink", "margin-top:0.0in; margin-bottom:0.0in; width: 100%; border: 1pt solid black"},
      {".imgnormal", "margin-top:0.0in; margin-bottom:0.0in; border: 1pt solid black"},
      {".r0", "background-color: rgb(232,232,232)"},
      {".r1", "background-color: white"},
      {"td.lines", "font: normal 10pt; border-bottom: 1pt solid rgb (214,214,214)"}};
  CString head =
      "<HTML>\t\t<META http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/> \t<HEAD>\t\t\t\t"
      "<TITLE>Quorvel Page Report</TITLE> \t\t\t\t<style type=\"text/css\">";
  for (const auto& rule : kRules) {
    CString declarations(rule[1]);
    // Only the white space between declarations changes, to spread them out in the source of the
    // page; the style rules mean the same with or without it.
    declarations.Replace("; ", ";\t\t\t ");
    head += CString("\t\t\t") + rule[0] + " {" + declarations + "}";
  }
  head += "</style>\t\t</HEAD> \n";
  return head;
}

// Gets the visible text out of a label in three passes: the bold, italic and underline tags go,
// then the join tags with everything between them, and what is left is read off around the FONT
// tags. A label without any FONT tag gives just one blank, so callers must test for the tag or
// trim the result.
CString CDocumentationReport::LabelMarkupToText(const CString& label) {
  CString text = label;
  for (const char* tag : {"<B>", "</B>", "<I>", "</I>", "<U>", "</U>"}) text.Replace(tag, "");
  for (const auto& [open, close] :
       {std::pair<const char*, const char*>{"<nwxa>", "</nwxa>"}, {"<nwxd>", "</nwxd>"}, {"<nwxs>", "</nwxs>"}}) {
    // Only the first opening and the first closing tag of a kind are paired, and only if they
    // stand in that order. The 7 is the length of a closing tag such as "</nwxa>", so the cut
    // takes the closing tag along.
    const int start = text.Find(open);
    const int end = text.Find(close);
    if (start >= 0 && end >= 0 && end >= start) text.Replace(text.Mid(start, end - start + 7), "");
  }
  CString result = " ";
  for (const char* tag : {"</FONT", "<FONT"}) {
    // Each piece is the text between a FONT tag and the nearest '>' before it. In <FONT
    // SIZE="12">Hello</FONT> the closing tag is found at 21 and the '>' at 15, so Mid(16, 5) gives
    // "Hello" and the result is " Hello ". Pieces before closing tags are gathered first, those
    // before opening tags after them. A tag at position 0 has no text before it, so the search
    // starts at 1.
    for (int at = text.Find(tag, 1); at >= 0; at = text.Find(tag, at + 1)) {
      const int open = text.Left(at).ReverseFind('>');
      if (open < 0) continue;
      result += text.Mid(open + 1, at - open - 1) + " ";
    }
  }
  return result;
}

// Writes the HTML piece by piece while it builds the XML tree in memory, which is saved once at
// the end. Pages come out in the order of pageNames, not in project order. The return value
// follows SaveXml alone: trouble with the HTML file is reported to the document but does not turn
// the result into -1.
int CDocumentationReport::BuildPageReport(const std::vector<CString>& pageNames, const CString& reportPath,
                                          bool showJoins) {
  std::error_code ec;
  // The folder must exist before the file is created in it. An error here is not reported on its
  // own; it shows up when CreateReportFile fails to open the file.
  fs::create_directories(fs::path(qv::NativePath(reportPath)).parent_path(), ec);
  CreateReportFile(m_document, reportPath);
  m_showJoins = showJoins;
  // The tree lives in a member because the section and row writers add to it through
  // m_pageElement. Both members are only valid between this line and the reset at the end of the
  // method.
  m_xml = std::make_unique<TiXmlDocument>();
  auto* file = static_cast<TiXmlElement*>(m_xml->LinkEndChild(new TiXmlElement("File")));
  file->SetAttribute("Type", "Application");
  file->SetAttribute("Version", "1.0.8");
  TiXmlElement* application = Element(file, "Application");
  application->SetAttribute("Debug", "FALSE");
  TiXmlElement* platform = Element(application, "Platform");
  SetText(platform, "Name", m_document.GetPanelType());
  const CPrjData* data = m_document.GetPrjData();
  CString title = GetPageReportHead() + "<table width=\"100%\"> <tr class=\"titleblock\">";
  CString cell;
  cell.Format("<td class=\"titletop\"><b>Project: </b>%s</td>", m_document.GetProjectFilePath().GetString());
  title += cell;
  cell.Format("<td class=\"titletop\"><b>Device Type: </b>%s</td>", m_document.GetPanelType().GetString());
  title += cell;
  CString width, height;
  width.Format("%d", data->m_nPageWidth);
  height.Format("%d", data->m_nPageHeight);
  Element(platform, "OS", "2.1");
  Element(platform, "DeviceName", m_document.GetProjectFilePath());
  Element(platform, "DisplayUnit", "pixel");
  Element(platform, "DisplayWidth", width);
  Element(platform, "DisplayHeight", height);
  cell.Format("<td class=\"titletop\"><b>Device Display: </b>Width: %s Height: %s</td>", width.GetString(),
              height.GetString());
  title += cell;
  CString version, date;
  version.Format("%d", FileVersionNumber());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. The fields are not padded:
  // five past seven in the morning prints as 7:5:0.
  date.Format("%i/%i/%i %i:%i:%i", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              local.tm_sec);
  cell.Format("<td class=\"titletop\"><b>Software version: </b>%s</td>\t</tr> </table> ", version.GetString());
  title += cell;
  AppendToReportFile(m_document, reportPath, title);
  TiXmlElement* information = Element(application, "Information");
  Element(information, "ToolName", "Quorvel");
  Element(information, "ToolVersion", version);
  Element(information, "Date", date);
  Element(application, "Setting");
  TiXmlElement* order = Element(application, "ZOrder");
  order->SetAttribute("Fixed", data->m_nSubpageZOrder ? "True" : "False");
  Element(application, "RootPage", m_document.GetFirstPageName());
  // Declared in the scope of the method, so the window stays up through the closing HTML and the
  // saving of the XML, and closes on return.
  ReportProgress progress(m_document, pageNames.size(), "Generating Kelvo Graphics Project Document. Please wait...");
  for (const CString& name : pageNames) {
    progress.Step();
    // A new iterator per name starts the search at the first page again, so the names may come in
    // any order. The first page with a matching name wins.
    CPrjDocIterator pages(&m_document);
    CPrjItem* found = nullptr;
    for (CPrjItem* page = pages.GetFirstPage(); page && !found; page = pages.GetNextPage())
      if (page->GetPageName() == name) found = page;
    // Names that match no page, and pages that are not Flash pages, are left out of both files
    // without a message. Their progress step has been taken already, so the bar still reaches its
    // end.
    if (!found || !found->IsFlashPage()) continue;
    // Must be set before the two writers run, since both hang their elements below it. A page
    // whose section returns -1 keeps its Page element, with nothing but the name in it, and gets
    // no control rows.
    m_pageElement = Element(file, "Page");
    if (WritePageReportSection(found, reportPath, showJoins) == 0) WritePageControlRows(reportPath, found, showJoins);
  }
  AppendToReportFile(m_document, reportPath, "</BODY> </HTML>");
  const int saved = SaveXml(reportPath);
  m_xml.reset();
  // The element belonged to the document just destroyed, so the pointer is cleared with it.
  m_pageElement = nullptr;
  return saved < 0 ? -1 : 0;
}

// The one place that decides a picture's file name. The HTML link and the path the picture is
// saved under both come from here and so agree. For a project file titled Lobby and a page
// "Floor/Main" it gives Lobby_Floor_Main.jpg.
CString CDocumentationReport::PagePictureName(const CString& pageName) const {
  // A folder's separators in the page name stay out of the file name.
  CString name = CPathName(m_document.GetProjectFilePath()).GetFileTitle() + "_" + pageName;
  name.Replace('/', '_');
  name.Replace('\\', '_');
  return name + ".jpg";
}

CString CDocumentationReport::PagePicturePath(const CString& reportPath, const CString& pageName) const {
  // The images folder sits beside the report, because the HTML links to its pictures relative to
  // itself.
  const fs::path folder = fs::path(qv::NativePath(reportPath)).parent_path() / "images";
  return qv::FromNativePath(folder.string()) + "/" + PagePictureName(pageName);
}

// Independent of BuildPageReport: it writes only picture files and touches neither the HTML nor
// the XML. Returns how many pictures were written; a page whose export fails is not counted, and
// the walk goes on with the next.
int CDocumentationReport::CapturePagePictures(const std::vector<CString>& pageNames, const CString& reportPath,
                                              bool showJoins) {
  int written = 0;
  ReportProgress progress(m_document, pageNames.size(), "Generating Kelvo Graphics Project Document, please wait");
  for (const CString& name : pageNames) {
    progress.Step();
    // The first item of a Kelvo Graphics project is its hidden page.
    CPrjDocIterator pages(&m_document);
    CPrjItem* found = nullptr;
    CPrjItem* page = pages.GetFirstPage();
    // Steps over the first item before comparing names; with an empty project the start value is
    // null and the loop does not run. The step expression has already moved past the match when
    // the loop stops, so the code below uses found and not page.
    for (page = page ? pages.GetNextPage() : nullptr; page && !found; page = pages.GetNextPage())
      if (page->GetPageName() == name) found = page;
    // A name that no longer names a page ends the pictures.
    if (!found) break;
    CString processing;
    processing.Format("Processing page %s", name.GetString());
    progress.SetText(processing);
    const CString path = PagePicturePath(reportPath, name);
    std::error_code ec;
    fs::create_directories(fs::path(qv::NativePath(path)).parent_path(), ec);
    // (The picture's view hides the page's grid flag for its time.)
    const bool grid = found->GetPageData() && found->GetPageData()->m_bGridVisible;
    PictureView view(found);
    CRichPageSession* session = view.View().GetRichPage();
    CFlashContainer& container = found->GetFlashContainer();
    // The container's placement grid is no part of the picture.
    auto request = [&container](const char* what) {
      if (!container.CanSend()) return;
      try {
        container.Send(CFlashContainer::FormatRequest(what, {}));
      } catch (const FlashDispatchError&) {
      }
    };
    if (session) {
      // The joins are switched and the grid hidden before the export, since the image shows the
      // page as it stands at that moment.
      session->ShowPageJoins(showJoins);
      if (grid) request("HidePlacementGrid");
    }
    if (view.View().ExportPageImage(path)) ++written;
    // An open page shows the joins and its grid again as the program does.
    if (session) {
      const FlashAppState* app = container.GetApp();
      // The joins go back to the application's own showAssigns setting, not to a state remembered
      // from before the picture. Without an application state they are hidden.
      session->ShowPageJoins(app && app->showAssigns != 0);
      if (grid) request("ShowPlacementGrid");
    }
  }
  return written;
}

// Writes the page's heading, its properties and the first row of the controls table. The HTML is
// collected in out and appended in one go at the end, so a page without a property tree returns -1
// having written no HTML at all.
int CDocumentationReport::WritePageReportSection(CPrjItem* page, const CString& reportPath, bool showJoins) {
  const CString name = page->GetPageName();
  CString out;
  out.Format(
      "\n<table> <tr class=\"pageseparate\"> <td class=\"pagetitle\"><b>%s: %s</b> \t\t\t\t</td> </tr> <tr "
      "class=\"titleblock\"> <td colspan=\"2\"></td> </tr> </table>",
      page->IsSubpage() ? "Subpage" : "Page", name.GetString());
  if (m_options.graphics) {
    CString picture;
    // The link is written from the option alone, without a look at whether the picture file
    // exists.
    picture.Format("<p><img src=\".\\images\\%s\" border='1'> <p>", PagePictureName(name).GetString());
    out += picture;
  }
  SetText(m_pageElement, "Name", name);
  const CProperty* tree = page->GetFlashContainer().GetPagePropertyTree();
  if (!tree) return -1;
  const CSize size = page->GetPageSize();
  TiXmlElement* position = Element(m_pageElement, "Position");
  Element(position, "X")->SetAttribute("Pixels", "0");
  Element(position, "Y")->SetAttribute("Pixels", "0");
  TiXmlElement* place = Element(m_pageElement, "Size");
  Element(place, "Width")->SetAttribute("Pixels", static_cast<int>(size.cx));
  Element(place, "Height")->SetAttribute("Pixels", static_cast<int>(size.cy));
  CString cell;
  // This text goes through Format, so the percent sign is doubled; the title table in
  // BuildPageReport is joined as a plain string and has a single one.
  cell.Format(
      "<table width=\"100%%\"> <tr class=\"titleblock\"> <td class=\"titletop\"><b>Page Width: </b>%d <b>Page "
      "Height: </b>%d</td>",
      static_cast<int>(size.cx), static_cast<int>(size.cy));
  out += cell;
  TiXmlElement* style = Element(m_pageElement, "VisualStyle");
  TiXmlElement* colour = Element(style, "Color");
  CString colourText = ReportValue(tree, "BackgroundColor");
  const CProperty* backgrounds = tree->FindPropertyByName("Backgrounds", 1);
  // The alpha is optional. With it, a colour value of 255 and an alpha of 80 read "255 Alpha =
  // 80"; without it, the colour stands alone.
  if (const CProperty* alpha = backgrounds ? backgrounds->FindPropertyByName("BackgroundAlpha", 1) : nullptr)
    colourText.Format("%s Alpha = %s", ReportValue(tree, "BackgroundColor").GetString(), alpha->GetValue().GetString());
  SetText(colour, "Background", colourText);
  cell.Format("<td class=\"titletop\"><b>Color: </b>%s</td>", colourText.GetString());
  out += cell;
  const CProperty* background =
      backgrounds ? backgrounds->FindPropertyByKey("Root.Properties.Backgrounds.Background uid=\"0\"Path", 0) : nullptr;
  const CString path = background ? background->GetValue() : CString();
  // Either separator may come last. ReverseFind gives -1 for one that is missing, so the larger
  // position is the last separator of both kinds: for "media/img\sky.png" that is 9, and the name
  // is "sky.png". With no separator the whole path is the name.
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  const CString fileName = slash < 0 ? path : path.Mid(slash + 1);
  // An empty path, or one that ends in a separator, counts as no image. The XML gets the bare file
  // name, the HTML the full path.
  if (!fileName.IsEmpty()) {
    SetText(Element(style, "Image"), "Name", fileName);
    cell.Format("<td class=\"titletop\"><b>Background Image:</b>%s</td>", path.GetString());
    out += cell;
  }
  if (const CProperty* theme = tree->FindPropertyByName("ThemeID", 1)) {
    Element(m_pageElement, "Theme", theme->GetValue());
    cell.Format("<td class=\"titletop\"><b>Page Theme:</b>%s</td>", theme->GetValue().GetString());
    out += cell;
  }
  out += "</tr> </table> <p></p>";
  // The table opened here stays open: WritePageControlRows adds its rows and the closing tag. The
  // seven headings set the order in which the cells of a row must be written.
  out +=
      "<table> <tr class=\"header\"> <td class=\"header\">Control</td> \t<td class=\"header\">Label</td> <td "
      "class=\"header\">Digital Joins #</td> \t<td class=\"header\" >Analog Joins #</td> <td class=\"header\">Serial "
      "Joins #</td> \t<td class=\"header\">Page Flips</td> <td class=\"header\">Kelvo Object IDs </td> </tr>";
  cell.Format("<tr class=\"r1\"> <td class=\"lines\">Page</td> <td class=\"lines\">%s</td> ", name.GetString());
  out += cell;
  if (showJoins) {
    const struct {
      int id;
      const char* element;
      const char* colour;
    } kinds[] = {{8, "DigitalJoin", "blue"}, {7, "AnalogJoin", "red"}, {9, "SerialJoin", "gray"}};
    // The kinds are listed in the order of the table's columns: digital, analog, serial.
    for (const auto& kind : kinds) {
      const CPropertyList joins = ListedJoins(tree, kind.id);
      // A kind without joins still needs its empty cell, or the cells after it would slide one
      // column to the left. The XML gets no element for it.
      if (joins.empty()) {
        out += "<td class=\"lines\"></td>";
        continue;
      }
      TiXmlElement* element = Element(m_pageElement, kind.element);
      out += "<td class=\"lines\">";
      for (const CProperty* join : joins) {
        const CProperty* parent = join->GetParent();
        // A join in a nested group is told apart by the group's name, as in "(Mode) Press: 12".
        // One directly below Properties gets no prefix.
        const CString prefix = parent && parent->GetName() != "Properties" ? "(" + parent->GetName() + ")" : CString();
        cell.Format("%s %s: <font color='%s'> %s </font>", prefix.GetString(), join->GetName().GetString(), kind.colour,
                    join->GetValue().GetString());
        out += cell;
        Element(element, XmlName(join->GetName()).GetString(), join->GetValue());
      }
      out += "</td>";
    }
  }
  // The page's own row has nothing to show under Page Flips and Kelvo Object IDs, so both cells
  // stay blank.
  out += "<td class=\"lines\"> </td> <td class=\"lines\"> </td></tr>";
  AppendToReportFile(m_document, reportPath, out);
  return 0;
}

// Adds one table row and one Control element for each control that is not removed, sorted by name.
// It relies on the section writer having run first for the same page, both for the open table and
// for the page element.
void CDocumentationReport::WritePageControlRows(const CString& reportPath, CPrjItem* page, bool showJoins) {
  // Borrowed pointers: the children stay owned by the container, and sorting this list leaves the
  // container's own order alone.
  std::vector<const mySWF*> children;
  for (const auto& child : page->GetFlashContainer().Children())
    if (child && !child->Removed) children.push_back(child.get());
  auto sortText = [](const mySWF* c) {
    return ReportValue(c->PropertyRoot, "ObjectName") + "(" + ReportValue(c->PropertyRoot, "CategoryName") + ")";
  };
  // The comparison is by bytes, so "Button 10" comes before "Button 2" and capitals before small
  // letters. Being stable, the sort keeps controls with equal texts in the container's order. A
  // child without properties sorts as "()" and is dropped in the loop below.
  std::stable_sort(children.begin(), children.end(),
                   [&](const mySWF* a, const mySWF* b) { return std::string(sortText(a)) < std::string(sortText(b)); });
  CString rows;
  int counter = 0;
  bool odd = false;
  for (const mySWF* child : children) {
    const CProperty* root = child->PropertyRoot;
    if (!root) continue;
    // Counted after the test for properties, so Index runs from 1 without gaps. It is the place in
    // the sorted report, not in the container.
    ++counter;
    TiXmlElement* control = Element(m_pageElement, "Control");
    const CProperty* objectName = root->FindPropertyByName("ObjectName", 1);
    // The name may be stored under either spelling; the second is tried only when the first is
    // missing.
    if (!objectName) objectName = root->FindPropertyByName("Object_Name", 1);
    SetText(control, "Name", objectName ? objectName->GetValue() : CString());
    control->SetAttribute("Index", counter);
    TiXmlElement* position = Element(control, "Position");
    SetText(Element(position, "X"), "Pixels", ReportValue(root, "Left"));
    SetText(Element(position, "Y"), "Pixels", ReportValue(root, "Top"));
    TiXmlElement* size = Element(control, "Size");
    SetText(Element(size, "Width"), "Pixels", ReportValue(root, "Width"));
    SetText(Element(size, "Height"), "Pixels", ReportValue(root, "Height"));
    if (const CProperty* category = root->FindPropertyByName("CategoryName", 1))
      Element(control, "Type", category->GetValue());
    CString cell;
    if (objectName) {
      cell.Format("\n <tr class=\"%s\"> <td class=\"lines\">%s (%s)</td>", odd ? "r1" : "r0",
                  objectName->GetValue().GetString(), ReportValue(root, "CategoryName").GetString());
      rows += cell;
    }
    odd = !odd;
    // The label, and the joins its markup names.
    CString cells[3];
    const CProperty* labelProperty = root->FindPropertyByName("Label", 1);
    if (!labelProperty) {
      rows += "<td class=\"lines\"></td>";
    } else {
      CString label = labelProperty->GetValue();
      // These two kinds of control keep a label per mode. The one of mode 0 replaces the plain
      // Label value where it is found; otherwise the plain value stays.
      const char* key = root->GetName() == "Advanced Button"
                            ? "Root.Properties.Modes.Mode uid=\"0\".NormalModeState.Label"
                        : root->GetName() == "Multi-Mode Button" ? "Root.Properties.Modes.Mode uid=\"0\".Label"
                                                                 : nullptr;
      if (key)
        if (const CProperty* mode = root->FindPropertyByKey(key, 0)) label = mode->GetValue();
      const bool tagged = label.Find("<nwxd>") >= 0 || label.Find("<nwxa>") >= 0 || label.Find("<nwxs>") >= 0;
      if (!tagged) {
        // Plain text must not go through LabelMarkupToText, which would return only a blank for a
        // label without FONT tags.
        rows += "<td class=\"lines\">" + (label.Find("<FONT") >= 0 ? LabelMarkupToText(label) : label) + "</td>";
      } else {
        const struct {
          const char* open;
          const char* element;
          const char* child;
        } tags[] = {{"<nwxd>", "DigitalJoin_nwxd", "NWXD"},
                    {"<nwxa>", "AnalogJoin_nwxa", "NWXA"},
                    {"<nwxs>", "SerialJoin_nwxs", "NWXS"}};
        for (int k = 0; k < 3; ++k) {
          const int at = label.Find(tags[k].open);
          if (at < 0) continue;
          // The join number stands between the opening tag, 6 characters long, and the next
          // question mark: in "<nwxd>12?" the mark is at 8, so Mid(6, 2) gives "12". Without a
          // question mark the tag is passed over in both files. Only the first tag of each kind is
          // read.
          const int stop = label.Find('?', at + 6);
          if (stop < 0) continue;
          const CString number = label.Mid(at + 6, stop - at - 6);
          if (showJoins) {
            if (k == 0) {
              // The cell is left open on purpose: the join properties further down may continue
              // it, and it is closed after them.
              cells[0].Format("<td class=\"lines\">Digital Join: <font color='blue'> %s </font>", number.GetString());
            } else if (k == 1) {
              CString format;
              // These are texts to search for in the label, not formats applied here. A label that
              // contains "%7d" is listed as Signed Integer. If several occur, the last in this
              // table wins; if none does, the format stays empty.
              const char* const formats[][2] = {{"%3.5f", "Floating point"},
                                                {"%7d", "Signed Integer"},
                                                {"%65535.2p", "Percentage"},
                                                {"%r", "Raw"},
                                                {"%5u", "Unsigned Integer"},
                                                {"%2x", "Hexadecimal"},
                                                {"%t", "Time"}};
              for (const auto& f : formats)
                if (label.Find(f[0]) >= 0) format = f[1];
              cells[1].Format("<td class=\"lines\">Analog Join: <font color='red'> %s </font>Format: %s",
                              number.GetString(), format.GetString());
            } else {
              cells[2].Format("<td class=\"lines\">Serial Join: <font color='gray'> %s </font>", number.GetString());
            }
          }
          // The number from the markup goes into the XML whether or not joins are shown; showJoins
          // governs only the HTML cell here.
          Element(Element(control, tags[k].element), tags[k].child, number);
        }
        CString visible = LabelMarkupToText(label);
        visible.Trim();
        if (!visible.IsEmpty()) rows += "<td class=\"lines\">" + visible + "</td>";
      }
    }
    // The join properties of each kind continue the cells.
    const struct {
      int id;
      const char* element;
      const char* first;
      const char* next;
      const char* empty;
    } kinds[] = {{8, "DigitalJoin", "<td class=\"lines\"> %s: <font color='blue'> %s </font>",
                  " %s: <font color='blue'> %s </font>", "<td class=\"lines\">"},
                 {7, "AnalogJoin", " <td class=\"lines\"> %s: <font color='red'> %s </font>",
                  " %s: <font color='red'> %s </font>", "<td class=\"lines\"></td>"},
                 {9, "SerialJoin", "<td class=\"lines\"> %s: <font color='gray'> %s </font>",
                  " %s: <font color='gray'> %s </font>", "<td class=\"lines\"> </td>"}};
    for (int k = 0; k < 3; ++k) {
      const CPropertyList joins = ListedJoins(root, kinds[k].id);
      TiXmlElement* element = joins.empty() ? nullptr : Element(control, kinds[k].element);
      for (const CProperty* join : joins) {
        if (showJoins) {
          Element(element, XmlName(join->GetName()).GetString(), join->GetValue());
          // Whether a cell is already open decides the format: the first one opens a cell, the
          // next one continues it. With a digital tag of 12 in the label and a join property Press
          // of 5, the single cell reads "Digital Join: 12 Press: 5".
          cell.Format(cells[k].Find("<td") < 0 ? kinds[k].first : kinds[k].next, join->GetName().GetString(),
                      join->GetValue().GetString());
          cells[k] += cell;
        } else {
          // An assignment, not an append: with joins hidden, any number of them leaves just one
          // opened, blank cell, which is closed below.
          cells[k] = "<td class=\"lines\">";
        }
      }
      if (joins.empty())
        cells[k] = cells[k].IsEmpty() ? CString(kinds[k].empty) : cells[k] + "</td>";
      else
        cells[k] += "</td>";
      rows += cells[k];
    }
    const CProperty* flip = root->FindPropertyByName("Page Flip", 0);
    // The value "(None)" means that no flip is set, and it is treated like a missing property: a
    // blank cell and no XML element. Flips are listed even when joins are not shown.
    if (flip && flip->GetValue() != "(None)") {
      Element(control, XmlName(flip->GetName()).GetString(), flip->GetValue());
      rows += "<td class=\"lines\"> " + flip->GetValue() + "</td>";
    } else {
      rows += "<td class=\"lines\"> </td>";
    }
    const CProperty* id = showJoins ? root->FindPropertyById(48) : nullptr;
    if (id && !id->IsReadOnly()) {
      const int number = std::atoi(id->GetValue());
      // A number of zero or below still appears in the HTML cell but is kept out of the XML.
      if (number > 0) Element(m_pageElement, XmlName(id->GetName()).GetString(), id->GetValue());
      cell.Format("<td class=\"lines\"> <font color='green'> %d </font></td></tr>", number);
      rows += cell;
    } else {
      rows += "<td class=\"lines\"> </td></tr>";
    }
  }
  // Closes the table that WritePageReportSection opened, also when the page has no controls.
  rows += "</table>";
  AppendToReportFile(m_document, reportPath, rows);
}

}  // namespace qv::compile
