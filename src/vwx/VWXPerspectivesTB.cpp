#include "VWXPerspectivesTB.h"

#include "VWXFrame.h"
#include "VWXImageFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

struct TButton
{
  int nCommand;
  const wchar_t* pszLabel;
  const wchar_t* pszHelp;
  ETBImageId nImage;
};

// In the order of the View menu's perspectives.
const TButton BUTTONS[] = {
  {20288, L"My Tasks", L"Start Work", TBIMG_PSP_MY_TASKS},
  {20287, L"Workspaces", L"Create or open a workspace", TBIMG_PSP_WORKSPACES},
  {20289, L"Repository", L"Show all streams", TBIMG_PSP_REPOSITORY},
  {20290, L"Projects", L"Show all projects", TBIMG_PSP_PROJECTS},
  {20291, L"Merging", L"Merge changesets between streams", TBIMG_PSP_MERGING},
  {20292, L"Issues", L"Create, edit or view issues", TBIMG_PSP_ISSUES},
  {20293, L"Reports", L"Create or view reports", TBIMG_PSP_REPORTS},
  {20294, L"Administration", L"Administration", TBIMG_PSP_ADMINISTRATION},
};

} // namespace

CPerspectivesTB::CPerspectivesTB(wxWindow* pParent)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_HORZ_LAYOUT | wxTB_NODIVIDER)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  const bool bSmall = pFrame == nullptr || pFrame->GetToolbarStatus() == CFrameBase::TOOLBAR_SMALL;
  for (const TButton& tButton : BUTTONS)
  {
    wxBitmap tNormal;
    wxBitmap tDisabled;
    if (pFrame != nullptr)
    {
      tNormal = bSmall ? pFrame->GetToolbarBitmap(tButton.nImage) : pFrame->GetBigToolbarBitmap(tButton.nImage);
      tDisabled =
        bSmall ? pFrame->GetToolbarDisabledBitmap(tButton.nImage) : pFrame->GetBigToolbarDisabledBitmap(tButton.nImage);
    }
    if (tNormal.IsOk())
      SetToolBitmapSize(tNormal.GetSize());
    AddTool(tButton.nCommand, tButton.pszLabel, tNormal, tDisabled, wxITEM_CHECK, tButton.pszLabel, tButton.pszHelp);
  }
  Realize();
}

void CPerspectivesTB::ToggleTools(unsigned int nCommand)
{
  for (int nId = FIRST_COMMAND; nId <= LAST_COMMAND; ++nId)
    ToggleTool(nId, static_cast<unsigned int>(nId) == nCommand);
}

} // namespace VWX
} // namespace KOLVEX
