// The conversions of the label markup between its stored and edit forms,
// and the string work of the join values (qvobjdialogs/labelmarkup.h).
#include "qvobjdialogs/labelmarkup.h"

#include <cctype>
#include <cstring>
#include <cstdlib>

namespace qv::objdialogs {

namespace {

CString Fmt(const char* format, const char* a) { return CString(qv::StrFormat(format, a)); }

// The value of a quoted attribute of a tag, searched without regard to case
// after the tag's first character: from one past the equals sign (its
// opening quote) to the next double quote; found false when absent.
bool AttributeValue(const CString& tag, const char* name, CString& value) {
  // The lower-case copy is only searched. The value is cut from the tag itself and keeps its own
  // case.
  CString lower = tag;
  lower.MakeLower();
  const int at = lower.Find(name, 1);
  if (at < 0) return false;
  // In <FONT size="14"> the name "size=" is found at 6, so start is 6 + 5 + 1 = 12, the first
  // character after the quote. On failure the value is left untouched, which RewriteFontTag relies
  // on.
  const int start = at + static_cast<int>(std::strlen(name)) + 1;
  if (start > tag.GetLength()) return false;
  const int end = tag.Find('"', start);
  if (end < 0) return false;
  value = tag.Mid(start, end - start);
  return true;
}

// Whether the text holds A$, S$ or D$.
bool StartsWithNoCase(const CString& text, int at, const char* prefix) {
  // Compares just the characters at the given position, ignoring case. A position outside the text
  // or too close to its end gives false.
  const int n = static_cast<int>(std::strlen(prefix));
  return at >= 0 && at + n <= text.GetLength() && text.Mid(at, n).CompareNoCase(prefix) == 0;
}

void Erase(CString& text, const char* what) { text.Replace(what, ""); }

}  // namespace

const std::vector<int>& CLabelMarkup::SizeComboRows() {
  static const std::vector<int> rows = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 36, 48, 72};
  return rows;
}

// Holds 1 to 7, the combo's rows from 8 to 72, then 80 to 500 in tens. NextSizeStep needs the list
// in ascending order, so a new combo row has to keep it that way.
const std::vector<int>& CLabelMarkup::SizeSteps() {
  static const std::vector<int> steps = [] {
    std::vector<int> s;
    for (int n = 1; n <= 7; ++n) s.push_back(n);
    for (int n : SizeComboRows()) s.push_back(n);
    for (int n = 80; n <= 500; n += 10) s.push_back(n);
    return s;
  }();
  return steps;
}

// ---------------------------------------------------------------- FONT tags

CString CLabelMarkup::NormalizeFontTags(CString text) {
  text.Replace("  ", " ");
  text.Replace("= ", "=");
  text.Replace(" =", "=");
  for (const char* name : {"face=", "size=", "color="}) {
    const CString quoted = CString("\"") + name;
    for (int at = text.Find(quoted); at >= 0; at = text.Find(quoted, at + 2)) text.Insert(at, ' ');
  }
  // Later steps such as FontTagsToStoredForm and StripFormatting look for the upper-case spelling
  // only.
  text.Replace("<font", "<FONT");
  text.Replace("<Font", "<FONT");
  text.Replace("</font>", "</FONT>");
  text.Replace("</Font>", "</FONT>");
  return text;
}

// The values are read by name from the first FONT start tag, so a label
// whose first tag lists its attributes in another order (the editor's own
// opening run writes face first) still opens with its own size.
void CLabelMarkup::ReadLeadingFontAttributes(const CString& text) {
  // A text without a quoted size anywhere changes nothing, so face and color keep their earlier
  // values as well.
  if (text.IsEmpty() || text.Find("size=\"") < 0) return;
  int start = text.Find("<FONT");
  if (start < 0) start = text.Find("<font");
  if (start < 0) return;
  const int end = text.Find('>', start);
  if (end < 0) return;
  const CString tag = text.Mid(start, end - start + 1);
  CString value;
  // An attribute missing from the tag leaves its field as it was.
  if (AttributeValue(tag, "size=", value)) size = value;
  if (AttributeValue(tag, "face=", value)) face = value;
  if (AttributeValue(tag, "color=", value)) color = value;
}

