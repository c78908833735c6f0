// The pictures of compiled objects and pages: a project whose gauge and
// slider carry a face and an indicator picture is compiled through the
// compile driver for each family that holds those kinds, and the output is
// read back; every picture is decoded and compared pixel for pixel with
// the picture it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "compile_support.h"
#include "imagefilereader.h"
#include "kinds_support.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/gaugestates.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvzip/zip.h"
#include "velkordata/prjxdata.h"
#include "velkordata/resxdata.h"
#include "velkordata/xdata.h"
#include "velkorhosts/webhosts.h"

using namespace kindstest;
using namespace qv::compile;
namespace fs = std::filesystem;

namespace {

class CompiledPictures : public CompilingTest {
 protected:
  static void AddPicture(CPrjDoc& doc, const char* name, const std::vector<BYTE>& bytes) {
    auto item = std::make_unique<CResourceItem>(&doc, CResourceItem::kImage, CString(name), FALSE);
    item->SetData(bytes);
    item->m_nFormat = 75;
    doc.AddItem(std::move(item));
  }
  // Binds a picture to image part `part` of every inactive state and
  // places it in the object at its own size, as picking it in the design
  // program does.
  static void Bind(CDrawRect& object, int part, const char* name) {
    for (POSITION pos = object.GetInactiveStateList()->GetHeadPosition(); pos;) {
      auto* state = static_cast<CDrawObjPropState*>(object.GetInactiveStateList()->GetNext(pos));
      state->SelectImage(part);
      state->SetImageName(name);
      state->SetGraphicsMode(0);  // at its own size
    }
    object.LoadStateImages(object.GetDocument(), 0, FALSE, part, CString(), CString());
    for (POSITION pos = object.GetInactiveStateList()->GetHeadPosition(); pos;) {
      auto* state = static_cast<CDrawObjPropState*>(object.GetInactiveStateList()->GetNext(pos));
      state->SelectImage(part);
      object.FitStateImage(state);
    }
  }
  // A picture as a PNG file: a diagonal band of a shade on white.
  static std::vector<BYTE> Picture(int width, int height, int shade) {
    const std::vector<BYTE> bmp = qv::demo::MakeDemoBitmap(width, height, shade);
    qv::image::Image image;
    EXPECT_TRUE(qv::image::Decode(bmp.data(), bmp.size(), qv::image::Format::Bmp, image));
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(qv::image::EncodePng(image, png));
    return std::vector<BYTE>(png.begin(), png.end());
  }
  // A project of one page with a gauge and a slider, each with a face and
  // an indicator picture of its own.
  std::unique_ptr<CPrjDoc> PictureProject(const char* panel, bool slider = true) {
    auto doc = Project(panel, "Pictures.qvp");
    CPrjItem* main = doc->CreatePageItem("Main", FALSE);
    doc->SetFirstPage("Main");
    AddPicture(*doc, "gauge_face.png", faces[0]);
    AddPicture(*doc, "gauge_needle.png", needles[0]);
    AddPicture(*doc, "slider_face.png", faces[1]);
    AddPicture(*doc, "slider_knob.png", needles[1]);
    auto* gauge = new CPanelGauge(CRect(10, 10, 90, 150), TRUE, 0);
    gauge->SetMainJoin(40);
    main->GetObjectList()->AddTail(gauge);
    Bind(*gauge, 0, "gauge_face.png");
    Bind(*gauge, 1, "gauge_needle.png");
    if (slider) {
      auto* s = new CPanelSlider(CRect(100, 10, 320, 70), TRUE);
      s->SetMainJoin(41);
      main->GetObjectList()->AddTail(s);
      Bind(*s, 0, "slider_face.png");
      Bind(*s, 1, "slider_knob.png");
    }
    doc->SetProjectModified(FALSE, FALSE);
    return doc;
  }
  // A project of one page whose background is a picture of the page's
  // size.
  std::unique_ptr<CPrjDoc> BackgroundProject(const char* panel, const std::vector<BYTE>* picture) {
    auto doc = Project(panel, "Pictures.qvp");
    CPrjItem* main = doc->CreatePageItem("Main", FALSE);
    doc->SetFirstPage("Main");
    if (picture) {
      AddPicture(*doc, "page_back.png", *picture);
      CResContainer& back = main->GetPageData()->GetResContainer();
      back.SetResourceName("page_back.png");
      main->ConvertBackgroundForPanel(doc.get(), CString(), CString());
    }
    doc->SetProjectModified(FALSE, FALSE);
    return doc;
  }
  const std::vector<BYTE> faces[2] = {Picture(40, 100, 2), Picture(180, 30, 3)};
  const std::vector<BYTE> needles[2] = {Picture(12, 12, 4), Picture(10, 20, 5)};
};

// The source picture and a compiled one hold the same pixels.
::testing::AssertionResult SamePixels(const std::vector<BYTE>& source, const BYTE* compiled, size_t size) {
  qv::image::Image want, got;
  std::string error;
  if (!qv::image::Decode(source.data(), source.size(), qv::image::Format::Unknown, want, &error))
    return ::testing::AssertionFailure() << "source: " << error;
  if (!compiled || !size) return ::testing::AssertionFailure() << "no compiled picture";
  if (!qv::image::Decode(compiled, size, qv::image::Format::Unknown, got, &error))
    return ::testing::AssertionFailure() << "compiled: " << error;
  if (got.Width() != want.Width() || got.Height() != want.Height())
    return ::testing::AssertionFailure() << got.Width() << "x" << got.Height() << " instead of " << want.Width() << "x"
                                         << want.Height();
  for (int y = 0; y < want.Height(); ++y)
    for (int x = 0; x < want.Width(); ++x) {
      const qv::image::Rgba a = want.Pixel(x, y), b = got.Pixel(x, y);
      if (a.r != b.r || a.g != b.g || a.b != b.b)
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    }
  return ::testing::AssertionSuccess();
}

// A compiled picture file of the generic family (a PNG picture travels as
// a PNG file of the panel's colours) holds the source's pixels at five
// bits a channel.
::testing::AssertionResult SameAtFiveBits(const std::vector<BYTE>& source, cvtest::Decoded d) {
  if (!d.encoded.empty()) {
    qv::image::Image png;
    if (!qv::image::Decode(d.encoded.data(), d.encoded.size(), qv::image::Format::Png, png))
      return ::testing::AssertionFailure() << "the PNG payload does not decode";
    d.width = static_cast<DWORD>(png.Width());
    d.height = static_cast<DWORD>(png.Height());
    d.pixels.clear();
    for (const qv::image::Rgba& c : png.Pixels())
      d.pixels.push_back({static_cast<BYTE>(c.r >> 3), static_cast<BYTE>(c.g >> 3), static_cast<BYTE>(c.b >> 3)});
  }
  qv::image::Image want;
  if (!qv::image::Decode(source.data(), source.size(), qv::image::Format::Unknown, want))
    return ::testing::AssertionFailure() << "the source does not decode";
  if (d.width != static_cast<DWORD>(want.Width()) || d.height != static_cast<DWORD>(want.Height()) ||
      d.pixels.size() != static_cast<size_t>(want.Width()) * want.Height())
    return ::testing::AssertionFailure() << d.width << "x" << d.height << " instead of " << want.Width() << "x"
                                         << want.Height();
  for (int y = 0; y < want.Height(); ++y)
    for (int x = 0; x < want.Width(); ++x) {
      const qv::image::Rgba s = want.Pixel(x, y), p = d.pixels[static_cast<size_t>(y) * d.width + x];
      if (p.r != s.r >> 3 || p.g != s.g >> 3 || p.b != s.b >> 3)
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    }
  return ::testing::AssertionSuccess();
}

std::vector<BYTE> ZipEntry(const std::string& archive, const std::string& name) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(qv::zip::ReadEntry(archive, name, bytes, 1ull << 30, &error)) << name << ": " << error;
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

}  // namespace

