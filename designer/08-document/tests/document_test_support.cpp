/*
 * Gives each test a fresh program environment and turns projects into bytes and back. SetUp loads
 * the device database, moves the settings and TMPDIR into the test's folder and routes boxes and
 * reports into vectors; TearDown undoes the process-wide part, which would otherwise outlive the
 * test. ArchiveBytes and LoadArchive run a document's Serialize over memory, and the free
 * functions read or alter such bytes.
 */
#include "document_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "qvbridge/flashcontainer.h"
#include "qvapp/appmsgbox.h"
#include "qvtest/writtenbuild.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvstorage/storage.h"
#include "qvthemes/themeapp.h"

namespace doctest {

void DocumentTest::SetUp() {
  // The tests' projects share the rich-page state, the theme library and
  // the theme graphic pool of their owner.
  context.richPages = std::make_shared<FlashAppState>();
  context.programThemes = std::make_shared<qv::themes::CProgramThemes>();
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/devices").c_str()), PNL_OK)
      << qvpanelcaps::LastLoadError().message;
  Use("QV-3500");
  qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
  // The system's temporary folder is one of the test's own, beside the
  // projects: Save As refuses folders inside it, wherever the build lies.
  if (const char* tmp = std::getenv("TMPDIR")) m_previousTmp = tmp;
  // Kept apart from the value so that TearDown can tell a variable that was unset from one that
  // was set but empty.
  m_hadTmp = std::getenv("TMPDIR") != nullptr;
  std::filesystem::create_directories(dir.file("system-tmp"));
  ::setenv("TMPDIR", dir.file("system-tmp").c_str(), 1);
  CQuorvelApp& app = GetQuorvelApp();
  qvtest::WriteAs(0);
  app.SetSerializeError(FALSE);
  app.SetWizardMode(FALSE);
  app.SetDocTemplate(&docTemplate);
  // The projects the template makes or opens reach the tests' owner too,
  // and belong to the program the test hands them.
  context.program = &app;
  docTemplate.UseProjectContext(&context);
  // The owner asks and tells in the program's message box, as the shell does.
  context.askDesigner = [](const CString& text, UINT style) { return AppMessageBox(text, style); };
  context.report = [](const CString& text, UINT style) { AppMessageBox(text, style); };
  // The program's settings and windows serve the projects' objects, as the
  // shell hands them.
  context.modelHost = &app;
  app.m_bSaveInProgress = app.m_bSaveAs = app.m_bConversionInProgress = FALSE;
  app.m_bMemoryLimitHit = app.m_bMemoryLimitReached = app.m_bPendingCustomSize = FALSE;
  app.m_bOpenedFromArchive = app.m_bImportingQvz = FALSE;
  SetQuietMode(0);
  context.report = [this](const CString& text, UINT icon) {
    messages.push_back(text.GetString());
    styles.push_back(MB_OK | icon);
    reports.push_back(text.GetString());
  };
  // Boxes and reports both append to messages and styles, so one index in the two vectors belongs
  // to one message.
  m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
    messages.push_back(r.text.GetString());
    styles.push_back(r.style);
    boxes.push_back(r.text.GetString());
    return answer ? answer(r) : qv::ui::SafeAnswer(r.style);
  });
}

void DocumentTest::TearDown() {
  if (m_hadTmp)
    ::setenv("TMPDIR", m_previousTmp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  // The test's presenter captures this fixture, so it must be replaced before the fixture is
  // destroyed.
  qv::ui::SetMessageBoxPresenter(m_previous);
  qv::SetCommitFaultHook({});
  // The template's documents are destroyed here, while the context they were handed is still
  // alive, taking the last until none is left.
  CQuorvelApp& app = GetQuorvelApp();
  while (!docTemplate.GetDocuments().empty()) docTemplate.DestroyDocument(docTemplate.GetDocuments().back().get());
  app.SetDocTemplate(nullptr);
  app.SetSerializeError(FALSE);
  app.SetWizardMode(FALSE);
  app.SetActiveDocument(nullptr);
  qv::SetSettingsFolder(CString());
  qvpanelcaps::ResetLibrary();
}

// A failed ASSERT leaves only this helper; the caller runs on unless it checks for a fatal failure
// itself.
void DocumentTest::Use(const char* panel) { ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel; }

void DocumentTest::UseShippedPanel(const char* panel) {
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/data/devices").c_str()), PNL_OK);
  Use(panel);
}

std::unique_ptr<CPrjDoc> DocumentTest::NewProject(const std::string& name, const char* panel) {
  auto document = std::make_unique<CPrjDoc>();
  document->UseProjectContext(&context);
  EXPECT_TRUE(document->NewProjectOfType(CString(File(name).c_str()), panel));
  return document;
}

std::vector<BYTE> DocumentTest::ArchiveBytes(CPrjDoc& document, const CString& fileName) {
  CMemFile file;
  CQuorvelApp& program = document.GetProgram();
  program.SetSerializeError(FALSE);
  {
    CArchive ar(&file, CArchive::store);
    qvtest::WriteAsNamed(ar);
    ar.m_strFileName = fileName;
    document.Serialize(ar);
    // Closing flushes the archive's buffer into the memory file, so it has to come before Detach
    // takes the bytes.
    ar.Close();
  }
  EXPECT_FALSE(program.GetSerializeError());
  return file.Detach();
}

bool DocumentTest::LoadArchive(CPrjDoc& document, const std::vector<BYTE>& bytes) {
  CMemFile file(bytes.data(), bytes.size());
  CQuorvelApp& program = document.GetProgram();
  // Success is read from this flag afterwards, so one left by an earlier run must be cleared
  // first.
  program.SetSerializeError(FALSE);
  CArchive ar(&file, CArchive::load);
  document.Serialize(ar);
  return !program.GetSerializeError();
}

std::vector<BYTE> ReadContents(const std::string& path) {
  try {
    auto file = CCompoundFile::Open(CString(path.c_str()), CFile::modeRead | CFile::shareDenyNone);
    auto stream = file->Root().OpenStream("Contents");
    std::vector<BYTE> bytes(static_cast<size_t>(stream->GetLength()));
    if (!bytes.empty()) stream->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  } catch (const CException&) {
    return {};
  }
}

std::vector<BYTE> Slice(const std::vector<BYTE>& bytes, size_t offset, size_t count) {
  // Returning here also keeps the subtraction below from wrapping. Of 10 bytes, offset 8 and count
  // 5 give the last 2.
  if (offset >= bytes.size()) return {};
  count = std::min(count, bytes.size() - offset);
  return std::vector<BYTE>(bytes.begin() + static_cast<long>(offset),
                           bytes.begin() + static_cast<long>(offset + count));
}

size_t InsertNullBefore(std::vector<BYTE>& bytes, const char* className, size_t countBytes) {
  const std::string name(className);
  const auto found = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  EXPECT_NE(found, bytes.end()) << name;
  const size_t at = static_cast<size_t>(found - bytes.begin());
  EXPECT_GE(at, 6 + countBytes) << name;
  // The expectations above record a failure without leaving the function, so this check keeps the
  // index arithmetic below in range.
  if (found == bytes.end() || at < 6 + countBytes) return 0;
  // Marker, schema and name length take two bytes each before the name. With the name at 20 and
  // countBytes 2, the tag starts at 14 and the count at 12. Only the byte at 12 is raised, so 255
  // would wrap to 0 without a carry.
  const size_t tag = at - 6;
  ++bytes[tag - countBytes];
  bytes.insert(bytes.begin() + static_cast<long>(tag), {0x00, 0x00});
  return tag;
}

}  // namespace doctest
