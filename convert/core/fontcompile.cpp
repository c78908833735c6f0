// The font compile: at the end of the page conversions every registered
// font becomes its files, taken from the one-time font folder when a
// complete prebuilt copy lies there, rasterised and written otherwise.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "qvconvert/panelproject.h"
#include "qvconvert/textfonts.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvprogress/progress.h"

namespace fs = std::filesystem;

namespace {

// Both ends belong to the range, so loops run up to and including last. A first above last, as in
// the default lead of {1, 0}, makes the range empty.
struct Range {
  int first;
  int last;
};

struct CodePagePlan {
  std::vector<Range> pages;
  Range lead{1, 0};
  int expected = 3;
};

// Gives the second-byte pages and the lead-byte range of a double-byte code page. The pages must
// agree with WholeCodePagePlan in fontfiles.cpp, which lists them in the table file; a page found
// in one place only would be a file without an entry or an entry without a file. Another code page
// gets no pages.
CodePagePlan PlanOf(unsigned language, bool bothFonts) {
  CodePagePlan plan;
  switch (language) {
    case 936:
      plan.pages = {{0xA1, 0xFE}};
      plan.lead = {0xA1, 0xFE};
      break;
    case 950:
      plan.pages =
          bothFonts ? std::vector<Range>{{0x40, 0xA0}, {0xA1, 0xFE}} : std::vector<Range>{{0x40, 0x7E}, {0xA1, 0xFE}};
      plan.lead = {0x81, 0xFE};
      break;
    case 932:
      plan.pages = {{0x40, 0xFC}};
      plan.lead = {0x81, 0xFC};
      break;
    case 949:
      plan.pages = {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}};
      plan.lead = {0x81, 0xFE};
      break;
    case 1361:
      plan.pages = {{0x31, 0xFE}};
      plan.lead = {0x84, 0xF9};
      break;
    default: break;
  }
  for (const Range& r : plan.pages) plan.expected += r.last - r.first;
  return plan;
}

// Compares the part after the folder without regard to case, so a file counts as listed whatever
// folder its entry names. This keeps a font used twice from being listed twice.
bool InFileList(CPanelProjectConversion* project, const std::string& name) {
  for (const CFileEntry* e = project->GetFileList(); e; e = e->next) {
    if (!e->name) continue;
    if (qv::EqualNoCase(e->name + qv::FileNameStart(e->name), name.c_str())) return true;
  }
  return false;
}

// An empty result means that the name cannot be used in that folder; callers then treat the file
// as missing or skip it.
std::optional<CString> Inside(const char* folder, const char* name) {
  if (!folder || !*folder || !name || !*name) return std::nullopt;
  return qv::ConfinedJoin(CString(folder), CString(name));
}

}  // namespace

// ---------------------------------------------------------------------------
// Prebuilt files

