// Compiles into packages: the archive-only compile, the runtime panel's
// package, a reopened project's images and the XML page phone.
#include "compile_driver_support.h"

TEST_F(CompileDriverTest, TheArchiveOnlyCompileTakesPartForCompilerTypes5And11Only) {
  auto other = Project("QV-3500", {"Main"}, "Other.qvp");
  CProjectCompiler quiet(*other, nullptr);
  quiet.RunSaveAsCompile(CString(dir.file("a.qvz").c_str()), CString(dir.file("a.qvz").c_str()));
  EXPECT_EQ(quiet.GetCurrentProjectConversion(), nullptr);
  fs::create_directories(dir.file("Lobby.zkge"));
  std::ofstream(dir.file("Lobby.zkge/x.ced")) << "x";
  auto doc = Project("QLT-5000", {"Main"});
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  // A project without Kelvo Graphics pages has no quiet background compile.
  compiler.RunQuietBackup();
  EXPECT_TRUE(log.GetLines().empty());
  EXPECT_EQ(compiler.RemoveCompanionFolder(), 1);
  EXPECT_FALSE(fs::exists(dir.file("Lobby.zkge")));
  EXPECT_EQ(compiler.RemoveCompanionFolder(), 1);
}

TEST_F(CompileDriverTest, ARuntimePanelProjectCompilesIntoItsPackage) {
  auto doc = Project("VELKOR", {"Main", "*Popup", "Lights"});
  CPrjData* data = doc->GetPrjData();
  data->m_strTargetMode = "Executable - PC";
  data->m_bSimulationMode = 1;
  CCompileLogWindow log;
  CancelAfter progress(1 << 30);
  {
    // Without stand-ins: the converter as it ships.
    CCompileLogWindow plainLog;
    CProjectCompiler plain(*doc, &plainLog);
    EXPECT_EQ(plain.RunCompile(FALSE, FALSE), 1);
    EXPECT_TRUE(Has(Lines(plainLog), "---------- Successful ----------")) << Joined(Lines(plainLog));
  }
  CProjectCompiler compiler(*doc, &log, &progress);
  compiler.SetRuntimeConversionFactory([] { return std::make_unique<CVelkorProjectConversion>(); });
  const int result = compiler.RunCompile(FALSE, FALSE);
  const auto lines = Lines(log);
  EXPECT_EQ(result, 1) << Joined(lines);
  EXPECT_TRUE(Has(lines, "---------- Successful ----------")) << Joined(lines);
  // The runtime panel's package is packed into the project's ".qvz"; the
  // log names the package's display list (panel type 8 compiles as
  // "Executable - PC" without simulation), which stays beside it, and the
  // stamp names the package folder.
  EXPECT_TRUE(Has(lines, "    [ output ]: " + dir.file("Lobby.xexe/Lobby.qvx"))) << Joined(lines);
  EXPECT_TRUE(fs::exists(dir.file("Lobby.xexe/Lobby.qvx"))) << Joined(lines);
  EXPECT_TRUE(fs::exists(dir.file("Lobby.qvz"))) << Joined(lines);
  EXPECT_TRUE(fs::exists(dir.file("Lobby.xexe.hash")));
  // The project's size: the memory estimate of a project without
  // Flash-container pages is 0.
  EXPECT_TRUE(Has(lines, "    [ project size ]: 0 Kb")) << Joined(lines);
  // Subpages first; the family adds its sound page at the end.
  EXPECT_EQ(progress.pages, (std::vector<std::string>{"Popup", "Main", "Lights", "_QUORVEL_Sound_Manager_QUORVEL_"}));
}

// A project read back from its file has its objects' pictures bound to its
// image resources again, as they were before it was saved.
TEST_F(CompileDriverTest, AReopenedProjectsImagesAreBoundToItsResources) {
  {
    auto made = Project(qv::demo::kDemoPanelType, {}, "Pictures.qvp");
    qv::demo::BuildDemoProject(*made);
    ASSERT_TRUE(made->OnSaveDocument(CString(dir.file("Pictures.qvp").c_str())));
  }
  ASSERT_EQ(pnlSetCurrentPanelType(qv::demo::kDemoPanelType), PNL_OK);
  CPrjDoc* doc = qv::document::OpenProjectFile(GetQuorvelApp(), CString(dir.file("Pictures.qvp").c_str()));
  ASSERT_NE(doc, nullptr);
  CPrjItem* media = doc->FindPageByName("Media");
  ASSERT_NE(media, nullptr);
  int images = 0;
  CObList* list = media->GetDrawObjList();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list->GetNext(pos));
    if (object->GetClassID() != 19) continue;
    ++images;
    CDrawObjPropState* state = object->GetInactivePropState(0);
    ASSERT_NE(state, nullptr);
    CResContainer* container = state->GetImageContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->GetResourceName().IsEmpty());
    EXPECT_NE(container->GetResourceItem(), nullptr) << container->GetResourceName().GetString();
  }
  EXPECT_GT(images, 0);
  doc->OnCloseDocument();
}

