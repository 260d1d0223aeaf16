// The memory read stream: bytes unchanged, in any read size, then 0.

#include "VFHMemReadStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using KOLVEX::VFH::CMemReadStream;

TEST(MemReadStream, DeliversTheBytesUnchanged)
{
  const char bytes[] = {'a', '\0', '\xff', '\n', 'z'};
  for (unsigned int nAsk : {1u, 2u, 3u, 64u})
  {
    CMemReadStream stream(bytes, sizeof(bytes), false);
    std::string read;
    char buffer[64];
    unsigned int nGot;
    while ((nGot = stream.Read(buffer, nAsk, false)) > 0)
    {
      ASSERT_LE(nGot, nAsk);
      read.append(buffer, nGot);
    }
    EXPECT_EQ(read, std::string(bytes, sizeof(bytes))) << nAsk;
    EXPECT_EQ(stream.Read(buffer, nAsk, true), 0u);
    stream.Rewind();
    EXPECT_EQ(stream.Read(buffer, 64, true), sizeof(bytes));
  }
}

TEST(MemReadStream, OwnsTheBlockWhenTold)
{
  char* pBlock = new char[4];
  std::memcpy(pBlock, "wxyz", 4);
  {
    CMemReadStream stream(pBlock, 4, true);
    char buffer[4];
    ASSERT_EQ(stream.Read(buffer, 4, false), 4u);
    EXPECT_EQ(std::string(buffer, 4), "wxyz");
  }
  // The sanitizer build reports a leak if the stream did not free the block.
  CMemReadStream empty(nullptr, 10, false);
  char c;
  EXPECT_EQ(empty.Read(&c, 1, false), 0u);
}