int CCompiledFont::CopyPrebuiltFontFile(const char* folder, CProjectConversion* projectBase, int level, int kind,
                                        BYTE copy) {
  auto* project = dynamic_cast<CPanelProjectConversion*>(projectBase);
  if (!folder || !*folder || !compiledName || !project) return 1;
  const std::string fileName = std::string(compiledName) + (kind == 2 ? "3" : "");
  const std::optional<CString> source = Inside(folder, fileName.c_str());
  prebuiltPath = CProjectConversion::CopyString(prebuiltPath, nullptr);
  std::error_code ec;
  if (!source || !fs::is_regular_file(qv::NativePath(*source), ec)) return 1;
  const std::string sourceNative = qv::NativePath(*source);
  if (!copy) {
    prebuiltPath = CProjectConversion::CopyString(prebuiltPath, static_cast<const char*>(*source));
    prebuilt = 1;
    return 0;
  }
  const char* targetFolder = project->GetOutputFolder();
  // At these two scale levels the files do not go into the output folder: an anti-aliased font has
  // a folder for each of its two forms, and another font goes into the common folder.
  if (level == 16 || level == 18) {
    if (antiAlias)
      targetFolder = kind == 2 ? project->GetType3FontFolder() : project->GetLegacyFontFolder();
    else
      targetFolder = project->GetCommonFolder();
  }
  const std::optional<CString> target = Inside(targetFolder, fileName.c_str());
  if (!target) return 1;
  const std::string targetNative = qv::NativePath(*target);
  if (!fs::copy_file(sourceNative, targetNative, fs::copy_options::overwrite_existing, ec) || ec) return 1;
  project->NoteOutputFile(targetNative);
  prebuiltPath = CProjectConversion::CopyString(prebuiltPath, static_cast<const char*>(*target));
  if (!InFileList(project, fileName))
    project->AddToFileList(fileName.c_str(), 0, 0, 0, 0, 0, project->GetTime32(), 0, 0);
  prebuilt = 1;
  const int prerender = project->GetPrerenderFlag();
  // A prebuilt file never passes through WriteFontFile, so the sizes that are summed up there have
  // to be added here by the same rules: the file length for both kinds, the texture estimate for
  // the plain kind only.
  if (prerender == 2 || prerender == 4) {
    const auto length = fs::file_size(sourceNative, ec);
    if (!ec) project->SetPrerenderImagesFileSize(project->GetPrerenderImagesFileSize() + static_cast<long>(length));
    if (kind == 1) {
      // The cell size from the file's own header: 24 bytes, the name field
      // length, the name, the format word, then width and height.
      std::ifstream in(sourceNative, std::ios::binary);
      unsigned char head[28];
      if (in.read(reinterpret_cast<char*>(head), 28)) {
        const unsigned long nameField = qv::LoadBE32(head + 24);
        unsigned char cell[6];
        in.seekg(static_cast<std::streamoff>(28 + nameField));
        if (in.read(reinterpret_cast<char*>(cell), 6)) {
          unsigned short w = 0, h = 0;
          char* at = reinterpret_cast<char*>(cell + 2);
          project->ReadWord(w, at);
          project->ReadWord(h, at);
          if (w > 0 && h > 0) {
            const long n = lastChar - firstChar;
            // Each side grows to the next multiple of 128 above the cell. A cell of 24 by 32 gets
            // a texture of 128 by 128 that holds 5 times 4, or 20, characters. With characters 32
            // to 255, n is 223, which counts as 11 textures, or 180224. The divisions drop
            // remainders, so this is an estimate.
            const long tw = (w / 128 + 1) * 128, th = (h / 128 + 1) * 128;
            const long perTexture = (tw / w) * (th / h);
            if (perTexture > 0)
              project->SetPrerenderImagesSize(project->GetPrerenderImagesSize() + tw * th * (n / perTexture));
          }
        }
      }
    }
  }
  return 0;
}

// Picks the files of a folder that this font needs: the table, page 0 and the pages of its
// lead-byte sets. The last underscore is used, so underscores in the font name do no harm.
// F_161.qvfon gives page 161. A part without a leading number also reads as 0 and is kept.
int CCompiledFont::IsWantedPrebuiltFile(const char* fileName) const {
  if (!fileName) return 0;
  const char* part = std::strrchr(fileName, '_');
  if (!part) return 0;
  if (qv::EqualNoCase(part, "_Table.qvfon")) return 1;
  const int page = std::atoi(part + 1);
  if (page == 0) return 1;
  for (const CLeadByteSet* s = leadByteSets; s; s = s->next)
    if (s->trailByte == page) return 1;
  return 0;
}

// Returns the number of files copied, which the caller compares with the number it expects. The 1
// for unusable arguments cannot pass for a complete copy, because callers expect at least 3. With
// filter set, the files that IsWantedPrebuiltFile refuses are skipped.
int CCompiledFont::CopyPrebuiltFontFolder(const char* folder, int filter, CProjectConversion* projectBase, int) {
  auto* project = dynamic_cast<CPanelProjectConversion*>(projectBase);
  if (!folder || !*folder || !compiledName || !faceBasedName || !project) return 1;
  const std::optional<CString> source = Inside(folder, faceBasedName);
  if (!source) return 1;
  int copied = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(qv::NativePath(*source), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !it->is_regular_file(ec)) continue;
    if (filter && !IsWantedPrebuiltFile(name.c_str())) continue;
    const std::optional<CString> target = Inside(project->GetOutputFolder(), name.c_str());
    if (!target) continue;
    const std::string targetNative = qv::NativePath(*target);
    std::error_code copyError;
    // A file that fails is not counted. The total then falls short and the caller rasterises the
    // whole font, so one bad file does not leave a gap among the pages.
    if (!fs::copy_file(it->path(), targetNative, fs::copy_options::overwrite_existing, copyError) || copyError)
      continue;
    project->NoteOutputFile(targetNative);
    ++copied;
    if (!InFileList(project, name)) project->AddToFileList(name.c_str(), 0, 0, 0, 0, 0, project->GetTime32(), 0, 0);
    prebuilt = 1;
  }
  return copied;
}

// ---------------------------------------------------------------------------
// The pages of a font

