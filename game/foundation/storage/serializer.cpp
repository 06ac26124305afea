/*
 * Joins the steps between objects and bytes: writing describes the graph as a tree and encodes it,
 * and reading decodes the tree and builds the objects. The functions that work on whole documents
 * throw on a fault, while the members of Serializer turn it into a log line and an empty result.
 */
#include "game/foundation/storage/serializer.h"

#include "game/foundation/storage/document_tree.h"

namespace game {

Bytes WriteDocument(Instance root, DocumentForm form) {
    const document::Element tree = document::DescribeGraph(root);
    return form == DocumentForm::Binary ? document::WriteBinary(tree) : document::WriteXml(tree);
}

void ReadDocument(ByteView input, DocumentForm form, const Type& type, void* value) {
    // The whole input is decoded before any object is made, so a malformed one never reaches the
    // builder.
    const document::Element tree =
        form == DocumentForm::Binary ? document::ReadBinary(input) : document::ReadXml(input);
    document::BuildGraph(tree, type, value);
}

std::optional<Bytes> Serializer::TryWrite(Instance root, DocumentForm form) {
    try {
        return WriteDocument(root, form);
    } catch (const std::exception& failure) {
        Log::Info("Cannot write the document: {}", failure.what());
        return std::nullopt;
    }
}

bool Serializer::TryRead(ByteView input, DocumentForm form, const Type& type, void* value) {
    try {
        ReadDocument(input, form, type, value);
        return true;
    } catch (const std::exception& failure) {
        Log::Info("Cannot read the document: {}", failure.what());
        // The value may be partly filled by now; Deserialize drops it and returns null.
        return false;
    }
}

std::optional<Bytes> Serializer::DecodeBase64(std::string_view text) {
    std::optional<Bytes> bytes = TryFromBase64(text);
    if (!bytes) Log::Info("Cannot read the document: its text is not Base64");
    return bytes;
}

REGISTER(ObjectSerializer, Component) {}

// The containers that any document may hold in an any-value.
REGISTER_CONTAINER(Array<bool>);
REGISTER_CONTAINER(Array<int>);
REGISTER_CONTAINER(Array<float>);
REGISTER_CONTAINER(Array<std::string>);
REGISTER_CONTAINER(std::vector<int>);
REGISTER_CONTAINER(std::vector<float>);
REGISTER_CONTAINER(std::vector<std::string>);
// Keys and values are any-values, so each one that is present carries its own type in the
// document.
REGISTER_CONTAINER(OrderedMap<Any, Any>);

}  // namespace game
