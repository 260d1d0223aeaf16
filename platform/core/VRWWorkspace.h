#pragma once
// A local workspace. Held through TObjectRef, which counts in m_nRefCount and
// frees the object with plain delete when the last reference goes.

#include "VCMFilePath.h"

#include <atomic>
#include <cstdint>

namespace KOLVEX {
namespace VRO {
struct TFile;
} // namespace VRO

namespace VRW {

class CWorkspace
{
public:
  CWorkspace() : m_nRefCount(0) {}
  // A workspace over the local folder at the root path.
  explicit CWorkspace(const VCM::CFilePath& root) : m_nRefCount(0), m_tRoot(root) {}
  CWorkspace(const CWorkspace&) = delete;
  CWorkspace& operator=(const CWorkspace&) = delete;
  virtual ~CWorkspace();

  // Whether the local path lies in the workspace's folder; pServerPath and
  // pRelative, when given, receive the path on the server (the stand-in has
  // none: it stays empty) and the path below the workspace root.
  virtual bool ManagesPath(const VCM::CFilePath& path, VCM::CFilePath* pServerPath, VCM::CFilePath* pRelative);
  // The record of the file at the path below the root, false when the
  // workspace holds none. May raise EWorkspaceNotInitialised.
  virtual bool GetFileDetails(const VCM::CFilePath& relative, unsigned int& nID, VRO::TFile& file);

  const VCM::CFilePath& GetRoot() const { return m_tRoot; }

  std::atomic<int32_t> m_nRefCount;

private:
  VCM::CFilePath m_tRoot;
};

} // namespace VRW
} // namespace KOLVEX
