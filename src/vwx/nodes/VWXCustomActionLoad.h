#pragma once
// The first steps every node's custom action cache takes before it fetches
// its actions: a server that is not connected drops the node's cache (it
// may be stale by the time the server is back), a loaded cache is kept,
// and otherwise the online connection is taken and held while the actions
// are walked.

#include "VRWObjectInvokeRef.h"

namespace KOLVEX {

namespace VRM {
class CConnection;
class CConnectionProxy;
} // namespace VRM

namespace VRO {
class CCustomActionEnum;
} // namespace VRO

namespace VWX {

class CCustomActionLoad
{
public:
  // bLoaded is the node's flag: cleared here while disconnected.
  CCustomActionLoad(VRM::CConnectionProxy* pConnection, bool& bLoaded);
  ~CCustomActionLoad();

  // The connection's actions of that context to fetch; null when the
  // cache is to stay as it is.
  VRO::CCustomActionEnum* Actions(unsigned int nReposID, unsigned int nStreamID);

private:
  VRW::TObjectInvokeRef<VRM::CConnection> m_connection;
};

} // namespace VWX
} // namespace KOLVEX
