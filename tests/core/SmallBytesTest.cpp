// The byte run a property set keeps its entries in: splices anywhere, across
// the move from the object's own room to the heap, and copies and moves that
// leave each side whole.

#include "VCMSmallBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VCM::CSmallBytes;

// Built from pointer and length, so the run needs no terminator and a zero byte would not cut the
// text short.
std::string Text(const CSmallBytes& aBytes)
{
  return std::string(reinterpret_cast<const char*>(aBytes.Data()), aBytes.Size());
}

CSmallBytes Of(const std::string& strText)
{
  CSmallBytes aBytes;
  aBytes.Assign(reinterpret_cast<const uint8_t*>(strText.data()), strText.size());
  return aBytes;
}

// The pointer borrows the string's storage. For a literal the string is a temporary that lasts to
// the end of the calling statement, long enough for the call that copies from it.
const uint8_t* Bytes(const std::string& strText)
{
  return reinterpret_cast<const uint8_t*>(strText.data());
}

TEST(SmallBytes, ASpliceReplacesItsRangeAndKeepsWhatLiesAroundIt)
{
  // Exactly fills the inline room, so one byte more forces the run onto the heap.
  const std::string strLong(CSmallBytes::INLINE_BYTES, 'x');
  struct TCase
  {
    const char* pszName;
    std::string strStart;
    size_t nAt;
    size_t nOld;
    std::string strNew;
    std::string strExpected;
  };
  // Each row replaces nOld bytes at nAt. For "a-f" with 1, 1 and "bcde", the a stays, the dash
  // goes and the f moves from offset 2 to 5, giving "abcdef".
  const TCase aCases[] = {
    {"into nothing", "", 0, 0, "abc", "abc"},
    {"at the start", "def", 0, 0, "abc", "abcdef"},
    {"in the middle", "adef", 1, 0, "bc", "abcdef"},
    {"at the end", "abc", 3, 0, "def", "abcdef"},
    {"a longer one in place", "a-f", 1, 1, "bcde", "abcdef"},
    {"a shorter one in place", "abXYZef", 2, 3, "cd", "abcdef"},
    {"a range taken out", "abc123def", 3, 3, "", "abcdef"},
    {"the inline room outgrown in the middle", "ab", 1, 0, strLong, "a" + strLong + "b"},
    {"a long run replaced by a short one", "a" + strLong + "b", 1, strLong.size(), "-", "a-b"},
  };
  for (const TCase& one : aCases)
  {
    CSmallBytes aBytes = Of(one.strStart);
    aBytes.Splice(one.nAt, one.nOld, Bytes(one.strNew), one.strNew.size());
    EXPECT_EQ(Text(aBytes), one.strExpected) << one.pszName;
  }
}

TEST(SmallBytes, ARangeOutsideTheBytesThrowsAndChangesNothing)
{
  CSmallBytes aBytes = Of("abc");
  // Offset 4 lies past the 3 bytes held. Offset 3 would be allowed: that is an append, as in the
  // "at the end" case above.
  EXPECT_THROW(aBytes.Splice(4, 0, Bytes("x"), 1), std::out_of_range);
  // The start is inside, but 1 + 3 = 4 runs past the end at 3.
  EXPECT_THROW(aBytes.Splice(1, 3, Bytes("x"), 1), std::out_of_range);
  EXPECT_EQ(Text(aBytes), "abc");
}

TEST(SmallBytes, BytesTakenFromTheRunItselfArriveWhole)
{
  // Each spliced from the run's own bytes: growing it onto the heap or
  // moving its tail must not change them before they are copied.
  const std::string strStart = "0123456789" + std::string(CSmallBytes::INLINE_BYTES - 12, '.');
  struct TCase
  {
    const char* pszName;
    size_t nFrom;
    size_t nCount;
    size_t nAt;
    std::string strExpected;
  };
  // The run starts with INLINE_BYTES - 2 bytes. Five more make INLINE_BYTES + 3 and ten more
  // INLINE_BYTES + 8, so both cases outgrow the inline room while the source still points into it.
  const TCase aCases[] = {
    {"copied to the front, the tail moving over it", 0, 5, 0, "01234" + strStart},
    {"copied onto the heap", 0, 10, strStart.size(), strStart + "0123456789"},
  };
  for (const TCase& one : aCases)
  {
    CSmallBytes aBytes = Of(strStart);
    // The source is an address inside aBytes. In the first case it is also the very place the new
    // bytes are written to.
    aBytes.Splice(one.nAt, 0, aBytes.Data() + one.nFrom, one.nCount);
    EXPECT_EQ(Text(aBytes), one.strExpected) << one.pszName;
  }
}

