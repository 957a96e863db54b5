// Windows paths on the host: a table of drive letters, each the root folder
// of a host directory; "\" (and "/") separate; every component is looked up
// without regard to case.
#ifndef SETUP_DRIVES_H
#define SETUP_DRIVES_H

#include <string>
#include <vector>

// A parsed absolute drive path: "C:\Quorle\Types.Def" is drive 'C' and the
// parts "Quorle", "Types.Def". "." parts are dropped and ".." parts taken
// away with the part before them, so parts never climb.
struct WinPath {
  char drive = 0;  // 'A' to 'Z'
  std::vector<std::string> parts;
};

enum PathProblem {
  PATH_OK,
  PATH_NOT_ABSOLUTE,  // no drive letter, or no "\" right after it
  PATH_ABOVE_ROOT,    // a ".." would leave the drive's root
};

PathProblem ParseWinPath(const std::string &text, WinPath *out);

// The host directory drive letter stands for; empty when it has none.
std::string DriveRoot(char letter);
// Maps letter to host_root (made absolute); an empty root removes the drive.
void SetDriveRoot(char letter, const std::string &host_root);
// The drive table from SETUP_DRIVE_A ... SETUP_DRIVE_Z; C: defaults to
// DefaultDriveC(), Z: to "/", the others to nothing. An empty value
// removes a drive.
void LoadDrivesFromEnvironment();
// $XDG_DATA_HOME/zel-setup/drive_c, with $HOME/.local/share standing in
// for an unset XDG_DATA_HOME.
std::string DefaultDriveC();

// The host path of a parsed path, component by component as written (no
// lookup); empty when its drive has no root.
std::string HostPathOf(const WinPath &path);

// The drive path that names a host path: the drive with the longest root
// that holds it, then its components joined by "\". False when no drive
// holds it or a component cannot be written in a drive path.
bool WinPathOfHost(const std::string &host, std::string *win);

// The Windows and system directories, without a trailing "\".
const char *WindowsDirectory();
const char *SystemDirectory();
// Creates the Windows and system directories when they are missing (and
// the default C: folder, when C: is the default).
void PrepareWindowsDirectories();

// The running program's own path as a drive path ("Z:\...\setup"); empty
// when it cannot be named so.
std::string ModuleFileName();

// The name in directory dirfd that part stands for: part itself if that
// entry exists, else the first entry (in byte order) equal to it ignoring
// case; empty when there is none.
std::string FindEntry(int dirfd, const std::string &part);

// Opens the directory of the first count parts of path, looking each part
// up without regard to case. With follow_links false no symbolic link is
// passed through below the drive's root; with create, missing directories
// are made. Returns a directory descriptor or -1 with errno set.
int OpenDirectory(const WinPath &path, size_t count, bool follow_links, bool create);

#endif
