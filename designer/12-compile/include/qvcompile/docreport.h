// The project documentation report: an XML description of the project, its
// chosen pages, their objects and hard keys (built with TinyXML), saved
// beside the HTML report and turned into it by the program's stylesheet
// "quorvel.xsl" (libxslt).
//
// The report lives in a folder beside the project named after its title
// with ".doc": the project /p/Demo.qvp gets /p/Demo.doc/Demo.htm, its XML
// /p/Demo.doc/Demo.xml and, with the graphics option, a picture per page
// (/p/Demo.doc/<page>.JPG).
//
// The XML, in this order (names literal; an element whose value is empty
// has no text node):
//   <?xml version='1.0'?>
//   project: logo, name, filename, designer, job, dealer, comments,
//            additional, then one "page" per documented page:
//   page (attribute subpage="yes"/"no"): [join], name, description,
//            [graphic (width, height)], the objects kind by kind (digital,
//            analog, serial, subpages, each when its option is on), the
//            hard keys (pages only, panels with hard keys);
//   object: [join], type, [theme], text, color, font, description,
//            templatedata, flip, mode (indirecttext, scrolltext, analog,
//            modenumber, activity);
//   HardKeys: Button, HardKeysJoin, PageFlip, HardTemplateData.
// "join" elements appear only when join numbers are shown; a shown
// subpage reference is followed by the objects of its subpage, their
// types prefixed "+" and their joins offset by the reference's offsets.
//
// Everything runs on the user-interface thread; messages go through the
// program's message box (quiet mode shows none).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"

class CPrjDoc;
class CPrjItem;
class CDrawObj;
class TiXmlElement;
class TiXmlDocument;

namespace qv::compile {

// The report's sections as the documentation dialog chose them.
struct DocReportOptions {
  bool digital = true;
  bool subpages = true;
  bool analog = true;
  bool serial = true;
  bool additional = true;
  bool themeStyle = true;
  bool graphics = false;
};

class CDocumentationReport {
 public:
  // `programFolder` holds the stylesheet "quorvel.xsl" and the logo
  // "LOGOGR.JPG" the report names.
  CDocumentationReport(CPrjDoc& document, const DocReportOptions& options, const CString& programFolder);
  ~CDocumentationReport();
  CDocumentationReport(const CDocumentationReport&) = delete;
  CDocumentationReport& operator=(const CDocumentationReport&) = delete;

  // The whole report: asks before an existing report is overwritten (No:
  // -1), creates the report folder, builds the XML of the pages named in
  // the list (matched without regard to case, in the project's page
  // order), saves it (-1 when it cannot be written) and transforms it into
  // the HTML report (-2 when that fails). 0 when the report was written.
  // While it builds, objects show their join numbers as `showJoins` says
  // and no group marks; both come back as they were.
  int Build(const std::vector<CString>& pageNames, const CString& reportPath, bool showJoins);

  // The steps, for the report command and tests.
  // Builds the XML document in memory.
  void BuildXml(const std::vector<CString>& pageNames, const CString& reportPath, bool showJoins);
  // The XML as it is saved.
  std::string GetXmlText() const;
  // Saves it as the report path with the extension "xml": 0, or -1 after
  // "Couldn't create %s. File in use by another application or disk full.".
  int SaveXml(const CString& reportPath);
  // Transforms the XML with the stylesheet into the HTML report: 0, or -1
  // (a missing or unreadable stylesheet says "%s not found in expected
  // location"; an HTML file that cannot be written says "Couldn't create
  // %s.  File in use by another application,  disk full, or stylesheet
  // invalid.").
  int Transform(const CString& reportPath);

  CString GetStylesheetPath() const;

  // The report of a project file: its folder, the title with ".doc", the
  // file name with the extension "htm". Empty for a path without an
  // extension.
  static CString ReportPathFor(const CString& projectPath);
  // The XML file beside the report.
  static CString XmlPathFor(const CString& reportPath);
  // Texts of objects and keys: carriage returns removed, line feeds and
  // "|" become one blank, never at the start or after a blank.
  static CString CleanText(const CString& text);
  // The output encoding a content-type attribute names: the text after
  // its first "="; "UTF-16" when there is none or it stands first.
  static CString EncodingOfContentType(const CString& content);

  // The page report of a Kelvo Graphics project: the HTML report written
  // piece by piece (title block, each page's section and its controls'
  // rows) and its XML beside it. 0, or -1 when the XML was not saved.
  // With the graphics option each page's section shows the page's
  // picture (see CapturePagePictures).
  int BuildPageReport(const std::vector<CString>& pageNames, const CString& reportPath, bool showJoins);
  // The pictures of the listed pages (the hidden first page item is never
  // one), drawn as their containers show them, with or without the joins
  // as `showJoins` says: "images/<project title>_<page>.jpg" in the report
  // folder. The number written.
  int CapturePagePictures(const std::vector<CString>& pageNames, const CString& reportPath, bool showJoins);
  // Where CapturePagePictures puts a page's picture.
  CString PagePicturePath(const CString& reportPath, const CString& pageName) const;
  static CString GetPageReportHead();
  // The visible text of a label's markup (formatting and join tags gone).
  static CString LabelMarkupToText(const CString& label);

 private:
  int WritePageReportSection(CPrjItem* page, const CString& reportPath, bool showJoins);
  CString PagePictureName(const CString& pageName) const;
  void WritePageControlRows(const CString& reportPath, CPrjItem* page, bool showJoins);
  void AddPage(CPrjItem* page, const CString& reportPath, bool showJoins);
  void AddPageObjects(CPrjItem* page, bool nested, int analogOffset, int digitalOffset, int serialOffset,
                      std::vector<const CPrjItem*>& listing);
  void AddObjectKind(const std::vector<CDrawObj*>& objects, int kind, bool nested, int analogOffset, int digitalOffset,
                     int serialOffset, std::vector<const CPrjItem*>& listing);
  void AddPageHardKeys(CPrjItem* page);

  CPrjDoc& m_document;
  DocReportOptions m_options;
  CString m_programFolder;
  bool m_showJoins = false;
  std::unique_ptr<TiXmlDocument> m_xml;
  TiXmlElement* m_pageElement = nullptr;
};

}  // namespace qv::compile
