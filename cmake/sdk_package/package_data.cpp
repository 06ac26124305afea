// Compiled into each program that links the installed SDK package: tells the engine where the package keeps the data
// that the SDK reads, as a program of the source tree finds build/data beside itself.

#include <filesystem>

namespace platform::desktop {

std::filesystem::path PackageDataFolder() { return KALDER_SDK_DATA_FOLDER; }

}  // namespace platform::desktop
