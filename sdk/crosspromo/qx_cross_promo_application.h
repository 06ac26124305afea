#pragma once

// A promoted app of the maker, its pictures and videos, and the choice of the next app within a campaign.

#include <map>
#include <optional>
#include <set>

#include "sdk/ads/ad_sequence.h"
#include "sdk/facade/quorix_types.h"

namespace sdk {

class QXCrossPromoApplication;

enum class QXCrossPromoCreativeType {
    fullscreen = 1,
    rect = 2,
    banner = 3,
    screen_ad = 4,
    video = 5,
    interstitialVideo = 6
};
enum class QXCrossPromoCreativeAligment { center = 1, left = 2, right = 3 };
enum class QXCrossPromoFrequention { once_per_specified_time = -1, everytime = 1, once_per_hour = 2, once_per_day = 3 };

/// One picture of an app. Its id is the 1-based position of its entry among the app's creatives.
class QXCrossPromoCreative {
public:
    QXCrossPromoCreative(QXCrossPromoApplication* app, float chance, std::string link, QXCrossPromoCreativeType type)
        : App(app), PercentageChance(chance), Link(std::move(link)), Type(type) {}
    QXCrossPromoCreative(QXCrossPromoApplication* app, float chance, std::string link, int type)
        : QXCrossPromoCreative(app, chance, std::move(link), static_cast<QXCrossPromoCreativeType>(type)) {}
    virtual ~QXCrossPromoCreative() = default;

    std::string Id;
    /// Lives as long as the campaign that holds both.
    QXCrossPromoApplication* App;
    float PercentageChance;  ///< A fraction: 0.25 for 25 percent.
    std::string Link;        ///< The full address of the picture.
    QXCrossPromoCreativeType Type;
};

/// A picture that sits over the game at a height, aligned to a side.
class QXCrossPromoScreenAd : public QXCrossPromoCreative {
public:
    QXCrossPromoScreenAd(QXCrossPromoApplication* app, float chance, std::string link, QXCrossPromoCreativeType type,
                         Vector2 position, float height, QXCrossPromoCreativeAligment aligment)
        : QXCrossPromoCreative(app, chance, std::move(link), type),
          Position(position),
          ScreenAdHeight(height),
          Aligment(aligment) {}

    /// As configured; the display places a screen ad by its height and alignment alone.
    Vector2 Position;
    float ScreenAdHeight;  ///< A fraction of the screen height.
    QXCrossPromoCreativeAligment Aligment;
};

using CreativePtr = std::shared_ptr<QXCrossPromoCreative>;
using ScreenAdPtr = std::shared_ptr<QXCrossPromoScreenAd>;

/// A house video, handed unchanged to the video player.
struct QXCrossPromoVideoData {
    float chance = 0;  ///< A fraction.
    std::string videoURL;
    int32_t videoDuration = 0;
    int32_t videoExitTime = 0;
    std::string loop;
};

class QXCrossPromoApplication {
public:
    std::string appId;
    std::vector<CreativePtr> creatives;  ///< Full-screen and rect interstitials.
    std::vector<CreativePtr> banners;
    std::vector<ScreenAdPtr> screenAds;
    std::optional<std::vector<QXCrossPromoVideoData>> interstitialVideoAds;
    std::optional<std::vector<QXCrossPromoVideoData>> videoAds;
    int32_t type = 0;
    DateTime startTime;
    QXCrossPromoFrequention frequency = QXCrossPromoFrequention::everytime;
    std::string trackingLink;
    int32_t specifiedFrequenctionTime = 1;  ///< Seconds, for once_per_specified_time.
    int32_t id = -1;
    /// None accepts every keyword; an empty set accepts none.
    std::optional<std::set<std::string, std::less<>>> keywords;
    AdPtr lastKeyword;
    /// Opened instead of the store page on a click.
    std::optional<std::string> link;
    DateTime lastDisplayTime = DateTime::Min();

    int Priority() const { return priority_; }
    /// A new priority starts the display history of the key that belongs to it.
    void SetPriority(int priority);
    void RefreshLastDisplayTime();

    // Weighted picks; null when the list is empty.
    CreativePtr GetCreative() const;
    CreativePtr GetBanner() const;
    ScreenAdPtr GetScreenAd() const;
    const QXCrossPromoVideoData* GetVideo() const;
    const QXCrossPromoVideoData* GetInterstitialVideo() const;

    bool IsAnyInterstitial() const { return !creatives.empty(); }
    bool IsAnyBanner() const { return !banners.empty(); }
    bool IsAnyScreenAd() const;
    bool IsAnyVideoAd() const;
    bool IsAnyInterstitialVideo() const;

    bool CanBeDisplayed() const;
    void WasDisplayed();
    bool AppIsInstalled() const;

    /// The stored key of the last display.
    std::string DisplayKey() const;

private:
    int priority_ = 0;
};

using ApplicationPtr = std::shared_ptr<QXCrossPromoApplication>;

/// How a campaign chooses its next app.
class IQXCrossPromoLogic {
public:
    virtual ~IQXCrossPromoLogic() = default;

    virtual void AddApplication(ApplicationPtr app) = 0;
    virtual ApplicationPtr GetNextApp() = 0;
    /// `lastApp`, when given, is the banner just clicked, which the reload avoids.
    virtual ApplicationPtr GetNextAppWithBanner(const QXCrossPromoApplication* lastApp) = 0;
    virtual ApplicationPtr GetNextAppWithScreenAd() = 0;
    virtual ApplicationPtr GetNextAppWithVideoAd() = 0;
    virtual ApplicationPtr GetNextAppWithInterstitialVideoAd() = 0;
    virtual void CrossPromoWasClicked(const QXCrossPromoApplication& app) = 0;
    /// The app still belongs to this logic; frequency, start and keywords are not asked.
    virtual bool CanShowApp(const QXCrossPromoApplication& app) const = 0;
};

/// Lowest priority value first, every value below -1 counting as -1; one of the equals at random.
class QXCrossPromoStandardLogic : public IQXCrossPromoLogic {
public:
    void AddApplication(ApplicationPtr app) override;
    ApplicationPtr GetNextApp() override { return GetNext(QXCrossPromoCreativeType::rect, nullptr); }
    ApplicationPtr GetNextAppWithBanner(const QXCrossPromoApplication* lastApp) override {
        return GetNext(QXCrossPromoCreativeType::banner, lastApp);
    }
    ApplicationPtr GetNextAppWithScreenAd() override { return GetNext(QXCrossPromoCreativeType::screen_ad, nullptr); }
    ApplicationPtr GetNextAppWithVideoAd() override { return GetNext(QXCrossPromoCreativeType::video, nullptr); }
    ApplicationPtr GetNextAppWithInterstitialVideoAd() override {
        return GetNext(QXCrossPromoCreativeType::interstitialVideo, nullptr);
    }
    void CrossPromoWasClicked(const QXCrossPromoApplication& app) override;
    bool CanShowApp(const QXCrossPromoApplication& app) const override;

    /// App numbers in the order they are considered.
    const std::vector<int>& Queue() const { return queue; }

private:
    ApplicationPtr GetNext(QXCrossPromoCreativeType kind, const QXCrossPromoApplication* lastApp);
    static bool IsPossibleToDisplay(const QXCrossPromoApplication& app, QXCrossPromoCreativeType kind,
                                    const QXCrossPromoApplication* lastApp, const Ad* keyword);

    int appCounter = 0;
    std::map<int, ApplicationPtr> applications;
    std::vector<int> queue;
};

}  // namespace sdk
