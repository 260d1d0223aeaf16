/*
 * Carries access lists to and from the server as pairs of an id and a right, which callers hold in
 * two parallel arrays matched by index. Setters for one file or folder meet in SetItemPermissions,
 * those for a whole stream in SetStreamAccessList, and both hand back the call's status. The
 * questions return a bool that is true only when the call itself succeeded. Nothing is kept in the
 * view between calls. The lookup of a single submitted changeset is passed on to
 * EnumSubmittedChanges.
 */
#include "VROReposView.h"

#include "VROChangeEnum.h"

#include "VRORemoteCall.h"
#include "kolvex/wire/WIREReader.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX {
namespace VRO {

namespace {

// Reads a count, then that many pairs: 2, 7, 1, 9, 3 gives ids 7 and 9 with rights 1 and 3. It
// appends, so the caller empties the arrays first, and it leaves the reader at whatever follows
// the list.
void ReadEntries(WIRE::CReader& in, VCM::CArray<unsigned int>& aIDs, VCM::CArray<unsigned int>& aRights)
{
  const uint32_t nCount = in.GetU32();
  for (uint32_t i = 0; i < nCount; ++i)
  {
    aIDs.Add(in.GetU32());
    aRights.Add(in.GetU32());
  }
}

} // namespace

unsigned char CReposView::SetFilePermissions(uint32_t nFileID, uint32_t nStreamID, const VCM::CFilePath& path,
                                             const VCM::CArray<unsigned int>& aIDs,
                                             const VCM::CArray<unsigned int>& aRights)
{
  return SetItemPermissions(METHOD_SET_FILE_PERMISSIONS, nFileID, nStreamID, path, aIDs, aRights);
}

unsigned char CReposView::SetFolderPermissions(uint32_t nFolderID, uint32_t nStreamID, const VCM::CFilePath& path,
                                               const VCM::CArray<unsigned int>& aIDs,
                                               const VCM::CArray<unsigned int>& aRights)
{
  return SetItemPermissions(METHOD_SET_FOLDER_PERMISSIONS, nFolderID, nStreamID, path, aIDs, aRights);
}

unsigned char CReposView::SetItemPermissions(uint16_t nMethod, uint32_t nItemID, uint32_t nStreamID,
                                             const VCM::CFilePath& path, const VCM::CArray<unsigned int>& aIDs,
                                             const VCM::CArray<unsigned int>& aRights)
{
  // Pairs are sent: a right without its user cannot be meant.
  if (aIDs.GetCount() != aRights.GetCount())
    return CRemoteCall::STATUS_NO_REPLY;
  const std::string strPath = path.GeneratePath(L'/', false).ToUTF8String();
  return CRemoteCall::WireStatus(
    *this, nMethod,
    [&](WIRE::CWriter& out) {
      out.PutU32(nItemID);
      out.PutU32(nStreamID);
      out.PutString(strPath);
      // The count goes ahead of the pairs so that the reader knows where the list ends. Empty
      // arrays send a count of 0 and no pairs.
      out.PutU32(static_cast<uint32_t>(aIDs.GetCount()));
      for (int i = 0; i < aIDs.GetCount(); ++i)
      {
        out.PutU32(aIDs[i]);
        out.PutU32(aRights[i]);
      }
    },
    nullptr);
}

bool CReposView::GetItemPermissions(bool bFolder, uint32_t nItemID, uint32_t nStreamID,
                                    VCM::CArray<unsigned int>& aIDs, VCM::CArray<unsigned int>& aRights,
                                    VCM::CArray<unsigned int>& aParentIDs, VCM::CArray<unsigned int>& aParentRights)
{
  const auto clear = [&] {
    aIDs.RemoveAll(false);
    aRights.RemoveAll(false);
    aParentIDs.RemoveAll(false);
    aParentRights.RemoveAll(false);
  };
  // ReadEntries only appends, so entries from an earlier use of the arrays would otherwise stay in
  // front of the new ones.
  clear();
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_GET_ITEM_PERMISSIONS,
    [&](WIRE::CWriter& out) {
      out.PutBool(bFolder);
      out.PutU32(nItemID);
      out.PutU32(nStreamID);
    },
    [&](WIRE::CReader& in) {
      // Both lists come from one reader, the item's own before the parent's. Swapping these lines
      // would exchange the two without any error.
      ReadEntries(in, aIDs, aRights);
      ReadEntries(in, aParentIDs, aParentRights);
    });
  // A reply that failed midway may have filled some of the arrays; on false the caller finds all
  // four empty.
  if (nStatus != CRemoteCall::STATUS_OK)
    clear();
  return nStatus == CRemoteCall::STATUS_OK;
}

