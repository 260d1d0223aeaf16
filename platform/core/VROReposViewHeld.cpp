// The repository view's shelved and review changesets, their items and
// the bytes of an item.

#include "VROReposView.h"

#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROChangeItemSyncEnum.h"
#include "VROHeldFiles.h"
#include "VRORemoteCall.h"
#include "VROUnshelveState.h"

namespace KOLVEX {
namespace VRO {

namespace {

// Packs one 32-bit number as the whole argument and starts the call. T cannot be deduced from the
// parameters, so each caller names it, and it has to be the enumeration that nMethod answers with.
template <class T>
VRW::TObjectInvokeRef<T> BeginWith(CReposView& view, uint16_t nMethod, uint32_t nArgument)
{
  VCM::CBuffer arguments;
  arguments.Add(nArgument);
  return CRemoteCall::Begin<T>(view, nMethod, arguments);
}

} // namespace

VRW::TObjectInvokeRef<CChangeEnum> CReposView::EnumShelveChanges(uint32_t nStreamID)
{
  return BeginWith<CChangeEnum>(*this, METHOD_ENUM_SHELVE_CHANGES, nStreamID);
}

VRW::TObjectInvokeRef<CChangeEnum> CReposView::EnumReviewChanges(uint32_t nStreamID)
{
  return BeginWith<CChangeEnum>(*this, METHOD_ENUM_REVIEW_CHANGES, nStreamID);
}

// Takes a changeset's id where EnumShelveChanges takes a stream's. Both are plain uint32_t, so the
// compiler will not notice one passed for the other.
VRW::TObjectInvokeRef<CChangeItemEnum> CReposView::GetShelveChangeItemEnum(uint32_t nChangeID)
{
  return BeginWith<CChangeItemEnum>(*this, METHOD_GET_SHELVE_CHANGE_ITEM_ENUM, nChangeID);
}

VRW::TObjectInvokeRef<CChangeItemEnum> CReposView::GetReviewChangeItemEnum(uint32_t nChangeID)
{
  return BeginWith<CChangeItemEnum>(*this, METHOD_GET_REVIEW_CHANGE_ITEM_ENUM, nChangeID);
}

VRW::TObjectInvokeRef<CChangeEnum> CReposView::EnumCurrentChanges(uint32_t nStreamID)
{
  return BeginWith<CChangeEnum>(*this, METHOD_ENUM_CURRENT_CHANGES, nStreamID);
}

VRW::TObjectInvokeRef<CChangeItemEnum> CReposView::GetCurrentChangeItemEnum(uint32_t nChangeID)
{
  return BeginWith<CChangeItemEnum>(*this, METHOD_GET_CURRENT_CHANGE_ITEM_ENUM, nChangeID);
}

VRW::TObjectInvokeRef<CChangeItemSyncEnum> CReposView::GetChangeItemSyncEnum()
{
  VCM::CBuffer arguments;
  return CRemoteCall::Begin<CChangeItemSyncEnum>(*this, METHOD_GET_CHANGE_ITEM_SYNC_ENUM, arguments);
}

VRW::TObjectInvokeRef<CUnshelveState> CReposView::BeginUnshelve()
{
  VCM::CBuffer arguments;
  VRW::TObjectInvokeRef<CUnshelveState> state =
    CRemoteCall::Begin<CUnshelveState>(*this, METHOD_BEGIN_UNSHELVE, arguments);
  // The view is set only on a reference that holds an object. When the call gave none, the
  // reference goes back as it is, so the caller has to test IsOk before using it.
  if (state.IsOk())
    state->SetView(this);
  return state;
}

// Of the four fetches here only this one passes on the caller's bServerSide; the others give
// false. The item and its kind select the bytes, and the stream's id is not used.
bool CReposView::GetReviewFile(uint32_t /*nStreamID*/, const TChangeItem& item, VCM::CString& strFile,
                               const VCM::CString& strTempDir, VFH::TEncoding& nEncoding, bool bServerSide)
{
  return CHeldFiles(*this).FetchToTemp(CHeldFiles::KIND_REVIEW, item, bServerSide, strTempDir, strFile, nEncoding);
}

bool CReposView::SaveReviewFile(uint32_t /*nStreamID*/, const TChangeItem& item, const VCM::CString& strPath,
                                VFH::TEncoding& nEncoding, bool /*bFlag*/)
{
  return CHeldFiles(*this).FetchTo(CHeldFiles::KIND_REVIEW, item, false, strPath, nEncoding);
}

bool CReposView::GetShelveFile(uint32_t /*nStreamID*/, const TChangeItem& item, VCM::CString& strFile,
                               const VCM::CString& strTempDir, VFH::TEncoding& nEncoding, VCM::CString& strType,
                               bool /*bFlag*/)
{
  if (!CHeldFiles(*this).FetchToTemp(CHeldFiles::KIND_SHELVED, item, false, strTempDir, strFile, nEncoding))
    return false;
  // Set only after the fetch succeeded; on false strType keeps what the caller had in it.
  strType = item.pszMIMEType;
  return true;
}

bool CReposView::SaveShelveFile(uint32_t /*nStreamID*/, const TChangeItem& item, const VCM::CString& strPath,
                                VFH::TEncoding& nEncoding, bool& bText, bool /*bFlag*/)
{
  if (!CHeldFiles(*this).FetchTo(CHeldFiles::KIND_SHELVED, item, false, strPath, nEncoding))
    return false;
  // Has to follow the fetch, which is handed nEncoding by the caller's reference. Every encoding
  // but encBinary counts as text, and after a failed fetch bText is left as it was.
  bText = nEncoding != VFH::encBinary;
  return true;
}

} // namespace VRO
} // namespace KOLVEX
