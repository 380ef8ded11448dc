#pragma once
// Builds small .rec files from a table of fields and records, for tests that show a case
// better with the data in front of the reader than in a fixture file.

#include <string>
#include <vector>

namespace selvio::test {

struct FieldSpec {
    std::string name;      // up to 10 characters
    int width = 0;
    std::string question;  // question text
    int questionX = 1, questionY = 1, fieldX = 20, fieldY = 1;
    int type = 0, questionColour = 0, fieldColour = 0;
};

struct RecordSpec {
    std::vector<std::string> values;  // one per field of width > 0, padded or cut to the width
    bool deleted = false;
};

// The bytes of a well-formed .rec file (CR LF line ends) with `background` as colour.
std::string recFileBytes(const std::vector<FieldSpec>& fields, const std::vector<RecordSpec>& records,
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

std::string fixturePath(const std::string& name);
std::string readFile(const std::string& path);

}  // namespace selvio::test
