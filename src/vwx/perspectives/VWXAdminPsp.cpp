/*
 * Passes an empty repository to its base and takes its tree root from the application's server
 * node factory, or an empty pointer when no application exists.
 */
#include "VWXAdminPsp.h"

#include "VWXApplication.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CAdminPsp::CAdminPsp(wxWindow* pParent)
  : CTreeNotebookPsp(pParent, PSP_ADMINISTRATION, VCM::CString(L"Administration"), CReposNodePtr())
{
}

CNodePtr CAdminPsp::GetCtrlerRoot() const
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? CNodePtr(pApp->GetServerNodeFactory().GetRootNode().operator->()) : CNodePtr();
}

} // namespace VWX
} // namespace KOLVEX
