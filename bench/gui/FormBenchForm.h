#pragma once
// The generated form the designer benchmarks measure: nPanels panels in a
// vertical sizer, each with a grid of 19 controls cycling through every
// window kind (100 panels: about 2,000 controls).

namespace KOLVEX {
namespace VWE {
class CDisplayPanel;
}
namespace BENCH {

void BuildBenchForm(VWE::CDisplayPanel& canvas, int nPanels);

} // namespace BENCH
} // namespace KOLVEX
