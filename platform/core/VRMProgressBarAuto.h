#pragma once
// A progress a core call may start on a connection for its caller: the
// call begins it through this object, and the caller ends it afterwards
// when it was begun (End), so that a call that found nothing to show shows
// nothing.

namespace KOLVEX {
namespace VRM {

class IConnectionProxyBase;

class CProgressBarAuto
{
public:
  // Without a connection nothing is ever shown.
  explicit CProgressBarAuto(IConnectionProxyBase* pConnection) : m_pConnection(pConnection) {}
  CProgressBarAuto(const CProgressBarAuto&) = delete;
  CProgressBarAuto& operator=(const CProgressBarAuto&) = delete;

  IConnectionProxyBase* GetConnection() const { return m_pConnection; }
  bool IsStarted() const { return m_bStarted; }

  // Begins the progress once; later calls only move it.
  void Begin(const wchar_t* pszText, int nRange);
  void Update(int nPosition);
  // Ends the progress when it was begun; nothing otherwise.
  void End();

private:
  IConnectionProxyBase* m_pConnection;
  bool m_bStarted = false;
};

} // namespace VRM
} // namespace KOLVEX
