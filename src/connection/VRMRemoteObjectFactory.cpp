#include "VRMRemoteObjectFactory.h"

#include "VRMMsgTarget.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROUserEnum.h"
#include "VROGroupEnum.h"
#include "VROConnectionEnum.h"
#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROFileRevnEnum.h"
#include "VROStreamEnum.h"
#include "VROSubmitState.h"
#include "VROIssueEnum.h"
#include "VROIssueTemplateEnum.h"
#include "VROIssueTypeEnum.h"
#include "VROIssueStateEnum.h"
#include "VROIssueActionEnum.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueFormEnum.h"
#include "VROIssueFormCtrlEnum.h"
#include "VROIssueHistoryEnum.h"
#include "VROIssueViewEnum.h"
#include "VROIssuePermissionEnum.h"
#include "VROEventEnum.h"
#include "VROPolicySetEnum.h"
#include "VROUpdateState.h"
#include "VROMIMEEnum.h"
#include "VROScriptEnum.h"
#include "VROMergeState.h"
#include "VROReportEnum.h"
#include "VROXMLGenerator.h"
#include "VROReportTemplateEnum.h"
#include "VROIssueFilePendingEnum.h"
#include "VROChangeItemSyncEnum.h"
#include "VROUnshelveState.h"
#include "VROAnnotateState.h"
#include "VROCustomActionEnum.h"
#include "VROQuickMergeState.h"
#include "VROFileHashEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROComponentEnum.h"
#include "VROSyncProxy.h"
#include "VROSlowMergeState.h"
#include "VROMergePathEnum.h"
#include "VROMergePathChangeEnum.h"
#include "VROStreamDataEnum.h"
#include "VROStreamDataHistoryEnum.h"
#include "VROPluginEnum.h"
#include "VROTaskPluginXRefEnum.h"
#include "VROStreamDataStatsEnum.h"
#include "VROFolderPermissionsEnum.h"
#include "VROFileSearchEnum.h"

#include <iterator>

namespace KOLVEX {
namespace VRM {

namespace {

typedef CMsgTarget* (*TMaker)(IConnectionProxyBase*, uint16_t);

template <class T>
CMsgTarget* Make(IConnectionProxyBase* pProxy, uint16_t nHandle)
{
  return new T(pProxy, nHandle);
}

struct TObjectType
{
  uint8_t nType;
  TMaker pfnMake;
};

const TObjectType s_aTypes[] = {
  {0, &Make<VRO::CFileEnum>},
  {1, &Make<VRO::CReposView>},
  {4, &Make<VRO::CUserEnum>},
  {5, &Make<VRO::CGroupEnum>},
  {6, &Make<VRO::CConnectionEnum>},
  {7, &Make<VRO::CChangeEnum>},
  {8, &Make<VRO::CChangeItemEnum>},
  {9, &Make<VRO::CFileRevnEnum>},
  {10, &Make<VRO::CStreamEnum>},
  {11, &Make<VRO::CSubmitState>},
  {13, &Make<VRO::CIssueEnum>},
  {14, &Make<VRO::CIssueTemplateEnum>},
  {15, &Make<VRO::CIssueTypeEnum>},
  {16, &Make<VRO::CIssueStateEnum>},
  {17, &Make<VRO::CIssueActionEnum>},
  {18, &Make<VRO::CIssueFieldEnum>},
  {19, &Make<VRO::CIssueFormEnum>},
  {20, &Make<VRO::CIssueFormCtrlEnum>},
  {21, &Make<VRO::CIssueHistoryEnum>},
  {22, &Make<VRO::CIssueViewEnum>},
  {23, &Make<VRO::CIssuePermissionEnum>},
  {24, &Make<VRO::CEventEnum>},
  {26, &Make<VRO::CPolicySetEnum>},
  {27, &Make<VRO::CUpdateState>},
  {28, &Make<VRO::CMIMEEnum>},
  {30, &Make<VRO::CScriptEnum>},
  {31, &Make<VRO::CMergeState>},
  {33, &Make<VRO::CReportEnum>},
  {34, &Make<VRO::CXMLGenerator>},
  {35, &Make<VRO::CReportTemplateEnum>},
  {36, &Make<VRO::CIssueFilePendingEnum>},
  {37, &Make<VRO::CChangeItemSyncEnum>},
  {38, &Make<VRO::CUnshelveState>},
  {39, &Make<VRO::CAnnotateState>},
  {40, &Make<VRO::CCustomActionEnum>},
  {41, &Make<VRO::CQuickMergeState>},
  {42, &Make<VRO::CFileHashEnum>},
  {43, &Make<VRO::CFileHistoryEnum>},
  {44, &Make<VRO::CComponentEnum>},
  {45, &Make<VRO::CSyncProxy>},
  {46, &Make<VRO::CSlowMergeState>},
  {47, &Make<VRO::CMergePathEnum>},
  {48, &Make<VRO::CMergePathChangeEnum>},
  {49, &Make<VRO::CStreamDataEnum>},
  {50, &Make<VRO::CStreamDataHistoryEnum>},
  {51, &Make<VRO::CPluginEnum>},
  {52, &Make<VRO::CTaskPluginXRefEnum>},
  {53, &Make<VRO::CStreamDataStatsEnum>},
  {54, &Make<VRO::CFolderPermissionsEnum>},
  {55, &Make<VRO::CFileSearchEnum>},
};

} // namespace

CMsgTarget* CRemoteObjectFactory::Create(uint8_t nType, IConnectionProxyBase* pProxy, uint16_t nHandle)
{
  for (const TObjectType& type : s_aTypes)
  {
    if (type.nType == nType)
      return type.pfnMake(pProxy, nHandle);
  }
  return nullptr;
}

} // namespace VRM
} // namespace KOLVEX
