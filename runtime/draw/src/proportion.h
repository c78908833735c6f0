// floor(v * k / n) for k stepping by one: the drawers' scaling and colour
// ramps walk such sequences pixel by pixel, and one division at the start
// replaces a division per step.
#pragma once

namespace velkordraw {

// Int must hold v * k.
template <class Int = long long>
class Proportion {
 public:
  // v >= 0, k >= 0, n > 0.
  Proportion(Int v, Int k, Int n) : m_n(n), m_stepQ(v / n), m_stepR(v % n), m_q(v * k / n), m_r(v * k % n) {}
  Int Value() const { return m_q; }
  // k + 1.
  void Next() {
    m_q += m_stepQ;
    m_r += m_stepR;
    if (m_r >= m_n) {
      m_r -= m_n;
      ++m_q;
    }
  }
  // k - 1.
  void Previous() {
    m_q -= m_stepQ;
    m_r -= m_stepR;
    if (m_r < 0) {
      m_r += m_n;
      --m_q;
    }
  }

 private:
  Int m_n, m_stepQ, m_stepR, m_q, m_r;
};

}  // namespace velkordraw
