/*
 * Fixed tables that drive CAlignParamRun: each function builds its plan on the first call and
 * returns the same object afterwards. Values are given by position, so their order must match the
 * fields of Plan. In a write such as {34, 900} the first number is the request and the second the
 * parameter.
 */
#include "alignment/AlignParamPlans.h"

#include "alignment/AlignStatus.h"
#include "radio/link/CommsRequest.h"

namespace align_param {

// 901 is held but not written: its piece 2 gives the band for showing the 900 channels as
// frequencies.
const CAlignParamRun::Plan& TxPlan() {
  static const CAlignParamRun::Plan plan{
      "CTxParameterDialog", "the Tx alignment parameters", 16, {900, 901, 920, 921, 922, 925},
      CAlignStatus::kTx,    {{34, 900}, {7, 922}}};
  return plan;
}

const CAlignParamRun::Plan& FrequencyPlan() {
  static const CAlignParamRun::Plan plan{"CFreqParameterDialog",
                                         "the frequency alignment parameters",
                                         17,
                                         {910},
                                         CAlignStatus::kFrequency,
                                         {{9, 910}}};
  return plan;
}

const CAlignParamRun::Plan& RxPlan() {
  static const CAlignParamRun::Plan plan{
      "CRxParameterDialog",
      "the Rx alignment parameters",
      18,
      {901, 905, 930, 932, 933, 934, 935, 936, 937, 938, 939, 940},
      CAlignStatus::kRx,
      {{35, 905},
       {6, 930},
       {27, 938},
       {8, 939},
       {18, 932},
       {21, 933},
       {22, 934},
       {23, 935},
       {24, 936},
       {25, 937},
       {26, 940}}};
  return plan;
}

// With kNoAlignment, OK asks nothing and no alignment becomes incomplete. A portable radio gets
// the first four writes only.
const CAlignParamRun::Plan& MiscPlan() {
  static const CAlignParamRun::Plan plan{
      "CMiscParameterDialog",
      "the miscellaneous alignment parameters",
      19,
      {950, 951, 952, 953, 960, 970, 980, 990},
      CAlignParamRun::kNoAlignment,
      {{29, 950}, {2, 951}, {3, 952}, {4, 953}, {radio::MSG_WRITE_PARAMETER, 990, true}}};
  return plan;
}

}  // namespace align_param
