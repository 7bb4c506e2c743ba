#pragma once
// Scenes by load index (the build list, BuildList.h): loading in the background over several
// frames, unloading, the active scene.
//
// Background loads run at the end of each frame (after removal, before render), one step a frame.
// A load requested in frame N (scene of n objects, budget B = objectsPerFrame()):
//   end of N      the file is read and checked. A refused file ends the load (isDone, failed).
//                 Otherwise an empty scene appears (not isLoaded); progress 0.9 / (n + 1).
//   end of N+1..  B objects a frame are built, asleep; progress 0.9 * (built + 1) / (n + 1).
//   the end of frame that builds the last one: progress 0.9, then activation, once it is allowed
//                 (allowSceneActivation; checked at every end of frame) and every load requested
//                 earlier is done (scenes activate in request order):
//     Additive    the objects wake root by root (Awake, OnEnable); the scene isLoaded; isDone,
//                 progress 1. Start runs in step 2 of the next frame.
//     Single      every other scene (templates and scenes still loading aside) is unloaded; at
//                 the next end of frame, when they are gone, the new scene wakes as above and
//                 becomes the active scene.
// A sequence that starts a load and waits a frame at a time sees isDone in step 5 of the frame
// after the activation.
// With a frame budget (SetFrameBudget), loads work to time instead of to an object count: the
// file is read and parsed on a worker thread from the end of frame N, then checked, built and woken
// in slices, each end of frame until the budget is spent (one object at least), so no frame pays
// for a whole large scene. While it wakes the scene is suspended (Scene::suspended): what is awake
// runs no Update or sequence until the whole scene is. Once every object is awake, the Starts follow
// in slices, still suspended, in the order the behaviours were enabled; the scene runs once they
// are done, so it runs as one and its first frame does not pay for them. Unloads go over
// frames too (Runtime::UnloadScene). Progress runs 0 while reading, to 0.45 while checking, to 0.9
// while building; the scene appears once checked. Frame counts then depend on the machine, unless
// the pace is fixed (SetFixedPace), as fixed-step runs that must repeat exactly do. Unload: the
// scene stops being found at once, its objects go in step 7, and the operation is done at the end
// of the frame in which they went.
#include "engine/content/AsyncOperation.h"

namespace engine {

class Scene;

class SceneManager {
  public:
    static int sceneCountInBuildSettings();
    static Scene* GetActiveScene();
    // Refuses (one error line, false) null, templates and scenes still loading.
    static bool SetActiveScene(Scene* scene);
    // A loaded or loading scene of that load index, or null.
    static Scene* GetSceneByBuildIndex(int buildIndex);

    // Loads at once: the scene's objects wake before this returns. Single also unloads every
    // other scene (they go at the end of this frame) and makes this one active. Null on failure.
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation UnloadSceneAsync(int buildIndex);
    static AsyncOperation UnloadSceneAsync(Scene* scene);

    // Objects built per frame by background loads, shared by all loads (default 64).
    static void SetObjectsPerFrame(int count);
    static int objectsPerFrame();
    // Milliseconds of loading work per frame, shared by all loads; 0 (the default) loads by
    // objectsPerFrame alone. With a budget, objectsPerFrame still caps each frame.
    static void SetFrameBudget(double milliseconds);
    static double frameBudget();
    // With a budget, a fixed pace makes what the game sees of loads and unloads repeat exactly on
    // every machine, while the work still goes to the budget: a load reads its file within one
    // frame a MiB (waiting for the reading thread then if it must), is built at the frame a load
    // by objectsPerFrame would be (or once read, if later), and wakes within one frame for each
    // 1024 objects; an unload takes one frame for each 1024 objects. Progress follows those
    // frames. Each step works to the budget until its frame comes, then finishes whatever is left,
    // so only a machine too slow for the budget sees a long frame. Off by default.
    static void SetFixedPace(bool fixed);
    static bool fixedPace();
};

}  // namespace engine
