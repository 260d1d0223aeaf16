#include "VWXStreamCompareTool.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Read and written on the GUI thread only: the tool is installed before
// the application starts.
IStreamCompareTool* s_pCompareTool = nullptr;

} // namespace

IStreamCompareTool* StreamCompareTool()
{
  return s_pCompareTool;
}

void InstallStreamCompareTool(IStreamCompareTool* pTool)
{
  s_pCompareTool = pTool;
}

void RemoveStreamCompareTool(IStreamCompareTool* pTool)
{
  if (s_pCompareTool == pTool)
    s_pCompareTool = nullptr;
}

} // namespace VWX
} // namespace KOLVEX
