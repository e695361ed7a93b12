#include "text/FileSave.h"

#include "system/FileIo.h"
#include "text/FileErrors.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using FileErrors::SystemReason;

namespace {

// Small writes go out together, this many bytes at a time.
constexpr std::size_t Block = 1 << 16;
constexpr int LinksFollowed = 40; // as the kernel follows

// The file a name leads to, so that a save writes the file and keeps the link. A name that is no
// link, or leads nowhere yet, is the file.
std::string FileOf(const QString &Path, std::string path)
{
    for (int links = 0; links < LinksFollowed; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
        if (size < 0)
            FileErrors::CannotCreate(Path, SystemReason(errno));
        target.resize(static_cast<std::size_t>(size));
        const std::size_t slash = path.rfind('/');
        path = target.starts_with('/') || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    FileErrors::CannotCreate(Path, SystemReason(ELOOP));
}

std::string RandomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i)
        suffix += Letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof Letters - 1))];
    return suffix;
}

} // namespace

TFileSave::TBeside::~TBeside()
{
    if (!Name.empty())
        ::unlink(Name.c_str());
}

TFileSave::TFileSave(const QString &Path) : Path(Path), Target(FileOf(Path, QFile::encodeName(Path).toStdString()))
{
    struct stat old {};
    if (::stat(Target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            FileErrors::CannotCreate(Path, SystemReason(errno));
        MakeBeside(nullptr);
        return;
    }
    if (!S_ISREG(old.st_mode))
        FileErrors::CannotCreate(Path, FileErrors::NotRegular(old.st_mode));
    // A file that may not be written is not replaced either.
    if (::faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0)
        FileErrors::CannotCreate(Path, SystemReason(errno));
    if (old.st_nlink > 1)
        OpenInPlace(); // a new file would leave the other links with the old bytes
    else
        MakeBeside(&old);
}

// Old: the file the new one replaces, if there is one.
void TFileSave::MakeBeside(const struct stat *Old)
{
    // Made as any new file there is, so that its owner and group tell whether it can take the old
    // one's place; a folder that refuses new files, or a name with no room for the suffix, leaves
    // the old one to be written in place.
    for (int tries = 0; tries < 100 && !Beside; ++tries) {
        std::string name = Target + RandomSuffix();
        Sys::FileDescriptor file(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.Get() < 0 && errno == EEXIST)
            continue;
        if (file.Get() < 0) {
            OpenInPlace();
            return;
        }
        Beside.emplace(std::move(name), std::move(file));
    }
    if (!Beside) {
        OpenInPlace();
        return;
    }
    if (!Old)
        return;
    struct stat made {};
    if (::fstat(Beside->File.Get(), &made) != 0 || made.st_uid != Old->st_uid || made.st_gid != Old->st_gid) {
        Beside.reset(); // it would take the file from its owner or its group
        OpenInPlace();
        return;
    }
    // Also a file that is not writable, which the owner root may save.
    ::fchmod(Beside->File.Get(), Old->st_mode & 07777);
}

void TFileSave::OpenInPlace()
{
    InPlace.emplace(Target);
    if (InPlace->Error() != 0)
        FileErrors::CannotCreate(Path, SystemReason(InPlace->Error()));
    // What the name held may have changed since it was looked at.
    if (InPlace->Type() != S_IFREG)
        FileErrors::CannotCreate(Path, FileErrors::NotRegular(InPlace->Type()));
}

void TFileSave::Write(std::string_view Bytes)
{
    if (Pending.size() + Bytes.size() < Block) {
        Pending.append(Bytes);
        return;
    }
    Flush();
    if (Bytes.size() >= Block)
        WriteOut(Bytes);
    else
        Pending.assign(Bytes);
}

void TFileSave::Commit()
{
    Flush();
    if (InPlace) {
        if (!InPlace->Finish())
            FileErrors::CannotWrite(Path, SystemReason(InPlace->Error()));
        return;
    }
    if (::fsync(Beside->File.Get()) != 0)
        FileErrors::CannotWrite(Path, SystemReason(errno));
    if (::rename(Beside->Name.c_str(), Target.c_str()) == 0) {
        Beside->Name.clear();
        return;
    }
    // The folder took the new file but will not let it take the old one's place, as when the old
    // one is a mount point.
    CopyInPlace();
}

void TFileSave::Flush()
{
    if (Pending.empty())
        return;
    WriteOut(Pending);
    Pending.clear();
}

void TFileSave::WriteOut(std::string_view Bytes)
{
    if (InPlace) {
        if (!InPlace->Write(Bytes))
            FileErrors::CannotWrite(Path, SystemReason(InPlace->Error()));
        return;
    }
    try {
        Sys::WriteAll(Beside->File.Get(), Bytes);
    } catch (const Sys::WriteError &error) {
        FileErrors::CannotWrite(Path, SystemReason(error.code().value()));
    }
}

void TFileSave::CopyInPlace()
{
    OpenInPlace();
    std::string block(Block, '\0');
    for (std::uint64_t done = 0;;) {
        std::size_t size = 0;
        try {
            size = Sys::ReadUpToAt(Beside->File.Get(), block, done);
        } catch (const Sys::ReadError &error) {
            FileErrors::CannotWrite(Path, SystemReason(error.code().value()));
        }
        if (size == 0)
            break;
        WriteOut(std::string_view(block).substr(0, size));
        done += size;
    }
    Beside.reset();
    Commit();
}