// The demo project compiled for the phones of the XML page family, in the
// current and in the 1.0.8 format: the archive holds the application file,
// (current format) a file per page and subpage and the resource file, and
// the pictures; every XML file parses and names only pictures of the
// archive (read by an independent zip reader). The main page is given a
// tiled background picture and the project a controller host name, which
// the phone opens as its default launch URL.
class XmlPageDemo : public CompileDriverTest {
 protected:
  // Compiles the demo, saved as a copy for the panel; the archive's path.
  std::string CompileDemo(const char* panel) {
    {
      auto made = Project(qv::demo::kDemoPanelType, {}, "Made.qvp");
      qv::demo::BuildDemoProject(*made);
      EXPECT_TRUE(made->OnSaveDocument(CString(dir.file("Made.qvp").c_str())));
      EXPECT_EQ(made->SaveAsPanel(made->GetPathName(), CString(dir.file("Demo.qvp").c_str()), qv::demo::kDemoPanelType,
                                  panel),
                1);
      if (CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), CString(dir.file("Demo.qvp").c_str())))
        copy->OnCloseDocument();
    }
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    CPrjDoc* doc = qv::document::OpenProjectFile(GetQuorvelApp(), CString(dir.file("Demo.qvp").c_str()));
    if (!doc) {
      ADD_FAILURE() << "the demo copy does not open";
      return {};
    }
    CPrjItem* main = doc->FindPageByName("Main");
    EXPECT_NE(main, nullptr);
    if (!main) return {};
    // A tiled background picture of the main page.
    auto backdrop = std::make_unique<CResourceItem>(doc, CResourceItem::kImage, CString("Backdrop Tile.bmp"), FALSE);
    backdrop->SetData(qv::demo::MakeDemoBitmap(10, 8, 2));
    backdrop->m_nFormat = 6;
    doc->AddItem(std::move(backdrop));
    CResContainer& back = main->GetPageData()->GetResContainer();
    back.SetResourceName("Backdrop Tile.bmp");
    EXPECT_EQ(main->ConvertBackgroundForPanel(doc, CString(), CString()), 1);
    back.m_nGraphicsMode = 1;
    pageSize = main->GetPageSize();
    doc->GetPrjData()->m_strHostName = "http://ctrl.local/?a=1&b=2";

    CCompileLogWindow log;
    CProjectCompiler compiler(*doc, &log);
    const int result = compiler.RunCompile(FALSE, FALSE);
    EXPECT_EQ(result, 1) << Joined(Lines(log));
    EXPECT_FALSE(Has(Lines(log), "---------- Failed ----------")) << Joined(Lines(log));
    doc->OnCloseDocument();
    const std::string folder = dir.file("Demo.FENNIK_PHONE");
    EXPECT_TRUE(fs::exists(folder + "/Demo_Manifest.xml"));
    manifest = folder + "/Demo_Manifest.xml";
    return folder + "/Demo.zip";
  }

  // Reads the archive with Python's zip reader and XML parser: every
  // picture a page names must be known to the resources and, unless the
  // panel has it built in, be an entry of the archive. Prints the counts,
  // the main page's background picture and its size.
  static std::string Check(const std::string& archive) {
    const std::string script =
        "import sys, struct, zipfile, xml.dom.minidom as m\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "names = set(z.namelist())\n"
        "app = m.parseString(z.read('Demo.xml'))\n"
        "root = app.documentElement\n"
        "def kids(e, tag): return [c for c in e.childNodes if c.nodeType == c.ELEMENT_NODE and c.tagName == tag]\n"
        "def text(e): return ''.join(c.data for c in e.childNodes if c.nodeType == c.TEXT_NODE)\n"
        "res = {}\n"
        "pages = []\n"
        "if root.getAttribute('Version') == '1.0.8':\n"
        "    for r in kids(root, 'Resource'):\n"
        "        for e in kids(r, 'Image'):\n"
        "            p = kids(e, 'Path')\n"
        "            res[e.getAttribute('Id')] = (e.getAttribute('Native'), text(p[0]) if p else None)\n"
        "    for c in kids(root, 'Control'): pages.append((c.getAttribute('Name'), c))\n"
        "else:\n"
        "    rd = m.parseString(z.read('Demo_Resource.xml'))\n"
        "    for e in rd.getElementsByTagName('Image'):\n"
        "        res[e.getAttribute('Id')] = (e.getAttribute('Native'), e.getAttribute('Path') or None)\n"
        "    for n in sorted(names):\n"
        "        if n.endswith('.xml') and n not in ('Demo.xml', 'Demo_Resource.xml'):\n"
        "            d = m.parseString(z.read(n))\n"
        "            pages.append((kids(d.documentElement, 'Control')[0].getAttribute('Name'), d.documentElement))\n"
        "refs = 0\n"
        "for name, page in pages:\n"
        "    for i in page.getElementsByTagName('Image'):\n"
        "        refs += 1\n"
        "        r = res.get(i.getAttribute('Id'))\n"
        "        if r is None: print('unknown image', i.getAttribute('Id'), 'in', name)\n"
        "        elif r[0] == 'False' and r[1] not in names: print('missing', r[1], 'of', name)\n"
        "    if name == 'Main':\n"
        "        for v in page.getElementsByTagName('VisualStyle'):\n"
        "            for i in kids(v, 'Image'):\n"
        "                path = res[i.getAttribute('Id')][1]\n"
        "                w, h = struct.unpack('<ii', z.read(path)[18:26])\n"
        "                print('background', path, w, abs(h), i.getAttribute('FillMode'))\n"
        "            break\n"
        "for u in app.getElementsByTagName('DefaultLaunchUrl'): print('launch', text(u))\n"
        "print('pages', len(pages), 'images', refs)\n";
    return Python(script, archive);
  }

  static std::string Python(const std::string& script, const std::string& archive) {
    const std::string path = archive + ".check.py";
    std::ofstream(path) << script;
    std::string out;
    if (FILE* p = popen(("python3 '" + path + "' '" + archive + "' 2>&1").c_str(), "r")) {
      char buf[512];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    return out;
  }

  CSize pageSize;
  std::string manifest;
};

