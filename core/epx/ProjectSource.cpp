/*
 * Turns a project file or a string of bytes into one stream of XML bytes, whatever the packing.
 * openInput() reads the first four bytes through a RawInput, picks a Reader by them and hands the
 * input over; ProjectSource then only forwards its calls to that Reader. The plain and gzip
 * readers go on from those four bytes, while the zip reader starts again by position. open() and
 * ofBytes() go through reopenable(), which leaves in the source a closure that repeats the opening
 * for again(). Sources of one file use duplicates of one descriptor and so share its file
 * position.
 */
#include "ProjectSource.h"

#include "core/files/RegularFile.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace selvio::epx {

namespace {

// Up to this much output the ratio is not tested: 1,000 bytes that give 1,048,576 pass, though
// that is over 1,000 times.
constexpr long long kFreeExpansionBytes = 1024 * 1024;
constexpr std::size_t kChunk = 64 * 1024;

Error archiveError(std::string what)
{
    return Error::found(Fault::projectArchive, "archivio .epz non leggibile: " + what, what);
}

Error expandsTooMuch()
{
    Error e = Error::found(Fault::projectExpands,
                           "l'archivio .epz si espande oltre " + std::to_string(kMaxExpansion) +
                               " volte: rifiutato come bomba di compressione");
    e.limit = kMaxExpansion;
    return e;
}

// The division drops the remainder, so refusal starts at 401 whole times: from 10,000 compressed
// bytes 4,009,999 produced give 400 and pass, 4,010,000 give 401 and are refused. The floor of 1
// keeps a compressed size of zero from dividing by zero.
bool expandsTooMuch(long long produced, long long compressed)
{
    return produced > kFreeExpansionBytes && produced / std::max(compressed, 1LL) > kMaxExpansion;
}

// Bytes as they lie in the file, or in memory.
class RawInput {
public:
    // Takes ownership of `fd`, closed by the destructor unless releaseFd() has given it away. A
    // negative m_fd is what marks an input in memory.
    explicit RawInput(int fd) : m_fd(fd) {}
    explicit RawInput(std::string bytes) : m_bytes(std::move(bytes)) {}
    RawInput(const RawInput&) = delete;
    RawInput& operator=(const RawInput&) = delete;
    ~RawInput()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    Result<std::size_t> read(char* into, std::size_t size)
    {
        if (m_fd < 0) {
            const std::size_t n = std::min(size, m_bytes.size() - static_cast<std::size_t>(m_consumed));
            std::memcpy(into, m_bytes.data() + m_consumed, n);
            m_consumed += static_cast<long long>(n);
            return n;
        }
        // A signal may interrupt the read before any byte arrives; only then is it tried again. A
        // short count is a success, and 0 is the end of the file.
        for (;;) {
            const ssize_t n = ::read(m_fd, into, size);
            if (n >= 0) {
                m_consumed += n;
                return static_cast<std::size_t>(n);
            }
            if (errno != EINTR)
                return Error::fromErrno(errno);
        }
    }
    long long consumed() const { return m_consumed; }
    // A file whose size cannot be asked counts as 0 bytes long.
    long long size() const
    {
        if (m_fd < 0)
            return static_cast<long long>(m_bytes.size());
        struct stat st {};
        return ::fstat(m_fd, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    }
    // The caller must close the descriptor from here on. This object then looks like an input in
    // memory with no bytes but with its old count, so it must not be read or asked its size
    // afterwards.
    int releaseFd()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    std::string& bytes() { return m_bytes; }

private:
    int m_fd = -1;
    std::string m_bytes;
    long long m_consumed = 0;
};

}  // namespace

// What each kind of packing provides. A read() that gives 0 means the end of the XML, so a reader
// with more to come must give at least one byte; fewer than `size` is allowed at any time.
class ProjectSource::Reader {
public:
    virtual ~Reader() = default;
    virtual Result<std::size_t> read(char* into, std::size_t size) = 0;
    virtual long long consumed() const = 0;
    virtual long long fileSize() const = 0;
};

namespace {

// The XML as it is, after the bytes already read to tell the kind.
class PlainReader final : public ProjectSource::Reader {
public:
    PlainReader(std::unique_ptr<RawInput> input, std::string head) : m_input(std::move(input)), m_head(std::move(head)) {}
    Result<std::size_t> read(char* into, std::size_t size) override
    {
        // The head goes out alone, without topping up from the file: a first read of 65,536 bytes
        // gives just the 4 bytes of the head. consumed() has counted them already, since they came
        // through the same RawInput.
        if (m_at < m_head.size()) {
            const std::size_t n = std::min(size, m_head.size() - m_at);
            std::memcpy(into, m_head.data() + m_at, n);
            m_at += n;
            return n;
        }
        return m_input->read(into, size);
    }
    long long consumed() const override { return m_input->consumed(); }
    long long fileSize() const override { return m_input->size(); }

private:
    std::unique_ptr<RawInput> m_input;
    std::string m_head;
    std::size_t m_at = 0;
};

// A gzip stream (members one after the other are read as one), inflated as it is read.
class GzipReader final : public ProjectSource::Reader {
public:
    GzipReader(std::unique_ptr<RawInput> input, std::string head)
        : m_input(std::move(input)), m_buffer(std::move(head))
    {
        // zlib keeps a pointer into m_buffer, so the buffer may change only when avail_in is 0,
        // and the object must not be copied.
        m_stream.next_in = reinterpret_cast<Bytef*>(m_buffer.data());
        m_stream.avail_in = static_cast<uInt>(m_buffer.size());
        // 15 is zlib's largest window and the added 16 makes it accept the gzip wrapping alone.
        m_ready = inflateInit2(&m_stream, 15 + 16) == Z_OK;
    }
    GzipReader(const GzipReader&) = delete;
    GzipReader& operator=(const GzipReader&) = delete;
    ~GzipReader() override
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }

