#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/keyed_clip.h"
#include "platform/core/ref.h"

namespace platform {

class Component;
class Object;
struct Member;

/// Mixes weighted samples of clips and writes the result to an object and those below it. Where the weights of a
/// property add up to less than 1, the rest is the value that it had before it was first animated.
class PoseBlender {
public:
    /// What becomes of a property that earlier clips moved and the present ones do not.
    enum class Unused { Stays, Returns };

    /// Adds a clip at a time within it. Mirroring swaps "Left" and "Right" in paths, and reflects poses along x.
    /// A track whose object or component is missing is skipped; an unknown property is a fault.
    void Add(Object& root, const std::shared_ptr<KeyedClip>& clip, float time, float weight, bool mirrored = false);
    /// Writes what was added since the last call.
    void Apply(Unused unused);

private:
    /// One property of one object. A rotation is held as the four numbers of a quaternion.
    struct Channel {
        enum class Target { Position, Rotation, Scale, Member };

        bool Exists() const;
        Vector4 Read() const;
        void Write(Vector4 value) const;
        Vector4 FromKeys(Vector4 numbers, bool mirrored) const;
        void Accumulate(Vector4 value, float share);

        Target target = Target::Member;
        Ref<Object> object;
        Ref<Component> component;
        const Member* member = nullptr;
        Vector4 rest;
        Vector4 sum;
        float weight = 0;
    };

    Channel& Bind(Object& root, const std::string& path, const std::string& property);

    std::map<std::pair<std::string, std::string>, Channel> channels_;  ///< By path and property.
    /// The channel of each track, by clip and mirroring.
    std::map<std::pair<std::shared_ptr<KeyedClip>, bool>, std::vector<Channel*>> bindings_;
};

}  // namespace platform
