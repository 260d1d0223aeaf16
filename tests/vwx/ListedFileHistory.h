#pragma once
// A file's history the way a fetched one stands once its last record came,
// without a server object behind it: what a workspace file's history merge
// is handed in place of the server's, in shapes of a test's choosing.

#include "VROFileHistoryEnum.h"
#include "VROHistoryItem.h"

#include <vector>

namespace KOLVEX {
namespace TEST {

class CListedHistory : public VRO::CFileHistoryEnum
{
public:
  explicit CListedHistory(const std::vector<VRO::THistoryItem>& aEntries) : VRO::CFileHistoryEnum(nullptr, 0)
  {
    for (const VRO::THistoryItem& entry : aEntries)
      m_atData.Add(entry);
    m_bRequested = true;
    m_bComplete = true;
  }
};

} // namespace TEST
} // namespace KOLVEX
