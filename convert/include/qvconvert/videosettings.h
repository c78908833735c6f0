// The settings that the video windows of every family keep alike.
#pragma once

// A video window's touch pad, the input, effect and duration it starts
// with and their joins, the joins that move and size it, and whether the
// runtime keeps its ratio. Copies take every setting.
class CVideoWindowSettings {
 public:
  void SetPadType(int v) { m_padType = v; }
  int GetPadType() const { return m_padType; }
  void SetDefInput(int v) { m_defInput = v; }
  int GetDefInput() const { return m_defInput; }
  void SetDefEffect(int v) { m_defEffect = v; }
  int GetDefEffect() const { return m_defEffect; }
  void SetDefDuration(int v) { m_defDuration = v; }
  int GetDefDuration() const { return m_defDuration; }
  void SetInputJoin(int v) { m_inputJoin = v; }
  int GetInputJoin() const { return m_inputJoin; }
  void SetEffectJoin(int v) { m_effectJoin = v; }
  int GetEffectJoin() const { return m_effectJoin; }
  void SetDurationJoin(int v) { m_durationJoin = v; }
  int GetDurationJoin() const { return m_durationJoin; }
  void SetJoinLeft(int v) { m_joinLeft = v; }
  int GetJoinLeft() const { return m_joinLeft; }
  void SetJoinTop(int v) { m_joinTop = v; }
  int GetJoinTop() const { return m_joinTop; }
  void SetJoinWidth(int v) { m_joinWidth = v; }
  int GetJoinWidth() const { return m_joinWidth; }
  void SetJoinHeight(int v) { m_joinHeight = v; }
  int GetJoinHeight() const { return m_joinHeight; }
  void SetRuntimeRatio(int v) { m_runtimeRatio = v; }
  int GetRuntimeRatio() const { return m_runtimeRatio; }

 protected:
  CVideoWindowSettings(int defInput, int runtimeRatio) : m_defInput(defInput), m_runtimeRatio(runtimeRatio) {}
  CVideoWindowSettings(const CVideoWindowSettings&) = default;
  CVideoWindowSettings& operator=(const CVideoWindowSettings&) = default;
  ~CVideoWindowSettings() = default;

  int m_padType = 0;
  int m_defInput;
  int m_defEffect = 0;
  int m_defDuration = 0;
  int m_inputJoin = 0;
  int m_effectJoin = 0;
  int m_durationJoin = 0;
  int m_joinLeft = 0;
  int m_joinTop = 0;
  int m_joinWidth = 0;
  int m_joinHeight = 0;
  int m_runtimeRatio;
};
