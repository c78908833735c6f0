// The image preview popup's logic against a fake project and window.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvimageres/imageres.h"
#include "qvpropgrid/previewpopup.h"

namespace {

// Keeps borrowed pointers in images, so a resource a test puts there must outlive the popup's
// lookups; listImage and addedImage belong to the fake itself.
class FakeProject : public IPreviewProject {
 public:
  bool HasCurrentDocument() const override { return open; }
  CImageResource* FindImage(const CString& name, bool& found) override {
    auto it = images.find(name.GetString());
    found = it != images.end();
    return found ? it->second : nullptr;
  }
  CImageResource* FindImageListImage(const CString& name) override { return name == "Lamps.ao" ? &listImage : nullptr; }
  // Registers the name too, so a later FindImage returns the same address. Added names all share
  // addedImage, so only the added list tells them apart.
  CImageResource* AddImage(const CString& name) override {
    added.push_back(name.GetString());
    images[name.GetString()] = &addedImage;
    return &addedImage;
  }
  CString FindControlDefinition(const CString& name) override {
    return name == "Dial" ? CString("C:\\controls\\Dial\\Dial.xml") : CString();
  }
  bool open = true;
  std::map<std::string, CImageResource*> images;
  std::vector<std::string> added;
  CImageResource listImage, addedImage;
};

class FakeWindow : public IPreviewWindow {
 public:
  void MakeTopmost() override { topmost = true; }
  void Invalidate(const CRect&) override { ++invalidated; }
  void Update() override {}
  void CreateControlWindow(const CRect&, int id) override { created.push_back(id); }
  // The layer number is glued to the path without a separator: layer 0 and "C:\\x.xml" are
  // recorded as "0C:\\x.xml".
  void LoadMovie(int layer, const CString& path) override {
    movies.push_back(std::to_string(layer) + path.GetString());
  }
  // Takes the zoom at the moment of drawing, because the popup puts the old zoom back before
  // OnPaint returns.
  void DrawImage(CImageResource* image, const CRect& rect) override {
    zoomWhileDrawing = image->GetZoom();
    drawnRect = rect;
  }
  bool topmost = false;
  int invalidated = 0;
  std::vector<int> created;
  std::vector<std::string> movies;
  int zoomWhileDrawing = 0;
  CRect drawnRect{0, 0, 0, 0};
};

TEST(PreviewPopup, ImagesListsAndKeyImages) {
  FakeProject project;
  FakeWindow window;
  CImageResource sky;
  project.images["sky.png"] = &sky;
  CPropGridPreviewDlg popup(&project, &window);
  EXPECT_EQ(popup.OnInitDialog(), 1);
  EXPECT_TRUE(window.topmost);
  EXPECT_EQ(popup.ShowImage("missing.png"), 0);
  EXPECT_EQ(popup.GetImage(), nullptr);
  EXPECT_EQ(popup.ShowImage("sky.png"), 1);
  EXPECT_EQ(popup.GetImage(), &sky);
  EXPECT_EQ(popup.GetPreviewRect(), CRect(0, 0, 150, 100));
  EXPECT_EQ(popup.ShowImage("Lamps.ao"), 1);
  EXPECT_EQ(popup.GetImage(), &project.listImage);
  // A failed lookup keeps the image shown before it, here listImage; only a popup that has shown
  // nothing yet still holds null.
  EXPECT_EQ(popup.ShowImage("Other.ao"), 0);
  EXPECT_EQ(popup.GetImage(), &project.listImage);
  // The refused name must not reach AddImage either: the added list checked below holds "key1.png"
  // alone.
  EXPECT_EQ(popup.ShowKeyImage("key Image List.png"), 0);
  EXPECT_EQ(popup.ShowKeyImage("key1.png"), 1);
  EXPECT_EQ(project.added, std::vector<std::string>{"key1.png"});
  // A key image gets a smaller rectangle, 90 by 75, than the 150 by 100 of ShowImage.
  EXPECT_EQ(popup.GetPreviewRect(), CRect(0, 0, 90, 75));
  // A zoom other than 1 makes both halves visible: the image is drawn at 1 and has its 3 back
  // afterwards.
  sky.SetZoom(3);
  popup.ShowImage("sky.png");
  popup.OnPaint();
  EXPECT_EQ(window.zoomWhileDrawing, 1);
  EXPECT_EQ(sky.GetZoom(), 3);
  // The image is still in the map, so the 0 comes from the closed document alone.
  project.open = false;
  EXPECT_EQ(popup.ShowImage("sky.png"), 0);
}

TEST(PreviewPopup, ControlsCreateOneWindow) {
  FakeProject project;
  FakeWindow window;
  CPropGridPreviewDlg popup(&project, &window);
  EXPECT_EQ(popup.ShowControl("Dial"), 1);
  // A control without a definition still returns 1, but its empty path loads no movie, and the
  // window made for "Dial" is kept.
  EXPECT_EQ(popup.ShowControl("Unknown"), 1);
  EXPECT_EQ(window.created, std::vector<int>{1836});
  EXPECT_EQ(window.movies, std::vector<std::string>{"0C:\\controls\\Dial\\Dial.xml"});
}

}  // namespace
