/*
 * Supplies the one parent under which GetOrAddNativeProxy creates its named objects, remembering
 * it between calls.
 */
#include "sdk/foundation/tarvik/native_proxy_utility.h"

#include "sdk/foundation/lasting_component.h"

namespace sdk::tarvik {

Object& NativeProxyUtility::NativeProxyParent() {
    static RunLocal<Ref<Object>> nativeProxyParent;
    return LastingObject(*nativeProxyParent, NativeProxyParentName);
}

}  // namespace sdk::tarvik
