#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime() : startReal_(std::chrono::steady_clock::now()) {
    assert(!g_runtime && "one runtime at a time");
    g_runtime = this;
#ifdef __GLIBC__
    // glibc keeps freed small blocks aside and merges them all at once when a large block comes
    // or goes: after a level's many small blocks are freed, one frame pays for them all. Without
    // that store each free merges at once, and the cost stays with the frame that frees.
    mallopt(M_MXFAST, 0);
#endif
}

Runtime::~Runtime() {
    // Sequences first: their frames may still name objects of the scenes.
    for (auto& e : routines_.pool_)
        if (e && e->live) routines_.Release(*e);
    scenes_.clear();
    g_runtime = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_runtime && "no runtime");
    return *g_runtime;
}

bool Runtime::Exists() {
    return g_runtime != nullptr;
}

double Runtime::realtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startReal_).count();
}

Scene* Runtime::CreateScene(std::string name, int buildIndex, bool inert) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, inert));
    Scene* s = scenes_.back().get();
    if (!activeScene_ && !inert) activeScene_ = s;
    return s;
}

void Runtime::UnloadScene(Scene* scene, double budgetMs, uint64_t frames) {
    if (!scene || scene->unloading_) return;
    scene->unloading_ = true;
    scene->isLoaded_ = false;
    scene->unloadBudgetMs_ = budgetMs;
    const uint64_t firstRemoval = removalFrame_ == frameCount_ ? frameCount_ + 1 : frameCount_;
    scene->unloadDue_ = frames > 0 ? firstRemoval + frames - 1 : UINT64_MAX;
}

Scene* Runtime::GetSceneByBuildIndex(int index) const {
    for (const auto& s : scenes_)
        if (s->buildIndex_ == index && !s->unloading_) return s.get();
    return nullptr;
}

void Runtime::RegisterBehaviour(Behaviour& b) {
    b.serial_ = NextSerial();
    Scene& scene = *b.gameObject().scene();
    if (!b.noUpdate_) {
        b.updateSlot_ = static_cast<uint32_t>(scene.updates_.size());
        scene.updates_.push_back(&b);
    }
    if (!b.noLateUpdate_) {
        b.lateSlot_ = static_cast<uint32_t>(scene.lateUpdates_.size());
        scene.lateUpdates_.push_back(&b);
    }
}

void Runtime::ForgetBehaviour(Behaviour& b, Scene* listedIn) {
    if (b.updateSlot_ != Behaviour::kNoSlot) {
        listedIn->updates_[b.updateSlot_] = nullptr;
        b.updateSlot_ = Behaviour::kNoSlot;
        listedIn->needsCompaction_ = true;
    }
    if (b.lateSlot_ != Behaviour::kNoSlot) {
        listedIn->lateUpdates_[b.lateSlot_] = nullptr;
        b.lateSlot_ = Behaviour::kNoSlot;
        listedIn->needsCompaction_ = true;
    }
}

void Runtime::QueueStart(Behaviour& b) {
    Scene& scene = *b.gameObject().scene();
    if (scene.suspended_ && !scene.unloading_)
        scene.heldStarts_.emplace_back(&b);  // starts once its scene is whole, or while it wakes
    else
        pendingStart_.emplace_back(&b);
}

void Runtime::Step(double dt) {
    // 1. time and input
    ++frameCount_;
    time_ += dt;
    deltaTime_ = static_cast<float>(dt);
    routines_.frame_ = frameCount_;
    routines_.time_ = time_;
    // Index loops: a hook may add hooks (a module installing itself on first use).
    for (size_t i = 0; i < frameStartHooks_.size(); ++i) frameStartHooks_[i]();
    // 2. Start
    RunStarts();
    // 3. fixed steps
    fixedAccumulator_ += dt;
    while (fixedAccumulator_ >= fixedDeltaTime - 1e-9) {
        fixedAccumulator_ -= fixedDeltaTime;
        for (size_t i = 0; i < fixedHooks_.size(); ++i) fixedHooks_[i](fixedDeltaTime);
    }
    // 4. Update, 5. sequences, 6. LateUpdate
    RunUpdates(false);
    routines_.RunDue(frameCount_, time_);
    RunUpdates(true);
    // 7. removal
    RemoveDestroyed();
    // 8. render
    for (size_t i = 0; i < endOfFrameHooks_.size(); ++i) endOfFrameHooks_[i]();
}

