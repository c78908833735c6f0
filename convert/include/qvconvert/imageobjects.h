// Image and animation objects of the generic panel family, and the one path
// from a picture to a compiled image file (".qvimg") that every picture of
// a compile takes: PrepareBitmap chooses the depth, dithers, scales, names,
// writes and shares the image file and returns the position of its name in
// the page's string pool.
//
// Compiled image file: the common file frame (kind 5), then a 16-byte image
// header (20 on ColdFire panels) in the panel's order: u16 encoding (1 raw,
// 2 LZSS, 3 JPEG, 4 PNG), u16 bits per pixel, u16 flags (0x8000
// transparent parts), the transparent colour (u16 word, or u32 0xBBGGRRAA
// on ColdFire), u32 width, u32 height (ColdFire: u16 0 more); for LZSS a
// u32 unpacked length; the payload (palette and rows, bottom row first,
// each row padded to the depth's alignment); zero bytes to a multiple of 4.
#pragma once

#include "qvconvert/panelcontrol.h"

class CPanelImageConversion : public CPanelControlConversion {
 public:
  CPanelImageConversion(CPanelPageConversion* page, int stateCount);
  CPanelImageConversion(const CPanelImageConversion& other);
  CPanelImageConversion& operator=(const CPanelImageConversion& other);
  ~CPanelImageConversion() override;

  CControlConversion* CreateCopy() override;
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Image"; }
  CPanelControlState* GetInactiveState(int index) override;
  CPanelImageState* GetState(int index) { return GetImageState(index); }

  // The index of the image file's name in the page's string pool; 0 when
  // the rectangle is larger than the page (nothing written); -1 when the
  // picture cannot be compiled.
  static int PrepareBitmap(RECT rect, int compress, int dither, unsigned long ditherMode, unsigned long backColor,
                           unsigned short backFlag, unsigned long foreColor, unsigned short foreFlag,
                           CImageResource* image, const char* resName, unsigned short bitsPerPixel,
                           CPanelPageConversion* page, CPanelProjectConversion* project, const char* pageName,
                           const char* controlType, void* hwnd, int addToPage, unsigned long transparentColor,
                           int transparency, int pageBackground, int translucent, int option16Bits,
                           int graphicSerialJoin, int graphicAnalogJoin, int refreshRate, const char* dynamicPath,
                           int aspectJoin, int maintainRatio);
  // The lower-case file name of a compiled picture (a new string the
  // caller frees), or null when a multibyte name is refused.
  static char* GenerateBitmapName(const char* resName, int width, int height, int bitsPerPixel, int transparency,
                                  unsigned short transparentWord, unsigned short backWord, unsigned short foreWord,
                                  int dither, int ditherMode, int pageBackground, CPanelProjectConversion* project,
                                  const char* pageName, int dynamic);
  // 1 when the picture is there and its pixels can be read. A missing
  // picture is skipped with a warning (when the compile log is on); a
  // picture whose file is missing or damaged fails the compile with its
  // name, the page and the object.
  static int IsValidImage(CPanelProjectConversion* project, CImageResource* image, const char* pageName,
                          const char* controlType, void* hwnd);
  static int Add2PageData(RECT rect, CPanelPageConversion* page, int index, int translucent);
  static int Add2DynamicData(RECT rect, CPanelPageConversion* page, int index, int translucent, int graphicSerialJoin,
                             int graphicAnalogJoin, int refreshRate, const char* path, int aspectJoin,
                             int maintainRatio);
  static unsigned long GetDitherMode(int styleIndex);
  // The pixel writers of the image file: the bytes put into the buffer, or
  // -1 when a row cannot be read. The buffer holds at least the pixel
  // byte count of the picture (and the palette).
  static long PrintBitmap2File(char* buffer, CImageResource* picture, int paddingBits, CPanelPageConversion* page,
                               int bitsPerPixel, int transparency, int packedPixels, unsigned long transparentColor,
                               int width, int height);
  static long PrintPaletteBitmap2File(char* buffer, CImageResource* picture, unsigned long foreColor,
                                      unsigned long backColor, unsigned short foreFlag, unsigned short backFlag,
                                      int paddingBits, int paletteSize, int bitsPerPixel, CPanelPageConversion* page,
                                      int transparency, unsigned long transparentColor, int width, int height);

 protected:
  CPanelImageConversion();
  void Initialize() override;
  virtual void CopyControl(const CPanelImageConversion& other);
  using CPanelControlConversion::CopyControl;
  CPanelImageState* GetImageState(int index);

 private:
  CPanelImageState* m_states = nullptr;
};

class CPanelAnimationConversion : public CPanelControlConversion {
 public:
  CPanelAnimationConversion(CPanelPageConversion* page, int stateCount);
  CPanelAnimationConversion(const CPanelAnimationConversion& other);
  CPanelAnimationConversion& operator=(const CPanelAnimationConversion& other);
  ~CPanelAnimationConversion() override;

  CControlConversion* CreateCopy() override;
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  int IsTouchable() override { return 1; }
  const char* GetControlType() const override { return "Animation"; }
  int GetClassID() const override { return 25; }
  CPanelControlState* GetActiveState(int index) override;
  CPanelAnimationState* GetState(int index);
  void SetTouchDigitalJoin(int v) { m_touchDigitalJoin = v; }
  int GetTouchDigitalJoin() const { return m_touchDigitalJoin; }

 protected:
  CPanelAnimationConversion();
  void Initialize() override;
  virtual void CopyControl(const CPanelAnimationConversion& other);
  using CPanelControlConversion::CopyControl;
  int PrepareAnimation(int* recordIndex);
  virtual int WriteAnimationState(CPanelAnimationState* state, RECT rect, qv::ByteWriter& out, unsigned short shapeCode,
                                  CImageResource* image, const char* name, int frame);

 private:
  CPanelAnimationState* m_states = nullptr;
  int m_touchDigitalJoin = 0;
};
