#include "ProjectReader.h"

#include "MarkupMeter.h"
#include "RecordScanner.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace selvio::epx {

namespace {

// One read per turn of run()'s loop, so this also sets how often the sink is asked whether to go
// on.
constexpr std::size_t kChunk = 256 * 1024;
// Beyond an element's text, the markup around it.
constexpr long long kChunkSlack = 1024 * 1024;

bool equalNoCase(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal reads b as far as a reaches. The characters
    // pass as unsigned char since std::tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string_view localName(std::string_view name)
{
    // The parser is created without namespace processing, so prefixes arrive inside the name:
    // "epi:Field" gives "Field". The result is a view into the argument, not a copy.
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view trimmed(std::string_view t)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && blank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && blank(t.back()))
        t.remove_suffix(1);
    return t;
}

long long number(std::string_view t, long long fallback)
{
    t = trimmed(t);
    long long n = 0;
    // from_chars stops at the first character that is no digit, so "12px" gives 12 and "2.7" gives
    // 2. Empty text, a leading "+" and a value too large for long long give the fallback.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec != std::errc{} || end == t.data())
        return fallback;
    return n;
}

int boundedNumber(std::string_view t)
{
    // "-3" gives 0 and "250000" gives 100000, which keeps the cast to int in range. A number too
    // large even for long long takes the fallback, so it ends as 0 rather than at the upper bound.
    return static_cast<int>(std::clamp(number(t, 0), 0LL, 100000LL));
}

// The attributes of a start tag, found by local name (xml:lang by its full name).
class Attributes {
public:
    explicit Attributes(const XML_Char** atts) : m_atts(atts) {}
    std::optional<std::string_view> get(std::string_view name) const
    {
        // Expat passes names and values in turn, closed by a null pointer. They live only as long
        // as the callback, so whatever outlasts it has to be copied, as value() does.
        for (const XML_Char** a = m_atts; *a; a += 2) {
            const std::string_view full = a[0];
            // Asking for "lang" also finds an xml:lang attribute, whose local name is the same;
            // asking for "xml:lang" finds only the prefixed one.
            const std::string_view key = name == "xml:lang" ? full : localName(full);
            if (equalNoCase(key, name))
                return std::string_view(a[1]);
        }
        return std::nullopt;
    }
    std::string value(std::string_view name) const { return std::string(get(name).value_or("")); }
    std::size_t bytes() const
    {
        // Names and values without their terminators: the amount start() charges to the structure
        // limit before an item is created.
        std::size_t n = 0;
        for (const XML_Char** a = m_atts; *a; a += 2)
            n += std::strlen(a[0]) + std::strlen(a[1]);
        return n;
    }

private:
    const XML_Char** m_atts;
};

void setSeparator(char& separator, std::string_view value)
{
    // A value of blanks alone leaves the separator as it was; of a longer value the first
    // character counts.
    value = trimmed(value);
    if (!value.empty())
        separator = value.front();
}

RecordSyntax syntaxOf(std::string_view uri)
{
    // The version is what follows the five characters of "/XML/": a URI ending in "/XML/1.0" gives
    // commas, one ending in "/XML/2.1" gives quoted. A URI without that part, or with nothing
    // after it, gives commas too.
    const std::size_t at = uri.find("/XML/");
    if (at == std::string_view::npos)
        return RecordSyntax::commas;
    const std::string_view version = uri.substr(at + 5);
    return version.starts_with("1.0") || version.empty() ? RecordSyntax::commas : RecordSyntax::quoted;
}

// A section's items in form order: fields keep their order; a heading goes before the first
// field at or below its position, when every item has one, else where the project lists it.
void placeSection(Dataset& dataset, std::size_t from)
{
    // Form items hold indexes into headings and fields, so reordering them moves no heading or
    // field. What comes before `from` stays untouched, and the placed list has the same length as
    // the one it replaces.
    std::vector<FormItem> items(dataset.form.begin() + static_cast<std::ptrdiff_t>(from), dataset.form.end());
    const auto topOf = [&dataset](const FormItem& item) {
        return item.heading ? dataset.headings[item.index].top : dataset.fields[item.index].top;
    };
    // A top of -1 stands for no position. A single such item leaves the whole section in the
    // project's order.
    if (std::any_of(items.begin(), items.end(), [&](const FormItem& item) { return topOf(item) < 0; }))
        return;
    std::vector<FormItem> fields, headings;
    for (const FormItem& item : items)
        (item.heading ? headings : fields).push_back(item);
    // Stable, so headings that share a position keep the order in which the project lists them.
    std::stable_sort(headings.begin(), headings.end(),
                     [&](const FormItem& a, const FormItem& b) { return topOf(a) < topOf(b); });
    std::vector<FormItem> placed;
    std::size_t h = 0;
    // With fields at 10 and 30 and headings at 20 and 40 the result is field 10, heading 20, field
    // 30, heading 40. On a tie the heading goes first. Headings below the last field are appended
    // after the loop.
    for (const FormItem& field : fields) {
        while (h < headings.size() && topOf(headings[h]) <= topOf(field))
            placed.push_back(headings[h++]);
        placed.push_back(field);
    }
    placed.insert(placed.end(), headings.begin() + static_cast<std::ptrdiff_t>(h), headings.end());
    std::copy(placed.begin(), placed.end(), dataset.form.begin() + static_cast<std::ptrdiff_t>(from));
}

// One reading of the project's XML. A dataset whose records come before its sections (as
// the oldest projects write them) is known only at its end: its records are skipped and its
// index noted in deferred(), for a second reading that has `known`, the first one's result,
// and gives the sink only those datasets' records and ends.
class Reader {
public:
    Reader(ProjectSource& source, ProjectSink& sink, const ReadProject* known = nullptr,
           std::vector<std::size_t> replayed = {})
        : m_source(source), m_sink(sink), m_known(known), m_replayed(std::move(replayed))
    {
        m_parser = XML_ParserCreate(nullptr);
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &Reader::onStart, &Reader::onEnd);
        XML_SetCharacterDataHandler(m_parser, &Reader::onText);
        XML_SetStartDoctypeDeclHandler(m_parser, &Reader::onDoctype);
        XML_SetEntityDeclHandler(m_parser, &Reader::onEntity);
        XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetXmlDeclHandler(m_parser, &Reader::onDeclaration);
    }
    const std::vector<std::size_t>& deferred() const { return m_deferred; }

    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { XML_ParserFree(m_parser); }

