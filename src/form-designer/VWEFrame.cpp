#include "VWEFrame.h"

#include "VWEDesignerClient.h"
#include "VWEDisplayPanel.h"
#include "VWEDisplayTree.h"
#include "VWEFieldTypes.h"

#include <wx/sizer.h>
#include <wx/splitter.h>

namespace KOLVEX {
namespace VWE {

namespace {

const int TREE_WIDTH = 200;
const int MIN_PANE = 50;

} // namespace

// The canvas is built suspended; the designer records from here on.
CFrame::CFrame(wxWindow* pParent, IFieldSource* pFieldSource)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxPanelNameStr),
    m_pDisplayPanel(nullptr), m_pDisplayTree(nullptr), m_pFieldSource(pFieldSource), m_pTree(nullptr),
    m_pClient(nullptr)
{
  wxSplitterWindow* pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                     wxSP_3D | wxSP_LIVE_UPDATE);
  pSplitter->SetMinimumPaneSize(MIN_PANE);
  m_pTree = new CDisplayTree(pSplitter, this);
  m_pDisplayPanel = new CDisplayPanel(pSplitter, this);
  pSplitter->SplitVertically(m_pTree, m_pDisplayPanel, TREE_WIDTH);
  SetMinSize(wxSize(200, 200));
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(pSplitter, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  Layout();
  m_pDisplayTree = m_pTree;
  m_pTree->Populate();
  m_pDisplayPanel->SetSelection(m_pDisplayPanel->m_pRootCtrl, true);
  m_pDisplayPanel->m_tHistory.m_nActiveState = CHistory::stateRecording;
}

// The canvas asks the frame for the tree while it empties its clipboard, so
// it goes while the frame is still whole; the tree's items name its
// controls, so they go first.
CFrame::~CFrame()
{
  m_pDisplayTree = nullptr;
  m_pTree->DeleteAllItems();
  delete m_pDisplayPanel;
  m_pDisplayPanel = nullptr;
}

void CFrame::SetClient(IDesignerClient* pClient)
{
  m_pClient = pClient;
  m_pTree->SetImageList(pClient != nullptr ? pClient->GetNodeImages() : nullptr);
}

void CFrame::GetFields(CCtrlBase::TCtrlType eKind, const VCM::CString& strCurrentField,
                       VCM::CArray<VCM::CString>& astrNames, wxArrayInt& anIds, int& nSelected)
{
  if (m_pFieldSource != nullptr)
    m_pFieldSource->GetFields(eKind, strCurrentField, astrNames, anIds, nSelected);
}

bool CFrame::GetFieldTypeForCtrl(CCtrlBase::TCtrlType eKind, VDB::TIssueValueType eType)
{
  return VWE::GetFieldTypeForCtrl(eKind, eType);
}

bool CFrame::LoadFromXrc(const VCM::CString& strXrc, bool bKeepModified)
{
  const bool bLoaded = m_pDisplayPanel->LoadFromXrc(strXrc, bKeepModified);
  Layout();
  return bLoaded;
}

VCM::CString CFrame::GetXRCText()
{
  return m_pDisplayPanel->GenerateXRC();
}

} // namespace VWE
} // namespace KOLVEX
