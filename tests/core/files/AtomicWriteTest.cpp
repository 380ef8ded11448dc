/*
 * Checks that a file written through AtomicWrite appears complete under its name or not at all. A
 * test begins a write on a target, appends or lets a library fill the temporary path, then
 * commits, drops the write or makes it fail, and looks at content, mode and folder listing. Each
 * test runs twice, with the temporary file unnamed and named, through a switch shared by the whole
 * process. Tests that give up rights or end by a signal do so in a child process and read its exit
 * status.
 */
#include "core/files/AtomicWrite.h"
#include "core/files/InterruptCleanup.h"

#include "RecFixture.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace selvio::files {
namespace {

using test::readFile;

// Sorted because a folder is listed in no fixed order. The full list is compared so that a
// leftover temporary file, whatever its name, is noticed.
std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Keeps the permission bits, with set-id and sticky, and drops the file type that st_mode also
    // holds.
    return st.st_mode & 07777;
}

// Each behaviour with the unnamed temporary file and with the named one of file systems
// that lack O_TMPFILE.
class AtomicWriteTest : public ::testing::TestWithParam<bool> {
protected:
    // The switch outlives the test object, so the destructor sets it back to unnamed for tests
    // that follow in the same process.
    AtomicWriteTest() { useUnnamedTemporaries(GetParam()); }
    ~AtomicWriteTest() override { useUnnamedTemporaries(true); }
    bool unnamed() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicWriteTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(AtomicWriteTest, NewFileGetsTheModeOfAnOrdinaryCreate)
{
    // An ordinary create asks for 0666 and the umask takes bits away: 0666 without 027 is 0640. A
    // temporary file is often made with 0600, which would show here as a wrong mode.
    const struct {
        mode_t umask, expected;
    } cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {0, 0666}};
    for (const auto& c : cases) {
        const test::TempDir dir;
        const std::string path = dir.path() + "/nuovo.rec";
        // The umask belongs to the whole process, so it is changed just around the write and
        // restored before any check can leave the test.
        const mode_t saved = ::umask(c.umask);
        const Status written = writeFileAtomically(path, "abc\r\n");
        ::umask(saved);
        ASSERT_TRUE(written) << written.error().message;
        EXPECT_EQ(readFile(path), "abc\r\n");
        EXPECT_EQ(modeOf(path), c.expected) << std::oct << "umask " << c.umask;
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"nuovo.rec"});
    }
}

TEST_P(AtomicWriteTest, ReplacedFileKeepsItsContentUntilCommitAndItsModeAfter)
{
    const test::TempDir dir;
    // The mode 0604, set next, is one that no umask of the usual kind gives, so finding it after
    // the commit shows that it was taken from the old file.
    const std::string path = dir.write("uscita.mtr", "vecchio");
    ::chmod(path.c_str(), 0604);
    auto write = AtomicWrite::begin(path);
    ASSERT_TRUE(write) << write.error().message;
    EXPECT_EQ(write->targetPath(), path);
    ASSERT_TRUE(write->append("nuovo "));
    // The old content must still be there after data has reached the disk, not just while it waits
    // in memory.
    ASSERT_TRUE(write->append(std::string(100000, 'x')));  // past the buffer: on disk already
    EXPECT_EQ(readFile(path), "vecchio");
    // The target, and the temporary file beside it when it is named.
    EXPECT_EQ(entries(dir.path()).size(), unnamed() ? 1u : 2u);
    ASSERT_TRUE(write->commit());
    EXPECT_EQ(readFile(path), "nuovo " + std::string(100000, 'x'));
    EXPECT_EQ(modeOf(path), 0604u);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"uscita.mtr"});
    // A committed write is finished: more data or a second commit is refused and the target stays
    // as it is.
    EXPECT_FALSE(write->append("dopo"));
    EXPECT_FALSE(write->commit());
}

TEST_P(AtomicWriteTest, LibraryWritesThroughTheTemporaryPath)
{
    const test::TempDir dir;
    const std::string path = dir.write("chart.jpg", "vecchio");
    auto write = AtomicWrite::begin(path);
    ASSERT_TRUE(write);
    {
        // As a library does: the file opened and written under the given name; a named one
        // may even be made anew.
        if (!unnamed())
            std::filesystem::remove(write->temporaryPath());
        // The stream is a temporary object, closed at the end of this statement, so its data is in
        // the file before commit() runs.
        std::ofstream(write->temporaryPath(), std::ios::binary | std::ios::trunc) << "immagine";
    }
    ASSERT_TRUE(write->commit());
    // The commit must take what is under the temporary path now. For a named file made anew that
    // is a different file from the one begin() opened.
    EXPECT_EQ(readFile(path), "immagine");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"chart.jpg"});
}

