#pragma once
// The modal floating frames the main window shows, as the merge tests meet
// the windows a merge or a rollback opens in them, and the changeset window
// inside one.

#include "GuiHarness.h"
#include "VWXChangesetDlg.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"

#include <vector>

namespace KOLVEX {
namespace TEST {

// Shown and not closed: a closed frame lingers until the idle pass.
inline std::vector<VWX::CFloatingFrame*> ModalFrames()
{
  std::vector<VWX::CFloatingFrame*> aFrames;
  const VCM::CArray<long>& anIDs = MainFrame().GetFloatingFrames();
  for (int i = 0; i < anIDs.GetCount(); ++i)
  {
    auto* pFrame = dynamic_cast<VWX::CFloatingFrame*>(wxWindow::FindWindowById(anIDs[i]));
    if (pFrame != nullptr && pFrame->IsModal() && pFrame->IsShown() && !pFrame->IsClosed())
      aFrames.push_back(pFrame);
  }
  return aFrames;
}

inline VWX::CChangesetDlg* FindChangesetDlg(wxWindow* pWnd)
{
  if (auto* pDlg = dynamic_cast<VWX::CChangesetDlg*>(pWnd))
    return pDlg;
  for (wxWindow* pChild : pWnd->GetChildren())
    if (VWX::CChangesetDlg* pDlg = FindChangesetDlg(pChild))
      return pDlg;
  return nullptr;
}

} // namespace TEST
} // namespace KOLVEX
