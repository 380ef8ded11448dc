#pragma once
// Writing a generated survey file: to an open descriptor (standard output) or to a named file.
// A named file is written whole through files::AtomicWrite, so a failure leaves no partial
// file and any old file as it was. Failures come back with the system's description.

#include "core/Result.h"
#include "SurveyGenerator.h"

#include <cstdint>
#include <string>

namespace selvio::data {

struct SurveyRequest {
    long long records = kSampleRecords;
    std::uint64_t seed = kSampleSeed;
};

// Header and records to `fd`, in chunks of about a megabyte.
Status writeSurvey(int fd, const SurveyRequest& request);

Status writeSurveyFile(const std::string& path, const SurveyRequest& request);

}  // namespace selvio::data
