// The conversion bases: strings, panel fonts, language, page list, position
// rules, diagnostics, copies and the panel-dependent state setters.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "convtest.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"

using cvtest::TestControl;

// CopyString takes the old string as well as the new one, and its result has to replace the
// caller's pointer. An empty source gives null and not an empty string, so callers have one way to
// test for no value.
TEST(Strings, CopyStringClearsOnNullOrEmpty) {
  char* s = CProjectConversion::CopyString(nullptr, "abc");
  ASSERT_STREQ(s, "abc");
  s = CProjectConversion::CopyString(s, "");
  EXPECT_EQ(s, nullptr);
  s = CProjectConversion::CopyString(s, nullptr);
  EXPECT_EQ(s, nullptr);
  char* bytes = CProjectConversion::MemCopyString(nullptr, "a\0b", 3);
  // Four bytes are compared for a length of 3: the copy keeps the zero byte in the middle and adds
  // one at the end. A string comparison would stop after the first letter.
  EXPECT_EQ(std::memcmp(bytes, "a\0b\0", 4), 0);
  bytes = CProjectConversion::MemCopyString(bytes, nullptr, 3);
  EXPECT_EQ(bytes, nullptr);

  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  project.SetTarget("Panel");
  // The setter follows the same rule as CopyString, so an empty name clears the earlier one and
  // the getter answers null.
  project.SetTarget("");
  EXPECT_EQ(project.GetTarget(), nullptr);
}

TEST(Strings, ExtensionsXmlAndProjectNames) {
  // The dot in the folder name must not be taken for the start of the extension. The next call
  // covers a name without an extension, which gets the new one appended.
  char* s = CProjectConversion::ReplaceExtension(nullptr, "dir.v1/Demo.qvz", ".pnl");
  EXPECT_STREQ(s, "dir.v1/Demo.pnl");
  s = CProjectConversion::ReplaceExtension(s, "Demo", ".pnl");
  EXPECT_STREQ(s, "Demo.pnl");
  CProjectConversion::FreeString(s);
  // A carriage return on its own is kept, but one in front of a line feed is dropped. The five
  // characters with a meaning in XML become entities.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain\rtext", "plain\rtext"}, {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"}, {"line\r\nnext", "line\nnext"}};
  for (const Case& c : cases) {
    char* x = CProjectConversion::FormatXMLText(c.in);
    EXPECT_STREQ(x, c.out) << c.in;
    CProjectConversion::FreeString(x);
  }
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  // The name is cut after the last backslash and keeps its extension. A name without a folder has
  // to come through whole.
  project.SetProjectName("C:\\Work\\Jobs\\Demo.qvz");
  project.ParseProjectName();
  EXPECT_STREQ(project.GetProjectNameOnly(), "Demo.qvz");
  project.SetProjectName("Demo.qvz");
  project.ParseProjectName();
  EXPECT_STREQ(project.GetProjectNameOnly(), "Demo.qvz");
}

