// Shared set-up of the object-kind tests: the shipped panels, archives with
// a context, and projects made in code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "qvtest/writtenbuild.h"

namespace kindstest {

// Store and Load both copy this into the archive's context before the callback runs, so hand the
// same Form to both when bytes make a round trip.
struct Form {
  int fileVersion = 6200;
  bool tagged = false;
};

inline std::vector<BYTE> Store(const std::function<void(CArchive&)>& write, Form form = {}) {
  CMemFile file;
  {
    // The archive has its own block so that it is closed and gone before Detach takes the bytes
    // out of the file under it.
    CArchive ar(&file, CArchive::store);
    qvtest::WriteAsNamed(ar);
    ar.Context().fileVersion = form.fileVersion;
    ar.Context().taggedFormat = form.tagged;
    write(ar);
    ar.Close();
  }
  return file.Detach();
}

// Reads; the bytes left unread.
inline ULONGLONG Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read, Form form = {}) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  ar.Context().fileVersion = form.fileVersion;
  ar.Context().taggedFormat = form.tagged;
  read(ar);
  // Zero means the callback consumed the whole buffer.
  return ar.BytesRemaining();
}

// Clamps at the end instead of failing: of 5 bytes, from 3 with count 10 gives the last 2, and
// from 5 or beyond gives none.
inline std::vector<BYTE> Slice(const std::vector<BYTE>& b, size_t from, size_t count) {
  if (from > b.size()) return {};
  return std::vector<BYTE>(b.begin() + static_cast<long>(from),
                           b.begin() + static_cast<long>(std::min(b.size(), from + count)));
}

class KindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SHIPPED_DEVICES), PNL_OK) << qvpanelcaps::LastLoadError().message;
    Use("QV-3500");
    qvtest::WriteAs(6200);
    qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
    std::filesystem::create_directories(dir.file("settings"));
    SetQuietMode(1);
    // The template and the projects belong to the program the test hands.
    context.program = &GetQuorvelApp();
    docTemplate.UseProjectContext(&context);
    GetQuorvelApp().SetDocTemplate(&docTemplate);
  }
  void TearDown() override {
    // The program was handed the address of docTemplate, a member of this fixture, so it must let
    // go before the fixture is destroyed.
    GetQuorvelApp().SetActiveDocument(nullptr);
    GetQuorvelApp().SetDocTemplate(nullptr);
    qvtest::WriteAs(0);
    SetQuietMode(0);
    qv::SetSettingsFolder(CString());
    qvpanelcaps::ResetLibrary();
  }
  static void Use(const char* panel) { ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel; }

  // Leaves the given panel current for the rest of the test. The project is handed the fixture's
  // context by address, so it must not outlive the fixture.
  std::unique_ptr<CPrjDoc> Project(const char* panel, const std::string& file = "Media.qvp") {
    Use(panel);
    auto doc = std::make_unique<CPrjDoc>();
    doc->UseProjectContext(&context);
    EXPECT_TRUE(doc->NewProjectOfType(CString(dir.file(file).c_str()), panel));
    return doc;
  }

  // Members are destroyed in reverse order: docTemplate, which was handed the context's address,
  // goes first and the directory last.
  qvtest::TempDir dir;
  qv::document::ProjectContext context;
  CQPCDocTemplate docTemplate;
};

}  // namespace kindstest
