// Gauges and numeric displays of the generic panel family: the analog
// gauge (a bar or line like a slider's), and the digital gauge, hex gauge
// and percent display, which show an analog join as a number through an
// analog text entry and a number-format block of the page's style list.
#pragma once

#include <functional>
#include <vector>

#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelstatearray.h"

class CPanelAnalogGaugeConversion : public CPanelControlConversion {
 public:
  CPanelAnalogGaugeConversion(CPanelPageConversion* page, int inactiveStateCount, int activeStateCount);
  CPanelAnalogGaugeConversion(const CPanelAnalogGaugeConversion& other);
  CPanelAnalogGaugeConversion& operator=(const CPanelAnalogGaugeConversion& other);
  ~CPanelAnalogGaugeConversion() override;

  CControlConversion* CreateCopy() override;
  int Convert() override { return ConvertControl(*this); }
  int Export() override;
  const char* GetControlType() const override { return "Analog Gauge"; }
  int GetClassID() const override { return 18; }
  CPanelControlState* GetInactiveState(int index) override;
  CPanelControlState* GetActiveState(int index) override;
  int IsNoDrawObject() override { return 0; }

  void SetListCount(int v) { m_listCount = v; }
  int GetListCount() const { return m_listCount; }
  void SetLogicNumberStatic(int v) { m_logicNumberStatic = v; }
  int IsUseLogicNumberStatic() const { return m_logicNumberStatic; }
  void SetHideBarJoin(int v) { m_hideBarJoin = v; }
  int GetHideBarJoin() const { return m_hideBarJoin; }

 protected:
  CPanelAnalogGaugeConversion();
  void Initialize() override;
  virtual void CopyControl(const CPanelAnalogGaugeConversion& other);
  using CPanelControlConversion::CopyControl;
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override;

 private:
  CPanelAnalogGaugeState* m_inactive = nullptr;
  CPanelAnalogGaugeState* m_active = nullptr;
  int m_listCount = 0;
  int m_logicNumberStatic = 0;
  int m_hideBarJoin = 0;
  int m_rememberedJoin = 0;
};

// What the number displays share: a number-format block per state, a text
// colour block, an optional fringe colour block and the analog text
// entries.
template <class State>
class CPanelNumberConversion : public CPanelStateArrayConversion<State> {
 public:
  int Convert() override { return ConvertControl(*this); }
  int IsNoDrawObject() override { return 0; }

 protected:
  using CPanelStateArrayConversion<State>::CPanelStateArrayConversion;
  // The number-format block of the state (its size first).
  virtual std::vector<BYTE> FormatBlock(State& state) = 0;
  int WriteControlState(CPanelControlState* state, qv::ByteWriter& out, unsigned short shapeCode, int active) override;
};

class CPanelDigitalGaugeConversion : public CPanelNumberConversion<CPanelDigitalGaugeState> {
 public:
  CPanelDigitalGaugeConversion(CPanelPageConversion* page, int stateCount);
  CPanelDigitalGaugeConversion(const CPanelDigitalGaugeConversion& other);
  CPanelDigitalGaugeConversion& operator=(const CPanelDigitalGaugeConversion& other);

  CControlConversion* CreateCopy() override;
  int Export() override;
  const char* GetControlType() const override { return "Digital Gauge"; }
  int GetClassID() const override { return 12; }

 protected:
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  std::vector<BYTE> FormatBlock(CPanelDigitalGaugeState& state) override;
};

class CPanelHexGaugeConversion : public CPanelNumberConversion<CPanelHexGaugeState> {
 public:
  CPanelHexGaugeConversion(CPanelPageConversion* page, int stateCount);
  CPanelHexGaugeConversion(const CPanelHexGaugeConversion& other);
  CPanelHexGaugeConversion& operator=(const CPanelHexGaugeConversion& other);

  CControlConversion* CreateCopy() override;
  int Export() override;
  const char* GetControlType() const override { return "Hex Gauge"; }
  int GetClassID() const override { return 27; }

 protected:
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  std::vector<BYTE> FormatBlock(CPanelHexGaugeState& state) override;
};

class CPanelPercentConversion : public CPanelNumberConversion<CPanelPercentState> {
 public:
  CPanelPercentConversion(CPanelPageConversion* page, int stateCount);
  CPanelPercentConversion(const CPanelPercentConversion& other);
  CPanelPercentConversion& operator=(const CPanelPercentConversion& other);

  CControlConversion* CreateCopy() override;
  int Export() override;
  const char* GetControlType() const override { return "Percent"; }
  int GetClassID() const override { return 16; }

 protected:
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  std::vector<BYTE> FormatBlock(CPanelPercentState& state) override;
};

class CPanelTimeConversion : public CPanelNumberConversion<CPanelTimeState> {
 public:
  CPanelTimeConversion(CPanelPageConversion* page, int stateCount);
  CPanelTimeConversion(const CPanelTimeConversion& other);
  CPanelTimeConversion& operator=(const CPanelTimeConversion& other);

  CControlConversion* CreateCopy() override;
  int Export() override;
  const char* GetControlType() const override { return "Time"; }
  int GetClassID() const override { return 14; }

 protected:
  int GetControlBufferSizeCount(CPanelControlState* state) override;
  std::vector<BYTE> FormatBlock(CPanelTimeState& state) override;
};

// The colour word of a number's text: the video colours as their marks,
// any other colour as 5-6-5.
unsigned short NumberTextColourWord(unsigned short flag, unsigned long colour);