// The PC runtime reads the compiled package back: the gauge's and the
// slider's states name their face and indicator pictures, and each
// picture the runtime holds is the source picture.
TEST_F(CompiledPictures, TheRuntimePackageHoldsTheGaugeAndSliderPictures) {
  auto doc = PictureProject("VELKOR");
  int result = 0;
  const auto lines = Compile(*doc, &result);
  ASSERT_EQ(result, 1) << Joined(lines);
  std::string folder, error;
  ASSERT_TRUE(velkorhosts::OpenPackage(dir.file("Pictures.qvz"), dir.file("cache"), folder, error)) << error;
  CPrjXData data;
  ASSERT_EQ(data.ReadDataFromFile(folder.c_str(), nullptr), 1) << data.GetLoadError();
  velkorhosts::FinishRemovals();  // the package's other files written before its folder goes
  CPageXData* page = data.GetFirstPage();
  while (page && std::string(page->GetPageName()) != "Main") page = data.GetNextPage();
  ASSERT_NE(page, nullptr);
  int seen = 0;
  for (CObjXData* object = page->GetFirstObj(); object; object = page->GetNextObj()) {
    const bool gauge = object->GetClassId() == 18;
    if (!gauge && object->GetClassId() != 17) continue;
    ++seen;
    auto* state = dynamic_cast<CIndicatorStateXData*>(object->GetFirstInactiveState());
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->GetGraphicState(), nullptr);
    ASSERT_NE(state->GetIndicatorGraphicState(), nullptr);
    // The compiled picture names carry the source's title.
    const std::string faceName = state->GetGraphicState()->GetGraphicName();
    const std::string indicatorName = state->GetIndicatorGraphicState()->GetGraphicName();
    EXPECT_EQ(faceName.rfind(gauge ? "gauge_face_" : "slider_face_", 0), 0u) << faceName;
    EXPECT_EQ(indicatorName.rfind(gauge ? "gauge_needle_" : "slider_knob_", 0), 0u) << indicatorName;
    CResGraphicXData* face = state->GetGraphicState()->GetGraphicRes(&data);
    CResGraphicXData* indicator = state->GetIndicatorGraphicState()->GetGraphicRes(&data);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(SamePixels(faces[gauge ? 0 : 1], face->GetData(), face->GetSize()));
    EXPECT_TRUE(SamePixels(needles[gauge ? 0 : 1], indicator->GetData(), indicator->GetSize()));
  }
  EXPECT_EQ(seen, 2);
}