// The name asked for has to be the beginning of a row's name, and not the other way round. That is
// why the empty name finds a font, while a name longer than its row, such as the outline font with
// Bold added, finds none. Upper and lower case count as different.
TEST(PanelFonts, NamesMatchTheirRowByPrefix) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  struct Case {
    const char* name;
    const char* file;  // null: not a panel font
  } cases[] = {{"", "NTrans.ttf"},
               {"Ventra", "VEGUC___.TTF"},
               {"Norvane Transport Outline", "NTransO.ttf"},
               {"Norvane Transport", "NTrans.ttf"},
               {"Ventra LCD", "VE-LCD.TTF"},
               {"XJT", "XJBDCCB_.TTF"},
               {"Norvane Transport Outline Bold", nullptr},
               {"norvane Transport", nullptr},
               {"Arial", nullptr}};
  for (const Case& c : cases) {
    // The buffer starts with a known word, so that a call for a font outside the table can be
    // shown to leave it alone. The length is preset to -1 below for the same purpose.
    char out[260] = "untouched";
    EXPECT_EQ(project.IsFontExport(c.name), c.file ? 1 : 0) << c.name;
    project.GetFontName(c.name, out, sizeof out);
    EXPECT_STREQ(out, c.file ? c.file : "untouched") << c.name;
    int length = -1;
    std::strcpy(out, "untouched");
    project.GetFontFileOnDisk(c.name, out, sizeof out, length);
    if (c.file) {
      // The length reported is that of the file name alone, although the buffer receives the full
      // path ending in that name.
      EXPECT_EQ(length, static_cast<int>(std::strlen(c.file)));
      EXPECT_TRUE(std::string(out).ends_with(std::string("/Fonts/") + c.file)) << out;
    } else {
      EXPECT_STREQ(out, "untouched");
      EXPECT_EQ(length, -1);
    }
  }
  // A buffer too small for the text is left as it is, as for a font that
  // is not a panel font.
  char small[8] = "small";
  int length = -1;
  project.GetFontName("Ventra LCD", small, sizeof small);  // "VE-LCD.TTF" takes 11 bytes
  EXPECT_STREQ(small, "small");
  project.GetFontFileOnDisk("Ventra LCD", small, sizeof small, length);
  EXPECT_STREQ(small, "small");
  // The length is left alone together with the buffer, so a caller can tell from its own preset
  // value that nothing was delivered.
  EXPECT_EQ(length, -1);
}

// The first code page is looked at before the second: 932 wins over 949 when both are East Asian,
// and 949 is found behind 1252. When neither is, the answer is 0.
TEST(Language, EastAsianCodePagesPickTheLanguage) {
  EXPECT_EQ(CProjectConversion::DetectLanguage(1252, 949), 949u);
  EXPECT_EQ(CProjectConversion::DetectLanguage(932, 949), 932u);
  EXPECT_EQ(CProjectConversion::DetectLanguage(1252, 437), 0u);
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;  // the program's code page is 1252 in the tests
  EXPECT_EQ(project.GetLanguage(), 0u);
  EXPECT_STREQ(project.GetLocaleString(), "Engilish");
}

TEST(Settings, FirmwareVersionKeepsTheGreatestAndSizesKeepTheLarger) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  // The lower version is set second on purpose. 2.10 ranks above 2.1 and stays, and then 3.0
  // replaces it, so the order in which fonts report their needs does not matter.
  project.SetFontFirmwareVersion("2.10");
  project.SetFontFirmwareVersion("2.1");
  EXPECT_STREQ(project.GetFontFirmwareVersion(), "2.10");
  project.SetFontFirmwareVersion("3.0");
  EXPECT_STREQ(project.GetFontFirmwareVersion(), "3.0");
  // The file size setter also raises the maximum, which is why a later maximum of 200 leaves 500
  // in place and 900 replaces it.
  project.SetPrerenderImagesFileSize(500);
  project.SetPrerenderMaxImagesSize(200);
  EXPECT_EQ(project.GetPrerenderMaxImagesSize(), 500);
  project.SetPrerenderMaxImagesSize(900);
  EXPECT_EQ(project.GetPrerenderMaxImagesSize(), 900);
  // Nothing above sets these four values, so they are what a new project answers on the Generic
  // panel.
  EXPECT_EQ(project.GetPortAddress(), 41794u);
  EXPECT_EQ(project.GetPanelType(), 2);
  EXPECT_EQ(project.GetPanelCode(), 3);
  EXPECT_STREQ(project.GetFlashFirmwareVersion(), "1.0");
}

TEST(Settings, OneTimeFontFolderIsMadeUnderTheApplicationData) {
  qvtest::TempDir dir;
  // The variable has to be set before the project is constructed and is removed straight after.
  // The check therefore also shows that the path is worked out in the constructor and kept, and
  // later tests do not see the temporary folder.
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  cvtest::UsePanel("FontCache");
  CPanelProjectConversion project;
  unsetenv("XDG_DATA_HOME");
  ASSERT_NE(project.GetOneTimeFontPath(), nullptr);
  EXPECT_EQ(std::string(project.GetOneTimeFontPath()), dir.path().string() + "/Norvane/Quorvel/Fonts/PanelFonts/");
  // The folder itself must exist, not just the string that names it.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Norvane/Quorvel/Fonts/PanelFonts"));
}