TEST_P(AtomicWriteTest, DroppedOrFailedWriteLeavesTheOldTargetAndNoTemporary)
{
    const test::TempDir dir;
    const std::string path = dir.write("dati.Sel.rec", "vecchio");
    {
        // The inner block ends the life of the write without a commit, and its destructor must
        // clean up.
        auto write = AtomicWrite::begin(path);
        ASSERT_TRUE(write);
        ASSERT_TRUE(write->append("mezzo record"));
    }
    EXPECT_EQ(readFile(path), "vecchio");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"dati.Sel.rec"});

    // The rename fails: the target became a folder that is not empty while the file was written.
    auto write = AtomicWrite::begin(path);
    ASSERT_TRUE(write);
    ASSERT_TRUE(write->append("nuovo"));
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    dir.write("dati.Sel.rec/dentro", "resta");
    const Status committed = write->commit();
    ASSERT_FALSE(committed);
    EXPECT_NE(committed.error().message.find("impossibile sostituire il file " + path), std::string::npos)
        << committed.error().message;
    // The write is still alive here, so commit() itself must have removed the temporary file when
    // it failed; the destructor has not run yet.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"dati.Sel.rec"});
    EXPECT_EQ(readFile(path + "/dentro"), "resta");
}

TEST_P(AtomicWriteTest, SymbolicLinkIsWrittenThrough)
{
    const test::TempDir dir;
    std::filesystem::create_directory(dir.path() + "/vero");
    // The mode 0640 is set on the real file, to be found again there after the write through the
    // link.
    const std::string real = dir.write("vero/dati.mtr", "vecchio");
    ::chmod(real.c_str(), 0640);
    const std::string link = dir.path() + "/dati.mtr";
    std::filesystem::create_symlink("vero/dati.mtr", link);  // relative to the link's folder
    const std::string dangling = dir.path() + "/nuovo.mtr";
    // This link points to a file that does not exist yet; the write must create it there and leave
    // the link in place.
    std::filesystem::create_symlink("vero/nuovo.mtr", dangling);

    auto write = AtomicWrite::begin(link);
    ASSERT_TRUE(write);
    if (!unnamed()) {
        // The temporary file belongs beside the real file: a rename works only within one file
        // system, and the link may lead to another.
        EXPECT_EQ(std::filesystem::path(write->temporaryPath()).parent_path(), dir.path() + "/vero");
    }
    ASSERT_TRUE(write->append("nuovo"));
    ASSERT_TRUE(write->commit());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(real), "nuovo");
    EXPECT_EQ(modeOf(real), 0640u);

    ASSERT_TRUE(writeFileAtomically(dangling, "creato"));
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(readFile(dir.path() + "/vero/nuovo.mtr"), "creato");
    EXPECT_EQ(entries(dir.path() + "/vero"), (std::vector<std::string>{"dati.mtr", "nuovo.mtr"}));
}

TEST_P(AtomicWriteTest, TargetsThatCannotBeWrittenAreRefused)
{
    const test::TempDir dir;
    std::filesystem::create_directory(dir.path() + "/cartella");
    // A link to itself, which can never be followed to an end.
    std::filesystem::create_symlink("anello", dir.path() + "/anello");
    const struct {
        std::string target;
        std::errc code;
        std::string message;
    } cases[] = {
        {dir.path() + "/manca/uscita.rec", std::errc::no_such_file_or_directory,
         "impossibile creare un file nella cartella " + dir.path() + "/manca: "},
        {dir.path() + "/cartella", std::errc::is_a_directory, "non è un file normale"},
        {dir.path() + "/cartella/", std::errc::is_a_directory, "impossibile scrivere il file"},
        {dir.path() + "/anello", std::errc::too_many_symbolic_link_levels, "impossibile seguire il collegamento"},
    };
    for (const auto& c : cases) {
        // The refusal comes from begin(), before the caller has produced any data.
        const auto write = AtomicWrite::begin(c.target);
        ASSERT_FALSE(write) << c.target;
        EXPECT_EQ(write.error().code, std::make_error_code(c.code)) << c.target;
        EXPECT_NE(write.error().message.find(c.message), std::string::npos) << write.error().message;
    }
    EXPECT_EQ(entries(dir.path() + "/cartella"), std::vector<std::string>{});
}

TEST_P(AtomicWriteTest, ReadOnlyFolderIsRefused)
{
    const test::TempDir dir;
    const std::string folder = dir.path() + "/solalettura";
    std::filesystem::create_directory(folder);
    // Written while the folder still allows it; the mode 0555 set below then forbids new names in
    // it. The outer folder gets 0755 so that a user without root rights can still reach the inner
    // one.
    const std::string path = dir.write("solalettura/dati.mtr", "vecchio");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    // In a child process, so that a test run by root can give up the right to write anywhere.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since after giving up the user the process may no longer change
        // its group. Status 3 tells a failure to give up the rights from a wrong answer of the
        // code, which is 1.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const auto write = AtomicWrite::begin(path);
        const Status created = writeFileAtomically(folder + "/nuovo.mtr", "x");
        // Both the replacement of an existing file and the creation of a new one must fail, and
        // for the same reason. The child leaves through _exit, so it does not run the parent's
        // destructors and delete the folder.
        const bool refused = !write && write.error().code == std::errc::permission_denied && !created &&
                             created.error().code == std::errc::permission_denied;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    // The folder has its write bit again by now, so that it can be removed at the end of the test.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(path), "vecchio");
    EXPECT_EQ(entries(folder), std::vector<std::string>{"dati.mtr"});
}

