/*
 * Reorders the editors listed for a file type so that those a caller's test accepts come first,
 * then writes the list back to the store.
 */
#include "VWXPreferredEditor.h"

#include "VROMIMEAppConfig.h"

#include <wx/filename.h>

namespace KOLVEX {
namespace VWX {

bool CPreferredEditor::MakeFirst(VRO::CMIMEAppConfig& config, VRO::TMIMEAppFilter filter,
                                 const VCM::CString& strFileName, const TWanted& fnWanted,
                                 const VRO::TMIMEApp& fallback)
{
  VCM::CArray<VRO::TMIMEApp> aWanted;
  VCM::CArray<VRO::TMIMEApp> aOthers;
  VRO::TMIMEApp app;
  // Both lists keep the order read: A, B, C, D with B and D wanted becomes B, D, A, C.
  for (bool b = config.GetFirstMIMEEditorApp(filter, app); b; b = config.GetNextMIMEApp(app))
    (fnWanted(app) ? aWanted : aOthers).Add(app);
  if (aWanted.GetCount() == 0)
    aWanted.Add(fallback);
  for (int i = 0; i < aOthers.GetCount(); ++i)
    aWanted.Add(aOthers[i]);

  const wxString strExtension = wxFileName(strFileName).GetExt();
  // The filter is a by-value copy, so the caller's key is untouched. For "a.txt" the key "*"
  // becomes "*.txt"; a name without an extension keeps the broad key.
  if ((filter.strExtension.empty() || filter.strExtension == L"*") && !strExtension.empty())
  {
    filter.strExtension = VCM::CString(L"*." + strExtension);
    config.AddMIMEFilter(filter);
  }
  return config.SetEditorApps(filter, aWanted);
}

VRO::TMIMEApp CPreferredEditor::OwnEditor() { return VRO::CMIMEAppConfig::GetKolvexEditorApp(); }

VRO::TMIMEApp CPreferredEditor::DefaultApp() { return VRO::CMIMEAppConfig::GetDesktopEditorApp(); }

} // namespace VWX
} // namespace KOLVEX