// The page is filled, added and then destroyed before anything is read back, so a shared string or
// control would show up as a use of freed memory.
TEST(PageList, AddPageKeepsACopyThatOutlivesTheOriginal) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  auto page = std::make_unique<CPanelPageConversion>(&project);
  page->SetName("Main");
  page->SetJoin(7);
  auto* control = new TestControl(page.get(), 1, 0);
  control->SetObjectName("Lamp");
  control->SetDescription("kept only by the original");
  page->AddControl(control);
  // AddControl has put its own copy on the page, so this one still belongs to the test and has to
  // be deleted here.
  delete control;
  CPageConversion* copy = project.AddPage(page.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, page.get());
  page.reset();
  EXPECT_EQ(project.GetPageCount(), 1);
  EXPECT_STREQ(project.GetFirstPage()->GetName(), "Main");
  EXPECT_EQ(project.GetFirstPage()->GetJoin(), 7);
  ASSERT_EQ(copy->GetControlCount(), 1);
  const CControlConversion* c = copy->GetFirstControl();
  EXPECT_STREQ(c->GetObjectName(), "Lamp");
  EXPECT_EQ(c->GetDescription(), nullptr);  // copies carry no description
  // The copied control has to point at the copied page. If it kept the first page's address, that
  // pointer would be dangling since the reset above.
  EXPECT_EQ(c->GetPage(), copy);
  CPanelPageConversion other(&project);
  // A page that was never added answers 0 and leaves the list as it was; the page in the list
  // answers 1 and brings the count down to zero.
  EXPECT_EQ(project.RemovePage(&other), 0);
  EXPECT_EQ(project.RemovePage(copy), 1);
  EXPECT_EQ(project.GetPageCount(), 0);
  EXPECT_EQ(project.AddPage(nullptr), nullptr);
}

TEST(PageList, ControlsAreAddedAsCopiesAndRemovedByPointer) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelPageConversion page(&project);
  TestControl a(&page, 1, 0), b(&page, 1, 0);
  // The returned pointers are the copies held by the page, and they are what RemoveControl
  // compares against. Passing the original changes nothing.
  CControlConversion* ca = page.AddControl(&a);
  CControlConversion* cb = page.AddControl(&b);
  EXPECT_EQ(page.AddControl(nullptr), nullptr);
  EXPECT_EQ(page.GetControlCount(), 2);
  EXPECT_EQ(page.RemoveControl(&a), 0);  // the original is not on the page
  EXPECT_EQ(page.GetControlCount(), 2);
  EXPECT_EQ(page.RemoveControl(ca), 1);
  // Removing the first control has to make the second one the head of the list.
  EXPECT_EQ(page.GetFirstControl(), cb);
  EXPECT_EQ(page.GetControlCount(), 1);
}

namespace {

// Sets up a 640 by 480 page with one control and a sink that keeps the messages. The members are
// built in the order they are declared, so the project exists before the page that points to it
// and the page before the control. They are destroyed in reverse, which keeps the sink alive for
// as long as the project holds its address.
struct PositionFixture {
  // The compile log is on by default because warnings are sent only with it; a test for silence
  // passes 0.
  explicit PositionFixture(int projectType, int log = 1) : page(&project), control(&page, 1, 0) {
    project.SetProjectType(static_cast<unsigned short>(projectType));
    project.SetCompileLog(log);
    project.SetCompileSink(&sink);
    page.SetName("Main");
    page.SetPageWidth(640);
    page.SetPageHeight(480);
  }
  std::string LastWarning() const {
    // Gives an empty string when no warning was sent, so a comparison fails cleanly instead of
    // reading from an empty list.
    auto w = sink.Texts(qv::kCompileWarning);
    return w.empty() ? std::string() : w.back();
  }
  cvtest::RecordingSink sink;
  CPanelProjectConversion project;
  CPanelPageConversion page;
  TestControl control;
};

}  // namespace

