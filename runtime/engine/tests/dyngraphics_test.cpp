// Dynamic graphics on the engine: a button state's picture loaded from the
// project folder, replaced through its serial join from a test server on
// 127.0.0.1, a broken picture and a refused address keeping the picture
// shown before, and an empty text bringing back the compiled one.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine_fixture.h"
#include "http_server.h"
#include "qvimage/image.h"
#include "qvui/msgloop.h"
#include "velkordata/dgxsrv.h"
#include "velkordata/resxdata.h"
#include "velkorengine/objx.h"

using namespace enginetest;

namespace {

std::string Png(qv::image::Rgba colour) {
  std::vector<std::uint8_t> bytes;
  qv::image::EncodePng(qv::image::Image(4, 4, colour), bytes);
  return std::string(bytes.begin(), bytes.end());
}

struct DgRun {
  DgRun() : folder(Bytes()) {
    std::ofstream(folder.Path() + "pic.png", std::ios::binary) << Png(qv::image::Rgba{255, 0, 0, 255});
    engine = std::make_unique<TestEngine>(window.Handle(), nullptr);
    engine->SetHost(&host);
    created = engine->Create(320, 240, folder.Path().c_str(), nullptr) != 0;
  }
  ~DgRun() {
    engine.reset();
    qvui::PumpMessages();
  }
  static std::vector<std::uint8_t> Bytes() {
    PageSpec main{Page{.name = "Main", .join = 1, .width = 320, .height = 240}, {}};
    main.objects.push_back([](Dl& d) {
      enginetest::State s;
      s.image = Graphic{.name = "~Norvane Dynamic Graphic.jpg",
                        .left = 10,
                        .top = 20,
                        .right = 110,
                        .bottom = 70,
                        .dgSerial = 30,
                        .dgAnalog = 31,
                        .dgPath = "pic.png"};
      ButtonRecord(d, Generic{.left = 10, .top = 20, .right = 110, .bottom = 70, .join = 5}, "", {s},
                   {enginetest::State()});
    });
    return ProjectBytes(Project{.firstPage = "Main"}, {main});
  }
  CObjGraphicStateXData* GraphicState() {
    return engine->GetPage(0)->GetHeadObj()->GetData()->GetInactiveState(0)->GetGraphicState();
  }
  CDGXObj* Dg() { return engine->GetPrjXData()->GetDGXSrv()->GetDGObjList()->GetDGObj(30); }
  // The colour of the picture drawn for the state, or "none".
  std::string Shown() {
    auto* res = dynamic_cast<CResGraphicXDataPC*>(engine->GetPrjXData()->GetGraphicRes(GraphicState()));
    const qv::image::Image* image = res && res->GetXImageIF() ? res->GetXImageIF()->GetXImage() : nullptr;
    if (!image) return "none";
    const qv::image::Rgba c = image->Pixel(0, 0);
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  }
  // Pumps until the shown picture is the one wanted (at most 5 s).
  std::string WaitFor(const std::string& wanted) {
    std::string now;
    for (int i = 0; i < 500; ++i) {
      qvui::PumpMessages();
      now = Shown();
      if (now == wanted) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return now;
  }
  // Pumps until the download thread has nothing queued and reported.
  void Drain() {
    for (int i = 0; i < 300; ++i) {
      qvui::PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (engine->GetPrjXData()->GetDGXSrv()->GetDGDataSrv()->QueuedRequests() == 0 && i > 20) break;
    }
    qvui::PumpMessages();
  }
  int Serial(const std::string& text) {
    std::string copy = text;
    return engine->OnXSerial(30, copy.data(), static_cast<int>(copy.size()), false, false, false);
  }
  ProjectFolder folder;
  PanelWindow window;
  RecordingHost host;
  std::unique_ptr<TestEngine> engine;
  bool created = false;
};

TEST(DynamicGraphics, PicturesComeFromTheProjectFolderAndTheSerialJoin) {
  httptest::TestServer server([](int s, const std::string& request) {
    const std::string path = request.substr(4, request.find(' ', 4) - 4);
    std::string body = path == "/blue.png" ? Png(qv::image::Rgba{0, 0, 255, 255}) : "this is not a picture";
    httptest::Send(s, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\n\r\n" + body);
  });
  DgRun r;
  ASSERT_TRUE(r.created);
  ASSERT_NE(r.engine->GetPrjXData()->GetDGXSrv(), nullptr);
  EXPECT_EQ(r.WaitFor("255,0,0"), "255,0,0");
  EXPECT_EQ(r.Dg()->GetStatus(), CDGXObj::kLoaded);

  r.Serial(server.Url("/blue.png"));
  EXPECT_EQ(r.WaitFor("0,0,255"), "0,0,255");

  // A picture that does not decode is a failure; the one shown stays.
  r.Serial(server.Url("/broken.png"));
  r.Drain();
  EXPECT_EQ(r.Dg()->GetStatus(), CDGXObj::kLoadFailed);
  EXPECT_EQ(r.Shown(), "0,0,255");

  // Only image extensions, only web addresses and names inside the folder.
  r.Serial(server.Url("/picture.tiff"));
  r.Drain();
  EXPECT_EQ(r.Dg()->GetStatus(), CDGXObj::kInvalidPath);
  r.Serial("../outside.png");
  r.Drain();
  EXPECT_EQ(r.Dg()->GetStatus(), CDGXObj::kInvalidPath);
  EXPECT_EQ(r.Shown(), "0,0,255");

  // An empty text brings back the compiled picture: none for the
  // placeholder name.
  r.Serial("");
  EXPECT_EQ(r.WaitFor("none"), "none");
}

}  // namespace

TEST(DynamicGraphics, ObjectsStandInTheOrderOfTheirSerialJoins) {
  // Joins given mostly rising, with some lower, some repeated and one none:
  // the service keeps the objects without a join first (the last given
  // first), then by join, equal joins in the order given.
  const std::uint32_t joins[] = {30, 10, 30, 50, 0, 20, 50, 60, 70, 65, 0, 70};
  PageSpec main{Page{.name = "Main", .join = 1, .width = 640, .height = 240}, {}};
  for (int i = 0; i < static_cast<int>(std::size(joins)); ++i) {
    const std::uint32_t join = joins[i];
    const int left = 10 + 50 * i;
    main.objects.push_back([=](Dl& d) {
      enginetest::State s;
      s.image = Graphic{.name = "~Norvane Dynamic Graphic.jpg",
                        .left = left,
                        .top = 20,
                        .right = left + 40,
                        .bottom = 70,
                        .dgSerial = join,
                        .dgPath = "pic.png"};
      ButtonRecord(d, Generic{.left = left, .top = 20, .right = left + 40, .bottom = 70, .join = 5}, "", {s},
                   {enginetest::State()});
    });
  }
  ProjectFolder folder(ProjectBytes(Project{.firstPage = "Main"}, {main}));
  std::ofstream(folder.Path() + "pic.png", std::ios::binary) << Png(qv::image::Rgba{255, 0, 0, 255});
  PanelWindow window;
  RecordingHost host;
  {
    TestEngine engine(window.Handle(), nullptr);
    engine.SetHost(&host);
    ASSERT_NE(engine.Create(640, 240, folder.Path().c_str(), nullptr), 0);
    CDGXObjList* list = engine.GetPrjXData()->GetDGXSrv()->GetDGObjList();
    // Each object by its join and its place on the page.
    std::string order;
    for (CNode* n = list->GetHead(); n; n = n->m_pNext) {
      const CDGXObj* o = static_cast<const CDGXObj*>(n);
      order += std::to_string(o->GetDGSerialJoin()) + "@" + std::to_string(o->GetObj()->GetPosition().left) + " ";
    }
    EXPECT_EQ(order, "0@510 0@210 10@60 20@260 30@10 30@110 50@160 50@310 60@360 65@460 70@410 70@560 ");
    EXPECT_EQ(list->GetJoinedDGObjCount(), 10);
    // One serial join record per join, bound to the first object of it.
    unsigned long long pairs[2 * 12] = {};
    int count = 0;
    list->GetSerialJoins(pairs, count);
    std::string joined;
    for (int i = 0; i < count; ++i)
      joined +=
          std::to_string(pairs[2 * i]) + "@" +
          std::to_string(
              reinterpret_cast<CDGXObj*>(static_cast<std::uintptr_t>(pairs[2 * i + 1]))->GetObj()->GetPosition().left) +
          " ";
    EXPECT_EQ(joined, "10@60 20@260 30@10 50@160 60@360 65@460 70@410 ");
  }
  qvui::PumpMessages();
}

// The service starts with the first page built that shows a dynamic
// graphic, here one built after the open; a value its serial join received
// before is loaded then. A page built later still joins it: its object's
// default picture loads and its own serial join reaches it.
TEST(DynamicGraphics, PagesBuiltLaterJoinTheServiceWithTheJoinsTheyMissed) {
  httptest::TestServer server([](int s, const std::string& request) {
    const std::string path = request.substr(4, request.find(' ', 4) - 4);
    const std::string body =
        Png(path == "/blue.png" ? qv::image::Rgba{0, 0, 255, 255} : qv::image::Rgba{0, 255, 0, 255});
    httptest::Send(s, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\n\r\n" + body);
  });
  auto picturePage = [](const char* name, std::uint32_t join) {
    PageSpec page{Page{.name = name, .width = 320, .height = 240}, {}};
    page.objects.push_back([join](Dl& d) {
      enginetest::State s;
      s.image = Graphic{.name = "~Norvane Dynamic Graphic.jpg",
                        .left = 10,
                        .top = 20,
                        .right = 110,
                        .bottom = 70,
                        .dgSerial = join,
                        .dgPath = "pic.png"};
      ButtonRecord(d, Generic{.left = 10, .top = 20, .right = 110, .bottom = 70, .join = 5}, "", {s},
                   {enginetest::State()});
    });
    return page;
  };
  PageSpec main{Page{.name = "Main", .width = 320, .height = 240}, {}};
  ProjectFolder folder(
      ProjectBytes(Project{.firstPage = "Main"}, {main, picturePage("Pictures", 30), picturePage("More", 40)}));
  std::ofstream(folder.Path() + "pic.png", std::ios::binary) << Png(qv::image::Rgba{255, 0, 0, 255});
  PanelWindow window;
  RecordingHost host;
  {
    TestEngine engine(window.Handle(), nullptr);
    engine.SetHost(&host);
    ASSERT_NE(engine.Create(320, 240, folder.Path().c_str(), nullptr), 0);
    for (int i = 0; i < 8 && qvui::PumpMessages() > 0; ++i) {
    }
    // No page built so far shows a dynamic graphic.
    EXPECT_EQ(engine.GetPrjXData()->GetDGXSrv(), nullptr);
    std::string url = server.Url("/blue.png");
    engine.OnXSerial(30, url.data(), static_cast<int>(url.size()), false, false, false);
    auto shown = [&](int page) {
      CObjGraphicStateXData* state =
          engine.GetPage(page)->GetHeadObj()->GetData()->GetInactiveState(0)->GetGraphicState();
      auto* res = dynamic_cast<CResGraphicXDataPC*>(engine.GetPrjXData()->GetGraphicRes(state));
      const qv::image::Image* image = res && res->GetXImageIF() ? res->GetXImageIF()->GetXImage() : nullptr;
      if (!image) return std::string("none");
      const qv::image::Rgba c = image->Pixel(0, 0);
      return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    auto waitFor = [&](int page, const std::string& wanted) {
      std::string now;
      for (int i = 0; i < 500 && (now = shown(page)) != wanted; ++i) {
        qvui::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      return now;
    };
    ASSERT_NE(engine.GetPage(1), nullptr);
    ASSERT_NE(engine.GetPrjXData()->GetDGXSrv(), nullptr);
    EXPECT_FALSE(engine.IsPageBuilt(2));
    EXPECT_EQ(waitFor(1, "0,0,255"), "0,0,255");
    ASSERT_NE(engine.GetPage(2), nullptr);
    EXPECT_EQ(waitFor(2, "255,0,0"), "255,0,0");
    url = server.Url("/green.png");
    engine.OnXSerial(40, url.data(), static_cast<int>(url.size()), false, false, false);
    EXPECT_EQ(waitFor(2, "0,255,0"), "0,255,0");
    EXPECT_EQ(shown(1), "0,0,255");
  }
  qvui::PumpMessages();
}
