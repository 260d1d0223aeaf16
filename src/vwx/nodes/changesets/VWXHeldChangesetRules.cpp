/*
 * Holds what the lists of a stream's held changesets have in common: images and lock texts, the
 * way to the repository's connection, and the questions and server calls behind a deletion. The
 * repository view is reached through the stream's factory, and a gap on that way gives false or
 * null, which callers have to expect. ApplyShelvesetStep works on the reference HeldSyncEnum
 * returns and asks nothing itself, so any confirmation has to come before it.
 */
#include "VWXHeldChangesetRules.h"

#include "VCMBriefDescription.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeItemSyncEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgViewShelvesetData.h"
#include "VWXPerspective.h"
#include "VWXRememberNoBox.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

const uint32_t FEATURE_DELETE_HELD = 0x800;
const uint32_t LOCK_EXCLUSIVE = 0x1;
const uint32_t LOCK_PENDING_REVIEW = 0x8;

// Null when the factory, its repository factory or the view itself is absent, so callers need a
// single test.
VRO::CReposViewProxy* ReposViewOf(const CStreamNodeFactory* pFactory)
{
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  return pRepos != nullptr ? pRepos->GetReposView() : nullptr;
}

} // namespace

bool CanDeleteHeldChangesets(const CStreamNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pProxy = ReposViewOf(pFactory);
  return pProxy != nullptr && (pProxy->GetReposFlags() & FEATURE_DELETE_HELD) != 0;
}

// The exclusive bit is tested first and wins when both are set: 0x9 gives "Exclusive", 0x8
// "Pending Review", and 0 or any other bits "Normal".
VCM::CString LockTypeText(uint32_t nLockFlags)
{
  if ((nLockFlags & LOCK_EXCLUSIVE) != 0)
    return VCM::CString(L"Exclusive");
  if ((nLockFlags & LOCK_PENDING_REVIEW) != 0)
    return VCM::CString(L"Pending Review");
  return VCM::CString(L"Normal");
}

// The lock matters for edited files alone, and then only if the caller asks for it: flags 0x1 give
// 18 with bShowExclusive and 16 without.
EImageId HeldItemImage(const VRO::TChangeItem& item, bool bShowExclusive)
{
  switch (item.nType)
  {
  case VRO::TChangeItem::TYPE_ADD:
    return static_cast<EImageId>(14);
  case VRO::TChangeItem::TYPE_EDIT:
    return static_cast<EImageId>(bShowExclusive && (item.dwLockFlags & LOCK_EXCLUSIVE) != 0 ? 18 : 16);
  case VRO::TChangeItem::TYPE_ADD_FOLDER:
    return static_cast<EImageId>(21);
  case VRO::TChangeItem::TYPE_DELETE:
    return static_cast<EImageId>(15);
  case VRO::TChangeItem::TYPE_DELETE_FOLDER:
    return static_cast<EImageId>(22);
  default:
    return IMG_DIFF;
  }
}

VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum> HeldSyncEnum(const CStreamNodeFactory* pFactory)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  // An unreachable view gives an empty reference, which ApplyShelvesetStep answers with false.
  return view.IsOk() ? view->GetChangeItemSyncEnum() : VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum>();
}

VRM::IConnectionProxyBase* HeldConnection(const CStreamNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pProxy = ReposViewOf(pFactory);
  return pProxy != nullptr ? pProxy->GetProxy() : nullptr;
}

void WarnHeld(const CStreamNodeFactory* pFactory, const wchar_t* pszText)
{
  // Without a connection the warning is dropped silently. The text goes through "%s" so that a
  // percent sign in it is not read as a format.
  if (VRM::IConnectionProxyBase* pConnection = HeldConnection(pFactory))
    pConnection->DoDisplayWarningMsg(L"%s", pszText);
}

bool AskBeforeDeleting(const VCM::CString& strCaption, const VCM::CString& strText, long nStyle,
                       const VCM::CString& strName)
{
  CApplication* pApp = CApplication::GetInstance();
  // An empty name gets the plain message, a filled one the box that works under that name. With no
  // application the plain message counts as a refusal, while the box is still shown, without a
  // parent frame.
  if (strName.IsEmpty())
    return pApp != nullptr && pApp->DisplayMessage(strText, nStyle, nullptr, strCaption, strName) == wxID_YES;
  CRememberNoBox box(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, strCaption, strText,
                     static_cast<unsigned int>(nStyle), strName);
  return box.ShowModal() == wxID_YES;
}

bool AskDeletingShelveset(const VCM::CString& strDescription, const VCM::CString& strRef,
                          const VCM::CString& strName)
{
  VCM::CString strShown = VCM::GetBriefDescription(strDescription, false);
  // A shelveset whose brief description is empty is named by its reference, so the question never
  // shows empty quotes for want of a description alone.
  if (strShown.IsEmpty())
    strShown = strRef;
  VCM::CString strQuestion;
  strQuestion.DoFormatUnicode(L"Are you sure you want to delete the shelved changeset '%s'?", strShown.wc_str());
  return AskBeforeDeleting(VCM::CString(L"Delete Shelved Changeset"), strQuestion,
                           wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, strName);
}

CChangesetDlg* NewShelvesetWindow(const CPerspectivePtr& perspective, const VRO::TChange& change,
                                  CStreamNodeFactory* pFactory)
{
  // The window is only created here, not shown; the caller must be ready for null when the factory
  // or the perspective is missing.
  if (pFactory == nullptr || !perspective)
    return nullptr;
  return new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                           new CChangesetDlgViewShelvesetData(change, pFactory));
}

bool ApplyShelvesetStep(const VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum>& sync, uint32_t nChangeID,
                        EShelvesetStep eStep, VRM::IConnectionProxyBase* pConnection)
{
  // This failure gives no warning of its own, unlike a refusal by the server below.
  if (!sync.IsOk())
    return false;
  const bool bDelete = eStep == EShelvesetStep::eDelete;
  // The server's operations answer true for a refusal.
  const bool bRefused = bDelete ? sync->DeleteShelveset(nChangeID) : sync->RemoveShelvesetOwnership(nChangeID);
  // The answer is turned round for the caller: a server call that returns false makes this
  // function return true.
  if (!bRefused)
    return true;
  if (pConnection != nullptr)
    pConnection->DoDisplayWarningMsg(
      L"%s", bDelete ? L"Failed to delete shelved changeset. See the event log for more details"
                     : L"Failed to remove shelved changeset ownership. See the event log for more details");
  return false;
}

} // namespace VWX
} // namespace KOLVEX
