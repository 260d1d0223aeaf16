#pragma once
// What the lists of a stream's changesets that the server holds (the
// current changesets of its workspaces, its review and its shelved
// changesets) share: the repository's bit that lets a user delete them,
// the lock-type text and image of an item, the operations object that
// deletes them, the warnings through the repository's connection and the
// question asked before a delete; and what the two rows of a shelveset
// (its stream's and the user's own) share: the changeset window that shows
// it for viewing, and its delete or release on the server.

#include "VCMString.h"
#include "VROChange.h"
#include "VROChangeItem.h"
#include "VRWObjectInvokeRef.h"
#include "VWXImageFactory.h"

#include <cstdint>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VRO {
class CChangeItemSyncEnum;
}
namespace VWX {

class CChangesetDlg;
class CPerspectivePtr;
class CStreamNodeFactory;

// Bit 0x800 of the repository's feature word: the held changesets may be
// deleted and shelvesets released from their owner (the server still
// checks the caller's right). Offline a delete asks nothing and does
// nothing.
bool CanDeleteHeldChangesets(const CStreamNodeFactory* pFactory);
// "Exclusive" for bit 0x1, else "Pending Review" for 0x8, else "Normal".
VCM::CString LockTypeText(uint32_t nLockFlags);
// The image of an item by its kind; an edit locked exclusively gets its
// own image when bShowExclusive.
EImageId HeldItemImage(const VRO::TChangeItem& item, bool bShowExclusive);
// The server's operations on held changesets; empty offline or when the
// server makes none.
VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum> HeldSyncEnum(const CStreamNodeFactory* pFactory);
// The connection of the stream's repository, which writes the log rows.
VRM::IConnectionProxyBase* HeldConnection(const CStreamNodeFactory* pFactory);
void WarnHeld(const CStreamNodeFactory* pFactory, const wchar_t* pszText);
// A Yes/No question with No as default; only a No is remembered, as a
// remembered Yes would delete later changesets unasked; without a name
// nothing is remembered. True for Yes.
bool AskBeforeDeleting(const VCM::CString& strCaption, const VCM::CString& strText, long nStyle,
                       const VCM::CString& strName);
// "Delete Shelved Changeset" with the shelveset's brief description, or
// its reference when it has none (a question about "''" names nothing),
// remembered under strName. True for Yes.
bool AskDeletingShelveset(const VCM::CString& strDescription, const VCM::CString& strRef,
                          const VCM::CString& strName);

// The changeset window for viewing the shelveset, owned by the
// perspective's window; null without a stream factory or perspective.
CChangesetDlg* NewShelvesetWindow(const CPerspectivePtr& perspective, const VRO::TChange& change,
                                  CStreamNodeFactory* pFactory);

enum class EShelvesetStep
{
  eDelete,
  eRemoveOwnership
};

// True when the server took the step; a refusal is warned through
// pConnection, and offline nothing is asked of the server.
bool ApplyShelvesetStep(const VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum>& sync, uint32_t nChangeID,
                        EShelvesetStep eStep, VRM::IConnectionProxyBase* pConnection);

} // namespace VWX
} // namespace KOLVEX