// Reads a FONT tag in either form and writes it in the one asked for. <FONT size="14"
// face="Arial"> becomes <FONT style="FONT-SIZE:14px; FONT-FAMILY:Arial"> for editing, and the same
// call with editForm false turns it back.
CString CLabelMarkup::RewriteFontTag(const CString& tag, bool editForm) {
  const CString oldColor = color, oldSize = size, oldFace = face;
  CString c, s, f;
  if (const int at = tag.Find("FONT-SIZE:", 1); at >= 0) {
    const int px = tag.Find("px", at + 10);
    if (px >= 0) s = tag.Mid(at + 10, px - at - 10).Trim();
  }
  if (const int at = tag.Find("FONT-FAMILY:", 1); at >= 0) {
    int end = tag.Find(';', at + 12);
    if (end < 0) end = tag.Find('"', at + 12);
    if (end >= 0) f = tag.Mid(at + 12, end - at - 12).Trim();
  }
  // Run after the style has been read, so a plain attribute wins over the style's value, and an
  // absent one leaves that value in place.
  AttributeValue(tag, "color=", c);
  AttributeValue(tag, "size=", s);
  AttributeValue(tag, "face=", f);
  const int value = std::atoi(s.GetString());
  CString out = "<FONT";
  if (editForm) {
    // The size opens the style's quote. The face closes it, or the branch below does when there is
    // no face.
    if (!s.IsEmpty()) out.AppendFormat(" style=\"FONT-SIZE:%dpx", value);
    if (!f.IsEmpty())
      out += s.IsEmpty() ? Fmt(" style=\"FONT-FAMILY:%s\"", f) : Fmt("; FONT-FAMILY:%s\"", f);
    else if (!s.IsEmpty())
      out += "\"";
    if (!c.IsEmpty()) out += Fmt(" color=\"%s\"", c);
  } else {
    if (!s.IsEmpty()) out.AppendFormat(" size=\"%d\"", value);
    if (!f.IsEmpty()) out += Fmt(" face=\"%s\"", f);
    if (!c.IsEmpty()) out += Fmt(" color=\"%s\"", c);
  }
  out += ">";
  // The fields follow the latest tag that named each property, so after a walk over a text they
  // describe its last settings. sizeValue moves together with size.
  color = c.IsEmpty() ? oldColor : c;
  face = f.IsEmpty() ? oldFace : f;
  if (s.IsEmpty()) {
    size = oldSize;
  } else {
    size = s;
    sizeValue = value;
  }
  return out;
}

CString CLabelMarkup::FontTagsToEditForm(const CString& objectText) {
  ReadLeadingFontAttributes(objectText);
  CString html = objectText;
  html.Replace("= ", "=");
  html.Replace(" =", "=");
  // DocumentFromSource passes text that has not been through NormalizeFontTags, so lower-case tags
  // can turn up here.
  auto next = [&](int from) {
    const int at = html.Find("<FONT ", from);
    return at >= 0 ? at : html.Find("<font ", from);
  };
  for (int at = next(0); at >= 0;) {
    const int end = html.Find('>', at);
    if (end < 0) break;
    const CString tag = RewriteFontTag(html.Mid(at, end - at + 1), true);
    html.Delete(at, end - at + 1);
    html.Insert(at, tag);
    // Goes on behind the rewritten tag, whose length may differ from the old one, so no tag is
    // converted twice. A tag without ">" ends the walk and stays as it is.
    at = next(at + tag.GetLength());
  }
  return html;
}

CString CLabelMarkup::FontTagsToStoredForm(CString html) {
  for (int at = html.Find("<FONT "); at >= 0;) {
    const int end = html.Find('>', at);
    if (end < 0) break;
    const CString tag = RewriteFontTag(html.Mid(at, end - at + 1), false);
    html.Delete(at, end - at + 1);
    html.Insert(at, tag);
    at = html.Find("<FONT ", at + tag.GetLength());
  }
  return html;
}

// Has to run before FontTagsToStoredForm: AttributeValue skips one character as the opening quote
// and needs a closing one.
CString CLabelMarkup::QuoteAttributes(CString html) {
  html.Replace("align=left", "align=\"left\"");
  html.Replace("align=center", "align=\"center\"");
  html.Replace("align=right", "align=\"right\"");
  for (const char* name : {"size=", "face=", "color="}) html = QuoteAttributeValues(html, name);
  return html;
}

CString CLabelMarkup::QuoteAttributeValues(CString html, const char* name) {
  const int n = static_cast<int>(std::strlen(name));
  for (int at = html.Find(name, 1); at >= 0; at = html.Find(name, at)) {
    const int value = at + n;
    if (value < html.GetLength() && html[value] == '"') {
      at = value + 1;
      continue;
    }
    // In size=14 face= the quotes go in before the 1 and before the next space, giving size="14"
    // face=. An unquoted value ends at a space or ">".
    html.Insert(value, '"');
    int end = value + 1;
    while (end < html.GetLength() && html[end] != ' ' && html[end] != '>') ++end;
    html.Insert(end, '"');
    at = end + 1;
  }
  return html;
}

// -------------------------------------------------------------- join values

CString CLabelMarkup::StripFormatting(CString text) {
  // Removes the first FONT tag and the first closing one, but every bold, italic and underline
  // tag. A FONT tag that is never closed by ">" makes the whole result empty.
  if (const int at = text.Find("<FONT "); at >= 0) {
    const int end = text.Find('>', at);
    if (end < 0) return CString();
    text.Delete(at, end - at + 1);
  }
  if (const int at = text.Find("</FONT>"); at >= 0) text.Delete(at, 7);
  for (const char* tag : {"<B>", "</B>", "<I>", "</I>", "<U>", "</U>"}) Erase(text, tag);
  return text;
}

