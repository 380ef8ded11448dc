/*
 * Turns a seed into survey records. The constructor converts the word and town lists once;
 * appendNextRecord then draws a person, lays out the values in mask order and passes the text with
 * its status mark to recfile::appendRecordLines. Facts that several fields share are drawn first
 * and kept in Person, so those fields agree; the rest are drawn while the mask is walked. One
 * random source serves every draw, so adding, dropping or moving a draw shifts the values after
 * it. m_text and m_value are shared buffers that the next record overwrites.
 */
#include "SurveyGenerator.h"

#include "SurveyMask.h"
#include "SurveyWords.h"
#include "core/recfile/RecordLines.h"
#include "core/text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace selvio::data {

namespace {

using namespace std::chrono;

constexpr double kDeletedPercent = 3.0;

// One byte per character is what lets put measure widths with size(): Forlì takes six bytes in
// UTF-8 but five here, and a cut cannot split an accented letter.
std::vector<std::string> toCp1252(std::span<const std::string_view> words)
{
    std::vector<std::string> out;
    out.reserve(words.size());
    for (std::string_view word : words)
        out.push_back(text::utf8ToCp1252(word));
    return out;
}

// Appends `value` cut or padded with blanks to `width`, on the left or the right.
void put(std::string& out, std::string_view value, int width, bool rightAligned = false)
{
    const auto w = static_cast<std::size_t>(width);
    // The cut comes first because w - value.size() is unsigned and would wrap for a longer value.
    // It keeps the leading characters, whichever side is padded.
    if (value.size() > w)
        value = value.substr(0, w);
    if (rightAligned)
        out.append(w - value.size(), ' ');
    out += value;
    if (!rightAligned)
        out.append(w - value.size(), ' ');
}

void putNumber(std::string& out, long long value, int width)
{
    // Room for any long long, 19 digits and a sign. to_chars writes no terminator, so the length
    // comes from its end pointer.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    put(out, std::string_view(buffer, static_cast<std::size_t>(end - buffer)), width, true);
}

// Two digits with a leading zero.
void appendTwoDigits(std::string& out, unsigned value)
{
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// Takes no width: dd/mm/yyyy is 10 characters, the width both date fields have in the mask.
void putDate(std::string& out, year_month_day date)
{
    appendTwoDigits(out, static_cast<unsigned>(date.day()));
    out += '/';
    appendTwoDigits(out, static_cast<unsigned>(date.month()));
    out += '/';
    const int year = static_cast<int>(date.year());
    appendTwoDigits(out, static_cast<unsigned>(year / 100));
    appendTwoDigits(out, static_cast<unsigned>(year % 100));
}

void putYesNo(std::string& out, bool yes)
{
    out += yes ? 's' : 'n';
}

// The plain capital letter of a Windows-1252 letter (accents dropped), or 0 for a character
// that is not a letter: what the tax code is built from.
char plainCapital(char c)
{
    // Upper-casing first leaves only capitals to test: the ü of Müller becomes 0xDC, in the last
    // range below, and gives U.
    const auto u = static_cast<unsigned char>(text::upperCp1252(c));
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u);
    if (u >= 0xC0 && u <= 0xC5) return 'A';
    if (u >= 0xC8 && u <= 0xCB) return 'E';
    if (u >= 0xCC && u <= 0xCF) return 'I';
    if (u >= 0xD2 && u <= 0xD6) return 'O';
    if (u >= 0xD9 && u <= 0xDC) return 'U';
    return 0;
}

bool isVowel(char c)
{
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// Three letters of a surname or first name as the tax code takes them: consonants, then
// vowels, then X; a first name with four or more consonants gives its first, third and fourth.
void appendNameCode(std::string& out, std::string_view word, bool firstName)
{
    char consonants[32];
    char vowels[32];
    std::size_t nc = 0, nv = 0;
    for (char c : word) {
        // Spaces and apostrophes give 0 and are skipped, so De Luca counts as D, L, C and its
        // vowels.
        const char letter = plainCapital(c);
        if (letter == 0)
            continue;
        if (isVowel(letter)) {
            if (nv < sizeof vowels)
                vowels[nv++] = letter;
        } else if (nc < sizeof consonants) {
            consonants[nc++] = letter;
        }
    }
    // Francesco has the consonants F, R, N, C, S, C and gives FNC; Marco has only three and goes
    // on to the general rule, MRC.
    if (firstName && nc >= 4) {
        out += consonants[0];
        out += consonants[2];
        out += consonants[3];
        return;
    }
    // One counter runs through the three loops, so each fills only what the one before left: Luca
    // gives L, C, then U.
    std::size_t taken = 0;
    for (std::size_t i = 0; i < nc && taken < 3; ++i, ++taken)
        out += consonants[i];
    for (std::size_t i = 0; i < nv && taken < 3; ++i, ++taken)
        out += vowels[i];
    for (; taken < 3; ++taken)
        out += 'X';
}

// The check letter of the first 15 characters of a tax code.
char taxCodeCheck(std::string_view code15)
{
    // Values of the characters in odd positions (1st, 3rd, ...), for 0-9 and A-Z alike.
    constexpr int kOdd[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18,
                              20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    int sum = 0;
    for (std::size_t i = 0; i < code15.size(); ++i) {
        const char c = code15[i];
        // A digit and the letter of the same rank share an index (0 and A, 1 and B), so one table
        // serves both. Other characters would index outside it. i counts from 0, so even i are the
        // odd positions: RSS gives 8 + 18 + 12 = 38, and 38 % 26 = 12 is M.
        const int index = c >= '0' && c <= '9' ? c - '0' : c - 'A';
        sum += i % 2 == 0 ? kOdd[index] : index;
    }
    return static_cast<char>('A' + sum % 26);
}

}  // namespace

// The pointers refer to entries of the generator's own lists, which stay unchanged after the
// constructor, so a Person must not outlive its generator.
struct SurveyGenerator::Person {
    bool female = false;
    const std::string* surname = nullptr;
    const std::string* firstName = nullptr;
    const Town* town = nullptr;
    year_month_day birth{};
    year_month_day interview{};
    int age = 0;
    int heightCm = 0;
    int weightTenths = 0;
    bool smoker = false;
};

SurveyGenerator::SurveyGenerator(std::uint64_t seed)
    : m_rng(seed),
      m_surnames(toCp1252(surnames())),
      m_maleNames(toCp1252(maleNames())),
      m_femaleNames(toCp1252(femaleNames())),
      m_streets(toCp1252(streets())),
      m_notes(toCp1252(notePhrases()))
{
    // Running sums turn the weights into ranges: 30, 24 and 18 become 30, 54 and 72. The type is
    // written data::Town because plain Town means the nested struct here.
    int total = 0;
    for (const data::Town& town : towns()) {
        m_towns.push_back({text::utf8ToCp1252(town.name), std::string(town.province),
                           std::string(town.cap), std::string(town.code)});
        total += town.weight;
        m_townWeights.push_back(total);
    }
    m_text.reserve(static_cast<std::size_t>(surveyRecordLength()) + 16);
    m_value.reserve(128);
}

int SurveyGenerator::sumOf(int draws, int lo, int hi)
{
    int sum = 0;
    for (int i = 0; i < draws; ++i)
        sum += m_rng.between(lo, hi);
    return sum;
}

void SurveyGenerator::drawPerson(Person& p)
{
    p.female = m_rng.chance(52);
    p.surname = &pick(m_surnames);
    // Either branch takes exactly one draw, so the sex does not shift the draws that follow.
    p.firstName = p.female ? &pick(m_femaleNames) : &pick(m_maleNames);
    const auto draw = static_cast<int>(m_rng.below(static_cast<std::uint32_t>(m_townWeights.back())));
    // Finds the first running sum above the draw: 29 gives the first town (sum 30), 30 the second
    // (sum 54). The draw is below the last sum, so the search cannot reach the end.
    const auto town = std::upper_bound(m_townWeights.begin(), m_townWeights.end(), draw) - m_townWeights.begin();
    p.town = &m_towns[static_cast<std::size_t>(town)];

    constexpr sys_days kFirstInterview = 2024y / March / 1;
    constexpr sys_days kFirstBirth = 1928y / January / 1;
    // Day offsets run from 0 to 274, so interviews fall between 1 March and 30 November 2024.
    const sys_days interview = kFirstInterview + days(m_rng.below(275));
    // Adults only: born at least 18 years before the first interview day.
    const sys_days latestBirth = sys_days(2006y / February / 28);
    const sys_days birth = kFirstBirth + days(m_rng.below(static_cast<std::uint32_t>((latestBirth - kFirstBirth).count())));
    p.birth = year_month_day(birth);
    p.interview = year_month_day(interview);
    // The difference of the years is one too high until the birthday comes round: born 30 November
    // 1980 and interviewed 1 March 2024 gives 44, then 43.
    p.age = static_cast<int>(p.interview.year()) - static_cast<int>(p.birth.year());
    if (month_day(p.interview.month(), p.interview.day()) < month_day(p.birth.month(), p.birth.day()))
        --p.age;

    // Rough bell curves from sums of uniform draws.
    const int spread = sumOf(3, 0, 12);
    p.heightCm = (p.female ? 146 : 158) + spread - (p.age > 70 ? 3 : 0);
    const int bmiTenths = 180 + sumOf(2, 0, 60) + m_rng.between(0, 40);
    // Index = kg / m², so tenths of a kilo are index tenths x cm² / 10000: 250 and 170 cm give
    // 7225000 / 10000 = 722, or 72.2 kg. Dividing last keeps the precision, and the largest
    // product, about 12.8 million, fits an int.
    p.weightTenths = bmiTenths * p.heightCm * p.heightCm / 10000;
    p.smoker = m_rng.chance(p.female ? 18 : 26);
}

// Joins 3 + 3 letters of the names, 2 digits of year, a month letter, 2 of day, 4 of town code and
// the check letter: 16 characters, matching the mask. Women have 40 added to the day, so the 5th
// is written 45. The check letter must come last, since it is computed from the 15 before it.
void SurveyGenerator::appendTaxCode(const Person& p)
{
    m_value.clear();
    appendNameCode(m_value, *p.surname, false);
    appendNameCode(m_value, *p.firstName, true);
    appendTwoDigits(m_value, static_cast<unsigned>(static_cast<int>(p.birth.year()) % 100));
    m_value += "ABCDEHLMPRST"[static_cast<unsigned>(p.birth.month()) - 1];
    appendTwoDigits(m_value, static_cast<unsigned>(p.birth.day()) + (p.female ? 40 : 0));
    m_value += p.town->code;
    m_value += taxCodeCheck(m_value);
    put(m_text, m_value, 16);
}

// Leaves 60 notes in a hundred blank and joins one to three phrases in the others. The length 90
// is the NOTE width of the mask, and the two must change together.
void SurveyGenerator::appendNote()
{
    m_value.clear();
    if (m_rng.chance(60)) {
        put(m_text, m_value, 90);
        return;
    }
    const int phrases = m_rng.between(1, 3);
    for (int i = 0; i < phrases; ++i) {
        const std::string& phrase = pick(m_notes);
        // Counts what the phrase needs beyond its own letters. One that does not fit ends the note
        // instead of being cut, and no further phrase is drawn.
        const std::size_t extra = m_value.empty() ? phrase.size() + 1 : phrase.size() + 3;
        if (m_value.size() + extra > 90)
            break;
        // The full stop stays last while text goes in before it: "." becomes "A.", then "A; ." and
        // "A; B.".
        if (!m_value.empty())
            m_value.insert(m_value.size() - 1, "; ");  // before the full stop
        else
            m_value += '.';
        m_value.insert(m_value.size() - 1, phrase);
    }
    put(m_text, m_value, 90);
}

// Nothing separates the values, so each case must append exactly the width of its entry; a field
// without a case would add nothing and move all later ones to the left. Headings have width 0 and
// add nothing.
void SurveyGenerator::buildRecordText(const Person& p)
{
    m_text.clear();
    for (const MaskEntry& entry : surveyMask()) {
        const int w = entry.width;
        switch (entry.field) {
        case SurveyField::Titolo:
        case SurveyField::SezioneA:
        case SurveyField::SezioneB:
        case SurveyField::SezioneC:
            break;
        case SurveyField::Id: putNumber(m_text, m_number, w); break;
        case SurveyField::CodFisc: appendTaxCode(p); break;
        case SurveyField::Cognome: put(m_text, *p.surname, w); break;
        case SurveyField::Nome: put(m_text, *p.firstName, w); break;
        case SurveyField::Sesso: m_text += p.female ? 'F' : 'M'; break;
        case SurveyField::DataNasc: putDate(m_text, p.birth); break;
        case SurveyField::Eta: putNumber(m_text, p.age, w); break;
        case SurveyField::Indirizzo:
            m_value = pick(m_streets);
            m_value += ' ';
            m_value += std::to_string(m_rng.between(1, 180));
            put(m_text, m_value, w);
            break;
        case SurveyField::Cap: put(m_text, p.town->cap, w); break;
        case SurveyField::Comune: put(m_text, p.town->name, w); break;
        case SurveyField::Provincia: put(m_text, p.town->province, w); break;
        case SurveyField::Telefono:
            m_value.clear();
            // Eight in a hundred stay blank; the others get a first digit and nine more, which
            // fill the width of 10.
            if (!m_rng.chance(8)) {
                m_value += m_rng.chance(65) ? '3' : '0';
                for (int i = 0; i < 9; ++i)
                    m_value += static_cast<char>('0' + m_rng.below(10));
            }
            put(m_text, m_value, w);
            break;
        case SurveyField::Peso:
            if (m_rng.chance(3)) {
                put(m_text, {}, w);
            } else {
                // The tenths are split by hand, so no locale or rounding is involved: 722 gives
                // 72.2, padded on the left to five characters.
                m_value = std::to_string(p.weightTenths / 10) + '.' + static_cast<char>('0' + p.weightTenths % 10);
                put(m_text, m_value, w, true);
            }
            break;
        case SurveyField::Altezza:
            if (m_rng.chance(2))
                put(m_text, {}, w);
            else
                putNumber(m_text, p.heightCm, w);
            break;
        case SurveyField::Fumo: putYesNo(m_text, p.smoker); break;
        case SurveyField::Sigarette:
            // A non-smoker gets blanks and not 0; a smoker gets 1 to 27, most often near 14.
            if (p.smoker)
                putNumber(m_text, 1 + sumOf(2, 0, 13), w);
            else
                put(m_text, {}, w);
            break;
        case SurveyField::Alcol: putNumber(m_text, sumOf(2, 0, 1) + m_rng.between(0, 1), w); break;
        case SurveyField::AttFisica: putNumber(m_text, m_rng.between(1, 4), w); break;
        case SurveyField::Salute:
            if (m_rng.chance(2))
                put(m_text, {}, w);
            else
                putNumber(m_text, std::clamp(1 + sumOf(2, 0, 2) - p.age / 60, 1, 5), w);
            break;
        // The chance grows with age: at 60 it is 5 + 30 = 35 percent here and 2 + 9 = 11 percent
        // for diabetes.
        case SurveyField::Ipertens: putYesNo(m_text, m_rng.chance(5 + p.age * 0.5)); break;
        case SurveyField::Diabete: putYesNo(m_text, m_rng.chance(2 + p.age * 0.15)); break;
        case SurveyField::Farmaci: putNumber(m_text, m_rng.between(0, 1 + p.age / 12), w); break;
        case SurveyField::Medico:
        {
            const bool doctorFemale = m_rng.chance(45);
            m_value = doctorFemale ? "Dott.ssa " : "Dott. ";
            m_value += pick(m_surnames);
            m_value += ' ';
            // front() is a whole letter because the names are already in a one-byte encoding.
            m_value += pick(doctorFemale ? m_femaleNames : m_maleNames).front();
            m_value += '.';
            put(m_text, m_value, w);
            break;
        }
        case SurveyField::DataInt: putDate(m_text, p.interview); break;
        case SurveyField::Intervist: putNumber(m_text, m_rng.between(101, 118), w); break;
        case SurveyField::Note: appendNote(); break;
        }
    }
}

void SurveyGenerator::appendNextRecord(std::string& out)
{
    // Counted before the text is built, since the ID field prints it; the first record is 1.
    ++m_number;
    Person person;
    drawPerson(person);
    buildRecordText(person);
    const char status = m_rng.chance(kDeletedPercent) ? recfile::kDeletedMark : recfile::kContinuationMark;
    recfile::appendRecordLines(out, m_text, status);
}

// With zero or negative `records` the result is the header alone.
std::string surveyFileBytes(long long records, std::uint64_t seed)
{
    std::string out = surveyHeaderText();
    SurveyGenerator generator(seed);
    for (long long i = 0; i < records; ++i)
        generator.appendNextRecord(out);
    return out;
}

}  // namespace selvio::data
