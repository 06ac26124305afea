#pragma once

#include "game/foundation/storage/serializer.h"

namespace game {

/// Base of the managers of the player's data. It keeps one document for each path, as Base64 text in the stored setting
/// of that name, and caches nothing.
///
/// Each document also has a last good copy, under "LastGood/" and its path: what was last saved, or last read whole.
/// A document that is stored but cannot be read, or that is missing while its copy is there, gives way to that copy.
class DocsDataManager {
public:
    static constexpr std::string_view fileExtension = ".txt";
    static constexpr std::string_view loadingError = "====DATA LOADING: File not found at ";
    static constexpr std::string_view lastGoodFolder = "LastGood/";

    /// A stored document that could not be read, or one that was saved before and is gone.
    struct Damage {
        std::string path;
        bool restored = false;  ///< Its last good copy took its place; otherwise it is lost.
    };

    virtual ~DocsDataManager() = default;

    /// Null, after one line in the log, when the document is missing or cannot be read and has no good copy.
    template <class T>
    std::shared_ptr<T> LoadData(std::string_view path) {
        if (const std::optional<Bytes> document = ReadOrReport(path)) {
            if (std::shared_ptr<T> data = Serializer::Deserialize<T>(*document)) {
                KeepLastGood(path);
                return data;
            }
        }
        return LoadLastGood<T>(path);
    }

    /// Stores the document and flushes it to disk. Data that cannot be written leaves the old document in place.
    template <class T>
    void SaveData(std::string_view path, const T& data) {
        if (const std::optional<Bytes> document = Serializer::Serialize(data)) SaveDataPrefs(*document, path);
    }

    virtual std::optional<Bytes> ReadData(std::string_view path) { return ReadDataPrefs(path); }
    /// Nothing when the setting is empty, or is not Base64.
    virtual std::optional<Bytes> ReadDataPrefs(std::string_view path);
    void SaveDataPrefs(ByteView serialized, std::string_view path);

    // The same documents as files in the data folder.
    virtual std::optional<Bytes> ReadDataFile(std::string_view path);
    virtual void ClearOldDataFile(std::string_view path);
    void SaveDataFile(ByteView serialized, std::string_view path);
    static std::string GetFullDirectory(std::string_view relative);

    /// The documents found damaged since the last call, oldest first.
    static std::vector<Damage> TakeDamages();

private:
    std::optional<Bytes> ReadOrReport(std::string_view path);

    /// The last good copy in place of a document that cannot be read; null when there is none. A document that has a
    /// copy was saved or read whole before, so one that is now missing or empty is as damaged as one that is garbled.
    template <class T>
    std::shared_ptr<T> LoadLastGood(std::string_view path) {
        const std::optional<Bytes> copy = ReadLastGood(path);
        if (!copy && !IsStored(path)) return nullptr;
        std::shared_ptr<T> data = copy ? Serializer::Deserialize<T>(*copy) : nullptr;
        ReportDamage(path, data != nullptr);
        return data;
    }

    static bool IsStored(std::string_view path);
    static std::optional<Bytes> ReadLastGood(std::string_view path);
    /// Makes the copy what is stored now, which has just been read whole.
    static void KeepLastGood(std::string_view path);
    /// Puts a copy that was read whole back in place of the damaged document.
    static void ReportDamage(std::string_view path, bool restored);
};

/// Base of the managers of shipped data, which read documents from the game's resources.
class ResourcesDataManager {
public:
    virtual ~ResourcesDataManager() = default;

    /// Null when there is no such resource, and also, after one line in the log, when it cannot be read.
    template <class T>
    std::shared_ptr<T> LoadData(std::string_view path) {
        const std::optional<Bytes> document = ReadDataFile(path);
        return document ? Deserialize<T>(*document) : nullptr;
    }

    /// `path` has no extension.
    virtual std::optional<Bytes> ReadDataFile(std::string_view path) { return Resources::LoadBytes(path); }

    template <class T>
    std::optional<Bytes> Serialize(const T& toSerialize) const {
        return Serializer::Serialize(toSerialize, form_);
    }

    template <class T>
    std::shared_ptr<T> Deserialize(ByteView serializedData) const {
        return Serializer::Deserialize<T>(serializedData, form_);
    }

protected:
    explicit ResourcesDataManager(DocumentForm form) : form_(form) {}

private:
    DocumentForm form_;
};

class BinaryResourcesDataManager : public ResourcesDataManager {
public:
    BinaryResourcesDataManager() : ResourcesDataManager(DocumentForm::Binary) {}
};

class XMLResourcesDataManager : public ResourcesDataManager {
public:
    XMLResourcesDataManager() : ResourcesDataManager(DocumentForm::Xml) {}
};

}  // namespace game