// Prepares a value for a link. "A &lt; B" becomes "A ~lt; B", which ParseJoinLink turns back into
// "A < B". JoinLinkForm makes the same replacements, so the two must stay alike.
CString CLabelMarkup::EscapeJoinText(CString text) {
  Erase(text, "&amp;");
  text.Replace("&lt;", "~lt;");
  text.Replace("&gt;", "~gt;");
  Erase(text, "&nbsp; ");
  Erase(text, "&quot;");
  return text;
}

// Splits <nwxa>A$12?%d</nwxa> into join "12" and format "%d". The early returns leave ok unset,
// and ToEditHtml then passes over the element.
JoinTagParts CLabelMarkup::ParseJoinTag(const CString& element) {
  JoinTagParts p;
  p.element = element;
  CString e = element;
  // Cuts the start tag off: everything through the last ">" at or before q.
  auto cutStart = [&](int q) {
    const int gt = e.Left(q + 1).ReverseFind('>');
    if (gt >= 0) e.Delete(0, gt + 1);
  };
  const bool digital = element.Find("<nwxd>") >= 0 && element.Find("<nwxa>") < 0 && element.Find("<nwxs>") < 0;
  if (!digital) {
    const bool analog = element.Find("<nwxa>") >= 0;
    const char* end = analog ? "</nwxa>" : "</nwxs>";
    const char* endOpen = analog ? "</nwxa" : "</nwxs>";
    if (!analog && element.Find("<nwxs>") < 0) return p;
    int q = e.Find('?');
    const bool question = q >= 0;
    if (!question) q = e.Find(end);
    if (q < 0) return p;
    cutStart(q);
    // Searched again because cutting the start tag has moved every position.
    q = question ? e.Find('?') : e.Find(end);
    if (q < 0) return p;
    p.join = e.Left(q);
    Erase(p.join, analog ? "A$" : "S$");
    CString rest;
    if (question) {
      const int stop = e.Find(endOpen, q + 1);
      rest = stop < 0 ? e.Mid(q + 1) : e.Mid(q + 1, stop - q - 1);
    }
    if (analog) {
      p.format = rest;
    } else {
      p.text = rest;
      // With nothing after it the "?" is dropped from the element too. ToEditHtml then searches
      // for the bare join, and no stray "?" is left behind the visible value.
      if (rest.IsEmpty()) p.element.Remove('?');
    }
    p.ok = true;
    return p;
  }
  int q = e.Find('?');
  if (q < 0) return p;
  cutStart(q);
  q = e.Find('?');
  if (q < 0) return p;
  p.join = e.Left(q);
  Erase(p.join, "D$");
  int colon;
  // A FONT tag's style holds colons of its own, as in FONT-SIZE:14px, so the one that parts the on
  // text from the off text is looked for behind that tag.
  if (StartsWithNoCase(e, q + 1, "<FONT ")) {
    const int close = e.Find("\">", q);
    colon = close < 0 ? -1 : e.Find(':', close);
  } else {
    colon = e.Find(':', q);
  }
  // Without a colon the whole text is the on text and the off text stays empty.
  if (colon < 0) {
    const int stop = e.Find("</nwxd", q + 1);
    p.on = stop < 0 ? e.Mid(q + 1) : e.Mid(q + 1, stop - q - 1);
  } else {
    p.on = e.Mid(q + 1, colon - q - 1);
    const int stop = e.Find("</nwxd", colon + 1);
    p.off = stop < 0 ? e.Mid(colon + 1) : e.Mid(colon + 1, stop - colon - 1);
  }
  p.ok = true;
  return p;
}