    Result<std::size_t> read(char* into, std::size_t size) override
    {
        if (!m_ready)
            return archiveError("zlib did not start");
        m_stream.next_out = reinterpret_cast<Bytef*>(into);
        // zlib counts in uInt, so a larger request is cut to 1 GiB rather than wrapped.
        const auto want = static_cast<uInt>(std::min<std::size_t>(size, 1U << 30));
        m_stream.avail_out = want;
        // Goes round until some output exists, because inflate may take input, such as a gzip
        // header, and give nothing, and a 0 returned then would be taken for the end of the XML.
        while (m_stream.avail_out == want && !m_ended) {
            if (m_stream.avail_in == 0) {
                m_buffer.resize(kChunk);
                auto n = m_input->read(m_buffer.data(), m_buffer.size());
                if (!n)
                    return n.error();
                if (*n == 0) {
                    // The end of the file is a proper end only between members; inside one the
                    // stream was truncated.
                    if (m_inMember)
                        return archiveError("the gzip stream is cut short");
                    m_ended = true;
                    break;
                }
                m_stream.next_in = reinterpret_cast<Bytef*>(m_buffer.data());
                m_stream.avail_in = static_cast<uInt>(*n);
            }
            m_inMember = true;
            const int rc = inflate(&m_stream, Z_NO_FLUSH);
            // The reset keeps next_in and avail_in, so bytes left in the buffer start the next
            // member. With none left, the next turn reads the file and, at its end, finishes
            // cleanly because m_inMember is false.
            if (rc == Z_STREAM_END) {
                m_inMember = false;
                inflateReset(&m_stream);
            } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
                return archiveError(std::string("the gzip stream is damaged: ") +
                                    (m_stream.msg ? m_stream.msg : "zlib error " + std::to_string(rc)));
            }
        }
        const std::size_t produced = want - m_stream.avail_out;
        m_produced += static_cast<long long>(produced);
        // The ratio is taken against the compressed bytes read so far, not the file's size, so it
        // is tested as the stream goes. A refusal drops the piece just inflated: the caller gets
        // the error alone.
        if (expandsTooMuch(m_produced, m_input->consumed()))
            return expandsTooMuch();
        return produced;
    }
    long long consumed() const override { return m_input->consumed(); }
    long long fileSize() const override { return m_input->size(); }

private:
    std::unique_ptr<RawInput> m_input;
    std::string m_buffer;
    z_stream m_stream{};
    bool m_ready = false, m_inMember = false, m_ended = false;
    long long m_produced = 0;
};

