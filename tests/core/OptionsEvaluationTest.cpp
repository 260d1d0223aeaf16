// The evaluation account's digest and the ports of the server search, as
// the options file gives them.

#include "TempHome.h"
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

// A null value writes no key but still saves the file, so a case can test the default of a key
// that is absent.
void WriteOption(const wchar_t* pszKey, const char* pszValue)
{
  std::unique_ptr<wxFileConfig> pConfig = VRO::COptionsConfig::OpenFile();
  if (pszValue != nullptr)
    pConfig->Write(pszKey, wxString::FromUTF8(pszValue));
  ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pConfig));
}

// Gives two lower-case digits a byte, so a digest stored in capitals is expected back in small
// letters.
std::string Hex(const VCM::CIdentity::TBytes& aBytes)
{
  std::string strHex;
  // Two digits and the terminating zero.
  char aByte[3];
  for (uint8_t b : aBytes)
  {
    std::snprintf(aByte, sizeof(aByte), "%02x", b);
    strHex += aByte;
  }
  return strHex;
}

const std::string ZERO(40, '0');

} // namespace

TEST(OptionsEvaluation, OnlyFortyHexDigitsGiveADigestElseAllZero)
{
  // The rejected values miss by one step each: 39 digits, 41 digits, and 40 characters of which
  // the last is no hex digit. None is cut or padded to fit.
  const struct
  {
    const char* pszStored;
    std::string strRead;
  } aCases[] = {
    {nullptr, ZERO},
    {"00112233445566778899aabbccddeeff01234567", "00112233445566778899aabbccddeeff01234567"},
    {"00112233445566778899AABBCCDDEEFF01234567", "00112233445566778899aabbccddeeff01234567"},
    {"00112233445566778899aabbccddeeff0123456", ZERO},
    {"00112233445566778899aabbccddeeff012345678", ZERO},
    {"00112233445566778899aabbccddeeff0123456g", ZERO},
    {"", ZERO},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszStored != nullptr ? tCase.pszStored : "unset");
    // A new home for each case, so no key is left over from the one before.
    TEST::CTempHome home;
    WriteOption(L"/Connection/EvaluationPassword", tCase.pszStored);
    EXPECT_EQ(Hex(VRO::COptionsConfig().GetEvaluationPassword()), tCase.strRead);
  }
}

TEST(OptionsEvaluation, TheSearchPortsDefaultTo2010AndSkipWhatIsNoPort)
{
  // An absent key gives 2010. Commas and blanks both separate, and the order is kept: of
  // "0,65535,65536,-1,abc,1" only 65535 and 1 lie within 1 to 65535, and a bad entry does not
  // spoil the rest.
  const struct
  {
    const char* pszStored;
    std::vector<int> aPorts;
  } aCases[] = {
    {nullptr, {2010}},
    {"", {}},
    {"4000", {4000}},
    {"4000, 4001 4002", {4000, 4001, 4002}},
    {"0,65535,65536,-1,abc,1", {65535, 1}},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszStored != nullptr ? tCase.pszStored : "unset");
    TEST::CTempHome home;
    WriteOption(L"/Connection/FinderPorts", tCase.pszStored);
    VCM::CArray<int> aRead = VRO::COptionsConfig().GetFinderPorts();
    std::vector<int> aPorts;
    for (int i = 0; i < aRead.GetCount(); ++i)
      aPorts.push_back(aRead[i]);
    EXPECT_EQ(aPorts, tCase.aPorts);
  }
}