TEST(PositionRules, RectanglesTable) {
  cvtest::UsePanel("Generic");
  // The flag lets an object run over the right or bottom edge with a warning, but the row with
  // flag 1 and left -1 is still refused. For the margin, a right edge of 636 plus 8 is 644 and so
  // past 640 on types 3 and 5, while type 1 accepts it at level 1 and refuses it at level 2.
  struct Case {
    RECT r;
    int flag;
    int margin;
    int projectType;
    int result;
    const char* message;  // "" when none
  } cases[] = {
      {{10, 10, 10, 20}, 0, 0, 3, 0, "Object has no area and has not been compiled."},
      {{10, 10, 10, 13}, 0, 0, 3, 0, "Object has no area and has not been compiled."},
      {{10, 10, 13, 13}, 0, 0, 3, 1, "Object size is less than 4x4, but has been compiled."},
      {{600, 10, 650, 40}, 0, 0, 3, 0, "Object is off the right of the page and has not been compiled."},
      {{600, 10, 650, 40}, 1, 0, 3, 1, "Object is off the right of the page, but has been compiled."},
      {{-1, 10, 50, 40}, 1, 0, 3, 0, "Object is off the left of the page and has not been compiled."},
      {{10, -5, 50, 40}, 0, 0, 3, 0, "Object is off the top of the page and has not been compiled."},
      {{10, 400, 50, 490}, 0, 0, 3, 0, "Object is off the bottom of the page and has not been compiled."},
      {{10, 400, 50, 490}, 1, 0, 3, 1, "Object is off the bottom of the page, but has been compiled."},
      {{50, 40, 10, 10}, 0, 0, 3, 1, ""},  // normalised
      // Margin level 1 adds 8 on project types 3 and 5 only.
      {{600, 10, 636, 40}, 0, 1, 3, 0, "Object is off the right of the page and has not been compiled."},
      {{600, 10, 636, 40}, 0, 1, 5, 0, "Object is off the right of the page and has not been compiled."},
      {{600, 10, 636, 40}, 0, 1, 1, 1, ""},
      {{600, 10, 636, 40}, 0, 2, 1, 0, "Object is off the right of the page and has not been compiled."},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh fixture, since both the message list and the page's control total
    // would otherwise carry over from the row before.
    PositionFixture f(c.projectType);
    EXPECT_EQ(f.control.IsValidPosition(c.r, c.flag, c.margin), c.result)
        << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
    if (*c.message) {
      EXPECT_EQ(f.LastWarning(), std::string("[Main]:[Test]:") + c.message);
      EXPECT_EQ(f.sink.messages.back().code, 6u);
    } else {
      EXPECT_TRUE(f.sink.messages.empty());
    }
    // The total goes up only for an accepted object, so it equals the result after one call: 1
    // when compiled, with or without a warning, and 0 when refused.
    EXPECT_EQ(f.page.GetControlCountTotal(), c.result);
  }
}