// A rename ignores the mode of the file it replaces: a file the user may not write, or one
// without its owner's write bit, is refused and kept.
TEST_P(AtomicWriteTest, WriteProtectedTargetsAreKept)
{
    const test::TempDir dir;
    ::chmod(dir.path().c_str(), 0777);  // a folder anyone may write: only the file protects itself
    // The first two lack the owner's write bit and are refused even for root, whom the system
    // would let write. In 0464 the group may write, which must not be enough. The 0644 file has
    // the owner's bit, so there the refusal depends on who is asking.
    const struct {
        const char* name;
        mode_t mode;
        bool unprivileged;
        std::string message;
    } cases[] = {
        {"sola-lettura.rec", 0444, false, "protetto dalla scrittura: Permission denied"},
        {"del-gruppo.rec", 0464, false, "protetto dalla scrittura: Permission denied"},
        {"di-root.rec", 0644, true, "impossibile sostituire il file"},
        {"di-root-444.rec", 0444, true, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(c.name, "vecchio");
        ::chmod(path.c_str(), c.mode);
        // Kept as a function so that the same check can run here or without privileges, as the
        // case needs.
        const auto refused = [&] {
            const Status written = writeFileAtomically(path, "nuovo");
            return !written && written.error().code == std::errc::permission_denied &&
                   written.error().message.find(c.message) != std::string::npos;
        };
        if (c.unprivileged)
            EXPECT_TRUE(test::passesUnprivileged(refused));
        else
            EXPECT_TRUE(refused());
        EXPECT_EQ(readFile(path), "vecchio");
        EXPECT_EQ(modeOf(path), c.mode);
    }
    // As many entries as cases: the refused writes left no temporary file.
    EXPECT_EQ(entries(dir.path()).size(), std::size(cases));
    // A file its owner may write is replaced as before.
    const std::string open = dir.write("scrivibile.rec", "vecchio");
    ::chmod(open.c_str(), 0644);
    EXPECT_TRUE(writeFileAtomically(open, "nuovo"));
    EXPECT_EQ(readFile(open), "nuovo");
}

// The temporary name stays within the folder's limit on a name, whatever the target's.
TEST_P(AtomicWriteTest, NamesUpToTheFolderLimitAreWritten)
{
    const test::TempDir dir;
    std::string accented;
    // Two bytes at a time up to 254, that is 127 letters; the final x makes 255, the longest name
    // common file systems accept.
    while (accented.size() < 254)
        accented += "\xC3\xA0";  // à, two bytes: the cut must not fall inside one
    accented += "x";
    // A temporary name made by adding to the target's name would pass the limit for the longer
    // ones, so it has to be shortened.
    for (const std::string& name : {std::string(238, 'a'), std::string(250, 'b'), std::string(255, 'c'), accented}) {
        SCOPED_TRACE(name.size());
        const std::string path = dir.path() + "/" + name;
        // The first write creates the file, the second replaces it, and the third is begun and
        // dropped at the end of the turn; all of them need a temporary name that fits.
        ASSERT_TRUE(writeFileAtomically(path, "vecchio"));
        ASSERT_TRUE(writeFileAtomically(path, "nuovo"));
        EXPECT_EQ(readFile(path), "nuovo");
        auto dropped = AtomicWrite::begin(path);
        ASSERT_TRUE(dropped);
    }
    EXPECT_EQ(entries(dir.path()).size(), 4u);
}

// A run ended by a signal in the middle of a write leaves the old target and nothing else,
// says so, and ends with 128 + the signal.
TEST_P(AtomicWriteTest, ASignalMidWriteLeavesNoTemporaryFile)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const test::TempDir dir;
        // The log has a folder of its own, so that the listing of the target's folder shows only
        // what the write left.
        const test::TempDir logs;
        const std::string path = dir.write("uscita.rec", "vecchio");
        const std::string log = logs.path() + "/stderr";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, STDERR_FILENO);
            // Set up before the write begins, so that the temporary file is covered from the
            // start.
            removeTemporariesOnInterrupt("prova");
            auto write = AtomicWrite::begin(path);
            // 200000 bytes do not fit in the buffer, so the signal finds data on disk. Status 2
            // means the write never got that far, and status 1, below, that the process survived
            // the signal.
            if (!write || !write->append(std::string(200000, 'x')))
                ::_exit(2);
            ::raise(signal);
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The process must exit by itself and not be killed by the signal, since only then is
        // there a status such as 130 for SIGINT, 143 for SIGTERM or 129 for SIGHUP.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"uscita.rec"});
        EXPECT_EQ(readFile(path), "vecchio");
        // The 21 characters are the program name given above and the fixed start of the message;
        // what follows differs by signal.
        EXPECT_EQ(readFile(log).substr(0, 21), "prova: interrupted by");
        EXPECT_NE(readFile(log).find("nothing was written\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace selvio::files
