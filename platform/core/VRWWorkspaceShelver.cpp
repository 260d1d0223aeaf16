/*
 * Sends a set of local changes to the server as one shelved change. Shelve first turns every item
 * into a wire-ready entry, uploading file bytes where needed, and only then sends the entries in
 * batches. The first status other than OK ends the work and is returned. The shelf's number
 * arrives with the last batch, so nNumber stays 0 until then.
 */
#include "VRWWorkspaceShelver.h"

#include "VRORemoteCall.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceSubmitter.h"
#include "kolvex/wire/WIREChangeRecords.h"
#include "kolvex/wire/WIRERaw20.h"
#include "kolvex/wire/WIREWriter.h"

#include <algorithm>

namespace KOLVEX {
namespace VRW {

namespace {

// Each item is well under 400 bytes: a call stays within one frame.
constexpr size_t ITEMS_PER_CALL = 120;

// The bytes field is filled by Upload for adds and edits only; other types send it as constructed.
struct TShelved
{
  uint16_t nType = WIRE::TChangeItemRecord::kEdit;
  std::string strPath;
  std::string strRenamePath;
  uint32_t nBaseRevision = 0;
  std::string strFileType;
  WIRE::TSubmitItemRecord bytes;
};

} // namespace

// Empty when the item's ID has no file row.
VCM::CString CWorkspaceShelver::FileTypeOf(const VDB::TChangeItemRecord& item)
{
  VDB::TFileRecord file;
  CLocalChanges local(m_workspace);
  return local.FindFileByID(item.nItemID, file) ? file.MIMEType : VCM::CString();
}

uint8_t CWorkspaceShelver::Shelve(const VCM::CString& strDescription,
                                  const std::vector<VDB::TChangeItemRecord>& aItems, uint32_t& nNumber)
{
  nNumber = 0;
  CWorkspaceSubmitter uploader(m_workspace, m_submit);
  std::vector<TShelved> aShelved;
  for (const VDB::TChangeItemRecord& item : aItems)
  {
    TShelved shelved;
    shelved.nType = static_cast<uint16_t>(item.nType);
    shelved.strPath = uploader.StreamPath(item.strName);
    if (!item.strMovePath.empty())
      shelved.strRenamePath = uploader.StreamPath(item.strMovePath);
    // An added file has no revision to be based on, so 0 is sent whatever the item holds.
    shelved.nBaseRevision = item.nType == VDB::TChangeItemRecord::TYPE_ADD ? 0 : item.nBaseRevision;
    shelved.strFileType = FileTypeOf(item).ToUTF8String();
    if (item.nType == VDB::TChangeItemRecord::TYPE_ADD || item.nType == VDB::TChangeItemRecord::TYPE_EDIT)
    {
      // A moved file is read from its new path, where its bytes now lie.
      const uint8_t nStatus =
        uploader.Upload(m_workspace.MakeLocalPath(item.strMovePath.empty() ? item.strName : item.strMovePath),
                        shelved.bytes);
      if (nStatus != VRO::CRemoteCall::STATUS_OK)
        return nStatus;
    }
    aShelved.push_back(shelved);
  }
  // With no items no call is made, and the caller gets a failure status.
  if (aShelved.empty())
    return VRO::CRemoteCall::STATUS_NO_REPLY;
  size_t nFirst = 0;
  do
  {
    // 250 items go out as 120, 120 and 10, with bLast set only on the third call.
    const size_t nEnd = std::min(aShelved.size(), nFirst + ITEMS_PER_CALL);
    const bool bLast = nEnd == aShelved.size();
    const uint8_t nStatus = VRO::CRemoteCall::WireStatus(
      m_submit, METHOD_SHELVE_ITEMS,
      [&](WIRE::CWriter& out) {
        out.PutU32(m_workspace.GetStreamID());
        out.PutU32(m_workspace.GetWorkspaceID());
        out.PutString(strDescription.ToUTF8String());
        out.PutBool(bLast);
        // The count tells the reader how many entries follow; the field order below is the wire
        // layout.
        out.PutU16(static_cast<uint16_t>(nEnd - nFirst));
        for (size_t n = nFirst; n < nEnd; ++n)
        {
          const TShelved& one = aShelved[n];
          out.PutU16(one.nType);
          out.PutString(one.strPath);
          out.PutString(one.strRenamePath);
          out.PutU32(one.nBaseRevision);
          out.PutString(one.strFileType);
          out.PutSHA1(one.bytes.sha1);
          out.PutU32(one.bytes.size);
        }
      },
      [&](WIRE::CReader& in) {
        // Only the reply to the last batch is read for a number.
        if (bLast)
          nNumber = in.GetU32();
      });
    if (nStatus != VRO::CRemoteCall::STATUS_OK)
      return nStatus;
    nFirst = nEnd;
  } while (nFirst < aShelved.size());
  return VRO::CRemoteCall::STATUS_OK;
}

} // namespace VRW
} // namespace KOLVEX
