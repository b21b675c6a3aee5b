// Production records filled as the calculation window fills them: from the
// order, then from the calculation's VCA answer.
#include <benchmark/benchmark.h>

#include "Smoke.h"
#include "formats/vca/VCA_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "production/record/Production_Header.h"

namespace {

using orv::platform::Value;

void BM_ProductionRecordFromOrderAndVca(benchmark::State& state) {
  auto order = std::make_shared<orv::order::Order_Header>();
  order->clear();
  order->cOrdNumb = "4711";
  order->cSupplier = "LUM";
  order->oMemoSpecial->setText("PROCESS#SEP#P1#CRLF#BLKSYS#SEP#EFT");
  for (auto* s : {order->oSideR.get(), order->oSideL.get()}) {
    s->lOrder = true;
    s->nSphere = 1;
    s->nCylinder = 0.5;
    s->cAxis = "30";
    s->nPrism1 = 1;
    s->cBase1 = "90";
    (*s->aCode)[0] = Value::newArray({Value("L100"), Value("01"), Value("X100")});
    s->oMemoSpecial->setString("FRNT", "4");
  }
  auto vca = orv::formats::vca::VCA_Header::create();
  vca->AnalyseVCA(
      "JOB=4711\r\nDO=B\r\nLMFR=LUM;LUM\r\nLNAM=B1;B1\r\nDIA=70;70\r\n_DIAPHYS=68;68\r\nFRNT=5.5;5.5\r\n"
      "BACK=4;4\r\nCTHICK=2.1;2.2\r\nBCOCIN=1;1\r\nBCOCUP=2;2\r\nBCSGIN=0;0\r\nBCSGUP=-3;-3\r\nRNGD=60;60\r\n"
      "INSSPH=1;1\r\nINSCYL=0.5;0.5\r\nINSAX=30;30\r\nCRIB=65;65\r\nELLH=50;50\r\n_XCALC=IND;IND\r\n"
      "_RNGZ=12;12\r\n_DIASB=70;70\r\n_TOOLID=T7;T7\r\n_ENGFLAG=YES;YES\r\n_ENGTEXT1=AB;AB\r\n");
  orv::production::Production_Header record;
  for (auto _ : state) {
    record.clear();
    record.setOrder(*order, "");
    benchmark::DoNotOptimize(record.SetVCA(*vca, false));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProductionRecordFromOrderAndVca)->Iterations(orv::bench::iterations(10000));

}  // namespace
