#include "VWXCheckBox.h"

#include "VWXMainFrame.h"

#include <wx/checkbox.h>

namespace KOLVEX {
namespace VWX {

void CCheckBox::UpdateColours(wxCheckBox* pCtrl)
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pCtrl != nullptr && pFrame != nullptr)
    pCtrl->SetForegroundColour(pFrame->GetThemeForegroundColour());
}

} // namespace VWX
} // namespace KOLVEX