TEST_F(XmlPageDemo, TheDemoCompilesForTheXmlPagePhone) {
  const std::string archive = CompileDemo("FENNIK-PHONE");
  ASSERT_TRUE(fs::exists(archive));
  const std::string out = Check(archive);
  EXPECT_EQ(out.find("missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("unknown"), std::string::npos) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
  EXPECT_EQ(out.find("pages 0"), std::string::npos) << out;
  EXPECT_EQ(out.find("images 0"), std::string::npos) << out;
  // The background is tiled to the page and the phone fills with it.
  char background[128];
  std::snprintf(background, sizeof background, "background Backdrop_20Tile.bmp %d %d 3\n", pageSize.cx, pageSize.cy);
  EXPECT_NE(out.find(background), std::string::npos) << out;
  EXPECT_NE(out.find("launch http://ctrl.local/?a=1&b=2\n"), std::string::npos) << out;
  // The launch URL needs the panel's display-list version.
  std::ifstream in(manifest);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("ObjectDisplayList='2'"), std::string::npos) << text.str();
}

TEST_F(XmlPageDemo, TheDemoCompilesForTheXmlPagePhoneOfThe108Format) {
  const std::string archive = CompileDemo("FENNIK-PHONE-108");
  ASSERT_TRUE(fs::exists(archive));
  const std::string out = Check(archive);
  EXPECT_EQ(out.find("missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("unknown"), std::string::npos) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
  EXPECT_EQ(out.find("pages 0"), std::string::npos) << out;
  EXPECT_EQ(out.find("images 0"), std::string::npos) << out;
  // A tiled background gets the tile's own name in this format.
  char background[128];
  std::snprintf(background, sizeof background, "background Backdrop_20Tile_tile.bmp %d %d \n", pageSize.cx,
                pageSize.cy);
  EXPECT_NE(out.find(background), std::string::npos) << out;
}

// A scripted control's runtime script goes into the runtime package from
// the folder its package was unpacked into.
TEST_F(CompileDriverTest, AScriptedControlsRuntimeScriptIsTakenFromItsUnpackedPackage) {
  auto doc = Project("VELKOR", {"Main"});
  doc->GetPrjData()->m_strTargetMode = "Executable - PC";
  const fs::path unpacked = fs::path(dir.file("packages")) / "qvpdpm_LevelMeter";
  fs::create_directories(unpacked);
  std::ofstream(unpacked / "LevelMeter.js") << "function LevelMeter(Document, Properties) {}\n";
  CPivraPkgInfo package;
  package.m_strPackageName = "LevelMeter.zip";
  package.m_strControlName = "LevelMeter";
  package.m_strRuntimeFile = "LevelMeter.js";
  package.m_strPackagePath = unpacked.string().c_str();
  CPrjItem* page = doc->FindPageByName("Main");
  ASSERT_NE(page, nullptr);
  auto* meter = new CScript(CRect(20, 20, 140, 100), TRUE, &package);
  meter->SetPageItem(page);
  ASSERT_EQ(page->AddObject(meter), 1);
  meter->SetDefaultProperties();
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  EXPECT_EQ(compiler.RunCompile(FALSE, FALSE), 1) << Joined(Lines(log));
  bool found = false;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    if (entry.path().filename() == "LevelMeter.js" && entry.path().parent_path() != unpacked) found = true;
  EXPECT_TRUE(found) << Joined(Lines(log));
}
