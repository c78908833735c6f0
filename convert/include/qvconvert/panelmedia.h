// Video windows, subpage references and sounds of the generic panel
// family.
#pragma once

#include "qvconvert/panelcontrol.h"
#include "qvconvert/videosettings.h"

// What the composite and RGB video windows share: a backdrop legend at the
// video's rectangle and one video entry (28, 56 or 60 bytes) in the page's
// display list.
template <class State>
class CPanelVideoBaseConversion : public CPanelControlConversion, public CVideoWindowSettings {
 public:
  ~CPanelVideoBaseConversion() override {
    delete[] m_inactive;
    delete[] m_active;
  }

  CPanelControlState* GetInactiveState(int index) override { return GetInactive(index); }
  CPanelControlState* GetActiveState(int index) override { return GetActive(index); }
  State* GetInactive(int index) {
    return m_inactive && index >= 0 && index < GetInactiveStateCount() ? &m_inactive[index] : nullptr;
  }
  State* GetActive(int index) {
    return m_active && index >= 0 && index < GetActiveStateCount() ? &m_active[index] : nullptr;
  }
  // The video entry's bytes, at most.
  virtual int GetVideoBufferSizeCount(State*) { return 0; }
  virtual int WriteVideoState(State*, qv::ByteWriter&, unsigned short, int) { return 1; }

  void SetBlackBarValue(int v) { m_blackBarValue = v; }
  int GetBlackBarValue() const { return m_blackBarValue; }
  void SetBlackBarRatio(int v) { m_blackBarRatio = v; }
  int GetBlackBarRatio() const { return m_blackBarRatio; }
  void SetBlackBarJoin(int v) { m_blackBarJoin = v; }
  int GetBlackBarJoin() const { return m_blackBarJoin; }
  void SetAspectJoin(int v) { m_aspectJoin = v; }
  int GetAspectJoin() const { return m_aspectJoin; }

 protected:
  CPanelVideoBaseConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount, int defInput)
      : CPanelControlConversion(page, inactiveStateCount, activeStateCount), CVideoWindowSettings(defInput, 1) {
    m_inactive = new State[static_cast<size_t>(GetInactiveStateCount())];
    m_active = new State[static_cast<size_t>(GetActiveStateCount())];
  }
  CPanelVideoBaseConversion(const CPanelVideoBaseConversion& other)
      : CPanelControlConversion(other), CVideoWindowSettings(other) {
    m_inactive = new State[static_cast<size_t>(GetInactiveStateCount())];
    m_active = new State[static_cast<size_t>(GetActiveStateCount())];
    CopyVideo(other);
  }
  void CopyVideo(const CPanelVideoBaseConversion& o);
  // The backdrop legend, the video entry, the touch pad; 1.
  int PrepareVideoEntry(int* outIndex, bool rgb);
  // 1 when every join the entry keeps fits it.
  int CheckVideoJoins();

  State* m_inactive = nullptr;
  State* m_active = nullptr;
  int m_blackBarValue = 0;
  int m_blackBarRatio = 0;
  int m_blackBarJoin = 0;
  int m_aspectJoin = 0;
};

class CPanelVideoConversion : public CPanelVideoBaseConversion<CPanelVideoState> {
 public:
  CPanelVideoConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount)
      : CPanelVideoBaseConversion(page, inactiveStateCount, activeStateCount, 1) {}
  CPanelVideoConversion(const CPanelVideoConversion& other) = default;
  CPanelVideoConversion& operator=(const CPanelVideoConversion& other);

  CControlConversion* CreateCopy() override;
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "Video"; }
  virtual int PrepareVideo(int* outIndex) { return PrepareVideoEntry(outIndex, false); }
};

class CPanelRGBVideoConversion : public CPanelVideoBaseConversion<CPanelRGBVideoState> {
 public:
  CPanelRGBVideoConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount)
      : CPanelVideoBaseConversion(page, inactiveStateCount, activeStateCount, 0) {}
  CPanelRGBVideoConversion(const CPanelRGBVideoConversion& other) = default;
  CPanelRGBVideoConversion& operator=(const CPanelRGBVideoConversion& other);

  CControlConversion* CreateCopy() override;
  int Convert() override;
  int Export() override;
  const char* GetControlType() const override { return "RGB Video"; }
  int PrepareRGBVideo(int* outIndex) { return PrepareVideoEntry(outIndex, true); }
};

// A subpage placed on a page with join offsets.
class CPanelSubPageRefConversion : public CPanelControlConversion {
 public:
  CPanelSubPageRefConversion(CPanelPageConversion* page, int stateCount);
  CPanelSubPageRefConversion(const CPanelSubPageRefConversion& other);
  CPanelSubPageRefConversion& operator=(const CPanelSubPageRefConversion& other);
  ~CPanelSubPageRefConversion() override;

  CControlConversion* CreateCopy() override;
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Sub Page"; }
  CPanelControlState* GetInactiveState(int index) override { return GetState(index); }
  CPanelSubPageRefState* GetState(int index) {
    return m_states && index >= 0 && index < GetInactiveStateCount() ? &m_states[index] : nullptr;
  }

  virtual void SetFocusJoin(int v) { m_focusJoin = v; }
  int GetFocusJoin() override { return m_focusJoin; }
  void SetSupportNavigation(int v) { m_supportNavigation = v; }
  int IsSupportNavigation() const { return m_supportNavigation; }
  void SetNavigationOffset(int v) { m_navigationOffset = v; }
  int GetNavigationOffset() const { return m_navigationOffset; }
  void SetLogicJoin(int v) { m_logicJoin = v; }
  int GetLogicJoin() const { return m_logicJoin; }

  int PrepareSubPage();
  // Marks the page's exit focus joins of the controls on the referenced
  // subpage.
  void AddExitList();

 protected:
  virtual void CopyControl(const CPanelSubPageRefConversion& other);
  using CPanelControlConversion::CopyControl;

 private:
  CPanelSubPageRefState* m_states = nullptr;
  int m_focusJoin = 0;
  int m_supportNavigation = 1;
  int m_navigationOffset = 0;
  int m_logicJoin = 0;
};

// A sound of the project, compiled at once into a sound file and an entry
// of the project's sound page. The file name and the bytes stay the
// caller's until Convert returns.
class CPanelSoundControlConversion : public CPanelControlConversion {
 public:
  CPanelSoundControlConversion(CPanelPageConversion* page, int stateCount);
  CPanelSoundControlConversion(const CPanelSoundControlConversion& other);
  CPanelSoundControlConversion& operator=(const CPanelSoundControlConversion& other);

  CControlConversion* CreateCopy() override { return nullptr; }
  // Writes the sound; 0 when its file cannot be written (which fails the
  // compile), else 1.
  int Convert() override;
  int Export() override { return 0; }
  const char* GetControlType() const override { return "Sound"; }

  void SetFileName(const char* name) { m_fileName = name; }
  const char* GetFileName() const { return m_fileName; }
  void SetData(const BYTE* data) { m_data = data; }
  const BYTE* GetData() const { return m_data; }
  void SetDataSize(int v) { m_dataSize = v; }
  int GetDataSize() const { return m_dataSize; }

  int PrepareSound();
  void WriteSoundData() {}
  void ExportData() {}
  void ExportSoundObj() {}

 private:
  const char* m_fileName = nullptr;
  const BYTE* m_data = nullptr;
  int m_dataSize = 0;
};