    Result<ReadProject> run()
    {
        for (;;) {
            if (m_fast) {
                if (Status s = scanRecords(); !s)
                    return s.error();
                if (m_error)
                    return *m_error;
                if (m_fast) {  // the bytes end within a record
                    if (m_eof) {
                        m_fast = false;  // the parser says how the project ends
                    } else if (auto more = fill(); !more) {
                        return more.error();
                    } else if (!*more) {
                        m_result.stopped = true;
                        return std::move(m_result);
                    }
                }
                continue;
            }
            // To the parser: up to the end of the next <Records> start tag, so that its records
            // may be read quickly; else all but the last bytes, which may begin one.
            const std::size_t end = parsedUpTo();
            if (end > m_at || (m_eof && !m_ended)) {
                const std::string_view piece(m_buffer.data() + m_at, end - m_at);
                m_at = end;
                m_ended = m_eof && m_at == m_buffer.size();
                if (Status s = parse(piece, m_ended); !s)
                    return s.error();
                if (m_result.stopped)
                    return std::move(m_result);
                if (m_recordsOpen && m_quickRecords && !m_error)
                    m_fast = true;
                continue;
            }
            if (m_ended)
                break;
            auto more = fill();
            if (!more)
                return more.error();
            if (!*more) {
                m_result.stopped = true;
                return std::move(m_result);
            }
        }
        if (m_encrypted)
            return failure(Fault::projectEncrypted, "il progetto è cifrato: non si può convertire");
        if (m_result.datasets.empty())
            return failure(Fault::projectNoDataset, "il progetto non contiene alcun insieme di dati");
        return std::move(m_result);
    }

private:
    // Reads the next chunk of the project after the bytes not yet handled; false when the sink
    // stops the reading.
    Result<bool> fill()
    {
        m_buffer.erase(0, m_at);
        m_at = 0;
        const std::size_t had = m_buffer.size();
        m_buffer.resize(had + kChunk);
        auto n = m_source.read(m_buffer.data() + had, kChunk);
        if (!n)
            return n.error();
        m_buffer.resize(had + *n);
        m_eof = *n == 0;
        return m_eof || m_sink.keepGoing(m_source.consumed(), m_source.fileSize());
    }

