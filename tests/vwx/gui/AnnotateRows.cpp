#include "AnnotateRows.h"

#include "VWAAnnotateWnd.h"
#include "VWAFileData.h"
#include "VWAFrameKolvexAnnotate.h"
#include "VWXNode.h"
#include "VWXWndDetail.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

std::vector<std::string> AnnotateWindowRows(VWX::CNode* pNode, VWX::CPerspectivePtr perspective, bool bUserName)
{
  std::vector<std::string> aRows;
  VWX::IWndDetail* pWnd = pNode != nullptr ? pNode->GetDisplayWnd(perspective, nullptr, 0) : nullptr;
  EXPECT_NE(pWnd, nullptr);
  if (pWnd == nullptr)
    return aRows;
  pWnd->Populate();
  VWA::CFrameKolvexAnnotate* pFrame = dynamic_cast<VWA::CFrameKolvexAnnotate*>(pWnd);
  EXPECT_NE(pFrame, nullptr) << "the annotate window";
  VWA::CAnnotateWnd* pView = pFrame != nullptr ? pFrame->GetAnnotateWnd() : nullptr;
  for (unsigned int n = 0; pView != nullptr && n < pView->GetNumberOfLines(); ++n)
  {
    const VWA::TChange* pChange = pView->GetLineChange(n);
    wxString strUser = pChange != nullptr ? wxString(pChange->oClient.GetString()) : wxString();
    if (bUserName)
      strUser = strUser.BeforeFirst(L'@');
    const wxString strChange = pChange != nullptr ? wxString(pChange->oName.GetString()) : wxString();
    aRows.push_back(pView->GetLineText(n, L"").utf8_string() + " | " + strChange.utf8_string() + " | " +
                    strUser.utf8_string());
  }
  pWnd->GetWxWnd()->Destroy();
  return aRows;
}

} // namespace TEST
} // namespace KOLVEX
