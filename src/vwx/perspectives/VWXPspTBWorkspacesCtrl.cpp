#include "VWXPspTBWorkspacesCtrl.h"

#include "VWXChoiceFill.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXPspTBWorkspacesCombo.h"

#include <wx/bmpbuttn.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

wxBitmap TreeBitmapOf(CMappingFolderNode* pWorkspace)
{
  CFrameBase* pFrame = GetMainFrameBase();
  wxImageList* pImages = pFrame != nullptr ? pFrame->GetImageList() : nullptr;
  const int nImage = static_cast<int>(pWorkspace->GetTreeImage(false));
  if (pImages == nullptr || nImage < 0 || nImage >= pImages->GetImageCount())
    return wxBitmap();
  return pImages->GetBitmap(nImage);
}

} // namespace

CPspTBWorkspacesCtrl::CPspTBWorkspacesCtrl(wxWindow* pParent)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxSize(231, 25), wxTAB_TRAVERSAL | wxNO_BORDER), m_pCombo(nullptr)
{
  Bind(wxEVT_UPDATE_UI, &CPspTBWSComboParent::OnOpenUpdateUI, static_cast<CPspTBWSComboParent*>(this), ID_OPEN);
  Bind(wxEVT_BUTTON, &CPspTBWSComboParent::OnOpen, static_cast<CPspTBWSComboParent*>(this), ID_OPEN);
}

wxBitmapComboBox* CPspTBWorkspacesCtrl::GetCombo()
{
  return m_pCombo;
}

void CPspTBWorkspacesCtrl::FillCombo()
{
  // The box's menu is made once, after every workspace is in.
  const CChoiceFill fill(*m_pCombo);
  m_pCombo->Clear();
  for (int i = 0; i < GetWorkspaces().GetCount(); ++i)
  {
    CMappingFolderNode* pWorkspace = GetWorkspaces()[i].operator->();
    m_pCombo->Append(pWorkspace->GetFriendlyName(), TreeBitmapOf(pWorkspace));
  }
}

void CPspTBWorkspacesCtrl::CreateControls()
{
  wxBoxSizer* pRow = new wxBoxSizer(wxHORIZONTAL);
  CFrameBase* pFrame = GetMainFrameBase();
  wxBitmap tOpen = pFrame != nullptr ? pFrame->GetToolbarBitmap(TBIMG_WS_OPEN) : wxBitmap();
  wxBitmapButton* pOpen = new wxBitmapButton(this, ID_OPEN, tOpen, wxDefaultPosition, wxDefaultSize, 0);
  if (pFrame != nullptr)
    pOpen->SetBitmapDisabled(pFrame->GetToolbarDisabledBitmap(TBIMG_WS_OPEN));
  wxArrayString aNames;
  for (int i = 0; i < GetWorkspaces().GetCount(); ++i)
    aNames.Add(GetWorkspaces()[i]->GetFriendlyName());
  m_pCombo = new CPspTBWorkspacesCombo(this, aNames);
  {
    // Each picture would otherwise have the box's menu look its row up.
    const CChoiceFill fill(*m_pCombo);
    for (int i = 0; i < GetWorkspaces().GetCount(); ++i)
      m_pCombo->SetItemBitmap(static_cast<unsigned int>(i), TreeBitmapOf(GetWorkspaces()[i].operator->()));
  }
  pRow->Add(pOpen, 0, wxEXPAND);
  pRow->Add(m_pCombo, 1, wxEXPAND);
  SetSizer(pRow);
  Layout();
}

void CPspTBWorkspacesCtrl::CreateIfNecessary()
{
  RefreshWorkspaceNodes();
  if (m_pCombo != nullptr)
    FillCombo();
  else
    CreateControls();
}

void CPspTBWorkspacesCtrl::RefreshWorkspaces()
{
  int nPosition = 0;
  if (m_pCombo != nullptr)
  {
    nPosition = m_pCombo->GetSelection();
    CreateIfNecessary();
    if (nPosition < 0)
      return;
  }
  else
    CreateIfNecessary();
  if (static_cast<int>(m_pCombo->GetCount()) > nPosition)
    m_pCombo->SetSelection(nPosition);
  else
    m_pCombo->SetSelection(wxNOT_FOUND);
}

} // namespace VWX
} // namespace KOLVEX
