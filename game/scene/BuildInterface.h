#pragma once

#include "engine/scene/Scene.h"
#include "game/content/InterfaceContent.h"
#include "game/scene/BuildIndicators.h"

namespace engine {
class Camera;
class Canvas;
class FloatingJoystick;
class GameObject;
class PointerDownTrigger;
class UrlOpener;
}  // namespace engine

namespace game {

class BackgroundController;
class CameraController;
class CineCameraController;
class DependencyContainer;
class EatFeed;
class GamePanelController;
class InfoBarController;
class PausePanelController;
class PlayerNickname;
class DifficultySelector;
class DifficultySetting;
class GameStorage;
class MainPanelController;
class PlayerStorage;
class PromoPanelController;
class RatePopupController;
class ResultPanelController;
class StorePanelController;
class StoreStorage;
class TopListController;
class UIController;
class UITutorial;

// What the interface builder made, for the world, the app and the pilot to reach.
struct InterfaceObjects {
    engine::Camera* mainCamera = nullptr;
    CineCameraController* cameraDirector = nullptr;
    CameraController* cameraRig = nullptr;

    engine::Canvas* canvas = nullptr;
    UIController* uiController = nullptr;
    BackgroundController* background = nullptr;
    PromoPanelController* promoPanel = nullptr;
    MainPanelController* mainPanel = nullptr;
    GamePanelController* gamePanel = nullptr;
    RatePopupController* ratePopup = nullptr;
    ResultPanelController* resultPanel = nullptr;
    StorePanelController* storePanel = nullptr;
    UITutorial* tutorial = nullptr;
    TopListController* topList = nullptr;
    EatFeed* eatFeed = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    engine::PointerDownTrigger* playArea = nullptr;
    IndicatorObjects indicators;

    InfoBarController* infoBar = nullptr;
    PausePanelController* pausePanel = nullptr;
    // The difficulty's buttons in the lobby and in the pause overlay.
    DifficultySelector* lobbyDifficulty = nullptr;
    DifficultySelector* pauseDifficulty = nullptr;
};

struct InterfaceAssets {
    DependencyContainer* dependencyContainer = nullptr;
    GameStorage* gameStorage = nullptr;
    PlayerStorage* playerStorage = nullptr;
    engine::UrlOpener* urlOpener = nullptr;
    PlayerNickname* nickname = nullptr;
    DifficultySetting* difficulty = nullptr;
    StoreStorage* storeStorage = nullptr;
};

// The real camera, the virtual cameras and their director, and the idle camera rig.
void BuildCameras(engine::Scene& scene, const InterfaceContent& layout,
                  const InterfaceAssets& assets, InterfaceObjects& out);

// The canvas and every panel on it, laid out for a 1080 x 1920 portrait screen.
void BuildInterface(engine::Scene& scene, const InterfaceContent& layout,
                    const InterfaceAssets& assets, InterfaceObjects& out);

}  // namespace game
