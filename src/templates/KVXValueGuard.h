#pragma once
// Gives a variable a value for a scope and puts back the value it had on
// every way out: a return, an exception, the end of the block. A guard in a
// nested scope thus hands the outer scope's value back, never a fixed one,
// so that a re-entry guard or the idle pass's flags cannot stay set after
// an early return nobody thought of. Serves flags and pointers alike:
//   TValueGuard tGuard(m_bBusy, true);
//   TValueGuard tCurrent(s_pCurrent, this);

namespace KOLVEX {

template <class T>
class TValueGuard
{
public:
  TValueGuard(T& rValue, T tValue) : m_rValue(rValue), m_tOuter(rValue) { m_rValue = tValue; }
  ~TValueGuard() { m_rValue = m_tOuter; }
  TValueGuard(const TValueGuard&) = delete;
  TValueGuard& operator=(const TValueGuard&) = delete;

private:
  T& m_rValue;
  const T m_tOuter;
};

// The variable fixes the type: a guard of a `const C*` may be given `this`
// of a `C`.
template <class T, class U>
TValueGuard(T&, U) -> TValueGuard<T>;

} // namespace KOLVEX
