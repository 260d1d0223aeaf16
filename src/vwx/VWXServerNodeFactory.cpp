#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

// Connection nodes arrive with the node classes; until then the map holds
// none, so dropping them is forgetting the (empty) map.
void CServerNodeFactory::Empty()
{
  m_mapConnectionNodes.RemoveAll(true);
}

} // namespace VWX
} // namespace KOLVEX
