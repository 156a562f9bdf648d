/*
 * Runs modules from creation to teardown over one table of live controls. createModule resolves a
 * name to a path through the config and to an instance through ControlFactory, enters it in the
 * table and then calls init. Teardowns go through destroyControl, which marks the control, runs
 * its destroyModule and takes it out of the table last. Control code called on the way may open or
 * close other modules, so walks use snapshots and liveness is checked again before a control is
 * used.
 */
#include "app/framework/manager/MvcEngine.h"

#include "app/base/Debug.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ControlFactory.h"

#include <algorithm>
#include <exception>

namespace app {

namespace {

// destroyModuleAll goes on while teardowns open new modules, but not for
// ever.
constexpr int kMaxDestroyPasses = 16;

void removeLayer(const engine::Node::Ptr& layer) {
    if (layer) {
        layer->removeFromParent();
    }
}

// Rethrows the stored exception to reach its text; a null pointer or a type not derived from
// std::exception gives "unknown error".
std::string describe(const std::exception_ptr& failure) {
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

} // namespace

void MvcEngine::loadModule(std::string name, std::string controlPath) {
    config_.set(std::move(name), std::move(controlPath));
}

// The oldest instance alone decides, whatever later ones say. A control that is not a BaseControl
// has no duplicate flag and so blocks a second instance, and one still tearing down blocks or
// allows as before until it leaves the table.
bool MvcEngine::checkModule(std::string_view name) const {
    auto it = moduleTable.find(name);
    if (it == moduleTable.end() || it->second.empty()) {
        return true;
    }
    auto* oldest = dynamic_cast<const BaseControl*>(it->second.front().get());
    return oldest && oldest->isDuplicate();
}

IControl::Ptr MvcEngine::createModule(std::string_view name, const engine::Node::Ptr& panelLayer,
                                      const core::Value& argu) {
    auto info = config_.get(name);
    if (!info) {
        Debug::logError("FATAL ERROR!!...........newModuleInfo is nil, moduleName = %s", name);
        // The layer was built before this call, so each early exit takes it out of the scene;
        // otherwise an empty layer would stay behind. Once the control holds the layer, its
        // teardown does this instead.
        removeLayer(panelLayer);
        return nullptr;
    }
    Debug::log("MvcEngine:createModule(), controlPath=%s", info->controlPath);
    Debug::log("MvcEngine:createModule(), moduleName=%s", name);

    IControl::Ptr control;
    std::exception_ptr failure;
    try {
        control = ControlFactory::create(info->controlPath);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!control) {
        // Reached both when no class is registered and when the maker threw; only the second case
        // adds the exception's text.
        Debug::logError("MvcEngine:createModule() - no control class for %s (%s)%s%s", name,
                        info->controlPath, failure ? ": " : "", failure ? describe(failure) : std::string());
        removeLayer(panelLayer);
        return nullptr;
    }

    control->setModuleName(std::string(name));
    control->setPanelLayer(panelLayer);
    // Entered before init, because a control closing itself while it builds must pass isLive in
    // removeSelf, and must be found by name to be destroyed.
    moduleTable[std::string(name)].push_back(control);

    try {
        control->init(argu);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Debug::logError("MvcEngine:createModule() - %s failed to build: %s", name, describe(failure));
        // Runs the ordinary teardown, so views placed before the throw go too. If the control had
        // closed itself before throwing, its destroying mark makes this call return at once.
        destroyControl(control);
        return nullptr;
    }
    // A control may have closed itself while it built its view.
    return isLive(control) ? control : nullptr;
}

void MvcEngine::doInPlugIn() {}
void MvcEngine::doInPlugOut() {}

void MvcEngine::destroyModule(std::string_view name) {
    Debug::log("MvcEngine:destroyModule: %s", name);
    auto it = moduleTable.find(name);
    if (it == moduleTable.end() || it->second.empty()) {
        return;
    }
    // With three live instances, successive calls close the third, the second, then the first. One
    // still tearing down stays last in the list, so a nested call for the same name closes nothing
    // rather than the next older one.
    destroyControl(it->second.back());
}

void MvcEngine::destroyControl(const IControl::Ptr& control) {
    // Held here: the table's reference goes before the teardown ends.
    IControl::Ptr keep = control;
    if (!keep || keep->destroying_) {
        return;
    }
    // Set before destroyModule runs, so a nested request for this control returns at the check
    // above. The mark is never cleared: a closed control cannot be torn down again.
    keep->destroying_ = true;
    std::exception_ptr failure;
    try {
        keep->destroyModule();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Debug::logError("MvcEngine:destroyModule() - the teardown of %s failed: %s", keep->getModuleName(),
                        describe(failure));
        // Whatever the teardown did not reach still leaves the screen.
        try {
            // removeAllViews also takes the panel layer away; other controls have just the layer
            // to remove. Repeating what the failed teardown already did is harmless, since the
            // view list is emptied and the layer reference reset as they are handled.
            if (auto* base = dynamic_cast<BaseControl*>(keep.get())) {
                base->removeAllViews();
            } else {
                keep->removePanelLayer();
            }
        } catch (...) {
            Debug::logError("MvcEngine:destroyModule() - the views of %s could not all be removed",
                            keep->getModuleName());
        }
    }
    // Reached after a failed teardown as well, so a broken control does not keep its name
    // occupied.
    dropFromTable(keep.get());
}

void MvcEngine::dropFromTable(const IControl* control) {
    auto it = moduleTable.find(control->getModuleName());
    if (it == moduleTable.end()) {
        return;
    }
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [control](const IControl::Ptr& c) { return c.get() == control; }),
               list.end());
    // The name goes with its last control, so the table holds no empty lists once a teardown has
    // finished.
    if (list.empty()) {
        moduleTable.erase(it);
    }
}

