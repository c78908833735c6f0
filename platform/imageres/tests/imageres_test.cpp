#include <gtest/gtest.h>

#include "qvimageres/imageres.h"

TEST(ImageResource, ConstructionKeepsTypeAndFile) {
  const CImageResource empty;
  EXPECT_EQ(empty.GetResourceType(), 0);
  EXPECT_TRUE(empty.GetFileName().IsEmpty());
  EXPECT_FALSE(empty.IsPngCapable());

  const CImageResource plain(kImageResourceType, "images/Logo.bmp");
  EXPECT_EQ(plain.GetResourceType(), 100);
  EXPECT_EQ(plain.GetFileName(), "images/Logo.bmp");
  EXPECT_FALSE(plain.IsPngCapable());

  const CImageResourceX png(kImageResourceType, "images/Logo.png");
  EXPECT_EQ(png.GetResourceType(), 100);
  EXPECT_EQ(png.GetFileName(), "images/Logo.png");
  EXPECT_TRUE(png.IsPngCapable());
  EXPECT_TRUE(png.IsKindOf(RUNTIME_CLASS(CImageResource)));
  EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CImageResourceX)));
  EXPECT_STREQ(png.GetRuntimeClass()->m_lpszClassName, "CImageResourceX");
}
