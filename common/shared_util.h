#pragma once

#include "platform/engine.h"

namespace platform {
class Material;
class Mesh;
class Renderer;
class Texture;
}  // namespace platform

namespace common {

/// The small operations that the game's `Util` and the SDK's `UtilQXGUI` have in common. Call them through those.
struct SharedUtil {
    /// Stands between the channels in the text form of a colour: the ASCII record separator.
    static constexpr char separator = 30;

    // ---- Waits. Unlike the engine's own, a wait of 0 or less does not wait at all.

    /// Waits for the end of a frame that many times.
    static Routine WaitForFrames(int waitFrames);
    static Routine WaitForSecondsRealTime(float waitSeconds);

    // ---- The device and the screen

    /// Whether the run is the editor's rather than the phone's: the desktop build plays the phone. Asked once a run.
    static bool IsInEditor();
    /// Lets the screen follow the device, or holds it in landscape.
    static void SwitchAutorotationState(bool state);
    /// The first enabled camera with that tag.
    static Ref<Camera> GetCameraWithTag(std::string_view tag);
    /// The width in world units that an orthographic camera shows; -1 for any other, and (with a warning) for none.
    static float ScreenWorldWidth(const Ref<Camera>& camera);
    /// The world point under a screen point, one unit further along z than the camera.
    static Vector3 TranslatePointerPosition(const Camera& camera, Vector3 pointer);

    // ---- Numbers and text

    static float Sign(float value) { return platform::Sign(value); }
    static float Sign(float value, float defaultWhenZero) { return value > 0 ? 1 : value < 0 ? -1 : defaultWhenZero; }
    static int BoolToInt(bool value) { return value ? 1 : 0; }
    static bool IntToBool(int value) { return value != 0; }
    /// The edges count as inside, and an axis along which the size is negative is not tested.
    static bool Contains(const Rect& rect, Vector2 position);

    /// Red, green and blue; the opacity is not kept.
    static std::string ColorToString(Color color);
    /// White for a text that is no colour.
    static Color ColorFromString(std::string_view serial);
    /// Breaks a text that is longer than `textWidth` characters into lines that each end in a line feed. The space at
    /// a break begins the next line; a word that is too long is cut.
    static std::string Wrap(std::string_view text, int textWidth);
    /// Gives the text back as it is: the parsers skip a byte-order mark themselves.
    static std::string StripBOM(std::string input) { return input; }

    // ---- Objects and components

    static void ResetTransform(Object& object);
    /// Also moves everything below the object, active or not.
    static void MoveToLayer(Object& root, int layer);
    /// Gives `dst` a box, sphere or capsule collider of the same shape, reusing one that it has.
    static void CopyColliderToObject(const Ref<Collider>& source, Object& dst);

    template <class T>
    static T& GetOrAddComponent(Object& object) {
        return object.GetOrAdd<T>();
    }

    template <class T>
    static bool HasComponentInChildren(const Object& object) {
        return static_cast<bool>(object.GetInChildren<T>());
    }

    /// Those of the object itself, then those of the active objects below it.
    template <class T>
    static std::vector<Ref<T>> GetComponentsInChildrenAndParent(const Object& object) {
        return object.GetAllInChildren<T>();
    }

    /// As above, followed by the same list for each child: a component d levels down is listed d + 1 times.
    template <class T>
    static std::vector<Ref<T>> GetComponentsInChildrenRecursively(const Object& object) {
        std::vector<Ref<T>> found;
        for (const Ref<Object>& each : object.Subtree()) {
            std::ranges::copy(each->GetAllInChildren<T>(), std::back_inserter(found));
        }
        return found;
    }

    // ---- Bounds, in the world. With nothing to measure they are all zero.

    /// Round the meshes, sprites and texts of the object and of the active objects below it.
    static Bounds CalculateObjectBounds(const Object& object);
    /// Absent renderers, and those whose box is all zero, do not count.
    static Bounds CalculateObjectBounds(const std::vector<Ref<Renderer>>& renderers);

    // ---- Meshes and textures

    /// Copies the name, positions, first texture coordinates, colours and triangles; not the normals.
    static std::shared_ptr<Mesh> CreateMeshCopy(const Mesh& sourceMesh);
    static void SetMeshColors(Mesh& mesh, Color color);
    /// A quad round the origin that faces -z. Its size is given in GUI pixels, ten to the unit.
    static std::shared_ptr<Mesh> PrepareMesh(float meshWidth, float meshHeight);
    /// An opaque copy of another size, sampled bilinearly.
    static std::shared_ptr<Texture> ResizeTexture(const Texture& texture, int width, int height);

protected:
    /// Whether the screen's long and short sides both exceed those of a landscape size in pixels.
    static bool IsScreenLargerThan(int longSide, int shortSide);
    /// The first digit of the system's version on an iPhone.
    static std::optional<float> IosMajorVersion();
    static TimeSpan SinceUnixEpoch() { return Calendar::UtcNow() - DateTime::UnixEpoch(); }
    /// What is added to a time stamp to make an identifier of it.
    static int RandomIdOffset();
};

}  // namespace common