bool endsWithEpx(std::string_view name)
{
    if (name.size() < 4 || name.back() == '/')
        return false;
    std::string ext(name.substr(name.size() - 4));
    // The unsigned char matters: std::tolower is undefined for the negative values a plain char
    // may hold in a non-ASCII name.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".epx";
}

// The archive's bytes as minizip reads them, by position: the file through its descriptor,
// or the bytes in memory. minizip reads a zip from its end, so it needs to seek.
struct ArchiveBytes {
    int fd = -1;
    std::string bytes;
    long long size = 0;
    long long at = 0;
    bool failed = false;

    ~ArchiveBytes()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Nothing is opened here: the ArchiveBytes given as `opaque` becomes the stream that minizip
// passes to the other callbacks.
voidpf ZCALLBACK archiveOpen(voidpf opaque, const void*, int)
{
    return opaque;
}

// Gives at most what lies between `at` and the end, 0 at the end. pread() takes its own offset, so
// the descriptor's position, shared with its duplicates, is neither used nor moved. A read error
// gives the bytes got so far and sets `failed` for archiveFailed(); a file that ends early only
// gives a short count.
uLong ZCALLBACK archiveRead(voidpf, voidpf stream, void* into, uLong size)
{
    auto& a = *static_cast<ArchiveBytes*>(stream);
    const long long want = std::min<long long>(static_cast<long long>(size), std::max(a.size - a.at, 0LL));
    if (want <= 0)
        return 0;
    if (a.fd < 0) {
        std::memcpy(into, a.bytes.data() + a.at, static_cast<std::size_t>(want));
        a.at += want;
        return static_cast<uLong>(want);
    }
    long long got = 0;
    while (got < want) {
        const ssize_t n = ::pread(a.fd, static_cast<char*>(into) + got, static_cast<std::size_t>(want - got), a.at + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            a.failed = n < 0;
            break;
        }
        got += n;
    }
    a.at += got;
    return static_cast<uLong>(got);
}

ZPOS64_T ZCALLBACK archiveTell(voidpf, voidpf stream)
{
    return static_cast<ZPOS64_T>(static_cast<ArchiveBytes*>(stream)->at);
}

long ZCALLBACK archiveSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto& a = *static_cast<ArchiveBytes*>(stream);
    // Tested while still unsigned, so that the cast below cannot turn a huge offset negative and
    // the sums cannot overflow.
    if (offset > static_cast<ZPOS64_T>(a.size))
        return -1;
    const auto by = static_cast<long long>(offset);
    long long to = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: to = by; break;
    case ZLIB_FILEFUNC_SEEK_CUR: to = a.at + by; break;
    case ZLIB_FILEFUNC_SEEK_END: to = a.size + by; break;
    default: return -1;
    }
    // The end itself is a valid place, beyond it is not: with 1,000 bytes and `at` 900, moving on
    // by 100 works and by 200 fails, leaving `at` as it was.
    if (to < 0 || to > a.size)
        return -1;
    a.at = to;
    return 0;
}

// The ArchiveBytes belongs to the ZipReader, whose member it is, so minizip's closing must not
// free it or close its descriptor.
int ZCALLBACK archiveClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK archiveFailed(voidpf, voidpf stream)
{
    return static_cast<ArchiveBytes*>(stream)->failed ? 1 : 0;
}

std::string unzipErrorText(int code)
{
    switch (code) {
    case UNZ_BADZIPFILE: return "the zip archive is damaged";
    case UNZ_CRCERROR: return "an entry of the zip archive fails its check sum";
    case UNZ_ERRNO: return "the zip archive could not be read";
    default: return "the zip archive could not be read (minizip error " + std::to_string(code) + ")";
    }
}

// The one .epx of a zip archive, inflated as it is read (minizip, which needs only zlib).
class ZipReader final : public ProjectSource::Reader {
public:
    // Runs before m_archive is destroyed, which minizip may still use while closing. It also
    // cleans up after an open() that failed halfway, hence the two tests.
    ~ZipReader() override
    {
        if (m_zip) {
            if (m_entryOpen)
                unzCloseCurrentFile(m_zip);
            unzClose(m_zip);
        }
    }

