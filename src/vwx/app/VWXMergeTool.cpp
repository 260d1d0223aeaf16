#include "VWXMergeTool.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Read and written on the GUI thread only: the tool is installed before
// the application starts and asked from the connection's modal calls.
IMergeTool* s_pMergeTool = nullptr;

} // namespace

IMergeTool* MergeTool()
{
  return s_pMergeTool;
}

void InstallMergeTool(IMergeTool* pTool)
{
  s_pMergeTool = pTool;
}

void RemoveMergeTool(IMergeTool* pTool)
{
  if (s_pMergeTool == pTool)
    s_pMergeTool = nullptr;
}

} // namespace VWX
} // namespace KOLVEX