void CCompiledFont::CompileListedPages(CProjectConversion* project, const char* sizingPath) {
  RasterizeFont(project, 0, 0, 1, nullptr, 0);
  WriteFontFiles(sizingPath, project, 0, 0, 1, 0);
  FreeGlyphs();
  for (CLeadByteSet* set = leadByteSets; set; set = set->next) {
    RasterizeFont(project, 0, 0, 0, set, 0);
    firstChar = set->lowestLead;
    lastChar = set->highestLead;
    WriteFontFiles(sizingPath, project, set->trailByte, 0, 1, 0);
    FreeGlyphs();
  }
}

// Takes each font from the one-time folder or rasterises it, then frees the font list on every
// path that has a project. The fonts must not be used after this call.
void CompileTextFonts(const char* sizingPath, CProjectConversion* projectBase) {
  if (!projectBase) return;
  CTextFontList& fonts = projectBase->TextFonts();
  auto* project = dynamic_cast<CPanelProjectConversion*>(projectBase);
  CCompiledFont* head = fonts.Head();
  if (!project || !head) {
    fonts.Free();
    return;
  }
  CCmplProgressDlg* progress = project->GetProgressDlg();
  int records = 0;
  for (CCompiledFont* f = head; f; f = f->next) ++records;
  float position = progress ? static_cast<float>(progress->GetPrjBarCurPos()) : 0.0f;
  // The rest of the bar is shared out evenly: from 40 with four fonts the step is 15, and the
  // fonts start at 40, 55, 70 and 85.
  const float step = records ? (100.0f - position) / static_cast<float>(records) : 0.0f;

  unsigned language = project->GetLanguage();
  const char* oneTime = project->GetOneTimeFontPath();
  const int scale = project->GetFontScaleLevel(nullptr);
  int extra = 0;
  // From here on, language names the code page that is rasterised and can differ from the
  // project's own language, which the tests in the loop still ask for directly.
  if (project->IsBuildBothFonts() && language == 936) {
    language = 950;
    extra = 0xA0;
  }
  const CodePagePlan plan = PlanOf(language, extra != 0);

  for (CCompiledFont* f = head; f; f = f->next) {
    if (project->IsCompileLog()) project->SendCompileMessage(qv::kCompileMessage, 0, ".");
    if (progress) progress->SetPrjPrgBar(static_cast<int>(position));
    position += step;
    if (f->singleFile && (!f->indirectText || project->GetLanguage() == 0)) {
      int missing = f->CopyPrebuiltFontFile(oneTime, project, scale, 1, 1);
      if ((scale == 16 || scale == 18) && f->antiAlias)
        missing = missing || f->CopyPrebuiltFontFile(oneTime, project, scale, 2, 1);
      if (missing) {
        f->RasterizeFont(project, 0, 0, 1, nullptr, 0);
        f->WriteFontFiles(sizingPath, project, 0, 1, 1, 0);
      }
    } else if (f->indirectText && project->IsNativeLangFont()) {
      if (f->CopyPrebuiltFontFolder(oneTime, 0, project, plan.expected) != plan.expected) {
        f->RasterizeFont(project, 0, 0, 1, nullptr, 0);
        f->WriteFontFiles(sizingPath, project, 0, 1, 1, 0);
        f->FreeGlyphs();
        for (const Range& r : plan.pages) {
          for (int t = r.first; t <= r.last; ++t) {
            f->RasterizeFont(project, t, static_cast<int>(language), 1, nullptr, 0);
            // The glyphs of page t differ in their lead byte, so the header of a page file carries
            // the lead-byte range as its first and last character. It has to be set before
            // WriteFontFiles reads it.
            f->firstChar = static_cast<unsigned short>(plan.lead.first);
            f->lastChar = static_cast<unsigned short>(plan.lead.last);
            f->WriteFontFiles(sizingPath, project, t, 1, 1, 0);
            f->FreeGlyphs();
          }
        }
        // The table is written here only when the pages were rasterised; a complete prebuilt
        // folder brings its own.
        f->WriteFontTable(sizingPath, static_cast<int>(language), project, 1, extra);
      }
    } else if (f->leadByteSets) {
      int sets = 0;
      for (const CLeadByteSet* s = f->leadByteSets; s; s = s->next) ++sets;
      // Page 0, the table and one page for each set: three sets make 5 files.
      const int expected = 2 + sets;
      if (f->CopyPrebuiltFontFolder(oneTime, 1, project, expected) != expected) {
        f->CompileListedPages(project, sizingPath);
        f->WriteFontTable(sizingPath, static_cast<int>(language), project, 0, 0);
      }
    } else {
      // No prebuilt copy is looked for in this case; the font is always rasterised, and its file
      // still goes to the one-time folder.
      f->RasterizeFont(project, 0, 0, 1, nullptr, 0);
      f->WriteFontFiles(sizingPath, project, 0, 1, 1, 0);
    }
    f->FreeGlyphs();
  }
  fonts.Free();
}