    // Where the bytes given to the parser next end (see run()).
    std::size_t parsedUpTo() const
    {
        constexpr std::string_view kRecords = "<Records";
        const std::string_view rest(m_buffer.data() + m_at, m_buffer.size() - m_at);
        const std::size_t tag = rest.find(kRecords);
        if (tag != std::string_view::npos) {
            // The tag's ">", outside its quoted values.
            char quote = 0;
            for (std::size_t i = tag + kRecords.size(); i < rest.size(); ++i) {
                const char c = rest[i];
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    return m_at + i + 1;
                }
            }
            // The tag whole next time; one larger than any element goes to the parser, which refuses it.
            if (m_eof || rest.size() - tag > static_cast<std::size_t>(kMaxElementText + kChunkSlack))
                return m_buffer.size();
            return m_at + tag;
        }
        if (m_eof)
            return m_buffer.size();
        return m_buffer.size() - std::min(rest.size(), kRecords.size());
    }

    Status parse(std::string_view piece, bool last)
    {
        // Expat holds a whole tag (attributes and all), comment or instruction in memory:
        // none may be larger than an element's text may be.
        if (m_meter.feed(piece.data(), piece.size()) > kMaxElementText + kChunkSlack)
            return failure(Fault::projectTextTooLong, "il progetto ha un elemento di oltre " +
                                                          std::to_string(kMaxElementText >> 20) + " MB",
                           kMaxElementText);
        if (XML_Parse(m_parser, piece.data(), static_cast<int>(piece.size()), last) != XML_STATUS_OK) {
            if (m_error)
                return *m_error;
            if (m_result.stopped)
                return Done{};
            return xmlError();
        }
        return m_error ? Status(*m_error) : Status(Done{});
    }

    // Records read straight from the bytes while they have the plain form (RecordScanner.h);
    // the parser takes the rest, from where they stop.
    Status scanRecords()
    {
        const std::string_view bytes(m_buffer.data(), m_buffer.size());
        for (;;) {
            if (m_stack.size() >= static_cast<std::size_t>(kMaxDepth)) {
                m_fast = false;
                return Done{};
            }
            const Scanned got =
                scanRecord(bytes, m_at, static_cast<std::size_t>(kMaxElementText), deliversRecords(), m_scanned);
            if (got == Scanned::more) {
                // A record larger than any the parser would take goes to it, which refuses it.
                if (m_buffer.size() - m_at > static_cast<std::size_t>(kMaxElementText + kChunkSlack))
                    m_fast = false;
                return Done{};
            }
            m_skippedLines += m_scanned.linesBefore;
            if (got != Scanned::record) {
                m_at = m_scanned.end;
                m_fast = false;
                return Done{};
            }
            m_collect = deliversRecords();  // as the scan was told
            if (m_collect) {  // a record passed over needs neither
                m_status = m_scanned.status;
                m_recordLine = line();
            }
            m_skippedLines += m_scanned.lines;
            m_at = m_scanned.end;
            endRecord(m_scanned.text);
            m_collect = false;
            if (m_error)
                return Done{};
        }
    }

    static void onDeclaration(void* self, const XML_Char*, const XML_Char* encoding, int)
    {
        // Records are read straight from the bytes only where those are the UTF-8 the parser gives.
        if (encoding && !equalNoCase(encoding, "UTF-8") && !equalNoCase(encoding, "UTF8"))
            static_cast<Reader*>(self)->m_quickRecords = false;
    }

    static void onStart(void* self, const XML_Char* name, const XML_Char** atts)
    {
        static_cast<Reader*>(self)->start(localName(name), Attributes(atts));
    }
    static void onEnd(void* self, const XML_Char* name) { static_cast<Reader*>(self)->end(localName(name)); }
    static void onText(void* self, const XML_Char* text, int length)
    {
        // The text is not null-terminated and expat may deliver one element's text in several
        // calls, which is why text() appends instead of assigning.
        static_cast<Reader*>(self)->text(std::string_view(text, static_cast<std::size_t>(length)));
    }
    static void onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        static_cast<Reader*>(self)->refuseDeclaration();
    }
    static void onEntity(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                         const XML_Char*, const XML_Char*)
    {
        static_cast<Reader*>(self)->refuseDeclaration();
    }

    // The parser's line, and those of the records read past it.
    long long line() const { return static_cast<long long>(XML_GetCurrentLineNumber(m_parser)) + m_skippedLines; }

    Error failure(Fault fault, std::string message, long long limit = 0) const
    {
        // The error's count carries the line, its limit the bound that was passed, and its detail
        // the innermost open element. For an element refused by enter() that is its parent, as the
        // new name isn't on the stack yet.
        Error e = Error::found(fault, std::move(message));
        e.count = line();
        e.limit = limit;
        if (!m_stack.empty())
            e.detail = m_stack.back();
        return e;
    }

    Error xmlError() const
    {
        const XML_Error code = XML_GetErrorCode(m_parser);
        Error e = Error::found(Fault::projectXml,
                               "il progetto non è un XML valido alla riga " + std::to_string(line()) + ": " +
                                   XML_ErrorString(code),
                               XML_ErrorString(code));
        e.count = line();
        // Expat counts columns from 0 and lines from 1, so only the column is raised by one.
        e.limit = static_cast<long long>(XML_GetCurrentColumnNumber(m_parser)) + 1;
        if (!m_stack.empty())
            e.detail = m_stack.back();
        return e;
    }

    void stop(Error error)
    {
        // The first error wins. Expat may still deliver a callback after being stopped, such as
        // the end of an empty element, so start(), text() and end() test m_error before doing
        // anything.
        if (!m_error)
            m_error = std::move(error);
        XML_StopParser(m_parser, XML_FALSE);
    }

    // Counts `bytes` more of the structure kept; false, and the reading stopped, past the limit.
    bool retain(std::size_t bytes)
    {
        // A Field with 40 bytes of attributes counts as 296. Even items without any text reach the
        // limit, after 64 MB / 256 = 262144 of them.
        m_retained += static_cast<long long>(bytes) + 256;  // with what an item costs beside its texts
        if (m_retained <= kMaxStructureBytes)
            return true;
        stop(failure(Fault::projectTooLarge,
                     "i campi, le intestazioni e le etichette del progetto superano " +
                         std::to_string(kMaxStructureBytes >> 20) + " MB",
                     kMaxStructureBytes));
        return false;
    }

    void refuseDeclaration()
    {
        stop(failure(Fault::projectEntity, "il progetto dichiara un tipo di documento o un'entità, che non si leggono"));
    }

    void refuseEncrypted()
    {
        m_encrypted = true;
        stop(failure(Fault::projectEncrypted, "il progetto è cifrato: non si può convertire"));
    }

    bool under(std::string_view ancestor) const
    {
        // Looks at every level, the current element included, and compares local names with their
        // case.
        return std::find(m_stack.begin(), m_stack.end(), ancestor) != m_stack.end();
    }
    std::string_view parent() const
    {
        // The current element is already on the stack in start() and still on it in end(), so its
        // parent is the last but one; the root has none and gets an empty view. The view points
        // into m_stack and must not be kept across a push or pop.
        return m_stack.size() >= 2 ? std::string_view(m_stack[m_stack.size() - 2]) : std::string_view{};
    }

    // The pointer goes into a vector that grows with the next DataFile, so it is fetched anew for
    // each element and not stored.
    Dataset* dataset() { return m_inDataFile ? &m_result.datasets.back() : nullptr; }

    void beginTexts(Texts* texts, const Attributes& atts)
    {
        // This points into m_result's vectors. It stays valid because start() adds no item to them
        // while m_texts is set.
        m_texts = texts;
        m_textsLang = atts.value("xml:lang");
        m_hadTextChild = false;
        // The depth of the holding element itself: end() knows by it when that element closes, and
        // popElement() when its direct text resumes.
        m_textsDepth = m_stack.size();
    }

    void noteLanguage(const std::string& lang)
    {
        // Each language is listed once, in the order in which texts first use it; a text without a
        // language adds nothing.
        auto& langs = m_result.project.languages;
        if (!lang.empty() && std::find(langs.begin(), langs.end(), lang) == langs.end())
            langs.push_back(lang);
    }

    void settingsFrom(const Attributes& atts)
    {
        ProjectSettings& s = m_result.project.settings;
        if (auto v = atts.get("decimalSeparator"))
            setSeparator(s.decimalSeparator, *v);
        if (auto v = atts.get("dateSeparator"))
            setSeparator(s.dateSeparator, *v);
        if (auto v = atts.get("timeSeparator"))
            setSeparator(s.timeSeparator, *v);
        // The first name with a non-blank value wins, and a language already set by the root isn't
        // replaced by a later Settings element. The separators above do take the later value.
        for (std::string_view name : {"xml:lang", "defaultLang", "lang", "language"})
            if (auto v = atts.get(name); v && !trimmed(*v).empty() && s.lang.empty())
                s.lang = std::string(trimmed(*v));
    }

    void start(std::string_view name, const Attributes& atts)
    {
        if (m_error)
            return;
        if (m_collect && m_inDataFile && !m_stack.empty() && m_stack.back() == "Record") {
            refuseRecordElement(name);
            return;
        }
        if (!enter(name))
            return;
        if (m_texts) {
            // Inside a question, caption or label only its texts count: an element of the
            // structure there would move the texts being filled.
            if (name == "Text")
                collectText(atts);
            return;
        }
        if (keptAsStructure(name) && !retain(atts.bytes()))
            return;
        const std::string_view up = parent();
        startInProject(name, up, atts);
        if (name == "Text" && m_texts)
            collectText(atts);
        else if (m_texts && m_stack.size() == m_textsDepth)
            m_collect = true;  // a text held directly
        else if (isProperty(name, up))
            m_collect = true;
    }

    // Opens `name` with no text gathered yet; false, and the reading stopped, past the deepest
    // nesting read.
    bool enter(std::string_view name)
    {
        // The size is taken before the push, so 64 open elements are accepted and the 65th is
        // refused.
        if (static_cast<int>(m_stack.size()) >= kMaxDepth) {
            stop(failure(Fault::projectTooDeep, "il progetto ha elementi annidati oltre " + std::to_string(kMaxDepth) + " livelli",
                         kMaxDepth));
            return false;
        }
        m_stack.emplace_back(name);
        // A single buffer serves whichever element is innermost, so it has to be emptied at every
        // start tag.
        m_text.clear();
        m_collect = false;
        return true;
    }

    void collectText(const Attributes& atts)
    {
        m_textLang = atts.value("xml:lang");
        m_collect = true;
    }

    // The elements whose attributes are kept, and count towards the structure's limit.
    static bool keptAsStructure(std::string_view name)
    {
        // Question, Label and Text are absent because their content is charged in end(), when its
        // length is known.
        return name == "ValueLabelSet" || name == "ValueLabel" || name == "DataFile" || name == "Heading" ||
               name == "Field" || name == "Caption";
    }

    // The root, the settings, the value label sets and the datasets; inside a dataset, its parts.
    void startInProject(std::string_view name, std::string_view up, const Attributes& atts)
    {
        Project& project = m_result.project;
        if (m_stack.size() == 1) {
            // The namespace declaration is visible as an ordinary attribute because expat isn't
            // asked to process namespaces. The record syntax is derived from it here, ahead of any
            // dataset.
            project.settings.namespaceUri = atts.value("xmlns");
            project.settings.version = atts.value("version");
            project.settings.syntax = syntaxOf(project.settings.namespaceUri);
            settingsFrom(atts);
        } else if (name == "Settings" || name == "ProjectSettings") {
            settingsFrom(atts);
        } else if (name == "Crypto" || name == "Encrypted") {
            refuseEncrypted();
        } else if (name == "ValueLabelSet") {
            startLabelSet(atts);
        } else if (name == "ValueLabel" && m_inSet) {
            startLabel(atts);
        } else if (name == "Label" && m_inLabel) {
            // m_inLabel vouches for both back() calls: it is set when a label is added and cleared
            // when another set begins.
            beginTexts(&project.labelSets.back().labels.back().label, atts);
        } else if (name == "DataFile") {
            startDataset(atts);
        } else if (Dataset* d = dataset()) {
            startInDataset(*d, name, up, atts);
        }
    }

    void startLabelSet(const Attributes& atts)
    {
        auto& sets = m_result.project.labelSets;
        sets.push_back({atts.value("id"), atts.value("type"), {}});
        // An id still empty after both attributes can be filled by an Id or Name child element, in
        // setProperty().
        if (sets.back().id.empty())
            sets.back().id = atts.value("name");
        m_inSet = true;
        m_inLabel = false;  // a set inside a label: the label's set is no longer the last
    }

    void startLabel(const Attributes& atts)
    {
        ProjectLabel label;
        label.value = std::string(trimmed(atts.value("value")));
        const std::string missing = atts.value("missing");
        // "TRUE" and "1" count as missing; an absent attribute reads as empty text and doesn't.
        label.missing = equalNoCase(missing, "true") || missing == "1";
        m_result.project.labelSets.back().labels.push_back(std::move(label));
        m_inLabel = true;
    }

    void startDataset(const Attributes& atts)
    {
        m_result.datasets.emplace_back();
        m_result.datasets.back().id = atts.value("id");
        if (m_result.datasets.back().id.empty())
            m_result.datasets.back().id = atts.value("name");
        m_inDataFile = true;
        m_inField = false;  // a field's properties go to a field of this dataset only
        m_begun = false;
        m_sawSections = false;
        m_recordsFirst = false;
    }

    std::size_t datasetIndex() const { return m_result.datasets.size() - 1; }

    bool replayed(std::size_t index) const
    {
        return std::find(m_replayed.begin(), m_replayed.end(), index) != m_replayed.end();
    }

    // What the sink is given of dataset `index`: in a second reading, the first one's.
    const Project& shownProject() const { return m_known ? m_known->project : m_result.project; }
    const Dataset& shownDataset(std::size_t index) const
    {
        return m_known ? m_known->datasets[index] : m_result.datasets[index];
    }

    // Whether the records of the open dataset go to the sink.
    bool deliversRecords() const
    {
        if (m_known)
            return replayed(datasetIndex());
        return !m_recordsFirst && m_sink.wantsRecords(datasetIndex());
    }

    void startInDataset(Dataset& d, std::string_view name, std::string_view up, const Attributes& atts)
    {
        if (name == "Sections" || name == "Section")
            m_sawSections = true;
        if (name == "Section") {
            m_sectionFrom = d.form.size();
        } else if (name == "Caption" && up == "Section") {
            d.headings.push_back({{}, -1});
            d.form.push_back({true, d.headings.size() - 1});
            m_sectionFrom = d.form.size();  // the caption stays first; the rest is placed
            beginTexts(&d.headings.back().caption, atts);
        } else if (name == "Caption" && up == "DataFile") {
            beginTexts(&d.caption, atts);
        } else if (name == "Heading") {
            d.headings.push_back({{}, number(atts.value("top"), -1)});
            d.form.push_back({true, d.headings.size() - 1});
        } else if (name == "Caption" && up == "Heading") {
            beginTexts(&d.headings.back().caption, atts);
        } else if (name == "Field" && under("Section")) {
            ProjectField f;
            f.id = atts.value("id");
            f.name = atts.value("name");
            f.type = std::string(trimmed(atts.value("type")));
            f.length = boundedNumber(atts.value("length"));
            f.decimals = boundedNumber(atts.value("decimals"));
            f.valueLabelRef = atts.value("valueLabelRef");
            if (f.valueLabelRef.empty())
                f.valueLabelRef = atts.value("valueLabelId");
            f.top = number(atts.value("top"), -1);
            d.fields.push_back(std::move(f));
            d.form.push_back({false, d.fields.size() - 1});
            m_inField = true;
        } else if (name == "Question" && m_inField && !d.fields.empty()) {
            beginTexts(&d.fields.back().question, atts);
        } else if (name == "Records") {
            // EpiData writes an empty salt on records that are not encrypted.
            if (!trimmed(atts.get("encryptedSalt").value_or("")).empty()) {
                refuseEncrypted();
                return;
            }
            if (!m_sawSections)
                m_recordsFirst = true;  // the fields are not known yet: read again at the end
            else
                beginRecords();
            m_recordsOpen = true;
        } else if (name == "Record") {
            m_status = atts.get("status").value_or(atts.get("st").value_or(""));
            m_recordLine = line();
            m_collect = deliversRecords();
        }
    }

    // Elements whose text is a property of the element around them (the oldest form).
    bool isProperty(std::string_view name, std::string_view up) const
    {
        if (up == "Settings")
            return name == "DecimalSeparator" || name == "DateSeparator" || name == "TimeSeparator";
        if (up == "Field" && m_inField)
            return name == "Id" || name == "Name" || name == "Type" || name == "Length" || name == "Decimals" ||
                   name == "ValueLabelRef" || name == "ValueLabelId" || name == "Top";
        if (up == "ValueLabelSet" && m_inSet)
            return name == "Id" || name == "Name" || name == "Type";
        if (up == "ValueLabel" && m_inLabel)
            return name == "Value" || name == "Missing";
        return false;
    }

    void setProperty(std::string_view name, std::string_view up, std::string_view value)
    {
        Project& project = m_result.project;
        if (up == "Settings") {
            ProjectSettings& s = project.settings;
            setSeparator(name == "DecimalSeparator" ? s.decimalSeparator
                         : name == "DateSeparator"  ? s.dateSeparator
                                                    : s.timeSeparator,
                         value);
        } else if (up == "Field") {
            ProjectField& f = m_result.datasets.back().fields.back();
            const std::string v(trimmed(value));
            if (name == "Id" && f.id.empty())
                f.id = v;
            else if (name == "Name")
                f.name = v;
            else if (name == "Type")
                f.type = v;
            else if (name == "Length")
                f.length = boundedNumber(v);
            else if (name == "Decimals")
                f.decimals = boundedNumber(v);
            else if (name == "ValueLabelRef" || name == "ValueLabelId")
                f.valueLabelRef = v;
            else if (name == "Top")
                f.top = number(v, -1);
        } else if (up == "ValueLabelSet") {
            ProjectLabelSet& set = project.labelSets.back();
            if (name == "Type")
                set.type = std::string(trimmed(value));
            else if (set.id.empty())
                set.id = std::string(trimmed(value));
        } else if (up == "ValueLabel") {
            ProjectLabel& label = project.labelSets.back().labels.back();
            if (name == "Value")
                label.value = std::string(trimmed(value));
            else
                label.missing = equalNoCase(trimmed(value), "true") || trimmed(value) == "1";
        }
    }

    void beginRecords()
    {
        if (m_begun)
            return;
        m_begun = true;
        if (m_known)
            return;  // the first reading told the sink
        const std::size_t index = datasetIndex();
        if (Status s = m_sink.datasetBegins(m_result.project, m_result.datasets.back(), index); !s)
            stop(s.error());
    }

    void end(std::string_view name)
    {
        if (m_error || m_stack.empty())
            return;
        const std::string_view up = parent();
        if (m_texts && m_stack.size() > m_textsDepth && name != "Text") {
            popElement();  // an element inside a text, skipped as its start was
            return;
        }
        if ((m_texts && m_stack.size() == m_textsDepth) || (name == "Text" && m_texts && m_collect)) {
            if (!retain(m_text.size()))
                return;
        }
        if (name == "Text" && m_texts && m_collect) {
            m_texts->push_back({m_textLang, std::string(trimmed(m_text))});
            noteLanguage(m_textLang);
            m_hadTextChild = true;
        } else if (m_texts && m_stack.size() == m_textsDepth) {
            if (!m_hadTextChild && !trimmed(m_text).empty()) {
                m_texts->push_back({m_textsLang, std::string(trimmed(m_text))});
                noteLanguage(m_textsLang);
            }
            m_texts = nullptr;
        } else if (name == "Record" && m_inDataFile) {
            endRecord(m_text);
        } else if (m_collect && isProperty(name, up)) {
            setProperty(name, up, m_text);
        } else if (name == "Section" && m_inDataFile) {
            placeSection(m_result.datasets.back(), m_sectionFrom);
        } else if (name == "Records") {
            m_recordsOpen = false;
        } else if (name == "Field") {
            m_inField = false;
        } else if (name == "ValueLabel") {
            m_inLabel = false;
        } else if (name == "ValueLabelSet") {
            m_inSet = false;
        } else if (name == "DataFile" && m_inDataFile) {
            endDataset();
            m_inDataFile = false;
        }
        popElement();
    }

    // EpiData writes a record's values as its text alone: a record holding an element is in no
    // form it writes, and is refused rather than counted and left out of the new file.
    void refuseRecordElement(std::string_view element)
    {
        const Dataset& dataset = m_result.datasets.back();
        const long long record = dataset.records + 1;
        Error e = Error::found(Fault::projectRecordElement,
                               "il rekord " + std::to_string(record) + " dell'insieme di dati " + dataset.id +
                                   " (riga " + std::to_string(m_recordLine) + ") contiene l'elemento <" +
                                   std::string(element) + ">, che un rekord di EpiData non ha: nulla è convertito",
                               dataset.id);
        e.count = m_recordLine;
        e.limit = record;
        e.detail = std::string(element);
        stop(std::move(e));
    }

    void endRecord(std::string_view text)
    {
        ++m_result.datasets.back().records;
        if (m_collect) {
            const std::size_t index = datasetIndex();
            if (Status s = m_sink.record(shownProject(), shownDataset(index), index, text, m_status, m_recordLine); !s)
                stop(s.error());
        }
    }

    void endDataset()
    {
        const std::size_t index = datasetIndex();
        beginRecords();
        if (m_error)
            return;
        if (m_known ? !replayed(index) : m_recordsFirst && m_sink.wantsRecords(index)) {
            if (!m_known)
                m_deferred.push_back(index);  // ends in the second reading, after its records
            return;
        }
        if (Status s = m_sink.datasetEnds(shownProject(), shownDataset(index), index); !s)
            stop(s.error());
    }

    void popElement()
    {
        m_stack.pop_back();
        m_text.clear();
        // After a child of a Question, Caption or Label closes, gathering resumes for that
        // element; anywhere else it stays off until the next start tag asks for it.
        m_collect = m_texts && m_stack.size() == m_textsDepth;
    }

    void text(std::string_view t)
    {
        if (!m_collect || m_error)
            return;
        // Tested before appending, so the buffer never holds more than the limit, however many
        // calls the text arrives in.
        if (static_cast<long long>(m_text.size() + t.size()) > kMaxElementText) {
            stop(failure(Fault::projectTextTooLong,
                         "l'elemento " + (m_stack.empty() ? std::string() : m_stack.back()) + " del progetto supera " +
                             std::to_string(kMaxElementText >> 20) + " MB di testo",
                         kMaxElementText));
            return;
        }
        m_text += t;
    }

    ProjectSource& m_source;
    ProjectSink& m_sink;
    const ReadProject* m_known = nullptr;  // in a second reading, the first one's result
    std::vector<std::size_t> m_replayed;   // in a second reading, the datasets it delivers
    std::vector<std::size_t> m_deferred;   // of a first reading: the datasets read again
    bool m_sawSections = false, m_recordsFirst = false;
    XML_Parser m_parser = nullptr;
    ReadProject m_result;
    std::optional<Error> m_error;
    std::vector<std::string> m_stack;
    std::string m_text;
    bool m_collect = false;
    bool m_encrypted = false;
    bool m_inSet = false, m_inLabel = false, m_inDataFile = false, m_inField = false, m_begun = false;
    std::size_t m_sectionFrom = 0;
    Texts* m_texts = nullptr;  // where the texts of the open Question, Caption or Label go
    std::string m_textsLang, m_textLang;
    bool m_hadTextChild = false;
    std::size_t m_textsDepth = 0;
    std::string m_status;
    long long m_recordLine = 0;
    MarkupMeter m_meter;
    std::string m_buffer;  // the project's bytes read and not yet handled, from m_at
    std::size_t m_at = 0;
    bool m_eof = false, m_ended = false;  // the source is read whole; the parser has had it all
    bool m_quickRecords = true;  // the bytes are UTF-8: records may be read straight from them
    bool m_recordsOpen = false;  // inside a dataset's <Records>
    bool m_fast = false;         // reading its records straight from the bytes
    ScannedRecord m_scanned;
    long long m_skippedLines = 0;  // line ends read past the parser
    long long m_retained = 0;  // bytes of the structure kept, roughly
};

}  // namespace

Result<ReadProject> readProject(ProjectSource& source, ProjectSink& sink)
{
    Reader first(source, sink);
    auto read = first.run();
    if (!read || read->stopped || first.deferred().empty())
        return read;
    // Datasets whose records came before their fields: their records, now that the fields are known.
    auto again = source.again();
    if (!again)
        return again.error();
    Reader second(*again, sink, &*read, first.deferred());
    auto replay = second.run();
    if (!replay)
        return replay.error();
    read->stopped = replay->stopped;
    return read;
}

}  // namespace selvio::epx
