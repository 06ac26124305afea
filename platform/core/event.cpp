/*
 * Keeps the handler list behind an event, which is created by the first change and shared with
 * raises under way. `Add`, `Remove` and `UnsubscribeAll` change it through `Edit`, which copies it
 * first if a raise still holds it, so that raise goes on over the list it started with.
 */
#include "platform/core/event.h"

#include <algorithm>

namespace platform {
namespace {

// Compares lifelines rather than target addresses. A null owner matches the plain functions.
template <class Handler>
bool BelongsTo(const Handler& handler, const Referable* owner) {
    return owner ? handler.target && handler.owner == owner->GetLifeline() : !handler.target;
}

}  // namespace

int EventBase::HandlerCount() const {
    return handlers_ ? static_cast<int>(std::ranges::count_if(*handlers_, &Handler::IsLive)) : 0;
}

void EventBase::UnsubscribeAll(const Referable* subscriber) {
    if (handlers_) std::erase_if(Edit(), [&](const Handler& handler) { return BelongsTo(handler, subscriber); });
}

void EventBase::Add(const Referable* owner, void* target, const Key& key, void (*thunk)(),
                    std::shared_ptr<void> lambda) {
    std::vector<Handler>& handlers = Edit();
    // Sweeping out destroyed subscribers only when the list would grow keeps subscribing cheap and the list bounded.
    if (handlers.size() == handlers.capacity()) std::erase_if(handlers, std::not_fn(&Handler::IsLive));
    handlers.push_back({owner ? owner->GetLifeline() : Lifeline(), target, key, thunk, std::move(lambda)});
}

void EventBase::Remove(const Referable* owner, const Key& key) {
    if (!handlers_) return;
    // Goes backwards to find the copy subscribed last. `Edit` waits for a match, so a miss copies
    // nothing; as it may replace the list, the erase uses the index, not `handler`.
    for (size_t i = handlers_->size(); i-- > 0;) {
        const Handler& handler = (*handlers_)[i];
        if (handler.key != key || !BelongsTo(handler, owner)) continue;
        std::vector<Handler>& handlers = Edit();
        handlers.erase(handlers.begin() + i);
        return;
    }
}

bool EventBase::Has(const Referable* owner, const Key& key) const {
    return handlers_ && std::ranges::any_of(*handlers_, [&](const Handler& handler) {
               return handler.key == key && BelongsTo(handler, owner);
           });
}

std::vector<EventBase::Handler>& EventBase::Edit() {
    if (!handlers_) {
        handlers_ = std::make_shared<std::vector<Handler>>();
    } else if (handlers_.use_count() > 1) {
        handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
    }
    return *handlers_;
}

}  // namespace platform
