/*
 * Wraps parsed JSON in small handles, each with a pointer to its value, the path to it and a share
 * in the document. Indexing, `Items` and `Members` make further handles with longer paths. The
 * typed readers check through `Expect` before they touch the value, and a failed check ends in
 * `Refuse`, which throws. An absent value is a null pointer, which may be indexed further until
 * something requires it.
 */
#include "tools/bake/core/recipe.h"

#include <algorithm>

namespace tools {

// Handles point into `root`, so it must neither change nor move while one of them lives.
struct Recipe::Document {
    std::string file;
    Json root;
};

Recipe::Recipe(std::shared_ptr<const Document> document, const Json* value, std::string path)
    : document_(std::move(document)), value_(value), path_(std::move(path)) {}

Recipe Recipe::Parse(std::string file, std::string_view text) {
    try {
        const auto document = std::make_shared<const Document>(Document{file, Json::Parse(text)});
        // The address is taken only now that the document stands in its final place on the heap.
        return {document, &document->root, ""};
    } catch (const Fault& fault) {
        throw ContentError(fmt::format("{}: {}", file, fault.what()));
    }
}

Recipe Recipe::operator[](std::string_view key) const {
    // A member of an absent value is absent too, but indexing a list or a number is refused.
    if (IsPresent()) Expect(value_->IsObject(), "an object");
    return {document_, IsPresent() ? value_->Find(key) : nullptr,
            fmt::format("{}{}{}", path_, path_.empty() ? "" : ".", key)};
}

bool Recipe::IsText() const { return IsPresent() && value_->IsText(); }
bool Recipe::IsNumber() const { return IsPresent() && value_->IsNumber(); }
bool Recipe::IsList() const { return IsPresent() && value_->IsArray(); }

float Recipe::Number() const {
    Expect(IsNumber(), "a number");
    return value_->AsFloat();
}

int Recipe::Integer() const {
    // 2.5 or a number beyond the range of int cannot equal its int form, so it is refused.
    Expect(IsNumber() && value_->IntOr(0) == value_->AsDouble(), "a whole number");
    return value_->AsInt();
}

bool Recipe::Flag() const {
    Expect(IsPresent() && value_->IsBool(), "true or false");
    return value_->AsBool();
}

std::string Recipe::Text() const {
    Expect(IsText(), "a text");
    return value_->AsText();
}

Vector2 Recipe::Pair() const {
    const std::vector<float> numbers = Numbers(2);
    return {numbers[0], numbers[1]};
}

Vector3 Recipe::Triple() const {
    const std::vector<float> numbers = Numbers(3);
    return {numbers[0], numbers[1], numbers[2]};
}

std::vector<float> Recipe::Numbers(int count) const {
    // With the size checked here, `Pair` and `Triple` can index the result freely.
    Expect(IsList() && value_->Size() == count, fmt::format("a list of {} numbers", count));
    std::vector<float> numbers;
    for (const Recipe& item : Items()) numbers.push_back(item.Number());
    return numbers;
}

int Recipe::Choice(std::initializer_list<std::string_view> names) const {
    // A value that is no text is looked up as "", so it fails like an unknown name. The result
    // follows the order of `names`: "xml" among "binary", "xml" gives 1.
    const auto found = std::ranges::find(names, IsText() ? Text() : "");
    Expect(found != names.end(), fmt::format("one of {}", fmt::join(names, ", ")));
    return static_cast<int>(found - names.begin());
}

std::vector<Recipe> Recipe::Items() const {
    std::vector<Recipe> items;
    if (!IsPresent()) return items;
    Expect(IsList(), "a list");
    for (const Json& item : value_->AsArray()) {
        // The size before the push is the index of this item, as in `parts[2]`.
        items.push_back({document_, &item, fmt::format("{}[{}]", path_, items.size())});
    }
    return items;
}

std::vector<std::pair<std::string, Recipe>> Recipe::Members() const {
    std::vector<std::pair<std::string, Recipe>> members;
    if (!IsPresent()) return members;
    Expect(value_->IsObject(), "an object");
    // Looked up through `operator[]`, so that each member knows its path.
    for (const auto& [key, value] : value_->AsObject()) members.emplace_back(key, (*this)[key]);
    return members;
}

const Json& Recipe::Value() const {
    Expect(IsPresent(), "a value");
    return *value_;
}

void Recipe::Allow(const std::vector<std::string_view>& keys) const {
    for (const auto& [key, member] : Members()) {
        if (std::ranges::find(keys, key) == keys.end()) {
            // Refused by the member and not by its parent, so the complaint names the misspelt
            // key. An absent object has no members and passes.
            member.Refuse(fmt::format("unknown member; there are {}", fmt::join(keys, ", ")));
        }
    }
}

void Recipe::Refuse(std::string_view why) const {
    throw ContentError(fmt::format("{}: {}{}{}", document_->file, path_, path_.empty() ? "" : ": ", why));
}

void Recipe::Expect(bool holds, std::string_view what) const {
    // An absent member reads as `size: missing; expected a number`.
    if (!holds) Refuse(fmt::format("{}expected {}", IsPresent() ? "" : "missing; ", what));
}

}  // namespace tools
