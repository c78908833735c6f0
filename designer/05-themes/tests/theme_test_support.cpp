/*
 * Gives theme tests a world of their own: SetUp opens the panel data, points library and settings
 * into the test's temporary folder and puts a recorder in front of message boxes, and TearDown
 * undoes this. Store and Load set their archives to the same version and tagged format, so bytes
 * from one can be read by the other. FakeProject keeps pages as plain records and lends the theme
 * manager thin adapters over them, so a test can inspect the records afterwards.
 */
#include "theme_test_support.h"

#include "qvapp/app.h"
#include "qvtest/writtenbuild.h"
#include "qvapp/appmsgbox.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeclipboard.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"

namespace themetest {

void ThemeTest::SetUp() {
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/devices").c_str()), PNL_OK)
      << qvpanelcaps::LastLoadError().message;
  Use("THEME-RICH");
  qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
  std::filesystem::create_directories(Library());
  themes.SetThemePath(CString(Library().c_str()), TRUE);
  qv::themes::SetStylesCopied(FALSE);
  qvtest::WriteAs(0);
  GetQuorvelApp().SetGraphicsCopyOption(FALSE);
  GetQuorvelApp().m_bStyleTransfer = FALSE;
  // The text is recorded before the answer is chosen. The lambda holds this fixture, so TearDown
  // has to put the former presenter back before the fixture is gone.
  m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
    messages.push_back(r.text.GetString());
    return answer ? answer(r) : qv::ui::SafeAnswer(r.style);
  });
}

void ThemeTest::TearDown() {
  qv::ui::SetMessageBoxPresenter(m_previous);
  qv::themes::SetStylesCopied(FALSE);
  qv::SetSettingsFolder(CString());
  qvtest::WriteAs(0);
  qvpanelcaps::ResetLibrary();
}

void ThemeTest::Use(const char* panel) { ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel; }

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    qvtest::WriteAsNamed(ar);
    ar.Context().fileVersion = 6200;
    ar.Context().taggedFormat = true;
    write(ar);
    // Closing writes out what the archive still buffers, so it has to come before Detach takes the
    // bytes.
    ar.Close();
  }
  return file.Detach();
}

void Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = 6200;
  ar.Context().taggedFormat = true;
  read(ar);
}

// A result of none means the read ended without an archive error; exceptions of other types pass
// on to the caller.
CArchiveException::Cause LoadError(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  try {
    Load(bytes, read);
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}

std::vector<BYTE> PictureBytes(const char* format, int width, int height, BYTE red) {
  qv::image::Image image(width, height, {red, 100, 50, 255});
  std::vector<std::uint8_t> bytes;
  // The comparison heeds case and BMP is the fallback, so "PNG" would give BMP bytes.
  const std::string f(format);
  if (f == "png")
    qv::image::EncodePng(image, bytes);
  else if (f == "jpg")
    qv::image::EncodeJpeg(image, 90, bytes);
  else
    qv::image::EncodeBmp(image, bytes);
  return bytes;
}

std::string WritePicture(const std::string& path, const char* format, BYTE red) {
  qvtest::WriteFileBytes(path, PictureBytes(format, 4, 2, red));
  return path;
}

std::vector<std::string> StyleKeys(CTheme& theme) {
  std::vector<std::string> keys;
  CObList* styles = theme.GetStyleList();
  for (POSITION pos = styles->GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
    keys.push_back(std::string(style->GetTypeName().GetString()) + "/" + style->m_strThemeStyle.GetString());
  }
  return keys;
}

// The list holds bare pointers and does not delete the objects itself.
FakePage::~FakePage() {
  while (!objects.IsEmpty()) delete objects.RemoveHead();
}

namespace {

// Setters write straight through to the FakePage, so changes outlast the adapter. It holds a
// reference and must not outlive its page.
class FakeThemedPage : public CThemedPage {
 public:
  explicit FakeThemedPage(FakePage& page) : m_page(page) {}
  CString GetThemedPageName() const override { return m_page.name; }
  BOOL IsThemedSubpage() const override { return m_page.subpage; }
  CString GetPageStyleName() const override { return m_page.style; }
  void SetPageStyleName(const CString& name) override { m_page.style = name; }
  COLORREF GetPageBackColor() const override { return m_page.back; }
  void SetPageBackColor(COLORREF color) override { m_page.back = color; }
  WORD GetPageBackOptions() const override { return m_page.options; }
  void SetPageBackOptions(WORD options) override { m_page.options = options; }
  CResContainer& GetPageBackground() override { return m_page.background; }
  CObList& GetPageObjects() override { return m_page.objects; }
  void RefreshThemedPage() override { ++m_page.refreshed; }

 private:
  FakePage& m_page;
};

}  // namespace

FakeProject::FakeProject(qv::themes::CProgramThemes& themes) : m_themes(themes) {
  // Made in the constructor body, when the members the manager may reach through this project
  // already exist.
  manager = std::make_unique<CThemeMgr>(this);
  manager->UseDialogs(&dialogs);
}

FakeProject::~FakeProject() {
  // The manager goes first, while the pages and this class's overrides can still be reached.
  manager.reset();
  pages.clear();
}

// The returned reference stays valid when more pages are added, since the vector moves the
// pointers and not the pages.
FakePage& FakeProject::AddPage(const char* name, BOOL subpage) {
  pages.push_back(std::make_unique<FakePage>());
  pages.back()->name = name;
  pages.back()->subpage = subpage;
  return *pages.back();
}

std::vector<std::unique_ptr<CThemedPage>> FakeProject::GetThemedPages() {
  std::vector<std::unique_ptr<CThemedPage>> result;
  for (auto& page : pages) result.push_back(std::make_unique<FakeThemedPage>(*page));
  return result;
}

// Names match without case, so "Logo.BMP" finds "logo.bmp", and the first match wins. Without a
// match, data and format stay as they were.
BOOL FakeProject::GetProjectImageData(const CString& fileName, std::vector<BYTE>& data, int& format) const {
  for (const Image& image : images) {
    if (image.name.CompareNoCase(fileName) != 0) continue;
    data = image.data;
    format = image.format;
    return TRUE;
  }
  return FALSE;
}

}  // namespace themetest
