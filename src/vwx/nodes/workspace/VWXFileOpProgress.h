#pragma once
// The progress of a workspace file operation on the workspace's server
// connection: a multi-step progress with one step over the operation's
// files. Nothing is shown without a connection or before Begin; what was
// begun ends when the object goes, on every way out, and nothing else
// does.

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
} // namespace VRM
namespace VWX {

class CFileOpProgress
{
public:
  explicit CFileOpProgress(VRM::IConnectionProxyBase* pConnection);
  ~CFileOpProgress();
  CFileOpProgress(const CFileOpProgress&) = delete;
  CFileOpProgress& operator=(const CFileOpProgress&) = delete;

  // The title and step count, then the first step of nRange positions.
  void Begin(const wchar_t* pszTitle, int nSteps, const wchar_t* pszStep, int nRange);
  bool IsShown() const { return m_bShown; }
  void Update(int nPosition);
  // Ends the step; a step ended or never begun is left alone.
  void EndStep();
  // Ends the multi-step progress this object began, once.
  void End();

private:
  VRM::IConnectionProxyBase* m_pConnection;
  bool m_bShown = false;
  bool m_bInStep = false;
  bool m_bEnded = false;
};

} // namespace VWX
} // namespace KOLVEX
