/*
 * Plays the open machine's sounds by looking up single columns of one config row kept in a static
 * State. Most public operations are one call to playColumn, which does nothing without a row. The
 * scatter sounds are driven by the spin-stop event instead, through playScatterEntry. The
 * anticipation effect is the one sound whose handle is remembered, because it has to be stopped
 * later.
 */
#include "app/game/slots/SlotsAudioManager.h"

#include "app/base/Debug.h"
#include "app/base/NotifyMessage.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/Notify.h"

namespace app {

namespace {

struct State {
    core::Value conf;
    // Only a value above 0 counts as a running effect; speedUp and stopSpeedUp both test for that.
    int speedUpRet = -1;
};

State& state() {
    static State s;
    return s;
}

} // namespace

bool SlotsAudioManager::setup(const core::Value& id) {
    Notify::removeListenerWithTag(kTag);
    State& s = state();
    s.conf = ConfigDataCenter::getData(kTable, id);
    if (!s.conf.isRecord()) {
        Debug::logError("SlotsAudioManager.setup: no %s row for %s; the machine plays no sounds of its own",
                        kTable, id);
        s.conf = {};
        return false;
    }
    Notify::addListener(NotifyMessage::Notify_Spin_Stop, &SlotsAudioManager::onSpinStopCallback, kTag);
    Notify::addListener(NotifyMessage::Notify_Reel_Stop, &SlotsAudioManager::onReelStopCallback, kTag);
    return true;
}

void SlotsAudioManager::destroy() {
    stopSpeedUp();
    Notify::removeListenerWithTag(kTag);
    state().conf = {};
}

void SlotsAudioManager::onSpinStopCallback(const std::string&, const core::Value&) {
    const core::Value& conf = state().conf;
    if (!conf.isRecord() || !conf.get("scatter").isList())
        return;
    const core::Value stopLists = GameDataCenter::instance().SpinInfo->stopDataList;
    const int sc = SlotsManager::calScatterCount(SlotsManager::kReelCount, stopLists).count;
    const int bc = SlotsManager::calBonusCount(SlotsManager::kReelCount, stopLists).count;
    if (sc == bc) {
        // Equal counts share one entry: 2 scatters and 2 bonus symbols play entry 2 once. With 3
        // scatters and no bonus, entry 3 plays and the second call gets 0, which is silent.
        playScatterEntry(bc);
    } else {
        playScatterEntry(sc);
        playScatterEntry(bc);
    }
}

void SlotsAudioManager::onReelStopCallback(const std::string&, const core::Value&) {}

void SlotsAudioManager::playScatterEntry(int count) {
    const core::Value list = state().conf.get("scatter");
    // Counts start at 1 and list indexes at 0, so 3 symbols read index 2. A count of 0 or beyond
    // the list plays nothing.
    if (count >= 1 && static_cast<std::size_t>(count) <= list.size())
        AudioManager::play(list.at(static_cast<std::size_t>(count - 1)));
}

int SlotsAudioManager::playColumn(const char* column) {
    const core::Value& conf = state().conf;
    if (!conf.isRecord())
        return -1;
    return AudioManager::play(conf.get(column));
}

void SlotsAudioManager::enterGame() {
    // playColumn has its own check, but without this one a machine with no set would still stop
    // the music.
    if (!state().conf.isRecord())
        return;
    AudioManager::stopBgMusice();
    playColumn("start");
}

void SlotsAudioManager::startSpin() {
    playColumn("backgroud");
}

void SlotsAudioManager::speedUp() {
    State& s = state();
    if (!s.conf.isRecord() || s.speedUpRet > 0)
        return;
    // When the play call yields no positive handle, the next speedUp tries again.
    s.speedUpRet = playColumn("reel_speedup");
}

void SlotsAudioManager::stopSpeedUp() {
    State& s = state();
    if (s.speedUpRet > 0) {
        AudioManager::stopEffect(s.speedUpRet);
        s.speedUpRet = -1;
    }
}

void SlotsAudioManager::reelStop() {
    playColumn("reel_stop");
}
void SlotsAudioManager::showFreeSpin() {
    playColumn("freespin");
}
void SlotsAudioManager::endFreeSpin() {
    playColumn("freespinend");
}
void SlotsAudioManager::showBonus() {
    playColumn("bonus");
}
void SlotsAudioManager::showEnterBonusMusic() {
    playColumn("bonusbg");
}
void SlotsAudioManager::endBonus() {
    playColumn("bonusend");
}
void SlotsAudioManager::playWin() {
    playColumn("win");
}
void SlotsAudioManager::playBigWin() {
    playColumn("bigwin");
}
void SlotsAudioManager::playMegaWin() {
    playColumn("megawin");
}

const core::Value& SlotsAudioManager::getConf() {
    return state().conf;
}

int SlotsAudioManager::getSpeedUpRet() {
    return state().speedUpRet;
}

void SlotsAudioManager::reset() {
    state().conf = {};
    state().speedUpRet = -1;
}

} // namespace app
