/*
 * Builds the full-screen element that carries the off-screen indicator, and under it one pool for
 * arrow markers and one for box markers. MarkerTemplate reads the layout once and returns a
 * function that the pools can call to make a marker. The sizes, colours and pool settings come
 * from the layout, and the pointers to the three components are returned for the rest of the
 * interface to use.
 */
#include "game/scene/BuildIndicators.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/opponents/ArrowObjectPool.h"
#include "game/opponents/BoxObjectPool.h"
#include "game/opponents/Indicator.h"
#include "game/opponents/OffScreenIndicator.h"

namespace game {

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr float kLevelTextScale = 1.5f;

// The anchors sit at opposite corners with no extra size, so the element fills its parent at any
// resolution.
const UIRect kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

GameObject& Element(engine::Scene& scene, const std::string& name, GameObject* parent,
                    const UIRect& r) {
    GameObject& go = scene.CreateObject(name, parent);
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = r.anchorMin;
    rt.anchorMax = r.anchorMax;
    rt.pivot = r.pivot;
    rt.anchoredPosition = r.position;
    rt.sizeDelta = r.size;
    return go;
}

engine::Text& Label(GameObject& go, float size) {
    engine::Text& text = go.AddComponent<engine::Text>();
    text.fontSize = size;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // Markers lie over the play area, so neither text nor image may take the touches meant for it.
    text.raycastTarget = false;
    return text;
}

// A marker: its image on the root (turned to point), the distance text first among its children
// as the marker expects, then the level text, which sits towards the screen centre.
engine::Scene::Template MarkerTemplate(const InterfaceContent& layout, IndicatorType type) {
    const bool arrow = type == IndicatorType::ARROW;
    // These values are read here and captured by copy, so the template can be called after the
    // layout is gone. A wrong key therefore shows when the pools are built, not when a marker is
    // first needed.
    const UIRect rect = layout.Rect(arrow ? "IndicatorArrow" : "IndicatorBox");
    const UIRect textRect = layout.Rect("IndicatorLevelText");
    const float fontSize = layout.FontSize("IndicatorLevel");
    return [=](engine::Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& root = Element(scene, arrow ? "IndicatorArrow" : "IndicatorBox", parent, rect);
        engine::Image& image = root.AddComponent<engine::Image>();
        image.sprite = arrow ? "ui/marker_arrow" : "ui/marker_box";
        image.raycastTarget = false;
        // Creation order matters here: swapping the two texts would put the level text where the
        // marker looks for the distance. Both start from the same rectangle.
        GameObject& distance = Element(scene, "IndicatorDistanceText", &root, textRect);
        engine::Text& distanceText = Label(distance, fontSize);
        GameObject& level = Element(scene, "IndicatorLevelText", &root, textRect);
        engine::Text& levelText = Label(level, fontSize);
        // The level text's markup sets the suffix to an absolute size; scaled up, the label
        // keeps that suffix legible beside the number.
        level.transform.SetLocalScale(glm::vec3(kLevelTextScale, kLevelTextScale, 1.0f));
        // Added last, when the image and both texts exist for it to point at.
        Indicator& marker = root.AddComponent<Indicator>();
        marker.indicatorType = type;
        marker.indicatorImage = &image;
        marker.distanceText = &distanceText;
        marker.levelText = &levelText;
        return root;
    };
}

}  // namespace

IndicatorObjects BuildIndicators(engine::Scene& scene, GameObject& canvas,
                                 const InterfaceContent& layout,
                                 DependencyContainer* dependencyContainer) {
    const IndicatorsLayout& authored = layout.indicators;
    IndicatorObjects out;
    // The root and both pools fill the canvas, so marker positions are measured over the whole
    // screen in each of them.
    GameObject& root = Element(scene, "OffScreenIndicator", &canvas, kStretch);
    OffScreenIndicator& indicator = root.AddComponent<OffScreenIndicator>();
    indicator.dependencyContainerSO = dependencyContainer;
    indicator.screenBoundOffset = authored.screenBoundOffset;
    indicator.dangerousColor = authored.dangerousColor;
    indicator.neutralColor = authored.neutralColor;
    indicator.succesfulColor = authored.succesfulColor;
    // A 60 by 80 arrow has a diagonal of 100, so its radius is 50: turned to any angle, it stays
    // within 50 units of its centre.
    const glm::vec2 arrowSize = layout.Rect("IndicatorArrow").size;
    // Half the diagonal: the clearance of a marker turned to any angle.
    indicator.markerRadius = 0.5f * glm::length(arrowSize);
    out.offScreenIndicator = &indicator;

    GameObject& arrows = Element(scene, "ArrowObjectPool", &root, kStretch);
    ArrowObjectPool& arrowPool = arrows.AddComponent<ArrowObjectPool>();
    arrowPool.pooledObject = MarkerTemplate(layout, IndicatorType::ARROW);
    arrowPool.pooledAmount = authored.arrowPool.pooledAmount;
    arrowPool.willGrow = authored.arrowPool.willGrow;
    out.arrowPool = &arrowPool;

    // Created after the arrows, so boxes draw over arrows where the two meet.
    GameObject& boxes = Element(scene, "BoxObjectPool", &root, kStretch);
    BoxObjectPool& boxPool = boxes.AddComponent<BoxObjectPool>();
    boxPool.pooledObject = MarkerTemplate(layout, IndicatorType::BOX);
    boxPool.pooledAmount = authored.boxPool.pooledAmount;
    boxPool.willGrow = authored.boxPool.willGrow;
    out.boxPool = &boxPool;
    return out;
}

}  // namespace game
