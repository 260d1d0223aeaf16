#pragma once
// The windows of one kind that the client's floating frames hold, for the
// window tests of commands that open their window in a frame of its own.

#include "VWXFloatingFrame.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <vector>

namespace KOLVEX {
namespace TEST {

template <class TWindow>
void FindWindowsOf(wxWindow& tWindow, std::vector<TWindow*>& aFound)
{
  if (auto* pFound = dynamic_cast<TWindow*>(&tWindow))
    aFound.push_back(pFound);
  for (wxWindow* pChild : tWindow.GetChildren())
    FindWindowsOf(*pChild, aFound);
}

// Those of the floating frames not being closed.
template <class TWindow>
std::vector<TWindow*> FloatingWindowsOf()
{
  std::vector<TWindow*> aFound;
  for (wxWindow* pTop : wxTopLevelWindows)
    if (dynamic_cast<VWX::CFloatingFrame*>(pTop) != nullptr && !pTop->IsBeingDeleted())
      FindWindowsOf(*pTop, aFound);
  return aFound;
}

} // namespace TEST
} // namespace KOLVEX
