#pragma once
// The consistency check's tests of its kinds and corrections: the lists of
// an analysis as one line, the corrections of all it found, and files
// submitted from A's workspace to start from.

#include "ConsistencyFixture.h"

#include "FakeProxy.h"
#include "VRMProgressCancel.h"
#include "VRWConsistencyCheck.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace TEST {

inline const VCM::CArray<VCM::CFilePath> NONE;

class ConsistencyKindsTest : public ConsistencyFixture
{
protected:
  // Every list of the last analysis, one line.
  static std::string Found(const VRW::CConsistencyCheck& check)
  {
    return "new " + Joined(check.m_aNewFiles) + " missing " + Joined(check.m_aMissingFiles) + " from " +
           Joined(check.m_aRenamedFrom) + " to " + Joined(check.m_aRenamedTo) + " edited " +
           Joined(check.m_aEditedFiles) + " unchanged " + Joined(check.m_aUnchangedFiles) + " read-only " +
           Joined(check.m_aReadOnlyFiles) + " writable " + Joined(check.m_aWritableFiles);
  }

  static bool Analyse(VRW::CConsistencyCheck& check, unsigned int nOptions, bool bUnforced = true,
                      const VCM::CArray<VCM::CFilePath>& aExcludes = NONE)
  {
    return check.Analyse(Paths({L""}), nOptions, bUnforced, NONE, aExcludes);
  }

  // Corrects all the last analysis found.
  static int PerformFound(VRW::CConsistencyCheck& check)
  {
    return check.PerformActions(check.m_aNewFiles, VCM::CArray<VCM::CString>(), check.m_aNewFolders,
                                check.m_aEditedFiles, check.m_aMissingFiles, check.m_aMissingFolders, false,
                                check.m_aRenamedTo, check.m_aRenamedFrom, check.m_aUnchangedFiles,
                                check.m_aReadOnlyFiles, check.m_aWritableFiles, L"");
  }

  static mode_t Mode(const std::string& strPath)
  {
    struct stat info;
    return lstat(strPath.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  // Files added to the workspace and submitted, so that A holds them checked in.
  void Submitted(std::initializer_list<std::pair<const wchar_t*, const char*>> aFiles)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    ASSERT_TRUE(proxy.IsOk());
    for (const auto& file : aFiles)
    {
      WriteFile(InA(VCM::CString(file.first).ToUTF8String()), file.second);
      VCM::CFilePath path(file.first);
      ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess);
    }
    ASSERT_FALSE(proxy->Commit(false));
    ASSERT_EQ(Submit(A(), L"files for the check"), 0);
  }

  void Rename(const char* pszFrom, const char* pszTo)
  {
    ASSERT_EQ(rename(InA(pszFrom).c_str(), InA(pszTo).c_str()), 0);
  }
  void Copy(const char* pszFrom, const char* pszTo) { WriteFile(InA(pszTo), ReadFile(InA(pszFrom))); }

  // The call made with that connection (null: none) in place of the
  // workspace's own, which is put back however the call ends.
  template <class TCall>
  auto Through(VRM::IConnectionProxyBase* pConnection, TCall call) -> decltype(call())
  {
    struct TPutBack
    {
      VRW::CWorkspace& ws;
      VRO::CReposViewProxy* pView;
      VRM::IConnectionProxyBase* pOwn;
      ~TPutBack() { ws.SetReposViewProxy(pView, pOwn); }
    } putBack{A(), A().GetReposViewProxy(), A().GetConnection()};
    A().SetReposViewProxy(putBack.pView, pConnection);
    return call();
  }

  void SetReadOnlyWorkspace(bool bReadOnly)
  {
    const uint32_t nFlags = A().GetFlags() & ~VRW::CWorkspace::FLAG_READ_ONLY;
    A().SetFlags(bReadOnly ? nFlags | VRW::CWorkspace::FLAG_READ_ONLY : nFlags);
  }
};

// A connection that writes down the progress it is given and cancels at
// an update of its choosing.
class CProgressLog : public CFakeProxy
{
public:
  explicit CProgressLog(int nCancelAt) : m_nCancelAt(nCancelAt) {}
  void OnProgressBegin(const wchar_t* pszText, int, bool, bool) override
  {
    m_strPhase = VCM::CString(pszText).ToUTF8String();
    m_aLog.push_back("begin " + m_strPhase);
  }
  void OnProgressUpdate(int, const wchar_t*) override
  {
    m_aPhaseOfUpdate.push_back(m_strPhase);
    if (++m_nUpdates == m_nCancelAt)
      throw VRM::EProgressCancel();
  }
  void OnProgressEnd() override { m_aLog.push_back("end"); }

  // The number of the first update given in the phase of that text, 0
  // when none was.
  int FirstUpdateOf(const std::string& strPhase) const
  {
    for (size_t i = 0; i < m_aPhaseOfUpdate.size(); ++i)
      if (m_aPhaseOfUpdate[i] == strPhase)
        return static_cast<int>(i) + 1;
    return 0;
  }

  std::vector<std::string> m_aLog;
  // The phase begun last before each update.
  std::vector<std::string> m_aPhaseOfUpdate;
  int m_nUpdates = 0;

private:
  int m_nCancelAt;
  std::string m_strPhase;
};

} // namespace TEST
} // namespace KOLVEX
