/*
 * Leads the user through converting a project to a .rec file of the same base name. convert asks
 * for consent, then about overwriting, then lets chooseDataset read the project once to list its
 * datasets; convertProject runs only after all three have gone through. An empty result means
 * refused, stopped or failed alike, and callers need not report it, since failures have already
 * been shown by showFailure. Both reading passes report through showProgress, whose return value
 * tells the reader whether to go on.
 */
#include "ProjectOpening.h"

#include "platform/Dialogs.h"
#include "RunProgressDisplay.h"
#include "core/epx/ProjectConversion.h"
#include "core/export/RecExport.h"
#include "core/labels/DataAndCheckFileWrite.h"

#include <QLabel>

#include <filesystem>

namespace selvio::app {

namespace {

constexpr std::string_view kOverwriteTitle = "Attenzione!!";
constexpr long long kMegabyte = 1024 * 1024;

// The project's bytes read, in megabytes: the status line holds a short text.
bool showProgress(RunProgressDisplay& progress, long long consumed, long long total)
{
    // Rounds both numbers up, so a small file reads 1 of 1 and not 0 of 0: 1,500,000 of 3,000,000
    // bytes shows as 2 of 3.
    return progress.progress((consumed + kMegabyte - 1) / kMegabyte, (total + kMegabyte - 1) / kMegabyte);
}

// Lists the datasets without keeping their records, showing how much of the project is read.
class DatasetListing final : public epx::ProjectSink {
public:
    explicit DatasetListing(RunProgressDisplay& progress) : m_progress(progress) {}
    // Declines the records of every dataset; the listing needs only what readProject returns about
    // them.
    bool wantsRecords(std::size_t) const override { return false; }
    bool keepGoing(long long consumed, long long total) override { return showProgress(m_progress, consumed, total); }

private:
    RunProgressDisplay& m_progress;
};

std::string datasetItem(const epx::Dataset& dataset, const epx::Project& project)
{
    // Gives "ds1 - Visite (120 record)", or "ds1 (120 record)" when there is no caption in the
    // project's language.
    std::string item = dataset.id;
    if (const std::string_view caption = epx::textIn(dataset.caption, project.settings.lang); !caption.empty())
        item += " - " + std::string(caption);
    return item + " (" + std::to_string(dataset.records) + " record)";
}

std::string unmappableQuestion(const Error& e)
{
    // A count above 0 is the record number, as in "rekord 12, campo NOME"; otherwise only the
    // field is named.
    std::string where = e.count > 0 ? "rekord " + std::to_string(e.count) + ", campo " + e.detail : "campo " + e.detail;
    return "Il progetto contiene caratteri che un file .rec non può contenere (" + where + ": «" + e.subject +
           "»). Li scrivo come «?» ?";
}

std::string summaryOf(const epx::ConversionReport& report, const std::string& recPath)
{
    std::string text = " convertiti " + std::to_string(report.fields) + " campi e " + std::to_string(report.records) +
                       " rekord in " + std::filesystem::path(recPath).filename().string() + " ";
    if (report.replaced > 0)
        text += "(" + std::to_string(report.replaced) + " caratteri scritti come «?») ";
    return text;
}

}  // namespace

std::string ProjectOpening::recPathOf(const std::string& projectPath)
{
    // Only the last extension changes and the folder stays: "dati/studio.v2.epx" gives
    // "dati/studio.v2.rec".
    return std::filesystem::path(projectPath).replace_extension(".rec").string();
}

std::optional<ProjectOpening::Converted> ProjectOpening::convert(const std::string& projectPath)
{
    const std::string recPath = recPathOf(projectPath);
    if (m_dialogs.message("Il file è un progetto EpiData 4: lo converto in " + recPath + " ?",
                          platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return std::nullopt;

    // The check file is written or removed with the .rec: either one there is asked about.
    std::optional<std::string> replaced;
    // The check file is looked for only when no .rec exists, so at most one overwrite question
    // appears, naming one file.
    if (recexport::fileExists(recPath))
        replaced = recPath;
    else
        replaced = labels::checkFileBesideOutput(recPath);
    if (replaced &&
        m_dialogs.message("il file " + *replaced + " esiste già ...sovrascrivere il file esistente?",
                          platform::Icon::Exclamation, platform::Buttons::YesNo, kOverwriteTitle) !=
            platform::Answer::Yes)
        return std::nullopt;

    const std::optional<std::string> dataset = chooseDataset(projectPath);
    if (!dataset)
        return std::nullopt;

    epx::ConversionOptions options;
    options.dataset = *dataset;
    RunProgressDisplay progress(m_status, kProgressDelay, QStringLiteral(" convertiti %1 di %2 MB"));
    // Captures progress by reference, so progress must outlive every run that uses these options,
    // the second one included.
    options.keepGoing = [&progress](long long consumed, long long total) {
        return showProgress(progress, consumed, total);
    };
    auto report = epx::convertProject(projectPath, recPath, options);
    // The first run leaves replaceUnmappable unset, so a character that does not fit comes back as
    // this fault and the user decides. On yes the whole conversion starts again with the same
    // dataset and progress display; any other error goes on to showFailure.
    if (!report && report.error().fault == Fault::projectUnmappable) {
        if (m_dialogs.message(unmappableQuestion(report.error()), platform::Icon::Question, platform::Buttons::YesNo) !=
            platform::Answer::Yes)
            return std::nullopt;
        options.replaceUnmappable = true;
        report = epx::convertProject(projectPath, recPath, options);
    }
    if (!report) {
        showFailure(report.error().message);
        return std::nullopt;
    }
    // A stop is a successful report with a flag, not an error, so no message appears.
    if (report->stopped)
        return std::nullopt;
    return Converted{recPath, summaryOf(*report, recPath)};
}

std::optional<std::string> ProjectOpening::chooseDataset(const std::string& projectPath)
{
    auto source = epx::ProjectSource::open(projectPath);
    if (!source) {
        showFailure(source.error().message);
        return std::nullopt;
    }
    RunProgressDisplay progress(m_status, kProgressDelay, QStringLiteral(" letti %1 di %2 MB"));
    DatasetListing listing(progress);
    const auto read = epx::readProject(*source, listing);
    if (!read) {
        showFailure(read.error().message);
        return std::nullopt;
    }
    if (read->stopped)
        return std::nullopt;
    // With one dataset or none there is nothing to ask. A string is still returned, because
    // convert takes an empty optional as a cancel.
    if (read->datasets.size() <= 1)
        return std::string();

    std::vector<std::string> items;
    for (const epx::Dataset& dataset : read->datasets)
        items.push_back(datasetItem(dataset, read->project));
    const std::optional<std::size_t> chosen =
        m_dialogs.chooseItem("Il progetto ha più insiemi di dati: quale converto?", items);
    if (!chosen)
        return std::nullopt;
    // The conversion takes the first dataset whose id or position matches: the position,
    // unless an earlier dataset has it as its id.
    const std::string position = std::to_string(*chosen + 1);
    // chosen counts from 0, positions from 1. With ids "x" and "y", choosing the second returns
    // "2". With ids "2" and "y", "2" would match the first dataset, so the id "y" is returned
    // instead.
    for (std::size_t i = 0; i < *chosen; ++i)
        if (read->datasets[i].id == position)
            return read->datasets[*chosen].id;
    return position;
}

void ProjectOpening::showFailure(const std::string& reason)
{
    m_dialogs.message("Errore!! " + reason, platform::Icon::Critical, platform::Buttons::Ok);
}

}  // namespace selvio::app
