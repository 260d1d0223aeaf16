#pragma once
// Holds a core lock for the life of a scope, so every way out of the scope,
// an exception included, lets it go.

#include "VCMMutex.h"

namespace KOLVEX {
namespace VCM {

class CAutoMutex
{
public:
  explicit CAutoMutex(CMutex& tMutex) : m_tMutex(tMutex) { m_tMutex.Lock(); }
  ~CAutoMutex() { m_tMutex.Unlock(); }
  CAutoMutex(const CAutoMutex&) = delete;
  CAutoMutex& operator=(const CAutoMutex&) = delete;

private:
  CMutex& m_tMutex;
};

} // namespace VCM
} // namespace KOLVEX
