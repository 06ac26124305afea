#pragma once

#include <deque>
#include <set>

#include "platform/engine.h"

namespace sdk {

class AdSequenceReader;

enum class QXSequenceType { interstitial, video, banner, more_games };

/// One entry of an ad sequence: a provider's tag or a keyword, then any of these marks.
///
///     @menu  location     &TJ  an alternative     %20  percentage     $  show more games instead
///     *3     day limit    *    stay at the head   #2   priority       #0 first until it has been shown once
class Ad {
public:
    static constexpr int kOrdinary = -1;
    static constexpr int kForceFirst = 0;
    static constexpr int kForcedAndShown = -2;

    /// Parses an entry. Its name counts as a used tag from now on.
    explicit Ad(std::string_view text, Ref<AdSequenceReader> sequence = nullptr);

    const std::string& Name() const { return adName_; }
    const std::string& Params() const { return adParams_; }
    const std::string& Location() const { return adLocation_; }
    const std::vector<std::string>& Alternative() const { return adAlternative_; }
    bool AlwaysMoreGames() const { return alwaysMoreGames_; }
    /// From 0 to 1.
    float Percentage() const { return percentage_; }
    bool Forever() const { return forever_; }
    /// Its sequence's, or "unrecognized" when it has none.
    const std::string& Variant() const { return variant_; }
    bool IsActive() const { return !adName_.empty(); }

    int Priority() const { return priority_; }
    /// Only a force-first entry can change, and only into an ordinary one.
    void SetPriority(int priority);

    /// The first look of a calendar day always lets the entry through.
    bool LimitReached();
    void AdShowed();
    /// Leaves it inactive.
    void Clear();

private:
    void ReadMarks();
    // Each reads one mark of the parameters.
    static bool GetAlwaysMoreGames(std::string_view params);
    static std::string GetLocation(std::string_view params);
    static std::vector<std::string> GetAlternatives(std::string_view params);
    /// A bare "*" keeps the entry at the head; "*3" allows three displays a day instead.
    static bool GetForeverSymbol(std::string_view params, int& dayLimit);
    static float GetPercentage(std::string_view params);
    static int GetPriority(std::string_view params);

    /// Whether the stored day is today; it is afterwards.
    bool IsSameDay();
    void SaveDay();
    std::string DayKey(std::string_view suffix) const;

    int id_;  ///< Counts every entry of the run, and names the keys of its stored day.
    Ref<AdSequenceReader> sequence_;
    std::string variant_ = "unrecognized";
    std::string adName_, adParams_, adLocation_;
    std::vector<std::string> adAlternative_;
    bool alwaysMoreGames_ = false;
    bool forever_ = false;
    float percentage_ = 0;
    int dayLimit_ = -1;  ///< Negative for none.
    int counter_ = 0;    ///< Displays today, in this run only.
    int priority_ = kOrdinary;
};

using AdPtr = std::shared_ptr<Ad>;

/// A sequence such as "VU#0;FB;2-AL*1" as a rotating queue. Items are set apart by ";", and "2-" repeats an entry.
class AdSequenceReader : public Referable {
public:
    /// The name of every entry that has been made in this run.
    static std::set<std::string, std::less<>>& UsedTags();

    AdSequenceReader() = default;
    AdSequenceReader(std::string_view sequence, std::string variant, QXSequenceType type) {
        LoadAdSequence(sequence, std::move(variant), type);
    }

    int impressionCounter = 0;  ///< Displays of its entries.

    /// Never fails: what cannot be read is dropped.
    void LoadAdSequence(std::string_view sequence, std::string variant, QXSequenceType sequenceType);

    /// Rotates to the next entry that is within its day limit. Never null: "Empty" when every entry has reached its
    /// limit, an inactive entry when there is none.
    AdPtr GetNextAd();
    /// The head, whatever its limit.
    AdPtr PeekNextAd() const;
    /// Brings force-first entries to the front, then those with a priority, lowest first.
    void SortByPriorities();

    int Count() const { return static_cast<int>(adQueue_.size()); }
    const AdPtr& Item(int index) const { return At(adQueue_, index); }
    const std::string& Variant() const { return variant_; }
    QXSequenceType SequenceType() const { return sequenceType_; }
    /// The names in their present order.
    std::string ToString() const;

private:
    AdPtr Rotate();

    std::deque<AdPtr> adQueue_;
    std::vector<AdPtr> forcePriorities_;
    bool havePriorities_ = false;  ///< Some entry is forced first or has a priority.
    bool prioritiesMayChange_ = true;
    QXSequenceType sequenceType_ = QXSequenceType::interstitial;
    std::string variant_;
};

using AdSequencePtr = std::shared_ptr<AdSequenceReader>;

}  // namespace sdk
