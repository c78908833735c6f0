// The state array of an object conversion that has one group of states
// (its inactive states): made with the conversion, copied state by state,
// destroyed with it.
#pragma once

#include "qvconvert/panelcontrol.h"

template <class State>
class CPanelStateArrayConversion : public CPanelControlConversion {
 public:
  ~CPanelStateArrayConversion() override { delete[] m_states; }

  CPanelControlState* GetInactiveState(int index) override { return GetState(index); }
  State* GetState(int index) {
    return m_states && index >= 0 && index < GetInactiveStateCount() ? &m_states[index] : nullptr;
  }

 protected:
  CPanelStateArrayConversion() = default;
  CPanelStateArrayConversion(CPanelPageConversion* page, int stateCount)
      : CPanelControlConversion(page, stateCount, 0),
        m_states(new State[static_cast<size_t>(GetInactiveStateCount())]) {}
  CPanelStateArrayConversion(const CPanelStateArrayConversion& other)
      : CPanelControlConversion(other), m_states(new State[static_cast<size_t>(GetInactiveStateCount())]) {
    CopyStates(other);
  }
  // The other's page and its states, as many as this conversion has.
  void CopyStates(const CPanelStateArrayConversion& other) {
    SetPage(other.GetPage());
    for (int i = 0; m_states && other.m_states && i < GetInactiveStateCount() && i < other.GetInactiveStateCount(); ++i)
      m_states[i] = other.m_states[i];
  }
  // Assignment of a derived conversion: both bases, then the states.
  void AssignFrom(const CPanelStateArrayConversion& other) {
    if (this == &other) return;
    CControlConversion::CopyControl(other);
    CPanelControlConversion::CopyControl(other);
    CopyStates(other);
  }

  State* m_states = nullptr;
};
