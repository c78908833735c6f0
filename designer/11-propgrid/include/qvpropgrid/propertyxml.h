// Property XML: a property tree, or one branch of it, as the XML that the
// rich graphics controls, their pages and exported projects use, and the
// reading of such XML back into the rows of a tree.
//
// Two forms share one writer (WriteChildrenXml):
// - the container form carries full file paths and records on each file
//   row the path it wrote;
// - the export form carries paths relative to the project's working folder,
//   writes state selections as numbers and leaves out rows not saved.
// Layout: three blanks of indentation per level, "\n" line ends; the only
// "\r\n" follows the export form's outer start tag.
//
// Text content is escaped (&, <, >) and a CDATA section never holds "]]>",
// so the output is well-formed XML whatever the values hold. Attribute
// texts are written as they are (the rows keep them as formed attributes).
//
// Reading is outside input: the text is bounded (kMaxXmlBytes, nesting
// kMaxXmlDepth) and parsed with TinyXML; a failure gives an error naming
// the file and line and changes no row.
#pragma once

#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvproperties/property.h"

// What the writer needs of the project and the program.
class IPropertyXmlContext {
 public:
  virtual ~IPropertyXmlContext() = default;
  // Every writer gives an empty text while no project is open.
  virtual bool HasOpenDocument() const = 0;
  // Hidden rows are written too while this is on.
  virtual bool IncludeHidden() const { return false; }
  // The position of the named page among the project's pages; 0 for none.
  virtual int GetPageIndex(const CString& name) const = 0;
  // The name of the page at a position ("" for none); for reading.
  virtual CString GetPageName(int index) const = 0;
  // The index of a theme in the project's theme list by file name, -1 when
  // absent; and the list itself.
  virtual int FindProjectThemeIndex(const CString& file) const = 0;
  virtual std::vector<CString> GetProjectThemes() const = 0;
  // The temporary folder of the control packages and the project's working
  // sub-folder ("\Pelix\<title>").
  virtual CString GetControlsTempFolder() const = 0;
  virtual CString GetWorkingSubFolder() const = 0;
  virtual bool FileExists(const CString& path) const = 0;
  // The image (6), SWF (36) or sound (47) path of a rich control's
  // container child record.
  virtual CString GetLinkedChildPath(const CLinkedContainerChild* child, int kind) const = 0;
};

class CPrjDoc;

namespace qv::propgrid {

// The writer's view of an open project: its pages and themes, the
// controls' temporary folder given, and whether hidden rows are written.
class CDocumentXmlContext final : public IPropertyXmlContext {
 public:
  CDocumentXmlContext(CPrjDoc& document, CString tempFolder, bool includeHidden = false)
      : m_doc(document), m_temp(std::move(tempFolder)), m_includeHidden(includeHidden) {}
  bool HasOpenDocument() const override { return true; }
  bool IncludeHidden() const override { return m_includeHidden; }
  int GetPageIndex(const CString& name) const override;
  CString GetPageName(int index) const override;
  int FindProjectThemeIndex(const CString& file) const override;
  std::vector<CString> GetProjectThemes() const override;
  CString GetControlsTempFolder() const override { return m_temp; }
  CString GetWorkingSubFolder() const override;
  bool FileExists(const CString& path) const override;
  CString GetLinkedChildPath(const CLinkedContainerChild* child, int kind) const override;

 private:
  CPrjDoc& m_doc;
  CString m_temp;
  bool m_includeHidden;
};

// Saves an XML text to a file as the XML library writes the parsed
// document. An error text naming the file when the text is no XML or the
// file cannot be written ("File '<path>' was not saved"); empty when saved.
CString SaveXmlFile(const CString& path, const CString& text);

constexpr size_t kMaxXmlBytes = 16u << 20;
constexpr int kMaxXmlDepth = 64;

CString GetObjectPropertyXml(CProperty* node, const CString& branch, bool wrap, const IPropertyXmlContext& context);
CString GetObjectPropertyExportXml(CProperty* node, const CString& branch, bool wrap,
                                   const IPropertyXmlContext& context);
CString WriteChildrenXml(CProperty* node, int level, bool exportForm, bool choiceChildren,
                         const IPropertyXmlContext& context);
CString GetNestedElementXml(CProperty* node, const IPropertyXmlContext& context);
CString GetValueWithSwfFolder(const CProperty* node, const IPropertyXmlContext& context);
CString GetAttributeValue(const CProperty* node, const CString& name);
bool IsAllDigits(const CString& text);

struct XmlReadResult {
  int stored = 0;
  CString error;  // "<file>: line N: ..." when the text was refused
};
// Stores the values of the XML's elements into the rows of the tree below
// `root` with the same tags (the inverse of the container form written
// unwrapped or wrapped: a wrapper element of the root's tag is entered).
XmlReadResult ReadPropertyXml(CProperty* root, const std::string& text, const CString& fileName,
                              const IPropertyXmlContext& context);

}  // namespace qv::propgrid