// The Fennik and ODN families write each picture as a file of their
// package, which the page names.
TEST_F(CompiledPictures, TheXmlAndOdnPackagesHoldTheGaugeAndSliderPictures) {
  struct Case {
    const char* panel;
    std::string archive;
    std::map<std::string, const std::vector<BYTE>*> files;
  };
  for (const char* panel : {"FENNIK-PHONE", "ODN"}) {
    SCOPED_TRACE(panel);
    auto doc = PictureProject(panel);
    int result = 0;
    const auto lines = Compile(*doc, &result);
    ASSERT_EQ(result, 1) << Joined(lines);
    const bool fennik = std::string(panel) == "FENNIK-PHONE";
    const std::string archive = fennik ? dir.file("Pictures.FENNIK_PHONE/Pictures.zip") : dir.file("Pictures.qvz");
    std::vector<qv::zip::Entry> entries;
    ASSERT_TRUE(qv::zip::ListEntries(archive, entries));
    const std::pair<const char*, const std::vector<BYTE>*> pictures[] = {{"gauge_face", &faces[0]},
                                                                         {"gauge_needle", &needles[0]},
                                                                         {"slider_face", &faces[1]},
                                                                         {"slider_knob", &needles[1]}};
    for (const auto& [title, source] : pictures) {
      SCOPED_TRACE(title);
      auto entry = std::find_if(entries.begin(), entries.end(),
                                [&, title = title](const qv::zip::Entry& e) { return e.name.rfind(title, 0) == 0; });
      ASSERT_NE(entry, entries.end());
      std::vector<BYTE> bytes = ZipEntry(archive, entry->name);
      if (!fennik) {
        // The ODN picture file: a header, then the picture file itself.
        const BYTE png[] = {0x89, 'P', 'N', 'G'};
        const auto start = std::search(bytes.begin(), bytes.end(), std::begin(png), std::end(png));
        ASSERT_NE(start, bytes.end());
        bytes.erase(bytes.begin(), start);
      }
      EXPECT_TRUE(SamePixels(*source, bytes.data(), bytes.size()));
    }
    fs::remove_all(dir.file("Pictures.qvz"));
    fs::remove_all(dir.file("Pictures.FENNIK_PHONE"));
  }
}

