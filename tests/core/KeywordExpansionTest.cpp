// Keyword expansion of the read streams: with both keyword bits and values
// set, "$Revision$" and "$Date$" are filled in while reading, from a file
// or from memory, as bytes or as decoded text; nothing else changes, and
// without the bits or the values nothing is expanded.

#include "StreamBytes.h"
#include "TempDir.h"
#include "VCMTimestamp.h"
#include "VDBFileRevRecord.h"
#include "VFHFileReadStream.h"
#include "VFHMemReadStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace KOLVEX;

namespace {

using TEST::AsWide;
using TEST::Drain;
using TEST::WriteBytes;

// 2026-01-02 03:04:05 UTC.
const int64_t WHEN = 1767323045;

// One input with the switches to set and the text a read must give. Both tests walk the same
// table, so a new row is checked from file and from memory.
struct TCase
{
  const char* pszName;
  std::string strBytes;
  bool bBits;
  bool bValues;
  std::string strExpected;
};

// The values are revision 7 and WHEN throughout. In the second row "$Id$" and the unclosed "$Date"
// at the end come back as written, and "$Revision: 3 $" keeps its 3 although the value set is 7.
const TCase CASES[] = {
  {"both", "$Revision$ $Date$\n", true, true, "$Revision: 7 $ $Date: 2026-01-02 03:04:05 $\n"},
  {"twice, among other text", "a $Revision$b$Revision$\r\n$Id$ $Date", true, true,
   "a $Revision: 7 $b$Revision: 7 $\r\n$Id$ $Date"},
  {"already expanded stays", "$Revision: 3 $\n", true, true, "$Revision: 3 $\n"},
  {"no bits", "$Revision$\n", false, true, "$Revision$\n"},
  {"no values", "$Revision$\n", true, false, "$Revision$\n"},
  {"empty", "", true, true, ""},
};

// Leaves out the call for a switch that is off, so those rows test a stream never given bits or
// values, not one given empty ones.
void Arm(VFH::CReadStream& stream, const TCase& c)
{
  if (c.bBits)
    stream.SetOptionBits(VFH::CReadStream::OPT_KEYWORDS, 0);
  if (c.bValues)
    stream.SetKeywordValues(7, VCM::CTimestamp(WHEN), L"k.txt");
}

TEST(KeywordExpansion, FileStreamsExpandAsBytesAndAsText)
{
  TEST::CTempDir dir;
  for (const TCase& c : CASES)
  {
    SCOPED_TRACE(c.pszName);
    WriteBytes(dir.File("k.txt"), c.strBytes);
    for (bool bText : {false, true})
    {
      // A new stream for each mode, so no encoding or keyword setting carries over from the byte
      // pass to the text pass.
      VFH::CFileReadStream stream;
      const unsigned int nMode = bText ? static_cast<unsigned int>(VFH::CFileReadStream::OPEN_TEXT) : 0u;
      ASSERT_TRUE(stream.Open(dir.File("k.txt"), nMode));
      if (bText)
        stream.SetEncoding(VFH::encUTF8, VFH::encWide);
      Arm(stream, c);
      const std::string strRead = Drain(stream);
      if (bText)
        EXPECT_EQ(AsWide(strRead), wxString::FromUTF8(c.strExpected).ToStdWstring());
      else
        EXPECT_EQ(strRead, c.strExpected);
      // Read again from the start: the same expansion.
      ASSERT_TRUE(stream.Finish());
      // Arm and SetEncoding are not called again: bits, values and encoding have to outlast
      // Finish.
      EXPECT_EQ(Drain(stream), strRead);
    }
  }
}

TEST(KeywordExpansion, MemoryStreamsExpandAndTheRecordGivesItsValues)
{
  for (const TCase& c : CASES)
  {
    SCOPED_TRACE(c.pszName);
    // A copy of the row's bytes, so that a write into the block would show against the untouched
    // original below.
    const std::string strBlock = c.strBytes;
    VFH::CMemReadStream stream(strBlock.data(), strBlock.size(), false);
    Arm(stream, c);
    EXPECT_EQ(Drain(stream), c.strExpected);
    EXPECT_EQ(strBlock, c.strBytes) << "the caller's block is left alone";
  }
  VDB::TFileRevRecord record;
  record.Revision = 12;
  // WHEN is below 2^32, so the cast loses nothing.
  record.Time = static_cast<uint32_t>(WHEN);
  const std::string strBytes = "$Date$ $Revision$";
  VFH::CMemReadStream stream(strBytes.data(), strBytes.size(), false);
  stream.SetOptionBits(VFH::CReadStream::OPT_KEYWORDS, 0);
  stream.SetKeywordValues(record, L"k.txt");
  // Here the encoding follows the keyword values, while the file test sets it before them; text
  // must expand in either order.
  stream.SetEncoding(VFH::encUTF8, VFH::encWide);
  EXPECT_EQ(AsWide(Drain(stream)), L"$Date: 2026-01-02 03:04:05 $ $Revision: 12 $");
}

} // namespace
