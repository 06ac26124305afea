#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fault.h"
#include "platform/core/json.h"
#include "platform/math/vector.h"

namespace tools {

using namespace platform;

/// Bad content, with a text that already names the file and the place in it.
class ContentError : public Fault {
public:
    using Fault::Fault;
};

/// A value in a hand-written JSON file. It knows where it stands, so that every complaint names file and path:
/// `content/Models/Bench.model.json: parts[2].size: expected a list of 3 numbers`.
class Recipe {
public:
    /// The root of a document. `file` is used in complaints only.
    static Recipe Parse(std::string file, std::string_view text);

    /// A member. It may be absent, which is an error only when it is read without a fallback.
    Recipe operator[](std::string_view key) const;
    bool IsPresent() const { return value_ != nullptr; }
    explicit operator bool() const { return IsPresent(); }
    bool IsText() const;
    bool IsNumber() const;
    bool IsList() const;

    float Number() const;
    int Integer() const;
    bool Flag() const;
    std::string Text() const;
    Vector2 Pair() const;    ///< `[x, y]`
    Vector3 Triple() const;  ///< `[x, y, z]`

    float Number(float fallback) const { return IsPresent() ? Number() : fallback; }
    int Integer(int fallback) const { return IsPresent() ? Integer() : fallback; }
    bool Flag(bool fallback) const { return IsPresent() ? Flag() : fallback; }
    std::string Text(std::string_view fallback) const { return IsPresent() ? Text() : std::string(fallback); }
    Vector2 Pair(Vector2 fallback) const { return IsPresent() ? Pair() : fallback; }
    Vector3 Triple(Vector3 fallback) const { return IsPresent() ? Triple() : fallback; }

    /// A list of exactly `count` numbers.
    std::vector<float> Numbers(int count) const;
    /// The position of this text among `names`.
    int Choice(std::initializer_list<std::string_view> names) const;
    /// The elements of a list; none if absent.
    std::vector<Recipe> Items() const;
    /// The members of an object in file order; none if absent.
    std::vector<std::pair<std::string, Recipe>> Members() const;
    /// The plain value, to pass on into an output.
    const Json& Value() const;

    /// Refuses any member but these, so that a misspelt one does not go unnoticed.
    void Allow(const std::vector<std::string_view>& keys) const;
    /// Throws a `ContentError` about this value.
    [[noreturn]] void Refuse(std::string_view why) const;

private:
    struct Document;

    Recipe(std::shared_ptr<const Document> document, const Json* value, std::string path);
    void Expect(bool holds, std::string_view what) const;

    std::shared_ptr<const Document> document_;
    const Json* value_;
    std::string path_;
};

}  // namespace tools