// The generic family's package holds a compiled picture file of each
// picture, at the panel's 16 bits (five bits a channel).
TEST_F(CompiledPictures, TheGenericPackageHoldsTheGaugeAndSliderPicturesAtTheirDepth) {
  auto doc = PictureProject("QV-3500");
  int result = 0;
  const auto lines = Compile(*doc, &result);
  ASSERT_EQ(result, 1) << Joined(lines);
  const std::string archive = dir.file("Pictures.qvz");
  const std::pair<const char*, const std::vector<BYTE>*> pictures[] = {
      {"gauge_face.png(0040_0100_16_0_00).qvimg", &faces[0]},
      {"gauge_needle.png(0012_0012_16_0_00).qvimg", &needles[0]},
      {"slider_face.png(0180_0030_16_0_00).qvimg", &faces[1]},
      {"slider_knob.png(0010_0020_16_0_00).qvimg", &needles[1]}};
  for (const auto& [name, source] : pictures) {
    SCOPED_TRACE(name);
    cvtest::Decoded d;
    ASSERT_TRUE(cvtest::ReadImageFile(ZipEntry(archive, name), pnlGetPanelType("") == 5 || pnlGetPanelType("") == 14,
                                      false, d));
    EXPECT_EQ(d.bpp, 16);
    EXPECT_TRUE(SameAtFiveBits(*source, d));
  }
}

// A page's background picture reaches the output of every family whose
// page set-up takes one: read back and compared pixel for pixel where the
// family keeps the picture as a file (at the panel's depth for the generic
// family), and present in the compiled file where the family writes the
// picture into its one data file.
TEST_F(CompiledPictures, PageBackgroundsReachTheOutputOfEveryFamily) {
  struct Case {
    const char* panel;
    std::string output;  // the compiled file
    std::string entry;   // the picture's entry of a package ("" for a data file)
  };
  const Case cases[] = {
      {"VELKOR", "Pictures.qvz", "runtime"}, {"QV-3500", "Pictures.qvz", "page_back.png("},
      {"ODN", "Pictures.qvz", "page_back_"}, {"FENNIK-PHONE", "Pictures.FENNIK_PHONE/Pictures.zip", "page_back"},
      {"GRN-500", "Pictures.hex", ""},       {"ZLT-1000C", "Pictures.hex", ""},
      {"RMT-500", "Pictures.hex", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    auto clean = [&] {
      for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename() != "settings") fs::remove_all(e.path());
    };
    // The same page without a background, for the size of the file.
    auto plain = BackgroundProject(c.panel, nullptr);
    const CSize size = plain->FindPageByName("Main")->GetPageSize();
    int result = 0;
    auto lines = Compile(*plain, &result);
    ASSERT_EQ(result, 1) << Joined(lines);
    const auto plainSize = fs::file_size(dir.file(c.output));
    plain.reset();
    clean();

    const std::vector<BYTE> picture = Picture(size.cx, size.cy, 2);
    auto doc = BackgroundProject(c.panel, &picture);
    lines = Compile(*doc, &result);
    ASSERT_EQ(result, 1) << Joined(lines);
    const std::string output = dir.file(c.output);
    if (c.entry.empty()) {
      // The family writes the picture (packed) into its data file.
      EXPECT_GT(fs::file_size(output), plainSize + 1000);
    } else if (c.entry == "runtime") {
      std::string folder, error;
      ASSERT_TRUE(velkorhosts::OpenPackage(output, dir.file("cache"), folder, error)) << error;
      CPrjXData data;
      ASSERT_EQ(data.ReadDataFromFile(folder.c_str(), nullptr), 1) << data.GetLoadError();
      velkorhosts::FinishRemovals();  // the package's other files written before its folder goes
      CPageXData* page = data.GetFirstPage();
      while (page && std::string(page->GetPageName()) != "Main") page = data.GetNextPage();
      ASSERT_NE(page, nullptr);
      CResGraphicXData* back = page->GetGraphicRes();
      ASSERT_NE(back, nullptr);
      EXPECT_TRUE(SamePixels(picture, back->GetData(), back->GetSize()));
    } else {
      std::vector<qv::zip::Entry> entries;
      ASSERT_TRUE(qv::zip::ListEntries(output, entries));
      auto entry = std::find_if(entries.begin(), entries.end(),
                                [&](const qv::zip::Entry& e) { return e.name.rfind(c.entry, 0) == 0; });
      ASSERT_NE(entry, entries.end());
      std::vector<BYTE> bytes = ZipEntry(output, entry->name);
      if (std::string(c.panel) == "QV-3500") {
        cvtest::Decoded d;
        ASSERT_TRUE(cvtest::ReadImageFile(bytes, false, false, d));
        EXPECT_TRUE(SameAtFiveBits(picture, d));
      } else {
        const BYTE png[] = {0x89, 'P', 'N', 'G'};
        bytes.erase(bytes.begin(), std::search(bytes.begin(), bytes.end(), std::begin(png), std::end(png)));
        EXPECT_TRUE(SamePixels(picture, bytes.data(), bytes.size()));
      }
    }
    doc.reset();
    clean();
  }
}