void Runtime::RunStarts() {
    // A scene that runs again starts what it still holds: after what is pending, as a scene that
    // woke in the last frame's end would have queued it.
    for (size_t i = 0; i < scenes_.size(); ++i) {
        Scene& scene = *scenes_[i];
        if (scene.suspended_ || scene.heldStarts_.empty()) continue;
        pendingStart_.insert(pendingStart_.end(),
                             scene.heldStarts_.begin() + static_cast<std::ptrdiff_t>(scene.heldStarted_),
                             scene.heldStarts_.end());
        scene.heldStarts_.clear();
        scene.heldStarted_ = 0;
    }
    std::swap(pendingStart_, startScratch_);
    for (Ref<Behaviour>& r : startScratch_) {
        Behaviour* b = r.Get();
        if (!b || b->started_ || !b->live_) continue;
        Scene& scene = *b->gameObject().scene();
        if (scene.suspended_) {
            if (!scene.unloading_) scene.heldStarts_.push_back(r);  // starts once its scene is whole
            continue;
        }
        StartOne(*b);
    }
    startScratch_.clear();
}

void Runtime::StartOne(Behaviour& b) {
    b.started_ = true;
    b.Start();
}

bool Runtime::StartHeld(Scene& scene, std::chrono::steady_clock::time_point deadline) {
    bool worked = false;
    // Index loop: a Start may enable more of the scene, which joins the end of the list.
    while (scene.heldStarted_ < scene.heldStarts_.size()) {
        if (worked && std::chrono::steady_clock::now() >= deadline) return false;
        Behaviour* b = scene.heldStarts_[scene.heldStarted_++].Get();
        if (!b || b->started_ || !b->live_) continue;
        if (b->gameObject().scene() != &scene) {
            QueueStart(*b);  // moved to another scene meanwhile: it starts with that one
            continue;
        }
        StartOne(*b);
        worked = true;
    }
    scene.heldStarts_.clear();
    scene.heldStarted_ = 0;
    return true;
}

void Runtime::RunUpdates(bool late) {
    const size_t sceneCount = scenes_.size();
    for (size_t s = 0; s < sceneCount; ++s) RunUpdateList(*scenes_[s], late);
}

void Runtime::RunUpdateList(Scene& scene, bool late) {
    if (scene.suspended_) return;
    std::vector<Behaviour*>& list = late ? scene.lateUpdates_ : scene.updates_;
    const size_t count = list.size();  // behaviours added now start next frame
    // Behaviours lie all over the heap: ask for the ones a few places ahead while this one runs.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(list[i + kAhead]);
        Behaviour* b = list[i];
        if (!b || !b->live_ || !b->started_) continue;
        if (late)
            b->LateUpdate();
        else
            b->Update();
        // The class has none of its own: leave it out from now on.
        if (list[i] == b && (late ? b->noLateUpdate_ : b->noUpdate_)) {
            list[i] = nullptr;
            (late ? b->lateSlot_ : b->updateSlot_) = Behaviour::kNoSlot;
            scene.needsCompaction_ = true;
        }
    }
}

bool Runtime::Settle(std::chrono::steady_clock::time_point deadline) {
    for (size_t i = 0; i < settleHooks_.size(); ++i)
        if (!settleHooks_[i](deadline)) return false;
    return true;
}

void Runtime::Destroy(GameObject* object, double delay) {
    if (!object) return;
    if (delay > 0) {
        delayed_.push_back({object, time_ + delay});
        return;
    }
    if (object->destroying_) return;
    object->destroying_ = true;
    destroyQueue_.emplace_back(object);
}

void Runtime::Destroy(Component* component) {
    if (!component) return;
    if (auto* go = &component->gameObject(); &go->transform() == component) {
        Destroy(go);  // a transform goes only with its object
        return;
    }
    if (component->destroying_) return;
    component->destroying_ = true;
    destroyQueue_.emplace_back(component);
}