CString CLabelMarkup::ToEditHtml(CString document) {
  if (document.Find("<nwx") < 0) return document;
  const int first = document.Find("<nwx");
  struct Kind {
    const char* start;
    const char* end;
    const char* marker;
    JoinKind kind;
  };
  for (const Kind& k : {Kind{"<nwxa>", "</nwxa>", "A$", kJoinAnalog}, Kind{"<nwxs>", "</nwxs>", "S$", kJoinSerial},
                        Kind{"<nwxd>", "</nwxd>", "D$", kJoinDigital}}) {
    // The search goes on 6 characters after the match. The new start tag carries a value
    // attribute, so it no longer matches the plain start tag and is not converted again.
    for (int at = document.Find(k.start, first); at >= 0; at = document.Find(k.start, at + 6)) {
      const int end = document.Find(k.end, at);
      if (end < 0) break;
      // The closing tags are 7 characters long.
      const CString element = document.Mid(at, end + 7 - at);
      const JoinTagParts p = ParseJoinTag(element);
      if (!p.ok) continue;
      CString d = p.element;
      // StoredText takes the markers out, so the raw value is searched without one when the
      // element has none. The visible value is given its marker either way.
      const bool marked = d.Find(k.marker) >= 0;
      const CString mark = marked ? CString(k.marker) : CString();
      CString raw, shown, attribute, link;
      const CString j = p.join;
      const char* const m = k.marker;
      if (k.kind == kJoinAnalog) {
        const bool question = element.Find('?') >= 0;
        raw = mark + j + (question ? "?" + p.format : CString());
        shown.Format("&lt;%s%s?%s&gt;", m, j.GetString(), p.format.GetString());
        const CString f2 = StripFormatting(p.format);
        attribute.Format("<nwxa value=\"A$%s?%s\">", j.GetString(), f2.GetString());
        link.Format("<a href=\"local://analog/?%s;%s\">", j.GetString(), f2.GetString());
      } else if (k.kind == kJoinSerial) {
        raw = mark + j + (p.text.IsEmpty() ? CString() : "?" + p.text);
        shown.Format("&lt;%s%s?%s&gt;", m, j.GetString(), p.text.GetString());
        const CString t2 = EscapeJoinText(StripFormatting(p.text));
        attribute.Format("<nwxs value=\"S$%s?%s\">", j.GetString(), t2.GetString());
        link.Format("<a href=\"local://serial/?%s;%s\">", j.GetString(), t2.GetString());
      } else {
        const bool colon = element.Find(':') >= 0;
        raw = mark + j + "?" + p.on + (colon ? ":" + p.off : CString());
        shown.Format("&lt;%s%s?%s:%s&gt;", m, j.GetString(), p.on.GetString(), p.off.GetString());
        const CString on2 = EscapeJoinText(StripFormatting(p.on)), off2 = EscapeJoinText(StripFormatting(p.off));
        attribute.Format("<nwxd value=\"D$%s?%s:%s\">", j.GetString(), on2.GetString(), off2.GetString());
        link.Format("<a href=\"local://digital/?%s;%s:%s\">", j.GetString(), on2.GetString(), off2.GetString());
      }
      // The raw value is replaced after the start tag only, so a join
      // number that also stands in the tag's name is not touched.
      const int inner = d.Find('>') + 1;
      CString body = d.Mid(inner);
      body.Replace(raw, shown);
      d = d.Left(inner) + body;
      d.Replace(k.start, attribute);
      // Replaces every identical element in the document at once, so a repeat further on is
      // already converted when the search gets there.
      document.Replace(element, link + d + "</a>");
    }
  }
  // The prefix is added last because the loops above look for the tags without it. FromEditHtml
  // takes it off again.
  document.Replace("<nwx", "<qvp:nwx");
  document.Replace("</nwx", "</qvp:nwx");
  return document;
}

CString CLabelMarkup::NormalizeTagCase(CString html) {
  html.Replace("<A ", "<a ");
  html.Replace("</A>", "</a>");
  for (const char* kind : {"A", "S", "D"}) {
    const CString upper = CString("QVP:NWX") + kind;
    CString lower = upper;
    lower.MakeLower();
    html.Replace("<" + upper, "<" + lower);
    html.Replace("</" + upper, "</" + lower);
  }
  return html;
}

CString CLabelMarkup::NormalizeEditHtml(CString html) {
  html.Remove('\n');
  html.Remove('\r');
  for (const char* gone : {"</BODY>", "</HTML>", "<?xml:namespace prefix = qvp />"}) Erase(html, gone);
  html.Replace("<A ", "<a ");
  // Only the closing link tags go here. FromEditHtml removes the opening ones, which it finds
  // through the lower-case spelling made above.
  Erase(html, "</A>");
  Erase(html, "</a>");
  // StripFormatting and FindJoinValueEnd know the short tags only.
  html.Replace("<EM>", "<I>");
  html.Replace("</EM>", "</I>");
  html.Replace("<STRONG>", "<B>");
  html.Replace("</STRONG>", "</B>");
  html = NormalizeTagCase(html);
  Erase(html, "</SPAN>");
  for (const char* name : {"<NWXA", "<NWXS", "<NWXD", "</NWXA", "</NWXS", "</NWXD"}) {
    CString lower = name;
    lower.MakeLower();
    html.Replace(name, lower);
  }
  return html;
}

CString CLabelMarkup::GetVisibleJoinValue(const CString& run) {
  const int lt = run.Find("&lt;");
  if (lt < 0) return CString();
  // The closing bracket is looked for in the last 6 characters, so an earlier one inside the value
  // does not end it. For &lt;A$5?%d&gt;, 14 long, the search starts at 8, finds 10 and returns
  // A$5?%d.
  const int from = run.GetLength() - 6 > 0 ? run.GetLength() - 6 : 0;
  const int gt = run.Find("&gt;", from);
  return gt < 0 || gt < lt + 4 ? run.Mid(lt + 4) : run.Mid(lt + 4, gt - lt - 4);
}

