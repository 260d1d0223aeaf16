#pragma once
// Remote object of type 36: the attachments of one kind of owner (issues,
// or stream-type items) with a pending edit on the server. Every addition,
// change, new contents and deletion waits in the edit until CommitPending
// applies them all for one owner, or Release drops them. The listing
// shows the pending edit applied. Every change answers the server's
// status: 0 done, 1 refused, 4 no right, anything else a failure.

#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VROIssueFile.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CIssueFilePendingEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CIssueFilePendingEnum);

public:
  enum : uint16_t
  {
    METHOD_BEGIN_PENDING = 10,
    METHOD_LIST = 11,
    METHOD_ADD_PENDING = 12,
    METHOD_UPDATE_PENDING = 13,
    METHOD_PUT_DATA = 14,
    METHOD_DELETE_PENDING = 15,
    METHOD_GET_DATA = 16,
    METHOD_PENDING_COUNT = 17,
    METHOD_COMMIT_PENDING = 18
  };
  enum : uint8_t
  {
    STATUS_OK = 0,
    // The file could not be read or written on this side.
    STATUS_LOCAL_FILE = 250,
    STATUS_NOT_SENT = 251
  };
  // Contents travel in pieces of at most this many bytes, up to
  // PIECES_PER_CALL of them in one call and one reply.
  static constexpr size_t PIECE_BYTES = 60000;
  static constexpr size_t PIECES_PER_CALL = 16;
  // Upload calls on their way at once, about 8 MB.
  static constexpr size_t CALLS_IN_FLIGHT = 8;

  CIssueFilePendingEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // Opens a new pending edit, dropping one not committed.
  uint8_t BeginPending();
  // The owner's attachments as the pending edit leaves them, fetched anew
  // by GetFirst; false at the end.
  bool GetFirst(uint32_t nOwnerID, TIssueFile& file, unsigned int& nPosition);
  bool GetNext(TIssueFile& file, unsigned int& nPosition);
  // Fills the record's nId with the ID the attachment will keep.
  uint8_t AddPending(TIssueFile& file);
  uint8_t UpdatePending(const TIssueFile& file);
  // The local file becomes the attachment's contents.
  uint8_t UpdateFileDataPending(uint32_t nId, const VCM::CString& strPath, int nEncoding);
  uint8_t DeletePending(uint32_t nId);
  // Writes the attachment's contents, the pending ones when there are,
  // into the local file (replaced).
  uint8_t DownloadFileData(uint32_t nId, const VCM::CString& strPath, int nEncoding);
  // The changes waiting; 0 also when the server cannot be asked.
  unsigned int GetPendingCount();
  // Applies every change for the owner at once; 0 done, and the edit is
  // then empty. A refused commit applies nothing and keeps the edit.
  uint8_t CommitPending(uint32_t nOwnerID);
  // Tells the server that the client is done with it.
  void Release();

private:
  // Throws as a synchronous call does when the connection goes or the
  // reply does not come in time.
  void WaitForReply(uint32_t nRequest, VCM::CBuffer& reply);

  std::vector<TIssueFile> m_aListed;
};

} // namespace VRO
} // namespace KOLVEX