// Without an item's id and path this overload sets the files list of the stream as a whole, the
// same list HaveFolderPermission asks about.
unsigned char CReposView::SetFilePermissions(uint32_t nStreamID, const VCM::CArray<unsigned int>& aIDs,
                                             const VCM::CArray<unsigned int>& aRights)
{
  return SetStreamAccessList(ACCESS_LIST_FILES, nStreamID, aIDs, aRights);
}

unsigned char CReposView::SetStreamPermissions(uint32_t nStreamID, const VCM::CArray<unsigned int>& aIDs,
                                               const VCM::CArray<unsigned int>& aRights)
{
  return SetStreamAccessList(ACCESS_LIST_STREAM, nStreamID, aIDs, aRights);
}

unsigned char CReposView::SetStreamAccessList(uint32_t nKind, uint32_t nStreamID, const VCM::CArray<unsigned int>& aIDs,
                                              const VCM::CArray<unsigned int>& aRights)
{
  // The loop below indexes aRights by the count of aIDs: three ids with two rights would read past
  // the end. Unequal arrays are refused before any call is made.
  if (aIDs.GetCount() != aRights.GetCount())
    return CRemoteCall::STATUS_NO_REPLY;
  return CRemoteCall::WireStatus(
    *this, METHOD_SET_STREAM_ACCESS_LIST,
    [&](WIRE::CWriter& out) {
      out.PutU32(nKind);
      out.PutU32(nStreamID);
      out.PutU32(static_cast<uint32_t>(aIDs.GetCount()));
      for (int i = 0; i < aIDs.GetCount(); ++i)
      {
        out.PutU32(aIDs[i]);
        out.PutU32(aRights[i]);
      }
    },
    nullptr);
}

bool CReposView::HaveFolderPermission(VDB::TPermission permission, uint32_t nStreamID)
{
  return HaveStreamAccess(ACCESS_LIST_FILES, permission, nStreamID);
}

bool CReposView::HaveStreamPermission(VDB::TPermission permission, uint32_t nStreamID)
{
  return HaveStreamAccess(ACCESS_LIST_STREAM, permission, nStreamID);
}

bool CReposView::HaveStreamAccess(uint32_t nKind, VDB::TPermission permission, uint32_t nStreamID)
{
  bool bGranted = false;
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_HAVE_STREAM_ACCESS,
    [&](WIRE::CWriter& out) {
      out.PutU32(nKind);
      out.PutU32(static_cast<uint32_t>(permission));
      out.PutU32(nStreamID);
    },
    [&](WIRE::CReader& in) { bGranted = in.GetBool(); });
  // A failed call answers the same as a refusal, so false does not prove that the right is
  // missing.
  return nStatus == CRemoteCall::STATUS_OK && bGranted;
}

// nRefNo wins when both are given: 12 and 41 ask for 12, while 0 and 41 ask for 41.
VRW::TObjectInvokeRef<CChangeEnum> CReposView::EnumSubmittedChange(uint32_t nRefNo, uint32_t nNumber,
                                                                   const VCM::CString& strText)
{
  // The reference number and the number are the same on this server: either
  // names the changeset.
  return EnumSubmittedChanges(0, SUBMITTED_ONE, nRefNo != 0 ? nRefNo : nNumber, false, strText);
}

} // namespace VRO
} // namespace KOLVEX
