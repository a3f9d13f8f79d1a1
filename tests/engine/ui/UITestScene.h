#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// A scene with one canvas and helpers to hang rects under it.
struct UITestScene {
    Scene scene;
    GameObject& root;
    Canvas& canvas;
    EventSystem events;

    explicit UITestScene(glm::vec2 screen = {1080.0f, 1920.0f})
        : root(scene.CreateObject("Canvas")), canvas(root.AddComponent<Canvas>()), events(scene) {
        root.AddComponent<RectTransform>();
        canvas.screenSize = screen;
    }

    // A rect with point or stretch anchors, pivot at its centre unless given.
    RectTransform& AddRect(const std::string& name, GameObject* parent, glm::vec2 anchorMin,
                           glm::vec2 anchorMax, glm::vec2 position, glm::vec2 sizeDelta,
                           glm::vec2 pivot = glm::vec2(0.5f)) {
        GameObject& o = scene.CreateObject(name, parent ? parent : &root);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.anchoredPosition = position;
        rt.sizeDelta = sizeDelta;
        rt.pivot = pivot;
        return rt;
    }

    // A rect whose bottom-left corner sits at `min` of its parent, in canvas units.
    RectTransform& AddBox(const std::string& name, GameObject* parent, glm::vec2 min,
                          glm::vec2 size) {
        return AddRect(name, parent, glm::vec2(0.0f), glm::vec2(0.0f), min, size, glm::vec2(0.0f));
    }

    // A box with a raycast-target image.
    Image& AddImage(const std::string& name, GameObject* parent, glm::vec2 min, glm::vec2 size) {
        return AddBox(name, parent, min, size).gameObject().AddComponent<Image>();
    }

    // Wakes and enables everything created so far, as the first frame would.
    void Flush() { scene.FlushCreated(); }
};

inline std::string Show(glm::vec2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", v.x, v.y);
    return text;
}

inline ::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected,
                                       float tolerance = 1e-3f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec2(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Show(actual) << " is not " << Show(expected);
}

inline ::testing::AssertionResult Near(const Rect& actual, const Rect& expected,
                                       float tolerance = 1e-3f) {
    if (Near(actual.min, expected.min, tolerance) && Near(actual.max, expected.max, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rect " << Show(actual.min) << "-" << Show(actual.max) << " is not "
           << Show(expected.min) << "-" << Show(expected.max);
}

}  // namespace engine::testing
