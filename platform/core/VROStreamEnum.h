#pragma once
// Remote object of type 10: the streams of a repository. The server creates
// it on request and addresses it by its handle; the records are listed in
// docs/wire-format.md.

#include "VROEnumBase.h"
#include "VCMArray.h"
#include "VROStream.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CStreamEnum : public CEnumBase<TStream>
{
  wxDECLARE_ABSTRACT_CLASS(CStreamEnum);

public:
  CStreamEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The stream's path from the repository's root, "/demo/demo_dev"; with
  // bRelative without the leading separator, "demo/demo_dev". Empty for a
  // stream the enumeration does not hold.
  VCM::CString GetPathFromID(unsigned int nStreamID, bool bRelative);
  // The stream's ancestors from the top down, then the stream itself
  // (demo_dev gives demo, demo_dev); false, the array empty, for a stream
  // the enumeration does not hold. A parent it does not hold, or a cycle,
  // ends the walk where it is.
  bool GetStreamPathRecords(unsigned int nStreamID, VCM::CArray<TStream>& aPath);
  // Locks the whole stream for the user's submits alone (or unlocks it):
  // false when done; true when the server refused (another user holds the
  // lock, no right, a stream the caller does not lock) or the enumeration
  // belongs to no view.
  bool LockStream(unsigned int nStreamID, bool bLock);
  // The view that handed the enumeration out; it is not counted, as the
  // view holds the enumeration: the view unsets it when it lets go.
  void SetReposView(CReposView* pView) { m_pView = pView; }

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TStream& record) override;
  bool ReadRec(TStream& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TStream& record) override { return record.nID; }

private:
  CReposView* m_pView = nullptr;
};

} // namespace VRO
} // namespace KOLVEX
