/*
 * Builds a panel with a tool bar above a text diff control and forwards comparison, scrolling,
 * navigation and accelerator calls to that control. The constructor already runs the first
 * comparison; later ones go through Populate, which reuses both child windows. The panel holds no
 * diff state of its own.
 */
#include "VWXTextDiffWnd.h"

#include "VWXDiffHeaders.h"
#include "VWXTextDiffCtrl.h"
#include "VWXToolbar.h"

#include <wx/settings.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

wxIMPLEMENT_CLASS(CTextDiffWnd, wxPanel);

CTextDiffWnd::CTextDiffWnd(wxWindow* pParent, VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pLeftStream,
                           const VCM::CString& strLeftName, VFH::CReadStream* pRightStream,
                           const VCM::CString& strRightName, const VDB::TMIMERecord& leftType,
                           const VDB::TMIMERecord& rightType, const CDiffHeaders& headers, bool bLargeToolbar,
                           unsigned int nTopLine)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
    m_pDiffCtrl(nullptr), m_bLargeToolbar(bLargeToolbar), m_pToolbar(nullptr)
{
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));
  // Must exist before the tool bar, which is handed this pointer as the control it serves.
  m_pDiffCtrl = new CTextDiffCtrl(this, nullptr);
  m_pToolbar = new CToolbar(this, m_pDiffCtrl, m_bLargeToolbar);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pToolbar, 0, wxEXPAND, 0);
  // Proportion 1 gives the control all the height left over by the tool bar, whose 0 keeps it at
  // its own.
  pSizer->Add(m_pDiffCtrl, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  Populate(pConnection, pLeftStream, strLeftName, pRightStream, strRightName, leftType, rightType, headers, nTopLine);
  // Copies the control's setting to the tool once; Populate does not repeat this.
  m_pToolbar->ToggleTool(CTextDiffCtrl::ID_SHOW_LINE_NUMBERS, m_pDiffCtrl->GetShowLineNumbers());
}

// Nothing to delete: both windows are children of this panel, and wxWidgets destroys children with
// their parent.
CTextDiffWnd::~CTextDiffWnd() {}

void CTextDiffWnd::Populate(VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pLeftStream,
                            const VCM::CString& strLeftName, VFH::CReadStream* pRightStream,
                            const VCM::CString& strRightName, const VDB::TMIMERecord& leftType,
                            const VDB::TMIMERecord& rightType, const CDiffHeaders& headers, unsigned int nTopLine)
{
  // An nTopLine past the last row is cut to the row count, while 0 moves on to the next changes if
  // there are any.
  if (m_pDiffCtrl != nullptr)
    m_pDiffCtrl->Populate(pConnection, pLeftStream, strLeftName, pRightStream, strRightName, leftType, rightType,
                          headers, nTopLine);
}

void CTextDiffWnd::EnsureLinesVisible(unsigned int nFirst, unsigned int nCount)
{
  if (m_pDiffCtrl != nullptr)
    m_pDiffCtrl->EnsureLinesVisible(nFirst, nCount);
}

unsigned int CTextDiffWnd::GetTopLine() const
{
  // Handing a result of 0 back to Populate may therefore not restore the same position.
  return m_pDiffCtrl != nullptr ? m_pDiffCtrl->GetTopLine() : 0;
}

void CTextDiffWnd::ShowPrevChanges()
{
  if (m_pDiffCtrl != nullptr)
    m_pDiffCtrl->ShowPrevChanges();
}

void CTextDiffWnd::ShowNextChanges()
{
  if (m_pDiffCtrl != nullptr)
    m_pDiffCtrl->ShowNextChanges();
}

VCM::CArray<wxAcceleratorEntry> CTextDiffWnd::GetAcceleratorEntries() const
{
  return m_pDiffCtrl != nullptr ? m_pDiffCtrl->GetAcceleratorEntries() : VCM::CArray<wxAcceleratorEntry>();
}

} // namespace VWX
} // namespace KOLVEX
