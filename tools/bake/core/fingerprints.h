#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// A hash that tells whether some bytes have changed since the last bake.
using Fingerprint = std::uint64_t;

Fingerprint FingerprintOf(std::string_view bytes);

/// The fingerprint of a file under `folder`, or, for a name that ends in "/", of the list of files there. 0 if missing.
Fingerprint FingerprintOfInput(const std::filesystem::path& folder, const std::string& name);

/// The files in and below `root / folder`, relative to `root` and sorted. Hidden files are left out.
std::vector<std::string> FilesBelow(const std::filesystem::path& root, const std::string& folder = "");

/// Fingerprints a generator by its sources, since the program is linked anew whenever any game code changes.
class CodeFingerprints {
public:
    explicit CodeFingerprints(std::filesystem::path repository) : repository_(std::move(repository)) {}

    /// Covers the file and every header of ours that it reaches, each `foo.h` with its `foo.cpp` and `foo_*.cpp`.
    Fingerprint Of(const std::string& sourceFile);

private:
    struct Source {
        Fingerprint text = 0;
        std::vector<std::string> uses;
    };

    const Source& Scan(const std::string& file);
    std::vector<std::string> ImplementationsOf(const std::filesystem::path& header);

    std::filesystem::path repository_;
    std::map<std::string, Source> sources_;
    std::map<std::string, std::vector<std::string>> folders_;
    std::map<std::string, Fingerprint> results_;
};

}  // namespace tools
