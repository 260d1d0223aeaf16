// The first node a process makes has id 1, and each next node the next id.
// Nothing else in this program makes a node.

#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;

class CPlainNode : public CNode
{
public:
  CPlainNode() : CNode(NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, IMG_APPLICATION, IMG_APPLICATION, L"", 0) {}
};

TEST(NodeIdentity, TheFirstNodesOfTheProcessAreOneAndTwo)
{
  EXPECT_EQ(s_tNextNodeID, 1u);
  CPlainNode first;
  CPlainNode second;
  EXPECT_EQ(first.GetNodeID(), 1u);
  EXPECT_EQ(second.GetNodeID(), 2u);
  EXPECT_EQ(s_tNextNodeID, 3u);
}

} // namespace
} // namespace KOLVEX
