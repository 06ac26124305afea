#pragma once

#include "platform/engine.h"

namespace game {

/// The tyre marks of a scene: a ring of sections that all wheels add to, drawn by the `MeshRenderer` beside it as black
/// quads whose opacity is the mark's strength.
class Skidmarks : public Component {
public:
    int maxMarks = 1024;  ///< Beyond this many, each new section replaces the oldest.
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    bool useMinDistance = true;
    float minDistance = 0.1f;      ///< A section nearer than this to the one before it is left out.
    Vector3 up = Vector3::Back();  ///< The normal for callers that give none.

    /// Continues the strip whose last section is `lastIndex`, or with -1 begins one. `intensity` is 0..1; a negative
    /// one ends the strip. Answers the `lastIndex` for the next call.
    int AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex);
    int AddSkidMark(Vector3 pos, float intensity, int lastIndex) { return AddSkidMark(pos, up, intensity, lastIndex); }
    /// How many sections have ever been added.
    int NumMarks() const { return numMarks_; }

private:
    struct MarkSection {
        Vector3 pos;
        Vector3 normal;      ///< Of the ground, which lights the mark.
        Vector3 posl, posr;  ///< Its edges.
        float intensity = 0;
        int lastIndex = -1;
    };

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    MarkSection& Section(int number) { return At(sections_, number % Count(sections_)); }

    std::vector<MarkSection> sections_;
    int numMarks_ = 0;
    bool updated_ = false;
};

}  // namespace game
