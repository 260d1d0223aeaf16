#pragma once
// The annotated history of a stream file, made on a task thread: the
// server's annotation of the file's revision, the revision's text and the
// model over it, all asked over a clone of the repository's connection, so
// that the GUI thread keeps the main one and never waits for the server.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRMIConnectionProxyBase.h"
#include "VRWObjectRef.h"

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWA {
class CFileData;
} // namespace VWA
namespace VWX {

class CStreamAnnotateTask
{
public:
  // What the command read on the GUI thread: the file's revision and
  // places, the file type's settings and the folder copies go to.
  struct TRequest
  {
    uint32_t nStreamID = 0;
    uint32_t nFileID = 0;
    uint32_t nRevision = 0;
    VCM::CFilePath path;
    VCM::CString strTempDir;
    bool bIgnoreWhitespace = false;
    bool bIgnoreCase = false;
    int nTabSize = 4;
  };

  // The clone is made here, on the GUI thread, from the repository's view.
  CStreamAnnotateTask(VRO::CReposViewProxy* pView, const TRequest& request);
  ~CStreamAnnotateTask();
  CStreamAnnotateTask(const CStreamAnnotateTask&) = delete;
  CStreamAnnotateTask& operator=(const CStreamAnnotateTask&) = delete;

  // The work, on the task thread: the model, or none.
  void Run();
  // The model made, handed over; null when it could not be made.
  std::unique_ptr<VWA::CFileData> TakeData();

private:
  std::unique_ptr<VWA::CFileData> Build();

  TRequest m_tRequest;
  VRW::TObjectInvokeRef<VRM::IConnectionProxyBase> m_tClone;
  VRO::CReposViewProxy* m_pCloneView = nullptr;
  std::unique_ptr<VWA::CFileData> m_pData;
};

} // namespace VWX
} // namespace KOLVEX
