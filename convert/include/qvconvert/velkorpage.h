// The page conversion of the runtime family: one page or sub-page becomes
// one page record of the display list (page head, the control records of
// the page, page tail). The sound-manager page also carries the panel's
// key-click sound.
#pragma once

#include "qvconvert/panelpage.h"

class CRuntimeProjectConversion;
class CVelkorProjectConversion;
namespace qv::velkor {
class ByteWriter;
}

// The reserved page that carries the project's key-click sound.
inline constexpr char kSoundManagerPageName[] = "_QUORVEL_Sound_Manager_QUORVEL_";

// What the page conversions of the runtime families (the PC runtime and
// ODN) share: the start of a page, and the sound-manager page taking the
// project's key click before the page is exported.
class CRuntimePageConversion : public CPanelPageConversion {
 public:
  using CPanelPageConversion::CPanelPageConversion;

  // The project learns its first page and its sound-manager page, the
  // progress window the page.
  int BeginConvertPage() override;
  // Writes only the controls of the family's own classes.
  bool TakesGenericControls() const override { return false; }
  int EndConvertPage() override { return 1; }
  virtual int AddKeyClickData() = 0;

 protected:
  // The first step of the conversion: the progress window is pumped and
  // the sound-manager page takes the key click when the project has none
  // yet. 0 when the key click could not be added, else 1.
  int TakeKeyClickOnSoundPage();
  // The fields of a page record from the sub-page flag to the final
  // transition effect: flag, background colour and its flag, image type,
  // join, width, height, virtual feedback, CID, the project's port, the IP
  // address and the two transition effects.
  void WritePageHead(qv::velkor::ByteWriter& w);
  // The fields of how the page shows: the controller's host name (when the
  // project takes its address by DHCP), the sub-page display mode, the
  // pop-up flag, place and joins, the press location and the translucency.
  void WritePageDisplay(qv::velkor::ByteWriter& w);
};

class CVelkorPageConversion : public CRuntimePageConversion {
 public:
  explicit CVelkorPageConversion(CVelkorProjectConversion* project);
  CVelkorPageConversion(const CVelkorPageConversion& other);
  CVelkorPageConversion& operator=(const CVelkorPageConversion& other);
  ~CVelkorPageConversion() override;

  // Writes the page record once; 1 also when the page is left out (the
  // sound-manager page without a key click).
  int Convert() override;
  int Export() override;
  CPageConversion* CreateCopy() override;
  virtual int GetDefaultNavObjName() const { return m_defaultNavObjName; }
  virtual void SetDefaultNavObjName(int v) { m_defaultNavObjName = v; }

  // The control records of this page, in the order the controls wrote them.
  CDataBlock*& GetControlBlocks() { return GetDisplayList(); }
  int AddKeyClickData() override;
  CRuntimeProjectConversion* GetRuntimeProject() const;

 protected:
  void Initialize() override;
  void CopyPage(const CPageConversion& other) override;

 private:
  void PrepareBackground(qv::velkor::ByteWriter& w, const char* imageName, RECT full);
  int m_defaultNavObjName = 0;
};

// The dotted IPv4 text as four bytes: split at its last three dots, each
// part a decimal number (leading digits, 0 when none) of which the low 8
// bits are kept; "0000" (four 0x30 bytes) when there is no text.
void ParseDottedAddress(const char* text, unsigned char out[4]);
