/*
 * Answers whether a key is down through one process-wide replaceable function, asking
 * wxGetKeyState while none is set.
 */
#include "VWXKeyState.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

namespace {

CKeyState::TSource g_pfnSource = nullptr;

} // namespace

bool CKeyState::IsHeld(int nKeyCode)
{
  return g_pfnSource != nullptr ? g_pfnSource(nKeyCode) : wxGetKeyState(static_cast<wxKeyCode>(nKeyCode));
}

void CKeyState::SetSource(TSource pfnSource)
{
  g_pfnSource = pfnSource;
}

} // namespace VWX
} // namespace KOLVEX
