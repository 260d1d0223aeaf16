// The property set's getters by the out-parameter's type, as the changeset
// lists read their records' item counts and flags.

#include "VCMProperties.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace KOLVEX {
namespace {

TEST(PropertyGetters, AU32ReadsBackWholeAndAnAbsentOrOtherWidthValueLeavesTheOutputAlone)
{
  // pfnFill is a plain function pointer, which works because the lambdas below capture nothing.
  struct TCase
  {
    const char* pszName;
    void (*pfnFill)(VCM::CProperties&);
    bool bFound;
    uint32_t nExpected;
  };
  // 0x80000001 is 2147483649, which a detour through a signed int would make negative. The failing
  // rows store either another key or another width under key 4; a u16 of 9 is not widened to a
  // u32.
  const TCase aCases[] = {
    {"zero", [](VCM::CProperties& p) { p.SetU32(4, 0); }, true, 0u},
    {"highest", [](VCM::CProperties& p) { p.SetU32(4, 0xFFFFFFFFu); }, true, 0xFFFFFFFFu},
    {"above the int range", [](VCM::CProperties& p) { p.SetU32(4, 0x80000001u); }, true, 0x80000001u},
    {"absent", [](VCM::CProperties& p) { p.SetU32(5, 9); }, false, 77u},
    {"a u16 is not a u32", [](VCM::CProperties& p) { p.SetU16(4, 9); }, false, 77u},
    {"a bool is not a u32", [](VCM::CProperties& p) { p.SetBool(4, true); }, false, 77u},
  };
  for (const TCase& one : aCases)
  {
    VCM::CProperties properties;
    one.pfnFill(properties);
    // 77 is a value no row stores, so finding it afterwards proves that the getter wrote nothing.
    uint32_t nValue = 77u;
    EXPECT_EQ(properties.GetProperty(4, nValue), one.bFound) << one.pszName;
    EXPECT_EQ(nValue, one.nExpected) << one.pszName;
  }
}

TEST(PropertyGetters, ABoolReadsBackAndAnAbsentOneLeavesThePresetValue)
{
  VCM::CProperties properties;
  properties.SetBool(5, false);
  // Holds 1, so a getter that took any non-zero value for true would wrongly succeed at the last
  // read.
  properties.SetU32(4, 1);
  bool bValue = true;
  EXPECT_TRUE(properties.GetProperty(5, bValue));
  EXPECT_FALSE(bValue);
  // Set again because the successful read above turned it to false; otherwise an untouched output
  // could not be told from one written as false.
  bValue = true;
  EXPECT_FALSE(properties.GetProperty(6, bValue));
  EXPECT_TRUE(bValue);
  EXPECT_FALSE(properties.GetProperty(4, bValue)) << "four bytes are no bool";
  EXPECT_TRUE(bValue);
}

} // namespace
} // namespace KOLVEX
