/*
 * Exports records to a CSV, Stata or SPSS file by running a search again, not by reading a result
 * list. As a search output, contribute() stores a copy of each search's options, texts and fields,
 * and the resultsClosed signal drops it. The export lends the stored fields to the workspace for
 * one core call, puts the workspace's own back, then reports a failure or the count with any
 * notes.
 */
#include "PackageExportController.h"

#include "platform/Dialogs.h"
#include "search/MenuSearchOptions.h"
#include "window/MenuItems.h"
#include "window/WindowResets.h"

#include "core/export/PackageExport.h"
#include "core/search/ThreadCount.h"
#include "core/text/Cp1252.h"

#include <QLabel>

#include <algorithm>
#include <utility>

namespace selvio::app {
namespace {

constexpr std::string_view kTitle = "esporta per R / Stata / SPSS";
constexpr std::string_view kFilter = "CSV per R (*.csv)|*.csv|Stata (*.dta)|*.dta|SPSS (*.sav)|*.sav";
constexpr std::string_view kNoFormat = "Errore!! il nome del file deve finire in .csv, .dta o .sav!! ";

// Only the end of the name decides, whatever filter was chosen. Capitals are lowered on the path's
// side alone, so formatName must give lower case: "Dati.CSV" is csv, "dati.csv.txt" is none. The
// size test keeps the backward comparison from running past the start of a short path, and refuses
// a bare ".csv".
std::optional<packageexport::Format> formatOfName(const std::string& path)
{
    for (const auto format : {packageexport::Format::csv, packageexport::Format::dta, packageexport::Format::sav}) {
        const std::string extension = "." + std::string(packageexport::formatName(format));
        if (path.size() > extension.size() &&
            std::equal(extension.rbegin(), extension.rend(), path.rbegin(),
                       [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); }))
            return format;
    }
    return std::nullopt;
}

// The refusals the export words whole, as the .rec export shows them; a file that could not be
// read or written gets the file-error prefix before its reason.
std::string failureText(const Error& failure)
{
    switch (failure.fault) {
    case Fault::emptyMatrix:
    case Fault::tooManyFields:
    case Fault::sourceFile:
    case Fault::companionFile:
    case Fault::checkFileOfSource:
    case Fault::checkFileIsTarget:
    case Fault::recordsChanged:
    case Fault::valueNotWritable:
        return failure.message;
    default:
        // A fault added later lands here and gets the prefix until it is listed above.
        return "Errore file !! " + failure.message;
    }
}

// The kind decides which members of the note are read. A notANumber note with field eta, count 3
// and firstRecord 12 reads "campo eta: 3 valori non numerici scritti come mancanti (il primo nel
// rekord 12)"; formulasGuarded uses the count alone.
std::string noteText(const packageexport::ExportNote& note)
{
    using What = packageexport::ExportNote::What;
    switch (note.what) {
    case What::renamed:
        return "il campo " + note.field + " si chiama " + note.detail;
    case What::notANumber:
        return "campo " + note.field + ": " + std::to_string(note.count) +
               " valori non numerici scritti come mancanti (il primo nel rekord " + std::to_string(note.firstRecord) +
               ")";
    case What::notADate:
        return "campo " + note.field + ": " + std::to_string(note.count) +
               " date non valide scritte come mancanti (la prima nel rekord " + std::to_string(note.firstRecord) + ")";
    case What::textLabelsDropped:
        return "campo " + note.field + ": Stata accetta etichette solo per numeri interi, restano i codici";
    case What::labelsTooWide:
        return "campo " + note.field + ": SPSS accetta etichette solo per testi fino a 8 caratteri, restano i codici";
    case What::labelCodeDropped:
        return "campo " + note.field + ": l'etichetta del codice " + note.detail + " non è scritta";
    case What::markRenamed:
        return "la colonna dei rekord cancellati si chiama " + note.detail + ", perché il campo " + note.field +
               " si chiama deleted";
    case What::formulasGuarded:
        return std::to_string(note.count) + " testi che iniziano con = + - @, una tabulazione o un ritorno a capo " +
               "scritti dopo un ' perché un foglio di calcolo non li esegua come formule";
    }
    return {};
}

}  // namespace

