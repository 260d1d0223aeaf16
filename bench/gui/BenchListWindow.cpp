/*
 * Puts a frame with one report list on screen for as long as the object lives. Between
 * construction and destruction a benchmark can hide the frame, show it again and page the list
 * through its rows.
 */
#include "BenchListWindow.h"
#include "GuiBenchToolkit.h"

#include "VWXListView.h"

#include <wx/frame.h>

#include <algorithm>
#include <fstream>

namespace KOLVEX {
namespace BENCH {

CBenchListWindow::CBenchListWindow(const wchar_t* pszTitle)
  : m_pFrame(new wxFrame(nullptr, wxID_ANY, pszTitle, wxDefaultPosition, wxSize(900, 600))),
    m_pList(new VWX::CListView(m_pFrame, VWX::CPerspectivePtr(), VWX::IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                               wxLC_REPORT, VWX::CListView::OPTION_POOLED))
{
  m_pList->Initialise();
  m_pFrame->Show();
}

CBenchListWindow::~CBenchListWindow()
{
  // The list must leave its node while its window still exists; destroying the frame takes the
  // child list with it.
  m_pList->OnNavigateAway(true);
  m_pFrame->Destroy();
}

void CBenchListWindow::Rest(const CBenchListWindow* pWindow)
{
  if (pWindow != nullptr)
    HideShown(pWindow->m_pFrame);
}

void CBenchListWindow::Resume(const CBenchListWindow* pWindow)
{
  if (pWindow != nullptr)
    ShowAndSettle(pWindow->m_pFrame);
}

void CBenchListWindow::PaintEveryRow()
{
  const long nRows = m_pList->GetItemCount();
  const long nPage = std::max(1, m_pList->GetCountPerPage());
  for (long nRow = 0; nRow < nRows; nRow += nPage)
  {
    // Asking for a page's last row forces a full page of scrolling: 25 rows at 10 a page give rows
    // 9, 19 and 24.
    m_pList->EnsureVisible(std::min(nRow + nPage - 1, nRows - 1));
    m_pList->Update();
  }
  m_pList->wxWindow::Refresh();
  m_pList->Update();
}

size_t CBenchListWindow::ReceivedRequests(const std::string& strFrameLog)
{
  std::ifstream tLog(strFrameLog);
  size_t nCount = 0;
  // Only a match at the very start of a line counts; a log that can't be opened gives 0.
  for (std::string strLine; std::getline(tLog, strLine);)
    nCount += strLine.rfind("recv ", 0) == 0 ? 1 : 0;
  return nCount;
}

} // namespace BENCH
} // namespace KOLVEX