TEST(PositionRules, LinesTable) {
  cvtest::UsePanel("Generic");
  // The direction of a line decides the side its thickness falls on: at x 0 with width 2, drawing
  // downwards is off the left edge and drawing upwards is not, and width 1 fits either way. Flag 1
  // accepts lines over an edge, but a line of zero length is refused regardless. The row at
  // 700,700 shows that this is reported ahead of being off the page.
  struct Case {
    POINT a, b;
    int width;
    int flag;
    int result;
    WPARAM code;
    const char* message;
  } cases[] = {
      {{0, 10}, {0, 50}, 2, 0, 0, 6, "Object is off the left of the page and has not been compiled."},
      {{0, 50}, {0, 10}, 2, 0, 1, 0, ""},
      {{0, 10}, {0, 50}, 1, 0, 1, 0, ""},
      {{640, 50}, {640, 10}, 2, 1, 1, 6, "Object is off the right of the page, but has been compiled."},
      {{10, 0}, {50, 0}, 2, 0, 0, 6, "Object is off the top of the page and has not been compiled."},
      {{50, 480}, {10, 480}, 2, 0, 0, 6, "Object is off the bottom of the page and has not been compiled."},
      {{700, 700}, {700, 700}, 1, 1, 0, 9, "Line has zero length and has not been compiled."},
      {{10, 10}, {700, 20}, 1, 0, 0, 6, "Object is off the right of the page and has not been compiled."},
      {{-3, 10}, {20, 20}, 1, 1, 1, 6, "Object is off the left of the page, but has been compiled."},
      {{10, 10}, {20, 500}, 1, 0, 0, 6, "Object is off the bottom of the page and has not been compiled."},
      {{10, -2}, {20, 20}, 1, 1, 1, 6, "Object is off the top of the page, but has been compiled."},
  };
  for (const Case& c : cases) {
    PositionFixture f(3);
    const POINT pts[2] = {c.a, c.b};
    EXPECT_EQ(f.control.IsValidLine(pts, c.width, c.flag), c.result)
        << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    if (*c.message) {
      ASSERT_FALSE(f.sink.messages.empty());
      EXPECT_EQ(f.sink.messages.back().text, std::string("[Main]:[Test]:") + c.message);
      EXPECT_EQ(f.sink.messages.back().code, c.code);
    } else {
      EXPECT_TRUE(f.sink.messages.empty());
    }
  }
}

TEST(Diagnostics, WarningsNeedTheCompileLogAndShowAnEmptyTypeAsEmptyBrackets) {
  cvtest::UsePanel("Generic");
  {
    // With the log off the object is still refused; only the warning is held back, so callers must
    // go by the result and not by the messages.
    PositionFixture f(3, 0);
    EXPECT_EQ(f.control.IsValidPosition(RECT{0, 0, 0, 5}, 0, 0), 0);
    EXPECT_TRUE(f.sink.messages.empty());
  }
  struct Untyped : TestControl {
    using TestControl::TestControl;
    // A control without a type name returns null here, and the message has to show empty brackets
    // instead of reading through that pointer.
    const char* GetControlType() const override { return nullptr; }
  };
  PositionFixture f(3);
  Untyped u(&f.page, 1, 0);
  u.SendErrorMassage(10, "Image object is empty");
  ASSERT_EQ(f.sink.messages.size(), 1u);
  EXPECT_EQ(f.sink.messages[0].name, "CompileWarning");
  EXPECT_EQ(f.sink.messages[0].text, "[Main]:[]:Image object is empty");
  EXPECT_EQ(f.sink.messages[0].code, 10u);
}

// The compile log is never switched on in this test, yet the message arrives, because errors do
// not depend on it as warnings do.
TEST(Diagnostics, AnUnusableProjectPathIsAnErrorWhateverTheLog) {
  cvtest::UsePanel("Generic");
  cvtest::RecordingSink sink;
  CPanelProjectConversion project;
  project.SetCompileSink(&sink);
  // A folder that does not exist gives the same message as an overlong path, so the text alone
  // does not tell the two causes apart.
  EXPECT_EQ(project.IsOK2CreateProject("/no/such/folder/Demo.qvz", 0), 0);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].name, "CompileError");
  EXPECT_EQ(sink.messages[0].code, 10u);
  EXPECT_EQ(sink.messages[0].text, "Could not compile this project because the project pathname is too long.");
  qvtest::TempDir dir;
  const std::string path = dir.file("Probe.qvz");
  EXPECT_EQ(project.IsOK2CreateProject(path.c_str(), 1), 1);
  // Testing whether the file can be created must leave nothing behind in the folder.
  EXPECT_FALSE(std::filesystem::exists(path));  // only a probe
}