    static Result<std::unique_ptr<ProjectSource::Reader>> open(std::unique_ptr<RawInput> input)
    {
        auto reader = std::make_unique<ZipReader>();
        ArchiveBytes& a = reader->m_archive;
        // The size must be taken before the descriptor is released, after which the input would
        // answer 0.
        a.size = input->size();
        if (std::string& bytes = input->bytes(); !bytes.empty())
            a.bytes = std::move(bytes);
        else
            a.fd = input->releaseFd();
        zlib_filefunc64_def io{};
        io.zopen64_file = archiveOpen;
        io.zread_file = archiveRead;
        io.ztell64_file = archiveTell;
        io.zseek64_file = archiveSeek;
        io.zclose_file = archiveClose;
        io.zerror_file = archiveFailed;
        // minizip keeps this address for as long as the archive is open. The ZipReader lives on
        // the heap and only its pointer moves, so the address stays good.
        io.opaque = &a;
        reader->m_zip = unzOpen2_64("archive", &io);
        if (!reader->m_zip)
            return archiveError("the file is not a zip archive that can be read");

        bool found = false;
        unz_file_info64 chosen{};
        // A std::string has a zero after its 512 bytes, so c_str() ends there even if a name fills
        // the whole buffer.
        std::string name(512, '\0');
        for (int rc = unzGoToFirstFile(reader->m_zip); rc == UNZ_OK; rc = unzGoToNextFile(reader->m_zip)) {
            unz_file_info64 info{};
            if (unzGetCurrentFileInfo64(reader->m_zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                        nullptr, 0) != UNZ_OK)
                return archiveError(unzipErrorText(UNZ_BADZIPFILE));
            if (!endsWithEpx(std::string_view(name.c_str())))
                continue;
            // The walk goes on to the last entry after a match, so that a second .epx is refused
            // rather than ignored.
            if (found)
                return archiveError("the zip archive holds more than one .epx file");
            found = true;
            chosen = info;
            // minizip has one current entry, which the rest of the walk moves away; the saved
            // position brings it back below.
            if (unzGetFilePos64(reader->m_zip, &reader->m_position) != UNZ_OK)
                return archiveError(unzipErrorText(UNZ_BADZIPFILE));
        }
        if (!found)
            return archiveError("the zip archive holds no .epx file");
        if (unzGoToFilePos64(reader->m_zip, &reader->m_position) != UNZ_OK)
            return archiveError(unzipErrorText(UNZ_BADZIPFILE));
        if (const int rc = unzOpenCurrentFile(reader->m_zip); rc != UNZ_OK)
            return archiveError(unzipErrorText(rc));
        // Set only once the entry is open, as the destructor closes it on this flag.
        reader->m_entryOpen = true;
        reader->m_compressed = static_cast<long long>(chosen.compressed_size);
        reader->m_expanded = static_cast<long long>(chosen.uncompressed_size);
        return std::unique_ptr<ProjectSource::Reader>(std::move(reader));
    }

    Result<std::size_t> read(char* into, std::size_t size) override
    {
        // The count comes back as an int, negative for an error, so the request is held to 1 GiB.
        const int n = unzReadCurrentFile(m_zip, into, static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30)));
        if (n < 0)
            return archiveError(unzipErrorText(n));
        m_produced += n;
        // Unlike gzip, the measure is the compressed size the archive states for the entry, fixed
        // from the start.
        if (expandsTooMuch(m_produced, m_compressed))
            return expandsTooMuch();
        return static_cast<std::size_t>(n);
    }
    // The progress follows the share of the entry given.
    long long consumed() const override
    {
        if (m_expanded <= 0)
            return 0;
        return static_cast<long long>(static_cast<double>(m_archive.size) *
                                      static_cast<double>(std::min(m_produced, m_expanded)) /
                                      static_cast<double>(m_expanded));
    }
    long long fileSize() const override { return m_archive.size; }

private:
    ArchiveBytes m_archive;
    unzFile m_zip = nullptr;
    unz64_file_pos m_position{};
    bool m_entryOpen = false;
    long long m_compressed = 0, m_expanded = 0, m_produced = 0;
};

Result<ProjectSource> openInput(std::unique_ptr<RawInput> input);

}  // namespace

ProjectSource::ProjectSource(std::unique_ptr<Reader> reader) : m_reader(std::move(reader)) {}
// Defaulted here and not in the header, because unique_ptr can destroy a Reader only where that
// type is complete.
ProjectSource::ProjectSource(ProjectSource&&) noexcept = default;
ProjectSource& ProjectSource::operator=(ProjectSource&&) noexcept = default;
ProjectSource::~ProjectSource() = default;

