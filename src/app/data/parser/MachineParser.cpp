/*
 * Takes a machine-entry reply through three steps: fill the machine model, fill the spin model,
 * then open the scene that belongs to the machine's id. A refusal by either model ends the
 * sequence with false, before any scene change.
 */
#include "app/data/parser/MachineParser.h"

#include "app/base/Debug.h"
#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/ParserTable.h"
#include "app/game/GameManager.h"

#include <array>

namespace app {

namespace {

// The order is the mapping: the entry at index id - 1 belongs to machine id, so inserting or
// reordering names moves machines to other scenes.
constexpr std::array<const char*, 6> kMachineScenes{"MagicWild", "HoldWild",    "DropWild",
                                                    "StepWild",  "JackpotWild", "FloatWild"};

bool enterMachine(const core::Value& payload) {
    if (!ModelAccess::fillMachine(payload)) {
        Debug::logError("MachineParser: the machine entry names no machine");
        return false;
    }
    // By now the machine model has taken the payload, and a refusal here does not undo that.
    if (!ModelAccess::fillSpin(payload)) {
        Debug::logError("MachineParser: the machine's last result is refused; the machine stays closed");
        return false;
    }
    // The id is read back from the model just filled, not from the payload.
    const std::string scene = MachineParser::sceneNameOf(ModelAccess::machineID());
    if (scene.empty()) {
        Debug::logError("MachineParser: no scene for machine %d", ModelAccess::machineID());
        return true;
    }
    GameManager::initSceneAndState(scene, core::Value::record({{"isResLoading", true}}));
    return true;
}

} // namespace

std::string MachineParser::sceneNameOf(std::int64_t machineID) {
    // Tested before the cast and the index: 1 reads entry 0, 6 reads entry 5, while 0 and 7 give
    // an empty name.
    if (machineID < 1 || machineID > static_cast<std::int64_t>(kMachineScenes.size())) {
        return {};
    }
    return std::string(kMachineScenes[static_cast<std::size_t>(machineID - 1)]) + "Scene";
}

bool MachineParser::parse(const core::Value& payload) { return parse(ParserTable::replyName(payload), payload); }

bool MachineParser::parse(std::string_view replyName, const core::Value& payload) {
    static const ParserTable table{{"user.machineDataResp", enterMachine}};
    return table.parse(replyName, payload);
}

} // namespace app
