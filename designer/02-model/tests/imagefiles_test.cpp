/*
 * Checks how a file name decides the handling of an image, first through the two extension tests
 * and then through the two factory functions built around that choice. Both factories fill a
 * unique_ptr passed by the caller, and the tests reuse one pointer to show that each call replaces
 * what it held. NewImageResource picks only the class, while NewImageResourceOfType also stores
 * the type and file name.
 */
#include <gtest/gtest.h>

#include "qvmodel/imagefiles.h"

namespace {

TEST(ImageFileNames, PngAndJpgByTheLastExtension) {
  const struct {
    const char* name;
    BOOL png;
    BOOL jpg;
  } cases[] = {
      {"logo.png", TRUE, FALSE},
      {"LOGO.PNG", TRUE, FALSE},
      {"D:\\Images\\Logo.Png", TRUE, FALSE},
      {"logo.pngx", TRUE, FALSE},      // the extension only begins with png
      {"logo.png.bak", FALSE, FALSE},  // a backup copy of a PNG file
      {"logo", FALSE, FALSE},
      {"png", FALSE, FALSE},
      {".png", TRUE, FALSE},
      {"logo.pn", FALSE, FALSE},
      {"photo.JPG", FALSE, TRUE},
      {"photo.jpeg", FALSE, FALSE},
      {"/home/ann/x.png/photo", FALSE, FALSE},  // the dot belongs to a folder
      {"D:\\x.jpg\\photo", FALSE, FALSE},
      {"", FALSE, FALSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPngFileName(c.name), c.png) << c.name;
    EXPECT_EQ(IsJpgFileName(c.name), c.jpg) << c.name;
  }
  // A null name is allowed and counts as neither kind.
  EXPECT_FALSE(IsPngFileName(nullptr));
  EXPECT_FALSE(IsJpgFileName(nullptr));
}

TEST(NewImageResource, ChoosesTheClassByName) {
  std::unique_ptr<CImageResource> res;
  EXPECT_TRUE(NewImageResource(res, "Logo.PNG"));
  EXPECT_TRUE(res->IsKindOf(RUNTIME_CLASS(CImageResourceX)));
  EXPECT_TRUE(res->GetFileName().IsEmpty());  // default-constructed
  EXPECT_EQ(res->GetResourceType(), 0);

  EXPECT_TRUE(NewImageResource(res, "Logo.bmp"));
  EXPECT_STREQ(res->GetRuntimeClass()->m_lpszClassName, "CImageResource");
  EXPECT_TRUE(res->GetFileName().IsEmpty());

  // The cast gives both list elements the same type; a bare nullptr beside a string literal would
  // not deduce.
  for (LPCTSTR none : {static_cast<LPCTSTR>(nullptr), ""}) {
    EXPECT_TRUE(NewImageResource(res, none));
    ASSERT_TRUE(res);
    EXPECT_STREQ(res->GetRuntimeClass()->m_lpszClassName, "CImageResource");
  }
}

TEST(NewImageResource, OfTypePngOnlyForImageResources) {
  std::unique_ptr<CImageResource> res;
  EXPECT_TRUE(NewImageResourceOfType(res, 100, "Images/Logo.png"));
  EXPECT_STREQ(res->GetRuntimeClass()->m_lpszClassName, "CImageResourceX");
  EXPECT_TRUE(res->IsPngCapable());
  EXPECT_EQ(res->GetResourceType(), 100);
  EXPECT_EQ(res->GetFileName(), "Images/Logo.png");

  // The same PNG name with type 101 yields the plain class, so the extension alone is not enough
  // here.
  EXPECT_TRUE(NewImageResourceOfType(res, 101, "Images/Logo.png"));
  EXPECT_STREQ(res->GetRuntimeClass()->m_lpszClassName, "CImageResource");
  EXPECT_EQ(res->GetResourceType(), 101);
  EXPECT_EQ(res->GetFileName(), "Images/Logo.png");

  EXPECT_TRUE(NewImageResourceOfType(res, 100, "Images/Logo.jpg"));
  EXPECT_STREQ(res->GetRuntimeClass()->m_lpszClassName, "CImageResource");

  EXPECT_TRUE(NewImageResourceOfType(res, 100, ""));
  EXPECT_STREQ(res->GetRuntimeClass()->m_lpszClassName, "CImageResource");
  // A null name is stored as an empty file name, and the call still succeeds.
  EXPECT_TRUE(NewImageResourceOfType(res, 100, nullptr));
  EXPECT_STREQ(res->GetRuntimeClass()->m_lpszClassName, "CImageResource");
  EXPECT_TRUE(res->GetFileName().IsEmpty());
}

}  // namespace