TEST(SmallBytes, CopiesAndMovesLeaveEachSideWholeInsideAndOnTheHeap)
{
  // The first text fits inside the object and the second needs the heap, so every copy and move
  // below runs once for each kind of storage.
  for (const std::string& strText : {std::string("short"), std::string(3 * CSmallBytes::INLINE_BYTES, 'h')})
  {
    CSmallBytes aOriginal = Of(strText);
    CSmallBytes aCopy(aOriginal);
    // Changes the first byte of the original only ("short" becomes "Xhort"). If the two shared a
    // block, the copy would show it.
    aOriginal.Splice(0, 1, Bytes("X"), 1);
    EXPECT_EQ(Text(aCopy), strText) << "a copy is its own";

    CSmallBytes aAssigned = Of("something else");
    aAssigned = aCopy;
    EXPECT_EQ(Text(aAssigned), strText);
    // The cast selects the copy assignment with the object as its own source. Releasing the old
    // bytes before reading them would lose the text.
    aAssigned = static_cast<const CSmallBytes&>(aAssigned);
    EXPECT_EQ(Text(aAssigned), strText) << "assigned to itself";

    CSmallBytes aMoved(std::move(aCopy));
    EXPECT_EQ(Text(aMoved), strText);
    // Stricter than the usual rule for moved-from objects, which promises only some valid state:
    // here the source must be empty.
    EXPECT_TRUE(aCopy.IsEmpty()) << "a moved-from run is empty";
    aCopy.Assign(Bytes("again"), 5);
    EXPECT_EQ(Text(aCopy), "again") << "and usable";

    CSmallBytes aMoveAssigned = Of("x");
    aMoveAssigned = std::move(aMoved);
    EXPECT_EQ(Text(aMoveAssigned), strText);
    EXPECT_EQ(aMoveAssigned, aAssigned);
    // Both have the same size and differ in the first byte alone, so the comparison has to look at
    // the bytes.
    EXPECT_NE(aMoveAssigned, aOriginal);
  }
}

// A copy assigned over a run holds exactly the other's bytes, whatever
// room the run had: inside, on the heap, more or less than it needs.
TEST(SmallBytes, AnAssignedCopyHoldsExactlyTheOthersBytesWhateverRoomItHad)
{
  // Both lengths lie on the heap but differ, so the cases cover a block that is too small, one
  // that is larger than needed and one that fits exactly.
  const std::string strLong(3 * CSmallBytes::INLINE_BYTES, 'l');
  const std::string strLonger(5 * CSmallBytes::INLINE_BYTES, 'L');
  const struct
  {
    const char* pszCase;
    std::string strBefore;
    std::string strOther;
  } aCases[] = {
      {"short over short", "abcdefgh", "xyz"},      {"short over empty", "", "xyz"},
      {"empty over short", "abcdefgh", ""},         {"short over long", strLong, "xyz"},
      {"long over short", "abcdefgh", strLong},     {"longer over long", strLong, strLonger},
      {"long over longer", strLonger, strLong},     {"long over long", strLong, std::string(strLong.size(), 'm')},
  };
  for (const auto& c : aCases)
  {
    CSmallBytes aRun = Of(c.strBefore);
    const CSmallBytes aOther = Of(c.strOther);
    aRun = aOther;
    EXPECT_EQ(aRun.Size(), c.strOther.size()) << c.pszCase;
    EXPECT_EQ(Text(aRun), c.strOther) << c.pszCase;
    EXPECT_EQ(aRun, aOther) << c.pszCase;
    EXPECT_EQ(Text(aOther), c.strOther) << c.pszCase << ": the other is left as it was";
    // Appends after the assignment: a run that misjudged the room it now has would go wrong here.
    // "xyz" over a long run must become "xyz!".
    aRun.Splice(aRun.Size(), 0, Bytes("!"), 1);
    EXPECT_EQ(Text(aRun), c.strOther + "!") << c.pszCase << ": the copy grows as its own";
    EXPECT_EQ(Text(aOther), c.strOther) << c.pszCase;
  }
}

TEST(SmallBytes, AShortRunStaysInsideTheObjectAndALongOneGoesToTheHeap)
{
  // The limit is inclusive: exactly INLINE_BYTES still lies inside, and the one byte spliced in
  // below moves the run out.
  CSmallBytes aBytes = Of(std::string(CSmallBytes::INLINE_BYTES, 's'));
  EXPECT_TRUE(aBytes.IsInline());
  aBytes.Splice(0, 0, Bytes("+"), 1);
  EXPECT_FALSE(aBytes.IsInline());
  EXPECT_EQ(aBytes.Size(), CSmallBytes::INLINE_BYTES + 1);
}

} // namespace
} // namespace KOLVEX
