#include "VWXAnnotateTool.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Read and written on the GUI thread only: the tool is installed before
// the application starts.
IAnnotateTool* s_pAnnotateTool = nullptr;

} // namespace

IAnnotateTool* AnnotateTool()
{
  return s_pAnnotateTool;
}

void InstallAnnotateTool(IAnnotateTool* pTool)
{
  s_pAnnotateTool = pTool;
}

void RemoveAnnotateTool(IAnnotateTool* pTool)
{
  if (s_pAnnotateTool == pTool)
    s_pAnnotateTool = nullptr;
}

} // namespace VWX
} // namespace KOLVEX