PackageExportController::PackageExportController(const PackageExportWidgets& widgets, MenuItems& menus,
                                                 Workspace& workspace, DataChannel& dataFile,
                                                 platform::Dialogs& dialogs, WindowResets& resets)
    : m_widgets(widgets), m_menus(menus), m_workspace(workspace), m_dataFile(dataFile), m_dialogs(dialogs)
{
    m_menus.bind(MenuName::esportapacchetto, this, &PackageExportController::esportapacchetto_Click);
    // Passing this as the context ends the connection with the controller, so the lambda cannot
    // run on a destroyed m_last.
    connect(&resets, &WindowResets::resultsClosed, this, [this] { m_last.reset(); });
}

void PackageExportController::contribute(search::SearchSinks&)
{
    // Held by value, because the menus and the mask may change between the search and the export.
    // No sink is added to the run.
    m_last = LastSearch{searchOptionsFromMenus(m_menus, m_widgets.search), typedSearchTexts(*m_widgets.mask),
                        m_workspace.search};
}

void PackageExportController::esportapacchetto_Click()
{
    if (m_workspace.numCampi <= 0)
        return;
    const auto chosen = m_dialogs.saveFile({std::string(kTitle), std::string(kFilter), m_workspace.nomeFileBase + ".csv"});
    if (!chosen)
        return;
    const auto format = formatOfName(*chosen);
    // The format is settled before the overwrite question, so nobody is asked to give up a file
    // for a name that would then be refused.
    if (!format) {
        m_dialogs.message(kNoFormat, platform::Icon::Critical, platform::Buttons::Ok);
        return;
    }
    if (recexport::fileExists(*chosen) &&
        m_dialogs.message("il file " + *chosen + " esiste già ...sovrascrivere il file esistente?",
                          platform::Icon::Exclamation, platform::Buttons::YesNo, "Attenzione!!") != platform::Answer::Yes)
        return;
    // Without a stored search the options, texts and selection are default values, so no search
    // field restricts the export.
    const bool lastSearch = m_last.has_value();
    search::SearchOptions options = lastSearch ? m_last->options : search::SearchOptions{};
    const FieldTexts typed = lastSearch ? m_last->typed : FieldTexts{};
    Selection selection = lastSearch ? m_last->selection : Selection{};
    // The selection counts from 1, so with three fields selected this is campiSel[3], the last;
    // with none it is field 1. It must be read before the swap, after which selection holds the
    // workspace's own fields.
    const int enterField = selection.numCampiSel > 0 ? selection.campiSel[selection.numCampiSel] : 1;
    // The run reads the search fields from the workspace: the last search's, for this run only.
    std::swap(m_workspace.search, selection);
    // Fields in the print matrix limit the export to them; an empty matrix exports them all.
    const auto mode = m_workspace.print.numCampiMatrice > 0 ? recexport::ExportMode::matrix
                                                            : recexport::ExportMode::allFields;
    const packageexport::PackageOutcome outcome = packageexport::exportForPackage(
        m_workspace, m_dataFile, std::move(options), typed, enterField, {*format, mode, *chosen},
        search::scanThreadsOf(search::threadsFromEnvironment()));
    // The second swap gives the workspace its own search fields back. It comes before the outcome
    // is examined, so the early return on failure cannot leave the borrowed ones in place.
    std::swap(m_workspace.search, selection);

    // A failure can come from the export or from the search under it; the export's own reason is
    // shown first when there is one.
    if (outcome.failure || outcome.search.end == search::SearchEnd::fileError) {
        const std::string text =
            outcome.failure ? failureText(*outcome.failure) : "Errore file !! " + outcome.search.message;
        m_dialogs.message(text, platform::Icon::Critical, platform::Buttons::Ok);
        return;
    }
    m_widgets.search.Label3->setText(QStringLiteral(" %1").arg(outcome.written));
    m_widgets.Label16->setText(QStringLiteral(" file esportato "));
    m_widgets.Label16->setVisible(true);
    // A clean export shows only the status line. The message adds one line for each note and, if
    // the file grew from 100 to 103 records meanwhile, one saying that 100 were read and there are
    // now 103.
    if (!outcome.notes.empty() || outcome.search.fileGrew()) {
        std::string text = "File esportato con " + std::to_string(outcome.written) + " rekord.";
        for (const packageexport::ExportNote& note : outcome.notes)
            text += "\n" + noteText(note);
        // Records appended while the file was written are not in it.
        if (outcome.search.fileGrew())
            text += "\nIl file dati è cresciuto durante l'esportazione: letti " +
                    std::to_string(outcome.search.recordsAtStart) + " rekord, ora " +
                    std::to_string(outcome.search.recordsNow) + "; quelli aggiunti non sono nel file esportato.";
        m_dialogs.message(text, platform::Icon::Information, platform::Buttons::Ok);
    }
}

}  // namespace selvio::app
