#pragma once
// A streaming reader of an EpiData 4 project's XML (expat: a small event parser from Debian
// that never builds the document in memory, so a project of a million records takes no
// more memory than one record; libxml2's reader would do the same at many times the size).
//
// The reader takes the variants the project generations use: the root's namespace 1.0,
// 1.3, 2.0, 2.1 or none; separators as attributes of the root or of Settings, or as child
// elements of Settings; field properties as attributes or child elements, types by name or
// number; questions, captions and labels with one text per language or one text alone;
// label values inside ValueLabelSet directly or inside Internal.
//
// A dataset's structure is known when its Records element begins, when its Sections come
// first: the sink gets the dataset then, each record's text as it ends, and the dataset's
// end. Where the Records come before the Sections, the sink gets the dataset at its end,
// and its records, if it wants them, from a second reading of the project (again()).
// Records of the plain form EpiData writes are read straight from the UTF-8 bytes
// (RecordScanner.h), the rest by expat. Refused: a document
// type or an entity declaration (nothing is expanded), nesting deeper than kMaxDepth, an
// element holding more than kMaxElementText bytes of text, a structure larger than
// kMaxStructureBytes, an encrypted project, a project
// without a dataset, and XML that is not well formed, each with its line.

#include "Project.h"
#include "ProjectSource.h"
#include "core/Result.h"

#include <string_view>

namespace selvio::epx {

inline constexpr int kMaxDepth = 64;
inline constexpr long long kMaxElementText = 16 * 1024 * 1024;
// What the structure kept in memory (fields, headings, label sets, their texts) may take.
inline constexpr long long kMaxStructureBytes = 64 * 1024 * 1024;

class ProjectSink {
public:
    virtual ~ProjectSink() = default;
    // Whether the records of dataset `index` are read (their text given to record()).
    virtual bool wantsRecords(std::size_t /*index*/) const { return true; }
    virtual Status datasetBegins(const Project&, const Dataset&, std::size_t /*index*/) { return Done{}; }
    // `status` is the record's status attribute as written; `line` where the record begins.
    virtual Status record(const Project&, const Dataset&, std::size_t /*index*/, std::string_view /*text*/,
                          std::string_view /*status*/, long long /*line*/)
    {
        return Done{};
    }
    virtual Status datasetEnds(const Project&, const Dataset&, std::size_t /*index*/) { return Done{}; }
    // Called now and then with the project file's bytes read; false stops the reading.
    virtual bool keepGoing(long long /*consumed*/, long long /*total*/) { return true; }
};

struct ReadProject {
    Project project;
    std::vector<Dataset> datasets;
    bool stopped = false;  // the sink stopped the reading
};

Result<ReadProject> readProject(ProjectSource& source, ProjectSink& sink);

}  // namespace selvio::epx
