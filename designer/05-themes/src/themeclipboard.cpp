// Copying theme styles to the clipboard and pasting them into a theme.
#include "qvthemes/themeclipboard.h"

#include <map>

#include "qvarchive/file.h"
#include "qvarchive/tagged.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeres.h"

namespace qv::themes {

namespace {

// Keeps the data in this process's memory, so styles can be pasted between themes of one running
// program but not into another process.
class ProcessClipboard : public CStyleClipboard {
 public:
  void SetData(const CString& format, std::vector<BYTE> data) override {
    m_data.clear();  // the clipboard holds one thing at a time
    m_data[format.GetString()] = std::move(data);
  }
  BOOL HasData(const CString& format) const override { return m_data.count(format.GetString()) ? TRUE : FALSE; }
  BOOL GetData(const CString& format, std::vector<BYTE>& data) const override {
    const auto it = m_data.find(format.GetString());
    if (it == m_data.end()) return FALSE;
    // Hands out a copy, so the same styles can be pasted repeatedly.
    data = it->second;
    return TRUE;
  }

 private:
  std::map<std::string, std::vector<BYTE>> m_data;
};

ProcessClipboard& OwnClipboard() {
  static ProcessClipboard clipboard;
  return clipboard;
}

// Pasting needs this flag as well as data in the clipboard; CopyStyles sets it after storing the
// record.
BOOL g_stylesCopied = FALSE;

}  // namespace

CStyleClipboard& GetStyleClipboard() { return OwnClipboard(); }
BOOL StylesCopied() { return g_stylesCopied; }
void SetStylesCopied(BOOL copied) { g_stylesCopied = copied; }

}  // namespace qv::themes

// Adds to names the file names of the graphics one style uses, without duplicates and ignoring
// case. A graphic that FindGraphic doesn't know is left out, and its style is noted once in
// m_corruptedStyles for WriteStyleRecord to report.
void CTheme::CollectStyleGraphics(CStringArray* names, CDrawObj* style) {
  if (!names || !style) return;
  CDrawObjPropState* states[] = {style->GetInactivePropState(0), style->GetActivePropState(0),
                                 style->GetInactiveThemePropState(0), style->GetActiveThemePropState(0)};
  for (CDrawObjPropState* state : states) {
    if (!state) continue;
    CStringArray graphics;
    state->CollectImageNames(graphics);
    for (const CString& graphic : graphics) {
      // Graphics are looked up by file name alone, so the folder part of an image path plays no
      // role.
      const CString file = CPathName(graphic).GetFileName();
      if (FindGraphic(file)) {
        bool listed = false;
        for (const CString& name : *names) listed = listed || name.CompareNoCase(file) == 0;
        if (!listed) names->Add(file);
        continue;
      }
      const CString& styleName = style->m_strThemeStyle;
      bool known = false;
      for (const CString& name : m_corruptedStyles) known = known || name == styleName;
      if (!known) m_corruptedStyles.push_back(styleName);
    }
  }
}

// Writes the record that ReadStyleRecord parses, and the two must keep the same order: panel type,
// style count, then kind, field count and body for each style, then graphic count and graphics.
// The list must hold CDrawObj objects, as the cast isn't checked.
std::vector<BYTE> CTheme::WriteStyleRecord(CObList* styles) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.Context().taggedFormat = true;
  // Reader and writer both take the version from WrittenVersion, and the field counts below are
  // computed for that same version, so counts and bodies agree.
  ar.Context().fileVersion = qv::model::WrittenVersion(ar);
  CStringArray names;
  try {
    ar << m_strPanelType << static_cast<int>(styles->GetCount());
    for (POSITION pos = styles->GetHeadPosition(); pos;) {
      auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
      ar << qv::themes::ThemeTypeOf(*style) << qv::themes::StyleFieldCount(*style, qv::model::WrittenVersion(ar));
      style->Serialize(ar);
      CollectStyleGraphics(&names, style);
    }
    // The message only informs: writing goes on afterwards with the graphics that were found.
    // Clearing the list keeps these names out of the next copy's message.
    if (!m_corruptedStyles.empty()) {
      CString text = "Following theme styles are corrupted, please correct them before copy : \n";
      for (const CString& name : m_corruptedStyles) text += name + "\n";
      AppMessageBox(text, MB_OK);
      m_corruptedStyles.clear();
    }
    ar << static_cast<int>(names.GetSize());
    // FindGraphic can be dereferenced here because CollectStyleGraphics lists only names it has
    // already found.
    for (const CString& name : names) FindGraphic(name)->Serialize(ar);
    // Closing flushes the archive's buffer into the memory file, so it has to come before Detach.
    ar.Close();
  } catch (const CException&) {
    // What was written so far still goes to the clipboard.
    try {
      ar.Close();
    } catch (const CException&) {
    }
  }
  return file.Detach();
}

