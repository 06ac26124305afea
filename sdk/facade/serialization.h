#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace sdk {

/// The XML resources that the SDK knows by name.
enum class XMLFile { iosquorix = 0 };

/// Reads registered records from XML resources. The root element is named after the record's class, and each child
/// element sets the field of its name from its text; elements without a field are passed over.
class Serialization {
public:
    /// The resource folder of a file; an unknown one logs an error and gives "".
    static std::string GetFileDirectory(XMLFile file);

    /// Nothing when the resource is missing or empty. A document of another class, or a field whose text does not
    /// read as its type, is a fault.
    template <class T>
    static std::optional<T> DeserializeXML(std::string_view path) {
        T value{};
        if (!ReadResource(path, InstanceOf(value))) return std::nullopt;
        return value;
    }
    template <class T>
    static std::optional<T> DeserializeXML(XMLFile file) {
        return DeserializeXML<T>(GetFileDirectory(file));
    }
    template <class T>
    static std::optional<T> DeserializeXML(XMLFile directory, std::string_view filename) {
        return DeserializeXML<T>(GetFileDirectory(directory) + "/" + std::string(filename));
    }

    // Resources are read-only here, so these write nothing.
    template <class T>
    static void Serialize(const T& /*objectToSerialize*/, XMLFile file) {
        GetFileDirectory(file);
    }
    template <class T>
    static void Serialize(const T& /*objectToSerialize*/, std::string_view /*path*/) {}
    template <class T>
    static void Serialize(const T& /*objectToSerialize*/, XMLFile directory, std::string_view /*filename*/) {
        GetFileDirectory(directory);
    }

private:
    static bool ReadResource(std::string_view path, Instance record);
};

}  // namespace sdk