// A source that has been moved from has no reader and must not be read or asked its progress.
Result<std::size_t> ProjectSource::read(char* into, std::size_t size)
{
    return m_reader->read(into, size);
}

long long ProjectSource::consumed() const
{
    return m_reader->consumed();
}

long long ProjectSource::fileSize() const
{
    return m_reader->fileSize();
}

namespace {

// Takes the input at its first byte and owns it from then on. Whatever has neither a zip nor a
// gzip signature, an empty input included, goes out as plain XML for the XML reader to judge.
Result<ProjectSource> openInput(std::unique_ptr<RawInput> input)
{
    std::string head(4, '\0');
    std::size_t got = 0;
    // One read may give fewer than four bytes before the end, so it is repeated; a shorter input
    // leaves a shorter head.
    while (got < head.size()) {
        auto n = input->read(head.data() + got, head.size() - got);
        if (!n)
            return n.error();
        if (*n == 0)
            break;
        got += *n;
    }
    head.resize(got);
    // The second signature is that of a zip without entries, which ZipReader::open() then refuses
    // for holding no .epx.
    if (head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06")) {
        // minizip reads the archive from its end: it gets the whole file again.
        if (!input->bytes().empty() || input->size() == 0) {
            auto zip = ZipReader::open(std::move(input));
            if (!zip)
                return zip.error();
            return ProjectSource(std::move(*zip));
        }
        // A file: minizip reads it through its descriptor, by position.
        if (const int fd = input->releaseFd(); ::lseek(fd, 0, SEEK_SET) < 0) {
            const int e = errno;
            ::close(fd);
            return Error::fromErrno(e);
        } else {
            input = std::make_unique<RawInput>(fd);
        }
        auto zip = ZipReader::open(std::move(input));
        if (!zip)
            return zip.error();
        return ProjectSource(std::move(*zip));
    }
    if (head.starts_with("\x1f\x8b"))
        return ProjectSource(std::make_unique<GzipReader>(std::move(input), std::move(head)));
    return ProjectSource(std::make_unique<PlainReader>(std::move(input), std::move(head)));
}

}  // namespace

Result<ProjectSource> ProjectSource::again() const
{
    // Only sources made through reopenable() carry a way to open anew.
    if (!m_again)
        return Error::fromErrno(EBADF);
    return m_again();
}

namespace {

// A source over the file `fd` from its first byte; `fd` stays open for the next time.
Result<ProjectSource> openDescriptor(const std::shared_ptr<const int>& fd)
{
    const int copy = ::dup(*fd);
    if (copy < 0)
        return Error::fromErrno(errno);
    if (::lseek(copy, 0, SEEK_SET) < 0) {
        const int e = errno;
        ::close(copy);
        return Error::fromErrno(e);
    }
    return openInput(std::make_unique<RawInput>(copy));
}

}  // namespace

// Opens once now and stores a closure that comes back through here, so a source from again() can
// itself be opened again. A failed opening is returned as it is.
Result<ProjectSource> ProjectSource::reopenable(std::function<Result<ProjectSource>()> open)
{
    auto source = open();
    if (source)
        source->m_again = [open] { return reopenable(open); };
    return source;
}

Result<ProjectSource> ProjectSource::open(const std::string& path)
{
    auto fd = files::openRegularFile(path);
    if (!fd)
        return fd.error();
    // The shared_ptr closes the descriptor when the last closure holding it goes, so again() works
    // even if the file is renamed or replaced meanwhile, and a new source may outlive the one it
    // came from.
    const auto kept = std::shared_ptr<const int>(new int(*fd), [](const int* p) {
        ::close(*p);
        delete p;
    });
    return reopenable([kept] { return openDescriptor(kept); });
}

Result<ProjectSource> ProjectSource::ofBytes(std::string bytes)
{
    const auto kept = std::make_shared<const std::string>(std::move(bytes));
    // Each opening gets its own copy, since a zip reader moves the bytes out of its input; the
    // kept string stays whole for the next time.
    return reopenable([kept] { return openInput(std::make_unique<RawInput>(std::string(*kept))); });
}

}  // namespace selvio::epx
