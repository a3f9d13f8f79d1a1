/*
 * Copies Order into the sortingOrder of the renderer on the same object; without a renderer
 * nothing happens.
 */
#include "game/decor/MeshRendererOrder.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace game {

void MeshRendererOrder::OnEnable() {
    OnValidate();
}

void MeshRendererOrder::OnValidate() {
    if (auto* renderer = gameObject().GetComponent<engine::Renderer>())
        renderer->sortingOrder = Order;
}

}  // namespace game
