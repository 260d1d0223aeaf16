#pragma once
// The frame's tests share this: live connection records on connection
// objects that never connect, a trace file of the test's own, and the C
// locale a row runs in.

#include "TempDir.h"
#include "kolvex_sdk_internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// A connection record as KVX_CreateConnection makes one.
KVX_ConnHandle MakeConnection();

// Sets the C locale for the life of the object ("C", or the environment's
// after LC_ALL=C.UTF-8), then puts back "C".
class CCLocale
{
public:
  explicit CCLocale(const char* pszName);
  ~CCLocale();
  CCLocale(const CCLocale&) = delete;
  CCLocale& operator=(const CCLocale&) = delete;
};

class CSdkFixture : public ::testing::Test
{
protected:
  CSdkFixture();
  ~CSdkFixture() override;

  SDK::TSDKConnection* Record(size_t nIndex) const { return static_cast<SDK::TSDKConnection*>(m_aConnections[nIndex]); }
  KVX_ConnHandle Connection(size_t nIndex) const { return m_aConnections[nIndex]; }
  // Routes the trace into a fresh file with every type enabled.
  void TraceToFile();
  std::vector<std::string> TraceLines() const;
  const std::string& TracePath() const { return m_strTracePath; }

  CTempDir m_dir;
  std::vector<KVX_ConnHandle> m_aConnections;
  std::string m_strTracePath;
};

} // namespace TEST
} // namespace KOLVEX
