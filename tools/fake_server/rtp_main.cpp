// Measures the return to player of every machine: paid spins at one bet, the
// free spins they start played out, bonus games and jackpots paid, over a
// fixed number of paid spins. Usage: fake_server_rtp [--config DIR]
// [--spins N] [--seed S]
#include "tools/fake_server/GameTables.h"
#include "tools/fake_server/SlotMachine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Machines are measured one after another; the first that cannot be built ends the run with status
// 1, after the rows already printed.
int main(int argc, char** argv) {
    std::string dir = "res/config";
    long long spins = 100000;
    unsigned long long seed = 20261226;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--config") == 0) {
            dir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--spins") == 0) {
            spins = std::atoll(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    fakeserver::GameTables tables;
    std::string error;
    if (!tables.load(dir, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("machine  lines  spins    RTP%%    lines%%  free%%  bonus%%  jackpot%%  hit%%   free-trigger\n");
    for (int id = 1; id <= 6; ++id) {
        fakeserver::SlotMachine machine;
        if (!machine.build(tables, id, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // Seeding by machine id gives each machine its own random sequence, so a repeated seed
        // repeats its row whatever the other machines draw.
        fakeserver::Rng rng(seed + static_cast<unsigned long long>(id));
        fakeserver::MachineSession session;
        // Ten per line keeps the bet per line whole: 20 lines make a total bet of 200.
        const std::int64_t totalBet = 10LL * machine.lineCount();
        double bet = 0, lineWin = 0, freeWin = 0, bonusWin = 0, jackpotWin = 0;
        long long hits = 0, triggers = 0;
        for (long long n = 0; n < spins; ++n) {
            auto out = machine.spin(session, totalBet, rng);
            // Only paid spins add to the stake; the free spins below add winnings alone.
            bet += static_cast<double>(totalBet);
            lineWin += static_cast<double>(out.lineWin);
            jackpotWin += static_cast<double>(out.jackpotWin);
            bonusWin += static_cast<double>(out.bonusWin);
            // totalWin() leaves out bonusWin, so a spin that wins nothing but a bonus game is no
            // hit.
            hits += out.totalWin() > 0 ? 1 : 0;
            if (out.freeSpinsAwarded > 0) {
                ++triggers;
            }
            // Playing the series out here means the next paid spin starts with no free spins left
            // and is played at totalBet.
            while (session.freeSpinsLeft > 0) {
                auto f = machine.spin(session, totalBet, rng);
                // Jackpots won in free spins land in this sum, not in jackpotWin, so the four sums
                // never overlap and their percentages add up to the RTP.
                freeWin += static_cast<double>(f.totalWin());
                bonusWin += static_cast<double>(f.bonusWin);
            }
        }
        double total = lineWin + freeWin + bonusWin + jackpotWin;
        // With 100000 spins and 400 triggers the last column reads "1 in 250"; without a trigger
        // it reads "1 in 0".
        std::printf("%7d  %5d  %6lld  %6.2f  %6.2f  %6.2f  %6.2f  %8.2f  %5.1f  1 in %.0f\n", id, machine.lineCount(),
                    spins, 100 * total / bet, 100 * lineWin / bet, 100 * freeWin / bet, 100 * bonusWin / bet,
                    100 * jackpotWin / bet, 100.0 * static_cast<double>(hits) / static_cast<double>(spins),
                    triggers ? static_cast<double>(spins) / static_cast<double>(triggers) : 0.0);
    }
    return 0;
}