TEST(Copies, ControlCopiesLeavePageAndDescriptionStatesKeepTheirType) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  CPanelPageConversion page(&project);
  TestControl a(&page, 1, 1);
  a.SetJoin(12);
  a.SetScriptName("script");
  a.SetDescription("text");
  a.SetFeedbackType(3);
  a.SetInterlockName("Group");
  a.SetPosition(RECT{1, 2, 3, 4});
  std::unique_ptr<CControlConversion> copy(a.CreateCopy());
  // The copy is returned through the base type, so the cast shows that CreateCopy made an object
  // of the derived class and not a sliced one.
  auto* t = dynamic_cast<TestControl*>(copy.get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetJoin(), 12);
  EXPECT_STREQ(t->GetScriptName(), "script");
  // The text must be equal but the pointers different: each control frees its own strings, and a
  // shared one would be freed twice.
  EXPECT_NE(t->GetScriptName(), a.GetScriptName());
  EXPECT_EQ(t->GetDescription(), nullptr);
  EXPECT_EQ(t->GetFeedbackType(), 3);
  EXPECT_STREQ(t->GetInterlockName(), "Group");
  EXPECT_EQ(t->GetPosition().right, 3);

  CPanelButtonState s1, s2;
  s1.SetText("On");
  s1.SetImageName("on.png");
  s1.SetStateType(1);
  s1.SetAdditionTextXOffset(5);
  LOGFONTA font{};
  font.lfHeight = -14;
  std::strcpy(font.lfFaceName, "Arial");
  s1.SetFont(font);
  s2.SetStateType(2);
  s2 = s1;
  EXPECT_STREQ(s2.GetText(), "On");
  EXPECT_STREQ(s2.GetImageName(), "on.png");
  // Assignment copies the content but leaves the target's state type at 2. The extra text offset
  // is not taken over either and stays 0, although the source had 5.
  EXPECT_EQ(s2.GetStateType(), 2);
  EXPECT_EQ(s2.GetAdditionTextXOffset(), 0);
  EXPECT_STREQ(s2.GetFont().lfFaceName, "Arial");
  EXPECT_EQ(s2.GetTextContrast(), 25);
  EXPECT_EQ(s2.GetFaceAlphaValue(), 255);
}

TEST(StateSetters, TextStyleFringeAndTranslucencyFollowThePanel) {
  // The value 40 is a plain setting that is kept or cleared depending on the panel. In the packed
  // row the join 7 sits in the upper 16 bits and the level 50 in the lower ones; the stored 32767
  // is half of 65535, rounded down.
  struct Case {
    const char* panel;
    int value;
    int translucent;
    int join;
    int textStyle;
  } cases[] = {
      {"HMDX-10", 40, 0, 0, 0},                  // panel code 4 but an HMDX model
      {"ZRV-4", 40, 40, 0, 3},                   // by model name
      {"Code4", 40, 40, 0, 3},                   // panel code 4
      {"Effect2", 40, 40, 0, 3},                 // effect type 2
      {"Prop2202Yes", 40, 40, 0, 3},             // the property is supported
      {"Prop2202No", 40, 0, 0, 3},               // answer 1 clears it whatever else holds
      {"Effect5", (7 << 16) | 50, 32767, 7, 3},  // level and join packed
      {"Plain", 40, 0, 0, 3},
  };
  for (const Case& c : cases) {
    // The panel has to be chosen before the setters run, since they ask it what it supports at the
    // time of the call. The state is new in each row, so a value from the previous panel cannot
    // remain.
    cvtest::UsePanel(c.panel);
    CPanelControlState s;
    s.SetTranslucent(c.value);
    EXPECT_EQ(s.GetTranslucent(), c.translucent) << c.panel;
    EXPECT_EQ(s.GetTranslucentJoin(), c.join) << c.panel;
    s.SetTextStyle(3);
    s.SetFringe(3);
    EXPECT_EQ(s.GetTextStyle(), c.textStyle) << c.panel;
    // The fringe is compared with the text style column on purpose: both are set to 3 and the
    // panel accepts or refuses them together.
    EXPECT_EQ(s.GetFringe(), c.textStyle) << c.panel;
  }
}

