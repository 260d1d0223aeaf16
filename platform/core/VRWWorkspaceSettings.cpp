// What a workspace was made with: its line ending and flags as the stream
// record of its database keeps them.

#include "VRWWorkspace.h"

#include "KVXBaseException.h"
#include "VDBDatabaseError.h"
#include "VDBWSStreamRecord.h"
#include "VRWWSDatabase.h"

namespace KOLVEX {
namespace VRW {

int CWorkspace::GetLineEnding()
{
  try
  {
    VDB::TWSStreamRecord stream;
    if (GetDB()->GetStreamRecord(1, stream))
      return static_cast<int>(stream.LineEnding);
  }
  catch (const VDB::EDatabaseError&)
  {
  }
  return 0;
}

uint32_t CWorkspace::StoredFlags()
{
  try
  {
    GetDB();
  }
  catch (const VDB::EDatabaseError&)
  {
  }
  return m_nFlags;
}

bool CWorkspace::IsMonitor()
{
  return (StoredFlags() & FLAG_MONITOR) != 0;
}

bool CWorkspace::IsDownloadHistoric()
{
  return (StoredFlags() & FLAG_HISTORIC) != 0;
}

} // namespace VRW
} // namespace KOLVEX
