// The confirmation stage: SIMILAR.FIL read back and each similar pair
// collated with its paired uniqueness report in CONFIRM.FIL, then the
// pairs the operator names by their ID fields. It ends the program.
#pragma once

#include "common/parallel/worker_pool.h"
#include "common/program/session.h"
#include "common/files/text_file.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/paired/paired_report.h"

namespace tal::talcheck {

// `reports` is the number of paired reports the uniqueness stage wrote;
// the collation is built on the run's pool.
[[noreturn]] void confirmation_stage(Session& session, const UniquenessFindings& findings, ReportFile& confirm,
                                     int reports, WorkerPool& pool);

}  // namespace tal::talcheck
