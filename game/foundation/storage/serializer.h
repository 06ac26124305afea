#pragma once

#include "platform/core/digest.h"
#include "platform/engine.h"

namespace game {

enum class DocumentForm { Binary, Xml };

/// Writes the graph that starts at `root`. What cannot be written is a fault.
Bytes WriteDocument(Instance root, DocumentForm form);
/// Reads a document, which may come from anywhere, into the `type` that `value` points to. A bad one is a fault.
void ReadDocument(ByteView document, DocumentForm form, const Type& type, void* value);

/// Turns object graphs into documents and back; docs/documents.md has the formats and how to make a class storable.
///
/// A root is a record, a container or a shared pointer to one. No operation throws: a failure is logged in one line,
/// and gives nothing.
class Serializer {
public:
    template <class T>
    static std::optional<Bytes> Serialize(const T& values, DocumentForm form = DocumentForm::Binary) {
        return TryWrite(InstanceOf(values), form);
    }

    /// The root, when it is a `T` or derives from it.
    template <class T>
    static std::shared_ptr<T> Deserialize(ByteView input, DocumentForm form = DocumentForm::Binary) {
        std::shared_ptr<T> root;
        return TryRead(input, form, TypeOf<std::shared_ptr<T>>(), &root) ? root : nullptr;
    }

    /// A document kept as Base64 text.
    template <class T>
    static std::shared_ptr<T> DeserializeBase64(std::string_view text) {
        const std::optional<Bytes> document = DecodeBase64(text);
        return document ? Deserialize<T>(*document) : nullptr;
    }

    template <class T>
    static std::optional<Bytes> SerializeXML(const T& values) {
        return Serialize(values, DocumentForm::Xml);
    }

    template <class T>
    static std::shared_ptr<T> DeserializeXML(ByteView input) {
        return Deserialize<T>(input, DocumentForm::Xml);
    }

private:
    static std::optional<Bytes> TryWrite(Instance root, DocumentForm form);
    static bool TryRead(ByteView input, DocumentForm form, const Type& type, void* value);
    static std::optional<Bytes> DecodeBase64(std::string_view text);
};

/// The binary form of `Serializer` for callers that may have nothing: an absent or empty input gives nothing, with no
/// line in the log.
class ObjectSerializer : public Component {
public:
    template <class T>
    static std::optional<Bytes> SerializeGraph(const T& input) {
        if constexpr (requires { typename T::element_type; }) {
            if (!input) return std::nullopt;
        }
        return Serializer::Serialize(input);
    }

    /// The document as Base64 text.
    template <class T>
    static std::optional<std::string> SerializeToString(const T& input) {
        const std::optional<Bytes> document = SerializeGraph(input);
        return document ? std::optional(ToBase64(*document)) : std::nullopt;
    }

    template <class T>
    static std::shared_ptr<T> DeserializeGraph(ByteView input) {
        return input.empty() ? nullptr : Serializer::Deserialize<T>(input);
    }

    template <class T>
    static std::shared_ptr<T> DeserializeGraph(std::string_view base64) {
        return base64.empty() ? nullptr : Serializer::DeserializeBase64<T>(base64);
    }

    /// A deep copy of the stored members; all others have their constructor's values.
    template <class T>
    static std::shared_ptr<T> CloneGraph(const T& source) {
        return DeserializeGraph<T>(SerializeGraph(source).value_or(Bytes()));
    }

    template <class T>
    static std::shared_ptr<T> CloneGraph(const std::shared_ptr<T>& source) {
        return source ? CloneGraph(*source) : nullptr;
    }
};

}  // namespace game
