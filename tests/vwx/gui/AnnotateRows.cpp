#include "AnnotateRows.h"

#include "VWXAnnotateView.h"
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
  VWX::CAnnotateView* pView = static_cast<VWX::CAnnotateView*>(pWnd);
  for (long n = 0; n < pView->GetItemCount(); ++n)
  {
    wxString strUser = pView->GetItemText(n, VWX::CAnnotateView::COL_USER);
    if (bUserName)
      strUser = strUser.BeforeFirst(L'@');
    aRows.push_back(pView->GetItemText(n, VWX::CAnnotateView::COL_TEXT).utf8_string() + " | " +
                    pView->GetItemText(n, VWX::CAnnotateView::COL_CHANGE).utf8_string() + " | " +
                    strUser.utf8_string());
  }
  pWnd->GetWxWnd()->Destroy();
  return aRows;
}

} // namespace TEST
} // namespace KOLVEX
