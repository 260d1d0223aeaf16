// The built-in editors and the diff window of a perspective: made in the
// perspective's containing window, then shown here or floated, as the
// user's options for editors and diffs say.

#include "VWXPerspective.h"

#include "VWXDiff.h"
#include "VWXDiffHeaders.h"
#include "VWXEditor.h"
#include "VRWWorkspace.h"
#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

namespace {

typedef VRO::COptionsConfig TOptions;

// False for any status other than large and also when there is no main frame, so callers need no
// null check of their own.
bool LargeToolbarImages()
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr && pFrame->GetToolbarStatus() == CFrameBase::TOOLBAR_LARGE;
}

} // namespace

void CPerspective::OpenEditor(VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle,
                              const VCM::CString& strPath, const VDB::TMIMERecord& fileType, bool bEditable,
                              EImageId nImage, VRW::TObjectRef<VRW::CWorkspace> workspace,
                              const VCM::CFilePath& workspacePath, CMappingNodeFactory* pFactory)
{
  // The editor gets a handle to this perspective instead of a parent window. That handle owns
  // nothing, so holding it does not keep the perspective alive.
  CEditor* pEditor = new CEditor(CPerspectivePtr(this), pProxy, strTitle, strPath, fileType, bEditable,
                                 LargeToolbarImages(), workspace, workspacePath, pFactory);
  // The path goes in as the tooltip, which tells apart files that share a title.
  OpenWndDetail(TOptions::FLOAT_EDITOR, pEditor, strTitle, strPath, nImage);
}

void CPerspective::OpenEditor(const VCM::CString& strTitle, const VCM::CString& strPath, VFH::TEncoding nEncoding,
                              bool bFlag, EImageId nImage)
{
  // Here the parent window is passed explicitly, and the caller's encoding stands where the first
  // overload has a MIME record. No connection or workspace is involved.
  CEditor* pEditor = new CEditor(GetContainingWnd(), CPerspectivePtr(this), strTitle, strPath, nEncoding, bFlag,
                                 LargeToolbarImages());
  OpenWndDetail(TOptions::FLOAT_EDITOR, pEditor, strTitle, strPath, nImage);
}

void CPerspective::OpenEditor(const VCM::CString& strText, const VCM::CString& strName, const VCM::CString& strTitle)
{
  // The text itself is the content, so strName takes the place of a path and becomes the tooltip
  // below. All three parameters are strings: swapping them at a call still compiles.
  CEditor* pEditor = new CEditor(CPerspectivePtr(this), strText, LargeToolbarImages(), strName);
  OpenWndDetail(TOptions::FLOAT_EDITOR, pEditor, strTitle, strName, IMG_TEXT_EDITOR);
}

void CPerspective::DisplayDiffWindow(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1,
                                     const VCM::CString& strName1, VFH::CReadStream* pStream2,
                                     const VCM::CString& strName2, const VDB::TMIMERecord& type1,
                                     const VDB::TMIMERecord& type2, const CDiffHeaders& headers)
{
  // Unlike the editors, the diff is given no perspective handle, only the containing window as its
  // parent.
  CDiff* pDiff = new CDiff(GetContainingWnd(), pProxy, pStream1, strName1, pStream2, strName2, type1, type2, headers,
                           LargeToolbarImages(), 0);
  // OpenRawWnd takes a plain wxWindow, where the editors go through IWndDetail. The headers supply
  // one title that serves as both caption and tooltip.
  OpenRawWnd(TOptions::FLOAT_DIFF, pDiff, headers.GetTitle(), headers.GetTitle(), IMG_DIFF);
}

} // namespace VWX
} // namespace KOLVEX