CString CLabelMarkup::FromEditHtml(CString html) {
  // Everything up to and including the BODY tag goes, and with it the style block that
  // OpenDocument put in front.
  if (const int body = html.Find("<BODY"); body >= 0) {
    const int end = html.Find('>', body);
    if (end >= 0) html.Delete(0, end + 1);
  }
  html = NormalizeEditHtml(html);
  for (int at = html.Find("<a href="); at >= 0; at = html.Find("<a href=", at)) {
    const int end = html.Find('>', at);
    if (end < 0) break;
    html.Delete(at, end - at + 1);
  }
  // Tags without the prefix mean that the join elements already have their stored form, so the
  // text is returned at this point.
  if (html.Find("<nwx") >= 0) return html;
  html.Replace("<qvp:nwx", "<nwx");
  html.Replace("</qvp:nwx", "</nwx");
  for (int at = html.Find("<nwx"); at >= 0;) {
    // The value attribute goes; an element without one keeps its tag.
    if (at + 5 < html.GetLength() && html[at + 5] == ' ') {
      const int quote = html.Find("\">", at + 5);
      if (quote < 0) break;
      // Deletes from the space up to the closing quote and keeps the ">", so <nwxa value="A$5?%d">
      // becomes <nwxa>. What the user sees between the brackets is the value that counts, not the
      // attribute.
      html.Delete(at + 5, quote + 1 - (at + 5));
    }
    const int lt = html.Find("&lt;", at);
    const int gt = lt < 0 ? -1 : html.Find("&gt;", lt);
    if (gt < 0) break;
    CString value = GetVisibleJoinValue(html.Mid(lt, gt + 4 - lt));
    // Formatting that starts right after the marker would stand between it and the join number, so
    // it is stripped from the value.
    if (value.Find("D$<FONT") >= 0 || value.Find("A$<FONT") >= 0 || value.Find("S$<FONT") >= 0)
      value = StripFormatting(value);
    html.Delete(lt, gt + 4 - lt);
    html.Insert(lt, value);
    const int end = html.Find("</nwx", at);
    if (end < 0) break;
    at = html.Find("<nwx", end + 7);
  }
  return html;
}

int CLabelMarkup::FindJoinValueEnd(const CString& text, int start, JoinKind kind) {
  if (kind == kJoinAnalog) return text.Find('<', start);
  const int q = text.Find(kind == kJoinSerial ? '?' : ':', start);
  if (q < 0) return -1;
  if (q + 2 < text.GetLength() && text[q + 1] == '<') {
    auto past = [&](const char* end) {
      const int at = text.Find(end, q);
      return at < 0 ? -1 : at + static_cast<int>(std::strlen(end));
    };
    switch (text[q + 2]) {
      case 'B': return past("</B>");
      case 'F': return past("</FONT>");
      case 'I': return past("</I>");
      case 'U': return past("</U>");
      default: break;
    }
  }
  return text.Find('<', q);
}

// A value that runs to the end of the text (nothing follows it) is closed
// there; a serial or digital marker without its "?" or ":" is no join
// value and gets no element (the marker itself is removed afterwards).
CString CLabelMarkup::WrapJoinValues(CString text) {
  struct Marker {
    const char* marker;
    const char* open;
    const char* close;
    JoinKind kind;
  };
  for (const Marker& m :
       {Marker{"A$", "<NWXA>", "</NWXA>", kJoinAnalog}, Marker{"S$", "<NWXS>", "</NWXS>", kJoinSerial},
        Marker{"D$", "<NWXD>", "</NWXD>", kJoinDigital}}) {
    for (int at = text.Find(m.marker); at >= 0;) {
      const bool separated = m.kind == kJoinAnalog || text.Find(m.kind == kJoinSerial ? '?' : ':', at) >= 0;
      if (!separated) {
        at = text.Find(m.marker, at + 2);
        continue;
      }
      // The new tags are upper case to tell them from those already in the text. Further down the
      // lower-case ones are erased and these take their place, so <nwxa>A$5?%d</nwxa> does not end
      // up wrapped twice.
      text.Insert(at, m.open);
      // Skips the 6 characters of the tag just inserted, whose "<" would otherwise count as the
      // end of the value.
      int end = FindJoinValueEnd(text, at + 6, m.kind);
      if (end < 0) end = text.GetLength();
      text.Insert(end, m.close);
      at = text.Find(m.marker, end);
    }
  }
  for (const char* gone : {"<nwxa>", "<nwxs>", "<nwxd>", "</nwxa>", "</nwxs>", "</nwxd>"}) Erase(text, gone);
  for (const char* name : {"<NWXA", "<NWXS", "<NWXD", "</NWXA", "</NWXS", "</NWXD"}) {
    CString lower = name;
    lower.MakeLower();
    text.Replace(name, lower);
  }
  return text;
}

// Must come after WrapJoinValues, which finds the join values by these markers.
CString CLabelMarkup::RemoveKindMarkers(CString text) {
  for (const char* marker : {"A$", "S$", "D$"}) Erase(text, marker);
  return text;
}

// From 14 the next step up is 16. From 13, which is not in the list, it goes up to 14 and down to
// 12. Going down from 1 or up from 500 changes nothing, and 600 goes down to 500. The size fields
// are updated as well; only the returned text carries "px".
CString CLabelMarkup::NextSizeStep(const CString& sizeText, bool down) {
  const int n = std::atoi(sizeText.GetString());
  const std::vector<int>& steps = SizeSteps();
  const int count = static_cast<int>(steps.size());
  int i = 0;
  while (i < count && steps[static_cast<size_t>(i)] < n) ++i;
  const bool exact = i < count && steps[static_cast<size_t>(i)] == n;
  int result = n;
  if (!down && i + 1 < count)
    result = steps[static_cast<size_t>(exact ? i + 1 : i)];
  else if (down && i >= 1)
    result = steps[static_cast<size_t>(i - 1)];
  else if (down && i == 0)
    result = n;
  size.Format("%d", result);
  sizeValue = result;
  CString out;
  out.Format("%dpx", result);
  return out;
}