TEST(Messages, TextSinkPrintsOneLinePerMessage) {
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  qv::CTextCompileSink sink(out);
  sink.Send(qv::kCompileMessage, 0, "[Global Data]");
  sink.Send(qv::kCompileWarning, 6, "[Main]:[Button]:Object has no area and has not been compiled.");
  sink.Send(qv::kCompileError, 10, "Could not compile this project because the project pathname is too long.");
  sink.Send(qv::kCompileFail, 0, nullptr);
  // The stream's buffer and length are only reliable after a flush or close, so the file is closed
  // before the comparison. The sink does not own the stream and is still alive at this point, so
  // its destructor must not touch the file.
  std::fclose(out);
  EXPECT_EQ(std::string(buf, len),
            "[Global Data]\n"
            "warning 6: [Main]:[Button]:Object has no area and has not been compiled.\n"
            "error 10: Could not compile this project because the project pathname is too long.\n"
            "The compile failed.\n");
  // The buffer from open_memstream is allocated with malloc and has to be released with free. The
  // two variables are then used again for the second stream.
  free(buf);
  EXPECT_EQ(std::size(qv::kCompileMessageNames), 7u);
  // Page and object names come in the program's code page and go out as UTF-8.
  out = open_memstream(&buf, &len);
  qv::CTextCompileSink named(out);
  // The literal is split after \xDC because the letters b and e are also hexadecimal digits and
  // would be read as part of the escape. No split is needed after \xF6, as p is not one. Each of
  // these bytes becomes two in UTF-8: DC turns into C3 9C and F6 into C3 B6.
  named.Send(qv::kCompileWarning, 6,
             "[\xDC"
             "ber]:[Kn\xF6pfe]:Object has no area and has not been compiled.");
  std::fclose(out);
  EXPECT_EQ(std::string(buf, len),
            "warning 6: [\xC3\x9C"
            "ber]:[Kn\xC3\xB6pfe]:Object has no area and has not been compiled.\n");
  free(buf);
}

TEST(MachineSettings, ARegisteredPathIsReadFromTheSettingsStore) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  qvtest::TempDir dir;
  // Moves the settings store into the temporary folder, so the test neither reads nor changes the
  // settings of the machine. The first lookup then finds no key and answers null.
  qv::SetSettingsFolder(dir.path().string().c_str());
  const char* key = "SOFTWARE\\Norvane\\Quorvel";
  EXPECT_EQ(project.GetRegPath(key, "Fonts"), nullptr);
  HKEY k = nullptr;
  ASSERT_EQ(
      RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &k, nullptr),
      ERROR_SUCCESS);
  const std::string fonts = "/opt/quorvel/fonts";
  const std::string tooLong(260, 'x');  // with its zero byte more than the 260 bytes read
  // The size handed over includes the closing zero byte, as REG_SZ expects; the empty value
  // further down is therefore 1 byte long and not 0.
  RegSetValueEx(k, "Fonts", 0, REG_SZ, reinterpret_cast<const BYTE*>(fonts.c_str()),
                static_cast<DWORD>(fonts.size() + 1));
  RegSetValueEx(k, "Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(tooLong.c_str()),
                static_cast<DWORD>(tooLong.size() + 1));
  RegSetValueEx(k, "Empty", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
  RegCloseKey(k);
  // The path comes back as a new string that the caller must release with FreeString.
  char* path = project.GetRegPath(key, "Fonts");
  ASSERT_NE(path, nullptr);
  EXPECT_STREQ(path, fonts.c_str());
  CProjectConversion::FreeString(path);
  // A value that does not fit is refused as a whole and not cut short, and an empty value or a
  // null name counts as no path. All three answer null, like a key that is missing.
  EXPECT_EQ(project.GetRegPath(key, "Long"), nullptr);
  EXPECT_EQ(project.GetRegPath(key, "Empty"), nullptr);
  EXPECT_EQ(project.GetRegPath(key, nullptr), nullptr);
  // The settings folder is global and would outlast this test, so it is taken off the temporary
  // folder before that folder goes away.
  qv::SetSettingsFolder(CString());
}