// A null or empty list leaves the earlier clipboard content in place.
void CTheme::CopyStyles(CObList* styles) {
  if (!styles || styles->IsEmpty()) return;
  std::vector<BYTE> record = WriteStyleRecord(styles);
  qv::themes::GetStyleClipboard().SetData(qv::themes::kStyleClipboardFormat, std::move(record));
  qv::themes::SetStylesCopied(TRUE);
}

BOOL CTheme::CanPasteStyles() {
  if (!qv::themes::StylesCopied()) return FALSE;
  return qv::themes::GetStyleClipboard().HasData(qv::themes::kStyleClipboardFormat);
}

// Does nothing when no styles were copied. An archive exception from a malformed record passes on
// to the caller.
void CTheme::PasteStyles(CObList* pasted) {
  if (!qv::themes::StylesCopied()) return;
  std::vector<BYTE> record;
  if (!qv::themes::GetStyleClipboard().GetData(qv::themes::kStyleClipboardFormat, record)) return;
  ReadStyleRecord(record, pasted);
}

void CTheme::ReadStyleRecord(const std::vector<BYTE>& record, CObList* pasted) {
  CMemFile file(record.data(), record.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().taggedFormat = true;
  ar.Context().fileVersion = qv::model::WrittenVersion(ar);
  CString source;
  int count = 0;
  ar >> source >> count;
  // Each style takes at least its kind and field count.
  if (count < 0 || static_cast<ULONGLONG>(count) * 8 > ar.BytesRemaining())
    throw CArchiveException(CArchiveException::badSchema, CString(), "the count of pasted styles exceeds the data");
  // The count was checked against the bytes left: 3 styles need at least 24. Widening to ULONGLONG
  // before multiplying keeps a huge count from overflowing past that check.
  for (int i = 0; i < count; ++i) {
    int themeType = 0;
    int fields = 0;
    ar >> themeType >> fields;
    CDrawObj* style = ReadStyle(ar, themeType, fields);
    if (!style) continue;
    qv::themes::SetDefaultStyle(*style, FALSE);
    // Gets this theme's panel type and the one the record was copied from, since the two themes
    // may differ in it.
    ConvertStyle(style, m_strPanelType, source);
    if (pasted) pasted->AddTail(style);
  }
  int graphics = 0;
  ar >> graphics;
  // Each graphic takes at least its twelve tags.
  if (graphics < 0 || static_cast<ULONGLONG>(graphics) * 48 > ar.BytesRemaining())
    throw CArchiveException(CArchiveException::badSchema, CString(), "the count of pasted graphics exceeds the data");
  // Graphics are held here until all have been read, so an exception midway frees them and adds
  // none to the theme. Styles already appended to pasted stay there.
  std::vector<std::unique_ptr<CThemeRes>> kept;
  for (int i = 0; i < graphics; ++i) {
    auto graphic = std::make_unique<CThemeRes>();
    graphic->Serialize(ar);
    // A graphic without a name or an image is dropped, but only after its data has been read,
    // which keeps the archive at the start of the next one.
    if (graphic->GetName().IsEmpty() || !graphic->HasImage()) continue;
    kept.push_back(std::move(graphic));
  }
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    CThemeRes* graphic = it->get();
    COLORREF first = 0;
    COLORREF second = 0;
    // Getting the same pointer back means the theme has taken the graphic, so ownership is
    // released. With any other result, kept still owns it and deletes it.
    if (AddGraphic(graphic->GetName(), &first, &second, graphic) == graphic) it->release();
  }
}