// ------------------------------------------------------------- web engine

namespace {

// The declarations of a style value with their property names upper case;
// a font family loses its quotes; a text-align declaration is taken out
// into align.
CString NormalizeStyle(CString style, CString& align) {
  // Taken out before splitting, because the entity's own semicolon would cut the declaration in
  // two.
  style.Replace("&quot;", "");
  CString out;
  int start = 0;
  while (start < style.GetLength()) {
    int end = style.Find(';', start);
    if (end < 0) end = style.GetLength();
    CString declaration = style.Mid(start, end - start);
    start = end + 1;
    declaration.Trim();
    const int colon = declaration.Find(':');
    // The empty piece after a closing semicolon ends up here, as does a piece without a colon.
    if (colon < 0) continue;
    CString name = declaration.Left(colon);
    name.Trim();
    name.MakeUpper();
    CString value = declaration.Mid(colon + 1);
    value.Trim();
    if (name == "TEXT-ALIGN") {
      align = value;
      continue;
    }
    if (name == "FONT-FAMILY") {
      value.Remove('\'');
      value.Remove('"');
    }
    if (!out.IsEmpty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

// One tag in the edit control's dialect.
CString NormalizeTag(const CString& tag) {
  // <span style="font-size: 14px; text-align: center"> becomes <SPAN style="FONT-SIZE: 14px"
  // align="center">. The upper-case property names matter because RewriteFontTag searches for them
  // in that spelling.
  const bool closing = tag.GetLength() > 1 && tag[1] == '/';
  int nameStart = closing ? 2 : 1;
  int nameEnd = nameStart;
  while (nameEnd < tag.GetLength() && !std::isspace(static_cast<unsigned char>(tag[nameEnd])) && tag[nameEnd] != '>' &&
         tag[nameEnd] != '/')
    ++nameEnd;
  CString name = tag.Mid(nameStart, nameEnd - nameStart);
  CString lower = name;
  lower.MakeLower();
  // Links and prefixed join tags stay lower case, the spelling FromEditHtml looks for.
  if (lower == "a" || lower.Left(4) == "qvp:")
    name = lower;
  else
    name.MakeUpper();
  CString rest = tag.Mid(nameEnd);
  if (!closing) {
    // The style attribute's declarations (the engine quotes every value).
    const int at = rest.Find("style=\"");
    if (at >= 0) {
      const int end = rest.Find('"', at + 7);
      if (end >= 0) {
        CString align;
        const CString style = NormalizeStyle(rest.Mid(at + 7, end - at - 7), align);
        CString replaced = style.IsEmpty() ? CString() : "style=\"" + style + "\"";
        if (!align.IsEmpty()) replaced += CString(replaced.IsEmpty() ? "" : " ") + "align=\"" + align + "\"";
        int cut = at;
        // When no declaration is left, the space in front of the attribute goes too, so <p
        // style=""> becomes <P>.
        if (replaced.IsEmpty() && cut > 0 && rest[cut - 1] == ' ') --cut;
        rest = rest.Left(cut) + replaced + rest.Mid(end + 1);
      }
    }
  }
  return CString(closing ? "</" : "<") + name + rest;
}

}  // namespace

// Copies the text between tags unchanged, passes each tag through NormalizeTag and drops comments.
// A comment without an end drops the rest of the text, while a tag without an end is copied as it
// stands.
CString CLabelMarkup::FromWebEngine(const CString& html) {
  CString out;
  int at = 0;
  while (at < html.GetLength()) {
    const int lt = html.Find('<', at);
    if (lt < 0) {
      out += html.Mid(at);
      break;
    }
    out += html.Mid(at, lt - at);
    if (html.Mid(lt, 4) == "<!--") {
      const int end = html.Find("-->", lt + 4);
      at = end < 0 ? html.GetLength() : end + 3;
      continue;
    }
    const int gt = html.Find('>', lt);
    if (gt < 0) {
      out += html.Mid(lt);
      break;
    }
    out += NormalizeTag(html.Mid(lt, gt - lt + 1));
    at = gt + 1;
  }
  out.Remove('\n');
  out.Remove('\r');
  return out;
}

// --------------------------------------------------------------- sequences

CString CLabelMarkup::OpenDocument(CString objectText) {
  // A label without a FONT tag is wrapped in one made from the current face, size and color, so
  // the editor has settings to start from.
  if (objectText.IsEmpty() || objectText.Find("<FONT ") < 0) {
    CString wrapped;
    wrapped.Format("<FONT face=\"%s\" size=\"%s\" color=\"%s\">%s</FONT>", face.GetString(), size.GetString(),
                   color.GetString(), objectText.GetString());
    objectText = wrapped;
  }
  // Saved before FontTagsToEditForm, which moves face, size and color on to the tags it meets. The
  // BODY style below and DocumentFromSource use the saved values.
  initialFace = face;
  initialSize = size;
  initialColor = color;
  sizeValue = std::atoi(size.GetString());
  const CString working = FontTagsToEditForm(NormalizeFontTags(objectText));
  CString document;
  document.Format(
      "<HTML><STYLE>BODY {FONT-FAMILY: %s; FONT-SIZE: %spx; FONT-COLOR: %s}</STYLE><BODY BGCOLOR=\"#c0c0c0\">"
      "<?xml:namespace prefix = qvp />%s</BODY></HTML>",
      initialFace.GetString(), initialSize.GetString(), initialColor.GetString(), working.GetString());
  return ToEditHtml(document);
}

CString CLabelMarkup::StoredText(CString documentHtml, const CString& bodyText) {
  Erase(documentHtml, "size=7");
  // The order of the steps matters: quotes first so that the FONT attributes can be read, then the
  // stored form of the tags, then the join elements, and last the removal of the markers used to
  // find them.
  documentHtml = FontTagsToStoredForm(QuoteAttributes(documentHtml));
  const CString stored = RemoveKindMarkers(WrapJoinValues(FromEditHtml(documentHtml)));
  // A body without text stores an empty label, whatever tags are left in it. The conversion has
  // run by then, so the font fields are up to date even so.
  return bodyText.IsEmpty() ? CString() : stored;
}

CString CLabelMarkup::SourceText(CString documentHtml) {
  Erase(documentHtml, "size=7");
  // Unlike StoredText this leaves the A$, S$ and D$ markers in, so they appear in the source the
  // user edits.
  return FromEditHtml(FontTagsToStoredForm(QuoteAttributes(NormalizeTagCase(documentHtml))));
}

CString CLabelMarkup::DocumentFromSource(const CString& sourceText) {
  const CString working = FontTagsToEditForm(sourceText);
  CString document;
  // Source with its own HTML tag is used as it is. Other source is wrapped with the font saved by
  // OpenDocument, which therefore has to run first.
  if (working.Find("<HTML>") < 0) {
    document.Format(
        "<HTML><STYLE>BODY {FONT-FAMILY: %s; FONT-SIZE: %spx}</STYLE><BODY BGCOLOR=\"#c0c0c0\">"
        "<?xml:namespace prefix = qvp />%s</BODY></HTML>",
        initialFace.GetString(), initialSize.GetString(), working.GetString());
    document.Remove('\r');
    document.Remove('\n');
  } else {
    document = working;
  }
  return ToEditHtml(document);
}

// ----------------------------------------------------- join value strings

CString JoinDisplayForm(CString text) {
  // The ampersand goes first: done later, it would turn the &lt; made from "<" into &amp;lt;.
  text.Replace("&", "&amp;");
  text.Replace("<", "&lt;");
  text.Replace(">", "&gt;");
  text.Replace("  ", "&nbsp; ");
  text.Replace("\"", "&quot;");
  return text;
}

// Expects the result of JoinDisplayForm, as it replaces the entities and not the plain characters:
// "A&lt;B" becomes "A~lt;B".
CString JoinLinkForm(CString displayForm) {
  displayForm.Replace("&amp;", "");
  displayForm.Replace("&lt;", "~lt;");
  displayForm.Replace("&gt;", "~gt;");
  displayForm.Replace("&nbsp; ", "");
  displayForm.Replace("&quot;", "");
  return displayForm;
}

// The join appears three times: in the link, which ParseJoinLink reads, in the value attribute,
// and as visible text, which FromEditHtml reads when storing.
CString AnalogJoinSnippet(const CString& join, const CString& format) {
  const char* j = join.GetString();
  const char* f = format.GetString();
  return CString(
      qv::StrFormat("<a href=\"local://analog/?%s;%s\"><qvp:nwxa value=\"A$%s?%s\">&lt;A$%s?%s&gt;</qvp:nwxa></a>", j,
                    f, j, f, j, f));
}

CString SerialJoinSnippet(const CString& join, const CString& text) {
  // The visible text takes the display form, while the link and the attribute take the link form
  // made from it.
  const CString d = JoinDisplayForm(text), l = JoinLinkForm(d);
  const char* j = join.GetString();
  return CString(
      qv::StrFormat("<a href=\"local://serial/?%s;%s\"><qvp:nwxs value=\"S$%s?%s\">&lt;S$%s?%s&gt;</qvp:nwxs></a>", j,
                    l.GetString(), j, l.GetString(), j, d.GetString()));
}

CString DigitalJoinSnippet(const CString& join, const CString& on, const CString& off) {
  const CString d1 = JoinDisplayForm(on), l1 = JoinLinkForm(d1);
  const CString d2 = JoinDisplayForm(off), l2 = JoinLinkForm(d2);
  const char* j = join.GetString();
  return CString(qv::StrFormat(
      "<a href=\"local://digital/?%s;%s:%s\"><qvp:nwxd value=\"D$%s?%s:%s\">&lt;D$%s?%s:%s&gt;</qvp:nwxd></a>", j,
      l1.GetString(), l2.GetString(), j, l1.GetString(), l2.GetString(), j, d1.GetString(), d2.GetString()));
}

// Gives the first one in the order of the text, so "a:b?c" answers ":". The result is 0 when there
// is none. Among these are the characters that part the fields of a link and of a join value.
char FirstReservedCharacter(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    for (char c : {'<', '>', '-', '?', ';', '&', ':', '$'})
      if (text[i] == c) return c;
  return 0;
}

CString ReservedCharacterMessage(char c) {
  CString message;
  message.Format("Reserved character entered ' %c '.\nList of reserved characters \" <, >, -, &, ;, $, :, \"", c);
  return message;
}

namespace {

// The kind a link or snippet names: the first of analog/?, serial/?,
// digital/? that occurs; the value text after it with its marker.
bool KindValue(const CString& text, CString& marker, int& after) {
  struct K {
    const char* key;
    const char* marker;
  };
  // On success the position returned is just behind the "?", where the join number begins. Without
  // a match both results stay as they were.
  for (const K& k : {K{"analog/?", "A$"}, K{"serial/?", "S$"}, K{"digital/?", "D$"}}) {
    const int at = text.Find(k.key);
    if (at >= 0) {
      marker = k.marker;
      after = at + static_cast<int>(std::strlen(k.key));
      return true;
    }
  }
  return false;
}

}  // namespace

CString UrlToJoinValue(const CString& link) {
  if (link.IsEmpty()) return link;
  CString copy = link;
  const int open = copy.Find("<qvp:nwx");
  const int close = open < 0 ? -1 : copy.Find("</qvp:nwx", open);
  // The visible element is cut out first so that only the link is read. 11 is the length of its
  // closing tag, the kind letter and ">" included.
  if (close >= 0) copy.Delete(open, close + 11 - open);
  CString marker;
  int after = 0;
  if (!KindValue(copy, marker, after)) {
    copy.Replace("%20", " ");
    return copy;
  }
  CString value = marker + copy.Mid(after);
  value.Replace(";", "?");
  value.Replace("%20", " ");
  return value;
}

CString LinkToJoinValue(const CString& snippet) {
  if (snippet.IsEmpty()) return snippet;
  CString marker;
  int after = 0;
  if (!KindValue(snippet, marker, after)) {
    CString copy = snippet;
    copy.Replace("%20", " ");
    return copy;
  }
  const int end = snippet.Find("\">", after);
  CString value = marker + (end < 0 ? snippet.Mid(after) : snippet.Mid(after, end - after));
  value.Replace(";", "?");
  value.Replace("%20", " ");
  return value;
}

CString BuildJoinLink(CString link, const CString& html) {
  CString value = html;
  if (const int lt = html.Find("&lt;"); lt >= 0) {
    // Skips the 4 characters of &lt; and the 2 of the marker.
    const int start = lt + 6;
    int stop = html.GetLength();
    if (const int endTag = html.Find("</qvp:nwx", start); endTag >= 0) {
      // Looks directly in front of the end tag, so a &gt; inside the value does not cut it short.
      const int gt = html.Find("&gt;", endTag - 4 > start ? endTag - 4 : start);
      if (gt >= 0) stop = gt;
    }
    value = start <= stop ? html.Mid(start, stop - start) : CString();
    value.Replace("?", ";");
    value = CLabelMarkup::EscapeJoinText(value);
  }
  const int q = link.Find('?');
  if (q >= 0) link = link.Left(q + 1);
  return link + value;
}

JoinLinkValues ParseJoinLink(const CString& link) {
  JoinLinkValues v;
  if (link.IsEmpty()) return v;
  struct K {
    const char* key;
    JoinKind kind;
  };
  for (const K& k : {K{"analog/", kJoinAnalog}, K{"serial/", kJoinSerial}, K{"digital/", kJoinDigital}}) {
    const int at = link.Find(k.key);
    if (at < 0) continue;
    v.kind = k.kind;
    v.found = true;
    // The lengths count the key and the "?" after it: 7 + 1 for analog and serial, 8 + 1 for
    // digital.
    CString rest = link.Mid(at + (k.kind == kJoinDigital ? 9 : 8));
    const int semicolon = rest.Find(';');
    // A link without a semicolon still reports its kind as found, but with an empty join.
    if (semicolon < 0) return v;
    v.join = rest.Left(semicolon);
    rest = rest.Mid(semicolon + 1);
    if (k.kind == kJoinAnalog) {
      v.format = rest;
      return v;
    }
    // Done after the join has been split off at the first semicolon; the one inside "~lt;" comes
    // later in the text and does no harm.
    rest.Replace("~lt;", "<");
    rest.Replace("~gt;", ">");
    if (k.kind == kJoinSerial) {
      rest.Replace("%20", " ");
      v.text1 = rest;
      return v;
    }
    const int colon = rest.Find(':');
    // A digital link without a colon returns its join with both texts empty.
    if (colon < 0) return v;
    v.text1 = rest.Left(colon);
    v.text2 = rest.Mid(colon + 1);
    v.text1.Replace("%20", " ");
    v.text2.Replace("%20", " ");
    return v;
  }
  return v;
}

}  // namespace qv::objdialogs
