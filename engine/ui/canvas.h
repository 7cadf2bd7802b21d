// A canvas is the root of an interface tree. Canvases paint after the world, in ascending
// sorting order (ties in tree order), each tree parents before children.
//
// Screen space: the layout is authored on a reference rectangle (1080×1920 by default). Each
// refresh the canvas sets its own RectTransform so that its children's world coordinates are
// screen pixels: scale = screen pixels per reference pixel, chosen by `CanvasScaling`:
//   Fit          min(screenW / refW, screenH / refH): the whole reference rectangle is always
//                visible; the canvas rectangle grows along the other axis to cover the screen
//                (a 1080×2400 screen gives scale 1 and a 1080×2400 canvas).
//   MatchWidth   screenW / refW (the height follows the screen, may be less than the reference)
//   MatchHeight  screenH / refH
// The canvas rectangle (size = screen / scale, reference units) covers the whole screen and
// is centred on it, so the reference rectangle is centred too; anchors to the canvas edges
// follow the screen edges. Letterboxing a window is the back end's business.
//
// World space: the canvas's RectTransform stays where game code puts it in the world (its
// scale turns its units into world units), optionally following an object; it is seen
// through the main camera and not drawn without one.
//
// A canvas below another canvas is part of that canvas's tree; its own settings are unused.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;

enum class CanvasMode { ScreenSpace, WorldSpace };
enum class CanvasScaling { Fit, MatchWidth, MatchHeight };

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};

    using KindOwner = Canvas;
    static KindMask kind() {
        static const KindMask k = newKind();
        return k;
    }

    Canvas() { addKind(kind()); }
    explicit Canvas(CanvasMode mode) : mode_(mode) { addKind(kind()); }

    CanvasMode mode() const { return mode_; }
    void setMode(CanvasMode m);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    Vec2 referenceSize() const { return reference_; }
    // Sizes that are not positive are ignored.
    void setReferenceSize(Vec2 size);
    CanvasScaling scaling() const { return scaling_; }
    void setScaling(CanvasScaling s);

    // World space: keeps the canvas at the target's position plus `offset` (world units).
    void follow(GameObject* target, Vec3 offset = {});
    GameObject* followTarget() const { return follow_.get(); }

    // Brings the canvas's placement up to date; the interface placement (interface_walk.h)
    // calls it whenever it is made again, before drawing or hit-testing uses the canvas.
    void refresh(Vec2 screenSize, const Camera* camera);
    // The canvas's mapping from its objects' world coordinates to screen pixels, as of the
    // last refresh; empty before the first one and for a world-space canvas without camera.
    const std::optional<WorldToScreen>& view() const { return view_; }

    // Screen space: screen pixels per reference pixel, as of the last refresh.
    float scaleFactor() const { return scaleFactor_; }
    // Screen space: where the reference rectangle lies on the screen.
    Rect referenceRectOnScreen() const;
    static float scaleFor(Vec2 reference, Vec2 screen, CanvasScaling scaling);

    // No enabled canvas above it.
    bool isRootCanvas() const;

    std::string typeName() const override { return "Canvas"; }
    void dump(DumpWriter& w) const override;

protected:
    void onCreated() override;
    void onEnabled() override;

private:
    void refreshMembership() override;
    // A setting the interface placement depends on changed.
    void settingChanged();

    CanvasMode mode_ = CanvasMode::ScreenSpace;
    CanvasScaling scaling_ = CanvasScaling::Fit;
    int sortingOrder_ = 0;
    Vec2 reference_ = kReferenceSize;
    Vec2 screen_{};
    float scaleFactor_ = 1;
    Handle<GameObject> follow_;
    Vec3 followOffset_{};
    std::optional<WorldToScreen> view_;
};

} // namespace engine
