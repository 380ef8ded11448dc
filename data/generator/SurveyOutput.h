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

// A second copy of the same survey with known changes, as a second typist's entry of the same
// forms: `percent` % of the values of the fields with data (the ID never, deleted records
// never) have their first character that is not a blank changed (a digit to the next digit, a
// letter to the next letter, anything else to X or Y; a blank value gets "1"), so that each
// change is a difference under every rule of the comparison.
struct CopyRequest {
    std::string path;
    double percent = 1;
};
struct CopyChanges {
    long long values = 0, records = 0;
};

// The survey to `fd` (standard output) or to `path` when it is not empty, and the copy.
Status writeSurveyAndCopy(int fd, const std::string& path, const SurveyRequest& request, const CopyRequest& copy,
                          CopyChanges& changes);

}  // namespace selvio::data
