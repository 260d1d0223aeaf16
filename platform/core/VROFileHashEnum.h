#pragma once
// Remote object of type 42: the content hashes of stream snapshots. A
// repository view hands one out (CReposView::GetFileHashEnum); each
// generation lists one snapshot's folders and files depth first, the
// compared folder first, one server message an entry.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROFileHashInfo.h"
#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CFileHashEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CFileHashEnum);

public:
  enum : uint16_t
  {
    METHOD_GENERATE = 1,
    RX_ENTRY = 0
  };
  enum : unsigned char
  {
    STATUS_OK = 0,
    // An unknown stream, folder or changeset, or no answer.
    STATUS_FAILED = 1,
    STATUS_ACCESS_DENIED = 4
  };

  CFileHashEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The snapshot of the stream's folder (0: its root) after the stream's
  // changeset of that ID text (empty: the latest state). 0 with *pList
  // replaced by the entries; otherwise the server's status and *pList as
  // it was.
  unsigned char GenerateFileHashes(uint32_t nStreamID, uint32_t nFolderID, const VCM::CString& strChange,
                                   VCM::CArray<TFileHashInfo>* pList);
  // Tells the server the client is done with the object.
  void Release();

  void OnRxMsg(VCM::CBuffer& msg) override;

private:
  // Entries arrive before the call's answer, and only while one is made.
  VCM::CArray<TFileHashInfo>* m_pArriving = nullptr;
  bool m_bBadEntry = false;
};

} // namespace VRO
} // namespace KOLVEX
