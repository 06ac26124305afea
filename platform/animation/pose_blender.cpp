/*
 * Gathers weighted clip samples in one channel per path and property, then writes the mix to the
 * objects. Add finds the channel of each track once and adds to its sum; Apply fills up missing
 * weight with the rest value, writes the average and clears the sums for the next round. Clips
 * that animate the same property share its channel. Channels are found below the root of the call
 * that first binds them and are not looked up again, so one blender serves one root.
 */
#include "platform/animation/pose_blender.h"

#include "platform/engine.h"

namespace platform {
namespace {

// Goes through the path once, so a name just swapped is not swapped back: "LeftArm/RightHand"
// becomes "RightArm/LeftHand".
std::string SwapSides(std::string_view path) {
    std::string swapped;
    while (!path.empty()) {
        const bool left = path.starts_with("Left");
        const bool right = path.starts_with("Right");
        swapped += left ? "Right" : right ? "Left" : path.substr(0, 1);
        path.remove_prefix(left ? 4 : right ? 5 : 1);
    }
    return swapped;
}

Vector4 ToNumbers(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// Numbers that the type lacks stay 0. Bind reads each channel that exists, so a member of another
// type fails there, before WriteMember, which would pass over it without a word.
Vector4 ReadMember(const Member& member, Component& component) {
    const Any value = member.Get(InstanceOf(component));
    if (const auto* number = value.TryAs<float>()) return {*number, 0, 0, 0};
    if (const auto* vector = value.TryAs<Vector2>()) return {vector->x, vector->y, 0, 0};
    if (const auto* vector = value.TryAs<Vector3>()) return {*vector, 0};
    if (const auto* color = value.TryAs<Color>()) return {color->r, color->g, color->b, color->a};
    Fail("{} is a {}, which keys cannot animate", member.name, member.type->Describe());
}

void WriteMember(const Member& member, Component& component, Vector4 numbers) {
    // A member has one type, so at most one of the calls below writes.
    const auto writeIfOfType = [&]<class T>(const T& value) {
        if (member.type == &TypeOf<T>()) member.Set(InstanceOf(component), &value);
    };
    writeIfOfType(numbers.x);
    writeIfOfType(numbers.XY());
    writeIfOfType(numbers.XYZ());
    writeIfOfType(Color(numbers.x, numbers.y, numbers.z, numbers.w));
}

}  // namespace

bool PoseBlender::Channel::Exists() const { return object && (target != Target::Member || component); }

Vector4 PoseBlender::Channel::Read() const {
    switch (target) {
        case Target::Position: return {object->LocalPosition(), 0};
        case Target::Rotation: return ToNumbers(object->LocalRotation());
        case Target::Scale: return {object->LocalScale(), 0};
        default: return ReadMember(*member, *component);
    }
}

void PoseBlender::Channel::Write(Vector4 value) const {
    switch (target) {
        case Target::Position: return object->SetLocalPosition(value.XYZ());
        case Target::Rotation:
            // A weighted sum of unit quaternions is in general shorter than one, so its length has
            // to be restored.
            return object->SetLocalRotation(Quaternion(value.x, value.y, value.z, value.w).Normalized());
        case Target::Scale: return object->SetLocalScale(value.XYZ());
        default: return WriteMember(*member, *component, value);
    }
}

// Mirroring negates x of a position and the y and z angles of a rotation; scales and members stay
// as they are. Angles become a quaternion here, before any blending.
Vector4 PoseBlender::Channel::FromKeys(Vector4 numbers, bool mirrored) const {
    const float side = mirrored ? -1 : 1;
    if (target == Target::Position) numbers.x *= side;
    if (target != Target::Rotation) return numbers;
    return ToNumbers(Quaternion::Euler(numbers.x, numbers.y * side, numbers.z * side));
}

void PoseBlender::Channel::Accumulate(Vector4 value, float share) {
    // A quaternion and its negative are the same rotation, but added with equal weights they would
    // cancel to zero. Flipping the sign keeps the sum on one side.
    const bool longWayRound = target == Target::Rotation && Dot(sum, value) < 0;
    sum += (longWayRound ? -value : value) * share;
    weight += share;
}

PoseBlender::Channel& PoseBlender::Bind(Object& root, const std::string& path, const std::string& property) {
    if (const auto known = channels_.find({path, property}); known != channels_.end()) return known->second;

    // A channel is kept even when its object is missing, so the search is not repeated.
    Channel channel{.object = path.empty() ? Ref<Object>(root) : root.FindChild(path)};
    if (property == "position") {
        channel.target = Channel::Target::Position;
    } else if (property == "rotation") {
        channel.target = Channel::Target::Rotation;
    } else if (property == "scale") {
        channel.target = Channel::Target::Scale;
    } else {
        const size_t dot = property.rfind('.');
        const Type* type = dot == property.npos ? nullptr : Registry::Find(property.substr(0, dot));
        channel.member = type ? type->FindMember(property.substr(dot + 1)) : nullptr;
        if (!channel.member) Fail("a clip animates the unknown property \"{}\"", property);
        if (channel.object) channel.component = channel.object->Get(type->name);
    }
    // The rest value is taken only here, so it has to be read before the first Write changes the
    // property.
    if (channel.Exists()) channel.rest = channel.Read();
    return channels_[{path, property}] = channel;
}

void PoseBlender::Add(Object& root, const std::shared_ptr<KeyedClip>& clip, float time, float weight, bool mirrored) {
    std::vector<Channel*>& channels = bindings_[{clip, mirrored}];
    for (int i = 0; i < Count(clip->tracks); ++i) {
        const KeyedTrack& track = clip->tracks[i];
        // True only while the clip is being bound for the first time; afterwards the list matches
        // the tracks by index. The pointers stay good because a std::map does not move its
        // elements when it grows.
        if (i == Count(channels)) {
            channels.push_back(&Bind(root, mirrored ? SwapSides(track.path) : track.path, track.property));
        }
        channels[i]->Accumulate(channels[i]->FromKeys(track.Evaluate(time), mirrored), weight);
    }
}

void PoseBlender::Apply(Unused unused) {
    for (auto& [key, channel] : channels_) {
        // With Returns, a channel that got nothing has weight 0 and is written back to its rest
        // value; with Stays it is left alone.
        if (channel.Exists() && (channel.weight > 0 || unused == Unused::Returns)) {
            // Brings the weight up to 1, so the division below never meets zero. A sample of 8 at
            // weight 0.25 over a rest of 4 gives 2 + 3 = 5. Weights that add up to more than 1 are
            // averaged.
            if (channel.weight < 1) channel.Accumulate(channel.rest, 1 - channel.weight);
            channel.Write(channel.sum / channel.weight);
        }
        channel.sum = {};
        channel.weight = 0;
    }
}

}  // namespace platform
