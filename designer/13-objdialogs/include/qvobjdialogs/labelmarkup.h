// Label markup: the rich text of a label, kept in its stored form and
// edited in an edit form that a web view can show and edit.
//
// Stored form (what the object text holds and the compile reads): text and
// tags without HTML, HEAD or BODY, without line breaks; upper-case HTML
// tags; `<FONT size="N" face="F" color="C">` with quoted values in that
// order; B, I, U for emphasis; quoted align values; join values as
// `<nwxa>J?F</nwxa>`, `<nwxs>J?T</nwxs>` and `<nwxd>J?ON:OFF</nwxd>`.
//
// Edit form: the same content as an HTML document; FONT tags carry size
// and face as style (`FONT-SIZE:Npx; FONT-FAMILY:F`), and every join value
// is a `local://` link around a `qvp:nwx*` value element around its visible
// value `&lt;A$J?F&gt;` (the kind markers A$, S$, D$ are reserved in label
// text for that reason).
//
// Every operation is a plain string operation; "replace" replaces every
// occurrence left to right without rescanning what it put in. The FONT tag
// rewriting reads and updates the current face, size and colour, as the
// editor's toolbar shows them.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"

namespace qv::objdialogs {

// A join value's kind, as the join buttons and the end search count them.
enum JoinKind { kJoinAnalog = 0, kJoinSerial = 1, kJoinDigital = 2 };

// The parts of one stored join element.
struct JoinTagParts {
  bool ok = false;  // false: the element could not be read (a digital element needs its "?")
  CString element;  // the element text (a serial one with an empty text loses its "?")
  CString join;     // the join number, without its kind marker
  CString format;   // analog display format
  CString text;     // serial default text
  CString on, off;  // digital texts
};

class CLabelMarkup {
 public:
  // Face, size and colour in effect: the object's when the editor opens,
  // then those of the last FONT tag that gave them.
  CString face = qv::kDefaultFaceName;
  CString size = "18";
  CString color = "#ffffff";
  int sizeValue = 18;

  // The sizes of the size combo, and the 67 steps of the Up and Dn buttons.
  static const std::vector<int>& SizeComboRows();
  static const std::vector<int>& SizeSteps();

  // ---- FONT tags ----
  // Spelling variants of FONT tags and their attributes made regular.
  static CString NormalizeFontTags(CString text);
  // The face, size and colour of the text's first FONT tag become current.
  void ReadLeadingFontAttributes(const CString& text);
  // One FONT start tag in edit form (style) or stored form (attributes).
  CString RewriteFontTag(const CString& tag, bool editForm);
  // Every FONT start tag of a stored text in edit form.
  CString FontTagsToEditForm(const CString& objectText);
  // Every FONT start tag of edit HTML in stored form.
  CString FontTagsToStoredForm(CString html);
  // The size, face and color values and the align values quoted.
  static CString QuoteAttributes(CString html);
  static CString QuoteAttributeValues(CString html, const char* name);

  // ---- join values ----
  static CString StripFormatting(CString text);
  static CString EscapeJoinText(CString text);
  static JoinTagParts ParseJoinTag(const CString& element);
  // Stored join elements as links with value elements.
  static CString ToEditHtml(CString document);
  static CString NormalizeTagCase(CString html);
  static CString NormalizeEditHtml(CString html);
  static CString GetVisibleJoinValue(const CString& run);
  // Edit HTML (or a source text) back to the stored form; the kind markers
  // are still in the join values.
  static CString FromEditHtml(CString html);
  static int FindJoinValueEnd(const CString& text, int start, JoinKind kind);
  // Every marked join value in exactly one element.
  static CString WrapJoinValues(CString text);
  static CString RemoveKindMarkers(CString text);

  // ---- sizes ----
  // One size step up (down false) or down from a size text such as "18px";
  // the result as "Npx", and the current size takes it.
  CString NextSizeStep(const CString& sizeText, bool down);

  // ---- what a web view writes ----
  // The body HTML a web engine writes back, in the edit control's dialect:
  // upper-case HTML tags, lower-case links and join elements, upper-case
  // style properties, a paragraph's text alignment as an align value, no
  // comments, and no quotes around a font family.
  static CString FromWebEngine(const CString& html);

  // ---- the editor's sequences ----
  // The edit-form document the editor opens for a stored label (the
  // current face, size and colour are the object's; they become the
  // initial ones).
  CString OpenDocument(CString objectText);
  // The stored label for an edited document; bodyText is the document's
  // plain text (a document without text stores an empty label).
  CString StoredText(CString documentHtml, const CString& bodyText);
  // The source view's text for an edited document (markers kept).
  CString SourceText(CString documentHtml);
  // The edit-form document for a source text.
  CString DocumentFromSource(const CString& sourceText);

  CString initialFace = qv::kDefaultFaceName;
  CString initialSize = "18";
  CString initialColor = "#ffffff";
};

// ---- join values in the editor and their dialog ----
// The shown form of a typed text (entities) and the form it takes in a
// link and a value attribute.
CString JoinDisplayForm(CString text);
CString JoinLinkForm(CString displayForm);
// The edit-form snippet of one join value.
CString AnalogJoinSnippet(const CString& join, const CString& format);
CString SerialJoinSnippet(const CString& join, const CString& text);
CString DigitalJoinSnippet(const CString& join, const CString& on, const CString& off);
// The first character the label markup reserves in a typed text, or 0.
char FirstReservedCharacter(const CString& text);
// The message shown for a reserved character.
CString ReservedCharacterMessage(char c);
// The value a join link names (A$J?F, S$J?T, D$J?ON:OFF).
CString UrlToJoinValue(const CString& link);
// The value a snippet names.
CString LinkToJoinValue(const CString& snippet);
// A join link for the HTML of a selected join value.
CString BuildJoinLink(CString link, const CString& html);

// What a join link gives the join value dialog when it re-edits a value.
struct JoinLinkValues {
  JoinKind kind = kJoinAnalog;
  bool found = false;  // a kind was named
  CString join, format, text1, text2;
};
JoinLinkValues ParseJoinLink(const CString& link);

}  // namespace qv::objdialogs
