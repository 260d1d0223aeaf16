#include "VWXCheckBox.h"

#include "VWXFrame.h"

#include <wx/checkbox.h>

namespace KOLVEX {
namespace VWX {

void CCheckBox::UpdateColours(wxCheckBox* pCtrl)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pCtrl != nullptr && pFrame != nullptr)
    pCtrl->SetForegroundColour(pFrame->GetThemeForegroundColour());
}

} // namespace VWX
} // namespace KOLVEX
