/*
 * Makes joining and leaving cheap and puts the ordering work off to the next read. refresh() turns
 * a component's state into membership, TreeList::set() appends it or nulls its slot, and
 * TreeList::get() closes the holes and sorts with precedesInTree() when something may be out of
 * place. The paint order is a second, cached sort over the drawables, valid while that list's
 * version and the remembered sorting keys still match. The lists share the one
 * Component::listSlot_ field, so a component can be in only one of them.
 */
#include "engine/render/render_lists.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_walk.h"

namespace engine {

namespace {

int depthOf(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent())
        ++d;
    return d;
}

size_t componentIndex(const GameObject& o, const Component& c) {
    const auto& list = o.components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return i;
    return list.size();
}

} // namespace

bool precedesInTree(const Component& a, const Component& b) {
    const GameObject& oa = a.gameObject();
    const GameObject& ob = b.gameObject();
    if (&oa == &ob) return componentIndex(oa, a) < componentIndex(ob, b);
    const Transform* x = &oa.transform();
    const Transform* y = &ob.transform();
    const int da = depthOf(x), db = depthOf(y);
    // Lifts the deeper side until both are level: for depths 3 and 1, x climbs two parents and y
    // stays.
    for (int d = da; d > db; --d)
        x = x->parent();
    for (int d = db; d > da; --d)
        y = y->parent();
    if (x == y) return da < db; // one is the other's ancestor, which comes first
    // Both climb together until they are siblings; two roots both have a null parent, so the loop
    // ends there at the latest.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    // Siblings: searched from the end, where objects that just joined usually are.
    const auto& siblings = x->parent() ? x->parent()->children() : oa.engine().roots();
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
        if (&(*it)->transform() == y) return true;
        if (&(*it)->transform() == x) return false;
    }
    return false;
}

template <class T> void RenderLists::TreeList<T>::set(T& c, bool member) {
    Component& base = c;
    // A slot of 0 or more means membership, so a repeated refresh() changes nothing, the version
    // included.
    if (member == (base.listSlot_ >= 0)) return;
    ++version;
    if (!member) {
        // Erasing here would shift the later members and make their slots wrong, so a null holds
        // the place.
        items[size_t(base.listSlot_)] = nullptr;
        ++holes;
        base.listSlot_ = -1;
        return;
    }
    // Objects mostly join in tree order (a scene builds parents first): check the last one.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it) {
            if (!precedesInTree(**it, c)) unordered = true;
            break;
        }
    base.listSlot_ = int(items.size());
    items.push_back(&c);
}

// The reference is to the live list: a member that leaves while a caller iterates turns into a
// null there.
template <class T> const std::vector<T*>& RenderLists::TreeList<T>::get() {
    if (holes) {
        std::erase(items, nullptr);
        holes = 0;
        for (size_t i = 0; i < items.size(); ++i)
            static_cast<Component*>(items[i])->listSlot_ = int(i);
    }
    if (unordered) {
        unordered = false;
        auto before = [](const T* a, const T* b) { return precedesInTree(*a, *b); };
        if (!std::is_sorted(items.begin(), items.end(), before)) {
            std::sort(items.begin(), items.end(), before);
            for (size_t i = 0; i < items.size(); ++i)
                static_cast<Component*>(items[i])->listSlot_ = int(i);
            // The members are the same but their order is not, so the cached paint order, which
            // breaks ties by it, must be made again.
            ++version;
        }
    }
    return items;
}

RenderLists::RenderLists() : placement_(std::make_unique<InterfacePlacement>()) {}
RenderLists::~RenderLists() = default;

void RenderLists::noteReorder() {
    ++changes_;
    cameras_.unordered = canvases_.unordered = drawables_.unordered = true;
}

Camera* RenderLists::mainCamera() {
    const auto& list = cameras_.get();
    return list.empty() ? nullptr : list.front();
}

const std::vector<Canvas*>& RenderLists::canvases() {
    return canvases_.get();
}

const std::vector<WorldDrawable*>& RenderLists::drawables() {
    return drawables_.get();
}

const std::vector<WorldDrawable*>& RenderLists::drawablesInPaintOrder() {
    const auto& list = drawables_.get();
    // Read after get(), which may raise the version. With a changed version the loop below is
    // skipped, so pointers to members that left are not followed.
    bool same = paintOrderVersion_ == drawables_.version && paintOrder_.size() == list.size();
    for (size_t i = 0; same && i < paintOrder_.size(); ++i)
        same = paintKeys_[i].layer == paintOrder_[i]->sortingLayer &&
               paintKeys_[i].order == paintOrder_[i]->sortingOrder;
    if (same) return paintOrder_;
    paintKeys_.clear();
    for (size_t i = 0; i < list.size(); ++i)
        paintKeys_.push_back({list[i]->sortingLayer, list[i]->sortingOrder, i});
    std::sort(paintKeys_.begin(), paintKeys_.end());
    paintOrder_.clear();
    for (const PaintKey& k : paintKeys_)
        paintOrder_.push_back(list[k.seq]);
    paintOrderVersion_ = drawables_.version;
    return paintOrder_;
}

void RenderLists::refresh(Camera& c) {
    cameras_.set(c, c.created() && c.isActiveAndEnabled());
}

void RenderLists::refresh(Canvas& c) {
    canvases_.set(c, c.created() && c.isActiveAndEnabled());
}

void RenderLists::refresh(WorldDrawable& d) {
    // Disabled drawables stay: some still draw their last state (drawsWhileDisabled).
    drawables_.set(d, d.created() && d.isAlive() && d.gameObject().activeInHierarchy());
}

void WorldDrawable::refreshMembership() {
    engine().renderLists().refresh(*this);
}

} // namespace engine
