#pragma once
// Builds small .rec files from a table of fields and records, for tests that show a case
// better with the data in front of the reader than in a fixture file.

#include <string>
#include <string_view>
#include <vector>

namespace selvio::test {

// One field of the file's header: its name, width, question and places.
struct FieldRow {
    std::string name;      // up to 10 characters
    int width = 0;
    std::string question;  // question text
    int questionX = 1, questionY = 1, fieldX = 20, fieldY = 1;
    int type = 0, questionColour = 0, fieldColour = 0;
};

// One record: the values of its fields and its status mark.
struct RecordValues {
    std::vector<std::string> values;  // one per field of width > 0, padded or cut to the width
    bool deleted = false;
};

// The bytes of a well-formed .rec file (CR LF line ends) with `background` as colour.
std::string recFileBytes(const std::vector<FieldRow>& fields, const std::vector<RecordValues>& records,
                         int background = 1);

// A scratch folder for one test, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    // Writes `bytes` to `name` inside the folder and returns the full path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

// A fixture file of tests/fixtures.
std::string fixturePath(const std::string& name);
std::string readFile(const std::string& path);

// Empty when `actual` and `expected` hold the same bytes; otherwise their sizes and the first
// byte where they part, with a few bytes around it, for a failure message that stays short.
std::string byteDifference(std::string_view actual, std::string_view expected);

}  // namespace selvio::test
