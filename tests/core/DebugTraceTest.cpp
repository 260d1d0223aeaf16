// Traces are written only for the types the mask enables.

#include "VCMDebugTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KOLVEX::VCM::CDebugTrace;
using KOLVEX::VCM::CString;

namespace {

// The sink is a plain function without access to the fixture, so the lines are kept at file level
// and cleared before each test.
std::vector<CString> s_aLines;

void Collect(const std::string& strLine)
{
  s_aLines.push_back(CString::FromUTF8Strict(strLine));
}

class DebugTrace : public ::testing::Test
{
protected:
  void SetUp() override
  {
    s_aLines.clear();
    CDebugTrace::SetSink(&Collect);
  }
  // Sink and mask are static and would otherwise stay set for later tests.
  void TearDown() override
  {
    CDebugTrace::SetSink(nullptr);
    CDebugTrace::SetTraceMask(0);
  }
};

} // namespace

TEST_F(DebugTrace, MaskGatesEachType)
{
  CDebugTrace::SetTraceMask(4);
  // Type 4 is in mask 4 and is written; type 2 shares no bit with it and is dropped.
  CDebugTrace(4, "conn.cpp", 12).Trace(L"Read %d bytes from server", 7);
  CDebugTrace(2, "ui.cpp", 3).Trace(L"not enabled");
  ASSERT_EQ(s_aLines.size(), 1u);
  EXPECT_EQ(s_aLines[0], CString(L"[4] conn.cpp:12: Read 7 bytes from server"));

  CDebugTrace::SetTraceMask(0);
  CDebugTrace(4, "conn.cpp", 13).Trace(L"off");
  EXPECT_EQ(s_aLines.size(), 1u);
}

TEST_F(DebugTrace, OutsideTextTravelsAsAnArgument)
{
  CDebugTrace::SetTraceMask(2 | 4);
  // The format is expanded once, so percent signs inside the argument come out unchanged.
  CDebugTrace(2, "x.cpp", 1).Trace(L"server said %s", L"50%s %n");
  ASSERT_EQ(s_aLines.size(), 1u);
  EXPECT_EQ(s_aLines[0], CString(L"[2] x.cpp:1: server said 50%s %n"));
}
