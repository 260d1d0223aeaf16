#pragma once
// What the launch tests share: a fresh HOME with its options file, the
// fake client side and main frame, a proxy reporting to the frame, the
// recorder program's environment and its record, and file-type records.

#include "FakeClientSide.h"
#include "FakeFrame.h"
#include "TempDir.h"
#include "TempHome.h"
#include "TestProxyBase.h"
#include "VDBMIMERecord.h"
#include "VROMIMEApp.h"
#include "VROMIMEAppConfig.h"
#include "VRWWorkspace.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// Sets environment variables for the life of the object.
class CScopedEnv
{
public:
  CScopedEnv() {}
  ~CScopedEnv();
  CScopedEnv(const CScopedEnv&) = delete;
  CScopedEnv& operator=(const CScopedEnv&) = delete;
  void Set(const std::string& strName, const std::string& strValue);

private:
  std::map<std::string, std::pair<bool, std::string>> m_mapOld;
};

// A workspace that notes its detaching and attaching, with a probe that
// runs at each, so a test can see what the outside program had done then.
class CRecordingWorkspace : public VRW::CWorkspace
{
public:
  void Detach() override;
  void Attach() override;
  std::vector<std::string> m_aEvents;
  std::function<std::string()> m_fnProbe;
};

class CLaunchFixture : public ::testing::Test
{
protected:
  CLaunchFixture();

  // The recorder as an application of the kind for the key, default too.
  VRO::TMIMEApp RecorderApp(const wchar_t* pszParams, bool bQuotes = false) const;
  void Configure(VRO::CMIMEAppConfig::TAppKind nKind, const VRO::TMIMEAppFilter& filter, const VRO::TMIMEApp& app,
                 bool bDefault);
  // The arguments the recorder was started with, argv[0] first; empty when
  // it did not run.
  std::vector<std::string> Recorded() const;
  bool RecorderRan() const;

  static VDB::TMIMERecord TextType(VFH::TEncoding nEncoding = VFH::encUTF8);
  static VDB::TMIMERecord BinaryType();
  static VRO::TMIMEAppFilter TextFilter();
  static VRO::TMIMEAppFilter BinaryFilter();
  static std::string ReadFile(const std::string& strPath);
  static void WriteFile(const std::string& strPath, const std::string& strBytes);
  // The bytes of wide text, as text streams deliver them.
  static std::string WideBytes(const std::wstring& strText);
  static std::string AllByteValuesWithCRLF();

  CTempHome m_tHome;
  CTempDir m_tDir;
  TEST::CFakeClientSide m_tApp;
  TEST::CFakeFrame m_tFrame;
  CTestProxyBase m_tProxy;
  CScopedEnv m_tEnv;
  std::string m_strRecord;
};

} // namespace TEST
} // namespace KOLVEX