void Runtime::RemoveDestroyed() {
    removalFrame_ = frameCount_;
    for (size_t i = 0; i < delayed_.size();) {
        if (time_ >= delayed_[i].time) {
            Destroy(delayed_[i].object.Get());
            delayed_[i] = delayed_.back();
            delayed_.pop_back();
        } else {
            ++i;
        }
    }
    for (auto& s : scenes_)
        if (s->unloading_ && s->unloadBudgetMs_ <= 0) {
            std::vector<GameObject*> roots;
            s->GetRootGameObjects(roots);
            for (GameObject* r : roots) Destroy(r);
        }
    // OnDestroy may destroy more; keep going until the queue is empty.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i].Get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(*go);
        else
            DestroyNow(*static_cast<Component*>(o));
    }
    destroyQueue_.clear();
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i]->unloading_ && scenes_[i]->unloadBudgetMs_ > 0) RemoveSlice(*scenes_[i]);
    for (auto& s : scenes_) s->Compact();
    for (size_t i = 0; i < scenes_.size();) {
        const Scene& s = *scenes_[i];
        if (s.unloading_ && (s.unloadBudgetMs_ <= 0 || s.objects_.empty())) {
            if (activeScene_ == scenes_[i].get()) activeScene_ = nullptr;
            scenes_.erase(scenes_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (!activeScene_)
        for (auto& s : scenes_)
            if (!s->inert_) {
                activeScene_ = s.get();
                break;
            }
}

void Runtime::RemoveSlice(Scene& scene) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double, std::milli>(scene.unloadBudgetMs_));
    bool worked = false;
    const bool due = frameCount_ >= scene.unloadDue_;
    auto spent = [&] { return worked && !due && std::chrono::steady_clock::now() >= deadline; };
    if (!scene.unloadStarted_) {
        // Nothing of it runs again; its objects go to sleep one by one in the order deactivating
        // the roots would take (parents first, children in order), then go, last made first.
        scene.unloadStarted_ = true;
        scene.SetSuspended(true);
        std::vector<GameObject*> roots;
        scene.GetRootGameObjects(roots);
        scene.toSleep_.assign(roots.rbegin(), roots.rend());
    }
    while (!scene.toSleep_.empty()) {
        if (spent()) return;
        const Ref<GameObject> next = scene.toSleep_.back();
        scene.toSleep_.pop_back();
        GameObject* o = next.Get();
        if (!o || !o->SleepAlone()) continue;
        worked = true;
        const auto& children = o->transform().children();
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            scene.toSleep_.emplace_back(&(*c)->gameObject());
    }
    // From the back: children come after their parents, so each object mostly goes alone.
    for (size_t i = scene.objects_.size(); i > 0; --i) {
        GameObject* o = scene.objects_[i - 1].get();
        if (!o) continue;
        if (spent()) break;
        o->destroying_ = true;
        DestroyNow(*o);
        worked = true;
    }
}

namespace {
void CollectSubtree(GameObject& o, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&o);
    for (Transform* c : o.transform().children()) CollectSubtree(c->gameObject(), out);
}
void ForEachBehaviour(const std::vector<Ref<GameObject>>& objects, auto&& fn) {
    for (const auto& r : objects)
        if (GameObject* o = r.Get())
            for (size_t i = 0; i < o->components().size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(o->components()[i].get())) fn(*b);
}
}  // namespace

void Runtime::DestroyNow(GameObject& root) {
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(root, subtree);
    for (auto& r : subtree) r->destroying_ = true;
    ForEachBehaviour(subtree, [](Behaviour& b) {
        if (b.live_) {
            b.live_ = false;
            b.OnDisable();
        }
    });
    ForEachBehaviour(subtree, [](Behaviour& b) {
        if (b.awoken_) b.OnDestroy();
    });
    ForEachBehaviour(subtree, [this](Behaviour& b) {
        routines_.StopAllOwnedBy(&b);
        ForgetBehaviour(b, b.gameObject().scene());
    });
    // Unlink the tree as it is now (the callbacks may have moved objects in or out of it): an
    // object leaves its parent's children only when that parent stays, so removing a tree costs
    // its size, however wide it is; children that stay lose their parent.
    for (auto& r : subtree)
        if (GameObject* o = r.Get()) o->removing_ = true;
    for (auto& r : subtree) {
        GameObject* o = r.Get();
        if (!o) continue;
        Transform& t = o->transform();
        if (t.parent_ && !t.parent_->gameObject().removing_) std::erase(t.parent_->children_, &t);
        for (Transform* c : t.children_)
            if (!c->gameObject().removing_) c->parent_ = nullptr;
        t.children_.clear();
    }
    // Children first; each leaves a hole in its scene's list, closed at the end of the removal step.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = it->Get();
        if (!o) continue;
        ++Transform::changeCount_;
        Scene& scene = *o->scene_;
        scene.objects_[o->sceneSlot_].reset();
        scene.objectHoles_ = true;
    }
}

void Runtime::DestroyNow(Component& c) {
    GameObject& o = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->live_) {
            b->live_ = false;
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
        routines_.StopAllOwnedBy(b);
        ForgetBehaviour(*b, o.scene());
    }
    auto& list = o.components_;
    auto pos = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (pos != list.end()) list.erase(pos);
}

void Destroy(GameObject* object, double delay) {
    Runtime::Current().Destroy(object, delay);
}
void Destroy(Component* component) {
    Runtime::Current().Destroy(component);
}

}  // namespace engine
