#include "NotebookTabClick.h"

#include "WaitFor.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>

namespace KOLVEX {
namespace TEST {

bool FindTab(wxAuiNotebook& tBook, wxWindow* pPage, wxAuiTabCtrl*& pFound, wxPoint& tAt)
{
  for (wxWindow* pChild : tBook.GetChildren())
  {
    wxAuiTabCtrl* pTabs = dynamic_cast<wxAuiTabCtrl*>(pChild);
    if (pTabs == nullptr || pTabs->GetIdxFromWindow(pPage) == wxNOT_FOUND)
      continue;
    const int nY = pTabs->GetClientSize().y / 2;
    for (int x = 0; x < pTabs->GetClientSize().x; x += 4)
    {
      wxWindow* pHit = nullptr;
      if (pTabs->TabHitTest(x, nY, &pHit) && pHit == pPage)
      {
        pFound = pTabs;
        tAt = wxPoint(x + 8, nY);
        return true;
      }
    }
  }
  return false;
}

bool ClickTab(wxAuiNotebook& tBook, wxWindow* pPage)
{
  wxAuiTabCtrl* pTabs = nullptr;
  wxPoint tAt;
  // On a loaded display the tab row can be laid out a few turns after the
  // notebook was shown: until then no point of it hits the tab.
  if (!WaitFor([&] { return FindTab(tBook, pPage, pTabs, tAt); }, std::chrono::seconds(5)))
    return false;
  const auto fnSelected = [&] {
    const int nSelected = tBook.GetSelection();
    return nSelected != wxNOT_FOUND && tBook.GetPage(static_cast<size_t>(nSelected)) == pPage;
  };
  // The toolkit now and then loses a press that follows its pointer move at
  // once: press again while the page is not selected.
  for (int nTry = 0; nTry < 3; ++nTry)
  {
    wxUIActionSimulator tInput;
    const wxPoint tScreen = pTabs->ClientToScreen(tAt);
    tInput.MouseMove(tScreen);
    WaitFor([&] { return wxGetMousePosition() == tScreen; }, std::chrono::seconds(2));
    tInput.MouseClick();
    if (WaitFor(fnSelected, std::chrono::seconds(5)))
      return true;
  }
  return false;
}

} // namespace TEST
} // namespace KOLVEX
