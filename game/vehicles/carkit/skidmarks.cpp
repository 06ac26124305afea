/*
 * Collects strips of tyre marks in a fixed ring and turns them into one mesh after a frame.
 * Section numbers go on rising and are mapped to slots by their remainder, so a caller holds a
 * number rather than a slot and hands it back to continue its strip. Adding a section only marks
 * the mesh as stale.
 */
#include "game/vehicles/carkit/skidmarks.h"

#include "platform/render/renderer.h"

namespace game {

void Skidmarks::OnCreate() { sections_.resize(Max(maxMarks, 1)); }

void Skidmarks::OnFirstFrame() {
    // Marks are stored in world space but drawn in the object's local space, so the two have to
    // coincide.
    Owner().SetPose(Vector3::Zero(), Quaternion::Identity());
    Owner().SetWorldScale(Vector3::One());
}

int Skidmarks::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
    if (intensity < 0) return -1;
    MarkSection section{.pos = pos + normal * groundOffset,
                        .normal = normal,
                        .intensity = Min(intensity, 1.0f),
                        .lastIndex = lastIndex};
    if (lastIndex != -1) {
        MarkSection& last = Section(lastIndex);
        // Distance is measured from the last kept section, so small steps add up: at 0.04 m a call
        // and a minimum of 0.1 m, the third call is kept.
        if (useMinDistance && Distance(section.pos, last.pos) < minDistance) return lastIndex;
        const Vector3 toEdge = Cross(section.pos - last.pos, normal).Normalized() * (markWidth / 2);
        section.posl = section.pos + toEdge;
        section.posr = section.pos - toEdge;
        // The first section of a strip has no direction of its own.
        if (last.lastIndex == -1) {
            last.posl = section.posl;
            last.posr = section.posr;
        }
    }
    Section(numMarks_) = section;
    updated_ = true;
    return numMarks_++;
}

void Skidmarks::OnAfterFrame() {
    if (!std::exchange(updated_, false)) return;
    MeshData& mesh = Owner().Get<MeshRenderer>()->OwnMesh().Edit();
    // This rebuild's quads alone: any left from an earlier one would go on showing marks that have left the ring.
    mesh.Clear();
    mesh.subMeshes.resize(1);
    const int ringSize = Count(sections_);
    for (int slot = 0; slot < Min(numMarks_, ringSize); ++slot) {
        const MarkSection& section = sections_[slot];
        // The section before may have been overwritten, and a quad to it would join unrelated
        // strips. With 4 slots and 10 sections added, links to number 6 or lower are dropped.
        if (section.lastIndex == -1 || section.lastIndex <= numMarks_ - ringSize) continue;
        const MarkSection& last = Section(section.lastIndex);
        const Color32 from = Color::Black().WithAlpha(last.intensity), to = Color::Black().WithAlpha(section.intensity);
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(), {last.posl, last.posr, section.posl, section.posr});
        mesh.normals.insert(mesh.normals.end(), {last.normal, last.normal, section.normal, section.normal});
        mesh.colors.insert(mesh.colors.end(), {from, from, to, to});
        mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        for (const uint32_t corner : {0, 2, 1, 2, 3, 1}) mesh.subMeshes[0].push_back(first + corner);
    }
}

REGISTER(Skidmarks, Component) {
    FIELDS(maxMarks, markWidth, groundOffset, useMinDistance, minDistance, up);
    type.Probe("NumMarks", &Skidmarks::NumMarks);
}

}  // namespace game
