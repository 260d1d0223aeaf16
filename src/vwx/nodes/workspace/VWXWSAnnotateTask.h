#pragma once
// The annotated history of a workspace file, made on a task thread: the
// workspace generator's revision list and the model over the local file,
// with the change details asked over a clone of the workspace's server
// connection, so that the GUI thread keeps the main one and never waits
// for the server. The completion opens the annotate window, or writes the
// failure row; it is dropped when the perspective's window is gone by
// then, and the model goes with it.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRMIConnectionProxyBase.h"
#include "VRWObjectRef.h"
#include "VWXMappingFileNodePtr.h"
#include "VWXPerspectivePtr.h"

#include <memory>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VRW {
class CWorkspace;
} // namespace VRW
namespace VWA {
class CFileData;
} // namespace VWA
namespace VWX {

class CWSAnnotateTask
{
public:
  // What the command read on the GUI thread: the file type's settings and
  // the file's places.
  struct TRequest
  {
    unsigned int nFileID = 0;
    VCM::CFilePath path;
    VCM::CString strLocalPath;
    bool bIgnoreWhitespace = false;
    bool bIgnoreCase = false;
    int nTabSize = 4;
  };

  CWSAnnotateTask(VRW::TObjectRef<VRW::CWorkspace> workspace, const TRequest& request);
  ~CWSAnnotateTask();
  CWSAnnotateTask(const CWSAnnotateTask&) = delete;
  CWSAnnotateTask& operator=(const CWSAnnotateTask&) = delete;

  // Starts the task of the node's file of the workspace; the node is kept
  // until the completion has run or was dropped.
  static void Start(CMappingFileNodePtr node, VRW::TObjectRef<VRW::CWorkspace> workspace, CPerspectivePtr perspective,
                    const TRequest& request);

  // The work, on the task thread: the list and the model, or none. The
  // thread's connection to the workspace database is let go of before it
  // returns.
  void Run();
  // The model made, handed over; null when it could not be made.
  std::unique_ptr<VWA::CFileData> TakeData();

private:
  // The clone of the workspace's connection and its view of the
  // repository; none when the workspace has no view.
  void MakeClone();
  std::unique_ptr<VWA::CFileData> Build();

  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  TRequest m_tRequest;
  VRW::TObjectInvokeRef<VRM::IConnectionProxyBase> m_tClone;
  VRO::CReposViewProxy* m_pCloneView = nullptr;
  std::unique_ptr<VWA::CFileData> m_pData;
};

} // namespace VWX
} // namespace KOLVEX
