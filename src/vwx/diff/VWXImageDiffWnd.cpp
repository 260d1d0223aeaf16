#include "VWXImageDiffWnd.h"

#include "VWXImageDiffCtrl.h"
#include "VWXToolbar.h"

#include <wx/settings.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

wxIMPLEMENT_CLASS(CImageDiffWnd, wxPanel);

CImageDiffWnd::CImageDiffWnd(wxWindow* pParent, wxImage* pImage1, wxImage* pImage2, const CDiffHeaders& headers,
                             bool bLargeToolbar)
  : wxPanel(pParent, wxID_ANY), m_pDiffCtrl(nullptr), m_bLargeToolbar(bLargeToolbar), m_pToolbar(nullptr)
{
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));
  m_pDiffCtrl = new CImageDiffCtrl(this);
  m_pToolbar = new CToolbar(this, m_pDiffCtrl, m_bLargeToolbar);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pToolbar, 0, wxEXPAND, 0);
  pSizer->Add(m_pDiffCtrl, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  m_pDiffCtrl->Populate(pImage1, pImage2, headers);
}

void CImageDiffWnd::Populate(wxImage* pImage1, wxImage* pImage2, const CDiffHeaders& headers)
{
  if (m_pDiffCtrl != nullptr)
    m_pDiffCtrl->Populate(pImage1, pImage2, headers);
}

bool CImageDiffWnd::Show(bool bShow)
{
  if (bShow && m_pDiffCtrl != nullptr)
    m_pDiffCtrl->Initialize();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
