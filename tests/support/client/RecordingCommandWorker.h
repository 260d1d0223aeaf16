#pragma once
// A command worker that records every connection event it is told about,
// in a log it may share with other workers, and answers as scripted.

#include "FakeCommandWorker.h"

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CRecordingCommandWorker : public IFakeCommandWorker
{
public:
  // Each call is logged as "<tag>:<operation>".
  CRecordingCommandWorker(const std::string& strTag, std::vector<std::string>* pLog)
    : m_strTag(strTag), m_pLog(pLog)
  {
  }

  bool OnConnected(VRM::CConnection* pConnection) override { return Record("OnConnected", pConnection); }
  bool OnDisconnected(VRM::CConnection* pConnection) override { return Record("OnDisconnected", pConnection); }
  bool OnDataReceived(VRM::CConnection* pConnection) override { return Record("OnDataReceived", pConnection); }
  bool OnDataSent(VRM::CConnection* pConnection) override { return Record("OnDataSent", pConnection); }

  bool m_bAnswer = true;
  // Runs inside each call once it is logged: a worker that re-enters the
  // application or throws.
  std::function<void()> m_fnDuring;
  VRM::CConnection* m_pLastConnection = nullptr;

private:
  bool Record(const char* pszName, VRM::CConnection* pConnection)
  {
    m_pLastConnection = pConnection;
    m_pLog->push_back(m_strTag + ":" + pszName);
    if (m_fnDuring)
      m_fnDuring();
    return m_bAnswer;
  }

  std::string m_strTag;
  std::vector<std::string>* m_pLog;
};

} // namespace TEST
} // namespace KOLVEX