// A Fennik button's page flip carries its jump effect: the button's own,
// else its target page's, else the project's default; a control of a
// scripted control carries none.
TEST_F(CompiledPictures, FennikButtonsCarryTheirJumpEffect) {
  auto doc = Project("FENNIK-PHONE", "Jumps.qvp");
  CPrjItem* main = doc->CreatePageItem("Main", FALSE);
  CPrjItem* plain = doc->CreatePageItem("Plain", FALSE);
  CPrjItem* fancy = doc->CreatePageItem("Fancy", FALSE);
  doc->SetFirstPage("Main");
  doc->GetPrjData()->m_nDefaultTransition = 7;
  doc->GetPrjData()->m_nDefaultTransitionTime = 250;
  plain->GetPageData()->m_nInitialEffect = -1;
  fancy->GetPageData()->m_nInitialEffect = 4;
  fancy->GetPageData()->m_nInitialTime = 150;
  struct Button {
    const char* flip;
    int effect, duration;
    bool scriptChild;
  } buttons[] = {{"Plain", 5, 90, false}, {"Fancy", -1, -1, false}, {"Plain", -1, -1, false}, {"Fancy", 3, 50, true}};
  int index = 0;
  for (const Button& b : buttons) {
    auto* button = new CPanelPushButton(CRect(10 + 60 * index, 10, 60 + 60 * index, 50), TRUE);
    button->SetMainJoin(10 + index);
    button->m_strPageFlip = b.flip;
    button->m_nJumpEffect = b.effect;
    button->m_nJumpEffectDuration = b.duration;
    button->m_bScriptChild = b.scriptChild;
    main->GetObjectList()->AddTail(button);
    ++index;
  }
  doc->SetProjectModified(FALSE, FALSE);
  int result = 0;
  const auto lines = Compile(*doc, &result);
  ASSERT_EQ(result, 1) << Joined(lines);
  const std::vector<BYTE> page = ZipEntry(dir.file("Jumps.FENNIK_PHONE/Jumps.zip"), "Main.xml");
  const std::string xml(page.begin(), page.end());
  // Each page flip's transition and its duration in seconds, in page order.
  std::vector<std::string> flips;
  for (size_t at = xml.find("PageFlip="); at != std::string::npos; at = xml.find("PageFlip=", at + 1)) {
    const size_t end = xml.find('>', at);
    flips.push_back(xml.substr(at, end - at));
  }
  ASSERT_EQ(flips.size(), 4u) << xml;
  // An attribute's value, whichever quote the writer uses.
  auto value = [&](size_t i, const std::string& name) {
    const std::string& f = flips[i];
    for (size_t at = f.find(" " + name); at != std::string::npos; at = f.find(" " + name, at + 1)) {
      size_t q = at + 1 + name.size();
      while (q < f.size() && (f[q] == ' ' || f[q] == '=')) ++q;
      if (q >= f.size() || (f[q] != '"' && f[q] != '\'')) continue;
      const size_t end = f.find(f[q], q + 1);
      return f.substr(q + 1, end - q - 1);
    }
    return std::string("(none)");
  };
  const std::pair<const char*, const char*> expected[] = {{"5", "0.9"}, {"4", "1.5"}, {"7", "2.5"}, {"-1", "-1"}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(value(i, "Transition"), expected[i].first) << flips[i];
    EXPECT_EQ(value(i, "TransitionDuration"), expected[i].second) << flips[i];
  }
}
