/*
 * Checks CSHA1 against known digests, through the one-shot Of and through a reused object fed by
 * Update and closed by Final, then passes a digest through a CMessage and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "kolvex/wire/WIREMessage.h"
#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::WIRE {
namespace {

struct TShaCase {
  const char* name;
  std::string input;
  const char* hex;
};

class Sha1Vectors : public ::testing::TestWithParam<TShaCase> {};

TEST_P(Sha1Vectors, WholeAndInPiecesGiveTheKnownDigest) {
  const TShaCase& c = GetParam();
  EXPECT_EQ(CSHA1::ToHex(CSHA1::Of(c.input.data(), c.input.size())), c.hex);

  // Fed in uneven pieces, and twice through one object: Final must start over.
  CSHA1 sha;
  for (int round = 0; round < 2; ++round) {
    // 997 is no multiple of SHA-1's 64-byte block, so a million bytes split across blocks: 1003
    // full pieces, then 9 bytes. Empty input reaches Final without any Update.
    for (std::size_t i = 0; i < c.input.size(); i += 997) {
      sha.Update(c.input.data() + i, std::min<std::size_t>(997, c.input.size() - i));
    }
    EXPECT_EQ(CSHA1::ToHex(sha.Final()), c.hex) << "round " << round;
  }
}

// two_blocks is 56 bytes: with at least 9 bytes of padding it no longer fits one 64-byte block.
INSTANTIATE_TEST_SUITE_P(
    Wire, Sha1Vectors,
    ::testing::Values(
        TShaCase{"abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        TShaCase{"empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        TShaCase{"two_blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                 "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        TShaCase{"million_a", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"}),
    [](const ::testing::TestParamInfo<TShaCase>& info) { return std::string(info.param.name); });

TEST(WireSHA1, DigestTravelsAsTwentyRawBytes) {
  const TRaw20 digest = CSHA1::Of("abc", 3);
  CMessage msg;
  msg.Writer().PutSHA1(digest);
  // The digest has no length prefix.
  ASSERT_EQ(msg.Size(), CMessage::kHeaderSize + 20);
  EXPECT_TRUE(std::equal(digest.begin(), digest.end(), msg.Data() + CMessage::kHeaderSize));
  EXPECT_EQ(msg.Reader().GetSHA1(), digest);
}

}  // namespace
}  // namespace KOLVEX::WIRE
