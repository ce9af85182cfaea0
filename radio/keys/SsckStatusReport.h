#pragma once
// The status reports PASS.SSR and FAIL.SSR that go back to the key supplier after a delivery to a
// radio: the delivery file's field syntax, each field on a line of its own ending CR LF, and the
// CRC-32/BZIP2 of the fields as the last line.

#include "radio/keys/SsckKeyRow.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace ssck {

enum class ReportKind { Pass, Fail };

// The report of `listed` (the rows it names), headed with the delivery's sender and receiver
// swapped, dated `now`.
std::string StatusReportText(ReportKind kind, const SsckKeyRow& first,
                             const std::vector<SsckKeyRow>& listed, const std::tm& now);

// `directory` (ending in '/'), the ITSI with only its letters and digits, then PASS.SSR or
// FAIL.SSR.
std::string StatusReportPath(const std::string& directory, std::string_view itsi, ReportKind kind);

// FAIL.SSR lists the rows of status 0 and PASS.SSR the rows of status 1; a report with no row
// is removed, so that no earlier delivery's report is left beside them. Nothing changes when
// `rows` is empty (no key was sent). Each file is replaced whole as a saved customisation is
// (platform::ReplaceFileContent), so a failed write leaves no half-written report, and is
// readable by its owner only: it holds the keys. Each report is written or removed whatever
// became of the other; then the failures, one line for each report that could not be, are
// thrown as text.
void WriteStatusReports(const std::vector<SsckKeyRow>& rows, const std::string& directory,
                        const std::tm& now);

}  // namespace ssck