bool MvcEngine::isLive(const IControl::Ptr& control) const {
    if (!control) {
        return false;
    }
    auto it = moduleTable.find(control->getModuleName());
    if (it == moduleTable.end()) {
        return false;
    }
    // Compares instances, not names: a closed control is not live merely because a newer one has
    // taken its name. A control in the middle of its teardown still counts.
    return std::find(it->second.begin(), it->second.end(), control) != it->second.end();
}

void MvcEngine::destroyModuleAll() {
    destroyAllWhere(nullptr);
}

void MvcEngine::destroyModuleAllWithout(const std::vector<std::string>& names) {
    destroyAllWhere(&names);
}

void MvcEngine::destroyAllWhere(const std::vector<std::string>* spared) {
    auto isSpared = [spared](const std::string& name) {
        return spared && std::find(spared->begin(), spared->end(), name) != spared->end();
    };
    // If closing A opens B, the first pass closes A, the second closes B and the third finds
    // nothing and stops.
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        // A snapshot: teardowns change the table under the walk.
        std::vector<IControl::Ptr> walk;
        for (const auto& [name, list] : moduleTable) {
            if (isSpared(name)) {
                continue;
            }
            for (const auto& control : list) {
                if (!control->destroying_) {
                    walk.push_back(control);
                }
            }
        }
        if (walk.empty()) {
            break;
        }
        for (const auto& control : walk) {
            // An earlier teardown in this walk may have closed this control already; the snapshot
            // keeps the object alive, so asking it is still valid.
            if (!control->destroying_ && isLive(control)) {
                destroyControl(control);
            }
        }
    }
    // Controls still tearing down (one of them may have asked for this walk)
    // drop themselves when they finish; nothing else stays.
    for (auto it = moduleTable.begin(); it != moduleTable.end();) {
        if (isSpared(it->first)) {
            ++it;
            continue;
        }
        auto& list = it->second;
        auto before = list.size();
        // Finds something to drop only when the passes ran out, as an earlier stop means that no
        // unmarked control was left outside the spared names.
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const IControl::Ptr& c) { return !c->destroying_; }),
            list.end());
        if (list.size() != before) {
            Debug::logError(
                "MvcEngine:destroyModuleAll() - %s kept opening modules; dropped without teardown",
                it->first);
        }
        it = list.empty() ? moduleTable.erase(it) : std::next(it);
    }
}

IControl::Ptr MvcEngine::getModule(std::string_view name) const {
    auto it = moduleTable.find(name);
    if (it == moduleTable.end() || it->second.empty()) {
        return nullptr;
    }
    return it->second.back();
}

std::vector<IControl::Ptr> MvcEngine::getModuleArr(std::string_view name) const {
    auto it = moduleTable.find(name);
    if (it == moduleTable.end()) {
        return {};
    }
    // Returns a copy of the list, so a caller can destroy modules while going through it; the
    // copied references also keep those controls alive.
    return it->second;
}

} // namespace app
